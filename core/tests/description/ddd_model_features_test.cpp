// The model's feature-to-record table, options, their values and copies.
#include <cmath>
#include <limits>

#include "ddd_model_test_support.h"

namespace {

using model_test::Builder;
using model_test::Model;
using model_test::ModelTest;
using model_test::Opt;
using model_test::U8;

// The mapping is checked twice: with no value, where the record ID comes from the feature number,
// and with a value for the special IDs. The output ID starts as 0xDEAD, a number in neither table,
// so a call that forgot to write it would fail.
TEST(RecordTypeOfFeature, Table) {
  struct Case {
    DWORD feature;
    DWORD type;
    DWORD id;
  };
  // The rows sit on the edges of shared runs and type changes. Features 274, 276 and 277 give
  // record 274, while 278 starts the next run, so 281 gives 278. Type 3 begins at 4097, but 4129,
  // 4363, 4365 and 4372 fall back to type 4, so a plain range test on the number would not be
  // enough.
  const Case cases[] = {
      {1, 1, 1},          {259, 1, 259},       {2, 4, 2},           {273, 4, 273},       {274, 4, 274},
      {276, 4, 274},      {277, 4, 274},       {278, 4, 278},       {281, 4, 278},       {282, 4, 282},
      {285, 4, 282},      {286, 4, 286},       {4096, 4, 4096},     {4097, 3, 4097},     {4128, 3, 4128},
      {4129, 4, 4129},    {4130, 3, 4130},     {4362, 3, 4362},     {4363, 4, 4363},     {4365, 4, 4365},
      {4366, 3, 4366},    {4371, 3, 4371},     {4372, 4, 4372},     {0x8004, 4, 0x8004},
  };
  for (const Case& c : cases) {
    DWORD id = 0xDEAD;
    EXPECT_EQ(c.type, DDD_RecordTypeOfFeature(c.feature, nullptr, &id)) << c.feature;
    EXPECT_EQ(c.id, id) << c.feature;
  }
  // The special IDs take their record ID from the value given (0 without one).
  const struct {
    DWORD feature;
    DWORD type;
  } specials[] = {{0x8001, 10}, {0x8002, 5}, {0x8003, 6}, {0x800B, 19}};
  for (const auto& s : specials) {
    // 0x10009 is 65545, with 1 in the high word and 9 in the low one. Getting 9 back shows that
    // the high word is dropped.
    DWORD value = 0x10009, id = 0xDEAD;
    EXPECT_EQ(s.type, DDD_RecordTypeOfFeature(s.feature, &value, &id)) << s.feature;
    EXPECT_EQ(9u, id) << "the first 16 bits of the value";
    // The ID still holds 9 from the call before, so the 0 expected next must be written by this
    // call.
    EXPECT_EQ(s.type, DDD_RecordTypeOfFeature(s.feature, nullptr, &id));
    EXPECT_EQ(0u, id);
  }
}

// The tests below address options by position, value and icon, so changing the order or the
// numbers in this description changes what they expect. Builder is returned by value, which lets a
// test add features of its own before opening it.
class ModelFeatureTest : public ModelTest {
 protected:
  // Feature 274 (shared by 274-277), the type-4 feature 4129 among the
  // type-3 ones, a type-3 feature 4100 with options of several value types,
  // and papers 9 (A4) and 1 (Letter) for feature 8.
  Builder Description() {
    Builder b;
    // A4 goes in before Letter on purpose: position 1 is then record 9 and position 2 is record 1.
    // With the IDs in positional order, a mix-up of position and ID would go unnoticed.
    b.Paper(9, "A4", 2100, 2970);
    b.Paper(1, "Letter", 2159, 2794);
    b.PaperFeature(8, 1, {9, 1});
    b.Feature(DDD_REC_FEATURE, 274, "Shared 274", 1, {{"a", ddc::Value::Uint16(1)}});
    b.Feature(DDD_REC_FEATURE, 4129, "Odd one", 1, {{"off", ddc::Value::Bool(false)}, {"on", ddc::Value::Bool(true)}});
    // Icon record 7 is referred to twice in feature 4100: by the option "uint32" and by the last
    // argument, for the feature itself.
    ddc::IconRecord icon;
    icon.data = {1, 2, 3, 4, 5};
    b.Add(DDD_REC_ICON, 7, icon);
    // Options count from 1 in this order, so "text" is 1 and "number" is 7. The 2 after the name
    // picks the default option, which OptionOfFeatureRecord reads back as "int16".
    b.Feature(DDD_REC_FEATURE2, 4100, "Mixed", 2,
              {{"text", ddc::Value::OfText(ddc::Text("Tray A"))},
               {"int16", ddc::Value::Int16(-2)},
               {"uint32", ddc::Value::Uint32(70000), 0, 0, 7},
               {"byte", ddc::Value::Byte(200)},
               {"float", ddc::Value::Float(1.5f)},
               {"nan", ddc::Value::Float(std::numeric_limits<float>::quiet_NaN())},
               {"number", ddc::Value::Number(-5)}},
              7);
    return b;
  }
};

TEST_F(ModelFeatureTest, SharedRecordsAndTheTypeFourFeatureAmongTypeThree) {
  Model model(Open(Description()));
  ASSERT_NE(nullptr, model.m);
  // The IDs differ but lead to one record, so the ID, name, option count and kind must come out
  // the same each time.
  for (DWORD feature : {274u, 276u, 277u}) {
    DDD_RECORD* record = nullptr;
    LPCWSTR name = nullptr;
    DWORD count = 0;
    BYTE kind = 0;
    // Starting at 9 makes the 0 expected below proof that the call wrote the status on success.
    DDD_MODEL_STATUS status = 9;
    ASSERT_TRUE(DDD_GetFeatureInfo(model.m, feature, &kind, &count, &name, &record, &status)) << feature;
    EXPECT_EQ(0, status);
    EXPECT_EQ(274, record->id);
    EXPECT_EQ("Shared 274", U8(name));
    EXPECT_EQ(1u, count);
    EXPECT_EQ(2, kind);
    // The record handed out belongs to the caller. Freeing takes the address of the pointer and
    // clears it, so it can't be used again by mistake.
    DDD_FreeFeatureInfo(&record);
    EXPECT_EQ(nullptr, record);
  }
  DDD_RECORD* record = nullptr;
  // Outputs the caller doesn't need may be null, the status included; here just the record is
  // wanted.
  ASSERT_TRUE(DDD_GetFeatureInfo(model.m, 4129, nullptr, nullptr, nullptr, &record, nullptr));
  EXPECT_EQ(DDD_REC_FEATURE, record->type) << "4129 is described by a type-4 record";
  DDD_FreeFeatureInfo(&record);

  DDD_MODEL_STATUS status = 0;
  // 275 + 300 is 575, an ID that Description() doesn't add.
  EXPECT_FALSE(DDD_GetFeatureInfo(model.m, 275 + 300, nullptr, nullptr, nullptr, &record, &status));
  EXPECT_EQ(DDD_MODEL_MISSING, status) << "a feature the description lacks";
  EXPECT_FALSE(DDD_GetFeatureInfo(model.m, 0x8001, nullptr, nullptr, nullptr, &record, &status));
  EXPECT_EQ(DDD_MODEL_MISSING, status) << "a special ID has no feature record";
  // Without a model the status is DDD_MODEL_ERROR, not DDD_MODEL_MISSING, so callers can tell a
  // bad call from a feature that isn't there.
  EXPECT_FALSE(DDD_GetFeatureInfo(nullptr, 8, nullptr, nullptr, nullptr, &record, &status));
  EXPECT_EQ(DDD_MODEL_ERROR, status);
}

// Features 1 and 259 have no feature record of their own and are answered from the header record.
TEST_F(ModelFeatureTest, HeaderFeaturesAnswerTheModelName) {
  Model model(Open(Description()));
  ASSERT_NE(nullptr, model.m);
  for (DWORD feature : {1u, 259u}) {
    DWORD type = 0;
    DDD_RECORD* record = nullptr;
    ASSERT_EQ(DDD_OK, DDD_ReadFeatureRecord(0, model.main(), model.linked(), feature, nullptr, &type, &record));
    // The type is checked before the cast below, because the layout behind a DDD_RECORD pointer
    // depends on it.
    EXPECT_EQ(DDD_REC_HEADER, type);
    EXPECT_EQ("Test Model", U8(reinterpret_cast<DDD_HEADER_RECORD*>(record)->model));
    DDD_FreeRecord(&record, -1);
  }
}

// One copy pointer is reused for each case, so it has to be freed before the next successful call
// or the earlier copy would leak.
TEST_F(ModelFeatureTest, OptionCopies) {
  Model model(Open(Description()));
  ASSERT_NE(nullptr, model.m);
  DDD_OPTION_COPY* copy = nullptr;
  DDD_MODEL_STATUS status = 9;

  // Option 3 of 4100: a 32-bit value with an icon.
  ASSERT_TRUE(DDD_GetOption(model.m, 4100, 3, &copy, &status));
  // The value belongs to the copy, so what these pointers lead to is read before DDD_FreeOption.
  const DDD_VALUE* value = nullptr;
  LPCWSTR name = nullptr;
  BYTE type = 0;
  const DDD_DATA_BLOCK* icon = nullptr;
  ASSERT_TRUE(DDD_GetOptionFields(copy, &value, &name, &type, &icon));
  EXPECT_EQ("uint32", U8(name));
  EXPECT_EQ(DDD_VT_UINT32, type);
  ASSERT_EQ(4, value->size);
  EXPECT_EQ(1, value->owned) << "the copy owns its value";
  uint32_t v = 0;
  // The value is held as raw bytes, hence the copy into a typed variable. 70000 doesn't fit 16
  // bits: a value cut to a word would come out as 4464.
  memcpy(&v, value->data, 4);
  EXPECT_EQ(70000u, v);
  ASSERT_NE(nullptr, icon);
  ASSERT_EQ(5u, icon->size);
  EXPECT_EQ(5, icon->data[4]);
  DDD_FreeOption(&copy);
  EXPECT_EQ(nullptr, copy);

  // Option 0: the feature itself, no value, its own icon.
  ASSERT_TRUE(DDD_GetOption(model.m, 4100, 0, &copy, &status));
  ASSERT_TRUE(DDD_GetOptionFields(copy, &value, &name, &type, &icon));
  // Position 0 is accepted here and names the feature, whereas DDD_ReadOptionOfFeature below
  // reports 0 as missing.
  EXPECT_EQ("Mixed", U8(name));
  EXPECT_EQ(0, type);
  EXPECT_EQ(nullptr, value->data);
  EXPECT_NE(nullptr, icon);
  DDD_FreeOption(&copy);

  // The text option copies its text.
  ASSERT_TRUE(DDD_GetOption(model.m, 4100, 1, &copy, &status));
  EXPECT_EQ(DDD_VT_TEXT, copy->value.type);
  EXPECT_EQ("Tray A", U8(static_cast<LPCWSTR>(copy->value.data)));
  // The option "text" was added without an icon. The null shows that it doesn't inherit icon 7
  // from its feature.
  EXPECT_EQ(nullptr, copy->icon);
  DDD_FreeOption(&copy);

  // Papers by position through 0x8001: the value is the paper code, type 3.
  ASSERT_TRUE(DDD_GetOption(model.m, DDD_FEATURE_PAPER, 2, &copy, &status));
  // Letter was added second, so it is at position 2, yet its value below is 1, its record ID.
  // Position and value must not be confused.
  EXPECT_EQ("Letter", U8(copy->name));
  EXPECT_EQ(DDD_VT_UINT16, copy->value.type);
  EXPECT_EQ(1, *static_cast<WORD*>(copy->value.data));
  DDD_FreeOption(&copy);

  // Past the count, and the special IDs without options.
  EXPECT_FALSE(DDD_GetOption(model.m, 4100, 8, &copy, &status));
  // Feature 4100 has seven options, so 8 is the first position past the end. The copy pointer,
  // null since the last free, is null after the failure too.
  EXPECT_EQ(DDD_MODEL_MISSING, status);
  EXPECT_EQ(nullptr, copy);
  // The description holds two papers, so position 3 has no record.
  EXPECT_FALSE(DDD_GetOption(model.m, DDD_FEATURE_PAPER, 3, &copy, &status));
  EXPECT_EQ(DDD_MODEL_MISSING, status);
  EXPECT_FALSE(DDD_GetOption(model.m, DDD_FEATURE_DEVINFO_ITEM, 1, &copy, &status));
  EXPECT_EQ(DDD_MODEL_MISSING, status);
  EXPECT_FALSE(DDD_GetOptionFields(nullptr, &value, &name, &type, &icon));
}

// The value is passed as a plain DWORD and each option compares it in the width and type of its
// own stored value. Both the yes/no query and the name lookup are checked, as they should agree on
// the match.
TEST_F(ModelFeatureTest, OptionsAreFoundByValueOfTheirOwnType) {
  Model model(Open(Description()));
  ASSERT_NE(nullptr, model.m);
  struct Case {
    DWORD value;
    bool found;
    const char* option;
  };
  float one5 = 1.5f;
  DWORD floatBits = 0;
  // The float goes in as its bit pattern, not converted to a whole number, which would turn 1.5
  // into 1.
  memcpy(&floatBits, &one5, 4);
  // -2 is 0xFFFE in 16 bits, so 0xFFFE and 0x1FFFE both reach "int16". 70000 cut to its low word
  // is 4464, which matches no option, while -5 is matched as 0xFFFFFFFB.
  const Case cases[] = {
      {0xFFFE, true, "int16"},          // 16-bit options compare the low 16 bits
      {0x1FFFE, true, "int16"},
      {70000, true, "uint32"},
      {70000 & 0xFFFF, false, ""},      // 32-bit options compare all 32 bits
      {200, true, "byte"},
      {floatBits, true, "float"},
      {static_cast<DWORD>(-5), true, "number"},
      {1, false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.found, DDD_HasOptionForValue(model.m, 4100, c.value) != FALSE) << c.value;
    if (!c.found) continue;
    LPWSTR name = nullptr;
    // The name comes back in newly allocated global memory, which the caller releases with
    // GlobalFree.
    ASSERT_EQ(DDD_OK, DDD_GetOptionName(model.main(), model.linked(), 4100, &c.value, &name)) << c.value;
    EXPECT_EQ(c.option, U8(name));
    GlobalFree(name);
  }
  // A NaN option never matches, not even its own bits.
  float nan = std::numeric_limits<float>::quiet_NaN();
  DWORD nanBits = 0;
  memcpy(&nanBits, &nan, 4);
  // A NaN is unequal to itself under float comparison. Comparing the raw bits instead would find
  // the option and fail here.
  EXPECT_FALSE(DDD_HasOptionForValue(model.m, 4100, nanBits));
  // Texts compare exactly.
  DDD_RECORD* feature = nullptr;
  // DDD_FindOptionByValue searches from a feature record, not from a feature number, so the record
  // is read first and kept until the loop ends.
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(0, model.main(), model.linked(), DDD_REC_FEATURE2, 4100, 0, &feature));
  const struct {
    const char16_t* text;
    DDD_STATUS status;
  } texts[] = {{u"Tray A", DDD_OK}, {u"tray a", DDD_ERR_MISSING}, {u"Tray", DDD_ERR_MISSING}};
  // The two misses differ from the stored "Tray A" in case and in length, so neither case folding
  // nor prefix matching is accepted.
  for (const auto& t : texts) {
    DDD_RECORD* option = nullptr;
    DWORD type = 0;
    EXPECT_EQ(t.status, DDD_FindOptionByValue(0, model.main(), model.linked(), feature, t.text, &type, &option))
        << U8(t.text);
    // A miss leaves the pointer null, and there is then nothing to free.
    if (option) {
      EXPECT_EQ(DDD_REC_OPTION2, type);
      DDD_FreeRecord(&option, -1);
    }
  }
  DDD_FreeRecord(&feature, -1);
  // The special IDs: a record of that ID.
  EXPECT_TRUE(DDD_HasOptionForValue(model.m, DDD_FEATURE_PAPER, 9));
  // For the paper ID the value is a record ID: 9 is A4, and no paper was added with ID 5.
  EXPECT_FALSE(DDD_HasOptionForValue(model.m, DDD_FEATURE_PAPER, 5));
  EXPECT_FALSE(DDD_HasOptionForValue(model.m, 259, 0)) << "the header is no option";
}

