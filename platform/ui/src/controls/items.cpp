// Entries of list boxes and combo boxes.
#include "controls/items.h"

#include <cstring>

#include "core/internal.h"

namespace plat {
namespace uiwin {

namespace {

// Orders, finds and copies out list entries by their text. Comparisons go through Fold, which
// raises only a to z, so other letters differ by case and sort by code value. SortedPlace relies
// on the entries already being in the order of Compare.
char16_t Fold(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

int Compare(const std::u16string& a, const std::u16string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char16_t x = Fold(a[i]), y = Fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // When one text begins the other, the shorter comes first: "ab" before "ABC".
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool StartsWith(const std::u16string& s, const std::u16string& prefix) {
  if (prefix.size() > s.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (Fold(s[i]) != Fold(prefix[i])) return false;
  }
  return true;
}

}  // namespace

int ItemList::SortedPlace(const std::u16string& text) const {
  int i = 0;
  while (i < Count() && Compare(items[static_cast<size_t>(i)].text, text) <= 0) ++i;
  return i;
}

int ItemList::Find(int start, const std::u16string& text, bool exact) const {
  int n = Count();
  if (n == 0) return -1;
  // A start outside the list counts as -1. The start entry itself is tried last: with 4 entries
  // and start 1 the order is 2, 3, 0, 1.
  int from = (start < -1 || start >= n) ? 0 : start + 1;
  for (int k = 0; k < n; ++k) {
    int i = (from + k) % n;
    const std::u16string& t = items[static_cast<size_t>(i)].text;
    if (exact ? Compare(t, text) == 0 : StartsWith(t, text)) return i;
  }
  return -1;
}

LRESULT CopyItemText(const ItemList& list, WPARAM index, LPARAM buffer) {
  if (!list.Valid(index) || !buffer) return -1;
  const ListItem& it = list.items[index];
  if (!list.hasStrings) {
    memcpy(reinterpret_cast<void*>(buffer), &it.data, sizeof it.data);
    return sizeof it.data;
  }
  LPWSTR out = reinterpret_cast<LPWSTR>(buffer);
  // The buffer must hold one unit more than ItemTextLength reports, for the terminator.
  it.text.copy(out, it.text.size());
  out[it.text.size()] = 0;
  return static_cast<LRESULT>(it.text.size());
}

LRESULT ItemTextLength(const ItemList& list, WPARAM index) {
  if (!list.Valid(index)) return -1;
  return list.hasStrings ? static_cast<LRESULT>(list.items[index].text.size()) : static_cast<LRESULT>(sizeof(ULONG_PTR));
}

}  // namespace uiwin
}  // namespace plat
