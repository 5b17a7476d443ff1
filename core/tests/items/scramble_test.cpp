#include "core/scramble.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/registry.h"

namespace {

constexpr uint32_t kBuiltInKey = 0x5A3C96E1u;
constexpr unsigned char kSentinel = 0xCC;

class ScrambleTest : public pcltest::SysRootTest {
 protected:
  static void SetKeyValue(DWORD type, const void* data, DWORD bytes) {
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Oskam Vantrel\\QZ KRT Printer Driver", 0,
                                             nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, u"ScrambleKey", 0, type, static_cast<const BYTE*>(data), bytes));
    RegCloseKey(key);
  }
};

TEST_F(ScrambleTest, BuiltInKeyGivesLittleEndianGroupsAndShortTail) {
  EXPECT_EQ(kBuiltInKey, UTIL_GetScrambleKey());
  const unsigned char zeros[7] = {};
  unsigned char out[8];
  std::memset(out, kSentinel, sizeof(out));
  int32_t written = -1;
  ASSERT_EQ(0, UTIL_XorScramble(zeros, 7, out, &written, 8));
  EXPECT_EQ(7, written);
  const unsigned char expected[8] = {0xE1, 0x96, 0x3C, 0x5A, 0xE1, 0x96, 0x3C, kSentinel};
  EXPECT_EQ(0, std::memcmp(expected, out, 8));
}

TEST_F(ScrambleTest, XorIsItsOwnInverseForEveryTailLength) {
  const std::string plain = "QZ-pass:9";
  for (int32_t n = 1; n <= static_cast<int32_t>(plain.size()); ++n) {
    SCOPED_TRACE(n);
    std::vector<unsigned char> once(n), twice(n);
    int32_t a = 0, b = 0;
    ASSERT_EQ(0, UTIL_XorScramble(plain.data(), n, once.data(), &a, n));
    ASSERT_EQ(0, UTIL_XorScramble(once.data(), n, twice.data(), &b, n));
    EXPECT_EQ(n, a);
    EXPECT_EQ(n, b);
    EXPECT_NE(0, std::memcmp(plain.data(), once.data(), n));
    EXPECT_EQ(0, std::memcmp(plain.data(), twice.data(), n));
  }
  // In place, too.
  unsigned char buf[3] = {'a', 'b', 'c'};
  int32_t n = 0;
  ASSERT_EQ(0, UTIL_XorScramble(buf, 3, buf, &n, 3));
  ASSERT_EQ(0, UTIL_XorScramble(buf, 3, buf, &n, 3));
  EXPECT_EQ(0, std::memcmp(buf, "abc", 3));
}

TEST_F(ScrambleTest, XorResultCodes) {
  const unsigned char in[7] = {1, 2, 3, 4, 5, 6, 7};
  unsigned char out[8];
  int32_t n = 99;
  EXPECT_EQ(-1, UTIL_XorScramble(nullptr, 7, out, &n, 8));
  EXPECT_EQ(-1, UTIL_XorScramble(in, 7, nullptr, &n, 8));
  EXPECT_EQ(-1, UTIL_XorScramble(in, 7, out, nullptr, 8));
  EXPECT_EQ(-2, UTIL_XorScramble(in, 0, out, &n, 8));
  EXPECT_EQ(-2, UTIL_XorScramble(in, 7, out, &n, 0));

  // 7 bytes into 6: the first group fits, the 3-byte tail does not, and
  // nothing of it is written.
  std::memset(out, kSentinel, sizeof(out));
  n = 99;
  EXPECT_EQ(-3, UTIL_XorScramble(in, 7, out, &n, 6));
  EXPECT_EQ(4, n);
  EXPECT_EQ(kSentinel, out[4]);
  EXPECT_EQ(kSentinel, out[5]);
  // Not even the first group fits.
  EXPECT_EQ(-3, UTIL_XorScramble(in, 7, out, &n, 3));
  EXPECT_EQ(0, n);
}