TEST_F(ModelFeatureTest, LinkedRecordsOfValues) {
  Model model(Open(Description()));
  ASSERT_NE(nullptr, model.m);
  DWORD type = 0;
  DDD_MODEL_STATUS status = 9;
  // The 1 is the option's value, not its position. Feature 8 lists {9, 1}, so value 1 leads to
  // Letter, while position 1 would lead to A4.
  DDD_RECORD* paper = DDD_GetLinkedRecordOfValue(model.m, 8, 1, &type, &status);
  ASSERT_NE(nullptr, paper);
  EXPECT_EQ(DDD_REC_PAPER, type);
  EXPECT_EQ("Letter", U8(DDD_GetRecordName(paper)));
  DDD_FreeRecord(&paper, -1);

  // With the special paper ID the value names the paper record directly, with no option in
  // between.
  paper = DDD_GetLinkedRecordOfValue(model.m, DDD_FEATURE_PAPER, 9, &type, &status);
  ASSERT_NE(nullptr, paper);
  EXPECT_EQ("A4", U8(DDD_GetRecordName(paper)));
  DDD_FreeRecord(&paper, -1);

  EXPECT_EQ(nullptr, DDD_GetLinkedRecordOfValue(model.m, 8, 77, &type, &status));
  // The status is the same whether no option has the value, as with 77, or the option exists but
  // has no link, as with feature 274 below.
  EXPECT_EQ(DDD_MODEL_MISSING, status);
  // An option that links to nothing.
  EXPECT_EQ(nullptr, DDD_GetLinkedRecordOfValue(model.m, 274, 1, &type, &status));
  EXPECT_EQ(DDD_MODEL_MISSING, status);

  // Reading a linked record of something that is no option.
  DDD_RECORD* feature = nullptr;
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(0, model.main(), model.linked(), DDD_REC_FEATURE, 8, 0, &feature));
  // A made-up non-null pointer shows that the failing call clears its output. It must not be
  // dereferenced or freed.
  DDD_RECORD* out = reinterpret_cast<DDD_RECORD*>(1);
  EXPECT_EQ(DDD_ERR_BAD, DDD_ReadLinkedRecord(0, model.main(), model.linked(), feature, &type, &out));
  EXPECT_EQ(nullptr, out);
  DDD_FreeRecord(&feature, -1);
}

