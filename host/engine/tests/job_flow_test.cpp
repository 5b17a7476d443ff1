// Print jobs through the graphics library's document and page entry points
// on the installed sample printer, as the graphics engine drives them: the
// spooler job is started on the printer handle of the device, the driver
// writes the job through it, and the job file is read back with the stream
// inspector.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine_job_fixture.h"
#include "xlinspect/placement.h"
#include "render/pdev.h"
#include "render/xform_state.h"
#include "win/error.h"

namespace {

using enginejob::EndDocFn;
using enginejob::EscapeFn;
using enginejob::PageFn;
using enginejob::StartDocFn;
using xlinspect::Item;
using xlinspect::ItemKind;

constexpr FLONG kAbortDoc = 1;  // ED_ABORTDOC

class JobFlowTest : public enginejob::EngineJobTest {
 protected:
  void TearDown() override {
    EngineJobTest::TearDown();
    plat::spooler::ClearWriteFaults();
  }
  PDEV* Pdev() { return reinterpret_cast<PDEV*>(device_.pdev); }
};

// Operator names without the comments, which carry time stamps.
std::vector<std::string> Operators(const std::vector<Item>& items) {
  std::vector<std::string> names;
  for (const std::string& n : xlinspect::OperatorNames(items))
    if (n != "Comment") names.push_back(n);
  return names;
}

TEST_F(JobFlowTest, AnEmptyPageIsAWholeJobFromHeaderToTrailer) {
  Enable();
  PrintEmptyPages(u"Report", 1);
  std::vector<Item> items = ReadJob();
  ASSERT_GE(items.size(), 4u);
  // The job header of the core library before the stream, the trailer
  // (universal exit and end of job) after it.
  EXPECT_EQ(items.front().kind, ItemKind::kUel);
  std::vector<std::string> lines = xlinspect::TextLines(items);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "@PJL COMMENT DNAME=Report"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "@PJL ENTER LANGUAGE=PCLXL"), lines.end());
  EXPECT_EQ(lines.back(), "@PJL EOJ");
  // The sample printer takes the job information block between the two
  // (the trailer order itself is tested with the envelope).
  ASSERT_GE(items.size(), 2u);
  EXPECT_EQ(items[items.size() - 2].text, "@PJL COMMENT QZJOBINFO END");
  const Item* header = nullptr;
  for (const Item& i : items)
    if (i.kind == ItemKind::kStreamHeader) header = &i;
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->text.rfind(") HP-PCL XL;2;1;QZVKL2-", 0), 0u);
  EXPECT_NE(header->text.find(",VKL2DRV-2.7.2.1"), std::string::npos);
  EXPECT_FALSE(header->big_endian);

  // The page lies at the printable area: its transform moves it there.
  EXPECT_EQ(Operators(items),
            (std::vector<std::string>{"BeginSession", "OpenDataSource", "BeginPage", "SetPageDefaultCTM",
                                      "SetPageOrigin", "SetPageScale", "SetPageRotation", "EndPage",
                                      "CloseDataSource", "EndSession"}));
  const Item* session = xlinspect::FindOperator(items, "BeginSession");
  EXPECT_EQ(session->IntAttr("Measure"), 0);
  const Item* source = xlinspect::FindOperator(items, "OpenDataSource");
  EXPECT_EQ(source->IntAttr("SourceType"), 0);
  EXPECT_EQ(source->IntAttr("DataOrg"), 1);
  const Item* page = xlinspect::FindOperator(items, "BeginPage");
  EXPECT_TRUE(page->HasAttribute("Orientation"));
  // The sample printer's default paper by its media size code (Letter 0,
  // A4 2), not as a custom size.
  ASSERT_TRUE(page->HasAttribute("MediaSize"));
  EXPECT_FALSE(page->HasAttribute("CustomMediaSize"));
  EXPECT_FALSE(xlinspect::FindOperator(items, "EndPage")->HasAttribute("PageCopies"));

  // The events in order, each between double quotes.
  std::vector<std::string> comments = xlinspect::CommentTexts(items);
  std::vector<std::string> events;
  for (const std::string& c : comments) {
    if (c.rfind("QZ", 0) == 0) continue;  // the device's markers
    ASSERT_GE(c.size(), 2u);
    EXPECT_EQ(c.front(), '"');
    EXPECT_EQ(c.back(), '"');
    for (const char* e : {"StartPage", "EndPage of Logical", "EndPage of Physical", "EndJob"}) {
      const std::string tail = std::string(e) + "\"";
      if (c.size() >= tail.size() && c.compare(c.size() - tail.size(), tail.size(), tail) == 0 &&
          c.find("ms]") != std::string::npos)
        events.push_back(e);
    }
  }
  EXPECT_EQ(events, (std::vector<std::string>{"StartPage", "EndPage of Logical", "EndPage of Physical", "EndJob"}));
  // The first comment is the stamp with the document name.
  ASSERT_FALSE(comments.empty());
  EXPECT_NE(comments[0].find("[Report]"), std::string::npos);
  EXPECT_EQ(Pdev()->state & (PDEV_DOC_OPEN | PDEV_IN_PAGE | PDEV_PAGE_BEGUN), 0u);
}

