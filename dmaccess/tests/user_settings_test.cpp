// The per-user settings record handed out from, and stored into, the second
// settings buffer.
#include <cstring>
#include <vector>

#include "core/user_store.h"
#include "dma_fixture.h"

namespace {

class UserSettingsTest : public dmatest::DmaContextTest {
 protected:
  static uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
  void Put(DM_FEATURE_ID feature, const void* bytes, size_t n) {
    uint32_t size = 0;
    uint8_t* p = At(feature, &size);
    ASSERT_NE(p, nullptr);
    std::memcpy(p, bytes, n);
  }
  // Fills every field of the three sections with a pattern of its own.
  void FillSections() {
    for (DWORD section : {USI_SECTION_A, USI_SECTION_B, USI_SECTION_C}) {
      DWORD n = 0;
      const USI_FIELD* fields = DM_GetUserSettingInfoFields(section, &n);
      for (DWORD i = 0; i < n; ++i) {
        uint32_t size = 0;
        uint8_t* p = At(fields[i].featureId, &size);
        if (fields[i].valueType == DMT_TEXT) {
          std::memset(p, 0, size);
          for (uint32_t c = 0; c + 1 < fields[i].size / 2 && c + 1 < size / 2; ++c) {
            p[2 * c] = static_cast<uint8_t>('a' + (fields[i].featureId + c) % 26);
          }
        } else {
          p[0] = static_cast<uint8_t>(fields[i].featureId);  // low byte only: fits every width
        }
      }
    }
  }
};

TEST_F(UserSettingsTest, SizeQueries) {
  DWORD size = 0;
  EXPECT_EQ(DMA_GetUserSettingInfo(&ctx_, nullptr, &size), DMA_E_MORE_DATA);
  EXPECT_EQ(size, 984u);
  size = 5;
  EXPECT_EQ(DMA_GetUserSettingInfo(&ctx_, nullptr, &size), DMA_E_FAILED);
  std::vector<uint8_t> record(984, 0xEE);
  size = 983;
  EXPECT_EQ(DMA_GetUserSettingInfo(&ctx_, record.data(), &size), DMA_E_MORE_DATA);
  EXPECT_EQ(size, 983u);
  EXPECT_EQ(record[0], 0xEE);
  EXPECT_EQ(DMA_GetUserSettingInfo(&ctx_, record.data(), nullptr), DMA_E_FAILED);
  EXPECT_EQ(DMA_SetUserSettingInfo(&ctx_, nullptr), DMA_E_FAILED);
}

TEST_F(UserSettingsTest, RecordCarriesHeaderModelAndSections) {
  std::strcpy(ctx_.modelName, "Office 45c");
  const uint16_t layout[3] = {8642, 21024, 0x2D};
  Put(8203, &layout[0], 2);
  Put(8204, &layout[1], 2);
  Put(5137, &layout[2], 2);
  FillSections();

  std::vector<uint8_t> record(984, 0xEE);
  DWORD size = 984;
  ASSERT_EQ(DMA_GetUserSettingInfo(&ctx_, record.data(), &size), DMA_OK);
  EXPECT_EQ(Get16(&record[0]), 4);
  EXPECT_EQ(Get16(&record[2]), 8642);
  EXPECT_EQ(Get16(&record[4]), 21024);
  EXPECT_EQ(Get16(&record[6]), 0x2D);
  const char16_t model[] = u"Office 45c";
  EXPECT_EQ(std::memcmp(&record[8], model, sizeof(model)), 0);
  EXPECT_EQ(Get16(&record[72]), 7);
  EXPECT_EQ(Get16(&record[74]), 0);  // section sizes stay 0
  EXPECT_EQ(Get16(&record[430]), 0);
  EXPECT_EQ(Get16(&record[728]), 0);

  // Every field holds its setting byte for byte.
  for (DWORD section : {USI_SECTION_A, USI_SECTION_B, USI_SECTION_C}) {
    DWORD n = 0;
    const USI_FIELD* fields = DM_GetUserSettingInfoFields(section, &n);
    for (DWORD i = 0; i < n; ++i) {
      uint32_t itemSize = 0;
      const uint8_t* p = At(fields[i].featureId, &itemSize);
      const uint32_t bytes = fields[i].valueType == DMT_TEXT ? fields[i].size : fields[i].size;
      const uint32_t compared = fields[i].valueType == DMT_TEXT && itemSize < bytes ? itemSize : bytes;
      EXPECT_EQ(std::memcmp(&record[fields[i].offset], p, compared), 0) << fields[i].featureId;
    }
  }

  // Stored into a fresh context, the sections come back the same.
  std::vector<uint8_t> before(tmb_);
  std::memset(tmb_.data(), 0, tmb_.size());
  ASSERT_EQ(DMA_SetUserSettingInfo(&ctx_, record.data()), DMA_OK);
  for (DWORD section : {USI_SECTION_A, USI_SECTION_B, USI_SECTION_C}) {
    DWORD n = 0;
    const USI_FIELD* fields = DM_GetUserSettingInfoFields(section, &n);
    for (DWORD i = 0; i < n; ++i) {
      uint32_t itemSize = 0;
      const uint8_t* now = At(fields[i].featureId, &itemSize);
      const size_t offset = static_cast<size_t>(now - tmb_.data());
      const uint32_t bytes = fields[i].valueType == DMT_TEXT ? itemSize : fields[i].size;
      EXPECT_EQ(std::memcmp(now, before.data() + offset, bytes), 0) << fields[i].featureId;
    }
  }
  // The header group is not written back.
  uint32_t unused = 0;
  EXPECT_EQ(Get16(At(8203, &unused)), 0);
}

TEST_F(UserSettingsTest, ModelNameMustFitItsField) {
  std::memset(ctx_.modelName, 'm', 32);  // 32 characters: one too many
  std::vector<uint8_t> record(984);
  DWORD size = 984;
  EXPECT_EQ(DMA_GetUserSettingInfo(&ctx_, record.data(), &size), DMA_E_FAILED);
  ctx_.modelName[31] = 0;
  EXPECT_EQ(DMA_GetUserSettingInfo(&ctx_, record.data(), &size), DMA_OK);
}

TEST_F(UserSettingsTest, OlderRecordIsBroughtToTheCurrentLayout) {
  // Version 1: feature 5129's text at 164 (moved to 76), 5150's at 72.
  std::vector<uint8_t> v1(984, 0);
  v1[0] = 1;
  const char16_t owner[] = u"Owner";
  const char16_t user[] = u"jdoe";
  std::memcpy(&v1[164], owner, sizeof(owner));
  std::memcpy(&v1[72], user, sizeof(user));

  // Item 5163 = 1 marks the old layout: 5178 becomes 7.
  const uint8_t mark = 1;
  Put(5163, &mark, 1);
  ASSERT_EQ(DMA_SetUserSettingInfo(&ctx_, v1.data()), DMA_OK);
  EXPECT_EQ(WideText(5129), u"Owner");
  EXPECT_EQ(WideText(5150), u"jdoe");
  uint32_t unused = 0;
  EXPECT_EQ(Get16(At(5178, &unused)), 7);

  const uint8_t noMark = 0;
  Put(5163, &noMark, 1);
  const uint16_t zero = 0;
  Put(5178, &zero, 2);
  ASSERT_EQ(DMA_SetUserSettingInfo(&ctx_, v1.data()), DMA_OK);
  EXPECT_EQ(Get16(At(5178, &unused)), 0);

  v1[0] = 5;  // no such version
  EXPECT_EQ(DMA_SetUserSettingInfo(&ctx_, v1.data()), DMA_E_FAILED);
}

}  // namespace
