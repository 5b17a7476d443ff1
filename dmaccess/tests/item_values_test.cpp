// Numbers by DMAID.
#include "dma_fixture.h"

namespace {

class DmaValueTest : public dmatest::DmaContextTest {};

struct RefusedCase {
  DWORD dmaId;
  DMA_RESULT result;
};

// IDs that are no numbers: the fax texts, text and LOGFONT items, and IDs
// without a feature (inside a row's bounds or outside every row).
const RefusedCase kNotNumbers[] = {
    {0xA001, DMA_E_NOT_A_NUMBER},   {0xA002, DMA_E_NOT_A_NUMBER},  {0x9001, DMA_E_NOT_A_NUMBER},
    {1, DMA_E_NOT_A_NUMBER},        {289, DMA_E_NOT_A_NUMBER},     {304, DMA_E_LOGFONT_ITEM},
    {1282, DMA_E_UNKNOWN_ID},       {1535, DMA_E_UNKNOWN_ID},      {0, DMA_E_UNKNOWN_ID},
    {600, DMA_E_UNKNOWN_ID},        {0xFFFF, DMA_E_UNKNOWN_ID},
};

TEST_F(DmaValueTest, IdsThatAreNoNumbersAreRefusedAndLeaveTheValue) {
  for (const RefusedCase& c : kNotNumbers) {
    DWORD value = 0xCAFEF00D;
    EXPECT_EQ(DMA_GetValue(&ctx_, c.dmaId, &value), c.result) << "DMAID " << c.dmaId;
    EXPECT_EQ(value, 0xCAFEF00Du) << "DMAID " << c.dmaId;
    EXPECT_EQ(DMA_SetValue(&ctx_, c.dmaId, 1), c.result) << "DMAID " << c.dmaId;
  }
  EXPECT_EQ(std::vector<uint8_t>(DM_FULL_SIZE), devmode_);
  EXPECT_EQ(std::vector<uint8_t>(DM_SECOND_SIZE), tmb_);
}

TEST_F(DmaValueTest, DmaId463ReadsAndWritesFeature4129) {
  // 4129 is bit 0 of the area-2 word at byte 4444.
  tmb_[4444] = 0x01;
  DWORD value = 0;
  EXPECT_EQ(DMA_GetValue(&ctx_, 463, &value), DMA_OK);
  EXPECT_EQ(value, 1u);
  EXPECT_EQ(DMA_SetValue(&ctx_, 463, 0), DMA_OK);
  EXPECT_EQ(tmb_[4444], 0x00);
  EXPECT_EQ(DMA_SetValue(&ctx_, 463, 1), DMA_OK);
  EXPECT_EQ(tmb_[4444], 0x01);
}

TEST_F(DmaValueTest, ValuesArriveInTheirNaturalWidthZeroExtended) {
  At(7)[0] = 0xFF;  // dmOrientation, signed 16-bit: -1
  At(7)[1] = 0xFF;
  At(295)[0] = 0xFE;  // one byte, reported as 16-bit
  uint8_t* fields = At(6);  // dmFields, 32-bit
  fields[0] = 0xEF;
  fields[1] = 0xBE;
  fields[2] = 0xAD;
  fields[3] = 0xDE;

  DWORD value = 0xFFFFFFFF;
  EXPECT_EQ(DMA_GetValue(&ctx_, 7, &value), DMA_OK);
  EXPECT_EQ(value, 0xFFFFu);
  value = 0xFFFFFFFF;
  EXPECT_EQ(DMA_GetValue(&ctx_, 295, &value), DMA_OK);
  EXPECT_EQ(value, 0xFEu);
  EXPECT_EQ(DMA_GetValue(&ctx_, 6, &value), DMA_OK);
  EXPECT_EQ(value, 0xDEADBEEFu);
  // Only the low 16 bits of the DMAID argument count.
  value = 0;
  EXPECT_EQ(DMA_GetValue(&ctx_, 0x50006, &value), DMA_OK);
  EXPECT_EQ(value, 0xDEADBEEFu);
}

TEST_F(DmaValueTest, WritesTakeTheLowBytesOfTheItemsWidth) {
  EXPECT_EQ(DMA_SetValue(&ctx_, 12, 0x00012345), DMA_OK);  // dmCopies, 16-bit
  EXPECT_EQ(At(12)[0], 0x45);
  EXPECT_EQ(At(12)[1], 0x23);
  EXPECT_EQ(At(12)[2], 0x00);  // the next field is untouched
  EXPECT_EQ(DMA_SetValue(&ctx_, 295, 0x0204), DMA_OK);  // one byte
  EXPECT_EQ(At(295)[0], 0x04);
  EXPECT_EQ(DMA_SetValue(&ctx_, 6, 0x80000001u), DMA_OK);
  DWORD value = 0;
  EXPECT_EQ(DMA_GetValue(&ctx_, 6, &value), DMA_OK);
  EXPECT_EQ(value, 0x80000001u);
}

TEST_F(DmaValueTest, FailuresOfTheTypedAccessAnswerMinus10) {
  DWORD value = 7;
  EXPECT_EQ(DMA_GetValue(&ctx_, 12, nullptr), DMA_E_FAILED);
  EXPECT_EQ(DMA_GetValue(nullptr, 12, &value), DMA_E_FAILED);
  EXPECT_EQ(DMA_SetValue(nullptr, 12, 1), DMA_E_FAILED);

  // The two copies of 311 disagree: the read fails and the value is cleared.
  devmode_[596] = 1;
  devmode_[600] = 2;
  EXPECT_EQ(DMA_GetValue(&ctx_, 311, &value), DMA_E_FAILED);
  EXPECT_EQ(value, 0u);

  // A finishing position outside its table is refused.
  EXPECT_EQ(DMA_SetValue(&ctx_, 267, 9), DMA_E_FAILED);

  // An area-2 item without a second settings buffer.
  ctx_.tmbInfo = nullptr;
  EXPECT_EQ(DMA_GetValue(&ctx_, 463, &value), DMA_E_FAILED);
  EXPECT_EQ(DMA_SetValue(&ctx_, 463, 1), DMA_E_FAILED);
}

}  // namespace
