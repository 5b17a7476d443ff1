// The window system's own records: windows, classes, thread queues. Every
// file of the window system works on these through the accessors below;
// the global lock is never held while a window procedure runs.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "plat/ui_script.h"
#include "win/commctrl.h"
#include "win/winuser.h"

namespace plat {
namespace uiwin {

struct ClassRec {
  std::u16string name;  // as registered
  UINT style = 0;
  WNDPROC proc = nullptr;
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::u16string menuName;
  bool system = false;
  ATOM atom = 0;
  int windows = 0;
};

struct SubclassEntry {
  SUBCLASSPROC proc;
  UINT_PTR id;
  DWORD_PTR data;
};

// A dialog's own fields (DWLP_*), and whether a modal loop should end.
struct DialogRec {
  DLGPROC proc = nullptr;
  LONG_PTR msgResult = 0;
  LONG_PTR user = 0;
  bool ended = false;
  INT_PTR result = 0;
  int defId = IDOK;
  HFONT font = nullptr;
  HFONT ownFont = nullptr;  // made from the template; freed with the dialog
};

struct Wnd {
  HWND handle = nullptr;
  HWND parent = nullptr;
  HWND owner = nullptr;
  HINSTANCE instance = nullptr;
  std::shared_ptr<ClassRec> cls;  // null: a plain window of an unregistered class name
  std::u16string className;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{0, 0, 0, 0};  // in the parent's client coordinates (top-level: screen)
  UINT_PTR id = 0;
  std::u16string text;
  LONG_PTR userData = 0;
  std::vector<uint8_t> extra;
  std::vector<std::pair<std::u16string, HANDLE>> props;  // atoms as "#n"
  DWORD threadId = 0;
  std::vector<HWND> children;  // in order (first is the top of the Z order)
  HFONT font = nullptr;
  HMENU menu = nullptr;
  bool destroying = false;
  bool disabled = false;
  bool visible = false;
  // A top-level window shown as its icon (WS_MINIMIZE in its style too).
  bool minimised = false;
  // The caption drawn in the other of its active/inactive colours, and how
  // often FlashWindow/FlashWindowEx changed it.
  bool flashed = false;
  int flashes = 0;
  // Painting: the part of the client area waiting for WM_PAINT.
  bool needsPaint = false;
  bool needsErase = false;
  RECT invalid{0, 0, 0, 0};
  SCROLLINFO scroll[2]{};
  std::unique_ptr<DialogRec> dialog;
  std::vector<SubclassEntry> subclasses;
  // A control's own state (owned, freed with the window).
  std::shared_ptr<void> control;
};

struct SentMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result = 0;
  bool done = false;
  bool notify = false;  // nobody waits: free when handled
  DWORD senderThread = 0;
};

struct ThreadQueue {
  DWORD threadId = 0;
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SentMessage>> sent;
  bool quit = false;
  int quitCode = 0;
  int inSend = 0;
  std::condition_variable wake;
};

struct Timer {
  HWND window;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC proc;
  ULONGLONG due;
  DWORD threadId;
};

struct State {
  std::recursive_mutex lock;
  std::map<uintptr_t, std::unique_ptr<Wnd>> windows;
  uintptr_t nextHandle = 0x10010;
  std::vector<HWND> topLevel;  // in creation order
  std::vector<std::shared_ptr<ClassRec>> classes;
  ATOM nextAtom = 0xC000;
  std::map<DWORD, std::shared_ptr<ThreadQueue>> queues;
  std::vector<Timer> timers;
  UINT_PTR nextTimerId = 0x7F00;
  std::map<std::u16string, UINT> registeredMessages;
  HWND active = nullptr;
  HWND focus = nullptr;
  HWND capture = nullptr;
  std::condition_variable_any anyWake;
};

State& S();

// The record of a live window (caller holds S().lock), or null with
// ERROR_INVALID_WINDOW_HANDLE when `set` asks for it.
Wnd* Find(HWND window, bool setError = true);
inline uintptr_t Key(HWND h) { return reinterpret_cast<uintptr_t>(h); }

// Case-insensitive compare of ASCII and Latin-1 letters (class names, properties).
bool SameName(const std::u16string& a, const std::u16string& b);
std::u16string NameOf(LPCWSTR nameOrAtom);  // "#n" for an atom

// Classes.
std::shared_ptr<ClassRec> FindClass(const std::u16string& name, HINSTANCE instance);
void RegisterSystemClass(const char16_t* name, WNDPROC proc, int wndExtra, UINT style, int backgroundColor);
void EnsureSystemClasses();

// The calling thread's queue (made on first use).
std::shared_ptr<ThreadQueue> QueueOf(DWORD threadId, bool create);
// Handles every message sent to the calling thread from other threads.
void HandleIncomingSent();

// Pumps the calling thread's queue without waiting: sent messages, posted
// messages (through IsDialogMessageW of `dialog` when given), paints and
// due timers, until none is left or `stop` says so. Answers whether WM_QUIT
// was met (it is put back for the caller's loop).
bool PumpPending(HWND dialog, const std::function<bool()>& stop);

// The client origin of a window in screen coordinates, and its client size.
POINT ClientOrigin(HWND window);
SIZE ClientSize(HWND window);
// The client area's inset inside the window rectangle (caption, frame).
RECT FrameInsets(DWORD style, DWORD exStyle, bool topLevel);

// Sends WM_COMMAND (code, id) from a control to its parent.
void NotifyParent(HWND control, WORD code);
// Sends WM_NOTIFY with `hdr` (its hwndFrom/idFrom/code filled) to the parent.
LRESULT NotifyParentNm(HWND control, NMHDR* hdr, UINT code);

// A control's state object of type T, made on first use.
template <typename T>
T* ControlState(HWND window) {
  std::lock_guard<std::recursive_mutex> g(S().lock);
  Wnd* w = Find(window, false);
  if (!w) return nullptr;
  if (!w->control) w->control = std::make_shared<T>();
  return static_cast<T*>(w->control.get());
}

// The text of a window (WM_GETTEXT through its procedure).
std::u16string WindowText(HWND window);
// The class name of a window, as registered.
std::u16string ClassName(HWND window);
bool IsClass(HWND window, const char16_t* name);

// Dialogs.
DialogRec* DialogOf(HWND window);  // caller holds S().lock
HWND ModalTop();                    // the innermost modal window of the calling thread
void PushModal(HWND window);
void PopModal(HWND window);

// Plays a control action (click, check, type, pick, scroll) on control `c`
// as its class takes it from a person (controls/actions.cpp).
bool PlayOnControl(HWND c, const ui::Action& a, std::string* effect);

// A brush that DeleteObject leaves alone (system colours).
HBRUSH StockBrush(DWORD color);

// Whether the caption of a top-level window is flashed (drawn in the other
// of its active/inactive colours).
bool IsCaptionFlashed(HWND window);

// The left mouse button as GetKeyState(VK_LBUTTON) reports it.
void SetLeftButtonDown(bool down);

// Painting (paint/): marks the whole window and its children for painting.
void InvalidateTree(HWND window);

}  // namespace uiwin
}  // namespace plat
