// The colour-matching engine: ICC profiles read from memory, presets, the
// transform's application, and the grey tables. Reading a profile file is
// in profile_file.cpp.
#include "colour/profile_xform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "win/heap.h"

namespace {

// ---- the fixed constants ----

const double kXyzToSrgb[9] = {3.241, -1.5374, -0.4986, -0.9692, 1.876, 0.0416, 0.0556, -0.204, 1.057};
// The cone response of the white adaptation: the inverse of the Bradford
// matrix (0.8951, 0.2664, -0.1614), (-0.7502, 1.7135, 0.0367), (0.0389,
// -0.0685, 1.0296), at full double precision. CLR_AdaptationMatrix inverts
// it back into the Bradford matrix, so that a white is adapted exactly as
// independent colour engines adapt it: a D50 profile of the sRGB primaries
// then maps to sRGB as the identity.
const double kCone[9] = {0.98699290546671214,    -0.1470542564209901,   0.15996265166373125,
                         0.4323052697233945,     0.51836027153677755,   0.049291228212855615,
                         -0.0085286645751773311, 0.040042821654084862, 0.96848669578754998};
// Chromaticity of the D65 white that sRGB uses. CLR_AdaptationMatrix adapts towards it and also
// takes it as the source when a profile's white sums to zero.
const double kD65x = 0.3127035830618893;
const double kD65y = 0.32902313032606195;
// XYZ of the D50 white to which the profile connection space is relative.
const double kD50[3] = {0.9642, 1, 0.8249};

// The matrix rows give X, Y and Z and its columns red, green and blue, so each Y row sums to about
// 1.
struct Preset {
  DWORD temperature;
  double rgbToXyz[9];
  bool whitePreserve;
};
const Preset kPresets[] = {
    {5000, {0.4333, 0.3961, 0.1349, 0.2178, 0.7125, 0.0697, 0.0147, 0.0911, 0.7236}, true},
    {6500, {0.4124, 0.3576, 0.1805, 0.2126, 0.7152, 0.0722, 0.0193, 0.1192, 0.9505}, false},
    {9300, {0.3918, 0.3208, 0.2368, 0.2074, 0.7177, 0.0749, 0.0249, 0.1534, 1.2275}, true},
};

// ---- big-endian reads inside a bounded block ----

struct Bytes {
  const BYTE* data;
  size_t size;
  // Compares with the space left instead of adding offset and count, which could wrap. In a block
  // of 100 bytes, offset 90 leaves 10, so a count of 20 is refused.
  bool Has(size_t offset, size_t count) const { return offset <= size && count <= size - offset; }
  // The readers below do not check bounds themselves; a caller must have covered the range with
  // Has.
  uint32_t U32(size_t o) const {
    return static_cast<uint32_t>(data[o]) << 24 | static_cast<uint32_t>(data[o + 1]) << 16 |
           static_cast<uint32_t>(data[o + 2]) << 8 | data[o + 3];
  }
  uint16_t U16(size_t o) const { return static_cast<uint16_t>(data[o] << 8 | data[o + 1]); }
  // Signed 16.16 fixed point: 0x0000F6D6 is 63190 / 65536, about 0.9642.
  double S15(size_t o) const { return static_cast<int32_t>(U32(o)) / 65536.0; }
  bool Sig(size_t o, const char* s) const { return std::memcmp(data + o, s, 4) == 0; }
};

// Truncates towards zero. The value must stay below 32768 in size to fit a LONG, which the profile
// loader checks before it stores a matrix.
LONG ToFixed(double v) { return static_cast<LONG>(v * 65536.0); }

WORD Clamp16(double v) {
  // Written as a negated comparison because NaN fails every comparison, and converting NaN to an
  // integer is undefined.
  if (!(v >= 1.0)) return 0;  // also NaN
  if (v >= 65535.0) return 65535;
  return static_cast<WORD>(v);
}

// Linear resampling of n source values (read through `at`) to m entries;
// the first and last are copied.
template <typename At>
void Resample(size_t n, At at, WORD* out, size_t m) {
  if (n == 1) {
    for (size_t k = 0; k < m; ++k) out[k] = at(0);
    return;
  }
  for (size_t k = 0; k < m; ++k) {
    if (k == 0) {
      out[k] = at(0);
      continue;
    }
    if (k == m - 1) {
      out[k] = at(n - 1);
      continue;
    }
    // Maps the output ends onto the source ends. With n = 2, m = 256 and source values 0 and
    // 65535, entry 128 lies at 128 / 255 and becomes 32896.
    const double pos = static_cast<double>(k) * (n - 1) / (m - 1);
    const size_t i = static_cast<size_t>(pos);
    const double f = pos - i;
    const double a = at(i), b = at(i + 1 < n ? i + 1 : i);
    out[k] = static_cast<WORD>(std::lround(a + (b - a) * f));
  }
}

// ---- curves ----

enum CurveResult { kCurveOk, kCurveOtherType, kCurveShort };

// A "curv" tag into 256 entries. Another curve type is not read (its
// layout is not a count and entries).
CurveResult ReadCurve(const Bytes& tag, WORD out[PROFILE_CURVE_ENTRIES]) {
  // Signature, reserved bytes and entry count fill the first 12 bytes; the 16-bit entries follow.
  if (!tag.Has(0, 12)) return kCurveShort;
  if (!tag.Sig(0, "curv")) return kCurveOtherType;
  const uint32_t count = tag.U32(8);
  if (!tag.Has(12, static_cast<size_t>(count) * 2)) return kCurveShort;
  // No entries means a linear curve. The factor 257 spreads 0 to 255 over exactly 0 to 65535.
  if (count == 0) {
    for (int i = 0; i < PROFILE_CURVE_ENTRIES; ++i) out[i] = static_cast<WORD>(i * 257);
  } else if (count == 1) {
    // A single entry is a gamma with 8 fractional bits: 0x0233 is 563 / 256, about 2.2.
    const double gamma = tag.U16(12) / 256.0;
    for (int i = 0; i < PROFILE_CURVE_ENTRIES; ++i) {
      const double v = std::pow(i / 255.0, gamma);
      out[i] = static_cast<WORD>(std::lround(65535.0 * std::min(1.0, std::max(0.0, v))));
    }
  } else {
    Resample(count, [&](size_t i) { return tag.U16(12 + 2 * i); }, out, PROFILE_CURVE_ENTRIES);
  }
  return kCurveOk;
}

// ---- lookup tables ----

// One of the two lookup-table layouts, taken apart.
struct Lut {
  bool sixteen;
  size_t grid;              // grid points a dimension
  size_t inEntries, outEntries;
  size_t inOffset, gridOffset, outOffset;  // inside the tag
};

enum LutResult { kLutOk, kLutUnusable, kLutShort };

LutResult ParseLut(const Bytes& tag, Lut* lut) {
  // The 8-bit layout has its curves from byte 48 on, but it needs far more than 52 bytes anyway,
  // so one test serves both layouts.
  if (!tag.Has(0, 52)) return kLutShort;
  lut->sixteen = tag.Sig(0, "mft2");
  if (!lut->sixteen && !tag.Sig(0, "mft1")) return kLutUnusable;
  // Only a three-channel table in and out has the layout read here.
  if (tag.data[8] != 3 || tag.data[9] != 3) return kLutUnusable;
  lut->grid = tag.data[10];
  // Tetrahedral needs two neighbouring points in each dimension; with fewer, its n - 2 would go
  // below zero.
  if (lut->grid < 2) return kLutUnusable;
  const size_t unit = lut->sixteen ? 2 : 1;
  if (lut->sixteen) {
    lut->inEntries = tag.U16(48);
    lut->outEntries = tag.U16(50);
    if (lut->inEntries < 2 || lut->inEntries > 4096 || lut->outEntries < 2 || lut->outEntries > 4096)
      return kLutUnusable;
    lut->inOffset = 52;
  } else {
    lut->inEntries = lut->outEntries = 256;
    lut->inOffset = 48;
  }
  lut->gridOffset = lut->inOffset + 3 * lut->inEntries * unit;
  // The grid size comes from one byte, so the product is at most 255 x 255 x 255 x 6, about 99
  // million, and fits 32 bits.
  const size_t gridBytes = lut->grid * lut->grid * lut->grid * 3 * unit;
  lut->outOffset = lut->gridOffset + gridBytes;
  // Input curves, grid and output curves lie one after another, so testing the last block covers
  // all three. An 8-bit table of 17 points has its grid at 816 and its output curves at 15555, and
  // needs 16323 bytes.
  if (!tag.Has(lut->outOffset, 3 * lut->outEntries * unit)) return kLutShort;
  return kLutOk;
}

WORD LutValue(const Bytes& tag, const Lut& lut, size_t offset, size_t index) {
  // 8-bit values count as the high byte of a 16-bit value.
  return lut.sixteen ? tag.U16(offset + 2 * index) : static_cast<WORD>(tag.data[offset + index] << 8);
}

// Tetrahedral interpolation of a grid of n points a dimension (values read
// through `at(r, g, b, channel)`) at a point given in grid units.
template <typename At>
void Tetrahedral(size_t n, At at, const double p[3], double out[3]) {
  size_t base[3];
  double f[3];
  for (int i = 0; i < 3; ++i) {
    double v = std::min(std::max(p[i], 0.0), static_cast<double>(n - 1));
    size_t b = static_cast<size_t>(v);
    // A point on the upper edge uses the last cell with fraction 1, so that the r + 1, g + 1 and b
    // + 1 reads stay inside the grid. With n = 33, position 32 gives base 31.
    if (b >= n - 1) b = n - 2;
    base[i] = b;
    f[i] = v - b;
  }
  const size_t r = base[0], g = base[1], b = base[2];
  for (int c = 0; c < 3; ++c) {
    const double c000 = at(r, g, b, c), c111 = at(r + 1, g + 1, b + 1, c);
    double v;
    // The order of the fractions picks one of six tetrahedra. Each branch walks from corner 000 to
    // corner 111, taking the axis with the largest fraction first. Fractions 0.75, 0.5 and 0.25
    // weigh the corners 000, 100, 110 and 111 by 0.25 each. With equal fractions only 000 and 111
    // count, so the grey diagonal takes nothing from the coloured corners.
    if (f[0] >= f[1] && f[1] >= f[2]) {
      const double c100 = at(r + 1, g, b, c), c110 = at(r + 1, g + 1, b, c);
      v = c000 + f[0] * (c100 - c000) + f[1] * (c110 - c100) + f[2] * (c111 - c110);
    } else if (f[0] >= f[2] && f[2] >= f[1]) {
      const double c100 = at(r + 1, g, b, c), c101 = at(r + 1, g, b + 1, c);
      v = c000 + f[0] * (c100 - c000) + f[2] * (c101 - c100) + f[1] * (c111 - c101);
    } else if (f[2] >= f[0] && f[0] >= f[1]) {
      const double c001 = at(r, g, b + 1, c), c101 = at(r + 1, g, b + 1, c);
      v = c000 + f[2] * (c001 - c000) + f[0] * (c101 - c001) + f[1] * (c111 - c101);
    } else if (f[1] >= f[0] && f[0] >= f[2]) {
      const double c010 = at(r, g + 1, b, c), c110 = at(r + 1, g + 1, b, c);
      v = c000 + f[1] * (c010 - c000) + f[0] * (c110 - c010) + f[2] * (c111 - c110);
    } else if (f[1] >= f[2] && f[2] >= f[0]) {
      const double c010 = at(r, g + 1, b, c), c011 = at(r, g + 1, b + 1, c);
      v = c000 + f[1] * (c010 - c000) + f[2] * (c011 - c010) + f[0] * (c111 - c011);
    } else {
      const double c001 = at(r, g, b + 1, c), c011 = at(r, g + 1, b + 1, c);
      v = c000 + f[2] * (c001 - c000) + f[1] * (c011 - c001) + f[0] * (c111 - c011);
    }
    out[c] = v;
  }
}

WORD* AllocGrid() {
  HGLOBAL block = GlobalAlloc(GHND, PROFILE_GRID_ENTRIES * 3 * sizeof(WORD));
  return block == nullptr ? nullptr : static_cast<WORD*>(GlobalLock(block));
}

void FreeGrid(WORD* grid) {
  if (grid == nullptr) return;
  GlobalUnlock(grid);
  GlobalFree(grid);
}

// The 17^3 grid of linear sRGB from a lookup table: input curves into the
// transform, output curves resampled to 4,096 entries, the table sampled
// at the grid points, the connection space turned into linear sRGB.
bool BuildGrid(PROFILE_XFORM* xform, const Bytes& tag, const Lut& lut, bool lab, const double white[3]) {
  // The input curves are not baked into the grid. CLR_ApplyProfile runs each pixel through them
  // first, so the grid is indexed by curve output.
  for (int c = 0; c < 3; ++c) {
    const size_t offset = lut.inOffset + c * lut.inEntries * (lut.sixteen ? 2 : 1);
    Resample(lut.inEntries, [&](size_t i) { return LutValue(tag, lut, offset, i); }, xform->curves[c],
             PROFILE_CURVE_ENTRIES);
  }
  WORD localOut[3][PROFILE_ENCODE_ENTRIES];
  for (int c = 0; c < 3; ++c) {
    const size_t offset = lut.outOffset + c * lut.outEntries * (lut.sixteen ? 2 : 1);
    Resample(lut.outEntries, [&](size_t i) { return LutValue(tag, lut, offset, i); }, localOut[c],
             PROFILE_ENCODE_ENTRIES);
  }
  WORD* grid = AllocGrid();
  if (grid == nullptr) return false;
  const size_t n = lut.grid;
  // Red varies slowest and blue fastest, three values a point, which is the order of the table in
  // the profile.
  auto at = [&](size_t r, size_t g, size_t b, int c) -> double {
    return LutValue(tag, lut, lut.gridOffset, ((r * n + g) * n + b) * 3 + c);
  };
  double adapt[9];
  CLR_AdaptationMatrix(adapt, white);
  WORD* cell = grid;
  for (int r = 0; r <= 16; ++r) {
    for (int g = 0; g <= 16; ++g) {
      for (int b = 0; b <= 16; ++b, cell += 3) {
        // Spreads the 17 output points evenly over the table's n points: with n = 33, step 8 falls
        // on point 16.
        const double p[3] = {r / 16.0 * (n - 1), g / 16.0 * (n - 1), b / 16.0 * (n - 1)};
        double v[3];
        Tetrahedral(n, at, p, v);
        double pcs[3];
        for (int c = 0; c < 3; ++c) {
          // Brings a 16-bit value down to the 4,096 entries of the output curves: 65535 / 16 is
          // 4095.
          long idx = std::lround(v[c]) / 16;
          idx = std::min(std::max(idx, 0L), static_cast<long>(PROFILE_ENCODE_ENTRIES - 1));
          pcs[c] = localOut[c][idx];
        }
        double xyz[3];
        if (lab) {
          // Undoes the 16-bit Lab encoding in which 0xFF00 is L = 100 (65280 / 652.8) and 0x8000
          // is a or b = 0 (32768 / 256 - 128).
          CLR_LabToXYZ(pcs[0] / 652.8, pcs[1] / 256.0 - 128.0, pcs[2] / 256.0 - 128.0, kD50, xyz);
        } else {
          // In the XYZ encoding 0x8000 stands for 1.0.
          for (int c = 0; c < 3; ++c) xyz[c] = pcs[c] / 32768.0;
        }
        // Replaces the D50 white by the profile's own. A Lab white comes out of CLR_LabToXYZ as
        // D50, becomes exactly white[] here, and is then carried to D65 by adapt.
        xyz[0] *= white[0] / 0.9642;
        xyz[1] *= white[1];
        xyz[2] *= white[2] / 0.8249;
        for (int c = 0; c < 3; ++c) {
          const double linear = adapt[3 * c] * xyz[0] + adapt[3 * c + 1] * xyz[1] + adapt[3 * c + 2] * xyz[2];
          // Colours outside sRGB are cut to the 0 to 65535 range here, before CLR_ApplyProfile
          // interpolates between them.
          cell[c] = Clamp16(linear * 65535.0);
        }
      }
    }
  }
  // The transform holds the grid from here on; CLR_ResetProfile lets go of it before the next
  // load.
  xform->grid = grid;
  return true;
}

void StoreMatrix(PROFILE_XFORM* xform, const double m[9]) {
  for (int i = 0; i < 9; ++i) xform->matrix[i] = ToFixed(m[i]);
}

// Tetrahedral interpolation of 16-bit corner values with 12-bit fractions;
// a 12-bit result.
LONG Tetra12(const WORD* const corner[8], int c, LONG fr, LONG fg, LONG fb) {
  auto v = [&](int i) { return static_cast<int64_t>(corner[i][c]); };
  // Corners by index r << 2 | g << 1 | b.
  int64_t s;
  // The same six cases as in Tetrahedral, in integers. The corner weights sum to 4096.
  const int64_t c000 = v(0), c111 = v(7);
  if (fr >= fg && fg >= fb) {
    s = c000 * 4096 + fr * (v(4) - c000) + fg * (v(6) - v(4)) + fb * (c111 - v(6));
  } else if (fr >= fb && fb >= fg) {
    s = c000 * 4096 + fr * (v(4) - c000) + fb * (v(5) - v(4)) + fg * (c111 - v(5));
  } else if (fb >= fr && fr >= fg) {
    s = c000 * 4096 + fb * (v(1) - c000) + fr * (v(5) - v(1)) + fg * (c111 - v(5));
  } else if (fg >= fr && fr >= fb) {
    s = c000 * 4096 + fg * (v(2) - c000) + fr * (v(6) - v(2)) + fb * (c111 - v(6));
  } else if (fg >= fb && fb >= fr) {
    s = c000 * 4096 + fg * (v(2) - c000) + fb * (v(3) - v(2)) + fr * (c111 - v(3));
  } else {
    s = c000 * 4096 + fb * (v(1) - c000) + fg * (v(3) - v(1)) + fr * (c111 - v(3));
  }
  // Dividing by 4096 removes the weights and by a further 16 turns 16 bits into 12: corners of
  // 65535 throughout give 4095.
  return static_cast<LONG>(s >> 16);
}

BYTE Encode(LONG v) {
  // Matrix results can be negative or above 4095 for colours outside sRGB, so the index is limited
  // before the lookup.
  if (v < 0) v = 0;
  if (v > PROFILE_ENCODE_ENTRIES - 1) v = PROFILE_ENCODE_ENTRIES - 1;
  return CLR_EncodeTable()[v];
}

}  // namespace

