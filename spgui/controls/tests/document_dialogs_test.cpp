// The header and footer dialog, the image page and the image settings,
// toner density and margin shift dialogs over the installed sample
// printer: the rules that choose their texts, pictures and colours, and
// what the scripted user changes through them.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <map>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controls/control_table.h"
#include "controls/document_controls.h"
#include "plat/sysroot.h"
#include "session_fixture.h"
#include "win/prsht.h"
#include "win/window.h"
#include "win/wingdi.h"

namespace {

using Options = std::vector<std::pair<std::string, std::string>>;

class DocumentDialogsTest : public spguitest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // Two families of the machine in the root's font folder.
    namespace fs = std::filesystem;
    const std::string fonts = plat::ToHostPath(u"C:\\Windows\\Fonts");
    fs::create_directories(fonts);
    for (const char* name : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationMono-Regular.ttf"})
      fs::copy_file(fs::path(PCLDRV_FONT_DIR) / "liberation" / name, fs::path(fonts) / name,
                    fs::copy_options::overwrite_existing);
    Qzpf::InstallFeatureControls();
    StartSession();
  }
  void TearDown() override {
    Qzpf::SetDialogControlMaker(nullptr);
    Qzpf::SetDialogClassMaker(nullptr);
    SessionTest::TearDown();
  }
  void Set(const Options& options) {
    for (const auto& o : options) ASSERT_EQ(Data()->SetOption(o.first, o.second), S_OK) << o.first;
  }
  // The control the creator makes for an item, bound to its feature but
  // in no window.
  template <typename T>
  std::unique_ptr<T> Made(const char* item) {
    Qzpf::CCtrlBase* made = Qzpf::CreateDocumentDialogControl(session_->Info(), Data(), item, nullptr, "");
    T* typed = dynamic_cast<T*>(made);
    EXPECT_NE(typed, nullptr) << item;
    if (!typed) {
      delete made;
      return nullptr;
    }
    typed->Initialize(nullptr);
    typed->Refresh(nullptr);  // binds the feature, as the dialog's fill does
    return std::unique_ptr<T>(typed);
  }
  // Plays the script on the document sheet's image page (and the dialogs
  // it opens); the sheet is cancelled at the end unless the script ends it.
  int Play(const std::string& script, std::vector<plat::ui::Action> more = {}) {
    std::vector<plat::ui::Action> actions;
    std::string error;
    EXPECT_TRUE(plat::ui::ParseScript("tab \"Image\"\n" + script, &actions, &error)) << error;
    actions.insert(actions.end(), more.begin(), more.end());
    actions.push_back(plat::ui::Click(IDCANCEL));
    plat::ui::PushActions(actions);
    const int answer = session_->Open("PSH_DocSettings", nullptr, Qzpf::kSettingsKindDocument);
    boxes_ = plat::ui::MessageBoxCalls();
    plat::ui::ResetScript();
    plat::ui::ClearMessageBoxes();
    return answer;
  }
  static std::u16string Text(HWND dialog, int id) {
    WCHAR buffer[256] = {};
    GetDlgItemTextW(dialog, id, buffer, 256);
    return buffer;
  }
  static HWND Page(HWND window, int id) {
    return GetDlgItem(window, id) ? window : PropSheet_GetCurrentPageHwnd(window);
  }

  std::vector<plat::ui::MessageBoxCall> boxes_;
};

// ---- header and footer ----

TEST(HeaderFooterRules, PositionTextsAndSwatches) {
  const struct {
    const char* keyword;
    uint32_t id;
  } positions[] = {{"LeftTop", 20521},    {"Top", 20522},    {"RightTop", 20523}, {"LeftBottom", 20524},
                   {"Bottom", 20525},     {"RightBottom", 20526}, {"Centre", 0},  {"", 0}};
  for (const auto& p : positions) EXPECT_EQ(Qzpf::HFPositionStringId(p.keyword), p.id) << p.keyword;
  const struct {
    const char* option;
    COLORREF colour;
  } swatches[] = {{"Black", RGB(0, 0, 0)},      {"Red", RGB(255, 51, 0)},     {"Orange", RGB(255, 153, 51)},
                  {"Yellow", RGB(255, 204, 0)}, {"Green", RGB(99, 137, 101)}, {"Blue", RGB(51, 102, 204)},
                  {"Purple", RGB(141, 81, 147)}, {"Pink", RGB(0, 0, 0)},      {"red", RGB(0, 0, 0)}};
  for (const auto& s : swatches) EXPECT_EQ(Qzpf::HFSwatchColour(s.option), s.colour) << s.option;
}

