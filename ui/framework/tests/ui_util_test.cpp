// The shared services: fixed-point texts, number parsing, the stored and
// shown forms of converted features, delimited texts, hexadecimal byte
// lists and the sheet-flag test.
#include <gtest/gtest.h>

#include <string>

#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "win/heap.h"

namespace {

// Takes over the text: it is copied and then released with GlobalFree, so the caller's pointer
// must not be read or passed in again. A null pointer gives a marker that no expected text equals.
std::u16string Take(LPWSTR text) {
  if (text == nullptr) return u"<none>";
  std::u16string out(text);
  GlobalFree(text);
  return out;
}

// Turns a refusal into a text of its own, so that one comparison covers both the answer and the
// result.
std::u16string Decimal(int32_t decimals, int32_t isSigned, uint32_t flags, int32_t value) {
  LPWSTR out = nullptr;
  if (!UI_FormatDecimal(&out, decimals, isSigned, flags, value)) return u"<refused>";
  return Take(out);
}

TEST(FormatDecimal, FixedPointTexts) {
  // Without the resource module the separator is a full stop.
  EXPECT_EQ(u"15", Decimal(2, 0, 0x0140, 1500));
  // 0x0040 asks for the fixed-point form and is needed in any case, as the refusal of 0x0100 alone
  // shows. Adding 0x0100 drops a fraction of zeros: 1500 with two decimals is 15.00 here and 15
  // above.
  EXPECT_EQ(u"15.00", Decimal(2, 0, 0x0040, 1500));
  // The sign is set apart from the digits and the fraction is padded: 205 splits into 2 and 5, and
  // the 5 must appear as 05.
  EXPECT_EQ(u"-2.05", Decimal(2, 1, 0x0040, -205));
  // The bits of -205 read as unsigned are 4294967091, and two decimals make that 42949670.91.
  EXPECT_EQ(u"42949670.91", Decimal(2, 0, 0x0040, -205)) << "unsigned values are read as such";
  EXPECT_EQ(u"0.7", Decimal(1, 0, 0x0040, 7));
  EXPECT_EQ(u"<refused>", Decimal(2, 0, 0x0100, 1500)) << "only the fixed-point form is made";
}

TEST(ParseInt32A, RefusesWhatIsNoNumberInRange) {
  struct Case {
    const char* text;
    int ok;
    int32_t value;
  };
  // The accepted range runs from -2147483648 to 4294967295, so both signed and unsigned 32-bit
  // numbers can be read. Numbers above INT32_MAX come back as the same bits: 4294967295 is
  // returned as -1. Leading zeros do not make a number octal, so 0012 is 12.
  const Case cases[] = {
      {"", 0, 0},           {"-", 0, 0},          {"+", 0, 0},        {"12a", 0, 0},
      {"+7", 1, 7},         {"-42", 1, -42},      {"0012", 1, 12},    {"4294967295", 1, -1},
      {"4294967296", 0, 0}, {"12345678901", 0, 0}, {"-2147483648", 1, INT32_MIN},
      {"-2147483649", 0, 0},
  };
  for (const Case& c : cases) {
    int32_t value = 99;
    EXPECT_EQ(c.ok, UI_ParseInt32A(c.text, &value)) << c.text;
    // The value is compared only on success, so callers cannot rely on what it holds after a
    // refusal.
    if (c.ok) {
      EXPECT_EQ(c.value, value) << c.text;
    }
  }
}

TEST(ConvertItemValue, StoredAndShownForms) {
  struct Case {
    uint16_t feature;
    int32_t direction;
    int32_t in;
    int converted;
    int32_t out;
  };
  // Direction 1 turns an exponent into a power of two for 392: -3 gives 1 and 0 gives 8. Direction
  // 2 goes back and rounds up between powers, so 8 gives 0 but 9 gives 1, while 0 has its own
  // result, -4. For 268 direction 1 multiplies by ten and direction 2 divides, dropping the
  // remainder: 125 gives 12.
  const Case cases[] = {
      {392, 1, -3, 1, 1},     {392, 1, 0, 1, 8},      {392, 2, 9, 1, 1},     {392, 2, 0, 1, -4},
      {392, 2, 8, 1, 0},      {393, 1, -3, 1, 256},   {394, 1, -5, 1, 32768}, {268, 1, 12, 1, 120},
      {268, 2, 125, 1, 12},   {1856, 1, -3, 1, -30},  {12, 1, 5, 0, 5},
  };
  for (const Case& c : cases) {
    int32_t out = 0;
    EXPECT_EQ(c.converted, UI_ConvertItemValue(nullptr, nullptr, nullptr, nullptr, c.direction, c.feature, 4, &c.in,
                                               &out))
        << c.feature << " " << c.in;
    // Checked for the unconverted feature 12 as well: the answer is 0, yet the input 5 must still
    // arrive in the output.
    EXPECT_EQ(c.out, out) << c.feature << " " << c.in;
  }
  // Types other than 4 and 5 are read as 16-bit signed numbers.
  const int32_t wide = 0x10005;
  int32_t out = 0;
  EXPECT_EQ(1, UI_ConvertItemValue(nullptr, nullptr, nullptr, nullptr, 1, 268, 2, &wide, &out));
  // Only the low 16 bits of 0x10005 count, which is 5, and ten times that is 50. Read in full, the
  // number would give 655410.
  EXPECT_EQ(50, out);
}

TEST(Texts, DelimitedPartsCutsAndAppends) {
  LPWSTR out = nullptr;
  int32_t length = -1;
  ASSERT_EQ(1, UI_SplitDelimitedText(&out, &length, u"Name (A4)", u'(', u')'));
  EXPECT_EQ(2, length);
  EXPECT_EQ(u"A4", Take(out));
  // An empty part is still a success with a text of its own, which the caller has to free; a
  // missing closing delimiter, as below, is a refusal.
  ASSERT_EQ(1, UI_SplitDelimitedText(&out, &length, u"Name ()", u'(', u')'));
  EXPECT_EQ(0, length);
  EXPECT_EQ(u"", Take(out));
  EXPECT_EQ(0, UI_SplitDelimitedText(&out, &length, u"Name (A4", u'(', u')'));
  EXPECT_EQ(0, UI_SplitDelimitedText(&out, &length, u"(", u'(', u')'));

  ASSERT_EQ(1, UI_CutAtLastCr(u"one\rtwo\rthree", &out));
  EXPECT_EQ(u"one\rtwo", Take(out));
  ASSERT_EQ(1, UI_CutAtLastCr(u"plain", &out));
  // Success does not mean there is a text: without a carriage return the answer is 1 and the
  // pointer is set to null. Callers must test the pointer before using or freeing it.
  EXPECT_EQ(nullptr, out);

  WCHAR buffer[8] = u"abc";
  // The capacity counts characters including the terminator: three are there, four more fit and
  // the eighth place ends the text. Cutting is not reported, since the answer is 1 all the same.
  EXPECT_EQ(1, UI_AppendText(buffer, u"defghij", 8));
  EXPECT_EQ(std::u16string(u"abcdefg"), buffer) << "as much as fits below the capacity";
  EXPECT_EQ(std::u16string(u"file.icc"), UI_PathFileName(u"C:\\colour\\file.icc"));
  EXPECT_EQ(std::u16string(u"file.icc"), UI_PathFileName(u"file.icc"));
}

TEST(Texts, HexByteLists) {
  uint8_t bytes[8] = {};
  EXPECT_EQ(4, UI_ParseHexByteList(u"1a, 2B,\t3,100", bytes));
  EXPECT_EQ(0x1a, bytes[0]);
  EXPECT_EQ(0x2b, bytes[1]);
  EXPECT_EQ(0x03, bytes[2]);
  EXPECT_EQ(0x00, bytes[3]) << "the low byte of a larger number";
  // With a null target the entries are only counted, so a caller can learn the size before it
  // provides a buffer.
  EXPECT_EQ(2, UI_ParseHexByteList(u"5,6,", nullptr)) << "a single trailing comma ends the list";
}

TEST(SheetFlags, BitCodesReachAllSixtyFourBits) {
  UI_SHEET_STATE state = {};
  state.sheetFlags = (1ull << 34) | 0x21;
  // The second argument has two forms: 0xFFFF0000 plus n names bit n, and other values are used as
  // a mask. A 32-bit mask could not reach bit 34, which is why the bit codes exist.
  EXPECT_EQ(1, UI_TestSheetFlag(&state, 0xFFFF0000u + 34));
  EXPECT_EQ(0, UI_TestSheetFlag(&state, 0xFFFF0000u + 35));
  EXPECT_EQ(1, UI_TestSheetFlag(&state, 0x20));
  EXPECT_EQ(0, UI_TestSheetFlag(&state, 0x10));
  EXPECT_EQ(0, UI_TestSheetFlag(nullptr, 0x20));
  // Filled with -1 so that a result of 0 shows the field was really written.
  int32_t options[2] = {-1, -1};
  ASSERT_EQ(1, UI_GetSheetOptions(&state, options));
  EXPECT_EQ(0, options[0]) << "bit 34 with display option 0";
  state.displayOption = 1;
  UI_GetSheetOptions(&state, options);
  EXPECT_EQ(1, options[0]);
  EXPECT_EQ(0, options[1]);
  int32_t tristate = -1;
  UI_GetSheetTristate(&state, &tristate);
  EXPECT_EQ(0, tristate);
  state.sheetFlags |= 0x8000000 | (1ull << 38);
  UI_GetSheetTristate(&state, &tristate);
  EXPECT_EQ(2, tristate);
}

// What the printer offers comes with its description: the model's device
// flags count as sheet flags beside the sheet's own kind marks.
TEST(SheetFlags, TheModelsDeviceFlagsCountAsSheetFlags) {
  UI_SHEET_STATE state = {};
  state.sheetFlags = 0x21;
  state.deviceFlags.word[0] = (1u << 9) | (1u << 25);
  // The second word holds bits 32 to 63, so bit 46 is bit 14 in it.
  state.deviceFlags.word[1] = 1u << (46 - 32);
  EXPECT_EQ(1, UI_TestSheetFlag(&state, 0xFFFF0000u + 9));
  EXPECT_EQ(1, UI_TestSheetFlag(&state, 0x2000000u)) << "a mask reaches the low word of the device flags";
  EXPECT_EQ(1, UI_TestSheetFlag(&state, 0xFFFF0000u + 46)) << "and a bit code the high word";
  EXPECT_EQ(0, UI_TestSheetFlag(&state, 0xFFFF0000u + 47));
  EXPECT_EQ(1, UI_TestSheetFlag(&state, 0x20)) << "the sheet's own marks stay";
  EXPECT_EQ(0x21ull | 1ull << 9 | 1ull << 25 | 1ull << 46, UI_SheetFlagSet(&state));
  EXPECT_EQ(0u, UI_SheetFlagSet(nullptr));
}

TEST(Records, RectFieldsAndValueClones) {
  int32_t rect[4] = {};
  EXPECT_EQ(1, UI_SetRectField(rect, 4, 1, 2, 3, 4));
  // With 4 as the field number all fields are set; with a number below that, only the field of
  // that index is, from the argument in the same position. Here field 2 takes the 9 and the zeros
  // are ignored.
  EXPECT_EQ(1, UI_SetRectField(rect, 2, 0, 0, 9, 0));
  int32_t a = 0, b = 0, c = 0, d = 0;
  EXPECT_EQ(1, UI_GetRectField(rect, 4, &a, &b, &c, &d));
  EXPECT_EQ(1, a);
  EXPECT_EQ(2, b);
  EXPECT_EQ(9, c);
  EXPECT_EQ(4, d);
  UI_VALUE_RECORD record = {2, 0, 5, 7};
  UI_VALUE_RECORD* clone = nullptr;
  // The clone is a block of its own with the value replaced by 11 and the extra field carried
  // over. The caller frees it with UI_FreeBlock. A record of kind 1 is refused below.
  ASSERT_EQ(1, UI_CloneValueRecord(&record, 11, &clone));
  EXPECT_EQ(11, clone->value);
  EXPECT_EQ(7, clone->extra);
  EXPECT_EQ(1, UI_FreeBlock(clone));
  record.kind = 1;
  EXPECT_EQ(0, UI_CloneValueRecord(&record, 11, &clone));
  EXPECT_EQ(0, UI_FreeBlock(nullptr));
}

}  // namespace
