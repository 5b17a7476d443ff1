// The host driver's side of the special-pages callbacks for tests: numbered
// items (DMAIDs) in a map, every write recorded and kept.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "ticket/host_callbacks.h"

namespace spguitest {

struct ItemHost {
  std::map<DWORD, LONG> items;
  std::vector<std::pair<DWORD, LONG>> writes;
  SpecialPagesHostCallbacks block{&Get, &Set, nullptr, nullptr, this};
  static HRESULT Get(void* host, DWORD item, LONG* value) {
    auto* h = static_cast<ItemHost*>(host);
    auto it = h->items.find(item);
    if (it == h->items.end()) return E_FAIL;
    *value = it->second;
    return S_OK;
  }
  static HRESULT Set(void* host, DWORD item, const LONG* value) {
    auto* h = static_cast<ItemHost*>(host);
    h->writes.emplace_back(item, *value);
    h->items[item] = *value;
    return S_OK;
  }
};

}  // namespace spguitest
