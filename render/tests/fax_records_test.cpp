// Direct fax on a bare PDEV: the send list that private escape 0x5024 hands
// over (what is kept, what is refused), one destination's cover data, and
// the big-endian cover records byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bare_pdev_test_support.h"
#include "render/escape.h"
#include "render/fax.h"
#include "render/pdev.h"

namespace {

using barepdev::Bytes;

constexpr ULONG kFailed = ESC_FAILED;
constexpr ULONG kFaxList = 0x5024;
constexpr ULONG kBatch = 0x5021;

// A send list of `count` destinations whose entries are filled with their
// index + 1, followed by `extra` further bytes.
Bytes SendList(WORD count, size_t extra = 0, const char16_t* tag = u"DFAX001") {
  // The buffer starts zeroed, so any header byte not set below is zero and whole lists can be
  // compared byte for byte.
  Bytes b(FAX_HEADER_BYTES + static_cast<size_t>(count) * FAX_ENTRY_BYTES + extra, 0);
  // The UTF-16 literal already carries its own terminator, so "DFAX001" supplies eight units, 16
  // bytes. A replacement tag must supply at least FAX_TAG_BYTES.
  std::memcpy(b.data(), tag, FAX_TAG_BYTES);
  // The count is stored low byte first: 0x0102 would go in as 02 01.
  b[FAX_COUNT_OFFSET] = static_cast<BYTE>(count);
  b[FAX_COUNT_OFFSET + 1] = static_cast<BYTE>(count >> 8);
  b[18] = 'H';  // header text A
  // memset keeps only the low byte of i + 1, so entries can be told apart by their fill only up to
  // 256 destinations.
  for (WORD i = 0; i < count; ++i)
    std::memset(b.data() + FAX_HEADER_BYTES + static_cast<size_t>(i) * FAX_ENTRY_BYTES, i + 1, FAX_ENTRY_BYTES);
  for (size_t i = 0; i < extra; ++i) b[b.size() - extra + i] = 0xAB;
  return b;
}

class FaxSendListTest : public barepdev::BarePdevTest {
 protected:
  // A fatal assertion in the base SetUp only leaves that function, so the check keeps this one
  // from using a device that was not set up.
  void SetUp() override {
    BarePdevTest::SetUp();
    if (HasFatalFailure()) return;
    pdev_->directFax = 1;
  }
  // Empty input goes in as size 0 with a null pointer, and no output buffer is offered.
  ULONG Esc(ULONG code, const Bytes& in) {
    return GFX_Escape(pdev_, code, static_cast<ULONG>(in.size()), in.empty() ? nullptr : in.data(), 0, nullptr);
  }
  // Copies the device's list for comparison. No list gives an empty vector, while a list without
  // destinations still gives its header bytes, so the two cases stay distinct.
  Bytes Kept() const {
    const BYTE* b = reinterpret_cast<const BYTE*>(pdev_->faxSendList);
    return b == nullptr ? Bytes() : Bytes(b, b + GFX_FaxSendListBytes(pdev_));
  }
};

TEST_F(FaxSendListTest, AListIsKeptAsFarAsItsCountReaches) {
  const Bytes list = SendList(2);
  ASSERT_EQ(Esc(kFaxList, list), 1u);
  EXPECT_EQ(Kept(), list);
  EXPECT_EQ(pdev_->layout.faxMode, 1u);

  // Bytes behind the last destination are not part of the list.
  ASSERT_EQ(Esc(kFaxList, SendList(3, 100)), 1u);
  // The list of two is still held when this one arrives, so this also shows that a newly accepted
  // list replaces the old one.
  EXPECT_EQ(Kept(), SendList(3));

  // A list without destinations is a list too.
  ASSERT_EQ(Esc(kFaxList, SendList(0)), 1u);
  EXPECT_EQ(Kept(), SendList(0));
}

TEST_F(FaxSendListTest, AListThatDoesNotHoldTogetherChangesNothing) {
  const Bytes good = SendList(2);
  // A good list is loaded first so that each refusal below can be seen to leave both its bytes and
  // the fax mode as they were.
  ASSERT_EQ(Esc(kFaxList, good), 1u);
  Bytes shortByOne = SendList(2);
  shortByOne.pop_back();
  Bytes countTooBig = SendList(1);
  countTooBig[FAX_COUNT_OFFSET] = 2;
  Bytes hugeCount = SendList(1);
  // Both count bytes become 0xFF, claiming 65535 destinations with one present.
  hugeCount[FAX_COUNT_OFFSET] = hugeCount[FAX_COUNT_OFFSET + 1] = 0xFF;
  Bytes headerCut = SendList(0);
  headerCut.pop_back();
  const struct {
    const char* what;
    Bytes input;
  } cases[] = {
      {"one byte short of its last entry", shortByOne},
      {"a count above the entries sent", countTooBig},
      {"the largest count", hugeCount},
      {"another version's tag", SendList(1, 0, u"DFAX002")},
      {"a header cut short", headerCut},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Esc(kFaxList, c.input), kFailed) << c.what;
    EXPECT_EQ(Kept(), good) << c.what;
    EXPECT_EQ(pdev_->layout.faxMode, 1u) << c.what;
  }
}

