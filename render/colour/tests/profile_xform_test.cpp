// The colour-matching engine: profile refusals, curves, matrix and grid
// transforms checked against LittleCMS, presets and grey tables.
#include "colour/profile_xform.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "icc_test_profiles.h"
#include "plat/sysroot.h"
#include "sysroot_fixture.h"

namespace {

using icctest::Bytes;
using icctest::Profile;

// A transform that frees its grid at the end of the test.
struct Xform {
  PROFILE_XFORM x;
  Xform() { CLR_InitProfile(&x); }
  ~Xform() { CLR_ResetProfile(&x); }
  int Load(const Bytes& b) { return CLR_LoadIccProfileFromMemory(&x, b.data(), b.size()); }
  std::vector<uint8_t> Apply(std::vector<uint8_t> bgr) const {
    std::vector<uint8_t> out(bgr.size());
    CLR_ApplyProfile(&x, bgr.data(), out.data(), static_cast<DWORD>(bgr.size() / 3));
    return out;
  }
};

size_t TagOffset(size_t index) { return 132 + 12 * index; }

// ---- refusals ----

struct Refusal {
  const char* what;
  std::function<Bytes()> build;
  int expected;
};

Bytes Patched(Bytes b, size_t at, uint32_t value) {
  icctest::Put32(b, at, value);
  return b;
}

TEST(IccProfileTest, HeaderAndTagTableThatDoNotHoldTogetherAreRefused) {
  const Bytes good = icctest::SrgbLikeMatrixProfile().Build();
  const Refusal cases[] = {
      {"header shorter than 132 bytes", [&] { return Bytes(good.begin(), good.begin() + 131); }, CLR_ICC_READ_FAILED},
      {"wrong file signature",
       [] { Profile p = icctest::SrgbLikeMatrixProfile(); p.magic = "abcd"; return p.Build(); },
       CLR_ICC_BAD_SIGNATURE},
      {"CMYK data",
       [] { Profile p = icctest::SrgbLikeMatrixProfile(); p.space = "CMYK"; return p.Build(); },
       CLR_ICC_NOT_ACCEPTED},
      {"monitor profile with a Lab connection space",
       [] { Profile p = icctest::SrgbLikeMatrixProfile(); p.pcs = "Lab "; return p.Build(); },
       CLR_ICC_NOT_ACCEPTED},
      {"printer class",
       [] { Profile p = icctest::SrgbLikeMatrixProfile(); p.deviceClass = "prtr"; return p.Build(); },
       CLR_ICC_NOT_ACCEPTED},
      {"unknown connection space",
       [] { Profile p = icctest::SrgbLikeMatrixProfile(); p.pcs = "Luv "; return p.Build(); },
       CLR_ICC_NO_CONNECTION},
      {"no tags", [] { return Profile().Build(); }, CLR_ICC_NO_CONNECTION},
      {"a curve missing",
       [] {
         Profile p = icctest::SrgbLikeMatrixProfile();
         p.tags.pop_back();
         return p.Build();
       },
       CLR_ICC_NO_CONNECTION},
      {"a curve of another type",
       [] {
         Profile p = icctest::SrgbLikeMatrixProfile();
         p.tags[5].second = icctest::GammaCurve(0x0100);
         std::copy_n("para", 4, p.tags[5].second.begin());
         return p.Build();
       },
       CLR_ICC_NO_CONNECTION},
      {"tag count far beyond the file", [&] { return Patched(good, 128, 0xFFFFFFFFu); }, CLR_ICC_READ_FAILED},
      {"tag table longer than the profile", [&] { return Patched(good, 128, 7 + 200); }, CLR_ICC_READ_FAILED},
      {"declared size beyond the bytes there are",
       [&] { return Patched(good, 0, static_cast<uint32_t>(good.size() + 4)); }, CLR_ICC_READ_FAILED},
      {"declared size inside the tag table", [&] { return Patched(good, 0, 140); }, CLR_ICC_READ_FAILED},
      {"file cut inside a tag", [&] { return Bytes(good.begin(), good.end() - 2); }, CLR_ICC_READ_FAILED},
      {"tag offset past the end",
       [&] { return Patched(good, TagOffset(0) + 4, static_cast<uint32_t>(good.size())); },
       CLR_ICC_READ_FAILED},
      {"tag offset and size that wrap around",
       [&] { return Patched(Patched(good, TagOffset(0) + 4, 0xFFFFFFF0u), TagOffset(0) + 8, 0x40); },
       CLR_ICC_READ_FAILED},
      {"XYZ tag too short for its number", [&] { return Patched(good, TagOffset(0) + 8, 12); },
       CLR_ICC_READ_FAILED},
      {"curve count beyond its tag",
       [] {
         Profile p = icctest::SrgbLikeMatrixProfile();
         Bytes curve = icctest::TableCurve(std::vector<uint16_t>(16, 0));
         icctest::Put32(curve, 8, 5000);
         p.tags[4].second = curve;
         return p.Build();
       },
       CLR_ICC_READ_FAILED},
      {"lookup table cut inside its grid",
       [] {
         Profile p = icctest::SrgbLikeMatrixProfile();
         p.deviceClass = "scnr";
         Bytes lut = icctest::Mft2(9, 2, [](double r, double g, double b, double o[3]) { o[0] = r, o[1] = g, o[2] = b; });
         lut.resize(lut.size() / 2);
         p.Tag("A2B0", lut);
         return p.Build();
       },
       CLR_ICC_READ_FAILED},
  };
  for (const Refusal& c : cases) {
    Xform x;
    const Bytes bytes = c.build();
    EXPECT_EQ(c.expected, x.Load(bytes)) << c.what;
    EXPECT_EQ(PROFILE_MODE_NOT_LOADED, x.x.mode) << c.what;
    EXPECT_EQ(nullptr, x.x.grid) << c.what;
  }
}

TEST(IccProfileTest, AcceptedHeaders) {
  struct Case {
    const char* magic;
    const char* deviceClass;
    const char* pcs;
  } cases[] = {{"acsp", "mntr", "XYZ "}, {"qicc", "mntr", "XYZ "}, {"acsp", "scnr", "Lab "}, {"acsp", "scnr", "XYZ "}};
  for (const Case& c : cases) {
    Profile p = icctest::SrgbLikeMatrixProfile();
    p.magic = c.magic;
    p.deviceClass = c.deviceClass;
    p.pcs = c.pcs;
    Xform x;
    EXPECT_EQ(CLR_ICC_OK, x.Load(p.Build())) << c.magic << c.deviceClass << c.pcs;
    EXPECT_EQ(PROFILE_MODE_MATRIX, x.x.mode);
  }
}

TEST(IccProfileTest, MissingArguments) {
  Bytes good = icctest::SrgbLikeMatrixProfile().Build();
  EXPECT_EQ(CLR_ICC_NO_XFORM, CLR_LoadIccProfileFromMemory(nullptr, good.data(), good.size()));
  EXPECT_EQ(CLR_ICC_NO_XFORM, CLR_LoadIccProfile(nullptr, u"C:\\x.icc"));
  Xform x;
  EXPECT_EQ(CLR_ICC_READ_FAILED, CLR_LoadIccProfileFromMemory(&x.x, nullptr, 0));
}

class IccFileTest : public pcltest::SysRootTest {};

TEST_F(IccFileTest, ProfileFileIsReadAndAMissingOneCannotBeOpened) {
  const Bytes bytes = icctest::SrgbLikeMatrixProfile().Build();
  const std::string host = plat::ToHostPath(u"C:\\colour.icc");
  {
    std::ofstream f(host, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  Xform x;
  EXPECT_EQ(CLR_ICC_OK, CLR_LoadIccProfile(&x.x, u"C:\\colour.icc"));
  EXPECT_EQ(PROFILE_MODE_MATRIX, x.x.mode);
  EXPECT_EQ(CLR_ICC_CANNOT_OPEN, CLR_LoadIccProfile(&x.x, u"C:\\missing.icc"));
  EXPECT_EQ(PROFILE_MODE_NOT_LOADED, x.x.mode);
  EXPECT_EQ(CLR_ICC_CANNOT_OPEN, CLR_LoadIccProfile(&x.x, u""));
  {
    std::ofstream f(plat::ToHostPath(u"C:\\short.icc"), std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), 100);
  }
  EXPECT_EQ(CLR_ICC_READ_FAILED, CLR_LoadIccProfile(&x.x, u"C:\\short.icc"));
}

// ---- curves ----

TEST(IccProfileTest, CurvesOfEachCount) {
  struct Case {
    const char* what;
    Bytes curve;
    std::function<int(int)> expected;
  } cases[] = {
      {"count 0: identity", icctest::TableCurve({}), [](int i) { return i * 257; }},
      {"gamma 1.0", icctest::GammaCurve(0x0100), [](int i) { return i * 257; }},
      {"gamma 2.0", icctest::GammaCurve(0x0200),
       [](int i) { return static_cast<int>(std::lround(65535.0 * (i / 255.0) * (i / 255.0))); }},
      {"two entries resampled", icctest::TableCurve({0, 65535}), [](int i) { return i * 257; }},
      {"256 entries copied", icctest::TableCurve([] {
         std::vector<uint16_t> v(256);
         for (int i = 0; i < 256; ++i) v[i] = static_cast<uint16_t>(65535 - i * 257);
         return v;
       }()),
       [](int i) { return 65535 - i * 257; }},
  };
  for (const auto& c : cases) {
    Profile p = icctest::SrgbLikeMatrixProfile();
    p.tags[4].second = c.curve;
    Xform x;
    ASSERT_EQ(CLR_ICC_OK, x.Load(p.Build())) << c.what;
    for (int i = 0; i < 256; ++i) ASSERT_EQ(c.expected(i), x.x.curves[0][i]) << c.what << " entry " << i;
  }
}

// ---- against LittleCMS ----

struct CmsProfile {
  cmsHPROFILE h;
  explicit CmsProfile(cmsHPROFILE p) : h(p) {}
  ~CmsProfile() {
    if (h) cmsCloseProfile(h);
  }
};

Bytes SaveToMemory(cmsHPROFILE h) {
  cmsUInt32Number size = 0;
  EXPECT_TRUE(cmsSaveProfileToMem(h, nullptr, &size));
  Bytes b(size);
  EXPECT_TRUE(cmsSaveProfileToMem(h, b.data(), &size));
  return b;
}

std::vector<uint8_t> Lattice() {
  std::vector<uint8_t> in;
  for (int r = 0; r < 256; r += 15)
    for (int g = 0; g < 256; g += 15)
      for (int b = 0; b < 256; b += 15) in.insert(in.end(), {uint8_t(b), uint8_t(g), uint8_t(r)});
  return in;
}

int Worst(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int worst = 0;
  for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
  return worst;
}

// LittleCMS as the independent reader of a profile: its colours as XYZ
// relative to D50, which this library then takes to sRGB with its own
// white adaptation and output encoding (the whole transform is compared
// further below). The largest difference of any
// channel, over a lattice of colours (every 15th level of each channel).
int DifferenceThroughXyz(const Xform& x, cmsHPROFILE source, const double white[3]) {
  CmsProfile xyzProfile(cmsCreateXYZProfile());
  cmsHTRANSFORM t =
      cmsCreateTransform(source, TYPE_BGR_8, xyzProfile.h, TYPE_XYZ_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  EXPECT_NE(nullptr, t);
  if (!t) return 999;
  const std::vector<uint8_t> in = Lattice();
  const size_t n = in.size() / 3;
  std::vector<double> xyz(n * 3);
  cmsDoTransform(t, in.data(), xyz.data(), static_cast<cmsUInt32Number>(n));
  cmsDeleteTransform(t);
  double adapt[9];
  CLR_AdaptationMatrix(adapt, white);
  std::vector<uint8_t> expected(in.size());
  for (size_t i = 0; i < n; ++i) {
    const double scaled[3] = {xyz[3 * i] * white[0] / 0.9642, xyz[3 * i + 1] * white[1],
                              xyz[3 * i + 2] * white[2] / 0.8249};
    for (int c = 0; c < 3; ++c) {
      const double linear = adapt[3 * c] * scaled[0] + adapt[3 * c + 1] * scaled[1] + adapt[3 * c + 2] * scaled[2];
      const long v = std::lround(std::min(1.0, std::max(0.0, linear)) * 4095);
      expected[3 * i + 2 - c] = CLR_EncodeTable()[v];
    }
  }
  return Worst(x.Apply(in), expected);
}

// Greys need no white adaptation beyond the white itself: there the whole
// transform is compared with LittleCMS's transform into sRGB.
int GreyDifference(const Xform& x, cmsHPROFILE source) {
  CmsProfile srgb(cmsCreate_sRGBProfile());
  cmsHTRANSFORM t = cmsCreateTransform(source, TYPE_BGR_8, srgb.h, TYPE_BGR_8, INTENT_RELATIVE_COLORIMETRIC, 0);
  EXPECT_NE(nullptr, t);
  if (!t) return 999;
  std::vector<uint8_t> in;
  for (int v = 0; v < 256; ++v) in.insert(in.end(), {uint8_t(v), uint8_t(v), uint8_t(v)});
  std::vector<uint8_t> expected(in.size());
  cmsDoTransform(t, in.data(), expected.data(), 256);
  cmsDeleteTransform(t);
  return Worst(x.Apply(in), expected);
}

const double kD50White[3] = {0.9642, 1, 0.8249};

cmsHPROFILE MakeRgbProfile(double gamma) {
  cmsCIExyY d65;
  cmsWhitePointFromTemp(&d65, 6504);
  const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}};
  cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
  cmsToneCurve* curves[3] = {curve, curve, curve};
  cmsHPROFILE h = cmsCreateRGBProfile(&d65, &primaries, curves);
  cmsFreeToneCurve(curve);
  // A version 2 profile keeps its curves as "curv" tags.
  cmsSetProfileVersion(h, 2.1);
  return h;
}

// The matrix path: 16.16 coefficients, 16-bit curves and the 12-bit
// output index keep every lattice colour within 2 levels of 255 of
// LittleCMS's reading; greys within 2 of its whole transform.
TEST(IccProfileTest, MatrixProfileAgreesWithLittleCms) {
  for (double gamma : {1.0, 1.8, 2.2}) {
    CmsProfile h(MakeRgbProfile(gamma));
    Xform x;
    ASSERT_EQ(CLR_ICC_OK, x.Load(SaveToMemory(h.h))) << gamma;
    ASSERT_EQ(PROFILE_MODE_MATRIX, x.x.mode);
    EXPECT_LE(DifferenceThroughXyz(x, h.h, kD50White), 2) << "gamma " << gamma;
    EXPECT_LE(GreyDifference(x, h.h), 2) << "gamma " << gamma;
  }
}

// A scanner profile whose lookup table holds the same colours as a matrix
// profile: grid interpolation against LittleCMS reading the same table.
Bytes LutProfile(bool sixteen, bool lab, bool withWhite) {
  CmsProfile matrix(MakeRgbProfile(1.0));
  CmsProfile pcs(lab ? cmsCreateLab2Profile(nullptr) : cmsCreateXYZProfile());
  cmsHTRANSFORM t = cmsCreateTransform(matrix.h, TYPE_RGB_DBL, pcs.h, lab ? TYPE_Lab_DBL : TYPE_XYZ_DBL,
                                       INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
  auto f = [&](double r, double g, double b, double out[3]) {
    const double in[3] = {r, g, b};
    double v[3];
    cmsDoTransform(t, in, v, 1);
    if (lab) {  // version 2 Lab encoding as fractions of 65535
      out[0] = v[0] * 652.8 / 65535.0;
      out[1] = (v[1] + 128) * 256 / 65535.0;
      out[2] = (v[2] + 128) * 256 / 65535.0;
    } else {  // u1.15
      for (int i = 0; i < 3; ++i) out[i] = v[i] * 32768.0 / 65535.0;
    }
  };
  Profile p;
  p.deviceClass = "scnr";
  p.pcs = lab ? "Lab " : "XYZ ";
  p.Tag("A2B0", sixteen ? icctest::Mft2(17, 256, f) : icctest::Mft1(17, f));
  if (withWhite) p.Tag("wtpt", icctest::XyzTag(0.9642, 1.0, 0.8249));
  cmsDeleteTransform(t);
  return p.Build();
}

TEST(IccProfileTest, LookupTableProfilesAgreeWithLittleCms) {
  struct Case {
    bool sixteen, lab;
    int tolerance;
  } cases[] = {
      // 16-bit tables: the connection-space values index the output
      // tables at 12 bits, which near black is more than a level of 255.
      {true, false, 4},
      {true, true, 4},
      // 8-bit tables: both readers see the same coarse table, but this one
      // takes its values as v x 256 where LittleCMS takes v x 257; near
      // black, where sRGB's encoding is steepest, that is up to 16 levels.
      {false, true, 16},
  };
  for (const Case& c : cases) {
    const Bytes bytes = LutProfile(c.sixteen, c.lab, true);
    Xform x;
    ASSERT_EQ(CLR_ICC_OK, x.Load(bytes));
    ASSERT_EQ(PROFILE_MODE_GRID, x.x.mode);
    ASSERT_NE(nullptr, x.x.grid);
    CmsProfile h(cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size())));
    ASSERT_NE(nullptr, h.h);
    EXPECT_LE(DifferenceThroughXyz(x, h.h, kD50White), c.tolerance) << (c.sixteen ? "mft2" : "mft1") << (c.lab ? " Lab" : " XYZ");
  }
}

