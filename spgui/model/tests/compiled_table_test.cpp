// The compiled table as a file: shipped tables and cache files read back,
// and every inconsistent or damaged table refused as the empty table.
#include <gtest/gtest.h>

#include <cstring>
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

// A table whose every list holds two elements sharing the next list as
// their block: each level doubles the paths to the last list, so a walk
// of the whole tree grows as 2^levels from a table of 6 + 18 * levels bytes
// of elements. `nested` gives each list one element instead, linked in a
// chain of that depth.
std::vector<uint8_t> LinkedTable(unsigned levels, bool nested) {
  const unsigned per = nested ? 2 : 3;  // elements of a list, its terminator included
  const unsigned e = 1 + per * levels + 2;  // element 0, the lists, the last list and its end
  // Texts: "*F:" (1) and "a" (2).
  const std::string texts = std::string("*F:\0a\0", 6);
  const unsigned s = 3;
  const unsigned total = 40 + 6 * e + 4 * s + static_cast<unsigned>(texts.size());
  std::vector<uint8_t> b(total, 0);
  std::memcpy(&b[4], "BPML", 4);
  Put16(b, 12, 1);
  Put16(b, 14, 40);
  Put16(b, 16, total & 0xFFFF);
  Put16(b, 18, total >> 16);
  Put16(b, 20, e);
  Put16(b, 22, s);
  Put16(b, 24, static_cast<unsigned>(texts.size()));
  Put16(b, 28, 40);
  Put16(b, 32, 40 + 6 * e);
  Put16(b, 36, 40 + 6 * e + 4 * s);
  Put16(b, 40 + 4, e);
  for (unsigned level = 0; level < levels; ++level) {
    const unsigned first = 1 + per * level;
    const unsigned next = first + per;
    for (unsigned k = 0; k + 1 < per; ++k) {
      Put16(b, 40 + 6 * (first + k), 1);
      Put16(b, 40 + 6 * (first + k) + 2, 2);
      Put16(b, 40 + 6 * (first + k) + 4, next);
    }
  }
  // The last list: one element without a block, and its terminator.
  Put16(b, 40 + 6 * (e - 2), 1);
  Put16(b, 40 + 6 * (e - 2) + 2, 2);
  const unsigned index = 40 + 6 * e;
  Put16(b, index, s);
  Put16(b, index + 4, 0);
  Put16(b, index + 8, 4);
  std::memcpy(&b[index + 4 * s], texts.data(), texts.size());
  return b;
}

TEST_F(CompiledTableTest, SharedBlocksAndDeepNestingAreRefusedWithTheirReason) {
  // A chain of lists is a sound table as long as it nests no deeper than
  // text may.
  const CPmlTable chain = CPmlTable::FromBytes(LinkedTable(256, true));
  ASSERT_FALSE(chain.IsEmpty()) << chain.Problem();
  EXPECT_EQ(chain.Problem(), "");
  struct Refused {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string problem;
  };
  std::vector<uint8_t> sharedOnce = Built();
  // Feature B (element 2) takes feature A's option list as its block too.
  Put16(sharedOnce, 40 + 6 * 2 + 4, 4);
  std::vector<uint8_t> tail = Built();
  // Feature B's block starts inside A's option list, at its second option.
  Put16(tail, 40 + 6 * 2 + 4, 5);
  const Refused refused[] = {
      {"two levels sharing their lists", LinkedTable(2, false), "element 7 is reached from more than one block"},
      {"thirty levels sharing their lists (some 600 bytes)", LinkedTable(30, false),
       "element 91 is reached from more than one block"},
      {"one list shared by two features", sharedOnce, "element 4 is reached from more than one block"},
      {"a block that is the tail of another list", tail, "element 5 is reached from more than one block"},
      {"blocks nested 257 deep", LinkedTable(257, true), "its blocks nest deeper than 256"},
      {"cut short", std::vector<uint8_t>(sharedOnce.begin(), sharedOnce.end() - 3),
       "it is 164 bytes long where its header says 167 (cut short)"},
      {"only a header", std::vector<uint8_t>(sharedOnce.begin(), sharedOnce.begin() + 40),
       "it is 40 bytes long; a compiled table has at least 41"},
  };
  for (const Refused& r : refused) {
    const CPmlTable table = CPmlTable::FromBytes(r.bytes);
    EXPECT_TRUE(table.IsEmpty()) << r.what;
    EXPECT_EQ(table.Problem(), r.problem) << r.what;
    // Merged into a tree, a refused table adds nothing; a file too small
    // for a table is read as text, where its zero bytes are refused.
    ASSERT_TRUE(WriteLayerFile(kCache, std::string(r.bytes.begin(), r.bytes.end())));
    if (r.bytes.size() > 40) {
      CPmlTree tree(kCache);
      EXPECT_EQ(Render(CPmlTable(tree)), "") << r.what;
    } else {
      EXPECT_THROW(CPmlTree{kCache}, Qzpf::CPmlError) << r.what;
    }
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
