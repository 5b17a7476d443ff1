// Logical fonts by DMAID.
#include "dma_fixture.h"

namespace {

constexpr DWORD kStampFont = 304;  // LOGFONTW at area-0 byte 588

class DmaLogFontTest : public dmatest::DmaContextTest {
 protected:
  LOGFONTW Stored() {
    LOGFONTW font;
    std::memcpy(&font, At(304), sizeof(font));
    return font;
  }

  static LOGFONTA Font(LONG height, const char* face) {
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWidth = -70000;
    font.lfEscapement = 900;
    font.lfOrientation = 0x7FFF;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfUnderline = 2;
    font.lfStrikeOut = 3;
    font.lfCharSet = 128;
    font.lfOutPrecision = 5;
    font.lfClipPrecision = 6;
    font.lfQuality = 7;
    font.lfPitchAndFamily = 0x31;
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
  }
};

TEST_F(DmaLogFontTest, SizeQueryAndSmallBuffers) {
  DWORD size = 0;
  EXPECT_EQ(DMA_GetLogFontData(&ctx_, kStampFont, nullptr, &size), DMA_E_MORE_DATA);
  EXPECT_EQ(size, 60u);
  size = 60;
  EXPECT_EQ(DMA_GetLogFontData(&ctx_, kStampFont, nullptr, &size), DMA_E_FAILED);
  LOGFONTA font{};
  size = 59;
  EXPECT_EQ(DMA_GetLogFontData(&ctx_, kStampFont, &font, &size), DMA_E_MORE_DATA);
  EXPECT_EQ(size, 59u);
  EXPECT_EQ(DMA_GetLogFontData(&ctx_, kStampFont, &font, nullptr), DMA_E_FAILED);
}

TEST_F(DmaLogFontTest, WrongKindsOfItemAreRefused) {
  struct Case {
    DWORD dmaId;
    DMA_RESULT result;
  };
  const Case cases[] = {{0xA001, DMA_E_NOT_A_NUMBER}, {0xA002, DMA_E_NOT_A_NUMBER}, {1, DMA_E_NOT_A_NUMBER},
                        {0x9001, DMA_E_NOT_A_NUMBER}, {7, DMA_E_WRONG_ITEM_KIND},   {1282, DMA_E_UNKNOWN_ID}};
  const LOGFONTA font = Font(10, "Sans");
  for (const Case& c : cases) {
    LOGFONTA out{};
    DWORD size = sizeof(out);
    EXPECT_EQ(DMA_GetLogFontData(&ctx_, c.dmaId, &out, &size), c.result) << c.dmaId;
    EXPECT_EQ(DMA_SetLogFontData(&ctx_, c.dmaId, &font, sizeof(font)), c.result) << c.dmaId;
  }
  EXPECT_EQ(std::vector<uint8_t>(DM_FULL_SIZE), devmode_);
}

TEST_F(DmaLogFontTest, SetStoresLowWordsSignExtendedAndTheWideFaceName) {
  const LOGFONTA font = Font(70000, "Mincho");
  EXPECT_EQ(DMA_SetLogFontData(&ctx_, kStampFont, &font, 61), DMA_E_TOO_LONG);
  EXPECT_EQ(DMA_SetLogFontData(&ctx_, kStampFont, &font, 59), DMA_E_FAILED);
  EXPECT_EQ(DMA_SetLogFontData(&ctx_, kStampFont, nullptr, 60), DMA_E_FAILED);
  EXPECT_EQ(Stored().lfHeight, 0);

  std::memset(At(304), 0xAA, 92);
  ASSERT_EQ(DMA_SetLogFontData(&ctx_, kStampFont, &font, 60), DMA_OK);
  const LOGFONTW stored = Stored();
  EXPECT_EQ(stored.lfHeight, 4464);
  EXPECT_EQ(stored.lfWidth, -4464);
  EXPECT_EQ(stored.lfEscapement, 900);
  EXPECT_EQ(stored.lfOrientation, 0x7FFF);
  EXPECT_EQ(stored.lfWeight, 700);
  EXPECT_EQ(stored.lfItalic, 1);
  EXPECT_EQ(stored.lfUnderline, 2);
  EXPECT_EQ(stored.lfStrikeOut, 3);
  EXPECT_EQ(stored.lfCharSet, 128);
  EXPECT_EQ(stored.lfOutPrecision, 5);
  EXPECT_EQ(stored.lfClipPrecision, 6);
  EXPECT_EQ(stored.lfQuality, 7);
  EXPECT_EQ(stored.lfPitchAndFamily, 0x31);
  EXPECT_EQ(std::u16string(stored.lfFaceName), u"Mincho");
  for (int i = 6; i < LF_FACESIZE; ++i) EXPECT_EQ(stored.lfFaceName[i], 0) << i;

  LOGFONTA out;
  std::memset(&out, 0x55, sizeof(out));
  DWORD size = sizeof(out);
  ASSERT_EQ(DMA_GetLogFontData(&ctx_, kStampFont, &out, &size), DMA_OK);
  LOGFONTA expected = font;
  expected.lfHeight = 4464;
  expected.lfWidth = -4464;
  EXPECT_EQ(std::memcmp(&out, &expected, sizeof(out)), 0);
}

TEST_F(DmaLogFontTest, FaceNameMustEndInsideItsField) {
  LOGFONTA font = Font(12, "");
  std::memset(font.lfFaceName, 'F', LF_FACESIZE);
  EXPECT_EQ(DMA_SetLogFontData(&ctx_, kStampFont, &font, 60), DMA_E_TOO_LONG);
  font.lfFaceName[LF_FACESIZE - 1] = 0;
  ASSERT_EQ(DMA_SetLogFontData(&ctx_, kStampFont, &font, 60), DMA_OK);
  EXPECT_EQ(std::u16string(Stored().lfFaceName), std::u16string(31, u'F'));

  // A stored face name of 32 units without terminator comes back cut to 31.
  uint8_t* face = At(304) + 28;
  for (int i = 0; i < LF_FACESIZE; ++i) {
    face[2 * i] = 'G';
    face[2 * i + 1] = 0;
  }
  LOGFONTA out{};
  DWORD size = sizeof(out);
  ASSERT_EQ(DMA_GetLogFontData(&ctx_, kStampFont, &out, &size), DMA_OK);
  EXPECT_EQ(std::string(out.lfFaceName), std::string(31, 'G'));
}

}  // namespace
