// The paper picture's layers by paper and finishing, the colour sample's
// colour table under the adjustments, the setting icons and the plain
// pictures' page handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "pictures_fixture.h"
#include "ui/pages/setting_pictures.h"
#include "win/prsht.h"

namespace {

using pictest::PicturePageTest;

// Checks the pictures that follow single settings, from the choice of ids and colours to what the
// controls show. For the paper picture, Layers runs the whole chain without a window: the input is
// mapped, packed into codes and turned into placed bitmaps, which become one string. The other
// tests use a page from the fixture, set features on it and call the provider or the page's
// handler. The colour sample also needs a base stored with the window: it is loaded before the
// provider runs, holds the adjusted copy beside the original colours, and has to be freed and
// loaded again to start afresh.
std::string Layers(const PAPER_PICTURE_INPUT& input, PAPER_PICTURE_CODES* codesOut = nullptr) {
  PAPER_PICTURE_MAP map;
  PAGE_MapPaperPictureInput(&input, &map);
  PAPER_PICTURE_CODES codes;
  PAGE_PackPaperPictureCodes(&map, &codes);
  if (codesOut != nullptr) *codesOut = codes;
  // The collecting function is not told the size of this array, so it must have room for all the
  // layers a set of codes can give.
  PAPER_PICTURE_ENTRY entries[8];
  int32_t count = 0;
  if (PAGE_CollectPaperPictureLayers(&codes, entries, &count) != 0) return "failed";
  std::string out;
  for (int32_t n = 0; n < count; ++n) {
    // An entry may be counted and still have no bitmap; it is left out so that the string names
    // only what is drawn.
    if (entries[n].bitmapId == 0) continue;
    if (!out.empty()) out += " ";
    out += std::to_string(entries[n].bitmapId) + "@" + std::to_string(entries[n].x) + "," +
           std::to_string(entries[n].y);
  }
  return out;
}

TEST(PaperPicture, LayersByPaperOrientationAndFinishing) {
  struct Case {
    const char* name;
    PAPER_PICTURE_INPUT input;  // orientation, 328, paper, 342, 343, 437, 1329
    const char* layers;         // bottom to top
  };
  // Each part reads bitmap@x,y. A bitmap is not tied to one place: 7736 lies at 40,19 as the first
  // layer of A3 portrait and at 35,14 as the third of A4 landscape. Paper 11 keeps the first two
  // layers and loses the rest, and this is not a failure.
  const Case cases[] = {
      {"A4 portrait", {1, 1, 9, 0, 0, 0, 0}, "7733@32,31 7739@80,44 7735@27,26 7839@35,53"},
      {"A4 landscape", {2, 1, 9, 0, 0, 0, 0}, "7734@40,19 7742@53,67 7736@35,14 7839@52,31"},
      {"A3 portrait, staples, punch, binding 3, feature 1329",
       {1, 1, 8, 2, 1, 3, 1},
       "7736@40,19 7822@23,14 7823@28,20 7848@35,53 7506@51,19 7527@62,21"},
      {"A3 landscape with feature 1329: the extra tray", {2, 1, 8, 0, 0, 0, 1},
       "7735@32,31 7821@27,14 7824@28,20 7847@35,53 7855@52,39"},
      {"a paper without a picture: no paper layers", {1, 1, 11, 0, 0, 0, 0}, "7736@40,19 7820@35,14"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.layers, Layers(c.input)) << c.name;
  PAPER_PICTURE_CODES codes;
  Layers(cases[0].input, &codes);
  EXPECT_EQ(0, codes.c[0]);
  EXPECT_EQ(0, codes.c[1]);
  // A code that does not apply is PAGE_NO_CODE and not 0, since 0 is a valid first entry of a
  // table.
  EXPECT_EQ(PAGE_NO_CODE, codes.c[2]);
  EXPECT_EQ(0, codes.c[3]);
  EXPECT_EQ(0, codes.c[4]);
  // Only this code is changed in a set that worked before, so the failure can come from nothing
  // else.
  codes.c[3] = 12;
  PAPER_PICTURE_ENTRY entries[8];
  int32_t count = 0;
  EXPECT_EQ(1, PAGE_CollectPaperPictureLayers(&codes, entries, &count)) << "a code past its table";
}

class SettingPicturesTest : public PicturePageTest {
 protected:
  // In a packed bitmap the colour table follows the header directly, and biSize gives the header's
  // length.
  static const RGBQUAD* Colours(const BITMAPINFOHEADER* h) {
    return reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(h) + h->biSize);
  }
  // The reserved byte is left out of the comparison because it is no part of the colour.
  static bool Same(const RGBQUAD& a, const RGBQUAD& b) {
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
  }
};

const CTRL_VALUE kNone[] = {{0, 0}};
const BITMAP_TABLE_DESC kPaper = {PAGE_PaperPictureProvider, 0, nullptr, 0, 1, BMP_BACK_FACE, 0};
const CTRL_DESC kPaperRow[] = {{1527, 0, kNone, UI_KIND_BITMAP_TABLE, nullptr, &kPaper, UI_NO_ID, UI_NO_ID, nullptr}};

TEST_F(SettingPicturesTest, PaperPictureOfTheDialogsSettings) {
  MakePicturePage(kPaperRow, 1, 120, 90);
  // Portrait and paper 9 are the first row of the table above, so the first layer must again lie
  // at 32,31. Only a minimum count is checked below, as the finishing settings keep their
  // defaults.
  Set(7, 1);
  Set(8, 9);
  BITMAP_LAYER* layers = nullptr;
  HPALETTE palette = nullptr;
  ASSERT_EQ(BMP_OK, PAGE_PaperPictureProvider(module_, window_, 1527, &layers, &palette));
  int count = 0;
  while (layers[count].bitmap != nullptr) ++count;
  EXPECT_GE(count, 3);
  EXPECT_EQ(32, layers[0].x);
  EXPECT_EQ(31, layers[0].y);
  BMP_FreeLayers(layers);
  EXPECT_EQ(BMP_FAILED, PAGE_PaperPictureProvider(module_, window_, 1999, &layers, &palette)) << "no control";
  // A missing window is a bad argument, while a missing control on a valid window is a failure.
  EXPECT_EQ(BMP_BAD_ARGUMENT, PAGE_PaperPictureProvider(module_, nullptr, 1527, &layers, &palette));
}

const CTRL_DESC kSampleRow[] = {
    {1282, 0, kNone, UI_KIND_NONE, PAGE_IllustrationCtrlHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr}};

TEST_F(SettingPicturesTest, ColourSampleFollowsTheAdjustmentOfEachKindOfObject) {
  MakePicturePage(kSampleRow, 1, 96, 48);
  ASSERT_EQ(0, PAGE_LoadAdjustBase(module_, window_));
  ADJUST_BASE* base = PAGE_GetAdjustBase(window_);
  ASSERT_NE(nullptr, base);
  // A second load succeeds but must keep the first base, so the pointer taken above stays valid.
  EXPECT_EQ(0, PAGE_LoadAdjustBase(module_, window_)) << "loaded once";
  EXPECT_EQ(base, PAGE_GetAdjustBase(window_));
  struct Case {
    const char* name;
    int kinds, textBrightness, grey;
    // Both ends are included. The pair -1, -1 makes an empty range, as no index from 0 upwards
    // lies in it, so all 256 entries must keep their colours.
    int changedFirst, changedLast;  // entries that differ from the picture's own
    bool greyed;
  };
  // Text brightness 50 may change only the 16 entries from 98 to 113; a change at 97 or 114 would
  // mean that the adjustment spilled into another kind of object. In grey the range is 2 to 127,
  // and entries 0, 1 and 128 to 255 stay as they are.
  const Case cases[] = {
      {"no adjustment", 1, 0, 0, -1, -1, false},
      {"text brightness alone: only the text entries", 1, 50, 0, 98, 113, false},
      {"black and white without adjustment: grey", 0, 0, 1, 2, 127, true},
  };
  for (const Case& c : cases) {
    Set(1314, c.kinds);
    Set(275, c.textBrightness);
    Set(270, c.grey ? 1 : 2);
    BITMAP_LAYER* layers = nullptr;
    HPALETTE palette = nullptr;
    HWND control = GetDlgItem(window_, 1282);
    ASSERT_EQ(0, PAGE_ColourAdjustProvider(module_, control, window_, 1282, Devmode(), Second(), &layers, &palette))
        << c.name;
    ASSERT_NE(nullptr, layers);
    EXPECT_EQ(256u, BMP_PaletteSize(palette));
    // The provider adjusts the copy and leaves the resource alone, so comparing the two shows
    // which entries were touched.
    const RGBQUAD* now = Colours(base->copy);
    const RGBQUAD* own = Colours(base->resource);
    for (int n = 0; n < 256; ++n) {
      const bool inside = n >= c.changedFirst && n <= c.changedLast;
      if (!inside) {
        EXPECT_TRUE(Same(own[n], now[n])) << c.name << ": entry " << n << " keeps its colour";
      } else if (c.greyed) {
        // Only equal red, green and blue are asked for. An entry that was grey from the start may
        // stay unchanged, so a difference can't be demanded here.
        EXPECT_TRUE(now[n].rgbRed == now[n].rgbGreen && now[n].rgbGreen == now[n].rgbBlue) << c.name << " " << n;
      } else {
        EXPECT_FALSE(Same(own[n], now[n])) << c.name << ": entry " << n << " changes";
      }
    }
    BMP_FreeLayers(layers);
    BMP_DeletePalette(palette);
    // Each case starts from the picture's own colours.
    PAGE_FreeAdjustBase(window_);
    ASSERT_EQ(0, PAGE_LoadAdjustBase(module_, window_));
    // The old pointer died with the freed base and has to be fetched again.
    base = PAGE_GetAdjustBase(window_);
  }
  PAGE_FreeAdjustBase(window_);
  EXPECT_EQ(nullptr, PAGE_GetAdjustBase(window_));
  BITMAP_LAYER* layers = nullptr;
  HPALETTE palette = nullptr;
  // A missing base is not an error: the call returns 0 and gives no layers, so a caller must test
  // the list as well as the status.
  EXPECT_EQ(0, PAGE_ColourAdjustProvider(module_, GetDlgItem(window_, 1282), window_, 1282, Devmode(), Second(),
                                         &layers, &palette));
  EXPECT_EQ(nullptr, layers) << "without its base the sample is empty";
}

TEST_F(SettingPicturesTest, PlainPicturesAreSubclassedAndPaintedByTheirPage) {
  const CTRL_DESC rows[] = {
      {1282, 0, kNone, UI_KIND_NONE, PAGE_IllustrationCtrlHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
      {1310, 0, kNone, UI_KIND_NONE, PAGE_IllustrationCtrlHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
  };
  MakePicturePage(rows, 2, 96, 70);
  for (const CTRL_DESC& row : rows) {
    UI_HANDLER_CTX context = {};
    context.window = window_;
    context.devmode = Devmode();
    context.second = Second();
    ASSERT_EQ(0, PAGE_IllustrationCtrlHandler(&context, WM_INITDIALOG, 0, 0, &row, nullptr));
    PSHNOTIFY notify = {};
    notify.hdr.code = static_cast<UINT>(PSN_SETACTIVE);
    // Activation comes after the start message, as in a property sheet, and it is this step that
    // loads the colour sample's base.
    ASSERT_EQ(0, PAGE_IllustrationCtrlHandler(&context, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify), &row,
                                              nullptr));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&UI_BitmapTableWndProc),
              GetWindowLongPtrW(GetDlgItem(window_, row.ctrlId), GWLP_WNDPROC));
  }
  EXPECT_NE(nullptr, PAGE_GetAdjustBase(window_)) << "loaded on activation";
  // The options picture: the finisher's layer only while it is installed;
  // layers on other settings never.
  HWND options = GetDlgItem(window_, 1310);
  // Row 30, column 70 of a control 96 pixels wide.
  const size_t finisher = 30 * 96 + 70;  // inside the finisher's picture
  InvalidateRect(options, nullptr, TRUE);
  UpdateWindow(options);
  // Installed comes first, so the second pass has to remove a finisher that is already on the
  // screen. The pixel must then equal px[0], which no layer covers.
  for (int installed : {1, 0}) {
    // A change refresh draws again over the background taken at the first
    // erase.
    Set(4101, installed);
    UI_RefreshIllustrationCtrl(window_, 1310);
    UpdateWindow(options);
    std::vector<uint32_t> px = Shown(options);
    EXPECT_EQ(installed ? 0xD4D4D4u : px[0], px[finisher]) << installed;
    // The point (28, 22) lies inside the place of the colour print, which would be red there.
    EXPECT_NE(0xFF0000u, px[22 * 96 + 28]) << "the colour print is not an installed option";
  }
  HWND sample = GetDlgItem(window_, 1282);
  InvalidateRect(sample, nullptr, TRUE);
  UpdateWindow(sample);
  std::vector<uint32_t> px = Shown(sample);
  EXPECT_EQ(0xFFFFFFu, px[0]) << "the sample's white frame";
  UI_HANDLER_CTX context = {};
  context.window = window_;
  PSHNOTIFY notify = {};
  notify.hdr.code = static_cast<UINT>(PSN_KILLACTIVE);
  // Leaving the page goes through the sample's row, the control that the base belongs to.
  PAGE_IllustrationCtrlHandler(&context, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify), &rows[0], nullptr);
  EXPECT_EQ(nullptr, PAGE_GetAdjustBase(window_)) << "freed when the page is left";
}

