// Font state operators (cached) and the font download and text operators.
//
// The font setters keep their new values before they write. While the font
// state is unknown (after a reset, or after a name too long to keep) they
// never skip; the Text operator makes the state known. A failed write makes
// it unknown again, so that the next setting is written whatever the cache
// holds.

#include <cstring>

#include "xl_internal.h"

using namespace xl;

namespace {

// The flag alone decides, not the cached values: the setters store new values even while it is
// set, and XL_Text then puts them in force by clearing it.
bool FontKnown(const XL_STATE_CACHE* c) { return c->fontUnknown == 0; }

// After a failed write the device may hold either value.
int FontResult(XL_STATE_CACHE* c, int result) {
  // A success does not clear the flag; that is left to XL_Text. The setters return through here so
  // that no failed write leaves the cache trusted.
  if (result != 0) {
    c->fontUnknown = 1;
    NoteChange(c);
  }
  return result;
}

// The length test comes first and keeps memcmp inside the cached name. Comparing strlen as well
// stops a prefix from matching: with "ABC" cached, "AB" is a different font. An empty name, or one
// with a zero byte in it, never matches and is written each time.
bool SameName(const XL_STATE_CACHE* c, DWORD length, const BYTE* name) {
  return length > 0 && length <= XL_CACHE_FONT_NAME_MAX && std::strlen(c->fontName) == length &&
         std::memcmp(c->fontName, name, length) == 0;
}

int WriteAngle(PDEV* pdev, WORD angle) {
  XL_TRY(AttrUInt16(pdev, angle, XL_ATTR_CHAR_ANGLE));
  return Op(pdev, XL_OP_SET_CHAR_ANGLE);
}

// Shared by scale and shear, which differ in attribute and operator only. While the font state is
// unknown the angle is not repeated, since the cached one may not be what the device holds.
int WriteXY(PDEV* pdev, FLOAT x, FLOAT y, UINT attr, BYTE op) {
  XL_TRY(AttrReal32XY(pdev, x, y, attr));
  XL_TRY(Op(pdev, op));
  // The device takes the angle again after a scale or shear.
  if (FontKnown(Cache(pdev))) {
    XL_TRY(WriteAngle(pdev, Cache(pdev)->charAngle));
  }
  return 0;
}

// For the operators whose only argument is a font name. The cache is not involved, so they are
// written on each call.
int FontNameOp(PDEV* pdev, DWORD nameLength, const BYTE* name, BYTE op) {
  if (pdev == nullptr) {
    return -1;
  }
  XL_TRY(AttrUByteArray(pdev, nameLength, name, XL_ATTR_FONT_NAME));
  return Op(pdev, op);
}

}  // namespace

int XL_SetFont(PDEV* pdev, DWORD nameLength, const BYTE* name, FLOAT size, WORD symbolSet) {
  // Bad arguments are turned away before the cache is touched, so a refused call leaves it
  // describing the device as before.
  if (pdev == nullptr || nameLength > XL_ARRAY_MAX || (nameLength > 0 && name == nullptr)) {
    return -1;
  }
  XL_STATE_CACHE* c = Cache(pdev);
  // One operator sets name, size and symbol set together, so all three must match before it can be
  // skipped. The size is compared exactly, without a tolerance.
  if (FontKnown(c) && c->charSize == size && c->symbolSet == symbolSet && SameName(c, nameLength, name)) {
    return 0;
  }
  c->charSize = size;
  c->symbolSet = symbolSet;
  // Cleared in full so that a shorter name leaves no tail: "XY" copied over "ABCDE" would
  // otherwise read back as "XYCDE". SameName also needs the zero byte after the name, so the array
  // has to be longer than XL_CACHE_FONT_NAME_MAX.
  std::memset(c->fontName, 0, sizeof c->fontName);
  if (nameLength <= XL_CACHE_FONT_NAME_MAX) {
    std::memcpy(c->fontName, name, nameLength);
  } else {
    // Not kept: the state stays unknown until the next Text operator, and
    // the empty name kept never matches a later font.
    c->fontUnknown = 1;
  }
  NoteChange(c);
  // Errors are gathered in r instead of leaving through XL_TRY: the first failure stops the later
  // writes but still reaches FontResult, which marks the state unknown.
  int r = AttrUByteArray(pdev, nameLength, name, XL_ATTR_FONT_NAME);
  if (r == 0) r = AttrReal32(pdev, size, XL_ATTR_CHAR_SIZE);
  if (r == 0) r = AttrUInt16(pdev, symbolSet, XL_ATTR_SYMBOL_SET);
  if (r == 0) r = Op(pdev, XL_OP_SET_FONT);
  return FontResult(c, r);
}

