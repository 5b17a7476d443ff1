// Constraint resolution on the shipped sample printer: printing both sides
// on an envelope, stapling a transparency, trays that need their feeder and
// a custom size that must fit the tray, each asked from both sides where
// the description has both records, and resolved as the pages resolve a
// conflict (the actions of the records that fire).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constraints_test_support.h"
#include "core/paper_constraints.h"
#include "host/install.h"
#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/winspool.h"

namespace {

using Ids = std::vector<WORD>;

// The sample's type-7 records, numbered as the description writes them.
enum : WORD {
  kDuplexVsEnvelope = 1,
  kEnvelopeVsDuplex = 2,
  kStapleVsTransparency = 3,
  kTransparencyVsStaple = 4,
  kStapleNeedsFinisher = 5,
  kDuplexNeedsUnit = 7,
  kTray2NeedsFeeder = 8,
  kSource4NeedsFeeder = 13,
  kCustomSizeFitsTray = 14,
};

class SampleTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
    std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
    ASSERT_TRUE(OpenPrinterW(&name[0], &printer_, nullptr));
    model_ = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model_);
    devmode_ = DM_AllocDevmode(DM_KIND_FULL);
    second_ = GlobalAlloc(GPTR, DM_SECOND_SIZE);
    set_ = CST_ValueSetCreate();
    ASSERT_TRUE(devmode_ && second_ && set_);
    CST_SetRuleServices(nullptr);
    // The installed options: finisher, duplex unit, three feeders.
    Set(4101, DMT_INT32, 1);
    Set(4103, DMT_INT32, 1);
    Set(4357, DMT_UINT8, 3);
    Set(8, DMT_INT16, 9);
    Set(16, DMT_INT16, 1);
    Set(262, DMT_UINT16, 267);
    Set(265, DMT_UINT16, 7);
    // Portrait, one page per sheet: the staple positions map to the
    // finisher's codes from these.
    Set(7, DMT_INT16, 1);
    Set(295, DMT_UINT16, 1);
  }
  void TearDown() override {
    CST_ValueSetDestroy(set_);
    GlobalFree(devmode_);
    GlobalFree(second_);
    if (model_) DDD_CloseModel(model_);
    if (printer_) ClosePrinter(printer_);
  }

  void Set(DM_FEATURE_ID id, DM_VALUE_TYPE type, int value) {
    ASSERT_EQ(DMR_OK, DM_SetValueTyped(devmode_, second_, id, type, value)) << id;
  }
  int64_t Get(DM_FEATURE_ID id) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    EXPECT_EQ(DMR_OK, DM_GetValue(id, devmode_, second_, &type, &length, slot.b));
    return type == DMT_INT16 ? static_cast<int16_t>(slot.u & 0xFFFF) : static_cast<int64_t>(slot.u & 0xFFFFFFFF);
  }

  // Resolves a change of a feature to a number, as the pages do.
  CST_STATUS Change(DM_FEATURE_ID id, DM_VALUE_TYPE type, int64_t value, Ids* out, int mode = CST_MODE_ALL) {
    DM_VALUE_SLOT slot{};
    slot.i = value;
    WORD* ids = nullptr;
    const CST_STATUS s = CST_ResolveFeatureChange(mode, printer_, model_, devmode_, second_, nullptr, id, type,
                                                  slot.b, set_, &ids, 0);
    *out = cst_test::TakeOut(ids);
    return s;
  }

  HANDLE printer_ = nullptr;
  DDD_MODEL* model_ = nullptr;
  void* devmode_ = nullptr;
  void* second_ = nullptr;
  VALUE_SET* set_ = nullptr;
};

