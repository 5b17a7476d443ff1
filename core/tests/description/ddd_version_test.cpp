// Format versions: the fields that depend on the format version at each
// threshold, the version text, and two descriptions of different versions
// open at the same time.
#include <cstring>

#include "ddd_test_support.h"
#include "sysroot_fixture.h"

using namespace ddd_test;

namespace {

// One description with every version-dependent field set, written for the
// format given. The writer leaves out what the format does not hold.
ddc::Description Versioned(uint32_t format) {
  // The order of the add calls below matters: ValueAndListEdges reaches the paper as records[2],
  // after the two size records. A record put in ahead of it shifts that index.
  ddc::Description d;
  d.formatVersion = format;
  d.versionText = "Version:1.0.0";
  // The body comes in by value, so each call can pass a differently typed record that converts to
  // RecordBody and is then moved into d.
  auto add = [&](uint16_t type, uint16_t id, ddc::RecordBody body) {
    ddc::Record r;
    r.type = type;
    r.id = id;
    r.body = std::move(body);
    d.records.push_back(std::move(r));
  };
  // The two sizes hold different numbers so that a resolved reference shows which one it found.
  // The paper's slot4 points to id 2, whose second pair starts with 3, and the threshold test
  // expects that 3 in slot4.second.cx.
  add(17, 1, ddc::SizeRecord{{10, 20}, {30, 40}});
  add(17, 2, ddc::SizeRecord{{1, 2}, {3, 4}});
  ddc::PaperRecord paper;
  paper.name = "P";
  paper.slot1 = 1;
  paper.slot2 = 1;
  paper.slot3 = 1;
  paper.mediaCode = 5;
  paper.number2 = 6;
  paper.rangeKind = 2;  // 0x200
  paper.slot4 = 2;      // 0x200
  paper.flags = 0x77;   // 0x500
  add(10, 1, paper);
  ddc::ListRecord list;
  list.name = "L";
  list.codes = {1};
  list.values = {2};
  list.byte200 = 9;     // 0x200
  list.text2 = "lt";    // 0x400
  add(5, 1, list);
  ddc::FeatureRecord feature;
  feature.name = "F";
  feature.iconId = 3;
  feature.text2 = "ft";  // 0x400
  // Id 4 is the one the PJL record below gives as its featureId.
  add(4, 4, feature);
  ddc::FontRecord font;
  font.name = "Font";
  font.flags = 0x11;
  font.entries = {ddc::Value::Uint16(5)};  // 0x400
  add(11, 1, font);
  ddc::PjlRecord pjl;
  pjl.featureId = 4;
  pjl.name = "N";
  pjl.text2 = "T";
  pjl.flags = 0x33;  // 0x500
  add(15, 1, pjl);
  ddc::DevInfoItemRecord item;
  item.text = "I";
  item.flag = 1;
  item.text2 = "I2";  // 0x400
  add(19, 1, item);
  add(25, 1, ddc::DevInfoItem2Record{"A", "B"});
  return d;
}

class DddVersion : public pcltest::SysRootTest {};

TEST_F(DddVersion, FieldsAppearAtTheirThresholds) {
  // Each threshold appears with the value just below it, such as 0x1FF and 0x200, so a comparison
  // that is off by one fails. 0x100 and 0x2100 add a format clear of the thresholds at either end.
  const uint32_t formats[] = {0x100, 0x1FF, 0x200, 0x3FF, 0x400, 0x4FF, 0x500, 0x1FFF, 0x2000, 0x2100};
  for (uint32_t format : formats) {
    SCOPED_TRACE("format " + std::to_string(format));
    const ddc::Output out = WriteOrDie(Versioned(format));
    Readers r;
    ASSERT_EQ(DDD_OK, r.Load(out));
    ASSERT_EQ(format, DDD_GetFormatVersion(&r.main));

    Rec paper;
    ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &r.main, &r.linked, DDD_REC_PAPER, 1, 0, paper.out()));
    auto* p = paper.as<DDD_PAPER_RECORD>();
    // number2 is expected in every format. The fields after it fall back to 0 below their
    // threshold, and slot4 must also resolve to size record 2 once it is present.
    EXPECT_EQ(6, p->number2);
    EXPECT_EQ(format >= 0x200 ? 2 : 0, p->rangeKind);
    EXPECT_EQ(format >= 0x200 ? 2 : 0, p->slot4.hdr.id);
    EXPECT_EQ(format >= 0x200 ? 3 : 0, p->slot4.second.cx);
    EXPECT_EQ(format >= 0x500 ? 0x77 : 0, p->flags);

