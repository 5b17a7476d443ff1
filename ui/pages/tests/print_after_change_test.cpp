// Documents printed with the settings the sheet handed back after a
// scripted change: the stamp made on page 17 is drawn on every page, and a
// job type given its user ID in its dialog prints without the warning that
// a missing one brings and carries its user ID and pass code.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/util.h"
#include "host/print.h"
#include "pages_test_support.h"
#include "plat/gdi_bridge.h"
#include "plat/spooler_admin.h"
#include "printed_job.h"
#include "xlinspect/inspect.h"

namespace fs = std::filesystem;

namespace {

namespace ui = plat::ui;

class PrintAfterChangeTest : public pagetest::DocumentSheetTest {
 protected:
  void SetUp() override {
    pagetest::DocumentSheetTest::SetUp();
    const std::string fonts = plat::ToHostPath(u"C:\\Windows\\Fonts");
    fs::create_directories(fonts);
    fs::copy_file(fs::path(PCLDRV_FONT_DIR) / "liberation" / "LiberationSans-Regular.ttf",
                  fs::path(fonts) / "LiberationSans-Regular.ttf");
    host::UsePrinterDevices();
  }
  void TearDown() override {
    PlatGdi_SetDeviceProvider(nullptr);
    pagetest::DocumentSheetTest::TearDown();
  }
  // Prints two pages of a line each with the settings of after_: the job's
  // operators per page; `printed` tells whether a job was made at all.
  std::vector<std::vector<xlinspect::Item>> Print(bool* printed) {
    for (const auto& job : plat::spooler::JobFiles(printerName_)) plat::spooler::DeleteJob(job.id);
    uitest::PrintedJob job = uitest::PrintLines(printerName_, after_.data(), 2, u"After a change", false);
    *printed = job.jobs != 0;
    return job.pages;
  }
  static int Count(const std::vector<xlinspect::Item>& page, const char* op) {
    return uitest::CountOperators(page, op);
  }
};

TEST_F(PrintAfterChangeTest, AStampMadeOnThePageIsDrawnOnEveryPage) {
  bool printed = false;
  const auto plain = Print(&printed);
  ASSERT_TRUE(printed);
  ASSERT_EQ(2u, plain.size());
  for (const auto& page : plain) EXPECT_EQ(0, Count(page, "Text"));

  ASSERT_EQ(IDOK, ([&] {
              ui::PushActions({ui::ChooseTab(3), ui::Click(1358), ui::Type(1388, u"PAID"), ui::Click(1408),
                               ui::Click(IDOK)});
              return UI_DocumentProperties(nullptr, printer_, &printerName_[0],
                                           reinterpret_cast<PDEVMODEW>(after_.data()),
                                           reinterpret_cast<PDEVMODEW>(before_.data()),
                                           DM_IN_BUFFER | DM_PROMPT | DM_COPY);
            }()))
      << Played();
  ASSERT_EQ(u"PAID", pagetest::TextOf(after_.data(), 299));
  const auto stamped = Print(&printed);
  ASSERT_TRUE(printed);
  ASSERT_EQ(2u, stamped.size());
  for (size_t p = 0; p < stamped.size(); ++p) EXPECT_GE(Count(stamped[p], "Text"), 1) << "page " << p + 1;
}

// The font faces a page's texts are set in (SetFont's font names, cut at
// their padding).
std::vector<std::string> FontNames(const std::vector<xlinspect::Item>& page) {
  std::vector<std::string> names;
  for (const auto& item : page) {
    if (!item.IsOperator("SetFont")) continue;
    std::string name = item.TextAttr("FontName").value_or("");
    while (!name.empty() && name.back() == ' ') name.pop_back();
    names.push_back(name);
  }
  return names;
}

// The stamp's font is rebuilt from the face and style the dialog set: the
// job's settings carry that font and the stamp prints in it.
TEST_F(PrintAfterChangeTest, AStampWhoseFontWasChangedPrintsInThatFont) {
  const std::string fonts = plat::ToHostPath(u"C:\\Windows\\Fonts");
  for (const char* file : {"LiberationSerif-Regular.ttf", "LiberationSerif-Italic.ttf"}) {
    fs::copy_file(fs::path(PCLDRV_FONT_DIR) / "liberation" / file, fs::path(fonts) / file);
  }
  ASSERT_EQ(IDOK, Run({ui::ChooseTab(3), ui::Click(1358), ui::Type(1388, u"PAID"),
                       ui::PickText(1371, u"Liberation Serif"), ui::Check(1435, 0), ui::Check(1436, 1),
                       ui::Type(1370, u"36"), ui::Scroll(1383, 30), ui::Click(1408), ui::Click(IDOK)}))
      << Played();
  for (size_t n = 0; n < 8; ++n) EXPECT_TRUE(ui::PlayedActions()[n + 1].done) << Played();
  LOGFONTW font{};
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  ASSERT_EQ(DMR_OK, DM_GetValue(304, after_.data(), nullptr, &type, &length, &slot));
  std::memcpy(&font, slot.p, sizeof(font));
  EXPECT_EQ(u"Liberation Serif", std::u16string(font.lfFaceName));
  EXPECT_EQ(400, font.lfWeight) << "bold turned off";
  EXPECT_EQ(1, font.lfItalic);
  EXPECT_EQ(-36, font.lfHeight) << "36 points, still the character's height";
  EXPECT_EQ(300, font.lfEscapement) << "turned by 30 degrees";
  EXPECT_EQ(300, font.lfOrientation);

  bool printed = false;
  const auto pages = Print(&printed);
  ASSERT_TRUE(printed);
  ASSERT_EQ(2u, pages.size());
  for (size_t p = 0; p < pages.size(); ++p) {
    const std::vector<std::string> names = FontNames(pages[p]);
    // The serif face's italic, not the sans face of the default stamp
    // nor a bold one.
    EXPECT_EQ(std::vector<std::string>{"Liberation Serif:OL:I"}, names) << "page " << p + 1;
    std::vector<double> angles;
    for (const auto& item : pages[p]) {
      if (item.IsOperator("SetCharAngle")) angles.push_back(item.RealAttr("CharAngle").value_or(-1));
    }
    EXPECT_EQ(std::vector<double>{30}, angles) << "page " << p + 1;
  }
  // Twice the size prints twice as large.
  const auto size = [](const std::vector<xlinspect::Item>& page) {
    for (const auto& item : page) {
      if (item.IsOperator("SetFont")) return item.RealAttr("CharSize").value_or(0);
    }
    return 0.0;
  };
  const double small = size(pages[0]);
  ASSERT_TRUE(pagetest::SetNumber(after_.data(), 306, static_cast<uint64_t>(-72)));
  const auto larger = Print(&printed);
  ASSERT_EQ(2u, larger.size());
  EXPECT_GT(small, 0);
  EXPECT_NEAR(2 * small, size(larger[0]), 2);
}

// The user's identification is the user's own record: it goes with the
// job on a freshly installed printer, and also on one whose printer-wide
// settings were never stored (the job then takes the model's defaults for
// everything else).
TEST_F(PrintAfterChangeTest, AJobTypeGivenItsUserIdPrintsWithoutTheWarning) {
  for (const bool printerWide : {true, false}) {
    SCOPED_TRACE(printerWide ? "with the printer-wide settings of the set-up" : "without printer-wide settings");
    if (!printerWide) {
      PRINTER_DEFAULTSW admin{nullptr, nullptr, PRINTER_ALL_ACCESS};
      HANDLE adminHandle = nullptr;
      ASSERT_TRUE(OpenPrinterW(&printerName_[0], &adminHandle, &admin));
      EXPECT_EQ(1, STORE_DeleteChunksByKind(adminHandle, DM_PRINTER_DATA_SETTINGS));
      ClosePrinter(adminHandle);
    }
    DDD_MODEL* model = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model);
    STORE_DeleteUserSettingInfo(printer_, model);
    DDD_CloseModel(model);
    DWORD stored = 0;
    EXPECT_EQ(printerWide ? 1 : 0, STORE_ReadChunksByKind(printer_, DM_PRINTER_DATA_SETTINGS, nullptr, &stored) &&
                                           stored != 0);

    ASSERT_TRUE(pagetest::SetNumber(before_.data(), 334, 2));
    // Without a user ID the job type stops the document with the warning.
    after_ = before_;
    ui::ClearMessageBoxes();
    bool printed = true;
    Print(&printed);
    EXPECT_FALSE(printed);
    ASSERT_EQ(1u, ui::MessageBoxCalls().size());
    EXPECT_NE(std::u16string::npos, ui::MessageBoxCalls()[0].text.find(u"pass code"));

    // The user ID given in the job type's dialog goes with the job.
    ui::ClearMessageBoxes();
    ASSERT_EQ(IDOK, Run({ui::Click(3833), ui::Type(1549, u"alice"), ui::Type(1552, u"q3"), ui::Click(1092),
                         ui::Click(IDOK)}))
        << Played();
    ui::ClearMessageBoxes();
    const auto pages = Print(&printed);
    EXPECT_TRUE(printed);
    EXPECT_EQ(2u, pages.size());
    for (const auto& box : ui::MessageBoxCalls()) ADD_FAILURE() << plat::WideToUtf8(box.text);
  }
}

}  // namespace

