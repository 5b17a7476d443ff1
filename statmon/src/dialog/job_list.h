// The list of every tabular page of the status window, drawn by the
// program: texts too wide for their column end in "...", and the level
// column of the paper and toner pages shows a small level picture before
// its text. The list keeps the rows in the order the window inserts them.
#pragma once

#include <string>

#include "win/commctrl.h"
#include "win/types.h"
#include "win/winuser.h"

namespace statmon {

class CBDJobListCtrl {
 public:
  // `page` is the name of the page the status window shows.
  explicit CBDJobListCtrl(const std::u16string* page) : page_(page) {}
  ~CBDJobListCtrl();
  CBDJobListCtrl(const CBDJobListCtrl&) = delete;
  CBDJobListCtrl& operator=(const CBDJobListCtrl&) = delete;

  bool Attach(HWND list);
  // The row height: the list font's height plus 5 pixels.
  void MeasureItem(MEASUREITEMSTRUCT* item) const;
  void DrawItem(const DRAWITEMSTRUCT* item);

  // The level (0 to 5) a level text stands for: its number before the first
  // "%"; -1 for a text without "%".
  static int LevelOf(const std::u16string& text);
  // A text `width` pixels wide cut to `available` pixels: as many characters
  // as fit, the last three of them "..."; a single first character when
  // not even that fits.
  static std::u16string Cut(const std::u16string& text, unsigned width, unsigned available);

  HWND m_hWnd = nullptr;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data);
  void DrawLevel(HDC dc, int level, int x, int y);

  const std::u16string* page_;
  int kind_ = 1;  // 1 paper, 2 black, 3 cyan, 4 magenta, 5 yellow toner; kept from row to row
  HIMAGELIST levels_ = nullptr;  // the level pictures, six a kind
};

// The list's column header: on the job pages, whose first three columns
// are hidden, the dividers of those columns show no sizing cursor and a
// double click on them sizes nothing.
class CBDJobListHeader {
 public:
  CBDJobListHeader() = default;
  ~CBDJobListHeader();
  CBDJobListHeader(const CBDJobListHeader&) = delete;
  CBDJobListHeader& operator=(const CBDJobListHeader&) = delete;

  bool Attach(HWND header);
  // Whether sizing is allowed at client x of `header`.
  static bool ZoneAllows(HWND header, int x);

  HWND m_hWnd = nullptr;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data);
  bool resize_ = true;  // set by every hit test
};

}  // namespace statmon
