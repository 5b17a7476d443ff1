// The print core's helper interface, as the printing system hands it to a
// driver plug-in that runs beside a core driver: its current options, its
// features and options, font substitution and, for a GPD core, the default
// configuration snapshot (an XML document of the GDL schema); for a PPD
// core the PostScript attributes. Only the operations the core-driver
// models use are declared.
#pragma once

#include <cstdint>
#include <vector>

#include "win/types.h"

// A feature and the option to set it to (narrow keywords).
struct PRINT_FEATURE_OPTION {
  const char* pszFeature;
  const char* pszOption;
};

// The namespace of the GDL snapshot's elements, bound to the prefix "gdl"
// in the models' queries.
#define GDL_SNAPSHOT_NAMESPACE "urn:pcldrv:print-core:gdl:1.0"

class IPrintCoreHelper {
 public:
  virtual ~IPrintCoreHelper() = default;
  // The current option of a feature in the device mode (none: the core's
  // own); the text belongs to the helper.
  virtual HRESULT GetOption(const void* devmode, DWORD size, const char* feature, const char** option) = 0;
  virtual HRESULT SetOptions(void* devmode, DWORD size, BOOL resolveConflicts, const PRINT_FEATURE_OPTION* pairs,
                             DWORD count, DWORD* written, DWORD* result) = 0;
  virtual HRESULT EnumFeatures(const char* const** features, DWORD* count) = 0;
  virtual HRESULT EnumOptions(const char* feature, const char* const** options, DWORD* count) = 0;
  virtual HRESULT GetFontSubstitution(const WCHAR* trueTypeFace, const WCHAR** deviceFont) = 0;
  virtual HRESULT SetFontSubstitution(const WCHAR* trueTypeFace, const WCHAR* deviceFont) = 0;
};

class IPrintCoreHelperUni : public IPrintCoreHelper {
 public:
  // The default configuration snapshot as the bytes of its stream.
  virtual HRESULT CreateDefaultGDLSnapshot(DWORD flags, std::vector<uint8_t>* stream) = 0;
};

class IPrintCoreHelperPS : public IPrintCoreHelper {
 public:
  virtual HRESULT GetGlobalAttribute(const char* attribute, DWORD* type, const void** value, DWORD* size) = 0;
  virtual HRESULT GetFeatureAttribute(const char* feature, const char* attribute, DWORD* type, const void** value,
                                      DWORD* size) = 0;
  virtual HRESULT GetOptionAttribute(const char* feature, const char* option, const char* attribute, DWORD* type,
                                     const void** value, DWORD* size) = 0;
};
