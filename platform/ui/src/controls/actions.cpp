// A person's actions on one control, as its class takes them: clicking,
// checking, typing, choosing an entry, moving a slider.
#include <algorithm>

#include "core/internal.h"
#include "plat/sysroot.h"
#include "win/commctrl.h"

namespace plat {
namespace uiwin {

bool PickComboEntry(HWND combo, int index);
HWND ComboEdit(HWND combo);
bool PickCommonEntry(HWND control, const ui::Action& a, std::string* effect);
bool ScrollCommon(HWND control, int position, std::string* effect);
bool TypeIntoPicker(HWND picker, const std::u16string& text, std::string* effect);

namespace {

using ui::ActionKind;

std::string Id(HWND c) { return std::to_string(GetDlgCtrlID(c)); }

// Replaces the whole text of an edit control: it takes the focus, selects everything, then sends
// the new text as keystrokes that overwrite the selection. The result is true even if the edit
// refuses characters; what it really holds is read back into effect.
bool TypeInto(HWND edit, const std::u16string& text, std::string* effect) {
  if (GetFocus() != edit) SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  // With no text there is no character to overwrite the selection, so the Delete key removes it.
  if (text.empty()) {
    SendMessageW(edit, WM_KEYDOWN, VK_DELETE, 1);
  } else {
    // One message goes out for each UTF-16 unit, so a character outside the basic plane arrives as
    // two.
    for (char16_t c : text) SendMessageW(edit, WM_CHAR, c, 1);
  }
  std::u16string now = WindowText(edit);
  *effect = "typed \"" + plat::WideToUtf8(text) + "\", text now \"" + plat::WideToUtf8(now) + "\"";
  return true;
}

// Starting at -1 searches from the first entry. A failed search comes back negative, which the
// callers reject together with indexes that are too large.
int IndexOf(HWND c, UINT findMsg, const std::u16string& text) {
  return static_cast<int>(SendMessageW(c, findMsg, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())));
}

}  // namespace

// Plays one action through the messages the control would get from a mouse or keyboard. Both
// outcomes leave a sentence in effect: on true what was done, on false why the control did not
// take it.
bool PlayOnControl(HWND c, const ui::Action& a, std::string* effect) {
  bool button = IsClass(c, u"Button");
  switch (a.kind) {
    case ActionKind::kClick:
      if (button) {
        SendMessageW(c, BM_CLICK, 0, 0);
      } else {
        RECT r;
        GetClientRect(c, &r);
        // The point is halfway across and at most 8 pixels down: a client area of 120 by 200 gives
        // (60, 8), one of 120 by 10 gives (60, 5).
        LPARAM at = MAKELPARAM(r.right / 2, std::min<LONG>(r.bottom / 2, 8));
        SendMessageW(c, WM_LBUTTONDOWN, 0, at);
        // The handler of the first message may destroy the window, so it is tested again before
        // the second.
        if (IsWindow(c)) SendMessageW(c, WM_LBUTTONUP, 0, at);
      }
      *effect = "clicked " + Id(c);
      return true;
    case ActionKind::kDrag: {
      // A person's drag: the button goes down at the start, the pointer
      // moves there in four steps with the button held, and it comes up
      // at the end; the button's state reads down in between.
      auto at = [](POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); };
      // Set before the message goes out, so that a handler asking for the button's state already
      // finds it down.
      SetLeftButtonDown(true);
      SendMessageW(c, WM_LBUTTONDOWN, MK_LBUTTON, at(a.from));
      for (int step = 1; step <= 4 && IsWindow(c); ++step) {
        // The division comes last, so the fourth step lands exactly on the end point. From x 0 to
        // 10 the steps are 2, 5, 7 and 10.
        const POINT p{a.from.x + (a.to.x - a.from.x) * step / 4, a.from.y + (a.to.y - a.from.y) * step / 4};
        SendMessageW(c, WM_MOUSEMOVE, MK_LBUTTON, at(p));
      }
      // Released even when the window has gone during the drag; otherwise the button would stay
      // down for later actions.
      SetLeftButtonDown(false);
      if (IsWindow(c)) SendMessageW(c, WM_LBUTTONUP, 0, at(a.to));
      *effect = "dragged in " + Id(c);
      return true;
    }
    case ActionKind::kCheck: {
      if (!button) {
        *effect = "control " + Id(c) + " is no button";
        return false;
      }
      // A negative index means that no state was given, and asks for checked.
      int want = a.index < 0 ? 1 : a.index;
      // Clicks until the wanted state is reached. Three tries cover the cycle of a three-state
      // box, where going from checked (1) to unchecked (0) takes two clicks. The limit also ends
      // the loop for a checked radio button, which a click cannot uncheck.
      for (int i = 0; i < 3 && IsWindow(c) && SendMessageW(c, BM_GETCHECK, 0, 0) != want; ++i) {
        SendMessageW(c, BM_CLICK, 0, 0);
        DWORD kind = static_cast<DWORD>(GetWindowLongW(c, GWL_STYLE)) & BS_TYPEMASK;
        // Other kinds do not change their own check, so they get a single click, and the parent's
        // handler decides what the state read below will be.
        if (kind != BS_AUTOCHECKBOX && kind != BS_AUTO3STATE && kind != BS_AUTORADIOBUTTON) break;
      }
      // A window destroyed by its click reports -1, which cannot equal the wanted state, so the
      // action fails.
      LRESULT now = IsWindow(c) ? SendMessageW(c, BM_GETCHECK, 0, 0) : -1;
      *effect = "check " + Id(c) + " now " + std::to_string(now);
      return now == want;
    }
    case ActionKind::kType: {
      if (IsClass(c, u"Edit")) return TypeInto(c, a.text, effect);
      if (IsClass(c, u"ComboBox")) {
        // The edit is null for a combo box with a plain selection field, which then falls through
        // to the refusal.
        if (HWND e = ComboEdit(c)) return TypeInto(e, a.text, effect);
        *effect = "combo box " + Id(c) + " takes no typing";
        return false;
      }
      if (IsClass(c, DATETIMEPICK_CLASSW)) return TypeIntoPicker(c, a.text, effect);
      *effect = "control " + Id(c) + " takes no typing";
      return false;
    }
    case ActionKind::kPickIndex: case ActionKind::kPickText: {
      bool byText = a.kind == ActionKind::kPickText;
      // Keys held make a click on a list view's row select several rows;
      // nothing else takes them.
      if (a.keysHeld != 0 && !IsClass(c, WC_LISTVIEWW)) {
        *effect = "control " + Id(c) + " is no list view: no keys are held on its click";
        return false;
      }
      if (IsClass(c, u"ListBox")) {
        int i = byText ? IndexOf(c, LB_FINDSTRINGEXACT, a.text) : a.index;
        int count = static_cast<int>(SendMessageW(c, LB_GETCOUNT, 0, 0));
        // Catches a text that was not found as well as an index outside the list.
        if (i < 0 || i >= count) {
          *effect = "no such entry in list " + Id(c);
          return false;
        }
        RECT r{};
        // The entry is scrolled into view before its rectangle is read, because the rectangle
        // depends on the scroll position and the click must land on the entry.
        SendMessageW(c, LB_SETTOPINDEX, static_cast<WPARAM>(i), 0);
        SendMessageW(c, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        SendMessageW(c, WM_LBUTTONDOWN, 0, MAKELPARAM(r.left + 1, r.top + 1));
        SendMessageW(c, WM_LBUTTONUP, 0, MAKELPARAM(r.left + 1, r.top + 1));
        *effect = "picked entry " + std::to_string(i) + " of list " + Id(c);
        return true;
      }
      if (IsClass(c, u"ComboBox")) {
        int i = byText ? IndexOf(c, CB_FINDSTRINGEXACT, a.text) : a.index;
        if (!PickComboEntry(c, i)) {
          *effect = "no such entry in combo box " + Id(c);
          return false;
        }
        *effect = "picked entry " + std::to_string(i) + " of combo box " + Id(c);
        return true;
      }
      return PickCommonEntry(c, a, effect);
    }
    case ActionKind::kDoubleClick: {
      // A person's double click: down, up, the double click, up.
      LPARAM at = 0;
      // An index of 0 or more aims at an entry and needs a list box; a negative one double-clicks
      // the control itself, at the same point as a plain click.
      if (a.index >= 0) {
        if (!IsClass(c, u"ListBox") || a.index >= static_cast<int>(SendMessageW(c, LB_GETCOUNT, 0, 0))) {
          *effect = "no entry " + std::to_string(a.index) + " in list " + Id(c);
          return false;
        }
        RECT r{};
        SendMessageW(c, LB_SETTOPINDEX, static_cast<WPARAM>(a.index), 0);
        SendMessageW(c, LB_GETITEMRECT, static_cast<WPARAM>(a.index), reinterpret_cast<LPARAM>(&r));
        at = MAKELPARAM(r.left + 1, r.top + 1);
      } else {
        RECT r;
        GetClientRect(c, &r);
        at = MAKELPARAM(r.right / 2, std::min<LONG>(r.bottom / 2, 8));
      }
      // A handler may close the window at any of the four messages, so each is preceded by a test.
      for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
        if (!IsWindow(c)) break;
        SendMessageW(c, message, 0, at);
      }
      *effect = "double-clicked " + Id(c);
      return true;
    }
    case ActionKind::kScroll: {
      if (IsClass(c, u"ScrollBar")) {
        HWND parent = GetAncestor(c, GA_PARENT);
        UINT msg = (GetWindowLongW(c, GWL_STYLE) & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
        // A scroll bar control reports to its parent, with its own handle in the last parameter.
        // The parent hears tracking, the final position and the end of the scroll; the position
        // read back afterwards shows what it made of them.
        SendMessageW(parent, msg, MAKEWPARAM(SB_THUMBTRACK, a.index), reinterpret_cast<LPARAM>(c));
        SendMessageW(parent, msg, MAKEWPARAM(SB_THUMBPOSITION, a.index), reinterpret_cast<LPARAM>(c));
        SendMessageW(parent, msg, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(c));
        *effect = "scroll bar " + Id(c) + " dragged to " + std::to_string(a.index) + ", now " +
                  std::to_string(SendMessageW(c, SBM_GETPOS, 0, 0));
        return true;
      }
      return ScrollCommon(c, a.index, effect);
    }
    default:
      *effect = "not an action for a control";
      return false;
  }
}

}  // namespace uiwin
}  // namespace plat
