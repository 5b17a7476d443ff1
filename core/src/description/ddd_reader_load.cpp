// Description reader: loading the main and linked file, the fixed header
// with its version text, and the header field list.
#include <climits>

#include "core/system_info.h"
#include "ddd_reader_internal.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/locale.h"

namespace ddd {

// Loads a main description and an optional linked one into readers, decodes the fixed header, and
// finds fields in the variable list behind it. Loading from disk and from memory both end in
// LoadBytes, which copies the bytes into a block the reader owns and then decodes the version, so
// a successful load implies a readable fixed header. The main reader owns the shared block and a
// linked reader only borrows it, which is why the linked one is released first. The header field
// calls go through LocateField, which walks the list from its start each time, and on success they
// move the reader's position.
void* Alloc(size_t bytes) {
  // A zero-byte request still yields a real block, so callers can read null as out of memory.
  if (bytes == 0) bytes = 1;
  // GPTR returns fixed, zero-filled memory. EmptyText takes its terminator from that, and
  // DDD_ReadHeader relies on it to release a half-filled record.
  return GlobalAlloc(GPTR, bytes);
}

void Free(void* block) {
  if (block) GlobalFree(block);
}

// The caller owns the one-character block and must release it with Free; null means out of memory.
WCHAR* EmptyText() { return static_cast<WCHAR*>(Alloc(sizeof(WCHAR))); }

// Converts a fixed-size field that need not be terminated: the text ends at the first zero byte or
// after n bytes. With n = 5, the bytes 'a', 'b', 0, 'c', 'd' give "ab". On success the caller owns
// the result, even when it is empty.
DDD_STATUS AnsiToWide(const BYTE* bytes, DWORD n, WCHAR** out) {
  *out = nullptr;
  DWORD len = 0;
  while (len < n && bytes[len] != 0) ++len;
  // MultiByteToWideChar returns 0 for an empty input just as it does for an error, so empty text
  // is answered before the call.
  if (len == 0) {
    *out = EmptyText();
    return *out ? DDD_OK : DDD_ERR_MEMORY;
  }
  // The API takes the length as an int; a larger value would turn negative, and -1 would mean
  // "read up to the terminator".
  if (len > INT_MAX) return DDD_ERR_BAD;
  const LPCSTR text = reinterpret_cast<LPCSTR>(bytes);
  const int needed = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(len), nullptr, 0);
  if (needed <= 0) return DDD_ERR_BAD;
  // With an explicit input length the API writes no terminator, hence the extra element that is
  // set after the conversion.
  WCHAR* wide = AllocArray<WCHAR>(static_cast<size_t>(needed) + 1);
  if (!wide) return DDD_ERR_MEMORY;
  const int done = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(len), wide, needed);
  if (done <= 0) {
    Free(wide);
    return DDD_ERR_BAD;
  }
  wide[done] = 0;
  *out = wide;
  return DDD_OK;
}

// Folds only the letters a to z, so the result does not depend on the locale. For "a.ddd" and
// ".DDD" the lengths are 5 and 4, and the comparison starts at index 1.
bool EndsWithNoCase(LPCWSTR s, const char* suffix) {
  size_t n = 0, m = strlen(suffix);
  while (s[n]) ++n;
  if (n < m) return false;
  for (size_t i = 0; i < m; ++i) {
    WCHAR a = s[n - m + i];
    char b = suffix[i];
    if (a >= u'a' && a <= u'z') a = static_cast<WCHAR>(a - u'a' + u'A');
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
    if (a != static_cast<WCHAR>(b)) return false;
  }
  return true;
}

// Refuses separators, colons and two dots in a row, so the name cannot lead to another folder or
// drive. This also turns away a name such as "a..b". Looking one character ahead reaches the
// terminator at most.
bool IsPlainFileName(LPCWSTR name) {
  if (!name || !name[0]) return false;
  for (size_t i = 0; name[i]; ++i) {
    const WCHAR ch = name[i];
    if (ch == u'\\' || ch == u'/' || ch == u':') return false;
    if (ch == u'.' && name[i + 1] == u'.') return false;
  }
  return true;
}

