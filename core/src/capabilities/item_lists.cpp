// Display item lists: the header of a feature's list, its accessors, the
// item texts that handlers give, and the release of a list.
#include "core/item_lists.h"

#include "dm_rules_access.h"
#include "item_lists_internal.h"
#include "win/locale.h"
#include "win/module.h"

namespace items {

// Provides the text and number helpers used by the lists and the capability answers, and manages
// display item lists from header to release. DDD_CreateItemListHeader fills in kind, count and
// feature id from the model, a fixed default or a handler's callback, but does not create the
// items. The accessors share one range check and answer null for a missing list or item.
// DDD_FreeItems releases the list with what its items own, relying on the kind and value type
// stored in it.
size_t TextLength(LPCWSTR text) {
  size_t n = 0;
  if (text)
    while (text[n]) ++n;
  return n;
}

// The limit does not include the terminator. Null text gives an empty copy, so a null result means
// that the allocation failed.
WCHAR* CopyText(LPCWSTR text, size_t limit) {
  size_t n = TextLength(text);
  if (n > limit) n = limit;
  WCHAR* copy = static_cast<WCHAR*>(Alloc((n + 1) * sizeof(WCHAR)));
  if (!copy) return nullptr;
  for (size_t i = 0; i < n; ++i) copy[i] = text[i];
  copy[n] = 0;
  return copy;
}

void CopyBounded(WCHAR* target, size_t count, LPCWSTR text) {
  if (!target || count == 0) return;
  size_t i = 0;
  if (text)
    for (; i + 1 < count && text[i]; ++i) target[i] = text[i];
  for (; i < count; ++i) target[i] = 0;
}

WCHAR FoldCase(WCHAR c) {
  // Folds A to Z and the Latin-1 capitals by adding 32, so 0xC4 becomes 0xE4. 0xD7 lies in that
  // range but is the multiplication sign, not a letter. Other scripts are compared exactly.
  if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<WCHAR>(c + 32);
  return c;
}

bool EqualNoCase(LPCWSTR a, LPCWSTR b) {
  // Null equals nothing, not even another null.
  if (!a || !b) return false;
  for (; *a && *b; ++a, ++b)
    if (FoldCase(*a) != FoldCase(*b)) return false;
  // The loop stops when either text ends, so this holds only if both ended together.
  return *a == *b;
}

bool ReadNumber(DM_FEATURE_ID id, const void* devmode, const void* second, DWORD* value) {
  int64_t number = 0;
  // Left untouched on failure, so a caller can preset its default; only the low 32 bits are kept.
  if (!value || !dm_settings::GetNumber(id, devmode, second, &number)) return false;
  *value = static_cast<DWORD>(number);
  return true;
}

bool WriteNumber(DM_FEATURE_ID id, void* devmode, void* second, DWORD value) {
  DM_VALUE_TYPE stored = 0, reported = 0;
  uint32_t width = 0, size = 0;
  if (DM_LookupFeature(id, &stored, &reported, &width, &size, devmode, second, nullptr, nullptr, nullptr) != DMR_OK)
    return false;
  // The reported type wins over the stored one, and the width is then asked for that same type.
  const DM_VALUE_TYPE type = reported ? reported : stored;
  uint32_t length = 0;
  // Text and block features have no number form and are refused.
  if (type == DMT_TEXT || type == DMT_BLOCK || !DM_GetValueWidth(id, type, &length)) return false;
  DM_VALUE_SLOT slot{};
  slot.u = value;
  return DM_SetValue(id, devmode, second, type, length, &slot) == DMR_OK;
}

WCHAR* LoadText(HINSTANCE module, UINT id) {
  if (!module) return nullptr;
  LPWSTR view = nullptr;
  // With a buffer size of 0, LoadStringW stores a pointer to the resource's own text instead of
  // copying it. The caller needs a block it can free, hence the copy.
  const int length = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&view), 0);
  if (length <= 0 || !view) return nullptr;
  return CopyText(view, static_cast<size_t>(length));
}

}  // namespace items

namespace {

// Item count of a display kind stated by a handler's fixed default; -2 for
// a kind that states no count.
LONG CountOfKind(WORD kind, const DDD_FIXED_ITEM_KIND* fixed) {
  switch (kind) {
    case DDD_KIND_SWITCH:
      return 2;
    case DDD_KIND_LIST:
      return fixed ? static_cast<LONG>(fixed->count) : -2;
    case DDD_KIND_SINGLE:
      return 1;
    case DDD_KIND_RANGE:
    case DDD_KIND_RANGE6:
      return 3;
    default:
      return -2;
  }
}

bool IsItem(const DDD_ITEMS* list, LONG n) { return list && list->items && n >= 0 && n < list->count; }

// The process-wide text of DDD_SetItemValueText: item lists are filled on
// one thread at a time.
WCHAR g_itemText[DDD_ITEM_TEXT_CHARS];

}  // namespace

