// The description reader against descriptions made by the compiler: every
// record type read back and compared field by field with what the source
// says, from files of the system root (main and linked file).
#include <cstring>
#include <map>

#include "core/ddd_model.h"
#include "ddd_test_support.h"
#include "sysroot_fixture.h"
#include "win/heap.h"

using namespace ddd_test;

namespace {

// A source with every record type and every field set to a value of its
// own, part of it in the linked file.
const char* const kEveryRecord = R"(
format 0x2000
description "Every record printer"
version "Version:3.4.567"
model "ER-1 Model"
linked "ER1LINK.DDL"

header {
  property_picture 7
  pjl_base_size 4096
  field 3 [11, 12]
  max_copies 999
  color 2
  field 6 0x01020304
  field 7 5
  field 8 8
  field 9 9
  field 10 10
  field 11 11
  feature_mask 0x80000001
  ui_text "Text thirteen"
  field 14 [1, 2, 3]
  field 15 15
  print_rate 45
  named_text 0 "kind0.so"
  named_text 3 "jobctl.so"
  named_text 5 "kind5.so"
  accounting 3
  pjl_size_factor1 24
  pjl_size_factor2 25
  device_flags [0, 4, 22, 31, 32, 57, 63]
  job_info_numbers [100, 200, 300]
  job_info_texts ["one", "two"]
  page_framework_text "frame"
  registry_path "Software\\Vendor\\ER1"
  page_text1 "p31"
  page_text2 "p32"
  user_registry_path "Software\\Vendor\\User"
  page_numbers [7, 8]
  resource_modules ["ertext.rsb"]
  named_text 6 "probe.so"
  named_text 20 "status.dat"
  named_text 25 "special.so"
  device_filter "filter"
  page_text3 "p38"
  field 40 40
  form_capacity 64
}

size 1 { first 2100 2970  second 2100 2970 }
size 2 { first 1000 1500  second -5 -6 }

paper 9 {
  name "A4"
  number 3
  size 1
  area (1980 2850 0 0)
  margins (60 60 60 60)
  media 11
  number2 12
  range_kind 2
  range 2
  flags 0x0102
}
paper 262 { name "Custom" size 2 area 2 margins 2 media 1 range 0 }

list5 1 {
  name "Tray list"
  size_range 2
  number 77
  codes [9, 262]
  values [1, 2]
  byte 5
  text2 "list text"
}
list6 2 { name "Second list" codes [] values [] byte 6 text2 "" }

icon 1 { data hex "28000000 01020304" }
picture 7 { kind 2 number1 320 number2 200 skipped [9 9 9] data hex "2800000010000000" }

feature 4 {
  name "Paper size"
  display 1
  default "Letter"
  size_range 2
  constraints1 [no_duplex_env, second_one]
  constraints2 [c2a]
  icon 1
  text2 "paper help"
  option { name "A4" link paper 9 value u16 9 icon 1 size_range 1 constraints1 [second_one] constraints2 [c2a] }
  option { name "Letter" link paper 262 value u16 1 }
  option { name "Float" link 0 0 value float 1.5 }
}
feature 4100 {
  name "Second buffer feature"
  display 2
  default 1
  option { name "On" value bool true }
  option { name "Off" value bool false }
  option { name "Word" value text "word value" }
}

constraint1 no_duplex_env {
  condition { word 1 op 9 feature 4 value array 2 }
  action 0x0C05
  text "Envelopes cannot be printed on both sides"
  flagged [ { word 2 op 1 feature 5 value u16 3 flag 1 }, { feature 6 value none flag 2 } ]
  items [ { word 3 op 2 feature 7 value i32 -70000 } ]
}
constraint1 second_one { condition { feature 8 value n32 123456 } }
constraint2 c2a { condition { op 13 feature 4 value u8 200 } action 0x0400 text "" }

layer 1 { conditions [ { feature 4 value u16 9 flag 7 } ] x 10 y 20 picture 7 }

pjl 1 { feature 4 conditions [ { op 1 feature 4100 value bool true flag 0 } ] name "PAPER" text2 "paper line" flags 0x55 }
data16 1 { conditions [] number1 1 number2 2 data [1 2 3 4 5] }
devinfo_item 1 { text "Toner" flag 1 text2 "toner level" }
array 1 { number 5 type u16 elements [10 20 30] }
array 2 { number 6 type n32 elements [-1 2 70000] }
array 3 { type bool size 2 elements [0 1 256] }
favorite 1 { name "Booklet" skipped [1 2 3 4] entries [ { feature 4 value u16 9 }, { feature 4100 value text "fav" } ] }
devinfo_map 1 {
  number1 1 number2 2 value_type bool value_size 1 number3 3 flags 0x1000 number4 4
  texts ["on", "off"]
  values [bool true, bool false, u32 0xFFFFFFFF, raw 9 [1 2 3 4 5 6 7 8]]
}
devinfo 1 { conditions [ { feature 4 value u16 9 flag 1 } ] triples [ (1 2 3) (4 5 6) ] }
profile 1 { program "*WORD" entries [ { feature 4 value u16 1 } ] }
devinfo_item2 1 { text "first" text2 "second" }

linked {
  font 1 {
    name "Courier"
    text2 "fixed pitch"
    texts1 ["Courier", "Courier New", ""]
    texts2 ["cour"]
    skipped [1 2]
    data hex "00 01 02 03 04 05 06 07 08 09"
    flags 0x0003
    entries [u16 12, text "entry text", float 2.5]
  }
  size 3 { first 3 4 second 5 6 }
  paper 11 { name "Linked paper" size 3 area 3 margins 3 }
  feature 5 { name "Linked feature" option { name "Only" value u16 1 } }
  constraint1 linked_constraint { condition { feature 5 value u16 1 } }
}
)";

