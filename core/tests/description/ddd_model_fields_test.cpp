// Field accessors of the record types: type checks, entry numbers and the
// format versions of the description each record comes from.
#include "ddd_model_test_support.h"

namespace {

using model_test::Builder;
using model_test::Model;
using model_test::ModelTest;
using model_test::U8;

// Owns one record and frees it at the end of the scope, also when a failed ASSERT leaves the test
// early. Copying is disabled because two owners would free the same record.
struct Rec {
  DDD_RECORD* r = nullptr;
  Rec() = default;
  Rec(const Rec&) = delete;
  Rec& operator=(const Rec&) = delete;
  ~Rec() {
    // A read that failed or was never made leaves the pointer null, and then nothing is freed.
    if (r) DDD_FreeRecord(&r, -1);
  }
};

// Builds one description with a record of each kind tested. The format number is a parameter, so
// the same contents can be opened as an old or a new description.
class ModelFieldTest : public ModelTest {
 protected:
  Builder Description(uint32_t format) {
    Builder b;
    b.d.formatVersion = format;
    b.Paper(9, "A4", 2100, 2970);
    ddc::ListRecord list;
    list.name = "Tray 1";
    // The four numbers come back as two corners: size A starts with 900 and size B ends with 4300.
    list.sizeRange = b.Size(900, 1400, 3000, 4300);
    list.number = 77;
    // The codes and the values are parallel lists read by separate accessors: entry 3 has code
    // 262, and entry 2 has value 6.
    list.codes = {9, 1, 262};
    list.values = {5, 6, 7};
    list.byte200 = 3;
    b.Add(DDD_REC_LIST5, 1, list);
    ddc::FontRecord font;
    font.name = "Courier";
    font.texts1 = {"first", "second"};
    font.data = {1, 2, 3, 4};
    font.flags = 0x21;
    // One number and one text, so that reading the entries has to report a different type for
    // each.
    font.entries = {ddc::Value::Uint16(12), ddc::Value::OfText("entry")};
    b.Add(DDD_REC_FONT, 1, font);
    ddc::PjlRecord pjl;
    pjl.featureId = 16;
    pjl.name = "DUPLEX";
    pjl.text2 = "ON";
    pjl.flags = 0x42;
    b.Add(DDD_REC_PJL, 1, pjl);
    ddc::EntriesRecord favorite;
    favorite.name = "Fav";
    favorite.entries = {{16, ddc::Value::Uint16(2)}, {259, ddc::Value::OfText("x")}};
    b.Add(DDD_REC_FAVORITE, 1, favorite);
    ddc::EntriesRecord profile;
    profile.name = "app.exe";
    profile.entries = {{8, ddc::Value::Uint16(9)}};
    b.Add(DDD_REC_PROFILE, 1, profile);
    ddc::DevInfoMapRecord mapping;
    mapping.flags = 0x99;
    mapping.texts = {"one", "two"};
    mapping.values = {ddc::Value::Uint16(1), ddc::Value::Uint16(2)};
    b.Add(DDD_REC_DEVINFO_MAP, 1, mapping);
    // This record is added from format 0x200 on, so the 0x100 description used below has none to
    // read.
    if (format >= 0x200) {
      ddc::DevInfoItemRecord item;
      item.text = "item";
      item.flag = 5;
      b.Add(DDD_REC_DEVINFO_ITEM, 1, item);
    }
    return b;
  }
};

TEST_F(ModelFieldTest, AccessorsOfEachType) {
  Model model(Open(Description(0x2000)));
  ASSERT_NE(nullptr, model.m);
  // Declared after the model, so they are destroyed before it and the records are freed while the
  // model still exists.
  Rec paper, list, font, pjl, favorite, profile, mapping, item;
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(0, model.main(), model.linked(), DDD_REC_PAPER, 9, 0, &paper.r));
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(0, model.main(), model.linked(), DDD_REC_LIST5, 1, 0, &list.r));
  // The font is read in full because its data bytes are checked below; a brief read refuses to
  // hand them out.
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, model.main(), model.linked(), DDD_REC_FONT, 1, 0, &font.r));
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(0, model.main(), model.linked(), DDD_REC_PJL, 1, 0, &pjl.r));
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(0, model.main(), model.linked(), DDD_REC_FAVORITE, 1, 0, &favorite.r));
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(0, model.main(), model.linked(), DDD_REC_PROFILE, 1, 0, &profile.r));
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(0, model.main(), model.linked(), DDD_REC_DEVINFO_MAP, 1, 0, &mapping.r));
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(0, model.main(), model.linked(), DDD_REC_DEVINFO_ITEM, 1, 0, &item.r));

  DDD_PAIR a{}, b{};
  ASSERT_EQ(DDD_OK, DDD_PaperGetSizeA(paper.r, &a));
  EXPECT_EQ(2100, a.cx);
  ASSERT_EQ(DDD_OK, DDD_PaperGetSizeB(paper.r, &a));
  // Size B is 2971, one more than the height of 2970 given to Paper(), so it isn't simply the size
  // passed in.
  EXPECT_EQ(2971, a.cy);
  ASSERT_EQ(DDD_OK, DDD_PaperGetArea2(paper.r, &a, &b));
  EXPECT_EQ(40, a.cx);
  EXPECT_EQ(50, b.cy);
  ASSERT_EQ(DDD_OK, DDD_PaperGetArea3A(paper.r, &a));
  EXPECT_EQ(2020, a.cx);
  EXPECT_EQ(9, DDD_PaperGetMediaCode(paper.r));
  // The 9 is a starting value that differs from the expected 0, so the call must have written it.
  BYTE kind = 9;
  ASSERT_EQ(DDD_OK, DDD_PaperGetSizeRange(paper.r, &kind, &a, &b));
  EXPECT_EQ(0, kind);
  EXPECT_EQ("A4", U8(DDD_GetRecordName(paper.r)));

  ASSERT_EQ(DDD_OK, DDD_ListGetSizeA(list.r, &a));
  EXPECT_EQ(900, a.cx);
  ASSERT_EQ(DDD_OK, DDD_ListGetSizeB(list.r, &a));
  EXPECT_EQ(4300, a.cy);
  WORD w = 0;
  // Entries count from 1. With three codes, 3 is the last valid number, and both 4 and 0 are
  // reported as missing. The code 262 is above 255, so it also shows that a whole word is
  // returned.
  ASSERT_EQ(DDD_OK, DDD_ListGetEntry(list.r, 3, &w));
  EXPECT_EQ(262, w);
  EXPECT_EQ(DDD_ERR_MISSING, DDD_ListGetEntry(list.r, 4, &w));
  EXPECT_EQ(DDD_ERR_MISSING, DDD_ListGetEntry(list.r, 0, &w));
  ASSERT_EQ(DDD_OK, DDD_ListGetEntryValue(list.r, 2, &w));
  EXPECT_EQ(6, w);
  ASSERT_EQ(DDD_OK, DDD_ListGetNumber(list.r, &w));
  EXPECT_EQ(77, w);
  ASSERT_EQ(DDD_OK, DDD_ListGetByte(list.r, &kind));
  EXPECT_EQ(3, kind);

  LPCWSTR text = nullptr;
  ASSERT_EQ(DDD_OK, DDD_FontGetText(font.r, 2, &text));
  EXPECT_EQ("second", U8(text));
  EXPECT_EQ(DDD_ERR_MISSING, DDD_FontGetText(font.r, 3, &text));
  const BYTE* data = nullptr;
  DWORD size = 0;
  ASSERT_EQ(DDD_OK, DDD_GetFontDetail(font.r, &data, &size));
  EXPECT_EQ(4u, size);
  EXPECT_EQ(4, data[3]);
  EXPECT_EQ(4u, DDD_FontGetDataSize(font.r));
  EXPECT_EQ(2u, DDD_GetEntryCount(font.r));
  WORD valueSize = 0;
  BYTE type = 0;
  const void* value = nullptr;
  // The type must be looked at before the value is cast: entry 2 is text, while entry 1 is a
  // number. The test frees the record alone, not the pointers it gets from it.
  ASSERT_EQ(DDD_OK, DDD_GetEntry(font.r, 2, &valueSize, &type, &value));
  EXPECT_EQ(DDD_VT_TEXT, type);
  EXPECT_EQ("entry", U8(static_cast<LPCWSTR>(value)));
  ASSERT_EQ(DDD_OK, DDD_GetEntry(font.r, 1, &valueSize, &type, &value));
  // Reads the low byte of the 16-bit value 12, which comes first in memory on Windows.
  EXPECT_EQ(12, *static_cast<const BYTE*>(value));
  EXPECT_EQ(DDD_ERR_MISSING, DDD_GetEntry(font.r, 3, &valueSize, &type, &value));

  EXPECT_EQ("DUPLEX", U8(DDD_PjlGetName(pjl.r)));
  EXPECT_EQ("ON", U8(DDD_PjlGetText(pjl.r)));

  EXPECT_EQ(2u, DDD_FavoriteGetCount(favorite.r));
  WORD feature = 0;
  // An entry pairs a feature number with a value, so this call returns the feature besides the
  // size, type and data.
  ASSERT_EQ(DDD_OK, DDD_FavoriteGetEntry(favorite.r, 2, &feature, &valueSize, &type, &value));
  EXPECT_EQ(259, feature);
  EXPECT_EQ("x", U8(static_cast<LPCWSTR>(value)));
  EXPECT_EQ(1u, DDD_ProfileGetCount(profile.r));
  ASSERT_EQ(DDD_OK, DDD_ProfileGetEntry(profile.r, 1, &feature, &valueSize, &type, &value));
  EXPECT_EQ(8, feature);
  EXPECT_EQ(2, valueSize);

  ASSERT_EQ(DDD_OK, DDD_DevInfoGetValueText(mapping.r, 2, &text));
  EXPECT_EQ("two", U8(text));
  // The count function is shared: it served the font above and counts the mapping's two values
  // here.
  EXPECT_EQ(2u, DDD_GetEntryCount(mapping.r));
  BYTE flag = 0;
  ASSERT_EQ(DDD_OK, DDD_Rec19GetFlag(item.r, &flag));
  EXPECT_EQ(5, flag);

  // Flags words of the four kinds that have one.
  const struct {
    DDD_RECORD* record;
    WORD flags;
  } withFlags[] = {{paper.r, 0}, {font.r, 0x21}, {pjl.r, 0x42}, {mapping.r, 0x99}};
  for (const auto& f : withFlags) {
    // The paper's flags are expected to be 0, so starting at 0xFFFF shows that the call really
    // stored them.
    WORD got = 0xFFFF;
    ASSERT_EQ(DDD_OK, DDD_GetRecordFlags(f.record, &got)) << f.record->type;
    EXPECT_EQ(f.flags, got);
  }
  WORD got = 0;
  // A list record has no flags word, which is an error and not a value of 0.
  EXPECT_EQ(DDD_ERR_BAD, DDD_GetRecordFlags(list.r, &got));
}

