// The plug-in model's current settings, held in the settings stores, and
// the dispatch of attribute names to the model's value operations.
#include <cstring>
#include <memory>

#include "model/plugin_model.h"

using Qzpf::CDDAttribute;
using Qzpf::CDDElement;
using Qzpf::NString;

namespace {

// Returned to callers as raw bytes under kAttrRect, so the field order and the 16-byte size are
// part of the answer's format; SizePair is the same under kAttrSize with 8 bytes.
struct Rect {
  int32_t left, top, right, bottom;
};
struct SizePair {
  int32_t width, height;
};
// A4 is 210 by 297 mm, so the unit is a thousandth of a millimetre. The area covers the whole
// sheet from the origin.
const Rect kA4Area = {0, 0, 210000, 297000};
const SizePair kA4Size = {210000, 297000};
const uint32_t kMaxMediaHeight = 1116000;
const uint32_t kMaxMediaWidth = 840000;

// Exact and case-sensitive; a null a matches nothing, while b has to be a real string.
bool Is(const char* a, const char* b) { return a && std::strcmp(a, b) == 0; }

}  // namespace

// Creates the store on first use with the devmode_ held at that moment. A later devmode reaches it
// through AttachDevmode.
Qzpf::CPrinterDriverSettings* CDeviceModel_PlugIn::Settings() {
  if (!settings_) settings_ = std::make_unique<Qzpf::CPrinterDriverSettings>(description_, devmode_);
  return settings_.get();
}

void CDeviceModel_PlugIn::AttachDevmode(void* devmode) {
  // Stored first, so that a store created by Settings() on the next line starts with the new
  // pointer; the explicit attach is for a store that already exists.
  devmode_ = devmode;
  Settings()->AttachDevmode(devmode);
}

HRESULT CDeviceModel_PlugIn::GetFontSubstitution(const WCHAR*, const WCHAR**) { return S_OK; }
HRESULT CDeviceModel_PlugIn::SetFontSubstitution(const WCHAR*, const WCHAR*) { return S_OK; }

HRESULT CDeviceModel_PlugIn::GetOptionBinary(const char* feature, uint8_t* data, uint32_t* size) {
  // Only feature and size are required here; a null data goes on to GetBinary, which decides what
  // it means.
  if (!feature || !size) return E_FAIL;
  return Settings()->GetBinary(feature, data, size);
}

HRESULT CDeviceModel_PlugIn::GetOption(const char* feature, const char** option) {
  if (!feature || !option) return E_FAIL;
  return Settings()->GetText(nullptr, 0, feature, option);
}

HRESULT CDeviceModel_PlugIn::GetOptionFromDevmode(const void* devmode, uint32_t size, const char* feature,
                                                  const char** option) {
  if (!feature || !option) return E_FAIL;
  return Settings()->GetText(devmode, size, feature, option);
}

HRESULT CDeviceModel_PlugIn::SetOptionBinary(const char* feature, const uint8_t* data, uint32_t size) {
  if (!feature) return E_FAIL;
  return Settings()->SetBinary(feature, data, size);
}

HRESULT CDeviceModel_PlugIn::SetOption(const PRINT_FEATURE_OPTION& pair, DWORD* result) {
  return SetOptionInDevmode(nullptr, 0, pair, result);
}

HRESULT CDeviceModel_PlugIn::SetOptionInDevmode(void* devmode, uint32_t size, const PRINT_FEATURE_OPTION& pair,
                                                DWORD* result) {
  if (!pair.pszFeature || !pair.pszOption) return E_FAIL;
  const HRESULT hr = Settings()->SetText(devmode, size, pair.pszFeature, pair.pszOption);
  // Tests the sign rather than S_OK, so success codes like S_FALSE also clear result; after a
  // failure result keeps its old value.
  if (hr >= 0 && result) *result = 0;
  return hr;
}

// Applies the first pair and reports 1 in written, so a caller with a longer array should go by
// that count. resolve is accepted with exactly one pair. On failure neither output is touched.
HRESULT CDeviceModel_PlugIn::SetOptions(void* devmode, uint32_t size, bool resolve, const PRINT_FEATURE_OPTION* pairs,
                                        uint32_t count, uint32_t* written, DWORD* result) {
  if (resolve && count != 1) return E_FAIL;
  if (!pairs || count == 0 || !pairs[0].pszFeature || !pairs[0].pszOption) return E_FAIL;
  const HRESULT hr = Settings()->SetText(devmode, size, pairs[0].pszFeature, pairs[0].pszOption);
  if (hr < 0) return hr;
  if (result) *result = 0;
  if (written) *written = 1;
  return hr;
}

void CDeviceModel_PlugIn::SaveSettings(void* printer, int type) {
  Settings()->Save(static_cast<HANDLE>(printer), static_cast<uint32_t>(type));
}

void CDeviceModel_PlugIn::LoadSettings(void* printer, int type) {
  Settings()->Load(static_cast<HANDLE>(printer), static_cast<uint32_t>(type));
}

