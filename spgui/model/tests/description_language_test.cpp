// The description language: statements, blocks, merging, comments, quotes,
// parentheses, defines and includes, read into a tree and compiled; the
// compiled table byte for byte; errors with their file and line; refused
// tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "description_test_util.h"
#include "model/pml_table.h"
#include "model/pml_tree.h"
#include "sysroot_fixture.h"

using Qzpf::CPmlError;
using Qzpf::CPmlTable;
using Qzpf::CPmlTree;
using spguitest::Hex;
using spguitest::Render;
using spguitest::WriteLayerFile;

namespace {

const std::u16string kMain = u"C:\\desc\\main.pmlt";

class DescriptionLanguageTest : public pcltest::SysRootTest {
 protected:
  std::string Compile(const std::string& text) {
    EXPECT_TRUE(WriteLayerFile(kMain, text));
    CPmlTree tree(kMain);
    return Render(CPmlTable(tree));
  }
};

struct Case {
  const char* what;
  const char* text;
  const char* tree;
};

TEST_F(DescriptionLanguageTest, ConstructsGiveTheirTree) {
  const Case cases[] = {
      {"a repeated feature merges its blocks", "*Feature: A\n{\n*Option: x\n}\n*Feature: A\n{\n*Option: y\n}\n",
       "*Feature:=A{*Option:=x;*Option:=y}"},
      {"a repeated option merges inside its feature",
       "*Feature: A\n{\n*Option: x\n{\n*Value: 1\n}\n}\n*Feature: A\n{\n*Option: x\n{\n*Name: X\n}\n}\n",
       "*Feature:=A{*Option:=x{*Value:=1;*Name:=X}}"},
      {"a plain keyword keeps its place and its last value", "*Name: one\n*Other: z\n*Name: two\n",
       "*Name:=two;*Other:=z"},
      {"a repeated dialog block replaces the earlier one", "*Dialog: D\n{\n*Item: a\n}\n*Dialog: D\n{\n*Item: b\n}\n",
       "*Dialog:=D{*Item:=b}"},
      {"a dialog of another value is a second node", "*Dialog: D\n{\n*Item: a\n}\n*Dialog: E\n{\n*Item: b\n}\n",
       "*Dialog:=D{*Item:=a};*Dialog:=E{*Item:=b}"},
      {"quotes keep blanks, braces, parentheses and comment marks", "*Text: \"a {b} (c) //d *%e\"\n",
       "*Text:=a {b} (c) //d *%e"},
      {"a word ends at a quote, which starts the next token", "*K: abc\"def\"\n", "*K:=abc"},
      {"blanks inside parentheses are dropped", "*Constraint: LIST(a, b, c)\n", "*Constraint:=LIST(a,b,c)"},
      {"a line end inside parentheses ends the statement", "*K: (a b\n*L: c\n", "*K:=(ab;*L:=c"},
      {"braces on the statement's line, two closing on one line",
       "*Feature: A {\n*Option: x\n{\n*K: v }}\n", "*Feature:=A{*Option:=x{*K:=v}}"},
      {"an empty block", "*Feature: A\n{\n}\n", "*Feature:=A{}"},
      {"defines: lower case, dotted parts, whole values only",
       "#define P Paper\n#define S Size\n*K: P.S\n*L: P\n*M: X.P.Y\n*N: PS\n", "*K:=Paper.Size;*L:=Paper;*M:=X.Paper.Y;*N:=PS"},
      {"comments at line start, after a value and inside a word", "*% c\n// d\n*K: v // e\n*L: w*%x\n",
       "*K:=v;*L:=w"},
      {"a fourth token and lines without a keyword are ignored", "*K: a b c d\nfoo bar\n", "*K:=a"},
      {"CR LF line ends", "*K: a\r\n*L: b\r\n", "*K:=a;*L:=b"},
      {"a byte-order mark stays part of the first keyword", "\xEF\xBB\xBF*K: v\n", "\xEF\xBB\xBF*K:=v"},
      {"a keyword without a value", "*Flag:\n", "*Flag:="},
      // The search for a statement to merge with starts at the node last
      // touched and looks back first: the nearer of two equal keywords.
      {"a plain value replaces the nearest node of its keyword",
       "*Foo: a\n{\n*x: 1\n}\n*Foo: b\n*Foo: a\n*Foo: c\n", "*Foo:=a{*x:=1};*Foo:=c"},
      {"a new statement goes to the end after a merge moved back",
       "*Feature: A\n*Feature: B\n*Feature: A\n*K: 1\n*Feature: B\n{\n*O: x\n}\n*Feature: A\n{\n*O: y\n}\n",
       "*Feature:=A{*O:=y};*Feature:=B{*O:=x};*K:=1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Compile(c.text), c.tree) << c.what;
  }
}

struct ErrorCase {
  const char* what;
  std::string text;
  std::string message;
  int line;
};

TEST_F(DescriptionLanguageTest, ErrorsNameTheirLine) {
  const ErrorCase cases[] = {
      {"one close brace too many", "*K: v\n}\n", "too many close braces", 2},
      {"an open block at the end", "*K: v\n*Feature: A\n{\n*Option: x\n", "lack of close brace", 3},
      {"a define given twice", "#define A x\n*K: A\n#DEFINE A y\n", "A is redefined", 3},
      {"a missing include", "*K: v\n*Include: gone.pmlt\n", "C:\\desc\\gone.pmlt is not found", 2},
      {"an include out of the folder", "#include ..\\up.pmlt\n", "\"..\\up.pmlt\" is no file of the description folder",
       1},
      {"an include by absolute path", "*Include: C:\\other\\x.pmlt\n",
       "\"C:\\other\\x.pmlt\" is no file of the description folder", 1},
      {"a file that includes itself", "*K: v\n*Include: main.pmlt\n", "C:\\desc\\main.pmlt includes itself", 2},
      // Text never holds a zero byte: a damaged or binary file (or a
      // device that gives zeros without end) is refused at the first.
      {"a zero byte", std::string("*K: v\n*L: a\0b\n", 14), "a zero byte: this is no description text", 2},
  };
  for (const ErrorCase& c : cases) {
    ASSERT_TRUE(WriteLayerFile(kMain, c.text));
    try {
      CPmlTree tree(kMain);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const CPmlError& e) {
      EXPECT_EQ(e.what(), c.message) << c.what;
      EXPECT_EQ(e.Line(), c.line) << c.what;
      EXPECT_EQ(e.File(), "C:\\desc\\main.pmlt") << c.what;
    }
  }
}

TEST_F(DescriptionLanguageTest, MissingFileIsNotFound) {
  try {
    CPmlTree tree(u"C:\\desc\\none.pmlt");
    FAIL() << "no error";
  } catch (const CPmlError& e) {
    EXPECT_STREQ(e.what(), "C:\\desc\\none.pmlt is not found");
  }
}

TEST_F(DescriptionLanguageTest, IncludesShareDefinesAndMergeAtTheTopLevel) {
  ASSERT_TRUE(WriteLayerFile(u"C:\\desc\\parts\\paper.pmli", "*Feature: Paper\n{\n*Option: PS\n}\n"));
  ASSERT_TRUE(WriteLayerFile(u"C:\\desc\\parts\\more.pmli", "#define B Bee\n*Include: paper.pmli\n"));
  EXPECT_EQ(Compile("#define PS A4\n*Feature: Paper\n{\n*Option: Letter\n}\n*Include: parts\\more.pmli\n*K: B\n"),
            "*Feature:=Paper{*Option:=Letter;*Option:=A4};*K:=Bee");
}

TEST_F(DescriptionLanguageTest, IncludeCyclesAndDepthAreRefused) {
  ASSERT_TRUE(WriteLayerFile(u"C:\\desc\\a.pmli", "*A: 1\n*Include: b.pmli\n"));
  ASSERT_TRUE(WriteLayerFile(u"C:\\desc\\b.pmli", "*B: 1\n\n*Include: A.PMLI\n"));
  try {
    Compile("*Include: a.pmli\n");
    FAIL() << "no error";
  } catch (const CPmlError& e) {
    EXPECT_STREQ(e.what(), "C:\\desc\\A.PMLI includes itself");
    EXPECT_EQ(e.File(), "C:\\desc\\b.pmli");
    EXPECT_EQ(e.Line(), 3);
  }
  // A chain of 17 nested includes is one too many; 16 are read.
  for (int i = 1; i <= 17; ++i) {
    const std::string next = i < 17 ? "*Include: n" + std::to_string(i + 1) + ".pmli\n" : "";
    ASSERT_TRUE(WriteLayerFile(u"C:\\desc\\n" + plat::Utf8ToWide(std::to_string(i)) + u".pmli",
                               "*N" + std::to_string(i) + ": x\n" + next));
  }
  ASSERT_TRUE(WriteLayerFile(u"C:\\desc\\n16.pmli", "*N16: x\n"));
  EXPECT_NO_THROW(Compile("*Include: n1.pmli\n"));
  ASSERT_TRUE(WriteLayerFile(u"C:\\desc\\n16.pmli", "*N16: x\n*Include: n17.pmli\n"));
  EXPECT_THROW(Compile("*Include: n1.pmli\n"), CPmlError);
}

// Two statements: "*Feature: A" with a block holding "*Option: x".
const char kSmallGolden[] =
    "0000000042504d4c00000000010028007100000005000500170000002800000046000000"
    "5a000000"
    // elements: {0,0,5} {1,3,3} {0,0,0} {2,4,0} {0,0,0}
    "000000000500" "010003000300" "000000000000" "020004000000" "000000000000"
    // string index: S, then the offsets of "*Feature:", "*Option:", "A", "x"
    "05000000" "00000000" "0a000000" "13000000" "15000000"
    "2a466561747572653a00" "2a4f7074696f6e3a00" "4100" "7800";

TEST_F(DescriptionLanguageTest, CompiledTableMatchesGoldenBytes) {
  ASSERT_TRUE(WriteLayerFile(kMain, "// a small description\n*Feature: A\n{\n  *Option: x\n}\n"));
  CPmlTree tree(kMain);
  const CPmlTable table(tree);
  EXPECT_EQ(Hex(table.Bytes()), kSmallGolden);

  // No statement at all: element 0, the top-level terminator, S = 1.
  ASSERT_TRUE(WriteLayerFile(kMain, "*% nothing\n"));
  CPmlTree empty(kMain);
  EXPECT_EQ(Hex(CPmlTable(empty).Bytes()),
            "0000000042504d4c0000000001002800380000000200010000000000280000003400000038000000"
            "000000000200" "000000000000" "01000000");
}

TEST_F(DescriptionLanguageTest, ListsAreLaidOutBreadthFirst) {
  ASSERT_TRUE(WriteLayerFile(kMain, "*Feature: A\n{\n*Option: x\n*Option: y\n}\n*Feature: B\n"));
  CPmlTree tree(kMain);
  const CPmlTable t(tree);
  ASSERT_EQ(t.ElementCount(), 7u);
  EXPECT_EQ(t.GetChild(1), 4u);
  EXPECT_EQ(t.GetNext(1), 2u);
  EXPECT_EQ(t.GetNext(2), 0u);
  EXPECT_STREQ(t.GetValue(4), "x");
  EXPECT_EQ(t.GetNext(5), 0u);
  EXPECT_EQ(t.GetChild(2), 0u);
  // *Feature:, *Option:, A, B, x, y, and entry 0.
  EXPECT_EQ(t.TextCount(), 7u);
}

TEST_F(DescriptionLanguageTest, TooManyElementsOrTextsAreErrors) {
  ASSERT_TRUE(WriteLayerFile(kMain, ""));
  // 71 features of 921 options: with element 0 and the terminators 65,535
  // elements, the most a table holds.
  CPmlTree elements(kMain);
  for (int f = 0; f < 71; ++f) {
    elements.AddStatement("*Feature:", "f" + std::to_string(f));
    elements.EnterBlock();
    for (int o = 0; o < 921; ++o) elements.AddStatement("*Option:", "o" + std::to_string(o));
    elements.LeaveBlock();
  }
  EXPECT_EQ(CPmlTable{elements}.ElementCount(), 65535u);
  // One more is refused as it is added, not after the whole file is read.
  EXPECT_THROW(elements.AddStatement("*Other:", "1"), CPmlError);

  // 128 features of 256 statements, each with a keyword and a value of its
  // own: more than 65,534 texts in far fewer elements.
  CPmlTree texts(kMain);
  for (int f = 0; f < 128; ++f) {
    texts.AddStatement("*Feature:", "f" + std::to_string(f));
    texts.EnterBlock();
    for (int k = 0; k < 256; ++k) {
      const std::string id = std::to_string(f) + "_" + std::to_string(k);
      texts.AddStatement("*k" + id + ":", "v" + id);
    }
    texts.LeaveBlock();
  }
  EXPECT_THROW(CPmlTable{texts}, CPmlError);
}

}  // namespace
