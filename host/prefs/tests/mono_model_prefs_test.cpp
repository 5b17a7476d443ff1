// The monochrome sample printer as its user meets it: the document
// settings show the quality page of a monochrome model (the text
// processing and the fine lines, each with the picture of its value, and
// no colour settings), while the colour printer beside it keeps its own;
// what the user OKs there reaches the job, which is black and white.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "host/install.h"
#include "host/prefs.h"
#include "host/print.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "shown_ctrl.h"
#include "sysroot_fixture.h"
#include "win/winuser.h"
#include "xlinspect/inspect.h"

namespace {

namespace ui = plat::ui;

constexpr char kMonoPrinter[] = "Office Mono MFP M45";

// The colours of the processing pictures: the standard text's thin grey
// lines, sharp text's thick navy ones, the photograph on the sheet and the
// dots under it.
constexpr uint32_t kThin = 0xA0A0A0, kThick = 0x14286E, kPhoto = 0xF08C1E, kDot = 0x285AC8;

struct Shown {
  bool visible = false;
  std::vector<uint32_t> pixels;
  size_t Count(uint32_t colour) const { return static_cast<size_t>(std::count(pixels.begin(), pixels.end(), colour)); }
};

Shown LookAt(HWND top, int id) {
  Shown shown;
  HWND control = prefstest::ShownCtrl(top, id);
  shown.visible = control != nullptr && IsWindowVisible(control) != FALSE;
  if (control != nullptr) {
    InvalidateRect(control, nullptr, TRUE);
    UpdateWindow(control);
    int width = 0, height = 0;
    ui::SnapshotPixels(control, &width, &height, &shown.pixels);
  }
  return shown;
}

std::vector<std::string> Items(HWND top, int id) {
  std::vector<std::string> items;
  HWND combo = prefstest::ShownCtrl(top, id);
  const LRESULT count = combo != nullptr ? SendMessageW(combo, CB_GETCOUNT, 0, 0) : 0;
  for (LRESULT n = 0; n < count; ++n) {
    WCHAR text[256] = {};
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(text));
    items.push_back(plat::WideToUtf8(text));
  }
  return items;
}

// The item a combo shows.
std::string Chosen(HWND top, int id) {
  const std::vector<std::string> items = Items(top, id);
  HWND combo = prefstest::ShownCtrl(top, id);
  const LRESULT n = combo != nullptr ? SendMessageW(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
  return n >= 0 && static_cast<size_t>(n) < items.size() ? items[static_cast<size_t>(n)] : std::string();
}

class MonoModelTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
    host::InstallOptions options;
    options.printerName = kMonoPrinter;
    options.dataFile = "OCM45.DDD";
    host::InstallResult installed;
    ASSERT_TRUE(host::InstallPrinter(options, &installed, &error)) << error;
    EXPECT_EQ("Office Mono MFP M45 PCL XL", installed.driverName);
    ASSERT_TRUE(host::ParseDocument("title Mono\npage\nbrush #C00000\nrect 100 100 400 300\n"
                                    "pen solid 2 #0000C0\nmove 100 400\nline 700 400\n",
                                    &document_, &error))
        << error;
  }
  void TearDown() override { ui::ResetScript(); }

  host::PrefsResult Prefs(const std::string& printer, const std::vector<ui::Action>& actions) {
    ui::ResetScript();
    ui::PushActions(actions);
    host::PrefsRequest request;
    request.printerName = printer;
    host::PrefsResult result;
    std::string error;
    EXPECT_TRUE(host::RunPrefs(request, &result, &error)) << error;
    for (const auto& note : result.notes) ADD_FAILURE() << "not played: " << note;
    return result;
  }

  std::vector<xlinspect::Item> Job(const std::string& printer) {
    host::PrintResult result;
    std::string error;
    std::vector<xlinspect::Item> items;
    EXPECT_TRUE(host::PrintDocument(printer, document_, "Mono", &result, &error)) << error;
    xlinspect::Error parseError;
    EXPECT_TRUE(xlinspect::ParseFile(result.jobFile, &items, &parseError)) << xlinspect::FormatError(parseError);
    return items;
  }

  host::Document document_;
};

