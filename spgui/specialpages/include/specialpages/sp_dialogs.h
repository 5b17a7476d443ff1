// The special pages dialog and its three add dialogs, and the controls of
// their layout items: the list of the special pages with its buttons, the
// page lists, the paper summaries and the defaults button. Every control
// reads and changes the process-wide list of key 0; none keeps a pointer
// to it.
#pragma once

#include <memory>
#include <vector>

#include "constraints/sp_evaluator.h"
#include "framework/controls.h"
#include "framework/dialog_factory.h"
#include "framework/edit_controls.h"
#include "framework/ui_commands.h"
#include "specialpages/sp_list_model.h"

namespace Qzpf {

// The special pages dialog over the list of key 0: it opens on the stored
// special pages, and OK computes the special-pages flags for the list.
class CDlgSepcialPage_List : public CDlgSepcialPage {
 public:
  using CDlgSepcialPage::CDlgSepcialPage;
  LRESULT OnInitDialog(CMsgInfo* message) override;
  std::vector<const ISPCstElement*> GetPages() override;

 private:
  std::vector<std::unique_ptr<ISPCstElement>> pages_;
};

// What the three add dialogs share: the open flag while they are open,
// the opening on the list's elements or on the defaults of their layout,
// the edit title, and the commit of the whole list into
// "SpecialPagesSummary".
class CDlgAddSPPages : public CDspDlg {
 public:
  CDlgAddSPPages(CSystemUIInfo* info, IDataMgr* data, const NString& layoutName, bool editable, const char* openFlag,
                 UINT editTitle)
      : CDspDlg(info, data, layoutName, editable), openFlag_(openFlag), editTitle_(editTitle) {}
  LRESULT OnInitDialog(CMsgInfo* message) override;
  LRESULT OnCancel(CMsgInfo* message) override;
  // Sets the pair and whatever the constraints make of it, without
  // messages.
  virtual void SetOptionResolved(const NString& feature, const NString& option);
  virtual void SetOptionNumber(const NString& feature, int32_t value);
  virtual bool IsEditing() = 0;
  virtual bool HasElementsToLoad() = 0;
  virtual void LoadFromList() = 0;
  virtual void SetTitleFromString(UINT id);

 protected:
  // The no-change companions that the defaults switch off.
  virtual std::vector<const char*> NoChangeFeatures() const {
    return {"SPPaperSizeNoChange", "SPPaperColorNoChange", "SPPaperTypeNoChange"};
  }
  // Before the controls are made: the covers dialog tells its owner.
  virtual void BeforeControls() {}
  // Stores the list as "SpecialPagesSummary" and refreshes the owner.
  void StoreList();
  // The refusal of a list that would hold too many pages of a kind.
  void ShowTooMany(const char* feature);
  // The list's loading of its selected inserts or exceptions: `pages` the
  // page list text, each paper property that differs set to its default.
  void LoadSelection(int32_t kind);

  const char* openFlag_;
  UINT editTitle_;
};

class CDlgAddCovers : public CDlgAddSPPages {
 public:
  CDlgAddCovers(CSystemUIInfo* info, IDataMgr* data, const NString& layoutName, bool editable)
      : CDlgAddSPPages(info, data, layoutName, editable, "IsOpenAddCoversDialog", 54103) {}
  LRESULT OnOK(CMsgInfo* message) override;
  bool IsEditing() override;
  bool HasElementsToLoad() override;
  void LoadFromList() override;

 protected:
  void BeforeControls() override;

 private:
  void LoadPaper(const CSPElement& element, bool second);
};

class CDlgAddInserts : public CDlgAddSPPages {
 public:
  CDlgAddInserts(CSystemUIInfo* info, IDataMgr* data, const NString& layoutName, bool editable)
      : CDlgAddSPPages(info, data, layoutName, editable, "IsOpenAddInsertsDialog", 54122) {}
  LRESULT OnOK(CMsgInfo* message) override;
  bool IsEditing() override;
  bool HasElementsToLoad() override;
  void LoadFromList() override { LoadSelection(kSPKindInsert); }
};

class CDlgAddExceptions : public CDlgAddSPPages {
 public:
  CDlgAddExceptions(CSystemUIInfo* info, IDataMgr* data, const NString& layoutName, bool editable)
      : CDlgAddSPPages(info, data, layoutName, editable, "IsOpenAddExceptionsDialog", 54144) {}
  LRESULT OnOK(CMsgInfo* message) override;
  bool IsEditing() override;
  bool HasElementsToLoad() override;
  void LoadFromList() override { LoadSelection(kSPKindException); }

