// Records whose fields are settings: each field of a record layout is tied
// to one feature, so that one routine fills a record from the settings and
// another writes it back. Used by the setting-set lists and the user
// setting information.
#pragma once

#include <cstdint>

#include "core/feature_table.h"
#include "dmaccess.h"

namespace dmaccess {

// One field of a record: the feature, the value type the record holds it
// in, and its place in the record (bytes).
struct Field {
  DM_FEATURE_ID feature;
  DM_VALUE_TYPE type;
  uint32_t offset;
  uint32_t width;
};

// The field table of a list kind (2 stamp, 3 text set, 4 the four margin
// values, 5 fax destination); NULL for any other kind.
const Field* KindFields(DWORD kind, uint32_t* count);

// Reads a setting into its field of `record`: a number in the field's width
// (little-endian), a text or block as the stored bytes, at most the field's
// width (the rest of the field cleared). False when the setting cannot be
// read.
bool ReadField(const DMA_CONTEXT* context, uint8_t* record, const Field& field);
// Writes a field of `record` to its setting, with the setting's own checks:
// a number from the field's width, a text up to its terminator (a field
// without one ends at its width), a block whole. False when refused.
bool WriteField(DMA_CONTEXT* context, const uint8_t* record, const Field& field);

// A number setting, zero-extended from its natural width.
bool ReadNumber(const DMA_CONTEXT* context, DM_FEATURE_ID feature, DWORD* value);
// A number setting of `type`, from the low `width` bytes of `value`.
bool WriteNumber(DMA_CONTEXT* context, DM_FEATURE_ID feature, DM_VALUE_TYPE type, uint32_t width, DWORD value);

}  // namespace dmaccess
