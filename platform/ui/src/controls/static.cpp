// Static controls: texts, frames and rectangles, icons and bitmaps,
// owner-drawn statics.
#include "core/internal.h"
#include "paint/draw.h"
#include "win/module.h"
#include "win/wingdi.h"

namespace plat {
namespace uiwin {

namespace {

// imageType tells Draw how to treat the handle: DrawIconEx for IMAGE_ICON, a bitmap copy for
// anything else. The handle is only kept here; no code in this control destroys it.
struct StaticState {
  HANDLE image = nullptr;
  UINT imageType = IMAGE_ICON;
};

// The kind is one number in the low style bits, not a set of flags, so it has to be masked out and
// compared as a whole.
DWORD Kind(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)) & SS_TYPEMASK; }

void Draw(HWND h, HDC hdc) {
  StaticState* s = ControlState<StaticState>(h);
  DWORD style = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
  DWORD k = style & SS_TYPEMASK;
  RECT r;
  GetClientRect(h, &r);
  // The parent paints the entire control, so this returns before any background is filled. The
  // structure can live on the stack because SendMessageW returns only after the parent has handled
  // it.
  if (k == SS_OWNERDRAW) {
    DRAWITEMSTRUCT dis{ODT_STATIC, static_cast<UINT>(GetDlgCtrlID(h)), 0, ODA_DRAWENTIRE,
                       static_cast<UINT>(IsWindowEnabled(h) ? 0 : ODS_DISABLED), h, hdc, r, 0};
    SendMessageW(GetAncestor(h, GA_PARENT), WM_DRAWITEM, static_cast<WPARAM>(GetDlgCtrlID(h)),
                 reinterpret_cast<LPARAM>(&dis));
    return;
  }
  HBRUSH bg = ControlColors(h, hdc, WM_CTLCOLORSTATIC);
  switch (k) {
    case SS_BLACKRECT: FillSolid(hdc, r, GetSysColor(COLOR_WINDOWFRAME)); return;
    case SS_GRAYRECT: FillSolid(hdc, r, GetSysColor(COLOR_BTNSHADOW)); return;
    case SS_WHITERECT: FillSolid(hdc, r, GetSysColor(COLOR_WINDOW)); return;
    case SS_BLACKFRAME: Draw3dRect(hdc, r, 0, 0); return;
    case SS_GRAYFRAME: Draw3dRect(hdc, r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW)); return;
    case SS_WHITEFRAME: Draw3dRect(hdc, r, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW)); return;
    // A dark line with a light one directly below reads as a groove. Only the top two pixel rows
    // of the client area are painted.
    case SS_ETCHEDHORZ: {
      RECT a{r.left, r.top, r.right, r.top + 1}, b{r.left, r.top + 1, r.right, r.top + 2};
      FillSolid(hdc, a, GetSysColor(COLOR_BTNSHADOW));
      FillSolid(hdc, b, GetSysColor(COLOR_BTNHIGHLIGHT));
      return;
    }
    case SS_ETCHEDVERT: {
      RECT a{r.left, r.top, r.left + 1, r.bottom}, b{r.left + 1, r.top, r.left + 2, r.bottom};
      FillSolid(hdc, a, GetSysColor(COLOR_BTNSHADOW));
      FillSolid(hdc, b, GetSysColor(COLOR_BTNHIGHLIGHT));
      return;
    }
    case SS_ETCHEDFRAME: {
      Draw3dRect(hdc, r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
      return;
    }
    default:
      break;
  }
  // The kinds that leave the switch get their background here. WM_ERASEBKGND paints nothing, so
  // without this fill a new text would be drawn over the old one.
  FillRect(hdc, &r, bg);
  if (style & SS_SUNKEN) Draw3dRect(hdc, r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  if (k == SS_ICON || k == SS_BITMAP) {
    if (!s->image) return;
    if (s->imageType == IMAGE_ICON) {
      int size = (style & SS_REALSIZEIMAGE) ? 32 : 32;
      // A client width of 100 puts the icon at 34. A client area smaller than the icon gives a
      // negative offset, 20 giving -6, so the icon is cut equally on both sides.
      int x = (style & SS_CENTERIMAGE) ? (r.right - size) / 2 : 0;
      int y = (style & SS_CENTERIMAGE) ? (r.bottom - size) / 2 : 0;
      DrawIconEx(hdc, x, y, static_cast<HICON>(s->image), size, size, 0, nullptr, DI_NORMAL);
    } else {
      HDC mem = CreateCompatibleDC(hdc);
      // A bitmap can be copied only while selected into a memory DC. The former object goes back
      // in before DeleteDC, so the bitmap is not left selected.
      HGDIOBJ old = SelectObject(mem, reinterpret_cast<HGDIOBJ>(s->image));
      BitBlt(hdc, 0, 0, r.right, r.bottom, mem, 0, 0, SRCCOPY);
      SelectObject(mem, old);
      DeleteDC(mem);
    }
    return;
  }
  // The previous font is kept so that the DC can be handed back with it at the end.
  HFONT old = UseFont(h, hdc);
  SetBkMode(hdc, TRANSPARENT);
  UINT fmt = k == SS_CENTER ? DT_CENTER | DT_WORDBREAK
             : k == SS_RIGHT ? DT_RIGHT | DT_WORDBREAK
             : (k == SS_SIMPLE || k == SS_LEFTNOWORDWRAP) ? DT_LEFT | DT_SINGLELINE
                                                         : DT_LEFT | DT_WORDBREAK;
  if (style & SS_NOPREFIX) fmt |= DT_NOPREFIX;
  // DT_VCENTER has an effect only together with DT_SINGLELINE, so centred texts give up word
  // wrapping.
  if (style & SS_CENTERIMAGE) fmt = (fmt & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  DrawLabel(hdc, WindowText(h), r, fmt, IsWindowEnabled(h) != 0);
  SelectObject(hdc, old);
}

LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  StaticState* s = ControlState<StaticState>(h);
  if (!s) return 0;
  switch (m) {
    case WM_CREATE: {
      DWORD k = Kind(h);
      const CREATESTRUCTW* cs = reinterpret_cast<const CREATESTRUCTW*>(l);
      // For these kinds the caption names the resource to load. It may be an integer in pointer
      // form, so IS_INTRESOURCE has to be tested before the first character is read.
      if ((k == SS_ICON || k == SS_BITMAP) && cs && cs->lpszName && (IS_INTRESOURCE(cs->lpszName) || cs->lpszName[0])) {
        LPCWSTR name = cs->lpszName;
        std::u16string n = IS_INTRESOURCE(name) ? std::u16string() : std::u16string(name);
        std::u16string digits;
        // A caption such as "#101" stands for resource number 101. "#12a" or a lone "#" is not a
        // number and is looked up as a name.
        if (!n.empty() && n[0] == u'#') digits = n.substr(1);
        int number = 0;
        bool isNumber = !digits.empty();
        for (char16_t c : digits) {
          if (c < u'0' || c > u'9') isNumber = false;
          else number = number * 10 + (c - u'0');
        }
        LPCWSTR res = isNumber ? MAKEINTRESOURCEW(number) : name;
        HINSTANCE inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(h, GWLP_HINSTANCE));
        if (k == SS_ICON) {
          s->image = LoadIconW(inst, res);
          s->imageType = IMAGE_ICON;
        } else {
          s->image = LoadBitmapW(inst, res);
          s->imageType = IMAGE_BITMAP;
        }
        // The caption has served as a resource name and is not text to show. It is cleared only
        // after loading, which still uses the name.
        SetWindowTextW(h, u"");
      }
      return 0;
    }
    // STM_SETICON carries the handle in wParam; STM_SETIMAGE carries the type there and the handle
    // in lParam. The previous handle is returned undestroyed, so the sender can release it if it
    // owns it.
    case STM_SETICON: case STM_SETIMAGE: {
      HANDLE old = s->image;
      s->image = reinterpret_cast<HANDLE>(m == STM_SETICON ? static_cast<LPARAM>(w) : l);
      s->imageType = m == STM_SETICON ? IMAGE_ICON : static_cast<UINT>(w);
      InvalidateRect(h, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON: case STM_GETIMAGE:
      return reinterpret_cast<LRESULT>(s->image);
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_LBUTTONDOWN:
      // Without SS_NOTIFY the parent hears nothing of clicks, double clicks or enabling.
      if (GetWindowLongW(h, GWL_STYLE) & SS_NOTIFY) NotifyParent(h, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (GetWindowLongW(h, GWL_STYLE) & SS_NOTIFY) NotifyParent(h, STN_DBLCLK);
      return 0;
    case WM_ENABLE:
      if (GetWindowLongW(h, GWL_STYLE) & SS_NOTIFY) NotifyParent(h, w ? STN_ENABLE : STN_DISABLE);
      // Repainted because labels are drawn differently while the control is disabled.
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_PAINT:
      PaintWith(h, Draw);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      return DefWindowProcW(h, m, w, l);
  }
}

}  // namespace

// The -1 leaves the class without a background brush; Draw does the filling.
void RegisterStaticClass() { RegisterSystemClass(u"Static", Proc, 0, CS_DBLCLKS | CS_PARENTDC, -1); }

}  // namespace uiwin
}  // namespace plat
