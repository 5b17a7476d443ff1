// The spooler's forms of a printer: the list, names, records, geometry, and
// where the graphics library's files are.
#include "forms_internal.h"
#include "forms_test_support.h"

namespace {

using forms_test::FormsTest;
using forms_test::U8;

class FormsSpoolerTest : public FormsTest {};

// A form number is the form's place in the spooler's list, counted from 1. Built-in forms come
// first, so the first user form gets the built-in count plus 1, and form n is found at index n - 1
// of the array.
TEST_F(FormsSpoolerTest, EnumFormsListsBuiltinThenUserForms) {
  const DWORD builtin = FormCount();
  const DWORD postcard = AddUserForm(u"Postcard", 100000, 148000);
  ASSERT_EQ(builtin + 1, postcard);

  FORM_INFO_1W* forms = nullptr;
  DWORD bytes = 0;
  DWORD count = 0;
  ASSERT_EQ(DM_FORM_OK, DM_EnumForms(printer_, &forms, &bytes, &count));
  ASSERT_NE(nullptr, forms);
  EXPECT_EQ(postcard, count);
  EXPECT_GE(bytes, count * sizeof(FORM_INFO_1W));
  EXPECT_EQ(static_cast<SIZE_T>(bytes), GlobalSize(forms)) << "the block is exactly the size the spooler asked for";
  EXPECT_EQ("A4", U8(forms[forms_test::kA4 - 1].pName));
  EXPECT_EQ(static_cast<DWORD>(FORM_BUILTIN), forms[forms_test::kA4 - 1].Flags & FORM_BUILTIN);
  EXPECT_EQ("Postcard", U8(forms[postcard - 1].pName));
  EXPECT_EQ(0u, forms[postcard - 1].Flags & FORM_BUILTIN);
  EXPECT_EQ(148000, forms[postcard - 1].Size.cy);
  // The array belongs to the caller. The names lie in the same block, so this one call frees them
  // too and they must not be used afterwards.
  GlobalFree(forms);

  // Outputs other than the array may be left out.
  ASSERT_EQ(DM_FORM_OK, DM_EnumForms(printer_, &forms, nullptr, nullptr));
  GlobalFree(forms);
}

TEST_F(FormsSpoolerTest, EnumFormsFailures) {
  // The outputs start with junk values so that the checks below prove they are reset even when the
  // arguments are refused.
  FORM_INFO_1W* forms = reinterpret_cast<FORM_INFO_1W*>(1);
  DWORD bytes = 7;
  DWORD count = 7;
  EXPECT_EQ(DM_FORM_BAD_ARGUMENT, DM_EnumForms(nullptr, &forms, &bytes, &count));
  EXPECT_EQ(nullptr, forms);
  EXPECT_EQ(0u, bytes);
  EXPECT_EQ(0u, count);
  EXPECT_EQ(DM_FORM_BAD_ARGUMENT, DM_EnumForms(printer_, nullptr, &bytes, &count));
  // A handle that the spooler does not know fails the size query.
  HANDLE closed = nullptr;
  // A handle that was opened and closed again is not null, so it passes the argument check and
  // fails only at the spooler. That gives a different status from the null printer above.
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kPrinterName), &closed, nullptr));
  ClosePrinter(closed);
  EXPECT_EQ(DM_FORM_SPOOLER_FAILED, DM_EnumForms(closed, &forms, &bytes, &count));
  EXPECT_EQ(nullptr, forms);
}

