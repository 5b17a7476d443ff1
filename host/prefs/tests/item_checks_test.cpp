// The item logic on the sample printer's real pages, driven by the
// scripted user: a typed value out of range is refused with its message
// and the old value kept; a pick that conflicts with other settings asks
// first and changes nothing when refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "core/feature_table.h"
#include "core/forms.h"
#include "core/value_access.h"
#include "host/install.h"
#include "host/prefs.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"
#include "win/winspool.h"
#include "win/winuser.h"

namespace {

namespace ui = plat::ui;

class ItemChecksTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
  }
  void TearDown() override { ui::ResetScript(); }
  host::PrefsResult Run(const std::string& script, const std::string& pictures = std::string()) {
    ui::ResetScript();
    host::PrefsRequest request;
    request.script = script;
    request.pictureDir = pictures;
    host::PrefsResult result;
    std::string error;
    EXPECT_TRUE(host::RunPrefs(request, &result, &error)) << error;
    return result;
  }
  static std::string Played() {
    std::string out;
    for (const auto& played : ui::PlayedActions()) out += plat::WideToUtf8(played.windowTitle) + ": " + played.effect + "\n";
    for (const auto& box : ui::MessageBoxCalls()) out += "box: " + plat::WideToUtf8(box.text) + "\n";
    return out;
  }
  static const host::SettingChange* Change(const host::PrefsResult& result, uint16_t feature) {
    for (const auto& change : result.changes) {
      if (change.feature == feature) return &change;
    }
    return nullptr;
  }
  static bool Refused(ui::ActionKind kind) {
    for (const auto& played : ui::PlayedActions()) {
      if (played.action.kind == kind && played.effect.find("refused") != std::string::npos) return true;
    }
    return false;
  }
  // A pick that found no such entry in its list.
  static bool NoEntry() {
    for (const auto& played : ui::PlayedActions()) {
      if (played.action.kind == ui::ActionKind::kPickIndex && played.effect.find("no such entry") != std::string::npos) {
        return true;
      }
    }
    return false;
  }
  // The user's stored preferences of the printer forgotten, as for a user
  // who never OK'd the sheet.
  void ClearUserDefault() {
    std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(&name[0], &printer, nullptr));
    PRINTER_INFO_9W none{nullptr};
    EXPECT_TRUE(SetPrinterW(printer, 9, reinterpret_cast<LPBYTE>(&none), 0));
    ClosePrinter(printer);
  }
  // The printer's finisher (a device option) taken out, as its
  // administrator would on the device sheet.
  void RemoveFinisher() {
    std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
    PRINTER_DEFAULTSW defaults = {};
    defaults.DesiredAccess = PRINTER_ALL_ACCESS;
    HANDLE admin = nullptr;
    ASSERT_TRUE(OpenPrinterW(&name[0], &admin, &defaults));
    DDD_MODEL* model = DDD_OpenModel(admin);
    ASSERT_NE(nullptr, model);
    std::vector<uint8_t> second(DM_SECOND_SIZE);
    ASSERT_TRUE(DM_GetUpgradedPrinterSettings(admin, second.data(), model));
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    uint64_t slot = 0;
    ASSERT_EQ(0, DM_GetValue(4101, nullptr, second.data(), &type, &length, &slot));
    ASSERT_EQ(0, DM_SetValueTyped(nullptr, second.data(), 4101, type, 0u));
    ASSERT_TRUE(STORE_InitPrinterSettings(admin, second.data(), model, TRUE));
    DDD_CloseModel(model);
    ClosePrinter(admin);
  }
};

TEST_F(ItemChecksTest, ATypedCopiesCountOutOfRangeIsRefusedWithItsRangeAndTheOldValueKept) {
  struct Case {
    const char* typed;
    bool refused;
  } cases[] = {{"0", true}, {"1000", true}, {"12", false}, {"999", false}};
  for (const Case& c : cases) {
    const host::PrefsResult result = Run(std::string("type 1011 \"") + c.typed + "\"\ntab 1\nok\n");
    const auto boxes = ui::MessageBoxCalls();
    if (c.refused) {
      ASSERT_EQ(1u, boxes.size()) << c.typed << "\n" << Played();
      EXPECT_EQ(u"The value must be between 1 and 999.", boxes[0].text);
      EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONWARNING), boxes[0].type);
      EXPECT_TRUE(Refused(ui::ActionKind::kChooseTab)) << "the user stays on the page\n" << Played();
      EXPECT_EQ(nullptr, Change(result, 12)) << c.typed;
    } else {
      EXPECT_TRUE(boxes.empty()) << c.typed << "\n" << Played();
      const host::SettingChange* copies = Change(result, 12);
      ASSERT_NE(nullptr, copies) << c.typed << "\n" << Played();
      EXPECT_EQ(c.typed, copies->after);
    }
    EXPECT_TRUE(result.accepted);
  }
}

