// Watermarks as a user sets them: pclprefs' document settings of the
// special-pages library, the summary box's menu and the edit dialog, what
// the sheet's OK keeps, and the next pclprint job carrying the watermark;
// pictures of the page, the dialog and its preview.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/install.h"
#include "host/prefs.h"
#include "host/print.h"
#include "png_pixels.h"
#include "plat/gdi_bridge.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/registry.h"
#include "xlinspect/inspect.h"


namespace {

using View = host::SpecialPagesView;

constexpr char kTwoPages[] =
    "title Watermarked\n"
    "page\n"
    "rect 100 100 400 300\n"
    "page\n"
    "rect 100 100 200 200\n";

class WatermarkPrefsTest : public pcltest::SysRootTest {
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
  host::SpecialPagesResult Run(const std::string& script, const std::string& pictures = "") {
    plat::ui::ClearMessageBoxes();
    host::SpecialPagesRequest request;
    request.view = View::kDocument;
    request.script = script;
    request.pictureDir = pictures;
    host::SpecialPagesResult result;
    std::string error;
    EXPECT_TRUE(host::RunSpecialPagesPrefs(request, &result, &error)) << error;
    played_ = plat::ui::PlayedActions();
    boxes_ = plat::ui::MessageBoxCalls();
    plat::ui::ResetScript();
    return result;
  }
  static std::map<std::string, std::string> Changes(const host::SpecialPagesResult& result) {
    std::map<std::string, std::string> out;
    for (const auto& change : result.changes)
      if (change.feature.compare(0, 2, "wm") == 0) out[change.feature] = change.after;
    return out;
  }
  // The painted paths of each page of the next job, the page's own frame
  // included.
  std::vector<int> PaintsPerPage() {
    host::PrintResult result;
    std::string error;
    EXPECT_TRUE(host::PrintDocument(host::kSamplePrinterName, document_, "Watermarked", &result, &error)) << error;
    std::vector<xlinspect::Item> items;
    xlinspect::Error parseError;
    EXPECT_TRUE(xlinspect::ParseFile(result.jobFile, &items, &parseError)) << xlinspect::FormatError(parseError);
    std::vector<int> paints;
    for (const auto& item : items) {
      if (item.IsOperator("BeginPage")) paints.push_back(0);
      if (item.IsOperator("PaintPath") && !paints.empty()) ++paints.back();
    }
    return paints;
  }

  // The texts of the message boxes of the last run.
  std::vector<std::u16string> Boxes() const {
    std::vector<std::u16string> texts;
    for (const auto& box : boxes_) texts.push_back(box.text);
    return texts;
  }
  // Whether the last run played an action on the edit dialog after its
  // first message box: the dialog stayed open.
  bool StayedOpenAfterMessage() const {
    bool seen = false;
    for (const auto& action : played_) {
      if (action.windowTitle == u"Edit Watermark" && action.action.kind == plat::ui::ActionKind::kClick &&
          action.action.id == 2) seen = true;
    }
    return seen && !boxes_.empty();
  }
  // A user watermark's key in the registry, as the store writes it.
  static bool Stored(const std::u16string& name) {
    std::u16string path = u"Software\\PCL Office\\Office Colour MFP C45 Special Pages\\WaterMark\\";
    static const char16_t kHex[] = u"0123456789abcdef";
    for (char16_t c : name)
      for (int shift = 12; shift >= 0; shift -= 4) path += kHex[(c >> shift) & 0xF];
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }

  host::Document document_;
  std::vector<plat::ui::PlayedAction> played_;
  std::vector<plat::ui::MessageBoxCall> boxes_;
};

// Pixels of one colour in a picture, and where their middle lies.
struct Ink {
  size_t count = 0;
  double x = 0, y = 0;
};
Ink CountInk(const std::string& path, uint8_t r, uint8_t g, uint8_t b) {
  Ink ink;
  const bool read = prefstest::ForEachPixel(path, [&](uint32_t x, uint32_t y, uint8_t pr, uint8_t pg, uint8_t pb) {
    if (pr != r || pg != g || pb != b) return;
    ++ink.count;
    ink.x += x;
    ink.y += y;
  });
  if (!read) return Ink{};
  if (ink.count) {
    ink.x /= static_cast<double>(ink.count);
    ink.y /= static_cast<double>(ink.count);
  }
  return ink;
}

TEST_F(WatermarkPrefsTest, AWatermarkChosenFromTheSummaryMenuPrintsOnEveryPage) {
  const std::vector<int> plain = PaintsPerPage();
  ASSERT_EQ(plain.size(), 2u);

  // The page's summary box opens the menu; the description's watermark is
  // picked from it and the sheet is OK'd.
  const auto chosen = Run("tab 2\nclick 2701\nmenu \"Confidential\"\nok\n");
  ASSERT_EQ(chosen.answers.size(), 1u);
  EXPECT_EQ(chosen.answers[0], 1);
  EXPECT_TRUE(chosen.notes.empty()) << (chosen.notes.empty() ? "" : chosen.notes[0]);
  EXPECT_EQ(Changes(chosen)["wmName"], "Confidential");
  EXPECT_EQ(Changes(chosen)["wmColor"], "255");

  const std::vector<int> marked = PaintsPerPage();
  ASSERT_EQ(marked.size(), 2u);
  for (size_t p = 0; p < marked.size(); ++p) EXPECT_EQ(marked[p], plain[p] + 2) << "page " << p + 1;

  // A new session starts from what was kept: choosing "None" takes the
  // watermark off the job again; a sheet that is cancelled keeps nothing.
  const auto cancelled = Run("tab 2\nclick 2701\nmenu \"None\"\nclose\n");
  EXPECT_EQ(cancelled.answers[0], 2);
  EXPECT_EQ(PaintsPerPage(), marked);
  Run("tab 2\nclick 2701\nmenu \"None\"\nok\n");
  EXPECT_EQ(PaintsPerPage(), plain);
}

// The menu's New entry (command 7: after the menu's own item, "None" and
// the three watermarks of the description) opens the edit dialog; OK there
// stores the watermark among the user's and makes it current.
constexpr char kNew[] = "tab 2\nclick 2701\nmenu 7\n";

TEST_F(WatermarkPrefsTest, TheEditDialogStoresANewWatermarkThatPrints) {
  const std::vector<int> plain = PaintsPerPage();
  const auto made = Run(std::string(kNew) + "type 41002 \"Office copy\"\ntype 41006 \"COPY\"\npick 41013 2\nok\nok\n");
  EXPECT_TRUE(made.notes.empty()) << (made.notes.empty() ? "" : made.notes[0]);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(Stored(u"Office copy"));
  EXPECT_FALSE(Stored(u"Watermark")) << "only the name given is stored";
  const std::vector<int> marked = PaintsPerPage();
  ASSERT_EQ(marked.size(), plain.size());
  for (size_t p = 0; p < marked.size(); ++p) EXPECT_EQ(marked[p], plain[p] + 2) << "page " << p + 1;

  // The menu lists it after the description's watermarks (command 6)
  // and, with it current, deletes it (command 10) after asking; the
  // answer is OK.
  Run("tab 2\nclick 2701\nmenu \"None\"\nclick 2701\nmenu \"Office copy\"\nok\n");
  ASSERT_TRUE(Stored(u"Office copy"));
  const auto deleted = Run("tab 2\nclick 2701\nmenu 10\nok\n");
  EXPECT_TRUE(deleted.notes.empty()) << (deleted.notes.empty() ? "" : deleted.notes[0]);
  EXPECT_EQ(Boxes(), (std::vector<std::u16string>{u"Delete the current Watermark?"}));
  EXPECT_FALSE(Stored(u"Office copy"));
  EXPECT_EQ(PaintsPerPage(), plain);
}

// Names the dialog refuses on OK: each shows its message and leaves the
// dialog open (the script then cancels it), and nothing is stored.
TEST_F(WatermarkPrefsTest, TheEditDialogRefusesWhatItCannotStore) {
  const struct {
    const char* what;
    const char* edits;
    const char16_t* message;
  } cases[] = {
      {"a description's name", "type 41002 \"Draft\"\n",
       u"This name belongs to one of the printer's own watermarks. Choose another name."},
      {"a name of blanks", "type 41002 \"   \"\n", u"Type a Name of at most 32 characters, not only blanks."},
      {"a picture without its file", "pick 41004 \"Picture\"\n", u"Choose the picture file of the watermark."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Run(std::string(kNew) + c.edits + "ok\nclose\nclose\n");
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back(), c.message);
    EXPECT_TRUE(StayedOpenAfterMessage());
    EXPECT_FALSE(Stored(u"Draft"));
    EXPECT_FALSE(Stored(u"Watermark"));
  }
}

// The preview shows the watermark of the dialog on the sheet: the
// description's red "Confidential" (at 40 percent: 255, 153, 153), and
// where the anchor puts it. The edit entry is command 8 (after New).
TEST_F(WatermarkPrefsTest, ThePreviewShowsTheWatermarkWhereItsAnchorPutsIt) {
  const std::string dir = root_.path() + "/pictures";
  std::filesystem::create_directories(dir);
  auto picture = [&](const std::string& name, const std::string& edits) {
    const std::string path = dir + "/" + name + ".png";
    // The host's path on the layer's drive Z:, its separators doubled in
    // the script's quotes.
    std::string layer = "Z:";
    for (char ch : std::filesystem::absolute(path).lexically_normal().string()) layer += ch == '/' ? "\\\\" : std::string(1, ch);
    Run("tab 2\nclick 2701\nmenu \"Confidential\"\nclick 2701\nmenu 8\n" + edits + "snapshot \"" + layer +
        "\"\nclose\nclose\n");
    return CountInk(path, 255, 153, 153);
  };
  // Upright, so that the anchor moves the text's box (the text is wider
  // than the sheet: it moves up and down).
  const Ink centre = picture("centre", "type 41021 \"0\"\nclick 41055\n");
  const Ink top = picture("top", "type 41021 \"0\"\nclick 41051\n");
  const Ink bottom = picture("bottom", "type 41021 \"0\"\nclick 41059\n");
  EXPECT_GT(centre.count, 50u);
  EXPECT_GT(top.count, 20u);
  EXPECT_LT(top.y, centre.y - 40) << "the top left anchor is above the centre";
  EXPECT_GT(bottom.y, centre.y + 40) << "the bottom right one below it";
}

// With the user's four places taken, the New entry says so and opens no
// dialog; while a description's watermark is current the Delete entry is
// greyed and cannot be picked.
TEST_F(WatermarkPrefsTest, TheMenuKeepsToTheLimitAndToTheUsersOwnWatermarks) {
  const char* names[] = {"One", "Two", "Three", "Four"};
  for (size_t i = 0; i < 4; ++i) {
    // New is command 7 plus one for each user watermark in the list.
    Run("tab 2\nclick 2701\nmenu " + std::to_string(7 + i) + "\ntype 41002 \"" + names[i] + "\"\nok\nok\n");
    ASSERT_TRUE(Stored(plat::Utf8ToWide(names[i]))) << names[i];
  }
  const auto full = Run("tab 2\nclick 2701\nmenu 11\ntype 41002 \"Five\"\nok\nok\n");
  EXPECT_EQ(Boxes(), (std::vector<std::u16string>{u"There is no room for another Watermark: at most 4 can be kept."}));
  EXPECT_FALSE(full.notes.empty()) << "the dialog's actions found no dialog";
  EXPECT_FALSE(Stored(u"Five"));

  Run("tab 2\nclick 2701\nmenu \"Draft\"\nclick 2701\nmenu 13\nok\n");
  EXPECT_TRUE(Boxes().empty()) << "no question for a description's watermark";
  ASSERT_EQ(played_.size(), 6u);
  EXPECT_FALSE(played_[4].done) << "the greyed Delete entry";
}

// A 2 x 2 picture of 24 bits, black, as a bottom-up BMP file.
void WriteSmallBmp(const std::string& path) {
  const uint8_t header[54] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0,
                              0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0};
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(header, 1, sizeof header, f);
  const uint8_t rows[16] = {};
  std::fwrite(rows, 1, sizeof rows, f);
  std::fclose(f);
}

