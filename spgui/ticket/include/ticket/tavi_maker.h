// The job-ticket maker: the four C entry points through which the driver
// libraries get a job's XML ticket. A caller makes a maker for a printer,
// hands it the special-pages settings, asks for the size, copies the text
// and frees the maker.
#pragma once

#include <cstdint>

#include "win/types.h"

// Options of TAVIMaker_SetSPSetting: only version 1 is understood; its
// second value, when non-zero, leaves out a back cover that follows
// another record (the job is a booklet).
struct TaviMakerOptions {
  uint32_t version;
  uint32_t skipBackCover;
};

// A maker for the printer (the spooler's handle), or null when the
// printer's special-pages description cannot be loaded.
PCL_EXPORT void* TAVIMaker_Initialize(HANDLE printer);
// Reads the settings blob (replacing earlier ones). TRUE when it was read
// whole; FALSE with an empty setting list for a malformed blob, and FALSE
// without change for a null handle or blob. `options` may be null.
PCL_EXPORT BOOL TAVIMaker_SetSPSetting(void* maker, const BYTE* blob, DWORD size, const TaviMakerOptions* options);
// The ticket text with its terminating zero: n = length + 1 bytes. TRUE
// only when it was copied into `buffer` (at least n bytes); n goes to
// *needed whenever the ticket could be built. FALSE without *needed when
// the ticket cannot be built.
PCL_EXPORT BOOL TAVIMaker_GetTavi(void* maker, BYTE* buffer, DWORD size, DWORD* needed);
// Frees the maker (null allowed). Always TRUE.
PCL_EXPORT BOOL TAVIMaker_finalize(void* maker);

namespace Qzpf {

// The library's exported names with the ordinals its callers know them
// by. Our loader binds by name only; the table keeps the numbers with the
// names, and a test holds it against the library's exports.
struct SpguiExport {
  const char* name;
  int ordinal;
};
constexpr SpguiExport kSpguiExports[] = {
    {"OpenSpecialPagesDialog", 1},
    {"TAVIMaker_GetTavi", 2},
    {"TAVIMaker_Initialize", 3},
    {"TAVIMaker_SetSPSetting", 4},
    {"TAVIMaker_finalize", 5},
};
// The special-pages dialog's entry point.
constexpr int kOpenSpecialPagesDialogOrdinal = 1;

}  // namespace Qzpf
