// Windows: creation and destruction, the tree, window data, properties,
// texts, positions, visibility, enabling, activation and focus. Handle
// values are never reused, so a stale handle of a closed window stays
// invalid.
#include <atomic>
#include <algorithm>
#include <cstring>

#include "core/internal.h"
#include "win/error.h"
#include "win/sync.h"

namespace plat {
namespace uiwin {

// The window functions share this one State, built on the first call and never freed. Its lock is
// recursive, so a function that holds it can call another that takes it. Records are read and
// changed under the lock, while messages are sent after it is let go, because a window procedure
// may call back in or close windows. After sending, code must therefore look a handle up again
// instead of keeping a Wnd pointer.
State& S() {
  static State* s = new State;  // windows may be asked about from exit handlers
  return *s;
}

// The pointer belongs to the map: use it only while holding the lock, since DestroyWindow takes
// records out under that same lock.
Wnd* Find(HWND window, bool setError) {
  State& s = S();
  // A null handle skips the lookup and counts as not found, which lets loops climb with
  // Find(w->parent, false) and end above the top window.
  auto it = window ? s.windows.find(Key(window)) : s.windows.end();
  if (it == s.windows.end() || !it->second) {
    if (setError) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return it->second.get();
}

namespace {

// Covers the small letters of ASCII and Latin-1, whose capitals lie 32 lower: 0xE9 becomes 0xC9.
// 0xF7 is the division sign, not a letter, and 0xFF stays as it is because its capital lies
// outside Latin-1.
char16_t Fold(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
  return c;
}

}  // namespace

// Folding maps one character to one character, so names of different lengths can be turned away
// before any comparison.
bool SameName(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Fold(a[i]) != Fold(b[i])) return false;
  }
  return true;
}

// An integer atom passed in place of a pointer becomes its decimal text, so 32770 gives "#32770".
// Classes and properties can then be looked up by one kind of key. Null gives an empty name.
std::u16string NameOf(LPCWSTR name) {
  if (name == nullptr) return std::u16string();
  if (IS_INTRESOURCE(name)) {
    std::string n = "#" + std::to_string(static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(name)));
    return std::u16string(n.begin(), n.end());
  }
  return std::u16string(name);
}

// Gives the width of the frame on each side, which ClientOrigin and ClientSize take off the window
// rectangle. A captioned top-level window has an edge of 3 and a top of 3 + 19 = 22; a bordered
// child with WS_EX_CLIENTEDGE has 1 + 2 = 3 on all sides.
RECT FrameInsets(DWORD style, DWORD exStyle, bool topLevel) {
  RECT r{0, 0, 0, 0};
  int edge = 0;
  // WS_CAPTION is made of two bits, one of them WS_BORDER, so it must be compared whole; a plain
  // bit test would take a merely bordered window for a captioned one.
  if ((style & WS_CAPTION) == WS_CAPTION || (style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
    edge = topLevel ? 3 : ((style & WS_BORDER) ? 1 : 0);
  } else if (style & WS_BORDER) {
    edge = 1;
  }
  if (exStyle & WS_EX_CLIENTEDGE) edge += 2;
  if (exStyle & WS_EX_STATICEDGE) edge += 1;
  r.left = r.right = r.top = r.bottom = edge;
  if ((style & WS_CAPTION) == WS_CAPTION) r.top += (exStyle & WS_EX_TOOLWINDOW) ? 15 : 19;
  return r;
}

// Climbs from the window to its top-level ancestor, adding each position and frame, because a
// child's rect is relative to its parent's client area. A frameless child at (10, 10) in a
// captioned window at (40, 40) gives x = 10 + 40 + 3 = 53 and y = 10 + 40 + 22 = 72. An unknown
// handle gives (0, 0).
POINT ClientOrigin(HWND window) {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  POINT p{0, 0};
  for (Wnd* w = Find(window, false); w; w = Find(w->parent, false)) {
    RECT in = FrameInsets(w->style, w->exStyle, w->parent == nullptr);
    p.x += w->rect.left + in.left;
    p.y += w->rect.top + in.top;
  }
  return p;
}

// A captioned top-level window of 400 by 300 has a client area of 394 by 275. A window smaller
// than its frame gives 0, not a negative size, and so does an unknown handle.
SIZE ClientSize(HWND window) {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  SIZE sz{0, 0};
  Wnd* w = Find(window, false);
  if (!w) return sz;
  RECT in = FrameInsets(w->style, w->exStyle, w->parent == nullptr);
  sz.cx = std::max<LONG>(0, w->rect.right - w->rect.left - in.left - in.right);
  sz.cy = std::max<LONG>(0, w->rect.bottom - w->rect.top - in.top - in.bottom);
  return sz;
}

// Asks through messages instead of reading the record, so the window's procedure decides what its
// text is. Call it without the lock held.
std::u16string WindowText(HWND window) {
  LRESULT n = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  if (n <= 0) return std::u16string();
  // WM_GETTEXT counts the terminator in the buffer size, hence the extra character.
  std::u16string t(static_cast<size_t>(n) + 1, u'\0');
  LRESULT got = SendMessageW(window, WM_GETTEXT, t.size(), reinterpret_cast<LPARAM>(&t[0]));
  // The text may change between the two messages, so the result is cut to what was really copied
  // and never exceeds the first length.
  t.resize(got > 0 ? static_cast<size_t>(std::min<LRESULT>(got, n)) : 0);
  return t;
}

// The name given at creation serves for a window whose class was not found.
std::u16string ClassName(HWND window) {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  Wnd* w = Find(window, false);
  if (!w) return std::u16string();
  return w->cls ? w->cls->name : w->className;
}

bool IsClass(HWND window, const char16_t* name) { return SameName(ClassName(window), name); }

// Takes no lock itself, and the record belongs to the window: the caller must hold the lock for as
// long as it uses the pointer.
DialogRec* DialogOf(HWND window) {
  Wnd* w = Find(window, false);
  return w ? w->dialog.get() : nullptr;
}

}  // namespace uiwin
}  // namespace plat

