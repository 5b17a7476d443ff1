// The driver's settings of a test session, set by the items the host
// hands the special-pages library.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "session_fixture.h"

namespace spguitest {

using HostItems = std::map<DWORD, uint64_t>;

// Portrait and one page per sheet unless the items say otherwise: staple
// and punch selections keep their device codes in step with the
// orientation and pages per sheet, which come first.
inline void SetHostItems(std::vector<BYTE>* devmode, std::vector<BYTE>* second, const HostItems& items) {
  HostItems all = {{7, 1}, {295, 1}};
  for (const auto& item : items) all[item.first] = item.second;
  WriteHostItems(devmode, second, all);
}

}  // namespace spguitest
