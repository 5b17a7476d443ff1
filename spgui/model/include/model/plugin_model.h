// The plug-in device model (kind 0): answers from the special-pages
// description. This part holds what the model reads from the description:
// its features and options, keyword values, display names with their
// fallback, resource references, bitmaps and defaults, and the value cache
// through which repeated questions are answered. Its settings stores join
// it with the stores themselves.
#pragma once

#include <memory>
#include <string>

#include "model/description.h"
#include "model/device_model.h"
#include "model/driver_settings.h"
#include "model/resource_handler.h"

class CDeviceModel_PlugIn : public CDeviceModel {
 public:
  // Raises std::invalid_argument("CDeviceModel_PlugIn") without a
  // description. The device-mode block is kept for the settings stores.
  CDeviceModel_PlugIn(Qzpf::CDeviceDescription_PlugIn* description, void* devmode);
  ~CDeviceModel_PlugIn() override = default;

  HRESULT EnumFeatures(const char* const** features, uint32_t* count) override;
  HRESULT EnumOptions(const char* feature, const char* const** options, uint32_t* count) override;
  HRESULT GetGlobalKeyword(const char* keyword, Qzpf::CDDAttribute* out) override;
  HRESULT GetFeatureKeyword(const char* feature, const char* keyword, Qzpf::CDDAttribute* out) override;
  HRESULT GetOptionKeyword(const char* feature, const char* option, const char* keyword,
                           Qzpf::CDDAttribute* out) override;
  void AttachDevmode(void* devmode) override;

  // Settings and attributes (plugin_model_settings.cpp): the current
  // options live in the settings stores, made on first use over the
  // device-mode block given at construction.
  HRESULT GetFontSubstitution(const WCHAR* face, const WCHAR** deviceFont) override;
  HRESULT SetFontSubstitution(const WCHAR* face, const WCHAR* deviceFont) override;
  HRESULT GetOptionBinary(const char* feature, uint8_t* data, uint32_t* size) override;
  HRESULT GetOption(const char* feature, const char** option) override;
  HRESULT GetOptionFromDevmode(const void* devmode, uint32_t size, const char* feature, const char** option) override;
  HRESULT SetOptionBinary(const char* feature, const uint8_t* data, uint32_t size) override;
  HRESULT SetOption(const PRINT_FEATURE_OPTION& pair, DWORD* result) override;
  HRESULT SetOptionInDevmode(void* devmode, uint32_t size, const PRINT_FEATURE_OPTION& pair, DWORD* result) override;
  // Sets the first pair only; with the resolve flag the count must be 1.
  HRESULT SetOptions(void* devmode, uint32_t size, bool resolve, const PRINT_FEATURE_OPTION* pairs, uint32_t count,
                     uint32_t* written, DWORD* result) override;
  HRESULT GetFeatureAttribute(const char* feature, const char* attribute, uint32_t* type, const void** value,
                              uint32_t* size) override;
  HRESULT GetGlobalAttribute(const char* attribute, uint32_t* type, const void** value, uint32_t* size) override;
  HRESULT GetOptionAttribute(const char* feature, const char* option, const char* attribute, uint32_t* type,
                             const void** value, uint32_t* size) override;
  // The printer handle comes as the first argument; the type is the save
  // or load type of the settings stores (0 to 5).
  void SaveSettings(void* printer, int type) override;
  void LoadSettings(void* printer, int type) override;
  HRESULT EnumDeviceFonts(const char* const** fonts, uint32_t* count) override;
  HRESULT GetDeviceFontAttribute(const char* font, const char* attribute, uint32_t* type, const void** value,
                                 uint32_t* size) override;
  HRESULT GetDeviceFontKeyword(const char* font, const char* keyword, Qzpf::CDDAttribute* out) override;
  HRESULT GetWaterMarkListAttribute(const char* feature, const char* option, const char* attribute, uint32_t* type,
                                    const void** value, uint32_t* size);
  // Fixed page geometry (micrometres), cached on first use.
  HRESULT GetImageableArea(const char* feature, const char* option, uint32_t* type, const void** value,
                           uint32_t* size);
  HRESULT GetPaperDimension(const char* feature, const char* option, uint32_t* type, const void** value,
                            uint32_t* size);
  HRESULT GetHWMargins(const char* feature, const char* option, uint32_t* type, const void** value, uint32_t* size);
  HRESULT GetMaxMediaHeight(const char* feature, const char* option, uint32_t* type, const void** value,
                            uint32_t* size);
  HRESULT GetMaxMediaWidth(const char* feature, const char* option, uint32_t* type, const void** value,
                           uint32_t* size);
  Qzpf::CPrinterDriverSettings* Settings();

