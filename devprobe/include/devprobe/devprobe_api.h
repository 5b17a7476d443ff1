// The device probe's flat interface. Callers load devprobe.so by its path
// for each call and bind one export by name; the handle keeps the device
// object (and the library) alive from DEVPROBE_OpenDevice to
// DEVPROBE_CloseDevice.
#pragma once

#include <cstdint>

#include "statinfo/stat_records.h"
#include "win/types.h"

// Results of the exports.
#define DEVPROBE_OK 0
#define DEVPROBE_FAILED 1
#define DEVPROBE_NULL_ARGUMENT 2
#define DEVPROBE_UNKNOWN_NAME 3
#define DEVPROBE_CANCELLED 4
#define DEVPROBE_NO_NETWORK 5
#define DEVPROBE_NO_MEMORY 6
#define DEVPROBE_NOT_CONNECTED 7

typedef void* DEVPROBE_HANDLE;

// A device object bound to the address library and the status library
// (bare file names are looked for beside devprobe); null when a name is null.
PCL_EXPORT DEVPROBE_HANDLE WINAPI DEVPROBE_OpenDevice(const char* addressLibrary, const char* statusLibrary);
// Ends the device object on a thread of its own; 0, or 2 for a null handle.
PCL_EXPORT int32_t WINAPI DEVPROBE_CloseDevice(DEVPROBE_HANDLE device);
// Finds and connects the printer the caller means, by the selection mode.
PCL_EXPORT int32_t WINAPI DEVPROBE_SelectDevice(DEVPROBE_HANDLE device, HWND owner, const char* portName,
                                                const char* displayName, const char* modelFilter);
// Sets a named attribute; `value` points at it in the attribute's type.
PCL_EXPORT int32_t WINAPI DEVPROBE_SetAttribute(DEVPROBE_HANDLE device, const char* name, const void* value);
// Option getters of the connected printer (index cut to 16 bits); 7 when
// no printer is connected.
PCL_EXPORT int32_t WINAPI DEVPROBE_GetValueBoolean(DEVPROBE_HANDLE device, const char* name, uint32_t index,
                                                   BOOL* value);
PCL_EXPORT int32_t WINAPI DEVPROBE_GetValueInteger(DEVPROBE_HANDLE device, const char* name, uint32_t index,
                                                   int32_t* value);
PCL_EXPORT int32_t WINAPI DEVPROBE_GetValueUInteger(DEVPROBE_HANDLE device, const char* name, uint32_t index,
                                                    uint32_t* value);
// `value` holds 256 bytes.
PCL_EXPORT int32_t WINAPI DEVPROBE_GetValueString(DEVPROBE_HANDLE device, const char* name, uint32_t index,
                                                  char* value);
// The input trays of the connected printer, passed through the status library.
PCL_EXPORT int32_t WINAPI DEVPROBE_GetNumberOfInputTrayInfo(DEVPROBE_HANDLE device, uint32_t* count);
PCL_EXPORT int32_t WINAPI DEVPROBE_GetInputTrayInfo(DEVPROBE_HANDLE device, uint32_t index, STAT_TRAY_RECORD* record);
