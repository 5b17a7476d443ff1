// The device-mode services of the item lists: the field set the model
// allows on each system class, the field synchronisations, the enforced
// colour mode and media type, the application profile, the copy of the
// private part, and whether spooler forms are usable for the sample
// printer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "capabilities_test_support.h"
#include "core/admin_settings.h"
#include "core/item_lists.h"
#include "core/value_access.h"
#include "ddd_model_test_support.h"

namespace {

using caps_test::Prepared;
using caps_test::SampleCaps;
using model_test::U8;

// Expected in each accepted row whose mask is 1, 2 or 3. The eleven flags add up to 0xFF13; a row
// adds DM_FORMNAME (0x10000) or kIcmFields (0x7800000) to them, so a wrong result printed in hex
// shows which group differs.
const DWORD kBaseFields = DM_ORIENTATION | DM_PAPERSIZE | DM_SCALE | DM_COPIES | DM_DEFAULTSOURCE | DM_PRINTQUALITY |
                          DM_COLOR | DM_DUPLEX | DM_YRESOLUTION | DM_TTOPTION | DM_COLLATE;
// Kept apart from the base fields because three things switch this group in the table: the system
// version, the mask and header field 7 of the model.
const DWORD kIcmFields = DM_ICMMETHOD | DM_ICMINTENT | DM_MEDIATYPE | DM_DITHERTYPE;

// Reads any feature as an unsigned 32-bit number, whatever type it was stored with, so that
// results compare with literals such as 7u. A negative value would appear here as a large number.
DWORD Number(const void* devmode, const void* second, DM_FEATURE_ID id) {
  return static_cast<DWORD>(DM_GetIntValue(devmode, second, id, DMT_UINT32));
}

// Adds nothing of its own; the test needs root_ and Open from the base to pretend to be a given
// system and to open a model built for that row.
class FieldSupport : public model_test::ModelTest {};

TEST_F(FieldSupport, TheFieldSetOfEachSystemClass) {
  const struct {
    const char* platform;
    const char* version;
    uint32_t field7;
    DWORD mask;
    // The expected return value. When it is 0 the field mask is not compared, so the 0 in the
    // fields column of that row is just a filler.
    int ok;
    DWORD fields;
  } cases[] = {
      // Windows 95: no form name; no colour matching and media fields on a
      // system that does not know them.
      {"1", "4.0.950", 1, 1, 1, kBaseFields},
      {"1", "4.10.1998", 1, 1, 1, kBaseFields | kIcmFields},
      {"2", "4.0.1381", 1, 1, 1, kBaseFields | DM_FORMNAME},
      {"2", "10.0.19045", 1, 1, 1, kBaseFields | DM_FORMNAME | kIcmFields},
      {"2", "10.0.19045", 1, 2, 1, kBaseFields | DM_FORMNAME | kIcmFields},
      // Only the ICM and media rows carry bit 4.
      {"2", "10.0.19045", 1, 4, 1, kIcmFields},
      // A model whose header field 7 is 0 has no ICM and media fields.
      {"2", "10.0.19045", 0, 3, 1, kBaseFields | DM_FORMNAME},
      // Windows NT 3.51 is none of the four classes.
      {"2", "3.51.1057", 1, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.platform << "/" << c.version << " field7 " << c.field7 << " mask " << c.mask);
    root_.Set("os_platform", c.platform);
    root_.Set("os_version", c.version);
    // The rows run in one process, so the state is reset after the new platform values are set and
    // before the model is opened. Otherwise a row could still be answered for the system of the
    // row before.
    core_util::ResetProcessState();
    model_test::Builder b;
    // Replaces the whole number list of header field 7 with one number, so the model differs
    // between rows in this field alone.
    b.d.fields[7].numbers = {c.field7};
    model_test::Model m(Open(b));
    ASSERT_NE(nullptr, m.m);
    // A start value that matches no expected mask: a call that reports success without writing the
    // result fails the comparison below.
    DWORD fields = 0xDEAD;
    EXPECT_EQ(c.ok, DM_GetSupportedFields(m.m, &fields, c.mask));
    if (c.ok) {
      EXPECT_EQ(c.fields, fields) << std::hex << fields;
    }
  }
  EXPECT_EQ(0, DM_GetSupportedFields(nullptr, nullptr, 1));
}

TEST(FieldSync, ScaleAndPaperDimensionFieldsFollowTheirSwitches) {
  void* devmode = DM_AllocDevmode(DM_KIND_FULL);
  // Each row pairs a switch feature with the function that carries it into the field mask (feature
  // 6) and with the bits that function is responsible for. The function pointer lets both run
  // through the same steps.
  const struct {
    DM_FEATURE_ID feature;
    int (*sync)(void*);
    DWORD bits;
  } cases[] = {{1324, DM_SyncScaleField, DM_SCALE}, {1331, DM_SyncPaperDimFields, DM_PAPERLENGTH | DM_PAPERWIDTH}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.feature);
    // The mask starts with one unrelated bit. DM_COPIES must survive both calls, which shows that
    // a synchronisation changes its own bits and does not rewrite the mask.
    ASSERT_EQ(DMR_OK, DM_SetValueTyped(devmode, nullptr, 6, DMT_UINT32, DM_COPIES));
    ASSERT_EQ(DMR_OK, DM_SetValueTyped(devmode, nullptr, c.feature, DMT_INT32, 1));
    EXPECT_EQ(1, c.sync(devmode));
    EXPECT_EQ(DM_COPIES | c.bits, Number(devmode, nullptr, 6));
    // This half depends on the one before: the bits were set by the first call, so switching the
    // feature off now proves that they are cleared again and not merely left unset.
    ASSERT_EQ(DMR_OK, DM_SetValueTyped(devmode, nullptr, c.feature, DMT_INT32, 0));
    EXPECT_EQ(1, c.sync(devmode));
    EXPECT_EQ(static_cast<DWORD>(DM_COPIES), Number(devmode, nullptr, 6));
    EXPECT_EQ(0, c.sync(nullptr));
  }
  GlobalFree(devmode);
}

