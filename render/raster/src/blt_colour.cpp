// The colour calls of the brush, image and bit-block code.
#include <cstring>

#include "blt_internal.h"
#include "colour/colour_context.h"
#include "colour/colour_detect.h"
#include "render/pdev.h"
#include "render/settings.h"
#include "render/escape.h"

namespace blt {

int ConvertObject(PDEV* pdev, const BYTE* pixels, DWORD width, DWORD height, BYTE* out, DWORD kind) {
  if (pixels == nullptr || out == nullptr) return -1;
  auto* context = pdev != nullptr ? static_cast<COLOUR_CONTEXT*>(pdev->colourContext) : nullptr;
  if (context == nullptr) {
    // A job without colour adjustments prints its colours as given.
    if (out != pixels) std::memmove(out, pixels, static_cast<size_t>(width) * height * 3);
    return 1;
  }
  const DWORD* holder = static_cast<const DWORD*>(pdev->colourClasses);
  const int rc = CLR_AdjustObject(context, holder, pdev, pixels, out, width, height, kind, FALSE);
  return rc == 1 || rc == 2 ? rc : -1;
}

int ClassifyImage(PDEV* pdev, const BYTE* data, DWORD width, DWORD height, const BYTE* palette, DWORD entries,
                  DWORD format, DWORD bitsPerPixel) {
  if (pdev == nullptr) return -1;
  // The page keeps its colour table in the job state; the classifier works
  // on the same 76 bytes as a colour set.
  static_assert(sizeof(COLOUR_SET) == sizeof(pdev->jobState.colorTable), "one colour table layout");
  COLOUR_SET set;
  std::memcpy(&set, &pdev->jobState.colorTable, sizeof set);
  const int rc = CLR_ClassifyImage(static_cast<DWORD*>(pdev->colourClasses), &set, pdev, data, width, height,
                                   palette, entries, format, bitsPerPixel);
  std::memcpy(&pdev->jobState.colorTable, &set, sizeof set);
  return rc;
}

bool InStampSection(const PDEV* pdev) { return pdev != nullptr && GFX_InEscapeSection(pdev); }

bool StampSecondPass(const PDEV* pdev) { return InStampSection(pdev) && GFX_StampSectionOption(pdev) != 0; }

SHORT NextPatternId(PDEV* pdev) {
  if (pdev->nextPatternId == 0 || pdev->nextPatternId > 0x7FFF) pdev->nextPatternId = 1;
  return static_cast<SHORT>(pdev->nextPatternId++);
}

}  // namespace blt
