// The entries of a list box or of a combo box's list: texts (or, for an
// owner-drawn list without strings, the item data), item data, selection.
#pragma once

#include <string>
#include <vector>

#include "win/winuser.h"

namespace plat {
namespace uiwin {

struct ListItem {
  std::u16string text;
  ULONG_PTR data = 0;
  bool selected = false;
  UINT height = 0;
};

struct ItemList {
  std::vector<ListItem> items;
  int current = -1;  // the selection (single) or the caret (multiple)
  int top = 0;
  UINT itemHeight = 16;
  bool sorted = false;
  bool hasStrings = true;

  int Count() const { return static_cast<int>(items.size()); }
  bool Valid(WPARAM i) const { return static_cast<size_t>(i) < items.size(); }
  // Where a sorted list puts `text` (after equal ones).
  int SortedPlace(const std::u16string& text) const;
  // The first entry from `start` + 1 (wrapping; -1: from the first) whose
  // text starts with (or, `exact`, equals) `text`, without regard to case.
  int Find(int start, const std::u16string& text, bool exact) const;
};

// Copies an entry's text (or its data, for a list without strings) into a
// caller's buffer as LB_GETTEXT / CB_GETLBTEXT do; the length, or -1.
LRESULT CopyItemText(const ItemList& list, WPARAM index, LPARAM buffer);
LRESULT ItemTextLength(const ItemList& list, WPARAM index);

}  // namespace uiwin
}  // namespace plat
