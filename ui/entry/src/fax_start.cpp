// The direct-fax start at document start: the outside fax library's dialog,
// its cover data packed for the graphics library, and the fax data file.
#include <cstring>

#include "core/ddd_model.h"
#include "core/driver_temp.h"
#include "core/isolation_loader.h"
#include "core/system_info.h"
#include "core/util.h"
#include "job_prep_internal.h"
#include "ui/docevent.h"
#include "ui/job_prep.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/module.h"
#include "win/registry.h"
#include "win/window.h"

using uiprep::IsOn;
using uiprep::Number;

namespace {

constexpr DM_FEATURE_ID kJobType = 334;
constexpr DM_FEATURE_ID kFaxEnabled = 4125;
constexpr DM_FEATURE_ID kFaxOption = 4113;
constexpr DM_FEATURE_ID kPreparedFaxData = 375;
constexpr DM_FEATURE_ID kFaxDataFile = 1799;
constexpr DM_FEATURE_ID kDocMonJob = 8201;
constexpr LONG kJobTypeFax = 5;

// The per-user key the fax library finds the shared folder under.
constexpr UINT kIdsFaxKey = 9368;
constexpr int kFaxKeyChars = 128;
// Kind of the shared documents folder that holds the fax library's files.
constexpr int kFaxFolderKind = 3;

constexpr DWORD kNoExtendedStart = DDD_DEVICE_FLAG(63);
constexpr DWORD kLetterLocaleFlag = 0x400000;

constexpr DWORD kHeadBytes = sizeof(FAX_COVER_HEAD);
constexpr int kSlots = 8;

// Bytes of a slot's text with its terminator; 0 for an empty slot (no
// text, or an empty one: an empty list in slot 0).
DWORD SlotBytes(const FAX_COVER_RECORD* record, int slot) {
  const WCHAR* text = record->slots[slot];
  if (text == nullptr || text[0] == 0) return 0;
  if (slot == 0) return UTIL_MultiStringSize(text);
  DWORD chars = 0;
  while (text[chars] != 0) ++chars;
  return (chars + 1) * sizeof(WCHAR);
}

bool HasText(const FAX_COVER_RECORD* record) {
  for (int i = 0; i < kSlots; ++i) {
    if (SlotBytes(record, i) != 0) return true;
  }
  return false;
}

// Bytes of slot `slot`'s text in a packed block at `at`, at most `left`;
// 0 when it does not end inside them.
DWORD PackedBytes(const BYTE* at, DWORD left, int slot) {
  const DWORD chars = left / sizeof(WCHAR);
  WCHAR c = 0;
  for (DWORD i = 0; i < chars; ++i) {
    std::memcpy(&c, at + i * sizeof(WCHAR), sizeof c);
    if (c != 0) continue;
    // A list ends at its empty string: two terminators in a row.
    if (slot != 0 || i == 0) return (i + 1) * sizeof(WCHAR);
    WCHAR before = 0;
    std::memcpy(&before, at + (i - 1) * sizeof(WCHAR), sizeof before);
    if (before == 0) return (i + 1) * sizeof(WCHAR);
  }
  return 0;
}

// Makes `folder` and every folder above it that is missing.
bool CreateFolderTree(const WCHAR* folder) {
  WCHAR path[MAX_PATH + 1] = {};
  size_t n = 0;
  while (folder[n] != 0) {
    if (n >= MAX_PATH) return false;
    path[n] = folder[n];
    ++n;
  }
  while (n > 0 && path[n - 1] == u'\\') path[--n] = 0;
  for (size_t i = 0; i <= n; ++i) {
    if (i != n && path[i] != u'\\') continue;
    // Each level up to here: the drive ("C:") is there or not, never made.
    if (i == 0 || path[i - 1] == u':') continue;
    const WCHAR keep = path[i];
    path[i] = 0;
    const DWORD attributes = GetFileAttributesW(path);
    bool ok = attributes != INVALID_FILE_ATTRIBUTES ? (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                                                     : CreateDirectoryW(path, nullptr) != FALSE;
    path[i] = keep;
    if (!ok) return false;
  }
  return true;
}

// The per-user key of resource string 9368 with the shared folder as its
// default value, and the key's name at the start of the fax data.
bool PrepareFaxKey(const WCHAR* folder, char* faxData) {
  WCHAR key[kFaxKeyChars + 1] = {};
  HINSTANCE resources = UTIL_GetResourceInstance();
  if (resources == nullptr || LoadStringW(resources, kIdsFaxKey, key, kFaxKeyChars + 1) <= 0) return false;
  if (UTIL_WideToMultiByteBuf(CP_ACP, key, faxData, UI_FAX_DATA_BYTES) <= 0) return false;
  HKEY handle = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  DWORD chars = 0;
  while (folder[chars] != 0) ++chars;
  const LSTATUS set = RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder),
                                     (chars + 1) * sizeof(WCHAR));
  RegCloseKey(handle);
  return set == ERROR_SUCCESS;
}

