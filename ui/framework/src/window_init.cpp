// Window initialisation: the record attached, the caption feature, the
// start-up check, the group's records, and the start-up warnings.
#include <cstring>

#include "core/ddd_model.h"
#include "core/devmode_convert.h"
#include "core/user_store.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/host_window.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "ui/itemlogic/settings_notice.h"
#include "window_access.h"
#include "win/heap.h"
#include "win/module.h"

namespace {

// Sheet flag of the device sheet.
constexpr uint64_t kDeviceSheetFlag = 0x2;
// The low bit of the settings bundle's kind: 1 when an application's
// bundle file gave the settings.
constexpr uint16_t kBundleFromApplication = 439;
// The user settings record as the spooler's defaults keep it: the
// printer-wide copy, with its section A.
constexpr DWORD kDefaultsUserRecord = USI_PRINTER_WIDE | USI_SECTION_A;

// Settings that came from the printer rather than from an application take
// the user settings record that the sheet's OK stores for them.
void TakeStoredUserRecord(HWND owner, UI_SHEET_STATE* state, void* devmode, void* second) {
  if (second == nullptr || state->model == nullptr) return;
  bool take;
  if ((state->sheetFlags & kDeviceSheetFlag) != 0) {
    take = (DM_GetIntValue(devmode, second, kBundleFromApplication, 0) & 0xFF) == 0;
  } else {
    take = UI_DetectHostWindow(owner, state->printerName, static_cast<DWORD>(state->sheetFlags)) == UI_HOST_UNKNOWN;
  }
  if (!take) return;
  auto* record = static_cast<BYTE*>(GlobalAlloc(GPTR, USI_BYTES));
  if (record == nullptr) return;
  if (STORE_LoadUserSettingInfo(state->printer, state->model, record, kDefaultsUserRecord, 0)) {
    DM_ApplyUserSettingInfo(second, record, USI_SECTION_B | USI_SECTION_A);
  }
  GlobalFree(record);
}

// The description's text of the caption feature, line feeds removed.
void TakeCaptionFeature(HWND window, UI_SHEET_STATE* state) {
  const uint16_t feature = UI_StateGetCaptionFeature(state);
  if (feature == 0) return;
  BYTE kind = 0;
  DWORD options = 0;
  LPCWSTR name = nullptr;
  DDD_RECORD* record = nullptr;
  DDD_MODEL_STATUS status = 0;
  if (state->model != nullptr && DDD_GetFeatureInfo(state->model, feature, &kind, &options, &name, &record, &status) &&
      name != nullptr) {
    size_t n = 0;
    while (name[n] != 0) ++n;
    auto* caption = static_cast<LPWSTR>(GlobalAlloc(GPTR, (n + 1) * sizeof(WCHAR)));
    if (caption != nullptr) {
      size_t out = 0;
      for (size_t i = 0; i < n; ++i) {
        if (name[i] != u'\n') caption[out++] = name[i];
      }
      SetWindowTextW(window, caption);
      GlobalFree(caption);
    }
  }
  if (record != nullptr) DDD_FreeFeatureInfo(&record);
  // Only the next window initialised takes the caption.
  UI_StateSetCaptionFeature(state, 0);
}

// Once per sheet: the settings check whose corrections are told to the
// user through message 2528.
void StartupCheck(HWND window, UI_SHEET* record, UI_SHEET_STATE* state) {
  if (UI_StateGetChecked(state)) return;
  UI_StateSetChecked(state, 1);
  if (state->warnings == nullptr && state->model != nullptr && record->current.devmode != nullptr) {
    TakeStoredUserRecord(record->owner, state, record->current.devmode, record->current.second);
    int32_t options[2] = {};
    UI_GetSheetOptions(state, options);
    const UI_TEXT_OPTIONS shown{options[0], options[1]};
    const EVAL_CTX settings{state->model, record->current.devmode, record->current.second, nullptr};
    UI_BuildItemTexts(nullptr, state->printer, &settings, UI_ITEMS_LOADED | UI_ITEMS_TILES, 0, -1, 711, &shown,
                      &state->warnings);
  }
  if (state->warnings != nullptr && UI_TextPairGet(state->warnings, 0, nullptr) != nullptr) {
    PostMessageW(window, UI_MSG_SHOW_WARNINGS, 0, 0);
  }
}

}  // namespace

extern "C" {

INT_PTR UI_InitWindowRecord(HWND window, UI_SHEET* record, UI_DISPATCH_REC* dispatch) {
  uifw::AttachRecord(window, record);
  if (record == nullptr) return 0;
  UI_SHEET_STATE* state = record->state;
  if (state != nullptr) TakeCaptionFeature(window, state);
  UI_HANDLER_CTX* context = dispatch != nullptr ? dispatch->context : nullptr;
  if (context == nullptr) return 0;
  const int32_t groupIndex = context->groupIndex;
  const int16_t kind = context->windowKind;
  HWND owner = context->owner != nullptr ? context->owner : record->owner;
  // The context was made before the record was attached: made again now.
  uint16_t* ids = context->changedIds;
  UI_CtxInit(context, window, owner, groupIndex, WM_INITDIALOG, kind);
  context->changedIds = ids;
  if (!UI_GetCtrlGroup(window, groupIndex, &dispatch->descs, &dispatch->count)) {
    dispatch->descs = nullptr;
    dispatch->count = 0;
  }
  if (state != nullptr) StartupCheck(window, record, state);
  if (dispatch->descs != nullptr && !UI_BuildGroupRecords(window, dispatch->descs, dispatch->count)) return 0;
  return UI_GroupBroadcast(context, WM_INITDIALOG, 0, 0, dispatch->descs, dispatch->count, 0);
}

INT_PTR UI_SlotShowWarnings(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int32_t groupIndex,
                            UI_DISPATCH_REC* dispatch) {
  (void)message;
  (void)wParam;
  (void)lParam;
  (void)groupIndex;
  (void)dispatch;
  UI_SHEET_STATE* state = UI_WndGetState(window);
  if (state == nullptr || state->warnings == nullptr) return 0;
  WCHAR caption[129] = {};
  LoadStringW(UTIL_GetResourceModule(), 265, caption, 129);
  for (int n = 0; n < 2; ++n) {
    LPCWSTR text = UI_TextPairGet(state->warnings, n, nullptr);
    if (text != nullptr) MessageBoxW(window, text, caption, MB_ICONWARNING);
  }
  UI_TextPairFree(&state->warnings);
  return 0;
}

}  // extern "C"
