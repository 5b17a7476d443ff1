// The printer's font substitution table as the special-pages library keeps
// it: in the chunked printer data that the driver's pages and graphics
// library read and write, so a table saved by either side is the one the
// other finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/printer_data.h"
#include "plat/sysroot.h"
#include "session_fixture.h"
#include "sysroot_fixture.h"
#include "userdata/font_substitute.h"
#include "win/heap.h"
#include "win/registry.h"
#include "win/winspool.h"

namespace {

using Qzpf::CFontSubstitute;
using Qzpf::CFontSubstituteUni;
using Qzpf::FontNames;
using Qzpf::WString;

using Table = std::map<WString, WString>;

// Two faces of one family and a second family in the system root's font
// folder.
void InstallFonts() {
  namespace fs = std::filesystem;
  const std::string fonts = plat::ToHostPath(u"C:\\Windows\\Fonts");
  fs::create_directories(fonts);
  for (const char* name : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationMono-Regular.ttf"}) {
    fs::copy_file(fs::path(PCLDRV_FONT_DIR) / "liberation" / name, fs::path(fonts) / name);
  }
}

std::vector<uint8_t> Utf16Z(std::initializer_list<const char16_t*> texts) {
  std::vector<uint8_t> bytes;
  for (const char16_t* t : texts) {
    for (; *t; ++t) {
      bytes.push_back(static_cast<uint8_t>(*t & 0xFF));
      bytes.push_back(static_cast<uint8_t>(*t >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
  }
  return bytes;
}

class FontSubstituteTest : public spguitest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    InstallFonts();
  }
  std::unique_ptr<CFontSubstitute> Make() {
    return std::unique_ptr<CFontSubstitute>(CFontSubstitute::Create(Data(), printer_));
  }
  CFontSubstituteUni* Uni(const std::unique_ptr<CFontSubstitute>& t) {
    return dynamic_cast<CFontSubstituteUni*>(t.get());
  }
  // The stored table as the driver's libraries read it.
  std::vector<uint8_t> Stored() {
    DWORD size = 0;
    if (!STORE_ReadChunksByKind(printer_, STORE_KIND_FONT_SUB_TABLE, nullptr, &size)) return {};
    std::vector<uint8_t> bytes(size);
    EXPECT_TRUE(STORE_ReadChunksByKind(printer_, STORE_KIND_FONT_SUB_TABLE, bytes.data(), &size));
    return bytes;
  }
  // The driver's look-up in its stored table, as its graphics library makes
  // it at a print.
  WString DriverSubstitute(const char16_t* face) {
    LPWSTR table = STORE_GetFontSubTable(printer_);
    if (!table) return u"<no table>";
    LPCWSTR found = STORE_FindFontSubstitute(table, face);
    WString text = found ? WString(found) : u"<none>";
    GlobalFree(table);
    return text;
  }
};

TEST_F(FontSubstituteTest, ASavedTableIsTheDriversTableByteForByte) {
  auto table = Make();
  ASSERT_NE(Uni(table), nullptr);  // the sample's pages are no PostScript host's
  EXPECT_EQ(table->SetSubstitute(u"Times New Roman", u"Times"), S_OK);
  EXPECT_EQ(table->SetSubstitute(u"Arial", u"Helvetica"), S_OK);
  table->Save();
  // Map order of the faces, each text with its zero, and the empty text
  // that ends the driver's tables: 12 + 20 + 32 + 12 + 2 bytes.
  const std::vector<uint8_t> golden = Utf16Z({u"Arial", u"Helvetica", u"Times New Roman", u"Times", u""});
  ASSERT_EQ(golden.size(), 78u);
  EXPECT_EQ(Stored(), golden);
  DWORD size = 0;
  DWORD type = 0;
  DWORD needed = 0;
  ASSERT_EQ(GetPrinterDataW(printer_, const_cast<LPWSTR>(u"FontSubTableSize"), &type,
                            reinterpret_cast<LPBYTE>(&size), sizeof(size), &needed),
            static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(size, 78u);
  EXPECT_EQ(DriverSubstitute(u"Arial"), u"Helvetica");
  EXPECT_EQ(DriverSubstitute(u"Times New Roman"), u"Times");
  EXPECT_EQ(DriverSubstitute(u"Courier New"), u"<none>");
}

TEST_F(FontSubstituteTest, TheDriversTableIsLoadedAndTheFirstPairOfAFaceCounts) {
  // The driver's pages change the table: a face twice, the first pair
  // appended, then a second pair of it written by hand behind it.
  std::vector<uint8_t> written = Utf16Z({u"Arial", u"Helvetica", u"Symbol", u"Zapf", u"Arial", u"Courier", u""});
  ASSERT_TRUE(STORE_WriteFontSubTable(printer_, reinterpret_cast<LPCWSTR>(written.data())));
  auto table = Make();
  WString device = u"unchanged";
  // Nothing is read before Load.
  EXPECT_EQ(table->GetSubstitute(u"Arial", &device), 1);
  EXPECT_EQ(device, u"Do Not Substitute");
  table->SetSubstitute(u"Symbol", u"Mine");  // an entry of its own stays
  table->Load();
  EXPECT_EQ(Uni(table)->Table(), (Table{{u"Arial", u"Helvetica"}, {u"Symbol", u"Mine"}}));
  EXPECT_EQ(table->GetSubstitute(u"Arial", &device), S_OK);
  EXPECT_EQ(device, u"Helvetica");
}

TEST_F(FontSubstituteTest, TheNoSubstitutionEntryRemovesAFaceUntilItIsSetAgain) {
  auto table = Make();
  struct Step {
    const char16_t* face;
    const char16_t* device;
    Table after;
  } steps[] = {
      {u"Arial", u"Helvetica", {{u"Arial", u"Helvetica"}}},
      {u"Arial", u"Univers", {{u"Arial", u"Univers"}}},
      {u"Arial", u"Do Not Substitute", {}},
      {u"Wingdings", u"Do Not Substitute", {}},  // nothing to remove
      {u"Arial", u"Helvetica", {{u"Arial", u"Helvetica"}}},
      {u"Arial", u"do not substitute", {{u"Arial", u"do not substitute"}}},  // the comparison is exact
  };
  for (const Step& s : steps) {
    EXPECT_EQ(table->SetSubstitute(s.face, s.device), S_OK);
    EXPECT_EQ(Uni(table)->Table(), s.after) << static_cast<int>(&s - steps);
  }
  // Removing the last pair stores the empty table, which the driver reads
  // as a table without pairs rather than falling back to its default.
  table->SetSubstitute(u"Arial", u"Do Not Substitute");
  table->Save();
  EXPECT_EQ(Stored(), Utf16Z({u""}));
  EXPECT_EQ(DriverSubstitute(u"Arial"), u"<none>");
}

TEST_F(FontSubstituteTest, ALongTableGoesInSeveralChunksAndComesBack) {
  auto table = Make();
  Table expected;
  for (int i = 0; i < 40; ++i) {
    const WString face = u"TrueType Face " + WString(1, static_cast<char16_t>(u'A' + i));
    table->SetSubstitute(face, u"Device Font");
    expected[face] = u"Device Font";
  }
  table->Save();
  const std::vector<uint8_t> stored = Stored();
  EXPECT_GT(stored.size(), static_cast<size_t>(STORE_CHUNK_BYTES));
  EXPECT_EQ(stored, Qzpf::SerializeFontSubTable(expected));
  auto again = Make();
  again->Load();
  EXPECT_EQ(Uni(again)->Table(), expected);
  EXPECT_EQ(DriverSubstitute(u"TrueType Face Z"), u"Device Font");
}

TEST_F(FontSubstituteTest, TheFontListsOfOneListPutTheTrueTypeFacesFirst) {
  auto table = Make();
  FontNames list;
  // This library's description has no device fonts of the host: only the
  // no-substitution entry is listed, and the answer says so.
  EXPECT_EQ(table->GetDeviceFonts(&list), E_FAIL);
  EXPECT_EQ(list, (FontNames{u"Do Not Substitute"}));
  ASSERT_EQ(table->GetTrueTypeFonts(&list), S_OK);
  ASSERT_GT(list.size(), 2u);
  EXPECT_EQ(list.back(), u"Do Not Substitute");
  const FontNames faces(list.begin(), list.end() - 1);
  FontNames sorted = faces;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  EXPECT_EQ(faces, sorted);
  // The faces of one family are listed by their full names.
  EXPECT_NE(std::find(faces.begin(), faces.end(), u"Liberation Sans"), faces.end());
  EXPECT_NE(std::find(faces.begin(), faces.end(), u"Liberation Sans Bold"), faces.end());
  // Defaults come from the host's device fonts, which there are none of:
  // the table stays empty and nothing is written.
  const std::vector<uint8_t> before = Stored();
  table->BuildDefaults();
  EXPECT_TRUE(Uni(table)->Table().empty());
  EXPECT_EQ(Stored(), before);
}

// A PostScript host keeps the table itself; this library's host answers
// none of its font questions.
class PostScriptHost : public Qzpf::CDataMgr {
 public:
  PostScriptHost() : CDataMgr(nullptr, nullptr, nullptr, nullptr) {}
  HRESULT GetOption(const Qzpf::NString& feature, Qzpf::NString* option) override {
    if (feature != "PluginType") return E_FAIL;
    *option = "PScript";
    return S_OK;
  }
};

class FontSubstitutePostScriptTest : public pcltest::SysRootTest {};

TEST_F(FontSubstitutePostScriptTest, FamiliesAreListedOnceAndTheHostAnswersTheTable) {
  InstallFonts();
  PostScriptHost host;
  std::unique_ptr<CFontSubstitute> table(CFontSubstitute::Create(&host, nullptr));
  ASSERT_EQ(dynamic_cast<Qzpf::CFontSubstitutePS*>(table.get()) != nullptr, true);
  FontNames faces;
  ASSERT_EQ(table->GetTrueTypeFonts(&faces), S_OK);
  EXPECT_EQ(std::count(faces.begin(), faces.end(), u"Liberation Sans"), 1);
  EXPECT_EQ(std::count(faces.begin(), faces.end(), u"Liberation Sans Bold"), 0);
  WString device = u"x";
  EXPECT_EQ(table->GetSubstitute(u"Arial", &device), E_FAIL);
  EXPECT_EQ(device, u"");
  EXPECT_EQ(table->SetSubstitute(u"Arial", u"Helvetica"), E_FAIL);
  FontNames fonts{u"old"};
  EXPECT_EQ(table->GetDeviceFonts(&fonts), S_OK);  // no printer: no device fonts
  EXPECT_EQ(fonts, (FontNames{u""}));
}

// The session's own data manager as a PostScript host sees it: the same
// description, settings and constraints; the host answers the current
// option of the page size it keeps under its own keyword (or not, when
// `pageSize` is empty), and the options set through it are written down.
class PostScriptSession : public Qzpf::CDataMgr {
 public:
  explicit PostScriptSession(Qzpf::IDataMgr* real)
      : CDataMgr(real->GetDeviceModelMgr(), real->GetCstHandler(), real->GetLayoutHandler(),
                 real->GetResourceHandler()) {}
  HRESULT GetOption(const Qzpf::NString& feature, Qzpf::NString* option) override {
    if (feature == "PluginType") {
      *option = "PScript";
      return S_OK;
    }
    if (feature == "PageSize" && !pageSize.empty()) {
      *option = pageSize;
      return S_OK;
    }
    return CDataMgr::GetOption(feature, option);
  }
  HRESULT SetOption(const Qzpf::NString& feature, const Qzpf::NString& option) override {
    set.emplace_back(feature, option);
    return CDataMgr::SetOption(feature, option);
  }
  Qzpf::NString pageSize;
  std::vector<std::pair<Qzpf::NString, Qzpf::NString>> set;
};

// Saving on a PostScript host sets the current option of the first
// feature the host keeps under a keyword of its own (type 2, with
// "*PPDKeywordMap:", the sample's "PageSize") again, and nothing else;
// without a current option from the host nothing is set.
TEST_F(FontSubstituteTest, APostScriptSaveSetsTheHostsFirstKeywordFeatureAgain) {
  using Set = std::vector<std::pair<Qzpf::NString, Qzpf::NString>>;
  for (const char* current : {"CustomPageSize", ""}) {
    PostScriptSession host(Data());
    host.pageSize = current;
    std::unique_ptr<CFontSubstitute> table(CFontSubstitute::Create(&host, printer_));
    ASSERT_NE(dynamic_cast<Qzpf::CFontSubstitutePS*>(table.get()), nullptr);
    ASSERT_EQ(host.GetFeatureType("PageSize"), 2);
    table->Save();
    EXPECT_EQ(host.set, *current ? (Set{{"PageSize", current}}) : Set{}) << current;
  }
}

TEST(FontSubTableFormTest, StoredBytesEndWhereTheirTextsEnd) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    Table expected;
  } cases[] = {
      {"empty data", {}, {}},
      {"the empty table", Utf16Z({u""}), {}},
      {"pairs after the end are not read", Utf16Z({u"A", u"X", u"", u"B", u"Y"}), {{u"A", u"X"}}},
      {"no end text", Utf16Z({u"A", u"X"}), {{u"A", u"X"}}},
      {"a device name cut short", {'A', 0, 0, 0, 'X', 0, 'Y', 0}, {{u"A", u"XY"}}},
      {"a face without its device font", {'A', 0, 0, 0}, {{u"A", u""}}},
      {"an odd last byte", {'A', 0, 0, 0, 'X', 0, 'Y'}, {{u"A", u"X"}}},
  };
  for (const Case& c : cases) {
    Table table;
    Qzpf::ParseFontSubTable(c.bytes.data(), c.bytes.size(), &table);
    EXPECT_EQ(table, c.expected) << c.what;
  }
}

}  // namespace
