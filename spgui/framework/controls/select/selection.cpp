// The selection controls: drop-down lists, list boxes, radio groups and
// check boxes. Lists hold the visible options and speak in visible
// positions; button groups bind one button to each option index. A
// choice goes through the display information's change under the
// constraints; the refresh that follows shows what the setting holds.
#include <cstring>

#include "framework/controls.h"
#include "win/window.h"
#include "win/wingdi.h"

namespace Qzpf {

namespace {

// A list's answer that is no position (CB_ERR, LB_ERR) chooses nothing.
bool ToPosition(LRESULT answer, uint32_t* position) {
  // CB_ERR and LB_ERR are -1; cast to unsigned they would become a huge position.
  if (answer < 0) return false;
  *position = static_cast<uint32_t>(answer);
  return true;
}

// The system's shared icons: loaded once, never destroyed.
HICON SharedIcon(LPCWSTR id) { return LoadIconW(nullptr, id); }

HICON WarningIcon() {
  static HICON icon = SharedIcon(IDI_WARNING);
  return icon;
}

HICON InformationIcon() {
  static HICON icon = SharedIcon(IDI_INFORMATION);
  return icon;
}

// One owner-drawn item: background, icon of the option's state, text.
LRESULT DrawOptionItem(DRAWITEMSTRUCT* item, const WString& text, DisplayState state, bool withInformation,
                       bool greyDisabled) {
  UINT itemState = item->itemState;
  // Works on a copy of the item's state, so an option can be drawn grey although the system did
  // not mark the item as disabled.
  if (greyDisabled && state == kStateDisabled) itemState |= ODS_DISABLED;
  const bool selected = (itemState & ODS_SELECTED) != 0;
  const bool disabled = (itemState & ODS_DISABLED) != 0;
  HDC dc = item->hDC;
  // Disabled goes before selected: a disabled item under the selection keeps grey text, and the
  // background below switches to the button face instead of the highlight.
  const COLORREF textColour = disabled   ? GetSysColor(COLOR_GRAYTEXT)
                              : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                         : GetTextColor(dc);
  const COLORREF oldText = SetTextColor(dc, textColour);
  const COLORREF background = selected && disabled ? GetSysColor(COLOR_BTNFACE)
                              : selected           ? GetSysColor(COLOR_HIGHLIGHT)
                                                   : GetBkColor(dc);
  const COLORREF oldBack = SetBkColor(dc, background);
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  const int iconSize = GetSystemMetrics(SM_CXSMICON);
  HICON icon = nullptr;
  // The warning goes first. The information icon is for states 2 and 3, and just for callers that
  // ask for it.
  if (state == kStateNotAllow) icon = WarningIcon();
  else if (withInformation && (state == 2 || state == 3)) icon = InformationIcon();
  if (icon) DrawIconEx(dc, item->rcItem.left + 1, item->rcItem.top, icon, iconSize, iconSize, 0, nullptr, DI_NORMAL);
  RECT textRect = item->rcItem;
  // The room for the icon is kept even when none is drawn, so the texts of all rows line up: with
  // 16 pixel icons each starts 17 pixels in.
  textRect.left += iconSize + 1;
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text.c_str(), -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  // The device context belongs to the caller of the draw request, so mode and colours go back to
  // what they were.
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBack);
  return 1;
}

// Owner-drawn items of a fixed height are as tall as the text of the
// control's own device context, less a little, at the screen's resolution.
int OwnerDrawnItemHeight(HWND window) {
  HDC dc = GetDC(window);
  if (!dc) return 0;
  TEXTMETRICW metrics{};
  const bool measured = GetTextMetricsW(dc, &metrics) != FALSE;
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(window, dc);
  // With a text height of 16 the base is 13: at 96 dpi it stays 13, at 144 dpi MulDiv rounds 19.5
  // up to 20. The answer 0 means not measured, and callers then leave the heights alone.
  return measured ? MulDiv(metrics.tmHeight - 3, dpi, 96) : 0;
}

}  // namespace

