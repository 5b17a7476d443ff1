// The compiled description: every statement of the tree as a 6-byte element
// (keyword string number, value string number, index of the first element
// of its block), all texts stored once in ascending byte order. The same
// bytes are the in-memory table, a shipped compiled description (".pmlb",
// ".pml") and the cache file. Little-endian throughout:
//
//   0  u16 0 (a text file never begins with two zero bytes)   2 u16 0
//   4  "BPML" (built) or "CPML" (cache)   8 u32 stamp   12 u16 version 1
//   14 u16 header size 40   16 u32 total size   20 u16 elements E
//   22 u16 strings S   24 u32 string bytes   28 u32 element offset (40)
//   32 u32 string-index offset   36 u32 string offset
//   then E elements, S string-index entries (entry 0 holds S), the texts.
//
// Element 0 is {0, 0, E}; each list (the top level from element 1, then the
// blocks breadth first) ends with a terminator {0, 0, 0}.
//
// A file is used only when every part checks: the header agrees with the
// file size and the areas, every string number is below S, every block
// link points forward inside the table, every list ends inside it, every
// element belongs to one list and every list to one owner (no block shared
// by several elements), blocks nest at most as deep as text allows, every
// text offset lies inside the string area and the area ends with a NUL.
// Anything else reads as the empty table, and Problem() says why.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/conversions.h"
#include "model/pml_error.h"

namespace Qzpf {

class CPmlTree;

class CPmlTable {
 public:
  static constexpr uint32_t kHeaderSize = 40;
  static constexpr uint32_t kMaxElements = 65535;
  static constexpr uint32_t kMaxTexts = 65534;
  // The largest file read as a table (as for description text).
  static constexpr uint32_t kMaxFileBytes = 256u << 20;

  // Compiles the tree; raises CPmlError when it holds more than 65,535
  // elements or 65,534 distinct texts.
  explicit CPmlTable(const CPmlTree& tree);
  // Reads a compiled file; the empty table when it fails any check.
  explicit CPmlTable(const WString& path);
  // Reads compiled bytes (the same checks).
  static CPmlTable FromBytes(const std::vector<uint8_t>& bytes);
  virtual ~CPmlTable() = default;
  CPmlTable(CPmlTable&&) = default;
  CPmlTable& operator=(CPmlTable&&) = default;

  // Creates the file anew and writes the table; true when every byte went.
  virtual bool Write(const WString& path) const;
  // Sets the stamp and the magic "CPML", then writes.
  virtual bool WriteCache(const WString& path, uint32_t stamp);
  virtual uint32_t GetStamp() const;
  // The user's cache file carries a checksum of its bytes in its stamp (the
  // given stamp combined with it), so that a cache damaged in place (a
  // flipped bit that still passes the table's checks) is found and built
  // again instead of being taken as it stands.
  bool WriteCheckedCache(const WString& path, uint32_t stamp);
  bool IsCheckedCache(uint32_t stamp) const;
  // MD5 of the bytes with the stamp taken as zero, its first four bytes as
  // a little-endian number.
  uint32_t Checksum() const;
  // First element of the block, 0 when none.
  virtual unsigned GetChild(unsigned index) const;
  // The next element of the same list, 0 after the last.
  virtual unsigned GetNext(unsigned index) const;
  virtual const char* GetKeyword(unsigned index) const;
  virtual const char* GetValue(unsigned index) const;

  bool IsEmpty() const { return elements_ == 0; }
  // Why a file or bytes read as the empty table (empty when accepted or
  // compiled).
  const std::string& Problem() const { return problem_; }
  unsigned ElementCount() const { return elements_; }
  unsigned TextCount() const { return texts_; }
  unsigned GetKeywordNumber(unsigned index) const;
  // The whole file image.
  const std::vector<uint8_t>& Bytes() const { return image_; }

 private:
  CPmlTable() { MakeEmpty(); }
  void MakeEmpty();
  bool Accept(std::vector<uint8_t>&& bytes);
  // Empty when the bytes are a sound table, else what is wrong with them.
  static std::string Check(const std::vector<uint8_t>& bytes);
  uint16_t Element(unsigned index, unsigned field) const;
  const char* Text(unsigned number) const;

  std::vector<uint8_t> image_;
  unsigned elements_ = 0;
  unsigned texts_ = 0;
  uint32_t elementOffset_ = 0;
  uint32_t indexOffset_ = 0;
  uint32_t stringOffset_ = 0;
  uint32_t stringBytes_ = 0;
  std::string problem_;
};

}  // namespace Qzpf
