// The paper summary: size, the mixed-size partner, colour, type, the tray
// with the paper the printer reports in it, the trays of covers and
// separators and the transparency separators, a line each, recomposed at
// every refresh.
#include <cstdio>

#include "controls/paper_controls.h"
#include "model/conversions.h"

namespace Qzpf {

namespace {

// Composes a multi-line text from the current paper settings and, when two-way communication is
// on, from what the printer reports about its trays. SummaryText calls one builder per line in a
// fixed order; a builder returns false when its line does not apply, and the line is then left
// out. The builders share helpers that turn a failed read into an empty string and look up display
// names. Tray contents all come through GetTrayPaperText, which links a tray's name to the
// numbered features that describe it.
const WCHAR kLineBreak[] = u"\r\n";
const WCHAR kColon[] = u": ";
const WCHAR kComma[] = u", ";

WString OptionName(IDataMgr* data, const NString& feature, const NString& option) {
  WString name;
  if (!option.empty()) data->GetOptionDisplayName(feature, option, &name);
  return name;
}

WString FeatureName(IDataMgr* data, const NString& feature) {
  WString name;
  data->GetFeatureDisplayName(feature, &name);
  return name;
}

WString LoadText(IDataMgr* data, uint32_t id) {
  WString modules, text;
  if (data->GetResourceModules("String", &modules)) data->LoadString(modules, id, &text);
  return text;
}

}  // namespace

// A failed read gives an empty string, so callers can compare with an option name directly; an
// unreadable feature equals none of them.
NString ReadOption(IDataMgr* data, const NString& feature) {
  NString option;
  if (data->GetOption(feature, &option) != S_OK) option.clear();
  return option;
}

// True only for a name worth showing. On false the name may still hold "unknown", so callers must
// go by the result and not by the text.
bool ReadKnownName(IDataMgr* data, const NString& feature, const NString& option, WString* name) {
  name->clear();
  if (option.empty() || !data->GetOptionDisplayName(feature, option, name) || name->empty()) return false;
  return *name != u"unknown";
}

bool IsBidiCommunicationOn(IDataMgr* data) {
  NString set;
  if (!data || data->GetOption("pfsst_FeatureSet", &set) != S_OK) return false;
  const char* feature = nullptr;
  // The feature that holds the switch depends on the feature set; a set not named here counts as
  // communication off.
  if (set == "QZ" || set == "IBG") feature = "GetTrayInfomation";
  else if (set == "MN") feature = "BiDirectionalCommunication";
  else return false;
  NString on;
  return data->GetOption(feature, &on) == S_OK && on == "On";
}

void RemoveBracketedPart(CCtrlBase* control, WString* text, uint32_t stringId) {
  RemoveBracketedPart(control ? control->GetDataMgr() : nullptr, text, stringId);
}

void RemoveBracketedPart(IDataMgr* data, WString* text, uint32_t stringId) {
  if (!data || !text) return;
  // The string resource supplies the opening and closing characters as its first two, so the
  // brackets can differ by language.
  const WString pair = LoadText(data, stringId);
  if (pair.size() < 2) return;
  // The last bracket of each kind is taken. With "()" as the pair, "A4 (x) R" is cut at the
  // opening bracket, loses the space before it and becomes "A4 R"; a closing bracket ahead of the
  // opening one leaves the text alone.
  const size_t open = text->rfind(pair[0]);
  const size_t close = text->rfind(pair[1]);
  if (open == WString::npos || close == WString::npos || open >= close) return;
  WString before = text->substr(0, open);
  if (!before.empty() && before.back() == u' ') before.pop_back();
  *text = before + text->substr(close + 1);
}

void AppendTabSequenceNumber(CCtrlBase* control, const NString& option, WString* text) {
  IDataMgr* data = control ? control->GetDataMgr() : nullptr;
  // Only the two tab stocks carry a sequence number; for other options the text stays unchanged,
  // so callers need not test first.
  if (!data || !text || (option != "Tab1" && option != "Tab2")) return;
  int32_t number = 0;
  if (data->GetOptionInt("NumberInSequence", &number) != S_OK) number = 0;
  *text += FeatureName(data, "Parentheses_Left") + Utf8ToWide(std::to_string(number)) +
           FeatureName(data, "Parentheses_Right");
}

bool FormatTraySize(IDataMgr* data, int32_t width, int32_t length, WString* text) {
  std::vector<NString> unit;
  // The unit is the default option of Units, and all but "Inches" means millimetres. A width of
  // 215900 and a length of 279400 give 8.5x11.0" in inches and 215x279mm otherwise.
  if (!data || data->GetFeatureAttribute("Units", "*DefaultOption:", &unit) != S_OK || unit.empty()) return false;
  *text = TraySizeText(unit.front() == "Inches", width, length);
  return true;
}

CEditBox_PaperSummary::CEditBox_PaperSummary(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name,
                                             uint32_t suffixId)
    : CEditBox_Summary(info, data, dialog, name, suffixId),
      inputBin_(data ? CDspInfo::Create(data, "InputBin", nullptr) : nullptr) {}

WString CEditBox_PaperSummary::Value(const WString& text) {
  WString out;
  FormatText(&out, text);
  return out;
}

WString CEditBox_PaperSummary::Label(const WString& text) { return StripAccelerators(Value(text)); }

WString CEditBox_PaperSummary::StringText(uint32_t id) { return LoadText(data_, id); }

WString CEditBox_PaperSummary::Bracketed(const WString& text) {
  return FeatureName(data_, "Parentheses_Left") + text + FeatureName(data_, "Parentheses_Right");
}

bool CEditBox_PaperSummary::FeatureLine(const char* feature, WString* line) {
  const NString name = feature;
  // Colour and type get lines of their own only under automatic tray choice. For a chosen tray
  // InputBinLine adds the bypass type or the paper reported in the tray instead.
  if ((name == "PaperColor" || name == "PaperType") && ReadOption(data_, "InputBin") != "Auto") return false;
  const NString option = ReadOption(data_, name);
  WString value = Value(OptionName(data_, name, option));
  if (name == "PaperType") AppendTabSequenceNumber(this, option, &value);
  *line = Label(FeatureName(data_, name)) + kColon + value;
  return true;
}

bool CEditBox_PaperSummary::MixedSizeLine(WString* line) {
  if (ReadOption(data_, "EnableMixSizePrint") != "True") return false;
  *line = Label(StringText(3038)) + kColon;
  NString partner;
  // Without a partner size the line is still made, with nothing after the colon.
  if (GetMixedSizePartner(ReadOption(data_, "PaperSize"), &partner))
    *line += Value(OptionName(data_, "PaperSize", partner));
  return true;
}

WString CEditBox_PaperSummary::BypassType(const NString& typeFeature) {
  const NString type = ReadOption(data_, typeFeature);
  WString value = Value(OptionName(data_, typeFeature, type));
  AppendTabSequenceNumber(this, type, &value);
  return value;
}

bool CEditBox_PaperSummary::InputBinLine(WString* line) {
  const NString bin = ReadOption(data_, "InputBin");
  const WString name = OptionName(data_, "InputBin", bin);
  // Automatic choice makes no line here, the counterpart of the test in FeatureLine.
  if (bin == "Auto") return false;
  // The bypass line has no label: the tray name is followed by the paper type, which is kept in a
  // different feature when PDLKind is "PS".
  if (bin == "Bypass") {
    *line = name + kComma + BypassType(ReadOption(data_, "PDLKind") == "PS" ? "PaperType" : "BypassPaperType");
    return true;
  }
  *line = Label(StringText(3039)) + kColon + name;
  WString tray;
  if (GetTrayPaperText(bin, &tray)) *line += Bracketed(tray);
  return true;
}

bool CEditBox_PaperSummary::SpecialTrayLine(const char* on, const char* trayFeature, uint32_t label, WString* line) {
  NString option;
  // Any readable value but "Off" switches the line on, so the feature may have several "on"
  // options.
  if (data_->GetOption(on, &option) != S_OK || option == "Off") return false;
  *line = Label(StringText(label)) + kColon;
  const NString tray = ReadOption(data_, trayFeature);
  *line += Value(OptionName(data_, trayFeature, tray));
  if (tray == "Bypass") {
    *line += kComma + BypassType("BypassPaperType");
  } else if (tray == "Interposer") {
    // Of the inserter's paper types only tab stock is named; others leave just the tray name.
    if (ReadOption(data_, "InterposerPaperType") == "TabStock")
      *line += kComma + Value(OptionName(data_, "InterposerPaperType", "TabStock"));
  } else {
    WString paper;
    if (GetTrayPaperText(tray, &paper)) *line += Bracketed(paper);
  }
  return true;
}

bool CEditBox_PaperSummary::TransparencyLine(WString* line) {
  if (ReadOption(data_, "SeparatorOptions") == "None") return false;
  *line = Label(StringText(3043)) + kColon;
  // Automatic choice shows a fixed text, the bypass its paper type, and any other tray the paper
  // reported in it.
  const NString tray = ReadOption(data_, "OHPPaperTray");
  if (tray == "Auto") {
    *line += StringText(3044);
  } else if (tray == "Bypass") {
    *line += Value(OptionName(data_, "OHPPaperTray", tray)) + kComma +
             BypassType(ReadOption(data_, "PDLKind") == "PS" ? "OHPPaperType" : "BypassPaperType");
  } else {
    *line += Value(OptionName(data_, "OHPPaperTray", tray));
    WString paper;
    if (GetTrayPaperText(tray, &paper)) *line += Bracketed(paper);
  }
  return true;
}

bool CEditBox_PaperSummary::GetTrayPaperText(const NString& tray, WString* text) {
  // Cleared first because the parts are appended at the end, and an early return must leave no old
  // text.
  text->clear();
  if (!IsBidiCommunicationOn(data_)) return false;
  std::vector<NString> bins;
  if (data_->GetOptionList("InputBin", &bins, 0) != S_OK) return false;
  size_t position = 0;
  while (position < bins.size() && bins[position] != tray) ++position;
  if (position == bins.size() || !inputBin_) return false;
  // The info object is brought to the current InputBin before the count, since the tray's number
  // comes from its place among the visible options and not from its name.
  inputBin_->Update("InputBin");
  const uint32_t number = inputBin_->CountVisibleOptions(static_cast<uint32_t>(position));
  // Tray features are numbered with at most two digits.
  if (number > 99) return false;
  // The number completes the feature names: 3 reads PaperSize_Tray3, PaperColor_Tray3 and
  // PaperType_Tray3.
  const NString n = std::to_string(number);
  std::vector<WString> parts;
  WString part;
  const NString size = ReadOption(data_, "PaperSize_Tray" + n);
  int32_t width = 0, length = 0;
  // A custom size arrives as measures instead of an option name: "*Size:210000,297000" becomes
  // 210x297mm. If it can't be parsed, the size is left out and no name lookup is tried.
  if (size.compare(0, 6, "*Size:") == 0) {
    if (ParseTraySize(size, &width, &length) && FormatTraySize(data_, width, length, &part)) parts.push_back(part);
  } else if (ReadKnownName(data_, "SPPaperSize", size, &part)) {
    RemoveBracketedPart(this, &part, 35091);
    parts.push_back(part);
  }
  if (ReadKnownName(data_, "SPPaperColor", ReadOption(data_, "PaperColor_Tray" + n), &part)) parts.push_back(part);
  const NString type = ReadOption(data_, "PaperType_Tray" + n);
  if (ReadKnownName(data_, "SPPaperType", type, &part)) {
    RemoveBracketedPart(this, &part, 35092);
    // The sequence number follows the bracket removal, because it is put in brackets itself and
    // could be cut off again.
    AppendTabSequenceNumber(this, type, &part);
    parts.push_back(part);
  }
  for (size_t i = 0; i < parts.size(); ++i) *text += (i ? kComma : u"") + parts[i];
  // False when nothing is known about the tray, which keeps callers from adding an empty pair of
  // brackets.
  return !parts.empty();
}

WString CEditBox_PaperSummary::SummaryText() {
  WString text, line;
  // The argument is evaluated before the body runs, so the shared line already holds the new text.
  // Each builder assigns the line before it appends, so nothing of the previous one remains.
  auto add = [&](bool made) {
    if (made) text += line + kLineBreak;
  };
  add(FeatureLine("PaperSize", &line));
  add(MixedSizeLine(&line));
  add(FeatureLine("PaperColor", &line));
  add(FeatureLine("PaperType", &line));
  add(InputBinLine(&line));
  add(SpecialTrayLine("AddFrontCover", "FrontCoverTray", 3040, &line));
  add(SpecialTrayLine("AddBackCover", "BackCoverTray", 3041, &line));
  add(SpecialTrayLine("InsertSeparators", "SeparatorTray", 3042, &line));
  add(TransparencyLine(&line));
  return text;
}

LRESULT CEditBox_PaperSummary::Refresh(CMsgInfo*) {
  GetUpdateFlags();
  UpdateValue();
  if (window_) SetWindowTextW(window_, SummaryText().c_str());
  UpdateDisplayState();
  return 1;
}

NString CEditBox_PaperSummary::GetSummaryMenuName() {
  if (GetName() != "EDT_T003_PaperSummary") return NString();
  WString modules;
  uint32_t id = 0;
  if (data_->GetResource("BTN_T003_SelectPaper", "Resource", &modules, &id) == S_OK && id != 0) {
    HWND button = GetDlgItem(dialog_, static_cast<int>(id));
    // Only a button that is found and disabled withholds the menu; if its resource or window can't
    // be found, the menu name is still returned.
    if (button && !IsWindowEnabled(button)) return NString();
  }
  return "MN_SelectPaper";
}

}  // namespace Qzpf
