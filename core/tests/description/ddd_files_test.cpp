// Loading descriptions from files: the extension, the linked file beside
// the main file (and names that would lead elsewhere), and resource texts
// from the resource modules the header names.
#include <cstring>
#include <map>

#include "core/util.h"
#include "ddd_test_support.h"
#include "sysroot_fixture.h"
#include "win/module.h"

using namespace ddd_test;

namespace {

LPCWSTR P(const char16_t* s) { return reinterpret_cast<LPCWSTR>(s); }

ddc::Output WithLinked(const std::string& linkedName) {
  ddc::Description d;
  d.linkedName = linkedName;
  ddc::Record size;
  size.type = 17;
  size.id = 1;
  size.body = ddc::SizeRecord{{1, 2}, {3, 4}};
  size.linked = !linkedName.empty();
  d.records.push_back(size);
  return WriteOrDie(d);
}

class DddFiles : public pcltest::SysRootTest {
 protected:
  void SetUp() override { MakeFolder(u"C:\\drv"); }
  Readers r_;
};

TEST_F(DddFiles, ExtensionMustBeDdd) {
  const ddc::Output out = WithLinked("");
  PutFile(u"C:\\drv\\a.ddd", out.main);
  PutFile(u"C:\\drv\\a.dda", out.main);
  PutFile(u"C:\\drv\\ddd", out.main);
  EXPECT_EQ(DDD_ERR_BAD, DDD_LoadFiles(P(u"C:\\drv\\a.dda"), &r_.main, &r_.linked));
  EXPECT_EQ(DDD_ERR_BAD, DDD_LoadFiles(P(u"C:\\drv\\ddd"), &r_.main, &r_.linked));
  EXPECT_EQ(DDD_ERR_BAD, DDD_LoadFiles(P(u"C:\\drv\\missing.DDD"), &r_.main, &r_.linked));
  EXPECT_FALSE(r_.main.loaded);
  ASSERT_EQ(DDD_OK, DDD_LoadFiles(P(u"C:\\drv\\a.ddd"), &r_.main, &r_.linked));
  EXPECT_FALSE(r_.linked.loaded);
  EXPECT_EQ(nullptr, r_.linked.data);
  EXPECT_EQ(0u, r_.linked.size);
  // Loading over a loaded reader is refused and leaves it as it was.
  EXPECT_EQ(DDD_ERR_BAD, DDD_LoadFiles(P(u"C:\\drv\\a.ddd"), &r_.main, &r_.linked));
  EXPECT_TRUE(r_.main.loaded);
  // A description without a linked file releases cleanly.
  EXPECT_EQ(DDD_OK, DDD_ReleaseFiles(&r_.main, &r_.linked));
}

TEST_F(DddFiles, LinkedFileComesFromTheSameFolder) {
  const ddc::Output out = WithLinked("Part2.DDL");
  PutFile(u"C:\\drv\\m.DDD", out.main);
  // Without the linked file the whole load fails.
  EXPECT_EQ(DDD_ERR_BAD, DDD_LoadFiles(P(u"C:\\drv\\m.DDD"), &r_.main, &r_.linked));
  EXPECT_FALSE(r_.main.loaded);
  EXPECT_FALSE(r_.linked.loaded);
  PutFile(u"C:\\drv\\Part2.DDL", out.linked);
  ASSERT_EQ(DDD_OK, DDD_LoadFiles(P(u"C:\\drv\\m.DDD"), &r_.main, &r_.linked));
  EXPECT_EQ(DDD_KIND_LINKED, r_.linked.kind);
  EXPECT_EQ(&r_.main, r_.linked.main);
  EXPECT_EQ(r_.main.shared, r_.linked.shared);
  DDD_PAIR a{}, b{};
  ASSERT_EQ(DDD_OK, DDD_ReadSizeRef(&r_.main, &r_.linked, 1, &a, &b));
  EXPECT_EQ(4, b.cy);
  // Another description's linked reader is not this one's.
  Readers other;
  ASSERT_EQ(DDD_OK, DDD_LoadFiles(P(u"C:\\drv\\m.DDD"), &other.main, &other.linked));
  EXPECT_EQ(DDD_ERR_BAD, DDD_ReadSizeRef(&r_.main, &other.linked, 1, &a, &b));
  // A damaged linked file fails the load.
  ddc::Bytes damaged = out.linked;
  memcpy(&damaged[64], "no colon here", 14);
  PutFile(u"C:\\drv\\Part2.DDL", damaged);
  Readers third;
  EXPECT_EQ(DDD_ERR_BAD, DDD_LoadFiles(P(u"C:\\drv\\m.DDD"), &third.main, &third.linked));
  EXPECT_FALSE(third.main.loaded);
}

// A linked name is a plain file name: anything that names another folder
// is refused as a missing item, even when that file exists.
TEST_F(DddFiles, LinkedNamesThatLeaveTheFolderAreRefused) {
  MakeFolder(u"C:\\other");
  const ddc::Output good = WithLinked("x.ddl");
  PutFile(u"C:\\other\\x.ddl", good.linked);
  PutFile(u"C:\\x.ddl", good.linked);
  PutFile(u"C:\\drv\\x.ddl", good.linked);
  for (const char* name : {"..\\other\\x.ddl", "../x.ddl", "..", "C:\\other\\x.ddl", "C:x.ddl", "sub/x.ddl",
                           "\\x.ddl", "x..ddl"}) {
    SCOPED_TRACE(name);
    ddc::Output out = good;
    memset(&out.main[160], 0, 64);
    memcpy(&out.main[160], name, strlen(name));
    PutFile(u"C:\\drv\\bad.DDD", out.main);
    Readers r;
    EXPECT_EQ(DDD_ERR_MISSING, DDD_LoadFiles(P(u"C:\\drv\\bad.DDD"), &r.main, &r.linked));
    EXPECT_FALSE(r.main.loaded);
    EXPECT_FALSE(r.linked.loaded);
  }
}

// ---- resource texts ----

// A resource module in the layer's format holding strings.
ddc::Bytes ResourceModule(const std::map<uint16_t, std::u16string>& strings) {
  ddc::Bytes b(16, 0);
  memcpy(b.data(), "PCLRSRC\x01", 8);
  PutU32(b, 8, static_cast<uint32_t>(strings.size()));
  const size_t directory = b.size();
  b.resize(directory + 20 * strings.size(), 0);
  size_t i = 0;
  for (const auto& [id, text] : strings) {
    if (b.size() % 2) b.push_back(0);
    const size_t at = b.size();
    for (char16_t c : text) {
      b.push_back(static_cast<uint8_t>(c));
      b.push_back(static_cast<uint8_t>(c >> 8));
    }
    const size_t e = directory + 20 * i++;
    PutU32(b, e, 6);
    PutU32(b, e + 4, id);
    PutU32(b, e + 12, static_cast<uint32_t>(at));
    PutU32(b, e + 16, static_cast<uint32_t>(text.size() * 2));
  }
  return b;
}

class DddResourceTexts : public DddFiles {
 protected:
  void SetUp() override {
    DddFiles::SetUp();
    // The driver's own module lives in C:\drv, so that is its module folder.
    PutFile(u"C:\\drv\\own.rsb", ResourceModule({{1, u"own"}}));
    own_ = LoadLibraryW(P(u"C:\\drv\\own.rsb"));
    ASSERT_NE(nullptr, own_);
    UTIL_SetModuleHandle(own_);
    PutFile(u"C:\\drv\\texts1.rsb", ResourceModule({{100, u"Hundred"}, {101, std::u16string(600, u'x')}}));
    PutFile(u"C:\\drv\\texts2.rsb", ResourceModule({{7, u"Seven"}}));
  }
  void TearDown() override {
    UTIL_SetModuleHandle(nullptr);
    if (own_) FreeLibrary(own_);
  }

