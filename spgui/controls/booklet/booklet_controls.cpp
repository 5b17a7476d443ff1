// The booklet creation dialog's rules and the secure print's user ID. A
// booklet folded and stapled in custom subsets may not have more sheets
// per subset than the device staples: the Divide and BookletFinishing
// buttons lower the sheets silently, the sheets box turns the finishing
// off.
#include <cstdlib>
#include <cwctype>

#include "constraints/cst_message.h"
#include "controls/layout_controls.h"
#include "framework/data_mgr_wiring.h"

namespace Qzpf {

namespace {

NString OptionOf(IDataMgr* data, const char* feature) {
  NString option;
  if (data->GetOption(feature, &option) != S_OK) option.clear();
  return option;
}

}  // namespace

uint32_t GetMaxBookletNumber(IDataMgr* data) {
  NString keyword;
  if (!data || data->GetOption("MaxBookletNumber", &keyword) != S_OK) return 0;
  const size_t underscore = keyword.rfind('_');
  const NString digits = underscore == NString::npos ? keyword : keyword.substr(underscore + 1);
  // Leading digits only; a number too large for the count saturates.
  const unsigned long long value = std::strtoull(digits.c_str(), nullptr, 10);
  return value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
}

bool IsBookletOverLimit(IDataMgr* data, const char* changedFeature, const char* changedOption) {
  if (!data) return false;
  auto is = [&](const char* feature, const char* option) {
    if (changedFeature && NString(changedFeature) == feature) return NString(changedOption) == option;
    return OptionOf(data, feature) == option;
  };
  if (!is("PageLayout", "Booklet") || !is("Divide", "CustomSubsets") || !is("BookletFinishing", "FoldAndStaple"))
    return false;
  int32_t sheets = 0;
  if (data->GetOptionInt("SheetsPerSubsets", &sheets) != S_OK) sheets = 0;
  return sheets > 0 && static_cast<uint32_t>(sheets) > GetMaxBookletNumber(data);
}

// ---- handlers ----

uint32_t CCstHandler_BookletCreationUnits::GetFeatureAction(const NString& feature) {
  const uint32_t action = CCstHandler_ControlRule::GetFeatureAction(feature);
  NString layout;
  if (data_ && data_->GetOption("PageLayout", &layout) == S_OK && layout != "Booklet") return dmgr::kCstDimOut;
  return action;
}

uint32_t CCstHandler_BookletCreationUnitsText::GetFeatureAction(const NString& feature) {
  const uint32_t action = CCstHandler_ControlRule::GetFeatureAction(feature);
  NString margin;
  if (data_ && data_->GetOption("CenterMargin", &margin) == S_OK && margin == "Off") return dmgr::kCstDimOut;
  return action;
}

bool CCstHandler_SubsetLimit::Applies(const NString& feature, const NString& option) {
  return feature == feature_ && option == option_ && IsBookletOverLimit(data_, feature_, option_);
}

bool CCstHandler_SubsetLimit::CheckOptionChange(const void* d, uint32_t n, const NString& f, const NString& o,
                                                dmgr::CWhyCstInfo* info) {
  if (!CCstHandler_ControlRule::CheckOptionChange(d, n, f, o, info)) return false;
  // Only a change the constraints let through goes silently: one they
  // refuse, dim or ask about keeps their answer (the sheets still follow
  // through the final solutions).
  if (info && info->action == dmgr::kCstNormal && Applies(f, o)) info->action = dmgr::kCstSilentChange;
  return true;
}

bool CCstHandler_SubsetLimit::FindFinalSolutions(const void* d, uint32_t n, const NString& f, const NString& o,
                                                 dmgr::CFinalSolutionsInfo* info) {
  if (!CCstHandler_ControlRule::FindFinalSolutions(d, n, f, o, info)) return false;
  if (!info || !Applies(f, o)) return true;
  const NString most = std::to_string(GetMaxBookletNumber(data_));
  bool replaced = false, asked = false;
  for (auto& pair : info->solutions) {
    if (pair.first == "SheetsPerSubsets") {
      pair.second = most;
      replaced = true;
    }
    if (pair.first == f && pair.second == o) asked = true;
  }
  // The change itself must stand among what is set: a silent change sets
  // only the solutions.
  if (!asked) info->solutions.push_front({f, o});
  if (!replaced) info->solutions.push_back({"SheetsPerSubsets", most});
  return true;
}

// ---- controls ----

bool CStaticText_BookletCreationUnits::Initialize(CToolTip* tooltip) {
  if (HasDspInfo()) return true;
  if (!CStaticText_Units::Initialize(tooltip)) return false;
  NString feature;
  if (data_->GetFeature(GetName(), &feature) != S_OK) feature.clear();
  SetDspInfo(CDspInfo::Create(data_, feature, handler_.Make(data_)));
  return true;
}

LRESULT CEditBox_SheetsPerSubsets::OnKillFocus(CMsgInfo* message) {
  const LRESULT result = CEditBox_Value::OnKillFocus(message);
  if (IsBookletOverLimit(data_)) {
    data_->SetOption("BookletFinishing", "Off");
    data_->SetOption("FoldingType", "Off");
    if (message) message->PostRefresh();
  }
  return result;
}

bool CEditBox_SecurePrintUserID::CanClose() {
  if (GetDisplayState() != kStateNormal) return true;
  WString id;
  if (data_->GetOptionW(GetFeatureName(), &id) != S_OK || id.empty()) return true;
  for (char16_t c : id)
    if (!std::iswspace(static_cast<wint_t>(c))) return true;
  CFacadeMessageHost host(data_);
  WString modules;
  data_->GetResourceModules("String", &modules);
  const NString feature = GetFeatureName();  // the message keeps a reference
  CCstMessage_24(&host, modules, GetDialogWindow(), feature).Show();
  if (GetWindow()) SetFocus(GetWindow());
  return false;
}

LRESULT CEditBox_SecurePrintUserID::OnTextChanged(CMsgInfo* message) {
  const LRESULT result = CEditBoxMBCS::OnTextChanged(message);
  WString id;
  if (data_->GetOptionW(GetFeatureName(), &id) != S_OK || id.empty()) data_->SetOption("SecurePrintPasscode", "");
  return result;
}

}  // namespace Qzpf
