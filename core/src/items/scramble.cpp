// Reversible scrambling of the few texts the driver stores obscured (pass
// codes, account texts): an exclusive-or with a 32-bit key, then Base64.
// Every library that reads or writes those items links this one file, so
// they all agree on the key and the encoding.

#include "core/scramble.h"

#include <cstring>
#include <new>

#include "win/error.h"
#include "win/registry.h"

namespace {

// The built-in scramble key, used unless the machine's driver key holds a
// "ScrambleKey" value. It is the one place the value lives.
constexpr uint32_t kBuiltInScrambleKey = 0x5A3C96E1u;

// The machine-wide driver key and the value that overrides the built-in key.
constexpr const char16_t* kDriverKey = u"Software\\Oskam Vantrel\\QZ KRT Printer Driver";
constexpr const char16_t* kScrambleKeyValue = u"ScrambleKey";

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';

// The 6-bit value of a Base64 character, -1 for one outside the alphabet.
int Base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool IsBase64Blank(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }

// A scratch block that holds scrambled bytes for a moment; cleared before
// it is given back so that no copy of the text outlives the call.
class ScratchBlock {
 public:
  explicit ScratchBlock(size_t bytes) : bytes_(bytes), data_(new (std::nothrow) unsigned char[bytes]()) {}
  ~ScratchBlock() {
    if (data_) {
      volatile unsigned char* p = data_;
      for (size_t i = 0; i < bytes_; ++i) p[i] = 0;
      delete[] data_;
    }
  }
  ScratchBlock(const ScratchBlock&) = delete;
  ScratchBlock& operator=(const ScratchBlock&) = delete;
  unsigned char* get() const { return data_; }

 private:
  size_t bytes_;
  unsigned char* data_;
};

}  // namespace

extern "C" {

uint32_t UTIL_GetScrambleKey(void) {
  uint32_t key = kBuiltInScrambleKey;
  HKEY driverKey = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kDriverKey, 0, KEY_QUERY_VALUE, &driverKey) != ERROR_SUCCESS) {
    return key;
  }
  DWORD type = REG_NONE;
  BYTE data[8] = {};
  DWORD bytes = sizeof(data);
  if (RegQueryValueExW(driverKey, kScrambleKeyValue, nullptr, &type, data, &bytes) == ERROR_SUCCESS &&
      type == REG_DWORD && bytes == 4) {
    key = static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
          static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
  }
  RegCloseKey(driverKey);
  return key;
}

int32_t UTIL_XorScramble(const void* input, int32_t inputBytes, void* output, int32_t* outputBytes,
                         int32_t outputSize) {
  if (outputBytes) *outputBytes = 0;
  if (!input || !output || !outputBytes) return -1;
  if (inputBytes < 1 || outputSize < 1) return -2;

  const uint32_t key = UTIL_GetScrambleKey();
  const unsigned char keyBytes[4] = {static_cast<unsigned char>(key), static_cast<unsigned char>(key >> 8),
                                     static_cast<unsigned char>(key >> 16), static_cast<unsigned char>(key >> 24)};
  const unsigned char* in = static_cast<const unsigned char*>(input);
  unsigned char* out = static_cast<unsigned char*>(output);

  // Byte by byte with the key's bytes in little-endian order is the same as
  // the 32-bit exclusive-or of each little-endian group; input and output may
  // be the same block.
  int32_t done = 0;
  while (done < inputBytes) {
    const int32_t group = inputBytes - done < 4 ? inputBytes - done : 4;
    if (group > outputSize - done) {
      *outputBytes = done;
      return -3;
    }
    for (int32_t i = 0; i < group; ++i) out[done + i] = in[done + i] ^ keyBytes[i];
    done += group;
  }
  *outputBytes = done;
  return 0;
}

int32_t UTIL_Base64Encode(const void* input, int32_t inputBytes, char* output, int32_t* outputChars,
                          int32_t outputSize) {
  if (outputChars) *outputChars = 0;
  if (!input || !output || !outputChars) return -1;
  if (inputBytes < 1 || outputSize < 1) return -2;
  const int64_t needed = (static_cast<int64_t>(inputBytes) + 2) / 3 * 4;
  if (needed > outputSize) return -3;

  const unsigned char* in = static_cast<const unsigned char*>(input);
  int32_t o = 0;
  for (int32_t i = 0; i < inputBytes; i += 3) {
    const int32_t left = inputBytes - i;
    const uint32_t b0 = in[i];
    const uint32_t b1 = left > 1 ? in[i + 1] : 0;
    const uint32_t b2 = left > 2 ? in[i + 2] : 0;
    const uint32_t triple = b0 << 16 | b1 << 8 | b2;
    output[o++] = kAlphabet[(triple >> 18) & 0x3F];
    output[o++] = kAlphabet[(triple >> 12) & 0x3F];
    output[o++] = left > 1 ? kAlphabet[(triple >> 6) & 0x3F] : kPad;
    output[o++] = left > 2 ? kAlphabet[triple & 0x3F] : kPad;
  }
  *outputChars = o;
  return 0;
}