// An option is chosen from a feature record either by its default or by a position that starts at
// 1.
TEST_F(ModelFeatureTest, OptionOfFeatureRecord) {
  Model model(Open(Description()));
  ASSERT_NE(nullptr, model.m);
  DDD_RECORD* feature = nullptr;
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(0, model.main(), model.linked(), DDD_REC_FEATURE2, 4100, 0, &feature));
  struct Case {
    BOOL useDefault;
    DWORD option;
    DDD_STATUS status;
    const char* name;
  };
  // With TRUE the position 0 is ignored and the default, option 2, is read. With FALSE, 1 and 7
  // are the first and last valid positions, and 0 and 8 fall just outside.
  const Case cases[] = {{TRUE, 0, DDD_OK, "int16"},  {FALSE, 1, DDD_OK, "text"}, {FALSE, 7, DDD_OK, "number"},
                        {FALSE, 8, DDD_ERR_MISSING, ""}, {FALSE, 0, DDD_ERR_MISSING, ""}};
  for (const Case& c : cases) {
    DDD_RECORD* option = nullptr;
    DWORD type = 0;
    EXPECT_EQ(c.status, DDD_ReadOptionOfFeature(0, c.useDefault, model.main(), model.linked(), feature, c.option,
                                                &type, &option))
        << c.option;
    // The expected failures hand out no option, so the checks and the free below are skipped.
    if (c.status != DDD_OK) continue;
    EXPECT_EQ(DDD_REC_OPTION2, type);
    EXPECT_EQ(c.name, U8(DDD_GetRecordName(option)));
    DDD_FreeRecord(&option, -1);
  }
  DDD_FreeRecord(&feature, -1);
}

