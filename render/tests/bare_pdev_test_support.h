// Shared by the tests that drive the escape worker on a bare PDEV (no
// model, no settings library: every setting reads 0): the PDEV with its
// second settings buffer, and the little-endian byte builders of the
// escapes' inputs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "render/escape.h"
#include "render/pdev.h"

namespace barepdev {

using Bytes = std::vector<BYTE>;

inline Bytes U32(uint32_t v) { return {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}; }
inline Bytes U16(uint16_t v) { return {BYTE(v), BYTE(v >> 8)}; }
inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes b;
  for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
  return b;
}
inline uint32_t Load32(const BYTE* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
inline uint16_t Load16(const BYTE* p) { return uint16_t(p[0] | p[1] << 8); }

// A zeroed PDEV with its tags and second settings buffer; what the escapes
// keep in it is freed with it.
class BarePdevTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pdev_ = static_cast<PDEV*>(std::calloc(1, sizeof(PDEV)));
    ASSERT_NE(pdev_, nullptr);
    pdev_->tag = pdev_->closingTag = PDEV_TAG;
    pdev_->second = static_cast<BYTE*>(std::calloc(1, ESC_SECOND_SIZE));
  }
  void TearDown() override {
    if (pdev_ == nullptr) return;
    GFX_FreeEscapeData(pdev_);
    std::free(pdev_->second);
    std::free(pdev_);
  }
  // The application escapes as the PDEV's creation sets them (class 21,
  // switched off), on a layout of one page per side.
  void ResetAppEscapes() {
    GFX_ResetAppEscapeState(&pdev_->appEscapes, APP_ESCAPE_CLASS_21, 1, 1);
    pdev_->layout.nUp = 1;
  }

  PDEV* pdev_ = nullptr;
};

}  // namespace barepdev