extern "C" {

const BYTE* CLR_EncodeTable(void) {
  static BYTE table[PROFILE_ENCODE_ENTRIES];
  // The initialiser of a static local runs once, on the first call, even when several threads
  // arrive together. The table turns 12-bit linear light into sRGB bytes: entry 2048 is about 0.5
  // and gives 188.
  static const bool built = [] {
    for (int i = 0; i < PROFILE_ENCODE_ENTRIES; ++i) {
      const double x = i / 4095.0;
      const double s = x <= 0.0031308 ? 12.92 * x : 1.055 * std::pow(x, 1 / 2.4) - 0.055;
      table[i] = static_cast<BYTE>(std::lround(std::min(255.0, std::max(0.0, 255.0 * s))));
    }
    return true;
  }();
  (void)built;
  return table;
}

void CLR_LabToXYZ(double L, double a, double b, const double white[3], double xyz[3]) {
  double q, y;
  // The cube law holds from L = 8 upwards; below it Y is linear in L. q carries the matching value
  // on to X and Z. L = 100 with a = b = 0 gives q = 1 and y = 1, which is the white itself.
  if (L >= 8) {
    q = (L + 16) / 116;
    y = q * q * q;
  } else {
    y = L / 903.29;
    q = 7.787 * y + 16.0 / 116;
  }
  const double p = q + a / 500;
  const double r = q - b / 200;
  // The same split for X and Z: a cube above the threshold, a straight line below, so a negative
  // argument is not cubed.
  auto inverse = [](double t) { return t > 0.206893 ? t * t * t : (t - 16.0 / 116) / 7.787; };
  xyz[0] = inverse(p) * white[0];
  xyz[1] = y * white[1];
  xyz[2] = inverse(r) * white[2];
}

int CLR_InvertMatrix(const double m[9], double out[9]) {
  // Copying the elements first lets out be the same array as m.
  const double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7], i = m[8];
  const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  // A singular or non-finite matrix returns 0 and leaves out untouched.
  if (det == 0 || !std::isfinite(det)) return 0;
  const double k = 1 / det;
  out[0] = (e * i - f * h) * k;
  out[1] = (c * h - b * i) * k;
  out[2] = (b * f - c * e) * k;
  out[3] = (f * g - d * i) * k;
  out[4] = (a * i - c * g) * k;
  out[5] = (c * d - a * f) * k;
  out[6] = (d * h - e * g) * k;
  out[7] = (b * g - a * h) * k;
  out[8] = (a * e - b * d) * k;
  return 1;
}