 protected:
  std::vector<const char*> NoChangeFeatures() const override {
    return {"SPPaperSizeNoChange", "SPPaperColorNoChange", "SPPaperTypeNoChange", "ExceptionDuplexNoChange"};
  }
};

// The custom size of the job's paper or of a special-pages paper: OK puts
// the smaller value into the width (telling the user when it exchanged
// them), and under "Both" covers the other paper takes the same size.
class CDlgSpecifySizeBase : public CDspDlg {
 public:
  CDlgSpecifySizeBase(CSystemUIInfo* info, IDataMgr* data, const NString& layoutName, bool editable,
                      const char* width, const char* length, const char* otherWidth, const char* otherLength)
      : CDspDlg(info, data, layoutName, editable),
        width_(width),
        length_(length),
        otherWidth_(otherWidth),
        otherLength_(otherLength) {}
  LRESULT OnOK(CMsgInfo* message) override;

 protected:
  virtual void AfterOrder() {}

 private:
  const char* width_;
  const char* length_;
  const char* otherWidth_;   // null: no other paper
  const char* otherLength_;
};

class CDlgSpecifyPaperSize : public CDlgSpecifySizeBase {
 public:
  CDlgSpecifyPaperSize(CSystemUIInfo* info, IDataMgr* data, const NString& layoutName, bool editable)
      : CDlgSpecifySizeBase(info, data, layoutName, editable, "CustomPageWidth", "CustomPageLength", nullptr,
                            nullptr) {}

 protected:
  void AfterOrder() override { GetDataMgr()->SetOption("PaperSize", "SpecifySize"); }
};

class CDlgSPSpecifyPaperSize : public CDlgSpecifySizeBase {
 public:
  CDlgSPSpecifyPaperSize(CSystemUIInfo* info, IDataMgr* data, const NString& layoutName, bool editable)
      : CDlgSpecifySizeBase(info, data, layoutName, editable, "SPCustomPageWidth", "SPCustomPageLength",
                            "SPCustomPageWidth2nd", "SPCustomPageLength2nd") {}
};

class CDlgSPSpecifyPaperSize2nd : public CDlgSpecifySizeBase {
 public:
  CDlgSPSpecifyPaperSize2nd(CSystemUIInfo* info, IDataMgr* data, const NString& layoutName, bool editable)
      : CDlgSpecifySizeBase(info, data, layoutName, editable, "SPCustomPageWidth2nd", "SPCustomPageLength2nd",
                            "SPCustomPageWidth", "SPCustomPageLength") {}
};

// The special-pages dialogs by layout name, or null for any other name.
CDspDlg* CreateSpecialPagesDialog(CSystemUIInfo* info, IDataMgr* data, bool editable, const NString& layoutName);

// ---- the restore-defaults command of the special-pages dialogs ----

// Restores the defaults of a layout's features, apart from the advanced
// paper selection and, while several pages are edited at once, the page
// lists (each page keeps its own).
class CUICmd_Default_SP : public CUICmd_Default {
 public:
  using CUICmd_Default::CUICmd_Default;
  int Execute() override;
  void RemoveKeptFeatures(FeatureList* features) override;
};

class CButton_DefaultSPPaper : public CButton {
 public:
  using CButton::CButton;
  int RunDefaultCommand() override;
};

// ---- the list and its buttons ----

// The three-column list of the special pages (pages, kind, settings).
class CListView_SP_Summary : public CCtrlBase {
 public:
  using CCtrlBase::CCtrlBase;
  ~CListView_SP_Summary() override;
  bool Initialize(CToolTip* tooltip) override;
  LRESULT Fill(CMsgInfo* message) override { return Refresh(message); }
  LRESULT Refresh(CMsgInfo* message) override;
  LRESULT OnClick(CMsgInfo* message) override;
  LRESULT OnDblClk(CMsgInfo* message) override;
  // The list gives no tooltip of the control's own.
  LRESULT GetToolTipText(CMsgInfo*) override { return 1; }

 private:
  void InsertColumns();
  void FillAll();
  void UpdateTexts();
  void SetRow(int row, const CSPElement& element, bool insert);
  DisplayState lastState_ = kStateNormal;
};

// A button of the list; `Act` runs on a click and answers whether it
// posted the refresh itself.
class CButton_SP : public CButton {
 public:
  using CButton::CButton;
  LRESULT OnCommand(CMsgInfo* message) override;
  void UpdateDisplayState(HWND window) override;
  using CButton::UpdateDisplayState;
  virtual bool IsEnabled() = 0;
  virtual void Act(CMsgInfo* message) = 0;

