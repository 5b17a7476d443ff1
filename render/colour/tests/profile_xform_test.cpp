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
// white adaptation (a cone matrix of its own, not the Bradford one
// LittleCMS would use) and output encoding. The largest difference of any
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