using plat::uiwin::DialogRec;
using plat::uiwin::Find;
using plat::uiwin::Key;
using plat::uiwin::S;
using plat::uiwin::Wnd;

namespace {

typedef std::lock_guard<std::recursive_mutex> Guard;

// Removes each occurrence of the handle and keeps the order of the rest; a handle that isn't in
// the list changes nothing.
void Unlink(std::vector<HWND>& list, HWND h) { list.erase(std::remove(list.begin(), list.end(), h), list.end()); }

// The procedure chain's entry: the first subclass, else the window's procedure.
LRESULT CallProc(HWND h, UINT m, WPARAM w, LPARAM l) { return SendMessageW(h, m, w, l); }

}  // namespace

// Works in two stages: under the lock the record is filled in and entered in the map and the tree,
// then the messages go out with the lock released. The record must be in place first, because the
// procedure uses the new handle from WM_NCCREATE onwards.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  plat::uiwin::EnsureSystemClasses();
  std::u16string clsName = plat::uiwin::NameOf(className);
  std::shared_ptr<plat::uiwin::ClassRec> cls;
  HWND handle;
  {
    Guard g(S().lock);
    // Message-only windows are kept as ordinary top-level windows without an owner.
    if (parent == HWND_MESSAGE) parent = nullptr;
    Wnd* p = nullptr;
    if (parent) {
      p = Find(parent);
      if (!p) return nullptr;
    }
    cls = plat::uiwin::FindClass(clsName, instance);
    auto w = std::make_unique<Wnd>();
    handle = reinterpret_cast<HWND>(S().nextHandle);
    S().nextHandle += 4;
    w->handle = handle;
    // WS_CHILD without a parent does not make a child. For a window that isn't a child, the parent
    // argument becomes the owner, and the menu argument is a real menu instead of the child's id.
    bool child = (style & WS_CHILD) != 0 && parent != nullptr;
    w->parent = child ? parent : nullptr;
    w->owner = child ? nullptr : parent;
    w->instance = instance;
    w->cls = cls;
    w->className = clsName;
    w->proc = cls ? cls->proc : DefWindowProcW;
    // Visibility is held back until the end, so that ShowWindow sees a change from hidden to shown
    // and sends its messages.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    if (x == CW_USEDEFAULT) x = child ? 0 : 40;
    if (y == CW_USEDEFAULT) y = child ? 0 : 40;
    if (width == CW_USEDEFAULT) width = 400;
    if (height == CW_USEDEFAULT) height = 300;
    // Negative sizes count as 0, which keeps right >= left and bottom >= top.
    w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    w->id = child ? reinterpret_cast<UINT_PTR>(menu) : 0;
    w->menu = child ? nullptr : menu;
    // A resource id is a small number in place of a pointer and must not be read as a string.
    w->text = windowName && !IS_INTRESOURCE(windowName) ? std::u16string(windowName) : std::u16string();
    w->threadId = GetCurrentThreadId();
    w->disabled = (style & WS_DISABLED) != 0;
    if (cls) {
      w->extra.assign(static_cast<size_t>(std::max(0, cls->wndExtra)), 0);
      // Balanced by the decrement in DestroyWindow, so the class knows how many of its windows
      // exist.
      cls->windows++;
    }
    for (auto& sb : w->scroll) {
      sb.cbSize = sizeof(SCROLLINFO);
      sb.nMax = 100;
    }
    if (w->parent) {
      // The front of the list is the top of the z-order, so a new child starts below its siblings.
      p->children.push_back(handle);
    } else {
      S().topLevel.push_back(handle);
    }
    S().windows[Key(handle)] = std::move(w);
  }
  // A window whose class was not found still gets a handle and DefWindowProcW, but none of the
  // creation messages.
  if (!cls) {
    if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOWNA);
    return handle;
  }
  CREATESTRUCTW cs{};
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.x = x;
  cs.y = y;
  cs.cx = width;
  cs.cy = height;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;
  // The procedure can refuse creation by answering 0 to WM_NCCREATE or -1 to WM_CREATE. After a
  // refused WM_NCCREATE, WM_CREATE is not sent. DestroyWindow then undoes the entries in the map,
  // the tree and the class count.
  if (!CallProc(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
      CallProc(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  // The procedure may have closed its own window during WM_CREATE; the handle must not be used or
  // returned then.
  if (!IsWindow(handle)) return nullptr;
  SIZE cl = plat::uiwin::ClientSize(handle);
  CallProc(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cl.cx, cl.cy));
  CallProc(handle, WM_MOVE, 0, MAKELPARAM(x, y));
  if ((style & WS_CHILD) && parent && !(exStyle & WS_EX_NOPARENTNOTIFY)) {
    CallProc(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, reinterpret_cast<UINT_PTR>(menu)),
             reinterpret_cast<LPARAM>(handle));
  }
  // The handlers of the messages above may also have closed the window, so it is checked again
  // before showing and before returning.
  if ((style & WS_VISIBLE) && IsWindow(handle)) ShowWindow(handle, SW_SHOWNA);
  return IsWindow(handle) ? handle : nullptr;
}

