// Description reader: the record directory, the index of each record type,
// and the operations that find and read records through them.
#include "ddd_reader_internal.h"

namespace ddd {

namespace {

// Record types in the order of the directory entries.
constexpr WORD kDirectoryOrder[DDD_DIRECTORY_ENTRIES] = {3,  4,  5,  6,  17, 7,  8,  9,  10, 11, 12, 13,
                                                          14, 15, 16, 18, 19, 20, 21, 22, 23, 24, 25};

int DirectoryPosition(DWORD type) {
  for (int i = 0; i < DDD_DIRECTORY_ENTRIES; ++i) {
    if (kDirectoryOrder[i] == type) return i;
  }
  return -1;
}

bool IsMainReader(DDD_READER* r) { return IsLoaded(r) && r->kind == DDD_KIND_MAIN && r->shared; }

// The rows of a type's index: *rows covers them, *count is their number.
// A directory entry with offset 0 names no index: the type has no records.
DDD_STATUS OpenIndex(DDD_READER* mainReader, DWORD type, Cursor* rows, DWORD* count) {
  *count = 0;
  if (!IsMainReader(mainReader)) return DDD_ERR_BAD;
  const int p = DirectoryPosition(type);
  if (p < 0) return DDD_ERR_MISSING;
  const BYTE* d = mainReader->data;
  const uint64_t size = mainReader->size;
  if (size < DDD_FIXED_HEADER_SIZE + 4) return DDD_ERR_BAD;
  const uint64_t directory = DDD_FIXED_HEADER_SIZE + 4ull + LoadU32(d + DDD_FIXED_HEADER_SIZE);
  const uint64_t entry = directory + DDD_DIRECTORY_PREFIX + static_cast<uint64_t>(p) * DDD_DIRECTORY_ENTRY_SIZE;
  if (entry + DDD_DIRECTORY_ENTRY_SIZE > size) return DDD_ERR_BAD;
  const DWORD offset = LoadU32(d + entry + 3);
  if (offset == 0) {
    *rows = Cursor(d, 0, 0);
    return DDD_OK;
  }
  if (static_cast<uint64_t>(offset) + 6 > size) return DDD_ERR_BAD;
  const uint64_t end = static_cast<uint64_t>(offset) + 4 + LoadU32(d + offset);
  if (end > size) return DDD_ERR_BAD;
  Cursor c(d, offset + 4, static_cast<DWORD>(end));
  mainReader->pos = c.pos;
  const DWORD n = c.U16();
  if (!c.ok() || static_cast<uint64_t>(n) * DDD_INDEX_ROW_SIZE > c.left()) return DDD_ERR_BAD;
  *rows = c;
  *count = n;
  return DDD_OK;
}

Row ReadRow(Cursor& c) {
  Row r;
  r.fileCode = c.U8();
  r.id = c.U16();
  r.offset = c.U32();
  return r;
}

// Status 1 for the record types that files of this format cannot hold.
DDD_STATUS CheckTypeForFormat(DDD_READER* mainReader, DWORD type) {
  const DWORD format = DDD_GetFormatVersion(mainReader);
  if (type == DDD_REC_DEVINFO_ITEM && format < DDD_FORMAT_0200) return DDD_ERR_BAD;
  if (type == DDD_REC_DEVINFO_ITEM2 && format < DDD_FORMAT_2000) return DDD_ERR_BAD;
  return DDD_OK;
}

// The option ID at 1-based `option` of the option list of the feature
// record of `row`, walking the record without parsing it.
DDD_STATUS OptionIdOfFeature(DDD_READER* holder, const Row& row, DWORD option, WORD* optionId) {
  Cursor c;
  DDD_STATUS s = OpenRecord(holder, row, &c);
  if (s != DDD_OK) return s;
  c.Skip(c.U16());  // name
  c.Skip(1 + 2 + 2);  // display kind, default option, size range reference
  Cursor list = c.Sub(c.U32());
  const DWORD count = list.U16();
  if (!list.ok() || static_cast<uint64_t>(count) * 2 != list.left()) return DDD_ERR_BAD;
  if (option > count) return DDD_ERR_MISSING;
  list.Skip((option - 1) * 2);
  *optionId = list.U16();
  return list.ok() ? DDD_OK : DDD_ERR_BAD;
}

// The row of the record a read asks for: by ID or position, or with an
// option number the feature's option.
DDD_STATUS ResolveRow(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD* type, DWORD key, bool byPosition,
                      DWORD option, Row* row) {
  if (option > 0 && *type != DDD_REC_FEATURE2 && *type != DDD_REC_FEATURE) return DDD_ERR_BAD;
  DDD_STATUS s = FindRow(mainReader, *type, key, byPosition, row);
  if (s != DDD_OK || option == 0) return s;
  DDD_READER* holder = nullptr;
  s = HolderOfRow(mainReader, linkedReader, *row, &holder);
  if (s != DDD_OK) return s;
  WORD optionId = 0;
  s = OptionIdOfFeature(holder, *row, option, &optionId);
  if (s != DDD_OK) return s;
  *type = *type == DDD_REC_FEATURE2 ? DDD_REC_OPTION2 : DDD_REC_OPTION;
  return FindRow(mainReader, *type, optionId, false, row);
}

DDD_STATUS ReadRecordOfRow(int mode, DDD_READER* mainReader, DDD_READER* linkedReader, DWORD type,
                           const Row& row, DDD_RECORD** out) {
  ParseContext ctx;
  ctx.mode = mode;
  ctx.mainReader = mainReader;
  ctx.linkedReader = linkedReader;
  ctx.holder = nullptr;
  ctx.format = DDD_GetFormatVersion(mainReader);
  ctx.row = row;
  DDD_STATUS s = HolderOfRow(mainReader, linkedReader, row, &ctx.holder);
  if (s != DDD_OK) return s;
  Cursor c;
  s = OpenRecord(ctx.holder, row, &c);
  if (s != DDD_OK) return s;
  DDD_RECORD* rec = nullptr;
  s = ParseRecord(ctx, type, c, &rec);
  if (s != DDD_OK) return s;
  ctx.holder->pos = c.pos;
  rec->id = row.id;
  rec->type = static_cast<WORD>(type);
  rec->fileCode = row.fileCode;
  rec->reader = ctx.holder;
  *out = rec;
  return DDD_OK;
}

DDD_STATUS ReadCommon(int mode, DDD_READER* mainReader, DDD_READER* linkedReader, DWORD type, DWORD key,
                      bool byPosition, DWORD option, DDD_RECORD** record) {
  if (!record) return DDD_ERR_BAD;
  *record = nullptr;
  if (!IsMainReader(mainReader)) return DDD_ERR_BAD;
  DDD_STATUS s = CheckTypeForFormat(mainReader, type);
  if (s != DDD_OK) return s;
  Row row;
  s = ResolveRow(mainReader, linkedReader, &type, key, byPosition, option, &row);
  if (s != DDD_OK) return s;
  return ReadRecordOfRow(mode, mainReader, linkedReader, type, row, record);
}

}  // namespace

DDD_STATUS FindRow(DDD_READER* mainReader, DWORD type, DWORD key, bool byPosition, Row* row) {
  Cursor rows;
  DWORD count = 0;
  DDD_STATUS s = OpenIndex(mainReader, type, &rows, &count);
  if (s != DDD_OK) return s;
  if (byPosition) {
    if (key == 0 || key > count) return DDD_ERR_MISSING;
    rows.Skip((key - 1) * DDD_INDEX_ROW_SIZE);
    *row = ReadRow(rows);
    return rows.ok() ? DDD_OK : DDD_ERR_BAD;
  }
  if (key > 0xFFFF) return DDD_ERR_MISSING;
  for (DWORD i = 0; i < count; ++i) {
    Row r = ReadRow(rows);
    if (!rows.ok()) return DDD_ERR_BAD;
    if (r.id == key) {
      *row = r;
      return DDD_OK;
    }
  }
  return DDD_ERR_MISSING;
}

DDD_STATUS HolderOfRow(DDD_READER* mainReader, DDD_READER* linkedReader, const Row& row, DDD_READER** holder) {
  if (row.fileCode == DDD_FILE_CODE_MAIN) {
    *holder = mainReader;
    return DDD_OK;
  }
  // The record lies in the linked file, which must be this description's.
  if (!IsLoaded(linkedReader) || linkedReader->main != mainReader) return DDD_ERR_BAD;
  *holder = linkedReader;
  return DDD_OK;
}

DDD_STATUS OpenRecord(DDD_READER* holder, const Row& row, Cursor* body) {
  const uint64_t size = holder->size;
  if (static_cast<uint64_t>(row.offset) + 6 > size) return DDD_ERR_BAD;
  const uint64_t end = static_cast<uint64_t>(row.offset) + 4 + LoadU32(holder->data + row.offset);
  if (end > size) return DDD_ERR_BAD;
  Cursor c(holder->data, row.offset + 4, static_cast<DWORD>(end));
  const WORD id = c.U16();
  if (!c.ok() || id != row.id) return DDD_ERR_BAD;
  holder->pos = c.pos;
  *body = c;
  return DDD_OK;
}

DDD_STATUS FillSlot(const ParseContext& ctx, WORD id, DDD_SIZE_SLOT* slot) {
  InitSub(&slot->hdr, DDD_SUB_SIZE, ctx.mainReader);
  slot->hdr.id = id;
  if (id == 0) return DDD_OK;
  return DDD_ReadSizeRef(ctx.mainReader, ctx.linkedReader, id, &slot->first, &slot->second);
}

}  // namespace ddd

