// pclglyphset: the glyph set of the Shift-JIS device fonts as the resource
// module keeps it (resource 260 of type 6), from the C library's
// conversion of code page 932.
//
//   pclglyphset <output file>
//
// Layout, little-endian: four 32-bit values (size of the whole resource,
// flags, number of glyphs, number of runs); then for each run its first
// character and its count (16-bit each); then the glyph handles of all
// runs in order, 16-bit each. A glyph's handle is the code the device font
// prints: the byte itself for a single-byte character, lead byte x 256 +
// trail byte for a double-byte one. Where code page 932 maps several codes
// to one character, the first code counts; the user-defined area (private
// use characters) is left out, as device fonts carry no such glyphs.
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kFlags16BitHandles = 0x4;  // the glyph handles are 16-bit codes

// The character of one code, or 0 when the code page has none.
uint32_t Decode(iconv_t cd, const unsigned char* bytes, size_t n) {
  char in[2] = {static_cast<char>(bytes[0]), n > 1 ? static_cast<char>(bytes[1]) : '\0'};
  char out[8] = {};
  char* ip = in;
  char* op = out;
  size_t il = n, ol = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0 || ol != 4) return 0;
  const uint32_t c = static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8 |
                     static_cast<unsigned char>(out[2]) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(out[3])) << 24;
  const bool privateUse = c >= 0xE000 && c <= 0xF8FF;
  return c <= 0xFFFF && !privateUse ? c : 0;
}

void Put16(std::string* out, uint32_t v) {
  out->push_back(static_cast<char>(v & 0xFF));
  out->push_back(static_cast<char>(v >> 8 & 0xFF));
}
void Put32(std::string* out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pclglyphset <output file>\n");
    return 2;
  }
  iconv_t cd = iconv_open("UTF-32LE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::fprintf(stderr, "pclglyphset: the C library has no code page 932\n");
    return 1;
  }
  std::map<uint32_t, uint32_t> codes;  // character -> code
  for (uint32_t b = 0x20; b <= 0xFF; ++b) {
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    if (!lead) {
      const unsigned char one[1] = {static_cast<unsigned char>(b)};
      const uint32_t c = Decode(cd, one, 1);
      if (c != 0) codes.emplace(c, b);
      continue;
    }
    for (uint32_t t = 0x40; t <= 0xFC; ++t) {
      if (t == 0x7F) continue;
      const unsigned char two[2] = {static_cast<unsigned char>(b), static_cast<unsigned char>(t)};
      const uint32_t c = Decode(cd, two, 2);
      if (c != 0) codes.emplace(c, b << 8 | t);
    }
  }
  iconv_close(cd);

  std::vector<std::pair<uint32_t, uint32_t>> runs;  // first character, count
  uint32_t previous = 0;
  for (const auto& entry : codes) {
    if (!runs.empty() && entry.first == previous + 1 && runs.back().second < 0xFFFF) {
      ++runs.back().second;
    } else {
      runs.emplace_back(entry.first, 1);
    }
    previous = entry.first;
  }
  const uint32_t size = 16 + 4 * static_cast<uint32_t>(runs.size()) + 2 * static_cast<uint32_t>(codes.size());
  std::string out;
  Put32(&out, size);
  Put32(&out, kFlags16BitHandles);
  Put32(&out, static_cast<uint32_t>(codes.size()));
  Put32(&out, static_cast<uint32_t>(runs.size()));
  for (const auto& run : runs) {
    Put16(&out, run.first);
    Put16(&out, run.second);
  }
  for (const auto& entry : codes) Put16(&out, entry.second);
  FILE* f = std::fopen(argv[1], "wb");
  if (f == nullptr || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "pclglyphset: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("%zu glyphs in %zu runs, %u bytes\n", codes.size(), runs.size(), size);
  return 0;
}
