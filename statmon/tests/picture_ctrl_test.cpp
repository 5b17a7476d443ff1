// The alert panel's printer picture: what the control paints for each
// picture index and image list, read back from the window's picture.
#include <gtest/gtest.h>

#include <vector>

#include "controls/picture_ctrl.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"
#include "win/wingdi.h"
#include "win/winuser.h"

namespace statmon_test {
namespace {

class PictureCtrlTest : public pcltest::SysRootTest {};

// A 70 x 70 picture: red with a magenta (transparent) left half.
PLAT_HBITMAP RedPicture() {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 70;
  // A negative height stores the rows from the top down, so px[y * 70 + x] is the pixel in row y
  // as seen.
  info.bmiHeader.biHeight = -70;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  // `bits` points into memory that belongs to the bitmap and goes with it; the caller has to
  // delete the bitmap.
  auto bitmap = static_cast<PLAT_HBITMAP>(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  auto* px = static_cast<uint32_t*>(bits);
  for (int y = 0; y < 70; ++y) {
    // Pixels are 0xRRGGBB here, while RGB() puts red in the low byte. The magenta key reads the
    // same both ways, so it matches the mask colour given to ImageList_AddMasked.
    for (int x = 0; x < 70; ++x) px[y * 70 + x] = x < 35 ? 0xFF00FFu : 0xFF0000u;
  }
  return bitmap;
}

TEST_F(PictureCtrlTest, ItPaintsTheChosenPictureOfItsListAndNothingElse) {
  // ILC_MASK gives the list the mask that the transparent half is kept in.
  HIMAGELIST list = ImageList_Create(70, 70, ILC_COLOR24 | ILC_MASK, 1, 1);
  PLAT_HBITMAP bitmap = RedPicture();
  ASSERT_EQ(0, ImageList_AddMasked(list, bitmap, RGB(255, 0, 255)));
  // The list holds its own copy of the picture, so the bitmap can go at once.
  DeleteObject(bitmap);
  struct Case {
    const char* what;
    bool withList;
    // -100 is a mark of this table only: the loop below turns it into a call of InitialStaticCtrl
    // and never passes it on as an index.
    std::vector<int> indexes;  // given in order (SetTransparentBitMap; -100: InitialStaticCtrl)
    bool shown;
    int index;
    bool red;
  } cases[] = {
      {"picture 0", true, {0}, true, 0, true},
      {"a negative index changes nothing", true, {-2}, false, 0, false},
      {"reset: nothing until the next picture", true, {0, -100}, true, -1, false},
      {"no list", false, {0}, true, 0, false},
  };
  for (const Case& c : cases) {
    HWND top = CreateWindowExW(0, u"Static", u"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HWND control = CreateWindowExW(0, u"Static", u"", WS_CHILD, 10, 10, 80, 80, top, nullptr, nullptr, nullptr);
    // The control is created hidden, and IsWindowVisible also needs a visible parent. With the
    // parent shown, the result depends on the control alone.
    ShowWindow(top, SW_SHOWNOACTIVATE);
    statmon::CBDStaticCtrl picture;
    ASSERT_TRUE(picture.Attach(control));
    if (c.withList) picture.SetImageList(list);
    for (int index : c.indexes) {
      if (index == -100) picture.InitialStaticCtrl();
      else picture.SetTransparentBitMap(index, 0, 0, 70, 70);
    }
    EXPECT_EQ(c.shown, IsWindowVisible(control) != FALSE) << c.what;
    EXPECT_EQ(c.index, picture.index()) << c.what;
    RECT r{};
    GetWindowRect(control, &r);
    EXPECT_EQ(80, r.right - r.left) << c.what << ": the control keeps its own size";
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(plat::ui::SnapshotPixels(top, &width, &height, &pixels));
    // Drops the top byte, which carries no colour.
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * width + x)] & 0xFFFFFF; };
    // The control sits at 10, 10 in its parent, so this is its point 50, 20. The picture is red
    // from x = 35, so red here means it was painted.
    EXPECT_EQ(c.red, at(10 + 50, 10 + 20) == 0xFF0000u) << c.what;
    // Point 10, 20 lies in the magenta half; that colour would show if the mask were ignored.
    EXPECT_NE(0xFF00FFu, at(10 + 10, 10 + 20)) << c.what << ": the magenta half is transparent";
    // Destroying the parent destroys the control too, and the attached object must then have let
    // go of its handle.
    DestroyWindow(top);
    EXPECT_EQ(nullptr, picture.m_hWnd);
  }
  // Goes last, because the pictures of the cases above share this one list.
  ImageList_Destroy(list);
}

}  // namespace
}  // namespace statmon_test
