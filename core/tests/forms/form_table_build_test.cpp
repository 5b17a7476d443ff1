// Building and releasing the form table of the form database mode.
#include "form_table_test_support.h"

namespace {

using forms_test::Builder;
using forms_test::FormTableTest;
using forms_test::TableModel;
using forms_test::U8;

// Checks how POL_BuildFormTable turns a description's papers and the spooler's forms into one
// table, and when it builds none. A test adds the user forms, installs and opens a description,
// builds with the printer, the model and the second settings buffer, and then reads the table
// through the model or the query calls. The model papers come first in the table and the accepted
// spooler forms follow, so the index of the first spooler entry equals modelCount. A rebuild
// replaces or drops the table, so entry pointers must be fetched again after it.
std::string EntryName(const PAPER_TABLE_ENTRY& e) {
  // The stored field has no terminator when the name fills it. The buffer is one unit longer and
  // zeroed, so such a name still ends.
  WCHAR name[POL_FORM_NAME_UNITS + 1] = {};
  memcpy(name, e.name, sizeof(e.name));
  return U8(name);
}

TEST_F(FormTableTest, ModelPapersThenTheSpoolerFormsTheDeviceTakes) {
  AddForms();
  // Room for ten entries beyond the papers, so the window alone decides which spooler forms get
  // in.
  TableModel model(OpenWith(Description(kPapers + 10)));
  ASSERT_NE(nullptr, model.m);
  ASSERT_EQ(POL_OK, POL_BuildFormTable(printer_, model.m, second_.data()));
  ASSERT_TRUE(POL_HasFormTable(model.m));
  const PAPER_TABLE& t = *model.m->formTable;
  EXPECT_EQ(kPapers, t.modelCount);

  // Lengths are thousandths of a millimetre, while the description uses tenths: 2159 becomes
  // 215900. For Photo Square the margins 40 and 50 become 4000 and 5000, so right is 210000 - 4000
  // = 206000 and bottom 297000 - 5000 = 292000. Entries matched to a spooler form take its size
  // and have the whole sheet as printable area.
  struct Expected {
    WORD formNumber;
    const char* name;
    WORD code;
    LONG width, height, left, top, right, bottom;
  };
  const Expected expected[] = {
      {forms_test::kLetter, "Letter", forms_test::kLetter, 215900, 279400, 0, 0, 215900, 279400},
      {forms_test::kA4, "A4", forms_test::kA4, 210000, 297000, 0, 0, 210000, 297000},
      {static_cast<WORD>(postcard_), "postcard", 300, 55000, 56000, 0, 0, 55000, 56000},
      // the model's default paper size with the record's margins
      {0, "Photo Square", DM_PAPER_USER_DEFINED, 210000, 297000, 4000, 5000, 206000, 292000},
      {static_cast<WORD>(postcard_ + 1), "Custom Range", POL_LIMITS_PAPER, 200000, 200000, 0, 0, 200000, 200000},
      // in list order, limits included, numbered from 512
      {static_cast<WORD>(s1_), "S1", 512, 55000, 55000, 0, 0, 55000, 55000},
      {static_cast<WORD>(edgeLarge_), "Edge Large", 513, 60000, 60000, 0, 0, 60000, 60000},
      {static_cast<WORD>(edgeSmall_), "Edge Small", 514, 50000, 50000, 0, 0, 50000, 50000},
      {static_cast<WORD>(s4_), "S4", 515, 58000, 51000, 0, 0, 58000, 51000},
  };
  const DWORD n = sizeof(expected) / sizeof(expected[0]);
  // Must stop the test on a mismatch, since the loop below indexes the table by the expected
  // count.
  ASSERT_EQ(n, t.modelCount + t.spoolerCount);
  for (DWORD i = 0; i < n; ++i) {
    const PAPER_TABLE_ENTRY& e = t.entries[i];
    const Expected& x = expected[i];
    EXPECT_EQ(x.formNumber, e.formNumber) << i;
    EXPECT_EQ(x.name, EntryName(e)) << i;
    EXPECT_EQ(x.code, e.paperCode) << i;
    EXPECT_EQ(x.width, e.width) << i;
    EXPECT_EQ(x.height, e.height) << i;
    EXPECT_EQ(x.left, e.left) << i;
    EXPECT_EQ(x.top, e.top) << i;
    EXPECT_EQ(x.right, e.right) << i;
    EXPECT_EQ(x.bottom, e.bottom) << i;
  }
}

// The capacity covers both kinds of entry. With 5 papers a capacity of 7 leaves room for two
// spooler forms. Capacities of 9 and 0xFFFF both give four, because only S1, Edge Large, Edge
// Small and S4 pass the window and are not already papers. A capacity of 4 cannot hold the papers,
// so the build fails instead of cutting them.
TEST_F(FormTableTest, CapacityBoundsTheSpoolerEntries) {
  AddForms();
  struct Case {
    DWORD capacity;
    int result;
    DWORD spoolerEntries;
  };
  const Case cases[] = {
      {kPapers - 1, POL_FAILED, 0},  // below the number of papers
      {kPapers, POL_OK, 0},          // model entries only
      {kPapers + 2, POL_OK, 2},
      {kPapers + 4, POL_OK, 4},
      {0xFFFF, POL_OK, 4},
  };
  for (const Case& c : cases) {
    TableModel model(OpenWith(Description(c.capacity)));
    ASSERT_NE(nullptr, model.m);
    DWORD capacity = 0;
    EXPECT_TRUE(POL_GetFormTableCapacity(model.m, &capacity));
    EXPECT_EQ(c.capacity, capacity);
    EXPECT_EQ(c.result, POL_BuildFormTable(printer_, model.m, second_.data())) << c.capacity;
    EXPECT_EQ(c.result == POL_OK, POL_HasFormTable(model.m) != FALSE) << c.capacity;
    // The failed case has no table to read.
    if (!POL_HasFormTable(model.m)) continue;
    EXPECT_EQ(kPapers, model.m->formTable->modelCount);
    EXPECT_EQ(c.spoolerEntries, model.m->formTable->spoolerCount) << c.capacity;
  }
}

// The header defines field 41 with one element, and that element is the
// capacity. Nothing behind it is taken for another element: the bytes that
// follow the field (the directory area's opening bytes) do not change what
// is built.
TEST_F(FormTableTest, CapacityIsTheOneElementOfField41) {
  AddForms();
  const Builder b = Description(kPapers + 1);
  ddc::Output out = b.Write();
  const uint32_t directory = out.layout.directory;
  ASSERT_GE(directory, 2u);
  // The field's two bytes, low byte first, end right before the directory area; here they hold 6.
  EXPECT_EQ(kPapers + 1, static_cast<DWORD>(out.main[directory - 2] | (out.main[directory - 1] << 8)));
  // Where a second and third element would stand, bytes that would make the
  // table impossible (capacity 0) if they were read.
  out.main[directory + 2] = 0;
  out.main[directory + 3] = 0;
  model_test::PutFile(kDataFile, out.main);
  model_test::PutFile(u"C:\\drv\\testmodel.dat", out.linked);
  TableModel model(DDD_OpenModel(printer_));
  ASSERT_NE(nullptr, model.m);
  BYTE element[2] = {0xAA, 0xAA};
  EXPECT_EQ(DDD_ERR_BAD, DDD_ReadHeaderField(model.m->mainReader, 41, 2, 2, element)) << "element 2 is absent";
  EXPECT_EQ(1u, DDD_GetHeaderFieldCount(model.m->mainReader, 41));
  ASSERT_EQ(POL_OK, POL_BuildFormTable(printer_, model.m, second_.data()));
  // Capacity 6 less the 5 papers leaves one entry.
  EXPECT_EQ(1u, model.m->formTable->spoolerCount);

  // Starts at a nonzero value to show that the failing call sets the output to 0.
  DWORD capacity = 7;
  EXPECT_FALSE(POL_GetFormTableCapacity(nullptr, &capacity));
  EXPECT_EQ(0u, capacity);
  EXPECT_FALSE(POL_GetFormTableCapacity(model.m, nullptr));
}

// The mode needs both the settings file and feature 5201. When the file switches it on, the
// feature's own value is the mode, so 3 gives 3 and not 1. With mode 0 the build still returns
// POL_OK, so callers must ask POL_HasFormTable whether there is a table.
TEST_F(FormTableTest, ModeOffBuildsNoTable) {
  AddForms();
  struct Case {
    const char* what;
    const char* settings;  // nullptr: no settings file
    DWORD feature5201;
    DWORD mode;
  };
  const Case cases[] = {
      {"no settings file", nullptr, 1, 0},
      {"mode 0 in the file", "[DME,1]\r\nformdb.mode=0\r\n", 1, 0},
      {"no enforcement section", "[Test_Model]\r\nCOMMENT=x\r\n", 1, 0},
      {"feature 5201 off", "[DME,1]\r\nformdb.mode=1\r\n", 0, 0},
      {"both on", "[DME,1]\r\nformdb.mode=1\r\n", 1, 1},
      {"feature 5201 other value", "[DME,1]\r\nformdb.mode=1\r\n", 3, 3},
  };
  for (const Case& c : cases) {
    // The file outlives a case, so it is removed first; otherwise the case without a file would
    // find an earlier one.
    DeleteFileW(kSettingsFile);
    if (c.settings) model_test::PutText(kSettingsFile, c.settings);
    TableModel model(OpenWith(Description(kPapers + 10)));
    ASSERT_NE(nullptr, model.m);
    const std::vector<BYTE> second = forms_test::SecondBuffer({{5201, c.feature5201}});
    EXPECT_EQ(c.mode, POL_GetFormDbMode(model.m, second.data())) << c.what;
    EXPECT_EQ(POL_OK, POL_BuildFormTable(printer_, model.m, second.data())) << c.what;
    EXPECT_EQ(c.mode != 0, POL_HasFormTable(model.m) != FALSE) << c.what;
  }
  TableModel model(OpenWith(Description(kPapers)));
  // Without a settings buffer or a model the mode reads as 0, not as an error.
  EXPECT_EQ(0u, POL_GetFormDbMode(model.m, nullptr));
  EXPECT_EQ(0u, POL_GetFormDbMode(nullptr, second_.data()));
}

TEST_F(FormTableTest, PaperWithoutAFormFailsTheWholeBuild) {
  // A description paper named like no form.
  Builder b = Description(kPapers + 10);
  // Code 310 lies outside the custom slots, so a missing form fails the build instead of dropping
  // just this paper.
  b.Paper(310, "Nowhere", 1000, 1000);
  // Six papers and room for ten more, so the failure below cannot come from the capacity.
  b.d.fields[41].numbers = {kPapers + 11};
  AddForms();
  TableModel model(OpenWith(b));
  ASSERT_NE(nullptr, model.m);
  EXPECT_EQ(POL_FAILED, POL_BuildFormTable(printer_, model.m, second_.data()));
  EXPECT_FALSE(POL_HasFormTable(model.m));
  // Named like a form again: the table is built, and a later build without
  // the form drops it too.
  AddUserForm(u"Nowhere", 100000, 100000);
  // The model stays open between these builds: each one looks at the spooler's forms as they are
  // at that moment.
  ASSERT_EQ(POL_OK, POL_BuildFormTable(printer_, model.m, second_.data()));
  ASSERT_TRUE(DeleteFormW(printer_, const_cast<LPWSTR>(u"Nowhere")));
  EXPECT_EQ(POL_FAILED, POL_BuildFormTable(printer_, model.m, second_.data()));
  EXPECT_FALSE(POL_HasFormTable(model.m)) << "the old table is dropped too";
}

// A custom paper slot (262-266, 287-301) takes the form named as its slot,
// as the printer's installation registers it, before one named as its
// record; a slot whose form is gone is left out and the rest of the table
// stands.
TEST_F(FormTableTest, ACustomSlotTakesItsSlotsFormOrIsLeftOut) {
  AddForms();
  // The size differs from the 200000 by 200000 of "Custom Range", so width and height show which
  // form was taken. It also lies outside the window and adds no spooler entry.
  const DWORD slotForm = AddUserForm(u"Custom1", 150000, 250000);
  TableModel model(OpenWith(Description(kPapers + 10)));
  ASSERT_NE(nullptr, model.m);
  ASSERT_EQ(POL_OK, POL_BuildFormTable(printer_, model.m, second_.data()));
  // Goes through model.m at each call because a rebuild replaces the table. It searches the model
  // entries only, so a spooler entry cannot satisfy it.
  const auto entryOf = [&](WORD code) -> const PAPER_TABLE_ENTRY* {
    const PAPER_TABLE& t = *model.m->formTable;
    for (DWORD i = 0; i < t.modelCount; ++i) {
      if (t.entries[i].paperCode == code) return &t.entries[i];
    }
    return nullptr;
  };
  const PAPER_TABLE_ENTRY* custom = entryOf(POL_LIMITS_PAPER);
  ASSERT_NE(nullptr, custom);
  EXPECT_EQ(slotForm, custom->formNumber);
  EXPECT_EQ("Custom1", EntryName(*custom));
  EXPECT_EQ(150000, custom->width);
  EXPECT_EQ(250000, custom->height);
  // The form named as the record still stands for it.
  ASSERT_TRUE(DeleteFormW(printer_, const_cast<LPWSTR>(u"Custom1")));
  ASSERT_EQ(POL_OK, POL_BuildFormTable(printer_, model.m, second_.data()));
  // The pointer from before the rebuild refers to the old table, so the entry is looked up anew.
  custom = entryOf(POL_LIMITS_PAPER);
  ASSERT_NE(nullptr, custom);
  EXPECT_EQ("Custom Range", EntryName(*custom));
  // Neither: the slots (262 and the postcard's 300) are left out.
  for (const char16_t* name : {u"Custom Range", u"postcard"}) {
    ASSERT_TRUE(DeleteFormW(printer_, const_cast<LPWSTR>(name)));
  }
  ASSERT_EQ(POL_OK, POL_BuildFormTable(printer_, model.m, second_.data()));
  EXPECT_EQ(kPapers - 2, model.m->formTable->modelCount);
  EXPECT_EQ(nullptr, entryOf(POL_LIMITS_PAPER));
  EXPECT_EQ(nullptr, entryOf(300));
  WCHAR name[POL_FORM_NAME_UNITS + 1] = {};
  // Look-ups read a paper code key as a 32-bit number through an untyped pointer, so the key must
  // be a DWORD and not a WORD.
  const DWORD key = POL_LIMITS_PAPER;
  EXPECT_EQ(POL_NOT_FOUND, POL_FindForm(model.m, POL_KEY_PAPER_CODE, &key, POL_RESULT_NAME, name));
  const DWORD a4 = forms_test::kA4;
  EXPECT_EQ(POL_OK, POL_FindForm(model.m, POL_KEY_PAPER_CODE, &a4, POL_RESULT_NAME, name));
  EXPECT_EQ("A4", U8(name));
  EXPECT_EQ(4u, model.m->formTable->spoolerCount) << "the spooler's forms follow the model's as before";
}

// The limits paper supplies the window that spooler forms are measured against. Without it none is
// accepted, although the capacity of 15 leaves room beside the four papers.
TEST_F(FormTableTest, WithoutTheLimitsPaperNoSpoolerFormIsAdded) {
  AddForms();
  TableModel model(OpenWith(Description(kPapers + 10, false)));
  ASSERT_NE(nullptr, model.m);
  ASSERT_EQ(POL_OK, POL_BuildFormTable(printer_, model.m, second_.data()));
  EXPECT_EQ(kPapers - 1, model.m->formTable->modelCount);
  EXPECT_EQ(0u, model.m->formTable->spoolerCount);
}

TEST_F(FormTableTest, LongNamesAreCutToTheField) {
  AddForms();
  const std::string longName(70, 'N');
  Builder b = Description(kPapers);
  // Only the user-defined paper can be renamed freely here: it needs no spooler form, so a name
  // that no form has does not fail the build.
  for (ddc::Record& r : b.d.records) {
    if (r.type == DDD_REC_PAPER && r.id == DM_PAPER_USER_DEFINED) std::get<ddc::PaperRecord>(r.body).name = longName;
  }
  TableModel model(OpenWith(b));
  ASSERT_EQ(POL_OK, POL_BuildFormTable(printer_, model.m, second_.data()));
  const PAPER_TABLE_ENTRY& user = model.m->formTable->entries[3];
  EXPECT_EQ(0, user.formNumber);
  EXPECT_EQ(std::string(POL_FORM_NAME_UNITS, 'N'), EntryName(user)) << "64 units, no terminator";
  // A key of exactly 64 units matches the cut name. One of 65 does not, even though the paper's
  // full name begins with it: the key itself is not cut.
  const std::u16string key(POL_FORM_NAME_UNITS, u'N');
  WORD code = 0;
  EXPECT_EQ(POL_OK, POL_FindForm(model.m, POL_KEY_NAME, key.c_str(), POL_RESULT_PAPER_CODE, &code));
  EXPECT_EQ(DM_PAPER_USER_DEFINED, code);
  const std::u16string longer(POL_FORM_NAME_UNITS + 1, u'N');
  EXPECT_EQ(POL_NOT_FOUND, POL_FindForm(model.m, POL_KEY_NAME, longer.c_str(), POL_RESULT_PAPER_CODE, &code));
}

// A missing model has its own result, POL_NO_MODEL, while a missing printer or settings buffer
// gives POL_FAILED. None of these calls leaves a table behind.
TEST_F(FormTableTest, ArgumentsAndRelease) {
  AddForms();
  TableModel model(OpenWith(Description(kPapers + 10)));
  ASSERT_NE(nullptr, model.m);
  EXPECT_EQ(POL_NO_MODEL, POL_BuildFormTable(printer_, nullptr, second_.data()));
  EXPECT_EQ(POL_FAILED, POL_BuildFormTable(nullptr, model.m, second_.data()));
  EXPECT_EQ(POL_FAILED, POL_BuildFormTable(printer_, model.m, nullptr));
  EXPECT_FALSE(POL_HasFormTable(model.m));

  // Rebuilding replaces the table.
  ASSERT_EQ(POL_OK, POL_BuildFormTable(printer_, model.m, second_.data()));
  ASSERT_EQ(POL_OK, POL_BuildFormTable(printer_, model.m, second_.data()));
  EXPECT_TRUE(POL_HasFormTable(model.m));

  EXPECT_EQ(POL_OK, POL_FreeFormTable(model.m));
  EXPECT_FALSE(POL_HasFormTable(model.m));
  // The release also clears the model's pointer, which is what lets a second release succeed.
  EXPECT_EQ(nullptr, model.m->formTable);
  EXPECT_EQ(POL_OK, POL_FreeFormTable(model.m)) << "a second release changes nothing";
  EXPECT_EQ(POL_NO_MODEL, POL_FreeFormTable(nullptr));
  EXPECT_FALSE(POL_HasFormTable(nullptr));
}

}  // namespace