  // "*" + name + ":"; empty without a name.
  static Qzpf::NString MakeKeyword(const char* name);
  // "*%*" and each given part followed by "*%*".
  static Qzpf::NString MakeCacheKey(const char* feature, const char* option, const char* attribute);

  // The narrow value of the element's first child with the keyword (none:
  // the top level), with string references resolved.
  HRESULT ReadTextValue(const Qzpf::CDDElement* element, const char* keyword, uint32_t* type, const void** value,
                        uint32_t* size);
  // The same as UTF-16: plain values are code page 932 text.
  HRESULT ReadWideValue(const Qzpf::CDDElement* element, const char* keyword, uint32_t* type, const void** value,
                        uint32_t* size);
  HRESULT BindKeywordElement(const Qzpf::CDDElement* element, const char* keyword, Qzpf::CDDAttribute* out);
  HRESULT GetBooleanValue(const Qzpf::CDDElement* element, const char* keyword, uint32_t* type, const void** value,
                          uint32_t* size);
  HRESULT GetBytesValue(const Qzpf::CDDElement* element, const char* keyword, uint32_t* type, const void** value,
                        uint32_t* size);
  HRESULT GetGlobalKeywordText(const char* keyword, const void** value, uint32_t* size);
  HRESULT GetFeatureKeywordText(const char* feature, const char* keyword, const void** value, uint32_t* size);
  HRESULT GetFeatureKeywordWide(const char* feature, const char* keyword, const void** value, uint32_t* size);
  HRESULT GetOptionKeywordText(const char* feature, const char* option, const char* keyword, const void** value,
                               uint32_t* size);
  HRESULT GetOptionKeywordWide(const char* feature, const char* option, const char* keyword, const void** value,
                               uint32_t* size);
  HRESULT GetDeviceFontKeywordWide(const char* font, const char* keyword, const void** value, uint32_t* size);
  HRESULT LoadFeatureDisplayName(const char* feature, uint32_t* type, const void** value, uint32_t* size);
  HRESULT LoadOptionDisplayName(const char* feature, const char* option, uint32_t* type, const void** value,
                                uint32_t* size);
  HRESULT LoadOptionRegisterName(const char* feature, const char* option, uint32_t* type, const void** value,
                                 uint32_t* size);
  HRESULT LoadDeviceFontName(const char* font, uint32_t* type, const void** value, uint32_t* size);
  // Cached, with the display name "unknown" when the description has none.
  HRESULT GetFeatureDisplayName(const char* feature, uint32_t* type, const void** value, uint32_t* size);
  HRESULT GetOptionDisplayName(const char* feature, const char* option, uint32_t* type, const void** value,
                               uint32_t* size);
  HRESULT GetOptionRegisterName(const char* feature, const char* option, uint32_t* type, const void** value,
                                uint32_t* size);
  HRESULT GetDeviceFontDisplayName(const char* font, uint32_t* type, const void** value, uint32_t* size);
  // "library list=id" of a "*Bitmap:" value; cached, no fallback.
  HRESULT LoadFeatureBitmap(const char* feature, uint32_t* type, const void** value, uint32_t* size);
  HRESULT LoadOptionBitmap(const char* feature, const char* option, uint32_t* type, const void** value,
                           uint32_t* size);
  HRESULT GetFeatureBitmap(const char* feature, uint32_t* type, const void** value, uint32_t* size);
  HRESULT GetOptionBitmap(const char* feature, const char* option, uint32_t* type, const void** value,
                          uint32_t* size);
  // "*DefaultOption:", else the first "*Option:".
  HRESULT GetDefaultOption(const char* feature, uint32_t* type, const void** value, uint32_t* size);

  Qzpf::CDeviceDescription_PlugIn* Description() const { return description_; }

 private:
  bool FeatureElement(const char* feature, Qzpf::CDDElement* out);
  bool OptionElement(const char* feature, const char* option, Qzpf::CDDElement* out);
  bool FontElement(const char* font, Qzpf::CDDElement* out);
  // Loads the reference's string (UTF-16); false when it does not resolve.
  bool ResolveString(const Qzpf::NString& reference, Qzpf::WString* text);
  // Answers a block that the model keeps until it is destroyed.
  const void* Keep(std::unique_ptr<uint8_t[]> block);
  template <class Load>
  HRESULT CachedName(const Qzpf::NString& key, bool fallback, uint32_t* type, const void** value, uint32_t* size,
                     Load load);

  Qzpf::CDeviceDescription_PlugIn* description_;
  void* devmode_;
  std::unique_ptr<Qzpf::CResourceHandler> resources_;
  Qzpf::CDataCache cache_;
  std::vector<std::unique_ptr<uint8_t[]>> handedOut_;
  std::unique_ptr<Qzpf::CPrinterDriverSettings> settings_;
};
