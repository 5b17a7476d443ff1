// The conversion table family and the chain of feature-info handlers.
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "ticket/convert_table.h"

namespace Qzpf {

// A null name leaves the table without a feature, so it matches no lookup until AddFeature gives
// it one. The host pointer is kept for later reads and writes, which makes the callbacks' lifetime
// the caller's concern.
ConvertTable_IP::ConvertTable_IP(const char* feature, uint16_t item, const SpecialPagesHostCallbacks* host)
    : host_(host) {
  if (feature) features_.emplace(feature, item);
}

void ConvertTable_IP::AddFeature(const char* feature, uint16_t item) {
  if (feature) features_.emplace(feature, item);  // an existing name keeps its item
}

// Unlike AddFeature, a repeated value replaces the earlier name.
void ConvertTable_IP::AddValue(int32_t value, const char* option) {
  if (option) values_[value] = option;
}

bool ConvertTable_IP::HasFeature(const char* feature) const { return feature && features_.count(feature) != 0; }

// A negative answer from the host is a failure, and the caller's variable is then left as it was.
bool ConvertTable_IP::ReadItem(uint16_t item, LONG* value) const {
  if (!host_ || !host_->GetItem) return false;
  LONG v = 0;
  if (host_->GetItem(host_->HostContext, item, &v) < 0) return false;
  *value = v;
  return true;
}

bool ConvertTable_IP::ReadFeatureItem(const char* feature, LONG* value) const {
  auto it = feature ? features_.find(feature) : features_.end();
  return it != features_.end() && ReadItem(it->second, value);
}

// The host receives the address of the local copy of the value, and its own result goes back
// unchanged.
HRESULT ConvertTable_IP::WriteFeatureItem(const char* feature, LONG value) const {
  auto it = feature ? features_.find(feature) : features_.end();
  if (!host_ || !host_->SetItem || it == features_.end()) return E_FAIL;
  return host_->SetItem(host_->HostContext, it->second, &value);
}

// Goes from feature to item, from item to host value, and from value to name: "Duplex" reads item
// 16, and a 2 there is answered as "DuplexLongEdge". A value without a name fails rather than
// falling back to a default. The pointer handed out refers to the table's own string and ends with
// the table.
HRESULT ConvertTable_IP::GetOption(const char* feature, const char** option) {
  if (!option || !host_) return E_FAIL;
  LONG value = 0;
  if (!ReadFeatureItem(feature, &value)) return E_FAIL;
  auto it = values_.find(value);
  if (it == values_.end()) return E_FAIL;
  *option = it->second.c_str();
  return S_OK;
}

// The words must match exactly; "true" or "1" is refused before the host is called.
HRESULT ConvertTable_IP_ConstFlag::SetOption(const char* feature, const char* option) {
  if (!host_ || !HasFeature(feature) || !option) return E_FAIL;
  if (std::strcmp(option, "True") != 0 && std::strcmp(option, "False") != 0) return E_FAIL;
  return WriteFeatureItem(feature, std::strcmp(option, "True") == 0 ? 1 : 0);
}

// The number needs storage that outlives the call, so it is kept in the table. The pointer holds
// until the next number is read from the same table, even for another of its features.
HRESULT ConvertTable_IP_Value::HandOut(LONG value, const char** option) {
  text_ = std::to_string(value);
  *option = text_.c_str();
  return S_OK;
}

HRESULT ConvertTable_IP_Value::GetOption(const char* feature, const char** option) {
  if (!option || !host_) return E_FAIL;
  LONG value = 0;
  if (!ReadFeatureItem(feature, &value)) return E_FAIL;
  return HandOut(value, option);
}

// Writing uses its own map from name to value, separate from the one for reading. A name entered
// with AddValue alone can be read but not set.
HRESULT ConvertTable_IP_NeedSetOption::SetOption(const char* feature, const char* option) {
  if (!host_ || !HasFeature(feature) || !option) return E_FAIL;
  auto it = optionValues_.find(option);
  if (it == optionValues_.end()) return E_FAIL;
  return WriteFeatureItem(feature, it->second);
}

HRESULT ConvertTable_IP_Value_NeedSetOption::SetOption(const char* feature, const char* option) {
  if (!host_ || !HasFeature(feature) || !option) return E_FAIL;
  // Leading white space, a sign, digits up to the first other character;
  // no digits: 0. The number saturates rather than wraps.
  const char* p = option;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  int64_t number = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    number = number * 10 + (*p - '0');
    // Holding the number at 2147483648 keeps the next multiplication far inside 64 bits, however
    // many digits follow. It is one more than INT32_MAX so that the negative side can still reach
    // INT32_MIN: "-3000000000" becomes -2147483648, while "3000000000" is brought down to
    // 2147483647 below.
    if (number > INT32_MAX) number = INT32_MAX + int64_t{1};
  }
  if (negative) number = -number;
  if (number > INT32_MAX) number = INT32_MAX;
  return WriteFeatureItem(feature, static_cast<LONG>(number));
}

