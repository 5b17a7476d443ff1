// Drawing of the controls in a plain classic desktop look: raised button
// faces, sunken fields, check marks, radio dots, group frames, tabs. All
// through the GDI calls on the DC a control's WM_PAINT got.
#pragma once

#include <string>

#include "win/winuser.h"

namespace plat {
namespace uiwin {

// BeginPaint, the drawing, EndPaint.
void PaintWith(HWND window, void (*draw)(HWND, HDC));

// The control's font selected into `hdc` (the dialog's when it has none);
// answers the previous font.
HFONT UseFont(HWND window, HDC hdc);
// Text in a rectangle with DrawTextW's format; greyed for a disabled control
// (etched, as the classic look does).
void DrawLabel(HDC hdc, const std::u16string& text, RECT r, UINT format, bool enabled);
// Brush and colours the parent gives for a control (WM_CTLCOLOR*).
HBRUSH ControlColors(HWND control, HDC hdc, UINT message);

void Draw3dRect(HDC hdc, const RECT& r, DWORD topLeft, DWORD bottomRight);
void FillSolid(HDC hdc, const RECT& r, DWORD color);
void DrawSunkenField(HDC hdc, RECT* r);     // the two-pixel edge of edits and lists; r becomes the inside
void DrawRaisedFace(HDC hdc, const RECT& r, bool pushed, bool isDefault);
void DrawCheckMark(HDC hdc, const RECT& box, int state, bool enabled);
void DrawRadio(HDC hdc, const RECT& box, bool checked, bool enabled);
void DrawArrow(HDC hdc, const RECT& r, int direction, bool enabled);  // 0 up, 1 down, 2 left, 3 right

}  // namespace uiwin
}  // namespace plat
