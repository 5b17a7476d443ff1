// Menus from the layout: option lists, actions, help entries, separators
// and nested menus.
#include "framework/menus.h"

#include "framework/named_classes.h"

#include "win/htmlhelp.h"
#include "win/window.h"

namespace Qzpf {

namespace {

constexpr UINT kPlainMask = 19;    // state, id and type
constexpr UINT kSubMenuMask = 23;  // and the submenu
constexpr UINT kSeparator = 2048;

void OpenActionDialog(CSystemUIInfo* info, IDataMgr* data, HWND owner, const NString& feature) {
  std::vector<NString> action;
  if (data->GetFeatureAttribute(feature, "*Action:", &action) != S_OK || action.size() < 2 ||
      action[0] != "OpenDialog")
    return;
  OpenDialogByName(info, data, owner, action[1]);
}

void ShowHelpTopic(CSystemUIInfo* info, const NString& topic) {
  WString file;
  if (topic.empty() || !info || !info->GetHelpFile(&file)) return;
  const WString path = file + u"::" + Utf8ToWide(topic);
  HtmlHelpW(GetDesktopWindow(), path.c_str(), HH_DISPLAY_TOPIC, 0);
}

}  // namespace

CMenuEntry::CMenuEntry(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint16_t firstId)
    : CCtrlBase(info, data, dialog, name, 0), firstId_(firstId), nextId_(firstId) {
  CCtrlBase::Initialize(nullptr);
  GetUpdateFlags();
  if (GetDspInfo()) GetDspInfo()->UpdateCurrent();
}

void CMenuEntry::AppendTo(HMENU menu) {
  for (const auto& item : items_) InsertMenuItemW(menu, item->wID, TRUE, item.get());
}

void CMenuEntry::AddItem(UINT mask, UINT type, UINT state, const WString* text) {
  auto item = std::make_unique<MENUITEMINFOW>();
  item->cbSize = sizeof(MENUITEMINFOW);
  item->fMask = mask;
  item->fType = type;
  item->fState = state;
  item->wID = nextId_;
  item->dwTypeData = text ? const_cast<LPWSTR>(text->c_str()) : nullptr;
  items_.push_back(std::move(item));
  nextId_ = static_cast<uint16_t>(nextId_ + 1);
}

UINT CMenuEntry::StateToMenuState(DisplayState state) {
  if (state == kStateChecked) return MFS_CHECKED;
  if (state == kStateDisabled) return MFS_GRAYED;
  return 0;
}

// ---- menus ----

void CMenu::PostCreate() {
  if (GetDisplayState() == kStateHidden) return;
  BuildItems();
  CreateEntries();
}

void CMenu::BuildItems() {
  GetMenuText(&menuText_);
  AddItem(kSubMenuMask, 0, StateToMenuState(GetDisplayState()), &menuText_);
}

WString CMenu::GetMenuText(WString* text) {
  WString raw;
  if (!GetFeatureName().empty()) {
    raw = GetFeatureDisplayName();
  } else {
    WString modules;
    uint32_t id = 0;
    if (data_ && data_->GetResource(name_, "Name", &modules, &id) == S_OK) data_->LoadString(modules, id, &raw);
  }
  WString formatted;
  FormatText(&formatted, raw);
  *text = StripAccelerators(formatted);
  return *text;
}

void CMenu::CreateEntries() {
  std::list<NString> children;
  if (!data_ || !data_->EnumLayout(name_, &children, true)) return;
  bool separatorMayFollow = false;
  for (const NString& child : children) {
    const uint32_t type = data_->GetLayoutTypeID(child);
    if (type == 23 && !separatorMayFollow) continue;
    CMenuEntry* entry = CreateMenuEntry(info_, data_, dialog_, type, child, nextId_);
    if (!entry) continue;
    if (type == 23) separatorMayFollow = false;
    else if (entry->GetNextCommandId() != nextId_) separatorMayFollow = true;
    AddEntry(entry);
    nextId_ = entry->GetNextCommandId();
  }
}

void CMenu::AppendTo(HMENU menu) {
  if (items_.empty()) return;
  HMENU popup = CreatePopupMenu();
  for (const auto& entry : entries_) entry->AppendTo(popup);
  items_.front()->hSubMenu = popup;
  InsertMenuItemW(menu, items_.front()->wID, TRUE, items_.front().get());
}

bool CMenu::OnMenuCommand(uint16_t id) {
  for (const auto& entry : entries_)
    if (entry->OnMenuCommand(id)) return true;
  return false;
}

bool CMenu::Track(POINT point) {
  HMENU popup = CreatePopupMenu();
  for (const auto& entry : entries_) entry->AppendTo(popup);
  const BOOL command = TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY, point.x, point.y, 0, dialog_, nullptr);
  const bool handled = command != 0 && OnMenuCommand(static_cast<uint16_t>(command));
  DestroyMenu(popup);
  return handled;
}

bool CMenu::ShowBelow(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return Track(POINT{rect.left, rect.bottom});
}

