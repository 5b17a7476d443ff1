// The registry's hives: trees of keys in memory, kept in step with one file
// per hive below <root>/registry/.
//
// File format (all numbers little-endian):
//   "PCLREG1\0"              8 bytes
//   next key id              u64
//   the root key             (key record)
//   CRC-32 of all the above  u32
// key record:
//   id u64, last write time u64 (FILETIME), name length u16 (UTF-16 units),
//   name, value count u32, values, sub key count u32, sub key records
// value record:
//   name length u16, name, type u32, data length u32, data bytes
// Values are stored in the order they were first written, sub keys in the
// order of their upper-cased names. Every key has an id that is never given
// out twice in a hive, so that a handle can tell its key from a key of the
// same name that was made after its own was deleted.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win/types.h"

namespace plat {
namespace reg {

struct Value {
  std::u16string name;
  DWORD type = 0;
  std::string data;
};

struct Key {
  std::u16string name;  // as first written
  uint64_t id = 0;
  ULONGLONG lastWrite = 0;
  std::vector<Value> values;
  std::map<std::u16string, std::unique_ptr<Key>> subKeys;  // by upper-cased name
};

constexpr size_t kMaxKeyNameChars = 255;
constexpr size_t kMaxValueNameChars = 16383;
constexpr size_t kMaxDepth = 512;
constexpr uint64_t kRootId = 1;

// The upper-cased form of a name, by which names compare.
std::u16string Fold(const std::u16string& name);

// The bytes of a hive file for a tree.
std::string SerializeHive(const Key& root, uint64_t nextId);
// Reads a hive file; false (and nothing changed) when the bytes are not a
// well-formed hive.
bool ParseHive(const std::string& bytes, std::unique_ptr<Key>* root, uint64_t* nextId);

}  // namespace reg
}  // namespace plat
