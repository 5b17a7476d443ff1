// Font enumeration over the system root's font folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/error.h"
#include "win/wingdi.h"

namespace fs = std::filesystem;

namespace {

struct Seen {
  std::u16string face;
  std::u16string fullName;
  std::u16string style;
  DWORD fontType;
  LONG weight;
  BYTE italic;
  BYTE tmPitch;
};

int CALLBACK Collect(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType, LPARAM data) {
  auto* out = reinterpret_cast<std::vector<Seen>*>(data);
  const auto* ex = reinterpret_cast<const ENUMLOGFONTEXW*>(font);
  out->push_back({font->lfFaceName, ex->elfFullName, ex->elfStyle, fontType, font->lfWeight, font->lfItalic,
                  metrics->tmPitchAndFamily});
  return 1;
}

int CALLBACK StopAtFirst(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM data) {
  ++*reinterpret_cast<int*>(data);
  return 0;
}

class FontEnumTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    fonts_ = plat::ToHostPath(u"C:\\Windows\\Fonts");
    fs::create_directories(fonts_);
  }
  void CopyFont(const std::string& name) {
    fs::copy_file(fs::path(PCLDRV_FONT_DIR) / "liberation" / name, fs::path(fonts_) / name);
  }
  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(fs::path(fonts_) / name, std::ios::binary) << bytes;
  }
  std::vector<Seen> Enumerate(const std::u16string& family, BYTE charSet = DEFAULT_CHARSET) {
    LOGFONTW lf = {};
    lf.lfCharSet = charSet;
    family.copy(lf.lfFaceName, LF_FACESIZE - 1);
    std::vector<Seen> out;
    EXPECT_EQ(EnumFontFamiliesExW(kDc, &lf, Collect, reinterpret_cast<LPARAM>(&out), 0), 1);
    return out;
  }
  // Enumeration reads no state of the DC; any handle stands for one.
  HDC const kDc = reinterpret_cast<HDC>(static_cast<uintptr_t>(0x1234));
  std::string fonts_;
};

TEST_F(FontEnumTest, FamiliesOnceEachAndFacesOfOneFamily) {
  CopyFont("LiberationSans-Regular.ttf");
  CopyFont("LiberationSans-Bold.ttf");
  CopyFont("LiberationMono-Regular.ttf");

  std::vector<Seen> families = Enumerate(u"");
  ASSERT_EQ(families.size(), 2u);
  EXPECT_EQ(families[0].face, u"Liberation Mono");
  EXPECT_EQ(families[1].face, u"Liberation Sans");
  for (const Seen& s : families) {
    EXPECT_EQ(s.fontType, static_cast<DWORD>(TRUETYPE_FONTTYPE));
    EXPECT_TRUE(s.tmPitch & TMPF_TRUETYPE);
  }

  // A family name is matched without regard to case.
  std::vector<Seen> faces = Enumerate(u"liberation sans");
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_EQ(faces[0].fullName, u"Liberation Sans Bold");
  EXPECT_EQ(faces[0].style, u"Bold");
  EXPECT_EQ(faces[0].weight, FW_BOLD);
  EXPECT_EQ(faces[1].fullName, u"Liberation Sans");
  EXPECT_EQ(faces[1].weight, FW_NORMAL);
  EXPECT_EQ(faces[1].italic, 0);
  // The fixed-pitch face has the variable-pitch bit clear.
  std::vector<Seen> mono = Enumerate(u"Liberation Mono");
  ASSERT_EQ(mono.size(), 1u);
  EXPECT_FALSE(mono[0].tmPitch & TMPF_FIXED_PITCH);
  EXPECT_TRUE(faces[1].tmPitch & TMPF_FIXED_PITCH);

  EXPECT_TRUE(Enumerate(u"No Such Family").empty());
  EXPECT_TRUE(Enumerate(u"", 128).empty());  // no face of another character set
}

