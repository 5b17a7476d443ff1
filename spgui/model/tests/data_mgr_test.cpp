// The data-manager facade: forwarding, the "UsedPSMemory" diversion to the
// print core, option bitmaps, and changing an option under the
// constraints by the handler's action code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/data_mgr.h"
#include "stub_model_mgr.h"

using namespace Qzpf;

namespace {

class RecordingPrintCore : public IPrintCoreUI {
 public:
  HRESULT SetOptions(void* object, DWORD flags, const char* pairs, DWORD bytes, DWORD* result) override {
    ++calls;
    lastObject = object;
    lastFlags = flags;
    lastBytes.assign(pairs, pairs + bytes);
    if (result) *result = 9;
    return S_OK;
  }
  int calls = 0;
  void* lastObject = nullptr;
  DWORD lastFlags = 0;
  std::string lastBytes;
};

class ScriptedConstraints : public dmgr::ICstHandler {
 public:
  uint32_t action = dmgr::kCstNormal;
  bool solutionsFound = true;
  std::list<std::pair<NString, NString>> solutions = {{"Duplex", "None"}, {"Staple", "Off"}};
  std::vector<NString> macroResults;
  NString lastMacro;

  bool GetConstrainedFeatures(const void*, uint32_t, std::set<NString>*) override { return false; }
  bool GetConstrainedOptions(const void*, uint32_t, const NString&, std::set<NString>*) override { return false; }
  bool CheckOptionChange(const void* devmode, uint32_t size, const NString&, const NString&,
                         dmgr::CWhyCstInfo* info) override {
    EXPECT_EQ(devmode, nullptr);
    EXPECT_EQ(size, 0u);
    info->action = action;
    info->explanation = "why";
    info->items = {"Duplex"};
    return true;
  }
  bool FindFinalSolutions(const void*, uint32_t, const NString&, const NString&,
                          dmgr::CFinalSolutionsInfo* info) override {
    if (!solutionsFound) return false;
    info->solutions = solutions;
    return true;
  }
  void UpdateConstrainedFeatures() override {}
  uint32_t GetFeatureAction(const NString&) override { return dmgr::kCstNormal; }
  bool EvaluateMacro(const NString& macro, const NString&, std::vector<NString>* texts) override {
    lastMacro = macro;
    *texts = macroResults;
    return !macroResults.empty();
  }
};

class ScriptedMessages : public dmgr::ICstMessageCreator {
 public:
  bool answer = true;
  std::vector<uint32_t> created;
  std::vector<std::list<NString>> confirmed;

  class Message : public dmgr::ICstMessage {
   public:
    explicit Message(ScriptedMessages* owner) : owner_(owner) {}
    bool Confirm(const NString&, const NString&, const std::list<NString>& information) override {
      owner_->confirmed.push_back(information);
      return owner_->answer;
    }