void CContextMenu::CreateEntries() {
  std::list<NString> children;
  if (!data_ || !data_->EnumLayout(name_, &children, true)) return;
  bool lastWasSeparator = false;
  for (const NString& child : children) {
    const uint32_t type = data_->GetLayoutTypeID(child);
    CMenuEntry* entry = nullptr;
    if (type == 22) {
      NString feature;
      data_->GetFeature(child, &feature);
      if (feature == "Help" || feature == "ContextHelp")
        entry = new CMenuActionHelp(info_, data_, dialog_, child, nextId_, helpTopic_);
      else
        entry = new CMenuAction(info_, data_, dialog_, child, nextId_);
      lastWasSeparator = false;
    } else if (type == 23) {
      if (lastWasSeparator) continue;
      entry = new CMenuSeparator(info_, data_, dialog_, child, nextId_);
      lastWasSeparator = true;
    } else {
      continue;
    }
    entry->PostCreate();
    AddEntry(entry);
    nextId_ = entry->GetNextCommandId();
  }
}

// ---- option items ----

WString CMenuItems::GetItemText(WString* text, uint32_t index) {
  FormatText(text, GetDspInfo() ? GetDspInfo()->GetOptionText(index) : WString());
  return *text;
}

void CMenuItems::BuildItems() {
  CDspInfo* info = GetDspInfo();
  if (!info) return;
  const bool printer = info_ && info_->hasPrinter != 0;
  for (uint32_t i = 0; i < info->GetOptionCount(); ++i) {
    if (info->GetOptionState(i) == kStateHidden) continue;
    const DisplayState state =
        i == info->GetCurrentIndex() ? kStateChecked : printer ? info->GetOptionState(i) : kStateDisabled;
    UINT menuState = StateToMenuState(state);
    if (info->GetDisplayState() == kStateDisabled) menuState |= MFS_GRAYED;
    texts_.emplace_back();
    GetItemText(&texts_.back(), i);
    AddItem(kPlainMask, 0, menuState, &texts_.back());
    if (HasSeparatorAfter(i)) AddItem(kPlainMask, kSeparator, 0, nullptr);
  }
}

bool CMenuItems::OnMenuCommand(uint16_t id) {
  if (!CMenuEntry::OnMenuCommand(id)) return false;
  CDspInfo* info = GetDspInfo();
  if (!info) return true;
  const uint16_t position = IndexOfCommand(id);
  std::unique_ptr<dmgr::ICstMessageCreator> creator = MakeMessageCreator();
  info->Select(creator.get(), position);
  const uint32_t index = info->VisibleToIndex(position);
  if (index == info->GetCurrentIndex()) RunOpenDialogAction(index);
  return true;
}

// ---- actions, help and separators ----

WString CMenuAction::GetItemText(WString* text) {
  *text = GetDisplayText();
  return *text;
}

UINT CMenuAction::GetItemState() { return StateToMenuState(GetDisplayState()); }

void CMenuAction::BuildItems() {
  if (HasOpenAction()) SetSuffixStringId(4);
  GetItemText(&itemText_);
  AddItem(kPlainMask, 0, GetItemState(), &itemText_);
}

bool CMenuAction::OnMenuCommand(uint16_t id) {
  if (!CMenuEntry::OnMenuCommand(id)) return false;
  if (data_) OpenActionDialog(info_, data_, dialog_, GetFeatureName());
  return true;
}

bool CMenuActionHelp::OnMenuCommand(uint16_t id) {
  if (!CMenuEntry::OnMenuCommand(id)) return false;
  ShowHelpTopic(info_, helpTopic_);
  return true;
}

void CMenuSeparator::BuildItems() { AddItem(kPlainMask, kSeparator, 0, nullptr); }

CMenuEntry* CreateMenuEntry(CSystemUIInfo* info, IDataMgr* data, HWND dialog, uint32_t type, const NString& name,
                            uint16_t firstId) {
  if (!data) return nullptr;
  CMenuEntry* entry = nullptr;
  switch (type) {
    case 21:
      if ((entry = MakeNamedMenuEntry(info, data, dialog, name, firstId)) == nullptr)
        entry = new CMenu(info, data, dialog, name, firstId);
      break;
    case 22: {
      if ((entry = MakeNamedMenuEntry(info, data, dialog, name, firstId)) != nullptr) break;
      NString feature;
      std::vector<NString> action;
      data->GetFeature(name, &feature);
      const bool acts = data->GetFeatureAttribute(feature, "*Action:", &action) == S_OK && !action.empty();
      if (acts) {
        entry = new CMenuAction(info, data, dialog, name, firstId);
        // A hidden action is no item of the menu.
        if (entry->GetDisplayState() == kStateHidden) {
          delete entry;
          return nullptr;
        }
      } else {
        entry = new CMenuItems(info, data, dialog, name, firstId);
      }
      break;
    }
    case 23: entry = new CMenuSeparator(info, data, dialog, name, firstId); break;
    default: return nullptr;
  }
  entry->PostCreate();
  return entry;
}

}  // namespace Qzpf
