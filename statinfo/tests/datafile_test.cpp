// The status data file: sections, display texts with wildcards, machine
// names, alert messages and pictures.
#include <gtest/gtest.h>

#include <sstream>

#include "bmp_reader.h"
#include "data_file.h"

namespace statinfo {
namespace {

std::unique_ptr<std::istream> Text(const std::string& s) { return std::make_unique<std::istringstream>(s); }

// A 2 x 2 bitmap of 24 bits: blue, green / red, white (bottom row first).
std::string TinyBmp() {
  std::string b = "BM";
  const auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  const auto u16 = [&](uint16_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
  };
  u32(14 + 40 + 16);
  u32(0);
  u32(54);
  u32(40);
  u32(2);
  u32(2);
  u16(1);
  u16(24);
  for (int i = 0; i < 6; ++i) u32(0);
  const unsigned char rows[16] = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
  b.append(reinterpret_cast<const char*>(rows), 16);
  return b;
}

std::string Ascii85(const std::string& bytes) {
  std::string out = "<~";
  for (size_t i = 0; i < bytes.size(); i += 4) {
    const size_t n = std::min<size_t>(4, bytes.size() - i);
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0);
    if (n == 4 && v == 0) {
      out += 'z';
      continue;
    }
    char c[5];
    for (int k = 4; k >= 0; --k) {
      c[k] = static_cast<char>(v % 85 + 33);
      v /= 85;
    }
    out.append(c, n + 1);
  }
  return out + "~>";
}

const char kSample[] =
    "Lang:en 1 0\n"
    "[ALERT]\n"
    "8 808 Paper out\n"
    "11 1104 Toner low   \r\n"
    "[TrayName]\n"
    "Tray 1=Upper Tray\n"
    "Tray *=Other Tray\n"
    "Tray 3=Lower Tray\n"
    "Tray 9 =Spaced\n"
    "no separator line\n"
    "[PaperSize]\n"
    "Non-Standard=Custom %d x %d mm\n"
    "A4=A4 (210 x 297 mm)\n"
    "[ Unknown ]\n"
    "x=y\n"
    "  [MachineName]\n"
    "100=a,,b,\n"
    "100=c\n"
    "[TonerColor]\n"
    "bl?ck=Black\n";

TEST(StatusDataFile, SectionsDisplayTextsAndWildcards) {
  CBDDataFile f;
  ASSERT_TRUE(f.OpenStream(Text(kSample)));
  std::string t;
  struct Case {
    const char* key;
    bool found;
    const char* text;
  };
  // Exact keys win over an earlier pattern; a blank before the separator is
  // part of the key.
  const Case trays[] = {{"Tray 1", true, "Upper Tray"},
                        {"Tray 3", true, "Lower Tray"},
                        {"Tray 7", true, "Other Tray"},
                        {"Tray 9", true, "Other Tray"},
                        {"Tray 9 ", true, "Spaced"},
                        {"Bypass", false, ""}};
  for (const Case& c : trays) {
    EXPECT_EQ(f.GetTrayNameDisplayString(c.key, &t), c.found) << c.key;
    EXPECT_EQ(t, c.text) << c.key;
  }
  EXPECT_TRUE(f.GetTonerColorDisplayString("black", &t));
  EXPECT_EQ(t, "Black");
  EXPECT_FALSE(f.GetTonerColorDisplayString("blak", &t));
  // The unknown section's lines are no paper sizes.
  EXPECT_FALSE(f.GetPaperSizeDisplayString("x", &t));
  EXPECT_TRUE(f.GetPaperSizeDisplayString("A4", &t));
  EXPECT_EQ(t, "A4 (210 x 297 mm)");
  // Machine names: empty names dropped; the count is the first entry's, the
  // index runs over every entry of the key.
  EXPECT_TRUE(f.IsUseMachineNameSection());
  EXPECT_EQ(f.GetNumberOfMachineName("100"), 2u);
  ASSERT_NE(f.GetMachineNameDisplayString(2, "100"), nullptr);
  EXPECT_EQ(*f.GetMachineNameDisplayString(2, "100"), "c");
  EXPECT_EQ(f.GetMachineNameDisplayString(3, "100"), nullptr);
  // Alert messages are whole lines, read from the file when asked.
  EXPECT_TRUE(f.GetAlertMessage(11, 1104, &t));
  EXPECT_EQ(t, "11 1104 Toner low");
  EXPECT_TRUE(f.GetAlertMessage(8, 808, &t));
  EXPECT_EQ(t, "8 808 Paper out");
  EXPECT_FALSE(f.GetAlertMessage(8, 809, &t));
  EXPECT_EQ(t, "");
  // Closing forgets the sections.
  f.Close();
  EXPECT_FALSE(f.GetTrayNameDisplayString("Tray 1", &t));
  EXPECT_FALSE(f.GetAlertMessage(8, 808, &t));
}

TEST(StatusDataFile, OpenAndParseOutcomes) {
  struct Case {
    const char* text;
    bool opens;
  };
  const Case cases[] = {
      {"", true},
      {"\n   \n\t\n", true},
      {"Lang:ja 2 3\n", true},
      {"Language en 1 0\n[ALERT]\n", false},
      {"Lang:en 1\n", false},
      {"Lang:en 1 0\n[ALERT]\n8 808 ok\nnot numbers\n", false},
      {"Lang:en 1 0\n[IMAGE]\nlogo\n", false},
      {"Lang:en 1 0\n[IMAGE]\nlogo -5 0\n<~z~>\n", false},
      // Codes and lengths beyond their width are refused, not cut: 66344
      // would be alert 808, 4294967301 a picture of 5 bytes.
      {"Lang:en 1 0\n[ALERT]\n8 66344 wrapped\n", false},
      {"Lang:en 1 0\n[ALERT]\n65544 808 wrapped\n", false},
      {"Lang:en 1 0\n[ALERT]\n-1 808 negative\n", false},
      {"Lang:en 1 0\n[ALERT]\n8 99999999999999999999 huge\n", false},
      {"Lang:en 1 0\n[ALERT]\n65535 65535 the largest\n", true},
      {"Lang:en 1 0\n[IMAGE]\nlogo 4294967301 0\n<~z~>\n", false},
      {"Lang:en 1 0\n[IMAGE]\nlogo 5 4294967296\n<~z~>\n", false},
      {"Lang:en 4294967297 0\n", false},
  };
  for (const Case& c : cases) {
    CBDDataFile f;
    EXPECT_EQ(f.OpenStream(Text(c.text)), c.opens) << c.text;
    // A failed parse leaves the file open: a second open fails until Close.
    EXPECT_FALSE(f.OpenStream(Text("")));
    f.Close();
    EXPECT_TRUE(f.OpenStream(Text("")));
  }
}

// The reader seeks back into its file: a folder (read as empty) and a
// device (read without end) are refused when opened, not parsed.
TEST(StatusDataFile, AFolderOrADeviceIsNoDataFile) {
  for (const char* path : {"Z:\\tmp", "Z:\\dev\\zero"}) {
    CBDDataFile f;
    EXPECT_FALSE(f.Open(path)) << path;
    EXPECT_FALSE(f.IsOpen()) << path;
  }
}

TEST(StatusDataFile, PaperTypeSectionStaysInUse) {
  CBDDataFile f;
  ASSERT_TRUE(f.OpenStream(Text("Lang:en 1 0\n[PaperType]\n[PaperColor]\nwhite=White\n")));
  EXPECT_TRUE(f.IsUsePaperTypeSection());
  EXPECT_TRUE(f.IsUsePaperColorSection());
  std::string t;
  EXPECT_FALSE(f.GetPaperTypeDisplayString("plain", &t));
  f.Close();
  ASSERT_TRUE(f.OpenStream(Text("Lang:en 1 0\n")));
  EXPECT_TRUE(f.IsUsePaperTypeSection());
}

TEST(StatusDataFile, PicturesRoundTripAndDamagedOnesAreRefused) {
  const std::string bmp = TinyBmp();
  const std::string data = Ascii85(bmp);
  std::string file = "Lang:en 1 0\n[IMAGE]\nprinter " + std::to_string(data.size()) + " 0\n" + data +
                     "\nsecond 10 0\n[IMAGE]\nbroken 12 0\n<~9jqo^BlbD-\n[IMAGE]\nnotbmp 12 0\n<~9jqo^~>\n";
  CBDDataFile f;
  ASSERT_TRUE(f.OpenStream(Text(file)));
  std::string bytes;
  ASSERT_TRUE(f.GetImageBytes("printer", &bytes));
  EXPECT_EQ(bytes, bmp);
  EXPECT_FALSE(f.GetImageBytes("second", &bytes));  // a second line under one header is skipped
  EXPECT_FALSE(f.GetImageBytes("broken", &bytes));  // no closing delimiter within its length
  EXPECT_FALSE(f.GetImageBytes("notbmp", &bytes));  // decodes, but is no bitmap
  EXPECT_FALSE(f.GetImageBytes("missing", &bytes));
}

TEST(StatusDataFile, Ascii85Decoding) {
  struct Case {
    const char* in;
    int result;
    std::string out;
  };
  const Case cases[] = {
      {"junk<~87cURD]i,\"Ebo80~>", 0, "Hello World!"},
      {"<~z~>", 0, std::string(4, '\0')},
      {"<~87cURDZ~>", 0, "Hello"},  // a partial group of 2 characters makes 1 byte
      {"<~8 7\tc\nU\rRD]i,\"Ebo80~>", 0, "Hello World!"},
      {"<~87z~>", -2, ""},
      {"<~87cUR~x", -4, "Hell"},
      {"<~87cUR", -9999, "Hell"},
      {"<~87cvR~>", -1, ""},
      {"<~uuuuu~>", -3, ""},  // above 32 bits
      {"no start", -9999, ""},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.in);
    std::string out;
    EXPECT_EQ(STAT_DecodeAscii85(in, 1000, &out, 1000), c.result) << c.in;
    if (c.result == 0 || c.result == -4 || c.result == -9999) {
      EXPECT_EQ(out, c.out) << c.in;
    }
  }
  std::istringstream big("<~zzzz~>");
  std::string out;
  EXPECT_EQ(STAT_DecodeAscii85(big, 1000, &out, 8), -5);
}

