// The finishing summary of the main tab: a line each for stapling,
// punching, folding and Z-folding when they are set, and collation,
// recomposed at every refresh.
#include <vector>

#include "controls/feature_controls.h"
#include "model/conversions.h"

namespace Qzpf {

namespace {

// A Windows edit control breaks lines at a carriage return and line feed pair, not at a line feed
// alone.
const WCHAR kLineBreak[] = u"\r\n";

NString OptionOf(IDataMgr* data, const char* feature) {
  NString option;
  if (data->GetOption(feature, &option) != S_OK) option.clear();
  return option;
}

// A failed read counts as mixed sizes on: positions are left out only
// when the setting says plainly that they are off.
bool MixedSizesOff(IDataMgr* data) {
  NString option;
  return data->GetOption("EnableMixSizePrint", &option) == S_OK && option == "False";
}

// The inside and outside variants of a fold share one title. For a null result SummaryText looks
// up the display name of the fold keyword itself.
const char* FoldTitleFeature(const NString& fold) {
  if (fold == "BiFoldSingleInside" || fold == "BiFoldSingleOutside") return "BiFoldSingleTitle";
  if (fold == "BiFoldMutiple" || fold == "BiFoldAndStapleMultiple") return "BiFoldMultipleTitle";
  if (fold == "CTriFoldSingleInside" || fold == "CTriFoldSingleOutside") return "CTriFoldSingleTitle";
  if (fold == "ZTriFoldSingleInside" || fold == "ZTriFoldSingleOutside") return "ZTriFoldSingleTitle";
  return nullptr;
}

}  // namespace

// Builds one entry per setting in a fixed order and joins them at the end. An entry may span two
// lines, the name with a colon and then the position.
WString CEditBox_FinishingSummary::SummaryText() {
  IDataMgr* data = data_;
  auto value = [&](const WString& text) {
    WString out;
    FormatText(&out, text);
    return out;
  };
  auto label = [&](const WString& text) { return StripAccelerators(value(text)); };
  // A setting that cannot be read has no option and shows no name.
  auto optionName = [&](const NString& feature, const NString& option) {
    WString name;
    if (!option.empty()) data->GetOptionDisplayName(feature, option, &name);
    return name;
  };
  auto featureName = [&](const NString& feature) {
    WString name;
    data->GetFeatureDisplayName(feature, &name);
    return name;
  };
  auto position = [&](const char* feature) {
    return StripAccelerators(ToEditLines(value(optionName(feature, OptionOf(data, feature)))));
  };
  const bool positions = MixedSizesOff(data);
  std::vector<WString> lines;

  const NString staple = OptionOf(data, "StapleInMenu");
  // An unreadable setting comes back empty, which is not "Off", so it still takes a line, with an
  // empty name. Punching, folding and Z-folding behave the same way.
  if (staple != "Off") {
    WString line = value(optionName("StapleInMenu", staple));
    // Only a single staple has its own position setting. "Staple2" and "Staple4" both read
    // "2Staple", as StaplePicture does for the finisher picture.
    if (positions) line += u":" + WString(kLineBreak) + position(staple == "Staple1" ? "1Staple" : "2Staple");
    lines.push_back(line);
  }
  const NString punch = OptionOf(data, "PunchHoleInMenu");
  if (punch != "None") {
    WString line = value(optionName("PunchHoleInMenu", punch));
    // Holes have no position setting of their own and follow "2Staple" too.
    if (positions) line += u":" + WString(kLineBreak) + position("2Staple");
    lines.push_back(line);
  }
  const NString fold = OptionOf(data, "FoldingType");
  if (fold != "Off") {
    const char* title = FoldTitleFeature(fold);
    lines.push_back(value(featureName(title ? NString(title) : fold)) + u":" + kLineBreak +
                    StripAccelerators(value(optionName("FoldingType", fold))));
  }
  if (OptionOf(data, "ZFoldHalfSheet") != "Off") {
    WString line = label(featureName("ZFoldHalfSheet"));
    // Z-folding keeps its side on the same line after a colon, unlike the entries above.
    if (positions)
      line += u": " + label(optionName("ZFoldHalfSheetOrientation", OptionOf(data, "ZFoldHalfSheetOrientation")));
    lines.push_back(line);
  }
  // Collation is added whatever its value, so there is at least one entry.
  lines.push_back(optionName("Collate", OptionOf(data, "Collate")));

  WString text;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Breaks go between entries only; three entries get two, and the text does not end in an empty
    // line.
    if (i > 0) text += kLineBreak;
    text += lines[i];
  }
  return text;
}

LRESULT CEditBox_FinishingSummary::Refresh(CMsgInfo*) {
  if (GetUpdateFlags() & 1) CCtrlBase::UpdateValue();
  // The composed text is written straight to the window at each refresh, while the base class
  // updates its value only when bit 0 of the flags is set.
  if (window_) SetWindowTextW(window_, SummaryText().c_str());
  UpdateDisplayState();
  return 1;
}

// Gives an empty name only when the finishing button exists and is disabled, so the menu follows
// the button. If the resource or the button is not found, the menu name is still returned.
NString CEditBox_FinishingSummary::GetSummaryMenuName() {
  WString text;
  uint32_t id = 0;
  if (data_ && data_->GetResource("BTN_T003_SelectFinishing", "Resource", &text, &id) == S_OK && id != 0) {
    HWND button = GetDlgItem(dialog_, static_cast<int>(id));
    if (button && !IsWindowEnabled(button)) return NString();
  }
  return "MN_SelectFinishing";
}

}  // namespace Qzpf