TEST(PrivatePart, CopiedWithTheTargetsOwnLayoutWord) {
  std::vector<BYTE> source(DM_FULL_SIZE, 0), target(DM_FULL_SIZE, 0);
  // Multiplying by 7 modulo 256 gives neighbouring bytes different values and repeats after 256
  // bytes, so a copy that is shifted by a few bytes shows up. The fill has to come before feature
  // 258 is stored, or it would overwrite that value.
  for (size_t i = 0; i < DM_FULL_SIZE; ++i) source[i] = static_cast<BYTE>(i * 7);
  // The two buffers get different values in feature 258, so the test can tell which one survived
  // the copy: 1111 would mean the source's, 8642 the target's.
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(source.data(), nullptr, 258, DMT_UINT16, 1111));
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(target.data(), nullptr, 258, DMT_UINT16, 8642));
  ASSERT_EQ(1, DM_CopyPrivatePart(target.data(), source.data()));
  EXPECT_EQ(8642u, Number(target.data(), nullptr, 258));
  // Everything else of the private part is the source's; the public part
  // and the extension stay.
  std::vector<BYTE> expected(source);
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(expected.data(), nullptr, 258, DMT_UINT16, 8642));
  // The private part runs from byte 220 up to and including byte 1603, 1384 bytes in all. The
  // expected image is the source with the target's own value of feature 258 put back.
  EXPECT_EQ(0, std::memcmp(&expected[220], &target[220], 1604 - 220));
  // Bytes 219 and 1604 are the direct neighbours of the copied range. The source holds 253 and 220
  // there, so a copy one byte too long at either end would leave a value other than 0.
  for (size_t i : {size_t{0}, size_t{219}, size_t{1604}, size_t{5871}}) EXPECT_EQ(0, target[i]) << i;
  EXPECT_EQ(0, DM_CopyPrivatePart(nullptr, source.data()));
}

// Takes printer_ from the base. Each test builds a Prepared on it, which supplies the device mode,
// the second buffer and the model that belong together.
class SampleDevmode : public SampleCaps {};

TEST_F(SampleDevmode, CollateFieldFollowsTheCollationSupport) {
  Prepared q(printer_);
  ASSERT_TRUE(q.ok());
  // The disk value goes into feature 4099; fields is the mask in feature 6 before the call and
  // expected is the whole mask after it. The last row shows that DM_COPIES stays when DM_COLLATE
  // is taken out.
  const struct {
    DWORD disk, fields, expected;
  } cases[] = {
      {1, 0, DM_COLLATE},  // the hard disk collates: support 1
      {0, DM_COLLATE, 0},  // nothing collates: support 3
      {0, DM_COLLATE | DM_COPIES, DM_COPIES},
  };
  for (const auto& c : cases) {
    // The inputs are written anew for each row because the buffers are shared by the loop.
    // Features 1344 and 4123 are held at 0, so the difference in collation support comes from
    // feature 4099.
    ASSERT_EQ(DMR_OK, DM_SetValueTyped(q.devmode, q.second, 4099, DMT_INT32, c.disk));
    ASSERT_EQ(DMR_OK, DM_SetValueTyped(q.devmode, q.second, 1344, DMT_INT32, 0));
    ASSERT_EQ(DMR_OK, DM_SetValueTyped(q.devmode, q.second, 4123, DMT_INT32, 0));
    ASSERT_EQ(DMR_OK, DM_SetValueTyped(q.devmode, q.second, 6, DMT_UINT32, c.fields));
    // Returns 1 whether the bit is added or removed; the result is to be read from the mask, not
    // from the return value.
    EXPECT_EQ(1, DM_UpdateCollateField(q.devmode, q.second, q.model));
    EXPECT_EQ(c.expected, Number(q.devmode, q.second, 6));
  }
}

