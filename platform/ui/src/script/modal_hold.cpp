// Modal dialogs held open for another thread's answer (plat/ui_script.h).
#include <mutex>
#include <set>

#include "plat/ui_script.h"
#include "script/player.h"
#include "win/sync.h"
#include "win/winuser.h"

namespace plat {
namespace {

std::mutex g_lock;
std::set<HWND>& Held() {
  static std::set<HWND> held;
  return held;
}
std::set<HWND>& Busy() {
  static std::set<HWND> busy;
  return busy;
}

bool WaitIn(std::set<HWND>& (*set)(), HWND window) {
  {
    std::lock_guard<std::mutex> g(g_lock);
    if (!set().count(window)) return false;
  }
  // A short wait, not WaitMessage: a message sent from another thread is
  // handled inside the peek, and may already have ended the dialog.
  MSG m;
  if (!PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE)) Sleep(5);
  return true;
}

}  // namespace

namespace ui {
void HoldModalLoop(HWND dialog, BOOL hold) {
  std::lock_guard<std::mutex> g(g_lock);
  if (hold) Held().insert(dialog);
  else Held().erase(dialog);
}
void SetModalLoopBusy(HWND dialog, BOOL busy) {
  std::lock_guard<std::mutex> g(g_lock);
  if (busy) Busy().insert(dialog);
  else Busy().erase(dialog);
}
}  // namespace ui

namespace uiscript {
bool WaitWhileHeld(HWND window) { return WaitIn(Held, window); }
bool WaitWhileBusy(HWND window) { return WaitIn(Busy, window); }
}  // namespace uiscript
}  // namespace plat
