// Favorites under the printer's per-user key: the index of numbers, each
// favorite's values, the presets of the device description, and the
// favorites' paper margins.
#include "core/favorites.h"

#include <cstring>

#include "core/devmode_convert.h"
#include "core/dm_defaults.h"
#include "core/dm_merge.h"
#include "core/feature_table.h"
#include "core/user_store.h"
#include "core/value_access.h"
#include "win/error.h"
#include "win/heap.h"

namespace {

constexpr WCHAR kFavoriteKey[] = u"Favorite";
constexpr WCHAR kUserIndex[] = u"UserIndex";
constexpr WCHAR kDevmode[] = u"DEVMODE";
constexpr WCHAR kName[] = u"Name";
constexpr WCHAR kComment[] = u"Comment";
constexpr WCHAR kFlag[] = u"Flag";
constexpr WCHAR kSpInfo[] = u"SPInfo";
constexpr WCHAR kSpInfoSize[] = u"SPInfoSize";
constexpr WCHAR kNum[] = u"Num";
constexpr DM_FEATURE_ID kModelName = 259;
constexpr DWORD kKeyChars = 64;

size_t Length(const WCHAR* s) {
  size_t n = 0;
  while (s[n] != 0) ++n;
  return n;
}

// A zero-filled global-heap block, freed with its holder.
struct Block {
  explicit Block(size_t bytes) : p(GlobalAlloc(GPTR, bytes != 0 ? bytes : 1)) {}
  Block() = default;
  ~Block() {
    if (p != nullptr) GlobalFree(p);
  }
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  void* p = nullptr;
};

struct Key {
  WCHAR name[kKeyChars] = {};
  Key(DWORD number, BOOL margins) { STORE_FavoriteKeyName(number, margins, name, kKeyChars); }
};

bool WriteDword(HANDLE printer, DDD_MODEL* model, LPCWSTR subKey, LPCWSTR name, DWORD value) {
  BYTE bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<BYTE>(value >> (8 * i));
  return STORE_WriteUserValue(printer, model, bytes, 4, REG_DWORD, subKey, name) != 0;
}

// 0 read, 1 missing, -1 failure (STORE_ReadUserValueInto's answers).
int ReadDword(HANDLE printer, DDD_MODEL* model, LPCWSTR subKey, LPCWSTR name, DWORD* value) {
  BYTE bytes[4] = {};
  DWORD size = 0;
  const int r = STORE_ReadUserValueInto(printer, model, bytes, sizeof(bytes), &size, REG_DWORD, subKey, name);
  if (r != 0) return r;
  if (size != 4) return -1;
  *value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<DWORD>(bytes[3]) << 24);
  return 0;
}

// A REG_SZ into `chars` characters, terminated.
bool ReadText(HANDLE printer, DDD_MODEL* model, LPCWSTR subKey, LPCWSTR name, LPWSTR out, DWORD chars) {
  std::memset(out, 0, chars * sizeof(WCHAR));
  DWORD size = 0;
  if (STORE_ReadUserValueInto(printer, model, out, chars * sizeof(WCHAR), &size, REG_SZ, subKey, name) != 0) {
    return false;
  }
  out[chars - 1] = 0;
  return true;
}

bool WriteText(HANDLE printer, DDD_MODEL* model, LPCWSTR subKey, LPCWSTR name, LPCWSTR text) {
  const DWORD bytes = static_cast<DWORD>((Length(text) + 1) * sizeof(WCHAR));
  return STORE_WriteUserValue(printer, model, text, bytes, REG_SZ, subKey, name) != 0;
}

// The model name (feature 259) of a device mode, read with the current
// second buffer.
bool ModelName(const void* devmode, const void* second, const WCHAR** name, uint32_t* bytes) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(kModelName, devmode, second, &type, &length, &slot) != DMR_OK || type != DMT_TEXT) return false;
  *name = static_cast<const WCHAR*>(slot.p);
  *bytes = length;
  return *name != nullptr;
}

