// The library's own small colour-matching engine: an RGB ICC profile
// (matrix/tone-curve, or an 8- or 16-bit lookup table) or a colour
// temperature preset turned into a PROFILE_XFORM, applied to 24-bit pixels
// (held blue, green, red) to give sRGB-encoded pixels in the same order;
// and the grey brightness/contrast tables.
//
// ICC profiles are outside input: every length, count and offset of the
// header, tag table and tags is checked against the bytes there are before
// it is used; a profile that does not hold together is refused.
#pragma once

#include <cstddef>

#include "win/types.h"

#define PROFILE_CURVE_ENTRIES 256
#define PROFILE_GRID_POINTS 17
#define PROFILE_GRID_ENTRIES (PROFILE_GRID_POINTS * PROFILE_GRID_POINTS * PROFILE_GRID_POINTS)
#define PROFILE_ENCODE_ENTRIES 4096

// PROFILE_XFORM.mode
#define PROFILE_MODE_NOT_LOADED (-1)
#define PROFILE_MODE_MATRIX 0
#define PROFILE_MODE_GRID 1

// CLR_LoadIccProfile results.
#define CLR_ICC_OK 0
#define CLR_ICC_NO_XFORM (-1)
#define CLR_ICC_CANNOT_OPEN (-2)
#define CLR_ICC_READ_FAILED (-3)   // a read or seek failed, or the data is shorter than it says
#define CLR_ICC_CLOSE_FAILED (-4)
#define CLR_ICC_BAD_SIGNATURE (-5)
#define CLR_ICC_NOT_ACCEPTED (-6)  // data colour space or profile class
#define CLR_ICC_NO_CONNECTION (-7) // connection space neither XYZ nor Lab, or tags missing
#define CLR_ICC_NO_MEMORY (-8)

// Largest profile accepted (and largest tag read): a real RGB profile is a
// few kilobytes, a 16-bit lookup table with 17 grid points about 30 KB.
#define CLR_ICC_MAX_BYTES (16u * 1024u * 1024u)
// Largest tag count accepted.
#define CLR_ICC_MAX_TAGS 1024u

struct PROFILE_XFORM {
  WORD curves[3][PROFILE_CURVE_ENTRIES];  // input curves for red, green, blue
  LONG matrix[9];                         // 16.16, row-major, rows give linear red, green, blue
  LONG mode;                              // PROFILE_MODE_*
  DWORD whitePreserve;                    // set by the 5000 K and 9300 K presets
  WORD* grid;                             // PROFILE_GRID_ENTRIES x 3 (red outermost); owned
  WORD corners[8][3];                     // matrix results at the top cube's corners, 16-bit
};

// Grey brightness/contrast: factor in 16.16, offset whose integer part is used.
struct GREY_ADJUST {
  LONG factor;
  LONG offset;
};

extern "C" {

// Clears a transform to "not loaded" (no grid). 0, -1 for NULL. Use once
// on fresh storage; afterwards CLR_ResetProfile.
int CLR_InitProfile(PROFILE_XFORM* xform);

// Loads an RGB profile from a file of the layer (read-only). 0 or a
// CLR_ICC_* code; on failure the transform is left not loaded.
int CLR_LoadIccProfile(PROFILE_XFORM* xform, LPCWSTR path);
// The same from bytes in memory (`size` bytes at `data`).
int CLR_LoadIccProfileFromMemory(PROFILE_XFORM* xform, const BYTE* data, size_t size);

// The preset transform of a temperature (5000, 6500, 9300) and a gamma code
// (10, 14, 18, 22, 26 for gamma 1.0 to 2.6). 0, or -1 (not loaded) for
// another temperature or code.
int CLR_PresetProfile(PROFILE_XFORM* xform, DWORD temperature, DWORD gammaCode);

// Maps count three-byte pixels; source and destination may be the same.
// Without a loaded transform a plain copy.
void CLR_ApplyProfile(const PROFILE_XFORM* xform, const BYTE* source, BYTE* destination, DWORD count);

// Frees the grid; mode not loaded, white-preserve off. 0, -1 for NULL.
int CLR_ResetProfile(PROFILE_XFORM* xform);

// The grey table of a brightness and a contrast (each clamped to
// -100..100). 0, -1 without a table.
int CLR_ContrastBrightness(GREY_ADJUST* adjust, int brightness, int contrast);
// count grey bytes through the table; without a table a plain copy.
void CLR_ApplyGreyAdjust(const GREY_ADJUST* adjust, const BYTE* source, BYTE* destination, DWORD count);

// ---- helpers (double precision, 3x3 row-major) ----
// XYZ of an L*a*b* colour against a white.
void CLR_LabToXYZ(double L, double a, double b, const double white[3], double xyz[3]);
// out = inverse of m: 1, or 0 (out untouched) for a singular matrix.
int CLR_InvertMatrix(const double m[9], double out[9]);
// out = a x b (out may alias neither).
void CLR_MultiplyMatrix(const double a[9], const double b[9], double out[9]);
// The matrix from XYZ relative to `white` to linear sRGB: the adaptation of
// the white to D65 followed by XYZ to linear sRGB.
void CLR_AdaptationMatrix(double out[9], const double white[3]);
// The output encoding table: entry i = round(255 x sRGB(i / 4095)).
const BYTE* CLR_EncodeTable(void);

}  // extern "C"
