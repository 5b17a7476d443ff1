// The PCL XL encoder: tags, values, attribute identifiers, data lengths and
// operator bytes, low byte first, straight into the PDEV's output stream.

#include "xl/encoder.h"

#include <cstring>

#include "render/output_stream.h"
#include "render/pdev.h"

namespace {

// The one place where PCL XL bytes leave the layer. The stream buffers
// small writes, so the encoder keeps no buffer of its own.
int Put(PDEV* pdev, const void* bytes, DWORD n) {
  // Checking here covers the writers built on top, which hand pdev down untested: a null PDEV, or
  // one without a stream, makes their first write return -1.
  if (pdev == nullptr || pdev->stream == nullptr) {
    return -1;
  }
  // A short write counts as a failure. Nothing is taken back, so a writer that fails on its second
  // part has already sent its tag; the output cannot be resumed at that point.
  return OUT_StreamWrite(pdev->stream, n, bytes) == static_cast<LONG>(n) ? 0 : -1;
}

// Shifts give the same bytes on any host: 0x1234 goes out as 34 12.
inline void Le16(BYTE* out, WORD v) {
  out[0] = static_cast<BYTE>(v & 0xFF);
  out[1] = static_cast<BYTE>(v >> 8);
}

// 0x12345678 becomes 78 56 34 12, whatever the host's byte order.
inline void Le32(BYTE* out, DWORD v) {
  out[0] = static_cast<BYTE>(v & 0xFF);
  out[1] = static_cast<BYTE>((v >> 8) & 0xFF);
  out[2] = static_cast<BYTE>((v >> 16) & 0xFF);
  out[3] = static_cast<BYTE>(v >> 24);
}

// Copies the representation with memcpy, because reading a float through a DWORD pointer would
// break the aliasing rules. 1.0f gives 0x3F800000, which Le32 then lays out as 00 00 80 3F.
inline DWORD FloatBits(FLOAT f) {
  static_assert(sizeof(FLOAT) == sizeof(DWORD), "real32 values are 32-bit floats");
  DWORD bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

inline int Tag(PDEV* pdev, BYTE tag) { return XL_WriteUByte(pdev, tag); }

// The array tag and its element count.
int ArrayHeader(PDEV* pdev, BYTE tag, DWORD count) {
  // Refused before the tag is sent, so that a count out of range leaves no bytes behind.
  // XL_ARRAY_MAX has to stay within 65535, or the WORD cast below would cut the count.
  if (count > XL_ARRAY_MAX) {
    return -1;
  }
  if (Tag(pdev, tag) != 0) {
    return -1;
  }
  // The count is itself a tagged value in the shorter form that fits: 200 goes as a ubyte C8, 300
  // as a uint16 2C 01.
  if (count < 256) {
    return XL_WriteUByteValue(pdev, static_cast<BYTE>(count));
  }
  return XL_WriteUInt16Value(pdev, static_cast<WORD>(count));
}

// 16-bit array elements, converted to the stream's byte order in small
// blocks so that long arrays still reach the stream in few writes.
int Words(PDEV* pdev, DWORD count, const WORD* values) {
  // Room for 128 elements: 300 values go out in blocks of 128, 128 and 44, which is 256, 256 and
  // 88 bytes. A count of 0 writes nothing and succeeds.
  BYTE block[256];
  DWORD done = 0;
  while (done < count) {
    DWORD n = count - done;
    if (n > sizeof block / 2) {
      n = sizeof block / 2;
    }
    for (DWORD i = 0; i < n; ++i) {
      Le16(block + 2 * i, values[done + i]);
    }
    if (Put(pdev, block, 2 * n) != 0) {
      return -1;
    }
    done += n;
  }
  return 0;
}

}  // namespace

// ---- raw writers ----

int XL_WriteUByte(PDEV* pdev, BYTE value) { return Put(pdev, &value, 1); }

// The raw forms carry no tag. They are the second half of a tagged value, an attribute id or a
// data length, and mean nothing in the stream without one in front.
int XL_WriteRawUInt16(PDEV* pdev, WORD value) {
  BYTE b[2];
  Le16(b, value);
  return Put(pdev, b, 2);
}

int XL_WriteRawUInt32(PDEV* pdev, DWORD value) {
  BYTE b[4];
  Le32(b, value);
  return Put(pdev, b, 4);
}

int XL_WriteRawReal32(PDEV* pdev, FLOAT value) { return XL_WriteRawUInt32(pdev, FloatBits(value)); }

int XL_WriteBytes(PDEV* pdev, DWORD count, const BYTE* bytes) {
  // An empty run still fails without a stream, as a longer one would. It returns before the
  // pointer is looked at, so bytes may be null here.
  if (count == 0) {
    return pdev != nullptr && pdev->stream != nullptr ? 0 : -1;
  }
  if (bytes == nullptr) {
    return -1;
  }
  return Put(pdev, bytes, count);
}

int XL_WriteOperator(PDEV* pdev, BYTE code) { return XL_WriteUByte(pdev, code); }

int XL_WriteAttrId(PDEV* pdev, UINT number) {
  WORD n = static_cast<WORD>(number);
  // Attribute 40 takes the ubyte tag and the single byte 28, attribute 300 the uint16 tag and 2C
  // 01. Unlike an array count, the number after the tag has no value tag of its own.
  if (n < 256) {
    if (Tag(pdev, XL_TAG_ATTR_UBYTE) != 0) {
      return -1;
    }
    return XL_WriteUByte(pdev, static_cast<BYTE>(n));
  }
  if (Tag(pdev, XL_TAG_ATTR_UINT16) != 0) {
    return -1;
  }
  return XL_WriteRawUInt16(pdev, n);
}

// ---- tagged values ----

int XL_WriteUByteValue(PDEV* pdev, BYTE value) {
  if (Tag(pdev, XL_TAG_UBYTE) != 0) {
    return -1;
  }
  return XL_WriteUByte(pdev, value);
}

int XL_WriteUInt16Value(PDEV* pdev, WORD value) {
  if (Tag(pdev, XL_TAG_UINT16) != 0) {
    return -1;
  }
  return XL_WriteRawUInt16(pdev, value);
}

int XL_WriteUInt32Value(PDEV* pdev, DWORD value) {
  if (Tag(pdev, XL_TAG_UINT32) != 0) {
    return -1;
  }
  return XL_WriteRawUInt32(pdev, value);
}

// The cast keeps the two's complement bits, so -2 becomes 0xFFFE and goes out as FE FF; the sint16
// tag alone tells the reader to take it as signed.
int XL_WriteSInt16Value(PDEV* pdev, SHORT value) {
  if (Tag(pdev, XL_TAG_SINT16) != 0) {
    return -1;
  }
  return XL_WriteRawUInt16(pdev, static_cast<WORD>(value));
}

int XL_WriteReal32Value(PDEV* pdev, FLOAT value) {
  if (Tag(pdev, XL_TAG_REAL32) != 0) {
    return -1;
  }
  return XL_WriteRawReal32(pdev, value);
}

// Only the low byte of each coordinate is sent. The caller has to know that both lie in 0..255, as
// XL_WritePointXY checks before it comes here.
int XL_WriteUByteXY(PDEV* pdev, LONG x, LONG y) {
  if (Tag(pdev, XL_TAG_UBYTE_XY) != 0 || XL_WriteUByte(pdev, static_cast<BYTE>(x & 0xFF)) != 0) {
    return -1;
  }
  return XL_WriteUByte(pdev, static_cast<BYTE>(y & 0xFF));
}

int XL_WriteUInt16XY(PDEV* pdev, WORD x, WORD y) {
  if (Tag(pdev, XL_TAG_UINT16_XY) != 0 || XL_WriteRawUInt16(pdev, x) != 0) {
    return -1;
  }
  return XL_WriteRawUInt16(pdev, y);
}

// One tag covers the pair, x first: (-1, 3) gives FF FF 03 00 after the tag.
int XL_WriteSInt16XY(PDEV* pdev, SHORT x, SHORT y) {
  if (Tag(pdev, XL_TAG_SINT16_XY) != 0 || XL_WriteRawUInt16(pdev, static_cast<WORD>(x)) != 0) {
    return -1;
  }
  return XL_WriteRawUInt16(pdev, static_cast<WORD>(y));
}

int XL_WriteReal32XY(PDEV* pdev, FLOAT x, FLOAT y) {
  if (Tag(pdev, XL_TAG_REAL32_XY) != 0 || XL_WriteRawReal32(pdev, x) != 0) {
    return -1;
  }
  return XL_WriteRawReal32(pdev, y);
}

// One tag, then the corners in the order x1, y1, x2, y2. As with the ubyte pair, the caller has
// checked the range.
int XL_WriteUByteBox(PDEV* pdev, LONG x1, LONG y1, LONG x2, LONG y2) {
  if (Tag(pdev, XL_TAG_UBYTE_BOX) != 0) {
    return -1;
  }
  const LONG v[4] = {x1, y1, x2, y2};
  for (LONG c : v) {
    if (XL_WriteUByte(pdev, static_cast<BYTE>(c & 0xFF)) != 0) {
      return -1;
    }
  }
  return 0;
}

int XL_WriteSInt16Box(PDEV* pdev, SHORT x1, SHORT y1, SHORT x2, SHORT y2) {
  if (Tag(pdev, XL_TAG_SINT16_BOX) != 0) {
    return -1;
  }
  const SHORT v[4] = {x1, y1, x2, y2};
  for (SHORT c : v) {
    if (XL_WriteRawUInt16(pdev, static_cast<WORD>(c)) != 0) {
      return -1;
    }
  }
  return 0;
}

// ---- arrays and embedded data ----

int XL_WriteUByteArrayHeader(PDEV* pdev, DWORD count) { return ArrayHeader(pdev, XL_TAG_UBYTE_ARRAY, count); }
// A header promises count elements, so the caller must follow it with exactly that many before the
// attribute id. XL_SetColorSpacePalette relies on this to send one array in two pieces, palette
// and padding.
int XL_WriteUInt16ArrayHeader(PDEV* pdev, DWORD count) { return ArrayHeader(pdev, XL_TAG_UINT16_ARRAY, count); }
int XL_WriteSInt16ArrayHeader(PDEV* pdev, DWORD count) { return ArrayHeader(pdev, XL_TAG_SINT16_ARRAY, count); }

int XL_WriteUByteArray(PDEV* pdev, DWORD count, const BYTE* bytes) {
  // Repeats the limit and adds the pointer test ahead of the header; a null array found later
  // would leave a header without elements.
  if (count > XL_ARRAY_MAX || (count > 0 && bytes == nullptr)) {
    return -1;
  }
  if (XL_WriteUByteArrayHeader(pdev, count) != 0) {
    return -1;
  }
  return XL_WriteBytes(pdev, count, bytes);
}

int XL_WriteUInt16Array(PDEV* pdev, DWORD count, const WORD* values) {
  if (count > XL_ARRAY_MAX || (count > 0 && values == nullptr)) {
    return -1;
  }
  if (XL_WriteUInt16ArrayHeader(pdev, count) != 0) {
    return -1;
  }
  return Words(pdev, count, values);
}

int XL_WriteSInt16Array(PDEV* pdev, DWORD count, const SHORT* values) {
  if (count > XL_ARRAY_MAX || (count > 0 && values == nullptr)) {
    return -1;
  }
  if (XL_WriteSInt16ArrayHeader(pdev, count) != 0) {
    return -1;
  }
  // Same bits as the unsigned elements; only the tag differs.
  return Words(pdev, count, reinterpret_cast<const WORD*>(values));
}

// Lengths of embedded data have tags of their own and take no attribute id. 255 fits the short
// form as FF; 256 takes four bytes, 00 01 00 00.
int XL_WriteDataLength(PDEV* pdev, DWORD length) {
  if (length < 256) {
    if (Tag(pdev, XL_TAG_DATA_LENGTH_BYTE) != 0) {
      return -1;
    }
    return XL_WriteUByte(pdev, static_cast<BYTE>(length));
  }
  if (Tag(pdev, XL_TAG_DATA_LENGTH) != 0) {
    return -1;
  }
  return XL_WriteRawUInt32(pdev, length);
}

// A length of 0 is still written, so the reader finds an empty block rather than none.
int XL_WriteEmbeddedData(PDEV* pdev, DWORD length, const BYTE* bytes) {
  if (length > 0 && bytes == nullptr) {
    return -1;
  }
  if (XL_WriteDataLength(pdev, length) != 0) {
    return -1;
  }
  return XL_WriteBytes(pdev, length, bytes);
}

// ---- width-choosing writers ----

int XL_WritePointXY(PDEV* pdev, LONG x, LONG y) {
  // Through the WORD cast a negative coordinate turns large, -1 into 65535, and so picks the
  // signed form. Both must be below 256 for the byte form: (300, 5) goes as two 16-bit values.
  // Coordinates have to fit a SHORT, since the casts keep 16 bits.
  if (static_cast<WORD>(x) < 256 && static_cast<WORD>(y) < 256) {
    return XL_WriteUByteXY(pdev, x, y);
  }
  return XL_WriteSInt16XY(pdev, static_cast<SHORT>(x), static_cast<SHORT>(y));
}

int XL_WriteBox(PDEV* pdev, LONG x1, LONG y1, LONG x2, LONG y2) {
  // One corner outside 0..255 moves all four to the 16-bit form, because the box has a single tag.
  if (static_cast<WORD>(x1) < 256 && static_cast<WORD>(y1) < 256 && static_cast<WORD>(x2) < 256 &&
      static_cast<WORD>(y2) < 256) {
    return XL_WriteUByteBox(pdev, x1, y1, x2, y2);
  }
  return XL_WriteSInt16Box(pdev, static_cast<SHORT>(x1), static_cast<SHORT>(y1), static_cast<SHORT>(x2),
                           static_cast<SHORT>(y2));
}
