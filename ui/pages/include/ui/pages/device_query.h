// The device query: asks the printer through the device probe for what the
// description's device-information mapping records name (its address,
// community, SNMP version, installed options and other answers) and for
// the paper, feed, media type and colour loaded in each of its trays, and
// hands the answers back as settings to be written.
#pragma once

#include <cstdint>

#include "core/ddd_model.h"
#include "ui/framework/descriptors.h"
#include "win/types.h"

// Query modes: the full query of the options page, the probe's address
// lookup, the tray refresh (stored options stand for the answers).
#define PAGE_QUERY_FULL 1
#define PAGE_QUERY_ADDRESS 2
#define PAGE_QUERY_TRAYS 3

// The number of custom paper rows handed to a query.
#define PAGE_CUSTOM_PAPER_ROWS 20

// One setting to write. `featureId` 0 is an empty slot; `value` holds a
// number in its low bytes or, for a text (type 6), the address of a wide
// text the record owns.
struct FEATURE_VALUE_REC {
  uint16_t featureId;
  uint16_t valueType;
  uint32_t size;
  uint64_t value;
};
static_assert(sizeof(FEATURE_VALUE_REC) == 16, "a setting to write is 16 bytes");

// A custom paper slot as the query matches tray sizes against it: paper
// code, width and length (tenths of a millimetre).
struct PAGE_PAPER_ROW {
  uint16_t code;
  uint16_t width;
  uint16_t length;
};

// What PAGE_QueryDeviceConfig answers; freed whole with
// PAGE_FreeDeviceQueryResult.
struct DEVICE_QUERY_RESULT {
  FEATURE_VALUE_REC* address;    // 8213, text; NULL when not asked
  FEATURE_VALUE_REC* community;  // 8212, text; with device flag 49
  FEATURE_VALUE_REC* version;    // 8214, type 8, size 1; with device flag 57
  uint32_t optionCount;          // answers of mapping records of kind 3
  FEATURE_VALUE_REC* options;
  uint32_t trayCount;            // the trays' paper, feed, media and colour
  FEATURE_VALUE_REC* trays;
  uint32_t otherCount;           // answers of the other mapping records
  FEATURE_VALUE_REC* others;
};

extern "C" {

// Custom paper row `*index` of the second settings buffer: row 0 with all
// four outputs NULL sets *index to the row count (20); rows 1 to 20 give
// the row's paper code (262-266, 287-301), width (5889 + n - 1), length
// (5909 + n - 1) and, when `name` is given, its name (5929 + n - 1, at most
// 31 characters and the terminator). 1, or 0 for a NULL index, row 0 with
// outputs, a row above 20 or a setting that cannot be read.
int PAGE_GetInstallOptionRow(int32_t* index, const void* second, uint16_t* code, uint16_t* width,
                             uint16_t* length, LPWSTR name);

// Asks the device. `window` owns the probe's own dialogs; the port name
// is where the probe looks for the device in the full query; `modelName`
// is shown by the probe when it finds nothing. In the full query (mode 1)
// the device's address (and with device flag 49 its community, with flag
// 57 its SNMP version) and the mapping records' answers are read; in the
// tray refresh (mode 3) the device is asked at `tryAddress` (which must
// pass PAGE_CheckDeviceAddress) and the stored options stand for the
// answers. Both read the trays. 1 with a new result, 0 when the device
// probe cannot be had, the device is not found or does not answer, or the
// description's paper, media type, colour or tray tables cannot be read;
// nothing is left open either way.
int PAGE_QueryDeviceConfig(HWND window, DDD_MODEL* model, LPCWSTR portName, LPCWSTR modelName,
                           LPCWSTR deviceName, const void* second, int32_t rowCount, const PAGE_PAPER_ROW* rows,
                           int32_t mode, LPCWSTR tryAddress, DEVICE_QUERY_RESULT** result);
// The address the device answers when asked in mode 2 at `tryAddress`
// (an IPv6 address comes in brackets) into `out` (`chars` with the
// terminator). 1 when it answered; 0 when the try address is not of the
// accepted forms, the device probe cannot be had or the device does not
// answer.
int PAGE_QueryDeviceAddress(HWND window, DDD_MODEL* model, LPCWSTR portName, LPCWSTR modelName, const void* second,
                            LPCWSTR tryAddress, LPWSTR out, DWORD chars);
// Frees a result, its records, lists and texts. 1, or 0 for NULL.
int PAGE_FreeDeviceQueryResult(DEVICE_QUERY_RESULT* result);

// The tray refresh when the page opens: with device flag 57 and the status
// link (5199) on, asks the device at the stored address (8213) in mode 3
// and writes the tray settings it reports. Non-zero when the query ran and
// succeeded; 0 when it did not run or failed (nothing is written then).
int PAGE_RunDeviceQuery(UI_HANDLER_CTX* context, const CTRL_DESC* row);

// The custom paper rows of the second buffer into `rows` (room for 20):
// the row count, 0 when a row cannot be read.
int32_t PAGE_ReadCustomPaperRows(const void* second, PAGE_PAPER_ROW* rows);

}  // extern "C"
