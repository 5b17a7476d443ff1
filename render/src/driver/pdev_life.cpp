// The PDEV life cycle: creation with its settings, paper and device
// capabilities, completion, reset, the device surface and release.
#include <cstring>

#include "core/ddd_model.h"
#include "core/forms.h"
#include "core/trace.h"
#include "core/util.h"
#include "core/value_access.h"
#include "raster/image_queue.h"
#include "render/devcaps.h"
#include "render/device_fonts.h"
#include "text/font_download_list.h"
#include "render/dma_binding.h"
#include "render/escape.h"
#include "render/driver.h"
#include "driver_internal.h"
#include "render/output_stream.h"
#include "render/job_flow.h"
#include "render/paper.h"
#include "render/settings.h"
#include "render/units.h"
#include "render/xform_state.h"
#include "win/error.h"
#include "win/heap.h"

namespace {

// Settings that a reset during an open job takes from the new device mode:
// orientation, paper size, length, width, form name and default source.
const DM_FEATURE_ID kResetPaperFeatures[] = {7, 8, 9, 10, 19, 13};
constexpr DM_FEATURE_ID kDuplexFeature = 16;

DEVMODEW PublicPart(const BYTE* devmode) {
  DEVMODEW dm;
  std::memcpy(&dm, devmode, sizeof(dm));
  return dm;
}

// Copies one feature value from one device mode to another; false when it
// cannot be read or written.
bool CopyFeature(void* target, const void* source, DM_FEATURE_ID id) {
  DM_VALUE_TYPE type = 0;
  uint32_t size = 0;
  uint8_t slot[8] = {};
  if (GFX_DmaGetValue(id, source, nullptr, &type, &size, slot) != DMR_OK) return false;
  return GFX_DmaSetValue(id, target, nullptr, type, size, slot) == DMR_OK;
}

// A monochrome model prints black and white whatever the device mode says
// of the colour mode (one carried over from a colour printer, a program's
// own): the pages, their colours and the job header all read 1. False when
// the setting cannot be written.
bool MonochromeOnMonochromeModel(PDEV* pdev) {
  if (DDD_GetColorCapability(pdev->model) != 1) return true;
  DM_VALUE_TYPE type = 0;
  uint32_t size = 0;
  uint8_t slot[8] = {};
  if (GFX_DmaGetValue(GFX_FEATURE_COLOR_MODE, pdev->devmode, nullptr, &type, &size, slot) != DMR_OK) return true;
  if (size == 0 || size > sizeof(slot)) return false;
  std::memset(slot, 0, sizeof(slot));
  slot[0] = 1;  // little-endian 1 in the setting's own width
  return GFX_DmaSetValue(GFX_FEATURE_COLOR_MODE, pdev->devmode, nullptr, type, size, slot) == DMR_OK;
}

// Everything after the uses were taken: the PDEV is freed and both uses
// given back.
PDEV* FailCreated(PDEV* pdev) {
  GFX_FreePdev(pdev);
  UTIL_LeaveResourceModule();
  GFX_DmaUnload();
  return nullptr;
}

// GFX_InitPdevSettings. False on any failure.
bool InitPdevSettings(PDEV* pdev, const BYTE* localDevmode) {
  pdev->state = 0;
  pdev->tag = PDEV_TAG;
  pdev->closingTag = PDEV_TAG;
  pdev->second = static_cast<BYTE*>(HeapAlloc(pdev->heap, HEAP_ZERO_MEMORY, DM_SECOND_SIZE));
  if (pdev->second == nullptr) return false;
  if (DM_GetUpgradedPrinterSettings(pdev->printer, pdev->second, pdev->model) != 1) return false;
  std::memcpy(pdev->devmode, localDevmode, DM_AREA0_SIZE);
  if (!MonochromeOnMonochromeModel(pdev)) return false;
  if (!GFX_ComputePaperGeometry(pdev)) return false;
  const DEVMODEW dm = PublicPart(pdev->devmode);
  pdev->copies = static_cast<DWORD>(dm.dmCopies > 0 ? dm.dmCopies : 1);
  const LONG scale = (dm.dmFields & DM_SCALE) ? dm.dmScale : 100;
  pdev->logicalDpi = dm.dmPrintQuality > 0 && scale > 0 ? static_cast<DWORD>(dm.dmPrintQuality * scale / 100) : 0;
  pdev->directFax = DDD_GetAccountingKind(pdev->model->mainReader) == 2 ? 1 : 0;
  pdev->documentContinues = 0;
  return true;
}

// An open document of a PDEV that is released without DrvEndDoc: what the
// job holds goes with the PDEV.
void ReleaseOpenDocument(PDEV* pdev) {
  if (pdev->stream != nullptr) GFX_DestroyStream(pdev);
  OVL_FreeXformState(pdev->xform);
  pdev->xform = nullptr;
  RAST_EndJobImages(pdev);  // queued images and the job's image and colour state
  GFX_FreeJobEnvelope(pdev);
}

}  // namespace