  // Papers 1, 2, 3 ... named by the texts given; the modules as field 35.
  void Load(const std::vector<std::string>& modules, const std::vector<ddc::Text>& names) {
    ddc::Description d;
    for (const std::string& m : modules) d.fields[35].texts.push_back(m);
    for (size_t i = 0; i < names.size(); ++i) {
      ddc::PaperRecord p;
      p.name = names[i];
      ddc::Record r;
      r.type = 10;
      r.id = static_cast<uint16_t>(i + 1);
      r.body = p;
      d.records.push_back(r);
    }
    PutFile(u"C:\\drv\\res.DDD", WriteOrDie(d).main);
    ASSERT_EQ(DDD_OK, DDD_LoadFiles(P(u"C:\\drv\\res.DDD"), &r_.main, &r_.linked));
  }
  std::string Name(uint16_t id) {
    Rec paper;
    EXPECT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &r_.main, &r_.linked, DDD_REC_PAPER, id, 0, paper.out()));
    return paper.r ? U8(paper.as<DDD_PAPER_RECORD>()->name) : std::string("<failed>");
  }
  // What a resource text's bytes give when read as a plain text.
  static std::string AsPlain(uint16_t module, uint16_t id) {
    ddc::Bytes body;
    std::string error;
    EXPECT_TRUE(ddc::EncodeText(ddc::Text::Resource(module, id), 1252, &body, &error));
    std::string s;
    for (uint8_t b : body) {
      const uint8_t c = b ^ DDD_TEXT_KEY;
      if (c == 0) break;
      s += static_cast<char>(c);
    }
    std::u16string wide;
    for (char c : s) wide += static_cast<char16_t>(static_cast<uint8_t>(c));  // the code page 1252 here
    return plat::WideToUtf8(wide);
  }

  HMODULE own_ = nullptr;
};

