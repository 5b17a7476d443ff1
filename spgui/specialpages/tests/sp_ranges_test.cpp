// Page lists, and putting inserts and exception ranges at their place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "specialpages/sp_list_model.h"

namespace {

using namespace Qzpf;

// Commas and spaces separate ranges and empty pieces yield nothing, yet spaces around a hyphen are
// allowed, so "3 - 5" is one range. A missing end is stored as kSPOpenStart or kSPOpenEnd and
// takes a real page only when the model gets a maximum. In "3--5" the second hyphen begins a new
// range, giving 3 to open end and open start to 5. A number too large to hold stops at kSPOpenEnd
// - 1, so it can't be taken for an open end.
TEST(SpecialPagesPageRanges, ParsesTheTypedLists) {
  const int32_t S = kSPOpenStart, E = kSPOpenEnd;
  const struct {
    const char* text;
    std::vector<std::pair<int32_t, int32_t>> ranges;
  } cases[] = {
      {"1,3-5 8 10-", {{1, 1}, {3, 5}, {8, 8}, {10, E}}},
      {"3--5", {{3, E}, {S, 5}}},
      {"1, 3 - 5", {{1, 1}, {3, 5}}},
      {" , ,, ", {}},
      {"-", {{S, E}}},
      {"-7", {{S, 7}}},
      {"4x,9", {{4, 4}, {9, 9}}},
      {"99999999999", {{E - 1, E - 1}}},
  };
  for (const auto& c : cases) {
    std::vector<PageRange> ranges;
    ParsePageRanges(c.text, &ranges);
    std::vector<std::pair<int32_t, int32_t>> got;
    // Pairs let EXPECT_EQ compare and print the ranges without relying on operators of PageRange.
    for (const PageRange& r : ranges) got.emplace_back(r.first, r.last);
    EXPECT_EQ(got, c.ranges) << c.text;
  }
}

// The size doubles as the mark that Words prints after an exception, so it tells the exceptions of
// a test apart.
SPPaper Paper(const char* size) {
  SPPaper p;
  p.size = size;
  p.units = "Millimeter";
  return p;
}

// "iN" insert after page N (i0 before the first page), "eA-B:S" exception
// with paper S, "F"/"B" covers.
std::vector<std::string> Words(CSP_ListViewDisplayInfo& model) {
  std::vector<std::string> out;
  for (const auto& e : model.Elements()) {
    // An insert shows its page but not its paper, and a page inserted twice gives two equal words.
    if (e->GetKind() == kSPKindInsert) out.push_back("i" + std::to_string(e->GetInsertPage()));
    else if (e->GetKind() == kSPKindException)
      out.push_back("e" + std::to_string(e->GetFirstPage()) + "-" + std::to_string(e->GetLastPage()) + ":" +
                    e->GetPaperSize());
    else out.push_back(e->GetKind() == kSPKindFrontCover ? "F" : "B");
  }
  return out;
}

std::vector<PageRange> Pages(const char* text) {
  std::vector<PageRange> r;
  ParsePageRanges(text, &r);
  return r;
}

using List = std::vector<std::string>;

// Ranges with equal settings join when they touch (3-5 and 6-8 become 3-8) but not across a gap
// (3-5 and 10-12). Where settings differ, the later range wins and the earlier one is cut: B on
// 4-6 splits A on 1-10 into 1-3 and 7-10, and B on 2-4 removes A on 3 altogether.
TEST(SpecialPagesRanges, ExceptionsMergeAndCut) {
  const CSP_ExceptionElement a(Paper("A"), "None", 0, 0), b(Paper("B"), "None", 0, 0);
  const struct {
    std::vector<std::pair<const CSP_ExceptionElement*, const char*>> adds;
    List after;
  } cases[] = {
      {{{&a, "3-5"}, {&a, "6-8"}}, {"e3-8:A"}},
      {{{&a, "3-5"}, {&a, "10-12"}}, {"e3-5:A", "e10-12:A"}},
      {{{&a, "1-10"}, {&b, "4-6"}}, {"e1-3:A", "e4-6:B", "e7-10:A"}},
      {{{&a, "3"}, {&b, "2-4"}}, {"e2-4:B"}},
      {{{&a, "5-9"}, {&b, "1-6"}}, {"e1-6:B", "e7-9:A"}},
      {{{&a, "2-3 6-7"}, {&b, "4-5"}, {&b, "2-3 6-7"}}, {"e2-7:B"}},
      // Open ends become page 1 and the maximum (20 here).
      {{{&a, "-3 18-"}}, {"e1-3:A", "e18-20:A"}},
  };
  for (const auto& c : cases) {
    CSP_ListViewDisplayInfo model;
    // Each case starts from an empty model, and its additions run in the listed order, since a
    // later one overrides an earlier one.
    for (const auto& add : c.adds) ASSERT_EQ(model.AddExceptionRanges(*add.first, Pages(add.second), 20), 0);
    EXPECT_EQ(Words(model), c.after) << ::testing::PrintToString(c.after);
  }
}

TEST(SpecialPagesRanges, InsertsAndExceptionsStandInPrintOrder) {
  CSP_ListViewDisplayInfo model;
  model.Append(std::make_unique<CSP_CoverElement>(kSPKindFrontCover, Paper("A"), "Both", "Front", "Off"));
  model.Append(std::make_unique<CSP_CoverElement>(kSPKindBackCover, Paper("A"), "Both", "Front", "Off"));
  const CSP_InsertElement insert(Paper("I"), "After", "Off", 1, 0);
  ASSERT_EQ(model.AddInsertPages(insert, Pages("3 2-4"), 99), 0);
  ASSERT_EQ(model.AddExceptionRanges(CSP_ExceptionElement(Paper("A"), "None", 0, 0), Pages("3-5"), 99), 0);
  // The covers keep both ends although the back cover was there before the rest. The insert after
  // page 2 comes ahead of the exception that starts on page 3, while those after pages 3 and 4
  // follow it. Page 3 was listed twice, alone and within 2-4, and is inserted twice.
  EXPECT_EQ(Words(model), (List{"F", "i2", "e3-5:A", "i3", "i3", "i4", "B"}));
  // Before the first page: not with a front cover.
  ASSERT_EQ(model.AddInsertPages(insert, Pages("0"), 99), 0);
  // The call answered 0 but added nothing: the seven elements from before are still the whole
  // list.
  EXPECT_EQ(Words(model).size(), 7u);

  CSP_ListViewDisplayInfo plain;
  ASSERT_EQ(plain.AddInsertPages(insert, Pages("0-2"), 99), 0);
  EXPECT_EQ(Words(plain), (List{"i0", "i1", "i2"}));
}

// A refused call must add nothing, not even the part that would have fitted. With 248 inserts
// present, three more would make 251 and are refused together, while two more reach 250 and are
// accepted.
TEST(SpecialPagesRanges, RefusalsLeaveTheListAsItWas) {
  const CSP_InsertElement insert(Paper("I"), "After", "Off", 1, 0);
  const CSP_ExceptionElement exception(Paper("A"), "None", 0, 0);
  CSP_ListViewDisplayInfo model;
  ASSERT_EQ(model.AddInsertPages(insert, Pages("1-248"), 9999), 0);
  EXPECT_EQ(model.AddInsertPages(insert, Pages("5-7"), 9999), CSP_ListViewDisplayInfo::kRefused);
  EXPECT_EQ(model.Elements().size(), 248u);
  EXPECT_EQ(model.AddInsertPages(insert, Pages("5-6"), 9999), 0);
  EXPECT_EQ(model.Elements().size(), 250u);

  CSP_ListViewDisplayInfo ranges;
  ASSERT_EQ(ranges.AddExceptionRanges(exception, Pages("2-3"), 10), 0);
  // Marking the element lets the last check notice a refused call that rebuilt the list and lost
  // the element's state, which Words doesn't show.
  ranges.Elements()[0]->SetState(kSPStateSelected);
  const List before = Words(ranges);
  // A reversed range and a negative maximum are refused.
  EXPECT_EQ(ranges.AddExceptionRanges(exception, Pages("9-4"), 10), CSP_ListViewDisplayInfo::kRefused);
  EXPECT_EQ(ranges.AddInsertPages(insert, Pages("9-4"), 10), CSP_ListViewDisplayInfo::kRefused);
  EXPECT_EQ(ranges.AddExceptionRanges(exception, Pages("4"), -1), CSP_ListViewDisplayInfo::kRefused);
  // 251 separate exceptions.
  std::string many;
  // This lists the 250 pages 5, 7, up to 503. The step of two keeps neighbours from merging, and 5
  // doesn't touch the existing 2-3, so the total would be 251.
  for (int page = 5; page < 5 + 2 * 250; page += 2) many += std::to_string(page) + ",";
  EXPECT_EQ(ranges.AddExceptionRanges(exception, Pages(many.c_str()), 9999),
            CSP_ListViewDisplayInfo::kTooManyExceptions);
  EXPECT_EQ(Words(ranges), before);
  EXPECT_EQ(ranges.Elements()[0]->GetState(), kSPStateSelected);

  // Pages stay inside what the blob stores.
  CSP_ListViewDisplayInfo clamped;
  // The open end would become 70000, but the stored range stops at 65535.
  ASSERT_EQ(clamped.AddExceptionRanges(exception, Pages("65530-"), 70000), 0);
  EXPECT_EQ(Words(clamped), (List{"e65530-65535:A"}));
}

}  // namespace
