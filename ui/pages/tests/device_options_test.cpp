// The device options page: which addresses a web page or a query may be
// opened at, the web page itself, and what a device that does not answer
// leaves behind.
#include <gtest/gtest.h>

#include <string>

#include "pages_fixture.h"
#include "ui/framework/kinds.h"
#include "ui/pages/device_options.h"

namespace {

using pagetest::PageTest;

TEST(DeviceAddress, OnlyAddressesAndHostNamesWithAnOptionalPort) {
  const struct {
    const char16_t* address;
    int accepted;
  } cases[] = {
      {u"127.0.0.1", 1},
      {u"127.0.0.1:8080", 1},
      {u"[::1]", 1},
      {u"[::1]:631", 1},
      {u"[fe80::1:2:3:4]", 1},
      {u"[::ffff:127.0.0.1]", 1},
      {u"[1:2:3:4:5:6:7:8]", 1},
      {u"printer.example", 1},
      {u"printer-2.office.example:9100", 1},
      {u"localhost", 1},
      // Refused: anything that could carry more than an address.
      {u"", 0},
      {u"127.0.0.1:0", 0},
      {u"127.0.0.1:65536", 0},
      {u"127.0.0.1:", 0},
      {u"127.0.0.1:+80", 0},
      {u"256.1.1.1", 0},
      {u"1.2.3", 0},
      {u"01.2.3.4", 0},
      {u"::1", 0},
      {u"[::1", 0},
      {u"[::1]x", 0},
      {u"[1::2::3]", 0},
      {u"[1:2:3:4:5:6:7:8:9]", 0},
      {u"[12345::]", 0},
      {u"-printer", 0},
      {u"printer-", 0},
      {u"pr inter", 0},
      {u"printer/../admin", 0},
      {u"printer?x=1", 0},
      {u"user@printer", 0},
      {u"printer\"; calc", 0},
      {u"a..b", 0},
      {u"javascript:alert(1)", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.accepted, PAGE_CheckDeviceAddress(c.address)) << plat::WideToUtf8(c.address);
  }
  const std::u16string longLabel(64, u'a');
  EXPECT_EQ(0, PAGE_CheckDeviceAddress(longLabel.c_str()));
  EXPECT_EQ(1, PAGE_CheckDeviceAddress(longLabel.substr(1).c_str()));
  EXPECT_EQ(0, PAGE_CheckDeviceAddress(nullptr));
}

class DeviceOptionsTest : public PageTest {
 protected:
  static const CTRL_VALUE kBidiValue[];
  static const CTRL_VALUE kAddressValue[];
  static const CTRL_DESC kRows[];
  // The number of optional feeders, in the width the settings keep it.
  int64_t Feeders() {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    uint64_t slot = 0;
    if (DM_GetValue(4357, record_->current.devmode, record_->current.second, &type, &length, &slot) != 0) return -1;
    return static_cast<int64_t>(length >= 8 ? slot : slot & ((uint64_t{1} << (8 * length)) - 1));
  }
};
const CTRL_VALUE DeviceOptionsTest::kBidiValue[] = {{5199, 3}};
const CTRL_VALUE DeviceOptionsTest::kAddressValue[] = {{8213, 3}};
const CTRL_DESC DeviceOptionsTest::kRows[] = {
    {1753, 1, kBidiValue, UI_KIND_CHECKBOX, PAGE_BidiCheckHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1750, 1, kAddressValue, UI_KIND_EDIT, PAGE_AddressEditHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1749, 0, nullptr, UI_KIND_GENERIC, PAGE_QueryButtonHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
};

// The web page is the one of the device that answers: without a device
// probe beside the driver no stored address opens one, checked or not.
TEST_F(DeviceOptionsTest, TheStoredAddressAloneOpensNoWebPage) {
  MakePage(kRows, 3);
  for (const std::u16string address : {u"127.0.0.1:8080", u"[::1]", u"", u"127.0.0.1 -new-window", u"a\"b"}) {
    const size_t before = plat::ui::ShellCalls().size();
    SetText(8213, address);
    EXPECT_EQ(0, PAGE_OpenDeviceWebPage(window_)) << plat::WideToUtf8(address);
    EXPECT_EQ(before, plat::ui::ShellCalls().size());
  }
}

// Checking the status link while the printer cannot be asked unchecks it
// again and drops the address and community; the query button does the
// same and turns the link off.
TEST_F(DeviceOptionsTest, ADeviceThatDoesNotAnswerLeavesNoLinkAndNoAddress) {
  MakePage(kRows, 3);
  HWND box = GetDlgItem(window_, 1753);
  for (const std::u16string& address : {std::u16string(u"not an address"), std::u16string()}) {
    SetText(8213, address);
    SetText(8212, u"public");
    SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
    Call(PAGE_BidiCheckHandler, WM_COMMAND, &kRows[0], MAKEWPARAM(1753, BN_CLICKED));
    EXPECT_EQ(BST_UNCHECKED, SendMessageW(box, BM_GETCHECK, 0, 0));
    EXPECT_EQ(u"", Text(8213));
    EXPECT_EQ(u"", Text(8212));
    EXPECT_EQ(0, Number(5199));
  }
  SetNumber(5199, 1);
  SetText(8213, u"bad address!");
  SetText(8212, u"public");
  Call(PAGE_QueryButtonHandler, WM_COMMAND, &kRows[2], MAKEWPARAM(1749, BN_CLICKED));
  EXPECT_EQ(0, Number(5199));
  EXPECT_EQ(u"", Text(8213));
  EXPECT_EQ(u"", Text(8212));
}

TEST_F(DeviceOptionsTest, ChangingAnInstalledOptionDropsTheAddress) {
  MakePage(kRows, 3);
  struct Case {
    uint16_t changed;
    bool dropped;
  } cases[] = {{4099, true}, {4369, true}, {6145, true}, {6415, true}, {18, false}, {8213, false}, {5199, false}};
  for (const Case& c : cases) {
    SetText(8213, u"127.0.0.1");
    SetText(8212, u"public");
    Call(PAGE_AddressEditHandler, UI_MSG_AFTER_CHANGE, &kRows[1], 0, {c.changed});
    EXPECT_EQ(c.dropped ? u"" : u"127.0.0.1", Text(8213)) << c.changed;
    EXPECT_EQ(c.dropped ? u"" : u"public", Text(8212)) << c.changed;
  }
  // Without an address the link cannot stay on.
  SetText(8213, u"");
  SetNumber(5199, 1);
  UI_HANDLER_CTX context;
  UI_CtxInit(&context, window_, frame_, pagetest::kGroup, UI_MSG_AFTER_CHANGE, UI_WND_PAGE);
  EXPECT_EQ(1, PAGE_ClearBidiWithoutAddress(&context));
  EXPECT_EQ(0, Number(5199));
  EXPECT_EQ(0, PAGE_ClearBidiWithoutAddress(&context));
}

// A query the device does not answer leaves the installed options alone.
TEST_F(DeviceOptionsTest, AFailedQueryKeepsTheInstalledOptions) {
  MakePage(kRows, 3);
  SetNumber(4101, 1);
  SetNumber(4357, 2);
  for (const std::u16string& address : {std::u16string(u"bad address!"), std::u16string()}) {
    SetText(8213, address);
    Call(PAGE_QueryButtonHandler, WM_COMMAND, &kRows[2], MAKEWPARAM(1749, BN_CLICKED));
    EXPECT_EQ(1, Number(4101));
    EXPECT_EQ(2, Feeders());
    EXPECT_EQ(0, Number(5199));
  }
}

}  // namespace
