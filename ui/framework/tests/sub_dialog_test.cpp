// A button's sub-dialog over the sample printer: it edits its own copy of
// the page's settings, and the page takes the copy over only on OK; a
// nested sheet does the same, and a document opens only from the driver's
// folder.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/value_access.h"
#include "framework_fixture.h"
#include "ui/framework/command_actions.h"
#include "ui/framework/kinds.h"

namespace {

namespace ui = plat::ui;

// The same group number goes into both window procedures, both page descriptions and subDesc_, so
// a change here keeps them in step; a number typed in only one of those places would leave the
// sub-pages without their rows.
constexpr int32_t kSubGroup = 31;
constexpr int32_t kSubTemplate = 9100;
constexpr uint16_t kCollate = 18;

// Control 1031 has the same id in both templates, so one set of rows serves the dialog and the
// nested page alike. Template 9110 has no buttons of its own, because the property sheet around it
// brings OK and Cancel. String 9104 must stay undefined: the document test counts on that id
// naming nothing.
const char kScript[] =
    "STRING 265 \"Printer Driver\"\n"
    "STRING 9101 \"Finishing\"\n"
    "STRING 9102 \"manual.pdf\"\n"
    "STRING 9103 \"..\\\\..\\\\outside.pdf\"\n"
    "DIALOG 9100 0 0 200 100\n"
    "  STYLE DS_MODALFRAME|WS_POPUP|WS_CAPTION\n"
    "  CAPTION \"Finishing\"\n"
    "  FONT 8 \"MS Shell Dlg\"\n"
    "  AUTOCHECKBOX \"C&ollate\" 1031 7 7 100 10\n"
    "  DEFPUSHBUTTON \"OK\" 1 90 80 50 14\n"
    "  PUSHBUTTON \"Cancel\" 2 145 80 50 14\n"
    "END\n"
    "DIALOG 9110 0 0 200 100\n"
    "  STYLE DS_CONTROL|WS_CHILD\n"
    "  CAPTION \"Finishing\"\n"
    "  FONT 8 \"MS Shell Dlg\"\n"
    "  AUTOCHECKBOX \"C&ollate\" 1031 7 7 100 10\n"
    "END\n";

// Differs from NestedPageProc only in the window kind it passes on; the rows and the group are
// shared, so a difference in the results comes from the kind of window and not from the data.
INT_PTR SubDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, kSubGroup, UI_WND_DIALOG);
}
INT_PTR NestedPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, kSubGroup, UI_WND_NESTED_PAGE);
}

const CTRL_VALUE kCollateValue[] = {{kCollate, 3}};
const UI_COMMAND_ACTION kOk = {UI_ACTION_OK, nullptr};
const UI_COMMAND_ACTION kCancel = {UI_ACTION_CANCEL, nullptr};
// Ids 1 and 2 are IDOK and IDCANCEL, which ties the scripted clicks on those buttons to kOk and
// kCancel. The row count here has to match the 3 given to subGroup_.
const CTRL_DESC kSubRows[] = {
    {1031, 1, kCollateValue, UI_KIND_CHECKBOX, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1, 0, nullptr, UI_KIND_GENERIC, nullptr, &kOk, UI_NO_ID, UI_NO_ID, nullptr},
    {2, 0, nullptr, UI_KIND_GENERIC, nullptr, &kCancel, UI_NO_ID, UI_NO_ID, nullptr},
};
const PAGE_INFO kSubPage = {kSubTemplate, SubDialogProc, kSubGroup, UI_NO_ID, 0, nullptr, 0};
const SUB_DIALOG_DATA kSubData = {&kSubPage, 0, 0};
const PAGE_INFO kNestedPages[] = {{9110, NestedPageProc, kSubGroup, UI_NO_ID, 0, nullptr, 0}};
const NESTED_SHEET_DATA kNestedData = {kNestedPages, 1, 4711, 9101, 0};
// Same page as kNestedData, with both ids set to UI_NO_ID, so the sheet is refused for the missing
// ids and not for a broken page.
const NESTED_SHEET_DATA kUntitled = {kNestedPages, 1, UI_NO_ID, UI_NO_ID, 0};
const UI_COMMAND_ACTION kOpenDialog = {UI_ACTION_SUB_DIALOG, &kSubData};
const UI_COMMAND_ACTION kOpenSheet = {UI_ACTION_NESTED_SHEET, &kNestedData};
const UI_COMMAND_ACTION kOpenUntitled = {UI_ACTION_NESTED_SHEET, &kUntitled};
const CTRL_DESC kPageRows[] = {
    {1200, 0, nullptr, UI_KIND_GENERIC, nullptr, &kOpenDialog, UI_NO_ID, UI_NO_ID, nullptr},
    {1201, 0, nullptr, UI_KIND_GENERIC, nullptr, &kOpenSheet, UI_NO_ID, UI_NO_ID, nullptr},
    {1202, 0, nullptr, UI_KIND_GENERIC, nullptr, &kOpenUntitled, UI_NO_ID, UI_NO_ID, nullptr},
};