// The list's columns: the item, how it prints and, unless it is off, where.
TEST_F(DocumentDialogsTest, ThePrintedItemsShowHowAndWhereTheyPrint) {
  Set({{"HFTimeToPrint", "Off"}, {"HFTimePosition", "Top"}, {"HFPageNumberToPrint", "PageOfPages"}});
  auto list = Made<Qzpf::CListBox_HFPrintedItems>("LST_D056_HFPrintedItems");
  ASSERT_TRUE(list);
  const struct {
    uint32_t position;
    std::u16string columns[3];
  } rows[] = {
      {0, {u"Date", u"Print", u"Top right"}},
      {1, {u"Time", u"Do not print", u""}},
      {2, {u"Page number", u"Page n of m", u"Bottom centre"}},
      {3, {u"User name", u"Do not print", u""}},
  };
  for (const auto& row : rows) {
    std::u16string texts[3];
    list->ColumnTexts(row.position, texts);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(texts[i], row.columns[i]) << row.position << " column " << i;
  }
}

// A double click on an item switches it to its next way of printing, in
// the order of its options and round again; while the date does not
// print, the time's way of printing is greyed and a double click on it
// does nothing.
TEST_F(DocumentDialogsTest, ADoubleClickSwitchesTheItemToItsNextWayOfPrinting) {
  std::vector<std::string> seen;
  auto read = [&](const char* feature) {
    return plat::ui::Look([&, feature](HWND) { seen.push_back(Option(feature)); });
  };
  const auto twice = [](int entry) { return plat::ui::DoubleClick(9101, entry); };
  Play("click 9024\n", {twice(2), read("HFPageNumberToPrint"), twice(2), read("HFPageNumberToPrint"), twice(2),
                        read("HFPageNumberToPrint"), twice(0), read("HFDateToPrint"), twice(1), read("HFTimeToPrint"),
                        twice(1), read("HFTimeToPrint"), twice(0), read("HFDateToPrint"), twice(1),
                        read("HFTimeToPrint"), plat::ui::Click(IDOK)});
  EXPECT_EQ(seen, (std::vector<std::string>{"PageOfPages", "Off", "On", "Off", "Off", "Off", "On", "On"}));
}

// The font list: the machine's TrueType faces first, then the entry of no
// substitution; an empty face setting takes the description's face as
// soon as the control binds it; a pick writes the face's name.
TEST_F(DocumentDialogsTest, TheFontListComesFromThePrintersFontTable) {
  ASSERT_EQ(Data()->SetOptionW("HFFontName", u""), S_OK);
  auto font = Made<Qzpf::CComboBox_HFFont>("CMB_D056_HFFont");
  ASSERT_TRUE(font);
  std::u16string face;
  Data()->GetOptionW("HFFontName", &face);
  EXPECT_EQ(face, u"Liberation Sans");
  Qzpf::CDspInfo* info = font->GetDspInfo();
  ASSERT_NE(info, nullptr);
  ASSERT_GT(info->GetOptionCount(), 2u);
  const uint32_t last = info->GetOptionCount() - 1;
  EXPECT_EQ(info->GetOptionText(last), u"Do Not Substitute");
  std::vector<std::u16string> faces;
  for (uint32_t i = 0; i < last; ++i) faces.push_back(info->GetOptionText(i));
  EXPECT_NE(std::find(faces.begin(), faces.end(), u"Liberation Sans"), faces.end());
  EXPECT_NE(std::find(faces.begin(), faces.end(), u"Liberation Mono"), faces.end());
  for (uint32_t i = 0; i < last; ++i) EXPECT_TRUE(info->GetOptionName(i).empty());
  info->UpdateCurrent();
  EXPECT_EQ(info->GetOptionText(info->GetCurrentIndex()), u"Liberation Sans");

  Play("click 9024\npick 9102 \"Liberation Mono\"\nok\nok\n");
  Data()->GetOptionW("HFFontName", &face);
  EXPECT_EQ(face, u"Liberation Mono");
}

// Sizes: at most the feature's length, digits and the decimal separator,
// within 6 to 72 by their whole part.
TEST_F(DocumentDialogsTest, FontSizesKeepToTheirCharactersAndRange) {
  auto size = Made<Qzpf::CEditComboBox_HFFontSize>("CMB_D056_HFFontSize");
  ASSERT_TRUE(size);
  EXPECT_EQ(size->LastAccepted(), u"10");
  const struct {
    const char16_t* separator;
    const char16_t* text;
    bool valid;
  } cases[] = {
      {u".", u"12", true},    {u".", u"6", true},      {u".", u"72", true},       {u".", u"5", false},
      {u".", u"73", false},   {u".", u"1a", false},    {u".", u"", false},        {u".", u"-8", false},
      {u".", u"10.5", true},  {u".", u"10,5", false},  {u",", u"10,5", true},     {u",", u"10.5", false},
      {u".", u"12345", false}, {u".", u"99999999999999", false},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Data()->SetOptionW("DecimalComma", c.separator), S_OK);
    const std::u16string text = c.text;
    EXPECT_EQ(size->IsValidSize(text), c.valid) << std::string(text.begin(), text.end()) << " with "
                                                << static_cast<char>(c.separator[0]);
  }
}

