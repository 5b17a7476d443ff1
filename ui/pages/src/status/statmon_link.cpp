// The status program's per-user values, the count of sheets using them and
// the sheet-side calls that keep the count.
#include "ui/pages/statmon_link.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "core/favorites.h"
#include "core/margins_stamps.h"
#include "core/user_store.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ui/framework/help.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "ui/itemlogic/item_texts.h"
#include "ui/itemlogic/loaded_settings.h"
#include "ui/pages/basic_handlers.h"
#include "ui/pages/favorites_page.h"
#include "win/heap.h"
#include "win/registry.h"
#include "win/winspool.h"
#include "win/winuser.h"

namespace {

constexpr int32_t kIdsKeyValueName = 5323;
constexpr int32_t kIdsSubkey = 5324;
constexpr int32_t kIdsPollingInterval = 5325;
constexpr uint16_t kAddress = 8213;
constexpr uint16_t kCommunity = 8212;
constexpr uint16_t kSnmpVersion = 8214;
constexpr uint16_t kLink = 5199;
constexpr uint16_t kOrientation = 7;
constexpr uint16_t kMarginsKept = 387;
constexpr uint16_t kMarginsPerUser = 463;
constexpr DWORD kHelpTopic = 1300;
constexpr DWORD kKeyChars = 260;
constexpr LPCWSTR kCounter = u"ReferenceCounter";

std::u16string ResourceText(int32_t id, int chars) {
  WCHAR buffer[64] = {};
  const int n = LoadStringW(UTIL_GetResourceModule(), id, buffer, chars + 1 < 64 ? chars + 1 : 64);
  return std::u16string(buffer, static_cast<size_t>(n > 0 ? n : 0));
}

// A copy on the global heap; an empty text gives null (nothing to write)
// unless `keepEmpty`.
LPWSTR Copy(const std::u16string& text, bool keepEmpty = false) {
  if (text.empty() && !keepEmpty) return nullptr;
  auto* out = static_cast<LPWSTR>(GlobalAlloc(GPTR, (text.size() + 1) * sizeof(WCHAR)));
  if (out != nullptr) text.copy(out, text.size());
  return out;
}

// A text feature of the second buffer, cut at `chars` characters.
std::u16string SecondText(const void* devmode, const void* second, uint16_t id, size_t chars) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != DMR_OK || type != DMT_TEXT || slot.p == nullptr) {
    return std::u16string();
  }
  const auto* text = static_cast<const char16_t*>(slot.p);
  std::u16string out;
  for (uint32_t n = 0; n < length / 2 && text[n] != 0 && out.size() < chars; ++n) out.push_back(text[n]);
  return out;
}

std::u16string NamedText(DDD_MODEL* model, DWORD kind) {
  LPWSTR text = nullptr;
  if (model == nullptr || DDD_GetNamedText(model->mainReader, kind, &text) != DDD_OK || text == nullptr) {
    return std::u16string();
  }
  std::u16string out = text;
  GlobalFree(text);
  return out;
}

// The counter of one printer's status key is read and written under its
// own lock, so sheets of one process opened and closed on several threads
// lose no count.
std::mutex& KeyLock(const std::u16string& keyName) {
  static std::mutex guard;
  static std::map<std::u16string, std::unique_ptr<std::mutex>> locks;
  std::lock_guard<std::mutex> hold(guard);
  auto& slot = locks[keyName];
  if (!slot) slot.reset(new std::mutex);
  return *slot;
}

// The key name, made and stored when the printer has none yet.
bool KeyNameOf(HANDLE printer, DDD_MODEL* model, WCHAR (&key)[kKeyChars]) {
  return PAGE_StatmonKeyName(printer, key) || PAGE_WriteStatmonKeyPath(printer, model, key);
}

HKEY OpenStatusKey(LPCWSTR keyName, bool create) {
  WCHAR path[kKeyChars + 40] = {};
  if (!PAGE_StatmonKeyPath(keyName, path, kKeyChars + 40)) return nullptr;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ | KEY_WRITE, &key) == ERROR_SUCCESS) return key;
  if (create && RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key,
                                nullptr) == ERROR_SUCCESS) {
    return key;
  }
  return nullptr;
}

bool WriteText(HKEY key, LPCWSTR name, LPCWSTR text) {
  if (text == nullptr) return true;  // nothing gathered: not written
  const DWORD bytes = static_cast<DWORD>((std::char_traits<char16_t>::length(text) + 1) * sizeof(WCHAR));
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes) == ERROR_SUCCESS;
}

bool WriteNumber(HKEY key, LPCWSTR name, DWORD value) {
  return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)) ==
         ERROR_SUCCESS;
}

