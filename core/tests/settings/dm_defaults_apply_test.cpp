// The defaults walk with constraint resolution: runs that end, conflicts
// handed back to the caller, and the retry list with its message.
#include <cstring>

#include "core/dm_defaults.h"
#include "core/item_lists.h"
#include "dm_defaults_test_support.h"
#include "win/winuser.h"

namespace {

using dm_test::Buffers;
using dm_test::Get;
using dm_test::Set;

struct RetryList {
  DM_DEFAULTS_RETRY_ENTRY entries[DM_RETRY_ENTRIES] = {};
  WORD last = 0;
};

std::vector<DM_FEATURE_ID> Ids(const DM_FEATURE_ID* ids) {
  std::vector<DM_FEATURE_ID> out;
  for (; ids && *ids; ++ids) out.push_back(*ids);
  return out;
}

class ApplySample : public dm_test::SamplePrinterTest {
 protected:
  int Apply(Buffers* b, RetryList* r, std::vector<DM_FEATURE_ID>* changed = nullptr) {
    DM_FEATURE_ID* ids = nullptr;
    const int result =
        DM_ApplyModelDefaults(nullptr, printer_, model_, b->d(), b->s(), &ids, nullptr, r->entries, &r->last);
    if (changed) *changed = Ids(ids);
    if (ids) GlobalFree(ids);
    return result;
  }
};

TEST_F(ApplySample, TheDefaultsOfTheSampleAreConsistent) {
  Buffers b;
  Fill(&b);
  const Buffers before = b;
  RetryList r;
  EXPECT_EQ(DM_APPLY_DONE, Apply(&b, &r));
  EXPECT_EQ(0, r.last);
  EXPECT_EQ(before.dm, b.dm) << "resolving consistent defaults changes nothing";
  EXPECT_TRUE(plat::ui::MessageBoxCalls().empty());
}

TEST_F(ApplySample, AConflictGoesBackToTheCallerWhoSettlesIt) {
  Buffers b;
  Fill(&b);
  // An envelope on both sides: the description forbids it.
  Set(8, b.d(), b.s(), 20);
  Set(16, b.d(), b.s(), 2);
  RetryList r;
  std::vector<DM_FEATURE_ID> changed;
  ASSERT_EQ(DM_APPLY_AGAIN, Apply(&b, &r, &changed));
  EXPECT_EQ(8, r.last) << "the paper is walked before the duplex setting";
  EXPECT_FALSE(changed.empty());
  // The caller settles it as the page would: one-sided.
  Set(16, b.d(), b.s(), 1);
  EXPECT_EQ(DM_APPLY_DONE, Apply(&b, &r));
  for (const DM_DEFAULTS_RETRY_ENTRY& e : r.entries) EXPECT_EQ(0, e.featureId);
  EXPECT_TRUE(plat::ui::MessageBoxCalls().empty());
}

// Page layout 1 (feature 321) conflicts with a stamp (a built-in rule): a
// description that offers it, and settings that keep the two together, can
// never be settled.
constexpr const char* kAlwaysConflicts =
    "feature 321 {\n  name \"Page layout\"\n  display 2\n  default 1\n"
    "  option { name \"Normal\" value u16 0 }\n  option { name \"Booklet\" value u16 1 }\n}\n";

class ApplySource : public dm_test::SourceModelTest {
 protected:
  void StampedBooklet(Buffers* b) {
    DM_FillDefaults(model_, b->d(), b->s(), nullptr);
    Set(321, b->d(), b->s(), 1);
    dm_test::SetText(297, b->d(), b->s(), "Confidential");
  }
  int Apply(HMODULE resources, Buffers* b, RetryList* r, HWND owner = nullptr) {
    DM_FEATURE_ID* ids = nullptr;
    const int result =
        DM_ApplyModelDefaults(resources, printer_, model_, b->d(), b->s(), &ids, owner, r->entries, &r->last);
    if (ids) GlobalFree(ids);
    return result;
  }
};

TEST_F(ApplySource, AConflictThatStaysIsReportedOnce) {
  Open(kAlwaysConflicts);
  HMODULE resources = Resources({{DM_IDS_DEFAULT_SET_ERROR, u": the default cannot be set."}});
  Buffers b;
  StampedBooklet(&b);
  RetryList r;
  HWND owner = reinterpret_cast<HWND>(0x1234);
  plat::ui::PushMessageBoxAnswer(IDOK);

  // First conflict: a new run.
  ASSERT_EQ(DM_APPLY_AGAIN, Apply(resources, &b, &r, owner));
  EXPECT_EQ(321, r.last);
  EXPECT_EQ(0, r.entries[0].featureId);
  // The same feature again: it enters the retry list.
  ASSERT_EQ(DM_APPLY_AGAIN, Apply(resources, &b, &r, owner));
  EXPECT_EQ(321, r.entries[0].featureId);
  EXPECT_EQ(1u, r.entries[0].marked);
  EXPECT_TRUE(plat::ui::MessageBoxCalls().empty());
  // Next run: passed over and marked, the walk ends, and the user is told.
  ASSERT_EQ(DM_APPLY_FAILED, Apply(resources, &b, &r, owner));
  const std::vector<plat::ui::MessageBoxCall> calls = plat::ui::MessageBoxCalls();
  ASSERT_EQ(1u, calls.size());
  EXPECT_EQ(owner, calls[0].owner);
  EXPECT_EQ(u"Default Set Err", calls[0].caption);
  EXPECT_EQ(u"DDMID = 0x141: the default cannot be set.", calls[0].text);
  EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONERROR), calls[0].type);
  EXPECT_TRUE(calls[0].scripted);
}

