// The special-pages opening: what one run of a dialog or sheet needs, and
// the run itself.
#include "framework/settings_session.h"

#include <exception>
#include <vector>

#include "framework/dialog_factory.h"
#include "framework/ui_commands.h"
#include "model/description_loader.h"
#include "win/winspool.h"

namespace Qzpf {

namespace {

std::vector<BYTE> PrinterInfo(HANDLE printer, DWORD level, bool driver) {
  DWORD needed = 0;
  if (driver)
    GetPrinterDriverW(printer, nullptr, level, nullptr, 0, &needed);
  else
    GetPrinterW(printer, level, nullptr, 0, &needed);
  if (needed == 0) return {};
  std::vector<BYTE> block(needed);
  const BOOL ok = driver ? GetPrinterDriverW(printer, nullptr, level, block.data(), needed, &needed)
                         : GetPrinterW(printer, level, block.data(), needed, &needed);
  if (!ok) block.clear();
  return block;
}

}  // namespace

CSystemUIInfo_SP::CSystemUIInfo_SP(HANDLE printerHandle) {
  printer = printerHandle;
  hasPrinter = printerHandle ? 1 : 0;
  if (!printerHandle) return;
  const std::vector<BYTE> block = PrinterInfo(printerHandle, 4, false);
  if (block.empty()) return;
  const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(block.data());
  if (info->pPrinterName) printerName = info->pPrinterName;
}

bool CSystemUIInfo_SP::GetHelpFile(WString* path) {
  if (!path || !printer) return false;
  const std::vector<BYTE> block = PrinterInfo(printer, 3, true);
  if (block.empty()) return false;
  const auto* info = reinterpret_cast<const DRIVER_INFO_3W*>(block.data());
  *path = info->pHelpFile ? WString(info->pHelpFile) : WString();
  const size_t dot = path->rfind(u'.');
  return dot != WString::npos && path->substr(dot) == u".chm";
}

CSettingsSession::CSettingsSession(HANDLE printer, const SpecialPagesHostCallbacks* host) : printer_(printer) {
  CDeviceDescription_PlugIn* description = CPMLSingleton::Instance().GetDeviceDescription(printer);
  if (!description) return;
  manager_ = std::make_unique<CDeviceModelMgr_SP>();
  manager_->SetDeviceDescription(description);
  manager_->SetOwner(printer);
  if (manager_->Initialize() != S_OK) {
    manager_.reset();
    return;
  }
  // The model that takes the callbacks exists once the manager is
  // initialised.
  if (host) manager_->SetHostCallbacks(host);
  info_ = std::make_unique<CSystemUIInfo_SP>(printer);
  resources_ = std::make_unique<CResourceHandler>(description->GetSourceDirectory());
  data_ = std::make_unique<CDescriptionDataMgr>(description, manager_.get(), resources_.get());
}

CSettingsSession::~CSettingsSession() {
  // The data manager goes first: it holds the others.
  data_.reset();
  resources_.reset();
  info_.reset();
  manager_.reset();
}

std::list<NString> CSettingsSession::HierarchyDialogs(const NString& hierarchy) {
  std::list<NString> names, dialogs;
  if (!data_ || !data_->EnumTopLevels(hierarchy, &names)) return dialogs;
  for (const NString& name : names) {
    const uint32_t type = data_->GetLayoutTypeID(name);
    if (type == 2 || type == 3) dialogs.push_back(name);
  }
  return dialogs;
}

void CSettingsSession::LoadDeviceSettings() {
  if (!data_) return;
  data_->LoadSettings(printer_, kSettingsKindDevice, true);
  CDeviceModel_PlugIn_SpecialPages* model = manager_->SpecialPagesModel();
  if (model) model->LoadPrinterDataSettings(printer_);
}

std::unique_ptr<CDspDlg> CSettingsSession::Make(const NString& layoutName) {
  if (!data_) return nullptr;
  return std::unique_ptr<CDspDlg>(
      CreateDialogByLayoutName(info_.get(), data_.get(), info_->hasPrinter != 0, layoutName));
}

int CSettingsSession::Run(CDspDlg* dialog, HWND owner, uint32_t saveKind) {
  if (!dialog || !data_) return 0;
  dialog->SetOwner(owner);
  Start(dialog, owner, saveKind);
  const int result = CUICmd_OpenDlg(dialog, data_.get()).Execute();
  if (result == IDOK) {
    data_->SaveSettings(printer_, saveKind);
    // The host carries none of the device settings' own values: they are
    // the printer's data, kept by the library.
    CDeviceModel_PlugIn_SpecialPages* model = manager_->SpecialPagesModel();
    if (saveKind == kSettingsKindDevice && model) model->SavePrinterDataSettings(printer_);
  }
  return result == IDOK ? IDOK : IDCANCEL;
}

void CSettingsSession::Start(CDspDlg* dialog, HWND owner, uint32_t saveKind) {
  if (!dialog || !data_ || data_->IsModified()) return;
  // The device settings are the printer's, which the session start (of
  // the document settings' context) does not load; loading them marks the
  // session started.
  if (saveKind == kSettingsKindDevice) LoadDeviceSettings();
  // Started here, not by a sheet's first page: the settings backup of the
  // run is taken before that page exists and must hold what it shows.
  dialog->OnSessionStart(true, owner);
}

int CSettingsSession::Open(const NString& layoutName, HWND owner, uint32_t saveKind) {
  std::unique_ptr<CDspDlg> dialog = Make(layoutName);
  return dialog ? Run(dialog.get(), owner, saveKind) : 0;
}

BOOL RunSpecialPagesDialog(HWND owner, HANDLE printer, const SpecialPagesHostCallbacks* host) {
  try {
    CSettingsSession session(printer, host);
    if (!session.IsReady()) return FALSE;
    return session.Open("DLG_D045_SpecialPages", owner, kSettingsKindDocument) == IDOK ? TRUE : FALSE;
  } catch (...) {
    // Nothing crosses the host's call: a failure is no dialog.
    return FALSE;
  }
}

}  // namespace Qzpf
