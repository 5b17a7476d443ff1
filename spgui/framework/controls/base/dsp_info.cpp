// The display information of features: names, states, options, texts and
// numbers as the controls show them.
#include "framework/dsp_info.h"

#include <climits>

namespace Qzpf {

namespace {

// A limit as written: leading blanks and a sign, then digits up to the
// first other character; nothing parsed is 0, and a number beyond the
// 32-bit range stops at its end of the range.
int32_t ParseLimit(const NString& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Cutting at each digit keeps the product far from 64-bit overflow, however long the number
    // is. The cap is one above INT32_MAX so that "-2147483648" can still be reached; the positive
    // "2147483648" is brought down to 2147483647 after the sign is applied.
    if (value > static_cast<int64_t>(INT32_MAX) + 1) value = static_cast<int64_t>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

// An action outside these cases keeps the state the feature had before.
DisplayState FeatureStateOf(uint32_t action, DisplayState before) {
  switch (action) {
    case dmgr::kCstNormal:
    case dmgr::kCstShow: return kStateNormal;
    case dmgr::kCstChecked: return kStateChecked;
    case dmgr::kCstDimOut: return kStateDisabled;
    case dmgr::kCstHide: return kStateHidden;
    default: return before;
  }
}

DisplayState OptionStateOf(uint32_t action, DisplayState before) {
  switch (action) {
    case dmgr::kCstSilentChange:
    case dmgr::kCstChange:
    case dmgr::kCstSelection:
    // These four actions are used as display states by number, so the values of the two
    // enumerations have to stay in step.
    case dmgr::kCstNotAllow: return static_cast<DisplayState>(action);
    case dmgr::kCstShow: return kStateNormal;
    case dmgr::kCstDimOut: return kStateDisabled;
    case dmgr::kCstHide: return kStateHidden;
    default: return before;
  }
}

}  // namespace

// Chooses the class from what the description offers, in a fixed order: options first, then
// "*MaxValue:", then "*MaxLength:". A feature with options and a maximum length becomes a list
// with editable text, one with a length alone a plain text. An empty or unknown feature gets the
// base class, so the result is not null. The caller owns it.
CDspInfo* CDspInfo::Create(IDataMgr* data, const NString& feature, dmgr::ICstHandler* handler) {
  std::vector<NString> options, values;
  if (data && !feature.empty()) {
    if (data->GetOptionList(feature, &options, 0) == S_OK && !options.empty()) {
      if (data->GetFeatureAttribute(feature, "*MaxLength:", &values) == S_OK) return new CDspInfo_SelectText(data, handler);
      return new CDspInfo_Select(data, handler);
    }
    // Emptied so that the test for a value sees only what the next lookup delivers.
    values.clear();
    if (data->GetFeatureAttribute(feature, "*MaxValue:", &values) == S_OK && !values.empty())
      return new CDspInfo_Value(data, handler);
    values.clear();
    if (data->GetFeatureAttribute(feature, "*MaxLength:", &values) == S_OK && !values.empty())
      return new CDspInfo_Text(data, handler);
  }
  return new CDspInfo(data, handler);
}

// A handler given at construction takes precedence over the one of the data manager.
dmgr::ICstHandler* CDspInfo::GetCstHandler() {
  if (handler_) return handler_;
  return data_ ? data_->GetCstHandler() : nullptr;
}

// Reads the first value of a limit attribute. On false, neither output is touched, so callers set
// their defaults beforehand. The optional text returns the limit as written, which CDspInfo_Value
// needs for its length.
bool CDspInfo::ReadLimit(const NString& keyword, int32_t* value, NString* text) {
  std::vector<NString> values;
  if (!data_ || data_->GetFeatureAttribute(feature_, keyword, &values) != S_OK || values.empty()) return false;
  *value = ParseLimit(values[0]);
  if (text) *text = values[0];
  return true;
}

bool CDspInfo::SetFeature(const NString& feature) {
  // The derived classes rely on this false: they reload options and limits only when the name
  // really changed.
  if (feature == feature_) return false;
  feature_ = feature;
  displayName_.clear();
  // A feature the description gives no name has none to show: the model's
  // stand-in text would hide the dialog's own caption.
  std::vector<NString> named;
  if (data_ && (data_->GetFeatureAttribute(feature, "*rcNameID:", &named) == S_OK ||
                data_->GetFeatureAttribute(feature, "*Name:", &named) == S_OK) &&
      !data_->GetFeatureDisplayName(feature, &displayName_))
    displayName_.clear();
  // FeatureStateOf keeps the former state for actions it does not know, so without this reset the
  // old feature's state could carry over to the new one.
  state_ = kStateNormal;
  return true;
}

bool CDspInfo::UpdateState() {
  dmgr::ICstHandler* handler = GetCstHandler();
  // Without a handler the state stays as it is and counts as unchanged.
  if (!handler) return false;
  const DisplayState before = state_;
  state_ = FeatureStateOf(handler->GetFeatureAction(feature_), state_);
  return state_ != before;
}

bool CDspInfo::Update(const NString& feature) {
  // The three results are stored first because joining the calls with || would skip the later ones
  // once one returned true. The feature must be bound before its states are read.
  const bool bound = SetFeature(feature);
  const bool state = UpdateState();
  const bool options = UpdateOptionStates();
  return bound || state || options;
}

// ---- pick-one features ----

bool CDspInfo_Select::SetFeature(const NString& feature) {
  if (!CDspInfo::SetFeature(feature)) return false;
  options_.clear();
  std::vector<NString> names;
  if (data_ && data_->GetOptionList(feature, &names, 0) == S_OK) {
    for (const NString& name : names) {
      OptionItem item;
      item.name = name;
      // An option the description gives no name is shown by its keyword.
      std::vector<NString> named;
      if (data_->GetOptionAttribute(feature, name, "*rcNameID:", &named) == S_OK ||
          data_->GetOptionAttribute(feature, name, "*Name:", &named) == S_OK)
        data_->GetOptionDisplayName(feature, name, &item.text);
      if (item.text.empty()) item.text = Utf8ToWide(name);
      options_.push_back(std::move(item));
    }
  }
  return true;
}

// Recomputes each option's state from the handler's entries and reports whether at least one
// differs from before.
bool CDspInfo_Select::UpdateOptionStates() {
  dmgr::ICstHandler* handler = GetCstHandler();
  std::list<std::pair<NString, uint32_t>> entries;
  if (handler) handler->GetOptionActions(feature_, &entries);
  bool changed = false;
  for (OptionItem& option : options_) {
    // An option without an entry goes back to normal, so a restriction that has been lifted needs
    // no entry of its own. Without a handler this applies to all options.
    DisplayState state = kStateNormal;
    for (const auto& entry : entries) {
      if (entry.first != option.name) continue;
      state = OptionStateOf(entry.second, option.state);
      // The first entry for an option decides; later ones with the same name are ignored.
      break;
    }
    if (state != option.state) changed = true;
    option.state = state;
  }
  return changed;
}

// Turns the stored option name into an index. With options A4, A3, B5 and B5 stored, the index is
// 2. A value that cannot be read or is not in the list gives 0. The result tells whether the index
// moved.
bool CDspInfo_Select::UpdateCurrent() {
  NString current;
  uint32_t index = 0;
  if (data_ && data_->GetOption(feature_, &current) == S_OK) {
    for (uint32_t i = 0; i < options_.size(); ++i) {
      if (options_[i].name == current) {
        index = i;
        break;
      }
    }
  }
  if (index == current_) return false;
  current_ = index;
  return true;
}

// Writes the current option only if its name differs from the stored one, so true means that the
// model was really written to.
bool CDspInfo_Select::Commit() {
  if (!data_ || current_ >= options_.size()) return false;
  NString current;
  data_->GetOption(feature_, &current);
  if (options_[current_].name == current) return false;
  data_->SetOption(feature_, options_[current_].name);
  return true;
}

// The position counts visible options only, as a filled list shows them. Choosing the option that
// is already current returns false without asking the model. Otherwise the change goes through
// ChangeOption with the constraint handler and the message creator, unlike the plain SetOption in
// Commit.
bool CDspInfo_Select::Select(dmgr::ICstMessageCreator* creator, uint32_t position) {
  const uint32_t index = VisibleToIndex(position);
  if (index == GetCurrentIndex() || index >= options_.size() || !data_) return false;
  SetCurrentIndex(index);
  return data_->ChangeOption(feature_, GetOptionName(index), GetCstHandler(), creator);
}

// An index out of range yields a reference to an empty member, so callers need no range check. A
// reference to a real name holds only until options_ is changed.
const NString& CDspInfo_Select::GetOptionName(uint32_t index) {
  return index < options_.size() ? options_[index].name : emptyName_;
}

const WString& CDspInfo_Select::GetOptionText(uint32_t index) {
  return index < options_.size() ? options_[index].text : emptyText_;
}

DisplayState CDspInfo_Select::GetOptionState(uint32_t index) {
  return index < options_.size() ? options_[index].state : kStateNormal;
}

// Counts the visible options among the first count ones, which makes it the inverse of
// VisibleToIndex. With option 1 of three hidden, CountVisibleOptions(2) is 1 and VisibleToIndex(1)
// is 2.
uint32_t CDspInfo_Select::CountVisibleOptions(uint32_t count) {
  uint32_t visible = 0;
  for (uint32_t i = 0; i < count && i < options_.size(); ++i)
    if (options_[i].state != kStateHidden) ++visible;
  return visible;
}

uint32_t CDspInfo_Select::VisibleToIndex(uint32_t position) {
  uint32_t visible = 0;
  for (uint32_t i = 0; i < options_.size(); ++i) {
    if (options_[i].state == kStateHidden) continue;
    // Compares before counting, so position 0 is the first visible option. A position beyond the
    // last one falls through to 0.
    if (visible++ == position) return i;
  }
  return 0;
}

// Compares the shown text, not the option name. 0 stands both for a match on the first option and
// for no match.
uint32_t CDspInfo_Select::FindOption(const WString& text) {
  for (uint32_t i = 0; i < options_.size(); ++i)
    if (options_[i].text == text) return i;
  return 0;
}

uint32_t CDspInfo_Select::NextSelectableIndex() {
  const uint32_t count = static_cast<uint32_t>(options_.size());
  if (count == 0) return current_;
  // current_ may lie outside the list, as it does in CDspInfo_SelectText for a text matching no
  // option, so it is brought into range before the modulo walk.
  const uint32_t start = current_ < count ? current_ : 0;
  // Walks once round the list without returning to the start: with four options and start 2 it
  // tries 3, 0 and 1. If none can be selected, current_ is returned unchanged.
  for (uint32_t step = 1; step < count; ++step) {
    const uint32_t i = (start + step) % count;
    if (options_[i].state == kStateNormal || options_[i].state == 1) return i;
  }
  return current_;
}

// The new option takes index 0 and the others move up by one, so indices held from before the call
// no longer fit.
void CDspInfo_Select::AddOption(const NString& name, const WString& text, DisplayState state) {
  options_.insert(options_.begin(), OptionItem{name, text, state});
}

void CDspInfo_Select::ClearOptions() {
  if (options_.empty()) return;
  options_.clear();
  current_ = 0;
}

// ---- free texts ----

bool CDspInfo_Text::SetFeature(const NString& feature) {
  if (!CDspInfo::SetFeature(feature)) return false;
  text_.clear();
  maxLength_ = minLength_ = 0;
  // The minimum is looked up only when a maximum exists; otherwise both stay 0.
  if (ReadLimit("*MaxLength:", &maxLength_)) ReadLimit("*MinLength:", &minLength_);
  return true;
}

// Writes a text setting's edited value when it differs from the stored
// one; true when it was written.
template <class Data>
bool CommitText(Data* data, const NString& feature, const WString& edited) {
  if (!data) return false;
  WString stored;
  data->GetOptionW(feature, &stored);
  // An unchanged text is not written again, so true tells the caller that the stored value has
  // changed.
  if (stored == edited) return false;
  data->SetOptionW(feature, edited);
  return true;
}

bool CDspInfo_Text::UpdateCurrent() {
  WString text;
  // Without a data manager the text read is empty, which also clears a text shown before.
  if (data_) data_->GetOptionW(feature_, &text);
  if (text == text_) return false;
  text_ = text;
  return true;
}

bool CDspInfo_Text::Commit() {
  return CommitText(data_, feature_, text_);
}

bool CDspInfo_SelectText::SetFeature(const NString& feature) {
  if (!CDspInfo_Select::SetFeature(feature)) return false;
  text_.clear();
  maxLength_ = minLength_ = 0;
  if (ReadLimit("*MaxLength:", &maxLength_)) ReadLimit("*MinLength:", &minLength_);
  return true;
}

bool CDspInfo_SelectText::UpdateCurrent() {
  WString text;
  if (data_) data_->GetOptionW(feature_, &text);
  // One past the last index stands for a text that matches no option; GetOptionName and
  // GetOptionText answer it with empty strings.
  current_ = static_cast<uint32_t>(options_.size());
  if (text == text_) return false;
  text_ = text;
  for (uint32_t i = 0; i < options_.size(); ++i) {
    if (options_[i].text == text_) {
      current_ = i;
      break;
    }
  }
  return true;
}

bool CDspInfo_SelectText::Commit() {
  // Stores the text and not an option index, so a typed value and a picked one are saved the same
  // way.
  return CommitText(data_, feature_, text_);
}

// ---- numbers ----

bool CDspInfo_Value::SetFeature(const NString& feature) {
  if (!CDspInfo::SetFeature(feature)) return false;
  maxLength_ = maxValue_ = minValue_ = 0;
  NString text;
  if (ReadLimit("*MaxValue:", &maxValue_, &text)) maxLength_ = static_cast<int32_t>(text.size());
  // maxLength_ becomes the length of the longer limit as written, sign included: "100" and "-1000"
  // give 5, enough room to type either end of the range.
  if (ReadLimit("*MinValue:", &minValue_, &text) && static_cast<int32_t>(text.size()) > maxLength_)
    maxLength_ = static_cast<int32_t>(text.size());
  return true;
}

bool CDspInfo_Value::UpdateCurrent() {
  int32_t value = 0;
  // Without a data manager the value read is 0, and true is returned only if value_ was something
  // else.
  if (data_) data_->GetOptionInt(feature_, &value);
  if (value == value_) return false;
  value_ = value;
  return true;
}

bool CDspInfo_Value::Commit() {
  if (!data_) return false;
  int32_t value = 0;
  data_->GetOptionInt(feature_, &value);
  if (value == value_) return false;
  data_->SetOptionInt(feature_, value_);
  return true;
}

// Sets the value and passes it on with the constraint handler and message creator, where Commit
// stores it directly. An equal value or a missing data manager returns false and changes nothing.
bool CDspInfo_Value::ChangeValue(dmgr::ICstMessageCreator* creator, int32_t value) {
  if (value == GetValue() || !data_) return false;
  SetValue(value);
  return data_->ChangeOptionInt(feature_, value, GetCstHandler(), creator);
}

bool IsOptionSelected(IDataMgr* data, const NString& feature, const NString& option) {
  NString current;
  // A null data manager or a failed lookup counts as not selected, so callers need not test for
  // either.
  return data && data->GetOption(feature, &current) == S_OK && current == option;
}

}  // namespace Qzpf
