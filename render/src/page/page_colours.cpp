// The colours of a sheet side: its colour table (the page colour set the
// drawing fills while the device detects colours), set up at each side's
// start, and the colour count the job information gives the side.
#include <cstring>

#include "colour/colour_detect.h"
#include "core/job_info.h"
#include "render/job_flow.h"
#include "render/pdev.h"

namespace {

static_assert(sizeof(COLOUR_SET) == sizeof(PAGE_COLOR_TABLE), "the side's colour table is a page colour set");

COLOUR_SET AsSet(const PAGE_COLOR_TABLE& table) {
  COLOUR_SET set;
  std::memcpy(&set, &table, sizeof set);
  return set;
}

}  // namespace

extern "C" {

int GFX_InitColorTable(PAGE_COLOR_TABLE* table, DWORD flag, WORD level, DWORD value) {
  if (table == nullptr || flag > 1 || level > COLOUR_SET_MAX_CAPACITY) return -1;
  COLOUR_SET set{};
  set.active = flag;
  set.count = 0;
  set.capacity = level;
  set.mode = value;
  for (DWORD& slot : set.slots) slot = COLOUR_SET_EMPTY_SLOT;
  std::memcpy(table, &set, sizeof set);
  return 0;
}

LONG GFX_PageColourCount(const PAGE_COLOR_TABLE* table) {
  if (table == nullptr) return 0;
  const COLOUR_SET set = AsSet(*table);
  return set.active ? static_cast<LONG>(set.count) : 0;
}

int GFX_StartSideColours(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  const JOB_LAYOUT& l = pdev->layout;
  return GFX_InitColorTable(&pdev->jobState.colorTable, l.deviceColorDetection ? 1 : 0,
                            static_cast<WORD>(l.deviceColorDetection ? l.detectionLevel : 0),
                            l.deviceColorDetection ? static_cast<DWORD>(l.detectionFlag) : 0);
}

int GFX_FinishSidePageInfo(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  JOB_INFO* info = pdev->jobInfo;
  if (info == nullptr || JOB_ArrayCount(&info->pages) == 0) return 0;
  JOB_PAGE_INFO* page = static_cast<JOB_PAGE_INFO*>(JOB_ArrayCurrent(&info->pages));
  if (page == nullptr || page->mode == JOB_PAGE_MODE_EMPTY) return 0;
  // Written before its drawing, the side's item learns only now whether an
  // automatic-colour side turned out coloured, and how many colours it has.
  if (pdev->layout.colorMode == 0)
    page->mode = pdev->jobState.colorClass == PAGE_COLOR_COLOUR ? JOB_PAGE_MODE_COLOR : JOB_PAGE_MODE_MONOCHROME;
  page->colors = pdev->layout.deviceColorDetection && page->mode == JOB_PAGE_MODE_COLOR
                     ? GFX_PageColourCount(&pdev->jobState.colorTable)
                     : 0;
  return 0;
}

}  // extern "C"
