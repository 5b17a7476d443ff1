// File dialogs of the pages and the storage of the chosen name.
#include "ui/framework/file_actions.h"

#include <cstring>
#include <string>

#include "core/dm_defaults.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/text_helpers.h"
#include "ui/framework/ui_util.h"
#include "ui/itemlogic/text_rules.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/winuser.h"

namespace {

// The folder feature that holds a full path, whose folder is its part
// before the last backslash.
constexpr uint16_t kFolderIsFullPath = 1829;
// A name refused again and again would keep the dialog coming back; the
// user gets this many tries.
constexpr int kMaxTries = 20;

// An id of UI_NO_ID, a missing string and an empty string all come back as empty text, so callers
// test only for emptiness. The buffer has one character more than `chars` for the terminator, and
// the resize then trims it to the length that was loaded.
std::u16string Load(int32_t id, int chars = 260) {
  if (id == UI_NO_ID) return std::u16string();
  std::u16string text(static_cast<size_t>(chars) + 1, u'\0');
  const int n = LoadStringW(UTIL_GetResourceModule(), static_cast<UINT>(id), &text[0], chars + 1);
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return text;
}

// Only a value of type 6, read here as wide text, is accepted. Feature id 0, a failed read,
// another type and a null pointer all give empty text, which callers treat as "nothing set".
std::u16string FeatureText(const UI_HANDLER_CTX* context, uint16_t featureId) {
  if (featureId == 0) return std::u16string();
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(featureId, context->devmode, context->second, &type, &length, &slot) != 0 || type != 6 ||
      slot.p == nullptr) {
    return std::u16string();
  }
  return static_cast<LPCWSTR>(slot.p);
}

// The text is copied into the string before DM_FreeDefaultValue runs, because the value must not
// be read after that call. The free is needed only when a default was found.
std::u16string DefaultText(DDD_MODEL* model, uint16_t featureId) {
  DM_VALUE_TYPE type = 0;
  INT length = 0;
  DM_VALUE_SLOT value{};
  if (DM_GetDefaultValue(model, featureId, &type, &length, &value) != DM_DEFAULT_VALUE_FOUND) return std::u16string();
  std::u16string text = type == 6 && value.p != nullptr ? std::u16string(static_cast<LPCWSTR>(value.p)) : u"";
  DM_FreeDefaultValue(featureId, &value, type);
  return text;
}

// `chars` counts the terminator and must be at least 1, since `chars - 1` is unsigned. Longer text
// is cut: with 128, at most 127 characters are copied and the zero follows them.
void CopyBounded(LPWSTR out, size_t chars, const std::u16string& text) {
  const size_t n = text.size() < chars - 1 ? text.size() : chars - 1;
  std::memcpy(out, text.data(), n * sizeof(WCHAR));
  out[n] = 0;
}

// The converted text is thrown away; only its length and whether the strict conversion succeeded
// matter. Callers must look at `ok` as well as the length.
int32_t AnsiBytes(const std::u16string& text, bool* ok) {
  char* ansi = nullptr;
  int32_t length = 0;
  *ok = UI_WideToAnsiStrict(text.c_str(), &ansi, &length) != 0;
  if (ansi != nullptr) GlobalFree(ansi);
  return length;
}

bool PassesRule(const std::u16string& text, const UI_TEXT_RULE& rule) {
  return UI_ValidateTextInput(text.c_str(), rule.singleRanges, rule.doubleRanges, rule.singleExcluded,
                              rule.doubleExcluded, rule.flags, 0) != 0;
}

// A target with feature id 0 or maximum 0 is switched off and counts as stored, so an action can
// leave out targets without failing as a whole.
bool Store(UI_HANDLER_CTX* context, uint16_t featureId, int32_t maximum, const std::u16string& text) {
  if (featureId == 0 || maximum == 0) return true;
  return DM_SetValueTyped(context->devmode, context->second, featureId, 6, text.c_str()) == 0;
}

}  // namespace