// Runs in three steps: collect and mark the windows under the lock, send the messages without it,
// then take the records out under the lock again. The records stay findable through WM_NCDESTROY,
// so handlers can still read their window data and properties.
BOOL DestroyWindow(HWND window) {
  std::vector<HWND> order;  // the window, then the windows below it, level by level
  {
    Guard g(S().lock);
    Wnd* w = Find(window);
    if (!w) return FALSE;
    // A handler that destroys a window already being closed gets TRUE at once, and the outer call
    // finishes the work. This stops endless recursion from WM_DESTROY.
    if (w->destroying) return TRUE;
    order.push_back(window);
    // The list grows while it is walked, so the loop uses an index; an iterator would break when
    // insert reallocates. For A with children B and C, and B with child D, the order is A, B, C,
    // D.
    for (size_t i = 0; i < order.size(); ++i) {
      Wnd* at = Find(order[i], false);
      if (at) order.insert(order.end(), at->children.begin(), at->children.end());
    }
    // Windows this one owns go first, as the original platform does.
    for (auto& kv : S().windows) {
      if (kv.second && kv.second->owner == window) order.push_back(kv.first ? reinterpret_cast<HWND>(kv.first) : nullptr);
    }
    // Marks them all before the first message, so that a handler closing another window of the
    // list does not start a second destruction.
    for (HWND h : order) {
      if (Wnd* at = Find(h, false)) at->destroying = true;
    }
  }
  HWND parent = GetParent(window);
  if (parent && !(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_NOPARENTNOTIFY)) {
    SendMessageW(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, GetDlgCtrlID(window)),
                 reinterpret_cast<LPARAM>(window));
  }
  // Hiding comes before WM_DESTROY, while the window is still in the tree, so that ShowWindow can
  // repaint the parent and drop a focus inside the window.
  if (IsWindowVisible(window)) ShowWindow(window, SW_HIDE);
  for (HWND h : order) SendMessageW(h, WM_DESTROY, 0, 0);
  // WM_DESTROY goes from parents to children, WM_NCDESTROY the other way: with A, B, C, D above it
  // reaches D first and A last, so a window gets it after those below it.
  for (auto it = order.rbegin(); it != order.rend(); ++it) SendMessageW(*it, WM_NCDESTROY, 0, 0);
  std::vector<std::unique_ptr<Wnd>> dead;  // freed after the lock is let go
  {
    Guard g(S().lock);
    plat::uiwin::State& s = S();
    for (HWND h : order) {
      auto it = s.windows.find(Key(h));
      if (it == s.windows.end() || !it->second) continue;
      Wnd* w = it->second.get();
      if (w->parent) {
        // Parents stand before their children in the order, so the parent's record may be gone
        // already; there is no list left to tidy then.
        if (Wnd* p = Find(w->parent, false)) Unlink(p->children, h);
      } else {
        Unlink(s.topLevel, h);
      }
      if (w->cls) w->cls->windows--;
      // Activation, focus, capture and timers must not go on naming a closed window.
      if (s.active == h) s.active = nullptr;
      if (s.focus == h) s.focus = nullptr;
      if (s.capture == h) s.capture = nullptr;
      s.timers.erase(std::remove_if(s.timers.begin(), s.timers.end(),
                                    [h](const plat::uiwin::Timer& t) { return t.window == h; }),
                     s.timers.end());
      // The record is moved out before its entry is erased, so erasing frees no Wnd while the lock
      // is held. w must not be used once the record is released.
      dead.push_back(std::move(it->second));
      s.windows.erase(it);
    }
  }
  return TRUE;
}

BOOL IsWindow(HWND window) {
  Guard g(S().lock);
  return Find(window, false) ? TRUE : FALSE;
}

// Falls back to the owner for a top-level window; callers that need the true parent use
// GetAncestor with GA_PARENT.
HWND GetParent(HWND window) {
  Guard g(S().lock);
  Wnd* w = Find(window);
  if (!w) return nullptr;
  return w->parent ? w->parent : w->owner;
}

// GA_ROOT climbs parents only, while GA_ROOTOWNER also crosses from a top-level window to its
// owner. For a dialog owned by a button inside window A, GA_ROOT gives the dialog and GA_ROOTOWNER
// gives A.
HWND GetAncestor(HWND window, UINT flags) {
  Guard g(S().lock);
  Wnd* w = Find(window, false);
  if (!w) return nullptr;
  if (flags == GA_PARENT) return w->parent;
  if (flags != GA_ROOT && flags != GA_ROOTOWNER) return nullptr;
  while (w->parent) w = Find(w->parent, false);
  if (flags == GA_ROOTOWNER) {
    // The owner may have been closed, as the handle is kept on its own; the climb then ends at the
    // last window still found.
    while (w->owner && Find(w->owner, false)) {
      w = Find(w->owner, false);
      while (w->parent) w = Find(w->parent, false);
    }
  }
  return w->handle;
}

// Both handles are checked before anything is unlinked, so a failed call leaves the tree as it
// was. Null is returned on failure and also for a window that had no parent before.
HWND SetParent(HWND child, HWND newParent) {
  Guard g(S().lock);
  Wnd* w = Find(child);
  if (!w) return nullptr;
  if (newParent && !Find(newParent)) return nullptr;
  HWND old = w->parent;
  if (old) {
    if (Wnd* p = Find(old, false)) Unlink(p->children, child);
  } else {
    Unlink(S().topLevel, child);
  }
  w->parent = newParent;
  if (newParent) {
    Find(newParent, false)->children.push_back(child);
    // ShowWindow tells children from top-level windows by this bit, so it must follow the new
    // parent.
    w->style |= WS_CHILD;
  } else {
    S().topLevel.push_back(child);
  }
  return old;
}

// Looks at the whole chain of parents, so grandchildren count. A window is not its own child, and
// owners are not followed.
BOOL IsChild(HWND parent, HWND window) {
  Guard g(S().lock);
  Wnd* w = Find(window, false);
  while (w && w->parent) {
    if (w->parent == parent) return TRUE;
    w = Find(w->parent, false);
  }
  return FALSE;
}

HWND GetDesktopWindow(void) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x10000)); }