TEST_F(SampleDevmode, EnforcedColourModeAndMediaType) {
  Prepared q(printer_);
  ASSERT_TRUE(q.ok());
  // The test writes through this pointer further down, so it stops here if the model carries no
  // enforcement data.
  ASSERT_NE(nullptr, q.model->enforcement);
  // The sample enforces neither: nothing changes.
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(q.devmode, q.second, 270, DMT_UINT16, 7));
  // Feature 270 was set to 7, a value that no row below expects. Both calls report success
  // although they have nothing to enforce, and the 7 must still be there afterwards.
  EXPECT_TRUE(DM_ApplyEnforcedColorMode(q.model, q.devmode, q.second));
  EXPECT_TRUE(DM_ApplyEnforcedMediaType(q.model, q.devmode, q.second));
  EXPECT_EQ(7u, Number(q.devmode, q.second, 270));

  // With dmColor 2 (colour) the enforcement mode decides: mode 2 gives colour mode 0, modes 1 and
  // 3 give 2. With dmColor 1 (monochrome) the result is 1 in both modes tried.
  const struct {
    SHORT mode;
    SHORT color;
    DWORD colorMode;
  } colours[] = {{2, 2, 0}, {1, 2, 2}, {3, 2, 2}, {2, 1, 1}, {1, 1, 1}};
  for (const auto& c : colours) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " dmColor " << c.color);
    // Changes the opened model itself, so the setting stays in force for later calls until the
    // next row overwrites it.
    q.model->enforcement->items[DME_ITEM_COLOR].mode = c.mode;
    ASSERT_EQ(DMR_OK, DM_SetValueTyped(q.devmode, q.second, 15, DMT_INT16, c.color));
    EXPECT_TRUE(DM_ApplyEnforcedColorMode(q.model, q.devmode, q.second));
    EXPECT_EQ(c.colorMode, Number(q.devmode, q.second, 270));
  }
  q.model->enforcement->items[DME_ITEM_MEDIA].merge = 1;
  // 0x10003 is 0x10000 + 3. Features 388 and 453 both come out as 3, so the upper part of the
  // value in feature 24 is not carried over.
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(q.devmode, q.second, 24, DMT_UINT32, 0x10003));
  EXPECT_TRUE(DM_ApplyEnforcedMediaType(q.model, q.devmode, q.second));
  EXPECT_EQ(3u, Number(q.devmode, q.second, 388));
  EXPECT_EQ(3u, Number(q.devmode, q.second, 453));
  // Without a model the call reports failure, unlike the case above where the model is there but
  // enforces nothing.
  EXPECT_FALSE(DM_ApplyEnforcedMediaType(nullptr, q.devmode, q.second));
}