// Each printer's quality page: the monochrome model's variant has the text
// processing and the fine lines with their pictures and nothing of colour;
// the colour model's page keeps its colour settings and has no fine lines.
TEST_F(MonoModelTest, EachPrinterHasItsOwnQualityPage) {
  const struct {
    const char* printer;
    std::vector<int> shown;
    std::vector<int> absent;
  } printers[] = {
      {kMonoPrinter, {1080, 2233, 1081, 2234, 1085, 1044, 3297, 1094, 1103, 2452, 1090}, {1093, 1224, 1225, 2450, 2451, 1282}},
      {host::kSamplePrinterName, {1080, 2233, 1093, 2234, 1225, 2450, 2451}, {1081, 1044, 3297}},
  };
  for (const auto& p : printers) {
    SCOPED_TRACE(p.printer);
    std::vector<int> shown, absent;
    std::vector<std::string> processing, fineLines, colourModes;
    Prefs(p.printer, {ui::ChooseTabTitled(u"Quality"), ui::Look([&](HWND top) {
                        for (int id : p.shown) {
                          HWND c = prefstest::ShownCtrl(top, id);
                          if (c != nullptr && IsWindowVisible(c)) shown.push_back(id);
                        }
                        for (int id : p.absent) {
                          if (prefstest::ShownCtrl(top, id) != nullptr) absent.push_back(id);
                        }
                        processing = Items(top, 1080);
                        fineLines = Items(top, 1081);
                        colourModes = Items(top, 1079);
                      }),
                      ui::Click(IDCANCEL)});
    EXPECT_EQ(p.shown, shown);
    EXPECT_TRUE(absent.empty()) << "a control of the other model's page: " << absent.front();
    if (p.printer == std::string(kMonoPrinter)) {
      EXPECT_EQ((std::vector<std::string>{"Standard", "Sharp text"}), processing);
      EXPECT_EQ((std::vector<std::string>{"Off", "On"}), fineLines);
      EXPECT_EQ((std::vector<std::string>{"Black and white"}), colourModes);
    } else {
      EXPECT_EQ(3u, colourModes.size());
    }
  }
}

// The two pictures follow their combos: the processing's on the narrow
// sheet of the monochrome page (not the colour page's picture), thin grey
// lines for the standard way and thick navy ones for sharp text; the fine
// lines' picture thick lines under four dots when off, thin lines under
// one dot when on.
TEST_F(MonoModelTest, ThePicturesFollowTheTextProcessingAndTheFineLines) {
  Shown colourStandard;
  Prefs(host::kSamplePrinterName, {ui::ChooseTabTitled(u"Quality"),
                                   ui::Look([&](HWND top) { colourStandard = LookAt(top, 2233); }), ui::Click(IDCANCEL)});
  const struct {
    int combo, picture;
    const char16_t* item;
    uint32_t has, lacks;
    size_t dots;
  } picks[] = {
      {1080, 2233, u"Sharp text", kThick, kThin, 0},
      {1080, 2233, u"Standard", kThin, kThick, 0},
      {1081, 2234, u"On", kThin, kThick, 1},
      {1081, 2234, u"Off", kThick, kThin, 4},
  };
  Shown opened;
  std::vector<Shown> seen;
  std::vector<ui::Action> actions = {ui::ChooseTabTitled(u"Quality"),
                                     ui::Look([&](HWND top) { opened = LookAt(top, 2234); })};
  for (const auto& p : picks) {
    actions.push_back(ui::PickText(p.combo, p.item));
    actions.push_back(ui::Look([&seen, &p](HWND top) { seen.push_back(LookAt(top, p.picture)); }));
  }
  actions.push_back(ui::Click(IDCANCEL));
  Prefs(kMonoPrinter, actions);
  ASSERT_EQ(4u, seen.size());
  for (size_t n = 0; n < seen.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(seen[n].visible);
    EXPECT_GT(seen[n].Count(picks[n].has), 0u);
    EXPECT_EQ(0u, seen[n].Count(picks[n].lacks));
    EXPECT_EQ(picks[n].dots * 9, seen[n].Count(kDot)) << "3 x 3 pixels a dot";
    for (size_t m = 0; m < n; ++m) EXPECT_NE(seen[m].pixels, seen[n].pixels) << m;
  }
  // The page opens on the fine lines off.
  EXPECT_EQ(seen[3].pixels, opened.pixels);
  // The narrow sheet: less of the photograph than on the colour page.
  ASSERT_GT(colourStandard.Count(kPhoto), 0u);
  EXPECT_GT(seen[1].Count(kPhoto), 0u);
  EXPECT_LT(seen[1].Count(kPhoto), colourStandard.Count(kPhoto));
}

