// The resource compiler: the module bytes, the scripts and their errors.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "rsc/script.h"
#include "rsc/writer.h"

namespace {

namespace fs = std::filesystem;

// The module that data/golden.rsc describes, byte for byte.
const std::vector<uint8_t> kGolden = {
    // header: magic, version 1, 3 entries, reserved
    'P', 'C', 'L', 'R', 'S', 'R', 'C', 1, 3, 0, 0, 0, 0, 0, 0, 0,
    // entry 0: string 1, neutral, data at 88, 4 bytes
    6, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 88, 0, 0, 0, 4, 0, 0, 0,
    // entry 1: string 1, language 0x407, data at 92, 4 bytes
    6, 0, 0, 0, 1, 0, 0, 0, 0x07, 0x04, 0, 0, 92, 0, 0, 0, 4, 0, 0, 0,
    // entry 2: RCDATA named by the text at 76, data at 96, 2 bytes
    10, 0, 0, 0, 76, 0, 0, 0x80, 0, 0, 0, 0, 96, 0, 0, 0, 2, 0, 0, 0,
    // 76: the name text "name" (4 units), padded to 4 bytes
    4, 0, 'n', 0, 'a', 0, 'm', 0, 'e', 0, 0, 0,
    // 88: "Hi", 92: "Ja", 96: "AB", padded
    'H', 0, 'i', 0, 'J', 0, 'a', 0, 'A', 'B', 0, 0};

// Makes a fresh folder for one test; the caller removes it. An empty environment variable counts
// as unset.
std::string TempDir() {
  const char* base = getenv("PCLDRV_TEST_TMP");
  std::string dir = std::string(base && *base ? base : "/tmp") + "/rsc-XXXXXX";
  // mkdtemp creates only the last path component, so the parent must exist first.
  fs::create_directories(fs::path(dir).parent_path());
  // mkdtemp replaces the XXXXXX in place, so dir holds the real name afterwards.
  if (!mkdtemp(dir.data())) ADD_FAILURE() << "no temporary folder";
  return dir;
}

// Reads in binary so the bytes compare exactly. A file that cannot be opened gives an empty
// string, which the callers' comparisons then report.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Returns the tool's exit code, or -1 if it did not exit normally. The arguments pass through the
// shell, so they are split at spaces, and error output is dropped.
int RunTool(const std::string& args) {
  int status = system((std::string(PCLRSC_PATH) + " " + args + " 2>/dev/null").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ResourceCompiler, GoldenModuleByteForByte) {
  rsc::ModuleWriter w;
  std::string error;
  std::vector<std::string> inputs;
  ASSERT_TRUE(rsc::CompileScriptFile(std::string(RSC_TEST_DATA) + "/golden.rsc", &w, &error, &inputs)) << error;
  EXPECT_EQ(w.Build(), kGolden);
  // The inputs list the files a script pulls in, not the script itself. The count must hold before
  // the first element is read.
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_EQ(inputs[0], std::string(RSC_TEST_DATA) + "/ab.bin");

  // The same bytes in whatever order the entries are added.
  rsc::ModuleWriter by_hand;
  // Added in the reverse of the module's order: the numbered string type sorts before RCDATA, and
  // language 0 before 0x407.
  by_hand.Add(rsc::kTypeRcData, rsc::Id::Text(u"name"), 0, {'A', 'B'});
  by_hand.AddString(1, u"Ja", 0x407);
  by_hand.AddString(1, u"Hi");
  EXPECT_EQ(by_hand.Build(), kGolden);
}

TEST(ResourceCompiler, CommandLineWritesModuleSourceAndDependencies) {
  std::string dir = TempDir();
  std::string script = std::string(RSC_TEST_DATA) + "/golden.rsc";
  ASSERT_EQ(RunTool(script + " " + dir + "/out.rsb --depfile " + dir + "/out.d"), 0);
  std::string bytes = ReadFile(dir + "/out.rsb");
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), kGolden);
  std::string deps = ReadFile(dir + "/out.d");
  // A result of 0 means that the file starts with this text: the output as the target, then the
  // script as its first dependency.
  EXPECT_EQ(deps.find(dir + "/out.rsb: " + script), 0u) << deps;
  EXPECT_NE(deps.find("ab.bin"), std::string::npos);

  ASSERT_EQ(RunTool("--cpp " + script + " " + dir + "/out.cpp"), 0);
  std::string cpp = ReadFile(dir + "/out.cpp");
  // 100 is the golden module's size: 76 for header and entries, 12 for the name text, 4 each for
  // "Hi" and "Ja", and "AB" padded to 4. The bytes shown are the magic's "PCL".
  EXPECT_NE(cpp.find("alignas(8) const unsigned char pcl_module_resources[100] = {\n    0x50, 0x43, 0x4c,"),
            std::string::npos);
  EXPECT_NE(cpp.find("const std::uint32_t pcl_module_resources_size = 100;"), std::string::npos);

