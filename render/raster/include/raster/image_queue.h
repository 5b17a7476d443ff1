// The image context of a job and the deferred image queue.
//
// Every job has one IMAGE_CONTEXT (a spool temp file used as the JPEG
// compressor's scratch space, and the image mode that says which compression
// images may use) and one IMAGE_QUEUE. While the outside colour engine is
// active, images are not written when they are drawn but kept in the queue
// with their clip and description; a flush converts them in one pass and
// writes them in drawing order. Every other drawing operation, and the end of
// a page, flushes the queue first so that the stacking order is kept.
//
// IMAGE_HEADER is the description of one image: the image writer fills it,
// the band writer reads and updates it (JPEG), the queue keeps it.
#pragma once

#include "render/paths.h"
#include "render/spool_files.h"
#include "win/heap.h"
#include "win/types.h"
#include "win/winddi.h"

struct PDEV;

// Pixel formats of an image (IMAGE_HEADER.pixelFormat).
#define IMAGE_FORMAT_GRAY 3            // 8 bits a pixel, direct
#define IMAGE_FORMAT_RGB 4             // 24 bits a pixel, direct (held blue, green, red)
#define IMAGE_FORMAT_JPEG 5            // JPEG data (set by the band writer)
#define IMAGE_FORMAT_GRAY_PALETTE 10   // palette of one grey byte an entry
#define IMAGE_FORMAT_RGB_PALETTE 11    // palette of three bytes an entry

// IMAGE_HEADER.passFlag
#define IMAGE_PASS_PLAIN 1
#define IMAGE_PASS_JPEG 4

// Image modes of IMAGE_CONTEXT (from setting 330, image compression).
#define IMAGE_MODE_RAW 1        // setting 0: uncompressed
#define IMAGE_MODE_JPEG 4       // setting 2: JPEG where allowed, else uncompressed
#define IMAGE_MODE_LOSSLESS 7   // any other: run length for grey, delta row for colour

// RAST_OpenImageContext results besides 0 and -1.
#define IMAGE_CONTEXT_NO_TEMP_FILE 0xFF
#define IMAGE_CONTEXT_NO_MEMORY 0xFE

// RAST_QueueImage's answer when no entry could be made.
#define IMAGE_QUEUE_NO_ENTRY (-2)

// The description of one image.
struct IMAGE_HEADER {
  FLOAT x, y;                 // top-left corner of the destination, device pixels
  FLOAT matrix[6];            // source pixels per destination pixel: (sx, 0, 0, sy, 0, 0)
  WORD width, height;         // of the image data, after any reduction
  BYTE sourceFlag;            // 2 when there is a source surface
  BYTE pixelFormat;           // IMAGE_FORMAT_*
  BYTE paletteEntryBits;      // 8 for palette formats
  WORD paletteEntries;
  WORD paletteBytes;
  BYTE* palette;              // three bytes an entry (format 11) or one (format 10); not owned
  BYTE one;                   // always 1
  BYTE bitsPerComponent;      // the source bits per pixel up to 8, else 8
  BYTE passFlag;              // IMAGE_PASS_*
  DWORD dataSize;             // bytes of image data
  DWORD destWidth, destHeight;  // device pixels
};

// The image context of a job.
struct IMAGE_CONTEXT {
  SPOOL_TEMP_FILE tempFile;   // JPEG scratch; created on first use
  BYTE imageMode;             // IMAGE_MODE_*
};

// A clip saved with a queued image: the destination rectangle, the clip
// object's public fields and, for a complex clip, its path (owned).
struct IMAGE_SAVED_CLIP {
  RECTL rect;
  CLIP_COPY clip;
  BOOL hasClip;               // FALSE: the image was drawn without a clip object
};

struct IMAGE_QUEUE_ENTRY {
  IMAGE_QUEUE_ENTRY* next;
  IMAGE_SAVED_CLIP savedClip;
  IMAGE_HEADER header;
  HGLOBAL data;               // movable block of the image data; owned by the entry
  BYTE* locked;               // its address while locked, else NULL
  IMAGE_QUEUE_ENTRY* previous;
};

struct IMAGE_QUEUE {
  DWORD count;
  IMAGE_QUEUE_ENTRY* first;
  IMAGE_QUEUE_ENTRY* last;
};

