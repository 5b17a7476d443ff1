// The printer picture of the alert panel: a static control that paints one
// picture of an image list the status window owns, at its top-left corner,
// the list's mask letting the panel show through.
#pragma once

#include "win/commctrl.h"
#include "win/types.h"

namespace statmon {

class CBDStaticCtrl {
 public:
  CBDStaticCtrl() = default;
  ~CBDStaticCtrl();
  CBDStaticCtrl(const CBDStaticCtrl&) = delete;
  CBDStaticCtrl& operator=(const CBDStaticCtrl&) = delete;

  // Takes over the painting of the static `control`.
  bool Attach(HWND control);
  // The list the pictures come from (null: nothing is painted).
  void SetImageList(HIMAGELIST images) { images_ = images; }
  // Shows the control with picture `index`; a negative index changes
  // nothing. The position and size are the caller's idea of the picture's
  // place: the control keeps its own.
  void SetTransparentBitMap(int index, int x, int y, int width, int height);
  // No picture until the next SetTransparentBitMap.
  void InitialStaticCtrl() { index_ = -1; }
  int index() const { return index_; }
  HWND m_hWnd = nullptr;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data);
  void OnPaint();

  HIMAGELIST images_ = nullptr;
  int index_ = 0;
};

}  // namespace statmon
