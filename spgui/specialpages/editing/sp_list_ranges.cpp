// Putting inserts and exception ranges at their place in the special pages
// list, in print order.
#include <algorithm>

#include "specialpages/sp_list_model.h"

namespace Qzpf {

namespace {

constexpr int32_t kMaxOfAKind = 250;
constexpr int32_t kLastPage = 65535;

int32_t Clamp(int32_t page) { return std::min(std::max(page, 1), kLastPage); }

// Open ends resolved; false for a range that runs backwards.
bool Resolve(const PageRange& r, int32_t maximum, bool zeroFirst, int32_t* first, int32_t* last) {
  const int32_t a = r.first == kSPOpenStart ? 1 : r.first;
  const int32_t b = r.last == kSPOpenEnd ? maximum : r.last;
  if (b < a) return false;
  *first = zeroFirst && a == 0 ? 0 : Clamp(a);
  *last = zeroFirst && b == 0 ? 0 : Clamp(b);
  return true;
}

bool SameSettings(const CSPElement& a, const CSPElement& b) {
  return a.GetPaperSize() == b.GetPaperSize() && a.GetPaperColor() == b.GetPaperColor() &&
         a.GetPaperType() == b.GetPaperType() && a.GetExceptionDuplex() == b.GetExceptionDuplex() &&
         a.GetUnits() == b.GetUnits() && a.GetCustomLength() == b.GetCustomLength() &&
         a.GetCustomWidth() == b.GetCustomWidth();
}

CSP_ListViewDisplayInfo::ElementList Copy(const CSP_ListViewDisplayInfo::ElementList& list) {
  CSP_ListViewDisplayInfo::ElementList out;
  for (const auto& e : list) out.push_back(e->Clone());
  return out;
}

}  // namespace

void CSP_ListViewDisplayInfo::AddInsertAfter(const CSP_InsertElement& insert, int32_t page) {
  auto made = insert.Clone();
  made->SetInsertOptions("After");
  made->SetInsertPage(page);
  made->SetState(kSPStateNormal);
  auto at = std::find_if(elements_.begin(), elements_.end(), [page](const std::unique_ptr<CSPElement>& e) {
    return (e->GetKind() == kSPKindInsert && e->GetInsertOptions() == "After" && e->GetInsertPage() > page) ||
           (e->GetKind() == kSPKindException && e->GetFirstPage() > page) || e->GetKind() == kSPKindBackCover;
  });
  elements_.insert(at, std::move(made));
}

void CSP_ListViewDisplayInfo::AddInsertBefore(const CSP_InsertElement& insert) {
  auto made = insert.Clone();
  made->SetInsertOptions("Before");
  made->SetInsertPage(0);
  made->SetState(kSPStateNormal);
  if (elements_.empty()) {
    elements_.push_back(std::move(made));
    return;
  }
  const int32_t kind = elements_.front()->GetKind();
  if (kind == kSPKindFrontCover || kind == kSPKindBackCover) return;
  if (kind == kSPKindException) {
    elements_.insert(elements_.begin(), std::move(made));
    return;
  }
  auto at = std::find_if(elements_.begin(), elements_.end(), [](const std::unique_ptr<CSPElement>& e) {
    return e->GetKind() != kSPKindInsert || e->GetInsertOptions() != "Before";
  });
  elements_.insert(at, std::move(made));
}

int32_t CSP_ListViewDisplayInfo::AddInsertPages(const CSP_InsertElement& insert, const std::vector<PageRange>& ranges,
                                                int32_t maximum) {
  if (maximum < 0) return kRefused;
  int64_t count = 0;
  for (const auto& e : elements_) count += e->GetKind() == kSPKindInsert;
  std::vector<std::pair<int32_t, int32_t>> pages;
  for (const PageRange& r : ranges) {
    int32_t first = 0, last = 0;
    if (!Resolve(r, maximum, true, &first, &last)) return kRefused;
    pages.emplace_back(first, last);
    count += int64_t(last) - first + 1;
  }
  if (count > kMaxOfAKind) return kRefused;
  SaveUndo();
  for (const auto& p : pages)
    for (int32_t page = std::max(p.first, 1); page <= p.second; ++page) AddInsertAfter(insert, page);
  for (const auto& p : pages)
    if (p.first == 0) AddInsertBefore(insert);
  listChanged_ = true;
  return kAdded;
}

void CSP_ListViewDisplayInfo::MergeExceptionRanges(ElementList* list) {
  if (list->empty()) return;
  for (const auto& e : *list)
    if (e->GetKind() != kSPKindException || !SameSettings(*e, *list->front())) return;
  std::stable_sort(list->begin(), list->end(), [](const auto& a, const auto& b) {
    return a->GetFirstPage() < b->GetFirstPage();
  });
  ElementList merged;
  for (auto& e : *list) {
    if (!merged.empty()) {
      CSPElement& previous = *merged.back();
      if (e->GetLastPage() <= previous.GetLastPage()) continue;
      if (int64_t(e->GetFirstPage()) <= int64_t(previous.GetLastPage()) + 1) {
        previous.SetLastPage(e->GetLastPage());
        continue;
      }
    }
    merged.push_back(std::move(e));
  }
  list->swap(merged);
}

void CSP_ListViewDisplayInfo::CutExceptionRanges(ElementList* o, ElementList* s) {
  size_t at = 0;
  std::vector<std::unique_ptr<CSPElement>> pending;
  for (auto& e : *o) pending.push_back(std::move(e));
  o->clear();
  for (size_t i = 0; i < pending.size(); ++i) {
    std::unique_ptr<CSPElement> x = std::move(pending[i]);
    while (x) {
      if (at >= s->size()) {
        s->push_back(std::move(x));
        at = s->size();
        break;
      }
      const CSPElement& n = *(*s)[at];
      if (x->GetFirstPage() >= n.GetFirstPage() && x->GetLastPage() <= n.GetLastPage()) {
        x.reset();  // inside n
      } else if (x->GetFirstPage() < n.GetFirstPage() && x->GetLastPage() > n.GetLastPage()) {
        auto rest = x->Clone();
        rest->SetFirstPage(n.GetLastPage() + 1);
        x->SetLastPage(n.GetFirstPage() - 1);
        s->insert(s->begin() + at, std::move(x));
        at += 2;
        x = std::move(rest);
      } else if (x->GetFirstPage() < n.GetFirstPage() && x->GetLastPage() >= n.GetFirstPage()) {
        x->SetLastPage(n.GetFirstPage() - 1);
        s->insert(s->begin() + at, std::move(x));
        ++at;
      } else if (x->GetLastPage() < n.GetFirstPage()) {
        s->insert(s->begin() + at, std::move(x));
        ++at;
      } else if (x->GetFirstPage() <= n.GetLastPage()) {
        x->SetFirstPage(n.GetLastPage() + 1);
        ++at;
      } else {
        ++at;
      }
    }
  }
}

void CSP_ListViewDisplayInfo::PlaceExceptions(ElementList* list) {
  size_t at = 0;
  for (auto& x : *list) {
    while (at < elements_.size()) {
      const CSPElement& e = *elements_[at];
      if (e.GetKind() == kSPKindFrontCover ||
          (e.GetKind() == kSPKindInsert && e.GetInsertPage() < x->GetFirstPage()) ||
          e.GetKind() == kSPKindException) {
        ++at;
        continue;
      }
      break;
    }
    elements_.insert(elements_.begin() + at, std::move(x));
    ++at;
  }
  list->clear();
}

int32_t CSP_ListViewDisplayInfo::AddExceptionRanges(const CSP_ExceptionElement& exception,
                                                    const std::vector<PageRange>& ranges, int32_t maximum) {
  if (maximum < 0) return kRefused;
  ElementList added;
  for (const PageRange& r : ranges) {
    int32_t first = 0, last = 0;
    if (!Resolve(r, maximum, false, &first, &last)) return kRefused;
    auto made = exception.Clone();
    made->SetFirstPage(first);
    made->SetLastPage(last);
    made->SetState(kSPStateNormal);
    added.push_back(std::move(made));
  }
  // Kept whole so that a refusal leaves both lists as they were.
  ElementList keptElements = Copy(elements_), keptUndo = std::move(undo_);
  SaveUndo();
  ElementList same, other, rest;
  for (auto& e : elements_) {
    if (e->GetKind() != kSPKindException) rest.push_back(std::move(e));
    else if (SameSettings(*e, exception)) same.push_back(std::move(e));
    else other.push_back(std::move(e));
  }
  elements_.swap(rest);
  for (auto& e : added) same.push_back(std::move(e));
  MergeExceptionRanges(&same);
  CutExceptionRanges(&other, &same);
  if (same.size() > static_cast<size_t>(kMaxOfAKind)) {
    elements_ = std::move(keptElements);
    undo_ = std::move(keptUndo);
    return kTooManyExceptions;
  }
  PlaceExceptions(&same);
  listChanged_ = true;
  return kAdded;
}

}  // namespace Qzpf
