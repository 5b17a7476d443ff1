// Changes that pull others along on the sample printer: the stamp off for
// papers and layouts that cannot carry it, the prepared header off for an
// image stamp, the poster tiles against the paper, and the finishing
// selections after the sheet turned.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "docmon_standin_support.h"
#include "framework_fixture.h"
#include "plat/spooler_admin.h"
#include "core/finishing_pairs.h"
#include "core/margins_stamps.h"
#include "core/paper_constraints.h"
#include "core/value_access.h"
#include "item_fixture.h"
#include "plat/ui_script.h"
#include "ui/framework/window_record.h"
#include "ui/itemlogic/change_check.h"
#include "ui/itemlogic/related_rules.h"
#include "win/heap.h"
#include "win/winspool.h"
#include "win/winuser.h"

namespace {

namespace ui = plat::ui;

// Checks how one pending change draws others with it. A test puts the settings into a known state,
// hands a rule a single feature value, and looks at the proposed changes with their before and
// after texts. Proposing and applying are separate steps: the related check fills a change set,
// and a second call writes that set into the settings and records the touched features. The tile,
// turning and monitor tests follow the same pattern with their own rules, and one test sends a
// paper change through the complete check, including its message box. All of them share the
// fixture's settings, model and evaluation context.
class RelatedRulesTest : public itemtest::SampleSettingsTest {
 protected:
  // Saves a stamp under a name so that a change of feature 298, which carries only the name, can
  // be traced to a stored record. An empty image makes it a text stamp, and this decides whether
  // the prepared header must go off.
  void StoreStamp(const char16_t* name, const char16_t* image) {
    // Zeroed first, because the copies below bring no terminators of their own.
    STAMP_RECORD record = {};
    std::u16string n(name), i(image);
    std::copy(n.begin(), n.end(), record.name);
    std::copy(u"Stamp", u"Stamp" + 5, record.text);
    std::copy(i.begin(), i.end(), record.image);
    ASSERT_EQ(STAMP_OK, STORE_SaveStamp(printer_, &record, model_));
  }
};

TEST_F(RelatedRulesTest, EachRuleAddsItsChangesOnlyWhenItsConditionHolds) {
  StoreStamp(u"Logo", u"C:\\logo.bmp");
  StoreStamp(u"Plain", u"");
  const LPCWSTR logo = u"Logo", plain = u"Plain";
  const uint32_t paper308 = 308, paper306 = 306, poster = 1, normal = 0, on = 1;
  struct Case {
    const char* what;
    const char16_t* stamp;  // feature 297
    const char16_t* image;  // feature 1857
    unsigned header;        // feature 1333
    FEATURE_VALUE change;
    // 0 means that the feature has rules, even when they add nothing; 1 is the answer for a
    // feature without any, as for feature 7 in the last case.
    int32_t answer;
    std::vector<uint16_t> extras;
    // Dropping a stamp changes three features but shows one line: 297, 299 and 1857 are all in the
    // extras, while the texts mention only the document name.
    const char16_t* before;
    const char16_t* after;
  } cases[] = {
      {"paper 308 with a stamp", u"Secret", u"", 0, {8, 3, &paper308}, 0, {297, 299, 1857},
       u"Document Name: Secret\n", u"Document Name: (No stamp)\n"},
      {"paper 306 keeps the stamp", u"Secret", u"", 0, {8, 3, &paper306}, 0, {}, u"", u""},
      {"paper 308 without a stamp", u"", u"", 0, {8, 3, &paper308}, 0, {}, u"", u""},
      {"tiles without a value", u"Secret", u"", 0, {296, 3, nullptr}, 0, {297, 299, 1857},
       u"Document Name: Secret\n", u"Document Name: (No stamp)\n"},
      {"poster layout", u"Secret", u"", 0, {321, 3, &poster}, 0, {297, 299, 1857}, u"Document Name: Secret\n",
       u"Document Name: (No stamp)\n"},
      {"normal layout", u"Secret", u"", 0, {321, 3, &normal}, 0, {}, u"", u""},
      {"image stamp with the prepared header", u"", u"", 1, {298, 6, &logo}, 0, {1333},
       u"Prepared job header: On\n", u"Prepared job header: Off\n"},
      {"text stamp with the prepared header", u"", u"", 1, {298, 6, &plain}, 0, {}, u"", u""},
      {"image stamp without the header", u"", u"", 0, {298, 6, &logo}, 0, {}, u"", u""},
      {"prepared header with an image stamp", u"Logo", u"C:\\logo.bmp", 0, {1333, 1, &on}, 0, {297, 299, 1857},
       u"Document Name: Logo\n", u"Document Name: (No stamp)\n"},
      // The monitor is not in use here: its registration stays.
      {"prepared header without an image", u"", u"", 0, {1333, 1, &on}, 0, {}, u"", u""},
      {"a feature without rules", u"Secret", u"", 0, {7, 2, &on}, 1, {}, u"", u""},
  };
  // Each round sets all four features again, so no case depends on what the one before it left
  // behind.
  for (const Case& c : cases) {
    SetText(297, c.stamp);
    SetText(1857, c.image);
    SetNumber(1333, 1, c.header);
    // Registration is on in every case, so a rule that ignored whether the monitor is in use would
    // show up as an extra 1321.
    SetNumber(1321, 1, 1);
    RELATED_CHANGE_SET out;
    // Filled with a nonzero pattern to prove that the call itself resets the count and both texts,
    // also when it adds nothing or answers 1.
    std::memset(&out, 0xA5, sizeof(out));
    EXPECT_EQ(c.answer, UI_CheckRelatedFeatures(printer_, nullptr, &ctx_, &c.change, &options_, &out)) << c.what;
    std::vector<uint16_t> extras;
    for (uint16_t n = 0; n < out.count; ++n) extras.push_back(out.changes[n].featureId);
    EXPECT_EQ(c.extras, extras) << c.what;
    EXPECT_EQ(std::u16string(c.before), std::u16string(out.before)) << c.what;
    EXPECT_EQ(std::u16string(c.after), std::u16string(out.after)) << c.what;
  }
}

TEST_F(RelatedRulesTest, ExtraChangesEmptyTheStampAndListIt) {
  SetText(297, u"Secret");
  SetText(299, u"Arial");
  SetText(1857, u"C:\\logo.bmp");
  const uint32_t poster = 1;
  const FEATURE_VALUE change{321, 3, &poster};
  RELATED_CHANGE_SET related = {};
  // This call only proposes: the poster layout asks for the stamp to go, and the settings are
  // changed by the apply step further down.
  ASSERT_EQ(0, UI_CheckRelatedFeatures(printer_, nullptr, &ctx_, &change, &options_, &related));
  const CST_CONTEXT cst{model_, set_.devmode, set_.second};
  WORD room[CST_ROOM_ACTIONS] = {};
  WORD* list = room;
  WORD count = 0;
  // 4 reports that changes were applied and 3, as below for an empty set, that there were none.
  // The count is separate: it grows by one for each of the three emptied features.
  EXPECT_EQ(4, UI_ApplyExtraChanges(&cst, &related, &list, &count));
  EXPECT_EQ(3, count);
  for (uint16_t id : {297, 299, 1857}) EXPECT_EQ(u"", Text(id)) << id;
  const RELATED_CHANGE_SET none = {};
  EXPECT_EQ(3, UI_ApplyExtraChanges(&cst, &none, &list, &count));
  // The list begins in the local array. A different pointer means it was replaced by a heap block,
  // and only then is there something to free.
  if (list != room) GlobalFree(list);
}

TEST_F(RelatedRulesTest, PosterTilesAgainstThePrintableArea) {
  const CST_CONTEXT cst{model_, set_.devmode, set_.second};
  LONG w = 0, h = 0;
  // The expected answers need a paper with a real printable area, so a missing or empty one stops
  // the test here.
  ASSERT_EQ(0, CST_GetPrintableArea(&cst, 9, &w, &h));
  ASSERT_GT(w, 0);
  struct Case {
    const char* what;
    // The tile number packs two counts into its bytes: 0x0202 is 2 x 2, and 0x0102 has 1 in the
    // high byte and 2 in the low one. Output 267 and the paper's own code 9 give the same answer
    // at 100 percent.
    unsigned layout, tiles, scaling, percent, output;
    int32_t answer;
  } cases[] = {
      {"2 x 2 at 100 percent", 1, 0x0202, 1, 100, 267, UI_TILES_ROOM_LEFT},
      {"2 x 2 at 150 percent", 1, 0x0202, 1, 150, 267, UI_TILES_NOTHING},
      {"2 x 2 at 250 percent", 1, 0x0202, 1, 250, 267, UI_TILES_DO_NOT_FIT},
      {"output on the same paper by code", 1, 0x0202, 1, 100, 9, UI_TILES_ROOM_LEFT},
      {"not a poster", 0, 0x0202, 1, 250, 267, UI_TILES_NOTHING},
      {"no scaling", 1, 0x0202, 0, 250, 267, UI_TILES_NOTHING},
      // One across and two down lies the other way on the sheet.
      {"1 x 2 turned, room", 1, 0x0102, 1, 50, 267, UI_TILES_ROOM_LEFT},
      {"1 x 2 turned, no room", 1, 0x0102, 1, 100, 267, UI_TILES_NOTHING},
      {"1 x 2 turned, too large", 1, 0x0102, 1, 400, 267, UI_TILES_DO_NOT_FIT},
  };
  // The paper is the same for all cases and is set once; everything that varies is set again in
  // each round.
  SetNumber(8, 2, 9);
  for (const Case& c : cases) {
    SetNumber(321, 3, c.layout);
    SetNumber(296, 3, c.tiles);
    SetNumber(1281, 1, c.scaling);
    SetNumber(263, 3, c.percent);
    SetNumber(262, 3, c.output);
    uint16_t* ids = nullptr;
    const int32_t answer = UI_CheckTileFit(&ctx_, nullptr, &ids);
    EXPECT_EQ(c.answer, answer) << c.what;
    // Without a complaint there is no list, so there is nothing to free and the pointer must still
    // be null.
    if (answer == UI_TILES_NOTHING) {
      EXPECT_EQ(nullptr, ids) << c.what;
      continue;
    }
    ASSERT_NE(nullptr, ids) << c.what;
    std::vector<uint16_t> listed;
    // The list ends with a zero and belongs to the caller. Its order is checked too, since it
    // decides the order of the lines shown to the user.
    for (uint16_t* id = ids; *id != 0; ++id) listed.push_back(*id);
    EXPECT_EQ((std::vector<uint16_t>{8, 262, 296, 1281, 263}), listed) << c.what;
    GlobalFree(ids);
  }
  // The pending change counts in place of the setting, and is not listed.
  SetNumber(321, 3, 0);
  // The stored layout is now 0, which alone would answer UI_TILES_NOTHING. Only the pending value
  // 1 can lead to the misfit. Paper 9, output 267 and scaling 1 are still in place from the last
  // case.
  const uint32_t poster = 1;
  const FEATURE_VALUE change{321, 3, &poster};
  SetNumber(296, 3, 0x0202);
  SetNumber(263, 3, 250);
  uint16_t* ids = nullptr;
  EXPECT_EQ(UI_TILES_DO_NOT_FIT, UI_CheckTileFit(&ctx_, &change, &ids));
  ASSERT_NE(nullptr, ids);
  EXPECT_EQ((std::vector<uint16_t>{8, 262, 296, 1281, 263}), std::vector<uint16_t>(ids, ids + 5));
  GlobalFree(ids);
}

TEST_F(RelatedRulesTest, APaperChangeThatBreaksThePosterIsToldAndTheNoticeSaysSo) {
  HWND owner = CreateWindowExW(0, u"#32770", u"Page", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  // The same state as the 2 x 2 case at 250 percent: the poster is already too large before the
  // paper changes.
  SetNumber(8, 2, 9);
  SetNumber(262, 3, 267);
  SetNumber(321, 3, 1);
  SetNumber(296, 3, 0x0202);
  SetNumber(1281, 1, 1);
  SetNumber(263, 3, 250);
  // The change to A3 goes through the whole check: the paper goes on, and
  // the user is told the poster does not fit.
  UI_CHANGE_ENV env = {};
  env.window = owner;
  env.printer = printer_;
  env.ctx = ctx_;
  env.options = options_;
  env.rangeCtrlFlags = UI_CHK_FLAG_NO_RANGE;
  const uint32_t a3 = 8;
  const FEATURE_VALUE change{8, 2, &a3};
  uint16_t* changed = nullptr;
  // The misfit does not block the change: the result is UI_CHG_CHANGED, the paper heads the list
  // of changed features, and the new value is stored.
  EXPECT_EQ(UI_CHG_CHANGED, UI_CheckChange(&env, &change, &changed));
  ASSERT_NE(nullptr, changed);
  EXPECT_EQ(8, changed[0]);
  GlobalFree(changed);
  EXPECT_EQ(8, Get(8));
  auto boxes = ui::MessageBoxCalls();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONWARNING), boxes[0].type);
  // Position 0 means the message begins with this sentence; what follows is checked only for the
  // poster line.
  EXPECT_EQ(0u, boxes[0].text.find(u"Paper size A3 does not fit with these settings:\n")) << plat::WideToUtf8(boxes[0].text);
  EXPECT_NE(std::u16string::npos, boxes[0].text.find(u"Poster size: 2 x 2\n"));

