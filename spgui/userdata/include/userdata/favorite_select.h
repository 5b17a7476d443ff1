// The favorite selection of the main document page: a drop-down list of
// the built-in and the user's favorites in their stored order, the current
// one marked when the settings no longer equal it; picking one applies its
// settings.
#pragma once

#include <list>

#include "framework/controls.h"
#include "framework/favorites.h"

namespace Qzpf {

class CDspInfo_SelectFavoriteName : public CDspInfo_Select {
 public:
  CDspInfo_SelectFavoriteName(IDataMgr* data, CUICmd_Favorite* store) : CDspInfo_Select(data, nullptr), store_(store) {}
  bool SetFeature(const NString& feature) override;
  bool UpdateCurrent() override;
  virtual bool ReloadOptions();
  virtual void LoadOptions();

 private:
  CUICmd_Favorite* store_;
};

class CComboBox_SelectFavoriteName : public CComboBox {
 public:
  CComboBox_SelectFavoriteName(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name)
      : CComboBox(info, data, dialog, name, 3), store_(data) {}
  bool Initialize(CToolTip* tooltip) override;
  LRESULT Refresh(CMsgInfo* message) override;
  LRESULT OnSelectionChanged(CMsgInfo* message) override;
  LRESULT OnDrawItem(DRAWITEMSTRUCT* item) override;
  // The current favorite's comment.
  LRESULT GetToolTipText(CMsgInfo* message) override;
  // Whether the settings differ from the current favorite's.
  void UpdateModified();
  bool IsModified() const { return modified_; }
  // The text cut to the byte limit of the current favorite's name in the
  // system code page, never inside a double-byte character.
  WString FitToMaxLength(const WString& text);
  // The icon of a favorite: a built-in favorite's own, else the user
  // favorites'; null when the layout modules hold none.
  HICON FavoriteIcon(const WString& name);

 private:
  CUICmd_Favorite store_;
  bool modified_ = false;
  WString comment_;
};

}  // namespace Qzpf
