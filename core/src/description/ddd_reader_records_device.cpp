// Description reader: PJL attributes (type 15), type 16, value arrays (20),
// preset favorites (21), application profiles (24) and the
// device-information records (19, 22, 23, 25).
#include "ddd_reader_internal.h"

namespace ddd {

namespace {

// Parses the device-side records, from PJL attributes to device information, with
// ParseDeviceRecord as the entry point. Each parser creates its record, reads the fields in file
// order and leaves the outcome to FinishRecord. Read errors collect in the cursor, so single reads
// go unchecked and c.ok() guards mainly the steps that allocate. The format version in the context
// decides which fields, and which record types, exist.
DDD_STATUS ParsePjl(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out) {
  auto* r = NewRecord<DDD_PJL_RECORD>(ctx, type);
  if (!r) return DDD_ERR_MEMORY;
  r->featureId = c.U16();
  if (c.ok()) ReadFlaggedList(ctx.holder, c, &r->conditions);
  if (c.ok()) ReadText(ctx.holder, c, &r->name);
  if (c.ok()) ReadText(ctx.holder, c, &r->text2);
  // Older formats do not store these flags; reading them anyway would take bytes that are not part
  // of the record.
  if (ctx.format >= DDD_FORMAT_0500) r->flags = c.U16();
  return FinishRecord(&r->hdr, c, out);
}

DDD_STATUS ParseType16(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out) {
  auto* r = NewRecord<DDD_TYPE16_RECORD>(ctx, type);
  if (!r) return DDD_ERR_MEMORY;
  ReadFlaggedList(ctx.holder, c, &r->conditions);
  r->number1 = c.U8();
  r->number2 = c.U8();
  r->dataSize = c.U16();
  // The size is used only after a good read, so a failed cursor never leads to an allocation.
  if (c.ok()) CopyBytes(c, r->dataSize, &r->data);
  return FinishRecord(&r->hdr, c, out);
}

DDD_STATUS ParseDevInfoItem(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out) {
  // Checked before the record is created, so there is nothing to release on this way out.
  if (ctx.format < DDD_FORMAT_0200) return DDD_ERR_BAD;
  auto* r = NewRecord<DDD_DEVINFO_ITEM_RECORD>(ctx, type);
  if (!r) return DDD_ERR_MEMORY;
  ReadText(ctx.holder, c, &r->text);
  r->flag = c.U8();
  if (ctx.format >= DDD_FORMAT_0400) {
    if (c.ok()) ReadText(ctx.holder, c, &r->text2);
  } else {
    // With this, a successful parse sets the second text in every format.
    AbsentText(c, &r->text2);
  }
  return FinishRecord(&r->hdr, c, out);
}

DDD_STATUS ParseValueArray(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out) {
  auto* r = NewRecord<DDD_VALUE_ARRAY_RECORD>(ctx, type);
  if (!r) return DDD_ERR_MEMORY;
  r->number = c.U16();
  r->elementType = c.U8();
  r->elementSize = c.U16();
  c.Skip(4);
  r->count = c.U16();
  // The elements are not copied: the pointer leads into the reader's data, the record does not own
  // it, and it must not be used after the reader is released. Both factors are 16-bit, so the
  // product is at most 65535 x 65535 = 4294836225, which fits a DWORD but not an int.
  r->elements = c.Bytes(static_cast<DWORD>(r->count) * r->elementSize);
  return FinishRecord(&r->hdr, c, out);
}

// Favorites and profiles: a name, 4 bytes not interpreted, then entries of
// a feature ID and a typed value.
DDD_STATUS ParseEntries(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out) {
  auto* r = NewRecord<DDD_ENTRIES_RECORD>(ctx, type);
  if (!r) return DDD_ERR_MEMORY;
  ReadText(ctx.holder, c, &r->name);
  c.Skip(4);
  if (c.ok()) ReadCountedEntries(ctx.holder, c, true, &r->entries);
  return FinishRecord(&r->hdr, c, out);
}

DDD_STATUS ParseDevInfoMap(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out) {
  auto* r = NewRecord<DDD_DEVINFO_MAP_RECORD>(ctx, type);
  if (!r) return DDD_ERR_MEMORY;
  r->number1 = c.U16();
  r->number2 = c.U16();
  r->valueType = c.U8();
  r->valueSize = c.U16();
  // A boolean value counts as four bytes whatever size the file gives. The stored size is still
  // read so that the fields after it line up.
  if (r->valueType == DDD_VT_BOOL) r->valueSize = 4;
  r->number3 = c.U8();
  r->flags = c.U16();
  r->number4 = c.U16();
  if (c.ok()) ReadTextList(ctx.holder, c, &r->texts);
  if (c.ok()) ReadValueEntryList(ctx.holder, c, &r->values);
  return FinishRecord(&r->hdr, c, out);
}

DDD_STATUS ParseDevInfo(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out) {
  auto* r = NewRecord<DDD_DEVINFO_RECORD>(ctx, type);
  if (!r) return DDD_ERR_MEMORY;
  ReadFlaggedList(ctx.holder, c, &r->conditions);
  if (c.ok()) ReadTripleList(c, &r->triples);
  return FinishRecord(&r->hdr, c, out);
}

DDD_STATUS ParseDevInfoItem2(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out) {
  if (ctx.format < DDD_FORMAT_2000) return DDD_ERR_BAD;
  auto* r = NewRecord<DDD_DEVINFO_ITEM2_RECORD>(ctx, type);
  if (!r) return DDD_ERR_MEMORY;
  ReadText(ctx.holder, c, &r->text);
  if (c.ok()) ReadText(ctx.holder, c, &r->text2);
  return FinishRecord(&r->hdr, c, out);
}

}  // namespace

// The cases must cover the types that ParseRecord sends here. Favorites and profiles share one
// layout and differ only in the type kept in the record.
DDD_STATUS ParseDeviceRecord(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out) {
  switch (type) {
    case DDD_REC_PJL:
      return ParsePjl(ctx, type, c, out);
    case DDD_REC_TYPE16:
      return ParseType16(ctx, type, c, out);
    case DDD_REC_DEVINFO_ITEM:
      return ParseDevInfoItem(ctx, type, c, out);
    case DDD_REC_VALUE_ARRAY:
      return ParseValueArray(ctx, type, c, out);
    case DDD_REC_FAVORITE:
    case DDD_REC_PROFILE:
      return ParseEntries(ctx, type, c, out);
    case DDD_REC_DEVINFO_MAP:
      return ParseDevInfoMap(ctx, type, c, out);
    case DDD_REC_DEVINFO:
      return ParseDevInfo(ctx, type, c, out);
    case DDD_REC_DEVINFO_ITEM2:
      return ParseDevInfoItem2(ctx, type, c, out);
    default:
      return DDD_ERR_MISSING;
  }
}

}  // namespace ddd
