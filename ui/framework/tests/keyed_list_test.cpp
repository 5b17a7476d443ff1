// The keyed list: insertion order, indexes from the far end, the wildcard
// sub-key, and that the list never frees what its nodes point to.
#include <gtest/gtest.h>

#include <string>

#include "ui/framework/keyed_list.h"
#include "win/heap.h"

namespace {

char A = 'A', B = 'B', C = 'C', D = 'D';

class KeyedListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list_ = UI_KeyListCreate();
    ASSERT_NE(nullptr, list_);
  }
  void TearDown() override { EXPECT_EQ(1, UI_KeyListDestroy(&list_)); }
  void PushABC() {
    ASSERT_EQ(1, UI_KeyListPush(list_, 1, 10, &A));
    ASSERT_EQ(1, UI_KeyListPush(list_, 2, 20, &B));
    ASSERT_EQ(1, UI_KeyListPush(list_, 3, 30, &C));
  }
  std::string ByIndex() {
    std::string out;
    for (int32_t n = 0; n < UI_KeyListCount(list_); ++n) out += *static_cast<char*>(UI_KeyListAt(list_, n));
    return out;
  }
  std::string Walk() {
    std::string out;
    KEYED_NODE* cursor = nullptr;
    for (void* d = UI_KeyListFirst(list_, &cursor); d != nullptr; d = UI_KeyListNext(cursor, &cursor)) {
      out += *static_cast<char*>(d);
    }
    return out;
  }
  KEYED_LIST* list_ = nullptr;
};

TEST_F(KeyedListTest, IndexesCountFromTheOldestAndWalksGoFromTheNewest) {
  PushABC();
  EXPECT_EQ(3, UI_KeyListCount(list_));
  EXPECT_EQ("ABC", ByIndex());
  EXPECT_EQ("CBA", Walk());
  EXPECT_EQ(nullptr, UI_KeyListAt(list_, 3));
}

TEST_F(KeyedListTest, InsertAndRemoveByIndex) {
  PushABC();
  ASSERT_EQ(1, UI_KeyListInsertAt(list_, 1, 4, 40, &D));
  EXPECT_EQ("ADBC", ByIndex());
  EXPECT_EQ(0, UI_KeyListInsertAt(list_, 4, 5, 50, &D)) << "an index at the count is refused";
  // Removing the head by index makes the next older node the head.
  ASSERT_EQ(1, UI_KeyListRemoveAt(list_, 3));
  EXPECT_EQ("ADB", ByIndex());
  EXPECT_EQ("BDA", Walk());
  EXPECT_EQ(0, UI_KeyListRemoveAt(list_, 3));
  ASSERT_EQ(1, UI_KeyListRemoveAt(list_, 0));
  EXPECT_EQ("DB", ByIndex());
}

TEST_F(KeyedListTest, LookupsByKeyAndSubKey) {
  ASSERT_EQ(1, UI_KeyListPush(list_, 7, 1, &A));
  ASSERT_EQ(1, UI_KeyListPush(list_, 7, 2, &B));
  ASSERT_EQ(1, UI_KeyListPush(list_, 8, 1, &C));
  // The wildcard finds the newest node of the key; a given sub-key skips
  // newer nodes of the same key.
  EXPECT_EQ(&B, UI_KeyListFind(list_, 7, UI_KEY_ANY));
  EXPECT_EQ(&A, UI_KeyListFind(list_, 7, 1));
  EXPECT_EQ(nullptr, UI_KeyListFind(list_, 7, 3));
  KEYED_NODE* previous = nullptr;
  KEYED_NODE* node = UI_KeyListFindNode(list_, 7, 1, &previous);
  ASSERT_NE(nullptr, node);
  ASSERT_NE(nullptr, previous);
  EXPECT_EQ(&B, previous->data);
  ASSERT_EQ(1, UI_KeyListRemove(list_, 7, UI_KEY_ANY));
  EXPECT_EQ(&A, UI_KeyListFind(list_, 7, UI_KEY_ANY));
  EXPECT_EQ(0, UI_KeyListRemove(list_, 9, UI_KEY_ANY));
  EXPECT_EQ(2, UI_KeyListCount(list_));
}

TEST(KeyedListEdges, NullListsAndDataAreAnsweredNotFollowed) {
  EXPECT_EQ(-1, UI_KeyListCount(nullptr));
  EXPECT_EQ(0, UI_KeyListPush(nullptr, 1, 1, &A));
  EXPECT_EQ(nullptr, UI_KeyListFind(nullptr, 1, 1));
  EXPECT_EQ(nullptr, UI_KeyListAt(nullptr, 0));
  EXPECT_EQ(0, UI_KeyListRemoveAt(nullptr, 0));
  EXPECT_EQ(0, UI_KeyListDestroy(nullptr));
  KEYED_LIST* none = nullptr;
  EXPECT_EQ(1, UI_KeyListDestroy(&none));
  KEYED_LIST* list = UI_KeyListCreate();
  EXPECT_EQ(0, UI_KeyListPush(list, 1, 1, nullptr)) << "a node without data is refused";
  KEYED_NODE* cursor = reinterpret_cast<KEYED_NODE*>(&A);
  EXPECT_EQ(nullptr, UI_KeyListFirst(list, &cursor));
  EXPECT_EQ(reinterpret_cast<KEYED_NODE*>(&A), cursor) << "an empty list leaves the cursor alone";
  UI_KeyListDestroy(&list);
  EXPECT_EQ(nullptr, list);
}

TEST(KeyedListEdges, DestroyingLeavesTheDataAllocated) {
  KEYED_LIST* list = UI_KeyListCreate();
  void* block = GlobalAlloc(GPTR, 16);
  static_cast<char*>(block)[0] = 'x';
  ASSERT_EQ(1, UI_KeyListPush(list, 1, 1, block));
  ASSERT_EQ(1, UI_KeyListDestroy(&list));
  EXPECT_EQ('x', static_cast<char*>(block)[0]);
  EXPECT_EQ(nullptr, GlobalFree(block)) << "the block is still ours to free";
}

}  // namespace