  // A failing script leaves no output behind and says why.
  std::ofstream(dir + "/bad.rsc") << "STRING 1 \"ok\"\nSTRING x \"no\"\n";
  // The script's first line is valid, so the failure comes after one entry was accepted. Exit code
  // 1 means the script failed; 2, below, means the command line was wrong.
  EXPECT_EQ(RunTool(dir + "/bad.rsc " + dir + "/bad.rsb"), 1);
  EXPECT_FALSE(fs::exists(dir + "/bad.rsb"));
  EXPECT_EQ(RunTool(""), 2);
  EXPECT_EQ(RunTool("--nonsense a b"), 2);
  // Reached only if no ASSERT failed; otherwise the folder stays behind with its files.
  fs::remove_all(dir);
}

TEST(ResourceCompiler, ScriptErrorsNameTheLine) {
  std::string dir = TempDir();
  // The unnamed stream is destroyed at the end of the statement, which closes the file, so its
  // bytes are on disk before a script reads it. The first two letters are not the "BM" of a
  // bitmap.
  std::ofstream(dir + "/not.bmp") << "XXnot a bitmap at all, really not";
  // Two bytes are too few for an icon file's 6-byte header.
  std::ofstream(dir + "/not.ico") << "\x01\x02";
  struct Case {
    std::string script;
    std::string error;
  } cases[] = {
      {"FOO 1 \"x\"", "s.rsc:1: unknown statement 'FOO'"},
      {"# fine\n\nSTRING 1", "s.rsc:3: too few arguments: STRING <number> \"<text>\""},
      {"STRING 1 \"a\" extra", "s.rsc:1: unexpected 'extra' after STRING <number> \"<text>\""},
      {"STRING 70000 \"a\"", "s.rsc:1: string number out of range 0..65535: 70000"},
      {"STRING abc \"a\"", "s.rsc:1: string number must be a number: 'abc'"},
      {"STRING 1 \"open", "s.rsc:1: unterminated text"},
      {"STRING 1 \"bad \\q\"", "s.rsc:1: unknown escape \\q"},
      {"STRING 1 \"\\u12G4\"", "s.rsc:1: \\u needs four hexadecimal digits"},
      {"STRING 1 \"\xC3\x28\"", "s.rsc:1: invalid UTF-8"},
      {"STRING 1 \"a\"\nSTRING 1 \"b\"", "s.rsc:2: duplicate string 1"},
      {"STRING 1 noquote", "s.rsc:1: the string must be a quoted text"},
      {"RCDATA 1 \"missing.bin\"", "s.rsc:1: cannot read file '" + dir + "/missing.bin'"},
      {"RCDATA bad$name \"x\"", "s.rsc:1: bad name 'bad$name'"},
      {"BITMAP 1 \"not.bmp\"", "s.rsc:1: not a BMP file"},
      {"ICON 1 \"not.ico\"", "s.rsc:1: not an ICO file"},
      {"LANGUAGE", "s.rsc:1: too few arguments: LANGUAGE <number>"},
      {"\"STRING\" 1 \"x\"", "s.rsc:1: a statement starts with a keyword"},
  };
  for (const auto& c : cases) {
    rsc::ModuleWriter w;
    std::string error;
    // The folder passed here is where relative file names are looked up, so the missing file is
    // reported with dir in front.
    EXPECT_FALSE(rsc::CompileScript(c.script, "s.rsc", dir, &w, &error)) << c.script;
    EXPECT_EQ(error, c.error) << c.script;
  }
  fs::remove_all(dir);
}

