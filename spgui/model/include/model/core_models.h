// Models over a core driver (kind 1) and over the public device mode
// (kind 2). The core models pass questions to the print core's helper; the
// GPD form answers feature attributes from the core's default
// configuration snapshot, queried with XPath (libxml2), the feature keyword
// bound as a variable of the query. The public model presents 18 fields of
// the public device mode as features.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/device_model.h"

class CDeviceModel_GpdPpd : public CDeviceModel {
 public:
  explicit CDeviceModel_GpdPpd(IPrintCoreHelper* helper) : helper_(helper) {}
  HRESULT EnumFeatures(const char* const** features, uint32_t* count) override;
  HRESULT EnumOptions(const char* feature, const char* const** options, uint32_t* count) override;
  HRESULT GetFontSubstitution(const WCHAR* face, const WCHAR** deviceFont) override;
  HRESULT GetOption(const char* feature, const char** option) override;
  HRESULT GetOptionFromDevmode(const void* devmode, uint32_t size, const char* feature, const char** option) override;
  HRESULT SetFontSubstitution(const WCHAR* face, const WCHAR* deviceFont) override;
  HRESULT SetOption(const PRINT_FEATURE_OPTION& pair, DWORD* result) override;
  HRESULT SetOptions(void* devmode, uint32_t size, bool resolve, const PRINT_FEATURE_OPTION* pairs, uint32_t count,
                     uint32_t* written, DWORD* result) override;
  // Writes (reads) the current option of every document feature as a
  // text value of the printer's per-user key below `subkey`.
  void SaveToPrinterKey(HANDLE printer, const Qzpf::WString& subkey, DWORD flags) override;
  void LoadFromPrinterKey(HANDLE printer, const Qzpf::WString& subkey, DWORD flags) override;
  // The features less the public-mode ones and the installable options.
  virtual bool GetDocumentFeatures(std::list<Qzpf::NString>* features);

 protected:
  IPrintCoreHelper* helper_;
  // Texts handed out; freed with the model.
  const void* Keep(const void* data, size_t bytes);
  std::vector<std::unique_ptr<uint8_t[]>> handedOut_;
};

class CDeviceModel_Ppd : public CDeviceModel_GpdPpd {
 public:
  explicit CDeviceModel_Ppd(IPrintCoreHelperPS* helper) : CDeviceModel_GpdPpd(helper), ps_(helper) {}
  HRESULT GetFeatureAttribute(const char* feature, const char* attribute, uint32_t* type, const void** value,
                              uint32_t* size) override;
  HRESULT GetGlobalAttribute(const char* attribute, uint32_t* type, const void** value, uint32_t* size) override;
  HRESULT GetOptionAttribute(const char* feature, const char* option, const char* attribute, uint32_t* type,
                             const void** value, uint32_t* size) override;
  void AttachPpdHelper(IPrintCoreHelperPS* helper) override {
    ps_ = helper;
    helper_ = helper;
  }

 private:
  IPrintCoreHelperPS* ps_;
};

class CDeviceModel_Gpd : public CDeviceModel_GpdPpd {
 public:
  explicit CDeviceModel_Gpd(IPrintCoreHelperUni* helper);
  ~CDeviceModel_Gpd() override;
  HRESULT GetFeatureAttribute(const char* feature, const char* attribute, uint32_t* type, const void** value,
                              uint32_t* size) override;
  HRESULT GetGlobalAttribute(const char*, uint32_t*, const void**, uint32_t*) override { return E_FAIL; }
  HRESULT GetOptionAttribute(const char*, const char*, const char*, uint32_t*, const void**, uint32_t*) override {
    return E_FAIL;
  }
  void AttachGpdHelper(IPrintCoreHelperUni* helper) override {
    uni_ = helper;
    helper_ = helper;
  }

 private:
  // Loads the snapshot once; false when it cannot be had.
  bool LoadSnapshot();

  IPrintCoreHelperUni* uni_;
  struct Snapshot;
  std::unique_ptr<Snapshot> snapshot_;
};

class CDeviceModel_public : public CDeviceModel {
 public:
  explicit CDeviceModel_public(void* devmode) : devmode_(static_cast<uint8_t*>(devmode)) {}
  HRESULT EnumFeatures(const char* const** features, uint32_t* count) override;
  HRESULT EnumOptions(const char* feature, const char* const** options, uint32_t* count) override;
  HRESULT GetOption(const char* feature, const char** option) override;
  HRESULT GetOptionFromDevmode(const void* devmode, uint32_t size, const char* feature, const char** option) override;
  HRESULT SetOption(const PRINT_FEATURE_OPTION& pair, DWORD* result) override;
  HRESULT SetOptionInDevmode(void* devmode, uint32_t size, const PRINT_FEATURE_OPTION& pair, DWORD* result) override;
  HRESULT SetOptions(void* devmode, uint32_t size, bool resolve, const PRINT_FEATURE_OPTION* pairs, uint32_t count,
                     uint32_t* written, DWORD* result) override;
  HRESULT GetFeatureAttribute(const char* feature, const char* attribute, uint32_t* type, const void** value,
                              uint32_t* size) override;
  HRESULT GetOptionAttribute(const char* feature, const char* option, const char* attribute, uint32_t* type,
                             const void** value, uint32_t* size) override;
  void AttachPublicDevmode(void* devmode) override { devmode_ = static_cast<uint8_t*>(devmode); }
  void SaveToPrinterKey(HANDLE printer, const Qzpf::WString& subkey, DWORD flags) override;
  void LoadFromPrinterKey(HANDLE printer, const Qzpf::WString& subkey, DWORD flags) override;

 private:
  uint8_t* devmode_;
  std::map<Qzpf::NString, Qzpf::NString> answers_;
  std::vector<std::unique_ptr<char16_t[]>> handedOut_;
};
