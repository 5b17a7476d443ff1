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
#include "specialpages/sp_page_ranges.h"
#include "ticket/sp_setting_list.h"

namespace Qzpf {

class IDataMgr;
class ISPConstraintHost;
class ISPCstElement;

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
  // Reads "SpecialPagesSummary" into the list; an unreadable setting
  // gives an empty list. When the setting equals the blob held, the list,
  // its selection and the undo list stay. Else the first element is
  // selected. Always true.
  bool LoadFromSettings(IDataMgr* dataMgr);
  // Whether the last LoadFromSettings met a stored value it could not
  // read (the list then starts empty).
  bool IsStoredUnreadable() const { return storedUnreadable_; }
  // Reads "NumberInSequence"; true when it differs from the value held.
  bool UpdateNumberInSequence(IDataMgr* dataMgr);
  int32_t NumberInSequence() const { return numberInSequence_; }
  // Adds the "*Value:" numbers of the special-pages features' options to
  // the value maps; the maps are never emptied.
  void LoadValueMaps(IDataMgr* dataMgr);
  // Drops every element, the undo list and the blob.
  void Reset();

  // What the last change was (LastOperation codes, set by the callers) and
  // what the open Add dialog does (0 none, 1 covers, 2 inserts,
  // 3 exceptions, 4 editing the selection).
  int32_t GetLastOperation() const { return lastOperation_; }
  void SetLastOperation(int32_t code) { lastOperation_ = code; }
  int32_t GetMode() const { return mode_; }
  void SetMode(int32_t mode) { mode_ = mode; }
  bool IsListChanged() const { return listChanged_; }
  void SetListChanged(bool changed) { listChanged_ = changed; }

  // The selection: 1 or 2 covers only, 3 inserts only, 4 exceptions only,
  // 5 nothing or mixed kinds; `*count` selected elements.
  int32_t GetSelectionKind(int32_t* count) const;
  bool HasSelection() const;
  bool HasUniformSelection() const;
  bool HasElements() const { return !elements_.empty(); }
  bool CanAddInsert() const;
  bool CanAddException() const;
  bool IsMultiEdit() const;
  // Selects the covers as a pair.
  void SyncCoverSelection();
  // Sets "CoverOptions" from the covers of the list ("None" without).
  void SyncCoverOptions(IDataMgr* dataMgr);

  // The undo list becomes a copy of the element list.
  void SaveUndo();
  // Deletes the selection; the element after it, or else the first one,
  // becomes selected. False when nothing is selected.
  bool DeleteSelected();
  // Moves every element into the undo list. False when the list is empty.
  bool DeleteAllElements();
  bool Delete(IDataMgr* dataMgr);
  bool DeleteAll(IDataMgr* dataMgr);
  // Puts the undo list back (one level); false with nothing to undo.
  bool Undo(IDataMgr* dataMgr);
  // Only inserts of one place can be reordered, among themselves.
  bool CanMoveUp() const;
  bool CanMoveDown() const;
  bool MoveUp();
  bool MoveDown();
  // "7" or "7-12" for an exception, empty for other kinds.
  static std::string GetExceptionPagesText(const CSPElement& element);

