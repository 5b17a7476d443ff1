// OK and Cancel of the stamp and job type dialogs, which run over a copy
// of the page's settings: OK keeps what the dialog changed, Cancel throws
// it away, and a field OK refuses keeps the dialog open (the next action
// still lands in it).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/margins_stamps.h"
#include "pages_test_support.h"

namespace {

namespace ui = plat::ui;
using ui::Click;
using ui::Type;

constexpr int kStampTab = 3;

// The job types' dialogs open on a printer whose stored settings give the
// user's ID ("bob"), so that the sheet's start-up check keeps the job type
// a case starts with; the description offers every job type that has a
// dialog.
class SubDialogButtonsTest : public pagetest::DocumentSheetTest {
 protected:
  void PrepareDescription() override {
    InstallDescriptionWith("", R"(
feature 334 {
  name "Job type"
  display 2
  default 1
  option { name "Normal print" value u16 0 }
  option { name "Secure print" value u16 1 }
  option { name "Proof print" value u16 2 }
  option { name "Stored print" value u16 3 }
  option { name "Timed print" value u16 4 }
}
)",
                           {334});
  }
  // A setting of the full settings the sheet handed back, as text (a
  // number in decimal).
  std::string ValueOf(DM_FEATURE_ID id) {
    std::vector<BYTE> full, second;
    if (!FullSettings(&full, &second)) return "<no settings>";
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    if (DM_GetValue(id, full.data(), second.data(), &type, &length, &slot) != DMR_OK) return "<unreadable>";
    if (type == DMT_TEXT) return plat::WideToUtf8(pagetest::TextOf(full.data(), id, second.data()));
    const uint64_t mask = length >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * length)) - 1;
    return std::to_string(slot.u & mask);
  }
};

