// The headless window tree: records keyed by handle values that are never
// reused, so that a stale handle of a closed window stays invalid.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "win/error.h"
#include "win/window.h"

namespace {

// Keeps a process-wide tree of windows as plain records in one map, with no drawing and no message
// delivery. CreateWindowExW adds a record, DestroyWindow removes one with its descendants, and the
// other calls look one up by handle. Only parent links are stored, so children are found by
// scanning the map. Each public call holds the one lock throughout and the helpers take none; the
// mutex is not recursive, so a public call made from inside another would deadlock.
struct WindowRecord {
  HWND parent;
  HINSTANCE instance;
  std::u16string title;
};

struct Windows {
  std::mutex lock;
  std::map<uintptr_t, WindowRecord> records;
  // Starts above zero, so that no window gets the NULL handle; the first handles are 0x10010,
  // 0x10014, 0x10018.
  uintptr_t next = 0x10010;
};

Windows& State() {
  static Windows* w = new Windows;  // windows may be asked about from exit handlers
  return *w;
}

uintptr_t Key(HWND window) { return reinterpret_cast<uintptr_t>(window); }

std::u16string TitleOf(LPCWSTR text) { return text ? std::u16string(text) : std::u16string(); }

// The record of `window` (the caller holds the lock); NULL with
// ERROR_INVALID_WINDOW_HANDLE for a window that does not exist.
WindowRecord* Find(Windows& w, HWND window) {
  const auto it = window ? w.records.find(Key(window)) : w.records.end();
  if (it == w.records.end()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // Valid only while the caller holds the lock, since DestroyWindow may erase the record
  // afterwards.
  return &it->second;
}

}  // namespace

HWND CreateWindowExW(DWORD, LPCWSTR, LPCWSTR windowName, DWORD, int, int, int, int, HWND parent, HMENU,
                     HINSTANCE instance, LPVOID) {
  Windows& w = State();
  std::lock_guard<std::mutex> guard(w.lock);
  // Checked under the same lock as the insertion, so the parent can't vanish in between and a
  // stored parent link names a live record.
  if (parent && w.records.find(Key(parent)) == w.records.end()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  const uintptr_t handle = w.next;
  w.next += 4;
  w.records[handle] = WindowRecord{parent, instance, TitleOf(windowName)};
  return reinterpret_cast<HWND>(handle);
}

BOOL DestroyWindow(HWND window) {
  Windows& w = State();
  std::lock_guard<std::mutex> guard(w.lock);
  if (!window || w.records.find(Key(window)) == w.records.end()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The window and everything below it, found level by level.
  std::vector<uintptr_t> doomed{Key(window)};
  // Indexed, because push_back may move the vector while it is walked. With C under B under A,
  // destroying A gives {A}, then {A, B}, then {A, B, C}; the last pass adds nothing.
  for (size_t i = 0; i < doomed.size(); ++i) {
    for (const auto& r : w.records) {
      if (Key(r.second.parent) == doomed[i]) doomed.push_back(r.first);
    }
  }
  // Erased only now: erasing during the scan would invalidate its iterator.
  for (uintptr_t h : doomed) w.records.erase(h);
  return TRUE;
}

BOOL IsWindow(HWND window) {
  Windows& w = State();
  std::lock_guard<std::mutex> guard(w.lock);
  return window && w.records.count(Key(window)) ? TRUE : FALSE;
}

HWND GetParent(HWND window) {
  Windows& w = State();
  std::lock_guard<std::mutex> guard(w.lock);
  WindowRecord* record = Find(w, window);
  if (record == nullptr) return nullptr;
  return record->parent;
}

// Unlike GetParent, leaves the last error alone for an unknown window.
HWND GetAncestor(HWND window, UINT flags) {
  Windows& w = State();
  std::lock_guard<std::mutex> guard(w.lock);
  auto it = window ? w.records.find(Key(window)) : w.records.end();
  if (it == w.records.end()) return nullptr;
  if (flags == GA_PARENT) return it->second.parent;
  if (flags != GA_ROOT && flags != GA_ROOTOWNER) return nullptr;
  uintptr_t at = it->first;
  // Climbs until a record has no parent; a top-level window is its own root.
  while (it != w.records.end() && it->second.parent) {
    at = Key(it->second.parent);
    it = w.records.find(at);
  }
  return reinterpret_cast<HWND>(at);
}

LONG_PTR GetWindowLongPtrW(HWND window, int index) {
  Windows& w = State();
  std::lock_guard<std::mutex> guard(w.lock);
  WindowRecord* record = Find(w, window);
  if (record == nullptr) return 0;
  if (index != GWLP_HINSTANCE) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  return reinterpret_cast<LONG_PTR>(record->instance);
}

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
  Windows& w = State();
  std::lock_guard<std::mutex> guard(w.lock);
  WindowRecord* record = Find(w, window);
  if (record == nullptr) return FALSE;
  record->title = TitleOf(text);
  return TRUE;
}

int GetWindowTextLengthW(HWND window) {
  Windows& w = State();
  std::lock_guard<std::mutex> guard(w.lock);
  WindowRecord* record = Find(w, window);
  if (record == nullptr) return 0;
  return static_cast<int>(record->title.size());
}

int GetWindowTextW(HWND window, LPWSTR buffer, int bufferMax) {
  Windows& w = State();
  std::lock_guard<std::mutex> guard(w.lock);
  WindowRecord* record = Find(w, window);
  if (record == nullptr) {
    if (buffer && bufferMax > 0) buffer[0] = 0;
    return 0;
  }
  if (!buffer || bufferMax <= 0) return 0;
  const std::u16string& title = record->title;
  // Leaves one unit for the terminator: "Recorder" with bufferMax 4 gives n = 3 and "Rec";
  // bufferMax 1 gives an empty string.
  const size_t n = title.size() < static_cast<size_t>(bufferMax - 1) ? title.size() : static_cast<size_t>(bufferMax - 1);
  title.copy(buffer, n);
  buffer[n] = 0;
  return static_cast<int>(n);
}
