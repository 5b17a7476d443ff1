// The description's own watermarks: one option of "WaterMarkDefaultList"
// each, its attributes the values of the wm settings.
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "model/conversions.h"
#include "model/device_model.h"
#include "userdata/watermarks.h"

namespace Qzpf {
namespace {

// The GDI constants a description may name in a font attribute.
const std::unordered_map<NString, int32_t>& Symbols() {
  // Built on the first call and shared afterwards. Names must match exactly, including case.
  static const std::unordered_map<NString, int32_t> table = {
      {"FW_DONTCARE", 0}, {"FW_THIN", 100}, {"FW_EXTRALIGHT", 200}, {"FW_ULTRALIGHT", 200},
      {"FW_LIGHT", 300}, {"FW_NORMAL", 400}, {"FW_REGULAR", 400}, {"FW_MEDIUM", 500},
      {"FW_SEMIBOLD", 600}, {"FW_DEMIBOLD", 600}, {"FW_BOLD", 700}, {"FW_EXTRABOLD", 800},
      {"FW_ULTRABOLD", 800}, {"FW_HEAVY", 900}, {"FW_BLACK", 900},
      {"ANSI_CHARSET", 0}, {"BALTIC_CHARSET", 186}, {"CHINESEBIG5_CHARSET", 136}, {"DEFAULT_CHARSET", 1},
      {"EASTEUROPE_CHARSET", 238}, {"GB2312_CHARSET", 134}, {"GREEK_CHARSET", 161}, {"HANGUL_CHARSET", 129},
      {"MAC_CHARSET", 77}, {"OEM_CHARSET", 255}, {"RUSSIAN_CHARSET", 204}, {"SHIFTJIS_CHARSET", 128},
      {"SYMBOL_CHARSET", 2}, {"TURKISH_CHARSET", 162}, {"VIETNAMESE_CHARSET", 163}, {"JOHAB_CHARSET", 130},
      {"ARABIC_CHARSET", 178}, {"HEBREW_CHARSET", 177}, {"THAI_CHARSET", 222},
      {"OUT_CHARACTER_PRECIS", 2}, {"OUT_DEFAULT_PRECIS", 0}, {"OUT_DEVICE_PRECIS", 5},
      {"OUT_OUTLINE_PRECIS", 8}, {"OUT_PS_ONLY_PRECIS", 10}, {"OUT_RASTER_PRECIS", 6},
      {"OUT_STRING_PRECIS", 1}, {"OUT_STROKE_PRECIS", 3}, {"OUT_TT_ONLY_PRECIS", 7}, {"OUT_TT_PRECIS", 4},
      {"CLIP_CHARACTER_PRECIS", 1}, {"CLIP_DEFAULT_PRECIS", 0}, {"CLIP_DFA_DISABLE", 64},
      {"CLIP_EMBEDDED", 128}, {"CLIP_LH_ANGLES", 16}, {"CLIP_MASK", 15}, {"CLIP_DFA_OVERRIDE", 64},
      {"CLIP_STROKE_PRECIS", 2}, {"CLIP_TT_ALWAYS", 32},
      {"ANTIALIASED_QUALITY", 4}, {"CLEARTYPE_QUALITY", 5}, {"DEFAULT_QUALITY", 0}, {"DRAFT_QUALITY", 1},
      {"NONANTIALIASED_QUALITY", 3}, {"PROOF_QUALITY", 2},
      {"DEFAULT_PITCH", 0}, {"FIXED_PITCH", 1}, {"VARIABLE_PITCH", 2}, {"FF_DECORATIVE", 80},
      {"FF_DONTCARE", 0}, {"FF_MODERN", 48}, {"FF_ROMAN", 16}, {"FF_SCRIPT", 64}, {"FF_SWISS", 32},
  };
  return table;
}

// Leading blanks skipped, digits up to the first other character; an
// empty or non-numeric text is 0 (and so is "0x10").
int32_t DecimalNumber(const NString& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // One sign at most is taken, directly before the digits; "- 5" stops at the blank and gives 0.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // The limit is one above INT32_MAX, so that a negative text can still reach INT32_MIN.
    // "9999999999" stops at 2147483648 and is lowered to 2147483647 below, while "-9999999999"
    // gives -2147483648.
    if (value > 0x80000000LL) value = 0x80000000LL;  // saturate, never overflow
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

// The description names a keyword bare or in its "*Name:" form.
NString Starred(const char* keyword) { return NString("*") + keyword + ":"; }

}  // namespace

// Builds the list once: names_ keeps the order of the description and options_ leads from a name
// to its option. If the option list cannot be read, the object stays empty, and Apply then fails
// for every name.
CWaterMarkPreDef::CWaterMarkPreDef(IDataMgr* data) {
  std::vector<NString> options;
  if (!data || data->GetOptionList(feature_, &options, 0) != S_OK) return;
  for (const NString& option : options) {
    uint32_t type = 0, size = 0;
    const void* value = nullptr;
    // This call tests whether the option has a name in either form; an option without one is not
    // offered. The text itself is read by GetAttributeWide, which also handles the value's type.
    if (data->GetOptionAttributeRaw(feature_.c_str(), option.c_str(), "Name", &type, &value, &size) != S_OK &&
        data->GetOptionAttributeRaw(feature_.c_str(), option.c_str(), "*Name:", &type, &value, &size) != S_OK)
      continue;
    if (!value) continue;
    const WString name = GetAttributeWide(data, option, "Name");
    if (options_.count(name)) continue;  // a repeated name keeps its first option
    names_.push_back(name);
    options_[name] = option;
  }
}

bool CWaterMarkPreDef::Contains(const WString& name) { return options_.count(name) != 0; }
uint32_t CWaterMarkPreDef::GetCount() { return static_cast<uint32_t>(names_.size()); }
// The list comes from the description and does not grow, so the maximum is the present count and
// the argument is not needed.
uint32_t CWaterMarkPreDef::GetMaxCount(IDataMgr*) { return GetCount(); }

// Appends in the order of the description and keeps what the caller already has in the list.
void CWaterMarkPreDef::GetNames(WatermarkNames* names) {
  for (const WString& name : names_) names->push_back(name);
}

// Accepts a constant's name or a plain number: "FW_BOLD" gives 700 and "650" gives 650. An unknown
// name has no leading digits and so becomes 0.
int32_t CWaterMarkPreDef::ParseSymbol(const NString& text) {
  const auto found = Symbols().find(text);
  return found != Symbols().end() ? found->second : DecimalNumber(text);
}

// Joins the parts between bars: "FIXED_PITCH|FF_MODERN" is 1 | 48 = 49. Parts are looked up as
// they stand, so a blank beside a bar keeps a name from being found and that part adds 0. An empty
// text gives 0.
int32_t CWaterMarkPreDef::ParseFlags(const NString& text) {
  int32_t value = 0;
  size_t start = 0;
  for (;;) {
    const size_t bar = text.find('|', start);
    value |= ParseSymbol(text.substr(start, bar == NString::npos ? NString::npos : bar - start));
    if (bar == NString::npos) return value;
    start = bar + 1;
  }
}

// Tries the bare keyword, then the starred one, and returns the first value. The list is cleared
// in between so that nothing from the first attempt is taken for a result of the second. A missing
// attribute comes back as an empty text, which callers cannot tell from an empty value.
NString CWaterMarkPreDef::GetAttributeText(IDataMgr* data, const NString& option, const char* keyword) {
  std::vector<NString> values;
  if ((data->GetOptionAttribute(feature_, option, keyword, &values) == S_OK && !values.empty()) ||
      (values.clear(), data->GetOptionAttribute(feature_, option, Starred(keyword), &values) == S_OK &&
                           !values.empty()))
    return values.front();
  return NString();
}

bool CWaterMarkPreDef::GetAttributeBool(IDataMgr* data, const NString& option, const char* keyword) {
  // The comparison is exact, so "TRUE", "1" and a missing attribute all count as false.
  return GetAttributeText(data, option, keyword) == "True";
}

WString CWaterMarkPreDef::GetAttributeWide(IDataMgr* data, const NString& option, const char* keyword) {
  uint32_t type = 0, size = 0;
  const void* value = nullptr;
  // A successful call with a null value counts as a miss, so the starred keyword is tried as well.
  if ((data->GetOptionAttributeRaw(feature_.c_str(), option.c_str(), keyword, &type, &value, &size) != S_OK ||
       !value) &&
      (data->GetOptionAttributeRaw(feature_.c_str(), option.c_str(), Starred(keyword).c_str(), &type, &value,
                                   &size) != S_OK ||
       !value))
    return WString();
  // size counts bytes, so half of it is the number of UTF-16 units: 10 bytes hold at most 5.
  // Reading ends at the terminator or at the size, whichever comes first, so the value need not be
  // terminated.
  if (type == kAttrWide) {
    const auto* text = static_cast<const char16_t*>(value);
    size_t count = 0;
    while (count < size / 2 && text[count]) ++count;
    return WString(text, count);
  }
  // Narrow values are taken as UTF-8 and are bounded by size in the same way.
  if (type == kAttrText || type == kAttrBytes) {
    const auto* text = static_cast<const char*>(value);
    size_t count = 0;
    while (count < size && text[count]) ++count;
    return Utf8ToWide(NString(text, count));
  }
  // Other value types go through the text form of the attribute.
  return Utf8ToWide(GetAttributeText(data, option, keyword));
}

int32_t CWaterMarkPreDef::GetAttributeInt(IDataMgr* data, const NString& option, const char* keyword) {
  return DecimalNumber(GetAttributeText(data, option, keyword));
}

void CWaterMarkPreDef::ReadFont(IDataMgr* data, const NString& option, LOGFONTW* font) {
  // Clearing the whole structure supplies the terminator of the face name, which is copied without
  // one below. It also gives every byte a defined value before Apply stores the structure as
  // binary data.
  std::memset(font, 0, sizeof(LOGFONTW));
  font->lfHeight = GetAttributeInt(data, option, "FontHeight");
  font->lfWidth = GetAttributeInt(data, option, "FontWidth");
  font->lfEscapement = GetAttributeInt(data, option, "FontEscapement");
  font->lfOrientation = GetAttributeInt(data, option, "FontOrientation");
  // Weight may be a constant's name or a number; the four sizes and angles above it are plain
  // numbers, where a name would give 0.
  font->lfWeight = ParseSymbol(GetAttributeText(data, option, "FontWeight"));
  font->lfItalic = GetAttributeBool(data, option, "FontItalic") ? 1 : 0;
  font->lfUnderline = GetAttributeBool(data, option, "FontUnderline") ? 1 : 0;
  font->lfStrikeOut = GetAttributeBool(data, option, "FontStrikeOut") ? 1 : 0;
  // The cast keeps the low eight bits, which is enough for every constant in the table that fits
  // this field.
  font->lfCharSet = static_cast<BYTE>(ParseSymbol(GetAttributeText(data, option, "FontCharSet")));
  font->lfOutPrecision = static_cast<BYTE>(ParseSymbol(GetAttributeText(data, option, "FontOutPrecision")));
  // Clip precision and, further down, pitch and family may combine several constants, so these two
  // go through ParseFlags.
  font->lfClipPrecision = static_cast<BYTE>(ParseFlags(GetAttributeText(data, option, "FontClipPrecision")));
  font->lfQuality = static_cast<BYTE>(ParseSymbol(GetAttributeText(data, option, "FontQuality")));
  font->lfPitchAndFamily = static_cast<BYTE>(ParseFlags(GetAttributeText(data, option, "FontPitchAndFamily")));
  // At most 31 characters and the terminator: a longer name is cut.
  const WString face = GetAttributeWide(data, option, "FontFaceName");
  // The cut leaves the last element of lfFaceName at the zero set by the memset.
  const size_t count = std::min<size_t>(face.size(), LF_FACESIZE - 1);
  std::memcpy(font->lfFaceName, face.data(), count * sizeof(char16_t));
}

// Copies one predefined watermark into the wm settings. An unknown name returns E_FAIL before
// anything is written. After that S_OK means that the name was found; the results of the
// individual writes are not passed on.
HRESULT CWaterMarkPreDef::Apply(IDataMgr* data, const WString& name) {
  const auto found = options_.find(name);
  if (found == options_.end()) return E_FAIL;
  const NString& option = found->second;
  LOGFONTW font;
  ReadFont(data, option, &font);
  // Every setting is written even if its attribute is missing, as an empty text or 0, so no value
  // of the previously chosen watermark remains mixed into the new one.
  data->SetOptionW("wmName", GetAttributeWide(data, option, "Name"));
  data->SetOption("wmType", GetAttributeText(data, option, "Type"));
  data->SetOptionW("wmText", GetAttributeWide(data, option, "Text"));
  data->SetOptionW("wmBitmap", GetAttributeWide(data, option, "Bitmap"));
  data->SetOption("wmTimeFormat", GetAttributeText(data, option, "TimeFormat"));
  // The font is stored as the raw bytes of LOGFONTW, so a reader has to expect exactly this layout
  // and size.
  data->SetOptionBinary("wmLogfont", &font, sizeof(font));
  // Numbers are decimal: a colour written as "255" is read as 255, but "0xFF" stops at the x and
  // gives 0.
  data->SetOptionInt("wmColor", GetAttributeInt(data, option, "Color"));
  data->SetOptionInt("wmAngle", GetAttributeInt(data, option, "Angle"));
  data->SetOptionInt("wmDensity", GetAttributeInt(data, option, "Density"));
  data->SetOptionInt("wmScale", GetAttributeInt(data, option, "Scale"));
  data->SetOption("wmPosition", GetAttributeText(data, option, "Position"));
  data->SetOptionInt("wmHorizontal", GetAttributeInt(data, option, "Horizontal"));
  data->SetOptionInt("wmVertical", GetAttributeInt(data, option, "Vertical"));
  // The attribute's name differs from the setting's, and its text is passed on unchanged. The
  // preview allows dragging if this setting reads exactly "Off".
  data->SetOption("wmRepeatOnWholePage", GetAttributeText(data, option, "IsRepeatOnWholePage"));
  data->SetOption("wmBorder", GetAttributeText(data, option, "Border"));
  return S_OK;
}

}  // namespace Qzpf
