// What the layer's own programs need of the registry beyond its calls: a
// whole key written in one change (the spooler's driver records, which a
// reader must never see half written), and the hives found damaged.
#pragma once

#include <string>
#include <vector>

#include "win/registry.h"

namespace plat {
namespace reg {

struct KeyValue {
  std::u16string name;
  DWORD type = REG_NONE;
  std::string bytes;
};

// Makes the key `subKey` below `key` (created with its parents when
// missing) hold exactly `values` and no sub keys, in one change of its
// hive: a reader in this or another process sees the old key or the new
// one, never a mix or none. The key keeps its identity, so handles open on
// it stay usable. ERROR_SUCCESS, or the error of the change (nothing is
// changed then).
PLAT_API LSTATUS ReplaceKey(HKEY key, LPCWSTR subKey, const std::vector<KeyValue>& values);

// Host paths of the copies that damaged hive files were moved to (each
// "<hive>.corrupt", made by the first change after the damage was found)
// since the last call, which empties the list. A program tells its user.
PLAT_API std::vector<std::string> TakeMovedAsideHives();

}  // namespace reg
}  // namespace plat
