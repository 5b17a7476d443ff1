// The discovery wizard driven by the scripted user over the scripted status
// library: the search and a pick, a search that finds nothing, a typed
// address, Back and Cancel, the community field, the search details and the
// protocols the machine offers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adc_device.h"
#include "fake_zrt_fixture.h"
#include "plat/ui_script.h"
#include "win/prsht.h"
#include "win/winuser.h"
#include "wizard_script.h"

namespace {

using plat::ui::Click;
using plat::ui::PickText;
using plat::ui::Type;
using devprobetest::AfterDialog;
using devprobetest::WizardScript;

const char16_t kSearching[] = u"Searching for a Printer";
const char16_t kGetting[] = u"Get Printer Information";

class Wizard : public devprobetest::FakeZrtTest {
 protected:
  // Mode 1 over a port that names no address: the wizard opens at once.
  int32_t Select(devprobe::CAdcDevice* device, int16_t mode = 1) {
    SetMode(device, mode);
    return device->SelectDevice(nullptr, nullptr, "Office", "model");
  }
  static std::vector<std::u16string> Messages() {
    std::vector<std::u16string> texts;
    for (const auto& call : plat::ui::MessageBoxCalls()) texts.push_back(call.text);
    return texts;
  }
  // Every action the script played had its effect.
  static void ExpectAllDone() {
    for (const plat::ui::PlayedAction& p : plat::ui::PlayedActions()) {
      if (p.fromScript) {
        EXPECT_TRUE(p.done) << p.effect;
      }
    }
  }
  static std::string Effect(size_t index) {
    const auto played = plat::ui::PlayedActions();
    return index < played.size() ? played[index].effect : "(not played)";
  }
};

// A search lists the printers; Back and Next search again into an emptied
// list; picking the printer an SNMPv3 pass found fixes version 2, so the
// probe makes the SNMPv3 attempt alone.
TEST_F(Wizard, SearchPickAndFinishConnectsThePrinter) {
  reset_("pass-delay 100\nanswer 10.0.0.7 0\nanswer 10.0.0.8 2\nfind 1 0 10.0.0.7 x\nfind 1 2 10.0.0.8 x\n");
  devprobe::CAdcDevice device(ADDRESO_NAME, "fakezrt.so");
  int32_t result = -1;
  {
    WizardScript script(
        {Click(ID_WIZNEXT)},
        {{kSearching, {Click(ID_WIZBACK), Click(ID_WIZNEXT)}},
         {kSearching,
          {plat::ui::PickIndex(3401, 2), PickText(3401, u"10.0.0.8\tname-of-10.0.0.8"), Click(ID_WIZFINISH)}}});
    result = Select(&device);
    EXPECT_EQ(script.stepsDone(), 2u);
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Calls("ZRTFindDeviceSNMPEx").size(), 4u) << "two searches of two passes";
  const auto played = plat::ui::PlayedActions();
  ASSERT_EQ(played.size(), 6u);
  for (size_t i = 0; i < played.size(); ++i) {
    EXPECT_EQ(played[i].done, i != 3) << i << ": " << played[i].effect << " (entry 2 of two entries is none)";
  }
  EXPECT_TRUE(Messages().empty());
  ASSERT_NE(device.session(), nullptr);
  EXPECT_EQ(device.connectedAddress(), "10.0.0.8");
  EXPECT_EQ(device.versionCode(), 2);
  EXPECT_TRUE(device.versionFixed());
  const std::vector<std::string> connects = Calls("ZRTInitDeviceEx 10.0.0.8");
  ASSERT_FALSE(connects.empty());
  for (const std::string& call : connects) EXPECT_EQ(call, "ZRTInitDeviceEx 10.0.0.8 1 2 3000");
  // The search addressed the whole network: the user gave no address.
  EXPECT_EQ(Calls("ZRTFindDeviceSNMPEx").front().rfind("ZRTFindDeviceSNMPEx 255.255.255.255 1 0", 0), 0u);
}

// Nothing found: message 4103 with the display name and back to the method
// page; from the address page Back returns there too; Cancel ends the
// wizard, which still answers 0 with nothing connected.
TEST_F(Wizard, NothingFoundBackAndCancel) {
  reset_("pass-delay 100\n");
  devprobe::CAdcDevice device(ADDRESO_NAME, "fakezrt.so");
  int32_t result = -1;
  {
    // 3203 and 3202 exist on the method page alone: clicking them proves
    // it is the page shown.
    WizardScript script({Click(ID_WIZNEXT)}, {{kSearching,
                                               {Click(3203), Click(ID_WIZNEXT), Click(3350), Click(ID_WIZBACK),
                                                Click(3202), Click(IDCANCEL)}}});
    result = Select(&device);
  }
  EXPECT_EQ(result, 0);
  ExpectAllDone();
  EXPECT_EQ(Messages(), std::vector<std::u16string>{u"Unable to find Office printer from the network."});
  EXPECT_EQ(plat::ui::MessageBoxCalls()[0].caption, u"Warning");
  EXPECT_EQ(device.session(), nullptr);
}

// The address page: no address is 4104 without a probe; an address that
// does not answer is 4102 and the page stays; the next one connects.
TEST_F(Wizard, TypedAddressIsProbedOnFinish) {
  // The probe takes a moment, as a printer's answer does: a progress dialog
  // that ends at once could come and go unseen by the script, and the sheet
  // would then end on the empty script instead of waiting for the next
  // address.
  reset_("probe-delay 50\nanswer 10.0.0.7 0\n");
  devprobe::CAdcDevice device(ADDRESO_NAME, "fakezrt.so");
  int32_t result = -1;
  {
    WizardScript script({Click(3203), Click(ID_WIZNEXT), Click(ID_WIZFINISH), Type(3350, u"10.0.0.9"),
                         Click(ID_WIZFINISH)},
                        {{kGetting, {Type(3350, u"10.0.0.7"), Click(ID_WIZFINISH)}}});
    result = Select(&device);
  }
  EXPECT_EQ(result, 0);
  ExpectAllDone();
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], u"Incorrect address specified.");
  EXPECT_EQ(messages[1].rfind(u"Unable to get printer information from the specified printer address.", 0), 0u);
  EXPECT_EQ(Calls("ZRTInitDeviceEx"),
            (std::vector<std::string>{"ZRTInitDeviceEx 10.0.0.9 1 0 3000", "ZRTInitDeviceEx 10.0.0.9 1 2 3000",
                                      "ZRTInitDeviceEx 10.0.0.7 1 0 3000"}));
  EXPECT_EQ(device.connectedAddress(), "10.0.0.7");
  EXPECT_EQ(Calls("ZRTRefreshOptions").size(), 1u) << "mode 1 refreshes the options";
}

