// JPEG images: plain copies in the JPEG image mode are compressed with
// libjpeg into the spool temp file of the job's image context and read back
// over the image data, then sent as one ReadImage band.
//
// libjpeg reports errors by calling its error manager's exit routine; ours
// jumps back into RAST_JpegCompressBand, which destroys the compressor and
// reports a failure, so that the image is written without JPEG instead of
// the process ending. Between the jump target and the jump only libjpeg's
// own pools are allocated (freed by jpeg_destroy_compress), never objects
// with destructors.
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

// jpeglib.h needs size_t and FILE declared first; jerror.h needs jpeglib.h.
#include <jpeglib.h>
#include <jerror.h>

#include "raster/bands.h"
#include "render/pdev.h"
#include "render/spool_files.h"
#include "win/heap.h"
#include "xl/coords.h"
#include "xl/operators.h"

static_assert(JERR_FILE_WRITE == JPEG_ERROR_WRITE, "libjpeg's output write error code");

namespace {

// The destination manager: libjpeg's fields first, so that the compressor's
// dest pointer is this record.
struct JPEG_DEST {
  jpeg_destination_mgr pub;
  IMAGE_CONTEXT* context;
  DWORD position;   // where the next buffer goes in the spool temp file
  DWORD total;      // JPEG bytes written so far
  JOCTET* buffer;
};

struct JPEG_ERROR {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

[[noreturn]] void JpegErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JPEG_ERROR*>(cinfo->err)->jump, 1);
}

// Warnings and traces would go to the standard error stream: the driver
// has none to speak of.
void JpegOutputMessage(j_common_ptr) {}

JPEG_DEST* Dest(j_compress_ptr cinfo) { return reinterpret_cast<JPEG_DEST*>(cinfo->dest); }

// Writes count bytes of the output buffer at the write position; a failed
// seek or a short write is libjpeg's output write error.
void WriteOut(j_compress_ptr cinfo, DWORD count) {
  JPEG_DEST* dest = Dest(cinfo);
  if (count == 0) {
    return;
  }
  SPOOL_TEMP_FILE* file = &dest->context->tempFile;
  if (dest->position > 0xFFFFFFFFu - count || OUT_SeekTempFile(file, dest->position) < 0 ||
      OUT_WriteTempFile(file, dest->buffer, count) != LONG(count)) {
    ERREXIT(cinfo, JERR_FILE_WRITE);
  }
  dest->position += count;
  dest->total += count;
}

void RAST_JpegInitDest(j_compress_ptr cinfo) {
  JPEG_DEST* dest = Dest(cinfo);
  dest->buffer = static_cast<JOCTET*>(
      (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE, JPEG_DEST_BUFFER_BYTES));
  dest->pub.next_output_byte = dest->buffer;
  dest->pub.free_in_buffer = JPEG_DEST_BUFFER_BYTES;
  dest->total = 0;
}

boolean RAST_JpegEmptyBuffer(j_compress_ptr cinfo) {
  JPEG_DEST* dest = Dest(cinfo);
  WriteOut(cinfo, JPEG_DEST_BUFFER_BYTES);
  dest->pub.next_output_byte = dest->buffer;
  dest->pub.free_in_buffer = JPEG_DEST_BUFFER_BYTES;
  return TRUE;
}

void RAST_JpegTermDest(j_compress_ptr cinfo) {
  JPEG_DEST* dest = Dest(cinfo);
  WriteOut(cinfo, static_cast<DWORD>(JPEG_DEST_BUFFER_BYTES - dest->pub.free_in_buffer));
}