TEST_F(ApplySource, WithoutTheMessageTextNothingIsShown) {
  Open(kAlwaysConflicts);
  HMODULE resources = Resources({{1, u"unrelated"}});
  Buffers b;
  StampedBooklet(&b);
  RetryList r;
  r.last = 321;
  r.entries[7] = {321, 0};
  ASSERT_EQ(DM_APPLY_FAILED, Apply(resources, &b, &r));
  EXPECT_TRUE(plat::ui::MessageBoxCalls().empty());
  ASSERT_EQ(DM_APPLY_FAILED, Apply(nullptr, &b, &r));
  EXPECT_TRUE(plat::ui::MessageBoxCalls().empty());
}

TEST_F(ApplySource, AFullRetryListEndsTheRun) {
  Open(kAlwaysConflicts);
  Buffers b;
  StampedBooklet(&b);
  RetryList r;
  for (DWORD i = 0; i < DM_RETRY_ENTRIES; ++i) r.entries[i] = {static_cast<WORD>(4097 + i), 1};
  // The first conflict still asks for a new run ...
  ASSERT_EQ(DM_APPLY_AGAIN, Apply(nullptr, &b, &r));
  for (const DM_DEFAULTS_RETRY_ENTRY& e : r.entries) EXPECT_EQ(0u, e.marked) << "marks are cleared on each run";
  // ... the second finds no free entry.
  EXPECT_EQ(DM_APPLY_FAILED, Apply(nullptr, &b, &r));
  EXPECT_TRUE(plat::ui::MessageBoxCalls().empty());
}

TEST_F(ApplySource, MissingArgumentsFail) {
  Open(kAlwaysConflicts);
  Buffers b;
  RetryList r;
  DM_FEATURE_ID* ids = nullptr;
  EXPECT_EQ(DM_APPLY_FAILED, DM_ApplyModelDefaults(nullptr, printer_, model_, b.d(), b.s(), &ids, nullptr, nullptr,
                                                   &r.last));
  EXPECT_EQ(DM_APPLY_FAILED, DM_ApplyModelDefaults(nullptr, printer_, model_, b.d(), b.s(), &ids, nullptr,
                                                   r.entries, nullptr));
  EXPECT_EQ(nullptr, ids);
}

}  // namespace