TEST_F(SettingPicturesTest, IconsByTheirFeatures) {
  const CTRL_DESC rows[] = {{1199, 0, kNone, UI_KIND_NONE, PAGE_IllustrationCtrlHandler, nullptr, UI_NO_ID,
                             UI_NO_ID, nullptr}};
  MakePicturePage(rows, 1, 32, 32);
  struct Case {
    int32_t control;
    int first, second;  // 437 and 267, or 1291 and 322
    int status;
    uint32_t icon;
  };
  // Both values choose the icon together: control 1199 gives 359 for 0 and 1 but 999 for 2 and 1.
  // The pair 0 and 9 is in no table, so it expects status 1 and its icon is not compared.
  const Case cases[] = {
      {1199, 0, 1, 0, 359},  {1199, 2, 1, 0, 999}, {1199, 3, 4, 0, 996}, {1199, 1, 7, 0, 360},
      {1205, 1, 2, 0, 370},  {1205, 2, 2, 0, 365}, {1205, 0, 0, 0, 363}, {1199, 0, 9, 1, 0},
      {1531, 1, 0, 0, 808},  {1531, 1, 1, 0, 802}, {1508, 0, 0, 0, 806}, {1508, 0, 1, 0, 805},
  };
  for (const Case& c : cases) {
    // These two controls depend on features 437 and 267, the others on 1291 and 322.
    if (c.control == 1199 || c.control == 1205) {
      Set(437, c.first);
      Set(267, c.second);
    } else {
      Set(1291, c.first);
      Set(322, c.second);
    }
    uint32_t icon = 0;
    EXPECT_EQ(c.status, PAGE_FeatureIconId(c.control, Devmode(), Second(), &icon)) << c.control;
    if (c.status == 0) {
      EXPECT_EQ(c.icon, icon) << c.control << " " << c.first << " " << c.second;
    }
  }
  Set(437, 0);
  Set(267, 1);
  ASSERT_EQ(0, PAGE_SetFeatureIcon(module_, window_, Devmode(), 1199));
  HWND control = GetDlgItem(window_, 1199);
  const LRESULT first = SendMessageW(control, STM_GETICON, 0, 0);
  EXPECT_NE(0, first);
  // The same unknown pair as in the table, now with an icon already on the control: the call must
  // report 1 before it touches what is shown.
  Set(267, 9);
  EXPECT_EQ(1, PAGE_SetFeatureIcon(module_, window_, Devmode(), 1199));
  EXPECT_EQ(first, SendMessageW(control, STM_GETICON, 0, 0)) << "a value not in the table leaves the icon";
  UI_HANDLER_CTX context = {};
  context.window = window_;
  // The message is handed to the handler directly and no window is destroyed, so the control can
  // still be asked for its icon afterwards.
  PAGE_IllustrationCtrlHandler(&context, WM_DESTROY, 0, 0, &rows[0], nullptr);
  EXPECT_EQ(0, SendMessageW(control, STM_GETICON, 0, 0)) << "the page's icon goes with it";
}

}  // namespace
