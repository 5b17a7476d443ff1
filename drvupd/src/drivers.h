// The installed drivers as the update procedure compares them: the record
// of one driver, the related models of the model table, file sets and
// version resources.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/types.h"
#include "win/winspool.h"

namespace vup {

// One installed driver. The first ten fields come from the spooler's
// level-3 information, the last five from its level-6 information.
struct DriverRecord {
  DWORD version = 0;  // the driver version number (cVersion)
  std::u16string name;
  std::u16string environment;
  std::u16string driverPath;  // full paths
  std::u16string dataFile;
  std::u16string configFile;
  std::u16string helpFile;
  std::vector<std::u16string> dependentFiles;  // in their order
  std::u16string monitorName;
  std::u16string defaultDataType;
  std::vector<std::u16string> previousNames;  // stays empty
  uint64_t driverDate = 0;                    // FILETIME
  uint64_t driverVersion = 0;
  std::u16string manufacturer;
  std::u16string oemUrl;
  std::u16string hardwareId;
  std::u16string provider;
};

// The environment of the other processor architecture.
const char16_t* OtherEnvironment();

// Reads the printer's driver record: opens the printer, takes its server
// name ("" for a local printer) and fills the record from its driver's
// level-3 information and the server's level-6 list. 1, or 0 after the
// failing step's message.
int GetPrinterDriverRecord(const std::u16string& printer, std::u16string* server, DriverRecord* record);
// Fills a record from a driver's level-3 information and its entry in the
// server's level-6 list (the name compared with case). 0 when the list is
// unknown for the environment (no message), cannot be had (message) or
// lacks the driver (message).
int FillDriverRecord(const std::u16string& server, const DRIVER_INFO_3W& info, DriverRecord* record);

// The path of the model table: the first dependent file whose extension is
// ".tbl" in any case. 1, or 0 after message 12 (place 461).
int FindModelTable(const DriverRecord& record, std::u16string* path);
// Appends the related model names of the table's first section, one per
// line, "_" read as a blank. 1, or 0 after the failing step's message.
int ReadModelTable(const std::u16string& path, std::vector<std::u16string>* models);

// The "FileVersion" text of a file's version resource in its first
// translation. 1, or 0 after message 11 with the failing step.
int GetFileVersion(const std::u16string& file, std::u16string* version);
// Compares two version texts: 1 when the first is higher, -1 when lower, 0
// when equal. Components between "." or "," compare as leading decimal
// numbers, a missing or empty one as 0; texts equal without case are equal.
int CompareVersionTexts(const std::u16string& first, const std::u16string& second);
// Compares the versions of two files into *result. 1, or 0 after the
// messages of the file that could not be read.
int CompareFileVersions(const std::u16string& first, const std::u16string& second, int* result);

// 1 when the other driver consists of the same file names (the part after
// the last folder, letters and case alike) as the record, else 0.
int SameDriverFiles(const DriverRecord& record, const DRIVER_INFO_3W& other);

// Sorts the server's drivers of the related models into those to update
// (same environment and driver version, other files) and the names of
// older ones to report (another driver version, or the other processor
// architecture). 1, or 0 after the failing step's message.
int CollectRelatedDrivers(const std::u16string& server, const DriverRecord& record,
                          const std::vector<std::u16string>& models, std::vector<DriverRecord>* toUpdate,
                          std::vector<std::u16string>* additional);

}  // namespace vup
