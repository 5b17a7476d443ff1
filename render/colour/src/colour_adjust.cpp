// Colour adjustments applied to objects, images and queued images, and the
// pixel passes they are made of.
#include <cstring>

#include "colour/colour_context.h"
#include "colour/colour_detect.h"
#include "colour_context_internal.h"
#include "raster/image_queue.h"
#include "render/pdev.h"
#include "render/escape.h"
#include "win/heap.h"

namespace clr {

// Weights 77, 151 and 28 add up to 256, so white stays 255 and no result leaves the byte range;
// pure red gives 77 * 255 / 256 = 76. Writing over the source works because pixel i is read at
// byte 3i or later before byte i is stored.
void ImageGrey(const BYTE* source, BYTE* destination, DWORD count) {
  for (DWORD i = 0; i < count; ++i, source += 3)
    destination[i] = static_cast<BYTE>((77 * source[2] + 151 * source[1] + 28 * source[0]) / 256);
}

}  // namespace clr

namespace {

// Tested by the callers before width * height is formed, so neither the product nor a pass over
// the buffer is started for an oversized image.
bool TooLarge(DWORD width, DWORD height) { return width > CLR_MAX_DIMENSION || height > CLR_MAX_DIMENSION; }

// The stamp section draws its content as given.
bool InStampSection(const PDEV* pdev) { return pdev != nullptr && GFX_InEscapeSection(pdev); }

// NULL means no colour matrix for this kind. Text and graphics may get the same pointer, since a
// common setting shares one table.
const COLOR_ADJUST_MATRIX* MatrixOf(const COLOUR_CONTEXT* c, DWORD kind) {
  return kind == CLR_KIND_TEXT ? c->textMatrix : c->graphicsMatrix;
}
const GREY_ADJUST* GreyOf(const COLOUR_CONTEXT* c, DWORD kind) {
  return kind == CLR_KIND_TEXT ? c->textGrey : c->graphicsGrey;
}

// The passes that both images and queued images share, in place.
void ProfilePasses(const COLOUR_CONTEXT* c, WORD pass, BYTE* pixels, DWORD count) {
  if (pass & CLR_PASS_PRESET) CLR_ApplyProfile(c->preset, pixels, pixels, count);
  if (pass & CLR_PASS_PROFILE) CLR_ApplyProfile(c->imageProfile, pixels, pixels, count);
}

}  // namespace

