// Reading and writing the hive file format (see hive.h). The file is outside
// input: every length is checked against what is left, the depth of keys is
// bounded, and anything malformed makes the whole file unreadable.
#include <string.h>

#include <set>

#include "hive.h"
#include "win/locale.h"

namespace plat {
namespace reg {
namespace {

const char kMagic[8] = {'P', 'C', 'L', 'R', 'E', 'G', '1', '\0'};

uint32_t Crc32(const unsigned char* p, size_t n) {
  static uint32_t table[256];
  static bool ready = [] {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
    return true;
  }();
  (void)ready;
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void PutU16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutU64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutName(std::string& out, const std::u16string& name) {
  PutU16(out, static_cast<uint16_t>(name.size()));
  for (char16_t c : name) PutU16(out, c);
}

void PutKey(std::string& out, const Key& key) {
  PutU64(out, key.id);
  PutU64(out, key.lastWrite);
  PutName(out, key.name);
  PutU32(out, static_cast<uint32_t>(key.values.size()));
  for (const auto& v : key.values) {
    PutName(out, v.name);
    PutU32(out, v.type);
    PutU32(out, static_cast<uint32_t>(v.data.size()));
    out += v.data;
  }
  PutU32(out, static_cast<uint32_t>(key.subKeys.size()));
  for (const auto& sub : key.subKeys) PutKey(out, *sub.second);
}

struct Reader {
  const unsigned char* p;
  size_t n;
  size_t pos = 0;

  size_t Left() const { return n - pos; }
  bool U16(uint16_t* v) {
    if (Left() < 2) return false;
    *v = static_cast<uint16_t>(p[pos] | (p[pos + 1] << 8));
    pos += 2;
    return true;
  }
  bool U32(uint32_t* v) {
    if (Left() < 4) return false;
    *v = 0;
    for (int i = 3; i >= 0; --i) *v = (*v << 8) | p[pos + static_cast<size_t>(i)];
    pos += 4;
    return true;
  }
  bool U64(uint64_t* v) {
    if (Left() < 8) return false;
    *v = 0;
    for (int i = 7; i >= 0; --i) *v = (*v << 8) | p[pos + static_cast<size_t>(i)];
    pos += 8;
    return true;
  }
  bool Name(std::u16string* s, size_t max) {
    uint16_t len;
    if (!U16(&len) || len > max || Left() < static_cast<size_t>(len) * 2) return false;
    s->resize(len);
    for (size_t i = 0; i < len; ++i) (*s)[i] = static_cast<char16_t>(p[pos + 2 * i] | (p[pos + 2 * i + 1] << 8));
    pos += static_cast<size_t>(len) * 2;
    return true;
  }
};

// The smallest records, which bound the counts a file may claim.
constexpr size_t kMinValueBytes = 2 + 4 + 4;
constexpr size_t kMinKeyBytes = 8 + 8 + 2 + 4 + 4;

bool ReadKey(Reader& r, Key* key, size_t depth, bool isRoot, uint64_t* maxId) {
  if (depth > kMaxDepth) return false;
  if (!r.U64(&key->id) || !r.U64(&key->lastWrite) || !r.Name(&key->name, kMaxKeyNameChars)) return false;
  if (key->id > *maxId) *maxId = key->id;
  if (!isRoot && key->name.empty()) return false;
  uint32_t count;
  if (!r.U32(&count) || count > r.Left() / kMinValueBytes) return false;
  key->values.reserve(count);
  // The names seen so far, so that a file with very many values is read in
  // n log n time, not in time that grows with the square of their number.
  std::set<std::u16string> seen;
  for (uint32_t i = 0; i < count; ++i) {
    Value v;
    uint32_t len;
    if (!r.Name(&v.name, kMaxValueNameChars) || !r.U32(&v.type) || !r.U32(&len) || len > r.Left()) return false;
    v.data.assign(reinterpret_cast<const char*>(r.p + r.pos), len);
    r.pos += len;
    if (!seen.insert(Fold(v.name)).second) return false;
    key->values.push_back(std::move(v));
  }
  if (!r.U32(&count) || count > r.Left() / kMinKeyBytes) return false;
  for (uint32_t i = 0; i < count; ++i) {
    auto sub = std::make_unique<Key>();
    if (!ReadKey(r, sub.get(), depth + 1, false, maxId)) return false;
    if (sub->name.find(u'\\') != std::u16string::npos) return false;
    std::u16string folded = Fold(sub->name);
    if (key->subKeys.count(folded)) return false;
    key->subKeys[folded] = std::move(sub);
  }
  return true;
}

}  // namespace

std::u16string Fold(const std::u16string& name) {
  std::u16string s = name;
  if (!s.empty()) CharUpperBuffW(&s[0], static_cast<DWORD>(s.size()));
  return s;
}

std::string SerializeHive(const Key& root, uint64_t nextId) {
  std::string out(kMagic, sizeof kMagic);
  PutU64(out, nextId);
  PutKey(out, root);
  PutU32(out, Crc32(reinterpret_cast<const unsigned char*>(out.data()), out.size()));
  return out;
}

bool ParseHive(const std::string& bytes, std::unique_ptr<Key>* root, uint64_t* nextId) {
  if (bytes.size() < sizeof kMagic + 8 + kMinKeyBytes + 4) return false;
  if (memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return false;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t body = bytes.size() - 4;
  uint32_t stored = static_cast<uint32_t>(p[body]) | (static_cast<uint32_t>(p[body + 1]) << 8) |
                    (static_cast<uint32_t>(p[body + 2]) << 16) | (static_cast<uint32_t>(p[body + 3]) << 24);
  if (Crc32(p, body) != stored) return false;
  Reader r{p, body};
  r.pos = sizeof kMagic;
  uint64_t next;
  if (!r.U64(&next)) return false;
  auto key = std::make_unique<Key>();
  uint64_t maxId = 0;
  if (!ReadKey(r, key.get(), 0, true, &maxId) || r.pos != body) return false;
  if (key->id != kRootId || maxId == UINT64_MAX) return false;
  *root = std::move(key);
  // Ids are never given out twice, whatever the file claims.
  *nextId = next > maxId ? next : maxId + 1;
  return true;
}

}  // namespace reg
}  // namespace plat
