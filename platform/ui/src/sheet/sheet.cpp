// Property sheets and wizards: the frame with its tab control and
// buttons, pages made when first shown, and the PSN_ notifications and PSM_
// messages between them.
#include <algorithm>
#include <cstring>
#include <map>

#include "core/internal.h"
#include "dialog/dialog_internal.h"
#include "script/player.h"
#include "win/error.h"
#include "win/locale.h"
#include "win/prsht.h"

struct PLAT_PROPSHEETPAGE {
  std::vector<uint8_t> bytes;  // the caller's record (and what follows it up to dwSize), at least 104 bytes
  // A record of the ANSI calls is read through a wide copy of its texts.
  bool ansi = false;
  PROPSHEETPAGEW view{};
  std::u16string texts[4];
  PROPSHEETPAGEW* record() { return ansi ? &view : reinterpret_cast<PROPSHEETPAGEW*>(bytes.data()); }
  // What the page's procedure and callback get: the record in the caller's form.
  PROPSHEETPAGEW* caller() { return reinterpret_cast<PROPSHEETPAGEW*>(bytes.data()); }
  HWND window = nullptr;
  bool taken = false;  // a sheet owns it now
  plat::uiwin::DialogTemplate tmpl;
  bool loaded = false;
};

namespace plat {
namespace uiwin {

namespace {

typedef std::lock_guard<std::recursive_mutex> Guard;

constexpr int kMargin = 7;  // dialog units around the tab and between buttons

struct Sheet {
  HWND frame = nullptr;
  HWND tab = nullptr;
  bool wizard = false;
  DWORD flags = 0;
  std::vector<HPROPSHEETPAGE> pages;
  int current = -1;
  std::vector<HWND> changed;
  bool applied = false;
  INT_PTR restart = 0;
  bool ended = false;
  INT_PTR result = 0;
  PFNPROPSHEETCALLBACK callback = nullptr;
  RECT pageArea{0, 0, 0, 0};
  DWORD wizButtons = PSWIZB_BACK | PSWIZB_NEXT;
  std::u16string title;
};

std::map<HWND, std::shared_ptr<Sheet>>& Sheets() {
  static auto* m = new std::map<HWND, std::shared_ptr<Sheet>>;
  return *m;
}

std::shared_ptr<Sheet> SheetOf(HWND frame) {
  Guard g(S().lock);
  auto it = Sheets().find(frame);
  return it == Sheets().end() ? nullptr : it->second;
}

LONG_PTR Notify(Sheet& s, HWND page, UINT code, LPARAM param) {
  if (!page || !IsWindow(page)) return 0;
  SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
  PSHNOTIFY n{};
  n.hdr.hwndFrom = s.frame;
  n.hdr.idFrom = 0;
  n.hdr.code = code;
  n.lParam = param;
  SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
  return IsWindow(page) ? GetWindowLongPtrW(page, DWLP_MSGRESULT) : 0;
}

HWND PageWindow(Sheet& s, int index) {
  if (index < 0 || index >= static_cast<int>(s.pages.size())) return nullptr;
  return s.pages[static_cast<size_t>(index)]->window;
}

bool EnsureTemplate(HPROPSHEETPAGE p) {
  if (p->loaded) return true;
  PROPSHEETPAGEW* r = p->record();
  if (!LoadDialogTemplate(r->hInstance, r->pszTemplate, &p->tmpl)) return false;
  p->loaded = true;
  return true;
}

// Makes the page's dialog the first time it is shown.
HWND MakePage(Sheet& s, int index) {
  HPROPSHEETPAGE p = s.pages[static_cast<size_t>(index)];
  if (p->window && IsWindow(p->window)) return p->window;
  PROPSHEETPAGEW* r = p->record();
  if (!EnsureTemplate(p)) return nullptr;
  if ((r->dwFlags & PSP_USECALLBACK) && r->pfnCallback && !r->pfnCallback(nullptr, PSPCB_CREATE, p->caller())) {
    return nullptr;
  }
  DialogTemplate t = p->tmpl;
  t.style &= ~WS_VISIBLE;
  HWND w = CreateDialogFromTemplate(r->hInstance, t, s.frame, r->pfnDlgProc, reinterpret_cast<LPARAM>(p->caller()),
                                    true, DS_CONTROL);
  if (!w) return nullptr;
  // Pages lie above the tab control, which paints first.
  SetWindowPos(w, HWND_TOP, s.pageArea.left, s.pageArea.top, s.pageArea.right - s.pageArea.left,
               s.pageArea.bottom - s.pageArea.top, SWP_NOREDRAW);
  p->window = w;
  return w;
}

int IndexOfTemplate(Sheet& s, LONG_PTR id) {
  for (size_t i = 0; i < s.pages.size(); ++i) {
    LPCWSTR t = s.pages[i]->record()->pszTemplate;
    if (IS_INTRESOURCE(t) && static_cast<LONG_PTR>(reinterpret_cast<ULONG_PTR>(t)) == id) return static_cast<int>(i);
  }
  return -1;
}

void UpdateWizardButtons(Sheet& s) {
  if (!s.wizard) return;
  bool finish = (s.wizButtons & PSWIZB_FINISH) || (s.wizButtons & PSWIZB_DISABLEDFINISH);
  EnableWindow(GetDlgItem(s.frame, ID_WIZBACK), (s.wizButtons & PSWIZB_BACK) ? TRUE : FALSE);
  HWND next = GetDlgItem(s.frame, ID_WIZNEXT);
  HWND fin = GetDlgItem(s.frame, ID_WIZFINISH);
  if (s.flags & PSH_WIZARDHASFINISH) {
    EnableWindow(next, (s.wizButtons & PSWIZB_NEXT) ? TRUE : FALSE);
    EnableWindow(fin, (s.wizButtons & PSWIZB_DISABLEDFINISH) ? FALSE : TRUE);
  } else {
    ShowWindow(next, finish ? SW_HIDE : SW_SHOWNA);
    ShowWindow(fin, finish ? SW_SHOWNA : SW_HIDE);
    EnableWindow(next, (s.wizButtons & PSWIZB_NEXT) ? TRUE : FALSE);
    EnableWindow(fin, (s.wizButtons & PSWIZB_DISABLEDFINISH) ? FALSE : TRUE);
  }
}

// Shows page `index` after it agreed (PSN_SETACTIVE); a page that answers
// -1 is passed over in the direction `step` (wizards), one that answers a
// template ID sends the sheet there. false when no page could be shown.
bool Activate(Sheet& s, int index, int step) {
  for (int guard = 0; guard < static_cast<int>(s.pages.size()) + 1; ++guard) {
    if (index < 0 || index >= static_cast<int>(s.pages.size())) return false;
    HWND w = MakePage(s, index);
    if (!w) return false;
    int old = s.current;
    s.current = index;
    LONG_PTR r = Notify(s, w, PSN_SETACTIVE, 0);
    if (r == 0) {
      HWND prev = PageWindow(s, old);
      if (prev && prev != w) ShowWindow(prev, SW_HIDE);
      ShowWindow(w, SW_SHOWNA);
      if (s.tab) SendMessageW(s.tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
      UpdateWizardButtons(s);
      HWND first = GetNextDlgTabItem(w, nullptr, FALSE);
      if (first) SetFocus(first);
      return true;
    }
    s.current = old;
    if (r == -1) {
      if (!step) return false;
      index += step;
      continue;
    }
    int target = IndexOfTemplate(s, r);
    if (target < 0 || target == index) return false;
    index = target;
  }
  return false;
}

bool KillActive(Sheet& s, bool ok) {
  HWND w = PageWindow(s, s.current);
  return !w || Notify(s, w, PSN_KILLACTIVE, ok ? TRUE : FALSE) == 0;
}

// PSN_APPLY to every page made; false (the sheet stays) when one refuses.
bool ApplyAll(Sheet& s, bool ok) {
  for (size_t i = 0; i < s.pages.size(); ++i) {
    HWND w = s.pages[i]->window;
    if (!w || !IsWindow(w)) continue;
    LONG_PTR r = Notify(s, w, PSN_APPLY, ok ? TRUE : FALSE);
    if (r == PSNRET_INVALID || r == PSNRET_INVALID_NOCHANGEPAGE) {
      if (r == PSNRET_INVALID && static_cast<int>(i) != s.current) {
        KillActive(s, false);
        Activate(s, static_cast<int>(i), 0);
      }
      return false;
    }
  }
  s.applied = true;
  s.changed.clear();
  EnableWindow(GetDlgItem(s.frame, ID_APPLY_NOW), FALSE);
  return true;
}

void End(Sheet& s, INT_PTR result) {
  s.ended = true;
  s.result = result;
  EndDialog(s.frame, result);
}

void Press(Sheet& s, int button) {
  switch (button) {
    case IDOK:
      if (!KillActive(s, true)) return;
      if (!ApplyAll(s, true)) return;
      End(s, s.restart ? s.restart : 1);
      return;
    case ID_APPLY_NOW:
      if (!KillActive(s, false)) return;
      ApplyAll(s, false);
      return;
    case IDCANCEL: {
      HWND w = PageWindow(s, s.current);
      if (w && Notify(s, w, PSN_QUERYCANCEL, 0)) return;
      for (HPROPSHEETPAGE p : s.pages) {
        if (p->window && IsWindow(p->window)) Notify(s, p->window, PSN_RESET, 0);
      }
      End(s, s.restart ? s.restart : (s.applied ? 1 : 0));
      return;
    }
    case IDHELP:
      Notify(s, PageWindow(s, s.current), PSN_HELP, 0);
      return;
    case ID_WIZBACK: case ID_WIZNEXT: {
      bool back = button == ID_WIZBACK;
      LONG_PTR r = Notify(s, PageWindow(s, s.current), back ? PSN_WIZBACK : PSN_WIZNEXT, 0);
      if (r == -1) return;
      int target = r == 0 ? s.current + (back ? -1 : 1) : IndexOfTemplate(s, r);
      if (target < 0 || target >= static_cast<int>(s.pages.size())) return;
      if (!KillActive(s, false)) return;
      Activate(s, target, back ? -1 : 1);
      return;
    }
    case ID_WIZFINISH: {
      LONG_PTR r = Notify(s, PageWindow(s, s.current), PSN_WIZFINISH, 0);
      if (r) return;
      End(s, 1);
      return;
    }
    default:
      return;
  }
}

void ReleasePages(Sheet& s) {
  for (HPROPSHEETPAGE p : s.pages) {
    p->taken = false;
    p->window = nullptr;
    DestroyPropertySheetPage(p);
  }
  s.pages.clear();
}

const int kButtonForPsbtn[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL, IDHELP};

INT_PTR CALLBACK FrameProc(HWND frame, UINT m, WPARAM w, LPARAM l) {
  std::shared_ptr<Sheet> sp = SheetOf(frame);
  if (!sp) return FALSE;
  Sheet& s = *sp;
  auto answer = [frame](LONG_PTR v) {
    SetWindowLongPtrW(frame, DWLP_MSGRESULT, v);
    return TRUE;
  };
  switch (m) {
    case WM_INITDIALOG:
      return FALSE;
    case WM_NCDESTROY: {
      // The sheet's pages go with its frame (a modeless sheet has no other end).
      ReleasePages(s);
      std::lock_guard<std::recursive_mutex> g(S().lock);
      Sheets().erase(frame);
      return FALSE;
    }
    case WM_COMMAND:
      if (HIWORD(w) == BN_CLICKED) Press(s, LOWORD(w));
      return TRUE;
    case WM_NOTIFY: {
      NMHDR* hdr = reinterpret_cast<NMHDR*>(l);
      if (!hdr || hdr->hwndFrom != s.tab) return FALSE;
      if (hdr->code == TCN_SELCHANGING) return answer(KillActive(s, false) ? FALSE : TRUE);
      if (hdr->code == TCN_SELCHANGE) {
        int to = static_cast<int>(SendMessageW(s.tab, TCM_GETCURSEL, 0, 0));
        if (!Activate(s, to, 0)) SendMessageW(s.tab, TCM_SETCURSEL, static_cast<WPARAM>(s.current), 0);
      }
      return TRUE;
    }
    case PSM_CHANGED: {
      HWND page = reinterpret_cast<HWND>(w);
      if (std::find(s.changed.begin(), s.changed.end(), page) == s.changed.end()) s.changed.push_back(page);
      EnableWindow(GetDlgItem(frame, ID_APPLY_NOW), TRUE);
      return answer(TRUE);
    }
    case PSM_UNCHANGED: {
      HWND page = reinterpret_cast<HWND>(w);
      s.changed.erase(std::remove(s.changed.begin(), s.changed.end(), page), s.changed.end());
      if (s.changed.empty()) EnableWindow(GetDlgItem(frame, ID_APPLY_NOW), FALSE);
      return answer(TRUE);
    }
    case PSM_SETCURSEL: case PSM_SETCURSELID: {
      int index = -1;
      if (m == PSM_SETCURSELID) {
        index = IndexOfTemplate(s, l);
      } else if (l) {
        for (size_t i = 0; i < s.pages.size(); ++i) {
          if (reinterpret_cast<LPARAM>(s.pages[i]) == l) index = static_cast<int>(i);
        }
      } else {
        index = static_cast<int>(w);
      }
      if (index < 0 || index >= static_cast<int>(s.pages.size())) return answer(FALSE);
      if (index == s.current) return answer(TRUE);
      if (!KillActive(s, false)) return answer(FALSE);
      return answer(Activate(s, index, 0) ? TRUE : FALSE);
    }
    case PSM_PRESSBUTTON:
      if (w < sizeof kButtonForPsbtn / sizeof kButtonForPsbtn[0]) {
        HWND b = GetDlgItem(frame, kButtonForPsbtn[w]);
        if (!b || IsWindowEnabled(b)) Press(s, kButtonForPsbtn[w]);
      }
      return answer(TRUE);
    case PSM_APPLY:
      if (!KillActive(s, false)) return answer(FALSE);
      return answer(ApplyAll(s, false) ? TRUE : FALSE);
    case PSM_QUERYSIBLINGS:
      for (HPROPSHEETPAGE p : s.pages) {
        if (!p->window || !IsWindow(p->window)) continue;
        LRESULT r = SendMessageW(p->window, PSM_QUERYSIBLINGS, w, l);
        if (r) return answer(r);
      }
      return answer(0);
    case PSM_SETWIZBUTTONS:
      s.wizButtons = static_cast<DWORD>(l);
      UpdateWizardButtons(s);
      return answer(TRUE);
    case PSM_SETFINISHTEXTW:
      if (l) SetDlgItemTextW(frame, ID_WIZFINISH, reinterpret_cast<LPCWSTR>(l));
      s.wizButtons |= PSWIZB_FINISH;
      UpdateWizardButtons(s);
      return answer(TRUE);
    case PSM_GETTABCONTROL:
      return answer(reinterpret_cast<LONG_PTR>(s.tab));
    case PSM_GETCURRENTPAGEHWND:
      return answer(reinterpret_cast<LONG_PTR>(s.ended ? nullptr : PageWindow(s, s.current)));
    case PSM_CANCELTOCLOSE:
      SetDlgItemTextW(frame, IDCANCEL, u"Close");
      EnableWindow(GetDlgItem(frame, ID_APPLY_NOW), FALSE);
      return answer(TRUE);
    case PSM_RESTARTWINDOWS:
      s.restart |= ID_PSRESTARTWINDOWS;
      return answer(TRUE);
    case PSM_REBOOTSYSTEM:
      s.restart |= ID_PSREBOOTSYSTEM;
      return answer(TRUE);
    case PSM_SETTITLEW: {
      std::u16string t = IS_INTRESOURCE(reinterpret_cast<LPCWSTR>(l)) ? std::u16string() : reinterpret_cast<LPCWSTR>(l);
      if (w & PSH_PROPTITLE) t = u"Properties for " + t;
      SetWindowTextW(frame, t.c_str());
      return answer(TRUE);
    }
    case PSM_ISDIALOGMESSAGE:
      return answer(IsDialogMessageW(frame, reinterpret_cast<LPMSG>(l)));
    case PSM_HWNDTOINDEX:
      for (size_t i = 0; i < s.pages.size(); ++i) {
        if (s.pages[i]->window == reinterpret_cast<HWND>(w)) return answer(static_cast<LONG_PTR>(i));
      }
      return answer(-1);
    case PSM_INDEXTOHWND:
      return answer(reinterpret_cast<LONG_PTR>(PageWindow(s, static_cast<int>(w))));
    case PSM_PAGETOINDEX:
      for (size_t i = 0; i < s.pages.size(); ++i) {
        if (reinterpret_cast<LPARAM>(s.pages[i]) == l) return answer(static_cast<LONG_PTR>(i));
      }
      return answer(-1);
    case PSM_INDEXTOPAGE:
      return answer(w < s.pages.size() ? reinterpret_cast<LONG_PTR>(s.pages[w]) : 0);
    case PSM_IDTOINDEX:
      return answer(IndexOfTemplate(s, l));
    case PSM_INDEXTOID:
      return answer(w < s.pages.size() ? reinterpret_cast<LONG_PTR>(s.pages[w]->record()->pszTemplate) : 0);
    case PSM_GETRESULT:
      return answer(s.ended ? s.result : -1);
    case PSM_ADDPAGE: case PSM_INSERTPAGE: {
      HPROPSHEETPAGE p = reinterpret_cast<HPROPSHEETPAGE>(l);
      if (!p || p->taken) return answer(FALSE);
      p->taken = true;
      size_t at = m == PSM_ADDPAGE ? s.pages.size() : std::min<size_t>(w, s.pages.size());
      s.pages.insert(s.pages.begin() + static_cast<long>(at), p);
      if (static_cast<int>(at) <= s.current) ++s.current;
      if (s.tab) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        std::u16string title = (p->record()->dwFlags & PSP_USETITLE) && p->record()->pszTitle &&
                                       !IS_INTRESOURCE(p->record()->pszTitle)
                                   ? p->record()->pszTitle
                                   : u"";
        item.pszText = &title[0];
        SendMessageW(s.tab, TCM_INSERTITEMW, at, reinterpret_cast<LPARAM>(&item));
      }
      return answer(TRUE);
    }
    case PSM_REMOVEPAGE: {
      int index = static_cast<int>(w);
      if (l) {
        for (size_t i = 0; i < s.pages.size(); ++i) {
          if (reinterpret_cast<LPARAM>(s.pages[i]) == l) index = static_cast<int>(i);
        }
      }
      if (index < 0 || index >= static_cast<int>(s.pages.size()) || s.pages.size() == 1) return answer(FALSE);
      if (index == s.current) {
        KillActive(s, false);
        Activate(s, index == 0 ? 1 : index - 1, 0);
      }
      HPROPSHEETPAGE p = s.pages[static_cast<size_t>(index)];
      s.pages.erase(s.pages.begin() + index);
      if (s.current > index) --s.current;
      if (s.tab) SendMessageW(s.tab, TCM_DELETEITEM, static_cast<WPARAM>(index), 0);
      if (p->window) DestroyWindow(p->window);
      p->window = nullptr;
      p->taken = false;
      DestroyPropertySheetPage(p);
      return answer(TRUE);
    }
    default:
      return FALSE;
  }
}

std::u16string TitleOf(HPROPSHEETPAGE p) {
  PROPSHEETPAGEW* r = p->record();
  if ((r->dwFlags & PSP_USETITLE) && r->pszTitle) {
    if (!IS_INTRESOURCE(r->pszTitle)) return r->pszTitle;
    WCHAR buf[256];
    int n = LoadStringW(r->hInstance, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(r->pszTitle)), buf, 256);
    return std::u16string(buf, n > 0 ? static_cast<size_t>(n) : 0);
  }
  EnsureTemplate(p);
  return p->tmpl.caption;
}

std::u16string Text(HINSTANCE instance, LPCWSTR text) {
  if (!text) return std::u16string();
  if (!IS_INTRESOURCE(text)) return text;
  WCHAR buf[256];
  int n = LoadStringW(instance, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)), buf, 256);
  return std::u16string(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

// A button at (x, y) in dialog units, `dy` pixels lower.
HWND Button(HWND frame, int id, const char16_t* text, int x, int y, bool isDefault, HFONT font, HINSTANCE inst,
            int dy = 0) {
  RECT r{x, y, x + 50, y + 14};
  MapDialogRect(frame, &r);
  OffsetRect(&r, 0, dy);
  HWND b = CreateWindowExW(0, u"Button", text,
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), r.left,
                           r.top, r.right - r.left, r.bottom - r.top, frame,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), inst, nullptr);
  SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return b;
}

