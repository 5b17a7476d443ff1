// Page handlers of the device options page (see ui/pages/device_options.h).
#include "ui/pages/device_options.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "core/util.h"
#include "core/item_lists.h"
#include "ui/framework/list_ctrl.h"
#include "ui/framework/option_maps.h"
#include "ui/pages/device_query.h"
#include "page_support.h"
#include "ui/framework/command_actions.h"
#include "ui/framework/device_address.h"
#include "ui/framework/edit_box.h"
#include "ui/framework/ui_util.h"
#include "ui/itemlogic/item_texts.h"
#include "win/heap.h"
#include "win/module.h"

namespace {

using pages::Next;

constexpr uint16_t kAddress = 8213;
constexpr uint16_t kCommunity = 8212;
constexpr uint16_t kBidi = 5199;
constexpr uint16_t kTrayPaperFirst = 6145;
constexpr uint16_t kTrayPaperLast = 6159;

// The stored address as text, empty when it cannot be read.
std::u16string StoredAddress(const UI_HANDLER_CTX* context) {
  if (context == nullptr || context->devmode == nullptr) return std::u16string();
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(kAddress, context->devmode, context->second, &type, &length, &slot) != 0 || type != DMT_TEXT ||
      slot.p == nullptr) {
    return std::u16string();
  }
  return static_cast<const char16_t*>(slot.p);
}

void ClearAddress(const UI_HANDLER_CTX* context) {
  pages::SetEmptyText(context, kAddress);
  pages::SetEmptyText(context, kCommunity);
}

// Reports a change of the page's settings (the link, the address, the
// community and `more`) and refreshes it.
void RefreshPage(UI_HANDLER_CTX* context, const CTRL_DESC* row, const std::vector<uint16_t>& more = {}) {
  std::vector<uint16_t> all = {kBidi, kAddress, kCommunity};
  for (uint16_t id : more) {
    if (std::find(all.begin(), all.end(), id) == all.end()) all.push_back(id);
  }
  auto* ids = static_cast<uint16_t*>(GlobalAlloc(GPTR, (all.size() + 1) * sizeof(uint16_t)));
  if (ids != nullptr) std::memcpy(ids, all.data(), all.size() * sizeof(uint16_t));
  UI_CtxSetResult(context, UI_RESULT_CHANGED, ids, row);
  UI_RefreshAfterChange(context, ids);
  UI_CtxSetResult(context, UI_RESULT_NONE, nullptr, nullptr);
}

// Installed options (the second buffer's 4097 to 4369) and the device
// option features (6145 to 6415).
bool IsDeviceOptionId(uint16_t id) { return (id >= 4097 && id <= 4369) || (id >= 6145 && id <= 6415); }

// The window whose query is writing the device's answers: the options
// those answers change must not drop the address the same query found.
thread_local HWND g_answering = nullptr;

struct Answering {
  explicit Answering(HWND window) : previous(g_answering) { g_answering = window; }
  ~Answering() { g_answering = previous; }
  HWND previous;
};

// Writes one answer as the setting of its record.
bool PutRecord(const UI_HANDLER_CTX* context, const FEATURE_VALUE_REC& record) {
  DM_VALUE_SLOT slot{};
  std::memcpy(&slot, &record.value, sizeof(record.value));
  return DM_PutValue(record.featureId, context->devmode, context->second, static_cast<INT>(record.size),
                     record.valueType, &slot) != 0;
}