// Compiles one source text into a main and a linked file, loads both through the reader and
// compares what is read with what the compiler understood. SetUp fills out_ with the file bytes,
// d_ with the compiled records and r_ with the two loaded readers, and each test starts from
// these. Compare checks the parts common to all records and then picks the CompareBody overload
// for the body, which relies on the Expect helpers for texts, lists, values and sizes. Other tests
// check values written out by hand, error answers, brief reads and the release of memory.
class DddRoundTrip : public pcltest::SysRootTest {
 protected:
  // Both files must be in place before DDD_LoadFiles, which is given only the main path and fills
  // both readers. The second file therefore has to carry the name in the source's linked line. A
  // fatal failure here keeps the test body from running.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(ddc::CompileToFiles(kEveryRecord, "every.pds", "", &out_, &d_, &error)) << error;
    // Without this check a compiler that wrote no linked file would show up only later, as a less
    // clear load error.
    ASSERT_FALSE(out_.linked.empty());
    MakeFolder(u"C:\\drv");
    PutFile(u"C:\\drv\\ER1.DDD", out_.main);
    PutFile(u"C:\\drv\\ER1LINK.DDL", out_.linked);
    ASSERT_EQ(DDD_OK, DDD_LoadFiles(reinterpret_cast<LPCWSTR>(u"C:\\drv\\ER1.DDD"), &r_.main, &r_.linked));
  }

  // Finds the compiled size record that a slot refers to. IDs are unique only within a type, so
  // the type is compared too. Main and linked records share one list and the first hit wins, so
  // the source must not use one size ID in both files. Returns null when there is none.
  const ddc::SizeRecord* SizeById(uint16_t id) const {
    for (const ddc::Record& rec : d_.records) {
      if (rec.type == 17 && rec.id == id) return &std::get<ddc::SizeRecord>(rec.body);
    }
    return nullptr;
  }

  // An ASSERT in a helper leaves only that helper, and the calling test goes on. Here it keeps a
  // null text from being turned into a string. Only plain texts can be compared through utf8,
  // hence the check of the kind.
  void ExpectText(const ddc::Text& want, const WCHAR* got) {
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(want.kind, ddc::Text::kPlain);
    EXPECT_EQ(W(want.utf8), std::u16string(got));
  }
  void ExpectTexts(const std::vector<ddc::Text>& want, WORD count, WCHAR** got) {
    ASSERT_EQ(want.size(), count);
    if (count == 0) {
      // An empty list is a null pointer, not an allocated array of length zero.
      EXPECT_EQ(got, nullptr);
    }
    for (size_t i = 0; i < want.size(); ++i) ExpectText(want[i], got[i]);
  }
  void ExpectNumbers(const std::vector<uint16_t>& want, const DDD_NUMBER_LIST& got) {
    // Stops on a wrong count, so the loop below cannot index past what the reader returned.
    ASSERT_EQ(want.size(), got.count);
    if (got.count == 0) {
      EXPECT_EQ(got.items, nullptr);
    }
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(want[i], got.items[i]) << "element " << i;
  }
  // A value arrives in one of four forms: a text as an owned string, no value as count 0 with null
  // data, a truth value or number widened to an owned 4-byte number, and the rest with its stored
  // bytes and size, not owned.
  void ExpectValue(const ddc::Value& want, const DDD_VALUE& got) {
    EXPECT_EQ(want.type, got.type);
    if (want.isText) {
      ASSERT_EQ(1, got.count);
      EXPECT_EQ(1, got.owned);
      ExpectText(want.text, static_cast<const WCHAR*>(got.data));
      return;
    }
    if (want.bytes.empty()) {
      EXPECT_EQ(0, got.count);
      EXPECT_EQ(nullptr, got.data);
      return;
    }
    ASSERT_EQ(1, got.count);
    ASSERT_NE(nullptr, got.data);
    // These two types change size on reading: a truth value stored in fewer bytes still arrives as
    // 4 bytes holding 0 or 1. Comparing the stored bytes directly would fail.
    if (want.type == ddc::kBool || want.type == ddc::kNumber) {
      EXPECT_EQ(4, got.size);
      EXPECT_EQ(1, got.owned);
      uint32_t v;
      // Copied out because a void pointer promises no alignment for a 32-bit read.
      memcpy(&v, got.data, 4);
      const uint32_t expected = want.type == ddc::kBool ? (want.bytes[0] ? 1u : 0u) : GetU32(want.bytes, 0);
      EXPECT_EQ(expected, v);
      return;
    }
    // An owned value is freed with DDD_FreeValue, so this flag has to be 0 where the reader made
    // no copy.
    EXPECT_EQ(0, got.owned);
    ASSERT_EQ(want.bytes.size(), got.size);
    EXPECT_EQ(0, memcmp(want.bytes.data(), got.data, got.size));
  }
  // Entries differ from the values above: the bytes lie inside the entry itself and a text has a
  // pointer of its own. Of the fixed types only the truth value is widened to 4 bytes; a number is
  // compared by its stored bytes.
  void ExpectEntryValue(const ddc::Value& want, const DDD_ENTRY& got) {
    EXPECT_EQ(want.type, got.type);
    if (want.isText) {
      ExpectText(want.text, got.text);
      return;
    }
    EXPECT_EQ(nullptr, got.text);
    if (want.type == ddc::kBool) {
      EXPECT_EQ(4, got.size);
      EXPECT_EQ(want.bytes[0] ? 1 : 0, got.value[0]);
      return;
    }
    ASSERT_EQ(want.bytes.size(), got.size);
    EXPECT_EQ(0, memcmp(want.bytes.data(), got.value, got.size));
  }
  // The kind is the type stamped on the sub-record, which tells a plain item from one inside a
  // flagged item.
  void ExpectItem(const ddc::Item& want, const DDD_ITEM& got, WORD kind) {
    EXPECT_EQ(kind, got.hdr.type);
    EXPECT_EQ(want.firstWord, got.firstWord);
    EXPECT_EQ(want.code, got.code);
    EXPECT_EQ(want.featureId, got.featureId);
    // A text value has no bytes in the compiled record, so it has to be asked for separately. The
    // source's "value none" has neither and expects 0.
    EXPECT_EQ(!want.value.bytes.empty() || want.value.isText, got.hasValue != 0);
    ExpectValue(want.value, got.value);
  }
  void ExpectFlagged(const std::vector<ddc::Item>& want, const DDD_FLAGGED_LIST& got) {
    ASSERT_EQ(want.size(), got.count);
    for (size_t i = 0; i < want.size(); ++i) {
      // A flagged item is an ordinary item with a flag beside it, so the item part is checked by
      // the same helper.
      ExpectItem(want[i], got.items[i].item, DDD_SUB_FLAGGED_ITEM);
      EXPECT_EQ(want[i].flag, got.items[i].flag);
    }
  }
  // The file holds only the ID of a size record, and the reader puts that record's numbers into
  // the slot. ID 0 means no size, as with "range 0" of paper 262, and leaves the numbers at zero.
  void ExpectSlot(uint16_t ref, const DDD_SIZE_SLOT& got) {
    EXPECT_EQ(DDD_SUB_SIZE, got.hdr.type);
    EXPECT_EQ(ref, got.hdr.id);
    if (ref == 0) {
      EXPECT_EQ(0, got.first.cx + got.first.cy + got.second.cx + got.second.cy);
      return;
    }
    const ddc::SizeRecord* s = SizeById(ref);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(s->first.cx, got.first.cx);
    EXPECT_EQ(s->first.cy, got.first.cy);
    EXPECT_EQ(s->second.cx, got.second.cx);
    EXPECT_EQ(s->second.cy, got.second.cy);
  }

  // Every field of one record against the source's record.
  void Compare(const ddc::Record& want, DDD_RECORD* got) {
    EXPECT_EQ(want.id, got->id);
    EXPECT_EQ(want.type, got->type);
    // The source says which file a record went into. The file code and the reader pointer must
    // both agree with it.
    EXPECT_EQ(want.linked ? DDD_FILE_CODE_LINKED : DDD_FILE_CODE_MAIN, got->fileCode);
    EXPECT_EQ(want.linked ? &r_.linked : &r_.main, got->reader);
    // Picks the overload by the type held in the body. A body type without a CompareBody overload
    // does not compile, so a new record type cannot go unchecked.
    std::visit([&](const auto& w) { CompareBody(w, got); }, want.body);
  }
  // The cast works because each record structure begins with the common DDD_RECORD part. The size
  // range stays a plain ID here, while a list record gets it resolved into a slot.
  void CompareBody(const ddc::FeatureRecord& w, DDD_RECORD* rec) {
    auto* g = reinterpret_cast<DDD_FEATURE_RECORD*>(rec);
    ExpectText(w.name, g->name);
    EXPECT_EQ(w.displayKind, g->displayKind);
    EXPECT_EQ(w.defaultOption, g->defaultOption);
    // Option numbers are positions within this feature and not IDs across the whole description:
    // the three options of feature 4 are 1, 2 and 3.
    EXPECT_EQ(w.sizeRange, g->sizeRange);
    ExpectNumbers(w.options, g->options);
    ExpectNumbers(w.constraints1, g->constraints1);
    ExpectNumbers(w.constraints2, g->constraints2);
    EXPECT_EQ(w.iconId, g->iconId);
    ExpectText(w.text2, g->text2);
  }
  void CompareBody(const ddc::OptionRecord& w, DDD_RECORD* rec) {
    auto* g = reinterpret_cast<DDD_OPTION_RECORD*>(rec);
    ExpectText(w.name, g->name);
    EXPECT_EQ(w.linkedType, g->linkedType);
    EXPECT_EQ(w.linkedId, g->linkedId);
    EXPECT_EQ(w.sizeRange, g->sizeRange);
    ExpectNumbers(w.constraints1, g->constraints1);
    ExpectNumbers(w.constraints2, g->constraints2);
    // The value is what a caller selects an option by, and any of the forms that ExpectValue knows
    // can occur: u16, float, bool and text are all in the source.
    ExpectValue(w.value, g->value);
    EXPECT_EQ(w.iconId, g->iconId);
  }
  // Serves list5 and list6 alike, which share this body and differ in the record type that Compare
  // has already checked.
  void CompareBody(const ddc::ListRecord& w, DDD_RECORD* rec) {
    auto* g = reinterpret_cast<DDD_LIST_RECORD*>(rec);
    ExpectText(w.name, g->name);
    // Takes the compiled ID on the left and the resolved sizes on the right. The second list names
    // no size, so its slot must be empty.
    ExpectSlot(w.sizeRange, g->sizes);
    EXPECT_EQ(w.number, g->number);
    ExpectNumbers(w.codes, g->codes);
    ExpectNumbers(w.values, g->values);
    EXPECT_EQ(w.byte200, g->byte200);
    ExpectText(w.text2, g->text2);
  }
  void CompareBody(const ddc::ConstraintRecord& w, DDD_RECORD* rec) {
    auto* g = reinterpret_cast<DDD_CONSTRAINT_RECORD*>(rec);
    // The condition is a single item built into the record, with the same stamp as the elements of
    // the plain list below.
    ExpectItem(w.condition, g->condition, DDD_SUB_ITEM);
    EXPECT_EQ(w.actionFlags, g->actionFlags);
    ExpectText(w.text, g->text);
    ExpectFlagged(w.flaggedItems, g->flaggedItems);
    ASSERT_EQ(w.items.size(), g->items.count);
    for (size_t i = 0; i < w.items.size(); ++i) ExpectItem(w.items[i], g->items.items[i], DDD_SUB_ITEM);
  }
  void CompareBody(const ddc::LayerRecord& w, DDD_RECORD* rec) {
    auto* g = reinterpret_cast<DDD_LAYER_RECORD*>(rec);
    ExpectFlagged(w.conditions, g->conditions);
    EXPECT_EQ(w.x, g->x);
    EXPECT_EQ(w.y, g->y);
    EXPECT_EQ(w.pictureId, g->pictureId);
  }
  // The slot numbers do not follow the source's order: size is slot 1, area slot 3, margins slot 2
  // and range slot 4. A size written inline, such as "area (1980 2850 0 0)", is also a reference
  // here, to a size record that the compiler added.
  void CompareBody(const ddc::PaperRecord& w, DDD_RECORD* rec) {
    auto* g = reinterpret_cast<DDD_PAPER_RECORD*>(rec);
    ExpectText(w.name, g->name);
    EXPECT_EQ(w.number, g->number);
    ExpectSlot(w.slot1, g->slot1);
    ExpectSlot(w.slot3, g->slot3);
    ExpectSlot(w.slot2, g->slot2);
    EXPECT_EQ(w.mediaCode, g->mediaCode);
    EXPECT_EQ(w.number2, g->number2);
    EXPECT_EQ(w.rangeKind, g->rangeKind);
    ExpectSlot(w.slot4, g->slot4);
    EXPECT_EQ(w.flags, g->flags);
  }
  // In full mode the data must be present, so the pointer is checked before the bytes are
  // compared. Brief mode gives the same size with a null pointer.
  void CompareBody(const ddc::FontRecord& w, DDD_RECORD* rec) {
    auto* g = reinterpret_cast<DDD_FONT_RECORD*>(rec);
    ExpectText(w.name, g->name);
    ExpectText(w.text2, g->text2);
    ExpectTexts(w.texts1, g->texts1.count, g->texts1.items);
    ExpectTexts(w.texts2, g->texts2.count, g->texts2.items);
    ASSERT_EQ(w.data.size(), g->dataSize);
    ASSERT_NE(nullptr, g->data);
    EXPECT_EQ(0, memcmp(w.data.data(), g->data, g->dataSize));
    EXPECT_EQ(w.flags, g->flags);
    ASSERT_EQ(w.entries.size(), g->entries.count);
    for (size_t i = 0; i < w.entries.size(); ++i) {
      // A font's entries belong to no feature, so the ID that the shared entry structure has room
      // for must be 0.
      EXPECT_EQ(0, g->entries.items[i].featureId);
      ExpectEntryValue(w.entries[i], g->entries.items[i]);
    }
  }
  // The source gives this record skipped bytes that the comparison has no counterpart for; the
  // numbers and data must come out right with them present.
  void CompareBody(const ddc::PictureRecord& w, DDD_RECORD* rec) {
    auto* g = reinterpret_cast<DDD_PICTURE_RECORD*>(rec);
    EXPECT_EQ(w.kind, g->kind);
    EXPECT_EQ(w.number1, g->number1);
    EXPECT_EQ(w.number2, g->number2);
    ASSERT_EQ(w.data.size(), g->dataSize);
    EXPECT_EQ(0, memcmp(w.data.data(), g->data, g->dataSize));
  }
  void CompareBody(const ddc::PjlRecord& w, DDD_RECORD* rec) {
    auto* g = reinterpret_cast<DDD_PJL_RECORD*>(rec);
    EXPECT_EQ(w.featureId, g->featureId);
    ExpectFlagged(w.conditions, g->conditions);
    ExpectText(w.name, g->name);
    ExpectText(w.text2, g->text2);
    EXPECT_EQ(w.flags, g->flags);
  }
  void CompareBody(const ddc::Type16Record& w, DDD_RECORD* rec) {
    auto* g = reinterpret_cast<DDD_TYPE16_RECORD*>(rec);
    ExpectFlagged(w.conditions, g->conditions);
    EXPECT_EQ(w.number1, g->number1);
    EXPECT_EQ(w.number2, g->number2);
    // The size is checked first, because memcmp takes its length from the reader's result.
    ASSERT_EQ(w.data.size(), g->dataSize);
    EXPECT_EQ(0, memcmp(w.data.data(), g->data, g->dataSize));
  }
  void CompareBody(const ddc::SizeRecord& w, DDD_RECORD* rec) {
    auto* g = reinterpret_cast<DDD_SIZE_RECORD*>(rec);
    EXPECT_EQ(w.first.cx, g->first.cx);
    EXPECT_EQ(w.first.cy, g->first.cy);
    EXPECT_EQ(w.second.cx, g->second.cx);
    EXPECT_EQ(w.second.cy, g->second.cy);
  }
  void CompareBody(const ddc::IconRecord& w, DDD_RECORD* rec) {
    auto* g = reinterpret_cast<DDD_ICON_RECORD*>(rec);
    ASSERT_EQ(w.data.size(), g->dataSize);
    EXPECT_EQ(0, memcmp(w.data.data(), g->data, g->dataSize));
  }
  void CompareBody(const ddc::DevInfoItemRecord& w, DDD_RECORD* rec) {
    auto* g = reinterpret_cast<DDD_DEVINFO_ITEM_RECORD*>(rec);
    ExpectText(w.text, g->text);
    EXPECT_EQ(w.flag, g->flag);
    ExpectText(w.text2, g->text2);
  }
  // The elements are compared exactly as stored. Widening happens only in DDD_ResolveValueArray,
  // so the bool array keeps its 2-byte elements here.
  void CompareBody(const ddc::ValueArrayRecord& w, DDD_RECORD* rec) {
    auto* g = reinterpret_cast<DDD_VALUE_ARRAY_RECORD*>(rec);
    EXPECT_EQ(w.number, g->number);
    EXPECT_EQ(w.elementType, g->elementType);
    EXPECT_EQ(w.elementSize, g->elementSize);
    ASSERT_EQ(w.count, g->count);
    EXPECT_EQ(0, memcmp(w.elements.data(), g->elements, w.elements.size()));
  }
  // Favourites and profiles both have this body, a name followed by pairs of feature ID and value.
  void CompareBody(const ddc::EntriesRecord& w, DDD_RECORD* rec) {
    auto* g = reinterpret_cast<DDD_ENTRIES_RECORD*>(rec);
    ExpectText(w.name, g->name);
    ASSERT_EQ(w.entries.size(), g->entries.count);
    for (size_t i = 0; i < w.entries.size(); ++i) {
      EXPECT_EQ(w.entries[i].featureId, g->entries.items[i].featureId);
      ExpectEntryValue(w.entries[i].value, g->entries.items[i]);
    }
  }
  void CompareBody(const ddc::DevInfoMapRecord& w, DDD_RECORD* rec) {
    auto* g = reinterpret_cast<DDD_DEVINFO_MAP_RECORD*>(rec);
    EXPECT_EQ(w.number1, g->number1);
    EXPECT_EQ(w.number2, g->number2);
    EXPECT_EQ(w.valueType, g->valueType);
    // The source says value_type bool with value_size 1, yet the reader reports 4, because it
    // widens truth values. For other types the stored size is passed on.
    EXPECT_EQ(w.valueType == ddc::kBool ? 4 : w.valueSize, g->valueSize);
    EXPECT_EQ(w.number3, g->number3);
    EXPECT_EQ(w.flags, g->flags);
    EXPECT_EQ(w.number4, g->number4);
    ExpectTexts(w.texts, g->texts.count, g->texts.items);
    ASSERT_EQ(w.values.size(), g->values.count);
    // The values of one map may differ in type: bool, u32 and raw bytes stand side by side in the
    // source, so each entry is checked by its own type.
    for (size_t i = 0; i < w.values.size(); ++i) ExpectEntryValue(w.values[i], g->values.items[i]);
  }
  void CompareBody(const ddc::DevInfoRecord& w, DDD_RECORD* rec) {
    auto* g = reinterpret_cast<DDD_DEVINFO_RECORD*>(rec);
    ExpectFlagged(w.conditions, g->conditions);
    ASSERT_EQ(w.triples.size(), g->triples.count);
    for (size_t i = 0; i < w.triples.size(); ++i) {
      // Each triple is stamped with its own sub-record type, like the items and size slots.
      EXPECT_EQ(DDD_SUB_TRIPLE, g->triples.items[i].hdr.type);
      EXPECT_EQ(w.triples[i][0], g->triples.items[i].first);
      EXPECT_EQ(w.triples[i][1], g->triples.items[i].second);
      EXPECT_EQ(w.triples[i][2], g->triples.items[i].third);
    }
  }
  void CompareBody(const ddc::DevInfoItem2Record& w, DDD_RECORD* rec) {
    auto* g = reinterpret_cast<DDD_DEVINFO_ITEM2_RECORD*>(rec);
    ExpectText(w.text, g->text);
    ExpectText(w.text2, g->text2);
  }
  // Only here so that the visit compiles. It fails on purpose, because a raw record added to the
  // source would otherwise pass without being compared.
  void CompareBody(const ddc::RawRecord&, DDD_RECORD*) { ADD_FAILURE() << "no raw records in this source"; }

  ddc::Output out_;
  // The expected side of each comparison. It comes from the compiler and not from the files, so an
  // error in writing or in reading makes the two differ.
  ddc::Description d_;
  Readers r_;
};

