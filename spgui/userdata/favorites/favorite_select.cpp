// The favorite selection of the main document page.
#include "userdata/favorite_select.h"

#include <algorithm>
#include <memory>

#include "win/window.h"
#include "win/wingdi.h"

namespace Qzpf {
namespace {

const NString kCurrent = "FavoriteCurrentSelName";
constexpr UINT kModifiedMark = 20627;

// Settings a favorite never marks as changed.
bool Compared(const NString& feature) {
  return feature != kCurrent && feature != "ColorMode" && feature != "DocPropFileName" &&
         feature != "PrinterPreference";
}

}  // namespace

// ---- the option list ----

bool CDspInfo_SelectFavoriteName::SetFeature(const NString& feature) {
  const bool bound = CDspInfo::SetFeature(feature);
  ClearOptions();
  LoadOptions();
  return bound;
}

void CDspInfo_SelectFavoriteName::LoadOptions() {
  if (!store_) return;
  std::list<WString> names;
  store_->GetNames(&names);
  // Each added option goes in front: the last name first.
  for (auto it = names.rbegin(); it != names.rend(); ++it) AddOption(NString(), *it, kStateNormal);
}

bool CDspInfo_SelectFavoriteName::ReloadOptions() {
  std::list<WString> names;
  if (store_) store_->GetNames(&names);
  bool same = names.size() == options_.size();
  size_t i = 0;
  for (auto it = names.begin(); same && it != names.end(); ++it, ++i) same = options_[i].text == *it;
  if (same) return false;
  ClearOptions();
  LoadOptions();
  return true;
}

bool CDspInfo_SelectFavoriteName::UpdateCurrent() {
  IDataMgr* data = GetDataMgr();
  WString name;
  if (data) data->GetOptionW(kCurrent, &name);
  if (name.empty() && data) {
    std::vector<NString> option;
    WString display;
    if (data->GetFeatureAttribute("FavoriteDefaultList", "DefaultOption", &option) == S_OK && !option.empty() &&
        data->GetOptionDisplayName("FavoriteDefaultList", option[0], &display)) {
      name = display;
      data->SetOptionW(kCurrent, name);
    }
  }
  uint32_t found = 0;
  for (uint32_t i = 0; i < options_.size(); ++i) {
    if (options_[i].text == name) {
      found = i;
      break;
    }
  }
  if (found == current_) return false;
  current_ = found;
  return true;
}

// ---- the combo box ----

bool CComboBox_SelectFavoriteName::Initialize(CToolTip* tooltip) {
  if (GetDspInfo() && dynamic_cast<CDspInfo_SelectFavoriteName*>(GetDspInfo())) return true;
  const bool shown = CComboBox::Initialize(tooltip);
  auto* info = new CDspInfo_SelectFavoriteName(data_, &store_);
  SetDspInfo(info);
  info->SetFeature(kCurrent);
  if (!IsVisibleInLayout()) {
    SetDisplayState(kStateHidden, nullptr);
    return false;
  }
  return shown;
}

LRESULT CComboBox_SelectFavoriteName::Refresh(CMsgInfo*) {
  uint8_t flags = GetUpdateFlags();
  auto* info = dynamic_cast<CDspInfo_SelectFavoriteName*>(GetDspInfo());
  if (!info) return 0;
  // A list that differs from the store's names is filled again.
  if (info->ReloadOptions() || SendMessageW(window_, CB_GETCOUNT, 0, 0) != static_cast<LRESULT>(info->GetOptionCount()))
    flags |= 1;
  const bool changed = info->UpdateCurrent();
  UpdateModified();
  if (window_) InvalidateRect(window_, nullptr, TRUE);
  Update(flags, changed);
  return 1;
}

void CComboBox_SelectFavoriteName::UpdateModified() {
  modified_ = false;
  WString name;
  if (!data_ || data_->GetOptionW(kCurrent, &name) != S_OK || !store_.Exists(name)) return;
  for (const NString& feature : store_.GetFavoriteFeatures()) {
    if (!Compared(feature)) continue;
    WString current, stored;
    bool isDefault = false;
    data_->GetOptionW(feature, &current);
    if (!store_.GetValue(name, feature, &stored, &isDefault)) continue;
    if (current != stored) {
      modified_ = true;
      return;
    }
  }
}

LRESULT CComboBox_SelectFavoriteName::OnSelectionChanged(CMsgInfo* message) {
  CDspInfo* info = GetDspInfo();
  const LRESULT position = SendMessageW(window_, CB_GETCURSEL, 0, 0);
  if (!info || position < 0) return 0;
  const uint32_t index = info->VisibleToIndex(static_cast<uint32_t>(position));
  info->SetCurrentIndex(index);
  const WString name = info->GetOptionText(index);
  if (store_.Exists(name)) {
    for (const NString& feature : store_.GetFavoriteFeatures()) {
      WString value;
      bool isDefault = false;
      if (!store_.GetValue(name, feature, &value, &isDefault)) continue;
      if (isDefault) {
        data_->SetOptionW(feature, value);
      } else {
        // A change the constraints refuse leaves that setting as it was.
        data_->ChangeOptionWithMessages(feature, WideToUtf8(value), data_->GetCstHandler(), dialog_);
      }
    }
  }
  data_->SetOptionW(kCurrent, name);
  message->PostRefresh();
  return 1;
}

LRESULT CComboBox_SelectFavoriteName::OnDrawItem(DRAWITEMSTRUCT* item) {
  CDspInfo* info = GetDspInfo();
  if (!item || !info || !(item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) || static_cast<int>(item->itemID) < 0)
    return 0;
  WString text;
  FormatText(&text, info->GetOptionText(info->VisibleToIndex(item->itemID)));
  // The closed box marks a favorite whose settings were changed since.
  if ((item->itemState & ODS_COMBOBOXEDIT) && modified_) {
    WString modules, mark;
    data_->GetResourceDllName("String", &modules);
    if (data_->LoadString(modules, kModifiedMark, &mark)) text = mark + text;
  }
  HDC dc = item->hDC;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const COLORREF back = selected ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_WINDOW);
  const COLORREF oldText = SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT));
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  RECT r = item->rcItem;
  r.left += GetSystemMetrics(SM_CXSMICON) + 1;
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldText);
  return 1;
}

}  // namespace Qzpf