TEST_F(JobFlowTest, TwoPagesAreTwoSheetSidesInOneSession) {
  Enable();
  PrintEmptyPages(u"Report", 2);
  std::vector<Item> items = ReadJob();
  EXPECT_EQ(Operators(items),
            (std::vector<std::string>{"BeginSession", "OpenDataSource", "BeginPage", "SetPageDefaultCTM",
                                      "SetPageOrigin", "SetPageScale", "SetPageRotation", "EndPage", "BeginPage",
                                      "SetPageDefaultCTM", "SetPageOrigin", "SetPageScale", "SetPageRotation",
                                      "EndPage", "CloseDataSource", "EndSession"}));
  EXPECT_EQ(Pdev()->jobState.documentPages, 2);
  EXPECT_EQ(Pdev()->jobState.sidesEnded, 2);
}

TEST_F(JobFlowTest, MonochromeModeMarksEveryPage) {
  Enable({{270, 1}});
  PrintEmptyPages(u"Report", 2);
  std::vector<Item> items = ReadJob();
  std::vector<std::string> comments = xlinspect::CommentTexts(items);
  size_t marks = 0;
  for (const std::string& c : comments) marks += c == "QZPC=01";
  EXPECT_EQ(marks, 2u);
}

TEST_F(JobFlowTest, CopiesAreAskedForInTheJobHeaderNotRepeatedInTheStream) {
  Enable({}, [](DEVMODEW& dm) {
    dm.dmFields |= DM_COPIES | DM_COLLATE;
    dm.dmCopies = 3;
    dm.dmCollate = 0;  // uncollated: the printer repeats each page
  });
  PrintEmptyPages(u"Report", 1);
  std::vector<Item> items = ReadJob();
  std::vector<std::string> lines = xlinspect::TextLines(items);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "@PJL SET COPIES=3"), lines.end());
  EXPECT_EQ(xlinspect::CountOperators(items, "BeginPage"), 1u);
  EXPECT_FALSE(xlinspect::FindOperator(items, "EndPage")->HasAttribute("PageCopies"));
}

TEST_F(JobFlowTest, LandscapePagesAreTurnedOntoTheUprightSheet) {
  Enable({}, [](DEVMODEW& dm) {
    dm.dmFields |= DM_ORIENTATION;
    dm.dmOrientation = 2;  // DMORIENT_LANDSCAPE
  });
  StartJob(u"Report");
  ASSERT_TRUE(StartPage());
  ASSERT_TRUE(StrokeLine(POINTL{100, 200}, POINTL{140, 600}));
  ASSERT_TRUE(SendPage());
  EndJob();
  std::vector<Item> items = ReadJob();
  // The sheet is begun upright; the page transform turns the page with
  // its top to the sheet's left edge, where a reader who turns the sheet
  // clockwise sees it upright, and keeps it on the sheet.
  const Item* page = xlinspect::FindOperator(items, "BeginPage");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->IntAttr("Orientation"), 0);
  std::vector<xlinspect::PagePlacement> sides;
  xlinspect::Error error;
  ASSERT_TRUE(xlinspect::PagePlacements(items, &sides, &error)) << xlinspect::FormatError(error);
  ASSERT_EQ(1u, sides.size());
  ASSERT_EQ(1u, sides[0].drawings.size());
  const xlinspect::Drawing& d = sides[0].drawings[0];
  EXPECT_EQ("left", d.up);
  EXPECT_FALSE(d.mirrored);
  // The line's y runs across the sheet, its x up it from the bottom.
  EXPECT_NEAR(400, d.right - d.left, 1);
  EXPECT_NEAR(40, d.bottom - d.top, 1);
  EXPECT_GE(d.left, 0);
  EXPECT_GT(d.top, sides[0].height / 2);
  EXPECT_LE(d.bottom, sides[0].height);
}