  // Results of adding inserts and exceptions.
  enum AddResult : int32_t { kAdded = 0, kRefused = 1, kTooManyExceptions = 3, kNotUniform = 5 };
  // Adds copies of `insert` after every page of `ranges` (a range starting
  // at 0 also adds one before the first page). Open ends become 1 and
  // `maximum`; pages are kept to 1..65535. Refused (list unchanged) for a
  // negative maximum, a reversed range, or more than 250 inserts.
  int32_t AddInsertPages(const CSP_InsertElement& insert, const std::vector<PageRange>& ranges, int32_t maximum);
  void AddInsertAfter(const CSP_InsertElement& insert, int32_t page);
  void AddInsertBefore(const CSP_InsertElement& insert);
  // The covers of the "CoverOptions" keyword `option` ("None", "FrontOnly",
  // "BackOnly", "Both" or "BothDifferent") made from `front` and `back`;
  // an unchanged cover leaves the list and its undo copy alone.
  void ApplyCovers(const std::string& option, const CSP_CoverElement& front, const CSP_CoverElement& back);
  void RemoveCovers();
  // Deletes a first front cover made under "FrontOnly"; no undo copy.
  bool RemoveFrontOnlyCover();
  // Adds `exception`'s settings over `ranges`: ranges of equal settings
  // merge, and the new pages are cut out of ranges with other settings.
  // Refused (list unchanged) as AddInsertPages, or with
  // kTooManyExceptions past 250 exceptions.
  int32_t AddExceptionRanges(const CSP_ExceptionElement& exception, const std::vector<PageRange>& ranges,
                             int32_t maximum);
  // On a list of exceptions of equal settings: sorted, and overlapping or
  // adjacent ranges joined.
  static void MergeExceptionRanges(ElementList* list);
  // `s` sorted and without overlaps takes the exceptions of `o` except
  // their pages that `s` already covers.
  static void CutExceptionRanges(ElementList* o, ElementList* s);
  // Puts sorted exceptions into the element list at their print place.
  void PlaceExceptions(ElementList* list);

  // The operations of the Add dialogs' OK: they read the dialog's
  // settings through the data manager. Covers always answer 0; inserts
  // and exceptions answer an AddResult.
  int32_t ApplyCoverOptions(IDataMgr* dataMgr);
  int32_t AddInserts(IDataMgr* dataMgr);
  int32_t EditInserts(IDataMgr* dataMgr);
  int32_t AddExceptions(IDataMgr* dataMgr);
  int32_t EditExceptions(IDataMgr* dataMgr);
  // False only when "InsertPages" is exactly one page, the insert's own.
  bool InsertPagesChanged(IDataMgr* dataMgr, const CSPElement& insert);
  // Whether Undo may run: there is a change to undo and the elements it
  // brings back are not ruled out by the constraints (`host`, when given,
  // answers the special-pages rules).
  bool CanUndo(IDataMgr* dataMgr, ISPConstraintHost* host);
  bool IsUndoBlocked(IDataMgr* dataMgr, ISPConstraintHost* host);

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
  bool HasFront() const { return !elements_.empty() && elements_.front()->GetKind() == kSPKindFrontCover; }
  bool HasBack() const { return !elements_.empty() && elements_.back()->GetKind() == kSPKindBackCover; }
  void RemoveLeadingBeforeInserts();
  // The one selected element taken out and added again by `add` (its
  // pages changed): the list before is the undo copy when `add` adds, and
  // comes back whole when it refuses.
  template <class Add>
  int32_t ReplaceSelected(Add add);

  int32_t lastOperation_ = 0;
  int32_t mode_ = 0;
  bool listChanged_ = false;
  bool storedUnreadable_ = false;
  int32_t numberInSequence_ = 1;
  SPValueMaps maps_;
  ElementList elements_;
  ElementList undo_;
  // Always kSPBlobBytes long once the model holds a blob; empty before.
  std::vector<uint8_t> blob_;
  CSPSettingList parsed_;
};

enum LastOperation : int32_t {
  kSPOpNone = 0,
  kSPOpCovers = 1,
  kSPOpInserts = 2,
  kSPOpExceptions = 3,
  kSPOpEdited = 4,
  kSPOpDeleted = 5,
  kSPOpDeletedAll = 6,
  kSPOpUndone = 7,
  kSPOpMoved = 8,
};

// The list's elements as the special-pages constraint rules read them;
// they refer to the elements, which must outlive them.
std::vector<std::unique_ptr<ISPCstElement>> MakeCstElements(const CSP_ListViewDisplayInfo::ElementList& list);

// The process-wide models by key: 0 the special pages dialog's, 1 the one
// the favorites tree shows a favorite's special pages with. A model is made
// on first use and lives until the process ends.
CSP_ListViewDisplayInfo* GetSPDisplayInfo(int key);

}  // namespace Qzpf