// DisplayName, DefaultOption and *Bitmap: have their own methods; another name is handed to
// ReadTextValue unchanged, so it has to be in the description's form, such as *Name:. A null size
// is accepted for DisplayName and *Bitmap: but refused by ReadTextValue.
HRESULT CDeviceModel_PlugIn::GetFeatureAttribute(const char* feature, const char* attribute, uint32_t* type,
                                                 const void** value, uint32_t* size) {
  if (!feature || !attribute || !value) return E_FAIL;
  if (Is(attribute, "DisplayName")) return GetFeatureDisplayName(feature, type, value, size);
  if (Is(attribute, "DefaultOption")) return GetDefaultOption(feature, type, value, size);
  if (Is(attribute, "*Bitmap:")) return GetFeatureBitmap(feature, type, value, size);
  CDDElement element(description_, 0);
  const HRESULT found = description_->FindElementByValue(nullptr, &element, "*Feature:", feature);
  // A success code other than S_OK also means no element, so it becomes E_FAIL; error codes pass
  // through.
  if (found != S_OK) return found < 0 ? found : E_FAIL;
  return ReadTextValue(&element, attribute, type, value, size);
}

HRESULT CDeviceModel_PlugIn::GetGlobalAttribute(const char* attribute, uint32_t* type, const void** value,
                                                uint32_t* size) {
  if (!attribute || !value) return E_FAIL;
  // ColorDevice and Product come in bare form and are wrapped by MakeKeyword. The temporary string
  // lives until the call has returned, which is enough because the answer points at a value and
  // not at the keyword.
  if (Is(attribute, "ColorDevice"))
    return GetBooleanValue(nullptr, MakeKeyword("ColorDevice").c_str(), type, value, size);
  if (Is(attribute, "Product")) return GetBytesValue(nullptr, MakeKeyword("Product").c_str(), type, value, size);
  return ReadTextValue(nullptr, attribute, type, value, size);
}

HRESULT CDeviceModel_PlugIn::GetOptionAttribute(const char* feature, const char* option, const char* attribute,
                                                uint32_t* type, const void** value, uint32_t* size) {
  if (!feature || !option || !attribute || !value) return E_FAIL;
  // Tested before DisplayName, so for this feature even DisplayName goes to the watermark method
  // and is read there as an ordinary keyword.
  if (Is(feature, "WaterMarkDefaultList"))
    return GetWaterMarkListAttribute(feature, option, attribute, type, value, size);
  if (Is(attribute, "DisplayName")) return GetOptionDisplayName(feature, option, type, value, size);
  if (Is(feature, "PageSize")) {
    // The custom size and the listed sizes answer different attributes from constants. A name that
    // matches nothing in its branch falls through to the plain read at the end; *Bitmap: under
    // PageSize does so too and comes back as plain text, not in the name=id form.
    if (Is(option, "CustomPageSize")) {
      if (Is(attribute, "ImageableArea")) return GetImageableArea(feature, option, type, value, size);
      if (Is(attribute, "PaperDimension")) return GetPaperDimension(feature, option, type, value, size);
    } else {
      if (Is(attribute, "HWMargins")) return GetHWMargins(feature, option, type, value, size);
      if (Is(attribute, "MaxMediaHeight")) return GetMaxMediaHeight(feature, option, type, value, size);
      if (Is(attribute, "MaxMediaWidth")) return GetMaxMediaWidth(feature, option, type, value, size);
    }
  } else {
    if (Is(attribute, "*Bitmap:")) return GetOptionBitmap(feature, option, type, value, size);
    if (Is(attribute, "*rcRegisterNameID:")) return GetOptionRegisterName(feature, option, type, value, size);
  }
  CDDElement element(description_, 0);
  if (!OptionElement(feature, option, &element)) return E_FAIL;
  return ReadTextValue(&element, attribute, type, value, size);
}

HRESULT CDeviceModel_PlugIn::GetWaterMarkListAttribute(const char* feature, const char* option,
                                                       const char* attribute, uint32_t* type, const void** value,
                                                       uint32_t* size) {
  CDDElement element(description_, 0);
  if (!OptionElement(feature, option, &element)) return E_FAIL;
  // These four are returned as UTF-16, whereas other attributes stay narrow, so type tells the
  // caller which it got.
  const bool wide = Is(attribute, "*Name:") || Is(attribute, "*Text:") || Is(attribute, "*Bitmap:") ||
                    Is(attribute, "*FontFaceName:");
  if (!wide) return ReadTextValue(&element, attribute, type, value, size);
  const NString key = MakeCacheKey(feature, option, attribute);
  uint32_t t = 0, s = 0;
  const void* v = nullptr;
  if (!cache_.Find(key, &t, &v, &s)) {
    // Passes locals, so type and size may be null for these four. A failure returns before Store,
    // so the next call tries again.
    const HRESULT hr = ReadWideValue(&element, attribute, &t, &v, &s);
    if (hr != S_OK) return hr;
    std::unique_ptr<uint8_t[]> block(new uint8_t[s ? s : 1]());
    if (s) std::memcpy(block.get(), v, s);
    cache_.Store(key, t, std::move(block), s);
    // Read back so that v is the cache's copy and not the block ReadWideValue left in handedOut_.
    cache_.Find(key, &t, &v, &s);
  }
  if (type) *type = t;
  *value = v;
  if (size) *size = s;
  return S_OK;
}

