// Packing of stored feature values into their store's byte buffer.
#include "model/feature_on_devmode.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "ticket/regional_paper.h"

namespace Qzpf {
namespace {

const DataTypeInfo kDataTypes[] = {
    {"CHAR", kDataChar, 1, 0},   {"SHORT", kDataShort, 2, 0}, {"LONG", kDataLong, 4, 0},
    {"FLOAT", kDataFloat, 4, 0}, {"DOUBLE", kDataDouble, 8, 0}, {"BOOL", kDataBool, 1, 0},
    {"BIT", kDataBit, 0, 1},     {"BYTE", kDataByte, 1, 0},   {"WORD", kDataWord, 2, 0},
    {"DWORD", kDataDword, 4, 0}, {"STR", kDataStr, 2, 0},
};

bool IsSignedType(int32_t type) { return type >= kDataChar && type <= kDataLong; }
bool IsWholeUnsignedType(int32_t type) {
  return type == kDataBool || type == kDataByte || type == kDataWord || type == kDataDword;
}
bool IsUnsignedType(int32_t type) { return type >= kDataBool && type <= kDataDword; }

}  // namespace

const DataTypeInfo* FindDataType(const char* name) {
  if (!name) return nullptr;
  for (const DataTypeInfo& row : kDataTypes)
    if (std::strcmp(row.name, name) == 0) return &row;
  return nullptr;
}

CFeatureOnDevmode::CFeatureOnDevmode(int32_t type, int32_t elementBytes, int32_t elementBits, int32_t count)
    : type_(type),
      elementBytes_(elementBytes),
      elementBits_(elementBits),
      totalBytes_(static_cast<uint32_t>(count > 0 ? count : 0) * static_cast<uint32_t>(elementBytes)),
      totalBits_(static_cast<uint32_t>(count > 0 ? count : 0) * static_cast<uint32_t>(elementBits)),
      count_(count) {}

bool CFeatureOnDevmode::SetPosition(uint32_t offset, uint32_t shift) {
  offset_ = offset;
  shift_ = shift;
  if (shift != 0 && (totalBits_ == 0 || shift + totalBits_ > 8)) {
    offset_ = offset + 1;
    shift_ = 0;
  }
  return true;
}

bool CFeatureOnDevmode::GetPosition(uint32_t* offset, uint32_t* shift) const {
  if (!offset) return false;
  *offset = offset_;
  if (shift) *shift = shift_;
  return true;
}

bool CFeatureOnDevmode::GetSize(uint32_t* bytes, uint32_t* bits) const {
  if (!bytes) return false;
  *bytes = totalBytes_;
  if (bits) *bits = totalBits_;
  return true;
}

bool CFeatureOnDevmode::AddOption(const char*, uint32_t) { return false; }
bool CFeatureOnDevmode::AddOptionText(const char*, const char*) { return false; }

bool CFeatureOnDevmode::WriteBytes(uint8_t* buffer, const void* data, uint32_t length) {
  if (!buffer || !data || length == 0) return false;
  std::memset(buffer + offset_, 0, totalBytes_);
  std::memcpy(buffer + offset_, data, length < totalBytes_ ? length : totalBytes_);
  return true;
}

bool CFeatureOnDevmode::ReadBytes(const uint8_t* buffer, void* out, uint32_t length) {
  if (!buffer || !out || length == 0) return false;
  std::memset(out, 0, length);
  std::memcpy(out, buffer + offset_, length < totalBytes_ ? length : totalBytes_);
  return true;
}

bool CFeatureOnDevmode::SetString(uint8_t* buffer, const void* data, uint32_t bytes) {
  return type_ == kDataStr && WriteBytes(buffer, data, bytes);
}

bool CFeatureOnDevmode::GetString(const uint8_t* buffer, void* out, uint32_t bytes) {
  return type_ == kDataStr && ReadBytes(buffer, out, bytes);
}

bool CFeatureOnDevmode::SetDouble(uint8_t* buffer, double value) {
  if (count_ != 1) return false;
  if (type_ == kDataFloat) {
    float single = static_cast<float>(value);
    return WriteBytes(buffer, &single, sizeof single);
  }
  if (type_ == kDataDouble) return WriteBytes(buffer, &value, sizeof value);
  return false;
}

bool CFeatureOnDevmode::GetDouble(const uint8_t* buffer, double* value) {
  if (count_ != 1 || !value) return false;
  if (type_ == kDataFloat) {
    float single = 0;
    if (!ReadBytes(buffer, &single, sizeof single)) return false;
    *value = single;
    return true;
  }
  if (type_ == kDataDouble) return ReadBytes(buffer, value, sizeof *value);
  return false;
}

bool CFeatureOnDevmode::SetUnsigned(uint8_t* buffer, uint32_t value) {
  if (type_ == kDataBit) {
    if (!buffer || totalBits_ < 1 || totalBits_ > 7) return false;
    const uint32_t mask = (1u << totalBits_) - 1;
    if (value > mask) return false;
    buffer[offset_] = static_cast<uint8_t>((value << shift_) | (buffer[offset_] & ~(mask << shift_)));
    return true;
  }
  if (!IsWholeUnsignedType(type_) || count_ != 1) return false;
  uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                      static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  return WriteBytes(buffer, bytes, sizeof bytes);
}

bool CFeatureOnDevmode::GetUnsigned(const uint8_t* buffer, uint32_t* value) {
  if (!value) return false;
  if (type_ == kDataBit) {
    if (!buffer || totalBits_ < 1 || totalBits_ > 7) return false;
    const uint32_t mask = (1u << totalBits_) - 1;
    *value = (buffer[offset_] >> shift_) & mask;
    return true;
  }
  if (!IsWholeUnsignedType(type_) || count_ != 1) return false;
  uint8_t bytes[4] = {};
  if (!ReadBytes(buffer, bytes, sizeof bytes)) return false;
  *value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
  return true;
}

bool CFeatureOnDevmode::SetInt(uint8_t* buffer, int32_t value) {
  if (!IsSignedType(type_) || count_ != 1) return false;
  const auto u = static_cast<uint32_t>(value);
  uint8_t bytes[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                      static_cast<uint8_t>(u >> 24)};
  return WriteBytes(buffer, bytes, sizeof bytes);
}

bool CFeatureOnDevmode::GetInt(const uint8_t* buffer, int32_t* value) {
  if (!IsSignedType(type_) || count_ != 1 || !value) return false;
  uint8_t bytes[4] = {};
  if (!ReadBytes(buffer, bytes, sizeof bytes)) return false;
  if (type_ == kDataChar)
    *value = static_cast<int8_t>(bytes[0]);
  else if (type_ == kDataShort)
    *value = static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
  else
    *value = static_cast<int32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                  (static_cast<uint32_t>(bytes[3]) << 24));
  return true;
}

