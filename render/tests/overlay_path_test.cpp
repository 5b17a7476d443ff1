// Where a form overlay named in the settings is looked for: full paths as
// given, other names in the shared overlay folder, and names that would
// lead anywhere else refused.
#include <gtest/gtest.h>

#include <string>

#include "render/overlay.h"

namespace {

constexpr const char16_t* kShared = u"C:\\Users\\Public\\Documents\\Driver\\Overlays\\";

std::u16string Build(const char16_t* name, const char16_t* shared = kShared, const char16_t* ext = u"ovl",
                     int* length = nullptr) {
  WCHAR out[OVL_OVERLAY_PATH_MAX + 8] = {};
  const int n = OVL_BuildOverlayPath(name, shared, ext, out, OVL_OVERLAY_PATH_MAX + 8);
  if (length != nullptr) *length = n;
  return n < 0 ? u"<refused>" : std::u16string(out);
}

std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

TEST(OverlayPathTest, FullPathsAreTakenAsTheyAreAndOtherNamesLieInTheSharedFolder) {
  struct Case {
    const char16_t* name;
    const char16_t* path;
  } cases[] = {
      {u"C:\\Forms\\letter", u"C:\\Forms\\letter.ovl"},
      {u"d:\\a", u"d:\\a.ovl"},
      {u"\\\\server\\share\\forms\\letter", u"\\\\server\\share\\forms\\letter.ovl"},
      {u"letter", u"C:\\Users\\Public\\Documents\\Driver\\Overlays\\letter.ovl"},
      {u"\\letter", u"C:\\Users\\Public\\Documents\\Driver\\Overlays\\letter.ovl"},
      {u"2026\\invoice head", u"C:\\Users\\Public\\Documents\\Driver\\Overlays\\2026\\invoice head.ovl"},
      {u"letter.v2", u"C:\\Users\\Public\\Documents\\Driver\\Overlays\\letter.v2.ovl"},
  };
  for (const Case& c : cases) EXPECT_EQ(Narrow(Build(c.name)), Narrow(c.path)) << Narrow(c.name);
  // The folder may come without its final backslash.
  EXPECT_EQ(Narrow(Build(u"letter", u"C:\\Shared")), "C:\\Shared\\letter.ovl");
  // The extension is at most three characters.
  EXPECT_EQ(Narrow(Build(u"letter", kShared, u"FORM")),
            "C:\\Users\\Public\\Documents\\Driver\\Overlays\\letter.FOR");
}

TEST(OverlayPathTest, NamesThatLeadOutOfTheirFolderOrAreNoFileNamesAreRefused) {
  const char16_t* refused[] = {
      u"",                        // nothing named
      u"..\\..\\Windows\\win",    // out of the shared folder
      u"forms\\..\\..\\x",
      u".",
      u"C:\\Forms\\..\\Windows\\x",
      u"\\\\server\\..\\x",
      u"a\\\\b",                  // an empty component
      u"\\\\",                    // a network path without server and share
      u"C:\\Forms\\",             // a folder, not a file
      u"letter:stream",           // a stream of a file
      u"C:letter",                // relative to a drive's current folder
      u"forms/letter",            // another separator
      u"let\tter",                // a control character
      u"\\\\server\\share\\a:b",
  };
  for (const char16_t* name : refused) EXPECT_EQ(Narrow(Build(name)), "<refused>") << Narrow(name);
  // A relative name needs the shared folder; every name needs an extension.
  EXPECT_EQ(Narrow(Build(u"letter", nullptr)), "<refused>");
  EXPECT_EQ(Narrow(Build(u"letter", u"")), "<refused>");
  EXPECT_EQ(Narrow(Build(u"C:\\letter", kShared, u"")), "<refused>");
  EXPECT_EQ(Narrow(Build(u"C:\\letter", kShared, u"a.b")), "<refused>");
}

TEST(OverlayPathTest, APathLongerThanTheLimitOrTheBufferIsRefused) {
  // "C:\" + name + ".ovl" is exactly the limit for a name of 253 characters.
  std::u16string name = u"C:\\" + std::u16string(OVL_OVERLAY_PATH_MAX - 7, u'a');
  int length = 0;
  EXPECT_EQ(Build(name.c_str(), kShared, u"ovl", &length).size(), static_cast<size_t>(OVL_OVERLAY_PATH_MAX));
  EXPECT_EQ(length, OVL_OVERLAY_PATH_MAX);
  name += u'a';
  EXPECT_EQ(Narrow(Build(name.c_str())), "<refused>");

  WCHAR small[9] = {u'x'};
  EXPECT_EQ(OVL_BuildOverlayPath(u"C:\\letter", kShared, u"ovl", small, 9), -1);
  EXPECT_EQ(small[0], 0) << "a refused path leaves an empty text";
  EXPECT_EQ(OVL_BuildOverlayPath(u"C:\\a", kShared, u"ovl", small, 9), 8) << "C:\\a.ovl fits with its terminator";
  EXPECT_EQ(OVL_BuildOverlayPath(u"C:\\a", kShared, u"ovl", small, 8), -1);
  EXPECT_EQ(OVL_BuildOverlayPath(u"C:\\a", kShared, u"ovl", nullptr, 9), -1);
}

}  // namespace
