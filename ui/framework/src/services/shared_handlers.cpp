// Shared page handlers: units, ranges, show conditions and link buttons.
#include "ui/framework/shared_handlers.h"

#include <cstring>
#include <string>
#include <utility>

#include "core/dm_defaults.h"
#include "core/item_lists.h"
#include "core/user_store.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ui/framework/command_actions.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/label_text.h"
#include "ui/framework/page_defaults.h"
#include "ui/framework/page_helpers.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "win/heap.h"
#include "win/prsht.h"
#include "win/winuser.h"

// The pages' own device links (the status program and the device's web
// page of the device options page). Where the pages do not bring them, the
// framework's own forms serve.
extern "C" __attribute__((weak)) int PAGE_OpenDeviceWebPage(HWND window);
// A weak symbol that nothing defines has a null address, so each of these functions is compared
// with nullptr before it is called.
extern "C" __attribute__((weak)) int PAGE_IsStatusMonitorEnabled(HWND window);
extern "C" __attribute__((weak)) int PAGE_StartStatusMonitor(HANDLE printer, HWND owner, int32_t windowMode);

namespace {

constexpr uint16_t kAddressFeature = 8213;
constexpr uint16_t kStatusLinkFeature = 5199;
constexpr uint32_t kSheetFlagWebLink = 0xFFFF0000u + 50;
constexpr uint32_t kSheetFlagRoundCustom = 0xFFFF0000u + 35;

// True for the two moments when a page must show current values: after a setting changed and when
// the page becomes active. lParam is tested before it is read as a notification header.
bool IsRefresh(int32_t message, LPARAM lParam) {
  if (message == UI_MSG_AFTER_CHANGE) return true;
  return message == WM_NOTIFY && lParam != 0 && reinterpret_cast<const NMHDR*>(lParam)->code == PSN_SETACTIVE;
}

// Runs the hook stored in the context, or answers 0 if there is none. The context must not be
// null; the handlers here check that first.
int32_t CallHook(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                 const void* kindData) {
  UI_CTRL_HANDLER hook = UI_CtxGetHook(context);
  return hook != nullptr ? hook(context, message, wParam, lParam, row, kindData) : 0;
}

// The range is inclusive at both ends and spans 40 ids.
bool IsCustomSlotSize(uint16_t featureId) { return featureId >= 5889 && featureId <= 5928; }

// Rounds halves up for values from 0: 1234 becomes 1230 and 1235 becomes 1240.
int32_t RoundToTens(int32_t value) { return (value + 5) / 10 * 10; }

// A page function that is linked in decides alone. Otherwise the feature must be non-zero and the
// web page flag clear, and a value that can't be read counts as not available.
bool StatusLinkAvailable(HWND window) {
  if (PAGE_IsStatusMonitorEnabled != nullptr) return PAGE_IsStatusMonitorEnabled(window) != 0;
  // Feature 5199 turns the link on; sheet flag 50 puts a web page in its
  // place.
  void* devmode = nullptr;
  void* second = nullptr;
  if (!UI_WndGetDevmodes(window, &devmode, &second)) return false;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(kStatusLinkFeature, devmode, second, &type, &length, &slot) != 0) return false;
  return DM_ReadValueInt(static_cast<SHORT>(type), &slot) != 0 && !UI_TestSheetFlag(UI_WndGetState(window), kSheetFlagWebLink);
}

}  // namespace