// ---- the whole transform against LittleCMS's transform into sRGB ----

// Every 17th level of each channel: 4,096 colours from black to white.
std::vector<uint8_t> FullLattice() {
  std::vector<uint8_t> in;
  for (int r = 0; r < 256; r += 17)
    for (int g = 0; g < 256; g += 17)
      for (int b = 0; b < 256; b += 17) in.insert(in.end(), {uint8_t(b), uint8_t(g), uint8_t(r)});
  return in;
}

// The pure primaries and secondaries, pixels in blue, green, red order.
const std::vector<uint8_t> kPrimaries = {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 255, 255, 255, 0, 255, 255, 255, 0};

// LittleCMS's relative colorimetric transform of `in` from `source` into
// its own sRGB.
std::vector<uint8_t> CmsToSrgb(cmsHPROFILE source, const std::vector<uint8_t>& in) {
  CmsProfile srgb(cmsCreate_sRGBProfile());
  cmsHTRANSFORM t = cmsCreateTransform(source, TYPE_BGR_8, srgb.h, TYPE_BGR_8, INTENT_RELATIVE_COLORIMETRIC,
                                       cmsFLAGS_NOOPTIMIZE);
  EXPECT_NE(nullptr, t);
  std::vector<uint8_t> out(in.size(), 0);
  if (!t) return out;
  cmsDoTransform(t, in.data(), out.data(), static_cast<cmsUInt32Number>(in.size() / 3));
  cmsDeleteTransform(t);
  return out;
}