TEST_F(DddRoundTrip, EveryRecordReadsBackFieldForField) {
  std::map<uint16_t, int> seenTypes;
  for (const ddc::Record& want : d_.records) {
    // Failures inside the helpers report the helper's own line, so the trace adds which record was
    // being compared.
    SCOPED_TRACE("record type " + std::to_string(want.type) + " ID " + std::to_string(want.id));
    Rec got;
    // Reads by ID, with option number 0 to ask for the record itself and not for one of a
    // feature's options.
    ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &r_.main, &r_.linked, want.type, want.id, 0, got.out()));
    Compare(want, got.r);
    ++seenTypes[want.type];
  }
  // Every record type that has a directory entry was in the source.
  for (uint16_t type : ddc::kDirectoryOrder) EXPECT_GT(seenTypes[type], 0) << "type " << type;
}

TEST_F(DddRoundTrip, RecordsReadByPositionInIndexOrder) {
  std::map<uint16_t, DWORD> position;
  for (const ddc::Record& want : d_.records) {
    SCOPED_TRACE("record type " + std::to_string(want.type) + " ID " + std::to_string(want.id));
    // Positions count from 1 and separately for each type, hence the increment before use. The
    // order within a type must be that of the compiled records.
    const DWORD pos = ++position[want.type];
    Rec got;
    ASSERT_EQ(DDD_OK, DDD_ReadRecordByIndex(DDD_MODE_FULL, &r_.main, &r_.linked, want.type, pos, got.out()));
    EXPECT_EQ(want.id, got.r->id);
  }
  // Only the main reader is asked, yet the count takes in linked records: papers 9 and 262 from
  // the main part and 11 from the linked part make 3.
  for (const auto& [type, count] : position) EXPECT_EQ(count, DDD_GetRecordCount(&r_.main, type)) << type;
}

