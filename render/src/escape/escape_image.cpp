// Escape 4210: an application passes a JPEG image straight into the page,
// in one or more chunks. The first chunk opens the image in the stream
// (BeginImage, ReadImage announcing the whole image's size); every chunk's
// bytes follow as the image data; the last chunk ends it.
//
// Because ReadImage announces the total size, the stream is only sound when
// exactly that many bytes follow. A chunk that cannot be written (larger
// than the announced chunk limit, or refused on the way) therefore fails
// outright, and an image abandoned in the middle (for another image, or by
// the end of its page or document) is closed with its missing bytes as
// zeros, so that the rest of the page still parses.
#include <cstring>

#include "raster/image_queue.h"
#include "render/job_flow.h"
#include "render/pdev.h"
#include "render/settings.h"
#include "render/units.h"
#include "xl/operators.h"

#include "escape_internal.h"

namespace {

constexpr BYTE kMappingDirect = 0;
constexpr BYTE kDepth8 = 2;
constexpr BYTE kCompressJpeg = 2;
constexpr BYTE kColourSpaceGrey = 1;
constexpr BYTE kColourSpaceSrgb = 6;
constexpr BYTE kClipInterior = 0;

bool PageUndecided(const PDEV* pdev) { return pdev->jobState.colorClass == PAGE_COLOR_UNDECIDED; }

WORD NextImageId(WORD last) { return last >= ESC_IMAGE_ID_MAX ? 1 : static_cast<WORD>(last + 1); }

void ResetImage(APP_ESCAPE_STATE& s) {
  s.currentImageId = 0;
  s.expectedSize = 0;
  s.receivedSize = 0;
}

// Closes an image whose BeginImage is in the stream: the bytes still owed
// to its ReadImage as zeros, EndImage, and the page rotation turned back.
// False when one of them could not be written.
bool CloseAbandonedImage(PDEV* pdev) {
  APP_ESCAPE_STATE& s = pdev->appEscapes;
  bool ok = true;
  if (s.currentImageId != 0) {
    static const BYTE kZeros[1024] = {};
    DWORD owed = s.expectedSize - s.receivedSize;
    while (ok && owed != 0) {
      const DWORD n = owed < sizeof(kZeros) ? owed : static_cast<DWORD>(sizeof(kZeros));
      ok = XL_WriteImageData(pdev, n, kZeros) == 0;
      owed -= n;
    }
    if (ok) ok = XL_EndImage(pdev) == 0;
    if (ok && pdev->appEscapes.imageRotation != 0) ok = XL_SetPageRotation(pdev, pdev->appEscapes.imageRotation) == 0;
  }
  ResetImage(s);
  pdev->appEscapes.imageRotation = 0;
  return ok;
}

// The image sequence: the ID to return (more chunks follow or the image is
// complete), or 0 for a block that does not fit the image in progress.
// *first is set for the chunk that opens an image, *complete for the last.
WORD ImageSequence(PDEV* pdev, const IMAGE_PASS_PARSED& b, bool* first, bool* complete) {
  APP_ESCAPE_STATE& s = pdev->appEscapes;
  *first = false;
  *complete = false;
  if (s.currentImageId == 0) {
    // An image of no bytes cannot be read by the printer.
    if (b.chunkOffset != 0 || b.imageId != 0 || b.totalSize == 0) return 0;
    s.lastImageId = NextImageId(s.lastImageId);
    s.currentImageId = s.lastImageId;
    s.expectedSize = b.totalSize;
    s.receivedSize = 0;
    *first = true;
  } else if (b.imageId != s.currentImageId) {
    CloseAbandonedImage(pdev);
    return 0;
  }
  if (b.chunkOffset != s.receivedSize) return 0;
  // The parsed chunk lies inside its image's total; it must also lie inside
  // the total the first chunk announced.
  if (b.chunkSize > s.expectedSize - s.receivedSize) return 0;
  const WORD id = s.currentImageId;
  if (s.receivedSize + b.chunkSize == s.expectedSize) *complete = true;
  return id;
}

// The answer to a chunk on a page that sends nothing: the ID the
// application goes on with, as for a chunk written (0 for a first chunk
// that could not open an image).
WORD SkippedImageId(PDEV* pdev, const IMAGE_PASS_PARSED& b) {
  if (b.imageId != 0) return b.imageId;
  if (b.chunkOffset != 0 || b.totalSize == 0) return 0;
  APP_ESCAPE_STATE& s = pdev->appEscapes;
  s.lastImageId = NextImageId(s.lastImageId);
  return s.lastImageId;
}

int ImagePosition(const IMAGE_PASS_PARSED& b, LONG* x, LONG* y) {
  const LONG w = b.destWidth, h = b.destHeight, bx = b.x, by = b.y;
  switch (b.rotation) {
    case 0: *x = bx; *y = by; return 0;
    case 90: *x = by; *y = -bx - h; return 0;
    case 180: *x = -bx - w; *y = -by - h; return 0;
    case 270: *x = -by - w; *y = bx; return 0;
    default: return -1;
  }
}

// Writes the chunk; 0, ESC_APP_IMAGE_INCONSISTENT or ESC_FAILED.
// *opened tells whether this call put the image's BeginImage in the stream.
ULONG WriteJpegImage(PDEV* pdev, const IMAGE_PASS_PARSED& b, bool first, bool complete, bool* opened) {
  *opened = !first;
  DWORD components = 0;
  int scan = -1;
  if (first) scan = GFX_JpegScan(b.data, &components, b.chunkSize);
  if (first && scan == 0 && components > 1 && PageUndecided(pdev)) GFX_MarkPageColor(pdev);
  if (b.reserved[0] != 0 || b.reserved[1] != 0 || b.srcWidth != b.formatWidth || b.srcHeight != b.formatHeight) {
    return ESC_APP_IMAGE_INCONSISTENT;
  }
  if (b.formatKind != IPB_FMT_KIND_JPEG) return ESC_FAILED;
  if (first) {
    LONG x = 0, y = 0;
    if (ImagePosition(b, &x, &y) != 0) return ESC_APP_IMAGE_INCONSISTENT;
    if (scan != 0) return ESC_FAILED;
    LONG clip[4];
    if (b.hasClip) {
      for (int i = 0; i < 4; ++i) clip[i] = b.clip[i];
    } else {
      const DEVMODEW* dm = reinterpret_cast<const DEVMODEW*>(pdev->devmode);
      SHORT dpi = 0;
      std::memcpy(&dpi, reinterpret_cast<const BYTE*>(dm) + offsetof(DEVMODEW, dmPrintQuality), sizeof(dpi));
      const PAPER_GEOMETRY& paper = pdev->logicalPaper;
      clip[0] = 0;
      clip[1] = 0;
      clip[2] = OVL_UnitsToPixels(static_cast<LONG>(paper.right - paper.left), dpi);
      clip[3] = OVL_UnitsToPixels(static_cast<LONG>(paper.bottom - paper.top), dpi);
    }
    const BYTE space = components == 1 ? kColourSpaceGrey : kColourSpaceSrgb;
    const BYTE rop3 = static_cast<BYTE>((b.rop >> 16) & 0xFF);
    if (XL_SetClipRect(pdev, kClipInterior, clip[0], clip[1], clip[2], clip[3]) != 0 ||
        XL_SetColorSpace(pdev, space) != 0 || XL_SetROP(pdev, rop3) != 0) {
      return ESC_FAILED;
    }
    if (b.rotation != 0 && XL_SetPageRotation(pdev, 360 - b.rotation) != 0) return ESC_FAILED;
    pdev->appEscapes.imageRotation = b.rotation;
    if (XL_SetCursor(pdev, x, y) != 0 ||
        XL_BeginImage(pdev, kMappingDirect, kDepth8, b.srcWidth, b.srcHeight, b.destWidth, b.destHeight) != 0 ||
        XL_ReadImage(pdev, 0, b.srcHeight, kCompressJpeg, 0, b.totalSize) != 0) {
      // Some of the image's head may be in the stream: it is closed as
      // far as it goes.
      *opened = true;
      return ESC_FAILED;
    }
    *opened = true;
  }
  if (b.chunkSize != 0 && XL_WriteImageData(pdev, b.chunkSize, b.data) != 0) return ESC_FAILED;
  pdev->appEscapes.receivedSize += b.chunkSize;
  if (complete) {
    if (XL_EndImage(pdev) != 0) return ESC_FAILED;
    if (pdev->appEscapes.imageRotation != 0 && XL_SetPageRotation(pdev, pdev->appEscapes.imageRotation) != 0) return ESC_FAILED;
    pdev->appEscapes.imageRotation = 0;
    ResetImage(pdev->appEscapes);
  }
  return 0;
}

}  // namespace

