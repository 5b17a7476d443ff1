// Accessors of the sheet state that every window of a sheet shares.
#include <cstring>

#include "core/util.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "window_access.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/wingdi.h"
#include "win/winspool.h"

namespace {

UI_SHEET_STATE* StateOfContext(const UI_HANDLER_CTX* context) {
  return context != nullptr ? UI_WndGetState(context->window) : nullptr;
}


// A printer information level as a new global block, NULL when the spooler
// cannot answer.
BYTE* ReadPrinterLevel(HANDLE printer, DWORD level) {
  DWORD needed = 0;
  GetPrinterW(printer, level, nullptr, 0, &needed);
  if (needed == 0) return nullptr;
  auto* buffer = static_cast<BYTE*>(GlobalAlloc(GPTR, needed));
  if (buffer == nullptr) return nullptr;
  if (!GetPrinterW(printer, level, buffer, needed, &needed)) {
    GlobalFree(buffer);
    return nullptr;
  }
  return buffer;
}

}  // namespace

extern "C" {

UI_SHEET_GROUPS* UI_WndGroupTable(HWND window) {
  UI_SHEET_STATE* state = UI_WndGetState(window);
  return state != nullptr ? state->groups : nullptr;
}

KEYED_LIST* UI_WndItemListCache(HWND window) {
  UI_SHEET_GROUPS* table = UI_WndGroupTable(window);
  return table != nullptr ? table->itemCache : nullptr;
}

DDD_MODEL* UI_WndGetModel(HWND window) {
  UI_SHEET_STATE* state = UI_WndGetState(window);
  return state != nullptr ? state->model : nullptr;
}

LPCWSTR UI_WndGetHelpFile(HWND window) {
  UI_SHEET_STATE* state = UI_WndGetState(window);
  return state != nullptr ? state->helpFile : nullptr;
}

int UI_StateLoadHelpFile(UI_SHEET_STATE* state) {
  if (state == nullptr) return 0;
  DWORD needed = 0;
  GetPrinterDriverW(state->printer, nullptr, 3, nullptr, 0, &needed);
  if (needed == 0) return 0;
  auto* buffer = static_cast<BYTE*>(GlobalAlloc(GPTR, needed));
  if (buffer == nullptr) return 0;
  int result = 0;
  if (GetPrinterDriverW(state->printer, nullptr, 3, buffer, needed, &needed)) {
    const auto* info = reinterpret_cast<const DRIVER_INFO_3W*>(buffer);
    std::memset(state->helpFile, 0, sizeof(state->helpFile));
    if (info->pHelpFile != nullptr) {
      size_t n = 0;
      while (info->pHelpFile[n] != 0 && n + 1 < sizeof(state->helpFile) / sizeof(WCHAR)) {
        state->helpFile[n] = info->pHelpFile[n];
        ++n;
      }
    }
    result = 1;
  }
  GlobalFree(buffer);
  return result;
}

void UI_StateLoadPortName(UI_SHEET_STATE* state) {
  if (state == nullptr || state->portName != nullptr) return;
  if (BYTE* info = ReadPrinterLevel(state->printer, 5)) {
    state->portName = UI_CopyText(reinterpret_cast<PRINTER_INFO_5W*>(info)->pPortName);
    GlobalFree(info);
    return;
  }
  if (BYTE* info = ReadPrinterLevel(state->printer, 2)) {
    state->portName = UI_CopyText(reinterpret_cast<PRINTER_INFO_2W*>(info)->pPortName);
    GlobalFree(info);
  }
}

void UI_StateFreePortName(UI_SHEET_STATE* state) {
  if (state == nullptr || state->portName == nullptr) return;
  GlobalFree(state->portName);
  state->portName = nullptr;
}

int32_t UI_CtxGetAppliedFlag(const UI_HANDLER_CTX* context) {
  UI_SHEET_STATE* state = StateOfContext(context);
  return state != nullptr ? state->appliedFlag : 0;
}

void UI_CtxSetAppliedFlag(const UI_HANDLER_CTX* context, int32_t value) {
  if (UI_SHEET_STATE* state = StateOfContext(context)) state->appliedFlag = value;
}

int32_t UI_StateGetGroupIndex(const UI_SHEET_STATE* state) { return state != nullptr ? state->activeGroup : -1; }

void UI_StateLoadDisplayOption(UI_SHEET_STATE* state) {
  if (state == nullptr) return;
  state->displayOption = 0;
  // The flag may come with the sheet or with the model's device flags.
  if (!UI_TestSheetFlag(state, 0x800000u)) return;
  WCHAR text[8] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, text, 8) > 0 && text[0] == u'1') state->displayOption = 1;
}

