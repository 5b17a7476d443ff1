// A favorite's export file on the sample printer: written from the
// favorites store, read back into an entry and written again byte for
// byte; what a file may not carry is left out both ways, and a failed
// export leaves an earlier file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/favorites.h"
#include "plat/sysroot.h"
#include "session_fixture.h"
#include "userdata/favorite_file.h"

namespace {

using Qzpf::CFavoriteINIFileInfo;
using Qzpf::FavoriteEntry;
using Qzpf::WString;

std::string Bytes(const WString& path) {
  std::ifstream in(plat::ToHostPath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PutFile(const WString& path, const std::string& text) {
  std::ofstream out(plat::ToHostPath(path), std::ios::binary);
  out << text;
}

class FavoriteFileTest : public spguitest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    StartSession();
    std::filesystem::create_directories(plat::ToHostPath(u"C:\\Favorites"));
  }
  // A favorite as the store keeps it, as the edit dialog hands it to the
  // export.
  FavoriteEntry Stored(const WString& name) {
    Qzpf::CUICmd_Favorite store(Data());
    FavoriteEntry entry;
    entry.initialName = entry.name = name;
    store.GetComment(name, &entry.comment);
    Qzpf::FeatureList features;
    store.GetValueNames(name, &features);
    for (const auto& feature : features) {
      WString value;
      bool isDefault = false;
      if (store.GetValue(name, feature, &value, &isDefault)) entry.values[feature] = value;
    }
    return entry;
  }
};

TEST_F(FavoriteFileTest, AnExportedFavoriteImportsAndExportsAgainByteForByte) {
  Qzpf::CUICmd_Favorite store(Data());
  ASSERT_TRUE(store.Add(u"Two Up"));
  ASSERT_TRUE(store.SetValue(u"Two Up", "SheetsPerSide", u"Two"));
  ASSERT_TRUE(store.SetValue(u"Two Up", "CollateSets", u"On"));
  ASSERT_TRUE(store.SetComment(u"Two Up", u"For handouts\r\nboth sides"));

  const WString first = u"C:\\Favorites\\two.kvj";
  ASSERT_TRUE(CFavoriteINIFileInfo(first, Data()).Write(Stored(u"Two Up")));
  const std::string bytes = Bytes(first);
  // The header names the driver; the comment's lines and the features
  // follow, the features in name order.
  const size_t model = bytes.find("Model Name=Office Colour MFP C45 PCL XL");
  const size_t name = bytes.find("Sel Name=Two Up");
  const size_t comment = bytes.find("[Sel Comment]\r\nString1=For handouts\r\nString2=both sides");
  const size_t collate = bytes.find("[CollateSets]\r\nKeyword=On");
  const size_t sheets = bytes.find("[SheetsPerSide]\r\nKeyword=Two");
  ASSERT_NE(model, std::string::npos) << bytes;
  ASSERT_NE(comment, std::string::npos) << bytes;
  ASSERT_NE(sheets, std::string::npos) << bytes;
  EXPECT_LT(model, name);
  EXPECT_LT(name, comment);
  EXPECT_LT(comment, collate);
  EXPECT_LT(collate, sheets);

  CFavoriteINIFileInfo file(first, Data());
  EXPECT_TRUE(file.IsOfThisDriver());
  FavoriteEntry read;
  ASSERT_TRUE(file.Read(&read));
  EXPECT_EQ(read.name, u"Two Up");
  EXPECT_EQ(read.initialName, u"Two Up");
  EXPECT_EQ(read.comment, u"For handouts\r\nboth sides");
  EXPECT_EQ(read.values, (std::map<Qzpf::NString, WString>{{"CollateSets", u"On"}, {"SheetsPerSide", u"Two"}}));
  const WString second = u"C:\\Favorites\\again.kvj";
  ASSERT_TRUE(CFavoriteINIFileInfo(second, Data()).Write(read));
  EXPECT_EQ(Bytes(second), bytes);
}

TEST_F(FavoriteFileTest, AFileCarriesOnlyWhatAFavoriteStores) {
  // An older or a hand-made file: sections that would name the store's own
  // values, a secret and one the description does not know, beside
  // settings a favorite does keep.
  const WString path = u"C:\\Favorites\\old.kvj";
  PutFile(path,
          "[Header]\r\nModel Name=Office Colour MFP C45 PCL XL\r\nSel Name=Old\r\n"
          "[Sel Comment]\r\nString1=kept\r\n"
          "[Order]\r\nKeyword=0\r\n[Comment]\r\nKeyword=overwritten\r\n"
          "[JobOwnerNamePassword_Admin]\r\nKeyword=1234\r\n[AccountMode]\r\nKeyword=User\r\n"
          "[NoSuchFeature]\r\nKeyword=x\r\n[SheetsPerSide]\r\nKeyword=Four\r\nSecond=Two\r\n");
  FavoriteEntry entry;
  ASSERT_TRUE(CFavoriteINIFileInfo(path, Data()).Read(&entry));
  EXPECT_EQ(entry.name, u"Old");
  EXPECT_EQ(entry.comment, u"kept");
  // Only the first line of a section counts.
  EXPECT_EQ(entry.values,
            (std::map<Qzpf::NString, WString>{{"AccountMode", u"User"}, {"SheetsPerSide", u"Four"}}));

  // Written, the entry leaves out what it may not carry as well.
  entry.values["JobOwnerNamePassword_Admin"] = u"1234";
  entry.values["Order"] = u"0";
  const WString out = u"C:\\Favorites\\out.kvj";
  ASSERT_TRUE(CFavoriteINIFileInfo(out, Data()).Write(entry));
  const std::string bytes = Bytes(out);
  EXPECT_EQ(bytes.find("1234"), std::string::npos);
  EXPECT_EQ(bytes.find("[Order]"), std::string::npos);
  EXPECT_NE(bytes.find("[SheetsPerSide]"), std::string::npos);
}

TEST_F(FavoriteFileTest, FilesThatCannotBeTakenAndAFailedExport) {
  struct Case {
    const char* what;
    const char* text;
    bool readable;
    bool ofThisDriver;
  } cases[] = {
      {"another driver", "[Header]\r\nModel Name=Other\r\nSel Name=A\r\n", true, false},
      {"the driver's name in other case", "[Header]\r\nModel Name=office colour mfp c45 pcl xl\r\nSel Name=A\r\n",
       true, false},
      {"no name", "[Header]\r\nModel Name=Office Colour MFP C45 PCL XL\r\n", false, true},
      {"an empty section", "[Header]\r\nModel Name=Office Colour MFP C45 PCL XL\r\nSel Name=A\r\n[SheetsPerSide]\r\n",
       false, true},
      {"not a profile file", "\x01\x02garbage", false, false},
  };
  for (const Case& c : cases) {
    const WString path = u"C:\\Favorites\\case.kvj";
    PutFile(path, c.text);
    CFavoriteINIFileInfo file(path, Data());
    FavoriteEntry entry;
    EXPECT_EQ(file.Read(&entry), c.readable) << c.what;
    EXPECT_EQ(file.IsOfThisDriver(), c.ofThisDriver) << c.what;
  }

  // Without a printer to name the driver nothing is written, and the file
  // that was there stays as it was.
  const WString path = u"C:\\Favorites\\kept.kvj";
  PutFile(path, "[Header]\r\nSel Name=Earlier\r\n");
  Qzpf::CDataMgr noPrinter(nullptr, nullptr, nullptr, nullptr);
  FavoriteEntry entry;
  entry.name = u"New";
  EXPECT_FALSE(CFavoriteINIFileInfo(path, &noPrinter).Write(entry));
  EXPECT_EQ(Bytes(path), "[Header]\r\nSel Name=Earlier\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(plat::ToHostPath(u"C:\\Favorites")),
                          std::filesystem::directory_iterator()),
            2);  // no temporary file left behind
}

TEST(FavoriteFileNamesTest, NamesAndExtensions) {
  struct Case {
    const char16_t* favorite;
    const char16_t* file;
  } names[] = {
      {u" Two/Up ", u"TwoUp"}, {u"a\\b:c,d;e*f?g\"h<i>j|k", u"abcdefghijk"}, {u"   ", u""}, {u"Plain", u"Plain"},
  };
  for (const Case& c : names) EXPECT_EQ(Qzpf::FavoriteFileNameOf(c.favorite), c.file);
  struct Extension {
    const char16_t* chosen;
    const char16_t* path;
  } extensions[] = {
      {u"C:\\a", u"C:\\a.kvj"}, {u"C:\\a.kvj", u"C:\\a.kvj"}, {u"C:\\a.KVJ", u"C:\\a.KVJ"}, {u"C:\\a.txt", u"C:\\a.txt.kvj"},
  };
  for (const Extension& e : extensions) EXPECT_EQ(Qzpf::WithFavoriteExtension(e.chosen), e.path);
}

}  // namespace
