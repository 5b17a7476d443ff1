// A fresh system root for one test.
//
// Every test that touches machine state (files, registry, clock, user,
// locale) makes one: it points PCLDRV_ROOT at a new empty folder, forgets the
// layer's cached state, and removes the folder again when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace pcltest {

class ScopedSysRoot {
 public:
  ScopedSysRoot();
  ~ScopedSysRoot();
  ScopedSysRoot(const ScopedSysRoot&) = delete;
  ScopedSysRoot& operator=(const ScopedSysRoot&) = delete;

  // Host path of the root.
  const std::string& path() const { return path_; }
  // Sets a machine setting (plat/sysroot.h) of this root.
  void Set(const std::string& key, const std::string& value);

 private:
  std::string path_;
  std::string savedRoot_;
  bool hadRoot_ = false;
};

// Base fixture: each test runs on its own root.
class SysRootTest : public ::testing::Test {
 protected:
  ScopedSysRoot root_;
};

}  // namespace pcltest
