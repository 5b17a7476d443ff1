// The job-accounting values of the printer data.
#include "model/device_portal.h"

#include <list>

#include "model/printer_files.h"
#include "win/error.h"
#include "win/winspool.h"

namespace Qzpf {
namespace {

struct FlagRow {
  const char16_t* setting;
  DWORD bit;
  const char16_t* setText;
  const char16_t* clearText;
};
const FlagRow kFlags[] = {
    {u"SpecifyJobOwnerName_Admin", 1, u"EnterName", u"LoginName"},
    {u"AccountPopup_Admin", 2, u"On", u"Off"},
    {u"DisplayPreviousAccountSettings_Admin", 4, u"True", u"False"},
    {u"HideJobOwnerName_Admin", 8, u"True", u"False"},
    {u"HideAccountID_Admin", 16, u"True", u"False"},
};

struct IdentityRow {
  const char16_t* setting;
  const char16_t* infoName;
};
const IdentityRow kIdentities[] = {
    {u"JobOwnerName_Admin", u"UserId"},
    {u"AccountID_Admin", u"AccountId"},
    {u"JobOwnerNamePassword_Admin", u"Password"},
    {u"BillingID_Admin", u"ChargeUserId"},
    {u"BillingIDPassword_Admin", u"ChargePassword"},
};

const char16_t kAccountMode[] = u"AccountMode";
const char16_t kModeValue[] = u"OEMJobAccountMode";
const char16_t kInfoValue[] = u"OEMJobAccountInfo";

void WipeList(std::list<WString>* texts) {
  for (WString& text : *texts) WipeText(&text);
  texts->clear();
}

}  // namespace

void WipeText(WString* text) {
  if (!text) return;
  volatile char16_t* p = text->empty() ? nullptr : &(*text)[0];
  for (size_t i = 0; p && i < text->size(); ++i) p[i] = 0;
  text->clear();
}

void WipeText(NString* text) {
  if (!text) return;
  volatile char* p = text->empty() ? nullptr : &(*text)[0];
  for (size_t i = 0; p && i < text->size(); ++i) p[i] = 0;
  text->clear();
}

CDevicePortal::~CDevicePortal() {
  for (auto& entry : values_) WipeText(&entry.second);
}

bool CDevicePortal::IsPortalName(const WString& name) {
  if (name == kAccountMode) return true;
  for (const FlagRow& row : kFlags)
    if (name == row.setting) return true;
  for (const IdentityRow& row : kIdentities)
    if (name == row.setting) return true;
  return false;
}

bool CDevicePortal::Get(const WString& name, WString* value) {
  auto it = values_.find(name);
  if (it == values_.end() || !value) return false;
  *value = it->second;
  return true;
}

bool CDevicePortal::Set(const WString& name, const WString& value) {
  if (!IsPortalName(name)) return false;
  WString& kept = values_[name];
  WipeText(&kept);
  kept = value;
  return true;
}

bool CDevicePortal::Save(HANDLE printer) {
  auto mode = values_.find(kAccountMode);
  const DWORD modeValue = mode != values_.end() && mode->second == u"User" ? 1 : 0;
  if (!WritePrinterDataDword(printer, WString(), kModeValue, modeValue)) return false;

  DWORD bits = 0;
  for (const FlagRow& row : kFlags) {
    auto it = values_.find(row.setting);
    if (it != values_.end() && it->second == row.setText) bits |= row.bit;
  }
  std::list<WString> texts;
  texts.push_back(u"Flags=" + Utf8ToWide(std::to_string(bits)));
  for (const IdentityRow& row : kIdentities) {
    auto it = values_.find(row.setting);
    if (it != values_.end()) texts.push_back(WString(row.infoName) + u"=" + it->second);
  }
  const bool written = WritePrinterDataMultiString(printer, WString(), kInfoValue, texts);
  WipeList(&texts);
  return written;
}

bool CDevicePortal::Load(HANDLE printer) {
  DWORD type = 0, mode = 0, needed = 0;
  WString name(kModeValue);
  if (GetPrinterDataW(printer, &name[0], &type, reinterpret_cast<LPBYTE>(&mode), sizeof mode, &needed) ==
          ERROR_SUCCESS &&
      needed == sizeof mode)
    Set(kAccountMode, mode == 1 ? u"User" : u"Administrator");

  std::list<WString> texts;
  if (!ReadPrinterDataMultiString(printer, WString(), kInfoValue, &texts)) return true;
  bool haveFlags = false;
  uint32_t bits = 0;
  for (const WString& text : texts) {
    const size_t equals = text.find(u'=');
    if (equals == WString::npos) continue;
    const WString key = text.substr(0, equals);
    WString value = text.substr(equals + 1);
    if (key == u"Flags") {
      haveFlags = true;
      bits = 0;
      ParseUnsigned(WideToUtf8(value).c_str(), &bits);
      continue;
    }
    for (const IdentityRow& row : kIdentities)
      if (key == row.infoName) Set(row.setting, value);
    WipeText(&value);
  }
  WipeList(&texts);
  if (haveFlags)
    for (const FlagRow& row : kFlags) Set(row.setting, (bits & row.bit) ? row.setText : row.clearText);
  return true;
}

}  // namespace Qzpf