TEST_F(JobFlowTest, DuplexPagesAlternateFrontAndBackOfEachSheet) {
  Enable({}, [](DEVMODEW& dm) {
    dm.dmFields |= DM_DUPLEX;
    dm.dmDuplex = 2;  // DMDUP_VERTICAL: bound along the long edge of a portrait page
  });
  PrintEmptyPages(u"Report", 3);
  std::vector<Item> items = ReadJob();
  std::vector<const Item*> pages = xlinspect::FindOperators(items, "BeginPage");
  ASSERT_EQ(pages.size(), 3u);
  const int64_t sides[] = {0, 1, 0};
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_FALSE(pages[i]->HasAttribute("SimplexPageMode")) << i;
    EXPECT_EQ(pages[i]->IntAttr("DuplexPageMode"), 1) << i;  // eDuplexVerticalBinding
    EXPECT_EQ(pages[i]->IntAttr("DuplexPageSide"), sides[i]) << i;
  }
  // Three sides make two sheets.
  EXPECT_EQ(Pdev()->jobState.sheets, 2);
}

TEST_F(JobFlowTest, StartPageTwiceChangesNothing) {
  Enable();
  const DWORD job = StartSpoolerJob(u"Twice");
  ASSERT_TRUE(StartDoc(u"Twice", job));
  ASSERT_TRUE(StartPage());
  ASSERT_TRUE(StartPage());
  ASSERT_TRUE(SendPage());
  ASSERT_TRUE(EndDoc());
  ASSERT_TRUE(EndDocPrinter(device_.printer));
  std::vector<Item> items = ReadJob();
  EXPECT_EQ(xlinspect::CountOperators(items, "BeginPage"), 1u);
}

TEST_F(JobFlowTest, ADocumentWithoutPagesWritesNothing) {
  Enable();
  const DWORD job = StartSpoolerJob(u"Nothing");
  ASSERT_TRUE(StartDoc(u"Nothing", job));
  ASSERT_TRUE(EndDoc());
  ASSERT_TRUE(EndDocPrinter(device_.printer));
  std::vector<Item> items = ReadJob();
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(job_.bytes, 0u);
}

TEST_F(JobFlowTest, AnAbortedJobKeepsItsFinishedPagesAndRefusesTheRest) {
  Enable();
  const DWORD job = StartSpoolerJob(u"Aborted");
  ASSERT_TRUE(StartDoc(u"Aborted", job));
  ASSERT_TRUE(StartPage());
  ASSERT_TRUE(SendPage());
  ASSERT_TRUE(StartPage());
  EXPECT_TRUE(EndDoc(kAbortDoc));
  ASSERT_TRUE(EndDocPrinter(device_.printer));
  std::vector<Item> items = ReadJob();
  // What was written before the abort, whole: no second page, no session
  // end and no trailer.
  EXPECT_EQ(Operators(items),
            (std::vector<std::string>{"BeginSession", "OpenDataSource", "BeginPage", "SetPageDefaultCTM",
                                      "SetPageOrigin", "SetPageScale", "SetPageRotation", "EndPage"}));
  EXPECT_NE(items.back().kind, ItemKind::kUel);
  EXPECT_EQ(Pdev()->jobState.state, static_cast<DWORD>(JPS_ABORTED));
  // Nothing more is written for this PDEV's job.
  EXPECT_FALSE(SendPage());
}

TEST_F(JobFlowTest, EndDocAfterAFailedPageStillSucceedsWithNothingPrinted) {
  // A poster of two pages per side cannot be laid out: the first page
  // fails, the job is abandoned before anything was written.
  Enable({{321, 1}, {296, 514}, {295, 2}});
  const DWORD job = StartSpoolerJob(u"Failed");
  ASSERT_TRUE(StartDoc(u"Failed", job));
  ASSERT_TRUE(StartPage());
  EXPECT_FALSE(SendPage());
  EXPECT_EQ(Pdev()->jobState.state & JPS_ABORTED, static_cast<DWORD>(JPS_ABORTED));
  // The failure is kept: later pages are refused at once.
  EXPECT_FALSE(StartPage());
  EXPECT_EQ(Pdev()->state & PDEV_DOC_FAILED, PDEV_DOC_FAILED);
  EXPECT_TRUE(EndDoc());
  ASSERT_TRUE(EndDocPrinter(device_.printer));
  ReadJob();
  EXPECT_EQ(job_.bytes, 0u);
  EXPECT_EQ(Pdev()->state & PDEV_DOC_OPEN, 0u);
}

