// The device query (see ui/pages/device_query.h): opening the device
// through the device probe, the address, community and version records,
// and the answers the description's mapping records ask for.
#include "ui/pages/device_query.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/ddd_reader.h"
#include "core/item_lists.h"
#include "core/util.h"
#include "core/value_access.h"
#include "probe.h"
#include "ui/pages/probe_client.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "ui/pages/device_options.h"
#include "win/heap.h"
#include "win/module.h"
#include "win/winuser.h"

namespace query {

// Asks a device for its settings through the device probe and hands them back as records the
// caller frees. A query opens the probe, sets its attributes, selects the device, reads the
// answers and closes the probe before the result is built. The full query turns each mapping
// record into a setting from the device's answers, while the tray query takes those settings from
// the stored buffer; both then pass the options on to the tray query. Settings are collected as
// C++ values first and copied to global memory at the end, so PAGE_FreeDeviceQueryResult can
// release a partly built result too. PAGE_RunDeviceQuery runs the tray query for a dialog and
// writes the tray values into its settings.
std::string Narrow(LPCWSTR text) {
  if (text == nullptr) return std::string();
  char* ansi = nullptr;
  int32_t length = 0;
  if (!UI_WideToAnsi(text, &ansi, &length) || ansi == nullptr) return std::string();
  std::string out(ansi);
  GlobalFree(ansi);
  return out;
}

// Reads one value by name and index from the open device. The probe's calls report success as 0,
// which becomes true here. Numbers of every kind share one 32-bit field: a signed -1 is held as
// 0xFFFFFFFF, and users of signed answers cast it back.
bool GetValue(const Probe& probe, uint8_t type, const std::string& name, uint16_t index, Answer* answer) {
  if (probe.device == nullptr || answer == nullptr) return false;
  switch (type) {
    case kAnswerBoolean: {
      BOOL value = 0;
      if (PAGE_ProbeGetValueBoolean(probe.device, name.c_str(), index, &value) != 0) return false;
      answer->number = static_cast<uint32_t>(value);
      return true;
    }
    case kAnswerSigned: {
      int32_t value = 0;
      if (PAGE_ProbeGetValueInteger(probe.device, name.c_str(), index, &value) != 0) return false;
      answer->number = static_cast<uint32_t>(value);
      return true;
    }
    case kAnswerUnsigned: {
      uint32_t value = 0;
      if (PAGE_ProbeGetValueUInteger(probe.device, name.c_str(), index, &value) != 0) return false;
      answer->number = value;
      return true;
    }
    case kAnswerText: {
      char buffer[256] = {};
      if (PAGE_ProbeGetValueString(probe.device, name.c_str(), index, buffer) != 0) return false;
      // The last byte is set to 0 whatever the probe wrote, so the conversion finds an end within
      // the 256 bytes; a text answer thus has at most 255 bytes.
      buffer[255] = '\0';
      LPWSTR wide = nullptr;
      int32_t length = 0;
      if (!UI_AnsiToWide(buffer, &wide, &length) || wide == nullptr) return false;
      answer->text = wide;
      GlobalFree(wide);
      return answer->text.size() < 256;
    }
    default:
      return false;
  }
}

}  // namespace query

namespace {

using query::Answer;
using query::Probe;
using query::Setting;

constexpr uint16_t kAddress = 8213;
constexpr uint16_t kCommunity = 8212;
constexpr uint16_t kVersion = 8214;
constexpr uint16_t kModelName = 259;
constexpr uint16_t kDeviceName = 1;
constexpr uint16_t kBidi = 5199;
constexpr UINT kLanguageString = 5146;
constexpr DWORD kCommunityFlag = DDD_DEVICE_FLAG(49);
constexpr DWORD kVersionFlag = DDD_DEVICE_FLAG(57);

// Mapping record fields as this system reads them.
constexpr uint16_t kOptionKind = 3;
constexpr uint8_t kAnswerTable = 129;
// Bits of a mapping record's flags. The method bits matter for table records only, where
// TableSetting tests them in a fixed order and the first one found decides.
constexpr WORD kUseIndex = 0x1;
constexpr WORD kNoStore = 0x8;
constexpr WORD kVersionMethod = 0x40;
constexpr WORD kEqualMethod = 0x80;
constexpr WORD kThresholdMethod = 0x100;
constexpr WORD kEqual8Method = 0x200;
constexpr WORD kBitSetMethod = 0x400;
constexpr WORD kCompareMethod = 0x800;
constexpr WORD kCompareInverted = 0x1000;

// Takes over a text the description reader allocated: copies it, frees the original and returns an
// empty string when there is none.
std::u16string OwnedText(DDD_READER* reader, DWORD kind) {
  LPWSTR text = nullptr;
  if (DDD_GetNamedText(reader, kind, &text) != DDD_OK || text == nullptr) return std::u16string();
  std::u16string out(text);
  GlobalFree(text);
  return out;
}

// A text setting of the second buffer; false when it cannot be read.
bool ReadText(const void* second, uint16_t id, std::u16string* text) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (second == nullptr || DM_GetValue(id, nullptr, second, &type, &length, &slot) != DMR_OK || type != DMT_TEXT ||
      slot.p == nullptr) {
    return false;
  }
  const auto* chars = static_cast<const char16_t*>(slot.p);
  text->clear();
  // Half the byte length bounds the loop, so a text stored without a terminator is not read past
  // its end.
  for (uint32_t n = 0; n < length / 2 && chars[n] != 0; ++n) text->push_back(chars[n]);
  return true;
}

