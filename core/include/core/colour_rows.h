// Colour adjustment of 24-bit pixel rows, and the row conversions that the
// settings preview and the image output share.
//
// Pixels are 3 bytes in the order blue, green, red; rows are packed without
// padding. Source and destination may be the same buffer.
#pragma once

#include <cstddef>

#include "win/types.h"

// Twelve signed numbers in 16.16 fixed point: three rows of three
// coefficients (rows give red, green and blue; within a row the
// coefficients apply to red, green and blue input), then three offsets
// (red, green, blue; all equal).
struct COLOR_ADJUST_MATRIX {
  LONG coefficients[3][3];
  LONG offsets[3];
};
static_assert(sizeof(COLOR_ADJUST_MATRIX) == 48, "COLOR_ADJUST_MATRIX is twelve 32-bit numbers");

// Limits of the three adjustment inputs.
#define UTIL_COLOR_ADJUST_MIN (-100)
#define UTIL_COLOR_ADJUST_MAX 100

extern "C" {

// Fills the matrix for a brightness, saturation and contrast, each clamped
// to -100 ... 100. -1 without a matrix, else 0.
int UTIL_BuildColorAdjustMatrix(COLOR_ADJUST_MATRIX* matrix, SHORT brightness, SHORT saturation, SHORT contrast);
// Converts `count` pixels; without a matrix they are copied unchanged.
// Nothing is done when the source or the destination is missing.
void UTIL_ApplyColorAdjust(const COLOR_ADJUST_MATRIX* matrix, const BYTE* source, BYTE* destination, size_t count);
// One grey byte per pixel: the byte itself when the three are equal, else
// ((first + third) x 85 + second x 86) >> 8. Nothing without both buffers.
void UTIL_RgbRowsToGray(const BYTE* source, BYTE* destination, size_t pixelsPerRow, size_t rows);
// Graphics library: pure white (255, 255, 255) stays white, every other
// pixel becomes black. Nothing without both buffers.
void UTIL_RgbRowsToWhiteMask(const BYTE* source, BYTE* destination, size_t pixelsPerRow, size_t rows);

}  // extern "C"