    Rec list;
    ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &r.main, &r.linked, DDD_REC_LIST5, 1, 0, list.out()));
    EXPECT_EQ(format >= 0x200 ? 9 : 0, list.as<DDD_LIST_RECORD>()->byte200);
    EXPECT_EQ(format >= 0x400 ? "lt" : "", U8(list.as<DDD_LIST_RECORD>()->text2));

    Rec feature;
    ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &r.main, &r.linked, DDD_REC_FEATURE, 4, 0, feature.out()));
    EXPECT_EQ(3, feature.as<DDD_FEATURE_RECORD>()->iconId);
    EXPECT_EQ(format >= 0x400 ? "ft" : "", U8(feature.as<DDD_FEATURE_RECORD>()->text2));

    Rec font;
    ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &r.main, &r.linked, DDD_REC_FONT, 1, 0, font.out()));
    EXPECT_EQ(0x11, font.as<DDD_FONT_RECORD>()->flags);
    // The single Uint16 entry set in Versioned gives a count of 1; below 0x400 the list must come
    // back empty.
    EXPECT_EQ(format >= 0x400 ? 1 : 0, font.as<DDD_FONT_RECORD>()->entries.count);

    Rec pjl;
    ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &r.main, &r.linked, DDD_REC_PJL, 1, 0, pjl.out()));
    // Unlike text2 in the list, feature and device info records, this text2 has no threshold; only
    // the flags of the PJL record depend on the format.
    EXPECT_EQ("T", U8(pjl.as<DDD_PJL_RECORD>()->text2));
    EXPECT_EQ(format >= 0x500 ? 0x33 : 0, pjl.as<DDD_PJL_RECORD>()->flags);

    // Here the format decides about the whole record, not just a field: below 0x200 both the
    // lookup by id and the one by index must fail. From 0x200 on it reads, and text2 joins at
    // 0x400.
    Rec item;
    const DDD_STATUS s19 = DDD_ReadRecord(DDD_MODE_FULL, &r.main, &r.linked, DDD_REC_DEVINFO_ITEM, 1, 0, item.out());
    if (format < 0x200) {
      EXPECT_EQ(DDD_ERR_BAD, s19);
      EXPECT_EQ(DDD_ERR_BAD, DDD_ReadRecordByIndex(DDD_MODE_FULL, &r.main, &r.linked, DDD_REC_DEVINFO_ITEM, 1,
                                                   item.out()));
    } else {
      ASSERT_EQ(DDD_OK, s19);
      EXPECT_EQ(1, item.as<DDD_DEVINFO_ITEM_RECORD>()->flag);
      EXPECT_EQ(format >= 0x400 ? "I2" : "", U8(item.as<DDD_DEVINFO_ITEM_RECORD>()->text2));
    }

    Rec item2;
    const DDD_STATUS s25 = DDD_ReadRecord(DDD_MODE_FULL, &r.main, &r.linked, DDD_REC_DEVINFO_ITEM2, 1, 0, item2.out());
    if (format < 0x2000) {
      EXPECT_EQ(DDD_ERR_BAD, s25);
    } else {
      ASSERT_EQ(DDD_OK, s25);
      EXPECT_EQ("B", U8(item2.as<DDD_DEVINFO_ITEM2_RECORD>()->text2));
    }
  }
}

