// The TrueType face-name list of the stamp font choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/margins_stamps.h"
#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/wingdi.h"

namespace fs = std::filesystem;

namespace {

// Drives the two font enumeration callbacks and checks the name list they build. The first test
// hands made-up faces straight to the face callback; the second lets EnumFontFamiliesExW call the
// family callback over font files copied into the test's system root. In both, the list travels
// through the LPARAM and gathers nodes until STORE_FreeFontList releases them. Flattening the
// linked list into a vector lets one expectation check names, order and duplicates together.
std::vector<std::u16string> Names(const FONT_NAME_LIST& list) {
  std::vector<std::u16string> out;
  for (const FONT_NAME_NODE* n = list.first; n; n = n->next) out.push_back(n->name);
  return out;
}

// copy() writes no terminator; the zeroed struct and the limit of one less than the field supply
// it.
ENUMLOGFONTEXW Face(const std::u16string& family, const std::u16string& fullName) {
  ENUMLOGFONTEXW f = {};
  family.copy(f.elfLogFont.lfFaceName, LF_FACESIZE - 1);
  fullName.copy(f.elfFullName, LF_FULLFACESIZE - 1);
  return f;
}

// The handle is an invented number, and ok starts as TRUE so that a callback clearing it would
// show.
FONT_NAME_LIST NewList() {
  FONT_NAME_LIST list = {};
  list.dc = reinterpret_cast<HDC>(static_cast<uintptr_t>(0x77));
  list.ok = TRUE;
  return list;
}

TEST(StampFontNames, FaceCallbackKeepsEachTrueTypeNameOnceInOrder) {
  FONT_NAME_LIST list = NewList();
  auto data = reinterpret_cast<LPARAM>(&list);
  struct Row {
    std::u16string family, full;
    DWORD type;
  };
  const Row rows[] = {
      {u"Alpha", u"Alpha Regular", TRUETYPE_FONTTYPE},
      {u"Alpha", u"Alpha Bold", TRUETYPE_FONTTYPE | DEVICE_FONTTYPE},
      {u"Raster", u"Raster Face", RASTER_FONTTYPE},           // not TrueType: skipped
      {u"Beta", u"Alpha Regular", TRUETYPE_FONTTYPE},         // same full name, other family
      {u"Alpha", u"alpha regular", TRUETYPE_FONTTYPE},        // names compared exactly
      {u"Printer", u"Printer Face", DEVICE_FONTTYPE},         // not TrueType: skipped
  };
  for (const Row& r : rows) {
    ENUMLOGFONTEXW f = Face(r.family, r.full);
    // The callback gets a LOGFONTW pointer but also reads the full name behind it, which works
    // because elfLogFont is the first member. Skipped rows return 1 too, since 0 would stop an
    // enumeration.
    EXPECT_EQ(STORE_EnumTrueTypeFace(&f.elfLogFont, nullptr, r.type, data), 1);
  }
  EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"Alpha Regular", u"Alpha Bold", u"alpha regular"}));
  EXPECT_EQ(list.count, 3u);
  // Bytes with one terminator per name: 13+1, 10+1 and 13+1 characters make 39, so 78 bytes.
  EXPECT_EQ(list.totalBytes, static_cast<DWORD>((14 + 11 + 14) * 2));
  EXPECT_TRUE(list.ok);

  // A full name that fills its field without a terminator is cut at the field.
  ENUMLOGFONTEXW longName = Face(u"Long", u"");
  for (WCHAR& c : longName.elfFullName) c = u'L';
  EXPECT_EQ(STORE_EnumTrueTypeFace(&longName.elfLogFont, nullptr, TRUETYPE_FONTTYPE, data), 1);
  EXPECT_EQ(Names(list).back(), std::u16string(LF_FULLFACESIZE, u'L'));
  EXPECT_EQ(list.totalBytes, static_cast<DWORD>((14 + 11 + 14 + LF_FULLFACESIZE + 1) * 2));

  STORE_FreeFontList(&list);
  EXPECT_EQ(list.first, nullptr);
  EXPECT_EQ(list.count, 0u);
  EXPECT_EQ(list.totalBytes, 0u);
  STORE_FreeFontList(&list);  // an empty list again: nothing to release
  STORE_FreeFontList(nullptr);

  ENUMLOGFONTEXW f = Face(u"A", u"A");
  // Without a list to fill, both callbacks return 0 and so end the enumeration.
  EXPECT_EQ(STORE_EnumTrueTypeFace(&f.elfLogFont, nullptr, TRUETYPE_FONTTYPE, 0), 0);
  EXPECT_EQ(STORE_EnumTrueTypeFamily(&f.elfLogFont, nullptr, TRUETYPE_FONTTYPE, 0), 0);
}

class StampFontMachineTest : public pcltest::SysRootTest {};

TEST_F(StampFontMachineTest, FamilyCallbackListsTheMachinesTrueTypeFaces) {
  std::string fonts = plat::ToHostPath(u"C:\\Windows\\Fonts");
  fs::create_directories(fonts);
  fs::path lib = fs::path(PCLDRV_FONT_DIR) / "liberation";
  for (const char* name : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationMono-Regular.ttf"}) {
    fs::copy_file(lib / name, fs::path(fonts) / name);
  }
  // A second copy of a face: its name is listed once.
  fs::copy_file(lib / "LiberationSans-Regular.ttf", fs::path(fonts) / "zz-copy.ttf");

  FONT_NAME_LIST list = NewList();
  // An empty face name with DEFAULT_CHARSET asks for every family.
  LOGFONTW all = {};
  all.lfCharSet = DEFAULT_CHARSET;
  EXPECT_EQ(EnumFontFamiliesExW(list.dc, &all, STORE_EnumTrueTypeFamily, reinterpret_cast<LPARAM>(&list), 0), 1);
  EXPECT_TRUE(list.ok);
  // Four files give three names, in enumeration order rather than copy order.
  EXPECT_EQ(Names(list),
            (std::vector<std::u16string>{u"Liberation Mono", u"Liberation Sans Bold", u"Liberation Sans"}));
  EXPECT_EQ(list.count, 3u);

  // A family that is not TrueType is not looked into.
  FONT_NAME_LIST other = NewList();
  LOGFONTW sans = {};
  std::u16string(u"Liberation Sans").copy(sans.lfFaceName, LF_FACESIZE - 1);
  // The font type alone turns the family away; returning 1 lets the enumeration go on to the next
  // one.
  EXPECT_EQ(STORE_EnumTrueTypeFamily(&sans, nullptr, DEVICE_FONTTYPE, reinterpret_cast<LPARAM>(&other)), 1);
  EXPECT_EQ(other.first, nullptr);
  STORE_FreeFontList(&list);
}

}  // namespace
