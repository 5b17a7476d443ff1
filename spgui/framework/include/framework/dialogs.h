// Dialogs, property sheets and pages laid out from the description: each
// object shows one layout name, owns the controls made for the layout
// items of that name, receives every message of its window through one
// procedure and hands it to the control it concerns. A control that
// changed a setting posts the refresh message, after which the dialog
// re-reads every control.
//
// No exception leaves a dialog or page procedure: a layout question that
// throws ends the message as if no control had answered it.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "framework/system_ui_info.h"
#include "model/data_mgr.h"
#include "win/prsht.h"
#include "win/winuser.h"

namespace Qzpf {

// The private message that makes a dialog refresh itself.
constexpr UINT RefreshMessage = 0x8001;

class CMsgInfo {
 public:
  CMsgInfo(UINT message, WPARAM wParam, LPARAM lParam, HWND window)
      : message(message), wParam(wParam), lParam(lParam), window(window) {}
  virtual ~CMsgInfo() = default;
  // Posts the refresh message once for this message's record.
  void PostRefresh();
  // The control window the message concerns, or null.
  HWND GetControlWindow() const;

  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  HWND window;
  bool refreshPosted = false;
};

class CToolTip {
 public:
  virtual ~CToolTip() = default;
  virtual bool Create(HWND owner, int maxWidth);
  virtual bool AddToolRect(UINT_PTR id, const RECT& rect, const WString& text);
  virtual bool AddTool(HWND control);
  virtual bool UpdateTipText(UINT_PTR id, const WString& text);
  HWND GetWindow() const { return tooltip_; }

 private:
  HWND owner_ = nullptr;
  HWND tooltip_ = nullptr;
};

// The base of every control; see framework/ctrl_base.h.
class CCtrlBase;

class CDspBase {
 public:
  CDspBase(CSystemUIInfo* info, IDataMgr* data, const NString& layoutName, bool editable)
      : info_(info), data_(data), layoutName_(layoutName), editable_(editable) {}
  virtual ~CDspBase() = default;
  CDspBase(const CDspBase&) = delete;
  CDspBase& operator=(const CDspBase&) = delete;

  virtual HPROPSHEETPAGE CreatePage() = 0;
  virtual void SetOwner(HWND owner) { owner_ = owner; }
  virtual CSystemUIInfo* GetSystemUIInfo() { return info_; }
  virtual IDataMgr* GetDataMgr() { return data_; }
  virtual const NString& GetLayoutName() { return layoutName_; }
  virtual HWND GetOwner() { return owner_; }
  virtual bool IsEditable() { return editable_; }
  virtual LONG_PTR GetUserData() { return userData_; }
  virtual void SetUserData(LONG_PTR value) { userData_ = value; }
  // Prepares the settings before the first window of a session shows
  // them; with checkLoaded, nothing when they are loaded already.
  virtual void OnSessionStart(bool checkLoaded, HWND window);

 private:
  CSystemUIInfo* info_;
  IDataMgr* data_;
  NString layoutName_;
  bool editable_;
  HWND owner_ = nullptr;
  LONG_PTR userData_ = 0;
};

class CDspBasic : public CDspBase {
 public:
  CDspBasic(CSystemUIInfo* info, IDataMgr* data, const NString& layoutName, bool editable);
  ~CDspBasic() override;