bool SameText(const WCHAR* a, uint32_t aBytes, const WCHAR* b, uint32_t bBytes) {
  // Both up to their terminators (or field ends).
  size_t an = 0;
  while (an < aBytes / 2 && a[an] != 0) ++an;
  size_t bn = 0;
  while (bn < bBytes / 2 && b[bn] != 0) ++bn;
  return an == bn && std::memcmp(a, b, an * sizeof(WCHAR)) == 0;
}

// Copies up to `room` - 1 characters and terminates.
void CopyCut(LPWSTR out, size_t room, const WCHAR* text, size_t chars) {
  const size_t n = chars < room - 1 ? chars : room - 1;
  std::memcpy(out, text, n * sizeof(WCHAR));
  out[n] = 0;
}

// Applies the entries of a preset record to the device mode alone.
bool ApplyPreset(DDD_MODEL* model, DWORD recordId, void* devmode) {
  DDD_RECORD* record = nullptr;
  if (DDD_ReadRecord(DDD_MODE_FULL, model->mainReader, model->linkedReader, DDD_REC_FAVORITE, recordId, 0,
                     &record) != DDD_OK ||
      record == nullptr) {
    return false;
  }
  bool ok = true;
  const DWORD entries = DDD_FavoriteGetCount(record);
  for (DWORD n = 1; n <= entries && ok; ++n) {
    WORD featureId = 0;
    WORD size = 0;
    BYTE type = 0;
    const void* value = nullptr;
    if (DDD_FavoriteGetEntry(record, n, &featureId, &size, &type, &value) != DDD_OK || value == nullptr) {
      ok = false;
      break;
    }
    DM_VALUE_SLOT slot{};
    uint32_t length = size;
    if (type == DMT_TEXT) {
      slot.p = value;
      length = static_cast<uint32_t>((Length(static_cast<const WCHAR*>(value)) + 1) * sizeof(WCHAR));
    } else if (!DM_GetValueWidth(featureId, type, &length) || length > sizeof(slot)) {
      ok = false;
      break;
    } else {
      std::memcpy(slot.b, value, length);
    }
    ok = DM_SetValue(featureId, devmode, nullptr, type, length, &slot) == DMR_OK;
  }
  DDD_FreeRecord(&record, DDD_REC_FAVORITE);
  return ok;
}

}  // namespace

