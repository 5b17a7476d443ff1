// Lists of setting sets: entries filled from the settings and made the
// current settings again, found by name, deleted and revived; item ID
// enumeration; the fax destination count.
#include <cstring>
#include <string>
#include <vector>

#include "dma_fixture.h"

namespace {

class SettingSetsTest : public dmatest::DmaContextTest {
 protected:
  // A number setting in its stored type.
  void SetNumber(DM_FEATURE_ID feature, uint32_t value) {
    DM_VALUE_TYPE type = 0;
    uint32_t width = 0;
    const uint8_t* address = nullptr;
    ASSERT_EQ(DM_LookupFeature(feature, &type, nullptr, &width, nullptr, devmode_.data(), tmb_.data(), &address,
                               nullptr, nullptr),
              DMR_OK);
    DM_VALUE_SLOT slot{};
    slot.u = value;
    ASSERT_EQ(dma_SetValue(feature, devmode_.data(), tmb_.data(), type, width, &slot), DMR_OK) << feature;
  }
  uint32_t Number(DM_FEATURE_ID feature) {
    DM_VALUE_SLOT slot{};
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_AREA area = 0;
    EXPECT_EQ(dma_GetValue(feature, devmode_.data(), tmb_.data(), &type, &length, &slot, &area), DMR_OK);
    uint32_t v = 0;
    std::memcpy(&v, slot.b, length < 4 ? length : 4);
    return v;
  }
  void SetText(DM_FEATURE_ID feature, const std::u16string& text) {
    uint32_t size = 0;
    uint8_t* p = At(feature, &size);
    ASSERT_LE((text.size() + 1) * 2, size);
    std::memset(p, 0, size);
    std::memcpy(p, text.data(), text.size() * 2);
  }
  static std::u16string FieldText(const uint8_t* p, size_t bytes) {
    std::u16string s;
    for (size_t i = 0; i + 1 < bytes; i += 2) {
      const char16_t c = static_cast<char16_t>(p[i] | (p[i + 1] << 8));
      if (c == 0) break;
      s.push_back(c);
    }
    return s;
  }
  static uint32_t Field32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

  // A list of `count` entries of `size` bytes in the context.
  void MakeList(DMA_INFO_LIST* list, uint32_t count, uint32_t size) {
    states_.assign(count, 0);
    entries_.assign(static_cast<size_t>(count) * size, 0);
    list->count = count;
    list->entrySize = size;
    list->states = states_.data();
    list->entries = entries_.data();
  }
  uint8_t* Entry(uint32_t i, uint32_t size) { return entries_.data() + static_cast<size_t>(i) * size; }

  static LPCSTR Position(uintptr_t p) { return reinterpret_cast<LPCSTR>(p); }

  std::vector<uint8_t> states_;
  std::vector<uint8_t> entries_;
};

TEST_F(SettingSetsTest, RecordSizesByKind) {
  const struct {
    DWORD kind;
    DMA_RESULT size;
  } cases[] = {{0, 0}, {1, 0}, {2, 308}, {3, 706}, {4, 20}, {5, 742}, {6, 1442}, {7, 0}};
  for (const auto& c : cases) EXPECT_EQ(DMA_QueryStructSize(c.kind), c.size) << c.kind;
}

TEST_F(SettingSetsTest, EnumeratesTheIdsOfAKind) {
  int source = 0;
  // Margins: the four values in record order, not the paper number.
  WORD count = 0;
  EXPECT_EQ(DMA_EnumDMAID_ByTargetInfo(&source, 4, &count, nullptr), DMA_E_MORE_DATA);
  EXPECT_EQ(count, 4);
  DMA_ID_ENTRY ids[4];
  for (auto& e : ids) e = {0, 0xF0};  // the caller's own bits stay
  count = 4;
  ASSERT_EQ(DMA_EnumDMAID_ByTargetInfo(&source, 4, &count, ids), DMA_OK);
  const DWORD expected[] = {547, 548, 546, 545};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ids[i].dmaId, expected[i]);
    EXPECT_EQ(ids[i].attributes, 0xF0u);
  }
  count = 3;
  EXPECT_EQ(DMA_EnumDMAID_ByTargetInfo(&source, 4, &count, ids), DMA_E_MORE_DATA);
  EXPECT_EQ(count, 3);

  // Stamps: the name is a text item, the font a LOGFONT item.
  DMA_ID_ENTRY stamp[9] = {};
  stamp[0].attributes = 0x3;
  count = 9;
  ASSERT_EQ(DMA_EnumDMAID_ByTargetInfo(&source, 2, &count, stamp), DMA_OK);
  EXPECT_EQ(count, 9);
  EXPECT_EQ(stamp[0].dmaId, 297u);
  EXPECT_EQ(stamp[0].attributes, DMA_ID_ATTR_TEXT);
  EXPECT_EQ(stamp[2].attributes, 0u);  // 301, a number: both bits cleared
  EXPECT_EQ(stamp[8].dmaId, 304u);
  EXPECT_EQ(stamp[8].attributes, DMA_ID_ATTR_LOGFONT);

  // Every item: a count query, then the whole table; 4129 appears under 463.
  count = 0;
  EXPECT_EQ(DMA_EnumDMAID_ByTargetInfo(&source, 1, &count, nullptr), DMA_E_MORE_DATA);
  ASSERT_GT(count, 1000);
  std::vector<DMA_ID_ENTRY> all(count);
  const WORD total = count;
  ASSERT_EQ(DMA_EnumDMAID_ByTargetInfo(&source, 1, &count, all.data()), DMA_OK);
  EXPECT_EQ(count, total);
  bool saw463 = false;
  for (const auto& e : all) saw463 |= e.dmaId == 463;
  EXPECT_TRUE(saw463);

  EXPECT_EQ(DMA_EnumDMAID_ByTargetInfo(&source, 6, &count, nullptr), DMA_E_UNKNOWN_KIND);
  EXPECT_EQ(DMA_EnumDMAID_ByTargetInfo(nullptr, 4, &count, nullptr), DMA_E_FAILED);
}

