// The generic controls a dialog makes for its layout items, and their
// creator. Each control binds one layout item to its dialog item, its
// caption and its feature (framework/ctrl_base.h); the kinds below differ
// in how they show the feature and how the user's choice reaches it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ctrl_base.h"
#include "win/wingdi.h"

namespace Qzpf {

// ---- static texts ----

// A static text that shows its feature's name in itself.
class CStaticText : public CCtrlBase {
 public:
  CStaticText(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint32_t suffixId,
              const NString& text)
      : CCtrlBase(info, data, dialog, name, suffixId), text_(text) {}
  LRESULT Fill(CMsgInfo* message) override { return Refresh(message); }
  LRESULT Refresh(CMsgInfo* message) override;
  HWND GetTitleWindow() override { return GetWindow(); }
  int GetTitleId() override { return GetControlId(); }
  void ShowValue() override;
  void SetBoldFont() override {}
  DisplayState AdjustState(DisplayState state) override { return state; }

 private:
  NString text_;
};

class CStaticTextTitle : public CStaticText {
 public:
  using CStaticText::CStaticText;
  void SetBoldFont() override { CCtrlBase::SetBoldFont(); }
};

// A static item that only follows its feature's display state.
class CStaticControl : public CCtrlBase {
 public:
  using CCtrlBase::CCtrlBase;
  LRESULT Fill(CMsgInfo* message) override { return Refresh(message); }
  LRESULT Refresh(CMsgInfo* message) override;
  LRESULT OnContextMenu(CMsgInfo*) override { return 0; }
};

// ---- selection controls ----

class CComboBox : public CCtrlBase {
 public:
  using CCtrlBase::CCtrlBase;
  bool IsControlWindow(HWND window) override;
  LRESULT Fill(CMsgInfo* message) override;
  LRESULT OnCommand(CMsgInfo* message) override;
  LRESULT OnDrawItem(DRAWITEMSTRUCT* item) override;
  void Update(uint8_t flags, bool changed) override;
  virtual LRESULT OnSelectionChanged(CMsgInfo* message);
  // A fixed owner-drawn list gets the height of the text of its own
  // device context for its selection field and items.
  virtual void SetItemHeights();
};

class CListBox : public CCtrlBase {
 public:
  using CCtrlBase::CCtrlBase;
  LRESULT Fill(CMsgInfo* message) override { return Refresh(message); }
  LRESULT OnCommand(CMsgInfo* message) override;
  LRESULT OnDrawItem(DRAWITEMSTRUCT* item) override;
  void UpdateState() override;
  void Update(uint8_t flags, bool changed) override;
  // A list box stays enabled without a printer.
  DisplayState AdjustState(DisplayState state) override { return state; }
  virtual LRESULT OnSelectionChanged(CMsgInfo* message);
};

class CRadioButtons : public CCtrlBase {
 public:
  using CCtrlBase::CCtrlBase;
  bool Initialize(CToolTip* tooltip) override;
  void UpdateDisplayState(HWND window) override;
  using CCtrlBase::UpdateDisplayState;
  bool IsControlId(int id) override;
  bool IsControlWindow(HWND window) override;
  LRESULT Fill(CMsgInfo* message) override { return Refresh(message); }
  LRESULT OnCommand(CMsgInfo* message) override;
  LRESULT GetToolTipText(CMsgInfo* message) override;
  void UpdateValue() override;
  void UpdateState() override;
  NString GetHelpTopic(NString* topic) override;

 protected:
  struct Button {
    HWND window = nullptr;
    int id = 0;
    NString helpTopic;
  };
  void BuildButtons();
  const Button* ButtonOf(HWND window) const;
  std::vector<Button> buttons_;
  HWND asked_ = nullptr;  // the button a tooltip or help question is about
};

class CRadioButtons_withGroupBox : public CRadioButtons {
 public:
  using CRadioButtons::CRadioButtons;
};

// A radio group over "Units" that opens in the description's default
// unit.
class CRadioButtons_Units : public CRadioButtons {
 public:
  using CRadioButtons::CRadioButtons;
  bool Initialize(CToolTip* tooltip) override;
};

class CCheckBox : public CCtrlBase {
 public:
  using CCtrlBase::CCtrlBase;
  LRESULT Fill(CMsgInfo* message) override { return Refresh(message); }
  LRESULT OnCommand(CMsgInfo* message) override;
  void UpdateState() override;
  HWND GetTitleWindow() override { return GetWindow(); }
  int GetTitleId() override { return GetControlId(); }
  void SetBoldFont() override {}
  // The checked ("On", "True") or unchecked ("Off", "False") option; 0
  // when the feature names neither.
  uint32_t FindOptionIndex(bool checked);
};

// ---- pictures ----

// A static item that shows the bitmap the description names with
// "*Bitmap:" for the feature or its current option; magenta pixels are
// transparent.
class CBitmapCtrl : public CCtrlBase {
 public:
  using CCtrlBase::CCtrlBase;
  ~CBitmapCtrl() override;
  LRESULT Fill(CMsgInfo* message) override { return Refresh(message); }
  LRESULT Refresh(CMsgInfo* message) override;
  virtual LRESULT WindowProc(CMsgInfo* message);
  virtual bool OnPaint();
  virtual void GetRedrawRect(RECT* rect);
  virtual bool Redraw();
  virtual bool NeedsRedraw(uint8_t flags, bool changed) { return flags != 0 || changed; }
  virtual void Subclass();
  virtual LRESULT CallPreviousProc(CMsgInfo* message);
  // Paints the bitmap of the module; false when nothing could be painted.
  virtual bool PaintBitmap(HMODULE module, uint32_t id);
  // The bitmap of the module as it is painted, owned by the caller; null
  // when it cannot be loaded. Pictures that follow the settings replace it.
  virtual HGDIOBJ LoadBitmap(HMODULE module, uint32_t id);
  SIZE PaintedSize() const { return painted_; }