std::string Pixel(const std::vector<uint8_t>& v, size_t i) {
  return "(" + std::to_string(v[3 * i + 2]) + ", " + std::to_string(v[3 * i + 1]) + ", " +
         std::to_string(v[3 * i]) + ")";
}

// The RGB to XYZ matrix of primaries (x, y of red, green, blue) under a
// white: the matrix a profile holds when its colorants are its own, not
// adapted to the connection space's D50.
void OwnColorants(const double xy[6], const double white[3], double m[9]) {
  double p[9];
  for (int c = 0; c < 3; ++c) {
    const double x = xy[2 * c], y = xy[2 * c + 1];
    p[c] = x / y, p[3 + c] = 1, p[6 + c] = (1 - x - y) / y;
  }
  double inverse[9];
  ASSERT_TRUE(CLR_InvertMatrix(p, inverse));
  double s[3];
  for (int r = 0; r < 3; ++r) s[r] = inverse[3 * r] * white[0] + inverse[3 * r + 1] * white[1] + inverse[3 * r + 2] * white[2];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m[3 * r + c] = p[3 * r + c] * s[c];
}

// One profile of the table: the bytes this library reads and the profile
// LittleCMS reads for the same colours.
struct ProfilePair {
  Bytes bytes;
  cmsHPROFILE cms = nullptr;  // owned by the caller
};