// Reads a number from the second buffer only, as no devmode is passed. Text and block settings are
// refused. Type and size are optional outputs, which the tray query uses to build a record of the
// same form.
bool ReadNumber(const void* second, uint16_t id, uint64_t* value, DM_VALUE_TYPE* type = nullptr,
                uint32_t* size = nullptr) {
  DM_VALUE_TYPE t = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  if (second == nullptr || DM_GetValue(id, nullptr, second, &t, &length, &slot) != DMR_OK || t == DMT_TEXT ||
      t == DMT_BLOCK) {
    return false;
  }
  // Cuts the slot to the setting's width: with 2 bytes the mask is 0xFFFF. The sign is not
  // extended, so a one-byte -1 comes out as 255.
  if (length < 8) slot &= (uint64_t{1} << (8 * length)) - 1;
  *value = slot;
  if (type != nullptr) *type = t;
  if (size != nullptr) *size = length;
  return true;
}

// Closes the device if one is open and forgets it, so that a second call does nothing.
void CloseProbe(Probe* probe) {
  if (probe->device != nullptr) PAGE_ProbeCloseDevice(probe->device);
  probe->device = nullptr;
}

// Loads the device probe, opens the device with the attributes of the mode
// and selects it. false (nothing left open) on any failure.
bool OpenProbe(HWND window, DDD_MODEL* model, LPCWSTR portName, LPCWSTR modelName, const void* second,
               int32_t mode, LPCWSTR tryAddress, Probe* probe) {
  DDD_READER* main = model->mainReader;
  WCHAR folder[520] = {};
  if (!UTIL_GetModuleFolder(folder, sizeof(folder))) return false;
  std::u16string path = folder;
  if (!path.empty() && path.back() != u'\\') path += u'\\';
  // The same flag selects which probe the description names and, further down, whether a protocol
  // version is sent to it.
  const bool flag57 = DDD_HasDeviceFlag(main, kVersionFlag) != 0;
  const std::u16string probeName = OwnedText(main, flag57 ? DDD_TEXT_DEVICE_PROBE_2 : DDD_TEXT_DEVICE_PROBE);
  const std::u16string addressLib = OwnedText(main, DDD_TEXT_ADDRESS_LIB);
  const std::u16string statusLib = OwnedText(main, DDD_TEXT_STATUS_LIB);
  // All three library names are needed; a description lacking one of them cannot be queried.
  if (probeName.empty() || addressLib.empty() || statusLib.empty()) return false;
  LPWSTR filter = DDD_GetHeaderFieldText(main, 37, 0);
  // The filter is optional: a missing one becomes an empty string and is still passed to the
  // selection.
  const std::string filterText = query::Narrow(filter);
  if (filter != nullptr) GlobalFree(filter);
  // The probe's file is a plain name beside the driver.
  if (probeName.find_first_of(u"\\/") != std::u16string::npos) return false;
  // With separators ruled out above, the joined path stays inside the driver's own folder.
  path += probeName;
  // The first query fixes the probe's path for the process.
  if (!PAGE_ProbeSetModulePath(path.c_str())) return false;
  probe->device = PAGE_ProbeOpenDevice(query::Narrow(addressLib.c_str()).c_str(), query::Narrow(statusLib.c_str()).c_str());
  if (probe->device == nullptr) return false;
  // From here on the probe takes its attributes by address: numbers as pointers to 32-bit values,
  // texts as narrow strings. A return of 0 means success.
  auto set = [](void* device, const char* name, const void* value) { return PAGE_ProbeSetAttribute(device, name, value); };
  auto select = [](void* device, HWND owner, const char* port, const char* model, const char* filter) {
    return PAGE_ProbeSelectDevice(device, owner, port, model, filter);
  };
  bool ready = true;
  // The probe's messages speak the driver's language.
  WCHAR language[8] = {};
  // A size of 5 leaves room for four digits and the terminator. The digits are then read as a
  // decimal number: "1033" grows through 1, 10 and 103 to 1033.
  const int chars = LoadStringW(UTIL_GetResourceModule(), kLanguageString, language, 5);
  int32_t languageId = 0;
  for (int n = 0; n < chars && language[n] >= u'0' && language[n] <= u'9'; ++n) languageId = languageId * 10 + (language[n] - u'0');
  // The language is mandatory: a missing string, or one that does not start with a digit above
  // zero's value, ends the opening. Each later step runs only while ready still holds, so the
  // first failure skips the rest.
  ready = chars > 0 && languageId > 0 && set(probe->device, "_DEVPROBE_LangId", &languageId) == 0;
  ready = ready && set(probe->device, "_DEVPROBE_Mode", &mode) == 0;
  // The full query passes no address and leaves the choice of device to the selection; the other
  // two modes name the device to try.
  if (ready && (mode == PAGE_QUERY_ADDRESS || mode == PAGE_QUERY_TRAYS) && tryAddress != nullptr) {
    ready = set(probe->device, "_DEVPROBE_EWSTryAddress", query::Narrow(tryAddress).c_str()) == 0;
    uint64_t version = 0;
    // A version that cannot be read from the settings is simply not sent, and the probe keeps
    // whatever it uses by itself.
    if (ready && flag57 && ReadNumber(second, kVersion, &version)) {
      // The stored value is one byte wide but the attribute is handed over as a 32-bit number,
      // hence the separate variable.
      const int32_t wide = static_cast<int32_t>(version & 0xFF);
      ready = set(probe->device, "_DEVPROBE_SNMPVersion", &wide) == 0;
    }
    // The tray query runs from an open dialog, so it is given a short timeout and no retries; a
    // device that does not answer then holds up the window less.
    if (ready && mode == PAGE_QUERY_TRAYS) {
      const int32_t timeout = 1;
      const int32_t retries = 0;
      ready = set(probe->device, "_DEVPROBE_RetrTimeout", &timeout) == 0 &&
              set(probe->device, "_DEVPROBE_RetrRetries", &retries) == 0;
    }
  }
  // Unlike the version, the community text is required where the device flag asks for it: an
  // unreadable setting fails the opening.
  if (ready && DDD_HasDeviceFlag(main, kCommunityFlag)) {
    std::u16string community;
    ready = ReadText(second, kCommunity, &community) &&
            set(probe->device, "_DEVPROBE_CommunityName", query::Narrow(community.c_str()).c_str()) == 0;
  }
  // Selecting comes last because the attributes above have to be in place by then. The narrow
  // strings are temporaries that live until the end of this statement, long enough for the call.
  ready = ready && select(probe->device, window, query::Narrow(portName).c_str(), query::Narrow(modelName).c_str(),
                          filterText.c_str()) == 0;
  if (!ready) CloseProbe(probe);
  return ready;
}

