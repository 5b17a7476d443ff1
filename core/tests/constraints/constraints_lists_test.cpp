// Value sets, ID lists, the conflict code priority, the comparison
// operators and the value texts of the constraint resolution.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/constraints.h"
#include "core/value_access.h"
#include "win/heap.h"

namespace {

// Checks the list, value set, conflict code, operator and value text helpers of the constraint
// resolution by calling them directly, with no printer or model. The list tests begin with arrays
// inside the test or the set and pass on to heap blocks, so who frees what depends on how many
// distinct IDs were added. The operator and text tests are tables of cases whose numbers go
// through Slot, which lets one 64-bit field feed values of different widths.
std::vector<WORD> Ids(const WORD* ids, WORD count) { return std::vector<WORD>(ids, ids + count); }

// The list pointer and the count are both in-out: an add that outgrows the room replaces the
// pointer, so callers must go on with the updated one. With a room of 3 the capacity goes 3, 8,
// 13.
TEST(ConstraintLists, GrowBeyondTheInsideRoomInStepsOfFive) {
  WORD room[3] = {};
  WORD* list = room;
  WORD count = 0;
  for (WORD id = 1; id <= 3; ++id) ASSERT_EQ(CST_OK, CST_ListAdd(id, 3, &list, &count));
  EXPECT_EQ(room, list) << "three entries stay in the room";
  ASSERT_EQ(CST_OK, CST_ListAdd(4, 3, &list, &count));
  ASSERT_NE(room, list) << "the fourth moves the list to the heap";
  EXPECT_EQ(8u, GlobalSize(list) / sizeof(WORD)) << "room 3 + 5";
  for (WORD id = 5; id <= 8; ++id) ASSERT_EQ(CST_OK, CST_ListAdd(id, 3, &list, &count));
  // Kept only to compare addresses; it is not read after the next add.
  WORD* full = list;
  ASSERT_EQ(CST_OK, CST_ListAdd(9, 3, &list, &count));
  EXPECT_NE(full, list) << "eight entries fill 3 + 5, the ninth grows again";
  EXPECT_EQ(13u, GlobalSize(list) / sizeof(WORD));
  EXPECT_EQ((std::vector<WORD>{1, 2, 3, 4, 5, 6, 7, 8, 9}), Ids(list, count));

  // Present values are not added again and still succeed.
  ASSERT_EQ(CST_OK, CST_ListAdd(4, 3, &list, &count));
  EXPECT_EQ(9, count);
  // The list is a heap block by now and belongs to the test. While it still points at the room on
  // the stack it must not be passed to GlobalFree.
  GlobalFree(list);
}

TEST(ConstraintLists, BadArgumentsAndAddAll) {
  WORD room[2] = {};
  WORD* list = room;
  WORD count = 0;
  EXPECT_EQ(CST_ERR_ARGUMENT, CST_ListAdd(1, 2, nullptr, &count));
  EXPECT_EQ(CST_ERR_ARGUMENT, CST_ListAdd(1, 2, &list, nullptr));
  // A valid address that holds a null list is refused just as a null address is: the caller has to
  // supply the first room.
  WORD* none = nullptr;
  EXPECT_EQ(CST_ERR_ARGUMENT, CST_ListAdd(1, 2, &none, &count));
  EXPECT_EQ(CST_OK, CST_ListAddAll(2, &list, &count, nullptr, 0)) << "nothing to add";
  const WORD ids[] = {7, 8, 7, 9};
  // 7 and 8 fill the room of two, the second 7 is skipped, and 9 is the third distinct ID. That
  // moves the list to the heap, which is what makes the GlobalFree below valid.
  ASSERT_EQ(CST_OK, CST_ListAddAll(2, &list, &count, ids, 4));
  EXPECT_EQ((std::vector<WORD>{7, 8, 9}), Ids(list, count));
  GlobalFree(list);
}

// This list has a fixed size and no count: the first 0 marks its end. The capacity includes that
// terminator, so four slots hold three IDs, and 0 itself cannot be added.
TEST(ConstraintLists, AddUniqueIdKeepsTheTerminator) {
  WORD list[4] = {0, 0, 0, 0};
  EXPECT_EQ(CST_OK, CST_AddUniqueId(5, list, 4));
  EXPECT_EQ(CST_OK, CST_AddUniqueId(5, list, 4)) << "present";
  EXPECT_EQ(CST_OK, CST_AddUniqueId(6, list, 4));
  EXPECT_EQ(CST_OK, CST_AddUniqueId(7, list, 4));
  EXPECT_EQ(CST_ERR_MEMORY, CST_AddUniqueId(8, list, 4)) << "three in use of four: no room";
  EXPECT_EQ((std::vector<WORD>{5, 6, 7, 0}), std::vector<WORD>(list, list + 4));
  EXPECT_EQ(CST_ERR_ARGUMENT, CST_AddUniqueId(0, list, 4));
  EXPECT_EQ(CST_ERR_ARGUMENT, CST_AddUniqueId(1, nullptr, 4));
}

TEST(ValueSet, CreateCopyResetDestroy) {
  VALUE_SET* a = CST_ValueSetCreate();
  ASSERT_NE(nullptr, a);
  EXPECT_EQ(a->room1, a->ids1);
  EXPECT_EQ(a->room3, a->ids3);
  a->code = 3;
  a->reasons = 0x12;
  // The first argument picks the list: 0 adds to ids1, 1 to ids2. Ten entries outgrow the first
  // room while the single one below stays inside, so the copy meets both kinds of storage.
  for (WORD id = 1; id <= 10; ++id) ASSERT_EQ(CST_OK, CST_ResultAddFeature(0, a, id));
  ASSERT_EQ(CST_OK, CST_ResultAddFeature(1, a, 44));
  for (WORD id = 100; id < 125; ++id) ASSERT_EQ(CST_OK, CST_ListAdd(id, CST_ROOM_RELATED, &a->ids3, &a->count3));
  EXPECT_NE(a->room1, a->ids1);
  EXPECT_EQ(a->room2, a->ids2);

  VALUE_SET* b = CST_ValueSetCreate();
  ASSERT_NE(nullptr, b);
  ASSERT_EQ(CST_OK, CST_ResultCopy(b, a));
  EXPECT_EQ(3, b->code);
  EXPECT_EQ(0x12, b->reasons);
  EXPECT_NE(a->ids1, b->ids1) << "a deep copy";
  EXPECT_EQ(Ids(a->ids1, a->count1), Ids(b->ids1, b->count1));
  // A list still inside the set must point at the copy's own room. Copying the pointer as it is
  // would leave b reading from a.
  EXPECT_EQ(b->room2, b->ids2);
  EXPECT_EQ((std::vector<WORD>{44}), Ids(b->ids2, b->count2));
  EXPECT_EQ(Ids(a->ids3, a->count3), Ids(b->ids3, b->count3));

  // Resetting the source before looking at b again shows that the two share no storage. Reset also
  // points the lists back at their inside rooms.
  ASSERT_EQ(CST_OK, CST_ResultReset(a));
  EXPECT_EQ(0, a->code);
  EXPECT_EQ(0, a->count1);
  EXPECT_EQ(a->room1, a->ids1);
  EXPECT_EQ(a->room3, a->ids3);
  EXPECT_EQ(25, b->count3) << "the copy keeps its own blocks";

  EXPECT_EQ(1, CST_ValueSetDestroy(a));
  EXPECT_EQ(1, CST_ValueSetDestroy(b));
  // Destroy answers 1 or 0 rather than a CST status, and null gives 0.
  EXPECT_EQ(0, CST_ValueSetDestroy(nullptr));
  EXPECT_EQ(CST_ERR_ARGUMENT, CST_ResultReset(nullptr));
  EXPECT_EQ(CST_ERR_ARGUMENT, CST_ResultAddFeature(0, nullptr, 1));
}

TEST(ConflictCodes, PriorityOrder) {
  // The codes from the highest rank to the lowest.
  const SHORT ranked[] = {6, 1, 7, 8, 15, 14, 12, 10, 13, 11, 2, 5, 3, 9, 4, 0};
  // Comparing neighbours is enough: if each code outranks the next, the whole order is strict.
  for (size_t i = 0; i + 1 < sizeof(ranked) / sizeof(ranked[0]); ++i) {
    EXPECT_GT(CST_CodePriority(ranked[i]), CST_CodePriority(ranked[i + 1])) << ranked[i];
  }
  // Codes on either side of the table's 0 to 15 get rank 0 instead of an error.
  EXPECT_EQ(0, CST_CodePriority(16));
  EXPECT_EQ(0, CST_CodePriority(-1));
}

TEST(ConflictCodes, KeepHigherPriority) {
  struct Case {
    SHORT current;
    SHORT incoming;
    SHORT result;
  } cases[] = {
      {3, 1, 1},    // a higher code replaces
      {1, 3, 1},    // a lower one does not
      {6, 1, 6},    // 6 keeps against every other code
      {6, 15, 6},
      {8, 8, 8},
      {13, 10, 10}, // 550 over 545
      {10, 13, 10},
      {3, 0, 3},    // a new 0 never replaces anything
      {0, 0, 0},
      {99, 0, 99},  // not even a code outside the table
      {99, 4, 4},   // an unknown current code ranks 0
      {0, 4, 4},
      {4, 99, 4},   // an unknown new code never replaces
      {0, 99, 0},
  };
  for (const Case& c : cases) {
    SHORT code = c.current;
    // The code is updated in place, and rank decides, not the size of the number: 3 meeting 1
    // becomes 1, while 4 meeting 99 stays 4.
    CST_KeepHigherPriority(&code, c.incoming);
    EXPECT_EQ(c.result, code) << c.current << " meets " << c.incoming;
  }
  CST_KeepHigherPriority(nullptr, 1);  // ignored
}

// ---- comparison operators ----

struct OpCase {
  // The operator reads from the setting's side: 3 is setting below rule, 4 at most, 5 above, 6 at
  // least. Rule 0 with setting -1 therefore holds for operator 3.
  BYTE op;
  DM_VALUE_TYPE type;
  int64_t rule;
  int64_t setting;
  // 9 means the comparison holds, 10 that it does not, 11 that the operator is not supported for
  // the type, and 8 that the type cannot be compared.
  WORD expected;
};

// Stores the number at 64 bits; the functions under test then read only as many bytes as the type
// has. The low bytes come first on a little-endian machine, so -1 read as a signed 16-bit value is
// still -1.
DM_VALUE_SLOT Slot(int64_t v) {
  DM_VALUE_SLOT s{};
  s.i = v;
  return s;
}

TEST(TestOperator, NumbersByOperatorAndType) {
  const OpCase cases[] = {
      // equality operators
      {0, 3, 5, 5, 9},   {1, 3, 5, 5, 9},   {1, 3, 5, 6, 10},  {7, 2, -1, -1, 9}, {8, 5, 7, 7, 9},
      {10, 4, 3, 3, 9},  {11, 10, 3, 4, 10}, {12, 8, 200, 200, 9},
      {1, 1, 1, 1, 9},   {1, 1, 1, 0, 10},
      // differs
      {2, 3, 5, 6, 9},   {2, 3, 5, 5, 10},  {2, 1, 0, 1, 9},
      // ordering, signed and unsigned
      {3, 2, 0, -1, 9},  {3, 3, 0, 0xFFFF, 10}, {3, 4, 10, 9, 9}, {3, 5, 10, 0xFFFFFFFF, 10},
      {3, 8, 2, 1, 9},   {3, 10, -5, -6, 9},
      {4, 2, 5, 5, 9},   {4, 2, 5, 6, 10},
      {5, 2, -2, -1, 9}, {5, 3, 1, 1, 10},
      {6, 5, 7, 7, 9},   {6, 8, 7, 6, 10},
      // not supported
      {9, 3, 1, 1, 11},  {13, 3, 1, 1, 11}, {14, 3, 1, 1, 11}, {255, 3, 1, 1, 11},
      {3, 1, 1, 1, 11},  {4, 1, 1, 1, 11},  {5, 1, 0, 1, 11},  {6, 1, 0, 1, 11},
      // types that cannot be compared
      {1, 7, 1, 1, 8},   {1, 9, 1, 1, 8},   {1, 0, 1, 1, 8},   {1, 11, 1, 1, 8},
  };
  for (const OpCase& c : cases) {
    const DM_VALUE_SLOT r = Slot(c.rule);
    const DM_VALUE_SLOT s = Slot(c.setting);
    // The rule goes first and the setting second; swapping them would turn the ordering operators
    // round. Signedness follows the type: 0xFFFF as type 3 is 65535 and not below 0.
    EXPECT_EQ(c.expected, CST_TestOperator(c.op, c.type, r.b, c.type, s.b))
        << "op " << int(c.op) << " type " << c.type << " rule " << c.rule << " setting " << c.setting;
  }
}

TEST(TestOperator, TextsTypesAndPointers) {
  const WCHAR* abc = u"abc";
  const WCHAR* abd = u"abd";
  const WCHAR* abc2 = u"abc";
  const WCHAR* none = nullptr;
  // For type 6 the value is the address of a text pointer, not the text itself, hence the extra
  // level.
  EXPECT_EQ(9, CST_TestOperator(1, 6, &abc, 6, &abc2));
  EXPECT_EQ(10, CST_TestOperator(1, 6, &abc, 6, &abd));
  EXPECT_EQ(9, CST_TestOperator(2, 6, &abc, 6, &abd));
  EXPECT_EQ(10, CST_TestOperator(2, 6, &abc, 6, &abc2));
  for (BYTE op = 3; op <= 6; ++op) EXPECT_EQ(11, CST_TestOperator(op, 6, &abc, 6, &abd)) << int(op);
  // A null text behind a valid value pointer gives 6, the same answer as a null value pointer
  // below.
  EXPECT_EQ(6, CST_TestOperator(1, 6, &abc, 6, &none));
  EXPECT_EQ(6, CST_TestOperator(1, 6, &none, 6, &abc));

  const DM_VALUE_SLOT v = Slot(1);
  EXPECT_EQ(6, CST_TestOperator(1, 3, nullptr, 3, v.b));
  EXPECT_EQ(6, CST_TestOperator(1, 3, v.b, 3, nullptr));
  // Both sides even share one slot here, yet the answer is 7: values are not converted between
  // types.
  EXPECT_EQ(7, CST_TestOperator(1, 2, v.b, 3, v.b)) << "types must be equal";
  EXPECT_EQ(7, CST_TestOperator(1, 1, v.b, 5, v.b));
}

TEST(TestOperator, ValuesAtTheirOwnWidth) {
  // A 16-bit value pointer reads two bytes only; an 8-bit one byte.
  const uint16_t a[2] = {9, 0xFFFF};
  const uint16_t b = 9;
  // The neighbour 0xFFFF exposes a read that is too wide: four bytes would give 0xFFFF0009 instead
  // of 9.
  EXPECT_EQ(9, CST_TestOperator(1, 3, &a[0], 3, &b));
  const uint8_t c[2] = {4, 0xEE};
  const uint8_t d = 4;
  EXPECT_EQ(9, CST_TestOperator(1, 8, &c[0], 8, &d));
}

// ---- value texts ----

TEST(FormatValueText, ScalesTypesAndSwitch) {
  struct Case {
    // TRUE drops the fraction by cutting towards zero: -15 at scale 10 gives -1, not -2. With
    // FALSE the fraction stays even when it is zero, so 250 gives 25.0.
    BOOL whole;
    DWORD scale;
    DM_VALUE_TYPE type;
    int64_t value;
    const char16_t* text;
  } cases[] = {
      {FALSE, 1, 2, -15, u"-15"},
      {FALSE, 1, 3, 65535, u"65535"},
      {FALSE, 1, 8, 255, u"255"},
      {FALSE, 1, 4, -70000, u"-70000"},
      {FALSE, 1, 5, 4000000000LL, u"4000000000"},
      {FALSE, 1, 10, -3, u"-3"},
      {FALSE, 10, 3, 123, u"12.3"},
      {TRUE, 10, 3, 123, u"12"},
      {FALSE, 10, 2, -15, u"-1.5"},
      {TRUE, 10, 2, -15, u"-1"},
      {FALSE, 10, 5, 7, u"0.7"},
      {FALSE, 10, 4, 250, u"25.0"},
      {FALSE, 10, 8, 99, u"9.9"},
      {TRUE, 100, 10, -12345, u"-123"},
  };
  for (const Case& c : cases) {
    WCHAR out[32] = {};
    const DM_VALUE_SLOT v = Slot(c.value);
    ASSERT_EQ(1, CST_FormatValueText(c.whole, out, 32, c.scale, c.type, v.b)) << c.value;
    EXPECT_EQ(std::u16string(c.text), std::u16string(out)) << c.value << " type " << c.type;
  }
}

TEST(FormatValueText, TextsUnhandledTypesAndSmallBuffers) {
  WCHAR out[8] = {};
  const WCHAR* text = u"Letter paper";
  ASSERT_EQ(1, CST_FormatValueText(FALSE, out, 8, 1, 6, &text));
  // The size counts the terminator, so eight units leave seven characters. A shortened text still
  // counts as success, unlike a number that does not fit.
  EXPECT_EQ(std::u16string(u"Letter "), std::u16string(out)) << "cut to the buffer";
  ASSERT_EQ(1, CST_FormatValueText(FALSE, out, 8, 10, 6, &text)) << "texts are copied at any scale";

  const DM_VALUE_SLOT v = Slot(1);
  EXPECT_EQ(0, CST_FormatValueText(FALSE, out, 8, 1, 1, v.b)) << "type 1 is not handled";
  EXPECT_EQ(0, CST_FormatValueText(FALSE, out, 8, 1, 7, v.b));
  EXPECT_EQ(0, CST_FormatValueText(FALSE, out, 8, 1, 9, v.b));
  EXPECT_EQ(0, CST_FormatValueText(FALSE, nullptr, 8, 1, 3, v.b));
  EXPECT_EQ(0, CST_FormatValueText(FALSE, out, 8, 0, 3, v.b)) << "no scale 0";

  const DM_VALUE_SLOT big = Slot(-2000000000);
  // Filled with x so that the check of the first unit proves the failed call left an empty string.
  // The number needs eleven characters and a terminator.
  WCHAR small[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(0, CST_FormatValueText(FALSE, small, 4, 1, 4, big.b)) << "a number that does not fit";
  EXPECT_EQ(0, small[0]);
}

}  // namespace