using namespace ddd;

extern "C" {

DWORD DDD_GetRecordCount(DDD_READER* mainReader, DWORD recordType) {
  Cursor rows;
  DWORD count = 0;
  if (OpenIndex(mainReader, recordType, &rows, &count) != DDD_OK) return 0;
  return count;
}

DDD_STATUS DDD_ReadRecord(int mode, DDD_READER* mainReader, DDD_READER* linkedReader, DWORD recordType,
                          DWORD recordId, DWORD option, DDD_RECORD** record) {
  return ReadCommon(mode, mainReader, linkedReader, recordType, recordId, false, option, record);
}

DDD_STATUS DDD_ReadRecordByIndex(int mode, DDD_READER* mainReader, DDD_READER* linkedReader, DWORD recordType,
                                 DWORD position, DDD_RECORD** record) {
  return ReadCommon(mode, mainReader, linkedReader, recordType, position, true, 0, record);
}

DDD_STATUS DDD_ReadRecordNameById(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD recordType,
                                  DWORD recordId, DWORD option, LPWSTR* name) {
  if (!name) return DDD_ERR_BAD;
  *name = nullptr;
  if (!IsMainReader(mainReader)) return DDD_ERR_BAD;
  switch (recordType) {
    case 3: case 4: case 5: case 6: case 10: case 11: case 13: case 14:
      break;
    default:
      return DDD_ERR_BAD;
  }
  DWORD type = recordType;
  Row row;
  DDD_STATUS s = ResolveRow(mainReader, linkedReader, &type, recordId, false, option, &row);
  if (s != DDD_OK) return s;
  DDD_READER* holder = nullptr;
  s = HolderOfRow(mainReader, linkedReader, row, &holder);
  if (s != DDD_OK) return s;
  Cursor c;
  s = OpenRecord(holder, row, &c);
  if (s != DDD_OK) return s;
  WCHAR* text = nullptr;
  s = ReadText(holder, c, &text);
  if (s != DDD_OK) return s;
  if (!text[0]) {
    Free(text);
    return DDD_ERR_MISSING;
  }
  *name = text;
  return DDD_OK;
}

DDD_STATUS DDD_ReadSizeRef(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD sizeId, DDD_PAIR* first,
                           DDD_PAIR* second) {
  if (!IsMainReader(mainReader)) return DDD_ERR_BAD;
  Row row;
  DDD_STATUS s = FindRow(mainReader, DDD_REC_SIZE, sizeId, false, &row);
  if (s != DDD_OK) return s;
  DDD_READER* holder = nullptr;
  s = HolderOfRow(mainReader, linkedReader, row, &holder);
  if (s != DDD_OK) return s;
  Cursor c;
  s = OpenRecord(holder, row, &c);
  if (s != DDD_OK) return s;
  DDD_PAIR a, b;
  a.cx = c.U16();
  a.cy = c.U16();
  b.cx = c.U16();
  b.cy = c.U16();
  if (!c.ok()) return c.status;
  if (first) *first = a;
  if (second) *second = b;
  return DDD_OK;
}

DDD_STATUS DDD_ResolveValueArray(DDD_READER* mainReader, DDD_VALUE* value) {
  if (!value) return DDD_ERR_BAD;
  if (value->type != DDD_VT_ARRAY_REF) return DDD_OK;
  if (!IsMainReader(mainReader) || !value->data || value->size < 2) return DDD_ERR_BAD;
  const WORD position = LoadU16(static_cast<const BYTE*>(value->data));
  Row row;
  DDD_STATUS s = FindRow(mainReader, DDD_REC_VALUE_ARRAY, position, true, &row);
  if (s != DDD_OK) return s;
  // Value arrays are always kept in the main file; a row that names the
  // linked file cannot be followed from here.
  if (row.fileCode != DDD_FILE_CODE_MAIN) return DDD_ERR_BAD;
  Cursor c;
  s = OpenRecord(mainReader, row, &c);
  if (s != DDD_OK) return s;
  c.U16();  // number
  const BYTE elementType = c.U8();
  const WORD elementSize = c.U16();
  c.Skip(4);
  const WORD count = c.U16();
  const BYTE* elements = c.Bytes(static_cast<DWORD>(count) * elementSize);
  if (!c.ok()) return c.status;
  if (count > 0 && elementSize == 0) return DDD_ERR_BAD;

  DDD_VALUE result;
  memset(&result, 0, sizeof(result));
  result.type = elementType;
  result.count = count;
  result.size = elementSize;
  if (count > 0) {
    if (elementType == DDD_VT_BOOL || elementType == DDD_VT_NUMBER) {
      if (elementType == DDD_VT_NUMBER && elementSize < 4) return DDD_ERR_BAD;
      DWORD* numbers = AllocArray<DWORD>(count);
      if (!numbers) return DDD_ERR_MEMORY;
      for (DWORD i = 0; i < count; ++i) {
        const BYTE* e = elements + i * elementSize;
        numbers[i] = elementType == DDD_VT_BOOL ? (e[0] != 0 ? 1u : 0u) : LoadU32(e);
      }
      result.data = numbers;
      result.size = 4;
      result.owned = 1;
    } else {
      result.data = const_cast<BYTE*>(elements);
    }
  }
  DDD_FreeValue(value);
  *value = result;
  return DDD_OK;
}

}  // extern "C"