TEST_F(SettingSetsTest, StampEntryMovesBetweenListAndSettings) {
  MakeList(&ctx_.stamps, 2, 308);
  SetText(297, u"Current");
  SetText(299, u"CONFIDENTIAL");
  SetNumber(301, 0x00C0FFEE);
  SetNumber(303, 450);
  SetNumber(1288, 1);  // a switch
  uint8_t* font = At(304);
  for (int i = 0; i < 92; ++i) font[i] = static_cast<uint8_t>(i + 1);

  // Mode 1 fills the last entry and names it.
  ASSERT_EQ(DMA_ApplyData(&ctx_, 2, DMA_APPLY_LAST, "Secret"), DMA_OK);
  const uint8_t* e = Entry(1, 308);
  EXPECT_EQ(states_[1], DMA_ENTRY_IN_USE);
  EXPECT_EQ(FieldText(e, 66), u"Secret");
  EXPECT_EQ(FieldText(e + 66, 130), u"CONFIDENTIAL");
  EXPECT_EQ(Field32(e + 196), 0x00C0FFEEu);
  EXPECT_EQ(e[210] | (e[211] << 8), 450);
  EXPECT_EQ(Field32(e + 212), 1u);
  EXPECT_EQ(std::memcmp(e + 216, font, 92), 0);

  // Made current again by name, after the settings changed.
  SetText(299, u"other");
  SetNumber(301, 1);
  ASSERT_EQ(DMA_AccessibleData(&ctx_, 2, "Secret"), DMA_OK);
  EXPECT_EQ(WideText(297), u"Secret");
  EXPECT_EQ(WideText(299), u"CONFIDENTIAL");
  EXPECT_EQ(Number(301), 0x00C0FFEEu);

  // Names compare exactly.
  EXPECT_EQ(DMA_AccessibleData(&ctx_, 2, "secret"), DMA_E_NO_NAME);

  // Deleted: no longer accessible, its data kept; mode 0 revives it.
  ASSERT_EQ(DMA_DeleteData(&ctx_, 2, "Secret"), DMA_OK);
  EXPECT_EQ(states_[1], DMA_ENTRY_DELETED);
  EXPECT_EQ(FieldText(e + 66, 130), u"CONFIDENTIAL");
  EXPECT_EQ(DMA_AccessibleData(&ctx_, 2, "Secret"), DMA_E_NO_NAME);
  SetText(299, u"REVIVED");
  ASSERT_EQ(DMA_ApplyData(&ctx_, 2, DMA_APPLY_BY_NAME, "Secret"), DMA_OK);
  EXPECT_EQ(states_[1], DMA_ENTRY_IN_USE);
  EXPECT_EQ(FieldText(e + 66, 130), u"REVIVED");

  EXPECT_EQ(DMA_DeleteData(&ctx_, 2, "Nobody"), DMA_E_NO_NAME);
  EXPECT_EQ(DMA_ApplyData(&ctx_, 2, 2, "Secret"), DMA_E_APPLY_MODE);
  EXPECT_EQ(DMA_ApplyData(&ctx_, 7, 0, "Secret"), DMA_E_UNKNOWN_KIND);
  EXPECT_EQ(DMA_DeleteData(&ctx_, 5, "1"), DMA_E_UNKNOWN_KIND);
  EXPECT_EQ(DMA_AccessibleData(nullptr, 2, "Secret"), DMA_E_FAILED);

  // A name too long for the key field: the entry is filled and in use, the
  // call fails.
  const std::string longName(33, 'n');
  EXPECT_EQ(DMA_ApplyData(&ctx_, 2, DMA_APPLY_LAST, longName.c_str()), DMA_E_FAILED);
  EXPECT_EQ(states_[1], DMA_ENTRY_IN_USE);
}

