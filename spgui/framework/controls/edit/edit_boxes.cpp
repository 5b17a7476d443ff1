// The edit boxes: text, integer, length and spin boxes.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "constraints/cst_message.h"
#include "framework/data_mgr_wiring.h"
#include "framework/edit_controls.h"
#include "framework/input_checks.h"
#include "framework/resource_texts.h"
#include "win/locale.h"
#include "win/commctrl.h"
#include "win/window.h"

namespace Qzpf {

namespace {

constexpr int kEditTextMax = 1024;

// Leading sign and digits up to the first other character; beyond the
// 32-bit range the number stops at the range's end.
int32_t ReadInteger(const WString& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    if (value > static_cast<int64_t>(INT32_MAX) + 1) value = static_cast<int64_t>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

WString Decimal(int64_t value) { return Utf8ToWide(std::to_string(value)); }

int64_t Clamp32(int64_t value) { return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : value; }

}  // namespace

int GetUnits(IDataMgr* data) {
  NString unit;
  if (!data || data->GetOption("Units", &unit) != S_OK) return 0;
  if (unit == "Inches") return 1;
  if (unit == "Point") return 2;
  return 0;
}

int32_t StoredToShown(int32_t stored, int unit) {
  const int64_t v = std::llabs(static_cast<int64_t>(stored));
  int64_t shown = v;
  if (unit == 1) shown = (v * 1000 / 254 + 5) / 10;
  else if (unit == 2) shown = ((v * 1000 / 254) * 72 / 100 + 5) / 10;
  return static_cast<int32_t>(Clamp32(stored < 0 ? -shown : shown));
}

int32_t ShownToStored(int32_t shown, int unit) {
  const int64_t s = std::llabs(static_cast<int64_t>(shown));
  int64_t stored = s;
  if (unit == 1) stored = (s * 254 / 10 + 5) / 10;
  else if (unit == 2) stored = ((s * 1000 / 72) * 254 / 100 + 5) / 10;
  return static_cast<int32_t>(Clamp32(shown < 0 ? -stored : stored));
}

WString ToEditLines(const WString& text) {
  WString lines;
  for (char16_t c : text) {
    if (c == u'\n') lines += u'\r';
    lines += c;
  }
  return lines;
}

// ---- text boxes ----

LRESULT CEditBox::OnCommand(CMsgInfo* message) {
  switch (HIWORD(message->wParam)) {
    case EN_KILLFOCUS: return OnKillFocus(message);
    case EN_UPDATE: return OnTextChanged(message);
    default: return 0;
  }
}

void CEditBox::UpdateValue() {
  ShowValue();
  CDspInfo* info = GetDspInfo();
  if (window_ && info) SendMessageW(window_, EM_LIMITTEXT, static_cast<WPARAM>(std::max(0, info->GetMaxLength())), 0);
  const NString feature = GetFeatureName();
  singleRanges_ = ReadByteList(data_, feature, "*MinMaxSb:");
  singleExcluded_ = ReadByteList(data_, feature, "*InhibitCharsSb:");
  doubleRanges_ = ReadByteList(data_, feature, "*MinMaxDb:");
  doubleExcluded_ = ReadByteList(data_, feature, "*InhibitCharsDb:");
}

void CEditBox::UpdateState() {
  ShowText();
  UpdateDisplayState();
}

void CEditBox::ShowText() {
  if (window_ && GetDspInfo()) SetWindowTextW(window_, GetDspInfo()->GetText().c_str());
}

WString CEditBox::GetEditText() {
  WCHAR buffer[kEditTextMax] = {};
  if (window_) GetWindowTextW(window_, buffer, kEditTextMax);
  return buffer;
}

bool CEditBox::IsValidText(const WString& text) {
  CDspInfo* info = GetDspInfo();
  return info && static_cast<int64_t>(text.size()) <= info->GetMaxLength();
}

LRESULT CEditBox::OnTextChanged(CMsgInfo* message) {
  CDspInfo* info = GetDspInfo();
  if (!info) return 1;
  const WString text = GetEditText();
  if (text == info->GetText()) return 1;
  if (IsValidText(text)) {
    info->SetText(text);
    if (info->Commit()) message->PostRefresh();
  } else {
    SendMessageW(window_, EM_UNDO, 0, 0);
  }
  SendMessageW(window_, EM_EMPTYUNDOBUFFER, 0, 0);
  return 1;
}

LRESULT CEditBox::OnKillFocus(CMsgInfo* message) {
  CDspInfo* info = GetDspInfo();
  if (!info) return 1;
  WString text = GetEditText();
  if (!IsInputRejected(&text)) {
    info->SetText(text);
    if (info->Commit()) message->PostRefresh();
  }
  return 1;
}

// ---- coded text boxes ----

bool CEditBox::CheckCoded(const WString& text, bool allowDouble, bool countBytes) {
  CDspInfo* info = GetDspInfo();
  if (!info) return false;
  if (!countBytes && static_cast<int64_t>(text.size()) > info->GetMaxLength()) return false;
  const UINT codePage = data_ ? GetDescriptionCodePage(data_->GetDeviceModelMgr()) : 0;
  const int size = WideCharToMultiByte(codePage, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                       nullptr);
  if (size <= 0) return true;
  if (countBytes && size > info->GetMaxLength()) return false;
  if (singleRanges_.empty() && (!allowDouble || doubleRanges_.empty())) return true;
  std::vector<char> bytes(static_cast<size_t>(size), 0);
  BOOL defaulted = FALSE;
  WideCharToMultiByte(codePage, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                      &defaulted);
  if (defaulted) return false;
  for (size_t i = 0; i < bytes.size();) {
    const uint8_t byte = static_cast<uint8_t>(bytes[i]);
    if (!IsDBCSLeadByteEx(codePage, byte)) {
      bool inRange = false;
      for (size_t r = 0; r + 1 < singleRanges_.size() && !inRange; r += 2)
        inRange = byte >= singleRanges_[r] && byte <= singleRanges_[r + 1];
      if (!inRange || std::find(singleExcluded_.begin(), singleExcluded_.end(), byte) != singleExcluded_.end())
        return false;
      ++i;
      continue;
    }
    if (!allowDouble || i + 1 >= bytes.size() || doubleRanges_.size() % 4 != 0) return false;
    const uint32_t code = byte * 256u + static_cast<uint8_t>(bytes[i + 1]);
    bool inRange = false;
    for (size_t r = 0; r + 3 < doubleRanges_.size() && !inRange; r += 4)
      inRange = code >= doubleRanges_[r] * 256u + doubleRanges_[r + 1] &&
                code <= doubleRanges_[r + 2] * 256u + doubleRanges_[r + 3];
    if (!inRange) return false;
    for (size_t e = 0; e + 1 < doubleExcluded_.size(); e += 2)
      if (code == doubleExcluded_[e] * 256u + doubleExcluded_[e + 1]) return false;
    i += 2;
  }
  return true;
}

bool CEditBox::CanCloseCoded() {
  CDspInfo* info = GetDspInfo();
  if (!info || info->GetDisplayState() != kStateNormal || IsValidText(GetEditText())) return true;
  std::vector<NString> message;
  if (data_ && data_->GetFeatureAttribute(GetFeatureName(), "*ErrMsgID:", &message) == S_OK && !message.empty()) {
    WString modules;
    data_->GetResourceDllName("String", &modules);
    CFacadeMessageHost host(data_);
    CMessage box(&host, modules, dialog_, kStyleWarning);
    // The description's text is shown as it is, never as a format.
    box.AddText(Utf8ToWide(message[0]), {});
    box.Show();
  }
  if (window_) SetFocus(window_);
  return false;
}

bool CEditBoxSBCS::IsValidText(const WString& text) { return CheckCoded(text, false, false); }
bool CEditBoxSBCS::CanClose() { return CanCloseCoded(); }
bool CEditBoxMBCS::IsValidText(const WString& text) { return CheckCoded(text, true, true); }
bool CEditBoxMBCS::CanClose() { return CanCloseCoded(); }

// ---- integer boxes ----

bool CEditBox_Value::IsInputRejected(WString* text) {
  CDspInfo* info = GetDspInfo();
  if (!info || text->empty()) return true;
  for (char16_t c : *text)
    if (c != u'-' && (c < u'0' || c > u'9')) return true;
  if (*text == u"-") {
    if (info->GetMinValue() < 0) return false;
    text->clear();
    return true;
  }
  if (*text == u"-0") {
    *text = u"-";
    return true;
  }
  const int32_t n = ReadInteger(*text);
  const int64_t v = static_cast<int64_t>(n) * factor_;
  if (v > info->GetMaxValue() || v < info->GetMinValue()) return true;
  const WString canonical = Decimal(n);
  if (*text != canonical) *text = canonical;
  return false;
}

void CEditBox_Value::UpdateState() {
  if (GetDspInfo()) SetValueText(GetDspInfo()->GetValue());
  UpdateDisplayState();
}

void CEditBox_Value::ShowText() {
  if (GetDspInfo()) SetValueText(GetDspInfo()->GetValue());
}

LRESULT CEditBox_Value::OnTextChanged(CMsgInfo*) {
  if (!IsValidText(GetEditText())) SendMessageW(window_, EM_UNDO, 0, 0);
  SendMessageW(window_, EM_EMPTYUNDOBUFFER, 0, 0);
  return 1;
}

LRESULT CEditBox_Value::OnKillFocus(CMsgInfo* message) {
  CDspInfo* info = GetDspInfo();
  if (!info) return 1;
  WString text = GetEditText();
  if (IsInputRejected(&text)) {
    ShowRangeError();
    SetValueText(info->GetValue());
    SetFocus(window_);
    return 1;
  }
  info->SetValue(ToStoredValue(ReadInteger(text)));
  SetValueText(info->GetValue());
  if (info->Commit()) message->PostRefresh();
  return 1;
}

bool CEditBox_Value::CanClose() {
  CDspInfo* info = GetDspInfo();
  if (!info || info->GetDisplayState() != kStateNormal) return true;
  WString text = GetEditText();
  if (!IsInputRejected(&text)) return true;
  SetValueText(info->GetValue());
  ShowRangeError();
  SetFocus(window_);
  return false;
}

void CEditBox_Value::SetValueText(int32_t value) { SetEditText(Decimal(ToShownValue(value))); }

void CEditBox_Value::SetEditText(const WString& text) {
  SetDlgItemTextW(dialog_, controlId_, text.c_str());
  if (window_) SendMessageW(window_, EM_SETSEL, text.size(), static_cast<LPARAM>(text.size()));
}

void CEditBox_Value::GetDisplayRange(int32_t* maximum, int32_t* minimum) {
  CDspInfo* info = GetDspInfo();
  *maximum = info ? ToStoredValue(info->GetMaxValue()) : 0;
  *minimum = info ? ToStoredValue(info->GetMinValue()) : 0;
}

WString CEditBox_Value::FormatValue(int32_t value) { return Decimal(value); }

void CEditBox_Value::ShowRangeError() {
  int32_t maximum = 0, minimum = 0;
  GetDisplayRange(&maximum, &minimum);
  WString name = StripAccelerators(GetFeatureDisplayName());
  const size_t placeholder = name.find(u"%s");
  if (placeholder != WString::npos) name.resize(placeholder);
  WString modules;
  if (data_) data_->GetResourceDllName("String", &modules);
  CFacadeMessageHost host(data_);
  CCstMessage_01(&host, modules, dialog_).ShowWithArgs(name, FormatValue(minimum), FormatValue(maximum));
}

// ---- length boxes ----

CEditBox_Decimal::CEditBox_Decimal(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name,
                                   uint32_t suffixId, uint16_t digits)
    : CEditBox_Value(info, data, dialog, name, suffixId), digits_(digits) {
  factor_ = 10;
  if (data_ && data_->GetOptionW("DecimalComma", &separator_) != S_OK) separator_.clear();
  if (separator_.empty()) separator_ = u".";
}

int32_t CEditBox_Decimal::GetScale() {
  switch (GetUnits(data_)) {
    case 1: return factor_ * 10;
    case 2: return factor_ / 10;
    default: return factor_;
  }
}

int CEditBox_Decimal::GetDigits() {
  switch (GetUnits(data_)) {
    case 1: return digits_ + 1;
    case 2: return digits_ > 0 ? digits_ - 1 : 0;
    default: return digits_;
  }
}

WString CEditBox_Decimal::FormatValue(int32_t shown) {
  const int32_t scale = std::max<int32_t>(1, GetScale());
  const int digits = GetDigits();
  const int64_t magnitude = std::llabs(static_cast<int64_t>(shown));
  if (digits == 0) return Decimal(shown / scale);
  int64_t unit = 1;
  for (int i = 0; i < digits; ++i) unit *= 10;
  const int64_t fraction = (magnitude % scale) / std::max<int64_t>(1, scale / unit);
  WString fractionText = Decimal(fraction);
  while (static_cast<int>(fractionText.size()) < digits) fractionText.insert(fractionText.begin(), u'0');
  return (shown < 0 ? WString(u"-") : WString()) + Decimal(magnitude / scale) + separator_ + fractionText;
}

void CEditBox_Decimal::GetDisplayRange(int32_t* maximum, int32_t* minimum) {
  CDspInfo* info = GetDspInfo();
  const int unit = GetUnits(data_);
  *maximum = info ? StoredToShown(info->GetMaxValue(), unit) : 0;
  *minimum = info ? StoredToShown(info->GetMinValue(), unit) : 0;
}

bool CEditBox_Decimal::IsInputRejected(WString* text) {
  int32_t maximum = 0, minimum = 0;
  GetDisplayRange(&maximum, &minimum);
  const int digits = GetDigits();
  const int32_t scale = std::max<int32_t>(1, GetScale());
  if (text->empty()) return digits > 0 || minimum < 0;
  const NString narrow = WideToUtf8(*text);
  const NString separator = WideToUtf8(separator_);
  for (unsigned char byte : narrow) {
    bool allowed = !separator.empty() && byte == static_cast<unsigned char>(separator[0]);
    for (size_t i = 0; !allowed && i + 1 < singleRanges_.size(); i += 2)
      allowed = byte >= singleRanges_[i] && byte <= singleRanges_[i + 1];
    if (!allowed) return true;
  }
  const size_t at = text->find(separator_);
  int64_t shown = 0;
  if (at == WString::npos) {
    shown = static_cast<int64_t>(scale) * ReadInteger(*text);
  } else {
    WString fraction = text->substr(at + separator_.size());
    if (static_cast<int>(fraction.size()) > digits) return true;
    size_t places = 0;
    for (int32_t s = scale; s > 1; s /= 10) ++places;
    while (fraction.size() < places) fraction += u'0';
    shown = std::llabs(static_cast<int64_t>(ReadInteger(text->substr(0, at)))) * scale + ReadInteger(fraction);
    if ((*text)[0] == u'-') shown = -shown;
  }
  if (shown > maximum || shown < minimum) return true;
  shown_ = static_cast<int32_t>(shown);
  return false;
}

void CEditBox_Decimal::SetValueText(int32_t shown) { SetEditText(FormatValue(shown)); }

void CEditBox_Decimal::UpdateValue() {
  CEditBox::UpdateValue();
  if (titleId_ != 0) SetDlgItemTextW(dialog_, titleId_, GetDisplayText().c_str());
  if (window_) SendMessageW(window_, EM_LIMITTEXT, 0, 0);
}

void CEditBox_Decimal::UpdateState() {
  CDspInfo* info = GetDspInfo();
  if (info) {
    shown_ = StoredToShown(info->GetValue(), GetUnits(data_));
    SetValueText(shown_);
  }
  UpdateDisplayState();
}

void CEditBox_Decimal::Update(uint8_t, bool) {
  UpdateValue();
  UpdateState();
}

WString CEditBox_Decimal::GetDisplayText() {
  WString text = CCtrlBase::GetDisplayText();
  const size_t placeholder = text.find(u"%s");
  if (placeholder == WString::npos) return text;
  static const char* const kUnitNames[] = {"Units_Millimeter", "Units_Inches", "Units_Points"};
  WString unit, format;
  if (data_) {
    data_->GetFeatureDisplayName(kUnitNames[GetUnits(data_)], &unit);
    data_->GetFeatureDisplayName("InputRange", &format);
  }
  int32_t maximum = 0, minimum = 0;
  GetDisplayRange(&maximum, &minimum);
  // The range format is the description's text: its placeholders are
  // filled here in order, never handed to a formatting function.
  const WString inserts[] = {FormatValue(minimum), FormatValue(maximum), unit};
  WString range;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u's') {
      if (next < 3) range += inserts[next++];
      ++i;
    } else {
      range += format[i];
    }
  }
  if (range.size() > 127) range.resize(127);
  text = text.substr(0, placeholder) + range + text.substr(placeholder + 2);
  if (text.size() > 255) text.resize(255);
  text_ = text;
  return text;
}

