// The trimmer and square-fold dialog. The finisher trims a booklet from
// the middle of the sheet outwards, so the width the user sees is half
// the paper's long edge minus the stored trim value; the same subtraction
// turns the shown value back into the stored one.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "constraints/cst_message.h"
#include "controls/document_dialogs.h"
#include "framework/data_mgr_wiring.h"
#include "framework/paper_info.h"
#include "framework/resource_texts.h"
#include "model/conversions.h"

namespace Qzpf {

namespace {

bool IsInches(IDataMgr* data) {
  NString units;
  return data && data->GetOption("Units", &units) == S_OK && units == "Inches";
}

// Tenths of a millimetre as hundredths of an inch, rounded half away.
int32_t ToHundredthsOfInch(int32_t v) {
  // The first division keeps one extra digit, which adding 5 and dividing by 10 then rounds away.
  // 254 gives 1000, then 1005 / 10 = 100, which is 1.00 inch; 2 gives 7, then 12 / 10 = 1. Working
  // on the magnitude makes negative values round the same way.
  const int64_t magnitude = (std::llabs(static_cast<int64_t>(v)) * 1000 / 254 + 5) / 10;
  return static_cast<int32_t>(v < 0 ? -magnitude : magnitude);
}

WString Decimal(int64_t value) { return Utf8ToWide(std::to_string(value)); }

}  // namespace

// The paper is found in two steps: the option of StandardPaperSize is itself the name of a
// feature, and that feature's option is the paper. The result is 0 on failure, so a caller that
// must tell a failure from an edge passes read.
int32_t StandardPaperLongEdge(IDataMgr* data, bool* read) {
  if (read) *read = false;
  NString sizeFeature, paper;
  if (!data || data->GetOption("StandardPaperSize", &sizeFeature) != S_OK || sizeFeature.empty() ||
      data->GetOption(sizeFeature, &paper) != S_OK || paper.empty() || !data->GetDeviceModelMgr())
    return 0;
  std::unique_ptr<CPaperInfo> info(CPaperInfo::Create(data->GetDeviceModelMgr(), paper));
  if (!info) return 0;
  if (read) *read = true;
  const int64_t longer = std::max(info->paperWidth, info->paperLength);
  // Adding 50 before dividing rounds to the nearest unit: 297049 becomes 2970 and 297050 becomes
  // 2971.
  return static_cast<int32_t>((longer + 50) / 100);
}

// The conversion is its own inverse while the edge stays the same. With an edge of 2970, a stored
// 100 is shown as 1385, and 1385 turns back into 100. The halving drops a remainder, but both
// directions use the same half, so nothing is lost on the way back.
int32_t ConvertTrimWidth(CDspInfo* info, int32_t value) {
  IDataMgr* data = info ? info->GetDataMgr() : nullptr;
  NString trim;
  if (!data || data->GetOption("BookletTrim", &trim) != S_OK) return 0;
  int32_t edge = 0;
  if (trim != "Off") {
    // While trimming is on, the edge comes from the current paper. When it is off, the edge
    // CDlgTrimmerSquareFold::OnOK last stored is used instead.
    edge = StandardPaperLongEdge(data);
  } else if (data->GetOptionInt("TrimWidthLongEdgeSize", &edge) != S_OK) {
    edge = 0;
  }
  return static_cast<int32_t>(static_cast<int64_t>(edge) / 2 - value);
}

bool CDspInfo_TrimWidth::UpdateCurrent() {
  IDataMgr* data = GetDataMgr();
  int32_t stored = 0;
  if (data) data->GetOptionInt(GetFeatureName(), &stored);
  const int32_t shown = ConvertTrimWidth(this, stored);
  // The comparison is made between shown values, so a change of paper counts as a change even when
  // the stored trim value is the same.
  if (shown == GetValue()) return false;
  SetValue(shown);
  return true;
}

bool CDspInfo_TrimWidth::Commit() {
  IDataMgr* data = GetDataMgr();
  if (!data) return false;
  int32_t stored = 0;
  data->GetOptionInt(GetFeatureName(), &stored);
  // The stored value is converted for the comparison, and nothing is written when the user's value
  // already matches it. The write below converts the other way with the same function.
  if (ConvertTrimWidth(this, stored) == GetValue()) return false;
  data->SetOptionInt(GetFeatureName(), ConvertTrimWidth(this, GetValue()));
  return true;
}

// The value must already be in the unit to be shown: hundredths for inches, tenths for
// millimetres. Refresh converts before calling. 105 gives "1.05" in inches and "10.5" in
// millimetres.
WString FormatTrimValue(IDataMgr* data, int32_t value) {
  const bool inches = IsInches(data);
  const int64_t divisor = inches ? 100 : 10;
  const int64_t magnitude = std::llabs(static_cast<int64_t>(value));
  WString fraction = Decimal(magnitude % divisor);
  // Without the leading zero, 105 hundredths would read "1.5" instead of "1.05".
  if (inches && fraction.size() < 2) fraction.insert(fraction.begin(), u'0');
  WString separator;
  if (!data || data->GetOptionW("DecimalComma", &separator) != S_OK) separator.clear();
  // The separator is the text of the DecimalComma feature; a point stands in when that is empty or
  // unreadable.
  if (separator.empty()) separator.assign(1, u'.');
  return Decimal(magnitude / divisor) + separator + fraction;
}

// Just the format is scanned, so a percent sign inside an argument is copied as it is. A "%s" with
// no argument left disappears, and a percent sign followed by anything else stays.
WString FormatText128(const WString& format, const std::vector<WString>& args) {
  WString text;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u's') {
      if (next < args.size()) text += args[next++];
      ++i;
    } else if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u'%') {
      text += u'%';
      ++i;
    } else {
      text += format[i];
    }
    // A text of more than 127 characters is given up entirely; the caller gets an empty text, not
    // a shortened one.
    if (text.size() > 127) return WString();
  }
  return text;
}