class SubDialogTest : public fwtest::SamplePageTest {
 protected:
  // The order matters: the sample page comes first, then its group table is exchanged for one that
  // also knows the sub-dialog's group, and only then is the page activated. An activation before
  // the exchange would run with a table that lacks kSubGroup.
  void SetUp() override {
    MakeSamplePage(kPageRows, 3, UI_WND_PAGE, kScript);
    subGroup_ = CTRL_GROUP{kSubRows, 3, 9999, nullptr, nullptr, 0};
    // subDesc_ keeps a pointer to subGroup_, so both are members: locals would be gone when SetUp
    // returns, while the dialogs open later, in the test body.
    subDesc_ = PAGE_DESC{kSubGroup, &subGroup_, nullptr};
    // Freed before the pointer is overwritten two lines below, as nothing else here would release
    // the first table.
    UI_DestroyGroupTable(state_.groups);
    const PAGE_DESC* pages[] = {&page_, &subDesc_};
    state_.groups = UI_CreateGroupTable(pages, 2);
    ASSERT_NE(nullptr, state_.groups);
    Notify(PSN_SETACTIVE);
  }
  // Reads the feature from the given set and keeps the low byte. The check is an EXPECT because an
  // ASSERT cannot be used in a function that returns a value; if the read fails, the zeroed slot
  // still gives a defined result.
  uint64_t Collate(const SETTINGS_SET& set) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    EXPECT_EQ(0, DM_GetValue(kCollate, set.devmode, set.second, &type, &length, &slot));
    return slot.u & 0xFF;
  }
  // The window opened by the button lives and ends inside this call, so its scripted actions have
  // to be queued beforehand and the outcome can be checked right afterwards.
  void Click(int id) { Send(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window_, id))); }
  CTRL_GROUP subGroup_ = {};
  PAGE_DESC subDesc_ = {};
};

