// Preservation stores: a set of features laid out in one byte buffer, and
// the passes that move their values between the buffer and a storage
// place: the printer's data, the printer's key in the user's registry, a
// favorite's key, a document-property file, or nowhere.
//
// Storage kinds of the passes: 0 printer data ("PrinterDriverData\" +
// section), 1 the user's key of the printer + "\" + section, 2 the
// favorite's key named by the property "SettingName", 4 the document-
// property file named by the property "DocPropFileName", 5 nothing, 6 the
// features' defaults. Values are narrow UTF-8 inside the store and UTF-16
// at the storage places; features with "*Security: Encrypt" are stored
// scrambled and their texts are wiped once written or read.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/conversions.h"
#include "model/description.h"
#include "model/device_portal.h"
#include "model/feature_on_devmode.h"
#include "win/types.h"

namespace Qzpf {

class CPreservation {
 public:
  CPreservation() = default;
  virtual ~CPreservation();
  CPreservation(const CPreservation&) = delete;
  CPreservation& operator=(const CPreservation&) = delete;

  // Keeps the description (once) and the store's kind names; the layout
  // size becomes 0. Answers false: the store needs no buffer of its own
  // until features are laid out.
  virtual bool Initialize(CDeviceDescription_PlugIn* description, const char* kindName, const char* subKindName);
  // Forgets the description (true when one was set) and deletes the
  // features.
  virtual bool Clear();
  virtual uint32_t GetSize() const { return layoutSize_; }
  // False for no buffer or one smaller than the layout.
  virtual bool AttachBuffer(uint8_t* buffer, uint32_t capacity);

  // Value operations on one feature; a null buffer means the attached one.
  // 0, or E_FAIL for a feature the store lacks, no buffer, a missing
  // argument or a value the feature refuses.
  virtual HRESULT SetValueText(uint8_t* buffer, const char* feature, const char* text);
  virtual HRESULT GetValueText(uint8_t* buffer, const char* feature, const char** text);
  virtual HRESULT SetValueString(uint8_t* buffer, const char* feature, const void* data, uint32_t bytes);
  virtual HRESULT SetValueDouble(uint8_t* buffer, const char* feature, double value);
  virtual HRESULT SetValueUnsigned(uint8_t* buffer, const char* feature, uint32_t value);
  virtual HRESULT SetValueInt(uint8_t* buffer, const char* feature, int32_t value);
  virtual HRESULT WriteValueBytes(uint8_t* buffer, const char* feature, const void* data, uint32_t length);
  virtual HRESULT GetValueString(uint8_t* buffer, const char* feature, void* out, uint32_t bytes);
  virtual HRESULT GetValueDouble(uint8_t* buffer, const char* feature, double* value);
  virtual HRESULT GetValueUnsigned(uint8_t* buffer, const char* feature, uint32_t* value);
  virtual HRESULT GetValueInt(uint8_t* buffer, const char* feature, int32_t* value);
  virtual HRESULT ReadValueBytes(uint8_t* buffer, const char* feature, void* out, uint32_t length);

  // Save and load passes over the features in name order; single values
  // that cannot be moved are skipped.
  virtual void SaveValues(HANDLE printer, int kind);
  virtual void LoadValues(HANDLE printer, int kind);

  // Layout building blocks.
  virtual bool CreateFeatureAt(const char* feature, CFeatureOnDevmode** out, uint32_t byteOffset,
                               uint32_t bitOffset);
  virtual bool GetDataType(const char* feature, NString* typeName, uint32_t* count);
  // Null for a type name not in the table (or a CHAR field wider than
  // kMaxCharField).
  virtual CFeatureOnDevmode* CreateFeatureObject(const char* typeName, uint32_t count, bool pickOne,
                                                 bool encrypted);
  // 0 found, 1 absent, E_FAIL for a missing argument.
  virtual HRESULT GetFeatureKeyword(const char* feature, const char* keyword, const char** value);
  virtual HRESULT GetOptionNames(const char* feature, const char* const** names, uint32_t* count);
  virtual bool AddOptions(CFeatureOnDevmode* object, const char* feature);
  // 0 found, E_FAIL otherwise.
  virtual HRESULT FindFeatureKeyword(const char* feature, const char* keyword, const char** value);

  // Variant dispatch by storage kind.
  virtual bool WriteStoreValue(int kind, const char* feature, const char* value);
  virtual bool ReadStoreValue(int kind, const char* feature, NString* value);

