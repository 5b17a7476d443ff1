// Printing on an output paper other than the document's: the device paper
// that the sheet sides are fed on, what each BeginPage names, and how a
// paper that the page start names by its size, imposed pages and a device
// reset between pages keep or change it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine_job_fixture.h"
#include "render/pdev.h"

namespace {

using enginejob::HasComment;
using enginejob::HasLine;
using enginejob::SetDuplex;
using xlinspect::Item;

constexpr DM_FEATURE_ID kOutputPaper = 262;  // 267: the document's own paper
constexpr DM_FEATURE_ID kNUp = 295;
constexpr WORD kSameAsDocument = 267;

// PCL XL media sizes of the sample's papers.
constexpr int64_t kLetter = 0;
constexpr int64_t kA4 = 2;
constexpr int64_t kA3 = 5;

void SetPaper(DEVMODEW& dm, short code, const char16_t* form) {
  dm.dmFields |= DM_PAPERSIZE | DM_FORMNAME;
  dm.dmPaperSize = code;
  std::memset(dm.dmFormName, 0, sizeof dm.dmFormName);
  std::memcpy(dm.dmFormName, form, std::char_traits<char16_t>::length(form) * sizeof(char16_t));
}

class DevicePaperTest : public enginejob::ResetJobTest {
 protected:
  // The device paper of a one-page letter document printed on the output
  // paper `outputPaper`.
  const SHEET_PAPER& DevicePaperOf(WORD outputPaper, const char16_t* document) {
    Enable({{kOutputPaper, outputPaper}}, [](DEVMODEW& dm) { SetPaper(dm, 1, u"Letter"); });
    PrintEmptyPages(document, 1);
    return CurrentPdev()->sheet.devicePaper;
  }
  // A duplex letter document on A4 output paper, its two pages with a reset
  // to the document paper `code` (`form`) between them; the pages of the
  // job.
  void ResetAcrossTheOutputSheet(short code, const char16_t* form, std::vector<Item>* items,
                                 std::vector<const Item*>* pages) {
    Enable({{kOutputPaper, 9}}, [](DEVMODEW& dm) {
      SetPaper(dm, 1, u"Letter");
      SetDuplex(dm);
    });
    TwoPagesAcrossAReset(u"Reset", [&](DEVMODEW& dm) { SetPaper(dm, code, form); });
    *items = ReadJob();
    *pages = xlinspect::FindOperators(*items, "BeginPage");
    ASSERT_EQ(pages->size(), 2u);
  }
};

struct OutputCase {
  const char* name;
  WORD outputPaper;
  WORD nUp;
  int64_t mediaSize;          // of every BeginPage
  SHORT fedWidth, fedLength;  // the sheet paper as fed
  const char* sizeText;       // the job information's page size
  double scale;               // the page fitted to the sheet fed: 0 none written, -1 not checked here
  bool poster = false;        // 2 x 2 tiles of each page
};

class DevicePaperOutputTest : public DevicePaperTest, public testing::WithParamInterface<OutputCase> {};

// A letter document: on an output paper each side is fed on that paper,
// which the page start and the job information name; imposed sides and
// the document's own paper keep the letter sheet.
TEST_P(DevicePaperOutputTest, TheSidesAreFedOnTheOutputPaperUnlessImposed) {
  const OutputCase c = GetParam();
  std::vector<std::pair<DM_FEATURE_ID, WORD>> features = {{kOutputPaper, c.outputPaper}, {kNUp, c.nUp}};
  if (c.poster) features.insert(features.end(), {{321, 1}, {296, 514}});
  Enable(features, [](DEVMODEW& dm) { SetPaper(dm, 1, u"Letter"); });
  PrintEmptyPages(u"Output paper", 2);
  const std::vector<Item> items = ReadJob();
  const std::vector<const Item*> pages = xlinspect::FindOperators(items, "BeginPage");
  ASSERT_EQ(pages.size(), c.nUp > 1 ? 1u : c.poster ? 8u : 2u);
  for (const Item* page : pages) {
    EXPECT_EQ(page->IntAttr("MediaSize"), c.mediaSize);
    EXPECT_FALSE(page->HasAttribute("CustomMediaSize"));
  }
  EXPECT_EQ(CurrentPdev()->sheet.sheetPaper.width, c.fedWidth);
  EXPECT_EQ(CurrentPdev()->sheet.sheetPaper.length, c.fedLength);
  EXPECT_TRUE(HasLine(items, c.sizeText)) << c.sizeText;
  const std::vector<const Item*> scales = xlinspect::FindOperators(items, "SetPageScale");
  if (c.scale == 0) {
    EXPECT_TRUE(scales.empty()) << "the page on its own paper is drawn as it is";
  } else if (c.scale > 0) {
    ASSERT_EQ(scales.size(), 2u) << "one fit for each page";
    for (const Item* scale : scales) {
      EXPECT_NEAR(scale->RealAttr("PageScale", 0).value_or(-1), c.scale, 1e-3);
      EXPECT_NEAR(scale->RealAttr("PageScale", 1).value_or(-1), c.scale, 1e-3);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Papers, DevicePaperOutputTest,
    // Letter fitted to the printable area of A4 by its width ((2100 - 2 x
    // 42) / 2159), of A3 by its width ((2970 - 2 x 42) / 2159); on its own
    // paper unscaled, at the printable area.
    testing::Values(OutputCase{"A4", 9, 1, kA4, 2100, 2970, "210.0X297.0", 2016.0 / 2159.0},
                    OutputCase{"A3", 8, 1, kA3, 2970, 4200, "297.0X420.0", 2886.0 / 2159.0},
                    OutputCase{"SameAsDocument", kSameAsDocument, 1, kLetter, 2159, 2794, "215.9X279.4", 1.0},
                    OutputCase{"TwoUpKeepsTheDocumentsPaper", 9, 2, kLetter, 2159, 2794, "215.9X279.4", -1},
                    // Tiles are cut from the document's paper, on which
                    // their shifts are computed.
                    OutputCase{"PosterKeepsTheDocumentsPaper", 8, 1, kLetter, 2159, 2794, "215.9X279.4", -1, true}),
    [](const testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

TEST_F(DevicePaperTest, TheDevicePaperRecordsTheOutputSheetAndWhetherBothSidesPrint) {
  // A4 is printed on both sides; an envelope (range kind 0) never is.
  const SHEET_PAPER& a4 = DevicePaperOf(9, u"Output paper");
  EXPECT_EQ(a4.paperCode, 9);
  EXPECT_EQ(a4.width, 2100);
  EXPECT_EQ(a4.length, 2970);
  // The sample's 4.2 mm margins on every side.
  EXPECT_EQ(a4.imageableWidth, 2016);
  EXPECT_EQ(a4.imageableLength, 2886);
  EXPECT_EQ(a4.leftMargin, 42);
  EXPECT_EQ(a4.topMargin, 42);
  EXPECT_EQ(a4.printableRight, 42);
  EXPECT_EQ(a4.printableBottom, 42);
  EXPECT_EQ(a4.duplexAllowed, 1u);
  EXPECT_EQ(CurrentPdev()->layout.devicePaperOption, 1);
}

TEST_F(DevicePaperTest, AnEnvelopeOutputSheetIsNotPrintedOnBothSides) {
  const SHEET_PAPER& envelope = DevicePaperOf(20, u"Envelope");
  EXPECT_EQ(envelope.width, 1048);
  EXPECT_EQ(envelope.length, 2413);
  EXPECT_EQ(envelope.duplexAllowed, 0u);
  EXPECT_EQ(CurrentPdev()->sheet.sheetPaper.duplexAllowed, 0u);
}

// The sample as a device that knows Executive by its size alone: the
// paper's record gives the custom marker as its media size code.
void ExecutiveBySize(std::string* source) {
  const std::string media = "name \"Executive\" size (1842 2667 1842 2667) area (1758 2583 1758 2583) margins 1 media 3";
  const size_t at = source->find(media);
  ASSERT_NE(at, std::string::npos);
  source->replace(at + media.size() - 1, 1, "81");
}

TEST_F(DevicePaperTest, APaperNamedByItsSizeStaysTheDocumentsOwn) {
  // The page start names the Executive paper by its size, so the paper
  // check keeps it: the output paper is not used.
  InstallSampleVariant(ExecutiveBySize);
  Enable({{kOutputPaper, 9}}, [](DEVMODEW& dm) { SetPaper(dm, 7, u"Executive"); });
  PrintEmptyPages(u"Executive", 1);
  const std::vector<Item> items = ReadJob();
  const std::vector<const Item*> pages = xlinspect::FindOperators(items, "BeginPage");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_FALSE(pages[0]->HasAttribute("MediaSize"));
  EXPECT_NEAR(pages[0]->RealAttr("CustomMediaSize", 0).value_or(0), 184.2, 0.05);
  EXPECT_NEAR(pages[0]->RealAttr("CustomMediaSize", 1).value_or(0), 266.7, 0.05);
  EXPECT_EQ(CurrentPdev()->jobState.paperCheck, 1u);
  EXPECT_EQ(CurrentPdev()->sheet.onDevicePaper, 0u);
  EXPECT_EQ(CurrentPdev()->sheet.sheetPaper.width, 1842);
}

TEST_F(DevicePaperTest, AResetToAnotherDocumentPaperGoesOnOnTheSameOutputSheet) {
  // The fed paper stays A4 across the reset: the second page is the back
  // of the first sheet, not a new sheet.
  std::vector<Item> items;
  std::vector<const Item*> pages;
  ASSERT_NO_FATAL_FAILURE(ResetAcrossTheOutputSheet(11, u"A5", &items, &pages));
  EXPECT_EQ(pages[0]->IntAttr("MediaSize"), kA4);
  EXPECT_EQ(pages[1]->IntAttr("MediaSize"), kA4);
  EXPECT_EQ(pages[1]->IntAttr("DuplexPageSide"), 1);
  EXPECT_FALSE(HasComment(items, "skip backface of duplex"));
  EXPECT_EQ(CurrentPdev()->jobState.sheets, 1);
}

TEST_F(DevicePaperTest, AResetToAPaperTheCheckKeepsStartsANewSheetOfIt) {
  // After the reset the page is fed on its own Executive paper, which
  // cannot go on the back of the A4 sheet.
  InstallSampleVariant(ExecutiveBySize);
  std::vector<Item> items;
  std::vector<const Item*> pages;
  ASSERT_NO_FATAL_FAILURE(ResetAcrossTheOutputSheet(7, u"Executive", &items, &pages));
  EXPECT_EQ(pages[0]->IntAttr("MediaSize"), kA4);
  EXPECT_FALSE(pages[1]->HasAttribute("MediaSize"));
  EXPECT_EQ(pages[1]->IntAttr("DuplexPageSide"), 0);
  EXPECT_TRUE(HasComment(items, "skip backface of duplex"));
  EXPECT_EQ(CurrentPdev()->jobState.sheets, 2);
}

}  // namespace
