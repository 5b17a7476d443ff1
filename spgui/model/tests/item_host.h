// The host driver's side of the special-pages callbacks for tests: numbered
// items (DMAIDs) in a map; reads of unknown or failing items fail; every
// read and write is recorded, and writes are kept.
#pragma once

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "ticket/host_callbacks.h"

namespace spguitest {

struct ItemHost {
  std::map<DWORD, LONG> items;
  std::set<DWORD> failing;
  std::vector<std::pair<DWORD, LONG>> writes;
  std::vector<DWORD> reads;
  SpecialPagesHostCallbacks block{&Get, &Set, nullptr, nullptr, this};
  static HRESULT Get(void* host, DWORD item, LONG* value) {
    auto* h = static_cast<ItemHost*>(host);
    h->reads.push_back(item);
    auto it = h->items.find(item);
    if (it == h->items.end() || h->failing.count(item)) return E_FAIL;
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
