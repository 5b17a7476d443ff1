// The program-drawn list: the level a level text stands for and the cut of
// a text too wide for its column.
#include <gtest/gtest.h>

#include <string>

#include "dialog/job_list.h"

namespace statmon_test {
namespace {

TEST(JobListDrawing, LevelTextsGiveTheirPictureLevel) {
  struct Case {
    const char16_t* text;
    int level;
  } cases[] = {
      {u"0% - Empty", 0}, {u"  5%", 1},        {u"24%", 1},         {u"25%", 2},  {u"60%", 3},
      {u"74%", 3},        {u"99%", 4},         {u"100% - Full", 5}, {u"250%", 5}, {u"-3%", 0},
      {u"Unknown", -1},   {u"", -1},           {u"%", 0},           {u"Some remaining", -1},
  };
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
    EXPECT_EQ(cases[i].level, statmon::CBDJobListCtrl::LevelOf(cases[i].text)) << "case " << i;
  }
}

TEST(JobListDrawing, AWideTextIsCutToWhatFitsEndingInAnEllipsis) {
  struct Case {
    const char16_t* text;
    unsigned width, available;
    const char16_t* shown;
  } cases[] = {
      // 10 characters + 1, 110 pixels wide, 55 fit: 5 characters, the last three dots.
      {u"  Document", 110, 55, u"  ..."},
      {u"  Document", 110, 80, u"  Doc..."},  // 8 characters fit
      {u"  Document", 110, 30, u" "},  // not even the ellipsis: the first character (a space)
      {u"  Document", 110, 110, u"  Docume..."},  // 11 counted with the terminator
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::u16string(c.shown), statmon::CBDJobListCtrl::Cut(c.text, c.width, c.available)) << c.available;
  }
}

}  // namespace
}  // namespace statmon_test
