// The special-pages device model: the plug-in model over the description
// whose current options live in memory, loaded from the host driver and
// saved back to it through the setting handler's conversion tables. Its
// container installs it as the kind-0 model and takes no device mode.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "model/device_model.h"
#include "model/plugin_model.h"
#include "ticket/convert_table.h"

class CDeviceModel_PlugIn_SpecialPages : public CDeviceModel_PlugIn {
 public:
  explicit CDeviceModel_PlugIn_SpecialPages(Qzpf::CDeviceDescription_PlugIn* description);
  ~CDeviceModel_PlugIn_SpecialPages() override;

  // The current option decoded from hexadecimal text: S_OK, E_OUTOFMEMORY
  // with the needed size, E_FAIL without an option or for a bad text.
  HRESULT GetOptionBinary(const char* feature, uint8_t* data, uint32_t* size) override;
  // The current option (E_FAIL without one); the text is the model's.
  HRESULT GetOption(const char* feature, const char** option) override;
  HRESULT GetOptionFromDevmode(const void* devmode, uint32_t size, const char* feature,
                               const char** option) override;
  HRESULT SetOptionBinary(const char* feature, const uint8_t* data, uint32_t size) override;
  // Replaces the option of a feature that has one; E_FAIL otherwise.
  HRESULT SetOption(const PRINT_FEATURE_OPTION& pair, DWORD* result) override;
  HRESULT SetOptionInDevmode(void* devmode, uint32_t size, const PRINT_FEATURE_OPTION& pair, DWORD* result) override;
  // The first pair only; E_FAIL with the resolve flag and other than one pair.
  HRESULT SetOptions(void* devmode, uint32_t size, bool resolve, const PRINT_FEATURE_OPTION* pairs, uint32_t count,
                     uint32_t* written, DWORD* result) override;
  // Every current option to the host, in the byte order of the names;
  // refusals do not stop the others. The options no table of the host
  // carries go to the description's own store of each feature (its
  // "*OEMDataType:"), by the pass `type`, when the printer is given.
  void SaveSettings(void* printer, int type) override;
  // Every feature of the description from the host; where no table serves
  // it, from the feature's own store by the pass `type`, else the
  // description's default. A host value no table lists leaves the feature
  // without a current option.
  void LoadSettings(void* printer, int type) override;
  // The pass of named settings: every current option of the stores that
  // pass keeps (the device mode's and the other stored settings), under
  // the favorite that "SettingName" names; loading takes back only the
  // values that favorite holds.
  void SaveNamedSettings(HANDLE printer);
  void LoadNamedSettings(HANDLE printer);
  void AttachPublicDevmode(void*) override {}
  void AttachDevmode(void*) override {}
  void SaveToPrinterKey(HANDLE, const Qzpf::WString&, DWORD) override {}
  void LoadFromPrinterKey(HANDLE, const Qzpf::WString&, DWORD) override {}

  // The description's settings kept in the printer's data that no host
  // item carries (the device settings' own: accounting, status), moved
  // between the current options and the library's printer-data store.
  // Load replaces the current options of those settings with the stored
  // values; Save writes their current options (and the store's other
  // values as they were stored) back.
  void LoadPrinterDataSettings(HANDLE printer);
  void SavePrinterDataSettings(HANDLE printer);

  // Sets a current option, creating it when `create` is set.
  virtual HRESULT StoreOption(const PRINT_FEATURE_OPTION* pair, DWORD* result, bool create);

  Qzpf::CSPSettingHandler& SettingHandler() { return *handler_; }

 private:
  std::unique_ptr<Qzpf::CSPSettingHandler> handler_;
  // The printer-data settings no host table serves.
  std::vector<Qzpf::NString> PrinterDataSettings();

  std::map<Qzpf::NString, Qzpf::NString> current_;
  Qzpf::CDeviceDescription_PlugIn* description_;
};

class CDeviceModelContainer_SP : public CDeviceModelContainer {
 public:
  // Installs the special-pages model as kind 0 when there is none yet;
  // the device mode is not used.
  HRESULT CreatePlugInModel(Qzpf::CDeviceDescription_PlugIn* description, void* devmode) override;
  void AttachDevmode(void*) override {}
};