  // The loaded settings' notice: pages that do not fit, without a box.
  ui::ClearMessageBoxes();
  LPWSTR text = nullptr;
  EXPECT_EQ(11, UI_TileFitNotice(nullptr, &ctx_, &options_, &text));
  ASSERT_NE(nullptr, text);
  // No change is pending here, so the paper itself is one of the listed settings, whereas the box
  // above names it in its opening sentence.
  EXPECT_EQ(0u, std::u16string(text).find(u"The pages do not fit on the paper with these settings:\nPaper size: A3\n"))
      << plat::WideToUtf8(text);
  GlobalFree(text);
  SetNumber(321, 3, 0);
  // The variable still holds the freed pointer, so the null check below proves that the call
  // resets it when there is nothing to say.
  EXPECT_EQ(12, UI_TileFitNotice(nullptr, &ctx_, &options_, &text));
  EXPECT_EQ(nullptr, text);
  EXPECT_TRUE(ui::MessageBoxCalls().empty());
  DestroyWindow(owner);
}

TEST_F(RelatedRulesTest, TurningTheSheetDerivesTheFinishingSelectionsAgain) {
  // Stapling at a device code, the sheet portrait with one page.
  SetNumber(7, 2, 1);
  SetNumber(295, 3, 1);
  SetNumber(325, 3, 0);
  SetNumber(344, 3, 0);
  DM_FINISHING_STATE portrait{1, 1, 2, 0}, landscape{2, 1, 0, 0};
  uint16_t code = 0, back = 0;
  // The expected value is worked out rather than written down: selection 2 is mapped to its device
  // code in portrait, and that code is then read back as a landscape selection.
  ASSERT_EQ(0, DM_MapSelectionToDeviceCode(320, &portrait, &code));
  SetNumber(326, 3, code);
  SetNumber(320, 3, 2);
  landscape.mappedValue = code;
  ASSERT_EQ(0, DM_DeriveOrientedPairValue(320, &landscape, &back));
  // If both orientations gave selection 2, the check on feature 320 further down would pass even
  // if nothing had been derived.
  ASSERT_NE(2, back) << "the sample code must mean another selection in landscape";

  const CST_CONTEXT cst{model_, set_.devmode, set_.second};
  WORD room[CST_ROOM_ACTIONS] = {};
  WORD* list = room;
  WORD count = 0;
  const uint32_t turned = 2;
  const FEATURE_VALUE change{7, 2, &turned};
  EXPECT_EQ(0, UI_DerivePaperDims(&cst, &change, &list, &count));
  EXPECT_EQ(back, Get(320));
  ASSERT_EQ(1, count);
  // Only the selection is reported as changed.
  EXPECT_EQ(320, list[0]);
  // Another feature derives nothing.
  const FEATURE_VALUE other{8, 2, &turned};
  // The value is the same as before but the feature is 8, so the count stays at the 1 left by the
  // first call.
  EXPECT_EQ(0, UI_DerivePaperDims(&cst, &other, &list, &count));
  EXPECT_EQ(1, count);
  if (list != room) GlobalFree(list);
}

