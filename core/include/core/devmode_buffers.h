// The driver's device-mode buffer and the feature groups of the table.
//
// A device mode comes in two forms, chosen by a kind number wherever one is
// allocated, sized, copied or cleared: kind DM_KIND_SHORT is the short form
// of 1,604 bytes (the device mode without its extension, as older callers
// hand it in), every other kind the full form of 5,872 bytes. Features of
// the extension (area 1) can only be reached in the full form.
#pragma once

#include <cstdint>

#include "core/feature_table.h"

enum { DM_KIND_SHORT = 1, DM_KIND_FULL = 2 };

extern "C" {

// A new zero-filled device mode of `kind` from the global heap (the caller
// frees it with GlobalFree), NULL when no memory is left.
void* DM_AllocDevmode(int kind);

// 1,604 for the short form, 5,872 for any other kind.
uint32_t DM_GetDevmodeSize(int kind);

// Copies the size of `kind` from source to destination (both must be that
// large and must not overlap). 0 when a pointer is missing, else 1.
int DM_CopyDevmode(void* destination, const void* source, int kind);

// Zero-fills the size of `kind`. 0 when the buffer is missing, else 1.
int DM_ClearDevmode(void* buffer, int kind);

// Copies only the extension (the 4,268 bytes from byte 1,604) between two
// full device modes. 0 when a pointer is missing, else 1.
int DM_CopyDevmodeExtension(void* destination, const void* source);

// The area of descriptor group 0-12 (the range rows of the table, in order):
// 1 with *area set, 0 for a group above 12 or a missing pointer.
int DM_GetGroupArea(uint32_t group, DM_AREA* area);

// The ID of the n-th descriptor (from 0) of group 0-12, in the group's
// order; 0 past the group's end or for a group above 12.
DM_FEATURE_ID DM_GetGroupFeatureId(uint32_t group, uint32_t n);
}
