// Small helpers around the spooler's calls, shared by the update
// procedure's steps.
#pragma once

#include <string>
#include <vector>

#include "win/error.h"
#include "win/types.h"
#include "win/winspool.h"

namespace vup {

inline std::u16string Text(const WCHAR* s) { return s ? std::u16string(s) : std::u16string(); }

// A list of texts, each ended by a zero, ended by an empty one.
inline std::vector<std::u16string> Texts(const WCHAR* list) {
  std::vector<std::u16string> out;
  for (const WCHAR* p = list; p && *p; p += std::char_traits<char16_t>::length(p) + 1) out.emplace_back(p);
  return out;
}

// The spooler takes texts it does not change through non-const pointers.
inline LPWSTR Mutable(const std::u16string& s) { return const_cast<LPWSTR>(s.c_str()); }

// Closes a printer handle on every path out of a scope.
struct PrinterHolder {
  HANDLE h = nullptr;
  PrinterHolder() = default;
  PrinterHolder(const PrinterHolder&) = delete;
  PrinterHolder& operator=(const PrinterHolder&) = delete;
  ~PrinterHolder() {
    if (h) ClosePrinter(h);
  }
};

// A spooler answer of at least `minimum` bytes fetched with the size
// protocol; false with the spooler's error when it cannot be had.
template <class Call>
bool Fetch(Call call, size_t minimum, std::vector<BYTE>* out) {
  DWORD needed = 0;
  out->clear();
  if (!call(nullptr, 0, &needed)) {
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return false;
    out->assign(needed, 0);
    if (!call(out->data(), needed, &needed)) return false;
  }
  if (out->size() < minimum) {
    SetLastError(ERROR_INVALID_DATA);
    return false;
  }
  return true;
}

}  // namespace vup
