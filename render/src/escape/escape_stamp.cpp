// The stamp protocol of the user-interface library (escapes 0x5001, 0x5003,
// 0x5004, 0x5008): it asks where stamps go on the current sheet, opens the
// stamp section, draws the stamp with ordinary calls and closes it again.
// Also the job annotation texts it hands over and reads back (0x5006,
// 0x5007) and the stamp-section tests the drawing workers use.
#include <cstdint>
#include <cstring>
#include <utility>

#include "core/ui_services.h"
#include "render/compose.h"
#include "render/job_flow.h"
#include "render/pdev.h"
#include "render/settings.h"
#include "render/units.h"
#include "render/xform_state.h"
#include "raster/image_queue.h"
#include "win/heap.h"

#include "escape_internal.h"

namespace {

constexpr DWORD kSideOpen = JPS_JOB_OPEN | JPS_OUTPUT_BEGUN | JPS_SIDE_OPEN;

bool SideOpen(const PDEV* pdev) { return (pdev->jobState.state & kSideOpen) == kSideOpen; }

SHORT PrintQuality(const PDEV* pdev) {
  SHORT dpi = 0;
  std::memcpy(&dpi, pdev->devmode + offsetof(DEVMODEW, dmPrintQuality), sizeof(dpi));
  return dpi;
}

LONG TenthMmToPixels(LONG value, LONG dpi) { return static_cast<LONG>(static_cast<int64_t>(value) * dpi / 254); }

void FillRect(const PAPER_GEOMETRY& paper, LONG dpi, float* out) {
  out[0] = static_cast<float>(OVL_UnitsToPixels(static_cast<LONG>(paper.left), dpi));
  out[1] = static_cast<float>(OVL_UnitsToPixels(static_cast<LONG>(paper.top), dpi));
  out[2] = static_cast<float>(OVL_UnitsToPixels(static_cast<LONG>(paper.right), dpi));
  out[3] = static_cast<float>(OVL_UnitsToPixels(static_cast<LONG>(paper.bottom), dpi));
}

// The stamp placement values hold the saved page transform (six floats).
static_assert(sizeof(FLOAT) * 6 <= sizeof(LONG) * PDEV_STAMP_VALUES, "the saved transform fits");

void SaveTransform(PDEV* pdev, const FLOAT m[6]) { std::memcpy(pdev->stampPlacement, m, sizeof(FLOAT) * 6); }
void SavedTransform(const PDEV* pdev, FLOAT m[6]) { std::memcpy(m, pdev->stampPlacement, sizeof(FLOAT) * 6); }

// Text parts of the annotation record: offset and size in bytes.
struct TextPart {
  size_t offset;
  size_t bytes;
  int item;  // the optional value that controls the part
};
constexpr TextPart kParts[] = {
    {offsetof(JOB_ANNOTATION_TEXTS, userName), sizeof(JOB_ANNOTATION_TEXTS::userName), 0},
    {offsetof(JOB_ANNOTATION_TEXTS, hostText), sizeof(JOB_ANNOTATION_TEXTS::hostText), 1},
    {offsetof(JOB_ANNOTATION_TEXTS, documentName), sizeof(JOB_ANNOTATION_TEXTS::documentName), 2},
    {offsetof(JOB_ANNOTATION_TEXTS, date), sizeof(JOB_ANNOTATION_TEXTS::date), 4},
    {offsetof(JOB_ANNOTATION_TEXTS, time), sizeof(JOB_ANNOTATION_TEXTS::time), 5},
};

// The account text that replaces the host text, or NULL to keep the input's.
const WCHAR* AccountText(const PDEV* pdev) {
  auto word = [pdev](DM_FEATURE_ID id) { return GFX_GetSettingWord(pdev, id); };
  const bool deviceFlag = DDD_HasDeviceFlag(pdev->mainReader, 0x2000000) != FALSE;
  DM_FEATURE_ID source = 0;
  if (!deviceFlag) {
    if (word(5163) == 0 && word(5127) == 7) source = 5121;
    else if (word(5163) == 1 && word(5178) == 7) source = 5150;
  } else if (word(5163) != 0) {
    if (word(5165) == 1) source = 5174;
    else if (word(5178) == 7) source = 5150;
  } else {
    if (word(5164) == 1) source = 5174;
    else if (word(5127) == 7) source = 5121;
  }
  if (source == 0) return nullptr;
  return static_cast<const WCHAR*>(GFX_GetSettingText(pdev, source));
}

}  // namespace

