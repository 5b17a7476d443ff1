// The job's colour context: the user's colour settings read at document
// start, the adjustment tables built from them (brightness, saturation and
// contrast matrices per object kind, grey tables, a temperature preset or
// ICC profiles), the outside colour engine bound by name, and the
// operations that apply them to single colours, small pixel blocks,
// images, palettes and queued images.
//
// Every colour the library writes passes through here. One context per
// PDEV (PDEV.colourContext), made by CLR_CreateColourContext at document
// set-up and freed by CLR_FreeColourContext at document end.
#pragma once

#include "win/types.h"

struct PDEV;
struct IMAGE_QUEUE;
struct COLOUR_CONTEXT;

// Object kinds of CLR_AdjustObject.
#define CLR_KIND_TEXT 0
#define CLR_KIND_GRAPHICS 1

// Adjustment flags of the context (CLR_ContextFlags).
#define CLR_ADJ_TEXT_MATRIX 0x1
#define CLR_ADJ_TEXT_GREY 0x2
#define CLR_ADJ_GRAPHICS_MATRIX 0x4
#define CLR_ADJ_GRAPHICS_GREY 0x8
#define CLR_ADJ_IMAGE_MATRIX 0x10
#define CLR_ADJ_COMMON_MATRIX 0x20
#define CLR_ADJ_COMMON_GREY 0x40
#define CLR_ADJ_PRESET 0x80
#define CLR_ADJ_OBJECT_PROFILE 0x100
#define CLR_ADJ_IMAGE_PROFILE 0x200
#define CLR_ADJ_ENGINE 0x400

// Pass flags of a text or graphics object.
#define CLR_PASS_GREY_BYTES 0x1
#define CLR_PASS_MATRIX 0x2
#define CLR_PASS_GREY_TABLE 0x4
#define CLR_PASS_PRESET 0x8
#define CLR_PASS_PROFILE 0x10
#define CLR_PASS_BLACK 0x20
// Pass flags of an image (CLR_PASS_MATRIX, _PRESET, _PROFILE as above).
#define CLR_PASS_IMAGE_GREY 0x20
#define CLR_PASS_ENGINE 0x100

// CLR_CreateColourContext results besides 0.
#define CLR_CTX_NO_MEMORY (-2)
#define CLR_CTX_OBJECT_PROFILE (-3)  // the text and graphics profile failed and the user cancelled
#define CLR_CTX_IMAGE_PROFILE (-4)   // the image profile failed and the user cancelled

// CLR_CheckImageChange answers.
#define CLR_SERIES_NEW 6
#define CLR_SERIES_SAME 7
#define CLR_SERIES_NONE 8

// CLR_EngineMode answers.
#define CLR_ENGINE_IDLE 3
#define CLR_ENGINE_ACTIVE 4

// CLR_AdjustImage / CLR_AdjustPixels size limit.
#define CLR_MAX_DIMENSION 65535u
#define CLR_ERR_TOO_LARGE (-5)
// CLR_AdjustQueuedImages: the outside engine failed.
#define CLR_ERR_ENGINE (-6)

// Image formats CLR_AdjustImage takes.
#define CLR_IMAGE_RGB 4
#define CLR_IMAGE_PALETTE 11

// Colour settings read at document start.
#define CLR_SET_COLOR_MODE 270
#define CLR_SET_PER_KIND 1314
#define CLR_SET_KINDS_IN_USE 273
#define CLR_SET_COMMON_BRIGHTNESS 274
#define CLR_SET_TEXT_BRIGHTNESS 275
#define CLR_SET_GRAPHICS_BRIGHTNESS 276
#define CLR_SET_IMAGE_BRIGHTNESS 277
#define CLR_SET_COMMON_SATURATION 278
#define CLR_SET_TEXT_SATURATION 279
#define CLR_SET_GRAPHICS_SATURATION 280
#define CLR_SET_IMAGE_SATURATION 281
#define CLR_SET_COMMON_CONTRAST 282
#define CLR_SET_TEXT_CONTRAST 283
#define CLR_SET_GRAPHICS_CONTRAST 284
#define CLR_SET_IMAGE_CONTRAST 285
#define CLR_SET_MATCHING 286
#define CLR_SET_TEMPERATURE 287
#define CLR_SET_GAMMA 288
#define CLR_SET_ENGINE 291
#define CLR_SET_BLACK 454
#define CLR_SET_KEEP_GREY 455
#define CLR_SET_MATCH_OBJECTS 1303
#define CLR_SET_MATCH_IMAGES 1304
#define CLR_SET_SAME_PROFILE 1305
#define CLR_SET_TEXT_GREY_TABLE 1326
#define CLR_SET_GRAPHICS_GREY_TABLE 1327
#define CLR_SET_OBJECT_PROFILE 1832
#define CLR_SET_IMAGE_PROFILE 1833

