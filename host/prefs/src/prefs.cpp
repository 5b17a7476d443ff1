#include "host/prefs.h"
#include "prefs_internal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/devmode_buffers.h"
#include "core/feature_table.h"
#include "core/value_access.h"
#include "host/devmode_file.h"
#include "host/install.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "win/compstui.h"
#include "win/drvui.h"
#include "win/error.h"
#include "win/module.h"
#include "win/window.h"
#include "win/winspool.h"

namespace host {

// A host folder as a path of the layer (drive Z: is the host's root).
std::u16string LayerPath(const std::string& host) {
  std::string path = std::filesystem::absolute(host).lexically_normal().string();
  std::u16string out = u"Z:";
  for (char c : path) out += c == '/' ? u'\\' : static_cast<char16_t>(static_cast<unsigned char>(c));
  return out;
}

namespace {

typedef LONG (*DocumentPropertiesFn)(HWND, HANDLE, LPWSTR, PDEVMODEW, PDEVMODEW, DWORD);
typedef BOOL (*PrinterPropertiesFn)(HWND, HANDLE);
typedef BOOL (*UpgradedPrinterDataFn)(HANDLE, LPBYTE, LPDWORD);
typedef LONG (*SheetsFn)(PROPSHEETUI_INFO*, LPARAM);

constexpr DWORD kModeOut = DM_OUT_BUFFER, kModePrompt = DM_IN_PROMPT, kModeIn = DM_IN_BUFFER;

std::u16string Wide(const std::string& s) { return plat::Utf8ToWide(s); }
std::string Narrow(const std::u16string& s) { return plat::WideToUtf8(s); }

std::string ValueText(DM_VALUE_TYPE type, const DM_VALUE_SLOT& slot) {
  if (type == 6) {
    const auto* text = static_cast<const char16_t*>(slot.p);
    return text != nullptr ? "\"" + Narrow(text) + "\"" : "\"\"";
  }
  if (type == 9) return "(block)";
  long long value;
  switch (type) {
    case 2: value = static_cast<int16_t>(slot.u & 0xFFFF); break;
    case 3: value = static_cast<uint16_t>(slot.u & 0xFFFF); break;
    case 8: value = slot.b[0]; break;
    default: value = static_cast<int32_t>(slot.u & 0xFFFFFFFFu); break;
  }
  return std::to_string(value);
}

// The script with a picture of the first page and of every page a tab
// action brings up.
std::vector<plat::ui::Action> WithPictures(const std::vector<plat::ui::Action>& actions, const std::string& dir,
                                           const std::string& sheet, std::vector<std::string>* pictures) {
  std::vector<plat::ui::Action> out;
  int page = 0;
  auto picture = [&] {
    const std::string name = sheet + "-" + std::to_string(++page) + ".png";
    const std::string host = (std::filesystem::path(dir) / name).string();
    pictures->push_back(host);
    out.push_back(plat::ui::Snapshot(LayerPath(host)));
  };
  if (!dir.empty()) picture();
  for (const auto& action : actions) {
    out.push_back(action);
    if (!dir.empty() && action.kind == plat::ui::ActionKind::kChooseTab) picture();
  }
  return out;
}

}  // namespace

// The features of the areas given whose values differ.
std::vector<SettingChange> CompareSettings(const void* devmodeA, const void* devmodeB, const void* secondA,
                                   const void* secondB, bool fullDevmode) {
  std::vector<SettingChange> changes;
  for (unsigned group = 0; group < DM_RANGE_COUNT; ++group) {
    DM_AREA area = 0;
    DM_GetGroupArea(group, &area);
    if (area == DM_AREA_EXTENSION && !fullDevmode) continue;
    if (area == DM_AREA_SECOND && (secondA == nullptr || secondB == nullptr)) continue;
    if (area != DM_AREA_SECOND && (devmodeA == nullptr || devmodeB == nullptr)) continue;
    for (unsigned n = 0;; ++n) {
      const DM_FEATURE_ID id = DM_GetGroupFeatureId(group, n);
      if (id == 0) break;
      DM_VALUE_TYPE typeA = 0, typeB = 0;
      uint32_t lengthA = 0, lengthB = 0;
      DM_VALUE_SLOT a{}, b{};
      if (DM_GetValue(id, devmodeA, secondA, &typeA, &lengthA, &a) != 0) continue;
      if (DM_GetValue(id, devmodeB, secondB, &typeB, &lengthB, &b) != 0) continue;
      bool same;
      if (typeA == 9) {
        same = lengthA == lengthB && std::memcmp(a.p, b.p, lengthA) == 0;
      } else {
        same = DM_CompareValues(typeA, &a, &b) == 0;
      }
      if (!same) changes.push_back({id, ValueText(typeA, a), ValueText(typeB, b)});
    }
  }
  return changes;
}

HMODULE LoadConfigLibrary(HANDLE printer) {
  DWORD needed = 0;
  GetPrinterDriverW(printer, nullptr, 2, nullptr, 0, &needed);
  std::vector<BYTE> driver(needed > 0 ? needed : 1);
  if (needed == 0 || !GetPrinterDriverW(printer, nullptr, 2, driver.data(), needed, &needed)) return nullptr;
  const auto* info = reinterpret_cast<const DRIVER_INFO_2W*>(driver.data());
  return info->pConfigFile != nullptr ? LoadLibraryW(info->pConfigFile) : nullptr;
}

bool MakePictureFolder(const std::string& dir, std::string* error) {
  if (dir.empty()) return true;
  std::error_code code;
  std::filesystem::create_directories(dir, code);
  if (!code && std::filesystem::is_directory(dir, code)) return true;
  *error = "cannot make the picture folder " + dir + ": " +
           (code ? code.message() : std::string("it is no folder"));
  return false;
}

namespace {

// A sheet that could not save said why in its message box (the last one
// since `boxesBefore` were shown): that is the user's answer.
std::string NotSaved(size_t boxesBefore) {
  std::string error = "the settings were not saved";
  const auto boxes = plat::ui::MessageBoxCalls();
  if (boxes.size() > boxesBefore) {
    std::string text = Narrow(boxes.back().text);
    for (char& c : text) {
      if (c == '\n') c = ' ';
    }
    error += ": " + text;
  }
  return error;
}

// The sheet of the printers folder runs one at a time: its frame's title
// and the driver's sheet callback it wraps.
struct FolderSheet {
  SheetsFn driver = nullptr;
  std::u16string title;
};
FolderSheet* g_folderSheet = nullptr;

// The printers folder's sheet callback: the driver's, with the folder's
// own frame title, as the folder words its "Printing Preferences" window.
LONG FolderSheetCallback(PROPSHEETUI_INFO* info, LPARAM lParam) {
  const WORD reason = info != nullptr ? info->Reason : 0;
  const LONG answer = g_folderSheet->driver(info, lParam);
  if (reason == PROPSHEETUI_REASON_GET_INFO_HEADER && lParam != 0) {
    auto* header = reinterpret_cast<PROPSHEETUI_INFO_HEADER*>(lParam);
    header->pTitle = &g_folderSheet->title[0];
    header->Flags = static_cast<WORD>((header->Flags & ~PSUIHDRF_PROPTITLE) | PSUIHDRF_EXACTTITLE);
  }
  return answer;
}

// The printers folder's "Printing Preferences": the user's own default
// settings of the printer, stored for the user when the sheet is OK'd.
bool RunFolderSheet(HMODULE library, HANDLE printer, std::u16string* name, PrefsResult* result,
                    std::string* error) {
  auto properties = reinterpret_cast<DocumentPropertiesFn>(GetProcAddress(library, "DrvDocumentProperties"));
  auto sheets = reinterpret_cast<SheetsFn>(GetProcAddress(library, "DrvDocumentPropertySheets"));
  if (properties == nullptr || sheets == nullptr) {
    *error = "the driver library has no DrvDocumentProperties";
    return false;
  }
  HMODULE common = LoadLibraryW(u"compstui.dll");
  auto run = common != nullptr ? reinterpret_cast<PFN_CommonPropertySheetUIW>(
                                     GetProcAddress(common, "CommonPropertySheetUIW"))
                               : nullptr;
  if (run == nullptr) {
    if (common != nullptr) FreeLibrary(common);
    *error = "the common property-sheet library cannot be loaded";
    return false;
  }
  // The user's present default, as the driver answers without a sheet.
  const LONG size = properties(nullptr, printer, &(*name)[0], nullptr, nullptr, 0);
  std::vector<BYTE> before(size > 0 ? static_cast<size_t>(size) : sizeof(DEVMODEW)), after(before.size());
  properties(nullptr, printer, &(*name)[0], reinterpret_cast<PDEVMODEW>(before.data()), nullptr, kModeOut);
  after = before;

  // The folder's window owns the preferences frame.
  HWND folder = CreateWindowExW(0, u"PrintersFolder", u"Printers", WS_OVERLAPPED, 0, 0, 400, 300, nullptr,
                                nullptr, nullptr, nullptr);
  DOCUMENTPROPERTYHEADER header = {};
  header.cbSize = sizeof(header);
  header.hPrinter = printer;
  header.pszPrinterName = &(*name)[0];
  header.pdmIn = reinterpret_cast<PDEVMODEW>(before.data());
  header.pdmOut = reinterpret_cast<PDEVMODEW>(after.data());
  header.cbOut = static_cast<DWORD>(after.size());
  header.fMode = kModeIn | kModePrompt | kModeOut | DM_USER_DEFAULT;
  FolderSheet sheet{sheets, *name + u" Printing Preferences"};
  g_folderSheet = &sheet;
  DWORD answer = CPSUI_CANCEL;
  const LONG ran = run(folder, FolderSheetCallback, reinterpret_cast<LPARAM>(&header), &answer);
  g_folderSheet = nullptr;
  if (folder != nullptr) DestroyWindow(folder);
  FreeLibrary(common);
  result->answer = ran < 0 ? ran : (answer == CPSUI_OK ? 1 : 2);
  result->accepted = ran >= 0 && answer == CPSUI_OK;
  if (!result->accepted) return true;
  result->changes = CompareSettings(before.data(), after.data(), nullptr, nullptr, false);
  // The folder keeps what the sheet returned as the user's own default.
  PRINTER_INFO_9W level9{reinterpret_cast<PDEVMODEW>(after.data())};
  if (!SetPrinterW(printer, 9, reinterpret_cast<LPBYTE>(&level9), 0)) {
    const DWORD code = GetLastError();
    const std::string trouble = RegistryTrouble();
    *error = "the settings were not saved: the user's default settings cannot be stored" +
             (trouble.empty() ? " (error " + std::to_string(code) + ")" : ": " + trouble);
    return false;
  }
  result->storedDefault = true;
  return true;
}

// An application's print set-up: its own device mode (or none, then the
// user's default) in, the returned one kept in the application's file.
bool RunApplicationSheet(const PrefsRequest& request, HMODULE library, HANDLE printer, std::u16string* name,
                         PrefsResult* result, std::string* error) {
  auto properties = reinterpret_cast<DocumentPropertiesFn>(GetProcAddress(library, "DrvDocumentProperties"));
  if (properties == nullptr) {
    *error = "the driver library has no DrvDocumentProperties";
    return false;
  }
  std::vector<BYTE> kept;
  if (!request.devmodeFile.empty() && !ReadDevmodeFile(request.devmodeFile, &kept, error)) return false;
  const LONG size = properties(nullptr, printer, &(*name)[0], nullptr, nullptr, 0);
  std::vector<BYTE> before(size > 0 ? static_cast<size_t>(size) : sizeof(DEVMODEW)), after(before.size());
  // What the application's device mode gives once the driver took it in.
  const LONG taken = properties(nullptr, printer, &(*name)[0], reinterpret_cast<PDEVMODEW>(before.data()),
                                kept.empty() ? nullptr : reinterpret_cast<PDEVMODEW>(kept.data()),
                                kept.empty() ? kModeOut : kModeIn | kModeOut);
  if (taken != 1) {
    *error = "the driver does not take the device mode " + request.devmodeFile;
    return false;
  }
  after = before;
  result->answer = properties(nullptr, printer, &(*name)[0], reinterpret_cast<PDEVMODEW>(after.data()),
                              reinterpret_cast<PDEVMODEW>(before.data()), kModeIn | kModePrompt | kModeOut);
  result->accepted = result->answer == 1;
  if (!result->accepted) return true;
  result->changes = CompareSettings(before.data(), after.data(), nullptr, nullptr, false);
  if (request.saveFile.empty()) return true;
  if (!WriteDevmodeFile(request.saveFile, after, error)) return false;
  result->savedFile = request.saveFile;
  return true;
}

}  // namespace

bool RunPrefs(const PrefsRequest& request, PrefsResult* result, std::string* error) {
  *result = PrefsResult();
  std::vector<plat::ui::Action> actions;
  if (!request.script.empty() && !plat::ui::ParseScript(request.script, &actions, error)) return false;
  if (!MakePictureFolder(request.pictureDir, error)) return false;
  std::u16string name = Wide(request.printerName.empty() ? kSamplePrinterName : request.printerName);
  HANDLE printer = nullptr;
  // The device settings are the printer's administrator's to change, as
  // the printers folder opens them for one; a user who is none gets the
  // sheet read-only.
  PRINTER_DEFAULTSW admin = {};
  admin.DesiredAccess = PRINTER_ALL_ACCESS;
  if (!(request.deviceSheet && OpenPrinterW(&name[0], &printer, &admin)) && !OpenPrinterW(&name[0], &printer, nullptr)) {
    *error = "no printer \"" + Narrow(name) + "\"";
    const std::string trouble = RegistryTrouble();
    if (!trouble.empty()) *error += ": " + trouble;
    return false;
  }
  HMODULE library = LoadConfigLibrary(printer);
  if (library == nullptr) {
    ClosePrinter(printer);
    *error = "the printer's driver has no user-interface library that loads";
    return false;
  }
  plat::ui::PushActions(WithPictures(actions, request.pictureDir, request.deviceSheet ? "device" : "document",
                                     &result->pictures));
  bool ok = true;
  const size_t boxesBefore = plat::ui::MessageBoxCalls().size();
  if (!request.deviceSheet) {
    ok = request.Application() ? RunApplicationSheet(request, library, printer, &name, result, error)
                               : RunFolderSheet(library, printer, &name, result, error);
    // A sheet that could not store what it was given said why in its
    // message box: that is the program's answer.
    if (ok && result->answer < 0) {
      ok = false;
      *error = NotSaved(boxesBefore);
    }
  } else {
    auto properties = reinterpret_cast<PrinterPropertiesFn>(GetProcAddress(library, "PrinterProperties"));
    auto settings = reinterpret_cast<UpgradedPrinterDataFn>(GetProcAddress(library, "GetUpgradedPrinterData"));
    if (properties == nullptr || settings == nullptr) {
      ok = false;
      *error = "the driver library has no PrinterProperties";
    } else {
      std::vector<BYTE> before(DM_SECOND_SIZE), after(DM_SECOND_SIZE);
      DWORD bytes = DM_SECOND_SIZE;
      settings(printer, before.data(), &bytes);
      SetLastError(0);
      result->answer = properties(nullptr, printer);
      result->accepted = result->answer != 0;
      if (!result->accepted && GetLastError() == ERROR_WRITE_FAULT) {
        ok = false;
        *error = NotSaved(boxesBefore);
      }
      bytes = DM_SECOND_SIZE;
      settings(printer, after.data(), &bytes);
      result->changes = CompareSettings(nullptr, nullptr, before.data(), after.data(), false);
    }
  }
  // A tab the sheet does not have brings up no page: the picture after
  // it would show the page before once more.
  std::vector<std::u16string> repeated;
  const std::vector<plat::ui::PlayedAction> played = plat::ui::PlayedActions();
  for (size_t i = 0; i < played.size(); ++i) {
    if (!played[i].done) result->notes.push_back(played[i].effect);
    if (i > 0 && played[i].action.kind == plat::ui::ActionKind::kSnapshot &&
        played[i - 1].action.kind == plat::ui::ActionKind::kChooseTab && !played[i - 1].done) {
      repeated.push_back(played[i].action.text);
    }
  }
  FreeLibrary(library);
  ClosePrinter(printer);
  // A picture the sheet never reached (its script ended first) is not
  // reported, nor one of a page shown before.
  std::vector<std::string> written;
  for (const auto& picture : result->pictures) {
    if (std::find(repeated.begin(), repeated.end(), LayerPath(picture)) != repeated.end()) {
      std::error_code ignored;
      std::filesystem::remove(picture, ignored);
      continue;
    }
    if (std::filesystem::exists(picture)) written.push_back(picture);
  }
  result->pictures = written;
  return ok;
}

}  // namespace host
