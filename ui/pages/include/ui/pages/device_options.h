// Page handlers of the device options page (page 6 of the device sheet):
// the printer's address, the status link switch and the query that asks
// the printer for its installed options through the device probe.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "win/types.h"

#define PAGE_CTRL_ADDRESS 1750
#define PAGE_CTRL_BIDI 1753
#define PAGE_CTRL_QUERY 1749

extern "C" {

// True for an address a web page or a query may be opened at: a dotted
// IPv4 address (no leading zeros), a bracketed IPv6 address, or a host name
// of letters, digits, hyphens and dots (labels of 1 to 63 characters, at
// most 253 in all), each optionally followed by ":" and a port of 1 to
// 65535.
int PAGE_CheckDeviceAddress(LPCWSTR address);
// Opens the device's web page at the address of feature 8213 with the
// shell's "open" (the checked address is the whole document name; nothing
// else is handed over). 1 when opened; 0 for no or a refused address or a
// failed open.
int PAGE_OpenDeviceWebPage(HWND window);
// Asks the device at the stored address (feature 8213) through the device
// probe (devprobe.so, bound by name; mode 3, connect at that address). 1
// when it answered, its reported finisher and feeders then written as
// PAGE_ApplyDeviceAnswers says; 0 when the address is missing or refused,
// the library or its exports cannot be had, or the device does not answer,
// and then no setting is changed.
int PAGE_QueryDeviceOptions(UI_HANDLER_CTX* context, const CTRL_DESC* row);
// What a device reported of its installed options; a field is applied
// only when its `known` flag is set.
struct PAGE_DEVICE_ANSWERS {
  int finisherKnown;
  int32_t finisherType;  // 0 no finisher
  int traysKnown;
  uint32_t optionalTrays;  // feeders beyond the standard tray
};
// Writes the answers into the settings: the finisher switch (4101) and the
// number of optional feeders (4357, at most 255). 1 when every known answer
// was written, 0 for a null argument or a setting that cannot be written.
int PAGE_ApplyDeviceAnswers(UI_HANDLER_CTX* context, const PAGE_DEVICE_ANSWERS* answers);
// Turns the status link off when there is no address: 0, or 1 when it
// changed the settings (and refreshed the page).
int PAGE_ClearBidiWithoutAddress(UI_HANDLER_CTX* context);

// Options list 1046: its value column starts at the position of string
// 2014 (dialog units); then the kind handler.
int32_t PAGE_OptionsListTabHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row, const void* kindData);
// Combo 3742: at activation it edits the option that is current in the
// options list 1046; then the kind handler.
int32_t PAGE_SyncOptionCombo(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                             const CTRL_DESC* row, const void* kindData);
// Address edit 1750: a change of an installed option drops the stored
// address and community.
int32_t PAGE_AddressEditHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData);
// Query button 1749: on success the status link is on, on failure it is
// off and the address and community are emptied.
int32_t PAGE_QueryButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData);
// Status link box 1753: checking it asks the device first; a device that
// does not answer leaves it unchecked with no address.
int32_t PAGE_BidiCheckHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData);

}  // extern "C"
