// pclpml: its listing is description text that compiles to the same table,
// and errors name their file and line.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "model/pml_table.h"
#include "sysroot_fixture.h"

namespace {

// Runs the program; its standard output (with its errors when asked) and
// the exit status.
std::string RunPclpml(const std::string& args, int* status, bool withErrors = true) {
  std::string out;
  // PCLPML, the program's path, is defined by the build. The redirection stands last, so it
  // applies to the program's whole command line.
  FILE* p = popen((std::string(PCLPML) + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
  if (!p) return out;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof(buffer), p)) > 0) out.append(buffer, n);
  // pclose returns a wait status, not the exit code; a program ended by a signal is reported as
  // -1.
  const int rc = pclose(p);
  *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

// A file that cannot be opened reads as an empty string, so callers check the program's status
// first.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PclpmlTest : public pcltest::SysRootTest {};

TEST_F(PclpmlTest, ListingCompilesToTheSameTable) {
  const std::string dir = root_.path();
  int status = -1;
  // Errors are kept out because the output is compiled again below, and the program's closing line
  // of counts on stderr would otherwise land in the listing.
  const std::string listing = RunPclpml("-o " + dir + "/a.pmlb " + SAMPLE_SP, &status, false);
  ASSERT_EQ(status, 0) << listing;
  EXPECT_NE(listing.find("*Feature: SPPaperSize\n{\n"), std::string::npos);
  EXPECT_NE(listing.find("    *TAVIValue: \"(21590,27940)\"\n"), std::string::npos);
  {
    std::ofstream out(dir + "/listing.pmlt", std::ios::binary);
    // The enclosing block closes the stream, so the whole listing is on disk before the program
    // opens it.
    out << listing;
  }
  RunPclpml("-o " + dir + "/b.pmlb " + dir + "/listing.pmlt", &status);
  ASSERT_EQ(status, 0);
  // Compares the compiled tables byte for byte, which is stricter than comparing two listings.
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
  // Without arguments there is neither a file nor a printer, which is a usage error with its own
  // status.
  EXPECT_EQ(status, 2);
}

// What the reader would take as nothing is refused with its reason and
// exit 1: damaged, cut and empty compiled tables, files without a
// statement, zero bytes, folders and devices.
TEST_F(PclpmlTest, DamagedOrEmptyInputIsRefusedWithItsReason) {
  const std::string dir = root_.path();
  int status = -1;
  RunPclpml("-o " + dir + "/good.pmlb " + SAMPLE_SP, &status, false);
  ASSERT_EQ(status, 0);
  const std::string good = ReadFile(dir + "/good.pmlb");
  // A later feature takes the first feature's block as its own: the lists
  // would be expanded once per owner.
  const Qzpf::CPmlTable table = Qzpf::CPmlTable::FromBytes(std::vector<uint8_t>(good.begin(), good.end()));
  std::vector<unsigned> owners;
  // Walks the top level only, from element 1 until GetNext returns 0, and notes the elements that
  // own a block.
  for (unsigned e = 1; e; e = table.GetNext(e)) {
    if (table.GetChild(e)) owners.push_back(e);
  }
  ASSERT_GE(owners.size(), 2u);
  std::string shared = good;
  // Element e starts at byte 40 + 6 * e and keeps its child in its bytes 4 and 5; for element 1
  // these are bytes 50 and 51. Both are copied, so two owners point at the same block.
  shared[40 + 6 * owners[1] + 4] = good[40 + 6 * owners[0] + 4];
  shared[40 + 6 * owners[1] + 5] = good[40 + 6 * owners[0] + 5];
  struct Case {
    const char* name;
    std::string bytes;
    const char* said;
  } const cases[] = {
      {"cut.pmlb", good.substr(0, good.size() - 1), "damaged compiled table: it is "},
      {"header.pmlb", good.substr(0, 40),
       "damaged compiled table: it is 40 bytes long; a compiled table has at least 41"},
      {"short.pmlb", std::string(8, '\0'), "damaged compiled table: it is 8 bytes long"},
      {"shared.pmlb", shared, "is reached from more than one block"},
      {"empty.pmlt", "", "holds no statement"},
      {"comments.pmlt", "*% nothing but a comment\n", "holds no statement"},
      {"zero.pmlt", std::string("*K: a\0", 7), "a zero byte: this is no description text"},
  };
  for (const Case& c : cases) {
    {
      std::ofstream out(dir + "/" + c.name, std::ios::binary);
      out << c.bytes;
    }
    const std::string out = RunPclpml(dir + "/" + c.name, &status);
    EXPECT_EQ(status, 1) << c.name << ": " << out;
    EXPECT_NE(out.find(c.said), std::string::npos) << c.name << ": " << out;
    // The refusal has to come before the listing starts, so no part of a damaged table may be
    // printed.
    EXPECT_EQ(out.find("*Feature:"), std::string::npos) << c.name;
  }
  // These paths are refused by the check ahead of the reader; /dev/zero would otherwise be read
  // without end.
  for (const auto& [path, said] : std::vector<std::pair<std::string, std::string>>{
           {"/dev/zero", "is not a file"}, {dir, "is a folder"}, {dir + "/none.pmlt", "No such file or directory"}}) {
    const std::string out = RunPclpml(path, &status);
    EXPECT_EQ(status, 1) << path << ": " << out;
    EXPECT_NE(out.find(said), std::string::npos) << path << ": " << out;
  }
}

// Blocks nested as deep as the reader allows are listed in full.
TEST_F(PclpmlTest, DeepBlocksAreListedWhole) {
  const std::string dir = root_.path();
  std::string text;
  // A hundred levels, well under the reader's limit of 256.
  for (int depth = 0; depth < 100; ++depth) text += "*Level: " + std::to_string(depth) + "\n{\n";
  text += "*Leaf: here\n";
  for (int depth = 0; depth < 100; ++depth) text += "}\n";
  {
    std::ofstream out(dir + "/deep.pmlt", std::ios::binary);
    out << text;
  }
  int status = -1;
  const std::string listing = RunPclpml(dir + "/deep.pmlt", &status, false);
  ASSERT_EQ(status, 0);
  // Two blanks a level: the leaf sits inside 100 blocks and is indented by 200.
  EXPECT_NE(listing.find(std::string(200, ' ') + "*Leaf: here\n"), std::string::npos);
  EXPECT_NE(listing.find("*Level: 99\n"), std::string::npos);
}

}  // namespace
