// Writing and reading the special-pages settings blob.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "model/data_mgr.h"
#include "specialpages/sp_list_model.h"

namespace Qzpf {

namespace {

// Turns the element list into the fixed-size settings blob and back. Serialize writes one record
// per element, translating keywords to numbers through the value maps, with 16-bit fields stored
// low byte first. LoadFromBlob copies incoming bytes into blob_, lets parsed_ split them into
// records and appends an element for each; LoadFromSettings feeds it from the data manager, then
// sets the selection and cover option. Both directions need LoadValueMaps to have run first. blob_
// also remembers the last bytes loaded or written, so equal input is skipped.
void Put16(uint8_t* at, int32_t v) {
  at[0] = static_cast<uint8_t>(v & 0xff);
  at[1] = static_cast<uint8_t>((v >> 8) & 0xff);
}

// The first number, in ascending order, whose keyword is `word`; 0 when none.
template <typename K>
K Code(const std::map<K, std::string>& map, const std::string& word) {
  // The map is keyed by number, so finding a keyword takes a walk. If 1 and 4 share a keyword, 1
  // is written, and a loaded 4 is saved as 1.
  for (const auto& entry : map)
    if (entry.second == word) return entry.first;
  return 0;
}

// The reverse of Code: a number the device description does not list becomes an empty keyword, so
// it is not kept across a load and a save.
template <typename K>
std::string Word(const std::map<K, std::string>& map, K code) {
  const auto it = map.find(code);
  return it == map.end() ? std::string() : it->second;
}

// The 0 for any other kind makes Serialize stop there. Serialize also picks the record writer by
// this size, so the three sizes must stay different.
uint32_t RecordBytes(int32_t kind) {
  switch (kind) {
    case kSPKindFrontCover:
    case kSPKindBackCover: return kSPCoverBytes;
    case kSPKindInsert: return kSPInsertBytes;
    case kSPKindException: return kSPExceptionBytes;
    default: return 0;
  }
}

}  // namespace

CSP_ListViewDisplayInfo::CSP_ListViewDisplayInfo() = default;

// The value maps and numberInSequence_ are kept. With blob_ empty, the next LoadFromBlob has
// nothing to compare with and rebuilds the list even from equal bytes.
void CSP_ListViewDisplayInfo::Reset() {
  storedUnreadable_ = false;
  elements_.clear();
  undo_.clear();
  blob_.clear();
  parsed_.Read(nullptr, 0);
  lastOperation_ = 0;
  mode_ = 0;
  listChanged_ = false;
}

// The caller guarantees room for the whole record at `at`; the three writers do no bounds check of
// their own.
bool CSP_ListViewDisplayInfo::WriteCoverRecord(uint8_t* at, const CSPElement& e) const {
  at[0] = e.GetKind() == kSPKindFrontCover ? kSPFrontCover : kSPBackCover;
  at[1] = kSPCoverBytes;
  at[2] = Code(maps_.coverOptions, e.GetCoverOptions());
  // A negative size number is stored as its low 16 bits: -1 becomes FF FF, and PaperOf casts it
  // back to -1.
  Put16(at + 3, Code(maps_.size, e.GetPaperSize()));
  at[5] = Code(maps_.colour, e.GetPaperColor());
  at[6] = Code(maps_.type, e.GetPaperType());
  at[7] = Code(maps_.printing, e.GetPrintingOptions());
  at[8] = Code(maps_.tray8, e.GetTray8Inserter());
  at[9] = Code(maps_.units, e.GetUnits());
  // 297.0 mm is held as 2970, or 0x0B9A, and stored as 9A 0B.
  Put16(at + 10, e.GetCustomLength());
  Put16(at + 12, e.GetCustomWidth());
  return true;
}

// There is no printing byte here, so tray and units sit one byte earlier than in a cover record.
bool CSP_ListViewDisplayInfo::WriteInsertRecord(uint8_t* at, const CSPElement& e) const {
  at[0] = kSPInsert;
  at[1] = kSPInsertBytes;
  at[2] = Code(maps_.insertOptions, e.GetInsertOptions());
  Put16(at + 3, Code(maps_.size, e.GetPaperSize()));
  at[5] = Code(maps_.colour, e.GetPaperColor());
  at[6] = Code(maps_.type, e.GetPaperType());
  at[7] = Code(maps_.tray8, e.GetTray8Inserter());
  at[8] = Code(maps_.units, e.GetUnits());
  // ReadInsertRecord gets the quantity back as `second` and the page as `first`, although the
  // quantity comes first in the record.
  Put16(at + 9, e.GetQuantity());
  Put16(at + 11, e.GetInsertPage());
  Put16(at + 13, e.GetCustomLength());
  Put16(at + 15, e.GetCustomWidth());
  return true;
}

// With no option byte, the paper size starts at offset 2 instead of 3, and every later field
// shifts with it.
bool CSP_ListViewDisplayInfo::WriteExceptionRecord(uint8_t* at, const CSPElement& e) const {
  at[0] = kSPException;
  at[1] = kSPExceptionBytes;
  Put16(at + 2, Code(maps_.size, e.GetPaperSize()));
  at[4] = Code(maps_.colour, e.GetPaperColor());
  at[5] = Code(maps_.type, e.GetPaperType());
  at[6] = Code(maps_.duplex, e.GetExceptionDuplex());
  at[7] = Code(maps_.units, e.GetUnits());
  Put16(at + 8, e.GetFirstPage());
  Put16(at + 10, e.GetLastPage());
  Put16(at + 12, e.GetCustomLength());
  Put16(at + 14, e.GetCustomWidth());
  return true;
}

const uint8_t* CSP_ListViewDisplayInfo::Serialize(uint32_t* size) {
  // Refilling blob_ also makes these bytes the ones LoadFromBlob compares with, so loading them
  // again leaves the list, selection and undo alone.
  blob_.assign(kSPBlobBytes, 0);
  *size = kSPBlobBytes;
  const uint32_t count = static_cast<uint32_t>(elements_.size());
  for (int i = 0; i < 4; ++i) blob_[i] = static_cast<uint8_t>(count >> (8 * i));
  uint32_t at = kSPHeaderBytes;
  for (const auto& e : elements_) {
    const uint32_t bytes = RecordBytes(e->GetKind());
    // The list limits keep every list inside the blob; a list beyond them
    // is cut at the last record that still leaves room for the end byte
    // rather than written past the buffer.
    if (bytes == 0 || at + bytes + 1 > kSPBlobBytes) break;
    if (bytes == kSPCoverBytes) WriteCoverRecord(&blob_[at], *e);
    else if (bytes == kSPInsertBytes) WriteInsertRecord(&blob_[at], *e);
    else WriteExceptionRecord(&blob_[at], *e);
    at += bytes;
  }
  // The check in the loop always leaves this byte free. For a full list, 4 + 2*14 + 250*17 +
  // 250*16 = 8282, the last index of the buffer.
  blob_[at] = kSPEnd;
  return blob_.data();
}

bool CSP_ListViewDisplayInfo::LoadFromBlob(IDataMgr* dataMgr, const uint8_t* blob, uint32_t size) {
  // The stored value is never trusted for its length: the model keeps its
  // own zero-filled buffer of the full size and copies what fits.
  const uint32_t bytes = blob ? std::min(size, kSPBlobBytes) : 0;
  std::vector<uint8_t> incoming(kSPBlobBytes, 0);
  if (bytes) std::memcpy(incoming.data(), blob, bytes);
  // Both buffers are padded with zeros to full length, so a short blob can equal a full one. The
  // comparison is with blob_, not with the current elements.
  if (!blob_.empty() && std::memcmp(blob_.data(), incoming.data(), kSPBlobBytes) == 0) return false;
  blob_.swap(incoming);
  // The maps must be filled before any record is read, since the readers look up every keyword in
  // them. Without a data manager, the maps already held are used.
  if (dataMgr) LoadValueMaps(dataMgr);
  elements_.clear();
  undo_.clear();
  listChanged_ = true;
  parsed_.Read(blob_.data(), bytes);
  if (parsed_.RecordCount() == 0) return true;
  // Each reader takes the record that Peek showed, which moves the loop on. A type without a
  // reader leaves `read` false and ends the loop.
  for (const SPSettingEntry* e = parsed_.Peek(); e && e->type != kSPEnd; e = parsed_.Peek()) {
    bool read = false;
    if (e->type == kSPFrontCover || e->type == kSPBackCover) read = ReadCoverRecord();
    else if (e->type == kSPInsert) read = ReadInsertRecord();
    else if (e->type == kSPException) read = ReadExceptionRecord();
    if (!read) break;
  }
  return true;
}

namespace {

// The paper fields of a parsed record; the paper size is a signed number.
SPPaper PaperOf(const SPValueMaps& maps, const SPSettingEntry& e, uint8_t units) {
  // The units code is a parameter because it sits in byte11 for covers and inserts but in byte12
  // for exceptions, where byte11 is the duplex option.
  SPPaper p;
  p.size = Word(maps.size, static_cast<int16_t>(e.media.paperSize));
  p.colour = Word(maps.colour, e.media.paperColor);
  p.type = Word(maps.type, e.media.paperType);
  p.units = Word(maps.units, units);
  p.customLength = e.media.customY;
  p.customWidth = e.media.customX;
  return p;
}

}  // namespace

bool CSP_ListViewDisplayInfo::ReadCoverRecord() {
  const SPSettingEntry* e = parsed_.TakeNext();
  if (!e) return false;
  // The record type is passed on as the element kind, so the two sets of cover codes must agree.
  Append(std::make_unique<CSP_CoverElement>(e->type, PaperOf(maps_, *e, e->media.byte11),
                                            Word(maps_.coverOptions, e->option), Word(maps_.printing, e->coverPrinting),
                                            Word(maps_.tray8, static_cast<uint8_t>(e->media.tray8))));
  return true;
}

bool CSP_ListViewDisplayInfo::ReadInsertRecord() {
  const SPSettingEntry* e = parsed_.TakeNext();
  if (!e) return false;
  Append(std::make_unique<CSP_InsertElement>(PaperOf(maps_, *e, e->media.byte11), Word(maps_.insertOptions, e->option),
                                             Word(maps_.tray8, static_cast<uint8_t>(e->media.tray8)), e->second,
                                             e->first));
  return true;
}

bool CSP_ListViewDisplayInfo::ReadExceptionRecord() {
  const SPSettingEntry* e = parsed_.TakeNext();
  if (!e) return false;
  Append(std::make_unique<CSP_ExceptionElement>(PaperOf(maps_, *e, e->media.byte12),
                                                Word(maps_.duplex, e->media.byte11), e->first, e->second));
  return true;
}

bool CSP_ListViewDisplayInfo::LoadFromSettings(IDataMgr* dataMgr) {
  std::vector<uint8_t> stored(kSPBlobBytes, 0);
  uint32_t size = kSPBlobBytes;
  // A setting that cannot be read leaves the buffer zero: an empty list.
  const bool read = dataMgr->GetOptionBinary("SpecialPagesSummary", stored.data(), &size) == S_OK;
  if (!read) stored.assign(kSPBlobBytes, 0);
  // A value that is there but cannot be read, or whose records cannot be
  // taken, is told to the user before a change of the list replaces it.
  uint32_t needed = 0;
  // The null buffer asks only for the length. E_OUTOFMEMORY also counts as an answer, because it
  // comes from a value that exists.
  const HRESULT probe = dataMgr->GetOptionBinary("SpecialPagesSummary", nullptr, &needed);
  const bool present = (probe == S_OK || probe == E_OUTOFMEMORY) && needed > 0;
  // On equal bytes storedUnreadable_ keeps its earlier answer too, as it still describes the blob
  // held.
  if (!LoadFromBlob(dataMgr, stored.data(), kSPBlobBytes)) return true;
  // stored[4] is the first byte after the count, so the first record's type: nonzero with an empty
  // list means that records were there but none could be taken.
  storedUnreadable_ = present && (!read || (stored[4] != 0 && elements_.empty()));
  // An empty list skips this block, so "CoverOptions" keeps its current setting. The first element
  // is selected before SyncCoverSelection, which then extends the selection to a back cover.
  if (parsed_.RecordCount() != 0 && !elements_.empty()) {
    elements_.front()->SetState(kSPStateSelected);
    SyncCoverOptions(dataMgr);
    SyncCoverSelection();
    int32_t number = numberInSequence_;
    if (dataMgr->GetOptionInt("NumberInSequence", &number) == S_OK) numberInSequence_ = number;
  }
  listChanged_ = true;
  return true;
}

// A failed read also answers false and keeps the held number. A change is reported once, because
// the new number is stored at the same time.
bool CSP_ListViewDisplayInfo::UpdateNumberInSequence(IDataMgr* dataMgr) {
  int32_t number = numberInSequence_;
  if (dataMgr->GetOptionInt("NumberInSequence", &number) != S_OK) return false;
  const bool changed = number != numberInSequence_;
  numberInSequence_ = number;
  return changed;
}

void CSP_ListViewDisplayInfo::LoadValueMaps(IDataMgr* dataMgr) {
  struct Source {
    const char* feature;
    std::map<uint8_t, std::string>* map;
  };
  // A null map marks the paper-size features, whose numbers go to the signed 16-bit map. The
  // first- and second-copy features share a map, so for equal numbers the later feature's keyword
  // wins.
  const Source sources[] = {
      {"CoverOptions", &maps_.coverOptions},
      {"SPPaperSize", nullptr},
      {"SPPaperSize2nd", nullptr},
      {"SPPaperColor", &maps_.colour},
      {"SPPaperColor2nd", &maps_.colour},
      {"SPPaperType", &maps_.type},
      {"SPPaperType2nd", &maps_.type},
      {"CoverPrintingOptions", &maps_.printing},
      {"BackCoverPrintingOptions", &maps_.printing},
      {"InsertOptions", &maps_.insertOptions},
      {"ExceptionDuplex", &maps_.duplex},
      {"SPTray8Inserter", &maps_.tray8},
      {"SPTray8Inserter2nd", &maps_.tray8},
      {"Units", &maps_.units},
  };
  for (const Source& s : sources) {
    std::vector<NString> options;
    if (dataMgr->GetOptionList(s.feature, &options, 0) != S_OK) continue;
    for (const NString& option : options) {
      std::vector<NString> values;
      // An option without a number stays out of the map, and Code then writes it as 0.
      if (dataMgr->GetOptionAttribute(s.feature, option, "*Value:", &values) != S_OK || values.empty()) continue;
      const int number = std::atoi(values[0].c_str());
      // Only the low 8 bits are kept, so numbers outside 0..255 would land on another key.
      if (s.map) (*s.map)[static_cast<uint8_t>(number)] = option;
      else maps_.size[static_cast<int16_t>(number)] = option;
    }
  }
}

}  // namespace Qzpf