// ---- static texts ----

LRESULT CStaticText::Refresh(CMsgInfo*) {
  const uint8_t flags = GetUpdateFlags();
  if (GetDspInfo()) GetDspInfo()->UpdateCurrent();
  // The text is written again just when a flag is set, while the display state is renewed on each
  // refresh.
  if (flags != 0) ShowValue();
  UpdateDisplayState();
  return 1;
}

void CStaticText::ShowValue() {
  // Without a display name the window keeps the text it has, but the font is still set.
  if (GetWindow() && !GetFeatureDisplayName().empty()) SetWindowTextW(GetWindow(), GetDisplayText().c_str());
  SetBoldFont();
}

LRESULT CStaticControl::Refresh(CMsgInfo*) {
  // The flags are fetched and their value dropped: no text is written here, just the state is
  // brought up to date.
  GetUpdateFlags();
  if (GetDspInfo()) GetDspInfo()->UpdateState();
  UpdateDisplayState();
  return 1;
}

// ---- drop-down lists ----

bool CComboBox::IsControlWindow(HWND window) { return CCtrlBase::IsControlWindow(window); }

LRESULT CComboBox::Fill(CMsgInfo* message) {
  // The heights are set before the refresh that fills the list.
  SetItemHeights();
  return Refresh(message);
}

void CComboBox::SetItemHeights() {
  // Heights are set here just for lists with fixed owner-drawn items; other styles keep the
  // system's.
  if (!window_ || !(GetWindowLongW(window_, GWL_STYLE) & CBS_OWNERDRAWFIXED)) return;
  const int height = OwnerDrawnItemHeight(window_);
  if (height <= 0) return;
  // -1 is the selection field, 0 the items of the list.
  SendMessageW(window_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height);
  SendMessageW(window_, CB_SETITEMHEIGHT, 0, height);
}

LRESULT CComboBox::OnCommand(CMsgInfo* message) {
  switch (HIWORD(message->wParam)) {
    // Closing the list may leave a row highlighted that was not chosen, so the control is
    // refreshed from the setting.
    case CBN_CLOSEUP: return Refresh(message);
    case CBN_SELENDOK: return OnSelectionChanged(message);
    default: return 0;
  }
}

void CComboBox::Update(uint8_t flags, bool changed) {
  CDspInfo* info = GetDspInfo();
  if (!info) return;
  // Bit 1 or 4 refills the list, any flag or a changed value sets the selection. The refill goes
  // first because CB_RESETCONTENT also drops the selection. Flags of 2, or 0 with a change, move
  // the selection without a refill.
  if (flags & (1 | 4)) FillOptionList(this, window_, CB_RESETCONTENT, CB_ADDSTRING);
  if (flags != 0 || changed)
    SendMessageW(window_, CB_SETCURSEL, info->CountVisibleOptions(info->GetCurrentIndex()), 0);
  CCtrlBase::Update(flags, changed);
}

LRESULT CComboBox::OnSelectionChanged(CMsgInfo* message) {
  CDspInfo* info = GetDspInfo();
  uint32_t position = 0;
  if (!info || !ToPosition(SendMessageW(window_, CB_GETCURSEL, 0, 0), &position)) return 0;
  std::unique_ptr<dmgr::ICstMessageCreator> creator = MakeMessageCreator();
  // Select takes the visible position as the list reports it. With option 1 of 0 to 3 hidden,
  // position 2 stands for index 3.
  info->Select(creator.get(), position);
  const uint32_t index = info->VisibleToIndex(position);
  // The answer of Select is not used; comparing with the current index shows whether the choice
  // was taken, and the option's dialog action runs just in that case.
  if (index == info->GetCurrentIndex()) RunOpenDialogAction(index);
  message->PostRefresh();
  return 1;
}

