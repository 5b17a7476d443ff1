// ReadImage bands: rows cut into bands of at most BAND_MAX_RAW_BYTES raw
// bytes, each written raw, run-length or delta-row compressed.
#include <algorithm>
#include <cstdint>

#include "raster/bands.h"
#include "win/heap.h"
#include "xl/operators.h"

namespace {

// The padding multiple of every raw row; it is the device's default, so
// ReadImage does not name it.
constexpr DWORD kRowAlign = 4;
// Longest row the band writer takes: its padded size and the worst-case
// encodings of a band must stay well inside 32 bits.
constexpr DWORD kMaxRowBytes = 0x10000000u;

BYTE* Alloc(uint64_t bytes) {
  if (bytes == 0 || bytes > 0xFFFFFFFFu) {
    return nullptr;
  }
  return static_cast<BYTE*>(GlobalAlloc(GPTR, static_cast<SIZE_T>(bytes)));
}

void Free(BYTE*& block) {
  if (block != nullptr) {
    GlobalFree(block);
    block = nullptr;
  }
}

BYTE XlMode(WORD compression) {
  switch (compression) {
    case BAND_COMPRESS_DELTA_ROW:
      return XL_COMPRESS_DELTA_ROW;
    case BAND_COMPRESS_RLE:
      return XL_COMPRESS_RLE;
    default:
      return XL_COMPRESS_NONE;
  }
}

}  // namespace

int RAST_WriteImageBands(PDEV* pdev, DWORD rowBytes, DWORD rows, IMAGE_BAND_STATE* state, const BYTE* data) {
  // Start lines and block heights are 16-bit in the stream.
  if (pdev == nullptr || state == nullptr || data == nullptr || rowBytes == 0 || rowBytes > kMaxRowBytes ||
      rows == 0 || rows > 0xFFFF) {
    return 0;
  }
  const DWORD pad = (kRowAlign - rowBytes % kRowAlign) % kRowAlign;
  const DWORD padded = rowBytes + pad;
  WORD compression = state->compression;
  if (compression != BAND_COMPRESS_DELTA_ROW && compression != BAND_COMPRESS_RLE) {
    compression = BAND_COMPRESS_NONE;
  }
  // The commands of one delta-row row are counted in 16 bits.
  if (compression == BAND_COMPRESS_DELTA_ROW && rowBytes > BAND_DELTA_ROW_MAX_BYTES) {
    compression = BAND_COMPRESS_NONE;
  }

  // The pad of a run-length row is the same for every row: encode it once.
  static const BYTE kZeros[kRowAlign] = {};
  BYTE packedPad[2 * kRowAlign] = {};
  const WORD packedPadLength =
      (compression == BAND_COMPRESS_RLE && pad > 0) ? static_cast<WORD>(RAST_PackBits(packedPad, kZeros, pad)) : 0;

  DWORD bandRows = rows;
  uint64_t rawCapacity = static_cast<uint64_t>(padded) * rows;
  if (rawCapacity > BAND_MAX_RAW_BYTES) {
    bandRows = BAND_MAX_RAW_BYTES / padded;
    rawCapacity = BAND_MAX_RAW_BYTES;
    // A row larger than a band still goes out, one row a band.
    if (bandRows == 0) {
      bandRows = 1;
      rawCapacity = padded;
    }
  }

  state->padBytes = static_cast<WORD>(pad);
  state->paddedRowBytes = padded;
  state->packedPadBytes = packedPadLength;
  state->rawBand = Alloc(rawCapacity);
  if (state->rawBand == nullptr) {
    return 0;
  }

  // Compressed buffers hold the worst case of their encoder, so that no band
  // needs a second allocation: PackBits makes at most 4 bytes of 3 (a repeat
  // of two and a literal of one), delta row at most 9 of 8 and the count.
  BYTE* seed = nullptr;
  if (compression != BAND_COMPRESS_NONE) {
    uint64_t capacity;
    if (compression == BAND_COMPRESS_DELTA_ROW) {
      capacity = std::max<uint64_t>(rawCapacity * 12 / 10 + 3ull * bandRows,
                                    static_cast<uint64_t>(bandRows) * (3ull + rowBytes + rowBytes / 8));
    } else {
      capacity = std::max<uint64_t>(rawCapacity * 15 / 10,
                                    static_cast<uint64_t>(bandRows) * (2ull + rowBytes + rowBytes / 2 + packedPadLength));
    }
    state->compressedBand = Alloc(capacity);
    if (state->compressedBand != nullptr && compression == BAND_COMPRESS_DELTA_ROW) {
      // The seed starts as zeros and is carried from band to band.
      seed = Alloc(rowBytes);
      if (seed == nullptr) {
        Free(state->compressedBand);
      }
    }
    if (state->compressedBand == nullptr) {
      compression = BAND_COMPRESS_NONE;
    }
  }

  int result = 1;
  bool firstBand = true;
  for (DWORD start = 0; start < rows;) {
    const DWORD n = std::min(rows - start, bandRows);
    BYTE* rawOut = state->rawBand;
    BYTE* packedOut = state->compressedBand;
    DWORD packedTotal = 0;
    for (DWORD r = 0; r < n; ++r) {
      const BYTE* row = data + static_cast<uint64_t>(start + r) * rowBytes;
      rawOut = RAST_AppendRow(rawOut, row, rowBytes, nullptr, pad);
      if (compression == BAND_COMPRESS_RLE) {
        packedOut = RAST_PackBitsRow(packedOut, row, rowBytes, packedPad, packedPadLength, &packedTotal);
      } else if (compression == BAND_COMPRESS_DELTA_ROW) {
        packedOut = RAST_DeltaRowRow(packedOut, row, seed, rowBytes, &packedTotal);
      }
    }
    state->bandRows = n;
    state->rawBytes = n * padded;
    state->compressedBytes = packedTotal;
    // Only the first band decides; later bands keep its choice even where
    // compression does not pay for them.
    if (firstBand && compression != BAND_COMPRESS_NONE && packedTotal >= state->rawBytes) {
      compression = BAND_COMPRESS_NONE;
    }
    firstBand = false;

    const bool packed = compression != BAND_COMPRESS_NONE;
    const DWORD bytes = packed ? packedTotal : state->rawBytes;
    const BYTE* band = packed ? state->compressedBand : state->rawBand;
    if (XL_ReadImage(pdev, static_cast<WORD>(start), static_cast<WORD>(n), XlMode(compression),
                     static_cast<BYTE>(kRowAlign), bytes) != 0 ||
        XL_WriteImageData(pdev, bytes, band) != 0) {
      result = 0;
      break;
    }
    start += n;
  }

  state->compression = compression;
  Free(seed);
  Free(state->compressedBand);
  Free(state->rawBand);
  return result;
}