// Applies one answer as the user's choice of that value would be: the
// description's rules resolve what it conflicts with and ask where they
// must. The features that changed join `changed`.
void ApplyAnswer(UI_HANDLER_CTX* context, const CTRL_DESC* row, const FEATURE_VALUE_REC& record,
                 std::vector<uint16_t>* changed) {
  ITEM_REC item{};
  item.featureId = record.featureId;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT current{};
  if (DM_GetValue(record.featureId, context->devmode, context->second, &type, &length, &current) != DMR_OK) return;
  item.valueType = type;
  item.size = static_cast<int32_t>(length);
  std::memcpy(&item.value, &current, sizeof(item.value));
  // The answer in the feature's own type and width.
  uint64_t slot = 0;
  const void* value = nullptr;
  if (type == DMT_TEXT) {
    if (record.valueType != DMT_TEXT) return;
    value = reinterpret_cast<const void*>(static_cast<uintptr_t>(record.value));
  } else {
    if (record.valueType == DMT_TEXT) return;
    const uint32_t number = DM_ReadValueUInt(static_cast<SHORT>(record.valueType), &record.value);
    if (!DM_StoreValue(static_cast<SHORT>(type), &slot, &number)) return;
    value = &slot;
  }
  uint16_t* list = nullptr;
  const CTRL_DESC fallback{UI_NO_ID, 0, nullptr, UI_KIND_NONE, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr};
  if (UI_ApplyItemChoice(context, row != nullptr ? row : &fallback, &item, type, value, &list) == 1 &&
      list != nullptr) {
    for (const uint16_t* id = list; *id != 0; ++id) changed->push_back(*id);
  }
  if (list != nullptr) GlobalFree(list);
}

// The device options query of the page: asks the device found from the
// printer's port (or picked by the user in the device probe's wizard) and
// writes its answers. 1 when it answered.
int QueryAndApply(UI_HANDLER_CTX* context, const CTRL_DESC* row, std::vector<uint16_t>* changed) {
  if (context == nullptr || context->devmode == nullptr) return 0;
  HWND window = context->window;
  SetDlgItemTextW(window, PAGE_CTRL_ADDRESS, u"");
  UI_SHEET_STATE* state = UI_WndGetState(window);
  DDD_MODEL* model = UI_CtxGetModel(context);
  if (state == nullptr || model == nullptr) return 0;
  const std::u16string modelName = pages::ReadText(context, 259);
  const std::u16string printerName = pages::ReadText(context, 1);
  PAGE_PAPER_ROW rows[PAGE_CUSTOM_PAPER_ROWS] = {};
  const int32_t count = PAGE_ReadCustomPaperRows(context->second, rows);
  DEVICE_QUERY_RESULT* result = nullptr;
  if (!PAGE_QueryDeviceConfig(window, model, state->portName, modelName.c_str(), printerName.c_str(),
                              context->second, count, rows, PAGE_QUERY_FULL, nullptr, &result) ||
      result == nullptr) {
    return 0;
  }
  Answering answering(window);
  // The address, community and version are the device's own: written as
  // they come. Installed options and tray contents go through the rules.
  for (const FEATURE_VALUE_REC* single : {result->address, result->community, result->version}) {
    if (single != nullptr && PutRecord(context, *single)) changed->push_back(single->featureId);
  }
  for (uint32_t n = 0; n < result->optionCount; ++n) {
    if (result->options[n].featureId != 0) ApplyAnswer(context, row, result->options[n], changed);
  }
  for (uint32_t n = 0; n < result->trayCount; ++n) {
    if (result->trays[n].featureId != 0) ApplyAnswer(context, row, result->trays[n], changed);
  }
  for (uint32_t n = 0; n < result->otherCount; ++n) {
    if (result->others[n].featureId != 0 && PutRecord(context, result->others[n])) {
      changed->push_back(result->others[n].featureId);
    }
  }
  const std::u16string address = pages::ReadText(context, kAddress);
  SetDlgItemTextW(window, PAGE_CTRL_ADDRESS, address.c_str());
  for (uint16_t id = kTrayPaperFirst; id <= kTrayPaperLast; ++id) UI_RefillListItems(window, context->groupIndex, id);
  PAGE_FreeDeviceQueryResult(result);
  return 1;
}

}  // namespace

