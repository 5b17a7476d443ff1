// Job attribute values and the attribute block, and the condition lists of
// the command records, on the installed sample printer's settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "job_header_internal.h"
#include "core/job_attributes.h"
#include "job_test_support.h"
#include "win/file.h"
#include "win/module.h"

namespace {

class JobAttributesTest : public JobHeaderTest {
 protected:
  void SetUp() override {
    JobHeaderTest::SetUp();
    ctx_.model = model_;
    ctx_.request = &request_;
    ctx_.out = out_;
    ctx_.capacity = sizeof out_;
    ASSERT_TRUE(DDD_GetDeviceFlags(model_->mainReader, &ctx_.flags));
    ctx_.quoted = TRUE;
  }
  void TearDown() override {
    if (ctx_.jobControl) FreeLibrary(ctx_.jobControl);
    JobHeaderTest::TearDown();
  }
  void SetFlag(int n, bool on) {
    DWORD& w = ctx_.flags.word[n / 32];
    if (on) w |= 1u << (n % 32);
    else w &= ~(1u << (n % 32));
  }
  // The bytes a value writer writes for a feature, or the error code.
  std::string Value(DWORD feature, LONG* result = nullptr) {
    LONG n = JOB_WriteFeatureValue(&ctx_, "P=", feature, 0);
    if (result) *result = n;
    return n > 0 ? std::string(reinterpret_cast<char*>(out_), n) : std::string();
  }

