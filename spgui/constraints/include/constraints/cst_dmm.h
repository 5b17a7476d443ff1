// The constraint engine's view of the settings: every read of a setting
// made while checking a change goes through CCstDMM, which adds trial
// options (values a check pretends are set) over the device-model manager.
// The explanation records below carry the engine's answers back.
//
// Results are the manager's status codes (0 success) unless said otherwise.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <vector>

#include "model/conversions.h"
#include "ticket/device_model_mgr.h"

namespace Qzpf {

// Action codes of constraint statements; a higher code wins.
enum : uint32_t {
  kCstNormal = 0,
  kCstSilentChange = 1,
  kCstChange = 2,
  kCstSelection = 3,
  kCstNotAllow = 4,
  kCstShow = 5,
  kCstChecked = 6,
  kCstDimOut = 7,
  kCstHide = 8,
};

class CCstDMM {
 public:
  explicit CCstDMM(IDeviceModelMgr* manager) : manager_(manager) {}
  virtual ~CCstDMM() { trial_.clear(); }
  CCstDMM(const CCstDMM&) = delete;
  CCstDMM& operator=(const CCstDMM&) = delete;

  // True for "PageOrder" always, else when the manager lists the feature.
  virtual bool HasFeature(const NString& feature);
  virtual HRESULT GetFeatureList(std::vector<NString>* features);
  virtual HRESULT GetOptionNames(const NString& feature, std::list<NString>* options);
  virtual HRESULT GetOptionList(const NString& feature, std::vector<NString>* options, int filter);
  virtual HRESULT GetDeviceAttribute(const NString& name, NString* value);
  virtual HRESULT GetFeatureAttribute(const NString& feature, const NString& attribute,
                                      std::vector<NString>* values);
  virtual HRESULT GetOptionAttribute(const NString& feature, const NString& option, const NString& attribute,
                                     std::vector<NString>* values);
  // The trial value when one is set (result 0), else the manager's.
  virtual HRESULT GetOptionW(const NString& feature, WString* option);
  virtual HRESULT GetOption(const NString& feature, NString* option);
  // The manager's value, trial options disregarded.
  virtual HRESULT GetStoredOption(const NString& feature, NString* option);
  // E_FAIL and no change when the text is no valid UTF-16.
  virtual HRESULT SetTrialOptionW(const NString& feature, const WString& option);
  virtual HRESULT SetTrialOptionInt(const NString& feature, int32_t value);
  // Adds or replaces the feature's trial value; 0.
  virtual HRESULT SetTrialOption(const NString& feature, const NString& option);
  virtual void EraseTrialOption(const NString& feature) { trial_.erase(feature); }
  virtual void ClearTrialOptions() { trial_.clear(); }
  // Feature names in byte order.
  virtual const std::map<NString, NString>& GetTrialOptions() const { return trial_; }

  IDeviceModelMgr* Manager() const { return manager_; }

 private:
  IDeviceModelMgr* manager_;
  std::map<NString, NString> trial_;
};

struct CstFeatureEntry {
  NString feature;
  uint32_t action = 0;
};

struct CstOptionEntry {
  NString option;
  uint32_t action = 0;
  NString reason;
};

struct CstSettingEntry {
  NString feature;
  NString option;
  uint32_t action = 0;
};

// Feature-level markings, one entry per feature, in insertion order.
class CCstFeaturesInfo {
 public:
  virtual ~CCstFeaturesInfo() = default;
  virtual const std::vector<CstFeatureEntry>& GetEntries() const { return entries_; }
  // Keeps the larger action of an existing entry, else appends.
  virtual void AddFeature(const NString& feature, uint32_t action);
  // Takes the other's action where it is 4 or more or ours is 3 or less;
  // appends the other's new features in its order.
  virtual void Merge(const CCstFeaturesInfo& other);
  virtual void Clear() { entries_.clear(); }

 private:
  std::vector<CstFeatureEntry> entries_;
};

// Option markings of one feature, one entry per option.
class CCstOptionsInfo {
 public:
  virtual ~CCstOptionsInfo() = default;
  virtual const std::vector<CstOptionEntry>& GetEntries() const { return entries_; }
  // A larger action replaces action and reason of an existing entry.
  virtual void AddOption(const NString& option, uint32_t action, const NString& reason);
  // As CCstFeaturesInfo::Merge, replacing action and reason together.
  virtual void Merge(const CCstOptionsInfo& other);

 private:
  std::vector<CstOptionEntry> entries_;
};

// Why one change is constrained: the highest action that fired, the
// settings that made it fire, the settings asked for, the last reason.
class CWhyCstInfo {
 public:
  virtual ~CWhyCstInfo() = default;
  virtual void Clear();
  virtual const std::vector<CstSettingEntry>& GetCauses() const { return causes_; }
  virtual const std::vector<CstSettingEntry>& GetSolutions() const { return solutions_; }
  virtual uint32_t GetKind() const { return kind_; }
  virtual const NString& GetText() const { return text_; }
  virtual void SetKind(uint32_t kind) { kind_ = kind; }
  virtual void SetText(const NString& text) { text_ = text; }
  virtual void AddCause(const NString& feature, const NString& option, uint32_t action) {
    causes_.push_back({feature, option, action});
  }
  virtual void AddSolution(const NString& feature, const NString& option, uint32_t action) {
    solutions_.push_back({feature, option, action});
  }

 private:
  uint32_t kind_ = 0;
  std::vector<CstSettingEntry> causes_;
  std::vector<CstSettingEntry> solutions_;
  NString text_;
};

// Every setting a change needs, one entry per feature.
class CFinalSolutionsInfo {
 public:
  virtual ~CFinalSolutionsInfo() = default;
  virtual const std::vector<CstSettingEntry>& GetEntries() const { return entries_; }
  virtual bool Contains(const NString& feature, const NString& option) const;
  // Replaces the option of an existing feature, else appends.
  virtual void Add(const NString& feature, const NString& option);

 private:
  std::vector<CstSettingEntry> entries_;
};

}  // namespace Qzpf
