// The installable options list and the printer communication controls.
#include "controls/option_list.h"

#include <memory>

#include "controls/info_controls.h"
#include "win/window.h"
#include "win/wingdi.h"

namespace Qzpf {

namespace {

PrinterQuery printerQuery = nullptr;

// The printer itself, through the device probe of the driver folder.
bool AskThePrinter(IDataMgr* data, HWND owner, NString* address) {
  CADCInfomationControl printer(owner, data);
  return printer.QueryDevice(kProbePortOrWizard, address) == S_OK;
}

void ForgetNetworkAddress(IDataMgr* data) {
  if (data) data->SetOption("NetworkAddress", "");
}

}  // namespace

void SetPrinterQuery(PrinterQuery query) { printerQuery = query; }

void UpdateCommunicationSettings(IDataMgr* data, HWND owner) {
  if (!data) return;
  NString address;
  const bool answered = (printerQuery ? printerQuery : &AskThePrinter)(data, owner, &address);
  RecordCommunicationOutcome(data, answered, address);
}

void RecordCommunicationOutcome(IDataMgr* data, bool answered, NString address) {
  if (!data) return;
  if (!answered) address.clear();
  const char* state = answered ? "On" : "Off";
  data->SetOption("NetworkAddress", address);
  NString set;
  if (data->GetOption("pfsst_FeatureSet", &set) != S_OK) return;
  if (set == "QZ" || set == "IBG") data->SetOption("GetTrayInfomation", state);
  else if (set == "MN") data->SetOption("BiDirectionalCommunication", state);
}

// ---- the list ----

void CListBox_OptionList::UpdateDisplayState(HWND window) {
  const DisplayState state = GetDisplayState();
  const bool layout = IsVisibleInLayout();
  const int show = state != kStateHidden && layout ? SW_SHOW : SW_HIDE;
  const BOOL enable = layout && state != kStateDisabled && state != kStateHidden;
  for (HWND w : {window ? window : window_, window ? nullptr : title_}) {
    if (!w) continue;
    ShowWindow(w, show);
    EnableWindow(w, enable);
  }
}

LRESULT CListBox_OptionList::Refresh(CMsgInfo* message) {
  CListBox::Refresh(message);
  if (window_) InvalidateRect(window_, nullptr, TRUE);
  return 1;
}

LRESULT CListBox_OptionList::OnCommand(CMsgInfo* message) {
  if (HIWORD(message->wParam) == LBN_DBLCLK) {
    OnDoubleClick(message);
    return 1;
  }
  return CListBox::OnCommand(message);
}

WString CListBox_OptionList::RowName(uint32_t position) {
  CDspInfo* info = GetDspInfo();
  WString name;
  if (info && data_) data_->GetOptionDisplayName(GetFeatureName(), info->GetOptionName(info->VisibleToIndex(position)), &name);
  return StripAccelerators(name);
}

WString CListBox_OptionList::RowSetting(uint32_t position) {
  CDspInfo* info = GetDspInfo();
  WString text;
  if (!info || !data_) return text;
  const NString feature = info->GetOptionName(info->VisibleToIndex(position));
  NString option;
  if (data_->GetOption(feature, &option) == S_OK) data_->GetOptionDisplayName(feature, option, &text);
  return text;
}

LRESULT CListBox_OptionList::OnDrawItem(DRAWITEMSTRUCT* item) {
  if (!item || !GetDspInfo() || !(item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) ||
      static_cast<int>(item->itemID) < 0)
    return 0;
  HDC dc = item->hDC;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  const COLORREF oldText = SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const LONG r = item->rcItem.right;
  RECT name{1, item->rcItem.top, r / 2, item->rcItem.bottom};
  RECT setting{r / 2 + 1, item->rcItem.top, r, item->rcItem.bottom};
  const UINT format = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;
  DrawTextW(dc, RowName(item->itemID).c_str(), -1, &name, format);
  DrawTextW(dc, RowSetting(item->itemID).c_str(), -1, &setting, format);
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldText);
  return 1;
}

bool CListBox_OptionList::OnDoubleClick(CMsgInfo* message) {
  if (!info_ || info_->hasPrinter == 0) return true;
  CDspInfo* list = GetDspInfo();
  if (!list || !data_) return false;
  const NString feature = list->GetOptionName(list->GetCurrentIndex());
  std::unique_ptr<CDspInfo> row(CDspInfo::Create(data_, feature, nullptr));
  row->Update(feature);
  row->UpdateCurrent();
  if (row->GetDisplayState() == kStateDisabled) return false;
  const uint32_t next = row->NextSelectableIndex();
  std::unique_ptr<dmgr::ICstMessageCreator> creator = MakeMessageCreator();
  if (!row->Select(creator.get(), row->CountVisibleOptions(next))) return false;
  message->PostRefresh();
  if (window_) InvalidateRect(window_, nullptr, TRUE);
  ForgetNetworkAddress(data_);
  return true;
}

// ---- the controls that make the address stale ----

LRESULT CComboBox_SettingsToChange::OnCommand(CMsgInfo* message) {
  if (message->message == WM_COMMAND && HIWORD(message->wParam) == CBN_SELCHANGE) ForgetNetworkAddress(data_);
  return CComboBox::OnCommand(message);
}

int CButton_DefaultOptions::RunDefaultCommand() {
  ForgetNetworkAddress(data_);
  return CButton::RunDefaultCommand();
}

// ---- printer communication ----

bool CRadioButtons_Option::IsButtonChecked(const NString& item) {
  WString modules;
  uint32_t id = 0;
  if (!data_ || data_->GetResource(item, "Resource", &modules, &id) != S_OK) return false;
  return IsDlgButtonChecked(dialog_, static_cast<int>(id)) == BST_CHECKED;
}

void CRadioButtons_Option::UpdateCommunication() { UpdateCommunicationSettings(data_, dialog_); }

LRESULT CRadioButtons_Option::OnCommandAsking(CMsgInfo* message, const char* onButton) {
  if (IsButtonChecked(onButton)) {
    UpdateCommunication();
    message->PostRefresh();
  }
  CRadioButtons::OnCommand(message);
  return 1;
}

}  // namespace Qzpf