namespace {

// The offset value when item 4121 holds the wanted unit.
HRESULT OffsetIn(const SpecialPagesHostCallbacks* host, LONG unit, bool unitRead, LONG wanted) {
  if (!host) return E_FAIL;
  return unitRead && unit == wanted ? S_OK : E_FAIL;
}

}  // namespace

HRESULT ConvertTable_IP_Value_PageOffset::GetOption(const char* feature, const char** option) {
  if (!option || !host_) return E_FAIL;
  LONG unit = 0;
  const bool read = ReadItem(4121, &unit);
  // Unit 1 is the one that OffsetStacking calls "OffsetPerPage". With another unit the number
  // doesn't apply to pages, so the feature fails instead of giving a misleading value.
  if (OffsetIn(host_, unit, read, 1) != S_OK) return E_FAIL;
  return ConvertTable_IP_Value::GetOption(feature, option);
}

HRESULT ConvertTable_IP_Value_CollateOffset::GetOption(const char* feature, const char** option) {
  if (!option || !host_) return E_FAIL;
  LONG unit = 0;
  const bool read = ReadItem(4121, &unit);
  // The collate counterpart needs unit 2, so at most one of the two offsets has a value at a time.
  if (OffsetIn(host_, unit, read, 2) != S_OK) return E_FAIL;
  return ConvertTable_IP_Value::GetOption(feature, option);
}

// The option is worked out from other items by Derive; the feature name only has to belong to the
// table. The Derive methods below return string literals, so the pointer stays valid, and they
// return null when an item can't be read or its value has no meaning for them.
HRESULT ConvertTable_IP_Derived::GetOption(const char* feature, const char** option) {
  if (!option || !host_ || !HasFeature(feature)) return E_FAIL;
  const char* derived = Derive();
  if (!derived) return E_FAIL;
  *option = derived;
  return S_OK;
}

const char* ConvertTable_IP_PunchHoleInMenu::Derive() const {
  LONG punch = 0, holes = 0;
  // Item 445 matters only when there is punching, so an unpunched job gets "None" even if the host
  // can't supply 445. With punching, a 1 in 445 or a number not listed counts as "4Hole".
  if (!ReadItem(341, &punch)) return nullptr;
  if (punch == 0) return "None";
  if (!ReadItem(445, &holes)) return nullptr;
  switch (holes) {
    case 0: return "2Hole";
    case 2: return "3Hole";
    case 3: return "CoilPunch";
    case 4: return "CoilPunchTab";
    default: return "4Hole";
  }
}

const char* ConvertTable_IP_FoldingType::Derive() const {
  LONG fold = 0, other = 0;
  if (!ReadItem(4097, &fold)) return nullptr;
  switch (fold) {
    // Values 1 and 6 are off here because ZFoldHalfSheet reports them as "On".
    case 0: case 1: case 6: return "Off";
    case 5:
      if (!ReadItem(320, &other)) return nullptr;
      return other == 11 ? "BiFoldAndStapleMultiple" : "BiFoldMutiple";
    case 2: case 3: case 4: {
      if (!ReadItem(4099, &other)) return nullptr;
      static const char* const kOutside[] = {"ZTriFoldSingleOutside", "CTriFoldSingleOutside", "BiFoldSingleOutside"};
      static const char* const kInside[] = {"ZTriFoldSingleInside", "CTriFoldSingleInside", "BiFoldSingleInside"};
      // The case labels limit fold to 2, 3 or 4, which gives index 0 to 2. For example, fold 3
      // with a zero in item 4099 yields "CTriFoldSingleInside".
      return other != 0 ? kOutside[fold - 2] : kInside[fold - 2];
    }
    default: return nullptr;
  }
}