namespace {

// A secure print chosen with its user ID and pass code in the job type's
// dialog: the job's header names the job type, the user ID and the pass
// code, the last only in the scrambled form the settings keep, and the job
// information block tells the printer to hold the job.
TEST_F(PrintAfterChangeTest, ASecurePrintCarriesItsUserIdAndItsPassCodeScrambled) {
  // The user's record holds an older identification, so that the sheet's
  // start-up check keeps the job type for the dialog.
  ASSERT_NO_FATAL_FAILURE(StoreUserIdentity(u"old", u"1111"));
  ASSERT_TRUE(pagetest::SetNumber(before_.data(), 334, 1));
  ASSERT_EQ(IDOK, Run({ui::Click(3833), ui::Type(1549, u"alice"), ui::Type(1550, u"4711"), ui::Click(1092),
                       ui::Click(IDOK)}))
      << Played();
  ASSERT_EQ(1, pagetest::NumberOf(after_.data(), 334)) << Played();
  ui::ClearMessageBoxes();
  bool printed = false;
  const auto pages = Print(&printed);
  ASSERT_TRUE(printed);
  EXPECT_EQ(2u, pages.size());
  for (const auto& box : ui::MessageBoxCalls()) ADD_FAILURE() << plat::WideToUtf8(box.text);
  const auto jobs = plat::spooler::JobFiles(printerName_);
  ASSERT_FALSE(jobs.empty());
  std::ifstream in(jobs.back().path, std::ios::binary);
  const std::string job((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string header = job.substr(0, job.find("@PJL ENTER LANGUAGE="));
  LPWSTR scrambled = nullptr;
  ASSERT_TRUE(UTIL_ScrambleText(1, u"4711", &scrambled));
  const std::string code = plat::WideToUtf8(scrambled);
  GlobalFree(scrambled);
  EXPECT_NE(std::string::npos, header.find("@PJL SET JOBATTR=\"@JOBK=1\"\n")) << header;
  EXPECT_NE(std::string::npos, header.find("@PJL SET JOBATTR=\"@USID=alice\"\n")) << header;
  EXPECT_NE(std::string::npos, header.find("@PJL SET JOBATTR=\"@PSCD=" + code + "\"\n")) << header;
  EXPECT_EQ(std::string::npos, job.find("4711")) << "the pass code in the clear";
  EXPECT_NE(std::string::npos, job.find("@PJL COMMENT QZJOBINFO STOREDJOBTYPE=SECURITY"));
}

}  // namespace
