// Public and private fields kept in step, and the merge of an
// application's device mode into the driver's, with the sample printer.
#include <cstring>

#include "core/dm_merge.h"
#include "core/dm_rules.h"
#include "dm_defaults_test_support.h"

namespace {

using dm_test::Buffers;
using dm_test::Get;
using dm_test::GetText;
using dm_test::Set;

// ---- single rules (no model) ----

TEST(SyncRules, OutputOptionSummary) {
  // switch 1314, features set to values, 273 afterwards
  const struct {
    int switch1314;
    std::vector<std::pair<DM_FEATURE_ID, int>> set;
    DWORD summary;
  } cases[] = {
      {0, {{274, 0}, {278, 5}}, 7}, {0, {}, 0},           {1, {{280, 1}}, 2},
      {1, {{281, 1}}, 4},           {1, {{275, 1}, {285, 2}}, 5}, {1, {{274, 1}}, 0},
      {0, {{283, 1}}, 0},
  };
  for (const auto& c : cases) {
    Buffers b;
    Set(1314, b.d(), b.s(), c.switch1314);
    for (const auto& f : c.set) Set(f.first, b.d(), b.s(), f.second);
    // The return value only tells whether the summary is non-zero; the summary itself goes to
    // feature 273. Every row starts from zeroed buffers, so features it doesn't name count as 0,
    // and the empty row gives summary 0 and return value 0.
    EXPECT_EQ(c.summary != 0 ? 1 : 0, DM_SummarizeTripleFlags(b.d(), b.s()));
    EXPECT_EQ(c.summary, static_cast<DWORD>(Get(273, b.d(), b.s())));
  }
}

TEST(SyncRules, TrueTypeOptionBothWays) {
  // dmTTOption, 292 before, 292 after (from the public field)
  const int fromPublic[][3] = {{2, 0, 0}, {1, 0, 1}, {3, 1, 2}, {2, 2, 2}, {1, 2, 1}};
  // A public 1 sets 292 to 1, and a public 2 leaves 292 as it was, shown with 0 and with 2. A
  // public 3 turns a stored 1 into 2, but the merge test below expects a stored 0 to stay 0 under
  // option 3, so 3 is not simply another code for 2.
  for (const auto& c : fromPublic) {
    Buffers b;
    Set(17, b.d(), b.s(), c[0]);
    Set(292, b.d(), b.s(), c[1]);
    ASSERT_EQ(1, DM_SyncTrueTypeOption(b.d(), b.s(), DM_TT_FROM_PUBLIC));
    EXPECT_EQ(c[2], Get(292, b.d(), b.s())) << c[0] << ", " << c[1];
  }
  // 292, dmTTOption after
  const int toPublic[][2] = {{1, 1}, {2, 3}, {0, 3}};
  // The way out is not the mirror of the way in: both 2 and 0 are published as 3, so the public
  // field alone can't tell which of them 292 holds.
  for (const auto& c : toPublic) {
    Buffers b;
    Set(292, b.d(), b.s(), c[0]);
    ASSERT_EQ(1, DM_SyncTrueTypeOption(b.d(), b.s(), 0));
    EXPECT_EQ(c[1], Get(17, b.d(), b.s())) << c[0];
  }
}

TEST(SyncRules, ColourAndColourMatching) {
  Buffers b;
  Set(293, b.d(), b.s(), 3);
  ASSERT_EQ(1, DM_SyncIcmMethodField(b.d(), b.s()));
  EXPECT_EQ(2, Get(22, b.d(), b.s()));
  // Feature 6 can be compared whole here because the buffer began zeroed and this rule has marked
  // nothing but its own bit. The colour loop below masks the bit instead.
  EXPECT_EQ(DM_ICMMETHOD, Get(6, b.d(), b.s()));
  Set(293, b.d(), b.s(), 2);
  ASSERT_EQ(1, DM_SyncIcmMethodField(b.d(), b.s()));
  EXPECT_EQ(1, Get(22, b.d(), b.s()));

  // 5202, 270, 345 before; 270 and dmColor after
  const int colour[][5] = {{1, 2, 1, 1, 1}, {0, 2, 1, 2, 2}, {0, 1, 1, 1, 1}, {1, 2, 0, 1, 2}, {0, 1, 2, 1, 2}};
  // Two steps show in the rows. While 5202 is 1, feature 270 is forced to 1. Then dmColor follows
  // the resulting 270 if 345 is 1, and is 2 otherwise: row {1, 2, 0} ends with 270 at 1 but
  // dmColor at 2, because 345 is 0.
  for (const auto& c : colour) {
    Buffers t;
    Set(5202, t.d(), t.s(), c[0]);
    Set(270, t.d(), t.s(), c[1]);
    Set(345, t.d(), t.s(), c[2]);
    ASSERT_EQ(1, DM_SyncColorField(t.d(), t.s()));
    EXPECT_EQ(c[3], Get(270, t.d(), t.s())) << c[0] << c[1] << c[2];
    EXPECT_EQ(c[4], Get(15, t.d(), t.s())) << c[0] << c[1] << c[2];
    EXPECT_EQ(DM_COLOR, Get(6, t.d(), t.s()) & DM_COLOR);
  }
  WORD result = 0;
  EXPECT_EQ(1, DM_ColorFromMode(DMT_UINT8, DMT_UINT8, 0x101, 1, &result)) << "a byte value is its low byte";
  EXPECT_EQ(1, result);
  EXPECT_EQ(0, DM_ColorFromMode(DMT_UINT8, DMT_UINT8, 1, 1, nullptr));
  EXPECT_EQ(0, DM_SyncColorField(b.d(), nullptr)) << "5202 is in the second buffer";
}

TEST(SyncRules, TrayAndPaperSource) {
  // 457, 265, 13 before, 13 after DM_SyncDefaultSource
  const int cases[][4] = {{0, 3, 7, 7}, {2, 3, 7, 7}, {1, 258, 7, 7}, {1, 3, 7, 3}, {3, 257, 1, 257}};
  // With 457 at 0 or 2 the paper source keeps its 7. With 1 the tray in 265 is copied, so 3
  // replaces 7, but tray 258 is not copied. With 3 even tray 257 goes over.
  for (const auto& c : cases) {
    Buffers b;
    Set(457, b.d(), b.s(), c[0]);
    Set(265, b.d(), b.s(), c[1]);
    Set(13, b.d(), b.s(), c[2]);
    ASSERT_EQ(1, DM_SyncDefaultSource(b.d(), b.s()));
    EXPECT_EQ(c[3], Get(13, b.d(), b.s())) << c[0] << ", " << c[1];
  }
}

class CustomSlots : public pcltest::SysRootTest {};

TEST_F(CustomSlots, SlotFeaturesSizesAndNames) {
  DM_FEATURE_ID w = 0, l = 0, n = 0;
  WCHAR name[16] = {};
  // Code 287 is slot 5, counted from 0, so its features are 5889 + 5 for the width, 5909 + 5 for
  // the length and 5929 + 5 for the name. The default name counts from 1, hence Custom6.
  ASSERT_EQ(1, DM_FindCustomPaperSlot(287, DMT_UINT16, &w, &l, &n, name, 16));
  EXPECT_EQ(5894, w);
  EXPECT_EQ(5914, l);
  EXPECT_EQ(5934, n);
  EXPECT_EQ("Custom6", dm_test::U8(name));
  EXPECT_EQ(0, DM_FindCustomPaperSlot(267, DMT_UINT16, &w, &l, &n, nullptr, 0));
  // 0x10000 + 262 is cut to 262 and finds slot 0. DM_CustomPaperSlotOfCode gets the same number as
  // 0x10106 in the rules tests and refuses it, so the two lookups can't be swapped for wide codes.
  // The outputs may all be null when only the answer matters.
  EXPECT_EQ(1, DM_FindCustomPaperSlot(0x10000 + 262, DMT_UINT16, nullptr, nullptr, nullptr, nullptr, 0))
      << "a 16-bit code is its low 16 bits";

  Buffers b;
  Set(5894, b.d(), b.s(), 1200);
  Set(5914, b.d(), b.s(), 1800);
  dm_test::SetText(5934, b.d(), b.s(), "Postcard wide");
  DM_CUSTOM_PAPER paper{};
  WCHAR copy[6] = {};
  // The copy has room for 6 characters, so 5 and the terminator fit, while paper.name still gets
  // the whole name.
  ASSERT_EQ(1, DM_GetCustomPaperSize(b.d(), b.s(), 287, DMT_UINT16, &paper, copy, 6));
  EXPECT_EQ(1200u, paper.width);
  EXPECT_EQ(1800u, paper.length);
  EXPECT_EQ("Postcard wide", dm_test::U8(paper.name));
  EXPECT_EQ("Postc", dm_test::U8(copy)) << "cut to the caller's buffer";
  // Code 256 is the user size, which has no slot, so it fails here even with both buffers. The
  // next call fails for another reason: the slot features are in the second buffer.
  EXPECT_EQ(0, DM_GetCustomPaperSize(b.d(), b.s(), 256, DMT_UINT16, &paper, nullptr, 0));
  EXPECT_EQ(0, DM_GetCustomPaperSize(b.d(), nullptr, 287, DMT_UINT16, &paper, nullptr, 0));
}

// ---- with the sample printer ----

class Merge : public dm_test::SamplePrinterTest {
 protected:
  void SetUp() override {
    // The base class has to be set up first, because Fill works with its model_, which nothing in
    // this class sets. After that each test starts with the driver's own defaults in target_.
    dm_test::SamplePrinterTest::SetUp();
    Fill(&target_);
  }

