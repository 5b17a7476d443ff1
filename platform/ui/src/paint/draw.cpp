// The classic look of the controls, drawn through the GDI.
#include "paint/draw.h"

#include <algorithm>

#include "core/internal.h"
#include "win/wingdi.h"

namespace plat {
namespace uiwin {

HFONT UseFont(HWND window, HDC hdc) {
  HFONT f = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  if (!f) {
    HWND p = GetAncestor(window, GA_PARENT);
    if (p) f = reinterpret_cast<HFONT>(SendMessageW(p, WM_GETFONT, 0, 0));
  }
  if (!f) return nullptr;
  return static_cast<HFONT>(SelectObject(hdc, f));
}

void DrawLabel(HDC hdc, const std::u16string& text, RECT r, UINT format, bool enabled) {
  if (text.empty()) return;
  if (!enabled) {
    RECT shadow = r;
    OffsetRect(&shadow, 1, 1);
    SetTextColor(hdc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &shadow, format);
    SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  }
  DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

HBRUSH ControlColors(HWND control, HDC hdc, UINT message) {
  HWND parent = GetAncestor(control, GA_PARENT);
  HBRUSH b = nullptr;
  if (parent) b = reinterpret_cast<HBRUSH>(SendMessageW(parent, message, reinterpret_cast<WPARAM>(hdc),
                                                        reinterpret_cast<LPARAM>(control)));
  if (!b) b = reinterpret_cast<HBRUSH>(DefWindowProcW(control, message, reinterpret_cast<WPARAM>(hdc),
                                                      reinterpret_cast<LPARAM>(control)));
  return b;
}

void FillSolid(HDC hdc, const RECT& r, DWORD color) {
  HBRUSH b = CreateSolidBrush(color);
  FillRect(hdc, &r, b);
  DeleteObject(b);
}

void Draw3dRect(HDC hdc, const RECT& r, DWORD topLeft, DWORD bottomRight) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  FillSolid(hdc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
  FillSolid(hdc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
  FillSolid(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  FillSolid(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

void DrawSunkenField(HDC hdc, RECT* r) {
  Draw3dRect(hdc, *r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  InflateRect(r, -1, -1);
  Draw3dRect(hdc, *r, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
  InflateRect(r, -1, -1);
}

void DrawRaisedFace(HDC hdc, const RECT& r0, bool pushed, bool isDefault) {
  RECT r = r0;
  FillSolid(hdc, r, GetSysColor(COLOR_BTNFACE));
  if (isDefault) {
    Draw3dRect(hdc, r, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  if (pushed) {
    Draw3dRect(hdc, r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    return;
  }
  Draw3dRect(hdc, r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
  InflateRect(&r, -1, -1);
  Draw3dRect(hdc, r, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void DrawCheckMark(HDC hdc, const RECT& box0, int state, bool enabled) {
  RECT box = box0;
  DrawSunkenField(hdc, &box);
  FillSolid(hdc, box, GetSysColor(state == BST_INDETERMINATE || !enabled ? COLOR_BTNFACE : COLOR_WINDOW));
  if (state == BST_UNCHECKED) return;
  DWORD c = GetSysColor(state == BST_INDETERMINATE || !enabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
  // The classic tick: two pixels down to the right, then four up, each
  // column three pixels high.
  static const int kDrop[7] = {2, 3, 4, 3, 2, 1, 0};
  int x = box.left + 1, y = box.top + 1;
  for (int i = 0; i < 7; ++i) FillSolid(hdc, RECT{x + i, y + kDrop[i], x + i + 1, y + kDrop[i] + 3}, c);
}

void DrawRadio(HDC hdc, const RECT& box, bool checked, bool enabled) {
  HBRUSH face = CreateSolidBrush(GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ oldB = SelectObject(hdc, face);
  HGDIOBJ oldP = SelectObject(hdc, shadow);
  Ellipse(hdc, box.left, box.top, box.right, box.bottom);
  if (checked) {
    HBRUSH dot = CreateSolidBrush(GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    HPEN none = static_cast<HPEN>(GetStockObject(NULL_PEN));
    SelectObject(hdc, dot);
    SelectObject(hdc, none);
    int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    Ellipse(hdc, cx - 2, cy - 2, cx + 3, cy + 3);
    SelectObject(hdc, face);
    DeleteObject(dot);
  }
  SelectObject(hdc, oldB);
  SelectObject(hdc, oldP);
  DeleteObject(face);
  DeleteObject(shadow);
}

void DrawArrow(HDC hdc, const RECT& r, int direction, bool enabled) {
  DWORD c = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  for (int i = 0; i < 4; ++i) {
    switch (direction) {
      case 0: FillSolid(hdc, RECT{cx - i, cy - 2 + i, cx + i + 1, cy - 1 + i}, c); break;
      case 1: FillSolid(hdc, RECT{cx - 3 + i, cy - 1 + i, cx + 4 - i, cy + i}, c); break;
      case 2: FillSolid(hdc, RECT{cx - 2 + i, cy - i, cx - 1 + i, cy + i + 1}, c); break;
      default: FillSolid(hdc, RECT{cx - 1 + i, cy - 3 + i, cx + i, cy + 4 - i}, c); break;
    }
  }
}

}  // namespace uiwin
}  // namespace plat

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  if (!hdc || !rect || !brush) return 0;
  ULONG_PTR v = reinterpret_cast<ULONG_PTR>(brush);
  if (v <= 31) brush = GetSysColorBrush(static_cast<int>(v - 1));
  HGDIOBJ old = SelectObject(hdc, brush);
  BOOL ok = PatBlt(hdc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, PATCOPY);
  if (old && old != HGDI_ERROR) SelectObject(hdc, old);
  return ok ? 1 : 0;
}

int FrameRect(HDC hdc, const RECT* r, HBRUSH brush) {
  if (!r) return 0;
  RECT a{r->left, r->top, r->right, r->top + 1}, b{r->left, r->bottom - 1, r->right, r->bottom},
      c{r->left, r->top, r->left + 1, r->bottom}, d{r->right - 1, r->top, r->right, r->bottom};
  return FillRect(hdc, &a, brush) && FillRect(hdc, &b, brush) && FillRect(hdc, &c, brush) && FillRect(hdc, &d, brush);
}

BOOL InvertRect(HDC hdc, const RECT* r) {
  return r ? PatBlt(hdc, r->left, r->top, r->right - r->left, r->bottom - r->top, DSTINVERT) : FALSE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* r) {
  if (!r) return FALSE;
  // A dotted frame: every other pixel inverted.
  for (int x = r->left; x < r->right; x += 2) {
    PatBlt(hdc, x, r->top, 1, 1, DSTINVERT);
    PatBlt(hdc, x, r->bottom - 1, 1, 1, DSTINVERT);
  }
  for (int y = r->top + 2; y < r->bottom - 1; y += 2) {
    PatBlt(hdc, r->left, y, 1, 1, DSTINVERT);
    PatBlt(hdc, r->right - 1, y, 1, 1, DSTINVERT);
  }
  return TRUE;
}

BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags) {
  if (!rect) return FALSE;
  RECT r = *rect;
  auto side = [&](DWORD tl, DWORD br) {
    if (flags & BF_TOP) plat::uiwin::FillSolid(hdc, RECT{r.left, r.top, r.right, r.top + 1}, tl);
    if (flags & BF_LEFT) plat::uiwin::FillSolid(hdc, RECT{r.left, r.top, r.left + 1, r.bottom}, tl);
    if (flags & BF_BOTTOM) plat::uiwin::FillSolid(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, br);
    if (flags & BF_RIGHT) plat::uiwin::FillSolid(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, br);
    InflateRect(&r, -1, -1);
  };
  if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
    bool raised = (edge & BDR_RAISEDOUTER) != 0;
    side(GetSysColor(raised ? COLOR_3DLIGHT : COLOR_BTNSHADOW), GetSysColor(raised ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT));
  }
  if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
    bool raised = (edge & BDR_RAISEDINNER) != 0;
    side(GetSysColor(raised ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW), GetSysColor(raised ? COLOR_BTNSHADOW : COLOR_3DLIGHT));
  }
  if (flags & BF_MIDDLE) plat::uiwin::FillSolid(hdc, r, GetSysColor(COLOR_BTNFACE));
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}

BOOL DrawFrameControl(HDC hdc, RECT* rect, UINT type, UINT state) {
  if (!rect) return FALSE;
  bool enabled = !(state & DFCS_INACTIVE);
  if (type == DFC_BUTTON) {
    if (state & DFCS_BUTTONRADIO) {
      plat::uiwin::DrawRadio(hdc, *rect, (state & DFCS_CHECKED) != 0, enabled);
    } else if (state & DFCS_BUTTONPUSH) {
      plat::uiwin::DrawRaisedFace(hdc, *rect, (state & DFCS_PUSHED) != 0, false);
    } else {
      plat::uiwin::DrawCheckMark(hdc, *rect, (state & DFCS_CHECKED) ? 1 : 0, enabled);
    }
    return TRUE;
  }
  if (type == DFC_SCROLL) {
    plat::uiwin::DrawRaisedFace(hdc, *rect, (state & DFCS_PUSHED) != 0, false);
    UINT kind = state & 0xF;
    int dir = kind == DFCS_SCROLLUP ? 0 : (kind == DFCS_SCROLLDOWN || kind == DFCS_SCROLLCOMBOBOX) ? 1
              : kind == DFCS_SCROLLLEFT ? 2 : 3;
    plat::uiwin::DrawArrow(hdc, *rect, dir, enabled);
    return TRUE;
  }
  return FALSE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) { return DrawIconEx(hdc, x, y, icon, 32, 32, 0, nullptr, DI_NORMAL); }
