// Image bands and raster compression.
//
// Every image is sent as one or more ReadImage blocks (bands) of at most
// BAND_MAX_RAW_BYTES raw bytes. A band is written uncompressed, run-length
// (PackBits) or delta-row compressed; the choice is made on the first band
// of an image: when compression does not pay there, the image is sent raw
// from then on. Plain copies in the JPEG image mode go through libjpeg
// instead (RAST_WriteJpegBands), with a destination manager that writes into
// the spool temp file of the job's image context and reads the result back.
//
// Raw rows are padded with zero bytes to a multiple of 4; the padding is part
// of the raw and the run-length data, not of the delta-row data (the device
// pads delta-row rows itself).
//
// Byte order: 24-bit pixels reach these writers already in red, green, blue
// order, except on the JPEG path, which reorders blue, green, red data for
// the compressor itself.
#pragma once

#include "raster/image_queue.h"
#include "win/types.h"
#include "xl/protocol.h"

struct PDEV;
struct jpeg_compress_struct;

// Largest raw band.
#define BAND_MAX_RAW_BYTES 350000u

// Compression selector of IMAGE_BAND_STATE.compression.
#define BAND_COMPRESS_NONE 0
#define BAND_COMPRESS_DELTA_ROW 1
#define BAND_COMPRESS_RLE 2

// PCL XL CompressMode values of ReadImage.
#define XL_COMPRESS_NONE 0
#define XL_COMPRESS_RLE 1
#define XL_COMPRESS_JPEG 2
#define XL_COMPRESS_DELTA_ROW 3

// Colour mapping and depth codes of BeginImage.
#define BAND_MAPPING_DIRECT 0
#define BAND_MAPPING_INDEXED 1
#define BAND_DEPTH_1BIT 0
#define BAND_DEPTH_4BIT 1
#define BAND_DEPTH_8BIT 2

// Longest delta-row row: the commands of one row are counted in 16 bits, and
// a row of this many bytes can need up to 65,530 bytes of commands. Longer
// rows are sent without delta-row compression.
#define BAND_DELTA_ROW_MAX_BYTES 58248u

// The state of the band writer for one image. The image writer fills the
// first group; the band writer owns the buffers (NULL outside a call).
struct IMAGE_BAND_STATE {
  LONG cursorX, cursorY;      // top-left corner of the image (device pixels)
  BYTE colorMapping;          // BAND_MAPPING_*
  BYTE colorSpace;            // XL_COLOR_SPACE_GRAY or XL_COLOR_SPACE_RGB
  BYTE colorDepth;            // BAND_DEPTH_*
  WORD compression;           // BAND_COMPRESS_*; switched off by the writer when it does not pay
  // Band writer fields.
  DWORD bandRows;             // rows of the current band
  DWORD paddedRowBytes;       // row bytes + pad
  DWORD rawBytes;             // raw bytes of the current band
  DWORD compressedBytes;      // compressed bytes of the current band
  WORD padBytes;              // 0 to 3
  WORD packedPadBytes;        // run-length size of one row's pad
  BYTE* rawBand;              // owned during RAST_WriteImageBands
  BYTE* compressedBand;       // owned during RAST_WriteImageBands
};

// What the JPEG path hands between its steps.
struct JPEG_BAND_PARAMS {
  BYTE sourceFlag;            // 2 when the image comes from a source surface
  BYTE bitsPerPixel;          // 24 for 24-bit colour, else the image's bits per component
  DWORD width;
  DWORD rows;                 // rows of the band (the whole image)
  IMAGE_CONTEXT* context;     // the job's image context (spool temp file)
  int kind;                   // transfer kind: 2 for the JPEG path
  BYTE rop3;                  // 0xCC for the JPEG path
  const BYTE* palette;        // grey palette of an IMAGE_FORMAT_GRAY_PALETTE image
  WORD paletteEntries;
  BYTE* pixelFormat;          // rewritten to IMAGE_FORMAT_JPEG on success
  BYTE* passFlag;             // rewritten to IMAGE_PASS_JPEG on success
  DWORD* dataLength;          // in: raw bytes; out: JPEG bytes
};

// RAST_JpegAllowed's answer when the image may go as JPEG.
#define JPEG_MODE_ALLOWED 4
// Smallest image data that is worth a JPEG: anything of 1,023 bytes or less
// is sent without.
#define JPEG_MIN_DATA_BYTES 1024u
// The compressor's quality setting.
#define JPEG_QUALITY 83
// Size of the destination manager's output buffer.
#define JPEG_DEST_BUFFER_BYTES 4096u

// RAST_JpegCompressBand results.
#define JPEG_OK 0
#define JPEG_NOT_SMALLER 3
#define JPEG_NO_TEMP_FILE 5
#define JPEG_READ_BACK_FAILED 4101
#define JPEG_MISSING_ARGUMENT 16
// libjpeg's code for a failed write of the output (JERR_FILE_WRITE).
#define JPEG_ERROR_WRITE 37