// Hand-checked values of the source, so that a fault shared by the writer
// and the reader does not hide behind the field-for-field comparison.
TEST_F(DddRoundTrip, SourceValuesArriveWhereTheSourcePutThem) {
  Rec header;
  ASSERT_EQ(DDD_OK, DDD_ReadHeader(&r_.main, header.out()));
  auto* h = header.as<DDD_HEADER_RECORD>();
  EXPECT_EQ("Every record printer", U8(h->description));
  EXPECT_EQ("ER-1 Model", U8(h->model));
  EXPECT_EQ("ER1LINK.DDL", U8(h->linkedName));
  // "Version:3.4.567" is split at its dots into 3, 4 and 567.
  EXPECT_EQ(3, h->major);
  EXPECT_EQ(4, h->minor);
  EXPECT_EQ(567, h->build);
  EXPECT_EQ(0x2000u, h->formatVersion);
  // Major goes into the top byte, minor into the next and the build into the low 16 bits:
  // 0x03000000, 0x00040000 and 0x237 give 0x03040237.
  EXPECT_EQ((3u << 24) | (4u << 16) | 567u, r_.main.packedVersion);
  EXPECT_EQ(0x2000u, DDD_GetFormatVersion(&r_.linked));

  Rec paper;
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &r_.main, &r_.linked, DDD_REC_PAPER, 9, 0, paper.out()));
  auto* p = paper.as<DDD_PAPER_RECORD>();
  EXPECT_EQ("A4", U8(p->name));
  EXPECT_EQ(2100, p->slot1.first.cx);
  EXPECT_EQ(2970, p->slot1.first.cy);
  EXPECT_EQ(1980, p->slot3.first.cx);
  EXPECT_EQ(2850, p->slot3.first.cy);
  // The margins are four numbers, so the last of them ends up as the second member of the second
  // pair.
  EXPECT_EQ(60, p->slot2.second.cy);
  EXPECT_EQ(2, p->rangeKind);
  EXPECT_EQ(1000, p->slot4.first.cx);
  // The cast takes the low 16 bits as a signed number, so that 0xFFFB compares as -5.
  EXPECT_EQ(-5, static_cast<SHORT>(p->slot4.second.cx));
  EXPECT_EQ(0x0102, p->flags);
  EXPECT_EQ(11, p->mediaCode);

  // The feature's default names its second option; options are numbered
  // by their position in the option index.
  Rec feature;
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &r_.main, &r_.linked, DDD_REC_FEATURE, 4, 0, feature.out()));
  auto* f = feature.as<DDD_FEATURE_RECORD>();
  // The source writes the default as a name, "Letter". The compiler turns it into the option's
  // number, which counts from 1.
  EXPECT_EQ(2, f->defaultOption);
  ASSERT_EQ(3, f->options.count);
  EXPECT_EQ(1, f->options.items[0]);
  EXPECT_EQ(3, f->options.items[2]);
  ASSERT_EQ(2, f->constraints1.count);
  // Constraint names become IDs in the order of their definitions: no_duplex_env is 1 and
  // second_one is 2.
  EXPECT_EQ(1, f->constraints1.items[0]);
  EXPECT_EQ(2, f->constraints1.items[1]);

  // Feature 4100 belongs to the second settings buffer: type 3 with type-13 options.
  Rec second;
  EXPECT_EQ(DDD_ERR_MISSING, DDD_ReadRecord(DDD_MODE_FULL, &r_.main, &r_.linked, DDD_REC_FEATURE, 4100, 0, second.out()));
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &r_.main, &r_.linked, DDD_REC_FEATURE2, 4100, 0, second.out()));
  EXPECT_EQ(3, second.as<DDD_FEATURE_RECORD>()->options.count);
  Rec option;
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &r_.main, &r_.linked, DDD_REC_FEATURE2, 4100, 3, option.out()));
  // Asking with a feature type and an option number returns the option, so the type that comes
  // back is not the type that was asked for.
  EXPECT_EQ(DDD_REC_OPTION2, option.r->type);
  EXPECT_EQ("word value", U8(static_cast<WCHAR*>(option.as<DDD_OPTION_RECORD>()->value.data)));

  // The linked file's records come from the linked reader.
  Rec font;
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &r_.main, &r_.linked, DDD_REC_FONT, 1, 0, font.out()));
  EXPECT_EQ(&r_.linked, font.r->reader);
  EXPECT_EQ("Courier New", U8(font.as<DDD_FONT_RECORD>()->texts1.items[1]));
  // An empty string in the list is kept as an empty text, not dropped or turned into null, so
  // later positions do not shift.
  EXPECT_EQ("", U8(font.as<DDD_FONT_RECORD>()->texts1.items[2]));

  // A linked paper takes its sizes from a linked size record.
  Rec linkedPaper;
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &r_.main, &r_.linked, DDD_REC_PAPER, 11, 0, linkedPaper.out()));
  // The expected 3 is the first number of size 3 and not its ID; the 6 on the next line is the
  // last number of the same size.
  EXPECT_EQ(3, linkedPaper.as<DDD_PAPER_RECORD>()->slot1.first.cx);
  EXPECT_EQ(6, linkedPaper.as<DDD_PAPER_RECORD>()->slot1.second.cy);
}

