// The smaller document dialogs and the controls bound to their features:
// the trimmer and square-fold dialog with its trim width shown from the
// paper's long edge, the separator pages typed as a list, the accounting
// and user-details boxes with their checks before a dialog closes, and
// the colour-profile page with the check of every profile file that
// enters the settings.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "controls/document_inputs.h"
#include "controls/units_controls.h"
#include "framework/cst_forwarding.h"
#include "framework/dialog_factory.h"
#include "framework/edit_controls.h"

namespace Qzpf {

// Binds the control to its layout item's feature through the handler
// (owned by the control) and registers its window; false, with the
// control hidden, when the layout does not show it.
bool BindWithOwnHandler(CCtrlBase* control, IDataMgr* data, dmgr::ICstHandler* handler, CToolTip* tooltip);

// True while the focus moves to the dialog's Cancel button: a box that
// checks its text as the focus leaves does not stop the user leaving.
bool IsFocusGoingToCancel();

// ---- the trimmer and square-fold dialog ----

// The long edge of the paper that "StandardPaperSize" names the feature
// of, in tenths of a millimetre; 0 when a setting on the way cannot be
// read.
int32_t StandardPaperLongEdge(IDataMgr* data, bool* read = nullptr);

// The shown trim width of a stored one and back: half the long edge (the
// standard paper's while trimming is on, the one kept at the last OK while
// it is off) minus the value; 0 when "BookletTrim" cannot be read.
int32_t ConvertTrimWidth(CDspInfo* info, int32_t value);

class CDspInfo_TrimWidth : public CDspInfo_Value {
 public:
  using CDspInfo_Value::CDspInfo_Value;
  bool UpdateCurrent() override;
  bool Commit() override;
  // The stored range turned round by the conversion.
  int32_t GetMaxValue() override { return ConvertTrimWidth(this, CDspInfo_Value::GetMinValue()); }
  int32_t GetMinValue() override { return ConvertTrimWidth(this, CDspInfo_Value::GetMaxValue()); }
};

// A value in tenths of a millimetre (or hundredths of an inch, by "Units")
// with one (or two) decimals and the user's decimal separator; the sign is
// dropped.
WString FormatTrimValue(IDataMgr* data, int32_t value);

// The format with each "%s" replaced by the next argument and "%%" by "%";
// a result longer than 127 characters gives the empty text. The format
// comes from the description, so it is never handed to a formatter.
WString FormatText128(const WString& format, const std::vector<WString>& args);

class CSpinEditBox_TrimWidth : public CSpinEditBox_Decimal {
 public:
  CSpinEditBox_TrimWidth(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint32_t suffixId)
      : CSpinEditBox_Decimal(info, data, dialog, name, suffixId, 1) {}
  bool Initialize(CToolTip* tooltip) override;
};

// "From %s to %s %s" of the trim widths the box takes.
class CStaticText_DisplayTrimWidth : public CStaticText {
 public:
  using CStaticText::CStaticText;
  bool Initialize(CToolTip* tooltip) override;
  LRESULT Refresh(CMsgInfo* message) override;
  const WString& GetShownText() const { return shown_; }

 private:
  WString shown_;
};

// Trimming on with a PostScript job on a paper the finisher cannot trim
// from moves the booklet's output paper to the largest one.
class CCheckBox_TrimWidth : public CCheckBox {
 public:
  using CCheckBox::CCheckBox;
  LRESULT OnCommand(CMsgInfo* message) override;
};

class CDlgTrimmerSquareFold : public CDspDlg {
 public:
  using CDspDlg::CDspDlg;
  LRESULT OnOK(CMsgInfo* message) override;
};

// ---- separator pages ----

// The features' values that are not 0, in order, joined by commas.
WString FormatSeparatorLocations(IDataMgr* data, const std::vector<NString>& features);
// "SeparatorLocation01" to "SeparatorLocation20".
std::vector<NString> SeparatorLocationFeatures();
// The message of a refused list over the control's dialog.
void ShowSeparatorLocationsMessage(CCtrlBase* box, int code);

class CDspInfo_SeparatorLocations : public CDspInfo_Text {
 public:
  CDspInfo_SeparatorLocations(IDataMgr* data, CCtrlBase* box)
      : CDspInfo_Text(data, nullptr), features_(SeparatorLocationFeatures()), box_(box) {}
  bool UpdateCurrent() override;
  bool Commit() override;

 private:
  std::vector<NString> features_;
  CCtrlBase* box_;
};

class CEditBox_SeparatorLocations : public CEditBoxSBCS {
 public:
  using CEditBoxSBCS::CEditBoxSBCS;
  bool Initialize(CToolTip* tooltip) override;
  bool CanClose() override;
  LRESULT OnTextChanged(CMsgInfo* message) override;
  LRESULT OnKillFocus(CMsgInfo* message) override;

