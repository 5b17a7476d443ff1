// The special-pages library's settings opened headless over the host
// driver's callbacks: the special-pages dialog through the installed
// library's entry point, or the dialogs and sheets of one of its
// hierarchies through a settings session of the library's own parts; a
// script played on the first, and a picture of each dialog and page.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "controls/control_table.h"
#include "core/ddd_model.h"
#include "core/feature_table.h"
#include "framework/settings_session.h"
#include "userdata/watermark_ui.h"
#include "host/install.h"
#include "host/prefs.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "userdata/custom_forms.h"
#include "userdata/watermarks.h"
#include "prefs_internal.h"
#include "ui/special_pages_host.h"
#include "win/heap.h"
#include "win/module.h"
#include "win/winspool.h"

namespace host {

namespace {

using plat::ui::Action;

typedef LONG (*DocumentPropertiesFn)(HWND, HANDLE, LPWSTR, PDEVMODEW, PDEVMODEW, DWORD);
typedef BOOL (*UpgradedPrinterDataFn)(HANDLE, LPBYTE, LPDWORD);

std::string PictureName(const std::string& dir, const std::string& name, size_t page) {
  const std::string file = page == 0 ? name + ".png" : name + "-" + std::to_string(page) + ".png";
  return (std::filesystem::path(dir) / file).string();
}

// Pictures of the dialog or of every page of the sheet, then back to the
// first page for the script.
std::vector<Action> Pictures(const std::string& dir, const std::string& name, size_t pages,
                             std::vector<std::string>* pictures) {
  std::vector<Action> actions;
  if (dir.empty()) return actions;
  auto picture = [&](size_t page) {
    pictures->push_back(PictureName(dir, name, page));
    actions.push_back(plat::ui::Snapshot(LayerPath(pictures->back())));
  };
  if (pages == 0) {
    picture(0);
    return actions;
  }
  for (size_t i = 0; i < pages; ++i) {
    if (i > 0) actions.push_back(plat::ui::ChooseTab(static_cast<int>(i)));
    picture(i + 1);
  }
  if (pages > 1) actions.push_back(plat::ui::ChooseTab(0));
  return actions;
}

// The host's side: the printer's default document settings and its
// device settings, as the user-interface library holds them.
struct HostSettings {
  std::vector<BYTE> devmode, second;
  UI_SP_HOST host{};
  ~HostSettings() {
    if (host.specialPages) GlobalFree(host.specialPages);
  }
};

bool LoadHostSettings(HANDLE printer, std::u16string* name, HostSettings* settings, std::string* error) {
  HMODULE library = LoadConfigLibrary(printer);
  auto properties =
      library ? reinterpret_cast<DocumentPropertiesFn>(GetProcAddress(library, "DrvDocumentProperties")) : nullptr;
  auto upgraded =
      library ? reinterpret_cast<UpgradedPrinterDataFn>(GetProcAddress(library, "GetUpgradedPrinterData")) : nullptr;
  if (!properties || !upgraded) {
    if (library) FreeLibrary(library);
    *error = "the printer's driver has no user-interface library with its settings";
    return false;
  }
  const LONG size = properties(nullptr, printer, &(*name)[0], nullptr, nullptr, 0);
  settings->devmode.assign(size > 0 ? static_cast<size_t>(size) : 1, 0);
  properties(nullptr, printer, &(*name)[0], reinterpret_cast<PDEVMODEW>(settings->devmode.data()), nullptr, 2);
  if (settings->devmode.size() < DM_FULL_SIZE) settings->devmode.resize(DM_FULL_SIZE, 0);
  settings->second.assign(DM_SECOND_SIZE, 0);
  DWORD bytes = DM_SECOND_SIZE;
  upgraded(printer, settings->second.data(), &bytes);
  FreeLibrary(library);
  settings->host.devmode = settings->devmode.data();
  settings->host.second = settings->second.data();
  return true;
}

// The installed special-pages library that the driver's description
// names, beside the driver's user-interface library, run through its
// entry point as the driver's pages run it.
bool OpenDialogOfLibrary(HANDLE printer, UI_SP_HOST* host, BOOL* accepted) {
  DWORD needed = 0;
  GetPrinterDriverW(printer, nullptr, 2, nullptr, 0, &needed);
  std::vector<BYTE> driver(needed > 0 ? needed : 1);
  if (needed == 0 || !GetPrinterDriverW(printer, nullptr, 2, driver.data(), needed, &needed)) return false;
  const auto* info = reinterpret_cast<const DRIVER_INFO_2W*>(driver.data());
  if (!info->pConfigFile) return false;
  std::u16string path = info->pConfigFile;
  path.erase(path.find_last_of(u"\\/") + 1);
  DDD_MODEL* model = DDD_OpenModel(printer);
  if (!model) return false;
  LPWSTR name = nullptr;
  const bool named = DDD_GetNamedText(model->mainReader, DDD_TEXT_SPECIAL_PAGES, &name) == DDD_OK && name;
  if (named) {
    path += name;
    GlobalFree(name);
  }
  DDD_CloseModel(model);
  if (!named) return false;
  HMODULE library = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!library) return false;
  typedef BOOL (*OpenFn)(HWND, HANDLE, const UI_SP_CALLBACKS*);
  auto open = reinterpret_cast<OpenFn>(GetProcAddress(library, "OpenSpecialPagesDialog"));
  const UI_SP_CALLBACKS callbacks = {&PAGE_SpGetItem, &PAGE_SpSetItem, &PAGE_SpGetSpecialPages,
                                     &PAGE_SpSetSpecialPages, host};
  if (open) *accepted = open(nullptr, printer, &callbacks);
  FreeLibrary(library);
  return open != nullptr;
}

void RunHierarchy(HANDLE printer, const SpecialPagesRequest& request, const std::vector<Action>& script,
                  HostSettings* settings, SpecialPagesResult* result, std::string* error, bool* ok) {
  // The pages make the library's own controls for the items it knows, as
  // they do when the library runs them.
  Qzpf::InstallFeatureControls();
  const SpecialPagesHostCallbacks callbacks{&PAGE_SpGetItem, &PAGE_SpSetItem, &PAGE_SpGetSpecialPages,
                                            &PAGE_SpSetSpecialPages, &settings->host};
  // The dialogs of the user's data, as the library's start adds them.
  Qzpf::InstallUserDataDialogs();
  Qzpf::CSettingsSession session(printer, &callbacks);
  if (!session.IsReady()) {
    *error = "the printer's special-pages description cannot be loaded";
    *ok = false;
    return;
  }
  const bool device = request.view == SpecialPagesView::kDevice;
  const uint32_t kind = device ? Qzpf::kSettingsKindDevice : Qzpf::kSettingsKindDocument;
  std::list<Qzpf::NString> names = session.HierarchyDialogs(device ? "DEVPROP" : "DOCPROP");
  if (names.empty()) {
    *error = "the description has no such settings";
    *ok = false;
    return;
  }
  std::unique_ptr<Qzpf::SettingsMap> before;
  bool first = true;
  for (const Qzpf::NString& layoutName : names) {
    std::unique_ptr<Qzpf::CDspDlg> dialog = session.Make(layoutName);
    if (!dialog) continue;
    if (!before) {
      session.Start(dialog.get(), nullptr, kind);
      before.reset(session.Data()->GetCurrentSettings());
    }
    auto* sheet = dynamic_cast<Qzpf::CDspPropSheet*>(dialog.get());
    plat::ui::PushActions(
        Pictures(request.pictureDir, layoutName, sheet ? sheet->Pages().size() : 0, &result->pictures));
    if (first) plat::ui::PushActions(script);
    first = false;
    result->opened.push_back(layoutName);
    result->answers.push_back(session.Run(dialog.get(), nullptr, kind));
  }
  std::unique_ptr<Qzpf::SettingsMap> after(session.Data()->GetCurrentSettings());
  if (!before || !after) return;
  for (const auto& entry : *after) {
    auto it = before->find(entry.first);
    const std::string was = it == before->end() ? std::string() : it->second;
    if (was == entry.second) continue;
    // A secret (a password, the printer's SNMP community) is reported as
    // changed, never shown.
    std::vector<Qzpf::NString> security;
    const bool secret = session.Data()->GetFeatureAttribute(entry.first, "*Security:", &security) == S_OK &&
                        !security.empty() && security[0] == "Encrypt";
    auto shown = [secret](const std::string& value) { return secret && !value.empty() ? std::string("*") : value; };
    result->changes.push_back({entry.first, shown(was), shown(entry.second)});
  }
}

}  // namespace