// The arguments after the reader are the field number, the element size in bytes and the index of
// the element. The fields hold different widths, so the size differs from line to line.
TEST_F(DddRoundTrip, HeaderFieldsByTableAndByStoredCount) {
  EXPECT_EQ(7u, DDD_GetHeaderFieldValue(&r_.main, 1, 2, 0));
  EXPECT_EQ(4096u, DDD_GetHeaderFieldValue(&r_.main, 2, 4, 0));
  EXPECT_EQ(999u, DDD_GetHeaderFieldValue(&r_.main, 4, 2, 0));
  EXPECT_EQ(2u, DDD_GetHeaderFieldValue(&r_.main, 5, 1, 0));
  EXPECT_EQ(0x01020304u, DDD_GetHeaderFieldValue(&r_.main, 6, 4, 0));
  EXPECT_EQ(0x80000001u, DDD_GetHeaderFieldValue(&r_.main, 12, 4, 0));
  EXPECT_EQ(45u, DDD_GetHeaderFieldValue(&r_.main, 16, 2, 0));
  EXPECT_EQ(3u, DDD_GetHeaderFieldValue(&r_.main, 23, 1, 0));
  EXPECT_EQ(24u, DDD_GetHeaderFieldValue(&r_.main, 24, 2, 0));
  EXPECT_EQ(25u, DDD_GetHeaderFieldValue(&r_.main, 25, 2, 0));
  // The device flags are split over two 32-bit fields. Numbers below 32 are bits of field 26, here
  // 0, 4, 22 and 31. The rest go into field 39 with 32 taken off: 32, 57 and 63 become bits 0, 25
  // and 31.
  EXPECT_EQ((1u << 0) | (1u << 4) | (1u << 22) | (1u << 31), DDD_GetHeaderFieldValue(&r_.main, 26, 4, 0));
  EXPECT_EQ((1u << 0) | (1u << 25) | (1u << 31), DDD_GetHeaderFieldValue(&r_.main, 39, 4, 0));
  EXPECT_EQ(40u, DDD_GetHeaderFieldValue(&r_.main, 40, 2, 0));
  EXPECT_EQ(64u, DDD_GetHeaderFieldValue(&r_.main, 41, 2, 0));

  EXPECT_EQ(2u, DDD_GetHeaderFieldCount(&r_.main, 3));
  EXPECT_EQ(3u, DDD_GetHeaderFieldCount(&r_.main, 14));
  EXPECT_EQ(1u, DDD_GetHeaderFieldCount(&r_.main, 13));
  // Named text 25, the highest given, is element 16, so 17 elements are stored. Those in between
  // that the source does not name are empty texts.
  EXPECT_EQ(17u, DDD_GetHeaderFieldCount(&r_.main, 36));

  DWORD count = 0;
  void* array = nullptr;
  ASSERT_EQ(DDD_OK, DDD_ReadHeaderFieldArray(&r_.main, 27, 2, &count, &array));
  ASSERT_EQ(3u, count);
  WORD numbers[3];
  memcpy(numbers, array, sizeof(numbers));
  // The array is a copy that the caller owns, so the numbers are taken out of it before it is
  // freed.
  GlobalFree(array);
  EXPECT_EQ(100, numbers[0]);
  EXPECT_EQ(300, numbers[2]);
  // The caller's element size must be the field's.
  EXPECT_EQ(DDD_ERR_BAD, DDD_ReadHeaderFieldArray(&r_.main, 27, 4, &count, &array));
  // Still pointing at the freed block before the failing call, so null here means that the call
  // cleared it.
  EXPECT_EQ(nullptr, array);

  // Named text 20 is element 12 of field 36 and named text 25 is element 16. Field 18 and element
  // 1 were not set in the source: they read as empty strings with status OK, not as failures.
  const struct {
    DWORD field, index;
    const char* text;
  } texts[] = {
      {13, 0, "Text thirteen"}, {17, 0, "kind0.so"}, {20, 0, "jobctl.so"}, {22, 0, "kind5.so"},
      {18, 0, ""},              {28, 1, "two"},      {30, 0, "Software\\Vendor\\ER1"},
      {35, 0, "ertext.rsb"},    {36, 0, "probe.so"}, {36, 12, "status.dat"}, {36, 16, "special.so"},
      {36, 1, ""},              {37, 0, "filter"},   {38, 0, "p38"},
  };
  for (const auto& t : texts) {
    WText got;
    ASSERT_EQ(DDD_OK, DDD_ReadHeaderFieldText(&r_.main, t.field, t.index, got.out())) << t.field << "/" << t.index;
    EXPECT_EQ(t.text, U8(got.p)) << t.field << "/" << t.index;
  }
  // An index equal to the count fails; so does a number field read as text.
  WText none;
  EXPECT_EQ(DDD_ERR_BAD, DDD_ReadHeaderFieldText(&r_.main, 28, 2, none.out()));
  EXPECT_EQ(nullptr, DDD_GetHeaderFieldText(&r_.main, 28, 2));
  EXPECT_EQ(DDD_ERR_BAD, DDD_ReadHeaderFieldText(&r_.main, 4, 0, none.out()));
  // Field numbers outside 1 to 41 have no field.
  EXPECT_EQ(nullptr, DDD_FindHeaderField(&r_.main, 0));
  EXPECT_EQ(nullptr, DDD_FindHeaderField(&r_.main, 42));
  // The value getter has no status, so an unknown field looks the same as a stored 0.
  EXPECT_EQ(0u, DDD_GetHeaderFieldValue(&r_.main, 42, 2, 0));
  const BYTE* f1 = DDD_FindHeaderField(&r_.main, 1);
  ASSERT_NE(nullptr, f1);
  EXPECT_EQ(r_.main.data + 228, f1);
  // Finding a field also moves the reader's position to it, so code that relies on the position
  // must not look up a field in between.
  EXPECT_EQ(228u, r_.main.pos);
}