   private:
    ScriptedMessages* owner_;
  };
  std::unique_ptr<dmgr::ICstMessage> Create(uint32_t action, const NString& explanation) override {
    EXPECT_EQ(explanation, "why");
    created.push_back(action);
    return std::make_unique<Message>(this);
  }
};

class DataMgrTest : public ::testing::Test {
 protected:
  spguitest::StubModelMgr manager_;
  ScriptedConstraints constraints_;
  RecordingPrintCore printCore_;
  CDataMgr facade_{&manager_, &constraints_, nullptr, nullptr};
  int object_ = 0;
};

TEST_F(DataMgrTest, UsedPSMemoryGoesToThePrintCore) {
  facade_.SetPrintCoreContext(&printCore_, &object_);
  ASSERT_EQ(facade_.SetOption("UsedPSMemory", "1024"), S_OK);
  EXPECT_EQ(printCore_.calls, 1);
  EXPECT_EQ(printCore_.lastObject, &object_);
  EXPECT_EQ(printCore_.lastFlags, 2u);
  EXPECT_EQ(printCore_.lastBytes, std::string("%PSMemory\0" "1024\0\0", 16));
  EXPECT_TRUE(manager_.setCalls.empty());

  DWORD result = 0;
  ASSERT_EQ(facade_.SetOptionRaw("UsedPSMemory", "8", &result), S_OK);
  EXPECT_EQ(result, 9u);
  ASSERT_EQ(facade_.SetOptionPair({"UsedPSMemory", "16"}, &result), S_OK);
  const PRINT_FEATURE_OPTION pairs[] = {{"UsedPSMemory", "32"}, {"Duplex", "None"}};
  uint32_t written = 0;
  ASSERT_EQ(facade_.SetOptionExRaw(nullptr, 0, false, pairs, 2, &written, &result), S_OK);
  EXPECT_EQ(printCore_.calls, 4);
  EXPECT_EQ(printCore_.lastBytes, std::string("%PSMemory\0" "32\0\0", 14));
  EXPECT_TRUE(manager_.setCalls.empty());  // only the first pair, and not to the model

  // Other spellings are ordinary features.
  ASSERT_EQ(facade_.SetOption("usedpsmemory", "1"), S_OK);
  ASSERT_EQ(facade_.SetOption("UsedPSMemoryX", "1"), S_OK);
  EXPECT_EQ(manager_.setCalls.size(), 2u);
  EXPECT_EQ(printCore_.calls, 4);
}

TEST_F(DataMgrTest, UsedPSMemoryRefusesWhatTheListCannotHold) {
  EXPECT_EQ(facade_.SetOption("UsedPSMemory", "1"), E_FAIL);  // no print core
  facade_.SetPrintCoreContext(&printCore_, nullptr);
  ASSERT_EQ(facade_.SetOption("UsedPSMemory", std::string(52, '7')), S_OK);
  EXPECT_EQ(printCore_.lastBytes.size(), 64u);
  EXPECT_EQ(facade_.SetOption("UsedPSMemory", std::string(53, '7')), E_FAIL);
  EXPECT_EQ(printCore_.calls, 1);
}

TEST_F(DataMgrTest, BitmapsAnswerNameAndPicture) {
  struct Case {
    std::vector<NString> values;
    std::vector<NString> macroResults;
    HRESULT status;
    std::vector<NString> expected;
  };
  const Case cases[] = {
      {{"RESDLL.BitmapRes=120"}, {}, S_OK, {"RESDLL.BitmapRes", "120"}},
      {{"RESDLL.BitmapRes=@PIC_A"}, {"130", "140"}, S_OK, {"RESDLL.BitmapRes", "130"}},
      {{"RESDLL.BitmapRes=@PIC_A"}, {}, S_OK, {"RESDLL.BitmapRes", ""}},
      {{"Plain"}, {}, S_OK, {"Plain", "Plain"}},
      {{"A=1", "B=2"}, {}, E_FAIL, {"kept"}},
  };
  for (const Case& c : cases) {
    manager_.optionAttributes[{"Staple", "On", "*Bitmap:"}] = c.values;
    constraints_.macroResults = c.macroResults;
    std::vector<NString> out = {};
    if (c.status != S_OK) out = {"kept"};
    EXPECT_EQ(facade_.GetOptionAttribute("Staple", "On", "*Bitmap:", &out), c.status) << c.values.front();
    EXPECT_EQ(out, c.expected) << c.values.front();
  }
  EXPECT_EQ(constraints_.lastMacro, "@PIC_A");
  manager_.optionAttributes[{"Staple", "On", "*Value:"}] = {"3"};
  std::vector<NString> out;
  ASSERT_EQ(facade_.GetOptionAttribute("Staple", "On", "*Value:", &out), S_OK);
  EXPECT_EQ(out, (std::vector<NString>{"3"}));
  manager_.optionAttributes.erase({"Staple", "Off", "*Bitmap:"});
  EXPECT_EQ(facade_.GetOptionAttribute("Staple", "Off", "*Bitmap:", &out), E_FAIL);
}

TEST_F(DataMgrTest, ChangesFollowTheActionCode) {
  using Sets = std::vector<std::pair<NString, NString>>;
  const Sets solutionSets = {{"Duplex", "None"}, {"Staple", "Off"}};
  const Sets own = {{"Punch", "2"}};
  struct Case {
    uint32_t action;
    bool solutionsFound;
    bool userAgrees;
    bool accepted;
    Sets sets;
    size_t confirmations;
  };
  const Case cases[] = {
      {dmgr::kCstNormal, true, true, true, own, 0},
      {dmgr::kCstSilentChange, true, true, true, solutionSets, 0},
      {dmgr::kCstChange, true, false, true, solutionSets, 1},  // closing the message still changes
      {dmgr::kCstSelection, true, true, true, solutionSets, 1},
      {dmgr::kCstSelection, true, false, false, {}, 1},
      {dmgr::kCstChange, false, true, false, {}, 0},
      {dmgr::kCstNotAllow, true, true, false, {}, 1},
      {dmgr::kCstDimOut, true, true, false, {}, 0},
      // Markings that only say how the feature is shown set the option
      // as a free change does: an accepted change is a made one.
      {dmgr::kCstShow, true, true, true, own, 0},
      {dmgr::kCstChecked, true, true, true, own, 0},
      {dmgr::kCstHide, true, true, true, own, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("action " + std::to_string(c.action));
    manager_.setCalls.clear();
    constraints_.action = c.action;
    constraints_.solutionsFound = c.solutionsFound;
    ScriptedMessages messages;
    messages.answer = c.userAgrees;
    EXPECT_EQ(facade_.ChangeOption("Punch", "2", &constraints_, &messages), c.accepted);
    EXPECT_EQ(manager_.setCalls, c.sets);
    EXPECT_EQ(messages.confirmed.size(), c.confirmations);
    EXPECT_EQ(messages.created, std::vector<uint32_t>{c.action});
  }
}

TEST_F(DataMgrTest, IntegerChangesAndChangesWithoutTheMessageEngine) {
  constraints_.action = dmgr::kCstNormal;
  ScriptedMessages messages;
  EXPECT_TRUE(facade_.ChangeOptionInt("Copies", -5, &constraints_, &messages));
  EXPECT_EQ(manager_.options["Copies"], "-5");
  EXPECT_TRUE(facade_.ChangeOptionWithMessages("Copies", "3", &constraints_, nullptr));
  EXPECT_EQ(manager_.options["Copies"], "3");
  EXPECT_TRUE(facade_.ChangeOptionIntWithMessages("Copies", 7, &constraints_, nullptr));
  EXPECT_EQ(manager_.options["Copies"], "7");
  // Changes through the facade reach the print core's pseudo-feature too.
  facade_.SetPrintCoreContext(&printCore_, nullptr);
  EXPECT_TRUE(facade_.ChangeOption("UsedPSMemory", "64", &constraints_, &messages));
  EXPECT_EQ(printCore_.calls, 1);
  EXPECT_FALSE(facade_.ChangeOption("Copies", "1", nullptr, &messages));
}

TEST_F(DataMgrTest, ForwardsToItsHandlersAndFailsWithoutThem) {
  manager_.options["Duplex"] = "Long";
  NString option;
  ASSERT_EQ(facade_.GetOption("Duplex", &option), S_OK);
  EXPECT_EQ(option, "Long");
  int32_t number = 0;
  manager_.options["Copies"] = "12";
  ASSERT_EQ(facade_.GetOptionInt("Copies", &number), S_OK);
  EXPECT_EQ(number, 12);
  std::unique_ptr<SettingsMap> settings(facade_.GetCurrentSettings());
  EXPECT_EQ(settings->size(), 2u);
  EXPECT_EQ(facade_.GetDeviceModelMgr(), &manager_);

  CDataMgr empty(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(empty.GetOption("Duplex", &option), E_FAIL);
  EXPECT_EQ(empty.SetOption("Duplex", "Long"), E_FAIL);
  EXPECT_EQ(empty.GetCurrentSettings(), nullptr);
  std::list<NString> names;
  EXPECT_FALSE(empty.GetResourceDllList(&names));
  std::vector<NString> texts;
  EXPECT_FALSE(empty.EvaluateMacro("@X", "", &texts));
  WString text;
  EXPECT_FALSE(empty.LoadString(u"a.rsb", 1, &text));
  empty.SetDeviceModelMgr(&manager_);
  EXPECT_EQ(empty.GetOption("Duplex", &option), S_OK);
}

}  // namespace
