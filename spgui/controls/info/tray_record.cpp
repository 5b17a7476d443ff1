// The keywords and sizes of a tray record (see controls/tray_record.h).
#include "controls/tray_record.h"

#include <algorithm>
#include <cstring>

namespace Qzpf {

namespace {

// Lookup hands this back when no row of its table matches, so a caller gets a keyword even for a
// device text the tables don't know.
const char kUndefined[] = "*Undefined";

// One row of a translation table: device is the text compared with the record's field, keyword is
// what Lookup returns for it.
struct Pair {
  const char* device;
  const char* keyword;
};

// Rows are matched as whole strings with case respected, so a "(reverse)" or "S1" form needs a row
// of its own; without one it would come out as "*Undefined" and not as its base type. The
// customPaper rows carry no suffix because TrayRecordPaperType cuts it off first.
const Pair kPaperTypes[] = {
    {"", "None"},
    {"fineQuality", "Bond"},
    {"fineQuality(reverse)", "BondBackside"},
    {"stationery", "Plain"},
    {"stationeryS1", "PlainS1"},
    {"reverse", "PlainBackside"},
    {"stationeryS1(reverse)", "PlainBacksideS1"},
    {"recycled", "Recycled"},
    {"recycledS1", "RecycledS1"},
    {"recycled(reverse)", "RecycledBackside"},
    {"lightWeight", "Thin"},
    {"heavyWeight", "Thick1"},
    {"heavyWeight(reverse)", "Thick1Backside"},
    {"heavyWeightS1", "Thick1S1"},
    {"heavyWeightA", "Thick1A"},
    {"heavyWeightA(reverse)", "Thick1ABackside"},
    {"heavyWeightB", "Thick1B"},
    {"heavyWeightB(reverse)", "Thick1BBackside"},
    {"heavyWeightC", "Thick1C"},
    {"heavyWeightC(reverse)", "Thick1CBackside"},
    {"heavyWeightS", "Thick1S"},
    {"heavyWeightS(reverse)", "Thick1SBackside"},
    {"heavyWeight2", "Thick2"},
    {"heavyWeight2(reverse)", "Thick2Backside"},
    {"heavyWeight2S1", "Thick2S1"},
    {"heavyWeight2A", "Thick2A"},
    {"heavyWeight2A(reverse)", "Thick2ABackside"},
    {"heavyWeight2B", "Thick2B"},
    {"heavyWeight2B(reverse)", "Thick2BBackside"},
    {"heavyWeight2C", "Thick2C"},
    {"heavyWeight2C(reverse)", "Thick2CBackside"},
    {"heavyWeight2D", "Thick2D"},
    {"heavyWeight2D(reverse)", "Thick2DBackside"},
    {"heavyWeight2S", "Thick2S"},
    {"heavyWeight2S(reverse)", "Thick2SBackside"},
    {"heavyWeight1F", "Thick_F"},
    {"heavyWeightFA", "Thick_FA"},
    {"heavyWeightFB", "Thick_FB"},
    {"heavyWeightFC", "Thick_FC"},
    {"heavyWeightFS", "Thick_FS"},
    {"transparency", "OHP"},
    {"pre-punched", "Punched"},
    {"letterhead", "LetterHead"},
    {"preprinted", "PrePrinted"},
    {"labels", "Label"},
    {"labels1", "Label1"},
    {"labels2", "Label2"},
    {"tabHeavyWeight1", "Tab1"},
    {"tabHeavyWeight2", "Tab2"},
    {"coated", "Coated1"},
    {"coated(reverse)", "Coated1Backside"},
    {"coatedA", "Coated1A"},
    {"coatedB", "Coated1B"},
    {"coated2", "Coated2"},
    {"coated2(reverse)", "Coated2Backside"},
    {"coated1F", "Coated_F"},
    {"tackFilm", "TackFilm"},
    {"envelope", "Envelope"},
    {"postCard", "Hagaki"},
    {"postCard(reverse)", "HagakiBackside"},
    {"xxxxx", "Glossy"},
    {"customPaper", "Custom_PaperType01"},
    {"customPaper2", "Custom_PaperType02"},
    {"customPaper3", "Custom_PaperType03"},
    {"customPaper4", "Custom_PaperType04"},
    {"customPaper5", "Custom_PaperType05"},
    {"other", "Other"},
};

// Matched the same way as the paper types. A colour field that equals no row, an empty one
// included, becomes "*Undefined".
const Pair kPaperColours[] = {
    {"white", "White"},       {"blue", "Blue"},         {"yellow", "Yellow"},     {"green", "Green"},
    {"pink", "Pink"},         {"transparent", "Clear"}, {"ivory", "Ivory"},       {"gray", "Gray"},
    {"buff", "Buff"},         {"goldenrod", "Goldenrod"}, {"red", "Red"},         {"orange", "Orange"},
    {"custom1", "Custom01"},  {"custom2", "Custom02"},  {"custom3", "Custom03"},  {"custom4", "Custom04"},
    {"custom5", "Custom05"},  {"other", "Other"},       {"xxxxx", "Auto"},
};

// N is deduced from the array, so a table can gain rows without a count to maintain. The scan runs
// from the top and the first equal row wins, so a device text should stand in a table once.
template <size_t N>
std::string Lookup(const Pair (&table)[N], const std::string& text) {
  for (const Pair& pair : table)
    if (text == pair.device) return pair.keyword;
  return kUndefined;
}

// A text field of the record: at most its own bytes, whatever the status
// library left after them.
std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// compare() clamps to the text's length, so a text shorter than head compares unequal and needs no
// length check of its own.
bool StartsWith(const std::string& text, const char* head) {
  return text.compare(0, std::strlen(head), head) == 0;
}

}  // namespace

// Converts both declared sizes to micrometres. On false neither output has been written, so the
// caller must not read them then. Example: 850 by 1100 in hundredths of an inch gives 215900 by
// 279400.
bool TrayRecordDimensions(const STAT_TRAY_RECORD& record, int32_t* first, int32_t* second) {
  int64_t scale = 0;
  switch (record.dimUnit) {
    case 0:  // not given: the record's own unit
    case STAT_UNIT_MICROMETRE: scale = 1; break;
    case STAT_UNIT_HUNDREDTH_INCH: scale = 254; break;  // 0.01 in = 254 micrometres
    default: return false;
  }
  // Widened before multiplying, because the product may not fit 32 bits: 9,000,000 hundredths of
  // an inch is 2,286,000,000 micrometres, above INT32_MAX.
  const int64_t a = static_cast<int64_t>(record.feedDeclared) * scale;
  const int64_t b = static_cast<int64_t>(record.crossFeedDeclared) * scale;
  // Both values are tested before either is stored, so the outputs change together or not at all.
  if (a > INT32_MAX || b > INT32_MAX || a < INT32_MIN || b < INT32_MIN) return false;
  *first = static_cast<int32_t>(a);
  *second = static_cast<int32_t>(b);
  return true;
}

// Custom papers have one keyword for either side, so whatever follows "(" is dropped:
// "customPaper2(reverse)" is looked up as "customPaper2" and gives "Custom_PaperType02". Other
// types keep the suffix, since their reverse side has its own keyword: "coated(reverse)" gives
// "Coated1Backside".
std::string TrayRecordPaperType(const STAT_TRAY_RECORD& record) {
  std::string type = Field(record.paperType, sizeof(record.paperType));
  if (StartsWith(type, "customPaper")) {
    const size_t open = type.find('(');
    if (open != std::string::npos) type.resize(open);
  }
  return Lookup(kPaperTypes, type);
}

std::string TrayRecordPaperColor(const STAT_TRAY_RECORD& record) {
  return Lookup(kPaperColours, Field(record.paperColor, sizeof(record.paperColor)));
}

// Packs up to three dotted numbers into one value, eight bits apart, so that versions whose parts
// stay below 256 compare as plain integers. "1.2.3" gives 0x010203, and "1.2" gives 0x010200
// because absent parts stay 0.
uint32_t RomVersionOfText(const std::string& text) {
  // Text of 32 characters or more yields 0, the same result as text without digits.
  if (text.size() >= 32) return 0;
  uint32_t parts[3] = {};
  size_t filled = 0, at = 0;
  while (at <= text.size() && filled < 3) {
    // With no further dot, find() returns npos; min() turns that into the end of the text so the
    // last piece is read like the others.
    const size_t dot = std::min(text.find('.', at), text.size());
    // An empty piece takes no slot: "1..2" is read as 1, 2, 0.
    if (dot > at) {
      uint32_t value = 0;
      // Reading stops at the first character that isn't a digit, so "3b7" counts as 3. A piece
      // that starts with a letter counts as 0 but still fills its slot.
      for (size_t i = at; i < dot && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + static_cast<uint32_t>(text[i] - '0');
      parts[filled++] = value;
    }
    // After the last piece this moves past the end of the text, which is what ends the loop when
    // fewer than three parts were found.
    at = dot + 1;
  }
  return ((parts[0] << 8) | parts[1]) << 8 | parts[2];
}

}  // namespace Qzpf
