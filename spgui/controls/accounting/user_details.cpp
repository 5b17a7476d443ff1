// The enter user details dialog, shown when a job is printed under device
// accounting: it may forget the last entries, chooses which ID it asks
// for, masks the boxes the mode wants hidden and keeps OK dimmed while
// the entry it asks for is empty.
#include <list>

#include "controls/document_dialogs.h"
#include "framework/layout_handler.h"

namespace Qzpf {

namespace {

bool Read(IDataMgr* data, const char* feature, NString* value) {
  return data && data->GetOption(feature, value) == S_OK;
}

// Masks the box with asterisks when the mode's switch asks for it.
void MaskBy(CCtrlBase* box, IDataMgr* data, const char* adminSwitch, const char* userSwitch) {
  NString mode;
  if (!Read(data, "AccountMode", &mode)) return;
  if (IsOptionSelected(data, mode == "Administrator" ? adminSwitch : userSwitch, "True") && box->GetWindow())
    SendMessageW(box->GetWindow(), EM_SETPASSWORDCHAR, 42, 0);
}

}  // namespace

LRESULT CEditBox_AccountID_Popup::Fill(CMsgInfo* message) {
  MaskBy(this, data_, "HideAccountID_Admin", "HideAccountID_User");
  return CCtrlBase::Refresh(message);
}

LRESULT CEditBox_JobOwnerName_Popup::Fill(CMsgInfo* message) {
  MaskBy(this, data_, "HideJobOwnerName_Admin", "HideJobOwnerName_User");
  return CCtrlBase::Refresh(message);
}

// The billing ID is masked with the job owner name.
LRESULT CEditBox_BillingID_Popup::Fill(CMsgInfo* message) {
  MaskBy(this, data_, "HideJobOwnerName_Admin", "HideJobOwnerName_User");
  return CCtrlBase::Refresh(message);
}

uint32_t CCstHandler_EnterUserDetailsOk::GetFeatureAction(const NString& feature) {
  const uint32_t inner = CCstHandler_ControlRule::GetFeatureAction(feature);
  NString specify, selected;
  if (!Read(data_, "AccountSpecify", &specify)) return inner;
  const char* entry = nullptr;
  if (specify == "JobOwner") {
    if (!Read(data_, "SelectAccountingID", &selected) || selected == "AccountID" || selected == "None") return inner;
    entry = "JobOwnerName_Popup";
  } else if (specify == "BillingID") {
    entry = "BillingID_Popup";
  } else {
    return inner;
  }
  NString value;
  if (Read(data_, entry, &value) && value.empty()) return dmgr::kCstDimOut;
  return inner;
}

bool CButton_EnterUserDetailsOk::Initialize(CToolTip* tooltip) {
  if (HasDspInfo()) return true;
  handler_ = std::make_unique<CCstHandler_EnterUserDetailsOk>(data_);
  return BindWithOwnHandler(this, data_, handler_.get(), tooltip);
}

LRESULT CDlgEnterUserDetails::OnInitDialog(CMsgInfo* message) {
  IDataMgr* data = GetDataMgr();
  NString mode, selection, accounting;
  if (Read(data, "AccountMode", &mode)) {
    const char* keep =
        mode == "Administrator" ? "DisplayPreviousAccountSettings_Admin" : "DisplayPreviousAccountSettings_User";
    if (IsOptionSelected(data, keep, "False")) {
      std::list<NString> items;
      data->EnumLayout(GetLayoutName(), &items, true);
      for (const NString& item : items) {
        NString feature;
        if (data->GetFeature(item, &feature) != S_OK || feature.empty()) continue;
        std::vector<NString> defaults;
        if (data->GetFeatureAttribute(feature, "DefaultOption", &defaults) == S_OK && defaults.size() == 1)
          data->SetOption(feature, defaults.front());
      }
    }
  }
  if (Read(data, "AccountIDSelection", &selection)) {
    if (selection == "UserID_AccountID") data->SetOption("AccountSpecify", "JobOwner");
    else if (selection == "BillingID") data->SetOption("AccountSpecify", "BillingID");
    if (selection == "UseAll" && Read(data, "SelectAccountingID", &accounting) && accounting == "None")
      data->SetOption("AccountSpecify", "BillingID");
  }
  return CDspDlg::OnInitDialog(message);
}

}  // namespace Qzpf
