// Texts by DMAID.
#include <string>

#include "core/scramble.h"
#include "dma_fixture.h"

namespace {

// Items used below: DMAID 1 is dmDeviceName (32 wide characters), 1063 and
// 0x9001 both reach feature 5159 (17 wide characters), 0x9005 reaches 1858
// (29), 329 is the ANSI item (49 bytes).
constexpr DWORD kDeviceName = 1;
constexpr DWORD kPassCode = 1063;
constexpr DM_FEATURE_ID kPassCodeFeature = 5159;
constexpr DWORD kScrambled = 0x9001;
constexpr DWORD kScrambledLong = 0x9005;
constexpr DM_FEATURE_ID kScrambledLongFeature = 1858;
constexpr DWORD kAnsiItem = 329;

class DmaTextTest : public dmatest::DmaContextTest {
 protected:
  // The stored text of an item through the length-sized read.
  std::string ReadBack(DWORD dmaId) {
    DWORD size = 0;
    EXPECT_EQ(DMA_GetStringData_StrLength(&ctx_, dmaId, nullptr, &size), DMA_E_MORE_DATA);
    std::string text(size, '\x7f');
    EXPECT_EQ(DMA_GetStringData_StrLength(&ctx_, dmaId, text.data(), &size), DMA_OK);
    EXPECT_EQ(text.back(), '\0');
    text.pop_back();
    return text;
  }