LRESULT CEditBox_Decimal::OnKillFocus(CMsgInfo* message) {
  CDspInfo* info = GetDspInfo();
  if (!info) return 1;
  // A box that takes the focus back after its refusal makes the box the
  // focus was going to lose it again; were that one refused too, the two
  // would hand the focus to each other for ever. While one refusal is
  // shown, no other box refuses.
  static bool refusing = false;
  WString text = GetEditText();
  if (IsInputRejected(&text)) {
    if (refusing) return 1;
    refusing = true;
    SendMessageW(window_, EM_UNDO, 0, 0);
    ShowRangeError();
    SetFocus(window_);
    refusing = false;
    return 1;
  }
  int32_t stored = ShownToStored(shown_, GetUnits(data_));
  stored = std::min(std::max(stored, info->GetMinValue()), info->GetMaxValue());
  info->SetValue(stored);
  info->Commit();
  message->PostRefresh();
  return 1;
}

// ---- spin boxes ----

namespace {

int SpinIdOf(IDataMgr* data, const NString& name) {
  WString modules;
  uint32_t id = 0;
  if (data && data->GetResource(name, "SubResource", &modules, &id) == S_OK) return static_cast<int>(id);
  return 0;
}

bool InitializeSpin(CCtrlBase* control, bool bound, HWND spin) {
  if (bound || control->IsVisibleInLayout()) return bound;
  if (spin) control->SetDisplayState(kStateHidden, spin);
  else control->SetDisplayState(kStateHidden, nullptr);
  return false;
}

}  // namespace

