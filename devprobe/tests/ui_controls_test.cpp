// The probe's dialogs and their checked edit fields, driven by the scripted
// user over the probe's own dialog templates.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "plat/ui_script.h"
#include "sysroot_fixture.h"
#include "ui/edit_controls.h"
#include "ui/ui_dialog.h"
#include "ui_tools.h"
#include "win/window.h"
#include "win/winuser.h"

namespace {

using devprobe::CUiDialog;
using devprobe::CUiEditControl;
using plat::ui::Click;
using plat::ui::Type;

// A dialog that binds edit controls when it opens, passes them its
// commands, and lets the test look at them when button `doneId` is pressed
// (OK; a wizard page has none, so one of its own buttons stands in).
class ProbeDialog : public CUiDialog {
 public:
  ProbeDialog(UINT id, std::vector<CUiEditControl*> controls, int doneId = IDOK)
      : CUiDialog(id), controls_(std::move(controls)), doneId_(doneId) {}
  std::function<void(HWND)> onInit, onOk;
  INT_PTR OnInitDialog() override {
    if (onInit) onInit(window_);
    return 1;
  }
  INT_PTR OnCommand(int id, HWND control, int code) override {
    for (CUiEditControl* c : controls_) c->OnCommand(id, control, code);
    if (id == doneId_ && code == BN_CLICKED) {
      if (onOk) onOk(window_);
      EndDialog(window_, IDOK);
      return 1;
    }
    return CUiDialog::OnCommand(id, control, code);
  }

 private:
  std::vector<CUiEditControl*> controls_;
  int doneId_;
};

std::u16string Text(HWND dialog, int id) {
  char16_t t[300] = {0};
  GetDlgItemTextW(dialog, id, t, 300);
  return t;
}

class ProbeUi : public pcltest::SysRootTest {
 protected:
  void SetUp() override { plat::ui::ResetScript(); }
  devprobe::CUiTools tools_{1033};
};

TEST_F(ProbeUi, MissingTemplateIsAnInternalError) {
  CUiDialog dialog(3999);
  EXPECT_EQ(dialog.DoModal(&tools_, nullptr), -1);
  const auto boxes = plat::ui::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"An internal error has occurred.");
  EXPECT_EQ(boxes[0].caption, u"Error");
}

TEST_F(ProbeUi, PlainDialogEndsWithOkCancelAndEscape) {
  struct Case {
    plat::ui::Action action;
    INT_PTR result;
  } cases[] = {{Click(IDOK), IDOK}, {Click(IDCANCEL), IDCANCEL}, {plat::ui::Key(VK_ESCAPE), IDCANCEL}};
  for (const Case& c : cases) {
    plat::ui::ResetScript();
    plat::ui::PushAction(c.action);
    CUiDialog dialog(3101);
    EXPECT_EQ(dialog.DoModal(&tools_, nullptr), c.result);
    EXPECT_EQ(dialog.window(), nullptr);
    EXPECT_TRUE(plat::ui::MessageBoxCalls().empty());
  }
}

TEST_F(ProbeUi, OctetFieldsTakeNumbersUpTo255) {
  devprobe::CTcpipControl ip(3301);
  ProbeDialog dialog(3101, {&ip});
  std::vector<std::u16string> shown;
  bool valid = true, setShort = true, setLarge = true;
  std::string text;
  dialog.onInit = [&](HWND d) { ip.Init(d, "10.0.0.1"); };
  dialog.onOk = [&](HWND d) {
    for (int id = 3301; id <= 3304; ++id) shown.push_back(Text(d, id));
    valid = ip.GetText(&text);
    setShort = ip.SetText("1.2.3");
    setLarge = ip.SetText("1.2.300.4");
  };
  plat::ui::PushActions({Type(3301, u"300"), Type(3302, u"25x5"), Type(3303, u""), Type(3304, u"1234"), Click(IDOK)});
  EXPECT_EQ(dialog.DoModal(&tools_, nullptr), IDOK);
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"30", u"255", u"", u"123"}));
  EXPECT_FALSE(valid) << "an empty octet makes no address";
  EXPECT_FALSE(setShort);
  EXPECT_FALSE(setLarge);

  devprobe::CTcpipControl again(3301);
  ProbeDialog second(3101, {&again});
  second.onInit = [&](HWND d) { again.Init(d, "192.168.0.200"); };
  second.onOk = [&](HWND) { valid = again.GetText(&text); };
  plat::ui::PushActions({Type(3304, u"7"), Click(IDOK)});
  EXPECT_EQ(second.DoModal(&tools_, nullptr), IDOK);
  EXPECT_TRUE(valid);
  EXPECT_EQ(text, "192.168.0.7");
}