// A text record of what the probe reports under `name`.
bool TextRecord(const Probe& probe, const char* name, uint16_t featureId, Setting* setting) {
  // An answer the probe cannot give leaves the setting untouched and returns false, and the
  // callers then give up the whole query.
  Answer answer;
  if (!query::GetValue(probe, query::kAnswerText, name, 0, &answer)) return false;
  setting->featureId = featureId;
  setting->valueType = DMT_TEXT;
  setting->text = answer.text;
  // The size counts bytes with the terminator: a text of 8 characters gives (8 + 1) * 2 = 18.
  setting->size = static_cast<uint32_t>((answer.text.size() + 1) * sizeof(char16_t));
  return true;
}

// The value-table rows of a mapping record: answer value and setting value
// of each, as stored slots with their types.
struct TableRow {
  BYTE answerType = 0;
  uint64_t answer = 0;
  BYTE settingType = 0;
  uint64_t setting = 0;
};

bool ReadTable(const DDD_RECORD* record, std::vector<TableRow>* rows) {
  const DWORD count = DDD_GetEntryCount(record);
  // Entries come in pairs of answer and setting, so an odd count means a malformed table. Counting
  // starts at 1: four entries give the rows 1 with 2 and 3 with 4.
  if (count == 0 || count % 2 != 0) return false;
  for (DWORD n = 1; n < count; n += 2) {
    TableRow row;
    WORD size = 0;
    const void* value = nullptr;
    if (DDD_GetEntry(record, n, &size, &row.answerType, &value) != DDD_OK || value == nullptr ||
        row.answerType == DMT_TEXT) {
      return false;
    }
    // The slots start at zero and take at most 8 bytes, so a shorter value fills the low bytes and
    // leaves the rest at 0.
    std::memcpy(&row.answer, value, size > 8 ? 8 : size);
    if (DDD_GetEntry(record, n + 1, &size, &row.settingType, &value) != DDD_OK || value == nullptr ||
        row.settingType == DMT_TEXT) {
      return false;
    }
    std::memcpy(&row.setting, value, size > 8 ? 8 : size);
    rows->push_back(row);
  }
  return true;
}