HWND GetWindow(HWND window, UINT relation) {
  Guard g(S().lock);
  Wnd* w = Find(window);
  if (!w) return nullptr;
  if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (relation == GW_OWNER) return w->owner;
  // Siblings are the parent's children, or the other top-level windows when there is no parent.
  std::vector<HWND>* list = &S().topLevel;
  if (w->parent) list = &Find(w->parent, false)->children;
  if (list->empty()) return nullptr;
  auto it = std::find(list->begin(), list->end(), window);
  switch (relation) {
    case GW_HWNDFIRST: return list->front();
    case GW_HWNDLAST: return list->back();
    // The list runs from top to bottom, so the next window is the one below and the previous one
    // the one above.
    case GW_HWNDNEXT: return (it == list->end() || it + 1 == list->end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == list->end() || it == list->begin()) ? nullptr : *(it - 1);
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

HWND GetTopWindow(HWND window) {
  if (!window) {
    Guard g(S().lock);
    return S().topLevel.empty() ? nullptr : S().topLevel.front();
  }
  return GetWindow(window, GW_CHILD);
}

namespace {

// Returns a copy, so callers can run callbacks without the lock while the real list changes.
std::vector<HWND> ChildrenOf(HWND parent) {
  Guard g(S().lock);
  Wnd* w = Find(parent, false);
  return w ? w->children : std::vector<HWND>();
}

// Visits a child before the windows below it and then its next sibling. A false from the callback
// passes up through the levels and ends the whole walk.
bool EnumBelow(HWND parent, WNDENUMPROC proc, LPARAM data) {
  for (HWND c : ChildrenOf(parent)) {
    // An earlier callback may have closed this window after the copy was taken.
    if (!IsWindow(c)) continue;
    if (!proc(c, data)) return false;
    if (!EnumBelow(c, proc, data)) return false;
  }
  return true;
}

}  // namespace

// Returns TRUE even when the callback ended the walk early.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM data) {
  if (!proc) return FALSE;
  EnumBelow(parent, proc, data);
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM data) {
  std::vector<HWND> tops;
  {
    Guard g(S().lock);
    // Works on a copy, since the callback may open or close windows.
    tops = S().topLevel;
  }
  for (HWND h : tops) {
    if (IsWindow(h) && !proc(h, data)) break;
  }
  return TRUE;
}

// FALSE means that the thread has no top-level window; stopping early still gives TRUE.
BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM data) {
  std::vector<HWND> tops;
  {
    Guard g(S().lock);
    for (HWND h : S().topLevel) {
      // The result needs no null check: topLevel and the map are changed together under one hold
      // of the lock.
      if (Find(h, false)->threadId == threadId) tops.push_back(h);
    }
  }
  for (HWND h : tops) {
    if (IsWindow(h) && !proc(h, data)) break;
  }
  return tops.empty() ? FALSE : TRUE;
}

// Searches one level only, from top to bottom. A null class or window name matches anything. With
// childAfter the search starts behind that window, and finds nothing if it isn't in the list.
HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName) {
  std::vector<HWND> list;
  {
    Guard g(S().lock);
    list = parent ? (Find(parent) ? Find(parent, false)->children : std::vector<HWND>()) : S().topLevel;
  }
  bool started = childAfter == nullptr;
  std::u16string cls = plat::uiwin::NameOf(className);
  for (HWND h : list) {
    if (!started) {
      started = h == childAfter;
      continue;
    }
    if (className && !plat::uiwin::SameName(plat::uiwin::ClassName(h), cls)) continue;
    if (windowName) {
      Guard g(S().lock);
      Wnd* w = Find(h, false);
      // Compares the stored text exactly, case included, and sends no message; class names are
      // compared without regard to case.
      if (!w || w->text != windowName) continue;
    }
    return h;
  }
  return nullptr;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) { return FindWindowExW(nullptr, nullptr, className, windowName); }

DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId) {
  Guard g(S().lock);
  Wnd* w = Find(window);
  if (!w) return 0;
  if (processId) *processId = GetCurrentProcessId();
  return w->threadId;
}

// ---- window data ----

