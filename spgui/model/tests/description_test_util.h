// Helpers of the description tests: files in the test's system root and a
// readable rendering of a compiled table.
#pragma once

#include <string>

#include "model/pml_table.h"
#include "plat/sysroot.h"
#include "win/file.h"

namespace spguitest {

// Writes `text` to the layer path (creating its folder); false on failure.
bool WriteLayerFile(const std::u16string& path, const std::string& text);
std::string ReadLayerFile(const std::u16string& path);

// "kw=value{...}" for every element of a list, ";" between: the shape of
// the tree that a table holds.
std::string Render(const Qzpf::CPmlTable& table, unsigned first = 1);

// Hex of bytes, two lower-case digits each.
std::string Hex(const std::vector<uint8_t>& bytes);

}  // namespace spguitest
