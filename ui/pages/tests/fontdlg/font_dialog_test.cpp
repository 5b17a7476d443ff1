// The font dialog: the writer of the two font sets, the lock, the sample
// fonts of its captions and the controls a lock disables.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pictures_fixture.h"
#include "ui/framework/list_ctrl.h"
#include "ui/pages/font_dialog.h"
#include "win/heap.h"

namespace {

using pictest::PicturePageTest;

class FontDialogTest : public PicturePageTest {
 protected:
  void SetUp() override {
    PicturePageTest::SetUp();
    int32_t count = 0;
    const CTRL_DESC* rows = FONTDLG_Rows(&count);
    MakePicturePage(rows, count, 60, 12);
    context_.window = window_;
    context_.model = model_;
    context_.devmode = Devmode();
    context_.second = Second();
    context_.mayChange = 1;
  }
  // The list kinds keep their mark icons with the window until it is
  // destroyed through the page's dispatch; this page is taken down by hand.
  void TearDown() override {
    UI_ListFreeIcons(window_);
    PicturePageTest::TearDown();
  }
  int64_t Number(uint16_t id) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot = {};
    if (DM_GetValue(id, Devmode(), Second(), &type, &length, &slot) != DMR_OK) return -1;
    return length == 1 ? slot.b[0] : static_cast<int64_t>(slot.u & 0xFFFFFFFF);
  }
  std::u16string Text(uint16_t id) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot = {};
    if (DM_GetValue(id, Devmode(), Second(), &type, &length, &slot) != DMR_OK || slot.p == nullptr) return u"?";
    return std::u16string(static_cast<const char16_t*>(slot.p));
  }
  static FONTDLG_FONT Font(int32_t kind) {
    FONTDLG_FONT f = {};
    const char16_t face[] = u"Arial Narrow";
    memcpy(f.font.lfFaceName, face, sizeof face);
    f.font.lfUnderline = 1;
    f.font.lfStrikeOut = 0;
    f.font.lfCharSet = 128;
    f.font.lfOutPrecision = 3;
    f.font.lfClipPrecision = 2;
    f.font.lfQuality = 1;
    f.font.lfPitchAndFamily = 0x22;
    f.font.lfWidth = 7;
    f.kind = kind;
    f.charSet = 0;
    f.pitchAndFamily = 0x31;
    return f;
  }
  UI_HANDLER_CTX context_ = {};
};

TEST_F(FontDialogTest, FontSetsAreWrittenFromTheFont) {
  struct Case {
    int set;
    int32_t kind;
    const char* written;
    const char16_t* face;  // the face feature afterwards
    int charSet, pitch;
  };
  const Case cases[] = {
      {1, 1, "305 312 313 314 315 316 317 318 319", u"Arial Narrow", 128, 0x22},
      {2, 1, "358 365 366 367 368 369 370 371 372", u"Arial Narrow", 128, 0x22},
      // A device font in its place: the name the user sees stays, the
      // device font's character set and pitch are taken.
      {2, 3, "365 366 367 368 369 370 371 372", u"Courier", 0, 0x31},
      {1, 4, "312 313 314 315 316 317 318 319", u"Courier", 0, 0x31},
  };
  for (const Case& c : cases) {
    const uint16_t face = c.set == 1 ? 305 : 358;
    ASSERT_EQ(DMR_OK, DM_SetValueTyped(Devmode(), Second(), face, 6, u"Courier"));
    const FONTDLG_FONT font = Font(c.kind);
    uint16_t* ids = nullptr;
    int32_t count = 0;
    ASSERT_EQ(1, FONTDLG_WriteFontSet(Devmode(), Second(), c.set, &font, &ids, &count));
    std::string written;
    for (int32_t n = 0; n < count; ++n) written += (n ? " " : "") + std::to_string(ids[n]);
    GlobalFree(ids);
    EXPECT_EQ(c.written, written) << c.set << "/" << c.kind;
    EXPECT_TRUE(Text(face) == c.face) << c.set << "/" << c.kind;
    const uint16_t base = c.set == 1 ? 312 : 365;
    EXPECT_EQ(1, Number(base)) << "underline";
    EXPECT_EQ(c.charSet, Number(base + 2));
    EXPECT_EQ(c.pitch, Number(base + 6));
    EXPECT_EQ(7, Number(base + 7)) << "width";
  }
  uint16_t* ids = reinterpret_cast<uint16_t*>(1);
  int32_t count = 5;
  const FONTDLG_FONT font = Font(1);
  EXPECT_EQ(0, FONTDLG_WriteFontSet(Devmode(), Second(), 3, &font, &ids, &count));
  EXPECT_EQ(nullptr, ids);
  EXPECT_EQ(0, count);
}

