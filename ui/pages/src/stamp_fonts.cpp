// The font faces the stamp dialogs offer (features 305 and 358): built
// while page 17 is the active page from the system's TrueType families and
// the description's device fonts, and put in the sheet's item-list cache
// where the dialogs' rows find them.
#include <string>
#include <vector>

#include "core/item_lists.h"
#include "core/util.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/keyed_list.h"
#include "ui/framework/page_helpers.h"
#include "ui/framework/window_record.h"
#include "ui/pages/stamps.h"
#include "win/heap.h"

namespace {

const uint16_t kFaceFeatures[] = {305, 358};

// The item list of one face feature over the names, into the cache; true
// when the cache holds one afterwards (one made before is kept and used).
bool CacheList(HWND window, uint16_t featureId, const DM_TEXT_LIST& names) {
  KEYED_LIST* cache = UI_WndItemListCache(window);
  UI_SHEET* record = UI_WndGetData(window);
  if (cache == nullptr || record == nullptr || record->state == nullptr) return false;
  if (auto* entry = static_cast<ITEM_CACHE_ENTRY*>(UI_KeyListFind(cache, featureId, UI_KEY_ANY))) {
    ++entry->useCount;
    return true;
  }
  DDD_ITEMS* list = DDD_CreateFeatureItems(record->state->printer, record->state->model, featureId,
                                           UTIL_GetResourceModule(), 0, &names, record->current.devmode,
                                           record->current.second, record->state->printerName);
  if (list == nullptr) return false;
  auto* entry = static_cast<ITEM_CACHE_ENTRY*>(GlobalAlloc(GPTR, sizeof(ITEM_CACHE_ENTRY)));
  if (entry == nullptr || !UI_KeyListPush(cache, featureId, UI_KEY_ANY, entry)) {
    if (entry != nullptr) GlobalFree(entry);
    DDD_FreeItems(list);
    return false;
  }
  entry->featureId = featureId;
  entry->list = list;
  entry->useCount = 1;
  return true;
}

}  // namespace

extern "C" {

int STAMP_BuildFontLists(HWND window) {
  UI_FONT_NAME_LIST* found = UI_BuildFontNameList(UI_WndGetModel(window));
  if (found == nullptr) return 0;
  // Vertical faces ("@" names) are never offered, and each name once.
  std::vector<std::u16string> names;
  for (int32_t n = 0; n < found->count; ++n) {
    std::u16string name(found->names[n]);
    if (name.empty() || name[0] == u'@') continue;
    bool seen = false;
    for (const auto& kept : names) seen = seen || kept == name;
    if (!seen) names.push_back(name);
  }
  UI_FreeFontNameList(found);
  std::vector<LPCWSTR> texts;
  for (const auto& name : names) texts.push_back(name.c_str());
  const DM_TEXT_LIST list{static_cast<DWORD>(texts.size()), texts.data()};
  if (!CacheList(window, kFaceFeatures[0], list)) return 0;
  if (!CacheList(window, kFaceFeatures[1], list)) {
    UI_ReleaseItemList(window, kFaceFeatures[0]);
    return 0;
  }
  return 1;
}

int STAMP_FreeFontLists(HWND window) {
  int ok = 1;
  for (uint16_t id : kFaceFeatures) ok = UI_ReleaseItemList(window, id) && ok;
  return ok;
}

}  // extern "C"