LONG_PTR GetWindowLongPtrW(HWND window, int index) {
  Guard g(S().lock);
  Wnd* w = Find(window);
  if (!w) return 0;
  if (index >= 0) {
    // For a dialog these three offsets are answered from its DialogRec, not from the extra bytes.
    if (w->dialog && (index == DWLP_MSGRESULT || index == DWLP_DLGPROC || index == DWLP_USER)) {
      if (index == DWLP_MSGRESULT) return w->dialog->msgResult;
      if (index == DWLP_DLGPROC) return reinterpret_cast<LONG_PTR>(w->dialog->proc);
      return w->dialog->user;
    }
    // The whole value must fit: with 16 extra bytes and an 8-byte LONG_PTR, 8 is the last offset
    // accepted.
    if (static_cast<size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    LONG_PTR v;
    // The offset need not be aligned for a LONG_PTR, so the bytes are copied instead of read
    // through a cast pointer.
    memcpy(&v, &w->extra[static_cast<size_t>(index)], sizeof v);
    return v;
  }
  switch (index) {
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    // Visibility and the disabled state live in fields of their own, and are put back into the
    // style here.
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style | (w->visible ? WS_VISIBLE : 0) |
                                                                     (w->disabled ? WS_DISABLED : 0)));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
    case GWLP_USERDATA: return w->userData;
    case GWLP_ID: return static_cast<LONG_PTR>(w->id);
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  // Only the two style cases leave the locked block below; they carry these values out so that the
  // message can be sent without the lock. The other cases return from inside it.
  DWORD oldStyle = 0, newStyle = 0;
  int styleKind = 0;
  LONG_PTR old = 0;
  {
    Guard g(S().lock);
    Wnd* w = Find(window);
    if (!w) return 0;
    // 0 can be a valid old value, so the error is cleared first; a caller can then tell it from an
    // invalid index.
    SetLastError(0);
    if (index >= 0) {
      if (w->dialog && (index == DWLP_MSGRESULT || index == DWLP_DLGPROC || index == DWLP_USER)) {
        LONG_PTR* slot = index == DWLP_MSGRESULT ? &w->dialog->msgResult
                         : index == DWLP_USER    ? &w->dialog->user
                                                 : nullptr;
        if (slot) {
          old = *slot;
          *slot = value;
        } else {
          old = reinterpret_cast<LONG_PTR>(w->dialog->proc);
          w->dialog->proc = reinterpret_cast<DLGPROC>(value);
        }
        return old;
      }
      if (static_cast<size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
      }
      memcpy(&old, &w->extra[static_cast<size_t>(index)], sizeof old);
      memcpy(&w->extra[static_cast<size_t>(index)], &value, sizeof value);
      return old;
    }
    switch (index) {
      case GWLP_WNDPROC:
        old = reinterpret_cast<LONG_PTR>(w->proc);
        w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
      case GWLP_HWNDPARENT:
        old = reinterpret_cast<LONG_PTR>(w->owner);
        if (!w->parent) w->owner = reinterpret_cast<HWND>(value);
        return old;
      case GWL_STYLE:
        oldStyle = w->style | (w->visible ? WS_VISIBLE : 0) | (w->disabled ? WS_DISABLED : 0);
        newStyle = static_cast<DWORD>(value);
        // The two bits are stripped because the fields below hold them; leaving them in would make
        // GetWindowLongPtrW report a state that has since changed.
        w->style = newStyle & ~(WS_VISIBLE | WS_DISABLED);
        w->disabled = (newStyle & WS_DISABLED) != 0;
        w->visible = (newStyle & WS_VISIBLE) != 0;
        styleKind = GWL_STYLE;
        break;
      case GWL_EXSTYLE:
        oldStyle = w->exStyle;
        newStyle = static_cast<DWORD>(value);
        w->exStyle = newStyle;
        styleKind = GWL_EXSTYLE;
        break;
      case GWLP_USERDATA:
        old = w->userData;
        w->userData = value;
        return old;
      case GWLP_ID:
        old = static_cast<LONG_PTR>(w->id);
        w->id = static_cast<UINT_PTR>(value);
        return old;
      case GWLP_HINSTANCE:
        old = reinterpret_cast<LONG_PTR>(w->instance);
        w->instance = reinterpret_cast<HINSTANCE>(value);
        return old;
      default:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
  }
  // Laid out like STYLESTRUCT, old style first, which is what handlers of WM_STYLECHANGED read.
  struct {
    DWORD oldStyle, newStyle;
  } change{oldStyle, newStyle};
  SendMessageW(window, WM_STYLECHANGED, static_cast<WPARAM>(styleKind), reinterpret_cast<LPARAM>(&change));
  InvalidateRect(window, nullptr, TRUE);
  return static_cast<LONG_PTR>(static_cast<LONG>(oldStyle));
}

// Keeps only the low 32 bits, so on 64-bit builds pointers must go through GetWindowLongPtrW.
LONG GetWindowLongW(HWND window, int index) { return static_cast<LONG>(GetWindowLongPtrW(window, index)); }
LONG SetWindowLongW(HWND window, int index, LONG value) {
  return static_cast<LONG>(SetWindowLongPtrW(window, index, value));
}

ULONG_PTR GetClassLongPtrW(HWND window, int index) {
  Guard g(S().lock);
  Wnd* w = Find(window);
  // A window whose class was not found has no class data and answers 0.
  if (!w || !w->cls) return 0;
  switch (index) {
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(w->cls->background);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(w->cls->proc);
    case GCL_STYLE: return w->cls->style;
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
}

// ---- properties ----

BOOL SetPropW(HWND window, LPCWSTR name, HANDLE data) {
  Guard g(S().lock);
  Wnd* w = Find(window);
  if (!w || !name) return FALSE;
  std::u16string key = plat::uiwin::NameOf(name);
  // Names are compared without regard to case, and an existing entry is replaced, so a name stands
  // in the list once and GetPropW can stop at the first match.
  for (auto& p : w->props) {
    if (plat::uiwin::SameName(p.first, key)) {
      p.second = data;
      return TRUE;
    }
  }
  w->props.emplace_back(key, data);
  return TRUE;
}

HANDLE GetPropW(HWND window, LPCWSTR name) {
  Guard g(S().lock);
  Wnd* w = Find(window, false);
  if (!w || !name) return nullptr;
  std::u16string key = plat::uiwin::NameOf(name);
  for (auto& p : w->props) {
    if (plat::uiwin::SameName(p.first, key)) return p.second;
  }
  return nullptr;
}

// Hands the stored value back and frees nothing; whatever the handle refers to remains the
// caller's to release.
HANDLE RemovePropW(HWND window, LPCWSTR name) {
  Guard g(S().lock);
  Wnd* w = Find(window, false);
  if (!w || !name) return nullptr;
  std::u16string key = plat::uiwin::NameOf(name);
  for (auto it = w->props.begin(); it != w->props.end(); ++it) {
    if (plat::uiwin::SameName(it->first, key)) {
      HANDLE h = it->second;
      w->props.erase(it);
      return h;
    }
  }
  return nullptr;
}

// Walks a copy, so the callback may add or remove properties. Returns the callback's last answer,
// where 0 stops the walk, or -1 when there was nothing to visit.
int EnumPropsW(HWND window, PROPENUMPROCW proc) {
  std::vector<std::pair<std::u16string, HANDLE>> props;
  {
    Guard g(S().lock);
    Wnd* w = Find(window, false);
    if (!w || !proc) return -1;
    props = w->props;
  }
  int last = -1;
  for (auto& p : props) {
    last = proc(window, p.first.c_str(), p.second);
    if (!last) break;
  }
  return last;
}

// ---- texts ----

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
  if (!IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // A null text is sent as an empty string, so the handler gets a valid pointer.
  return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u"")) ? TRUE : FALSE;
}

int GetWindowTextLengthW(HWND window) {
  if (!IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

int GetWindowTextW(HWND window, LPWSTR buffer, int bufferMax) {
  if (!IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    if (buffer && bufferMax > 0) buffer[0] = 0;
    return 0;
  }
  if (!buffer || bufferMax <= 0) return 0;
  // Ends the string first, so the buffer is readable even if the procedure copies nothing.
  buffer[0] = 0;
  return static_cast<int>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(bufferMax),
                                       reinterpret_cast<LPARAM>(buffer)));
}

