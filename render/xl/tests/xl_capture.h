// Test support: a PDEV whose output stream the tests can read back, and
// byte strings written as hexadecimal text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "render/pdev.h"
#include "sysroot_fixture.h"

namespace xltest {

using Bytes = std::vector<BYTE>;

// "D0 0A FF" -> {0xD0, 0x0A, 0xFF}; spaces are ignored.
Bytes Hex(const std::string& text);
std::string ToHex(const Bytes& bytes);

// A zero-filled PDEV with a fresh state cache and a real output stream
// whose sink is a file in a fresh system root: what the encoder writes goes
// through the stream's buffer to the file, and Take() reads it back.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  PDEV* pdev() { return pdev_.get(); }
  XL_STATE_CACHE& cache() { return pdev_->xlCache; }

  // Everything written since the last call.
  Bytes Take();

  // The stream accepts `room` more bytes (room below the buffer size); the
  // write that would pass them fails: the buffer is left with only `room`
  // bytes free and a sink that refuses the flush. After the writer ran,
  // Failed() tells whether that happened and WrittenAfterFailure() how many
  // bytes the writer still handed over after its failed write. Disarm()
  // (also called by Take and FailAfter) gives the file sink back.
  void FailAfter(DWORD room);
  bool Failed() const;
  DWORD WrittenAfterFailure() const;
  void Disarm();

  OUTPUT_STREAM* stream() { return stream_; }

 private:
  pcltest::ScopedSysRoot root_;
  std::unique_ptr<PDEV> pdev_;
  OUTPUT_STREAM* stream_ = nullptr;
  std::string hostPath_;
  size_t taken_ = 0;
  bool armed_ = false;
  DWORD padding_ = 0;
};

// Fixture with one capture.
class XlTest : public ::testing::Test {
 protected:
  PDEV* pdev() { return cap_.pdev(); }
  XL_STATE_CACHE& cache() { return cap_.cache(); }
  Bytes Take() { return cap_.Take(); }

  Capture cap_;
};

}  // namespace xltest

// Compares written bytes as hexadecimal text, which reads well in failures.
#define EXPECT_BYTES(expectedHex, actual) EXPECT_EQ(::xltest::ToHex(::xltest::Hex(expectedHex)), ::xltest::ToHex(actual))
