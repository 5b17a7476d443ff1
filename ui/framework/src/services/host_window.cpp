// The host-window detection: whether a document sheet is the printers
// folder's "Printing Preferences" window, told by the title of the sheet's
// frame window.
#include "ui/framework/host_window.h"

#include "core/isolation_loader.h"
#include "core/system_info.h"
#include "core/util.h"
#include "win/file.h"
#include "win/locale.h"
#include "win/module.h"
#include "win/registry.h"

namespace {

// The printers folder's title in the languages the driver ships for, in
// the order they are tried. Entry 26 begins with two right-to-left marks.
const char16_t* const kBuiltinTitles[] = {
    u"\u5370\u5237\u8a2d\u5b9a",
    u"Printing Preferences",
    u"\u6253\u5370\u9996\u9009\u9879",
    u"\u5217\u5370\u559c\u597d\u8a2d\u5b9a",
    u"\uc778\uc1c4 \uae30\ubcf8 \uc124\uc815",
    u"Voorkeursinstellingen",
    u"Options d'impression",
    u"Druckeinstellungen",
    u"Preferenze stampa",
    u"Prefer\u00eancias de impress\u00e3o",
    u"Preferencias de impresi\u00f3n",
    u"utskriftsinst\u00e4llningar",
    u"Utskriftsinnstillinger",
    u"Udskriftsindstillinger",
    u"Tulostusm\u00e4\u00e4ritykset",
    u"\u041d\u0430\u0441\u0442\u0440\u043e\u0439\u043a\u0430 \u043f\u0435\u0447\u0430\u0442\u0438",
    u"Preferencje drukowania",
    u"nyomtat\u00e1si be\u00e1ll\u00edt\u00e1sai",
    u"Preferin\u0163e imprimare",
    u"P\u0159edvolby tisku",
    u"\u03a0\u03c1\u03bf\u03c4\u03b9\u03bc\u03ae\u03c3\u03b5\u03b9\u03c2 \u03b5\u03ba\u03c4\u03cd\u03c0\u03c9\u03c3\u03b7\u03c2",
    u"Yazd\u0131rma Tercihleri",
    u"\u062a\u0641\u0636\u064a\u0644\u0627\u062a \u0627\u0644\u0637\u0628\u0627\u0639\u0629",
    u"\u05d4\u05e2\u05d3\u05e4\u05d5\u05ea \u05d4\u05d3\u05e4\u05e1\u05d4",
    u"Nyomtat\u00e1si be\u00e1ll\u00edt\u00e1sok",
    u"\u200f\u200f\u0627\u0646\u062e\u0641\u0627\u0636 \u0645\u0633\u062d\u0648\u0642 \u0627\u0644\u062d\u0628\u0631",
    u"Pr\u00e9f\u00e9rences de l'impression",
    u"Utskriftsinst\u00e4llningar f\u00f6r",
    u"utskriftsinnstillinger",
    u"\u041d\u0430\u0441\u0442\u0440\u043e\u0439\u043a\u0438 \u0434\u0440\u0443\u043a\u0443",
    u"Pr\u00e9f\u00e9rences de l'impression",
    u"Preferenze stampa -",
    u"Druckeinstellungen f\u00fcr",
    u"Preferencias de impresi\u00f3n de",
    u"'Utskriftsinst\u00e4llningar f\u00f6r",
    u"Udskriftsindstillinger for",
    u"\u043f\u0440\u0435\u0434\u043f\u043e\u0447\u0438\u0442\u0430\u043d\u0438\u044f \u0437\u0430 \u043e\u0442\u043f\u0435\u0447\u0430\u0442\u0432\u0430\u043d\u0435",
    u"Preferencje drukowania:",
    u"nyomtat\u00e1si be\u00e1ll\u00edt\u00e1sai",
    u"Preferin\u0163e de imprimare",
    u"Preferin\u021be de imprimare",
    u"\u2013 p\u0159edvolby tisku",
    u"\u062a\u0641\u0636\u064a\u0644\u0627\u062a \u0627\u0644\u0637\u0628\u0627\u0639\u0629",
    u"\u05d4\u05e2\u05d3\u05e4\u05d5\u05ea \u05d4\u05d4\u05d3\u05e4\u05e1\u05d4 \u05e9\u05dc",
    u"Voorkeursinstellingen voor afdrukken voor",
};

constexpr DWORD kBuiltinTitleCount = sizeof(kBuiltinTitles) / sizeof(kBuiltinTitles[0]);
static_assert(kBuiltinTitleCount == 45, "the title list has 45 entries");

constexpr WCHAR kPrintUiFile[] = u"printui.dll";

// The first occurrence of `pattern` in `text` at or after `from`; -1 when
// there is none.
int Find(LPCWSTR text, LPCWSTR pattern, int from) {
  const int n = lstrlenW(text);
  const int m = lstrlenW(pattern);
  for (int i = from; i + m <= n; ++i) {
    int k = 0;
    while (k < m && text[i + k] == pattern[k]) ++k;
    if (k == m) return i;
  }
  return -1;
}

// The user's interface language from HKCU "Control Panel\Desktop"
// "MultiUILanguageID" (hexadecimal text); false when it is missing or not a
// hexadecimal number.
bool ReadUiLanguage(DWORD* language) {
  WCHAR text[32] = {};
  DWORD bytes = sizeof(text) - sizeof(WCHAR);
  DWORD type = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, u"Control Panel\\Desktop", u"MultiUILanguageID", RRF_RT_REG_SZ, &type, text,
                   &bytes) != ERROR_SUCCESS) {
    return false;
  }
  DWORD value = 0;
  int digits = 0;
  for (const WCHAR* p = text; *p != 0; ++p, ++digits) {
    int d;
    if (*p >= u'0' && *p <= u'9') d = *p - u'0';
    else if (*p >= u'a' && *p <= u'f') d = *p - u'a' + 10;
    else if (*p >= u'A' && *p <= u'F') d = *p - u'A' + 10;
    else return false;
    if (digits >= 8) return false;
    value = value * 16 + static_cast<DWORD>(d);
  }
  if (digits == 0) return false;
  *language = value;
  return true;
}