TEST_F(DddRoundTrip, OptionsByNumberNamesAndSizes) {
  Rec option;
  // The 2 is the option's number within feature 4, so the result is the second option and not the
  // feature.
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &r_.main, &r_.linked, DDD_REC_FEATURE, 4, 2, option.out()));
  EXPECT_EQ(DDD_REC_OPTION, option.r->type);
  EXPECT_EQ("Letter", U8(option.as<DDD_OPTION_RECORD>()->name));
  // Option 4 of a feature with three options is not there; an option number
  // with a type other than a feature is a bad argument.
  EXPECT_EQ(DDD_ERR_MISSING, DDD_ReadRecord(DDD_MODE_FULL, &r_.main, &r_.linked, DDD_REC_FEATURE, 4, 4, option.out()));
  // Each failed read leaves a null record, even though the same holder received a valid one just
  // before.
  EXPECT_EQ(nullptr, option.r);
  EXPECT_EQ(DDD_ERR_BAD, DDD_ReadRecord(DDD_MODE_FULL, &r_.main, &r_.linked, DDD_REC_PAPER, 9, 1, option.out()));
  EXPECT_EQ(DDD_ERR_MISSING, DDD_ReadRecord(DDD_MODE_FULL, &r_.main, &r_.linked, DDD_REC_PAPER, 10, 0, option.out()));
  // Types without a directory entry.
  EXPECT_EQ(DDD_ERR_MISSING, DDD_ReadRecord(DDD_MODE_FULL, &r_.main, &r_.linked, 1, 1, 0, option.out()));
  EXPECT_EQ(DDD_ERR_MISSING, DDD_ReadRecord(DDD_MODE_FULL, &r_.main, &r_.linked, 26, 1, 0, option.out()));
  EXPECT_EQ(0u, DDD_GetRecordCount(&r_.main, 2));
  // The three papers have positions 1 to 3, so 0 and 4 are the first values outside on either
  // side.
  EXPECT_EQ(DDD_ERR_MISSING, DDD_ReadRecordByIndex(DDD_MODE_FULL, &r_.main, &r_.linked, DDD_REC_PAPER, 0, option.out()));
  EXPECT_EQ(DDD_ERR_MISSING, DDD_ReadRecordByIndex(DDD_MODE_FULL, &r_.main, &r_.linked, DDD_REC_PAPER, 4, option.out()));

  WText name;
  // With an option number the name is that of the option, "Float", and not the feature's "Paper
  // size".
  ASSERT_EQ(DDD_OK, DDD_ReadRecordNameById(&r_.main, &r_.linked, DDD_REC_FEATURE, 4, 3, name.out()));
  EXPECT_EQ("Float", U8(name.p));
  WText paperName;
  ASSERT_EQ(DDD_OK, DDD_ReadRecordNameById(&r_.main, &r_.linked, DDD_REC_PAPER, 262, 0, paperName.out()));
  EXPECT_EQ("Custom", U8(paperName.p));
  WText fontName;
  ASSERT_EQ(DDD_OK, DDD_ReadRecordNameById(&r_.main, &r_.linked, DDD_REC_FONT, 1, 0, fontName.out()));
  EXPECT_EQ("Courier", U8(fontName.p));
  WText none;
  // A size record has no name at all, so asking is a bad argument. A paper with an unknown ID, on
  // the next line, is only missing.
  EXPECT_EQ(DDD_ERR_BAD, DDD_ReadRecordNameById(&r_.main, &r_.linked, DDD_REC_SIZE, 1, 0, none.out()));
  EXPECT_EQ(DDD_ERR_MISSING, DDD_ReadRecordNameById(&r_.main, &r_.linked, DDD_REC_PAPER, 5, 0, none.out()));

  DDD_PAIR a{}, b{};
  // Resolves a size ID directly, the same step that fills a paper's slots. ID 2 gives 1000 and
  // 1500, then -5 and -6.
  ASSERT_EQ(DDD_OK, DDD_ReadSizeRef(&r_.main, &r_.linked, 2, &a, &b));
  EXPECT_EQ(1000, a.cx);
  EXPECT_EQ(1500, a.cy);
  EXPECT_EQ(-6, static_cast<SHORT>(b.cy));
  EXPECT_EQ(DDD_ERR_MISSING, DDD_ReadSizeRef(&r_.main, &r_.linked, 99, &a, &b));
}

