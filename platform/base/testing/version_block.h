// Version blocks as a resource compiler lays them out, for tests that need
// files with a version resource.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pcltest {

// A version block: the fixed part (signature, file version from the first
// four numbers of `fileVersion`), one string table "<language><codePage>"
// (four hex digits each) holding "FileVersion" = `fileVersion`, and the
// translation list with that one pair. With `withTranslation` false the
// block has no "VarFileInfo"; with `withFileVersion` false the string table
// has only "ProductName".
std::vector<uint8_t> VersionBlock(const std::u16string& fileVersion, uint16_t language = 0x0409,
                                  uint16_t codePage = 0x04B0, bool withTranslation = true,
                                  bool withFileVersion = true);

}  // namespace pcltest
