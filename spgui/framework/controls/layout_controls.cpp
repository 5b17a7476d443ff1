// The controls of the layout items: static texts, option lists, check
// boxes and action buttons.
#include <memory>

#include "framework/controls.h"
#include "framework/dialog_factory.h"
#include "framework/ui_commands.h"
#include "win/window.h"

namespace Qzpf {

namespace {

// Refresh compares the feature's action with these two: 7 leaves the item visible but disabled, 8
// hides it.
constexpr uint32_t kActionDimOut = 7;
constexpr uint32_t kActionHide = 8;

}  // namespace

// The model answers a name for every feature and option; one the
// description does not give is no caption to show.
bool CLayoutCtrl::FeatureName(WString* name) {
  // The values themselves are not used; what counts is that one of the two keywords can be read.
  std::vector<NString> values;
  if (feature_.empty() || (data_->GetFeatureAttribute(feature_, "*rcNameID:", &values) != S_OK &&
                           data_->GetFeatureAttribute(feature_, "*Name:", &values) != S_OK))
    return false;
  return data_->GetFeatureDisplayName(feature_, name) && !name->empty();
}

// Binds the item to its dialog window. Without data, a resource or a window it fails, while the
// title is optional and title_ is then left alone.
bool CLayoutCtrl::Initialize(CToolTip* tooltip) {
  if (!data_) return false;
  WString modules;
  uint32_t id = 0;
  if (data_->GetResource(name_, "Resource", &modules, &id) != S_OK) return false;
  id_ = static_cast<int>(id);
  window_ = GetDlgItem(dialog_, id_);
  if (!window_) return false;
  uint32_t titleId = 0;
  if (data_->GetResource(name_, "Title", &modules, &titleId) == S_OK && titleId != 0)
    title_ = GetDlgItem(dialog_, static_cast<int>(titleId));
  // The answer is not checked, because an empty feature_ is an allowed state that the other
  // methods test for before they use it.
  data_->GetFeature(name_, &feature_);
  if (tooltip) tooltip->AddTool(window_);
  return true;
}

// The shared part of a refresh: visibility, enabling and title are set here, then ShowValue of the
// concrete control fills in its content.
LRESULT CLayoutCtrl::Refresh(CMsgInfo*) {
  const uint32_t action = feature_.empty() ? 0 : data_->GetFeatureAction(feature_);
  const bool hidden = action == kActionHide;
  // A missing info_ counts as having a printer, so the item is then disabled by its action alone.
  const bool enabled = (!info_ || info_->hasPrinter != 0) && action != kActionDimOut;
  for (HWND w : {window_, title_}) {
    if (!w) continue;
    ShowWindow(w, hidden ? SW_HIDE : SW_SHOW);
    EnableWindow(w, enabled ? TRUE : FALSE);
  }
  WString name;
  if (title_ && FeatureName(&name)) SetWindowTextW(title_, name.c_str());
  ShowValue();
  return 0;
}

// Falls back to the option's own key when the description names no text for it, so a list row is
// not left blank for want of a name.
WString CLayoutCtrl::OptionText(const NString& option) {
  std::vector<NString> values;
  WString text;
  const bool named = data_->GetOptionAttribute(feature_, option, "*rcNameID:", &values) == S_OK ||
                     data_->GetOptionAttribute(feature_, option, "*Name:", &values) == S_OK;
  if (named && data_->GetOptionDisplayName(feature_, option, &text) && !text.empty()) return text;
  return Utf8ToWide(option);
}

void CLayoutCtrl::Change(CMsgInfo* message, const NString& option) {
  if (feature_.empty()) return;
  // The result is dropped. After a refusal the window still shows the user's choice until the
  // refresh reads the model again.
  data_->ChangeOptionWithMessages(feature_, option, data_->GetCstHandler(), dialog_);
  // Refused or made, the dialog re-reads its controls.
  message->PostRefresh();
}

// ---- static texts ----

void CStaticCtrl::ShowValue() {
  // When a name or option cannot be read the method returns early, and the window keeps the text
  // it had.
  if (feature_.empty()) return;
  WString text;
  if (caption_) {
    if (!FeatureName(&text)) return;
  } else {
    NString option;
    if (data_->GetOption(feature_, &option) != S_OK) return;
    text = OptionText(option);
  }
  SetWindowTextW(window_, text.c_str());
}

// ---- option lists ----

void CListCtrl::ShowValue() {
  // Row i of the list must stay options_[i], because OnCommand uses the selected row as an index
  // into options_. A list window with a sorting style would break this.
  options_.clear();
  if (feature_.empty()) return;
  data_->GetOptionList(feature_, &options_, 0);
  NString current;
  data_->GetOption(feature_, &current);
  const UINT reset = listBox_ ? LB_RESETCONTENT : CB_RESETCONTENT;
  const UINT add = listBox_ ? LB_ADDSTRING : CB_ADDSTRING;
  const UINT select = listBox_ ? LB_SETCURSEL : CB_SETCURSEL;
  SendMessageW(window_, reset, 0, 0);
  // The position -1 clears the selection, which is the result when the current option is not among
  // those listed.
  WPARAM selected = static_cast<WPARAM>(-1);
  for (size_t i = 0; i < options_.size(); ++i) {
    const WString text = OptionText(options_[i]);
    SendMessageW(window_, add, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (options_[i] == current) selected = i;
  }
  SendMessageW(window_, select, selected, 0);
}

LRESULT CListCtrl::OnCommand(CMsgInfo* message) {
  const UINT code = HIWORD(message->wParam);
  if (code != (listBox_ ? static_cast<UINT>(LBN_SELCHANGE) : static_cast<UINT>(CBN_SELCHANGE))) return 0;
  const LRESULT index = SendMessageW(window_, listBox_ ? LB_GETCURSEL : CB_GETCURSEL, 0, 0);
  // Without a selection the answer is negative (CB_ERR or LB_ERR), and there is no option to
  // change to.
  if (index < 0 || static_cast<size_t>(index) >= options_.size()) return 0;
  Change(message, options_[static_cast<size_t>(index)]);
  return 1;
}

// ---- check boxes ----

void CCheckCtrl::ShowValue() {
  options_.clear();
  if (feature_.empty()) return;
  data_->GetOptionList(feature_, &options_, 0);
  NString current;
  data_->GetOption(feature_, &current);
  // A check box needs exactly two options, the second being the checked one: with {"Off", "On"}
  // and the current "On" the box is checked. With another count it shows unchecked and OnCommand
  // ignores clicks.
  const bool checked = options_.size() == 2 && current == options_[1];
  SendMessageW(window_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  WString name;
  // With a title window the name already stands there, set by Refresh; without one the box carries
  // it as its own text.
  if (!title_ && FeatureName(&name)) SetWindowTextW(window_, name.c_str());
}

LRESULT CCheckCtrl::OnCommand(CMsgInfo* message) {
  if (HIWORD(message->wParam) != BN_CLICKED || options_.size() != 2) return 0;
  // An automatic check box has already flipped when BN_CLICKED arrives, so its state is the one
  // the user wants.
  const bool checked = SendMessageW(window_, BM_GETCHECK, 0, 0) == BST_CHECKED;
  Change(message, options_[checked ? 1 : 0]);
  return 1;
}

// ---- buttons ----

void CButtonCtrl::ShowValue() {
  WString name;
  if (FeatureName(&name)) SetWindowTextW(window_, name.c_str());
}

LRESULT CButtonCtrl::OnCommand(CMsgInfo* message) {
  if (HIWORD(message->wParam) != BN_CLICKED || feature_.empty()) return 0;
  std::vector<NString> action;
  // A button without an action still reports the click as handled, but posts no refresh.
  if (data_->GetFeatureAttribute(feature_, "*Action:", &action) != S_OK || action.empty()) return 1;
  const int hostKind = info_ ? static_cast<int>(info_->hostKind) : 1;
  // The first value names the command, and "OpenDialog" takes the layout name from the second. A
  // name not listed here does nothing but refresh the dialog.
  if (action[0] == "Default") {
    SetFocus(window_);
    CUICmd_Default(data_, hostKind, dialogLayout_).Execute();
  } else if (action[0] == "DefaultAll") {
    CUICmd_DefaultAll(data_, hostKind).Execute();
    SetFocus(window_);
  } else if (action[0] == "OpenDialog" && action.size() > 1) {
    // The dialog is owned here and destroyed at the end of this branch; the command gets a bare
    // pointer, so it must be done with the dialog when Execute returns.
    std::unique_ptr<CDspDlg> dialog(
        CreateDialogByLayoutName(info_, data_, info_ && info_->hasPrinter != 0, action[1]));
    if (dialog) {
      dialog->SetOwner(dialog_);
      CUICmd_OpenDlg(dialog.get(), data_).Execute();
    }
    SetFocus(window_);
  }
  message->PostRefresh();
  return 1;
}

// ---- the creator ----

CCtrlBase* CCtrCreator::CreateControl(const NString& item, HWND dialog, const NString& dialogLayout, void*) {
  if (!data_) return nullptr;
  // The layout type picks the class, and a type not listed gives null. The new control is returned
  // as a bare pointer and is not yet bound to its window; Initialize does that.
  switch (data_->GetLayoutTypeID(item)) {
    case 5: return new CStaticCtrl(info_, data_, dialog, item, dialogLayout, false);
    case 6: return new CStaticCtrl(info_, data_, dialog, item, dialogLayout, true);
    case 7:
    case 10: return new CListCtrl(info_, data_, dialog, item, dialogLayout, false);
    case 8: return new CListCtrl(info_, data_, dialog, item, dialogLayout, true);
    case 11: return new CButtonCtrl(info_, data_, dialog, item, dialogLayout);
    case 15: return new CCheckCtrl(info_, data_, dialog, item, dialogLayout);
    default: return nullptr;
  }
}

}  // namespace Qzpf