void CLR_MultiplyMatrix(const double a[9], const double b[9], double out[9]) {
  // Elements are written while a and b are still being read, so out must be a separate array.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out[3 * r + c] = a[3 * r] * b[c] + a[3 * r + 1] * b[3 + c] + a[3 * r + 2] * b[6 + c];
}

void CLR_AdaptationMatrix(double out[9], const double white[3]) {
  double n[9];
  if (!CLR_InvertMatrix(kCone, n)) return;
  const double sum = white[0] + white[1] + white[2];
  // Only the chromaticity of the white counts, not its brightness: D50 gives about 0.3457 and
  // 0.3585.
  const double xw = sum != 0 ? white[0] / sum : kD65x;
  const double yw = sum != 0 ? white[1] / sum : kD65y;
  const double d65[3] = {kD65x, kD65y, 1 - kD65x - kD65y};
  const double w[3] = {xw, yw, 1 - xw - yw};
  for (int r = 0; r < 3; ++r) {
    const double top = n[3 * r] * d65[0] + n[3 * r + 1] * d65[1] + n[3 * r + 2] * d65[2];
    const double bottom = n[3 * r] * w[0] + n[3 * r + 1] * w[1] + n[3 * r + 2] * w[2];
    // Ratio of the D65 cone response to that of the source white, both taken at Y = 1, which is
    // why yw and kD65y enter. A source that is already D65 gives 1 in each row.
    const double s = bottom != 0 ? top / bottom * yw / kD65y : 1;
    for (int c = 0; c < 3; ++c) n[3 * r + c] *= s;
  }
  double mn[9];
  // The product converts XYZ to cone responses, scales them, converts back and goes on to linear
  // sRGB. Read from the right, this is the order in which a colour meets the steps.
  CLR_MultiplyMatrix(kCone, n, mn);
  CLR_MultiplyMatrix(kXyzToSrgb, mn, out);
}

