// Helpers of the trace log that only the core and its tests use.
#pragma once

#include "core/feature_table.h"
#include "win/error.h"

namespace core_trace {

// Forgets the settings, the ID list and the file path, closes an open trace
// file and chooses the user-interface library's file again. Tests call it
// between cases because each case runs on a new machine state.
void ResetState();

// TRUE for the features whose values the trace log never shows: the pass
// codes and the texts that the device mode keeps scrambled.
bool IsMaskedFeature(DM_FEATURE_ID id);

// Keeps the caller's last error across a trace routine: tracing runs
// between an entry point's worker and its return, and must not change what
// the caller reports.
class LastErrorKeeper {
 public:
  LastErrorKeeper() : saved_(GetLastError()) {}
  ~LastErrorKeeper() { SetLastError(saved_); }
  LastErrorKeeper(const LastErrorKeeper&) = delete;
  LastErrorKeeper& operator=(const LastErrorKeeper&) = delete;

 private:
  DWORD saved_;
};

}  // namespace core_trace