// A prepared fax data file (feature 375): one of the driver's temporary
// files that opens for reading and holds data.
bool PreparedFileUsable(const WCHAR* path) {
  if (!STORE_IsDriverTempFile(path)) return false;
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  const bool ok = GetFileSizeEx(file, &size) && size.QuadPart > 0;
  CloseHandle(file);
  return ok;
}

// Moves the first two lines (each up to its line feed) of the fax data into
// the fax line buffer: each cut to 31 bytes and zero-terminated in its half.
void TakeFaxLines(char* faxData, BYTE* faxLines) {
  size_t at = 0;
  for (int line = 0; line < 2; ++line) {
    size_t end = at;
    while (end < UI_FAX_DATA_BYTES && faxData[end] != 0 && faxData[end] != '\n') ++end;
    size_t length = end - at;
    if (length > 0 && faxData[at + length - 1] == '\r') --length;
    if (length > UI_FAX_LINE_HALF - 1) length = UI_FAX_LINE_HALF - 1;
    BYTE* half = faxLines + line * UI_FAX_LINE_HALF;
    std::memset(half, 0, UI_FAX_LINE_HALF);
    std::memcpy(half, faxData + at, length);
    at = end < UI_FAX_DATA_BYTES && faxData[end] == '\n' ? end + 1 : end;
  }
  std::memmove(faxData, faxData + at, UI_FAX_DATA_BYTES - at);
  std::memset(faxData + UI_FAX_DATA_BYTES - at, 0, at);
}

// The fax library named by the model's named text 21, from the driver's
// module folder; NULL when the folder, the text or the load fails.
HMODULE LoadFaxLibrary(DDD_MODEL* model) {
  if (model == nullptr) return nullptr;
  WCHAR path[MAX_PATH + 1] = {};
  if (!UTIL_GetModuleFolder(path, sizeof path)) return nullptr;
  LPWSTR name = nullptr;
  if (DDD_GetNamedText(model->mainReader, UI_FAX_LIBRARY_TEXT, &name) != 0 || name == nullptr) return nullptr;
  size_t n = 0;
  while (path[n] != 0) ++n;
  bool fits = true;
  for (size_t i = 0; name[i] != 0; ++i, ++n) {
    if (n >= MAX_PATH) {
      fits = false;
      break;
    }
    path[n] = name[i];
  }
  GlobalFree(name);
  if (!fits) return nullptr;
  path[n] = 0;
  return UTIL_IsolationAwareLoadLibraryW(path);
}