int CLR_InitProfile(PROFILE_XFORM* xform) {
  if (xform == nullptr) return -1;
  // Meant for fresh storage: it overwrites the grid pointer without releasing a grid. It has to
  // come before the first CLR_ResetProfile, which reads that pointer.
  std::memset(xform, 0, sizeof *xform);
  xform->mode = PROFILE_MODE_NOT_LOADED;
  return 0;
}

int CLR_ResetProfile(PROFILE_XFORM* xform) {
  if (xform == nullptr) return -1;
  FreeGrid(xform->grid);
  xform->grid = nullptr;
  // Curves and matrix keep their old contents; the mode alone keeps CLR_ApplyProfile from using
  // them.
  xform->mode = PROFILE_MODE_NOT_LOADED;
  xform->whitePreserve = 0;
  return 0;
}

int CLR_LoadIccProfileFromMemory(PROFILE_XFORM* xform, const BYTE* data, size_t size) {
  if (xform == nullptr) return CLR_ICC_NO_XFORM;
  // Resetting first means that any later refusal leaves the transform not loaded, and
  // CLR_ApplyProfile then copies pixels unchanged.
  CLR_ResetProfile(xform);
  // The header takes 128 bytes and the tag count 4 more.
  if (data == nullptr || size < 132) return CLR_ICC_READ_FAILED;
  if (size > CLR_ICC_MAX_BYTES) return CLR_ICC_READ_FAILED;
  const Bytes header{data, size};
  if (!header.Sig(36, "acsp") && !header.Sig(36, "qicc")) return CLR_ICC_BAD_SIGNATURE;
  if (!header.Sig(16, "RGB ")) return CLR_ICC_NOT_ACCEPTED;
  const bool xyzSpace = header.Sig(20, "XYZ ");
  const bool lab = header.Sig(20, "Lab ");
  if (!xyzSpace && !lab) return CLR_ICC_NO_CONNECTION;
  const bool scanner = header.Sig(12, "scnr");
  // A monitor profile must connect through XYZ, while a scanner profile may use XYZ or Lab.
  if (!(header.Sig(12, "mntr") && xyzSpace) && !scanner) return CLR_ICC_NOT_ACCEPTED;

  // The tag table and every tag read must lie inside the profile as its
  // header gives its size, and that size inside the bytes there are.
  const uint32_t count = header.U32(128);
  if (count > CLR_ICC_MAX_TAGS) return CLR_ICC_READ_FAILED;
  const uint32_t declared = header.U32(0);
  const size_t tableEnd = 132 + static_cast<size_t>(count) * 12;
  if (declared < tableEnd || declared > size) return CLR_ICC_READ_FAILED;
  const Bytes profile{data, declared};

  bool haveCurve[3] = {false, false, false}, haveXyz[4] = {false, false, false, false};
  double xyz[4][3] = {};
  WORD curves[3][PROFILE_CURVE_ENTRIES];
  Bytes lutTag{nullptr, 0};
  Lut lut{};
  static const char* const kCurveTags[3] = {"rTRC", "gTRC", "bTRC"};
  static const char* const kXyzTags[4] = {"rXYZ", "gXYZ", "bXYZ", "wtpt"};
  for (uint32_t t = 0; t < count; ++t) {
    const size_t entry = 132 + static_cast<size_t>(t) * 12;
    const uint32_t offset = profile.U32(entry + 4), length = profile.U32(entry + 8);
    int curve = -1, point = -1;
    for (int i = 0; i < 3; ++i)
      if (profile.Sig(entry, kCurveTags[i])) curve = i;
    for (int i = 0; i < 4; ++i)
      if (profile.Sig(entry, kXyzTags[i])) point = i;
    const bool isLut = profile.Sig(entry, "A2B0");
    // Tags not used here are passed over before their offset is tested, so a bad range in one of
    // them does not refuse the profile.
    if (curve < 0 && point < 0 && !isLut) continue;
    if (!profile.Has(offset, length)) return CLR_ICC_READ_FAILED;
    const Bytes tag{data + offset, length};
    if (curve >= 0) {
      const CurveResult r = ReadCurve(tag, curves[curve]);
      if (r == kCurveShort) return CLR_ICC_READ_FAILED;
      haveCurve[curve] = r == kCurveOk;
    } else if (point >= 0) {
      if (!tag.Has(8, 12)) return CLR_ICC_READ_FAILED;
      // The numbers follow the tag's signature and reserved bytes, four bytes each.
      for (int c = 0; c < 3; ++c) xyz[point][c] = tag.S15(8 + 4 * c);
      haveXyz[point] = true;
    } else {
      const LutResult r = ParseLut(tag, &lut);
      if (r == kLutShort) return CLR_ICC_READ_FAILED;
      if (r == kLutOk) lutTag = tag;
    }
  }

  // The lookup table wins over curves and matrix, but only for a scanner profile with a white
  // point. Otherwise the matrix tags below have to be complete.
  if (lutTag.data != nullptr && haveXyz[3] && scanner) {
    if (!BuildGrid(xform, lutTag, lut, lab, xyz[3])) return CLR_ICC_NO_MEMORY;
    xform->mode = PROFILE_MODE_GRID;
    return CLR_ICC_OK;
  }
  if (!(haveXyz[0] && haveXyz[1] && haveXyz[2] && haveXyz[3] && haveCurve[0] && haveCurve[1] && haveCurve[2]))
    return CLR_ICC_NO_CONNECTION;
  double m[9];
  for (int row = 0; row < 3; ++row) {
    // Each tag holds the X, Y and Z of one primary, which makes it a column of the matrix.
    for (int col = 0; col < 3; ++col) m[3 * row + col] = xyz[col][row];
    const double sum = m[3 * row] + m[3 * row + 1] + m[3 * row + 2];
    // Scales each row to sum to the white point, so that full red, green and blue together give
    // exactly the profile's white. A Y row summing to 0.98 with white 1 is multiplied by about
    // 1.0204.
    const double s = sum != 0 ? xyz[3][row] / sum : 1;
    for (int col = 0; col < 3; ++col) m[3 * row + col] *= s;
  }
  double adapt[9], out[9];
  CLR_AdaptationMatrix(adapt, xyz[3]);
  CLR_MultiplyMatrix(adapt, m, out);
  // Keeps NaN, infinity and values too large for 16.16 out of ToFixed.
  for (double v : out)
    if (!std::isfinite(v) || std::fabs(v) > 32767) return CLR_ICC_NO_CONNECTION;
  // The curves were gathered in a local array, so the transform's own are replaced only when the
  // whole profile has been accepted.
  std::memcpy(xform->curves, curves, sizeof curves);
  StoreMatrix(xform, out);
  xform->mode = PROFILE_MODE_MATRIX;
  return CLR_ICC_OK;
}