// A refused size is put back to the last accepted one with the range
// message, when the box loses the focus and when OK is asked for in the
// box (which then keeps the dialog open); a valid size is stored.
TEST_F(DocumentDialogsTest, ARefusedSizeIsPutBackAndKeepsTheDialogOpen) {
  std::vector<std::u16string> shown;
  auto look = plat::ui::Look([&](HWND dialog) { shown.push_back(Text(dialog, 9104)); });
  std::string stored;
  Play("click 9024\ntype 9104 \"80\"\nkey TAB\n",
       {look, plat::ui::Type(9104, u"4x"), plat::ui::Key(VK_RETURN), look, plat::ui::Type(9104, u"14"),
        plat::ui::Key(VK_RETURN), plat::ui::Look([&](HWND) { stored = Option("HFFontSize"); })});
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"10", u"10"}));
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].text, u"80 must lie between 6 and 72.");
  EXPECT_EQ(boxes_[1].text, u"4x must lie between 6 and 72.");
  EXPECT_EQ(stored, "14");
  // Leaving the box for OK puts the last accepted size back before OK
  // takes it: a refused size never reaches the settings.
  Play("click 9024\ntype 9104 \"12\"\nkey TAB\ntype 9104 \"5\"\nok\n",
       {plat::ui::Look([&](HWND) { stored = Option("HFFontSize"); })});
  EXPECT_EQ(stored, "12");
}

// Bold and italic show their captions in their own style, 10 points in
// the description's face; a second fill replaces the font it made.
TEST_F(DocumentDialogsTest, TheStyleBoxesShowTheirOwnStyle) {
  struct Font {
    LOGFONTW record{};
    HGDIOBJ handle = nullptr;
  };
  std::vector<Font> fonts;
  auto look = plat::ui::Look([&](HWND dialog) {
    for (int id : {9106, 9107}) {
      Font f;
      f.handle = reinterpret_cast<HGDIOBJ>(SendDlgItemMessageW(dialog, id, WM_GETFONT, 0, 0));
      if (f.handle) GetObjectW(f.handle, sizeof(f.record), &f.record);
      fonts.push_back(f);
    }
  });
  Play("click 9024\n", {look, plat::ui::Click(IDCANCEL)});
  ASSERT_EQ(fonts.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(fonts[i].record.lfWeight, 700);
    EXPECT_EQ(fonts[i].record.lfHeight, -13);
    EXPECT_EQ(fonts[i].record.lfCharSet, ANSI_CHARSET);
    EXPECT_EQ(std::u16string(fonts[i].record.lfFaceName), u"Liberation Sans");
  }
  EXPECT_EQ(fonts[0].record.lfItalic, 0);
  EXPECT_EQ(fonts[1].record.lfItalic, 1);

  // A box in a window of its own, as its dialog gives it one.
  HWND parent = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 100, 40, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  HWND window = CreateWindowExW(0, u"BUTTON", u"Italic", WS_CHILD, 0, 0, 50, 10, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(9107)), nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  {
    std::unique_ptr<Qzpf::CCtrlBase> made(
        Qzpf::CreateDocumentDialogControl(session_->Info(), Data(), "CHK_D056_HFFontItalic", parent, ""));
    auto* box = dynamic_cast<Qzpf::CCheckBox_HFFontBoldItalic*>(made.get());
    ASSERT_NE(box, nullptr);
    box->Initialize(nullptr);
    box->Fill(nullptr);
    HFONT first = box->CaptionFont();
    box->Fill(nullptr);
    HFONT second = box->CaptionFont();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    LOGFONTW gone{};
    EXPECT_EQ(GetObjectW(first, sizeof(gone), &gone), 0);  // deleted with its replacement
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)), second);
  }
  DestroyWindow(parent);
}