// Three outcomes are told apart by their results: 0 for no input, 1 for a list that is accepted
// but not kept, and ESC_FAILED, used in the test above, for a malformed one.
TEST_F(FaxSendListTest, NoInputAnotherDeviceOrAnOpenBatchKeepNoList) {
  EXPECT_EQ(Esc(kFaxList, {}), 0u) << "no input";
  EXPECT_EQ(pdev_->faxSendList, nullptr);

  pdev_->directFax = 0;
  EXPECT_EQ(Esc(kFaxList, SendList(1)), 1u) << "a device that does not fax takes no list";
  EXPECT_EQ(pdev_->faxSendList, nullptr);
  EXPECT_EQ(pdev_->layout.faxMode, 0u);

  pdev_->directFax = 1;
  // The batch stays open for the next call; fax is switched on again before it, so only the batch
  // can be what keeps the list out.
  ASSERT_EQ(Esc(kBatch, {0, 0}), 1u);
  EXPECT_EQ(Esc(kFaxList, SendList(1)), 1u) << "inside the batch bracket";
  EXPECT_EQ(pdev_->faxSendList, nullptr);
}

TEST_F(FaxSendListTest, CoverDataIsTheHeaderAndOneDestination) {
  const Bytes list = SendList(3);
  // The loader is called directly here and reports success as 0, where the escape returns 1.
  ASSERT_EQ(GFX_LoadFaxSendList(pdev_, static_cast<DWORD>(list.size()), list.data()), 0);
  Bytes cover(FAX_COVER_DATA_BYTES, 0);
  // Destinations are numbered from zero: index 2 is the third entry, which SendList filled with
  // the value 3.
  ASSERT_EQ(GFX_GetFaxDestination(pdev_, 2, cover.data()), 0);
  EXPECT_EQ(Bytes(cover.begin(), cover.begin() + FAX_HEADER_BYTES), Bytes(list.begin(), list.begin() + FAX_HEADER_BYTES));
  EXPECT_EQ(Bytes(cover.begin() + FAX_HEADER_BYTES, cover.end()), Bytes(FAX_ENTRY_BYTES, 3));
  EXPECT_EQ(GFX_GetFaxDestination(pdev_, 3, cover.data()), -1) << "past the last destination";
  GFX_FreeFaxSendList(pdev_);
  EXPECT_EQ(GFX_GetFaxDestination(pdev_, 0, cover.data()), -1) << "without a list";
}

// ---- cover records ----

void PutBe32(Bytes* b, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b->push_back(static_cast<BYTE>(v >> s));
}
void PutBeFloat(Bytes* b, float f) {
  // The float's bit pattern is copied rather than its value converted, so 1.0f comes out as 3F 80
  // 00 00.
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  PutBe32(b, bits);
}
void PutText(Bytes* b, const char* s) { b->insert(b->end(), s, s + std::strlen(s)); }

const Bytes kHeaderAndAm = {0x41, 0x52, 0x41, 0x4B, 0x02, 0x41, 0x4C, 0x01, 0x00, 0x00, 0x00, 0x0D,
                            0x41, 0x4D, 0x02, 0x04, 0x00, 0x00, 0x00};

// The Dd record of a run at 600 dpi.
void PutDd(Bytes* b, float x, float y, const std::vector<float>& widths, const char* text) {
  b->insert(b->end(), {0x44, 0x64});
  PutBeFloat(b, x);
  PutBeFloat(b, y);
  b->push_back(0x02);
  b->insert(b->end(), {0x00, static_cast<BYTE>(widths.size())});
  for (float w : widths) PutBeFloat(b, w);
  b->insert(b->end(), {0x00, static_cast<BYTE>(std::strlen(text))});
  PutText(b, text);
}

