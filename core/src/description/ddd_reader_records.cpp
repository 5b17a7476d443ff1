// Description reader: dispatch of the record parsers, and freeing records
// by their type.
#include "ddd_reader_internal.h"

namespace ddd {

// Sends a record type to its family of parsers, gives those parsers a common ending, and releases
// records by type. A parser fills its record through the cursor, and FinishRecord then either
// hands the record over or releases it, depending on the cursor's status. FreeRecordContents is
// the counterpart of the parsers: a pointer that a record owns must be released there, or it leaks
// both after a failed parse and in DDD_FreeRecord. A new record type therefore needs a place in
// both switches here and in its family's own switch.
DDD_STATUS ParseRecord(const ParseContext& ctx, DWORD type, Cursor& c, DDD_RECORD** out) {
  *out = nullptr;
  switch (type) {
    case DDD_REC_FEATURE2: case DDD_REC_FEATURE: case DDD_REC_LIST5: case DDD_REC_LIST6:
    case DDD_REC_CONSTRAINT1: case DDD_REC_CONSTRAINT2: case DDD_REC_LAYER:
    case DDD_REC_OPTION2: case DDD_REC_OPTION:
      return ParseSettingRecord(ctx, type, c, out);
    case DDD_REC_PAPER: case DDD_REC_SIZE: case DDD_REC_FONT: case DDD_REC_PICTURE: case DDD_REC_ICON:
      return ParseMediaRecord(ctx, type, c, out);
    case DDD_REC_PJL: case DDD_REC_TYPE16: case DDD_REC_DEVINFO_ITEM: case DDD_REC_VALUE_ARRAY:
    case DDD_REC_FAVORITE: case DDD_REC_DEVINFO_MAP: case DDD_REC_DEVINFO: case DDD_REC_PROFILE:
    case DDD_REC_DEVINFO_ITEM2:
      return ParseDeviceRecord(ctx, type, c, out);
    default:
      // The DDD_SUB kinds also end here: they are parts built inside other records and are not
      // parsed on their own.
      return DDD_ERR_MISSING;
  }
}

// Takes over the record in either case, so a parser must not touch it after the call. A failed
// cursor means that later fields may never have been read; they must still hold null for the
// release to work. The caller then gets the cursor's first-hand status and a null record.
DDD_STATUS FinishRecord(DDD_RECORD* record, Cursor& c, DDD_RECORD** out) {
  if (c.ok()) {
    *out = record;
    return DDD_OK;
  }
  FreeRecordContents(record, record->type);
  Free(record);
  return c.status;
}

// Stands in for a text that the file's format does not have, so the field holds an owned, empty
// string as if one had been read. Running out of memory is passed to the cursor, where
// FinishRecord picks it up.
void AbsentText(Cursor& c, WCHAR** out) {
  *out = EmptyText();
  if (!*out) c.Fail(DDD_ERR_MEMORY);
}

// Releases what the record points to, but not the record block, so it also serves structures
// embedded in others. The type alone selects the cast and must match the real structure, whose
// header has to come first. Pointers given to Free keep their old values, so the contents must be
// released only once.
void FreeRecordContents(DDD_RECORD* record, DWORD type) {
  switch (type) {
    case DDD_REC_HEADER: {
      auto* r = reinterpret_cast<DDD_HEADER_RECORD*>(record);
      Free(r->description);
      Free(r->model);
      Free(r->linkedName);
      break;
    }
    case DDD_REC_FEATURE2:
    case DDD_REC_FEATURE: {
      auto* r = reinterpret_cast<DDD_FEATURE_RECORD*>(record);
      Free(r->name);
      FreeNumberList(&r->options);
      FreeNumberList(&r->constraints1);
      FreeNumberList(&r->constraints2);
      Free(r->text2);
      break;
    }
    case DDD_REC_OPTION2:
    case DDD_REC_OPTION: {
      auto* r = reinterpret_cast<DDD_OPTION_RECORD*>(record);
      Free(r->name);
      FreeNumberList(&r->constraints1);
      FreeNumberList(&r->constraints2);
      DDD_FreeValue(&r->value);
      break;
    }
    case DDD_REC_LIST5:
    case DDD_REC_LIST6: {
      auto* r = reinterpret_cast<DDD_LIST_RECORD*>(record);
      Free(r->name);
      FreeNumberList(&r->codes);
      FreeNumberList(&r->values);
      Free(r->text2);
      break;
    }
    case DDD_REC_CONSTRAINT1:
    case DDD_REC_CONSTRAINT2: {
      auto* r = reinterpret_cast<DDD_CONSTRAINT_RECORD*>(record);
      FreeItem(&r->condition);
      Free(r->text);
      FreeFlaggedList(&r->flaggedItems);
      FreeItemList(&r->items);
      break;
    }
    case DDD_REC_LAYER:
      FreeFlaggedList(&reinterpret_cast<DDD_LAYER_RECORD*>(record)->conditions);
      break;
    case DDD_REC_PAPER:
      Free(reinterpret_cast<DDD_PAPER_RECORD*>(record)->name);
      break;
    case DDD_REC_FONT: {
      auto* r = reinterpret_cast<DDD_FONT_RECORD*>(record);
      Free(r->name);
      Free(r->text2);
      FreeTextList(&r->texts1);
      FreeTextList(&r->texts2);
      Free(r->data);
      FreeEntryList(&r->entries);
      break;
    }
    case DDD_REC_PICTURE:
      Free(reinterpret_cast<DDD_PICTURE_RECORD*>(record)->data);
      break;
    case DDD_REC_PJL: {
      auto* r = reinterpret_cast<DDD_PJL_RECORD*>(record);
      FreeFlaggedList(&r->conditions);
      Free(r->name);
      Free(r->text2);
      break;
    }
    case DDD_REC_TYPE16: {
      auto* r = reinterpret_cast<DDD_TYPE16_RECORD*>(record);
      FreeFlaggedList(&r->conditions);
      Free(r->data);
      break;
    }
    case DDD_REC_ICON:
      Free(reinterpret_cast<DDD_ICON_RECORD*>(record)->data);
      break;
    case DDD_REC_DEVINFO_ITEM: {
      auto* r = reinterpret_cast<DDD_DEVINFO_ITEM_RECORD*>(record);
      Free(r->text);
      Free(r->text2);
      break;
    }
    case DDD_REC_FAVORITE:
    case DDD_REC_PROFILE: {
      auto* r = reinterpret_cast<DDD_ENTRIES_RECORD*>(record);
      Free(r->name);
      FreeEntryList(&r->entries);
      break;
    }
    case DDD_REC_DEVINFO_MAP: {
      auto* r = reinterpret_cast<DDD_DEVINFO_MAP_RECORD*>(record);
      FreeTextList(&r->texts);
      FreeEntryList(&r->values);
      break;
    }
    case DDD_REC_DEVINFO: {
      auto* r = reinterpret_cast<DDD_DEVINFO_RECORD*>(record);
      FreeFlaggedList(&r->conditions);
      // The triples hold no pointers of their own, so releasing the array is enough.
      Free(r->triples.items);
      break;
    }
    case DDD_REC_DEVINFO_ITEM2: {
      auto* r = reinterpret_cast<DDD_DEVINFO_ITEM2_RECORD*>(record);
      Free(r->text);
      Free(r->text2);
      break;
    }
    case DDD_SUB_ITEM:
      FreeItem(reinterpret_cast<DDD_ITEM*>(record));
      break;
    case DDD_SUB_FLAGGED_ITEM:
      FreeItem(&reinterpret_cast<DDD_FLAGGED_ITEM*>(record)->item);
      break;
    case DDD_SUB_DATA:
      Free(reinterpret_cast<DDD_DATA_BLOCK*>(record)->data);
      break;
    case DDD_SUB_OPTION_COPY: {
      auto* r = reinterpret_cast<DDD_OPTION_COPY*>(record);
      Free(r->name);
      DDD_FreeValue(&r->value);
      // The icon is optional and is a separate record. It is released as a whole, block included,
      // and its header must carry DDD_SUB_DATA or DDD_FreeRecord refuses it.
      if (r->icon) {
        DDD_RECORD* icon = &r->icon->hdr;
        DDD_FreeRecord(&icon, DDD_SUB_DATA);
      }
      break;
    }
    default:
      // Size pairs, value arrays, triples and unknown kinds own nothing.
      break;
  }
}

}  // namespace ddd

// A type of -1 accepts any record; another value must equal the record's own type. The release
// goes by the type in the record, not by the argument.
extern "C" DDD_STATUS DDD_FreeRecord(DDD_RECORD** record, int type) {
  if (!record) return DDD_ERR_BAD;
  DDD_RECORD* r = *record;
  *record = nullptr;
  if (!r) return DDD_ERR_BAD;
  if (type != -1 && static_cast<int>(r->type) != type) return DDD_ERR_BAD;
  ddd::FreeRecordContents(r, r->type);
  ddd::Free(r);
  return DDD_OK;
}
