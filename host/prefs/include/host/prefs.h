// Opening a printer's settings as the printers folder or an application
// does, through the driver's user-interface library named by the printer's
// driver:
// - the printers folder's "Printing Preferences": the document sheet of the
//   user's own default settings (DrvDocumentPropertySheets with
//   DM_USER_DEFAULT, in a frame titled "<printer> Printing Preferences");
//   what OK returns becomes the user's default device mode of the printer
//   (SetPrinter level 9), which every print without a device mode of its
//   own then uses;
// - an application's print set-up (DrvDocumentProperties with a prompt):
//   it starts from the device mode the application kept, or from the
//   user's default without one, and the application keeps what OK
//   returns;
// - the printer's properties (PrinterProperties), the device settings.
// A script of user actions is played on the sheet; the settings before and
// after are compared feature by feature.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct PrefsRequest {
  std::string printerName;  // empty: the sample printer
  bool deviceSheet = false;  // false: the document settings
  std::string script;        // the script's text (plat/ui_script.h), may be empty
  std::string pictureDir;    // host folder for the page pictures; empty: none
  // An application's document sheet: the host file of the device mode it
  // kept (empty: none, the sheet starts from the user's default) and the
  // host file it keeps the returned one in (empty: not kept). With neither
  // the document sheet is the printers folder's.
  std::string devmodeFile;
  std::string saveFile;
  bool Application() const { return !devmodeFile.empty() || !saveFile.empty(); }
};

struct SettingChange {
  uint16_t feature = 0;
  std::string before;
  std::string after;
};

struct PrefsResult {
  long answer = 0;                    // the export's answer
  bool accepted = false;              // OK (or Apply) took the settings
  std::vector<SettingChange> changes;  // settings that differ afterwards
  std::vector<std::string> pictures;   // host paths of the pictures written
  std::vector<std::string> notes;      // actions of the script that could not be played
  bool storedDefault = false;          // the printers folder stored the user's default device mode
  std::string savedFile;               // the file the application's device mode was kept in
};

// Runs the sheet. false with a reason when the printer, its driver
// library or the script cannot be had.
bool RunPrefs(const PrefsRequest& request, PrefsResult* result, std::string* error);

}  // namespace host

namespace host {

// The special-pages library's own settings of an installed printer,
// opened headless over the printer's default device mode as the host
// driver lends it: the special-pages dialog through the library's entry
// point, or the dialogs and sheets of its document or device settings.
enum class SpecialPagesView { kDialog, kDocument, kDevice };

struct SpecialPagesRequest {
  std::string printerName;  // empty: the sample printer
  SpecialPagesView view = SpecialPagesView::kDialog;
  std::string script;      // played on the first dialog or sheet opened
  std::string pictureDir;  // a picture of each dialog and page; empty: none
};

struct SpecialPagesChange {
  std::string feature, before, after;
};

struct SpecialPagesResult {
  std::vector<std::string> opened;  // layout names opened, in order
  std::vector<int> answers;         // 1 OK, 2 not OK, per name opened
  // The library's settings that differ afterwards (by feature name; the
  // dialog alone, run through the library's entry, shows none of them).
  std::vector<SpecialPagesChange> changes;
  // The host's settings (the printer's device mode and second buffer)
  // that the library wrote back.
  std::vector<SettingChange> hostChanges;
  // The document settings ended with OK and the host's settings they
  // changed were kept as the user's default settings of the printer, as
  // the printers folder keeps its sheet's.
  bool storedDefault = false;
  std::vector<std::string> pictures;
  std::vector<std::string> notes;
};

// false with a reason when the printer, its special-pages description or
// the script cannot be had.
bool RunSpecialPagesPrefs(const SpecialPagesRequest& request, SpecialPagesResult* result, std::string* error);

}  // namespace host
