// Regional paper defaults: the country table and the user's country as the
// platform reports it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sysroot_fixture.h"
#include "ticket/regional_paper.h"

using namespace Qzpf;

namespace {

TEST(RegionalPaperTable, IsAscendingWithoutRepeats) {
  uint32_t count = 0;
  const RegionalPaperEntry* rows = RegionalPaperTable(&count);
  // The row count is pinned, so adding or removing a country means changing this number as well.
  ASSERT_EQ(count, 68u);
  // The comparison is strict, so a repeated country fails as surely as one out of order. The loop
  // starts at 1 because each row is held against the one before it.
  for (uint32_t i = 1; i < count; ++i) EXPECT_LT(rows[i - 1].country, rows[i].country) << i;
}

TEST(RegionalPaperTable, CountriesGiveTheirPair) {
  struct Case {
    int32_t country;
    const char* regional;  // null: no row
    const char* switching;
  };
  const Case cases[] = {
      {1, "Inch", "Taiwan"},    {2, "Inch", "Taiwan"},    {7, "Legal13", "Taiwan"}, {49, "Legal13", "Taiwan"},
      {981, "Legal13", "Taiwan"}, {51, "Legal", "Taiwan"}, {58, "Legal", "Taiwan"}, {593, "Legal", "Taiwan"},
      {60, "Kai", "Taiwan"},    {886, "Kai", "Taiwan"},   {81, "Mm", "Taiwan"},     {86, "Kai", "GCO"},
      {852, "Kai", "GCO"},      {53, nullptr, nullptr},   {999, nullptr, nullptr},  {0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const RegionalPaperEntry* row = FindRegionalPaperEntryFor(c.country);
    if (!c.regional) {
      EXPECT_EQ(row, nullptr) << c.country;
      continue;
    }
    // A fatal check, since the next two lines read through the pointer.
    ASSERT_NE(row, nullptr) << c.country;
    EXPECT_STREQ(row->regionalPaper, c.regional) << c.country;
    EXPECT_STREQ(row->switchPaper, c.switching) << c.country;
  }
}

class UserCountryTest : public pcltest::SysRootTest {};

TEST_F(UserCountryTest, DefaultsFollowTheUsersCountry) {
  struct Case {
    const char* country;
    const char* regional;
    const char* switching;
  };
  // 999 has no row, as the end of this test confirms, so it shows the fallback pair Legal13 and
  // Taiwan. The other three get the pair of their own row.
  const Case cases[] = {{"81", "Mm", "Taiwan"}, {"852", "Kai", "GCO"}, {"999", "Legal13", "Taiwan"},
                        {"1", "Inch", "Taiwan"}};
  for (const Case& c : cases) {
    // The country changes between calls within one process, so both defaults must look it up anew.
    // An answer kept from the first case would fail at 852.
    root_.Set("country", c.country);
    EXPECT_STREQ(RegionalPaperDefault(), c.regional) << c.country;
    EXPECT_STREQ(SwitchPaperDefault(), c.switching) << c.country;
  }
  root_.Set("country", "999");
  EXPECT_EQ(FindRegionalPaperEntry(), nullptr);
}

}  // namespace
