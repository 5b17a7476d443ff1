// The favorite selection of the main document page.
#include "userdata/favorite_select.h"

#include <algorithm>
#include <memory>

#include <cstdlib>
#include <vector>

#include "win/locale.h"
#include "win/window.h"
#include "win/wingdi.h"

namespace Qzpf {
namespace {

// Shows the favorites in an owner-drawn combo box and applies the one the user picks. The store
// supplies the names and values, the option list mirrors those names, and the option named here
// records which favorite is current. A refresh brings the list up to date first, then the current
// index, then the modified mark that drawing relies on. Picking an entry copies the stored values
// into the settings, records the name and asks for another refresh, which compares settings and
// favorite again.
const NString kCurrent = "FavoriteCurrentSelName";
constexpr UINT kModifiedMark = 20627;
// The user favorites' icon, and the icon group that marks the module of
// the favorites' icons.
constexpr UINT kUserFavoriteIcon = 20642;
constexpr UINT kIconModuleMark = 20503;

// Settings a favorite never marks as changed.
bool Compared(const NString& feature) {
  // The current name is left out because it is the selection itself, not a value to compare with
  // the favorite.
  return feature != kCurrent && feature != "ColorMode" && feature != "DocPropFileName" &&
         feature != "PrinterPreference";
}

}  // namespace

// ---- the option list ----

bool CDspInfo_SelectFavoriteName::SetFeature(const NString& feature) {
  // The base class binds the feature first; the options are then replaced by the store's names,
  // whatever the binding returned.
  const bool bound = CDspInfo::SetFeature(feature);
  ClearOptions();
  LoadOptions();
  return bound;
}

// With names A and B, B is added first and A is put before it, so the list reads A, B as in the
// store. The comparison in ReloadOptions by index depends on this order.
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
  // Comparing the sizes first keeps the index below within the options. Without a store the name
  // list is empty, so leftover options count as a difference and are cleared.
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
  // With no name recorded, the display name of the first default option is used and written back,
  // so later readers of the option see the same choice.
  if (name.empty() && data) {
    std::vector<NString> option;
    WString display;
    if (data->GetFeatureAttribute("FavoriteDefaultList", "DefaultOption", &option) == S_OK && !option.empty() &&
        data->GetOptionDisplayName("FavoriteDefaultList", option[0], &display)) {
      name = display;
      data->SetOptionW(kCurrent, name);
    }
  }
  // A name that is not in the list selects entry 0.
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
  // A second call finds the favorite list already in place and must not build another one.
  if (GetDspInfo() && dynamic_cast<CDspInfo_SelectFavoriteName*>(GetDspInfo())) return true;
  const bool shown = CComboBox::Initialize(tooltip);
  auto* info = new CDspInfo_SelectFavoriteName(data_, &store_);
  SetDspInfo(info);
  // The options are loaded here, after the base class has set up the control and the new list has
  // been attached.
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
  // The index is looked up in the options, so the list has to be reloaded before this step. The
  // modified mark must be known before the repaint, because OnDrawItem reads it.
  const bool changed = info->UpdateCurrent();
  UpdateModified();
  if (window_) InvalidateRect(window_, nullptr, TRUE);
  Update(flags, changed);
  return 1;
}

void CComboBox_SelectFavoriteName::UpdateModified() {
  // Cleared first, so each early return leaves the favorite unmarked, as when the current name is
  // not in the store.
  modified_ = false;
  WString name;
  if (!data_ || data_->GetOptionW(kCurrent, &name) != S_OK || !store_.Exists(name)) return;
  for (const NString& feature : store_.GetFavoriteFeatures()) {
    if (!Compared(feature)) continue;
    WString current, stored;
    bool isDefault = false;
    data_->GetOptionW(feature, &current);
    // A feature the favorite holds no value for cannot make it count as modified.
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
      // Values flagged as default are written directly; the others go through the constraints and
      // may bring up messages.
      if (isDefault) {
        data_->SetOptionW(feature, value);
      } else {
        // A change the constraints refuse leaves that setting as it was.
        data_->ChangeOptionWithMessages(feature, WideToUtf8(value), data_->GetCstHandler(), dialog_);
      }
    }
  }
  // Written after the values and also for a name the store does not know. If a compared setting
  // was refused above, the refresh finds it different from the stored value and marks the favorite
  // as modified.
  data_->SetOptionW(kCurrent, name);
  message->PostRefresh();
  return 1;
}