TEST_F(SettingSetsTest, ListWithEntriesNarrowerThanTheRecordIsRefused) {
  // 306-byte entries cannot take a 308-byte stamp: filling one would write
  // into the next entry or past the caller's list.
  MakeList(&ctx_.stamps, 2, 306);
  EXPECT_EQ(DMA_ApplyData(&ctx_, 2, DMA_APPLY_LAST, "x"), DMA_E_FAILED);
  EXPECT_EQ(states_[1], 0);
}

TEST_F(SettingSetsTest, PaperMarginFollowsTheOrientation) {
  MakeList(&ctx_.paperMargins, 1, 20);
  SetNumber(1827, 11);
  SetNumber(1828, 22);
  SetNumber(1825, 33);
  SetNumber(1826, 44);

  struct Case {
    uint32_t orientation;
    uint32_t values[4];
  } cases[] = {{1, {11, 22, 33, 44}}, {2, {44, 33, 11, 22}}};
  for (const Case& c : cases) {
    SetNumber(7, c.orientation);
    ASSERT_EQ(DMA_ApplyData(&ctx_, 4, DMA_APPLY_LAST, "12a"), DMA_OK) << c.orientation;
    const uint8_t* e = Entry(0, 20);
    EXPECT_EQ(e[0] | (e[1] << 8), 12);  // the leading digits of the name
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Field32(e + 4 + 4 * i), c.values[i]) << c.orientation << " " << i;
  }

  // Back to the settings, by the paper number's text.
  SetNumber(7, 1);
  uint8_t* e = Entry(0, 20);
  const uint32_t mine[4] = {101, 102, 103, 104};
  std::memcpy(e + 4, mine, sizeof(mine));
  ASSERT_EQ(DMA_AccessibleData(&ctx_, 4, "12"), DMA_OK);
  EXPECT_EQ(Number(1827), 101u);
  EXPECT_EQ(Number(1828), 102u);
  EXPECT_EQ(Number(1825), 103u);
  EXPECT_EQ(Number(1826), 104u);
  EXPECT_EQ(DMA_AccessibleData(&ctx_, 4, "13"), DMA_E_NO_MARGIN);

  // Bad names fail after the entry is filled.
  for (const char* name : {"0", "", "123456", "x1", "70000"}) {
    EXPECT_EQ(DMA_ApplyData(&ctx_, 4, DMA_APPLY_LAST, name), DMA_E_FAILED) << name;
    EXPECT_EQ(Field32(e + 4), 101u) << name;  // refilled from the settings
    EXPECT_EQ(states_[0], DMA_ENTRY_IN_USE);
  }

  SetNumber(7, 3);
  // The failed names left the paper number alone; another orientation fails.
  EXPECT_EQ(DMA_AccessibleData(&ctx_, 4, "12"), DMA_E_FAILED);
  EXPECT_EQ(DMA_ApplyData(&ctx_, 4, DMA_APPLY_LAST, "12"), DMA_E_FAILED);
}

