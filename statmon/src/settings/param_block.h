// The status program's parameter block: the settings read at start-up and
// the handles the status window's threads share.
#pragma once

#include <cstdint>
#include <string>

#include "statinfo/stat_records.h"
#include "win/types.h"

namespace statmon {

class CBDUIDeviceInfoCache;

class STATMON_PARAM_BLOCK {
 public:
  virtual ~STATMON_PARAM_BLOCK() = default;

  int32_t refreshInterval = 10;  // minutes
  std::string community;
  std::string statusLibrary;  // a bare file name
  std::string deviceAddress;
  int32_t snmpVersion = 0;
  STAT_SECURITY_BLOCK security{};
  std::string dataFile;
  std::string helpReference;  // "file, topic"
  std::string jobClientId;
  HWND dialog = nullptr;
  uint32_t threadControlId = 0;
  CBDUIDeviceInfoCache* cache = nullptr;
  void* communicatingPicture = nullptr;
  int32_t jobNotificationMode = 0;
};

}  // namespace statmon
