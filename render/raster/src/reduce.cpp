// Image resolution reduction: area-weighted averaging, row by row.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "raster/reduce.h"
#include "raster/source_rows.h"
#include "render/settings.h"

namespace {

// Sizes and resolutions are kept in WORD fields, so larger values are refused before the casts
// could cut them short.
constexpr DWORD kMaxSize = 0xFFFF;
constexpr DWORD kBytesPerPixel = 3;

void FreeBlock(void* block) {
  if (block != nullptr) {
    GlobalFree(block);
  }
}

// Clearing the pointers matters as much as freeing: RAST_ScaleAddRow allocates only slots that are
// null, and a stale pointer would be written to or freed twice.
void FreeRows(IMAGE_SCALER* scaler) {
  for (int i = 0; i < SCALER_MAX_ROWS; ++i) {
    FreeBlock(scaler->rows[i]);
    FreeBlock(scaler->scaledRows[i]);
    scaler->rows[i] = nullptr;
    scaler->scaledRows[i] = nullptr;
  }
  FreeBlock(scaler->outputRow);
  scaler->outputRow = nullptr;
}

// GPTR gives fixed, zeroed memory, so the handle is itself the pointer and needs no lock. The
// pixel count is widened before the multiplication.
BYTE* AllocRow(DWORD pixels) { return static_cast<BYTE*>(GlobalAlloc(GPTR, SIZE_T(pixels) * kBytesPerPixel)); }

// One channel of one output value through a span: values[index * stride].
BYTE Average(const SCALE_SPAN& span, const BYTE* values, DWORD stride) {
  // The sum is divided by the weights actually used, so a span needs no fixed total. Values 10 and
  // 20 with a full and a half weight give 20 / 1.5, which rounds to 13.
  DWORD sum = 0;
  DWORD total = 0;
  for (DWORD s = span.first; s <= span.last; ++s) {
    DWORD weight = SCALER_WEIGHT_ONE;
    // The first weight wins when first equals last; the single weight then cancels out and the
    // value comes through unchanged.
    if (s == span.first) {
      weight = span.firstWeight;
    } else if (s == span.last) {
      weight = span.lastWeight;
    }
    sum += values[s * stride] * weight;
    total += weight;
  }
  return total == 0 ? 0 : static_cast<BYTE>((sum + total / 2) / total);
}

// Converts the printed extent from device to target resolution: 1200 device pixels at 600 dpi with
// a target of 300 give 600. The caller must rule out a device resolution of zero.
DWORD ReducedSize(DWORD source, DWORD destination, DWORD target, DWORD device) {
  uint64_t out = static_cast<uint64_t>(destination) * target / device;
  if (out == 0) {
    out = 1;
  }
  // Too strong a reduction is softened so that one output pixel never spans more source pixels
  // than the ratio allows; RAST_InitScaler refuses anything beyond it.
  if (source / out > SCALER_MAX_RATIO) {
    out = source / SCALER_MAX_RATIO + 1;
  }
  // The result never exceeds the source, so this path only shrinks: a 400 pixel source that would
  // print as 600 stays at 400.
  if (out > source) {
    out = source;
  }
  return static_cast<DWORD>(out);
}

}  // namespace

