// The account page of fax-sending devices (see ui/pages/fax_page.h).
#include "ui/pages/fax_page.h"

#include <string>

#include "core/ddd_model.h"
#include "core/isolation_loader.h"
#include "core/util.h"
#include "page_support.h"
#include "ui/framework/command_actions.h"
#include "ui/framework/ui_util.h"
#include "win/module.h"
#include "win/registry.h"

namespace {

using pages::IsSetActive;
using pages::Next;

// Two device features decide which buttons work each time the page becomes active: a nonzero 4125
// enables the phonebook button, and 334 equal to 5 enables the defaults button. A click on the
// phonebook button stores the shared folder under the user's registry key and then calls into the
// fax library.
constexpr uint16_t kFaxOption = 4125;
constexpr uint16_t kJobType = 334;
constexpr int64_t kFaxJob = 5;
constexpr DWORD kFaxLibraryText = 21;

// GetProcAddress gives an untyped pointer, so this signature has to match the export uiPhonebook;
// the compiler cannot check it.
typedef BOOL (*PHONEBOOK_FN)(HWND owner, LPCWSTR subkey);

// The button is made visible in either case; the flag only decides whether it can be clicked.
void ShowButton(HWND window, int32_t id, bool enabled) {
  HWND button = GetDlgItem(window, id);
  if (button == nullptr) return;
  ShowWindow(button, SW_SHOW);
  EnableWindow(button, enabled ? TRUE : FALSE);
}

// The fax library beside this library, by the description's name for it.
HMODULE LoadFaxLibrary(DDD_MODEL* model) {
  WCHAR folder[MAX_PATH + 1] = {};
  if (model == nullptr || !UTIL_GetModuleFolder(folder, sizeof folder)) return nullptr;
  LPWSTR name = nullptr;
  if (DDD_GetNamedText(model->mainReader, kFaxLibraryText, &name) != 0 || name == nullptr) return nullptr;
  const std::u16string path = std::u16string(folder) + name;
  // The text is already copied into path, so freeing it here covers both the too-long exit and the
  // normal one.
  GlobalFree(name);
  if (path.size() > MAX_PATH) return nullptr;
  return UTIL_IsolationAwareLoadLibraryW(path.c_str());
}

const UI_COMMAND_ACTION kNone = {0, nullptr};
const CTRL_DESC kRows52[] = {
    {UI_NO_ID, 0, nullptr, UI_KIND_NONE, PAGE_FaxPageActivate, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {FAX_CTRL_PHONEBOOK, 0, nullptr, UI_KIND_GENERIC, PAGE_OpenPhonebook, &kNone, UI_NO_ID, UI_NO_ID, nullptr},
};
const int32_t kNoHelp[] = {0};
const CTRL_GROUP kGroup52 = {kRows52, static_cast<int32_t>(sizeof(kRows52) / sizeof(kRows52[0])), 9999, kNoHelp,
                             nullptr, 0};

}  // namespace

extern "C" {

const CTRL_GROUP* PAGE_FaxGroup(void) { return &kGroup52; }

int32_t PAGE_FaxPageActivate(UI_HANDLER_CTX* context, int32_t message, WPARAM, LPARAM lParam, const CTRL_DESC*,
                             const void*) {
  if (context == nullptr || !IsSetActive(message, lParam)) return 0;
  ShowButton(context->window, FAX_CTRL_PHONEBOOK, pages::FeatureOr(context, kFaxOption, 0) != 0);
  ShowButton(context->window, FAX_CTRL_DEFAULTS, pages::FeatureOr(context, kJobType, 0) == kFaxJob);
  return 0;
}

int32_t PAGE_OpenPhonebook(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const void* kindData) {
  if (message != WM_COMMAND) return Next(context, message, wParam, lParam, row, kindData);
  if (context == nullptr || HIWORD(wParam) != BN_CLICKED) return 0;
  WCHAR folder[MAX_PATH + 1] = {};
  if (!UTIL_GetSharedDocumentsPath(FAX_PHONEBOOK_FOLDER_KIND, folder, MAX_PATH + 1)) return 0;
  UI_CreateDirectoryPath(folder);
  WCHAR subkey[128] = {};
  if (LoadStringW(UTIL_GetResourceModule(), FAX_STRING_PHONEBOOK_KEY, subkey, 128) <= 0) return 0;
  HKEY key = nullptr;
  // A failed registry write does not stop the handler; the phonebook is still opened with the same
  // subkey.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, subkey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) ==
      ERROR_SUCCESS) {
    // The null name writes the key's default value. REG_SZ data is counted in bytes with the
    // terminator: a path of 10 characters is stored as (10 + 1) * 2 = 22 bytes.
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder),
                   static_cast<DWORD>((lstrlenW(folder) + 1) * sizeof(WCHAR)));
    RegCloseKey(key);
  }
  HMODULE library = LoadFaxLibrary(UI_WndGetModel(context->window));
  if (library == nullptr) return 0;
  auto phonebook = reinterpret_cast<PHONEBOOK_FN>(GetProcAddress(library, "uiPhonebook"));
  if (phonebook == nullptr) {
    FreeLibrary(library);
    return 0;
  }
  // The library is released right after this call, so uiPhonebook must be finished when it
  // returns. Its result is not looked at: the handler answers 1 once the call was made.
  phonebook(context->window, subkey);
  FreeLibrary(library);
  return 1;
}

}  // extern "C"