void CFeatureOnDevmode::SetDefault(const char* text) { default_ = text ? text : ""; }
void CFeatureOnDevmode::GetDefault(NString* text) {
  if (text) *text = default_;
}

// ---- pick-one ----

bool CFeatureOnDevmode_pickOne::AddOption(const char* name, uint32_t value) {
  if (!name) return false;
  options_[name] = value;
  values_[value] = name;
  return true;
}

bool CFeatureOnDevmode_pickOne::AddOptionText(const char* name, const char* valueText) {
  if (!name || !valueText) return false;
  if (IsSignedType(type_)) {
    int32_t value = 0;
    if (!ParseInt(valueText, &value)) return false;
    if (type_ == kDataChar && (value < -128 || value > 127)) return false;
    if (type_ == kDataShort && (value < -32768 || value > 32767)) return false;
    return AddOption(name, static_cast<uint32_t>(value));
  }
  if (IsUnsignedType(type_)) {
    uint32_t value = 0;
    if (!ParseUnsigned(valueText, &value)) return false;
    uint32_t limit = 0xFFFFFFFFu;
    if (type_ == kDataBool) limit = 1;
    if (type_ == kDataBit) limit = totalBits_ >= 1 && totalBits_ < 32 ? (1u << totalBits_) - 1 : 0;
    if (type_ == kDataByte) limit = 255;
    if (type_ == kDataWord) limit = 65535;
    if (value > limit) return false;
    return AddOption(name, value);
  }
  return false;
}

bool CFeatureOnDevmode_pickOne::SetText(uint8_t* buffer, const char* text) {
  if (!buffer || !text) return false;
  auto it = options_.find(text);
  if (it == options_.end()) return false;
  if (IsSignedType(type_)) return SetInt(buffer, static_cast<int32_t>(it->second));
  if (IsUnsignedType(type_)) return SetUnsigned(buffer, it->second);
  return false;
}

bool CFeatureOnDevmode_pickOne::GetText(const uint8_t* buffer, const char** text) {
  if (!buffer || !text) return false;
  uint32_t value = 0;
  if (IsSignedType(type_)) {
    int32_t signedValue = 0;
    if (!GetInt(buffer, &signedValue)) return false;
    value = static_cast<uint32_t>(signedValue);
  } else if (IsUnsignedType(type_)) {
    if (!GetUnsigned(buffer, &value)) return false;
  } else {
    return false;
  }
  auto it = values_.find(value);
  if (it == values_.end()) return false;
  *text = it->second;
  return true;
}

void CFeatureOnDevmode_pickOne::GetDefault(NString* text) {
  if (!text) return;
  if (!default_.empty())
    *text = default_;
  else
    *text = options_.empty() ? NString() : options_.begin()->first;
}

void CFeatureOnDevmode_reagionPaperSize::GetDefault(NString* text) {
  if (text) *text = RegionalPaperDefault();
}

