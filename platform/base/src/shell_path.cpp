// PathIsURL and PathCombine over texts of either width.
#include "win/shlwapi.h"

#include <string>
#include <vector>

#include "win/error.h"

namespace {

template <class C>
bool IsAsciiLetter(C c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

template <class C>
BOOL IsUrl(const C* p) {
  if (!p || !IsAsciiLetter(p[0])) return FALSE;
  size_t n = 1;
  while (IsAsciiLetter(p[n]) || (p[n] >= '0' && p[n] <= '9') || p[n] == '+' || p[n] == '-' || p[n] == '.') ++n;
  return n >= 2 && p[n] == ':';
}

template <class C>
bool HasDrive(const std::basic_string<C>& s) {
  return s.size() >= 2 && s[1] == ':' && IsAsciiLetter(s[0]);
}

// Removes "." and ".." parts; ".." never climbs above a drive or a server
// share's root.
template <class C>
std::basic_string<C> Canonical(const std::basic_string<C>& path) {
  using S = std::basic_string<C>;
  S prefix;
  size_t pos = 0;
  if (HasDrive(path)) {
    prefix = path.substr(0, 2);
    pos = 2;
  } else if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
    prefix = path.substr(0, 2);
    pos = 2;
  }
  const bool rooted = pos < path.size() && (path[pos] == '\\' || path[pos] == '/');
  std::vector<S> parts;
  S part;
  auto flush = [&] {
    if (part.size() == 1 && part[0] == '.') {
    } else if (part.size() == 2 && part[0] == '.' && part[1] == '.') {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty()) {
      parts.push_back(part);
    }
    part.clear();
  };
  for (; pos < path.size(); ++pos) {
    if (path[pos] == '\\' || path[pos] == '/') {
      flush();
    } else {
      part += path[pos];
    }
  }
  const bool trailing = !path.empty() && (path.back() == '\\' || path.back() == '/');
  flush();
  S out = prefix;
  if (rooted) out += C('\\');
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += C('\\');
    out += parts[i];
  }
  if (trailing && !parts.empty()) out += C('\\');
  return out;
}

template <class C>
C* Combine(C* dest, const C* dir, const C* file) {
  using S = std::basic_string<C>;
  if (!dest) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!dir && !file) {
    dest[0] = 0;
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const S d = dir ? S(dir) : S();
  const S f = file ? S(file) : S();
  S joined;
  if (f.empty()) {
    joined = d;
  } else if (d.empty() || HasDrive(f) || f[0] == '\\' || f[0] == '/') {
    joined = f;
  } else {
    joined = d;
    if (joined.back() != '\\' && joined.back() != '/') joined += C('\\');
    joined += f;
  }
  const S out = Canonical(joined);
  if (out.size() >= MAX_PATH) {
    dest[0] = 0;
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return nullptr;
  }
  out.copy(dest, out.size());
  dest[out.size()] = 0;
  return dest;
}

}  // namespace

BOOL PathIsURLA(LPCSTR path) { return IsUrl(path); }
BOOL PathIsURLW(LPCWSTR path) { return IsUrl(path); }
LPSTR PathCombineA(LPSTR dest, LPCSTR dir, LPCSTR file) { return Combine(dest, dir, file); }
LPWSTR PathCombineW(LPWSTR dest, LPCWSTR dir, LPCWSTR file) { return Combine(dest, dir, file); }
