// Dialogs from templates: the dialog class and its default procedure,
// modeless and modal dialogs, the dialog manager's item calls and keyboard
// navigation.
#include <algorithm>
#include <cstring>

#include "core/internal.h"
#include "dialog/dialog_internal.h"
#include "dialog/template.h"
#include "script/player.h"
#include "win/error.h"
#include "win/module.h"
#include "win/wingdi.h"

using plat::uiwin::DialogRec;
using plat::uiwin::Find;
using plat::uiwin::S;

namespace plat {
namespace uiwin {

namespace {

// Builds windows from dialog templates and runs them in modeless or modal form. The state of a
// dialog sits in a DialogRec on its window record, and the code here reads and writes it under the
// lock of S(). Messages reach DefDlgProcW, which asks the dialog procedure first and then applies
// the defaults. EndDialog only marks the record as ended; DialogBoxParamW watches that mark
// through DialogEnded, reads the result and then destroys the window. IsDialogMessageW turns keys
// into focus moves and commands, using the tab and group searches over the list made by
// AddControls.
typedef std::lock_guard<std::recursive_mutex> Guard;

// The class procedure keeps no state of its own: DefDlgProcW looks up the dialog procedure in the
// DialogRec for each message.
LRESULT DialogClassProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefDlgProcW(h, m, w, l); }

// Messages whose answer is the dialog procedure's own, not DWLP_MSGRESULT.
bool AnswersDirectly(UINT m) {
  // For these messages the nonzero value from the dialog procedure is itself the result, such as
  // the brush for WM_CTLCOLORDLG. For the others nonzero only means handled, and DefDlgProcW
  // answers with msgResult.
  switch (m) {
    case WM_INITDIALOG: case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN: case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM: case WM_VKEYTOITEM: case WM_CHARTOITEM: case WM_QUERYDRAGICON:
      return true;
    default:
      return false;
  }
}

}  // namespace

void RegisterDialogClass() { RegisterSystemClass(u"#32770", DialogClassProc, DLGWINDOWEXTRA, CS_SAVEBITS, COLOR_BTNFACE); }

// The caller owns the returned font and has to delete it; for a dialog this happens at
// WM_NCDESTROY through ownFont.
HFONT DialogFont(const std::u16string& face, int points, int weight, bool italic) {
  LOGFONTW lf{};
  // A negative height asks for the character height without internal leading. Zero points count as
  // 8, which gives 8 * 96 / 72 = 10.67, rounded to 11, so lfHeight becomes -11.
  lf.lfHeight = -MulDiv(points ? points : 8, 96, 72);
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfCharSet = 1;  // DEFAULT_CHARSET
  // Longer names are cut to leave room for the terminator, which is already there because lf
  // starts zeroed.
  size_t n = std::min<size_t>(face.size(), LF_FACESIZE - 1);
  face.copy(lf.lfFaceName, n);
  return CreateFontIndirectW(&lf);
}

// The order matters: check the classes, create the hidden window, attach the DialogRec, create the
// controls, send WM_INITDIALOG, then set the focus and show. Returns null with nothing left behind
// when the window or a required control cannot be made.
HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM param,
                              bool forceChild, DWORD extraStyle) {
  // The class lookups below depend on the system classes, so they have to be registered first.
  EnsureSystemClasses();
  std::u16string cls = t.cls.empty() ? std::u16string(u"#32770") : t.cls;
  if (!FindClass(cls, instance)) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  // The classes of the items are checked before a window exists, so an unknown one needs no
  // cleanup. DS_NOFAILCREATE does not excuse it; that style covers only a failing CreateWindowExW
  // further down.
  for (const DialogItem& item : t.items) {
    if (!FindClass(item.cls, instance)) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
  }
  // The window stays hidden while it is being filled. The last step therefore looks for WS_VISIBLE
  // in t.style, not in this copy.
  DWORD style = (t.style | extraStyle) & ~WS_VISIBLE;
  // WS_POPUP and WS_CHILD exclude each other, and an embedded page must not bring a caption or
  // frame of its own.
  if (forceChild) style = (style & ~(WS_POPUP | WS_CAPTION | WS_BORDER | WS_DLGFRAME | WS_SYSMENU | WS_THICKFRAME)) | WS_CHILD;
  bool child = (style & WS_CHILD) != 0;
  // The template gives the size of the client area in dialog units, so the frame is added after
  // the conversion. A template of 200 by 80 units has a client area of 300 by 130 pixels.
  RECT client{0, 0, t.cx, t.cy};
  MapDialogRect(nullptr, &client);
  RECT in = FrameInsets(style, t.exStyle, !child);
  int width = client.right + in.left + in.right;
  int height = client.bottom + in.top + in.bottom;
  RECT pos{t.x, t.y, 0, 0};
  MapDialogRect(nullptr, &pos);
  int x = pos.left, y = pos.top;
  if (!child) {
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (parent) GetWindowRect(parent, &area);
    // A template placed at 0, 0 is centred even without DS_CENTER, over the parent if there is one
    // and otherwise on the screen. A 300 pixel wide dialog on a 1024 pixel screen starts at (1024
    // - 300) / 2 = 362.
    if ((t.style & DS_CENTER) || (t.x == 0 && t.y == 0)) {
      x = area.left + ((area.right - area.left) - width) / 2;
      y = area.top + ((area.bottom - area.top) - height) / 2;
    } else if (parent) {
      // For a dialog that is not a child, the template position counts from the parent's client
      // area, while CreateWindowExW wants screen coordinates.
      POINT o{x, y};
      ClientToScreen(parent, &o);
      x = o.x;
      y = o.y;
    }
    // A dialog larger than its parent, or one whose parent lies near the edge, could start at a
    // negative position and lose its caption. The right and bottom edges are not limited.
    x = std::max(0, x);
    y = std::max(0, y);
  }
  // WS_EX_CONTROLPARENT is what makes AddControls descend into this dialog when it is embedded in
  // another one.
  DWORD exStyle = t.exStyle | ((style & DS_CONTROL) ? WS_EX_CONTROLPARENT : 0);
  HWND dlg = CreateWindowExW(exStyle, cls.c_str(), t.caption.c_str(), style, x, y, width, height, parent,
                             nullptr, instance, nullptr);
  if (!dlg) return nullptr;
  HFONT font = DialogFont(t.face, t.points, t.weight, t.italic);
  {
    Guard g(S().lock);
    Wnd* w = Find(dlg, false);
    // The record is attached only after CreateWindowExW has returned, so DefDlgProcW finds no
    // dialog procedure for messages sent during creation and uses its defaults.
    w->dialog = std::make_unique<DialogRec>();
    w->dialog->proc = proc;
    w->dialog->font = font;
    // `font` is what WM_GETFONT reports and WM_SETFONT replaces. `ownFont` keeps the handle
    // created here, so that it can be deleted even after `font` was changed.
    w->dialog->ownFont = font;
    w->font = font;
    if (child) w->id = 0;
  }
  // The procedure learns the font before any control exists. It is called outside the lock, and
  // its answer is ignored.
  if (proc) proc(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  for (const DialogItem& item : t.items) {
    // Both corners are converted, not the size, so controls that touch in the template still touch
    // in pixels. An item at x 0 with cx 1 covers 0 to 2, and its neighbour at x 1 with cx 1 covers
    // 2 to 3.
    RECT r{item.x, item.y, item.x + item.cx, item.y + item.cy};
    MapDialogRect(dlg, &r);
    std::u16string text = item.text;
    HWND c = CreateWindowExW(item.exStyle | WS_EX_NOPARENTNOTIFY, item.cls.c_str(), text.c_str(),
                             item.style | WS_CHILD, r.left, r.top, r.right - r.left, r.bottom - r.top, dlg,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance, nullptr);
    // Without DS_NOFAILCREATE one failed control gives up the whole dialog. The error is set after
    // DestroyWindow so that the teardown cannot overwrite it.
    if (!c) {
      if (!(t.style & DS_NOFAILCREATE)) {
        DestroyWindow(dlg);
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
      }
      continue;
    }
    SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The low four style bits mean different things in different classes: 1 is BS_DEFPUSHBUTTON
    // for a button but SS_CENTER for a static text, hence the class test. If several items
    // qualify, the last one wins.
    if ((item.style & 0xF) == BS_DEFPUSHBUTTON && IsClass(c, u"Button")) {
      Guard g(S().lock);
      if (DialogRec* d = DialogOf(dlg)) d->defId = static_cast<int>(item.id);
    }
  }
  HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
  LRESULT focus = SendMessageW(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  // The dialog procedure may have destroyed the dialog, or just the first control, while it
  // handled WM_INITDIALOG; both handles are tested before further use.
  if (!IsWindow(dlg)) return nullptr;
  if (focus && first && IsWindow(first)) SetFocus(first);
  // SW_SHOWNA shows a child page without activating it.
  if (t.style & WS_VISIBLE) ShowWindow(dlg, child ? SW_SHOWNA : SW_SHOW);
  return dlg;
}

bool LoadDialogTemplate(HINSTANCE instance, LPCWSTR name, DialogTemplate* t) {
  // A language set for the thread is tried first, and the plain lookup serves as fallback. The two
  // functions take type and name in opposite order.
  HRSRC res = GetThreadUILanguage() ? FindResourceExW(instance, RT_DIALOG, name, GetThreadUILanguage()) : nullptr;
  if (!res) res = FindResourceW(instance, name, RT_DIALOG);
  if (!res) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return false;
  }
  HGLOBAL data = LoadResource(instance, res);
  const void* bytes = data ? LockResource(data) : nullptr;
  DWORD size = SizeofResource(instance, res);
  if (!bytes || !ParseDialogTemplate(static_cast<const uint8_t*>(bytes), size, t)) {
    SetLastError(ERROR_INVALID_DATA);
    return false;
  }
  return true;
}

// A dialog without a record counts as ended, so a modal loop also stops when the window was
// destroyed without EndDialog.
bool DialogEnded(HWND dlg) {
  Guard g(S().lock);
  DialogRec* d = DialogOf(dlg);
  return !d || d->ended;
}

// Once the record is gone the answer is -1, the same value DialogBoxParamW returns on failure. The
// result has to be read before the window is destroyed.
INT_PTR DialogResult(HWND dlg) {
  Guard g(S().lock);
  DialogRec* d = DialogOf(dlg);
  return d ? d->result : -1;
}

// The command is sent even if there is no enabled Cancel button; lParam is then 0. Whether the
// dialog closes is up to its procedure.
void PressCancel(HWND dlg) {
  HWND cancel = GetDlgItem(dlg, IDCANCEL);
  if (cancel && !IsWindowEnabled(cancel)) cancel = nullptr;
  SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
}

}  // namespace uiwin
}  // namespace plat

