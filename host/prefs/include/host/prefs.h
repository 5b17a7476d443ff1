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
