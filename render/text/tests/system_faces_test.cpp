// The machine's TrueType family names behind the device-font filter.
#include "text/system_faces.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/winddi.h"

namespace fs = std::filesystem;

namespace {

// Walks a block of zero-terminated texts until an empty one. Each step adds the length just stored
// plus 1 for its terminator: "Liberation Mono" has 15 characters, so the next text starts at 16. A
// block without the closing empty text would be read past its end.
std::vector<std::u16string> Split(const WCHAR* faces) {
  std::vector<std::u16string> out;
  for (const WCHAR* p = faces; *p != 0; p += out.back().size() + 1) out.emplace_back(p);
  return out;
}

// The list must go back through EngFreeMem, not the default delete; unique_ptr skips this call for
// a null pointer.
struct FacesDeleter {
  void operator()(WCHAR* p) const { EngFreeMem(p); }
};
using Faces = std::unique_ptr<WCHAR, FacesDeleter>;

class SystemFacesTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    fonts_ = plat::ToHostPath(u"C:\\Windows\\Fonts");
    fs::create_directories(fonts_);
  }
  void CopyFont(const std::string& folder, const std::string& name) {
    fs::copy_file(fs::path(PCLDRV_FONT_DIR) / folder / name, fs::path(fonts_) / name);
  }
  std::string fonts_;
};

TEST_F(SystemFacesTest, EachTrueTypeFamilyOnceEndedByAnEmptyText) {
  {
    // No fonts at all: still a list, just the closing empty text.
    Faces none(FONT_GetSystemTrueTypeFaces());
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none.get()[0], 0);
  }
  CopyFont("liberation", "LiberationSans-Regular.ttf");
  CopyFont("liberation", "LiberationSans-Bold.ttf");
  CopyFont("liberation", "LiberationMono-Regular.ttf");
  CopyFont("dejavu", "DejaVuSans.ttf");
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // folder is listed.
  std::ofstream(fs::path(fonts_) / "broken.ttf", std::ios::binary) << "not a font";

  Faces faces(FONT_GetSystemTrueTypeFaces());
  ASSERT_NE(faces, nullptr);
  const std::vector<std::u16string> names = Split(faces.get());
  // Order counts in this comparison: names are expected sorted, not as copied, and the Regular and
  // Bold files give one "Liberation Sans".
  EXPECT_EQ(names, (std::vector<std::u16string>{u"DejaVu Sans", u"Liberation Mono", u"Liberation Sans"}));
}

TEST_F(SystemFacesTest, ANameMatchesOnlyAWholeFaceExactly) {
  // The literal's implicit terminator follows the written \0, which forms the closing empty text.
  static const WCHAR kFaces[] = u"Liberation Mono\0Liberation Sans\0";
  const struct {
    const WCHAR* name;
    BOOL found;
  } cases[] = {
      {u"Liberation Sans", TRUE},  {u"Liberation Mono", TRUE}, {u"Liberation", FALSE},
      {u"Liberation Sans Bold", FALSE}, {u"liberation sans", FALSE}, {u"", FALSE},
      {nullptr, FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name == nullptr ? std::string("null") : plat::WideToUtf8(c.name));
    EXPECT_EQ(FONT_IsSystemTrueTypeFace(kFaces, c.name), c.found);
  }
  EXPECT_FALSE(FONT_IsSystemTrueTypeFace(nullptr, u"Liberation Sans"));
  // An empty text at the start is a list with no faces.
  EXPECT_FALSE(FONT_IsSystemTrueTypeFace(u"", u"Liberation Sans"));
}

}  // namespace