TEST(FaxCoverRecordsTest, RunsOfOneFontAndSizeShareTheirFontAndScaleRecords) {
  const float ab[] = {2.0f, 3.0f};
  const float c[] = {1.0f};
  const float d[] = {0.5f};
  // Size 72 tenths of a point: a scale of 60 at 600 dpi. Positions in
  // tenths of a millimetre: 254 is one inch.
  const FAX_COVER_RUN runs[] = {
      {0x0101, 72, 254, 508, "AB", 2, ab, 2},
      {0x0101, 72, 0, 127, "C", 1, c, 1},
      {0x0102, 144, 254, 0, "D", 1, d, 1},
  };
  Bytes expected = kHeaderAndAm;
  // Only the low byte changes: font 0x0101 gives 01 03, while 0x0102 already has that bit and
  // stays 01 02.
  expected.insert(expected.end(), {0x44, 0x41, 0x01, 0x03});  // DA with bit 1 set
  expected.insert(expected.end(), {0x44, 0x62});
  for (float f : {60.0f, 0.0f, 0.0f, -60.0f, 0.0f, 0.0f}) PutBeFloat(&expected, f);
  // Positions scale by 600 / 254, so x 254 becomes 600 and y 508 becomes 1200.
  PutDd(&expected, 600.0f, 1200.0f, {2.0f, 3.0f}, "AB");
  // The second run repeats font and size, so its Dd record follows directly with no DA or Db
  // before it.
  PutDd(&expected, 0.0f, 300.0f, {1.0f}, "C");
  // A new font and size: DA and Db again.
  expected.insert(expected.end(), {0x44, 0x41, 0x01, 0x02});
  expected.insert(expected.end(), {0x44, 0x62});
  for (float f : {120.0f, 0.0f, 0.0f, -120.0f, 0.0f, 0.0f}) PutBeFloat(&expected, f);
  PutDd(&expected, 600.0f, 0.0f, {0.5f}, "D");

  const LONG size = GFX_CoverTextSize(runs, 3);
  ASSERT_GE(size, static_cast<LONG>(expected.size()));
  // The terms are the 19 leading bytes, then per run DA (4) and Db (26) where needed, and Dd. They
  // add up to 19 + 55 + 20 + 50 = 144.
  EXPECT_EQ(size, 19 + (4 + 26 + 15 + 10) + (15 + 5) + (4 + 26 + 15 + 5));
  Bytes out(static_cast<size_t>(size), 0xEE);
  const LONG n = GFX_BuildCoverTextRecords(runs, 3, 600, 600, out.data(), static_cast<DWORD>(out.size()));
  ASSERT_EQ(n, static_cast<LONG>(expected.size()));
  out.resize(static_cast<size_t>(n));
  EXPECT_EQ(out, expected);

  // A buffer one byte short is never written past.
  Bytes tight(expected.size() - 1, 0xEE);
  // The extra byte lies just outside the size passed below, so a write beyond the limit would
  // change it.
  tight.push_back(0x77);
  EXPECT_EQ(GFX_BuildCoverTextRecords(runs, 3, 600, 600, tight.data(), static_cast<DWORD>(expected.size() - 1)), -1);
  EXPECT_EQ(tight.back(), 0x77);
}

TEST(FaxCoverRecordsTest, AnEmptyCoverIsTheHeaderAlone) {
  EXPECT_EQ(GFX_CoverTextSize(nullptr, 0), 19);
  Bytes out(19, 0);
  ASSERT_EQ(GFX_BuildCoverTextRecords(nullptr, 0, 600, 600, out.data(), 19), 19);
  EXPECT_EQ(out, kHeaderAndAm);
}

TEST(FaxCoverRecordsTest, CoverFormRecordNamesTheFormWithThePlainMatrix) {
  Bytes expected = {0x45, 0x67, 0x00, 0x05};
  PutText(&expected, "Cover");
  for (float f : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) PutBeFloat(&expected, f);
  expected.push_back(0x00);
  // Two bytes of type, two of length, five of name, six floats and a closing zero: 2 + 2 + 5 + 24
  // + 1 = 34, or 29 plus the name length.
  ASSERT_EQ(GFX_CoverFormRecordSize(5), 34);
  Bytes out(64, 0xEE);
  ASSERT_EQ(GFX_BuildCoverFormRecord("Cover", 5, out.data(), static_cast<DWORD>(out.size())), 34);
  // The builder returns the bytes it wrote, so the unused part of the 64 is dropped before
  // comparing.
  out.resize(34);
  EXPECT_EQ(out, expected);

  EXPECT_EQ(GFX_CoverFormRecordSize(0), 0) << "no name, no record";
  // 256 is the longest name accepted, giving 29 + 256 = 285; a size of 0 marks a length out of
  // range.
  EXPECT_EQ(GFX_CoverFormRecordSize(256), 285);
  EXPECT_EQ(GFX_CoverFormRecordSize(257), 0) << "longer than a name may be";
  EXPECT_EQ(GFX_BuildCoverFormRecord("Cover", 5, out.data(), 33), -1) << "one byte short";
}

}  // namespace