// The dialog marks itself opened from an application only in that open
// context, and clears the mark when it goes.
TEST_F(DocumentDialogsTest, TheOpenedFromApplicationFlagFollowsTheOpenContext) {
  for (uint32_t context : {3u, 4u}) {
    session_->Info()->openContext = static_cast<Qzpf::OpenContext>(context);
    std::string during;
    Play("click 9024\n", {plat::ui::Look([&](HWND) { during = Option("IsOpenHFDialogFromApplication"); }),
                          plat::ui::Click(IDCANCEL)});
    EXPECT_EQ(during, context == 3 ? "True" : "False") << context;
    EXPECT_EQ(Option("IsOpenHFDialogFromApplication"), "False") << context;
  }
}


// ---- image shift, image type and graphics mode ----

TEST(ImageShiftRules, ShiftValuesInMillimetresAndInches) {
  const struct {
    int32_t tenths;
    bool inches;
    const char16_t* text;
  } cases[] = {
      {-15, false, u"-1.5"}, {20, false, u"2.0"},  {0, false, u"0.0"},   {5, false, u"0.5"},
      {-5, false, u"-0.5"},  {500, false, u"50.0"}, {254, true, u"1.00"}, {-254, true, u"-1.00"},
      {5, true, u"0.02"},    {1, true, u"0.00"},    {-1, true, u"0.00"},  {127, true, u"0.50"},
  };
  for (const auto& c : cases) EXPECT_EQ(Qzpf::FormatShiftValue(c.tenths, c.inches), c.text) << c.tenths << c.inches;
}

// The summary: the switch on its first line; the amounts of an adjusted
// position on a second, in the unit of "Units".
TEST_F(DocumentDialogsTest, TheImageShiftSummarySaysWhereThePagesPrint) {
  auto summary = Made<Qzpf::CEditBox_ImageShiftSummary>("EDT_T005_ImageShiftSummary");
  ASSERT_TRUE(summary);
  const struct {
    Options options;
    int32_t x, y;
    std::u16string text;
  } cases[] = {
      {{{"SpecifyPrintPosition", "Off"}, {"PrintPosition", "NotAdjust"}}, 0, 0, u"Print Position Shift: Off"},
      {{{"SpecifyPrintPosition", "On"}, {"PrintPosition", "NotAdjust"}}, -15, 20, u"Print Position Shift: On"},
      {{{"SpecifyPrintPosition", "On"}, {"PrintPosition", "Adjust"}, {"Units", "Millimeter"}}, -15, 20,
       u"Print Position Shift: On\r\nPrint Position: X:-1.5mm, Y:2.0mm"},
      {{{"SpecifyPrintPosition", "On"}, {"PrintPosition", "Adjust"}, {"Units", "Inches"}}, 254, -127,
       u"Print Position Shift: On\r\nPrint Position: X:1.00\", Y:-0.50\""},
  };
  for (const auto& c : cases) {
    Set(c.options);
    ASSERT_EQ(Data()->SetOptionInt("LeftRightShift", c.x), S_OK);
    ASSERT_EQ(Data()->SetOptionInt("UpDownShift", c.y), S_OK);
    int32_t x = 0;
    Data()->GetOptionInt("LeftRightShift", &x);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(summary->SummaryText(), c.text);
  }
  // What the page shows after the user adjusts the position.
  Set({{"Units", "Millimeter"}, {"SpecifyPrintPosition", "Off"}, {"PrintPosition", "NotAdjust"}});
  std::u16string shown;
  Play("check 9002\npick 9003 1\ntype 9005 \"-1.5\"\nkey TAB\ntype 9008 \"2\"\nkey TAB\n",
       {plat::ui::Look([&](HWND window) { shown = Text(Page(window, 9001), 9001); })});
  EXPECT_EQ(shown, u"Print Position Shift: On\r\nPrint Position: X:-1.5mm, Y:2.0mm");
}