TEST(ResourceCompiler, IncludedScriptsCompileInPlace) {
  std::string dir = TempDir();
  fs::create_directories(dir + "/pages");
  // The included script resolves its files beside itself and starts in the
  // including script's language; its own LANGUAGE does not leak back.
  std::ofstream(dir + "/pages/ab.bin") << "AB";
  // RCDATA stands before LANGUAGE and so stays neutral, while "Ja" gets 0x407. Together with "Hi"
  // from the main script this makes the golden module's three entries.
  std::ofstream(dir + "/pages/part.rsc") << "RCDATA name \"ab.bin\"\nLANGUAGE 0x407\nSTRING 1 \"Ja\"\n";
  std::ofstream(dir + "/main.rsc") << "STRING 1 \"Hi\"\nINCLUDE \"pages/part.rsc\"\n";
  rsc::ModuleWriter w;
  std::string error;
  std::vector<std::string> inputs;
  ASSERT_TRUE(rsc::CompileScriptFile(dir + "/main.rsc", &w, &error, &inputs)) << error;
  EXPECT_EQ(w.Build(), kGolden);
  // The included script is listed before the file it reads, and its "ab.bin" is resolved in pages,
  // not in the main script's folder.
  EXPECT_EQ(inputs, (std::vector<std::string>{dir + "/pages/part.rsc", dir + "/pages/ab.bin"}));

  // Errors inside name the included file's line and where it was included;
  // a script that includes itself stops at the depth limit.
  std::ofstream(dir + "/pages/bad.rsc") << "\nSTRING x \"no\"\n";
  // This script includes itself without end, so only the depth limit can stop it.
  std::ofstream(dir + "/loop.rsc") << "INCLUDE \"loop.rsc\"\n";
  // A nested error has a second line that says where the script was included. In the last case
  // both scripts fill the same writer, so the string from the outer script makes the one in
  // main.rsc a duplicate.
  struct Case {
    std::string script;
    std::string error;
  } cases[] = {
      {"\nINCLUDE \"pages/bad.rsc\"",
       dir + "/pages/bad.rsc:2: string number must be a number: 'x'\n  (included from s.rsc:2)"},
      {"INCLUDE \"none.rsc\"", "s.rsc:1: cannot read script '" + dir + "/none.rsc'"},
      {"INCLUDE none.rsc", "s.rsc:1: the script name must be a quoted text"},
      {"STRING 1 \"a\"\nINCLUDE \"main.rsc\"", dir + "/main.rsc:1: duplicate string 1\n  (included from s.rsc:2)"},
  };
  for (const auto& c : cases) {
    rsc::ModuleWriter m;
    EXPECT_FALSE(rsc::CompileScript(c.script, "s.rsc", dir, &m, &error)) << c.script;
    EXPECT_EQ(error, c.error) << c.script;
  }
  // A new writer, so that nothing from the cases above can cause the failure.
  rsc::ModuleWriter m;
  EXPECT_FALSE(rsc::CompileScriptFile(dir + "/loop.rsc", &m, &error));
  // Looks only for the depth message, wherever it stands in the error text.
  EXPECT_NE(error.find("scripts included more than 16 deep"), std::string::npos) << error;
  fs::remove_all(dir);
}

TEST(ResourceCompiler, EscapesNamesAndFileKinds) {
  std::string dir = TempDir();
  // A 1x1 bitmap: 14-byte file header, 40-byte information header, one pixel.
  std::string bmp = "BM";
  // Twelve zeros complete the 14-byte file header after "BM".
  bmp += std::string(12, '\0');
  std::string info(40, '\0');
  // The information header starts with its own size, low byte first: 40.
  info[0] = 40;
  // The length is given because the pixel contains zero bytes, at which a plain C string would
  // end.
  bmp += info + std::string("\xFF\x00\x00\x00", 4);
  std::ofstream(dir + "/one.bmp", std::ios::binary) << bmp;
  // The icon header as three 16-bit numbers: reserved 0, type 1, one image. The length is given
  // because the first byte is already zero.
  std::string ico("\0\0\1\0\1\0", 6);
  std::string entry(16, '\0');
  entry[8] = 2;   // 2 bytes of image
  entry[12] = 22;  // right after the directory
  ico += entry + "ab";
  std::ofstream(dir + "/one.ico", std::ios::binary) << ico;

  rsc::ModuleWriter w;
  std::string error;
  ASSERT_TRUE(rsc::CompileScript("string 5 \"a\\tb\\n\\\\\\\"\\u00e9\xE2\x82\xAC\"  # note\n"
                                 "BITMAP Logo \"one.bmp\"\nIcon 0x10 \"one.ico\"\nDATA 300 Cfg \"one.ico\"\n",
                                 "s.rsc", dir, &w, &error))
      << error;
  // The expected module is built by hand and the two are compared as bytes, so the order of the
  // calls below is free.
  rsc::ModuleWriter expected;
  expected.AddString(5, u"a\tb\n\\\"\u00e9\u20ac");
  expected.Add(rsc::kTypeBitmap, rsc::Id::Text(u"Logo"), 0,
               std::vector<uint8_t>(bmp.begin() + 14, bmp.end()));  // without the file header
  expected.Add(rsc::kTypeIcon, 16, 0, std::vector<uint8_t>(ico.begin(), ico.end()));
  // One ICON statement gives two entries under the same number: the whole file as the icon, and
  // its first 6 + 16 = 22 bytes as the group.
  expected.Add(rsc::kTypeGroupIcon, 16, 0, std::vector<uint8_t>(ico.begin(), ico.begin() + 22));  // its directory
  // DATA takes its type as a number and stores the file's bytes unchanged.
  expected.Add(300, rsc::Id::Text(u"Cfg"), 0, std::vector<uint8_t>(ico.begin(), ico.end()));
  EXPECT_EQ(w.Build(), expected.Build());
  fs::remove_all(dir);
}

}  // namespace
