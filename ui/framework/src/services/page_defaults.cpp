// Restore defaults of a page.
#include "ui/framework/page_defaults.h"

#include <cstring>
#include <vector>

#include "core/dm_defaults.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "ui/itemlogic/item_messages.h"
#include "win/heap.h"

// The settings evaluation after settings change as a whole (the output
// tray derived from the finishing settings). The item logic provides it;
// until it does, this stand-in leaves the settings as they are.
extern "C" __attribute__((weak)) int UI_DeriveAndCheckOutputTray(DDD_MODEL* model, void* devmode, void* second) {
  (void)model;
  (void)devmode;
  (void)second;
  return 1;
}

namespace {

constexpr uint16_t kPageLocalFirst = 0x9000;
// The description's rules may ask again and again; past this many rounds
// the restore gives up rather than loop.
constexpr int kMaxRuleRounds = 200;
constexpr int kMaxValueChecks = 256;

bool InDeviceOptions(uint16_t id) { return id >= 4097 && id <= 4371; }

bool Listed(const std::vector<uint16_t>& ids, uint16_t id) {
  for (uint16_t n : ids) {
    if (n == id) return true;
  }
  return false;
}

uint16_t* ZeroEnded(const std::vector<uint16_t>& ids) {
  auto* list = static_cast<uint16_t*>(GlobalAlloc(GPTR, sizeof(uint16_t) * (ids.size() + 1)));
  if (list != nullptr && !ids.empty()) std::memcpy(list, ids.data(), sizeof(uint16_t) * ids.size());
  return list;
}

// The description's default rules applied until they are satisfied:
// every feature they name (device options aside) goes back to its
// default, and those whose value that changes are collected.
bool SettleDefaultRules(UI_SHEET_STATE* state, HWND owner, void* devmode, void* second, std::vector<uint16_t>* collected) {
  DM_DEFAULTS_RETRY_ENTRY retry[DM_RETRY_ENTRIES] = {};
  WORD lastFeature = 0;
  for (int round = 0; round < kMaxRuleRounds; ++round) {
    DM_FEATURE_ID* ids = nullptr;
    const int answer = DM_ApplyModelDefaults(UTIL_GetResourceModule(), state->printer, state->model, devmode, second,
                                             &ids, owner, retry, &lastFeature);
    if (answer == DM_APPLY_DONE) {
      if (ids != nullptr) GlobalFree(ids);
      return true;
    }
    if (answer != DM_APPLY_AGAIN) {
      if (ids != nullptr) GlobalFree(ids);
      return false;
    }
    bool ok = true;
    for (const DM_FEATURE_ID* id = ids; ok && id != nullptr && *id != 0; ++id) {
      if (InDeviceOptions(*id)) continue;
      std::vector<uint8_t> dev(static_cast<const uint8_t*>(devmode), static_cast<const uint8_t*>(devmode) + DM_FULL_SIZE);
      std::vector<uint8_t> sec(static_cast<const uint8_t*>(second), static_cast<const uint8_t*>(second) + DM_SECOND_SIZE);
      if (!DM_ResetToDefault(state->model, devmode, *id, second)) {
        ok = false;
        break;
      }
      int differ = 0;
      if (UI_FeatureValuesDiffer(*id, dev.data(), sec.data(), devmode, second, &differ) && differ &&
          !Listed(*collected, *id)) {
        collected->push_back(*id);
      }
    }
    if (ids != nullptr) GlobalFree(ids);
    if (!ok) return false;
  }
  return false;
}

}  // namespace