TEST_F(SampleTest, BothSidesOnAnEnvelope) {
  struct Case {
    int paper;
    int duplexUnit;
    int64_t duplex;
    SHORT code;
    Ids fired;
    Ids out;
  } cases[] = {
      {20, 1, 2, 1, {kDuplexVsEnvelope}, {8, 16}},  // Envelope #10, long edge
      {37, 1, 3, 1, {kDuplexVsEnvelope}, {8, 16}},  // Envelope Monarch, short edge
      {9, 1, 2, 0, {}, {}},                         // A4
      {9, 0, 2, 1, {kDuplexNeedsUnit}, {4103, 16}}, // A4 without the duplex unit
      {20, 0, 2, 1, {kDuplexVsEnvelope, kDuplexNeedsUnit}, {8, 4103, 16}},
      {20, 1, 1, 0, {}, {}},                        // one side
  };
  for (const Case& c : cases) {
    Set(8, DMT_INT16, c.paper);
    Set(4103, DMT_INT32, c.duplexUnit);
    Ids out;
    ASSERT_EQ(CST_OK, Change(16, DMT_INT16, c.duplex, &out));
    const std::string name = "paper " + std::to_string(c.paper) + " unit " + std::to_string(c.duplexUnit) +
                             " duplex " + std::to_string(c.duplex);
    EXPECT_EQ(c.code, set_->code) << name;
    EXPECT_EQ(c.fired, cst_test::Fired(set_)) << name;
    EXPECT_EQ(c.out, out) << name;
    EXPECT_EQ(0, set_->reasons) << name;
    if (c.duplex != 1) {
      EXPECT_EQ((Ids{8, 4103}), cst_test::Related(set_)) << name;
    }
  }
}

TEST_F(SampleTest, EnvelopeWhilePrintingBothSides) {
  Set(16, DMT_INT16, 2);
  Ids out;
  ASSERT_EQ(CST_OK, Change(8, DMT_INT16, 27, &out));  // Envelope DL
  EXPECT_EQ(1, set_->code);
  EXPECT_EQ((Ids{kEnvelopeVsDuplex}), cst_test::Fired(set_));
  EXPECT_EQ((Ids{16}), cst_test::Related(set_));
  EXPECT_EQ((Ids{16, 8}), out);

  ASSERT_EQ(CST_OK, Change(8, DMT_INT16, 9, &out));
  EXPECT_EQ(0, set_->code) << "A4 on both sides";
  EXPECT_TRUE(out.empty());

  Set(16, DMT_INT16, 1);
  ASSERT_EQ(CST_OK, Change(8, DMT_INT16, 27, &out));
  EXPECT_EQ(0, set_->code) << "an envelope on one side";
}

TEST_F(SampleTest, StaplingTransparencies) {
  Ids out;
  Set(24, DMT_UINT32, 3);
  ASSERT_EQ(CST_OK, Change(320, DMT_UINT16, 2, &out));  // top left
  EXPECT_EQ(3, set_->code) << "the user is asked";
  EXPECT_EQ((Ids{kStapleVsTransparency}), cst_test::Fired(set_));
  EXPECT_EQ((Ids{24, 320}), out);

  Set(24, DMT_UINT32, 0);
  ASSERT_EQ(CST_OK, Change(320, DMT_UINT16, 2, &out));
  EXPECT_EQ(0, set_->code) << "plain paper";

  Set(4101, DMT_INT32, 0);
  ASSERT_EQ(CST_OK, Change(320, DMT_UINT16, 2, &out));
  EXPECT_EQ((Ids{kStapleNeedsFinisher}), cst_test::Fired(set_)) << "no finisher";

  // From the media side.
  Set(4101, DMT_INT32, 1);
  Set(320, DMT_UINT16, 3);
  ASSERT_EQ(CST_OK, Change(24, DMT_UINT32, 3, &out));
  EXPECT_EQ(1, set_->code);
  EXPECT_EQ((Ids{kTransparencyVsStaple}), cst_test::Fired(set_));
  EXPECT_EQ((Ids{320, 24}), out);
  Set(320, DMT_UINT16, 0);
  ASSERT_EQ(CST_OK, Change(24, DMT_UINT32, 3, &out));
  EXPECT_EQ(0, set_->code) << "not stapled";
}

TEST_F(SampleTest, TraysNeedTheirFeeders) {
  struct Case {
    DM_FEATURE_ID feature;
    DM_VALUE_TYPE type;
    int64_t tray;
    int feeders;
    Ids fired;
  } cases[] = {
      {265, DMT_UINT16, 3, 0, {kTray2NeedsFeeder}}, {265, DMT_UINT16, 3, 1, {}},
      {265, DMT_UINT16, 1, 0, {}},                  {13, DMT_INT16, 257, 2, {kSource4NeedsFeeder}},
      {13, DMT_INT16, 257, 3, {}},
  };
  for (const Case& c : cases) {
    Set(4357, DMT_UINT8, c.feeders);
    Ids out;
    ASSERT_EQ(CST_OK, Change(c.feature, c.type, c.tray, &out));
    EXPECT_EQ(c.fired, cst_test::Fired(set_)) << c.feature << " " << c.tray << " with " << c.feeders;
    EXPECT_EQ(c.fired.empty() ? 0 : 1, set_->code);
    EXPECT_EQ(c.fired.empty() ? Ids{} : (Ids{4357, c.feature}), out);
  }
}

