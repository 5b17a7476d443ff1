// How the update procedure compares drivers: version texts, the version
// resource of a file, and the sets of file names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "drivers.h"
#include "plat/sysroot.h"
#include "rsc/writer.h"
#include "sysroot_fixture.h"
#include "version_block.h"

namespace {

TEST(VersionTexts, CompareByNumericComponents) {
  struct Case {
    const char16_t* first;
    const char16_t* second;
    int expected;
  } cases[] = {
      {u"1.0.0.11", u"1.0.0.9", 1},    // numbers, not text: 11 > 9
      {u"1.0.0.9", u"1.0.0.11", -1},
      {u"1.0.0.11", u"1.0.0.11", 0},
      {u"1,0,0,11", u"1.0.0.11", 0},   // commas and points alike
      {u"1.0", u"1.0.0", 0},           // missing trailing zeros
      {u"1.0.0.1", u"1.0", 1},
      {u"2.0", u"10.0", -1},
      {u"1.0 Beta", u"1.0 BETA", 0},   // equal without case
      {u"1.2beta", u"1.2", 0},         // a component counts by its leading number
      {u"1..3", u"1.0.3", 0},          // an empty component is 0
      {u"", u"0.0", 0},
      {u"", u"0.1", -1},
      {u"3.x", u"3.1", -1},
      {u"99999999999999999999999.1", u"1.1", 1},  // too long for 64 bits: stays the largest
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, vup::CompareVersionTexts(c.first, c.second))
        << plat::WideToUtf8(c.first) << " against " << plat::WideToUtf8(c.second);
  }
}

// Every file written here has two names: a host path under root_, used for writing, and a C:\drv
// path, which the functions under test open. Files stay there for the rest of a test, so a later
// call can name one written earlier.
class FileVersionTest : public pcltest::SysRootTest {
 protected:
  // A file of the root's C: drive holding `block` as its version resource;
  // answers its path of the layer.
  std::u16string Write(const char* name, const std::vector<uint8_t>& block) {
    rsc::ModuleWriter w;
    // An empty block leaves the version resource out. The string below still gives the file a
    // resource, so that case fails for lack of a version and not because the module is bare.
    if (!block.empty()) w.Add(rsc::Id(rsc::kTypeVersion), rsc::Id(1), 0, block);
    w.AddString(1, u"not a version");
    const std::vector<uint8_t> bytes = w.Build();
    const std::string folder = root_.path() + "/drives/c/drv";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so it is closed at the end of this statement and the file is
    // complete before its path is handed out.
    std::ofstream(folder + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                               static_cast<std::streamsize>(bytes.size()));
    return u"C:\\drv\\" + plat::Utf8ToWide(name);
  }
};

TEST_F(FileVersionTest, ReadsTheFileVersionOfTheFirstTranslation) {
  std::u16string version;
  // The pair 0x0411 and 0x03A4 (Japanese, code page 932) differs from the 0x0409 and 0x04B0 given
  // in the next test, so the text is found only by following the file's own translation list.
  ASSERT_EQ(1, vup::GetFileVersion(Write("a.dll", pcltest::VersionBlock(u"2.5.0.17", 0x0411, 0x03A4)), &version));
  EXPECT_EQ(u"2.5.0.17", version);

  // A comparison answers -1, 0 or 1, so 9 shows whether the result was written at all.
  int result = 9;
  const std::u16string older = Write("b.dll", pcltest::VersionBlock(u"2.5.0.9"));
  ASSERT_EQ(1, vup::CompareFileVersions(u"C:\\drv\\a.dll", older, &result));
  EXPECT_EQ(1, result);
  ASSERT_EQ(1, vup::CompareFileVersions(older, u"C:\\drv\\a.dll", &result));
  EXPECT_EQ(-1, result);
}

TEST_F(FileVersionTest, FilesWithoutAReadableVersionFail) {
  // The files are written while this array is initialised, so all of them exist before the loop
  // starts.
  struct Case {
    const char* what;
    std::u16string path;
  } cases[] = {
      {"no file", u"C:\\drv\\missing.dll"},
      {"no version resource", Write("plain.dll", {})},
      {"no translation list", Write("notrans.dll", pcltest::VersionBlock(u"1.0", 0x0409, 0x04B0, false))},
      {"no file version text", Write("nofv.dll", pcltest::VersionBlock(u"1.0", 0x0409, 0x04B0, true, false))},
      {"a cut block", Write("cut.dll", [] {
         std::vector<uint8_t> b = pcltest::VersionBlock(u"1.0");
         // The block's leading length field still gives the full size, so the reader has to check
         // it against the bytes that are really there.
         b.resize(b.size() / 2);
         return b;
       }())},
  };
  for (const Case& c : cases) {
    // Both outputs start with marker values, because a failing call must leave them as they were
    // as well as answer 0.
    std::u16string version = u"untouched";
    EXPECT_EQ(0, vup::GetFileVersion(c.path, &version)) << c.what;
    EXPECT_EQ(u"untouched", version) << c.what;
    int result = 9;
    EXPECT_EQ(0, vup::CompareFileVersions(c.path, c.path, &result)) << c.what;
    EXPECT_EQ(9, result) << c.what;
  }
}

// The printer's driver as the record holds it: full paths.
vup::DriverRecord PrinterRecord(const std::u16string& help = std::u16string()) {
  vup::DriverRecord r;
  r.version = 3;
  r.name = u"Mine";
  r.driverPath = u"C:\\d\\3\\gfx.dll";
  r.dataFile = u"C:\\d\\3\\model.ddd";
  r.configFile = u"C:\\d\\3\\ui.dll";
  r.helpFile = help;
  r.dependentFiles = {u"C:\\d\\3\\models.tbl", u"C:\\d\\3\\res.rsb"};
  return r;
}

