// Record objects: paper sizes from tray records, job words and kinds, times.
#include <gtest/gtest.h>

#include <cstring>

#include "status_records.h"
#include "sysroot_fixture.h"

namespace statinfo {
namespace {

// Arguments run feed before cross-feed and declared before chosen. The other fields stay zero, so
// a case depends on the unit and these four sizes alone.
STAT_TRAY_RECORD Tray(int32_t unit, int32_t feedDeclared, int32_t crossDeclared, int32_t feedChosen,
                      int32_t crossChosen) {
  STAT_TRAY_RECORD t{};
  t.dimUnit = unit;
  t.feedDeclared = feedDeclared;
  t.crossFeedDeclared = crossDeclared;
  t.feedChosen = feedChosen;
  t.crossFeedChosen = crossChosen;
  return t;
}

TEST(StatusRecords, PaperSizeOfATray) {
  struct Case {
    STAT_TRAY_RECORD tray;
    int32_t code;
    const char* name;
    int32_t width, height;
  };
  // Results are in micrometres with the shorter side as width. For unit 3, 850 hundredths of an
  // inch are 8.5 x 25400 = 215900. A match reports the table's size, so 296400 by 210500 becomes
  // 297000 by 210000, while code 256 keeps the measured size. The chosen pair counts when both its
  // values are positive, otherwise the declared pair; with neither usable the code is -1 and both
  // sides are -2.
  const Case cases[] = {
      {Tray(4, 0, 0, 210000, 297000), 2, "A4", 210000, 297000},
      {Tray(4, 0, 0, 297000, 210000), 2, "A4", 210000, 297000},           // landscape
      {Tray(4, 0, 0, 296400, 210500), 2, "A4", 210000, 297000},           // within 1 mm
      {Tray(4, 0, 0, 297000, 220000), 256, "Non-Standard", 220000, 297000},  // A4 Cover is 3 mm off
      {Tray(4, 420000, 297000, 0, 0), 3, "A3", 297000, 420000},           // declared when none chosen
      {Tray(3, 1100, 850, -1, -1), 10, "8.5x11\"", 215900, 279400},       // hundredths of an inch
      {Tray(3, 1400, 850, -1, -1), 13, "8.5x14\"", 215900, 355600},
      {Tray(7, 1100, 850, -1, -1), -1, "Unknown Size", -2, -2},           // no known unit
      {Tray(4, 297000, -1, -1, -2), -1, "Unknown Size", -2, -2},          // no size across the feed
      {Tray(4, 0, 0, 0, 210000), -1, "Unknown Size", -2, -2},
      {Tray(4, -1, -2, -1, -2), -1, "Unknown Size", -2, -2},
      {Tray(4, 148000, 105000, -1, -1), 0, "A6", 105000, 148000},
      {Tray(4, 241300, 104800, 0, 0), 37, "Commercial 10", 104800, 241300},
  };
  for (const Case& c : cases) {
    const PaperSize p = STAT_FindPaperSize(c.tray);
    EXPECT_EQ(p.code, c.code) << c.name;
    EXPECT_STREQ(p.name, c.name);
    EXPECT_EQ(p.width, c.width) << c.name;
    EXPECT_EQ(p.height, c.height) << c.name;
  }
  // The table's own rows, as they are listed.
  EXPECT_STREQ(kStatPaperSizes[25].name, "Mexcan Officio");
  // A code doubles as the row's index, so inserting or reordering rows would change the codes that
  // callers receive.
  for (int i = 0; i < 42; ++i) EXPECT_EQ(kStatPaperSizes[i].code, i);
}

TEST(StatusRecords, JobWordsAndKinds) {
  STAT_JOB_RECORD job{};
  struct Kind {
    int32_t category;
    const char* kind;
    bool wanted;
    const char* type;
  };
  // Category and kind have to fit together: "direct fax" is a fax under 9 but unwanted under 8.
  // The kind is compared with its case, so "Print" is refused where "print" is taken.
  const Kind kinds[] = {{8, "print", true, "Print"},          {9, "direct fax", true, "Fax"},
                        {8, "direct fax", false, ""},         {12, "delay spool", true, "Print"},
                        {8, "Print", false, ""},              {12, "print", false, ""}};
  for (const Kind& k : kinds) {
    job.category = k.category;
    std::snprintf(job.kind, sizeof(job.kind), "%s", k.kind);
    EXPECT_EQ(STAT_IsWantedJob(job), k.wanted) << k.category << " " << k.kind;
    EXPECT_EQ(STAT_JobTypeText(job), k.type) << k.kind;
  }
  struct Word {
    int32_t code;
    UINT state, reason;
  };
  // The same number goes to both functions, which read it independently. 8 is a known state but no
  // known reason, and 16 the reverse. Anything unknown falls back to 1008 for the state and 1250
  // for the reason.
  const Word words[] = {{3, 1001, 1250}, {6, 1002, 1250}, {13, 1002, 1250}, {7, 1000, 1250}, {18, 1000, 1250},
                        {8, 1004, 1250}, {11, 1005, 1250}, {12, 1003, 1250}, {14, 1006, 1250}, {17, 1007, 1250},
                        {1, 1008, 1250}, {16, 1008, 1251}, {32, 1008, 1252}, {64, 1008, 1252}, {128, 1008, 1254},
                        {256, 1008, 1254}, {512, 1008, 1253}, {0, 1008, 1250}};
  for (const Word& w : words) {
    EXPECT_EQ(STAT_JobStateStringId(w.code), w.state) << w.code;
    EXPECT_EQ(STAT_JobReasonStringId(w.code), w.reason) << w.code;
  }
}

TEST(StatusRecords, JobObjects) {
  pcltest::ScopedSysRoot root;
  STAT_JOB_RECORD job{};
  job.category = 8;
  std::strcpy(job.kind, "print");
  job.state = 18;
  job.reason = 64;
  std::strcpy(job.owner, "alice");
  std::strcpy(job.identifierOnSystem, "42");
  job.completion = STAT_DATE{2026, 12, 19, 15, 4, 5};
  CBDCompletedJobInfo done(job);
  // The record has no job name, and a dash stands in for it. State 18 and reason 64 go through the
  // string ids checked above, 1000 and 1252.
  EXPECT_STREQ(done.GetJobName(), "-");
  EXPECT_STREQ(done.GetOwner(), "alice");
  EXPECT_STREQ(done.GetStatus(), "Processing");
  EXPECT_STREQ(done.GetReason(), "FAILED");
  EXPECT_STREQ(done.GetCompletionTime(), "3:04:05 PM   Saturday, December 19, 2026");
  // A job the printer gave no time for shows none (not the start of 1970).
  CBDActiveJobInfo waiting(job);
  EXPECT_STREQ(waiting.GetSubmissionTime(), "");
  job.completion = STAT_DATE{};
  // The temporary object lives until the end of the full expression, so the text pointer is still
  // valid while it is compared.
  EXPECT_STREQ(CBDCompletedJobInfo(job).GetCompletionTime(), "");
  job.completion = STAT_DATE{2026, 12, 19, 15, 4, 5};
  // The user's locale writes the time: Japanese in its ANSI code page.
  root.Set("lcid", "1041");
  root.Set("acp", "932");
  CBDCompletedJobInfo japanese(job);
  // The literal is split after \x8e because a hex escape takes in all hex digits that follow, and
  // would swallow the 19.
  EXPECT_STREQ(japanese.GetCompletionTime(), "15:04:05   2026\x94" "N12\x8c\x8e" "19\x93\xfa");
  // The clone is a separate object that the caller has to release.
  IBDCompletedJobInfo* copy = done.Clone();
  EXPECT_STREQ(copy->GetIdentifierOnSystem(), "42");
  copy->Release();
  // Local time: a machine an hour east of UTC.
  root.Set("timezone_bias", "-60");
  CBDTime t;
  // The bias is in minutes and is added to local time to get UTC: 01:00 with -60 is 00:00 on 1
  // January 1970, hence 0 seconds. The 1899 date below lies before that start and gives 0, not a
  // negative number.
  t.SetTime(STAT_DATE{1970, 1, 1, 1, 0, 0});
  EXPECT_EQ(t.seconds(), 0);
  t.SetTime(STAT_DATE{1899, 12, 31, 0, 0, 0});
  EXPECT_EQ(t.seconds(), 0);
  CBDTime later;
  later.SetTime(STAT_DATE{2026, 12, 19, 10, 5, 0});
  EXPECT_TRUE(later.IsLaterThan(t));
  // The comparison is strict, so a time is not later than itself.
  EXPECT_FALSE(t.IsLaterThan(t));
}

TEST(StatusRecords, NonStandardTextNeverUsesTheFileAsAFormat) {
  struct Case {
    const char* value;
    const char* text;
  };
  // The first %d takes the width and the second the height; a third stays as text. %% becomes one
  // percent sign, while %s, %n, %x and a lone % at the end are copied as they are.
  const Case cases[] = {
      {"Custom (%d x %d mm)", "Custom (100 x 200 mm)"},
      {"%d mm wide", "100 mm wide"},
      {"%s %n %x %d%% %d %d", "%s %n %x 100% 200 %d"},
      {"100%", "100%"},
  };
  for (const Case& c : cases) EXPECT_EQ(STAT_FormatNonStandard(c.value, 100, 200), c.text) << c.value;
  // Long text is cut to 259 characters, which with a terminating zero makes 260.
  EXPECT_EQ(STAT_FormatNonStandard(std::string(400, 'x'), 1, 2).size(), 259u);
}

TEST(StatusRecords, LevelPercent) {
  struct Case {
    int32_t level, capacity, percent;
  };
  // 600 of 500 would be 120 and is capped at 100. A capacity of 0 or less gives 0 without
  // dividing. 2147483647 times 100 does not fit in 32 bits, so the product needs a wider type.
  const Case cases[] = {{50, 200, 25},   {0, 100, 0},  {5, 0, 0},    {5, -2, 0},      {2147483647, 1, 100},
                        {-3, 100, 0},    {-2, 100, 0}, {-1, 100, 0}, {600, 500, 100}, {2147483647, 2147483647, 100},
                        {1, 2147483647, 0}};
  for (const Case& c : cases) EXPECT_EQ(STAT_LevelPercent(c.level, c.capacity), c.percent) << c.level;
}

// What a tray holds in the words of the status window: the Printer MIB's
// levels that are no number, capacities it does not know, sheets or
// another unit.
TEST(StatusRecords, LevelText) {
  pcltest::ScopedSysRoot root;
  struct Case {
    int32_t level, capacity, unit;
    const char* text;
  };
  // Unit 8 adds the word "sheets". A percentage needs a real level and a positive capacity: 350 x
  // 100 / 500 = 70. The cap applies to the percentage alone, so 900 of 500 still shows both
  // numbers.
  const Case cases[] = {
      {350, 500, 8, "70% (350 of 500 sheets)"},
      {350, 500, 3, "70% (350 of 500)"},
      {-3, 500, 8, "Some remaining (500 sheets)"},
      {-3, -2, 8, "Some remaining"},
      {-2, 500, 8, "Unknown (500 sheets)"},
      {-1, -1, 8, "Unknown"},
      {120, -2, 8, "120 sheets"},
      {0, 0, 8, "0 sheets"},
      {900, 500, 8, "100% (900 of 500 sheets)"},
  };
  for (const Case& c : cases) EXPECT_EQ(STAT_LevelText(c.level, c.capacity, c.unit), c.text) << c.level;
  STAT_TRAY_RECORD t{};
  t.capacityUnit = 8;
  t.maxCapacity = 250;
  t.currentLevel = -3;
  CBDPaperTrayInfo tray(t);
  EXPECT_STREQ(tray.GetPaperLevel(), "Some remaining (250 sheets)");
  // The percentage is 0 although the text says that some paper remains, so 0 alone does not prove
  // an empty tray.
  EXPECT_EQ(tray.GetPaperLevelPercent(), 0);
}

}  // namespace
}  // namespace statinfo
