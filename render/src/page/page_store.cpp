// The page store inside a spool file: raw PCL XL bytes of recorded pages
// interleaved with typed control records, and the growable tables that
// index the recorded pages.
//
// Record layout (little-endian): type (16 bits), data length n (16 bits),
// distance to the next record of the page (32 bits; 0 for the last one,
// filled in when the next record is appended), then n data bytes.
#include <cstdlib>
#include <cstring>

#include "render/spool_files.h"

namespace {

void PutLe16(BYTE* p, WORD v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
}

// The shifts fix the byte order whatever the host's own is: 0x12345678 is stored as 78 56 34 12.
void PutLe32(BYTE* p, DWORD v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

WORD GetLe16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

DWORD GetLe32(const BYTE* p) {
  // Each byte is widened before its shift. Left as a promoted int, a top byte of 0x80 or more
  // would be shifted into the sign bit.
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
         (static_cast<DWORD>(p[3]) << 24);
}

// A short write counts as a failure, so callers need no partial-write handling.
bool WriteAll(SPOOL_TEMP_FILE* file, const void* bytes, DWORD n) {
  return OUT_WriteTempFile(file, bytes, n) == static_cast<LONG>(n);
}

bool ReadAll(SPOOL_TEMP_FILE* file, void* buffer, DWORD n) {
  return SPOOL_Read(file, buffer, n) == static_cast<LONG>(n);
}

}  // namespace

extern "C" {

// ---- entry tables ----

void TABLE_Init(ENTRY_TABLE* table) {
  if (!table) return;
  table->capacity = 0;
  table->entrySize = 0;
  table->step = 0;
  table->entries = nullptr;
}

// The table is reset before the sizes are checked, so a failed call leaves it empty rather than
// half set. Entries it held before are not freed here; a filled table must go through TABLE_Free
// first.
int TABLE_Create(ENTRY_TABLE* table, WORD entrySize, WORD step) {
  if (!table) return -1;
  TABLE_Init(table);
  if (entrySize == 0 || step == 0) return -1;
  BYTE* entries = static_cast<BYTE*>(std::calloc(step, entrySize));
  if (!entries) return -1;
  table->capacity = step;
  table->entrySize = entrySize;
  table->step = step;
  table->entries = entries;
  return 0;
}

// Adds one step of zeroed entries. On failure the table stays as it was, with its old entries
// still valid. On success the block may have moved, so pointers into it must not be kept across
// the call.
int TABLE_Grow(ENTRY_TABLE* table) {
  if (!table || !table->entries || table->step == 0) return -1;
  const DWORD capacity = static_cast<DWORD>(table->capacity) + table->step;
  // Capacity is stored in 16 bits: with 65500 entries and a step of 100, the sum 65600 is refused
  // instead of wrapping to 64.
  if (capacity > 0xFFFFu) return -1;
  const size_t oldBytes = static_cast<size_t>(table->capacity) * table->entrySize;
  const size_t newBytes = static_cast<size_t>(capacity) * table->entrySize;
  BYTE* entries = static_cast<BYTE*>(std::realloc(table->entries, newBytes));
  if (!entries) return -1;
  // realloc leaves the added part undefined; clearing it gives new entries the same zero start
  // that calloc gave the first ones.
  std::memset(entries + oldBytes, 0, newBytes - oldBytes);
  table->entries = entries;
  table->capacity = static_cast<WORD>(capacity);
  return 0;
}

WORD TABLE_Capacity(const ENTRY_TABLE* table) { return table ? table->capacity : 0; }

WORD TABLE_EntrySize(const ENTRY_TABLE* table) { return table ? table->entrySize : 0; }

// Never grows the table: an index at or past the capacity fails, and the caller has to call
// TABLE_Grow first. The entry must be at least entrySize bytes long.
int TABLE_Put(ENTRY_TABLE* table, WORD n, const void* entry) {
  if (!table || !table->entries || !entry || n >= table->capacity) return -1;
  std::memcpy(table->entries + static_cast<size_t>(n) * table->entrySize, entry, table->entrySize);
  return 0;
}

int TABLE_Get(const ENTRY_TABLE* table, WORD n, void* entry) {
  if (!table || !table->entries || !entry || n >= table->capacity) return -1;
  std::memcpy(entry, table->entries + static_cast<size_t>(n) * table->entrySize, table->entrySize);
  return 0;
}

int TABLE_Clear(ENTRY_TABLE* table, WORD n, BYTE value) {
  if (!table || !table->entries || n >= table->capacity) return -1;
  std::memset(table->entries + static_cast<size_t>(n) * table->entrySize, value, table->entrySize);
  return 0;
}

void TABLE_Free(ENTRY_TABLE* table) {
  if (!table) return;
  std::free(table->entries);
  // Clearing the pointer makes a second TABLE_Free harmless.
  TABLE_Init(table);
}

// ---- writing a page ----

int STORE_BeginWritePage(PAGE_STORE_READER* reader, SPOOL_TEMP_FILE* file) {
  if (!reader || reader->state != STORE_IDLE) return -1;
  const LONGLONG end = SPOOL_SeekEnd(file);
  if (end < 0) return -1;
  reader->state = STORE_WRITING;
  reader->firstRecord = SPOOL_NO_RECORD;
  reader->record = SPOOL_NO_RECORD;
  reader->end = static_cast<DWORD>(end);
  reader->position = static_cast<DWORD>(end);
  return 0;
}

// Appends a record at the end of the file. While writing, reader->record is the offset of the last
// record written, whose distance field is still 0 until this call fills it in.
int STORE_WriteRecord(PAGE_STORE_READER* reader, SPOOL_TEMP_FILE* file, WORD type, WORD n, const void* data) {
  if (!reader || reader->state != STORE_WRITING) return -1;
  if (n > 0 && !data) return -1;
  if (SPOOL_IsOpen(file) != 1) return -1;
  const DWORD end = SPOOL_Size(file);
  // Offsets are 32 bits wide, so the sum is formed in 64 bits to catch a record that would end
  // beyond them.
  if (static_cast<ULONGLONG>(end) + PAGE_STORE_HEADER_SIZE + n > 0xFFFFFFFFull) return -1;

  // Link the previous record of the page to this one.
  if (reader->record != SPOOL_NO_RECORD) {
    BYTE distance[4];
    // The distance also spans raw bytes written since the previous record. A record at 100 with 4
    // data bytes ends at 112; after 50 raw bytes the next one starts at 162, and the distance is
    // 62.
    PutLe32(distance, end - reader->record);
    if (OUT_SeekTempFile(file, reader->record + 4) < 0 || !WriteAll(file, distance, 4)) return -1;
  }
  // Patching the previous header moved the file position back into the page, so it must return to
  // the end before the new header is written.
  if (OUT_SeekTempFile(file, end) < 0) return -1;

  BYTE header[PAGE_STORE_HEADER_SIZE];
  PutLe16(header, type);
  PutLe16(header + 2, n);
  PutLe32(header + 4, 0);
  if (!WriteAll(file, header, PAGE_STORE_HEADER_SIZE)) return -1;
  if (n > 0 && !WriteAll(file, data, n)) return -1;
  if (SPOOL_Size(file) != end + PAGE_STORE_HEADER_SIZE + n) return -1;

  if (reader->firstRecord == SPOOL_NO_RECORD) reader->firstRecord = end;
  reader->record = end;
  reader->end = SPOOL_Size(file);
  return 0;
}

int STORE_EndWritePage(PAGE_STORE_READER* reader, SPOOL_TEMP_FILE* file, DWORD* firstRecord) {
  // Set first, so that a refused call also leaves a defined value. A page without records yields
  // the same SPOOL_NO_RECORD.
  if (firstRecord) *firstRecord = SPOOL_NO_RECORD;
  if (!reader || reader->state != STORE_WRITING) return -1;
  if (firstRecord) *firstRecord = reader->firstRecord;
  // Taken from the file size so that raw bytes after the last record belong to the page too.
  reader->end = SPOOL_Size(file);
  reader->state = STORE_IDLE;
  return 0;
}

// ---- reading a page ----

int STORE_BeginReadPage(PAGE_STORE_READER* reader, SPOOL_TEMP_FILE* file, const SPOOL_PAGE_INDEX* page) {
  if (!reader || !page || reader->state != STORE_IDLE) return -1;
  if (SPOOL_IsOpen(file) != 1) return -1;
  if (page->start > page->end || page->end > SPOOL_Size(file)) return -1;
  // The first header must lie wholly inside the page: with an end of 1500, a first record at 1496
  // is refused because its 8 header bytes would reach 1504.
  if (page->firstRecord != SPOOL_NO_RECORD &&
      (page->firstRecord < page->start ||
       static_cast<ULONGLONG>(page->firstRecord) + PAGE_STORE_HEADER_SIZE > page->end)) {
    return -1;
  }
  reader->state = STORE_READING;
  reader->firstRecord = page->firstRecord;
  reader->position = page->start;
  reader->end = page->end;
  // While reading, reader->record is the offset of the next record, or the page end when none is
  // left. The whole page then reads as raw bytes if it has no records.
  reader->record = page->firstRecord == SPOOL_NO_RECORD ? page->end : page->firstRecord;
  return 0;
}

// Returns raw bytes up to the next record, at most n, and 0 once that record or the page end is
// reached. Record data not yet taken by STORE_ReadData would come out here as raw bytes.
LONG STORE_ReadRaw(PAGE_STORE_READER* reader, SPOOL_TEMP_FILE* file, void* buffer, DWORD n) {
  if (!reader || reader->state != STORE_READING) return -1;
  if (reader->position >= reader->record) return 0;
  DWORD count = reader->record - reader->position;
  if (count > n) count = n;
  if (count == 0) return 0;
  if (!buffer || count > 0x7FFFFFFFu) return -1;
  if (OUT_SeekTempFile(file, reader->position) < 0 || !ReadAll(file, buffer, count)) return -1;
  reader->position += count;
  return static_cast<LONG>(count);
}

int STORE_NextRecord(PAGE_STORE_READER* reader, SPOOL_TEMP_FILE* file, PAGE_STORE_RECORD* record) {
  if (!reader || reader->state != STORE_READING) return -1;
  if (reader->position >= reader->end) return STORE_PAGE_END;
  // The bytes before the record must be used up first, so callers repeat STORE_ReadRaw until it
  // returns 0.
  if (reader->position != reader->record) return -1;
  const DWORD at = reader->record;
  if (static_cast<ULONGLONG>(at) + PAGE_STORE_HEADER_SIZE > reader->end) return -1;
  BYTE header[PAGE_STORE_HEADER_SIZE];
  if (OUT_SeekTempFile(file, at) < 0 || !ReadAll(file, header, PAGE_STORE_HEADER_SIZE)) return -1;
  const WORD type = GetLe16(header);
  const WORD length = GetLe16(header + 2);
  const DWORD distance = GetLe32(header + 4);
  const ULONGLONG dataEnd = static_cast<ULONGLONG>(at) + PAGE_STORE_HEADER_SIZE + length;
  if (dataEnd > reader->end) return -1;
  ULONGLONG next = reader->end;
  if (distance != 0) {
    next = static_cast<ULONGLONG>(at) + distance;
    // The next record begins after this one's data and inside the page.
    if (next < dataEnd || next > reader->end) return -1;
  }
  if (record) {
    record->type = type;
    record->length = length;
    record->distance = distance;
  }
  // Position stops at the data, which STORE_ReadData takes next, while record already points to
  // the following header.
  reader->position = at + PAGE_STORE_HEADER_SIZE;
  reader->record = static_cast<DWORD>(next);
  return 0;
}

LONG STORE_ReadData(PAGE_STORE_READER* reader, SPOOL_TEMP_FILE* file, void* buffer, DWORD n) {
  if (!reader || reader->state != STORE_READING) return -1;
  if (n == 0) return 0;
  // The limit is the next record, not this one's data length, so the caller has to keep its reads
  // within the length STORE_NextRecord reported.
  if (!buffer || static_cast<ULONGLONG>(reader->position) + n > reader->record || n > 0x7FFFFFFFu) return -1;
  if (OUT_SeekTempFile(file, reader->position) < 0 || !ReadAll(file, buffer, n)) return -1;
  reader->position += n;
  return static_cast<LONG>(n);
}

// Resets the reader from any state; both begin functions refuse a reader that is not idle.
void STORE_EndRead(PAGE_STORE_READER* reader) {
  if (!reader) return;
  reader->state = STORE_IDLE;
  reader->firstRecord = SPOOL_NO_RECORD;
  reader->record = SPOOL_NO_RECORD;
  reader->end = 0;
  reader->position = 0;
}

}  // extern "C"