int CLR_PresetProfile(PROFILE_XFORM* xform, DWORD temperature, DWORD gammaCode) {
  if (xform == nullptr) return -1;
  // The reset comes before the argument checks, so an unknown temperature or gamma also leaves the
  // transform not loaded.
  CLR_ResetProfile(xform);
  const Preset* preset = nullptr;
  for (const Preset& p : kPresets)
    if (p.temperature == temperature) preset = &p;
  if (preset == nullptr) return -1;
  if (gammaCode != 10 && gammaCode != 14 && gammaCode != 18 && gammaCode != 22 && gammaCode != 26) return -1;
  // The code is the gamma in tenths: 22 means 2.2.
  const double gamma = gammaCode / 10.0;
  for (int i = 0; i < PROFILE_CURVE_ENTRIES; ++i) {
    const WORD v = static_cast<WORD>(std::lround(65535.0 * std::pow(i / 255.0, gamma)));
    xform->curves[0][i] = xform->curves[1][i] = xform->curves[2][i] = v;
  }
  double m[9];
  // No adaptation takes place, so the preset's white keeps its tint; the corners below then lead
  // the lightest colours back to pure white.
  CLR_MultiplyMatrix(kXyzToSrgb, preset->rgbToXyz, m);
  StoreMatrix(xform, m);
  xform->whitePreserve = preset->whitePreserve ? 1 : 0;
  if (preset->whitePreserve) {
    for (int corner = 0; corner < 8; ++corner) {
      // Eight corners of the cube between 61439 (0xEFFF) and 65535, numbered r << 2 | g << 1 | b.
      // Each gets the plain matrix result except corner 7, full white, which is set to 0xFFFF.
      const double in[3] = {corner & 4 ? 65535.0 : 61439.0, corner & 2 ? 65535.0 : 61439.0,
                            corner & 1 ? 65535.0 : 61439.0};
      for (int c = 0; c < 3; ++c) {
        xform->corners[corner][c] =
            corner == 7 ? 0xFFFF : Clamp16(m[3 * c] * in[0] + m[3 * c + 1] * in[1] + m[3 * c + 2] * in[2]);
      }
    }
  }
  xform->mode = PROFILE_MODE_MATRIX;
  return 0;
}

