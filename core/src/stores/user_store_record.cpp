// The per-user settings record: its model defaults, reading it from the
// user's key or the printer-wide copy (older versions converted), saving the
// sections a caller changed, and the reset of printer-option values.
//
// The printer-wide copy is shared by every user of the printer: the pass
// codes of the record (kept scrambled) never go there, and any found there
// are not handed to a user.
#include <cstring>
#include <initializer_list>

#include "core/feature_table.h"
#include "core/forms.h"
#include "core/printer_data.h"
#include "core/user_store.h"
#include "core/value_access.h"
#include "store_internal.h"

using namespace store;

namespace {

// The scrambled pass-code fields of the record.
const DWORD kPassCodeFeatures[] = {5159, 5161, 5175, 5182, 5185};

void Put16(BYTE* at, WORD v) {
  at[0] = static_cast<BYTE>(v);
  at[1] = static_cast<BYTE>(v >> 8);
}
WORD Get16(const BYTE* at) { return static_cast<WORD>(at[0] | (at[1] << 8)); }

struct SectionSpan {
  DWORD flag;
  DWORD offset;
  DWORD size;
};
const SectionSpan kSections[] = {
    {USI_SECTION_A, USI_OFFSET_A, USI_SIZE_A},
    {USI_SECTION_B, USI_OFFSET_B, USI_SIZE_B},
    {USI_SECTION_C, USI_OFFSET_C, USI_SIZE_C},
};

void CopySection(BYTE* to, const BYTE* from, DWORD flag) {
  for (const SectionSpan& s : kSections) {
    if (s.flag == flag) memcpy(to + s.offset, from + s.offset, s.size);
  }
}

void ClearPassCodes(BYTE* record) {
  for (DWORD section : {USI_SECTION_A, USI_SECTION_B, USI_SECTION_C}) {
    DWORD n = 0;
    const USI_FIELD* fields = DM_GetUserSettingInfoFields(section, &n);
    for (DWORD i = 0; i < n; ++i) {
      for (DWORD id : kPassCodeFeatures) {
        if (fields[i].featureId == id) memset(record + fields[i].offset, 0, fields[i].size);
      }
    }
  }
}

// Where a stored record came from.
enum class Source { kNone, kUser, kPrinter };

}  // namespace

