// Device models: each answers questions about the features, options and
// attributes of the printer and holds current settings. Kind 0 is the
// plug-in model over the description, kind 1 a model over a core driver's
// helper, kind 2 the fields of the public device mode. The container holds
// at most one model of each kind; features ask them in kind order.
//
// Results: 0 success, 1 answered nothing, negative codes are failures.
// Attribute answers give a type code (below), a value owned by the model
// (valid while it lives) and its size in bytes.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/conversions.h"
#include "model/description.h"
#include "model/print_core_helper.h"
#include "win/types.h"

// Attribute type codes.
enum : uint32_t {
  kAttrBoolean = 1,  // 32-bit 0 or 1, size 1
  kAttrNumber = 4,   // unsigned 32-bit
  kAttrText = 5,     // narrow, size with the terminator
  kAttrWide = 6,     // UTF-16, bytes with the terminator
  kAttrBytes = 7,    // narrow without terminator
  kAttrSize = 8,     // width, height (micrometres)
  kAttrRect = 9,     // left, top, right, bottom (micrometres)
};

enum : int { kModelPlugIn = 0, kModelCore = 1, kModelPublic = 2 };

class CDeviceModel {
 public:
  virtual ~CDeviceModel() = default;
  virtual HRESULT EnumFeatures(const char* const** features, uint32_t* count);
  virtual HRESULT EnumOptions(const char* feature, const char* const** options, uint32_t* count);
  virtual HRESULT GetFontSubstitution(const WCHAR* face, const WCHAR** deviceFont);
  virtual HRESULT GetOptionBinary(const char* feature, uint8_t* data, uint32_t* size);
  virtual HRESULT GetOption(const char* feature, const char** option);
  virtual HRESULT GetOptionFromDevmode(const void* devmode, uint32_t size, const char* feature, const char** option);
  virtual HRESULT SetFontSubstitution(const WCHAR* face, const WCHAR* deviceFont);
  virtual HRESULT SetOptionBinary(const char* feature, const uint8_t* data, uint32_t size);
  virtual HRESULT SetOption(const PRINT_FEATURE_OPTION& pair, DWORD* result);
  virtual HRESULT SetOptionInDevmode(void* devmode, uint32_t size, const PRINT_FEATURE_OPTION& pair, DWORD* result);
  virtual HRESULT SetOptions(void* devmode, uint32_t size, bool resolve, const PRINT_FEATURE_OPTION* pairs,
                             uint32_t count, uint32_t* written, DWORD* result);
  virtual HRESULT GetFeatureAttribute(const char* feature, const char* attribute, uint32_t* type, const void** value,
                                      uint32_t* size);
  virtual HRESULT GetGlobalAttribute(const char* attribute, uint32_t* type, const void** value, uint32_t* size);
  virtual HRESULT GetOptionAttribute(const char* feature, const char* option, const char* attribute, uint32_t* type,
                                     const void** value, uint32_t* size);
  virtual HRESULT GetGlobalKeyword(const char* keyword, Qzpf::CDDAttribute* out);
  virtual HRESULT GetFeatureKeyword(const char* feature, const char* keyword, Qzpf::CDDAttribute* out);
  virtual HRESULT GetOptionKeyword(const char* feature, const char* option, const char* keyword,
                                   Qzpf::CDDAttribute* out);
  virtual void SaveSettings(void* buffer, int storeKind);
  virtual void LoadSettings(void* buffer, int storeKind);
  virtual void AttachPublicDevmode(void* devmode);
  virtual void AttachDevmode(void* devmode);
  virtual void AttachPpdHelper(IPrintCoreHelperPS* helper);
  virtual void AttachGpdHelper(IPrintCoreHelperUni* helper);
  virtual void SaveToPrinterKey(HANDLE printer, const Qzpf::WString& subkey, DWORD flags);
  virtual void LoadFromPrinterKey(HANDLE printer, const Qzpf::WString& subkey, DWORD flags);
  virtual HRESULT EnumDeviceFonts(const char* const** fonts, uint32_t* count);
  virtual HRESULT GetDeviceFontAttribute(const char* font, const char* attribute, uint32_t* type,
                                         const void** value, uint32_t* size);
  virtual HRESULT GetDeviceFontKeyword(const char* font, const char* keyword, Qzpf::CDDAttribute* out);
};

class CDeviceModelContainer {
 public:
  CDeviceModelContainer() = default;
  virtual ~CDeviceModelContainer() = default;
  CDeviceModelContainer(const CDeviceModelContainer&) = delete;
  CDeviceModelContainer& operator=(const CDeviceModelContainer&) = delete;

  virtual void CreateGpdModel(IPrintCoreHelperUni* helper);
  virtual void CreatePpdModel(IPrintCoreHelperPS* helper);
  // Creates the plug-in model once, then hands it the device mode.
  virtual HRESULT CreatePlugInModel(Qzpf::CDeviceDescription_PlugIn* description, void* devmode);
  virtual void CreatePublicModel(void* devmode);
  virtual CDeviceModel* GetModel(int kind) const;
  // Takes the model when the kind is empty (true); otherwise the caller
  // keeps it (false).
  virtual bool SetModel(int kind, std::unique_ptr<CDeviceModel>& model);
  virtual bool IsCoreGpd() const { return coreIsGpd_; }
  virtual void AttachPublicDevmode(void* devmode);
  virtual void AttachDevmode(void* devmode);
  virtual void AttachPpdHelper(IPrintCoreHelperPS* helper);
  virtual void AttachGpdHelper(IPrintCoreHelperUni* helper);

  // Runs the operation on the models in kind order and answers the first
  // result 0, else the last result (E_FAIL with no model at all).
  template <class Operation>
  HRESULT InKindOrder(Operation op) const {
    HRESULT last = E_FAIL;
    for (int kind = kModelPlugIn; kind <= kModelPublic; ++kind) {
      CDeviceModel* model = GetModel(kind);
      if (!model) continue;
      last = op(model);
      if (last == S_OK) return S_OK;
    }
    return last;
  }

 private:
  std::map<int, std::unique_ptr<CDeviceModel>> models_;
  bool coreIsGpd_ = false;
};