IMAGE_SCALER* RAST_CreateScaler(void) {
  // GHND memory is movable and zeroed: it has to be locked for use, and all pointers, counters and
  // the enabled flag start at zero.
  HGLOBAL block = GlobalAlloc(GHND, sizeof(IMAGE_SCALER));
  if (block == nullptr) {
    return nullptr;
  }
  auto* scaler = static_cast<IMAGE_SCALER*>(GlobalLock(block));
  if (scaler == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  // The handle is kept inside the block because RAST_FreeScaler receives only the locked pointer.
  scaler->block = block;
  return scaler;
}

void RAST_FreeScaler(IMAGE_SCALER* scaler) {
  if (scaler == nullptr) {
    return;
  }
  FreeRows(scaler);
  FreeBlock(scaler->horizontal);
  FreeBlock(scaler->vertical);
  // The handle is copied out first, since the scaler must not be read once its block is unlocked.
  HGLOBAL block = scaler->block;
  GlobalUnlock(block);
  GlobalFree(block);
}

int RAST_SetScalerResolution(IMAGE_SCALER* scaler, int mode, DWORD deviceX, DWORD deviceY, DWORD target) {
  if (scaler == nullptr || mode != 1 || deviceX == 0 || deviceY == 0 || target == 0 || deviceX > kMaxSize ||
      deviceY > kMaxSize || target > kMaxSize) {
    return 0;
  }
  scaler->deviceX = static_cast<WORD>(deviceX);
  scaler->deviceY = static_cast<WORD>(deviceY);
  scaler->target = static_cast<WORD>(target);
  // This flag opens the other steps: RAST_ScaledSize, RAST_InitScaler and RAST_ScaleAddRow refuse
  // a scaler without it.
  scaler->enabled = 1;
  return 1;
}

int RAST_ScaledSize(const IMAGE_SCALER* scaler, DWORD sourceWidth, DWORD sourceHeight, DWORD destWidth,
                    DWORD destHeight, DWORD* outWidth, DWORD* outHeight) {
  if (scaler == nullptr || !scaler->enabled || scaler->deviceX == 0 || scaler->deviceY == 0 || outWidth == nullptr ||
      outHeight == nullptr || sourceWidth == 0 || sourceHeight == 0) {
    return 0;
  }
  *outWidth = ReducedSize(sourceWidth, destWidth, scaler->target, scaler->deviceX);
  *outHeight = ReducedSize(sourceHeight, destHeight, scaler->target, scaler->deviceY);
  return 1;
}

// Splits the source pixels into one span per output pixel, sharing a pixel on a boundary by
// weight. For 5 source and 2 output pixels, the first span is pixels 0, 1 and half of 2, the
// second is the other half of 2, then 3 and 4. The caller owns the table and releases it with
// GlobalFree.
SCALE_SPAN* RAST_BuildScaleTable(DWORD sourceCount, DWORD outputCount) {
  if (outputCount == 0 || outputCount > sourceCount || sourceCount > kMaxSize) {
    return nullptr;
  }
  auto* table = static_cast<SCALE_SPAN*>(GlobalAlloc(GPTR, SIZE_T(outputCount) * sizeof(SCALE_SPAN)));
  if (table == nullptr) {
    return nullptr;
  }
  // r is how far into source pixel s the output pixel starts, in units of
  // 1 / outputCount of a source pixel.
  DWORD r = 0;
  DWORD s = 0;
  for (DWORD i = 0; i < outputCount; ++i) {
    table[i].first = static_cast<WORD>(s);
    table[i].firstWeight = static_cast<WORD>(SCALER_WEIGHT_ONE - r * SCALER_WEIGHT_ONE / outputCount);
    r += sourceCount;
    // With no more outputs than sources, s moves on by at least one each time, so no span ends
    // before it starts.
    while (r >= outputCount) {
      ++s;
      r -= outputCount;
    }
  }
  // The ends are filled in a second pass because each depends on where the next span starts; the
  // last entry has no successor and is set after the loop.
  for (DWORD i = 0; i + 1 < outputCount; ++i) {
    const SCALE_SPAN& next = table[i + 1];
    // A full first weight means the next span begins on a whole pixel, so this one ends just
    // before it. Otherwise both share that pixel and their two weights add up to
    // SCALER_WEIGHT_ONE.
    if (next.firstWeight == SCALER_WEIGHT_ONE) {
      table[i].last = static_cast<WORD>(next.first - 1);
      table[i].lastWeight = SCALER_WEIGHT_ONE;
    } else {
      table[i].last = next.first;
      table[i].lastWeight = static_cast<WORD>(SCALER_WEIGHT_ONE - next.firstWeight);
    }
  }
  table[outputCount - 1].last = static_cast<WORD>(sourceCount - 1);
  table[outputCount - 1].lastWeight = SCALER_WEIGHT_ONE;
  return table;
}

// Prepares the tables for one image and must succeed before rows are added. Refused arguments
// leave the scaler as it was. Old row buffers are dropped because their lengths follow the earlier
// widths.
int RAST_InitScaler(IMAGE_SCALER* scaler, DWORD sourceWidth, DWORD sourceHeight, DWORD outputWidth,
                    DWORD outputHeight) {
  if (scaler == nullptr || !scaler->enabled || sourceWidth == 0 || sourceHeight == 0 || outputWidth == 0 ||
      outputHeight == 0 || sourceWidth > kMaxSize || sourceHeight > kMaxSize || outputWidth > sourceWidth ||
      outputHeight > sourceHeight || sourceWidth / outputWidth > SCALER_MAX_RATIO ||
      sourceHeight / outputHeight > SCALER_MAX_RATIO) {
    return 0;
  }
  // A scaler made ready again starts afresh.
  FreeRows(scaler);
  FreeBlock(scaler->horizontal);
  FreeBlock(scaler->vertical);
  scaler->horizontal = RAST_BuildScaleTable(sourceWidth, outputWidth);
  scaler->vertical = RAST_BuildScaleTable(sourceHeight, outputHeight);
  scaler->rowsHeld = scaler->rowsSeen = scaler->rowsMade = 0;
  if (scaler->horizontal == nullptr || scaler->vertical == nullptr) {
    // Both tables go if either fails, so that RAST_ScaleAddRow sees null and refuses rows.
    FreeBlock(scaler->horizontal);
    FreeBlock(scaler->vertical);
    scaler->horizontal = scaler->vertical = nullptr;
    return 0;
  }
  scaler->sourceWidth = static_cast<WORD>(sourceWidth);
  scaler->sourceHeight = static_cast<WORD>(sourceHeight);
  scaler->outputWidth = static_cast<WORD>(outputWidth);
  scaler->outputHeight = static_cast<WORD>(outputHeight);
  return 1;
}

void RAST_ScaleHorizontal(const IMAGE_SCALER* scaler, const BYTE* source, BYTE* destination) {
  if (scaler == nullptr || scaler->horizontal == nullptr || source == nullptr || destination == nullptr) {
    return;
  }
  for (DWORD i = 0; i < scaler->outputWidth; ++i) {
    const SCALE_SPAN& span = scaler->horizontal[i];
    for (DWORD c = 0; c < kBytesPerPixel; ++c) {
      // Starting at source + c with a stride of one pixel keeps the three channels apart.
      destination[i * kBytesPerPixel + c] = Average(span, source + c, kBytesPerPixel);
    }
  }
}

// Returns TRUE when the span's last row is only partly used, which tells RAST_ScaleAddRow to keep
// that row for the next output row.
BOOL RAST_ScaleVertical(const IMAGE_SCALER* /*scaler*/, const SCALE_SPAN* span, BYTE* const* rows, DWORD width,
                        BYTE* destination) {
  if (span == nullptr || rows == nullptr || destination == nullptr || span->last < span->first ||
      span->last - span->first >= SCALER_MAX_ROWS) {
    return FALSE;
  }
  // Rebase the span on the held rows: rows[0] is source row span->first.
  SCALE_SPAN local = *span;
  local.first = 0;
  local.last = static_cast<WORD>(span->last - span->first);
  // One byte position is gathered from all held rows so that Average can run down it with a stride
  // of 1. The span check above keeps k inside this array.
  BYTE column[SCALER_MAX_ROWS];
  const DWORD held = DWORD(local.last) + 1;
  for (DWORD x = 0; x < width * kBytesPerPixel; ++x) {
    for (DWORD k = 0; k < held; ++k) {
      column[k] = rows[k][x];
    }
    destination[x] = Average(local, column, 1);
  }
  return span->lastWeight < SCALER_WEIGHT_ONE ? TRUE : FALSE;
}

// Takes source rows in order from the top. Returns -1 when the row is refused or fails, 0 when
// more rows are needed, and the byte count once an output row is ready for RAST_ScaleGetRow. That
// row must be fetched before the next one is completed, which overwrites it.
LONG RAST_ScaleAddRow(IMAGE_SCALER* scaler, const BYTE* row, DWORD rowBytes, DWORD /*unused*/, DWORD bitsPerPixel) {
  if (scaler == nullptr || !scaler->enabled || scaler->horizontal == nullptr || scaler->vertical == nullptr ||
      row == nullptr || bitsPerPixel != 24 || rowBytes < DWORD(scaler->sourceWidth) * kBytesPerPixel ||
      scaler->rowsSeen >= scaler->sourceHeight || scaler->rowsMade >= scaler->outputHeight) {
    return -1;
  }
  if (scaler->rowsHeld >= SCALER_MAX_ROWS) {
    return -1;
  }
  // A reference, so that a newly allocated buffer is stored in the scaler and reused for later
  // rows.
  BYTE*& slot = scaler->rows[scaler->rowsHeld];
  if (slot == nullptr && (slot = AllocRow(scaler->sourceWidth)) == nullptr) {
    return -1;
  }
  std::memcpy(slot, row, DWORD(scaler->sourceWidth) * kBytesPerPixel);
  ++scaler->rowsHeld;
  ++scaler->rowsSeen;

  const SCALE_SPAN& span = scaler->vertical[scaler->rowsMade];
  // The output row is due only when its last source row has arrived. With 5 rows reduced to 2, the
  // third and the fifth row each complete one.
  if (scaler->rowsSeen != DWORD(span.last) + 1) {
    return 0;
  }
  // The held rows must be exactly the span's source rows.
  if (scaler->rowsHeld != DWORD(span.last - span.first) + 1) {
    return -1;
  }
  if (scaler->outputRow == nullptr && (scaler->outputRow = AllocRow(scaler->outputWidth)) == nullptr) {
    return -1;
  }
  const DWORD outBytes = DWORD(scaler->outputWidth) * kBytesPerPixel;
  // A row kept from the previous output row is scaled again here, because only the source rows are
  // carried over, not their scaled copies.
  for (DWORD k = 0; k < scaler->rowsHeld; ++k) {
    BYTE*& scaled = scaler->scaledRows[k];
    if (scaled == nullptr && (scaled = AllocRow(scaler->outputWidth)) == nullptr) {
      return -1;
    }
    if (scaler->outputWidth < scaler->sourceWidth) {
      RAST_ScaleHorizontal(scaler, scaler->rows[k], scaled);
    } else {
      std::memcpy(scaled, scaler->rows[k], outBytes);
    }
  }
  // With equal heights each span is a single full row, so no averaging is needed.
  if (scaler->outputHeight == scaler->sourceHeight) {
    std::memcpy(scaler->outputRow, scaler->scaledRows[0], outBytes);
    scaler->rowsHeld = 0;
  } else if (RAST_ScaleVertical(scaler, &span, scaler->scaledRows, scaler->outputWidth, scaler->outputRow)) {
    // The last row also belongs to the next output row: it becomes the
    // first held row.
    BYTE* kept = scaler->rows[scaler->rowsHeld - 1];
    // The pointers are swapped rather than overwritten, so each slot still owns its own buffer.
    scaler->rows[scaler->rowsHeld - 1] = scaler->rows[0];
    scaler->rows[0] = kept;
    scaler->rowsHeld = 1;
  } else {
    scaler->rowsHeld = 0;
  }
  ++scaler->rowsMade;
  return static_cast<LONG>(outBytes);
}

// Copies the latest completed row, cut to size bytes if the destination is smaller. The row stays
// in the scaler, so it can be read again.
DWORD RAST_ScaleGetRow(const IMAGE_SCALER* scaler, BYTE* destination, DWORD size) {
  if (scaler == nullptr || scaler->outputRow == nullptr || destination == nullptr) {
    return 0;
  }
  DWORD bytes = DWORD(scaler->outputWidth) * kBytesPerPixel;
  if (bytes > size) {
    bytes = size;
  }
  std::memcpy(destination, scaler->outputRow, bytes);
  return bytes;
}

// Decides whether an image is worth reducing. On 1 the record holds a new scaler, to be released
// with RAST_FreeScaler, and the output size; RAST_InitScaler must still build its tables. On 0 a
// given record is left cleared.
int RAST_SetScalingWithSettings(const SCALER_SETTINGS* settings, IMAGE_SCALE_RECORD* record, const SURFOBJ* source,
                                const SIZEL* sourceSize, const RECTL* destination, int kind, BYTE rop3) {
  if (record == nullptr) {
    return 0;
  }
  *record = IMAGE_SCALE_RECORD{};
  if (settings == nullptr || source == nullptr || sourceSize == nullptr || destination == nullptr ||
      sourceSize->cx <= 0 || sourceSize->cy <= 0) {
    return 0;
  }
  // Only plain copies of deep sources; palette images keep their pixels.
  const DWORD bits = RAST_BppFromFormat(source->iBitmapFormat);
  if (kind != 2 || rop3 != 0xCC || bits < 16 || settings->reduce == 0 || settings->targetDpi == 0) {
    return 0;
  }
  IMAGE_SCALER* scaler = RAST_CreateScaler();
  if (scaler == nullptr) {
    return 0;
  }
  DWORD outWidth = 0;
  DWORD outHeight = 0;
  const DWORD sourceWidth = static_cast<DWORD>(sourceSize->cx);
  const DWORD sourceHeight = static_cast<DWORD>(sourceSize->cy);
  // The rectangle may be mirrored, so the distance is taken without sign, in 64 bits because the
  // difference of two LONGs can overflow.
  const DWORD destWidth = static_cast<DWORD>(std::llabs(int64_t(destination->right) - destination->left));
  const DWORD destHeight = static_cast<DWORD>(std::llabs(int64_t(destination->bottom) - destination->top));
  // The order counts: setting the resolution enables the scaler, which RAST_ScaledSize requires.
  // One shrinking axis is enough to go on.
  if (!RAST_SetScalerResolution(scaler, 1, settings->deviceXDpi, settings->deviceYDpi, settings->targetDpi) ||
      !RAST_ScaledSize(scaler, sourceWidth, sourceHeight, destWidth, destHeight, &outWidth, &outHeight) ||
      (outWidth >= sourceWidth && outHeight >= sourceHeight)) {
    RAST_FreeScaler(scaler);
    return 0;
  }
  record->enabled = TRUE;
  record->scaler = scaler;
  record->outputWidth = outWidth;
  record->outputHeight = outHeight;
  return 1;
}

int RAST_SetScalingForImage(const PDEV* pdev, IMAGE_SCALE_RECORD* record, const SURFOBJ* source,
                            const SIZEL* sourceSize, const RECTL* destination, int kind, BYTE rop3) {
  // Cleared here as well, because a null pdev returns before the call that would clear it.
  if (record != nullptr) {
    *record = IMAGE_SCALE_RECORD{};
  }
  if (pdev == nullptr) {
    return 0;
  }
  SCALER_SETTINGS settings{};
  // Only the low byte decides: a setting word of 0x0100 counts as off.
  settings.reduce = GFX_GetSettingWord(pdev, SCALER_FEATURE_REDUCE) & 0xFF;
  settings.targetDpi = GFX_GetSettingWord(pdev, SCALER_FEATURE_TARGET_DPI);
  settings.deviceXDpi = GFX_GetSettingWord(pdev, SCALER_FEATURE_DEVICE_X_DPI);
  settings.deviceYDpi = GFX_GetSettingWord(pdev, SCALER_FEATURE_DEVICE_Y_DPI);
  return RAST_SetScalingWithSettings(&settings, record, source, sourceSize, destination, kind, rop3);
}