TEST_F(SettingSetsTest, FaxDestinationsByPosition) {
  MakeList(&ctx_.faxDestinations, 2, 742);
  SetNumber(1794, 1);
  SetText(1795, u"0123456789");
  SetText(1813, u"abcd");
  SetNumber(1810, 2);

  // Position checks: 0, beyond the count, an empty entry.
  EXPECT_EQ(DMA_AccessibleData(&ctx_, 5, Position(0)), DMA_E_FAX_POSITION);
  EXPECT_EQ(DMA_AccessibleData(&ctx_, 5, Position(3)), DMA_E_FAX_POSITION);
  EXPECT_EQ(DMA_AccessibleData(&ctx_, 5, Position(1)), DMA_E_FAX_POSITION);
  EXPECT_EQ(DMA_ApplyData(&ctx_, 5, DMA_APPLY_BY_NAME, Position(1)), DMA_E_FAX_POSITION);

  ASSERT_EQ(DMA_ApplyData(&ctx_, 5, DMA_APPLY_LAST, nullptr), DMA_OK);
  const uint8_t* e = Entry(1, 742);
  EXPECT_EQ(e[0], 1);
  EXPECT_EQ(FieldText(e + 2, 258), u"0123456789");
  EXPECT_EQ(FieldText(e + 516, 18), u"abcd");
  EXPECT_EQ(e[510], 2);
  EXPECT_EQ(std::u16string(fax_.tag), u"DFAX001");

  // Made current by its 1-based position (only the low 16 bits count).
  SetText(1795, u"");
  ASSERT_EQ(DMA_AccessibleData(&ctx_, 5, Position(0x10002)), DMA_OK);
  EXPECT_EQ(WideText(1795), u"0123456789");

  // A deleted entry is no longer reachable.
  states_[1] = DMA_ENTRY_DELETED;
  EXPECT_EQ(DMA_AccessibleData(&ctx_, 5, Position(2)), DMA_E_FAX_POSITION);

  // The field of 1813 is wider than its setting: a long text is refused.
  uint8_t* w = Entry(1, 742);
  const char16_t longText[] = u"abcdefgh";
  std::memcpy(w + 516, longText, sizeof(longText));
  states_[1] = DMA_ENTRY_IN_USE;
  EXPECT_EQ(DMA_AccessibleData(&ctx_, 5, Position(2)), DMA_E_FAILED);
}

TEST_F(SettingSetsTest, FaxDestinationCount) {
  SetNumber(380, 2);
  EXPECT_EQ(DMA_SetFaxAddressNum(&ctx_, -3, TRUE), DMA_E_FAILED);
  EXPECT_EQ(Number(380), 2u);
  EXPECT_EQ(fax_.count, 0);

  ASSERT_EQ(DMA_SetFaxAddressNum(&ctx_, 3, TRUE), DMA_OK);
  EXPECT_EQ(Number(380), 5u);
  EXPECT_EQ(fax_.count, 5);
  ASSERT_EQ(DMA_SetFaxAddressNum(&ctx_, 1, FALSE), DMA_OK);
  EXPECT_EQ(Number(380), 1u);
  EXPECT_EQ(DMA_SetFaxAddressNum(&ctx_, 70000, FALSE), DMA_E_FAILED);
  EXPECT_EQ(Number(380), 1u);

  // Reading the count needs the tag.
  WORD count = 99;
  EXPECT_EQ(DMA_GetFaxAddressNum(&fax_, &count), DMA_E_FAILED);
  EXPECT_EQ(DMA_SetStringData(&ctx_, 0xA001, "Cover", 6), DMA_OK);  // writes the tag
  ASSERT_EQ(DMA_GetFaxAddressNum(&fax_, &count), DMA_OK);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(DMA_GetFaxAddressNum(nullptr, &count), DMA_E_FAILED);

  // Without a header block the two counts would disagree: nothing changes.
  ctx_.faxHeader = nullptr;
  EXPECT_EQ(DMA_SetFaxAddressNum(&ctx_, 4, FALSE), DMA_E_FAILED);
  EXPECT_EQ(Number(380), 1u);
}

TEST_F(SettingSetsTest, EntryNames) {
  uint8_t stamp[308] = {};
  const char16_t name[] = u"Draft";
  std::memcpy(stamp, name, sizeof(name));
  DWORD size = 0;
  EXPECT_EQ(DMA_GetNameFromInfo(stamp, 2, &size, nullptr), DMA_E_MORE_DATA);
  EXPECT_EQ(size, 6u);
  char buffer[8] = {};
  size = 5;
  EXPECT_EQ(DMA_GetNameFromInfo(stamp, 2, &size, buffer), DMA_E_MORE_DATA);
  EXPECT_EQ(size, 6u);
  ASSERT_EQ(DMA_GetNameFromInfo(stamp, 2, &size, buffer), DMA_OK);
  EXPECT_STREQ(buffer, "Draft");

  uint8_t margin[20] = {0x39, 0x30};  // 12345
  size = sizeof(buffer);
  ASSERT_EQ(DMA_GetNameFromInfo(margin, 4, &size, buffer), DMA_OK);
  EXPECT_STREQ(buffer, "12345");
  EXPECT_EQ(DMA_GetNameFromInfo(margin, 5, &size, buffer), DMA_E_UNKNOWN_KIND);
  EXPECT_EQ(DMA_GetNameFromInfo(nullptr, 2, &size, buffer), DMA_E_FAILED);
}

}  // namespace
