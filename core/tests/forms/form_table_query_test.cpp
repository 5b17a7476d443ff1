// Queries of the form table: counts, look-ups, lists and geometry.
#include "form_table_test_support.h"

namespace {

using forms_test::FormTableTest;
using forms_test::TableModel;
using forms_test::U8;

// The table of the test support's description with room for every form:
// Letter, A4, Postcard, Photo Square (form 0), Custom Range, then S1, Edge
// Large, Edge Small, S4 with the codes 512 to 515.
class FormTableQueryTest : public FormTableTest {
 protected:
  // The base set-up comes first because it provides the printer and the settings buffer used here.
  // The capacity of 15 exceeds the nine entries, so no form is cut off and the indexes in the
  // tests are fixed.
  void SetUp() override {
    FormTableTest::SetUp();
    AddForms();
    model_ = OpenWith(Description(kPapers + 10));
    ASSERT_NE(nullptr, model_);
    ASSERT_EQ(POL_OK, POL_BuildFormTable(printer_, model_, second_.data()));
  }
  // Undoes the set-up in reverse: the table goes while its model is still open, and the base class
  // comes last. The model is null when opening it failed.
  void TearDown() override {
    if (model_) {
      POL_FreeFormTable(model_);
      DDD_CloseModel(model_);
    }
    FormTableTest::TearDown();
  }

  // Takes one name out of a packed list, where a name of full length runs straight into the next
  // field. Copying exactly one field into a longer zeroed buffer gives it an end.
  static std::string Name(const WCHAR* field) {
    WCHAR name[POL_FORM_NAME_UNITS + 1] = {};
    memcpy(name, field, POL_FORM_NAME_UNITS * sizeof(WCHAR));
    return U8(name);
  }

