// What a user sets on the sheet is what prints: the printers folder's
// preferences (pclprefs without a device mode) become the user's default
// settings of the printer, which the next print without a device mode of
// its own (pclprint's road) takes; an application's print set-up keeps its
// own device mode, which its prints carry. Each setting is read back from
// the job: its PJL lines and PCL XL operators.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/devmode_file.h"
#include "icc_test_profiles.h"
#include "host/install.h"
#include "host/prefs.h"
#include "host/print.h"
#include "plat/gdi_bridge.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"
#include "win/winspool.h"
#include "win/winuser.h"
#include "xlinspect/inspect.h"

namespace {

using xlinspect::Item;

// Two pages, each with a frame one inch in from the corner.
constexpr char kTwoPages[] =
    "title Preferences\n"
    "page\n"
    "rect 100 100 400 300\n"
    "page\n"
    "rect 100 100 200 200\n";

// The sheet as a user goes through it: copies, both sides, a staple, the
// custom size with a custom left margin, two pages a sheet, a typed zoom,
// the side output tray and black and white.
constexpr char kEverySetting[] =
    "type 1011 \"3\"\n"
    "pick 1012 \"Long edge\"\n"
    "pick 1018 \"Top left\"\n"
    "click 3855              # the paper dialog\n"
    "pick 1006 \"Custom1, 210 x 297 mm\"\n"
    "click 1092\n"
    "tab 1\n"
    "click 1505              # the layout dialog\n"
    "pick 1497 \"2\"\n"
    "click 1092\n"
    "type 1010 \"150\"\n"
    "pick 1109 \"Side tray\"\n"
    "click 1660              # the margins\n"
    "check 1658\n"
    "pick 1361 0\n"
    "type 1666 \"20\"\n"
    "ok\n"
    "tab 2\n"
    "pick 1079 \"Black and white\"\n"
    "ok\n";

class PreferencesPrintTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
    ASSERT_TRUE(host::ParseDocument(kTwoPages, &document_, &error)) << error;
  }
  void TearDown() override {
    plat::ui::ResetScript();
    PlatGdi_SetDeviceProvider(nullptr);
  }

  host::PrefsResult Prefs(const std::string& script, const std::string& devmodeFile = std::string(),
                          const std::string& saveFile = std::string()) {
    plat::ui::ResetScript();
    host::PrefsRequest request;
    request.script = script;
    request.devmodeFile = devmodeFile;
    request.saveFile = saveFile;
    host::PrefsResult result;
    std::string error;
    EXPECT_TRUE(host::RunPrefs(request, &result, &error)) << error;
    EXPECT_TRUE(result.accepted);
    for (const auto& note : result.notes) ADD_FAILURE() << "not played: " << note;
    return result;
  }

  // Prints the document as pclprint does (with the application's device
  // mode when one is given) and reads the job back.
  std::vector<Item> Print(const std::vector<uint8_t>& devmode = {}) {
    host::Document document = document_;
    document.settings.devmode = devmode;
    host::PrintResult result;
    std::string error;
    EXPECT_TRUE(host::PrintDocument(host::kSamplePrinterName, document, "Preferences", &result, &error)) << error;
    std::vector<Item> items;
    xlinspect::Error parseError;
    EXPECT_TRUE(xlinspect::ParseFile(result.jobFile, &items, &parseError)) << xlinspect::FormatError(parseError);
    return items;
  }

  static bool HasLine(const std::vector<Item>& items, const std::string& line) {
    for (const std::string& text : xlinspect::TextLines(items)) {
      if (text == line) return true;
    }
    return false;
  }
  static std::string Lines(const std::vector<Item>& items) {
    std::string out;
    for (const std::string& text : xlinspect::TextLines(items)) out += text + "\n";
    return out;
  }

  // The printable width a printer DC made without a device mode has: the
  // user's default settings as the engine hands them to the driver.
  static int PrintableWidth() {
    host::UsePrinterDevices();
    const std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
    HDC hdc = CreateDCW(u"WINSPOOL", name.c_str(), nullptr, nullptr);
    EXPECT_NE(nullptr, hdc);
    if (hdc == nullptr) return 0;
    const int width = GetDeviceCaps(hdc, HORZRES);
    DeleteDC(hdc);
    return width;
  }

  host::Document document_;
};

