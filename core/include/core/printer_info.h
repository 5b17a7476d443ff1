// The printer's information with its device mode in the driver's form, and
// the device-mode check of the spooler's "can this job print here" query.
#pragma once

#include "core/ddd_model.h"
#include "win/types.h"
#include "win/winspool.h"

extern "C" {

// The printer's level-2 information in a new block (GlobalFree) whose
// device-mode pointer points at `output`: the printer's device mode (its
// model's defaults for the printer's name when it has none) converted into
// the driver's form with the administrator's enforced settings applied.
// `size` is the output's size in bytes (in/out, as for the conversion
// worker: at least 1,604; set to 1,604). *success is set when the block is
// handed out. NULL with *success clear on any failure, with nothing left
// allocated.
PRINTER_INFO_2W* DM_GetPrinterInfoWithDevmode(HANDLE printer, DDD_MODEL* model, void* output, DWORD* size,
                                              BOOL* success);
// 1 when dmSpecVersion, dmSize, dmDriverExtra and the layout version
// (features 2, 4, 5, 257) hold values of this driver; 0 at the first that
// does not, and for NULL.
int DM_CheckQueryPrintFeatures(const void* devmode);

}  // extern "C"