// Returns as soon as the dialog is built. The caller's message loop has to pass messages through
// IsDialogMessageW for keyboard navigation to work.
HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM param) {
  plat::uiwin::DialogTemplate t;
  if (!plat::uiwin::LoadDialogTemplate(instance, templateName, &t)) return nullptr;
  return plat::uiwin::CreateDialogFromTemplate(instance, t, parent, proc, param, false, 0);
}

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM param) {
  plat::uiwin::DialogTemplate t;
  if (!plat::uiwin::LoadDialogTemplate(instance, templateName, &t)) return -1;
  // The top-level window is used because disabling a child would leave the rest of its window open
  // to input.
  HWND owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
  // A modal dialog is a popup whatever the template says.
  t.style &= ~WS_CHILD;
  t.style |= WS_POPUP;
  HWND dlg = plat::uiwin::CreateDialogFromTemplate(instance, t, owner, proc, param, false, 0);
  if (!dlg) return -1;
  // An owner that was already disabled, for example by an outer modal dialog, must stay disabled
  // when this one ends.
  bool reenable = owner && IsWindowEnabled(owner);
  if (reenable) EnableWindow(owner, FALSE);
  // EndDialog may already have been called during WM_INITDIALOG, in which case the dialog is not
  // shown here.
  if (!plat::uiwin::DialogEnded(dlg)) ShowWindow(dlg, SW_SHOW);
  plat::uiscript::RunModal(
      dlg, [dlg] { return plat::uiwin::DialogEnded(dlg); },
      [dlg] {
        plat::uiwin::PressCancel(dlg);
        // The dialog procedure may ignore the Cancel command, so the dialog is then ended directly
        // and the loop can finish.
        if (!plat::uiwin::DialogEnded(dlg)) EndDialog(dlg, IDCANCEL);
      });
  INT_PTR result = plat::uiwin::DialogResult(dlg);
  // The owner is enabled before the dialog is destroyed, because a disabled window could not take
  // over the activation.
  if (reenable) EnableWindow(owner, TRUE);
  DestroyWindow(dlg);
  // The owner may have been destroyed while the loop ran.
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
  return result;
}