// The compression itself; kept apart so that nothing with a destructor
// lives in the frame the error manager jumps into.
int Compress(IMAGE_CONTEXT* context, bool colour, DWORD width, DWORD rows, const BYTE* data, DWORD* jpegBytes) {
  jpeg_compress_struct cinfo;
  JPEG_ERROR error;
  std::memset(&cinfo, 0, sizeof(cinfo));
  cinfo.err = jpeg_std_error(&error.pub);
  error.pub.error_exit = JpegErrorExit;
  error.pub.output_message = JpegOutputMessage;
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_compress(&cinfo);
    return JPEG_NO_TEMP_FILE;
  }
  // Library version 62 and the structure size of this build.
  jpeg_create_compress(&cinfo);
  RAST_JpegSetDest(&cinfo, context);
  cinfo.image_width = width;
  cinfo.image_height = rows;
  if (colour) {
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
  } else {
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
  }
  jpeg_set_defaults(&cinfo);
  cinfo.dct_method = JDCT_IFAST;
  jpeg_set_quality(&cinfo, JPEG_QUALITY, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  const DWORD rowBytes = colour ? width * 3 : width;
  // Colour rows are held blue, green, red: the compressor takes them red,
  // green, blue, one row at a time through a row of its own pool.
  JSAMPARRAY swapped = nullptr;
  if (colour) {
    swapped = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, rowBytes, 1);
  }
  for (DWORD y = 0; y < rows; ++y) {
    const BYTE* source = data + static_cast<uint64_t>(y) * rowBytes;
    JSAMPROW row;
    if (colour) {
      row = swapped[0];
      for (DWORD x = 0; x < width; ++x) {
        row[3 * x] = source[3 * x + 2];
        row[3 * x + 1] = source[3 * x + 1];
        row[3 * x + 2] = source[3 * x];
      }
    } else {
      row = const_cast<JSAMPROW>(source);
    }
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  *jpegBytes = Dest(&cinfo)->total;
  jpeg_destroy_compress(&cinfo);
  return JPEG_OK;
}

}  // namespace

void RAST_JpegSetDest(jpeg_compress_struct* cinfo, IMAGE_CONTEXT* context) {
  if (cinfo == nullptr || context == nullptr) {
    return;
  }
  if (cinfo->dest == nullptr) {
    cinfo->dest = static_cast<jpeg_destination_mgr*>(
        (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(JPEG_DEST)));
  }
  JPEG_DEST* dest = Dest(cinfo);
  dest->pub.init_destination = RAST_JpegInitDest;
  dest->pub.empty_output_buffer = RAST_JpegEmptyBuffer;
  dest->pub.term_destination = RAST_JpegTermDest;
  dest->context = context;
  dest->position = 0;
  dest->total = 0;
  dest->buffer = nullptr;
}

int RAST_JpegCompressBand(IMAGE_CONTEXT* context, BYTE* format, void* /*unused*/, DWORD width, DWORD rows,
                          BYTE* passFlag, DWORD* length, BYTE* data) {
  if (context == nullptr || format == nullptr || passFlag == nullptr || length == nullptr || data == nullptr ||
      width == 0 || rows == 0) {
    return JPEG_MISSING_ARGUMENT;
  }
  const bool colour = *format == IMAGE_FORMAT_RGB;
  // The rows must lie inside the data the caller gave.
  const uint64_t rawBytes = static_cast<uint64_t>(width) * (colour ? 3 : 1) * rows;
  if (rawBytes > *length) {
    return JPEG_MISSING_ARGUMENT;
  }
  SPOOL_TEMP_FILE* file = &context->tempFile;
  if (SPOOL_IsOpen(file) != 1 && SPOOL_Open(file) != 0) {
    return JPEG_NO_TEMP_FILE;
  }
  DWORD jpegBytes = 0;
  const int result = Compress(context, colour, width, rows, data, &jpegBytes);
  if (result != JPEG_OK) {
    return result;
  }
  if (jpegBytes >= *length) {
    return JPEG_NOT_SMALLER;
  }
  if (OUT_SeekTempFile(file, 0) < 0) {
    return JPEG_NO_TEMP_FILE;
  }
  if (SPOOL_Read(file, data, jpegBytes) != LONG(jpegBytes)) {
    return JPEG_READ_BACK_FAILED;
  }
  *length = jpegBytes;
  *format = IMAGE_FORMAT_JPEG;
  *passFlag = IMAGE_PASS_JPEG;
  return JPEG_OK;
}

int RAST_JpegAllowed(const JPEG_BAND_PARAMS* params, const BYTE* data, BYTE* mode) {
  BYTE answer = 0;
  if (params != nullptr && data != nullptr && params->pixelFormat != nullptr && params->dataLength != nullptr &&
      *params->dataLength >= JPEG_MIN_DATA_BYTES && params->kind == 2 && params->rop3 == 0xCC) {
    const BYTE format = *params->pixelFormat;
    if ((format == IMAGE_FORMAT_RGB && params->bitsPerPixel == 24) ||
        ((format == IMAGE_FORMAT_GRAY || format == IMAGE_FORMAT_GRAY_PALETTE) && params->bitsPerPixel == 8)) {
      answer = JPEG_MODE_ALLOWED;
    }
  }
  if (mode != nullptr) {
    *mode = answer;
  }
  return answer;
}

