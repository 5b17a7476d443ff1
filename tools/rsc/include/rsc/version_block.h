// The version resource (type 16, name 1) of a module: the block that
// GetFileVersionInfoW hands out and VerQueryValueW walks.
//
// Layout, little-endian, every node starting on a four-byte boundary of the
// block: wLength (the node with its children), wValueLength (bytes of a
// binary value, characters with the terminator of a text value), wType (0
// binary, 1 text), the key as terminated UTF-16, padding, the value,
// padding, the children. The root "VS_VERSION_INFO" holds the 52-byte
// fixed file information; under it "StringFileInfo" holds one table named
// by the language and code page ("040904B0") with the texts, and
// "VarFileInfo" the "Translation" pair (language, code page).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace rsc {

struct VersionInfo {
  // Up to four numbers separated by '.' or ','; also the FileVersion and
  // ProductVersion texts.
  std::u16string fileVersion;
  uint16_t language = 0x0409;
  uint16_t codePage = 1200;  // UTF-16
  // Further texts of the string table after FileVersion and
  // ProductVersion ("FileDescription", "ProductName" ...), in this order.
  std::vector<std::pair<std::u16string, std::u16string>> strings;
};

// False (nothing written) when the version is not one to four numbers of
// at most 65535, or a key or text is empty or the block would exceed the
// 65535 bytes a node can hold.
bool BuildVersionBlock(const VersionInfo& info, std::vector<uint8_t>* block);

}  // namespace rsc