// Both read the same bytes.
ProfilePair FromBytes(Bytes bytes) {
  ProfilePair p;
  p.bytes = std::move(bytes);
  p.cms = cmsOpenProfileFromMem(p.bytes.data(), static_cast<cmsUInt32Number>(p.bytes.size()));
  return p;
}

// Both read the bytes of a profile LittleCMS made.
ProfilePair SameBytes(cmsHPROFILE h) {
  cmsSetProfileVersion(h, 2.1);  // curves as "curv" tags
  Bytes bytes = SaveToMemory(h);
  cmsCloseProfile(h);
  return FromBytes(std::move(bytes));
}

// A matrix profile of primaries under a white that is not D50, with the
// colorants as its own (they sum to the white) and the white as its
// white point; LittleCMS gets the profile it makes itself of the same
// primaries, white and curve, which adapts the colorants to D50 by the
// standard cone response.
ProfilePair OtherWhite(const double xy[6], double whiteX, double whiteY, cmsToneCurve* curve, const Bytes& curveTag) {
  const double white[3] = {whiteX / whiteY, 1, (1 - whiteX - whiteY) / whiteY};
  double m[9];
  OwnColorants(xy, white, m);
  Profile p;
  p.Tag("rXYZ", icctest::XyzTag(m[0], m[3], m[6]))
      .Tag("gXYZ", icctest::XyzTag(m[1], m[4], m[7]))
      .Tag("bXYZ", icctest::XyzTag(m[2], m[5], m[8]))
      .Tag("wtpt", icctest::XyzTag(white[0], white[1], white[2]))
      .Tag("rTRC", curveTag)
      .Tag("gTRC", curveTag)
      .Tag("bTRC", curveTag);
  const cmsCIExyY w = {whiteX, whiteY, 1};
  const cmsCIExyYTRIPLE primaries = {{xy[0], xy[1], 1}, {xy[2], xy[3], 1}, {xy[4], xy[5], 1}};
  cmsToneCurve* curves[3] = {curve, curve, curve};
  ProfilePair pair;
  pair.bytes = p.Build();
  pair.cms = cmsCreateRGBProfile(&w, &primaries, curves);
  cmsFreeToneCurve(curve);
  return pair;
}

