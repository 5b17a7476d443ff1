/*
 * Checks the unit conversions and the paper defaults that depend on the user's country. The plain
 * functions are tested with tables of inputs and results. The tests built on the fixture put a
 * country into the simulated system root and ask the public functions, which keep their first
 * answer for the life of the process. A changed country therefore shows only after the process
 * state has been reset.
 */
#include <gtest/gtest.h>

#include "util_internal.h"
#include "core/util.h"
#include "sysroot_fixture.h"

namespace {

// Resets the cached answers on both sides of a test, so none reaches it from an earlier test or
// leaks into the next.
class CountryTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override { core_util::ResetProcessState(); }
  void TearDown() override { core_util::ResetProcessState(); }
};

TEST(Units, TenthMmAndHundredthInchRoundHalfAwayFromZero) {
  // The factor is 100 / 254: 2100 gives 826.77 and so 827, 13 gives 5.12 and so 5, and 1 gives
  // 0.39 and so 0.
  const LONG toInch[][2] = {{2100, 827}, {-2100, -827}, {0, 0}, {1, 0}, {-1, 0}, {13, 5}, {-13, -5}, {2970, 1169}};
  for (const auto& c : toInch) EXPECT_EQ(c[1], UTIL_TenthMmToHundredthInch(c[0])) << c[0];
  // The factor is 254 / 100: 1 gives 2.54 and so 3, while 2 gives 5.08 and so 5.
  const LONG toMm[][2] = {{850, 2159}, {-850, -2159}, {1100, 2794}, {0, 0}, {1, 3}, {-1, -3}, {2, 5}};
  for (const auto& c : toMm) EXPECT_EQ(c[1], UTIL_HundredthInchToTenthMm(c[0])) << c[0];
  // No overflow on the way.
  EXPECT_EQ(845466003, UTIL_TenthMmToHundredthInch(2147483647));
  // Multiplying by 100 first would leave the 32-bit range, so the function needs a wider
  // intermediate. The smallest LONG is written as a subtraction because 2147483648 does not fit an
  // int.
  EXPECT_EQ(-845466003, UTIL_TenthMmToHundredthInch(-2147483647 - 1));
}

TEST(Units, SplitHundredths) {
  struct Case {
    BOOL oneDigit;
    WORD value, whole, fraction;
  };
  // With one digit the fraction is cut, not rounded: 1299 gives 12 and 9, and 5 gives 0 because
  // its tenths digit is 0.
  const Case cases[] = {{FALSE, 1234, 12, 34}, {TRUE, 1234, 12, 3}, {FALSE, 5, 0, 5},
                        {TRUE, 5, 0, 0},       {FALSE, 65535, 655, 35}, {TRUE, 1299, 12, 9}};
  for (const Case& c : cases) {
    WORD whole = 0xFFFF, fraction = 0xFFFF;
    UTIL_SplitHundredths(c.oneDigit, c.value, &whole, &fraction);
    EXPECT_EQ(c.whole, whole) << c.value;
    EXPECT_EQ(c.fraction, fraction) << c.value << " one digit " << c.oneDigit;
  }
  UTIL_SplitHundredths(FALSE, 100, nullptr, nullptr);  // no outputs: nothing to write
}

TEST(CountryTable, FiftyRowsWithTheirDefaults) {
  EXPECT_EQ(50, core_util::CountryTableRows());
  struct Case {
    DWORD country;
    BYTE paper, eightK;
  };
  const Case cases[] = {{1, 4, 0},   {2, 4, 0},   {49, 0, 0},  {44, 0, 0},  {52, 3, 0},  {593, 3, 0},
                        {65, 2, 0},  {84, 2, 0},  {61, 0, 0},  {420, 0, 0}, {81, 1, 0},  {86, 2, 1},
                        {852, 2, 1}, {886, 2, 0}, {999, 0, 0}, {0, 0, 0},   {53, 0, 0}};
  for (const Case& c : cases) {
    // Starting at 77 shows that a default of 0 is really written and not just left over.
    BYTE paper = 77, eightK = 77;
    core_util::CountryDefaults(c.country, &paper, &eightK);
    EXPECT_EQ(c.paper, paper) << c.country;
    EXPECT_EQ(c.eightK, eightK) << c.country;
  }
}

TEST(CountryTable, LetterPaperCountries) {
  const DWORD letter[] = {1, 2, 50, 51, 54, 56, 59, 500, 591, 592, 594, 599};
  // Several of these sit right beside a letter code (49, 55, 499, 593, 600), which catches a range
  // that is one too wide.
  const DWORD other[] = {0, 3, 49, 55, 60, 81, 499, 593, 600, 886};
  for (DWORD c : letter) EXPECT_EQ(1, core_util::LetterPaperAnswerOfCountry(c)) << c;
  for (DWORD c : other) EXPECT_EQ(2, core_util::LetterPaperAnswerOfCountry(c)) << c;
}

TEST_F(CountryTest, LetterPaperAnswerIsCachedAndCanBeSet) {
  root_.Set("country", "1");
  // With FALSE the answer is 2 even for country 1, and it is not cached: the next call with TRUE
  // still gives 1.
  EXPECT_EQ(2, UTIL_IsLetterPaperLocale(FALSE));
  EXPECT_EQ(1, UTIL_IsLetterPaperLocale(TRUE));
  root_.Set("country", "49");
  EXPECT_EQ(1, UTIL_IsLetterPaperLocale(TRUE)) << "computed once per process";

  EXPECT_FALSE(UTIL_SetLetterPaperLocale(0));
  EXPECT_FALSE(UTIL_SetLetterPaperLocale(3));
  EXPECT_EQ(1, UTIL_IsLetterPaperLocale(TRUE));
  // A valid value replaces the cached answer, whereas the refused 0 and 3 left it alone.
  EXPECT_TRUE(UTIL_SetLetterPaperLocale(2));
  EXPECT_EQ(2, UTIL_IsLetterPaperLocale(TRUE));
}

TEST_F(CountryTest, GermanyIsNotALetterPaperCountry) {
  root_.Set("country", "49");
  EXPECT_EQ(2, UTIL_IsLetterPaperLocale(TRUE));
}

TEST_F(CountryTest, CountryDefaultsOfTheUser) {
  root_.Set("country", "86");
  EXPECT_EQ(1, UTIL_GetCountry8K16K());
  // TRUE asks for the swap, which turns the 2 of country 86 into 1.
  EXPECT_EQ(1, UTIL_GetCountryPaperSetting(TRUE));
  // The swap is the asking caller's: the cached value stays the country's.
  EXPECT_EQ(2, UTIL_GetCountryPaperSetting(FALSE));
  root_.Set("country", "1");
  EXPECT_EQ(2, UTIL_GetCountryPaperSetting(FALSE)) << "computed once per process";
}

TEST_F(CountryTest, SwapTurnsThreeIntoZero) {
  root_.Set("country", "52");
  EXPECT_EQ(0, UTIL_GetCountryPaperSetting(TRUE));
  EXPECT_EQ(3, UTIL_GetCountryPaperSetting(FALSE));
  EXPECT_EQ(0, UTIL_GetCountry8K16K());
}

TEST_F(CountryTest, JapanAndUnlistedCountries) {
  root_.Set("country", "81");
  // The 1 of country 81 is not touched by the swap.
  EXPECT_EQ(1, UTIL_GetCountryPaperSetting(TRUE));
  core_util::ResetProcessState();
  root_.Set("country", "998");
  EXPECT_EQ(0, UTIL_GetCountryPaperSetting(FALSE));
  EXPECT_EQ(0, UTIL_GetCountry8K16K());
}

}  // namespace
