// A print core helper over a table of features: what a core driver would
// answer a plug-in. Every call is recorded so that tests can check what the
// models asked.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "model/print_core_helper.h"

namespace host {

struct CoreFeature {
  std::string name;
  std::vector<std::string> options;
  std::string defaultOption;
  std::string featureType = "DOC_PROPERTY";  // "PRINTER_PROPERTY" for installable options
};

// The operations both helper forms share, over the table.
class CoreTable {
 public:
  explicit CoreTable(std::vector<CoreFeature> features);
  HRESULT GetOption(const char* feature, const char** option);
  HRESULT SetOptions(const PRINT_FEATURE_OPTION* pairs, DWORD count, DWORD* written, DWORD* result);
  HRESULT EnumFeatures(const char* const** features, DWORD* count);
  HRESULT EnumOptions(const char* feature, const char* const** options, DWORD* count);
  HRESULT GetFontSubstitution(const WCHAR* face, const WCHAR** font);
  HRESULT SetFontSubstitution(const WCHAR* face, const WCHAR* font);
  // The snapshot document of the table (GDL schema, the snapshot
  // namespace), with each feature's default option and type.
  std::string Snapshot() const;

  std::vector<std::string> calls;  // "SetOptions Duplex=None" ...
  std::map<std::string, std::string> current;
  bool snapshotFails = false;

 private:
  std::vector<CoreFeature> features_;
  std::vector<const char*> names_;
  std::map<std::string, std::vector<const char*>> options_;
  std::map<std::u16string, std::u16string> fonts_;
};

class CoreHelperUni : public IPrintCoreHelperUni, public CoreTable {
 public:
  explicit CoreHelperUni(std::vector<CoreFeature> features) : CoreTable(std::move(features)) {}
  HRESULT GetOption(const void*, DWORD, const char* feature, const char** option) override {
    return CoreTable::GetOption(feature, option);
  }
  HRESULT SetOptions(void*, DWORD, BOOL, const PRINT_FEATURE_OPTION* pairs, DWORD count, DWORD* written,
                     DWORD* result) override {
    return CoreTable::SetOptions(pairs, count, written, result);
  }
  HRESULT EnumFeatures(const char* const** features, DWORD* count) override {
    return CoreTable::EnumFeatures(features, count);
  }
  HRESULT EnumOptions(const char* feature, const char* const** options, DWORD* count) override {
    return CoreTable::EnumOptions(feature, options, count);
  }
  HRESULT GetFontSubstitution(const WCHAR* face, const WCHAR** font) override {
    return CoreTable::GetFontSubstitution(face, font);
  }
  HRESULT SetFontSubstitution(const WCHAR* face, const WCHAR* font) override {
    return CoreTable::SetFontSubstitution(face, font);
  }
  HRESULT CreateDefaultGDLSnapshot(DWORD flags, std::vector<uint8_t>* stream) override;
};

}  // namespace host
