// The list behind the special pages dialog: the covers, inserts and
// exception ranges of the settings being edited, with one level of undo,
// and their stored form, the special-pages settings blob.
//
// The blob is always 8283 bytes: a 4-byte element count, the records in
// list order (covers 14 bytes, inserts 17, exceptions 16), an end byte 0
// and zeros. That is the room for two covers, 250 inserts and 250
// exceptions. Option keywords are stored as the numbers the device
// description gives them in "*Value:".
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "specialpages/sp_element.h"
#include "ticket/sp_setting_list.h"

namespace Qzpf {

class IDataMgr;

constexpr uint32_t kSPBlobBytes = 8283;

// Number -> keyword of the options of the special-pages features. The
// paper-size numbers are signed 16-bit, the others unsigned 8-bit.
struct SPValueMaps {
  std::map<uint8_t, std::string> coverOptions, colour, type, printing, insertOptions, duplex, tray8, units;
  std::map<int16_t, std::string> size;
};

class CSP_ListViewDisplayInfo {
 public:
  using ElementList = std::vector<std::unique_ptr<CSPElement>>;

  CSP_ListViewDisplayInfo();

  // The blob of the current list; owned by the model and valid until the
  // next LoadFromBlob, Serialize or Reset. `*size` is always 8283.
  const uint8_t* Serialize(uint32_t* size);
  // Rebuilds the list from `blob` (the first min(size, 8283) bytes, the
  // rest zero); the caller keeps its buffer. False, with the list, the
  // selection and the undo list untouched, when the blob equals the one
  // the model holds. A malformed blob gives an empty list.
  bool LoadFromBlob(IDataMgr* dataMgr, const uint8_t* blob, uint32_t size);
  // Adds the "*Value:" numbers of the special-pages features' options to
  // the value maps; the maps are never emptied.
  void LoadValueMaps(IDataMgr* dataMgr);
  // Drops every element, the undo list and the blob.
  void Reset();

  SPValueMaps& ValueMaps() { return maps_; }
  ElementList& Elements() { return elements_; }
  ElementList& UndoElements() { return undo_; }
  // Appends `element` to the end of the list.
  void Append(std::unique_ptr<CSPElement> element) { elements_.push_back(std::move(element)); }

 private:
  bool WriteCoverRecord(uint8_t* at, const CSPElement& e) const;
  bool WriteInsertRecord(uint8_t* at, const CSPElement& e) const;
  bool WriteExceptionRecord(uint8_t* at, const CSPElement& e) const;
  bool ReadCoverRecord();
  bool ReadInsertRecord();
  bool ReadExceptionRecord();

  SPValueMaps maps_;
  ElementList elements_;
  ElementList undo_;
  // Always kSPBlobBytes long once the model holds a blob; empty before.
  std::vector<uint8_t> blob_;
  CSPSettingList parsed_;
};

}  // namespace Qzpf