int RAST_JpegCompressBlock(JPEG_BAND_PARAMS* params, BYTE* data) {
  if (params == nullptr) {
    return JPEG_MISSING_ARGUMENT;
  }
  return RAST_JpegCompressBand(params->context, params->pixelFormat, nullptr, params->width, params->rows,
                               params->passFlag, params->dataLength, data);
}

int RAST_WriteJpegBands(PDEV* pdev, IMAGE_HEADER* header, IMAGE_BAND_STATE* state, const BYTE* data) {
  if (pdev == nullptr || header == nullptr || state == nullptr || data == nullptr || header->dataSize == 0) {
    return 0;
  }
  const bool colour = header->pixelFormat == IMAGE_FORMAT_RGB;
  const DWORD width = header->width;
  const DWORD rows = header->height;
  const uint64_t rowBytes = (static_cast<uint64_t>(width) * header->bitsPerComponent * (colour ? 3 : 1) + 7) / 8;
  BYTE* work = static_cast<BYTE*>(GlobalAlloc(GPTR, header->dataSize));
  if (work == nullptr) {
    return 0;
  }
  // The band is the whole image.
  std::memcpy(work, data, header->dataSize);

  BYTE format = header->pixelFormat;
  BYTE passFlag = header->passFlag;
  DWORD length = header->dataSize;
  JPEG_BAND_PARAMS params{};
  params.sourceFlag = header->sourceFlag;
  params.bitsPerPixel = static_cast<BYTE>(colour ? 24 : header->bitsPerComponent);
  params.width = width;
  params.rows = rows;
  params.context = pdev->imageContext;
  params.kind = 2;
  params.rop3 = 0xCC;
  params.palette = header->palette;
  params.paletteEntries = header->paletteEntries;
  params.pixelFormat = &format;
  params.passFlag = &passFlag;
  params.dataLength = &length;

  // Without a context, with rows that the data does not hold, or with sizes
  // the stream cannot carry, JPEG does not apply: the caller writes the image
  // another way.
  const bool fits = params.context != nullptr && width > 0 && rows > 0 && rowBytes * rows <= header->dataSize &&
                    header->destWidth <= 0xFFFF && header->destHeight <= 0xFFFF;
  if (!fits || RAST_JpegAllowed(&params, work, nullptr) != JPEG_MODE_ALLOWED ||
      (format == IMAGE_FORMAT_GRAY_PALETTE && header->palette == nullptr)) {
    GlobalFree(work);
    return 1;
  }
  length = static_cast<DWORD>(rowBytes * rows);
  if (format == IMAGE_FORMAT_GRAY_PALETTE) {
    // Plain grey bytes through the palette; an index past the palette is
    // black, as the device pads a short palette with zeros.
    for (DWORD i = 0; i < length; ++i) {
      work[i] = work[i] < header->paletteEntries ? header->palette[work[i]] : 0;
    }
    format = IMAGE_FORMAT_GRAY;
  }

  const int compressed = RAST_JpegCompressBlock(&params, work);
  if (compressed != JPEG_OK) {
    GlobalFree(work);
    return compressed == JPEG_READ_BACK_FAILED ? 0 : 1;
  }
  header->pixelFormat = format;
  header->passFlag = passFlag;
  header->dataSize = length;

  state->colorMapping = BAND_MAPPING_DIRECT;
  state->colorSpace = colour ? XL_COLOR_SPACE_RGB : XL_COLOR_SPACE_GRAY;
  state->colorDepth = BAND_DEPTH_8BIT;
  state->compression = BAND_COMPRESS_NONE;
  int result = 1;
  if (XL_SetCursor(pdev, state->cursorX, state->cursorY) != 0 || XL_SetColorSpace(pdev, state->colorSpace) != 0 ||
      XL_BeginImage(pdev, BAND_MAPPING_DIRECT, BAND_DEPTH_8BIT, static_cast<WORD>(width), static_cast<WORD>(rows),
                    static_cast<WORD>(header->destWidth), static_cast<WORD>(header->destHeight)) != 0 ||
      XL_ReadImage(pdev, 0, static_cast<WORD>(rows), XL_COMPRESS_JPEG, 3, length) != 0 ||
      XL_WriteImageData(pdev, length, work) != 0) {
    result = 0;
  }
  GlobalFree(work);
  return result;
}