// The sRGB tone curve sampled as a table of 1,024 entries, for LittleCMS
// and as a "curv" tag.
std::vector<uint16_t> SrgbCurveTable() {
  std::vector<uint16_t> v(1024);
  for (size_t i = 0; i < v.size(); ++i) {
    const double x = i / 1023.0;
    const double y = x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    v[i] = static_cast<uint16_t>(std::lround(y * 65535));
  }
  return v;
}

const double kSrgbXy[6] = {0.64, 0.33, 0.30, 0.60, 0.15, 0.06};
const double kWideXy[6] = {0.7347, 0.2653, 0.1152, 0.8264, 0.1566, 0.0177};  // a wide-gamut set

// The whole transform, every colour of the lattice, against LittleCMS: the
// largest difference of any channel stays within the tolerance stated for
// each profile, and the pure primaries and secondaries of the sRGB
// profiles within 2 levels of 255. Matrix profiles: 2 levels (16.16
// coefficients, 16-bit curves and the 12-bit index of the output encoding
// against LittleCMS's floating point). Lookup tables: 3 levels (the
// connection-space values index the output tables at 12 bits, which near
// black is more than a level).
TEST(IccProfileTest, WholeTransformAgreesWithLittleCms) {
  struct Case {
    const char* what;
    std::function<ProfilePair()> make;
    int tolerance;     // levels of 255, any channel of any lattice colour
    bool srgbPrimaries;  // the primaries and secondaries within 2 levels
  } cases[] = {
      {"LittleCMS's own sRGB profile (D50 colorants, table curves)",
       [] { return SameBytes(cmsCreate_sRGBProfile()); }, 2, true},
      {"sRGB primaries at D50, gamma 2.2", [] {
         return FromBytes(icctest::SrgbLikeMatrixProfile(0x0233).Build());
       }, 2, true},
      {"sRGB primaries at D65 made by LittleCMS, gamma 1.8", [] { return SameBytes(MakeRgbProfile(1.8)); }, 2, false},
      {"wide-gamut primaries at D65, gamma 2.2 (own colorants)",
       [] { return OtherWhite(kWideXy, 0.3127, 0.3290, cmsBuildGamma(nullptr, 563 / 256.0), icctest::GammaCurve(563)); },
       2, false},
      {"sRGB primaries at D55, the sRGB curve as a table (own colorants)", [] {
         const std::vector<uint16_t> table = SrgbCurveTable();
         return OtherWhite(kSrgbXy, 0.3324, 0.3474,
                           cmsBuildTabulatedToneCurve16(nullptr, static_cast<cmsUInt32Number>(table.size()), table.data()),
                           icctest::TableCurve(table));
       }, 2, false},
      {"sRGB primaries at 9300 K, gamma 2.2 (own colorants)",
       [] { return OtherWhite(kSrgbXy, 0.2848, 0.2932, cmsBuildGamma(nullptr, 563 / 256.0), icctest::GammaCurve(563)); },
       2, false},
      {"sRGB primaries under illuminant A, gamma 1.0 (own colorants)",
       [] { return OtherWhite(kSrgbXy, 0.4476, 0.4074, cmsBuildGamma(nullptr, 1.0), icctest::GammaCurve(0x0100)); },
       2, false},
      {"scanner profile with a 16-bit XYZ lookup table", [] {
         return FromBytes(LutProfile(true, false, true));
       }, 3, false},
      {"scanner profile with a 16-bit Lab lookup table", [] {
         return FromBytes(LutProfile(true, true, true));
       }, 3, false},
  };
  const std::vector<uint8_t> lattice = FullLattice();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProfilePair pair = c.make();
    CmsProfile cms(pair.cms);
    ASSERT_NE(nullptr, cms.h);
    Xform x;
    ASSERT_EQ(CLR_ICC_OK, x.Load(pair.bytes));

    const std::vector<uint8_t> ours = x.Apply(lattice), theirs = CmsToSrgb(cms.h, lattice);
    int worst = 0, beyond = 0;
    size_t worstAt = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
      const int d = std::abs(int(ours[i]) - int(theirs[i]));
      if (d > c.tolerance) ++beyond;
      if (d > worst) worst = d, worstAt = i / 3;
    }
    EXPECT_LE(worst, c.tolerance) << beyond << " channels beyond; worst " << Pixel(ours, worstAt) << " against "
                                  << Pixel(theirs, worstAt);

    if (!c.srgbPrimaries) continue;
    const std::vector<uint8_t> p = x.Apply(kPrimaries), q = CmsToSrgb(cms.h, kPrimaries);
    for (size_t i = 0; i < p.size(); ++i) {
      EXPECT_LE(std::abs(int(p[i]) - int(q[i])), 2) << Pixel(p, i / 3) << " against " << Pixel(q, i / 3);
    }
    EXPECT_EQ(std::vector<uint8_t>({0, 0, 255}), x.Apply({0, 0, 255}));  // pure red stays pure red
    EXPECT_EQ(std::vector<uint8_t>({255, 0, 0}), x.Apply({255, 0, 0}));  // and pure blue pure blue
  }
}

