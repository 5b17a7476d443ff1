// Queries over a compiled description: values by keyword (cached per
// list), elements by keyword and value with the search cursor, children,
// siblings and list values; resource texts of the sample description.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "description_test_util.h"
#include "model/description.h"
#include "model/pml_tree.h"
#include "sample_printer.h"

using Qzpf::CDDAttribute;
using Qzpf::CDDElement;
using Qzpf::CDeviceDescription_PlugIn_bin;
using Qzpf::CPMLAccess;

namespace {

// The values are copied into strings, so the result no longer depends on the description's array.
// The slot at index count is read too and must be null: an array of two values has three slots,
// and an empty one still has its terminator.
std::vector<std::string> Texts(const char* const* values, uint32_t count) {
  std::vector<std::string> out;
  for (uint32_t i = 0; i < count; ++i) out.emplace_back(values[i]);
  EXPECT_EQ(values[count], nullptr);
  return out;
}

// CPmlTree reads from a path, so the text takes the way through a real file, and each call
// overwrites the file of the call before. The tree ends with this function; the description has to
// live on its table alone.
std::unique_ptr<CDeviceDescription_PlugIn_bin> FromText(const std::string& text) {
  const std::u16string path = u"C:\\desc\\q.pmlt";
  EXPECT_TRUE(spguitest::WriteLayerFile(path, text));
  Qzpf::CPmlTree tree(path);
  return std::make_unique<CDeviceDescription_PlugIn_bin>(Qzpf::CPmlTable(tree));
}

class DescriptionQueryTest : public pcltest::SysRootTest {};

TEST_F(DescriptionQueryTest, ValuesAreListedAndCachedPerListKeywordAndFlag) {
  // "*OptionFlag:" starts like "*Option:" but differs at the colon, which lets the test tell a
  // whole keyword from a prefix. B has no block.
  auto d = FromText("*Feature: A\n{\n*Option: x\n*OptionFlag: y\n*Option: z\n}\n*Feature: B\n*Other: o\n");
  const char* const* values = nullptr;
  uint32_t count = 0;
  // A null element stands for the top-level list.
  ASSERT_EQ(d->GetValues(nullptr, &values, &count, "*Feature:", false), S_OK);
  EXPECT_EQ(Texts(values, count), (std::vector<std::string>{"A", "B"}));
  const char* const* again = nullptr;
  ASSERT_EQ(d->GetValues(nullptr, &again, &count, "*Feature:", false), S_OK);
  EXPECT_EQ(again, values);  // the cached array

  CDDElement a(d.get(), 0);
  ASSERT_EQ(d->FindElementByValue(nullptr, &a, "*Feature:", "A"), S_OK);
  // Without the flag the whole keyword has to match, so y, whose keyword is "*OptionFlag:", stays
  // out.
  ASSERT_EQ(d->GetValues(&a, &values, &count, "*Option:", false), S_OK);
  EXPECT_EQ(Texts(values, count), (std::vector<std::string>{"x", "z"}));
  const char* const* prefixed = nullptr;
  // With the flag the keyword is a prefix: "*Option" begins both keywords, and the three values
  // come in the order of the description, not grouped by keyword.
  ASSERT_EQ(d->GetValues(&a, &prefixed, &count, "*Option", true), S_OK);
  EXPECT_EQ(Texts(prefixed, count), (std::vector<std::string>{"x", "y", "z"}));

  // A keyword that isn't there is a success with an empty array, so a caller may loop up to the
  // null slot without a special case. A null keyword, below, is a failure.
  ASSERT_EQ(d->GetValues(&a, &values, &count, "*Missing:", false), S_OK);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(values[0], nullptr);
  EXPECT_EQ(d->GetValues(&a, &values, &count, nullptr, false), E_FAIL);
  // A feature without a block has no list: nothing, and no failure.
  CDDElement b(d.get(), 0);
  ASSERT_EQ(d->FindElementByValue(nullptr, &b, "*Feature:", "B"), S_OK);
  ASSERT_EQ(d->GetValues(&b, &values, &count, "*Option:", false), S_OK);
  EXPECT_EQ(count, 0u);
}

TEST_F(DescriptionQueryTest, ChildrenSiblingsAndElementValues) {
  auto d = FromText("*Feature: A\n{\n*Option: x\n*Option: y\n}\n*Feature: E\n{\n}\n");
  CDDElement a(d.get(), 0);
  ASSERT_EQ(d->FindElementByValue(nullptr, &a, "*Feature:", "A"), S_OK);
  CDDElement child(d.get(), 0);
  // The index counts from 0 among the elements with this keyword, so 1 is the second option, y.
  ASSERT_EQ(d->FindChild(&a, &child, "*Option:", 1), S_OK);
  const char* value = nullptr;
  uint32_t length = 0;
  ASSERT_EQ(d->GetElementValue(&child, &value, &length), S_OK);
  EXPECT_STREQ(value, "y");
  // The length includes the terminator: one letter and the null make 2.
  EXPECT_EQ(length, 2u);
  // A search that finds nothing answers E_INVALIDARG, here because A's options have the indexes 0
  // and 1. A null output element, two lines on, answers E_FAIL.
  EXPECT_EQ(d->FindChild(&a, &child, "*Option:", 2), E_INVALIDARG);
  EXPECT_EQ(d->FindChild(&a, &child, "", 0), E_INVALIDARG);
  EXPECT_EQ(d->FindChild(&a, nullptr, "*Option:", 0), E_FAIL);
  EXPECT_EQ(d->GetValue(&a, nullptr, nullptr, "*Option:", 0), E_INVALIDARG);

  CDDElement next(d.get(), 0);
  // The sibling of A is E: the walk stays in the list and doesn't enter A's block.
  ASSERT_EQ(d->GetNextSibling(&a, &next), S_OK);
  ASSERT_EQ(d->GetElementValue(&next, &value, nullptr), S_OK);
  EXPECT_STREQ(value, "E");
  EXPECT_EQ(d->GetNextSibling(&next, &child), E_FAIL);  // the last of its list
  // An empty block: its first element is the terminator, and nothing is
  // found under it.
  CDDElement first(d.get(), 0);
  ASSERT_EQ(d->GetFirstChild(&next, &first), S_OK);
  // The terminator has an index of its own, so S_OK from GetFirstChild doesn't prove that the
  // block holds an element.
  EXPECT_NE(first.Index(), 0);
  EXPECT_EQ(d->FindChild(&next, &child, "*Option:", 0), E_INVALIDARG);
  EXPECT_EQ(d->GetFirstChild(&child, &first), E_FAIL);  // an option without a block
  // Index 0 is the state of an element that hasn't been found yet; it has no siblings.
  CDDElement none(d.get(), 0);
  EXPECT_EQ(d->GetNextSibling(&none, &first), E_FAIL);
}

TEST_F(DescriptionQueryTest, CursorFollowsSearchesOnlyInsideTheirList) {
  // A and C each hold an option x. The values are equal, so just the index can show whether a
  // search stayed under its own parent.
  auto d = FromText("*Feature: A\n{\n*Option: x\n}\n*Feature: B\n*Feature: C\n{\n*Option: x\n}\n");
  // Features in description order are found (through the cursor).
  for (const char* name : {"A", "B", "C"}) {
    CDDElement f(d.get(), 0);
    ASSERT_EQ(d->FindElementByValue(nullptr, &f, "*Feature:", name), S_OK) << name;
    const char* v = nullptr;
    d->GetElementValue(&f, &v, nullptr);
    EXPECT_STREQ(v, name);
  }
  // The cursor now stands in C's block, after its option; a search under
  // A finds A's own option, and a search under B (no block) finds none.
  CDDElement a(d.get(), 0);
  CDDElement b(d.get(), 0);
  CDDElement c(d.get(), 0);
  ASSERT_EQ(d->FindElementByValue(nullptr, &a, "*Feature:", "A"), S_OK);
  ASSERT_EQ(d->FindElementByValue(nullptr, &b, "*Feature:", "B"), S_OK);
  ASSERT_EQ(d->FindElementByValue(nullptr, &c, "*Feature:", "C"), S_OK);
  CDDElement cx(d.get(), 0);
  // This search has to come before the one under A: it moves the cursor into C's block, where a
  // search that trusted the cursor blindly would go on.
  ASSERT_EQ(d->FindElementByValue(&c, &cx, "*Option:", "x"), S_OK);
  CDDElement ax(d.get(), 0);
  ASSERT_EQ(d->FindElementByValue(&a, &ax, "*Option:", "x"), S_OK);
  // A's first child is its one option, so equal indexes prove that A's own x was found. With the
  // top-level list laid out first, A, B, C and their end are 1 to 4, A's x is 5 and C's x is 7.
  EXPECT_EQ(d->Table().GetChild(a.Index()), ax.Index());
  // Finding A leaves the cursor on B. B has no block: a search under it
  // finds nothing, though the cursor's element would match.
  ASSERT_EQ(d->FindElementByValue(nullptr, &a, "*Feature:", "A"), S_OK);
  CDDElement bx(d.get(), 0);
  EXPECT_EQ(d->FindElementByValue(&b, &bx, "*Feature:", "B"), E_INVALIDARG);
  // The failed search has left the output element at 0.
  EXPECT_EQ(bx.Index(), 0);
  EXPECT_EQ(d->FindElementByValue(nullptr, &bx, "", "C"), E_INVALIDARG);
  EXPECT_EQ(d->FindElementByValue(nullptr, &bx, "*Feature:", nullptr), E_FAIL);
}

TEST_F(DescriptionQueryTest, SplitListCutsListValues) {
  auto d = FromText("");
  // The word before the parenthesis becomes the first item and the parentheses go, but "(a)", with
  // no word in front, stays whole. Blanks around items are dropped, and the empty place in "a,,b"
  // yields an item "," of its own.
  const struct {
    const char* text;
    std::list<std::string> items;
  } cases[] = {
      {"LIST(a,b)", {"LIST", "a", "b"}},
      {"plain", {"plain"}},
      {"", {}},
      {"a,,b", {"a", ",", "b"}},
      {" x ( y , z ) ", {"x", "y", "z"}},
      {"(a)", {"(a)"}},
  };
  for (const auto& c : cases) {
    // A new list for each case, so that items of the former case can't mix with this one's.
    std::list<std::string> items;
    ASSERT_TRUE(d->SplitList(c.text, &items));
    EXPECT_EQ(items, c.items) << c.text;
  }
  std::list<std::string> items;
  // A null text is refused, whereas the empty text above is split with success into no items.
  EXPECT_FALSE(d->SplitList(nullptr, &items));
}

TEST_F(DescriptionQueryTest, AccessFillsContainers) {
  auto d = FromText("*Feature: A\n{\n*Option: x\n*Option: y\n*Name: n\n}\n");
  CPMLAccess access(d.get());
  CDDElement a(d.get(), 0);
  // The output element comes last here, while FindElementByValue takes it second, before the
  // keyword.
  ASSERT_TRUE(access.FindElement(nullptr, "*Feature:", "A", &a));
  std::vector<CDDElement> options;
  // The returned number is the count of matching children; "*Name:" is in the same block but isn't
  // counted.
  EXPECT_EQ(access.GetChildElements(&a, "*Option:", &options), 2u);
  ASSERT_EQ(options.size(), 2u);
  std::string text;
  ASSERT_TRUE(access.GetElementText(&options[1], &text));
  EXPECT_EQ(text, "y");
  ASSERT_TRUE(access.GetValueText(&a, "*Name:", 0, &text));
  EXPECT_EQ(text, "n");
  std::list<std::string> names;
  ASSERT_TRUE(access.GetValueTextList(&a, "*Option:", &names, false));
  EXPECT_EQ(names, (std::list<std::string>{"x", "y"}));
  // The element serves as parent and output at once. The options have the indexes 0 and 1, so 2
  // finds nothing.
  EXPECT_FALSE(access.FindChildElement(&a, "*Option:", 2, &a));
}

class SampleDescriptionQueryTest : public spguitest::SamplePrinterTest {};

TEST_F(SampleDescriptionQueryTest, FeaturesOptionsAndValuesOfTheSample) {
  auto* d = Description();
  ASSERT_NE(d, nullptr);
  const char* const* values = nullptr;
  uint32_t count = 0;
  ASSERT_EQ(d->GetValues(nullptr, &values, &count, "*Feature:", false), S_OK);
  const std::vector<std::string> features = Texts(values, count);
  for (const char* f : {"RESDLL", "PaperSize", "SPPaperSize", "SPPaperSize2nd", "SPPaperType", "SPPaperColor",
                        "SPTray8Inserter", "SPInputSlot", "Units", "CoverOptions", "CoverPrintingOptions",
                        "BackCoverPrintingOptions", "InsertOptions", "ExceptionDuplex", "Duplex", "ROMVersion",
                        "SP_CNST_6551"}) {
    // The list is searched for each name and not compared as a whole, so further features in the
    // sample do no harm.
    EXPECT_NE(std::find(features.begin(), features.end(), f), features.end()) << f;
  }
  CDDElement size(d, 0);
  ASSERT_EQ(d->FindElementByValue(nullptr, &size, "*Feature:", "SPPaperSize"), S_OK);
  ASSERT_EQ(d->GetValues(&size, &values, &count, "*Option:", false), S_OK);
  EXPECT_EQ(Texts(values, count), (std::vector<std::string>{"A4", "Letter", "Legal", "A3", "A5", "SpecifySize"}));
  CDDElement letter(d, 0);
  // The search runs under SPPaperSize, so an option of the same name in another feature can't be
  // taken instead.
  ASSERT_EQ(d->FindElementByValue(&size, &letter, "*Option:", "Letter"), S_OK);
  const char* v = nullptr;
  ASSERT_EQ(d->GetValue(&letter, &v, nullptr, "*Value:", 0), S_OK);
  EXPECT_STREQ(v, "1");
  ASSERT_EQ(d->GetValue(&letter, &v, nullptr, "*TAVIValue:", 0), S_OK);
  EXPECT_STREQ(v, "(21590,27940)");
  // Defines of the main file reach the included files.
  CDDElement covers(d, 0);
  ASSERT_EQ(d->FindElementByValue(nullptr, &covers, "*Feature:", "CoverOptions"), S_OK);
  // GetValue hands out the reference as it is written; the next test has the same keyword resolved
  // to its text.
  ASSERT_EQ(d->GetValue(&covers, &v, nullptr, "*rcNameID:", 0), S_OK);
  EXPECT_STREQ(v, "RESDLL.StringRes.1100");
  // Constraint lists lose their blanks and split into their items.
  CDDElement constraints(d, 0);
  ASSERT_EQ(d->FindElementByValue(nullptr, &constraints, "*ConstraintsArray:", "SpecialPages"), S_OK);
  // Index 1 is the second constraint of the array. The dot in "CoverPrintingOptions.Both" doesn't
  // separate items, so feature and option stay together.
  ASSERT_EQ(d->GetValue(&constraints, &v, nullptr, "*Constraint:", 1), S_OK);
  std::list<std::string> items;
  ASSERT_TRUE(d->SplitList(v, &items));
  EXPECT_EQ(items, (std::list<std::string>{"LIST", "CoverPrintingOptions.Both", "NORMAL", "NONE"}));
}

TEST_F(SampleDescriptionQueryTest, ResourceTextsComeFromTheStringModule) {
  auto* d = Description();
  ASSERT_NE(d, nullptr);
  CDDElement covers(d, 0);
  ASSERT_EQ(d->FindElementByValue(nullptr, &covers, "*Feature:", "CoverOptions"), S_OK);
  CDDAttribute attribute;
  // The attribute has to be tied to the description and the element before it can be asked; later
  // calls name just the keyword.
  attribute.Attach(d, covers);
  std::list<std::u16string> texts;
  ASSERT_EQ(attribute.GetResourceTextsW("*rcNameID:", &texts), S_OK);
  EXPECT_EQ(texts, (std::list<std::u16string>{u"Covers"}));
  CDDAttribute option;
  // No option is named here; the one attached has the text "None" and the value "0".
  ASSERT_EQ(attribute.GetChildAttribute("*Option:", &option), S_OK);
  std::list<std::string> narrow;
  ASSERT_EQ(option.GetResourceTexts("*rcNameID:", &narrow), S_OK);
  EXPECT_EQ(narrow, (std::list<std::string>{"None"}));
  std::string name;
  EXPECT_EQ(option.GetValue("*Value:", &name), S_OK);
  EXPECT_EQ(name, "0");
}

}  // namespace
