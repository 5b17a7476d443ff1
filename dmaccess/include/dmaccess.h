// The device-mode data access library (dmaccess.so; dmaccess32.so for 32-bit
// callers).
//
// Tools outside the driver read and write single settings of a saved device
// mode by a public 16-bit item ID (DMAID), through a context block that they
// own. The library keeps no state: every call works on the buffers the
// context points to, and the caller sees every change at once.
//
// Besides the DMA_ calls below the library exports the typed feature access
// dma_GetValue and dma_SetValue (by feature ID) for the graphics library.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win/types.h"

// Result codes of every DMA_ call.
typedef int32_t DMA_RESULT;
enum : DMA_RESULT {
  DMA_OK = 1,
  DMA_E_UNKNOWN_ID = -1,        // unknown DMAID; or no fax header block for 0xA001/0xA002
  DMA_E_NOT_A_NUMBER = -2,      // a fax text or a text item where a number or LOGFONT is asked for
  DMA_E_WRONG_ITEM_KIND = -3,   // not a text item (text calls), not a LOGFONT item (LOGFONT calls)
  DMA_E_MORE_DATA = -5,         // buffer too small, or a size query answered
  DMA_E_TOO_LONG = -6,          // the value is too long for the item
  DMA_E_LOGFONT_ITEM = -7,      // a LOGFONT item where a number or text is asked for
  DMA_E_FAILED = -10,           // null argument, lookup or conversion failure, refused value ...
  DMA_E_DOCPROP_OPEN = -13,     // the document-properties file cannot be created or opened
  DMA_E_DOCPROP_WRITE = -14,    // writing the document-properties file failed
  DMA_E_DOCPROP_READ = -15,     // reading the document-properties file failed
  DMA_E_DOCPROP_MALFORMED = -16,
  DMA_E_ONETIME_CREATE = -17,   // the one-time file cannot be created
  DMA_E_ONETIME_WRITE = -18,    // writing the one-time file failed
  DMA_E_UNKNOWN_KIND = -19,     // unknown target kind
  DMA_E_FAX_POSITION = -20,     // fax destination position empty or out of range
  DMA_E_NO_MARGIN = -21,        // no paper margin entry of that number
  DMA_E_NO_NAME = -22,          // no stamp or text set of that name
  DMA_E_APPLY_MODE = -23,       // unknown apply mode
};

// One caller-owned list of setting sets: `count` entries of `entrySize`
// bytes each (entry i at entries + i * entrySize) and one state byte per
// entry. The library never allocates, grows or frees a list.
struct DMA_INFO_LIST {
  uint32_t count;
  uint32_t entrySize;
  uint8_t* states;
  uint8_t* entries;
};

// Entry states.
enum : uint8_t {
  DMA_ENTRY_EMPTY = 0,
  DMA_ENTRY_IN_USE = 1,
  DMA_ENTRY_DELETED = 2,
};

// The header of a fax send list, as far as this library touches it. All
// fields are 16-bit units, so the block has no padding: 1,442 bytes.
#define DMA_FAX_TAG_CHARS 8               // "DFAX001" and its terminator
#define DMA_FAX_HEADER_TEXT_CHARS 41      // DMAID 0xA001, terminator included
#define DMA_FAX_HEADER_DETAIL_CHARS 671   // DMAID 0xA002, terminator included
struct FAX_HEADER_BLOCK {
  WCHAR tag[DMA_FAX_TAG_CHARS];
  uint16_t count;  // number of destinations that follow the header in a send list
  WCHAR headerText[DMA_FAX_HEADER_TEXT_CHARS];
  WCHAR headerDetail[DMA_FAX_HEADER_DETAIL_CHARS];
};
static_assert(sizeof(FAX_HEADER_BLOCK) == 1442, "the fax header block is 1,442 bytes");
static_assert(offsetof(FAX_HEADER_BLOCK, count) == 16, "count at 16");
static_assert(offsetof(FAX_HEADER_BLOCK, headerText) == 18, "header text at 18");
static_assert(offsetof(FAX_HEADER_BLOCK, headerDetail) == 100, "header detail at 100");

