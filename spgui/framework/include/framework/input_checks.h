// Checks of texts the user types against the byte ranges the description
// allows for a feature in its code page, and lengths shown in the user's
// unit.
#pragma once

#include <cstdint>
#include <vector>

#include "model/data_mgr.h"

namespace Qzpf {

// The bytes of one list attribute ("*MinMaxSb:" and the like): each value
// holds comma-separated hexadecimal numbers; 0 is never kept.
std::vector<uint8_t> ReadByteList(IDataMgr* data, const NString& feature, const char* keyword);

class CCheckStringCode {
 public:
  CCheckStringCode(IDataMgr* data, const NString& feature);
  virtual ~CCheckStringCode() = default;
  // True when the text may be stored.
  bool IsValid(const WString& text);

 private:
  std::vector<uint8_t> singleRanges_, singleExcluded_, doubleRanges_, doubleExcluded_;
  IDataMgr* data_;
  NString feature_;
};

struct LengthValue {
  char separator = '.';
  uint32_t thousandthsMm = 0;
  uint32_t hundredThousandthsInch = 0;
  bool round = false;
};

// The length in the scale of the unit (0 raw thousandths of a millimetre,
// 1 millimetres, 2 inches, 3 points), rounded half up to the decimals
// shown when the record asks for it. Throws std::invalid_argument for
// another unit.
uint64_t GetLengthInUnit(const LengthValue& length, int decimals, int unit);
// The length as text with its decimals and the record's separator.
bool FormatLengthText(const LengthValue& length, NString* text, int decimals, int unit);

}  // namespace Qzpf