// The window is not destroyed here. A modeless dialog is merely hidden and its creator still has
// to destroy it.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  bool modal;
  {
    std::lock_guard<std::recursive_mutex> g(S().lock);
    DialogRec* d = plat::uiwin::DialogOf(dialog);
    if (!d) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    d->ended = true;
    d->result = result;
    modal = plat::uiwin::ModalTop() == dialog;
  }
  // The dialog on top of the modal stack is left alone, since DialogBoxParamW is about to destroy
  // it. Hiding can call window procedures, so it happens after the lock is released.
  if (!modal) ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // The pointer is copied out so that the dialog procedure runs without this lock.
  DLGPROC proc = nullptr;
  {
    std::lock_guard<std::recursive_mutex> g(S().lock);
    if (DialogRec* d = plat::uiwin::DialogOf(dialog)) proc = d->proc;
  }
  if (proc) {
    INT_PTR handled = proc(dialog, message, wParam, lParam);
    if (handled) {
      if (plat::uiwin::AnswersDirectly(message)) return handled;
      std::lock_guard<std::recursive_mutex> g(S().lock);
      // The procedure may have destroyed the dialog, so the record is looked up again; without one
      // the answer is 0.
      DialogRec* d = plat::uiwin::DialogOf(dialog);
      return d ? d->msgResult : 0;
    }
  }
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    // Closing becomes a Cancel command, and the window is not destroyed at this point.
    case WM_CLOSE:
      plat::uiwin::PressCancel(dialog);
      return 0;
    case DM_GETDEFID: {
      std::lock_guard<std::recursive_mutex> g(S().lock);
      DialogRec* d = plat::uiwin::DialogOf(dialog);
      // The high word tells IsDialogMessageW that the low word holds a default ID; an answer of 0
      // makes it fall back to IDOK.
      return d ? MAKELRESULT(d->defId, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID: {
      std::lock_guard<std::recursive_mutex> g(S().lock);
      if (DialogRec* d = plat::uiwin::DialogOf(dialog)) d->defId = static_cast<int>(wParam);
      return TRUE;
    }
    case WM_SETFONT: {
      std::lock_guard<std::recursive_mutex> g(S().lock);
      if (DialogRec* d = plat::uiwin::DialogOf(dialog)) d->font = reinterpret_cast<HFONT>(wParam);
      // DefWindowProcW runs with the lock held, which relies on the mutex being recursive.
      return DefWindowProcW(dialog, message, wParam, lParam);
    }
    case WM_GETFONT: {
      std::lock_guard<std::recursive_mutex> g(S().lock);
      DialogRec* d = plat::uiwin::DialogOf(dialog);
      return d ? reinterpret_cast<LRESULT>(d->font) : 0;
    }
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(dialog, &r);
      // The dialog asks itself through SendMessageW so that its procedure can choose the
      // background brush. The button face colour is used if no brush comes back.
      HBRUSH b = reinterpret_cast<HBRUSH>(SendMessageW(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
      FillRect(reinterpret_cast<HDC>(wParam), &r, b ? b : GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_CTLCOLORDLG: case WM_CTLCOLORSTATIC: case WM_CTLCOLORBTN: case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORMSGBOX:
      return DefWindowProcW(dialog, message, wParam, lParam);
    case WM_HELP: case WM_CONTEXTMENU:
      return DefWindowProcW(dialog, message, wParam, lParam);
    case WM_NCDESTROY: {
      HFONT own = nullptr;
      {
        std::lock_guard<std::recursive_mutex> g(S().lock);
        if (DialogRec* d = plat::uiwin::DialogOf(dialog)) {
          // The handle is taken out under the lock, so the font is deleted only once.
          own = d->ownFont;
          d->ownFont = nullptr;
        }
      }
      if (own) DeleteObject(own);
      return 0;
    }
    case WM_NEXTDLGCTL: {
      // With lParam nonzero, wParam is the window to focus. Otherwise wParam is a direction,
      // nonzero meaning backwards.
      HWND to = lParam ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
      if (to) SetFocus(to);
      return 0;
    }
    default:
      return DefWindowProcW(dialog, message, wParam, lParam);
  }
}

// The window is ignored because the base units are fixed at 6 by 13 pixels, so a null handle works
// before the dialog exists. Four horizontal or eight vertical units make one base unit: 50 by 14
// units become 75 by 23 pixels.
BOOL MapDialogRect(HWND, RECT* rect) {
  if (!rect) return FALSE;
  rect->left = MulDiv(rect->left, 6, 4);
  rect->right = MulDiv(rect->right, 6, 4);
  rect->top = MulDiv(rect->top, 13, 8);
  rect->bottom = MulDiv(rect->bottom, 13, 8);
  return TRUE;
}

// These have to match the factors in MapDialogRect.
LONG GetDialogBaseUnits(void) { return MAKELONG(6, 13); }

// Looks at direct children only, and the first one with the ID wins. A control inside an embedded
// page has to be looked up through that page.
HWND GetDlgItem(HWND dialog, int id) {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  plat::uiwin::Wnd* w = Find(dialog);
  if (!w) return nullptr;
  for (HWND c : w->children) {
    plat::uiwin::Wnd* cw = Find(c, false);
    if (cw && static_cast<int>(cw->id) == id) return c;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND window) {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  plat::uiwin::Wnd* w = Find(window);
  // 0 can mean a window that was not found as well as a control whose ID is 0.
  return w ? static_cast<int>(w->id) : 0;
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SendMessageW(c, message, wParam, lParam) : 0;
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SetWindowTextW(c, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int bufferMax) {
  HWND c = GetDlgItem(dialog, id);
  if (!c) {
    // A missing control leaves an empty string, not whatever the buffer held before.
    if (buffer && bufferMax > 0) buffer[0] = 0;
    return 0;
  }
  return static_cast<UINT>(GetWindowTextW(c, buffer, bufferMax));
}

// Accepts spaces, an optional sign, digits and trailing spaces, and nothing else. Since 0 is also
// a valid number, `translated` is what tells success from failure.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  // Set first, so that each early return below reports failure.
  if (translated) *translated = FALSE;
  HWND c = GetDlgItem(dialog, id);
  if (!c) return 0;
  std::u16string t = plat::uiwin::WindowText(c);
  size_t i = 0;
  while (i < t.size() && t[i] == u' ') ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
    negative = t[i] == u'-';
    if (negative && !isSigned) return 0;
    ++i;
  }
  if (i >= t.size() || t[i] < u'0' || t[i] > u'9') return 0;
  unsigned long long v = 0;
  while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') {
    v = v * 10 + static_cast<unsigned>(t[i] - u'0');
    // Checking after each digit keeps v small enough that the next multiplication fits in 64 bits.
    // 4294967295 passes, while 4294967296 is refused at its last digit.
    if (v > 0xFFFFFFFFull) return 0;
    ++i;
  }
  while (i < t.size() && t[i] == u' ') ++i;
  if (i != t.size()) return 0;
  if (isSigned) {
    // The negative range reaches one further: -2147483648 is accepted and 2147483648 is not.
    if (negative ? v > 0x80000000ull : v > 0x7FFFFFFFull) return 0;
    if (translated) *translated = TRUE;
    // Negating in 64 bits avoids overflow for the lowest value. An input of -5 returns 0xFFFFFFFB.
    return negative ? static_cast<UINT>(-static_cast<long long>(v)) : static_cast<UINT>(v);
  }
  if (translated) *translated = TRUE;
  return static_cast<UINT>(v);
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  std::string s = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
  // The digits and the minus sign are ASCII, so widening character by character is enough.
  // 0xFFFFFFFF is written as -1 when signed and 4294967295 when unsigned.
  std::u16string w(s.begin(), s.end());
  return SetDlgItemTextW(dialog, id, w.c_str());
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND c = GetDlgItem(dialog, id);
  if (!c) return FALSE;
  SendMessageW(c, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND c = GetDlgItem(dialog, id);
  // A missing control reads as unchecked, as BST_UNCHECKED is 0.
  return c ? static_cast<UINT>(SendMessageW(c, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  if (!IsWindow(dialog)) return FALSE;
  for (int id = first; id <= last; ++id) {
    // IDs without a control are skipped. If `check` lies outside the range, all buttons in it are
    // cleared.
    if (HWND c = GetDlgItem(dialog, id)) SendMessageW(c, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

namespace {

// The controls keyboard navigation moves among, in order: the children, with
// those of a child that is a control parent (a property sheet's page) in
// its place.
void AddControls(HWND parent, std::vector<HWND>* out, int depth) {
  std::vector<HWND> kids;
  {
    std::lock_guard<std::recursive_mutex> g(S().lock);
    plat::uiwin::Wnd* w = Find(parent, false);
    if (!w) return;
    // Working on a copy lets the lock go before the window calls and the recursion below.
    kids = w->children;
  }
  for (HWND c : kids) {
    bool container = (GetWindowLongW(c, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0;
    if (container && depth < 8) {
      // A hidden page is left out with all its controls. From depth 8 on a container is listed
      // like a plain control, which bounds the recursion.
      if (IsWindowVisible(c) || (GetWindowLongW(c, GWL_STYLE) & WS_VISIBLE)) AddControls(c, out, depth + 1);
    } else {
      out->push_back(c);
    }
  }
}

std::vector<HWND> Controls(HWND dialog) {
  std::vector<HWND> out;
  AddControls(dialog, &out, 0);
  return out;
}

// Tests the control's own WS_VISIBLE bit, not IsWindowVisible, because CreateDialogFromTemplate
// searches for the first tab stop while the dialog itself is still hidden.
bool Usable(HWND c) { return (GetWindowLongW(c, GWL_STYLE) & WS_VISIBLE) && IsWindowEnabled(c); }

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> list = Controls(dialog);
  if (list.empty()) return nullptr;
  // On the reversed list the forward search below finds the previous control.
  if (previous) std::reverse(list.begin(), list.end());
  size_t start = 0;
  auto it = std::find(list.begin(), list.end(), control);
  // A control that is null or not in the list leaves start at 0, so the search begins with the
  // first entry.
  if (it != list.end()) start = static_cast<size_t>(it - list.begin()) + 1;
  // Wraps around and tries the control itself last. With five entries and the control at index 3
  // the order is 4, 0, 1, 2, 3.
  for (size_t k = 0; k < list.size(); ++k) {
    HWND c = list[(start + k) % list.size()];
    if ((GetWindowLongW(c, GWL_STYLE) & WS_TABSTOP) && Usable(c)) return c;
  }
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> list = Controls(dialog);
  auto it = std::find(list.begin(), list.end(), control);
  if (it == list.end()) return list.empty() ? nullptr : list.front();
  // The group: from the control with WS_GROUP at or before `control` up to the next WS_GROUP.
  size_t at = static_cast<size_t>(it - list.begin());
  size_t begin = at;
  while (begin > 0 && !(GetWindowLongW(list[begin], GWL_STYLE) & WS_GROUP)) --begin;
  size_t end = at + 1;
  while (end < list.size() && !(GetWindowLongW(list[end], GWL_STYLE) & WS_GROUP)) ++end;
  size_t n = end - begin;
  for (size_t k = 1; k <= n; ++k) {
    // Adding n before subtracting k keeps the unsigned value from wrapping below zero. In a group
    // at 4 to 6, going back from 4 gives 4 + (0 + 3 - 1) % 3 = 6, and going on from 6 gives 4 + (2
    // + 1) % 3 = 4.
    size_t i = previous ? begin + (at - begin + n - k) % n : begin + (at - begin + k) % n;
    if (Usable(list[i])) return list[i];
  }
  return control;
}

// TRUE means the message is used up, including the case where it was dispatched here, so the
// caller must not dispatch it again.
BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
  if (!msg || !IsWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  if (msg->message == WM_KEYDOWN) {
    // The control says which keys it wants for itself. For those the switch is left with break and
    // the key is dispatched like an ordinary message.
    LRESULT code = msg->hwnd ? SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)) : 0;
    switch (msg->wParam) {
      case VK_TAB:
        if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) break;
        if (HWND next = GetNextDlgTabItem(dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0)) SetFocus(next);
        return TRUE;
      case VK_RETURN: {
        if (code & DLGC_WANTALLKEYS) break;
        LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
        int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
        HWND b = GetDlgItem(dialog, id);
        // A disabled default button swallows Enter. A missing one does not: the command is sent
        // with lParam 0.
        if (b && !IsWindowEnabled(b)) return TRUE;
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(b));
        return TRUE;
      }
      case VK_ESCAPE:
        if (code & DLGC_WANTALLKEYS) break;
        plat::uiwin::PressCancel(dialog);
        return TRUE;
      case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
        if (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) break;
        if (HWND next = GetNextDlgGroupItem(dialog, GetFocus(), msg->wParam == VK_LEFT || msg->wParam == VK_UP)) {
          SetFocus(next);
          // Radio buttons are clicked when an arrow key reaches them, so the selection follows the
          // focus.
          if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) SendMessageW(next, BM_CLICK, 0, 0);
        }
        return TRUE;
      default:
        break;
    }
  }
  TranslateMessage(msg);
  DispatchMessageW(msg);
  return TRUE;
}