TEST_F(RelatedRulesTest, ThePreparedHeaderTurnsTheMonitorRegistrationOffWhileTheMonitorIsInUse) {
  // A model whose jobs the document monitor registers, with its client.
  fwtest::InstallSampleDescription(fwtest::SampleDescriptionSource() +
                                   "\nfeature 8201 { name \"Monitor\" display 1 default 1 option { name \"On\" "
                                   "value bool 1 } option { name \"Off\" value bool 0 } }\n");
  DDD_CloseModel(model_);
  // The extended description is read when a model is opened, so the old one is closed and a new
  // one opened. The context keeps its own pointer and must be moved to the new model as well.
  model_ = DDD_OpenModel(printer_);
  ASSERT_NE(nullptr, model_);
  ctx_.model = model_;
  docmon_test::StandIn client;
  ASSERT_TRUE(client.ok());
  EXPECT_FALSE(UI_IsDocMonInUse(model_)) << "no client yet";
  client.Install();
  // The added feature alone was not enough a moment ago; the same model counts as using the
  // monitor once the client is installed.
  ASSERT_TRUE(UI_IsDocMonInUse(model_));

  // Without a stamp the header has no image to remove, which leaves the registration as the only
  // possible extra.
  SetText(297, u"");
  SetText(1857, u"");
  const uint32_t on = 1;
  const FEATURE_VALUE change{1333, 1, &on};
  struct Case {
    unsigned registration;
    std::vector<uint16_t> extras;
    const char16_t* before;
    const char16_t* after;
  } cases[] = {
      {1, {1321}, u"Document monitor registration: On\n", u"Document monitor registration: Off\n"},
      {0, {}, u"", u""},
  };
  for (const Case& c : cases) {
    SetNumber(1321, 1, c.registration);
    RELATED_CHANGE_SET out;
    ASSERT_EQ(0, UI_CheckRelatedFeatures(printer_, nullptr, &ctx_, &change, &options_, &out)) << c.registration;
    std::vector<uint16_t> extras;
    for (uint16_t n = 0; n < out.count; ++n) extras.push_back(out.changes[n].featureId);
    EXPECT_EQ(c.extras, extras) << c.registration;
    EXPECT_EQ(std::u16string(c.before), std::u16string(out.before));
    EXPECT_EQ(std::u16string(c.after), std::u16string(out.after));
  }
  // With an image stamp, the stamp goes off in place of the registration.
  SetNumber(1321, 1, 1);
  SetText(297, u"Logo");
  SetText(1857, u"C:\\logo.bmp");
  RELATED_CHANGE_SET out;
  ASSERT_EQ(0, UI_CheckRelatedFeatures(printer_, nullptr, &ctx_, &change, &options_, &out));
  // Three changes beginning with 297 are the stamp's group, the same count as in the first test,
  // where the registration stayed untouched.
  ASSERT_EQ(3, out.count);
  EXPECT_EQ(297, out.changes[0].featureId);
}

}  // namespace