namespace {

// Answers a fixed value from the cache, storing it on first use.
HRESULT FixedValue(Qzpf::CDataCache& cache, const NString& key, uint32_t kind, const void* data, uint32_t bytes,
                   uint32_t* type, const void** value, uint32_t* size) {
  if (!value) return E_FAIL;
  uint32_t t = 0, s = 0;
  const void* v = nullptr;
  // kind, data and bytes matter only on a miss; later calls return what was stored under key.
  // bytes must match the object behind data, 16 for kA4Area.
  if (!cache.Find(key, &t, &v, &s)) {
    std::unique_ptr<uint8_t[]> block(new uint8_t[bytes]);
    std::memcpy(block.get(), data, bytes);
    cache.Store(key, kind, std::move(block), bytes);
    cache.Find(key, &t, &v, &s);
  }
  if (type) *type = t;
  *value = v;
  if (size) *size = s;
  return S_OK;
}

}  // namespace

// The option is part of the key but is not looked up in the description, so a name missing there
// succeeds too. GetOptionAttribute comes here for CustomPageSize alone.
HRESULT CDeviceModel_PlugIn::GetImageableArea(const char* feature, const char* option, uint32_t* type,
                                              const void** value, uint32_t* size) {
  return FixedValue(cache_, MakeCacheKey(feature, option, "ImageableArea"), kAttrRect, &kA4Area, sizeof kA4Area,
                    type, value, size);
}
HRESULT CDeviceModel_PlugIn::GetPaperDimension(const char* feature, const char* option, uint32_t* type,
                                               const void** value, uint32_t* size) {
  return FixedValue(cache_, MakeCacheKey(feature, option, "PaperDimension"), kAttrSize, &kA4Size, sizeof kA4Size,
                    type, value, size);
}
HRESULT CDeviceModel_PlugIn::GetHWMargins(const char* feature, const char* option, uint32_t* type,
                                          const void** value, uint32_t* size) {
  return FixedValue(cache_, MakeCacheKey(feature, option, "HWMargins"), kAttrRect, &kA4Area, sizeof kA4Area, type,
                    value, size);
}
// Gives one limit whatever page size is asked about; options still get separate cache entries
// because the name is in the key.
HRESULT CDeviceModel_PlugIn::GetMaxMediaHeight(const char* feature, const char* option, uint32_t* type,
                                               const void** value, uint32_t* size) {
  return FixedValue(cache_, MakeCacheKey(feature, option, "MaxMediaHeight"), kAttrNumber, &kMaxMediaHeight,
                    sizeof kMaxMediaHeight, type, value, size);
}
HRESULT CDeviceModel_PlugIn::GetMaxMediaWidth(const char* feature, const char* option, uint32_t* type,
                                              const void** value, uint32_t* size) {
  return FixedValue(cache_, MakeCacheKey(feature, option, "MaxMediaWidth"), kAttrNumber, &kMaxMediaWidth,
                    sizeof kMaxMediaWidth, type, value, size);
}

HRESULT CDeviceModel_PlugIn::EnumDeviceFonts(const char* const** fonts, uint32_t* count) {
  if (!fonts || !count) return E_INVALIDARG;
  // Folds the result into two codes: errors become E_FAIL, and success codes such as S_FALSE
  // become S_OK. EnumFeatures, by contrast, returns the code of GetValues as it is.
  return description_->GetValues(nullptr, fonts, count, "*DeviceFont:", false) < 0 ? E_FAIL : S_OK;
}

HRESULT CDeviceModel_PlugIn::GetDeviceFontAttribute(const char* font, const char* attribute, uint32_t* type,
                                                    const void** value, uint32_t* size) {
  if (!font || !attribute || !value) return E_FAIL;
  // Answered before the font is looked up, so a font the description lacks can still get S_OK with
  // the text unknown; the other attributes give E_FAIL for it.
  if (Is(attribute, "DisplayName")) return GetDeviceFontDisplayName(font, type, value, size);
  CDDElement element(description_, 0);
  if (!FontElement(font, &element)) return E_FAIL;
  return ReadTextValue(&element, attribute, type, value, size);
}

HRESULT CDeviceModel_PlugIn::GetDeviceFontKeyword(const char* font, const char* keyword, CDDAttribute* out) {
  // out is required, unlike in GetFeatureKeyword and GetOptionKeyword, where null turns the call
  // into a presence test.
  if (!font || !keyword || !out) return E_FAIL;
  CDDElement element(description_, 0);
  if (!FontElement(font, &element)) return E_FAIL;
  return BindKeywordElement(&element, keyword, out);
}