// The picture of the image type follows the printer's language, the
// colour, the image type or the expert colour correction, the adjustment
// and the quality.
TEST_F(DocumentDialogsTest, TheImageTypePictureFollowsTheSettings) {
  const Options colour = {{"OutputColor", "Auto"}, {"GraphicsMode", "General"}, {"ImageAdjustmentMode", "Recommended"},
                          {"ImageType", "Standard"}, {"ImageQuality", "Standard"}, {"RGBColorCorrection", "Perceptual"}};
  const struct {
    const char* what;
    const char* kind;
    Options options;
    uint32_t picture;
  } cases[] = {
      {"grey whatever the type", "PCL", {{"OutputColor", "Gray"}, {"ImageType", "Photo"}}, 59029},
      {"grey in expert mode", "PS", {{"OutputColor", "Gray"}, {"GraphicsMode", "Expert"}}, 59029},
      {"grey, high quality", "PS", {{"OutputColor", "Gray"}, {"ImageQuality", "HighQuality"}}, 59031},
      {"grey, half speed as high quality", "PCL", {{"OutputColor", "Gray"}, {"ImageQuality", "HalfSpeed"}}, 59031},
      {"colour, standard", "PS", {}, 59026},
      {"colour output named as such", "PCL", {{"OutputColor", "Color"}, {"ImageType", "Photo"}}, 59066},
      {"colour, high speed as standard", "PS", {{"ImageQuality", "HighSpeed"}}, 59026},
      {"colour, high resolution", "PS", {{"ImageQuality", "HighResolution"}}, 59027},
      {"PS photo", "PS", {{"ImageType", "Photo"}}, 59032},
      {"PS expert relative colorimetric shows the photo", "PS",
       {{"GraphicsMode", "Expert"}, {"RGBColorCorrection", "RelativeColorimetric"}}, 59032},
      {"PS expert absolute, high quality", "PS",
       {{"GraphicsMode", "Expert"}, {"RGBColorCorrection", "AbsoluteColorimetric"}, {"ImageQuality", "HighQuality"}},
       59052},
      {"PS ignores the adjustment", "PS", {{"ImageAdjustmentMode", "CMSAdjustment"}}, 59026},
      {"PCL standard", "PCL", {}, 59063},
      {"PCL web, high resolution", "PCL", {{"ImageType", "Web"}, {"ImageQuality", "HighResolution"}}, 59080},
      {"PCL ignores the graphics mode", "PCL", {{"GraphicsMode", "Expert"}, {"ImageType", "CAD"}}, 59075},
      {"PCL printer colour management whatever type and quality", "PCL",
       {{"ImageAdjustmentMode", "CMSAdjustment"}, {"ImageType", "POP"}, {"ImageQuality", "HighQuality"}}, 59060},
      {"KRT system colour management", "KRT", {{"ImageAdjustmentMode", "ICMAdjustment"}}, 59061},
      {"KRT complementary colours", "KRT", {{"ImageAdjustmentMode", "ComplementaryColorConversion"}}, 59062},
      {"another language: the first grey picture", "XL", {{"ImageType", "Photo"}}, 0},
  };
  for (const auto& c : cases) {
    Set(colour);
    Set(c.options);
    // The language the printer takes decides the map when the picture is made.
    std::vector<std::string> values;
    if (std::string(c.kind) == "XL") {
      Set({{"PDLKind", "PS"}});
    } else {
      Set({{"PDLKind", c.kind}});
    }
    auto preview = Made<Qzpf::CBitmapCtrl_ImageTypePreview>("BMP_T009_ImageTypePreview");
    ASSERT_TRUE(preview);
    if (std::string(c.kind) == "XL") Data()->SetOption("PDLKind", "XL");
    EXPECT_EQ(preview->GetBitmapId(), c.picture != 0 ? c.picture : 59029u) << c.what;
  }
}

// The colour-correction lists exist only in the expert graphics mode; the
// page's picture is painted from the layout module.
TEST_F(DocumentDialogsTest, TheColourCorrectionListsShowInTheExpertModeOnly) {
  std::vector<bool> visible;
  auto look = plat::ui::Look([&](HWND window) {
    HWND page = Page(window, 9018);
    for (int id : {9018, 9019, 9020, 9021}) visible.push_back(IsWindowVisible(GetDlgItem(page, id)) != FALSE);
  });
  Play("", {look, plat::ui::PickIndex(9016, 1), look, plat::ui::PickIndex(9016, 0), look});
  EXPECT_EQ(visible, (std::vector<bool>{false, false, false, false, true, true, true, true, false, false, false, false}));
}


// ---- image settings preview ----