CSpinEditBox::CSpinEditBox(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint32_t suffixId)
    : CEditBox_Value(info, data, dialog, name, suffixId), spinId_(SpinIdOf(data, name)) {}

bool CSpinEditBox::Initialize(CToolTip* tooltip) {
  return InitializeSpin(this, CEditBox_Value::Initialize(tooltip), GetDlgItem(dialog_, spinId_));
}

void CSpinEditBox::UpdateDisplayState(HWND window) {
  CEditBox_Value::UpdateDisplayState(window);
  if (!window && spinId_ != 0)
    if (HWND spin = GetDlgItem(dialog_, spinId_)) CEditBox_Value::UpdateDisplayState(spin);
}

bool CSpinEditBox::IsControlWindow(HWND window) {
  return CEditBox_Value::IsControlWindow(window) || (window && spinId_ != 0 && window == GetDlgItem(dialog_, spinId_));
}

void CSpinEditBox::UpdateValue() {
  CEditBox_Value::UpdateValue();
  CDspInfo* info = GetDspInfo();
  if (info && spinId_ != 0)
    SendDlgItemMessageW(dialog_, spinId_, UDM_SETRANGE32, static_cast<WPARAM>(ToShownValue(info->GetMinValue())),
                        static_cast<LPARAM>(ToShownValue(info->GetMaxValue())));
}

