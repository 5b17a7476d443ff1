// The cover options applied to the special pages list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "specialpages/sp_list_model.h"

namespace {

using namespace Qzpf;

// The paper size serves only as a label here, to tell a cover from before the call (O) from the
// new ones (N and M).
SPPaper Paper(const char* size) {
  SPPaper p;
  p.size = size;
  return p;
}

// Covers are written with their paper size and inserts and exceptions with their page, so a
// replaced cover looks different from one that was kept.
std::vector<std::string> Words(CSP_ListViewDisplayInfo& model) {
  std::vector<std::string> out;
  for (const auto& e : model.Elements()) {
    if (e->GetKind() == kSPKindInsert) out.push_back("i" + std::to_string(e->GetInsertPage()));
    else if (e->GetKind() == kSPKindException) out.push_back("e" + std::to_string(e->GetFirstPage()));
    else out.push_back((e->GetKind() == kSPKindFrontCover ? "F:" : "B:") + e->GetPaperSize());
  }
  return out;
}

using List = std::vector<std::string>;

// Reads the same words that Words() writes; substr(2) skips "F:" or "B:" to reach the paper label.
// It only appends, so it expects an empty model.
void Start(CSP_ListViewDisplayInfo* model, const List& items) {
  for (const std::string& w : items) {
    if (w[0] == 'F' || w[0] == 'B')
      model->Append(std::make_unique<CSP_CoverElement>(w[0] == 'F' ? kSPKindFrontCover : kSPKindBackCover,
                                                       Paper(w.substr(2).c_str()), "Both", "Front", "Off"));
    else if (w[0] == 'i') model->Append(std::make_unique<CSP_InsertElement>(Paper("A4"), "After", "Off", 1, std::stoi(w.substr(1))));
    else model->Append(std::make_unique<CSP_ExceptionElement>(Paper("A4"), "None", std::stoi(w.substr(1)), std::stoi(w.substr(1))));
  }
}

TEST(SpecialPagesCovers, CoverOptionsPutTheCoversAtBothEnds) {
  // Both covers are passed on every call; the option decides which of them enter the list.
  const CSP_CoverElement front(kSPKindFrontCover, Paper("N"), "", "Front", "Off");
  const CSP_CoverElement back(kSPKindBackCover, Paper("M"), "", "Front", "Off");
  // Old covers go whatever the option, even one at the end the option does not name: FrontOnly
  // also removes B:O. Inserts at page 0 are dropped once a cover is applied, but None leaves them.
  // Other elements keep their order.
  const struct {
    List before;
    const char* option;
    List after;
  } cases[] = {
      {{}, "FrontOnly", {"F:N"}},
      {{"F:O", "i3", "B:O"}, "FrontOnly", {"F:N", "i3"}},
      {{"i0", "i0", "i2"}, "FrontOnly", {"F:N", "i2"}},
      {{"i2", "B:O"}, "FrontOnly", {"F:N", "i2"}},
      {{"F:O", "e2"}, "BackOnly", {"e2", "B:M"}},
      {{"i0", "e2"}, "BackOnly", {"e2", "B:M"}},
      {{"e2"}, "Both", {"F:N", "e2", "B:M"}},
      {{"F:O", "e2"}, "BothDifferent", {"F:N", "e2", "B:M"}},
      {{"F:O", "e2", "B:O"}, "None", {"e2"}},
      {{"i0"}, "None", {"i0"}},
  };
  for (const auto& c : cases) {
    CSP_ListViewDisplayInfo model;
    Start(&model, c.before);
    model.ApplyCovers(c.option, front, back);
    EXPECT_EQ(Words(model), c.after) << c.option << " " << ::testing::PrintToString(c.before);
  }
}

TEST(SpecialPagesCovers, UnchangedCoversKeepTheUndoCopy) {
  const CSP_CoverElement front(kSPKindFrontCover, Paper("N"), "", "Front", "Off");
  const CSP_CoverElement back(kSPKindBackCover, Paper("M"), "", "Front", "Off");
  CSP_ListViewDisplayInfo model;
  // The undo copy saved by the first call holds these three elements. A copy saved by the second
  // call would hold only two, which is how the size check below tells them apart.
  Start(&model, {"F:O", "e4", "B:O"});
  model.ApplyCovers("FrontOnly", front, back);
  ASSERT_EQ(Words(model), (List{"F:N", "e4"}));
  model.SetListChanged(false);
  // The same option with the same covers changes nothing, so the call neither sets the changed
  // flag nor saves a new undo copy.
  model.ApplyCovers("FrontOnly", front, back);
  EXPECT_FALSE(model.IsListChanged());
  ASSERT_EQ(model.UndoElements().size(), 3u);
  EXPECT_TRUE(model.RemoveFrontOnlyCover());
  EXPECT_EQ(Words(model), (List{"e4"}));
  // With the cover gone there is nothing left to remove, and the result says so.
  EXPECT_FALSE(model.RemoveFrontOnlyCover());
}

}  // namespace