void CLR_ApplyProfile(const PROFILE_XFORM* xform, const BYTE* source, BYTE* destination, DWORD count) {
  if (source == nullptr || destination == nullptr) return;
  const bool matrix = xform != nullptr && xform->mode == PROFILE_MODE_MATRIX;
  const bool grid = xform != nullptr && xform->mode == PROFILE_MODE_GRID && xform->grid != nullptr;
  if (!matrix && !grid) {
    // Without a usable transform the pixels pass through; memmove allows the two buffers to
    // overlap.
    if (source != destination) std::memmove(destination, source, static_cast<size_t>(count) * 3);
    return;
  }
  int64_t m[9];
  // Leaves 14 fractional bits. A 16-bit value times such a factor, shifted by 18, gives 12 bits:
  // 65535 x 16384 >> 18 is 4095.
  for (int i = 0; i < 9; ++i) m[i] = xform->matrix[i] >> 2;
  const WORD* corners[8];
  for (int i = 0; i < 8; ++i) corners[i] = xform->corners[i];
  for (DWORD i = 0; i < count; ++i, source += 3, destination += 3) {
    // Pixels are stored blue first, so red is byte 2. All three bytes are read before any is
    // written, which lets source and destination be the same buffer.
    const LONG c = xform->curves[0][source[2]];
    const LONG d = xform->curves[1][source[1]];
    const LONG e = xform->curves[2][source[0]];
    LONG out[3];
    if (grid) {
      // The upper 4 bits choose one of 16 cells on each axis and the lower 12 the place inside it.
      // The far side of cell 15 is point 16, hence 17 points and the strides 289, 17 and 1. A
      // curve value of 0x8000 is point 8 with fraction 0.
      const size_t cell = static_cast<size_t>(c >> 12) * 289 + static_cast<size_t>(d >> 12) * 17 + (e >> 12);
      const WORD* g = xform->grid + cell * 3;
      // Corners of the cell by index r << 2 | g << 1 | b.
      const size_t step[8] = {0, 1, 17, 18, 289, 290, 306, 307};
      const WORD* cube[8];
      for (int k = 0; k < 8; ++k) cube[k] = g + step[k] * 3;
      for (int ch = 0; ch < 3; ++ch) out[ch] = Tetra12(cube, ch, c & 0xFFF, d & 0xFFF, e & 0xFFF);
    } else if (xform->whitePreserve && c > 0xEFFF && d > 0xEFFF && e > 0xEFFF) {
      for (int ch = 0; ch < 3; ++ch) out[ch] = Tetra12(corners, ch, c & 0xFFF, d & 0xFFF, e & 0xFFF);
    } else {
      // In 64 bits: three full-scale products overflow 32.
      for (int ch = 0; ch < 3; ++ch)
        out[ch] = static_cast<LONG>((c * m[3 * ch] + d * m[3 * ch + 1] + e * m[3 * ch + 2]) >> 18);
    }
    const BYTE red = Encode(out[0]), green = Encode(out[1]), blue = Encode(out[2]);
    destination[0] = blue;
    destination[1] = green;
    destination[2] = red;
  }
}

