// Tooltip windows, their tools and the summary tips of the illustration.
#include "ui/framework/tooltips.h"

#include <cstring>
#include <initializer_list>

#include "core/ddd_model.h"
#include "core/util.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "win/commctrl.h"
#include "win/heap.h"
#include "win/winuser.h"

namespace {

TOOLINFOW Tool(HWND window, UINT_PTR toolId, UINT flags, LPCWSTR text) {
  TOOLINFOW info = {};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.uFlags = flags;
  info.hwnd = window;
  info.uId = toolId;
  info.hinst = UTIL_GetResourceModule();
  info.lpszText = const_cast<LPWSTR>(text);
  return info;
}

// One summary line: the feature's name, the separator and its present
// option's text (cut at its last carriage return). False when the feature
// has no name or no present option.
bool AppendFeatureLine(const UI_HANDLER_CTX* context, uint16_t featureId, UI_FIXED_TIP* tip, bool* any) {
  LPCWSTR name = nullptr;
  LPCWSTR value = nullptr;
  if (!UI_CtxGetFeatureValueSet(context, featureId, &name) || name == nullptr ||
      !UI_CtxGetItemListData(context, featureId, &value) || value == nullptr) {
    return false;
  }
  WCHAR separator[16] = {};
  WCHAR lineBreak[16] = {};
  HMODULE module = UTIL_GetResourceModule();
  LoadStringW(module, UI_IDS_TIP_NAME_VALUE, separator, 16);
  LoadStringW(module, UI_IDS_TIP_LINE_BREAK, lineBreak, 16);
  if (*any) UI_AppendText(tip->text, lineBreak, UI_FIXED_TIP_CHARS);
  UI_AppendText(tip->text, name, UI_FIXED_TIP_CHARS);
  UI_AppendText(tip->text, separator, UI_FIXED_TIP_CHARS);
  LPWSTR cut = nullptr;
  UI_CutAtLastCr(value, &cut);
  UI_AppendText(tip->text, cut != nullptr ? cut : value, UI_FIXED_TIP_CHARS);
  if (cut != nullptr) GlobalFree(cut);
  *any = true;
  return true;
}

int64_t Feature(const UI_HANDLER_CTX* context, uint16_t featureId, bool* read) {
  int64_t value = 0;
  *read = UI_CtxGetFeature(context, featureId, &value) != 0;
  return value;
}

// A line only when the feature reads and `when` holds for its value.
template <typename When>
void LineWhen(const UI_HANDLER_CTX* context, uint16_t featureId, When when, UI_FIXED_TIP* tip, bool* any) {
  bool read = false;
  const int64_t value = Feature(context, featureId, &read);
  if (read && when(value)) AppendFeatureLine(context, featureId, tip, any);
}

}  // namespace

extern "C" {

HWND UI_CreateTooltipWnd(HWND owner, int32_t maxWidth) {
  HWND tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, UTIL_GetResourceModule(), nullptr);
  if (tooltip != nullptr && maxWidth != 0) SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, maxWidth);
  return tooltip;
}

int UI_TooltipAddTool(HWND window, HWND tooltip, UINT_PTR toolId, UINT flags, LPCWSTR text) {
  if (text == nullptr || tooltip == nullptr) return 0;
  TOOLINFOW info = Tool(window, toolId, flags, text);
  SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  return 1;
}

int UI_TooltipUpdateText(HWND window, HWND tooltip, UINT_PTR toolId, UINT flags, LPCWSTR text) {
  if (text == nullptr || tooltip == nullptr) return 0;
  TOOLINFOW info = Tool(window, toolId, flags, text);
  // The message has no answer of its own: sent is done.
  SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
  return 1;
}

