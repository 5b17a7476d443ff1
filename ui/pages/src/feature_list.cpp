// The feature list page (see ui/pages/feature_list.h).
#include "ui/pages/feature_list.h"

#include <initializer_list>

#include "page_support.h"
#include "ui/framework/list_ctrl.h"

namespace {

using pages::IsActivation;
using pages::Next;

constexpr uint16_t kDocMonFeature = 1321;
constexpr uint16_t kWideValueFeature = 469;

}  // namespace

extern "C" {

const CTRL_VALUE PAGE13_FEATURES[PAGE13_FEATURE_COUNT] = {
    {457, 3},  {1332, 3}, {1324, 3}, {474, 3},  {1355, 3}, {1333, 3}, {440, 3},  {1321, 3}, {1331, 3},
    {1336, 3}, {1341, 3}, {1350, 3}, {469, 3},  {1359, 3}, {1854, 3}, {1318, 3}, {1307, 3}, {1310, 3},
    {1316, 3}, {455, 3},  {454, 3},  {1293, 3}, {1294, 3}, {1284, 3}, {1302, 3}, {330, 3},  {1319, 3},
    {443, 3},  {345, 3},  {1325, 3}, {386, 3},  {1342, 3}, {464, 3},  {1343, 3}, {1861, 3}, {1344, 3},
    {1345, 3}, {1862, 3}, {1351, 3}, {467, 3},  {1356, 3}, {1358, 3}, {471, 3},  {476, 3},  {36918, 3},
};

int PAGE13_GetSelectedFeature(UI_HANDLER_CTX* context, uint16_t* featureId) {
  if (context == nullptr || featureId == nullptr) return 0;
  const CTRL_DESC* list = UI_FindCtrlInGroup(context->window, context->groupIndex, PAGE13_CTRL_LIST);
  if (list == nullptr) return 0;
  const uint32_t id = UI_CtrlGetCurValueId(context->window, list);
  if (id == 0) return 0;
  *featureId = static_cast<uint16_t>(id);
  return 1;
}

uint16_t PAGE13_ShownValue(uint16_t selected) { return selected == 1854 ? 36918 : selected; }

int32_t PAGE13_FeatureListHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                  const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return Next(context, message, wParam, lParam, row, kindData);
  if (message == WM_COMMAND && HIWORD(wParam) == LBN_DBLCLK && context->mayChange == 0) return 0;
  if (message == WM_INITDIALOG || pages::IsSetActive(message, lParam)) {
    // Names and values in two columns at the list's tab stop.
    const auto* list = static_cast<const LIST_CTRL_DATA*>(kindData);
    int stop = list != nullptr ? list->tabStop : 0;
    if (stop > 0) SendDlgItemMessageW(context->window, row->ctrlId, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
  }
  if (IsActivation(message, lParam)) {
    UI_SHEET_STATE* state = pages::State(context);
    if (state != nullptr && state->docmonFlag == 0) UI_SetFeatureState(context->window, kDocMonFeature, UI_STATE_HIDDEN);
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t PAGE13_FeatureValueHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return Next(context, message, wParam, lParam, row, kindData);
  HWND window = context->window;
  bool shownDisabled = false;
  if (IsActivation(message, lParam)) {
    uint16_t selected = 0;
    if (PAGE13_GetSelectedFeature(context, &selected)) {
      const uint16_t shown = PAGE13_ShownValue(selected);
      int32_t index = 0;
      const bool found = UI_CtrlFindValueIndex(row, shown, &index) != 0;
      const bool made = found && UI_CtrlSetCurIndex(window, row, index) != 0;
      // A wide value list (469) gets a wider combo box.
      HWND combo = GetDlgItem(window, row->ctrlId);
      if (combo != nullptr) {
        RECT size = {0, 0, selected == kWideValueFeature ? 225 : 125, 83};
        MapDialogRect(window, &size);
        RECT place = {};
        GetWindowRect(combo, &place);
        POINT origin = {place.left, place.top};
        ScreenToClient(window, &origin);
        MoveWindow(combo, origin.x, origin.y, size.right, size.bottom, TRUE);
      }
      shownDisabled = !made || (context->mayChange == 0 && shown != 36918);
    }
  }
  const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
  if (shownDisabled) {
    for (int32_t id : {row->ctrlId, 3304}) {
      HWND control = GetDlgItem(window, id);
      if (control != nullptr) UI_ApplyCtrlState(control, UI_STATE_DISABLED);
    }
  }
  return answer;
}

INT_PTR PAGE13_DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, 13, UI_WND_PAGE);
}

}  // extern "C"