TEST_F(FontDialogTest, TheSetIsWrittenFromTheFontOfferedForItsFace) {
  // One TrueType family on the system beside the description's device
  // fonts ("Courier", "Line Printer"); the fallback face is "Courier".
  const std::string fonts = plat::ToHostPath(u"C:\\Windows\\Fonts");
  std::filesystem::create_directories(fonts);
  std::filesystem::copy_file(std::filesystem::path(PCLDRV_FONT_DIR) / "liberation" / "LiberationSans-Regular.ttf",
                             std::filesystem::path(fonts) / "LiberationSans-Regular.ttf",
                             std::filesystem::copy_options::overwrite_existing);
  struct Case {
    const char16_t* face;
    const char16_t* written;  // the face afterwards
    int underline, charSet, outPrecision, pitch, width;
  };
  // What the settings held: underline 1, character set 128, precision 7,
  // pitch and family 0x22, width 9.
  const Case cases[] = {
      // The system's family: its own attributes, width 0.
      {u"Liberation Sans", u"Liberation Sans", 0, 0, 3, 2, 0},
      // A device font keeps the attributes the settings hold, under the
      // name the list has.
      {u"Courier", u"Courier", 1, 128, 7, 0x22, 9},
      {u"line printer", u"Line Printer", 1, 128, 7, 0x22, 9},
      // A face nobody offers, or none, becomes the fallback face.
      {u"No Such Face", u"Courier", 1, 128, 7, 0x22, 9},
      {u"", u"Courier", 1, 128, 7, 0x22, 9},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(DMR_OK, DM_SetValueTyped(Devmode(), Second(), 358, 6, c.face));
    Set(365, 1);
    Set(367, 128);
    Set(368, 7);
    Set(371, 0x22);
    Set(372, 9);
    uint16_t* ids = nullptr;
    int32_t count = -1;
    ASSERT_EQ(1, FONTDLG_WriteFontFeatures(&context_, &ids, &count, Devmode(), Second(), 2));
    GlobalFree(ids);
    const std::string face(c.face, c.face + std::char_traits<char16_t>::length(c.face));
    EXPECT_EQ(9, count) << face;
    EXPECT_TRUE(Text(358) == c.written) << face;
    EXPECT_EQ(c.underline, Number(365)) << face;
    EXPECT_EQ(c.charSet, Number(367)) << face;
    EXPECT_EQ(c.outPrecision, Number(368)) << face;
    EXPECT_EQ(c.pitch, Number(371)) << face;
    EXPECT_EQ(c.width, Number(372)) << face;
  }

  // Without the fallback face among the fonts nothing stands for an
  // unknown face: the set stays as it is.
  UseDescriptionWith("name \"Courier\"\n    text2 \"Courier\"", "name \"Courier PS\"\n    text2 \"Courier PS\"");
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(Devmode(), Second(), 358, 6, u"No Such Face"));
  uint16_t* ids = nullptr;
  int32_t count = -1;
  ASSERT_EQ(1, FONTDLG_WriteFontFeatures(&context_, &ids, &count, Devmode(), Second(), 2));
  GlobalFree(ids);
  EXPECT_EQ(0, count);
  EXPECT_TRUE(Text(358) == u"No Such Face");
}

TEST_F(FontDialogTest, LockedOnlyForARestrictedSheetWithTheLockSet) {
  struct Case {
    uint64_t sheetFlags;
    int lock;
    int locked;
  };
  const Case cases[] = {{0, 1, 0}, {1, 0, 0}, {1, 1, 1}, {3, 1, 1}, {2, 1, 0}};
  for (const Case& c : cases) {
    state_.sheetFlags = c.sheetFlags;
    Set(5138, c.lock);
    EXPECT_EQ(c.locked, FONTDLG_IsLocked(&context_)) << c.sheetFlags << "/" << c.lock;
  }
  UI_HANDLER_CTX none = {};
  EXPECT_EQ(-1, FONTDLG_IsLocked(&none));

  // A locked dialog shows its font controls disabled after a refresh.
  state_.sheetFlags = 1;
  Set(5138, 1);
  int32_t count = 0;
  const CTRL_DESC* rows = FONTDLG_Rows(&count);
  const CTRL_DESC* size = UI_FindCtrlInRows(rows, count, 1583);
  ASSERT_NE(nullptr, size);
  EnableWindow(GetDlgItem(window_, 1583), TRUE);
  PSHNOTIFY notify = {};
  notify.hdr.code = static_cast<UINT>(PSN_SETACTIVE);
  FONTDLG_LockableHandler(&context_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify), size, nullptr);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window_, 1583)));
  // The combo box's mark icons go with the window, as its dispatcher
  // would tell it.
  FONTDLG_LockableHandler(&context_, WM_DESTROY, 0, 0, size, nullptr);
}

TEST_F(FontDialogTest, SampleFontsAreBoldAndBoldItalicWhileTheDialogIsActive) {
  HWND bold = GetDlgItem(window_, 1584);
  HWND italic = GetDlgItem(window_, 1585);
  ASSERT_EQ(1, FONTDLG_SetSampleFonts(window_, &state_, 1584, 1585));
  const auto boldFont = reinterpret_cast<HFONT>(SendMessageW(bold, WM_GETFONT, 0, 0));
  const auto italicFont = reinterpret_cast<HFONT>(SendMessageW(italic, WM_GETFONT, 0, 0));
  ASSERT_NE(nullptr, boldFont);
  ASSERT_NE(nullptr, italicFont);
  EXPECT_NE(boldFont, italicFont);
  ASSERT_EQ(1, FONTDLG_SetSampleFonts(window_, &state_, 1584, 1585)) << "made again at the next activation";
  FONTDLG_FreeSampleFonts(window_);
  EXPECT_NE(italicFont, reinterpret_cast<HFONT>(SendMessageW(italic, WM_GETFONT, 0, 0)))
      << "a deleted font is not left on the control";
  EXPECT_EQ(0, FONTDLG_SetSampleFonts(window_, &state_, 1584, 4444));
  EXPECT_EQ(0, FONTDLG_SetSampleFonts(window_, nullptr, 1584, 1585));
}

}  // namespace
