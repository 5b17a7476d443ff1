// The lossless band encoders: run length (PackBits) and delta row.
#include <cstdint>
#include <cstring>

#include "raster/bands.h"

namespace {

// The longest run either kind of PackBits run holds (a final literal run
// may hold one more byte).
constexpr DWORD kMaxRun = 127;
// Replacement bytes of one delta-row command.
constexpr DWORD kMaxReplacement = 8;
// An offset field of 31 is continued in the bytes that follow.
constexpr DWORD kOffsetEscape = 31;

// True when the eight bytes at a and b are equal.
inline bool SameEight(const BYTE* a, const BYTE* b) {
  uint64_t x, y;
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  return x == y;
}

}  // namespace

DWORD RAST_PackBits(BYTE* destination, const BYTE* source, DWORD count) {
  if (source == nullptr || count == 0) {
    return 0;
  }
  DWORD length = 0;
  DWORD pos = 0;
  auto put = [&](BYTE b) {
    if (destination != nullptr) {
      destination[length] = b;
    }
    ++length;
  };
  while (pos < count) {
    const DWORD left = count - pos;
    if (left == 1) {
      put(0x00);
      put(source[pos]);
      break;
    }
    if (source[pos] == source[pos + 1]) {
      DWORD run = 2;
      while (pos + run < count && run < kMaxRun && source[pos + run] == source[pos]) {
        ++run;
      }
      put(static_cast<BYTE>(1 - static_cast<int>(run)));
      put(source[pos]);
      pos += run;
      continue;
    }
    // A literal run ends where two equal bytes start a repeat run, except
    // that a pair at the very end joins it (a repeat of two saves nothing).
    DWORD run = 1;
    while (run < kMaxRun && pos + run < count) {
      const DWORD k = pos + run;
      if (k + 1 < count && source[k] == source[k + 1]) {
        if (k + 2 == count) {
          run += 2;
        }
        break;
      }
      ++run;
    }
    put(static_cast<BYTE>(run - 1));
    if (destination != nullptr) {
      std::memcpy(destination + length, source + pos, run);
    }
    length += run;
    pos += run;
  }
  return length;
}

BYTE* RAST_PackBitsRow(BYTE* out, const BYTE* row, DWORD rowBytes, const BYTE* packedPad, WORD packedPadLength,
                       DWORD* total) {
  if (out == nullptr) {
    return out;
  }
  DWORD written = RAST_PackBits(out, row, rowBytes);
  if (packedPad != nullptr && packedPadLength > 0) {
    std::memcpy(out + written, packedPad, packedPadLength);
    written += packedPadLength;
  }
  if (total != nullptr) {
    *total += written;
  }
  return out + written;
}

BYTE* RAST_AppendRow(BYTE* out, const BYTE* row, DWORD rowBytes, const BYTE* pad, DWORD padCount) {
  if (out == nullptr) {
    return out;
  }
  if (row != nullptr && rowBytes > 0) {
    std::memcpy(out, row, rowBytes);
  }
  out += rowBytes;
  if (padCount > 0) {
    if (pad != nullptr) {
      std::memcpy(out, pad, padCount);
    } else {
      std::memset(out, 0, padCount);
    }
    out += padCount;
  }
  return out;
}

DWORD RAST_DeltaRowCommand(BYTE* out, const BYTE* replacement, DWORD offset, DWORD count) {
  if (out == nullptr || replacement == nullptr || count < 1 || count > kMaxReplacement) {
    return 0;
  }
  DWORD n = 0;
  const DWORD field = offset < kOffsetEscape ? offset : kOffsetEscape;
  out[n++] = static_cast<BYTE>(((count - 1) << 5) | field);
  if (offset >= kOffsetEscape) {
    DWORD rest = offset - kOffsetEscape;
    while (rest >= 255) {
      out[n++] = 255;
      rest -= 255;
    }
    out[n++] = static_cast<BYTE>(rest);
  }
  std::memcpy(out + n, replacement, count);
  return n + count;
}

DWORD RAST_DeltaRowEncode(BYTE* out, const BYTE* row, const BYTE* seed, DWORD rowBytes) {
  if (out == nullptr || row == nullptr || seed == nullptr || rowBytes > BAND_DELTA_ROW_MAX_BYTES) {
    return 0;
  }
  DWORD n = 2;          // the count comes first, filled in at the end
  DWORD previousEnd = 0;  // end of the previous replacement
  DWORD i = 0;
  while (i < rowBytes) {
    // Unchanged stretches are skipped eight bytes at a time.
    if (i + 8 <= rowBytes && SameEight(row + i, seed + i)) {
      i += 8;
      continue;
    }
    if (row[i] == seed[i]) {
      ++i;
      continue;
    }
    DWORD count = 1;
    while (count < kMaxReplacement && i + count < rowBytes && row[i + count] != seed[i + count]) {
      ++count;
    }
    n += RAST_DeltaRowCommand(out + n, row + i, i - previousEnd, count);
    i += count;
    previousEnd = i;
  }
  const DWORD commands = n - 2;
  out[0] = static_cast<BYTE>(commands & 0xFF);
  out[1] = static_cast<BYTE>(commands >> 8);
  return n;
}

BYTE* RAST_DeltaRowRow(BYTE* out, const BYTE* row, BYTE* seed, DWORD rowBytes, DWORD* total) {
  if (out == nullptr || row == nullptr || seed == nullptr) {
    return out;
  }
  const DWORD written = RAST_DeltaRowEncode(out, row, seed, rowBytes);
  std::memcpy(seed, row, rowBytes);
  if (total != nullptr) {
    *total += written;
  }
  return out + written;
}