extern "C" {

// *unit changes meaning during the call: it brings in the chosen unit and takes out the number of
// decimals. On success the caller frees *out with GlobalFree.
int UI_FormatRangeText(HWND window, uint16_t featureId, int32_t upper, int32_t lower, int32_t* unit, LPWSTR* out) {
  if (unit == nullptr || out == nullptr) return 0;
  *out = nullptr;
  // Kept because *unit is overwritten before the last use of the chosen unit.
  const int32_t chosen = *unit;
  // Unit 0 shows the limits as they came in. With another unit they are adjusted first, and custom
  // paper sizes are also rounded to tens when the second sheet option is on, so 2103 to 2106
  // becomes 2100 to 2110.
  if (chosen != 0) {
    lower = UI_ClampAdjustValue(lower, featureId);
    upper = UI_ClampAdjustValue(upper, featureId);
    int32_t options[2] = {};
    UI_GetSheetOptions(UI_WndGetState(window), options);
    if (IsCustomSlotSize(featureId) && options[1] != 0) {
      lower = RoundToTens(lower);
      upper = RoundToTens(upper);
    }
  }
  int32_t decimals = 0;
  UI_GetValueDecimals(featureId, static_cast<uint16_t>(chosen), &decimals);
  *unit = decimals;
  // The order turns round here: this function takes the upper limit first, the caption function
  // the lower.
  return UI_FormatRangeCaption(UTIL_GetResourceModule(), lower, upper, decimals, chosen != 0 ? 1 : 0, out);
}

// ctrlIds is a list that ends with 0; without that end the loop runs past the array. Unit 0 takes
// the first name, every other value the second.
int UI_SetUnitCaptions(HWND window, uint16_t unit, const int32_t* ctrlIds) {
  if (window == nullptr || ctrlIds == nullptr) return 0;
  WCHAR name[33] = {};
  // Loaded before the loop, so a missing name leaves the existing captions alone.
  if (LoadStringW(UTIL_GetResourceModule(), unit == 0 ? UI_IDS_UNIT_FIRST : UI_IDS_UNIT_SECOND, name, 33) <= 0) {
    return 0;
  }
  for (const int32_t* id = ctrlIds; *id != 0; ++id) SetDlgItemTextW(window, *id, name);
  return 1;
}

// Writes its caption before it calls the hook, so the hook can still replace it. The hook runs for
// each message with a context, even when no caption could be made.
int32_t UI_RangeCaptionHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                               const CTRL_DESC* row, const void* kindData) {
  // valueCount is tested because the first value's feature decides the range, the conversion and
  // the label.
  if (context != nullptr && row != nullptr && row->valueCount > 0 && IsRefresh(message, lParam)) {
    HWND window = context->window;
    UI_SHEET_STATE* state = UI_WndGetState(window);
    const uint16_t featureId = row->values[0].featureId;
    int32_t minimum = 0, maximum = 0;
    if (state != nullptr && UI_CtrlGetRange(context, row, &minimum, &maximum)) {
      // The shown limits start as the raw ones, which stand if a conversion writes nothing.
      int32_t shownLow = minimum, shownHigh = maximum;
      UI_ConvertItemValue(context->devmode, context->second, context->model, nullptr, 2, featureId, 4, &minimum,
                          &shownLow);
      UI_ConvertItemValue(context->devmode, context->second, context->model, nullptr, 2, featureId, 4, &maximum,
                          &shownHigh);
      // A value shown as its distance from the other end (the fold
      // position) turns its range round.
      if (shownLow > shownHigh) std::swap(shownLow, shownHigh);
      // A copy is passed because UI_FormatRangeText overwrites it with the decimals; handing over
      // state->unit itself would change the unit of the whole sheet.
      int32_t unit = state->unit;
      LPWSTR range = nullptr;
      if (UI_FormatRangeText(window, featureId, shownHigh, shownLow, &unit, &range)) {
        WCHAR caption[UI_LABEL_CHARS] = {};
        // The range stands apart from the setting's name.
        const std::u16string spaced = u" " + std::u16string(range);
        if (UI_ModelItemLabel(window, caption, UI_LABEL_CHARS, featureId, row->labelTextId, UI_IDS_RANGE_LABEL,
                              spaced.c_str())) {
          SetDlgItemTextW(window, row->ctrlId, caption);
        }
        // The range was copied into spaced and can be released whether or not the label was built.
        GlobalFree(range);
      }
    }
  }
  return context != nullptr ? CallHook(context, message, wParam, lParam, row, kindData) : 0;
}

int32_t UI_UnitCaptionHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr) return 0;
  if (row != nullptr && IsRefresh(message, lParam)) {
    UI_SHEET_STATE* state = UI_WndGetState(context->window);
    // UI_SetUnitCaptions expects a list that ends with 0, even for one control.
    const int32_t ids[] = {row->ctrlId, 0};
    if (state != nullptr) UI_SetUnitCaptions(context->window, state->unit, ids);
  }
  return CallHook(context, message, wParam, lParam, row, kindData);
}

