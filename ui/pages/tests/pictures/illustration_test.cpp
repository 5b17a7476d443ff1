// The settings illustration: the layout picture chosen by the settings,
// the settings read through the constraints, and the device picture's
// layers chosen by their conditions.
#include <gtest/gtest.h>

#include <string>

#include "pictures_fixture.h"
#include "ui/framework/tooltips.h"
#include "ui/pages/illustration.h"
#include "win/commctrl.h"

namespace {

using pictest::PicturePageTest;

// Drives the picture functions from plain settings up to finished layer lists and painted pixels.
// The first test needs no window: each row fills a PREVIEW_SETTINGS and compares one bitmap id.
// The other tests build a page with MakePicturePage and change its settings through Set, and the
// functions under test then read them from the page's window or its two settings blocks. Layer
// lists that a provider returns belong to the test, which frees them. UseDescriptionWith replaces
// the model for the rest of a test, so checks that need the sample's own model come before it.
struct LayoutCase {
  const char* name;
  // Orientation 1 is portrait and 2 landscape. The override rows expect both 1 and 2 to turn the
  // page, except with one page per sheet, where the turn is ignored.
  int16_t orientation, override_;
  int16_t pages, order;
  int32_t borders;
  uint8_t binding;
  // Layout 0 is the normal one, 1 the poster, 2 the booklet, and 3 has no picture. The grid holds
  // one count in each byte, so 3 x 3 is 0x0303; the poster rows have pictures for 3 x 3 and 4 x 4
  // but none for 5 x 5.
  uint16_t layout, grid;
  int32_t tileOption;
  int16_t sheet, bookletA;
  uint8_t bookletB;
  int32_t bookletC;
  // The id expected, or PAGE_NO_PICTURE for a combination that must be refused instead of getting
  // a neighbouring bitmap.
  int32_t bitmap;
};

TEST(LayoutPicture, BitmapFollowsTheSettings) {
  // Within a run the ids go in fours: a matching binding adds 1 and landscape adds 2. Four pages
  // in order 4 with borders are code 8, so portrait with a matching binding gives 5410 + 4 * 8 + 1
  // = 5443. Code 26 in portrait gives 5410 + 4 * 26 = 5514, but its landscape picture is 5548 and
  // not 5516, because the ids are not continuous there.
  const LayoutCase cases[] = {
      {"portrait, one page", 1, 0, 1, 0, 0, 2, 0, 0x0202, 0, 1, 0, 0, 0, 5411},
      {"one page, binding not matching", 1, 0, 1, 0, 0, 1, 0, 0x0202, 0, 1, 0, 0, 0, 5410},
      {"two pages, order 3 has no picture", 1, 0, 2, 3, 0, 2, 0, 0x0202, 0, 1, 0, 0, 0, PAGE_NO_PICTURE},
      {"eight pages, order 7 has no picture", 1, 0, 8, 7, 0, 2, 0, 0x0202, 0, 1, 0, 0, 0, PAGE_NO_PICTURE},
      {"three pages has no picture", 1, 0, 3, 3, 0, 2, 0, 0x0202, 0, 1, 0, 0, 0, PAGE_NO_PICTURE},
      {"four pages, order 4, borders", 1, 0, 4, 4, 1, 2, 0, 0x0202, 0, 1, 0, 0, 0, 5410 + 4 * 8 + 1},
      {"code 26 portrait: last entry of the first run", 1, 0, 16, 5, 1, 0, 0, 0x0202, 0, 1, 0, 0, 0, 5514},
      {"code 26 landscape: after the gap", 2, 0, 16, 5, 1, 0, 0, 0x0202, 0, 1, 0, 0, 0, 5548},
      {"landscape turned by override 1, binding 3 matches", 2, 1, 2, 1, 0, 3, 0, 0x0202, 0, 1, 0, 0, 0, 5661},
      {"portrait turned by override 2, 32 pages", 1, 2, 32, 6, 1, 1, 0, 0x0202, 0, 1, 0, 0, 0, 5764 + 2 * 7 + 1},
      {"turned, one page reads as not turned", 2, 1, 1, 0, 0, 0, 0, 0x0202, 0, 1, 0, 0, 0, 5412},
      {"poster 3 x 3 with tile option, not matching", 1, 0, 1, 0, 0, 1, 1, 0x0303, 1, 1, 0, 0, 0, 5602},
      {"poster 4 x 4 landscape matching", 2, 0, 1, 0, 0, 1, 1, 0x0404, 0, 1, 0, 0, 0, 5590 + 16 + 2 + 1},
      {"poster of another grid has no picture", 1, 0, 1, 0, 0, 2, 1, 0x0505, 0, 1, 0, 0, 0, PAGE_NO_PICTURE},
      {"booklet of 4 pages, sheet turned, borders, option A", 1, 0, 4, 0, 1, 2, 2, 0x0202, 0, 2, 1, 0, 0, 5864},
      {"booklet of 8 pages, options B and C", 1, 0, 8, 0, 0, 2, 2, 0x0202, 0, 1, 0, 5, 1, 5804 + 64 + 3},
      {"booklet of 8 pages, sheet orientation 3", 1, 0, 8, 0, 0, 2, 2, 0x0202, 0, 3, 0, 0, 0, PAGE_NO_PICTURE},
      {"booklet of 1 page, options B and C", 1, 0, 1, 0, 0, 2, 2, 0x0202, 0, 1, 0, 1, 1, 5614 + 12 + 1},
      {"booklet with option A 2", 1, 0, 1, 0, 0, 2, 2, 0x0202, 0, 1, 2, 0, 0, PAGE_NO_PICTURE},
      {"page layout 3", 1, 0, 1, 0, 0, 2, 3, 0x0202, 0, 1, 0, 0, 0, PAGE_NO_PICTURE},
  };
  for (const LayoutCase& c : cases) {
    PREVIEW_SETTINGS s;
    // Defaults go in first, so a field that the table does not list has the same value in every
    // row.
    PAGE_DefaultPreviewSettings(&s);
    s.orientation = c.orientation;
    s.orientationOverride = c.override_;
    s.pagesPerSheet = c.pages;
    s.pageOrder = c.order;
    s.borders = c.borders;
    s.binding = c.binding;
    s.pageLayout = c.layout;
    s.tileGrid = c.grid;
    s.tileOption = c.tileOption;
    s.sheetOrientation = c.sheet;
    s.bookletA = c.bookletA;
    s.bookletB = c.bookletB;
    s.bookletC = c.bookletC;
    EXPECT_EQ(c.bitmap, PAGE_LayoutBitmapId(&s)) << c.name;
  }
}

class IllustrationTest : public PicturePageTest {
 protected:
  // Joins the positions of the drawn layer records with spaces, so one string comparison checks
  // both which layers are chosen and their order. A failing call gives "status N", which can't
  // equal a list of positions and puts the code into the failure message.
  std::string Drawn(int32_t ctrlId) {
    uint32_t positions[PAGE_MAX_LAYER_RECORDS];
    int32_t count = -1;
    const int status = PAGE_CollectLayerRecords(model_, ctrlId, Devmode(), Second(), positions,
                                                PAGE_MAX_LAYER_RECORDS, &count);
    if (status != 0) return "status " + std::to_string(status);
    std::string out;
    for (int32_t n = 0; n < count; ++n) out += (n ? " " : "") + std::to_string(positions[n]);
    return out;
  }
};

const CTRL_VALUE kNone[] = {{0, 0}};
// With the parent background the picture's uncovered parts show the page behind it; the painting
// test below relies on this at its first pixel.
const BITMAP_TABLE_DESC kPrinter = {PAGE_LayerIllustrationProvider, 0, nullptr, 1187, 1, BMP_BACK_PARENT, 1};
const CTRL_DESC kPrinterRow[] = {{1187, 0, kNone, UI_KIND_BITMAP_TABLE, nullptr, &kPrinter, UI_NO_ID, UI_NO_ID, nullptr}};

TEST_F(IllustrationTest, LayersFollowTheSettingsAndTheInstalledOptions) {
  MakePicturePage(kPrinterRow, 1, 84, 70);
  // Layers of the sample: 1 body, 2-4 optional trays, 5 finisher, 6 colour
  // print, 7 black-and-white print, 8 staple (with finisher), 9 punch
  // (with finisher), 10 duplex. The options picture 1310 looks only at the
  // installed options.
  struct Case {
    const char* name;
    // Each value is set under its own feature id in the loop below. The tray count adds layers
    // from 2 upwards: 1 gives layer 2, 2 gives layers 2 and 3, and 3 gives layers 2 to 4.
    int colour, staple, punch, duplex, finisher, trays;
    const char* page1;
    const char* options;
  };
  // Second row: colour 1 picks print 7 in place of 6, staple 2 adds 8, duplex 2 adds 10, one tray
  // leaves only layer 2 of the trays, and the finisher adds 5, which makes "1 2 5 7 8 10". In the
  // last row staple and punch are both set, yet 8 and 9 stay away because their conditions also
  // ask for the finisher.
  const Case cases[] = {
      {"defaults", 2, 0, 0, 1, 1, 3, "1 2 3 4 5 6", "1 2 3 4 5"},
      {"black and white, stapled, both sides, one tray", 1, 2, 0, 2, 1, 1, "1 2 5 7 8 10", "1 2 5"},
      {"automatic colour, punched", 0, 0, 3, 1, 1, 2, "1 2 3 5 6 9", "1 2 3 5"},
      {"no finisher: no staple or punch marks", 2, 2, 1, 1, 0, 0, "1 6", "1"},
  };
  for (const Case& c : cases) {
    Set(270, c.colour);
    Set(320, c.staple);
    Set(341, c.punch);
    Set(16, c.duplex);
    Set(4101, c.finisher);
    Set(4357, c.trays);
    EXPECT_EQ(c.page1, Drawn(1187)) << c.name;
    // The page has no control 1310. The records are looked up in the model by control id, so no
    // window is needed for this.
    EXPECT_EQ(c.options, Drawn(1310)) << c.name;
  }
  // The provider makes one layer per drawn record, at the record's place.
  Set(270, 1);
  // These are the settings of the second row above, so the six places belong to layers 1, 2, 5, 7,
  // 8 and 10 in that order: the finisher lies at 66,12 and the black-and-white print at 24,20.
  Set(320, 2);
  Set(341, 0);
  Set(16, 2);
  Set(4101, 1);
  Set(4357, 1);
  BITMAP_LAYER* layers = nullptr;
  HPALETTE palette = nullptr;
  ASSERT_EQ(BMP_OK, PAGE_LayerIllustrationProvider(module_, window_, 1187, &layers, &palette));
  std::string places;
  // The list carries no count; an entry with a null bitmap ends it.
  for (BITMAP_LAYER* l = layers; l->bitmap != nullptr; ++l) places += std::to_string(l->x) + "," + std::to_string(l->y) + " ";
  EXPECT_EQ("0,0 10,49 66,12 24,20 26,21 4,26 ", places);
  BMP_FreeLayers(layers);
  BMP_DeletePalette(palette);
  // An id without a control on the page is a failure, while id 0 is refused as an argument. The
  // two codes must stay distinct.
  EXPECT_EQ(BMP_FAILED, PAGE_LayerIllustrationProvider(module_, window_, 1999, &layers, &palette)) << "no control";
  EXPECT_EQ(BMP_BAD_ARGUMENT, PAGE_LayerIllustrationProvider(module_, window_, 0, &layers, &palette));
}

TEST_F(IllustrationTest, PictureOfThePageShowsTheLayersOverThePageBackground) {
  MakePicturePage(kPrinterRow, 1, 84, 70);
  // The kind's handler has to see the dialog's start before the control is painted, since a plain
  // static would not draw the layers.
  Kind(&kPrinterRow[0], WM_INITDIALOG);
  // Set after the start message and before the first paint, so the black-and-white print expected
  // below shows that the picture uses this later value.
  Set(270, 1);
  HWND control = GetDlgItem(window_, 1187);
  // The page is painted before the control, so its background is already there when the control's
  // picture is laid over it.
  InvalidateRect(window_, nullptr, TRUE);
  UpdateWindow(window_);
  InvalidateRect(control, nullptr, TRUE);
  UpdateWindow(control);
  int width = 0;
  std::vector<uint32_t> px = Shown(control, &width);
  const uint32_t faceRgb = FaceRgb();
  EXPECT_EQ(faceRgb, px[0]) << "around the printer: the page's background, not the key colour";
  // Pixels are stored row by row, so width * 20 + 20 is the point (20, 20). The next check looks
  // at (27, 22), which lies 3 across and 2 down inside the print placed at 24,20.
  EXPECT_EQ(0xD4D4D4u, px[static_cast<size_t>(width) * 20 + 20]) << "the printer's body";
  EXPECT_EQ(0x606060u, px[static_cast<size_t>(width) * 22 + 27]) << "the black-and-white print";
  for (uint32_t v : px) ASSERT_NE(0xFF00FFu, v) << "no key colour is left";
}

// Builds a condition on feature 270. Kind 1 holds when the current value is listed, kind 2 when it
// is not. Flag 2 joins a condition to the next one with "or", flag 1 with "and", and flag 4 ends a
// group; one group that holds is enough to draw the layer.
DDD_FLAGGED_ITEM Condition(uint8_t op, const uint16_t* value, uint8_t flag) {
  DDD_FLAGGED_ITEM c = {};
  c.item.featureId = 270;
  c.item.code = op;
  c.item.hasValue = value != nullptr;
  // The item keeps the caller's pointer and makes no copy, so the value must outlive the
  // condition.
  if (value != nullptr) c.item.value = DDD_VALUE{3, 0, 2, 1, const_cast<uint16_t*>(value)};
  c.flag = flag;
  return c;
}

TEST_F(IllustrationTest, GroupsAndAlternativesOfConditions) {
  MakePicturePage(kPrinterRow, 1);
  Set(270, 2);
  static const uint16_t one = 1, two = 2;
  struct Case {
    const char* name;
    std::vector<DDD_FLAGGED_ITEM> conditions;
    int drawn;
  };
  // The current value is 2, so a kind 1 condition on `two` holds and one on `one` fails. In the
  // row with four conditions the "or" chain is settled first: (true or false or false) and false
  // gives 0. Were "and" to bind tighter, true or false or (false and false) would give 1, so the
  // row tells the two readings apart.
  const Case cases[] = {
      {"no conditions", {}, 1},
      {"one that fails", {Condition(1, &one, 4)}, 0},
      {"none of the listed: satisfied", {Condition(2, &one, 4)}, 1},
      {"none listed with kind 2 is satisfied", {Condition(2, nullptr, 4)}, 1},
      {"none listed with kind 1 is not", {Condition(1, nullptr, 4)}, 0},
      {"fails or holds", {Condition(1, &one, 2), Condition(1, &two, 4)}, 1},
      {"first group fails, second holds",
       {Condition(1, &one, 1), Condition(1, &two, 4), Condition(1, &two, 4)}, 1},
      {"holds and fails", {Condition(1, &two, 1), Condition(1, &one, 4)}, 0},
      {"(holds or fails or fails) and fails",
       {Condition(1, &two, 2), Condition(1, &one, 2), Condition(1, &one, 1), Condition(1, &one, 4)}, 0},
      {"(holds or fails) ending the group", {Condition(1, &two, 2), Condition(1, &one, 4)}, 1},
      {"holds without an end", {Condition(1, &two, 1)}, 1},
  };
  for (const Case& c : cases) {
    DDD_LAYER_RECORD record = {};
    record.hdr.type = DDD_REC_LAYER;
    record.conditions.count = static_cast<WORD>(c.conditions.size());
    // The record only borrows the vector's items. An empty vector gives count 0, and a layer
    // without conditions is drawn.
    record.conditions.items = const_cast<DDD_FLAGGED_ITEM*>(c.conditions.data());
    EXPECT_EQ(c.drawn, PAGE_LayerRecordDrawn(model_, &record, 1187, Devmode(), Second())) << c.name;
  }
  DDD_FLAGGED_ITEM unknown = Condition(1, &one, 4);
  unknown.item.featureId = 0xFFF0;
  EXPECT_EQ(-1, PAGE_TestLayerCondition(model_, &unknown, 1187, Devmode(), Second())) << "a feature that cannot be read";
  // hasValue and the count of 1 stay as they were and only the data pointer goes, so the test
  // reaches the check of the pointer itself.
  DDD_FLAGGED_ITEM missing = Condition(1, &one, 4);
  missing.item.value.data = nullptr;
  EXPECT_EQ(-1, PAGE_TestLayerCondition(model_, &missing, 1187, Devmode(), Second())) << "a count without values";
  // No condition at all has its own code, apart from the -1 for one that can't be evaluated.
  EXPECT_EQ(-2, PAGE_TestLayerCondition(model_, nullptr, 1187, Devmode(), Second()));
}

const BITMAP_TABLE_DESC kLayout = {PAGE_LayoutPreviewProvider, 0, nullptr, 0, 1, BMP_BACK_FACE, 0};
const CTRL_DESC kLayoutRow[] = {{1186, 0, kNone, UI_KIND_BITMAP_TABLE, PAGE_LayoutPreviewHandler, &kLayout, UI_NO_ID,
                                 UI_NO_ID, nullptr}};

TEST_F(IllustrationTest, LayoutPictureReadsTheDialogsSettings) {
  MakePicturePage(kLayoutRow, 1);
  PREVIEW_SETTINGS s;
  ASSERT_EQ(0, PAGE_ReadPreviewSettings(Devmode(), window_, &s));
  EXPECT_EQ(1, s.orientation);
  EXPECT_EQ(1, s.pagesPerSheet);
  EXPECT_EQ(0x0202, s.tileGrid);
  EXPECT_EQ(1, s.sheetOrientation);
  Set(295, 4);
  Set(264, 3);
  // The same structure is filled again, so the new values must overwrite those of the first read.
  ASSERT_EQ(0, PAGE_ReadPreviewSettings(Devmode(), window_, &s));
  EXPECT_EQ(4, s.pagesPerSheet);
  EXPECT_EQ(3, s.pageOrder);
  EXPECT_EQ(1, s.sheetOrientation) << "four portrait pages on an upright sheet";
  Set(295, 2);
  ASSERT_EQ(0, PAGE_ReadPreviewSettings(Devmode(), window_, &s));
  // Feature 295 alone changed from 4 to 2 and the page is still portrait; the sheet's orientation
  // is derived from the page count and not read as a setting.
  EXPECT_EQ(2, s.sheetOrientation) << "two portrait pages on a turned sheet";
  EXPECT_EQ(2, PAGE_ReadPreviewSettings(Devmode(), nullptr, &s)) << "no window state";

  BITMAP_LAYER* layers = nullptr;
  HPALETTE palette = nullptr;
  Set(295, 1);
  EXPECT_EQ(BMP_MISSING, PAGE_LayoutPreviewProvider(module_, window_, 1186, &layers, &palette))
      << "a model whose accounting has no options shows no layout picture";
  EXPECT_EQ(nullptr, layers);
  // Accounting kind 3 (stored 2): the picture.
  UseDescriptionWith("  accounting 0\n", "  accounting 2\n");
  ASSERT_EQ(BMP_OK, PAGE_LayoutPreviewProvider(module_, window_, 1186, &layers, &palette));
  ASSERT_NE(nullptr, layers);
  // The layout picture is a single bitmap, so the entry after the first must already be the end.
  EXPECT_EQ(nullptr, layers[1].bitmap);
  BMP_FreeLayers(layers);
  // Two pages in order 3 is a combination the table of the first test lists as having no picture.
  Set(295, 2);
  Set(264, 3);
  EXPECT_EQ(BMP_FAILED, PAGE_LayoutPreviewProvider(module_, window_, 1186, &layers, &palette)) << "no picture";
  // The output held the list of the earlier call, so a failing call has to leave null here and not
  // the old pointer.
  EXPECT_EQ(nullptr, layers);
}

TEST_F(IllustrationTest, TheLayoutPicturesWindowTakesThePlaceholdersPlaceWithTheSummaryTips) {
  struct Case {
    const char* what;
    bool accountingOptions;  // the model shows the layout picture
  };
  // The case without accounting options must run first, because the exchanged description stays in
  // use afterwards.
  const Case cases[] = {{"summary tips in a frame", false}, {"the layout picture", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.accountingOptions) UseDescriptionWith("  accounting 0\n", "  accounting 2\n");
    MakePicturePage(kLayoutRow, 1);
    // The fixture made a static for the row. It is removed so that the control found later can
    // only be the one the handler creates.
    DestroyWindow(GetDlgItem(window_, 1186));
    HWND placeholder = CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE, 40, 30, 120, 90, window_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(3620)), nullptr, nullptr);
    UI_HANDLER_CTX context = {};
    UI_CtxInit(&context, window_, frame_, fwtest::kGroup, WM_INITDIALOG, UI_WND_PAGE);
    PAGE_LayoutPreviewHandler(&context, WM_INITDIALOG, 0, 0, &kLayoutRow[0], &kLayout);
    HWND picture = GetDlgItem(window_, 1186);
    ASSERT_NE(nullptr, picture);
    RECT at = {};
    GetWindowRect(picture, &at);
    // GetWindowRect gives screen coordinates; the rectangle is converted as two points so it can
    // be compared with the placeholder's place on the page. Left 40 plus width 120 gives the right
    // edge 160.
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&at), 2);
    EXPECT_EQ(40, at.left);
    EXPECT_EQ(30, at.top);
    EXPECT_EQ(160, at.right);
    EXPECT_FALSE(IsWindowVisible(placeholder));
    const bool framed = (GetWindowLongW(picture, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0;
    EXPECT_EQ(!c.accountingOptions, framed);

    PSHNOTIFY notify = {};
    notify.hdr.code = static_cast<UINT>(PSN_SETACTIVE);
    context.message = WM_NOTIFY;
    PAGE_LayoutPreviewHandler(&context, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify), &kLayoutRow[0], &kLayout);
    HWND tooltip = UI_StateGetTooltipWnd(&state_, UI_WND_PAGE);
    if (c.accountingOptions) {
      EXPECT_TRUE(tooltip == nullptr || SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0) == 0);
      // Nothing is released here: this is the last case, and TearDown destroys the frame.
      continue;
    }
    ASSERT_NE(nullptr, tooltip);
    EXPECT_EQ(UI_FIXED_TIP_COUNT, SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0));
    WCHAR text[UI_FIXED_TIP_CHARS] = {};
    TOOLINFOW info = {};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    // A tooltip finds a tool by its window and id together, so both must be filled in before the
    // text or the rectangle is asked for.
    info.hwnd = window_;
    info.uId = UI_FIXED_TIP_FIRST_ID;
    info.lpszText = text;
    SendMessageW(tooltip, TTM_GETTEXTW, UI_FIXED_TIP_CHARS, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(std::u16string(u"Orientation: Portrait"), std::u16string(text));
    SendMessageW(tooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(42, info.rect.left) << "the first cell of the picture's grid";
    EXPECT_EQ(30, info.rect.top);
    // The next pass builds a new page in the same members, so everything of this one is released
    // first. Clearing the tooltip's slot and frame_ keeps later code from using or destroying the
    // old windows again.
    UI_FreeFixedTooltips(&state_);
    DestroyWindow(tooltip);
    UI_StateSetTooltipWnd(&state_, UI_WND_PAGE, nullptr);
    DestroyWindow(frame_);
    frame_ = nullptr;
    UI_DestroyWindowRecord(&record_);
    UI_DestroyGroupTable(state_.groups);
    state_.groups = nullptr;
    UI_SettingsFree(&set_);
  }
}

}  // namespace