// The presets turn their own RGB to XYZ matrix straight into sRGB; LittleCMS
// gets a profile of those colorants (adapted to D50 by the standard cone
// response, which its sRGB output takes back) and the preset's curve. Away
// from white the two agree; for the 5000 K and 9300 K presets, colours whose
// three curve values lie above 0xEFFF are blended towards pure white, so
// there each channel lies between LittleCMS's value and 255, and white is
// pure white.
TEST(PresetProfileTest, PresetsAgreeWithLittleCmsAndBlendTowardsWhite) {
  struct Case {
    DWORD temperature;
    double rgbToXyz[9];
  } cases[] = {
      {5000, {0.4333, 0.3961, 0.1349, 0.2178, 0.7125, 0.0697, 0.0147, 0.0911, 0.7236}},
      {6500, {0.4124, 0.3576, 0.1805, 0.2126, 0.7152, 0.0722, 0.0193, 0.1192, 0.9505}},
      {9300, {0.3918, 0.3208, 0.2368, 0.2074, 0.7177, 0.0749, 0.0249, 0.1534, 1.2275}},
  };
  const double kBradford[9] = {0.8951, 0.2664, -0.1614, -0.7502, 1.7135, 0.0367, 0.0389, -0.0685, 1.0296};
  const double kD65[3] = {0.3127035830618893 / 0.32902313032606195, 1,
                          (1 - 0.3127035830618893 - 0.32902313032606195) / 0.32902313032606195};
  std::vector<uint8_t> lattice = FullLattice();
  for (int v = 240; v < 256; ++v) lattice.insert(lattice.end(), {uint8_t(v), uint8_t(255), uint8_t(v)});
  for (const Case& c : cases) {
    for (DWORD gammaCode : {10u, 22u}) {
      SCOPED_TRACE(std::to_string(c.temperature) + " K, gamma code " + std::to_string(gammaCode));
      // The colorants in the connection space: adapted from D65 to D50.
      double toD50[9], inverse[9], cone[3], d50[3];
      const double kD50[3] = {0.9642, 1, 0.8249};
      for (int r = 0; r < 3; ++r) {
        cone[r] = kBradford[3 * r] * kD65[0] + kBradford[3 * r + 1] * kD65[1] + kBradford[3 * r + 2] * kD65[2];
        d50[r] = kBradford[3 * r] * kD50[0] + kBradford[3 * r + 1] * kD50[1] + kBradford[3 * r + 2] * kD50[2];
      }
      ASSERT_TRUE(CLR_InvertMatrix(kBradford, inverse));
      double scaled[9];
      for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) scaled[3 * r + k] = kBradford[3 * r + k] * d50[r] / cone[r];
      CLR_MultiplyMatrix(inverse, scaled, toD50);
      double colorants[9];
      CLR_MultiplyMatrix(toD50, c.rgbToXyz, colorants);
      cmsCIEXYZTRIPLE xyz;
      cmsCIEXYZ* columns[3] = {&xyz.Red, &xyz.Green, &xyz.Blue};
      for (int k = 0; k < 3; ++k) *columns[k] = {colorants[k], colorants[3 + k], colorants[6 + k]};
      CmsProfile h(cmsCreateProfilePlaceholder(nullptr));
      cmsSetDeviceClass(h.h, cmsSigDisplayClass);
      cmsSetColorSpace(h.h, cmsSigRgbData);
      cmsSetPCS(h.h, cmsSigXYZData);
      cmsWriteTag(h.h, cmsSigRedColorantTag, &xyz.Red);
      cmsWriteTag(h.h, cmsSigGreenColorantTag, &xyz.Green);
      cmsWriteTag(h.h, cmsSigBlueColorantTag, &xyz.Blue);
      cmsWriteTag(h.h, cmsSigMediaWhitePointTag, cmsD50_XYZ());
      cmsToneCurve* curve = cmsBuildGamma(nullptr, gammaCode / 10.0);
      cmsWriteTag(h.h, cmsSigRedTRCTag, curve);
      cmsWriteTag(h.h, cmsSigGreenTRCTag, curve);
      cmsWriteTag(h.h, cmsSigBlueTRCTag, curve);
      cmsFreeToneCurve(curve);

      Xform x;
      ASSERT_EQ(0, CLR_PresetProfile(&x.x, c.temperature, gammaCode));
      const std::vector<uint8_t> ours = x.Apply(lattice), theirs = CmsToSrgb(h.h, lattice);
      int worst = 0;
      size_t blended = 0;
      for (size_t i = 0; i < lattice.size() / 3; ++i) {
        const bool nearWhite = x.x.whitePreserve && x.x.curves[0][lattice[3 * i + 2]] > 0xEFFF &&
                               x.x.curves[1][lattice[3 * i + 1]] > 0xEFFF && x.x.curves[2][lattice[3 * i]] > 0xEFFF;
        for (int ch = 0; ch < 3; ++ch) {
          const int o = ours[3 * i + ch], t = theirs[3 * i + ch];
          if (nearWhite) {
            EXPECT_GE(o, std::min(t, 255) - 2) << Pixel(ours, i) << " against " << Pixel(theirs, i);
          } else {
            worst = std::max(worst, std::abs(o - t));
          }
        }
        blended += nearWhite;
      }
      EXPECT_LE(worst, 2);
      EXPECT_EQ(x.x.whitePreserve ? 1u : 0u, c.temperature != 6500 ? 1u : 0u);
      if (x.x.whitePreserve) {
        EXPECT_GT(blended, 1u);
      }
      EXPECT_EQ(std::vector<uint8_t>({255, 255, 255}), x.Apply({255, 255, 255}));
    }
  }
}