TEST_F(FormsSpoolerTest, FormNumbersNameBuiltinAndUserForms) {
  const DWORD user = AddUserForm(u"Index Card", 76200, 127000);
  struct Case {
    DWORD number;
    WORD status;
    const char* name;
    bool builtin;
  };
  const Case cases[] = {
      {forms_test::kLetter, DM_FORM_OK, "Letter", true},
      {forms_test::kA4, DM_FORM_OK, "A4", true},
      {user - 1, DM_FORM_OK, nullptr, true},  // the last built-in form
      {user, DM_FORM_OK, "Index Card", false},
      {user + 1, DM_FORM_NOT_FOUND, nullptr, false},
      {0, DM_FORM_NOT_FOUND, nullptr, false},
  };
  for (const Case& c : cases) {
    LPWSTR name = reinterpret_cast<LPWSTR>(1);
    EXPECT_EQ(c.status, DM_GetFormName(printer_, c.number, &name)) << c.number;
    if (c.status == DM_FORM_OK) {
      ASSERT_NE(nullptr, name);
      if (c.name) {
        EXPECT_EQ(c.name, U8(name)) << c.number;
      }
      // The second function gives the same name as its return value, and null where the first one
      // reports a status. Each call allocates a string of its own, so both are freed.
      LPWSTR again = DM_GetFormNameAlloc(printer_, c.number);
      EXPECT_EQ(U8(name), U8(again));
      GlobalFree(again);
      GlobalFree(name);
    } else {
      EXPECT_EQ(nullptr, name) << c.number;
      EXPECT_EQ(nullptr, DM_GetFormNameAlloc(printer_, c.number));
    }
    EXPECT_EQ(c.builtin, DM_IsBuiltinForm(printer_, c.number) != FALSE) << c.number;
  }
  LPWSTR name = nullptr;
  EXPECT_EQ(DM_FORM_BAD_ARGUMENT, DM_GetFormName(printer_, 1, nullptr));
  EXPECT_EQ(DM_FORM_BAD_ARGUMENT, DM_GetFormName(nullptr, 1, &name));
  EXPECT_FALSE(DM_IsBuiltinForm(nullptr, 1));
}