// The stored counter, all 32 bits; false when it cannot be read.
bool ReadCounter(LPCWSTR keyName, DWORD* value) {
  WCHAR path[kKeyChars + 40] = {};
  if (!PAGE_StatmonKeyPath(keyName, path, kKeyChars + 40)) return false;
  void* data = nullptr;
  DWORD size = 0;
  if (PAGE_RegReadUserValue(&data, &size, REG_DWORD, path, kCounter) != 1) return false;
  const bool ok = size == sizeof(DWORD);
  if (ok) std::memcpy(value, data, sizeof(DWORD));
  GlobalFree(data);
  return ok;
}

bool LinkOn(const UI_SHEET_STATE* state, const void* devmode, const void* second) {
  if (state == nullptr || devmode == nullptr) return false;
  if (UI_TestSheetFlag(state, 0xFFFF0000u + 50)) return false;
  return DM_GetValueOfType(devmode, second, kLink, DMT_INT32) != 0;
}

}  // namespace

extern "C" {

int PAGE_FavoriteNumberListed(const UI_SHEET_STATE* state, DWORD number) {
  if (state == nullptr || state->model == nullptr) return 0;
  std::vector<WORD> order(256, 0);
  if (!STORE_GetFavoriteUserIndex(state->printer, state->model, order.data(), static_cast<DWORD>(order.size()))) {
    return 0;
  }
  for (WORD listed : order) {
    if (listed == 0) break;
    if (listed == number) return 1;
  }
  return 0;
}

int PAGE_StatmonKeyName(HANDLE printer, LPWSTR out) {
  if (printer == nullptr || out == nullptr) return 0;
  const std::u16string valueName = ResourceText(kIdsKeyValueName, 32);
  if (valueName.empty()) return 0;
  WCHAR key[kKeyChars + 1] = {};
  DWORD type = 0, needed = 0;
  if (GetPrinterDataW(printer, const_cast<LPWSTR>(valueName.c_str()), &type, reinterpret_cast<BYTE*>(key),
                      kKeyChars * sizeof(WCHAR), &needed) != ERROR_SUCCESS ||
      type != REG_SZ || key[0] == 0) {
    return 0;
  }
  key[kKeyChars - 1] = 0;
  std::char_traits<char16_t>::copy(out, key, std::char_traits<char16_t>::length(key) + 1);
  return 1;
}

int PAGE_PrnIdToHex(HANDLE printer, LPWSTR out) {
  if (out == nullptr) return 0;
  BYTE id[STORE_PRNID_BYTES] = {};
  if (!STORE_GetPrnId(printer, id)) {
    // Another process may store one meanwhile: the stored one is used.
    if (!STORE_MakePrnId(printer, id) || !STORE_SetPrnIdIfAbsent(printer, id) || !STORE_GetPrnId(printer, id)) {
      return 0;
    }
  }
  return STORE_FormatPrnId(id, out, 33) ? 1 : 0;
}

int PAGE_WriteStatmonKeyPath(HANDLE printer, DDD_MODEL* model, LPWSTR out) {
  if (printer == nullptr || model == nullptr || out == nullptr) return 0;
  DWORD needed = 0;
  GetPrinterW(printer, 5, nullptr, 0, &needed);
  if (needed == 0) return 0;
  std::u16string name;
  if (auto* info = static_cast<BYTE*>(GlobalAlloc(GPTR, needed))) {
    if (GetPrinterW(printer, 5, info, needed, &needed) && reinterpret_cast<PRINTER_INFO_5W*>(info)->pPrinterName) {
      name = reinterpret_cast<PRINTER_INFO_5W*>(info)->pPrinterName;
    }
    GlobalFree(info);
  }
  if (name.empty()) return 0;
  HANDLE full = nullptr;
  PRINTER_DEFAULTSW defaults = {};
  defaults.DesiredAccess = PRINTER_ALL_ACCESS;
  if (!OpenPrinterW(const_cast<LPWSTR>(name.c_str()), &full, &defaults)) return 0;
  int ok = 0;
  LPWSTR base = nullptr;
  WCHAR hex[33] = {};
  const std::u16string valueName = ResourceText(kIdsKeyValueName, 32);
  if (!valueName.empty() && DDD_GetPathText(model->mainReader, DDD_PATH_USER_KEY, &base) == DDD_OK &&
      base != nullptr && PAGE_PrnIdToHex(full, hex)) {
    const std::u16string key = std::u16string(base) + hex;
    // A base path that leaves no room for the identifier is refused, not cut.
    if (key.size() < kKeyChars) {
      std::char_traits<char16_t>::copy(out, key.c_str(), key.size() + 1);
      ok = SetPrinterDataW(full, const_cast<LPWSTR>(valueName.c_str()), REG_SZ,
                           reinterpret_cast<BYTE*>(const_cast<char16_t*>(key.c_str())),
                           static_cast<DWORD>((key.size() + 1) * sizeof(WCHAR))) == ERROR_SUCCESS;
    }
  }
  if (base != nullptr) GlobalFree(base);
  ClosePrinter(full);
  return ok;
}

int PAGE_StatmonKeyPath(LPCWSTR keyName, LPWSTR out, DWORD chars) {
  if (keyName == nullptr || out == nullptr) return 0;
  const std::u16string subkey = ResourceText(kIdsSubkey, 32);
  if (subkey.empty()) return 0;
  const std::u16string path = std::u16string(keyName) + u"\\" + subkey;
  if (path.size() + 1 > chars) return 0;
  std::char_traits<char16_t>::copy(out, path.c_str(), path.size() + 1);
  return 1;
}

int PAGE_RegReadUserValue(void** data, DWORD* size, DWORD type, LPCWSTR subkey, LPCWSTR name) {
  if (data == nullptr || size == nullptr) return 0;
  *data = nullptr;
  *size = 0;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, subkey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 3;
  DWORD stored = 0, bytes = 0;
  int result = 3;
  if (RegQueryValueExW(key, name, nullptr, &stored, nullptr, &bytes) == ERROR_SUCCESS && stored == type) {
    void* buffer = GlobalAlloc(GPTR, bytes + sizeof(WCHAR));
    if (buffer == nullptr) {
      result = 0;
    } else if (RegQueryValueExW(key, name, nullptr, &stored, static_cast<BYTE*>(buffer), &bytes) == ERROR_SUCCESS) {
      *data = buffer;
      *size = bytes;
      result = 1;
    } else {
      GlobalFree(buffer);
    }
  }
  RegCloseKey(key);
  return result;
}

int PAGE_WriteStatmonValue(HANDLE printer, DDD_MODEL* model, const void* data, DWORD size, DWORD type,
                           LPCWSTR name) {
  WCHAR keyName[kKeyChars] = {};
  if (data == nullptr || name == nullptr || !KeyNameOf(printer, model, keyName)) return 0;
  HKEY key = OpenStatusKey(keyName, true);
  if (key == nullptr) return 0;
  const bool ok = RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok ? 1 : 0;
}

LPWSTR PAGE_MakeHelpFileId(HANDLE printer) {
  LPWSTR help = UI_GetDriverHelpFile(printer);
  if (help == nullptr) return nullptr;
  std::u16string path = help;
  GlobalFree(help);
  const size_t slash = path.find_last_of(u"\\/");
  // A help file without a folder is named as it stands.
  const std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return nullptr;
  std::u16string topic;
  for (DWORD n = kHelpTopic; n != 0; n /= 10) topic.insert(topic.begin(), static_cast<char16_t>(u'0' + n % 10));
  return Copy(name + u"," + topic);
}

int PAGE_StatmonAddReference(HANDLE printer, DDD_MODEL* model, const void* devmode, const void* second,
                             STATMON_LINK_VALUES** out) {
  if (out == nullptr) return 0;
  *out = nullptr;
  if (model == nullptr) return 0;
  auto* values = static_cast<STATMON_LINK_VALUES*>(GlobalAlloc(GPTR, sizeof(STATMON_LINK_VALUES)));
  if (values == nullptr) return 0;
  WCHAR keyName[kKeyChars] = {};
  DWORD counter = 0;
  if (PAGE_StatmonKeyName(printer, keyName) && ReadCounter(keyName, &counter)) values->referenceCounter = counter;
  values->deviceAddress = Copy(SecondText(devmode, second, kAddress, 41));
  // The community goes only where the status program reads it; it is
  // never written to a trace.
  // An empty community is a setting of its own (the status library then
  // takes its defaults): written empty, never left out, or the status
  // program takes the printer's settings for missing and refuses to start.
  values->community = Copy(SecondText(devmode, second, kCommunity, 32), true);
  values->snmpVersion = static_cast<uint32_t>(DM_GetValueOfType(devmode, second, kSnmpVersion, DMT_UINT8) & 0xFF);
  values->dataFile = Copy(NamedText(model, DDD_TEXT_STATUS_DATA));
  values->statusLibrary = Copy(NamedText(model, DDD_TEXT_STATUS_LIB));
  const std::u16string interval = ResourceText(kIdsPollingInterval, 11);
  uint32_t number = 0;
  for (char16_t c : interval) {
    if (c < u'0' || c > u'9' || number > 429496728u) break;
    number = number * 10 + static_cast<uint32_t>(c - u'0');
  }
  values->pollingInterval = number;
  values->helpFileId = PAGE_MakeHelpFileId(printer);
  *out = values;
  return 1;
}

int PAGE_StatmonWriteValues(HANDLE printer, DDD_MODEL* model, const STATMON_LINK_VALUES* values) {
  WCHAR keyName[kKeyChars] = {};
  if (values == nullptr || !KeyNameOf(printer, model, keyName)) return 0;
  HKEY key = OpenStatusKey(keyName, true);
  if (key == nullptr) return 0;
  const bool ok = WriteText(key, u"DeviceAddress", values->deviceAddress) &&
                  WriteText(key, u"SNMPCNString", values->community) &&
                  WriteText(key, u"DataFileName", values->dataFile) &&
                  WriteText(key, u"OrreryFileName", values->statusLibrary) &&
                  WriteText(key, u"HelpFileID", values->helpFileId) &&
                  WriteNumber(key, u"PollingInterval", values->pollingInterval) &&
                  WriteNumber(key, kCounter, values->referenceCounter) &&
                  WriteNumber(key, u"SNMPVersion", values->snmpVersion);
  RegCloseKey(key);
  return ok ? 1 : 0;
}

void PAGE_StatmonFreeValues(STATMON_LINK_VALUES* values) {
  if (values == nullptr) return;
  for (LPWSTR text : {values->deviceAddress, values->community, values->dataFile, values->statusLibrary,
                      values->helpFileId}) {
    if (text != nullptr) GlobalFree(text);
  }
  GlobalFree(values);
}

int PAGE_StatmonReleaseReference(HANDLE printer, DDD_MODEL* model) {
  WCHAR keyName[kKeyChars] = {};
  if (!KeyNameOf(printer, model, keyName)) return 0;
  std::lock_guard<std::mutex> hold(KeyLock(keyName));
  DWORD counter = 0;
  // The whole 32-bit count is read, so a count above 65,535 does not wrap.
  DWORD next = ReadCounter(keyName, &counter) && counter > 1 ? counter - 1 : 0;
  return PAGE_WriteStatmonValue(printer, model, &next, sizeof(next), REG_DWORD, kCounter);
}

int PAGE_StatmonSheetOpened(HANDLE printer, DDD_MODEL* model, const void* devmode, const void* second) {
  int counted = 0;
  WCHAR keyName[kKeyChars] = {};
  if (KeyNameOf(printer, model, keyName)) {
    std::lock_guard<std::mutex> hold(KeyLock(keyName));
    STATMON_LINK_VALUES* values = nullptr;
    if (PAGE_StatmonAddReference(printer, model, devmode, second, &values)) {
      if (values->referenceCounter < 0xFFFFFFFFu) ++values->referenceCounter;
      counted = PAGE_StatmonWriteValues(printer, model, values);
    }
    PAGE_StatmonFreeValues(values);
  }
  // The program is started also when the values could not be written: it
  // finds what an earlier sheet left.
  PAGE_StartStatusMonitor(printer, nullptr, 0);
  return counted;
}

int PAGE_StatmonSheetStart(UI_SHEET_STATE* state, const void* devmode, const void* second) {
  if (state == nullptr || state->sheetKind != UI_SHEET_DOCUMENT || !LinkOn(state, devmode, second)) return 0;
  PAGE_StatmonSheetOpened(state->printer, state->model, devmode, second);
  return 1;
}

int PAGE_StatmonSheetEnd(UI_SHEET_STATE* state) {
  if (state == nullptr) return 0;
  return PAGE_StatmonReleaseReference(state->printer, state->model);
}

int PAGE_SheetEndSave(UI_SHEET_STATE* state, void* devmode, void* second, const void* specialPages,
                      DWORD specialPagesSize, int accepted) {
  if (state == nullptr) return 0;
  int saved = 1;
  if (accepted && devmode != nullptr && !PAGE_FavoriteNumberListed(state, 2)) {
    EVAL_CTX ctx{state->model, devmode, second, nullptr};
    UI_SelectFormByName(state->printer, &ctx);
    const DWORD size = specialPages != nullptr ? specialPagesSize : 0;
    saved = STORE_WriteFavorite(state->printer, state->model, 2, devmode, nullptr, nullptr, nullptr, specialPages,
                                &size);
    if (DM_GetValueOfType(devmode, second, kMarginsKept, DMT_UINT8) == 1) {
      const int order = DM_GetValueOfType(devmode, second, kOrientation, DMT_INT16) == 2 ? 2 : 1;
      const BOOL perUser = DM_GetValueOfType(devmode, second, kMarginsPerUser, DMT_UINT8) != 0;
      saved = STORE_SaveFavoriteMargins(state->printer, state->model, perUser, 2, order) && saved;
    } else {
      STORE_DeleteFavoriteMargins(state->printer, state->model, 2);
    }
  }
  FAV_FreeRecord(state);
  return saved;
}

}  // extern "C"
