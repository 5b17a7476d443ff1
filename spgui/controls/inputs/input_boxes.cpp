// The form, font size, mailbox, e-mail and colour correction inputs.
#include "controls/input_boxes.h"

#include <algorithm>
#include <climits>

#include "constraints/cst_message.h"
#include "framework/data_mgr_wiring.h"
#include "framework/input_checks.h"
#include "win/commdlg.h"
#include "win/locale.h"
#include "win/window.h"

namespace Qzpf {

namespace {

// Counts characters without the terminator; WindowText adds room for that itself.
constexpr int kFormTextMax = 255;
constexpr int kFontSizeTextMax = 15;

// The module list the message classes below are given for their strings. It stays empty without a
// data manager.
WString StringModules(IDataMgr* data) {
  WString modules;
  if (data) data->GetResourceDllName("String", &modules);
  return modules;
}

// The buffer holds one more than limit because GetWindowTextW counts the terminator in its size.
// It starts zeroed, so a null window or a failed read gives an empty string; longer text is cut to
// limit characters.
WString WindowText(HWND window, int limit) {
  std::vector<WCHAR> buffer(static_cast<size_t>(limit) + 1, 0);
  if (window) GetWindowTextW(window, buffer.data(), limit + 1);
  return buffer.data();
}

WString DisplayName(IDataMgr* data, const char* feature) {
  WString name;
  if (data) data->GetFeatureDisplayName(feature, &name);
  return name;
}

// The first value of a limit attribute, as written and as a number read
// with saturation (0 when absent).
int64_t Limit(IDataMgr* data, const NString& feature, const char* keyword, WString* text = nullptr) {
  std::vector<NString> values;
  // On this path *text is left untouched and the limit reads as 0. For a maximum length that means
  // any non-empty text is too long.
  if (!data || data->GetFeatureAttribute(feature, keyword, &values) != S_OK || values.empty()) return 0;
  if (text) *text = Utf8ToWide(values[0]);
  const NString& v = values[0];
  size_t i = 0;
  const bool negative = i < v.size() && v[i] == '-';
  if (i < v.size() && (v[i] == '-' || v[i] == '+')) ++i;
  int64_t n = 0;
  // Capping at each step keeps n within INT32_MAX, so n * 10 can't overflow 64 bits however long
  // the digits run, and callers may narrow the result to int32_t. Reading stops at the first other
  // character: "-12x" gives -12.
  for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) n = std::min<int64_t>(n * 10 + (v[i] - '0'), INT32_MAX);
  return negative ? -n : n;
}

}  // namespace

// Accepts a non-empty run of the digits 0 to 9 and nothing else, no sign or blank. *value is
// written on success alone; numbers beyond INT32_MAX are stored as INT32_MAX.
bool ReadDigits(const WString& text, int64_t* value) {
  if (text.empty()) return false;
  int64_t n = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return false;
    n = std::min<int64_t>(n * 10 + (c - u'0'), INT32_MAX);
  }
  *value = n;
  return true;
}

// ---- form boxes ----

LRESULT CEditBox_Form::OnCommand(CMsgInfo* message) {
  // The text is committed when the dialog closes, not while it is typed.
  return message->message == WM_COMMAND && HIWORD(message->wParam) == EN_UPDATE ? 1 : 0;
}

// Returning false keeps the dialog open. Valid text goes to the display information and is
// committed from there; invalid text brings a message and puts the focus back in the box.
bool CEditBox_Form::CanClose() {
  CDspInfo* info = GetDspInfo();
  // A dimmed or hidden box keeps what is stored: there is nothing the
  // user typed to check.
  if (!info || info->GetDisplayState() != kStateNormal) return true;
  const WString text = WindowText(window_, kFormTextMax);
  if (IsValidText(text)) {
    // Unchanged text is neither set nor committed, so closing the dialog without an edit writes
    // nothing here.
    if (text != info->GetText()) {
      info->SetText(text);
      info->Commit();
    }
    return true;
  }
  CFacadeMessageHost host(data_);
  const NString feature = GetFeatureName();
  // The folder box has a message of its own; the other form boxes share the second one.
  if (feature == "FormFolder") CCstMessage_24(&host, StringModules(data_), dialog_, feature).Show();
  else CCstMessage_41(&host, StringModules(data_), dialog_, feature).Show();
  if (window_) SetFocus(window_);
  return false;
}

// The button's name decides which option receives the file name. The folder goes to "FormFolder"
// for either button.
NString CButton_BrowseForm::NameFeature() { return name_ == "BTN_D053_Browse" ? "FormOverlayName" : "FormName"; }