TEST(ImageSettingsRules, TheColourMatrix) {
  const auto fixed = [](double v) { return static_cast<int32_t>(v * 65536.0); };
  // Contrast 100: g = 1.3, m = 1.
  const Qzpf::ColourMatrix contrast = Qzpf::BuildColourMatrix(0, 0, 100);
  EXPECT_EQ(contrast.m[0], fixed(0.3 * 1.3 + 0.7));
  EXPECT_EQ(contrast.m[1], fixed(0.59 * 1.3 - 0.59));
  EXPECT_EQ(contrast.m[2], fixed(0.11 * 1.3 - 0.11));
  EXPECT_EQ(contrast.m[0], 71434);  // 1.09
  EXPECT_EQ(contrast.m[1], 11599);  // 0.177
  EXPECT_EQ(contrast.m[2], 2162);   // 0.033
  for (int i = 9; i < 12; ++i) EXPECT_EQ(contrast.m[i], fixed(-76.5)) << i;
  // Saturation: m = 0.5 at -100, 2 at 100; outside the range as at its ends.
  const struct {
    int32_t saturation;
    double m;
  } saturations[] = {{-100, 0.5}, {100, 2.0}, {-50, 0.75}, {250, 2.0}, {-300, 0.5}};
  for (const auto& c : saturations) {
    const Qzpf::ColourMatrix matrix = Qzpf::BuildColourMatrix(0, c.saturation, 0);
    EXPECT_EQ(matrix.m[4], fixed(0.59 + 0.41 * c.m)) << c.saturation;
    EXPECT_EQ(matrix.m[8], fixed(0.11 + 0.89 * c.m)) << c.saturation;
    EXPECT_EQ(matrix.m[3], fixed(0.3 - 0.3 * c.m)) << c.saturation;
  }
  EXPECT_EQ(Qzpf::BuildColourMatrix(100, 0, 0).m[9], fixed(50.0));
}

TEST(ImageSettingsRules, EntriesThroughTheMatrix) {
  const struct {
    const char* what;
    int32_t lightness, saturation, contrast;
    uint8_t in[4];   // blue, green, red, reserved
    uint8_t out[4];
  } cases[] = {
      {"lightness 100 lifts black by 50", 100, 0, 0, {0, 0, 0, 7}, {50, 50, 50, 7}},
      {"lightness -100 darkens to black", -100, 0, 0, {40, 40, 40, 0}, {0, 0, 0, 0}},
      {"contrast 100 keeps white", 0, 0, 100, {255, 255, 255, 0}, {255, 255, 255, 0}},
      // The offset -76.5 counts as -77.
      {"contrast 100 darkens black to nothing", 0, 0, 100, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"contrast 100 on a mid grey", 0, 0, 100, {128, 128, 128, 0}, {90, 90, 90, 0}},
      {"saturation -100 halves the colour", 0, -100, 0, {0, 0, 255, 0}, {38, 38, 166, 0}},
      {"saturation 100 clamps", 0, 100, 0, {0, 0, 255, 0}, {0, 0, 255, 0}},
      {"a grey stays grey under saturation", 0, 100, 0, {90, 90, 90, 0}, {90, 90, 90, 0}},
  };
  for (const auto& c : cases) {
    uint8_t entry[4];
    std::memcpy(entry, c.in, 4);
    Qzpf::TransformEntry(Qzpf::BuildColourMatrix(c.lightness, c.saturation, c.contrast), entry);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(entry[i], c.out[i]) << c.what << " byte " << i;
  }
}

struct FakeSettings : Qzpf::ImageSettingsReader {
  std::map<std::string, int32_t> numbers;
  std::map<std::string, std::string> options;
  int32_t Integer(const char* f) override { return numbers.count(f) ? numbers[f] : 0; }
  std::string Option(const char* f) override { return options.count(f) ? options[f] : ""; }
};

// Which entries of the colour table each setting reaches.
TEST(ImageSettingsRules, TheElementRangesOfTheColourTable) {
  std::vector<uint8_t> table(256 * 4);
  for (size_t i = 0; i < 256; ++i) {
    table[i * 4] = 0;                           // blue
    table[i * 4 + 1] = 0;                       // green
    table[i * 4 + 2] = 255;                     // red
    table[i * 4 + 3] = static_cast<uint8_t>(i);
  }
  using Numbers = std::map<std::string, int32_t>;
  using Texts = std::map<std::string, std::string>;
  const struct {
    const char* what;
    Numbers numbers;
    Texts options;
    int first, last;   // the entries changed, inclusive
    uint8_t red, green; // what they become
  } cases[] = {
      {"all zero, colour: nothing changes", {}, {{"ElementSettingsMode", "All"}}, 0, -1, 255, 0},
      {"the whole page", {{"LightnessAll", 100}}, {{"ElementSettingsMode", "All"}}, 2, 127, 255, 50},
      {"text alone", {{"LightnessText", 100}, {"LightnessAll", 100}}, {{"ElementSettingsMode", "Separate"}}, 98, 113,
       255, 50},
      {"graphics alone", {{"LightnessGraph", 100}}, {{"ElementSettingsMode", "Separate"}}, 114, 127, 255, 50},
      {"photographs alone", {{"LightnessImage", 100}}, {{"ElementSettingsMode", "Separate"}}, 2, 97, 255, 50},
      {"grey output: only the grey step", {}, {{"ElementSettingsMode", "All"}, {"OutputColor", "Gray"}}, 2, 127, 84, 84},
      {"mono printing: saturation is not read", {{"SaturationAll", 100}},
       {{"ElementSettingsMode", "All"}, {"ColorSwitch", "Mono"}}, 2, 127, 84, 84},
      {"a settings value beyond 16 bits is cut", {{"LightnessAll", 65536 + 100}}, {{"ElementSettingsMode", "All"}}, 2,
       127, 255, 50},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> adjusted = table;
    FakeSettings settings;
    settings.numbers = c.numbers;
    settings.options = c.options;
    Qzpf::AdjustColourTable(&settings, adjusted.data());
    for (int i = 0; i < 256; ++i) {
      const bool inside = i >= c.first && i <= c.last;
      const uint8_t* e = &adjusted[i * 4];
      EXPECT_EQ(e[2], inside ? c.red : 255) << c.what << " entry " << i;
      EXPECT_EQ(e[1], inside ? c.green : 0) << c.what << " entry " << i;
      EXPECT_EQ(e[3], static_cast<uint8_t>(i)) << c.what << " entry " << i;
      if (e[2] != (inside ? c.red : 255)) break;
    }
  }
}

