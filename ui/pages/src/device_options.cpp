// Page handlers of the device options page (see ui/pages/device_options.h).
#include "ui/pages/device_options.h"

#include <string>

#include "core/ddd_model.h"
#include "core/util.h"
#include "statinfo/stat_records.h"
#include "page_support.h"
#include "ui/framework/command_actions.h"
#include "ui/framework/device_address.h"
#include "win/heap.h"
#include "win/module.h"

namespace {

using pages::Next;

constexpr uint16_t kAddress = 8213;
constexpr uint16_t kCommunity = 8212;
constexpr uint16_t kBidi = 5199;

// The device probe's exports this page binds by name.
typedef void* (*OpenDeviceFn)(const char*, const char*);
typedef int32_t (*CloseDeviceFn)(void*);
typedef int32_t (*SelectDeviceFn)(void*, HWND, const char*, const char*, const char*);
typedef int32_t (*SetAttributeFn)(void*, const char*, const void*);
typedef int32_t (*GetIntegerFn)(void*, const char*, uint32_t, int32_t*);
typedef int32_t (*TrayCountFn)(void*, uint32_t*);
typedef int32_t (*TrayInfoFn)(void*, uint32_t, STAT_TRAY_RECORD*);

constexpr uint16_t kFinisher = 4101;
constexpr uint16_t kOptionalFeeders = 4357;

// Collects what the connected device reports. An answer the device does
// not give stays unknown, so the stored setting is kept.
PAGE_DEVICE_ANSWERS ReadAnswers(HMODULE library, void* device) {
  PAGE_DEVICE_ANSWERS answers{};
  auto integer = reinterpret_cast<GetIntegerFn>(GetProcAddress(library, "DEVPROBE_GetValueInteger"));
  auto trayCount = reinterpret_cast<TrayCountFn>(GetProcAddress(library, "DEVPROBE_GetNumberOfInputTrayInfo"));
  auto trayInfo = reinterpret_cast<TrayInfoFn>(GetProcAddress(library, "DEVPROBE_GetInputTrayInfo"));
  if (integer != nullptr && integer(device, "FinisherType", 0, &answers.finisherType) == 0) answers.finisherKnown = 1;
  uint32_t count = 0;
  if (trayCount != nullptr && trayInfo != nullptr && trayCount(device, &count) == 0 && count <= 64) {
    // Fixed trays: the first listed is the standard tray; the manual feed
    // is no feeder.
    uint32_t fixed = 0;
    bool complete = true;
    for (uint32_t i = 0; i < count && complete; ++i) {
      STAT_TRAY_RECORD tray{};
      complete = trayInfo(device, i, &tray) == 0;
      if (complete && tray.kind != STAT_TRAY_KIND_MANUAL) ++fixed;
    }
    if (complete) {
      answers.traysKnown = 1;
      answers.optionalTrays = fixed > 0 ? fixed - 1 : 0;
    }
  }
  return answers;
}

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

std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += static_cast<char>(c < 0x80 ? c : '?');
  return out;
}

// A named text of the description as a narrow text, `fallback` without one.
std::string NamedText(DDD_MODEL* model, DWORD kind, const char* fallback) {
  LPWSTR text = nullptr;
  if (model == nullptr || DDD_GetNamedText(model->mainReader, kind, &text) != 0 || text == nullptr) return fallback;
  const std::string out = Narrow(text);
  GlobalFree(text);
  return out.empty() ? fallback : out;
}

void ClearAddress(const UI_HANDLER_CTX* context) {
  pages::SetEmptyText(context, kAddress);
  pages::SetEmptyText(context, kCommunity);
}

// Reports a change of the page's settings and refreshes it.
void RefreshPage(UI_HANDLER_CTX* context, const CTRL_DESC* row) {
  static const uint16_t kIds[] = {kBidi, kAddress, kCommunity};
  auto* ids = static_cast<uint16_t*>(GlobalAlloc(GPTR, sizeof(kIds) + sizeof(uint16_t)));
  if (ids != nullptr) std::memcpy(ids, kIds, sizeof(kIds));
  UI_CtxSetResult(context, UI_RESULT_CHANGED, ids, row);
  UI_RefreshAfterChange(context, ids);
  UI_CtxSetResult(context, UI_RESULT_NONE, nullptr, nullptr);
}

// Installed options (the second buffer's 4097 to 4369) and the device
// option features (6145 to 6415).
bool IsDeviceOptionId(uint16_t id) { return (id >= 4097 && id <= 4369) || (id >= 6145 && id <= 6415); }

}  // namespace

