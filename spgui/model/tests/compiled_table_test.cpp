// The compiled table as a file: shipped tables and cache files read back,
// and every inconsistent or damaged table refused as the empty table.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "description_test_util.h"
#include "model/pml_table.h"
#include "model/pml_tree.h"
#include "sysroot_fixture.h"

using Qzpf::CPmlTable;
using Qzpf::CPmlTree;
using spguitest::Render;
using spguitest::WriteLayerFile;

namespace {

const std::u16string kText = u"C:\\desc\\main.pmlt";
const std::u16string kCache = u"C:\\desc\\main.pmlc";

class CompiledTableTest : public pcltest::SysRootTest {
 protected:
  std::vector<uint8_t> Built() {
    EXPECT_TRUE(WriteLayerFile(kText, "*Feature: A\n{\n*Option: x\n{\n*Value: 1\n}\n*Option: y\n}\n*Feature: B\n"));
    CPmlTree tree(kText);
    return CPmlTable(tree).Bytes();
  }
};

void Put16(std::vector<uint8_t>& b, size_t at, unsigned v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

TEST_F(CompiledTableTest, CacheFileReadsBackWithItsMagicAndStamp) {
  ASSERT_TRUE(WriteLayerFile(kText, "*Feature: A\n{\n*Option: x\n}\n*Name: \"n m\"\n"));
  CPmlTree tree(kText);
  CPmlTable built(tree);
  ASSERT_TRUE(built.WriteCache(kCache, 0x01020304));
  const CPmlTable read(kCache);
  ASSERT_FALSE(read.IsEmpty());
  EXPECT_EQ(Render(read), "*Feature:=A{*Option:=x};*Name:=n m");
  EXPECT_EQ(read.GetStamp(), 0x01020304u);
  EXPECT_EQ(spguitest::ReadLayerFile(kCache).substr(4, 4), "CPML");
  // A compiled file is recognised by the parser and merges like text.
  CPmlTree again(kCache);
  EXPECT_EQ(Render(CPmlTable(again)), Render(read));
}

TEST_F(CompiledTableTest, DamagedTablesAreRefused) {
  const std::vector<uint8_t> good = Built();
  ASSERT_FALSE(CPmlTable::FromBytes(good).IsEmpty());
  // Layout of `good`: E = 9, S = 9 (element offset 40, string index 94,
  // texts 130).
  struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> apply;
  };
  const Damage damages[] = {
      {"one byte short", [](std::vector<uint8_t>& b) { b.pop_back(); }},
      {"one byte more", [](std::vector<uint8_t>& b) { b.push_back(0); }},
      {"total size off by one", [](std::vector<uint8_t>& b) { b[16] ^= 1; }},
      {"element count unlike element 0", [](std::vector<uint8_t>& b) { Put16(b, 40 + 4, 8); }},
      {"string count unlike entry 0", [](std::vector<uint8_t>& b) { b[94] = 8; }},
      {"header size not 40", [](std::vector<uint8_t>& b) { Put16(b, 14, 44); }},
      {"a keyword number at the string count", [](std::vector<uint8_t>& b) { Put16(b, 40 + 6, 9); }},
      {"a value number past the strings", [](std::vector<uint8_t>& b) { Put16(b, 40 + 6 + 2, 0xFFFF); }},
      {"a block link back to itself", [](std::vector<uint8_t>& b) { Put16(b, 40 + 6 + 4, 1); }},
      {"a block link outside the table", [](std::vector<uint8_t>& b) { Put16(b, 40 + 6 + 4, 9); }},
      {"a terminator with a value", [](std::vector<uint8_t>& b) { Put16(b, 40 + 6 * 3 + 2, 1); }},
      {"a text offset past the area", [](std::vector<uint8_t>& b) { b[94 + 4] = 0xFF; }},
      {"no final NUL", [](std::vector<uint8_t>& b) { b.back() = 'x'; }},
      {"the last element is no terminator", [](std::vector<uint8_t>& b) { Put16(b, 40 + 6 * 8, 1); }},
      {"only a header", [](std::vector<uint8_t>& b) { b.resize(40); }},
  };
  for (const Damage& d : damages) {
    std::vector<uint8_t> bad = good;
    d.apply(bad);
    const CPmlTable table = CPmlTable::FromBytes(bad);
    EXPECT_TRUE(table.IsEmpty()) << d.what;
    EXPECT_EQ(table.GetStamp(), 0xFFFFFFFFu) << d.what;
    EXPECT_EQ(table.GetNext(1), 0u) << d.what;
    EXPECT_STREQ(table.GetKeyword(1), "") << d.what;
  }
}

TEST_F(CompiledTableTest, DamagedFileImportsNothing) {
  std::vector<uint8_t> bad = Built();
  bad[16] ^= 1;
  ASSERT_TRUE(WriteLayerFile(kCache, std::string(bad.begin(), bad.end())));
  EXPECT_TRUE(CPmlTable(kCache).IsEmpty());
  CPmlTree tree(kCache);
  EXPECT_EQ(Render(CPmlTable(tree)), "");
  EXPECT_TRUE(CPmlTable(u"C:\\desc\\missing.pmlc").IsEmpty());
}

}  // namespace