extern "C" int GFX_CloseEscapeImage(PDEV* pdev, BOOL write) {
  if (pdev == nullptr) return -1;
  APP_ESCAPE_STATE& s = pdev->appEscapes;
  if (s.currentImageId == 0) return 0;
  if (!write) {
    ResetImage(s);
    s.imageRotation = 0;
    return 0;
  }
  return CloseAbandonedImage(pdev) ? 0 : -1;
}

ULONG GFX_EscImageBlock(PDEV* pdev, ULONG cjIn, const BYTE* in) {
  if (pdev == nullptr) return ESC_FAILED;
  IMAGE_PASS_PARSED block;
  if (GFX_ParseImageBlock(in, cjIn, &block) != 0) return 0;
  if (block.rop != ESC_SRCCOPY || pdev->appEscapes.on != 1) return 0;
  ESCAPE_CAPABILITY row;
  if (GFX_FindEscapeCapability(pdev, 4354, &row) != 0) return 0;
  // Larger chunks than the announced limit are not written: refused, so
  // that the application does not take a missing chunk for a printed one.
  if (block.chunkSize > ESC_IMAGE_CHUNK_MAX) return ESC_FAILED;
  if (const int page = GFX_EnsurePageStartedForImage(pdev); page != 0)
    return page == GFX_PAGE_NO_OUTPUT ? SkippedImageId(pdev, block) : ESC_FAILED;
  bool first = false, complete = false;
  const WORD id = ImageSequence(pdev, block, &first, &complete);
  if (id == 0) return 0;
  // The image of a first chunk goes after what was drawn before it.
  if (first && RAST_FlushImageQueue(pdev, 1) != 0) {
    ResetImage(pdev->appEscapes);
    return ESC_FAILED;
  }
  bool opened = false;
  const ULONG written = WriteJpegImage(pdev, block, first, complete, &opened);
  if (written != 0) {
    // An image that opened in the stream is closed; one that never opened
    // is forgotten.
    if (opened) {
      CloseAbandonedImage(pdev);
    } else {
      if (pdev->appEscapes.imageRotation != 0) XL_SetPageRotation(pdev, pdev->appEscapes.imageRotation);
      pdev->appEscapes.imageRotation = 0;
      ResetImage(pdev->appEscapes);
    }
    return written;
  }
  if (PageUndecided(pdev)) GFX_MarkPageColor(pdev);
  return id;
}