extern "C" {

BOOL GFX_InEscapeSection(const PDEV* pdev) {
  if (pdev == nullptr) return FALSE;
  const JOB_PAGE_STATE& js = pdev->jobState;
  if (js.stampSectionOpen) return pdev->layout.stampKind1 || pdev->layout.stampKind2 ? TRUE : FALSE;
  return js.secondSection ? TRUE : FALSE;
}

BOOL GFX_DrawInSectionAllowed(const PDEV* pdev) {
  if (pdev == nullptr) return FALSE;
  const JOB_PAGE_STATE& js = pdev->jobState;
  const JOB_LAYOUT& layout = pdev->layout;
  if (js.stampSectionOpen && !layout.stampKind1 && !layout.stampKind2) return FALSE;
  if (js.secondSection) return layout.optionalSecondFlag ? FALSE : TRUE;
  return js.stampSectionOpen && layout.stampKind1 ? TRUE : FALSE;
}

LONG GFX_StampSectionOption(const PDEV* pdev) {
  if (pdev == nullptr || !pdev->jobState.stampSectionOpen) return 0;
  if (!pdev->layout.stampKind1 && !pdev->layout.stampKind2) return 0;
  return pdev->layout.stampOptions[1];
}

BOOL GFX_SuppressClipInSection(const PDEV* pdev) { return GFX_DrawInSectionAllowed(pdev); }

int GFX_StampSectionControl(PDEV* pdev, LONG open, LONG second) {
  if (pdev == nullptr || !SideOpen(pdev)) return -1;
  JOB_PAGE_STATE& js = pdev->jobState;
  if (open && !js.stampSectionOpen) {
    // Nothing would be drawn in a section of no stamp kind: it stays closed.
    if (!pdev->layout.stampKind1 && !pdev->layout.stampKind2 && !pdev->layout.optionalFlag) return -1;
    js.stampSectionOpen = 1;
  } else if (!open) {
    js.stampSectionOpen = 0;
  }
  js.secondSection = second ? 1 : 0;
  return 0;
}

}  // extern "C"

ULONG GFX_EscStampPageInfo(PDEV* pdev, ULONG cjIn, const BYTE* in, ULONG cjOut, BYTE* out) {
  if (out == nullptr || cjOut != sizeof(STAMP_PAGE_INFO)) return ESC_FAILED;
  if (cjIn != 0 && cjIn != 4) return ESC_FAILED;
  const DWORD pageEnd = cjIn == 4 ? EscLoad32(in) : 0;
  STAMP_PAGE_INFO info;
  std::memset(&info, 0, sizeof(info));
  const JOB_LAYOUT& layout = pdev->layout;
  const DWORD state = pdev->jobState.state;
  if (SideOpen(pdev)) {
    const DWORD p = pdev->jobState.documentPages + (pageEnd == 0 ? 1u : 0u);
    const DWORD n = pdev->jobState.sidesEnded;
    const DWORD nUp = layout.nUp;
    if (nUp == 0) return ESC_FAILED;
    bool complete = false;
    if (p % nUp == 0) complete = !layout.skipBlankPages || (state & JPS_LOGICAL_PAGE_OPEN) != 0;
    bool first = pageEnd == 0 ? complete : !complete;
    bool second = pageEnd == 0;
    if (!(layout.stampKind2 && (state & JPS_LOGICAL_PAGE_OPEN) && (!layout.stampOptions[0] || p == 1))) {
      second = false;
    }
    if (!(state & JPS_PAGE_DRAWN)) first = false;
    DWORD overlay = first ? 1 : 0;
    if (first) {
      first = layout.stampKind1 && (!layout.stampOptions[0] || n == 1);
      overlay = layout.optionalFlag;
    }
    info.drawFirst = first ? 1 : 0;
    info.drawSecond = second ? 1 : 0;
    info.overlay = overlay;

    const LONG dpi = PrintQuality(pdev);
    float stamp[4];
    FillRect(pdev->logicalPaper, dpi, stamp);
    if (second || layout.optionalSecondFlag) {
      const WORD* m = pdev->sheet.escapeMargins;  // left, top, right, bottom
      LONG margin[4] = {m[0], m[1], m[2], m[3]};
      if (pdev->sheet.landscape) {
        const LONG l = margin[0], t = margin[1], r = margin[2], b = margin[3];
        margin[0] = t;
        margin[1] = r;
        margin[2] = b;
        margin[3] = l;
      }
      stamp[0] += static_cast<float>(TenthMmToPixels(margin[0], dpi));
      stamp[1] += static_cast<float>(TenthMmToPixels(margin[1], dpi));
      stamp[2] -= static_cast<float>(TenthMmToPixels(margin[2], dpi));
      stamp[3] -= static_cast<float>(TenthMmToPixels(margin[3], dpi));
    }
    info.stampLeft = stamp[0];
    info.stampTop = stamp[1];
    info.stampRight = stamp[2];
    info.stampBottom = stamp[3];
    float sheet[4];
    FillRect(pdev->outputSheet, dpi, sheet);
    if (OVL_IsPageRotated(pdev)) {
      std::swap(sheet[0], sheet[1]);
      std::swap(sheet[2], sheet[3]);
    }
    info.sheetLeft = sheet[0];
    info.sheetTop = sheet[1];
    info.sheetRight = sheet[2];
    info.sheetBottom = sheet[3];
  }
  std::memcpy(out, &info, sizeof(info));
  return 1;
}

