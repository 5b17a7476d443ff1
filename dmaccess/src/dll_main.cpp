// The library entry point of the original platform. The library holds no
// state, so there is nothing to set up or tear down: it is exported for
// callers that look it up and answers TRUE to every notification. No loader
// hook runs it here.
#include "dmaccess.h"

PCL_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  (void)instance;
  (void)reason;
  (void)reserved;
  return TRUE;
}