// Each description reads by its own format version, whichever was loaded
// last and in whatever order they are read.
TEST_F(DddVersion, TwoDescriptionsOfDifferentVersionsAtOnce) {
  const ddc::Output oldOut = WriteOrDie(Versioned(0x1FF));
  const ddc::Output newOut = WriteOrDie(Versioned(0x2000));
  MakeFolder(u"C:\\a");
  MakeFolder(u"C:\\b");
  PutFile(u"C:\\a\\OLD.DDD", oldOut.main);
  PutFile(u"C:\\b\\NEW.DDD", newOut.main);
  Readers oldR, newR;
  ASSERT_EQ(DDD_OK, DDD_LoadFiles(reinterpret_cast<LPCWSTR>(u"C:\\a\\OLD.DDD"), &oldR.main, &oldR.linked));
  ASSERT_EQ(DDD_OK, DDD_LoadFiles(reinterpret_cast<LPCWSTR>(u"C:\\b\\NEW.DDD"), &newR.main, &newR.linked));
  // The second round reads the old description after the new one has been read, so a format
  // version kept from the last load or the last read would show up as wrong fields.
  for (int round = 0; round < 2; ++round) {
    Rec a, b;
    ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &oldR.main, &oldR.linked, DDD_REC_PAPER, 1, 0, a.out()));
    ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &newR.main, &newR.linked, DDD_REC_PAPER, 1, 0, b.out()));
    EXPECT_EQ(0, a.as<DDD_PAPER_RECORD>()->rangeKind);
    EXPECT_EQ(0, a.as<DDD_PAPER_RECORD>()->flags);
    EXPECT_EQ(2, b.as<DDD_PAPER_RECORD>()->rangeKind);
    EXPECT_EQ(0x77, b.as<DDD_PAPER_RECORD>()->flags);
    // A record leads back to the reader it came from, and that reader must still report its own
    // format while both records are held.
    EXPECT_EQ(0x1FFu, DDD_GetFormatVersion(a.r->reader));
    EXPECT_EQ(0x2000u, DDD_GetFormatVersion(b.r->reader));
    Rec item;
    EXPECT_EQ(DDD_ERR_BAD, DDD_ReadRecord(DDD_MODE_FULL, &oldR.main, &oldR.linked, DDD_REC_DEVINFO_ITEM, 1, 0,
                                          item.out()));
    EXPECT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &newR.main, &newR.linked, DDD_REC_DEVINFO_ITEM, 1, 0,
                                     item.out()));
  }
}

