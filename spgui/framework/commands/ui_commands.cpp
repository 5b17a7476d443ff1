// The UI commands: the settings backup around a dialog and the restore of
// defaults under the constraints.
#include "framework/ui_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

#include "framework/data_mgr_wiring.h"
#include "model/conversions.h"
#include "model/description.h"
#include "model/device_model.h"

namespace Qzpf {

namespace {

void Trace(const char*) {}  // the traces of the commands are discarded

bool Contains(const FeatureList& list, const NString& feature) {
  return std::find(list.begin(), list.end(), feature) != list.end();
}

// Keeps the order of first appearance, so a feature shown by several controls is reset once per
// pass, at its first place.
void AppendNew(FeatureList* list, const NString& feature) {
  if (!Contains(*list, feature)) list->push_back(feature);
}

// The predicate names what stays, the reverse of remove_if. The remaining features keep their
// order.
template <typename Keep>
void KeepIf(FeatureList* features, Keep keep) {
  features->erase(std::remove_if(features->begin(), features->end(), [&](const NString& f) { return !keep(f); }),
                  features->end());
}

}  // namespace

bool BinarySize(IDataMgr* data, const NString& feature, uint32_t* size) {
  *size = 0;
  // No buffer is passed because just the size is wanted. E_OUTOFMEMORY is accepted as an answer
  // too, since a missing buffer counts as one that is too small.
  const HRESULT hr = data ? data->GetOptionBinary(feature, nullptr, size) : E_FAIL;
  return hr == S_OK || hr == E_OUTOFMEMORY;
}

// ---- the backup and the open-dialog command ----

int CUICmd_SettingsBackup::Execute() {
  Trace("UICommand:CUICmd_SettingsBackup::Execute entry.\n");
  // The new snapshot replaces one held from an earlier call. Without data there is none, and
  // Restore then does nothing.
  snapshot_.reset(data_ ? data_->GetCurrentSettings() : nullptr);
  return 1;
}

int CUICmd_SettingsBackup::Restore() {
  if (data_ && snapshot_) data_->SetSettings(*snapshot_);
  return 1;
}

int CUICmd_OpenDlg::Execute() {
  Trace("UICommand:CUICmd_OpenDialog::Execute entry.\n");
  if (!dialog_) return 0;
  // The snapshot must be taken before the dialog opens, because the dialog may change the settings
  // while it is up.
  backup_.Execute();
  INT_PTR result;
  try {
    result = dialog_->Open();
  } catch (const std::exception&) {
    // A dialog that throws is treated like one that was not confirmed: the result differs from
    // IDOK, so the settings are put back.
    result = -1;
  }
  if (result != IDOK) {
    Trace("UICommand:m_pDlg->Open() returned IDCANCEL.\n");
    backup_.Restore();
  } else {
    Trace("UICommand:m_pDlg->Open() returned IDOK.\n");
  }
  // The snapshot is released on both paths, but not before Restore has used it.
  backup_.Free();
  return static_cast<int>(result);
}

// ---- feature tests and filters ----

bool CUICmd_DefaultBase::First(const NString& feature, const char* attribute, NString* value, bool* found) {
  std::vector<NString> values;
  const bool ok = data_ && data_->GetFeatureAttribute(feature, attribute, &values) == S_OK;
  // found reports that the attribute exists even if it holds no value, while the return value asks
  // for a value as well. StoredUnless needs that difference.
  if (found) *found = ok;
  if (!ok || values.empty()) return false;
  *value = values.front();
  return true;
}

bool CUICmd_DefaultBase::Found(const NString& feature, const char* attribute) {
  std::vector<NString> values;
  return data_ && data_->GetFeatureAttribute(feature, attribute, &values) == S_OK;
}

bool CUICmd_DefaultBase::IsInvocationFeature(const NString& feature) {
  NString value;
  return First(feature, "*InvocationFeature:", &value) && value == "True";
}

// A keyword map alone proves that the feature is stored. Otherwise the data type decides: a
// feature without one is not stored, and one whose type is present but empty is.
bool CUICmd_DefaultBase::StoredUnless(const NString& feature, const char* unstored) {
  if (Found(feature, "*GPDKeywordMap:") || Found(feature, "*PPDKeywordMap:")) return true;
  NString value;
  bool found = false;
  First(feature, "*OEMDataType:", &value, &found);
  return found && value != unstored;
}

// The two tests differ in the one type they reject. A "TEMPORARY" feature without a keyword map
// passes HasStoredData but not IsPersistentFeature, and "NODATA" does the reverse, so favorites
// apply both filters.
bool CUICmd_DefaultBase::HasStoredData(const NString& feature) { return StoredUnless(feature, "NODATA"); }
bool CUICmd_DefaultBase::IsPersistentFeature(const NString& feature) { return StoredUnless(feature, "TEMPORARY"); }

bool CUICmd_DefaultBase::HasDataType(const NString& feature, const char* type) {
  NString value;
  if (!First(feature, "*DataType:", &value) || !data_->GetDeviceModelMgr()) return false;
  CDeviceDescription_PlugIn* description = data_->GetDeviceModelMgr()->GetDeviceDescription();
  std::list<NString> items;
  if (!description || !description->SplitList(value.c_str(), &items)) return false;
  // The type must come first and be followed by at least one more item; "STR" alone does not make
  // a string feature.
  return items.size() > 1 && items.front() == type;
}

bool CUICmd_DefaultBase::IsStringFeature(const NString& feature) { return HasDataType(feature, "STR"); }
bool CUICmd_DefaultBase::IsByteFeature(const NString& feature) { return HasDataType(feature, "BYTE"); }

void CUICmd_DefaultBase::RemoveInvocationFeatures(FeatureList* features) {
  KeepIf(features, [&](const NString& f) { return !IsInvocationFeature(f); });
}
void CUICmd_DefaultBase::RemoveUnstoredFeatures(FeatureList* features) {
  KeepIf(features, [&](const NString& f) { return HasStoredData(f); });
}
void CUICmd_DefaultBase::RemoveTemporaryFeatures(FeatureList* features) {
  KeepIf(features, [&](const NString& f) { return IsPersistentFeature(f); });
}

void CUICmd_DefaultBase::FilterByFeatureType(FeatureList* features) {
  KeepIf(features, [&](const NString& f) {
    NString type;
    const bool printerProperty = First(f, "*Featuretype:", &type) && type == "PRINTER_PROPERTY";
    // With host kind 1 the printer properties are dropped; with other kinds they are all that
    // remains. A feature without a type counts as no printer property.
    return hostKind_ == 1 ? !printerProperty : printerProperty;
  });
}

void CUICmd_DefaultBase::RemoveExternalFeatures(FeatureList* features) {
  KeepIf(features, [&](const NString& f) {
    NString type;
    return !(First(f, "*OEMDataType:", &type) && type == "EXTERNAL");
  });
}

// ---- resets ----

void CUICmd_DefaultBase::ResetFeatures(const FeatureList& features, bool withConstraints) {
  for (const NString& feature : features) {
    // String features are written straight away, whatever withConstraints says; just option
    // features go through the constraints.
    if (IsStringFeature(feature))
      ResetStringFeature(feature);
    else
      ResetOptionFeature(feature, withConstraints);
  }
}

void CUICmd_DefaultBase::ResetStringFeature(const NString& feature) {
  NString value;
  // A string feature without a default is emptied, whereas ResetOptionFeature leaves a feature
  // without a default alone.
  data_->SetOptionW(feature, First(feature, "DefaultOption", &value) ? Utf8ToWide(value) : WString());
}

void CUICmd_DefaultBase::ResetOptionFeature(const NString& feature, bool withConstraints) {
  NString defaultOption, current;
  if (!First(feature, "DefaultOption", &defaultOption)) return;
  // A feature already at its default is skipped, so no constraint check is run for it. If the
  // current option cannot be read, the reset goes ahead.
  if (data_->GetOption(feature, &current) == S_OK && current == defaultOption) return;
  if (!withConstraints) {
    data_->SetOption(feature, defaultOption);
    return;
  }
  dmgr::CWhyCstInfo why;
  data_->CheckOptionChange(nullptr, 0, feature, defaultOption, &why);
  // Action 0 lets the default be set directly. For 1 to 3 just the pairs of the solution are
  // written, so the feature itself changes only if the solution names it. With another action, or
  // without a solution, it keeps its current option.
  if (why.action == 0) {
    data_->SetOption(feature, defaultOption);
  } else if (why.action >= 1 && why.action <= 3) {
    dmgr::CFinalSolutionsInfo solutions;
    if (data_->FindFinalSolutions(nullptr, 0, feature, defaultOption, &solutions))
      for (const auto& pair : solutions.solutions) data_->SetOption(pair.first, pair.second);
  }
}

// ---- the defaults of one dialog ----

void CUICmd_Default::CollectLayoutItems(const NString& layoutName, std::list<NString>* items) {
  // The layout itself goes first and the items below it follow, so features bound directly under
  // the layout are collected too.
  items->push_back(layoutName);
  std::list<NString> below;
  data_->EnumLayoutTree(layoutName, &below, false);
  items->insert(items->end(), below.begin(), below.end());
}

void CUICmd_Default::CollectFeatures(const NString& item, FeatureList* features) {
  std::list<NString> children;
  data_->EnumLayout(item, &children, false);
  for (const NString& child : children) {
    const uint32_t type = data_->GetLayoutTypeID(child);
    // Children of these types are descended into before their own features are added, so nested
    // features come earlier in the list.
    if (type == 21 || type == 24 || type == 25) CollectFeatures(child, features);
    // Every feature the item may show under any settings.
    NameList bound;
    auto* facade = dynamic_cast<CDescriptionDataMgr*>(data_);
    if (facade && facade->GetLayoutIndex()) {
      try {
        facade->GetLayoutIndex()->GetFeatures(child, &bound);
      } catch (const std::exception&) {
        bound.clear();  // a child the index does not hold binds nothing
      }
    } else {
      NString feature;
      // Without a layout index just the one feature the child reports now can be added, not the
      // others it may show under different settings.
      if (data_->GetFeature(child, &feature) == S_OK && !feature.empty()) bound.push_back(feature);
    }
    for (const NString& feature : bound) AppendNew(features, feature);
  }
  if (item == "DLG_D008_SeparatorsCovers") {
    for (int n = 1; n <= 20; ++n) {
      char name[32];
      // The number is padded to two digits, giving SeparatorLocation01 to SeparatorLocation20.
      // These names are added whether or not the layout lists them.
      std::snprintf(name, sizeof name, "SeparatorLocation%02d", n);
      AppendNew(features, name);
    }
  }
}

// Features without a default, or whose current option cannot be read, are left out. A count of 0
// tells Execute that nothing remains to be reset.
uint32_t CUICmd_Default::CollectChangedFeatures(const FeatureList& features, FeatureList* changed) {
  uint32_t count = 0;
  for (const NString& feature : features) {
    NString defaultOption, current;
    if (!First(feature, "DefaultOption", &defaultOption)) continue;
    if (data_->GetOption(feature, &current) != S_OK || current == defaultOption) continue;
    changed->push_back(feature);
    ++count;
  }
  return count;
}

// Gathers the features bound under the layout, filters them, and resets those that differ from
// their defaults under the constraints.
int CUICmd_Default::Execute() {
  if (!data_) return 1;
  std::list<NString> items;
  CollectLayoutItems(layoutName_, &items);
  FeatureList features;
  for (const NString& item : items) CollectFeatures(item, &features);
  for (const char* hierarchy : {"DOCPROP", "DEVPROP"}) {
    std::list<NString> tabs;
    data_->EnumTabs(hierarchy, &tabs);
    // External features are taken out just when the layout is a tab of one of the two hierarchies.
    // For a layout that is not a tab they stay in the list.
    if (std::find(tabs.begin(), tabs.end(), layoutName_) == tabs.end()) continue;
    RemoveExternalFeatures(&features);
    break;
  }
  FilterByFeatureType(&features);
  RemoveUnstoredFeatures(&features);
  RemoveKeptFeatures(&features);
  // The solutions of the first pass may move features away from their
  // defaults; a second pass puts those back. No third is made.
  for (int pass = 0; pass < 2; ++pass) {
    FeatureList changed;
    // If the first pass leaves everything at its default, the second one ends here without writing
    // anything.
    if (CollectChangedFeatures(features, &changed) == 0) break;
    ResetFeatures(changed, true);
  }
  return 1;
}

// ---- the watermark dialog ----

void CUICmd_DefaultWM::CollectFeatures(const NString& item, FeatureList* features) {
  // Added by hand so that the colour is reset with the rest. Calls for further items do not add it
  // twice.
  AppendNew(features, "wmColor");
  CUICmd_Default::CollectFeatures(item, features);
}

int CUICmd_DefaultWM::Execute() {
  const int result = CUICmd_Default::Execute();
  uint32_t current = 0;
  uint32_t type = 0, size = 0;
  const void* defaults = nullptr;
  if (BinarySize(data_, "wmLogfont", &current) &&
      data_->GetFeatureAttributeRaw("wmLogfont", "DefaultOption", &type, &defaults, &size) == S_OK && defaults) {
    // The default is copied at its own size, never past the current
    // value's; what the default lacks stays as it is.
    std::vector<uint8_t> bytes(current, 0);
    if (current > 0) data_->GetOptionBinary("wmLogfont", bytes.data(), &current);
    // The description writes a block's default as hexadecimal text: the
    // font is those bytes, never the digits' character codes.
    std::vector<uint8_t> decoded;
    if (type == kAttrText || type == kAttrBytes) {
      const auto* text = static_cast<const char*>(defaults);
      NString digits(text, strnlen(text, size));
      uint32_t count = static_cast<uint32_t>(digits.size() / 2);
      decoded.assign(count, 0);
      if (count > 0 && digits.size() % 2 == 0 && DecodeHexBytes(digits, decoded.data(), &count) == S_OK) {
        // defaults now points into decoded, so that buffer has to outlive this block until the
        // copy below. The size changes with it: four digits such as "0A00" leave 2 bytes.
        defaults = decoded.data();
        size = count;
      }
    }
    // If the current value has 92 bytes and the default 60, the first 60 are replaced and the
    // other 32 keep what was read above. A longer default is cut at the current size.
    std::memcpy(bytes.data(), defaults, std::min(size, current));
    data_->SetOptionBinary("wmLogfont", bytes.data(), current);
  }
  WString modules, text;
  data_->GetResourceDllName("String", &modules);
  data_->LoadString(modules, 21089, &text);
  // The watermark text comes from a string resource and not from the feature's default, so it is
  // written after the base command and replaces whatever that reset left.
  data_->SetOptionW("wmText", text);
  return result;
}

// ---- every feature ----

void CUICmd_DefaultAll::CollectAllFeatures(FeatureList* features) {
  data_->GetFeatureList(features);
  RemoveInvocationFeatures(features);
  RemoveUnstoredFeatures(features);
  FilterByFeatureType(features);
  RemoveExternalFeatures(features);
  // DecimalComma supplies the separator FormatTrimValue puts into numbers, so restoring all
  // defaults leaves it as it is.
  KeepIf(features, [](const NString& f) { return f != "DecimalComma"; });
}

// For host kind 1, asks for the solutions belonging to the "OPEN" option of "DocProp" and writes
// them. They are written without a further check.
void CUICmd_DefaultAll::ApplyOpenEventSolutions() {
  if (hostKind_ != 1) return;
  dmgr::CFinalSolutionsInfo solutions;
  data_->FindFinalSolutions(nullptr, 0, "DocProp", "OPEN", &solutions);
  for (const auto& pair : solutions.solutions) data_->SetOption(pair.first, pair.second);
}

int CUICmd_DefaultAll::Execute() {
  if (!data_) return 1;
  FeatureList features;
  CollectAllFeatures(&features);
  // The defaults are written without constraint checks, so a feature not yet reset cannot hold
  // back or redirect the default of another. The solutions must come afterwards, or the resets
  // would overwrite them.
  ResetFeatures(features, false);
  ApplyOpenEventSolutions();
  return 1;
}

}  // namespace Qzpf
