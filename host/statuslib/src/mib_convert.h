// Conversions from the MIBs' values and units to the records and codes of
// the status library's callers. Pure functions, tested without a network.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "statinfo/stat_records.h"

namespace zrt {

// A value of a MIB object as the agent answered it: whether it was an
// integer (INTEGER, Counter, Gauge, Unsigned), an octet string, or absent or
// of another type.
struct MibValue {
  enum Kind { kNone, kInteger, kOctets };
  Kind kind = kNone;
  int64_t integer = 0;
  std::string octets;

  bool IsInteger() const { return kind == kInteger; }
  // The integer, or `fallback` when the value is no integer.
  int32_t Int(int32_t fallback) const;
  // The octets, or empty when the value is no octet string.
  std::string Text() const { return kind == kOctets ? octets : std::string(); }
};

// Copies `text` into a fixed field of `size` bytes, cut and NUL-terminated.
void CopyText(char* field, size_t size, const std::string& text);

// prtInputDimUnit 3 (ten-thousandths of an inch) becomes the callers'
// hundredths of an inch (STAT_UNIT_HUNDREDTH_INCH); 4 (micrometres) stays.
// Negative sizes (other, unknown) stay as they are.
int32_t TrayUnitCode(int32_t mibUnit);
int32_t TraySize(int32_t mibUnit, int32_t mibValue);

// One row of the input tray table, by column number.
struct InputRow {
  MibValue type, dimUnit, feedDeclared, xFeedDeclared, feedChosen, xFeedChosen, capacityUnit, maxCapacity,
      currentLevel, mediaName, name, description, mediaType, mediaColor;
};
STAT_TRAY_RECORD MakeTrayRecord(const InputRow& row);

// A toner from a marker supply row and its colorant's name.
STAT_TONER_RECORD MakeTonerRecord(int32_t supplyIndex, const MibValue& maxCapacity, const MibValue& level,
                                  const std::string& colorName);
// prtMarkerSuppliesType toner (3) rows are the toners.
constexpr int32_t kSupplyTypeToner = 3;
// prtInputType of the automatic feeders: sheetFeedAutoRemovableTray (3)
// and sheetFeedAutoNonRemovableTray (4); the manual feed, continuous
// paper and the like are no trays a feeder option adds.
constexpr int32_t kInputAutoRemovable = 3;
constexpr int32_t kInputAutoFixed = 4;
// prtFinDeviceType other (1): a finishing device whose type the agent
// gave in no usable form.
constexpr int32_t kFinisherOther = 1;
// prtFinDeviceType saddleStitch (3): the booklet maker; its attribute
// maximumSheets (8) is the most sheets it stitches into one booklet.
constexpr int32_t kFinisherSaddleStitch = 3;
constexpr uint32_t kFinAttributeMaximumSheets = 8;

STAT_ALERT_RECORD MakeAlertRecord(const MibValue& severity, const MibValue& group, const MibValue& groupIndex,
                                  const MibValue& location, const MibValue& code, const MibValue& description);

// hrPrinterStatus and hrPrinterDetectedErrorState (bit n of the octets, most
// significant bit of the first octet first, becomes bit n of the
// conditions).
STAT_PRINTER_RECORD MakePrinterRecord(const MibValue& printerStatus, const MibValue& errorState);

// jmJobState to the callers' job state and completion reason codes.
int32_t JobStateCode(int32_t mibState);
int32_t JobReasonCode(int32_t mibState);
// Whether a jmJobState belongs to the active (pending or processing) or the
// completed (cancelled, aborted, completed) list.
bool IsActiveJobState(int32_t mibState);
bool IsCompletedJobState(int32_t mibState);

// A DateAndTime (8 or 11 octets: year high, year low, month, day, hour,
// minute, second, deci-seconds [, direction, hours, minutes from UTC]) as
// the local time it states; all zero for any other length.
STAT_DATE MakeDate(const std::string& dateAndTime);

struct JobColumns {
  int32_t jobIndex = 0;
  MibValue state, owner, name, account, serviceTypes, submissionTime, completionTime;
};
// jobServiceTypes with the fax bit make a direct-fax job (category 9,
// kind "direct fax"); every other job is a print job (category 8,
// kind "print").
STAT_JOB_RECORD MakeJobRecord(const JobColumns& job);

}  // namespace zrt
