// Reading a favorite's export file as it comes, without the description:
// the part of the import that takes outside input.
#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace Qzpf {

// One favorite as the edit dialog's working copy holds it.
struct FavoriteEntry {
  std::u16string initialName;
  std::u16string name;
  std::u16string comment;
  std::map<std::string, std::u16string> values;  // feature (UTF-8) -> value, by feature name
  // Read from a file: not the stored favorite of its initial name, even
  // when one of that name is stored.
  bool imported = false;
};

// What a file holds: the name (at most `nameLimit` characters), the comment
// and the value of each feature section. False when the name is missing or
// empty, the file has no sections, or a section is empty or cannot be
// read. In a section, a line without "=" ends it; a feature's value is its
// section's first line's.
bool ReadFavoriteFileSections(const std::u16string& path, size_t nameLimit, FavoriteEntry* entry);
// The "Model Name" of the file's header (at most 31 characters).
std::u16string ReadFavoriteFileModel(const std::u16string& path);

}  // namespace Qzpf
