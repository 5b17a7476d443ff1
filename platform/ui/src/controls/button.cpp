// Buttons: push buttons, check boxes (two and three states), radio
// buttons, group boxes and owner-drawn buttons.
#include "core/internal.h"
#include "paint/draw.h"
#include "win/wingdi.h"

namespace plat {
namespace uiwin {

namespace {

// State of one button window. BM_SETCHECK keeps check within 0 to 2, and BM_GETSTATE relies on
// that when it packs the fields into bits. Nothing here frees image: BM_SETIMAGE hands the
// previous handle back to its caller.
struct ButtonState {
  int check = BST_UNCHECKED;
  bool pushed = false;
  bool focused = false;
  HANDLE image = nullptr;
  UINT imageType = IMAGE_BITMAP;
};

// The kinds are values within the masked bits and not separate flags, so they must be compared
// with == after masking.
DWORD Kind(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)) & BS_TYPEMASK; }

bool IsRadio(DWORD k) { return k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON; }
bool IsCheck(DWORD k) { return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE; }

// The other automatic radio buttons of the button's group lose their check.
void UncheckGroup(HWND button) {
  HWND parent = GetAncestor(button, GA_PARENT);
  if (!parent) return;
  std::vector<HWND> list;
  {
    // The children are copied under the lock and the messages go out after it is released, since
    // the window procedures they run may change the parent's list.
    std::lock_guard<std::recursive_mutex> g(S().lock);
    Wnd* p = Find(parent, false);
    if (p) list = p->children;
  }
  size_t at = 0;
  while (at < list.size() && list[at] != button) ++at;
  // The button is not among the parent's children, so it has no group to clear.
  if (at == list.size()) return;
  // A group starts at the nearest child, going back, that has WS_GROUP, and ends before the next
  // one that has it. With children A (WS_GROUP), B, C and D (WS_GROUP), a click on C goes back to
  // A and the loop below visits A, B and C.
  size_t begin = at;
  while (begin > 0 && !(GetWindowLongW(list[begin], GWL_STYLE) & WS_GROUP)) --begin;
  for (size_t i = begin; i < list.size(); ++i) {
    if (i > begin && (GetWindowLongW(list[i], GWL_STYLE) & WS_GROUP)) break;
    // Radio buttons of the plain kind are skipped: their check is the parent's business.
    if (list[i] != button && IsClass(list[i], u"Button") && Kind(list[i]) == BS_AUTORADIOBUTTON) {
      SendMessageW(list[i], BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }
}

// A person's click: automatic kinds change their state, the parent hears BN_CLICKED.
void Clicked(HWND h) {
  ButtonState* s = ControlState<ButtonState>(h);
  if (!s) return;
  DWORD k = Kind(h);
  if (k == BS_GROUPBOX) return;
  if (k == BS_AUTOCHECKBOX) {
    // The check changes before BN_CLICKED goes out at the end, so a parent that asks for the state
    // in its handler gets the new one.
    SendMessageW(h, BM_SETCHECK, s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
  } else if (k == BS_AUTO3STATE) {
    // Cycles through unchecked (0), checked (1) and indeterminate (2), then back to 0.
    SendMessageW(h, BM_SETCHECK, (s->check + 1) % 3, 0);
  } else if (k == BS_AUTORADIOBUTTON) {
    SendMessageW(h, BM_SETCHECK, BST_CHECKED, 0);
    UncheckGroup(h);
  }
  NotifyParent(h, BN_CLICKED);
}

void Draw(HWND h, HDC hdc) {
  ButtonState* s = ControlState<ButtonState>(h);
  DWORD style = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
  DWORD k = style & BS_TYPEMASK;
  RECT r;
  GetClientRect(h, &r);
  bool enabled = IsWindowEnabled(h) != 0;
  std::u16string text = WindowText(h);
  // The parent paints the whole button from this structure. Returning here is fine for the device
  // context, as no font has been selected yet.
  if (k == BS_OWNERDRAW) {
    DRAWITEMSTRUCT dis{ODT_BUTTON, static_cast<UINT>(GetDlgCtrlID(h)), 0, ODA_DRAWENTIRE,
                       static_cast<UINT>((s->pushed ? ODS_SELECTED : 0) | (enabled ? 0 : ODS_DISABLED) |
                                         (s->focused ? ODS_FOCUS : 0)),
                       h, hdc, r, 0};
    SendMessageW(GetAncestor(h, GA_PARENT), WM_DRAWITEM, static_cast<WPARAM>(GetDlgCtrlID(h)),
                 reinterpret_cast<LPARAM>(&dis));
    return;
  }
  HFONT old = UseFont(h, hdc);
  HBRUSH bg = ControlColors(h, hdc, WM_CTLCOLORBTN);
  SetBkMode(hdc, TRANSPARENT);
  if (k == BS_GROUPBOX) {
    SIZE ext{0, 0};
    GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &ext);
    // The frame's top edge runs through the middle of the caption: a text 16 pixels high puts it 8
    // down. If no height was measured, 6 is used.
    int mid = ext.cy > 0 ? ext.cy / 2 : 6;
    RECT frame{r.left, r.top + mid, r.right, r.bottom};
    Draw3dRect(hdc, frame, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    // A second rectangle, one pixel further in and with the two colours swapped, turns the frame
    // into an etched line.
    RECT inner{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
    Draw3dRect(hdc, inner, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    if (!text.empty()) {
      // Clears the frame line behind the caption with 2 pixels to spare on both sides. A text 40
      // wide clears 8 to 52 and is drawn from 10.
      RECT t{r.left + 8, r.top, r.left + 8 + ext.cx + 4, r.top + ext.cy};
      FillRect(hdc, &t, bg);
      t.left += 2;
      DrawLabel(hdc, text, t, DT_LEFT | DT_SINGLELINE | DT_TOP, enabled);
    }
  } else if (IsCheck(k) || IsRadio(k)) {
    FillRect(hdc, &r, bg);
    int box = 13;
    bool leftText = (style & BS_LEFTTEXT) != 0;
    // Centres the 13 pixel box: in a button 21 high it starts 4 pixels down.
    int top = r.top + (r.bottom - r.top - box) / 2;
    RECT b{leftText ? r.right - box : r.left, top, leftText ? r.right : r.left + box, top + box};
    if (IsRadio(k)) {
      DrawRadio(hdc, b, s->check == BST_CHECKED, enabled);
    } else {
      DrawCheckMark(hdc, b, s->check, enabled);
    }
    RECT t{leftText ? r.left : b.right + 4, r.top, leftText ? b.left - 4 : r.right, r.bottom};
    UINT fmt = (style & BS_MULTILINE) ? DT_WORDBREAK : (DT_SINGLELINE | DT_VCENTER);
    DrawLabel(hdc, text, t, fmt | DT_LEFT, enabled);
    if (s->focused && !text.empty()) {
      RECT calc = t;
      // DT_CALCRECT measures without drawing, so the focus frame can fit the text and not the
      // whole label area. With an area 20 high and a text of 14, the frame runs from 2 to 18.
      DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &calc, fmt | DT_CALCRECT);
      int h0 = calc.bottom - calc.top;
      RECT f{t.left - 1, t.top + (t.bottom - t.top - h0) / 2 - 1, calc.right + 1, 0};
      f.bottom = f.top + h0 + 2;
      DrawFocusRect(hdc, &f);
    }
  } else {
    bool isDefault = k == BS_DEFPUSHBUTTON;
    DrawRaisedFace(hdc, r, s->pushed || (s->check && (style & BS_PUSHLIKE)), isDefault);
    RECT t = r;
    // The label moves one pixel right and down while the button is pressed.
    if (s->pushed) OffsetRect(&t, 1, 1);
    if (s->image && s->imageType == IMAGE_ICON) {
      DrawIconEx(hdc, (t.left + t.right - 16) / 2, (t.top + t.bottom - 16) / 2, static_cast<HICON>(s->image), 16, 16, 0,
                 nullptr, DI_NORMAL);
    } else {
      DrawLabel(hdc, text, t, DT_CENTER | DT_VCENTER | DT_SINGLELINE, enabled);
    }
    if (s->focused) {
      RECT f = r;
      InflateRect(&f, -4, -4);
      DrawFocusRect(hdc, &f);
    }
  }
  // The font selected by UseFont must not stay behind in the caller's device context.
  SelectObject(hdc, old);
}

LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  ButtonState* s = ControlState<ButtonState>(h);
  if (!s) return 0;
  DWORD k = Kind(h);
  switch (m) {
    case BM_GETCHECK:
      return (IsCheck(k) || IsRadio(k) || (GetWindowLongW(h, GWL_STYLE) & BS_PUSHLIKE)) ? s->check : 0;
    case BM_SETCHECK: {
      int v = static_cast<int>(w);
      // Indeterminate turns into checked on a button without three states, and values outside 0 to
      // 2 turn into unchecked: on a plain check box 2 becomes 1 and 7 becomes 0.
      if (v == BST_INDETERMINATE && k != BS_3STATE && k != BS_AUTO3STATE) v = BST_CHECKED;
      if (v < 0 || v > 2) v = BST_UNCHECKED;
      if (IsCheck(k) || IsRadio(k) || (GetWindowLongW(h, GWL_STYLE) & BS_PUSHLIKE)) {
        if (s->check != v) {
          s->check = v;
          InvalidateRect(h, nullptr, TRUE);
        }
        // A checked radio button is the one Tab reaches in its group.
        if (IsRadio(k)) {
          LONG st = GetWindowLongW(h, GWL_STYLE);
          SetWindowLongW(h, GWL_STYLE, v == BST_CHECKED ? (st | WS_TABSTOP) : (st & ~WS_TABSTOP));
        }
      }
      return 0;
    }
    case BM_GETSTATE:
      // The check takes the low two bits, and the flags lie above them: checked with the focus
      // gives 1 | 8 = 9.
      return s->check | (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
      s->pushed = w != 0;
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case BM_SETSTYLE: {
      LONG st = GetWindowLongW(h, GWL_STYLE);
      // The button styles live in the low 16 bits; the window styles above them, such as
      // WS_VISIBLE and WS_GROUP, must survive the change.
      SetWindowLongW(h, GWL_STYLE, (st & ~0xFFFF) | static_cast<LONG>(w & 0xFFFF));
      if (l) InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case BM_CLICK:
      if (!IsWindowEnabled(h)) return 0;
      // Goes through the mouse messages, so that focus, pressed state and notification follow the
      // same path as a real click.
      SendMessageW(h, WM_LBUTTONDOWN, 0, 0);
      SendMessageW(h, WM_LBUTTONUP, 0, 0);
      return 0;
    case BM_GETIMAGE:
      return reinterpret_cast<LRESULT>(s->image);
    case BM_SETIMAGE: {
      HANDLE old = s->image;
      s->image = reinterpret_cast<HANDLE>(l);
      s->imageType = static_cast<UINT>(w);
      InvalidateRect(h, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETDLGCODE:
      if (k == BS_GROUPBOX) return DLGC_STATIC;
      if (IsRadio(k)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (k == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (k == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      return DLGC_BUTTON;
    case WM_LBUTTONDOWN:
      if (k == BS_GROUPBOX) return 0;
      if (GetFocus() != h) SetFocus(h);
      s->pushed = true;
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_LBUTTONUP:
      // A release counts as a click only if the press is still pending; losing the focus in
      // between cancels it.
      if (!s->pushed) return 0;
      s->pushed = false;
      InvalidateRect(h, nullptr, TRUE);
      // Comes last because the parent's handler may destroy the button, after which its state must
      // not be touched.
      Clicked(h);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (GetWindowLongW(h, GWL_STYLE) & BS_NOTIFY) NotifyParent(h, BN_DOUBLECLICKED);
      return 0;
    case WM_KEYUP:
      if (w == VK_SPACE) Clicked(h);
      return 0;
    case WM_SETFOCUS:
      s->focused = true;
      InvalidateRect(h, nullptr, TRUE);
      if (GetWindowLongW(h, GWL_STYLE) & BS_NOTIFY) NotifyParent(h, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      s->pushed = false;
      InvalidateRect(h, nullptr, TRUE);
      if (GetWindowLongW(h, GWL_STYLE) & BS_NOTIFY) NotifyParent(h, BN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_PAINT:
      PaintWith(h, Draw);
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased, since Draw covers it while painting.
      return 1;
    default:
      return DefWindowProcW(h, m, w, l);
  }
}

}  // namespace

// CS_DBLCLKS is what makes Windows send WM_LBUTTONDBLCLK, on which BN_DOUBLECLICKED depends.
void RegisterButtonClass() { RegisterSystemClass(u"Button", Proc, 0, CS_DBLCLKS | CS_PARENTDC, -1); }

}  // namespace uiwin
}  // namespace plat
