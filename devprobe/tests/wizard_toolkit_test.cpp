// The wizard part of the probe's dialog toolkit: template copies in the
// caller's language, the page limit of a sheet, the buttons of each page
// kind and the steps Next and Back take, the title font and the icon.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "plat/ui_script.h"
#include "sysroot_fixture.h"
#include "ui/ui_wizard.h"
#include "ui_tools.h"
#include "win/module.h"
#include "win/prsht.h"
#include "win/wingdi.h"
#include "win/winuser.h"

namespace {

using devprobe::CUiWizPage;
using devprobe::CUiWizard;
using plat::ui::Click;

class WizardToolkit : public pcltest::SysRootTest {
 protected:
  void SetUp() override { plat::ui::ResetScript(); }
  // The bytes of a resource of the probe's module in one language.
  std::vector<uint8_t> Resource(UINT id, LPCWSTR type, WORD language) const {
    HRSRC r = language ? FindResourceExW(tools_.module(), type, MAKEINTRESOURCEW(id), language)
                       : FindResourceW(tools_.module(), MAKEINTRESOURCEW(id), type);
    if (!r) return {};
    const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(tools_.module(), r)));
    return std::vector<uint8_t>(bytes, bytes + SizeofResource(tools_.module(), r));
  }
  devprobe::CUiTools tools_{1033};
};

// A page that tells when it goes and what its dialog showed.
struct TracedPage : CUiWizPage {
  TracedPage(CUiWizard* w, UINT id, UINT previous, UINT next, Kind kind, bool* deleted = nullptr)
      : CUiWizPage(w, id, previous, next, kind), deleted_(deleted) {}
  ~TracedPage() override {
    if (deleted_) *deleted_ = true;
  }
  INT_PTR OnInitDialog() override {
    titleFont = SendDlgItemMessageW(window_, 2103, WM_GETFONT, 0, 0);
    textFont = SendDlgItemMessageW(window_, 2104, WM_GETFONT, 0, 0);
    return 1;
  }
  bool* deleted_;
  LRESULT titleFont = 0, textFont = 0;
};

TEST_F(WizardToolkit, TemplateCopiesAreTheResourceInTheChosenLanguage) {
  struct Case {
    WORD language;
    WORD found;  // the language of the resource copied; 0 the platform's choice
  };
  const Case cases[] = {{1033, 1033}, {1041, 1041}, {2052, 2052}, {0x0C04, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    devprobe::CUiTools tools(c.language);
    const std::vector<uint8_t> copy = tools.CopyDialogTemplate(3004);
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(copy, Resource(3004, RT_DIALOG, c.found));
    EXPECT_EQ(tools.DialogLanguage(3004), c.found);
  }
  EXPECT_NE(devprobe::CUiTools(1041).CopyDialogTemplate(3002), tools_.CopyDialogTemplate(3002));
  EXPECT_TRUE(tools_.CopyDialogTemplate(3999).empty()) << "no such dialog";
}

// A sheet holds 100 pages: the 101st is deleted and refused, as is a page
// whose template is missing.
TEST_F(WizardToolkit, AddPageRefusesThe101stAndPagesWithoutTemplate) {
  CUiWizard wizard(&tools_);
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(wizard.AddPage(new TracedPage(&wizard, 3002, 0, 0, CUiWizPage::kFirst)));
  bool deleted = false;
  EXPECT_FALSE(wizard.AddPage(new TracedPage(&wizard, 3002, 0, 0, CUiWizPage::kFirst, &deleted)));
  EXPECT_TRUE(deleted);
  EXPECT_EQ(wizard.pageCount(), 100u);

  CUiWizard other(&tools_);
  deleted = false;
  EXPECT_FALSE(other.AddPage(new TracedPage(&other, 3999, 0, 0, CUiWizPage::kFirst, &deleted)));
  EXPECT_TRUE(deleted);
  EXPECT_EQ(other.DoModal(nullptr), -1) << "a wizard without pages does not run";
}

// Each kind shows its buttons; Next to a dialog no page has takes the
// sheet's own step to the following page, Back goes to the page named.
// 3203, 3401 and 3204 exist on one page each: clicking one proves that
// page is shown.
TEST_F(WizardToolkit, ButtonsOfEachKindAndTheStepsTheyTake) {
  CUiWizard wizard(&tools_);
  auto* first = new TracedPage(&wizard, 3002, 0, 9999, CUiWizPage::kFirst);
  auto* middle = new TracedPage(&wizard, 3003, 3002, 3004, CUiWizPage::kMiddle);
  first->SetTitle(2103, 9);
  middle->SetTitle(2103, 9);
  ASSERT_TRUE(wizard.AddPage(first));
  ASSERT_TRUE(wizard.AddPage(middle));
  ASSERT_TRUE(wizard.AddPage(new TracedPage(&wizard, 3004, 3003, 0, CUiWizPage::kLast)));
  EXPECT_EQ(wizard.FindPage(3003), middle);
  EXPECT_EQ(wizard.FindPage(3101), nullptr);
  plat::ui::PushActions({Click(ID_WIZBACK), Click(3203), Click(ID_WIZNEXT), Click(3401), Click(ID_WIZBACK),
                         Click(3203), Click(ID_WIZNEXT), Click(ID_WIZNEXT), Click(3204), Click(ID_WIZNEXT),
                         Click(ID_WIZFINISH)});
  EXPECT_EQ(wizard.DoModal(nullptr), 1);
  const std::vector<std::string> expected = {
      "control 12323 is disabled", "clicked 3203", "clicked 12324", "clicked 3401", "clicked 12323",
      "clicked 3203",              "clicked 12324", "clicked 12324", "clicked 3204", "control 12324 is hidden",
      "clicked 12325"};
  std::vector<std::string> effects;
  for (const auto& p : plat::ui::PlayedActions()) effects.push_back(p.effect.substr(0, p.effect.find(';')));
  EXPECT_EQ(effects, expected);
  // The titles are bold: a font of their own, made once for every page.
  EXPECT_NE(first->titleFont, 0);
  EXPECT_NE(first->titleFont, first->textFont);
  EXPECT_EQ(first->titleFont, middle->titleFont);
}

// The wizard's icon: an icon file of a 32- and a 16-pixel image.
TEST_F(WizardToolkit, IconOfTheWizard) {
  const std::vector<uint8_t> ico = Resource(2001, RT_ICON, 0);
  ASSERT_GE(ico.size(), 6u + 2 * 16u);
  const uint8_t header[] = {0, 0, 1, 0, 2, 0};
  EXPECT_EQ(std::memcmp(ico.data(), header, sizeof header), 0);
  EXPECT_EQ(ico[6], 32);
  EXPECT_EQ(ico[6 + 16], 16);
  HICON icon = LoadIconW(tools_.module(), MAKEINTRESOURCEW(2001));
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  EXPECT_TRUE(GetIconInfo(icon, &info));
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  DestroyIcon(icon);
}

}  // namespace