 private:
  // True when the list was committed (or the box is not in use).
  bool CheckAndCommit();
  // A refusal as the focus left for a click: that click (OK among them)
  // does nothing more.
  bool refusedOnLeaving_ = false;
};

// Separators on with no pages typed keeps the dialog open.
class CDlgSeparatorsCovers : public CDspFlagDlg {
 public:
  CDlgSeparatorsCovers(CSystemUIInfo* info, IDataMgr* data, const NString& layoutName, bool editable)
      : CDspFlagDlg(info, data, layoutName, editable, "IsOpenSeparatorsCoversDialog", true) {}
  LRESULT OnOK(CMsgInfo* message) override;
};

// ---- accounting, job owner and billing ----

// Whether the outside accounting tool's class can be made in-process.
bool AccountingToolAvailable();

// Hides the tool-based accounting system when the tool cannot be used.
class CCstHandler_AccountingSystem : public CCstHandler_ControlRule {
 public:
  CCstHandler_AccountingSystem(IDataMgr* data, bool toolAvailable)
      : CCstHandler_ControlRule(data), toolAvailable_(toolAvailable) {}
  bool GetOptionActions(const NString& feature, std::list<std::pair<NString, uint32_t>>* entries) override;

 private:
  bool toolAvailable_;
};

class CComboBox_AccountingSystem : public CComboBox {
 public:
  using CComboBox::CComboBox;
  bool Initialize(CToolTip* tooltip) override;

 private:
  std::unique_ptr<CCstHandler_AccountingSystem> handler_;
};

// Another way of giving the owner name empties the current mode's owner
// password.
class CComboBox_SpecifyJobOwnerName : public CComboBox {
 public:
  using CComboBox::CComboBox;
  LRESULT OnSelectionChanged(CMsgInfo* message) override;
};

// The owner name may not be empty nor only blanks.
class CEditBox_JobOwnerName : public CEditBoxMBCS {
 public:
  using CEditBoxMBCS::CEditBoxMBCS;
  bool CanClose() override;
};

// Bound to "JobOwnerName_LoginName" the box shows the login name, read-only.
class CEditBox_JobOwnerName_Init : public CEditBox_JobOwnerName {
 public:
  CEditBox_JobOwnerName_Init(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name,
                             uint32_t suffixId);
  bool CanClose() override;
  LRESULT Refresh(CMsgInfo* message) override;
  const WString& GetLoginName() const { return login_; }

 private:
  WString login_;
};

// A password shorter than its minimum is refused once per check.
class CEditBox_JobOwnerNamePassword : public CEditBoxSBCS {
 public:
  using CEditBoxSBCS::CEditBoxSBCS;
  LRESULT OnCommand(CMsgInfo* message) override;
  bool CanClose() override;

 private:
  bool Check();
  bool inCheck_ = false;
  // A refusal as the focus left for a click: that click's close check
  // does not show the same message again.
  bool refusedOnLeaving_ = false;
};

// A billing ID may be empty but not only blanks.
class CEditBox_BillingID : public CEditBoxMBCS {
 public:
  using CEditBoxMBCS::CEditBoxMBCS;
  bool CanClose() override;
};

// A billing password has at least the minimum passcode digits.
class CEditBox_BillingIDPassword : public CEditBoxSBCS {
 public:
  using CEditBoxSBCS::CEditBoxSBCS;
  bool CanClose() override;
};

// ---- enter user details ----

// The boxes of the user-details dialog mask their text by the mode's
// switch.
class CEditBox_AccountID_Popup : public CEditBoxSBCS {
 public:
  using CEditBoxSBCS::CEditBoxSBCS;
  LRESULT Fill(CMsgInfo* message) override;
};
class CEditBox_JobOwnerName_Popup : public CEditBox_JobOwnerName {
 public:
  using CEditBox_JobOwnerName::CEditBox_JobOwnerName;
  LRESULT Fill(CMsgInfo* message) override;
};
class CEditBox_BillingID_Popup : public CEditBox_BillingID {
 public:
  using CEditBox_BillingID::CEditBox_BillingID;
  LRESULT Fill(CMsgInfo* message) override;
};

// Dims OK while the entry the dialog asks for is empty.
class CCstHandler_EnterUserDetailsOk : public CCstHandler_ControlRule {
 public:
  using CCstHandler_ControlRule::CCstHandler_ControlRule;
  uint32_t GetFeatureAction(const NString& feature) override;
};

class CButton_EnterUserDetailsOk : public CButton {
 public:
  using CButton::CButton;
  bool Initialize(CToolTip* tooltip) override;
  DisplayState AdjustState(DisplayState state) override { return state; }

