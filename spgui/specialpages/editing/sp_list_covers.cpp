// The covers of the special pages list: a front cover always first, a back
// cover always last.
#include "specialpages/sp_list_model.h"

namespace Qzpf {

namespace {

std::unique_ptr<CSPElement> Made(const CSP_CoverElement& cover, const std::string& option) {
  auto made = std::make_unique<CSP_CoverElement>(cover);
  made->SetCoverOptions(option);
  made->SetState(kSPStateNormal);
  return made;
}

}  // namespace

void CSP_ListViewDisplayInfo::RemoveCovers() {
  if (!HasFront() && !HasBack()) return;
  SaveUndo();
  if (HasFront()) elements_.erase(elements_.begin());
  if (HasBack()) elements_.pop_back();
  listChanged_ = true;
}

bool CSP_ListViewDisplayInfo::RemoveFrontOnlyCover() {
  if (!HasFront() || elements_.front()->GetCoverOptions() != "FrontOnly") return false;
  elements_.erase(elements_.begin());
  return true;
}

void CSP_ListViewDisplayInfo::RemoveLeadingBeforeInserts() {
  while (!elements_.empty() && elements_.front()->GetKind() == kSPKindInsert &&
         elements_.front()->GetInsertPage() == 0)
    elements_.erase(elements_.begin());
}

void CSP_ListViewDisplayInfo::ApplyCovers(const std::string& option, const CSP_CoverElement& front,
                                          const CSP_CoverElement& back) {
  if (option == "None") {
    RemoveCovers();
    return;
  }
  const bool wantFront = option != "BackOnly", wantBack = option != "FrontOnly";
  auto newFront = Made(front, option);
  auto newBack = Made(back, option);
  const bool f = HasFront(), b = HasBack();
  // The list already holds exactly the covers asked for, unchanged.
  if (f == wantFront && b == wantBack && (f || b) &&
      (!f || !newFront->Differs(elements_.front().get())) && (!b || !newBack->Differs(elements_.back().get())))
    return;
  SaveUndo();
  if (!f && !b) RemoveLeadingBeforeInserts();
  if (f) elements_.erase(elements_.begin());
  if (b) elements_.pop_back();
  if (wantFront) elements_.insert(elements_.begin(), std::move(newFront));
  if (wantBack) elements_.push_back(std::move(newBack));
  listChanged_ = true;
}

}  // namespace Qzpf