// The refresh is posted after a cancelled selection too, as Browse reports no result.
LRESULT CButton_BrowseForm::OnCommand(CMsgInfo* message) {
  Browse();
  message->PostRefresh();
  return 1;
}

// Repeats the file dialog until the selection passes ValidateSelection or the user cancels, then
// stores folder and extensionless name as two options. Cancelling leaves both options as they
// were.
void CButton_BrowseForm::Browse() {
  CCommOpenFileDlg dialog;
  dialog.owner = window_ ? window_ : dialog_;
  dialog.SetFlags(OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
  const WString pattern = DisplayName(data_, "FormBrowseFilter");
  WString description = DisplayName(data_, "FormBrowseFileType");
  // The description's text is filled in, never used as a format.
  const size_t at = description.find(u"%s");
  // Replaces the two characters of the first "%s"; a description without one is used as it stands.
  if (at != WString::npos) description.replace(at, 2, pattern);
  dialog.AddFilter(description, pattern);
  WString start;
  if (data_) data_->GetOptionW("FormFolder", &start);
  dialog.SetInitialFolder(start);
  dialog.SetTitle(DisplayName(data_, "FormBrowseTitle"));
  WString folder, name;
  for (;;) {
    // Emptied each round so that nothing of a refused selection carries over into the next.
    folder.clear();
    name.clear();
    if (!ShowFileDialog(&dialog, &folder, &name)) return;
    // Cuts at the last dot: "form.v2.prn" becomes "form.v2", and a name without a dot is kept
    // whole. This comes before validation, so the length limit applies to the name as it will be
    // stored.
    const size_t dot = name.rfind(u'.');
    if (dot != WString::npos) name.resize(dot);
    if (ValidateSelection(folder, name)) break;
    CFacadeMessageHost host(data_);
    CCstMessage_48(&host, StringModules(data_), dialog_).Show();
  }
  // ValidateSelection lets an entirely empty selection through, so it has to be stopped here or it
  // would overwrite the stored form.
  if (folder.empty() && name.empty()) return;
  // data_ can't be null at this point: without it both length limits are 0, and any selection that
  // isn't empty would have been refused above.
  data_->SetOptionW("FormFolder", folder);
  data_->SetOptionW(NameFeature(), name);
}

// Checks folder length, the name's characters and the name's length against the feature the button
// writes. Lengths are counted in UTF-16 units. A limit attribute that can't be read counts as 0
// and so refuses any non-empty part.
bool CButton_BrowseForm::ValidateSelection(const WString& folder, const WString& name) {
  if (folder.empty() && name.empty()) return true;
  const NString nameFeature = NameFeature();
  const int64_t folderMax = Limit(data_, "FormFolder", "*MaxLength:");
  const int64_t nameMax = Limit(data_, nameFeature, "*MaxLength:");
  CCheckStringCode check(data_, nameFeature);
  return static_cast<int64_t>(folder.size()) <= folderMax && check.IsValid(name) &&
         static_cast<int64_t>(name.size()) <= nameMax;
}

// ---- font size ----

bool ParseFontSize(const WString& text, const WString& separator, int32_t minimum, int32_t maximum,
                   WString* stored) {
  // Each character of separator counts as a separator by itself. An empty separator matches
  // nothing, so the text must then be all digits.
  auto isSeparator = [&](char16_t c) { return !separator.empty() && separator.find(c) != WString::npos; };
  // With every other character refused here, the ReadDigits calls below receive digits alone and
  // their results needn't be tested.
  for (char16_t c : text)
    if ((c < u'0' || c > u'9') && !isSeparator(c)) return false;
  WString whole = text, fraction;
  size_t at = WString::npos;
  for (size_t i = 0; i < text.size(); ++i)
    if (isSeparator(text[i])) {
      at = i;
      break;
    }
  // Splits at the first separator and refuses a second one. Just one digit after it is kept, so
  // "10.59" is read as 10 and 5, and "10." has no fraction.
  if (at != WString::npos) {
    whole = text.substr(0, at);
    for (size_t i = at + 1; i < text.size(); ++i)
      if (isSeparator(text[i])) return false;
    if (at + 1 < text.size()) fraction = text.substr(at + 1, 1);
  }
  // A missing side counts as 0: ".5" is read as 0 and 5, and empty text as 0, which then has to
  // pass the range check like any number.
  int64_t i = 0, f = 0;
  if (!whole.empty()) ReadDigits(whole, &i);
  if (!fraction.empty()) ReadDigits(fraction, &f);
  // Integer division rounds the fraction down to a half, and working in tenths avoids floating
  // point. "10.7" becomes 105 and is stored as "10.5"; "10.4" becomes 100 and is stored as "10".
  // The range test sees the rounded value, and the stored text uses a point whatever separator was
  // typed.
  const int64_t tenths = (f / 5) * 5 + i * 10;
  if (tenths < static_cast<int64_t>(minimum) * 10 || tenths > static_cast<int64_t>(maximum) * 10) return false;
  *stored = Utf8ToWide(std::to_string(i)) + (f >= 5 ? u".5" : u"");
  return true;
}

// Checks length, syntax and range, then writes the normalised text from ParseFontSize, not the
// text as typed. As with the form boxes, a box that isn't in its normal state closes unchecked.
bool CEditComboBox_FontSize::CanClose() {
  CDspInfo* info = GetDspInfo();
  if (!info || info->GetDisplayState() != kStateNormal) return true;
  const WString text = WindowText(window_, kFontSizeTextMax);
  // A null output buffer of size 0 makes the call return the number of bytes needed, so the length
  // limit is applied to the text in the ANSI code page and not to its UTF-16 length.
  const int bytes = WideCharToMultiByte(GetACP(), 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                        nullptr, nullptr);
  // The user's separator, as the framework keeps it for every box that
  // shows a decimal number.
  WString separator;
  if (!data_ || data_->GetOptionW("DecimalComma", &separator) != S_OK || separator.empty()) separator = u".";
  const NString feature = GetFeatureName();
  WString stored;
  if (bytes > info->GetMaxLength() ||
      !ParseFontSize(text, separator, static_cast<int32_t>(Limit(data_, feature, "*MinValue:")),
                     static_cast<int32_t>(Limit(data_, feature, "*MaxValue:")), &stored)) {
    ShowRangeError();
    return false;
  }
  data_->SetOptionW(feature, stored);
  return true;
}

// Shows the limits as the attributes spell them, not the numbers Limit parsed from them. A limit
// that can't be read leaves its place in the message empty.
void CEditComboBox_FontSize::ShowRangeError() {
  WString minimum, maximum;
  const NString feature = GetFeatureName();
  Limit(data_, feature, "*MinValue:", &minimum);
  Limit(data_, feature, "*MaxValue:", &maximum);
  CFacadeMessageHost host(data_);
  CCstMessage_01(&host, StringModules(data_), dialog_)
      .ShowWithArgs(StripAccelerators(GetFeatureDisplayName()), minimum, maximum);
}

// ---- mailbox number ----

void CEditBox_MailBoxNumber::SetEditText(const WString& text) {
  // Zero appears as an empty box, which matches IsInputRejected accepting empty text.
  CEditBox_Value::SetEditText(text == u"0" ? WString() : text);
}

// True means the typed text is refused. The number is multiplied by factor_ before the range
// check, so the limits are in the scaled unit: with a factor of 10, a typed 5 is compared as 50.
bool CEditBox_MailBoxNumber::IsInputRejected(WString* text) {
  if (text->empty()) return false;
  CDspInfo* info = GetDspInfo();
  int64_t number = 0;
  if (!info || !ReadDigits(*text, &number)) return true;
  const int64_t value = number * factor_;
  return value < info->GetMinValue() || value > info->GetMaxValue();
}

// ---- e-mail address ----

bool CEditBox_EmailAddress::IsValidText(const WString& text) {
  CDspInfo* info = GetDspInfo();
  if (!info || static_cast<int64_t>(text.size()) > info->GetMaxLength()) return false;
  // 33 to 126 is printable ASCII without the space. Empty text passes, since all_of is true for an
  // empty range.
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= 33 && c <= 126; });
}

// As long as no address is stored, or it can't be read, the control is dimmed without asking the
// general rules; after that they decide.
uint32_t CCstHandler_EmailAddressOk::GetFeatureAction(const NString& feature) {
  WString address;
  if (!data_ || data_->GetOptionW("EMailAddress", &address) != S_OK || address.empty()) return dmgr::kCstDimOut;
  return CCstHandler_ControlRule::GetFeatureAction(feature);
}

// ---- colour correction ----

void CComboBox_RGBColorCorrection::UpdateDisplayState(HWND window) {
  NString mode;
  // In this mode the state is set directly and the base class isn't consulted, as its own update
  // could enable the box again. If the mode can't be read, the base class decides.
  if (data_ && data_->GetOption("GraphicsMode", &mode) == S_OK && mode == "General") {
    SetDisplayState(kStateDisabled, window);
    return;
  }
  CComboBox::UpdateDisplayState(window);
}

}  // namespace Qzpf