// The system's own "Printing Preferences" text (string 15380 of
// printui.dll or of its language file); false when the file or the string
// is missing.
bool LoadSystemTitle(WCHAR* title, int titleChars) {
  WCHAR path[2 * MAX_PATH] = {};
  DWORD language = 0;
  if (ReadUiLanguage(&language)) {
    WCHAR windows[MAX_PATH + 1] = {};
    const UINT n = GetWindowsDirectoryW(windows, MAX_PATH + 1);
    if (n == 0 || n > MAX_PATH) return false;
    WCHAR file[MAX_PATH] = {};
    wsprintfW(path, u"%s\\MUI\\Fallback\\%04x\\", windows, static_cast<unsigned>(language & 0xFFFF));
    wsprintfW(file, u"%s.mui", kPrintUiFile);
    lstrcatW(path, file);
  } else {
    const UINT n = GetSystemDirectoryW(path, MAX_PATH + 1);
    if (n == 0 || n > MAX_PATH) return false;
    lstrcatW(path, u"\\");
    lstrcatW(path, kPrintUiFile);
  }
  HMODULE module = UTIL_IsolationAwareLoadLibraryW(path);
  if (module == nullptr) return false;
  title[0] = 0;
  const int length = LoadStringW(reinterpret_cast<HINSTANCE>(module), UI_IDS_SYSTEM_PREFS_TITLE, title, titleChars);
  FreeLibrary(module);
  return length > 0;
}

