// Small helpers for the value access tests: buffers of the real sizes and
// reads and writes by feature ID, with places found through the table.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/value_access.h"

namespace dmtest {

struct Read {
  DMRESULT result = 0xFFFF;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot = {};
};

// A full device mode and a second buffer, zero-filled.
struct Buffers {
  std::vector<uint8_t> devmode = std::vector<uint8_t>(DM_FULL_SIZE, 0);
  std::vector<uint8_t> second = std::vector<uint8_t>(DM_SECOND_SIZE, 0);

  void* dm() { return devmode.data(); }
  void* sb() { return second.data(); }

  Read Get(DM_FEATURE_ID id) {
    Read r;
    r.result = DM_GetValue(id, dm(), sb(), &r.type, &r.length, &r.slot);
    return r;
  }
  DMRESULT Set(DM_FEATURE_ID id, DM_VALUE_TYPE type, uint32_t length, uint64_t value) {
    DM_VALUE_SLOT slot = {};
    slot.u = value;
    return DM_SetValue(id, dm(), sb(), type, length, &slot);
  }
  DMRESULT SetText(DM_FEATURE_ID id, const std::u16string& text, uint32_t length) {
    DM_VALUE_SLOT slot = {};
    const char16_t* p = text.c_str();
    std::memcpy(&slot, &p, sizeof(p));
    return DM_SetValue(id, dm(), sb(), DMT_TEXT, length, &slot);
  }
  // The place of a feature's value in these buffers.
  uint8_t* At(DM_FEATURE_ID id) {
    const uint8_t* address = nullptr;
    EXPECT_EQ(DM_LookupFeature(id, nullptr, nullptr, nullptr, nullptr, dm(), sb(), &address, nullptr, nullptr),
              DMR_OK)
        << "feature " << id;
    return const_cast<uint8_t*>(address);
  }
  // Writes a nonzero value of the feature's own kind (a number, the text
  // "v" followed by the number's digits, or a block of that byte).
  DMRESULT SetAny(DM_FEATURE_ID id, uint32_t n) {
    DM_VALUE_TYPE stored = 0;
    uint32_t size = 0;
    EXPECT_EQ(DM_LookupFeature(id, &stored, nullptr, nullptr, &size, dm(), sb(), nullptr, nullptr, nullptr),
              DMR_OK);
    if (stored == DMT_TEXT) {
      std::u16string text = u"v";
      for (char c : std::to_string(n)) text += static_cast<char16_t>(c);
      return SetText(id, text, size);
    }
    if (stored == DMT_BLOCK) {
      std::vector<uint8_t> block(size, static_cast<uint8_t>(n));
      DM_VALUE_SLOT slot = {};
      const uint8_t* p = block.data();
      std::memcpy(&slot, &p, sizeof(p));
      return DM_SetValue(id, dm(), sb(), DMT_BLOCK, size, &slot);
    }
    uint32_t width = 0;
    DM_GetValueWidth(id, stored, &width);
    uint32_t mask = 0;
    if (DM_GetFeatureBitMask(id, &mask)) n = 1;
    return Set(id, stored, width, n);
  }
};

inline std::u16string TextAt(const void* address) {
  std::u16string text;
  const uint8_t* p = static_cast<const uint8_t*>(address);
  for (;; p += 2) {
    char16_t c;
    std::memcpy(&c, p, 2);
    if (c == 0) break;
    text += c;
  }
  return text;
}

inline const void* AddressIn(const DM_VALUE_SLOT& slot) {
  const void* p = nullptr;
  std::memcpy(&p, &slot, sizeof(p));
  return p;
}

inline uint32_t Load32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<uint32_t>(p[3]) << 24;
}
inline uint16_t Load16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline void Store32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void Store16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// Every descriptor of the table, in table order.
inline std::vector<DM_FEATURE_DESC> AllDescriptors() {
  std::vector<DM_FEATURE_DESC> all;
  for (const DM_FEATURE_RANGE* range = g_dmFeatureRanges; range->descs != nullptr; ++range) {
    for (const DM_FEATURE_DESC* d = range->descs; d->id != 0; ++d) all.push_back(*d);
  }
  return all;
}

}  // namespace dmtest