LRESULT CComboBox::OnDrawItem(DRAWITEMSTRUCT* item) {
  CDspInfo* info = GetDspInfo();
  // The id is -1 when a control without items or selection is drawn. Requests for a mere change of
  // focus are skipped as well, so no focus rectangle is drawn.
  if (!item || !info || !(item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) || static_cast<int>(item->itemID) < 0)
    return 0;
  const uint32_t index = info->VisibleToIndex(item->itemID);
  WString text;
  FormatText(&text, info->GetOptionText(index));
  return DrawOptionItem(item, text, info->GetOptionState(index), true, true);
}

// ---- list boxes ----

LRESULT CListBox::OnCommand(CMsgInfo* message) {
  return HIWORD(message->wParam) == LBN_SELCHANGE ? OnSelectionChanged(message) : 0;
}

void CListBox::UpdateState() {
  CDspInfo* info = GetDspInfo();
  // The selection is a visible position, so the current option index is converted before it is
  // sent.
  if (info) SendMessageW(window_, LB_SETCURSEL, info->CountVisibleOptions(info->GetCurrentIndex()), 0);
  UpdateDisplayState();
}

void CListBox::Update(uint8_t flags, bool changed) {
  CDspInfo* info = GetDspInfo();
  if (!info) return;
  if (flags & 1) UpdateValue();
  // The refill empties the list and drops its selection, so UpdateState at the end must come after
  // it to select the current option again.
  if (flags & (1 | 4)) {
    FillOptionList(this, window_, LB_RESETCONTENT, LB_ADDSTRING);
    if (window_ && (GetWindowLongW(window_, GWL_STYLE) & LBS_OWNERDRAWFIXED)) {
      if (const int height = OwnerDrawnItemHeight(window_); height > 0) SendMessageW(window_, LB_SETITEMHEIGHT, 0, height);
    }
  }
  if (flags != 0 || changed) UpdateState();
}

LRESULT CListBox::OnSelectionChanged(CMsgInfo* message) {
  CDspInfo* info = GetDspInfo();
  uint32_t position = 0;
  if (!info || !ToPosition(SendMessageW(window_, LB_GETCURSEL, 0, 0), &position)) return 0;
  std::unique_ptr<dmgr::ICstMessageCreator> creator = MakeMessageCreator();
  // The answer is not used: a refused choice is put right by the refresh, which selects the
  // setting's current option again.
  info->Select(creator.get(), position);
  message->PostRefresh();
  return 1;
}

LRESULT CListBox::OnDrawItem(DRAWITEMSTRUCT* item) {
  CDspInfo* info = GetDspInfo();
  if (!item || !info || !(item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) || static_cast<int>(item->itemID) < 0)
    return 0;
  const uint32_t index = info->VisibleToIndex(item->itemID);
  // Unlike the drop-down list, a list box shows the option text without FormatText, draws no
  // information icon and does not grey a disabled option by itself.
  return DrawOptionItem(item, info->GetOptionText(index), info->GetOptionState(index), false, false);
}

// ---- radio groups ----

void CRadioButtons::BuildButtons() {
  // Rebuilds the binding from the layout's children: the button at place i stands for option i. A
  // child without a resource takes no place, so the next one gets its index.
  buttons_.clear();
  std::list<NString> children;
  if (!data_ || !data_->EnumLayout(name_, &children, true)) return;
  NString groupTopic;
  // The base version is named explicitly, as the group's topic is wanted here and not that of the
  // button last asked about. Buttons without a help id of their own use it.
  CCtrlBase::GetHelpTopic(&groupTopic);
  for (const NString& child : children) {
    WString modules;
    uint32_t id = 0;
    if (data_->GetResource(child, "Resource", &modules, &id) != S_OK) continue;
    Button button;
    button.id = static_cast<int>(id);
    button.window = GetDlgItem(dialog_, button.id);
    const uint32_t help = data_->GetHelpID(child);
    button.helpTopic = help != 0 ? std::to_string(help) : groupTopic;
    buttons_.push_back(button);
  }
}