bool CSpinEditBox::IsInputRejected(WString* text) {
  WString plain;
  for (char16_t c : *text)
    if (c != u',') plain += c;
  *text = plain;
  return CEditBox_Value::IsInputRejected(text);
}

CSpinEditBox_Decimal::CSpinEditBox_Decimal(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name,
                                           uint32_t suffixId, uint16_t digits)
    : CEditBox_Decimal(info, data, dialog, name, suffixId, digits), spinId_(SpinIdOf(data, name)) {}

bool CSpinEditBox_Decimal::Initialize(CToolTip* tooltip) {
  return InitializeSpin(this, CEditBox_Decimal::Initialize(tooltip), GetDlgItem(dialog_, spinId_));
}

void CSpinEditBox_Decimal::UpdateDisplayState(HWND window) {
  CEditBox_Decimal::UpdateDisplayState(window);
  if (!window && spinId_ != 0)
    if (HWND spin = GetDlgItem(dialog_, spinId_)) CEditBox_Decimal::UpdateDisplayState(spin);
}

bool CSpinEditBox_Decimal::IsControlWindow(HWND window) {
  return CEditBox_Decimal::IsControlWindow(window) ||
         (window && spinId_ != 0 && window == GetDlgItem(dialog_, spinId_));
}

void CSpinEditBox_Decimal::UpdateValue() {
  CEditBox_Decimal::UpdateValue();
  int32_t maximum = 0, minimum = 0;
  GetDisplayRange(&maximum, &minimum);
  if (spinId_ != 0)
    SendDlgItemMessageW(dialog_, spinId_, UDM_SETRANGE32, static_cast<WPARAM>(minimum), static_cast<LPARAM>(maximum));
}