TEST_F(DddRoundTrip, BriefModeLeavesOutTheOptionalParts) {
  Rec option;
  // The source gives this option a size range and both constraint lists, so the zeros below come
  // from the mode and not from an empty description.
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_BRIEF, &r_.main, &r_.linked, DDD_REC_FEATURE, 4, 1, option.out()));
  auto* o = option.as<DDD_OPTION_RECORD>();
  EXPECT_EQ(0, o->sizeRange);
  EXPECT_EQ(0, o->constraints1.count);
  EXPECT_EQ(nullptr, o->constraints1.items);
  EXPECT_EQ(0, o->constraints2.count);
  // The fields after the skipped lists are read right.
  EXPECT_EQ(DDD_VT_UINT16, o->value.type);
  EXPECT_EQ(1, o->iconId);

  Rec font;
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_BRIEF, &r_.main, &r_.linked, DDD_REC_FONT, 1, 0, font.out()));
  // Brief mode still reports the size of the data. A caller must therefore test the pointer before
  // using the data, not the size.
  EXPECT_EQ(10u, font.as<DDD_FONT_RECORD>()->dataSize);
  EXPECT_EQ(nullptr, font.as<DDD_FONT_RECORD>()->data);
  // The flags and entries are still right, so leaving out the data does not make the reader lose
  // its place.
  EXPECT_EQ(3, font.as<DDD_FONT_RECORD>()->flags);
  EXPECT_EQ(3, font.as<DDD_FONT_RECORD>()->entries.count);

  Rec picture;
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_BRIEF, &r_.main, &r_.linked, DDD_REC_PICTURE, 7, 0, picture.out()));
  EXPECT_EQ(320, picture.as<DDD_PICTURE_RECORD>()->number1);
  EXPECT_EQ(nullptr, picture.as<DDD_PICTURE_RECORD>()->data);
}

