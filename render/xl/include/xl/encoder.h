// The PCL XL encoder: the lowest layer of the page stream.
//
// Each writer puts one thing into the PDEV's output stream (through
// OUT_StreamWrite): a raw value, a data type tag with its value, an
// attribute identifier, an embedded-data length or an operator byte. All
// values are little-endian, floats 32-bit IEEE, as the stream header's
// binding announces. Nothing else in the library writes PCL XL bytes.
//
// Every writer returns 0 on success and -1 as soon as one write fails; the
// bytes already handed to the stream stay there. A null PDEV, or a PDEV
// without an output stream, fails with -1 and writes nothing. The encoder
// keeps no buffer of its own and allocates nothing.
//
// An attribute is written value first and identifier after it; an operator
// follows its attributes.
#pragma once

#include "win/types.h"

struct PDEV;

// Data type tags.
#define XL_TAG_UBYTE 0xC0
#define XL_TAG_UINT16 0xC1
#define XL_TAG_UINT32 0xC2
#define XL_TAG_SINT16 0xC3
#define XL_TAG_REAL32 0xC5
#define XL_TAG_UBYTE_ARRAY 0xC8
#define XL_TAG_UINT16_ARRAY 0xC9
#define XL_TAG_SINT16_ARRAY 0xCB
#define XL_TAG_UBYTE_XY 0xD0
#define XL_TAG_UINT16_XY 0xD1
#define XL_TAG_SINT16_XY 0xD3
#define XL_TAG_REAL32_XY 0xD5
#define XL_TAG_UBYTE_BOX 0xE0
#define XL_TAG_SINT16_BOX 0xE3
#define XL_TAG_ATTR_UBYTE 0xF8
#define XL_TAG_ATTR_UINT16 0xF9
#define XL_TAG_DATA_LENGTH 0xFA
#define XL_TAG_DATA_LENGTH_BYTE 0xFB

// Largest element count of an array value (the count is a 16-bit value).
#define XL_ARRAY_MAX 65535

extern "C" {

// ---- raw writers (no tag) ----
int XL_WriteUByte(PDEV* pdev, BYTE value);
int XL_WriteRawUInt16(PDEV* pdev, WORD value);
int XL_WriteRawUInt32(PDEV* pdev, DWORD value);
int XL_WriteRawReal32(PDEV* pdev, FLOAT value);
// The count bytes as they are; a zero count writes nothing and succeeds, a
// null buffer with a nonzero count fails.
int XL_WriteBytes(PDEV* pdev, DWORD count, const BYTE* bytes);
// One operator byte (also used for a tag that the caller composes itself).
int XL_WriteOperator(PDEV* pdev, BYTE code);
// F8 and the low byte when the number, as unsigned 16-bit, is below 256;
// else F9 and the 16-bit number.
int XL_WriteAttrId(PDEV* pdev, UINT number);

// ---- tagged values ----
int XL_WriteUByteValue(PDEV* pdev, BYTE value);                         // C0
int XL_WriteUInt16Value(PDEV* pdev, WORD value);                        // C1
int XL_WriteUInt32Value(PDEV* pdev, DWORD value);                       // C2
int XL_WriteSInt16Value(PDEV* pdev, SHORT value);                       // C3
int XL_WriteReal32Value(PDEV* pdev, FLOAT value);                       // C5
int XL_WriteUByteXY(PDEV* pdev, LONG x, LONG y);                        // D0, low bytes
int XL_WriteUInt16XY(PDEV* pdev, WORD x, WORD y);                       // D1
int XL_WriteSInt16XY(PDEV* pdev, SHORT x, SHORT y);                     // D3
int XL_WriteReal32XY(PDEV* pdev, FLOAT x, FLOAT y);                     // D5
int XL_WriteUByteBox(PDEV* pdev, LONG x1, LONG y1, LONG x2, LONG y2);   // E0, low bytes
int XL_WriteSInt16Box(PDEV* pdev, SHORT x1, SHORT y1, SHORT x2, SHORT y2);  // E3

// ---- arrays and embedded data ----
// The array tag and the element count: a ubyte value (C0 n) below 256, else
// a uint16 value (C1 n n). A count above 65535 cannot be expressed and fails
// with -1 before anything is written.
int XL_WriteUByteArrayHeader(PDEV* pdev, DWORD count);
int XL_WriteUInt16ArrayHeader(PDEV* pdev, DWORD count);
int XL_WriteSInt16ArrayHeader(PDEV* pdev, DWORD count);
// Header and elements (16-bit elements low byte first). A count above 65535,
// or a null array with a nonzero count, fails with -1 before anything is
// written.
int XL_WriteUByteArray(PDEV* pdev, DWORD count, const BYTE* bytes);
int XL_WriteUInt16Array(PDEV* pdev, DWORD count, const WORD* values);
int XL_WriteSInt16Array(PDEV* pdev, DWORD count, const SHORT* values);
// FB and one byte below 256, else FA and the 32-bit length.
int XL_WriteDataLength(PDEV* pdev, DWORD length);
// XL_WriteDataLength, then the bytes. A null buffer with a nonzero length
// fails with -1 before anything is written.
int XL_WriteEmbeddedData(PDEV* pdev, DWORD length, const BYTE* bytes);

// ---- width-choosing writers for coordinates ----
// ubyte_xy when both values, as unsigned 16-bit, are below 256; else
// sint16_xy (the low 16 bits of each value).
int XL_WritePointXY(PDEV* pdev, LONG x, LONG y);
// ubyte_box when all four, as unsigned 16-bit, are below 256; else
// sint16_box.
int XL_WriteBox(PDEV* pdev, LONG x1, LONG y1, LONG x2, LONG y2);

}  // extern "C"
