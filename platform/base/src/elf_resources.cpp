// The resources of a shared library read from its file, without loading
// it: the library carries its resource block as the exported constant
// "pcl_module_resources" with its size in "pcl_module_resources_size"
// (the resource compiler's C++ source). The file is taken apart by its
// section headers: the dynamic symbol table names both symbols, and each
// symbol's section says where its bytes lie in the file. Every offset and
// size comes from the file and is checked against it before use.
#include <cstring>

#include "internal.h"
#include "win/module.h"

namespace plat {
namespace internal {
namespace {

constexpr uint32_t kSectionDynamicSymbols = 11;  // SHT_DYNSYM
constexpr uint32_t kSectionNoBits = 8;           // SHT_NOBITS

struct Reader {
  const unsigned char* data;
  size_t size;
  bool wide;  // 64-bit objects
  bool ok = true;

  uint64_t Get(uint64_t at, unsigned bytes) {
    if (at > size || bytes > size - at) {
      ok = false;
      return 0;
    }
    uint64_t v = 0;
    for (unsigned i = 0; i < bytes; ++i) v |= uint64_t{data[at + i]} << (8 * i);
    return v;
  }
  uint64_t Word(uint64_t at) { return Get(at, wide ? 8 : 4); }
};

struct Section {
  uint32_t type = 0;
  uint32_t link = 0;
  uint64_t address = 0, offset = 0, size = 0, entrySize = 0;
};

bool ReadSection(Reader& r, uint64_t table, uint64_t entrySize, uint64_t index, Section* s) {
  const uint64_t at = table + index * entrySize;
  s->type = static_cast<uint32_t>(r.Get(at + 4, 4));
  s->address = r.Word(at + (r.wide ? 16 : 12));
  s->offset = r.Word(at + (r.wide ? 24 : 16));
  s->size = r.Word(at + (r.wide ? 32 : 20));
  s->link = static_cast<uint32_t>(r.Get(at + (r.wide ? 40 : 24), 4));
  s->entrySize = r.Word(at + (r.wide ? 56 : 36));
  return r.ok;
}

// The file offset of `length` bytes at the symbol's address, inside the
// section the symbol names and inside the file.
bool SymbolBytes(Reader& r, uint64_t sections, uint64_t entrySize, uint64_t count, uint64_t sectionIndex,
                 uint64_t address, uint64_t length, uint64_t* offset) {
  if (sectionIndex == 0 || sectionIndex >= count) return false;
  Section s;
  if (!ReadSection(r, sections, entrySize, sectionIndex, &s) || s.type == kSectionNoBits) return false;
  if (address < s.address || address - s.address > s.size || length > s.size - (address - s.address)) return false;
  const uint64_t at = s.offset + (address - s.address);
  if (at < s.offset || at > r.size || length > r.size - at) return false;
  *offset = at;
  return true;
}

}  // namespace

bool IsElfFile(const unsigned char* data, size_t size) {
  return size >= 4 && data[0] == 0x7F && data[1] == 'E' && data[2] == 'L' && data[3] == 'F';
}

ElfResources FindElfResources(const unsigned char* data, size_t size, size_t* offset, size_t* length) {
  // Little-endian objects of either class only: the libraries this layer
  // builds.
  if (!IsElfFile(data, size) || size < 64 || (data[4] != 1 && data[4] != 2) || data[5] != 1) {
    return ElfResources::kMalformed;
  }
  Reader r{data, size, data[4] == 2};
  const uint64_t sections = r.Word(r.wide ? 40 : 32);
  const uint64_t entrySize = r.Get(r.wide ? 58 : 46, 2);
  const uint64_t count = r.Get(r.wide ? 60 : 48, 2);
  if (!r.ok || entrySize < (r.wide ? 64u : 40u) || count == 0 || sections > size ||
      count > (size - sections) / entrySize) {
    return ElfResources::kMalformed;
  }
  uint64_t blockAt = 0, blockSize = 0, sizeAt = 0;
  bool haveBlock = false, haveSize = false;
  uint64_t blockAddress = 0, blockSection = 0;
  for (uint64_t i = 0; i < count && !(haveBlock && haveSize); ++i) {
    Section symbols;
    if (!ReadSection(r, sections, entrySize, i, &symbols)) return ElfResources::kMalformed;
    if (symbols.type != kSectionDynamicSymbols) continue;
    Section names;
    const uint64_t symbolSize = r.wide ? 24 : 16;
    if (symbols.link >= count || !ReadSection(r, sections, entrySize, symbols.link, &names)) {
      return ElfResources::kMalformed;
    }
    if (symbols.offset > size || symbols.size > size - symbols.offset || names.offset > size ||
        names.size > size - names.offset) {
      return ElfResources::kMalformed;
    }
    for (uint64_t at = symbols.offset; at + symbolSize <= symbols.offset + symbols.size; at += symbolSize) {
      const uint64_t name = r.Get(at, 4);
      const uint64_t value = r.wide ? r.Get(at + 8, 8) : r.Get(at + 4, 4);
      const uint64_t bytes = r.wide ? r.Get(at + 16, 8) : r.Get(at + 8, 4);
      const uint64_t section = r.wide ? r.Get(at + 6, 2) : r.Get(at + 14, 2);
      if (!r.ok || name >= names.size) continue;
      const char* text = reinterpret_cast<const char*>(data + names.offset + name);
      const size_t room = static_cast<size_t>(names.size - name);
      auto is = [&](const char* wanted) {
        const size_t n = std::strlen(wanted);
        return n < room && std::memcmp(text, wanted, n + 1) == 0;
      };
      if (is(PCL_RESOURCE_SIZE_SYMBOL)) {
        if (bytes != 4 || !SymbolBytes(r, sections, entrySize, count, section, value, 4, &sizeAt)) {
          return ElfResources::kMalformed;
        }
        haveSize = true;
      } else if (is(PCL_RESOURCE_SYMBOL)) {
        blockAddress = value;
        blockSection = section;
        blockSize = bytes;
        haveBlock = true;
      }
    }
  }
  if (!haveBlock && !haveSize) return ElfResources::kNone;
  if (!haveBlock || !haveSize) return ElfResources::kMalformed;
  // The size the library states, within the symbol's own bytes.
  const uint64_t stated = r.Get(sizeAt, 4);
  if (!r.ok || stated > blockSize ||
      !SymbolBytes(r, sections, entrySize, count, blockSection, blockAddress, stated, &blockAt)) {
    return ElfResources::kMalformed;
  }
  *offset = static_cast<size_t>(blockAt);
  *length = static_cast<size_t>(stated);
  return ElfResources::kFound;
}

}  // namespace internal
}  // namespace plat