LRESULT CSpinEditBox_Decimal::OnDeltaPos(CMsgInfo* message) {
  const auto* change = reinterpret_cast<const NMUPDOWN*>(message->lParam);
  if (!change) return 1;
  WString text = GetEditText();
  IsInputRejected(&text);
  int64_t unit = 1;
  for (int i = 0; i < GetDigits(); ++i) unit *= 10;
  const int64_t step = std::max<int64_t>(1, GetScale() / unit);
  int32_t maximum = 0, minimum = 0;
  GetDisplayRange(&maximum, &minimum);
  int64_t shown = static_cast<int64_t>(shown_) + static_cast<int64_t>(change->iDelta) * step;
  shown = std::min<int64_t>(std::max<int64_t>(shown, minimum), maximum);
  shown_ = static_cast<int32_t>(shown);
  SetValueText(shown_);
  return 1;
}

bool CSpinEditBox_Decimal::CanClose() {
  CDspInfo* info = GetDspInfo();
  WString text = GetEditText();
  if (!info || !IsInputRejected(&text)) return true;
  SendMessageW(window_, EM_UNDO, 0, 0);
  WString restored = GetEditText();
  if (!IsInputRejected(&restored)) info->SetValue(ShownToStored(shown_, GetUnits(data_)));
  ShowRangeError();
  SetFocus(window_);
  return false;
}

