// Helpers shared by the value access files of the item core; not part of
// the core's interface.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/feature_table.h"

namespace dmitems {

// The range row holding `id`, or nullptr when no range does.
const DM_FEATURE_RANGE* FindRange(DM_FEATURE_ID id);
// The descriptor of `id` in `range`, or nullptr.
const DM_FEATURE_DESC* FindDescriptor(const DM_FEATURE_RANGE* range, DM_FEATURE_ID id);

// Number of UTF-16 units before the first zero among at most `maxUnits`
// units at `text` (which need not be aligned); `terminated` tells whether a
// zero was found.
size_t CountTextUnits(const uint8_t* text, size_t maxUnits, bool* terminated);

// DM_CompareValues with texts compared over at most `maxTextUnits` units
// (a text field need not hold its terminator).
int CompareSlots(DM_VALUE_TYPE type, const void* first, const void* second, size_t maxTextUnits);

// The address held in a value slot's low-order bytes.
const void* SlotAddress(const void* slot);

// The first byte of `area` in the caller's buffers (the extension follows
// the public part of the device mode); nullptr for an unknown area or a
// missing buffer.
const uint8_t* AreaStart(DM_AREA area, const void* devmode, const void* second);

}  // namespace dmitems
