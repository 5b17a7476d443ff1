// Page handlers of the device options page (page 6 of the device sheet):
// the printer's address, the status link switch and the query that asks
// the printer for its installed options through the device probe.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "ui/framework/edit_box.h"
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
// Asks the device found from the printer's port (or picked in the device
// probe's wizard) for its configuration (PAGE_QueryDeviceConfig, full
// query) and writes the answers: the address always, the community and
// SNMP version when the description asks for them, the installed options
// and the trays' contents as a user's choice of those values would be
// (the description's rules resolve and ask), the other answers as they
// come. The address is then shown in edit 1750 and the trays' paper lists
// are built again. 1 when the device answered; 0 when it could not be
// asked or did not answer, and then no setting is changed (edit 1750 is
// left empty).
int PAGE_QueryDeviceOptions(UI_HANDLER_CTX* context, const CTRL_DESC* row);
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
// The address edit's description: a text the device address check
// (UI_IsDeviceAddress) refuses is refused as typed, with a word on what the
// field takes (text 7801); an empty text clears the address.
extern const UI_EDIT_KIND_DATA PAGE_ADDRESS_EDIT;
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

// Tray list 1739 (feature 8208): when the page opens, the trays' contents
// are asked for (PAGE_RunDeviceQuery); at activation the trays' paper
// lists are built again, the first entry is selected and the first tray
// the settings allow becomes the current entry.
int32_t PAGE_OptionModelListHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                    const CTRL_DESC* row, const void* kindData);
// Combos 1743 (paper), 1744 (feed), 1741 (media type) and 5055 (colour):
// at activation each shows the setting of the current tray entry (8208);
// the paper combo offers "custom size within the limits" (275) only when
// it is the tray's paper. Then the kind handler.
int32_t PAGE_OptionComboHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                const CTRL_DESC* row, const void* kindData);
// Edit 1752: the user name of the current media type (13-17 give 6401-6405,
// others none: the edit is emptied); shown disabled with its label 1748,
// both hidden when the media combo is.
int32_t PAGE_OptionSizeTextHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row, const void* kindData);
// Edit 5056: the user name of the current colour (11-15 give 6411-6415);
// a colour without one leaves the edit empty and disabled.
int32_t PAGE_OptionSlotTextHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                   const CTRL_DESC* row, const void* kindData);

}  // extern "C"
