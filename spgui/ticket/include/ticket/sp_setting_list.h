// The special-pages settings (covers, inserts, exception pages) as the
// special-pages dialog stores them, read into a list of entries that the
// ticket writer and the dialog model take one by one.
//
// The stored form: a 4-byte header (not read here), then records of a type
// byte (1 front cover, 2 back cover, 3 insert, 4 exception page), a length
// byte and the data, ended by a single 0 byte. Two-byte values are
// little-endian. A record advances by its own length byte, so a writer may
// append bytes that this reader skips.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Qzpf {

enum : uint8_t {
  kSPEnd = 0,
  kSPFrontCover = 1,
  kSPBackCover = 2,
  kSPInsert = 3,
  kSPException = 4,
};

// Shortest record of each type (from its type byte), and the header size.
constexpr uint32_t kSPCoverBytes = 14;
constexpr uint32_t kSPInsertBytes = 17;
constexpr uint32_t kSPExceptionBytes = 16;
constexpr uint32_t kSPHeaderBytes = 4;
// The tray-8 inserter code that means no inserter.
constexpr uint16_t kSPNoInserter = 256;

struct SPMediaSpec {
  uint16_t paperSize = 0;
  uint16_t customY = 0;
  uint16_t customX = 0;
  uint8_t paperType = 0;
  uint8_t paperColor = 0;
  uint16_t tray8 = kSPNoInserter;
  uint8_t byte11 = 0;  // covers, inserts: units; exception pages: duplex code
  uint8_t byte12 = 0;  // exception pages: units
};

// One record. `option` is the cover or insert option code; `first` is an
// insert's insert-after page or an exception range's first page, `second`
// an insert's count or the range's last page.
struct SPSettingEntry {
  uint8_t type = kSPEnd;
  uint8_t option = 0;
  uint8_t coverPrinting = 0;
  SPMediaSpec media;
  uint16_t first = 0;
  uint16_t second = 0;
};

class CSPSettingList {
 public:
  // Replaces the content with the records of the blob and puts the cursor
  // at the first entry. Answers `size` when the blob was read whole with
  // at least one record (or when it was only the end record: then 0), else
  // 0 with an empty list. A blob of 4 bytes or less gives an empty list.
  // A malformed blob (type above 4, a record shorter than its type's
  // minimum, one running past the size, no end record) is refused whole.
  uint32_t Read(const uint8_t* blob, uint32_t size);

  // The entry at the cursor, or null at the end.
  const SPSettingEntry* Peek() const { return cursor_ < entries_.size() ? &entries_[cursor_] : nullptr; }
  // The entry at the cursor, and the cursor moved past it; null at the end.
  const SPSettingEntry* TakeNext() { return cursor_ < entries_.size() ? &entries_[cursor_++] : nullptr; }
  bool AtEnd() const { return cursor_ >= entries_.size(); }
  // Records of the last blob read, its end record not counted.
  uint32_t RecordCount() const { return recordCount_; }
  const std::vector<SPSettingEntry>& Entries() const { return entries_; }

 private:
  uint32_t Parse(const uint8_t* blob, uint32_t size);

  std::vector<SPSettingEntry> entries_;
  size_t cursor_ = 0;
  uint32_t recordCount_ = 0;
};

}  // namespace Qzpf