TEST(StatusDataFile, WildcardMatching) {
  struct Case {
    const char* text;
    const char* pattern;
    bool match;
  };
  const Case cases[] = {
      {"Tray 1", "Tray ?", true},   {"Tray 10", "Tray ?", false}, {"Tray 10", "Tray *", true},
      {"abcabd", "*abd", true},     {"abc", "a*c*", true},        {"ABC", "abc", false},
      {"", "*", true},              {"x", "", false},             {nullptr, "*", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(STAT_WildcardMatch(c.text, c.pattern), c.match) << (c.text ? c.text : "null") << " " << c.pattern;
  }
  EXPECT_FALSE(STAT_WildcardMatch("a", nullptr));
}

TEST(StatusDataFile, BoundedBitmapReader) {
  const std::string good = TinyBmp();
  BitmapView v;
  ASSERT_TRUE(STAT_CheckBitmap(good, &v));
  EXPECT_EQ(v.width, 2);
  EXPECT_EQ(v.height, 2);
  EXPECT_EQ(v.bitsOffset, 54u);
  EXPECT_EQ(v.bitsSize, 16u);
  const auto with = [&](size_t at, uint32_t value) {
    std::string b = good;
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return b;
  };
  EXPECT_FALSE(STAT_CheckBitmap(good.substr(0, 60), nullptr));   // rows cut off
  EXPECT_FALSE(STAT_CheckBitmap(with(18, 100000), nullptr));     // far too wide
  EXPECT_FALSE(STAT_CheckBitmap(with(22, 0), nullptr));          // no rows
  EXPECT_FALSE(STAT_CheckBitmap(with(30, 1), nullptr));          // compressed
  EXPECT_FALSE(STAT_CheckBitmap(with(10, 0xFFFFFFF0u), nullptr)); // bits outside the file
  EXPECT_FALSE(STAT_CheckBitmap(with(14, 12), nullptr));         // old header
  EXPECT_FALSE(STAT_CheckBitmap("BM", nullptr));
}

}  // namespace
}  // namespace statinfo
