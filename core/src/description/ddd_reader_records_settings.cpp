// Description reader: the records of settings: features (types 3 and 4),
// their options (13 and 14), list records (5 and 6), constraints (7 and 8)
// and illustration layers (9).
#include "ddd_reader_internal.h"

namespace ddd {

namespace {

// Fields are read strictly in stored order, since each read starts where the last one ended. The
// result of ReadText can be dropped because it also records a failure in the cursor, which
// FinishRecord receives at the end.
DDD_STATUS ParseFeature(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out) {
  auto* r = NewRecord<DDD_FEATURE_RECORD>(ctx, type);
  if (!r) return DDD_ERR_MEMORY;
  ReadText(ctx.holder, c, &r->name);
  r->displayKind = c.U8();
  r->defaultOption = c.U16();
  r->sizeRange = c.U16();
  // Once a read has failed the position means nothing, so no list is started from it.
  if (c.ok()) ReadNumberList(c, &r->options);
  if (c.ok()) ReadNumberList(c, &r->constraints1);
  if (c.ok()) ReadNumberList(c, &r->constraints2);
  r->iconId = c.U16();
  // The second text is read only from DDD_FORMAT_0400 on; trying it on an older record would take
  // bytes that are not a text.
  if (ctx.format >= DDD_FORMAT_0400) {
    if (c.ok()) ReadText(ctx.holder, c, &r->text2);
  } else {
    AbsentText(c, &r->text2);
  }
  return FinishRecord(&r->hdr, c, out);
}

DDD_STATUS ParseOption(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out) {
  auto* r = NewRecord<DDD_OPTION_RECORD>(ctx, type);
  if (!r) return DDD_ERR_MEMORY;
  ReadText(ctx.holder, c, &r->name);
  r->linkedType = c.U16();
  r->linkedId = c.U16();
  if (ctx.mode != DDD_MODE_BRIEF) {
    r->sizeRange = c.U16();
    if (c.ok()) ReadNumberList(c, &r->constraints1);
    if (c.ok()) ReadNumberList(c, &r->constraints2);
  } else {
    // Brief mode must still pass over the same fields: 2 bytes for the size range, then the two
    // constraint lists. Otherwise the value below would be read from the wrong place.
    c.Skip(2);
    SkipList(c);
    SkipList(c);
  }
  if (c.ok()) ReadValue(ctx.holder, c, &r->value);
  r->iconId = c.U16();
  return FinishRecord(&r->hdr, c, out);
}

DDD_STATUS ParseList(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out) {
  auto* r = NewRecord<DDD_LIST_RECORD>(ctx, type);
  if (!r) return DDD_ERR_MEMORY;
  ReadText(ctx.holder, c, &r->name);
  // Kept in a local because the record stores the sizes it refers to, not the reference; FillSlot
  // resolves it after the other fields are read.
  const WORD sizeRef = c.U16();
  r->number = c.U16();
  if (c.ok()) ReadNumberList(c, &r->codes);
  if (c.ok()) ReadNumberList(c, &r->values);
  if (ctx.format >= DDD_FORMAT_0200) r->byte200 = c.U8();
  if (ctx.format >= DDD_FORMAT_0400) {
    if (c.ok()) ReadText(ctx.holder, c, &r->text2);
  } else {
    AbsentText(c, &r->text2);
  }
  if (c.ok()) {
    DDD_STATUS s = FillSlot(ctx, sizeRef, &r->sizes);
    // FillSlot is not given the cursor, so its error is entered here for FinishRecord to see.
    if (s != DDD_OK) c.Fail(s);
  }
  return FinishRecord(&r->hdr, c, out);
}

DDD_STATUS ParseConstraint(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out) {
  auto* r = NewRecord<DDD_CONSTRAINT_RECORD>(ctx, type);
  if (!r) return DDD_ERR_MEMORY;
  ReadItem(ctx.holder, c, &r->condition, DDD_SUB_ITEM);
  r->actionFlags = c.U16();
  if (c.ok()) ReadText(ctx.holder, c, &r->text);
  if (c.ok()) ReadFlaggedList(ctx.holder, c, &r->flaggedItems);
  if (c.ok()) ReadItemList(ctx.holder, c, &r->items);
  return FinishRecord(&r->hdr, c, out);
}

DDD_STATUS ParseLayer(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out) {
  auto* r = NewRecord<DDD_LAYER_RECORD>(ctx, type);
  if (!r) return DDD_ERR_MEMORY;
  // This list has no fixed length, so the three numbers behind it can be reached only by reading
  // it first.
  ReadFlaggedList(ctx.holder, c, &r->conditions);
  r->x = c.U16();
  r->y = c.U16();
  r->pictureId = c.U16();
  return FinishRecord(&r->hdr, c, out);
}

}  // namespace

// Paired type codes share one layout, and the type is passed on so that the new record is created
// with its own code. An unlisted type leaves the cursor and *out untouched.
DDD_STATUS ParseSettingRecord(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out) {
  switch (type) {
    case DDD_REC_FEATURE2:
    case DDD_REC_FEATURE:
      return ParseFeature(ctx, type, c, out);
    case DDD_REC_OPTION2:
    case DDD_REC_OPTION:
      return ParseOption(ctx, type, c, out);
    case DDD_REC_LIST5:
    case DDD_REC_LIST6:
      return ParseList(ctx, type, c, out);
    case DDD_REC_CONSTRAINT1:
    case DDD_REC_CONSTRAINT2:
      return ParseConstraint(ctx, type, c, out);
    case DDD_REC_LAYER:
      return ParseLayer(ctx, type, c, out);
    default:
      return DDD_ERR_MISSING;
  }
}

}  // namespace ddd
