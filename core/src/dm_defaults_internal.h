// Pieces shared by the source files of the defaults: the handler callbacks
// of the entry table and the services they use.
#pragma once

#include "core/dm_defaults.h"
#include "dm_rules_access.h"

namespace dm_defaults {

// Identity values of the driver's own buffers.
constexpr DWORD kSpecVersion = 1025;
constexpr DWORD kDriverVersion = 21024;  // features 3, 257, 1793, 8204
constexpr DWORD kLayoutVersion = 8642;   // features 258, 8203
constexpr DWORD kPublicSize = 220;
constexpr DWORD kDriverExtra = DM_AREA0_SIZE - DM_PUBLIC_SIZE;  // 1,384
// Other sizes a device mode of the driver may state.
constexpr DWORD kShortFormSize = 1604;
constexpr DWORD kOldPublicSize = 212;
constexpr DWORD kSetupDriverExtra = 5676;

// Longest device name kept in dmDeviceName, and the bytes of the text
// blocks handed out for the 64-byte text fields.
constexpr DWORD kDeviceNameChars = 31;
constexpr DWORD kTextBlockBytes = 64;
constexpr DWORD kStampTextBytes = 66;
constexpr DWORD kLogFontBytes = 92;

// Custom paper slots.
constexpr DM_FEATURE_ID kCustomWidthFirst = 5889;
constexpr DM_FEATURE_ID kCustomLengthFirst = 5909;
constexpr DM_FEATURE_ID kCustomNameFirst = 5929;
constexpr DWORD kCustomSlots = 20;
// The paper whose size the custom slots start with (A4).
constexpr DWORD kCustomSlotPaper = 9;

// Resource string of the first stamp item ("no stamp").
constexpr UINT kIdsNoStamp = 426;

// Handler callbacks (see the handler table of dm_defaults_table.cpp).
int CbDeviceName(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbSpecVersion(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbVersionWord(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbLayoutWord(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbSize(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbDriverExtra(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbFields(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbOrientation(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbPaperSize(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbPaperDimension(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbScale(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbCopies(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbDefaultSource(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbColor(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbDuplex(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbTrueType(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbCollate(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbFormName(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbIcm(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbMediaDither(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbModelName(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbStampText(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbFaceName(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbStampFont(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbModelOnly(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbCustomWidth(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbCustomLength(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);
int CbCustomName(DDD_MODEL*, int, DM_FEATURE_ID, DM_HANDLER_ARGS*);

// The model checks a value: it must be the value of one of the feature's
// options (texts compared exactly).
bool ModelAccepts(DDD_MODEL* model, DM_FEATURE_ID id, DM_VALUE_TYPE type, const DM_VALUE_SLOT& value);

// The stored stamps of the user, as a new block (empty when the user has
// none or the store cannot be read); NULL only when memory runs out.
DM_STAMP_BLOCK* ReadStoredStamps(HANDLE printer, DDD_MODEL* model);

// Releases what the handlers keep of the last item they gave (the option
// copy behind a model item's text and picture).
void ReleaseHandlerItems();

// The default stamp font, from the resource module's texts.
void DefaultStampFont(LOGFONTW* font);

}  // namespace dm_defaults