extern "C" {

int UI_FeatureValuesDiffer(uint16_t featureId, const void* devmodeA, const void* secondA, const void* devmodeB,
                           const void* secondB, int* differ) {
  if (differ == nullptr) return 0;
  DM_VALUE_TYPE typeA = 0, typeB = 0;
  uint32_t lengthA = 0, lengthB = 0;
  DM_VALUE_SLOT a{}, b{};
  if (DM_GetValue(featureId, devmodeA, secondA, &typeA, &lengthA, &a) != 0 ||
      DM_GetValue(featureId, devmodeB, secondB, &typeB, &lengthB, &b) != 0) {
    return 0;
  }
  if (typeA == 9) {
    *differ = lengthA != lengthB || (lengthA != 0 && std::memcmp(a.p, b.p, lengthA) != 0);
  } else {
    *differ = DM_CompareValues(typeA, &a, &b) != 0;
  }
  return 1;
}

int UI_ResetFeatureToDefault(HWND window, DDD_MODEL* model, void* devmode, uint16_t featureId, void* second) {
  (void)window;
  if (model == nullptr || devmode == nullptr || featureId == 0) return 0;
  DM_VALUE_TYPE type = 0;
  INT length = 0;
  DM_VALUE_SLOT value{};
  const int found = DM_GetDefaultValue(model, featureId, &type, &length, &value);
  if (found == DM_DEFAULT_VALUE_FOUND) DM_FreeDefaultValue(featureId, &value, type);
  if (found != DM_DEFAULT_VALUE_NONE) return DM_ResetToDefault(model, devmode, featureId, second) ? 1 : 0;
  // Without a default the setting goes back to what a new device mode
  // holds (an empty text, a zero), not left as the user changed it.
  DM_VALUE_SLOT present{};
  uint32_t presentLength = 0;
  if (DM_GetValue(featureId, devmode, second, &type, &presentLength, &present) != 0) return 0;
  if (type == 6) return DM_SetValueTyped(devmode, second, featureId, 6, u"") == 0 ? 1 : 0;
  if (type == 9) return 1;
  return DM_SetValueTyped(devmode, second, featureId, type, 0) == 0 ? 1 : 0;
}

int32_t UI_CountPageValues(const CTRL_DESC* descs, int32_t count) {
  int32_t values = 0;
  for (int32_t r = 0; descs != nullptr && r < count; ++r) {
    if (descs[r].ctrlId == UI_NO_ID || descs[r].values == nullptr) continue;
    for (int32_t v = 0; v < descs[r].valueCount; ++v) {
      if (descs[r].values[v].featureId < kPageLocalFirst) ++values;
    }
  }
  return values;
}

int UI_ResetPageToDefaults(UI_HANDLER_CTX* context, void* devmode, void* second, int32_t* count, uint16_t** list) {
  if (list != nullptr) *list = nullptr;
  if (count != nullptr) *count = 0;
  if (context == nullptr || devmode == nullptr || list == nullptr) return 0;
  const CTRL_DESC* descs = nullptr;
  int32_t rows = 0;
  if (!UI_GetCtrlGroup(context->window, context->groupIndex, &descs, &rows)) return 0;
  std::vector<uint16_t> reset;
  for (int32_t r = 0; descs != nullptr && r < rows; ++r) {
    const CTRL_DESC& row = descs[r];
    if (row.ctrlId == UI_NO_ID || row.values == nullptr) continue;
    for (int32_t v = 0; v < row.valueCount; ++v) {
      const uint16_t id = row.values[v].featureId;
      if (id >= kPageLocalFirst || Listed(reset, id)) continue;
      if (!UI_ResetFeatureToDefault(context->window, context->model, devmode, id, second)) return 0;
      reset.push_back(id);
    }
  }
  if (!reset.empty()) {
    *list = ZeroEnded(reset);
    if (*list == nullptr) return 0;
  }
  if (count != nullptr) *count = static_cast<int32_t>(reset.size());
  return 1;
}

int UI_RestorePageDefaults(UI_HANDLER_CTX* context, const CTRL_DESC* row) {
  if (context == nullptr) return 0;
  UI_SHEET* record = UI_WndGetData(context->window);
  UI_SHEET_STATE* state = record != nullptr ? record->state : nullptr;
  if (state == nullptr || state->model == nullptr || !UI_SettingsValid(&record->current)) return 0;
  UI_CtxSetMode(context, 0);
  UI_StateUseDisplayUnit(state);
  void* devmode = record->current.devmode;
  void* second = record->current.second;

  SETTINGS_SET backup = {};
  if (!UI_SettingsCopy(&backup, &record->current)) return 0;
  auto restore = [&]() { UI_SettingsCopy(&record->current, &backup); };

  int result = 0;
  uint16_t* pageIds = nullptr;
  int32_t pageCount = 0;
  SETTINGS_SET snapshot = {};
  std::vector<uint16_t> collected;
  do {
    if (!UI_ResetPageToDefaults(context, devmode, second, &pageCount, &pageIds)) {
      restore();
      break;
    }
    if (!UI_SettingsCopy(&snapshot, &record->current) ||
        !SettleDefaultRules(state, context->window, devmode, second, &collected) ||
        UI_DeriveAndCheckOutputTray(state->model, devmode, second) != 1) {
      restore();
      break;
    }
    // Only what the rules changed beyond the page's own reset is news to
    // the user.
    std::vector<uint16_t> shown;
    for (uint16_t id : collected) {
      int differ = 0;
      if (!UI_FeatureValuesDiffer(id, snapshot.devmode, snapshot.second, devmode, second, &differ)) continue;
      if (differ && static_cast<int>(shown.size()) < kMaxValueChecks) shown.push_back(id);
    }
    uint32_t mode = UI_DEFAULTS_DONE;
    if (!shown.empty()) {
      uint16_t* ids = ZeroEnded(shown);
      if (ids == nullptr) {
        restore();
        break;
      }
      int32_t options[2] = {};
      UI_GetSheetOptions(state, options);
      const UI_TEXT_OPTIONS textOptions{options[0], options[1]};
      const EVAL_CTX ctx{state->model, devmode, second, nullptr};
      const int answer = UI_AskChangedList(context->window, UTIL_GetResourceModule(), &ctx, ids, &textOptions);
      GlobalFree(ids);
      if (answer == 8) {
        restore();
        mode = UI_DEFAULTS_CANCELLED;
      } else if (answer != 0) {
        restore();
        break;
      }
    }
    UI_CtxSetMode(context, mode);
    std::vector<uint16_t> all;
    for (int32_t n = 0; n < pageCount; ++n) all.push_back(pageIds[n]);
    for (uint16_t id : shown) {
      if (!Listed(all, id)) all.push_back(id);
    }
    uint16_t* changed = all.empty() ? nullptr : ZeroEnded(all);
    UI_CtxSetResult(context, 1, changed, row);
    result = 1;
  } while (false);
  if (pageIds != nullptr) GlobalFree(pageIds);
  UI_SettingsFree(&snapshot);
  UI_SettingsFree(&backup);
  return result;
}

}  // extern "C"
