// The installable options list (option name and current setting; a
// double-click steps the setting on) with the controls that make the
// stored network address stale, and the printer communication buttons
// that ask the printer when they are switched on.
#pragma once

#include "framework/controls.h"

namespace Qzpf {

// Asks the printer for its configuration; true with its network address
// when the printer answered.
using PrinterQuery = bool (*)(IDataMgr* data, HWND owner, NString* address);
// The query the communication controls ask with instead of the printer
// (null: the printer, through the device probe).
void SetPrinterQuery(PrinterQuery query);

// Asks the printer and records the outcome: "NetworkAddress" becomes the
// address (empty when the query failed), and the communication switch of
// the printer's feature set becomes "On" or "Off".
void UpdateCommunicationSettings(IDataMgr* data, HWND owner);
// Records a query's outcome as UpdateCommunicationSettings does.
void RecordCommunicationOutcome(IDataMgr* data, bool answered, NString address);

class CListBox_OptionList : public CListBox {
 public:
  using CListBox::CListBox;
  void UpdateDisplayState(HWND window) override;
  using CListBox::UpdateDisplayState;
  LRESULT Refresh(CMsgInfo* message) override;
  LRESULT OnCommand(CMsgInfo* message) override;
  LRESULT OnDrawItem(DRAWITEMSTRUCT* item) override;
  // Steps the row's feature to its next selectable setting; true when the
  // setting changed.
  virtual bool OnDoubleClick(CMsgInfo* message);
  // The two columns of a row (list position).
  WString RowName(uint32_t position);
  WString RowSetting(uint32_t position);
};

class CComboBox_SettingsToChange : public CComboBox {
 public:
  using CComboBox::CComboBox;
  LRESULT OnCommand(CMsgInfo* message) override;
};

class CButton_DefaultOptions : public CButton {
 public:
  using CButton::CButton;
  int RunDefaultCommand() override;
};

class CRadioButtons_Option : public CRadioButtons {
 public:
  using CRadioButtons::CRadioButtons;
  virtual bool IsButtonChecked(const NString& item);
  virtual void UpdateCommunication();

 protected:
  // Asks the printer first when the button is checked, then selects the
  // checked button's option.
  LRESULT OnCommandAsking(CMsgInfo* message, const char* onButton);
};

class CRadioButtons_BiDirectionalCommunication : public CRadioButtons_Option {
 public:
  using CRadioButtons_Option::CRadioButtons_Option;
  LRESULT OnCommand(CMsgInfo* message) override {
    return OnCommandAsking(message, "RBN_D038_BiDirectionalCommunication_On");
  }
};

class CRadioButtons_GetTrayInfomation : public CRadioButtons_Option {
 public:
  using CRadioButtons_Option::CRadioButtons_Option;
  LRESULT OnCommand(CMsgInfo* message) override { return OnCommandAsking(message, "RBN_D038_GetTrayInfomation_On"); }
};

}  // namespace Qzpf
