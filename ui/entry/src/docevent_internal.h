// Feature access shared by the library's sources.
#pragma once

#include <cstdint>

#include "core/feature_table.h"
#include "win/types.h"

// A number of the device mode or second buffer, whatever its width; false
// when it cannot be read.
bool UI_ReadNumber(DM_FEATURE_ID id, const void* devmode, const void* second, uint64_t* value);
// Writes a number in the feature's own type and width; false when it
// cannot be written.
bool UI_WriteNumber(DM_FEATURE_ID id, void* devmode, void* second, uint64_t value);
// A text feature inside the buffers, or NULL.
LPCWSTR UI_ReadText(DM_FEATURE_ID id, const void* devmode, const void* second);
