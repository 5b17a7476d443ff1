// The host-window detection: the printers folder's "Printing Preferences"
// window told from an application's print set-up by the sheet frame's
// title.
#include "entry_test_support.h"
#include "ui/host_window.h"
#include "win/registry.h"
#include "win/window.h"

namespace {

using uitest::InstalledPrinterTest;

constexpr DWORD kFolderSheet = UI_SHEET_FLAG_PRINTERS_FOLDER;

class HostWindowTest : public InstalledPrinterTest {
 protected:
  void TearDown() override {
    for (HWND w : windows_) DestroyWindow(w);
    for (HMODULE m : modules_) FreeLibrary(m);
    InstalledPrinterTest::TearDown();
  }

  // An application window (module `instance`), the sheet's frame window
  // titled `title` owned by it, and a page inside the frame; the page.
  HWND Sheet(const std::u16string& title, HINSTANCE instance = nullptr) {
    HWND top = CreateWindowExW(0, u"App", u"Application", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, instance,
                               nullptr);
    HWND frame =
        CreateWindowExW(0, u"Sheet", title.c_str(), WS_POPUP, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
    HWND page = CreateWindowExW(0, u"Page", u"Page title", WS_CHILD, 0, 0, 10, 10, frame, nullptr, nullptr, nullptr);
    windows_.push_back(top);
    return page;
  }

  HMODULE LoadModuleFile(const std::u16string& path, const std::string& bytes) {
    uitest::WriteLayerFile(path, bytes);
    HMODULE m = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    EXPECT_NE(nullptr, m);
    if (m != nullptr) modules_.push_back(m);
    return m;
  }

  static void PlaceSystemTitle(const std::u16string& path, const std::u16string& title) {
    uitest::WriteLayerFile(path, uitest::StringModule({{UI_IDS_SYSTEM_PREFS_TITLE, title}}));
  }

  std::vector<HWND> windows_;
  std::vector<HMODULE> modules_;
};

TEST(TitleContains, PatternAndPrinterName) {
  struct Case {
    const char16_t* title;
    const char16_t* pattern;
    const char16_t* printer;
    BOOL expected;
  } cases[] = {
      {u"Office - Printing Preferences", u"Printing Preferences", u"Office", TRUE},
      {u"Office - Printing Preferences", u"Printing Preferences", nullptr, TRUE},
      {u"Office - printing preferences", u"Printing Preferences", u"Office", FALSE},  // with case
      // A printer named after the pattern: only a second occurrence counts.
      {u"Printing Preferences", u"Printing Preferences", u"Printing Preferences", FALSE},
      {u"Printing Preferences Printing Preferences", u"Printing Preferences", u"Printing Preferences", TRUE},
      // Overlapping occurrences are not two.
      {u"aaa", u"aa", u"aa", FALSE},
      {u"aaaa", u"aa", u"aa", TRUE},
      {u"", u"x", nullptr, FALSE},
      {u"x", u"", nullptr, FALSE},
      {nullptr, u"x", nullptr, FALSE},
      {u"x", nullptr, nullptr, FALSE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, UI_TitleContains(c.title, c.pattern, c.printer))
        << (c.title ? plat::WideToUtf8(c.title) : "(null)") << " / " << (c.printer ? plat::WideToUtf8(c.printer) : "");
  }
}

TEST(TitleContains, BuiltinTitleList) {
  ASSERT_EQ(45u, UI_GetBuiltinTitleCount());
  EXPECT_EQ(std::u16string(u"\u5370\u5237\u8a2d\u5b9a"), UI_GetBuiltinTitle(0));
  EXPECT_EQ(std::u16string(u"Printing Preferences"), UI_GetBuiltinTitle(1));
  const std::u16string rtl = UI_GetBuiltinTitle(25);
  EXPECT_EQ(u'\u200f', rtl[0]);
  EXPECT_EQ(u'\u200f', rtl[1]);
  EXPECT_EQ(u'\u0627', rtl[2]);
  EXPECT_EQ(std::u16string(u"Voorkeursinstellingen voor afdrukken voor"), UI_GetBuiltinTitle(44));
  EXPECT_EQ(nullptr, UI_GetBuiltinTitle(45));
}

TEST_F(HostWindowTest, KindsFromWindowsXPOn) {
  PlaceSystemTitle(u"C:\\Windows\\System32\\printui.dll", u"Druckereinstellungen des Systems");
  struct Case {
    const char16_t* title;
    const char16_t* printer;
    DWORD flags;
    WORD expected;
  } cases[] = {
      // An application's sheet: not looked at.
      {u"Office Colour MFP C45 Printing Preferences", u"Office Colour MFP C45", 0, UI_HOST_APPLICATION},
      // The driver's own title text (string 751).
      {u"Office Colour MFP C45 Printing Preferences", u"Office Colour MFP C45", kFolderSheet, UI_HOST_PREFS_OWN_TITLE},
      // The built-in list.
      {u"Druckeinstellungen f\u00fcr Office", u"Office", kFolderSheet, UI_HOST_PREFS_BUILTIN},
      // The system's own text.
      {u"Office: Druckereinstellungen des Systems", u"Office", kFolderSheet, UI_HOST_PREFS_SYSTEM_TITLE},
      {u"Something else entirely", u"Office", kFolderSheet, UI_HOST_UNKNOWN},
      // A printer named after the title text, shown once: nothing matches.
      {u"Printing Preferences", u"Printing Preferences", kFolderSheet, UI_HOST_UNKNOWN},
      {u"Printing Preferences - Printing Preferences", u"Printing Preferences", kFolderSheet,
       UI_HOST_PREFS_OWN_TITLE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, UI_DetectHostWindow(Sheet(c.title), c.printer, c.flags)) << plat::WideToUtf8(c.title);
  }
}

TEST_F(HostWindowTest, TheFrameWindowsTitleIsExamined) {
  // The page's own title and the application's are not the frame's.
  HWND page = Sheet(u"Something else");
  SetWindowTextW(page, u"Printing Preferences");
  SetWindowTextW(GetParent(GetParent(page)), u"Printing Preferences");
  EXPECT_EQ(UI_HOST_UNKNOWN, UI_DetectHostWindow(page, u"Office", kFolderSheet));
  // Asked with the frame itself, the same frame title decides.
  HWND frame = GetParent(page);
  SetWindowTextW(frame, u"Office Printing Preferences");
  EXPECT_EQ(UI_HOST_PREFS_OWN_TITLE, UI_DetectHostWindow(frame, u"Office", kFolderSheet));
  EXPECT_EQ(UI_HOST_PREFS_OWN_TITLE, UI_DetectHostWindow(page, u"Office", kFolderSheet));
  // A lone top window has no frame: its title is not looked at.
  EXPECT_EQ(UI_HOST_UNKNOWN, UI_DetectHostWindow(GetParent(frame), u"Office", kFolderSheet));
}

TEST_F(HostWindowTest, SystemTitleFileByTheUsersInterfaceLanguage) {
  PlaceSystemTitle(u"C:\\Windows\\System32\\printui.dll", u"System folder title");
  PlaceSystemTitle(u"C:\\Windows\\MUI\\Fallback\\0407\\printui.dll.mui", u"Fallback title");
  // Without the language value: the system folder's file.
  EXPECT_EQ(UI_HOST_PREFS_SYSTEM_TITLE, UI_DetectHostWindow(Sheet(u"Office System folder title"), u"Office",
                                                            kFolderSheet));
  EXPECT_EQ(UI_HOST_UNKNOWN, UI_DetectHostWindow(Sheet(u"Office Fallback title"), u"Office", kFolderSheet));

  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, u"Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS,
                                           nullptr, &key, nullptr));
  const char16_t language[] = u"0407";
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, u"MultiUILanguageID", 0, REG_SZ,
                                          reinterpret_cast<const BYTE*>(language), sizeof(language)));
  EXPECT_EQ(UI_HOST_PREFS_SYSTEM_TITLE, UI_DetectHostWindow(Sheet(u"Office Fallback title"), u"Office",
                                                            kFolderSheet));
  EXPECT_EQ(UI_HOST_UNKNOWN, UI_DetectHostWindow(Sheet(u"Office System folder title"), u"Office", kFolderSheet));

  // A language without its file: no system title at all.
  const char16_t other[] = u"040c";
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, u"MultiUILanguageID", 0, REG_SZ,
                                          reinterpret_cast<const BYTE*>(other), sizeof(other)));
  EXPECT_EQ(UI_HOST_UNKNOWN, UI_DetectHostWindow(Sheet(u"Office Fallback title"), u"Office", kFolderSheet));
  RegCloseKey(key);
}

