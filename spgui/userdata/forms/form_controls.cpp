// The controls of the custom forms dialog: the list of stored forms, the
// name box, the size text, and the buttons and check boxes that act on the
// form store.
#include <algorithm>
#include <list>

#include "constraints/cst_message.h"
#include "framework/data_mgr_wiring.h"
#include "userdata/custom_forms.h"
#include "win/commctrl.h"

namespace Qzpf {

namespace {

constexpr UINT kNameColumnId = 20487;
constexpr UINT kSizeColumnId = 20488;
constexpr UINT kSharedIconId = 20503;
constexpr UINT kDefaultNameId = 20504;
constexpr int kNameBoxId = 20491;

WString StringOf(IDataMgr* data, UINT id) {
  WString modules, text;
  data->GetResourceDllName("String", &modules);
  data->LoadString(modules, id, &text);
  return text;
}

WString StringModules(IDataMgr* data) {
  WString modules;
  data->GetResourceDllName("String", &modules);
  return modules;
}

bool SameForm(const FormRecord& a, const FormRecord& b) {
  return a.paperCode == b.paperCode && a.width == b.width && a.length == b.length && a.left == b.left &&
         a.bottom == b.bottom && a.right == b.right && a.top == b.top && a.kind == b.kind && a.key == b.key &&
         a.name == b.name && a.spoolerFlags == b.spoolerFlags;
}

// The display text's size part without its parentheses.
WString SizeColumnOf(const WString& displayText) {
  const WString part = SizePartOf(displayText);
  return part.size() >= 2 ? part.substr(1, part.size() - 2) : WString();
}

// A control's display information bound with its own handler; false when
// the layout hides the control.
template <typename Handler>
bool BindWithHandler(CCtrlBase* control, IDataMgr* data, CForm* store, std::unique_ptr<Handler>* handler) {
  NString feature;
  if (!data || data->GetFeature(control->GetName(), &feature) != S_OK) feature.clear();
  *handler = std::make_unique<Handler>(data, store);
  control->SetDspInfo(CDspInfo::Create(data, feature, handler->get()));
  if (!control->IsVisibleInLayout()) {
    control->SetDisplayState(kStateHidden, nullptr);
    return false;
  }
  return true;
}

}  // namespace

// ---- the list of forms ----

CListView_FormList::CListView_FormList(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name)
    : CCtrlBase(info, data, dialog, name, 3), store_(&FormStoreOf(data)) {}

CListView_FormList::~CListView_FormList() {
  if (images_) ImageList_Destroy(images_);
  forms_.clear();
}

LRESULT CListView_FormList::Fill(CMsgInfo* message) {
  if (!window_) return 0;
  SetWindowLongPtrW(window_, GWL_STYLE, GetWindowLongPtrW(window_, GWL_STYLE) | LVS_REPORT);
  SendMessageW(window_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
               LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  const struct {
    UINT text;
    int width;
  } columns[] = {{0, 17}, {kNameColumnId, 130}, {kSizeColumnId, 110}};
  for (int i = 0; i < 3; ++i) {
    WString header = columns[i].text ? StringOf(data_, columns[i].text) : WString();
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.cx = columns[i].width;
    column.pszText = header.data();
    column.iSubItem = i;
    SendMessageW(window_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
  return Refresh(message);
}

LRESULT CListView_FormList::Refresh(CMsgInfo*) {
  std::list<FormRecord> all;
  store_->GetAll(&all, 2);
  store_->GetAll(&all, 1);
  const std::vector<FormRecord> now(all.begin(), all.end());
  const bool same = now.size() == forms_.size() && std::equal(now.begin(), now.end(), forms_.begin(), SameForm);
  if (!same) {
    forms_ = now;
    Rebuild();
  }
  return 1;
}

void CListView_FormList::Rebuild() {
  if (!window_) return;
  filling_ = true;
  SendMessageW(window_, LVM_DELETEALLITEMS, 0, 0);
  if (!forms_.empty() && !images_) {
    images_ = ImageList_Create(13, 13, ILC_COLOR32 | ILC_MASK, 1, 0);
    WString layout;
    data_->GetResourceDllName("Layout", &layout);
    HMODULE module = data_->FindResourceModule(layout, kSharedIconId, RT_GROUP_ICON, 0);
    HICON icon = module ? LoadIconW(module, MAKEINTRESOURCEW(kSharedIconId)) : nullptr;
    if (images_ && icon) ImageList_AddIcon(images_, icon);
    // The list keeps its own copy of the picture.
    if (icon) DestroyIcon(icon);
    SendMessageW(window_, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images_));
  }
  NString selected;
  data_->GetOption("CustomFormListView", &selected);
  int selectedItem = -1;
  for (size_t i = 0; i < forms_.size(); ++i) {
    const FormRecord& form = forms_[i];
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = static_cast<int>(i);
    WString empty;
    item.pszText = empty.data();
    item.iImage = form.kind == 1 ? 0 : 1;
    const int at = static_cast<int>(SendMessageW(window_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    WString name = form.name;
    WString size = SizeColumnOf(form.displayText);
    LVITEMW text{};
    text.iSubItem = 1;
    text.pszText = name.data();
    SendMessageW(window_, LVM_SETITEMTEXTW, at, reinterpret_cast<LPARAM>(&text));
    text.iSubItem = 2;
    text.pszText = size.data();
    SendMessageW(window_, LVM_SETITEMTEXTW, at, reinterpret_cast<LPARAM>(&text));
    if (form.key == selected) selectedItem = at;
  }
  if (selectedItem >= 0) {
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(window_, LVM_SETITEMSTATE, selectedItem, reinterpret_cast<LPARAM>(&state));
    SetFocus(window_);
  }
  filling_ = false;
}

LRESULT CListView_FormList::OnItemChanged(CMsgInfo* message) {
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(message->lParam);
  if (filling_ || !change || !(change->uChanged & LVIF_STATE)) return 1;
  // Only the end state counts: the item that lost its selection is
  // followed by the one that gained it.
  data_->SetOption("CustomFormListView", "None");
  const int item = static_cast<int>(SendMessageW(window_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  if (item >= 0 && static_cast<size_t>(item) < forms_.size()) {
    ApplyFormRecord(data_, forms_[item]);
  } else {
    ResetCustomFormSettings(data_);
  }
  SetFocus(window_);
  message->PostRefresh();
  return 1;
}

// ---- the name box ----

LRESULT CEditBox_CustomFormName::OnCommand(CMsgInfo* message) {
  switch (HIWORD(message->wParam)) {
    case EN_KILLFOCUS: return OnKillFocus(message);
    case EN_CHANGE: {
      NString save;
      data_->GetOption("SaveCustomForm", &save);
      if (save == "Disable" && GetFocus() == window_) {
        data_->SetOption("SaveCustomForm", "Enable");
        message->PostRefresh();
      }
      return 1;
    }
    case EN_UPDATE: return OnTextChanged(message);
    default: return CEditBoxMBCS::OnCommand(message);
  }
}

LRESULT CEditBox_CustomFormName::OnTextChanged(CMsgInfo* message) {
  CDspInfo* info = GetDspInfo();
  if (!info) return 1;
  WString text = GetEditText();
  if (text.size() > 256) text.resize(256);
  if (text != info->GetText()) {
    info->SetText(text);
    info->Commit();
    message->PostRefresh();
  }
  return 1;
}

bool CEditBox_CustomFormName::IsValidText(const WString& text) {
  return CEditBoxMBCS::IsValidText(text) && !text.empty() && text[0] != u' ' && text[0] != u'\\';
}

LRESULT CEditBox_CustomFormName::OnKillFocus(CMsgInfo*) {
  if (IsValidText(GetEditText())) return 1;
  CFacadeMessageHost host(data_);
  CCstMessage_96(&host, StringModules(data_), dialog_).ShowWithArgs(GetFeatureName());
  SetFocus(window_);
  return 1;
}

// ---- the size text ----

LRESULT CStaticText_FormSizeInfo::Refresh(CMsgInfo*) {
  WString text;
  data_->GetOptionW("CustomFormSizeInfo", &text);
  if (window_) SetWindowTextW(window_, text.c_str());
  UpdateDisplayState();
  return 1;
}

// ---- Save ----

CButton_SaveCustomForm::CButton_SaveCustomForm(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name,
                                               const NString& container)
    : CButton(info, data, dialog, name, container), store_(&FormStoreOf(data)) {}

void CButton_SaveCustomForm::Update(uint8_t flags, bool changed) {
  CButton::Update(flags, changed);
  NString save;
  data_->GetOption("SaveCustomForm", &save);
  if (window_ && GetDisplayState() < kStateDisabled) EnableWindow(window_, save == "Enable" ? TRUE : FALSE);
}

bool CButton_SaveCustomForm::ConfirmReplaceForm(const FormRecord& form, uint64_t flags) {
  CFacadeMessageHost host(data_);
  if (flags != 0) {
    // The name of a form of the system or of the printer: never replaced.
    CCstMessage_98(&host, StringModules(data_), dialog_).ShowWithArgs(form.name);
    SetFocus(GetDlgItem(dialog_, kNameBoxId));
    return false;
  }
  if (CCstMessage_97(&host, StringModules(data_), dialog_).ShowWithArgs(4075, 4076, form.name) != IDYES) return false;
  return store_->Update(form);
}

LRESULT CButton_SaveCustomForm::OnCommand(CMsgInfo* message) {
  if (HIWORD(message->wParam) != BN_CLICKED) return 0;
  if (!EnsureWidthNotAboveLength(data_, dialog_)) {
    message->PostRefresh();
    return 1;
  }
  const FormRecord form = BuildFormRecord(data_);
  NString add;
  data_->GetOption("AddCustomForm", &add);
  uint64_t flags = 0;
  const bool stored =
      store_->NameExists(form.name, form.kind, &flags) ? ConfirmReplaceForm(form, flags) : store_->Add(form);
  FormRecord saved;
  if (stored && store_->FindByName(form.name, form.kind, &saved)) {
    std::vector<NString> options;
    data_->GetOptionList("PaperSize", &options, 0);
    if (add == "On") data_->SetOption("AddCustomForm", "Off");
    data_->SetOption("CustomFormListView", saved.key);
    data_->SetOption("SaveCustomForm", "Disable");
  }
  message->PostRefresh();
  return 1;
}

// ---- Delete ----

CButton_DeleteCustomForm::CButton_DeleteCustomForm(CSystemUIInfo* info, IDataMgr* data, HWND dialog,
                                                   const NString& name, const NString& container)
    : CButton(info, data, dialog, name, container), store_(&FormStoreOf(data)) {}

bool CButton_DeleteCustomForm::Initialize(CToolTip*) { return BindWithHandler(this, data_, store_, &handler_); }

LRESULT CButton_DeleteCustomForm::OnCommand(CMsgInfo* message) {
  if (HIWORD(message->wParam) != BN_CLICKED) return 0;
  NString selected;
  data_->GetOption("CustomFormListView", &selected);
  if (selected == "None" || selected.empty()) return 1;
  FormRecord form;
  store_->FindByKey(selected, &form);
  CFacadeMessageHost host(data_);
  if (CCstMessage_97(&host, StringModules(data_), dialog_).ShowWithArgs(4083, 4084, form.name) != IDYES) return 1;
  std::unique_ptr<dmgr::ICstMessageCreator> creator = MakeMessageCreator();
  data_->ChangeOption(GetFeatureName(), NString(), handler_.get(), creator.get());
  store_->Delete(form);
  ResetCustomFormSettings(data_);
  message->PostRefresh();
  return 1;
}

// ---- the check boxes ----

CCheckBox_AddCustomForm::CCheckBox_AddCustomForm(CSystemUIInfo* info, IDataMgr* data, HWND dialog,
                                                 const NString& name)
    : CCheckBox(info, data, dialog, name, 0), store_(&FormStoreOf(data)) {}

bool CCheckBox_AddCustomForm::Initialize(CToolTip*) { return BindWithHandler(this, data_, store_, &handler_); }

LRESULT CCheckBox_AddCustomForm::OnCommand(CMsgInfo* message) {
  CDspInfo* info = GetDspInfo();
  if (!info) return 1;
  std::unique_ptr<dmgr::ICstMessageCreator> creator = MakeAddCustomFormMessages(data_, dialog_);
  const bool checked = IsDlgButtonChecked(dialog_, controlId_) == BST_CHECKED;
  info->Select(creator.get(), info->CountVisibleOptions(FindOptionIndex(checked)));
  NString add;
  data_->GetOption("AddCustomForm", &add);
  if (add == "On") {
    data_->SetOptionW("CustomFormName", StringOf(data_, kDefaultNameId));
    data_->SetOption("CustomFormListView", "None");
  }
  message->PostRefresh();
  return 1;
}

CCheckBox_ShareCustomForm::CCheckBox_ShareCustomForm(CSystemUIInfo* info, IDataMgr* data, HWND dialog,
                                                     const NString& name)
    : CCheckBox(info, data, dialog, name, 0), store_(&FormStoreOf(data)) {}

bool CCheckBox_ShareCustomForm::Initialize(CToolTip*) { return BindWithHandler(this, data_, store_, &handler_); }

}  // namespace Qzpf