TEST_F(FontEnumTest, FilesThatAreNoFontsOrDamagedArePassedOver) {
  CopyFont("LiberationSans-Regular.ttf");
  WriteFile("notes.ttf", "this is no font at all\n");
  WriteFile("empty.otf", "");
  WriteFile("readme.txt", "not looked at");
  std::ifstream in(fs::path(PCLDRV_FONT_DIR) / "liberation" / "LiberationSerif-Regular.ttf", std::ios::binary);
  std::string head(600, '\0');
  in.read(&head[0], static_cast<std::streamsize>(head.size()));
  WriteFile("cut.ttf", head);

  std::vector<Seen> families = Enumerate(u"");
  ASSERT_EQ(families.size(), 1u);
  EXPECT_EQ(families[0].face, u"Liberation Sans");
}

TEST_F(FontEnumTest, CallbackStopsAndBadArgumentsFail) {
  CopyFont("LiberationSans-Regular.ttf");
  CopyFont("LiberationSans-Bold.ttf");
  LOGFONTW lf = {};
  lf.lfCharSet = DEFAULT_CHARSET;
  int calls = 0;
  EXPECT_EQ(EnumFontFamiliesExW(kDc, &lf, StopAtFirst, reinterpret_cast<LPARAM>(&calls), 0), 0);
  EXPECT_EQ(calls, 1);

  SetLastError(0);
  EXPECT_EQ(EnumFontFamiliesExW(nullptr, &lf, StopAtFirst, 0, 0), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(EnumFontFamiliesExW(kDc, nullptr, StopAtFirst, 0, 0), 0);
  EXPECT_EQ(EnumFontFamiliesExW(kDc, &lf, nullptr, 0, 0), 0);

  // Without a font folder there is nothing to list, and no failure.
  fs::remove_all(fonts_);
  EXPECT_TRUE(Enumerate(u"").empty());
}

}  // namespace

namespace {

// The cell height and the width of a label a memory DC (a window's
// surface) gives a font of that face, 8 points at the screen's 96 dpi.
std::pair<LONG, LONG> LabelMetrics(const char16_t* face) {
  HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTW lf{};
  lf.lfHeight = -11;
  lf.lfWeight = FW_NORMAL;
  std::u16string(face).copy(lf.lfFaceName, LF_FACESIZE - 1);
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ before = SelectObject(dc, font);
  TEXTMETRICW tm{};
  SIZE size{};
  EXPECT_TRUE(GetTextMetricsW(dc, &tm));
  EXPECT_TRUE(GetTextExtentPoint32W(dc, u"Colour matching:", 16, &size));
  SelectObject(dc, before);
  DeleteObject(font);
  DeleteDC(dc);
  return {tm.tmHeight, size.cx};
}

// A dialog's face that the font folder lacks is set in the packaged face on
// a window's surface, whatever faces the folder holds and in whatever
// order (a math face first has a cell several lines high, which would push
// the labels out of their controls); a face the folder has is its own.
TEST_F(FontEnumTest, AWindowsTextInAFaceTheFolderLacksTakesThePackagedFace) {
  const std::pair<LONG, LONG> packaged = LabelMetrics(u"MS Shell Dlg");
  ASSERT_GT(packaged.first, 0);
  fs::copy_file(fs::path(PCLDRV_FONT_DIR) / "dejavu" / "DejaVuMathTeXGyre.ttf",
                fs::path(fonts_) / "DejaVuMathTeXGyre.ttf");
  CopyFont("LiberationSerif-Regular.ttf");
  EXPECT_EQ(packaged, LabelMetrics(u"MS Shell Dlg"));
  EXPECT_LT(packaged.first, 2 * 11) << "one line's cell";
  // The folder's own faces are still found by name, the math face too.
  EXPECT_NE(packaged, LabelMetrics(u"Liberation Serif"));
  EXPECT_GT(LabelMetrics(u"DejaVu Math TeX Gyre").first, packaged.first);
}

}  // namespace