TEST_F(HostWindowTest, BeforeWindowsXPTheShellsWindowIsRecognised) {
  root_.Set("os_version", "5.0.2195");
  HMODULE shell = LoadModuleFile(u"C:\\Windows\\System32\\SHELL32.dll", uitest::StringModule({{1, u"shell"}}));
  HMODULE other = LoadModuleFile(u"C:\\Program Files\\App\\shell32.dll", uitest::StringModule({{1, u"app"}}));
  const std::u16string title = u"Office Printing Preferences";
  // The sheet kind flags do not count here; the top window's module does.
  EXPECT_EQ(UI_HOST_PREFS_OWN_TITLE,
            UI_DetectHostWindow(Sheet(title, reinterpret_cast<HINSTANCE>(shell)), u"Office", 0));
  EXPECT_EQ(UI_HOST_APPLICATION,
            UI_DetectHostWindow(Sheet(title, reinterpret_cast<HINSTANCE>(other)), u"Office", kFolderSheet));
  EXPECT_EQ(UI_HOST_APPLICATION, UI_DetectHostWindow(Sheet(title), u"Office", kFolderSheet));
  EXPECT_EQ(UI_HOST_APPLICATION, UI_DetectHostWindow(nullptr, u"Office", kFolderSheet));
}

}  // namespace
