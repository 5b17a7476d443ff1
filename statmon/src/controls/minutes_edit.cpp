/*
 * Replaces the edit's window procedure and steers typing so that the text stays between 1 and 10.
 * WM_KEYDOWN handles the edits that need a fixed result, and WM_CHAR lets a digit through only
 * when it replaces the whole text. The original procedures are kept in a map shared by all
 * attached edits, guarded by a mutex.
 */
#include "controls/minutes_edit.h"

#include <map>
#include <mutex>

#include "threads/thread_messages.h"
#include "win/window.h"

namespace statmon {

namespace {

constexpr UINT kNumpad0 = 0x60, kNumpad9 = 0x69, kClear = 0x0C;

std::mutex g_lock;
std::map<HWND, WNDPROC> g_old;

// The lock ends before the procedure found is called, since that call can send messages that come
// back here.
WNDPROC OldProc(HWND edit) {
  std::lock_guard<std::mutex> l(g_lock);
  auto it = g_old.find(edit);
  return it == g_old.end() ? nullptr : it->second;
}

// With zero false the range starts at 1, which separates digits that can stand alone from 0.
bool MainDigit(UINT key, bool zero) { return key >= (zero ? '0' : '1') && key <= '9'; }
bool PadDigit(UINT key, bool zero) { return key >= (zero ? kNumpad0 : kNumpad0 + 1) && key <= kNumpad9; }

void Notify(HWND edit) {
  if (HWND parent = GetParent(edit)) SendMessageW(parent, kEditChanged, 0, 0);
}

void SetTo(HWND edit, const char16_t* text) {
  SetWindowTextW(edit, text);
  Notify(edit);
}

LRESULT CALLBACK Proc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC old = OldProc(edit);
  auto pass = [&] { return old ? CallWindowProcW(old, edit, message, wParam, lParam) : 0; };
  switch (message) {
    case WM_KEYDOWN: {
      const UINT key = static_cast<UINT>(wParam);
      const bool accepted = MainDigit(key, true) || PadDigit(key, true) || key == VK_BACK || key == kClear ||
                            key == VK_RETURN || key == VK_ESCAPE || key == VK_LEFT || key == VK_RIGHT ||
                            key == VK_DELETE;
      // Letters and other keys stop here, among them the V of Ctrl+V.
      if (!accepted) return 0;
      const int length = GetWindowTextLengthW(edit);
      DWORD s = 0, e = 0;
      SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
      const bool digit = MainDigit(key, false), pad = PadDigit(key, false);
      const bool any = MainDigit(key, true) || PadDigit(key, true);
      // Deleting never empties the field: from "7" or "10" it goes to "1".
      if ((length == 1 || length == 2) && (key == VK_BACK || key == VK_DELETE)) {
        SetTo(edit, u"1");
        return 0;
      }
      if (length == 1 && (digit || pad) && s == 0 && e == 0) {
        SetTo(edit, u"1");
        return 0;
      }
      // A digit typed after a single one can only mean 10: "1" followed by 0, but also "4"
      // followed by 7, gives "10". The WM_CHAR that follows is dropped, because the new text is
      // not selected.
      if (length == 1 && any && s == 1 && e == 1) {
        SetTo(edit, u"10");
        return 0;
      }
      if (length == 2 && any && ((s == 0 && e == 1) || (s == 1 && e == 2))) {
        SetTo(edit, u"10");
        return 0;
      }
      return pass();
    }
    case WM_CHAR: {
      const char16_t ch = static_cast<char16_t>(wParam);
      const int length = GetWindowTextLengthW(edit);
      DWORD s = 0, e = 0;
      SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
      const bool whole = (length == 1 && s == 0 && e == 1) || (length == 2 && s == 0 && e == 2);
      // A 0 is refused even over a full selection, as is the backspace character.
      if (ch < u'1' || ch > u'9' || !whole) return 0;
      const LRESULT r = pass();
      // The parent is told after the edit has taken the digit, so it can read the new text.
      Notify(edit);
      return r;
    }
    case WM_RBUTTONDOWN:
    case WM_CONTEXTMENU:
      return 0;  // no context menu, so no clipboard commands
    case WM_NCDESTROY: {
      // The original procedure runs first and without the lock, because messages it sends look up
      // the map again.
      const LRESULT r = pass();
      std::lock_guard<std::mutex> l(g_lock);
      g_old.erase(edit);
      return r;
    }
    default:
      return pass();
  }
}

}  // namespace

bool CBDEditControl::Attach(HWND edit) {
  if (!edit) return false;
  const auto old = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  if (!old) return false;
  std::lock_guard<std::mutex> l(g_lock);
  g_old[edit] = old;
  return true;
}

}  // namespace statmon