// The frame, its tab and buttons, sized for the largest page.
HWND MakeFrame(Sheet& s, const PROPSHEETHEADERW& h, HWND owner) {
  int cx = 212, cy = 188;  // dialog units of the largest page
  for (HPROPSHEETPAGE p : s.pages) {
    if (!EnsureTemplate(p)) return nullptr;
    cx = std::max<int>(cx, p->tmpl.cx);
    cy = std::max<int>(cy, p->tmpl.cy);
  }
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
  t.cx = static_cast<short>(s.wizard ? cx : cx + 2 * kMargin + 4);
  t.cy = static_cast<short>(s.wizard ? cy + 14 + 2 * kMargin : cy + 2 * kMargin + 14 + kMargin + 16);
  t.points = 8;
  t.face = u"MS Shell Dlg";
  std::u16string caption = Text(h.hInstance, h.pszCaption);
  if (h.dwFlags & PSH_PROPTITLE) caption = u"Properties for " + caption;
  t.caption = caption;
  s.title = caption;
  HWND frame = CreateDialogFromTemplate(h.hInstance, t, owner, FrameProc, 0, false, 0);
  if (!frame) return nullptr;
  s.frame = frame;
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(frame, WM_GETFONT, 0, 0));
  RECT client;
  GetClientRect(frame, &client);
  if (!s.wizard) {
    RECT tr{kMargin, kMargin, kMargin + cx + 4, kMargin + cy + 16};
    MapDialogRect(frame, &tr);
    // Tabs that do not fit one row take more rows, as a sheet's do.
    s.tab = CreateWindowExW(0, WC_TABCONTROLW, u"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | TCS_MULTILINE, tr.left, tr.top,
                            tr.right - tr.left, tr.bottom - tr.top, frame,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_PS_TABCONTROL)), h.hInstance, nullptr);
    SendMessageW(s.tab, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    RECT oneRow{0, 0, tr.right - tr.left, tr.bottom - tr.top};
    SendMessageW(s.tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&oneRow));
    for (size_t i = 0; i < s.pages.size(); ++i) {
      std::u16string title = TitleOf(s.pages[i]);
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = &title[0];
      SendMessageW(s.tab, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    RECT area{0, 0, tr.right - tr.left, tr.bottom - tr.top};
    SendMessageW(s.tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    // The frame and the tab grow by the rows beyond the first, so that
    // the largest page keeps its room.
    const int extra = static_cast<int>(area.top - oneRow.top);
    if (extra > 0) {
      RECT frameRect;
      GetWindowRect(frame, &frameRect);
      SetWindowPos(frame, nullptr, 0, 0, frameRect.right - frameRect.left, frameRect.bottom - frameRect.top + extra,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      tr.bottom += extra;
      SetWindowPos(s.tab, nullptr, 0, 0, tr.right - tr.left, tr.bottom - tr.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      area = RECT{0, 0, tr.right - tr.left, tr.bottom - tr.top};
      SendMessageW(s.tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    }
    OffsetRect(&area, tr.left, tr.top);
    s.pageArea = area;
    int by = kMargin + cy + 16 + kMargin;
    int right = t.cx - kMargin;
    std::vector<std::pair<int, const char16_t*>> buttons = {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
    if (!(h.dwFlags & PSH_NOAPPLYNOW)) buttons.push_back({ID_APPLY_NOW, u"&Apply"});
    if (h.dwFlags & PSH_HASHELP) buttons.push_back({IDHELP, u"Help"});
    int x = right - static_cast<int>(buttons.size()) * 54 + 4;
    for (auto& b : buttons) {
      HWND bw = Button(frame, b.first, b.second, x, by, b.first == IDOK, font, h.hInstance, std::max(extra, 0));
      if (b.first == ID_APPLY_NOW) EnableWindow(bw, FALSE);
      x += 54;
    }
  } else {
    RECT area{0, 0, cx, cy};
    MapDialogRect(frame, &area);
    s.pageArea = area;
    int by = cy + kMargin;
    int x = t.cx - kMargin - 4 * 54 + 4;
    Button(frame, ID_WIZBACK, u"< &Back", x, by, false, font, h.hInstance);
    Button(frame, ID_WIZNEXT, u"&Next >", x + 50, by, true, font, h.hInstance);
    Button(frame, ID_WIZFINISH, u"Finish", x + 50, by, false, font, h.hInstance);
    Button(frame, IDCANCEL, u"Cancel", x + 108, by, false, font, h.hInstance);
    if (h.dwFlags & PSH_HASHELP) Button(frame, IDHELP, u"Help", x + 162, by, false, font, h.hInstance);
  }
  return frame;
}

}  // namespace

}  // namespace uiwin
}  // namespace plat

using plat::uiwin::Sheet;

HPROPSHEETPAGE CreatePropertySheetPageW(LPCPROPSHEETPAGEW page) {
  if (!page || page->dwSize < PROPSHEETPAGEW_V1_SIZE || (page->dwFlags & PSP_DLGINDIRECT) || !page->pszTemplate) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* p = new PLAT_PROPSHEETPAGE;
  p->bytes.assign(std::max<size_t>(page->dwSize, sizeof(PROPSHEETPAGEW)), 0);
  memcpy(p->bytes.data(), page, page->dwSize);
  PROPSHEETPAGEW* r = p->record();
  if ((r->dwFlags & PSP_USECALLBACK) && r->pfnCallback) r->pfnCallback(nullptr, PSPCB_ADDREF, p->caller());
  return p;
}

namespace {

// A text of an ANSI record in the system's code page; resource numbers stay.
LPCWSTR Widen(LPCSTR text, std::u16string* keep) {
  if (!text || IS_INTRESOURCE(text)) return reinterpret_cast<LPCWSTR>(text);
  int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  keep->assign(n > 0 ? static_cast<size_t>(n) : 1, u'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, text, -1, &(*keep)[0], n);
  keep->resize(keep->size() - 1);
  return keep->c_str();
}

}  // namespace

HPROPSHEETPAGE CreatePropertySheetPageA(LPCPROPSHEETPAGEA page) {
  if (!page || page->dwSize < PROPSHEETPAGEW_V1_SIZE || (page->dwFlags & PSP_DLGINDIRECT) || !page->pszTemplate) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* p = new PLAT_PROPSHEETPAGE;
  p->ansi = true;
  p->bytes.assign(std::max<size_t>(page->dwSize, sizeof(PROPSHEETPAGEA)), 0);
  memcpy(p->bytes.data(), page, page->dwSize);
  const auto* a = reinterpret_cast<const PROPSHEETPAGEA*>(p->bytes.data());
  static_assert(sizeof(PROPSHEETPAGEA) == sizeof(PROPSHEETPAGEW), "the two records share their layout");
  memcpy(&p->view, a, sizeof p->view);
  p->view.pszTemplate = Widen(a->pszTemplate, &p->texts[0]);
  p->view.pszTitle = Widen(a->pszTitle, &p->texts[1]);
  if (page->dwSize >= PROPSHEETPAGEW_V2_SIZE) {
    p->view.pszHeaderTitle = Widen(a->pszHeaderTitle, &p->texts[2]);
    p->view.pszHeaderSubTitle = Widen(a->pszHeaderSubTitle, &p->texts[3]);
  }
  if ((a->dwFlags & PSP_USECALLBACK) && a->pfnCallback) {
    a->pfnCallback(nullptr, PSPCB_ADDREF, const_cast<PROPSHEETPAGEA*>(a));
  }
  return p;
}

INT_PTR PropertySheetA(LPCPROPSHEETHEADERA header) {
  if (!header || (header->dwSize != PROPSHEETHEADERW_V1_SIZE && header->dwSize != PROPSHEETHEADERW_V2_SIZE) ||
      header->nPages == 0 || !header->ppsp) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  PROPSHEETHEADERW h{};
  static_assert(sizeof(PROPSHEETHEADERA) == sizeof(PROPSHEETHEADERW), "the two headers share their layout");
  memcpy(&h, header, header->dwSize);
  std::u16string caption, start;
  h.pszCaption = Widen(header->pszCaption, &caption);
  if (header->dwFlags & PSH_USEPSTARTPAGE) h.pStartPage = Widen(header->pStartPage, &start);
  std::vector<HPROPSHEETPAGE> pages;
  if (header->dwFlags & PSH_PROPSHEETPAGE) {
    const uint8_t* at = reinterpret_cast<const uint8_t*>(header->ppsp);
    for (UINT i = 0; i < header->nPages; ++i) {
      const auto* rec = reinterpret_cast<const PROPSHEETPAGEA*>(at);
      HPROPSHEETPAGE p = CreatePropertySheetPageA(rec);
      if (!p) {
        for (HPROPSHEETPAGE q : pages) DestroyPropertySheetPage(q);
        return -1;
      }
      pages.push_back(p);
      at += rec->dwSize;
    }
    h.dwFlags &= ~PSH_PROPSHEETPAGE;
    h.phpage = pages.data();
  }
  return PropertySheetW(&h);
}

BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page) {
  if (!page || page->taken) return FALSE;
  if (page->window && IsWindow(page->window)) DestroyWindow(page->window);
  PROPSHEETPAGEW* r = page->record();
  if ((r->dwFlags & PSP_USECALLBACK) && r->pfnCallback) r->pfnCallback(nullptr, PSPCB_RELEASE, page->caller());
  delete page;
  return TRUE;
}

INT_PTR PropertySheetW(LPCPROPSHEETHEADERW header) {
  if (!header || (header->dwSize != PROPSHEETHEADERW_V1_SIZE && header->dwSize != PROPSHEETHEADERW_V2_SIZE) ||
      header->nPages == 0 || !header->ppsp) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  PROPSHEETHEADERW h{};
  memcpy(&h, header, header->dwSize);
  auto sp = std::make_shared<Sheet>();
  Sheet& s = *sp;
  s.wizard = (h.dwFlags & (PSH_WIZARD | PSH_WIZARD97 | PSH_WIZARD_LITE | PSH_AEROWIZARD)) != 0;
  s.flags = h.dwFlags;
  s.callback = (h.dwFlags & PSH_USECALLBACK) ? h.pfnCallback : nullptr;
  const uint8_t* at = reinterpret_cast<const uint8_t*>(h.ppsp);
  for (UINT i = 0; i < h.nPages; ++i) {
    HPROPSHEETPAGE p;
    if (h.dwFlags & PSH_PROPSHEETPAGE) {
      const PROPSHEETPAGEW* rec = reinterpret_cast<const PROPSHEETPAGEW*>(at);
      p = CreatePropertySheetPageW(rec);
      if (p) at += rec->dwSize;
    } else {
      p = h.phpage[i];
    }
    if (!p) {
      plat::uiwin::ReleasePages(s);
      return -1;
    }
    p->taken = true;
    s.pages.push_back(p);
  }
  HWND owner = h.hwndParent ? GetAncestor(h.hwndParent, GA_ROOT) : nullptr;
  HWND frame = plat::uiwin::MakeFrame(s, h, owner);
  if (frame) {
    std::lock_guard<std::recursive_mutex> g(plat::uiwin::S().lock);
    plat::uiwin::Sheets()[frame] = sp;
  }
  if (!frame) {
    plat::uiwin::ReleasePages(s);
    return -1;
  }
  if (s.callback) s.callback(frame, PSCB_INITIALIZED, 0);
  UINT start = (h.dwFlags & PSH_USEPSTARTPAGE) ? 0 : h.nStartPage;
  if ((h.dwFlags & PSH_USEPSTARTPAGE) && h.pStartPage) {
    for (size_t i = 0; i < s.pages.size(); ++i) {
      if (plat::uiwin::TitleOf(s.pages[i]) == h.pStartPage) start = static_cast<UINT>(i);
    }
  }
  if (start >= s.pages.size()) start = 0;
  bool shown = plat::uiwin::Activate(s, static_cast<int>(start), 1);
  if (!shown) shown = plat::uiwin::Activate(s, 0, 1);
  if (!shown) {
    DestroyWindow(frame);
    plat::uiwin::ReleasePages(s);
    std::lock_guard<std::recursive_mutex> g(plat::uiwin::S().lock);
    plat::uiwin::Sheets().erase(frame);
    return -1;
  }
  if (h.dwFlags & PSH_MODELESS) {
    ShowWindow(frame, SW_SHOW);
    return reinterpret_cast<INT_PTR>(frame);
  }
  bool reenable = owner && IsWindowEnabled(owner);
  if (reenable) EnableWindow(owner, FALSE);
  ShowWindow(frame, SW_SHOW);
  plat::uiscript::RunModal(
      frame, [sp] { return sp->ended; },
      [sp] {
        plat::uiwin::Press(*sp, IDCANCEL);
        if (!sp->ended) plat::uiwin::End(*sp, sp->applied ? 1 : 0);
      });
  INT_PTR result = s.result;
  if (reenable) EnableWindow(owner, TRUE);
  DestroyWindow(frame);
  plat::uiwin::ReleasePages(s);
  {
    std::lock_guard<std::recursive_mutex> g(plat::uiwin::S().lock);
    plat::uiwin::Sheets().erase(frame);
  }
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
  return result;
}
