#include <cstring>

#include "model/core_models.h"
#include "model/user_registry.h"
#include "win/locale.h"

using Qzpf::NString;
using Qzpf::WString;

namespace {

enum class Kind { kNumber16, kNumber32, kText, kOptions };

struct Option {
  const char* name;
  uint32_t value;
};

struct Field {
  const char* feature;
  uint32_t offset;  // in the public device mode
  Kind kind;
  uint32_t bytes;   // field width (32 characters for the text)
  const char* defaultOption;
  std::vector<Option> options;
};

const Field kFields[] = {
    {"DMFields", 72, Kind::kNumber32, 4, "0", {}},
    {"PaperSize", 78, Kind::kNumber16, 2, "A4", {}},
    {"PaperLength", 80, Kind::kNumber16, 2, "210", {}},
    {"PaperWidth", 82, Kind::kNumber16, 2, "297", {}},
    {"FormName", 102, Kind::kText, 32, "A4", {}},
    {"InputBin", 88, Kind::kNumber16, 2, "Auto", {}},
    {"AppZoomValue", 84, Kind::kNumber16, 2, "100", {}},
    {"Copies", 86, Kind::kNumber16, 2, "1", {}},
    {"ColorMode", 92, Kind::kOptions, 2, "Color", {{"Mono", 1}, {"Color", 2}}},
    {"TTOption", 98, Kind::kOptions, 2, "SubDev", {{"Bitmap", 1}, {"SubDev", 3}, {"Download", 2}, {"DownloadOutline", 4}}},
    {"ICMMethod", 188, Kind::kOptions, 4, "None", {{"None", 1}, {"System", 2}, {"Driver", 3}, {"Device", 4}}},
    {"ICMIntent", 192, Kind::kOptions, 4, "Contrast",
     {{"Saturate", 1}, {"Contrast", 2}, {"ColorIMetric", 3}, {"AbsColorIMetric", 4}}},
    {"Orientation", 76, Kind::kOptions, 2, "Portrait", {{"Portrait", 1}, {"Landscape", 2}}},
    {"Duplex", 94, Kind::kOptions, 2, "None", {{"None", 1}, {"DuplexLongEdge", 2}, {"DuplexShortEdge", 3}}},
    {"Collate", 100, Kind::kOptions, 2, "On", {{"On", 1}, {"Off", 0}}},
    {"PaperType", 196, Kind::kNumber16, 2, "None", {}},
    {"PrintQuality", 90, Kind::kNumber16, 2, "600", {}},
    {"YResolution", 96, Kind::kNumber16, 2, "600", {}},
};

const Field* FieldOf(const char* feature) {
  if (!feature) return nullptr;
  for (const Field& f : kFields) {
    if (std::strcmp(f.feature, feature) == 0) return &f;
  }
  return nullptr;
}

uint32_t Read(const uint8_t* p, uint32_t bytes) {
  uint32_t v = 0;
  for (uint32_t i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
  return v;
}

void Write(uint8_t* p, uint32_t bytes, uint32_t v) {
  for (uint32_t i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

HRESULT CDeviceModel_public::EnumFeatures(const char* const** features, uint32_t* count) {
  static const char* const kNames[] = {
      kFields[0].feature,  kFields[1].feature,  kFields[2].feature,  kFields[3].feature,  kFields[4].feature,
      kFields[5].feature,  kFields[6].feature,  kFields[7].feature,  kFields[8].feature,  kFields[9].feature,
      kFields[10].feature, kFields[11].feature, kFields[12].feature, kFields[13].feature, kFields[14].feature,
      kFields[15].feature, kFields[16].feature, kFields[17].feature, nullptr};
  if (features) *features = kNames;
  if (count) *count = 18;
  return S_OK;
}

HRESULT CDeviceModel_public::EnumOptions(const char* feature, const char* const** options, uint32_t* count) {
  static std::map<NString, std::vector<const char*>> lists = [] {
    std::map<NString, std::vector<const char*>> m;
    for (const Field& f : kFields) {
      if (f.kind != Kind::kOptions) continue;
      auto& list = m[f.feature];
      for (const Option& o : f.options) list.push_back(o.name);
      list.push_back(nullptr);
    }
    return m;
  }();
  if (count) *count = 0;
  const Field* f = FieldOf(feature);
  if (!f || f->kind != Kind::kOptions) return E_FAIL;
  const auto& list = lists.at(f->feature);
  if (options) *options = list.data();
  if (count) *count = static_cast<uint32_t>(list.size() - 1);
  return S_OK;
}

HRESULT CDeviceModel_public::GetOption(const char* feature, const char** option) {
  return GetOptionFromDevmode(nullptr, 0, feature, option);
}

HRESULT CDeviceModel_public::GetOptionFromDevmode(const void* devmode, uint32_t /*size*/, const char* feature,
                                                  const char** option) {
  const uint8_t* dm = devmode ? static_cast<const uint8_t*>(devmode) : devmode_;
  if (!dm) return E_INVALIDARG;
  const Field* f = FieldOf(feature);
  if (!f || !option) return E_FAIL;
  const uint8_t* p = dm + f->offset;
  NString text;
  switch (f->kind) {
    case Kind::kNumber16: text = std::to_string(static_cast<int16_t>(Read(p, 2))); break;
    case Kind::kNumber32: text = std::to_string(static_cast<int32_t>(Read(p, 4))); break;
    case Kind::kText: {
      WString wide;
      for (uint32_t i = 0; i < f->bytes; ++i) {
        const char16_t c = static_cast<char16_t>(Read(p + 2 * i, 2));
        if (!c) break;
        wide.push_back(c);
      }
      if (!wide.empty()) {
        const int n = WideCharToMultiByte(GetACP(), 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
        if (n <= 0) return E_FAIL;
        text.assign(static_cast<size_t>(n), '\0');
        WideCharToMultiByte(GetACP(), 0, wide.c_str(), -1, &text[0], n, nullptr, nullptr);
        text.resize(static_cast<size_t>(n - 1));
      }
      break;
    }
    case Kind::kOptions: {
      const uint32_t v = Read(p, f->bytes);
      for (const Option& o : f->options) {
        if (o.value == v) {
          *option = o.name;
          return S_OK;
        }
      }
      // A value that names no option is answered as its number.
      text = std::to_string(v);
      break;
    }
  }
  NString& stored = answers_[f->feature];
  stored = text;
  *option = stored.c_str();
  return S_OK;
}

HRESULT CDeviceModel_public::SetOption(const PRINT_FEATURE_OPTION& pair, DWORD* result) {
  return SetOptionInDevmode(nullptr, 0, pair, result);
}

HRESULT CDeviceModel_public::SetOptionInDevmode(void* devmode, uint32_t /*size*/, const PRINT_FEATURE_OPTION& pair,
                                                DWORD* result) {
  uint8_t* dm = devmode ? static_cast<uint8_t*>(devmode) : devmode_;
  if (!dm) return E_INVALIDARG;
  const Field* f = FieldOf(pair.pszFeature);
  if (!f || !pair.pszOption) return E_FAIL;
  uint8_t* p = dm + f->offset;
  switch (f->kind) {
    case Kind::kNumber16:
    case Kind::kNumber32:
      Write(p, f->bytes, static_cast<uint32_t>(std::atol(pair.pszOption)));
      break;
    case Kind::kText: {
      const int n = MultiByteToWideChar(GetACP(), 0, pair.pszOption, -1, nullptr, 0);
      if (n <= 0) return E_FAIL;
      WString wide(static_cast<size_t>(n), u'\0');
      MultiByteToWideChar(GetACP(), 0, pair.pszOption, -1, &wide[0], n);
      wide.resize(static_cast<size_t>(n - 1));
      // The field holds 31 characters and the terminator; longer names are
      // cut there.
      if (wide.size() > f->bytes - 1) wide.resize(f->bytes - 1);
      std::memset(p, 0, 2 * f->bytes);
      for (size_t i = 0; i < wide.size(); ++i) Write(p + 2 * i, 2, wide[i]);
      break;
    }
    case Kind::kOptions:
      for (const Option& o : f->options) {
        if (std::strcmp(o.name, pair.pszOption) == 0) Write(p, f->bytes, o.value);
      }
      break;
  }
  if (result) *result = 0;
  return S_OK;
}

HRESULT CDeviceModel_public::SetOptions(void* devmode, uint32_t size, bool resolve, const PRINT_FEATURE_OPTION* pairs,
                                        uint32_t count, uint32_t* written, DWORD* result) {
  if ((resolve && count != 1) || !pairs || count == 0) return E_FAIL;
  const HRESULT hr = SetOptionInDevmode(devmode, size, pairs[0], result);
  if (hr >= 0) {
    if (result) *result = 0;
    if (written) *written = 1;
  }
  return hr;
}

HRESULT CDeviceModel_public::GetFeatureAttribute(const char* feature, const char* attribute, uint32_t* type,
                                                 const void** value, uint32_t* size) {
  const Field* f = FieldOf(feature);
  if (!f || !attribute || !value) return E_INVALIDARG;
  if (std::strcmp(attribute, "DisplayName") == 0) {
    const WString name = Qzpf::Utf8ToWide(f->feature);
    std::unique_ptr<char16_t[]> block(new char16_t[name.size() + 1]());
    std::memcpy(block.get(), name.c_str(), name.size() * 2);
    *value = block.get();
    handedOut_.push_back(std::move(block));
    if (type) *type = kAttrWide;
    if (size) *size = static_cast<uint32_t>((name.size() + 1) * 2);
    return S_OK;
  }
  if (std::strcmp(attribute, "DefaultOption") == 0) {
    *value = f->defaultOption;
    if (type) *type = kAttrText;
    if (size) *size = static_cast<uint32_t>(std::strlen(f->defaultOption) + 1);
    return S_OK;
  }
  if (std::strcmp(attribute, "OpenGroupType") == 0) {
    *value = "";
    if (type) *type = kAttrText;
    if (size) *size = 2;
    return S_OK;
  }
  return E_FAIL;
}

HRESULT CDeviceModel_public::GetOptionAttribute(const char* feature, const char* option, const char* attribute,
                                                uint32_t* type, const void** value, uint32_t* size) {
  const Field* f = FieldOf(feature);
  if (!f || f->kind != Kind::kOptions || !option || !attribute || !value || std::strcmp(attribute, "DisplayName") != 0) {
    return E_INVALIDARG;
  }
  for (const Option& o : f->options) {
    if (std::strcmp(o.name, option) != 0) continue;
    const WString name = Qzpf::Utf8ToWide(o.name);
    std::unique_ptr<char16_t[]> block(new char16_t[name.size() + 1]());
    std::memcpy(block.get(), name.c_str(), name.size() * 2);
    *value = block.get();
    handedOut_.push_back(std::move(block));
    if (type) *type = kAttrWide;
    if (size) *size = static_cast<uint32_t>((name.size() + 1) * 2);
    return S_OK;
  }
  return E_INVALIDARG;
}

void CDeviceModel_public::SaveToPrinterKey(HANDLE printer, const WString& subkey, DWORD /*flags*/) {
  if (!printer || subkey.empty()) return;
  for (const Field& f : kFields) {
    const char* option = nullptr;
    if (GetOption(f.feature, &option) == S_OK && option) {
      Qzpf::WritePrinterRegistryString(printer, subkey, Qzpf::Utf8ToWide(f.feature), Qzpf::Utf8ToWide(option));
    }
  }
}

void CDeviceModel_public::LoadFromPrinterKey(HANDLE printer, const WString& subkey, DWORD /*flags*/) {
  if (!printer || subkey.empty()) return;
  for (const Field& f : kFields) {
    WString text;
    if (!Qzpf::ReadPrinterRegistryString(printer, subkey, Qzpf::Utf8ToWide(f.feature), &text)) continue;
    const NString option = Qzpf::WideToUtf8(text);
    DWORD result = 0;
    SetOption(PRINT_FEATURE_OPTION{f.feature, option.c_str()}, &result);
  }
}
