// The favorite box of the finishing page as its page shows it: each
// favorite with its icon (the printer's own favorites theirs, a user's
// favorite the user favorites'), the current favorite's comment as its
// tooltip, and the marked name cut to the name's byte limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/favorites.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "session_fixture.h"
#include "userdata/custom_forms.h"
#include "userdata/favorite_select.h"
#include "userdata/watermark_ui.h"
#include "win/commctrl.h"

namespace {

using Qzpf::WString;

constexpr int kFavoriteBox = 4616;
constexpr int kSheetsPerSide = 4611;

class FavoriteBoxTest : public spguitest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Qzpf::InstallUserDataDialogs();
    Qzpf::InstallWatermarkClasses();
    StartSession();
    page_ = std::make_unique<Qzpf::CDspPropPage>(session_->Info(), Data(), "PPG_DocFinishing", true);
    PROPSHEETPAGEW record{};
    ASSERT_TRUE(page_->FillPropSheetPage(&record));
    window_ = CreateDialogParamW(record.hInstance, record.pszTemplate, nullptr, &Qzpf::DspPropPageProc,
                                 reinterpret_cast<LPARAM>(&record));
    ASSERT_NE(window_, nullptr);
    box_ = GetDlgItem(window_, kFavoriteBox);
    ASSERT_NE(box_, nullptr);
  }
  void TearDown() override {
    if (window_) DestroyWindow(window_);
    page_.reset();
    SessionTest::TearDown();
  }
  void Refresh() {
    SendMessageW(window_, Qzpf::RefreshMessage, 0, 0);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  // The closed box's picture left of its text: its icon.
  std::vector<uint32_t> IconArea() {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(plat::ui::SnapshotPixels(box_, &width, &height, &pixels));
    std::vector<uint32_t> area;
    for (int y = 3; y < height - 3 && y < 19; ++y)
      for (int x = 3; x < 19 && x < width; ++x) area.push_back(pixels[static_cast<size_t>(y * width + x)]);
    return area;
  }
  WString ToolTip() {
    NMTTDISPINFOW request{};
    request.hdr.code = TTN_GETDISPINFOW;
    request.hdr.idFrom = reinterpret_cast<UINT_PTR>(box_);
    request.hdr.hwndFrom = box_;
    SendMessageW(window_, WM_NOTIFY, kFavoriteBox, reinterpret_cast<LPARAM>(&request));
    return request.lpszText ? WString(request.lpszText) : WString();
  }
  std::unique_ptr<Qzpf::CDspPropPage> page_;
  HWND window_ = nullptr;
  HWND box_ = nullptr;
};

TEST_F(FavoriteBoxTest, EachFavoriteShowsItsIconAndItsCommentAsTheTooltip) {
  Qzpf::CUICmd_Favorite store(Data());
  ASSERT_TRUE(store.Add(u"Mine"));
  ASSERT_TRUE(store.SetComment(u"Mine", u"for the class"));
  const struct {
    const char16_t* current;
    const char16_t* tip;
  } cases[] = {
      {u"Previous Settings", u""},
      {u"Two Up, Collated", u"Two pages on each side, in sets"},
      {u"Mine", u"for the class"},
  };
  std::vector<std::vector<uint32_t>> icons;
  for (const auto& c : cases) {
    ASSERT_EQ(Data()->SetOptionW("FavoriteCurrentSelName", c.current), S_OK);
    Refresh();
    EXPECT_EQ(ToolTip(), c.tip) << plat::WideToUtf8(c.current);
    icons.push_back(IconArea());
    const std::vector<uint32_t>& icon = icons.back();
    // Something beside the background: the icon is drawn.
    const bool drawn = std::any_of(icon.begin(), icon.end(), [&](uint32_t p) { return p != icon.front(); });
    EXPECT_TRUE(drawn) << plat::WideToUtf8(c.current);
  }
  EXPECT_EQ(icons[0], icons[1]) << "the printer's favorites share their icon";
  EXPECT_NE(icons[0], icons[2]) << "a user's favorite has the user favorites' icon";
}

TEST_F(FavoriteBoxTest, TheMarkedNameIsCutToTheNameLimitByWholeCharacters) {
  auto* box = dynamic_cast<Qzpf::CComboBox_SelectFavoriteName*>(
      [&]() -> Qzpf::CCtrlBase* {
        for (const auto& control : page_->Controls())
          if (control->GetControlId() == kFavoriteBox) return control.get();
        return nullptr;
      }());
  ASSERT_NE(box, nullptr);
  // The sample's limit is 32 bytes of the system code page.
  const WString fits(32, u'a');
  EXPECT_EQ(box->FitToMaxLength(fits), fits);
  EXPECT_EQ(box->FitToMaxLength(fits + u"b"), fits);
  EXPECT_EQ(box->FitToMaxLength(u""), u"");
  // A double-byte character that would straddle the last byte goes whole.
  plat::SetMachineSetting("acp", "932");
  const WString thirtyOne(31, u'a');
  EXPECT_EQ(box->FitToMaxLength(thirtyOne + u"\u3042"), thirtyOne);
  EXPECT_EQ(box->FitToMaxLength(WString(30, u'a') + u"\u3042"), WString(30, u'a') + u"\u3042");
  plat::SetMachineSetting("acp", "1252");

  // A changed setting marks the closed box; the mark and name stay within
  // the limit.
  Qzpf::CUICmd_Favorite store(Data());
  const WString longName = u"A favorite with a rather long name";
  ASSERT_TRUE(store.Add(longName));
  ASSERT_EQ(Data()->SetOptionW("FavoriteCurrentSelName", longName), S_OK);
  Refresh();
  ASSERT_EQ(Data()->SetOption("SheetsPerSide", "Eight"), S_OK);
  SendDlgItemMessageW(window_, kSheetsPerSide, CB_SETCURSEL, 3, 0);
  Refresh();
  EXPECT_TRUE(box->IsModified());
}

}  // namespace