 protected:
  // Stores the list as "SpecialPagesSummary".
  void StoreList();
  // A yes/no question with the caption and text of two string ids.
  bool Confirm(UINT caption, UINT text);
};

class CButton_SP_Edit : public CButton_SP {
 public:
  using CButton_SP::CButton_SP;
  bool IsEnabled() override;
  void Act(CMsgInfo* message) override;
};

class CButton_SP_Delete : public CButton_SP {
 public:
  using CButton_SP::CButton_SP;
  bool IsEnabled() override;
  void Act(CMsgInfo* message) override;
};

class CButton_SP_DeleteAll : public CButton_SP {
 public:
  using CButton_SP::CButton_SP;
  bool IsEnabled() override;
  void Act(CMsgInfo* message) override;
};

class CButton_SP_Undo : public CButton_SP {
 public:
  using CButton_SP::CButton_SP;
  bool IsEnabled() override;
  void Act(CMsgInfo* message) override;
  // After the last page or every page was deleted, the focus waits here.
  void UpdateDisplayState(HWND window) override;
  using CButton_SP::UpdateDisplayState;
};

class CButton_SP_Move : public CButton_SP {
 public:
  CButton_SP_Move(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, const NString& container,
                  int direction)
      : CButton_SP(info, data, dialog, name, container), direction_(direction) {}
  bool IsEnabled() override;
  void Act(CMsgInfo* message) override;
  // A move that leaves the button unable to move again hands the focus to
  // the other move button.
  void UpdateDisplayState(HWND window) override;
  using CButton_SP::UpdateDisplayState;

 private:
  int direction_;  // 0 up, 1 down
};

// The add buttons: their "*Action:" opens their own dialog only, with the
// list in the dialog's mode.
class CButton_SP_Add : public CButton_SP {
 public:
  CButton_SP_Add(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, const NString& container,
                 int32_t mode)
      : CButton_SP(info, data, dialog, name, container), mode_(mode) {}
  bool IsEnabled() override;
  void Act(CMsgInfo* message) override;
  void OpenDialog(const NString& name) override;

 private:
  int32_t mode_;  // 1 covers, 2 inserts, 3 exceptions
};

class CButton_SP_AddCovers : public CButton_SP_Add {
 public:
  CButton_SP_AddCovers(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, const NString& container)
      : CButton_SP_Add(info, data, dialog, name, container, 1) {}
};
class CButton_SP_AddInserts : public CButton_SP_Add {
 public:
  CButton_SP_AddInserts(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, const NString& container)
      : CButton_SP_Add(info, data, dialog, name, container, 2) {}
};
class CButton_SP_AddExceptions : public CButton_SP_Add {
 public:
  CButton_SP_AddExceptions(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name,
                           const NString& container)
      : CButton_SP_Add(info, data, dialog, name, container, 3) {}
};

// The pictures beside the add buttons: a click opens the same dialog as
// the button, while the list takes another page of the kind.
class CActionBitmap_SP : public CActionBitmap {
 public:
  CActionBitmap_SP(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint32_t suffixId,
                   int32_t mode)
      : CActionBitmap(info, data, dialog, name, suffixId), mode_(mode) {}
  LRESULT OnSetCursor() override;
  bool RunAction(CMsgInfo* message) override;
  void OpenDialog(const NString& name) override;

 private:
  int32_t mode_;
};
class CActionBitmap_Covers : public CActionBitmap_SP {
 public:
  CActionBitmap_Covers(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint32_t suffixId)
      : CActionBitmap_SP(info, data, dialog, name, suffixId, 1) {}
};
class CActionBitmap_Inserts : public CActionBitmap_SP {
 public:
  CActionBitmap_Inserts(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint32_t suffixId)
      : CActionBitmap_SP(info, data, dialog, name, suffixId, 2) {}
};
class CActionBitmap_Exceptions : public CActionBitmap_SP {
 public:
  CActionBitmap_Exceptions(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint32_t suffixId)
      : CActionBitmap_SP(info, data, dialog, name, suffixId, 3) {}
};

// Opens an add dialog (mode 1 covers, 2 inserts, 3 exceptions) when the
// name is that mode's own dialog, with the list in that mode; an OK sets
// the list's last change (a covers dialog only when it changed the list),
// anything else keeps the one before.
void OpenAddDialog(CSystemUIInfo* info, IDataMgr* data, HWND owner, int32_t mode, const NString& name);
// Whether the list takes another page of the mode's kind.
bool CanAddOfMode(int32_t mode);

// Opens the add dialog of the selection to edit it; the list's mode and
// last operation are kept as the list buttons keep them.
void OpenEditDialog(CSystemUIInfo* info, IDataMgr* data, HWND owner);

// ---- paper choices of several pages at once ----

// A special-pages paper list whose "SpecifySize" entry shows the custom
// size ("SPCustomPageWidth", "SPCustomPageLength") in whole millimetres.
class CDspInfo_SPPaper : public CDspInfo_Select {
 public:
  using CDspInfo_Select::CDspInfo_Select;
  const WString& GetOptionText(uint32_t index) override;

