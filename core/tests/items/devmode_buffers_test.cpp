// Device-mode buffers and the descriptor groups.
#include "core/devmode_buffers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "win/heap.h"

namespace {

// Exercises the device-mode buffer calls (size, allocate, copy, clear) and the lookup of feature
// ids by group and row. The buffer tests use marker bytes to show exactly which range a call
// writes. The group test walks a table of expected areas, row counts and end ids, then goes one
// step past each limit.
TEST(DevmodeBuffers, SizesByKind) {
  // Only kind 1 has the short size of 1604 bytes; 0, 3 and -1 get the same 5872 bytes as kind 2.
  struct Case {
    int kind;
    uint32_t size;
  } cases[] = {{1, 1604}, {2, 5872}, {0, 5872}, {3, 5872}, {-1, 5872}};
  for (const Case& c : cases) {
    EXPECT_EQ(DM_GetDevmodeSize(c.kind), c.size) << c.kind;
    void* buffer = DM_AllocDevmode(c.kind);
    ASSERT_NE(buffer, nullptr);
    // The heap may round an allocation up, so the block is only required to be at least the
    // requested size.
    EXPECT_GE(GlobalSize(buffer), c.size);
    const std::vector<uint8_t> zero(c.size, 0);
    EXPECT_EQ(std::memcmp(buffer, zero.data(), c.size), 0);
    // GlobalFree returns null on success and the handle itself on failure.
    EXPECT_EQ(GlobalFree(buffer), nullptr);
  }
}

TEST(DevmodeBuffers, CopyAndClearTouchOnlyTheirSize) {
  for (int kind : {1, 2}) {
    const uint32_t size = DM_GetDevmodeSize(kind);
    // The 16 extra bytes keep target[size] inside the vector for the full size too; its 0xEE must
    // survive both the copy and the clear.
    std::vector<uint8_t> source(DM_FULL_SIZE + 16), target(DM_FULL_SIZE + 16, 0xEE);
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i * 7 + 1);
    ASSERT_EQ(DM_CopyDevmode(target.data(), source.data(), kind), 1);
    EXPECT_EQ(std::memcmp(target.data(), source.data(), size), 0);
    EXPECT_EQ(target[size], 0xEE) << kind;
    ASSERT_EQ(DM_ClearDevmode(target.data(), kind), 1);
    EXPECT_EQ(target[0], 0);
    EXPECT_EQ(target[size - 1], 0);
    EXPECT_EQ(target[size], 0xEE) << kind;
  }
  std::vector<uint8_t> buffer(DM_FULL_SIZE);
  EXPECT_EQ(DM_CopyDevmode(nullptr, buffer.data(), 2), 0);
  EXPECT_EQ(DM_CopyDevmode(buffer.data(), nullptr, 2), 0);
  EXPECT_EQ(DM_ClearDevmode(nullptr, 2), 0);
}

TEST(DevmodeBuffers, CopyExtensionOnly) {
  std::vector<uint8_t> source(DM_FULL_SIZE, 0x11), target(DM_FULL_SIZE, 0x22);
  ASSERT_EQ(DM_CopyDevmodeExtension(target.data(), source.data()), 1);
  // The extension starts at offset DM_AREA0_SIZE: the byte before it keeps the target's 0x22, and
  // the bytes from there to the end come from the source.
  EXPECT_EQ(target[DM_AREA0_SIZE - 1], 0x22);
  EXPECT_EQ(target[DM_AREA0_SIZE], 0x11);
  EXPECT_EQ(target[DM_FULL_SIZE - 1], 0x11);
  EXPECT_EQ(DM_CopyDevmodeExtension(nullptr, source.data()), 0);
  EXPECT_EQ(DM_CopyDevmodeExtension(target.data(), nullptr), 0);
}

TEST(FeatureGroups, AreasAndMembers) {
  // Row counts can't be worked out from the end ids: group 0 runs from 257 to 303, which is 47
  // ids, but has 45 rows.
  struct Group {
    DM_AREA area;
    uint32_t rows;
    DM_FEATURE_ID first;
    DM_FEATURE_ID last;
  } groups[] = {
      {0, 45, 257, 303},   {0, 46, 304, 351},   {0, 47, 352, 399},   {0, 28, 400, 447},  {0, 36, 448, 483},
      {0, 96, 1281, 1376}, {1, 87, 1793, 1879}, {1, 256, 2305, 2560}, {2, 83, 4097, 4371}, {2, 32, 4609, 4640},
      {2, 77, 5121, 5207}, {2, 297, 5633, 8215}, {0, 25, 1, 25},
  };
  for (uint32_t g = 0; g < 13; ++g) {
    // No group has area 9, so a call that reports success without writing the area is caught.
    DM_AREA area = 9;
    ASSERT_EQ(DM_GetGroupArea(g, &area), 1) << g;
    EXPECT_EQ(area, groups[g].area) << g;
    EXPECT_EQ(DM_GetGroupFeatureId(g, 0), groups[g].first) << g;
    EXPECT_EQ(DM_GetGroupFeatureId(g, groups[g].rows - 1), groups[g].last) << g;
    // Rows count from 0: in group 0, row 44 gives 303 and row 45 is already past the end and gives
    // 0.
    EXPECT_EQ(DM_GetGroupFeatureId(g, groups[g].rows), 0) << g;
    EXPECT_EQ(DM_GetGroupFeatureId(g, groups[g].rows + 100), 0) << g;
  }
  // Group 11 keeps its own order.
  EXPECT_EQ(DM_GetGroupFeatureId(11, 21), 5654);
  // The ids jump from 5654 to 8201 between neighbouring rows, so a row's id can't be computed as
  // first id plus row.
  EXPECT_EQ(DM_GetGroupFeatureId(11, 22), 8201);
  DM_AREA area = 9;
  EXPECT_EQ(DM_GetGroupArea(13, &area), 0);
  // A failed call leaves the caller's value as it was.
  EXPECT_EQ(area, 9);
  EXPECT_EQ(DM_GetGroupArea(0, nullptr), 0);
  EXPECT_EQ(DM_GetGroupFeatureId(13, 0), 0);
}

}  // namespace
