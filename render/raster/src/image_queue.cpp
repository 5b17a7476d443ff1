// The image context of a job and the deferred image queue.
#include <cmath>
#include <cstring>
#include <new>

#include "colour/colour_context.h"
#include "raster/bands.h"
#include "raster/image_queue.h"
#include "raster/source_rows.h"
#include "render/paths.h"
#include "render/pdev.h"
#include "xl/operators.h"

namespace {

// Builds and tears down a job's image context and keeps a doubly linked list of images put off for
// later, which it writes to the stream in the order they were queued. RAST_QueueImage takes over
// the caller's pixel block and a copy of the clip; RAST_FlushImageQueue has the colour code adjust
// the waiting entries, and RAST_WriteQueuedImages works from the head, removing an entry once its
// image is ended. The two flags here tell whether block and clip copy die with the entry; a locked
// block is unlocked before it is freed.
void FreeEntry(IMAGE_QUEUE_ENTRY* entry, BOOL freeData, BOOL freeClip) {
  if (freeData && entry->data != nullptr) {
    if (entry->locked != nullptr) GlobalUnlock(entry->data);
    GlobalFree(entry->data);
  }
  if (freeClip) PATH_FreeClipCopy(&entry->savedClip.clip);
  delete entry;
}

}  // namespace

// ---- context ----

int RAST_OpenImageContext(IMAGE_CONTEXT** context, IMAGE_QUEUE** queue, DWORD settingValue, HMODULE resourceModule) {
  if (context == nullptr || queue == nullptr) return -1;
  *context = nullptr;
  *queue = nullptr;
  // GPTR zeroes the block, so the temp file record starts out empty.
  auto* c = static_cast<IMAGE_CONTEXT*>(GlobalAlloc(GPTR, sizeof(IMAGE_CONTEXT)));
  if (c == nullptr) return IMAGE_CONTEXT_NO_MEMORY;
  if (SPOOL_Reset(&c->tempFile, 0, resourceModule) != 0) {
    GlobalFree(c);
    return IMAGE_CONTEXT_NO_TEMP_FILE;
  }
  // Setting 0 gives raw, 2 gives JPEG, and 1 or any other value gives lossless.
  c->imageMode = settingValue == 0 ? IMAGE_MODE_RAW : settingValue == 2 ? IMAGE_MODE_JPEG : IMAGE_MODE_LOSSLESS;
  IMAGE_QUEUE* q = nullptr;
  if (IQ_Create(&q) != 0) {
    GlobalFree(c);
    return IMAGE_CONTEXT_NO_MEMORY;
  }
  *context = c;
  *queue = q;
  return 0;
}

int RAST_CloseImageContext(IMAGE_CONTEXT* context, IMAGE_QUEUE* queue) {
  if (context == nullptr && queue == nullptr) return -1;
  if (context != nullptr) {
    // The file name is tested as well, so a temp file that is closed but still named is deleted
    // too.
    if (SPOOL_IsOpen(&context->tempFile) == 1 || context->tempFile.fileName[0] != 0) SPOOL_Delete(&context->tempFile);
    GlobalFree(context);
  }
  IQ_Destroy(queue);
  return 0;
}

// ---- queue operations ----

int IQ_Create(IMAGE_QUEUE** queue) {
  if (queue == nullptr) return -1;
  *queue = new (std::nothrow) IMAGE_QUEUE();
  return *queue != nullptr ? 0 : IMAGE_QUEUE_NO_ENTRY;
}

IMAGE_QUEUE_ENTRY* IQ_Append(IMAGE_QUEUE* queue) {
  if (queue == nullptr) return nullptr;
  auto* entry = new (std::nothrow) IMAGE_QUEUE_ENTRY();
  if (entry == nullptr) return nullptr;
  entry->previous = queue->last;
  if (queue->last != nullptr) queue->last->next = entry;
  queue->last = entry;
  if (queue->first == nullptr) queue->first = entry;
  ++queue->count;
  return entry;
}

// Unlinks the first or the last entry only; an entry in the middle is refused with -1 and stays
// queued.
int IQ_Remove(IMAGE_QUEUE* queue, IMAGE_QUEUE_ENTRY* entry, BOOL freeData, BOOL freeClip) {
  if (queue == nullptr || entry == nullptr) return -1;
  if (entry == queue->first) {
    queue->first = entry->next;
    if (queue->first != nullptr) queue->first->previous = nullptr;
    // Here the entry was the only one, so both ends become null.
    if (queue->last == entry) queue->last = nullptr;
  } else if (entry == queue->last) {
    queue->last = entry->previous;
    if (queue->last != nullptr) queue->last->next = nullptr;
  } else {
    return -1;
  }
  --queue->count;
  FreeEntry(entry, freeData, freeClip);
  return 0;
}

// Returns 0 with an entry, 1 for an empty queue and -1 for null arguments, so a loop that tests
// for 0 ends on its own once the queue is drained.
int IQ_First(IMAGE_QUEUE* queue, int first, IMAGE_QUEUE_ENTRY** entry) {
  if (queue == nullptr || entry == nullptr) return -1;
  *entry = first ? queue->first : queue->last;
  return *entry == nullptr ? 1 : 0;
}