TEST_F(ScrambleTest, KeyFromMachineSettingOnlyWhenFourByteDword) {
  const unsigned char zero[4] = {};
  unsigned char out[4];
  int32_t n = 0;

  const BYTE dword[4] = {0x04, 0x03, 0x02, 0x01};
  SetKeyValue(REG_DWORD, dword, 4);
  EXPECT_EQ(0x01020304u, UTIL_GetScrambleKey());
  ASSERT_EQ(0, UTIL_XorScramble(zero, 4, out, &n, 4));
  EXPECT_EQ(0, std::memcmp(dword, out, 4));

  struct Case {
    const char* what;
    DWORD type;
    std::vector<BYTE> data;
  };
  const Case ignored[] = {
      {"binary", REG_BINARY, {0x04, 0x03, 0x02, 0x01}},
      {"text", REG_SZ, {'1', 0, 0, 0}},
      {"eight bytes", REG_DWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"two bytes", REG_DWORD, {1, 2}},
  };
  for (const Case& c : ignored) {
    SCOPED_TRACE(c.what);
    SetKeyValue(c.type, c.data.data(), static_cast<DWORD>(c.data.size()));
    EXPECT_EQ(kBuiltInKey, UTIL_GetScrambleKey());
  }
}

// RFC 4648, section 10.
struct Vector {
  const char* plain;
  const char* encoded;
};
const Vector kRfcVectors[] = {
    {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

TEST_F(ScrambleTest, Base64MatchesRfcVectorsBothWays) {
  for (const Vector& v : kRfcVectors) {
    SCOPED_TRACE(v.plain);
    const int32_t n = static_cast<int32_t>(std::strlen(v.plain));
    const int32_t size = static_cast<int32_t>(std::strlen(v.encoded));
    std::string out(size + 1, '\x7f');
    int32_t chars = 0;
    ASSERT_EQ(0, UTIL_Base64Encode(v.plain, n, out.data(), &chars, size));
    EXPECT_EQ(size, chars);
    EXPECT_EQ(v.encoded, out.substr(0, chars));
    EXPECT_EQ('\x7f', out[size]) << "no terminator is written";

    std::vector<unsigned char> back((size + 3) / 4 * 3, kSentinel);
    int32_t bytes = 0;
    ASSERT_EQ(0, UTIL_Base64Decode(v.encoded, size, back.data(), &bytes, static_cast<int32_t>(back.size())));
    ASSERT_EQ(n, bytes);
    EXPECT_EQ(0, std::memcmp(v.plain, back.data(), n));
    for (size_t i = n; i < back.size(); ++i) EXPECT_EQ(kSentinel, back[i]);
  }
  // The empty text of the vectors is no input for these routines: callers
  // store an empty text as it is.
  char out[4];
  int32_t n = 0;
  EXPECT_EQ(-2, UTIL_Base64Encode("", 0, out, &n, 4));
  EXPECT_EQ(-2, UTIL_Base64Decode("", 0, out, &n, 4));
}

TEST_F(ScrambleTest, Base64EncodeRoomAndArguments) {
  char out[8];
  std::memset(out, 0x7f, sizeof(out));
  int32_t n = 99;
  EXPECT_EQ(-3, UTIL_Base64Encode("fooba", 5, out, &n, 7));
  EXPECT_EQ(0, n);
  for (char c : out) EXPECT_EQ(0x7f, c);
  EXPECT_EQ(0, UTIL_Base64Encode("fooba", 5, out, &n, 8));
  EXPECT_EQ(-1, UTIL_Base64Encode(nullptr, 5, out, &n, 8));
  EXPECT_EQ(-1, UTIL_Base64Encode("f", 1, nullptr, &n, 8));
  EXPECT_EQ(-1, UTIL_Base64Encode("f", 1, out, nullptr, 8));
  EXPECT_EQ(-2, UTIL_Base64Encode("f", 1, out, &n, 0));

  const int32_t sizes[][2] = {{0, 1}, {1, 5}, {2, 5}, {3, 5}, {4, 9}, {6, 9}, {7, 13}, {-1, -10}, {INT32_MAX, -10}};
  for (const auto& s : sizes) EXPECT_EQ(s[1], UTIL_Base64EncodedSize(s[0])) << s[0];
}

TEST_F(ScrambleTest, Base64DecodeSkipsBlanksStopsAtPadAndRefusesForeignCharacters) {
  struct Case {
    std::string text;
    int32_t result;
    const char* plain;
  };
  const Case cases[] = {
      {"Zm9v\r\nYmFy", 0, "foobar"},
      {" Z m\t9v\vY\fg", 0, "foob"},
      {"Zm8=ignored!", 0, "fo"},
      {std::string("Zm9v\0Zm9v", 9), 0, "foo"},
      {"====", 0, ""},
      {"Zm9*", -4, ""},
      {"Zm9vY", -4, ""},  // a lone last character makes no byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const int32_t chars = static_cast<int32_t>(c.text.size());
    std::vector<unsigned char> out((chars + 3) / 4 * 3, kSentinel);
    int32_t bytes = 99;
    ASSERT_EQ(c.result, UTIL_Base64Decode(c.text.data(), chars, out.data(), &bytes, static_cast<int32_t>(out.size())));
    ASSERT_EQ(static_cast<int32_t>(std::strlen(c.plain)), bytes);
    EXPECT_EQ(0, std::memcmp(c.plain, out.data(), bytes));
  }

  unsigned char out[8];
  int32_t n = 0;
  EXPECT_EQ(-3, UTIL_Base64Decode("Zm9vYg==", 8, out, &n, 5));  // needs ((8 + 3) / 4) * 3 = 6
  EXPECT_EQ(0, UTIL_Base64Decode("Zm9vYg==", 8, out, &n, 6));
  EXPECT_EQ(-1, UTIL_Base64Decode(nullptr, 4, out, &n, 6));
  EXPECT_EQ(-2, UTIL_Base64Decode("Zm9v", 4, out, &n, 0));
}

TEST_F(ScrambleTest, ScrambleEncodeIsBase64OfXoredBytesAndRoundTrips) {
  const Vector golden[] = {{"abc", "gPRf"}, {"pass1234", "kfdPKdCkD24="}};
  for (const Vector& g : golden) {
    SCOPED_TRACE(g.plain);
    const int32_t n = static_cast<int32_t>(std::strlen(g.plain));
    const int32_t size = UTIL_Base64EncodedSize(n);
    std::string out(size, '\0');
    int32_t chars = 0;
    ASSERT_EQ(0, UTIL_ScrambleEncode(g.plain, n, out.data(), &chars, size));
    EXPECT_EQ(g.encoded, out.substr(0, chars));
  }

  for (int32_t n = 1; n <= 13; ++n) {
    SCOPED_TRACE(n);
    std::vector<unsigned char> plain(n);
    for (int32_t i = 0; i < n; ++i) plain[i] = static_cast<unsigned char>(0x20 + 7 * i);
    const int32_t size = UTIL_Base64EncodedSize(n);
    std::string encoded(size, '\0');
    int32_t chars = 0;
    ASSERT_EQ(0, UTIL_ScrambleEncode(plain.data(), n, encoded.data(), &chars, size));
    std::vector<unsigned char> back(chars / 4 * 3 + 1, kSentinel);
    int32_t bytes = 0;
    ASSERT_EQ(0, UTIL_DecodeUnscramble(encoded.data(), chars, back.data(), &bytes, static_cast<int32_t>(back.size())));
    ASSERT_EQ(n, bytes);
    EXPECT_EQ(0, std::memcmp(plain.data(), back.data(), n));
  }

  char out[16];
  int32_t n = 0;
  EXPECT_EQ(-3, UTIL_ScrambleEncode("abcd", 4, out, &n, 7));
  EXPECT_EQ(-2, UTIL_ScrambleEncode("abcd", 0, out, &n, 16));
  EXPECT_EQ(-1, UTIL_ScrambleEncode(nullptr, 4, out, &n, 16));
  unsigned char back[2];
  EXPECT_EQ(-3, UTIL_DecodeUnscramble("gPRf", 4, back, &n, 2));  // 3 bytes into 2
  EXPECT_EQ(-4, UTIL_DecodeUnscramble("g", 1, back, &n, 2));
}

}  // namespace