// The context block of every call, laid out in the caller's pointer width.
#define DMA_CONTEXT_RESERVED_BYTES 264
#define DMA_CONTEXT_MODEL_NAME_BYTES 264
struct DMA_CONTEXT {
  uint8_t reserved[DMA_CONTEXT_RESERVED_BYTES];          // not read by the library
  char modelName[DMA_CONTEXT_MODEL_NAME_BYTES];         // ANSI, at most 31 characters
  void* devmode;                                        // the full device mode with its extension
  void* tmbInfo;                                        // the second settings buffer
  void* reservedPointer;                                // not read by the library
  FAX_HEADER_BLOCK* faxHeader;                          // or NULL
  DMA_INFO_LIST faxDestinations;                        // kind 5
  DMA_INFO_LIST paperMargins;                           // kind 4
  DMA_INFO_LIST stamps;                                 // kind 2
  DMA_INFO_LIST textSets;                               // kind 3
};
static_assert(offsetof(DMA_CONTEXT, modelName) == 264, "model name at 264");
static_assert(offsetof(DMA_CONTEXT, devmode) == 528, "device mode pointer at 528");
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(DMA_INFO_LIST) == 16, "32-bit list is 16 bytes");
static_assert(offsetof(DMA_CONTEXT, tmbInfo) == 532, "32-bit: second buffer pointer at 532");
static_assert(offsetof(DMA_CONTEXT, reservedPointer) == 536, "32-bit: reserved pointer at 536");
static_assert(offsetof(DMA_CONTEXT, faxHeader) == 540, "32-bit: fax header pointer at 540");
static_assert(offsetof(DMA_CONTEXT, faxDestinations) == 544, "32-bit: lists from 544");
static_assert(offsetof(DMA_CONTEXT, textSets) == 592, "32-bit: text sets at 592");
static_assert(sizeof(DMA_CONTEXT) == 608, "32-bit context is 608 bytes");
#else
static_assert(sizeof(DMA_INFO_LIST) == 24, "64-bit list is 24 bytes");
static_assert(offsetof(DMA_INFO_LIST, states) == 8, "64-bit: states at 8");
static_assert(offsetof(DMA_CONTEXT, tmbInfo) == 536, "64-bit: second buffer pointer at 536");
static_assert(offsetof(DMA_CONTEXT, reservedPointer) == 544, "64-bit: reserved pointer at 544");
static_assert(offsetof(DMA_CONTEXT, faxHeader) == 552, "64-bit: fax header pointer at 552");
static_assert(offsetof(DMA_CONTEXT, faxDestinations) == 560, "64-bit: lists from 560");
static_assert(offsetof(DMA_CONTEXT, textSets) == 632, "64-bit: text sets at 632");
static_assert(sizeof(DMA_CONTEXT) == 656, "64-bit context is 656 bytes");
#endif

// The size of the logical font the LOGFONT calls exchange (a LOGFONTA).
#define DMA_LOGFONT_SIZE 60

// A DMAID argument is a 32-bit number of which the low 16 bits count.
//
// Numbers. DMA_GetValue clears *value and writes the item's value in its
// natural width (8- and 16-bit values arrive zero-extended). DMA_SetValue
// stores the low bytes of `value` in the item's width, with the item's own
// checks. Both: 1, -1 unknown DMAID, -2 a text item or fax text, -7 a LOGFONT
// item, -10 null value pointer or a refused value.
PCL_EXPORT DMA_RESULT DMA_GetValue(DMA_CONTEXT* context, DWORD dmaId, DWORD* value);
PCL_EXPORT DMA_RESULT DMA_SetValue(DMA_CONTEXT* context, DWORD dmaId, DWORD value);

// Texts, in the ANSI code page.
//
// DMA_GetStringData: a null buffer with *size 0 asks for the item's capacity
// in bytes (-5, *size set); a buffer of at least the capacity receives the
// whole item (1), a smaller one gives -5 with *size unchanged. The fax
// texts 0xA001/0xA002 answer their text's length plus one instead of a
// capacity. The scrambled items 0x9001-0x9008 answer their plain-text limit
// and are not read back through this call (-10 with a buffer).
PCL_EXPORT DMA_RESULT DMA_GetStringData(DMA_CONTEXT* context, DWORD dmaId, LPSTR buffer, DWORD* size);
// Like DMA_GetStringData, but the needed size is the stored text's length
// plus one; scrambled items return their stored (encoded) text.
PCL_EXPORT DMA_RESULT DMA_GetStringData_StrLength(DMA_CONTEXT* context, DWORD dmaId, LPSTR buffer,
                                                  DWORD* size);
