// Description reader: papers (type 10), size pairs (17), device fonts (11),
// pictures (12) and icon pictures (18).
#include "ddd_reader_internal.h"

namespace ddd {

namespace {

// Bytes of the file header that opens the stored picture data and is not kept.
constexpr DWORD kPictureFileHeader = 14;

// Reads all plain fields first and resolves the size references afterwards. The file stores the
// references in the order 1, 3, 2, with the fourth further on, so the reads must not be sorted by
// number.
DDD_STATUS ParsePaper(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out) {
  auto* r = NewRecord<DDD_PAPER_RECORD>(ctx, type);
  if (!r) return DDD_ERR_MEMORY;
  ReadText(ctx.holder, c, &r->name);
  r->number = c.U8();
  const WORD ref1 = c.U16();
  const WORD ref3 = c.U16();
  const WORD ref2 = c.U16();
  r->mediaCode = c.U16();
  r->number2 = c.U16();
  // Formats before DDD_FORMAT_0200 have no fourth reference; its slot is then filled with
  // reference 0.
  WORD ref4 = 0;
  if (ctx.format >= DDD_FORMAT_0200) {
    r->rangeKind = c.U8();
    ref4 = c.U16();
  }
  if (ctx.format >= DDD_FORMAT_0500) r->flags = c.U16();
  InitSub(&r->slot1.hdr, DDD_SUB_SIZE, ctx.mainReader);
  InitSub(&r->slot2.hdr, DDD_SUB_SIZE, ctx.mainReader);
  InitSub(&r->slot3.hdr, DDD_SUB_SIZE, ctx.mainReader);
  InitSub(&r->slot4.hdr, DDD_SUB_SIZE, ctx.mainReader);
  const struct {
    WORD ref;
    DDD_SIZE_SLOT* slot;
  } slots[] = {{ref1, &r->slot1}, {ref3, &r->slot3}, {ref2, &r->slot2}, {ref4, &r->slot4}};
  // The first reference that cannot be resolved ends the loop. Its status goes into the cursor, so
  // FinishRecord releases the paper and returns that status.
  for (const auto& s : slots) {
    if (!c.ok()) break;
    DDD_STATUS st = FillSlot(ctx, s.ref, s.slot);
    if (st != DDD_OK) c.Fail(st);
  }
  return FinishRecord(&r->hdr, c, out);
}

DDD_STATUS ParseSize(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out) {
  auto* r = NewRecord<DDD_SIZE_RECORD>(ctx, type);
  if (!r) return DDD_ERR_MEMORY;
  r->first.cx = c.U16();
  r->first.cy = c.U16();
  r->second.cx = c.U16();
  r->second.cy = c.U16();
  return FinishRecord(&r->hdr, c, out);
}

// A 16-bit count, that many 16-bit lengths, then that many text bodies.
void ReadLengthPrefixedTexts(DDD_READER* reader, Cursor& c, DDD_TEXT_LIST* list) {
  const DWORD count = c.U16();
  // The lengths form a table ahead of all bodies: for two texts of 3 and 5 bytes, four bytes of
  // lengths are followed by 3 and then 5 bytes of text.
  const BYTE* lengths = c.Bytes(count * 2);
  if (!c.ok() || count == 0) return;
  list->items = AllocArray<WCHAR*>(count);
  if (!list->items) {
    c.Fail(DDD_ERR_MEMORY);
    return;
  }
  // Set before decoding, so that after a failure halfway the list still covers the texts already
  // decoded and they can be released.
  list->count = static_cast<WORD>(count);
  for (DWORD i = 0; i < count && c.ok(); ++i) {
    const DWORD n = LoadU16(lengths + 2 * i);
    const BYTE* body = c.Bytes(n);
    if (!c.ok()) break;
    DDD_STATUS s = DecodeText(reader, body, n, &list->items[i]);
    if (s != DDD_OK) c.Fail(s);
  }
}

DDD_STATUS ParseFont(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out) {
  auto* r = NewRecord<DDD_FONT_RECORD>(ctx, type);
  if (!r) return DDD_ERR_MEMORY;
  ReadText(ctx.holder, c, &r->name);
  if (c.ok()) ReadText(ctx.holder, c, &r->text2);
  ReadLengthPrefixedTexts(ctx.holder, c, &r->texts1);
  ReadLengthPrefixedTexts(ctx.holder, c, &r->texts2);
  // A block with a 16-bit length in front is stepped over and not kept.
  c.Skip(c.U16());
  r->dataSize = c.U32();
  if (ctx.mode != DDD_MODE_BRIEF) {
    if (c.ok()) CopyBytes(c, r->dataSize, &r->data);
  } else {
    // Brief mode leaves out the font data but keeps its size, and the cursor still moves past it
    // to reach the flags and entries.
    c.Skip(r->dataSize);
  }
  r->flags = c.U16();
  if (ctx.format >= DDD_FORMAT_0400 && c.ok()) ReadCountedEntries(ctx.holder, c, false, &r->entries);
  return FinishRecord(&r->hdr, c, out);
}

DDD_STATUS ParsePicture(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out) {
  auto* r = NewRecord<DDD_PICTURE_RECORD>(ctx, type);
  if (!r) return DDD_ERR_MEMORY;
  r->kind = c.U8();
  r->number1 = c.U16();
  r->number2 = c.U16();
  c.Skip(c.U16());
  // In brief mode parsing stops here: the kind is not checked, and the data size is not read.
  if (ctx.mode != DDD_MODE_BRIEF && c.ok()) {
    if (r->kind != 1 && r->kind != 2) c.Fail(DDD_ERR_BAD);
    const DWORD stored = c.U32();
    // The stored size includes the file header. A size of 100 leaves 86 bytes of data, while one
    // below 14 would wrap around in the subtraction.
    if (c.ok() && stored < kPictureFileHeader) c.Fail(DDD_ERR_BAD);
    c.Skip(kPictureFileHeader);
    if (c.ok()) {
      r->dataSize = stored - kPictureFileHeader;
      CopyBytes(c, r->dataSize, &r->data);
    }
  }
  return FinishRecord(&r->hdr, c, out);
}

DDD_STATUS ParseIcon(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out) {
  auto* r = NewRecord<DDD_ICON_RECORD>(ctx, type);
  if (!r) return DDD_ERR_MEMORY;
  r->dataSize = c.U16();
  if (c.ok()) CopyBytes(c, r->dataSize, &r->data);
  return FinishRecord(&r->hdr, c, out);
}

}  // namespace

// The cases must cover the types that ParseRecord sends here; another type gives DDD_ERR_MISSING
// before a record is created.
DDD_STATUS ParseMediaRecord(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out) {
  switch (type) {
    case DDD_REC_PAPER:
      return ParsePaper(ctx, type, c, out);
    case DDD_REC_SIZE:
      return ParseSize(ctx, type, c, out);
    case DDD_REC_FONT:
      return ParseFont(ctx, type, c, out);
    case DDD_REC_PICTURE:
      return ParsePicture(ctx, type, c, out);
    case DDD_REC_ICON:
      return ParseIcon(ctx, type, c, out);
    default:
      return DDD_ERR_MISSING;
  }
}

}  // namespace ddd