TEST_F(FormsSpoolerTest, FindBuiltinFormByName) {
  const DWORD user = AddUserForm(u"Index Card", 76200, 127000);
  ASSERT_GT(user, 0u);
  struct Case {
    const char16_t* name;
    DWORD number;
  };
  // The search ignores case and looks at built-in forms only. Since form numbers start at 1, 0 is
  // free to mean that nothing was found, and it also answers null arguments.
  const Case cases[] = {
      {u"A4", forms_test::kA4}, {u"a4", forms_test::kA4}, {u"LETTER", forms_test::kLetter},
      {u"Index Card", 0},  // a user form
      {u"No Such Form", 0},     {u"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.number, GFX_FindBuiltinFormByName(printer_, c.name)) << U8(c.name);
  EXPECT_EQ(0u, GFX_FindBuiltinFormByName(printer_, nullptr));
  EXPECT_EQ(0u, GFX_FindBuiltinFormByName(nullptr, u"A4"));
}

TEST_F(FormsSpoolerTest, FormRecordIsTheFormAndItsNameInOneBlock) {
  // The name has 31 characters, 32 with its terminator, so the fixed-size record is tried with a
  // long name as well as with the short "A4".
  const DWORD user = AddUserForm(u"A Thirty-One Character Formname", 76200, 127000);
  for (DWORD number : {static_cast<DWORD>(forms_test::kA4), user}) {
    FORM_INFO_1W* record = nullptr;
    ASSERT_EQ(DM_FORM_OK, GFX_GetFormRecord(printer_, number, &record)) << number;
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(static_cast<SIZE_T>(GFX_FORM_RECORD_BYTES), GlobalSize(record));
    const BYTE* block = reinterpret_cast<const BYTE*>(record);
    // The name starts directly behind the structure inside the same allocation. Freeing the record
    // therefore frees the name, and pName must not be freed by itself.
    EXPECT_EQ(reinterpret_cast<const BYTE*>(record->pName), block + sizeof(FORM_INFO_1W));
    LPWSTR name = DM_GetFormNameAlloc(printer_, number);
    EXPECT_EQ(U8(name), U8(record->pName));
    GlobalFree(name);
    GlobalFree(record);
  }
  FORM_INFO_1W* record = nullptr;
  FORM_INFO_1W* last = nullptr;
  ASSERT_EQ(DM_FORM_OK, GFX_GetFormRecord(printer_, user, &last));
  EXPECT_EQ(76200, last->Size.cx);
  EXPECT_EQ(127000, last->ImageableArea.bottom);
  GlobalFree(last);
  EXPECT_EQ(DM_FORM_NOT_FOUND, GFX_GetFormRecord(printer_, user + 1, &record));
  EXPECT_EQ(nullptr, record);
  EXPECT_EQ(DM_FORM_BAD_ARGUMENT, GFX_GetFormRecord(printer_, 1, nullptr));
}

TEST_F(FormsSpoolerTest, FormGeometryInRoundedTenths) {
  const DWORD down = AddUserForm(u"Rounds Down", 12349, 12350);
  struct Case {
    const char16_t* name;
    DWORD number;
    WORD expected[GFX_GEOMETRY_COUNT];
  };
  // The six values are width and height, then the left, top, right and bottom edges of the
  // printable area. Spooler sizes are thousandths of a millimetre and are rounded to tenths: 12349
  // gives 123 and 12350 gives 124. The number is used only when there is no name.
  const Case cases[] = {
      {u"A4", 0, {2100, 2970, 0, 0, 2100, 2970}},
      {nullptr, forms_test::kA4, {2100, 2970, 0, 0, 2100, 2970}},
      {u"Rounds Down", 0, {123, 124, 0, 0, 123, 124}},
      {nullptr, down, {123, 124, 0, 0, 123, 124}},
      {u"Rounds Down", forms_test::kA4, {123, 124, 0, 0, 123, 124}},  // the name decides
  };
  for (const Case& c : cases) {
    WORD geometry[GFX_GEOMETRY_COUNT] = {};
    ASSERT_EQ(DM_FORM_OK, GFX_GetFormGeometry(printer_, c.name, c.number, geometry)) << c.number;
    for (int i = 0; i < GFX_GEOMETRY_COUNT; ++i) EXPECT_EQ(c.expected[i], geometry[i]) << c.number << " value " << i;
  }

  WORD geometry[GFX_GEOMETRY_COUNT] = {7, 7, 7, 7, 7, 7};
  EXPECT_EQ(DM_FORM_BAD_ARGUMENT, GFX_GetFormGeometry(printer_, u"A4", 1, nullptr));
  EXPECT_EQ(DM_FORM_BAD_ARGUMENT, GFX_GetFormGeometry(printer_, nullptr, 0, geometry));
  EXPECT_EQ(DM_FORM_NOT_FOUND, GFX_GetFormGeometry(printer_, u"No Such Form", 0, geometry));
  EXPECT_EQ(DM_FORM_NOT_FOUND, GFX_GetFormGeometry(printer_, nullptr, down + 1, geometry));
  // A sheet longer than 16-bit tenths can tell is refused, not cut short.
  AddUserForm(u"Banner Roll", 210000, 6553550);
  EXPECT_EQ(DM_FORM_BAD_ARGUMENT, GFX_GetFormGeometry(printer_, u"Banner Roll", 0, geometry));
  AddUserForm(u"Longest Roll", 210000, 6553549);
  EXPECT_EQ(DM_FORM_OK, GFX_GetFormGeometry(printer_, u"Longest Roll", 0, geometry));
  EXPECT_EQ(0xFFFF, geometry[GFX_GEOMETRY_HEIGHT]);
}

TEST(FormsUnits, ConversionsBetweenTenthsAndThousandths) {
  EXPECT_EQ(297000, DM_TenthMmToThousandthMm(2970));
  EXPECT_EQ(-4000, DM_TenthMmToThousandthMm(-40));
  // A product too large for the type stops at the largest value instead of wrapping to a negative
  // one.
  EXPECT_EQ(0x7FFFFFFF, DM_TenthMmToThousandthMm(0x7FFFFFFF));
  const struct {
    LONG thousandths;
    LONG cut;
    LONG rounded;
  } cases[] = {{210000, 2100, 2100}, {12349, 123, 123}, {12350, 123, 124}, {49, 0, 0},
               {50, 0, 1},           {0, 0, 0},         {-12350, -123, -124}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.cut, DM_ThousandthMmToTenthMm(c.thousandths)) << c.thousandths;
    EXPECT_EQ(c.rounded, DM_ThousandthMmToTenthMmRounded(c.thousandths)) << c.thousandths;
  }
}

TEST(FormsDriverFolder, FolderOfTheDriverLibraryPath) {
  struct Case {
    const char16_t* path;
    const char* folder;  // nullptr: none
  };
  // For ".dll" the folder ends at the last backslash before the first match in any case, wherever
  // that match is. In "C:\lib.dll.d\pclgfx.dll" the match lies inside the folder's name, which
  // leaves "C:\". A path without a known ending or without a backslash before it has no folder.
  const Case cases[] = {
      {u"C:\\drv\\pclgfx.dll", "C:\\drv\\"},
      {u"C:\\Drv\\Sub\\PCLGFX.DLL", "C:\\Drv\\Sub\\"},
      {u"C:\\lib.dll.d\\pclgfx.dll", "C:\\"},         // the first ".DLL" decides
      {u"pclgfx.dll\\sub\\other.dll", nullptr},       // no "\" before the first ".DLL"
      {u"pclgfx.dll", nullptr},
      {u"Z:\\build\\bin\\pclgfx.so", "Z:\\build\\bin\\"},
      {u"Z:\\build\\bin\\PCLGFX.SO", "Z:\\build\\bin\\"},
      {u"Z:\\build.so\\bin\\pclgfx", nullptr},         // ".so" counts only where it ends the path
      {u"C:\\drv\\pclgfx.bin", nullptr},
      {u"", nullptr},
      {u".dll", nullptr},
  };
  for (const Case& c : cases) {
    WCHAR* folder = forms::DriverFolderOfPath(c.path);
    EXPECT_EQ(c.folder ? c.folder : "<null>", U8(folder)) << U8(c.path);
    GlobalFree(folder);
  }
  EXPECT_EQ(nullptr, forms::DriverFolderOfPath(nullptr));
}

// The outside colour engine is loaded from the path of named text 4: a
// name that holds a folder, a drive or ".." gives no path at all, so the
// library cannot come from outside the driver folder.
TEST_F(FormsSpoolerTest, ALibraryNameOfTheDescriptionIsABareFileName) {
  // A refused name gives null, not a shortened path. ".." is refused although it holds no
  // separator, and "Z:engine.so" because of its drive.
  const struct {
    const char* name;
    const char* path;  // nullptr: refused
  } cases[] = {
      {"engine.so", "C:\\drv\\engine.so"}, {"..\\engine.so", nullptr}, {"sub\\engine.so", nullptr},
      {"../engine.so", nullptr},            {"Z:engine.so", nullptr},    {"..", nullptr},
  };
  for (const auto& c : cases) {
    model_test::Builder b;
    b.d.fields[21].texts = {ddc::Text(c.name)};  // named text 4
    Install(b);
    LPWSTR path = GFX_GetModelFilePath(printer_, 4);
    EXPECT_EQ(c.path ? c.path : "<null>", path ? U8(path) : std::string("<null>")) << c.name;
    GlobalFree(path);
  }
}

TEST_F(FormsSpoolerTest, DriverFolderAndModelFilesOfThePrinter) {
  model_test::Builder b;
  b.d.fields[20].texts = {ddc::Text("jobctl.dll")};  // named text 3
  Install(b);
  // The folder comes from the path of the installed driver library and the file name from the
  // description. A model file path is the two joined, so it is null when either one is missing.
  LPWSTR folder = GFX_GetDriverFolder(printer_);
  EXPECT_EQ("C:\\drv\\", U8(folder));
  GlobalFree(folder);
  LPWSTR path = GFX_GetModelFilePath(printer_, DDD_TEXT_JOB_CONTROL);
  EXPECT_EQ("C:\\drv\\jobctl.dll", U8(path));
  GlobalFree(path);
  EXPECT_EQ(nullptr, GFX_GetModelFilePath(printer_, DDD_TEXT_DEVICE_PROBE)) << "the description names none";
  EXPECT_EQ(nullptr, GFX_GetModelFilePath(printer_, 12)) << "a kind that has no text";

  // This system's graphics library is a ".so" beside its data file.
  InstallDriver(u"Z:\\opt\\pcl\\bin\\pclgfx.so");
  folder = GFX_GetDriverFolder(printer_);
  EXPECT_EQ("Z:\\opt\\pcl\\bin\\", U8(folder));
  GlobalFree(folder);
  path = GFX_GetModelFilePath(printer_, DDD_TEXT_JOB_CONTROL);
  EXPECT_EQ("Z:\\opt\\pcl\\bin\\jobctl.dll", U8(path));
  GlobalFree(path);

  // The description still names the file, but ".bin" gives no driver folder, so there is no path
  // for the file either.
  InstallDriver(u"C:\\drv\\pclgfx.bin");
  EXPECT_EQ(nullptr, GFX_GetDriverFolder(printer_));
  EXPECT_EQ(nullptr, GFX_GetModelFilePath(printer_, DDD_TEXT_JOB_CONTROL));
  EXPECT_EQ(nullptr, GFX_GetDriverFolder(nullptr));
}

}  // namespace
