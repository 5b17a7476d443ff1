// pclpml: its listing is description text that compiles to the same table,
// and errors name their file and line.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "sysroot_fixture.h"

namespace {

// Runs the program; its standard output (with its errors when asked) and
// the exit status.
std::string RunPclpml(const std::string& args, int* status, bool withErrors = true) {
  std::string out;
  FILE* p = popen((std::string(PCLPML) + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
  if (!p) return out;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof(buffer), p)) > 0) out.append(buffer, n);
  const int rc = pclose(p);
  *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PclpmlTest : public pcltest::SysRootTest {};

TEST_F(PclpmlTest, ListingCompilesToTheSameTable) {
  const std::string dir = root_.path();
  int status = -1;
  const std::string listing = RunPclpml("-o " + dir + "/a.pmlb " + SAMPLE_SP, &status, false);
  ASSERT_EQ(status, 0) << listing;
  EXPECT_NE(listing.find("*Feature: SPPaperSize\n{\n"), std::string::npos);
  EXPECT_NE(listing.find("    *TAVIValue: \"(21590,27940)\"\n"), std::string::npos);
  {
    std::ofstream out(dir + "/listing.pmlt", std::ios::binary);
    out << listing;
  }
  RunPclpml("-o " + dir + "/b.pmlb " + dir + "/listing.pmlt", &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(ReadFile(dir + "/a.pmlb"), ReadFile(dir + "/b.pmlb"));
}

TEST_F(PclpmlTest, ErrorsNameFileAndLine) {
  const std::string dir = root_.path();
  {
    std::ofstream out(dir + "/bad.pmlt", std::ios::binary);
    out << "*Feature: A\n{\n*K: v\n";
  }
  int status = -1;
  const std::string out = RunPclpml(dir + "/bad.pmlt", &status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("bad.pmlt:2: lack of close brace"), std::string::npos) << out;
  RunPclpml("", &status);
  EXPECT_EQ(status, 2);
}

}  // namespace