TEST_F(JobFlowTest, AFailedWriteFailsTheJobWithoutAFalseSuccess) {
  Enable();
  // The first WritePrinter of the job (the buffer at the document end)
  // fails.
  plat::spooler::PlantWriteFault(plat::Utf8ToWide(host::kSamplePrinterName), 0, 0, true);
  const DWORD job = StartSpoolerJob(u"Fault");
  ASSERT_TRUE(StartDoc(u"Fault", job));
  ASSERT_TRUE(StartPage());
  ASSERT_TRUE(SendPage());
  // The end of the document still answers TRUE to the engine; the job
  // holds nothing that the failed write claimed.
  EXPECT_TRUE(EndDoc());
  EndDocPrinter(device_.printer);
  ReadJob(false);
  EXPECT_EQ(job_.bytes, 0u);
  EXPECT_EQ(Pdev()->jobState.state & (JPS_JOB_OPEN | JPS_OUTPUT_BEGUN), 0u);
}

TEST_F(JobFlowTest, AStartDocAfterAnAbortOpensANewJob) {
  Enable();
  DWORD job = StartSpoolerJob(u"First");
  ASSERT_TRUE(StartDoc(u"First", job));
  ASSERT_TRUE(StartPage());
  EXPECT_TRUE(EndDoc(kAbortDoc));
  ASSERT_TRUE(EndDocPrinter(device_.printer));
  ASSERT_EQ(plat::spooler::JobFiles(plat::Utf8ToWide(host::kSamplePrinterName)).size(), 1u);
  plat::spooler::DeleteJob(job);
  PrintEmptyPages(u"Report", 1);
  std::vector<Item> items = ReadJob();
  EXPECT_EQ(xlinspect::CountOperators(items, "EndSession"), 1u);
}

TEST_F(JobFlowTest, EntryPointsRefuseASurfaceWithoutAPdev) {
  Enable();
  SURFOBJ other{};
  SetLastError(0);
  EXPECT_FALSE(Entry<StartDocFn>(INDEX_DrvStartDoc)(&other, nullptr, 1));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(Entry<PageFn>(INDEX_DrvStartPage)(&other));
  EXPECT_FALSE(Entry<PageFn>(INDEX_DrvSendPage)(&other));
  EXPECT_FALSE(Entry<EndDocFn>(INDEX_DrvEndDoc)(&other, 0));
}

// ---- several logical pages per sheet side ----

// The page transform of one logical page as the stream sets it: the
// default transform, the origin moves, the scale and the page's turn.
struct Placement {
  std::vector<std::pair<int64_t, int64_t>> origins;
  double scaleX = 0, scaleY = 0;
  int64_t angle = -1;
  bool operator==(const Placement& o) const {
    return origins == o.origins && scaleX == o.scaleX && scaleY == o.scaleY && angle == o.angle;
  }
  bool operator<(const Placement& o) const { return origins < o.origins; }
};

// The placements of the logical pages grouped by side. Each placement
// starts with the default transform; its turns (the sheet's, when it has
// one, and the page's own) add up to the turn the page lands with.
std::vector<std::vector<Placement>> PlacementsBySide(const std::vector<Item>& items) {
  std::vector<std::vector<Placement>> sides;
  std::vector<const Item*> ops;
  for (const Item& i : items)
    if (i.kind == ItemKind::kOperator) ops.push_back(&i);
  for (size_t n = 0; n < ops.size(); ++n) {
    const Item& i = *ops[n];
    if (i.name == "BeginPage") sides.emplace_back();
    if (sides.empty()) continue;
    std::vector<Placement>& pages = sides.back();
    if (i.name == "SetPageDefaultCTM") {
      pages.emplace_back();
      pages.back().angle = 0;
    }
    if (pages.empty()) continue;
    if (i.name == "SetPageOrigin")
      pages.back().origins.emplace_back(i.IntAttr("PageOrigin", 0).value_or(-1), i.IntAttr("PageOrigin", 1).value_or(-1));
    if (i.name == "SetPageScale") {
      pages.back().scaleX = i.RealAttr("PageScale", 0).value_or(-1);
      pages.back().scaleY = i.RealAttr("PageScale", 1).value_or(-1);
    }
    if (i.name == "SetPageRotation") pages.back().angle = (pages.back().angle + i.IntAttr("PageAngle").value_or(0)) % 360;
  }
  return sides;
}