// Hands `setting` out as the record's setting value.
bool Give(uint64_t* value, uint64_t setting) {
  *value = setting;
  return true;
}

// The two readings of a row's answer. Equality and threshold rows are compared as signed numbers;
// version and bit-set rows as unsigned ones.
int64_t Signed(const TableRow& row) { return static_cast<int32_t>(DM_ReadValueInt(row.answerType, &row.answer)); }
uint32_t Unsigned(const TableRow& row) { return DM_ReadValueUInt(row.answerType, &row.answer); }

// The setting a table record gives for the device's answers; false when
// it gives none.
bool TableSetting(const Probe& probe, const DDD_DEVINFO_MAP_RECORD* map, WORD flags,
                  const std::vector<std::string>& names, uint16_t index, uint64_t* value) {
  // A table that cannot be read in full gives no setting, even if some of its rows were fine. The
  // tests below may therefore rely on at least one row, as rows[0] and rows.back() need.
  std::vector<TableRow> rows;
  if (!ReadTable(&map->hdr, &rows) || rows.empty()) return false;
  Answer answer;
  // Most methods work on a single answer; this fails when the record names none or several.
  auto one = [&](uint8_t type) { return names.size() == 1 && query::GetValue(probe, type, names[0], index, &answer); };
  if (flags & kVersionMethod) {
    if (names.size() != 3) return false;
    uint32_t composed = 0;
    for (size_t n = 0; n < 3; ++n) {
      if (!query::GetValue(probe, query::kAnswerSigned, names[n], index, &answer)) return false;
      // Packs three answers into one number with eight bits for each: 2, 5 and 7 give 0x020507.
      composed |= answer.number << (16 - 8 * n);
    }
    for (const TableRow& row : rows) {
      // The first row above the device's version wins, so rows have to be in rising order. With
      // rows 0x020000 and 0x030000, version 0x020507 takes the second; an exactly equal row is
      // passed over. A version beyond every row takes the last one.
      if (Unsigned(row) > composed) return Give(value, row.setting & 0xFFFF);
    }
    *value = rows.back().setting & 0xFFFF;
    return true;
  }
  if (flags & kEqualMethod) {
    if (!one(query::kAnswerSigned)) return false;
    for (const TableRow& row : rows) {
      // Needs an exact match; a device answer without a row gives no setting at all.
      if (Signed(row) == static_cast<int32_t>(answer.number)) return Give(value, row.setting & 0xFFFF);
    }
    return false;
  }
  if (flags & kThresholdMethod) {
    if (!one(query::kAnswerSigned)) return false;
    for (const TableRow& row : rows) {
      // Rows are upper bounds in rising order: with 10, 20 and 30, an answer of 15 takes the row
      // of 20, and 20 itself takes it too. Above 30 the last row is used.
      if (Signed(row) >= static_cast<int32_t>(answer.number)) return Give(value, row.setting & 0xFFFF);
    }
    *value = rows.back().setting & 0xFFFF;
    return true;
  }
  if (flags & kBitSetMethod) {
    // Each name supplies one bit of a 32-bit mask, which is why more than 32 cannot be handled.
    if (names.empty() || names.size() > 32) return false;
    uint32_t mask = 0;
    for (size_t n = 0; n < names.size(); ++n) {
      // One unanswered name fails the record, since a missing bit could not be told from a false
      // one.
      if (!query::GetValue(probe, query::kAnswerBoolean, names[n], index, &answer)) return false;
      // The position of the name is the bit: true, false, true gives 1 + 4 = 5.
      if (answer.number != 0) mask |= 1u << n;
    }
    *value = 0;
    // The whole mask must match a row. No match is still a result here, the setting 0, unlike the
    // equality methods.
    for (const TableRow& row : rows) {
      if (Unsigned(row) == mask) return Give(value, row.setting & 0xFF);
    }
    return true;
  }
  if (flags & kEqual8Method) {
    if (!one(query::kAnswerSigned)) return false;
    for (const TableRow& row : rows) {
      // Works like the other equality method but keeps just the low 8 bits of the row's setting.
      if (Signed(row) == static_cast<int32_t>(answer.number)) return Give(value, row.setting & 0xFF);
    }
    return false;
  }
  if (flags & kCompareMethod) {
    // The type of the first row's answer decides how the device is asked and how all rows are
    // compared, so the rows of such a table have to agree in type.
    const BYTE type = rows[0].answerType;
    const uint8_t asked = type == 1 ? query::kAnswerBoolean : type == 5 ? query::kAnswerUnsigned
                        : type == 4 ? query::kAnswerSigned : 0;
    if (asked == 0 || !one(asked)) return false;
    if (flags & kCompareInverted) {
      *value = (Unsigned(rows[0]) & answer.number) == 0 ? 1 : 0;
      return true;
    }
    uint64_t slot = 0;
    // The answer is first brought into the stored form of the row's type, so that the comparison
    // sees two slots of the same kind.
    DM_StoreValue(static_cast<SHORT>(type), &slot, &answer.number);
    for (const TableRow& row : rows) {
      if (DM_CompareValues(type, &row.answer, &slot) == 0) return Give(value, row.setting);
    }
    return false;
  }
  return false;
}

