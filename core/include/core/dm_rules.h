// Small rules over the driver's device mode that several parts of the
// driver share: the numbering of the 20 custom paper slots, the custom
// paper size and its copy into the public paper fields, the collation
// answer, the copies limit of older devices, the resolution limit for long
// papers, whether the user prompt at printing applies, the length check of
// the stored pass code, and the translation of the item IDs kept in
// favorites export files.
//
// Every operation takes the device mode and its second settings buffer (the
// two buffers of core/value_access.h) and reads and writes them by feature
// ID only. Nothing here keeps state.
#pragma once

#include "core/ddd_model.h"
#include "core/ddd_reader.h"
#include "core/feature_table.h"
#include "win/types.h"

// Paper codes.
#define DM_PAPER_USER_SIZE 256          // the user-defined size (public fields 9 and 10)
#define DM_CUSTOM_PAPER_SLOTS 20        // custom paper slots 0-19
#define DM_CUSTOM_SLOT_NONE 0xFFFF      // DM_CustomPaperSlotOfCode: not a slot code
// Slots 0-4 carry the paper codes 262-266, slots 5-19 the codes 287-301.
#define DM_CUSTOM_CODE_FIRST_A 262
#define DM_CUSTOM_CODE_LAST_A 266
#define DM_CUSTOM_CODE_FIRST_B 287
#define DM_CUSTOM_CODE_LAST_B 301
// The size and name features of the slots (second buffer): width 5889 + n,
// length 5909 + n, name 5929 + n.
#define DM_CUSTOM_WIDTH_FIRST 5889
#define DM_CUSTOM_LENGTH_FIRST 5909
#define DM_CUSTOM_NAME_FIRST 5929

// Directions of DM_SyncCustomSize.
#define DM_CUSTOM_TO_PUBLIC 0  // 1864 -> 9 (length), 1863 -> 10 (width)
#define DM_PUBLIC_TO_CUSTOM 1  // 9 -> 1864, 10 -> 1863

// Answers of DM_GetCollateSupport.
#define DM_COLLATE_BY_SETTINGS 1  // one of the features 1344, 4123, 4099 is set
#define DM_COLLATE_BY_DEVICE 2    // device flag 16
#define DM_COLLATE_NONE 3

// The description's feature record whose default is the firmware version
// from which the device takes more than 999 copies.
#define DM_FEATURE_COPIES_FIRMWARE 32794
#define DM_COPIES_LIMIT_OLD_DEVICE 999
// Device flag that limits the copies by firmware version.
#define DM_DEVICE_FLAG_COPIES_LIMIT 62
// Device flag that lets the device collate.
#define DM_DEVICE_FLAG_COLLATE 16

// Longest side in dots that a page may have.
#define DM_MAX_LONG_SIDE_DOTS 28000

// Longest pass codes, in characters.
#define DM_PASSCODE_MAX_SCRAMBLED 12
#define DM_PASSCODE_MAX_PLAIN 4

// File kind of a favorites file whose keys 448-450 and 1281-1330 are
// feature IDs already.
#define DM_FAVORITES_FILE_KIND_FEATURES 0x5002

extern "C" {

// ---- custom paper slots ----

// TRUE for the codes 262-266 and 287-301.
BOOL DM_IsCustomPaperCode(DWORD paperCode);
// TRUE for a custom paper code or 256.
BOOL DM_IsUserPaperCode(DWORD paperCode);
// The slot 0-19 of a custom paper code; DM_CUSTOM_SLOT_NONE for any other code.
WORD DM_CustomPaperSlotOfCode(DWORD paperCode);
// The paper code of slot 0-19; -1 for a slot of 20 or more.
LONG DM_CustomPaperCodeOfSlot(DWORD slot);
// TRUE for the slot size features 5889-5928.
BOOL DM_IsCustomPaperSizeFeature(DWORD featureId);

// ---- the user-defined size ----

// Features 1863 (width) and 1864 (length); FALSE when either cannot be read
// or an output is missing.
BOOL DM_GetCustomSize(const void* devmode, const void* second, DWORD* width, DWORD* length);
// DM_CUSTOM_TO_PUBLIC copies 1864 into 9 and 1863 into 10; DM_PUBLIC_TO_CUSTOM
// copies 9 into 1864 and 10 into 1863. FALSE for another direction or when
// a read or write fails (what was written before stays).
BOOL DM_SyncCustomSize(int direction, void* devmode, void* second);
// Feature 5200 (a user-defined size was taken from the public fields); 0
// when it cannot be read.
DWORD DM_GetValue5200(const void* devmode, const void* second);

// ---- collation, copies, resolution ----

// DM_COLLATE_BY_SETTINGS when 1344, 4123 or 4099 is set; else
// DM_COLLATE_BY_DEVICE when device flag 16 is set in `flags`; else
// DM_COLLATE_NONE. 0 when an argument is missing. A switch that cannot be
// read counts as not set.
int DM_GetCollateSupport(const void* devmode, const void* second, const DDD_DEVICE_FLAGS* flags);
// With device flag 62 clear, *limit is left as it is (TRUE). Otherwise the
// default of the description's record 32794 (a firmware version) and
// feature 4365 (the device's firmware version) are read (FALSE when either
// cannot be); when the device's version is below it, *limit becomes 999.
BOOL DM_GetCopiesLimit(const void* devmode, const void* second, DDD_READER* mainReader, DDD_READER* linkedReader,
                       DWORD* limit);
// Lowers the resolution (features 20 and 21) so that the longer side of
// the paper (features 9 and 10, tenths of a millimetre) holds at most
// 28,000 dots: to 600, 300 or 200 dpi, the highest that fits. TRUE when
// nothing needed changing or both writes succeeded; FALSE when the paper
// has no size, is too long even for 200 dpi (nothing written), or a read
// or write fails.
BOOL DM_LimitResolutionForPaper(void* devmode);

// ---- prompts and pass codes ----

// Whether the user is asked at printing time, from features 5204 (a) and
// 4367 (b): FALSE when a is 0 and b is 3; with `strict` also FALSE when a
// is 1 or b is 3; else TRUE. FALSE when either cannot be read.
BOOL DM_UserPromptNeeded(const void* devmode, const void* second, BOOL strict);
// TRUE when the stored pass code's length lies within [minimum, maximum]:
// the minimum is feature 4366; the maximum 12 for the scrambled pass code
// (5159, unscrambled before it is counted; a text that cannot be
// unscrambled counts as length 0) and 4 for the plain one (5130). Both
// bounds are handed back (when the outputs are given) for the caller's
// message. FALSE when a feature cannot be read.
BOOL DM_CheckPasscodeLength(const void* devmode, const void* second, BOOL scrambled, DWORD* maximum,
                            DWORD* minimum);

// ---- favorites file keys ----

// The feature ID of a key of a favorites export file: in a file of kind
// 0x5002 the keys 448-450 and 1281-1330 are taken as they are; any other key
// is translated through the item-ID map of the user-interface library.
// FALSE when it holds no translation.
BOOL DM_FeatureIdFromFileKey(DWORD fileKey, DM_FEATURE_ID* featureId, DWORD fileKind);
// The key under which a feature is stored: the first pair of the map that
// names it. FALSE when none does.
BOOL DM_FileKeyFromFeatureId(DM_FEATURE_ID featureId, DWORD* fileKey);

}  // extern "C"
