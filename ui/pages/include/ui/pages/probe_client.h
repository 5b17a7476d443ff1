// The device probe reached one export at a time: every call loads the
// probe by its path, binds the one export it needs, calls it and frees the
// module again, so the user-interface library never keeps it loaded (an
// open device keeps its own reference until it is closed). The path is
// fixed by the first query of the process.
#pragma once

#include <cstdint>

#include "statinfo/stat_records.h"
#include "win/types.h"

// Longest path kept, in characters.
#define PAGE_PROBE_PATH_CHARS 259

extern "C" {

// Keeps `path` (cut at PAGE_PROBE_PATH_CHARS) when none is kept yet; TRUE
// then, or when `path` equals the kept one; FALSE for NULL or another path.
int PAGE_ProbeSetModulePath(LPCWSTR path);
// TRUE: the loader is the platform layer's own and always bound.
int PAGE_ProbeBindLoader(void);

// Each answers what the export answered, or its unavailable result (a null
// handle for the open, 1 for the rest) when the module does not load or
// the export is missing.
void* PAGE_ProbeOpenDevice(const char* addressLibrary, const char* statusLibrary);
int32_t PAGE_ProbeCloseDevice(void* device);
int32_t PAGE_ProbeSelectDevice(void* device, HWND owner, const char* portName, const char* modelName,
                               const char* filter);
int32_t PAGE_ProbeSetAttribute(void* device, const char* name, const void* value);
int32_t PAGE_ProbeGetValueBoolean(void* device, const char* name, uint16_t index, BOOL* value);
int32_t PAGE_ProbeGetValueInteger(void* device, const char* name, uint16_t index, int32_t* value);
int32_t PAGE_ProbeGetValueUInteger(void* device, const char* name, uint16_t index, uint32_t* value);
// `buffer` of 256 bytes; it is always terminated.
int32_t PAGE_ProbeGetValueString(void* device, const char* name, uint16_t index, char* buffer);
int32_t PAGE_ProbeGetNumberOfInputTrayInfo(void* device, uint32_t* count);
int32_t PAGE_ProbeGetInputTrayInfo(void* device, uint16_t index, STAT_TRAY_RECORD* record);

}  // extern "C"
