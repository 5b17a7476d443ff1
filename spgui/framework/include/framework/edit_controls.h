// The edit boxes: free text, integers and lengths. Texts are committed as
// they are typed; numbers are checked and committed when the focus
// leaves; lengths are kept in tenths of a millimetre and shown in the
// unit of "Units" with the user's decimal separator. A rejected value
// brings the range message, keeps the focus in the box and stops the
// dialog from closing.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/controls.h"

namespace Qzpf {

// The unit of "Units": 0 millimetres (also for any unknown value),
// 1 inches, 2 points.
int GetUnits(IDataMgr* data);

// Lengths in tenths of a millimetre to the shown value of a unit and
// back, rounded as the boxes show them; the sign is kept.
int32_t StoredToShown(int32_t stored, int unit);
int32_t ShownToStored(int32_t shown, int unit);

// Every line feed as a carriage return and a line feed.
WString ToEditLines(const WString& text);

class CEditBox : public CCtrlBase {
 public:
  using CCtrlBase::CCtrlBase;
  bool Undo(CMsgInfo*) override {
    ShowText();
    return true;
  }
  LRESULT Fill(CMsgInfo* message) override { return Refresh(message); }
  LRESULT OnCommand(CMsgInfo* message) override;
  void UpdateValue() override;
  void UpdateState() override;
  virtual LRESULT OnTextChanged(CMsgInfo* message);
  virtual LRESULT OnKillFocus(CMsgInfo* message);
  virtual bool IsValidText(const WString& text);
  virtual void ShowText();
  virtual WString GetEditText();
  // True when the text may not be committed; a box may rewrite the text
  // into its canonical form while it tests it.
  virtual bool IsInputRejected(WString*) { return false; }

 protected:
  // The byte-range check of both coded boxes; `countBytes`: the limit
  // counts bytes of the code page, not characters.
  bool CheckCoded(const WString& text, bool allowDouble, bool countBytes);
  // The refusal of a coded box when the dialog closes.
  bool CanCloseCoded();

  std::vector<uint8_t> singleRanges_, singleExcluded_, doubleRanges_, doubleExcluded_;
};

// The window helper of the summary boxes: the right mouse button and the
// context menu do nothing in them; every other message goes on to the
// box's own procedure.
class CSubClass_Summary : public CSubClassBase {
 public:
  CSubClass_Summary() = default;
  CSubClass_Summary(const CSubClass_Summary&) = delete;
  CSubClass_Summary& operator=(const CSubClass_Summary&) = delete;
  // A helper that goes before its window gives the window back its own
  // procedure, so no message finds the helper afterwards.
  virtual ~CSubClass_Summary();
  LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A read-only box that sums settings up: when it gets the focus, the
// focus moves on to the next control and the menu the box names opens
// below it; once a menu was shown the settings are refreshed.
class CEditBox_Summary : public CEditBox {
 public:
  using CEditBox::CEditBox;
  LRESULT Fill(CMsgInfo* message) override;
  LRESULT OnCommand(CMsgInfo* message) override;
  bool Undo(CMsgInfo*) override { return true; }
  // The menu the box opens when it takes the focus; empty for none.
  virtual NString GetSummaryMenuName() { return NString(); }