  DDD_MODEL* model_ = nullptr;
};

// All entries are 5 + 4 = 9; leaving out the user-defined paper gives 8.
TEST_F(FormTableQueryTest, Counts) {
  const struct {
    int kind;
    DWORD count;
  } cases[] = {{POL_COUNT_MODEL, 5}, {POL_COUNT_SPOOLER, 4}, {POL_COUNT_ALL, 9}, {POL_COUNT_ALL_BUT_USER, 8}};
  for (const auto& c : cases) {
    DWORD count = 0;
    EXPECT_EQ(POL_OK, POL_GetFormCount(model_, &count, c.kind)) << c.kind;
    EXPECT_EQ(c.count, count) << c.kind;
  }
  // Rejected calls must leave the caller's variable alone, so the value set here is checked after
  // all three.
  DWORD count = 77;
  EXPECT_EQ(POL_FAILED, POL_GetFormCount(model_, &count, 5));
  EXPECT_EQ(POL_FAILED, POL_GetFormCount(model_, nullptr, POL_COUNT_ALL));
  EXPECT_EQ(POL_NO_MODEL, POL_GetFormCount(nullptr, &count, POL_COUNT_ALL));
  EXPECT_EQ(77u, count);
}

// The key's type follows its kind: a DWORD for codes and form numbers, a terminated string for
// names. The code 0x10000 + 300 shares its low 16 bits with the postcard and must still not be
// found, so the whole number is compared. Form number 0 finds Photo Square, the one entry without
// a spooler form.
TEST_F(FormTableQueryTest, FindByCodeNumberOrExactName) {
  struct Case {
    int keyKind;
    DWORD number;
    const char16_t* name;
    int result;
    WORD code;
  };
  const Case cases[] = {
      {POL_KEY_PAPER_CODE, 300, nullptr, POL_OK, 300},
      {POL_KEY_PAPER_CODE, 514, nullptr, POL_OK, 514},
      {POL_KEY_PAPER_CODE, 0x10000u + 300, nullptr, POL_NOT_FOUND, 0},
      {POL_KEY_FORM_NUMBER, forms_test::kA4, nullptr, POL_OK, forms_test::kA4},
      {POL_KEY_FORM_NUMBER, 0, nullptr, POL_OK, DM_PAPER_USER_DEFINED},
      {POL_KEY_FORM_NUMBER, forms_test::kA5, nullptr, POL_NOT_FOUND, 0},
      {POL_KEY_NAME, 0, u"A4", POL_OK, forms_test::kA4},
      {POL_KEY_NAME, 0, u"Photo Square", POL_OK, DM_PAPER_USER_DEFINED},
      {POL_KEY_NAME, 0, u"a4", POL_NOT_FOUND, 0},  // exact
      {POL_KEY_NAME, 0, u"PHOTO SQUARE", POL_NOT_FOUND, 0},
  };
  for (const Case& c : cases) {
    const void* key = c.name ? static_cast<const void*>(c.name) : static_cast<const void*>(&c.number);
    // A value no entry has, so a failed look-up that wrote to the result would show.
    WORD code = 0xEEEE;
    EXPECT_EQ(c.result, POL_FindForm(model_, c.keyKind, key, POL_RESULT_PAPER_CODE, &code)) << c.number;
    EXPECT_EQ(c.result == POL_OK ? c.code : 0xEEEE, code) << c.number;
  }

  const DWORD code = 514;
  WORD number = 0;
  ASSERT_EQ(POL_OK, POL_FindForm(model_, POL_KEY_PAPER_CODE, &code, POL_RESULT_FORM_NUMBER, &number));
  EXPECT_EQ(edgeSmall_, number);
  // Eight units longer than the name field and filled with a marker: the look-up may write the 64
  // units of the field and nothing behind them.
  WCHAR name[POL_FORM_NAME_UNITS + 8];
  for (WCHAR& ch : name) ch = u'#';
  ASSERT_EQ(POL_OK, POL_FindForm(model_, POL_KEY_PAPER_CODE, &code, POL_RESULT_NAME, name));
  EXPECT_EQ("Edge Small", U8(name));
  for (size_t i = POL_FORM_NAME_UNITS; i < sizeof(name) / sizeof(name[0]); ++i) {
    EXPECT_EQ(u'#', name[i]) << "written past the name field";
  }
  POL_FORM_SIZE size{};
  const DWORD user = DM_PAPER_USER_DEFINED;
  ASSERT_EQ(POL_OK, POL_FindForm(model_, POL_KEY_PAPER_CODE, &user, POL_RESULT_SIZE, &size));
  // Sizes are handed out in tenths of a millimetre: the stored 210000 becomes 2100.
  EXPECT_EQ(2100, size.width);
  EXPECT_EQ(2970, size.height);

  // An unknown key kind, an unknown result kind, a null key and a null result are all POL_FAILED,
  // distinct from POL_NOT_FOUND for a valid question without a match.
  EXPECT_EQ(POL_FAILED, POL_FindForm(model_, 4, &code, POL_RESULT_SIZE, &size));
  EXPECT_EQ(POL_FAILED, POL_FindForm(model_, POL_KEY_PAPER_CODE, &code, 5, &size));
  EXPECT_EQ(POL_FAILED, POL_FindForm(model_, POL_KEY_PAPER_CODE, nullptr, POL_RESULT_SIZE, &size));
  EXPECT_EQ(POL_FAILED, POL_FindForm(model_, POL_KEY_PAPER_CODE, &code, POL_RESULT_SIZE, nullptr));
}

// The index runs over model and spooler entries together, so 8 is the last of nine and 9 the first
// one outside. The largest DWORD would pass a signed comparison as -1.
TEST_F(FormTableQueryTest, EntriesByIndex) {
  const struct {
    DWORD index;
    int result;
    WORD code;
  } cases[] = {{0, POL_OK, forms_test::kLetter}, {3, POL_OK, DM_PAPER_USER_DEFINED}, {8, POL_OK, 515},
               {9, POL_NOT_FOUND, 0}, {0xFFFFFFFF, POL_NOT_FOUND, 0}};
  for (const auto& c : cases) {
    WORD code = 0xEEEE;
    EXPECT_EQ(c.result, POL_GetFormAt(model_, c.index, POL_RESULT_PAPER_CODE, &code)) << c.index;
    EXPECT_EQ(c.result == POL_OK ? c.code : 0xEEEE, code) << c.index;
  }
  POL_FORM_SIZE size{};
  ASSERT_EQ(POL_OK, POL_GetFormAt(model_, 8, POL_RESULT_SIZE, &size));
  // S4 is 58000 by 51000 thousandths, so 580 by 510 tenths.
  EXPECT_EQ(580, size.width);
  EXPECT_EQ(510, size.height);
  EXPECT_EQ(POL_FAILED, POL_GetFormAt(model_, 0, POL_RESULT_SIZE, nullptr));
}

// The position is the index of the user-defined paper in the returned list, 3 when it is included
// and -1 when it is left out. The list is a global memory block that the caller frees, and its
// byte count is the number of entries times the size of one result.
TEST_F(FormTableQueryTest, ListsWithAndWithoutTheUserDefinedPaper) {
  struct Case {
    BOOL include;
    std::vector<WORD> codes;
    LONG position;
  };
  const Case cases[] = {
      {FALSE, {forms_test::kLetter, forms_test::kA4, 300, POL_LIMITS_PAPER, 512, 513, 514, 515}, -1},
      {TRUE, {forms_test::kLetter, forms_test::kA4, 300, DM_PAPER_USER_DEFINED, POL_LIMITS_PAPER, 512, 513, 514, 515},
       3},
  };
  for (const Case& c : cases) {
    void* array = nullptr;
    DWORD bytes = 0;
    LONG position = 99;
    ASSERT_EQ(POL_OK, POL_ListForms(model_, POL_RESULT_PAPER_CODE, &array, &bytes, c.include, &position));
    ASSERT_EQ(c.codes.size() * sizeof(WORD), bytes);
    EXPECT_EQ(static_cast<SIZE_T>(bytes), GlobalSize(array));
    const auto* codes = static_cast<const WORD*>(array);
    EXPECT_EQ(c.codes, std::vector<WORD>(codes, codes + c.codes.size()));
    EXPECT_EQ(c.position, position);
    GlobalFree(array);
  }

  // Names are whole fields, sizes pairs of 32-bit numbers.
  void* array = nullptr;
  DWORD bytes = 0;
  ASSERT_EQ(POL_OK, POL_ListForms(model_, POL_RESULT_NAME, &array, &bytes, TRUE, nullptr));
  // 9 names of 64 units of 2 bytes make 1152 bytes, whatever the lengths of the names.
  ASSERT_EQ(9u * POL_FORM_NAME_UNITS * sizeof(WCHAR), bytes);
  const auto* names = static_cast<const WCHAR*>(array);
  EXPECT_EQ("Photo Square", Name(names + 3 * POL_FORM_NAME_UNITS));
  EXPECT_EQ("S4", Name(names + 8 * POL_FORM_NAME_UNITS));
  GlobalFree(array);
  ASSERT_EQ(POL_OK, POL_ListForms(model_, POL_RESULT_SIZE, &array, &bytes, FALSE, nullptr));
  ASSERT_EQ(8u * sizeof(POL_FORM_SIZE), bytes);
  const auto* sizes = static_cast<const POL_FORM_SIZE*>(array);
  EXPECT_EQ(2159, sizes[0].width);
  EXPECT_EQ(2794, sizes[0].height);
  // Edge Small has index 7 in the table; without Photo Square before it, it moves to 6.
  EXPECT_EQ(500, sizes[6].width);  // Edge Small
  GlobalFree(array);
  ASSERT_EQ(POL_OK, POL_ListForms(model_, POL_RESULT_FORM_NUMBER, &array, &bytes, TRUE, nullptr));
  // Photo Square has no spooler form, hence number 0.
  EXPECT_EQ(0, static_cast<const WORD*>(array)[3]);
  EXPECT_EQ(s1_, static_cast<const WORD*>(array)[5]);
  GlobalFree(array);

  EXPECT_EQ(POL_FAILED, POL_ListForms(model_, 0, &array, &bytes, TRUE, nullptr));
  const struct {
    int kind;
    DWORD bytes;
  } sizesOfKinds[] = {{POL_RESULT_PAPER_CODE, 2}, {POL_RESULT_FORM_NUMBER, 2}, {POL_RESULT_NAME, 128},
                      {POL_RESULT_SIZE, 8}, {0, 0}, {5, 0}};
  // A name takes 64 * 2 = 128 bytes and a size two 32-bit numbers; a size of 0 marks a kind that
  // does not exist.
  for (const auto& k : sizesOfKinds) EXPECT_EQ(k.bytes, POL_FormResultSize(k.kind)) << k.kind;
  EXPECT_EQ(POL_FAILED, POL_ListForms(model_, POL_RESULT_NAME, nullptr, &bytes, TRUE, nullptr));
  EXPECT_EQ(POL_FAILED, POL_ListForms(model_, POL_RESULT_NAME, &array, nullptr, TRUE, nullptr));
}

// The printable area is the paper less the margins on both sides: 2100 - 40 - 40 = 2020 and 2970 -
// 50 - 50 = 2870.
TEST_F(FormTableQueryTest, GeometryInTheModelsUnits) {
  SIZEL size{}, printable{}, first{}, second{};
  ASSERT_EQ(POL_OK, POL_GetFormGeometry(model_, DM_PAPER_USER_DEFINED, &size, &printable, &first, &second));
  EXPECT_EQ(2100, size.cx);
  EXPECT_EQ(2970, size.cy);
  EXPECT_EQ(2020, printable.cx);
  EXPECT_EQ(2870, printable.cy);
  EXPECT_EQ(40, first.cx);
  EXPECT_EQ(50, first.cy);
  EXPECT_EQ(40, second.cx);
  EXPECT_EQ(50, second.cy);

  // Outputs the caller does not want may be null. Letter has no margins, so its printable height
  // equals the paper's.
  ASSERT_EQ(POL_OK, POL_GetFormGeometry(model_, forms_test::kLetter, &size, &printable, nullptr, nullptr));
  EXPECT_EQ(2159, size.cx);  // 215,900 thousandths, cut to tenths
  EXPECT_EQ(2794, printable.cy);
  EXPECT_EQ(POL_NOT_FOUND, POL_GetFormGeometry(model_, forms_test::kA5, &size, nullptr, nullptr, nullptr));
  EXPECT_EQ(POL_NO_MODEL, POL_GetFormGeometry(nullptr, forms_test::kA4, &size, nullptr, nullptr, nullptr));
}

// With a valid model but no table, each query returns POL_NO_TABLE and writes none of its outputs.
// The variables start with values that no answer would give, so the checks at the end notice a
// write.
TEST_F(FormTableQueryTest, WithoutATableNothingIsAnswered) {
  ASSERT_EQ(POL_OK, POL_FreeFormTable(model_));
  DWORD count = 77;
  WORD code = 0xEEEE;
  const DWORD key = forms_test::kA4;
  void* array = reinterpret_cast<void*>(1);
  DWORD bytes = 77;
  LONG position = 77;
  SIZEL size{77, 77};
  EXPECT_EQ(POL_NO_TABLE, POL_GetFormCount(model_, &count, POL_COUNT_ALL));
  EXPECT_EQ(POL_NO_TABLE, POL_FindForm(model_, POL_KEY_PAPER_CODE, &key, POL_RESULT_PAPER_CODE, &code));
  EXPECT_EQ(POL_NO_TABLE, POL_GetFormAt(model_, 0, POL_RESULT_PAPER_CODE, &code));
  EXPECT_EQ(POL_NO_TABLE, POL_ListForms(model_, POL_RESULT_PAPER_CODE, &array, &bytes, TRUE, &position));
  // One variable stands for all four outputs, so a write to its width through any of them is seen.
  EXPECT_EQ(POL_NO_TABLE, POL_GetFormGeometry(model_, forms_test::kA4, &size, &size, &size, &size));
  EXPECT_EQ(77u, count);
  EXPECT_EQ(0xEEEE, code);
  EXPECT_EQ(reinterpret_cast<void*>(1), array);
  EXPECT_EQ(77u, bytes);
  EXPECT_EQ(77, position);
  EXPECT_EQ(77, size.cx);
}

}  // namespace
