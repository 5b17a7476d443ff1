// The extension-object interface answers "not available" to its callers'
// sequence and frees what it is given.
#include <gtest/gtest.h>

#include <vector>

#include "core/ext_object.h"
#include "win/heap.h"

namespace {

TEST(ExtObjectTest, CallersSequenceFindsNoExtension) {
  // The two buffers are real memory of fixed sizes, so the answer cannot come from a missing
  // argument. CreateNeedsEveryArgument covers that case with the same sizes.
  std::vector<BYTE> devmode(5872), second(5452);
  EXPECT_EQ(UTIL_EXT_NOT_AVAILABLE, UTIL_ExtObjectState(nullptr));
  // The output starts as a non-null dummy, so the null check afterwards proves that the failing
  // call wrote to it. It is never dereferenced here.
  UTIL_EXT_RECORD* record = reinterpret_cast<UTIL_EXT_RECORD*>(1);
  EXPECT_EQ(UTIL_EXT_NOT_AVAILABLE, UTIL_ExtObjectCreate(0, devmode.data(), second.data(), &record));
  EXPECT_EQ(nullptr, record) << "no record is made";
  UTIL_EXT_RECORD data = {};
  EXPECT_EQ(UTIL_EXT_NO_DATA, UTIL_ExtObjectGetData(nullptr, &data));
  EXPECT_EQ(nullptr, data.data);
}

TEST(ExtObjectTest, CreateNeedsEveryArgument) {
  std::vector<BYTE> devmode(5872), second(5452);
  UTIL_EXT_RECORD* record = nullptr;
  // One argument is null in each call and the others are valid, so the refusal can be traced to
  // that argument.
  EXPECT_EQ(UTIL_EXT_BAD_ARGUMENT, UTIL_ExtObjectCreate(1, devmode.data(), second.data(), nullptr));
  EXPECT_EQ(UTIL_EXT_BAD_ARGUMENT, UTIL_ExtObjectCreate(1, nullptr, second.data(), &record));
  EXPECT_EQ(UTIL_EXT_BAD_ARGUMENT, UTIL_ExtObjectCreate(1, devmode.data(), nullptr, &record));
}

TEST(ExtObjectTest, ApplyNeverSucceeds) {
  const BYTE data[4] = {};
  // An arbitrary non-null value with no object behind it: the call has to answer without reading
  // through it.
  UTIL_EXT_OBJECT object = reinterpret_cast<UTIL_EXT_OBJECT>(0x10);
  UTIL_EXT_OBJECT none = nullptr;
  struct Case {
    const UTIL_EXT_OBJECT* object;
    DWORD kind;
    const void* data;
    int result;
  };
  // A null pointer to the object is a bad argument, while a valid pointer to a null object has its
  // own answer. Kind 1 has its own code; kinds 0 and 2 share another.
  const Case cases[] = {
      {nullptr, 1, data, UTIL_EXT_BAD_ARGUMENT},
      {&object, 1, nullptr, UTIL_EXT_BAD_ARGUMENT},
      {&none, 1, data, UTIL_EXT_APPLY_NO_OBJECT},
      {&object, 1, data, UTIL_EXT_APPLY_KIND_ONE},
      {&object, 2, data, UTIL_EXT_APPLY_OTHER_KIND},
      {&object, 0, data, UTIL_EXT_APPLY_OTHER_KIND},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result, UTIL_ExtObjectApply(c.object, c.kind, c.data)) << "kind " << c.kind;
  }
}

TEST(ExtObjectTest, FreeReleasesTheRecordAndItsData) {
  EXPECT_EQ(UTIL_EXT_BAD_ARGUMENT, UTIL_ExtObjectFree(nullptr));
  // The sanitizer build reports a leak when either block is not freed.
  auto* record = static_cast<UTIL_EXT_RECORD*>(GlobalAlloc(GPTR, sizeof(UTIL_EXT_RECORD)));
  ASSERT_NE(nullptr, record);
  // Both blocks come from GlobalAlloc, because the free call below takes over the record and the
  // data it points to. Neither may be touched after it.
  record->data = GlobalAlloc(GPTR, 64);
  ASSERT_NE(nullptr, record->data);
  EXPECT_EQ(UTIL_EXT_OK, UTIL_ExtObjectFree(record));
  // GPTR zero-fills the block, so data is null here and the free call must cope with that.
  auto* bare = static_cast<UTIL_EXT_RECORD*>(GlobalAlloc(GPTR, sizeof(UTIL_EXT_RECORD)));
  ASSERT_NE(nullptr, bare);
  EXPECT_EQ(UTIL_EXT_OK, UTIL_ExtObjectFree(bare)) << "a record without data";
}

}  // namespace
