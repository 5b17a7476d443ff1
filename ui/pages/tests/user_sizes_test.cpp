// The user-defined paper sizes of the device sheet's accounting page, on
// the installed sample printer: typed sizes read and checked, the list's
// lines, and the twenty slots stored as the printer's forms and settings
// through the scripted user.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "core/feature_table.h"
#include "core/forms.h"
#include "core/value_access.h"
#include "entry_test_support.h"
#include "plat/ui_script.h"
#include "ui/pages/user_sizes.h"
#include "ui/property_sheets.h"
#include "win/winspool.h"
#include "win/winuser.h"

namespace {

namespace ui = plat::ui;


class UserSizesTest : public uitest::InstalledPrinterTest {
 protected:
  void TearDown() override {
    ui::ResetScript();
    uitest::InstalledPrinterTest::TearDown();
  }
  // The device sheet as its administrator opens it, with the actions.
  bool Sheet(const std::vector<ui::Action>& actions) {
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE admin = nullptr;
    EXPECT_TRUE(OpenPrinterW(&printerName_[0], &admin, &all));
    ui::ClearMessageBoxes();
    ui::PushActions(actions);
    const bool ok = UI_PrinterProperties(nullptr, admin) != FALSE;
    ClosePrinter(admin);
    return ok;
  }
  // The spooler's form of a slot: width and length in tenths of a
  // millimetre, {-1, -1} when there is none.
  std::pair<int, int> Form(int slot) {
    const std::u16string name = u"Custom" + plat::Utf8ToWide(std::to_string(slot + 1));
    BYTE buffer[512] = {};
    DWORD needed = 0;
    if (!GetFormW(printer_, const_cast<LPWSTR>(name.c_str()), 1, buffer, sizeof buffer, &needed)) return {-1, -1};
    const auto* form = reinterpret_cast<const FORM_INFO_1W*>(buffer);
    return {static_cast<int>(form->Size.cx / 100), static_cast<int>(form->Size.cy / 100)};
  }
  // The printer-wide settings.
  std::vector<BYTE> Settings() {
    DDD_MODEL* model = DDD_OpenModel(printer_);
    std::vector<BYTE> second(DM_SECOND_SIZE, 0);
    EXPECT_EQ(1, DM_GetUpgradedPrinterSettings(printer_, second.data(), model));
    DDD_CloseModel(model);
    return second;
  }
  static int64_t Number(const std::vector<BYTE>& second, DM_FEATURE_ID id) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    if (DM_GetValue(id, nullptr, second.data(), &type, &length, &slot) != 0) return -1;
    return static_cast<int64_t>(slot.u & 0xFFFF);
  }
  static std::u16string Text(const std::vector<BYTE>& second, DM_FEATURE_ID id) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    if (DM_GetValue(id, nullptr, second.data(), &type, &length, &slot) != 0 || slot.p == nullptr) return u"?";
    return static_cast<const char16_t*>(slot.p);
  }
  static std::string Played() {
    std::string out;
    for (const auto& p : ui::PlayedActions()) out += p.effect + (p.done ? "" : " (not done)") + "\n";
    for (const auto& b : ui::MessageBoxCalls()) out += "box: " + plat::WideToUtf8(b.text) + "\n";
    return out;
  }
  static std::vector<std::u16string> Boxes() {
    std::vector<std::u16string> out;
    for (const auto& box : ui::MessageBoxCalls()) out.push_back(box.text);
    return out;
  }
};

TEST_F(UserSizesTest, TypedSizesAreReadWithoutOverflowAndShownInTheirUnit) {
  struct Parse {
    const char16_t* text;
    int32_t unit;
    int32_t value;
  };
  const Parse parses[] = {
      {u"210", 0, 2100},        {u"210.5", 0, 2105},      {u"210.55", 0, -1},  // one decimal in millimetres
      {u"8.5", 1, 850},         {u"8.55", 1, 855},        {u"8.555", 1, -1},
      {u".5", 0, 5},            {u"", 0, -1},             {u".", 0, -1},
      {u"21a", 0, -1},          {u"-210", 0, -1},         {u"2.1.0", 0, -1},
      {u"99999", 0, 999990},    {u"999999", 0, -1},       // no paper is that large: no overflow either
      {u"99999999999999", 1, -1},
  };
  for (const Parse& p : parses) {
    EXPECT_EQ(p.value, PAGE_ParseSizeText(p.text, p.unit)) << plat::WideToUtf8(p.text) << " unit " << p.unit;
  }
  struct Shown {
    int32_t value;
    int32_t unit;
    const char16_t* text;
  };
  const Shown shown[] = {{2100, 0, u"210.0"}, {2105, 0, u"210.5"}, {850, 1, u"8.50"}, {5, 1, u"0.05"}};
  for (const Shown& s : shown) {
    WCHAR text[32] = {};
    ASSERT_EQ(1, PAGE_FormatSizeValue(s.value, text, 32, s.unit));
    EXPECT_EQ(std::u16string(s.text), std::u16string(text));
  }
  WCHAR tiny[4] = {};
  EXPECT_EQ(0, PAGE_FormatSizeValue(2100, tiny, 4, 0)) << "does not fit";

  // The list: name, size and label between tabs; lengths under 100 mm
  // take two places.
  const struct {
    int32_t width, length, unit;
    const char16_t* line;
  } lines[] = {{2100, 2970, 0, u"Custom1\t210x297 mm\tMy paper"},
               {980, 999, 0, u"Custom1\t 98x99 mm\tMy paper"},
               {2159, 2794, 1, u"Custom1\t 8.50x11.00\"\tMy paper"}};
  for (const auto& l : lines) {
    WCHAR line[128] = {};
    ASSERT_EQ(1, PAGE_UserSizeLine(u"Custom1", l.width, l.length, u"My paper", l.unit, 0, line, 128));
    EXPECT_EQ(std::u16string(l.line), std::u16string(line));
  }
}

