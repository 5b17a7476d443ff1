// Display item lists built from the feature entry table: items from the
// model's options or from the feature's handler, and the paper texts.
#include <cstring>

#include "core/dm_defaults.h"
#include "core/item_lists.h"
#include "dm_defaults_test_support.h"

namespace {

using dm_test::Buffers;
using dm_test::Set;
using dm_test::U8;

struct List {
  DDD_ITEMS* p = nullptr;
  explicit List(DDD_ITEMS* list) : p(list) {}
  ~List() {
    if (p) DDD_FreeItems(p);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (LONG i = 0; p && i < p->count; ++i) out.push_back(U8(p->items[i].text));
    return out;
  }
  std::vector<ULONG_PTR> Values() const {
    std::vector<ULONG_PTR> out;
    for (LONG i = 0; p && i < p->count; ++i) out.push_back(p->items[i].value);
    return out;
  }
};

class Items : public dm_test::SamplePrinterTest {
 protected:
  void SetUp() override {
    dm_test::SamplePrinterTest::SetUp();
    const std::u16string folder = plat::spooler::DriverFolder();
    model_test::PutFile(folder + u"\\texts.rsb",
                        model_test::StringModule({{703, u"%s x %s mm"},
                                                  {9247, u"%s x %s in"},
                                                  {2009, u" - "},
                                                  {426, u"No stamp"}}));
    texts_ = LoadLibraryExW((folder + u"\\texts.rsb").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, texts_);
    Fill(&b_);
  }
  void TearDown() override {
    if (texts_) FreeLibrary(texts_);
    dm_test::SamplePrinterTest::TearDown();
  }
  DDD_ITEMS* Make(DM_FEATURE_ID id, int mode = DDD_ITEMS_MM, const DM_TEXT_LIST* texts = nullptr) {
    return DDD_CreateFeatureItems(printer_, model_, id, texts_, mode, texts, b_.d(), b_.s(), nullptr);
  }