// The job: black and white whatever the page draws in colour, its header
// and its page marks saying so (the colours go as drawn: the printer
// renders them grey), and the text processing, the fine lines and the
// brightness the user OKed on the quality page in its header lines and its
// colours.
TEST_F(MonoModelTest, TheJobIsBlackAndWhiteWithTheChosenQuality) {
  auto headerLines = [](const std::vector<xlinspect::Item>& items) {
    std::vector<std::string> lines;
    for (const std::string& line : xlinspect::TextLines(items)) {
      if (line.find("RENDERMODE") != std::string::npos || line.find("TEXTMODE") != std::string::npos ||
          line.find("FINELINES") != std::string::npos) {
        lines.push_back(line);
      }
    }
    return lines;
  };
  // How the job marks its pages: the page colour comment of each page and
  // the page modes of the job information.
  auto marks = [](const std::vector<xlinspect::Item>& items) {
    std::vector<std::string> found;
    for (const std::string& comment : xlinspect::CommentTexts(items)) {
      if (comment.rfind("QZPC=", 0) == 0) found.push_back(comment);
    }
    for (const std::string& line : xlinspect::TextLines(items)) {
      const size_t mode = line.find(":MODE[");
      if (mode != std::string::npos) found.push_back(line.substr(mode + 1, line.find(']', mode) - mode));
    }
    return found;
  };
  const std::vector<std::string> kMonochrome = {"QZPC=01", "MODE[MONOCHROME]"};
  const std::vector<xlinspect::Item> before = Job(kMonoPrinter);
  EXPECT_EQ((std::vector<std::string>{"@PJL SET RENDERMODE=GRAYSCALE"}), headerLines(before));
  EXPECT_EQ(kMonochrome, marks(before));
  // The same page on the colour printer is a colour page.
  const std::vector<xlinspect::Item> colour = Job(host::kSamplePrinterName);
  EXPECT_EQ((std::vector<std::string>{"@PJL SET RENDERMODE=COLOR"}), headerLines(colour));
  EXPECT_EQ((std::vector<std::string>{"QZPC=03", "MODE[COLOR]"}), marks(colour));

  const host::PrefsResult result =
      Prefs(kMonoPrinter, {ui::ChooseTabTitled(u"Quality"), ui::PickText(1080, u"Sharp text"), ui::PickText(1081, u"On"),
                           ui::Type(1094, u"50"), ui::Click(IDOK)});
  EXPECT_TRUE(result.accepted);
  const std::vector<xlinspect::Item> after = Job(kMonoPrinter);
  // The brightness of the page lightens the greys the printer makes of the
  // page's red.
  auto brush = [](const std::vector<xlinspect::Item>& items) {
    const xlinspect::Item* op = xlinspect::FindOperator(items, "SetBrushSource");
    return op != nullptr ? xlinspect::FormatItem(*op) : std::string();
  };
  EXPECT_EQ("SetBrushSource RGBColor:ubyte_array[3]=[192,0,0]", brush(before));
  EXPECT_EQ("SetBrushSource RGBColor:ubyte_array[3]=[217,25,25]", brush(after));
  EXPECT_EQ((std::vector<std::string>{"@PJL SET RENDERMODE=GRAYSCALE", "@PJL SET TEXTMODE=SHARP", "@PJL SET FINELINES=ON"}),
            headerLines(after));
  EXPECT_EQ(kMonochrome, marks(after));
  // Settings that ask for colour (a device mode carried over from a colour
  // printer) print black and white all the same.
  document_.settings.features = {{270, 2}};
  const std::vector<xlinspect::Item> asked = Job(kMonoPrinter);
  EXPECT_EQ((std::vector<std::string>{"@PJL SET RENDERMODE=GRAYSCALE", "@PJL SET TEXTMODE=SHARP", "@PJL SET FINELINES=ON"}),
            headerLines(asked));
  EXPECT_EQ(kMonochrome, marks(asked));
  // Still the last line before the page description.
  const std::vector<std::string> lines = xlinspect::TextLines(after);
  const auto enter = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.find("ENTER LANGUAGE") != std::string::npos; });
  ASSERT_NE(lines.end(), enter);
  for (auto it = enter + 1; it != lines.end(); ++it) EXPECT_EQ(std::string::npos, it->find("@PJL SET")) << *it;
}

