// The version resource's block: the node tree of the fixed file
// information, the string table and the translation.
#include "rsc/version_block.h"

#include <cstdio>

namespace rsc {
namespace {

// BuildVersionBlock writes these into the fixed information, which is thirteen 32-bit words, 52
// bytes in all. That size becomes the root node's value length.
constexpr uint32_t kFixedSignature = 0xFEEF04BDu;
constexpr uint32_t kFixedStructVersion = 0x00010000u;
constexpr uint32_t kFlagsMask = 0x3Fu;      // VS_FFI_FILEFLAGSMASK
constexpr uint32_t kOsNtWindows32 = 0x00040004u;
constexpr uint32_t kTypeDll = 2;           // VFT_DLL

void Put16(std::vector<uint8_t>* b, size_t at, uint16_t v) {
  (*b)[at] = static_cast<uint8_t>(v);
  (*b)[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Push32(std::vector<uint8_t>* b, uint32_t v) {
  for (int k = 0; k < 4; ++k) b->push_back(static_cast<uint8_t>(v >> (8 * k)));
}
void PushText(std::vector<uint8_t>* b, const std::u16string& s) {
  for (char16_t c : s) {
    b->push_back(static_cast<uint8_t>(c));
    b->push_back(static_cast<uint8_t>(c >> 8));
  }
  b->push_back(0);
  b->push_back(0);
}
void Pad4(std::vector<uint8_t>* b) {
  while (b->size() % 4) b->push_back(0);
}

// One node: its value, then its children, each laid out from offset 0 (so
// four-aligned wherever the node lands, since every node starts aligned).
bool Node(const std::u16string& key, const std::vector<uint8_t>& value, uint16_t valueLength, bool text,
          const std::vector<std::vector<uint8_t>>& children, std::vector<uint8_t>* out) {
  // Six bytes are held for the three 16-bit header fields. They are filled in last, because the
  // total length is known only once the children are in.
  std::vector<uint8_t> b(6, 0);
  PushText(&b, key);
  // The value must start on a 4-byte boundary. For the key "Translation", 6 + 24 bytes of text
  // with its terminator make 30, so two zeros follow.
  Pad4(&b);
  b.insert(b.end(), value.begin(), value.end());
  for (const auto& c : children) {
    // Padding goes before a child and never after the last one, so the stored length covers the
    // gaps between children but no tail.
    Pad4(&b);
    b.insert(b.end(), c.begin(), c.end());
  }
  // The length field has 16 bits, so a larger node is refused and *out stays untouched.
  if (b.size() > 0xFFFF) return false;
  Put16(&b, 0, static_cast<uint16_t>(b.size()));
  // The caller chooses the unit: TextNode passes UTF-16 units with the terminator, the binary
  // nodes pass bytes.
  Put16(&b, 2, valueLength);
  Put16(&b, 4, text ? 1 : 0);
  *out = std::move(b);
  return true;
}

bool TextNode(const std::u16string& key, const std::u16string& value, std::vector<uint8_t>* out) {
  // The upper limit leaves room for the terminator: 0xFFFE units plus one still fit the 16-bit
  // value length.
  if (key.empty() || value.empty() || value.size() >= 0xFFFF) return false;
  std::vector<uint8_t> v;
  PushText(&v, value);
  return Node(key, v, static_cast<uint16_t>(value.size() + 1), true, {}, out);
}

// "1.2.3.4" (or with commas, or fewer numbers) into the four numbers.
bool ParseVersion(const std::u16string& text, uint16_t numbers[4]) {
  for (int i = 0; i < 4; ++i) numbers[i] = 0;
  int index = 0;
  bool digit = false;
  uint32_t n = 0;
  for (char16_t c : text) {
    if (c >= u'0' && c <= u'9') {
      n = n * 10 + static_cast<uint32_t>(c - u'0');
      // Testing after each digit keeps n below 655360, so the 32-bit sum cannot wrap however long
      // the text is.
      if (n > 0xFFFF) return false;
      digit = true;
    } else if ((c == u'.' || c == u',') && digit && index < 3) {
      // At most three separators are taken, so index stays within 0..3. "1.2" gives 1, 2, 0, 0,
      // while "1..2", "1." and an empty text fail.
      numbers[index++] = static_cast<uint16_t>(n);
      n = 0;
      digit = false;
    } else {
      return false;
    }
  }
  if (!digit) return false;
  numbers[index] = static_cast<uint16_t>(n);
  return true;
}

}  // namespace

bool BuildVersionBlock(const VersionInfo& info, std::vector<uint8_t>* block) {
  uint16_t v[4];
  if (!ParseVersion(info.fileVersion, v)) return false;
  std::vector<uint8_t> fixed;
  const uint32_t ms = (uint32_t{v[0]} << 16) | v[1], ls = (uint32_t{v[2]} << 16) | v[3];
  for (uint32_t word : {kFixedSignature, kFixedStructVersion, ms, ls, ms, ls, kFlagsMask, 0u, kOsNtWindows32,
                        kTypeDll, 0u, 0u, 0u}) {
    Push32(&fixed, word);
  }
  std::vector<std::vector<uint8_t>> texts(2);
  if (!TextNode(u"FileVersion", info.fileVersion, &texts[0]) ||
      !TextNode(u"ProductVersion", info.fileVersion, &texts[1])) {
    return false;
  }
  for (const auto& kv : info.strings) {
    texts.emplace_back();
    if (!TextNode(kv.first, kv.second, &texts.back())) return false;
  }
  char name[9];
  // The string table's key is eight hexadecimal digits: language 0x0407 with code page 0x04B0
  // gives "040704B0". The ninth char holds the terminator.
  std::snprintf(name, sizeof name, "%04X%04X", info.language, info.codePage);
  std::vector<uint8_t> table, strings, pair, translation, vars, root;
  // The same pair in binary, language in the low half: 0x0407 and 0x04B0 are stored as 07 04 B0
  // 04.
  Push32(&pair, uint32_t{info.language} | (uint32_t{info.codePage} << 16));
  // Nodes are built from the inside out, since a parent copies its finished children. The first
  // failure ends the chain, and *block is written only after the root succeeds.
  if (!Node(std::u16string(name, name + 8), {}, 0, true, texts, &table) ||
      !Node(u"StringFileInfo", {}, 0, true, {table}, &strings) ||
      !Node(u"Translation", pair, 4, false, {}, &translation) ||
      !Node(u"VarFileInfo", {}, 0, true, {translation}, &vars) ||
      !Node(u"VS_VERSION_INFO", fixed, static_cast<uint16_t>(fixed.size()), false, {strings, vars}, &root)) {
    return false;
  }
  *block = std::move(root);
  return true;
}

}  // namespace rsc
