// Description reader: the elements records are made of (typed values,
// items, lists, entries) and what frees them.
#include <type_traits>

#include "ddd_reader_internal.h"

namespace ddd {

namespace {

// Smallest stored size of a list element of each kind, used to refuse a
// count that the list's bytes cannot hold before anything is allocated.
constexpr DWORD kMinText = 2;
constexpr DWORD kMinItem = 2 + 1 + 2 + 3;
constexpr DWORD kMinFlagged = kMinItem + 1;
constexpr DWORD kMinValue = 3;

// The list at the cursor: its 32-bit byte length, then the count. `list`
// covers the elements; the count must be possible with elements of at
// least minElement bytes.
DDD_STATUS OpenList(Cursor& c, DWORD minElement, Cursor* list, DWORD* count) {
  *list = c.Sub(c.U32());
  *count = list->U16();
  if (!c.ok() || !list->ok()) return DDD_ERR_BAD;
  if (static_cast<uint64_t>(*count) * minElement > list->left()) {
    c.Fail(DDD_ERR_BAD);
    return DDD_ERR_BAD;
  }
  return DDD_OK;
}

// A list's elements must fill its byte length exactly: the option reader
// skips lists by that length.
DDD_STATUS CloseList(Cursor& c, const Cursor& list) {
  DDD_STATUS s = list.status;
  if (s == DDD_OK && list.pos != list.end) s = DDD_ERR_BAD;
  if (s != DDD_OK) c.Fail(s);
  return s;
}

// A list at the cursor into `list` (a count and an array of elements of at
// least minElement stored bytes each); readElement(cursor, element) reads one
// element. The elements are read while the list's cursor holds.
template <class List, class ReadElement>
DDD_STATUS ReadList(Cursor& c, DWORD minElement, List* list, ReadElement readElement) {
  using Element = std::remove_pointer_t<decltype(list->items)>;
  list->count = 0;
  list->items = nullptr;
  Cursor l;
  DWORD count = 0;
  DDD_STATUS s = OpenList(c, minElement, &l, &count);
  if (s != DDD_OK) return s;
  if (count > 0) {
    list->items = AllocArray<Element>(count);
    if (!list->items) {
      c.Fail(DDD_ERR_MEMORY);
      return DDD_ERR_MEMORY;
    }
    list->count = static_cast<WORD>(count);
    for (DWORD i = 0; i < count && l.ok(); ++i) readElement(l, list->items[i]);
  }
  return CloseList(c, l);
}

}  // namespace

void InitSub(DDD_RECORD* hdr, WORD kind, DDD_READER* reader) {
  hdr->id = 0;
  hdr->type = kind;
  hdr->fileCode = reader ? static_cast<BYTE>(reader->kind) : 0;
  hdr->reader = reader;
}

DDD_STATUS CopyBytes(Cursor& c, DWORD n, BYTE** out) {
  *out = nullptr;
  const BYTE* p = c.Bytes(n);
  if (!c.ok()) return c.status;
  if (n == 0) return DDD_OK;
  BYTE* copy = static_cast<BYTE*>(Alloc(n));
  if (!copy) {
    c.Fail(DDD_ERR_MEMORY);
    return DDD_ERR_MEMORY;
  }
  memcpy(copy, p, n);
  *out = copy;
  return DDD_OK;
}

DDD_STATUS ReadValue(DDD_READER* reader, Cursor& c, DDD_VALUE* value) {
  memset(value, 0, sizeof(*value));
  const BYTE type = c.U8();
  const WORD size = c.U16();
  if (!c.ok()) return c.status;
  value->type = type;
  if (size == 0) return DDD_OK;
  switch (type) {
    case DDD_VT_BOOL:
    case DDD_VT_NUMBER: {
      // A truth value is one stored byte whatever the size says; a number
      // of type 10 four bytes.
      const DWORD v = type == DDD_VT_BOOL ? (c.U8() != 0 ? 1u : 0u) : c.U32();
      if (!c.ok()) return c.status;
      DWORD* copy = static_cast<DWORD*>(Alloc(sizeof(DWORD)));
      if (!copy) {
        c.Fail(DDD_ERR_MEMORY);
        return DDD_ERR_MEMORY;
      }
      *copy = v;
      value->data = copy;
      value->size = 4;
      value->owned = 1;
      break;
    }
    case DDD_VT_TEXT: {
      const BYTE* body = c.Bytes(size);
      if (!c.ok()) return c.status;
      WCHAR* text = nullptr;
      DDD_STATUS s = DecodeText(reader, body, size, &text);
      if (s != DDD_OK) {
        c.Fail(s);
        return s;
      }
      value->data = text;
      value->size = size;
      value->owned = 1;
      break;
    }
    default:
      value->data = const_cast<BYTE*>(c.Bytes(size));
      if (!c.ok()) return c.status;
      value->size = size;
      break;
  }
  value->count = 1;
  return DDD_OK;
}

DDD_STATUS ReadItem(DDD_READER* reader, Cursor& c, DDD_ITEM* item, WORD kind) {
  InitSub(&item->hdr, kind, reader);
  item->firstWord = c.U16();
  item->code = c.U8();
  item->featureId = c.U16();
  if (!c.ok()) return c.status;
  DDD_STATUS s = ReadValue(reader, c, &item->value);
  item->hasValue = item->value.count != 0;
  return s;
}

DDD_STATUS ReadEntry(DDD_READER* reader, Cursor& c, bool withFeature, DDD_ENTRY* entry) {
  memset(entry, 0, sizeof(*entry));
  if (withFeature) entry->featureId = c.U16();
  const BYTE type = c.U8();
  const WORD size = c.U16();
  if (!c.ok()) return c.status;
  entry->type = type;
  if (size == 0) return DDD_OK;
  switch (type) {
    case DDD_VT_BOOL:
    case DDD_VT_NUMBER: {
      const DWORD v = type == DDD_VT_BOOL ? (c.U8() != 0 ? 1u : 0u) : c.U32();
      for (int i = 0; i < 4; ++i) entry->value[i] = static_cast<BYTE>(v >> (8 * i));
      entry->size = 4;
      break;
    }
    case DDD_VT_TEXT: {
      const BYTE* body = c.Bytes(size);
      if (!c.ok()) return c.status;
      DDD_STATUS s = DecodeText(reader, body, size, &entry->text);
      if (s != DDD_OK) {
        c.Fail(s);
        return s;
      }
      entry->size = size;
      break;
    }
    default:
      // Entries keep their value inline.
      if (size > sizeof(entry->value)) {
        c.Fail(DDD_ERR_BAD);
        return DDD_ERR_BAD;
      }
      if (const BYTE* p = c.Bytes(size)) memcpy(entry->value, p, size);
      entry->size = size;
      break;
  }
  return c.status;
}

void SkipList(Cursor& c) { c.Skip(c.U32()); }

DDD_STATUS ReadNumberList(Cursor& c, DDD_NUMBER_LIST* list) {
  return ReadList(c, 2, list, [](Cursor& l, WORD& n) { n = l.U16(); });
}

DDD_STATUS ReadTextList(DDD_READER* reader, Cursor& c, DDD_TEXT_LIST* list) {
  return ReadList(c, kMinText, list, [reader](Cursor& l, WCHAR*& text) { ReadText(reader, l, &text); });
}

DDD_STATUS ReadItemList(DDD_READER* reader, Cursor& c, DDD_ITEM_LIST* list) {
  return ReadList(c, kMinItem, list, [reader](Cursor& l, DDD_ITEM& item) { ReadItem(reader, l, &item, DDD_SUB_ITEM); });
}

DDD_STATUS ReadFlaggedList(DDD_READER* reader, Cursor& c, DDD_FLAGGED_LIST* list) {
  return ReadList(c, kMinFlagged, list, [reader](Cursor& l, DDD_FLAGGED_ITEM& flagged) {
    ReadItem(reader, l, &flagged.item, DDD_SUB_FLAGGED_ITEM);
    flagged.flag = l.U8();
  });
}

DDD_STATUS ReadTripleList(Cursor& c, DDD_TRIPLE_LIST* list) {
  return ReadList(c, 6, list, [](Cursor& l, DDD_TRIPLE& t) {
    InitSub(&t.hdr, DDD_SUB_TRIPLE, nullptr);
    t.first = l.U16();
    t.second = l.U16();
    t.third = l.U16();
  });
}

// The entries of a type-22 record are stored as a list of typed values.
DDD_STATUS ReadValueEntryList(DDD_READER* reader, Cursor& c, DDD_ENTRY_LIST* list) {
  return ReadList(c, kMinValue, list, [reader](Cursor& l, DDD_ENTRY& entry) { ReadEntry(reader, l, false, &entry); });
}

// A 16-bit count followed by that many entries (not a list: no length).
DDD_STATUS ReadCountedEntries(DDD_READER* reader, Cursor& c, bool withFeature, DDD_ENTRY_LIST* list) {
  list->count = 0;
  list->items = nullptr;
  const DWORD count = c.U16();
  if (!c.ok()) return c.status;
  const DWORD minimum = withFeature ? kMinValue + 2 : kMinValue;
  if (static_cast<uint64_t>(count) * minimum > c.left()) {
    c.Fail(DDD_ERR_BAD);
    return DDD_ERR_BAD;
  }
  if (count > 0) {
    list->items = AllocArray<DDD_ENTRY>(count);
    if (!list->items) {
      c.Fail(DDD_ERR_MEMORY);
      return DDD_ERR_MEMORY;
    }
    list->count = static_cast<WORD>(count);
    for (DWORD i = 0; i < count && c.ok(); ++i) ReadEntry(reader, c, withFeature, &list->items[i]);
  }
  return c.status;
}

void FreeNumberList(DDD_NUMBER_LIST* list) {
  Free(list->items);
  list->items = nullptr;
  list->count = 0;
}

void FreeTextList(DDD_TEXT_LIST* list) {
  if (list->items) {
    for (DWORD i = 0; i < list->count; ++i) Free(list->items[i]);
  }
  Free(list->items);
  list->items = nullptr;
  list->count = 0;
}

void FreeItem(DDD_ITEM* item) {
  DDD_FreeValue(&item->value);
  item->hasValue = FALSE;
}

void FreeItemList(DDD_ITEM_LIST* list) {
  if (list->items) {
    for (DWORD i = 0; i < list->count; ++i) FreeItem(&list->items[i]);
  }
  Free(list->items);
  list->items = nullptr;
  list->count = 0;
}

void FreeFlaggedList(DDD_FLAGGED_LIST* list) {
  if (list->items) {
    for (DWORD i = 0; i < list->count; ++i) FreeItem(&list->items[i].item);
  }
  Free(list->items);
  list->items = nullptr;
  list->count = 0;
}

void FreeEntryList(DDD_ENTRY_LIST* list) {
  if (list->items) {
    for (DWORD i = 0; i < list->count; ++i) Free(list->items[i].text);
  }
  Free(list->items);
  list->items = nullptr;
  list->count = 0;
}

}  // namespace ddd

extern "C" void DDD_FreeValue(DDD_VALUE* value) {
  if (!value) return;
  if (value->owned) ddd::Free(value->data);
  memset(value, 0, sizeof(*value));
}