  virtual void SetFocusControl(const NString& name) { focusControl_ = name; }
  virtual HWND GetWindow() { return window_; }
  virtual uint32_t GetTemplateId() { return templateId_; }
  virtual const WString& GetTitle() { return title_; }
  virtual void SetTitle(const WString& title) { title_ = title; }
  virtual void* GetData() { return data_; }
  virtual void SetData(void* data) { data_ = data; }
  virtual void AddControl(CCtrlBase* control);
  virtual void Attach(HWND window);
  virtual LRESULT OnMessage(CMsgInfo* message);
  virtual LRESULT OnRefresh(CMsgInfo* message);
  virtual LRESULT OnInitDialog(CMsgInfo*) { return 0; }
  virtual LRESULT OnNotify(CMsgInfo* message);
  virtual LRESULT OnDrawItem(CMsgInfo* message);
  virtual LRESULT OnCommand(CMsgInfo* message);
  virtual LRESULT OnHScroll(CMsgInfo* message);
  virtual LRESULT OnDateTimeChange(CMsgInfo* message);
  virtual LRESULT OnDeltaPos(CMsgInfo* message);
  virtual LRESULT OnClick(CMsgInfo* message);
  virtual LRESULT OnDblClk(CMsgInfo* message);
  virtual LRESULT OnItemChanged(CMsgInfo* message);
  virtual LRESULT OnGetToolTip(CMsgInfo* message);
  virtual LRESULT OnCtlColorStatic(CMsgInfo* message);
  virtual LRESULT UpdateControls(CMsgInfo* message);
  virtual LRESULT OnDestroy(CMsgInfo* message);
  virtual LRESULT OnContextMenu(CMsgInfo* message);
  virtual LRESULT OnHelp(CMsgInfo* message);
  virtual bool CanClose();
  virtual bool Apply(CMsgInfo*) { return CanClose(); }
  virtual bool Undo(CMsgInfo* message);
  virtual CCtrlBase* FindControl(CMsgInfo* message);
  virtual CCtrlBase* FindControlByTitle(CMsgInfo* message);
  virtual void CreateControls();

  const std::vector<std::unique_ptr<CCtrlBase>>& Controls() const { return controls_; }
  CToolTip* GetToolTip() { return &tooltip_; }

 private:
  uint32_t templateId_ = 0;
  HWND window_ = nullptr;
  uint32_t helpId_ = 0;
  WString title_;
  CToolTip tooltip_;
  std::vector<std::unique_ptr<CCtrlBase>> controls_;
  void* data_ = nullptr;
  NString focusControl_;
};

// A modal dialog.
class CDspDlg : public CDspBasic {
 public:
  using CDspBasic::CDspBasic;
  HPROPSHEETPAGE CreatePage() override { return nullptr; }
  LRESULT OnMessage(CMsgInfo* message) override;
  LRESULT OnInitDialog(CMsgInfo* message) override;
  LRESULT OnCommand(CMsgInfo* message) override;
  // The modal run: 1 (OK), 2 (Cancel), or -1 when no dialog could be made.
  virtual INT_PTR Open();
  virtual LRESULT OnOK(CMsgInfo* message);
  virtual LRESULT OnCancel(CMsgInfo* message);
};

// A page of a property sheet.
class CDspTab : public CDspBasic {
 public:
  using CDspBasic::CDspBasic;
  HPROPSHEETPAGE CreatePage() override;
  LRESULT OnMessage(CMsgInfo* message) override;
  LRESULT OnInitDialog(CMsgInfo* message) override;
  virtual LRESULT OnRefreshMessage(CMsgInfo* message);
  virtual LRESULT OnSetActive(CMsgInfo* message);
  virtual LRESULT OnApply(CMsgInfo* message);
  virtual LRESULT OnKillActive(CMsgInfo* message);
  virtual LRESULT OnReset(CMsgInfo*) { return 0; }
  virtual LRESULT OnQueryCancel(CMsgInfo* message);

 protected:
  // The page record of this page: its template, title and procedure.
  void FillPageRecord(PROPSHEETPAGEW* page);
};

// A page that its sheet owns.
class CDspPropPage : public CDspTab {
 public:
  using CDspTab::CDspTab;
  virtual bool FillPropSheetPage(PROPSHEETPAGEW* page);
};

// A property sheet and its pages, the entries of type 4 below its name in
// the layout hierarchy, in name order.
class CDspPropSheet : public CDspDlg {
 public:
  using CDspDlg::CDspDlg;
  ~CDspPropSheet() override;
  // 1 when the sheet closed with OK, else 2. A sheet that could not be
  // shown at all (-1 from the platform) counts as not OK.
  INT_PTR Open() override;
  virtual void SetStartPage(const NString& name);
  virtual void AddPages();

  const std::vector<std::unique_ptr<CDspTab>>& Pages() const { return pages_; }
  uint32_t GetStartPage() const { return startPage_; }

 private:
  void PageNames(std::list<NString>* names);

  std::vector<std::unique_ptr<CDspTab>> pages_;
  uint32_t startPage_ = 0;
};

INT_PTR DspDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR DspPropPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace Qzpf