ULONG GFX_EscStampMode(PDEV* pdev, ULONG cjIn, const BYTE* in, ULONG cjOut, BYTE* out) {
  if (out != nullptr && cjOut == 4) EscStore32(out, GFX_InEscapeSection(pdev) ? 1 : 0);
  if (in == nullptr || cjIn != 4) return 1;
  // No side opens while the pages send nothing: no stamp is drawn on one.
  if (GFX_PageWithoutOutput(pdev)) return 1;
  // The stamp's clip and drawing go after an image still waiting for
  // chunks, not into it.
  if (GFX_CloseEscapeImage(pdev, TRUE) != 0) return ESC_FAILED;
  if (EscLoad32(in) != 1) return GFX_StampSectionControl(pdev, 0, 0) == 0 ? 1 : ESC_FAILED;
  const JOB_LAYOUT& layout = pdev->layout;
  const bool clipToStamp = (layout.optionalSecondFlag && layout.stampKind1) || (layout.booklet && layout.stampKind2) ||
                           (layout.nUp > 1 && layout.stampKind2);
  if (clipToStamp) {
    if (pdev->xform == nullptr) return ESC_FAILED;
    FLOAT m[6];
    if (OVL_GetPageTransform(pdev->xform, m) != 0) return ESC_FAILED;
    SaveTransform(pdev, m);
    LONG width = pdev->sheet.sheetPaper.width, length = pdev->sheet.sheetPaper.length;
    if (pdev->sheet.landscape) std::swap(width, length);
    const LONG dpi = PrintQuality(pdev);
    const RECTL rect{0, 0, TenthMmToPixels(width, dpi), TenthMmToPixels(length, dpi)};
    if (OVL_ClipToPage(pdev->xform) != 0 || OVL_ClipToRect(pdev->xform, &rect) != 0) return ESC_FAILED;
  }
  return GFX_StampSectionControl(pdev, 1, 0) == 0 ? 1 : ESC_FAILED;
}

ULONG GFX_EscStampSection2(PDEV* pdev, ULONG cjIn, const BYTE* in, ULONG cjOut, BYTE* out) {
  if (out != nullptr && cjOut == 4) EscStore32(out, pdev->jobState.secondSection ? 1 : 0);
  if (in == nullptr || cjIn != 4) return 1;
  if (GFX_PageWithoutOutput(pdev)) return 1;  // no side opens for the annotations either
  if (GFX_CloseEscapeImage(pdev, TRUE) != 0) return ESC_FAILED;
  if (EscLoad32(in) != 1) return GFX_StampSectionControl(pdev, 0, 0) == 0 ? 1 : ESC_FAILED;
  if (pdev->layout.optionalSecondFlag && pdev->layout.stampKind1) {
    FLOAT m[6];
    SavedTransform(pdev, m);
    if (OVL_SetPageTransform(pdev, m) != 0) return ESC_FAILED;
  }
  return GFX_StampSectionControl(pdev, 0, 1) == 0 ? 1 : ESC_FAILED;
}

