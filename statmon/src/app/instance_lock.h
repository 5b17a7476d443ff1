// One instance per printer and mode for the logged-on user: a lock on a
// per-user file whose name is made from the instance name, held until it is
// released or the process ends.
#pragma once

#include <string>

namespace statmon {

// The instance name: the printer name with every '\' made ',', followed
// by the mode text ("UIMode" or "PollingMode").
std::string InstanceName(const std::u16string& printer, const std::string& mode);

class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  // 0 when another instance holds the name, -1 when this is the first,
  // -2 for an empty mode text.
  int Take(const std::u16string& printer, const std::string& mode);
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace statmon