extern "C" {

int PAGE_CheckDeviceAddress(LPCWSTR address) { return UI_IsDeviceAddress(address); }

int PAGE_OpenDeviceWebPage(HWND window) {
  UI_HANDLER_CTX context;
  UI_CtxInit(&context, window, nullptr, UI_GROUP_NONE, 0, UI_WND_PAGE);
  const std::u16string stored = StoredAddress(&context);
  UI_SHEET_STATE* state = UI_WndGetState(window);
  DDD_MODEL* model = UI_CtxGetModel(&context);
  if (stored.empty() || state == nullptr || model == nullptr) return 0;
  // The page is the one of the device that answers at the stored address
  // now, by the address it gives itself.
  const std::u16string modelName = pages::ReadText(&context, 259);
  WCHAR answer[256] = {};
  if (!PAGE_QueryDeviceAddress(window, model, state->portName, modelName.c_str(), context.second, stored.c_str(),
                               answer, 256)) {
    return 0;
  }
  // The framework checks the answer (a host, an IPv4 address or a bracketed
  // IPv6 address, each with an optional port) before it opens the page.
  return UI_OpenDeviceAddress(window, answer);
}

int PAGE_QueryDeviceOptions(UI_HANDLER_CTX* context, const CTRL_DESC* row) {
  std::vector<uint16_t> changed;
  return QueryAndApply(context, row, &changed);
}

int PAGE_ClearBidiWithoutAddress(UI_HANDLER_CTX* context) {
  if (context == nullptr || !StoredAddress(context).empty()) return 0;
  if (pages::FeatureOr(context, kBidi, 0) == 0) return 0;
  if (!pages::SetNumber(context, kBidi, 0)) return 0;
  RefreshPage(context, nullptr);
  return 1;
}

int32_t PAGE_OptionsListTabHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row, const void* kindData) {
  if (context != nullptr && row != nullptr && (message == WM_INITDIALOG || pages::IsSetActive(message, lParam))) {
    // The value column's position (string 2014, dialog units) goes to the
    // list itself; the row's kind data is shared by every sheet.
    WCHAR number[16] = {};
    LoadStringW(UTIL_GetResourceModule(), 2014, number, 16);
    int position = 0;
    for (const WCHAR* c = number; *c >= u'0' && *c <= u'9' && position < 10000; ++c) position = position * 10 + (*c - u'0');
    if (position > 0) {
      SendDlgItemMessageW(context->window, row->ctrlId, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&position));
    }
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t PAGE_SyncOptionCombo(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                             const CTRL_DESC* row, const void* kindData) {
  if (context != nullptr && row != nullptr && pages::IsActivation(message, lParam)) {
    const CTRL_DESC* list = UI_FindCtrlInGroup(context->window, context->groupIndex, 1046);
    const int32_t index = list != nullptr ? UI_CtrlGetCurIndex(context->window, list) : -1;
    if (index >= 0) UI_CtrlSetCurIndex(context->window, row, index);
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

}  // extern "C"

namespace {

constexpr int32_t kAddressRule = 7801;

int32_t CheckAddress(UI_HANDLER_CTX* context, int32_t, const CTRL_DESC*, const EDIT_DESC*, int32_t,
                     const void* proposed) {
  const auto* text = static_cast<LPCWSTR>(proposed);
  if (text == nullptr || text[0] == 0 || UI_IsDeviceAddress(text)) return 1;
  UI_ResourceMessageBox(context->window, UI_IDS_ITEM_CAPTION, nullptr, MB_ICONWARNING, kAddressRule, nullptr);
  return 2;
}

const EDIT_DESC kAddressEdit = {UI_EDIT_TEXT, 0, nullptr, nullptr, 0, CheckAddress};

}  // namespace

extern "C" const UI_EDIT_KIND_DATA PAGE_ADDRESS_EDIT = {&kAddressEdit};

extern "C" {

int32_t PAGE_AddressEditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData) {
  if (message == UI_MSG_AFTER_CHANGE && context != nullptr && context->changedIds != nullptr &&
      g_answering != context->window) {
    bool option = false;
    for (const uint16_t* id = context->changedIds; *id != 0 && !option; ++id) option = IsDeviceOptionId(*id);
    if (option) {
      pages::SetEmptyText(context, kAddress);
      pages::RefreshRow(context, row);
      pages::SetEmptyText(context, kCommunity);
      pages::RefreshRow(context, row);
    }
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t PAGE_QueryButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData) {
  const int32_t answer = UI_GenericCtrlHandler(context, message, wParam, lParam, row, kindData);
  if (message != WM_COMMAND || context == nullptr) return answer;
  std::vector<uint16_t> changed;
  if (QueryAndApply(context, row, &changed)) {
    pages::SetNumber(context, kBidi, 1);
  } else {
    pages::SetNumber(context, kBidi, 0);
    ClearAddress(context);
  }
  Answering answering(changed.empty() ? nullptr : context->window);
  RefreshPage(context, row, changed);
  return answer;
}

int32_t PAGE_BidiCheckHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return Next(context, message, wParam, lParam, row, kindData);
  if (message == UI_MSG_AFTER_CHANGE) {
    PAGE_ClearBidiWithoutAddress(context);
    return Next(context, message, wParam, lParam, row, kindData);
  }
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return Next(context, message, wParam, lParam, row, kindData);
  int32_t answer = 0;
  HWND box = GetDlgItem(context->window, row->ctrlId);
  const bool checked = box != nullptr && SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
  std::vector<uint16_t> changed;
  if (!checked) {
    answer = Next(context, message, wParam, lParam, row, kindData);
  } else if (QueryAndApply(context, row, &changed)) {
    answer = Next(context, message, wParam, lParam, row, kindData);
  } else {
    if (box != nullptr) SendMessageW(box, BM_SETCHECK, BST_UNCHECKED, 0);
    ClearAddress(context);
  }
  Answering answering(changed.empty() ? nullptr : context->window);
  RefreshPage(context, row, changed);
  return answer;
}

}  // extern "C"

namespace {

// The tray entry of the options lists the page shows (feature 8208).
constexpr uint16_t kTrayEntry = 8208;
constexpr uint16_t kNoText = 36918;
constexpr int32_t kSizeEdit = 1752;
constexpr int32_t kSizeLabel = 1748;
constexpr int32_t kMediaCombo = 1741;
constexpr int32_t kColourCombo = 5055;
constexpr int32_t kPaperCombo = 1743;
constexpr uint32_t kCustomFit = 275;

// The value of the current item of control `ctrlId` of the page, false
// without one.
bool CurrentValue(const UI_HANDLER_CTX* context, int32_t ctrlId, int32_t* value, const CTRL_DESC** row = nullptr) {
  const CTRL_DESC* found = UI_FindCtrlInGroup(context->window, context->groupIndex, ctrlId);
  if (row != nullptr) *row = found;
  const ITEM_REC* item = found != nullptr ? UI_CtrlCurItemRec(context->window, found) : nullptr;
  if (item == nullptr || item->valueType == DMT_TEXT || item->valueType == DMT_BLOCK) return false;
  *value = UI_SlotNumber(item->valueType, &item->value);
  return true;
}

// Makes `featureId` the row's current value; false when the row has none.
bool SelectFeature(HWND window, const CTRL_DESC* row, uint16_t featureId) {
  int32_t index = 0;
  return UI_CtrlFindValueIndex(row, featureId, &index) && UI_CtrlSetCurIndex(window, row, index);
}

}  // namespace

extern "C" {

int32_t PAGE_OptionModelListHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                    const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr) return Next(context, message, wParam, lParam, row, kindData);
  if (message == WM_INITDIALOG) {
    // What the trays hold now, when the printer is linked.
    PAGE_RunDeviceQuery(context, row);
    return Next(context, message, wParam, lParam, row, kindData);
  }
  if (!pages::IsSetActive(message, lParam)) return Next(context, message, wParam, lParam, row, kindData);
  for (uint16_t id = kTrayPaperFirst; id <= kTrayPaperLast; ++id) UI_RefillListItems(context->window, context->groupIndex, id);
  const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
  SendDlgItemMessageW(context->window, row->ctrlId, LB_SETCURSEL, 0, 0);
  // The first tray the settings allow becomes the one the combos show.
  DDD_ITEMS* list = UI_CtrlCurItemList(context->window, row);
  const int32_t count = UI_ItemListCount(list);
  for (int32_t n = 0; n < count; ++n) {
    int16_t state = 0;
    int32_t value = 0;
    if (UI_GetItemValueState(context->window, kTrayEntry, n, &state, &value) && (state == 1 || state == 6)) continue;
    const int32_t tray = UI_SlotNumber(static_cast<uint16_t>(UI_ItemListType(list)), UI_ItemListSlot(list, n));
    if (pages::SetNumber(context, kTrayEntry, static_cast<uint16_t>(tray))) pages::RefreshRow(context, row);
    break;
  }
  return answer;
}

