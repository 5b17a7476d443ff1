// The save and load setting dialogs. The settings model keeps the whole
// document settings in the favorites key under "SettingName" (store kind
// 5); these dialogs choose that name, refuse what cannot be kept, and
// delete a stored favorite at once.
#include "userdata/setting_dialogs.h"

#include <cstdlib>

#include "constraints/cst_message.h"
#include "framework/dialog_factory.h"
#include "framework/input_checks.h"
#include "win/wingdi.h"

namespace Qzpf {

namespace {

// Saves, loads and deletes whole document settings under a name. One shared object holds the
// stored names and the state of the combo box: its control number, its limits and whether it must
// be refilled. The option named here links the parts: the combo box writes it, while the delete
// button and the OK handlers read it. A deletion raises the refill flag and posts a refresh, and
// the combo box rebuilds its list when it is next asked for its update flags.
constexpr char kSettingName[] = "SettingName";
constexpr char kFavorites[] = "Favorites";
// The settings model's store of named settings.
constexpr uint32_t kNamedSettings = 5;
// The longest text the name combo gives.
constexpr int kTextUnits = 256;

WString Modules(IDataMgr* data) {
  WString modules;
  data->GetResourceDllName("String", &modules);
  return modules;
}

WString SettingName(IDataMgr* data) {
  WString name;
  data->GetOptionW(kSettingName, &name);
  return name;
}

WString WindowText(HWND window) {
  WCHAR buffer[kTextUnits + 1] = {};
  if (window) GetWindowTextW(window, buffer, kTextUnits + 1);
  return WString(buffer);
}

// A missing list or an empty name counts as not stored; the position found is not needed here.
bool IsStored(CFavoriteRegInfo* names, const WString& name) {
  size_t at = 0;
  return names && !name.empty() && names->IndexOf(name, &at);
}

}  // namespace

CDspFavoriteInfo::CDspFavoriteInfo(IDataMgr* data, const NString& comboItem)
    : names_(static_cast<HANDLE>(data->GetOwner())) {
  WString modules;
  uint32_t id = 0;
  // Control number 0 stands for a combo box without a usable resource entry.
  if (data->GetResource(comboItem, "Resource", &modules, &id) != S_OK) id = 0;
  std::vector<NString> values;
  // Stays 0 when the description gives no length, and the combo box treats 0 as unlimited.
  size_t maxLength = 0;
  if (data->GetFeatureAttribute(kSettingName, "*MaxLength:", &values) == S_OK && !values.empty())
    maxLength = std::strtoul(values[0].c_str(), nullptr, 10);
  std::vector<NString> options;
  size_t maxCount = 0;
  // One option is not counted as a place, so 11 options allow 10 names. Without options the count
  // stays 0, and saving then refuses every new name.
  if (data->GetOptionList("SettingNameSelect", &options, 0) == S_OK && !options.empty()) maxCount = options.size() - 1;
  ui_ = std::make_unique<CFavoriteUIInfo>(static_cast<int>(id), maxLength, maxCount);
}

// ---- the name combo ----

CComboBox_SettingName::CComboBox_SettingName(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name,
                                             CDspFavoriteInfo* favorites)
    : CComboBox(info, data, dialog, name, 0), names_(favorites->RegInfo()), ui_(favorites->UIInfo()) {}

// The first option supplies the text of the extra entry that stands for a new name.
WString CComboBox_SettingName::NewNameText() {
  CDspInfo* info = GetDspInfo();
  return info && info->GetOptionCount() > 0 ? info->GetOptionText(0) : WString();
}

uint32_t CComboBox_SettingName::EntryOf(const WString& name) {
  size_t at = 0;
  // The list shows the stored names at 0 to listed_ - 1 and the new-name entry at listed_. With
  // three names listed, the second one gives 1 and an unknown name gives 3. A stored name beyond
  // the listed ones also gives the new-name entry, since it has no line in the box.
  if (!name.empty() && names_->IndexOf(name, &at) && at < listed_) return static_cast<uint32_t>(at);
  return listed_;
}

void CComboBox_SettingName::SetNameFromIndex(uint32_t index) {
  // The new-name entry has no stored name, so choosing it empties the option.
  data_->SetOptionW(kSettingName, index < listed_ ? names_->GetName(index) : WString());
}

// Besides reporting flags, this refills the box when the shared state asks for it. Callers
// therefore run it before they set a selection, as a refill drops the one in the box.
uint8_t CComboBox_SettingName::GetUpdateFlags() {
  const uint8_t flags = CCtrlBase::GetUpdateFlags();
  if (!ui_->NeedsRefill()) return flags;
  SendMessageW(window_, CB_RESETCONTENT, 0, 0);
  uint32_t added = 0;
  // Bounded both by what is stored and by what the description allows.
  while (added < names_->GetCount() && added < ui_->GetMaxCount()) {
    const WString name = names_->GetName(added);
    SendMessageW(window_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    ++added;
  }
  listed_ = added;
  const WString newName = NewNameText();
  SendMessageW(window_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(newName.c_str()));
  // Lowered once the list is complete, so one request causes one refill.
  ui_->SetNeedsRefill(false);
  // The added bit makes the result nonzero, which lets StartFill and Refresh carry on even if the
  // current index did not change.
  return static_cast<uint8_t>(flags | 4);
}

bool CComboBox_SettingName::StartFill() {
  SetItemHeights();
  // A limit of 0 would be taken by the control as its own default, so it is sent only when one is
  // set.
  if (window_ && ui_->GetMaxLength() > 0) SendMessageW(window_, CB_LIMITTEXT, ui_->GetMaxLength(), 0);
  const uint8_t flags = GetUpdateFlags();
  CDspInfo* info = GetDspInfo();
  const bool changed = info && info->UpdateCurrent();
  if (flags & 1) ShowValue();
  // False tells the Fill methods that there is nothing to show, and they then leave the selection
  // alone.
  return info && (flags != 0 || changed);
}

LRESULT CComboBox_SettingName::Fill(CMsgInfo* message) {
  if (!StartFill()) return 0;
  CDspInfo* info = GetDspInfo();
  std::unique_ptr<dmgr::ICstMessageCreator> creator = MakeMessageCreator();
  // Starts from the name in the settings: a listed name selects its own line, anything else the
  // new-name entry.
  info->Select(creator.get(), EntryOf(SettingName(data_)));
  SendMessageW(window_, CB_SETCURSEL, info->GetCurrentIndex(), 0);
  UpdateDisplayState();
  message->PostRefresh();
  return 0;
}

LRESULT CComboBox_SettingName_Edit::Fill(CMsgInfo* message) {
  if (!StartFill()) return 0;
  // The editable box starts without a name, whatever the option held before.
  SetNameFromIndex(listed_);
  UpdateDisplayState();
  message->PostRefresh();
  return 0;
}

LRESULT CComboBox_SettingName::Refresh(CMsgInfo* message) {
  const uint8_t flags = GetUpdateFlags();
  CDspInfo* info = GetDspInfo();
  const bool changed = info && info->UpdateCurrent();
  // Leaving without another post is what lets the refreshing come to rest; an unconditional post
  // would make each refresh cause the next.
  if (!info || (flags == 0 && !changed)) return 0;
  SendMessageW(window_, CB_SETCURSEL, info->GetCurrentIndex(), 0);
  UpdateDisplayState();
  // Brings the name in line with the selected entry, which empties it for the new-name entry.
  SetNameFromIndex(info->GetCurrentIndex());
  message->PostRefresh();
  return 0;
}

LRESULT CComboBox_SettingName::OnCommand(CMsgInfo* message) {
  switch (HIWORD(message->wParam)) {
    case CBN_EDITCHANGE:
      endingSelection_ = false;
      return OnEditChange(message);
    case CBN_CLOSEUP: {
      // OnCloseUp reads the flag, so it is lowered only after the answer is known.
      const LRESULT answer = OnCloseUp(message);
      endingSelection_ = false;
      return answer;
    }
    case CBN_SELENDOK:
      // Remembers that the list is closing on a choice, so the close-up that follows does not
      // treat the edit text as typed input.
      endingSelection_ = true;
      return OnSelectionChanged(message);
    case CBN_SELENDCANCEL:
      endingSelection_ = false;
      return 0;
    default:
      return 0;
  }
}

LRESULT CComboBox_SettingName::OnCloseUp(CMsgInfo* message) {
  // After a choice the selection leads and the box is refreshed; otherwise the text in the edit
  // field is taken as if it had just been typed.
  return endingSelection_ ? Refresh(message) : OnEditChange(message);
}

LRESULT CComboBox_SettingName::OnSelectionChanged(CMsgInfo* message) {
  CDspInfo* info = GetDspInfo();
  const LRESULT selected = SendMessageW(window_, CB_GETCURSEL, 0, 0);
  // A negative position means that nothing is selected.
  if (!info || selected < 0) return 0;
  std::unique_ptr<dmgr::ICstMessageCreator> creator = MakeMessageCreator();
  info->Select(creator.get(), static_cast<uint32_t>(selected));
  SetNameFromIndex(static_cast<uint32_t>(selected));
  message->PostRefresh();
  return 1;
}

LRESULT CComboBox_SettingName::OnEditChange(CMsgInfo* message) {
  CDspInfo* info = GetDspInfo();
  if (!info) return 0;
  WString text = WindowText(window_);
  // The text of the new-name entry is a label, so it must not be stored as a name.
  if (text == NewNameText()) text.clear();
  // A name the settings cannot hold is not taken: the previous one comes
  // back with the caret where the longest name ends.
  const bool fits = ui_->GetMaxLength() == 0 || text.size() <= ui_->GetMaxLength();
  if (fits && CCheckStringCode(data_, kSettingName).IsValid(text)) {
    data_->SetOptionW(kSettingName, text);
  } else {
    const WString previous = SettingName(data_);
    SetWindowTextW(window_, previous.c_str());
    const WORD caret = static_cast<WORD>(ui_->GetMaxLength());
    SendMessageW(window_, CB_SETEDITSEL, 0, MAKELPARAM(caret, caret));
  }
  std::unique_ptr<dmgr::ICstMessageCreator> creator = MakeMessageCreator();
  // Typing keeps the selection in step: with three names listed, the text of the second selects 1,
  // and one more letter that matches no stored name selects 3.
  info->Select(creator.get(), EntryOf(SettingName(data_)));
  message->PostRefresh();
  return 1;
}

bool CComboBox_SettingName::CanClose() {
  // A box that is dimmed or hidden cannot be corrected by the user, so it does not hold the dialog
  // open.
  if (GetDisplayState() != kStateNormal) return true;
  const WString text = WindowText(window_);
  // An empty text passes here and is left to the save dialog's OK. Only a text made up entirely of
  // blanks is refused, the ideographic space included.
  if (text.empty() || text.find_first_not_of(u" \t\r\n\u3000") != WString::npos) return true;
  CFacadeMessageHost host(data_);
  CCstMessage_24(&host, Modules(data_), dialog_, kSettingName).Show();
  SetFocus(window_);
  return false;
}

LRESULT CComboBox_SettingName::OnDrawItem(DRAWITEMSTRUCT* item) {
  if (!item || static_cast<int>(item->itemID) < 0 || !(item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return 0;
  // The text comes from the name list, not from the box, and the last line uses the new-name
  // label.
  const WString text = item->itemID < listed_ ? names_->GetName(item->itemID) : NewNameText();
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  // System color brushes belong to the system and are not deleted after use.
  FillRect(item->hDC, &item->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetTextColor(item->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const int mode = SetBkMode(item->hDC, TRANSPARENT);
  RECT area = item->rcItem;
  area.left += 2;
  // Without the no-prefix flag an ampersand in a name would be drawn as an underline.
  DrawTextW(item->hDC, text.c_str(), static_cast<int>(text.size()), &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SetBkMode(item->hDC, mode);
  return 1;
}

// ---- the delete button ----

uint32_t CCstHandler_DeleteSetting::GetFeatureAction(const NString& feature) {
  // There must be a stored setting of this name to delete; otherwise the button is dimmed. When
  // there is one, the usual constraints decide.
  if (IsStored(names_, SettingName(data_))) return CForwardingCstHandler::GetFeatureAction(feature);
  return dmgr::kCstDimOut;
}

CButton_DeleteSetting::CButton_DeleteSetting(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name,
                                             const NString& container, CDspFavoriteInfo* favorites)
    : CButton(info, data, dialog, name, container), favorites_(favorites) {}

bool CButton_DeleteSetting::Initialize(CToolTip* tooltip) {
  if (!GetDspInfo()) {
    // The handler is passed on as a bare pointer, so the button keeps it as a member.
    handler_ = std::make_unique<CCstHandler_DeleteSetting>(data_, favorites_->RegInfo());
    NString feature;
    if (data_->GetFeature(name_, &feature) != S_OK) feature.clear();
    SetDspInfo(CDspInfo::Create(data_, feature, handler_.get()));
    if (tooltip && window_) tooltip->AddTool(window_);
  }
  // Checked on each call, also when the display info already exists.
  if (!IsVisibleInLayout()) {
    SetDisplayState(kStateHidden, nullptr);
    return false;
  }
  return true;
}

LRESULT CButton_DeleteSetting::OnCommand(CMsgInfo* message) {
  if (HIWORD(message->wParam) != BN_CLICKED) return 0;
  CFacadeMessageHost host(data_);
  // A declined question still counts as a handled click.
  if (CCstMessage_36(&host, Modules(data_), dialog_, kFavorites).Show() != IDOK) return 1;
  CFavoriteUIInfo* ui = favorites_->UIInfo();
  favorites_->RegInfo()->Delete(SettingName(data_));
  // Raised before the refresh is posted, so the combo box finds it set when it handles that
  // message and drops the deleted name.
  ui->SetNeedsRefill(true);
  PostMessageW(dialog_, RefreshMessage, static_cast<WPARAM>(ui->GetControlId()), 0);
  SetFocus(GetDlgItem(dialog_, ui->GetControlId()));
  return 1;
}

// ---- the dialogs ----

CDlgSettingName::CDlgSettingName(CSystemUIInfo* info, IDataMgr* data, const NString& layoutName, bool editable,
                                 const NString& comboItem, bool editableName)
    : CDspDlg(info, data, layoutName, editable),
      favorites_(std::make_unique<CDspFavoriteInfo>(data, comboItem)),
      comboItem_(comboItem),
      editableName_(editableName) {}

// The name combo box and the delete button hold bare pointers into this object, so they must not
// be used after this call. NameCombo and the save dialog's OK check for its absence.
void CDlgSettingName::DeleteFavoriteInfo() {
  favorites_.reset();
  SetData(nullptr);
}

HWND CDlgSettingName::NameCombo() {
  return favorites_ ? GetDlgItem(GetWindow(), favorites_->UIInfo()->GetControlId()) : nullptr;
}

void CDlgSettingName::CreateControls() {
  IDataMgr* data = GetDataMgr();
  std::list<NString> items;
  data->EnumLayout(GetLayoutName(), &items, false);
  for (const NString& item : items) {
    CCtrlBase* control = nullptr;
    // Both kinds of name box and the delete button share the dialog's one favorites object, which
    // is how a deletion reaches the list.
    if (item == comboItem_) {
      control = editableName_
                    ? new CComboBox_SettingName_Edit(GetSystemUIInfo(), data, GetWindow(), item, favorites_.get())
                    : new CComboBox_SettingName(GetSystemUIInfo(), data, GetWindow(), item, favorites_.get());
    } else if (item == "BTN_D018_DeleteSetting" || item == "BTN_D019_DeleteSetting") {
      control = new CButton_DeleteSetting(GetSystemUIInfo(), data, GetWindow(), item, GetLayoutName(),
                                          favorites_.get());
    } else {
      control = CCtrCreator(GetSystemUIInfo(), data).CreateControl(item, GetWindow(), GetLayoutName(), GetData());
    }
    if (control) AddControl(control);
  }
}

LRESULT CDlgSaveSetting::OnOK(CMsgInfo* message) {
  // The checks below need the name list, so OK does nothing once the favorites object is gone.
  if (!Apply(message) || !favorites_) return 0;
  IDataMgr* data = GetDataMgr();
  CFacadeMessageHost host(data);
  const WString name = SettingName(data);
  if (name.empty()) {
    CCstMessage_24(&host, Modules(data), GetWindow(), kSettingName).Show();
    SetFocus(NameCombo());
    return 0;
  }
  CFavoriteRegInfo* names = favorites_->RegInfo();
  // A stored name needs consent but no free place. A new name needs room: with a limit of 10 it
  // passes at 9 stored names and is refused at 10.
  if (IsStored(names, name)) {
    if (CCstMessage_30(&host, Modules(data), GetWindow(), kFavorites, name).Show() != IDOK) {
      SetFocus(NameCombo());
      return 0;
    }
  } else if (names->GetCount() >= favorites_->UIInfo()->GetMaxCount()) {
    const auto limit = static_cast<int32_t>(favorites_->UIInfo()->GetMaxCount());
    CCstMessage_29(&host, Modules(data), GetWindow(), kFavorites, limit).Show();
    SetFocus(NameCombo());
    return 0;
  }
  // A store that cannot be written keeps the dialog open: OK must not
  // pretend the settings were kept.
  if (data->SaveSettings(static_cast<HANDLE>(data->GetOwner()), kNamedSettings) != S_OK) return 0;
  EndDialog(GetWindow(), IDOK);
  return 1;
}

LRESULT CDlgLoadSetting::OnOK(CMsgInfo* message) {
  if (!Apply(message)) return 0;
  IDataMgr* data = GetDataMgr();
  // Taken before the load and written back at the end, so the chosen name stands whatever the
  // loaded settings put into that option.
  const WString name = SettingName(data);
  // A failed load keeps the dialog open and skips the settling below.
  if (data->LoadSettings(static_cast<HANDLE>(data->GetOwner()), kNamedSettings, true) != S_OK) return 0;
  // The loaded settings are settled as on the sheet's opening.
  dmgr::CFinalSolutionsInfo solutions;
  data->FindFinalSolutions(nullptr, 0, "DocProp", "OPEN", &solutions);
  // The solutions are computed from the loaded settings and then written over them, so the load
  // has to come first.
  for (const auto& pair : solutions.solutions) data->SetOption(pair.first, pair.second);
  data->SetOptionW(kSettingName, name);
  EndDialog(GetWindow(), IDOK);
  return 1;
}

// Null means either no settings to work on or a layout that belongs to neither dialog. The two
// dialogs differ in their class, while the layout name is passed on unchanged.
CDspDlg* MakeSettingDialog(CSystemUIInfo* info, IDataMgr* data, bool editable, const NString& layoutName) {
  if (!data) return nullptr;
  if (layoutName == "DLG_D018_SaveSetting") return new CDlgSaveSetting(info, data, layoutName, editable);
  if (layoutName == "DLG_D019_LoadSetting") return new CDlgLoadSetting(info, data, layoutName, editable);
  return nullptr;
}

}  // namespace Qzpf
