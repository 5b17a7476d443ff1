// The list of printers a search found, as the broadcast page shows it: the
// entries in their order with their version codes, and the horizontal
// scrolling that an entry too wide for the list brings.
#include <gtest/gtest.h>

#include <string>

#include "adc_device.h"
#include "sysroot_fixture.h"
#include "win/wingdi.h"
#include "win/winuser.h"

namespace {

class FoundList : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    list_ = CreateWindowExW(0, u"ListBox", u"", WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | LBS_USETABSTOPS, 0, 0, 412,
                            120, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(list_, nullptr);
  }
  void TearDown() override { DestroyWindow(list_); }
  // The width in the list's font.
  int Width(const std::u16string& text) const {
    HDC dc = GetDC(list_);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list_, WM_GETFONT, 0, 0)));
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(list_, dc);
    return size.cx;
  }
  HWND list_ = nullptr;
};

TEST_F(FoundList, AnEntryWiderThanTheListMakesItScroll) {
  const std::string wideName = "OFFICE-C45 in the print room at the far end of the second floor, by the stairs";
  const std::u16string wide = u"fd00:77:0:1:2:3:4:5\t" + std::u16string(wideName.begin(), wideName.end());
  ASSERT_GT(Width(wide), 520) << "the entry meant to be too wide is not";
  devprobe::FoundPrinters found;
  found.Add("10.0.0.7\tOFFICE-C45", 0);
  devprobe::ShowFoundPrinters(list_, found);
  // Narrow entries: no scrolling.
  EXPECT_EQ(SendMessageW(list_, LB_GETHORIZONTALEXTENT, 0, 0), 0);

  devprobe::FoundPrinters more;
  more.Add("fd00:77:0:1:2:3:4:5\t" + wideName, 2);
  more.Add("10.0.0.8\tOFFICE-C55", 0);
  devprobe::ShowFoundPrinters(list_, more);
  ASSERT_EQ(SendMessageW(list_, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageW(list_, LB_GETITEMDATA, 1, 0), 2);
  EXPECT_EQ(SendMessageW(list_, LB_GETITEMDATA, 2, 0), 0);
  // The wide entry sets the extent; the narrow one after it keeps it.
  const int extent = static_cast<int>(SendMessageW(list_, LB_GETHORIZONTALEXTENT, 0, 0));
  EXPECT_EQ(extent, Width(wide));
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(list_, SB_HORZ, &info));
  RECT client;
  GetClientRect(list_, &client);
  EXPECT_EQ(info.nMax, extent - 1);
  EXPECT_EQ(static_cast<int>(info.nPage), client.right - client.left);
  // The user scrolls to the end of the entries and back.
  SendMessageW(list_, WM_HSCROLL, SB_RIGHT, 0);
  EXPECT_EQ(GetScrollPos(list_, SB_HORZ), extent - (client.right - client.left));
  SendMessageW(list_, WM_HSCROLL, SB_LINELEFT, 0);
  EXPECT_EQ(GetScrollPos(list_, SB_HORZ), extent - (client.right - client.left) - 8);
  SendMessageW(list_, WM_HSCROLL, SB_LEFT, 0);
  EXPECT_EQ(GetScrollPos(list_, SB_HORZ), 0);
}

}  // namespace