// The basic page's output button: the monochrome printer keeps the plain
// separator sheet and its tray, the colour printer has covers and inserts
// in their place. What the user OKs in the separator sheet dialog is kept
// and shown again, and the next job begins with a blank sheet from the
// chosen tray before the document's page.
TEST_F(MonoModelTest, TheOutputButtonOpensThePrintersDialog) {
  constexpr int kOutputButton = 1004, kSeparator = 1571, kSeparatorTray = 1575;
  const struct {
    const char* printer;
    const char* caption;
  } printers[] = {
      {kMonoPrinter, "Output Options"},
      {host::kSamplePrinterName, "Covers and Inserts"},
  };
  for (const auto& p : printers) {
    std::string caption;
    Prefs(p.printer, {ui::ChooseTabTitled(u"Basic"), ui::Click(kOutputButton), ui::Look([&](HWND dialog) {
                        WCHAR text[128] = {};
                        GetWindowTextW(dialog, text, 128);
                        caption = plat::WideToUtf8(text);
                      }),
                      ui::Click(IDCANCEL), ui::Click(IDCANCEL)});
    EXPECT_EQ(p.caption, caption) << p.printer;
  }

  // The media source and whether something is drawn, of each page of the
  // next job.
  auto sheets = [this]() {
    std::vector<std::pair<int64_t, bool>> found;
    for (const xlinspect::Item& item : Job(kMonoPrinter)) {
      if (item.IsOperator("BeginPage")) found.push_back({item.IntAttr("MediaSource").value_or(-1), false});
      if (item.IsOperator("Rectangle") && !found.empty()) found.back().second = true;
    }
    return found;
  };
  constexpr int64_t kAutoSource = 1, kTray2Source = 5;
  EXPECT_EQ((std::vector<std::pair<int64_t, bool>>{{kAutoSource, true}}), sheets()) << "no separator before the choice";

  std::vector<std::string> separators, trays;
  std::string keptSeparator, keptTray;
  // The note on turned sheets belongs to a printed cover from the bypass
  // tray in duplex; this printer never shows it.
  bool turnedNoteShown = true;
  const host::PrefsResult result = Prefs(
      kMonoPrinter,
      {ui::ChooseTabTitled(u"Basic"), ui::Click(kOutputButton), ui::Look([&](HWND dialog) {
         separators = Items(dialog, kSeparator);
         trays = Items(dialog, kSeparatorTray);
         turnedNoteShown = IsWindowVisible(GetDlgItem(dialog, 1573)) != FALSE;
       }),
       ui::PickIndex(kSeparator, 1), ui::PickText(kSeparatorTray, u"Tray 2"), ui::Snapshot(u"C:\\separator.png"),
       ui::Click(1092), ui::Click(kOutputButton), ui::Look([&](HWND dialog) {
         keptSeparator = Chosen(dialog, kSeparator);
         keptTray = Chosen(dialog, kSeparatorTray);
       }),
       ui::Click(IDCANCEL), ui::Click(IDOK)});
  EXPECT_TRUE(result.accepted);
  EXPECT_FALSE(turnedNoteShown);
  ASSERT_EQ(2u, separators.size());
  EXPECT_EQ(0u, separators[1].find("Before the document")) << separators[1];
  EXPECT_EQ((std::vector<std::string>{"Tray 1", "Tray 2", "Tray 3", "Tray 4", "Bypass tray"}), trays);
  EXPECT_EQ(0u, keptSeparator.find("Before the document")) << keptSeparator;
  EXPECT_EQ("Tray 2", keptTray);
  std::vector<std::pair<uint16_t, std::string>> changed;
  for (const auto& change : result.changes) changed.push_back({change.feature, change.after});
  for (const std::pair<uint16_t, std::string>& expected : std::vector<std::pair<uint16_t, std::string>>{{332, "2"}, {333, "3"}}) {
    EXPECT_NE(std::find(changed.begin(), changed.end(), expected), changed.end()) << expected.first;
  }
  EXPECT_EQ((std::vector<std::pair<int64_t, bool>>{{kTray2Source, false}, {kAutoSource, true}}), sheets());
}

}  // namespace