// A picture is adjusted only when its header, colour table and rows are
// all there; any other picture is shown as stored.
TEST(ImageSettingsRules, OnlyWholeEightBitPicturesAreAdjusted) {
  auto header = [](int32_t width, int32_t height, uint16_t bits, uint32_t colours, uint32_t size = 40) {
    std::vector<uint8_t> b(40, 0);
    auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i)); };
    put32(0, size);
    put32(4, static_cast<uint32_t>(width));
    put32(8, static_cast<uint32_t>(height));
    b[12] = 1;
    b[14] = static_cast<uint8_t>(bits);
    put32(32, colours);
    return b;
  };
  const struct {
    const char* what;
    std::vector<uint8_t> head;
    size_t size;  // the resource's bytes
    bool adjusted;
  } cases[] = {
      {"8 bits, 256 colours, all rows", header(10, 3, 8, 256), 40 + 1024 + 12 * 3, true},
      {"8 bits, no colour count", header(10, 3, 8, 0), 40 + 1024 + 12 * 3, true},
      {"rows written top down", header(10, -3, 8, 256), 40 + 1024 + 12 * 3, true},
      {"one row short", header(10, 3, 8, 256), 40 + 1024 + 12 * 3 - 1, false},
      {"no colour table", header(10, 3, 8, 256), 40 + 12 * 3, false},
      {"a core header", header(10, 3, 8, 256, 12), 40 + 1024 + 12 * 3, false},
      {"a larger header", header(10, 3, 8, 256, 108), 108 + 1024 + 12 * 3, false},
      {"24 bits", header(10, 3, 24, 0), 40 + 32 * 3, false},
      {"4 bits without a count", header(10, 3, 4, 0), 40 + 64 + 8 * 3, false},
      {"rows beyond any resource", header(0x7FFFFFFF, 0x7FFFFFFF, 8, 256), 40 + 1024 + 64, false},
      {"no width", header(0, 3, 8, 256), 40 + 1024, false},
      {"the smallest height", header(10, INT32_MIN, 8, 256), 40 + 1024 + 64, false},
      {"shorter than a header", header(10, 3, 8, 256), 20, false},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = c.head;
    bytes.resize(std::max<size_t>(c.size, bytes.size()), 0);
    uint32_t entries = 0;
    EXPECT_EQ(Qzpf::IsAdjustablePreview(bytes.data(), c.size, &entries), c.adjusted) << c.what;
    if (c.adjusted) {
      EXPECT_EQ(entries, 256u) << c.what;
    }
  }
}

// ---- toner density and margin shift ----