extern "C" {

// ---- bands ----

// Writes rows of rowBytes bytes each (the source rows follow each other
// without padding) as ReadImage bands with the compression of
// state->compression. BeginImage has been written by the caller; EndImage is
// the caller's too. Buffers that cannot be allocated switch compression off,
// except the raw band buffer. 1 when every band was written, 0 on a failure
// (no data, no memory for the raw band, a failed write, a row of more than
// 65,535 bands' worth). The state's buffers are freed before it returns.
int RAST_WriteImageBands(PDEV* pdev, DWORD rowBytes, DWORD rows, IMAGE_BAND_STATE* state, const BYTE* data);

// The JPEG path of a plain copy: 1 when the image was written as JPEG
// (header->passFlag is then IMAGE_PASS_JPEG and the caller ends the image),
// or when JPEG does not apply and nothing was written (passFlag unchanged:
// the caller writes the image without JPEG); 0 on a failure. Uses the
// header's width, height, pixel format, bits per component, palette and
// data size, and the state's cursor and colour space.
int RAST_WriteJpegBands(PDEV* pdev, IMAGE_HEADER* header, IMAGE_BAND_STATE* state, const BYTE* data);

// ---- run length ----

// PackBits encoding of count bytes into destination (NULL: only the length
// is computed). The encoded length; 0 for a zero count or no source. The
// destination needs at most count + (count + 126) / 127 bytes.
DWORD RAST_PackBits(BYTE* destination, const BYTE* source, DWORD count);
// The row encoded at out, then the row's pre-encoded pad appended; *total
// grows by the bytes written. The new out position.
BYTE* RAST_PackBitsRow(BYTE* out, const BYTE* row, DWORD rowBytes, const BYTE* packedPad, WORD packedPadLength,
                       DWORD* total);
// The row copied to out, then padCount bytes of pad (zero bytes when pad is
// NULL). The new out position.
BYTE* RAST_AppendRow(BYTE* out, const BYTE* row, DWORD rowBytes, const BYTE* pad, DWORD padCount);

// ---- delta row ----

// One row against the seed: a 16-bit little-endian byte count of the
// commands, then the commands. The bytes written including the count. Rows
// longer than BAND_DELTA_ROW_MAX_BYTES are refused (0, nothing written).
// out needs at most 3 + rowBytes + rowBytes / 8 bytes.
DWORD RAST_DeltaRowEncode(BYTE* out, const BYTE* row, const BYTE* seed, DWORD rowBytes);
// One command: count (1 to 8) replacement bytes at offset bytes after the
// end of the previous replacement. The bytes written, 0 for a count outside
// 1 to 8.
DWORD RAST_DeltaRowCommand(BYTE* out, const BYTE* replacement, DWORD offset, DWORD count);
// The row encoded at out (RAST_DeltaRowEncode), then copied into the seed;
// *total grows by the bytes written. The new out position.
BYTE* RAST_DeltaRowRow(BYTE* out, const BYTE* row, BYTE* seed, DWORD rowBytes, DWORD* total);

// ---- JPEG ----

// JPEG_MODE_ALLOWED (also stored in *mode) when the image may go as JPEG:
// more than 1,023 bytes of data, 24-bit colour (format 4), 8-bit grey
// (format 3) or an 8-bit grey palette image (format 10), transfer kind 2 and
// ROP3 0xCC. Otherwise 0.
int RAST_JpegAllowed(const JPEG_BAND_PARAMS* params, const BYTE* data, BYTE* mode);
// RAST_JpegCompressBand with the parameters' fields.
int RAST_JpegCompressBlock(JPEG_BAND_PARAMS* params, BYTE* data);
// Compresses rows of width pixels (24-bit colour held blue, green, red for
// format 4, else one grey byte a pixel) through the image context's spool
// temp file. When the JPEG is smaller than *length the JPEG bytes replace
// the data, *length becomes their count, *format IMAGE_FORMAT_JPEG and
// *passFlag IMAGE_PASS_JPEG: JPEG_OK. JPEG_NOT_SMALLER (data unchanged),
// JPEG_NO_TEMP_FILE (the file could not be made, written or repositioned;
// a libjpeg error lands here too), JPEG_READ_BACK_FAILED (the data may be
// partly overwritten), JPEG_MISSING_ARGUMENT.
int RAST_JpegCompressBand(IMAGE_CONTEXT* context, BYTE* format, void* unused, DWORD width, DWORD rows,
                          BYTE* passFlag, DWORD* length, BYTE* data);
// Installs the destination manager into a compressor: output goes into the
// context's spool temp file from offset 0.
void RAST_JpegSetDest(jpeg_compress_struct* cinfo, IMAGE_CONTEXT* context);

}  // extern "C"