size_t CountOperator(const std::vector<std::string>& ops, const std::string& name) {
  return static_cast<size_t>(std::count(ops.begin(), ops.end(), name));
}

struct NUpCase {
  WORD nUp;
  int pages;
  size_t sides;
};

class JobFlowNUpTest : public JobFlowTest, public testing::WithParamInterface<NUpCase> {};

TEST_P(JobFlowNUpTest, PutsSeveralPagesOnEachSide) {
  const NUpCase c = GetParam();
  {
    Enable({{295, c.nUp}});
    PrintEmptyPages(u"Report", c.pages);
    std::vector<Item> items = ReadJob();
    const std::vector<std::string> ops = Operators(items);
    EXPECT_EQ(CountOperator(ops, "BeginPage"), c.sides);
    EXPECT_EQ(CountOperator(ops, "EndPage"), c.sides);
    // Pairs in order, all inside the one session.
    std::vector<std::string> frame;
    for (const std::string& o : ops)
      if (o == "BeginPage" || o == "EndPage" || o == "BeginSession" || o == "EndSession") frame.push_back(o);
    std::vector<std::string> expected{"BeginSession"};
    for (size_t i = 0; i < c.sides; ++i) {
      expected.push_back("BeginPage");
      expected.push_back("EndPage");
    }
    expected.push_back("EndSession");
    EXPECT_EQ(frame, expected);
    // Every logical page is placed once, on the side it belongs to.
    const std::vector<std::vector<Placement>> sides = PlacementsBySide(items);
    ASSERT_EQ(sides.size(), c.sides);
    for (size_t s = 0; s < sides.size(); ++s) {
      const size_t onSide = std::min<size_t>(c.nUp, static_cast<size_t>(c.pages) - s * c.nUp);
      EXPECT_EQ(sides[s].size(), onSide) << "side " << s;
    }
    EXPECT_EQ(Pdev()->jobState.documentPages, c.pages);
    EXPECT_EQ(Pdev()->xform, nullptr);  // freed with the job
    // A partly filled last side is ended by the document end.
    bool leftNup = false;
    for (const std::string& t : xlinspect::CommentTexts(items))
      if (t.find("EndJob with left Nup") != std::string::npos) leftNup = true;
    EXPECT_EQ(leftNup, c.pages % c.nUp != 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, JobFlowNUpTest,
                         testing::Values(NUpCase{2, 5, 3}, NUpCase{4, 6, 2}, NUpCase{2, 4, 2}, NUpCase{4, 4, 1},
                                         NUpCase{8, 3, 1}, NUpCase{16, 17, 2}));

// A cover page that the user-interface library draws in the middle of a
// 2-up document is a plain side of its own: the side left open before it
// is ended, the cover is not placed as a slot, and the document's pages
// go on two to a side after it.
TEST_F(JobFlowTest, ACoverPageOfTheUserInterfaceIsAPlainSideOfItsOwn) {
  Enable({{295, 2}});
  StartJob(u"Report with a cover");
  auto coverMode = [&](DWORD on) {
    return Entry<EscapeFn>(INDEX_DrvEscape)(surface_, 0x5040, sizeof on, &on, 0, nullptr);
  };
  ASSERT_TRUE(StartPage());
  ASSERT_TRUE(SendPage());
  ASSERT_EQ(coverMode(1), 1u);
  ASSERT_TRUE(StartPage());
  ASSERT_TRUE(StrokeLine({100, 100}, {900, 900}));
  ASSERT_TRUE(SendPage());
  ASSERT_EQ(coverMode(0), 1u);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(StartPage());
    ASSERT_TRUE(SendPage());
  }
  EXPECT_EQ(Pdev()->sheet.nUp, 2u) << "the document's sheet values are back";
  EXPECT_EQ(Pdev()->jobState.documentPages, 3u) << "the cover is no page of the document";
  EndJob();

  const std::vector<Item> items = ReadJob();
  const std::vector<std::vector<Placement>> sides = PlacementsBySide(items);
  ASSERT_EQ(sides.size(), 3u);
  EXPECT_EQ(sides[0].size(), 1u) << "the first page alone on its side";
  // The cover is drawn as it comes: a plain page at the printable area,
  // unscaled and upright, not a slot of the sheet.
  ASSERT_EQ(sides[1].size(), 1u);
  EXPECT_EQ(sides[1][0].scaleX, 1.0);
  EXPECT_EQ(sides[1][0].angle, 0);
  EXPECT_EQ(sides[2].size(), 2u);
  EXPECT_TRUE(enginejob::HasComment(items, "EndJob with left Nup"));
  const std::vector<enginejob::SideItems> split = enginejob::SplitSides(items);
  ASSERT_EQ(split.size(), 3u);
  size_t strokes = 0;
  for (const Item* op : split[1].page) strokes += op->name == "PaintPath";
  EXPECT_EQ(strokes, 1u) << "the cover's line is on the cover's side";
}

TEST_F(JobFlowTest, NUpPlacesEachSlotByItsOwnTransform) {
  Enable({{295, 4}});
  PrintEmptyPages(u"Report", 5);
  const std::vector<std::vector<Placement>> sides = PlacementsBySide(ReadJob());
  ASSERT_EQ(sides.size(), 2u);
  ASSERT_EQ(sides[0].size(), 4u);
  ASSERT_EQ(sides[1].size(), 1u);
  // Four different places on the first side; the next side starts again
  // in the first slot.
  std::vector<Placement> distinct = sides[0];
  std::sort(distinct.begin(), distinct.end());
  EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
  EXPECT_EQ(sides[1][0], sides[0][0]);
  // Pages of the sheet's own shape stand upright at a little under half
  // size (the sheet's unprintable edges are kept clear), all the same.
  for (const Placement& p : sides[0]) {
    EXPECT_EQ(p.angle, 0);
    EXPECT_GT(p.scaleX, 0.4);
    EXPECT_LT(p.scaleX, 0.5);
    EXPECT_EQ(p.scaleX, sides[0][0].scaleX);
    EXPECT_EQ(p.scaleY, p.scaleX);
    EXPECT_FALSE(p.origins.empty());
  }
  // Two columns and two rows, across then down.
  auto origin = [&](size_t slot) { return sides[0][slot].origins.back(); };
  EXPECT_LT(origin(0).first, origin(1).first);
  EXPECT_EQ(origin(0).second, origin(1).second);
  EXPECT_EQ(origin(0).first, origin(2).first);
  EXPECT_LT(origin(0).second, origin(2).second);
}

TEST_F(JobFlowTest, TwoUpTurnsThePagesOntoTheSheet) {
  Enable({{295, 2}});
  PrintEmptyPages(u"Report", 2);
  const std::vector<Item> items = ReadJob();
  // The second page does not inherit the clip of the first one's slot:
  // the clip is the whole sheet again before it is placed.
  const std::vector<std::string> ops = Operators(items);
  ASSERT_EQ(CountOperator(ops, "SetClipToPage"), 1u);
  const auto clip = std::find(ops.begin(), ops.end(), "SetClipToPage");
  EXPECT_EQ(std::count(ops.begin(), clip, "SetPageDefaultCTM"), 1);
  EXPECT_EQ(std::count(clip, ops.end(), "SetPageDefaultCTM"), 1);
  const std::vector<std::vector<Placement>> sides = PlacementsBySide(items);
  ASSERT_EQ(sides.size(), 1u);
  ASSERT_EQ(sides[0].size(), 2u);
  EXPECT_FALSE(sides[0][0] == sides[0][1]);
  for (const Placement& p : sides[0]) {
    // Tops to the sheet's left: a counter-clockwise quarter turn.
    EXPECT_EQ(p.angle, 90);
    EXPECT_GT(p.scaleX, 0.5);
    EXPECT_LT(p.scaleX, 0.75);
  }
}

TEST_F(JobFlowTest, NUpWorksWithLandscapeAndDuplexSides) {
  // Landscape pages two to a side stand upright on a portrait sheet side;
  // duplex sides alternate front and back as with one page per side.
  Enable({{295, 2}}, [](DEVMODEW& dm) {
    dm.dmFields |= DM_ORIENTATION | DM_DUPLEX;
    dm.dmOrientation = 2;  // DMORIENT_LANDSCAPE
    dm.dmDuplex = 2;
  });
  PrintEmptyPages(u"Report", 5);
  const std::vector<Item> items = ReadJob();
  std::vector<const Item*> pages = xlinspect::FindOperators(items, "BeginPage");
  ASSERT_EQ(pages.size(), 3u);
  const int64_t backs[] = {0, 1, 0};
  for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i]->IntAttr("DuplexPageSide"), backs[i]) << i;
  const std::vector<std::vector<Placement>> sides = PlacementsBySide(items);
  ASSERT_EQ(sides.size(), 3u);
  ASSERT_EQ(sides[0].size(), 2u);
  EXPECT_FALSE(sides[0][0] == sides[0][1]);
  for (const Placement& p : sides[0]) {
    EXPECT_EQ(p.angle, 0);
    EXPECT_GT(p.scaleX, 0.5);
    EXPECT_LT(p.scaleX, 0.75);
  }
  EXPECT_EQ(Pdev()->jobState.sheets, 2);
}