const char* ConvertTable_IP_SeparatorOptions::Derive() const {
  LONG separator = 0, printed = 0;
  if (!ReadItem(481, &separator)) return nullptr;
  if (separator == 0) return "None";
  if (!ReadItem(441, &printed)) return nullptr;
  return printed != 0 ? "Printed" : "Blank";
}

const char* ConvertTable_IP_FitToNewPage::Derive() const {
  LONG paper = 0;
  if (!ReadItem(262, &paper)) return nullptr;
  // 267 stands for no separate output size. The paper size table has no name for it, so
  // OutputPaperSize, which reads the same item, fails when this feature is "Off".
  return paper == 267 ? "Off" : "On";
}

const char* ConvertTable_IP_ZFoldHalfSheet::Derive() const {
  LONG fold = 0;
  if (!ReadItem(4097, &fold)) return nullptr;
  return fold == 1 || fold == 6 ? "On" : "Off";
}

const char* ConvertTable_IP_OffsetStacking::Derive() const {
  LONG offset = 0, unit = 0;
  if (!ReadItem(331, &offset)) return nullptr;
  if (offset == 0) return "None";
  if (offset == 1) return "OffsetPerJob";
  // Item 4121 is read only for value 2; the simpler answers above don't depend on it.
  if (offset != 2 || !ReadItem(4121, &unit)) return nullptr;
  switch (unit) {
    case 0: return "OffsetPerSet";
    case 1: return "OffsetPerPage";
    case 2: return "OffsetPerCollate";
    default: return nullptr;
  }
}

// The first table that has the feature gives the final answer, even if that is a failure; later
// tables are asked only when the name is unknown here. S_FALSE from the last link means that
// nobody knew the name.
HRESULT CFeatureInfoHandler::GetOption(const char* feature, const char** option) {
  if (!feature || !option) return E_FAIL;
  if (table_->HasFeature(feature)) return table_->GetOption(feature, option);
  return next_ ? next_->GetOption(feature, option) : S_FALSE;
}

HRESULT CFeatureInfoHandler::SetOption(const char* feature, const char* option) {
  if (!feature || !option) return E_FAIL;
  if (table_->HasFeature(feature)) return table_->SetOption(feature, option);
  return next_ ? next_->SetOption(feature, option) : S_FALSE;
}

HRESULT CFeatureInfoHandler_Root::GetOption(const char* feature, const char** option) {
  return first_ ? first_->GetOption(feature, option) : S_FALSE;
}

// An empty chain refuses a write with E_FAIL, whereas a read from it answers S_FALSE like an
// unknown feature.
HRESULT CFeatureInfoHandler_Root::SetOption(const char* feature, const char* option) {
  return first_ ? first_->SetOption(feature, option) : E_FAIL;
}

void CFeatureInfoHandler_Root::Append(std::unique_ptr<ConvertTable_IP> table) {
  // Following the address of each owning pointer makes the empty chain and the end of a long one
  // the same case. New tables go last, so the order of the calls is the order of lookup.
  std::unique_ptr<CFeatureInfoHandler>* end = &first_;
  while (*end) end = &(*end)->Next();
  *end = std::make_unique<CFeatureInfoHandler>(std::move(table));
}

// The old tables hold the previous host pointer and must go before new ones are built. host_ is
// set first because the building code reads it. Passing null leaves an empty chain.
void CSPSettingHandler::SetHostCallbacks(const SpecialPagesHostCallbacks* host) {
  host_ = host;
  root_.Clear();
  if (host_) BuildConversionTables();
}

}  // namespace Qzpf