  BYTE out_[4096] = {};
  JOB_HEADER_CONTEXT ctx_{};
};

TEST_F(JobAttributesTest, ListOfValuesSortedOnce) {
  const int values[] = {5, 0, 3, 5, 10000};
  for (int i = 0; i < 5; ++i) SetNumber(static_cast<DM_FEATURE_ID>(1834 + i), values[i]);
  EXPECT_EQ("P=3:5", Value(1834));
  for (int i = 0; i < 5; ++i) SetNumber(static_cast<DM_FEATURE_ID>(1834 + i), 0);
  LONG r = -1;
  EXPECT_EQ("", Value(1834, &r));
  EXPECT_EQ(0, r);
}

// The document-name value: 13 bytes are too long without device flag 1
// (limit 12) and written whole with it (limit 64); a name that breaks the
// character rules is left out, not cut.
TEST_F(JobAttributesTest, DocumentNameRules) {
  request_.documentName = u"Thirteen char";
  SetFlag(1, false);
  EXPECT_EQ("", Value(36902));
  request_.documentName = u"Twelve chars";
  EXPECT_EQ("P=Twelve chars", Value(36902));
  SetFlag(1, true);
  request_.documentName = u"Thirteen char";
  EXPECT_EQ("P=Thirteen char", Value(36902));
  request_.documentName = u"bad\nname";
  EXPECT_EQ("", Value(36902));
  request_.documentName = u"say \"hi\"";
  EXPECT_EQ("P=say hi", Value(36902));
}

// A booklet job whose page count is not known yet: 38 spaces and their
// offset; patching 7 leaves the quoted attribute, the rest of the spaces
// and the line end.
TEST_F(JobAttributesTest, BookletPlaceholderAndPatch) {
  SetNumber(321, 2);
  SetNumber(446, 1);
  SetNumber(1328, 1);
  SetFlag(26, true);
  SetFlag(45, false);
  request_.jobControl = 0;
  LONG n = JOB_WriteAttributeBlock(&ctx_, 5);
  ASSERT_EQ(39, n);
  EXPECT_EQ(5u, request_.bookletOffset);
  EXPECT_EQ(std::string(38, ' ') + "\n", std::string(reinterpret_cast<char*>(out_ + 5), 39));
  ASSERT_EQ(1, JOB_PatchBookletAttr(model_, 7, 5, out_, 5 + 39));
  const std::string attr = "@PJL SET JOBATTR=\"@BKTP=7\"";
  EXPECT_EQ(attr + std::string(38 - attr.size(), ' ') + "\n", std::string(reinterpret_cast<char*>(out_ + 5), 39));

  request_.bookletValue = 12;
  n = JOB_WriteAttributeBlock(&ctx_, 0);
  EXPECT_EQ("@PJL SET JOBATTR=\"@BKTP=12\"\n", std::string(reinterpret_cast<char*>(out_), n));
  // Without device flag 26 no booklet attribute at all.
  SetFlag(26, false);
  EXPECT_EQ(0, JOB_WriteAttributeBlock(&ctx_, 0));
}

// The job owner needs the outside job-control library; without it the
// header fails with its code instead of leaving the owner out silently.
TEST_F(JobAttributesTest, AbsentJobControlLibraryFailsTheHeader) {
  SetNumber(5203, 1);
  LONG r = 0;
  Header(&r);
  EXPECT_EQ(JOB_ERR_JOB_CONTROL, r);
  request_.jobControl = 0;
  EXPECT_NE("", Header());
}

TEST_F(JobAttributesTest, CopiesAndGenericValues) {
  SetNumber(12, 3);
  EXPECT_EQ("P=3", Value(12));
  std::string v;
  EXPECT_EQ(0, jobhdr::GenericValue(&ctx_, 20, &v));
  EXPECT_EQ("600", v);
  EXPECT_EQ(JOB_ERR_UNKNOWN_FEATURE, jobhdr::GenericValue(&ctx_, 65000, &v));
}

// A send time earlier than now rolls over to the next day, across the end
// of a month and a year.
TEST_F(JobAttributesTest, SendTimeRollsOverToTomorrow) {
  root_.Set("clock", "2026-12-31 23:50:00");
  SetNumber(451, 8);
  SetNumber(452, 5);
  EXPECT_EQ("P=2027:01:01:08:05", Value(32784));
  SetNumber(451, 23);
  SetNumber(452, 55);
  EXPECT_EQ("P=2026:12:31:23:55", Value(32784));
}

// Feature 329 (its text kept as ANSI bytes) is written once and then
// emptied in the device mode, so a second header no longer carries it.
TEST_F(JobAttributesTest, Feature329IsWrittenOnce) {
  SetNumber(1321, 0);
  const char ansi[] = "CODE\"42\r\n\0\0\0";  // 12 bytes that read as a wide text with its NUL
  DM_VALUE_SLOT slot{};
  slot.p = ansi;
  ASSERT_EQ(DMR_OK, DM_SetValue(329, devmode_, second_, DMT_TEXT, 12, &slot));
  EXPECT_EQ("P=CODE42", Value(329));
  LONG r = -1;
  EXPECT_EQ("", Value(329, &r));
  EXPECT_EQ(0, r);
}

// Paper names from the table; a custom paper code takes its slot's form
// size in millimetres, turned by the orientation.
TEST_F(JobAttributesTest, PaperNames) {
  SetNumber(410, 9);
  EXPECT_EQ("P=A4", Value(410));
  SetNumber(410, 7);
  LONG r = 0;
  Value(410, &r);
  EXPECT_EQ(JOB_ERR_ATTRIBUTE, r);

  FORM_INFO_1W form{};
  WCHAR name[] = u"Custom1";
  form.pName = name;
  form.Size = {210040, 296960};
  form.ImageableArea = {0, 0, 210040, 296960};
  // The printer's set-up made the slot's form in A4; the user sized it.
  ASSERT_TRUE(SetFormW(printer_, name, 1, reinterpret_cast<LPBYTE>(&form)));
  SetNumber(410, 262);
  SetNumber(409, 4);
  SetNumber(412, 2);
  EXPECT_EQ("P=UNFIXED:210:297", Value(410));
  SetNumber(412, 1);
  EXPECT_EQ("P=UNFIXED:297:210", Value(410));
  SetNumber(409, 5);
  Value(410, &r);
  EXPECT_EQ(JOB_ERR_ATTRIBUTE, r);
}

// The fax text file named by the settings is read only from the driver's
// own temporary folder, as printable text and line ends.
TEST_F(JobAttributesTest, FaxTextFileOnlyFromTheDriversTempFolder) {
  SetNumber(334, 5);
  SetNumber(4125, 1);
  WCHAR temp[MAX_PATH + 1] = {};
  ASSERT_GT(GetTempPathW(MAX_PATH + 1, temp), 0u);
  std::u16string folder(temp);
  if (folder.back() != u'\\') folder += u'\\';
  CreateDirectoryW((folder + u"pcldrv").c_str(), nullptr);
  auto put = [](const std::u16string& path, const std::string& text) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    DWORD written = 0;
    WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(f);
  };
  put(folder + u"pcldrv\\fax.txt", "@PJL SET JOBATTR=\"@FXTX=hi\"\r\n\x1b%-12345X\n");
  put(folder + u"other.txt", "@PJL OTHER\n");
  auto setName = [&](const std::u16string& name) {
    DM_VALUE_SLOT slot{};
    slot.p = name.c_str();
    ASSERT_EQ(DMR_OK, DM_SetValue(1799, devmode_, second_, DMT_TEXT,
                                  static_cast<uint32_t>((name.size() + 1) * sizeof(WCHAR)), &slot));
  };
  request_.jobControl = 1;
  const std::string lines =
      "@PJL SET RESOLUTION=200\n@PJL SET JOBATTR=\"@FARE=NORMAL\"\n@PJL SET JOBATTR=\"@TRRE=OFF\"\n"
      "@PJL SET JOBATTR=\"@TXHE=OFF\"\n";
  struct Case {
    std::u16string name;
    std::string text;
  } cases[] = {
      {u"fax.txt", "@PJL SET JOBATTR=\"@FXTX=hi\"\n%-12345X\n"},
      {folder + u"pcldrv\\fax.txt", "@PJL SET JOBATTR=\"@FXTX=hi\"\n%-12345X\n"},
      {folder + u"other.txt", ""},
      {u"..\\other.txt", ""},
      {u"C:\\Windows\\win.ini", ""},
  };
  for (const auto& c : cases) {
    setName(c.name);
    LONG n = JOB_WriteAttributeBlock(&ctx_, 0);
    ASSERT_GT(n, 0);
    EXPECT_EQ(lines + c.text, std::string(reinterpret_cast<char*>(out_), n));
  }
}