// The community field: a character outside the set is 4106 and puts back
// what the page showed; 32 characters are all kept and used by the search.
// Without a community given the field is hidden and none is sent.
TEST_F(Wizard, CommunityIsCheckedOnNextAndUsedByTheSearch) {
  const std::string typed = "abcdefghijklmnopqrstuvwxyz012345";  // 32
  reset_("pass-delay 50\n");
  devprobe::CAdcDevice device(ADDRESO_NAME, "fakezrt.so");
  device.SetAttribute("_DEVPROBE_CommunityName", "old");
  {
    WizardScript script({Type(3309, u"caf\u00e9"), Click(ID_WIZNEXT), Click(ID_WIZNEXT)},
                        {{kSearching, {Type(3309, std::u16string(typed.begin(), typed.end())), Click(ID_WIZNEXT)}},
                         {kSearching, {Click(IDCANCEL)}}});
    EXPECT_EQ(Select(&device), 0);
  }
  ExpectAllDone();
  const auto messages = Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0], u"Invalid value in Community name. Specify within a range of 0 to 32 alphanumeric characters.");
  EXPECT_EQ(Calls("ZRTCommandString CmdSetCommunityFind"),
            (std::vector<std::string>{"ZRTCommandString CmdSetCommunityFind old 33",
                                      "ZRTCommandString CmdSetCommunityFind " + typed + " 33"}));
  EXPECT_EQ(device.community(), typed);

  plat::ui::ResetScript();
  reset_("pass-delay 50\n");
  devprobe::CAdcDevice plain(ADDRESO_NAME, "fakezrt.so");
  {
    WizardScript script({Type(3309, u"x"), Click(ID_WIZNEXT)}, {{kSearching, {Click(IDCANCEL)}}});
    EXPECT_EQ(Select(&plain), 0);
  }
  EXPECT_EQ(Effect(0), "control 3309 is hidden");
  EXPECT_TRUE(Calls("ZRTCommandString").empty());
  EXPECT_FALSE(plain.communityGiven());
}