int32_t UTIL_Base64Decode(const char* input, int32_t inputChars, void* output, int32_t* outputBytes,
                          int32_t outputSize) {
  if (outputBytes) *outputBytes = 0;
  if (!input || !output || !outputBytes) return -1;
  if (inputChars < 1 || outputSize < 1) return -2;
  const int64_t needed = (static_cast<int64_t>(inputChars) + 3) / 4 * 3;
  if (needed > outputSize) return -3;

  unsigned char* out = static_cast<unsigned char*>(output);
  int32_t o = 0;
  uint32_t quad = 0;
  int held = 0;  // characters in `quad`
  for (int32_t i = 0; i < inputChars; ++i) {
    const unsigned char c = static_cast<unsigned char>(input[i]);
    if (c == 0 || c == kPad) break;
    if (IsBase64Blank(c)) continue;
    const int v = Base64Value(c);
    if (v < 0) {
      *outputBytes = 0;
      return -4;
    }
    quad = quad << 6 | static_cast<uint32_t>(v);
    if (++held == 4) {
      // The size check above already covers every group; this one keeps the
      // promise even if that arithmetic is ever changed.
      if (o + 3 > outputSize) return -3;
      out[o++] = static_cast<unsigned char>(quad >> 16);
      out[o++] = static_cast<unsigned char>(quad >> 8);
      out[o++] = static_cast<unsigned char>(quad);
      quad = 0;
      held = 0;
    }
  }
  if (held == 1) {
    // Six bits make no byte: the text was cut or is not Base64.
    *outputBytes = 0;
    return -4;
  }
  if (held > 1) {
    quad <<= 6 * (4 - held);
    const int bytes = held - 1;
    if (o + bytes > outputSize) return -3;
    out[o++] = static_cast<unsigned char>(quad >> 16);
    if (bytes > 1) out[o++] = static_cast<unsigned char>(quad >> 8);
  }
  *outputBytes = o;
  return 0;
}

int32_t UTIL_Base64EncodedSize(int32_t inputBytes) {
  if (inputBytes < 0) return -10;
  const int64_t size = (static_cast<int64_t>(inputBytes) + 2) / 3 * 4 + 1;
  if (size > INT32_MAX) return -10;
  return static_cast<int32_t>(size);
}

int32_t UTIL_ScrambleEncode(const void* input, int32_t inputBytes, char* output, int32_t* outputChars,
                            int32_t outputSize) {
  if (outputChars) *outputChars = 0;
  if (!input || !output || !outputChars) return -1;
  if (inputBytes < 1 || outputSize < 1) return -2;
  ScratchBlock scrambled(static_cast<size_t>(inputBytes) + 1);
  if (!scrambled.get()) return -10;
  int32_t scrambledBytes = 0;
  int32_t rc = UTIL_XorScramble(input, inputBytes, scrambled.get(), &scrambledBytes, inputBytes);
  if (rc != 0) return rc;
  return UTIL_Base64Encode(scrambled.get(), scrambledBytes, output, outputChars, outputSize);
}

int32_t UTIL_DecodeUnscramble(const char* input, int32_t inputChars, void* output, int32_t* outputBytes,
                              int32_t outputSize) {
  if (outputBytes) *outputBytes = 0;
  if (!input || !output || !outputBytes) return -1;
  if (inputChars < 1 || outputSize < 1) return -2;
  // Room for every group the decoder may write, even for a text too short
  // to hold one (it then refuses the text instead of failing for room).
  int64_t scratchSize = static_cast<int64_t>(inputChars) + 1;
  const int64_t decodeRoom = (static_cast<int64_t>(inputChars) + 3) / 4 * 3;
  if (decodeRoom > scratchSize) scratchSize = decodeRoom;
  if (scratchSize > INT32_MAX) return -10;
  ScratchBlock decoded(static_cast<size_t>(scratchSize));
  if (!decoded.get()) return -10;
  int32_t decodedBytes = 0;
  int32_t rc = UTIL_Base64Decode(input, inputChars, decoded.get(), &decodedBytes, static_cast<int32_t>(scratchSize));
  if (rc != 0) return rc;
  return UTIL_XorScramble(decoded.get(), decodedBytes, output, outputBytes, outputSize);
}

}  // extern "C"