TEST_F(JobFlowTest, NUpGoesOnAcrossADeviceReset) {
  Enable({{295, 2}});
  const DWORD job = StartSpoolerJob(u"Reset");
  ASSERT_NE(job, 0u);
  ASSERT_TRUE(StartDoc(u"Reset", job));
  ASSERT_TRUE(StartPage());
  ASSERT_TRUE(SendPage());
  // The engine resets the device between the pages: the open side and the
  // page transform state go on in the new PDEV.
  host::EngineDevice second;
  second.devmode = device_.devmode;
  std::string error;
  ASSERT_TRUE(host::EnableDevice(driver_, host::kSamplePrinterName, &second, &error)) << error;
  ASSERT_TRUE(Entry<host::PFN_DrvResetPDEV>(INDEX_DrvResetPDEV)(device_.pdev, second.pdev));
  SURFOBJ* secondSurface = EngLockSurface(second.surface);
  ASSERT_NE(secondSurface, nullptr);
  PDEV* moved = reinterpret_cast<PDEV*>(second.pdev);
  ASSERT_NE(moved->xform, nullptr);
  EXPECT_EQ(moved->xform->pdev, moved);
  EXPECT_EQ(Pdev()->xform, nullptr);
  EXPECT_TRUE(Entry<PageFn>(INDEX_DrvStartPage)(secondSurface));
  EXPECT_TRUE(Entry<PageFn>(INDEX_DrvSendPage)(secondSurface));
  EXPECT_TRUE(Entry<EndDocFn>(INDEX_DrvEndDoc)(secondSurface, 0));
  EXPECT_EQ(moved->jobState.state & JPS_ABORTED, 0u);
  EngUnlockSurface(secondSurface);
  ASSERT_TRUE(EndDocPrinter(device_.printer));
  const std::vector<std::vector<Placement>> sides = PlacementsBySide(ReadJob());
  ASSERT_EQ(sides.size(), 1u);
  ASSERT_EQ(sides[0].size(), 2u);
  EXPECT_FALSE(sides[0][0] == sides[0][1]);
  host::DisableDevice(driver_, &second);
}

