// Preservation stores: the base machinery, the layout of a store's
// features and the read chains of single values.
#include "model/preservation.h"

#include <sys/stat.h>

#include <algorithm>
#include <list>

#include "model/feature_cache.h"
#include "model/printer_files.h"
#include "model/user_registry.h"
#include "plat/sysroot.h"
#include "win/ini.h"

namespace Qzpf {
namespace {

const char16_t kDocPropFileName[] = u"DocPropFileName";

// Largest value one feature may take; a store's layout starts at 64 KB.
constexpr uint64_t kMaxFeatureBytes = 65536;

}  // namespace

CPreservation::~CPreservation() { Clear(); }

bool CPreservation::Initialize(CDeviceDescription_PlugIn* description, const char* kindName,
                               const char* subKindName) {
  if (description && kindName && !description_) {
    description_ = description;
    layoutSize_ = 0;
    kindName_ = kindName;
    subKindName_ = subKindName ? subKindName : "";
    FeatureCacheFill(description);
  }
  return false;
}

bool CPreservation::Clear() {
  const bool had = description_ != nullptr;
  description_ = nullptr;
  features_.clear();
  return had;
}

bool CPreservation::AttachBuffer(uint8_t* buffer, uint32_t capacity) {
  if (!buffer || capacity < layoutSize_) return false;
  buffer_ = buffer;
  capacity_ = capacity;
  return true;
}

bool CPreservation::GetProperty(const WString& name, WString* value) const {
  auto it = properties_.find(name);
  if (it == properties_.end()) return false;
  if (value) *value = it->second;
  return true;
}

CFeatureOnDevmode* CPreservation::Feature(const char* name) const {
  if (!name) return nullptr;
  auto it = features_.find(name);
  return it == features_.end() ? nullptr : it->second.get();
}

std::vector<NString> CPreservation::FeatureNames() const {
  std::vector<NString> names;
  for (const auto& entry : features_) names.push_back(entry.first);
  return names;
}

bool CPreservation::IsByteArrayFeature(const WString& key) const {
  CFeatureOnDevmode* object = Feature(WideToUtf8(key).c_str());
  return object && object->IsByteArray();
}

HRESULT CPreservation::WithFeature(uint8_t*& buffer, const char* feature, CFeatureOnDevmode** object) {
  *object = Feature(feature);
  if (!*object) return E_FAIL;
  if (!buffer) buffer = buffer_;
  return buffer ? S_OK : E_FAIL;
}

// The value operations differ only in the feature call they make.
#define PCL_STORE_VALUE_OP(call)                                   \
  CFeatureOnDevmode* object = nullptr;                             \
  if (WithFeature(buffer, feature, &object) != S_OK) return E_FAIL; \
  return object->call ? S_OK : E_FAIL

HRESULT CPreservation::SetValueText(uint8_t* buffer, const char* feature, const char* text) {
  if (!text) return E_FAIL;
  PCL_STORE_VALUE_OP(SetText(buffer, text));
}
HRESULT CPreservation::GetValueText(uint8_t* buffer, const char* feature, const char** text) {
  if (!text) return E_FAIL;
  PCL_STORE_VALUE_OP(GetText(buffer, text));
}
HRESULT CPreservation::SetValueString(uint8_t* buffer, const char* feature, const void* data, uint32_t bytes) {
  if (!data || bytes == 0) return E_FAIL;
  PCL_STORE_VALUE_OP(SetString(buffer, data, bytes));
}
HRESULT CPreservation::SetValueDouble(uint8_t* buffer, const char* feature, double value) {
  PCL_STORE_VALUE_OP(SetDouble(buffer, value));
}
HRESULT CPreservation::SetValueUnsigned(uint8_t* buffer, const char* feature, uint32_t value) {
  PCL_STORE_VALUE_OP(SetUnsigned(buffer, value));
}
HRESULT CPreservation::SetValueInt(uint8_t* buffer, const char* feature, int32_t value) {
  PCL_STORE_VALUE_OP(SetInt(buffer, value));
}
HRESULT CPreservation::WriteValueBytes(uint8_t* buffer, const char* feature, const void* data, uint32_t length) {
  if (!data || length == 0) return E_FAIL;
  PCL_STORE_VALUE_OP(WriteBytes(buffer, data, length));
}
HRESULT CPreservation::GetValueString(uint8_t* buffer, const char* feature, void* out, uint32_t bytes) {
  if (!out || bytes == 0) return E_FAIL;
  PCL_STORE_VALUE_OP(GetString(buffer, out, bytes));
}
HRESULT CPreservation::GetValueDouble(uint8_t* buffer, const char* feature, double* value) {
  if (!value) return E_FAIL;
  PCL_STORE_VALUE_OP(GetDouble(buffer, value));
}
HRESULT CPreservation::GetValueUnsigned(uint8_t* buffer, const char* feature, uint32_t* value) {
  if (!value) return E_FAIL;
  PCL_STORE_VALUE_OP(GetUnsigned(buffer, value));
}
HRESULT CPreservation::GetValueInt(uint8_t* buffer, const char* feature, int32_t* value) {
  if (!value) return E_FAIL;
  PCL_STORE_VALUE_OP(GetInt(buffer, value));
}
HRESULT CPreservation::ReadValueBytes(uint8_t* buffer, const char* feature, void* out, uint32_t length) {
  if (!out || length == 0) return E_FAIL;
  PCL_STORE_VALUE_OP(ReadBytes(buffer, out, length));
}
#undef PCL_STORE_VALUE_OP

bool CPreservation::KeepsSecretValues() { return true; }

void CPreservation::SaveValues(HANDLE printer, int kind) {
  printer_ = printer;
  for (const auto& entry : features_) {
    const char* text = nullptr;
    if (GetValueText(nullptr, entry.first.c_str(), &text) != S_OK || !text) continue;
    const bool secret = entry.second->IsEncrypted();
    // A secret the settings do not ask to keep is stored empty, so that an
    // older value does not stay behind.
    NString stored = !secret ? NString(text) : KeepsSecretValues() ? EncodeScrambledText(text) : NString();
    WriteStoreValue(kind, entry.first.c_str(), stored.c_str());
    if (secret) WipeText(&stored);
  }
  printer_ = nullptr;
}

void CPreservation::LoadValues(HANDLE printer, int kind) {
  printer_ = printer;
  for (const auto& entry : features_) {
    NString text;
    if (!ReadStoreValue(kind, entry.first.c_str(), &text)) continue;
    const bool secret = entry.second->IsEncrypted();
    if (secret && !text.empty()) {
      NString plain = DecodeScrambledText(text);
      WipeText(&text);
      text.swap(plain);
    }
    SetValueText(nullptr, entry.first.c_str(), text.c_str());
    if (secret) WipeText(&text);
  }
  printer_ = nullptr;
}

HRESULT CPreservation::GetFeatureKeyword(const char* feature, const char* keyword, const char** value) {
  if (!feature || !keyword || !value) return E_FAIL;
  return FeatureCacheGet(feature, keyword, value) == S_OK ? S_OK : S_FALSE;
}

HRESULT CPreservation::FindFeatureKeyword(const char* feature, const char* keyword, const char** value) {
  if (!feature || !keyword || !value) return E_FAIL;
  return FeatureCacheGet(feature, keyword, value) == S_OK ? S_OK : E_FAIL;
}

bool CPreservation::GetDataType(const char* feature, NString* typeName, uint32_t* count) {
  if (!typeName || !count) return false;
  const char* value = nullptr;
  const HRESULT found = GetFeatureKeyword(feature, "*DataType:", &value);
  if (found < 0) return false;
  *typeName = "DWORD";
  *count = 1;
  if (found != S_OK || !description_) return true;
  std::list<NString> tokens;
  description_->SplitList(value, &tokens);
  auto it = tokens.begin();
  if (it == tokens.end()) return true;
  *typeName = *it++;
  if (it == tokens.end()) return true;
  return ParseUnsigned(it->c_str(), count);
}

CFeatureOnDevmode* CPreservation::CreateFeatureObject(const char* typeName, uint32_t count, bool pickOne,
                                                      bool encrypted) {
  const DataTypeInfo* type = FindDataType(typeName);
  if (!type || count == 0) return nullptr;
  const uint64_t bytes = static_cast<uint64_t>(count) * static_cast<uint64_t>(type->elementBytes);
  if (bytes > kMaxFeatureBytes || count > kMaxFeatureBytes) return nullptr;
  if (type->code == kDataChar && !pickOne && count > kMaxCharField) return nullptr;
  const auto n = static_cast<int32_t>(count);
  if (pickOne) return new CFeatureOnDevmode_pickOne(type->code, type->elementBytes, type->elementBits, n);
  return new CFeatureOnDevmode_any(type->code, type->elementBytes, type->elementBits, n, encrypted);
}

bool CPreservation::CreateFeatureAt(const char* feature, CFeatureOnDevmode** out, uint32_t byteOffset,
                                    uint32_t bitOffset) {
  if (!feature || !out) return false;
  *out = nullptr;
  NString typeName;
  uint32_t count = 0;
  if (!GetDataType(feature, &typeName, &count)) return false;
  const char* value = nullptr;
  const bool pickOne = GetFeatureKeyword(feature, "*InputType:", &value) == S_OK && NString(value) == "PickOne";
  const bool encrypted = GetFeatureKeyword(feature, "*Security:", &value) == S_OK && NString(value) == "Encrypt";
  const NString name(feature);
  if (name == "RegionalPaperSetting" || name == "SwitchPaperSize") {
    if (count == 0 || count > kMaxFeatureBytes) return false;
    if (name == "RegionalPaperSetting")
      *out = new CFeatureOnDevmode_reagionPaperSize(static_cast<int32_t>(count));
    else
      *out = new CFeatureOnDevmode_switchPaperSize(static_cast<int32_t>(count));
  } else {
    *out = CreateFeatureObject(typeName.c_str(), count, pickOne, encrypted);
  }
  return *out ? (*out)->SetPosition(byteOffset, bitOffset) : false;
}

HRESULT CPreservation::GetOptionNames(const char* feature, const char* const** names, uint32_t* count) {
  if (!feature || !names || !count || !description_) return E_FAIL;
  CDDElement element;
  if (description_->FindElementByValue(nullptr, &element, "*Feature:", feature) != S_OK) return E_FAIL;
  return description_->GetValues(&element, names, count, "*Option:", false) == S_OK ? S_OK : E_FAIL;
}

bool CPreservation::AddOptions(CFeatureOnDevmode* object, const char* feature) {
  if (!object) return false;
  const char* const* names = nullptr;
  uint32_t count = 0;
  if (GetOptionNames(feature, &names, &count) != S_OK) return true;
  bool result = true;
  uint32_t running = 1;
  for (uint32_t i = 0; i < count; ++i) {
    const char* value = nullptr;
    if (FindFeatureKeyword(feature, names[i], &value) == S_OK && value)
      result = object->AddOptionText(names[i], value);
    else
      result = object->AddOption(names[i], running++);
  }
  return result;
}

uint32_t CPreservation::LayOutFeatures() {
  if (!description_ || kindName_.empty()) return layoutSize_;
  const char* const* all = nullptr;
  uint32_t count = 0;
  if (description_->GetValues(nullptr, &all, &count, "*Feature:", false) != S_OK) return layoutSize_;
  std::vector<NString> names;
  for (uint32_t i = 0; i < count; ++i) {
    const char* kind = nullptr;
    if (FindFeatureKeyword(all[i], "*OEMDataType:", &kind) != S_OK) continue;
    std::list<NString> tokens;
    description_->SplitList(kind, &tokens);
    if (tokens.empty() || tokens.front() != kindName_) continue;
    const NString sub = tokens.size() > 1 ? *std::next(tokens.begin()) : NString();
    if (sub == subKindName_) names.push_back(all[i]);
  }
  OrderFeatures(&names);

  uint32_t offset = 0, shift = 0;
  for (const NString& name : names) {
    if (features_.count(name)) continue;
    CFeatureOnDevmode* made = nullptr;
    const bool placed = CreateFeatureAt(name.c_str(), &made, offset, shift);
    std::unique_ptr<CFeatureOnDevmode> object(made);
    if (!placed) continue;
    if (object->IsPickOne()) AddOptions(object.get(), name.c_str());
    const char* fallback = nullptr;
    if (FindFeatureKeyword(name.c_str(), "*DefaultOption:", &fallback) == S_OK) object->SetDefault(fallback);
    uint32_t at = 0, atShift = 0, bytes = 0, bits = 0;
    object->GetPosition(&at, &atShift);
    object->GetSize(&bytes, &bits);
    if (bits > 0) {
      offset = at;
      shift = atShift + bits;
      if (shift >= 8) {
        offset += shift / 8;
        shift %= 8;
      }
    } else {
      offset = at + bytes;
      shift = 0;
    }
    features_[name] = std::move(object);
  }
  layoutSize_ = offset + (shift ? 1 : 0);
  return layoutSize_;
}

// ---- single values ----

bool CPreservation::ReadValue(const WString& section, const WString& key, WString* out) {
  return ReadIniValue(section, key, out);
}

bool CPreservation::ReadIniValue(const WString& section, const WString& key, WString* out) {
  WString file;
  if (GetProperty(kDocPropFileName, &file) && !file.empty()) {
    const uint32_t size = GetFileSizeByName(file);
    if (size > 0) {
      std::u16string buffer(size, u'\0');
      const WString hexKey = EncodeHexWide(key);
      const DWORD got = GetPrivateProfileStringW(section.c_str(), hexKey.c_str(), u"NoData", &buffer[0], size,
                                                 file.c_str());
      buffer.resize(got);
      if (buffer != u"NoData") {
        if (out) *out = IsByteArrayFeature(key) ? buffer : DecodeHexWide(buffer);
        return true;
      }
    }
  }
  return ReadUserThenPrinter(section, key, out);
}

bool CPreservation::ReadUserThenPrinter(const WString& section, const WString& key, WString* out) {
  if (ReadPrinterRegistryString(printer_, section, key, out)) return true;
  return ReadPrinterValue(section, key, out);
}

bool CPreservation::ReadUserValue(const WString& section, const WString& key, WString* out) {
  if (ReadPrinterRegistryString(printer_, section, key, out)) return true;
  return ReadDefaultValue(key, out);
}

bool CPreservation::ReadPrinterValue(const WString& section, const WString& key, WString* out) {
  if (ReadPrinterDataString(printer_, section, key, out)) return true;
  return ReadDefaultValue(key, out);
}

bool CPreservation::ReadDefaultValue(const WString& key, WString* out) {
  CFeatureOnDevmode* object = Feature(WideToUtf8(key).c_str());
  if (!object) return false;
  NString text;
  object->GetDefault(&text);
  // The default stands in for a stored value, so a secret's default comes
  // in the form its stores keep: read back plain, not taken for scrambled
  // text.
  if (object->IsEncrypted() && !text.empty()) {
    NString scrambled = EncodeScrambledText(text);
    WipeText(&text);
    text.swap(scrambled);
  }
  if (out) *out = Utf8ToWide(text);
  if (object->IsEncrypted()) WipeText(&text);
  return true;
}

bool CPreservation::ReservedRead(const WString&, const WString&, WString*) { return false; }

bool CPreservation::WriteIniValue(const WString& section, const WString& key, const WString& value) {
  WString file;
  if (!GetProperty(kDocPropFileName, &file) || file.empty()) return false;
  const WString stored = IsByteArrayFeature(key) ? value : EncodeHexWide(value);
  const bool written =
      WritePrivateProfileStringW(section.c_str(), EncodeHexWide(key).c_str(), stored.c_str(), file.c_str()) != 0;
  // The file carries the user's settings: only the user may read it.
  if (written) ::chmod(plat::ToHostPath(file).c_str(), 0600);
  return written;
}

bool CPreservation::WriteUserValue(const WString& section, const WString& key, const WString& value) {
  return WritePrinterRegistryString(printer_, section, key, value);
}

bool CPreservation::WritePrinterValue(const WString& section, const WString& key, const WString& value) {
  return WritePrinterDataString(printer_, section, key, value);
}

void CPreservation::OrderFeatures(std::vector<NString>*) {}

bool CPreservation::WriteStoreValue(int, const char*, const char*) { return false; }
bool CPreservation::ReadStoreValue(int, const char*, NString*) { return false; }

}  // namespace Qzpf
