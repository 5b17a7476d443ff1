// The favorites edit dialog over its working copy of the favorites.
#include <algorithm>
#include <list>

#include "constraints/cst_message.h"
#include "framework/data_mgr_wiring.h"
#include "framework/file_dialogs.h"
#include "userdata/favorite_tree.h"
#include "userdata/favorites_edit.h"
#include "framework/dialog_factory.h"
#include "win/commdlg.h"

namespace Qzpf {

namespace {

constexpr char kFavorites[] = "Favorites";

WString Modules(IDataMgr* data) {
  WString modules;
  data->GetResourceDllName("String", &modules);
  return modules;
}

WString DisplayName(IDataMgr* data, const char* feature) {
  WString text;
  data->GetFeatureDisplayName(feature, &text);
  return text;
}

WString BoxText(HWND box, size_t limit) {
  std::vector<WCHAR> buffer(limit + 1, 0);
  GetWindowTextW(box, buffer.data(), static_cast<int>(buffer.size()));
  return WString(buffer.data());
}

bool BlankOnly(const WString& text) { return text.find_first_not_of(u" \t\r\n") == WString::npos; }

// One control of the dialog: it reaches the working copy through its
// dialog, and decides its own enabled state on every refresh.
class CFavoriteControl : public CCtrlBase {
 public:
  CFavoriteControl(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, CDlgEditSetting* owner)
      : CCtrlBase(info, data, dialog, name, 0), owner_(owner) {}
  LRESULT Fill(CMsgInfo* message) override { return Refresh(message); }
  LRESULT Refresh(CMsgInfo*) override {
    CCtrlBase::UpdateDisplayState();
    if (window_ && GetDisplayState() != kStateHidden) EnableWindow(window_, Enabled() ? TRUE : FALSE);
    Show();
    return 1;
  }
  void SetBoldFont() override {}

 protected:
  virtual bool Enabled() { return true; }
  virtual void Show() {}
  CFavoriteDataCache* Cache() { return owner_->Cache(); }
  bool CurrentIsBuiltIn() {
    FavoriteEntry* entry = Cache()->Current();
    return !entry || Cache()->IsBuiltIn(entry->name);
  }
  CDlgEditSetting* owner_;
};

class CListBox_FavoriteList : public CFavoriteControl {
 public:
  using CFavoriteControl::CFavoriteControl;
  LRESULT OnCommand(CMsgInfo* message) override {
    if (HIWORD(message->wParam) != LBN_SELCHANGE) return 0;
    const int at = static_cast<int>(SendMessageW(window_, LB_GETCURSEL, 0, 0));
    if (at >= 0) Cache()->current = at;
    message->PostRefresh();
    return 1;
  }

 protected:
  void Show() override {
    const std::vector<WString> names = Cache()->GetNames();
    if (names != shown_) {
      SendMessageW(window_, LB_RESETCONTENT, 0, 0);
      for (const WString& name : names) SendMessageW(window_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
      shown_ = names;
    }
    SendMessageW(window_, LB_SETCURSEL, Cache()->current, 0);
  }

 private:
  std::vector<WString> shown_;
};

// The name and the comment of the current entry.
class CEditBox_Favorite : public CFavoriteControl {
 public:
  CEditBox_Favorite(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, CDlgEditSetting* owner,
                    bool isName)
      : CFavoriteControl(info, data, dialog, name, owner), isName_(isName) {}
  LRESULT OnCommand(CMsgInfo* message) override {
    if (HIWORD(message->wParam) != EN_KILLFOCUS) return 0;
    FavoriteEntry* entry = Cache()->Current();
    if (!entry || CurrentIsBuiltIn()) return 1;
    const WString text = BoxText(window_, isName_ ? 256 : 2048);
    CFacadeMessageHost host(data_);
    const NString feature = GetFeatureName();
    if (isName_) {
      const int other = Cache()->IndexOf(text);
      if (Cache()->Contains(text) && other != Cache()->current && text != entry->name) {
        CCstMessage_57(&host, Modules(data_), dialog_, kFavorites, text).Show();
        SetFocus(window_);
        return 1;
      }
      if (text.empty() || BlankOnly(text) || text.size() > kFavoriteNameMax) {
        CCstMessage_24(&host, Modules(data_), dialog_, feature).Show();
        SetFocus(window_);
        return 1;
      }
      if (text != entry->name) entry->name = text;
    } else if (text != entry->comment) {
      entry->comment = text;
    }
    message->PostRefresh();
    return 1;
  }

