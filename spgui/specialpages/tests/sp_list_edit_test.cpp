// Selecting, deleting, moving and undoing in the special pages list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "specialpages/sp_list_model.h"

namespace {

using namespace Qzpf;

SPPaper A4() {
  SPPaper p;
  p.size = "A4";
  p.units = "Millimeter";
  return p;
}

// A list from a short script: F front cover, B back cover, iN insert after
// page N, eN exception page N; a trailing * selects the element.
void Fill(CSP_ListViewDisplayInfo* model, const std::vector<std::string>& items) {
  // Clears only the list. The undo copy stays, so a test can call SaveUndo, fill the list again
  // and then undo.
  model->Elements().clear();
  for (const std::string& item : items) {
    // back() needs at least one character, so a script must not hold empty words.
    const bool selected = item.back() == '*';
    const std::string word = selected ? item.substr(0, item.size() - 1) : item;
    std::unique_ptr<CSPElement> e;
    if (word == "F") e = std::make_unique<CSP_CoverElement>(kSPKindFrontCover, A4(), "Both", "Front", "Off");
    else if (word == "B") e = std::make_unique<CSP_CoverElement>(kSPKindBackCover, A4(), "Both", "Front", "Off");
    else if (word[0] == 'i') e = std::make_unique<CSP_InsertElement>(A4(), "After", "Off", 1, std::stoi(word.substr(1)));
    else e = std::make_unique<CSP_ExceptionElement>(A4(), "None", std::stoi(word.substr(1)), std::stoi(word.substr(1)));
    // The state has to be set before the move below, which leaves e empty.
    if (selected) e->SetState(kSPStateSelected);
    model->Append(std::move(e));
  }
}

// The list in the script's words; inserts of one page tell apart by
// their quantity when a test sets it.
std::vector<std::string> Words(CSP_ListViewDisplayInfo* model) {
  std::vector<std::string> out;
  for (const auto& e : model->Elements()) {
    std::string w;
    switch (e->GetKind()) {
      case kSPKindFrontCover: w = "F"; break;
      case kSPKindBackCover: w = "B"; break;
      case kSPKindInsert: w = "i" + std::to_string(e->GetInsertPage()); break;
      default: w = "e" + std::to_string(e->GetFirstPage()); break;
    }
    // The quantity is shown only above 1, so plain inserts keep the short form that Fill reads;
    // Fill itself does not read a suffix such as x7.
    if (e->GetKind() == kSPKindInsert && e->GetQuantity() > 1) w += "x" + std::to_string(e->GetQuantity());
    if (e->GetState() == kSPStateSelected) w += "*";
    out.push_back(w);
  }
  return out;
}

using Script = std::vector<std::string>;

TEST(SpecialPagesListEdit, DeleteSelectsWhatFollows) {
  // The element behind the deleted ones becomes selected; if none follows, the first of the list
  // does. In {i1, i2, i3*} nothing follows i3, so i1 is selected.
  const struct {
    Script before, after;
  } cases[] = {
      {{"i1", "i2*", "i3"}, {"i1", "i3*"}},
      {{"i1", "i2", "i3*"}, {"i1*", "i2"}},
      {{"i1", "i2*", "i3*", "i4"}, {"i1", "i4*"}},
      {{"i1*", "i2", "i3*"}, {"i2*"}},
      {{"e1*"}, {}},
  };
  for (const auto& c : cases) {
    CSP_ListViewDisplayInfo model;
    Fill(&model, c.before);
    // Delete saves the undo copy itself; no SaveUndo is needed before it.
    ASSERT_TRUE(model.Delete(nullptr));
    EXPECT_EQ(Words(&model), c.after) << ::testing::PrintToString(c.before);
    EXPECT_TRUE(model.IsListChanged());
    // Undo after a deletion keeps the selection the list had.
    model.SetLastOperation(kSPOpDeleted);
    ASSERT_TRUE(model.Undo(nullptr));
    EXPECT_EQ(Words(&model), c.before);
  }
  CSP_ListViewDisplayInfo model;
  Fill(&model, {"i1", "i2"});
  // With nothing selected there is nothing to delete, and the call returns false.
  EXPECT_FALSE(model.Delete(nullptr));
}

TEST(SpecialPagesListEdit, DeleteAllAndUndoOnce) {
  CSP_ListViewDisplayInfo model;
  Fill(&model, {"F", "i2*", "e4", "B"});
  ASSERT_TRUE(model.DeleteAll(nullptr));
  EXPECT_TRUE(model.Elements().empty());
  // The refused second call must leave the undo copy alone, or the undo below would bring back an
  // empty list.
  EXPECT_FALSE(model.DeleteAll(nullptr));
  model.SetLastOperation(kSPOpDeletedAll);
  ASSERT_TRUE(model.Undo(nullptr));
  EXPECT_EQ(Words(&model), (Script{"F", "i2*", "e4", "B"}));
  // Undo goes by the last operation, which the caller sets. After kSPOpUndone it refuses and
  // leaves the list as it is, so one undo is all there is.
  model.SetLastOperation(kSPOpUndone);
  EXPECT_FALSE(model.Undo(nullptr));
  EXPECT_EQ(Words(&model), (Script{"F", "i2*", "e4", "B"}));
}

// Undoing an addition selects the element before the first added one.
TEST(SpecialPagesListEdit, UndoOfAnAdditionSelectsWhereItWas) {
  // The first place where the lists differ marks the addition. With i3 added at index 1, index 0
  // is selected; with i0 added at index 0 there is nothing before it, so the first element is. In
  // the last row B comes before e9, and selecting one cover selects the other too.
  const struct {
    Script before, after, undone;
  } cases[] = {
      {{"i1", "i5"}, {"i1", "i3", "i5"}, {"i1*", "i5"}},
      {{"i1", "i5"}, {"i0", "i1", "i5"}, {"i1*", "i5"}},
      {{}, {"e2"}, {}},
      {{"F", "B"}, {"F", "B", "e9"}, {"F*", "B*"}},
  };
  for (const auto& c : cases) {
    CSP_ListViewDisplayInfo model;
    Fill(&model, c.before);
    // Saving and then filling again stands in for an addition: the undo copy holds the list
    // before, the model the list after.
    model.SaveUndo();
    Fill(&model, c.after);
    model.SetLastOperation(kSPOpInserts);
    ASSERT_TRUE(model.Undo(nullptr));
    EXPECT_EQ(Words(&model), c.undone) << ::testing::PrintToString(c.after);
    EXPECT_TRUE(model.UndoElements().empty());
  }
}

TEST(SpecialPagesListEdit, OnlyInsertsOfOnePlaceMove) {
  // Moving needs a selection of neighbouring inserts of one page, with an unselected insert of
  // that page next to it on the side it moves to. {i5, i5*, i6, i5*} fails because the selection
  // has a gap.
  const struct {
    Script list;
    bool up, down;
  } cases[] = {
      {{"i5", "i5*"}, true, false},
      {{"i5*", "i5"}, false, true},
      {{"i4", "i5*"}, false, false},
      {{"e3*", "i5"}, false, false},
      {{"i5", "i5*", "i5*", "i5"}, true, true},
      {{"i5", "i5*", "i6", "i5*"}, false, false},
      {{"i0", "i0*", "i0"}, true, true},
      {{"i5", "i5"}, false, false},
  };
  for (const auto& c : cases) {
    CSP_ListViewDisplayInfo model;
    Fill(&model, c.list);
    EXPECT_EQ(model.CanMoveUp(), c.up) << ::testing::PrintToString(c.list);
    EXPECT_EQ(model.CanMoveDown(), c.down) << ::testing::PrintToString(c.list);
  }
  CSP_ListViewDisplayInfo model;
  Fill(&model, {"i5", "i5", "i5*", "i5*", "e6"});
  // Quantity 7 marks the first insert, which otherwise looks like its neighbours, to show that it
  // stays in place.
  model.Elements()[0]->SetQuantity(7);
  // The selected pair moves as a block: the insert above it goes from index 1 to index 3, behind
  // both.
  ASSERT_TRUE(model.MoveUp());
  EXPECT_EQ(Words(&model), (Script{"i5x7", "i5*", "i5*", "i5", "e6"}));
  ASSERT_TRUE(model.MoveDown());
  EXPECT_EQ(Words(&model), (Script{"i5x7", "i5", "i5*", "i5*", "e6"}));
  model.SetLastOperation(kSPOpMoved);
  // Each move saves a new undo copy, so this takes back only the move down and not the move up
  // before it.
  ASSERT_TRUE(model.Undo(nullptr));
  EXPECT_EQ(Words(&model), (Script{"i5x7", "i5*", "i5*", "i5", "e6"}));
}

TEST(SpecialPagesListEdit, SelectionKindAndCoverPairs) {
  // Kind 5 stands for a mixed selection and for none at all; the count tells them apart. A pair of
  // covers gives 1, the front cover's kind, and a back cover alone gives 2.
  const struct {
    Script list;
    int32_t kind, count;
  } cases[] = {
      {{"i1", "e2"}, 5, 0},
      {{"i1*", "i2*"}, 3, 2},
      {{"F*", "B*"}, 1, 2},
      {{"F", "B*"}, 2, 1},
      {{"F*", "i2*"}, 5, 2},
      {{"e1*", "i2*", "e3*"}, 5, 3},
  };
  for (const auto& c : cases) {
    CSP_ListViewDisplayInfo model;
    Fill(&model, c.list);
    // Starts at -1 so that a count of 0 proves the call wrote it.
    int32_t count = -1;
    EXPECT_EQ(model.GetSelectionKind(&count), c.kind) << ::testing::PrintToString(c.list);
    EXPECT_EQ(count, c.count) << ::testing::PrintToString(c.list);
  }
  CSP_ListViewDisplayInfo model;
  Fill(&model, {"F", "i3", "B*"});
  // Selecting either cover selects both, in both directions; other elements keep their state.
  model.SyncCoverSelection();
  EXPECT_EQ(Words(&model), (Script{"F*", "i3", "B*"}));
  Fill(&model, {"F*", "B"});
  model.SyncCoverSelection();
  EXPECT_EQ(Words(&model), (Script{"F*", "B*"}));

  CSP_ExceptionElement range(A4(), "None", 7, 12);
  EXPECT_EQ(CSP_ListViewDisplayInfo::GetExceptionPagesText(range), "7-12");
  // When first and last page are equal, the text is the single page and not "7-7".
  range.SetLastPage(7);
  EXPECT_EQ(CSP_ListViewDisplayInfo::GetExceptionPagesText(range), "7");
  // Asking twice for the same number must give the same result, and another number a different
  // one.
  EXPECT_EQ(GetSPDisplayInfo(0), GetSPDisplayInfo(0));
  EXPECT_NE(GetSPDisplayInfo(0), GetSPDisplayInfo(1));
}

}  // namespace