ULONG GFX_EscStampPlacement(PDEV* pdev, ULONG cjIn, const BYTE* in) {
  if (pdev == nullptr) return ESC_FAILED;
  if (in == nullptr || cjIn != 8) return 1;
  const LONG x = static_cast<LONG>(EscLoad32(in));
  const LONG y = static_cast<LONG>(EscLoad32(in + 4));
  if (!(pdev->jobState.state & JPS_LOGICAL_PAGE_OPEN)) {
    const int page = GFX_PageOpen(pdev);
    if (page == GFX_PAGE_NO_OUTPUT) return 1;  // nothing of the page is sent
    if (page != 0) return ESC_FAILED;
  }
  if (GFX_CloseEscapeImage(pdev, TRUE) != 0) return ESC_FAILED;
  if (RAST_FlushImageQueue(pdev, 1) != 0) return ESC_FAILED;
  if (pdev->xform == nullptr) return ESC_FAILED;
  // The stamp's drawing is placed at the origin it names, in device pixels
  // of the page transform that was in force when the section opened.
  FLOAT m[6];
  SavedTransform(pdev, m);
  if (m[0] == 0 && m[1] == 0 && m[2] == 0 && m[3] == 0 && OVL_GetPageTransform(pdev->xform, m) != 0) {
    return ESC_FAILED;
  }
  m[4] += static_cast<FLOAT>(x) * m[0] + static_cast<FLOAT>(y) * m[2];
  m[5] += static_cast<FLOAT>(x) * m[1] + static_cast<FLOAT>(y) * m[3];
  return OVL_SetPageTransform(pdev, m) == 0 ? 1 : ESC_FAILED;
}

ULONG GFX_EscGetAnnotationTexts(PDEV* pdev, ULONG cjOut, BYTE* out) {
  if (out == nullptr || cjOut != sizeof(JOB_ANNOTATION_TEXTS)) return ESC_FAILED;
  JOB_ANNOTATION_TEXTS answer;
  std::memset(&answer, 0, sizeof(answer));
  const JOB_LAYOUT& layout = pdev->layout;
  const auto* stored = static_cast<const JOB_ANNOTATION_TEXTS*>(pdev->annotationData);
  ULONG result = 1;
  if (stored != nullptr) {
    answer.present = layout.optionalFlag;
    for (int i = 0; i < JOB_ANNOTATION_ITEMS; ++i) answer.positions[i] = static_cast<WORD>(layout.optionalValues[i]);
    const BYTE* from = reinterpret_cast<const BYTE*>(stored);
    BYTE* to = reinterpret_cast<BYTE*>(&answer);
    for (const TextPart& part : kParts) {
      if (layout.optionalValues[part.item] != -1) std::memcpy(to + part.offset, from + part.offset, part.bytes);
    }
    answer.annotationNumber = pdev->jobState.printedSides;
  } else {
    answer.annotationNumber = pdev->jobState.sidesEnded;
    result = ESC_FAILED;
  }
  std::memcpy(out, &answer, sizeof(answer));
  return result;
}

ULONG GFX_EscSetAnnotationTexts(PDEV* pdev, ULONG cjIn, const BYTE* in) {
  if (in == nullptr || cjIn != sizeof(JOB_ANNOTATION_TEXTS)) return ESC_FAILED;
  JOB_ANNOTATION_TEXTS input;
  std::memcpy(&input, in, sizeof(input));
  // Texts are kept terminated whatever the sender put in their last character.
  input.userName[63] = input.hostText[31] = input.documentName[260] = input.date[10] = 0;
  input.time[JOB_ANNOTATION_TIME_KEPT] = 0;
  if (const WCHAR* account = AccountText(pdev); account != nullptr && account[0] != 0) {
    std::memset(input.hostText, 0, sizeof(input.hostText));
    for (size_t i = 0; i + 1 < 32 && account[i] != 0; ++i) input.hostText[i] = account[i];
  }
  auto* stored = static_cast<JOB_ANNOTATION_TEXTS*>(pdev->annotationData);
  if (stored == nullptr) {
    stored = static_cast<JOB_ANNOTATION_TEXTS*>(GlobalAlloc(GPTR, sizeof(JOB_ANNOTATION_TEXTS)));
    if (stored == nullptr) return ESC_FAILED;
    pdev->annotationData = stored;
  }
  const BYTE* from = reinterpret_cast<const BYTE*>(&input);
  BYTE* to = reinterpret_cast<BYTE*>(stored);
  for (const TextPart& part : kParts) {
    WCHAR firstChar = 0;
    std::memcpy(&firstChar, from + part.offset, sizeof(firstChar));
    if (firstChar != 0) std::memcpy(to + part.offset, from + part.offset, part.bytes);
  }
  stored->present = 1;
  return 1;
}