// The host's path on the layer's drive Z:, its separators doubled in the
// script's quotes.
std::string ScriptPath(const std::string& path) {
  std::string layer = "Z:";
  for (char ch : std::filesystem::absolute(path).lexically_normal().string()) layer += ch == '/' ? "\\\\" : std::string(1, ch);
  return layer;
}

// The colour button's chooser sets the colour of the new watermark, and
// the job's watermark is drawn in it (at the watermark's density, so
// lighter).
TEST_F(WatermarkPrefsTest, TheColourChooserColoursThePrintedWatermark) {
  const auto blue = Run(std::string(kNew) + "type 41002 \"Blue\"\ntype 41006 \"COPY\"\nclick 41015\ncolor 0000ff\nok\nok\n");
  EXPECT_TRUE(blue.notes.empty()) << (blue.notes.empty() ? "" : blue.notes[0]);
  EXPECT_EQ(Changes(blue)["wmColor"], std::to_string(0xFF0000));

  host::PrintResult result;
  std::string error;
  ASSERT_TRUE(host::PrintDocument(host::kSamplePrinterName, document_, "Watermarked", &result, &error)) << error;
  std::vector<xlinspect::Item> items;
  xlinspect::Error parseError;
  ASSERT_TRUE(xlinspect::ParseFile(result.jobFile, &items, &parseError)) << xlinspect::FormatError(parseError);
  // The brush of the last painted path of the first page: the watermark's.
  const xlinspect::Item* brush = nullptr;
  const xlinspect::Item* last = nullptr;
  for (const auto& item : items) {
    if (item.IsOperator("SetBrushSource")) brush = &item;
    if (item.IsOperator("PaintPath")) last = brush;
    if (item.IsOperator("EndPage")) break;
  }
  ASSERT_NE(last, nullptr);
  EXPECT_GT(last->IntAttr("RGBColor", 2), last->IntAttr("RGBColor", 0));
  EXPECT_GT(last->IntAttr("RGBColor", 2), last->IntAttr("RGBColor", 1));
  EXPECT_EQ(last->IntAttr("RGBColor", 0), last->IntAttr("RGBColor", 1)) << "blue, made lighter";
}

