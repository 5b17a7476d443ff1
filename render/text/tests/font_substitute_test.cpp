// Choosing a device font for a TrueType face: the printer's table first,
// then scoring by names, alias groups, character set, pitch, family and
// style.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "text/font_substitute.h"

namespace {

DEVICE_FONT_ENTRY Font(const std::u16string& name, BYTE charSet, BYTE pitchAndFamily, WORD weight = 400,
                       BYTE italic = 0) {
  DEVICE_FONT_ENTRY e{};
  std::memcpy(e.faceName, name.data(), sizeof(WCHAR) * name.size());
  e.charSet = charSet;
  e.pitchAndFamily = pitchAndFamily;
  e.weight = weight;
  e.italic = italic;
  return e;
}

class Substitute : public ::testing::Test {
 protected:
  void SetUp() override { FONT_SelectAliasTable(2); }
  void TearDown() override { FONT_SelectAliasTable(1); }

  void Add(const DEVICE_FONT_ENTRY& e) { entries_.push_back(e); }
  DEVICE_FONT_ENTRY* const* List() {
    pointers_.clear();
    for (auto& e : entries_) pointers_.push_back(&e);
    return pointers_.data();
  }
  DWORD Count() const { return static_cast<DWORD>(entries_.size()); }

  std::vector<DEVICE_FONT_ENTRY> entries_;
  std::vector<DEVICE_FONT_ENTRY*> pointers_;
};

// A substitution table: face, device font, ..., then an empty text.
std::u16string Table(std::initializer_list<std::u16string> texts) {
  std::u16string t;
  for (const auto& s : texts) {
    t += s;
    t.push_back(0);
  }
  t.push_back(0);
  return t;
}

FONT_FACE_INFO Face(const char16_t* name, BYTE charSet = 0, BYTE pitchAndFamily = VARIABLE_PITCH | FF_SWISS,
                    USHORT weight = 400, BOOL italic = FALSE) {
  return FONT_FACE_INFO{name, charSet, pitchAndFamily, weight, italic};
}

TEST_F(Substitute, TableNamesTheDeviceFontAndStyleBreaksTies) {
  Add(Font(u"Helvetica", 0, 0x21, 700));
  Add(Font(u"Helvetica", 0, 0x21, 400, 1));
  Add(Font(u"Helvetica", 0, 0x21, 400));
  Add(Font(u"helvetica", 0, 0x21, 400));  // case counts in the table stage
  const auto table = Table({u"Arial", u"Helvetica"});
  WORD index = 0;
  struct Case {
    FONT_FACE_INFO face;
    WORD expected;
  } cases[] = {
      {Face(u"Arial"), 2},                               // upright, same weight
      {Face(u"Arial", 0, 0x22, 700), 0},                 // bold face takes the bold font
      {Face(u"Arial", 0, 0x22, 400, TRUE), 1},           // italic face takes the italic font
  };
  for (const Case& k : cases) {
    EXPECT_EQ(FONT_TableSubstitute(List(), Count(), table.c_str(), &k.face, &index), FONT_SUB_FOUND);
    EXPECT_EQ(index, k.expected);
  }
  // A face missing from the table, or a paired name no device font has.
  const FONT_FACE_INFO times = Face(u"Times New Roman");
  EXPECT_EQ(FONT_TableSubstitute(List(), Count(), table.c_str(), &times, &index), FONT_SUB_NOT_FOUND);
  const auto other = Table({u"Arial", u"Univers"});
  const FONT_FACE_INFO arial = Face(u"Arial");
  EXPECT_EQ(FONT_TableSubstitute(List(), Count(), other.c_str(), &arial, &index), FONT_SUB_NOT_FOUND);
  // Character sets that do not agree: a Greek face for a Western font.
  const FONT_FACE_INFO greek = Face(u"Arial", 161);
  EXPECT_EQ(FONT_TableSubstitute(List(), Count(), table.c_str(), &greek, &index), FONT_SUB_NOT_FOUND);
  // Bad input.
  EXPECT_EQ(FONT_TableSubstitute(nullptr, 0, table.c_str(), &arial, &index), FONT_SUB_BAD_INPUT);
  Add(Font(u"", 0, 0x21));
  EXPECT_EQ(FONT_TableSubstitute(List(), Count(), table.c_str(), &arial, &index), FONT_SUB_BAD_INPUT);
}

TEST_F(Substitute, AutomaticChoiceUsesAliasGroups) {
  Add(Font(u"Courier", 0, 0x30));
  Add(Font(u"Helvetica", 0, 0x21));
  Add(Font(u"Arial Narrow", 0, 0x21));
  Add(Font(u"@Arial", 0, 0x21));
  const auto table = Table({u"Symbol", u"Courier"});
  WORD index = 0;
  // "Arial Narrow" finds the Arial group over five characters: Helvetica
  // scores 2, and so does the same-named font (2 in place of 4).
  FONT_FACE_INFO narrow = Face(u"Arial Narrow");
  EXPECT_EQ(FONT_AutoSubstitute(List(), Count(), table.c_str(), &narrow, &index), FONT_SUB_FOUND);
  EXPECT_EQ(index, 1);  // the first of the equal scores
  // Courier New is in the Courier group.
  FONT_FACE_INFO courier = Face(u"Courier New", 0, FIXED_PITCH | FF_MODERN);
  EXPECT_EQ(FONT_AutoSubstitute(List(), Count(), table.c_str(), &courier, &index), FONT_SUB_FOUND);
  EXPECT_EQ(index, 0);
  // A vertical face gets no name points from upright fonts, and the reverse.
  FONT_FACE_INFO vertical = Face(u"@Arial");
  EXPECT_EQ(FONT_AutoSubstitute(List(), Count(), table.c_str(), &vertical, &index), FONT_SUB_FOUND);
  EXPECT_EQ(index, 3);
}

TEST_F(Substitute, ExactNameScoresFourWithoutAGroup) {
  Add(Font(u"Univers", 0, 0x21));
  Add(Font(u"Garamond", 0, 0x11));
  Add(Font(u"CG Omega", 0, 0x21));
  const auto table = Table({u"Symbol", u"Univers"});
  WORD index = 0;
  FONT_FACE_INFO face = Face(u"garamond", 0, VARIABLE_PITCH | FF_SWISS);
  EXPECT_EQ(FONT_AutoSubstitute(List(), Count(), table.c_str(), &face, &index), FONT_SUB_FOUND);
  EXPECT_EQ(index, 1);  // +4 by name, no family points after a jump of more than 1
  // Without a name match, pitch and family decide: a fixed Modern face.
  entries_.push_back(Font(u"Letter Gothic", 0, 0x30));
  FONT_FACE_INFO mono = Face(u"Consolas", 0, FIXED_PITCH | FF_MODERN);
  EXPECT_EQ(FONT_AutoSubstitute(List(), Count(), table.c_str(), &mono, &index), FONT_SUB_FOUND);
  EXPECT_EQ(index, 3);
  // The character set comes first: a Cyrillic face takes the Cyrillic font.
  entries_.push_back(Font(u"Univers Cyr", 204, 0x21));
  FONT_FACE_INFO cyr = Face(u"Arial", 204);
  EXPECT_EQ(FONT_AutoSubstitute(List(), Count(), table.c_str(), &cyr, &index), FONT_SUB_FOUND);
  EXPECT_EQ(index, 4);
}

TEST_F(Substitute, AliasTableSelection) {
  struct Case {
    int selector, result, groups;
  } cases[] = {{0, 1, 7}, {1, 1, 15}, {2, 1, 3}};
  for (const Case& k : cases) {
    EXPECT_EQ(FONT_SelectAliasTable(k.selector), k.result);
    EXPECT_EQ(FONT_AliasGroupCount(), k.groups);
  }
  EXPECT_EQ(FONT_SelectAliasTable(3), 0);
  EXPECT_EQ(FONT_AliasGroupCount(), 3);  // unchanged
  // The small table knows no Bookman group: "Bookman Old Style" does not
  // reach "ITC Bookman" by alias, while the large table does.
  Add(Font(u"Univers", 0, 0x21));
  Add(Font(u"ITC Bookman", 0, 0x21));
  const auto table = Table({u"Symbol", u"Univers"});
  FONT_FACE_INFO face = Face(u"Bookman Old Style", 0, VARIABLE_PITCH | FF_ROMAN);
  WORD index = 9;
  EXPECT_EQ(FONT_AutoSubstitute(List(), Count(), table.c_str(), &face, &index), FONT_SUB_FOUND);
  EXPECT_EQ(index, 0);  // only 1 name point each; first wins
  FONT_SelectAliasTable(1);
  EXPECT_EQ(FONT_AutoSubstitute(List(), Count(), table.c_str(), &face, &index), FONT_SUB_FOUND);
  EXPECT_EQ(index, 1);
}

}  // namespace
