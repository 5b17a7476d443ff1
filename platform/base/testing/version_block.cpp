/*
 * Builds a version resource in memory as a tree of nested byte vectors. VersionBlock lays out the
 * leaves first and hands them to NodeOf as children, because a node's length field covers
 * everything inside it. Each child starts at a multiple of four from its parent's start, so the
 * alignment inside a child still holds once it is copied into place.
 */
#include "version_block.h"

#include <cstdio>

namespace pcltest {
namespace {

void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Pad4(std::vector<uint8_t>& b) {
  while (b.size() % 4) b.push_back(0);
}

// One node with its value (bytes, or a text when `text`) and children,
// each child already laid out from a four-aligned start.
std::vector<uint8_t> NodeOf(const std::u16string& key, const std::vector<uint8_t>& value, bool text,
                            const std::vector<std::vector<uint8_t>>& children) {
  // Room for three 16-bit fields (length, value length, type), filled in at the end when the size
  // is known.
  std::vector<uint8_t> b(6, 0);
  for (char16_t c : key) {
    b.push_back(static_cast<uint8_t>(c));
    b.push_back(static_cast<uint8_t>(c >> 8));
  }
  b.push_back(0);
  b.push_back(0);
  Pad4(b);
  b.insert(b.end(), value.begin(), value.end());
  for (const auto& c : children) {
    Pad4(b);
    b.insert(b.end(), c.begin(), c.end());
  }
  Put16(b, 0, static_cast<uint16_t>(b.size()));
  // Texts are counted in 16-bit units, terminator included, and binary values in bytes: "Test
  // product" gives 13, the fixed part 52.
  Put16(b, 2, static_cast<uint16_t>(text ? value.size() / 2 : value.size()));
  Put16(b, 4, text ? 1 : 0);
  return b;
}

std::vector<uint8_t> TextValue(const std::u16string& s) {
  std::vector<uint8_t> v;
  for (char16_t c : s) {
    v.push_back(static_cast<uint8_t>(c));
    v.push_back(static_cast<uint8_t>(c >> 8));
  }
  v.push_back(0);
  v.push_back(0);
  return v;
}

}  // namespace

std::vector<uint8_t> VersionBlock(const std::u16string& fileVersion, uint16_t language, uint16_t codePage,
                                  bool withTranslation, bool withFileVersion) {
  unsigned n[4] = {0, 0, 0, 0};
  {
    std::string narrow(fileVersion.begin(), fileVersion.end());
    // Numbers that are missing stay 0: "10.2" gives 10, 2, 0, 0. Dots and commas both separate,
    // and %u skips blanks, so "1, 2, 3, 4" is read too.
    std::sscanf(narrow.c_str(), "%u%*[.,]%u%*[.,]%u%*[.,]%u", &n[0], &n[1], &n[2], &n[3]);
  }
  std::vector<uint8_t> fixed(52, 0);
  const uint32_t words[] = {0xFEEF04BDu, 0x00010000u, (n[0] << 16) | (n[1] & 0xFFFF), (n[2] << 16) | (n[3] & 0xFFFF)};
  for (size_t i = 0; i < 4; ++i) {
    // Low byte first, whatever the host's byte order; the 36 bytes after these four words stay
    // zero.
    for (size_t k = 0; k < 4; ++k) fixed[i * 4 + k] = static_cast<uint8_t>(words[i] >> (8 * k));
  }
  char tableName[16];
  // Language 0x0409 with code page 0x04B0 becomes "040904B0".
  std::snprintf(tableName, sizeof tableName, "%04X%04X", language, codePage);
  std::vector<std::vector<uint8_t>> strings;
  strings.push_back(NodeOf(u"ProductName", TextValue(u"Test product"), true, {}));
  if (withFileVersion) strings.push_back(NodeOf(u"FileVersion", TextValue(fileVersion), true, {}));
  std::u16string table(tableName, tableName + 8);
  std::vector<std::vector<uint8_t>> top;
  top.push_back(NodeOf(u"StringFileInfo", {}, true, {NodeOf(table, {}, true, strings)}));
  if (withTranslation) {
    std::vector<uint8_t> pair = {static_cast<uint8_t>(language), static_cast<uint8_t>(language >> 8),
                                 static_cast<uint8_t>(codePage), static_cast<uint8_t>(codePage >> 8)};
    top.push_back(NodeOf(u"VarFileInfo", {}, true, {NodeOf(u"Translation", pair, false, {})}));
  }
  return NodeOf(u"VS_VERSION_INFO", fixed, false, top);
}

}  // namespace pcltest