TEST_F(PreferencesPrintTest, WhatTheUserOksInThePrintersFolderPrintsInTheNextJob) {
  const int defaultWidth = PrintableWidth();
  const host::PrefsResult prefs = Prefs(kEverySetting);
  EXPECT_TRUE(prefs.storedDefault);

  const std::vector<Item> job = Print();
  struct Line {
    const char* what;
    const char* text;
  } lines[] = {
      {"copies", "@PJL SET COPIES=3"},
      {"both sides", "@PJL SET DUPLEX=ON"},
      {"along the long edge", "@PJL SET BINDING=LONGEDGE"},
      {"black and white", "@PJL SET RENDERMODE=GRAYSCALE"},
      {"a staple at the top left", "@PJL SET JOBATTR=\"@STPL=259\""},
      {"the side tray", "@PJL SET JOBATTR=\"@OUTB=26\""},
      {"two pages a sheet", "@PJL COMMENT QZJOBINFO NUP=2"},
  };
  for (const Line& line : lines) EXPECT_TRUE(HasLine(job, line.text)) << line.what << "\n" << Lines(job);

  // Both pages on one side of one sheet, printed on both sides of the
  // custom size (210 x 297 mm: the A4 medium), each page scaled into its half.
  const auto sides = xlinspect::FindOperators(job, "BeginPage");
  ASSERT_EQ(1u, sides.size());
  EXPECT_EQ(1, sides[0]->IntAttr("DuplexPageMode").value_or(-1)) << "eDuplexVerticalBinding";
  EXPECT_EQ(2, sides[0]->IntAttr("MediaSize").value_or(-1)) << "210 x 297 mm, not Letter";
  const auto scales = xlinspect::FindOperators(job, "SetPageScale");
  ASSERT_EQ(2u, scales.size());
  EXPECT_LT(scales[0]->RealAttr("PageScale").value_or(1), 1.0);

  // The printable area is the custom size's less its custom margins: 210 mm
  // less 20 mm on the left and 4.6 mm on the right, at 600 dpi (the
  // printer's own margins would leave 201.6 mm, Letter's 207.5 mm).
  EXPECT_EQ(std::lround(207.5 * 600 / 25.4), defaultWidth) << "Letter before";
  EXPECT_EQ(std::lround(185.4 * 600 / 25.4), PrintableWidth());

  // Pages a sheet back to 1: the typed zoom, kept with the rest of the
  // stored preferences, scales the page of the next job.
  Prefs("tab 1\nclick 1505\npick 1497 \"1\"\nclick 1092\nok\n");
  const std::vector<Item> zoomed = Print();
  EXPECT_TRUE(HasLine(zoomed, "@PJL SET COPIES=3")) << "the earlier choices stay\n" << Lines(zoomed);
  ASSERT_EQ(2u, xlinspect::CountOperators(zoomed, "BeginPage"));
  const Item* scale = xlinspect::FindOperator(zoomed, "SetPageScale");
  ASSERT_NE(nullptr, scale);
  EXPECT_DOUBLE_EQ(1.5, scale->RealAttr("PageScale").value_or(0));
}

TEST_F(PreferencesPrintTest, AnApplicationsKeptDeviceModeTravelsWithItsPrintsOnly) {
  const std::string kept = root_.path() + "/application.devmode";
  // The application's set-up starts from the user's default and keeps what
  // OK returns; the user's default stays as it was.
  Prefs("type 1011 \"4\"\nok\n");
  host::PrefsResult app = Prefs("type 1011 \"7\"\npick 1012 \"Short edge\"\nok\n", "", kept);
  EXPECT_FALSE(app.storedDefault);
  EXPECT_EQ(kept, app.savedFile);
  std::vector<BYTE> devmode;
  std::string error;
  ASSERT_TRUE(host::ReadDevmodeFile(kept, &devmode, &error)) << error;

  const std::vector<Item> own = Print(devmode);
  EXPECT_TRUE(HasLine(own, "@PJL SET COPIES=7")) << Lines(own);
  EXPECT_TRUE(HasLine(own, "@PJL SET BINDING=SHORTEDGE")) << Lines(own);
  const std::vector<Item> user = Print();
  EXPECT_TRUE(HasLine(user, "@PJL SET COPIES=4")) << Lines(user);
  EXPECT_TRUE(HasLine(user, "@PJL SET DUPLEX=OFF")) << Lines(user);

  // Opened again with what it kept, the application's sheet starts there.
  app = Prefs("ok\n", kept, kept);
  EXPECT_TRUE(app.changes.empty()) << app.changes.front().feature;
}

