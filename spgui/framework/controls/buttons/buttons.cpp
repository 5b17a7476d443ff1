// Push buttons and the printer status program.
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/controls.h"
#include "framework/dialog_factory.h"
#include "framework/menus.h"
#include "framework/ui_commands.h"
#include "model/description_loader.h"
#include "plat/sysroot.h"
#include "win/child_process.h"
#include "win/file.h"
#include "win/htmlhelp.h"
#include "win/window.h"
#include "win/winspool.h"

namespace Qzpf {

LRESULT CButton::OnCommand(CMsgInfo* message) {
  if (GetFeatureName() == "Help") {
    ShowHelp();
    return 0;
  }
  std::vector<NString> action;
  if (!data_ || data_->GetFeatureAttribute(GetFeatureName(), "*Action:", &action) != S_OK || action.empty()) return 1;
  if (action[0] == "OpenMenu" && action.size() > 1) {
    OpenMenu(action[1]);
    SetFocus(window_);
  } else if (action[0] == "OpenDialog" && action.size() > 1) {
    OpenDialog(action[1]);
    SetFocus(window_);
  } else if (action[0] == "Default") {
    SetFocus(window_);
    RunDefaultCommand();
  } else if (action[0] == "DefaultAll") {
    RunDefaultAllCommand();
    SetFocus(window_);
  }
  message->PostRefresh();
  return 1;
}

LRESULT CButton_PrinterStatus::OnCommand(CMsgInfo* message) {
  if (GetFeatureName() == "InvokeBidi") {
    // Started with its status window; a program that cannot be found or
    // run shows nothing.
    CBidiExe program;
    if (program.Initialize(data_)) program.Run(true);
  } else {
    OpenWebPage();
  }
  return CButton::OnCommand(message);
}

void CButton::Update(uint8_t flags, bool) {
  if (flags & 1) UpdateValue();
  UpdateState();
}

WString CButton::GetDisplayText() {
  SetSuffixStringId(0);
  if (HasOpenAction() && GetFeatureName() != "OpenVersions") SetSuffixStringId(4);
  return CCtrlBase::GetDisplayText();
}

DisplayState CButton::AdjustState(DisplayState state) {
  const NString feature = GetFeatureName();
  if (feature == "OK" || feature == "Cancel" || feature == "Help" || HasOpenAction()) return state;
  return CCtrlBase::AdjustState(state);
}

void CButton::OpenMenu(const NString& name) {
  std::unique_ptr<CMenuEntry> entry(CreateMenuEntry(info_, data_, dialog_, 21, name, 1));
  if (auto* menu = dynamic_cast<CMenu*>(entry.get())) menu->ShowBelow(window_);
}

void CButton::OpenDialog(const NString& name) { OpenDialogByName(info_, data_, dialog_, name); }

CButtonSummary::~CButtonSummary() {
  if (icon_) DestroyIcon(icon_);
}

LRESULT CButtonSummary::Fill(CMsgInfo* message) {
  constexpr UINT kSummaryIcon = 3045;
  WString modules;
  if (!icon_ && window_ && data_ && data_->GetResourceModules("Layout", &modules)) {
    // Our resource modules keep an icon as one image under its own id.
    HMODULE module = data_->FindResourceModule(modules, kSummaryIcon, RT_ICON, 0);
    if (module)
      icon_ = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(kSummaryIcon), IMAGE_ICON, 16, 16, 0));
    if (icon_) SendMessageW(window_, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon_));
  }
  return CButton::Fill(message);
}

void CButtonSummary::OpenMenu(const NString& name) {
  std::unique_ptr<CMenuEntry> entry(CreateMenuEntry(info_, data_, dialog_, 21, name, 1));
  auto* menu = dynamic_cast<CMenu*>(entry.get());
  if (!menu) return;
  WString modules;
  uint32_t id = 0;
  HWND below = nullptr;
  if (data_->GetResource(summary_, "Resource", &modules, &id) == S_OK && id != 0)
    below = GetDlgItem(dialog_, static_cast<int>(id));
  menu->ShowBelow(below ? below : window_);
}

int CButton::RunDefaultCommand() {
  return CUICmd_Default(data_, info_ ? static_cast<int>(info_->hostKind) : 1, container_).Execute();
}

int CButton::RunDefaultAllCommand() {
  return CUICmd_DefaultAll(data_, info_ ? static_cast<int>(info_->hostKind) : 1).Execute();
}

void CButton::ShowHelp() {
  WString file;
  if (!info_ || !data_ || !info_->GetHelpFile(&file)) return;
  const uint32_t topic = data_->GetHelpID(container_);
  if (topic == 0) return;
  const WString path = file + u"::" + Utf8ToWide(std::to_string(topic));
  HtmlHelpW(GetDesktopWindow(), path.c_str(), HH_DISPLAY_TOPIC, 0);
}

// ---- the status program ----

namespace {

// The description names a program beside itself: a bare file name, no
// folder part, no way up or out of the description's folder.
bool IsBareFileName(const NString& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// A regular file that its owner may run; a folder, a device or a link to
// elsewhere is no program.
bool IsRegularExecutable(const WString& path) {
  const std::string host = plat::ToHostPath(path);
  struct stat info {};
  if (lstat(host.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return access(host.c_str(), X_OK) == 0;
}

}  // namespace

bool CBidiExe::Initialize(IDataMgr* data) {
  if (!data) return false;
  printer_ = static_cast<HANDLE>(data->GetOwner());
  if (!printer_) return false;
  DWORD needed = 0;
  GetPrinterW(printer_, 4, nullptr, 0, &needed);
  if (needed == 0) return false;
  std::vector<BYTE> block(needed);
  if (!GetPrinterW(printer_, 4, block.data(), needed, &needed)) return false;
  const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(block.data());
  printerName_ = info->pPrinterName ? WString(info->pPrinterName) : WString();
  if (printerName_.empty()) return false;
  CDeviceDescription_PlugIn* description = nullptr;
  try {
    description = CPMLSingleton::Instance().GetDeviceDescription(printer_);
  } catch (const std::exception&) {
    description = nullptr;
  }
  if (!description) return false;
  NString program;
  if (data->GetDeviceAttribute("*BidiEXE:", &program) != S_OK || !IsBareFileName(program)) return false;
  WString folder = description->GetSourceDirectory();
  if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  program_ = folder + Utf8ToWide(program);
  return IsRegularExecutable(program_);
}

bool CBidiExe::Run(bool statusWindow) {
  if (program_.empty() || printerName_.empty()) return false;
  // Each argument reaches the program whole: a printer name with blanks,
  // quotes or shell characters stays one argument and runs nothing.
  std::vector<LPCWSTR> argv{program_.c_str(), printerName_.c_str()};
  if (statusWindow) argv.push_back(u"-u");
  argv.push_back(nullptr);
  PROCESS_INFORMATION process{};
  if (!CreateProcessVectorW(program_.c_str(), argv.data(), 0, &process)) return false;
  // The program runs on its own; the dialog does not wait for it.
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace Qzpf