// OK after a refused value does not end the sheet as if the user had
// accepted it: the sheet stays on the refused field until the value is put
// right (a script that ends there cancels the sheet).
TEST_F(ItemChecksTest, OkAfterARefusedValueKeepsTheSheetOpen) {
  struct Case {
    const char* what;
    const char* script;
    bool accepted;
    const char* copies;  // the copies that changed, or nullptr
  } cases[] = {
      {"refused, then OK", "type 1011 \"5000\"\nok\n", false, nullptr},
      {"refused, put right, then OK", "type 1011 \"5000\"\nok\ntype 1011 \"12\"\nok\n", true, "12"},
      {"refused, OK twice: the value shown is the stored one", "type 1011 \"5000\"\nok\nok\n", true, nullptr},
      {"taken, then OK", "type 1011 \"40\"\nok\n", true, "40"},
  };
  for (const Case& c : cases) {
    const host::PrefsResult result = Run(c.script);
    EXPECT_EQ(c.accepted, result.accepted) << c.what << "\n" << Played();
    const host::SettingChange* copies = Change(result, 12);
    if (c.copies == nullptr) {
      EXPECT_EQ(nullptr, copies) << c.what;
    } else {
      ASSERT_NE(nullptr, copies) << c.what << "\n" << Played();
      EXPECT_EQ(c.copies, copies->after) << c.what;
    }
  }
}

// The printer's address is refused as it is typed when it is none: it never
// reaches the settings (nor a later command or web page opened for it).
TEST_F(ItemChecksTest, ATypedDeviceAddressThatIsNoneIsRefusedWithWhatTheFieldTakes) {
  struct Case {
    const char* typed;
    bool taken;
  } cases[] = {
      {"bad address;rm -rf", false}, {"printer.example.com/admin", false}, {"http://192.0.2.10", false},
      {"192.0.2.10:99999", false},   {"192.0.2.10", true},                {"[2001:db8::1]:631", true},
      {"printer.example.com", true},
  };
  for (const Case& c : cases) {
    ui::ResetScript();
    host::PrefsRequest request;
    request.deviceSheet = true;
    request.script = std::string("tab 1\ntype 1750 \"") + c.typed + "\"\nok\n";
    host::PrefsResult result;
    std::string error;
    ASSERT_TRUE(host::RunPrefs(request, &result, &error)) << error;
    const host::SettingChange* address = Change(result, 8213);
    const auto boxes = ui::MessageBoxCalls();
    if (c.taken) {
      EXPECT_TRUE(result.accepted) << c.typed << "\n" << Played();
      ASSERT_NE(nullptr, address) << c.typed;
      EXPECT_EQ(std::string("\"") + c.typed + "\"", address->after);
      EXPECT_TRUE(boxes.empty()) << c.typed;
    } else {
      EXPECT_FALSE(result.accepted) << "the sheet stays on the address: " << c.typed;
      EXPECT_EQ(nullptr, address) << c.typed;
      ASSERT_EQ(1u, boxes.size()) << c.typed << "\n" << Played();
      EXPECT_NE(std::u16string::npos, boxes[0].text.find(u"host name")) << c.typed;
    }
  }
}

// Stapling transparencies: chosen from the staple list with transparencies
// as the paper type, the user is asked, and going on staples plain paper;
// with stapling set, the paper type list does not offer transparencies.
TEST_F(ItemChecksTest, StaplingTransparenciesIsAskedFromTheStapleAndNotOfferedFromThePaperType) {
  struct Case {
    const char* what;
    int answer;
    const char* staple;     // the staple after the sheet, nullptr: unchanged
    const char* paperType;  // the paper type after the sheet
  } cases[] = {{"go on", IDOK, "2", "0"}, {"cancelled", IDCANCEL, nullptr, "3"}};
  for (const Case& c : cases) {
    ClearUserDefault();
    ui::ResetScript();
    ui::PushMessageBoxAnswer(c.answer);
    host::PrefsRequest request;
    request.script = "tab 1\npick 1112 \"Transparency\"\ntab 0\npick 1018 \"Top left\"\nok\n";
    host::PrefsResult result;
    std::string error;
    ASSERT_TRUE(host::RunPrefs(request, &result, &error)) << error;
    const auto boxes = ui::MessageBoxCalls();
    ASSERT_EQ(1u, boxes.size()) << c.what << "\n" << Played();
    EXPECT_NE(std::u16string::npos, boxes[0].text.find(u"Paper type: Transparency")) << c.what;
    const host::SettingChange* staple = Change(result, 320);
    if (c.staple == nullptr) {
      EXPECT_EQ(nullptr, staple) << c.what;
    } else {
      ASSERT_NE(nullptr, staple) << c.what << "\n" << Played();
      EXPECT_EQ(c.staple, staple->after) << c.what;
    }
    const host::SettingChange* paperType = Change(result, 24);
    EXPECT_EQ(c.paperType, paperType != nullptr ? paperType->after : std::string("0")) << c.what;
  }
  ClearUserDefault();
  Run("pick 1018 \"Top left\"\ntab 1\npick 1112 3   # transparencies, the fourth entry\nok\n");
  EXPECT_TRUE(NoEntry()) << Played();
}