// Accessors are called with a record of the wrong type and with null, and must refuse both instead
// of reading fields that aren't there.
TEST_F(ModelFieldTest, EveryAccessorRefusesAnotherRecordType) {
  Model model(Open(Description(0x2000)));
  ASSERT_NE(nullptr, model.m);
  Rec pjl, list;
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(0, model.main(), model.linked(), DDD_REC_PJL, 1, 0, &pjl.r));
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(0, model.main(), model.linked(), DDD_REC_LIST5, 1, 0, &list.r));
  // Both elements are cast to one pointer type, since the loop's list can't be deduced from mixed
  // types.
  for (const DDD_RECORD* r : {static_cast<const DDD_RECORD*>(pjl.r), static_cast<const DDD_RECORD*>(nullptr)}) {
    DDD_PAIR a{}, b{};
    WORD w = 0;
    BYTE k = 0;
    LPCWSTR t = nullptr;
    const BYTE* data = nullptr;
    DWORD size = 0;
    const void* v = nullptr;
    EXPECT_EQ(DDD_ERR_BAD, DDD_ListGetSizeA(r, &a));
    EXPECT_EQ(DDD_ERR_BAD, DDD_ListGetEntry(r, 1, &w));
    EXPECT_EQ(DDD_ERR_BAD, DDD_ListGetNumber(r, &w));
    EXPECT_EQ(DDD_ERR_BAD, DDD_PaperGetSizeA(r, &a));
    EXPECT_EQ(DDD_ERR_BAD, DDD_PaperGetArea2(r, &a, &b));
    // Accessors that return their result directly have no status to give. They answer 0 or null,
    // which a caller can't tell from an empty field.
    EXPECT_EQ(0, DDD_PaperGetMediaCode(r));
    EXPECT_EQ(DDD_ERR_BAD, DDD_PaperGetSizeRange(r, &k, &a, &b));
    EXPECT_EQ(DDD_ERR_BAD, DDD_FontGetText(r, 1, &t));
    EXPECT_EQ(DDD_ERR_BAD, DDD_GetFontDetail(r, &data, &size));
    EXPECT_EQ(0u, DDD_FontGetDataSize(r));
    EXPECT_EQ(0u, DDD_GetEntryCount(r));
    EXPECT_EQ(DDD_ERR_BAD, DDD_GetEntry(r, 1, &w, &k, &v));
    EXPECT_EQ(DDD_ERR_BAD, DDD_Rec19GetFlag(r, &k));
    EXPECT_EQ(0u, DDD_FavoriteGetCount(r));
    EXPECT_EQ(DDD_ERR_BAD, DDD_FavoriteGetEntry(r, 1, &w, &w, &k, &v));
    EXPECT_EQ(DDD_ERR_BAD, DDD_DevInfoGetValueText(r, 1, &t));
    EXPECT_EQ(0u, DDD_ProfileGetCount(r));
    // The record does hold the name "DUPLEX", but the general name function doesn't cover this
    // type; DDD_PjlGetName does.
    EXPECT_EQ(nullptr, DDD_GetRecordName(r));
  }
  WORD w = 0;
  // Here the type is right and the output pointer is null, which gets the same error.
  EXPECT_EQ(DDD_ERR_BAD, DDD_ListGetNumber(list.r, nullptr));
  // The list record is needed because the loop's record would be the right type for these two
  // accessors.
  EXPECT_EQ(nullptr, DDD_PjlGetName(list.r));
  EXPECT_EQ(nullptr, DDD_PjlGetText(nullptr));
  (void)w;
}