uint16_t UI_StateGetDisplayOption(const UI_SHEET_STATE* state) { return state != nullptr ? state->displayOption : 0; }
void UI_StateUseDisplayUnit(UI_SHEET_STATE* state) {
  if (state != nullptr) state->unit = state->displayOption;
}
void UI_StateSetUnit(UI_SHEET_STATE* state, uint16_t unit) {
  if (state != nullptr) state->unit = unit;
}
uint16_t UI_StateGetSelFeature(const UI_SHEET_STATE* state) { return state != nullptr ? state->selFeature : 0; }
void UI_StateSetSelFeature(UI_SHEET_STATE* state, uint16_t feature) {
  if (state != nullptr) state->selFeature = feature;
}
uint16_t UI_StateGetCaptionFeature(const UI_SHEET_STATE* state) {
  return state != nullptr ? state->captionFeature : 0;
}
void UI_StateSetCaptionFeature(UI_SHEET_STATE* state, uint16_t feature) {
  if (state != nullptr) state->captionFeature = feature;
}

LPWSTR* UI_StateAllocTitleList(UI_SHEET_STATE* state, size_t bytes) {
  if (state == nullptr || bytes == 0) return nullptr;
  UI_StateFreeTitleList(state);
  state->titleList = static_cast<LPWSTR*>(GlobalAlloc(GPTR, bytes));
  return state->titleList;
}

void UI_StateFreeTitleList(UI_SHEET_STATE* state) {
  if (state == nullptr || state->titleList == nullptr) return;
  for (LPWSTR* text = state->titleList; *text != nullptr; ++text) GlobalFree(*text);
  GlobalFree(state->titleList);
  state->titleList = nullptr;
}

int32_t UI_StateGetChangedFlag(const UI_SHEET_STATE* state) { return state != nullptr ? state->changedFlag : 0; }
void UI_StateSetChangedFlag(UI_SHEET_STATE* state, int32_t value) {
  if (state != nullptr) state->changedFlag = value;
}

HWND UI_StateGetTooltipWnd(const UI_SHEET_STATE* state, int16_t windowKind) {
  if (state == nullptr) return nullptr;
  return windowKind == UI_WND_PAGE ? state->tooltipPage : state->tooltipOther;
}

void UI_StateSetTooltipWnd(UI_SHEET_STATE* state, int16_t windowKind, HWND window) {
  if (state == nullptr) return;
  (windowKind == UI_WND_PAGE ? state->tooltipPage : state->tooltipOther) = window;
}

int UI_StateGetTextBuffer(UI_SHEET_STATE* state, LPWSTR* text) {
  if (state == nullptr || text == nullptr) return 0;
  *text = state->text;
  return 1;
}

int UI_StateSetText(UI_SHEET_STATE* state, LPCWSTR text) {
  if (state == nullptr || text == nullptr) return 0;
  const int bytes = WideCharToMultiByte(UTIL_ValidCodePage(CP_ACP), 0, text, -1, nullptr, 0, nullptr, nullptr);
  // The count includes the terminator: the text itself must stay below 128.
  if (bytes <= 0 || bytes - 1 >= UI_STATE_TEXT_BYTES) return 0;
  size_t n = 0;
  while (text[n] != 0) ++n;
  if (n >= UI_STATE_TEXT_BYTES) return 0;
  std::memset(state->text, 0, sizeof(state->text));
  std::memcpy(state->text, text, n * sizeof(WCHAR));
  return 1;
}

void* UI_StateGetFixedTooltips(const UI_SHEET_STATE* state) { return state != nullptr ? state->fixedTooltips : nullptr; }
void UI_StateSetFixedTooltips(UI_SHEET_STATE* state, void* record) {
  if (state != nullptr) state->fixedTooltips = record;
}
void* UI_StateGetPageTooltips(const UI_SHEET_STATE* state) { return state != nullptr ? state->pageTooltips : nullptr; }
void UI_StateSetPageTooltips(UI_SHEET_STATE* state, void* record) {
  if (state != nullptr) state->pageTooltips = record;
}