int UI_TooltipSetRect(HWND window, HWND tooltip, UINT_PTR toolId, UINT flags, const RECT* rect) {
  if (tooltip == nullptr || rect == nullptr) return 0;
  TOOLINFOW info = Tool(window, toolId, flags, nullptr);
  info.rect = *rect;
  SendMessageW(tooltip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
  return 1;
}

int UI_ReadSummaryTexts(const UI_HANDLER_CTX* context, UI_FIXED_TIPS* tips) {
  if (context == nullptr || tips == nullptr) return 0;
  std::memset(tips, 0, sizeof(*tips));
  UI_SHEET_STATE* state = UI_WndGetState(context->window);
  const auto set = [](int64_t v) { return v != 0; };
  const auto one = [](int64_t v) { return v == 1; };
  bool lines[UI_FIXED_TIP_COUNT] = {};
  // 0: orientation.
  AppendFeatureLine(context, 7, &tips->entries[0], &lines[0]);
  // 1: collation, which accounting takes over when it is active.
  const bool accounting = context->model != nullptr &&
                          DM_IsAccountingActive(context->model->mainReader, context->devmode) != FALSE;
  if (!accounting) AppendFeatureLine(context, 18, &tips->entries[1], &lines[1]);
  // 2: the finishing of the sheet.
  if (UI_TestSheetFlag(state, 0x8000000)) {
    LineWhen(context, 1313, set, &tips->entries[2], &lines[2]);
    for (uint16_t id : {404, 405, 406, 458}) LineWhen(context, id, one, &tips->entries[2], &lines[2]);
  } else {
    LineWhen(context, 1313, set, &tips->entries[2], &lines[2]);
    LineWhen(context, 332, set, &tips->entries[2], &lines[2]);
    LineWhen(context, 458, one, &tips->entries[2], &lines[2]);
  }
  // 3: the layout (the illustration's own texts join it with the
  // illustration).
  LineWhen(context, 339, one, &tips->entries[3], &lines[3]);
  // 4: stapling, punching and folding.
  LineWhen(context, 320, [](int64_t v) { return v == 9 || v == 10; }, &tips->entries[4], &lines[4]);
  LineWhen(context, 341, [](int64_t v) { return v == 5; }, &tips->entries[4], &lines[4]);
  LineWhen(context, 1330, set, &tips->entries[4], &lines[4]);
  // 5: the output.
  LineWhen(context, 448, set, &tips->entries[5], &lines[5]);
  for (int n = 0; n < UI_FIXED_TIP_COUNT; ++n) {
    tips->entries[n].shown = lines[n] ? 1 : 0;
    if (!lines[n]) tips->entries[n].text[0] = 0;
  }
  return 1;
}

int UI_AddFixedTooltips(UI_HANDLER_CTX* context) {
  if (context == nullptr) return 0;
  UI_SHEET_STATE* state = UI_WndGetState(context->window);
  if (state == nullptr) return 0;
  auto* tips = static_cast<UI_FIXED_TIPS*>(UI_StateGetFixedTooltips(state));
  if (tips == nullptr) {
    tips = static_cast<UI_FIXED_TIPS*>(GlobalAlloc(GPTR, sizeof(UI_FIXED_TIPS)));
    if (tips == nullptr) return 0;
    UI_StateSetFixedTooltips(state, tips);
  }
  HWND tooltip = UI_StateGetTooltipWnd(state, context->windowKind);
  if (tooltip == nullptr) {
    tooltip = UI_CreateTooltipWnd(context->window, UI_TIP_MAX_WIDTH);
    if (tooltip == nullptr) return 0;
    UI_StateSetTooltipWnd(state, context->windowKind, tooltip);
  }
  for (int n = 0; n < UI_FIXED_TIP_COUNT; ++n) {
    if (!UI_TooltipAddTool(context->window, tooltip, UI_FIXED_TIP_FIRST_ID + n, TTF_SUBCLASS, tips->entries[n].text)) {
      return 0;
    }
  }
  return 1;
}

int UI_UpdateFixedTooltips(UI_HANDLER_CTX* context, int32_t ctrlId) {
  if (context == nullptr) return 0;
  UI_SHEET_STATE* state = UI_WndGetState(context->window);
  auto* tips = static_cast<UI_FIXED_TIPS*>(UI_StateGetFixedTooltips(state));
  HWND tooltip = UI_StateGetTooltipWnd(state, context->windowKind);
  if (tips == nullptr || tooltip == nullptr || !UI_ReadSummaryTexts(context, tips)) return 0;
  RECT place = {};
  HWND control = GetDlgItem(context->window, ctrlId);
  if (control == nullptr || !GetWindowRect(control, &place)) return 0;
  POINT corner = {place.left, place.top};
  ScreenToClient(context->window, &corner);
  int ok = 1;
  for (int n = 0; n < UI_FIXED_TIP_COUNT; ++n) {
    RECT rect = {};
    if (tips->entries[n].shown) {
      rect.left = corner.x + (n / 4) * 34 + 2;
      rect.top = corner.y + (n % 4) * 32;
      rect.right = rect.left + 32;
      rect.bottom = rect.top + 32;
    }
    UI_TooltipSetRect(context->window, tooltip, UI_FIXED_TIP_FIRST_ID + n, TTF_SUBCLASS, &rect);
    if (!UI_TooltipUpdateText(context->window, tooltip, UI_FIXED_TIP_FIRST_ID + n, TTF_SUBCLASS,
                              tips->entries[n].text)) {
      ok = 0;
    }
  }
  return ok;
}

void UI_FreeFixedTooltips(UI_SHEET_STATE* state) {
  void* tips = UI_StateGetFixedTooltips(state);
  if (tips == nullptr) return;
  GlobalFree(tips);
  UI_StateSetFixedTooltips(state, nullptr);
}

}  // extern "C"
