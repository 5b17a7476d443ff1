// Helpers of the constraint tests: a description compiled from source text
// into the driver folder of the test's system root, the model opened on it,
// and a zero-filled full device mode and second settings buffer to set
// features in.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/constraints.h"
#include "core/devmode_buffers.h"
#include "core/feature_rules.h"
#include "core/value_access.h"
#include "ddc/compiler.h"
#include "ddd_model_test_support.h"
#include "win/heap.h"

namespace cst_test {

// What every test description starts with; the linked file (with one size
// record) makes the settings file "testmodel.cfg" beside it count.
inline std::string Prelude(const std::string& flags = "") {
  return "format 0x2000\n"
         "description \"Constraint test\"\n"
         "version \"Version:1.0.0\"\n"
         "model \"CST Model\"\n"
         "linked \"testmodel.dat\"\n"
         "header { device_flags [" +
         flags +
         "] }\n"
         "linked { size 99 { first 1 1 second 1 1 } }\n";
}

inline std::vector<WORD> Ids(const WORD* ids, WORD count) { return std::vector<WORD>(ids, ids + count); }
inline std::vector<WORD> Fired(const VALUE_SET* set) { return Ids(set->ids1, set->count1); }
inline std::vector<WORD> Fired2(const VALUE_SET* set) { return Ids(set->ids2, set->count2); }
inline std::vector<WORD> Related(const VALUE_SET* set) { return Ids(set->ids3, set->count3); }
// A zero-terminated global-heap list as a vector (without the 0); frees it.
inline std::vector<WORD> TakeOut(WORD*& ids) {
  std::vector<WORD> v;
  if (!ids) return v;
  for (const WORD* p = ids; *p != 0; ++p) v.push_back(*p);
  GlobalFree(ids);
  ids = nullptr;
  return v;
}

class ConstraintTest : public model_test::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    devmode_ = DM_AllocDevmode(DM_KIND_FULL);
    second_ = GlobalAlloc(GPTR, DM_SECOND_SIZE);
    set_ = CST_ValueSetCreate();
    ASSERT_NE(nullptr, devmode_);
    ASSERT_NE(nullptr, second_);
    ASSERT_NE(nullptr, set_);
    CST_SetRuleServices(nullptr);
    CST_SetRulesVariant(CST_RULES_USER_INTERFACE);
  }

  void TearDown() override {
    CST_SetRuleServices(nullptr);
    CST_SetRulesVariant(CST_RULES_USER_INTERFACE);
    CST_ValueSetDestroy(set_);
    model_.Reset();
    GlobalFree(devmode_);
    GlobalFree(second_);
    ModelTest::TearDown();
  }

  // Compiles `body` after the prelude, installs it and opens the model.
  void Load(const std::string& body, const std::string& flags = "") {
    model_.Reset();
    ddc::Output out;
    ddc::Description d;
    std::string error;
    ASSERT_TRUE(ddc::CompileToFiles(Prelude(flags) + body, "test.pds", "", &out, &d, &error)) << error;
    model_test::PutFile(kDataFile, out.main);
    model_test::PutFile(u"C:\\drv\\testmodel.dat", out.linked);
    model_.m = DDD_OpenModelFromPath(kDataFile);
    ASSERT_NE(nullptr, model_.m);
  }

  CST_CONTEXT Context() const { return CST_CONTEXT{model_.m, devmode_, second_}; }

  void SetNumber(DM_FEATURE_ID id, DM_VALUE_TYPE type, int64_t value) {
    ASSERT_EQ(DMR_OK, DM_SetValueTyped(devmode_, second_, id, type, static_cast<int>(value))) << id;
  }
  void SetText(DM_FEATURE_ID id, const char16_t* text) {
    ASSERT_EQ(DMR_OK, DM_SetValueTyped(devmode_, second_, id, DMT_TEXT, text)) << id;
  }
  int64_t GetNumber(DM_FEATURE_ID id) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    EXPECT_EQ(DMR_OK, DM_GetValue(id, devmode_, second_, &type, &length, slot.b)) << id;
    switch (type) {
      case DMT_INT16:
        return static_cast<int16_t>(slot.u & 0xFFFF);
      case DMT_UINT16:
        return slot.u & 0xFFFF;
      case DMT_UINT8:
        return slot.u & 0xFF;
      default:
        return static_cast<int32_t>(slot.u & 0xFFFFFFFF);
    }
  }

  // Resolves a change to a 16- or 32-bit number (or the present value).
  CST_STATUS Resolve(int mode, DM_FEATURE_ID id, DM_VALUE_TYPE type, const int64_t* value,
                     std::vector<WORD>* out = nullptr, const WORD* watch = nullptr) {
    DM_VALUE_SLOT slot{};
    if (value) slot.i = *value;
    WORD* ids = nullptr;
    const CST_STATUS s = CST_ResolveFeatureChange(mode, printer_, model_.m, devmode_, second_, watch, id, type,
                                                  value ? slot.b : nullptr, set_, out ? &ids : nullptr, 0);
    if (out) *out = TakeOut(ids);
    return s;
  }
  CST_STATUS ResolveValue(int mode, DM_FEATURE_ID id, DM_VALUE_TYPE type, int64_t value,
                          std::vector<WORD>* out = nullptr, const WORD* watch = nullptr) {
    return Resolve(mode, id, type, &value, out, watch);
  }

  model_test::Model model_;
  void* devmode_ = nullptr;
  void* second_ = nullptr;
  VALUE_SET* set_ = nullptr;
  // The rules reach the printer only through the stamps services, which
  // the tests replace: any non-zero handle stands for the printer.
  HANDLE printer_ = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(0x5EED));
};

}  // namespace cst_test