// Stores `text` (up to its terminator); `length` is the caller's length of it
// in bytes, terminator included, and may not exceed the item's capacity
// (-6). Scrambled items are stored scrambled and encoded; 0xA001/0xA002 go to
// the fax header block, which then carries its tag.
PCL_EXPORT DMA_RESULT DMA_SetStringData(DMA_CONTEXT* context, DWORD dmaId, LPCSTR text, DWORD length);
// Stores `text` as given (no scrambling), clearing the item first; -6 when it
// does not fit.
PCL_EXPORT DMA_RESULT DMA_SetStringData_StrLength(DMA_CONTEXT* context, DWORD dmaId, LPCSTR text);

// Logical fonts, exchanged as a 60-byte LOGFONTA. A null buffer with *size 0
// asks for the size (60, -5). DMA_SetLogFontData takes each of the five
// 32-bit fields from its low 16 bits, sign-extended, as stored settings
// always carried them; `size` is the size of the given font: above 60 is -6,
// below 60 (a block shorter than a LOGFONTA) is -10.
PCL_EXPORT DMA_RESULT DMA_GetLogFontData(DMA_CONTEXT* context, DWORD dmaId, LOGFONTA* buffer, DWORD* size);
PCL_EXPORT DMA_RESULT DMA_SetLogFontData(DMA_CONTEXT* context, DWORD dmaId, const LOGFONTA* font, DWORD size);

// The library entry point of the original platform: exported, keeps
// nothing, always TRUE.
PCL_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

// ---- lists of setting sets, user setting information, fax count ----

// Target kinds of the list, name and enumeration calls.
enum : DWORD {
  DMA_KIND_ALL_ITEMS = 1,     // every item of the descriptor table (enumeration only)
  DMA_KIND_STAMP = 2,         // 308-byte stamp record, named by its stamp name
  DMA_KIND_TEXT_SET = 3,      // 706-byte text set, named by its first text
  DMA_KIND_PAPER_MARGIN = 4,  // 20-byte paper margin entry, named by its paper number
  DMA_KIND_FAX_DESTINATION = 5,  // 742-byte fax destination, by its 1-based position
  DMA_KIND_FAX_HEADER = 6,    // the 1,442-byte fax header (size query only)
};

// Modes of DMA_ApplyData.
enum : DWORD {
  DMA_APPLY_BY_NAME = 0,  // the entry found by name (kind 5: by position)
  DMA_APPLY_LAST = 1,     // the list's last entry, just added by the caller
};

// One entry of DMA_EnumDMAID_ByTargetInfo's array.
struct DMA_ID_ENTRY {
  DWORD dmaId;
  DWORD attributes;  // bit 0: a text item; bit 1: a LOGFONT item; other bits the caller's
};
#define DMA_ID_ATTR_TEXT 0x1u
#define DMA_ID_ATTR_LOGFONT 0x2u

// The record size of a kind (308, 706, 20, 742, 1442; 0 for kind 1 and any
// other number).
PCL_EXPORT DMA_RESULT DMA_QueryStructSize(DWORD kind);

// The DMAIDs of a kind: kind 1 every item of the descriptor table in table
// order, kinds 2-5 the fields of the kind's record (kind 4: the four margin
// values). With `entries`, *count (in: the array's capacity) becomes the
// number written: 1, or -5 when the array is full (count unchanged).
// Without: *count set to the number, -5. -19 for another kind. `source`
// must be non-null and is not read.
PCL_EXPORT DMA_RESULT DMA_EnumDMAID_ByTargetInfo(const void* source, DWORD kind, WORD* count,
                                                 DMA_ID_ENTRY* entries);

// The ANSI name of a record of kind 2-4 (stamp name, first text of a text
// set, paper number as decimal text). A buffer of at least the name's
// length plus one receives it (1); otherwise *size is set to that (-5).
PCL_EXPORT DMA_RESULT DMA_GetNameFromInfo(const void* record, DWORD kind, DWORD* size, LPSTR buffer);