namespace {

// The trim width controls share their display information: it shows the
// stored value turned round.
template <class Control>
bool InitializeTrimWidth(Control* control, IDataMgr* data, CToolTip* tooltip) {
  // Display information that is already there means the control was set up before, so no second
  // object or tooltip is made.
  if (control->HasDspInfo()) return true;
  control->SetDspInfo(new CDspInfo_TrimWidth(data, nullptr));
  if (tooltip && control->GetWindow()) tooltip->AddTool(control->GetWindow());
  if (control->IsVisibleInLayout()) return true;
  control->SetDisplayState(kStateHidden, nullptr);
  return false;
}

}  // namespace

bool CSpinEditBox_TrimWidth::Initialize(CToolTip* tooltip) {
  if (!InitializeTrimWidth(this, data_, tooltip)) {
    // The spin buttons are a window of their own and would stay visible beside a hidden edit box.
    if (HWND spin = GetDlgItem(dialog_, GetSpinId())) SetDisplayState(kStateHidden, spin);
    return false;
  }
  return true;
}

bool CStaticText_DisplayTrimWidth::Initialize(CToolTip* tooltip) { return InitializeTrimWidth(this, data_, tooltip); }

LRESULT CStaticText_DisplayTrimWidth::Refresh(CMsgInfo*) {
  GetUpdateFlags();
  CDspInfo* info = GetDspInfo();
  if (!info || !data_) return 1;
  info->UpdateCurrent();
  int32_t minimum = info->GetMinValue();
  int32_t maximum = info->GetMaxValue();
  const bool inches = IsInches(data_);
  if (inches) {
    // The limits are converted before formatting, because FormatTrimValue just places the
    // separator and does not change units.
    minimum = ToHundredthsOfInch(minimum);
    maximum = ToHundredthsOfInch(maximum);
  }
  WString unit, format;
  data_->GetFeatureDisplayName(inches ? "Units_Inches" : "Units_Millimeter", &unit);
  data_->GetFeatureDisplayName("InputRange", &format);
  shown_ = FormatText128(format, {FormatTrimValue(data_, minimum), FormatTrimValue(data_, maximum), unit});
  SetText(shown_);
  if (GetControlId() != 0) SetDlgItemTextW(dialog_, GetControlId(), shown_.c_str());
  UpdateDisplayState();
  return 1;
}

LRESULT CCheckBox_TrimWidth::OnCommand(CMsgInfo* message) {
  CDspInfo* info = GetDspInfo();
  if (!info) return 1;
  std::unique_ptr<dmgr::ICstMessageCreator> creator = MakeMessageCreator();
  // The new state is read from the button itself and translated into an option index before it is
  // selected.
  const bool checked = IsDlgButtonChecked(dialog_, controlId_) == BST_CHECKED;
  info->Select(creator.get(), info->CountVisibleOptions(FindOptionIndex(checked)));
  if (!checked) {
    message->PostRefresh();
    return 1;
  }
  NString pdl, paper;
  LRESULT result = 1;
  if (data_->GetOption("PDLKind", &pdl) != S_OK) {
    result = 0;
  } else if (pdl == "PS") {
    // With the "PS" kind, a paper outside the list below gets a fixed output paper, Tabloid in
    // Letter regions and A3 elsewhere. Other kinds leave BookletOutputPaperSize as it is. A failed
    // read makes the result 0, but the refresh is still posted.
    if (data_->GetOption("PaperSize", &paper) != S_OK) {
      result = 0;
    } else {
      static const char* const kTrimmable[] = {"A3", "A4", "A5", "B4", "B5", "Statement", "Letter", "Tabloid"};
      const bool trimmable =
          std::any_of(std::begin(kTrimmable), std::end(kTrimmable), [&](const char* size) { return paper == size; });
      if (!trimmable) data_->SetOption("BookletOutputPaperSize", IsLetterRegion() ? "Tabloid" : "A3");
    }
  }
  message->PostRefresh();
  return result;
}

LRESULT CDlgTrimmerSquareFold::OnOK(CMsgInfo* message) {
  IDataMgr* data = GetDataMgr();
  // Apply comes first, so BookletTrim is read after it has run. If either step fails, the dialog
  // is not ended here.
  if (!Apply(message)) return 0;
  NString trim;
  if (!data || data->GetOption("BookletTrim", &trim) != S_OK) return 0;
  if (trim == "On") {
    bool read = false;
    const int32_t edge = StandardPaperLongEdge(data, &read);
    // This edge is what ConvertTrimWidth falls back on once trimming is off. It is written just
    // when the paper was really read; otherwise the 0 of a failed lookup would replace the last
    // good edge.
    if (read) data->SetOptionInt("TrimWidthLongEdgeSize", edge);
  }
  EndDialog(GetWindow(), IDOK);
  return 1;
}

}  // namespace Qzpf