// The setting of one mapping record in the full query; false for none.
bool AskedSetting(const Probe& probe, const DDD_DEVINFO_MAP_RECORD* map, WORD flags, Setting* setting) {
  std::vector<std::string> names;
  // Value texts are counted from 1. Each is copied, so the names do not depend on the record's
  // memory.
  for (DWORD n = 1; n <= map->texts.count; ++n) {
    LPCWSTR text = nullptr;
    if (DDD_DevInfoGetValueText(&map->hdr, n, &text) != DDD_OK) return false;
    names.push_back(query::Narrow(text));
  }
  // Without the index flag the first instance, index 0, is asked for.
  const uint16_t index = (flags & kUseIndex) ? map->number4 : 0;
  setting->featureId = map->number2;
  setting->valueType = map->valueType;
  setting->size = map->valueSize;
  // The record either asks for one plain answer, stored directly, or names the table kind, where
  // the rows translate the answer.
  const uint8_t type = map->number3;
  if (type == query::kAnswerBoolean || type == query::kAnswerSigned || type == query::kAnswerUnsigned ||
      type == query::kAnswerText) {
    Answer answer;
    if (names.size() != 1 || !query::GetValue(probe, type, names[0], index, &answer)) return false;
    // The device was asked and did answer, but the answer itself is not put into the setting; the
    // record still counts as made.
    if (flags & kNoStore) return true;
    // A text carries its own size, so the size given in the mapping record is replaced.
    if (setting->valueType == DMT_TEXT) {
      setting->text = answer.text;
      setting->size = static_cast<uint32_t>((answer.text.size() + 1) * sizeof(char16_t));
      return true;
    }
    // A text answer has no number to convert, so it cannot serve a numeric setting.
    if (type == query::kAnswerText) return false;
    return DM_StoreValue(static_cast<SHORT>(setting->valueType), &setting->number, &answer.number) != 0;
  }
  if (type != kAnswerTable || setting->valueType == DMT_TEXT) return false;
  uint64_t value = 0;
  if (!TableSetting(probe, map, flags, names, index, &value)) return false;
  // Converts the table's value to the type the record declares; a conversion that fails means no
  // setting.
  return DM_StoreValue(static_cast<SHORT>(setting->valueType), &setting->number, &value) != 0;
}

// Every mapping record's setting, by its kind into the option or the
// other answers. Mode 3 asks nothing: the stored settings stand in.
void ReadDeviceInformation(const Probe& probe, DDD_MODEL* model, int32_t mode, const void* second,
                           std::vector<Setting>* options, std::vector<Setting>* others) {
  if (mode != PAGE_QUERY_FULL && mode != PAGE_QUERY_TRAYS) return;
  const DWORD count = DDD_GetRecordCount(model->mainReader, DDD_REC_DEVINFO_MAP);
  // Records are numbered from 1. One that cannot be read, or yields no setting, is left out
  // without failing the query.
  for (DWORD n = 1; n <= count; ++n) {
    DDD_RECORD* record = nullptr;
    if (DDD_ReadRecordByIndex(DDD_MODE_FULL, model->mainReader, model->linkedReader, DDD_REC_DEVINFO_MAP, n,
                              &record) != DDD_OK ||
        record == nullptr) {
      continue;
    }
    const auto* map = reinterpret_cast<const DDD_DEVINFO_MAP_RECORD*>(record);
    WORD flags = 0;
    Setting setting;
    bool made = false;
    if (DDD_GetRecordFlags(record, &flags) == DDD_OK) {
      if (mode == PAGE_QUERY_FULL) {
        made = AskedSetting(probe, map, flags, &setting);
      } else {
        DM_VALUE_TYPE type = 0;
        uint32_t size = 0;
        // The stored value, type and size are taken over as they are. Text settings are refused by
        // ReadNumber and thus do not appear in a tray query.
        made = ReadNumber(second, map->number2, &setting.number, &type, &size);
        setting.featureId = map->number2;
        setting.valueType = type;
        setting.size = size;
      }
    }
    if (made) (map->number1 == kOptionKind ? options : others)->push_back(setting);
    // Freed on every pass, after the last use of map, which points into this record.
    DDD_FreeRecord(&record, -1);
  }
}