// Makes a list entry's values the current settings. Kinds 2-4 take the
// entry's ANSI name; kind 5 takes a 1-based position in the low 16 bits of
// the pointer argument. Deleted entries are not found. 1, -19, -20, -21, -22,
// -10 (a refused setting: the settings written before it stay).
PCL_EXPORT DMA_RESULT DMA_AccessibleData(DMA_CONTEXT* context, DWORD kind, LPCSTR nameOrPosition);
// Stores the current settings into a list entry (mode 0: by name, or by
// position for kind 5; mode 1: the list's last entry), sets it in use and
// writes its name (kinds 2-4) or the fax header tag (kind 5). 1, -19, -20,
// -21, -22, -23, -10 (a bad name still leaves the entry filled and in use).
PCL_EXPORT DMA_RESULT DMA_ApplyData(DMA_CONTEXT* context, DWORD kind, DWORD mode, LPCSTR nameOrPosition);
// Marks the entry of that name deleted (kinds 2-4); its data stay.
PCL_EXPORT DMA_RESULT DMA_DeleteData(DMA_CONTEXT* context, DWORD kind, LPCSTR name);

// The per-user settings record (984 bytes, version 4) filled from the
// second settings buffer, with the context's model name. A null buffer with
// *size 0 asks for the size (984, -5); a smaller size is -5 (unchanged).
PCL_EXPORT DMA_RESULT DMA_GetUserSettingInfo(DMA_CONTEXT* context, void* buffer, DWORD* size);
// Writes sections A, B and C of a record of version 1 to 4 (older versions
// brought to version 4 first) into the second settings buffer.
PCL_EXPORT DMA_RESULT DMA_SetUserSettingInfo(DMA_CONTEXT* context, const void* record);

// The destination count of a fax header block (tag "DFAX001" required).
PCL_EXPORT DMA_RESULT DMA_GetFaxAddressNum(const FAX_HEADER_BLOCK* block, WORD* count);
// Sets (or, with `add`, changes by) the fax destination count: item 380 and
// the context's fax header block, which the call needs. A result outside
// 0-65535 is -10 and changes nothing.
PCL_EXPORT DMA_RESULT DMA_SetFaxAddressNum(DMA_CONTEXT* context, LONG count, BOOL add);

// ---- document-properties files ----
//
// The files are named by the device mode's text items 374 (document
// properties) and 375 (one-time file). Only a plain file name inside the
// driver's own temporary folder ("<temp>\pcldrv\") is opened or created;
// any other path is refused as a file that cannot be created or opened.
// New files are created exclusively (an existing file of that name is
// deleted first) and are readable by their owner alone. An empty path
// answers 1 and touches no file.

// One section of a document-properties file with its header, as it stands
// in the file.
struct DMA_DOCPROP_PART {
  void* buffer;
  DWORD size;
};
// The sections: 0 "NDEV001" (24-byte header and the extension), 1
// "TMBINFO" (20-byte header and the data), 2 the fax send list (or none),
// 3 "SPINFO" (20-byte header and the data). The file holds them in the
// order 0, 1, 3, 2.
struct DMA_DOCPROP_BLOCKS {
  DMA_DOCPROP_PART part[4];
};
enum : DWORD { DMA_PART_NDEV = 0, DMA_PART_TMBINFO = 1, DMA_PART_FAX = 2, DMA_PART_SPINFO = 3 };

// Writes the file of item 374 from the sections (parts 0, 1 and 3 need a
// buffer; a part of size 0 is not written). 1, -10, -13, -14.
PCL_EXPORT DMA_RESULT DMA_ExtractDocPropEx(DMA_CONTEXT* context, DMA_DOCPROP_BLOCKS* blocks);
PCL_EXPORT DMA_RESULT DMA_ExtractDocProp(DMA_CONTEXT* context, DMA_DOCPROP_BLOCKS* blocks);
// Writes the fax list (part 2) alone into the file of item 375. 1, -10,
// -17, -18.
PCL_EXPORT DMA_RESULT DMA_ExtractOneTimeEx(DMA_CONTEXT* context, DMA_DOCPROP_BLOCKS* blocks);
PCL_EXPORT DMA_RESULT DMA_ExtractOneTime(DMA_CONTEXT* context, DMA_DOCPROP_BLOCKS* blocks);
// Reads the file of item 374 back into the sections. When every part fits
// its buffer (parts 0, 1 and 3 need one; part 2 when the file has a fax
// list) the parts are copied (1, sizes unchanged); otherwise the four sizes
// are set to the parts' sizes (0 for an absent part) and the result is -5.
// -10, -13, -15, -16 (malformed).
PCL_EXPORT DMA_RESULT DMA_ReplaceDocProp(DMA_CONTEXT* context, DMA_DOCPROP_BLOCKS* blocks);