TEST_F(ProbeUi, AddressAndIpxFieldsUndoWhatDoesNotFit) {
  devprobe::CInetAddrControl address(3350);
  devprobe::CIpxControl ipx(3305);
  ProbeDialog dialog(3004, {&address, &ipx}, 3204);
  std::u16string shownAddress, shownNet, shownNode;
  std::string addressText, ipxText;
  bool addressValid = false, ipxValid = false;
  dialog.onInit = [&](HWND d) {
    address.Init(d, "");
    ipx.Init(d, "");
  };
  dialog.onOk = [&](HWND d) {
    shownAddress = Text(d, 3350);
    shownNet = Text(d, 3305);
    shownNode = Text(d, 3306);
    addressValid = address.GetText(&addressText);
    ipxValid = ipx.GetText(&ipxText);
  };
  plat::ui::PushActions({Type(3350, u"print er_01.lan"), Type(3305, u"00ab12g"), Type(3306, u"0123456789ab"),
                         Click(3204)});
  EXPECT_EQ(dialog.DoModal(&tools_, nullptr), IDOK);
  EXPECT_EQ(shownAddress, u"printer_01.lan");
  EXPECT_TRUE(addressValid);
  EXPECT_EQ(addressText, "printer_01.lan");
  EXPECT_EQ(shownNet, u"00AB12") << "g is undone, lower-case hexadecimal shown in upper case";
  EXPECT_EQ(shownNode, u"0123456789AB");
  EXPECT_FALSE(ipxValid) << "a network part of 6 digits";

  plat::ui::PushActions({Type(3305, u"0000ab12"), Type(3306, u"0123456789ab"), Click(3204)});
  EXPECT_EQ(dialog.DoModal(&tools_, nullptr), IDOK);
  EXPECT_TRUE(ipxValid);
  EXPECT_EQ(ipxText, "0000AB12:0123456789AB");
  EXPECT_FALSE(addressValid) << "an empty address";
}

TEST_F(ProbeUi, CommunityIsMaskedLimitedAndCheckedOnNext) {
  devprobe::CCommuNamControl community(3309);
  ProbeDialog dialog(3002, {&community}, 3201);
  std::u16string shown;
  LRESULT mask = -1;
  bool valid = true;
  dialog.onInit = [&](HWND d) {
    community.Init(d, "s3cret", true);
    mask = SendMessageW(GetDlgItem(d, 3309), EM_GETPASSWORDCHAR, 0, 0);
  };
  dialog.onOk = [&](HWND d) {
    valid = community.Validate();
    community.GetTextWide(&shown);
    EXPECT_EQ(SendMessageW(GetDlgItem(d, 3309), EM_GETPASSWORDCHAR, 0, 0), u'*') << "put back masked";
    EXPECT_EQ(GetFocus(), GetDlgItem(d, 3309));
  };
  plat::ui::PushActions({Type(3309, u"caf\u00e9"), Click(3201)});
  EXPECT_EQ(dialog.DoModal(&tools_, nullptr), IDOK);
  EXPECT_EQ(mask, u'*');
  EXPECT_FALSE(valid) << "an accented letter";
  EXPECT_EQ(shown, u"s3cret");

  // Cleared, then typed: shown plainly; 33 characters are cut to 32; half-width
  // katakana and printable ASCII pass.
  const std::u16string typed = u"ab~ \uFF76\uFF9F" + std::u16string(27, u'x');
  dialog.onOk = [&](HWND d) {
    mask = SendMessageW(GetDlgItem(d, 3309), EM_GETPASSWORDCHAR, 0, 0);
    valid = community.Validate();
    community.GetTextWide(&shown);
  };
  plat::ui::PushActions({Type(3309, u""), Type(3309, typed), Click(3201)});
  EXPECT_EQ(dialog.DoModal(&tools_, nullptr), IDOK);
  EXPECT_EQ(mask, 0);
  EXPECT_TRUE(valid);
  EXPECT_EQ(shown, typed.substr(0, 32));
}

TEST_F(ProbeUi, CommunityNotGivenHidesItsFields) {
  devprobe::CCommuNamControl community(3309);
  ProbeDialog dialog(3002, {&community}, 3201);
  std::vector<bool> visible;
  std::u16string shown = u"?";
  dialog.onInit = [&](HWND d) { community.Init(d, "hidden", false); };
  dialog.onOk = [&](HWND d) {
    for (int id : {3307, 3308, 3309}) visible.push_back(IsWindowVisible(GetDlgItem(d, id)) != 0);
    shown = Text(d, 3309);
  };
  plat::ui::PushAction(Click(3201));
  EXPECT_EQ(dialog.DoModal(&tools_, nullptr), IDOK);
  EXPECT_EQ(visible, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(shown, u"") << "the community is not put into a hidden field";
}

}  // namespace
