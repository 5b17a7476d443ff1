// Typed reads and writes through the descriptor table.
#include "core/value_access.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "value_test_util.h"

namespace {

using dmtest::Buffers;
using dmtest::Load16;
using dmtest::Load32;
using dmtest::Read;

// ---- lookup ----

TEST(LookupFeature, ResultsByRangeAndDescriptor) {
  Buffers b;
  struct Case {
    DM_FEATURE_ID id;
    DMRESULT result;
    bool areaWritten;
    DM_AREA area;
  } cases[] = {
      {289, DMR_FAILED, true, 0},     // inside 257-303, no descriptor
      {8193, DMR_FAILED, true, 2},    // inside 5633-8215, no descriptor
      {600, DMR_NO_RANGE, false, 0},  // in no range
      {0, DMR_NO_RANGE, false, 0},
      {36905, DMR_NO_RANGE, false, 0},
      {1, DMR_OK, true, 0},
      {1793, DMR_OK, true, 1},
      {8202, DMR_OK, true, 2},
  };
  for (const Case& c : cases) {
    DM_AREA area = 77;
    EXPECT_EQ(DM_LookupFeature(c.id, nullptr, nullptr, nullptr, nullptr, b.dm(), b.sb(), nullptr, nullptr, &area),
              c.result)
        << c.id;
    EXPECT_EQ(area, c.areaWritten ? c.area : 77) << c.id;
  }
}

TEST(LookupFeature, AddressIsAreaStartPlusOffset) {
  Buffers b;
  struct Case {
    DM_FEATURE_ID id;
    const uint8_t* expected;
  } cases[] = {
      {7, b.devmode.data() + 76},
      {259, b.devmode.data() + 224},
      {1793, b.devmode.data() + DM_AREA0_SIZE},
      {1831, b.devmode.data() + DM_AREA0_SIZE + 2586},
      {8202, b.second.data()},
      {8203, b.second.data() + 4},
      {4609, b.second.data() + 2988},
  };
  for (const Case& c : cases) {
    const uint8_t* address = nullptr;
    DM_VALUE_TYPE stored = 0, reported = 9;
    uint32_t width = 0, size = 0;
    uint64_t offset = 0;
    ASSERT_EQ(DM_LookupFeature(c.id, &stored, &reported, &width, &size, b.dm(), b.sb(), &address, &offset, nullptr),
              DMR_OK)
        << c.id;
    EXPECT_EQ(address, c.expected) << c.id;
    uint32_t typeWidth = 0;
    ASSERT_EQ(DM_GetValueWidth(c.id, stored, &typeWidth), 1);
    EXPECT_EQ(width, typeWidth) << c.id;
  }
}

TEST(LookupFeature, MissingAreaBufferFails) {
  Buffers b;
  struct Case {
    DM_FEATURE_ID id;
    bool withDevmode;
    bool withSecond;
    DMRESULT result;
  } cases[] = {
      {7, false, true, DMR_FAILED},      {1793, false, true, DMR_FAILED}, {8202, true, false, DMR_FAILED},
      {7, true, false, DMR_OK},          {8202, false, true, DMR_OK},
  };
  for (const Case& c : cases) {
    const void* dm = c.withDevmode ? b.dm() : nullptr;
    const void* sb = c.withSecond ? b.sb() : nullptr;
    DM_VALUE_TYPE stored = 0;
    uint64_t offset = 999999;
    EXPECT_EQ(DM_LookupFeature(c.id, &stored, nullptr, nullptr, nullptr, dm, sb, nullptr, &offset, nullptr), c.result)
        << c.id;
    // The row itself is reported even without the buffer.
    EXPECT_NE(stored, 0) << c.id;
    EXPECT_NE(offset, 999999u) << c.id;
    Read r;
    DM_AREA area = 0;
    EXPECT_EQ(dma_GetValue(c.id, dm, sb, &r.type, &r.length, &r.slot, &area), c.result) << c.id;
  }
}

TEST(LookupFeature, EveryRowFitsItsArea) {
  Buffers b;
  const std::vector<DM_FEATURE_DESC> all = dmtest::AllDescriptors();
  ASSERT_EQ(all.size(), static_cast<size_t>(DM_FEATURE_COUNT));
  for (const DM_FEATURE_DESC& d : all) {
    EXPECT_EQ(DM_LookupFeature(d.id, nullptr, nullptr, nullptr, nullptr, b.dm(), b.sb(), nullptr, nullptr, nullptr),
              DMR_OK)
        << d.id;
    Read r = b.Get(d.id);
    EXPECT_EQ(r.result, DMR_OK) << d.id;
  }
}

// ---- widths and bits ----

TEST(ValueWidth, ByType) {
  const uint32_t expected[] = {0, 4, 2, 2, 4, 4, 8, 0, 1, 8, 4, 0};
  for (DM_VALUE_TYPE type = 0; type < 12; ++type) {
    uint32_t width = 1234;
    EXPECT_EQ(DM_GetValueWidth(1, type, &width), expected[type] != 0 ? 1 : 0) << type;
    EXPECT_EQ(width, expected[type] != 0 ? expected[type] : 1234u) << type;
  }
}

TEST(BitMask, BlocksAndWords) {
  struct Case {
    DM_FEATURE_ID id;
    uint32_t mask;  // 0: no bit feature
  } cases[] = {
      {1280, 0},          {1281, 1},    {1284, 8},     {1312, 0x80000000}, {1313, 1}, {1376, 0x80000000},
      {1377, 0},          {2305, 1},    {2560, 0x80000000}, {4097, 1},     {4160, 0x80000000}, {4161, 0},
      {4609, 1},          {4640, 0x80000000}, {260, 0},     {8202, 0},
  };
  for (const Case& c : cases) {
    uint32_t mask = 0;
    EXPECT_EQ(DM_GetFeatureBitMask(c.id, &mask), c.mask != 0 ? 1 : 0) << c.id;
    if (c.mask != 0) {
      EXPECT_EQ(mask, c.mask) << c.id;
    }
    const bool second = c.id >= 4097 && c.id <= 4160;
    EXPECT_EQ(DM_GetSecondBufferBitMask(c.id), second ? c.mask : 0u) << c.id;
  }
}

// ---- reads ----

TEST(GetValue, OutPointersMustBeGiven) {
  Buffers b;
  DM_VALUE_TYPE type;
  uint32_t length;
  DM_VALUE_SLOT slot;
  DM_AREA area;
  EXPECT_EQ(dma_GetValue(7, b.dm(), b.sb(), nullptr, &length, &slot, &area), DMR_FAILED);
  EXPECT_EQ(dma_GetValue(7, b.dm(), b.sb(), &type, nullptr, &slot, &area), DMR_FAILED);
  EXPECT_EQ(dma_GetValue(7, b.dm(), b.sb(), &type, &length, nullptr, &area), DMR_FAILED);
  EXPECT_EQ(dma_GetValue(7, b.dm(), b.sb(), &type, &length, &slot, nullptr), DMR_FAILED);
  EXPECT_EQ(DM_GetValue(7, b.dm(), b.sb(), &type, &length, nullptr), DMR_FAILED);
  EXPECT_EQ(DM_GetValue(DM_FEATURE_ALWAYS_ONE, nullptr, nullptr, &type, nullptr, &slot), DMR_FAILED);
}

TEST(GetValue, AlwaysOneFeatureNeedsNoBuffers) {
  Read r;
  std::memset(&r.slot, 0xEE, sizeof(r.slot));
  ASSERT_EQ(DM_GetValue(DM_FEATURE_ALWAYS_ONE, nullptr, nullptr, &r.type, &r.length, &r.slot), DMR_OK);
  EXPECT_EQ(r.type, DMT_INT32);
  EXPECT_EQ(r.length, 4u);
  EXPECT_EQ(Load32(r.slot.b), 1u);
  DM_AREA area;
  Buffers b;
  EXPECT_EQ(dma_GetValue(DM_FEATURE_ALWAYS_ONE, b.dm(), b.sb(), &r.type, &r.length, &r.slot, &area), DMR_NO_RANGE);
}

TEST(GetValue, TextsAndBlocksAsOffsetOrAddress) {
  Buffers b;
  struct Case {
    DM_FEATURE_ID id;
    DM_AREA area;
    const uint8_t* start;
  } cases[] = {
      {259, 0, b.devmode.data()},
      {304, 0, b.devmode.data()},
      {1831, 1, b.devmode.data() + DM_AREA0_SIZE},
  };
  for (const Case& c : cases) {
    uint64_t offset = 0;
    uint32_t size = 0;
    ASSERT_EQ(DM_LookupFeature(c.id, nullptr, nullptr, nullptr, &size, b.dm(), b.sb(), nullptr, &offset, nullptr),
              DMR_OK);
    Read raw;
    DM_AREA area = 9;
    ASSERT_EQ(dma_GetValue(c.id, b.dm(), b.sb(), &raw.type, &raw.length, &raw.slot, &area), DMR_OK);
    EXPECT_EQ(area, c.area);
    EXPECT_EQ(raw.slot.u, offset) << c.id;
    Read r = b.Get(c.id);
    ASSERT_EQ(r.result, DMR_OK);
    EXPECT_EQ(dmtest::AddressIn(r.slot), c.start + offset) << c.id;
    EXPECT_EQ(r.length, r.type == DMT_BLOCK ? 92u : 2u) << c.id;  // an empty text: its terminator
  }
}

// ---- one-byte features handed out as type 3 ----

const DM_FEATURE_ID kByteAsWord[] = {264, 267, 270, 272, 286, 287, 288, 291, 292, 293, 294, 295,
                                     300, 302, 320, 321, 322, 323, 325, 328, 330, 331, 332, 334,
                                     335, 336, 339, 341, 342, 343, 345, 376, 377, 379, 381, 382,
                                     383, 386, 387, 390, 391, 404, 405, 406, 412, 413, 456, 483};

TEST(OneByteFeature, ReadZeroExtendedAsType3) {
  for (DM_FEATURE_ID id : kByteAsWord) {
    Buffers b;
    b.At(id)[0] = 0xAB;
    b.At(id)[1] = 0xCD;  // the next field's byte must not leak in
    Read r;
    std::memset(&r.slot, 0xEE, sizeof(r.slot));
    r.result = DM_GetValue(id, b.dm(), b.sb(), &r.type, &r.length, &r.slot);
    ASSERT_EQ(r.result, DMR_OK) << id;
    EXPECT_EQ(r.type, DMT_UINT16) << id;
    EXPECT_EQ(r.length, 2u) << id;
    EXPECT_EQ(Load16(r.slot.b), 0x00AB) << id;
    EXPECT_EQ(r.slot.b[2], 0xEE) << id;  // only the reported width is touched
  }
}

TEST(OneByteFeature, WriteByEitherType) {
  // 267 and 320/341 derive other settings; the plain ones show the checks.
  for (DM_FEATURE_ID id : {264, 270, 295, 334, 483}) {
    Buffers b;
    b.At(id)[1] = 0x5A;
    EXPECT_EQ(b.Set(id, DMT_UINT8, 1, 7), DMR_OK) << id;
    EXPECT_EQ(b.At(id)[0], 7) << id;
    EXPECT_EQ(b.Set(id, DMT_UINT16, 2, 0x0109), DMR_OK) << id;
    EXPECT_EQ(b.At(id)[0], 9) << id;
    EXPECT_EQ(b.At(id)[1], 0x5A) << id;  // one byte written
    EXPECT_EQ(b.Set(id, DMT_UINT16, 1, 3), DMR_BAD_LENGTH) << id;
    EXPECT_EQ(b.Set(id, DMT_UINT8, 2, 3), DMR_BAD_LENGTH) << id;
    EXPECT_EQ(b.Set(id, DMT_INT16, 2, 3), DMR_BAD_TYPE) << id;
    EXPECT_EQ(b.Set(id, DMT_INT32, 4, 3), DMR_BAD_TYPE) << id;
    EXPECT_EQ(b.At(id)[0], 9) << id;  // refused writes leave the value
  }
}

TEST(OneByteFeature, SharedByteOf335And483) {
  Buffers b;
  ASSERT_EQ(b.Set(483, DMT_UINT8, 1, 42), DMR_OK);
  EXPECT_EQ(b.Get(335).slot.u, 42u);
  EXPECT_EQ(b.devmode[749], 42);
}

// ---- numbers ----

TEST(SetValue, ChecksBeforeWriting) {
  Buffers b;
  EXPECT_EQ(DM_SetValue(7, b.dm(), b.sb(), DMT_INT16, 2, nullptr), DMR_FAILED);
  EXPECT_EQ(b.Set(600, DMT_INT16, 2, 1), DMR_NO_RANGE);
  EXPECT_EQ(b.Set(289, DMT_INT16, 2, 1), DMR_FAILED);
  EXPECT_EQ(b.Set(7, DMT_INT16, 4, 2), DMR_BAD_LENGTH);
  EXPECT_EQ(b.Set(7, DMT_UINT16, 2, 2), DMR_BAD_TYPE);
  EXPECT_EQ(b.Set(7, DMT_TEXT, 2, 2), DMR_BAD_TYPE);
  EXPECT_EQ(DM_SetValue(8202, b.dm(), nullptr, DMT_UINT16, 2, &b), DMR_FAILED);
  EXPECT_EQ(b.devmode, std::vector<uint8_t>(DM_FULL_SIZE, 0));
  ASSERT_EQ(b.Set(7, DMT_INT16, 2, 0xFFFE), DMR_OK);
  EXPECT_EQ(b.devmode[76], 0xFE);
  EXPECT_EQ(b.devmode[77], 0xFF);
  Read r = b.Get(7);
  EXPECT_EQ(r.type, DMT_INT16);
  EXPECT_EQ(r.length, 2u);
  EXPECT_EQ(Load16(r.slot.b), 0xFFFE);
}

TEST(SetValue, ResolutionPair) {
  Buffers b;
  ASSERT_EQ(b.Set(14, DMT_UINT32, 4, 600u * 65536 + 400), DMR_OK);
  EXPECT_EQ(Load16(&b.devmode[90]), 600);
  EXPECT_EQ(Load16(&b.devmode[96]), 400);
  EXPECT_EQ(b.Get(14).slot.u, 600u * 65536 + 400);
  EXPECT_EQ(b.Get(20).slot.u, 600u);
  EXPECT_EQ(b.Get(21).slot.u, 400u);
  ASSERT_EQ(b.Set(21, DMT_INT16, 2, 1200), DMR_OK);
  EXPECT_EQ(b.Get(14).slot.u, 600u * 65536 + 1200);
}

TEST(SetValue, SplitWordsKeepTheirByte) {
  // 392-403: byte 0, 1 and 2 of the words at 356, 360, 364 and 368.
  for (DM_FEATURE_ID id = 392; id <= 403; ++id) {
    Buffers b;
    const size_t word = 356 + 4 * ((id - 392) / 3);
    const int shift = 8 * ((id - 392) % 3);
    dmtest::Store32(&b.devmode[word], 0x44332211);
    const uint32_t mask = 0xFFu << shift;
    EXPECT_EQ(b.Get(id).slot.u, 0x44332211u & mask) << id;
    ASSERT_EQ(b.Set(id, DMT_UINT32, 4, 0xA5A5A5A5u), DMR_OK) << id;
    EXPECT_EQ(Load32(&b.devmode[word]), (0x44332211u & ~mask) | (0xA5A5A5A5u & mask)) << id;
  }
  Buffers b;
  ASSERT_EQ(b.Set(393, DMT_UINT32, 4, 0x1200), DMR_OK);
  EXPECT_EQ(b.Get(393).slot.u, 0x1200u);
  EXPECT_EQ(b.Get(392).slot.u, 0u);
  EXPECT_EQ(Load32(&b.devmode[356]), 0x1200u);
}

TEST(SetValue, MirroredFontAngles) {
  Buffers b;
  ASSERT_EQ(b.Set(311, DMT_INT32_B, 4, 450), DMR_OK);
  EXPECT_EQ(Load32(&b.devmode[596]), 450u);
  EXPECT_EQ(Load32(&b.devmode[600]), 450u);
  EXPECT_EQ(b.Get(311).slot.u, 450u);
  ASSERT_EQ(b.Set(309, DMT_INT32_B, 4, 100), DMR_OK);
  EXPECT_EQ(b.Get(311).result, DMR_FAILED);
  ASSERT_EQ(b.Set(310, DMT_INT32_B, 4, 100), DMR_OK);
  EXPECT_EQ(b.Get(311).result, DMR_OK);
  EXPECT_EQ(b.Get(311).slot.u, 100u);

  ASSERT_EQ(b.Set(364, DMT_INT32_B, 4, 0xFFFFFF00u), DMR_OK);
  EXPECT_EQ(Load32(&b.devmode[824]), 0xFFFFFF00u);
  EXPECT_EQ(Load32(&b.devmode[828]), 0xFFFFFF00u);
  EXPECT_EQ(b.Get(363).slot.u, 0xFFFFFF00u);
}

// ---- bit features ----

TEST(BitFeature, SetClearAndShareTheWord) {
  Buffers b;
  // The word of 1281-1312 is the type-5 feature 260 at area-0 byte 288.
  ASSERT_EQ(b.Set(1281, DMT_INT32, 4, 1), DMR_OK);
  ASSERT_EQ(b.Set(1283, DMT_INT32, 0, 1), DMR_OK);  // the length of a plain switch is not looked at
  EXPECT_EQ(Load32(&b.devmode[288]), 0x5u);
  EXPECT_EQ(b.Get(260).slot.u, 0x5u);
  EXPECT_EQ(b.Get(1283).slot.u, 1u);
  EXPECT_EQ(b.Get(1282).slot.u, 0u);
  ASSERT_EQ(b.Set(1283, DMT_INT32, 4, 256), DMR_OK);  // lowest byte 0: off
  EXPECT_EQ(Load32(&b.devmode[288]), 0x1u);
  ASSERT_EQ(b.Set(1376, DMT_INT32, 4, 0x80), DMR_OK);
  EXPECT_EQ(Load32(&b.devmode[1516]), 0x80000000u);
  ASSERT_EQ(b.Set(4640, DMT_INT32, 4, 1), DMR_OK);
  EXPECT_EQ(Load32(&b.second[2988]), 0x80000000u);
  EXPECT_EQ(b.Set(1281, DMT_UINT32, 4, 1), DMR_BAD_TYPE);
  // A switch reads only the lowest byte of what it is given.
  std::vector<uint8_t> one(1, 1);
  ASSERT_EQ(DM_SetValue(1282, b.dm(), b.sb(), DMT_INT32, 4, one.data()), DMR_OK);
  EXPECT_EQ(b.Get(1282).slot.u, 1u);
}

TEST(BitFeature, InvertedSwitch) {
  Buffers b;
  Read r = b.Get(1284);
  EXPECT_EQ(r.type, DMT_UINT32);
  EXPECT_EQ(r.length, 4u);
  EXPECT_EQ(r.slot.u, 1u);  // a clear bit reads "on"
  ASSERT_EQ(b.Set(1284, DMT_UINT32, 4, 2), DMR_OK);
  EXPECT_EQ(Load32(&b.devmode[288]), 0x8u);
  EXPECT_EQ(b.Get(1284).slot.u, 0u);
  ASSERT_EQ(b.Set(1284, DMT_INT32, 4, 1), DMR_OK);
  EXPECT_EQ(Load32(&b.devmode[288]), 0u);
  EXPECT_EQ(b.Get(1284).slot.u, 1u);
}

TEST(BitFeature, ReportedTypes) {
  struct Case {
    DM_FEATURE_ID id;
    DM_VALUE_TYPE type;
    uint32_t length;
  } cases[] = {{1296, DMT_UINT8, 1}, {1302, DMT_UINT8, 1}, {1322, DMT_UINT16, 2}, {1332, DMT_UINT16, 2}};
  for (const Case& c : cases) {
    Buffers b;
    ASSERT_EQ(b.Set(c.id, c.type, c.length, 1), DMR_OK) << c.id;
    Read r;
    std::memset(&r.slot, 0xEE, sizeof(r.slot));
    ASSERT_EQ(DM_GetValue(c.id, b.dm(), b.sb(), &r.type, &r.length, &r.slot), DMR_OK);
    EXPECT_EQ(r.type, c.type) << c.id;
    EXPECT_EQ(r.length, c.length) << c.id;
    EXPECT_EQ(Load32(r.slot.b), 1u) << c.id;  // a switch fills 4 bytes whatever it is reported as
    EXPECT_EQ(r.slot.b[4], 0xEE) << c.id;
    EXPECT_EQ(b.Set(c.id, DMT_INT32, 4, 0), DMR_OK) << c.id;
    EXPECT_EQ(b.Get(c.id).slot.u, 0u) << c.id;
    EXPECT_EQ(b.Set(c.id, DMT_INT32, c.length == 4 ? 1 : c.length, 1), DMR_BAD_LENGTH) << c.id;
    EXPECT_EQ(b.Set(c.id, c.type, 4 + c.length, 1), DMR_BAD_LENGTH) << c.id;
  }
}

// ---- texts and blocks ----

TEST(TextFeature, LengthsAndLimits) {
  Buffers b;
  // 259: a 64-byte field, 31 units and the terminator at most.
  const std::u16string fits(31, u'x');
  const std::u16string tooLong(32, u'x');
  struct Case {
    std::u16string text;
    uint32_t length;
    DMRESULT result;
  } cases[] = {
      {u"", 64, DMR_OK},         {u"ABC", 64, DMR_OK},      {u"ABC", 8, DMR_OK},
      {u"ABC", 7, DMR_TOO_LONG}, {u"ABC", 66, DMR_TOO_LONG}, {fits, 64, DMR_OK},
      {tooLong, 64, DMR_TOO_LONG}, {u"", 0, DMR_TOO_LONG},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(b.SetText(259, u"old", 64), DMR_OK);
    EXPECT_EQ(b.SetText(259, c.text, c.length), c.result) << c.text.size() << " " << c.length;
    Read r = b.Get(259);
    ASSERT_EQ(r.result, DMR_OK);
    const std::u16string expected = c.result == DMR_OK ? c.text : u"old";
    EXPECT_EQ(dmtest::TextAt(dmtest::AddressIn(r.slot)), expected);
    EXPECT_EQ(r.length, 2 * expected.size() + 2);
  }
  DM_VALUE_SLOT none = {};
  EXPECT_EQ(DM_SetValue(259, b.dm(), b.sb(), DMT_TEXT, 64, &none), DMR_FAILED);
}

TEST(TextFeature, ShortTextKeepsTheRestOfTheField) {
  Buffers b;
  ASSERT_EQ(b.SetText(259, u"ABCDEF", 64), DMR_OK);
  ASSERT_EQ(b.SetText(259, u"XY", 64), DMR_OK);
  EXPECT_EQ(Load16(&b.devmode[224 + 4]), 0);     // the new terminator
  EXPECT_EQ(Load16(&b.devmode[224 + 6]), u'D');  // the old units after it stay
}

TEST(TextFeature, FieldWithoutTerminatorReportsItsSize) {
  // A caller copying `length` bytes must never leave the field.
  Buffers b;
  for (const DM_FEATURE_DESC& d : dmtest::AllDescriptors()) {
    if (d.type != DMT_TEXT) continue;
    std::memset(b.At(d.id), 'A', d.size);
    Read r = b.Get(d.id);
    ASSERT_EQ(r.result, DMR_OK) << d.id;
    EXPECT_EQ(r.length, d.size) << d.id;
    std::memset(b.At(d.id), 0, d.size);
  }
}

TEST(TextFeature, SharedStampText) {
  Buffers b;
  ASSERT_EQ(b.SetText(298, u"Draft", 66), DMR_OK);
  EXPECT_EQ(dmtest::TextAt(dmtest::AddressIn(b.Get(297).slot)), u"Draft");
  EXPECT_EQ(dmtest::AddressIn(b.Get(297).slot), b.devmode.data() + 382);
}

TEST(BlockFeature, CopiesTheWholeField) {
  Buffers b;
  std::vector<uint8_t> font(92);
  for (size_t i = 0; i < font.size(); ++i) font[i] = static_cast<uint8_t>(i + 1);
  DM_VALUE_SLOT slot = {};
  const uint8_t* p = font.data();
  std::memcpy(&slot, &p, sizeof(p));
  EXPECT_EQ(DM_SetValue(304, b.dm(), b.sb(), DMT_BLOCK, 93, &slot), DMR_TOO_LONG);
  ASSERT_EQ(DM_SetValue(304, b.dm(), b.sb(), DMT_BLOCK, 10, &slot), DMR_OK);  // the field size is copied
  EXPECT_EQ(0, std::memcmp(&b.devmode[588], font.data(), 92));
  Read r = b.Get(304);
  EXPECT_EQ(r.type, DMT_BLOCK);
  EXPECT_EQ(r.length, 92u);
  EXPECT_EQ(dmtest::AddressIn(r.slot), b.devmode.data() + 588);
  // The font's parts are laid over it.
  EXPECT_EQ(b.Get(306).slot.u, Load32(&font[0]));
  DM_VALUE_SLOT none = {};
  EXPECT_EQ(DM_SetValue(304, b.dm(), b.sb(), DMT_BLOCK, 92, &none), DMR_FAILED);
}

// ---- derived finishing values ----

TEST(DerivedFinishing, PositionKeepsItsBaseInStep) {
  const uint16_t base[] = {0, 3, 4, 3, 2, 1, 1, 4, 2};
  for (uint16_t position = 0; position <= 8; ++position) {
    Buffers b;
    ASSERT_EQ(b.Set(267, DMT_UINT16, 2, position), DMR_OK) << position;
    EXPECT_EQ(b.Get(325).slot.u, base[position]) << position;
  }
  Buffers b;
  ASSERT_EQ(b.Set(267, DMT_UINT8, 1, 3), DMR_OK);
  EXPECT_EQ(b.Set(267, DMT_UINT16, 2, 9), DMR_FAILED);
  EXPECT_EQ(b.Get(267).slot.u, 9u);  // written all the same
  EXPECT_EQ(b.Get(325).slot.u, 3u);  // unchanged
}

TEST(DerivedFinishing, SelectionsWriteTheirDeviceCode) {
  struct Case {
    DM_FEATURE_ID id;
    uint16_t orientation;
    uint16_t pagesPerSheet;
    uint16_t selection;
    DMRESULT result;
    uint16_t code;  // of 326 or 344 afterwards
  } cases[] = {
      {320, 1, 1, 3, DMR_OK, 0x0101},     {320, 1, 2, 3, DMR_OK, 0x0303},
      {320, 2, 2, 3, DMR_OK, 0x0101},     {320, 2, 16, 12, DMR_OK, 0x0A0A},
      {320, 1, 6, 3, DMR_FAILED, 0x7777}, {320, 0, 1, 3, DMR_FAILED, 0x7777},
      {320, 1, 6, 9, DMR_OK, 0x0606},     {320, 1, 1, 16, DMR_FAILED, 0x7777},
      {341, 1, 1, 2, DMR_OK, 0x0101},     {341, 1, 8, 2, DMR_OK, 0x0303},
      {341, 3, 1, 5, DMR_OK, 0x0606},     {341, 1, 1, 6, DMR_FAILED, 0x7777},
  };
  for (const Case& c : cases) {
    Buffers b;
    const DM_FEATURE_ID codeId = c.id == 320 ? 326 : 344;
    ASSERT_EQ(b.Set(7, DMT_INT16, 2, c.orientation), DMR_OK);
    ASSERT_EQ(b.Set(295, DMT_UINT16, 2, c.pagesPerSheet), DMR_OK);
    ASSERT_EQ(b.Set(codeId, DMT_UINT16, 2, 0x7777), DMR_OK);
    EXPECT_EQ(b.Set(c.id, DMT_UINT16, 2, c.selection), c.result) << c.id << " " << c.selection;
    EXPECT_EQ(b.Get(c.id).slot.u, c.selection) << c.id;  // the selection stands either way
    EXPECT_EQ(b.Get(codeId).slot.u, c.code) << c.id << " " << c.selection;
  }
}

// ---- wrappers ----

TEST(GetValueOfType, WidthMustMatch) {
  Buffers b;
  ASSERT_EQ(b.Set(7, DMT_INT16, 2, 0xFFFE), DMR_OK);
  ASSERT_EQ(b.Set(267, DMT_UINT8, 1, 5), DMR_OK);
  ASSERT_EQ(b.SetText(259, u"Model", 64), DMR_OK);
  struct Case {
    DM_FEATURE_ID id;
    DM_VALUE_TYPE expected;
    uint64_t value;
  } cases[] = {
      {7, DMT_INT16, 0xFFFE},  // not sign-extended
      {7, DMT_UINT16, 0xFFFE},
      {7, DMT_INT32, 0},     {7, DMT_UINT8, 0}, {7, DMT_INT32_B, 0}, {7, 7, 0},
      {267, DMT_UINT16, 5},  // the reported width counts
      {267, DMT_UINT8, 0},   {289, DMT_INT16, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DM_GetValueOfType(b.dm(), b.sb(), c.id, c.expected), c.value) << c.id << " " << c.expected;
  }
  const uint64_t text = DM_GetValueOfType(b.dm(), b.sb(), 259, DMT_TEXT);
  EXPECT_EQ(text, reinterpret_cast<uintptr_t>(b.devmode.data() + 224));
  EXPECT_EQ(DM_GetValueOfType(nullptr, b.sb(), 8202, DMT_UINT16), 0u);
}

TEST(SetValueVa, TakesTheTrailingArgument) {
  Buffers b;
  EXPECT_EQ(DM_SetValueVa(nullptr, b.sb(), 8202, DMT_UINT16, 2, 5), -1);
  EXPECT_EQ(DM_SetValueVa(b.dm(), b.sb(), 7, DMT_INT16, 2, -3), DMR_OK);
  EXPECT_EQ(Load16(&b.devmode[76]), 0xFFFD);
  EXPECT_EQ(DM_SetValueVa(b.dm(), b.sb(), 267, DMT_UINT8, 1, 4), DMR_OK);
  EXPECT_EQ(b.Get(325).slot.u, 2u);
  const char16_t* text = u"Office";
  EXPECT_EQ(DM_SetValueVa(b.dm(), b.sb(), 259, DMT_TEXT, 64, text), DMR_OK);
  EXPECT_EQ(dmtest::TextAt(&b.devmode[224]), u"Office");
  // The write's own result is handed back.
  EXPECT_EQ(DM_SetValueVa(b.dm(), b.sb(), 7, DMT_INT16, 4, 1), DMR_BAD_LENGTH);
  EXPECT_EQ(DM_SetValueVa(b.dm(), b.sb(), 267, DMT_UINT8, 1, 9), DMR_FAILED);
  EXPECT_EQ(DM_SetValueVa(b.dm(), b.sb(), 600, DMT_UINT8, 1, 9), DMR_NO_RANGE);
}

// A 32-bit switch or number that is not a bit: the first of the table.
DM_FEATURE_ID PlainInt32Feature() {
  for (const DM_FEATURE_DESC& d : dmtest::AllDescriptors()) {
    uint32_t mask;
    if (d.type == DMT_INT32 && d.reportedType == 0 && !DM_GetFeatureBitMask(d.id, &mask)) return d.id;
  }
  return 0;
}

TEST(SetValueTyped, LengthFromTheType) {
  Buffers b;
  const DM_FEATURE_ID plain = PlainInt32Feature();
  ASSERT_NE(plain, 0);
  EXPECT_EQ(DM_SetValueTyped(b.dm(), b.sb(), plain, DMT_INT32, 0x12345678), DMR_OK);
  EXPECT_EQ(b.Get(plain).slot.u, 0x12345678u);
  EXPECT_EQ(DM_SetValueTyped(b.dm(), b.sb(), 7, DMT_INT16, -2), DMR_OK);
  EXPECT_EQ(Load16(&b.devmode[76]), 0xFFFE);
  EXPECT_EQ(DM_SetValueTyped(b.dm(), b.sb(), 267, DMT_UINT8, 1), DMR_OK);
  EXPECT_EQ(DM_SetValueTyped(b.dm(), b.sb(), 267, DMT_UINT16, 2), DMR_OK);
  EXPECT_EQ(DM_SetValueTyped(b.dm(), b.sb(), 1281, DMT_INT32, 1), DMR_OK);
  EXPECT_EQ(DM_SetValueTyped(b.dm(), b.sb(), 14, DMT_UINT32, 300 * 65536 + 300), DMR_OK);
  EXPECT_EQ(Load16(&b.devmode[90]), 300);
  // The second buffer needs no device mode.
  EXPECT_EQ(DM_SetValueTyped(nullptr, b.sb(), 8202, DMT_UINT16, 77), DMR_OK);
  EXPECT_EQ(Load16(&b.second[0]), 77);

  EXPECT_EQ(DM_SetValueTyped(b.dm(), b.sb(), 259, DMT_TEXT, u"Longer model name"), DMR_OK);
  EXPECT_EQ(dmtest::TextAt(&b.devmode[224]), u"Longer model name");
  const std::u16string tooLong(32, u'x');
  EXPECT_EQ(DM_SetValueTyped(b.dm(), b.sb(), 259, DMT_TEXT, tooLong.c_str()), DMR_TOO_LONG);
  EXPECT_EQ(DM_SetValueTyped(b.dm(), b.sb(), 259, DMT_TEXT, static_cast<const char16_t*>(nullptr)), DMR_FAILED);
  std::vector<uint8_t> font(92, 0x5C);
  EXPECT_EQ(DM_SetValueTyped(b.dm(), b.sb(), 304, DMT_BLOCK, font.data()), DMR_OK);
  EXPECT_EQ(b.devmode[588 + 91], 0x5C);
  EXPECT_EQ(DM_SetValueTyped(b.dm(), b.sb(), 7, 7, 1), DMR_BAD_TYPE);
}

// ---- effective values ----

struct Governing {
  int colourMode;      // 270
  int colourMatching;  // 293
  int textMode;        // 271
};

TEST(EffectiveValue, OutputOptionsOutOfEffectReadZero) {
  struct Case {
    DM_FEATURE_ID id;
    Governing on;
    Governing off;
  } cases[] = {
      {273, {0, 2, 0}, {0, 3, 0}},  {274, {1, 4, 0}, {1, 1, 0}},  {288, {0, 2, 0}, {0, 0, 0}},
      {278, {0, 2, 0}, {1, 2, 0}},  {281, {2, 4, 0}, {2, 3, 0}},  {291, {0, 4, 0}, {1, 4, 0}},
      {392, {0, 0, 0}, {1, 0, 0}},  {400, {2, 0, 0}, {1, 0, 0}},  {1317, {0, 0, 0}, {1, 2, 0}},
      {454, {1, 0, 0}, {0, 2, 0}},  {1308, {1, 0, 0}, {2, 0, 0}}, {1311, {1, 0, 0}, {0, 0, 0}},
      {1318, {1, 0, 0}, {0, 0, 0}}, {1303, {0, 2, 0}, {0, 1, 0}}, {1304, {0, 4, 0}, {0, 0, 0}},
      {1307, {0, 0, 8}, {0, 0, 1}}, {1832, {0, 2, 0}, {0, 3, 0}}, {1833, {0, 4, 0}, {0, 0, 0}},
      {401, {1, 0, 0}, {1, 0, 0}},  // not an output option: always in effect
  };
  for (const Case& c : cases) {
    for (bool inEffect : {true, false}) {
      const Governing& g = inEffect ? c.on : c.off;
      Buffers b;
      ASSERT_EQ(b.Set(270, DMT_UINT16, 2, g.colourMode), DMR_OK);
      ASSERT_EQ(b.Set(293, DMT_UINT16, 2, g.colourMatching), DMR_OK);
      ASSERT_EQ(b.SetAny(271, g.textMode), DMR_OK);
      ASSERT_EQ(b.SetAny(c.id, 0x5A5A5A5A), DMR_OK) << c.id;
      const Read stored = b.Get(c.id);
      Read r;
      ASSERT_EQ(DM_GetEffectiveValue(c.id, b.dm(), b.sb(), &r.type, &r.length, &r.slot), DMR_OK) << c.id;
      EXPECT_EQ(r.type, stored.type) << c.id;
      const bool expectStored = inEffect || c.id == 401;
      if (stored.type == DMT_TEXT) {
        const std::u16string text = dmtest::TextAt(dmtest::AddressIn(r.slot));
        EXPECT_EQ(text.empty(), !expectStored) << c.id;
        EXPECT_EQ(r.length, expectStored ? stored.length : 2u) << c.id;
      } else {
        EXPECT_EQ(r.slot.u, expectStored ? stored.slot.u : 0u) << c.id << (inEffect ? " on" : " off");
        EXPECT_NE(stored.slot.u, 0u) << c.id;
      }
      const int64_t asInt = DM_GetIntValue(b.dm(), b.sb(), c.id, stored.type);
      if (stored.type != DMT_TEXT) {
        EXPECT_EQ(static_cast<uint64_t>(asInt), r.slot.u) << c.id;
      }
    }
  }
}

TEST(EffectiveValue, ResolutionAndPdlDependants) {
  Buffers b;
  ASSERT_EQ(b.SetAny(346, 3), DMR_OK);
  const uint64_t stored346 = b.Get(346).slot.u;
  ASSERT_EQ(b.Set(20, DMT_INT16, 2, 600), DMR_OK);
  EXPECT_EQ(static_cast<uint64_t>(DM_GetIntValue(b.dm(), b.sb(), 346, 0)), stored346);
  ASSERT_EQ(b.Set(20, DMT_INT16, 2, 300), DMR_OK);
  EXPECT_EQ(DM_GetIntValue(b.dm(), b.sb(), 346, 0), 0);

  ASSERT_EQ(b.SetAny(8205, 7), DMR_OK);
  const uint64_t stored8205 = b.Get(8205).slot.u;
  EXPECT_EQ(static_cast<uint64_t>(DM_GetIntValue(b.dm(), b.sb(), 8205, 0)), stored8205);
  ASSERT_EQ(b.Set(336, DMT_UINT16, 2, 2), DMR_OK);
  EXPECT_EQ(static_cast<uint64_t>(DM_GetIntValue(b.dm(), b.sb(), 8205, 0)), stored8205);
  ASSERT_EQ(b.Set(336, DMT_UINT16, 2, 1), DMR_OK);
  EXPECT_EQ(DM_GetIntValue(b.dm(), b.sb(), 8205, 0), 0x1010802);
  // 8205 lives in the second buffer, its governing switch in the device mode.
  Read r;
  EXPECT_EQ(DM_GetEffectiveValue(8205, nullptr, b.sb(), &r.type, &r.length, &r.slot), DMR_UNREADABLE);
}

TEST(EffectiveValue, UnreadableValues) {
  Buffers b;
  Read r;
  EXPECT_EQ(DM_GetEffectiveValue(7, nullptr, b.sb(), &r.type, &r.length, &r.slot), DMR_UNREADABLE);
  EXPECT_EQ(DM_GetEffectiveValue(600, b.dm(), b.sb(), &r.type, &r.length, &r.slot), DMR_UNREADABLE);
  EXPECT_EQ(DM_GetEffectiveValue(7, b.dm(), b.sb(), nullptr, &r.length, &r.slot), DMR_UNREADABLE);
  EXPECT_EQ(DM_GetIntValue(nullptr, b.sb(), 7, DMT_INT16), DM_INT_VALUE_UNREADABLE);
  EXPECT_EQ(DM_GetIntValue(b.dm(), b.sb(), 289, DMT_INT16), DM_INT_VALUE_UNREADABLE);
  ASSERT_EQ(b.Set(7, DMT_INT16, 2, 0xFFFF), DMR_OK);
  EXPECT_EQ(DM_GetIntValue(b.dm(), b.sb(), 7, DMT_INT16), 0xFFFF);  // not sign-extended
  EXPECT_EQ(DM_GetIntValue(nullptr, nullptr, DM_FEATURE_ALWAYS_ONE, DMT_INT32), 1);
}

// ---- comparison ----

TEST(CompareValues, OrderByType) {
  struct Case {
    DM_VALUE_TYPE type;
    uint64_t a;
    uint64_t b;
    int result;
  } cases[] = {
      {DMT_INT32, 0xFFFFFFFF, 1, -1},    {DMT_SINT32, 0xFFFFFFFF, 1, -1},    {DMT_INT32_B, 0x80000000, 0, -1},
      {DMT_UINT32, 0xFFFFFFFF, 1, 1},    {DMT_INT16, 0xFFFF, 1, -1},         {DMT_UINT16, 0xFFFF, 1, 1},
      {DMT_UINT8, 0xFF, 1, 1},           {DMT_INT32, 5, 5, 0},               {DMT_UINT8, 0x1FF, 0xFF, 0},
      {DMT_INT16, 0x10001, 0x1, 0},      {DMT_UINT32, 0x100000001ull, 1, 0}, {DMT_BLOCK, 1, 1, 2},
      {7, 1, 1, 2},                      {0, 1, 1, 2},                       {11, 1, 1, 2},
  };
  for (const Case& c : cases) {
    DM_VALUE_SLOT a = {}, b = {};
    a.u = c.a;
    b.u = c.b;
    EXPECT_EQ(DM_CompareValues(c.type, &a, &b), c.result) << c.type << " " << c.a << " " << c.b;
  }
  DM_VALUE_SLOT a = {};
  EXPECT_EQ(DM_CompareValues(DMT_INT32, nullptr, &a), 2);
  EXPECT_EQ(DM_CompareValues(DMT_INT32, &a, nullptr), 2);
}

TEST(CompareValues, Texts) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    int result;
  } cases[] = {
      {u"abc", u"abc", 0}, {u"abc", u"abd", -1}, {u"ab", u"a", 1}, {u"", u"a", -1},
      {u"\xFFFF", u"a", 1},  // code units compare unsigned
      {nullptr, u"a", 2},    {u"a", nullptr, 2},
  };
  for (const Case& c : cases) {
    DM_VALUE_SLOT a = {}, b = {};
    std::memcpy(&a, &c.a, sizeof(c.a));
    std::memcpy(&b, &c.b, sizeof(c.b));
    EXPECT_EQ(DM_CompareValues(DMT_TEXT, &a, &b), c.result);
  }
}

TEST(StampFeature, Range) {
  struct Case {
    DM_FEATURE_ID id;
    bool stamp;
  } cases[] = {{296, false}, {297, true}, {304, true}, {319, true},   {320, false},
               {1285, false}, {1286, true}, {1288, true}, {1289, false}};
  for (const Case& c : cases) EXPECT_EQ(DM_IsStampFeature(c.id) != 0, c.stamp) << c.id;
}

}  // namespace
