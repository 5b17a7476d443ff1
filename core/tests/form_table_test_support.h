// The description and spooler forms of the form table tests.
//
// Papers in index order: Letter (built-in 1), A4 (built-in 9), Postcard
// (300, the user form "postcard"), the user-defined paper "Photo Square"
// (256) and "Custom Range" (262, the user form of that name), whose
// printable areas and margins allow 50,000 to 60,000 thousandths of a
// millimetre each way. No built-in form lies in that window; the user forms
// S1 .. S4 and their neighbours probe it.
#pragma once

#include "forms_test_support.h"

namespace forms_test {

class FormTableTest : public FormsTest {
 protected:
  static constexpr DWORD kPapers = 5;

  void SetUp() override {
    FormsTest::SetUp();
    FormDbMode(true);
    second_ = SecondBuffer({{5201, 1}});
  }

  // The description with the capacity `capacity` (header field 41).
  Builder Description(DWORD capacity, bool withLimits = true) {
    Builder b;
    b.Paper(kLetter, "Letter", 2159, 2794);
    b.Paper(kA4, "A4", 2100, 2970);
    b.Paper(300, "Postcard", 1000, 1480);
    AddPaper(b, {DM_PAPER_USER_DEFINED, "Photo Square", 0, 0, 0, 0, 0, 0, 40, 50, 40, 50});
    if (withLimits) AddPaper(b, {POL_LIMITS_PAPER, "Custom Range", 0, 0, 460, 440, 560, 540, 20, 30, 20, 30});
    b.PaperFeature(8, 2, {kLetter, kA4, 300, DM_PAPER_USER_DEFINED});  // A4 by default
    b.d.fields[41].numbers = {capacity};
    return b;
  }

  // The user forms in the order the spooler numbers them.
  void AddForms() {
    postcard_ = AddUserForm(u"postcard", 55000, 56000);  // in the window, but a model paper
    AddUserForm(u"Custom Range", 200000, 200000);
    AddUserForm(u"PHOTO SQUARE", 52000, 52000);          // named like the user-defined paper
    s1_ = AddUserForm(u"S1", 55000, 55000);
    edgeLarge_ = AddUserForm(u"Edge Large", 60000, 60000);
    AddUserForm(u"Too Wide", 60001, 55000);
    AddUserForm(u"Too Short", 55000, 49999);
    edgeSmall_ = AddUserForm(u"Edge Small", 50000, 50000);
    s4_ = AddUserForm(u"S4", 58000, 51000);
  }

  DDD_MODEL* OpenWith(const Builder& b) {
    Install(b);
    return DDD_OpenModel(printer_);
  }

  std::vector<BYTE> second_;
  DWORD postcard_ = 0;
  DWORD s1_ = 0;
  DWORD edgeLarge_ = 0;
  DWORD edgeSmall_ = 0;
  DWORD s4_ = 0;
};

}  // namespace forms_test
