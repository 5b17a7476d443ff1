// Numeric object identifiers of the standard MIBs the status library reads:
// MIB-II's system group, the Host Resources MIB (device and printer state),
// the Printer MIB (input trays, marker supplies, colorants, alerts) and the
// Job Monitoring MIB (jobs and their attributes). No MIB file is needed.
#pragma once

namespace zrt::oid {

constexpr const char* kSysDescr = "1.3.6.1.2.1.1.1.0";
constexpr const char* kSysObjectId = "1.3.6.1.2.1.1.2.0";
constexpr const char* kSysContact = "1.3.6.1.2.1.1.4.0";
constexpr const char* kSysName = "1.3.6.1.2.1.1.5.0";
constexpr const char* kSysLocation = "1.3.6.1.2.1.1.6.0";

// hrMemorySize: the printer's main memory in KiB.
constexpr const char* kHrMemorySize = "1.3.6.1.2.1.25.2.2.0";
// hrDeviceEntry columns, index hrDeviceIndex.
constexpr const char* kHrDeviceDescr = "1.3.6.1.2.1.25.3.2.1.3";
constexpr const char* kHrDeviceStatus = "1.3.6.1.2.1.25.3.2.1.5";
// hrPrinterEntry columns, index hrDeviceIndex.
constexpr const char* kHrPrinterStatus = "1.3.6.1.2.1.25.3.5.1.1";
constexpr const char* kHrPrinterErrorState = "1.3.6.1.2.1.25.3.5.1.2";

// prtInputEntry, index hrDeviceIndex.prtInputIndex; column numbers below.
constexpr const char* kPrtInputEntry = "1.3.6.1.2.1.43.8.2.1";
enum PrtInputColumn {
  kInputType = 2,
  kInputDimUnit = 3,
  kInputFeedDeclared = 4,
  kInputXFeedDeclared = 5,
  kInputFeedChosen = 6,
  kInputXFeedChosen = 7,
  kInputCapacityUnit = 8,
  kInputMaxCapacity = 9,
  kInputCurrentLevel = 10,
  kInputMediaName = 12,
  kInputName = 13,
  kInputDescription = 18,
  kInputMediaType = 21,
  kInputMediaColor = 22,
};

// prtMarkerSuppliesEntry, index hrDeviceIndex.prtMarkerSuppliesIndex.
constexpr const char* kPrtSuppliesEntry = "1.3.6.1.2.1.43.11.1.1";
enum PrtSuppliesColumn {
  kSupplyColorantIndex = 3,
  kSupplyType = 5,
  kSupplyDescription = 6,
  kSupplyMaxCapacity = 8,
  kSupplyLevel = 9,
};
// prtMarkerColorantValue, index hrDeviceIndex.prtMarkerColorantIndex.
constexpr const char* kPrtColorantValue = "1.3.6.1.2.1.43.12.1.1.4";

// prtFinDeviceType (Finisher MIB), index hrDeviceIndex.prtFinDeviceIndex:
// one row for each finishing device the printer has.
constexpr const char* kPrtFinDeviceType = "1.3.6.1.2.1.43.30.1.1.2";
// prtFinDeviceAttributeValueAsInteger (Finisher MIB), index
// hrDeviceIndex.prtFinDeviceIndex.prtFinDeviceAttributeTypeIndex.
// prtFinDeviceAttributeInstanceIndex.
constexpr const char* kPrtFinDeviceAttributeInteger = "1.3.6.1.2.1.43.33.1.1.3";

// prtAlertEntry, index hrDeviceIndex.prtAlertIndex.
constexpr const char* kPrtAlertEntry = "1.3.6.1.2.1.43.18.1.1";
enum PrtAlertColumn {
  kAlertSeverity = 2,
  kAlertGroup = 4,
  kAlertGroupIndex = 5,
  kAlertLocation = 6,
  kAlertCode = 7,
  kAlertDescription = 8,
};

// jmJobEntry, index jmJobSetIndex.jmJobIndex.
constexpr const char* kJmJobState = "1.3.6.1.4.1.2699.1.1.1.3.1.1.2";
constexpr const char* kJmJobOwner = "1.3.6.1.4.1.2699.1.1.1.3.1.1.9";
// jmAttributeEntry values, index jmJobSetIndex.jmJobIndex.type.instance.
constexpr const char* kJmAttrInteger = "1.3.6.1.4.1.2699.1.1.1.4.1.1.3";
constexpr const char* kJmAttrOctets = "1.3.6.1.4.1.2699.1.1.1.4.1.1.4";
enum JmAttributeType {
  kAttrJobAccountName = 21,
  kAttrJobName = 23,
  kAttrJobServiceTypes = 24,
  kAttrJobSubmissionTime = 191,
  kAttrJobCompletionTime = 194,
};

}  // namespace zrt::oid