 private:
  CSubClass_Summary subclass_;
};

// Text boxes whose characters keep to the byte ranges of their feature in
// the description's code page: single-byte characters only, or single-
// and double-byte ones (whose limit then counts bytes).
class CEditBoxSBCS : public CEditBox {
 public:
  using CEditBox::CEditBox;
  bool CanClose() override;
  bool IsValidText(const WString& text) override;
};

class CEditBoxMBCS : public CEditBox {
 public:
  using CEditBox::CEditBox;
  bool CanClose() override;
  bool IsValidText(const WString& text) override;
};

class CEditBox_Value : public CEditBox {
 public:
  using CEditBox::CEditBox;
  bool CanClose() override;
  void UpdateState() override;
  LRESULT OnTextChanged(CMsgInfo* message) override;
  LRESULT OnKillFocus(CMsgInfo* message) override;
  void ShowText() override;
  bool IsInputRejected(WString* text) override;
  virtual int32_t ToStoredValue(int32_t shown) { return static_cast<int32_t>(static_cast<int64_t>(shown) * factor_); }
  virtual int32_t ToShownValue(int32_t stored) { return factor_ != 0 ? stored / factor_ : stored; }
  virtual void SetValueText(int32_t value);
  virtual void SetEditText(const WString& text);
  virtual void SetFactor(int32_t factor) { factor_ = factor; }
  virtual int32_t GetFactor() { return factor_; }
  virtual void GetDisplayRange(int32_t* maximum, int32_t* minimum);
  virtual WString FormatValue(int32_t value);
  virtual void ShowRangeError();

 protected:
  int32_t factor_ = 1;
};

// A length box, shown in the unit of "Units".
class CEditBox_Decimal : public CEditBox_Value {
 public:
  // `digits`: decimals shown in millimetres (0 or 1).
  CEditBox_Decimal(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint32_t suffixId,
                   uint16_t digits);
  void UpdateValue() override;
  void UpdateState() override;
  void Update(uint8_t flags, bool changed) override;
  WString GetDisplayText() override;
  LRESULT OnTextChanged(CMsgInfo*) override { return 1; }
  LRESULT OnKillFocus(CMsgInfo* message) override;
  void ShowText() override { UpdateState(); }
  bool IsInputRejected(WString* text) override;
  void SetValueText(int32_t shown) override;
  void GetDisplayRange(int32_t* maximum, int32_t* minimum) override;
  WString FormatValue(int32_t shown) override;
  virtual int32_t GetScale();
  int GetDigits();
  int32_t GetShownValue() const { return shown_; }

 protected:
  int32_t shown_ = 0;
  uint16_t digits_;
  WString separator_;
};

class CSpinEditBox : public CEditBox_Value {
 public:
  CSpinEditBox(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint32_t suffixId);
  bool Initialize(CToolTip* tooltip) override;
  void UpdateDisplayState(HWND window) override;
  using CEditBox_Value::UpdateDisplayState;
  bool IsControlId(int id) override { return CEditBox_Value::IsControlId(id) || (id != 0 && id == spinId_); }
  bool IsControlWindow(HWND window) override;
  void UpdateValue() override;
  bool IsInputRejected(WString* text) override;
  virtual int GetSpinId() { return spinId_; }

 private:
  int spinId_ = 0;
};

class CSpinEditBox_Decimal : public CEditBox_Decimal {
 public:
  CSpinEditBox_Decimal(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint32_t suffixId,
                       uint16_t digits);
  bool Initialize(CToolTip* tooltip) override;
  void UpdateDisplayState(HWND window) override;
  using CEditBox_Decimal::UpdateDisplayState;
  bool IsControlId(int id) override { return CEditBox_Decimal::IsControlId(id) || (id != 0 && id == spinId_); }
  bool IsControlWindow(HWND window) override;
  bool CanClose() override;
  LRESULT OnDeltaPos(CMsgInfo* message) override;
  void UpdateValue() override;
  virtual int GetSpinId() { return spinId_; }

 private:
  int spinId_ = 0;
};

// An editable drop-down over a text feature that also lists options: a
// choice from the list is an option change, a typed value is stored as
// typed when the dialog closes.
class CEditComboBox : public CComboBox {
 public:
  CEditComboBox(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint32_t suffixId);
  bool CanClose() override;
  LRESULT Fill(CMsgInfo* message) override;
  void UpdateState() override;
  void Update(uint8_t flags, bool changed) override;
  // Decimal points in the user's separator.
  void FormatText(WString* out, const WString& text) override;

 private:
  std::unique_ptr<CEditBoxMBCS> inner_;
};

}  // namespace Qzpf
