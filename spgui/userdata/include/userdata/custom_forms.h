// The custom paper forms dialog: the printer's stored forms in a list,
// the entered form's name and size, and the buttons and check boxes that
// store, share and delete forms in the process-wide form store (CForm:
// shared forms in the spooler's forms, the user's own in the per-user
// registry). The state between the controls is kept in the dialog's
// settings (CustomFormName, CustomFormWidth, CustomFormLength in tenths of
// a millimetre, ShareCustomForm, AddCustomForm, CustomFormListView,
// CustomFormSizeInfo, SaveCustomForm).
#pragma once

#include <memory>
#include <vector>

#include "framework/controls.h"
#include "framework/data_mgr_wiring.h"
#include "framework/edit_controls.h"
#include "model/forms.h"

namespace Qzpf {

// ---- the settings of the entered form ----

// The record's name, size, sharing and option name into the settings.
void ApplyFormRecord(IDataMgr* data, const FormRecord& form);
// A new form of the default name and an A4 sheet, shared, none selected.
void ResetCustomFormSettings(IDataMgr* data);
// True when the length is at least the width; otherwise the user is told,
// the two are swapped in the settings and the answer is false (also when
// either cannot be read).
bool EnsureWidthNotAboveLength(IDataMgr* data, HWND owner);
// The entered form as a record: sizes in thousandths of a millimetre, the
// printable area the whole sheet.
FormRecord BuildFormRecord(IDataMgr* data);
// The part of a form's display text from its last "(" on (empty without).
WString SizePartOf(const WString& displayText);

// ---- the rules of the store ----

// Counts and limits of the two stores and the user's rights on shared
// forms, as the rules read them.
struct FormRoom {
  size_t user = 0, shared = 0;
  uint32_t maxUser = 0, maxShared = 0;
  int access = 3;  // 1 may not add shared forms, 2 may add, 3 may change
  bool SharedFull() const { return shared >= maxShared; }
  bool UserFull() const { return user >= maxUser; }
  static FormRoom Of(CForm& forms);
};

// A handler over the dialog's own constraint handler (not owned) that
// answers some questions itself.
class CFormCstHandler : public CForwardingCstHandler {
 public:
  CFormCstHandler(IDataMgr* data, CForm* forms) : CForwardingCstHandler(data->GetCstHandler()), data_(data), forms_(forms) {}

 protected:
  IDataMgr* data_;
  CForm* forms_;
};

// Turning "add as a new form" on: refused when the form has no room,
// asked when only the user's store has room, turned into a per-user form
// for a user who may not change shared forms.
class CCstHandler_AddCustomForm : public CFormCstHandler {
 public:
  using CFormCstHandler::CFormCstHandler;
  bool CheckOptionChange(const void* devmode, uint32_t size, const NString& feature, const NString& option,
                         dmgr::CWhyCstInfo* info) override;
  bool FindFinalSolutions(const void* devmode, uint32_t size, const NString& feature, const NString& option,
                          dmgr::CFinalSolutionsInfo* info) override;
};

// The share check box is dimmed for a user who may not change shared
// forms, and while a new form can only go to the user's store.
class CCstHandler_ShareCustomForm : public CFormCstHandler {
 public:
  using CFormCstHandler::CFormCstHandler;
  uint32_t GetFeatureAction(const NString& feature) override;
};

// Delete is dimmed for a shared form the user may not change and for a
// printer form.
class CCstHandler_DeleteCustomForm : public CFormCstHandler {
 public:
  using CFormCstHandler::CFormCstHandler;
  uint32_t GetFeatureAction(const NString& feature) override;
};

// The messages of the add check box: "WARNING_99" asks whether to add the
// form for the user only, "WARNING_100" says the form has no room; other
// keys are the engine's messages.
std::unique_ptr<dmgr::ICstMessageCreator> MakeAddCustomFormMessages(IDataMgr* data, HWND owner);

// ---- sizes, their range text and the picture ----

// Limits of the entered form, tenths of a millimetre.
struct FormLimits {
  int32_t minWidth = 0, maxWidth = 0, minLength = 0, maxLength = 0;
};
// From the description's "*MinValue:" and "*MaxValue:" of the two sizes.
bool ReadFormLimits(IDataMgr* data, FormLimits* limits);
// A PostScript printer's custom page size range: "ParamCustomPageSize" of
// "PageSize"'s "CustomPageSize" (width minimum and maximum, height minimum
// and maximum in micrometres), minima rounded up and maxima down to
// tenths of a millimetre. False when the description has no such range.
bool ReadPSFormLimits(IDataMgr* data, FormLimits* limits);
// True when the printer's language ("PDLKind") is PostScript.
bool IsPostScriptPrinter(IDataMgr* data);
// A number with `divisor`'s places of fraction through the string
// module's pattern ("%1.%2"); divisor 0: the whole number.
WString FormatFixedPoint(IDataMgr* data, const WString& modules, int32_t value, int32_t divisor);
// A length in the unit (0 millimetres, 1 inches, 2 points) and the unit's
// text.
void FormatFormLength(IDataMgr* data, const WString& modules, int unit, int32_t tenths, WString* number,
                      WString* unitText);
// "Width a to b unit, length c to d unit" through the string module.
WString BuildFormRangeText(IDataMgr* data, const WString& modules, int unit, const FormLimits& limits);
// One search for a rectangle of the reference sheet's proportions from
// `rect` (origin 0,0), moving one edge a pixel at a time: 0 narrowing,
// 1 widening, 2 lowering, 3 heightening; true when it found one.
bool FitPreviewRect(int kind, double referenceWidth, double referenceLength, RECT* rect);
// The form's rectangle in the picture: the reference grows by a tenth
// until the form fits inside it.
struct PreviewBox {
  int32_t right = 0, bottom = 0;
  int growths = 0;
};
PreviewBox PreviewBoxOf(double referenceWidth, double referenceLength, int32_t width, int32_t length,
                        int32_t clientWidth, int32_t clientHeight);

// ---- controls ----

class CListView_FormList : public CCtrlBase {
 public:
  CListView_FormList(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name);
  ~CListView_FormList() override;
  LRESULT Fill(CMsgInfo* message) override;
  LRESULT Refresh(CMsgInfo* message) override;
  LRESULT OnItemChanged(CMsgInfo* message) override;
  const std::vector<FormRecord>& Forms() const { return forms_; }

