// The favorites edit dialog: the user's favorites in a list, reordered,
// renamed, commented, deleted, exported to a file and imported from one,
// on a working copy written back to the favorites store at OK (a deletion
// at once).
#pragma once

#include <memory>
#include <vector>

#include "framework/controls.h"
#include "framework/favorites.h"
#include "userdata/favorite_file.h"
#include "userdata/setting_dialogs.h"

namespace Qzpf {

class CFavoriteDataCache {
 public:
  explicit CFavoriteDataCache(IDataMgr* data);
  virtual ~CFavoriteDataCache() = default;
  void Load();
  std::vector<WString> GetNames() const;
  void AddEntry(std::unique_ptr<FavoriteEntry> entry);
  // The current entry's values: the store's for a stored favorite, else
  // the entry's own.
  bool GetValues(std::map<NString, WString>* values);
  // One value of the current entry; `isDefault` when the entry does not
  // store it and the feature's default stands for it.
  bool GetValue(const NString& feature, WString* value, bool* isDefault);
  int IndexOf(const WString& name) const;
  bool Contains(const WString& name) const;
  bool DeleteCurrent();
  FavoriteEntry* Current();
  bool IsBuiltIn(const WString& name) { return store_.IsDefaultFavorite(name); }
  size_t UserCount();

  std::vector<std::unique_ptr<FavoriteEntry>> entries;
  int current = 0;
  CUICmd_Favorite& Store() { return store_; }

 private:
  IDataMgr* data_;
  CUICmd_Favorite store_;
};

class CDlgEditSetting : public CDspDlg {
 public:
  CDlgEditSetting(CSystemUIInfo* info, IDataMgr* data, const NString& layoutName, bool editable);
  LRESULT OnOK(CMsgInfo* message) override;
  void CreateControls() override;
  CFavoriteDataCache* Cache() { return cache_.get(); }

 private:
  std::unique_ptr<CFavoriteDataCache> cache_;
};

// The export and import of the selected favorite, as the dialog's two file
// buttons run them. Import: true when the list is to be refreshed.
void ExportSelectedFavorite(IDataMgr* data, CFavoriteDataCache* cache, HWND owner);
bool ImportFavorite(IDataMgr* data, CFavoriteDataCache* cache, HWND owner, int nameBoxId);

// Adds the makers of the edit dialog and the save dialog to the dialog
// factory.
void InstallFavoritesDialogs();
CDspDlg* MakeFavoriteSaveDialog(CSystemUIInfo* info, IDataMgr* data, bool editable, const NString& layoutName);
// A favorite name the save dialog takes: characters of the system code
// page, printable single bytes, half-width katakana or double-byte pairs
// of 0x8140..0xFCFC, at most `maxBytes` bytes.
bool IsValidFavoriteName(const WString& text, size_t maxBytes);

}  // namespace Qzpf