bool RunSpecialPagesPrefs(const SpecialPagesRequest& request, SpecialPagesResult* result, std::string* error) {
  *result = SpecialPagesResult();
  // The library's parts linked here make the named classes its entry
  // points register when it loads.
  Qzpf::InstallWatermarkClasses();
  std::vector<Action> script;
  if (!request.script.empty() && !plat::ui::ParseScript(request.script, &script, error)) return false;
  if (!MakePictureFolder(request.pictureDir, error)) return false;
  std::u16string name = plat::Utf8ToWide(request.printerName.empty() ? kSamplePrinterName : request.printerName);
  HANDLE printer = nullptr;
  // The device settings are the administrator's to change.
  PRINTER_DEFAULTSW admin = {nullptr, nullptr, PRINTER_ALL_ACCESS};
  if (!OpenPrinterW(&name[0], &printer, &admin) && !OpenPrinterW(&name[0], &printer, nullptr)) {
    *error = "no printer \"" + plat::WideToUtf8(name) + "\"";
    return false;
  }
  HostSettings settings;
  if (!LoadHostSettings(printer, &name, &settings, error)) {
    ClosePrinter(printer);
    return false;
  }
  const std::vector<BYTE> devmodeBefore = settings.devmode, secondBefore = settings.second;
  bool ok = true;
  if (request.view == SpecialPagesView::kDialog) {
    plat::ui::PushActions(Pictures(request.pictureDir, "DLG_D045_SpecialPages", 0, &result->pictures));
    plat::ui::PushActions(script);
    BOOL accepted = FALSE;
    if (!OpenDialogOfLibrary(printer, &settings.host, &accepted)) {
      *error = "the special-pages library's dialog did not open";
      ok = false;
    } else {
      result->opened.push_back("DLG_D045_SpecialPages");
      result->answers.push_back(accepted ? 1 : 2);
    }
  } else {
    RunHierarchy(printer, request, script, &settings, result, error, &ok);
    // The library's process-wide stores (the watermark list, the forms
    // over this printer's handle) end with the run, as they do when the
    // library is freed after its dialog: the next run reads its printer's
    // description and registry again.
    Qzpf::CWaterMarkList::Release();
    Qzpf::CForm::Release();
  }
  result->hostChanges = CompareSettings(devmodeBefore.data(), settings.devmode.data(), secondBefore.data(),
                                        settings.second.data(), false);
  // What the document settings' OK wrote back through the host's
  // callbacks is the user's default from now on, so the next print
  // without a device mode of its own takes it.
  const bool accepted = !result->answers.empty() &&
                        std::all_of(result->answers.begin(), result->answers.end(), [](int a) { return a == 1; });
  if (ok && request.view == SpecialPagesView::kDocument && accepted && !result->hostChanges.empty()) {
    PRINTER_INFO_9W level9{reinterpret_cast<PDEVMODEW>(settings.devmode.data())};
    if (!SetPrinterW(printer, 9, reinterpret_cast<LPBYTE>(&level9), 0)) {
      *error = "the settings were not saved: the user's default settings cannot be stored (error " +
               std::to_string(GetLastError()) + ")";
      ok = false;
    } else {
      result->storedDefault = true;
    }
  }
  for (const auto& played : plat::ui::PlayedActions())
    if (!played.done) result->notes.push_back(played.effect);
  ClosePrinter(printer);
  std::vector<std::string> written;
  for (const auto& picture : result->pictures)
    if (std::filesystem::exists(picture)) written.push_back(picture);
  result->pictures = written;
  return ok;
}

}  // namespace host