// The stamp comment's "[document][port]" part holds at most 261 bytes: a
// long document name is cut so that the port and the brackets stay whole.
TEST_F(JobFlowTest, ALongDocumentNameIsCutSoThatThePortStaysInTheStamp) {
  Enable();
  DWORD needed = 0;
  GetPrinterW(device_.printer, 5, nullptr, 0, &needed);
  ASSERT_GT(needed, 0u);
  std::vector<BYTE> info(needed);
  ASSERT_TRUE(GetPrinterW(device_.printer, 5, info.data(), needed, &needed));
  const std::string port = plat::WideToUtf8(reinterpret_cast<const PRINTER_INFO_5W*>(info.data())->pPortName);
  ASSERT_FALSE(port.empty());

  const std::u16string document(300, u'D');
  PrintEmptyPages(document.c_str(), 1);
  const std::vector<std::string> comments = xlinspect::CommentTexts(ReadJob());
  ASSERT_FALSE(comments.empty());
  const std::string& stamp = comments[0];
  const size_t names = stamp.find("][D");
  ASSERT_NE(names, std::string::npos) << stamp;
  const std::string tail = "D][" + port + "]\"";
  ASSERT_GE(stamp.size(), tail.size());
  EXPECT_EQ(stamp.substr(stamp.size() - tail.size()), tail) << stamp;
  // The part from the document's bracket to the port's closing one.
  EXPECT_EQ(stamp.size() - 1 - (names + 1), 261u);
}

}  // namespace
