// Opening and closing models, the header's numbers, and the administrator
// settings file that an open reads.
#include "ddd_model_test_support.h"
#include "win/error.h"
#include "win/winspool.h"

namespace {

using model_test::Builder;
using model_test::Model;
using model_test::ModelTest;
using model_test::PutText;
using model_test::U8;

// Opens printer descriptions built in memory and checks what the open leaves in the model. A
// Builder holds the description, Open writes it out and returns the handle that a Model holds, and
// the getters then read from that handle. The open takes in the linked file and the administrator
// settings too, so a test puts every file in place before it calls Open. Text results belong to
// the caller, who frees them with GlobalFree.
class ModelOpenTest : public ModelTest {};

// The last part passes a null model. Each getter has its own failure answer: 0 copies, 0xFFFF for
// colour, -1 for field 7, a null name with an error status.
TEST_F(ModelOpenTest, OpensAndAnswersTheHeader) {
  Builder b;
  b.d.model = "PCL Colour 5000";
  b.d.fields[4].numbers = {999};
  b.d.fields[5].numbers = {2};
  b.d.fields[7].numbers = {5};
  Model model(Open(b));
  ASSERT_NE(nullptr, model.m);
  EXPECT_TRUE(model->mainReader->loaded);
  EXPECT_TRUE(model->linkedReader->loaded);
  EXPECT_EQ(nullptr, model->special1) << "no settings file";
  EXPECT_EQ(nullptr, model->enforcement);
  EXPECT_EQ(nullptr, model->formTable);
  // Starts at 9, which no assertion expects, so a 0 afterwards proves that the call wrote the
  // status.
  DDD_MODEL_STATUS status = 9;
  LPWSTR name = DDD_GetModelName(model.m, &status);
  EXPECT_EQ(0, status);
  EXPECT_EQ("PCL Colour 5000", U8(name));
  GlobalFree(name);
  EXPECT_EQ(999u, DDD_GetMaxCopies(model.m));
  EXPECT_EQ(2, DDD_GetColorCapability(model.m));
  EXPECT_EQ(5, DDD_GetHeaderField7(model.m));

  EXPECT_EQ(nullptr, DDD_GetModelName(nullptr, &status));
  EXPECT_EQ(DDD_MODEL_ERROR, status);
  EXPECT_EQ(0u, DDD_GetMaxCopies(nullptr));
  EXPECT_EQ(0xFFFF, DDD_GetColorCapability(nullptr));
  EXPECT_EQ(-1, DDD_GetHeaderField7(nullptr));
  EXPECT_FALSE(DDD_CloseModel(nullptr));
}

// A stored 0 gives the same answer as a null model, 0xFFFF. 1 and 2 come back unchanged, and the
// larger values tried, 3 and 255, come back as 1.
TEST_F(ModelOpenTest, ColourCapability) {
  const struct {
    DWORD stored;
    WORD answer;
  } cases[] = {{0, 0xFFFF}, {1, 1}, {2, 2}, {3, 1}, {255, 1}};
  for (const auto& c : cases) {
    Builder b;
    b.d.fields[5].numbers = {c.stored};
    Model model(Open(b));
    ASSERT_NE(nullptr, model.m);
    EXPECT_EQ(c.answer, DDD_GetColorCapability(model.m)) << c.stored;
  }
}

TEST_F(ModelOpenTest, FilesThatDoNotOpen) {
  Builder b;
  // Valid files go in first, so a missing linked file cannot be what makes the later opens fail.
  Install(b);
  EXPECT_EQ(nullptr, DDD_OpenModelFromPath(nullptr));
  EXPECT_EQ(nullptr, DDD_OpenModelFromPath(u"C:\\drv\\missing.ddd"));
  // The bytes are those of a valid main file, so only the extension can make this open fail.
  model_test::PutFile(u"C:\\drv\\copy.dat", b.Write().main);
  EXPECT_EQ(nullptr, DDD_OpenModelFromPath(u"C:\\drv\\copy.dat")) << "not a .DDD file";
  model_test::PutFile(u"C:\\drv\\short.ddd", {1, 2, 3});
  EXPECT_EQ(nullptr, DDD_OpenModelFromPath(u"C:\\drv\\short.ddd"));
  // A linked file named with a folder is never opened.
  Builder evil;
  evil.d.linkedName = "..\\testmodel.dat";
  model_test::PutFile(u"C:\\drv\\evil.ddd", evil.Write().main);
  EXPECT_EQ(nullptr, DDD_OpenModelFromPath(u"C:\\drv\\evil.ddd"));
  EXPECT_EQ(nullptr, DDD_OpenModel(nullptr));
}

// The way goes from the printer handle to its driver, from there to the driver's data file, and
// that path is opened as a description.
TEST_F(ModelOpenTest, OpensThePrintersDescriptionThroughTheSpooler) {
  Builder b;
  b.d.model = "Spooled Model";
  Install(b);
  DRIVER_INFO_2W driver{3, const_cast<LPWSTR>(u"Model Test Driver"), nullptr, const_cast<LPWSTR>(u"pclgfx.so"),
                        const_cast<LPWSTR>(kDataFile), const_cast<LPWSTR>(u"pclui.so")};
  ASSERT_TRUE(AddPrinterDriverW(nullptr, 2, reinterpret_cast<LPBYTE>(&driver))) << GetLastError();
  PRINTER_INFO_2W info{};
  info.pPrinterName = const_cast<LPWSTR>(u"Model Test Printer");
  // The printer names its driver by text, so AddPrinterDriverW has to come before AddPrinterW.
  info.pDriverName = driver.pName;
  info.pPortName = const_cast<LPWSTR>(u"LPT1:");
  HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  ASSERT_NE(nullptr, printer) << GetLastError();

  LPWSTR path = DDD_GetDataFilePath(printer);
  EXPECT_EQ(U8(kDataFile), U8(path));
  GlobalFree(path);
  Model model(DDD_OpenModel(printer));
  ASSERT_NE(nullptr, model.m);
  // The status pointer may be null when the caller does not want it.
  LPWSTR name = DDD_GetModelName(model.m, nullptr);
  EXPECT_EQ("Spooled Model", U8(name));
  GlobalFree(name);

  // A driver whose data file is gone opens no model.
  DeleteFileW(kDataFile);
  // The spooler still knows the path and the first model is still open, so null shows that each
  // open goes back to the file.
  EXPECT_EQ(nullptr, DDD_OpenModel(printer));
  ClosePrinter(printer);
}

TEST_F(ModelOpenTest, SettingsFileIsTheLinkedNameWithCfgInTheModuleFolder) {
  struct Case {
    const char* linked;
    const char* path;  // nullptr: none
  };
  // What follows the last dot is replaced by cfg: "test.model.dat" keeps "test.model". A name
  // ending in a dot counts as having an extension, a name with no dot gives no path.
  const Case cases[] = {{"testmodel.dat", "C:\\drv\\testmodel.cfg"},
                        {"test.model.dat", "C:\\drv\\test.model.cfg"},
                        {"noext", nullptr},
                        {"trailingdot.", "C:\\drv\\trailingdot.cfg"}};
  for (const Case& c : cases) {
    Builder b;
    b.d.linkedName = c.linked;
    Model model(Open(b));
    ASSERT_NE(nullptr, model.m) << c.linked;
    LPWSTR path = POL_GetSettingsFilePath(model.m);
    // U8 turns a null pointer into "<null>", so one comparison covers both outcomes. GlobalFree
    // accepts null.
    EXPECT_EQ(c.path ? c.path : "<null>", U8(path)) << c.linked;
    GlobalFree(path);
  }
  // Without a linked file, or without the driver's module, there is none.
  Builder plain;
  plain.d.linkedName.clear();
  plain.d.records.clear();
  Model model(Open(plain));
  ASSERT_NE(nullptr, model.m);
  EXPECT_EQ(nullptr, POL_GetSettingsFilePath(model.m));
  core_util::ResetProcessState();
  // The handle is cleared after the reset and before the open. The model still opens; only the
  // settings path is gone.
  UTIL_SetModuleHandle(nullptr);
  Model other(Open(Builder()));
  ASSERT_NE(nullptr, other.m);
  EXPECT_EQ(nullptr, POL_GetSettingsFilePath(other.m));
  EXPECT_EQ(nullptr, POL_GetSettingsFilePath(nullptr));
}

TEST_F(ModelOpenTest, OpenReadsTheAdministratorRecords) {
  // Has to be written before Open, because the records are read during the open and not when they
  // are asked for.
  PutText(kSettingsFile,
          "[Test_Model]\r\nduplex.enforced=on\r\nUSE_SPECIAL1=1\r\n"
          "[DME,1]\r\nformdb.mode=1\r\nbin.TRAY1=14\r\n");
  Model model(Open(Builder()));
  ASSERT_NE(nullptr, model.m);
  ASSERT_NE(nullptr, model->special1);
  EXPECT_TRUE(POL_IsSpecial1Enforced(16, model->special1));
  EXPECT_TRUE(POL_IsSpecial1Enforced(5153, model->special1));
  ASSERT_NE(nullptr, model->enforcement);
  // The section has two lines but the count is 1: the form database mode is asked for separately,
  // in the next check.
  EXPECT_EQ(1, POL_GetEnforcementCount(model->enforcement));
  EXPECT_TRUE(POL_IsFormDbModeOn(model->enforcement));
  model.Reset();  // closing frees both sets (the sanitizer build checks)

  // A file for another model falls back to the section "default".
  PutText(kSettingsFile, "[Other]\r\nduplex.enforced=on\r\n[default]\r\nbanner.default=1\r\n");
  // [Other] comes first in the file and sets the duplex entry, so a reader that took the first
  // section would fail the next check.
  Model fallback(Open(Builder()));
  ASSERT_NE(nullptr, fallback->special1);
  EXPECT_FALSE(POL_IsSpecial1Enforced(16, fallback->special1));
  WORD flags = 0;
  EXPECT_EQ(1, POL_FindSpecial1Flags(332, fallback->special1, &flags));
  // Equality, not a bit test: a value that is only a default must carry no other flag.
  EXPECT_EQ(SPECIAL1_DEFAULT, flags);
  ASSERT_NE(nullptr, fallback->enforcement) << "the file exists: items at their initial values";
  EXPECT_EQ(0, POL_GetEnforcementCount(fallback->enforcement));
}

}  // namespace
