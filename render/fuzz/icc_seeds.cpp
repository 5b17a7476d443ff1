// Writes the seed profiles of the ICC fuzz target into the folder named on
// the command line: a matrix profile, 8- and 16-bit lookup-table profiles
// with XYZ and Lab connection spaces, and curves of every count.
#include <cstdio>
#include <string>

#include "../colour/tests/icc_test_profiles.h"

namespace {

bool Write(const std::string& path, const icctest::Bytes& b) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  return std::fclose(f) == 0 && ok;
}

void Identity(double r, double g, double b, double out[3]) {
  out[0] = r * 0.5;
  out[1] = g * 0.5;
  out[2] = b * 0.5;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icc_seeds FOLDER\n");
    return 2;
  }
  const std::string dir = argv[1];
  icctest::Profile matrix = icctest::SrgbLikeMatrixProfile();
  icctest::Profile tables = icctest::SrgbLikeMatrixProfile();
  tables.tags[4].second = icctest::TableCurve({0, 1000, 30000, 65535});
  tables.tags[5].second = icctest::TableCurve({});
  icctest::Profile lut16;
  lut16.deviceClass = "scnr";
  lut16.Tag("A2B0", icctest::Mft2(3, 4, Identity)).Tag("wtpt", icctest::XyzTag(0.9642, 1.0, 0.8249));
  icctest::Profile lut8 = lut16;
  lut8.pcs = "Lab ";
  lut8.tags[0].second = icctest::Mft1(3, Identity);
  bool ok = Write(dir + "/matrix.icc", matrix.Build()) && Write(dir + "/tables.icc", tables.Build()) &&
            Write(dir + "/lut16.icc", lut16.Build()) && Write(dir + "/lut8.icc", lut8.Build());
  return ok ? 0 : 1;
}