// Writes the fax data to a new "QZF" temporary file named in feature 1799
// and kept in the record (deleted with the record's job data).
bool WriteFaxDataFile(DOCEVENT_STATE* state, const char* faxData) {
  WCHAR path[MAX_PATH + 1] = {};
  if (!UTIL_MakeTempFileName(path, UI_FAX_TEMP_PREFIX)) return false;
  // The name must be one of the driver's own temporary files: the document
  // monitor and the graphics library accept no other.
  if (!STORE_IsDriverTempFile(path)) {
    DeleteFileW(path);
    return false;
  }
  if (!uiprep::SetText(state->devmode, state->settings, kFaxDataFile, path) ||
      !uiprep::WriteFreshTempFile(path, faxData, UI_FAX_DATA_BYTES, FILE_ATTRIBUTE_TEMPORARY)) {
    DeleteFileW(path);
    uiprep::SetText(state->devmode, state->settings, kFaxDataFile, u"");
    return false;
  }
  if (state->faxDataFile[0] != 0) DeleteFileW(state->faxDataFile);
  std::memcpy(state->faxDataFile, path, sizeof state->faxDataFile < sizeof path ? sizeof state->faxDataFile
                                                                                 : sizeof path);
  state->faxDataFile[UI_DOCEVENT_NAME_CHARS - 1] = 0;
  return true;
}

// Packs the cover record into the record's fax cover block, replacing an
// earlier one. False when the block cannot be had.
bool KeepCover(DOCEVENT_STATE* state, const FAX_COVER_RECORD* cover) {
  const DWORD size = UI_FaxCoverSize(cover);
  BYTE* block = static_cast<BYTE*>(GlobalAlloc(GPTR, size));
  if (block == nullptr) return false;
  if (UI_PackFaxCover(cover, block, size) == 0) {
    GlobalFree(block);
    return false;
  }
  if (state->faxCover != nullptr) GlobalFree(state->faxCover);
  state->faxCover = block;
  state->faxCoverSize = size;
  return true;
}

}  // namespace

DWORD UI_FaxCoverSize(const FAX_COVER_RECORD* record) {
  if (record == nullptr) return 0;
  DWORD size = kHeadBytes;
  for (int i = 0; i < kSlots; ++i) size += SlotBytes(record, i);
  return size;
}

DWORD UI_PackFaxCover(const FAX_COVER_RECORD* record, void* block, DWORD size) {
  if (record == nullptr || block == nullptr || size < UI_FaxCoverSize(record)) return 0;
  BYTE* out = static_cast<BYTE*>(block);
  FAX_COVER_HEAD head{};
  head.coverFlag = record->coverFlag;
  head.paper = record->paper;
  head.recipientKind = record->recipientKind;
  head.sender = record->sender;
  DWORD at = kHeadBytes;
  for (int i = 0; i < kSlots; ++i) {
    const DWORD bytes = SlotBytes(record, i);
    if (bytes == 0) continue;
    std::memcpy(out + at, record->slots[i], bytes);
    head.slots[i] = reinterpret_cast<uintptr_t>(out + at);
    at += bytes;
  }
  std::memcpy(out, &head, sizeof head);
  return at;
}

BOOL UI_UnpackFaxCover(void* block, DWORD size) {
  if (block == nullptr || size < kHeadBytes) return FALSE;
  BYTE* bytes = static_cast<BYTE*>(block);
  FAX_COVER_HEAD head;
  std::memcpy(&head, bytes, sizeof head);
  DWORD at = kHeadBytes;
  BOOL whole = TRUE;
  for (int i = 0; i < kSlots; ++i) {
    if (head.slots[i] == 0) continue;
    const DWORD used = whole ? PackedBytes(bytes + at, size - at, i) : 0;
    if (used == 0) {
      // A text that runs past the block: it and everything after it are
      // dropped rather than read beyond the block.
      head.slots[i] = 0;
      whole = FALSE;
      continue;
    }
    head.slots[i] = reinterpret_cast<uintptr_t>(bytes + at);
    at += used;
  }
  std::memcpy(bytes, &head, sizeof head);
  return whole;
}

int UI_FreeFaxMemory(HANDLE printer, FAX_COVER_RECORD* record) {
  if (record == nullptr) return 1;
  DDD_MODEL* model = DDD_OpenModel(printer);
  if (model == nullptr) return 0;
  HMODULE library = LoadFaxLibrary(model);
  DDD_CloseModel(model);
  if (library == nullptr) return 0;
  auto release = reinterpret_cast<FAX_FREE_MEMORY>(GetProcAddress(library, "FreeAllocatedMemory_Fax"));
  const int answer = release != nullptr ? (release(record) ? 1 : 0) : 0;
  FreeLibrary(library);
  return answer;
}