// The main and configuration file names match in all rows, so only the data file, the help file or
// the dependent files can decide. The first row lists the dependents in the reverse of the
// record's order and still expects 1: they compare as a set. File names compare with case, unlike
// version texts.
TEST(SameDriverFiles, ComparesFileNamesWhateverTheFolders) {
  struct Case {
    const char* what;
    const char16_t* help;        // the printer's help file
    const char16_t* otherHelp;   // the other driver's
    const char16_t* otherData;
    std::vector<std::u16string> otherDependents;
    int expected;
  } cases[] = {
      {"same names in another folder", nullptr, nullptr, u"X:\\o\\model.ddd", {u"Y:\\res.rsb", u"models.tbl"}, 1},
      {"another data file", nullptr, nullptr, u"X:\\o\\other.ddd", {u"res.rsb", u"models.tbl"}, 0},
      {"a dependent file less", nullptr, nullptr, u"model.ddd", {u"res.rsb"}, 0},
      {"a dependent file more", nullptr, nullptr, u"model.ddd", {u"res.rsb", u"models.tbl", u"x.dll"}, 0},
      {"names differ in case", nullptr, nullptr, u"MODEL.DDD", {u"res.rsb", u"models.tbl"}, 0},
      {"both with the same help file", u"C:\\d\\3\\h.chm", u"h.chm", u"model.ddd", {u"res.rsb", u"models.tbl"}, 1},
      {"only the other has a help file", nullptr, u"h.chm", u"model.ddd", {u"res.rsb", u"models.tbl"}, 0},
      {"only the printer has a help file", u"C:\\d\\3\\h.chm", nullptr, u"model.ddd", {u"res.rsb", u"models.tbl"}, 0},
  };
  for (const Case& c : cases) {
    // No help file is an empty text in the record but a null pointer in DRIVER_INFO_3W, and the
    // two must count as equal.
    vup::DriverRecord mine = PrinterRecord(c.help ? c.help : u"");
    // Builds the spooler's list form, each name ended by a zero and the list by one more:
    // "res.rsb", zero, "models.tbl", zero, zero.
    std::u16string deps;
    for (const std::u16string& d : c.otherDependents) {
      deps += d;
      deps += u'\0';
    }
    deps += u'\0';
    DRIVER_INFO_3W other{};
    other.cVersion = 3;
    // The structure's fields are not const, but these point at literals, so the comparison may
    // only read them.
    other.pDriverPath = const_cast<LPWSTR>(u"X:\\o\\gfx.dll");
    other.pDataFile = const_cast<LPWSTR>(c.otherData);
    other.pConfigFile = const_cast<LPWSTR>(u"X:\\o\\ui.dll");
    other.pHelpFile = const_cast<LPWSTR>(c.otherHelp);
    // Taken after the last append, since growing the text could move its buffer.
    other.pDependentFiles = &deps[0];
    EXPECT_EQ(c.expected, vup::SameDriverFiles(mine, other)) << c.what;
  }
}

class ModelTableTest : public pcltest::SysRootTest {
 protected:
  // The file name is fixed, so a second call in one test replaces the first table.
  std::u16string Table(const std::string& text) {
    const std::string folder = root_.path() + "/drives/c/drv";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/models.tbl", std::ios::binary) << text;
    return u"C:\\drv\\models.tbl";
  }
};

// The section's own name does not matter. Underscores become blanks and a key ends at the first
// equals sign, so "Model_C=x=y" gives "Model C". A line without an equals sign is a key too, while
// the comment line and the later section add nothing.
TEST_F(ModelTableTest, TheFirstSectionNamesTheModels) {
  std::vector<std::u16string> models;
  ASSERT_EQ(1, vup::ReadModelTable(Table("; related models\n[Anything]\nModel_A_PCL=1\nModel B=\n"
                                         "Model_C=x=y\nLoneKey\n[Later]\nModel_D=1\n"),
                                   &models));
  EXPECT_EQ((std::vector<std::u16string>{u"Model A PCL", u"Model B", u"Model C", u"LoneKey"}), models);
}

// One vector serves all three calls, so the last check shows that no failing call left an entry
// behind.
TEST_F(ModelTableTest, EmptyOrMissingTablesFail) {
  std::vector<std::u16string> models;
  EXPECT_EQ(0, vup::ReadModelTable(Table(""), &models));
  EXPECT_EQ(0, vup::ReadModelTable(Table("[Empty]\n"), &models));
  EXPECT_EQ(0, vup::ReadModelTable(u"C:\\drv\\none.tbl", &models));
  EXPECT_TRUE(models.empty());
}

// The extension matches without case, and the path comes back as the driver spells it. In the
// second row ".tbl" is only in a folder name, before another extension, or missing its point, so
// nothing is found and the path stays untouched.
TEST(ModelTableLookup, TheFirstDependentFileWithTheTableExtension) {
  struct Case {
    std::vector<std::u16string> dependents;
    const char16_t* expected;  // NULL: none found
  } cases[] = {
      {{u"C:\\d\\a.dll", u"C:\\d\\Models.TBL", u"C:\\d\\b.tbl"}, u"C:\\d\\Models.TBL"},
      {{u"C:\\d.tbl\\a", u"C:\\d\\x.tbl.bak", u"C:\\d\\tbl"}, nullptr},
      {{}, nullptr},
  };
  for (const Case& c : cases) {
    vup::DriverRecord r;
    r.dependentFiles = c.dependents;
    std::u16string path = u"untouched";
    EXPECT_EQ(c.expected ? 1 : 0, vup::FindModelTable(r, &path));
    EXPECT_EQ(c.expected ? c.expected : u"untouched", path);
  }
}

}  // namespace