TEST_F(SampleTest, CustomSizeMustFitTheTray) {
  // Custom slot 0 (paper code 262): 150 x 200 mm.
  Set(5889, DMT_UINT16, 1500);
  Set(5909, DMT_UINT16, 2000);
  struct Case {
    int tray;
    int width, length;
    SHORT code;
    WORD reasons;
  } cases[] = {
      {4, 1500, 2000, 0, 0},     // the bypass tray takes custom sizes from 98 x 148 mm
      {1, 1500, 2000, 0, 0},     // tray 1 from 140 x 182 mm
      {1, 1000, 1500, 1, 0x0B},  // too small for tray 1: paper 8 (via 262) and tray 265
      {4, 1000, 1500, 0, 0},
      {257, 1500, 2000, 1, 0x0B},  // tray 4 takes no custom sizes
      {4, 3000, 2000, 1, 0x0B},    // too wide even for the bypass tray
  };
  for (const Case& c : cases) {
    Set(265, DMT_UINT16, c.tray);
    Set(5889, DMT_UINT16, c.width);
    Set(5909, DMT_UINT16, c.length);
    Ids out;
    ASSERT_EQ(CST_OK, Change(8, DMT_INT16, 262, &out));
    const std::string name = "tray " + std::to_string(c.tray) + " " + std::to_string(c.width) + "x" +
                             std::to_string(c.length);
    EXPECT_EQ(c.code, set_->code) << name;
    EXPECT_EQ(c.code ? Ids{kCustomSizeFitsTray} : Ids{}, cst_test::Fired(set_)) << name;
    EXPECT_EQ(c.reasons, set_->reasons) << name;
    EXPECT_TRUE(out.empty()) << "a record without conditions names no features";
  }
}

TEST_F(SampleTest, ResolvingAConflictAppliesTheRecordsActions) {
  // The pages resolve a conflict by applying what the fired records say:
  // both sides on an envelope turn printing on both sides off.
  Set(8, DMT_INT16, 20);
  Set(16, DMT_INT16, 2);
  DWORD type = 0;
  DDD_RECORD* option = nullptr;
  const DWORD longEdge = 2;
  ASSERT_EQ(DDD_OK, DDD_ReadFeatureRecord(DDD_MODE_FULL, model_->mainReader, model_->linkedReader, 16, &longEdge,
                                          &type, &option));
  const CST_CONTEXT ctx{model_, devmode_, second_};
  const int16_t value = 2;
  const CST_CHANGE change{16, DMT_INT16, &value};
  WORD room[CST_ROOM_ACTIONS] = {};
  WORD* changed = room;
  WORD count = 0;
  ASSERT_EQ(CST_OK, CST_CheckFeature(CST_MODE_ACTIONS, 0, 0, printer_, &ctx, &change, nullptr, option, &changed,
                                     &count));
  EXPECT_EQ(1, Get(16));
  EXPECT_EQ((Ids{16}), cst_test::Ids(changed, count));
  DDD_FreeRecord(&option, -1);

  Ids out;
  ASSERT_EQ(CST_OK, Change(8, DMT_INT16, 20, &out));
  EXPECT_EQ(0, set_->code) << "no conflict left";
}

TEST_F(SampleTest, DefaultsBuilderChecksEachDefault) {
  // Mode 1 as the defaults builder calls it: the present value of 16 is in
  // no conflict, so its default is tested; an envelope is in the way.
  Set(8, DMT_INT16, 20);
  Ids out;
  ASSERT_EQ(CST_OK, Change(16, DMT_INT16, 2, &out, CST_MODE_DEFAULTS));
  EXPECT_EQ(1, set_->code);
  EXPECT_EQ((Ids{8, 16}), out);
  // Its present value: the feature record, which has no records.
  ASSERT_EQ(CST_OK, Change(16, DMT_INT16, 1, &out, CST_MODE_DEFAULTS));
  EXPECT_EQ(0, set_->code);
}

}  // namespace
