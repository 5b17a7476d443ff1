// The version resource's block byte for byte, the script's VERSION
// statement and the compiler's --version option.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "rsc/script.h"
#include "rsc/version_block.h"
#include "rsc/writer.h"

namespace {

// Version "1.2" in language 1033, code page 1200, described "Ab": the root
// with the fixed information (1.2.0.0 as file and product version, a
// library), the string table 040904B0 with FileVersion, ProductVersion and
// FileDescription, the translation 0409 04B0.
const std::vector<uint8_t> kGolden = {
    0x60, 0x01, 0x34, 0x00, 0x00, 0x00, 0x56, 0x00, 0x53, 0x00, 0x5f, 0x00, 0x56, 0x00, 0x45, 0x00,
    0x52, 0x00, 0x53, 0x00, 0x49, 0x00, 0x4f, 0x00, 0x4e, 0x00, 0x5f, 0x00, 0x49, 0x00, 0x4e, 0x00,
    0x46, 0x00, 0x4f, 0x00, 0x00, 0x00, 0x00, 0x00, 0xbd, 0x04, 0xef, 0xfe, 0x00, 0x00, 0x01, 0x00,
    0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x3f, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x04, 0x00, 0x02, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xbe, 0x00, 0x00, 0x00,
    0x01, 0x00, 0x53, 0x00, 0x74, 0x00, 0x72, 0x00, 0x69, 0x00, 0x6e, 0x00, 0x67, 0x00, 0x46, 0x00,
    0x69, 0x00, 0x6c, 0x00, 0x65, 0x00, 0x49, 0x00, 0x6e, 0x00, 0x66, 0x00, 0x6f, 0x00, 0x00, 0x00,
    0x9a, 0x00, 0x00, 0x00, 0x01, 0x00, 0x30, 0x00, 0x34, 0x00, 0x30, 0x00, 0x39, 0x00, 0x30, 0x00,
    0x34, 0x00, 0x42, 0x00, 0x30, 0x00, 0x00, 0x00, 0x28, 0x00, 0x04, 0x00, 0x01, 0x00, 0x46, 0x00,
    0x69, 0x00, 0x6c, 0x00, 0x65, 0x00, 0x56, 0x00, 0x65, 0x00, 0x72, 0x00, 0x73, 0x00, 0x69, 0x00,
    0x6f, 0x00, 0x6e, 0x00, 0x00, 0x00, 0x00, 0x00, 0x31, 0x00, 0x2e, 0x00, 0x32, 0x00, 0x00, 0x00,
    0x2c, 0x00, 0x04, 0x00, 0x01, 0x00, 0x50, 0x00, 0x72, 0x00, 0x6f, 0x00, 0x64, 0x00, 0x75, 0x00,
    0x63, 0x00, 0x74, 0x00, 0x56, 0x00, 0x65, 0x00, 0x72, 0x00, 0x73, 0x00, 0x69, 0x00, 0x6f, 0x00,
    0x6e, 0x00, 0x00, 0x00, 0x31, 0x00, 0x2e, 0x00, 0x32, 0x00, 0x00, 0x00, 0x2e, 0x00, 0x03, 0x00,
    0x01, 0x00, 0x46, 0x00, 0x69, 0x00, 0x6c, 0x00, 0x65, 0x00, 0x44, 0x00, 0x65, 0x00, 0x73, 0x00,
    0x63, 0x00, 0x72, 0x00, 0x69, 0x00, 0x70, 0x00, 0x74, 0x00, 0x69, 0x00, 0x6f, 0x00, 0x6e, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x41, 0x00, 0x62, 0x00, 0x00, 0x00, 0x00, 0x00, 0x44, 0x00, 0x00, 0x00,
    0x01, 0x00, 0x56, 0x00, 0x61, 0x00, 0x72, 0x00, 0x46, 0x00, 0x69, 0x00, 0x6c, 0x00, 0x65, 0x00,
    0x49, 0x00, 0x6e, 0x00, 0x66, 0x00, 0x6f, 0x00, 0x00, 0x00, 0x00, 0x00, 0x24, 0x00, 0x04, 0x00,
    0x00, 0x00, 0x54, 0x00, 0x72, 0x00, 0x61, 0x00, 0x6e, 0x00, 0x73, 0x00, 0x6c, 0x00, 0x61, 0x00,
    0x74, 0x00, 0x69, 0x00, 0x6f, 0x00, 0x6e, 0x00, 0x00, 0x00, 0x00, 0x00, 0x09, 0x04, 0xb0, 0x04,
};

// Only the version and one string are set, so the 0409 04B0 pair and the FileVersion and
// ProductVersion strings, both "1.2" and placed ahead of FileDescription, must come from
// BuildVersionBlock and the defaults of VersionInfo.
TEST(VersionResource, BlockByteForByte) {
  rsc::VersionInfo info;
  info.fileVersion = u"1.2";
  info.strings = {{u"FileDescription", u"Ab"}};
  std::vector<uint8_t> block;
  ASSERT_TRUE(rsc::BuildVersionBlock(info, &block));
  EXPECT_EQ(block, kGolden);
}

// Checks the fixed words instead of whole blocks, so each accepted version needs just two numbers;
// a refused one must leave the output vector as it was.
TEST(VersionResource, VersionsAndTextsItRefuses) {
  struct Case {
    const char16_t* version;
    bool ok;
    uint32_t ms, ls;  // the fixed file version's two words
  };
  // Commas separate as well as dots, and missing numbers count as 0, so "65535,0,7" ends in ls
  // 0x00070000. The refused rows cover a fifth number, one above 16 bits, an empty part in the
  // middle, at the end or as the whole text, and a letter.
  const Case cases[] = {{u"1.2.3.4", true, 0x00010002, 0x00030004},  {u"65535,0,7", true, 0xFFFF0000, 0x00070000},
                        {u"7", true, 0x00070000, 0},                   {u"1.2.3.4.5", false, 0, 0},
                        {u"65536", false, 0, 0},                      {u"1..2", false, 0, 0},
                        {u"1.2.", false, 0, 0},                       {u"", false, 0, 0},
                        {u"v1", false, 0, 0}};
  for (const Case& c : cases) {
    rsc::VersionInfo info;
    info.fileVersion = c.version;
    // The single byte is a marker: a refusal must keep it, and a success must replace it, since
    // appending after it would shift the offsets read below.
    std::vector<uint8_t> block = {1};
    ASSERT_EQ(rsc::BuildVersionBlock(info, &block), c.ok) << "case " << (&c - cases);
    if (!c.ok) {
      EXPECT_EQ(block, std::vector<uint8_t>{1});
      continue;
    }
    // Reads a little-endian 32-bit word. Each byte is widened to uint32_t before its shift, so a
    // top byte such as 0xFE does not land in the sign bit of an int.
    auto word = [&](size_t at) {
      return uint32_t{block[at]} | uint32_t{block[at + 1]} << 8 | uint32_t{block[at + 2]} << 16 |
             uint32_t{block[at + 3]} << 24;
    };
    // The fixed information starts at byte 40: a 6-byte header and the 32-byte key with its
    // terminator make 38, padded to a multiple of 4. The file version's words follow 8 and 12
    // bytes after the signature.
    EXPECT_EQ(word(40), 0xFEEF04BDu);
    EXPECT_EQ(word(48), c.ms);
    EXPECT_EQ(word(52), c.ls);
  }
  // The version is valid here, so the refusal can come only from the empty text.
  rsc::VersionInfo empty;
  empty.fileVersion = u"1";
  empty.strings = {{u"Comments", u""}};
  std::vector<uint8_t> block;
  EXPECT_FALSE(rsc::BuildVersionBlock(empty, &block));
}

TEST(VersionResource, ScriptStatementAndCompilerOption) {
  // The statement, in the script's language.
  rsc::ModuleWriter fromScript;
  std::string error;
  ASSERT_TRUE(rsc::CompileScript("VERSION \"1.2\" \"FileDescription\" \"Ab\"", "s.rsc", ".", &fromScript, &error))
      << error;
  // Built straight from the golden block, this module is the yardstick for the script and for both
  // option runs that must yield a version resource.
  rsc::ModuleWriter expected;
  expected.Add(rsc::Id(rsc::kTypeVersion), rsc::Id(1), 0, kGolden);
  EXPECT_EQ(fromScript.Build(), expected.Build());

  // A key without its text gets the usage message, while an unquoted argument gets one of its own.
  // The last script fails on its second line, which shows that the number in the message follows
  // the faulty statement.
  const std::pair<const char*, const char*> bad[] = {
      {"VERSION", "s.rsc:1: VERSION \"<file version>\" [\"<key>\" \"<text>\"]..."},
      {"VERSION \"1\" \"Comments\"", "s.rsc:1: VERSION \"<file version>\" [\"<key>\" \"<text>\"]..."},
      {"VERSION 1", "s.rsc:1: the version must be a quoted text"},
      {"VERSION \"1\" Comments \"x\"", "s.rsc:1: keys and texts must be quoted texts"},
      {"VERSION \"one\"",
       "s.rsc:1: the version must be one to four numbers (at most 65535) with texts that are not empty"},
      {"VERSION \"1\"\nVERSION \"2\"", "s.rsc:2: duplicate resource"},
  };
  for (const auto& [script, message] : bad) {
    // A fresh writer for each script keeps a resource added by one from turning the next into a
    // duplicate. The error string is shared, so each failure has to overwrite it.
    rsc::ModuleWriter w;
    EXPECT_FALSE(rsc::CompileScript(script, "s.rsc", ".", &w, &error)) << script;
    EXPECT_EQ(error, message);
  }

  // The option adds the same resource to a script's own; an empty version
  // adds none; the script's own version resource stands.
  namespace fs = std::filesystem;
  const char* base = getenv("PCLDRV_TEST_TMP");
  std::string dir = std::string(base && *base ? base : "/tmp") + "/rsc-version-XXXXXX";
  // mkdtemp creates just the last folder of the path, so its parents must exist first. It then
  // replaces the X's inside dir itself, and the paths below use the final name.
  fs::create_directories(fs::path(dir).parent_path());
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  std::ofstream(dir + "/plain.rsc") << "# nothing but a comment\n";
  std::ofstream(dir + "/own.rsc") << "VERSION \"1.2\" \"FileDescription\" \"Ab\"\n";
  auto run = [&](const std::string& args) {
    // system returns a wait status, not the exit code; a run that did not exit normally becomes
    // -1, which matches none of the codes expected below.
    const int status = system((std::string(PCLRSC_PATH) + " " + args + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  // A file that cannot be opened reads as empty, so missing output shows up as a mismatch with the
  // expected module.
  auto bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::vector<uint8_t>(s.begin(), s.end());
  };
  ASSERT_EQ(run(dir + "/plain.rsc " + dir + "/a.rsb --version 1.2 --description Ab"), 0);
  EXPECT_EQ(bytes(dir + "/a.rsb"), expected.Build());
  // The shell turns '' into an empty argument, so the option is present with no text; the
  // description alone must not create a resource.
  ASSERT_EQ(run(dir + "/plain.rsc " + dir + "/b.rsb --version '' --description Ab"), 0);
  EXPECT_EQ(bytes(dir + "/b.rsb"), rsc::ModuleWriter().Build());
  ASSERT_EQ(run(dir + "/own.rsc " + dir + "/c.rsb --version 9.9"), 0);
  EXPECT_EQ(bytes(dir + "/c.rsb"), expected.Build());
  // A malformed version gives 1 and leaves no output file, whereas an option lacking its value
  // gives 2.
  EXPECT_EQ(run(dir + "/plain.rsc " + dir + "/d.rsb --version x.y"), 1);
  EXPECT_FALSE(fs::exists(dir + "/d.rsb"));
  EXPECT_EQ(run(dir + "/plain.rsc " + dir + "/e.rsb --version"), 2);
  fs::remove_all(dir);
}

}  // namespace
