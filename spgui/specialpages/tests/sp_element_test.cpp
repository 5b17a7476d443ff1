/*
 * Checks when two list elements count as different and what a clone carries over. Each row of the
 * first test builds two equal elements, changes one of them through a setter and compares them
 * both ways with Differs. Fields that are stored must make a difference, while the selection state
 * must not. The second test compares covers that differ in kind alone, then clones a selected one
 * and reads fields that a cover does not have.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "specialpages/sp_element.h"

namespace {

using namespace Qzpf;

// Every element starts from this same paper, so a difference can come only from the change under
// test.
SPPaper A4() {
  SPPaper p;
  p.size = "A4";
  p.colour = "White";
  p.type = "Plain";
  p.units = "Millimeter";
  return p;
}

TEST(SpecialPagesElement, DiffersByEveryPrintedFieldButNotByState) {
  // Most setters are called on the base class, so a row can call one that its element does not
  // support; the cover option alone needs a cast to CSP_CoverElement. In the insert rows the last
  // two arguments are quantity and page, in the exception rows first and last page.
  const struct {
    const char* name;
    std::function<std::unique_ptr<CSPElement>()> make;
    std::function<void(CSPElement*)> change;
    bool differs;
  } cases[] = {
      {"insert state", [] { return std::make_unique<CSP_InsertElement>(A4(), "After", "Off", 1, 3); },
       [](CSPElement* e) { e->SetState(kSPStateSelected); }, false},
      {"insert page", [] { return std::make_unique<CSP_InsertElement>(A4(), "After", "Off", 1, 3); },
       [](CSPElement* e) { e->SetInsertPage(4); }, true},
      {"insert quantity", [] { return std::make_unique<CSP_InsertElement>(A4(), "After", "Off", 1, 3); },
       [](CSPElement* e) { e->SetQuantity(2); }, true},
      {"insert inserter", [] { return std::make_unique<CSP_InsertElement>(A4(), "After", "Off", 1, 3); },
       [](CSPElement* e) { e->SetTray8Inserter("On"); }, true},
      {"cover printing", [] { return std::make_unique<CSP_CoverElement>(1, A4(), "Both", "Front", "Off"); },
       [](CSPElement* e) { e->SetPrintingOptions("Blank"); }, true},
      {"cover option", [] { return std::make_unique<CSP_CoverElement>(1, A4(), "Both", "Front", "Off"); },
       [](CSPElement* e) { static_cast<CSP_CoverElement*>(e)->SetCoverOptions("FrontOnly"); }, true},
      {"exception duplex", [] { return std::make_unique<CSP_ExceptionElement>(A4(), "None", 2, 5); },
       [](CSPElement* e) { e->SetExceptionDuplex("TwoSided"); }, true},
      {"exception last page", [] { return std::make_unique<CSP_ExceptionElement>(A4(), "None", 2, 5); },
       [](CSPElement* e) { e->SetLastPage(6); }, true},
      {"exception custom width", [] { return std::make_unique<CSP_ExceptionElement>(A4(), "None", 2, 5); },
       [](CSPElement* e) { e->SetCustomWidth(1); }, true},
      {"exception paper colour", [] { return std::make_unique<CSP_ExceptionElement>(A4(), "None", 2, 5); },
       [](CSPElement* e) { e->SetPaperColor("Blue"); }, true},
      // Setters an element does not have change nothing.
      {"exception quantity", [] { return std::make_unique<CSP_ExceptionElement>(A4(), "None", 2, 5); },
       [](CSPElement* e) { e->SetQuantity(9); }, false},
  };
  for (const auto& c : cases) {
    // Two separate calls of the factory give equal elements that share nothing, so the change to b
    // cannot reach a.
    auto a = c.make();
    auto b = c.make();
    c.change(b.get());
    EXPECT_EQ(a->Differs(b.get()), c.differs) << c.name;
    // Differs must give the same answer from either side, and a null element always counts as
    // different.
    EXPECT_EQ(b->Differs(a.get()), c.differs) << c.name;
    EXPECT_TRUE(a->Differs(nullptr)) << c.name;
  }
}

TEST(SpecialPagesElement, CoversOfTwoKindsDifferAndClonesKeepTheirState) {
  CSP_CoverElement front(kSPKindFrontCover, A4(), "Both", "Front", "Off");
  CSP_CoverElement back(kSPKindBackCover, A4(), "Both", "Front", "Off");
  // All fields are equal here; the kind alone makes the two covers differ.
  EXPECT_TRUE(front.Differs(&back));
  // The state is set before cloning because Differs ignores it: a clone that lost its state would
  // still compare equal, so the state is checked separately.
  back.SetState(kSPStateSelected);
  auto copy = back.Clone();
  EXPECT_EQ(copy->GetKind(), kSPKindBackCover);
  EXPECT_EQ(copy->GetState(), kSPStateSelected);
  EXPECT_FALSE(copy->Differs(&back));
  // A cover has no quantity and no insert option; the getters answer with -1 and an empty string.
  EXPECT_EQ(copy->GetQuantity(), -1);
  EXPECT_EQ(copy->GetInsertOptions(), "");
}

}  // namespace