// The base name of a module file, without folder and extension.
void ModuleBaseName(HMODULE module, WCHAR* name, int nameChars) {
  name[0] = 0;
  WCHAR path[MAX_PATH + 1] = {};
  if (module == nullptr || GetModuleFileNameW(module, path, MAX_PATH + 1) == 0) return;
  const WCHAR* start = path;
  for (const WCHAR* p = path; *p != 0; ++p) {
    if (*p == u'\\' || *p == u'/') start = p + 1;
  }
  lstrcpynW(name, start, nameChars);
  WCHAR* dot = nullptr;
  for (WCHAR* p = name; *p != 0; ++p) {
    if (*p == u'.') dot = p;
  }
  if (dot != nullptr) *dot = 0;
}

}  // namespace

extern "C" {

DWORD UI_GetBuiltinTitleCount(void) { return kBuiltinTitleCount; }

LPCWSTR UI_GetBuiltinTitle(DWORD index) { return index < kBuiltinTitleCount ? kBuiltinTitles[index] : nullptr; }

BOOL UI_TitleContains(LPCWSTR title, LPCWSTR pattern, LPCWSTR printerName) {
  if (title == nullptr || pattern == nullptr || title[0] == 0 || pattern[0] == 0) return FALSE;
  const int first = Find(title, pattern, 0);
  if (first < 0) return FALSE;
  if (printerName == nullptr || Find(printerName, pattern, 0) < 0) return TRUE;
  // The printer's own name may carry the pattern: only a second occurrence
  // after the first counts.
  return Find(title, pattern, first + lstrlenW(pattern)) >= 0 ? TRUE : FALSE;
}

WORD UI_DetectHostWindow(HWND window, LPCWSTR printerName, DWORD sheetFlags) {
  // 1. Up the parents and owners: the title is the frame window's (the last
  // that still has a parent), the top window is kept.
  WCHAR title[UI_TITLE_CHARS + 1] = {};
  HWND top = nullptr;
  for (HWND at = window; at != nullptr;) {
    HWND parent = GetParent(at);
    if (parent == nullptr) {
      top = IsWindow(at) ? at : nullptr;
      break;
    }
    GetWindowTextW(at, title, UI_TITLE_CHARS + 1);
    at = parent;
  }

  // 2. Whether the sheet can be the printers folder's at all.
  if (!UTIL_IsOsVersionAtLeast(5, 1)) {
    if (top == nullptr) return UI_HOST_APPLICATION;
    WCHAR base[MAX_PATH + 1] = {};
    ModuleBaseName(reinterpret_cast<HMODULE>(GetWindowLongPtrW(top, GWLP_HINSTANCE)), base, MAX_PATH + 1);
    if (lstrcmpW(base, u"SHELL32") != 0) return UI_HOST_APPLICATION;
  } else if ((sheetFlags & UI_SHEET_FLAG_PRINTERS_FOLDER) == 0) {
    return UI_HOST_APPLICATION;
  }

  // 3. The driver's own title text.
  WCHAR pattern[UI_TITLE_CHARS + 1] = {};
  HINSTANCE resources = UTIL_GetResourceInstance();
  if (resources != nullptr && LoadStringW(resources, UI_IDS_PREFS_TITLE, pattern, UI_TITLE_CHARS + 1) > 0 &&
      UI_TitleContains(title, pattern, printerName)) {
    return UI_HOST_PREFS_OWN_TITLE;
  }
  // 4. The built-in list.
  for (DWORD i = 0; i < kBuiltinTitleCount; ++i) {
    if (UI_TitleContains(title, kBuiltinTitles[i], printerName)) return UI_HOST_PREFS_BUILTIN;
  }
  // 5. The system's own text.
  if (LoadSystemTitle(pattern, UI_TITLE_CHARS + 1) && UI_TitleContains(title, pattern, printerName)) {
    return UI_HOST_PREFS_SYSTEM_TITLE;
  }
  return UI_HOST_UNKNOWN;
}

}  // extern "C"
