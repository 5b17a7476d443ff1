// The page transform state: the cache decides whether a page transform is
// written; read back through the stream inspector.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../xl/tests/xl_capture.h"
#include "render/compose.h"
#include "render/xform_state.h"
#include "xlinspect/inspect.h"

// The capture PDEV of the PCL XL tests, built into this binary once.
#include "../xl/tests/xl_capture.cpp"

namespace {

// Page transforms written: each one starts with SetPageDefaultCTM.
// The inspector reads binary operators after a stream header only.
std::vector<xlinspect::Item> Inspect(const xltest::Bytes& body) {
  const std::string header = ") HP-PCL XL;2;1;compose\n";
  xltest::Bytes bytes;
  bytes.reserve(header.size() + body.size());
  for (char c : header) bytes.push_back(static_cast<uint8_t>(c));
  for (uint8_t b : body) bytes.push_back(b);
  std::vector<xlinspect::Item> items;
  xlinspect::Error error;
  EXPECT_TRUE(xlinspect::Parse(bytes, &items, &error)) << xlinspect::FormatError(error);
  // Drops the item of the header; the check covers a failed parse that delivered no items.
  if (!items.empty()) items.erase(items.begin());
  return items;
}

// Counts operators and not bytes, so a transform that also writes a rotation still counts once.
size_t TransformsWritten(const xltest::Bytes& bytes) {
  const std::vector<xlinspect::Item> items = Inspect(bytes);
  return xlinspect::CountOperators(items, "SetPageDefaultCTM");
}

TEST(TransformCache, ComparesBitForBitOnlyWhileEnabled) {
  TRANSFORM_CACHE* cache = OVL_CreateTransformCache();
  ASSERT_NE(nullptr, cache);
  EXPECT_EQ(1, cache->enabled);
  const FLOAT zero[6] = {0, 0, 0, 0, 0, 0};
  const FLOAT negZero[6] = {-0.0f, 0, 0, 0, 0, 0};
  const FLOAT m[6] = {1, 0, 0, 1, 10, 20};
  EXPECT_TRUE(OVL_TransformCacheEqual(cache, zero));
  // -0.0f equals 0.0f as a number but differs in its sign bit, so this fails to match only if the
  // cache compares the bits.
  EXPECT_FALSE(OVL_TransformCacheEqual(cache, negZero));
  OVL_TransformCacheStore(cache, m);
  EXPECT_TRUE(OVL_TransformCacheEqual(cache, m));
  // The return value is the previous setting, which lets a caller switch the cache off and later
  // restore what it found.
  EXPECT_EQ(1, OVL_SetTransformCacheEnabled(cache, 0));
  // A cache that is off matches nothing, not even the matrix it holds. That matrix survives the
  // switch, as the Get below shows.
  EXPECT_FALSE(OVL_TransformCacheEqual(cache, m));
  EXPECT_EQ(0, OVL_SetTransformCacheEnabled(cache, 1));
  FLOAT out[6];
  OVL_TransformCacheGet(cache, out);
  EXPECT_EQ(0, std::memcmp(m, out, sizeof(out)));
  OVL_TransformCacheClear(cache);
  EXPECT_TRUE(OVL_TransformCacheEqual(cache, zero));
  EXPECT_EQ(1, cache->enabled);
  OVL_FreeTransformCache(cache);
  EXPECT_FALSE(OVL_TransformCacheEqual(nullptr, zero));
}

// Fixture with a new transform state for each test. The tests apply matrices through it and judge
// the cache by what reaches the stream: no bytes means that the matrix matched.
class XformStateTest : public xltest::XlTest {
 protected:
  void SetUp() override {
    state_ = OVL_CreateXformState(pdev(), 7);
    ASSERT_NE(nullptr, state_);
    pdev()->xform = state_;
  }
  void TearDown() override {
    pdev()->xform = nullptr;
    EXPECT_EQ(0, OVL_FreeXformState(state_));
  }
  XFORM_STATE* state_ = nullptr;
};

TEST_F(XformStateTest, CreatedWithModesAndAnEmptyEnabledCache) {
  EXPECT_EQ(pdev(), state_->pdev);
  EXPECT_EQ(1u, state_->mode1);
  EXPECT_EQ(1u, state_->mode2);
  EXPECT_EQ(pdev()->stream, state_->stream);
  EXPECT_EQ(1, state_->cache->enabled);
  // Filled with nines, so that the zeros checked below must come from the call.
  FLOAT m[6] = {9, 9, 9, 9, 9, 9};
  EXPECT_EQ(0, OVL_GetPageTransform(state_, m));
  for (FLOAT v : m) EXPECT_EQ(0.0f, v);
  OVL_SetXformModes(state_, 3, 4);
  EXPECT_EQ(3u, state_->mode1);
  EXPECT_EQ(4u, state_->mode2);
}

TEST_F(XformStateTest, SameTransformIsWrittenOnceUnlessTheCacheIsOff) {
  const FLOAT m[6] = {0.5f, 0, 0, 0.5f, 100, 200};
  ASSERT_EQ(0, OVL_ApplyPageTransform(state_, m));
  ASSERT_EQ(0, OVL_ApplyPageTransform(state_, m));
  EXPECT_EQ(1u, TransformsWritten(Take()));

  EXPECT_EQ(1, OVL_EnableTransformCache(state_, 0));
  ASSERT_EQ(0, OVL_ApplyPageTransform(state_, m));
  EXPECT_EQ(0, OVL_EnableTransformCache(state_, 1));
  // Silent, because the matrix equals the stored one and the cache is on again; the one transform
  // counted next comes from the call made while it was off.
  ASSERT_EQ(0, OVL_ApplyPageTransform(state_, m));
  EXPECT_EQ(1u, TransformsWritten(Take()));  // written with the cache off, cached after

  // Differs from m by one unit in a single offset, which is enough for a new write.
  const FLOAT other[6] = {0.5f, 0, 0, 0.5f, 101, 200};
  ASSERT_EQ(0, OVL_ApplyPageTransform(state_, other));
  EXPECT_EQ(1u, TransformsWritten(Take()));
}

TEST_F(XformStateTest, PageStartClearsTheMatrixSoAZeroMatrixIsNotWritten) {
  const FLOAT m[6] = {1, 0, 0, 1, 5, 5};
  ASSERT_EQ(0, OVL_ApplyPageTransform(state_, m));
  // Throws away the first transform, so that the checks below see just what follows the reset.
  Take();
  EXPECT_EQ(1, OVL_EnableTransformCache(state_, 0));
  ASSERT_EQ(0, OVL_ResetPageState(state_));
  EXPECT_EQ(0, state_->cache->enabled);  // kept
  OVL_EnableTransformCache(state_, 1);
  const FLOAT zero[6] = {0, 0, 0, 0, 0, 0};
  // The reset left a matrix of zeros in the cache, so this one matches it and the call succeeds
  // without output.
  ASSERT_EQ(0, OVL_ApplyPageTransform(state_, zero));
  EXPECT_TRUE(Take().empty());
  ASSERT_EQ(0, OVL_ApplyPageTransform(state_, m));  // the first real one of the page
  EXPECT_EQ(1u, TransformsWritten(Take()));
}

TEST_F(XformStateTest, CachedTransformIsNotWrittenAndAFailedWriteIsNotCached) {
  const FLOAT m[6] = {2, 0, 0, 2, 0, 0};
  // Stores the matrix without writing it, so the Apply that follows finds it in place and stays
  // silent.
  ASSERT_EQ(0, OVL_CachePageTransform(state_, m));
  ASSERT_EQ(0, OVL_ApplyPageTransform(state_, m));
  EXPECT_TRUE(Take().empty());

  const FLOAT other[6] = {1, 0, 0, 1, 30, 40};
  cap_.FailAfter(4);
  // A failed write must not store the new matrix, and must not leave the old one matching either,
  // since part of the new transform may have gone out.
  EXPECT_EQ(-1, OVL_ApplyPageTransform(state_, other));
  cap_.Disarm();
  Take();
  ASSERT_EQ(0, OVL_ApplyPageTransform(state_, m));  // the printer's transform is unknown now
  EXPECT_EQ(1u, TransformsWritten(Take()));
}

TEST_F(XformStateTest, TurnedMatrixBecomesAClockwiseQuarterTurn) {
  // Row-vector form: the page's x axis goes down the sheet. The stream's
  // angles turn counter-clockwise as seen on paper (at 90 the x axis points
  // up the sheet): a clockwise quarter turn is 270, the other one 90.
  const FLOAT turn[6] = {0, 1, -1, 0, 300, 0};
  // x' = 300 - y and y' = x: the page point (100, 0) lands at (300, 100), further down the sheet,
  // which is the clockwise turn.
  ASSERT_EQ(0, OVL_ApplyPageTransform(state_, turn));
  std::vector<xlinspect::Item> items = Inspect(Take());
  ASSERT_FALSE(items.empty());
  auto rotations = xlinspect::FindOperators(items, "SetPageRotation");
  ASSERT_FALSE(rotations.empty());
  // The last rotation in the stream is the one compared, in case a transform writes more than one.
  EXPECT_EQ(270, rotations.back()->IntAttr("PageAngle").value_or(-1));
  // x' = y and y' = 300 - x: the point (100, 0) lands at (0, 200), above the origin's place at (0,
  // 300), so the x axis points up.
  const FLOAT back[6] = {0, -1, 1, 0, 0, 300};
  ASSERT_EQ(0, OVL_ApplyPageTransform(state_, back));
  items = Inspect(Take());
  rotations = xlinspect::FindOperators(items, "SetPageRotation");
  ASSERT_FALSE(rotations.empty());
  EXPECT_EQ(90, rotations.back()->IntAttr("PageAngle").value_or(-1));
}

TEST_F(XformStateTest, ClipsAndNullArguments) {
  ASSERT_EQ(0, OVL_ClipToPage(state_));
  const RECTL r = {10, 20, 300, 400};
  ASSERT_EQ(0, OVL_ClipToRect(state_, &r));
  const std::vector<xlinspect::Item> items = Inspect(Take());
  ASSERT_FALSE(items.empty());
  // The operators must stand in the order of the calls, with nothing in between.
  EXPECT_EQ((std::vector<std::string>{"SetClipToPage", "SetClipRectangle"}), xlinspect::OperatorNames(items));
  EXPECT_EQ(0, items.back().IntAttr("ClipRegion").value_or(-1));

  // A valid matrix, so that the null argument is the reason for the refusal.
  const FLOAT m[6] = {1, 0, 0, 1, 0, 0};
  EXPECT_EQ(-1, OVL_ApplyPageTransform(nullptr, m));
  EXPECT_EQ(-1, OVL_ApplyPageTransform(state_, nullptr));
  EXPECT_EQ(-1, OVL_ClipToRect(state_, nullptr));
  EXPECT_EQ(-1, OVL_ResetPageState(nullptr));
  // Freeing a null state counts as success, unlike the calls above.
  EXPECT_EQ(0, OVL_FreeXformState(nullptr));
}

}  // namespace
