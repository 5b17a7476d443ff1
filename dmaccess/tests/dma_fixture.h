// A context over fresh buffers for the item tests: a full device mode, a
// second settings buffer and a fax header block, on a system root of the
// test's own (code pages and the scramble key come from the machine state).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/feature_table.h"
#include "core/value_access.h"
#include "dmaccess.h"
#include "sysroot_fixture.h"

namespace dmatest {

class DmaContextTest : public pcltest::SysRootTest {
 protected:
  DmaContextTest() : devmode_(DM_FULL_SIZE), tmb_(DM_SECOND_SIZE) {
    std::memset(&fax_, 0, sizeof(fax_));
    std::memset(&ctx_, 0, sizeof(ctx_));
    ctx_.devmode = devmode_.data();
    ctx_.tmbInfo = tmb_.data();
    ctx_.faxHeader = &fax_;
  }

  // The bytes of a feature in the buffers, with its field size.
  uint8_t* At(DM_FEATURE_ID feature, uint32_t* size = nullptr) {
    const uint8_t* address = nullptr;
    uint32_t fieldSize = 0;
    EXPECT_EQ(DM_LookupFeature(feature, nullptr, nullptr, nullptr, &fieldSize, devmode_.data(), tmb_.data(),
                               &address, nullptr, nullptr),
              DMR_OK)
        << "feature " << feature;
    if (size != nullptr) *size = fieldSize;
    return const_cast<uint8_t*>(address);
  }

  // The wide text of a text feature, up to its terminator or field end.
  std::u16string WideText(DM_FEATURE_ID feature) {
    uint32_t size = 0;
    const uint8_t* p = At(feature, &size);
    std::u16string text;
    for (uint32_t i = 0; p != nullptr && i + 1 < size; i += 2) {
      const char16_t unit = static_cast<char16_t>(p[i] | (p[i + 1] << 8));
      if (unit == 0) break;
      text.push_back(unit);
    }
    return text;
  }

  static std::u16string Wide(const char* ascii) {
    std::u16string s;
    for (; *ascii != 0; ++ascii) s.push_back(static_cast<char16_t>(static_cast<unsigned char>(*ascii)));
    return s;
  }

  std::vector<uint8_t> devmode_;
  std::vector<uint8_t> tmb_;
  FAX_HEADER_BLOCK fax_;
  DMA_CONTEXT ctx_;
};

}  // namespace dmatest
