// The discovery wizard against real agents on the loopback network: the
// user searches a broadcast address of that network, picks one of the
// printers found and is connected to it; then types another one's address.
// Each page is written as a picture on the way.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "adc_device.h"
#include "agent_suite.h"
#include "plat/sysroot.h"
#include "win/prsht.h"
#include "wizard_script.h"

namespace {

using plat::ui::Click;
using plat::ui::Type;

// The sample's own model filter, as the device query passes it: the search
// lists the printers of that model and Finish connects the one picked or
// typed; a printer of another model on the same network is left out.
const char kModel[] = "OC-MFP C45";

class WizardOnAgents : public devprobetest::AgentSuite {
 protected:
  // The picture of the window the script is at, into this test's own
  // system root: a shared temporary folder is also written by the same
  // test of other build trees running at the same time.
  plat::ui::Action Picture(const std::string& name, std::vector<std::string>* files) {
    const std::string path = root_.path() + "/devprobe-wizard-" + name + ".png";
    files->push_back(path);
    return plat::ui::Snapshot(plat::ToWinPath(path));
  }
  static void ExpectPictures(const std::vector<std::string>& files) {
    for (const std::string& path : files) {
      FILE* f = std::fopen(path.c_str(), "rb");
      ASSERT_NE(f, nullptr) << path;
      unsigned char head[8] = {0};
      EXPECT_EQ(std::fread(head, 1, 8, f), 8u);
      std::fclose(f);
      EXPECT_EQ(head[1], 'P') << path;
    }
  }
};

TEST_F(WizardOnAgents, SearchPickAndTypedAddressConnect) {
  std::vector<std::unique_ptr<pcltest::SnmpAgent>> agents;
  std::string error;
  ASSERT_TRUE(StartLoopbackAgents({"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"}, &agents, &error,
                                  "idle.snmprec", {{"127.0.0.4", "other-model.snmprec"}}))
      << error;
  devprobe::CAdcDevice device(ADDRESO_NAME, STATUSLIB_NAME);
  device.SetAttribute("_DEVPROBE_CommunityName", "find");
  int32_t one = 1;
  device.SetAttribute("_DEVPROBE_FindTimeout", &one);
  device.SetAttribute("_DEVPROBE_RetrTimeout", &one);

  std::vector<std::string> pictures;
  int32_t result = -1;
  {
    // The search stays on the loopback network: its broadcast address is given.
    devprobetest::WizardScript script(
        {Picture("method", &pictures), Click(3201), Click(3206), Type(3301, u"127"), Type(3302, u"0"),
         Type(3303, u"0"), Type(3304, u"255"), Picture("details", &pictures), Click(IDOK), Click(ID_WIZNEXT)},
        {{u"Searching for a Printer",
          {Picture("found", &pictures), plat::ui::PickText(3401, u"127.0.0.2\tOFFICE-C45"),
           plat::ui::PickText(3401, u"127.0.0.5\tOFFICE-C45"), plat::ui::PickIndex(3401, 3),
           plat::ui::PickText(3401, u"127.0.0.4\tOFFICE-C35"), plat::ui::PickText(3401, u"127.0.0.3\tOFFICE-C45"),
           Click(ID_WIZFINISH)}}});
    result = device.SelectDevice(nullptr, nullptr, "Office", kModel);
    EXPECT_EQ(script.stepsDone(), 1u);
  }
  EXPECT_EQ(result, 0);
  // The list holds the three printers of the model, not a fourth entry,
  // not the printer of the other model.
  const std::vector<plat::ui::PlayedAction> played = plat::ui::PlayedActions();
  for (const plat::ui::PlayedAction& p : played) {
    const bool absent = p.action.kind == plat::ui::ActionKind::kPickIndex ||
                        (p.action.kind == plat::ui::ActionKind::kPickText && p.action.text.find(u"C35") != std::u16string::npos);
    EXPECT_EQ(p.done, !absent) << p.effect;
  }
  for (const std::u16string& m : Messages()) ADD_FAILURE() << std::string(m.begin(), m.end());
  ASSERT_NE(device.session(), nullptr);
  EXPECT_EQ(device.connectedAddress(), "127.0.0.3");
  char name[256] = {0};
  EXPECT_EQ(device.GetString("SysName", 0, name), 0);
  EXPECT_STREQ(name, "OFFICE-C45");

  plat::ui::ResetScript();
  {
    devprobetest::WizardScript script({Click(3203), Click(ID_WIZNEXT), Type(3350, u"127.0.0.5"),
                                       Picture("address", &pictures), Click(ID_WIZFINISH)},
                                      {});
    result = device.SelectDevice(nullptr, nullptr, "Office", kModel);
  }
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(device.connectedAddress(), "127.0.0.5");
  ExpectPictures(pictures);
}

}  // namespace