int UI_FaxStartDoc(HDC dc, DOCEVENT_STATE* state, const void* /*docInput*/, BYTE* faxLines, DDD_MODEL* model) {
  if (dc == nullptr) return -1;
  if (state == nullptr) return 1;
  if (Number(state->devmode, state->settings, kJobType) != kJobTypeFax ||
      !IsOn(state->devmode, state->settings, kFaxEnabled)) {
    return 1;
  }

  WCHAR folder[MAX_PATH + 1] = {};
  if (!UTIL_GetSharedDocumentsPath(kFaxFolderKind, folder, MAX_PATH + 1) || !CreateFolderTree(folder)) return -1;
  char* faxData = static_cast<char*>(GlobalAlloc(GPTR, UI_FAX_DATA_BYTES));
  if (faxData == nullptr) return -1;
  if (!PrepareFaxKey(folder, faxData)) {
    GlobalFree(faxData);
    return -1;
  }

  // The fax dialog is modal to the application's window.
  HWND owner = GetActiveWindow();
  const bool disabled = owner != nullptr;
  if (disabled) EnableWindow(owner, FALSE);
  HMODULE library = nullptr;
  auto done = [&](int result) {
    if (library != nullptr) FreeLibrary(library);
    if (disabled) EnableWindow(owner, TRUE);
    GlobalFree(faxData);
    return result;
  };

  const WCHAR* prepared = uiprep::Text(state->devmode, state->settings, kPreparedFaxData);
  if (prepared != nullptr && prepared[0] != 0) return done(PreparedFileUsable(prepared) ? 1 : -1);

  library = LoadFaxLibrary(model);
  if (library == nullptr) return done(-1);

  HMODULE resources = UTIL_GetResourceModule();
  auto startEx = reinterpret_cast<FAX_START_DOC_EX>(GetProcAddress(library, "StartDocFaxEx"));
  if (!DDD_HasDeviceFlag(model->mainReader, kNoExtendedStart) && startEx != nullptr) {
    DWORD flags = 0;
    if (IsOn(state->devmode, state->settings, kFaxOption)) flags |= UI_FAX_FLAG_OPTION;
    if (!UTIL_IsSplwow64Process()) flags |= UI_FAX_FLAG_NATIVE;
    if (DDD_HasDeviceFlag(model->mainReader, kLetterLocaleFlag) && UTIL_IsLetterPaperLocale(TRUE) == 1) {
      flags |= UI_FAX_FLAG_LETTER;
    }
    auto* cover = static_cast<FAX_COVER_RECORD*>(GlobalAlloc(GPTR, sizeof(FAX_COVER_RECORD)));
    if (cover == nullptr) return done(-1);
    if (!startEx(resources, owner, faxData, flags, state->printer, cover)) {
      GlobalFree(cover);
      return done(-1);
    }
    // The texts are the fax library's: copy them, then give them back
    // whatever the copy gave, so none of its memory is left behind.
    const bool kept = !HasText(cover) || KeepCover(state, cover);
    auto release = reinterpret_cast<FAX_FREE_MEMORY>(GetProcAddress(library, "FreeAllocatedMemory_Fax"));
    if (release != nullptr) release(cover);
    GlobalFree(cover);
    if (!kept) return done(-1);
  } else {
    auto start = reinterpret_cast<FAX_START_DOC>(GetProcAddress(library, "StartDocFax"));
    if (start == nullptr) return done(-1);
    if (!start(resources, owner, faxData, 0)) return done(-1);
  }

  if (IsOn(state->devmode, state->settings, kDocMonJob) && faxLines != nullptr) TakeFaxLines(faxData, faxLines);
  return done(WriteFaxDataFile(state, faxData) ? 1 : -1);
}