// ---- condition lists ----

struct Cond {
  BYTE op;
  BYTE connective;
  std::vector<int16_t> values;
};

class JobConditionsTest : public JobAttributesTest {
 protected:
  // Evaluates conditions on dmDuplex (feature 16, signed 16-bit).
  LONG Evaluate(std::vector<Cond> conds) {
    conds_ = std::move(conds);
    items_.assign(conds_.size(), DDD_FLAGGED_ITEM{});
    for (size_t i = 0; i < conds_.size(); ++i) {
      DDD_FLAGGED_ITEM& it = items_[i];
      it.item.code = conds_[i].op;
      it.item.featureId = 16;
      it.item.hasValue = !conds_[i].values.empty();
      it.item.value.type = DMT_INT16;
      it.item.value.size = 2;
      it.item.value.count = static_cast<WORD>(conds_[i].values.size());
      it.item.value.data = conds_[i].values.data();
      it.flag = conds_[i].connective;
    }
    DDD_PJL_RECORD rec{};
    rec.conditions.count = static_cast<WORD>(items_.size());
    rec.conditions.items = items_.data();
    return jobhdr::EvaluateConditions(&ctx_, &rec);
  }
  std::vector<Cond> conds_;
  std::vector<DDD_FLAGGED_ITEM> items_;
};

TEST_F(JobConditionsTest, ConnectivesAndOperators) {
  Set(16, DMT_INT16, 2);
  struct Case {
    std::vector<Cond> conds;
    LONG expected;
  } cases[] = {
      {{}, 1},
      {{{1, 4, {2}}}, 1},
      {{{1, 4, {3}}}, 0},
      {{{1, 6, {3}}}, 1},                            // inverted
      {{{2, 4, {1, 3, 4}}}, 1},                      // differs from every value
      {{{2, 4, {1, 2, 3}}}, 0},
      {{{1, 4, {5, 2}}}, 1},                         // equal to one of them
      {{{3, 4, {3}}}, 1}, {{{5, 4, {3}}}, 0}, {{{6, 4, {2}}}, 1},
      // A true (2), B (1) not evaluated, the result is C (4).
      {{{1, 2, {2}}, {1, 1, {9}}, {1, 4, {2}}}, 1},
      {{{1, 2, {2}}, {1, 1, {9}}, {1, 4, {7}}}, 0},
      {{{1, 1, {3}}, {1, 3, {2}}}, 0},               // A false (1): skipped to the end
      {{{1, 3, {3}}, {1, 4, {2}}}, 1},               // or: second holds
      {{{1, 9, {2}}}, JOB_ERR_CONNECTIVE},
      {{{0, 4, {2}}}, JOB_ERR_OPERATOR},
      {{{1, 4, {}}}, 0},                             // no values: false
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) EXPECT_EQ(cases[i].expected, Evaluate(cases[i].conds)) << i;
}

}  // namespace