namespace {

// Element count and size of header fields 0 to 41; count 0: stored as a
// 16-bit count, size 0: texts (16-bit length and body).
struct FieldSpec {
  WORD count;
  WORD size;
};
// The entries follow the order in the file. LocateField derives each position from the entries
// before it, so a wrong entry shifts every later field. An entry {0, 2} with a stored count of 3
// takes 2 + 3 x 2 = 8 bytes.
constexpr FieldSpec kFieldTable[DDD_HEADER_FIELD_COUNT + 1] = {
    {1, 4},                                          // 0: the list's byte length
    {1, 2}, {1, 4}, {0, 2}, {1, 2}, {1, 1},          // 1-5
    {1, 4}, {1, 1}, {1, 4}, {1, 4}, {1, 2},          // 6-10
    {1, 4}, {1, 4}, {1, 0}, {0, 1}, {1, 4},          // 11-15
    {1, 2}, {1, 0}, {1, 0}, {1, 0}, {1, 0},          // 16-20
    {1, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 2},          // 21-25
    {1, 4}, {0, 2}, {0, 0}, {1, 0}, {1, 0},          // 26-30
    {1, 0}, {1, 0}, {1, 0}, {0, 2}, {0, 0},          // 31-35
    {0, 0}, {1, 0}, {1, 0}, {0, 4}, {1, 2},          // 36-40
    {1, 2},                                          // 41
};

void ClearReader(DDD_READER* r) { memset(r, 0, sizeof(*r)); }

// Only the main reader frees the shared block, since a linked reader holds the same pointer.
// Clearing at the end leaves no stale pointers in the caller's structure.
void ReleaseReader(DDD_READER* r) {
  if (r->kind == DDD_KIND_MAIN && r->shared) {
    FreeShared(r->shared);
    Free(r->shared);
  }
  Free(r->data);
  ClearReader(r);
}

// Version text: up to the first colon, then major, one character, minor,
// one character, build (decimal digits; none gives 0).
DDD_STATUS ParseVersionText(const BYTE* text, DWORD n, WORD* major, WORD* minor, WORD* build) {
  DWORD len = 0;
  while (len < n && text[len] != 0) ++len;
  DWORD i = 0;
  while (i < len && text[i] != ':') ++i;
  // A text without a colon has no version part and is refused.
  if (i >= len) return DDD_ERR_BAD;
  ++i;
  DWORD parts[3] = {0, 0, 0};
  // "X:1.02.345" gives 1, 2 and 345. "X:5.." gives 5, 0 and 0, while "X:5." fails because no
  // separator is left before the build number.
  for (int part = 0; part < 3; ++part) {
    if (part > 0) {
      // The separator after the previous number; the text must go on.
      if (i >= len) return DDD_ERR_BAD;
      ++i;
    }
    DWORD v = 0;
    while (i < len && text[i] >= '0' && text[i] <= '9') {
      v = v * 10 + static_cast<DWORD>(text[i] - '0');
      if (v > 0xFFFFF) v = 0xFFFFF;  // large enough to fail the range test, small enough not to wrap
      ++i;
    }
    parts[part] = v;
  }
  // These limits match the 8, 8 and 16 bits that DDD_PackVersion has for the three numbers.
  if (parts[0] > 255 || parts[1] > 255 || parts[2] > 65535) return DDD_ERR_BAD;
  *major = static_cast<WORD>(parts[0]);
  *minor = static_cast<WORD>(parts[1]);
  *build = static_cast<WORD>(parts[2]);
  return DDD_OK;
}

// The bytes are copied, so the caller may unmap or free its source afterwards. Any kind other than
// DDD_KIND_MAIN needs a loaded main reader, because its shared block is taken over. On failure the
// reader ends up cleared.
DDD_STATUS LoadBytes(DDD_READER* r, const BYTE* bytes, DWORD size, DWORD kind, DDD_READER* mainReader) {
  ClearReader(r);
  if (size == 0) return DDD_ERR_BAD;
  r->data = static_cast<BYTE*>(Alloc(size));
  if (!r->data) return DDD_ERR_MEMORY;
  memcpy(r->data, bytes, size);
  r->size = size;
  r->pos = 0;
  r->kind = kind;
  r->main = mainReader;
  // The reader's state must be complete before DDD_ReadVersion runs, because DDD_ReadHeader
  // refuses a reader that IsLoaded does not accept.
  r->loaded = TRUE;
  r->mark = 1;
  if (kind == DDD_KIND_MAIN) {
    r->shared = static_cast<DDD_SHARED*>(Alloc(sizeof(DDD_SHARED)));
    if (!r->shared) {
      ReleaseReader(r);
      return DDD_ERR_MEMORY;
    }
    r->shared->resourceTexts = 1;
  } else {
    r->shared = mainReader->shared;
  }
  // This also rejects data shorter than the fixed header.
  DDD_STATUS s = DDD_ReadVersion(r);
  if (s != DDD_OK) ReleaseReader(r);
  return s;
}

// The view is needed only while LoadBytes copies from it, so it is unmapped whatever the result. A
// file that cannot be mapped is reported as DDD_ERR_BAD.
DDD_STATUS LoadFile(DDD_READER* r, LPCWSTR path, DWORD kind, DDD_READER* mainReader) {
  LPVOID view = nullptr;
  const BYTE* base = nullptr;
  DWORD size = 0;
  if (!UTIL_MapFileReadOnly(path, &view, &base, &size)) return DDD_ERR_BAD;
  DDD_STATUS s = LoadBytes(r, base, size, kind, mainReader);
  UnmapViewOfFile(view);
  return s;
}

// The linked file's name from the main file's header (empty: none).
DDD_STATUS LinkedName(DDD_READER* mainReader, WCHAR** name) {
  return AnsiToWide(mainReader->data + DDD_OFFSET_LINKED, DDD_NAME_FIELD_SIZE, name);
}

// Both readers are checked before either is cleared, so a refusal leaves them untouched. A reader
// still in use must be released before it can be loaded again.
bool ReadersUsable(DDD_READER* mainReader, DDD_READER* linkedReader) {
  if (!mainReader || mainReader == linkedReader) return false;
  if (IsLoaded(mainReader) || (linkedReader && IsLoaded(linkedReader))) return false;
  ClearReader(mainReader);
  if (linkedReader) ClearReader(linkedReader);
  return true;
}

}  // namespace