// The font button's chooser sets the face, weight and size; the size is
// kept in points whatever the screen's units (the chooser answers in
// pixels of the screen), and a cancelled chooser keeps the font. A size
// below the description's smallest is refused and the chooser stays open.
TEST_F(WatermarkPrefsTest, TheFontChooserKeepsTheFontInPoints) {
  const auto cancelled = Run(std::string(kNew) + "type 41006 \"COPY\"\nclick 41016\ncancel\nok\nok\n");
  EXPECT_EQ(Changes(cancelled).count("wmLogfont"), 0u);
  const auto chosen =
      Run("tab 2\nclick 2701\nmenu 8\ntype 41002 \"Bold\"\ntype 41006 \"COPY\"\nclick 41016\nfont \"Sans Serif\" 5\nfont \"Sans Serif\" 24 bold\nok\nok\n");
  EXPECT_EQ(Boxes(), (std::vector<std::u16string>{u"Font size must lie between 6 and 300."}));
  EXPECT_EQ(chosen.notes, (std::vector<std::string>{"the program refused the font; the dialog stays"}));
  EXPECT_TRUE(Stored(u"Bold"));
  const std::string font = Changes(chosen)["wmLogfont"];
  ASSERT_EQ(font.size(), 184u) << font;
  EXPECT_EQ(font.substr(0, 16), "1800000000000000") << "24 points high, width 0";
  EXPECT_EQ(font.substr(32, 4), "bc02") << "weight 700";
  EXPECT_EQ(font.substr(56, 44), "530061006e0073002000530065007200690066000000") << "Sans Serif";
}

// The picture button opens the file dialog; the chosen file becomes the
// watermark's picture, and the angle box edits the picture's size.
TEST_F(WatermarkPrefsTest, APictureWatermarkIsChosenAndScaledInTheDialog) {
  const std::string dir = root_.path() + "/pictures";
  std::filesystem::create_directories(dir);
  ASSERT_NO_FATAL_FAILURE(WriteSmallBmp(dir + "/mark.bmp"));
  const auto made = Run(std::string(kNew) + "type 41002 \"Logo\"\npick 41004 \"Picture\"\nclick 41011\nfile \"" +
                        ScriptPath(dir + "/mark.bmp") + "\"\ntype 41021 \"50\"\nok\nok\n");
  EXPECT_TRUE(made.notes.empty()) << (made.notes.empty() ? "" : made.notes[0]);
  EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? u"" : Boxes()[0]).size();
  EXPECT_TRUE(Stored(u"Logo"));
  const auto changes = Changes(made);
  EXPECT_EQ(changes.count("wmAngle") ? changes.at("wmAngle") : "", "0");
  EXPECT_EQ(changes.count("wmScale") ? changes.at("wmScale") : "", "50");
  EXPECT_NE(changes.count("wmBitmap") ? changes.at("wmBitmap").find("mark.bmp") : std::string::npos, std::string::npos);
}

}  // namespace