// Frees the text a record owns.
void FreeRecordText(FEATURE_VALUE_REC* record) {
  // The value field of a text record holds a pointer to global memory; for other types it is the
  // number itself and must not be freed. Clearing it makes a second call harmless.
  if (record != nullptr && record->valueType == DMT_TEXT && record->value != 0) {
    GlobalFree(reinterpret_cast<void*>(static_cast<uintptr_t>(record->value)));
    record->value = 0;
  }
}

bool Fill(const Setting& setting, FEATURE_VALUE_REC* record) {
  record->featureId = setting.featureId;
  record->valueType = setting.valueType;
  record->size = setting.size;
  record->value = setting.number;
  if (setting.valueType != DMT_TEXT) return true;
  // Each record gets its own copy of the text, since the Setting it comes from is gone once the
  // query returns.
  LPWSTR text = UI_CopyText(setting.text.c_str());
  record->value = reinterpret_cast<uintptr_t>(text);
  return text != nullptr;
}

// Returns null both for an absent setting and for a failed allocation; the caller tells them apart
// by whether it had a setting to pass.
FEATURE_VALUE_REC* NewRecord(const Setting* setting) {
  if (setting == nullptr) return nullptr;
  auto* record = static_cast<FEATURE_VALUE_REC*>(GlobalAlloc(GPTR, sizeof(FEATURE_VALUE_REC)));
  if (record != nullptr && !Fill(*setting, record)) {
    GlobalFree(record);
    return nullptr;
  }
  return record;
}

bool NewList(const std::vector<Setting>& settings, uint32_t* count, FEATURE_VALUE_REC** list) {
  *count = 0;
  *list = nullptr;
  // No settings is a valid outcome: a count of 0 and a null list.
  if (settings.empty()) return true;
  *list = static_cast<FEATURE_VALUE_REC*>(GlobalAlloc(GPTR, settings.size() * sizeof(FEATURE_VALUE_REC)));
  if (*list == nullptr) return false;
  for (const Setting& setting : settings) {
    // The count grows only after a record has been filled, so on failure it covers exactly the
    // finished ones. The list is left with the caller, whose cleanup frees it.
    if (!Fill(setting, &(*list)[*count])) return false;
    ++*count;
  }
  return true;
}

// Releases a list from NewList: first the texts of the counted records, then the block. A null
// list is accepted.
void FreeList(uint32_t count, FEATURE_VALUE_REC* list) {
  if (list == nullptr) return;
  for (uint32_t n = 0; n < count; ++n) FreeRecordText(&list[n]);
  GlobalFree(list);
}

void FreeSingle(FEATURE_VALUE_REC* record) {
  if (record == nullptr) return;
  FreeRecordText(record);
  GlobalFree(record);
}

// Custom paper codes of rows 1-5 and 6-20.
uint16_t RowCode(int32_t row) { return static_cast<uint16_t>(row <= 5 ? 261 + row : 281 + row); }

}  // namespace

