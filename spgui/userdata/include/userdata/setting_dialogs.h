// The save and load setting dialogs: the whole document settings kept
// under a name in the printer's per-user favorites and brought back. Both
// list the stored names in a combo (the last entry stands for a new name)
// and can delete the favorite the name denotes.
#pragma once

#include <memory>

#include "framework/controls.h"
#include "framework/data_mgr_wiring.h"
#include "model/favorite_names.h"

namespace Qzpf {

// What the name combo needs to know of its dialog: its control id, the
// longest name, the most names that can be kept, and whether the list is
// to be filled again. The owner frees it.
class CFavoriteUIInfo final {
 public:
  CFavoriteUIInfo(int controlId, size_t maxLength, size_t maxCount)
      : controlId_(controlId), maxLength_(maxLength), maxCount_(maxCount) {}
  virtual int GetControlId() { return controlId_; }
  virtual size_t GetMaxLength() { return maxLength_; }
  virtual size_t GetMaxCount() { return maxCount_; }
  virtual bool NeedsRefill() { return refill_; }
  virtual void SetNeedsRefill(bool refill) { refill_ = refill; }

 private:
  int controlId_;
  size_t maxLength_;
  size_t maxCount_;
  bool refill_ = true;
};

// The dialog's data: the stored names and the combo's facts.
class CDspFavoriteInfo {
 public:
  CDspFavoriteInfo(IDataMgr* data, const NString& comboItem);
  CFavoriteRegInfo* RegInfo() { return &names_; }
  CFavoriteUIInfo* UIInfo() { return ui_.get(); }

 private:
  CFavoriteRegInfo names_;
  std::unique_ptr<CFavoriteUIInfo> ui_;
};

// The name combo of the load dialog: entry i stands for stored name i and
// selects option i of its feature; the entry after the names is the new
// name's.
class CComboBox_SettingName : public CComboBox {
 public:
  CComboBox_SettingName(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name,
                        CDspFavoriteInfo* favorites);
  bool CanClose() override;
  LRESULT Fill(CMsgInfo* message) override;
  LRESULT Refresh(CMsgInfo* message) override;
  LRESULT OnCommand(CMsgInfo* message) override;
  uint8_t GetUpdateFlags() override;
  LRESULT OnSelectionChanged(CMsgInfo* message) override;
  LRESULT OnDrawItem(DRAWITEMSTRUCT* item) override;
  virtual LRESULT OnCloseUp(CMsgInfo* message);
  virtual LRESULT OnEditChange(CMsgInfo* message);
  // "SettingName" becomes the stored name of the entry, or empty for the
  // new name's entry.
  void SetNameFromIndex(uint32_t index);
  uint32_t ListedCount() const { return listed_; }

 protected:
  // The start of both fills: the list refilled when asked, the caption
  // shown; true when the entry is to be chosen again.
  bool StartFill();
  // The entry of `name` among the listed names, or the new name's entry.
  uint32_t EntryOf(const WString& name);
  WString NewNameText();

  CFavoriteRegInfo* names_;
  CFavoriteUIInfo* ui_;
  uint32_t listed_ = 0;
  bool endingSelection_ = false;
};

// The save dialog's combo: it starts with an empty name.
class CComboBox_SettingName_Edit : public CComboBox_SettingName {
 public:
  using CComboBox_SettingName::CComboBox_SettingName;
  LRESULT Fill(CMsgInfo* message) override;
};

// Greys the delete button out while the name is not a stored one.
class CCstHandler_DeleteSetting : public CForwardingCstHandler {
 public:
  CCstHandler_DeleteSetting(IDataMgr* data, CFavoriteRegInfo* names)
      : CForwardingCstHandler(data->GetCstHandler()), data_(data), names_(names) {}
  uint32_t GetFeatureAction(const NString& feature) override;

 private:
  IDataMgr* data_;
  CFavoriteRegInfo* names_;
};

class CButton_DeleteSetting : public CButton {
 public:
  CButton_DeleteSetting(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name,
                        const NString& container, CDspFavoriteInfo* favorites);
  bool Initialize(CToolTip* tooltip) override;
  LRESULT OnCommand(CMsgInfo* message) override;

 private:
  CDspFavoriteInfo* favorites_;
  std::unique_ptr<CCstHandler_DeleteSetting> handler_;
};

// What the save and the load dialog share: the data object, made with the
// dialog and deleted with it, and the controls of the name and the delete
// button.
class CDlgSettingName : public CDspDlg {
 public:
  CDlgSettingName(CSystemUIInfo* info, IDataMgr* data, const NString& layoutName, bool editable,
                  const NString& comboItem, bool editableName);
  ~CDlgSettingName() override { DeleteFavoriteInfo(); }
  void CreateControls() override;
  void DeleteFavoriteInfo();
  CDspFavoriteInfo* Favorites() { return favorites_.get(); }

 protected:
  // The name combo, for the focus after a refusal.
  HWND NameCombo();
  std::unique_ptr<CDspFavoriteInfo> favorites_;
  NString comboItem_;
  bool editableName_;
};

class CDlgSaveSetting : public CDlgSettingName {
 public:
  CDlgSaveSetting(CSystemUIInfo* info, IDataMgr* data, const NString& layoutName, bool editable)
      : CDlgSettingName(info, data, layoutName, editable, "CMB_D018_SaveSettingName", true) {}
  LRESULT OnOK(CMsgInfo* message) override;
};

class CDlgLoadSetting : public CDlgSettingName {
 public:
  CDlgLoadSetting(CSystemUIInfo* info, IDataMgr* data, const NString& layoutName, bool editable)
      : CDlgSettingName(info, data, layoutName, editable, "CMB_D019_LoadSettingName", false) {}
  LRESULT OnOK(CMsgInfo* message) override;
};

// The factory's maker of both dialogs.
CDspDlg* MakeSettingDialog(CSystemUIInfo* info, IDataMgr* data, bool editable, const NString& layoutName);

}  // namespace Qzpf
