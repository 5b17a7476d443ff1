// Readers of the escape inputs an application sends: the image pass block
// of escape 4210 and the JPEG data inside it. They take nothing on trust:
// every field is read only after it is known to lie inside the bytes the
// caller passed, with 64-bit sums so that no offset plus length can wrap.
#include <cstdint>
#include <cstring>

#include "render/escape.h"

namespace {

DWORD Load32(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
         static_cast<DWORD>(p[3]) << 24;
}
WORD Load16(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }

bool Inside(uint64_t offset, uint64_t length, uint64_t size) { return offset <= size && length <= size - offset; }

}  // namespace

extern "C" {

const BYTE* GFX_BlockFieldPtr(const BYTE* input, DWORD inputSize, DWORD blockSize, DWORD offset, DWORD need) {
  if (input == nullptr || offset == 0 || offset >= blockSize) return nullptr;
  // A block that declares more bytes than were passed is only as long as
  // the input.
  const DWORD limit = blockSize < inputSize ? blockSize : inputSize;
  if (!Inside(offset, need, limit)) return nullptr;
  return input + offset;
}

int GFX_ParseImageBlock(const void* input, DWORD inputSize, IMAGE_PASS_PARSED* out) {
  if (input == nullptr || out == nullptr || inputSize < IPB_HEAD_SIZE) return -1;
  const BYTE* b = static_cast<const BYTE*>(input);
  std::memset(out, 0, sizeof(*out));
  out->blockSize = Load32(b + IPB_SIZE);
  // The block must hold its own head and may not claim more than was sent.
  if (out->blockSize < IPB_HEAD_SIZE || out->blockSize > inputSize) return -1;
  const DWORD size = out->blockSize;
  out->totalSize = Load32(b + IPB_TOTAL_SIZE);
  out->chunkOffset = Load32(b + IPB_CHUNK_OFFSET);
  out->chunkSize = Load32(b + IPB_CHUNK_SIZE);
  out->imageId = Load16(b + IPB_IMAGE_ID);
  out->rotation = Load16(b + IPB_ROTATION);

  const BYTE* image = GFX_BlockFieldPtr(b, inputSize, size, Load32(b + IPB_IMAGE_RECORD), IPB_IMG_SIZE);
  if (image == nullptr) return -1;
  out->x = static_cast<SHORT>(Load16(image + IPB_IMG_X));
  out->y = static_cast<SHORT>(Load16(image + IPB_IMG_Y));
  out->destWidth = Load16(image + IPB_IMG_DEST_WIDTH);
  out->destHeight = Load16(image + IPB_IMG_DEST_HEIGHT);
  out->reserved[0] = Load16(image + IPB_IMG_RESERVED1);
  out->reserved[1] = Load16(image + IPB_IMG_RESERVED2);
  out->srcWidth = Load16(image + IPB_IMG_SRC_WIDTH);
  out->srcHeight = Load16(image + IPB_IMG_SRC_HEIGHT);
  out->rop = Load32(image + IPB_IMG_ROP);

  const BYTE* format = GFX_BlockFieldPtr(b, inputSize, size, Load32(image + IPB_IMG_FORMAT), IPB_FMT_SIZE);
  if (format == nullptr) return -1;
  out->formatWidth = Load32(format + IPB_FMT_WIDTH);
  out->formatHeight = Load32(format + IPB_FMT_HEIGHT);
  out->formatKind = Load32(format + IPB_FMT_KIND);

  const DWORD clipOffset = Load32(b + IPB_CLIP_RECORD);
  if (clipOffset != 0) {
    const BYTE* clip = GFX_BlockFieldPtr(b, inputSize, size, clipOffset, IPB_CLIP_SIZE);
    if (clip == nullptr) return -1;
    out->hasClip = TRUE;
    for (int i = 0; i < 4; ++i) out->clip[i] = static_cast<SHORT>(Load16(clip + 2 * i));
  }

  // The chunk must fit in the image it belongs to.
  if (!Inside(out->chunkOffset, out->chunkSize, out->totalSize)) return -1;
  if (out->chunkSize != 0) {
    out->data = GFX_BlockFieldPtr(b, inputSize, size, Load32(image + IPB_IMG_DATA), out->chunkSize);
    if (out->data == nullptr) return -1;
  }
  return 0;
}

int GFX_JpegScan(const BYTE* data, DWORD* components, DWORD length) {
  if (data == nullptr || components == nullptr) return -1;
  if (length < 2 || data[0] != 0xFF || data[1] != 0xD8) return -1;
  uint64_t pos = 2;
  for (;;) {
    // The next marker: a 0xFF followed by neither 0x00 (a stuffed byte) nor
    // another 0xFF (fill).
    while (pos + 1 < length && !(data[pos] == 0xFF && data[pos + 1] != 0x00 && data[pos + 1] != 0xFF)) ++pos;
    if (pos + 1 >= length) return -1;
    const BYTE marker = data[pos + 1];
    const bool frame = (marker >= 0xC0 && marker <= 0xC3) || (marker >= 0xC5 && marker <= 0xC7) ||
                       (marker >= 0xC9 && marker <= 0xCB) || (marker >= 0xCD && marker <= 0xCF);
    if (frame) {
      if (pos + 9 >= length) return -1;
      *components = data[pos + 9];
      return 0;
    }
    if (marker == 0xD9) return -1;  // the image ended before any frame header
    if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01 || marker == 0xD8) {
      pos += 2;  // markers without a segment
      continue;
    }
    if (pos + 3 >= length) return -1;
    const DWORD segment = static_cast<DWORD>(data[pos + 2]) << 8 | data[pos + 3];
    // A segment length counts its own two bytes.
    if (segment < 2) return -1;
    pos += 2 + static_cast<uint64_t>(segment);
    if (pos > length) return -1;
  }
}

}  // extern "C"
