// Byte-range checks of typed texts and the texts of lengths.
#include "framework/input_checks.h"

#include <cctype>
#include <stdexcept>

#include "framework/resource_texts.h"
#include "win/locale.h"

namespace Qzpf {

// Numbers are read as hexadecimal with or without the 0x prefix, so "20,0x7E" gives {0x20, 0x7E}.
// A sign is skipped, just the low byte of a number is kept, and zero bytes are not stored. A null
// data or an attribute that cannot be read gives an empty list.
std::vector<uint8_t> ReadByteList(IDataMgr* data, const NString& feature, const char* keyword) {
  std::vector<uint8_t> bytes;
  std::vector<NString> values;
  if (!data || data->GetFeatureAttribute(feature, keyword, &values) != S_OK) return bytes;
  for (const NString& value : values) {
    size_t at = 0;
    while (at < value.size()) {
      size_t i = at;
      while (i < value.size() && std::isspace(static_cast<unsigned char>(value[i]))) ++i;
      if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
      if (i + 1 < value.size() && value[i] == '0' && (value[i + 1] == 'x' || value[i + 1] == 'X')) i += 2;
      uint32_t number = 0;
      for (; i < value.size() && std::isxdigit(static_cast<unsigned char>(value[i])); ++i)
        number = (number << 4) | static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(value[i]))
                                                            ? value[i] - '0'
                                                            : (std::tolower(static_cast<unsigned char>(value[i])) - 'a' + 10));
      if (number != 0 && (number & 0xFF) != 0) bytes.push_back(static_cast<uint8_t>(number & 0xFF));
      // The search starts where the digits stopped, so other characters up to the next comma are
      // passed over.
      const size_t comma = value.find(',', i);
      if (i >= value.size() || comma == NString::npos) break;
      at = comma + 1;
    }
  }
  return bytes;
}

CCheckStringCode::CCheckStringCode(IDataMgr* data, const NString& feature) : data_(data), feature_(feature) {
  // IsValid reads singleRanges_ as pairs of low and high, and doubleRanges_ as groups of four:
  // lead and trail byte of the low end, then of the high end.
  singleRanges_ = ReadByteList(data, feature, "*MinMaxSb:");
  doubleRanges_ = ReadByteList(data, feature, "*MinMaxDb:");
  singleExcluded_ = ReadByteList(data, feature, "*InhibitCharsSb:");
  doubleExcluded_ = ReadByteList(data, feature, "*InhibitCharsDb:");
}

bool CCheckStringCode::IsValid(const WString& text) {
  const UINT codePage = data_ ? GetDescriptionCodePage(data_->GetDeviceModelMgr()) : 0;
  const int size = WideCharToMultiByte(codePage, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return true;
  // No ranges of either kind means no restriction; the excluded lists alone forbid nothing.
  if (singleRanges_.empty() && doubleRanges_.empty()) return true;
  std::vector<char> bytes(static_cast<size_t>(size), 0);
  BOOL defaulted = FALSE;
  WideCharToMultiByte(codePage, 0, text.c_str(), -1, bytes.data(), size, nullptr, &defaulted);
  // A character the code page lacks was replaced by a default one, and the ranges would judge the
  // replacement instead.
  if (defaulted) return false;
  for (size_t i = 0; i < bytes.size() && bytes[i] != 0;) {
    const uint8_t byte = static_cast<uint8_t>(bytes[i]);
    if (!IsDBCSLeadByteEx(codePage, byte)) {
      bool inRange = false;
      for (size_t r = 0; r + 1 < singleRanges_.size() && !inRange; r += 2)
        inRange = byte >= singleRanges_[r] && byte <= singleRanges_[r + 1];
      if (!inRange) return false;
      for (uint8_t excluded : singleExcluded_)
        if (byte == excluded) return false;
      ++i;
      continue;
    }
    if (i + 1 >= bytes.size() || doubleRanges_.size() % 4 != 0) return false;
    // Lead and trail byte are compared as one number: 0x81, 0x40 gives 0x8140, which lies in the
    // range {0x81, 0x40, 0x9F, 0xFC}.
    const uint32_t code = byte * 256u + static_cast<uint8_t>(bytes[i + 1]);
    bool inRange = false;
    for (size_t r = 0; r + 3 < doubleRanges_.size() && !inRange; r += 4)
      inRange = code >= doubleRanges_[r] * 256u + doubleRanges_[r + 1] &&
                code <= doubleRanges_[r + 2] * 256u + doubleRanges_[r + 3];
    if (!inRange) return false;
    for (size_t e = 0; e + 1 < doubleExcluded_.size(); e += 2)
      if (code == doubleExcluded_[e] * 256u + doubleExcluded_[e + 1]) return false;
    i += 2;
  }
  return true;
}

uint64_t GetLengthInUnit(const LengthValue& length, int decimals, int unit) {
  uint64_t value = 0;
  int k = 0;
  switch (unit) {
    case 0: value = length.thousandthsMm; break;
    case 1: value = length.thousandthsMm; k = 3 - decimals; break;
    case 2: value = length.hundredThousandthsInch; k = 5 - decimals; break;
    // There are 72 of this unit to the inch: 850000 gives 61200000, which the scale of 100000 in
    // FormatLengthText turns into 612.
    case 3: value = static_cast<uint64_t>(length.hundredThousandthsInch) * 72; k = 5 - decimals; break;
    default: throw std::invalid_argument("Unknown aUnit(%d).\n");
  }
  if (!length.round) return value;
  // Half the weight of the last digit that stays is added: 12360 in unit 1 with one decimal has k
  // = 2 and r = 100 and becomes 12410, which FormatLengthText cuts to 12.4. With k at or below 0
  // the value stays as it was.
  uint64_t r = 1;
  for (int i = 0; i < k; ++i) r *= 10;
  // Computed in 64 bits: a length of any size rounds without wrapping.
  return (value * 10 + 5 * r) / 10;
}

bool FormatLengthText(const LengthValue& length, NString* text, int decimals, int unit) {
  const uint64_t value = GetLengthInUnit(length, decimals, unit);
  const uint64_t scale = unit == 1 ? 1000 : unit == 0 ? 1 : 100000;
  NString out = std::to_string(value / scale);
  if (decimals > 0 && decimals <= 5) {
    const int places = unit == 1 ? 3 : 5;
    uint64_t divisor = 1;
    for (int i = 0; i < places - decimals; ++i) divisor *= 10;
    // The fraction is cut, not rounded; GetLengthInUnit has already added the half when
    // length.round is set.
    const uint64_t fraction = unit == 0 ? 0 : (value % scale) / divisor;
    // std::to_string gives no leading zeros, so they are put back: 10050 in unit 1 with two
    // decimals leaves 5, written as 05 after the separator.
    NString digits = std::to_string(fraction);
    while (static_cast<int>(digits.size()) < decimals) digits.insert(digits.begin(), '0');
    out += length.separator;
    out += digits;
  }
  if (out.size() > 63) out.resize(63);
  *text = out;
  return true;
}

}  // namespace Qzpf
