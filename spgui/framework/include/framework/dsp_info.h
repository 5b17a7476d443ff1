// What a control or menu entry shows of one feature: its keyword and
// name, its display state from the constraint markings and, by the kind
// of feature, its options with a state each, its text with its length
// limits, or its number with its range. The setting is read and written
// through the data manager only; Select and ChangeValue change it under
// the constraints with the caller's message creator.
#pragma once

#include <cstdint>
#include <list>
#include <set>
#include <utility>
#include <vector>

#include "model/data_mgr.h"

namespace Qzpf {

// How a feature or option is shown: 0 normal, 1 to 4 the option's
// constraint action, 5 checked, 6 shown but disabled, 7 hidden.
using DisplayState = int32_t;
constexpr DisplayState kStateNormal = 0;
constexpr DisplayState kStateNotAllow = 4;
constexpr DisplayState kStateChecked = 5;
constexpr DisplayState kStateDisabled = 6;
constexpr DisplayState kStateHidden = 7;

struct OptionItem {
  NString name;
  WString text;
  DisplayState state = kStateNormal;
};

class CDspInfo {
 public:
  CDspInfo(IDataMgr* data, dmgr::ICstHandler* handler) : data_(data), handler_(handler) {}
  virtual ~CDspInfo() = default;
  CDspInfo(const CDspInfo&) = delete;
  CDspInfo& operator=(const CDspInfo&) = delete;

  // A new, unbound object of the class the feature's description asks for.
  static CDspInfo* Create(IDataMgr* data, const NString& feature, dmgr::ICstHandler* handler);

  virtual bool SetFeature(const NString& feature);
  virtual bool UpdateState();
  virtual bool UpdateOptionStates() { return false; }
  virtual bool Update(const NString& feature);
  virtual bool UpdateCurrent() { return false; }
  virtual bool Commit() { return false; }
  virtual bool ChangeValue(dmgr::ICstMessageCreator*, int32_t) { return false; }
  virtual bool Select(dmgr::ICstMessageCreator*, uint32_t) { return false; }
  virtual const NString& GetFeatureName() { return feature_; }
  virtual const WString& GetFeatureDisplayName() { return displayName_; }
  virtual DisplayState GetDisplayState() { return state_; }
  virtual uint32_t GetOptionCount() { return 0; }
  virtual const NString& GetOptionName(uint32_t) { return emptyName_; }
  virtual const WString& GetOptionText(uint32_t) { return emptyText_; }
  virtual DisplayState GetOptionState(uint32_t) { return kStateNormal; }
  virtual uint32_t GetCurrentIndex() { return 0; }
  virtual void SetCurrentIndex(uint32_t) {}
  virtual uint32_t CountVisibleOptions(uint32_t) { return 0; }
  virtual uint32_t VisibleToIndex(uint32_t) { return 0; }
  virtual uint32_t FindOption(const WString&) { return 0; }
  virtual uint32_t NextSelectableIndex() { return 0; }
  virtual int32_t GetMaxLength() { return 0; }
  virtual int32_t GetMinLength() { return 0; }
  virtual const WString& GetText() { return emptyText_; }
  virtual void SetText(const WString&) {}
  virtual int32_t GetMaxValue() { return 0; }
  virtual int32_t GetMinValue() { return 0; }
  virtual int32_t GetValue() { return 0; }
  virtual void SetValue(int32_t) {}
  virtual IDataMgr* GetDataMgr() { return data_; }
  virtual dmgr::ICstHandler* GetCstHandler();

 protected:
  // The first value of an attribute as a decimal number; false when the
  // attribute is absent. `text` receives the value as written.
  bool ReadLimit(const NString& keyword, int32_t* value, NString* text = nullptr);

  IDataMgr* data_;
  dmgr::ICstHandler* handler_;
  NString feature_;
  WString displayName_;
  DisplayState state_ = kStateNormal;
  NString emptyName_;
  WString emptyText_;
};

class CDspInfo_Select : public CDspInfo {
 public:
  using CDspInfo::CDspInfo;
  bool SetFeature(const NString& feature) override;
  bool UpdateOptionStates() override;
  bool UpdateCurrent() override;
  bool Commit() override;
  bool Select(dmgr::ICstMessageCreator* creator, uint32_t position) override;
  uint32_t GetOptionCount() override { return static_cast<uint32_t>(options_.size()); }
  // Indexes beyond the list (a list's "no selection" among them) answer
  // the empty name and text and the normal state.
  const NString& GetOptionName(uint32_t index) override;
  const WString& GetOptionText(uint32_t index) override;
  DisplayState GetOptionState(uint32_t index) override;
  uint32_t GetCurrentIndex() override { return current_; }
  void SetCurrentIndex(uint32_t index) override { current_ = index; }
  uint32_t CountVisibleOptions(uint32_t count) override;
  uint32_t VisibleToIndex(uint32_t position) override;
  uint32_t FindOption(const WString& text) override;
  uint32_t NextSelectableIndex() override;
  virtual void AddOption(const NString& name, const WString& text, DisplayState state);
  virtual void ClearOptions();

 protected:
  std::vector<OptionItem> options_;
  uint32_t current_ = 0;
};

class CDspInfo_Text : public CDspInfo {
 public:
  using CDspInfo::CDspInfo;
  bool SetFeature(const NString& feature) override;
  bool UpdateCurrent() override;
  bool Commit() override;
  int32_t GetMaxLength() override { return maxLength_; }
  int32_t GetMinLength() override { return minLength_; }
  const WString& GetText() override { return text_; }
  void SetText(const WString& text) override { text_ = text; }

 private:
  int32_t maxLength_ = 0;
  int32_t minLength_ = 0;
  WString text_;
};

class CDspInfo_SelectText : public CDspInfo_Select {
 public:
  using CDspInfo_Select::CDspInfo_Select;
  bool SetFeature(const NString& feature) override;
  bool UpdateCurrent() override;
  bool Commit() override;
  int32_t GetMaxLength() override { return maxLength_; }
  int32_t GetMinLength() override { return minLength_; }
  const WString& GetText() override { return text_; }
  void SetText(const WString& text) override { text_ = text; }

 private:
  int32_t maxLength_ = 0;
  int32_t minLength_ = 0;
  WString text_;
};

class CDspInfo_Value : public CDspInfo {
 public:
  using CDspInfo::CDspInfo;
  bool SetFeature(const NString& feature) override;
  bool UpdateCurrent() override;
  bool Commit() override;
  bool ChangeValue(dmgr::ICstMessageCreator* creator, int32_t value) override;
  int32_t GetMaxLength() override { return maxLength_; }
  int32_t GetMaxValue() override { return maxValue_; }
  int32_t GetMinValue() override { return minValue_; }
  int32_t GetValue() override { return value_; }
  void SetValue(int32_t value) override { value_ = value; }

 private:
  int32_t maxLength_ = 0;
  int32_t maxValue_ = 0;
  int32_t minValue_ = 0;
  int32_t value_ = 0;
};

// True when the feature's setting reads and is exactly the option.
bool IsOptionSelected(IDataMgr* data, const NString& feature, const NString& option);

}  // namespace Qzpf