TEST(IccProfileTest, LookupTableWithoutWhitePointFallsBackToTheMatrix) {
  {
    Xform x;
    EXPECT_EQ(CLR_ICC_NO_CONNECTION, x.Load(LutProfile(true, false, false)));
  }
  Profile p = icctest::SrgbLikeMatrixProfile();
  p.deviceClass = "scnr";
  p.tags.erase(p.tags.begin() + 3);  // no "wtpt" ...
  p.Tag("A2B0", icctest::Mft2(5, 2, [](double r, double g, double b, double o[3]) { o[0] = r, o[1] = g, o[2] = b; }));
  {
    Xform x;
    EXPECT_EQ(CLR_ICC_NO_CONNECTION, x.Load(p.Build()));  // ... so neither path has what it needs
  }
  p.Tag("wtpt", icctest::XyzTag(0.9642, 1.0, 0.8249));
  p.deviceClass = "mntr";  // the table is used by scanner profiles only
  Xform x;
  EXPECT_EQ(CLR_ICC_OK, x.Load(p.Build()));
  EXPECT_EQ(PROFILE_MODE_MATRIX, x.x.mode);
}

TEST(IccProfileTest, ReloadAndResetFreeTheGrid) {
  Xform x;
  ASSERT_EQ(CLR_ICC_OK, x.Load(LutProfile(true, false, true)));
  ASSERT_NE(nullptr, x.x.grid);
  ASSERT_EQ(CLR_ICC_OK, x.Load(icctest::SrgbLikeMatrixProfile().Build()));  // the old grid is freed
  EXPECT_EQ(nullptr, x.x.grid);
  ASSERT_EQ(CLR_ICC_OK, x.Load(LutProfile(true, true, true)));
  EXPECT_EQ(0, CLR_ResetProfile(&x.x));
  EXPECT_EQ(nullptr, x.x.grid);
  EXPECT_EQ(PROFILE_MODE_NOT_LOADED, x.x.mode);
  EXPECT_EQ(-1, CLR_ResetProfile(nullptr));
}

// ---- presets ----

TEST(PresetProfileTest, WhiteStaysWhite) {
  struct Case {
    DWORD temperature, gamma;
    bool whitePreserve;
  } cases[] = {{5000, 22, true}, {6500, 10, false}, {9300, 18, true}};
  for (const Case& c : cases) {
    Xform x;
    ASSERT_EQ(0, CLR_PresetProfile(&x.x, c.temperature, c.gamma));
    EXPECT_EQ(PROFILE_MODE_MATRIX, x.x.mode);
    EXPECT_EQ(c.whitePreserve ? 1u : 0u, x.x.whitePreserve) << c.temperature;
    const auto white = x.Apply({255, 255, 255});
    for (uint8_t v : white) EXPECT_GE(v, 254) << c.temperature;
    const auto black = x.Apply({0, 0, 0});
    for (uint8_t v : black) EXPECT_EQ(0, v) << c.temperature;
  }
}

