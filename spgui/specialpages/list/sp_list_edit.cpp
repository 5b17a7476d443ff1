// The selection, deleting, moving and undoing in the special pages list.
#include <map>
#include <mutex>

#include "model/data_mgr.h"
#include "specialpages/sp_list_model.h"

namespace Qzpf {

namespace {

// Answers what is selected and deletes, moves and restores elements. The selection lives in each
// element's state, so there is no index to keep in step with the list. Deleting and moving first
// fill undo_, with clones or by swapping the whole list away, and Undo swaps it back, which uses
// it up. Undo goes by lastOperation_, which the callers set. The cover functions expect a front
// cover first and a back cover last.
constexpr int32_t kMaxOfAKind = 250;

bool IsCover(const CSPElement& e) { return e.GetKind() == kSPKindFrontCover || e.GetKind() == kSPKindBackCover; }
bool Selected(const CSPElement& e) { return e.GetState() == kSPStateSelected; }
// Inserts of one place: the same page, every page below 1 meaning before
// the first page.
int32_t InsertPlace(const CSPElement& e) { return e.GetInsertPage() < 1 ? 0 : e.GetInsertPage(); }

}  // namespace

// The lock covers only finding and creating the model, not its later use. The pointer stays valid
// as the map grows, because the map holds the model through a unique_ptr.
CSP_ListViewDisplayInfo* GetSPDisplayInfo(int key) {
  static std::mutex lock;
  static std::map<int, std::unique_ptr<CSP_ListViewDisplayInfo>> models;
  std::lock_guard<std::mutex> hold(lock);
  auto& model = models[key];
  if (!model) model = std::make_unique<CSP_ListViewDisplayInfo>();
  return model.get();
}

// The first selected element sets the kind, and 5 is final once reached: insert, exception, insert
// gives 3, 5, 5. A front and a back cover count as one kind, and the first one's number is
// returned.
int32_t CSP_ListViewDisplayInfo::GetSelectionKind(int32_t* count) const {
  int32_t kind = 5, n = 0;
  for (const auto& e : elements_) {
    if (!Selected(*e)) continue;
    if (n++ == 0) {
      kind = e->GetKind();
    } else if (kind == kSPKindFrontCover || kind == kSPKindBackCover) {
      if (!IsCover(*e)) kind = 5;
    } else if (kind != 5 && e->GetKind() != kind) {
      kind = 5;
    }
  }
  if (count) *count = n;
  return kind;
}

bool CSP_ListViewDisplayInfo::HasSelection() const {
  for (const auto& e : elements_)
    if (Selected(*e)) return true;
  return false;
}

bool CSP_ListViewDisplayInfo::HasUniformSelection() const {
  int32_t count = 0;
  return GetSelectionKind(&count) != 5 && count != 0;
}

bool CSP_ListViewDisplayInfo::CanAddInsert() const {
  int32_t n = 0;
  for (const auto& e : elements_) n += e->GetKind() == kSPKindInsert;
  return n < kMaxOfAKind;
}

bool CSP_ListViewDisplayInfo::CanAddException() const {
  int32_t n = 0;
  for (const auto& e : elements_) n += e->GetKind() == kSPKindException;
  return n < kMaxOfAKind;
}

// A selected cover pair has a count of 2 but is not a multi-edit, hence the test of the kind.
bool CSP_ListViewDisplayInfo::IsMultiEdit() const {
  int32_t count = 0;
  const int32_t kind = GetSelectionKind(&count);
  return mode_ == 4 && (kind == kSPKindInsert || kind == kSPKindException) && count > 1;
}

// Selecting either cover selects both; nothing is ever deselected here. With only one cover in the
// list nothing happens.
void CSP_ListViewDisplayInfo::SyncCoverSelection() {
  if (elements_.empty() || elements_.back()->GetKind() != kSPKindBackCover) return;
  CSPElement& front = *elements_.front();
  CSPElement& back = *elements_.back();
  if (front.GetKind() != kSPKindFrontCover) return;
  if (Selected(back)) front.SetState(kSPStateSelected);
  else if (Selected(front)) back.SetState(kSPStateSelected);
}

void CSP_ListViewDisplayInfo::SyncCoverOptions(IDataMgr* dataMgr) {
  if (!dataMgr) return;
  std::string option = "None";
  // A list with only a back cover may have it as first element, so this test accepts both kinds;
  // the next one finds a back cover behind inserts or exceptions.
  if (!elements_.empty() && IsCover(*elements_.front())) option = elements_.front()->GetCoverOptions();
  else if (!elements_.empty() && elements_.back()->GetKind() == kSPKindBackCover)
    option = elements_.back()->GetCoverOptions();
  dataMgr->SetOption("CoverOptions", option);
}

void CSP_ListViewDisplayInfo::SaveUndo() {
  // Clones are needed because later edits change the elements in place; their selection state is
  // copied too.
  undo_.clear();
  for (const auto& e : elements_) undo_.push_back(e->Clone());
}

bool CSP_ListViewDisplayInfo::DeleteSelected() {
  if (elements_.empty() || !HasSelection()) return false;
  // Saved before any state changes, so Undo brings back the selection as it was.
  SaveUndo();
  bool selectedOne = false;
  ElementList kept;
  for (size_t i = 0; i < elements_.size(); ++i) {
    if (!Selected(*elements_[i])) {
      kept.push_back(std::move(elements_[i]));
      continue;
    }
    // The first element after the selection that stays takes it over.
    if (!selectedOne && i + 1 < elements_.size() && !Selected(*elements_[i + 1])) {
      elements_[i + 1]->SetState(kSPStateSelected);
      selectedOne = true;
      // Taking the neighbour here and stepping past it is essential: it is now marked selected,
      // and the next turn would delete it. With A, B*, C*, D the loop drops B and C, then selects
      // and keeps D.
      kept.push_back(std::move(elements_[++i]));
    }
  }
  // The dropped elements go into `kept` with the swap and are destroyed on return.
  elements_.swap(kept);
  if (!selectedOne && !elements_.empty()) elements_.front()->SetState(kSPStateSelected);
  listChanged_ = true;
  return true;
}

bool CSP_ListViewDisplayInfo::DeleteAllElements() {
  if (elements_.empty()) return false;
  undo_.clear();
  // The elements themselves move, so no clones are made and their states survive.
  undo_.swap(elements_);
  listChanged_ = true;
  return true;
}

// The operation code is not set here; the caller must do so, as Undo would otherwise act on the
// previous one.
bool CSP_ListViewDisplayInfo::Delete(IDataMgr* dataMgr) {
  const bool done = DeleteSelected();
  SyncCoverOptions(dataMgr);
  return done;
}

bool CSP_ListViewDisplayInfo::DeleteAll(IDataMgr* dataMgr) {
  const bool done = DeleteAllElements();
  SyncCoverOptions(dataMgr);
  return done;
}

bool CSP_ListViewDisplayInfo::Undo(IDataMgr* dataMgr) {
  // After an undo undo_ is empty, so the caller must record kSPOpUndone; a second run would
  // otherwise swap in an empty list.
  if (lastOperation_ == kSPOpNone || lastOperation_ == kSPOpUndone) return false;
  if (lastOperation_ == kSPOpCovers || lastOperation_ == kSPOpInserts || lastOperation_ == kSPOpExceptions) {
    // After an addition the element before the first added one is
    // selected again.
    for (auto& u : undo_) u->SetState(kSPStateNormal);
    CSPElement* previousMatch = nullptr;
    bool allMatched = true;
    // Finds the first element that has no equal in the undo copy. If A, C became A, B, C, then A
    // matches, B does not, and A is selected; if B came first, the first undo element is selected.
    // Differs ignores the state, so clearing it above does not disturb the match.
    for (const auto& e : elements_) {
      CSPElement* match = nullptr;
      for (auto& u : undo_) {
        if (!e->Differs(u.get())) {
          match = u.get();
          break;
        }
      }
      if (!match) {
        CSPElement* pick = previousMatch ? previousMatch : (undo_.empty() ? nullptr : undo_.front().get());
        if (pick) pick->SetState(kSPStateSelected);
        allMatched = false;
        break;
      }
      previousMatch = match;
    }
    // Reached when every element has an equal in the undo copy, as after adding an exact
    // duplicate.
    if (allMatched && !undo_.empty()) undo_.front()->SetState(kSPStateSelected);
  }
  elements_.clear();
  elements_.swap(undo_);
  // Must follow the swap, since it works on elements_. The step above may have selected just one
  // cover of a pair.
  SyncCoverSelection();
  listChanged_ = true;
  SyncCoverOptions(dataMgr);
  return true;
}

bool CSP_ListViewDisplayInfo::CanMoveUp() const {
  size_t first = elements_.size(), last = 0;
  for (size_t i = 0; i < elements_.size(); ++i) {
    if (!Selected(*elements_[i])) continue;
    if (first == elements_.size()) first = i;
    last = i;
  }
  // Index 0 has nothing above it, and `first - 1` below would wrap around.
  if (first == elements_.size() || first == 0) return false;
  const int32_t place = InsertPlace(*elements_[first]);
  // Checks from the neighbour above through the last selected element, unselected ones in between
  // included. With only index 4 selected, 3 and 4 must be inserts of one place.
  for (size_t i = first - 1; i <= last; ++i) {
    const CSPElement& e = *elements_[i];
    if (e.GetKind() != kSPKindInsert || InsertPlace(e) != place) return false;
  }
  return true;
}

bool CSP_ListViewDisplayInfo::CanMoveDown() const {
  size_t first = elements_.size(), last = 0;
  for (size_t i = 0; i < elements_.size(); ++i) {
    if (!Selected(*elements_[i])) continue;
    if (first == elements_.size()) first = i;
    last = i;
  }
  if (first == elements_.size() || last + 1 == elements_.size()) return false;
  const int32_t place = InsertPlace(*elements_[first]);
  // The mirror of CanMoveUp: the range runs on to the neighbour below, which the check above
  // proved to exist.
  for (size_t i = first; i <= last + 1; ++i) {
    const CSPElement& e = *elements_[i];
    if (e.GetKind() != kSPKindInsert || InsertPlace(e) != place) return false;
  }
  return true;
}

// Does not test whether the move is allowed; the caller asks CanMoveUp first.
bool CSP_ListViewDisplayInfo::MoveUp() {
  SaveUndo();
  // Going from the top keeps the selected elements in order: A, B*, C* becomes B*, A, C* and then
  // B*, C*, A. From the bottom, C would overtake B.
  for (size_t i = 1; i < elements_.size(); ++i)
    if (Selected(*elements_[i])) std::swap(elements_[i], elements_[i - 1]);
  listChanged_ = true;
  return true;
}

bool CSP_ListViewDisplayInfo::MoveDown() {
  SaveUndo();
  // Runs from the end for the same reason: A*, B*, C becomes A*, C, B* and then C, A*, B*. An
  // empty list fails the test at once.
  for (size_t i = elements_.size(); i-- > 1;)
    if (Selected(*elements_[i - 1])) std::swap(elements_[i - 1], elements_[i]);
  listChanged_ = true;
  return true;
}

std::string CSP_ListViewDisplayInfo::GetExceptionPagesText(const CSPElement& e) {
  if (e.GetKind() != kSPKindException) return {};
  if (e.GetFirstPage() == e.GetLastPage()) return std::to_string(e.GetFirstPage());
  return std::to_string(e.GetFirstPage()) + "-" + std::to_string(e.GetLastPage());
}

}  // namespace Qzpf