 protected:
  // The bitmap named by a "*Bitmap:" value (module list, id).
  bool PaintFromValues(const std::vector<NString>& values);
  bool OptionBitmap(std::vector<NString>* values);

  WNDPROC previous_ = nullptr;
  SIZE painted_{0, 0};
};

// Paints a bitmap of the module into the window, at its top left corner
// or centred, with magenta as the transparent colour; the size painted
// goes to `size`; a picture control given loads the bitmap its own way.
// False when nothing could be painted.
bool DrawMaskedBitmap(HWND window, HMODULE module, uint32_t id, bool centred, SIZE* size,
                      CBitmapCtrl* control = nullptr);

// A picture that shows the hand over itself and swallows clicks. Double
// clicks count as clicks of their own: the item's window class, which
// every static item of the process shares, is left as it is.
class CClickBitmap : public CBitmapCtrl {
 public:
  using CBitmapCtrl::CBitmapCtrl;
  LRESULT WindowProc(CMsgInfo* message) override;
  virtual LRESULT OnSetCursor();
  virtual bool RunAction(CMsgInfo*) { return true; }
};

// A click selects the feature's next selectable option.
class CSelectOptionBitmap : public CClickBitmap {
 public:
  using CClickBitmap::CClickBitmap;
  bool OnPaint() override;
  bool Redraw() override {
    clicked_ = false;
    return CClickBitmap::Redraw();
  }
  bool NeedsRedraw(uint8_t flags, bool changed) override { return flags != 0 || changed || clicked_; }
  bool RunAction(CMsgInfo* message) override;

 private:
  bool clicked_ = false;
};

// A click runs the feature's "*Action:".
class CActionBitmap : public CClickBitmap {
 public:
  using CClickBitmap::CClickBitmap;
  bool OnPaint() override;
  bool RunAction(CMsgInfo* message) override;
  virtual void OpenDialog(const NString& name);
};

// ---- time pickers ----

// A time of day packed into 16 bits as hour x 256 + minute; hours beyond
// 23 and minutes beyond 59 are taken as 23 and 59, so a stored value
// never names a time the picker cannot show.
uint16_t PackTime(uint32_t hour, uint32_t minute);
void UnpackTime(int32_t value, uint16_t* hour, uint16_t* minute);

class CTimeCtrl : public CCtrlBase {
 public:
  using CCtrlBase::CCtrlBase;
  LRESULT Fill(CMsgInfo* message) override { return Refresh(message); }
  LRESULT OnDateTimeChange(CMsgInfo* message) override;
  void UpdateValue() override;
  void UpdateState() override;
};

// ---- sliders ----

// A slider over an integer feature: its "*Frequency:" is the tick
// frequency, the page size and the step of a page move.
class CSliderCtrl : public CCtrlBase {
 public:
  CSliderCtrl(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint32_t suffixId,
              int32_t frequency)
      : CCtrlBase(info, data, dialog, name, suffixId), frequency_(frequency) {}
  LRESULT Fill(CMsgInfo* message) override { return Refresh(message); }
  LRESULT OnHScroll(CMsgInfo* message) override;
  void UpdateValue() override;
  void UpdateState() override;
  virtual LRESULT OnThumbPosition(CMsgInfo* message);
  virtual int32_t PositionToValue(int32_t position) { return position; }
  virtual int32_t ValueToPosition(int32_t value) { return value; }
  virtual LRESULT StepUp(CMsgInfo* message);
  virtual LRESULT StepDown(CMsgInfo* message);
  virtual void ReadFrequency();
  virtual int32_t GetFrequency() { return frequency_; }

 private:
  LRESULT Step(CMsgInfo* message, bool up);
  int32_t frequency_;
};

// ---- trees of layout items ----

// One node of a tree: an item of layout type "*Node:" below the tree or
// another node. A node with a feature shows it while the feature is one
// of the model; a node without one groups its children and goes when it
// has none left.
class CNodeItem : public CCtrlBase {
 public:
  CNodeItem(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint32_t suffixId, HWND tree)
      : CCtrlBase(info, data, dialog, name, suffixId), tree_(tree) {}
  bool Initialize(CToolTip* tooltip) override;
  virtual void Insert(HTREEITEM parent);
  virtual void CreateChildren();
  virtual void GetNodeText(WString* text);
  virtual void SetNodeText(const WString& text) { nodeText_ = text; }
  virtual HWND GetTreeWindow() { return tree_; }
  virtual void SetTreeWindow(HWND tree) { tree_ = tree; }
  virtual const std::vector<std::unique_ptr<CNodeItem>>& GetChildren() { return children_; }
  virtual void DeleteChildren() { children_.clear(); }
  virtual HTREEITEM GetItemHandle() { return item_; }