TEST_F(SubDialogTest, TheDialogsCopyIsTakenOverOnlyOnOk) {
  struct Case {
    const char* what;
    int button;
    std::vector<ui::Action> inside;
    bool taken;
  };
  const Case cases[] = {
      {"OK in the dialog", 1200, {ui::Click(1031), ui::Click(IDOK)}, true},
      {"Cancel in the dialog", 1200, {ui::Click(1031), ui::Click(IDCANCEL)}, false},
      {"a dialog the user leaves", 1200, {ui::Click(1031)}, false},
      {"OK in the nested sheet", 1201, {ui::Click(1031), ui::Click(IDOK)}, true},
      {"Cancel in the nested sheet", 1201, {ui::Click(1031), ui::Click(IDCANCEL)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the page back to its saved values, so that the flip taken over in one OK case does not
    // become the starting point of the next.
    UI_SettingsCopy(&record_->current, &record_->saved);
    const uint64_t before = Collate(record_->current);
    ui::PushActions(c.inside);
    Click(c.button);
    // One click on the check box flips the lowest bit: a stored 0 becomes 1 after OK and a stored
    // 1 becomes 0. In the other cases the value must be the one read before the click.
    EXPECT_EQ(c.taken ? before ^ 1 : before, Collate(record_->current));
    EXPECT_EQ(before, Collate(record_->saved)) << "the page's saved settings are its own";
    // An empty queue shows that the window really opened and took the clicks. Without this check
    // the Cancel cases would also pass if nothing had been shown at all. In the third case the
    // script runs out with the dialog still open, and that has to count as leaving it without OK.
    EXPECT_EQ(0u, ui::PendingActions());
    // Clears what a failed case may have left queued, which would otherwise be played in the next
    // case's window.
    ui::ResetScript();
  }
}

TEST_F(SubDialogTest, ANestedSheetWithoutATitleIsNotShown) {
  const uint64_t before = Collate(record_->current);
  // The same two actions as in the OK case of the titled sheet: had a sheet appeared, it would
  // have used them up and flipped the value.
  ui::PushActions({ui::Click(1031), ui::Click(IDOK)});
  Click(1202);
  EXPECT_EQ(2u, ui::PendingActions()) << "nothing was shown to play them on";
  EXPECT_EQ(before, Collate(record_->current));
}

TEST_F(SubDialogTest, ADocumentOpensOnlyFromTheDriversFolder) {
  // The file is written through the host's form of the folder, while the check further down
  // compares the path in its Windows form, with a backslash.
  const std::string folder = plat::ToHostPath(plat::spooler::DriverFolder());
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before the first attempt to open it.
  std::ofstream(folder + "/manual.pdf") << "manual";
  UI_HANDLER_CTX context = {};
  UI_CtxInit(&context, window_, frame_, fwtest::kGroup, WM_COMMAND, UI_WND_PAGE);
  struct Case {
    int32_t stringId;
    int32_t opened;
  };
  // 9102 names a file of the driver; 9103 climbs out of its folder; 9104
  // is no string; the sample description names no document.
  const Case cases[] = {{9102, 1}, {9103, 0}, {9104, 0}, {UI_NO_ID, 0}};
  for (const Case& c : cases) {
    // Also empties the list of shell calls, so the count below belongs to this case alone.
    ui::ResetScript();
    EXPECT_EQ(c.opened, UI_OpenDriverDocument(&context, c.stringId)) << c.stringId;
    // Compares the answer with what really reached the shell: a refused name must leave no call
    // behind. It is an ASSERT because the lines below read element 0.
    ASSERT_EQ(static_cast<size_t>(c.opened), ui::ShellCalls().size());
    if (c.opened) {
      EXPECT_EQ(u"open", ui::ShellCalls()[0].verb);
      EXPECT_EQ(plat::spooler::DriverFolder() + u"\\manual.pdf", ui::ShellCalls()[0].file);
    }
  }
}

TEST(DeviceAddressTest, OnlyAddressesAndHostNamesWithAPortPass) {
  struct Case {
    const char16_t* address;
    int ok;
  };
  // The accepted forms are an IPv4 address, a bracketed IPv6 address and a host name, the first
  // two also shown with a port. A port lies between 1 and 65535, so 0 and 65536 fail, and so does
  // 080 for its leading zero. Text made only of numbers and dots must be a full IPv4 address:
  // 1.2.3 does not pass as a host name.
  const Case cases[] = {
      {u"192.168.0.10", 1},
      {u"10.0.0.1:8080", 1},
      {u"[fe80::1]", 1},
      {u"[2001:db8::5]:443", 1},
      {u"printer-3.office.example", 1},
      {u"printer", 1},
      {u"256.1.1.1", 0},
      {u"1.2.3", 0},
      {u"10.0.0.1:0", 0},
      {u"10.0.0.1:65536", 0},
      {u"host/../admin", 0},
      {u"host?x=1", 0},
      {u"user@host", 0},
      {u"-host", 0},
      {u"host name", 0},
      {u"[fe80::1", 0},
      {u"", 0},
      {u"javascript:alert(1)", 0},
      // Forms a resolver reads otherwise than a user means them.
      {u"01.2.3.4", 0},
      {u"[1::2::3]", 0},
      {u"[12345::]", 0},
      {u"10.0.0.1:080", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.ok, UI_IsDeviceAddress(c.address)) << std::string(c.address, c.address + 1);
  }
  pcltest::ScopedSysRoot root;
  EXPECT_EQ(1, UI_OpenDeviceAddress(nullptr, u"10.0.0.1:8080"));
  EXPECT_EQ(0, UI_OpenDeviceAddress(nullptr, u"10.0.0.1/x"));
  // Two addresses were tried but one call is expected: the one with a path has to be refused
  // before the shell is reached.
  ASSERT_EQ(1u, ui::ShellCalls().size());
  EXPECT_EQ(u"http://10.0.0.1:8080/", ui::ShellCalls()[0].file);
  // This test has no fixture of its own, so it clears the recorded call itself instead of leaving
  // it to a later test.
  ui::ResetScript();
}

}  // namespace
