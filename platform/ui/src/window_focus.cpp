// The active window and the disabled state of windows. Kept beside the
// window tree: a window that no longer exists is neither active nor
// disabled, so a handle that outlives its window answers as no window.
#include <mutex>
#include <set>

#include "win/error.h"
#include "win/window.h"

namespace {

struct FocusState {
  std::mutex lock;
  HWND active = nullptr;
  std::set<HWND> disabled;
};

FocusState& State() {
  static FocusState* state = new FocusState;  // lives for the process: no exit-order hazards
  return *state;
}

}  // namespace

HWND GetActiveWindow(void) {
  FocusState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.active != nullptr && !IsWindow(s.active)) s.active = nullptr;
  return s.active;
}

HWND SetActiveWindow(HWND window) {
  if (window != nullptr && !IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  FocusState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  HWND previous = s.active != nullptr && IsWindow(s.active) ? s.active : nullptr;
  s.active = window;
  return previous;
}

BOOL EnableWindow(HWND window, BOOL enable) {
  if (!IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  FocusState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  const bool wasDisabled = s.disabled.erase(window) != 0;
  if (!enable) s.disabled.insert(window);
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
  if (!IsWindow(window)) return FALSE;
  FocusState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.disabled.count(window) == 0 ? TRUE : FALSE;
}