bool CRadioButtons::Initialize(CToolTip* tooltip) {
  // The answer of the base is kept until the end, because the buttons must be bound and, in a
  // hidden layout, hidden even when the base fails.
  const bool bound = CCtrlBase::Initialize(tooltip);
  BuildButtons();
  const bool visible = IsVisibleInLayout();
  for (const Button& button : buttons_) {
    if (!button.window) continue;
    if (visible) {
      if (tooltip) tooltip->AddTool(button.window);
    } else {
      SetDisplayState(kStateHidden, button.window);
    }
  }
  if (!visible && buttons_.empty()) SetDisplayState(kStateHidden, nullptr);
  return bound && visible;
}

void CRadioButtons::UpdateValue() {
  ShowValue();
  BuildButtons();
  CDspInfo* info = GetDspInfo();
  if (!info) return;
  // The shorter of the two lists sets the end, so a button without an option keeps its text and an
  // option without a button is not shown.
  for (uint32_t i = 0; i < buttons_.size() && i < info->GetOptionCount(); ++i) {
    WString text;
    FormatText(&text, info->GetOptionText(i));
    SetDlgItemTextW(dialog_, buttons_[i].id, text.c_str());
  }
}

void CRadioButtons::UpdateState() {
  CDspInfo* info = GetDspInfo();
  if (info && !buttons_.empty()) {
    const uint32_t current = info->GetCurrentIndex();
    // A current option without a button gives id 0, which matches none in the group, so all are
    // cleared.
    const int check = current < buttons_.size() ? buttons_[current].id : 0;
    // CheckRadioButton works on the whole range of ids from the first to the last button, so the
    // ids of a group must lie together and rise in layout order.
    CheckRadioButton(dialog_, buttons_.front().id, buttons_.back().id, check);
  }
  UpdateDisplayState();
}

void CRadioButtons::UpdateDisplayState(HWND window) {
  // Given a window, just that window is treated. Without one the whole group is gone through,
  // after the base has done its part.
  if (window) {
    CCtrlBase::UpdateDisplayState(window);
    return;
  }
  CCtrlBase::UpdateDisplayState(nullptr);
  CDspInfo* info = GetDspInfo();
  if (!info) return;
  const bool visible = IsVisibleInLayout();
  const DisplayState feature = info->GetDisplayState();
  for (uint32_t i = 0; i < buttons_.size(); ++i) {
    if (!buttons_[i].window) continue;
    if (!visible) {
      SetDisplayState(kStateHidden, buttons_[i].window);
      continue;
    }
    if (i >= info->GetOptionCount()) continue;
    const DisplayState option = info->GetOptionState(i);
    DisplayState state = kStateNormal;
    // The stricter of feature and option wins: a hidden option of a disabled feature is hidden,
    // not disabled. Any other state, kStateNotAllow among them, counts as normal, so the button
    // can still be pressed.
    if (feature == kStateHidden || option == kStateHidden) state = kStateHidden;
    else if (feature == kStateDisabled || option == kStateDisabled) state = kStateDisabled;
    if (!info_ || info_->hasPrinter == 0) state = AdjustState(state);
    SetDisplayState(state, buttons_[i].window);
  }
}

bool CRadioButtons::IsControlId(int id) {
  if (CCtrlBase::IsControlId(id)) return true;
  for (const Button& button : buttons_)
    if (id != 0 && button.id == id) return true;
  return false;
}

bool CRadioButtons::IsControlWindow(HWND window) {
  if (CCtrlBase::IsControlWindow(window)) return true;
  for (const Button& button : buttons_)
    if (window && button.window == window) {
      // Remembers which button was asked about, so GetHelpTopic can answer for it. The topic
      // therefore depends on the window test having come first.
      asked_ = window;
      return true;
    }
  return false;
}