void CFeatureOnDevmode_switchPaperSize::GetDefault(NString* text) {
  if (text) *text = SwitchPaperDefault();
}

// ---- plain data types ----

const char* CFeatureOnDevmode_any::Pool(NString text) { return pool_.insert(std::move(text)).first->c_str(); }

bool CFeatureOnDevmode_any::SetText(uint8_t* buffer, const char* text) {
  if (!buffer || !text) return false;
  switch (type_) {
    case kDataChar: {
      // A field wider than the work area would be cut short on every round
      // trip, so it is refused rather than truncated.
      if (count_ < 1 || totalBytes_ > kMaxCharField) return false;
      char work[kMaxCharField] = {};
      const size_t length = std::strlen(text);
      std::memcpy(work, text, length < static_cast<size_t>(count_) ? length : static_cast<size_t>(count_));
      work[count_ - 1] = 0;
      const uint32_t n = length + 1 < static_cast<size_t>(count_) ? static_cast<uint32_t>(length + 1)
                                                                  : static_cast<uint32_t>(count_);
      return WriteBytes(buffer, work, n);
    }
    case kDataShort:
    case kDataLong: {
      int32_t value = 0;
      return ParseInt(text, &value) && SetInt(buffer, value);
    }
    case kDataFloat:
    case kDataDouble: {
      double value = 0;
      if (std::sscanf(text, "%lf", &value) != 1) value = 0;
      return SetDouble(buffer, value);
    }
    case kDataBool:
      return SetUnsigned(buffer, std::strcmp(text, "False") == 0 ? 0 : 1);
    case kDataByte:
      if (count_ > 1) {
        std::vector<uint8_t> bytes(totalBytes_);
        uint32_t size = totalBytes_;
        if (DecodeHexBytes(text, bytes.data(), &size) != S_OK) return false;
        const auto decoded = static_cast<uint32_t>((std::strlen(text) + 1) / 2);
        return WriteBytes(buffer, bytes.data(), decoded);
      }
      [[fallthrough]];
    case kDataBit:
    case kDataWord:
    case kDataDword: {
      uint32_t value = 0;
      return ParseUnsigned(text, &value) && SetUnsigned(buffer, value);
    }
    case kDataStr: {
      if (count_ < 1) return false;
      WString wide = Utf8ToWide(text);
      if (wide.size() > static_cast<size_t>(count_ - 1)) wide.resize(count_ - 1);
      return SetString(buffer, wide.c_str(), static_cast<uint32_t>((wide.size() + 1) * sizeof(char16_t)));
    }
    default:
      return false;
  }
}

bool CFeatureOnDevmode_any::GetText(const uint8_t* buffer, const char** text) {
  if (!buffer || !text) return false;
  char work[256] = {};
  switch (type_) {
    case kDataChar: {
      if (count_ < 1 || totalBytes_ > kMaxCharField) return false;
      char field[kMaxCharField + 1] = {};
      if (!ReadBytes(buffer, field, totalBytes_)) return false;
      field[count_ - 1] = 0;
      *text = Pool(field);
      return true;
    }
    case kDataShort:
    case kDataLong: {
      int32_t value = 0;
      if (!GetInt(buffer, &value)) return false;
      std::snprintf(work, sizeof work, "%ld", static_cast<long>(value));
      break;
    }
    case kDataFloat:
    case kDataDouble: {
      double value = 0;
      if (!GetDouble(buffer, &value)) return false;
      std::snprintf(work, sizeof work, "%lf", value);
      break;
    }
    case kDataBool: {
      uint32_t value = 0;
      if (!GetUnsigned(buffer, &value)) return false;
      *text = Pool(value ? "True" : "False");
      return true;
    }
    case kDataByte:
      if (count_ > 1) {
        std::vector<uint8_t> bytes(totalBytes_);
        if (!ReadBytes(buffer, bytes.data(), totalBytes_)) return false;
        hex_ = EncodeHexBytes(bytes.data(), bytes.size());
        *text = hex_.c_str();
        return true;
      }
      [[fallthrough]];
    case kDataBit:
    case kDataWord:
    case kDataDword: {
      uint32_t value = 0;
      if (!GetUnsigned(buffer, &value)) return false;
      std::snprintf(work, sizeof work, "%lu", static_cast<unsigned long>(value));
      break;
    }
    case kDataStr: {
      if (count_ < 1) return false;
      std::u16string units(static_cast<size_t>(count_) + 1, u'\0');
      if (!GetString(buffer, &units[0], static_cast<uint32_t>(count_) * sizeof(char16_t))) return false;
      units.resize(std::char_traits<char16_t>::length(units.c_str()));
      *text = Pool(WideToUtf8(units));
      return true;
    }
    default:
      return false;
  }
  *text = Pool(work);
  return true;
}

}  // namespace Qzpf
