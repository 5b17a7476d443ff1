// The texts the special pages list shows for an entry: all of them come
// from the dialog's resource strings and the description's display names.
#include <cstdio>
#include <cstdlib>

#include "model/data_mgr.h"
#include "specialpages/sp_element.h"

namespace Qzpf {

namespace {

constexpr UINT kFrontCoverPages = 54435, kBackCoverPages = 54436, kCoverKind = 54437, kInsertQuantity = 54438,
               kInsertKind = 54439, kExceptionKind = 54440, kCustomColour = 54444, kCustomType = 54445;
constexpr uint32_t kActionHide = 8;

// Gives an empty text when there is no data manager or the "String" modules are not found, so
// callers can join the result unchecked.
WString String(IDataMgr* data, UINT id) {
  WString modules, text;
  if (data && data->GetResourceModules("String", &modules)) data->LoadString(modules, id, &text);
  return text;
}

WString OptionName(IDataMgr* data, const NString& feature, const NString& option) {
  WString name;
  if (data) data->GetOptionDisplayName(feature, option, &name);
  return name;
}

WString FeatureName(IDataMgr* data, const NString& feature) {
  WString name;
  if (data) data->GetFeatureDisplayName(feature, &name);
  return name;
}

WString Decimal(int64_t value) { return Utf8ToWide(std::to_string(value)); }

// Works in thousandths of an inch and rounds to hundredths: 2100 (210.0 mm) gives 8267, and (8267
// + 5) / 10 is 827, or 8.27 inches. The 64-bit value keeps the product and the absolute value of
// the lowest int32_t from overflowing, and rounding the magnitude treats both signs alike.
int32_t HundredthsOfInch(int32_t tenths) {
  const int64_t v = std::llabs(static_cast<int64_t>(tenths));
  const int64_t h = (v * 1000 / 254 + 5) / 10;
  return static_cast<int32_t>(tenths < 0 ? -h : h);
}

WString Format(const char* format, double value) {
  char buffer[256];
  std::snprintf(buffer, sizeof(buffer), format, value);
  return Utf8ToWide(buffer);
}

}  // namespace

// Width and length come in tenths of a millimetre whatever the units: 2100 by 2970 in "Millimeter"
// with a comma as separator reads "210,0 x 297,0 mm". An unknown unit name gives an empty text.
WString FormatCustomSize(int32_t width, int32_t length, const std::string& units, IDataMgr* data) {
  WString separator;
  if (data) data->GetOptionW("DecimalComma", &separator);
  const char* format = nullptr;
  double w = 0, l = 0;
  WString unit;
  if (units == "Millimeter") {
    format = "%.1f", w = width / 10.0, l = length / 10.0, unit = u"mm";
  } else if (units == "Inches") {
    format = "%.2f", w = HundredthsOfInch(width) / 100.0, l = HundredthsOfInch(length) / 100.0, unit = u"Inches";
  } else if (units == "Point") {
    format = "%.0f", w = MmTenthsToPoints(width), l = MmTenthsToPoints(length), unit = u"Points";
  } else {
    return {};
  }
  WString first = Format(format, w);
  const size_t dot = first.find(u'.');
  if (dot != WString::npos) first.replace(dot, 1, separator);
  WString text = first + u" x " + Format(format, l) + u" " + unit;
  // The search runs from the end because the width keeps a dot when the separator is itself a dot;
  // the last one belongs to the length. Points are printed without decimals, so nothing is
  // replaced there.
  const size_t last = text.rfind(u'.');
  if (last != WString::npos) text.replace(last, 1, separator);
  return text;
}

WString GetTabNumberText(const CSPElement& element, IDataMgr* data) {
  const std::string& type = element.GetPaperType();
  if (type != "Tab1" && type != "Tab2" && type != "Tab1Exception" && type != "Tab2Exception") return {};
  int32_t number = 0;
  // The number comes from the data manager and not from the element, so every tab entry shows the
  // same one; it stays 0 without a data manager.
  if (data) data->GetOptionInt("NumberInSequence", &number);
  return FeatureName(data, "Parentheses_Left") + Decimal(number) + FeatureName(data, "Parentheses_Right");
}

WString CSPElement::GetPagesText(IDataMgr* data) const {
  switch (GetKind()) {
    case kSPKindFrontCover: return String(data, kFrontCoverPages);
    case kSPKindBackCover: return String(data, kBackCoverPages);
    case kSPKindInsert:
      // Page numbers start at 1; an insert page below that shows the "Before" option's name
      // instead of a number.
      return GetInsertPage() >= 1 ? Decimal(GetInsertPage()) : OptionName(data, "InsertOptions", "Before");
    case kSPKindException:
      // A range of 3 to 5 reads "3-5", while 3 to 3 reads just "3".
      if (GetFirstPage() < GetLastPage()) return Decimal(GetFirstPage()) + u"-" + Decimal(GetLastPage());
      return Decimal(GetFirstPage());
    default: return {};
  }
}

WString CSPElement::GetKindText(IDataMgr* data) const {
  switch (GetKind()) {
    case kSPKindFrontCover: case kSPKindBackCover: return String(data, kCoverKind);
    case kSPKindInsert: return String(data, kInsertKind);
    case kSPKindException: return String(data, kExceptionKind);
    default: return {};
  }
}

WString CSPElement::GetSettingsText(IDataMgr* data) const {
  const int32_t kind = GetKind();
  // This test and the code below rely on front cover being the lowest of the four kinds and
  // exception the highest.
  if (kind < kSPKindFrontCover || kind > kSPKindException) return {};
  WString text;
  const bool cover = kind == kSPKindFrontCover || kind == kSPKindBackCover;
  if (cover) text = OptionName(data, "CoverPrintingOptions", GetPrintingOptions()) + u"; ";
  if (kind == kSPKindInsert) text = String(data, kInsertQuantity) + Decimal(GetQuantity()) + u"; ";
  // A cover or insert fed from the inserter returns here without size, colour or type. When the
  // feature is hidden the paper is described instead; a missing data manager counts as not hidden.
  if ((cover || kind == kSPKindInsert) && GetTray8Inserter() == "On" &&
      (!data || data->GetFeatureAction("SPTray8Inserter") != kActionHide)) {
    return text + FeatureName(data, "SPTray8Inserter");
  }
  if (GetPaperSize() == "SpecifySize") text += FormatCustomSize(GetCustomWidth(), GetCustomLength(), GetUnits(), data);
  else text += OptionName(data, "SPPaperSize", GetPaperSize());
  text += u", ";
  if (GetPaperColor().find("Custom") != std::string::npos) text += String(data, kCustomColour);
  text += OptionName(data, "SPPaperColor", GetPaperColor()) + u", ";
  if (GetPaperType().find("Custom") != std::string::npos) text += String(data, kCustomType);
  text += OptionName(data, "SPPaperType", GetPaperType()) + GetTabNumberText(*this, data);
  // Duplex is put in front once the paper text is complete, so an exception reads duplex, then
  // size, colour and type. "None" adds nothing.
  if (kind == kSPKindException && GetExceptionDuplex() != "None")
    text = OptionName(data, "ExceptionDuplex", GetExceptionDuplex()) + u"; " + text;
  return text;
}

}  // namespace Qzpf