 private:
  std::unique_ptr<CCstHandler_EnterUserDetailsOk> handler_;
};

class CDlgEnterUserDetails : public CDspDlg {
 public:
  using CDspDlg::CDspDlg;
  LRESULT OnInitDialog(CMsgInfo* message) override;
};

// ---- colour profiles ----

// The check of one ICC profile file against the limit of its path feature.
class CCommCheckICCProFile {
 public:
  CCommCheckICCProFile(IDataMgr* data, const NString& feature, const WString& path)
      : feature_(feature), path_(path), manager_(data ? data->GetDeviceModelMgr() : nullptr) {}
  virtual ~CCommCheckICCProFile() = default;
  // True for a monitor or scanner profile of RGB data; the code says why
  // not: -10 the path's length, -2 no regular file to open, -3 a short
  // header, -5 no profile, -6 colour space or class, -7 connection space.
  bool Check();
  int32_t GetResult() const { return code_; }

 private:
  const NString& feature_;
  const WString& path_;
  IDeviceModelMgr* manager_;
  int32_t code_ = 0;
};

// The file name of a profile path: after its last backslash or slash.
WString ProfileFileName(const WString& path);
// The message of a failed check; nothing for a path without a folder.
void ShowProfileError(IDataMgr* data, HWND owner, const WString& path, int32_t code);

// Drops a stored profile that fails its check when a change would start
// using it.
class CCstHandler_ProFile : public CCstHandler_ControlRule {
 public:
  CCstHandler_ProFile(IDataMgr* data, HWND dialog, bool comboBox)
      : CCstHandler_ControlRule(data), dialog_(dialog), comboBox_(comboBox) {}
  bool CheckOptionChange(const void* d, uint32_t n, const NString& feature, const NString& option,
                         dmgr::CWhyCstInfo* why) override;
  bool FindFinalSolutions(const void* d, uint32_t n, const NString& feature, const NString& option,
                          dmgr::CFinalSolutionsInfo* solutions) override;

 private:
  // Whether the change makes the profile of the choice feature in use.
  bool Triggers(const NString& feature, const NString& option, const char* choice);
  // True when the change starts using a stored profile that fails its
  // check; the path and the check's code come back.
  bool FailingProfile(const NString& feature, const NString& option, const char* choice, const char* pathFeature,
                      WString* path, int32_t* code);

  HWND dialog_;
  bool comboBox_;
};
class CCstHandler_ProFile_RadioButtons : public CCstHandler_ProFile {
 public:
  CCstHandler_ProFile_RadioButtons(IDataMgr* data, HWND dialog) : CCstHandler_ProFile(data, dialog, false) {}
};
class CCstHandler_ProFile_ComboBox : public CCstHandler_ProFile {
 public:
  CCstHandler_ProFile_ComboBox(IDataMgr* data, HWND dialog) : CCstHandler_ProFile(data, dialog, true) {}
};

class CRadioButtons_ProFileSettings : public CRadioButtons {
 public:
  using CRadioButtons::CRadioButtons;
  bool Initialize(CToolTip* tooltip) override;

 private:
  std::unique_ptr<CCstHandler_ProFile> handler_;
};

class CComboBox_ProFile : public CComboBox {
 public:
  using CComboBox::CComboBox;
  bool Initialize(CToolTip* tooltip) override;
  void Update(uint8_t flags, bool changed) override;

 private:
  std::unique_ptr<CCstHandler_ProFile> handler_;
};

class CButton_BrowseProFile : public CButton {
 public:
  using CButton::CButton;
  LRESULT OnCommand(CMsgInfo* message) override;
  // The path feature is set only for a file that passes its check.
  void Browse();
};

// Restoring the defaults also empties both profile paths.
class CButton_DefaultProFile : public CButton {
 public:
  using CButton::CButton;
  int RunDefaultCommand() override;
};

// The image-type page's Defaults: the same as the profile page's, so that
// restoring a colour page's defaults forgets the profile files too.
class CButton_DefaultColor : public CButton_DefaultProFile {
 public:
  using CButton_DefaultProFile::CButton_DefaultProFile;
};

class CDlgProFileSettings : public CDspPropPage {
 public:
  using CDspPropPage::CDspPropPage;
  LRESULT OnSetActive(CMsgInfo* message) override;
};

// ---- the creator's rows and dialog classes of these dialogs ----

CCtrlBase* CreateDocumentInputControl(CSystemUIInfo* info, IDataMgr* data, const NString& item, HWND dialog,
                                       const NString& dialogLayout);
CDspDlg* CreateDocumentInputDialog(CSystemUIInfo* info, IDataMgr* data, bool editable, const NString& layoutName);
std::unique_ptr<CDspTab> CreateDocumentInputPage(CSystemUIInfo* info, IDataMgr* data, bool editable,
                                            const NString& layoutName);

}  // namespace Qzpf
