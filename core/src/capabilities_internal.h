// Pieces shared by the source files of the device capabilities.
#pragma once

#include "core/capabilities.h"

namespace caps {

// The handlers of the capability table.
LONG Papers(HANDLE printer, WORD capability, void* output, WORD flags, void* devmode, void* second, DDD_MODEL* model);
LONG Extent(HANDLE printer, WORD capability, void* output, WORD flags, void* devmode, void* second, DDD_MODEL* model);
LONG MediaReady(HANDLE printer, WORD capability, void* output, WORD flags, void* devmode, void* second,
                DDD_MODEL* model);
LONG Bins(HANDLE printer, WORD capability, void* output, WORD flags, void* devmode, void* second, DDD_MODEL* model);
LONG EnumResolutions(HANDLE printer, WORD capability, void* output, WORD flags, void* devmode, void* second,
                     DDD_MODEL* model);

// The printer's current device mode (its short form) written into the
// zero-filled full-size `devmode`, with the administrator's enforced
// records applied. false when the printer's information cannot be read.
bool ReadPrinterDevmode(HANDLE printer, DDD_MODEL* model, void* devmode);

// A copy of a caller's device mode in a zero-filled full-size buffer: as
// many bytes as its dmSize and dmDriverExtra claim, at most the full size.
// *bytes receives that count. NULL for a device mode too short to hold its
// own size fields, or when memory runs out.
void* CopyCallerDevmode(const void* devmode, DWORD* bytes);

}  // namespace caps
