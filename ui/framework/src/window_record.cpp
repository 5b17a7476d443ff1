#include "ui/framework/window_record.h"

#include <cstring>
#include <initializer_list>

#include "core/devmode_buffers.h"
#include "core/feature_table.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/handler_context.h"
#include "window_access.h"
#include "win/heap.h"

namespace {

// A copy of a variable block: the low 16 bits of its size are what is
// copied, into a buffer of the full size.
bool CopyBlock(void** destination, const void* source, uint32_t size) {
  if (*destination != nullptr) {
    GlobalFree(*destination);
    *destination = nullptr;
  }
  if (source == nullptr || size == 0) return true;
  void* copy = GlobalAlloc(GPTR, size);
  if (copy == nullptr) return false;
  std::memcpy(copy, source, size & 0xFFFFu);
  *destination = copy;
  return true;
}

bool SetIsEmpty(const SETTINGS_SET& set) { return set.devmode == nullptr && set.second == nullptr; }

}  // namespace

extern "C" {

int UI_SettingsInit(SETTINGS_SET* set) {
  if (set == nullptr) return 0;
  std::memset(set, 0, sizeof(*set));
  set->devmode = DM_AllocDevmode(DM_KIND_FULL);
  if (set->devmode == nullptr) return 0;
  set->second = GlobalAlloc(GPTR, DM_SECOND_SIZE);
  if (set->second == nullptr) {
    GlobalFree(set->devmode);
    set->devmode = nullptr;
    return 0;
  }
  return 1;
}

void UI_SettingsFree(SETTINGS_SET* set) {
  if (set == nullptr) return;
  for (void** p : {&set->devmode, &set->second, &set->blockA, &set->blockB}) {
    if (*p != nullptr) GlobalFree(*p);
    *p = nullptr;
  }
  set->blockASize = 0;
  set->blockBSize = 0;
}

int UI_SettingsValid(const SETTINGS_SET* set) {
  return set != nullptr && set->devmode != nullptr && set->second != nullptr;
}

int UI_SettingsCopy(SETTINGS_SET* destination, const SETTINGS_SET* source) {
  if (destination == nullptr || !UI_SettingsValid(source)) return 0;
  if (!UI_SettingsValid(destination)) {
    UI_SettingsFree(destination);
    if (!UI_SettingsInit(destination)) return 0;
  }
  DM_CopyDevmode(destination->devmode, source->devmode, DM_KIND_FULL);
  std::memcpy(destination->second, source->second, DM_SECOND_SIZE);
  if (!CopyBlock(&destination->blockA, source->blockA, source->blockASize)) return 0;
  destination->blockASize = destination->blockA != nullptr ? source->blockASize : 0;
  if (!CopyBlock(&destination->blockB, source->blockB, source->blockBSize)) return 0;
  destination->blockBSize = destination->blockB != nullptr ? source->blockBSize : 0;
  return 1;
}

UI_SHEET* UI_CreateWindowRecord(HWND owner, UI_SHEET_STATE* state, const SETTINGS_SET* settings,
                                const SETTINGS_SET* other) {
  if (state == nullptr || !UI_SettingsValid(settings)) return nullptr;
  auto* record = static_cast<UI_SHEET*>(GlobalAlloc(GPTR, sizeof(UI_SHEET)));
  if (record == nullptr) return nullptr;
  record->state = state;
  record->owner = owner;
  bool ok = UI_SettingsCopy(&record->current, settings) && UI_SettingsCopy(&record->saved, settings);
  if (ok && UI_SettingsValid(other)) ok = UI_SettingsCopy(&record->applied, other);
  for (int n = 0; ok && n < UI_STORE_COUNT; ++n) ok = (record->stores[n] = UI_KeyListCreate()) != nullptr;
  ok = ok && (record->ctrlRecords = UI_KeyListCreate()) != nullptr;
  ok = ok && (record->evalRecords = UI_KeyListCreate()) != nullptr;
  if (!ok) {
    UI_DestroyWindowRecord(&record);
    return nullptr;
  }
  return record;
}

int UI_DestroyWindowRecord(UI_SHEET** record) {
  if (record == nullptr || *record == nullptr) return 1;
  UI_SHEET* r = *record;
  UI_WndFreeSettings(r);
  // The passes drop the records before a window goes; what a window left
  // behind (one that never saw its last pass) is freed here, so nothing
  // outlives the record.
  UI_DropAllCtrlData(r);
  UI_KeyListDestroy(&r->ctrlRecords);
  UI_KeyListDestroy(&r->evalRecords);
  for (KEYED_LIST*& store : r->stores) UI_KeyListDestroy(&store);
  GlobalFree(r);
  *record = nullptr;
  return 1;
}

UI_SHEET* UI_WndGetData(HWND window) { return uifw::RecordOf(window); }

UI_SHEET_STATE* UI_WndGetState(HWND window) {
  UI_SHEET* record = uifw::RecordOf(window);
  return record != nullptr ? record->state : nullptr;
}

int UI_WndGetDevmodes(HWND window, void** devmode, void** second) {
  UI_SHEET* record = uifw::RecordOf(window);
  if (record == nullptr || devmode == nullptr) return 0;
  *devmode = record->current.devmode;
  if (second == nullptr) return 0;
  *second = record->current.second;
  return 1;
}

int UI_WndGetSavedDevmodes(HWND window, void** devmode, void** second) {
  UI_SHEET* record = uifw::RecordOf(window);
  if (record == nullptr || devmode == nullptr || second == nullptr) return 0;
  *devmode = record->saved.devmode;
  *second = record->saved.second;
  return 1;
}

void UI_WndRevertSettings(UI_SHEET* record, int force) {
  if (record == nullptr || record->current.devmode == nullptr) return;
  const SETTINGS_SET& from = (SetIsEmpty(record->applied) || force) ? record->saved : record->applied;
  UI_SettingsCopy(&record->current, &from);
}

int UI_WndCommitSettings(UI_SHEET* record) {
  if (record == nullptr) return 0;
  if (!UI_SettingsValid(&record->applied) && !UI_SettingsInit(&record->applied)) return 0;
  return UI_SettingsCopy(&record->applied, &record->current) ? 1 : 0;
}

void UI_WndFreeSettings(UI_SHEET* record) {
  if (record == nullptr) return;
  UI_SettingsFree(&record->current);
  UI_SettingsFree(&record->saved);
  UI_SettingsFree(&record->applied);
}

KEYED_LIST* UI_WndStoreList(int store, HWND window) {
  UI_SHEET* record = uifw::RecordOf(window);
  if (record == nullptr || store < 0 || store >= UI_STORE_COUNT) return nullptr;
  return record->stores[store];
}

void* UI_WndLookup(int store, HWND window, uint64_t key, uint64_t subKey) {
  return UI_KeyListFind(UI_WndStoreList(store, window), key, subKey);
}

int UI_WndStore(int store, HWND window, uint64_t key, uint64_t subKey, void* data) {
  KEYED_LIST* list = UI_WndStoreList(store, window);
  if (list == nullptr || data == nullptr) return -1;
  if (UI_KeyListFindNode(list, key, subKey, nullptr) != nullptr) return 2;
  return UI_KeyListPush(list, key, subKey, data) ? 0 : -1;
}

int UI_WndRemove(int store, HWND window, uint64_t key, uint64_t subKey) {
  return UI_KeyListRemove(UI_WndStoreList(store, window), key, subKey);
}

}  // extern "C"
