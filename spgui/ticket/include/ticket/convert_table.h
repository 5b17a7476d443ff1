// Conversion between the host driver's numbered items and the
// description's features and options: one table per feature or group of
// features sharing their values, linked into a chain that a request walks
// until a table claims the feature.
//
// Results: S_OK done; S_FALSE not handled (no table claims the feature, or
// the table does not read or write it this way); E_FAIL failure (a host
// value the table does not list, a failing or missing host).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/conversions.h"
#include "ticket/host_callbacks.h"
#include "win/types.h"

namespace Qzpf {

class ConvertTable_IP {
 public:
  ConvertTable_IP(const char* feature, uint16_t item, const SpecialPagesHostCallbacks* host);
  virtual ~ConvertTable_IP() = default;
  ConvertTable_IP(const ConvertTable_IP&) = delete;
  ConvertTable_IP& operator=(const ConvertTable_IP&) = delete;

  // Another feature sharing the table's values; a name already there
  // keeps its first item.
  virtual void AddFeature(const char* feature, uint16_t item);
  // The option name of a host value (a later call replaces it).
  virtual void AddValue(int32_t value, const char* option);
  // The host value written for an option; only tables that write keep it.
  virtual void AddOptionValue(const char*, int32_t) {}
  // The option of the feature from its host item (the pointer stays valid
  // while the table lives, or until the next call for the value tables).
  virtual HRESULT GetOption(const char* feature, const char** option);
  // Read-only tables answer S_FALSE and leave the host untouched.
  virtual HRESULT SetOption(const char*, const char*) { return S_FALSE; }
  virtual bool HasFeature(const char* feature) const;

 protected:
  // The feature's host item read into *value; false when anything fails.
  bool ReadFeatureItem(const char* feature, LONG* value) const;
  bool ReadItem(uint16_t item, LONG* value) const;
  HRESULT WriteFeatureItem(const char* feature, LONG value) const;

  std::map<NString, uint16_t> features_;
  std::map<int32_t, NString> values_;
  const SpecialPagesHostCallbacks* host_;
};

// A flag written as "True" (1) or "False" (0); never read from the host.
class ConvertTable_IP_ConstFlag : public ConvertTable_IP {
 public:
  using ConvertTable_IP::ConvertTable_IP;
  HRESULT GetOption(const char*, const char**) override { return S_FALSE; }
  HRESULT SetOption(const char* feature, const char* option) override;
};

// The host value as signed decimal text.
class ConvertTable_IP_Value : public ConvertTable_IP {
 public:
  using ConvertTable_IP::ConvertTable_IP;
  void AddValue(int32_t, const char*) override {}
  HRESULT GetOption(const char* feature, const char** option) override;

 protected:
  HRESULT HandOut(LONG value, const char** option);
  std::string text_;
};

// Read through the value map, written through the option-value map.
class ConvertTable_IP_NeedSetOption : public ConvertTable_IP {
 public:
  ConvertTable_IP_NeedSetOption(const char* feature, const SpecialPagesHostCallbacks* host)
      : ConvertTable_IP(feature, 4120, host) {}
  void AddOptionValue(const char* option, int32_t value) override { optionValues_[option] = value; }
  HRESULT SetOption(const char* feature, const char* option) override;

 private:
  std::map<NString, int32_t> optionValues_;
};

// Decimal text both ways: written back as the number the text starts with.
class ConvertTable_IP_Value_NeedSetOption : public ConvertTable_IP_Value {
 public:
  using ConvertTable_IP_Value::ConvertTable_IP_Value;
  HRESULT SetOption(const char* feature, const char* option) override;
};

// The page offset (item 4124) when the offset unit (item 4121) is 1.
class ConvertTable_IP_Value_PageOffset : public ConvertTable_IP_Value {
 public:
  ConvertTable_IP_Value_PageOffset(const char* feature, const SpecialPagesHostCallbacks* host)
      : ConvertTable_IP_Value(feature, 4124, host) {}
  HRESULT GetOption(const char* feature, const char** option) override;
};

// The collate offset (item 4122) when the offset unit (item 4121) is 2.
class ConvertTable_IP_Value_CollateOffset : public ConvertTable_IP_Value {
 public:
  ConvertTable_IP_Value_CollateOffset(const char* feature, const SpecialPagesHostCallbacks* host)
      : ConvertTable_IP_Value(feature, 4122, host) {}
  HRESULT GetOption(const char* feature, const char** option) override;
};

// Options computed from one or two host items; read-only.
class ConvertTable_IP_Derived : public ConvertTable_IP {
 public:
  ConvertTable_IP_Derived(const char* feature, const SpecialPagesHostCallbacks* host)
      : ConvertTable_IP(feature, 0, host) {}
  void AddValue(int32_t, const char*) override {}
  HRESULT GetOption(const char* feature, const char** option) override;