TEST_F(SubDialogButtonsTest, OkKeepsCancelThrowsAwayARefusedFieldKeepsTheDialog) {
  struct Case {
    const char* what;
    int jobType;                    // set before the sheet opens (0: a stamp dialog)
    std::vector<ui::Action> page;   // on the page, before the dialog
    int button;                     // the button that opens it
    std::vector<ui::Action> edit;   // inside the dialog
    int ok;                         // the dialog's OK button
    DM_FEATURE_ID feature;          // what the dialog changes
    std::string changed;            // its value after OK
    bool refused;                   // OK keeps the dialog open
    bool told;                      // with a message box
  };
  const Case cases[] = {
      {"new text stamp", 0, {ui::ChooseTab(kStampTab)}, 1358, {Type(1388, u"KEPT")}, 1408, 299, "KEPT", false, false},
      {"edit text stamp", 0, {ui::ChooseTab(kStampTab), ui::PickText(1361, u"Draft")}, 1359,
       {Type(1388, u"EDITED")}, 1408, 299, "EDITED", false, false},
      {"new image stamp", 0, {ui::ChooseTab(kStampTab)}, 1357,
       {Type(1472, u"Seal"), Type(1474, u"C:\\seal.bmp")}, 1486, 1857, "C:\\seal.bmp", false, false},
      {"new image stamp without a picture", 0, {ui::ChooseTab(kStampTab)}, 1357,
       {Type(1472, u"Seal"), Type(1474, u" ")}, 1486, 1857, "", true, true},
      {"new text stamp of 5 points", 0, {ui::ChooseTab(kStampTab)}, 1358, {Type(1388, u"TINY"), Type(1370, u"5")},
       1408, 306, "", true, true},
      {"new text stamp turned by 120 degrees", 0, {ui::ChooseTab(kStampTab)}, 1358,
       {Type(1388, u"TURNED"), Type(1397, u"120")}, 1408, 311, "", true, true},
      {"edit image stamp", 0, {ui::ChooseTab(kStampTab), ui::PickText(1361, u"Logo")}, 1356,
       {Type(1474, u"C:\\new.bmp")}, 1486, 1857, "C:\\new.bmp", false, false},
      // A stamp is stored under its name: without one the dialog beeps.
      {"new text stamp without a name", 0, {ui::ChooseTab(kStampTab)}, 1358,
       {Type(1388, u"X"), Type(1369, u"")}, 1408, 297, "", true, false},
      {"job type 1", 1, {}, 3833, {Type(1549, u"alice"), Type(1550, u"1234")}, 1092, 5129, "alice", false, false},
      {"job type 2", 2, {}, 3833, {Type(1549, u"bob")}, 1092, 5129, "bob", false, false},
      {"job type 2 without a user ID", 2, {}, 3833, {Type(1549, u""), Type(1552, u"memo")}, 1092, 1831, "", true,
       true},
      {"job type 3", 3, {}, 3833, {Type(1557, u"42"), Type(1552, u"report")}, 1092, 435, "42", false, false},
      {"job type 3 with a user number of 0", 3, {}, 3833, {Type(1557, u"0"), Type(1552, u"r")}, 1092, 435, "",
       true, true},
      {"job type 4", 4, {}, 3833, {Type(1552, u"at noon")}, 1092, 1831, "at noon", false, false},
  };
  // An image stamp to edit.
  DDD_MODEL* stampModel = DDD_OpenModel(printer_);
  ASSERT_NE(nullptr, stampModel);
  STAMP_RECORD logo{};
  STORE_GetStamp(printer_, nullptr, &logo, FALSE, stampModel);
  std::memset(logo.name, 0, sizeof(logo.name));
  std::memset(logo.text, 0, sizeof(logo.text));
  std::u16string(u"Logo").copy(logo.name, STAMP_NAME_CHARS - 1);
  std::u16string(u"C:\\logo.bmp").copy(logo.image, STAMP_IMAGE_CHARS - 1);
  const int saved = STORE_SaveStamp(printer_, &logo, stampModel);
  DDD_CloseModel(stampModel);
  ASSERT_EQ(STAMP_OK, saved);
  const std::vector<BYTE> plain = before_;
  for (const Case& c : cases) {
    for (const bool ok : {true, false}) {
      if (c.refused && !ok) continue;
      SCOPED_TRACE(std::string(c.what) + (ok ? ", OK" : ", Cancel"));
      before_ = plain;
      ASSERT_NO_FATAL_FAILURE(StoreUserIdentity(u"bob", u"9999"));
      ASSERT_TRUE(pagetest::SetNumber(before_.data(), 334, static_cast<uint64_t>(c.jobType)));
      // What the setting was before the dialog: the page's choices without
      // it (the job types' values are the user's stored ones).
      std::string start = c.feature == 5129 ? "bob" : "";
      std::vector<ui::Action> actions = c.page;
      if (c.jobType == 0) {
        ui::ResetScript();
        actions.push_back(Click(IDOK));
        ASSERT_EQ(IDOK, Run(actions)) << Played();
        start = ValueOf(c.feature);
      }

      ui::ResetScript();
      ui::ClearMessageBoxes();
      for (int n = 0; n < 4; ++n) ui::PushMessageBoxAnswer(IDOK);
      actions = c.page;
      actions.push_back(Click(c.button));
      actions.insert(actions.end(), c.edit.begin(), c.edit.end());
      const size_t closeAt = actions.size();
      actions.push_back(Click(ok ? c.ok : IDCANCEL));
      // After a refused OK the dialog is still there to be cancelled.
      if (c.refused) actions.push_back(Click(IDCANCEL));
      actions.push_back(Click(IDOK));
      ASSERT_EQ(IDOK, Run(actions)) << Played();
      const auto played = ui::PlayedActions();
      ASSERT_GT(played.size(), closeAt + 1) << Played();
      if (c.refused) {
        EXPECT_EQ(c.told, !Boxes().empty()) << "the refusal is told";
        EXPECT_EQ(played[closeAt].windowTitle, played[closeAt + 1].windowTitle) << Played();
        EXPECT_TRUE(played[closeAt + 1].done) << Played();
      }
      EXPECT_NE(played[closeAt].windowTitle, played.back().windowTitle) << "the sheet's OK\n" << Played();
      EXPECT_EQ(ok && !c.refused ? c.changed : start, ValueOf(c.feature)) << Played();
    }
  }
}

}  // namespace
