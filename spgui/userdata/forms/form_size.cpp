// The size of the form being entered: its two boxes, the text of the
// allowed range and the picture of the form beside the largest one.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "constraints/cst_message.h"
#include "userdata/custom_forms.h"
#include "win/wingdi.h"

namespace Qzpf {

namespace {

// Turns form sizes into what the dialog shows: number and unit texts, the allowed range, the
// preview picture and the two size boxes. Limits come from the printer's description, by one path
// for PostScript printers and another for the rest, and are held in tenths of a millimetre
// whatever unit is displayed. The controls read the entered size from the shared settings, so a
// refresh is enough to bring them up to date. Typing in a size box enables Save and posts such a
// refresh, which must not disturb the text being typed.
constexpr UINT kFixedPointId = 50128;
constexpr UINT kRangeTextId = 20505;
constexpr UINT kMillimetresId = 13093;
constexpr UINT kInchesId = 20506;
constexpr UINT kPointsId = 35235;

WString Decimal(int64_t value) { return Utf8ToWide(std::to_string(value)); }

// The first value of a numeric attribute of a feature.
bool FirstNumber(IDataMgr* data, const char* feature, const char* keyword, int32_t* value) {
  // Only the first value counts, and text after its digits is ignored. On failure *value is left
  // alone, which lets callers preset a default.
  std::vector<NString> values;
  if (data->GetFeatureAttribute(feature, keyword, &values) != S_OK || values.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(values[0].c_str(), &end, 10);
  // strtol leaves end at the start when it finds no digits; without this test such a text would
  // pass as 0.
  if (end == values[0].c_str()) return false;
  *value = static_cast<int32_t>(v);
  return true;
}

// Micrometres to tenths of a millimetre, rounded up or down; a number
// beyond what 32-bit tenths hold stops at their limit.
int64_t ClampMicrometres(int64_t micrometres) {
  // The limit is chosen so that dividing by 100 lands within int32_t. It also keeps the negations
  // and the +99 in the two functions below from overflowing.
  constexpr int64_t kLimit = static_cast<int64_t>(INT32_MAX) * 100;
  return std::clamp<int64_t>(micrometres, -kLimit, kLimit);
}
int32_t TenthsUp(int64_t micrometres) {
  const int64_t m = ClampMicrometres(micrometres);
  // 76201 gives 763 and 76200 gives 762. Division truncates towards zero, which is already upwards
  // for negative values: -150 gives -1.
  return static_cast<int32_t>(m >= 0 ? (m + 99) / 100 : -(-m / 100));
}
int32_t TenthsDown(int64_t micrometres) {
  const int64_t m = ClampMicrometres(micrometres);
  // 76201 gives 762. Negative values need the extra 99 to move away from zero: -150 gives -2.
  return static_cast<int32_t>(m >= 0 ? m / 100 : -((-m + 99) / 100));
}

// The four numbers of a range record: a text "a,b,c,d" (blanks also
// separate) or four 32-bit numbers.
bool RangeRecord(uint32_t type, const void* value, uint32_t size, int64_t numbers[4]) {
  constexpr uint32_t kText = 5, kBytes = 7;
  if (!value) return false;
  if (type == kText || type == kBytes) {
    const char* chars = static_cast<const char*>(value);
    // The value need not end in a zero byte, so it is copied up to the first one or to size;
    // strtoll needs the terminator the copy supplies.
    const NString text(chars, std::find(chars, chars + size, '\0') - chars);
    const char* at = text.c_str();
    for (int i = 0; i < 4; ++i) {
      while (*at == ',' || *at == ' ' || *at == '\t') ++at;
      char* end = nullptr;
      numbers[i] = std::strtoll(at, &end, 10);
      // Fewer than four numbers fail the whole record, though the earlier entries of numbers are
      // then already written. Text after the fourth is ignored.
      if (end == at) return false;
      at = end;
    }
    return true;
  }
  // Any other type is taken as binary and needs at least 16 bytes; further bytes are ignored.
  if (size < 4 * sizeof(int32_t)) return false;
  int32_t record[4] = {};
  // Copying avoids reading through a pointer that may not be aligned for int32_t.
  std::memcpy(record, value, sizeof record);
  for (int i = 0; i < 4; ++i) numbers[i] = record[i];
  return true;
}

int UnitOfOption(const NString& option) {
  if (option == "Inches") return 1;
  if (option == "Point") return 2;
  // Any other option, an empty one included, means millimetres.
  return 0;
}

}  // namespace

// The whole part and the fraction are separate inserts, so the string module decides the
// separator. Value 805 with divisor 100 gives "8" and "5", and the fraction is padded to "05" for
// 8.05.
WString FormatFixedPoint(IDataMgr* data, const WString& modules, int32_t value, int32_t divisor) {
  if (divisor == 0) return Decimal(value);
  WString pattern;
  if (!data->LoadString(modules, kFixedPointId, &pattern)) pattern = u"%1.%2";
  int digits = 0;
  // Counts the decimal places of a divisor that is a power of ten: 100 gives 2.
  for (int32_t d = divisor; d > 1; d /= 10) ++digits;
  WString fraction = Decimal(std::llabs(static_cast<int64_t>(value % divisor)));
  while (static_cast<int>(fraction.size()) < digits) fraction.insert(fraction.begin(), u'0');
  return FormatInserts(pattern, {Decimal(value / divisor), fraction});
}

void FormatFormLength(IDataMgr* data, const WString& modules, int unit, int32_t tenths, WString* number,
                      WString* unitText) {
  WString text;
  switch (unit) {
    case 1: {
      // An inch is 254 tenths of a millimetre, so this computes thousandths of an inch and rounds
      // them half up to hundredths: 2100 gives 8267, then 827, shown as 8.27. The product is
      // 64-bit because 32 bits would overflow, and the sign is put back afterwards so that
      // negative values round alike.
      const int64_t hundredths = (std::llabs(static_cast<int64_t>(tenths)) * 1000 / 254 + 5) / 10;
      *number = FormatFixedPoint(data, modules, static_cast<int32_t>(tenths < 0 ? -hundredths : hundredths), 100);
      data->LoadString(modules, kInchesId, &text);
      break;
    }
    case 2:
      *number = Decimal(MmTenthsToPoints(tenths));
      data->LoadString(modules, kPointsId, &text);
      break;
    default:
      *number = FormatFixedPoint(data, modules, tenths, 10);
      data->LoadString(modules, kMillimetresId, &text);
      break;
  }
  *unitText = text;
}

// Each call rewrites unitText with the same text, as the unit is the same for all four. It is
// inserted twice, once after each pair of limits.
WString BuildFormRangeText(IDataMgr* data, const WString& modules, int unit, const FormLimits& limits) {
  WString pattern;
  if (!data->LoadString(modules, kRangeTextId, &pattern)) return WString();
  WString minWidth, maxWidth, minLength, maxLength, unitText;
  FormatFormLength(data, modules, unit, limits.minWidth, &minWidth, &unitText);
  FormatFormLength(data, modules, unit, limits.maxWidth, &maxWidth, &unitText);
  FormatFormLength(data, modules, unit, limits.minLength, &minLength, &unitText);
  FormatFormLength(data, modules, unit, limits.maxLength, &maxLength, &unitText);
  return FormatInserts(pattern, {minWidth, maxWidth, unitText, minLength, maxLength, unitText});
}

// Reading stops at the first missing number, with earlier fields already overwritten, so the
// limits count only when the result is true.
bool ReadFormLimits(IDataMgr* data, FormLimits* limits) {
  return FirstNumber(data, "CustomFormWidth", "*MinValue:", &limits->minWidth) &&
         FirstNumber(data, "CustomFormWidth", "*MaxValue:", &limits->maxWidth) &&
         FirstNumber(data, "CustomFormLength", "*MinValue:", &limits->minLength) &&
         FirstNumber(data, "CustomFormLength", "*MaxValue:", &limits->maxLength);
}

bool ReadPSFormLimits(IDataMgr* data, FormLimits* limits) {
  uint32_t type = 0, size = 0;
  const void* value = nullptr;
  int64_t range[4] = {};
  // The keyword is looked up in two spellings; the second is tried only when the first fails.
  if ((data->GetOptionAttributeRaw("PageSize", "CustomPageSize", "ParamCustomPageSize", &type, &value, &size) !=
           S_OK &&
       data->GetOptionAttributeRaw("PageSize", "CustomPageSize", "*ParamCustomPageSize:", &type, &value, &size) !=
           S_OK) ||
      !RangeRecord(type, value, size, range)) {
    return false;
  }
  // Rounding goes inwards, so no size in whole tenths that passes these limits lies outside the
  // printer's range: 76201 to 215999 micrometres becomes 763 to 2159.
  limits->minWidth = TenthsUp(range[0]);
  limits->maxWidth = TenthsDown(range[1]);
  limits->minLength = TenthsUp(range[2]);
  limits->maxLength = TenthsDown(range[3]);
  return true;
}

bool IsPostScriptPrinter(IDataMgr* data) {
  NString kind;
  // A setting that cannot be read counts as not PostScript.
  return data->GetOption("PDLKind", &kind) == S_OK && kind == "PS";
}

bool FitPreviewRect(int kind, double referenceWidth, double referenceLength, RECT* rect) {
  // Tenths become whole millimetres. References below 10 end up as 0 and are refused.
  const auto w = static_cast<int64_t>(referenceWidth / 10);
  const auto l = static_cast<int64_t>(referenceLength / 10);
  if (w <= 0 || l <= 0) return false;
  int64_t best = 0;
  while (true) {
    // Comparing cross products avoids division: the difference is 0 when right : bottom equals w :
    // l. A one-pixel step changes it by l for the right edge and by w for the bottom edge.
    const int64_t miss = std::llabs(static_cast<int64_t>(rect->right) * l - static_cast<int64_t>(rect->bottom) * w);
    // The search ends once a step makes the match worse. Narrowing a 100 by 100 square against 210
    // by 297 misses by 87 at width 71 and by 210 at width 70, where it stops.
    if (best > 0 && best < miss) break;
    best = miss;
    switch (kind) {
      case 0: --rect->right; break;
      case 1: ++rect->right; break;
      case 2: --rect->bottom; break;
      default: ++rect->bottom; break;
    }
    // As one edge moves steadily in one direction, these bounds also end a search that moves away
    // from the proportions.
    if (rect->right >= w || rect->bottom >= l || rect->right <= 0 || rect->bottom <= 0) return false;
  }
  return best < (kind < 2 ? w : l);
}

// ---- the limits text ----

LRESULT CStaticText_FormInfo::Fill(CMsgInfo* message) {
  NString defaultUnit;
  std::vector<NString> values;
  // limits_ may be partly overwritten when reading fails; haveLimits_ guards its use, so it is set
  // only after everything succeeded.
  const bool limits = IsPostScriptPrinter(data_) ? ReadPSFormLimits(data_, &limits_) : ReadFormLimits(data_, &limits_);
  if (!limits || data_->GetFeatureAttribute("Units", "*DefaultOption:", &values) != S_OK ||
      values.empty()) {
    return Refresh(message);
  }
  // A points setting is not recognised here; the Refresh that follows compares the current unit
  // and rebuilds the text.
  unit_ = values[0] == "Inches" ? 1 : 0;
  WString modules;
  data_->GetResourceDllName("String", &modules);
  shown_ = BuildFormRangeText(data_, modules, unit_, limits_);
  haveLimits_ = true;
  return Refresh(message);
}

LRESULT CStaticText_FormInfo::Refresh(CMsgInfo*) {
  NString option;
  data_->GetOption("Units", &option);
  const int unit = UnitOfOption(option);
  // The text is rebuilt only when the unit changes; otherwise the kept one is shown again.
  if (haveLimits_ && unit != unit_) {
    WString modules;
    data_->GetResourceDllName("String", &modules);
    unit_ = unit;
    shown_ = BuildFormRangeText(data_, modules, unit_, limits_);
  }
  if (window_) SetWindowTextW(window_, shown_.c_str());
  UpdateDisplayState();
  return 1;
}

// ---- the picture ----

LRESULT CBitmapCtrl_CustomFormPreview::Fill(CMsgInfo* message) {
  // Asks the dialog for its own background brush, so that the picture's ground matches it.
  brush_ = reinterpret_cast<HBRUSH>(SendMessageW(dialog_, WM_CTLCOLORDLG, 0, reinterpret_cast<LPARAM>(dialog_)));
  // The zeros stand when the description gives no maximum; FitPreviewRect and PreviewBoxOf both
  // refuse such references, and only the background is painted.
  int32_t width = 0, length = 0;
  FirstNumber(data_, "CustomFormWidth", "*MaxValue:", &width);
  FirstNumber(data_, "CustomFormLength", "*MaxValue:", &length);
  referenceWidth_ = width;
  referenceLength_ = length;
  if (window_) {
    RECT client{};
    GetClientRect(window_, &client);
    for (int kind = 0; kind < 4; ++kind) {
      RECT fit = client;
      // A fit larger than the present client area is passed over, so the size set here never
      // exceeds it. The first kind that passes wins.
      if (FitPreviewRect(kind, referenceWidth_, referenceLength_, &fit) && fit.right <= client.right &&
          fit.bottom <= client.bottom) {
        SetWindowPos(window_, nullptr, 0, 0, fit.right, fit.bottom, SWP_NOMOVE | SWP_NOZORDER);
        break;
      }
    }
  }
  return Refresh(message);
}

LRESULT CBitmapCtrl_CustomFormPreview::Refresh(CMsgInfo*) {
  // Without subclassing, WM_PAINT would not reach WindowProc and the form would not be drawn.
  Subclass();
  UpdateDisplayState();
  if (!window_) return 0;
  RECT rect{};
  GetRedrawRect(&rect);
  RedrawWindow(dialog_, &rect, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
  return 1;
}

LRESULT CBitmapCtrl_CustomFormPreview::WindowProc(CMsgInfo* message) {
  if (message->message != WM_PAINT) return CallPreviousProc(message);
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window_, &paint);
  if (dc) {
    RECT client{};
    GetClientRect(window_, &client);
    FillRect(dc, &client, brush_ ? brush_ : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The size is read at every paint, so invalidating the picture is all that is needed after a
    // change.
    int32_t w = 0, l = 0;
    data_->GetOptionInt("CustomFormWidth", &w);
    data_->GetOptionInt("CustomFormLength", &l);
    const PreviewBox box = PreviewBoxOf(referenceWidth_, referenceLength_, w, l, client.right, client.bottom);
    if (box.right > 0 && box.bottom > 0) {
      HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
      HGDIOBJ oldPen = SelectObject(dc, pen);
      HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
      Rectangle(dc, 0, 0, box.right, box.bottom);
      // The pen must be out of the device context before it can be deleted. The stock brush is not
      // deleted.
      SelectObject(dc, oldBrush);
      SelectObject(dc, oldPen);
      DeleteObject(pen);
    }
    EndPaint(window_, &paint);
  }
  return 0;
}

PreviewBox PreviewBoxOf(double referenceWidth, double referenceLength, int32_t width, int32_t length,
                        int32_t clientWidth, int32_t clientHeight) {
  PreviewBox box;
  double a = referenceWidth, b = referenceLength;
  // Without positive references there is nothing to draw the form against.
  if (a <= 0 || b <= 0) return box;
  // Both sides grow by the same factor to keep the proportions, and equality still grows, so the
  // form stays strictly inside. A 2100 by 2970 form against an equal reference grows once to 2310
  // by 3267; in a 100 by 141 area the box is 90 by 128.
  while (a <= width || b <= length) {
    a *= 1.1;
    b *= 1.1;
    ++box.growths;
  }
  box.right = static_cast<int32_t>(width / a * clientWidth);
  box.bottom = static_cast<int32_t>(length / b * clientHeight);
  return box;
}

// ---- the size boxes ----

uint32_t CCstHandler_Decimal_CustomForm::GetFeatureAction(const NString& feature) {
  uint32_t action = CFormCstHandler::GetFeatureAction(feature);
  NString selected;
  data_->GetOption("CustomFormListView", &selected);
  FormRecord form;
  // The same condition as in CCstHandler_DeleteCustomForm, so a form that cannot be deleted cannot
  // be resized either; change the two together.
  if (selected != "None" && forms_->FindByKey(selected, &form) && form.kind == 1 &&
      (forms_->GetDatabaseAccess() != 3 || form.spoolerFlags == 2) && action < dmgr::kCstDimOut) {
    action = dmgr::kCstDimOut;
  }
  return action;
}

CSpinEditBox_Decimal_CustomForm::CSpinEditBox_Decimal_CustomForm(CSystemUIInfo* info, IDataMgr* data, HWND dialog,
                                                                 const NString& name)
    : CSpinEditBox_Decimal(info, data, dialog, name, 3, 1), store_(&FormStoreOf(data)) {}

bool CSpinEditBox_Decimal_CustomForm::Initialize(CToolTip* tooltip) {
  NString feature;
  if (data_->GetFeature(GetName(), &feature) != S_OK) feature.clear();
  // The handler must exist before CDspInfo::Create receives its raw pointer; the member keeps it
  // alive with the box.
  handler_ = std::make_unique<CCstHandler_Decimal_CustomForm>(data_, store_);
  SetDspInfo(CDspInfo::Create(data_, feature, handler_.get()));
  if (!CSpinEditBox_Decimal::Initialize(tooltip)) return false;
  postScript_ = IsPostScriptPrinter(data_);
  if (!postScript_ || LoadPSLimits()) return true;
  // The dialog drops a box it cannot range; the window is left disabled
  // so that nothing can be typed where nothing would be kept.
  if (window_) EnableWindow(window_, FALSE);
  return false;
}

bool CSpinEditBox_Decimal_CustomForm::LoadPSLimits() {
  FormLimits limits;
  if (!ReadPSFormLimits(data_, &limits)) return false;
  NString feature;
  // One class serves both boxes, and the feature behind the control's name tells them apart.
  // Anything but CustomFormWidth takes the length limits.
  const bool width = data_->GetFeature(GetName(), &feature) == S_OK && feature == "CustomFormWidth";
  psMinimum_ = width ? limits.minWidth : limits.minLength;
  psMaximum_ = width ? limits.maxWidth : limits.maxLength;
  return true;
}

void CSpinEditBox_Decimal_CustomForm::GetDisplayRange(int32_t* maximum, int32_t* minimum) {
  if (!postScript_) return CSpinEditBox_Decimal::GetDisplayRange(maximum, minimum);
  // The unit is asked for on each call, so the range follows a change of units while the limits
  // stay in tenths.
  const int unit = GetUnits(data_);
  *maximum = StoredToShown(psMaximum_, unit);
  *minimum = StoredToShown(psMinimum_, unit);
}

LRESULT CSpinEditBox_Decimal_CustomForm::OnCommand(CMsgInfo* message) {
  if (HIWORD(message->wParam) == EN_CHANGE) {
    WString text = GetEditText();
    NString save;
    data_->GetOption("SaveCustomForm", &save);
    // Focus separates typing from text set by the program. Once Save is enabled, further
    // keystrokes post no more refreshes.
    if (text != remembered_ && GetFocus() == window_ && save == "Disable") {
      data_->SetOption("SaveCustomForm", "Enable");
      message->PostRefresh();
    }
    return 1;
  }
  return CSpinEditBox_Decimal::OnCommand(message);
}

LRESULT CSpinEditBox_Decimal_CustomForm::Refresh(CMsgInfo* message) {
  // The refresh that enabling Save brings leaves the text being typed.
  const WString text = GetEditText();
  // The first refresh after typing only records the text and skips the base class, which could
  // rewrite it. A later refresh with the same text goes through.
  if (GetFocus() == window_ && text != remembered_) {
    remembered_ = text;
    return 1;
  }
  remembered_ = text;
  return CSpinEditBox_Decimal::Refresh(message);
}

}  // namespace Qzpf