// Named texts of the device description for the outside engine: its
// library file and its data file, both beside the driver.
#define CLR_ENGINE_TEXT_MODULE 4
#define CLR_ENGINE_TEXT_DATA 1

// Resource string of the profile warning ("%s" takes the profile's path).
#define CLR_IDS_PROFILE_WARNING 1

#define CLR_PROFILE_PATH_CHARS 260

// Where the context reads its settings: `read` gives a setting's value as
// it takes effect (0 when read; a text setting sets *text to its wide text,
// which must stay valid until the context is made), `modelFilePath` the
// driver folder followed by a named text of the device description (a new
// global-heap string the context frees, NULL when missing).
struct CLR_SETTINGS_SOURCE {
  int (*read)(void* user, WORD id, LONG* value, LPCWSTR* text);
  LPWSTR (*modelFilePath)(void* user, DWORD namedText);
  void* user;
};

// The values read at document start (CLR_ReadAdjustSettings).
struct CLR_ADJUST_VALUES {
  SHORT brightness[4], saturation[4], contrast[4];  // text, graphics, image, common
  DWORD temperature;                                // 5000, 6500 or 9300; 0 for none
  DWORD gammaCode;                                  // 10 .. 26; 0 for none
  WCHAR objectProfile[CLR_PROFILE_PATH_CHARS];
  WCHAR imageProfile[CLR_PROFILE_PATH_CHARS];
  DWORD sameProfile;                                // setting 1305
};

// The series the outside engine is collecting (kept by the context).
struct LAST_IMAGE_RECORD {
  DWORD constant;
  DWORD bitsPerPixel;
  DWORD width;        // 0 once the series goes on by its height
  DWORD height;       // 0 once the series goes on by its width
  DWORD valid;
};
static_assert(sizeof(LAST_IMAGE_RECORD) == 20, "the last-image record is 20 bytes");