TEST_F(ModelFieldTest, VersionDependentFieldsFollowTheirOwnDescription) {
  // Two descriptions open at once: fields that need a later format are
  // refused for the older one whatever was loaded last.
  Install(Description(0x1F00), u"C:\\drv\\new.ddd");
  Model newer(DDD_OpenModelFromPath(u"C:\\drv\\new.ddd"));
  // The older description is loaded second. If the format were kept in one shared place, the newer
  // model's fields would now be refused too.
  Install(Description(0x0100), u"C:\\drv\\old.ddd");
  Model older(DDD_OpenModelFromPath(u"C:\\drv\\old.ddd"));
  ASSERT_NE(nullptr, newer.m);
  ASSERT_NE(nullptr, older.m);
  struct Case {
    DWORD type;
    bool oldRefused;  // in the 0x100 description
  };
  // The font's flags can be read even at format 0x100, while the other three kinds refuse them
  // there.
  const Case cases[] = {{DDD_REC_PAPER, true}, {DDD_REC_FONT, false}, {DDD_REC_PJL, true},
                        {DDD_REC_DEVINFO_MAP, true}};
  for (const Case& c : cases) {
    Rec n, o;
    // Read by position, as the paper's ID is 9 but it is the first of its type.
    ASSERT_EQ(DDD_OK, DDD_ReadRecordByIndex(0, newer.main(), newer.linked(), c.type, 1, &n.r)) << c.type;
    ASSERT_EQ(DDD_OK, DDD_ReadRecordByIndex(0, older.main(), older.linked(), c.type, 1, &o.r)) << c.type;
    WORD flags = 0;
    EXPECT_EQ(DDD_OK, DDD_GetRecordFlags(n.r, &flags)) << c.type;
    EXPECT_EQ(c.oldRefused ? DDD_ERR_BAD : DDD_OK, DDD_GetRecordFlags(o.r, &flags)) << c.type;
  }
  Rec listNew, listOld, favNew, favOld, profNew, profOld;
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(0, newer.main(), newer.linked(), DDD_REC_LIST5, 1, 0, &listNew.r));
  // Reading the record works for the older description as well. The refusal comes later, when the
  // field is asked for.
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(0, older.main(), older.linked(), DDD_REC_LIST5, 1, 0, &listOld.r));
  BYTE k = 0;
  EXPECT_EQ(DDD_OK, DDD_ListGetByte(listNew.r, &k));
  EXPECT_EQ(DDD_ERR_BAD, DDD_ListGetByte(listOld.r, &k));
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(0, newer.main(), newer.linked(), DDD_REC_FAVORITE, 1, 0, &favNew.r));
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(0, older.main(), older.linked(), DDD_REC_FAVORITE, 1, 0, &favOld.r));
  EXPECT_EQ(2u, DDD_FavoriteGetCount(favNew.r));
  // The record stores two entries, yet the count is 0: an old format shows as empty here, not as
  // an error.
  EXPECT_EQ(0u, DDD_FavoriteGetCount(favOld.r)) << "favorites need format 0x300";
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(0, newer.main(), newer.linked(), DDD_REC_PROFILE, 1, 0, &profNew.r));
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(0, older.main(), older.linked(), DDD_REC_PROFILE, 1, 0, &profOld.r));
  // The newer description is exactly at 0x1F00, so this also checks that the limit itself is
  // included.
  EXPECT_EQ(1u, DDD_ProfileGetCount(profNew.r));
  EXPECT_EQ(0u, DDD_ProfileGetCount(profOld.r)) << "profiles need format 0x1F00";
}

// A brief read leaves the font's data out but keeps its size, so a caller can learn how much there
// is before asking for all of it.
TEST_F(ModelFieldTest, FontReadWithoutItsData) {
  Model model(Open(Description(0x2000)));
  ASSERT_NE(nullptr, model.m);
  Rec font;
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_BRIEF, model.main(), model.linked(), DDD_REC_FONT, 1, 0, &font.r));
  const BYTE* data = nullptr;
  DWORD size = 0;
  EXPECT_EQ(DDD_ERR_BAD, DDD_GetFontDetail(font.r, &data, &size));
  EXPECT_EQ(4u, DDD_FontGetDataSize(font.r)) << "the stored size either way";
}

}  // namespace
