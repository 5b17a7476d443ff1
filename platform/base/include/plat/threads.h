// What the layer knows of the process's threads.
#pragma once

#include "win/types.h"

namespace plat {

// Whether a thread started with CreateThread, other than the caller, has
// not returned yet: it could still post to the caller's queue.
PLAT_API bool OtherThreadsRunning();

}  // namespace plat
