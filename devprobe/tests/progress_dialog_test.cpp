// The progress dialog of the probe's jobs, driven by the scripted user and
// the interface clock over the scripted status library: it ends with the
// job, at Cancel or at the interface time-out, and a job given up writes
// nothing afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adc_device.h"
#include "fake_zrt_fixture.h"
#include "found_entries.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"
#include "win/module.h"
#include "win/winuser.h"

namespace {

class ProgressDialog : public devprobetest::FakeZrtTest {};

// One search (a pass of 300 ms that finds one printer) under each way the
// dialog can end.
TEST_F(ProgressDialog, SearchEndsWithTheJobCancelOrTimeOut) {
  struct Case {
    const char* what;
    std::vector<plat::ui::Action> script;
    int32_t uiTimeoutSeconds;
    int32_t result;
    size_t listed;  // after the job has ended
    uint16_t language = 1033;
    std::u16string title = u"Searching for a Printer";
  };
  const Case cases[] = {
      {"the job ends it", {}, 60, 0, 1},
      {"Cancel", {plat::ui::Click(IDCANCEL)}, 60, -2, 0},
      {"Escape", {plat::ui::Key(VK_ESCAPE)}, 60, -2, 0},
      {"time-out", {plat::ui::TimePasses(60000)}, 60, -3, 0},
      {"no time-out at 0", {plat::ui::TimePasses(3600000)}, 0, 0, 1},
      {"in Japanese", {plat::ui::Click(IDCANCEL)}, 60, -2, 0, 1041, u"\u30D7\u30EA\u30F3\u30BF\u30FC\u306E\u691C\u7D22"},
      {"Hong Kong: no such language, the platform's choice", {plat::ui::Click(IDCANCEL)}, 60, -2, 0, 0x0C04,
       u"\u641C\u5C0B\u5370\u8868\u6A5F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::ui::ResetScript();
    reset_("pass-delay 300\nanswer 10.0.0.7 0\nfind 1 0 10.0.0.7 x\n");
    devprobe::CAdcDevice device(ADDRESO_NAME, "fakezrt.so");
    device.SetAttribute("_DEVPROBE_UiTimeout", &c.uiTimeoutSeconds);
    device.SetAttribute("_DEVPROBE_LangId", &c.language);
    devprobetest::Entries list;
    auto* finder = new devprobe::CDeviceFinder(&device, "255.255.255.255", 1, &list);
    plat::ui::PushActions(c.script);
    EXPECT_EQ(finder->RunDialog(nullptr), c.result);
    EXPECT_EQ(finder->window(), nullptr);
    for (const plat::ui::PlayedAction& p : plat::ui::PlayedActions()) {
      EXPECT_TRUE(p.fromScript) << "the dialog was not left to the empty script: " << p.effect;
      EXPECT_EQ(p.windowTitle, c.title);
    }
    delete finder;  // waits for the job
    EXPECT_EQ(list.items.size(), c.listed);
  }
}

// A failed connection shows the caller's message, not the search's 4103; a
// connection that succeeds shows none and clears the last error.
TEST_F(ProgressDialog, ConnectionResultsAndTheirMessages) {
  reset_("answer 10.0.0.7 0\n");
  devprobe::CAdcDevice device(ADDRESO_NAME, "fakezrt.so");
  EXPECT_FALSE(device.Probe(nullptr, "10.0.0.9", 1, 4101));
  auto boxes = plat::ui::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, u"Warning");
  EXPECT_EQ(boxes[0].text.rfind(u"Unable to get printer information from the selected printer.", 0), 0u);
  EXPECT_EQ(device.session(), nullptr);

  plat::ui::ResetScript();
  EXPECT_FALSE(device.Probe(nullptr, "10.0.0.9", 1, -1));
  EXPECT_TRUE(plat::ui::MessageBoxCalls().empty()) << "-1 asks for no message";

  EXPECT_TRUE(device.Probe(nullptr, "10.0.0.7", 1, 4101));
  EXPECT_NE(device.session(), nullptr);
  EXPECT_EQ(device.lastError(), 0);
  EXPECT_TRUE(plat::ui::MessageBoxCalls().empty());
  for (const plat::ui::PlayedAction& p : plat::ui::PlayedActions())
    EXPECT_TRUE(p.fromScript) << "the dialog waited for the job, not for an empty script";
}

}  // namespace
