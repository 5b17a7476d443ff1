// A settings source for colour contexts in tests: numbers and texts by
// setting, and the paths the device description's named texts give.
#pragma once

#include <map>
#include <string>

#include "colour/colour_context.h"
#include "win/heap.h"

namespace clrtest {

struct Settings {
  std::map<WORD, LONG> numbers;
  std::map<WORD, std::u16string> texts;
  std::map<DWORD, std::u16string> modelFiles;  // named text -> driver folder + text

  Settings& Set(WORD id, LONG v) {
    numbers[id] = v;
    return *this;
  }
  Settings& Text(WORD id, const std::u16string& v) {
    texts[id] = v;
    return *this;
  }

  CLR_SETTINGS_SOURCE Source() { return CLR_SETTINGS_SOURCE{&Read, &ModelFile, this}; }

  static int Read(void* user, WORD id, LONG* value, LPCWSTR* text) {
    auto* self = static_cast<Settings*>(user);
    auto t = self->texts.find(id);
    if (t != self->texts.end()) {
      *text = t->second.c_str();
      return 0;
    }
    auto n = self->numbers.find(id);
    *value = n == self->numbers.end() ? 0 : n->second;
    return 0;
  }
  static LPWSTR ModelFile(void* user, DWORD namedText) {
    auto* self = static_cast<Settings*>(user);
    auto it = self->modelFiles.find(namedText);
    if (it == self->modelFiles.end()) return nullptr;
    const size_t bytes = (it->second.size() + 1) * sizeof(WCHAR);
    auto* copy = static_cast<LPWSTR>(GlobalAlloc(GPTR, bytes));
    if (copy) std::copy(it->second.begin(), it->second.end(), copy);
    return copy;
  }
};

// Owns a context made from settings.
struct Context {
  COLOUR_CONTEXT* c = nullptr;
  int result = 0;
  explicit Context(Settings& s, HMODULE resources = nullptr) {
    CLR_SETTINGS_SOURCE source = s.Source();
    result = CLR_CreateColourContextFrom(&c, &source, resources);
  }
  ~Context() { CLR_FreeColourContext(&c); }
};

}  // namespace clrtest
