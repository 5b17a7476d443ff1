// The device-accounting boxes: which accounting system counts the job,
// which owner name it is counted to, the owner's password and the billing
// ID with its password. Each box checks its setting before its dialog may
// close; a refused value is reported and keeps the focus.
#include <algorithm>
#include <cwctype>
#include <memory>
#include <vector>

#include "constraints/cst_message.h"
#include "controls/document_dialogs.h"
#include "framework/data_mgr_wiring.h"
#include "win/com.h"
#include "win/sysinfo.h"

namespace Qzpf {

namespace {

constexpr UINT kLoginNameFallback = 13076;

WString StringModules(IDataMgr* data) {
  WString modules;
  if (data) data->GetResourceModules("String", &modules);
  return modules;
}

bool OnlyBlanks(const WString& text) {
  for (char16_t c : text)
    if (!std::iswspace(static_cast<wint_t>(c))) return false;
  return true;
}

WString CurrentValue(IDataMgr* data, CDspInfo* info) {
  WString value;
  if (data && info) data->GetOptionW(info->GetFeatureName(), &value);
  return value;
}

// The owner-name and billing-ID checks: an empty value is refused only
// where it must be given.
bool CheckName(CCtrlBase* box, IDataMgr* data, bool emptyAllowed) {
  CDspInfo* info = box->GetDspInfo();
  if (!info || info->GetDisplayState() != kStateNormal || !data) return true;
  const WString value = CurrentValue(data, info);
  if (!OnlyBlanks(value) || (value.empty() && emptyAllowed)) return true;
  CFacadeMessageHost host(data);
  const NString feature = info->GetFeatureName();
  if (value.empty()) CCstMessage_75(&host, StringModules(data), box->GetDialogWindow()).Show();
  else CCstMessage_24(&host, StringModules(data), box->GetDialogWindow(), feature).Show();
  if (box->GetWindow()) SetFocus(box->GetWindow());
  return false;
}

// The first three entries of every component object's table.
struct ComObject {
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
};

}  // namespace

bool BindWithOwnHandler(CCtrlBase* control, IDataMgr* data, dmgr::ICstHandler* handler, CToolTip* tooltip) {
  NString feature;
  if (!data || data->GetFeature(control->GetName(), &feature) != S_OK) feature.clear();
  control->SetDspInfo(CDspInfo::Create(data, feature, handler));
  if (tooltip && control->GetWindow()) tooltip->AddTool(control->GetWindow());
  if (control->IsVisibleInLayout()) return true;
  control->SetDisplayState(kStateHidden, nullptr);
  return false;
}

bool IsFocusGoingToCancel() {
  HWND focus = GetFocus();
  return focus && GetDlgCtrlID(focus) == IDCANCEL;
}

bool AccountingToolAvailable() {
  // The tool's class and the interface the driver asks it for.
  static const GUID kToolClass = {0xF2A5AEC9, 0x686E, 0x4C95, {0xBD, 0x6D, 0xDD, 0x58, 0xDD, 0x40, 0xE3, 0xA7}};
  static const GUID kToolInterface = {0xF8CEAD2F, 0xBF3E, 0x4DA0, {0xA9, 0x61, 0x29, 0x74, 0x14, 0xCF, 0xCA, 0x4C}};
  if (CoInitialize(nullptr) < 0) return false;
  void* object = nullptr;
  const HRESULT made = CoCreateInstance(kToolClass, nullptr, CLSCTX_INPROC_SERVER, kToolInterface, &object);
  const bool available = made >= 0 && object != nullptr;
  if (available) static_cast<ComObject*>(object)->Release();
  CoUninitialize();
  return available;
}

bool CCstHandler_AccountingSystem::GetOptionActions(const NString& feature,
                                                    std::list<std::pair<NString, uint32_t>>* entries) {
  if (!entries) return false;
  if (base_) base_->GetOptionActions(feature, entries);
  if (!toolAvailable_ && feature == "AccountingSystem") {
    bool listed = false;
    for (auto& entry : *entries) {
      if (entry.first != "UseTool") continue;
      entry.second = std::max<uint32_t>(entry.second, dmgr::kCstHide);
      listed = true;
    }
    if (!listed) entries->push_back({"UseTool", dmgr::kCstHide});
  }
  return true;
}

bool CComboBox_AccountingSystem::Initialize(CToolTip* tooltip) {
  if (HasDspInfo()) return true;
  NString featureSet;
  const bool tool = data_->GetOption("pfsst_FeatureSet", &featureSet) == S_OK && featureSet == "QZ" &&
                    AccountingToolAvailable();
  if (!tool && IsOptionSelected(data_, "AccountingSystem", "UseTool")) data_->SetOption("AccountingSystem", "Standard");
  handler_ = std::make_unique<CCstHandler_AccountingSystem>(data_, tool);
  return BindWithOwnHandler(this, data_, handler_.get(), tooltip);
}

LRESULT CComboBox_SpecifyJobOwnerName::OnSelectionChanged(CMsgInfo* message) {
  CDspInfo* info = GetDspInfo();
  const LRESULT selected = window_ ? SendMessageW(window_, CB_GETCURSEL, 0, 0) : CB_ERR;
  if (info && selected >= 0) {
    std::unique_ptr<dmgr::ICstMessageCreator> creator = MakeMessageCreator();
    if (info->Select(creator.get(), static_cast<uint32_t>(selected))) {
      const bool admin = IsOptionSelected(data_, "AccountMode", "Administrator");
      data_->SetOptionW(admin ? "JobOwnerNamePassword_Admin" : "JobOwnerNamePassword_User", WString());
    }
  }
  message->PostRefresh();
  return 1;
}

bool CEditBox_JobOwnerName::CanClose() { return CheckName(this, data_, false); }

CEditBox_JobOwnerName_Init::CEditBox_JobOwnerName_Init(CSystemUIInfo* info, IDataMgr* data, HWND dialog,
                                                       const NString& name, uint32_t suffixId)
    : CEditBox_JobOwnerName(info, data, dialog, name, suffixId) {
  DWORD size = 0;
  GetUserNameW(nullptr, &size);
  if (size > 0 && size < 4096) {
    std::vector<WCHAR> buffer(size + 1, 0);
    DWORD got = size + 1;
    if (GetUserNameW(buffer.data(), &got)) login_ = buffer.data();
  }
  if (login_.empty() && data) data->LoadString(StringModules(data), kLoginNameFallback, &login_);
}

bool CEditBox_JobOwnerName_Init::CanClose() {
  if (GetFeatureName() == "JobOwnerName_LoginName") return true;
  return CEditBox_JobOwnerName::CanClose();
}

LRESULT CEditBox_JobOwnerName_Init::Refresh(CMsgInfo* message) {
  const LRESULT result = CCtrlBase::Refresh(message);
  if (!window_) return result;
  const bool login = GetFeatureName() == "JobOwnerName_LoginName";
  if (login) SetWindowTextW(window_, login_.c_str());
  SendMessageW(window_, EM_SETREADONLY, login ? TRUE : FALSE, 0);
  return result;
}

bool CEditBox_JobOwnerNamePassword::Check() {
  CDspInfo* info = GetDspInfo();
  bool passed = true;
  if (info && info->GetDisplayState() == kStateNormal && data_) {
    const WString value = CurrentValue(data_, info);
    if (!value.empty() && static_cast<int64_t>(value.size()) < info->GetMinLength()) {
      CFacadeMessageHost host(data_);
      const NString feature = info->GetFeatureName();
      CCstMessage_54(&host, StringModules(data_), dialog_, feature).Show();
      if (window_) SetFocus(window_);
      passed = false;
    }
  }
  inCheck_ = false;
  return passed;
}

LRESULT CEditBox_JobOwnerNamePassword::OnCommand(CMsgInfo* message) {
  if (HIWORD(message->wParam) == EN_KILLFOCUS && !inCheck_) {
    if (IsFocusGoingToCancel()) return 1;
    refusedOnLeaving_ = !Check();
    return refusedOnLeaving_ ? 0 : 1;
  }
  return CEditBoxSBCS::OnCommand(message);
}

bool CEditBox_JobOwnerNamePassword::CanClose() {
  if (refusedOnLeaving_) {
    refusedOnLeaving_ = false;
    return false;
  }
  inCheck_ = true;
  return Check();
}

bool CEditBox_BillingID::CanClose() { return CheckName(this, data_, true); }

bool CEditBox_BillingIDPassword::CanClose() {
  CDspInfo* info = GetDspInfo();
  if (!info || info->GetDisplayState() != kStateNormal || !data_) return true;
  const uint32_t minimum = GetMinPasscodeDigits(data_);
  if (CurrentValue(data_, info).size() >= minimum) return true;
  CFacadeMessageHost host(data_);
  CCstMessage_55(&host, StringModules(data_), dialog_).ShowWithArgs(info->GetFeatureName(),
                                                                   static_cast<int32_t>(minimum));
  if (window_) SetFocus(window_);
  return false;
}

}  // namespace Qzpf