TEST_F(UserSizesTest, TwentySlotsAreStoredAsThePrintersFormsAndSettings) {
  std::vector<ui::Action> actions = {ui::ChooseTabTitled(u"Accounting"), ui::Click(USIZE_CTRL_BUTTON)};
  for (int n = 0; n < USIZE_SLOTS; ++n) {
    actions.push_back(ui::PickIndex(USIZE_CTRL_LIST, n));
    actions.push_back(ui::Type(USIZE_CTRL_WIDTH, plat::Utf8ToWide(std::to_string(100 + n))));
    actions.push_back(ui::Type(USIZE_CTRL_LENGTH, plat::Utf8ToWide(std::to_string(200 + n) + ".5")));
    actions.push_back(ui::Type(USIZE_CTRL_LABEL, u"Size " + plat::Utf8ToWide(std::to_string(n + 1))));
  }
  actions.push_back(ui::Click(USIZE_CTRL_OK));
  actions.push_back(ui::Click(IDOK));
  ASSERT_TRUE(Sheet(actions)) << Played();
  EXPECT_EQ(0u, ui::PendingActions()) << Played();
  EXPECT_TRUE(Boxes().empty()) << Played();
  const std::vector<BYTE> second = Settings();
  for (int n = 0; n < USIZE_SLOTS; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(std::make_pair(1000 + 10 * n, 2005 + 10 * n), Form(n)) << Played();
    EXPECT_EQ(1000 + 10 * n, Number(second, static_cast<DM_FEATURE_ID>(USIZE_WIDTH_BASE + n)));
    EXPECT_EQ(2005 + 10 * n, Number(second, static_cast<DM_FEATURE_ID>(USIZE_LENGTH_BASE + n)));
    EXPECT_EQ(u"Size " + plat::Utf8ToWide(std::to_string(n + 1)),
              Text(second, static_cast<DM_FEATURE_ID>(USIZE_LABEL_BASE + n)));
  }

  // The sheet opened again shows the stored sizes; Cancel writes nothing.
  ASSERT_FALSE(Sheet({ui::ChooseTabTitled(u"Accounting"), ui::Click(USIZE_CTRL_BUTTON), ui::PickIndex(USIZE_CTRL_LIST, 3),
                      ui::Type(USIZE_CTRL_WIDTH, u"150"), ui::Click(USIZE_CTRL_CANCEL), ui::Click(IDCANCEL)}))
      << Played();
  EXPECT_EQ(std::make_pair(1030, 2035), Form(3));
}