int CLR_ContrastBrightness(GREY_ADJUST* adjust, int brightness, int contrast) {
  if (adjust == nullptr) return -1;
  brightness = std::min(100, std::max(-100, brightness));
  contrast = std::min(100, std::max(-100, contrast));
  // Contrast runs from a factor of 0.7 at -100 to 1.3 at 100.
  const double f = 1 + contrast * 0.003;
  adjust->factor = ToFixed(f);
  // Brightness adds up to 50 either way. The second term holds 255 in place: contrast 50 gives
  // factor 1.15 and offset -38.25, and 255 x 1.15 - 38.25 is 255 again.
  adjust->offset = ToFixed(brightness * 0.5 + (1 - f) * 255);
  return 0;
}

void CLR_ApplyGreyAdjust(const GREY_ADJUST* adjust, const BYTE* source, BYTE* destination, DWORD count) {
  if (source == nullptr || destination == nullptr) return;
  if (adjust == nullptr) {
    if (source != destination) std::memmove(destination, source, count);
    return;
  }
  // The shift rounds down, so an offset of -38.25 acts as -39.
  const int64_t offset = adjust->offset >> 16;
  const int64_t factor = adjust->factor >> 2;
  for (DWORD i = 0; i < count; ++i) {
    // Multiplying by 257 widens the byte to 16 bits; the shift removes those 8 bits and the
    // factor's 14. With contrast 50 and brightness 0, a source of 100 gives 115 - 39 = 76.
    const int64_t v = offset + ((static_cast<int64_t>(source[i]) * 257 * factor) >> 22);
    // The limit is needed because contrast and brightness can push the sum past either end, and
    // the cast alone would wrap it.
    destination[i] = static_cast<BYTE>(v < 0 ? 0 : v > 255 ? 255 : v);
  }
}

}  // extern "C"