extern "C" {

// Makes the context of a PDEV's job: settings read through the PDEV's
// device mode (as they take effect), tables built, the engine bound. When a
// chosen profile cannot be used the user is asked (OK prints without it).
// 0 with *context set; CLR_CTX_NO_MEMORY; CLR_CTX_OBJECT_PROFILE or
// CLR_CTX_IMAGE_PROFILE after Cancel; -1 for a missing argument. On a
// nonzero result *context is NULL.
int CLR_CreateColourContext(COLOUR_CONTEXT** context, PDEV* pdev, HMODULE resourceModule);
// The same with the settings from `source`.
int CLR_CreateColourContextFrom(COLOUR_CONTEXT** context, const CLR_SETTINGS_SOURCE* source,
                                HMODULE resourceModule);
// Frees the transforms, lets the engine go (QCE_DeleteParam32 and
// QCE_FreeQCE32 with its handle), frees the module and the context, and
// clears *context. 0, -1 for a missing pointer.
int CLR_FreeColourContext(COLOUR_CONTEXT** context);

// Fills the context's adjustment flags and `values` from `source`. 0, -1
// for a missing argument.
int CLR_ReadAdjustSettings(COLOUR_CONTEXT* context, CLR_ADJUST_VALUES* values, const CLR_SETTINGS_SOURCE* source);
// Builds the tables the flags ask for. 0; CLR_CTX_OBJECT_PROFILE (the image
// profile is then not tried) or CLR_CTX_IMAGE_PROFILE when a profile could
// not be loaded (its flag is cleared and the context goes on without it).
int CLR_BuildTables(COLOUR_CONTEXT* context, const CLR_ADJUST_VALUES* values, const CLR_SETTINGS_SOURCE* source);

WORD CLR_ContextFlags(const COLOUR_CONTEXT* context);

// Single colours and small pixel blocks of text (kind 0) and graphics (1):
// width x height three-byte pixels from `source` into `destination`
// (may be the same). 2 when the object was turned into grey bytes
// (destination then holds one byte a pixel), 1 otherwise; -1 for a missing
// argument or another kind, CLR_ERR_TOO_LARGE above 65,535 in either
// dimension. holder is the class holder (may be NULL); reuse lets a held
// class stand for this object. pdev may be NULL (no stamp section).
int CLR_AdjustObject(COLOUR_CONTEXT* context, const DWORD* holder, const PDEV* pdev, const BYTE* source,
                     BYTE* destination, DWORD width, DWORD height, DWORD kind, BOOL reuse);
// The two halves of CLR_AdjustObject: the pass flags for an object of a
// kind (also kept as the kind's pass flags), and the passes on pixels.
WORD CLR_SetAdjustFlags(COLOUR_CONTEXT* context, const DWORD* holder, const PDEV* pdev, const BYTE* source,
                        DWORD width, DWORD height, DWORD kind, BOOL reuse);
int CLR_AdjustPixels(COLOUR_CONTEXT* context, WORD passFlags, DWORD kind, const BYTE* source, BYTE* destination,
                     DWORD width, DWORD height);

// Sets the image pass flags before an image (kind: the transfer kind, rop3:
// the ROP, constant: the caller's series constant). A series break of the
// outside engine flushes the image queue of `pdev` first. 0, or -1 when
// that flush failed or an argument is missing.
int CLR_PrepareImage(COLOUR_CONTEXT* context, PDEV* pdev, DWORD width, DWORD height, DWORD bitsPerPixel,
                     DWORD kind, DWORD rop3, DWORD constant);
WORD CLR_ImagePassFlags(const COLOUR_CONTEXT* context);

// Adjusts an image by the image pass flags: 24-bit data (format 4) as
// width x height pixels into `output` (same size, or one byte a pixel when
// turned grey), or a palette image (format 11, 1/4/8 bits) by its palette
// of paletteEntries three-byte entries into `outPalette` (the pixels are
// not touched). blackAndWhite adds the grey step for palettes. 2 when
// turned grey, 1 otherwise; -1 for another format or a missing argument,
// CLR_ERR_TOO_LARGE above 65,535.
int CLR_AdjustImage(COLOUR_CONTEXT* context, const BYTE* pixels, BYTE* output, DWORD width, DWORD height,
                    const BYTE* palette, BYTE* outPalette, DWORD paletteEntries, DWORD format, DWORD bitsPerPixel,
                    BOOL blackAndWhite);

// Converts every queued 24-bit image in place: preset and image profile,
// the outside engine in one batch when active, then the image matrix.
// keepEngine FALSE turns the engine off first. 0; -1 a queue entry could
// not be locked; -2 no memory; CLR_ERR_ENGINE the engine failed.
int CLR_AdjustQueuedImages(COLOUR_CONTEXT* context, IMAGE_QUEUE* queue, BOOL keepEngine);

// CLR_ENGINE_ACTIVE while the engine collects the current series, else
// CLR_ENGINE_IDLE; -1 without a context.
int CLR_EngineMode(const COLOUR_CONTEXT* context);
// TRUE when the outside engine is bound.
BOOL CLR_EngineBound(const COLOUR_CONTEXT* context);

// Whether an image continues the engine's series: CLR_SERIES_SAME,
// CLR_SERIES_NEW (the record now holds this image) or CLR_SERIES_NONE (not
// a 16/24/32-bit plain copy of kind 2; the record is cleared); -1 without
// a record.
int CLR_CheckImageChange(LAST_IMAGE_RECORD* record, DWORD width, DWORD height, DWORD bitsPerPixel, DWORD kind,
                         DWORD rop3, DWORD constant);

}  // extern "C"