 private:
  WString text_;
};

// The options of a feature with the no-change entry in front: chosen, the
// companion feature (the feature's name and "NoChange") reads "On" and
// each edited page keeps its own value.
class CDspInfo_NoChange : public CDspInfo_Select {
 public:
  using CDspInfo_Select::CDspInfo_Select;
  bool SetFeature(const NString& feature) override;
  bool UpdateCurrent() override;
  bool Commit() override;
  bool Select(dmgr::ICstMessageCreator* creator, uint32_t position) override;
  const WString& GetOptionText(uint32_t index) override;
  virtual const NString& GetNoChangeFeature() { return companion_; }

 private:
  NString companion_;
  WString text_;
};

class CComboBox_NoChange : public CComboBox {
 public:
  using CComboBox::CComboBox;
  bool Initialize(CToolTip* tooltip) override;
  LRESULT OnSelectionChanged(CMsgInfo* message) override;
};

// The insert position and the page lists are dimmed while several pages
// are edited at once: each keeps its own.
class CCstHandler_InsertOptions : public CDspCstOverride {
 public:
  explicit CCstHandler_InsertOptions(IDataMgr* data)
      : CDspCstOverride(data ? data->GetCstHandler() : nullptr), data_(data) {}
  uint32_t GetFeatureAction(const NString& feature) override;

 private:
  IDataMgr* data_;
};

class CComboBox_InsertOptions : public CComboBox {
 public:
  using CComboBox::CComboBox;
  bool Initialize(CToolTip* tooltip) override;

 private:
  std::unique_ptr<CCstHandler_InsertOptions> handler_;
};

// ---- the page lists ----

class CDspInfo_Pages : public CDspInfo_Text {
 public:
  using CDspInfo_Text::CDspInfo_Text;
  bool SetFeature(const NString& feature) override;
  int32_t GetMaxValue() override { return maximum_; }
  int32_t GetMinValue() override { return minimum_; }

 private:
  int32_t maximum_ = 0;
  int32_t minimum_ = 0;
};

// The page list box: typing keeps the text, leaving the box or OK checks
// it and only then stores it.
class CEditBox_Pages : public CEditBox {
 public:
  using CEditBox::CEditBox;
  bool Initialize(CToolTip* tooltip) override;
  void UpdateDisplayState(HWND window) override;
  using CEditBox::UpdateDisplayState;
  bool CanClose() override;
  LRESULT OnTextChanged(CMsgInfo* message) override;
  LRESULT OnKillFocus(CMsgInfo* message) override;
  // A refresh before the check keeps what the user typed.
  void UpdateState() override;
  // 0 a page list to store; 1 a character the box does not take, 2 no
  // page number, 3 a page out of range, 4 a reversed range, 5 a range
  // open at both ends.
  virtual int CheckPages(const WString& text);

 private:
  // Checks and stores the typed text; false after the message.
  bool CheckAndCommit(CMsgInfo* message);
  std::unique_ptr<CCstHandler_InsertOptions> handler_;
  bool typed_ = false;
  WString typedText_;
};

// The OK button of the inserts and exceptions dialogs, disabled while a
// page list is wanted and empty.
class CButton_AddSPPages : public CButton {
 public:
  using CButton::CButton;
  void UpdateDisplayState(HWND window) override;
  using CButton::UpdateDisplayState;
  LRESULT OnCommand(CMsgInfo*) override { return 0; }
};

// The paper of the special pages (or the job's own, for reference) as
// lines of names.
class CEditBox_SPPaperSummary : public CEditBox {
 public:
  using CEditBox::CEditBox;
  LRESULT Refresh(CMsgInfo* message) override;
  LRESULT OnCommand(CMsgInfo*) override { return 0; }
  bool Undo(CMsgInfo*) override { return true; }
  WString SummaryText();
};

}  // namespace Qzpf