const CRadioButtons::Button* CRadioButtons::ButtonOf(HWND window) const {
  for (const Button& button : buttons_)
    if (window && button.window == window) return &button;
  return nullptr;
}

LRESULT CRadioButtons::OnCommand(CMsgInfo* message) {
  CDspInfo* info = GetDspInfo();
  if (!info) return 1;
  for (uint32_t i = 0; i < buttons_.size() && i < info->GetOptionCount(); ++i) {
    // The window state tells which button was chosen, not the message. The first checked one is
    // taken, and its option index is turned into the visible position that Select expects.
    if (IsDlgButtonChecked(dialog_, buttons_[i].id) != BST_CHECKED) continue;
    std::unique_ptr<dmgr::ICstMessageCreator> creator = MakeMessageCreator();
    info->Select(creator.get(), info->CountVisibleOptions(i));
    break;
  }
  message->PostRefresh();
  return 1;
}

LRESULT CRadioButtons::GetToolTipText(CMsgInfo* message) {
  CDspInfo* info = GetDspInfo();
  HWND window = message ? message->GetControlWindow() : nullptr;
  for (uint32_t i = 0; info && i < buttons_.size(); ++i) {
    if (!window || buttons_[i].window != window) continue;
    // The text is kept in a member because the tooltip gets just a pointer and reads it after this
    // method has returned.
    text_ = StripAccelerators(info->GetOptionText(i));
    if (message->lParam) reinterpret_cast<NMTTDISPINFOW*>(message->lParam)->lpszText = const_cast<LPWSTR>(text_.c_str());
    return 0;
  }
  return CCtrlBase::GetToolTipText(message);
}

NString CRadioButtons::GetHelpTopic(NString* topic) {
  // When asked_ matches none of the current buttons, the group's own topic is the answer.
  if (const Button* button = ButtonOf(asked_)) {
    *topic = button->helpTopic;
    return *topic;
  }
  return CCtrlBase::GetHelpTopic(topic);
}

bool CRadioButtons_Units::Initialize(CToolTip* tooltip) {
  // Once the display information exists the rest is skipped, so a later call does not put the
  // user's choice back to the default.
  if (HasDspInfo()) return true;
  if (!CRadioButtons::Initialize(tooltip)) return false;
  std::vector<NString> defaults;
  NString current;
  // The units go to their default at the first set-up. An option that already is the default is
  // not set again.
  if (data_->GetFeatureAttribute("Units", "DefaultOption", &defaults) == S_OK && !defaults.empty() &&
      data_->GetOption("Units", &current) == S_OK && current != defaults[0])
    data_->SetOption("Units", defaults[0]);
  return true;
}

// ---- check boxes ----

uint32_t CCheckBox::FindOptionIndex(bool checked) {
  CDspInfo* info = GetDspInfo();
  for (uint32_t i = 0; info && i < info->GetOptionCount(); ++i) {
    const NString& name = info->GetOptionName(i);
    if (checked ? (name == "On" || name == "True") : (name == "Off" || name == "False")) return i;
  }
  return 0;
}

void CCheckBox::UpdateState() {
  CDspInfo* info = GetDspInfo();
  if (info)
    CheckDlgButton(dialog_, controlId_, info->GetCurrentIndex() == FindOptionIndex(true) ? BST_CHECKED : BST_UNCHECKED);
  UpdateDisplayState();
}

LRESULT CCheckBox::OnCommand(CMsgInfo* message) {
  CDspInfo* info = GetDspInfo();
  if (!info) return 1;
  std::unique_ptr<dmgr::ICstMessageCreator> creator = MakeMessageCreator();
  // The window already shows the new state here, and the matching option is looked up by name,
  // then turned into a visible position for Select.
  const bool checked = IsDlgButtonChecked(dialog_, controlId_) == BST_CHECKED;
  info->Select(creator.get(), info->CountVisibleOptions(FindOptionIndex(checked)));
  message->PostRefresh();
  return 1;
}

}  // namespace Qzpf
