// The papers loaded in the printer's trays as menu items: one item per
// tray paper the printer reported (the tray features the printer
// information filled), each choosing size, type and colour at once.
#include <list>

#include "controls/paper_controls.h"

namespace Qzpf {

namespace {

constexpr uint32_t kActionNormal = 0;
constexpr uint32_t kActionSilentChange = 1;
constexpr uint32_t kActionChange = 2;
constexpr uint32_t kActionSelection = 3;
constexpr uint32_t kActionDimOut = 7;
constexpr uint32_t kActionHide = 8;

constexpr UINT kPlainMask = 19;  // MIIM_TYPE | MIIM_ID | MIIM_STATE

}  // namespace

void CMenuItems_PaperInDevice::PostCreate() {
  SetFeatureNames();
  CollectTrayPapers();
  BuildItems();
}

void CMenuItems_PaperInDevice::SetFeatureNames() {
  sizeFeature_ = "PaperSize";
  typeFeature_ = "PaperType";
  colorFeature_ = "PaperColor";
}

bool CMenuItems_PaperInDevice::IsTrayOffered(const NString& bin) {
  dmgr::CWhyCstInfo why;
  data_->CheckOptionChange(nullptr, 0, "InputBin", bin, &why);
  return why.action != kActionHide;
}

bool CMenuItems_PaperInDevice::CollectTrayPapers() {
  entries_.clear();
  std::vector<NString> bins;
  if (!data_ || data_->GetOptionList("InputBin", &bins, 0) != S_OK) return true;
  uint32_t tray = 1;
  for (const NString& bin : bins) {
    if (bin == "Auto" || !IsTrayOffered(bin)) continue;
    if (bin != "Bypass") {
      TrayPaperEntry entry;
      bool duplicate = false;
      if (ReadTrayEntry(tray, &entry) && !EntryHasAction(entry, kActionHide)) {
        for (const TrayPaperEntry& kept : entries_) duplicate = duplicate || kept.displayText == entry.displayText;
        if (!duplicate) entries_.push_back(entry);
      }
    }
    ++tray;
  }
  return true;
}

NString CMenuItems_PaperInDevice::TrayFeatureName(const NString& feature, uint32_t tray) {
  return feature + std::to_string(tray % 100);
}

bool CMenuItems_PaperInDevice::ReadTrayEntry(uint32_t tray, TrayPaperEntry* entry) {
  // The printer's trays run from 1 to 99.
  if (tray == 0 || tray > 99) return false;
  NString* fields[] = {&entry->paperSize, &entry->paperColor, &entry->paperType};
  const char* names[] = {"PaperSize_Tray", "PaperColor_Tray", "PaperType_Tray"};
  for (int i = 0; i < 3; ++i) {
    if (data_->GetOption(TrayFeatureName(names[i], tray), fields[i]) != S_OK || fields[i]->empty()) return false;
  }
  if (entry->paperSize.compare(0, 6, "*Size:") == 0) {
    if (!ParseTraySize(entry->paperSize, &entry->customWidth, &entry->customLength)) return false;
    entry->paperSize = "SpecifySize";
  }
  std::vector<WString> parts;
  WString part;
  if (GetSizeText(*entry, &part)) parts.push_back(part);
  if (GetColorText(entry->paperColor, &part)) parts.push_back(part);
  if (GetTypeText(entry->paperType, &part)) parts.push_back(part);
  entry->displayText.clear();
  for (size_t i = 0; i < parts.size(); ++i) entry->displayText += (i ? u", " : u"") + parts[i];
  return IsEntryDefined(*entry);
}

bool CMenuItems_PaperInDevice::IsEntryDefined(const TrayPaperEntry& entry) {
  return entry.paperSize != "*Undefined" && entry.paperColor != "*Undefined" && entry.paperType != "*Undefined";
}

bool CMenuItems_PaperInDevice::GetSizeText(const TrayPaperEntry& entry, WString* text) {
  if (entry.paperSize == "SpecifySize") return FormatTraySize(data_, entry.customWidth, entry.customLength, text);
  if (!ReadKnownName(data_, sizeFeature_, entry.paperSize, text)) return false;
  RemoveBracketedPart(this, text, 35091);
  return true;
}

bool CMenuItems_PaperInDevice::GetColorText(const NString& colour, WString* text) {
  return ReadKnownName(data_, colorFeature_, colour, text);
}

bool CMenuItems_PaperInDevice::GetTypeText(const NString& type, WString* text) {
  if (!ReadKnownName(data_, typeFeature_, type, text)) return false;
  RemoveBracketedPart(this, text, 35092);
  return true;
}

bool CMenuItems_PaperInDevice::OptionHasAction(const NString& feature, const NString& option, uint32_t action) {
  dmgr::ICstHandler* handler = data_->GetCstHandler();
  std::list<std::pair<NString, uint32_t>> constrained;
  if (!handler || !handler->GetOptionActions(feature, &constrained)) return false;
  for (const auto& entry : constrained)
    if (entry.first == option) return entry.second == action;
  return false;
}

bool CMenuItems_PaperInDevice::EntryHasAction(const TrayPaperEntry& entry, uint32_t action) {
  return OptionHasAction(sizeFeature_, entry.paperSize, action) ||
         OptionHasAction(typeFeature_, entry.paperType, action) ||
         OptionHasAction(colorFeature_, entry.paperColor, action);
}

bool CMenuItems_PaperInDevice::MatchesCurrent(const TrayPaperEntry& entry) {
  const NString size = ReadOption(data_, sizeFeature_);
  if (entry.paperSize != size || entry.paperType != ReadOption(data_, typeFeature_) ||
      entry.paperColor != ReadOption(data_, colorFeature_))
    return false;
  if (size == "SpecifySize") {
    int32_t width = 0, length = 0;
    if (data_->GetOptionInt("CustomPageWidth", &width) != S_OK) width = 0;
    if (data_->GetOptionInt("CustomPageLength", &length) != S_OK) length = 0;
    if (entry.customWidth / 100 != width || entry.customLength / 100 != length) return false;
  }
  return true;
}

bool CMenuItems_PaperInDevice::ApplyOption(const NString& feature, const NString& option) {
  dmgr::CWhyCstInfo why;
  if (!data_->CheckOptionChange(nullptr, 0, feature, option, &why)) why.action = kActionNormal;
  switch (why.action) {
    case kActionNormal: data_->SetOption(feature, option); return true;
    case kActionSilentChange:
    case kActionChange:
    case kActionSelection: {
      dmgr::CFinalSolutionsInfo solutions;
      data_->FindFinalSolutions(nullptr, 0, feature, option, &solutions);
      for (const auto& pair : solutions.solutions) data_->SetOption(pair.first, pair.second);
      return true;
    }
    default: return false;
  }
}

bool CMenuItems_PaperInDevice::ApplyTrayPaper(const TrayPaperEntry& entry) {
  if (entry.paperSize == "SpecifySize") {
    data_->SetOptionInt("CustomPageWidth", entry.customWidth / 100);
    data_->SetOptionInt("CustomPageLength", entry.customLength / 100);
  }
  if (!ApplyOption(sizeFeature_, entry.paperSize)) return false;
  if (!ApplyOption(typeFeature_, entry.paperType)) return false;
  return ApplyOption(colorFeature_, entry.paperColor);
}

void CMenuItems_PaperInDevice::BuildItems() {
  for (const TrayPaperEntry& entry : entries_) {
    UINT state = 0;
    if (EntryHasAction(entry, kActionDimOut)) state = StateToMenuState(kStateDisabled);
    if (MatchesCurrent(entry)) state |= StateToMenuState(kStateChecked);
    AddItem(kPlainMask, 0, state, &entry.displayText);
  }
}

bool CMenuItems_PaperInDevice::OnMenuCommand(uint16_t id) {
  if (id < firstId_ || id >= nextId_) return false;
  const size_t index = static_cast<size_t>(id - firstId_);
  return index < entries_.size() && ApplyTrayPaper(entries_[index]);
}

}  // namespace Qzpf