PDEV* GFX_PdevOfSurface(const SURFOBJ* surface) {
  PDEV* pdev = surface != nullptr ? reinterpret_cast<PDEV*>(surface->dhpdev) : nullptr;
  return GFX_CheckPdev(pdev) ? pdev : nullptr;
}

PDEV* GFX_EnablePdev(const DEVMODEW* devmode, LPWSTR /*logAddress*/, ULONG patternCount, HSURF* patterns,
                     ULONG capsBytes, ULONG* caps, ULONG devInfoBytes, DEVINFO* devInfo, HDEV hdev,
                     LPWSTR /*deviceName*/, HANDLE printer) {
  if (caps == nullptr || devInfo == nullptr || hdev == nullptr || printer == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HANDLE heap = HeapCreate(0, PDEV_HEAP_INITIAL_SIZE, 0);
  if (heap == nullptr) return nullptr;
  PDEV* pdev = static_cast<PDEV*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, sizeof(PDEV)));
  if (pdev == nullptr) {
    HeapDestroy(heap);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  pdev->heap = heap;
  pdev->printer = printer;
  pdev->hdev = hdev;

  if (!GFX_DmaLoad(UTIL_GetModuleHandle())) {
    GFX_FreePdev(pdev);
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  UTIL_EnterResourceModule();

  // The device mode: the public part must be the 220 bytes it claims (the
  // private part and the trailer are found by fixed offsets from its
  // start), the whole 5,896 bytes, and the trailer 24 bytes.
  if (devmode == nullptr || devmode->dmSize != DM_PUBLIC_SIZE ||
      devmode->dmDriverExtra + DM_PUBLIC_SIZE != PDEV_SETUP_DEVMODE_SIZE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FailCreated(pdev);
  }
  const BYTE* bytes = reinterpret_cast<const BYTE*>(devmode);
  PDEV_SETUP_TRAILER trailer;
  std::memcpy(&trailer, bytes + PDEV_SETUP_TRAILER_OFFSET, sizeof(trailer));
  if (trailer.size != sizeof(PDEV_SETUP_TRAILER)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FailCreated(pdev);
  }
  // The local copy is the short form: its private part declares 1,384
  // bytes, and only its first 1,604 bytes enter the PDEV.
  BYTE* local = static_cast<BYTE*>(HeapAlloc(pdev->heap, HEAP_ZERO_MEMORY, DM_FULL_SIZE));
  if (local == nullptr) return FailCreated(pdev);
  std::memcpy(local, bytes, DM_FULL_SIZE);
  const WORD shortExtra = GFX_SHORT_DRIVER_EXTRA;
  std::memcpy(local + offsetof(DEVMODEW, dmDriverExtra), &shortExtra, sizeof(shortExtra));
  pdev->trailerPaperCode = static_cast<WORD>(trailer.paperCode);
  pdev->marginPaperCode = trailer.marginPaperCode;
  std::memcpy(pdev->margins, trailer.margins, sizeof(pdev->margins));
  pdev->formListFirst = trailer.formListFirst;
  pdev->refuse4211 = trailer.refuse4211;

  GFX_EnterDescriptionLock();
  pdev->model = DDD_OpenModel(printer);
  GFX_LeaveDescriptionLock();
  if (pdev->model == nullptr) {
    HeapFree(pdev->heap, 0, local);
    return FailCreated(pdev);
  }
  pdev->mainReader = pdev->model->mainReader;
  pdev->linkedReader = pdev->model->linkedReader;

  FONT_BuildDeviceFontList(pdev);  // a PDEV without device fonts still prints

  const bool settings = InitPdevSettings(pdev, local);
  HeapFree(pdev->heap, 0, local);
  if (!settings) return FailCreated(pdev);

  if (!GFX_BuildGdiInfo(pdev, capsBytes, caps) || !GFX_BuildDevInfo(pdev, devInfoBytes, devInfo)) {
    return FailCreated(pdev);
  }
  if (patterns != nullptr) std::memset(patterns, 0, sizeof(HSURF) * patternCount);
  UTIL_TraceDevmode(UTIL_TRACE_KIND_ENABLE_PDEV, u"<INPUT  DEVMODE>", devmode, nullptr);
  UTIL_TraceDevmode(UTIL_TRACE_KIND_ENABLE_PDEV, u"<OUTPUT DEVMODE>", pdev->devmode, pdev->second);
  return pdev;
}

void GFX_CompletePdev(PDEV* pdev, HDEV hdev) {
  if (!GFX_CheckPdev(pdev)) return;
  pdev->hdev = hdev;
}

BOOL GFX_ResetPdev(PDEV* oldPdev, PDEV* newPdev) {
  if (!GFX_CheckPdev(oldPdev) || !GFX_CheckPdev(newPdev) || oldPdev == newPdev) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const bool open = (oldPdev->state & PDEV_DOC_OPEN) != 0;
  const bool carried = open || oldPdev->documentContinues;
  if (carried) {
    // A job that was abandoned, or that is in the middle of a logical
    // page, cannot go on in another PDEV: the reset is refused before
    // anything moves, so the old PDEV still holds the whole job.
    newPdev->jobState = oldPdev->jobState;
    if (GFX_JobMarkReset(newPdev, oldPdev) != 0) {
      newPdev->jobState = JOB_PAGE_STATE{};
      return FALSE;
    }
  }
  if (open) {
    // The printer's graphics state, the downloaded fonts behind it and the
    // page graphics-state holder go on in the new PDEV.
    newPdev->xlCache = oldPdev->xlCache;
    newPdev->fontBookkeeping = oldPdev->fontBookkeeping;
    oldPdev->fontBookkeeping = nullptr;
    newPdev->xform = oldPdev->xform;
    oldPdev->xform = nullptr;
  }
  if (carried) {
    newPdev->spoolerJobId = oldPdev->spoolerJobId;
    newPdev->layout = oldPdev->layout;
    newPdev->sheet = oldPdev->sheet;
    newPdev->coverPageSavedSheet = oldPdev->coverPageSavedSheet;
    newPdev->coverPageSavedPagesKept = oldPdev->coverPageSavedPagesKept;
    newPdev->coverPageSaved = oldPdev->coverPageSaved;
    newPdev->trailerPaperCode = oldPdev->trailerPaperCode;
    newPdev->marginPaperCode = oldPdev->marginPaperCode;
    std::memcpy(newPdev->margins, oldPdev->margins, sizeof(newPdev->margins));
    newPdev->fontWord = oldPdev->fontWord;
    newPdev->appEscapes = oldPdev->appEscapes;
    newPdev->directFax = oldPdev->directFax;
    std::memcpy(newPdev->jobFlags, oldPdev->jobFlags, sizeof(newPdev->jobFlags));

    // What the job owns moves: the old PDEV keeps no pointer to it, so that
    // only the new one releases it.
    auto move = [](auto& to, auto& from) {
      to = from;
      from = nullptr;
    };
    move(newPdev->job, oldPdev->job);
    move(newPdev->jobInfo, oldPdev->jobInfo);
    move(newPdev->docMonitor, oldPdev->docMonitor);
    newPdev->docMonFaxTexts = oldPdev->docMonFaxTexts;
    move(newPdev->annotationData, oldPdev->annotationData);
    move(newPdev->faxSendList, oldPdev->faxSendList);
    move(newPdev->pageControl, oldPdev->pageControl);
    move(newPdev->stream, oldPdev->stream);
    // The page transform state writes through the PDEV and stream that
    // carry the job now.
    if (newPdev->xform != nullptr) {
      newPdev->xform->pdev = newPdev;
      newPdev->xform->stream = newPdev->stream;
    }
    move(newPdev->spoolFile, oldPdev->spoolFile);
    move(newPdev->imageQueue, oldPdev->imageQueue);
    RAST_MoveJobImages(newPdev, oldPdev);  // the image context, colour context and class holder go too
    move(newPdev->compression, oldPdev->compression);
    move(newPdev->bandBuffer, oldPdev->bandBuffer);
    move(newPdev->annotationBlock, oldPdev->annotationBlock);
    move(newPdev->headerSet, oldPdev->headerSet);
    newPdev->headerSetBytes = oldPdev->headerSetBytes;
    PDEV_BLOB* blobs[][2] = {{&newPdev->blob502d, &oldPdev->blob502d},
                             {&newPdev->blob5031, &oldPdev->blob5031},
                             {&newPdev->blob5041, &oldPdev->blob5041}};
    for (auto& pair : blobs) {
      *pair[0] = *pair[1];
      *pair[1] = PDEV_BLOB{};
    }
    GFX_FreePaperGeometry(&newPdev->sectionPaper);
    newPdev->sectionPaper = oldPdev->sectionPaper;
    oldPdev->sectionPaper.modelPaper = nullptr;

    const DWORD begun = JPS_JOB_OPEN | JPS_OUTPUT_BEGUN;
    if ((newPdev->jobState.state & begun) == begun) {
      // The job's output has begun: the settings stay those of the job,
      // except the paper, orientation, form and source of the new device
      // mode (and duplex, when the old device mode lets it change).
      BYTE* requested = static_cast<BYTE*>(HeapAlloc(newPdev->heap, 0, DM_FULL_SIZE));
      if (requested == nullptr) return FALSE;
      std::memcpy(requested, newPdev->devmode, DM_FULL_SIZE);
      std::memcpy(newPdev->devmode, oldPdev->devmode, DM_FULL_SIZE);
      bool ok = true;
      for (DM_FEATURE_ID id : kResetPaperFeatures) ok = CopyFeature(newPdev->devmode, requested, id) && ok;
      if (GFX_GetSettingLong(oldPdev, GFX_FEATURE_RESET_DUPLEX) != 0) {
        ok = CopyFeature(newPdev->devmode, requested, kDuplexFeature) && ok;
      }
      HeapFree(newPdev->heap, 0, requested);
      if (!ok) return FALSE;
      if (!oldPdev->jobState.coverPage && !oldPdev->layout.formOverlayCreate) {
        GFX_FreePaperGeometry(&newPdev->outputSheet);
        newPdev->outputSheet = oldPdev->outputSheet;
        oldPdev->outputSheet.modelPaper = nullptr;
      }
    } else {
      std::memcpy(newPdev->devmode + DM_AREA0_SIZE, oldPdev->devmode + DM_AREA0_SIZE, DM_AREA1_SIZE);
      if (newPdev->directFax && GFX_CarryBundleSettings(newPdev->devmode, oldPdev->devmode) != 0) return FALSE;
      if (!CopyFeature(newPdev->devmode, oldPdev->devmode, GFX_FEATURE_JOB_TYPE)) return FALSE;
    }
    newPdev->state |= PDEV_CONTINUING | (oldPdev->state & (PDEV_DOC_OPEN | PDEV_PAGE_BEGUN));
    oldPdev->state |= PDEV_SUPERSEDED;
    newPdev->documentContinues = oldPdev->documentContinues;
  }
  std::memcpy(newPdev->pageDevmode, oldPdev->pageDevmode, DM_FULL_SIZE);
  UTIL_TraceDevmode(UTIL_TRACE_KIND_RESET_PDEV, u"<OLD DEVMODE>", oldPdev->devmode, oldPdev->second);
  UTIL_TraceDevmode(UTIL_TRACE_KIND_RESET_PDEV, u"<NEW DEVMODE>", newPdev->devmode, newPdev->second);
  return TRUE;
}

void GFX_DisablePdev(PDEV* pdev) {
  if (!GFX_CheckPdev(pdev)) return;
  if (!(pdev->state & PDEV_SUPERSEDED) && (pdev->state & PDEV_DOC_OPEN)) ReleaseOpenDocument(pdev);
  if (pdev->palette != nullptr) {
    EngDeletePalette(pdev->palette);
    pdev->palette = nullptr;
  }
  GFX_FreePdev(pdev);
  UTIL_LeaveResourceModule();
  GFX_DmaUnload();
}

HSURF GFX_EnableSurface(PDEV* pdev) {
  if (!GFX_CheckPdev(pdev)) return nullptr;
  const DEVMODEW dm = PublicPart(pdev->devmode);
  const PAPER_GEOMETRY& paper = pdev->logicalPaper;
  SIZEL size;
  size.cx = OVL_UnitsToPixels(static_cast<LONG>(paper.right - paper.left), dm.dmPrintQuality);
  size.cy = OVL_UnitsToPixels(static_cast<LONG>(paper.bottom - paper.top), dm.dmPrintQuality);
  HSURF surface = EngCreateDeviceSurface(reinterpret_cast<DHSURF>(pdev), size, BMF_24BPP);
  if (surface == nullptr) return nullptr;
  if (!EngAssociateSurface(surface, pdev->hdev, GFX_SURFACE_HOOKS)) {
    EngDeleteSurface(surface);
    return nullptr;
  }
  // A second surface replaces the first.
  if (pdev->surface != nullptr) EngDeleteSurface(pdev->surface);
  pdev->surface = surface;
  return surface;
}

void GFX_DisableSurface(PDEV* pdev) {
  if (!GFX_CheckPdev(pdev)) return;
  if (pdev->surface != nullptr) EngDeleteSurface(pdev->surface);
  pdev->surface = nullptr;
}

void GFX_FreePdev(PDEV* pdev) {
  if (pdev == nullptr) return;
  HANDLE heap = pdev->heap;
  if (pdev->stream != nullptr) GFX_DestroyStream(pdev);
  if (pdev->surface != nullptr) {
    EngDeleteSurface(pdev->surface);
    pdev->surface = nullptr;
  }
  if (pdev->palette != nullptr) {
    EngDeletePalette(pdev->palette);
    pdev->palette = nullptr;
  }
  if (pdev->fontSubTable != nullptr) {
    GlobalFree(pdev->fontSubTable);
    pdev->fontSubTable = nullptr;
  }
  FONT_ReleaseDownloadedFonts(pdev);  // fonts of a job that did not end
  if (pdev->second != nullptr && heap != nullptr) HeapFree(heap, 0, pdev->second);
  GFX_FreeEscapeData(pdev);  // the escapes' global-heap blocks
  pdev->second = nullptr;
  // The paper records are the model's: they go before it closes.
  GFX_FreePaperGeometry(&pdev->outputSheet);
  GFX_FreePaperGeometry(&pdev->logicalPaper);
  GFX_FreePaperGeometry(&pdev->sectionPaper);
  if (pdev->model != nullptr) DDD_CloseModel(pdev->model);
  pdev->model = nullptr;
  pdev->mainReader = nullptr;
  pdev->linkedReader = nullptr;
  pdev->tag = 0;
  pdev->closingTag = 0;
  if (heap != nullptr) HeapDestroy(heap);
}