// The text stamp's font as the stamp dialog sets it prints: each case a
// new text stamp made on the stamps page of an application's set-up, its
// size, style and angle read back from the font and angle the stamp's
// text is set in on every page.
TEST_F(PreferencesPrintTest, TheStampsFontSetInItsDialogPrints) {
  const struct Case {
    const char* what;
    const char* dialog;  // between the stamp text and the dialog's OK
    const char* font;
    double size;  // the font's character size in dots at 600 dpi
    int angle;    // degrees, anticlockwise
  } cases[] = {
      {"the printer's Courier, 36 points, turned 30 degrees by the slider", "type 1370 \"36\"\nscroll 1383 30\n",
       "Courier         ", 300, 30},
      {"a TrueType face in bold, 12 points, a typed angle of -45 degrees",
       "pick 1371 \"Liberation Serif\"\ncheck 1435\nuncheck 1436\ntype 1370 \"12\"\ntype 1397 \"-45\"\n",
       "Liberation Serif:OL:B", 90.3, 315},
      {"the same face in italic only, at the largest size, upright",
       "pick 1371 \"Liberation Serif\"\nuncheck 1435\ncheck 1436\ntype 1370 \"600\"\nscroll 1383 0\n",
       "Liberation Serif:OL:I", 4515, 0},
  };
  // The serif face's styles among the system's fonts.
  const std::string fonts = plat::ToHostPath(u"C:\\Windows\\Fonts");
  std::filesystem::create_directories(fonts);
  for (const char* file : {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf", "LiberationSerif-Italic.ttf"}) {
    std::filesystem::copy_file(std::filesystem::path(PCLDRV_FONT_DIR) / "liberation" / file,
                               std::filesystem::path(fonts) / file,
                               std::filesystem::copy_options::overwrite_existing);
  }
  const std::string kept = root_.path() + "/stamp.devmode";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // From the user's default, which an application's set-up leaves as it is.
    Prefs(std::string("tab 3\nclick 1358\ntype 1388 \"PAID\"\n") + c.dialog + "click 1408\nok\n", "", kept);
    std::vector<BYTE> devmode;
    std::string error;
    ASSERT_TRUE(host::ReadDevmodeFile(kept, &devmode, &error)) << error;
    const std::vector<Item> job = Print(devmode);
    // The document has no text of its own: each text is the stamp's, set
    // in the font and at the angle set last before it.
    std::string font;
    double size = -1;
    int angle = -1, stamps = 0;
    for (const Item& item : job) {
      if (item.IsOperator("SetFont")) {
        font = item.TextAttr("FontName").value_or("");
        size = item.RealAttr("CharSize").value_or(-1);
      }
      if (item.IsOperator("SetCharAngle")) angle = static_cast<int>(item.IntAttr("CharAngle").value_or(-1));
      if (!item.IsOperator("Text")) continue;
      ++stamps;
      EXPECT_EQ(c.font, font);
      EXPECT_NEAR(c.size, size, c.size / 100);
      EXPECT_EQ(c.angle, angle);
    }
    EXPECT_LE(2, stamps) << "a stamp on each page";
  }
}

// The colour a job fills its first filled rectangle with.
std::vector<int64_t> FillColour(const std::vector<Item>& items) {
  std::vector<int64_t> colour;
  for (const Item& item : items) {
    if (item.IsOperator("SetBrushSource") && item.IntAttr("RGBColor", 2).has_value()) {
      colour = {item.IntAttr("RGBColor", 0).value_or(-1), item.IntAttr("RGBColor", 1).value_or(-1),
                item.IntAttr("RGBColor", 2).value_or(-1)};
    }
    if (item.IsOperator("Rectangle") && !colour.empty()) return colour;
  }
  return {};
}

