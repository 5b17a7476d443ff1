// The tray and paper of each sheet side: which tray feeds it, whether the
// tray or the paper changed since the last side, the device paper that is
// fed when the job prints on another paper than the document's, whether a
// tray's paper may be printed on both sides, and the media source code
// that the page start names.
#include <utility>

#include "core/ddd_model.h"
#include "core/ddd_reader.h"
#include "render/compose.h"
#include "render/job_flow.h"
#include "render/paper.h"
#include "render/pdev.h"
#include "render/settings.h"
#include "xl/operators.h"

namespace {

constexpr DM_FEATURE_ID kFeatureDefaultSource = 13;  // dmDefaultSource
constexpr DM_FEATURE_ID kFeatureTray = 265;
constexpr DM_FEATURE_ID kFeatureTrayRule = 457;
constexpr DWORD kDeviceFlagSourceFromDevmode = 4;
constexpr WORD kTrayAuto = 7;
constexpr LONG kTrayBypass = 4;
constexpr WORD kTrayFromDevmode = 258;  // feature 265: "the device mode's paper source"
constexpr WORD kSourceFromTray = 15;    // dmDefaultSource: "the tray setting"
constexpr DM_FEATURE_ID kFeatureBypassKind = 388;
constexpr DM_FEATURE_ID kFeatureMedia = 266;
constexpr WORD kTrayOneSided = 0x0001;  // tray record number: sheets go out one-sided
constexpr BYTE kMediaOneSided = 0x01;   // media record byte: printed on one side only
constexpr DM_FEATURE_ID kFeaturePaperSize = 8;  // dmPaperSize

bool Duplex(const PDEV* pdev) { return pdev->layout.sidesPerSheet > 1; }

// 1/18,432 inch to tenths of a millimetre, rounded.
SHORT Tenths(DWORD v) { return static_cast<SHORT>((static_cast<unsigned long long>(v) * 254 + 9216) / 18432); }

// Margins centred on the paper, and the printable extents they leave.
void SetMargins(SHEET_PAPER* p) {
  p->leftMargin = static_cast<SHORT>((p->width - p->imageableWidth + 1) / 2);
  p->topMargin = static_cast<SHORT>((p->length - p->imageableLength + 1) / 2);
  p->reserved[0] = p->reserved[1] = 0;
  p->printableLeft = p->leftMargin;
  p->printableRight = static_cast<SHORT>(p->width - p->imageableWidth - p->leftMargin);
  p->printableTop = p->topMargin;
  p->printableBottom = static_cast<SHORT>(p->length - p->imageableLength - p->topMargin);
}

// Whether the duplex unit takes a paper of this size, from the size range
// of its model paper: kind 0 takes none, kind 2 those within the range,
// any other kind all. A paper the description says nothing of is taken.
DWORD DuplexAllowed(const DDD_PAPER_RECORD* record, SHORT width, SHORT length) {
  if (record == nullptr) return 1;
  BYTE kind = 0;
  DDD_PAIR largest{}, smallest{};
  if (DDD_PaperGetSizeRange(&record->hdr, &kind, &largest, &smallest) != DDD_OK)
    return 1;
  if (kind == 0) return 0;
  if (kind != 2) return 1;
  return width >= smallest.cx && width <= largest.cx && length >= smallest.cy && length <= largest.cy ? 1 : 0;
}

// The tray the settings ask for, before the cover and imposition rules.
WORD RequestedTray(PDEV* pdev) {
  DDD_DEVICE_FLAGS flags{};
  DDD_GetDeviceFlags(pdev->mainReader, &flags);
  const WORD source = GFX_GetSettingWord(pdev, kFeatureDefaultSource);
  const WORD tray = GFX_GetSettingWord(pdev, kFeatureTray);
  JOB_LAYOUT& layout = pdev->layout;
  if (DDD_TestDeviceFlag(&flags, DDD_DEVICE_FLAG(kDeviceFlagSourceFromDevmode)) &&
      GFX_GetSettingWord(pdev, kFeatureTrayRule) != 2) {
    if (source == kSourceFromTray) return tray;
    // A source the application chose overrides the first sheet's tray.
    if (layout.coverSeparatorMode == 1) layout.coverSeparatorMode = 0;
    return source;
  }
  if (tray != kTrayFromDevmode) return tray;
  if (layout.coverSeparatorMode == 1) layout.coverSeparatorMode = 0;
  return source;
}

}  // namespace

