// Every escape code against inputs and outputs of the wrong size, on a bare
// PDEV (no model, no settings library: every setting reads 0): first the
// sizes that the behaviour tests of each code leave out, good and refused
// side by side; then every code with every size that matters to any code,
// each buffer exactly as long as the size passed, so that a byte read or
// written past it is seen (by the sanitizer build for reads, by the guard
// bytes here for writes).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bare_pdev_test_support.h"
#include "core/util.h"
#include "render/escape.h"
#include "render/pdev.h"
#include "win/error.h"

namespace {

using namespace barepdev;  // the byte builders

constexpr ULONG kFailed = ESC_FAILED;
constexpr BYTE kUnwritten = 0xEE;

class EscapeInputsTest : public barepdev::BarePdevTest {
 protected:
  void SetUp() override {
    BarePdevTest::SetUp();
    if (HasFatalFailure()) return;
    ResetAppEscapes();
    locale_ = UTIL_IsLetterPaperLocale(TRUE);
  }
  void TearDown() override {
    UTIL_SetLetterPaperLocale(locale_);
    BarePdevTest::TearDown();
  }

  int locale_ = 2;
};

// The sizes the behaviour tests of each code do not try. Each refused row
// must leave the output as it was; a row marked `writes` fills it.
TEST_F(EscapeInputsTest, EachCodeTakesItsGoodSizesAndRefusesTheOthers) {
  ASSERT_EQ(GFX_Escape(pdev_, ESC_APP_CONTROL, 8, Cat({U32(8), U16(1), U16(0)}).data(), 0, nullptr), 1u);
  struct Case {
    const char* what;
    ULONG code;
    Bytes in;
    size_t out;
    ULONG result;
    bool writes;       // the output is filled
    DWORD lastError;   // checked when nonzero
  } cases[] = {
      {"support query: bytes after the code are not read", ESC_QUERYESCSUPPORT, Cat({U16(0x5001), {9}}), 0, 1, false, 0},
      {"copy count: a 3-byte output gets no count", ESC_SETCOPYCOUNT, U32(2), 3, 1, false, 0},
      {"colour override: no input", ESC_APP_COLOUR, {}, 0, kFailed, false, 0},
      {"document settings: set simplex", ESC_APP_DOCUMENT, Cat({U32(8), U16(4866), U16(4881)}), 0, 1, false, 0},
      {"document settings: no input", ESC_APP_DOCUMENT, {}, 0, kFailed, false, 0},
      {"document settings: 4 bytes naming 8", ESC_APP_DOCUMENT, U32(8), 0, ESC_APP_BAD_SIZE, false, 0},
      {"kept blob: a record of 8", ESC_APP_KEEP_BLOB, Cat({U32(8), {1, 2, 3, 4}}), 0, 1, false, 0},
      {"kept blob: a length of 0", ESC_APP_KEEP_BLOB, U32(0), 0, kFailed, false, 0},
      {"image: no input", ESC_APP_IMAGE, {}, 0, 0, false, 0},
      {"image: a head one byte short", ESC_APP_IMAGE, Cat({U32(39), Bytes(35, 0)}), 0, 0, false, 0},
      {"page info: the page-end flag", 0x5001, U32(1), 44, 1, true, 0},
      {"page info: a 5-byte flag", 0x5001, Bytes(5, 0), 44, kFailed, false, 0},
      {"page info: a 45-byte output", 0x5001, U32(0), 45, kFailed, false, 0},
      {"device mode out: one byte more", 0x5002, {}, ESC_DEVMODE_SIZE + 1, kFailed, false, 0},
      {"stamp mode: the answer", 0x5003, {}, 4, 1, true, 0},
      {"stamp mode: a 2-byte input changes nothing", 0x5003, U16(1), 0, 1, false, 0},
      {"stamp mode: a 3-byte output gets no answer", 0x5003, {}, 3, 1, false, 0},
      {"second section: a 5-byte input changes nothing", 0x5008, Cat({U32(1), {0}}), 0, 1, false, 0},
      {"second section: an 8-byte output gets no answer", 0x5008, {}, 8, 1, false, 0},
      {"placement: 9 bytes do nothing", 0x5004, Bytes(9, 0), 0, 1, false, 0},
      {"placement: 8 bytes with no page to open", 0x5004, Bytes(8, 0), 0, kFailed, false, 0},
      {"annotation texts out: 769 bytes", 0x5006, {}, 769, kFailed, false, 0},
      {"annotation texts in: 769 bytes", 0x5007, Bytes(769, 1), 0, kFailed, false, 0},
      {"direct-fax flag", 0x5009, {}, 8, 1, true, 0},
      {"direct-fax flag: no output", 0x5009, {}, 0, 0, false, ERROR_INVALID_PARAMETER},
      {"sides ended: a larger output", 0x500a, {}, 8, 1, true, 0},
      {"second buffer in: one byte more", 0x500b, Bytes(ESC_SECOND_SIZE + 1, 0), 0, kFailed, false, 0},
      {"margins: 11 bytes", 0x5010, Bytes(11, 0), 0, kFailed, false, 0},
      {"document continues: an input is not read", 0x5020, U32(7), 0, 1, false, 0},
      {"batch bracket: 3 bytes", 0x5021, Cat({U16(1), {0}}), 0, kFailed, false, 0},
      {"document name: one character", 0x5023, {'A', 0}, 0, 1, false, 0},
      {"header set: one slot named, none sent", 0x5025, Cat({U32(1), U32(4), U32(16), U32(20)}), 0,
       kFailed, false, 0},
      {"escape state out: 13 bytes", 0x5028, {}, 13, kFailed, false, 0},
      {"escape state in: 13 bytes", 0x5029, Bytes(13, 0), 0, kFailed, false, 0},
      {"job open: a 3-byte output", 0x502a, {}, 3, kFailed, false, 0},
      {"form file outside: 5 bytes", 0x502b, Bytes(5, 0), 0, kFailed, false, 0},
      {"escape data: one byte short", 0x502c, Bytes(ESC_502C_SIZE - 1, 0), 0, kFailed, false, 0},
      {"blob B size: no selector", 0x502e, {}, 4, kFailed, false, 0},
      {"blob B copy: empty blob", 0x502e, U16(1), 4, kFailed, false, 0},
      {"separate jobs: 9 bytes", 0x5030, Bytes(9, 0), 0, kFailed, false, 0},
      {"cover page: a 3-byte output", 0x5040, {}, 3, kFailed, false, 0},
      {"blob E size: a 3-byte output", 0x5042, U16(0), 3, kFailed, false, 0},
      {"spooler job ID: a larger output", 0x5043, {}, 8, 1, true, 0},
      {"page event: a 3-byte input", 0x5044, {1, 0, 0}, 4, kFailed, false, 0},
      {"locale: 3 bytes", 0x5100, Cat({U16(1), {0}}), 0, kFailed, false, 0},
      {"locale: 1", 0x5100, U16(1), 0, 1, false, 0},
  };
  for (const Case& c : cases) {
    Bytes out(c.out, kUnwritten);
    SetLastError(0);
    const ULONG result = GFX_Escape(pdev_, c.code, static_cast<ULONG>(c.in.size()), c.in.empty() ? nullptr : c.in.data(),
                                    static_cast<ULONG>(c.out), c.out == 0 ? nullptr : out.data());
    EXPECT_EQ(result, c.result) << c.what;
    if (c.out != 0) {
      EXPECT_EQ(out != Bytes(c.out, kUnwritten), c.writes) << c.what;
    }
    if (c.lastError != 0) {
      EXPECT_EQ(GetLastError(), c.lastError) << c.what;
    }
  }
}

// Every code the driver answers, with every input and output size that is
// right or one off for any code, and contents that are empty, all ones,
// self-consistent (a leading size naming the bytes sent) or a selector of 1.
// Nothing may be read or written outside the buffers passed.
TEST_F(EscapeInputsTest, NoSizeOrContentMakesAnEscapeLeaveItsBuffers) {
  const ULONG codes[] = {ESC_QUERYESCSUPPORT, ESC_SETCOPYCOUNT, ESC_PASSTHROUGH, ESC_LANGUAGE, ESC_APP_CONTROL,
                         ESC_APP_IMAGE, ESC_APP_COLOUR, ESC_APP_DOCUMENT, ESC_APP_KEEP_BLOB,
                         0x5001, 0x5002, 0x5003, 0x5004, 0x5005, 0x5006, 0x5007, 0x5008, 0x5009, 0x500a, 0x500b,
                         0x500c, 0x500d, 0x5010, 0x5020, 0x5021, 0x5023, 0x5024, 0x5025, 0x5028, 0x5029, 0x502a,
                         0x502b, 0x502c, 0x502d, 0x502e, 0x502f, 0x5030, 0x5031, 0x5032, 0x5040, 0x5041, 0x5042,
                         0x5043, 0x5044, 0x5100};
  const size_t inSizes[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 16, 17, 39, 40, 41, 100, 767, 768, 769, 2111,
                            2112, 5452, 5872};
  const size_t outSizes[] = {0, 1, 2, 3, 4, 5, 11, 12, 13, 17, 18, 43, 44, 767, 768, 5452, 5872};
  constexpr size_t kGuard = 16;
  for (int contents = 0; contents < 4; ++contents) {
    for (size_t inSize : inSizes) {
      // Exactly inSize bytes on the heap, so that a read past them is seen.
      std::unique_ptr<BYTE[]> in(inSize != 0 ? new BYTE[inSize] : nullptr);
      for (size_t i = 0; i < inSize; ++i) {
        switch (contents) {
          case 0: in[i] = 0; break;
          case 1: in[i] = 0xFF; break;
          case 2: in[i] = i < 4 ? BYTE(inSize >> (8 * i)) : BYTE(i * 7); break;
          default: in[i] = i == 0 ? 1 : 0; break;
        }
      }
      for (ULONG code : codes) {
        for (size_t outSize : outSizes) {
          Bytes out(outSize + kGuard, kUnwritten);
          // Each call starts outside the batch bracket, with the
          // application escapes on, so that every handler reads its input.
          pdev_->layout.escapeState[1] = 0;
          pdev_->appEscapes.on = 1;
          GFX_Escape(pdev_, code, static_cast<ULONG>(inSize), in.get(), static_cast<ULONG>(outSize),
                     outSize == 0 ? nullptr : out.data());
          for (size_t g = 0; g < kGuard; ++g) {
            ASSERT_EQ(out[outSize + g], kUnwritten)
                << std::hex << "code 0x" << code << std::dec << ", input " << inSize << " bytes (contents " << contents
                << "), output " << outSize << " bytes: written past the output";
          }
        }
      }
    }
  }
}

}  // namespace