  HMODULE texts_ = nullptr;
  Buffers b_;
};

TEST_F(Items, OptionsOfTheModelWithTheFeaturesCaption) {
  List orientation(Make(7));
  ASSERT_NE(nullptr, orientation.p);
  EXPECT_EQ(7, orientation.p->featureId);
  EXPECT_EQ("Orientation", U8(orientation.p->caption));
  EXPECT_EQ(DDD_KIND_LIST, orientation.p->displayKind);
  EXPECT_EQ(DMT_INT16, orientation.p->valueType);
  EXPECT_EQ((std::vector<std::string>{"Portrait", "Landscape"}), orientation.Texts());
  EXPECT_EQ((std::vector<ULONG_PTR>{1, 2}), orientation.Values());

  List resolution(Make(14));
  ASSERT_NE(nullptr, resolution.p);
  EXPECT_EQ((std::vector<ULONG_PTR>{0x02580258, 0x04B004B0}), resolution.Values());
}

TEST_F(Items, CopiesAreARangeFromTheHandler) {
  List copies(Make(12));
  ASSERT_NE(nullptr, copies.p);
  EXPECT_EQ(DDD_KIND_RANGE, copies.p->displayKind);
  EXPECT_EQ((std::vector<ULONG_PTR>{1, 999, 1}), copies.Values());
  EXPECT_EQ((std::vector<std::string>{"1", "999", "1"}), copies.Texts());
}

TEST_F(Items, PaperItemsCarryTheirSizes) {
  Set(1863, b_.d(), b_.s(), 1500);
  Set(1864, b_.d(), b_.s(), 2000);
  Set(5889, b_.d(), b_.s(), 1000);
  Set(5909, b_.d(), b_.s(), 1480);
  List papers(Make(8));
  ASSERT_NE(nullptr, papers.p);
  const std::vector<std::string> texts = papers.Texts();
  ASSERT_EQ(13u, texts.size());
  EXPECT_EQ("A4", texts[1]);
  EXPECT_EQ("Custom1 - 100 x 148 mm", texts[11]) << "custom slot 1 holds code 262";
  EXPECT_EQ("User defined size - 150 x 200 mm", texts[12]);
  EXPECT_EQ(262u, papers.Values()[11]);

  List inches(Make(8, DDD_ITEMS_INCH));
  ASSERT_NE(nullptr, inches.p);
  EXPECT_EQ("Custom1 - 3.94 x 5.83 in", inches.Texts()[11]);
  List oneDecimal(Make(8, DDD_ITEMS_INCH_ONE_DECIMAL));
  ASSERT_NE(nullptr, oneDecimal.p);
  EXPECT_EQ("User defined size - 5.9 x 7.8 in", oneDecimal.Texts()[12]);
}

TEST_F(Items, WithoutThePaperTextsThePaperListCannotBeMade) {
  DDD_ITEMS* list = DDD_CreateFeatureItems(printer_, model_, 8, nullptr, DDD_ITEMS_MM, nullptr, b_.d(), b_.s(), nullptr);
  EXPECT_EQ(nullptr, list);
}

TEST_F(Items, StampAndFontListsFromTheHandlers) {
  List stamps(Make(298));
  ASSERT_NE(nullptr, stamps.p);
  EXPECT_EQ(DDD_KIND_LIST, stamps.p->displayKind);
  EXPECT_EQ(DMT_TEXT, stamps.p->valueType);
  // "No stamp", then the stamps of the user's store: on a fresh printer
  // the presets it is filled with.
  EXPECT_EQ((std::vector<std::string>{"No stamp", "Confidential", "Draft", "Copy", "Urgent", "Original", "Do Not Copy"}),
            stamps.Texts());
  EXPECT_EQ("", U8(reinterpret_cast<const WCHAR*>(stamps.p->items[0].value)));

  const LPCWSTR faces[] = {u"Arial", u"Courier New", u"Times New Roman"};
  const DM_TEXT_LIST list{3, faces};
  List fonts(Make(305, DDD_ITEMS_MM, &list));
  ASSERT_NE(nullptr, fonts.p);
  ASSERT_EQ(3, fonts.p->count);
  EXPECT_EQ((std::vector<std::string>{"Arial", "Courier New", "Times New Roman"}), fonts.Texts());
  // Text values belong to the list: copies, not the caller's texts.
  EXPECT_NE(reinterpret_cast<ULONG_PTR>(faces[1]), fonts.p->items[1].value);
  EXPECT_EQ("Courier New", U8(reinterpret_cast<const WCHAR*>(fonts.p->items[1].value)));

  List none(Make(358));
  ASSERT_NE(nullptr, none.p);
  EXPECT_EQ(0, none.p->count);
}

TEST_F(Items, HeadersWithoutItems) {
  const DM_FEATURE_ENTRY* entry = nullptr;
  DM_STAMP_BLOCK* stamps = nullptr;
  DDD_ITEMS* header =
      DDD_CreateFeatureItemHeader(printer_, model_, 298, texts_, DDD_ITEMS_MM, b_.d(), b_.s(), &entry, &stamps);
  ASSERT_NE(nullptr, header);
  EXPECT_EQ(DM_FindFeatureEntry(298), entry);
  ASSERT_NE(nullptr, stamps);
  // The user's stamps and the "No stamp" entry before them.
  EXPECT_EQ(6u, stamps->count);
  EXPECT_EQ(7, header->count);
  EXPECT_EQ(nullptr, header->items);
  DM_FreeStampBlock(stamps);
  DDD_FreeItems(header);
  // No entry, no record in the description, a handler without lists.
  EXPECT_EQ(nullptr, DDD_CreateFeatureItemHeader(printer_, model_, 20, texts_, 0, b_.d(), b_.s(), &entry, nullptr));
  EXPECT_EQ(nullptr, entry);
  EXPECT_EQ(nullptr, DDD_CreateFeatureItemHeader(printer_, model_, 4609, texts_, 0, b_.d(), b_.s(), nullptr, nullptr));
  EXPECT_EQ(nullptr, DDD_CreateFeatureItemHeader(printer_, model_, 2, texts_, 0, b_.d(), b_.s(), nullptr, nullptr));
}

}  // namespace
