// Fuzz target of the administrator settings file reader.
//
// Input: the bytes of a settings file. It is written into a fresh system
// root and read the way the driver reads it: the model's section with its
// Special1 records, the comment, and the enforcement section "DME,1"; the
// records are then applied to a device mode. The sanitizers report any read
// outside the file's text, any leak and any undefined behaviour.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "core/admin_settings.h"
#include "core/feature_table.h"
#include "plat/sysroot.h"
#include "win/heap.h"

namespace {

const char16_t kFile[] = u"C:\\drv\\fuzz.cfg";

bool PrepareRoot() {
  static bool ready = false;
  if (ready) return true;
  const char* root = getenv("PCLDRV_ROOT");
  if (!root || !*root) setenv("PCLDRV_ROOT", "./root", 1);
  plat::ResetMachineState();
  std::string dir = plat::ToHostPath(u"C:\\drv");
  std::string cmd = "mkdir -p '" + dir + "'";
  ready = system(cmd.c_str()) == 0;
  return ready;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!PrepareRoot()) return 0;
  FILE* f = fopen(plat::ToHostPath(kFile).c_str(), "wb");
  if (!f) return 0;
  fwrite(data, 1, size, f);
  fclose(f);

  std::vector<uint8_t> devmode(DM_FULL_SIZE), second(DM_SECOND_SIZE);
  for (const char16_t* model : {u"OC-MFP C45", u"Fuzz Model"}) {
    if (SPECIAL1_SET* set = POL_LoadSpecial1(model, kFile)) {
      POL_ApplySpecial1(set, devmode.data(), second.data(), 0);
      POL_ApplySpecial1(set, devmode.data(), second.data(), 1);
      POL_FreeSpecial1(set);
    }
    if (LPWSTR comment = POL_ReadComment(model, kFile)) GlobalFree(comment);
  }
  if (DME_SET* dme = POL_LoadEnforcement(kFile, 1)) {
    POL_ApplyEnforcedValues(dme, devmode.data());
    DWORD merged = 0;
    POL_MergeFieldsMask(dme, 0xFFFFFFFF, 1, &merged);
    POL_FreeEnforcement(dme);
  }
  return 0;
}