// Texts and stored counts make positions depend on the data, so the walk has to pass every earlier
// field. Field 0, the list length, cannot be asked for. The place is filled in only on success.
DDD_STATUS LocateField(DDD_READER* reader, DWORD field, FieldPlace* place) {
  if (!IsLoaded(reader) || field < 1 || field > DDD_HEADER_FIELD_COUNT) return DDD_ERR_BAD;
  if (reader->size < DDD_FIXED_HEADER_SIZE + 4) return DDD_ERR_BAD;
  // The stored length does not include its own four bytes. The sum is made in 64 bits so that a
  // length near 0xFFFFFFFF cannot wrap and pass the next test.
  const uint64_t listEnd = DDD_FIXED_HEADER_SIZE + 4ull + LoadU32(reader->data + DDD_FIXED_HEADER_SIZE);
  if (listEnd > reader->size) return DDD_ERR_BAD;
  // The cursor ends with the list, not with the file, so no field can run into the data behind it.
  Cursor c(reader->data, DDD_FIXED_HEADER_SIZE, static_cast<DWORD>(listEnd));
  for (DWORD f = 0; f <= field; ++f) {
    // For a field with a stored count, start is the position of that count and elements lies two
    // bytes further on; for the others both are equal.
    const DWORD start = c.pos;
    const DWORD count = kFieldTable[f].count ? kFieldTable[f].count : c.U16();
    const DWORD size = kFieldTable[f].size;
    const DWORD elements = c.pos;
    if (size) {
      c.Skip(count * size);  // at most 65535 x 4: no overflow
    } else {
      // Each text has its own length in front. The loop ends at the first failed read instead of
      // running through a false count.
      for (DWORD i = 0; i < count && c.ok(); ++i) c.Skip(c.U16());
    }
    if (!c.ok()) return DDD_ERR_BAD;
    if (f == field) {
      place->start = start;
      place->elements = elements;
      place->count = count;
      place->size = size;
      place->end = static_cast<DWORD>(listEnd);
    }
  }
  return DDD_OK;
}

}  // namespace ddd