IMAGE_QUEUE_ENTRY* IQ_Next(const IMAGE_QUEUE_ENTRY* entry) { return entry ? entry->next : nullptr; }

// Copies the structure only: what the clip points to still belongs to the entry, so the caller
// must not free it.
int IQ_GetClip(const IMAGE_QUEUE_ENTRY* entry, IMAGE_SAVED_CLIP* clip) {
  if (entry == nullptr || clip == nullptr) return -1;
  *clip = entry->savedClip;
  return 0;
}

int IQ_SetClip(IMAGE_QUEUE_ENTRY* entry, const IMAGE_SAVED_CLIP* clip) {
  if (entry == nullptr || clip == nullptr) return -1;
  entry->savedClip = *clip;
  return 0;
}

int IQ_GetHeader(const IMAGE_QUEUE_ENTRY* entry, IMAGE_HEADER* header) {
  if (entry == nullptr || header == nullptr) return -1;
  *header = entry->header;
  return 0;
}

int IQ_SetHeader(IMAGE_QUEUE_ENTRY* entry, const IMAGE_HEADER* header) {
  if (entry == nullptr || header == nullptr) return -1;
  entry->header = *header;
  return 0;
}

// Locks once and keeps the address; further calls return the same address without raising the lock
// count, so one unlock is enough.
int IQ_LockData(IMAGE_QUEUE_ENTRY* entry, HGLOBAL* handle, BYTE** address) {
  if (entry == nullptr || entry->data == nullptr) return -1;
  if (entry->locked == nullptr) {
    entry->locked = static_cast<BYTE*>(GlobalLock(entry->data));
    if (entry->locked == nullptr) return -1;
  }
  if (handle) *handle = entry->data;
  if (address) *address = entry->locked;
  return 0;
}

// Also sets which block the entry holds: RAST_QueueImage uses it to hand over a block locked
// elsewhere, and a null handle leaves the entry without data.
int IQ_UnlockData(IMAGE_QUEUE_ENTRY* entry, BYTE* address, HGLOBAL handle) {
  if (entry == nullptr) return -1;
  if (address != nullptr && handle != nullptr) GlobalUnlock(handle);
  entry->data = handle;
  entry->locked = nullptr;
  return 0;
}

void IQ_Clear(IMAGE_QUEUE* queue) {
  if (queue == nullptr) return;
  while (queue->first != nullptr) IQ_Remove(queue, queue->first, TRUE, TRUE);
}

void IQ_Destroy(IMAGE_QUEUE* queue) {
  if (queue == nullptr) return;
  IQ_Clear(queue);
  delete queue;
}

// ---- queueing and writing ----

int RAST_QueueImage(IMAGE_QUEUE* queue, CLIPOBJ* clip, const RECTL* destination, const IMAGE_HEADER* header,
                    BYTE** data, HGLOBAL* block) {
  if (queue == nullptr || destination == nullptr || header == nullptr || data == nullptr || block == nullptr ||
      *block == nullptr) {
    return -1;
  }
  IMAGE_SAVED_CLIP saved{};
  saved.rect = *destination;
  if (clip != nullptr) {
    BYTE caller[16];
    // The clip is copied because the entry may be written long after the caller's CLIPOBJ has
    // gone.
    std::memcpy(caller, destination, sizeof caller);
    if (PATH_CopyClip(caller, clip, &saved.clip) != 0) return -1;
    saved.hasClip = TRUE;
  }
  IMAGE_QUEUE_ENTRY* entry = IQ_Append(queue);
  if (entry == nullptr) {
    // No entry owns the clip copy yet, so it has to be freed here.
    PATH_FreeClipCopy(&saved.clip);
    return IMAGE_QUEUE_NO_ENTRY;
  }
  if (IQ_SetClip(entry, &saved) != 0 || IQ_SetHeader(entry, header) != 0 ||
      IQ_UnlockData(entry, *data, *block) != 0) {
    entry->data = nullptr;  // the caller keeps its block
    IQ_Remove(queue, entry, FALSE, TRUE);
    return -1;
  }
  *data = nullptr;
  *block = nullptr;
  return 0;
}

