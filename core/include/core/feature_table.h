// The feature descriptor table: where every setting of the driver lives.
//
// Every setting sits in one of three areas, addressed by a 16-bit feature
// ID: area 0 is the device mode from byte 0 (1,604 bytes: public and private
// part), area 1 the device mode's extension from byte 1,604 (4,268 bytes),
// area 2 the second settings buffer (5,452 bytes). The table below is the
// storage and wire format of those buffers: it is shared, row for row, by
// every library that holds settings, and a change to a row is a format
// change.
#pragma once

#include <cstdint>

typedef uint16_t DM_FEATURE_ID;
typedef uint16_t DM_VALUE_TYPE;
typedef uint16_t DM_AREA;
typedef uint16_t DMRESULT;

// Value types.
enum : DM_VALUE_TYPE {
  DMT_INT32 = 1,     // 32-bit switch or number; every bit feature
  DMT_INT16 = 2,     // signed 16-bit
  DMT_UINT16 = 3,    // unsigned 16-bit
  DMT_SINT32 = 4,    // signed 32-bit
  DMT_UINT32 = 5,    // unsigned 32-bit or bit set
  DMT_TEXT = 6,      // zero-terminated UTF-16 text in a field of `size` bytes
  DMT_UINT8 = 8,     // unsigned 8-bit
  DMT_BLOCK = 9,     // block of `size` bytes (a 92-byte LOGFONTW)
  DMT_INT32_B = 10,  // signed 32-bit (the font-group numbers)
};

enum : DM_AREA {
  DM_AREA_DEVMODE = 0,
  DM_AREA_EXTENSION = 1,
  DM_AREA_SECOND = 2,
};

// Buffer geometry.
enum : uint32_t {
  DM_PUBLIC_SIZE = 220,
  DM_AREA0_SIZE = 1604,     // public and private part: the short device mode
  DM_AREA1_SIZE = 4268,     // the extension
  DM_FULL_SIZE = 5872,      // DM_AREA0_SIZE + DM_AREA1_SIZE
  DM_SECOND_SIZE = 5452,    // the second settings buffer
};

// One row of the table.
struct DM_FEATURE_DESC {
  DM_FEATURE_ID id;            // 0 ends a list
  DM_VALUE_TYPE type;          // stored type
  DM_VALUE_TYPE reportedType;  // 0: the stored type; else the type a read hands out
  uint64_t offset;             // byte offset within the area
  uint32_t size;               // field size for types 6 and 9, else 0
};

// One of the 13 ranges (also the descriptor groups 0-12).
struct DM_FEATURE_RANGE {
  DM_AREA area;
  DM_FEATURE_ID first;
  DM_FEATURE_ID last;
  const DM_FEATURE_DESC* descs;  // ended by a row whose id is 0; NULL ends the range list
};

enum { DM_RANGE_COUNT = 13, DM_FEATURE_COUNT = 1155 };

// The range index, DM_RANGE_COUNT rows followed by a row whose descs is NULL.
extern const DM_FEATURE_RANGE g_dmFeatureRanges[DM_RANGE_COUNT + 1];

// Bit features: IDs kept as single bits of 32-bit words.
struct DM_BIT_BLOCK {
  DM_FEATURE_ID first;
  DM_FEATURE_ID last;
};
extern const DM_BIT_BLOCK g_dmBitBlocks[4];  // 1281-1376, 2305-2560, 4097-4160, 4609-4640