using namespace ddd;

extern "C" {

// The main file comes first because its header names the linked file and its reader supplies the
// shared block. If the header names none, the call succeeds and the linked reader stays unloaded.
// A failure in the linked file fails the whole load.
DDD_STATUS DDD_LoadFiles(LPCWSTR path, DDD_READER* mainReader, DDD_READER* linkedReader) {
  if (!path || !ReadersUsable(mainReader, linkedReader)) return DDD_ERR_BAD;
  if (!EndsWithNoCase(path, ".DDD")) return DDD_ERR_BAD;
  DDD_STATUS s = LoadFile(mainReader, path, DDD_KIND_MAIN, nullptr);
  // LoadBytes has already released the reader on failure, so nothing is left to undo here.
  if (s != DDD_OK) return s;

  WCHAR* name = nullptr;
  s = LinkedName(mainReader, &name);
  if (s == DDD_OK && name[0]) {
    // A main file that names a linked one cannot be loaded without a reader to hold it.
    if (!linkedReader) {
      s = DDD_ERR_BAD;
    } else if (!IsPlainFileName(name)) {
      // Only a file beside the main file is ever opened.
      s = DDD_ERR_MISSING;
    } else {
      // Counts the characters up to and including the last separator: "d/a.ddd" gives 2. Without a
      // separator it stays 0 and the linked name is used as it stands.
      size_t folder = 0, n = 0;
      for (; path[n]; ++n) {
        if (path[n] == u'\\' || path[n] == u'/') folder = n + 1;
      }
      size_t nameLen = 0;
      while (name[nameLen]) ++nameLen;
      WCHAR* linkedPath = AllocArray<WCHAR>(folder + nameLen + 1);
      if (!linkedPath) {
        s = DDD_ERR_MEMORY;
      } else {
        memcpy(linkedPath, path, folder * sizeof(WCHAR));
        // One character more than the name is copied, which brings the terminator along.
        memcpy(linkedPath + folder, name, (nameLen + 1) * sizeof(WCHAR));
        s = LoadFile(linkedReader, linkedPath, DDD_KIND_LINKED, mainReader);
        Free(linkedPath);
      }
    }
  }
  Free(name);
  if (s != DDD_OK) DDD_ReleaseFiles(mainReader, linkedReader);
  return s;
}

// The linked name in the main header is not looked at here; the caller decides whether linked data
// is supplied. With null linkedData the linked size is ignored.
DDD_STATUS DDD_LoadFromMemory(const void* mainData, DWORD mainSize, const void* linkedData, DWORD linkedSize,
                              DDD_READER* mainReader, DDD_READER* linkedReader) {
  if (!mainData || !ReadersUsable(mainReader, linkedReader)) return DDD_ERR_BAD;
  if (linkedData && !linkedReader) return DDD_ERR_BAD;
  DDD_STATUS s = LoadBytes(mainReader, static_cast<const BYTE*>(mainData), mainSize, DDD_KIND_MAIN, nullptr);
  if (s == DDD_OK && linkedData) {
    s = LoadBytes(linkedReader, static_cast<const BYTE*>(linkedData), linkedSize, DDD_KIND_LINKED, mainReader);
  }
  if (s != DDD_OK) DDD_ReleaseFiles(mainReader, linkedReader);
  return s;
}

// The status speaks for the main reader only: if that one is not loaded the result is DDD_ERR_BAD,
// even when a linked reader was released.
DDD_STATUS DDD_ReleaseFiles(DDD_READER* mainReader, DDD_READER* linkedReader) {
  if (linkedReader && linkedReader != mainReader && IsLoaded(linkedReader)) ReleaseReader(linkedReader);
  if (!IsLoaded(mainReader)) return DDD_ERR_BAD;
  ReleaseReader(mainReader);
  return DDD_OK;
}

// A linked reader answers with the version of its main reader, not with its own. 0 means that a
// needed reader is not loaded.
DWORD DDD_GetFormatVersion(const DDD_READER* reader) {
  if (!IsLoaded(reader)) return 0;
  const DDD_READER* m = reader->main ? reader->main : reader;
  return IsLoaded(m) ? m->formatVersion : 0;
}

// Builds a new record on each call, which the caller releases with DDD_FreeRecord.
DDD_STATUS DDD_ReadHeader(DDD_READER* reader, DDD_RECORD** header) {
  if (!header) return DDD_ERR_BAD;
  *header = nullptr;
  if (!IsLoaded(reader) || reader->size < DDD_FIXED_HEADER_SIZE) return DDD_ERR_BAD;
  const BYTE* d = reader->data;
  auto* h = static_cast<DDD_HEADER_RECORD*>(Alloc(sizeof(DDD_HEADER_RECORD)));
  if (!h) return DDD_ERR_MEMORY;
  h->hdr.type = DDD_REC_HEADER;
  h->hdr.fileCode = static_cast<BYTE>(reader->kind);
  h->hdr.reader = reader;
  DDD_STATUS s = ParseVersionText(d + DDD_OFFSET_VERSION, DDD_VERSION_FIELD_SIZE, &h->major, &h->minor, &h->build);
  // The format version is stored with its highest byte first: the bytes 2, 0, 0, 1 give
  // 0x02000001.
  h->formatVersion = (static_cast<DWORD>(d[DDD_OFFSET_FORMAT]) << 24) |
                     (static_cast<DWORD>(d[DDD_OFFSET_FORMAT + 1]) << 16) |
                     (static_cast<DWORD>(d[DDD_OFFSET_FORMAT + 2]) << 8) | d[DDD_OFFSET_FORMAT + 3];
  if (s == DDD_OK) s = AnsiToWide(d + DDD_OFFSET_DESCRIPTION, DDD_NAME_FIELD_SIZE, &h->description);
  if (s == DDD_OK) s = AnsiToWide(d + DDD_OFFSET_MODEL, DDD_NAME_FIELD_SIZE, &h->model);
  if (s == DDD_OK) s = AnsiToWide(d + DDD_OFFSET_LINKED, DDD_NAME_FIELD_SIZE, &h->linkedName);
  // The type was set right after allocation, so DDD_FreeRecord accepts the record; texts not yet
  // read are null and are passed over.
  if (s != DDD_OK) {
    DDD_RECORD* r = &h->hdr;
    DDD_FreeRecord(&r, DDD_REC_HEADER);
    return s;
  }
  *header = &h->hdr;
  return DDD_OK;
}

// Packed values compare in version order: 1, 2, 345 give 0x01020159. A minor number above 255
// would carry into the major one, which ParseVersionText rules out.
DWORD DDD_PackVersion(WORD major, WORD minor, WORD build) {
  return (static_cast<DWORD>(major) << 24) + (static_cast<DWORD>(minor) << 16) + build;
}

DDD_STATUS DDD_ReadVersion(DDD_READER* reader) {
  DDD_RECORD* rec = nullptr;
  DDD_STATUS s = DDD_ReadHeader(reader, &rec);
  if (s != DDD_OK) return s;
  auto* h = reinterpret_cast<DDD_HEADER_RECORD*>(rec);
  reader->packedVersion = DDD_PackVersion(h->major, h->minor, h->build);
  reader->formatVersion = h->formatVersion;
  DDD_FreeRecord(&rec, DDD_REC_HEADER);
  return DDD_OK;
}

// The pointer leads into the reader's own block and ends with its release. For a field with a
// stored count it points at the count, not at the first element.
const BYTE* DDD_FindHeaderField(DDD_READER* reader, DWORD field) {
  FieldPlace place;
  if (LocateField(reader, field, &place) != DDD_OK) return nullptr;
  reader->pos = place.start;
  return reader->data + place.start;
}

// A stored count of zero and a failed lookup both give 0.
DWORD DDD_GetHeaderFieldCount(DDD_READER* reader, DWORD field) {
  FieldPlace place;
  if (LocateField(reader, field, &place) != DDD_OK) return 0;
  reader->pos = place.start;
  return place.count;
}

// The element size must equal the one in the table, so dest needs exactly that many bytes. Text
// fields have size 0 and are refused.
DDD_STATUS DDD_ReadHeaderField(DDD_READER* reader, DWORD field, DWORD elementSize, DWORD index, void* dest) {
  if (!dest) return DDD_ERR_BAD;
  FieldPlace place;
  DDD_STATUS s = LocateField(reader, field, &place);
  if (s != DDD_OK) return s;
  if (place.size == 0 || elementSize != place.size || index >= place.count) return DDD_ERR_BAD;
  // For field 3, with two-byte elements, index 2 lies 4 bytes behind the first element.
  const DWORD at = place.elements + index * place.size;
  memcpy(dest, reader->data + at, place.size);
  reader->pos = at + place.size;
  return DDD_OK;
}

// The size limit protects the four-byte buffer, and a shorter element leaves the remaining bytes
// zero. Failure also gives 0; DDD_ReadHeaderField tells the two apart.
DWORD DDD_GetHeaderFieldValue(DDD_READER* reader, DWORD field, DWORD elementSize, DWORD index) {
  if (elementSize == 0 || elementSize > 4) return 0;
  BYTE bytes[4] = {0, 0, 0, 0};
  if (DDD_ReadHeaderField(reader, field, elementSize, index, bytes) != DDD_OK) return 0;
  return LoadU32(bytes);
}

// The caller owns the copied array. A stored count of zero is a success with a null array.
DDD_STATUS DDD_ReadHeaderFieldArray(DDD_READER* reader, DWORD field, DWORD elementSize, DWORD* count,
                                    void** array) {
  if (!count || !array) return DDD_ERR_BAD;
  *count = 0;
  *array = nullptr;
  FieldPlace place;
  DDD_STATUS s = LocateField(reader, field, &place);
  if (s != DDD_OK) return s;
  if (place.size == 0 || elementSize != place.size) return DDD_ERR_BAD;
  if (place.count > 0) {
    void* copy = Alloc(static_cast<size_t>(place.count) * place.size);
    if (!copy) return DDD_ERR_MEMORY;
    memcpy(copy, reader->data + place.elements, static_cast<size_t>(place.count) * place.size);
    *array = copy;
  }
  *count = place.count;
  reader->pos = place.elements + place.count * place.size;
  return DDD_OK;
}

DDD_STATUS DDD_ReadHeaderFieldText(DDD_READER* reader, DWORD field, DWORD index, LPWSTR* text) {
  if (!text) return DDD_ERR_BAD;
  *text = nullptr;
  FieldPlace place;
  DDD_STATUS s = LocateField(reader, field, &place);
  if (s != DDD_OK) return s;
  if (place.size != 0 || index >= place.count) return DDD_ERR_BAD;
  Cursor c(reader->data, place.elements, place.end);
  // Texts vary in length, so the wanted one is reached only by stepping over those before it.
  for (DWORD i = 0; i < index; ++i) c.Skip(c.U16());
  s = ReadText(reader, c, text);
  reader->pos = c.pos;
  return s;
}

LPWSTR DDD_GetHeaderFieldText(DDD_READER* reader, DWORD field, DWORD index) {
  LPWSTR text = nullptr;
  if (DDD_ReadHeaderFieldText(reader, field, index, &text) != DDD_OK) return nullptr;
  return text;
}

}  // extern "C"