// A range needs two numeric options; the first gives the low end and the second the high end.
TEST_F(ModelFeatureTest, RangesReadTheFirstTwoOptions) {
  Builder b = Description();
  // 0xFFF0 is 65520 unsigned, but with its sign extended it is 65520 - 65536 = -16. The high end
  // then lies below the low end of -10, and the call still succeeds without swapping them.
  b.Feature(DDD_REC_FEATURE, 500, "Range16", 1, {{"min", ddc::Value::Int16(-10)}, {"max", ddc::Value::Uint16(0xFFF0)}});
  // -70000 needs more than 16 bits, so this pair shows that 32-bit values are taken whole.
  b.Feature(DDD_REC_FEATURE, 501, "Range32", 1, {{"min", ddc::Value::Int32(-70000)}, {"max", ddc::Value::Uint32(5)}});
  b.Feature(DDD_REC_FEATURE, 502, "One option", 1, {{"min", ddc::Value::Int16(1)}});
  b.Feature(DDD_REC_FEATURE, 503, "Texts", 1, {{"a", ddc::Value::OfText("x")}, {"b", ddc::Value::OfText("y")}});
  Model model(Open(b));
  ASSERT_NE(nullptr, model.m);
  LONG lo = 0, hi = 0;
  ASSERT_TRUE(DDD_GetFeatureRange(500, model.main(), model.linked(), &lo, &hi));
  EXPECT_EQ(-10, lo);
  EXPECT_EQ(-16, hi) << "16-bit values are sign-extended, also of type 3";
  ASSERT_TRUE(DDD_GetFeatureRange(501, model.main(), model.linked(), &lo, &hi));
  EXPECT_EQ(-70000, lo);
  EXPECT_EQ(5, hi);
  // Three ways to have no range: a single option, options that hold text, and a feature that
  // doesn't exist.
  EXPECT_FALSE(DDD_GetFeatureRange(502, model.main(), model.linked(), &lo, &hi));
  EXPECT_FALSE(DDD_GetFeatureRange(503, model.main(), model.linked(), &lo, &hi));
  EXPECT_FALSE(DDD_GetFeatureRange(999, model.main(), model.linked(), &lo, &hi));
}

}  // namespace