TEST_F(SampleDevmode, FormsUsableForTheModel) {
  Prepared q(printer_);
  ASSERT_TRUE(q.ok());
  // A form of the user's with A4's size, and one of a size the model lacks.
  for (const auto& f :
       {std::make_pair(u"Office A4", SIZEL{210000, 297000}), std::make_pair(u"Odd size", SIZEL{123000, 456000})}) {
    // The form structure takes a pointer to writable characters, so the literal is copied into a
    // string that lives until AddFormW has returned.
    std::u16string name = f.first;
    // Form sizes are in thousandths of a millimetre: 210000 is 210 mm. The paper key below counts
    // in tenths, so the same edge is 2100 there. The printable rectangle covers the full sheet.
    FORM_INFO_1W form{FORM_USER, &name[0], f.second, {0, 0, f.second.cx, f.second.cy}};
    ASSERT_TRUE(AddFormW(printer_, 1, reinterpret_cast<LPBYTE>(&form)));
  }
  const struct {
    WORD code;
    const char16_t* name;
    WORD width, length;
    int usable;
    // The call may rewrite the key. "Office A4" is not a model paper name, but 2100 x 2970 matches
    // A4, so the key leaves with the name "A4". In the other rows the name is unchanged, also when
    // the form is refused.
    const char* nameAfter;
  } cases[] = {
      {9, u"", 0, 0, 1, ""},                        // the built-in A4 form
      {0, u"envelope dl", 0, 0, 1, "envelope dl"},  // a model paper of that name
      {0, u"Office A4", 2100, 2970, 1, "A4"},       // a model paper of its size
      {0, u"Odd size", 1230, 4560, 0, "Odd size"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(U8(c.name));
    DM_PAPER_KEY key{};
    key.paperCode = c.code;
    key.width = c.width;
    key.length = c.length;
    std::u16string n = c.name;
    // The key starts zeroed, so a name shorter than the field is followed by zeros. The second
    // bound keeps a long name inside the array.
    for (size_t i = 0; i < n.size() && i < DM_PAPER_KEY_NAME_CHARS; ++i) key.name[i] = n[i];
    EXPECT_EQ(c.usable, DM_IsFormUsable(q.model, q.devmode, q.second, printer_, &key) != 0);
    EXPECT_EQ(c.nameAfter, U8(key.name));
  }
}

TEST_F(SampleDevmode, CandidateFormsByNameAndByCode) {
  Prepared q(printer_);
  ASSERT_TRUE(q.ok());
  std::u16string odd = u"Odd size";
  FORM_INFO_1W added{FORM_USER, &odd[0], {123000, 456000}, {0, 0, 123000, 456000}};
  ASSERT_TRUE(AddFormW(printer_, 1, reinterpret_cast<LPBYTE>(&added)));
  FORM_INFO_1W* forms = nullptr;
  DWORD count = 0;
  ASSERT_EQ(DM_FORM_OK, DM_EnumForms(printer_, &forms, nullptr, &count));
  // The checks below rely on a populated list: index 8 is used for A4, and the added form has to
  // come after it.
  ASSERT_GT(count, 9u);
  // The form just added is taken to be the last one enumerated, which is why this index is
  // computed right after the enumeration.
  const DWORD oddIndex = count - 1;
  // Candidates are zero-based indexes into forms, while form numbers start at 1: A4 is index 8 and
  // number 9, Envelope DL index 26 and number 27. The last entry points beyond the list and must
  // not be matched.
  const DWORD all[] = {0, 8, 26, oddIndex, count + 5};  // Letter, A4, Envelope DL, the added form, none
  // A form is taken when it is among the candidates, fits the key by the chosen method and is also
  // a paper of the model. Code 2 fails on the first condition, since index 1 is not in the
  // candidate list; "Odd size" fails on the last.
  const struct {
    int method;
    WORD code;
    const char16_t* name;
    int taken;
    WORD number;
  } cases[] = {
      {DM_MATCH_BY_NAME, 0, u"a4", 1, 9},
      {DM_MATCH_BY_NAME, 0, u"ENVELOPE DL", 1, 27},
      {DM_MATCH_BY_NAME, 0, u"Odd size", 0, 0},     // no model paper has its name
      {DM_MATCH_BY_NAME, 0, u"Custom1 big", 0, 0},  // a custom slot's name
      {DM_MATCH_BY_CODE, 1, u"", 1, 1},
      {DM_MATCH_BY_CODE, static_cast<WORD>(oddIndex + 1), u"", 0, 0},
      {DM_MATCH_BY_CODE, 2, u"", 0, 0},  // not among the candidates
      {2, 9, u"A4", 0, 0},               // by size is not a candidate method
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.method << " " << U8(c.name) << " " << c.code);
    DM_PAPER_KEY key{};
    key.paperCode = c.code;
    std::u16string n = c.name;
    for (size_t i = 0; i < n.size(); ++i) key.name[i] = n[i];
    DM_PAPER_KEY result{};
    EXPECT_EQ(c.taken,
              DM_MatchFormCandidate(q.model, q.devmode, q.second, forms, count, all, 5, c.method, &key, &result));
    if (c.taken) {
      EXPECT_EQ(c.number, result.paperCode);
      // The result is filled from the form, not from the key: the size is converted to tenths of a
      // millimetre (210000 becomes 2100), and the name has the form's spelling even when the key
      // said "a4".
      EXPECT_EQ(DM_ThousandthMmToTenthMm(forms[c.number - 1].Size.cx), result.width);
      EXPECT_EQ(U8(forms[c.number - 1].pName), U8(result.name));
    }
  }
  // The enumeration hands the list to the caller. It is released after the loop because each row
  // still reads sizes and names from it.
  GlobalFree(forms);
}

// ---- the application profile ----