// The hook runs before the radio data is checked, so it sees the message even when this handler
// then answers 1 for missing state or data.
int32_t UI_UnitRadioHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                            const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr) return 1;
  const int32_t result = CallHook(context, message, wParam, lParam, row, kindData);
  UI_SHEET_STATE* state = UI_WndGetState(context->window);
  const auto* radio = static_cast<const CHECK_GROUP_DATA*>(kindData);
  if (state == nullptr || radio == nullptr || radio->count < 2 || radio->ids == nullptr) return 1;
  const int32_t first = radio->ids[0];
  const int32_t second = radio->ids[1];
  if (IsRefresh(message, lParam)) {
    // Clears every button with an id from first to second and checks one, so the two ids should
    // enclose no foreign radio button.
    CheckRadioButton(context->window, first, second, state->unit != 0 ? second : first);
  } else if (message == WM_COMMAND) {
    // The low word of wParam is the id of the clicked control. The second button stores unit 1;
    // any other id stores 0.
    UI_StateSetUnit(state, static_cast<int32_t>(LOWORD(wParam)) == second ? 1 : 0);
    // No feature changed, but every edit box, range and unit caption of
    // the page shows the new unit.
    UI_CtxSetResult(context, UI_RESULT_CHANGED, nullptr, row);
  }
  return result;
}

// With changes allowed, or for messages other than a command, this is the generic handler. On a
// sheet that may not change, a click resets only the user information features of the control
// group.
int32_t UI_GuardedButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr) return 0;
  if (message != WM_COMMAND || context->mayChange != 0) {
    return UI_GenericCtrlHandler(context, message, wParam, lParam, row, kindData);
  }
  // A read-only sheet still lets the user put back his own identity.
  if (row != nullptr && row->ctrlId != UI_NO_ID) SetFocus(GetDlgItem(context->window, row->ctrlId));
  const CTRL_DESC* descs = nullptr;
  int32_t count = 0;
  if (!UI_GetCtrlGroup(context->window, context->groupIndex, &descs, &count) || descs == nullptr) return 1;
  for (int32_t r = 0; r < count; ++r) {
    // Rows without a control or without values hold no setting to reset, and the second test
    // protects the inner loop.
    if (descs[r].ctrlId == UI_NO_ID || descs[r].values == nullptr) continue;
    for (int32_t v = 0; v < descs[r].valueCount; ++v) {
      const uint16_t id = descs[r].values[v].featureId;
      // This filter is what keeps the other settings of a read-only sheet untouched.
      if (!DM_IsUserSettingInfoFeature(id)) continue;
      // A reset that fails ends the walk with 1, before the change is reported.
      if (!UI_ResetFeatureToDefault(context->window, context->model, context->devmode, id, context->second)) return 1;
    }
  }
  // Reported once, after the whole group has been reset.
  UI_CtxSetResult(context, UI_RESULT_CHANGED, nullptr, row);
  return 0;
}

// Serves when the pages bring no function of their own. Returns 0 if the settings, the address or
// the opening fail.
int UI_OpenDeviceWebPage(HWND window) {
  void* devmode = nullptr;
  void* second = nullptr;
  if (!UI_WndGetDevmodes(window, &devmode, &second)) return 0;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  // The slot is read as a wide string below, which holds only for value type 6 with a pointer set.
  if (DM_GetValue(kAddressFeature, devmode, second, &type, &length, &slot) != 0 || type != 6 || slot.p == nullptr) {
    return 0;
  }
  return UI_OpenDeviceAddress(window, static_cast<LPCWSTR>(slot.p));
}

// The generic handler sees each message first. For a command its result is then replaced: 0 if the
// page opened, 1 if not.
int32_t UI_WebPageButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData) {
  const int32_t result = UI_GenericCtrlHandler(context, message, wParam, lParam, row, kindData);
  if (message != WM_COMMAND || context == nullptr) return result;
  const int opened = PAGE_OpenDeviceWebPage != nullptr ? PAGE_OpenDeviceWebPage(context->window)
                                                       : UI_OpenDeviceWebPage(context->window);
  return opened ? 0 : 1;
}

int32_t UI_StatusMonitorButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                      const CTRL_DESC* row, const void* kindData) {
  const int32_t result = UI_GenericCtrlHandler(context, message, wParam, lParam, row, kindData);
  if (context == nullptr || row == nullptr) return result;
  HWND window = context->window;
  if (message == WM_COMMAND) {
    UI_SHEET_STATE* state = UI_WndGetState(window);
    // Availability is tested again at the click, since the settings may have changed after the
    // last refresh. Starting has no fallback, so without the page function the click does nothing
    // more.
    if (StatusLinkAvailable(window) && PAGE_StartStatusMonitor != nullptr && state != nullptr) {
      PAGE_StartStatusMonitor(state->printer, window, 1);
    }
  } else if (IsRefresh(message, lParam) && !StatusLinkAvailable(window)) {
    // Comes after the generic handler, so that hiding has the last word over the state that
    // handler set.
    UI_ApplyCtrlState(GetDlgItem(window, row->ctrlId), UI_STATE_HIDDEN);
  }
  return result;
}

