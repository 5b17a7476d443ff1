// The summary box of the current watermark and the watermark menu: every
// watermark to choose from (choosing applies it at once), and new, edit
// and delete.
#include <memory>

#include "constraints/cst_message.h"
#include "framework/data_mgr_wiring.h"
#include "userdata/watermark_ui.h"
#include "win/window.h"

namespace Qzpf {
namespace {

// Shows the current watermark's name and offers the menu to choose, create, edit or delete one.
// CDspInfo_WaterMarkList mirrors the shared list as options, with index 0 standing for no
// watermark, and its Select applies the chosen name to the settings. The new and edit entries set
// IsNewWatermark before passing the command on, because the dialog reads it while initialising.
const NString kWatermark = "Watermark";

// The display name of the entry for no watermark: the first value of the
// feature's "*DefaultOption:".
WString NoWatermarkText(IDataMgr* data) {
  std::vector<NString> option;
  WString text;
  if (data && data->GetFeatureAttribute(kWatermark, "*DefaultOption:", &option) == S_OK && !option.empty())
    data->GetOptionDisplayName(kWatermark, option[0], &text);
  return text;
}

WString CurrentName(IDataMgr* data) {
  WString name;
  if (data) data->GetOptionW("wmName", &name);
  return name;
}

WString StringModules(IDataMgr* data) {
  WString modules;
  if (data) data->GetResourceDllName("String", &modules);
  return modules;
}

}  // namespace

// ---- the option list ----

bool CDspInfo_WaterMarkList::SetFeature(const NString& feature) {
  const bool bound = CDspInfo::SetFeature(feature);
  ClearOptions();
  LoadOptions();
  return bound;
}

void CDspInfo_WaterMarkList::LoadOptions() {
  if (!list_) return;
  WatermarkNames names;
  list_->GetNames(&names);
  // Each added option goes in front: the last name first.
  for (auto it = names.rbegin(); it != names.rend(); ++it) AddOption(NString(), *it, kStateNormal);
  // Added last and so placed first: the names A and B give the options none, A, B. The other
  // methods rely on index 0 being this entry.
  AddOption(NString(), NoWatermarkText(GetDataMgr()), kStateNormal);
}

bool CDspInfo_WaterMarkList::ReloadOptions() {
  WatermarkNames names;
  if (list_) list_->GetNames(&names);
  // The options hold one entry more than the names, so names[0] is compared with options_[1]. An
  // unchanged list returns false and is not rebuilt.
  bool same = options_.size() == names.size() + 1;
  size_t i = 1;
  for (auto it = names.begin(); same && it != names.end(); ++it, ++i) same = options_[i].text == *it;
  if (same) return false;
  ClearOptions();
  LoadOptions();
  return true;
}

// An empty name and one that is not in the list both end at index 0. The result tells whether the
// index moved.
bool CDspInfo_WaterMarkList::UpdateCurrent() {
  const WString name = CurrentName(GetDataMgr());
  uint32_t found = 0;
  for (uint32_t i = 1; i < options_.size() && found == 0; ++i)
    if (options_[i].text == name) found = i;
  if (found == current_) return false;
  current_ = found;
  return true;
}

bool CDspInfo_WaterMarkList::Select(dmgr::ICstMessageCreator*, uint32_t position) {
  const uint32_t index = VisibleToIndex(position);
  // Choosing the current entry again returns here, so its settings are not loaded over the present
  // ones.
  if (index == current_ || !list_) return false;
  current_ = index;
  // An index past the end is treated like entry 0: the empty name applies the defaults.
  list_->Select(GetDataMgr(), index == 0 || index >= options_.size() ? WString() : options_[index].text);
  return true;
}

// ---- the summary box ----

LRESULT CEditBox_WatermarkSummary::Refresh(CMsgInfo*) {
  const uint8_t flags = GetUpdateFlags();
  if (flags & 1) UpdateValue();
  WString text = CurrentName(data_);
  if (text.empty()) text = NoWatermarkText(data_);
  if (window_) {
    const int length = GetWindowTextLengthW(window_);
    // One char more than the text for the terminator that GetWindowTextW writes; it is cut off
    // again before comparing.
    std::u16string shown(static_cast<size_t>(length > 0 ? length : 0) + 1, u'\0');
    GetWindowTextW(window_, &shown[0], static_cast<int>(shown.size()));
    shown.resize(static_cast<size_t>(length > 0 ? length : 0));
    // Setting equal text would still cause a repaint and change notifications.
    if (shown != text) SetWindowTextW(window_, text.c_str());
  }
  UpdateDisplayState();
  return 1;
}

NString CEditBox_WatermarkSummary::GetSummaryMenuName() {
  WString modules;
  uint32_t id = 0;
  // With the layout's button beside the box, the menu is offered while
  // that button is enabled.
  if (data_ && data_->GetResource("BTN_T006_Watermark", "Resource", &modules, &id) == S_OK) {
    HWND button = GetDlgItem(dialog_, static_cast<int>(id));
    // An empty name offers no menu. Without the resource or the button, the menu is offered.
    if (button && !IsWindowEnabled(button)) return NString();
  }
  return "MN_SelectWatermark";
}

// ---- the menu entries ----

void CMenuItems_Watermark::PostCreate() {
  // The order counts: SetFeature fills the options, UpdateCurrent searches them for the current
  // name, and BuildItems comes last to work from the finished state.
  auto* info = new CDspInfo_WaterMarkList(data_, CWaterMarkList::GetInstance(data_));
  SetDspInfo(info);
  info->SetFeature(kWatermark);
  info->UpdateState();
  info->ReloadOptions();
  info->UpdateCurrent();
  BuildItems();
}

bool CMenuAction_NewWM::OnMenuCommand(uint16_t id) {
  // False means that the id is not handled by this entry.
  if (!CMenuEntry::OnMenuCommand(id)) return false;
  // With room for one more the dialog may open; otherwise the user sees the limit, and true
  // reports the command as handled.
  if (list_ && list_->GetCount() < list_->GetMaxCount(data_)) {
    data_->SetOption("IsNewWatermark", "True");
    return CMenuAction::OnMenuCommand(id);
  }
  CFacadeMessageHost host(data_);
  CCstMessage_29(&host, StringModules(data_), dialog_, kWatermark,
                 static_cast<int32_t>(list_ ? list_->GetMaxUserCount(data_) : 0))
      .Show();
  return true;
}

bool CMenuAction_EditWM::OnMenuCommand(uint16_t id) {
  if (!CMenuEntry::OnMenuCommand(id)) return false;
  data_->SetOption("IsNewWatermark", "False");
  return CMenuAction::OnMenuCommand(id);
}

bool CMenuAction_DelWM::OnMenuCommand(uint16_t id) {
  if (!CMenuEntry::OnMenuCommand(id)) return false;
  CFacadeMessageHost host(data_);
  // Declining the question also counts as handled, so it returns true with nothing deleted.
  if (CCstMessage_36(&host, StringModules(data_), dialog_, kWatermark).Show() != IDOK) return true;
  return !list_ || list_->Delete(data_, CurrentName(data_)) == S_OK;
}

UINT CMenuAction_DelWM::GetItemState() {
  const DisplayState state = GetDisplayState();
  // Delete refuses the description's own watermarks, so the entry is disabled for them. A state
  // already disabled or hidden is passed on as it is.
  if (state != kStateDisabled && state != kStateHidden && list_ && list_->IsPreDefined(CurrentName(data_)))
    return StateToMenuState(kStateDisabled);
  return StateToMenuState(state);
}

}  // namespace Qzpf
