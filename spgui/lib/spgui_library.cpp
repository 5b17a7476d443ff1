// The special-pages library. Its parts are linked in whole; the exported
// entry points join them here as they are built.

#include "framework/data_mgr_wiring.h"

namespace {

// From the moment the library is loaded, the features' condition macros
// and the facade's conflict messages are the constraint engine's.
const bool kConstraintEngineInstalled = (Qzpf::InstallConstraintEngine(), true);

}  // namespace
