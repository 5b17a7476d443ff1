#include "model/resource_handler.h"

#include <map>
#include <mutex>
#include <vector>

#include "win/module.h"

namespace Qzpf {

namespace {

std::mutex& CacheLock() {
  static std::mutex lock;
  return lock;
}

// Modules by full path, kept while the library is loaded (texts handed
// out may point into them) and freed with it: when the process ends, or
// when the host unloads the library after its dialog.
struct ModuleCache {
  std::map<WString, HMODULE> modules;
  ~ModuleCache() {
    for (const auto& entry : modules)
      if (entry.second) FreeLibrary(entry.second);
  }
};

std::map<WString, HMODULE>& Cache() {
  static ModuleCache cache;
  return cache.modules;
}

WString Trim(const WString& s) {
  size_t b = 0;
  size_t e = s.size();
  while (b < e && (s[b] == u' ' || s[b] == u'\t')) ++b;
  while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t')) --e;
  return s.substr(b, e - b);
}

std::vector<WString> Names(const WString& list) {
  std::vector<WString> names;
  size_t start = 0;
  while (start <= list.size()) {
    size_t comma = list.find(u',', start);
    if (comma == WString::npos) comma = list.size();
    const WString name = Trim(list.substr(start, comma - start));
    if (!name.empty()) names.push_back(name);
    start = comma + 1;
  }
  return names;
}

bool IsBareName(const WString& name) {
  if (name.empty() || name == u"." || name == u"..") return false;
  for (char16_t c : name) {
    if (c == u'\\' || c == u'/' || c == u':') return false;
  }
  return true;
}

}  // namespace

HMODULE CResourceHandler::LoadModule(const WString& folder, const WString& name) {
  if (!IsBareName(name) || folder.empty()) return nullptr;
  WString path = folder;
  if (path.back() != u'\\') path.push_back(u'\\');
  path += name;
  std::lock_guard<std::mutex> hold(CacheLock());
  auto& cache = Cache();
  const auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module) cache[path] = module;
  return module;
}

HMODULE CResourceHandler::FindResourceModule(const WString& modules, UINT id, const WCHAR* type, DWORD /*flags*/) {
  for (const WString& name : Names(modules)) {
    HMODULE module = LoadModule(folder_, name);
    if (module && FindResourceW(module, MAKEINTRESOURCEW(id), type)) return module;
  }
  return nullptr;
}

bool CResourceHandler::LoadString(const WString& modules, UINT id, WString* text) {
  if (!text) return false;
  for (const WString& name : Names(modules)) {
    HMODULE module = LoadModule(folder_, name);
    if (!module) continue;
    std::vector<WCHAR> buffer(8192, 0);
    const int n = LoadStringW(module, id, buffer.data(), static_cast<int>(buffer.size()));
    if (n > 0) {
      text->assign(buffer.data(), static_cast<size_t>(n));
      return true;
    }
  }
  return false;
}

}  // namespace Qzpf
