// Conversions from MIB values to the status library's records.
#include "mib_convert.h"

#include <cstring>
#include <limits>

namespace zrt {

// Clamps instead of casting, since `integer` holds 64 bits: a Gauge32 of 4294967295 comes out as
// 2147483647, where a plain cast would typically give -1 and read as a special code. Octet strings
// and absent values give `fallback`, so each caller picks what a missing object means.
int32_t MibValue::Int(int32_t fallback) const {
  if (kind != kInteger) return fallback;
  if (integer > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (integer < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(integer);
}

void CopyText(char* field, size_t size, const std::string& text) {
  // With a size of 0 there is no room even for the NUL, and `size - 1` below would wrap round to a
  // huge count.
  if (size == 0) return;
  const size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(field, text.data(), n);
  // Bytes after the NUL are left as they were; the Make functions here pass fields of
  // zero-initialised records, so the rest of those fields is zero.
  field[n] = '\0';
}

namespace {
constexpr int32_t kMibTenThousandthsOfInch = 3;
constexpr int32_t kMibMicrometres = 4;
// prtInputCurrentLevel and prtMarkerSuppliesLevel: -1 other, -2 unknown,
// -3 "at least one unit left"; the callers read 0 and below as empty.
constexpr int32_t kUnknownLevel = -2;
constexpr int32_t kSomeRemaining = -3;

// A level or capacity: an integer from -3 up; a value outside what the
// Printer MIB allows (a Gauge32 of 4294967295 from an agent that sends -1
// unsigned, a text) is not known.
int32_t Amount(const MibValue& v) {
  // Tests the raw 64-bit integer rather than calling Int(), whose clamping would turn 4294967295
  // into 2147483647 and pass it off as a real amount.
  if (!v.IsInteger() || v.integer < kSomeRemaining || v.integer > std::numeric_limits<int32_t>::max()) {
    return kUnknownLevel;
  }
  return static_cast<int32_t>(v.integer);
}
}  // namespace

// Units other than the two known ones give 0, and TraySize leaves their sizes unscaled.
int32_t TrayUnitCode(int32_t mibUnit) {
  if (mibUnit == kMibTenThousandthsOfInch) return STAT_UNIT_HUNDREDTH_INCH;
  if (mibUnit == kMibMicrometres) return STAT_UNIT_MICROMETRE;
  return 0;
}

int32_t TraySize(int32_t mibUnit, int32_t mibValue) {
  // Must come before the division: -2 / 100 is 0 in integer arithmetic, so an unknown size would
  // turn into a size of zero.
  if (mibValue < 0) return mibValue;
  // 85000 (8.5 inches) becomes 850; a remainder is dropped, so 82677 becomes 826.
  if (mibUnit == kMibTenThousandthsOfInch) return mibValue / 100;  // to hundredths of an inch
  return mibValue;
}

STAT_TRAY_RECORD MakeTrayRecord(const InputRow& row) {
  STAT_TRAY_RECORD r{};
  // The MIB's own unit code is kept apart from `r.dimUnit`, because TraySize chooses its scaling
  // by the MIB code and not by the callers' one.
  const int32_t unit = row.dimUnit.Int(0);
  r.kind = row.type.Int(2);  // unknown(2)
  r.dimUnit = TrayUnitCode(unit);
  // A missing size falls back to -2, which TraySize hands through unchanged whatever the unit.
  r.feedDeclared = TraySize(unit, row.feedDeclared.Int(-2));
  r.crossFeedDeclared = TraySize(unit, row.xFeedDeclared.Int(-2));
  r.feedChosen = TraySize(unit, row.feedChosen.Int(-2));
  r.crossFeedChosen = TraySize(unit, row.xFeedChosen.Int(-2));
  r.capacityUnit = row.capacityUnit.Int(0);
  r.maxCapacity = Amount(row.maxCapacity);
  r.currentLevel = Amount(row.currentLevel);
  std::string name = row.name.Text();
  if (name.empty()) name = row.description.Text();
  CopyText(r.name, sizeof(r.name), name);
  std::string type = row.mediaType.Text();
  if (type.empty()) type = row.mediaName.Text();
  CopyText(r.paperType, sizeof(r.paperType), type);
  CopyText(r.paperColor, sizeof(r.paperColor), row.mediaColor.Text());
  return r;
}

STAT_TONER_RECORD MakeTonerRecord(int32_t supplyIndex, const MibValue& maxCapacity, const MibValue& level,
                                  const std::string& colorName) {
  STAT_TONER_RECORD r{};
  r.supplyIndex = supplyIndex;
  r.maxCapacity = Amount(maxCapacity);
  r.currentLevel = Amount(level);
  CopyText(r.colorName, sizeof(r.colorName), colorName);
  return r;
}

STAT_ALERT_RECORD MakeAlertRecord(const MibValue& severity, const MibValue& group, const MibValue& groupIndex,
                                  const MibValue& location, const MibValue& code, const MibValue& description) {
  STAT_ALERT_RECORD r{};
  r.severity = severity.Int(0);
  r.groupIndex = groupIndex.Int(-1);
  r.location = location.Int(-1);
  // Group and code share one 32-bit word, the group in the upper half: group 8 with code 808 gives
  // 0x00080328. The mask on the code keeps a negative value, sign-extended to 0xFFFFFFFF, from
  // overwriting the group's half.
  const uint32_t g = static_cast<uint32_t>(group.Int(0)) & 0xFFFFu;
  const uint32_t c = static_cast<uint32_t>(code.Int(0)) & 0xFFFFu;
  r.code = (g << 16) | c;
  CopyText(r.description, sizeof(r.description), description.Text());
  return r;
}

STAT_PRINTER_RECORD MakePrinterRecord(const MibValue& printerStatus, const MibValue& errorState) {
  STAT_PRINTER_RECORD r{};
  r.state = printerStatus.Int(2);  // unknown(2)
  const std::string bits = errorState.Text();
  // At most four octets fit the 32 bits of `conditions`; a fifth would shift by 32 or more, which
  // is undefined. Shorter strings, or none, leave the remaining bits clear.
  for (size_t byte = 0; byte < bits.size() && byte < 4; ++byte) {
    const unsigned char b = static_cast<unsigned char>(bits[byte]);
    for (int bit = 0; bit < 8; ++bit) {
      // Octets 0x40 0x80 set bit 1 and bit 8, so `conditions` becomes 0x102.
      if (b & (0x80u >> bit)) r.conditions |= 1u << (byte * 8 + bit);
    }
  }
  return r;
}

namespace {
// JmJobStateTC.
constexpr int32_t kJmPending = 3;
constexpr int32_t kJmPendingHeld = 4;
constexpr int32_t kJmProcessing = 5;
constexpr int32_t kJmProcessingStopped = 6;
constexpr int32_t kJmCanceled = 7;
constexpr int32_t kJmAborted = 8;
constexpr int32_t kJmCompleted = 9;
// The callers' state and reason codes.
constexpr int32_t kStatePending = 6;
constexpr int32_t kStateHeld = 12;
constexpr int32_t kStateProcessing = 7;
constexpr int32_t kStateInterrupted = 8;
constexpr int32_t kStateCompleted = 17;
constexpr int32_t kStateUnknown = 0;
constexpr int32_t kReasonNormal = 16;
constexpr int32_t kReasonCancelled = 128;
constexpr int32_t kReasonAborted = 512;
// JmJobServiceTypesTC's fax bit.
constexpr int64_t kServiceFax = 16;
constexpr int32_t kCategoryPrint = 8;
constexpr int32_t kCategoryFax = 9;
}  // namespace

int32_t JobStateCode(int32_t mibState) {
  switch (mibState) {
    case kJmPending: return kStatePending;
    case kJmPendingHeld: return kStateHeld;
    case kJmProcessing: return kStateProcessing;
    case kJmProcessingStopped: return kStateInterrupted;
    // All three endings share one state; JobReasonCode is what tells them apart.
    case kJmCanceled:
    case kJmAborted:
    case kJmCompleted: return kStateCompleted;
    default: return kStateUnknown;
  }
}

int32_t JobReasonCode(int32_t mibState) {
  switch (mibState) {
    case kJmCompleted: return kReasonNormal;
    case kJmCanceled: return kReasonCancelled;
    case kJmAborted: return kReasonAborted;
    default: return 0;
  }
}

// Both range tests rely on the state constants being consecutive, 3 to 6 and 7 to 9. A state
// outside 3 to 9, such as the 2 that MakeJobRecord assumes for a missing one, belongs to neither
// list.
bool IsActiveJobState(int32_t mibState) { return mibState >= kJmPending && mibState <= kJmProcessingStopped; }
bool IsCompletedJobState(int32_t mibState) { return mibState >= kJmCanceled && mibState <= kJmCompleted; }

STAT_DATE MakeDate(const std::string& d) {
  STAT_DATE date{};
  if (d.size() != 8 && d.size() != 11) return date;
  // Goes through unsigned char because plain char may be signed: the year octets 0x07 0xE8 must
  // give 7 * 256 + 232 = 2024, without sign extension of the second.
  const auto u = [&](size_t i) { return static_cast<uint16_t>(static_cast<unsigned char>(d[i])); };
  date.year = static_cast<uint16_t>((u(0) << 8) | u(1));
  date.month = u(2);
  date.day = u(3);
  date.hour = u(4);
  date.minute = u(5);
  date.second = u(6);
  // One field out of range clears the whole date, so callers never get a partly valid one. Second
  // 60 is let through for leap seconds.
  if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31 || date.hour > 23 || date.minute > 59 ||
      date.second > 60) {
    return STAT_DATE{};
  }
  return date;
}

STAT_JOB_RECORD MakeJobRecord(const JobColumns& job) {
  STAT_JOB_RECORD r{};
  const int32_t state = job.state.Int(2);
  // The service types are a bit mask, so 24 (16 + 8) counts as fax too; an absent or non-integer
  // value makes a print job.
  const bool fax = job.serviceTypes.IsInteger() && (job.serviceTypes.integer & kServiceFax) != 0;
  r.category = fax ? kCategoryFax : kCategoryPrint;
  r.state = JobStateCode(state);
  r.reason = JobReasonCode(state);
  // The unconverted MIB state goes along with the mapped codes.
  r.value12 = state;
  r.value16 = job.jobIndex;
  CopyText(r.jobName, sizeof(r.jobName), job.name.Text());
  const std::string owner = job.owner.Text();
  CopyText(r.owner, sizeof(r.owner), owner);
  CopyText(r.kind, sizeof(r.kind), fax ? "direct fax" : "print");
  CopyText(r.identifierOnSystem, sizeof(r.identifierOnSystem), std::to_string(job.jobIndex));
  const std::string account = job.account.Text();
  // A job without an account name is attributed to its owner.
  CopyText(r.clientId, sizeof(r.clientId), account.empty() ? owner : account);
  // An absent time reads as empty text, whose length MakeDate rejects, so the date stays all zero.
  r.submission = MakeDate(job.submissionTime.Text());
  r.completion = MakeDate(job.completionTime.Text());
  return r;
}

}  // namespace zrt
