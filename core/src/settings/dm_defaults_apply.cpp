// The defaults walk: every feature's present value is resolved against the
// constraints, one conflict at a time, with the retry list that stops a
// conflict that cannot be settled from asking for new runs forever.
#include "core/constraints.h"
#include "core/item_lists.h"
#include "dm_defaults_internal.h"
#include "win/heap.h"
#include "win/module.h"
#include "win/winuser.h"

namespace {

// The retry entry of a feature, or NULL.
DM_DEFAULTS_RETRY_ENTRY* FindRetry(DM_DEFAULTS_RETRY_ENTRY* retry, DM_FEATURE_ID id) {
  for (DWORD i = 0; i < DM_RETRY_ENTRIES; ++i) {
    if (retry[i].featureId == id) return &retry[i];
  }
  return nullptr;
}

void FreeIds(DM_FEATURE_ID** ids) {
  if (ids && *ids) {
    GlobalFree(*ids);
    *ids = nullptr;
  }
}

// "DDMID = 0x<hex><text>".
void FormatDefaultSetError(DM_FEATURE_ID id, LPCWSTR text, WCHAR* out, size_t outChars) {
  static const WCHAR kPrefix[] = u"DDMID = 0x";
  size_t n = 0;
  for (const WCHAR* p = kPrefix; *p && n + 1 < outChars; ++p) out[n++] = *p;
  WCHAR digits[5];
  size_t d = 0;
  DWORD v = id;
  do {
    const DWORD nibble = v & 0xF;
    digits[d++] = static_cast<WCHAR>(nibble < 10 ? u'0' + nibble : u'a' + nibble - 10);
    v >>= 4;
  } while (v && d < 5);
  while (d && n + 1 < outChars) out[n++] = digits[--d];
  for (const WCHAR* p = text; p && *p && n + 1 < outChars; ++p) out[n++] = *p;
  out[n] = 0;
}

// Tells the user which default could not be set. False when the text of
// the message cannot be loaded (then nothing is shown).
bool ShowDefaultSetError(HMODULE resourceModule, HWND owner, DM_FEATURE_ID id) {
  WCHAR text[DM_DEFAULT_SET_ERROR_CHARS + 1] = {};
  if (!resourceModule ||
      LoadStringW(resourceModule, DM_IDS_DEFAULT_SET_ERROR, text, DM_DEFAULT_SET_ERROR_CHARS + 1) <= 0) {
    return false;
  }
  WCHAR message[DM_DEFAULT_SET_ERROR_CHARS + 32];
  FormatDefaultSetError(id, text, message, sizeof(message) / sizeof(message[0]));
  MessageBoxW(owner, message, DM_DEFAULT_SET_ERROR_TITLE, MB_OK | MB_ICONERROR);
  return true;
}

}  // namespace

extern "C" {

int DM_ApplyModelDefaults(HMODULE resourceModule, HANDLE printer, DDD_MODEL* model, void* devmode, void* second,
                          DM_FEATURE_ID** changedIds, HWND owner, DM_DEFAULTS_RETRY_ENTRY* retry, WORD* lastFeature) {
  if (!retry || !lastFeature) return DM_APPLY_FAILED;
  for (DWORD i = 0; i < DM_RETRY_ENTRIES; ++i) retry[i].marked = 0;
  VALUE_SET* set = CST_ValueSetCreate();
  if (!set) return DM_APPLY_FAILED;

  int result = DM_APPLY_DONE;
  bool again = false;
  for (DWORD g = 0; g < DM_DEFAULT_GROUP_COUNT && result == DM_APPLY_DONE && !again; ++g) {
    const DM_FEATURE_ENTRY* entries = nullptr;
    DWORD count = 0;
    if (!DM_GetDefaultGroup(g, &entries, &count, nullptr)) break;
    for (DWORD i = 0; i < count; ++i) {
      const DM_FEATURE_ID d = entries[i].id;
      const DM_FEATURE_ENTRY* entry = nullptr;
      DM_STAMP_BLOCK* stamps = nullptr;
      DDD_ITEMS* header =
          DDD_CreateFeatureItemHeader(printer, model, d, resourceModule, DDD_ITEMS_MM, devmode, second, &entry, &stamps);
      DM_FreeStampBlock(stamps);
      if (!header) continue;

      DM_VALUE_TYPE type = 0;
      uint32_t length = 0;
      DM_VALUE_SLOT value{};
      if (DM_GetValue(d, devmode, second, &type, &length, &value) != DMR_OK || header->displayKind == DDD_KIND_NONE) {
        DDD_FreeItems(header);
        result = DM_APPLY_FAILED;
        break;
      }
      if (header->displayKind == DDD_KIND_RANGE || header->displayKind == DDD_KIND_RANGE6) {
        DDD_FreeItems(header);
        continue;
      }

      // Only the list of the conflict that ends this run goes back to the
      // caller; the others are dropped as they come.
      FreeIds(changedIds);
      CST_ResultReset(set);
      if (CST_ResolveFeatureChange(CST_MODE_DEFAULTS, printer, model, devmode, second, nullptr, d, type, &value, set,
                                   changedIds, 0) != CST_OK) {
        DDD_FreeItems(header);
        result = DM_APPLY_FAILED;
        break;
      }
      if (set->code == 0) {
        DDD_FreeItems(header);
        FreeIds(changedIds);
        continue;
      }
      if (DM_DEFAULTS_RETRY_ENTRY* known = FindRetry(retry, d)) {
        known->marked = 1;
        const int freed = DDD_FreeItems(header);
        FreeIds(changedIds);
        if (!freed) {
          result = DM_APPLY_FAILED;
          break;
        }
        continue;
      }
      if (d == *lastFeature) {
        // The second conflict in a row of the same feature: it is passed
        // over on the next runs, and reported when it still conflicts then.
        DM_DEFAULTS_RETRY_ENTRY* slot = FindRetry(retry, 0);
        if (!slot) {
          DDD_FreeItems(header);
          FreeIds(changedIds);
          result = DM_APPLY_FAILED;
          break;
        }
        slot->featureId = d;
        slot->marked = 1;
      }
      *lastFeature = d;
      DDD_FreeItems(header);
      again = true;
      break;
    }
  }

  if (result == DM_APPLY_DONE && !again) {
    for (DWORD i = 0; i < DM_RETRY_ENTRIES; ++i) {
      if (retry[i].featureId != 0 && retry[i].marked) {
        ShowDefaultSetError(resourceModule, owner, retry[i].featureId);
        result = DM_APPLY_FAILED;
        break;
      }
    }
  }
  if (result == DM_APPLY_FAILED) FreeIds(changedIds);
  CST_ValueSetDestroy(set);
  if (again) return DM_APPLY_AGAIN;
  return result;
}

}  // extern "C"
