/*
 * Tests the text helpers: conversion between wide and multi-byte text, bounded lengths, number
 * parsing, scrambling, and small copy and memory helpers. Tests that depend on the ANSI code page
 * use the fixture, whose root gives 1252 until a test sets "acp" to another page. The helpers
 * differ in whether a returned length counts the NUL and whether room is given in bytes or
 * characters, and the expected numbers pin this down. Text that a helper allocates is released
 * with UTIL_Free.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/util.h"
#include "sysroot_fixture.h"
#include "win/heap.h"

namespace {

class TextTest : public pcltest::SysRootTest {};

// "日本" in code page 932, and a lead byte of it.
const char kNihon932[] = "\x93\xfa\x96\x7b";
const char16_t kNihon[] = u"\u65e5\u672c";

TEST_F(TextTest, ValidCodePageFallsBackToAnsi) {
  EXPECT_EQ(932u, UTIL_ValidCodePage(932));
  EXPECT_EQ(1252u, UTIL_ValidCodePage(0));
  EXPECT_EQ(1252u, UTIL_ValidCodePage(12345));
  // Page 0 follows the setting from here on, while a valid page that is named outright, such as
  // 1252, stays as given.
  root_.Set("acp", "932");
  EXPECT_EQ(932u, UTIL_ValidCodePage(0));
  EXPECT_EQ(1252u, UTIL_ValidCodePage(1252));
}

TEST_F(TextTest, WideAndMultiByteRoundTrip) {
  struct Case {
    UINT codePage;
    const char16_t* wide;
    const char* mb;
  };
  // The third case mixes widths: its 3 characters become 1 + 2 + 1 = 4 bytes in page 932.
  const Case cases[] = {
      {1252, u"caf\u00e9", "caf\xe9"},
      {932, kNihon, kNihon932},
      {932, u"A\u65e5z", "A\x93\xfaz"},
      {1252, u"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mb);
    LPSTR mb = nullptr;
    // Starting at -1 shows that the call really stores a length, since the empty text has a true
    // length of 0.
    int mbLength = -1;
    ASSERT_TRUE(UTIL_WideToMultiByte(c.wide, &mb, &mbLength, c.codePage));
    // This length leaves the NUL out, while UTIL_MultiByteToWide below counts it: the first case
    // gives 4 here and 5 there.
    EXPECT_EQ(static_cast<int>(std::strlen(c.mb)), mbLength);
    EXPECT_STREQ(c.mb, mb);
    UTIL_Free(mb);

    LPWSTR wide = nullptr;
    int wideLength = -1;
    ASSERT_TRUE(UTIL_MultiByteToWide(c.mb, &wide, &wideLength, c.codePage));
    EXPECT_EQ(static_cast<int>(std::char_traits<char16_t>::length(c.wide)) + 1, wideLength) << "counts the NUL";
    EXPECT_EQ(std::u16string(c.wide), std::u16string(wide));
    UTIL_Free(wide);

    int chars = -1;
    // The allocating variant leaves the NUL out of its count, so the first case gives 4 again.
    wide = UTIL_MultiByteToWideAlloc(c.codePage, c.mb, &chars);
    ASSERT_NE(nullptr, wide);
    EXPECT_EQ(static_cast<int>(std::char_traits<char16_t>::length(c.wide)), chars);
    EXPECT_EQ(std::u16string(c.wide), std::u16string(wide));
    UTIL_Free(wide);

    mb = UTIL_WideToMultiByteAlloc(c.codePage, c.wide);
    ASSERT_NE(nullptr, mb);
    EXPECT_STREQ(c.mb, mb);
    UTIL_Free(mb);
  }
  LPSTR mb = nullptr;
  int length = 0;
  EXPECT_FALSE(UTIL_WideToMultiByte(nullptr, &mb, &length, 1252));
  EXPECT_FALSE(UTIL_MultiByteToWide("a", nullptr, &length, 1252));
  UTIL_Free(nullptr);
}

TEST_F(TextTest, LeadByteBeforeTheNulEndsTheText) {
  int chars = -1;
  // The last byte opens a two-byte character that has no second byte. Pairing it with the NUL
  // would run past the end of the text, so it is dropped and 2 characters remain.
  LPWSTR wide = UTIL_MultiByteToWideAlloc(932, "A\x93\xfa\x96", &chars);
  ASSERT_NE(nullptr, wide);
  EXPECT_EQ(2, chars);
  EXPECT_EQ(std::u16string(u"A\u65e5"), std::u16string(wide));
  UTIL_Free(wide);

  // In 1252 the same byte is a character of its own.
  wide = UTIL_MultiByteToWideAlloc(1252, "A\x93", &chars);
  ASSERT_NE(nullptr, wide);
  EXPECT_EQ(2, chars);
  EXPECT_EQ(std::u16string(u"A\u201c"), std::u16string(wide));
  UTIL_Free(wide);

  // The ANSI code page is followed for CP_ACP.
  root_.Set("acp", "932");
  wide = UTIL_MultiByteToWideAlloc(0, "\x93", &chars);
  ASSERT_NE(nullptr, wide);
  // A lone lead byte leaves nothing to convert, yet the result is an allocated empty string and
  // not null.
  EXPECT_EQ(0, chars);
  EXPECT_EQ(0, wide[0]);
  UTIL_Free(wide);
}

TEST_F(TextTest, WideToMultiByteBufSizesAndRefusals) {
  const char16_t* text = u"A\u65e5";  // 1 + 2 bytes in 932
  // A null buffer with size 0 asks for the room needed, NUL included: 1 + 2 + 1 = 4 bytes. The
  // writing call below returns 3, without the NUL.
  EXPECT_EQ(4, UTIL_WideToMultiByteBuf(932, text, nullptr, 0));
  EXPECT_EQ(3, UTIL_WideToMultiByteBuf(1252, text, nullptr, 0)) << "an unmapped character is one byte";
  char buffer[8];
  std::memset(buffer, 'x', sizeof(buffer));
  EXPECT_EQ(3, UTIL_WideToMultiByteBuf(932, text, buffer, 4));
  EXPECT_STREQ("A\x93\xfa", buffer);
  // A negative size, or a null buffer with a size above 0, is refused with 0.
  EXPECT_EQ(0, UTIL_WideToMultiByteBuf(932, text, buffer, -1));
  EXPECT_EQ(0, UTIL_WideToMultiByteBuf(932, text, nullptr, 4));
  // Too small: nothing half-written.
  std::memset(buffer, 'x', sizeof(buffer));
  EXPECT_EQ(0, UTIL_WideToMultiByteBuf(932, text, buffer, 3));
  EXPECT_EQ(0, buffer[0]);
  // The marker just past the 3 bytes offered must survive, which shows that the call kept to its
  // room.
  EXPECT_EQ('x', buffer[3]);
}

TEST(TextLengths, MultiStringAndBoundedLengths) {
  // The size is in bytes and includes the closing empty string: 6 characters of 2 bytes are 12.
  // The NUL that the compiler adds to the literal is not counted.
  EXPECT_EQ(12u, UTIL_MultiStringSize(u"a\0bc\0\0"));
  EXPECT_EQ(2u, UTIL_MultiStringSize(u"\0"));
  EXPECT_EQ(0u, UTIL_MultiStringSize(nullptr));
  EXPECT_EQ(3, UTIL_WideLengthBounded(u"abc", 10));
  EXPECT_EQ(2, UTIL_WideLengthBounded(u"abc", 2));
  EXPECT_EQ(0, UTIL_WideLengthBounded(u"abc", 0));
  EXPECT_EQ(0, UTIL_WideLengthBounded(nullptr, 5));
}

TEST(TextParse, ParseNumber) {
  struct Case {
    const char16_t* text;
    BOOL ok;
    DWORD value;
  };
  // Leading zeros stay decimal, hex digits need the 0x prefix, and signs and spaces are refused.
  // 4294967295 is the largest 32-bit value, so one more must fail rather than wrap to 0.
  const Case cases[] = {
      {u"0x1F", TRUE, 31},        {u"0X1f", TRUE, 31},       {u"42", TRUE, 42},
      {u"007", TRUE, 7},          {u"0", TRUE, 0},           {u"0xFFFFFFFF", TRUE, 0xFFFFFFFFu},
      {u"4294967295", TRUE, 0xFFFFFFFFu},
      {u"0x", FALSE, 0},          {u"-1", FALSE, 0},         {u"+1", FALSE, 0},
      {u"42a", FALSE, 0},         {u"", FALSE, 0},           {u" 42", FALSE, 0},
      {u"0x1G", FALSE, 0},        {u"0x100000000", FALSE, 0}, {u"4294967296", FALSE, 0},
      {u"1F", FALSE, 0},
  };
  for (const Case& c : cases) {
    DWORD value = 12345;
    EXPECT_EQ(c.ok, UTIL_ParseNumber(c.text, &value)) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    if (c.ok) {
      EXPECT_EQ(c.value, value);
    }
  }
  DWORD v = 0;
  EXPECT_FALSE(UTIL_ParseNumber(nullptr, &v));
  EXPECT_FALSE(UTIL_ParseNumber(u"1", nullptr));
}

TEST_F(TextTest, ScrambleTextRoundTripsThroughAnsi) {
  LPWSTR encoded = nullptr;
  ASSERT_TRUE(UTIL_ScrambleText(1, u"abc", &encoded));
  EXPECT_EQ(std::u16string(u"gPRf"), std::u16string(encoded));
  LPWSTR plain = nullptr;
  ASSERT_TRUE(UTIL_ScrambleText(2, encoded, &plain));
  EXPECT_EQ(std::u16string(u"abc"), std::u16string(plain));
  UTIL_Free(encoded);
  UTIL_Free(plain);

  // The texts have 1, 2, 4, 6 and 12 characters, so the round trip is tried at several lengths.
  // One holds a character outside ASCII that page 1252 can carry.
  for (const char16_t* text : {u"x", u"pw", u"1234", u"caf\u00e9 5", u"Pass-Code!77"}) {
    ASSERT_TRUE(UTIL_ScrambleText(1, text, &encoded));
    ASSERT_TRUE(UTIL_ScrambleText(7, encoded, &plain)) << "any mode but 1 decodes";
    EXPECT_EQ(std::u16string(text), std::u16string(plain));
    UTIL_Free(encoded);
    UTIL_Free(plain);
  }

  // Starting from a non-null pointer shows that a refused call stores null itself.
  LPWSTR out = reinterpret_cast<LPWSTR>(1);
  EXPECT_FALSE(UTIL_ScrambleText(1, u"", &out));
  EXPECT_EQ(nullptr, out);
  EXPECT_FALSE(UTIL_ScrambleText(1, nullptr, &out));
  EXPECT_FALSE(UTIL_ScrambleText(2, u"@@@@", &out));
  EXPECT_FALSE(UTIL_ScrambleText(2, u"gPRfgPRf!", &out)) << "a character outside the alphabet";
}

TEST_F(TextTest, GraphicsLibraryHelpers) {
  WCHAR wide[8];
  DWORD bytes = 99;
  // Room and result are both in bytes: 4 characters fill 8 of the 16. Room for 4 bytes, as tried
  // below, holds just 2 of 6 characters.
  ASSERT_TRUE(UTIL_AcpToWide(wide, sizeof(wide), &bytes, "caf\xe9", 4));
  EXPECT_EQ(8u, bytes);
  EXPECT_EQ(u'\u00e9', wide[3]);
  EXPECT_TRUE(UTIL_AcpToWide(wide, sizeof(wide), &bytes, "", 0));
  EXPECT_EQ(0u, bytes);
  EXPECT_FALSE(UTIL_AcpToWide(wide, 4, &bytes, "abcdef", 6)) << "does not fit";

  // Cut to the length given, the last character always NUL.
  for (WCHAR& c : wide) c = u'#';
  EXPECT_EQ(4, GFX_MultiByteToWide(wide, "abcdef", 4));
  EXPECT_EQ(std::u16string(u"abc"), std::u16string(wide));
  // The marker proves that nothing was written past the length given.
  EXPECT_EQ(u'#', wide[4]);
  for (WCHAR& c : wide) c = u'#';
  EXPECT_EQ(3, GFX_MultiByteToWide(wide, "ab", 0)) << "length below 1: the text's length + 1";
  EXPECT_EQ(std::u16string(u"ab"), std::u16string(wide));
  EXPECT_EQ(u'#', wide[3]);

  for (WCHAR& c : wide) c = u'#';
  // The rest of the 6 characters is filled with NULs, while a longer text is cut to leave room for
  // one: a length of 4 keeps 3 characters.
  UTIL_CopyWideBounded(wide, u"ab", 6);
  EXPECT_EQ(std::u16string(u"ab"), std::u16string(wide));
  for (int i = 2; i < 6; ++i) EXPECT_EQ(0, wide[i]) << i;
  EXPECT_EQ(u'#', wide[6]);
  UTIL_CopyWideBounded(wide, u"abcdefgh", 4);
  EXPECT_EQ(std::u16string(u"abc"), std::u16string(wide));

  auto* block = static_cast<unsigned char*>(GlobalAlloc(GPTR, 4));
  ASSERT_NE(nullptr, block);
  std::memcpy(block, "\x01\x02\x03\x04", 4);
  // The old size is given as 3 although the block holds 4 bytes, so the fourth is not carried over
  // and the new part is zero. The old block belongs to the call from here on.
  auto* bigger = static_cast<unsigned char*>(UTIL_Realloc(block, 3, 6));
  ASSERT_NE(nullptr, bigger);
  const unsigned char expected[6] = {1, 2, 3, 0, 0, 0};
  EXPECT_EQ(0, std::memcmp(expected, bigger, 6));
  auto* smaller = static_cast<unsigned char*>(UTIL_Realloc(bigger, 6, 2));
  ASSERT_NE(nullptr, smaller);
  EXPECT_EQ(1, smaller[0]);
  EXPECT_EQ(2, smaller[1]);
  UTIL_Free(smaller);

  EXPECT_TRUE(UTIL_IsAtLeast(5, 5));
  // The comparison is unsigned: read as signed, 0xFFFFFFFF would be -1 and lie below 1.
  EXPECT_TRUE(UTIL_IsAtLeast(0xFFFFFFFFu, 1));
  EXPECT_FALSE(UTIL_IsAtLeast(1, 0xFFFFFFFFu));
}

}  // namespace