  // An application's device mode: the public part and `extra` bytes after it.
  static std::vector<uint8_t> Foreign(WORD size = 220, WORD extra = 0, size_t bytes = 0) {
    // The vector is zero-filled, so dmFields marks nothing until a test sets it. A non-zero
    // `bytes` separates the real length from the claimed one: Foreign(188, 0, 220) holds 220 bytes
    // but says dmSize 188.
    std::vector<uint8_t> dm(bytes ? bytes : size + extra);
    // In a DEVMODEW, offset 64 is dmSpecVersion, 68 is dmSize and 70 is dmDriverExtra.
    Put16(dm, 64, 0x401);
    Put16(dm, 68, size);
    Put16(dm, 70, extra);
    return dm;
  }
  static void Put16(std::vector<uint8_t>& dm, size_t at, int value) {
    // A write that doesn't fit is dropped, which lets the tests build device modes too short for
    // their own header. With 71 bytes, dmDriverExtra at 70 would need byte 71 and is left out.
    if (at + 2 > dm.size()) return;
    // The low byte goes first, as in the structure's memory. Negative values keep their 16-bit
    // pattern: -4 becomes FC FF and reads back as -4.
    dm[at] = static_cast<uint8_t>(value);
    dm[at + 1] = static_cast<uint8_t>(value >> 8);
  }
  static void Put32(std::vector<uint8_t>& dm, size_t at, DWORD value) {
    if (at + 4 > dm.size()) return;
    for (int i = 0; i < 4; ++i) dm[at + i] = static_cast<uint8_t>(value >> (8 * i));
  }
  static void PutName(std::vector<uint8_t>& dm, size_t at, const std::u16string& name) {
    // No terminator is written; the name ends because Foreign zero-filled the rest.
    for (size_t i = 0; i < name.size() && at + 2 * i + 1 < dm.size(); ++i) Put16(dm, at + 2 * i, name[i]);
  }
  int MergeIn(const std::vector<uint8_t>& source, int operation = DM_OP_CHECK, size_t bytes = SIZE_MAX) {
    // SIZE_MAX stands for the whole vector, so that 0 stays usable as a real length. target_ is
    // not refilled here: what one merge writes is still there for the next, and a test that needs
    // the defaults again calls Fill itself.
    return DM_MergeDevmode(model_, target_.d(), source.data(),
                           static_cast<DWORD>(bytes == SIZE_MAX ? source.size() : bytes), target_.s(), printer_,
                           operation);
  }