// Returns 1 once the queue is drained. On 0 the current entry and those behind it stay queued, and
// RAST_FlushImageQueue throws them away.
int RAST_WriteQueuedImages(PDEV* pdev) {
  auto* queue = static_cast<IMAGE_QUEUE*>(pdev->imageQueue);
  const BYTE mode = pdev->imageContext ? pdev->imageContext->imageMode : IMAGE_MODE_RAW;
  IMAGE_QUEUE_ENTRY* entry = nullptr;
  while (IQ_First(queue, 1, &entry) == 0) {
    IMAGE_SAVED_CLIP saved{};
    IMAGE_HEADER header{};
    HGLOBAL handle = nullptr;
    BYTE* data = nullptr;
    if (IQ_GetClip(entry, &saved) != 0 || IQ_GetHeader(entry, &header) != 0 ||
        IQ_LockData(entry, &handle, &data) != 0) {
      return 0;
    }
    if (XL_SetROP(pdev, 0xCC) != 0) return 0;
    const int clipped = PATH_ApplyClipObj(pdev, nullptr, nullptr, &saved.rect, saved.hasClip ? &saved.clip : nullptr);
    if (clipped == 0) return 0;

    LONG cursorX = static_cast<LONG>(header.x), cursorY = static_cast<LONG>(header.y);
    bool turned = false;
    const DWORD rowBytesBefore = header.dataSize / (header.height ? header.height : 1);
    auto* rotate = static_cast<ROTATE_BUFFER*>(pdev->rotateBuffer);
    // Both sides must exceed 64 pixels; a smaller image is written unturned, as is one whose
    // rotation fails.
    if (pdev->rotatedPage && rotate != nullptr && header.width > 64 && header.height > 64) {
      const DWORD bits = header.pixelFormat == IMAGE_FORMAT_RGB ? 24 : header.bitsPerComponent;
      BYTE* out = nullptr;
      if (RAST_RotateImage(rotate, header.width, header.height, rowBytesBefore, bits, data, 1, &out) == 0) {
        const FLOAT a = header.matrix[0], d = header.matrix[3];
        const WORD oldHeight = header.height;
        // From here the pixels are the rotated ones; the entry's own block stays locked until
        // IQ_Remove unlocks and frees it.
        data = out;
        std::swap(header.width, header.height);
        std::swap(header.destWidth, header.destHeight);
        header.matrix[0] = 0;
        header.matrix[1] = a;
        header.matrix[2] = -d;
        header.matrix[3] = 0;
        if (XL_SetPageRotation(pdev, 90) != 0) return 0;
        // Dividing the pixel height by the vertical scale gives the height on the page. With y
        // 200, 200 rows and d = 2 that is 100, so the cursor goes to -300.
        cursorX = static_cast<LONG>(-(header.y + (d != 0 ? oldHeight / d : 0)));
        cursorY = static_cast<LONG>(header.x);
        turned = true;
      }
    }
    IMAGE_BAND_STATE state{};
    state.cursorX = cursorX;
    state.cursorY = cursorY;
    state.colorMapping = BAND_MAPPING_DIRECT;
    state.colorSpace = XL_COLOR_SPACE_RGB;
    state.colorDepth = BAND_DEPTH_8BIT;
    if (XL_SetCursor(pdev, cursorX, cursorY) != 0 || XL_SetColorSpace(pdev, XL_COLOR_SPACE_RGB) != 0) return 0;
    bool done = false;
    if (mode == IMAGE_MODE_JPEG) {
      if (RAST_WriteJpegBands(pdev, &header, &state, data) == 0) return 0;
      // The JPEG writer may succeed without having written the image; only the pass flag tells,
      // and otherwise the bands below carry it.
      done = header.passFlag == IMAGE_PASS_JPEG;
    }
    if (!done) {
      // Worked out again because a turn swaps width and height: 200 by 100 RGB pixels are 60000
      // bytes, 600 a row before the turn and 60000 / 200 = 300 after it.
      const DWORD rowBytes = header.dataSize / (header.height ? header.height : 1);
      if (XL_BeginImage(pdev, BAND_MAPPING_DIRECT, BAND_DEPTH_8BIT, header.width, header.height,
                        static_cast<WORD>(header.destWidth), static_cast<WORD>(header.destHeight)) != 0) {
        return 0;
      }
      RAST_SwapRB(data, header.width, header.height);
      state.compression = mode == IMAGE_MODE_LOSSLESS ? BAND_COMPRESS_DELTA_ROW : BAND_COMPRESS_NONE;
      if (RAST_WriteImageBands(pdev, rowBytes, header.height, &state, data) == 0) return 0;
    }
    if (XL_EndImage(pdev) != 0) return 0;
    // 90 and 270 degrees make a full turn, which puts the page back for the next image.
    if (turned && XL_SetPageRotation(pdev, 270) != 0) return 0;
    if (IQ_Remove(queue, entry, TRUE, TRUE) != 0) return 0;
  }
  return 1;
}

// An empty queue counts as success. If adjusting or writing fails, the remaining entries are
// dropped, so a later flush does not try them again.
int RAST_FlushImageQueue(PDEV* pdev, int keepEngine) {
  if (pdev == nullptr) return -1;
  auto* queue = static_cast<IMAGE_QUEUE*>(pdev->imageQueue);
  if (queue == nullptr || queue->count == 0) return 0;
  auto* colour = static_cast<COLOUR_CONTEXT*>(pdev->colourContext);
  const int adjusted = colour != nullptr ? CLR_AdjustQueuedImages(colour, queue, keepEngine ? TRUE : FALSE) : 0;
  if (adjusted == 0 && RAST_WriteQueuedImages(pdev) == 1) return 0;
  IQ_Clear(queue);
  return -1;
}