class Profiles : public model_test::ModelTest {
 protected:
  // Builds a model with two profile records. The one for OTHER.EXE comes first and sets feature 7
  // to 1; the one for the given program has id 2 and sets feature 7 to 2 and feature 12 to 3. A
  // caller can thus see which record was used. An extraFeature of 0 adds no further entry.
  model_test::Model OpenWithProfile(const char* program, DM_FEATURE_ID extraFeature) {
    model_test::Builder b;
    ddc::EntriesRecord other;
    other.name = "OTHER.EXE";
    other.entries = {{7, ddc::Value::Int16(1)}};
    b.Add(DDD_REC_PROFILE, 1, other);
    ddc::EntriesRecord profile;
    profile.name = program;
    profile.entries = {{7, ddc::Value::Int16(2)}, {12, ddc::Value::Int16(3)}};
    // Appended last, so the two ordinary entries precede the one that may fail.
    if (extraFeature) profile.entries.push_back({extraFeature, ddc::Value::Bool(true)});
    b.Add(DDD_REC_PROFILE, 2, profile);
    return model_test::Model(Open(b));
  }
};

TEST_F(Profiles, AppliedOnceToTheDeviceModeOfTheMatchingProgram) {
  // The process name is in lower case and the record's name in upper case, so a match here also
  // shows that case does not count.
  root_.Set("process", "winword.exe");
  model_test::Model m = OpenWithProfile("WINWORD.EXE", 0);
  ASSERT_NE(nullptr, m.m);
  void* devmode = DM_AllocDevmode(DM_KIND_FULL);
  // Starts at 1 so that the profile's 2 is a visible change.
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(devmode, nullptr, 7, DMT_INT16, 1));
  // Profiles switched off: nothing happens.
  EXPECT_EQ(1, DM_ApplyApplicationProfile(m.m, devmode, nullptr));
  EXPECT_EQ(1u, Number(devmode, nullptr, 7));

  // Feature 1356 switches profiles on. Until it is set the call returns 1 and changes nothing, so
  // a return of 1 does not mean that a profile was applied.
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(devmode, nullptr, 1356, DMT_INT32, 1));
  EXPECT_EQ(1, DM_ApplyApplicationProfile(m.m, devmode, nullptr));
  EXPECT_EQ(2u, Number(devmode, nullptr, 7));
  EXPECT_EQ(3u, Number(devmode, nullptr, 12));
  EXPECT_EQ(2u, Number(devmode, nullptr, 466));  // the second profile record
  // Once applied, a second call changes nothing.
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(devmode, nullptr, 7, DMT_INT16, 1));
  EXPECT_EQ(1, DM_ApplyApplicationProfile(m.m, devmode, nullptr));
  EXPECT_EQ(1u, Number(devmode, nullptr, 7));
  GlobalFree(devmode);
}

TEST_F(Profiles, AnEntryForTheSecondBufferFails) {
  root_.Set("process", "winword.exe");
  // Feature 4103 lives in the second buffer, and the call below passes none, so this entry cannot
  // be stored.
  model_test::Model m = OpenWithProfile("WINWORD.EXE", 4103);
  ASSERT_NE(nullptr, m.m);
  void* devmode = DM_AllocDevmode(DM_KIND_FULL);
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(devmode, nullptr, 1356, DMT_INT32, 1));
  EXPECT_EQ(0, DM_ApplyApplicationProfile(m.m, devmode, nullptr));
  // Feature 466 holds the number of the applied profile. It stays 0 after the failure, so the
  // device mode is not marked as having a profile.
  EXPECT_EQ(0u, Number(devmode, nullptr, 466));
  GlobalFree(devmode);
}

TEST_F(Profiles, NoMatchingProgramLeavesTheSettings) {
  root_.Set("process", "notepad.exe");
  model_test::Model m = OpenWithProfile("WINWORD.EXE", 0);
  ASSERT_NE(nullptr, m.m);
  void* devmode = DM_AllocDevmode(DM_KIND_FULL);
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(devmode, nullptr, 1356, DMT_INT32, 1));
  ASSERT_EQ(DMR_OK, DM_SetValueTyped(devmode, nullptr, 7, DMT_INT16, 1));
  // Finding no profile for the program counts as success. Feature 466 stays 0, which tells this
  // outcome apart from an applied profile.
  EXPECT_EQ(1, DM_ApplyApplicationProfile(m.m, devmode, nullptr));
  EXPECT_EQ(1u, Number(devmode, nullptr, 7));
  EXPECT_EQ(0u, Number(devmode, nullptr, 466));
  GlobalFree(devmode);
}

}  // namespace