TEST_F(UserSizesTest, SizesOutsideTheLimitsOrTurnedAreRefused) {
  // The sample's custom size goes from 98 x 148 mm to 297 x 432 mm.
  struct Case {
    const char* what;
    std::vector<ui::Action> middle;  // after the dialog opened, before OK
    const char16_t* message;         // what the box says
    std::pair<int, int> form;        // slot 0's form after OK
  };
  const Case cases[] = {
      {"two decimals in millimetres", {ui::Type(USIZE_CTRL_WIDTH, u"210.55")}, u"must be between",
       {2100, 2970}},
      {"a width below the smallest", {ui::Type(USIZE_CTRL_WIDTH, u"50")}, u"must be between", {2100, 2970}},
      {"a length above the largest", {ui::Type(USIZE_CTRL_LENGTH, u"500")}, u"must be between", {2100, 2970}},
      // Wider than long: the two are exchanged and shown again.
      {"a slot wider than long", {ui::Type(USIZE_CTRL_WIDTH, u"297"), ui::Type(USIZE_CTRL_LENGTH, u"210")},
       u"exchanged", {2100, 2970}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::ResetScript();
    std::vector<ui::Action> actions = {ui::ChooseTabTitled(u"Accounting"), ui::Click(USIZE_CTRL_BUTTON)};
    actions.insert(actions.end(), c.middle.begin(), c.middle.end());
    // The first OK is refused; the second takes what the dialog shows.
    actions.insert(actions.end(), {ui::Click(USIZE_CTRL_OK), ui::Click(USIZE_CTRL_OK), ui::Click(IDOK)});
    ASSERT_TRUE(Sheet(actions)) << Played();
    ASSERT_FALSE(Boxes().empty()) << Played();
    EXPECT_NE(std::u16string::npos, Boxes().front().find(c.message)) << Played();
    EXPECT_EQ(c.form, Form(0)) << Played();
  }
}

// The printer-wide margins of the custom size (the first slot's paper)
// are 60 mm on each side: a size of 120 mm or less leaves no room, and is
// refused as it is typed or stepped to; the other slots have no paper of
// the description and keep to the limits alone.
TEST_F(UserSizesTest, ASizeThePaperMarginsLeaveNoRoomOnIsRefused) {
  ASSERT_NO_FATAL_FAILURE(StorePrinterWideMargin(262, {{600, 600, 600, 600}}));
  const std::u16string refused = u"margins leave no room";
  struct Case {
    const char* what;
    std::vector<ui::Action> middle;   // after the dialog opened, before OK
    bool told;                        // message 728 shown
    int slot;
    std::pair<int, int> form;         // the slot's form after the second OK
  };
  const Case cases[] = {
      {"a width the margins cover", {ui::Type(USIZE_CTRL_WIDTH, u"100")}, true, 0, {2100, 2970}},
      {"a width just over them", {ui::Type(USIZE_CTRL_WIDTH, u"120.1")}, false, 0, {1201, 2970}},
      // 120.1 taken, then a step down to 120.0 is told and undone.
      {"a step onto the margins",
       {ui::Type(USIZE_CTRL_WIDTH, u"120.1"), ui::Click(USIZE_CTRL_LENGTH), ui::Scroll(USIZE_CTRL_WIDTH_SPIN, 1)},
       true, 0, {1201, 2970}},
      {"a slot without the paper", {ui::PickIndex(USIZE_CTRL_LIST, 1), ui::Type(USIZE_CTRL_WIDTH, u"100")}, false, 1,
       {1000, 2970}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::ResetScript();
    std::vector<ui::Action> actions = {ui::ChooseTabTitled(u"Accounting"), ui::Click(USIZE_CTRL_BUTTON)};
    actions.insert(actions.end(), c.middle.begin(), c.middle.end());
    actions.insert(actions.end(), {ui::Click(USIZE_CTRL_OK), ui::Click(USIZE_CTRL_OK), ui::Click(IDOK)});
    ASSERT_TRUE(Sheet(actions)) << Played();
    bool told = false;
    for (const std::u16string& box : Boxes()) told |= box.find(refused) != std::u16string::npos;
    EXPECT_EQ(c.told, told) << Played();
    EXPECT_EQ(c.form, Form(c.slot)) << Played();
  }
}

TEST_F(UserSizesTest, ALabelOfMoreThanFourteenBytesIsCut) {
  ASSERT_TRUE(Sheet({ui::ChooseTabTitled(u"Accounting"), ui::Click(USIZE_CTRL_BUTTON),
                     ui::Type(USIZE_CTRL_LABEL, u"A label far too long"), ui::Click(USIZE_CTRL_OK), ui::Click(IDOK)}))
      << Played();
  EXPECT_EQ(u"A label far to", Text(Settings(), USIZE_LABEL_BASE));
}

TEST_F(UserSizesTest, TheSizeCaptionsShowTheirAccessKeyAndTheRangeInTheShownUnit) {
  // The sample's custom size goes from 98 x 148 mm to 297 x 432 mm.
  struct Case {
    int unitButton;
    const char16_t* width;
    const char16_t* length;
  };
  const Case cases[] = {
      {USIZE_CTRL_MM, u"&Width (98.0 - 297.0 mm):", u"Len&gth (148.0 - 432.0 mm):"},
      {USIZE_CTRL_INCH, u"&Width (3.86 - 11.69 in):", u"Len&gth (5.83 - 17.01 in):"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unitButton);
    ui::ResetScript();
    std::u16string width, length;
    const auto look = [&](HWND dialog) {
      WCHAR text[128] = {};
      GetDlgItemTextW(dialog, 1275, text, 128);
      width = text;
      GetDlgItemTextW(dialog, 1276, text, 128);
      length = text;
    };
    ASSERT_FALSE(Sheet({ui::ChooseTabTitled(u"Accounting"), ui::Click(USIZE_CTRL_BUTTON), ui::Click(c.unitButton),
                        ui::Look(look), ui::Click(USIZE_CTRL_CANCEL), ui::Click(IDCANCEL)}))
        << Played();
    EXPECT_EQ(std::u16string(c.width), width) << Played();
    EXPECT_EQ(std::u16string(c.length), length) << Played();
  }
}

}  // namespace
