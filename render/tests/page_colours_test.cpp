// The colours of a sheet side: its colour table as the drawing's colour
// set, and the job information item that learns the side's colour class
// and colour count at the side's end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "colour/colour_detect.h"
#include "core/job_info.h"
#include "render/job_flow.h"
#include "render/pdev.h"

namespace {

struct PdevFree {
  void operator()(PDEV* p) const {
    JOB_JobInfoDestroy(p->jobInfo);
    std::free(p);
  }
};

COLOUR_SET Set(const PAGE_COLOR_TABLE& table) {
  COLOUR_SET set;
  std::memcpy(&set, &table, sizeof set);
  return set;
}

TEST(PageColoursTest, TheTableIsAnEmptyColourSetOfTheGivenCapacityAndMode) {
  PAGE_COLOR_TABLE table;
  std::memset(&table, 0x55, sizeof table);
  ASSERT_EQ(GFX_InitColorTable(&table, 1, 15, COLOUR_SET_MODE_GREY_AS_BLACK), 0);
  const COLOUR_SET set = Set(table);
  EXPECT_EQ(set.active, 1u);
  EXPECT_EQ(set.count, 0);
  EXPECT_EQ(set.capacity, 15);
  EXPECT_EQ(set.mode, static_cast<DWORD>(COLOUR_SET_MODE_GREY_AS_BLACK));
  for (DWORD slot : set.slots) EXPECT_EQ(slot, COLOUR_SET_EMPTY_SLOT);
  EXPECT_EQ(GFX_InitColorTable(&table, 1, 16, 0), -1) << "at most 15 colours";
  EXPECT_EQ(GFX_InitColorTable(&table, 2, 4, 0), -1);
  EXPECT_EQ(GFX_InitColorTable(nullptr, 0, 0, 0), -1);

  // Colours drawn into it are counted while it is active.
  COLOUR_SET drawn = Set(table);
  drawn.count = 3;
  std::memcpy(&table, &drawn, sizeof table);
  EXPECT_EQ(GFX_PageColourCount(&table), 3);
  drawn.active = 0;
  std::memcpy(&table, &drawn, sizeof table);
  EXPECT_EQ(GFX_PageColourCount(&table), 0);
}

TEST(PageColoursTest, ASideWrittenAsDrawnGetsItsClassAndColourCountAtItsEnd) {
  struct Case {
    LONG colorMode;
    LONG detection;
    LONG sideClass;
    LONG mode;  // of the item written at the page start
    LONG wantMode;
    LONG wantColours;
  } cases[] = {
      {0, 1, PAGE_COLOR_COLOUR, JOB_PAGE_MODE_MONOCHROME, JOB_PAGE_MODE_COLOR, 4},
      {0, 1, PAGE_COLOR_MONOCHROME, JOB_PAGE_MODE_MONOCHROME, JOB_PAGE_MODE_MONOCHROME, 0},
      {0, 0, PAGE_COLOR_COLOUR, JOB_PAGE_MODE_MONOCHROME, JOB_PAGE_MODE_COLOR, 0},  // no count without detection
      {2, 0, PAGE_COLOR_COLOUR, JOB_PAGE_MODE_COLOR, JOB_PAGE_MODE_COLOR, 0},
      {0, 1, PAGE_COLOR_COLOUR, JOB_PAGE_MODE_EMPTY, JOB_PAGE_MODE_EMPTY, 0},  // a blank side stays empty
  };
  for (const Case& c : cases) {
    std::unique_ptr<PDEV, PdevFree> pdev(static_cast<PDEV*>(std::calloc(1, sizeof(PDEV))));
    pdev->jobInfo = JOB_JobInfoCreate(4, 4);
    ASSERT_NE(pdev->jobInfo, nullptr);
    EXPECT_EQ(GFX_FinishSidePageInfo(pdev.get()), 0) << "nothing to finish without a page item";
    ASSERT_NE(JOB_ArrayAppend(&pdev->jobInfo->pages), 0u);
    auto* page = static_cast<JOB_PAGE_INFO*>(JOB_ArrayCurrent(&pdev->jobInfo->pages));
    page->mode = c.mode;
    pdev->layout.colorMode = c.colorMode;
    pdev->layout.deviceColorDetection = c.detection;
    pdev->layout.detectionLevel = 15;
    ASSERT_EQ(GFX_StartSideColours(pdev.get()), 0);
    COLOUR_SET set = Set(pdev->jobState.colorTable);
    EXPECT_EQ(set.active, static_cast<DWORD>(c.detection));
    set.count = 4;  // what the drawing collected
    std::memcpy(&pdev->jobState.colorTable, &set, sizeof set);
    pdev->jobState.colorClass = c.sideClass;
    ASSERT_EQ(GFX_FinishSidePageInfo(pdev.get()), 0);
    EXPECT_EQ(page->mode, c.wantMode) << c.colorMode << " " << c.detection << " " << c.sideClass;
    EXPECT_EQ(page->colors, c.wantColours) << c.colorMode << " " << c.detection << " " << c.sideClass;
  }
}

}  // namespace