// The version text: a colon, then major, one character, minor, one
// character, build.
TEST_F(DddVersion, VersionTextRules) {
  // Major and minor go up to 255 and build up to 65535; one more is refused. A number without
  // digits counts as 0, but both separators must be there: ":1.2." gives 1, 2, 0 while ":1.2"
  // fails. Any character separates, even a second colon, so "V::." is 0, 0, 0. Digits before the
  // first colon and text after the build are ignored.
  const struct {
    const char* text;
    bool ok;
    WORD major, minor, build;
  } cases[] = {
      {"Version:1.2.3", true, 1, 2, 3},
      {":1.2", false, 0, 0, 0},
      {":1.2.", true, 1, 2, 0},
      {":256.0.0", false, 0, 0, 0},
      {":1.256.0", false, 0, 0, 0},
      {":1.2.x", true, 1, 2, 0},
      {":255-255/65535", true, 255, 255, 65535},
      {":1.2.65536", false, 0, 0, 0},
      {":99999999999.1.1", false, 0, 0, 0},
      {"1.2.3", false, 0, 0, 0},
      {"", false, 0, 0, 0},
      {"V::.", true, 0, 0, 0},
      {"Build 7:10.20.30 beta", true, 10, 20, 30},
  };
  const ddc::Output base = WriteOrDie(Versioned(0x500));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ddc::Bytes bytes = base.main;
    // The text field is the 24 bytes from offset 64. Clearing it first removes the rest of
    // "Version:1.0.0" and leaves a NUL after each case, the longest of which has 21 characters.
    memset(&bytes[64], 0, 24);
    memcpy(&bytes[64], c.text, strlen(c.text));
    Readers r;
    const DDD_STATUS s = r.LoadBytes(bytes);
    ASSERT_EQ(c.ok ? DDD_OK : DDD_ERR_BAD, s);
    if (!c.ok) {
      EXPECT_FALSE(r.main.loaded);
      continue;
    }
    // Major takes the top 8 bits, minor the next 8 and build the low 16, so 1.2.3 packs to
    // 0x01020003. Widening to DWORD before the shift keeps 255 << 24 out of signed int.
    EXPECT_EQ((DWORD{c.major} << 24) | (DWORD{c.minor} << 16) | c.build, r.main.packedVersion);
  }
  // A version text that fills its 24 bytes without a NUL is read to its end.
  ddc::Bytes bytes = base.main;
  // The build ends on the last byte of the field. 34 is 0x22, so losing the final digit would give
  // 0x01020003 instead.
  memcpy(&bytes[64], "AAAAAAAAAAAAAAAAA:1.2.34", 24);
  Readers r;
  ASSERT_EQ(DDD_OK, r.LoadBytes(bytes));
  EXPECT_EQ(0x01020022u, r.main.packedVersion);
}

// A truth value with a stored size of 4 still takes one byte; a list of no
// elements keeps no array; a paper without a slot-4 reference reads.
TEST_F(DddVersion, ValueAndListEdges) {
  ddc::Description d = Versioned(0x2000);
  ddc::OptionRecord option;
  option.name = "O";
  option.value = ddc::Value::Bool(true);
  option.value.storedSize = 4;
  // Two different nonzero bytes, so a reader that skipped four bytes for the truth value would be
  // unlikely to return this number.
  option.iconId = 0x4321;
  ddc::Record rec;
  rec.type = 14;
  rec.id = 1;
  rec.body = option;
  d.records.push_back(rec);
  // std::get throws if records[2] is not the paper. The option was appended at the end, so the
  // index still holds.
  std::get<ddc::PaperRecord>(d.records[2].body).slot4 = 0;
  const ddc::Output out = WriteOrDie(d);
  Readers r;
  ASSERT_EQ(DDD_OK, r.Load(out));
  Rec o;
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &r.main, &r.linked, DDD_REC_OPTION, 1, 0, o.out()));
  auto* opt = o.as<DDD_OPTION_RECORD>();
  EXPECT_EQ(DDD_VT_BOOL, opt->value.type);
  EXPECT_EQ(4, opt->value.size);
  // Read as a full DWORD, the value must be exactly 1, so the three bytes above the stored one
  // have to be zero.
  EXPECT_EQ(1u, *static_cast<DWORD*>(opt->value.data));
  EXPECT_EQ(0x4321, opt->iconId);
  // The option above sets no constraints, which makes this the empty list case: a zero count
  // together with a null pointer.
  EXPECT_EQ(0, opt->constraints1.count);
  EXPECT_EQ(nullptr, opt->constraints1.items);

  Rec paper;
  ASSERT_EQ(DDD_OK, DDD_ReadRecord(DDD_MODE_FULL, &r.main, &r.linked, DDD_REC_PAPER, 1, 0, paper.out()));
  // Reference 0 leaves the slot zeroed rather than failing the read, and the flags must still
  // arrive intact.
  EXPECT_EQ(0, paper.as<DDD_PAPER_RECORD>()->slot4.hdr.id);
  EXPECT_EQ(0, paper.as<DDD_PAPER_RECORD>()->slot4.first.cx);
  EXPECT_EQ(0x77, paper.as<DDD_PAPER_RECORD>()->flags);
}

}  // namespace
