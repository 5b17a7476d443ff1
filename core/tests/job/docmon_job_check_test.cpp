// Whether a job may be registered with the document monitor: the model's
// default of feature 8201 and a client that the machine's registry names,
// as the settings pages and the built-in rules ask it without stand-ins.
#include <gtest/gtest.h>

#include <vector>

#include "constraints_test_support.h"
#include "core/feature_rules.h"
#include "core/ui_services.h"
#include "docmon_standin_support.h"

namespace {

const char kOn[] = R"(
feature 8201 { name "Monitor" display 1 default 1 option { name "On" value bool 1 } option { name "Off" value bool 0 } }
)";
const char kOff[] = R"(
feature 8201 { name "Monitor" display 1 default 2 option { name "On" value bool 1 } option { name "Off" value bool 0 } }
)";

class DocMonJobCheckTest : public cst_test::ConstraintTest {
 protected:
  void SetUp() override {
    ConstraintTest::SetUp();
    ASSERT_TRUE(standIn_.ok());
    CST_SetRuleServices(nullptr);
  }

  // The stamp-image rule's answer to turning stamp images on while the job
  // is to be registered and no image text is set.
  CST_STATUS StampImageOn(SHORT* code, std::vector<WORD>* out) {
    SetNumber(1321, DMT_INT32, 1);
    SetText(1857, u"");
    VALUE_SET* previous = CST_ValueSetCreate();
    EXPECT_NE(nullptr, previous);
    DM_VALUE_SLOT slot{};
    slot.i = 1;
    const CST_CONTEXT ctx = Context();
    const CST_CHANGE change{1333, DMT_INT32, slot.b};
    WORD room[CST_ROOM_OUT] = {};
    WORD* list = room;
    WORD count = 0;
    CST_ResultReset(set_);
    set_->code = -1;
    const CST_STATUS s = CST_ApplyFeatureRules(printer_, &ctx, &change, previous, set_, &list, &count);
    *out = cst_test::Ids(list, count);
    *code = set_->code;
    if (list != room) GlobalFree(list);
    CST_ValueSetDestroy(previous);
    return s;
  }

  docmon_test::StandIn standIn_;
};

TEST_F(DocMonJobCheckTest, ModelDefaultOnAndAConfiguredClient) {
  Load(kOn);
  EXPECT_FALSE(UI_IsDocMonJobEnabled(model_.m)) << "no client is configured";
  SHORT code = 0;
  std::vector<WORD> out;
  EXPECT_EQ(CST_NO_RULE, StampImageOn(&code, &out)) << "the rules ask the same client";

  standIn_.Install();
  EXPECT_TRUE(UI_IsDocMonJobEnabled(model_.m));
  EXPECT_EQ(CST_OK, StampImageOn(&code, &out));
  EXPECT_EQ(3, code);
  EXPECT_EQ(std::vector<WORD>{1321}, out);
  // Asking starts the client and releases it at once.
  const std::vector<std::string> calls = standIn_.Names();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ("JdmInitializeDocMon", calls.front());
  EXPECT_EQ("JdmUnInitializeDocMon", calls.back());
}

TEST_F(DocMonJobCheckTest, ModelDefaultOffOrMissing) {
  standIn_.Install();
  Load(kOff);
  EXPECT_FALSE(UI_IsDocMonJobEnabled(model_.m));
  SHORT code = 0;
  std::vector<WORD> out;
  EXPECT_EQ(CST_NO_RULE, StampImageOn(&code, &out));
  Load("");
  EXPECT_FALSE(UI_IsDocMonJobEnabled(model_.m));
  EXPECT_FALSE(UI_IsDocMonJobEnabled(nullptr));
  EXPECT_TRUE(standIn_.Calls().empty()) << "the client is not started when the model has it off";
}

}  // namespace
