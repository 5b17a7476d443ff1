// Pieces shared between the source files of the description reader.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/ddd_reader.h"

namespace ddd {

// A bounded view of a file buffer: every read checks that the bytes lie
// between pos and end. The first failure sticks (status), so parsers can
// read a run of fields and test once.
struct Cursor {
  const BYTE* base = nullptr;
  DWORD pos = 0;
  DWORD end = 0;
  DDD_STATUS status = DDD_OK;

  Cursor() = default;
  Cursor(const BYTE* b, DWORD p, DWORD e) : base(b), pos(p), end(e) {
    if (p > e) status = DDD_ERR_BAD;
  }

  bool ok() const { return status == DDD_OK; }
  DWORD left() const { return ok() ? end - pos : 0; }
  void Fail(DDD_STATUS s) {
    if (status == DDD_OK) status = s;
  }
  bool Need(DWORD n) {
    if (!ok()) return false;
    if (n > end - pos) {
      status = DDD_ERR_BAD;
      return false;
    }
    return true;
  }
  BYTE U8() {
    if (!Need(1)) return 0;
    return base[pos++];
  }
  WORD U16() {
    if (!Need(2)) return 0;
    WORD v = static_cast<WORD>(base[pos] | (base[pos + 1] << 8));
    pos += 2;
    return v;
  }
  DWORD U32() {
    if (!Need(4)) return 0;
    DWORD v = static_cast<DWORD>(base[pos]) | (static_cast<DWORD>(base[pos + 1]) << 8) |
              (static_cast<DWORD>(base[pos + 2]) << 16) | (static_cast<DWORD>(base[pos + 3]) << 24);
    pos += 4;
    return v;
  }
  // The next n bytes (NULL on failure); the cursor moves past them.
  const BYTE* Bytes(DWORD n) {
    if (!Need(n)) return nullptr;
    const BYTE* p = base + pos;
    pos += n;
    return p;
  }
  void Skip(DWORD n) { Bytes(n); }
  // A cursor over the next n bytes; this one moves past them.
  Cursor Sub(DWORD n) {
    if (!Need(n)) {
      Cursor c;
      c.status = status;
      return c;
    }
    Cursor c(base, pos, pos + n);
    pos += n;
    return c;
  }
};

inline WORD LoadU16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
inline DWORD LoadU32(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
         (static_cast<DWORD>(p[3]) << 24);
}

// Global-heap helpers (zero-filled blocks).
void* Alloc(size_t bytes);
void Free(void* block);
template <class T>
T* AllocArray(size_t count) {
  if (count == 0) return nullptr;
  if (count > SIZE_MAX / sizeof(T)) return nullptr;
  return static_cast<T*>(Alloc(count * sizeof(T)));
}
// A new empty wide string.
WCHAR* EmptyText();
// ANSI bytes (up to the first NUL within n) to a new wide string through the
// system ANSI code page.
DDD_STATUS AnsiToWide(const BYTE* bytes, DWORD n, WCHAR** out);
// Case-insensitive compare of ASCII text.
bool EndsWithNoCase(LPCWSTR s, const char* suffix);
// A plain file name: not empty, no "\", "/", ":" nor "..".
bool IsPlainFileName(LPCWSTR name);

// The main reader of the description a reader belongs to.
inline DDD_READER* MainOf(DDD_READER* r) { return r && r->main ? r->main : r; }
inline bool IsLoaded(const DDD_READER* r) { return r && r->loaded && r->data && r->mark == 1; }

// ---- texts (ddd_reader_text.cpp) ----

// Decodes a text body of n bytes (plain or resource form) into a new wide
// string. `reader` gives the shared state and, through its main reader, the
// resource module names.
DDD_STATUS DecodeText(DDD_READER* reader, const BYTE* bytes, DWORD n, WCHAR** out);
// Reads a text (16-bit length and body) at the cursor.
DDD_STATUS ReadText(DDD_READER* reader, Cursor& c, WCHAR** out);
// Releases the shared state: scratch buffers and resource module 1.
void FreeShared(DDD_SHARED* shared);

// ---- header fields (ddd_reader_load.cpp) ----

// Where a header field's elements lie.
struct FieldPlace {
  DWORD start;     // first byte of the field (its stored count, when it has one)
  DWORD elements;  // first element
  DWORD count;
  DWORD size;      // element size, 0 for texts
  DWORD end;       // end of the header field list
};
DDD_STATUS LocateField(DDD_READER* reader, DWORD field, FieldPlace* place);

// ---- directory and index (ddd_reader_index.cpp) ----

struct Row {
  BYTE fileCode;
  WORD id;
  DWORD offset;
};
// The row of record `id` (byPosition false) or at 1-based position `id`.
DDD_STATUS FindRow(DDD_READER* mainReader, DWORD type, DWORD key, bool byPosition, Row* row);
// The reader that holds a row's record.
DDD_STATUS HolderOfRow(DDD_READER* mainReader, DDD_READER* linkedReader, const Row& row, DDD_READER** holder);
// Opens the record of a row: checks its length against the file and its ID
// against the row; the cursor covers the record's fields after the ID.
DDD_STATUS OpenRecord(DDD_READER* holder, const Row& row, Cursor* body);

// ---- record parsers (ddd_reader_records_*.cpp) ----

struct ParseContext {
  int mode;
  DDD_READER* mainReader;
  DDD_READER* linkedReader;
  DDD_READER* holder;  // reader of the file that holds the record
  DWORD format;        // format version of the description
  Row row;
};

// Parses the record of `type` whose fields the cursor covers. The result
// record is complete or NULL with the failure status.
DDD_STATUS ParseRecord(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out);

// Element readers shared by the record parsers; each reads at the cursor and
// leaves the cursor failed on malformed data.
DDD_STATUS ReadValue(DDD_READER* reader, Cursor& c, DDD_VALUE* value);
DDD_STATUS ReadItem(DDD_READER* reader, Cursor& c, DDD_ITEM* item, WORD kind);
DDD_STATUS ReadNumberList(Cursor& c, DDD_NUMBER_LIST* list);
DDD_STATUS ReadTextList(DDD_READER* reader, Cursor& c, DDD_TEXT_LIST* list);
DDD_STATUS ReadItemList(DDD_READER* reader, Cursor& c, DDD_ITEM_LIST* list);
DDD_STATUS ReadFlaggedList(DDD_READER* reader, Cursor& c, DDD_FLAGGED_LIST* list);
DDD_STATUS ReadTripleList(Cursor& c, DDD_TRIPLE_LIST* list);
// Entries: [featureId] typed value, kept inline (at most 8 bytes) or as text.
DDD_STATUS ReadEntry(DDD_READER* reader, Cursor& c, bool withFeature, DDD_ENTRY* entry);
// A list of typed values kept as entries (device-information mappings).
DDD_STATUS ReadValueEntryList(DDD_READER* reader, Cursor& c, DDD_ENTRY_LIST* list);
// A 16-bit count and that many entries (no list length before them).
DDD_STATUS ReadCountedEntries(DDD_READER* reader, Cursor& c, bool withFeature, DDD_ENTRY_LIST* list);
// Skips a list by its byte length.
void SkipList(Cursor& c);
// Fills a slot from size pair record `id` (0 leaves it empty).
DDD_STATUS FillSlot(const ParseContext& ctx, WORD id, DDD_SIZE_SLOT* slot);
// Copies n bytes at the cursor into a new block (NULL for n == 0).
DDD_STATUS CopyBytes(Cursor& c, DWORD n, BYTE** out);
// Initialises a sub-record header.
void InitSub(DDD_RECORD* hdr, WORD kind, DDD_READER* reader);

// A new zero-filled record of `type` for the row being read.
template <class T>
T* NewRecord(const ParseContext& ctx, DWORD type) {
  T* r = static_cast<T*>(Alloc(sizeof(T)));
  if (r) {
    r->hdr.id = ctx.row.id;
    r->hdr.type = static_cast<WORD>(type);
    r->hdr.fileCode = ctx.row.fileCode;
    r->hdr.reader = ctx.holder;
  }
  return r;
}
// Hands out the record when the cursor holds no failure, else frees it and
// returns the failure.
DDD_STATUS FinishRecord(DDD_RECORD* record, Cursor& c, DDD_RECORD** out);
// A text field that files of this format do not hold: an empty text.
void AbsentText(Cursor& c, WCHAR** out);

// Parsers per record group.
DDD_STATUS ParseSettingRecord(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out);
DDD_STATUS ParseMediaRecord(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out);
DDD_STATUS ParseDeviceRecord(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out);

// Frees everything a record of `type` owns (not the record block itself).
void FreeRecordContents(DDD_RECORD* record, DWORD type);
// Frees what list elements own, and the arrays.
void FreeNumberList(DDD_NUMBER_LIST* list);
void FreeTextList(DDD_TEXT_LIST* list);
void FreeItem(DDD_ITEM* item);
void FreeItemList(DDD_ITEM_LIST* list);
void FreeFlaggedList(DDD_FLAGGED_LIST* list);
void FreeEntryList(DDD_ENTRY_LIST* list);

}  // namespace ddd
