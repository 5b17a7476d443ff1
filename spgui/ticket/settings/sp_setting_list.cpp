// Reader of the stored special-pages settings into entries.
#include "ticket/sp_setting_list.h"

namespace Qzpf {

namespace {

// Low byte first, whatever the machine's own order: bytes 09 01 give 265.
uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Zero means a type without a record layout; Parse stops on it before it looks at the length byte.
uint32_t MinimumBytes(uint8_t type) {
  switch (type) {
    case kSPFrontCover:
    case kSPBackCover: return kSPCoverBytes;
    case kSPInsert: return kSPInsertBytes;
    case kSPException: return kSPExceptionBytes;
    default: return 0;
  }
}

// Reads at fixed offsets without a size check, so the caller must have matched the record against
// MinimumBytes first.
SPSettingEntry MakeEntry(const uint8_t* r) {
  SPSettingEntry e;
  e.type = r[0];
  switch (r[0]) {
    case kSPFrontCover:
    case kSPBackCover:
      e.option = r[2];
      e.coverPrinting = r[7];
      e.media.paperSize = Word(r + 3);
      e.media.customY = Word(r + 10);
      e.media.customX = Word(r + 12);
      e.media.paperType = r[6];
      e.media.paperColor = r[5];
      e.media.tray8 = r[8];
      e.media.byte11 = r[9];
      break;
    case kSPInsert:
      e.option = r[2];
      e.media.paperSize = Word(r + 3);
      e.media.customY = Word(r + 13);
      e.media.customX = Word(r + 15);
      e.media.paperType = r[6];
      e.media.paperColor = r[5];
      e.media.tray8 = r[7];
      e.media.byte11 = r[8];
      e.first = Word(r + 11);
      // An insert stores its count ahead of its page, so the earlier word goes to second and the
      // later one to first.
      e.second = Word(r + 9);
      break;
    case kSPException:
      e.media.paperSize = Word(r + 2);
      e.media.customY = Word(r + 12);
      e.media.customX = Word(r + 14);
      e.media.paperType = r[5];
      e.media.paperColor = r[4];
      // An exception has no tray byte, hence the constant. Its byte11 comes from the duplex
      // position, so byte11 can only be read together with the type.
      e.media.tray8 = kSPNoInserter;
      e.media.byte11 = r[6];
      e.media.byte12 = r[7];
      e.first = Word(r + 8);
      e.second = Word(r + 10);
      break;
    default: break;
  }
  return e;
}

}  // namespace

// Returns the whole size or 0, never a partial length. A list with only the end marker also gives
// 0, though one entry remains.
uint32_t CSPSettingList::Read(const uint8_t* blob, uint32_t size) {
  if (!blob || size <= kSPHeaderBytes) {
    entries_.clear();
    cursor_ = 0;
    recordCount_ = 0;
    return 0;
  }
  recordCount_ = Parse(blob, size);
  return recordCount_ != 0 ? size : 0;
}

uint32_t CSPSettingList::Parse(const uint8_t* blob, uint32_t size) {
  entries_.clear();
  cursor_ = 0;
  // 64 bits keep offset + minimum from wrapping when size is near the 32-bit limit.
  uint64_t offset = kSPHeaderBytes;
  uint32_t count = 0;
  while (offset < size) {
    const uint8_t type = blob[offset];
    if (type == kSPEnd) {
      // The end marker becomes a default entry, so entries_ holds one more than the returned
      // count.
      entries_.push_back(SPSettingEntry{});
      cursor_ = 0;
      return count;
    }
    const uint32_t minimum = MinimumBytes(type);
    // A length byte below the type's minimum (0 above all) is no record
    // the dialog writes: walking by it would misread the record's own
    // bytes as the next one, or never move.
    if (minimum == 0 || offset + minimum > size || blob[offset + 1] < minimum) break;
    entries_.push_back(MakeEntry(blob + offset));
    // The record's own length moves the walk, so bytes beyond the minimum are skipped.
    offset += blob[offset + 1];
    if (offset > size) break;
    ++count;
  }
  // Reached without an end marker: records already read are dropped too, so a cut-off list never
  // shows in part.
  entries_.clear();
  cursor_ = 0;
  return 0;
}

}  // namespace Qzpf
