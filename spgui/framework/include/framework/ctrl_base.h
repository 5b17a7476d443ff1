// The base of every control and menu entry: one layout item inside one
// dialog or page. It finds the item's dialog control and caption by the
// item's "Resource" and "Title", binds itself to the item's feature
// through a display information, and turns that object's answers into the
// window state of its controls on every refresh.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/dialogs.h"
#include "framework/dsp_info.h"

namespace Qzpf {

class CCtrlBase {
 public:
  CCtrlBase(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint32_t suffixId);
  virtual ~CCtrlBase();
  CCtrlBase(const CCtrlBase&) = delete;
  CCtrlBase& operator=(const CCtrlBase&) = delete;

  // False when the item's feature is no feature of the model: the dialog
  // then deletes the control.
  virtual bool Initialize(CToolTip* tooltip);
  virtual void SetDisplayState(DisplayState state, HWND window);
  virtual void UpdateDisplayState() { UpdateDisplayState(nullptr); }
  virtual void UpdateDisplayState(HWND window);
  virtual bool IsControlId(int id) { return id != 0 && id == controlId_; }
  virtual bool IsControlWindow(HWND window) { return window && window == window_; }
  virtual bool IsTitleWindow(HWND window) { return window && window == GetTitleWindow(); }
  virtual bool CanClose() { return true; }
  virtual bool Undo(CMsgInfo*) { return true; }
  virtual LRESULT Fill(CMsgInfo*) { return 0; }
  virtual LRESULT Refresh(CMsgInfo* message);
  virtual LRESULT OnCommand(CMsgInfo*) { return 0; }
  virtual LRESULT OnHScroll(CMsgInfo*) { return 0; }
  virtual LRESULT GetToolTipText(CMsgInfo* message);
  virtual LRESULT OnDateTimeChange(CMsgInfo*) { return 0; }
  virtual LRESULT OnDeltaPos(CMsgInfo*) { return 0; }
  virtual LRESULT OnDrawItem(DRAWITEMSTRUCT*) { return 0; }
  virtual LRESULT OnCtlColor(CMsgInfo*) { return 0; }
  virtual LRESULT OnClick(CMsgInfo*) { return 0; }
  virtual LRESULT OnDblClk(CMsgInfo*) { return 0; }
  virtual LRESULT OnItemChanged(CMsgInfo*) { return 0; }
  virtual LRESULT OnContextMenu(CMsgInfo* message);
  virtual LRESULT OnHelp(CMsgInfo* message);
  // 1: the feature was bound anew; 2: its state changed; 4: an option's
  // state changed.
  virtual uint8_t GetUpdateFlags();
  virtual void UpdateValue() { ShowValue(); }
  virtual void UpdateState() { UpdateDisplayState(); }
  virtual void Update(uint8_t flags, bool changed);
  virtual bool RebindFeature();
  virtual bool DoesTextFit(HWND window);
  virtual bool HasDspInfo() { return dspInfo_ != nullptr; }
  virtual void ShowValue();
  virtual bool GetAction(NString* action);
  virtual bool HasOpenAction();
  virtual CSystemUIInfo* GetSystemUIInfo() { return info_; }
  virtual IDataMgr* GetDataMgr() { return data_; }
  virtual const NString& GetName() { return name_; }
  virtual CDspInfo* GetDspInfo() { return dspInfo_.get(); }
  virtual void SetDspInfo(CDspInfo* info) { dspInfo_.reset(info); }
  virtual HWND GetDialogWindow() { return dialog_; }
  virtual HWND GetWindow() { return window_; }
  virtual HWND GetTitleWindow() { return title_; }
  virtual int GetControlId() { return controlId_; }
  virtual int GetTitleId() { return titleId_; }
  virtual NString GetFeatureName();
  virtual DisplayState GetDisplayState();
  virtual WString GetFeatureDisplayName();
  virtual void SetSuffixStringId(uint32_t id) { suffixId_ = id; }
  virtual uint32_t GetSuffixStringId() { return suffixId_; }
  virtual void SetText(const WString& text) { text_ = text; }
  virtual const WString& GetText() { return text_; }
  virtual WString GetDisplayText();
  virtual bool IsVisibleInLayout();
  virtual void FormatText(WString* out, const WString& text);
  virtual void ShiftWindow(int32_t dx, int32_t dy, HWND window);
  virtual NString GetHelpTopic(NString* topic);
  virtual bool RunOpenDialogAction(uint32_t index);
  virtual void SetBoldFont();
  virtual DisplayState AdjustState(DisplayState state);

  // The number of live controls, and whether the shared bold caption font
  // exists (it lives while any control does).
  static int32_t LiveControls();
  static bool HasBoldFont();

 protected:
  // The conflict-message creator of one change: the data manager, the
  // "String" module and the dialog window.
  std::unique_ptr<dmgr::ICstMessageCreator> MakeMessageCreator();

  CSystemUIInfo* info_;
  IDataMgr* data_;
  HWND dialog_;
  HWND title_ = nullptr;
  int titleId_ = 0;
  HWND window_ = nullptr;
  int controlId_ = 0;
  NString name_;
  std::unique_ptr<CDspInfo> dspInfo_;
  WString text_;
  uint32_t suffixId_;
};

// Opens the dialog or sheet of the layout name over a settings snapshot
// (Cancel puts the settings back); the answer is the dialog's (1 OK).
// A name the factory makes no modal dialog of opens nothing (0).
int OpenDialogByName(CSystemUIInfo* info, IDataMgr* data, HWND owner, const NString& name);

// Fills a list or drop-down with the options that are not hidden, each
// text through the control's FormatText.
void FillOptionList(CCtrlBase* control, HWND list, UINT reset, UINT add);

// Replaces the window procedure of one window so that its owner sees the
// window's messages first.
class CSubClassBase {
 public:
  bool Attach(HWND window);
  virtual LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  ~CSubClassBase() = default;
  HWND window_ = nullptr;
  WNDPROC previous_ = nullptr;

  friend LRESULT CALLBACK SubClassWindowProc(HWND, UINT, WPARAM, LPARAM);
};

LRESULT CALLBACK SubClassWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace Qzpf
