// Typed reads and writes of single feature values.
//
// Every read and write passes an 8-byte value slot: numbers sit in its
// low-order bytes (little-endian); texts (type 6) and blocks (type 9) are
// passed by address, the address in the slot's low-order bytes. Results are
// DMRESULT codes:
#pragma once

#include <cstdint>

#include "core/feature_table.h"

enum : DMRESULT {
  DMR_OK = 0,
  DMR_NO_RANGE = 1,     // the ID lies in no range
  DMR_BAD_TYPE = 2,     // the type matches neither the stored nor the reported type
  DMR_UNREADABLE = 3,   // DM_GetEffectiveValue only: the value cannot be read
  DMR_TOO_LONG = 4,     // a text or block does not fit
  DMR_BAD_LENGTH = 8,   // a length differs from the type's width
  DMR_FAILED = 16,      // anything else
};

// The value slot.
union DM_VALUE_SLOT {
  uint64_t u;
  int64_t i;
  uint8_t b[8];
  const void* p;
};
static_assert(sizeof(DM_VALUE_SLOT) == 8, "the value slot is 8 bytes");

// A feature that is in no table: every reader of the core answers it with
// the number 1 (type 1, length 4) without looking at the buffers.
enum : DM_FEATURE_ID { DM_FEATURE_ALWAYS_ONE = 36905 };

// What DM_GetIntValue answers for a value it cannot read: -1 as a 32-bit number.
#define DM_INT_VALUE_UNREADABLE INT64_C(0xFFFFFFFF)

extern "C" {

// Finds the descriptor of `id`. Every out pointer may be NULL. `area` is
// written whenever a range holds the ID; the types (the reported type as in
// the row: 0 means the stored type), width, size and offset whenever a
// descriptor does; `address` is the area's start plus the offset and needs the
// area's buffer (else 16). A row that would reach past its area gives 16.
// Result 0, 1 or 16.
DMRESULT DM_LookupFeature(DM_FEATURE_ID id, DM_VALUE_TYPE* storedType, DM_VALUE_TYPE* reportedType,
                          uint32_t* width, uint32_t* size, const void* devmode, const void* second,
                          const uint8_t** address, uint64_t* offset, DM_AREA* area);

// Width of a value of `type` in a value slot (1, 4, 5, 10: 4; 2, 3: 2; 6, 9:
// 8; 8: 1). `id` is not looked at. 1 with *width set, 0 for any other type.
int DM_GetValueWidth(DM_FEATURE_ID id, DM_VALUE_TYPE type, uint32_t* width);

// 1 when `id` is a bit feature (its bit written to *mask when mask is given),
// else 0.
int DM_GetFeatureBitMask(DM_FEATURE_ID id, uint32_t* mask);

// The bit of a switch of the second buffer's first bit word (IDs 4097-4160),
// 0 for any other ID.
uint32_t DM_GetSecondBufferBitMask(DM_FEATURE_ID id);

// Typed read: `slot` receives up to 8 bytes; for types 6 and 9 it receives the
// value's offset within its area (add the area's start). type, length, slot
// and area must be given (else 16). The length of a text is its bytes with
// the terminator, or the field size when the field holds no terminator.
__attribute__((visibility("default"))) DMRESULT dma_GetValue(DM_FEATURE_ID id, const void* devmode,
                                                             const void* second, DM_VALUE_TYPE* type,
                                                             uint32_t* length, void* slot, DM_AREA* area);
// Typed write with its checks (nothing is written when one fails) and side
// effects (mirrors of 311 and 364, derived 325, 326 and 344). For types 6 and
// 9 the slot holds the address of the text or block; a block must hold the
// field size.
__attribute__((visibility("default"))) DMRESULT dma_SetValue(DM_FEATURE_ID id, void* devmode, void* second,
                                                             DM_VALUE_TYPE type, uint32_t length,
                                                             const void* slot);

// The core's reader: dma_GetValue with the addresses of texts and blocks
// inside the caller's buffers in place of offsets. 36905 answers 1 (type 1,
// length 4) without buffers. Same results.
DMRESULT DM_GetValue(DM_FEATURE_ID id, const void* devmode, const void* second, DM_VALUE_TYPE* type,
                     uint32_t* length, void* slot);

// The core's writer: dma_SetValue with the same arguments and result.
DMRESULT DM_SetValue(DM_FEATURE_ID id, void* devmode, void* second, DM_VALUE_TYPE type, uint32_t length,
                     const void* slot);

// The 8 bytes of the value slot as a number (16-bit values are not
// sign-extended; for type 6 the text's address), or 0 when the device mode is
// missing, the read fails, `expectedType` is not 1-6 or 8, or the length read
// is not that type's width (any length for type 6).
uint64_t DM_GetValueOfType(const void* devmode, const void* second, DM_FEATURE_ID id, DM_VALUE_TYPE expectedType);

// Writes the trailing argument as the value: a number (16- and 8-bit values
// promoted to int as C passes them) or, for types 6 and 9, a pointer. -1
// without a device mode, else the write's result.
int32_t DM_SetValueVa(void* devmode, void* second, DM_FEATURE_ID id, DM_VALUE_TYPE type, uint32_t length, ...);

// As DM_SetValueVa with the length taken from the type: its width for
// numbers, the text's bytes with its terminator for type 6, 92 for type 9.
// Needs no device mode for a feature of the second buffer. The write's result.
DMRESULT DM_SetValueTyped(void* devmode, void* second, DM_FEATURE_ID id, unsigned int type, ...);

// The value as it takes effect: a colour output option that its governing
// settings put out of effect reads 0 (an empty text for 1832 and 1833), 346
// reads 0 unless dmPrintQuality is 600, 8205 reads 0x1010802 when 336 is 1.
// 0, or 3 when the value or a governing setting cannot be read.
DMRESULT DM_GetEffectiveValue(DM_FEATURE_ID id, const void* devmode, const void* second, DM_VALUE_TYPE* type,
                              uint32_t* length, void* slot);

// The slot of DM_GetEffectiveValue as a number (not sign-extended; for texts
// the address), or DM_INT_VALUE_UNREADABLE. `type` is the type the caller
// expects; the value is handed out as read whatever it is.
int64_t DM_GetIntValue(const void* devmode, const void* second, DM_FEATURE_ID id, DM_VALUE_TYPE type);

// Orders two value slots by `type`: 0 equal, 1 first greater, -1 first
// smaller; 2 for a missing slot or text address, an invalid type or type 9.
// Texts must be zero-terminated.
int DM_CompareValues(DM_VALUE_TYPE type, const void* first, const void* second);

// True for the stamp group: 297-319 and 1286-1288.
int DM_IsStampFeature(DM_FEATURE_ID id);

// 1 when the two full device modes hold the same settings (the fields that
// do not make a difference to the output skipped), 0 when they differ or a
// read fails.
int DM_DevmodesEqual(const void* devmodeA, const void* devmodeB, const void* second);
}
