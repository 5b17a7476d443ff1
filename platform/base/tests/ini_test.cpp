// Profile (INI) files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/ini.h"

namespace {

// Runs the profile functions on real files in the test's drive tree. WriteFile stores exact bytes
// in the host folder that stands for C:\Windows, the calls under test reach the same file by its
// bare name, and ReadFile fetches the bytes back so that untouched lines and line ends can be
// compared. Get and Items turn the returned buffers into strings and lists, and Utf16 makes the
// bytes of wide files.
class IniTest : public pcltest::SysRootTest {
 protected:
  // Host path of a file in the Windows folder.
  std::string HostFile(const std::string& name) {
    std::string dir = root_.path() + "/drives/c/Windows";
    // A stream does not create folders, so the folder has to exist before a file in it is opened.
    std::filesystem::create_directories(dir);
    return dir + "/" + name;
  }
  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(HostFile(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string ReadFile(const std::string& name) {
    std::ifstream in(HostFile(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The default is a text the sample does not hold, which tells a missing key from an empty value.
  std::u16string Get(const char16_t* section, const char16_t* key, const char16_t* def = u"<def>",
                     const char16_t* file = u"t.ini") {
    WCHAR buf[256];
    DWORD n = GetPrivateProfileStringW(section, key, def, buf, 256, file);
    EXPECT_EQ(n, std::u16string(buf).size());
    return buf;
  }
  // A double-NUL list as its items.
  static std::vector<std::u16string> Items(const WCHAR* list, DWORD n) {
    std::vector<std::u16string> out;
    // The count includes the terminator of each item but not the final one of the list. For Main,
    // main and Other it is 5 + 5 + 6 = 16, and the steps start at 0, 5 and 10.
    for (DWORD i = 0; i < n;) {
      std::u16string s(list + i);
      out.push_back(s);
      i += static_cast<DWORD>(s.size()) + 1;
    }
    return out;
  }
  // Writes the low byte of each unit first, whatever the byte order of the host.
  static std::string Utf16(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) {
      out += static_cast<char>(c & 0xFF);
      out += static_cast<char>(c >> 8);
    }
    return out;
  }

  // The reading tests expect exact lists and sizes from this text. One more section, for example,
  // would change the 16 units of the name list and the places where it is cut.
  const std::string sample_ =
      "; leading comment\r\n"
      "[Main]\r\n"
      "  Name =  Value with blanks  \r\n"
      "Quoted = \"  padded  \"\r\n"
      "Single='x'\r\n"
      "Mismatch=\"abc'\r\n"
      "Empty=\r\n"
      "Bare line\r\n"
      "; inner comment=1\r\n"
      "Dup=first\r\n"
      "Dup=second\r\n"
      "\r\n"
      "[main]\r\n"
      "Dup=second section\r\n"
      "[ Other ]  trailing\r\n"
      "a=42\r\nb=-7\r\nc=0x1F\r\nd=12abc\r\ne=abc\r\nf=\r\ng=+0X10\r\n";
};

TEST_F(IniTest, ValuesAreTrimmedUnquotedAndFoundWithoutCase) {
  WriteFile("t.ini", sample_);
  EXPECT_EQ(u"Value with blanks", Get(u"MAIN", u"name"));
  EXPECT_EQ(u"  padded  ", Get(u"Main", u"Quoted"));
  EXPECT_EQ(u"x", Get(u"Main", u"Single"));
  // Quotes come off as a matching pair; here the two differ, so both stay.
  EXPECT_EQ(u"\"abc'", Get(u"Main", u"Mismatch"));
  EXPECT_EQ(u"", Get(u"Main", u"Empty"));  // present, so no default
  EXPECT_EQ(u"first", Get(u"main", u"DUP"));  // the first section and key of the name win
  EXPECT_EQ(u"42", Get(u"other", u"A"));
  // A missing key gives the default without its trailing blanks.
  EXPECT_EQ(u"def", Get(u"Main", u"Missing", u"def  "));
  EXPECT_EQ(u"", Get(u"Main", u"Missing", nullptr));
  EXPECT_EQ(u"<def>", Get(u"Nowhere", u"Name"));
  // A comment line is no key, even with an equals sign in it.
  EXPECT_EQ(u"<def>", Get(u"Main", u"; inner comment"));

  struct IntCase {
    const char16_t* key;
    UINT want;
  };
  // Reading stops at the first character that is no digit, so 12abc gives 12 and abc gives 0. A
  // sign and a 0x prefix are accepted: 0x1F is 31 and +0X10 is 16. The empty f gives the default
  // 99, although a string read treats an empty value as present.
  const IntCase ints[] = {{u"a", 42},   {u"b", static_cast<UINT>(-7)}, {u"c", 31}, {u"d", 12},
                          {u"e", 0},    {u"f", 99},                    {u"g", 16}, {u"zz", 99}};
  for (const auto& c : ints) EXPECT_EQ(c.want, GetPrivateProfileIntW(u"Other", c.key, 99, u"t.ini")) << "key";
}

TEST_F(IniTest, ListsAndTruncation) {
  WriteFile("t.ini", sample_);
  WCHAR buf[256];
  // A null section asks for the section names. Both spellings of Main are listed, though a lookup
  // by name uses the first.
  DWORD n = GetPrivateProfileStringW(nullptr, nullptr, nullptr, buf, 256, u"t.ini");
  EXPECT_EQ((std::vector<std::u16string>{u"Main", u"main", u"Other"}), Items(buf, n));
  EXPECT_EQ(0, buf[n]);
  EXPECT_EQ(n, GetPrivateProfileSectionNamesW(buf, 256, u"t.ini"));

  // A null key asks for the keys of the section. The line without an equals sign and the repeated
  // Dup are listed, while comments and the second [main] section are left out.
  n = GetPrivateProfileStringW(u"MAIN", nullptr, nullptr, buf, 256, u"t.ini");
  EXPECT_EQ((std::vector<std::u16string>{u"Name", u"Quoted", u"Single", u"Mismatch", u"Empty", u"Bare line", u"Dup",
                                         u"Dup"}),
            Items(buf, n));

  // Whole lines lose the blanks around the equals sign but keep their quotes, unlike a value read
  // by its key.
  n = GetPrivateProfileSectionW(u"main", buf, 256, u"t.ini");
  EXPECT_EQ((std::vector<std::u16string>{u"Name=Value with blanks", u"Quoted=\"  padded  \"", u"Single='x'",
                                         u"Mismatch=\"abc'", u"Empty=", u"Bare line", u"Dup=first", u"Dup=second"}),
            Items(buf, n));

  // A value is cut to size-1 characters and the answer is size-1.
  EXPECT_EQ(4u, GetPrivateProfileStringW(u"Main", u"Name", nullptr, buf, 5, u"t.ini"));
  EXPECT_EQ(std::u16string(u"Valu"), std::u16string(buf));
  EXPECT_EQ(0u, GetPrivateProfileStringW(u"Main", u"Name", nullptr, buf, 0, u"t.ini"));

  // A list that does not fit ends in two terminators and the answer is size-2.
  for (WCHAR& c : buf) c = u'#';
  EXPECT_EQ(6u, GetPrivateProfileStringW(nullptr, nullptr, nullptr, buf, 8, u"t.ini"));
  EXPECT_EQ(std::u16string(u"Main\0m\0\0", 8), std::u16string(buf, 8));
  // The marker behind the eighth unit is intact, so nothing was written past the given size.
  EXPECT_EQ(u'#', buf[8]);
  EXPECT_EQ(4u, GetPrivateProfileSectionW(u"Other", buf, 6, u"t.ini"));
  EXPECT_EQ(std::u16string(u"a=42\0\0", 6), std::u16string(buf, 6));
  // Exactly the size of the list with its final terminator fits.
  EXPECT_EQ(16u, GetPrivateProfileStringW(nullptr, nullptr, nullptr, buf, 17, u"t.ini"));
  // One unit short of the 17 needed: 14 units of the list stay, which cuts Other to Othe, and two
  // terminators fill the rest.
  EXPECT_EQ(14u, GetPrivateProfileStringW(nullptr, nullptr, nullptr, buf, 16, u"t.ini"));
  EXPECT_EQ(std::u16string(u"Main\0main\0Othe\0\0", 16), std::u16string(buf, 16));
}

TEST_F(IniTest, MissingFileReadsAsEmpty) {
  // Cleared first, so the code checked below must come from this read. It is set even though the
  // default is returned.
  SetLastError(0);
  EXPECT_EQ(u"dflt", Get(u"S", u"k", u"dflt", u"none.ini"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
  // Filled with x to show that an empty list still gets both of its terminators.
  WCHAR buf[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(0u, GetPrivateProfileSectionNamesW(buf, 4, u"none.ini"));
  EXPECT_EQ(0, buf[0]);
  EXPECT_EQ(0, buf[1]);
  EXPECT_EQ(0u, GetPrivateProfileSectionW(u"S", buf, 4, u"C:\\no\\such\\folder\\x.ini"));
  EXPECT_EQ(7u, GetPrivateProfileIntW(u"S", u"k", 7, u"none.ini"));
}

TEST_F(IniTest, WritesChangeOnlyTheirLines) {
  const std::string original =
      "; head \x81\xff\r\n"
      "[A]\r\n"
      "x = 1\r\n"
      "\r\n"
      "; about B\r\n"
      "[B]\r\n"
      "y=2\r\n"
      "junk line \x01\r\n";
  // The bytes 81, FF and 01 show that lines a write does not concern are copied as they are, not
  // converted and written anew.
  WriteFile("t.ini", original);
  // The new key goes right after the last key of its section, before the blank line that leads to
  // the next one.
  ASSERT_TRUE(WritePrivateProfileStringW(u"a", u"z", u"3", u"t.ini"));
  EXPECT_EQ(
      "; head \x81\xff\r\n[A]\r\nx = 1\r\nz=3\r\n\r\n; about B\r\n[B]\r\ny=2\r\njunk line \x01\r\n",
      ReadFile("t.ini"));
  // A key keeps the spelling it has in the file.
  ASSERT_TRUE(WritePrivateProfileStringW(u"A", u"X", u"9", u"t.ini"));
  EXPECT_EQ(u"9", Get(u"A", u"x"));
  // A null value deletes the key.
  ASSERT_TRUE(WritePrivateProfileStringW(u"B", u"y", nullptr, u"t.ini"));
  // Deleting a key that is not there succeeds and changes nothing.
  ASSERT_TRUE(WritePrivateProfileStringW(u"B", u"missing", nullptr, u"t.ini"));
  // A null key deletes the whole section with its header.
  ASSERT_TRUE(WritePrivateProfileStringW(u"A", nullptr, nullptr, u"t.ini"));
  // The blank line and comment before [B] stay with it.
  EXPECT_EQ("; head \x81\xff\r\n\r\n; about B\r\n[B]\r\njunk line \x01\r\n", ReadFile("t.ini"));
  // A new section goes at the end; a value ends at its first line break.
  ASSERT_TRUE(WritePrivateProfileStringW(u"New", u"k", u"v\r\n[Evil]\r\nq=1", u"t.ini"));
  EXPECT_EQ("; head \x81\xff\r\n\r\n; about B\r\n[B]\r\njunk line \x01\r\n[New]\r\nk=v\r\n",
            ReadFile("t.ini"));
  // The text after the line break was dropped, so it did not become a section of its own.
  EXPECT_EQ(u"<def>", Get(u"Evil", u"q"));
}

TEST_F(IniTest, WritesCreateFilesAndFollowTheLineEnds) {
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"k", u"v", u"fresh.ini"));
  EXPECT_EQ("[S]\r\nk=v\r\n", ReadFile("fresh.ini"));
  // Deleting from a missing file creates nothing.
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", nullptr, nullptr, u"gone.ini"));
  EXPECT_FALSE(std::filesystem::exists(HostFile("gone.ini")));

  // The last line has no line end. It must get one before y=2 is added, and the added lines use
  // the LF found in the file rather than the CR LF of a new one.
  WriteFile("lf.ini", "[A]\nx=1");
  ASSERT_TRUE(WritePrivateProfileStringW(u"A", u"y", u"2", u"lf.ini"));
  ASSERT_TRUE(WritePrivateProfileStringW(u"C", u"z", u"3", u"lf.ini"));
  EXPECT_EQ("[A]\nx=1\ny=2\n[C]\nz=3\n", ReadFile("lf.ini"));

  // A file name with a folder is taken as it is; its folder must exist.
  SetLastError(0);
  EXPECT_FALSE(WritePrivateProfileStringW(u"S", u"k", u"v", u"C:\\nofolder\\x.ini"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), GetLastError());
  std::filesystem::create_directories(root_.path() + "/drives/c/cfg");
  EXPECT_TRUE(WritePrivateProfileStringW(u"S", u"k", u"v", u"C:\\cfg\\x.ini"));
  EXPECT_TRUE(std::filesystem::exists(root_.path() + "/drives/c/cfg/x.ini"));

  // A bare name is in the machine's Windows folder.
  root_.Set("windows_dir", "D:\\OS");
  EXPECT_TRUE(WritePrivateProfileStringW(u"S", u"k", u"w", u"bare.ini"));
  // The setting moves the folder to another drive, so D:\OS is looked for under drives/d.
  EXPECT_TRUE(std::filesystem::exists(root_.path() + "/drives/d/OS/bare.ini"));
}

TEST_F(IniTest, SectionWrites) {
  WriteFile("t.ini", "[A]\r\nold=1\r\n; gone\r\nold2=2\r\n\r\n; about B\r\n[B]\r\nb=1\r\n");
  // The written \0 ends the last item and the literal's own terminator ends the list. The old
  // lines go, with the comment between them, and the new ones are stored as given, blanks
  // included.
  ASSERT_TRUE(WritePrivateProfileSectionW(u"a", u"n1=1\0n2 = two\0", u"t.ini"));
  EXPECT_EQ("[A]\r\nn1=1\r\nn2 = two\r\n\r\n; about B\r\n[B]\r\nb=1\r\n", ReadFile("t.ini"));
  EXPECT_EQ(u"two", Get(u"A", u"n2"));
  ASSERT_TRUE(WritePrivateProfileSectionW(u"C", u"c=3\0", u"t.ini"));
  EXPECT_EQ(u"3", Get(u"C", u"c"));
  // A null list removes the section and its header. The comment that stood before [B] stays and
  // now precedes [C].
  ASSERT_TRUE(WritePrivateProfileSectionW(u"B", nullptr, u"t.ini"));
  EXPECT_EQ("[A]\r\nn1=1\r\nn2 = two\r\n\r\n; about B\r\n[C]\r\nc=3\r\n", ReadFile("t.ini"));
}

TEST_F(IniTest, Utf16FilesStayUtf16) {
  // FF FE marks the file as UTF-16 with the low byte first.
  std::string bytes = "\xff\xfe" + Utf16(u"[Sek]\r\nName = \u3042\u00E9\r\n");
  WriteFile("u.ini", bytes);
  EXPECT_EQ(u"\u3042\u00E9", Get(u"sek", u"name", u"", u"u.ini"));
  ASSERT_TRUE(WritePrivateProfileStringW(u"Sek", u"Neu", u"\u0416", u"u.ini"));
  // The old bytes, mark included, are unchanged, and the new line is appended in the same
  // encoding.
  EXPECT_EQ(bytes + Utf16(u"Neu=\u0416\r\n"), ReadFile("u.ini"));
}

TEST_F(IniTest, AnsiFilesUseTheSystemCodePage) {
  root_.Set("acp", "932");
  WriteFile("j.ini", "[S]\r\nk=\x82\xa0\r\n");
  EXPECT_EQ(u"\u3042", Get(u"S", u"k", u"", u"j.ini"));
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"m", u"\u3044", u"j.ini"));
  // Writing uses the code page that reading does: the new character is stored as the two bytes 82
  // A2.
  EXPECT_EQ("[S]\r\nk=\x82\xa0\r\nm=\x82\xa2\r\n", ReadFile("j.ini"));

  char out[16];
  // The narrow call counts bytes, so the single character gives 2.
  EXPECT_EQ(2u, GetPrivateProfileStringA("s", "K", "", out, 16, "j.ini"));
  EXPECT_STREQ("\x82\xa0", out);
  // A two-byte character is never cut in half.
  EXPECT_EQ(0u, GetPrivateProfileStringA("S", "k", "", out, 2, "j.ini"));
  // A size of 2 leaves one byte beside the terminator, half of what the character needs, so the
  // result is empty.
  EXPECT_STREQ("", out);
}

TEST_F(IniTest, AnyBytesReadWithoutHarm) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 rng(1234);
  for (int round = 0; round < 20; ++round) {
    std::string junk(static_cast<size_t>(rng() % 5000), '\0');
    // The literal has 14 characters; index 14 picks its terminator, so the junk holds NUL bytes
    // too.
    for (auto& c : junk) c = static_cast<char>("[]=;\r\n \"'ab\xff\xfe\x81"[rng() % 15]);
    // Every third round starts with the UTF-16 mark, which has the junk read as wide text.
    if (round % 3 == 0) junk.insert(0, "\xff\xfe");
    if (round % 5 == 0) junk += std::string(1, '\xff');  // half a wide character
    WriteFile("junk.ini", junk);
    WCHAR buf[64];
    // The results of these four reads are not checked; they just have to cope with the bytes. The
    // write after them must succeed, and its value must be found again whatever surrounds it.
    GetPrivateProfileStringW(nullptr, nullptr, nullptr, buf, 64, u"junk.ini");
    GetPrivateProfileStringW(u"a", nullptr, nullptr, buf, 64, u"junk.ini");
    GetPrivateProfileSectionW(u"ab", buf, 64, u"junk.ini");
    GetPrivateProfileIntW(u"a", u"b", 0, u"junk.ini");
    EXPECT_TRUE(WritePrivateProfileStringW(u"a", u"b", u"c", u"junk.ini"));
    EXPECT_EQ(u"c", Get(u"a", u"b", u"", u"junk.ini"));
  }
  // A folder in place of the file.
  std::filesystem::create_directories(HostFile("dir.ini"));
  // A folder reads like a missing file and gives the default, but a write to it has to fail.
  EXPECT_EQ(u"d", Get(u"a", u"b", u"d", u"dir.ini"));
  EXPECT_FALSE(WritePrivateProfileStringW(u"a", u"b", u"c", u"dir.ini"));
}

}  // namespace
