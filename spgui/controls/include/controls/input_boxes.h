// The input boxes of the document dialogs with their own rules for what
// may be typed: the form folder and name boxes with their browse button,
// the font size in half points, the mailbox number, the e-mail address
// with its OK button, and the colour correction lists that general
// graphics grey.
#pragma once

#include <cstdint>

#include "controls/units_controls.h"
#include "framework/file_dialogs.h"

namespace Qzpf {

// A number read from decimal digits only: false for an empty text or any
// other character; a number beyond the 32-bit range stops at its end.
bool ReadDigits(const WString& text, int64_t* value);

// A form folder or name: committed only when the dialog closes; a text
// the feature's characters or length refuse keeps the dialog open.
class CEditBox_Form : public CEditBoxMBCS {
 public:
  using CEditBoxMBCS::CEditBoxMBCS;
  LRESULT OnCommand(CMsgInfo* message) override;
  bool CanClose() override;
};

// Chooses a form file: its folder and its name without the extension go
// into "FormFolder" and the dialog's name feature.
class CButton_BrowseForm : public CButton {
 public:
  using CButton::CButton;
  LRESULT OnCommand(CMsgInfo* message) override;
  virtual void Browse();
  virtual bool ValidateSelection(const WString& folder, const WString& name);
  // The dialog that shows the files; a test may replace it.
  virtual bool ShowFileDialog(CCommOpenFileDlg* dialog, WString* folder, WString* name) {
    return dialog->Show(folder, name);
  }
  NString NameFeature();
};

// The font size in half points: "10", "10.5"; the user's decimal
// separator is taken, a full stop always stored.
class CEditComboBox_FontSize : public CEditComboBox {
 public:
  using CEditComboBox::CEditComboBox;
  bool CanClose() override;

 private:
  void ShowRangeError();
};

// The font size text in its stored form, or false for a text the box
// refuses: digits and one separator, in tenths within min x 10 to
// max x 10.
bool ParseFontSize(const WString& text, const WString& separator, int32_t minimum, int32_t maximum,
                   WString* stored);

// The mailbox number: digits only, no sign; an empty box stores 0, and 0
// shows as an empty box.
class CEditBox_MailBoxNumber : public CEditBox_Value {
 public:
  using CEditBox_Value::CEditBox_Value;
  void SetEditText(const WString& text) override;
  bool IsInputRejected(WString* text) override;
};

// Printable ASCII without blanks, within the feature's length.
class CEditBox_EmailAddress : public CEditBox {
 public:
  using CEditBox::CEditBox;
  bool IsValidText(const WString& text) override;
};

// Dimmed while no e-mail address is stored.
class CCstHandler_EmailAddressOk : public CCstHandler_ControlRule {
 public:
  using CCstHandler_ControlRule::CCstHandler_ControlRule;
  uint32_t GetFeatureAction(const NString& feature) override;
};
using CButton_EmailAddressOk = CRuleControl<CButton, CCstHandler_EmailAddressOk>;

// Shown but greyed while the graphics mode is general; the state follows
// the graphics mode at every refresh, also when the list's own feature
// did not change.
class CComboBox_RGBColorCorrection : public CComboBox {
 public:
  using CComboBox::CComboBox;
  void UpdateDisplayState(HWND window) override;
  using CComboBox::UpdateDisplayState;
  void Update(uint8_t flags, bool changed) override {
    CComboBox::Update(flags, changed);
    UpdateDisplayState();
  }
};

// The controls of the units, folding, tab margin shift, paper size,
// installable options, communication and input dialogs' items, or null
// for a name they do not know.
CCtrlBase* CreateInputControl(CSystemUIInfo* info, IDataMgr* data, const NString& item, HWND dialog,
                              const NString& dialogLayout);

}  // namespace Qzpf
