// Small ICC profiles built byte by byte for the colour tests (and the fuzz
// target's seeds): a header, a tag table, and the tags the transform reads.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace icctest {

using Bytes = std::vector<uint8_t>;

inline void Put32(Bytes& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v >> 24);
  b[at + 1] = static_cast<uint8_t>(v >> 16);
  b[at + 2] = static_cast<uint8_t>(v >> 8);
  b[at + 3] = static_cast<uint8_t>(v);
}
inline void Append16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v >> 8));
  b.push_back(static_cast<uint8_t>(v));
}
inline void Append32(Bytes& b, uint32_t v) {
  Append16(b, v >> 16);
  Append16(b, v & 0xFFFF);
}
inline void AppendSig(Bytes& b, const char* s) { b.insert(b.end(), s, s + 4); }
inline uint32_t S15(double v) { return static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 65536.0))); }

// "XYZ " tag of one XYZ number.
inline Bytes XyzTag(double x, double y, double z) {
  Bytes t;
  AppendSig(t, "XYZ ");
  Append32(t, 0);
  Append32(t, S15(x));
  Append32(t, S15(y));
  Append32(t, S15(z));
  return t;
}

// "curv" tag: count 1 with a u8.8 gamma.
inline Bytes GammaCurve(uint16_t gamma88) {
  Bytes t;
  AppendSig(t, "curv");
  Append32(t, 0);
  Append32(t, 1);
  Append16(t, gamma88);
  return t;
}

// "curv" tag with a table (count 0 for an empty table: identity).
inline Bytes TableCurve(const std::vector<uint16_t>& values) {
  Bytes t;
  AppendSig(t, "curv");
  Append32(t, 0);
  Append32(t, static_cast<uint32_t>(values.size()));
  for (uint16_t v : values) Append16(t, v);
  return t;
}

// Grid value of a lookup table: (r, g, b) in 0..1 -> three values in 0..1
// of the connection space's encoding.
using GridFunction = std::function<void(double r, double g, double b, double out[3])>;

// "mft2" tag: identity input and output tables of `entries` entries, a grid
// of n points a dimension sampled from `f`.
inline Bytes Mft2(int n, int entries, const GridFunction& f) {
  Bytes t;
  AppendSig(t, "mft2");
  Append32(t, 0);
  t.push_back(3);
  t.push_back(3);
  t.push_back(static_cast<uint8_t>(n));
  t.push_back(0);
  for (int i = 0; i < 9; ++i) Append32(t, i % 4 == 0 ? 0x10000 : 0);
  Append16(t, static_cast<uint32_t>(entries));
  Append16(t, static_cast<uint32_t>(entries));
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < entries; ++i) Append16(t, static_cast<uint32_t>(std::lround(65535.0 * i / (entries - 1))));
  for (int r = 0; r < n; ++r)
    for (int g = 0; g < n; ++g)
      for (int b = 0; b < n; ++b) {
        double v[3];
        f(r / double(n - 1), g / double(n - 1), b / double(n - 1), v);
        for (double x : v) Append16(t, static_cast<uint32_t>(std::lround(std::fmin(1.0, std::fmax(0.0, x)) * 65535.0)));
      }
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < entries; ++i) Append16(t, static_cast<uint32_t>(std::lround(65535.0 * i / (entries - 1))));
  return t;
}

// "mft1" tag: identity tables, a grid of n points.
inline Bytes Mft1(int n, const GridFunction& f) {
  Bytes t;
  AppendSig(t, "mft1");
  Append32(t, 0);
  t.push_back(3);
  t.push_back(3);
  t.push_back(static_cast<uint8_t>(n));
  t.push_back(0);
  for (int i = 0; i < 9; ++i) Append32(t, i % 4 == 0 ? 0x10000 : 0);
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 256; ++i) t.push_back(static_cast<uint8_t>(i));
  for (int r = 0; r < n; ++r)
    for (int g = 0; g < n; ++g)
      for (int b = 0; b < n; ++b) {
        double v[3];
        f(r / double(n - 1), g / double(n - 1), b / double(n - 1), v);
        for (double x : v) t.push_back(static_cast<uint8_t>(std::lround(std::fmin(1.0, std::fmax(0.0, x)) * 255.0)));
      }
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 256; ++i) t.push_back(static_cast<uint8_t>(i));
  return t;
}

struct Profile {
  std::string deviceClass = "mntr";
  std::string space = "RGB ";
  std::string pcs = "XYZ ";
  std::string magic = "acsp";
  std::vector<std::pair<std::string, Bytes>> tags;

  Profile& Tag(const std::string& sig, Bytes data) {
    tags.emplace_back(sig, std::move(data));
    return *this;
  }
  Bytes Build() const {
    const size_t table = 132 + 12 * tags.size();
    Bytes b(table, 0);
    b[8] = 2;
    b[9] = 0x10;
    std::copy(deviceClass.begin(), deviceClass.begin() + 4, b.begin() + 12);
    std::copy(space.begin(), space.begin() + 4, b.begin() + 16);
    std::copy(pcs.begin(), pcs.begin() + 4, b.begin() + 20);
    std::copy(magic.begin(), magic.begin() + 4, b.begin() + 36);
    Put32(b, 128, static_cast<uint32_t>(tags.size()));
    for (size_t i = 0; i < tags.size(); ++i) {
      while (b.size() % 4) b.push_back(0);
      const size_t entry = 132 + 12 * i;
      std::copy(tags[i].first.begin(), tags[i].first.begin() + 4, b.begin() + entry);
      Put32(b, entry + 4, static_cast<uint32_t>(b.size()));
      Put32(b, entry + 8, static_cast<uint32_t>(tags[i].second.size()));
      b.insert(b.end(), tags[i].second.begin(), tags[i].second.end());
    }
    Put32(b, 0, static_cast<uint32_t>(b.size()));
    return b;
  }
};

// The sRGB primaries adapted to D50 (as an ICC profile holds them), a D50
// white and one gamma for the three curves.
inline Profile SrgbLikeMatrixProfile(uint16_t gamma88 = 0x0233) {
  Profile p;
  p.Tag("rXYZ", XyzTag(0.4361, 0.2225, 0.0139))
      .Tag("gXYZ", XyzTag(0.3851, 0.7169, 0.0971))
      .Tag("bXYZ", XyzTag(0.1431, 0.0606, 0.7141))
      .Tag("wtpt", XyzTag(0.9642, 1.0, 0.8249))
      .Tag("rTRC", GammaCurve(gamma88))
      .Tag("gTRC", GammaCurve(gamma88))
      .Tag("bTRC", GammaCurve(gamma88));
  return p;
}

}  // namespace icctest