int GetClassNameW(HWND window, LPWSTR buffer, int bufferMax) {
  if (!IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (!buffer || bufferMax <= 0) return 0;
  std::u16string n = plat::uiwin::ClassName(window);
  // Leaves room for the terminator: "Button" in a buffer of 4 becomes "But", and 3 is returned.
  size_t c = std::min(n.size(), static_cast<size_t>(bufferMax - 1));
  n.copy(buffer, c);
  buffer[c] = 0;
  return static_cast<int>(c);
}

// ---- positions and visibility ----

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  // Both rectangles are kept so that, once the lock is released, only real changes lead to
  // messages and repainting.
  RECT before, after;
  bool moved, sized;
  {
    Guard g(S().lock);
    Wnd* w = Find(window);
    if (!w) return FALSE;
    before = w->rect;
    after = before;
    if (!(flags & SWP_NOMOVE)) {
      // A move keeps the size: (10, 10, 110, 60) moved to (50, 20) becomes (50, 20, 150, 70).
      after.right = x + (before.right - before.left);
      after.bottom = y + (before.bottom - before.top);
      after.left = x;
      after.top = y;
    }
    if (!(flags & SWP_NOSIZE)) {
      // Measured from the new left and top, so a move and a resize in one call combine.
      after.right = after.left + std::max(0, cx);
      after.bottom = after.top + std::max(0, cy);
    }
    w->rect = after;
    if (!(flags & SWP_NOZORDER)) {
      std::vector<HWND>& list = w->parent ? Find(w->parent, false)->children : S().topLevel;
      // The window leaves the list before the search below, so it cannot appear twice.
      Unlink(list, window);
      if (insertAfter == HWND_BOTTOM) {
        list.push_back(window);
      } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        list.insert(list.begin(), window);
      } else {
        auto it = std::find(list.begin(), list.end(), insertAfter);
        // Places the window directly below insertAfter, or at the bottom when that isn't a
        // sibling.
        list.insert(it == list.end() ? list.end() : it + 1, window);
      }
    }
    moved = after.left != before.left || after.top != before.top;
    sized = (after.right - after.left) != (before.right - before.left) ||
            (after.bottom - after.top) != (before.bottom - before.top);
  }
  if (flags & SWP_SHOWWINDOW) ShowWindow(window, SW_SHOWNA);
  if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
  if (moved || sized) {
    WINDOWPOS wp{window, insertAfter, after.left, after.top, after.right - after.left, after.bottom - after.top, flags};
    SendMessageW(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    if (moved) SendMessageW(window, WM_MOVE, 0, MAKELPARAM(after.left, after.top));
    if (sized) {
      SIZE cl = plat::uiwin::ClientSize(window);
      SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cl.cx, cl.cy));
    }
    if (!(flags & SWP_NOREDRAW)) {
      // The parent is repainted because the window may have uncovered part of it; the window and
      // those below it are marked separately.
      HWND parent = GetAncestor(window, GA_PARENT);
      InvalidateRect(parent ? parent : window, nullptr, TRUE);
      plat::uiwin::InvalidateTree(window);
    }
  }
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  // SWP_NOZORDER is needed with the null insertAfter, which equals HWND_TOP and would otherwise
  // raise the window.
  return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  if (!rect) return FALSE;
  HWND parent;
  {
    Guard g(S().lock);
    Wnd* w = Find(window);
    if (!w) return FALSE;
    *rect = w->rect;
    parent = w->parent;
  }
  // A child's stored rectangle is relative to its parent's client area and is shifted to the
  // screen here; a top-level one is in screen coordinates already.
  if (parent) {
    POINT o = plat::uiwin::ClientOrigin(parent);
    OffsetRect(rect, o.x, o.y);
  }
  return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  if (!rect || !IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  SIZE sz = plat::uiwin::ClientSize(window);
  *rect = RECT{0, 0, sz.cx, sz.cy};
  return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
  if (!point || !IsWindow(window)) return FALSE;
  POINT o = plat::uiwin::ClientOrigin(window);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
  if (!point || !IsWindow(window)) return FALSE;
  POINT o = plat::uiwin::ClientOrigin(window);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

// A null window stands for the screen. With client origins (53, 72) and (43, 62), each point moves
// by (10, 10). The result packs the horizontal shift in the low word and the vertical one in the
// high word.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  POINT a = from ? plat::uiwin::ClientOrigin(from) : POINT{0, 0};
  POINT b = to ? plat::uiwin::ClientOrigin(to) : POINT{0, 0};
  LONG dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

// The point is in the parent's client coordinates, like the children's rectangles. Right and
// bottom edges lie outside. The first visible hit is the topmost child; with no hit the parent
// itself is returned.
HWND ChildWindowFromPoint(HWND parent, POINT point) {
  if (!IsWindow(parent)) return nullptr;
  for (HWND c : ChildrenOf(parent)) {
    Guard g(S().lock);
    Wnd* w = Find(c, false);
    if (w && w->visible && point.x >= w->rect.left && point.x < w->rect.right && point.y >= w->rect.top &&
        point.y < w->rect.bottom) {
      return c;
    }
  }
  return parent;
}

HWND WindowFromPoint(POINT point) {
  std::vector<HWND> tops;
  {
    Guard g(S().lock);
    tops = S().topLevel;
  }
  for (HWND t : tops) {
    RECT r;
    if (!IsWindowVisible(t) || !GetWindowRect(t, &r) || !PtInRect(&r, point)) continue;
    HWND at = t;
    for (;;) {
      // Each level converts the original screen point anew, since ScreenToClient changes its
      // argument. The descent ends when ChildWindowFromPoint answers with the window itself.
      POINT p = point;
      ScreenToClient(at, &p);
      HWND c = ChildWindowFromPoint(at, p);
      if (!c || c == at) return at;
      at = c;
    }
  }
  return nullptr;
}

namespace {

bool Minimises(int command) {
  return command == SW_SHOWMINIMIZED || command == SW_MINIMIZE || command == SW_SHOWMINNOACTIVE ||
         command == SW_FORCEMINIMIZE;
}
// SW_SHOWMAXIMIZED counts as restoring because no maximised state is kept; IsZoomed answers FALSE
// throughout.
bool Restores(int command) {
  return command == SW_SHOWNORMAL || command == SW_SHOWMAXIMIZED || command == SW_RESTORE ||
         command == SW_SHOWDEFAULT;
}

}  // namespace

// Returns whether the window was visible before, not whether the call worked. The new state is
// stored under the lock, and messages, repainting and activation follow from comparing it with the
// old one.
BOOL ShowWindow(HWND window, int command) {
  bool was;
  bool now;
  bool wasMinimised;
  bool minimised;
  bool topLevel;
  {
    Guard g(S().lock);
    Wnd* w = Find(window);
    if (!w) return FALSE;
    was = w->visible;
    now = command != SW_HIDE;
    w->visible = now;
    topLevel = !(w->style & WS_CHILD);
    wasMinimised = w->minimised;
    if (topLevel && Minimises(command)) w->minimised = true;
    if (Restores(command)) w->minimised = false;
    minimised = w->minimised;
    // The style bit mirrors the minimised field, so that the style read by GetWindowLongPtrW
    // agrees with IsIconic.
    w->style = minimised ? (w->style | WS_MINIMIZE) : (w->style & ~static_cast<DWORD>(WS_MINIMIZE));
  }
  // Showing a window that is already shown, or hiding a hidden one, sends no WM_SHOWWINDOW.
  if (was != now) {
    SendMessageW(window, WM_SHOWWINDOW, now ? TRUE : FALSE, 0);
    if (now) {
      plat::uiwin::InvalidateTree(window);
    } else if (HWND parent = GetAncestor(window, GA_PARENT)) {
      InvalidateRect(parent, nullptr, TRUE);
    }
    // The focus may sit on a window further down, which is hidden along with this one.
    if (!now && (GetFocus() == window || IsChild(window, GetFocus()))) {
      Guard g(S().lock);
      S().focus = nullptr;
    }
  }
  if (wasMinimised && !minimised) plat::uiwin::InvalidateTree(window);
  if (!wasMinimised && minimised) {
    // Going to its icon, the window gives up the activation (SW_SHOWMINIMIZED
    // keeps it) and the keyboard focus.
    if (command != SW_SHOWMINIMIZED && GetActiveWindow() == window) SetActiveWindow(nullptr);
    if (GetFocus() == window || IsChild(window, GetFocus())) {
      Guard g(S().lock);
      S().focus = nullptr;
    }
    return was ? TRUE : FALSE;
  }
  const bool activate = command != SW_HIDE && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                        command != SW_SHOWMINNOACTIVE && command != SW_MINIMIZE && command != SW_FORCEMINIMIZE &&
                        topLevel;
  // Activates only on a real change, so repeating the command on a visible window does not bring
  // the activation back to it.
  if (activate && (was != now || (wasMinimised && !minimised))) SetActiveWindow(window);
  return was ? TRUE : FALSE;
}

// A window counts as visible only if its ancestors are shown too; its own flag alone is not
// enough.
BOOL IsWindowVisible(HWND window) {
  Guard g(S().lock);
  Wnd* w = Find(window, false);
  if (!w) return FALSE;
  for (; w; w = Find(w->parent, false)) {
    if (!w->visible) return FALSE;
    if (!w->parent) break;
  }
  return TRUE;
}

BOOL IsIconic(HWND window) {
  Guard g(S().lock);
  Wnd* w = Find(window, false);
  return w && w->minimised ? TRUE : FALSE;
}
BOOL IsZoomed(HWND) { return FALSE; }
BOOL BringWindowToTop(HWND window) { return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }
HWND GetForegroundWindow(void) { return GetActiveWindow(); }
// SetActiveWindow returns the window active before, which is null if there was none, so IsWindow
// settles whether the call succeeded.
BOOL SetForegroundWindow(HWND window) { return SetActiveWindow(window) != nullptr || IsWindow(window); }

namespace {

// Sets the caption's flash state; the state before. Repaints the frame when
// it changed.
bool SetFlashed(HWND window, bool flashed, int flashes) {
  bool before;
  {
    Guard g(S().lock);
    Wnd* w = Find(window);
    if (!w) return false;
    before = w->flashed;
    w->flashed = flashed;
    // The count only adds up, across calls; CaptionFlashes reports the total.
    w->flashes += flashes;
  }
  if (before != flashed || flashes) plat::uiwin::InvalidateTree(window);
  return before;
}

}  // namespace

bool plat::uiwin::IsCaptionFlashed(HWND window) {
  Guard g(S().lock);
  Wnd* w = Find(window, false);
  return w && w->flashed;
}

int plat::ui::CaptionFlashes(HWND window) {
  Guard g(S().lock);
  Wnd* w = Find(window, false);
  return w ? w->flashes : 0;
}

BOOL FlashWindow(HWND window, BOOL invert) {
  if (!IsWindow(window)) return FALSE;
  if (!invert) return SetFlashed(window, false, 0) ? TRUE : FALSE;
  // Returns the state before the call: the first inverting call on an unflashed caption gives
  // FALSE, the second gives TRUE and turns it back.
  return SetFlashed(window, !plat::uiwin::IsCaptionFlashed(window), 1) ? TRUE : FALSE;
}

BOOL FlashWindowEx(PFLASHWINFO info) {
  if (!info || info->cbSize != sizeof(FLASHWINFO) || !IsWindow(info->hwnd)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // FLASHW_STOP is 0, so it has to be compared as a whole; a bit test could never find it.
  if (info->dwFlags == FLASHW_STOP) return SetFlashed(info->hwnd, false, 0) ? TRUE : FALSE;
  const bool timer = (info->dwFlags & FLASHW_TIMER) != 0;
  // Flashing until stopped ends at once for a window already in front.
  if ((info->dwFlags & FLASHW_TIMERNOFG) == FLASHW_TIMERNOFG && GetActiveWindow() == info->hwnd) {
    return SetFlashed(info->hwnd, false, 0) ? TRUE : FALSE;
  }
  // Flashes are counted at once instead of being timed. With FLASHW_TIMER the caption stays
  // flashed and at least 1 is counted; without it, a uCount of 3 adds 3 and leaves the caption
  // unflashed.
  return SetFlashed(info->hwnd, timer, static_cast<int>(timer ? std::max<UINT>(1, info->uCount) : info->uCount)) ? TRUE
                                                                                                                 : FALSE;
}

// ---- activation, enabling and focus ----

HWND GetActiveWindow(void) {
  Guard g(S().lock);
  // A handle that no longer names a window is dropped on reading, so callers get a live window or
  // null.
  if (S().active && !Find(S().active, false)) S().active = nullptr;
  return S().active;
}

// Null is allowed and leaves no window active. The new state is stored before the messages go out,
// so handlers already see it through GetActiveWindow.
HWND SetActiveWindow(HWND window) {
  HWND previous;
  {
    Guard g(S().lock);
    if (window != nullptr && !Find(window)) return nullptr;
    previous = S().active && Find(S().active, false) ? S().active : nullptr;
    S().active = window;
    // An activated caption stops flashing: it is drawn as the active one.
    if (Wnd* w = window ? Find(window, false) : nullptr) w->flashed = false;
  }
  if (previous != window) {
    // The window losing the activation hears first, and each is told the other's handle.
    // Activating the active window again sends nothing.
    if (previous) SendMessageW(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(window));
    if (window) SendMessageW(window, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
  }
  return previous;
}

BOOL EnableWindow(HWND window, BOOL enable) {
  bool wasDisabled;
  {
    Guard g(S().lock);
    Wnd* w = Find(window);
    if (!w) return FALSE;
    wasDisabled = w->disabled;
    w->disabled = !enable;
  }
  // True exactly when the state changed: a disabled window being enabled compares true with true,
  // an enabled one being disabled false with false.
  if (wasDisabled == !!enable) {
    SendMessageW(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    InvalidateRect(window, nullptr, TRUE);
    if (!enable && GetFocus() == window) {
      Guard g(S().lock);
      S().focus = nullptr;
    }
  }
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
  Guard g(S().lock);
  Wnd* w = Find(window, false);
  return w && !w->disabled ? TRUE : FALSE;
}

HWND GetFocus(void) {
  Guard g(S().lock);
  if (S().focus && !Find(S().focus, false)) S().focus = nullptr;
  return S().focus;
}

// Returns the window that had the focus before. Null can mean that there was none, or that the
// window is unknown or disabled and the focus stayed put.
HWND SetFocus(HWND window) {
  HWND previous = GetFocus();
  if (window == previous) return previous;
  if (window) {
    if (!IsWindow(window)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    if (!IsWindowEnabled(window)) return nullptr;
  }
  {
    Guard g(S().lock);
    // Stored before WM_KILLFOCUS, so the handler of the window losing the focus already sees the
    // new one.
    S().focus = window;
  }
  if (previous && IsWindow(previous)) SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  // That handler may have moved the focus on or closed the window; WM_SETFOCUS is sent only if the
  // focus is still here.
  if (window && GetFocus() == window) {
    HWND root = GetAncestor(window, GA_ROOT);
    if (root && root != GetActiveWindow()) {
      Guard g(S().lock);
      S().active = root;
    }
    SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  }
  return previous;
}

// Only records the handle and returns the one before; DestroyWindow clears it when the captured
// window goes.
HWND SetCapture(HWND window) {
  Guard g(S().lock);
  HWND old = S().capture;
  S().capture = window;
  return old;
}
HWND GetCapture(void) {
  Guard g(S().lock);
  return S().capture;
}
BOOL ReleaseCapture(void) {
  Guard g(S().lock);
  S().capture = nullptr;
  return TRUE;
}
namespace {
// Atomic because GetKeyState reads it without taking the state lock.
std::atomic<bool> g_leftButtonDown{false};
}  // namespace

namespace plat {
namespace uiwin {
void SetLeftButtonDown(bool down) { g_leftButtonDown = down; }
}  // namespace uiwin
}  // namespace plat

// Only the left button has a state: the scripted user's drags hold it.
SHORT GetKeyState(int key) {
  // The high bit means "down" and makes the SHORT negative, so callers may test either the bit or
  // the sign.
  return key == VK_LBUTTON && g_leftButtonDown ? static_cast<SHORT>(0x8000) : static_cast<SHORT>(0);
}
SHORT GetAsyncKeyState(int) { return 0; }

namespace {
POINT g_cursor{0, 0};
}
BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  *point = g_cursor;
  return TRUE;
}
// Only the stored position changes; no mouse message is sent from here.
BOOL SetCursorPos(int x, int y) {
  g_cursor = POINT{x, y};
  return TRUE;
}
namespace {
HCURSOR g_shownCursor = nullptr;
}  // namespace

// Returns the cursor shown before, so that a caller can put it back.
HCURSOR SetCursor(HCURSOR cursor) {
  Guard g(S().lock);
  HCURSOR old = g_shownCursor;
  g_shownCursor = cursor;
  return old;
}
HCURSOR GetCursor(void) {
  Guard g(S().lock);
  return g_shownCursor;
}
// The low 16 bits of the id are added to 0x70000: IDC_ARROW, 0x7F00, gives 0x77F00. Equal ids give
// equal handles, and nothing is allocated.
HCURSOR LoadCursorW(HINSTANCE, LPCWSTR name) {
  // The cursor is never drawn; a distinct stand-in per system cursor.
  return reinterpret_cast<HCURSOR>(0x70000 + (reinterpret_cast<ULONG_PTR>(name) & 0xFFFF));
}
int ShowCursor(BOOL show) { return show ? 1 : 0; }
BOOL MessageBeep(UINT) { return TRUE; }