extern "C" {

DWORD GFX_MediaSourceCode(const PDEV* pdev, LONG tray) {
  if (pdev == nullptr || tray <= 0 || tray > 0xFFFF) return XL_OMIT;
  BYTE source = 0;
  if (DDD_GetTrayMediaSource(pdev->mainReader, pdev->linkedReader, static_cast<WORD>(tray), &source) != DDD_OK)
    return XL_OMIT;
  // 0 is no media source of the stream: the printer's own choice stands.
  return source != 0 ? source : XL_OMIT;
}

BOOL GFX_TrayAllowsDuplex(const PDEV* pdev, const SHEET_PAPER* paper, LONG tray) {
  if (pdev == nullptr || paper == nullptr) return FALSE;
  // The automatic tray feeds what the paper itself allows.
  if (tray == kTrayAuto) return paper->duplexAllowed != 0 ? TRUE : FALSE;
  if (tray > 0 && tray <= 0xFFFF) {
    // The tray's own record: its number's low bit marks a tray whose
    // sheets go out one-sided. A tray without a record passes its paper
    // on as it is.
    const WORD value = static_cast<WORD>(tray);
    DWORD type = 0;
    DDD_RECORD* record = nullptr;
    if (DDD_ReadFeatureRecord(0, pdev->mainReader, pdev->linkedReader, DDD_FEATURE_LIST5, &value, &type, &record) ==
        DDD_OK) {
      WORD number = 0;
      const bool oneSided = type == DDD_REC_LIST5 && DDD_ListGetNumber(record, &number) == DDD_OK &&
                            (number & kTrayOneSided) != 0;
      DDD_FreeRecord(&record, -1);
      if (oneSided) return FALSE;
    }
  }
  if (tray == kTrayBypass) {
    if (!paper->duplexAllowed) return FALSE;
    // The bypass tray's two-sided answer for the paper kind that setting
    // 388 names: flag 1 is one-sided.
    const WORD kind = GFX_GetSettingWord(pdev, kFeatureBypassKind);
    DWORD type = 0;
    DDD_RECORD* record = nullptr;
    if (DDD_ReadFeatureRecord(0, pdev->mainReader, pdev->linkedReader, DDD_FEATURE_DEVINFO_ITEM, &kind, &type,
                              &record) == DDD_OK) {
      BYTE flag = 0;
      const bool oneSided = DDD_Rec19GetFlag(record, &flag) == DDD_OK && flag == 1;
      DDD_FreeRecord(&record, -1);
      if (oneSided) return FALSE;
    }
  }
  // The media's own record: the low bit of its byte marks media that are
  // printed on one side only.
  const WORD media = GFX_GetSettingWord(pdev, kFeatureMedia);
  if (media != 0) {
    DWORD type = 0;
    DDD_RECORD* record = nullptr;
    if (DDD_ReadFeatureRecord(0, pdev->mainReader, pdev->linkedReader, DDD_FEATURE_LIST6, &media, &type, &record) ==
        DDD_OK) {
      BYTE bits = 0;
      const bool oneSided = DDD_ListGetByte(record, &bits) == DDD_OK && (bits & kMediaOneSided) != 0;
      DDD_FreeRecord(&record, -1);
      if (oneSided) return FALSE;
    }
  }
  return TRUE;
}

int GFX_SidePageRequest(const PDEV* pdev, OVL_PAGE_REQUEST* request) {
  if (pdev == nullptr || request == nullptr) return -1;
  OVL_PAGE_REQUEST r{};
  const SHEET_SETUP& sheet = pdev->sheet;
  // The paper fed: the device's paper when the job prints on another one.
  r.paperCode = sheet.onDevicePaper ? sheet.devicePaper.paperCode
                                    : static_cast<SHORT>(GFX_GetSettingWord(pdev, kFeaturePaperSize));
  r.orientation = sheet.landscape ? 2 : 1;
  const LONG tray = pdev->jobState.sideTray;
  r.trayKind = tray == kTrayBypass ? kTrayBypass : 0;
  // The printer reports no feed codes of its own: the tray record's value
  // for the paper (1 short edge first, 2 long edge first, 3 either) tells.
  if (tray > 0 && tray <= 0xFFFF) {
    const WORD value = static_cast<WORD>(tray);
    DWORD type = 0;
    DDD_RECORD* record = nullptr;
    if (DDD_ReadFeatureRecord(0, pdev->mainReader, pdev->linkedReader, DDD_FEATURE_LIST5, &value, &type, &record) ==
        DDD_OK) {
      WORD code = 0;
      for (DWORD n = 1; type == DDD_REC_LIST5 && DDD_ListGetEntry(record, n, &code) == DDD_OK; ++n) {
        if (static_cast<SHORT>(code) != r.paperCode) continue;
        WORD option = 0;
        if (DDD_ListGetEntryValue(record, n, &option) == DDD_OK) r.trayOption = option;
        break;
      }
      DDD_FreeRecord(&record, -1);
    }
  }
  *request = r;
  return 0;
}

LONG GFX_ChooseTray(PDEV* pdev) {
  if (pdev == nullptr) return kTrayAuto;
  JOB_LAYOUT& layout = pdev->layout;
  const JOB_PAGE_STATE& js = pdev->jobState;
  WORD tray = RequestedTray(pdev);
  if (tray == 0) tray = kTrayAuto;
  const bool first = js.sidesEnded == 0 && js.sheets == 0;
  if (first) {
    layout.documentTray = static_cast<SHORT>(tray);
    if (layout.coverSeparatorMode == 1 && Duplex(pdev) &&
        !GFX_TrayAllowsDuplex(pdev, &pdev->sheet.sheetPaper, layout.separatorTray))
      layout.firstPageAlone = 1;
  }
  // Imposed sheets are all of one paper: the tray of the document.
  if (layout.booklet || layout.nUp > 1) return layout.documentTray;
  if (layout.coverSeparatorMode == 1) {
    // The first sheet comes from the separator tray: its front, and in
    // duplex its back as well unless the first page stands alone.
    const bool coverSide = js.sidesEnded == 0 || (Duplex(pdev) && js.sidesEnded == 1 && !layout.firstPageAlone);
    if (coverSide && layout.separatorTray != 0) return layout.separatorTray;
    layout.coverSeparatorMode = 0;
    return layout.documentTray;
  }
  return tray;
}

BOOL GFX_CheckSheetChange(PDEV* pdev) {
  if (pdev == nullptr) return FALSE;
  JOB_LAYOUT& layout = pdev->layout;
  // The paper is not a change of its own here: a device reset that brings
  // another one is found when the next page is prepared.
  GFX_ApplyDevicePaper(pdev);
  if (!layout.perPageTrayCheck && layout.coverSeparatorMode != 1) return FALSE;
  LONG tray = GFX_ChooseTray(pdev);
  if (tray <= 0 || tray > 0xFFFF) tray = kTrayAuto;
  if (static_cast<WORD>(tray) == pdev->sheet.currentTray) return FALSE;
  pdev->sheet.currentTray = static_cast<WORD>(tray);
  return TRUE;
}

BOOL GFX_PaperRecordFromGeometry(const PAPER_GEOMETRY* g, SHORT code, SHEET_PAPER* p) {
  if (g == nullptr || p == nullptr) return FALSE;
  SHORT w = Tenths(g->width);
  SHORT l = Tenths(g->length);
  SHORT iw = Tenths(g->right > g->left ? g->right - g->left : 0);
  SHORT il = Tenths(g->bottom > g->top ? g->bottom - g->top : 0);
  if (g->landscape) {
    std::swap(w, l);
    std::swap(iw, il);
  }
  p->paperCode = code;
  p->width = w;
  p->length = l;
  p->imageableWidth = iw;
  p->imageableLength = il;
  SetMargins(p);
  p->duplexAllowed = 1;
  return TRUE;
}

int GFX_DevicePaper(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  const PAPER_GEOMETRY& g = pdev->outputSheet;
  SHEET_PAPER& p = pdev->sheet.devicePaper;
  const SHORT code = static_cast<SHORT>(GFX_GetSettingWord(pdev, GFX_FEATURE_OUTPUT_PAPER));
  GFX_MODEL_PAPER model{};
  if (g.width != 0 && g.length != 0) {
    GFX_PaperRecordFromGeometry(&g, code, &p);
  } else if (g.modelPaper != nullptr && GFX_ReadModelPaper(g.modelPaper, &model)) {
    // The default paper stands for a document paper it is not smaller
    // than: the sheet is that paper, with its own margins.
    p = SHEET_PAPER{};
    p.paperCode = code;
    p.width = static_cast<SHORT>(model.width);
    p.length = static_cast<SHORT>(model.length);
    const LONG iw = model.width - model.marginLeft - model.marginRight;
    const LONG il = model.length - model.marginTop - model.marginBottom;
    p.imageableWidth = static_cast<SHORT>(iw > 0 ? iw : 0);
    p.imageableLength = static_cast<SHORT>(il > 0 ? il : 0);
    SetMargins(&p);
  } else {
    // No output sheet: the document's paper is fed.
    p = pdev->sheet.sheetPaper;
    p.paperCode = code;
  }
  p.duplexAllowed = DuplexAllowed(g.modelPaper, p.width, p.length);
  return 0;
}

BOOL GFX_ApplyDevicePaper(PDEV* pdev) {
  if (pdev == nullptr || !pdev->layout.devicePaperOption || pdev->jobState.paperCheck) return FALSE;
  SHEET_SETUP& sheet = pdev->sheet;
  const SHEET_PAPER& device = sheet.devicePaper;
  // A device paper never computed has no size: nothing to feed.
  if (device.width <= 0 || device.length <= 0) return FALSE;
  SHEET_PAPER& paper = sheet.sheetPaper;
  if (device.paperCode == paper.paperCode && device.width == paper.width && device.length == paper.length)
    return FALSE;
  paper = device;
  sheet.onDevicePaper = 1;
  return TRUE;
}

const DDD_PAPER_RECORD* GFX_SheetPaperRecord(const PDEV* pdev) {
  if (pdev == nullptr) return nullptr;
  return pdev->sheet.onDevicePaper ? pdev->outputSheet.modelPaper : pdev->logicalPaper.modelPaper;
}

}  // extern "C"