extern "C" {

int DDD_CreateItemListHeader(DDD_MODEL* model, WORD featureId, void* devmode, DDD_ITEMS* list,
                             const DM_FEATURE_ENTRY* entry, DM_HANDLER_ARGS* handlerArgs) {
  (void)devmode;
  if (!list) return 0;
  const DM_FEATURE_HANDLER* handler = entry ? entry->handler : nullptr;
  // Without a handler that states the kind, the model itself supplies kind, count and caption. The
  // other two branches leave the caption as it is.
  if (!handler || !(handler->flags & DM_HF_KIND)) {
    BYTE kind = 0;
    DWORD options = 0;
    LPCWSTR name = nullptr;
    DDD_RECORD* record = nullptr;
    if (!model || !DDD_GetFeatureInfo(model, featureId, &kind, &options, &name, &record, nullptr)) {
      DDD_FreeFeatureInfo(&record);
      return 0;
    }
    // Copied before the record is freed, because the name may point into it.
    WCHAR* caption = items::CopyText(name);
    DDD_FreeFeatureInfo(&record);
    if (!caption) return 0;
    // The old caption goes only once the new one exists, so list->caption must be null or an owned
    // block on entry.
    items::Free(list->caption);
    list->caption = caption;
    list->displayKind = kind;
    list->count = static_cast<LONG>(options);
  } else if (handler->fixedDefault && (handler->fixedDefault->flags & DM_FIXED_KIND)) {
    const DDD_FIXED_ITEM_KIND* fixed = reinterpret_cast<const DDD_FIXED_ITEM_KIND*>(handler->fixedDefault->value);
    if (!fixed) return 0;
    const LONG count = CountOfKind(fixed->kind, fixed);
    // A kind that states no count cannot be served from a fixed default.
    if (count < 0) return 0;
    list->displayKind = fixed->kind;
    list->count = count;
  } else {
    if (!handler->callback) return 0;
    WORD kind = 0;
    LONG count = DDD_NO_ITEMS;
    DM_HANDLER_ARGS local{};
    DM_HANDLER_ARGS* args = handlerArgs ? handlerArgs : &local;
    // The caller's two pointers are put aside while the callback writes to locals. They are
    // restored before the result is checked, so that args does not keep addresses of this frame
    // after a failure.
    WORD* const keptKind = args->displayKind;
    LONG* const keptCount = args->itemCount;
    args->displayKind = &kind;
    args->itemCount = &count;
    const int ok = handler->callback(model, DM_OP_ITEM_KIND, featureId, args);
    args->displayKind = keptKind;
    args->itemCount = keptCount;
    if (!ok) return 0;
    list->displayKind = kind;
    list->count = count;
  }
  list->featureId = featureId;
  return 1;
}

WORD DDD_GetItemsKind(const DDD_ITEMS* list) { return list ? list->displayKind : 0; }

int DDD_SetItemsKind(DDD_ITEMS* list, WORD kind) {
  if (!list) return 0;
  list->displayKind = kind;
  return 1;
}

LONG DDD_GetItemCount(const DDD_ITEMS* list) { return list ? list->count : DDD_NO_ITEMS; }

DDD_DISPLAY_ITEM* DDD_GetItem(const DDD_ITEMS* list, LONG n) { return IsItem(list, n) ? &list->items[n] : nullptr; }

DDD_DISPLAY_ITEM* DDD_GetItemPtr(const DDD_ITEMS* list, LONG n) { return DDD_GetItem(list, n); }

LPCWSTR DDD_GetItemText(const DDD_ITEMS* list, LONG n) { return IsItem(list, n) ? list->items[n].text : nullptr; }

HICON DDD_GetItemIcon(const DDD_ITEMS* list, LONG n) { return IsItem(list, n) ? list->items[n].icon : nullptr; }

HPALETTE DDD_GetItemPalette(const DDD_ITEMS* list, LONG n) {
  return IsItem(list, n) ? list->items[n].palette : nullptr;
}

DDD_DISPLAY_ITEM* DDD_FindItemByText(const DDD_ITEMS* list, LPCWSTR text) {
  if (!list || !list->items || !text) return nullptr;
  const size_t n = items::TextLength(text);
  for (LONG i = 0; i < list->count; ++i) {
    LPCWSTR t = list->items[i].text;
    if (!t) continue;
    size_t k = 0;
    while (k < n && t[k] == text[k]) ++k;
    // This is a case-sensitive prefix match: "Tray" finds "Tray 2", and an empty text finds the
    // first item that has a text.
    if (k == n) return &list->items[i];
  }
  return nullptr;
}

int DDD_FreeItems(DDD_ITEMS* list) {
  if (!list) return 0;
  items::Free(list->caption);
  if (list->items) {
    // Text values are owned pointers except in a DDD_KIND_RANGE6 list. Changing the kind or value
    // type after the items are filled therefore changes what is freed here.
    const bool ownsTextValues = list->valueType == DMT_TEXT && list->displayKind != DDD_KIND_RANGE6;
    for (LONG i = 0; i < list->count; ++i) {
      DDD_DISPLAY_ITEM& item = list->items[i];
      items::Free(item.text);
      if (item.icon) DestroyIcon(item.icon);
      if (ownsTextValues) items::Free(reinterpret_cast<void*>(item.value));
    }
    // The array goes after its items, and the list block itself last, so the caller's pointer is
    // dead after this call.
    items::Free(list->items);
  }
  items::Free(list);
  return 1;
}

int DDD_SetItemValueText(UINT stringId, LPCWSTR text, ULONG_PTR value, DM_VALUE_TYPE valueType, DM_ITEM_FILL* block) {
  if (!block) return 0;
  // Value and type are stored even if loading the text fails afterwards.
  block->value = value;
  block->valueType = valueType;
  if (stringId == 0) {
    // The pointer is kept without a copy, so the text must outlive the use of the block.
    block->text = text;
    return 1;
  }
  if (!block->resourceModule ||
      LoadStringW(block->resourceModule, stringId + block->stringOffset, g_itemText, DDD_ITEM_TEXT_CHARS) <= 0)
    return 0;
  // The next call with a string id overwrites this shared buffer, so the text must be copied
  // before then.
  block->text = g_itemText;
  return 1;
}

}  // extern "C"