  // Read chains: the document-property file, then the user's key, then
  // the printer's data, then the feature's default.
  virtual bool ReadValue(const WString& section, const WString& key, WString* out);
  virtual bool ReadIniValue(const WString& section, const WString& key, WString* out);
  virtual bool ReadUserThenPrinter(const WString& section, const WString& key, WString* out);
  virtual bool ReadUserValue(const WString& section, const WString& key, WString* out);
  virtual bool ReadPrinterValue(const WString& section, const WString& key, WString* out);
  virtual bool ReadDefaultValue(const WString& key, WString* out);
  virtual bool ReservedRead(const WString& section, const WString& key, WString* out);
  virtual bool WriteIniValue(const WString& section, const WString& key, const WString& value);
  virtual bool WriteUserValue(const WString& section, const WString& key, const WString& value);
  virtual bool WritePrinterValue(const WString& section, const WString& key, const WString& value);
  virtual void OrderFeatures(std::vector<NString>* names);

  void SetProperty(const WString& name, const WString& value) { properties_[name] = value; }
  bool GetProperty(const WString& name, WString* value) const;

  // Lays out the description's features whose "*OEMDataType:" names this
  // store's kind (and sub-kind) one after another, bit fields packed into
  // shared bytes, and sets the layout size. The features' "*DefaultOption:"
  // becomes their default. Answers the layout size.
  uint32_t LayOutFeatures();
  // The store's feature object, or null.
  CFeatureOnDevmode* Feature(const char* name) const;
  std::vector<NString> FeatureNames() const;

 protected:
  // Whether a save pass keeps the values of encrypted features (stored
  // scrambled); otherwise they are stored empty. The base keeps them.
  virtual bool KeepsSecretValues();
  bool IsByteArrayFeature(const WString& key) const;
  CDeviceDescription_PlugIn* Description() const { return description_; }

  std::map<NString, std::unique_ptr<CFeatureOnDevmode>> features_;
  HANDLE printer_ = nullptr;

 private:
  HRESULT WithFeature(uint8_t*& buffer, const char* feature, CFeatureOnDevmode** object);

  CDeviceDescription_PlugIn* description_ = nullptr;
  uint32_t layoutSize_ = 65536;
  uint8_t* buffer_ = nullptr;
  uint32_t capacity_ = 0;
  std::map<WString, WString> properties_;
  NString kindName_;
  NString subKindName_;
};

// The device mode's own features, and (kind 2) a favorite's key.
class CPreservation_Devmode : public CPreservation {
 public:
  bool WriteStoreValue(int kind, const char* feature, const char* value) override;
  bool ReadStoreValue(int kind, const char* feature, NString* value) override;
  // Keeps names with a "*DMOrder:", ordered by its text in byte order;
  // of names with the same text the first one.
  void OrderFeatures(std::vector<NString>* names) override;
};

// "DriverSettings" of the printer's data, with the job-accounting values.
class CPreservation_PrinterData_PS : public CPreservation {
 public:
  CPreservation_PrinterData_PS();
  ~CPreservation_PrinterData_PS() override;
  void SaveValues(HANDLE printer, int kind) override;
  void LoadValues(HANDLE printer, int kind) override;
  bool WriteStoreValue(int kind, const char* feature, const char* value) override;
  bool ReadStoreValue(int kind, const char* feature, NString* value) override;
  CDevicePortal* Portal() const { return portal_; }

 protected:
  // Account passwords are kept only when the administrator asks the
  // previous account settings to be kept.
  bool KeepsSecretValues() override;

 private:
  CDevicePortal* portal_;
};

// "UserInfo" of the printer's data (kind 0) or the user's key (kind 1).
class CPreservation_UserInfo_DocProp : public CPreservation {
 public:
  bool WriteStoreValue(int kind, const char* feature, const char* value) override;
  bool ReadStoreValue(int kind, const char* feature, NString* value) override;
};

// "UserInfo" of the user's key only.
class CPreservation_UserInfo_UserOnly : public CPreservation {
 public:
  bool WriteStoreValue(int kind, const char* feature, const char* value) override;
  bool ReadStoreValue(int kind, const char* feature, NString* value) override;
};

// "NonDev": printer data, the user's key, a favorite's key or the
// document-property file.
class CPreservation_NonDev : public CPreservation {
 public:
  bool WriteStoreValue(int kind, const char* feature, const char* value) override;
  bool ReadStoreValue(int kind, const char* feature, NString* value) override;
  // The user's key only when the property "PrinterPreference" is "True".
  bool ReadUserThenPrinter(const WString& section, const WString& key, WString* out) override;
};

// Values that live only as long as the settings: loads give defaults.
class CPreservation_Temp : public CPreservation {
 public:
  bool WriteStoreValue(int kind, const char* feature, const char* value) override;
  bool ReadStoreValue(int kind, const char* feature, NString* value) override;
};

}  // namespace Qzpf