 protected:
  bool Enabled() override { return !CurrentIsBuiltIn(); }
  void Show() override {
    FavoriteEntry* entry = Cache()->Current();
    const WString text = entry ? (isName_ ? entry->name : entry->comment) : WString();
    if (GetFocus() != window_ && BoxText(window_, 2048) != text) SetWindowTextW(window_, text.c_str());
  }

 private:
  bool isName_;
};

enum class Action { kUp, kDown, kDelete, kImport, kExport };

class CButton_Favorite : public CFavoriteControl {
 public:
  CButton_Favorite(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, CDlgEditSetting* owner,
                   Action action)
      : CFavoriteControl(info, data, dialog, name, owner), action_(action) {}
  LRESULT OnCommand(CMsgInfo* message) override {
    if (HIWORD(message->wParam) != BN_CLICKED) return 0;
    CFavoriteDataCache* cache = Cache();
    auto& e = cache->entries;
    switch (action_) {
      case Action::kUp:
        if (cache->current > 0) {
          std::swap(e[cache->current], e[cache->current - 1]);
          --cache->current;
        }
        break;
      case Action::kDown:
        if (cache->current + 1 < static_cast<int>(e.size())) {
          std::swap(e[cache->current], e[cache->current + 1]);
          ++cache->current;
        }
        break;
      case Action::kDelete: {
        CFacadeMessageHost host(data_);
        if (CCstMessage_36(&host, Modules(data_), dialog_, kFavorites).Show() == IDOK) cache->DeleteCurrent();
        break;
      }
      case Action::kExport: ExportSelectedFavorite(data_, cache, dialog_); break;
      case Action::kImport: {
        uint32_t id = 0;
        WString ignored;
        data_->GetResource("EDT_D048_FavoriteNameEdit", "Resource", &ignored, &id);
        if (!ImportFavorite(data_, cache, dialog_, static_cast<int>(id))) return 1;
        break;
      }
    }
    message->PostRefresh();
    return 1;
  }

 protected:
  bool Enabled() override {
    CFavoriteDataCache* cache = Cache();
    switch (action_) {
      case Action::kUp: return cache->current > 0;
      case Action::kDown: return cache->current + 1 < static_cast<int>(cache->entries.size());
      case Action::kDelete:
      case Action::kExport: return !CurrentIsBuiltIn();
      case Action::kImport: {
        // The description's list of favorite names sets how many user
        // favorites there may be; without it none is imported.
        std::vector<NString> options;
        if (data_->GetOptionList("SelectFavoriteName", &options, 0) != S_OK || options.empty()) return false;
        return cache->UserCount() < options.size();
      }
    }
    return true;
  }

 private:
  Action action_;
};

CDspDlg* MakeFavoritesDialog(CSystemUIInfo* info, IDataMgr* data, bool editable, const NString& layoutName) {
  if (layoutName == "DLG_D048_EditSetting") return new CDlgEditSetting(info, data, layoutName, editable);
  return nullptr;
}

// Prepares the file dialogs with the description's texts.
template <typename Dialog>
void Prepare(IDataMgr* data, Dialog* dialog, const char* title) {
  const WString type = DisplayName(data, "FavoriteFileType");
  const WString filter = DisplayName(data, "FavoriteFileFilter");
  WString described = type;
  const size_t at = described.find(u"%s");
  if (at != WString::npos) described.replace(at, 2, filter);
  dialog->AddFilter(described, filter);
  dialog->SetInitialFolder(DisplayName(data, "FavoriteFileInitDir"));
  dialog->SetTitle(DisplayName(data, title));
}

}  // namespace

void InstallFavoritesDialogs() {
  AddDialogMaker(&MakeFavoritesDialog);
  AddDialogMaker(&MakeFavoriteSaveDialog);
  AddDialogMaker(&MakeSettingDialog);
}

// ---- the working copy ----

CFavoriteDataCache::CFavoriteDataCache(IDataMgr* data) : data_(data), store_(data) {
  Load();
  WString selected;
  if (data_->GetOptionW("FavoriteCurrentSelName", &selected) == S_OK) current = IndexOf(selected);
}

void CFavoriteDataCache::Load() {
  std::list<WString> names;
  store_.GetNames(&names);
  for (const WString& name : names) {
    auto entry = std::make_unique<FavoriteEntry>();
    entry->initialName = entry->name = name;
    store_.GetComment(name, &entry->comment);
    entries.push_back(std::move(entry));
  }
}

std::vector<WString> CFavoriteDataCache::GetNames() const {
  std::vector<WString> names;
  for (const auto& e : entries) names.push_back(e->name);
  return names;
}

int CFavoriteDataCache::IndexOf(const WString& name) const {
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i]->name == name) return static_cast<int>(i);
  return 0;
}