extern "C" {

// Decides the passes for one object without touching its pixels, and records them in the context
// as the last text or graphics pass. A NULL context or an unknown kind returns 0 and leaves the
// recorded value alone; a stamp section records 0.
WORD CLR_SetAdjustFlags(COLOUR_CONTEXT* context, const DWORD* holder, const PDEV* pdev, const BYTE* source,
                        DWORD width, DWORD height, DWORD kind, BOOL reuse) {
  if (context == nullptr || kind > CLR_KIND_GRAPHICS) return 0;
  WORD pass = 0;
  if (!InStampSection(pdev)) {
    const bool mono = context->colourMode == 1;
    // keepGrey and black are masks with one bit for each kind, so kind 1 tests bit value 2.
    const DWORD bit = 1u << kind;
    const bool keepGrey = !mono && (context->keepGrey & bit) != 0;
    const bool black = (context->black & bit) != 0;
    // The classifier runs only when the grey setting is on for this kind and the job is not mono;
    // otherwise the object counts as coloured without its pixels being looked at.
    if (keepGrey && CLR_ClassifyCached(holder, source, width, height, CLR_FORMAT_RGB, 24, reuse) == CLR_CLASS_GREY) {
      pass |= CLR_PASS_GREY_BYTES;
      if (GreyOf(context, kind) != nullptr) pass |= CLR_PASS_GREY_TABLE;
    }
    // In a mono job the black rule replaces the colour passes. In a colour job they are left out
    // only for an object that becomes grey bytes, because they work on three bytes a pixel; black
    // then follows them as a last step.
    const bool adjust = mono ? !black : !(pass & CLR_PASS_GREY_BYTES);
    if (adjust) {
      if (MatrixOf(context, kind) != nullptr) pass |= CLR_PASS_MATRIX;
      if (context->preset != nullptr) pass |= CLR_PASS_PRESET;
      if (context->objectProfile != nullptr) pass |= CLR_PASS_PROFILE;
    }
    if (black) pass |= CLR_PASS_BLACK;
  }
  (kind == CLR_KIND_TEXT ? context->textPass : context->graphicsPass) = pass;
  return pass;
}

// Runs the passes in a fixed order inside the destination. The result tells the caller how to read
// the buffer: 1 for three bytes a pixel, 2 for one grey byte a pixel, packed at the start. Even
// then the destination needs room for width x height x 3 bytes, as the full source is copied there
// first.
int CLR_AdjustPixels(COLOUR_CONTEXT* context, WORD pass, DWORD kind, const BYTE* source, BYTE* destination,
                     DWORD width, DWORD height) {
  if (context == nullptr || source == nullptr || destination == nullptr || kind > CLR_KIND_GRAPHICS) return -1;
  if (TooLarge(width, height)) return CLR_ERR_TOO_LARGE;
  const DWORD count = width * height;
  // memmove allows source and destination to overlap; from here on the source is not read again.
  if (source != destination) std::memmove(destination, source, static_cast<size_t>(count) * 3);
  const bool grey = (pass & CLR_PASS_GREY_BYTES) != 0;
  if (grey) {
    // The image is passed as a single row of count pixels. After this only the first count bytes
    // are meaningful, so the later steps on this branch work on bytes and not on triples.
    UTIL_RgbRowsToGray(destination, destination, count, 1);
    if (pass & CLR_PASS_GREY_TABLE) CLR_ApplyGreyAdjust(GreyOf(context, kind), destination, destination, count);
  } else {
    if (pass & CLR_PASS_PRESET) CLR_ApplyProfile(context->preset, destination, destination, count);
    if (pass & CLR_PASS_PROFILE) CLR_ApplyProfile(context->objectProfile, destination, destination, count);
    if (pass & CLR_PASS_MATRIX) UTIL_ApplyColorAdjust(MatrixOf(context, kind), destination, destination, count);
  }
  // Comes last because it looks at the adjusted colours: a pixel that an earlier pass moved away
  // from white turns black here.
  if (pass & CLR_PASS_BLACK) {
    if (grey) {
      // Grey bytes are one a pixel: the same rule, one byte at a time.
      for (DWORD i = 0; i < count; ++i) destination[i] = destination[i] == 0xFF ? 0xFF : 0;
    } else {
      UTIL_RgbRowsToWhiteMask(destination, destination, count, 1);
    }
  }
  return grey ? 2 : 1;
}

// Chooses the passes and applies them at once. The size is tested before CLR_SetAdjustFlags, so an
// oversized object is neither classified nor recorded in the context.
int CLR_AdjustObject(COLOUR_CONTEXT* context, const DWORD* holder, const PDEV* pdev, const BYTE* source,
                     BYTE* destination, DWORD width, DWORD height, DWORD kind, BOOL reuse) {
  if (context == nullptr || source == nullptr || destination == nullptr || kind > CLR_KIND_GRAPHICS) return -1;
  if (TooLarge(width, height)) return CLR_ERR_TOO_LARGE;
  const WORD pass = CLR_SetAdjustFlags(context, holder, pdev, source, width, height, kind, reuse);
  return CLR_AdjustPixels(context, pass, kind, source, destination, width, height);
}

// Tells whether an image continues the series the engine is collecting. A series needs the same
// constant and depth and one dimension shared by all its images. With 640x100 recorded, 640x80
// continues it and sets the recorded height to 0; 320x80 then matches neither side and starts a
// new series.
int CLR_CheckImageChange(LAST_IMAGE_RECORD* record, DWORD width, DWORD height, DWORD bitsPerPixel, DWORD kind,
                         DWORD rop3, DWORD constant) {
  if (record == nullptr) return -1;
  const bool seriesImage = (bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32) && kind == 2 && rop3 == 0xCC;
  if (!seriesImage) {
    // Any image that cannot belong to a series also ends the current one, so the next suitable
    // image is reported as new.
    std::memset(record, 0, sizeof *record);
    return CLR_SERIES_NONE;
  }
  if (record->valid && record->constant == constant && record->bitsPerPixel == bitsPerPixel) {
    const bool sameWidth = record->width != 0 && record->width == width;
    const bool sameHeight = record->height != 0 && record->height == height;
    if (sameWidth || sameHeight) {
      // Zero marks a dimension that has already varied. It can no longer match, which stops a
      // series from drifting from a shared width to a shared height.
      if (!sameWidth) record->width = 0;
      if (!sameHeight) record->height = 0;
      return CLR_SERIES_SAME;
    }
  }
  record->constant = constant;
  record->bitsPerPixel = bitsPerPixel;
  record->width = width;
  record->height = height;
  record->valid = 1;
  return CLR_SERIES_NEW;
}

// Sets the image passes before an image is drawn or queued. The matrix, preset, profile and grey
// bits are worked out afresh on each call, while the engine bit is carried over until the series
// check below decides it.
int CLR_PrepareImage(COLOUR_CONTEXT* context, PDEV* pdev, DWORD width, DWORD height, DWORD bitsPerPixel,
                     DWORD kind, DWORD rop3, DWORD constant) {
  if (context == nullptr) return -1;
  WORD pass = context->imagePass & CLR_PASS_ENGINE;
  if (context->imageMatrix != nullptr) pass |= CLR_PASS_MATRIX;
  if (context->preset != nullptr) pass |= CLR_PASS_PRESET;
  if (context->imageProfile != nullptr) pass |= CLR_PASS_PROFILE;
  context->imagePass = pass;
  if (context->engineSetting != 0 && context->engineHandle != 0) {
    const int change = CLR_CheckImageChange(&context->lastImage, width, height, bitsPerPixel, kind, rop3, constant);
    if (change == CLR_SERIES_NONE || change == CLR_SERIES_NEW) {
      // The series the engine collected so far ends here.
      if (pdev != nullptr && RAST_FlushImageQueue(pdev, 1) != 0) return -1;
    }
    if (change == CLR_SERIES_NONE)
      context->imagePass &= static_cast<WORD>(~CLR_PASS_ENGINE);
    else
      context->imagePass |= CLR_PASS_ENGINE;
  }
  if (context->colourMode == 1) context->imagePass |= CLR_PASS_IMAGE_GREY;
  return 0;
}

WORD CLR_ImagePassFlags(const COLOUR_CONTEXT* context) { return context != nullptr ? context->imagePass : 0; }

int CLR_EngineMode(const COLOUR_CONTEXT* context) {
  if (context == nullptr) return -1;
  return (context->imagePass & CLR_PASS_ENGINE) ? CLR_ENGINE_ACTIVE : CLR_ENGINE_IDLE;
}

// Adjusts either the pixels of an RGB image or just the palette of an indexed one, whose pixel
// indices stay as they are. Returns 1 for three-byte colours and 2 for one grey byte an entry. The
// engine bit is not acted on here; that conversion belongs to the queued path.
int CLR_AdjustImage(COLOUR_CONTEXT* context, const BYTE* pixels, BYTE* output, DWORD width, DWORD height,
                    const BYTE* palette, BYTE* outPalette, DWORD paletteEntries, DWORD format, DWORD bitsPerPixel,
                    BOOL blackAndWhite) {
  if (context == nullptr) return -1;
  if (TooLarge(width, height)) return CLR_ERR_TOO_LARGE;
  WORD pass = context->imagePass;
  const BYTE* in;
  BYTE* out;
  DWORD count;
  if (format == CLR_IMAGE_RGB) {
    if (pixels == nullptr || output == nullptr) return -1;
    in = pixels;
    out = output;
    count = width * height;
  } else if (format == CLR_IMAGE_PALETTE && (bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8)) {
    if (palette == nullptr || outPalette == nullptr || paletteEntries > 256) return -1;
    in = palette;
    out = outPalette;
    count = paletteEntries;
    // blackAndWhite counts only for palettes; an RGB image turns grey through the context's pass
    // alone.
    if (blackAndWhite) pass |= CLR_PASS_IMAGE_GREY;
  } else {
    return -1;
  }
  if (in != out) std::memmove(out, in, static_cast<size_t>(count) * 3);
  // Profile, then matrix, then grey: the first two need three-byte pixels, and the grey step packs
  // them into single bytes.
  ProfilePasses(context, pass, out, count);
  if (pass & CLR_PASS_MATRIX) UTIL_ApplyColorAdjust(context->imageMatrix, out, out, count);
  if (pass & CLR_PASS_IMAGE_GREY) {
    clr::ImageGrey(out, out, count);
    return 2;
  }
  return 1;
}

// Converts the queued images in place in two passes over the queue, because the engine must have
// been given the whole batch before it can convert one image. An empty queue, or one with no
// converting pass, returns 0 untouched. After a failure, images handled earlier keep their
// changes.
int CLR_AdjustQueuedImages(COLOUR_CONTEXT* context, IMAGE_QUEUE* queue, BOOL keepEngine) {
  if (context == nullptr || queue == nullptr) return -1;
  IMAGE_QUEUE_ENTRY* first = nullptr;
  if (IQ_First(queue, 1, &first) != 0 || first == nullptr) return 0;
  if (!keepEngine) context->imagePass &= static_cast<WORD>(~CLR_PASS_ENGINE);
  const WORD converting = CLR_PASS_MATRIX | CLR_PASS_PRESET | CLR_PASS_PROFILE | CLR_PASS_ENGINE;
  if ((context->imagePass & converting) == 0) return 0;
  const clr::Engine& engine = context->engine;
  const DWORD handle = context->engineHandle;
  // Remembered separately from the pass bit, which may be cleared later: a batch that was begun
  // must still be let go at the end.
  const bool engineAtStart = (context->imagePass & CLR_PASS_ENGINE) != 0 && handle != 0 && engine.module != nullptr;
  if (!engineAtStart) context->imagePass &= static_cast<WORD>(~CLR_PASS_ENGINE);
  IMAGE_QUEUE_ENTRY* last = nullptr;
  IQ_First(queue, 0, &last);
  QCE_ITERATION iteration{nullptr, nullptr};
  if (engineAtStart && engine.begin(handle, context->engineSetting, &iteration) != 0) return CLR_ERR_ENGINE;

  int result = 0;
  // Locks an entry's 24-bit pixels (*pixels stays NULL for an image of
  // another format, which is left as it is); false, with the result set,
  // when it cannot.
  auto lock = [&](IMAGE_QUEUE_ENTRY* entry, BYTE** pixels, HGLOBAL* handleOut, DWORD* count) {
    *pixels = nullptr;
    IMAGE_HEADER header{};
    bool ok = IQ_GetHeader(entry, &header) == 0;
    *count = static_cast<DWORD>(header.width) * header.height;
    if (ok && header.pixelFormat != IMAGE_FORMAT_RGB) return true;
    // The data must cover the pixel count, so a 10x4 image needs at least 120 bytes; a shorter one
    // fails the whole run with -1.
    ok = ok && header.dataSize >= static_cast<size_t>(*count) * 3 && IQ_LockData(entry, handleOut, pixels) == 0;
    if (!ok) result = -1;
    return ok;
  };

  // First pass: preset and profile, and the batch handed to the engine.
  for (IMAGE_QUEUE_ENTRY* e = first; e != nullptr && result == 0; e = IQ_Next(e)) {
    BYTE* pixels = nullptr;
    HGLOBAL block = nullptr;
    DWORD count = 0;
    if (!lock(e, &pixels, &block, &count)) break;
    if (pixels == nullptr) continue;
    ProfilePasses(context, context->imagePass, pixels, count);
    IMAGE_HEADER header{};
    IQ_GetHeader(e, &header);
    iteration.entry = e;
    iteration.data = pixels;
    // The engine sees the pixels after preset and profile, so its parameters fit the data that it
    // converts in the second pass.
    if (engineAtStart && engine.param(handle, pixels, header.width, header.height) != 0) result = CLR_ERR_ENGINE;
    IQ_UnlockData(e, pixels, block);
  }
  if (result == 0 && engineAtStart) {
    const LONG end = engine.end(handle, last, &iteration);
    // Clearing the bit skips the conversion only; the second pass still runs for the image matrix.
    if (end == QCE_END_NO_CONVERSION)
      context->imagePass &= static_cast<WORD>(~CLR_PASS_ENGINE);
    else if (end != 0)
      result = CLR_ERR_ENGINE;
  }

  // Second pass: the engine's conversion, then the image matrix.
  for (IMAGE_QUEUE_ENTRY* e = first; e != nullptr && result == 0; e = IQ_Next(e)) {
    BYTE* pixels = nullptr;
    HGLOBAL block = nullptr;
    DWORD count = 0;
    if (!lock(e, &pixels, &block, &count)) break;
    if (pixels == nullptr) continue;
    if (context->imagePass & CLR_PASS_ENGINE) {
      IMAGE_HEADER header{};
      IQ_GetHeader(e, &header);
      // The engine writes to a separate buffer, copied back only on success. The extra byte keeps
      // the request above zero for an image without pixels.
      BYTE* converted = static_cast<BYTE*>(GlobalAlloc(GMEM_FIXED, static_cast<size_t>(count) * 3 + 1));
      if (converted == nullptr) {
        result = -2;
      } else {
        iteration.entry = e;
        iteration.data = pixels;
        if (engine.convert(handle, pixels, converted, header.width, header.height) != 0)
          result = CLR_ERR_ENGINE;
        else
          std::memcpy(pixels, converted, static_cast<size_t>(count) * 3);
        GlobalFree(converted);
      }
    }
    if (result == 0 && (context->imagePass & CLR_PASS_MATRIX))
      UTIL_ApplyColorAdjust(context->imageMatrix, pixels, pixels, count);
    // Reached after a failed conversion too, so the lock is released before the loop ends on the
    // result.
    IQ_UnlockData(e, pixels, block);
  }
  // The engine's batch is let go also after a failure, so that it keeps
  // nothing of a discarded queue.
  if (engineAtStart) engine.remove(handle, last, &iteration);
  return result;
}

}  // extern "C"