// The source profile chosen on the colour profile page, with the driver
// matching the colours by the profiles, changes the colours the job
// prints; without the driver matching them the profile is not used.
TEST_F(PreferencesPrintTest, AChosenSourceProfileChangesTheColoursOfTheJob) {
  std::string error;
  ASSERT_TRUE(host::ParseDocument("title Colour\npage\nbrush #C04020\nrect 100 100 400 300\n", &document_, &error))
      << error;
  const std::vector<int64_t> plain = FillColour(Print());
  ASSERT_EQ((std::vector<int64_t>{0xC0, 0x40, 0x20}), plain);

  // A display profile of gamma 1.0: the device's gamma curve lightens the
  // colours once they are matched to it.
  const std::string profile = root_.path() + "/linear.icc";
  {
    const icctest::Bytes bytes = icctest::SrgbLikeMatrixProfile(0x0100).Build();
    std::ofstream out(profile, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string layer = plat::WideToUtf8(plat::ToWinPath(profile));
  for (char& c : layer) c = c == '\\' ? '/' : c;
  struct Case {
    const char* what;
    const char* matching;  // the quality page's colour matching
    bool changed;
  } cases[] = {{"matched by the driver", "By the driver", true}, {"not matched", "Off", false}};
  for (const Case& c : cases) {
    Prefs(std::string("tab 2\npick 1093 \"") + c.matching +
          "\"\nclick 2450\nclick 1192\nclick 1000\nfile \"" + layer + "\"\nok\nok\n");
    const std::vector<int64_t> printed = FillColour(Print());
    ASSERT_EQ(3u, printed.size()) << c.what;
    EXPECT_EQ(c.changed, printed != plain) << c.what << ": " << printed[0] << " " << printed[1] << " " << printed[2];
  }
}

// The colour mode chosen on the basic page prints, in the order a user
// may choose them (each from the one before).
TEST_F(PreferencesPrintTest, TheBasicPagesColourModePrints) {
  struct Case {
    const char* choice;
    const char* line;
  } cases[] = {
      {"Black and white", "@PJL SET RENDERMODE=GRAYSCALE"},
      {"Colour", "@PJL SET RENDERMODE=COLOR"},
  };
  for (const Case& c : cases) {
    const host::PrefsResult result = Prefs(std::string("pick 1615 \"") + c.choice + "\"\nok\n");
    bool changed = false;
    for (const host::SettingChange& change : result.changes) changed |= change.feature == 270;
    EXPECT_TRUE(changed) << c.choice;
    const std::vector<Item> job = Print();
    EXPECT_TRUE(HasLine(job, c.line)) << c.choice << "\n" << Lines(job);
  }
}

// The quality page's colour processing is kept in the settings but the job
// does not carry it: sharp text prints the job the standard way does. The
// colour engine stays off (the printer names no engine to convert with).
TEST_F(PreferencesPrintTest, TheQualityPagesColourProcessingKeepsTheJob) {
  std::string error;
  ASSERT_TRUE(host::ParseDocument("title Colour\npage\nbrush #C04020\nrect 100 100 400 300\n", &document_, &error))
      << error;
  const std::vector<Item> standard = Print();
  const host::PrefsResult result = Prefs("tab 2\npick 1080 \"Sharp text\"\npick 1225 \"Off\"\nok\n");
  bool changed = false;
  for (const host::SettingChange& change : result.changes) {
    changed |= change.feature == 271;
    EXPECT_NE(291, change.feature);
  }
  EXPECT_TRUE(changed);
  const std::vector<Item> sharp = Print();
  // The clock's line aside.
  auto untimed = [](const std::vector<Item>& items) {
    std::string out;
    for (const std::string& text : xlinspect::TextLines(items)) {
      if (text.rfind("@PJL COMMENT TIME=", 0) != 0) out += text + "\n";
    }
    return out;
  };
  EXPECT_EQ(untimed(standard), untimed(sharp));
  EXPECT_EQ(FillColour(standard), FillColour(sharp));
}

// The sheets of a booklet split evenly are a printer-wide setting: the
// device settings' options list sets them, and the next booklet printed
// with the even split (pclprint's --set booklet-mode=even) is made of
// sub-booklets of at most that many sheets, spread evenly.
TEST_F(PreferencesPrintTest, TheDeviceSettingsBookletSheetsSplitTheNextEvenBooklet) {
  // Eight pages; page n's mark is a short line at x = 100 + 50 n, which
  // the job draws at 600 + 300 n pixels.
  std::string text = "title Booklet\nsettings booklet=on booklet-mode=even\n";
  for (int n = 0; n < 8; ++n) text += "page\nmove " + std::to_string(100 + 50 * n) + " 100\nline " +
                                      std::to_string(100 + 50 * n) + " 160\n";
  std::string error;
  ASSERT_TRUE(host::ParseDocument(text, &document_, &error)) << error;
  auto sides = [this] {
    std::vector<std::vector<int>> pages;
    for (const Item& i : Print()) {
      if (i.IsOperator("BeginPage")) pages.emplace_back();
      if (!i.IsOperator("SetCursor") || pages.empty()) continue;
      const int64_t x = i.IntAttr("Point", 0).value_or(-1);
      if (x >= 600 && (x - 600) % 300 == 0) pages.back().push_back(static_cast<int>((x - 600) / 300) + 1);
    }
    return pages;
  };
  // As installed: one booklet of two sheets, pages 8 and 1 outermost.
  EXPECT_EQ((std::vector<std::vector<int>>{{8, 1}, {7, 2}, {6, 3}, {5, 4}}), sides());

  struct Case {
    const char* choice;
    std::vector<std::vector<int>> sides;
  } cases[] = {
      // Sub-booklets of one sheet each, folded on their own.
      {"1 sheet", {{4, 1}, {3, 2}, {8, 5}, {7, 6}}},
      // Two sheets are enough for the whole document.
      {"2 sheets", {{8, 1}, {7, 2}, {6, 3}, {5, 4}}},
  };
  const char* before = "One booklet";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    plat::ui::ResetScript();
    host::PrefsRequest request;
    request.deviceSheet = true;
    request.script = std::string("tab 1\npick 1046 \"Booklet sheets\t") + before + "\"\npick 3742 \"" + c.choice +
                     "\"\nok\n";
    host::PrefsResult result;
    ASSERT_TRUE(host::RunPrefs(request, &result, &error)) << error;
    EXPECT_TRUE(result.accepted);
    for (const auto& note : result.notes) ADD_FAILURE() << "not played: " << note;
    EXPECT_EQ(c.sides, sides());
    before = c.choice;
  }
}

// Page 17's stored file as the user names it: "create a form" makes the
// next print the form, kept in the typed folder under the typed name (the
// drawing of its first page, nothing for the spooler's job), and "print
// over the form" lays that file beneath every page of the following jobs.
TEST_F(PreferencesPrintTest, TheFormIsKeptUnderTheTypedFolderAndNameAndPrintedBeneathEveryPage) {
  struct Case {
    const char* what;
    const char* folder;  // as typed into the folder and name fields
    const char* name;
    const char16_t* file;
  } cases[] = {
      {"a folder and a name", "C:\\\\Forms", "letter", u"C:\\Forms\\letter.ovl"},
      {"a deeper folder", "C:\\\\Forms\\\\Head", "invoice", u"C:\\Forms\\Head\\invoice.ovl"},
      // Without a name the folder's text names the file itself.
      {"no name", "C:\\\\Forms\\\\plain", "", u"C:\\Forms\\plain.ovl"},
  };
  for (const Case& c : cases) {
    Prefs(std::string("tab 3\ncheck 1366\ntype 1539 \"") + c.folder + "\"\ntype 1542 \"" + c.name + "\"\nok\n");
    host::PrintResult printed;
    std::string error;
    ASSERT_TRUE(host::PrintDocument(host::kSamplePrinterName, document_, "Form", &printed, &error)) << error;
    const std::string form = plat::ToHostPath(c.file);
    std::vector<Item> items;
    xlinspect::Error parseError;
    ASSERT_TRUE(xlinspect::ParseFile(form, &items, &parseError)) << c.what << ": " << xlinspect::FormatError(parseError);
    EXPECT_EQ(1u, xlinspect::CountOperators(items, "Rectangle")) << c.what << ": the first page only";
    EXPECT_EQ(0u, xlinspect::CountOperators(items, "BeginPage")) << c.what;
    EXPECT_EQ(0u, std::filesystem::file_size(printed.jobFile)) << c.what << ": the spooler's job gets nothing";

    Prefs("tab 3\ncheck 1367\nok\n");
    const std::vector<Item> job = Print();
    EXPECT_EQ(1u, xlinspect::CountOperators(job, "BeginStream")) << c.what;
    EXPECT_EQ(2u, xlinspect::CountOperators(job, "ExecStream")) << c.what;
    const Item* read = xlinspect::FindOperator(job, "ReadStream");
    ASSERT_NE(nullptr, read) << c.what;
    EXPECT_EQ(static_cast<int64_t>(std::filesystem::file_size(form)), read->IntAttr("StreamDataLength")) << c.what;
    std::filesystem::remove(form);
  }
}

TEST(DevmodeFile, WhatIsNoDeviceModeIsRefused) {
  const std::string dir = ::testing::TempDir() + "/devmode_file_test";
  std::filesystem::create_directories(dir);
  DEVMODEW head{};
  head.dmSize = sizeof(DEVMODEW);
  head.dmDriverExtra = 100;
  std::string whole(reinterpret_cast<const char*>(&head), sizeof head);
  whole += std::string(100, 'x');
  struct Case {
    const char* what;
    std::string bytes;
    bool read;
    size_t size;
  } cases[] = {
      {"empty", "", false, 0},
      {"shorter than the public part", whole.substr(0, 40), false, 0},
      {"the driver's part cut short", whole.substr(0, whole.size() - 1), false, 0},
      {"whole", whole, true, whole.size()},
      {"bytes after it are dropped", whole + "tail", true, whole.size()},
  };
  for (const Case& c : cases) {
    const std::string path = dir + "/case.devmode";
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << c.bytes;
    }
    std::vector<BYTE> devmode;
    std::string error;
    EXPECT_EQ(c.read, host::ReadDevmodeFile(path, &devmode, &error)) << c.what;
    EXPECT_EQ(c.size, devmode.size()) << c.what;
    EXPECT_EQ(c.read, error.empty()) << c.what << ": " << error;
  }
  std::vector<BYTE> devmode;
  std::string error;
  EXPECT_FALSE(host::ReadDevmodeFile(dir + "/missing", &devmode, &error));
  EXPECT_FALSE(host::WriteDevmodeFile(dir + "/no/such/folder/kept", std::vector<BYTE>(whole.begin(), whole.end()),
                                      &error));
}

}  // namespace

