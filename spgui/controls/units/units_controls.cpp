// The units, folding and tab margin shift controls with the rules their
// constraint handlers carry.
#include "controls/units_controls.h"

#include <algorithm>

#include "framework/data_mgr_wiring.h"
#include "win/window.h"

namespace Qzpf {

namespace {

// Missing data and a failed read both count as "not this option", so a negated test such as the
// one in CCstHandler_TabMarginShift also holds when nothing can be read.
bool Is(IDataMgr* data, const char* feature, const char* option) {
  NString value;
  return data && data->GetOption(feature, &value) == S_OK && value == option;
}

// One title of the folding dialog and the two FoldingType options whose state decides whether that
// title is dimmed.
struct FoldingGroup {
  const char* title;
  const char* options[2];
};

// These strings are compared exactly with incoming feature names and with the option names the
// handler reports. A changed spelling finds no match, and the title then stays normal.
const FoldingGroup kFoldingGroups[] = {
    {"BiFoldSingleTitle", {"BiFoldSingleInside", "BiFoldSingleOutside"}},
    {"BiFoldMultipleTitle", {"BiFoldMutiple", "BiFoldAndStapleMultiple"}},
    {"CTriFoldSingleTitle", {"CTriFoldSingleInside", "CTriFoldSingleOutside"}},
    {"ZTriFoldSingleTitle", {"ZTriFoldSingleInside", "ZTriFoldSingleOutside"}},
};

}  // namespace

uint32_t CCstHandler_PrintPositionUnits::GetFeatureAction(const NString& feature) {
  if (Is(data_, "PrintPosition", "NotAdjust")) return dmgr::kCstHide;
  return CCstHandler_ControlRule::GetFeatureAction(feature);
}

uint32_t CCstHandler_TabMarginShift::GetFeatureAction(const NString& feature) {
  // An unreadable TabMarginShift dims the control as well. Under "Custom" the general rules still
  // decide, so the control may yet be dimmed by them.
  if (!Is(data_, "TabMarginShift", "Custom")) return dmgr::kCstDimOut;
  return CCstHandler_ControlRule::GetFeatureAction(feature);
}

// True means the limit is exceeded, not kept. With a maximum of 15, 20 sheets per subset give true
// and 15 give false. It applies just to a change to BiFoldAndStapleMultiple in a booklet divided
// into custom subsets; an unreadable sheet count is taken as 0.
bool CCstHandler_FoldingType::SubsetLimitHolds(const NString& feature, const NString& option) {
  if (feature != "FoldingType" || option != "BiFoldAndStapleMultiple") return false;
  if (!Is(data_, "PageLayout", "Booklet") || !Is(data_, "Divide", "CustomSubsets")) return false;
  int32_t sheets = 0;
  if (data_->GetOptionInt("SheetsPerSubsets", &sheets) != S_OK) sheets = 0;
  return static_cast<int64_t>(GetMaxBookletNumber(data_)) < static_cast<int64_t>(sheets);
}

// A refusal by the base rule is passed on untouched. Otherwise an exceeded subset limit overrides
// the action the base rule chose with a silent change, and FindFinalSolutions supplies the sheet
// count that goes with it. Both ask SubsetLimitHolds, so they agree on when this happens.
bool CCstHandler_FoldingType::CheckOptionChange(const void* d, uint32_t n, const NString& f, const NString& o,
                                                dmgr::CWhyCstInfo* info) {
  if (!CCstHandler_ControlRule::CheckOptionChange(d, n, f, o, info)) return false;
  if (info && SubsetLimitHolds(f, o)) info->action = dmgr::kCstSilentChange;
  return true;
}

bool CCstHandler_FoldingType::FindFinalSolutions(const void* d, uint32_t n, const NString& f, const NString& o,
                                                 dmgr::CFinalSolutionsInfo* info) {
  if (!CCstHandler_ControlRule::FindFinalSolutions(d, n, f, o, info)) return false;
  if (info && SubsetLimitHolds(f, o)) {
    const NString limit = std::to_string(GetMaxBookletNumber(data_));
    auto& solutions = info->solutions;
    auto it = std::find_if(solutions.begin(), solutions.end(),
                           [](const std::pair<NString, NString>& s) { return s.first == "SheetsPerSubsets"; });
    // A value the base rule already proposed for the sheet count is replaced rather than joined by
    // a second pair, since solutions are applied in list order and two entries would compete.
    if (it != solutions.end()) it->second = limit;
    else solutions.emplace_back("SheetsPerSubsets", limit);
  }
  return true;
}

uint32_t CCstHandler_FoldingType::GetFeatureAction(const NString& feature) {
  for (const FoldingGroup& group : kFoldingGroups) {
    if (feature != group.title) continue;
    std::list<std::pair<NString, uint32_t>> marked;
    dmgr::ICstHandler* handler = data_ ? data_->GetCstHandler() : nullptr;
    if (!handler || !handler->GetOptionActions("FoldingType", &marked)) return dmgr::kCstNormal;
    for (const char* option : group.options) {
      auto it = std::find_if(marked.begin(), marked.end(),
                             [&](const std::pair<NString, uint32_t>& m) { return m.first == option; });
      // One option that is not dimmed, or not reported at all, is enough to keep the title normal.
      // If BiFoldSingleInside is dimmed and BiFoldSingleOutside is missing from the list, the
      // title stays normal.
      if (it == marked.end() || it->second != dmgr::kCstDimOut) return dmgr::kCstNormal;
    }
    return dmgr::kCstDimOut;
  }
  return CCstHandler_ControlRule::GetFeatureAction(feature);
}

void CStaticText_Units::ShowValue() {
  NString unit;
  UINT id = 0;
  if (data_ && data_->GetOption("Units", &unit) == S_OK) {
    if (unit == "Millimeter") id = 13093;
    else if (unit == "Inches") id = 13094;
    else if (unit == "Point") id = 35235;
  }
  WString text, modules;
  // An unknown or unreadable unit leaves id at 0 and the text empty, so the window is blanked
  // instead of keeping the former unit.
  if (id != 0 && data_ && data_->GetResourceDllName("String", &modules)) data_->LoadString(modules, id, &text);
  if (GetWindow()) SetWindowTextW(GetWindow(), text.c_str());
}

LRESULT CStaticText_Units::Refresh(CMsgInfo*) {
  GetUpdateFlags();
  if (GetDspInfo()) GetDspInfo()->UpdateCurrent();
  ShowValue();
  UpdateDisplayState();
  return 1;
}

LRESULT CComboBox_TabMarginShift::OnSelectionChanged(CMsgInfo* message) {
  CDspInfo* info = GetDspInfo();
  // The index has to be taken before the base class handles the message, because that call may
  // move it. Choosing the same entry again then leaves the stored shift value alone.
  const uint32_t before = info ? info->GetCurrentIndex() : 0;
  const LRESULT result = CComboBox::OnSelectionChanged(message);
  if (!info || info->GetCurrentIndex() == before) return result;
  const NString chosen = info->GetOptionName(info->GetCurrentIndex());
  // The templates and "NoShift" bring a fixed shift value with them. Other choices, such as
  // "Custom", keep the stored one.
  if (chosen == "LetterTemplate" || chosen == "A4Template") data_->SetOptionInt("TabMarginShiftValue", 127);
  else if (chosen == "NoShift") data_->SetOptionInt("TabMarginShiftValue", 0);
  message->PostRefresh();
  return result;
}

// More than a query: while a template is chosen, each call selects and commits the unit belonging
// to it, inches for Letter and millimetres for A4. Without a template the unit the user picked is
// not touched.
uint8_t CRadioButtons_TabMarginShiftUnits::GetUpdateFlags() {
  CRuleControl::GetUpdateFlags();
  const char* wanted = nullptr;
  if (Is(data_, "TabMarginShift", "LetterTemplate")) wanted = "Inches";
  else if (Is(data_, "TabMarginShift", "A4Template")) wanted = "Millimeter";
  CDspInfo* info = GetDspInfo();
  if (wanted && info) {
    for (uint32_t i = 0; i < info->GetOptionCount(); ++i) {
      if (info->GetOptionName(i) != wanted) continue;
      info->SetCurrentIndex(i);
      info->Commit();
      break;
    }
  }
  return 1;
}

}  // namespace Qzpf