void UI_StateFreeExtra(UI_SHEET_STATE* state) {
  if (state == nullptr || state->extra == nullptr) return;
  GlobalFree(state->extra);
  state->extra = nullptr;
}

void UI_StateLoadDeviceFlags(UI_SHEET_STATE* state, DDD_MODEL* model) {
  if (state == nullptr) return;
  std::memset(&state->deviceFlags, 0, sizeof(state->deviceFlags));
  if (model != nullptr) DDD_GetDeviceFlags(model->mainReader, &state->deviceFlags);
}

const DDD_DEVICE_FLAGS* UI_StateGetDeviceFlags(const UI_SHEET_STATE* state) {
  return state != nullptr ? &state->deviceFlags : nullptr;
}

void UI_StateResetChecked(UI_SHEET_STATE* state) {
  if (state != nullptr) state->checked = 0;
}
int32_t UI_StateGetChecked(const UI_SHEET_STATE* state) { return state != nullptr ? state->checked : 0; }
void UI_StateSetChecked(UI_SHEET_STATE* state, int32_t value) {
  if (state != nullptr) state->checked = value;
}

int32_t UI_StateTestComComponent(UI_SHEET_STATE* state, DDD_MODEL* model) {
  if (state == nullptr) return 0;
  // The platform's COM layer knows no component, so the model's component
  // is never there.
  (void)model;
  state->comResult = 0;
  return state->comResult;
}

int UI_StateGetComResult(const UI_SHEET* record, int32_t* result) {
  if (record == nullptr || record->state == nullptr || result == nullptr) return 0;
  *result = record->state->comResult;
  return 1;
}

void UI_StateSetFavorites(UI_SHEET_STATE* state, void* favorites) {
  if (state != nullptr) state->favorites = favorites;
}
void* UI_StateGetFavorites(const UI_SHEET_STATE* state) { return state != nullptr ? state->favorites : nullptr; }
void* UI_WndGetFavorites(HWND window) { return UI_StateGetFavorites(UI_WndGetState(window)); }

int UI_AddCtrlBitmaps(HWND control, HANDLE object1, HANDLE object2, int32_t value1, int32_t value2) {
  UI_SHEET_STATE* state = UI_WndGetState(GetParent(control));
  const int id = GetDlgCtrlID(control);
  if (state == nullptr || id == 0) return 0;
  auto* node = static_cast<UI_CTRL_BITMAPS*>(GlobalAlloc(GPTR, sizeof(UI_CTRL_BITMAPS)));
  if (node == nullptr) return 0;
  node->ctrlId = id;
  node->object1 = object1;
  node->object2 = object2;
  node->value1 = value1;
  node->value2 = value2;
  UI_CTRL_BITMAPS** tail = &state->ctrlBitmaps;
  while (*tail != nullptr) tail = &(*tail)->next;
  *tail = node;
  return 1;
}

UI_CTRL_BITMAPS* UI_FindCtrlBitmaps(HWND control) {
  UI_SHEET_STATE* state = UI_WndGetState(GetParent(control));
  const int id = GetDlgCtrlID(control);
  if (state == nullptr) return nullptr;
  for (UI_CTRL_BITMAPS* node = state->ctrlBitmaps; node != nullptr; node = node->next) {
    if (node->ctrlId == id) return node;
  }
  return nullptr;
}

void UI_RemoveCtrlBitmaps(UI_SHEET_STATE* state, int32_t ctrlId) {
  if (state == nullptr) return;
  for (UI_CTRL_BITMAPS** link = &state->ctrlBitmaps; *link != nullptr; link = &(*link)->next) {
    UI_CTRL_BITMAPS* node = *link;
    if (node->ctrlId != ctrlId) continue;
    *link = node->next;
    if (node->object1 != nullptr) DeleteObject(static_cast<HGDIOBJ>(node->object1));
    if (node->object2 != nullptr) DeleteObject(static_cast<HGDIOBJ>(node->object2));
    GlobalFree(node);
    return;
  }
}

void UI_FreeDcChain(UI_DC_RECORD* record) {
  if (record == nullptr) return;
  UI_FreeDcChain(record->next);
  if (record->dc != nullptr) DeleteDC(static_cast<HDC>(record->dc));
  if (record->bitmap != nullptr) DeleteObject(static_cast<HGDIOBJ>(record->bitmap));
  GlobalFree(record);
}

}  // extern "C"