 private:
  void Rebuild();
  std::vector<FormRecord> forms_;
  HIMAGELIST images_ = nullptr;
  CForm* store_;
  bool filling_ = false;
};

class CEditBox_CustomFormName : public CEditBoxMBCS {
 public:
  using CEditBoxMBCS::CEditBoxMBCS;
  LRESULT OnCommand(CMsgInfo* message) override;
  LRESULT OnTextChanged(CMsgInfo* message) override;
  LRESULT OnKillFocus(CMsgInfo* message) override;
  bool IsValidText(const WString& text) override;
};

class CStaticText_FormSizeInfo : public CStaticText {
 public:
  CStaticText_FormSizeInfo(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name)
      : CStaticText(info, data, dialog, name, 0, NString()) {}
  LRESULT Refresh(CMsgInfo* message) override;
};

class CButton_SaveCustomForm : public CButton {
 public:
  CButton_SaveCustomForm(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name,
                         const NString& container);
  LRESULT OnCommand(CMsgInfo* message) override;
  void Update(uint8_t flags, bool changed) override;

 private:
  // A stored form of the record's name: a system form's name is refused,
  // a user form is replaced when the user agrees.
  bool ConfirmReplaceForm(const FormRecord& form, uint64_t flags);
  CForm* store_;
};

class CButton_DeleteCustomForm : public CButton {
 public:
  CButton_DeleteCustomForm(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name,
                           const NString& container);
  bool Initialize(CToolTip* tooltip) override;
  LRESULT OnCommand(CMsgInfo* message) override;

 private:
  CForm* store_;
  std::unique_ptr<CCstHandler_DeleteCustomForm> handler_;
};

class CCheckBox_AddCustomForm : public CCheckBox {
 public:
  CCheckBox_AddCustomForm(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name);
  bool Initialize(CToolTip* tooltip) override;
  LRESULT OnCommand(CMsgInfo* message) override;

 private:
  CForm* store_;
  std::unique_ptr<CCstHandler_AddCustomForm> handler_;
};

class CCheckBox_ShareCustomForm : public CCheckBox {
 public:
  CCheckBox_ShareCustomForm(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name);
  bool Initialize(CToolTip* tooltip) override;

 private:
  CForm* store_;
  std::unique_ptr<CCstHandler_ShareCustomForm> handler_;
};

class CCstHandler_Decimal_CustomForm : public CFormCstHandler {
 public:
  using CFormCstHandler::CFormCstHandler;
  // The sizes of a shared form the user may not change, or of a printer
  // form, are dimmed.
  uint32_t GetFeatureAction(const NString& feature) override;
};

class CSpinEditBox_Decimal_CustomForm : public CSpinEditBox_Decimal {
 public:
  CSpinEditBox_Decimal_CustomForm(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name);
  bool Initialize(CToolTip* tooltip) override;
  LRESULT OnCommand(CMsgInfo* message) override;
  LRESULT Refresh(CMsgInfo* message) override;
  // A PostScript printer's boxes range over its custom page size.
  void GetDisplayRange(int32_t* maximum, int32_t* minimum) override;

 private:
  // The box's part of the PostScript range; false when there is none.
  bool LoadPSLimits();

  CForm* store_;
  std::unique_ptr<CCstHandler_Decimal_CustomForm> handler_;
  WString remembered_;
  bool postScript_ = false;
  int32_t psMinimum_ = 0, psMaximum_ = 0;  // tenths of a millimetre; 0 until loaded
};

class CStaticText_FormInfo : public CStaticText {
 public:
  CStaticText_FormInfo(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name)
      : CStaticText(info, data, dialog, name, 0, NString()) {}
  LRESULT Fill(CMsgInfo* message) override;
  LRESULT Refresh(CMsgInfo* message) override;

 private:
  WString shown_;
  int unit_ = 0;
  FormLimits limits_;
  bool haveLimits_ = false;
};

class CBitmapCtrl_CustomFormPreview : public CBitmapCtrl {
 public:
  CBitmapCtrl_CustomFormPreview(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name)
      : CBitmapCtrl(info, data, dialog, name, 3) {}
  LRESULT Fill(CMsgInfo* message) override;
  LRESULT Refresh(CMsgInfo* message) override;
  LRESULT WindowProc(CMsgInfo* message) override;

 private:
  HBRUSH brush_ = nullptr;
  double referenceWidth_ = 0, referenceLength_ = 0;
};

// ---- the dialog ----

class CDlgCustomForm : public CDspDlg {
 public:
  CDlgCustomForm(CSystemUIInfo* info, IDataMgr* data, const NString& layoutName, bool editable);
  LRESULT OnInitDialog(CMsgInfo* message) override;
  LRESULT OnOK(CMsgInfo* message) override;
  void CreateControls() override;

 private:
  CForm* store_;
};

// Adds the makers of the dialogs of the user's data to the dialog factory.
void InstallUserDataDialogs();

// The form store of the data manager's printer.
CForm& FormStoreOf(IDataMgr* data);

}  // namespace Qzpf
