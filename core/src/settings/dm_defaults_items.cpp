// Display item lists of single features, built from the feature entry table:
// the header from the handler or the model, the items from the handler or
// the model's options, then the paper texts of the paper and tray features.
#include <cstring>

#include "core/dm_merge.h"
#include "core/dm_rules.h"
#include "core/item_lists.h"
#include "dm_defaults_internal.h"
#include "win/heap.h"

using namespace dm_defaults;

namespace {

constexpr DM_FEATURE_ID kStampText = 298;

// Features whose items are papers.
bool IsPaperFeature(DM_FEATURE_ID id) { return id == 8 || id == 1824 || id == 262; }
// Two separate runs of 15 ids each, both ends included.
bool IsTrayPaperFeature(DM_FEATURE_ID id) { return (id >= 6145 && id <= 6159) || (id >= 6220 && id <= 6234); }

// A mode other than the two inch modes leaves both flags false, and oneDecimal is not set without
// inches.
PAPER_TEXT_UNITS UnitsOfMode(int mode) {
  PAPER_TEXT_UNITS units{};
  units.inches = mode == DDD_ITEMS_INCH || mode == DDD_ITEMS_INCH_ONE_DECIMAL;
  units.oneDecimal = mode == DDD_ITEMS_INCH_ONE_DECIMAL;
  return units;
}

// Null means that the allocation failed. The copies have to come from GlobalAlloc, because
// DDD_SetCustomSlotItemTexts releases item texts with GlobalFree.
WCHAR* CopyText(LPCWSTR text) {
  const size_t n = dm_settings::WideLength(text);
  WCHAR* copy = static_cast<WCHAR*>(GlobalAlloc(GPTR, (n + 1) * sizeof(WCHAR)));
  if (copy && n) memcpy(copy, text, n * sizeof(WCHAR));
  return copy;
}

// The item of an option copy of the model.
bool FillFromModel(DDD_MODEL* model, DM_FEATURE_ID id, DWORD n, DM_ITEM_FILL* fill, DDD_OPTION_COPY** copy) {
  // On success the text, the picture and a text value all point into the option copy. The caller
  // has to keep it until they are copied or converted, and frees it after a failure as well.
  if (!DDD_GetOption(model, id, n + 1, copy, nullptr)) return false;
  const DDD_VALUE* value = nullptr;
  LPCWSTR name = nullptr;
  BYTE type = 0;
  const DDD_DATA_BLOCK* icon = nullptr;
  if (!DDD_GetOptionFields(*copy, &value, &name, &type, &icon)) return false;
  fill->valueType = type;
  fill->text = name;
  fill->picture = icon;
  if (type == DDD_VT_TEXT) {
    // A missing text value becomes 0 and still counts as success here; a list that owns its text
    // values refuses it later.
    fill->value = value ? reinterpret_cast<ULONG_PTR>(value->data) : 0;
    return true;
  }
  int64_t number = 0;
  if (!value || !dm_settings::DddNumber(*value, &number)) return false;
  fill->value = static_cast<ULONG_PTR>(static_cast<uint64_t>(number) & 0xFFFFFFFFu);
  return true;
}

// The header of a feature's list; `texts` is the caller's text list that
// the font features count their items in.
DDD_ITEMS* CreateHeader(HANDLE printer, DDD_MODEL* model, DM_FEATURE_ID id, void* devmode, void* second,
                        const DM_TEXT_LIST* texts, const DM_FEATURE_ENTRY** entryOut, DM_STAMP_BLOCK** stampsOut) {
  // The outputs are cleared first, so each early return leaves the caller with nulls and nothing
  // to release.
  if (entryOut) *entryOut = nullptr;
  if (stampsOut) *stampsOut = nullptr;
  const DM_FEATURE_ENTRY* entry = DM_FindFeatureEntry(id);
  if (!entry) return nullptr;
  DM_STAMP_BLOCK* stamps = nullptr;
  // The stamps must be read before the header is made, because the handler counts its items from
  // args.stamps.
  if (id == kStampText) {
    stamps = ReadStoredStamps(printer, model);
    if (!stamps) return nullptr;
  }
  DDD_ITEMS* list = static_cast<DDD_ITEMS*>(GlobalAlloc(GPTR, sizeof(DDD_ITEMS)));
  if (!list) {
    DM_FreeStampBlock(stamps);
    return nullptr;
  }
  list->count = DDD_NO_ITEMS;
  DM_HANDLER_ARGS args{};
  args.second = second;
  args.devmode = devmode;
  args.stamps = stamps;
  args.texts = texts;
  args.printer = printer;
  // A negative count is treated as a failure even when the call succeeded, since the count later
  // sizes the item array.
  if (!DDD_CreateItemListHeader(model, id, devmode, list, entry, &args) || list->count < 0) {
    DDD_FreeItems(list);
    DM_FreeStampBlock(stamps);
    return nullptr;
  }
  // A handler's list still carries the feature's name when the model has one.
  if (!list->caption && model) {
    LPCWSTR name = nullptr;
    DDD_RECORD* record = nullptr;
    // The name is copied before the record behind it is freed. A failed copy is tolerated and
    // leaves the list without a caption.
    if (DDD_GetFeatureInfo(model, id, nullptr, nullptr, &name, &record, nullptr) && name) {
      list->caption = CopyText(name);
    }
    DDD_FreeFeatureInfo(&record);
  }
  DM_VALUE_TYPE stored = 0, reported = 0;
  DM_LookupFeature(id, &stored, &reported, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  // The reported type goes before the stored one, as in TravelType. DDD_FillFeatureItems reads
  // this type to decide whether the list owns its values.
  list->valueType = static_cast<SHORT>(reported ? reported : stored);
  if (entryOut) *entryOut = entry;
  // The stamps end up with one owner: the caller if it asked for them, otherwise they are freed
  // here.
  if (stampsOut) {
    *stampsOut = stamps;
  } else {
    DM_FreeStampBlock(stamps);
  }
  return list;
}

}  // namespace

extern "C" {

// Makes the header alone, for a caller that fills the list itself. No text list is passed, so
// features that count their items from one get 0. The stamps handed out are needed by
// DDD_FillFeatureItems for the same list and are the caller's to free afterwards.
DDD_ITEMS* DDD_CreateFeatureItemHeader(HANDLE printer, DDD_MODEL* model, DM_FEATURE_ID id, HMODULE /*resourceModule*/,
                                       int /*mode*/, void* devmode, void* second, const DM_FEATURE_ENTRY** entryOut,
                                       DM_STAMP_BLOCK** stampsOut) {
  return CreateHeader(printer, model, id, devmode, second, nullptr, entryOut, stampsOut);
}

int DDD_FillFeatureItems(HANDLE printer, DDD_MODEL* model, DDD_ITEMS* list, const DM_FEATURE_ENTRY* entry,
                         HMODULE resourceModule, int mode, const DM_STAMP_BLOCK* stamps, const DM_TEXT_LIST* texts,
                         void* devmode, void* second, LPCWSTR printerName) {
  if (!list || !entry || list->count < 0) return 0;
  // An empty list is already complete. One that has its items is refused, since filling it again
  // would lose the first array.
  if (list->items || list->count == 0) return list->count == 0 ? 1 : 0;
  // A count from the description is outside input: a list is never larger
  // than the 16-bit option numbers allow.
  if (list->count > 0xFFFF) return 0;
  // The array starts zeroed, so items not reached after a failure hold nulls. A partly filled list
  // stays with the caller; DDD_CreateFeatureItems frees it.
  list->items = static_cast<DDD_DISPLAY_ITEM*>(GlobalAlloc(GPTR, sizeof(DDD_DISPLAY_ITEM) * list->count));
  if (!list->items) return 0;
  const DM_FEATURE_HANDLER* handler = entry->handler;
  // When true, each value is the address of a text copied for this list. A list of kind
  // DDD_KIND_RANGE6 does not own its values even if its type is text.
  const bool ownsTextValues = list->valueType == DMT_TEXT && list->displayKind != DDD_KIND_RANGE6;
  for (LONG n = 0; n < list->count; ++n) {
    DM_ITEM_FILL fill{};
    fill.index = static_cast<DWORD>(n);
    fill.resourceModule = resourceModule;
    DDD_OPTION_COPY* copy = nullptr;
    bool ok;
    // With DM_HF_ITEMS set the handler is the only source: if its callback is missing or fails,
    // the whole list fails and the model's options are not tried.
    if (handler && (handler->flags & DM_HF_ITEMS)) {
      DM_HANDLER_ARGS args{};
      args.second = second;
      args.devmode = devmode;
      args.stamps = stamps;
      args.texts = texts;
      args.item = &fill;
      args.printer = printer;
      ok = handler->callback && handler->callback(model, DM_OP_ITEM, entry->id, &args);
    } else {
      ok = FillFromModel(model, entry->id, fill.index, &fill, &copy);
    }
    DDD_DISPLAY_ITEM& item = list->items[n];
    if (ok) {
      // The copy has to be made now, because a handler's text may lie in a buffer that the next
      // item overwrites.
      item.text = CopyText(fill.text);
      ok = item.text != nullptr;
    }
    // The third item of a DDD_KIND_RANGE6 list gets its text only; its value stays 0 from the
    // zeroed array.
    if (ok && !(list->displayKind == DDD_KIND_RANGE6 && n == 2)) {
      if (ownsTextValues) {
        // A text list takes only text values, each copied into the list.
        ok = fill.valueType == DMT_TEXT && fill.value != 0;
        if (ok) {
          item.value = reinterpret_cast<ULONG_PTR>(CopyText(reinterpret_cast<LPCWSTR>(fill.value)));
          ok = item.value != 0;
        }
      } else if (fill.valueType == DMT_TEXT && copy) {
        // The option's text goes with its copy: a list that does not own
        // its text values keeps none of the model's.
        item.value = 0;
      } else {
        item.value = fill.value;
      }
    }
    if (ok && fill.picture && fill.picture->data) {
      // A picture that cannot become an icon (one larger than an icon, or
      // damaged) leaves the item without one.
      HICON icon = nullptr;
      HPALETTE palette = nullptr;
      if (DDD_CreateIconFromDib(resourceModule, fill.picture->data, fill.picture->size, &icon, &palette)) {
        item.icon = icon;
        item.palette = palette;
      }
    }
    // A model item's text, value and picture point into this copy, so it may go only after the
    // icon is made. For a handler's item it is still null.
    DDD_FreeOption(&copy);
    if (!ok) {
      ReleaseHandlerItems();
      return 0;
    }
  }
  // The list now has its own texts and icons, so the option copy kept for the last handler item
  // can go.
  ReleaseHandlerItems();
  const PAPER_TEXT_UNITS units = UnitsOfMode(mode);
  // The paper texts come last because they replace texts of finished items. Papers and tray papers
  // each have their own step, then share the one for the custom slots, and a failure in any of
  // these fails the whole list.
  if (IsPaperFeature(entry->id)) {
    if (!DDD_SetUserSizeItemText(resourceModule, list->valueType, list, devmode, second, &units)) return 0;
  } else if (IsTrayPaperFeature(entry->id)) {
    if (!DDD_SetTrayCustomItemText(resourceModule, list->valueType, list, devmode, second, &units)) return 0;
  }
  if (IsPaperFeature(entry->id) || IsTrayPaperFeature(entry->id)) {
    return DDD_SetCustomSlotItemTexts(resourceModule, mode, list, devmode, second, printerName);
  }
  return 1;
}

DDD_ITEMS* DDD_CreateFeatureItems(HANDLE printer, DDD_MODEL* model, DM_FEATURE_ID id, HMODULE resourceModule,
                                  int mode, const DM_TEXT_LIST* texts, void* devmode, void* second,
                                  LPCWSTR printerName) {
  const DM_FEATURE_ENTRY* entry = nullptr;
  DM_STAMP_BLOCK* stamps = nullptr;
  DDD_ITEMS* list = CreateHeader(printer, model, id, devmode, second, texts, &entry, &stamps);
  if (!list) return nullptr;
  const int filled =
      DDD_FillFeatureItems(printer, model, list, entry, resourceModule, mode, stamps, texts, devmode, second, printerName);
  // The handler reads the names from this block while the list is filled, so it is released only
  // afterwards, on success and failure alike.
  DM_FreeStampBlock(stamps);
  if (!filled) {
    DDD_FreeItems(list);
    return nullptr;
  }
  return list;
}

int DDD_SetCustomSlotItemTexts(HMODULE resourceModule, int mode, DDD_ITEMS* list, void* devmode, void* second,
                               LPCWSTR /*printerName*/) {
  if (!list) return 0;
  // A header without items has nothing to replace and counts as success.
  if (!list->items) return 1;
  const PAPER_TEXT_UNITS units = UnitsOfMode(mode);
  DWORD replaced = 0;
  // The search ends early once DM_CUSTOM_PAPER_SLOTS texts have been replaced.
  for (LONG n = 0; n < list->count && replaced < DM_CUSTOM_PAPER_SLOTS; ++n) {
    DDD_DISPLAY_ITEM& item = list->items[n];
    const DWORD code = DM_ReadValue16(list->valueType, &item.value);
    if (!DM_IsCustomPaperCode(code)) continue;
    DM_CUSTOM_PAPER paper{};
    // A failure part-way returns 0, but items already handled keep their new texts.
    if (!DM_GetCustomPaperSize(devmode, second, code, DMT_UINT16, &paper, nullptr, 0)) return 0;
    PAPER_TEXT_SIZE size{paper.name, paper.width, paper.length};
    LPWSTR text = DDD_FormatPaperSizeText(resourceModule, devmode, second, &size, &units);
    if (!text) return 0;
    // The old text is freed only when the new one exists, so a failed format leaves the item with
    // a valid text.
    GlobalFree(item.text);
    item.text = text;
    ++replaced;
  }
  return 1;
}

}  // extern "C"
