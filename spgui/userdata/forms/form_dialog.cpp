// The custom forms dialog: its start from the document's paper, its OK
// that selects the chosen form or applies the entered size as the custom
// page size, and the controls it makes for its layout items.
#include <algorithm>

#include "constraints/cst_message.h"
#include "framework/data_mgr_wiring.h"
#include "framework/dialog_factory.h"
#include "userdata/custom_forms.h"
#include "userdata/favorites_edit.h"

namespace Qzpf {

namespace {

constexpr char kDialogName[] = "DLG_D052_CustomForm";
constexpr UINT kDefaultNameId = 20504;

CDspDlg* MakeUserDataDialog(CSystemUIInfo* info, IDataMgr* data, bool editable, const NString& layoutName) {
  if (layoutName == kDialogName) return new CDlgCustomForm(info, data, layoutName, editable);
  return nullptr;
}

// A new form of the document's custom page size.
void InitFromCustomPageSize(IDataMgr* data, CForm& store) {
  WString modules, name;
  data->GetResourceDllName("String", &modules);
  data->LoadString(modules, kDefaultNameId, &name);
  data->SetOptionW("CustomFormName", name);
  int32_t width = 0, length = 0;
  if (data->GetOptionInt("CustomPageWidth", &width) != S_OK || data->GetOptionInt("CustomPageLength", &length) != S_OK) {
    width = 2100;
    length = 2970;
  }
  data->SetOptionInt("CustomFormWidth", width);
  data->SetOptionInt("CustomFormLength", length);
  // A user who may not change the shared forms starts with a form of his
  // own: a shared one could not be saved, and its share box is dimmed.
  data->SetOption("ShareCustomForm", store.GetDatabaseAccess() == 3 ? "On" : "Off");
  data->SetOption("CustomFormListView", "None");
  data->SetOptionW("CustomFormSizeInfo", WString());
  data->SetOption("AddCustomForm", store.CountCommon() < store.GetMaxCommon() ? "On" : "Off");
}

}  // namespace

void InstallUserDataDialogs() {
  AddDialogMaker(&MakeUserDataDialog);
  InstallFavoritesDialogs();
}

CDlgCustomForm::CDlgCustomForm(CSystemUIInfo* info, IDataMgr* data, const NString& layoutName, bool editable)
    : CDspDlg(info, data, layoutName, editable), store_(&FormStoreOf(data)) {}

void CDlgCustomForm::CreateControls() {
  IDataMgr* data = GetDataMgr();
  if (!data) return;
  std::list<NString> items;
  data->EnumLayout(GetLayoutName(), &items, false);
  CSystemUIInfo* info = GetSystemUIInfo();
  HWND window = GetWindow();
  CCtrCreator generic(info, data);
  for (const NString& item : items) {
    CCtrlBase* control = nullptr;
    if (item == "LST_D052_CustomFormListView") {
      control = new CListView_FormList(info, data, window, item);
    } else if (item == "EDT_D052_CustomFormName") {
      control = new CEditBox_CustomFormName(info, data, window, item, 3);
    } else if (item == "TXT_D052_CustomFormSizeInfo") {
      control = new CStaticText_FormSizeInfo(info, data, window, item);
    } else if (item == "BTN_D052_SaveCustomForm") {
      control = new CButton_SaveCustomForm(info, data, window, item, GetLayoutName());
    } else if (item == "BTN_D052_DeleteCustomForm") {
      control = new CButton_DeleteCustomForm(info, data, window, item, GetLayoutName());
    } else if (item == "CHK_D052_AddCustomForm") {
      control = new CCheckBox_AddCustomForm(info, data, window, item);
    } else if (item == "CHK_D052_ShareCustomForm") {
      control = new CCheckBox_ShareCustomForm(info, data, window, item);
    } else if (item == "SPN_D052_CustomFormWidth" || item == "SPN_D052_CustomFormLength") {
      control = new CSpinEditBox_Decimal_CustomForm(info, data, window, item);
    } else if (item == "TXT_D052_CustomFormInfo") {
      control = new CStaticText_FormInfo(info, data, window, item);
    } else if (item == "BMP_D052_CustomFormPreview") {
      control = new CBitmapCtrl_CustomFormPreview(info, data, window, item);
    } else if (item == "RBN_D052_CustomFormUnits") {
      control = new CRadioButtons_Units(info, data, window, item, 3);
    } else {
      try {
        control = generic.CreateControl(item, window, GetLayoutName(), GetData());
      } catch (const std::exception&) {
        control = nullptr;
      }
    }
    if (control) AddControl(control);
  }
}

LRESULT CDlgCustomForm::OnInitDialog(CMsgInfo* message) {
  IDataMgr* data = GetDataMgr();
  if (data) {
    NString paper;
    FormRecord form;
    if (data->GetOption("PaperSize", &paper) == S_OK && store_->FindByKey(paper, &form)) {
      ApplyFormRecord(data, form);
    } else {
      InitFromCustomPageSize(data, *store_);
    }
  }
  return CDspDlg::OnInitDialog(message);
}

LRESULT CDlgCustomForm::OnOK(CMsgInfo* message) {
  IDataMgr* data = GetDataMgr();
  if (!data) return CDspDlg::OnOK(message);
  if (!Apply(message)) {
    SetFocus(GetDlgItem(GetWindow(), IDOK));
    return 0;
  }
  if (!EnsureWidthNotAboveLength(data, GetWindow())) {
    message->PostRefresh();
    return 0;
  }
  NString selected;
  if (data->GetOption("CustomFormListView", &selected) != S_OK) return 0;
  if (selected != "None") {
    std::vector<NString> options;
    data->GetOptionList("PaperSize", &options, 0);
    // A form the paper list does not offer is not selected; the dialog
    // still ends.
    if (std::find(options.begin(), options.end(), selected) != options.end())
      data->ChangeOptionWithMessages("PaperSize", selected, data->GetCstHandler(), GetWindow());
  } else {
    WString modules;
    data->GetResourceDllName("String", &modules);
    CFacadeMessageHost host(data);
    if (CCstMessage_102(&host, modules, GetWindow()).ShowWithArgs(4085, 4086) != IDOK) return 0;
    int32_t width = 0, length = 0;
    if (data->GetOptionInt("CustomFormWidth", &width) == S_OK &&
        data->GetOptionInt("CustomFormLength", &length) == S_OK) {
      data->ChangeOptionIntWithMessages("CustomPageWidth", width, data->GetCstHandler(), GetWindow());
      data->ChangeOptionIntWithMessages("CustomPageLength", length, data->GetCstHandler(), GetWindow());
      data->ChangeOptionWithMessages("PaperSize", "SpecifySize", data->GetCstHandler(), GetWindow());
    }
  }
  return CDspDlg::OnOK(message);
}

}  // namespace Qzpf