extern "C" {

int PAGE_CheckDeviceAddress(LPCWSTR address) { return UI_IsDeviceAddress(address); }

int PAGE_OpenDeviceWebPage(HWND window) {
  UI_HANDLER_CTX context;
  UI_CtxInit(&context, window, nullptr, UI_GROUP_NONE, 0, UI_WND_PAGE);
  const std::u16string address = StoredAddress(&context);
  // The framework opens the page; the page's own check is the stricter one
  // (no octal-looking IPv4 parts, IPv6 groups of at most four digits and
  // one "::").
  if (!PAGE_CheckDeviceAddress(address.c_str())) return 0;
  return UI_OpenDeviceAddress(window, address.c_str());
}

int PAGE_QueryDeviceOptions(UI_HANDLER_CTX* context, const CTRL_DESC* row) {
  (void)row;
  if (context == nullptr) return 0;
  HWND window = context->window;
  const std::u16string address = StoredAddress(context);
  SetDlgItemTextW(window, PAGE_CTRL_ADDRESS, u"");
  // Only an address of the accepted forms reaches the device probe.
  if (!PAGE_CheckDeviceAddress(address.c_str())) return 0;
  DDD_MODEL* model = UI_CtxGetModel(context);
  WCHAR folder[520] = {};
  if (!UTIL_GetModuleFolder(folder, sizeof(folder))) return 0;
  std::u16string path = folder;
  if (!path.empty() && path.back() != u'\\') path += u'\\';
  for (char c : NamedText(model, DDD_TEXT_DEVICE_PROBE, "devprobe.so")) path += static_cast<char16_t>(c);
  HMODULE library = LoadLibraryW(path.c_str());
  if (library == nullptr) return 0;
  auto open = reinterpret_cast<OpenDeviceFn>(GetProcAddress(library, "DEVPROBE_OpenDevice"));
  auto close = reinterpret_cast<CloseDeviceFn>(GetProcAddress(library, "DEVPROBE_CloseDevice"));
  auto select = reinterpret_cast<SelectDeviceFn>(GetProcAddress(library, "DEVPROBE_SelectDevice"));
  auto set = reinterpret_cast<SetAttributeFn>(GetProcAddress(library, "DEVPROBE_SetAttribute"));
  int answered = 0;
  PAGE_DEVICE_ANSWERS answers{};
  if (open != nullptr && close != nullptr && select != nullptr && set != nullptr) {
    const std::string addressLib = NamedText(model, DDD_TEXT_ADDRESS_LIB, "pcladdreso.so");
    const std::string statusLib = NamedText(model, DDD_TEXT_STATUS_LIB, "pclstatlib.so");
    void* device = open(addressLib.c_str(), statusLib.c_str());
    if (device != nullptr) {
      // Mode 3: connect at the given address, no search and no wizard.
      const int32_t mode = 3;
      const std::string target = Narrow(address);
      set(device, "_DEVPROBE_Mode", &mode);
      set(device, "_DEVPROBE_EWSTryAddress", target.c_str());
      answered = select(device, window, target.c_str(), "", "") == 0 ? 1 : 0;
      if (answered) answers = ReadAnswers(library, device);
      close(device);
    }
  }
  FreeLibrary(library);
  if (!answered) return 0;
  // Written only after the device answered, so a failed query changes
  // nothing.
  PAGE_ApplyDeviceAnswers(context, &answers);
  SetDlgItemTextW(window, PAGE_CTRL_ADDRESS, address.c_str());
  return answered;
}

int PAGE_ApplyDeviceAnswers(UI_HANDLER_CTX* context, const PAGE_DEVICE_ANSWERS* answers) {
  if (context == nullptr || answers == nullptr) return 0;
  bool written = true;
  if (answers->finisherKnown) written = pages::SetNumber(context, kFinisher, answers->finisherType > 0 ? 1 : 0) && written;
  if (answers->traysKnown) {
    const uint32_t trays = answers->optionalTrays > 255 ? 255 : answers->optionalTrays;
    written = pages::SetNumber(context, kOptionalFeeders, trays) && written;
  }
  return written ? 1 : 0;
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

int32_t PAGE_AddressEditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData) {
  if (message == UI_MSG_AFTER_CHANGE && context != nullptr && context->changedIds != nullptr) {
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
  if (PAGE_QueryDeviceOptions(context, row)) {
    pages::SetNumber(context, kBidi, 1);
  } else {
    pages::SetNumber(context, kBidi, 0);
    ClearAddress(context);
  }
  RefreshPage(context, row);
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
  if (!checked) {
    answer = Next(context, message, wParam, lParam, row, kindData);
  } else if (PAGE_QueryDeviceOptions(context, row)) {
    answer = Next(context, message, wParam, lParam, row, kindData);
  } else {
    if (box != nullptr) SendMessageW(box, BM_SETCHECK, BST_UNCHECKED, 0);
    ClearAddress(context);
  }
  RefreshPage(context, row);
  return answer;
}

}  // extern "C"