int XL_SetCharAngle(PDEV* pdev, WORD angle) {
  if (pdev == nullptr) {
    return -1;
  }
  XL_STATE_CACHE* c = Cache(pdev);
  if (FontKnown(c) && c->charAngle == angle) {
    return 0;
  }
  // Stored ahead of the write, and it matters for later calls too: WriteXY sends this field again
  // after each scale or shear.
  c->charAngle = angle;
  NoteChange(c);
  return FontResult(c, WriteAngle(pdev, angle));
}

int XL_SetCharScale(PDEV* pdev, FLOAT x, FLOAT y) {
  if (pdev == nullptr) {
    return -1;
  }
  XL_STATE_CACHE* c = Cache(pdev);
  // Both axes go in one operator, so a change in either writes both.
  if (FontKnown(c) && c->charScaleX == x && c->charScaleY == y) {
    return 0;
  }
  c->charScaleX = x;
  c->charScaleY = y;
  NoteChange(c);
  // WriteXY may fail on the scale or on the repeated angle; both end up in FontResult, because
  // either leaves the device in doubt.
  return FontResult(c, WriteXY(pdev, x, y, XL_ATTR_CHAR_SCALE, XL_OP_SET_CHAR_SCALE));
}

int XL_SetCharShear(PDEV* pdev, FLOAT x, FLOAT y) {
  if (pdev == nullptr) {
    return -1;
  }
  XL_STATE_CACHE* c = Cache(pdev);
  if (FontKnown(c) && c->charShearX == x && c->charShearY == y) {
    return 0;
  }
  c->charShearX = x;
  c->charShearY = y;
  NoteChange(c);
  // Same path as the scale, including the repeated angle, with the shear's own cache fields.
  return FontResult(c, WriteXY(pdev, x, y, XL_ATTR_CHAR_SHEAR, XL_OP_SET_CHAR_SHEAR));
}

int XL_SetCharBoldValue(PDEV* pdev, FLOAT value) {
  if (pdev == nullptr) {
    return -1;
  }
  XL_STATE_CACHE* c = Cache(pdev);
  if (FontKnown(c) && c->charBoldValue == value) {
    return 0;
  }
  c->charBoldValue = value;
  NoteChange(c);
  int r = AttrReal32(pdev, value, XL_ATTR_CHAR_BOLD_VALUE);
  if (r == 0) r = Op(pdev, XL_OP_SET_CHAR_BOLD_VALUE);
  return FontResult(c, r);
}

int XL_SetCharSubMode(PDEV* pdev, DWORD length, const BYTE* array) {
  if (pdev == nullptr || length > XL_ARRAY_MAX || (length > 0 && array == nullptr)) {
    return -1;
  }
  XL_STATE_CACHE* c = Cache(pdev);
  // An empty array has no first byte to compare, so 0 stands in for the cache and the skip below
  // is ruled out by its length test.
  const BYTE first = length > 0 ? array[0] : 0;
  if (FontKnown(c) && length > 0 && c->charSubMode == first) {
    return 0;
  }
  c->charSubMode = first;
  NoteChange(c);
  int r = AttrUByteArray(pdev, length, array, XL_ATTR_CHAR_SUB_MODE_ARRAY);
  if (r == 0) r = Op(pdev, XL_OP_SET_CHAR_SUB_MODE);
  return FontResult(c, r);
}

int XL_SetCharAttributes(PDEV* pdev, BYTE writingMode) {
  if (pdev == nullptr) {
    return -1;
  }
  XL_STATE_CACHE* c = Cache(pdev);
  if (FontKnown(c) && c->writingMode == writingMode) {
    return 0;
  }
  c->writingMode = writingMode;
  NoteChange(c);
  int r = AttrUByte(pdev, writingMode, XL_ATTR_WRITING_MODE);
  if (r == 0) r = Op(pdev, XL_OP_SET_CHAR_ATTRIBUTES);
  return FontResult(c, r);
}

// ---- font download ----

int XL_BeginFontHeader(PDEV* pdev, DWORD nameLength, const BYTE* name) {
  if (pdev == nullptr) {
    return -1;
  }
  XL_TRY(AttrUByteArray(pdev, nameLength, name, XL_ATTR_FONT_NAME));
  XL_TRY(AttrUByte(pdev, 0, XL_ATTR_FONT_FORMAT));
  return Op(pdev, XL_OP_BEGIN_FONT_HEADER);
}

