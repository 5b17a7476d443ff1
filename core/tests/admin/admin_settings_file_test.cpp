// The settings file's section names, key lines and sections, and files
// that are not what they should be.
#include "admin_settings_test_support.h"

namespace {

using admin_test::Enforcement;
using admin_test::Lines;
using admin_test::SettingsTest;
using admin_test::Special1;
using admin_test::Text;

// Checks how a settings file turns into sections and lines: which section serves a model, where a
// key line is found, how the text is tidied and what unusable files give. Apart from the key line
// test, which searches a literal in memory, a test writes kFile and passes its path to the POL_
// functions, and a new write replaces the earlier content. Strings and sets that come back belong
// to the caller, so Text, Special1 and Enforcement hold them and free them at the end of the
// scope.
class SettingsFileTest : public SettingsTest {};

// The model's name is turned before the search: blank, slash and hyphen each become an underscore,
// so "AB C/D-E" looks for AB_C_D_E and " -" for "__". The answer is the turned name, not the
// file's spelling, as the lower-case section shows.
TEST_F(SettingsFileTest, ModelSectionNameRules) {
  struct Case {
    const char* file;
    const char16_t* model;
    const char* section;
  };
  const Case cases[] = {
      {"[AB_C_D_E]\r\nx=1\r\n", u"AB C/D-E", "AB_C_D_E"},
      {"[ab_c_d_e]\r\nx=1\r\n", u"AB C/D-E", "AB_C_D_E"},  // sections compare without case
      {"[AB C/D-E]\r\nx=1\r\n", u"AB C/D-E", "default"},   // the file must use the turned name
      {"[default]\r\nx=1\r\n", u"AB C/D-E", "default"},
      {"[Other]\r\nx=1\r\n", u"AB C/D-E", "default"},      // "default" even when the file lacks it
      {"[__]\r\n", u" -", "__"},
      {"[Model]\r\n", u"", "default"},
      {"[Model]\r\n", nullptr, "default"},
  };
  for (const Case& c : cases) {
    Write(c.file);
    Text name(POL_GetModelSectionName(kFile, 1000, c.model));
    EXPECT_EQ(c.section, name.str()) << c.file;
  }
  Text missing(POL_GetModelSectionName(u"C:\\drv\\none.cfg", 1000, u"Model"));
  EXPECT_EQ("default", missing.str());
}

TEST_F(SettingsFileTest, KeyLines) {
  // The literal's own terminator, after the last written NUL, makes the empty line that ends the
  // list. The search would run past the array without it.
  static const char16_t section[] =
      u"Duplex.Enforced=1\0duplex.enforced=2\0duplex.enforced=\0staple=3\0duplex.enforcedX=4\0";
  struct Case {
    DWORD start;
    BOOL last;
    const char16_t* prefix;
    DWORD position;
    const char* value;
  };
  const Case cases[] = {
      {1, FALSE, u"duplex.enforced=", 1, "1"},
      {2, FALSE, u"duplex.enforced=", 2, "2"},
      {3, FALSE, u"duplex.enforced=", 0, nullptr},  // a line no longer than the key does not count
      {1, TRUE, u"duplex.enforced=", 2, "2"},
      {1, FALSE, u"DUPLEX.ENFORCED", 1, "=1"},
      {1, FALSE, u"staple=", 4, "3"},
      {5, FALSE, u"staple=", 0, nullptr},
      {0, FALSE, u"staple=", 0, nullptr},  // positions start at 1
      {1, FALSE, u"punch=", 0, nullptr},
  };
  for (const Case& c : cases) {
    LPWSTR value = nullptr;
    EXPECT_EQ(c.position, POL_FindKeyLine(c.start, c.last, section, c.prefix, &value))
        << admin_test::U8(c.prefix) << " from " << c.start;
    Text owned(value);
    EXPECT_EQ(c.value ? c.value : "<null>", owned.str());
  }
  // Held in a raw pointer, since Text would hand the literal to GlobalFree.
  LPWSTR taken = const_cast<LPWSTR>(u"x");
  EXPECT_EQ(0u, POL_FindKeyLine(1, FALSE, section, u"staple=", &taken)) << "the value must be empty on entry";
  EXPECT_EQ(0u, POL_FindKeyLine(1, FALSE, nullptr, u"staple=", nullptr));
}

TEST_F(SettingsFileTest, SectionsKeysAndComments) {
  Write("; settings\r\n[Test_Model]\r\nCOMMENT=Locked by IT\r\nduplex.default = 2\r\n\r\nempty=\r\n"
        "[DME,1]\r\nbin.TRAY1=14\r\n");
  Text section(POL_ReadSection(kFile, u"test_model"));
  // The blanks around the equals sign are gone, those inside a value stay, and the blank line
  // leaves no entry.
  const std::vector<std::string> expected = {"COMMENT=Locked by IT", "duplex.default=2", "empty="};
  EXPECT_EQ(expected, Lines(section.p));
  EXPECT_EQ(nullptr, POL_ReadSection(kFile, u"Missing"));
  EXPECT_EQ(1, POL_HasSection(kFile, u"dme,1"));
  EXPECT_EQ(0, POL_HasSection(kFile, u"DME,2"));
  EXPECT_EQ(0, POL_HasSection(u"C:\\drv\\none.cfg", u"DME,1"));

  // Takes the model's name and turns it to Test_Model itself, while POL_ReadSection and
  // POL_HasSection above take a section name.
  Text comment(POL_ReadComment(u"Test Model", kFile));
  EXPECT_EQ("Locked by IT", comment.str());
  EXPECT_EQ(nullptr, POL_ReadKeyString(u"Test Model", kFile, u"empty")) << "an empty value is none";
  EXPECT_EQ(nullptr, POL_ReadKeyString(u"Test Model", kFile, u"missing"));
  EXPECT_EQ(nullptr, POL_ReadComment(u"Other Model", kFile)) << "no section \"default\"";
  EXPECT_EQ(nullptr, POL_ReadComment(u"Test Model", u"C:\\drv\\none.cfg"));
}

TEST_F(SettingsFileTest, MalformedFilesGiveNothingAndNeverFail) {
  std::vector<uint8_t> garbage(4096);
  // A fixed start value gives the same bytes in every run, so a failure can be repeated. The
  // lowest bits of such a sequence repeat after a few steps, hence the shift by 16.
  uint32_t x = 12345;
  for (uint8_t& b : garbage) {
    x = x * 1103515245u + 12345u;
    b = static_cast<uint8_t>(x >> 16);
  }
  std::vector<uint8_t> withNuls = {'[', 'M', ']', '\n', 'd', 'u', 0, 'p', '=', '1', '\n', 0, 0};
  std::string longLine = "[Model]\r\nduplex.enforced=" + std::string(100000, '1') + "\r\n[DME,1\r\nbin.TRAY1=14\r\n";
  std::string big = "[Model]\r\nduplex.enforced=1\r\n[DME,1]\r\nformdb.mode=1\r\n" + std::string(2u << 20, ';');
  // The order matters: the oversized file is taken again as files[4] after the loop.
  const std::vector<std::vector<uint8_t>> files = {
      {},
      garbage,
      withNuls,
      std::vector<uint8_t>(longLine.begin(), longLine.end()),
      std::vector<uint8_t>(big.begin(), big.end()),
      {0xFF, 0xFE, '[', 0, 'M', 0},  // a UTF-16 file cut in the middle
  };
  for (const auto& bytes : files) {
    WriteBytes(bytes);
    Special1 s(POL_LoadSpecial1(u"Model", kFile));
    if (s.set) {
      // A readable section: only what parses is there.
      for (DWORD i = 0; i < s.set->recordCount; ++i) EXPECT_NE(0, s.set->records[i].flags);
    }
    Enforcement e(POL_LoadEnforcement(kFile, 1));
    // The Special1 set may be null here, but the enforcement set must exist even for an empty or
    // oversized file.
    ASSERT_NE(nullptr, e.set) << "the file exists";
    EXPECT_FALSE(POL_IsFormDbModeOn(e.set)) << bytes.size();
    Text comment(POL_ReadComment(u"Model", kFile));
  }
  // The file larger than the settings limit is not read at all.
  WriteBytes(files[4]);
  EXPECT_EQ(nullptr, POL_LoadSpecial1(u"Model", kFile));
  // A folder where the file should be.
  EXPECT_TRUE(CreateDirectoryW(u"C:\\drv\\dir.cfg", nullptr));
  EXPECT_EQ(nullptr, POL_LoadSpecial1(u"Model", u"C:\\drv\\dir.cfg"));
  EXPECT_EQ(nullptr, POL_LoadEnforcement(u"C:\\drv\\dir.cfg", 1));
  EXPECT_EQ(nullptr, POL_LoadSpecial1(u"Model", nullptr));
  EXPECT_EQ(nullptr, POL_LoadEnforcement(nullptr, 1));
}

}  // namespace
