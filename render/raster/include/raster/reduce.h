// Image resolution reduction.
//
// Colour images drawn at a far higher resolution than the printer can show
// at their printed size are reduced before they are sent, when the settings
// ask for it: the output size is the destination size at a target
// resolution, and every output pixel is the area-weighted average of the
// source pixels it covers. The reduction runs row by row while the source
// rows are read (raster/source_rows.h) and holds at most
// SCALER_MAX_ROWS source rows; to keep to that, the ratio is limited to
// SCALER_MAX_RATIO in each direction (images that would need more are
// reduced less).
//
// Rows are 24-bit, three bytes a pixel.
#pragma once

#include "win/heap.h"
#include "win/types.h"
#include "win/winddi.h"

struct PDEV;

#define SCALER_MAX_ROWS 16
#define SCALER_MAX_RATIO 14
// Weights are out of this.
#define SCALER_WEIGHT_ONE 256

// Settings read by RAST_SetScalingForImage.
#define SCALER_FEATURE_REDUCE 1302      // 8-bit: reduction on
#define SCALER_FEATURE_TARGET_DPI 350   // 16-bit: target resolution, dots per inch
#define SCALER_FEATURE_DEVICE_X_DPI 20
#define SCALER_FEATURE_DEVICE_Y_DPI 21

// One entry of a weight table, for one output pixel (or output row): the
// source pixels first..last contribute, the first with firstWeight, the last
// with lastWeight, every one between with SCALER_WEIGHT_ONE.
struct SCALE_SPAN {
  WORD first;
  WORD firstWeight;
  WORD last;
  WORD lastWeight;
};
static_assert(sizeof(SCALE_SPAN) == 8, "a span is four 16-bit values");

struct IMAGE_SCALER {
  WORD enabled;               // 1 once the resolutions are set
  WORD sourceWidth, sourceHeight;
  WORD outputWidth, outputHeight;
  WORD deviceX, deviceY, target;  // dots per inch
  BYTE* rows[SCALER_MAX_ROWS];      // held source rows (owned, allocated on first use)
  BYTE* scaledRows[SCALER_MAX_ROWS];  // the held rows after the horizontal pass (owned)
  BYTE* outputRow;            // owned
  DWORD rowsHeld;
  DWORD rowsSeen;             // source rows added
  DWORD rowsMade;             // output rows finished
  SCALE_SPAN* horizontal;     // outputWidth entries (owned)
  SCALE_SPAN* vertical;       // outputHeight entries (owned)
  HGLOBAL block;              // the movable block the scaler lives in
};

// The reduction of one transfer, filled by RAST_SetScalingForImage.
struct IMAGE_SCALE_RECORD {
  BOOL enabled;               // TRUE when the image is reduced
  IMAGE_SCALER* scaler;
  DWORD outputWidth, outputHeight;
};

// The settings RAST_SetScalingForImage reads from the PDEV.
struct SCALER_SETTINGS {
  DWORD reduce;               // 1302
  DWORD targetDpi;            // 350
  DWORD deviceXDpi;           // 20
  DWORD deviceYDpi;           // 21
};

extern "C" {

// 1 when the image is to be reduced: the record then holds the scaler (set
// up with the resolutions, not yet initialised: RAST_InitScaler) and the
// output size; else 0 (the record cleared, nothing allocated). Only plain
// copies (kind 2, ROP3 0xCC) of 16-, 24- and 32-bit sources are reduced, when
// settings 1302 and 350 are nonzero and the output is smaller than the
// source in at least one direction. The settings come from the PDEV.
int RAST_SetScalingForImage(const PDEV* pdev, IMAGE_SCALE_RECORD* record, const SURFOBJ* source,
                            const SIZEL* sourceSize, const RECTL* destination, int kind, BYTE rop3);
// The same decision with the settings given.
int RAST_SetScalingWithSettings(const SCALER_SETTINGS* settings, IMAGE_SCALE_RECORD* record, const SURFOBJ* source,
                                const SIZEL* sourceSize, const RECTL* destination, int kind, BYTE rop3);

// A cleared scaler, or NULL without memory. Freed with RAST_FreeScaler.
IMAGE_SCALER* RAST_CreateScaler(void);
// Sets the device and target resolutions and enables the scaler: 1, or 0
// when an argument is 0, above 65,535, or the mode is not 1.
int RAST_SetScalerResolution(IMAGE_SCALER* scaler, int mode, DWORD deviceX, DWORD deviceY, DWORD target);
// The output size for a source drawn into a destination: for each direction
// out = destination x target / device (at least 1); a ratio above
// SCALER_MAX_RATIO gives source / SCALER_MAX_RATIO + 1; never more than the
// source. 1, or 0 for a missing or disabled scaler or a zero size.
int RAST_ScaledSize(const IMAGE_SCALER* scaler, DWORD sourceWidth, DWORD sourceHeight, DWORD destWidth,
                    DWORD destHeight, DWORD* outWidth, DWORD* outHeight);
// Makes the scaler ready for one image: 1, or 0 when a size is 0 or above
// 65,535, the output is larger than the source, the ratio is above
// SCALER_MAX_RATIO, the scaler is not enabled, or memory runs out.
int RAST_InitScaler(IMAGE_SCALER* scaler, DWORD sourceWidth, DWORD sourceHeight, DWORD outputWidth,
                    DWORD outputHeight);
// A table of outputCount spans (the caller frees it with GlobalFree), or
// NULL when outputCount is 0 or exceeds sourceCount, a count is above
// 65,535, or memory runs out.
SCALE_SPAN* RAST_BuildScaleTable(DWORD sourceCount, DWORD outputCount);
// Adds the next source row (rowBytes >= source width x 3; bitsPerPixel must
// be 24). The byte size of a finished output row (> 0), 0 when none is
// finished yet, -1 on a failure, when the scaler is not set up, when all
// source rows were added already, or when the row would be the seventeenth
// held.
LONG RAST_ScaleAddRow(IMAGE_SCALER* scaler, const BYTE* row, DWORD rowBytes, DWORD unused, DWORD bitsPerPixel);
// Copies the last finished output row (at most outputWidth x 3 bytes, at
// most size). The bytes copied.
DWORD RAST_ScaleGetRow(const IMAGE_SCALER* scaler, BYTE* destination, DWORD size);
// Frees every block of the scaler and the scaler. NULL is ignored.
void RAST_FreeScaler(IMAGE_SCALER* scaler);

// The horizontal pass: one source row (sourceWidth pixels) to outputWidth
// pixels through the horizontal table.
void RAST_ScaleHorizontal(const IMAGE_SCALER* scaler, const BYTE* source, BYTE* destination);
// The vertical pass: the held rows after the horizontal pass (the first is
// source row span.first) to the output row, through span. TRUE when the
// span's last source row also belongs to the next output row (its weight is
// below SCALER_WEIGHT_ONE).
BOOL RAST_ScaleVertical(const IMAGE_SCALER* scaler, const SCALE_SPAN* span, BYTE* const* rows, DWORD width,
                        BYTE* destination);

}  // extern "C"