TEST(PresetProfileTest, NeutralPresetIsNearlyTheIdentityAndWarmAndCoolPresetsShiftBlue) {
  Xform neutral, cool, warm;
  ASSERT_EQ(0, CLR_PresetProfile(&neutral.x, 6500, 10));
  ASSERT_EQ(0, CLR_PresetProfile(&cool.x, 9300, 10));
  ASSERT_EQ(0, CLR_PresetProfile(&warm.x, 5000, 10));
  // Gamma 1.0 curves with the sRGB primaries: linear in, sRGB-encoded out.
  const auto mid = neutral.Apply({51, 51, 51});  // 0.2 linear
  for (uint8_t v : mid) EXPECT_NEAR(124, v, 1);   // sRGB encoding of 0.2
  const auto c = cool.Apply({60, 60, 60});
  const auto w = warm.Apply({60, 60, 60});
  EXPECT_GT(c[0], c[2]);  // blue above red
  EXPECT_LT(w[0], w[2]);
}

TEST(PresetProfileTest, BrightPixelsEndInPureWhiteWithWhitePreserve) {
  Xform x;
  ASSERT_EQ(0, CLR_PresetProfile(&x.x, 9300, 10));
  // Every channel's curve above 0xEFFF (bytes from 240 up with gamma 1.0).
  const auto out = x.Apply({255, 255, 255, 250, 252, 251});
  for (uint8_t v : std::vector<uint8_t>(out.begin(), out.begin() + 3)) EXPECT_EQ(255, v);
  for (size_t i = 3; i < out.size(); ++i) EXPECT_GE(out[i], 245);
}

TEST(PresetProfileTest, UnknownTemperatureOrGammaLeavesTheTransformNotLoaded) {
  for (auto tg : {std::pair<DWORD, DWORD>{7000, 22}, {6500, 20}, {6500, 0}, {0, 10}}) {
    Xform x;
    EXPECT_EQ(-1, CLR_PresetProfile(&x.x, tg.first, tg.second)) << tg.first << "/" << tg.second;
    EXPECT_EQ(PROFILE_MODE_NOT_LOADED, x.x.mode);
    EXPECT_EQ(std::vector<uint8_t>({10, 20, 30}), x.Apply({10, 20, 30}));  // a plain copy
  }
  EXPECT_EQ(-1, CLR_PresetProfile(nullptr, 6500, 10));
}

TEST(PresetProfileTest, AppliesInPlace) {
  Xform x;
  ASSERT_EQ(0, CLR_PresetProfile(&x.x, 6500, 22));
  std::vector<uint8_t> pixels = {0, 128, 255, 30, 60, 90};
  const auto expected = x.Apply(pixels);
  CLR_ApplyProfile(&x.x, pixels.data(), pixels.data(), 2);
  EXPECT_EQ(expected, pixels);
}

// ---- grey tables ----

TEST(GreyAdjustTest, BrightnessAndContrast) {
  GREY_ADJUST a{};
  struct Case {
    int brightness, contrast;
    uint8_t in, out;
  } cases[] = {
      {0, 0, 0, 0},       {0, 0, 128, 128},     {0, 0, 255, 255},    {100, 0, 0, 50},    {200, 0, 0, 50},
      {-100, 0, 40, 0},   {0, 100, 0, 0},       {0, 100, 255, 255},  {0, 100, 200, 184}, {0, -100, 0, 76},
      {0, -200, 255, 255}, {50, 0, 250, 255},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(0, CLR_ContrastBrightness(&a, c.brightness, c.contrast));
    uint8_t out = 0;
    CLR_ApplyGreyAdjust(&a, &c.in, &out, 1);
    EXPECT_EQ(c.out, out) << c.brightness << "/" << c.contrast << " of " << int(c.in);
  }
  EXPECT_EQ(-1, CLR_ContrastBrightness(nullptr, 0, 0));
  const uint8_t in[3] = {1, 2, 3};
  uint8_t out[3] = {};
  CLR_ApplyGreyAdjust(nullptr, in, out, 3);
  EXPECT_EQ(0, std::memcmp(in, out, 3));
}

// ---- helpers ----

TEST(ColourMathTest, MatrixHelpersAndLab) {
  const double singular[9] = {1, 2, 3, 2, 4, 6, 0, 1, 1};
  double out[9] = {};
  EXPECT_EQ(0, CLR_InvertMatrix(singular, out));
  const double m[9] = {2, 0, 0, 0, 4, 0, 1, 0, 1};
  double inv[9], product[9];
  ASSERT_EQ(1, CLR_InvertMatrix(m, inv));
  CLR_MultiplyMatrix(m, inv, product);
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(i % 4 == 0 ? 1.0 : 0.0, product[i], 1e-12);
  const double d50[3] = {0.9642, 1, 0.8249};
  double xyz[3];
  CLR_LabToXYZ(100, 0, 0, d50, xyz);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(d50[i], xyz[i], 1e-9);
  CLR_LabToXYZ(4, 0, 0, d50, xyz);  // the linear part below L = 8
  EXPECT_NEAR(4 / 903.29, xyz[1], 1e-9);
  const BYTE* table = CLR_EncodeTable();
  EXPECT_EQ(0, table[0]);
  EXPECT_EQ(255, table[4095]);
  EXPECT_EQ(188, table[2048]);  // sRGB encoding of one half
}

}  // namespace
