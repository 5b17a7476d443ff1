// Reading and writing the hive file format (see hive.h). The file is outside
// input: every length is checked against what is left, the depth of keys is
// bounded, and anything malformed makes the whole file unreadable.
#include <string.h>

#include <algorithm>
#include <vector>

#include "hive.h"
#include "win/locale.h"

namespace plat {
namespace reg {
namespace {

const char kMagic[8] = {'P', 'C', 'L', 'R', 'E', 'G', '1', '\0'};

// CRC-32 (the reflected 0xEDB88320 polynomial, as zip files use), eight
// bytes a step: a hive of a machine with many printers is a megabyte, and
// every write and every read of it is checked whole.
uint32_t Crc32(const unsigned char* p, size_t n) {
  static uint32_t table[8][256];
  static bool ready = [] {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[0][i] = c;
    }
    for (uint32_t i = 0; i < 256; ++i) {
      for (int t = 1; t < 8; ++t) table[t][i] = table[0][table[t - 1][i] & 0xFF] ^ (table[t - 1][i] >> 8);
    }
    return true;
  }();
  (void)ready;
  uint32_t crc = 0xFFFFFFFFu;
  while (n >= 8) {
    const uint32_t lo = crc ^ (static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                               static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
    const uint32_t hi = static_cast<uint32_t>(p[4]) | static_cast<uint32_t>(p[5]) << 8 |
                        static_cast<uint32_t>(p[6]) << 16 | static_cast<uint32_t>(p[7]) << 24;
    crc = table[7][lo & 0xFF] ^ table[6][(lo >> 8) & 0xFF] ^ table[5][(lo >> 16) & 0xFF] ^ table[4][lo >> 24] ^
          table[3][hi & 0xFF] ^ table[2][(hi >> 8) & 0xFF] ^ table[1][(hi >> 16) & 0xFF] ^ table[0][hi >> 24];
    p += 8;
    n -= 8;
  }
  while (n-- > 0) crc = table[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// The writer fills a buffer sized beforehand: a hive is written whole at
// every change, so its bytes are put in place, not appended one by one.
class Writer {
 public:
  explicit Writer(char* at) : at_(at) {}
  void U16(uint16_t v) {
    at_[0] = static_cast<char>(v & 0xFF);
    at_[1] = static_cast<char>(v >> 8);
    at_ += 2;
  }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) at_[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    at_ += 4;
  }
  void U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) at_[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    at_ += 8;
  }
  void Name(const std::u16string& name) {
    U16(static_cast<uint16_t>(name.size()));
    for (char16_t c : name) U16(c);
  }
  void Bytes(const std::string& bytes) {
    if (!bytes.empty()) memcpy(at_, bytes.data(), bytes.size());
    at_ += bytes.size();
  }

 private:
  char* at_;
};

size_t KeyBytes(const Key& key) {
  size_t n = 8 + 8 + 2 + 2 * key.name.size() + 4 + 4;
  for (const auto& v : key.values) n += 2 + 2 * v.name.size() + 4 + 4 + v.data.size();
  for (const auto& sub : key.subKeys) n += KeyBytes(*sub.second);
  return n;
}

void PutKey(Writer& out, const Key& key) {
  out.U64(key.id);
  out.U64(key.lastWrite);
  out.Name(key.name);
  out.U32(static_cast<uint32_t>(key.values.size()));
  for (const auto& v : key.values) {
    out.Name(v.name);
    out.U32(v.type);
    out.U32(static_cast<uint32_t>(v.data.size()));
    out.Bytes(v.data);
  }
  out.U32(static_cast<uint32_t>(key.subKeys.size()));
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
  // The values' names, sorted once at the end to find one given twice: a
  // file with very many values is read in n log n time.
  std::vector<std::u16string> seen;
  seen.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    Value v;
    uint32_t len;
    if (!r.Name(&v.name, kMaxValueNameChars) || !r.U32(&v.type) || !r.U32(&len) || len > r.Left()) return false;
    v.data.assign(reinterpret_cast<const char*>(r.p + r.pos), len);
    r.pos += len;
    seen.push_back(Fold(v.name));
    key->values.push_back(std::move(v));
  }
  std::sort(seen.begin(), seen.end());
  if (std::adjacent_find(seen.begin(), seen.end()) != seen.end()) return false;
  if (!r.U32(&count) || count > r.Left() / kMinKeyBytes) return false;
  for (uint32_t i = 0; i < count; ++i) {
    auto sub = std::make_unique<Key>();
    if (!ReadKey(r, sub.get(), depth + 1, false, maxId)) return false;
    if (sub->name.find(u'\\') != std::u16string::npos) return false;
    std::u16string folded = Fold(sub->name);
    // Written in the order of their folded names: each goes at the end.
    const size_t before = key->subKeys.size();
    key->subKeys.emplace_hint(key->subKeys.end(), std::move(folded), std::move(sub));
    if (key->subKeys.size() == before) return false;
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
  const size_t body = sizeof kMagic + 8 + KeyBytes(root);
  std::string out(body + 4, '\0');
  memcpy(&out[0], kMagic, sizeof kMagic);
  Writer w(&out[sizeof kMagic]);
  w.U64(nextId);
  PutKey(w, root);
  Writer(&out[body]).U32(Crc32(reinterpret_cast<const unsigned char*>(out.data()), body));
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
