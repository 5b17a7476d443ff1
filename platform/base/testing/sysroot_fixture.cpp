/*
 * Gives one object's lifetime its own temporary system root by switching PCLDRV_ROOT to a new
 * folder, then restoring the variable and dropping cached state again at the end.
 */
#include "sysroot_fixture.h"

#include <stdlib.h>

#include <filesystem>

#include "plat/sysroot.h"

namespace pcltest {

ScopedSysRoot::ScopedSysRoot() {
  const char* old = getenv("PCLDRV_ROOT");
  if (old) {
    // Kept apart from savedRoot_, so that a variable set to empty text is restored and not unset.
    hadRoot_ = true;
    // Copied, since the setenv below may invalidate the pointer from getenv.
    savedRoot_ = old;
  }
  const char* base = getenv("PCLDRV_TEST_TMP");
  std::string dir = base && *base ? base : "/tmp";
  std::filesystem::create_directories(dir);
  std::string templ = dir + "/root-XXXXXX";
  if (!mkdtemp(templ.data())) {
    ADD_FAILURE() << "cannot create a system root below " << dir;
  }
  path_ = templ;
  setenv("PCLDRV_ROOT", path_.c_str(), 1);
  plat::ResetMachineState();
}

ScopedSysRoot::~ScopedSysRoot() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  if (hadRoot_) {
    setenv("PCLDRV_ROOT", savedRoot_.c_str(), 1);
  } else {
    unsetenv("PCLDRV_ROOT");
  }
  plat::ResetMachineState();
}

void ScopedSysRoot::Set(const std::string& key, const std::string& value) { plat::SetMachineSetting(key, value); }

}  // namespace pcltest