// The paper feed dialog's "Print on both sides" check and the duplex list
// of the basic page are one setting: each shows and changes what the other
// does, and the check is refused where the duplex list would be.
TEST_F(ItemChecksTest, ThePaperFeedDialogsBothSidesCheckIsTheDuplexSetting) {
  struct Case {
    const char* what;
    const char* script;
    const char* duplex;     // feature 16 afterwards, nullptr: unchanged (one side)
    const char* bothSides;  // feature 343 afterwards, nullptr: unchanged (off)
  } cases[] = {
      {"checked: both sides along the long edge", "click 1003\nclick 1531\nclick 1092\nok\n", "2", "1"},
      {"the duplex list shows in the check", "pick 1012 \"Short edge\"\nclick 1003\nclick 1092\nok\n", "3", "1"},
      {"unchecked: one side", "pick 1012 \"Short edge\"\nclick 1003\nclick 1531\nclick 1092\nok\n", nullptr,
       nullptr},
      {"an envelope is never printed on both sides",
       "click 1003\npick 1529 \"Envelope DL\"\nclick 1531\nclick 1092\nok\n", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    ClearUserDefault();
    const host::PrefsResult result = Run(c.script);
    EXPECT_TRUE(result.accepted) << c.what << "\n" << Played();
    const std::pair<uint16_t, const char*> expected[] = {{16, c.duplex}, {343, c.bothSides}};
    for (const auto& pair : expected) {
      const host::SettingChange* change = Change(result, pair.first);
      if (pair.second == nullptr) {
        EXPECT_EQ(nullptr, change) << c.what << ": feature " << pair.first << " -> "
                                   << (change != nullptr ? change->after : "");
      } else {
        ASSERT_NE(nullptr, change) << c.what << ": feature " << pair.first << "\n" << Played();
        EXPECT_EQ(pair.second, change->after) << c.what << ": feature " << pair.first;
      }
    }
  }
}

TEST_F(ItemChecksTest, StaplePositionsAreOfferedOnlyWithTheFinisher) {
  // With the finisher installed (the sample's default) stapling is taken
  // without a question.
  host::PrefsResult result = Run("pick 1018 1\nok\n");
  EXPECT_TRUE(ui::MessageBoxCalls().empty()) << Played();
  ASSERT_NE(nullptr, Change(result, 320));

  // Without it the description rules stapling out: the page evaluates its
  // items on activation and offers only "Off", so there is nothing to pick
  // and nothing changes. (A user whose stored preferences staple is
  // another case: the sheet starts from the user's settings as they are.)
  RemoveFinisher();
  ClearUserDefault();
  ui::ResetScript();
  result = Run("pick 1018 1\nok\n");
  EXPECT_TRUE(ui::MessageBoxCalls().empty()) << Played();
  EXPECT_TRUE(NoEntry()) << Played();
  EXPECT_TRUE(result.accepted);
  EXPECT_EQ(nullptr, Change(result, 320)) << Played();
  result = Run("pick 1018 0\nok\n");
  EXPECT_FALSE(NoEntry()) << "Off is still there\n" << Played();
}

TEST_F(ItemChecksTest, PicturesOfThePageShowTheChange) {
  const std::string dir = root_.path() + "/pictures";
  std::filesystem::create_directories(dir);
  const std::string before = dir + "/before.png", after = dir + "/after.png";
  // The script names them in the layer's form, with "/" between folders.
  auto layerPath = [](const std::string& path) {
    std::string out = plat::WideToUtf8(plat::ToWinPath(path));
    for (char& c : out) c = c == '\\' ? '/' : c;
    return out;
  };
  const host::PrefsResult result = Run("snapshot \"" + layerPath(before) +
                                       "\"\ntype 1011 \"7\"\nclick 1031\npick 1018 2\ntab 1\ntab 0\nsnapshot \"" +
                                       layerPath(after) + "\"\nok\n");
  ASSERT_NE(nullptr, Change(result, 12)) << Played();
  ASSERT_NE(nullptr, Change(result, 320)) << Played();
  auto bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string a = bytes(before), b = bytes(after);
  ASSERT_GT(a.size(), 1000u) << Played();
  ASSERT_GT(b.size(), 1000u) << Played();
  EXPECT_TRUE(a != b) << "the page looks the same after the change";
}

}  // namespace