extern "C" {

void STORE_FavoriteKeyName(DWORD number, BOOL margins, LPWSTR output, DWORD capacity) {
  if (output == nullptr || capacity == 0) return;
  WCHAR text[kKeyChars] = {};
  size_t at = 0;
  for (const WCHAR* c = u"Favorite\\UserSel"; *c != 0; ++c) text[at++] = *c;
  WCHAR digits[12] = {};
  int n = 0;
  do {
    digits[n++] = static_cast<WCHAR>(u'0' + number % 10);
    number /= 10;
  } while (number != 0);
  if (n < 2) digits[n++] = u'0';
  while (n > 0) text[at++] = digits[--n];
  if (margins) {
    for (const WCHAR* c = u"\\PaperMargin"; *c != 0; ++c) text[at++] = *c;
  }
  CopyCut(output, capacity, text, at);
}

int STORE_GetFavoriteUserIndex(HANDLE printer, DDD_MODEL* model, WORD* list, DWORD capacity) {
  if (list == nullptr) return 1;
  if (capacity == 0) return 0;
  void* data = nullptr;
  DWORD size = 0;
  if (STORE_ReadUserValueAlloc(printer, model, &data, &size, REG_BINARY, kFavoriteKey, kUserIndex) != 0) return 0;
  std::memset(list, 0, capacity * sizeof(WORD));
  const DWORD entries = size / 2 < capacity ? size / 2 : capacity;
  const BYTE* bytes = static_cast<const BYTE*>(data);
  for (DWORD i = 0; i < entries; ++i) list[i] = static_cast<WORD>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  GlobalFree(data);
  return 1;
}

int STORE_SetFavoriteUserIndex(HANDLE printer, DDD_MODEL* model, const WORD* list, DWORD capacity) {
  if (list == nullptr) return 1;
  Block bytes(capacity * 2u);
  if (bytes.p == nullptr) return 0;
  BYTE* b = static_cast<BYTE*>(bytes.p);
  for (DWORD i = 0; i < capacity; ++i) {
    b[2 * i] = static_cast<BYTE>(list[i]);
    b[2 * i + 1] = static_cast<BYTE>(list[i] >> 8);
  }
  return STORE_WriteUserValue(printer, model, b, capacity * 2u, REG_BINARY, kFavoriteKey, kUserIndex) ? 1 : 0;
}

int STORE_FindFreeNumber(const WORD* list, DWORD capacity) {
  if (list == nullptr) return -1;
  DWORD used = 0;
  while (used < capacity && list[used] != 0) ++used;
  for (DWORD number = 1; number <= capacity && number <= 0xFFFF; ++number) {
    bool taken = false;
    for (DWORD i = 0; i < used && !taken; ++i) taken = list[i] == number;
    if (!taken) return static_cast<int>(number);
  }
  return -1;
}

int STORE_DeleteFavoriteSpInfo(HANDLE printer, DDD_MODEL* model, DWORD number) {
  const Key key(number, FALSE);
  const int a = STORE_DeleteUserValue(printer, model, key.name, kSpInfo);
  const int b = STORE_DeleteUserValue(printer, model, key.name, kSpInfoSize);
  return a || b ? 1 : 0;
}

int STORE_WriteFavorite(HANDLE printer, DDD_MODEL* model, DWORD number, const void* devmode, LPCWSTR name,
                        LPCWSTR comment, const DWORD* flag, const void* specialPages, const DWORD* specialPagesSize) {
  const Key key(number, FALSE);
  if (specialPagesSize != nullptr && *specialPagesSize == 0) STORE_DeleteFavoriteSpInfo(printer, model, number);
  if (devmode != nullptr &&
      !STORE_WriteUserValue(printer, model, devmode, DM_FULL_SIZE, REG_BINARY, key.name, kDevmode)) {
    return 0;
  }
  if (name != nullptr && !WriteText(printer, model, key.name, kName, name)) return 0;
  if (comment != nullptr && !WriteText(printer, model, key.name, kComment, comment)) return 0;
  if (flag != nullptr && !WriteDword(printer, model, key.name, kFlag, *flag)) return 0;
  if (specialPages != nullptr && specialPagesSize != nullptr && *specialPagesSize != 0) {
    if (!STORE_WriteUserValue(printer, model, specialPages, *specialPagesSize, REG_BINARY, key.name, kSpInfo) ||
        !WriteDword(printer, model, key.name, kSpInfoSize, *specialPagesSize)) {
      return 0;
    }
  }
  return 1;
}

int STORE_ReadFavorite(HANDLE printer, DDD_MODEL* model, const void* currentDevmode, const void* currentSecond,
                       DWORD number, void* devmode, LPWSTR name, LPWSTR comment, DWORD* flag, void** specialPages,
                       DWORD* specialPagesSize, DWORD capacity) {
  const Key key(number, FALSE);
  if (devmode != nullptr) {
    if (model == nullptr || currentDevmode == nullptr) return 0;
    void* stored = nullptr;
    DWORD storedBytes = 0;
    if (STORE_ReadUserValueAlloc(printer, model, &stored, &storedBytes, REG_BINARY, key.name, kDevmode) != 0) {
      return 0;
    }
    // The model the favorite was saved for is the one its stored bytes
    // name: the conversion puts the current model's defaults in place of a
    // foreign device mode, which would hide it.
    Block saved(DM_FULL_SIZE);
    if (saved.p != nullptr) std::memcpy(saved.p, stored, storedBytes < DM_FULL_SIZE ? storedBytes : DM_FULL_SIZE);
    const int converted = DM_UpgradeFavoriteDevmode(printer, stored, storedBytes, devmode);
    GlobalFree(stored);
    if (saved.p == nullptr || converted == DM_INPUT_FAILED) return 0;

    const WCHAR* current = nullptr;
    const WCHAR* favorite = nullptr;
    uint32_t currentBytes = 0;
    uint32_t favoriteBytes = 0;
    if (!ModelName(currentDevmode, currentSecond, &current, &currentBytes) ||
        !ModelName(saved.p, currentSecond, &favorite, &favoriteBytes)) {
      return 0;
    }
    if (!SameText(current, currentBytes, favorite, favoriteBytes)) {
      // Only a preset may come from another model; reading it makes the
      // current model's presets anew.
      DWORD storedFlag = 1;
      if (ReadDword(printer, model, key.name, kFlag, &storedFlag) != 0 || storedFlag != FAV_FLAG_PRESET) return 0;
      if (capacity == 0) return 0;
      WCHAR deviceName[FAV_COMMENT_CHARS] = {};
      size_t chars = 0;
      while (chars < currentBytes / 2 && current[chars] != 0) ++chars;
      CopyCut(deviceName, FAV_COMMENT_CHARS, current, chars);
      Block list(capacity * sizeof(WORD));
      if (list.p == nullptr ||
          !STORE_CreatePresetFavorites(printer, model, deviceName, static_cast<WORD*>(list.p), capacity)) {
        return 0;
      }
    }
  }
  if (name != nullptr && !ReadText(printer, model, key.name, kName, name, FAV_NAME_CHARS)) return 0;
  if (comment != nullptr && !ReadText(printer, model, key.name, kComment, comment, FAV_COMMENT_CHARS)) return 0;
  if (flag != nullptr && ReadDword(printer, model, key.name, kFlag, flag) != 0) return 0;
  if (specialPages != nullptr && specialPagesSize != nullptr) {
    *specialPages = nullptr;
    DWORD size = 0;
    if (ReadDword(printer, model, key.name, kSpInfoSize, &size) < 0) return 0;
    *specialPagesSize = size;
    void* data = nullptr;
    DWORD read = 0;
    const int r = STORE_ReadUserValueAlloc(printer, model, &data, &read, REG_BINARY, key.name, kSpInfo);
    if (r < 0) return 0;
    if (r == 0) {
      *specialPages = data;
      *specialPagesSize = read;
    } else {
      *specialPagesSize = 0;
    }
  }
  return 1;
}

int STORE_FindPresetFavorite(HANDLE printer, DDD_MODEL* model, const void* devmode, const WORD* list,
                             DWORD capacity, LPCWSTR name, DWORD flag) {
  (void)devmode;
  if (list == nullptr || name == nullptr) return -1;
  for (DWORD i = 0; i < capacity && list[i] != 0; ++i) {
    WCHAR storedName[FAV_NAME_CHARS] = {};
    DWORD storedFlag = 0;
    if (!STORE_ReadFavorite(printer, model, nullptr, nullptr, list[i], nullptr, storedName, nullptr, &storedFlag,
                            nullptr, nullptr, capacity)) {
      continue;
    }
    const size_t n = Length(name);
    if (storedFlag == flag && Length(storedName) == n && std::memcmp(storedName, name, n * sizeof(WCHAR)) == 0) {
      return list[i];
    }
  }
  return -1;
}

int STORE_CreatePresetFavorites(HANDLE printer, DDD_MODEL* model, LPCWSTR deviceName, WORD* list, DWORD capacity) {
  if (model == nullptr || list == nullptr) return 0;
  DWORD used = 0;
  while (used < capacity && list[used] != 0) ++used;

  Block defaults(DM_FULL_SIZE);
  Block preset(DM_FULL_SIZE);
  if (defaults.p == nullptr || preset.p == nullptr) return 0;
  // The fill's answer is that of the last feature it handled, which a
  // description without a default for it reports as 0 though every other
  // default is in place: it does not say whether the defaults are usable.
  DM_FillDefaults(model, defaults.p, nullptr, deviceName);
  // The font substitution setting follows the public TrueType option, as a
  // sheet's settings have it after their merge; otherwise a preset of the
  // defaults would never equal the defaults a sheet opens with.
  DM_SyncTrueTypeOption(defaults.p, nullptr, DM_TT_FROM_PUBLIC);

  DWORD options = 0;
  DDD_RECORD* feature = nullptr;
  const BOOL haveFeature = DDD_GetFeatureInfo(model, FAV_PRESET_FEATURE, nullptr, &options, nullptr, &feature, nullptr);
  DDD_FreeFeatureInfo(&feature);
  if (!haveFeature) return 0;

  // Options 1 to count - 1 are the presets.
  for (DWORD j = 1; j < options; ++j) {
    DDD_OPTION_COPY* option = nullptr;
    if (!DDD_GetOption(model, FAV_PRESET_FEATURE, j, &option, nullptr)) return 0;
    const DDD_VALUE* value = nullptr;
    LPCWSTR text = nullptr;
    WCHAR presetName[FAV_NAME_CHARS] = {};
    WCHAR presetComment[FAV_COMMENT_CHARS] = {};
    DWORD recordId = 0;
    bool ok = DDD_GetOptionFields(option, &value, &text, nullptr, nullptr) && value != nullptr &&
              value->data != nullptr && value->size >= 2;
    if (ok) {
      const BYTE* v = static_cast<const BYTE*>(value->data);
      recordId = static_cast<DWORD>(v[0] | (v[1] << 8));
      // Name and comment are split at the last carriage return; without
      // one the whole text is the name. Each is cut to its room.
      const size_t length = text != nullptr ? Length(text) : 0;
      size_t split = length;
      for (size_t c = length; c > 0; --c) {
        if (text[c - 1] == u'\r') {
          split = c - 1;
          break;
        }
      }
      if (length > 0) CopyCut(presetName, FAV_NAME_CHARS, text, split);
      if (split < length) CopyCut(presetComment, FAV_COMMENT_CHARS, text + split + 1, length - split - 1);
    }
    DDD_FreeOption(&option);
    if (!ok) return 0;

    std::memcpy(preset.p, defaults.p, DM_FULL_SIZE);
    if (!ApplyPreset(model, recordId, preset.p)) return 0;

    int number = STORE_FindPresetFavorite(printer, model, preset.p, list, capacity, presetName, FAV_FLAG_PRESET);
    if (number < 0) {
      number = STORE_FindFreeNumber(list, capacity);
      if (number < 0 || used >= capacity) return 0;
      list[used++] = static_cast<WORD>(number);
    }
    const DWORD flag = FAV_FLAG_PRESET;
    if (!STORE_WriteFavorite(printer, model, static_cast<DWORD>(number), preset.p, presetName, presetComment, &flag,
                             nullptr, nullptr)) {
      return 0;
    }
  }
  if (used < capacity) list[used] = 0;
  return STORE_SetFavoriteUserIndex(printer, model, list, capacity);
}

int STORE_WriteFavoriteMargin(HANDLE printer, DDD_MODEL* model, DWORD number, int callerOrder, LPCWSTR valueName,
                              const PAPER_MARGIN* margin) {
  if (valueName == nullptr || margin == nullptr) return 0;
  PAPER_MARGIN caller = *margin;
  PAPER_MARGIN stored{};
  if (STORE_ConvertMarginOrder(MARGIN_TO_STORED, callerOrder, &stored, &caller) != MARGIN_OK) return 0;
  BYTE bytes[16];
  for (int i = 0; i < 4; ++i) {
    for (int b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<BYTE>(static_cast<uint32_t>(stored.value[i]) >> (8 * b));
  }
  const Key key(number, TRUE);
  return STORE_WriteUserValue(printer, model, bytes, sizeof(bytes), REG_BINARY, key.name, valueName) ? 1 : 0;
}

int STORE_SetFavoriteMarginCount(HANDLE printer, DDD_MODEL* model, DWORD number, DWORD count) {
  const Key key(number, TRUE);
  return WriteDword(printer, model, key.name, kNum, count) ? 1 : 0;
}

DWORD STORE_GetFavoriteMarginCount(HANDLE printer, DDD_MODEL* model, DWORD number) {
  const Key key(number, TRUE);
  DWORD count = 0;
  return ReadDword(printer, model, key.name, kNum, &count) == 0 ? count : 0;
}

int STORE_DeleteFavoriteMargins(HANDLE printer, DDD_MODEL* model, DWORD number) {
  const Key key(number, TRUE);
  return STORE_DeleteUserSubKey(printer, model, key.name) ? 1 : 0;
}

int STORE_OpenFavoriteMarginKey(HANDLE printer, DDD_MODEL* model, HKEY* key, DWORD number) {
  if (key == nullptr) return 0;
  const Key name(number, TRUE);
  return STORE_OpenUserKey(printer, model, name.name, key) ? 1 : 0;
}

int STORE_SaveFavoriteMargins(HANDLE printer, DDD_MODEL* model, BOOL perUser, DWORD number, int callerOrder) {
  if (model == nullptr) return 0;
  PAPER_MARGIN defaults{};
  if (STORE_GetDefaultMarginAs(&defaults, callerOrder) != MARGIN_OK) return 0;
  LPWSTR machinePath = nullptr;
  if (DDD_GetPathText(model->mainReader, DDD_PATH_MODEL_KEY, &machinePath) != DDD_OK) return 0;
  PAPER_MARGIN_ARRAY* array = STORE_LoadPaperMarginArray(printer);
  int result = 0;
  if (array != nullptr) {
    STORE_DeleteFavoriteMargins(printer, model, number);
    bool ok = true;
    DWORD saved = 0;
    const DWORD papers = DDD_GetRecordCount(model->mainReader, DDD_REC_PAPER);
    for (DWORD i = 1; i <= papers && ok; ++i) {
      DDD_RECORD* paper = nullptr;
      if (DDD_ReadRecordByIndex(DDD_MODE_BRIEF, model->mainReader, model->linkedReader, DDD_REC_PAPER, i, &paper) !=
              DDD_OK ||
          paper == nullptr) {
        ok = false;
        break;
      }
      const DWORD code = paper->id;
      DDD_FreeRecord(&paper, DDD_REC_PAPER);
      PAPER_MARGIN margin{};
      if (STORE_GetPaperMargin(printer, model, code, &margin, machinePath, array, perUser, callerOrder) != MARGIN_OK) {
        ok = false;
        break;
      }
      if (std::memcmp(&margin, &defaults, sizeof(margin)) == 0) continue;
      WCHAR name[12] = {};
      DWORD v = code;
      int n = 0;
      WCHAR digits[12] = {};
      do {
        digits[n++] = static_cast<WCHAR>(u'0' + v % 10);
        v /= 10;
      } while (v != 0);
      for (int k = 0; k < n; ++k) name[k] = digits[n - 1 - k];
      if (!STORE_WriteFavoriteMargin(printer, model, number, callerOrder, name, &margin)) {
        ok = false;
        break;
      }
      ++saved;
    }
    if (ok) result = STORE_SetFavoriteMarginCount(printer, model, number, saved);
    STORE_FreePaperMarginArray(array);
  }
  GlobalFree(machinePath);
  return result;
}

int STORE_ReadMarginValueAt(HKEY key, DWORD index, int callerOrder, LPWSTR valueName, PAPER_MARGIN* margin) {
  if (key == nullptr || valueName == nullptr || margin == nullptr) return 0;
  DWORD chars = FAV_MARGIN_NAME_CHARS;
  DWORD type = 0;
  BYTE bytes[16] = {};
  DWORD size = sizeof(bytes);
  if (RegEnumValueW(key, index, valueName, &chars, nullptr, &type, bytes, &size) != ERROR_SUCCESS || size != 16) {
    return 0;
  }
  PAPER_MARGIN stored{};
  std::memcpy(stored.value, bytes, sizeof(bytes));
  return STORE_ConvertMarginOrder(MARGIN_TO_CALLER, callerOrder, &stored, margin) == MARGIN_OK ? 1 : 0;
}

int STORE_ReadMarginValue(HKEY key, LPCWSTR valueName, int callerOrder, PAPER_MARGIN* margin) {
  if (key == nullptr || valueName == nullptr || margin == nullptr) return 0;
  DWORD type = 0;
  BYTE bytes[16] = {};
  DWORD size = sizeof(bytes);
  if (RegQueryValueExW(key, valueName, nullptr, &type, bytes, &size) != ERROR_SUCCESS || size != 16) return 0;
  PAPER_MARGIN stored{};
  std::memcpy(stored.value, bytes, sizeof(bytes));
  return STORE_ConvertMarginOrder(MARGIN_TO_CALLER, callerOrder, &stored, margin) == MARGIN_OK ? 1 : 0;
}

}  // extern "C"