LRESULT CComboBox_SelectFavoriteName::OnDrawItem(DRAWITEMSTRUCT* item) {
  CDspInfo* info = GetDspInfo();
  // An empty combo box is drawn with item number -1, and a change of focus alone needs no drawing.
  if (!item || !info || !(item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) || static_cast<int>(item->itemID) < 0)
    return 0;
  WString text;
  FormatText(&text, info->GetOptionText(info->VisibleToIndex(item->itemID)));
  // The closed box marks a favorite whose settings were changed since.
  if ((item->itemState & ODS_COMBOBOXEDIT) && modified_) {
    WString modules, mark;
    data_->GetResourceDllName("String", &modules);
    // If the mark's text cannot be loaded, the name is drawn without it.
    if (data_->LoadString(modules, kModifiedMark, &mark)) text = FitToMaxLength(mark + text);
  }
  HDC dc = item->hDC;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const COLORREF back = selected ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_WINDOW);
  // The device context is lent for this one item, so its text color and background mode are put
  // back at the end.
  const COLORREF oldText = SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT));
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  if (HICON icon = FavoriteIcon(info->GetOptionText(info->VisibleToIndex(item->itemID)))) {
    DrawIconEx(dc, item->rcItem.left, item->rcItem.top, icon, GetSystemMetrics(SM_CXSMICON),
               GetSystemMetrics(SM_CYSMICON), 0, nullptr, DI_NORMAL);
    DestroyIcon(icon);
  }
  RECT r = item->rcItem;
  // The text starts after the icon's width even when no icon was drawn, which keeps the entries
  // aligned.
  r.left += GetSystemMetrics(SM_CXSMICON) + 1;
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldText);
  return 1;
}

HICON CComboBox_SelectFavoriteName::FavoriteIcon(const WString& name) {
  if (!data_) return nullptr;
  WString text;
  FormatText(&text, name);
  UINT id = kUserFavoriteIcon;
  NString keyword;
  std::vector<NString> bitmap;
  if (store_.IsDefaultFavorite(text) && store_.GetDefaultKeyword(text, &keyword) &&
      data_->GetOptionAttribute("FavoriteDefaultList", keyword, "*Bitmap:", &bitmap) == S_OK && bitmap.size() >= 2) {
    // Text that is not a number gives 0 and keeps the user icon. The upper bound is there because
    // a resource number has 16 bits.
    const unsigned long number = std::strtoul(bitmap[1].c_str(), nullptr, 10);
    // A built-in favorite without a usable number of its own shows the
    // user favorites' icon.
    if (number > 0 && number <= 0xFFFF) id = static_cast<UINT>(number);
  }
  WString layout;
  data_->GetResourceDllName("Layout", &layout);
  HMODULE module = data_->FindResourceModule(layout, kIconModuleMark, RT_GROUP_ICON, 0);
  return module ? LoadIconW(module, MAKEINTRESOURCEW(id)) : nullptr;
}

// The limit counts bytes of the ANSI code page, not characters. With a limit of 5, three
// double-byte characters take 6 bytes; the loop keeps 2, then 4, and stops because 6 would exceed
// 5, so two whole characters remain.
WString CComboBox_SelectFavoriteName::FitToMaxLength(const WString& text) {
  std::vector<NString> values;
  if (!data_ || data_->GetFeatureAttribute(kCurrent, "*MaxLength:", &values) != S_OK || values.empty()) return text;
  const size_t limit = std::strtoul(values[0].c_str(), nullptr, 10);
  const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                       nullptr);
  if (size <= 0 || static_cast<size_t>(size) <= limit) return text;
  std::vector<char> bytes(static_cast<size_t>(size));
  WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  size_t kept = 0;
  while (kept < bytes.size()) {
    // A lead byte at the very end has no partner and counts as a single byte.
    const size_t step = IsDBCSLeadByte(static_cast<BYTE>(bytes[kept])) && kept + 1 < bytes.size() ? 2 : 1;
    if (kept + step > limit) break;
    kept += step;
  }
  if (kept == 0) return WString();
  const int units = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(kept), nullptr, 0);
  if (units <= 0) return WString();
  std::vector<WCHAR> back(static_cast<size_t>(units));
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(kept), back.data(), units);
  return WString(back.data(), back.size());
}

LRESULT CComboBox_SelectFavoriteName::GetToolTipText(CMsgInfo* message) {
  WString name;
  comment_.clear();
  if (data_ && data_->GetOptionW(kCurrent, &name) == S_OK) store_.GetComment(name, &comment_);
  if (message && message->lParam) {
    auto* request = reinterpret_cast<NMTTDISPINFOW*>(message->lParam);
    // The tooltip gets a pointer, not a copy, so the text has to live in the member after this
    // method returns. The next request overwrites it.
    request->lpszText = const_cast<LPWSTR>(comment_.c_str());
  }
  return 0;
}

}  // namespace Qzpf
