// Device-mode comparison, setting by setting.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/value_access.h"
#include "value_test_util.h"

namespace {

using dmtest::Buffers;

// Two full device modes sharing one second buffer.
struct Pair {
  Buffers a;
  Buffers b;
  int Equal() { return DM_DevmodesEqual(a.dm(), b.dm(), a.sb()); }
};

TEST(DevmodesEqual, FreshDevmodesAreEqual) {
  Pair p;
  EXPECT_EQ(p.Equal(), 1);
  EXPECT_EQ(DM_DevmodesEqual(p.a.dm(), p.a.dm(), nullptr), 1);  // the second buffer is never read
  EXPECT_EQ(DM_DevmodesEqual(nullptr, p.b.dm(), p.a.sb()), 0);
  EXPECT_EQ(DM_DevmodesEqual(p.a.dm(), nullptr, p.a.sb()), 0);
}

TEST(DevmodesEqual, SkippedFieldsMakeNoDifference) {
  Pair p;
  // Names, sizes and versions, the derived and the per-user values.
  for (DM_FEATURE_ID id : {1, 2, 3, 4, 5, 6, 9, 10, 13, 14, 17, 19, 22, 24, 25, 257, 258, 266, 349, 365, 366, 369,
                           372, 374, 439, 442, 463, 1295, 1339, 1793, 1824, 1825, 1828}) {
    ASSERT_EQ(p.a.SetAny(id, 3), DMR_OK) << id;
  }
  // The stamp group while neither has a stamp text; blocks are never compared.
  for (DM_FEATURE_ID id : {299, 300, 301, 303, 304, 306, 309, 310, 319, 1286, 1287, 1288}) {
    ASSERT_EQ(p.a.SetAny(id, 5), DMR_OK) << id;
  }
  // The second buffer is not part of a device mode.
  ASSERT_EQ(p.a.SetAny(8202, 7), DMR_OK);
  EXPECT_EQ(p.Equal(), 1);
}

TEST(DevmodesEqual, ComparedFeaturesMakeADifference) {
  // Numbers of every width, a text, bit features of both areas, and an
  // extension value.
  for (DM_FEATURE_ID id : {7, 8, 12, 16, 18, 23, 259, 262, 267, 270, 295, 321, 326, 1281, 1296, 1829, 1863, 2305,
                           2560}) {
    Pair p;
    ASSERT_EQ(p.a.SetAny(id, 2), DMR_OK) << id;
    EXPECT_EQ(p.Equal(), 0) << id;
    ASSERT_EQ(p.b.SetAny(id, 2), DMR_OK) << id;
    EXPECT_EQ(p.Equal(), 1) << id;
  }
  Pair p;
  ASSERT_EQ(p.a.Set(1284, DMT_UINT32, 4, 0), DMR_OK);  // the inverted switch turned off
  EXPECT_EQ(p.Equal(), 0);
}

TEST(DevmodesEqual, StampGroupCountsWithAStampText) {
  Pair p;
  ASSERT_EQ(p.a.SetText(297, u"Confidential", 66), DMR_OK);
  EXPECT_EQ(p.Equal(), 0);
  ASSERT_EQ(p.b.SetText(297, u"Confidential", 66), DMR_OK);
  EXPECT_EQ(p.Equal(), 1);
  for (DM_FEATURE_ID id : {299, 306, 1287}) {
    Pair q;
    ASSERT_EQ(q.a.SetText(297, u"Draft", 66), DMR_OK);
    ASSERT_EQ(q.b.SetText(297, u"Draft", 66), DMR_OK);
    ASSERT_EQ(q.b.SetAny(id, 4), DMR_OK) << id;
    EXPECT_EQ(q.Equal(), 0) << id;
  }
}

TEST(DevmodesEqual, TextsCompareWithinTheirField) {
  Pair p;
  // Identical texts that fill their field without a terminator.
  std::memset(p.a.At(259), 'A', 64);
  std::memset(p.b.At(259), 'A', 64);
  EXPECT_EQ(p.Equal(), 1);
  // Bytes after the terminator are not part of the text.
  std::memset(p.b.At(259), 'B', 64);
  ASSERT_EQ(p.a.SetText(259, u"Model", 64), DMR_OK);
  ASSERT_EQ(p.b.SetText(259, u"Model", 64), DMR_OK);
  EXPECT_NE(std::memcmp(p.a.At(259), p.b.At(259), 64), 0);
  EXPECT_EQ(p.Equal(), 1);
}

TEST(DevmodesEqual, FailedReadIsADifference) {
  Pair p;
  // The two copies of 311 disagree: it cannot be read.
  dmtest::Store32(&p.a.devmode[596], 10);
  dmtest::Store32(&p.b.devmode[596], 10);
  ASSERT_EQ(p.a.SetText(297, u"Stamp", 66), DMR_OK);
  ASSERT_EQ(p.b.SetText(297, u"Stamp", 66), DMR_OK);
  EXPECT_EQ(p.Equal(), 0);
}

}  // namespace