TEST_F(DddResourceTexts, TextsComeFromTheNamedModules) {
  Load({"texts1.rsb", "texts2.rsb"},
       {ddc::Text::Resource(1, 100), ddc::Text::Resource(2, 7), ddc::Text::Resource(1, 999), "plain",
        ddc::Text::Resource(1, 101)});
  EXPECT_EQ("Hundred", Name(1));
  EXPECT_EQ("Seven", Name(2));
  EXPECT_EQ("", Name(3));  // a string the module lacks
  EXPECT_EQ("plain", Name(4));
  EXPECT_EQ(std::string(DDD_RESOURCE_TEXT_MAX, 'x'), Name(5));  // cut at 511 characters
  EXPECT_EQ(1u, r_.main.shared->resourceTexts);
  EXPECT_NE(nullptr, r_.main.shared->module1);  // kept until the release
}

// Module 1 that cannot be loaded turns resource texts off for the rest of
// the description's life: later texts, also of other modules, are read as
// plain texts. A module of number 2 or more affects only its own text.
TEST_F(DddResourceTexts, MissingModuleOneTurnsResourceTextsOff) {
  Load({"missing.rsb", "texts2.rsb"},
       {ddc::Text::Resource(2, 7), ddc::Text::Resource(1, 100), ddc::Text::Resource(2, 7)});
  EXPECT_EQ("Seven", Name(1));
  EXPECT_EQ(1u, r_.main.shared->resourceTexts);
  EXPECT_EQ(AsPlain(1, 100), Name(2));
  EXPECT_EQ(0u, r_.main.shared->resourceTexts);
  EXPECT_EQ(AsPlain(2, 7), Name(3));
}

TEST_F(DddResourceTexts, MissingHigherModuleAffectsOnlyItsText) {
  Load({"texts1.rsb", "missing2.rsb"}, {ddc::Text::Resource(2, 7), ddc::Text::Resource(1, 100),
                                         ddc::Text::Resource(3, 1)});
  EXPECT_EQ(AsPlain(2, 7), Name(1));
  EXPECT_EQ(1u, r_.main.shared->resourceTexts);
  EXPECT_EQ("Hundred", Name(2));
  EXPECT_EQ(AsPlain(3, 1), Name(3));  // no module 3 named
  EXPECT_EQ(1u, r_.main.shared->resourceTexts);
}

// Module names are plain file names in the module folder.
TEST_F(DddResourceTexts, ModuleNamesWithFoldersAreNotLoaded) {
  MakeFolder(u"C:\\drv\\sub");
  PutFile(u"C:\\drv\\sub\\texts1.rsb", ResourceModule({{100, u"Elsewhere"}}));
  Load({"sub\\texts1.rsb"}, {ddc::Text::Resource(1, 100)});
  EXPECT_EQ(AsPlain(1, 100), Name(1));
  EXPECT_EQ(0u, r_.main.shared->resourceTexts);
}

// Without a module folder no module can be loaded either.
TEST_F(DddResourceTexts, NoModuleFolder) {
  UTIL_SetModuleHandle(nullptr);
  Load({"texts1.rsb"}, {ddc::Text::Resource(1, 100)});
  EXPECT_EQ(AsPlain(1, 100), Name(1));
  EXPECT_EQ(0u, r_.main.shared->resourceTexts);
}

}  // namespace