  Buffers target_;
};

// DEVMODEW offsets.
enum : size_t {
  // The fields from kOrientation to kCollate are 16 bits wide and written with Put16. kFields and
  // those from kIcmIntent on are 32 bits wide and need Put32. Length comes before width in the
  // structure.
  kFields = 72, kOrientation = 76, kPaperSize = 78, kPaperLength = 80, kPaperWidth = 82, kScale = 84,
  kCopies = 86, kSource = 88, kQuality = 90, kColor = 92, kDuplex = 94, kYRes = 96, kTT = 98, kCollate = 100,
  kFormName = 102, kIcmIntent = 192, kMedia = 196, kDither = 200,
};

TEST_F(Merge, TakesTheMarkedFieldsThatTheModelAccepts) {
  std::vector<uint8_t> in = Foreign();
  Put32(in, kFields, DM_ORIENTATION | DM_COPIES | DM_DUPLEX | DM_COLLATE | DM_TTOPTION | DM_PAPERSIZE);
  Put16(in, kOrientation, 2);
  Put16(in, kCopies, 3);
  Put16(in, kDuplex, 2);
  Put16(in, kCollate, 0);
  Put16(in, kTT, 3);
  Put16(in, kPaperSize, 1);  // Letter
  Put16(in, kScale, 50);     // not marked: not taken
  Put16(in, kSource, 4);
  ASSERT_EQ(1, MergeIn(in));
  EXPECT_EQ(2, Get(7, target_.d(), target_.s()));
  EXPECT_EQ(3, Get(12, target_.d(), target_.s()));
  EXPECT_EQ(2, Get(16, target_.d(), target_.s()));
  EXPECT_EQ(0, Get(18, target_.d(), target_.s()));
  EXPECT_EQ(3, Get(17, target_.d(), target_.s()));
  EXPECT_EQ(0, Get(292, target_.d(), target_.s())) << "no font substitution was set: it stays off";
  EXPECT_EQ(100, Get(11, target_.d(), target_.s()));
  EXPECT_EQ(7, Get(13, target_.d(), target_.s()));
  // The paper comes from the spooler's form of that number.
  EXPECT_EQ(1, Get(8, target_.d(), target_.s()));
  // Only dmPaperSize was marked, yet width, length and form name change with it. Letter is 215.9
  // by 279.4 mm, and these fields count tenths of a millimetre.
  EXPECT_EQ(2159, Get(10, target_.d(), target_.s()));
  EXPECT_EQ(2794, Get(9, target_.d(), target_.s()));
  EXPECT_EQ("Letter", GetText(19, target_.d(), target_.s()));
  const DWORD fields = static_cast<DWORD>(Get(6, target_.d(), target_.s()));
  // The source marks neither DM_COLOR nor DM_ICMMETHOD. The defaults in feature 6, 0x0781FF13,
  // already hold every bit of this list, so the loop shows that a merge does not clear the
  // target's marks.
  for (DWORD bit : {DM_ORIENTATION, DM_COPIES, DM_DUPLEX, DM_COLLATE, DM_TTOPTION, DM_PAPERSIZE, DM_COLOR,
                    DM_ICMMETHOD}) {
    EXPECT_EQ(bit, fields & bit) << std::hex << bit;
  }
  EXPECT_EQ(1, DM_ValidateIdentity(model_, target_.d(), target_.s())) << "the target stays the driver's own";
}

TEST_F(Merge, ValuesTheChecksRefuseAreLeftOut) {
  // feature, offset, value refused
  const struct {
    DM_FEATURE_ID id;
    size_t at;
    DWORD bit;
    int value;
  } cases[] = {
      {7, kOrientation, DM_ORIENTATION, 5}, {12, kCopies, DM_COPIES, 0}, {12, kCopies, DM_COPIES, -2},
      {11, kScale, DM_SCALE, 0},            {16, kDuplex, DM_DUPLEX, 7}, {17, kTT, DM_TTOPTION, 9},
      {18, kCollate, DM_COLLATE, 3},        {13, kSource, DM_DEFAULTSOURCE, 99},
  };
  for (const auto& c : cases) {
    Fill(&target_);
    const int64_t before = Get(c.id, target_.d(), target_.s());
    std::vector<uint8_t> in = Foreign();
    Put32(in, kFields, c.bit);
    Put16(in, c.at, c.value);
    // A refused value is no failure of the merge: the call still returns 1 and only that field
    // keeps its old content. The operation matters, since source 99 is refused as a stored value
    // but passes the check of incoming ones.
    ASSERT_EQ(1, MergeIn(in)) << "feature " << c.id;
    EXPECT_EQ(before, Get(c.id, target_.d(), target_.s())) << "feature " << c.id << " = " << c.value;
  }
  // Under operation 16 a source above the model's maximum copies is taken.
  Fill(&target_);
  std::vector<uint8_t> in = Foreign();
  Put32(in, kFields, DM_COPIES);
  Put16(in, kCopies, 2000);
  // The first merge must leave copies at the default 1, because the second one runs on the same
  // target without a refill. 2000 then gets in only through the change of operation.
  ASSERT_EQ(1, MergeIn(in, DM_OP_CHECK));
  EXPECT_EQ(1, Get(12, target_.d(), target_.s()));
  ASSERT_EQ(1, MergeIn(in, DM_OP_CHECK_INPUT));
  EXPECT_EQ(2000, Get(12, target_.d(), target_.s()));
}

TEST_F(Merge, OlderDeviceModesLackTheColourMatchingAndMediaFields) {
  // dmSize, media / intent / dither taken
  const struct {
    WORD size;
    bool icm;
  } cases[] = {{188, false}, {211, false}, {212, true}, {220, true}};
  for (const auto& c : cases) {
    Fill(&target_);
    // A field not taken keeps the target's own value (the model's default).
    const int64_t intent = Get(23, target_.d(), target_.s());
    // All 220 bytes are present in each case and only dmSize differs, so the cut at 212 depends on
    // the claimed size and not on the length passed. With 211 the three values are in the buffer
    // but ignored, while the orientation is still taken.
    std::vector<uint8_t> in = Foreign(c.size, 0, 220);
    Put32(in, kFields, DM_ORIENTATION | DM_ICMINTENT | DM_MEDIATYPE | DM_DITHERTYPE);
    Put16(in, kOrientation, 2);
    Put32(in, kIcmIntent, 3);
    Put32(in, kMedia, 2);
    Put32(in, kDither, 4);
    ASSERT_EQ(1, MergeIn(in, DM_OP_CHECK_INPUT, 220)) << c.size;
    EXPECT_EQ(2, Get(7, target_.d(), target_.s())) << c.size;
    EXPECT_EQ(c.icm ? 3 : intent, Get(23, target_.d(), target_.s())) << c.size;
    EXPECT_EQ(c.icm ? 2 : 0, Get(24, target_.d(), target_.s())) << c.size;
    EXPECT_EQ(c.icm ? 4 : 0, Get(25, target_.d(), target_.s())) << c.size;
  }
}

TEST_F(Merge, TooShortADeviceModeMergesNothingButTheEnforcedRecordsStillApply) {
  // The defaults set 4103 to 1. Clearing it first makes the 1 at the end proof that the enforced
  // records were applied during this merge.
  Set(4103, target_.d(), target_.s(), 0);  // the administrator enforces the duplex unit
  // Orientation at 76 and copies at 86 both lie within 156 bytes, yet neither is taken: the size
  // is judged for the public part as a whole, not field by field.
  std::vector<uint8_t> in = Foreign(156);
  Put32(in, kFields, DM_ORIENTATION | DM_COPIES);
  Put16(in, kOrientation, 2);
  Put16(in, kCopies, 5);
  ASSERT_EQ(1, MergeIn(in));
  EXPECT_EQ(1, Get(7, target_.d(), target_.s()));
  EXPECT_EQ(1, Get(12, target_.d(), target_.s()));
  EXPECT_EQ(1, Get(4103, target_.d(), target_.s()));
}

TEST_F(Merge, ClaimsBeyondTheBytesPassedAreRefused) {
  // bytes passed, dmSize, dmDriverExtra, result
  const struct {
    size_t bytes;
    WORD size, extra;
    int result;
  } cases[] = {
      {220, 220, 0, 1},        {220, 220, 1, 0},          {219, 220, 0, 0},        {220, 212, 8, 1},
      {1604, 220, 1384, 1},    {1603, 220, 1384, 0},      {300, 220, 1384, 0},     {5896, 220, 5676, 1},
      {1000, 0xFFFF, 0xFFFF, 0}, {1000, 0xFFFF, 0, 0},    {1000, 10, 0xFFFF, 0},   {72, 60, 0, 1},
      {71, 60, 0, 0},          {0, 0, 0, 0},
  };
  // At least 72 bytes are needed, enough to read dmSize and dmDriverExtra, and the sum of the two
  // may not exceed the bytes passed: 220 + 1384 = 1604 is accepted with 1604 bytes and refused
  // with 1603. The sum needs more than 16 bits. 10 + 65535 is 65545, which would wrap to 9 and
  // seem to fit into 1000.
  for (const auto& c : cases) {
    Fill(&target_);
    // The input is exactly the bytes passed, so that any read past them is
    // caught by the sanitizer build.
    std::vector<uint8_t> in(c.bytes);
    Put16(in, 68, c.size);
    Put16(in, 70, c.extra);
    Put32(in, kFields, DM_ORIENTATION);
    Put16(in, kOrientation, 2);
    // An empty vector may give a null pointer, and a null source counts as nothing to merge and
    // succeeds, as MissingBuffers shows. The real address makes sure the refusal comes from the
    // byte count.
    const void* data = c.bytes ? in.data() : target_.d();  // a real address even for no bytes
    EXPECT_EQ(c.result, DM_MergeDevmode(model_, target_.d(), data, static_cast<DWORD>(c.bytes), target_.s(),
                                        printer_, DM_OP_CHECK))
        << c.bytes << " bytes, dmSize " << c.size << ", dmDriverExtra " << c.extra;
    if (c.result == 0) {
      EXPECT_EQ(1, Get(7, target_.d(), target_.s())) << "a refused device mode changes nothing";
    }
  }
}

TEST_F(Merge, ADeviceModeOfTheDriverBringsItsPrivatePart) {
  Buffers own;
  Fill(&own);
  Set(295, own.d(), own.s(), 4);      // pages per sheet: private
  Set(11, own.d(), own.s(), 50);
  // This overwrites all of dmFields, so the scale is the only public field that the source marks.
  Set(6, own.d(), own.s(), DM_SCALE);
  std::vector<uint8_t> in(own.dm.begin(), own.dm.begin() + DM_AREA0_SIZE);
  // Switch 1324 off: the scale of the driver's own device mode is not taken.
  ASSERT_EQ(1, MergeIn(in));
  EXPECT_EQ(4, Get(295, target_.d(), target_.s()));
  EXPECT_EQ(100, Get(11, target_.d(), target_.s()));
  Set(1324, own.d(), own.s(), 1);
  // `in` is a copy, so the change to switch 1324 reaches the merge only after copying again. The
  // switch is read from the source here, as the target's own is never touched.
  in.assign(own.dm.begin(), own.dm.begin() + DM_AREA0_SIZE);
  ASSERT_EQ(1, MergeIn(in));
  EXPECT_EQ(50, Get(11, target_.d(), target_.s()));
  EXPECT_EQ(DM_SCALE, Get(6, target_.d(), target_.s()) & DM_SCALE);
  // A foreign device mode with the same bytes behind its public part brings
  // none of them.
  Fill(&target_);
  // Changing the model name is enough to make the device mode foreign; its sizes and version still
  // match the driver's.
  dm_test::SetText(259, own.d(), own.s(), "Another model");
  in.assign(own.dm.begin(), own.dm.begin() + DM_AREA0_SIZE);
  ASSERT_EQ(1, MergeIn(in));
  EXPECT_EQ(1, Get(295, target_.d(), target_.s()));
  EXPECT_EQ("OC-MFP C45", GetText(259, target_.d(), target_.s()));
}

TEST_F(Merge, ResolutionByOperation) {
  // operation, dmPrintQuality, dmYResolution, target's 20 and 21 afterwards
  const struct {
    int op, quality, y;
    int after20, after21;
  } cases[] = {
      {DM_OP_CHECK_INPUT, 1200, 1200, 1200, 1200}, {DM_OP_CHECK_INPUT, -4, 600, 600, 600},
      {DM_OP_CHECK_INPUT, 300, 150, 300, 300},     {DM_OP_CHECK, 1200, 1200, 1200, 1200},
      {DM_OP_CHECK, 300, 300, 600, 600},  // not an option of the model
  };
  // The default pair is 0x02580258, 600 in both halves, so 600 afterwards can mean nothing was
  // taken, as in the last row. A negative quality such as -4 is not a number of dots, and the y
  // value serves for both. A positive quality wins over y: 300 and 150 give 300 twice.
  for (const auto& c : cases) {
    Fill(&target_);
    std::vector<uint8_t> in = Foreign();
    Put32(in, kFields, DM_PRINTQUALITY | DM_YRESOLUTION);
    Put16(in, kQuality, c.quality);
    Put16(in, kYRes, c.y);
    ASSERT_EQ(1, MergeIn(in, c.op));
    EXPECT_EQ(c.after20, Get(20, target_.d(), target_.s())) << c.op << " " << c.quality;
    EXPECT_EQ(c.after21, Get(21, target_.d(), target_.s())) << c.op << " " << c.quality;
  }
}

TEST_F(Merge, PapersByNameAndUserSizes) {
  // By name: the spooler's form of that name.
  std::vector<uint8_t> in = Foreign();
  Put32(in, kFields, DM_FORMNAME);
  PutName(in, kFormName, u"legal");
  // The name is given in lower case and still finds the form Legal, code 5, with its length of
  // 355.6 mm.
  ASSERT_EQ(1, MergeIn(in));
  EXPECT_EQ(5, Get(8, target_.d(), target_.s()));
  EXPECT_EQ(3556, Get(9, target_.d(), target_.s()));

  // A user size within the custom limits and of no form: the user size.
  Fill(&target_);
  in = Foreign();
  Put32(in, kFields, DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH);
  Put16(in, kPaperSize, 256);
  Put16(in, kPaperWidth, 1234);
  Put16(in, kPaperLength, 1777);
  ASSERT_EQ(1, MergeIn(in));
  EXPECT_EQ(256, Get(8, target_.d(), target_.s()));
  EXPECT_EQ(1234, Get(10, target_.d(), target_.s()));
  EXPECT_EQ(1777, Get(9, target_.d(), target_.s()));
  const DWORD fields = static_cast<DWORD>(Get(6, target_.d(), target_.s()));
  // The defaults in feature 6 lack the length and width bits and have DM_FORMNAME, so for a user
  // size the merge both sets the first two and clears the last.
  EXPECT_EQ(static_cast<DWORD>(DM_PAPERLENGTH | DM_PAPERWIDTH), fields & (DM_PAPERLENGTH | DM_PAPERWIDTH));
  EXPECT_EQ(0u, fields & DM_FORMNAME);

  // A user size of a form's size is that form.
  Fill(&target_);
  // `in` still carries code 256; only the measurements change, to 210 by 297 mm, and those alone
  // turn the paper into A4.
  Put16(in, kPaperWidth, 2100);
  Put16(in, kPaperLength, 2970);
  ASSERT_EQ(1, MergeIn(in));
  EXPECT_EQ(9, Get(8, target_.d(), target_.s()));
  EXPECT_EQ("A4", GetText(19, target_.d(), target_.s()));

  // Outside the limits and of no form: the target keeps its paper.
  Fill(&target_);
  // Paper 5 differs from the default 9, so a kept paper can be told from one reset to the default.
  Set(8, target_.d(), target_.s(), 5);
  Put16(in, kPaperWidth, 10000);
  Put16(in, kPaperLength, 10000);
  ASSERT_EQ(1, MergeIn(in));
  EXPECT_EQ(5, Get(8, target_.d(), target_.s()));
}

TEST_F(Merge, TheAdministratorsRulesInTheTracedMerge) {
  // collate.merge=1 in the sample's settings: with the form database mode on
  // the collate field is taken even when the source does not mark it.
  std::vector<uint8_t> in = Foreign();
  Put32(in, kFields, DM_ORIENTATION);
  Put16(in, kOrientation, 2);
  Put16(in, kCollate, 0);
  auto traced = [&]() {
    return DM_MergeDevmodeTraced(model_, target_.d(), in.data(), static_cast<DWORD>(in.size()), target_.s(),
                                 printer_, DM_OP_CHECK);
  };
  ASSERT_EQ(1, traced());
  EXPECT_EQ(1, Get(18, target_.d(), target_.s())) << "enforcement off";
  Fill(&target_);
  // The mode is switched on in the target, not in the source. The refill before it also takes back
  // the orientation that the first merge changed, so the last check is about the second merge.
  Set(5201, target_.d(), target_.s(), 1);
  ASSERT_EQ(1, traced());
  EXPECT_EQ(0, Get(18, target_.d(), target_.s())) << "enforcement on";
  EXPECT_EQ(2, Get(7, target_.d(), target_.s()));
}

TEST_F(Merge, MissingBuffers) {
  std::vector<uint8_t> in = Foreign();
  EXPECT_EQ(0, DM_MergeDevmode(model_, nullptr, in.data(), 220, target_.s(), printer_, DM_OP_CHECK));
  EXPECT_EQ(0, DM_MergeDevmode(model_, target_.d(), in.data(), 220, nullptr, printer_, DM_OP_CHECK));
  // A null source with length 0 is accepted as nothing to merge, while both target buffers are
  // required.
  EXPECT_EQ(1, DM_MergeDevmode(model_, target_.d(), nullptr, 0, target_.s(), printer_, DM_OP_CHECK));
}

TEST_F(Merge, HalfTheLongerSideOfTheOutputPaper) {
  // output paper (262), custom sizes, offset 478, result
  Set(1863, target_.d(), target_.s(), 1000);
  Set(1864, target_.d(), target_.s(), 3000);
  Set(5890, target_.d(), target_.s(), 2500);  // slot 1 (263): width
  Set(5910, target_.d(), target_.s(), 1200);
  // Code 256 takes 1863 and 1864, so 3000 / 2 = 1500. Code 263 is slot 1, where the width 2500 is
  // the longer side and gives 1250. Letter's 2794 gives 1397.
  const std::pair<int, LONG> cases[] = {{267, 1485}, {8, 2100}, {256, 1500}, {263, 1250}, {1, 1397}};
  for (const auto& c : cases) {
    Set(262, target_.d(), target_.s(), c.first);
    LONG half = 0;
    ASSERT_EQ(1, DM_GetPaperHalfLongSide(target_.d(), target_.s(), model_, nullptr, 0, &half)) << c.first;
    EXPECT_EQ(c.second, half) << c.first;
    // The offset is subtracted after halving: 1485 - 85 = 1400. 478 stays at 85 in the later
    // rounds, where DM_GetPaperHalfLongSide must still return the plain half.
    Set(478, target_.d(), target_.s(), 85);
    ASSERT_EQ(1, DM_GetHalfLongSideLessOffset(target_.d(), target_.s(), model_, nullptr, &half));
    EXPECT_EQ(c.second - 85, half) << c.first;
  }
  Set(262, target_.d(), target_.s(), 4);  // no paper of that code
  LONG half = 0;
  EXPECT_EQ(0, DM_GetPaperHalfLongSide(target_.d(), target_.s(), model_, nullptr, 0, &half));
}

TEST_F(Merge, FormNameFollowsThePaper) {
  // A custom slot's code: its name.
  dm_test::SetText(5929, target_.d(), target_.s(), "Labels");
  // Code 262 is slot 0, whose name is feature 5929.
  Set(8, target_.d(), target_.s(), 262);
  ASSERT_EQ(1, DM_SyncFormName(model_, printer_, target_.d(), target_.s()));
  EXPECT_EQ("Labels", GetText(19, target_.d(), target_.s()));
  // A built-in form: the paper fields of the form.
  Set(8, target_.d(), target_.s(), 11);
  ASSERT_EQ(1, DM_SyncFormName(model_, printer_, target_.d(), target_.s()));
  EXPECT_EQ("A5", GetText(19, target_.d(), target_.s()));
  EXPECT_EQ(1480, Get(10, target_.d(), target_.s()));
}

}  // namespace