TEST_F(DocumentDialogsTest, TheIndicatorFillsEachBandUpToItsDensity) {
  const COLORREF W = 0xFFFFFF;
  const struct {
    const char* what;
    const char* target;
    Options densities;
    COLORREF low, middle, high;
    int lowCells, middleCells, highCells;
  } cases[] = {
      {"magenta at -3, 0 and 3", "Magenta",
       {{"LowDensity_Magenta", "-3"}, {"MiddleDensity_Magenta", "0"}, {"HighDensity_Magenta", "3"}},
       0xF9A4F9, 0xFF00FF, 0xCD1ECD, 1, 4, 7},
      {"black at 1, -1, -2", "Black",
       {{"LowDensity_Black", "1"}, {"MiddleDensity_Black", "-1"}, {"HighDensity_Black", "-2"}},
       0x787878, 0x464646, 0x000000, 5, 3, 2},
      {"cyan at its defaults", "Cyan", {}, 0xF9F9A4, 0xFFFF00, 0xCDCD30, 4, 4, 4},
      {"any other toner shows yellow's", "Orange",
       {{"LowDensity_Yellow", "2"}, {"LowDensity_Cyan", "-3"}}, 0xA4F9F9, 0x00FFFF, 0x30CDCD, 6, 4, 4},
  };
  for (const auto& c : cases) {
    Set({{"TargetColor", "Cyan"}});
    for (const char* toner : {"Cyan", "Magenta", "Yellow", "Black"})
      for (const char* band : {"LowDensity_", "MiddleDensity_", "HighDensity_"})
        ASSERT_EQ(Data()->SetOptionInt(std::string(band) + toner, 0), S_OK);
    for (const auto& d : c.densities) ASSERT_EQ(Data()->SetOptionInt(d.first, std::stoi(d.second)), S_OK);
    if (std::string(c.target) != "Orange") Set({{"TargetColor", c.target}});
    else Data()->SetOption("TargetColor", c.target);  // no option of the feature: read as it stands
    COLORREF cells[21];
    Qzpf::IndicatorColours(Data(), cells);
    const COLORREF colours[3] = {c.low, c.middle, c.high};
    const int filled[3] = {c.lowCells, c.middleCells, c.highCells};
    for (int band = 0; band < 3; ++band)
      for (int j = 0; j < 7; ++j)
        EXPECT_EQ(cells[band * 7 + j], j < filled[band] ? colours[band] : W) << c.what << " band " << band << " cell " << j;
  }
}

TEST(MarginShiftRules, ThePictureOfEachPositionAndRotation) {
  const struct {
    const char* position;
    bool portrait;
    const char* rotation;
    uint32_t id;
  } cases[] = {
      {"Landscape_Left", false, "All", 13435},   {"Landscape_Left", true, "Landscape", 13426},
      {"Portrait_Left", true, "Off", 13423},    {"Landscape_Top", true, "Portrait", 13427},
      {"Portrait_Right", false, "Portrait", 13434}, {"Landscape_Bottom", false, "Landscape", 13438},
      {"Portrait_Top", true, "All", 13429},      {"Landscape_Right", false, "Off", 13432},
      {"Portrait_Bottom", false, "All", 13435},  {"NoShift", true, "All", 13439},
      {"", false, "", 13439},                    {"portrait_left", true, "Off", 13439},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Qzpf::MarginShiftPictureId(c.position, c.portrait, c.rotation), c.id)
        << c.position << " " << c.portrait << " " << c.rotation;
}

// A changed position always repaints the picture; a changed rotation only
// when the framework reports the control changed.
TEST_F(DocumentDialogsTest, TheMarginShiftPictureRepaintsWhenThePositionChanges) {
  auto picture = Made<Qzpf::CBitmapCtrl_MarginShiftImage>("BMP_D028_MarginShiftImage_Landscape");
  ASSERT_TRUE(picture);
  Set({{"MarginShiftPosition", "Portrait_Left"}});
  EXPECT_TRUE(picture->NeedsRedraw(0, false));
  EXPECT_FALSE(picture->NeedsRedraw(0, false));
  Set({{"ImageRotation", "All"}});
  EXPECT_FALSE(picture->NeedsRedraw(0, false));
  EXPECT_TRUE(picture->NeedsRedraw(2, false));
  EXPECT_TRUE(picture->NeedsRedraw(0, true));
  Set({{"MarginShiftPosition", "Landscape_Left"}});
  EXPECT_TRUE(picture->NeedsRedraw(0, false));
}

// The density boxes step by one within their range, refuse a typed value
// outside it with a message that names the setting up to its first line,
// and follow the chosen toner.
TEST_F(DocumentDialogsTest, TheDensityBoxesStepWithinTheirRange) {
  std::vector<std::string> seen;
  auto read = plat::ui::Look([&](HWND) { seen.push_back(Option("LowDensity_Magenta")); });
  Play("click 9026\npick 9202 1\n",
       {plat::ui::Scroll(9206, 1), read, plat::ui::Scroll(9206, 5), read, plat::ui::Type(9204, u"9"),
        plat::ui::Key(VK_TAB), read, plat::ui::Type(9204, u"-2"), plat::ui::Key(VK_TAB), read,
        plat::ui::Look([&](HWND) { seen.push_back(Option("LowDensity_Cyan")); })});
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "3", "3", "-2", "0"}));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, u"Low density must lie between -3 and 3.");
  auto box = Made<Qzpf::CSpinEditBox_Density>("SPN_D023_LowDensity");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->RangeTitle(), u"Low density");
}

}  // namespace