bool CFavoriteDataCache::Contains(const WString& name) const {
  return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e->name == name; });
}

void CFavoriteDataCache::AddEntry(std::unique_ptr<FavoriteEntry> entry) {
  if (Contains(entry->name)) current = static_cast<int>(entries.size());
  entries.push_back(std::move(entry));
}

FavoriteEntry* CFavoriteDataCache::Current() {
  return current >= 0 && static_cast<size_t>(current) < entries.size() ? entries[current].get() : nullptr;
}

size_t CFavoriteDataCache::UserCount() {
  size_t n = 0;
  for (const auto& e : entries)
    if (!store_.IsDefaultFavorite(e->name)) ++n;
  return n;
}

bool CFavoriteDataCache::GetValues(std::map<NString, WString>* values) {
  FavoriteEntry* entry = Current();
  if (!entry) return false;
  // A stored favorite's values are the store's, under the name it is
  // stored by (a rename in the dialog reaches the store only at OK).
  if (entry->imported || !store_.Exists(entry->initialName)) {
    *values = entry->values;
    return true;
  }
  FeatureList features;
  store_.GetValueNames(entry->initialName, &features);
  for (const NString& feature : features) {
    WString value;
    bool isDefault = false;
    if (!store_.GetValue(entry->initialName, feature, &value, &isDefault)) return false;
    (*values)[feature] = value;
  }
  return true;
}

bool CFavoriteDataCache::GetValue(const NString& feature, WString* value, bool* isDefault) {
  FavoriteEntry* entry = Current();
  *isDefault = true;
  if (!entry) return false;
  if (!entry->imported && store_.Exists(entry->initialName))
    return store_.GetValue(entry->initialName, feature, value, isDefault);
  const auto it = entry->values.find(feature);
  if (it != entry->values.end()) {
    *value = it->second;
    *isDefault = false;
  } else {
    *value = store_.GetDefaultValue(feature);
  }
  return true;
}

bool CFavoriteDataCache::DeleteCurrent() {
  FavoriteEntry* entry = Current();
  if (!entry || store_.IsDefaultFavorite(entry->name)) return true;
  const WString name = entry->name;
  const WString stored = entry->initialName;
  const bool imported = entry->imported;
  entries.erase(entries.begin() + current);
  std::vector<NString> defaults;
  NString option;
  WString fallback;
  if (data_->GetFeatureAttribute("FavoriteDefaultList", "*DefaultOption:", &defaults) == S_OK && !defaults.empty())
    data_->GetOptionDisplayName("FavoriteDefaultList", defaults[0], &fallback);
  bool ok = true;
  if (!imported && store_.Exists(stored)) {
    ok = store_.Delete(stored);
    WString selected;
    if (data_->GetOptionW("FavoriteCurrentSelName", &selected) == S_OK && !selected.empty() && selected == name)
      data_->SetOptionW("FavoriteCurrentSelName", fallback);
  }
  current = IndexOf(fallback);
  return ok;
}

// ---- the dialog ----

CDlgEditSetting::CDlgEditSetting(CSystemUIInfo* info, IDataMgr* data, const NString& layoutName, bool editable)
    : CDspDlg(info, data, layoutName, editable), cache_(std::make_unique<CFavoriteDataCache>(data)) {}

