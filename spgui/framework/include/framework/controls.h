// The controls a dialog makes for its layout items, and their creator.
// Each control binds one layout item to its dialog item (the item's
// "Resource"), its caption (its "Title") and its feature: it shows the
// feature's name and current option, greys or hides itself by the
// feature's constraint action, and hands the user's choice to the data
// manager's change under the constraints.
#pragma once

#include <vector>

#include "framework/dialogs.h"

namespace Qzpf {

class CLayoutCtrl : public CCtrlBase {
 public:
  CLayoutCtrl(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, const NString& dialogLayout)
      : info_(info), data_(data), dialog_(dialog), name_(name), dialogLayout_(dialogLayout) {}
  bool Initialize(CToolTip* tooltip) override;
  LRESULT Fill(CMsgInfo* message) override { return Refresh(message); }
  LRESULT Refresh(CMsgInfo* message) override;
  bool IsControlId(int id) override { return id == id_; }
  bool IsControlWindow(HWND window) override { return window && window == window_; }
  bool IsTitleWindow(HWND window) override { return window && window == title_; }
  HWND GetWindow() override { return window_; }

  const NString& GetFeatureName() const { return feature_; }
  const NString& GetName() const { return name_; }

 protected:
  // Shows the current option.
  virtual void ShowValue() {}
  // Changes the feature under the constraints and refreshes the dialog.
  void Change(CMsgInfo* message, const NString& option);
  // The option's name, or its keyword when the description names none.
  WString OptionText(const NString& option);
  // The feature's name when the description gives one.
  bool FeatureName(WString* name);

  CSystemUIInfo* info_;
  IDataMgr* data_;
  HWND dialog_;
  NString name_;
  NString dialogLayout_;
  NString feature_;
  int id_ = 0;
  HWND window_ = nullptr;
  HWND title_ = nullptr;
};

// A static text: a caption ("*StaticTextTitle:") shows the feature's
// name, a plain one its current option.
class CStaticCtrl : public CLayoutCtrl {
 public:
  CStaticCtrl(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, const NString& dialogLayout,
              bool caption)
      : CLayoutCtrl(info, data, dialog, name, dialogLayout), caption_(caption) {}

 protected:
  void ShowValue() override;

 private:
  bool caption_;
};

// A combo box or list box of the feature's options.
class CListCtrl : public CLayoutCtrl {
 public:
  CListCtrl(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, const NString& dialogLayout,
            bool listBox)
      : CLayoutCtrl(info, data, dialog, name, dialogLayout), listBox_(listBox) {}
  LRESULT OnCommand(CMsgInfo* message) override;

 protected:
  void ShowValue() override;

 private:
  bool listBox_;
  std::vector<NString> options_;
};

// A check box over a feature of two options, checked on the second.
class CCheckCtrl : public CLayoutCtrl {
 public:
  using CLayoutCtrl::CLayoutCtrl;
  LRESULT OnCommand(CMsgInfo* message) override;

 protected:
  void ShowValue() override;

 private:
  std::vector<NString> options_;
};

// A push button running its feature's "*Action:": restore the defaults of
// the dialog that holds it, restore every default, or open a dialog.
class CButtonCtrl : public CLayoutCtrl {
 public:
  using CLayoutCtrl::CLayoutCtrl;
  LRESULT OnCommand(CMsgInfo* message) override;

 protected:
  void ShowValue() override;
};

class CCtrCreator {
 public:
  CCtrCreator(CSystemUIInfo* info, IDataMgr* data) : info_(info), data_(data) {}
  // A new control for the layout item, owned by the caller, or null for
  // an item of a kind no control is made for.
  CCtrlBase* CreateControl(const NString& item, HWND dialog, const NString& dialogLayout, void* dialogData);

 private:
  CSystemUIInfo* info_;
  IDataMgr* data_;
};

// The option of "MinDigitPasscode" as a number from 1 to 12, else 0.
uint32_t GetMinPasscodeDigits(IDataMgr* data);

}  // namespace Qzpf