TEST_F(DddRoundTrip, ValueArraysResolveFromTheMainFile) {
  Rec constraint;
  ASSERT_EQ(DDD_OK,
            DDD_ReadRecord(DDD_MODE_FULL, &r_.main, &r_.linked, DDD_REC_CONSTRAINT1, 1, 0, constraint.out()));
  // A reference into the record and not a copy, so resolving it changes the record and the new
  // array stays with it.
  DDD_VALUE& v = constraint.as<DDD_CONSTRAINT_RECORD>()->condition.value;
  // An ordinary read leaves the reference as it is. The elements are fetched only when
  // DDD_ResolveValueArray is called.
  ASSERT_EQ(DDD_VT_ARRAY_REF, v.type);
  ASSERT_EQ(DDD_OK, DDD_ResolveValueArray(&r_.main, &v));
  // Array 2: type-10 elements copied into 32-bit numbers.
  EXPECT_EQ(DDD_VT_NUMBER, v.type);
  ASSERT_EQ(3, v.count);
  EXPECT_EQ(4, v.size);
  EXPECT_EQ(1, v.owned);
  // The source's -1 seen as an unsigned 32-bit number.
  EXPECT_EQ(0xFFFFFFFFu, static_cast<DWORD*>(v.data)[0]);
  EXPECT_EQ(70000u, static_cast<DWORD*>(v.data)[2]);
  // Any other value is left as it is.
  ASSERT_EQ(DDD_OK, DDD_ResolveValueArray(&r_.main, &v));
  EXPECT_EQ(3, v.count);

  // Raw element types stay in the file with their stored size; truth values
  // become 0 or 1 by their first byte.
  ddc::Bytes ref = {1, 0};
  DDD_VALUE raw{};
  raw.type = DDD_VT_ARRAY_REF;
  raw.size = 2;
  raw.count = 1;
  raw.data = ref.data();
  ASSERT_EQ(DDD_OK, DDD_ResolveValueArray(&r_.main, &raw));
  EXPECT_EQ(DDD_VT_UINT16, raw.type);
  // The elements were not copied, so they must not be freed and are usable only while the reader
  // keeps its file loaded. The range check below confirms that the pointer lies inside the file.
  EXPECT_EQ(0, raw.owned);
  EXPECT_EQ(2, raw.size);
  EXPECT_GE(static_cast<BYTE*>(raw.data), r_.main.data);
  EXPECT_LT(static_cast<BYTE*>(raw.data), r_.main.data + r_.main.size);
  WORD third;
  // The third element starts at byte 4, after two elements of 2 bytes each.
  memcpy(&third, static_cast<BYTE*>(raw.data) + 4, 2);
  EXPECT_EQ(30, third);

  // The buffer can be used again, because the resolved value above now points into the file and no
  // longer at it.
  ref = {3, 0};
  DDD_VALUE flags{};
  flags.type = DDD_VT_ARRAY_REF;
  flags.size = 2;
  flags.count = 1;
  flags.data = ref.data();
  ASSERT_EQ(DDD_OK, DDD_ResolveValueArray(&r_.main, &flags));
  ASSERT_EQ(3, flags.count);
  EXPECT_EQ(0u, static_cast<DWORD*>(flags.data)[0]);
  EXPECT_EQ(1u, static_cast<DWORD*>(flags.data)[1]);
  EXPECT_EQ(0u, static_cast<DWORD*>(flags.data)[2]);  // 256: first byte 0
  // Widened elements are a separate allocation, unlike the u16 array above, so this value has to
  // be freed.
  DDD_FreeValue(&flags);

  // The source defines arrays 1 to 3, so 4 refers to none.
  ref = {4, 0};
  DDD_VALUE missing{};
  missing.type = DDD_VT_ARRAY_REF;
  missing.size = 2;
  missing.count = 1;
  missing.data = ref.data();
  EXPECT_EQ(DDD_ERR_MISSING, DDD_ResolveValueArray(&r_.main, &missing));
}

TEST_F(DddRoundTrip, FreeRecordChecksTheType) {
  Rec paper;
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &r_.main, &r_.linked, DDD_REC_PAPER, 9, 0, paper.out()));
  DDD_RECORD* p = paper.r;
  // Takes the record away from its holder, so that it is not freed a second time when the holder
  // goes out of scope.
  paper.r = nullptr;
  // The call clears the pointer it is given even when it refuses to free. The second pointer keeps
  // the record reachable for the proper call.
  DDD_RECORD* alias = p;
  // A wrong type: not freed, but the pointer is cleared.
  EXPECT_EQ(DDD_ERR_BAD, DDD_FreeRecord(&alias, DDD_REC_FONT));
  EXPECT_EQ(nullptr, alias);
  EXPECT_EQ(DDD_OK, DDD_FreeRecord(&p, DDD_REC_PAPER));
  EXPECT_EQ(nullptr, p);
  // A null record is refused even with -1, which otherwise accepts each type.
  EXPECT_EQ(DDD_ERR_BAD, DDD_FreeRecord(&p, -1));

  // Sub-records made elsewhere: a data block and an option copy.
  auto* block = static_cast<DDD_DATA_BLOCK*>(GlobalAlloc(GPTR, sizeof(DDD_DATA_BLOCK)));
  block->hdr.type = DDD_SUB_DATA;
  block->size = 3;
  block->data = static_cast<BYTE*>(GlobalAlloc(GPTR, 3));
  auto* copy = static_cast<DDD_OPTION_COPY*>(GlobalAlloc(GPTR, sizeof(DDD_OPTION_COPY)));
  copy->hdr.type = DDD_SUB_OPTION_COPY;
  copy->name = static_cast<WCHAR*>(GlobalAlloc(GPTR, 8));
  copy->value.type = DDD_VT_NUMBER;
  copy->value.owned = 1;
  copy->value.data = GlobalAlloc(GPTR, 4);
  // The copy now owns the block. The single free below has to release the block, its data, the
  // name and the value, so the block must not be freed on its own.
  copy->icon = block;
  DDD_RECORD* c = &copy->hdr;
  EXPECT_EQ(DDD_OK, DDD_FreeRecord(&c, DDD_SUB_OPTION_COPY));  // the sanitizer build sees any leak
}

TEST_F(DddRoundTrip, TrayMediaSourceComesFromTheTrayRecordOfThatId) {
  // Set to a value that no record holds, so both the 5 and the later 0 must have been written by
  // the call.
  BYTE source = 0xEE;
  EXPECT_EQ(DDD_OK, DDD_GetTrayMediaSource(&r_.main, &r_.linked, 1, &source));
  EXPECT_EQ(5, source);
  // No record for the tray, or a list record of the other type under that
  // ID: no source, and the caller is told so.
  for (WORD tray : {WORD{2}, WORD{99}}) {
    // Set again on each pass. Tray 2 exists only as a list6 record whose byte is 6, so the
    // expected 0 also shows that this record was not used.
    source = 0xEE;
    EXPECT_EQ(DDD_ERR_MISSING, DDD_GetTrayMediaSource(&r_.main, &r_.linked, tray, &source)) << tray;
    EXPECT_EQ(0, source) << tray;
  }
  EXPECT_EQ(DDD_ERR_BAD, DDD_GetTrayMediaSource(&r_.main, &r_.linked, 1, nullptr));
  EXPECT_EQ(DDD_ERR_BAD, DDD_GetTrayMediaSource(nullptr, nullptr, 1, &source));
}

// After a release the readers stay usable as arguments: a second release and a read answer with an
// error, and the count is 0, without going to the data that is gone.
TEST_F(DddRoundTrip, ReleaseUnloadsBothReaders) {
  EXPECT_EQ(DDD_OK, DDD_ReleaseFiles(&r_.main, &r_.linked));
  EXPECT_FALSE(r_.main.loaded);
  EXPECT_FALSE(r_.linked.loaded);
  // The data pointer is cleared along with the loaded flag, so pointers into the file taken
  // earlier must not be used after this.
  EXPECT_EQ(nullptr, r_.main.data);
  EXPECT_EQ(DDD_ERR_BAD, DDD_ReleaseFiles(&r_.main, &r_.linked));
  Rec any;
  EXPECT_EQ(DDD_ERR_BAD, DDD_ReadRecord(DDD_MODE_FULL, &r_.main, &r_.linked, DDD_REC_PAPER, 9, 0, any.out()));
  EXPECT_EQ(0u, DDD_GetRecordCount(&r_.main, DDD_REC_PAPER));
}

}  // namespace