 protected:
  // The option from the host, or null for E_FAIL.
  virtual const char* Derive() const = 0;
};

#define QZPF_DERIVED_TABLE(Name)                                                                         \
  class Name : public ConvertTable_IP_Derived {                                                          \
   public:                                                                                               \
    using ConvertTable_IP_Derived::ConvertTable_IP_Derived;                                              \
                                                                                                         \
   protected:                                                                                            \
    const char* Derive() const override;                                                                 \
  };
QZPF_DERIVED_TABLE(ConvertTable_IP_PunchHoleInMenu)
QZPF_DERIVED_TABLE(ConvertTable_IP_FoldingType)
QZPF_DERIVED_TABLE(ConvertTable_IP_SeparatorOptions)
QZPF_DERIVED_TABLE(ConvertTable_IP_FitToNewPage)
QZPF_DERIVED_TABLE(ConvertTable_IP_ZFoldHalfSheet)
QZPF_DERIVED_TABLE(ConvertTable_IP_OffsetStacking)
#undef QZPF_DERIVED_TABLE

class IFeatureInfoHandler {
 public:
  virtual ~IFeatureInfoHandler() = default;
  virtual HRESULT GetOption(const char* feature, const char** option) = 0;
  virtual HRESULT SetOption(const char* feature, const char* option) = 0;
};

// One link: its table decides for the features it holds, the next link
// for the others (S_FALSE at the end of the chain).
class CFeatureInfoHandler : public IFeatureInfoHandler {
 public:
  explicit CFeatureInfoHandler(std::unique_ptr<ConvertTable_IP> table) : table_(std::move(table)) {}
  HRESULT GetOption(const char* feature, const char** option) override;
  HRESULT SetOption(const char* feature, const char* option) override;
  std::unique_ptr<CFeatureInfoHandler>& Next() { return next_; }

 private:
  std::unique_ptr<CFeatureInfoHandler> next_;
  std::unique_ptr<ConvertTable_IP> table_;
};

class CFeatureInfoHandler_Root : public IFeatureInfoHandler {
 public:
  // S_FALSE without links.
  HRESULT GetOption(const char* feature, const char** option) override;
  // E_FAIL without links.
  HRESULT SetOption(const char* feature, const char* option) override;
  // Links the table at the end of the chain.
  void Append(std::unique_ptr<ConvertTable_IP> table);
  bool Empty() const { return !first_; }
  void Clear() { first_.reset(); }

 private:
  std::unique_ptr<CFeatureInfoHandler> first_;
};

// The special-pages constraint flags with their host items, in chain order.
std::vector<std::pair<const char*, uint16_t>> SpecialPagesConstraintFlags();

// The special-pages model's handler of host settings: the chain of the
// conversion tables over the host's callbacks.
class CSPSettingHandler {
 public:
  // The callbacks are borrowed for as long as the handler lives; setting
  // them (again) rebuilds the chain.
  void SetHostCallbacks(const SpecialPagesHostCallbacks* host);
  bool HasHost() const { return host_ != nullptr; }
  // The 41 tables of the host's settings, in their order, then the
  // constraint flags.
  void BuildConversionTables();
  // The 216 special-pages constraint flags, write-only, after the tables.
  void BuildConstraintFlags();
  void AddConstraintFlag(const char* flag, uint16_t item);
  IFeatureInfoHandler& Chain() { return root_; }

  // A feature's option from the host: "SpecialPagesSummary" is the
  // special-pages settings as hexadecimal text, any other feature goes to
  // the chain (S_FALSE when no table serves it). E_FAIL without a host.
  virtual HRESULT GetOption(const char* feature, NString* option);
  // A feature's option to the host: "SpecialPagesSummary" decoded and
  // handed over (E_FAIL for an empty or bad text, the host not called);
  // any other feature through the chain, S_OK whatever the chain says.
  virtual HRESULT SetOption(const char* feature, const char* option);
  virtual ~CSPSettingHandler() = default;

 private:
  const SpecialPagesHostCallbacks* host_ = nullptr;
  CFeatureInfoHandler_Root root_;
};

}  // namespace Qzpf