namespace {

// The paper page's special-pages button opens the special-pages library's
// dialog over the sheet's settings: the cover and the insert the user adds
// there are stored with the rest of the preferences on OK, and the next
// job carries them in its ticket.
TEST_F(PreferencesPrintTest, TheSpecialPagesTheUserAddsOnTheSheetAreInTheNextJobsTicket) {
  constexpr char kCoverAndInsert[] =
      "tab 1\n"
      "click 1005              # the special pages dialog\n"
      "click 4531              # add covers: a front cover printed on its front\n"
      "pick 3501 1\n"
      "pick 3504 1\n"
      "pick 3510 1\n"
      "ok\n"
      "click 4532              # add inserts: two sheets after page 1\n"
      "type 3608 \"2\"\n"
      "type 3612 \"1\"\n"
      "ok\n"
      "ok\n"
      "ok\n";
  EXPECT_TRUE(Prefs(kCoverAndInsert).storedDefault);
  const std::vector<Item> job = Print();
  const xlinspect::Ticket ticket = xlinspect::FindTicket(job);
  ASSERT_TRUE(ticket.present) << Lines(job);
  const std::string golden =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<tavi version=\"1.0\" kqvs-version=\"2.06\" xml:lang=\"en-US\">\r\n"
      "\t<job-template-attributes>\r\n"
      "\t\t<cover-front syntax=\"collection\">\r\n"
      "\t\t\t<cover-type syntax=\"keyword\">print-front</cover-type>\r\n"
      "\t\t\t<media-col syntax=\"collection\">\r\n"
      "\t\t\t\t<media-type syntax=\"keyword\">stationery</media-type>\r\n"
      "\t\t\t\t<media-color syntax=\"keyword\">white</media-color>\r\n"
      "\t\t\t\t<media-size syntax=\"collection\">\r\n"
      "\t\t\t\t\t<x-dimension syntax=\"integer\">21590</x-dimension>\r\n"
      "\t\t\t\t\t<y-dimension syntax=\"integer\">27940</y-dimension>\r\n"
      "\t\t\t\t</media-size>\r\n"
      "\t\t\t</media-col>\r\n"
      "\t\t</cover-front>\r\n"
      "\t\t<insert-sheet syntax=\"1setOf\">\r\n"
      "\t\t\t<value syntax=\"collection\">\r\n"
      "\t\t\t\t<insert-after-page-number syntax=\"integer\">1</insert-after-page-number>\r\n"
      "\t\t\t\t<insert-count syntax=\"integer\">2</insert-count>\r\n"
      "\t\t\t\t<media-col syntax=\"collection\">\r\n"
      "\t\t\t\t\t<media-type syntax=\"keyword\">stationery</media-type>\r\n"
      "\t\t\t\t\t<media-color syntax=\"keyword\">white</media-color>\r\n"
      "\t\t\t\t\t<media-size syntax=\"collection\">\r\n"
      "\t\t\t\t\t\t<x-dimension syntax=\"integer\">21590</x-dimension>\r\n"
      "\t\t\t\t\t\t<y-dimension syntax=\"integer\">27940</y-dimension>\r\n"
      "\t\t\t\t\t</media-size>\r\n"
      "\t\t\t\t</media-col>\r\n"
      "\t\t\t</value>\r\n"
      "\t\t</insert-sheet>\r\n"
      "\t</job-template-attributes>\r\n"
      "</tavi>";
  EXPECT_EQ(golden, ticket.text);
  // The document's own pages follow the ticket; the printer makes the
  // cover and the inserted sheets.
  EXPECT_EQ(2u, xlinspect::CountOperators(job, "BeginPage"));
  EXPECT_EQ(2u, xlinspect::CountOperators(job, "EndPage"));

  // Cancel of the special-pages dialog keeps the stored special pages, and
  // a dialog whose list is emptied prints a job without a ticket.
  Prefs("tab 1\nclick 1005\nclick 4536\nclose\nok\n");
  EXPECT_EQ(golden, xlinspect::FindTicket(Print()).text);
  plat::ui::PushMessageBoxAnswer(IDYES);
  Prefs("tab 1\nclick 1005\nclick 4536\nok\nok\n");
  EXPECT_FALSE(xlinspect::FindTicket(Print()).present);
}

// Rows of the special-pages dialog's list selected by clicks, as a person
// selects them (Ctrl adds a row, Shift the rows from the one clicked
// before), are deleted or edited together, and the next job's ticket
// holds what is left.
TEST_F(PreferencesPrintTest, SpecialPagesSelectedByClicksAreDeletedOrEditedTogether) {
  // Sheets inserted after pages 1, 2 and 3: one, two and three of them.
  constexpr char kThreeInserts[] =
      "tab 1\n"
      "click 1005\n"
      "click 4532\ntype 3608 \"1\"\ntype 3612 \"1\"\nok\n"
      "click 4532\ntype 3608 \"2\"\ntype 3612 \"2\"\nok\n"
      "click 4532\ntype 3608 \"3\"\ntype 3612 \"3\"\nok\n";
  const struct {
    const char* what;
    std::string selectAndAct;  // played on the dialog's list of the three rows
    bool confirm;              // a deletion asks first
    std::vector<std::pair<int, int>> inserts;  // in the ticket: after page, sheets
  } cases[] = {
      {"Ctrl adds a row: the first and the last are deleted",
       "pick 4530 0\npick 4530 2 ctrl\nclick 4535\n", true, {{2, 2}}},
      {"Shift selects the rows between: the first two are deleted",
       "pick 4530 0\npick 4530 1 shift\nclick 4535\n", true, {{3, 3}}},
      {"Ctrl takes a row out again: only the middle one is deleted",
       "pick 4530 1\npick 4530 2 ctrl\npick 4530 2 ctrl\nclick 4535\n", true, {{1, 1}, {3, 3}}},
      {"every row from the anchor gets the new count",
       "pick 4530 0\npick 4530 2 shift\nclick 4534\ntype 3608 \"4\"\nok\n", false, {{1, 4}, {2, 4}, {3, 4}}},
      {"a plain click selects one row again: only it is edited",
       "pick 4530 0\npick 4530 2 shift\npick 4530 1\nclick 4534\ntype 3608 \"5\"\nok\n", false,
       {{1, 1}, {2, 5}, {3, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.confirm) plat::ui::PushMessageBoxAnswer(IDYES);
    EXPECT_TRUE(Prefs(std::string(kThreeInserts) + c.selectAndAct + "ok\nok\n").storedDefault);
    const xlinspect::Ticket ticket = xlinspect::FindTicket(Print());
    ASSERT_TRUE(ticket.present);
    // The ticket's inserts, in order.
    std::vector<std::pair<int, int>> inserts;
    const std::string pageTag = "<insert-after-page-number syntax=\"integer\">";
    const std::string countTag = "<insert-count syntax=\"integer\">";
    for (size_t at = ticket.text.find(pageTag); at != std::string::npos; at = ticket.text.find(pageTag, at + 1)) {
      const size_t count = ticket.text.find(countTag, at);
      ASSERT_NE(std::string::npos, count);
      inserts.emplace_back(std::stoi(ticket.text.substr(at + pageTag.size())),
                           std::stoi(ticket.text.substr(count + countTag.size())));
    }
    EXPECT_EQ(c.inserts, inserts) << ticket.text;
    // The next case starts from an empty list.
    plat::ui::PushMessageBoxAnswer(IDYES);
    Prefs("tab 1\nclick 1005\nclick 4536\nok\nok\n");
    EXPECT_FALSE(xlinspect::FindTicket(Print()).present);
  }
}

}  // namespace

namespace {

// The paper menus of the add dialogs choose the paper that the job's
// ticket asks for: a size and a colour of the menu, or the inserter.
TEST_F(PreferencesPrintTest, ThePaperPickedFromTheAddDialogsMenusIsInTheNextJobsTicket) {
  constexpr char kInserts[] =
      "tab 1\n"
      "click 1005              # the special pages dialog\n"
      "click 4532              # an insert after page 1 on A3 yellow paper\n"
      "click 6203\n"
      "menu \"A3\"\n"
      "click 6203\n"
      "menu \"Yellow\"\n"
      "type 3612 \"1\"\n"
      "ok\n"
      "click 4532              # one after page 2 from the inserter\n"
      "click 6203\n"
      "menu \"Inserter\"\n"
      "type 3612 \"2\"\n"
      "ok\n"
      "ok\n"
      "ok\n";
  EXPECT_TRUE(Prefs(kInserts).storedDefault);
  const xlinspect::Ticket ticket = xlinspect::FindTicket(Print());
  ASSERT_TRUE(ticket.present);
  const std::string golden =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<tavi version=\"1.0\" kqvs-version=\"2.06\" xml:lang=\"en-US\">\r\n"
      "\t<job-template-attributes>\r\n"
      "\t\t<insert-sheet syntax=\"1setOf\">\r\n"
      "\t\t\t<value syntax=\"collection\">\r\n"
      "\t\t\t\t<insert-after-page-number syntax=\"integer\">1</insert-after-page-number>\r\n"
      "\t\t\t\t<insert-count syntax=\"integer\">1</insert-count>\r\n"
      "\t\t\t\t<media-col syntax=\"collection\">\r\n"
      "\t\t\t\t\t<media-type syntax=\"keyword\">stationery</media-type>\r\n"
      "\t\t\t\t\t<media-color syntax=\"keyword\">yellow</media-color>\r\n"
      "\t\t\t\t\t<media-size syntax=\"collection\">\r\n"
      "\t\t\t\t\t\t<x-dimension syntax=\"integer\">29700</x-dimension>\r\n"
      "\t\t\t\t\t\t<y-dimension syntax=\"integer\">42000</y-dimension>\r\n"
      "\t\t\t\t\t</media-size>\r\n"
      "\t\t\t\t</media-col>\r\n"
      "\t\t\t</value>\r\n"
      "\t\t\t<value syntax=\"collection\">\r\n"
      "\t\t\t\t<insert-after-page-number syntax=\"integer\">2</insert-after-page-number>\r\n"
      "\t\t\t\t<insert-count syntax=\"integer\">1</insert-count>\r\n"
      "\t\t\t\t<media-col syntax=\"collection\">\r\n"
      "\t\t\t\t\t<media-type syntax=\"name\">interposer</media-type>\r\n"
      "\t\t\t\t</media-col>\r\n"
      "\t\t\t</value>\r\n"
      "\t\t</insert-sheet>\r\n"
      "\t</job-template-attributes>\r\n"
      "</tavi>";
  EXPECT_EQ(golden, ticket.text);
}

}  // namespace