extern "C" {

// ---- context ----
// Makes the job's context and queue. settingValue is setting 330 (0 gives
// IMAGE_MODE_RAW, 2 IMAGE_MODE_JPEG, anything else IMAGE_MODE_LOSSLESS).
// 0; IMAGE_CONTEXT_NO_TEMP_FILE when the spool temp file cannot be
// initialised; IMAGE_CONTEXT_NO_MEMORY; -1 for missing out pointers. On any
// failure both outputs are NULL and nothing is left allocated.
int RAST_OpenImageContext(IMAGE_CONTEXT** context, IMAGE_QUEUE** queue, DWORD settingValue, HMODULE resourceModule);
// Deletes the temp file when open, frees the context, destroys the queue
// with every entry. Either argument may be NULL (the other is still freed);
// -1 when both are.
int RAST_CloseImageContext(IMAGE_CONTEXT* context, IMAGE_QUEUE* queue);

// ---- the PDEV's queue ----
// Converts every queued image (colour adjustments, outside engine) and writes
// them in drawing order. keepEngine 0 turns the outside engine off first.
// 0 when every image was written (also for an empty queue), -1 otherwise
// (the rest of the queue is discarded) and for a missing PDEV.
int RAST_FlushImageQueue(PDEV* pdev, int keepEngine);
// Queues an image: the clip is saved, the header copied, the data block
// handed to the queue. 0 (*data and *block set to NULL: the queue owns the
// block now); -1 when the clip could not be saved or a step failed (the
// caller keeps its block); IMAGE_QUEUE_NO_ENTRY when no entry could be made.
int RAST_QueueImage(IMAGE_QUEUE* queue, CLIPOBJ* clip, const RECTL* destination, const IMAGE_HEADER* header,
                    BYTE** data, HGLOBAL* block);
// Writes and removes the queued images from the first: 1 when the queue is
// empty at the end, 0 on a failure (the failing entry stays queued).
int RAST_WriteQueuedImages(PDEV* pdev);

// ---- queue operations ----
// A new empty queue in *queue: 0, or IMAGE_QUEUE_NO_ENTRY (-2) without memory.
int IQ_Create(IMAGE_QUEUE** queue);
// A new last entry (zeroed), NULL without memory.
IMAGE_QUEUE_ENTRY* IQ_Append(IMAGE_QUEUE* queue);
// Removes the first or the last entry (any other is refused: -1), freeing its
// data block when freeData and its clip path when freeClip. 0 on success.
int IQ_Remove(IMAGE_QUEUE* queue, IMAGE_QUEUE_ENTRY* entry, BOOL freeData, BOOL freeClip);
// The first (first = 1) or last entry: 0, or 1 when the queue is empty
// (*entry NULL); -1 for missing arguments.
int IQ_First(IMAGE_QUEUE* queue, int first, IMAGE_QUEUE_ENTRY** entry);
// The entry after `entry`, or NULL.
IMAGE_QUEUE_ENTRY* IQ_Next(const IMAGE_QUEUE_ENTRY* entry);
// Copy the saved clip or header out of / into an entry: 0, -1 for a NULL argument.
int IQ_GetClip(const IMAGE_QUEUE_ENTRY* entry, IMAGE_SAVED_CLIP* clip);
int IQ_SetClip(IMAGE_QUEUE_ENTRY* entry, const IMAGE_SAVED_CLIP* clip);
int IQ_GetHeader(const IMAGE_QUEUE_ENTRY* entry, IMAGE_HEADER* header);
int IQ_SetHeader(IMAGE_QUEUE_ENTRY* entry, const IMAGE_HEADER* header);
// Locks the data block (once; a second lock gives the same address): 0 with
// the handle and address, -1 when there is no block or it cannot be locked.
int IQ_LockData(IMAGE_QUEUE_ENTRY* entry, HGLOBAL* handle, BYTE** address);
// Unlocks the block at `address` (when not NULL) and keeps `handle` as the
// entry's block: 0, -1 for a NULL entry.
int IQ_UnlockData(IMAGE_QUEUE_ENTRY* entry, BYTE* address, HGLOBAL handle);
// Removes every entry from the front, freeing data and clip.
void IQ_Clear(IMAGE_QUEUE* queue);
// IQ_Clear and the queue itself.
void IQ_Destroy(IMAGE_QUEUE* queue);

}  // extern "C"

extern "C" {

// ---- a job's image state ----
// At document start: the image context and queue (image mode from setting
// 330), the image colour-class holder and the colour context. 0, or -1 when
// any of them cannot be made (what was made is freed again); a colour
// context refused after the user cancelled a profile warning fails too.
int RAST_BeginJobImages(PDEV* pdev);
// At document end (finished or aborted): every queued image dropped and the
// image state freed. A PDEV without image state is left alone.
void RAST_EndJobImages(PDEV* pdev);
// When an open document moves to a new PDEV: its image state moves too.
void RAST_MoveJobImages(PDEV* to, PDEV* from);

}  // extern "C"
