// Drawing of option rows: a text that does not fit ends in the ellipsis
// within its place, one that fits is drawn whole, an empty one leaves
// nothing; an owner-drawn option list draws its entries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework_fixture.h"
#include "ui/framework/ctrl_records.h"
#include "core/value_access.h"
#include "ui/framework/option_maps.h"
#include "win/wingdi.h"

namespace {

// Draws texts and list entries into pictures in memory and judges the result by its pixels. Each
// Canvas starts white, so a pixel of another colour was put there by the call under test, and Ink
// reports which columns were touched. The list test fills in the draw request itself and calls the
// draw function directly instead of waiting for the window to paint. Its group records must be
// built before the entries are drawn and are dropped at the end.
constexpr int kWidth = 300;
constexpr int kHeight = 20;

// A white 32-bit picture in a memory DC.
struct Canvas {
  // The DC and the bitmap belong to the canvas; old is what the DC held at first and must go back
  // before the two are deleted.
  HDC dc = nullptr;
  HGDIOBJ bitmap = nullptr;
  HGDIOBJ old = nullptr;
  uint32_t* bits = nullptr;
  Canvas() {
    dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    // A negative height stores the top row first, so the pixel at x, y is bits[y * kWidth + x].
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* pixels = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    // The pixels are part of the bitmap and go away with it; they are not freed separately.
    bits = static_cast<uint32_t*>(pixels);
    old = SelectObject(dc, bitmap);
    std::memset(bits, 0xFF, sizeof(uint32_t) * kWidth * kHeight);
  }
  ~Canvas() {
    // A bitmap cannot be deleted while it is selected into a DC.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // The columns that hold ink: first and last, -1 when none.
  void Ink(int* first, int* last) const {
    *first = -1;
    *last = -1;
    for (int x = 0; x < kWidth; ++x) {
      for (int y = 0; y < kHeight; ++y) {
        // The top byte is no part of the colour, and drawing may change it, so it is masked off.
        if ((bits[y * kWidth + x] & 0xFFFFFF) != 0xFFFFFF) {
          if (*first < 0) *first = x;
          *last = x;
          // One inked pixel settles the column; the outer loop goes on to the next one.
          break;
        }
      }
    }
  }
};

class OptionRowsTest : public fwtest::SamplePageTest {};

TEST_F(OptionRowsTest, TextsEndInTheEllipsisWhereTheyDoNotFit) {
  MakeSamplePage(nullptr, 0);
  const char16_t* longText = u"A very long name of an installed option that cannot fit";
  struct Case {
    const char16_t* text;
    int right;
    bool ink;
  };
  // Drawing starts at column 10, so the long text has 70 pixels and "Tray" has 280.
  const Case cases[] = {{u"Tray", 290, true}, {longText, 80, true}, {u"", 290, false}};
  for (const Case& c : cases) {
    Canvas canvas;
    UI_DrawTextEllipsis(canvas.dc, UTIL_GetResourceModule(), 10, 2, c.right, c.text);
    int first = 0, last = 0;
    canvas.Ink(&first, &last);
    // An empty text must leave the picture white, which Ink reports as -1.
    EXPECT_EQ(c.ink, first >= 0);
    if (first >= 0) {
      EXPECT_LE(last, c.right) << "within its place";
    }
  }
  // A text that fits is the text drawn plainly; one that does not is not
  // a cut-off copy of itself.
  Canvas fits, plain, cut, clipped;
  UI_DrawTextEllipsis(fits.dc, nullptr, 10, 2, 290, u"Tray");
  // The bottom lies far below the picture so that the width alone limits the text.
  RECT place = {10, 2, 290, 2 + 9999};
  DrawTextW(plain.dc, u"Tray", -1, &place, DT_NOPREFIX);
  // Whole pictures are compared, so a text that fits must match plain drawing in place, font and
  // colour.
  EXPECT_EQ(0, std::memcmp(fits.bits, plain.bits, sizeof(uint32_t) * kWidth * kHeight));
  UI_DrawTextEllipsis(cut.dc, nullptr, 10, 2, 80, longText);
  RECT narrow = {10, 2, 80, 2 + 9999};
  DrawTextW(clipped.dc, longText, -1, &narrow, DT_NOPREFIX);
  EXPECT_NE(0, std::memcmp(cut.bits, clipped.bits, sizeof(uint32_t) * kWidth * kHeight));
}

const CTRL_VALUE kTray[] = {{265, 3}};
const CTRL_DESC kRows[] = {{3742, 1, kTray, 2, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr}};

TEST_F(OptionRowsTest, AnOptionListDrawsItsEntries) {
  MakeSamplePage(kRows, 1);
  // The page's own control goes first; with two children of the same id, GetDlgItem could find the
  // wrong one.
  DestroyWindow(GetDlgItem(window_, 3742));
  // The new list has no sort style, so entry 0 stays "Tray 1" and entry 1 "Bypass tray".
  HWND list = CreateWindowExW(0, u"ListBox", u"", WS_CHILD | WS_VISIBLE, 0, 0, 280, 100, window_,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(3742)), nullptr, nullptr);
  SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Tray 1"));
  SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Bypass tray"));
  ASSERT_EQ(1, UI_BuildGroupRecords(window_, kRows, 1));
  UI_HANDLER_CTX context = {};
  UI_CtxInit(&context, window_, frame_, fwtest::kGroup, WM_DRAWITEM, UI_WND_PAGE);
  for (UINT index : {0u, 1u}) {
    // A fresh canvas for each entry keeps the ink of one out of the check of the next.
    Canvas canvas;
    DRAWITEMSTRUCT item = {};
    item.CtlID = 3742;
    item.itemID = index;
    item.hwndItem = list;
    item.hDC = canvas.dc;
    // Both entries are drawn at the top, since a canvas is one row high.
    item.rcItem = RECT{0, 0, 280, kHeight};
    EXPECT_EQ(1, UI_OptionListDrawItem(&context, &kRows[0], &item));
    int first = 0, last = 0;
    canvas.Ink(&first, &last);
    EXPECT_GE(first, 2) << "drawn from the item's left";
  }
  // The icon of an option row says whether the option is installed: the
  // green tick of 1011, or the empty frame of 1012.
  RECT columns = {78, 0, 0, 0};
  // The icon's place is given in dialog units; the mapping turns 78 into pixels for this window's
  // font.
  MapDialogRect(window_, &columns);
  const int iconLeft = columns.left;
  struct Case {
    UINT index;
    int installed;  // feature B of the tray's option type
  };
  // Both cases draw entry 0; what differs is the stored option value, so the icon must follow the
  // settings.
  for (const Case& c : {Case{0, 1}, Case{0, 0}}) {
    DDD_ITEMS* trays = UI_CtrlCurItemList(window_, &kRows[0]);
    ASSERT_NE(nullptr, trays);
    int32_t type = -1;
    // The search stops at the first item whose text begins with "Tray 1"; rfind with position 0
    // tests just the beginning. Its slot number is the option type looked up next.
    for (int32_t n = 0; n < UI_ItemListCount(trays) && type < 0; ++n) {
      if (UI_ItemListText(trays, n) != nullptr && std::u16string(UI_ItemListText(trays, n)).rfind(u"Tray 1", 0) == 0) {
        type = UI_SlotNumber(static_cast<uint16_t>(UI_ItemListType(trays)), UI_ItemListSlot(trays, n));
      }
    }
    uint16_t ids[6] = {};
    ASSERT_EQ(1, UI_FeatureToStringIds(static_cast<uint16_t>(type), ids)) << type;
    DM_VALUE_TYPE stored = 0, reported = 0;
    ASSERT_EQ(0u, DM_LookupFeature(ids[1], &stored, &reported, nullptr, nullptr, record_->current.devmode,
                                   record_->current.second, nullptr, nullptr, nullptr));
    // The value is written with the reported type, or with the stored one when none is reported.
    ASSERT_EQ(0, DM_SetValueTyped(record_->current.devmode, record_->current.second, ids[1],
                                  reported != 0 ? reported : stored, c.installed));
    Canvas canvas;
    DRAWITEMSTRUCT item = {};
    item.CtlID = 3742;
    item.itemID = c.index;
    item.hwndItem = list;
    item.hDC = canvas.dc;
    item.rcItem = RECT{0, 0, 280, kHeight};
    ASSERT_EQ(1, UI_OptionListDrawItem(&context, &kRows[0], &item));
    int green = 0, grey = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = iconLeft; x < iconLeft + 14; ++x) {
        const uint32_t v = canvas.bits[y * kWidth + x] & 0xFFFFFF;
        // Exact colours are counted within 14 columns from the icon's left edge, which leaves out
        // blended pixels and the text beyond.
        green += v == 0x28A046 ? 1 : 0;
        grey += v == 0xA0A0A0 ? 1 : 0;
      }
    }
    // Both directions count: an installed option needs some green, one not installed must have
    // none.
    EXPECT_EQ(c.installed == 1, green > 0) << "installed " << c.installed;
    EXPECT_GT(grey, 0) << "an icon is drawn at the name's place";
  }
  DRAWITEMSTRUCT missing = {};
  // The list holds two entries, so index 5 has no text to draw and the answer is 0.
  missing.itemID = 5;
  missing.hwndItem = list;
  Canvas canvas;
  missing.hDC = canvas.dc;
  EXPECT_EQ(0, UI_OptionListDrawItem(&context, &kRows[0], &missing));
  UI_DropGroupRecords(window_, kRows, 1);
}

}  // namespace
