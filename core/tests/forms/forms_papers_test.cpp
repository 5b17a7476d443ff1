// Spooler forms and the papers of the printer's description.
#include "core/devmode_buffers.h"
#include "forms_test_support.h"

namespace {

using forms_test::Builder;
using forms_test::FormsTest;
using forms_test::U8;

// Papers of feature 8 in option order. The paper of code 302 has no name:
// the search by name stops there, so "Late Paper" behind it is never found.
class FormsPapersTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    Builder b;
    b.Paper(forms_test::kLetter, "Letter", 2159, 2794);
    b.Paper(forms_test::kA4, "A4", 2100, 2970);
    b.Paper(500, "a3", 2970, 4200);           // named like the built-in form 8 in other case
    b.Paper(300, "Postcard", 1000, 1480);     // a user form of the spooler
    b.Paper(DM_PAPER_USER_DEFINED, "User Defined", 2100, 2970);
    b.Paper(302, "", 1000, 1000);
    b.Paper(303, "Late Paper", 1200, 1200);
    b.PaperFeature(8, 2, {forms_test::kLetter, forms_test::kA4, 500, 300, DM_PAPER_USER_DEFINED, 302, 303});
    Install(b);
    postcard_ = AddUserForm(u"POSTCARD", 100000, 148000);
    late_ = AddUserForm(u"Late Paper", 120000, 120000);
    other_ = AddUserForm(u"Not A Paper", 90000, 90000);
  }

  // A full device mode with dmFields and the second buffer with feature 5200.
  void Buffers(DWORD fields, DWORD userSize) {
    devmode_ = static_cast<BYTE*>(DM_AllocDevmode(DM_KIND_FULL));
    ASSERT_NE(nullptr, devmode_);
    second_ = forms_test::SecondBuffer({{5200, userSize}});
    DM_VALUE_SLOT slot;
    slot.u = fields;
    DM_VALUE_TYPE type = 0;
    uint32_t width = 0;
    ASSERT_EQ(DMR_OK, DM_LookupFeature(6, &type, nullptr, &width, nullptr, devmode_, nullptr, nullptr, nullptr,
                                       nullptr));
    ASSERT_EQ(DMR_OK, DM_SetValue(6, devmode_, second_.data(), type, width, &slot));
  }

  void TearDown() override {
    if (devmode_) GlobalFree(devmode_);
    FormsTest::TearDown();
  }

  DWORD postcard_ = 0;
  DWORD late_ = 0;
  DWORD other_ = 0;
  BYTE* devmode_ = nullptr;
  std::vector<BYTE> second_;
};

TEST_F(FormsPapersTest, ModelPaperCodesAreTheValuesOfFeature8) {
  const struct {
    DWORD code;
    bool model;
  } cases[] = {{forms_test::kA4, true}, {300, true},   {DM_PAPER_USER_DEFINED, true}, {303, true},
               {forms_test::kA5, false}, {0, false},   {0x10000u + forms_test::kA4, false}};
  for (const auto& c : cases) EXPECT_EQ(c.model, DM_IsModelPaperCode(printer_, c.code) != FALSE) << c.code;
  EXPECT_FALSE(DM_IsModelPaperCode(nullptr, forms_test::kA4));
  DeleteFileW(kDataFile);
  EXPECT_FALSE(DM_IsModelPaperCode(printer_, forms_test::kA4)) << "no model, no paper";
}

TEST_F(FormsPapersTest, FormToPaperCode) {
  Buffers(DM_PAPERSIZE, 0);
  struct Case {
    DWORD form;
    WORD status;
    WORD code;
  };
  const Case cases[] = {
      {forms_test::kA4, DM_FORM_OK, forms_test::kA4},  // built-in and a model code
      {8, DM_FORM_OK, 500},                            // built-in A3, found by name "a3"
      {postcard_, DM_FORM_OK, 300},                    // a user form, by name ignoring case
      {forms_test::kA5, DM_FORM_NOT_FOUND, 0},         // built-in, but no model paper
      {late_, DM_FORM_NOT_FOUND, 0},                   // behind the paper without a name
      {other_, DM_FORM_NOT_FOUND, 0},
      {other_ + 1, DM_FORM_BAD_ARGUMENT, 0},           // no such form: no name to compare
      {0, DM_FORM_BAD_ARGUMENT, 0},
  };
  for (const Case& c : cases) {
    WORD code = 0xEEEE;
    EXPECT_EQ(c.status, DM_FormToPaperCode(printer_, devmode_, second_.data(), c.form, &code)) << c.form;
    EXPECT_EQ(c.status == DM_FORM_OK ? c.code : 0xEEEE, code) << c.form;
  }
  WORD code = 0;
  EXPECT_EQ(DM_FORM_BAD_ARGUMENT, DM_FormToPaperCode(nullptr, devmode_, second_.data(), forms_test::kA4, &code));
  EXPECT_EQ(DM_FORM_BAD_ARGUMENT, DM_FormToPaperCode(printer_, devmode_, second_.data(), forms_test::kA4, nullptr));
  EXPECT_EQ(DM_FORM_OK, DM_FormToPaperCode(printer_, nullptr, nullptr, forms_test::kA4, &code))
      << "the buffers matter only for the user-defined size";
  DeleteFileW(kDataFile);
  EXPECT_EQ(DM_FORM_SPOOLER_FAILED, DM_FormToPaperCode(printer_, devmode_, second_.data(), forms_test::kA4, &code));
}

TEST_F(FormsPapersTest, UserDefinedSizeNeedsTheSwitchAndBothDimensions) {
  // There is no spooler form 256: only the first step can answer 256.
  ASSERT_LT(FormCount(), static_cast<DWORD>(DM_PAPER_USER_DEFINED));
  struct Case {
    DWORD fields;
    DWORD userSize;
    WORD status;
  };
  const Case cases[] = {
      {DM_PAPERLENGTH | DM_PAPERWIDTH, 1, DM_FORM_OK},
      {DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH, 1, DM_FORM_OK},
      {DM_PAPERLENGTH, 1, DM_FORM_BAD_ARGUMENT},
      {DM_PAPERWIDTH, 1, DM_FORM_BAD_ARGUMENT},
      {DM_PAPERLENGTH | DM_PAPERWIDTH, 0, DM_FORM_BAD_ARGUMENT},
  };
  for (const Case& c : cases) {
    if (devmode_) GlobalFree(devmode_);
    Buffers(c.fields, c.userSize);
    WORD code = 0;
    EXPECT_EQ(c.status, DM_FormToPaperCode(printer_, devmode_, second_.data(), DM_PAPER_USER_DEFINED, &code))
        << c.fields << " " << c.userSize;
    if (c.status == DM_FORM_OK) {
      EXPECT_EQ(DM_PAPER_USER_DEFINED, code);
    }
  }
}

}  // namespace