 protected:
  HTREEITEM item_ = nullptr;
  HWND tree_;
  WString nodeText_;
  std::vector<std::unique_ptr<CNodeItem>> children_;
};

class CTreeView : public CNodeItem {
 public:
  CTreeView(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint32_t suffixId)
      : CNodeItem(info, data, dialog, name, suffixId, nullptr) {}
  bool Initialize(CToolTip* tooltip) override;
  LRESULT Fill(CMsgInfo* message) override;
  LRESULT Refresh(CMsgInfo* message) override;
  // The generic tree is built once: a refresh never rebuilds it.
  uint8_t GetUpdateFlags() override { return 0; }
};

// ---- buttons ----

// A push button running its feature's "*Action:".
class CButton : public CCtrlBase {
 public:
  CButton(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, const NString& container)
      : CCtrlBase(info, data, dialog, name, 0), container_(container) {}
  LRESULT Fill(CMsgInfo* message) override { return Refresh(message); }
  LRESULT OnCommand(CMsgInfo* message) override;
  void Update(uint8_t flags, bool changed) override;
  HWND GetTitleWindow() override { return GetWindow(); }
  int GetTitleId() override { return GetControlId(); }
  WString GetDisplayText() override;
  void SetBoldFont() override {}
  DisplayState AdjustState(DisplayState state) override;
  virtual const NString& GetContainerName() { return container_; }
  virtual void OpenMenu(const NString& name);
  virtual void OpenDialog(const NString& name);
  virtual int RunDefaultCommand();
  virtual int RunDefaultAllCommand();
  virtual void ShowHelp();

 private:
  NString container_;
};

// The button of a summary box: it shows icon 3045 of the "Layout"
// modules, and the menu its action opens shows below the summary box
// (below the button when the layout gives the box no dialog item).
class CButtonSummary : public CButton {
 public:
  CButtonSummary(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, const NString& container,
                 const NString& summary)
      : CButton(info, data, dialog, name, container), summary_(summary) {}
  ~CButtonSummary() override;
  LRESULT Fill(CMsgInfo* message) override;
  void OpenMenu(const NString& name) override;
  const NString& GetSummaryName() const { return summary_; }

 private:
  NString summary_;
  HICON icon_ = nullptr;
};

// The button that starts the printer status program (feature
// "InvokeBidi"); with any other feature it opens the printer's web page
// where a subclass knows how. Either way it then acts as a push button.
class CButton_PrinterStatus : public CButton {
 public:
  using CButton::CButton;
  LRESULT OnCommand(CMsgInfo* message) override;
  // Opens the printer's web page; false when nothing was opened.
  virtual bool OpenWebPage() { return false; }
};

// The printer status program the description names with "*BidiEXE:".
class CBidiExe {
 public:
  // True when the printer name and a program to start are known: a bare
  // file name in the description's folder naming a regular executable.
  bool Initialize(IDataMgr* data);
  // Starts the program with the printer's name and, with the status
  // window flag, "-u", each as one argument; true when it started.
  virtual bool Run(bool statusWindow);
  const WString& GetProgramPath() const { return program_; }
  const WString& GetPrinterName() const { return printerName_; }

 private:
  HANDLE printer_ = nullptr;
  WString printerName_;
  WString program_;
};

// ---- the creator ----

// The controls of the layout items that particular dialogs name: asked
// before the generic control of the item's kind is made. Null, or a maker
// that answers null, leaves every item to the generic kinds.
using DialogControlMaker = CCtrlBase* (*)(CSystemUIInfo* info, IDataMgr* data, const NString& item, HWND dialog,
                                          const NString& dialogLayout, void* dialogData);
void SetDialogControlMaker(DialogControlMaker maker);

class CCtrCreator {
 public:
  CCtrCreator(CSystemUIInfo* info, IDataMgr* data) : info_(info), data_(data) {}
  // A new control for the layout item, owned by the caller, or null for
  // an item of a kind no control is made for: the control the item's
  // dialog names it for first, else the generic control of its kind.
  CCtrlBase* CreateControl(const NString& item, HWND dialog, const NString& dialogLayout, void* dialogData);
  CCtrlBase* CreateControlByType(const NString& item, HWND dialog, const NString& dialogLayout);

 private:
  CSystemUIInfo* info_;
  IDataMgr* data_;
};

// The option of "MinDigitPasscode" as a number from 1 to 12, else 0.
uint32_t GetMinPasscodeDigits(IDataMgr* data);

}  // namespace Qzpf