extern "C" {

// Works in two ways. An index of 0 asks for the number of rows, returned in the index itself, and
// all other outputs must then be null. An index from 1 up to that number reads that row into
// whichever outputs are given.
int PAGE_GetInstallOptionRow(int32_t* index, const void* second, uint16_t* code, uint16_t* width,
                             uint16_t* length, LPWSTR name) {
  if (index == nullptr) return 0;
  if (*index == 0) {
    if (code != nullptr || width != nullptr || length != nullptr || name != nullptr) return 0;
    *index = PAGE_CUSTOM_PAPER_ROWS;
    return 1;
  }
  const int32_t row = *index;
  if (row < 1 || row > PAGE_CUSTOM_PAPER_ROWS || second == nullptr) return 0;
  uint64_t w = 0;
  uint64_t l = 0;
  // Width, length and name each have a block of settings numbered by row: row 3 uses 5891, 5911
  // and 5931. Width and length must both be readable even when the caller wants neither.
  if (!ReadNumber(second, static_cast<uint16_t>(5888 + row), &w) ||
      !ReadNumber(second, static_cast<uint16_t>(5908 + row), &l)) {
    return 0;
  }
  if (name != nullptr) {
    std::u16string text;
    if (!ReadText(second, static_cast<uint16_t>(5928 + row), &text)) return 0;
    // The caller's name buffer needs room for 32 characters: up to 31 of the name, longer ones
    // being cut, and the terminator.
    const size_t chars = text.size() < 31 ? text.size() : 31;
    std::memcpy(name, text.data(), chars * sizeof(char16_t));
    name[chars] = 0;
  }
  // The codes run in two ranges: row 5 gives 266, row 6 jumps to 287 and row 20 gives 301.
  if (code != nullptr) *code = RowCode(row);
  if (width != nullptr) *width = static_cast<uint16_t>(w);
  if (length != nullptr) *length = static_cast<uint16_t>(l);
  return 1;
}

// Reads all custom paper rows into an array that must hold PAGE_CUSTOM_PAPER_ROWS entries. A
// single unreadable row makes the result 0, and the rows filled up to then do not count.
int32_t PAGE_ReadCustomPaperRows(const void* second, PAGE_PAPER_ROW* rows) {
  int32_t count = 0;
  if (rows == nullptr || !PAGE_GetInstallOptionRow(&count, nullptr, nullptr, nullptr, nullptr, nullptr)) return 0;
  for (int32_t n = 1; n <= count; ++n) {
    // The row number is passed by pointer because the same parameter also returns the count, so
    // the loop hands over a copy.
    int32_t index = n;
    PAGE_PAPER_ROW& row = rows[n - 1];
    if (!PAGE_GetInstallOptionRow(&index, second, &row.code, &row.width, &row.length, nullptr)) return 0;
  }
  return count;
}

int PAGE_QueryDeviceConfig(HWND window, DDD_MODEL* model, LPCWSTR portName, LPCWSTR modelName,
                           LPCWSTR deviceName, const void* second, int32_t rowCount, const PAGE_PAPER_ROW* rows,
                           int32_t mode, LPCWSTR tryAddress, DEVICE_QUERY_RESULT** result) {
  (void)deviceName;
  if (result == nullptr) return 0;
  *result = nullptr;
  // Only the full and the tray query are served here; the address query has its own function.
  if (model == nullptr || model->mainReader == nullptr || (mode != PAGE_QUERY_FULL && mode != PAGE_QUERY_TRAYS)) {
    return 0;
  }
  if (rowCount < 0 || (rowCount > 0 && rows == nullptr)) return 0;
  // Only an address of the accepted forms reaches the device probe.
  if (mode == PAGE_QUERY_TRAYS && (tryAddress == nullptr || !PAGE_CheckDeviceAddress(tryAddress))) return 0;
  Probe probe;
  if (!OpenProbe(window, model, portName, modelName, second, mode, mode == PAGE_QUERY_TRAYS ? tryAddress : nullptr,
                 &probe)) {
    return 0;
  }
  DDD_READER* main = model->mainReader;
  bool ok = true;
  std::unique_ptr<Setting> address, community, version;
  if (mode == PAGE_QUERY_FULL) {
    // The full query also reports how the device was reached: its address and, where the device
    // flags call for them, community and version. Each is mandatory once asked for. A pointer left
    // null means the item was not part of the query.
    address.reset(new Setting);
    ok = TextRecord(probe, "_DEVPROBE_NetworkAddress", kAddress, address.get());
    if (ok && DDD_HasDeviceFlag(main, kCommunityFlag)) {
      community.reset(new Setting);
      ok = TextRecord(probe, "_DEVPROBE_CommunityName", kCommunity, community.get());
    }
    if (ok && DDD_HasDeviceFlag(main, kVersionFlag)) {
      Answer answer;
      ok = query::GetValue(probe, query::kAnswerSigned, "_DEVPROBE_SNMPVersion", 0, &answer);
      version.reset(new Setting);
      version->featureId = kVersion;
      version->valueType = 8;
      version->size = 1;
      // Recorded as a one-byte value, so the answer is cut to its low 8 bits.
      version->number = answer.number & 0xFF;
    }
  }
  std::vector<Setting> options, others, trays;
  if (ok) {
    // The options have to be collected first, because the tray query takes them as input.
    ReadDeviceInformation(probe, model, mode, second, &options, &others);
    ok = query::QueryTraySettings(probe, model, rowCount, rows, options, &trays);
  }
  // The device is closed on success and failure alike; nothing after this point needs it.
  CloseProbe(&probe);
  if (!ok) return 0;
  // Zero-filled memory matters here: counts and pointers not yet set stay 0 and null, so the
  // result can be freed at any stage of its making.
  auto* out = static_cast<DEVICE_QUERY_RESULT*>(GlobalAlloc(GPTR, sizeof(DEVICE_QUERY_RESULT)));
  if (out == nullptr) return 0;
  out->address = NewRecord(address.get());
  out->community = NewRecord(community.get());
  out->version = NewRecord(version.get());
  // A null record is an error only where there was a setting to copy. The lists are built in turn,
  // and the first failure leaves the later ones empty.
  const bool made = (address == nullptr || out->address != nullptr) &&
                    (community == nullptr || out->community != nullptr) &&
                    (version == nullptr || out->version != nullptr) &&
                    NewList(options, &out->optionCount, &out->options) &&
                    NewList(trays, &out->trayCount, &out->trays) && NewList(others, &out->otherCount, &out->others);
  if (!made) {
    PAGE_FreeDeviceQueryResult(out);
    return 0;
  }
  *result = out;
  return 1;
}

int PAGE_QueryDeviceAddress(HWND window, DDD_MODEL* model, LPCWSTR portName, LPCWSTR modelName, const void* second,
                            LPCWSTR tryAddress, LPWSTR out, DWORD chars) {
  if (out == nullptr || chars == 0 || tryAddress == nullptr || model == nullptr || model->mainReader == nullptr) {
    return 0;
  }
  // From here on every failure leaves the caller with an empty string.
  out[0] = 0;
  // Only an address of the accepted forms reaches the device probe.
  if (!PAGE_CheckDeviceAddress(tryAddress)) return 0;
  Probe probe;
  if (!OpenProbe(window, model, portName, modelName, second, PAGE_QUERY_ADDRESS, tryAddress, &probe)) return 0;
  Setting address;
  const bool read = TextRecord(probe, "_DEVPROBE_NetworkAddress", kAddress, &address);
  CloseProbe(&probe);
  // An address that does not fit with its terminator is refused, not cut: 15 characters need a
  // buffer of at least 16.
  if (!read || address.text.empty() || address.text.size() >= chars) return 0;
  // The string's copy function adds no terminator, so it is set on the next line.
  address.text.copy(out, address.text.size());
  out[address.text.size()] = 0;
  return 1;
}

// Releases the result with the records, lists and texts it owns. It also takes a partly built
// result, as PAGE_QueryDeviceConfig passes one when memory runs out.
int PAGE_FreeDeviceQueryResult(DEVICE_QUERY_RESULT* result) {
  if (result == nullptr) return 0;
  FreeSingle(result->address);
  FreeSingle(result->community);
  FreeSingle(result->version);
  FreeList(result->optionCount, result->options);
  FreeList(result->trayCount, result->trays);
  FreeList(result->otherCount, result->others);
  GlobalFree(result);
  return 1;
}

int PAGE_RunDeviceQuery(UI_HANDLER_CTX* context, const CTRL_DESC* row) {
  (void)row;
  if (context == nullptr || context->devmode == nullptr || context->second == nullptr) return 0;
  UI_SHEET_STATE* state = UI_WndGetState(context->window);
  DDD_MODEL* model = UI_CtxGetModel(context);
  if (state == nullptr || model == nullptr) return 0;
  std::u16string modelName, deviceName, address;
  int64_t bidi = 0;
  // Reads a text from the dialog's current settings, with the devmode included, since the model
  // and device names are asked for along with the address.
  auto text = [&](uint16_t id, std::u16string* out) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    if (DM_GetValue(id, context->devmode, context->second, &type, &length, &slot) != DMR_OK || type != DMT_TEXT ||
        slot.p == nullptr) {
      return false;
    }
    const auto* chars = static_cast<const char16_t*>(slot.p);
    for (uint32_t n = 0; n < length / 2 && chars[n] != 0; ++n) out->push_back(chars[n]);
    return true;
  };
  if (!text(kModelName, &modelName) || !text(kDeviceName, &deviceName) || !UI_CtxGetFeature(context, kBidi, &bidi) ||
      !text(kAddress, &address)) {
    return 0;
  }
  // Runs only for devices that have the version flag and with a bidi setting other than 0;
  // otherwise no device is contacted.
  if (!DDD_HasDeviceFlag(model->mainReader, kVersionFlag) || bidi == 0) return 0;
  PAGE_PAPER_ROW rows[PAGE_CUSTOM_PAPER_ROWS] = {};
  // Unreadable paper rows give a count of 0, which the query accepts; it then runs without custom
  // papers.
  const int32_t count = PAGE_ReadCustomPaperRows(context->second, rows);
  DEVICE_QUERY_RESULT* result = nullptr;
  if (!PAGE_QueryDeviceConfig(context->window, model, state->portName, modelName.c_str(), deviceName.c_str(),
                              context->second, count, rows, PAGE_QUERY_TRAYS, address.c_str(), &result)) {
    return 0;
  }
  // Only the tray settings are written back; the options and others in the result came from the
  // stored settings to begin with. Records without a feature number are passed over.
  for (uint32_t n = 0; n < result->trayCount; ++n) {
    const FEATURE_VALUE_REC& tray = result->trays[n];
    if (tray.featureId == 0) continue;
    DM_VALUE_SLOT slot{};
    // The slot takes the value's raw 8 bytes, which are a number or, for a text, a pointer into
    // the result. The result is therefore freed only after the loop.
    std::memcpy(&slot, &tray.value, sizeof(tray.value));
    DM_PutValue(tray.featureId, context->devmode, context->second, static_cast<INT>(tray.size), tray.valueType, &slot);
  }
  PAGE_FreeDeviceQueryResult(result);
  return 1;
}

}  // extern "C"