extern "C" {

// `*out` is cleared first, so it is null after a failure; on success the caller releases it with
// GlobalFree. Text without a percent sign is returned whole. With the system directory
// C:\Windows\System32, "%ICM%" becomes C:\Windows\System32\Spool\Drivers\Color.
int UI_ExpandFolderPlaceholder(LPCWSTR text, LPWSTR* out) {
  if (out == nullptr) return 0;
  *out = nullptr;
  if (text == nullptr) return 0;
  const std::u16string whole = text;
  const size_t open = whole.find(u'%');
  std::u16string result = whole.substr(0, open);
  if (open != std::u16string::npos) {
    const size_t close = whole.find(u'%', open + 1);
    if (close == std::u16string::npos) return 0;
    const std::u16string name = whole.substr(open + 1, close - open - 1);
    WCHAR system[MAX_PATH] = {};
    if (GetSystemDirectoryW(system, MAX_PATH) == 0) return 0;
    if (name == u"SYSTEM") {
      result += system;
    } else if (name == u"ICM") {
      result += std::u16string(system) + u"\\Spool\\Drivers\\Color";
    } else if (name == u"DRIVER") {
      result += std::u16string(system) + u"\\Spool\\Drivers\\x64\\3";
    } else {
      // An unknown name fails instead of staying in the path, so the dialog is never given a
      // folder with a raw placeholder in it.
      return 0;
    }
  }
  *out = UI_CopyText(result.c_str());
  return *out != nullptr ? 1 : 0;
}

// The pointers in `record->ofn` lead into the record's own buffers. The record must therefore stay
// at its address, uncopied, until the dialog has closed and its result has been applied.
int UI_PrepareFileDialog(HWND window, UI_HANDLER_CTX* context, const FILE_ACTION_DATA* data,
                         const UI_COMMAND_ACTION* action, UI_FILE_DIALOG_REC* record) {
  (void)action;
  if (context == nullptr || data == nullptr || record == nullptr) return 0;
  // Later steps rely on this clearing: the zeros that end the filter texts and the OPENFILENAMEW
  // fields that are not set below come from here.
  std::memset(record, 0, sizeof(*record));
  std::u16string folder;
  if (data->folderDefaultFeature == UI_FOLDER_SHARED_DOCUMENTS && data->folderFeature == 0) {
    WCHAR shared[MAX_PATH] = {};
    if (UTIL_GetSharedDocumentsPath(2, shared, MAX_PATH)) folder = shared;
  } else {
    folder = FeatureText(context, data->folderFeature);
  }
  // For this feature "D:\Out\a.prn" gives the folder "D:\Out". Text without a backslash names no
  // folder and leads to the fallback below.
  if (data->folderFeature == kFolderIsFullPath) {
    const size_t slash = folder.rfind(u'\\');
    folder = slash == std::u16string::npos ? std::u16string() : folder.substr(0, slash);
  }
  CopyBounded(record->file, UI_FILE_CHARS, FeatureText(context, data->fileNameFeature));
  // A stored folder is used only while it can be reached. Otherwise the start folder comes from
  // the string resource, else from the shared documents, else from the model's default, in that
  // order.
  if (!folder.empty() && UI_IsFolderAccessible(folder.c_str())) {
    CopyBounded(record->folder, UI_FILE_CHARS, folder);
  } else {
    std::u16string initial;
    if (data->initialFolderId != UI_NO_ID) {
      initial = Load(data->initialFolderId);
    } else if (data->folderDefaultFeature == UI_FOLDER_SHARED_DOCUMENTS) {
      WCHAR shared[MAX_PATH] = {};
      if (UTIL_GetSharedDocumentsPath(2, shared, MAX_PATH)) initial = shared;
    } else {
      initial = DefaultText(context->model, data->folderDefaultFeature);
    }
    LPWSTR expanded = nullptr;
    // If nothing could be expanded, `record->folder` stays empty and the dialog gets a null start
    // folder, which leaves the choice to the system.
    if (!initial.empty() && UI_ExpandFolderPlaceholder(initial.c_str(), &expanded)) {
      CopyBounded(record->folder, UI_FILE_CHARS, expanded);
      GlobalFree(expanded);
    }
  }
  CopyBounded(record->title, 128, Load(data->titleId, 127));
  CopyBounded(record->defaultExt, 16, Load(data->defaultExtId, 15));
  if (data->filterNameId != UI_NO_ID) {
    // Name and pattern as two zero-ended texts, then an empty one.
    const std::u16string name = Load(data->filterNameId, 127);
    const std::u16string pattern = Load(data->filterPatternId, 127);
    // The separating zero and the two closing zeros are left over from the clearing. Two texts of
    // 127 characters take 127 + 1 + 127 + 2 = 257 characters of the buffer.
    std::memcpy(record->filter, name.data(), name.size() * sizeof(WCHAR));
    std::memcpy(record->filter + name.size() + 1, pattern.data(), pattern.size() * sizeof(WCHAR));
  }
  OPENFILENAMEW& ofn = record->ofn;
  ofn.lStructSize = sizeof(OPENFILENAMEW);
  ofn.hwndOwner = window;
  ofn.hInstance = UTIL_GetResourceModule();
  ofn.lpstrFilter = data->filterNameId != UI_NO_ID ? record->filter : nullptr;
  ofn.nFilterIndex = data->filterIndex;
  ofn.lpstrFile = record->file;
  ofn.nMaxFile = UI_FILE_CHARS - 1;
  ofn.lpstrInitialDir = record->folder[0] != 0 ? record->folder : nullptr;
  ofn.lpstrTitle = record->title[0] != 0 ? record->title : nullptr;
  ofn.lpstrDefExt = record->defaultExt[0] != 0 ? record->defaultExt : nullptr;
  ofn.Flags = data->dialogFlags == -1 ? UI_FILE_DEFAULT_FLAGS : static_cast<DWORD>(data->dialogFlags);
  return 1;
}

// Returns 0 when the name is stored, 1 when it is refused and the user may choose again, and -1 on
// failure. Every check comes before the first store, so a refused name changes no setting.
int UI_ApplyFileDialogResult(HWND window, UI_HANDLER_CTX* context, const CTRL_DESC* row, const FILE_ACTION_DATA* data,
                             const UI_FILE_DIALOG_REC* record) {
  (void)window;
  (void)row;
  if (context == nullptr || data == nullptr || record == nullptr) return -1;
  const std::u16string path = record->file;
  // The offset is limited to the path length because `substr` throws beyond it. For "D:\Out\a.prn"
  // the name starts at 7 and the extension at 9, so cutting the extension keeps 9 - 7 - 1 = 1
  // character, "a", and the folder becomes "D:\Out".
  const size_t nameOffset = record->ofn.nFileOffset <= path.size() ? record->ofn.nFileOffset : path.size();
  const size_t extensionOffset = record->ofn.nFileExtension;
  std::u16string name = path.substr(nameOffset);
  if ((data->flags & UI_FILE_CUT_EXTENSION) && extensionOffset > nameOffset && extensionOffset <= path.size()) {
    name = path.substr(nameOffset, extensionOffset - nameOffset - 1);
  }
  std::u16string folder = path.substr(0, nameOffset);
  if (!folder.empty() && folder.back() == u'\\') folder.pop_back();
  auto refuse = [&](int32_t messageId) {
    UI_ShowPathError(context, messageId, data->maxName, data->maxFolder, path.c_str());
    return 1;
  };
  bool ok = true;
  if (data->flags & UI_FILE_LIMIT_NAME) {
    // Here the conversion only has to succeed; the name is limited in UTF-16 units, while the
    // folder and path limits below count converted bytes.
    AnsiBytes(name, &ok);
    if (!ok || static_cast<int32_t>(name.size()) > data->maxName) return refuse(data->lengthMessageId);
  }
  if ((data->flags & UI_FILE_LIMIT_FOLDER) && (AnsiBytes(folder, &ok) > data->maxFolder || !ok)) {
    return refuse(data->lengthMessageId);
  }
  if ((data->flags & UI_FILE_LIMIT_PATH) && (AnsiBytes(path, &ok) > data->maxPath || !ok)) {
    return refuse(data->lengthMessageId);
  }
  if ((data->flags & UI_FILE_CHECK_NAME) && !PassesRule(name, data->nameRule)) return refuse(data->nameRule.messageId);
  if ((data->flags & UI_FILE_CHECK_FOLDER) && !PassesRule(folder, data->folderRule)) {
    return refuse(data->folderRule.messageId);
  }
  if (data->check != nullptr &&
      !data->check(context, path.c_str(), static_cast<int32_t>(nameOffset), static_cast<int32_t>(extensionOffset))) {
    if (data->refusalMessageId != 0) refuse(data->refusalMessageId);
    return 1;
  }
  // Reached with a longer name only if UI_FILE_LIMIT_NAME is not set; the name is then shortened
  // instead of refused.
  const std::u16string storedName =
      data->maxName > 0 && static_cast<int32_t>(name.size()) > data->maxName ? name.substr(0, data->maxName) : name;
  const std::u16string withName = folder.empty() ? storedName : folder + u"\\" + storedName;
  if (!Store(context, data->nameFeature, data->maxName, storedName) ||
      !Store(context, data->folderNameFeature, data->maxFolder, withName) ||
      !Store(context, data->pathFeature, data->maxPath, path)) {
    return -1;
  }
  return 0;
}

// Returns 1 when a name was stored, 2 when the user cancelled or used up the tries, and -1 on
// failure. Each try prepares a new record, so the dialog reopens with the stored name and not the
// refused one.
int UI_RunFileDialog(HWND window, UI_HANDLER_CTX* context, const CTRL_DESC* row, const UI_COMMAND_ACTION* action) {
  if (context == nullptr || action == nullptr || action->data == nullptr) return -1;
  const auto* data = static_cast<const FILE_ACTION_DATA*>(action->data);
  for (int attempt = 0; attempt < kMaxTries; ++attempt) {
    UI_FILE_DIALOG_REC record;
    if (!UI_PrepareFileDialog(window, context, data, action, &record)) return -1;
    const BOOL chosen = action->action == 9 ? GetSaveFileNameW(&record.ofn) : GetOpenFileNameW(&record.ofn);
    // Both dialog functions return zero for a cancel and for an error; an extended error of 0
    // means that the user cancelled.
    if (!chosen) return CommDlgExtendedError() != 0 ? -1 : 2;
    const int checked = UI_ApplyFileDialogResult(window, context, row, data, &record);
    if (checked == 0) return 1;
    if (checked < 0) return -1;
    // Refused with its message shown: the user chooses again.
  }
  return 2;
}

}  // extern "C"