// The search details: a broadcast address of the user's is used by the
// next search; cancelling the dialog keeps it.
TEST_F(Wizard, SearchDetailsGiveTheBroadcastAddress) {
  reset_("pass-delay 50\n");
  devprobe::CAdcDevice device(ADDRESO_NAME, "fakezrt.so");
  {
    WizardScript script({Click(3201), Click(3206), Type(3301, u"192"), Type(3302, u"168"), Type(3303, u"1"),
                         Type(3304, u"255"), Click(IDOK), Click(ID_WIZNEXT)},
                        {{kSearching, {Click(3201), Type(3304, u"7"), Click(IDCANCEL), Click(ID_WIZNEXT)}},
                         {kSearching, {Click(IDCANCEL)}}});
    EXPECT_EQ(Select(&device), 0);
  }
  ExpectAllDone();
  for (const std::string& call : Calls("ZRTFindDeviceSNMPEx"))
    EXPECT_EQ(call.rfind("ZRTFindDeviceSNMPEx 192.168.1.255 1 ", 0), 0u) << call;
  EXPECT_EQ(Calls("ZRTFindDeviceSNMPEx").size(), 4u) << "two searches of two passes";
}

// What the machine and the mode offer: IPX only outside mode 2 and where
// the library has it; a machine with IPv6 alone gets no broadcast address
// and searches by multicast.
TEST_F(Wizard, ProtocolsFollowTheTransportsAndTheMode) {
  struct Case {
    const char* what;
    const char* transports;
    int16_t mode;
    bool ipx;  // the IPX radio buttons of the search details and the address page can be clicked
  };
  const Case cases[] = {
      {"IPX in mode 1", "transports 1 2", 1, true},
      {"no IPX in mode 2", "transports 1 2", 2, false},
      {"no IPX transport", "transports 1", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::ui::ResetScript();
    reset_(c.transports);
    devprobe::CAdcDevice device(ADDRESO_NAME, "fakezrt.so");
    WizardScript script({Click(3201), Click(3205), Click(IDCANCEL), Click(3203), Click(ID_WIZNEXT), Click(3205),
                         Click(IDCANCEL)},
                        {});
    EXPECT_EQ(Select(&device, c.mode), 0);
    const std::string expected = c.ipx ? "clicked 3205" : "control 3205 is disabled";
    EXPECT_EQ(Effect(1), expected);
    EXPECT_EQ(Effect(5), expected);
  }

  plat::ui::ResetScript();
  reset_("transports 5\npass-delay 50\n");
  devprobe::CAdcDevice device(ADDRESO_NAME, "fakezrt.so");
  {
    WizardScript script({Click(3201), Click(3206), Type(3301, u"1"), Click(IDOK), Click(ID_WIZNEXT)},
                        {{kSearching, {Click(IDCANCEL)}}});
    EXPECT_EQ(Select(&device), 0);
  }
  EXPECT_EQ(Effect(1), "control 3206 is disabled");
  EXPECT_EQ(Effect(2), "control 3301 is disabled");
  EXPECT_EQ(Calls("ZRTFindDeviceSNMPEx"),
            (std::vector<std::string>{"ZRTFindDeviceSNMPEx ff02::1 5 0 Pmonitor 2000 0",
                                      "ZRTFindDeviceSNMPEx ff02::1 5 2 Pmonitor 2000 0"}));
}

// The wizard's pages and dialogs come in the caller's language; one of
// none of the five falls back to the platform's choice.
TEST_F(Wizard, PagesInTheCallersLanguage) {
  struct Case {
    uint16_t language;
    const char16_t* details;  // the search details' caption
  };
  const Case cases[] = {
      {1033, u"Search Details"},
      {1041, u"\u691C\u7D22\u306E\u8A73\u7D30"},
      {1042, u"\uAC80\uC0C9 \uC138\uBD80 \uC815\uBCF4"},
      {1028, u"\u641C\u5C0B\u8A73\u7D30\u8CC7\u6599"},
      {2052, u"\u641C\u7D22\u8BE6\u7EC6\u4FE1\u606F"},
      {0x0C04, u"\u641C\u5C0B\u8A73\u7D30\u8CC7\u6599"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    plat::ui::ResetScript();
    reset_("");
    devprobe::CAdcDevice device(ADDRESO_NAME, "fakezrt.so");
    device.SetAttribute("_DEVPROBE_LangId", &c.language);
    WizardScript script({Click(3201), Click(IDCANCEL), Click(IDCANCEL)}, {});
    EXPECT_EQ(Select(&device), 0);
    const auto played = plat::ui::PlayedActions();
    ASSERT_GE(played.size(), 3u);
    EXPECT_EQ(played[1].windowTitle, c.details);
    EXPECT_TRUE(played[2].done) << played[2].effect;
  }
}

}  // namespace