  std::u16string FaxText() const {
    std::u16string s;
    for (size_t i = 0; i < DMA_FAX_HEADER_TEXT_CHARS && fax_.headerText[i] != 0; ++i) s.push_back(fax_.headerText[i]);
    return s;
  }
};

struct SizeCase {
  DWORD dmaId;
  DWORD capacity;
};

TEST_F(DmaTextTest, SizeQueryAnswersTheCapacity) {
  // Scrambled items answer their plain-text limit, not the item's capacity.
  const SizeCase cases[] = {{kDeviceName, 32}, {kPassCode, 17}, {kAnsiItem, 49},
                            {kScrambled, 13},  {kScrambledLong, 21}, {0xA001, 1}};
  for (const SizeCase& c : cases) {
    DWORD size = 0;
    EXPECT_EQ(DMA_GetStringData(&ctx_, c.dmaId, nullptr, &size), DMA_E_MORE_DATA) << c.dmaId;
    EXPECT_EQ(size, c.capacity) << c.dmaId;
  }
  DWORD size = 5;
  EXPECT_EQ(DMA_GetStringData(&ctx_, kDeviceName, nullptr, &size), DMA_E_FAILED);
  EXPECT_EQ(DMA_GetStringData(&ctx_, kDeviceName, nullptr, nullptr), DMA_E_FAILED);
}

TEST_F(DmaTextTest, WrongKindsOfItemAreRefusedByEveryTextCall) {
  struct Case {
    DWORD dmaId;
    DMA_RESULT result;
  };
  const Case cases[] = {{7, DMA_E_WRONG_ITEM_KIND}, {304, DMA_E_LOGFONT_ITEM}, {1282, DMA_E_UNKNOWN_ID},
                        {0, DMA_E_UNKNOWN_ID}};
  for (const Case& c : cases) {
    char buffer[64] = {};
    DWORD size = sizeof(buffer);
    EXPECT_EQ(DMA_GetStringData(&ctx_, c.dmaId, buffer, &size), c.result) << c.dmaId;
    EXPECT_EQ(DMA_GetStringData_StrLength(&ctx_, c.dmaId, buffer, &size), c.result) << c.dmaId;
    EXPECT_EQ(DMA_SetStringData(&ctx_, c.dmaId, "x", 2), c.result) << c.dmaId;
    EXPECT_EQ(DMA_SetStringData_StrLength(&ctx_, c.dmaId, "x"), c.result) << c.dmaId;
    EXPECT_EQ(size, sizeof(buffer));
  }
  // The fax texts are no items of the length-sized calls.
  DWORD size = 0;
  EXPECT_EQ(DMA_GetStringData_StrLength(&ctx_, 0xA001, nullptr, &size), DMA_E_UNKNOWN_ID);
  EXPECT_EQ(DMA_SetStringData_StrLength(&ctx_, 0xA002, "x"), DMA_E_UNKNOWN_ID);
  EXPECT_EQ(DMA_SetStringData(&ctx_, kDeviceName, nullptr, 1), DMA_E_FAILED);
  EXPECT_EQ(DMA_SetStringData_StrLength(&ctx_, kDeviceName, nullptr), DMA_E_FAILED);
  EXPECT_EQ(std::vector<uint8_t>(DM_FULL_SIZE), devmode_);
}

TEST_F(DmaTextTest, WideItemIsReadWholeWithItsPadding) {
  ASSERT_EQ(DMA_SetStringData(&ctx_, kDeviceName, "Office Printer", 15), DMA_OK);
  EXPECT_EQ(WideText(1), u"Office Printer");

  char buffer[40];
  std::memset(buffer, 'x', sizeof(buffer));
  DWORD size = 31;
  EXPECT_EQ(DMA_GetStringData(&ctx_, kDeviceName, buffer, &size), DMA_E_MORE_DATA);
  EXPECT_EQ(size, 31u);
  EXPECT_EQ(buffer[0], 'x');

  size = 32;
  EXPECT_EQ(DMA_GetStringData(&ctx_, kDeviceName, buffer, &size), DMA_OK);
  EXPECT_EQ(size, 32u);
  EXPECT_STREQ(buffer, "Office Printer");
  for (int i = 14; i < 32; ++i) EXPECT_EQ(buffer[i], '\0') << i;
  EXPECT_EQ(buffer[32], 'x');  // nothing past the capacity

  EXPECT_EQ(ReadBack(kDeviceName), "Office Printer");
}

TEST_F(DmaTextTest, WideItemRefusesTextsThatDoNotFit) {
  const std::string fits(31, 'a');
  const std::string tooLong(32, 'b');
  EXPECT_EQ(DMA_SetStringData(&ctx_, kDeviceName, fits.c_str(), 33), DMA_E_TOO_LONG);
  EXPECT_EQ(DMA_SetStringData(&ctx_, kDeviceName, tooLong.c_str(), 32), DMA_E_TOO_LONG);
  EXPECT_EQ(WideText(1), u"");
  EXPECT_EQ(DMA_SetStringData(&ctx_, kDeviceName, fits.c_str(), 32), DMA_OK);
  EXPECT_EQ(WideText(1), Wide(fits.c_str()));
}

TEST_F(DmaTextTest, LengthSizedWriteOnA34ByteItemTakes16Characters) {
  uint32_t size = 0;
  uint8_t* item = At(kPassCodeFeature, &size);
  ASSERT_EQ(size, 34u);
  std::memset(item, 0x55, size);

  EXPECT_EQ(DMA_SetStringData_StrLength(&ctx_, kPassCode, "ABCDEFGHIJKLMNOPQ"), DMA_E_TOO_LONG);
  EXPECT_EQ(item[0], 0x55);
  EXPECT_EQ(DMA_SetStringData_StrLength(&ctx_, kPassCode, "ABCDEFGHIJKLMNOP"), DMA_OK);
  EXPECT_EQ(WideText(kPassCodeFeature), u"ABCDEFGHIJKLMNOP");

  // The whole item is cleared before a shorter text.
  EXPECT_EQ(DMA_SetStringData_StrLength(&ctx_, kPassCode, "AB"), DMA_OK);
  for (uint32_t i = 4; i < size; ++i) EXPECT_EQ(item[i], 0) << i;
  EXPECT_EQ(ReadBack(kPassCode), "AB");

  DWORD need = 0;
  EXPECT_EQ(DMA_GetStringData_StrLength(&ctx_, kPassCode, nullptr, &need), DMA_E_MORE_DATA);
  EXPECT_EQ(need, 3u);
  char small[2] = {'x', 'x'};
  DWORD smallSize = sizeof(small);
  EXPECT_EQ(DMA_GetStringData_StrLength(&ctx_, kPassCode, small, &smallSize), DMA_E_MORE_DATA);
  EXPECT_EQ(smallSize, 2u);
  EXPECT_EQ(small[0], 'x');
  need = 1;
  EXPECT_EQ(DMA_GetStringData_StrLength(&ctx_, kPassCode, nullptr, &need), DMA_E_FAILED);
}

TEST_F(DmaTextTest, ScrambledItemStoresTheEncodedFormThatDecodesToTheText) {
  const char plain[] = "ABCDEFGHIJKL";  // 12 characters: 13 bytes with the terminator
  EXPECT_EQ(DMA_SetStringData(&ctx_, kScrambled, plain, 14), DMA_E_TOO_LONG);
  EXPECT_EQ(WideText(kPassCodeFeature), u"");

  ASSERT_EQ(DMA_SetStringData(&ctx_, kScrambled, plain, 13), DMA_OK);
  const std::u16string stored = WideText(kPassCodeFeature);
  EXPECT_EQ(stored.size(), 16u);
  EXPECT_NE(stored, Wide(plain));

  // The stored form is read back as it is, and only by the length-sized read.
  const std::string encoded = ReadBack(kScrambled);
  EXPECT_EQ(Wide(encoded.c_str()), stored);
  EXPECT_EQ(ReadBack(kPassCode), encoded);
  char buffer[32] = {};
  DWORD size = sizeof(buffer);
  EXPECT_EQ(DMA_GetStringData(&ctx_, kScrambled, buffer, &size), DMA_E_FAILED);

  char expected[17] = {};
  int32_t expectedChars = 0;
  ASSERT_EQ(UTIL_ScrambleEncode(plain, 12, expected, &expectedChars, sizeof(expected)), 0);
  EXPECT_EQ(encoded, std::string(expected, static_cast<size_t>(expectedChars)));

  char decoded[16] = {};
  int32_t decodedBytes = 0;
  ASSERT_EQ(UTIL_DecodeUnscramble(encoded.c_str(), static_cast<int32_t>(encoded.size()), decoded, &decodedBytes,
                                  sizeof(decoded)),
            0);
  EXPECT_EQ(std::string(decoded, static_cast<size_t>(decodedBytes)), plain);
}

TEST_F(DmaTextTest, ScrambledItemLimits) {
  // The caller's length is not the only check: the text itself must keep to
  // the plain limit, or its encoded form would not fit the item.
  EXPECT_EQ(DMA_SetStringData(&ctx_, kScrambled, "ABCDEFGHIJKLM", 13), DMA_E_TOO_LONG);
  EXPECT_EQ(WideText(kPassCodeFeature), u"");

  const std::string twenty(20, 'z');
  EXPECT_EQ(DMA_SetStringData(&ctx_, kScrambledLong, twenty.c_str(), 22), DMA_E_TOO_LONG);
  ASSERT_EQ(DMA_SetStringData(&ctx_, kScrambledLong, twenty.c_str(), 21), DMA_OK);
  EXPECT_EQ(WideText(kScrambledLongFeature).size(), 28u);

  // An empty text stays empty.
  ASSERT_EQ(DMA_SetStringData(&ctx_, kScrambled, "ABC", 4), DMA_OK);
  ASSERT_EQ(DMA_SetStringData(&ctx_, kScrambled, "", 1), DMA_OK);
  EXPECT_EQ(WideText(kPassCodeFeature), u"");

  // The length-sized write stores scrambled items as given.
  ASSERT_EQ(DMA_SetStringData_StrLength(&ctx_, kScrambled, "as given"), DMA_OK);
  EXPECT_EQ(WideText(kPassCodeFeature), u"as given");
}

TEST_F(DmaTextTest, AnsiItemKeepsItsBytes) {
  uint32_t size = 0;
  uint8_t* item = At(329, &size);
  ASSERT_EQ(size, 49u);

  const std::string longest(48, 'q');
  EXPECT_EQ(DMA_SetStringData(&ctx_, kAnsiItem, longest.c_str(), 50), DMA_E_TOO_LONG);
  EXPECT_EQ(DMA_SetStringData(&ctx_, kAnsiItem, (longest + "r").c_str(), 49), DMA_E_TOO_LONG);
  EXPECT_EQ(DMA_SetStringData_StrLength(&ctx_, kAnsiItem, (longest + "r").c_str()), DMA_E_TOO_LONG);
  EXPECT_EQ(item[0], 0);
  ASSERT_EQ(DMA_SetStringData(&ctx_, kAnsiItem, longest.c_str(), 49), DMA_OK);
  EXPECT_EQ(std::memcmp(item, longest.c_str(), 49), 0);  // ANSI bytes with the terminator

  char buffer[60];
  std::memset(buffer, 'x', sizeof(buffer));
  DWORD bufferSize = 48;
  EXPECT_EQ(DMA_GetStringData(&ctx_, kAnsiItem, buffer, &bufferSize), DMA_E_MORE_DATA);
  EXPECT_EQ(bufferSize, 48u);
  bufferSize = 49;
  EXPECT_EQ(DMA_GetStringData(&ctx_, kAnsiItem, buffer, &bufferSize), DMA_OK);
  EXPECT_EQ(std::string(buffer), longest);
  EXPECT_EQ(buffer[49], 'x');
  EXPECT_EQ(ReadBack(kAnsiItem), longest);

  ASSERT_EQ(DMA_SetStringData_StrLength(&ctx_, kAnsiItem, "job"), DMA_OK);
  for (uint32_t i = 3; i < size; ++i) EXPECT_EQ(item[i], 0) << i;

  // Bytes without a terminator are no text the length-sized read can hand out.
  std::memset(item, 'A', size);
  DWORD need = 0;
  EXPECT_EQ(DMA_GetStringData_StrLength(&ctx_, kAnsiItem, nullptr, &need), DMA_E_FAILED);
  std::memset(buffer, 'x', sizeof(buffer));
  bufferSize = sizeof(buffer);
  EXPECT_EQ(DMA_GetStringData(&ctx_, kAnsiItem, buffer, &bufferSize), DMA_OK);
  EXPECT_EQ(std::string(buffer), std::string(49, 'A'));
}

TEST_F(DmaTextTest, FaxHeaderTextsGoToTheBlockWithItsTag) {
  const std::string forty(40, 'F');
  EXPECT_EQ(DMA_SetStringData(&ctx_, 0xA001, (forty + "G").c_str(), 0), DMA_E_TOO_LONG);
  EXPECT_EQ(fax_.tag[0], 0);
  ASSERT_EQ(DMA_SetStringData(&ctx_, 0xA001, forty.c_str(), 0), DMA_OK);
  EXPECT_EQ(FaxText(), Wide(forty.c_str()));
  EXPECT_EQ(std::u16string(fax_.tag, 8), std::u16string(u"DFAX001\0", 8));
  EXPECT_EQ(fax_.count, 0);

  char buffer[64] = {};
  DWORD size = 40;
  EXPECT_EQ(DMA_GetStringData(&ctx_, 0xA001, buffer, &size), DMA_E_MORE_DATA);
  EXPECT_EQ(size, 41u);
  EXPECT_EQ(DMA_GetStringData(&ctx_, 0xA001, buffer, &size), DMA_OK);
  EXPECT_EQ(std::string(buffer), forty);

  const std::string detail(670, 'd');
  EXPECT_EQ(DMA_SetStringData(&ctx_, 0xA002, (detail + "e").c_str(), 0), DMA_E_TOO_LONG);
  ASSERT_EQ(DMA_SetStringData(&ctx_, 0xA002, detail.c_str(), 0), DMA_OK);
  EXPECT_EQ(fax_.headerDetail[669], u'd');
  EXPECT_EQ(fax_.headerDetail[670], 0);
  EXPECT_EQ(FaxText(), Wide(forty.c_str()));  // the other field is untouched
  size = 0;
  EXPECT_EQ(DMA_GetStringData(&ctx_, 0xA002, nullptr, &size), DMA_E_MORE_DATA);
  EXPECT_EQ(size, 671u);

  ctx_.faxHeader = nullptr;
  EXPECT_EQ(DMA_SetStringData(&ctx_, 0xA001, "x", 2), DMA_E_UNKNOWN_ID);
  EXPECT_EQ(DMA_GetStringData(&ctx_, 0xA001, buffer, &size), DMA_E_UNKNOWN_ID);
}

TEST_F(DmaTextTest, FaxHeaderTextWithoutTerminatorIsReadNoFurtherThanItsField) {
  for (auto& unit : fax_.headerText) unit = u'h';
  for (auto& unit : fax_.headerDetail) unit = u'i';
  DWORD size = 0;
  EXPECT_EQ(DMA_GetStringData(&ctx_, 0xA001, nullptr, &size), DMA_E_MORE_DATA);
  EXPECT_EQ(size, 42u);
  std::string buffer(size, 'x');
  EXPECT_EQ(DMA_GetStringData(&ctx_, 0xA001, buffer.data(), &size), DMA_OK);
  EXPECT_EQ(buffer, std::string(41, 'h') + '\0');
}

class DmaDoubleByteTextTest : public DmaTextTest {
 protected:
  DmaDoubleByteTextTest() { root_.Set("acp", "932"); }
};

TEST_F(DmaDoubleByteTextTest, SizesCountAnsiBytes) {
  // Eight hiragana "a": two bytes each in the ANSI code page.
  std::string eight;
  for (int i = 0; i < 8; ++i) eight += "\x82\xa0";
  ASSERT_EQ(DMA_SetStringData_StrLength(&ctx_, kPassCode, eight.c_str()), DMA_OK);
  EXPECT_EQ(WideText(kPassCodeFeature), std::u16string(8, u'\u3042'));
  EXPECT_EQ(ReadBack(kPassCode), eight);
  DWORD size = 17;
  char buffer[17] = {};
  EXPECT_EQ(DMA_GetStringData(&ctx_, kPassCode, buffer, &size), DMA_OK);
  EXPECT_EQ(std::string(buffer), eight);

  // Sixteen fit the item's 17 units; the length-sized read needs 33 bytes.
  const std::string sixteen = eight + eight;
  ASSERT_EQ(DMA_SetStringData_StrLength(&ctx_, kPassCode, sixteen.c_str()), DMA_OK);
  size = 0;
  EXPECT_EQ(DMA_GetStringData_StrLength(&ctx_, kPassCode, nullptr, &size), DMA_E_MORE_DATA);
  EXPECT_EQ(size, 33u);
  EXPECT_EQ(ReadBack(kPassCode), sixteen);
  // The capacity-sized read hands out at most the item's capacity in bytes,
  // which this text exceeds.
  char capacity[40];
  std::memset(capacity, 'x', sizeof(capacity));
  size = 17;
  EXPECT_EQ(DMA_GetStringData(&ctx_, kPassCode, capacity, &size), DMA_E_FAILED);
  EXPECT_EQ(capacity[17], 'x');
  EXPECT_EQ(DMA_SetStringData_StrLength(&ctx_, kPassCode, (sixteen + "\x82\xa0").c_str()), DMA_E_TOO_LONG);
}

}  // namespace
