// Tooltips: the tools a program registers with their texts (or
// TTN_GETDISPINFOW for a text asked for when shown). No pointer hovers,
// so a tip is shown only when asked for (TTM_POPUP, TTM_TRACKACTIVATE).
#include <algorithm>
#include <cstring>

#include "core/internal.h"
#include "paint/draw.h"
#include "win/wingdi.h"

namespace plat {
namespace uiwin {

namespace {

// `text` is the control's own copy, because info.lpszText still holds the caller's pointer, which
// need not outlive the message.
struct Tool {
  TTTOOLINFOW info{};
  std::u16string text;
  // True when the text was given as LPSTR_TEXTCALLBACKW. `text` is then empty and Shown asks the
  // owner each time.
  bool callback = false;
};

struct TipState {
  std::vector<Tool> tools;
  bool active = true;
  int maxWidth = -1;
  // Milliseconds, indexed by the TTDT_ values: automatic, reshow, autopop and initial.
  int delays[4] = {500, 100, 5000, 500};
  COLORREF back = 0, fore = 0;
  bool colours = false;
  // Index into `tools` of the tip on show, or -1 for none.
  int shown = -1;
};

std::u16string TextOf(HINSTANCE inst, LPWSTR t, bool* callback) {
  *callback = t == LPSTR_TEXTCALLBACKW;
  // The callback marker is not a real address, so it must be sorted out before the pointer is read
  // as a string.
  if (!t || *callback) return std::u16string();
  // A pointer this small is a string resource's number. A string that cannot be loaded gives empty
  // text.
  if (IS_INTRESOURCE(t)) {
    WCHAR buf[512];
    int n = LoadStringW(inst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(t)), buf, 512);
    return std::u16string(buf, n > 0 ? static_cast<size_t>(n) : 0);
  }
  return t;
}

// A tool is known by its window and id together. A null `ti` gives -1, so callers that test the
// index need no null check of their own.
int Index(TipState* s, const TTTOOLINFOW* ti) {
  if (!ti) return -1;
  for (size_t i = 0; i < s->tools.size(); ++i) {
    if (s->tools[i].info.hwnd == ti->hwnd && s->tools[i].info.uId == ti->uId) return static_cast<int>(i);
  }
  return -1;
}

// The tool's text as it would be shown: asked for from its window for a callback text.
std::u16string Shown(HWND tip, const Tool& t) {
  if (!t.callback) return t.text;
  // Zeroed, so that an owner which does not answer, or a tool with no window, ends in the empty
  // szText.
  NMTTDISPINFOW d{};
  d.hdr.hwndFrom = tip;
  d.hdr.idFrom = t.info.uId;
  d.hdr.code = TTN_GETDISPINFOW;
  d.hinst = t.info.hinst;
  d.uFlags = t.info.uFlags;
  d.lParam = t.info.lParam;
  HWND to = t.info.hwnd;
  if (to) SendMessageW(to, WM_NOTIFY, t.info.uId, reinterpret_cast<LPARAM>(&d));
  // The answer may come in three ways, tried in turn: a string pointer, a resource number in
  // d.hinst, or text written into szText.
  if (d.lpszText && !IS_INTRESOURCE(d.lpszText)) return d.lpszText;
  if (d.lpszText && d.hinst) {
    bool cb;
    return TextOf(d.hinst, d.lpszText, &cb);
  }
  return d.szText;
}

void CopyOut(const Tool& t, TTTOOLINFOW* out) {
  // The copy below overwrites the whole head of the caller's structure, so its size and text
  // buffer are saved and put back; otherwise it would get the stored pointer in place of its own.
  UINT size = out->cbSize;
  LPWSTR buffer = out->lpszText;
  // A size of 0 means the full structure, and a larger one is cut to it, so neither side is
  // overrun.
  memcpy(out, &t.info, std::min<size_t>(size ? size : sizeof(TTTOOLINFOW), sizeof(TTTOOLINFOW)));
  out->cbSize = size;
  out->lpszText = buffer;
  if (buffer && !t.callback) {
    // At most 79 characters and a terminator are written, so the buffer needs room for 80. A
    // callback tool leaves it untouched.
    size_t n = std::min<size_t>(t.text.size(), 79);
    t.text.copy(buffer, n);
    buffer[n] = 0;
  }
}

void Draw(HWND h, HDC hdc) {
  TipState* s = ControlState<TipState>(h);
  RECT r;
  GetClientRect(h, &r);
  FillSolid(hdc, r, s->colours ? s->back : GetSysColor(COLOR_INFOBK));
  Draw3dRect(hdc, r, 0, 0);
  // With no valid tool, only the background and border are drawn.
  if (s->shown < 0 || s->shown >= static_cast<int>(s->tools.size())) return;
  HFONT old = UseFont(h, hdc);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, s->colours ? s->fore : GetSysColor(COLOR_INFOTEXT));
  std::u16string t = Shown(h, s->tools[static_cast<size_t>(s->shown)]);
  InflateRect(&r, -3, -2);
  DrawTextW(hdc, t.c_str(), static_cast<int>(t.size()), &r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(hdc, old);
}

LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  TipState* s = ControlState<TipState>(h);
  if (!s) return 0;
  auto* ti = reinterpret_cast<TTTOOLINFOW*>(l);
  switch (m) {
    case TTM_ADDTOOLW: {
      if (!ti) return FALSE;
      Tool t;
      // A caller with a shorter structure fills just its part; the rest stays zero from Tool's
      // initializer.
      memcpy(&t.info, ti, std::min<size_t>(ti->cbSize ? ti->cbSize : sizeof(TTTOOLINFOW), sizeof(TTTOOLINFOW)));
      t.text = TextOf(ti->hinst, ti->lpszText, &t.callback);
      // Adding a window and id already known replaces that tool in place, so the pair stays unique
      // and the count does not grow.
      int at = Index(s, ti);
      if (at >= 0) s->tools[static_cast<size_t>(at)] = t;
      else s->tools.push_back(t);
      return TRUE;
    }
    case TTM_DELTOOLW: {
      int at = Index(s, ti);
      if (at >= 0) s->tools.erase(s->tools.begin() + at);
      return 0;
    }
    case TTM_NEWTOOLRECTW: {
      int at = Index(s, ti);
      if (at >= 0) s->tools[static_cast<size_t>(at)].info.rect = ti->rect;
      return 0;
    }
    case TTM_SETTOOLINFOW: {
      int at = Index(s, ti);
      if (at < 0) return 0;
      Tool& t = s->tools[static_cast<size_t>(at)];
      memcpy(&t.info, ti, std::min<size_t>(ti->cbSize ? ti->cbSize : sizeof(TTTOOLINFOW), sizeof(TTTOOLINFOW)));
      t.text = TextOf(ti->hinst, ti->lpszText, &t.callback);
      return 0;
    }
    case TTM_GETTOOLINFOW: {
      int at = Index(s, ti);
      if (at < 0) return FALSE;
      CopyOut(s->tools[static_cast<size_t>(at)], ti);
      return TRUE;
    }
    case TTM_UPDATETIPTEXTW: {
      int at = Index(s, ti);
      if (at < 0) return 0;
      Tool& t = s->tools[static_cast<size_t>(at)];
      t.text = TextOf(ti->hinst, ti->lpszText, &t.callback);
      if (s->shown == at) InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case TTM_GETTEXTW: {
      int at = Index(s, ti);
      if (at < 0 || !ti->lpszText) return 0;
      std::u16string t = Shown(h, s->tools[static_cast<size_t>(at)]);
      // w counts the terminator: 10 allows 9 characters, and 0 is taken as 80. The returned length
      // leaves the terminator out.
      size_t room = w ? static_cast<size_t>(w) : 80;
      size_t n = std::min(t.size(), room - 1);
      t.copy(ti->lpszText, n);
      ti->lpszText[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(s->tools.size());
    case TTM_ENUMTOOLSW:
      if (!ti || w >= s->tools.size()) return FALSE;
      CopyOut(s->tools[w], ti);
      return TRUE;
    case TTM_ACTIVATE:
      // While this is false, the show requests below are refused and hide the window instead.
      s->active = w != 0;
      if (!s->active) ShowWindow(h, SW_HIDE);
      return 0;
    case TTM_SETMAXTIPWIDTH: {
      int old = s->maxWidth;
      s->maxWidth = static_cast<int>(l);
      return old;
    }
    case TTM_GETMAXTIPWIDTH: return s->maxWidth;
    case TTM_SETDELAYTIME:
      if (w == TTDT_AUTOMATIC) {
        // The others follow from the one value: 200 gives initial 200, autopop 2000 and reshow 40.
        // The low word is read as signed, so -1 restores 500, 5000 and 100.
        int v = static_cast<short>(LOWORD(l));
        s->delays[TTDT_INITIAL] = v < 0 ? 500 : v;
        s->delays[TTDT_AUTOPOP] = v < 0 ? 5000 : v * 10;
        s->delays[TTDT_RESHOW] = v < 0 ? 100 : v / 5;
      } else if (w < 4) {
        s->delays[w] = static_cast<short>(LOWORD(l));
      }
      return 0;
    case TTM_GETDELAYTIME: return w < 4 ? s->delays[w] : 0;
    case TTM_SETTIPBKCOLOR: s->back = static_cast<COLORREF>(w); s->colours = true; return 0;
    case TTM_SETTIPTEXTCOLOR: s->fore = static_cast<COLORREF>(w); s->colours = true; return 0;
    case TTM_SETMARGIN: case TTM_RELAYEVENT: case TTM_UPDATE: case TTM_SETTITLEW: case TTM_TRACKPOSITION:
      return 0;
    case TTM_TRACKACTIVATE: case TTM_POPUP: {
      // TTM_POPUP names no tool, so the first one registered is taken; TTM_TRACKACTIVATE looks up
      // the one it is given.
      int at = m == TTM_TRACKACTIVATE ? Index(s, ti) : (s->tools.empty() ? -1 : 0);
      bool show = m == TTM_POPUP || w;
      if (!s->active || at < 0 || !show) {
        s->shown = -1;
        ShowWindow(h, SW_HIDE);
        return 0;
      }
      // Set before the owner is told and the window shown, since Draw picks its text by this
      // index.
      s->shown = at;
      NMHDR hdr{h, s->tools[static_cast<size_t>(at)].info.uId, TTN_SHOW};
      if (HWND owner = s->tools[static_cast<size_t>(at)].info.hwnd) SendMessageW(owner, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
      ShowWindow(h, SW_SHOWNA);
      return 0;
    }
    case TTM_POP:
      s->shown = -1;
      ShowWindow(h, SW_HIDE);
      return 0;
    case WM_PAINT: PaintWith(h, Draw); return 0;
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcW(h, m, w, l);
  }
}

}  // namespace

void RegisterTooltipClass() { RegisterSystemClass(TOOLTIPS_CLASSW, Proc, 0, CS_SAVEBITS, -1); }

}  // namespace uiwin
}  // namespace plat
