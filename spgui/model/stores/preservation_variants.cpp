// The six preservation stores: which storage place each kind of pass
// reaches, and under which section.
#include <algorithm>
#include <utility>

#include "model/preservation.h"
#include "model/user_registry.h"

namespace Qzpf {
namespace {

const char16_t kUserInfo[] = u"UserInfo";
const char16_t kNonDev[] = u"NonDev";
const char16_t kDriverSettings[] = u"DriverSettings";
const char16_t kSettingName[] = u"SettingName";

// The favorite's subkey, when the property "SettingName" names one.
bool FavoriteSubKey(const CPreservation& store, WString* subkey) {
  WString name;
  if (!store.GetProperty(kSettingName, &name) || name.empty()) return false;
  *subkey = GetFavoriteSubKey(name);
  return true;
}

// Runs a read of the chain and hands its result back as UTF-8.
template <class Read>
bool ReadAs(NString* value, Read read) {
  WString wide;
  if (!read(&wide)) return false;
  if (value) *value = WideToUtf8(wide);
  WipeText(&wide);
  return true;
}

}  // namespace

// ---- device mode ----

bool CPreservation_Devmode::WriteStoreValue(int kind, const char* feature, const char* value) {
  if (kind != 2 || !feature || !value) return false;
  const NString name(feature);
  WString subkey;
  if (name == "DocPropFileName" || name == "PrinterPreference" || !FavoriteSubKey(*this, &subkey)) return false;
  return WriteUserValue(subkey, Utf8ToWide(name), Utf8ToWide(value));
}

bool CPreservation_Devmode::ReadStoreValue(int kind, const char* feature, NString* value) {
  if (kind != 2 || !feature) return false;
  const NString name(feature);
  WString subkey;
  if (name == "DocPropFileName" || name == "PrinterPreference" || !FavoriteSubKey(*this, &subkey)) return false;
  return ReadAs(value, [&](WString* out) { return ReadUserValue(subkey, Utf8ToWide(name), out); });
}

void CPreservation_Devmode::OrderFeatures(std::vector<NString>* names) {
  if (!names) return;
  std::vector<std::pair<NString, NString>> ordered;  // (order text, name)
  for (const NString& name : *names) {
    const char* order = nullptr;
    if (FindFeatureKeyword(name.c_str(), "*DMOrder:", &order) == S_OK && order) ordered.emplace_back(order, name);
  }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  names->clear();
  for (size_t i = 0; i < ordered.size(); ++i)
    if (i == 0 || ordered[i].first != ordered[i - 1].first) names->push_back(ordered[i].second);
}

// ---- printer data with the accounting values ----

CPreservation_PrinterData_PS::CPreservation_PrinterData_PS() : portal_(new CDevicePortal) {}

CPreservation_PrinterData_PS::~CPreservation_PrinterData_PS() { delete portal_; }

bool CPreservation_PrinterData_PS::KeepsSecretValues() {
  const char* keep = nullptr;
  return GetValueText(nullptr, "DisplayPreviousAccountSettings_Admin", &keep) == S_OK && keep &&
         NString(keep) == "True";
}

void CPreservation_PrinterData_PS::SaveValues(HANDLE printer, int kind) {
  CPreservation::SaveValues(printer, kind);
  if (kind == 0) portal_->Save(printer);
}

void CPreservation_PrinterData_PS::LoadValues(HANDLE printer, int kind) {
  if (kind == 0) portal_->Load(printer);
  CPreservation::LoadValues(printer, kind);
}

bool CPreservation_PrinterData_PS::WriteStoreValue(int kind, const char* feature, const char* value) {
  if (kind != 0 || !feature || !value) return false;
  const WString name = Utf8ToWide(feature);
  WString text = Utf8ToWide(value);
  const bool written = WritePrinterValue(kDriverSettings, name, text);
  portal_->Set(name, text);
  WipeText(&text);
  return written;
}

bool CPreservation_PrinterData_PS::ReadStoreValue(int kind, const char* feature, NString* value) {
  if (kind != 0 || !feature) return false;
  const WString name = Utf8ToWide(feature);
  return ReadAs(value, [&](WString* out) {
    const bool read = ReadPrinterValue(kDriverSettings, name, out);
    return portal_->Get(name, out) || read;
  });
}

// ---- user information ----

bool CPreservation_UserInfo_DocProp::WriteStoreValue(int kind, const char* feature, const char* value) {
  if (!feature || !value) return false;
  if (kind == 0) return WritePrinterValue(kUserInfo, Utf8ToWide(feature), Utf8ToWide(value));
  if (kind == 1) return WriteUserValue(kUserInfo, Utf8ToWide(feature), Utf8ToWide(value));
  return false;
}

bool CPreservation_UserInfo_DocProp::ReadStoreValue(int kind, const char* feature, NString* value) {
  if (!feature) return false;
  const WString name = Utf8ToWide(feature);
  if (kind == 0) return ReadAs(value, [&](WString* out) { return ReadPrinterValue(kUserInfo, name, out); });
  if (kind == 1) return ReadAs(value, [&](WString* out) { return ReadUserThenPrinter(kUserInfo, name, out); });
  return false;
}

bool CPreservation_UserInfo_UserOnly::WriteStoreValue(int kind, const char* feature, const char* value) {
  if (kind != 1 || !feature || !value) return false;
  return WriteUserValue(kUserInfo, Utf8ToWide(feature), Utf8ToWide(value));
}

bool CPreservation_UserInfo_UserOnly::ReadStoreValue(int kind, const char* feature, NString* value) {
  if (kind != 1 || !feature) return false;
  const WString name = Utf8ToWide(feature);
  return ReadAs(value, [&](WString* out) { return ReadUserValue(kUserInfo, name, out); });
}

// ---- beside the device mode ----

bool CPreservation_NonDev::WriteStoreValue(int kind, const char* feature, const char* value) {
  if (!feature || !value) return false;
  const WString name = Utf8ToWide(feature);
  const WString text = Utf8ToWide(value);
  WString subkey;
  switch (kind) {
    case 0:
      return WritePrinterValue(kNonDev, name, text);
    case 1:
      return WriteUserValue(kNonDev, name, text);
    case 2:
      return FavoriteSubKey(*this, &subkey) && WriteUserValue(subkey, name, text);
    case 4:
      return WriteIniValue(kNonDev, name, text);
    default:
      return false;
  }
}

bool CPreservation_NonDev::ReadStoreValue(int kind, const char* feature, NString* value) {
  if (!feature) return false;
  const WString name = Utf8ToWide(feature);
  WString subkey;
  switch (kind) {
    case 0:
      return ReadAs(value, [&](WString* out) { return ReadPrinterValue(kNonDev, name, out); });
    case 1:
      return ReadAs(value, [&](WString* out) { return ReadUserThenPrinter(kNonDev, name, out); });
    case 2:
      return FavoriteSubKey(*this, &subkey) &&
             ReadAs(value, [&](WString* out) { return ReadUserValue(subkey, name, out); });
    case 4:
      return ReadAs(value, [&](WString* out) { return ReadIniValue(kNonDev, name, out); });
    default:
      return false;
  }
}

bool CPreservation_NonDev::ReadUserThenPrinter(const WString& section, const WString& key, WString* out) {
  WString preference;
  if (GetProperty(u"PrinterPreference", &preference) && preference == u"True")
    return CPreservation::ReadUserThenPrinter(section, key, out);
  return ReadPrinterValue(section, key, out);
}

// ---- temporary ----

bool CPreservation_Temp::WriteStoreValue(int kind, const char*, const char*) { return kind == 0; }

bool CPreservation_Temp::ReadStoreValue(int kind, const char* feature, NString* value) {
  if (kind != 6 || !feature) return false;
  const WString name = Utf8ToWide(feature);
  return ReadAs(value, [&](WString* out) { return ReadDefaultValue(name, out); });
}

}  // namespace Qzpf