extern "C" {

int DM_DefaultUserSettingInfo(HANDLE /*printer*/, DDD_MODEL* model, void* record) {
  if (!model || !record) return 0;
  auto* r = static_cast<BYTE*>(record);
  Put16(r + USI_OFFSET_FLAGS, USI_SECTIONS_ALL);
  Put16(r + USI_OFFSET_SIZE_A, USI_SIZE_A);
  Put16(r + USI_OFFSET_SIZE_B, USI_SIZE_B);
  Put16(r + USI_OFFSET_SIZE_C, USI_SIZE_C);
  for (DWORD section : {USI_SECTION_A, USI_SECTION_B, USI_SECTION_C}) {
    DWORD n = 0;
    const USI_FIELD* fields = DM_GetUserSettingInfoFields(section, &n);
    for (DWORD i = 0; i < n; ++i) {
      const USI_FIELD& f = fields[i];
      ULONG_PTR value = 0;
      DWORD type = 0;
      DDD_MODEL_STATUS status = DDD_MODEL_OK;
      if (!DDD_GetFeatureDefault(model, f.featureId, &value, &type, &status)) {
        if (status == DDD_MODEL_MISSING) continue;  // no default: the field stays
        return 0;
      }
      BYTE* at = r + f.offset;
      if (type == DMT_TEXT) {
        const auto* text = reinterpret_cast<LPCWSTR>(value);
        const size_t room = f.size / sizeof(WCHAR);
        size_t n2 = TextLength(text);
        if (n2 + 1 > room) n2 = room - 1;  // cut to the field, terminator kept
        memset(at, 0, f.size);
        for (size_t k = 0; k < n2; ++k) Put16(at + 2 * k, text[k]);
        DDD_FreeFeatureDefault(value, type);
      } else {
        // A number in its field's low bytes; a field wider than a number
        // (a model that gives a number for a text) is zero behind it.
        const uint64_t v = value;
        memset(at, 0, f.size);
        for (WORD k = 0; k < f.size && k < sizeof(v); ++k) at[k] = static_cast<BYTE>(v >> (8 * k));
      }
    }
  }
  return 1;
}

int STORE_HasUserSettingInfo(HANDLE printer, DDD_MODEL* model) {
  void* data = nullptr;
  DWORD size = 0;
  if (STORE_ReadUserValueAlloc(printer, model, &data, &size, REG_BINARY, nullptr, STORE_VALUE_USER_SETTING_INFO) !=
      0) {
    return 0;
  }
  Free(data);
  return 1;
}

int STORE_ReadUserSettingInfo(HANDLE printer, DDD_MODEL* model, void* record, DWORD flags, int oldLayoutMark) {
  if (!model || !record) return 0;
  auto* out = static_cast<BYTE*>(record);
  Block stored;
  DWORD storedBytes = 0;
  Source source = Source::kNone;
  if (!(flags & USI_PRINTER_WIDE)) {
    void* data = nullptr;
    const int rc =
        STORE_ReadUserValueAlloc(printer, model, &data, &storedBytes, REG_BINARY, nullptr, STORE_VALUE_USER_SETTING_INFO);
    if (rc == 0) {
      stored.p = static_cast<BYTE*>(data);
      source = Source::kUser;
    } else if (rc != 1) {
      return 0;
    }
  }
  if (source == Source::kNone) {
    DWORD size = 0;
    if (STORE_ReadChunksByKind(printer, STORE_KIND_USER_SETTING_INFO, nullptr, &size) && size) {
      Block copy(size > USI_BYTES ? size : USI_BYTES);
      DWORD got = size;
      if (copy.p && STORE_ReadChunksByKind(printer, STORE_KIND_USER_SETTING_INFO, copy.p, &got)) {
        stored.p = copy.Release();
        storedBytes = got;
        source = Source::kPrinter;
      }
    }
  }
  if (!DM_DefaultUserSettingInfo(printer, model, out)) return 0;
  Block defaults(USI_BYTES);
  if (!defaults.p) return 0;
  memcpy(defaults.p, out, USI_BYTES);
  if (source != Source::kNone) {
    if (!DM_UpgradeUserSettingInfo(stored.p, storedBytes, out, oldLayoutMark)) {
      memcpy(out, defaults.p, USI_BYTES);  // an unknown version: the defaults
    }
    if (source == Source::kPrinter) {
      Put16(out + USI_OFFSET_FLAGS, USI_SECTION_A);
      // No pass code of another user: the defaults stand in for them.
      for (DWORD id : kPassCodeFeatures) {
        for (DWORD section : {USI_SECTION_A, USI_SECTION_B, USI_SECTION_C}) {
          DWORD n = 0;
          const USI_FIELD* fields = DM_GetUserSettingInfoFields(section, &n);
          for (DWORD i = 0; i < n; ++i) {
            if (fields[i].featureId == id) {
              memcpy(out + fields[i].offset, defaults.p + fields[i].offset, fields[i].size);
            }
          }
        }
      }
    }
  }
  const WORD present = Get16(out + USI_OFFSET_FLAGS);
  for (const SectionSpan& s : kSections) {
    if (!(present & s.flag)) CopySection(out, defaults.p, s.flag);
  }
  return 1;
}

int STORE_LoadUserSettingInfo(HANDLE printer, DDD_MODEL* model, void* record, DWORD flags, int oldLayoutMark) {
  const int rc = STORE_ReadUserSettingInfo(printer, model, record, flags, oldLayoutMark);
  if (!(flags & USI_SECTION_A) || !rc) return rc;
  auto* out = static_cast<BYTE*>(record);
  const WORD present = Get16(out + USI_OFFSET_FLAGS);
  if (present & USI_SECTION_A) return rc;
  Block second(USI_BYTES);
  if (!second.p) return 0;
  const int again = STORE_ReadUserSettingInfo(printer, model, second.p, USI_PRINTER_WIDE | USI_SECTION_A, oldLayoutMark);
  CopySection(out, second.p, USI_SECTION_A);
  Put16(out + USI_OFFSET_FLAGS, static_cast<WORD>(present | USI_SECTION_A));
  return again;
}

int STORE_SaveUserSettingInfo(HANDLE printer, DDD_MODEL* model, void* record, DWORD flags) {
  if (!printer || !model || !record) return 0;
  auto* r = static_cast<BYTE*>(record);
  const WORD sections = static_cast<WORD>(flags & 0xFF);
  if (flags & USI_PRINTER_WIDE) {
    Put16(r + USI_OFFSET_FLAGS, sections);
    Block shared(USI_BYTES);
    if (!shared.p) return 0;
    memcpy(shared.p, r, USI_BYTES);
    ClearPassCodes(shared.p);
    return STORE_WriteChunksByKind(printer, shared.p, USI_BYTES, STORE_KIND_USER_SETTING_INFO);
  }
  if ((flags & USI_SECTIONS_ALL) != USI_SECTIONS_ALL) {
    void* data = nullptr;
    DWORD size = 0;
    const int rc = STORE_ReadUserValueAlloc(printer, model, &data, &size, REG_BINARY, nullptr, STORE_VALUE_USER_SETTING_INFO);
    if (rc == 1) {
      Put16(r + USI_OFFSET_FLAGS, sections);
    } else if (rc == 0) {
      Block stored(USI_BYTES);
      bool ok = stored.p != nullptr;
      const WORD version = size >= 2 ? Get16(static_cast<BYTE*>(data)) : 0;
      if (ok && version == USI_VERSION && size >= USI_BYTES) {
        memcpy(stored.p, data, USI_BYTES);
      } else if (ok) {
        // Older or unknown: into a record of the model defaults first.
        ok = DM_DefaultUserSettingInfo(printer, model, stored.p) == 1;
        if (ok) DM_UpgradeUserSettingInfo(data, size, stored.p, 0);
      }
      Free(data);
      if (!ok) return 0;
      if (!(flags & USI_SECTION_B)) CopySection(r, stored.p, USI_SECTION_B);
      if (!(flags & USI_SECTION_C)) CopySection(r, stored.p, USI_SECTION_C);
      if (!(flags & USI_SECTION_A)) CopySection(r, stored.p, USI_SECTION_A);
      Put16(r + USI_OFFSET_FLAGS, static_cast<WORD>(sections | Get16(stored.p + USI_OFFSET_FLAGS)));
    } else {
      return 0;
    }
  }
  return STORE_WriteUserValue(printer, model, r, USI_BYTES, REG_BINARY, nullptr, STORE_VALUE_USER_SETTING_INFO);
}

int STORE_DeleteUserSettingInfo(HANDLE printer, DDD_MODEL* model) {
  return STORE_DeleteUserValue(printer, model, nullptr, STORE_VALUE_USER_SETTING_INFO);
}

int DM_SyncPrinterOptions(HANDLE printer, DDD_MODEL* model, void* second, BOOL* changed) {
  if (changed) *changed = FALSE;
  if (!printer || !model || !second) return 0;
  const DM_SETTINGS_SERVICES* services = DM_GetSettingsServices();
  if (!services || !services->applyUserSettingInfo) return 0;
  Block printerWide(DM_SECOND_BUFFER_BYTES);
  if (!printerWide.p || !DM_GetUpgradedPrinterSettings(printer, printerWide.p, model)) return 0;
  bool differs = false;
  for (DM_FEATURE_ID id : {DM_FEATURE_ID(5168), DM_FEATURE_ID(5169)}) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT mine;
    DM_VALUE_SLOT theirs;
    mine.u = 0;
    theirs.u = 0;
    if (DM_GetValue(id, nullptr, second, &type, &length, &mine) != DMR_OK ||
        DM_GetValue(id, nullptr, printerWide.p, &type, &length, &theirs) != DMR_OK) {
      return 0;
    }
    differs = differs || mine.u != theirs.u;
  }
  if (!differs) return 1;
  Block record(USI_BYTES);
  if (!record.p || !DM_DefaultUserSettingInfo(printer, model, record.p)) return 0;
  // Into a copy first, so that a failing write leaves the buffer as it was.
  Block work(DM_SECOND_BUFFER_BYTES);
  if (!work.p) return 0;
  memcpy(work.p, second, DM_SECOND_BUFFER_BYTES);
  if (!services->applyUserSettingInfo(work.p, record.p, USI_SECTION_C)) return 0;
  memcpy(second, work.p, DM_SECOND_BUFFER_BYTES);
  if (changed) *changed = TRUE;
  return 1;
}

}  // extern "C"