int32_t PAGE_OptionComboHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData) {
  if (context != nullptr && row != nullptr && pages::IsActivation(message, lParam)) {
    int64_t tray = 0;
    uint16_t ids[6] = {};
    if (pages::Feature(context, kTrayEntry, &tray) && UI_FeatureToStringIds(static_cast<uint16_t>(tray), ids)) {
      // The entry's paper, feed, media type and colour, one per combo.
      const int32_t combos[4] = {kPaperCombo, 1744, kMediaCombo, kColourCombo};
      for (int n = 0; n < 4; ++n) {
        if (combos[n] == row->ctrlId && ids[n] != 0) SelectFeature(context->window, row, ids[n]);
      }
      // A custom size "within the tray's limits" is offered only when the
      // tray holds one.
      const ITEM_REC* item = row->ctrlId == kPaperCombo ? UI_CtrlCurItemRec(context->window, row) : nullptr;
      DDD_ITEMS* list = item != nullptr ? UI_CtrlCurItemList(context->window, row) : nullptr;
      if (list != nullptr) {
        const uint32_t current = static_cast<uint32_t>(UI_SlotNumber(item->valueType, &item->value));
        const uint16_t type = static_cast<uint16_t>(UI_ItemListType(list));
        for (int32_t n = 0; n < UI_ItemListCount(list); ++n) {
          if (static_cast<uint32_t>(UI_SlotNumber(type, UI_ItemListSlot(list, n))) != kCustomFit) continue;
          UI_SetItemValueState(context->window, item->featureId, n, current == kCustomFit ? 0 : 1);
        }
      }
    }
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t PAGE_OptionSizeTextHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr || !pages::IsActivation(message, lParam)) {
    return Next(context, message, wParam, lParam, row, kindData);
  }
  int32_t media = 0;
  const CTRL_DESC* combo = nullptr;
  uint16_t feature = kNoText;
  const bool mapped = CurrentValue(context, kMediaCombo, &media, &combo) && UI_MapValueToStringId(media, &feature);
  if (!mapped) feature = kNoText;
  SelectFeature(context->window, row, feature);
  const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
  int16_t state = 0;
  int32_t value = 0;
  const bool hidden = combo != nullptr && UI_CtrlGetFeatureState(context->window, combo, &state, &value) &&
                      state == UI_STATE_HIDDEN;
  // The media's own name is the device's: shown, never typed here.
  for (int32_t id : {kSizeEdit, kSizeLabel}) {
    HWND control = GetDlgItem(context->window, id);
    if (control != nullptr) UI_ApplyCtrlState(control, hidden ? UI_STATE_HIDDEN : 1);
  }
  if (!hidden && !mapped) SetDlgItemTextW(context->window, kSizeEdit, u"");
  return answer;
}

int32_t PAGE_OptionSlotTextHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row, const void* kindData) {
  if (context != nullptr && row != nullptr && pages::IsActivation(message, lParam)) {
    int32_t colour = 0;
    uint16_t feature = kNoText;
    const bool mapped = CurrentValue(context, kColourCombo, &colour) && UI_MapSlotToStringId(colour, &feature);
    if (!mapped) feature = kNoText;
    SelectFeature(context->window, row, feature);
    const int32_t answer = Next(context, message, wParam, lParam, row, kindData);
    // A colour without a name of its own shows none (not the number the
    // empty entry reads as).
    if (!mapped) {
      HWND edit = GetDlgItem(context->window, row->ctrlId);
      if (edit != nullptr) UI_ApplyCtrlState(edit, 1);
      SetDlgItemTextW(context->window, row->ctrlId, u"");
    }
    return answer;
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

}  // extern "C"