// The flag is tested for each message. It is the same flag that makes the built-in availability
// test refuse the status link, so one button can serve either purpose.
int32_t UI_DeviceLinkButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row, const void* kindData) {
  if (context != nullptr && UI_TestSheetFlag(UI_WndGetState(context->window), kSheetFlagWebLink)) {
    return UI_WebPageButtonHandler(context, message, wParam, lParam, row, kindData);
  }
  return UI_StatusMonitorButtonHandler(context, message, wParam, lParam, row, kindData);
}

// Uses the value of feature 391 as an index into the row's values and lets the control show the
// feature found there. For example, 2 shows the third value.
int32_t UI_ValueIndexHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                             const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return 1;
  if (IsRefresh(message, lParam)) {
    int64_t present = 0;
    int64_t channel = 0;
    // Both features must read, or the handler answers 1 without calling the hook; only the value
    // of 391 is used further on.
    if (!UI_CtxGetFeature(context, 1315, &present) || !UI_CtxGetFeature(context, 391, &channel)) return 1;
    // The step through uint16_t keeps the index from being negative, so the upper bound is the
    // only test needed.
    const int32_t v = static_cast<int32_t>(static_cast<uint16_t>(channel));
    if (v < row->valueCount) {
      const uint16_t shown = row->values[v].featureId;
      int32_t index = 0;
      if (UI_CtrlFindValueIndex(row, shown, &index)) UI_CtrlSetCurIndex(context->window, row, index);
      int16_t state = 0;
      // The feature on show takes over the state of 391, so both are enabled or barred alike.
      if (UI_GetFeatureState(context->window, 391, &state, nullptr)) UI_SetFeatureState(context->window, shown, state);
    }
  }
  return CallHook(context, message, wParam, lParam, row, kindData);
}

INT_PTR UI_NestedPage26Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, 26, UI_WND_NESTED_PAGE);
}

// The return value tells whether the condition could be evaluated, *shown what came of it. A
// result of 1 with *shown at 0 is a valid answer: hide.
int UI_EvalShowCondition(UI_HANDLER_CTX* context, HWND window, const CTRL_DESC* row, const SHOW_CONDITION* condition,
                         int32_t* shown) {
  (void)row;
  if (context == nullptr || condition == nullptr || shown == nullptr) return 0;
  *shown = 0;
  const CTRL_DESC* conditionRow = UI_FindCtrlInGroup(window, context->groupIndex, condition->ctrlId);
  if (conditionRow == nullptr) return 0;
  const ITEM_REC* item = UI_CtrlCurItemRec(window, conditionRow);
  // A condition control without a current item does not hide anything; the code goes on to set
  // *shown to 1.
  if (item != nullptr) {
    if (item->featureId != static_cast<uint16_t>(condition->featureId)) return 1;
    // With any other compare mode, the matching feature id is enough and the value is not looked
    // at.
    if (condition->compare == 1) {
      // Copied to a local variable because the comparison takes an address. A result of 0 means
      // equal.
      uint64_t value = condition->value;
      if (DM_CompareValues(item->valueType, &item->value, &value) != 0) return 1;
    }
  }
  *shown = 1;
  return 1;
}

// Applies the condition to the row's control and to its partner, if it names one. Returns 0 if the
// condition can't be evaluated or a control is missing.
int UI_ApplyShowCondition(UI_HANDLER_CTX* context, HWND window, const CTRL_DESC* row, const SHOW_CONDITION* condition) {
  int32_t shown = 0;
  if (row == nullptr || !UI_EvalShowCondition(context, window, row, condition, &shown)) return 0;
  auto apply = [&](int32_t id) {
    HWND control = GetDlgItem(window, id);
    if (control == nullptr) return false;
    // Enabled and shown go together, so that a hidden control can't be reached by keyboard either.
    EnableWindow(control, shown ? TRUE : FALSE);
    ShowWindow(control, shown ? SW_SHOW : SW_HIDE);
    return true;
  };
  if (!apply(row->ctrlId)) return 0;
  // UI_NO_ID means no partner. A partner that is named but missing counts as a failure, though the
  // first control has been switched by then.
  if (condition->partnerId != UI_NO_ID && !apply(condition->partnerId)) return 0;
  return 1;
}

}  // extern "C"