int XL_ReadFontHeader(PDEV* pdev, DWORD length, const BYTE* data) {
  // The length travels in a uint16 attribute, so 65535 is the most one call can carry; 65536 would
  // be cut to 0.
  if (pdev == nullptr || length > 0xFFFF || (length > 0 && data == nullptr)) {
    return -1;
  }
  XL_TRY(AttrUInt16(pdev, static_cast<WORD>(length), XL_ATTR_FONT_HEADER_LENGTH));
  // Embedded data follows its operator. The length therefore appears twice: for 300 bytes as 2C 01
  // in the attribute, and as 2C 01 00 00 in front of the data.
  XL_TRY(Op(pdev, XL_OP_READ_FONT_HEADER));
  return XL_WriteEmbeddedData(pdev, length, data);
}

// Closes what XL_BeginFontHeader opened, with XL_ReadFontHeader calls between them. The order is
// not checked here; keeping it is up to the caller.
int XL_EndFontHeader(PDEV* pdev) { return Op(pdev, XL_OP_END_FONT_HEADER); }

// Characters follow the same pattern as headers: begin with the font's name, one XL_ReadChar for
// each character, then XL_EndChar.
int XL_BeginChar(PDEV* pdev, DWORD nameLength, const BYTE* name) {
  return FontNameOp(pdev, nameLength, name, XL_OP_BEGIN_CHAR);
}

int XL_ReadChar(PDEV* pdev, WORD charCode, DWORD length, const BYTE* data) {
  if (pdev == nullptr || (length > 0 && data == nullptr)) {
    return -1;
  }
  XL_TRY(AttrUInt16(pdev, charCode, XL_ATTR_CHAR_CODE));
  // The size is a uint32 here, so character data is not held to the 65535 bytes of a font header
  // block.
  XL_TRY(AttrUInt32(pdev, length, XL_ATTR_CHAR_DATA_SIZE));
  XL_TRY(Op(pdev, XL_OP_READ_CHAR));
  return XL_WriteEmbeddedData(pdev, length, data);
}

int XL_EndChar(PDEV* pdev) { return Op(pdev, XL_OP_END_CHAR); }

int XL_RemoveFont(PDEV* pdev, DWORD nameLength, const BYTE* name) {
  return FontNameOp(pdev, nameLength, name, XL_OP_REMOVE_FONT);
}

// ---- text ----

int XL_Text(PDEV* pdev, DWORD count, const WORD* codes, BOOL xFlag, BOOL yFlag, const SHORT* xSpacing,
            const SHORT* ySpacing) {
  // Everything is checked before the first byte, since a null array met halfway would leave values
  // in the stream with no operator to use them. A spacing array is needed only when its flag is
  // set, and must then have count entries, one for each code.
  if (pdev == nullptr || count > XL_ARRAY_MAX || (count > 0 && codes == nullptr) ||
      (xFlag && count > 0 && xSpacing == nullptr) || (yFlag && count > 0 && ySpacing == nullptr)) {
    return -1;
  }
  // Values come before the attribute id that names them, and all attributes before the operator.
  // Each array here keeps to that order.
  XL_TRY(XL_WriteUInt16Array(pdev, count, codes));
  XL_TRY(XL_WriteAttrId(pdev, XL_ATTR_TEXT_DATA));
  // Without the flag the attribute is left out altogether and the pointer is ignored.
  if (xFlag) {
    XL_TRY(XL_WriteSInt16Array(pdev, count, xSpacing));
    XL_TRY(XL_WriteAttrId(pdev, XL_ATTR_X_SPACING_DATA));
  }
  if (yFlag) {
    XL_TRY(XL_WriteSInt16Array(pdev, count, ySpacing));
    XL_TRY(XL_WriteAttrId(pdev, XL_ATTR_Y_SPACING_DATA));
  }
  XL_TRY(Op(pdev, XL_OP_TEXT));
  // The device has now used the font: what the cache holds is in force.
  XL_STATE_CACHE* c = Cache(pdev);
  if (c->fontUnknown != 0) {
    c->fontUnknown = 0;
    // Clearing the flag counts as a change as well: if PushGS ran while the font was unknown, the
    // matching PopGS must not take the state for unchanged.
    NoteChange(c);
  }
  return 0;
}