// ---- editable drop-downs ----

CEditComboBox::CEditComboBox(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name, uint32_t suffixId)
    : CComboBox(info, data, dialog, name, suffixId),
      inner_(std::make_unique<CEditBoxMBCS>(info, data, dialog, name, 0)) {
  inner_->Initialize(nullptr);
}

LRESULT CEditComboBox::Fill(CMsgInfo* message) {
  inner_->Fill(message);
  return CComboBox::Fill(message);
}

bool CEditComboBox::CanClose() {
  if (!inner_->CanClose()) return false;
  WCHAR buffer[256] = {};
  if (window_) GetWindowTextW(window_, buffer, 256);
  if (data_) data_->SetOptionW(GetFeatureName(), buffer);
  return true;
}

void CEditComboBox::UpdateState() {
  if (CDspInfo* info = GetDspInfo()) {
    WString text;
    FormatText(&text, info->GetText());
    if (window_) SetWindowTextW(window_, text.c_str());
  }
  UpdateDisplayState();
}

void CEditComboBox::Update(uint8_t flags, bool changed) {
  CDspInfo* info = GetDspInfo();
  if (!info) return;
  if (flags & (1 | 4)) FillOptionList(this, window_, CB_RESETCONTENT, CB_ADDSTRING);
  // A typed value that is no option leaves the list without a selection.
  if ((flags != 0 || changed) && info->GetCurrentIndex() < info->GetOptionCount())
    SendMessageW(window_, CB_SETCURSEL, info->CountVisibleOptions(info->GetCurrentIndex()), 0);
  CCtrlBase::Update(flags, changed);
}

void CEditComboBox::FormatText(WString* out, const WString& text) {
  WString separator;
  if (data_) data_->GetFeatureDisplayName("DecimalComma", &separator);
  *out = text;
  if (separator.empty() || separator == u".") return;
  WString replaced;
  for (char16_t c : text) {
    if (c == u'.') replaced += separator;
    else replaced += c;
  }
  *out = replaced;
}

}  // namespace Qzpf