void CDlgEditSetting::CreateControls() {
  IDataMgr* data = GetDataMgr();
  std::list<NString> items;
  data->EnumLayout(GetLayoutName(), &items, false);
  CSystemUIInfo* info = GetSystemUIInfo();
  HWND w = GetWindow();
  const struct {
    const char* name;
    Action action;
  } buttons[] = {{"BTN_D048_FavoriteUp", Action::kUp},           {"BTN_D048_FavoriteDown", Action::kDown},
                 {"BTN_D048_FavoriteDelete", Action::kDelete},   {"BTN_D048_FavoriteFileRead", Action::kImport},
                 {"BTN_D048_FavoriteFileSave", Action::kExport}};
  for (const NString& item : items) {
    CCtrlBase* control = nullptr;
    if (item == "LST_D048_FavoriteList") control = new CListBox_FavoriteList(info, data, w, item, this);
    if (item == "EDT_D048_FavoriteNameEdit") control = new CEditBox_Favorite(info, data, w, item, this, true);
    if (item == "TV_D048_FavoriteTreeView") control = new CTreeView_Favorite(info, data, w, item, this);
    if (item == "EDT_D048_FavoriteCommentEdit") control = new CEditBox_Favorite(info, data, w, item, this, false);
    for (const auto& b : buttons)
      if (item == b.name) control = new CButton_Favorite(info, data, w, item, this, b.action);
    if (!control) control = CCtrCreator(info, data).CreateControl(item, w, GetLayoutName(), GetData());
    if (control) AddControl(control);
  }
}

LRESULT CDlgEditSetting::OnOK(CMsgInfo* message) {
  if (!Apply(message)) return 0;
  CUICmd_Favorite& store = cache_->Store();
  std::list<WString> order;
  for (const auto& entry : cache_->entries) {
    bool mine = true;
    if (!entry->imported && store.Exists(entry->initialName)) {
      if (entry->initialName != entry->name) mine = store.Rename(entry->initialName, entry->name);
    } else if (store.Add(entry->name)) {
      for (const auto& [feature, value] : entry->values) store.SetValue(entry->name, feature, value);
    } else {
      mine = false;  // the name is another favorite's: that one stays as it is
    }
    if (mine) store.SetComment(entry->name, entry->comment);
    // The order names each stored favorite once, where its entry stands.
    const WString& stored = mine ? entry->name : entry->imported ? WString() : entry->initialName;
    if (!stored.empty() && std::find(order.begin(), order.end(), stored) == order.end()) order.push_back(stored);
  }
  store.Reorder(order);
  return EndDialog(GetWindow(), IDOK);
}

// ---- export and import ----

void ExportSelectedFavorite(IDataMgr* data, CFavoriteDataCache* cache, HWND owner) {
  FavoriteEntry* selected = cache->Current();
  if (!selected) return;
  CCommSaveFileDlg dialog;
  dialog.owner = owner;
  dialog.SetFlags(OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
  Prepare(data, &dialog, "FavoriteFileSaveTitle");
  dialog.SetFileName(FavoriteFileNameOf(selected->name));
  WString folder, name;
  if (!dialog.Show(&folder, &name)) return;
  FavoriteEntry entry;
  cache->GetValues(&entry.values);
  entry.comment = selected->comment;
  entry.initialName = entry.name = selected->name;
  CFavoriteINIFileInfo(WithFavoriteExtension(folder + name), data).Write(entry);
}

bool ImportFavorite(IDataMgr* data, CFavoriteDataCache* cache, HWND owner, int nameBoxId) {
  while (true) {
    CCommOpenFileDlg dialog;
    dialog.owner = owner;
    dialog.SetFlags(OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY);
    Prepare(data, &dialog, "FavoriteFileReadTitle");
    WString folder, name;
    if (!dialog.Show(&folder, &name)) return true;
    CFavoriteINIFileInfo file(folder + name, data);
    if (file.IsOfThisDriver()) {
      auto entry = std::make_unique<FavoriteEntry>();
      if (!file.Read(entry.get())) return true;
      entry->imported = true;
      const bool duplicate = cache->Contains(entry->name);
      const WString read = entry->name;
      cache->AddEntry(std::move(entry));
      if (!duplicate) return true;
      PostMessageW(owner, RefreshMessage, 0, 0);
      CFacadeMessageHost host(data);
      CCstMessage_57(&host, Modules(data), owner, kFavorites, read).Show();
      SetFocus(GetDlgItem(owner, nameBoxId));
      return false;
    }
    CFacadeMessageHost host(data);
    CCstMessage_10(&host, Modules(data), owner, name, MB_OK | MB_ICONEXCLAMATION).ShowWithArgs(4093, 4094);
  }
}

}  // namespace Qzpf
