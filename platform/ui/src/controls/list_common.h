// What list boxes and combo boxes share: measuring and drawing entries
// (owner-drawn ones through the parent), and where an entry lies.
#pragma once

#include <vector>

#include "controls/items.h"

namespace plat {
namespace uiwin {

// WM_MEASUREITEM to the parent; `fallback` when it leaves the height at 0.
UINT MeasureEntry(HWND control, UINT type, int index, ULONG_PTR data, UINT fallback);
// LB_ADDSTRING / LB_INSERTSTRING and their combo box twins: an entry of the
// text (or, for a list without strings, the data) `l`, appended (in its
// sorted place when the list is sorted) or put at index `w` (-1: the end).
// The entry's index, or -1 when `w` lies outside the list. `measure` asks
// the parent for the height of an owner-drawn entry of `type`.
int InsertEntry(HWND control, ItemList& list, bool append, WPARAM w, LPARAM l, bool measure, UINT type);
// WM_DELETEITEM to the parent.
void DeleteEntry(HWND control, UINT type, UINT index, ULONG_PTR data);
// The entry's rectangle in the control's client area (from the top entry on).
RECT EntryRect(HWND control, const ItemList& list, int index);
int EntryAt(HWND control, const ItemList& list, int y);
// Draws the entries from the top one down into `area` (WM_DRAWITEM for
// owner-drawn ones). With `tabs` (a list box of LBS_USETABSTOPS) each tab of
// an entry's text moves on to the next stop, in dialog units.
void DrawListEntries(HWND control, HDC hdc, const RECT& area, const ItemList& list, UINT type, bool multi,
                     bool focused, bool ownerDraw, bool enabled, const std::vector<int>* tabs = nullptr);

}  // namespace uiwin
}  // namespace plat
