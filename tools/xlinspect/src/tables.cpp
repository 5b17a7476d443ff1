// The PCL XL protocol tables (protocol class 2.0/2.1 and PassThrough), as
// data: one table of data types, one of operators, one of attributes, and
// the enumeration names the readable form shows. Codes and numbers are the
// published ones.
#include "tables.h"

#include <cstring>

#include "xlinspect/inspect.h"

namespace xlinspect {
namespace tables {
namespace {

// ---- data types ----

constexpr DataTypeRow kDataTypes[] = {
    {0xC0, "ubyte", Shape::kScalar, Element::kU8},
    {0xC1, "uint16", Shape::kScalar, Element::kU16},
    {0xC2, "uint32", Shape::kScalar, Element::kU32},
    {0xC3, "sint16", Shape::kScalar, Element::kS16},
    {0xC4, "sint32", Shape::kScalar, Element::kS32},
    {0xC5, "real32", Shape::kScalar, Element::kR32},
    {0xC8, "ubyte_array", Shape::kArray, Element::kU8},
    {0xC9, "uint16_array", Shape::kArray, Element::kU16},
    {0xCA, "uint32_array", Shape::kArray, Element::kU32},
    {0xCB, "sint16_array", Shape::kArray, Element::kS16},
    {0xCC, "sint32_array", Shape::kArray, Element::kS32},
    {0xCD, "real32_array", Shape::kArray, Element::kR32},
    {0xD0, "ubyte_xy", Shape::kXY, Element::kU8},
    {0xD1, "uint16_xy", Shape::kXY, Element::kU16},
    {0xD2, "uint32_xy", Shape::kXY, Element::kU32},
    {0xD3, "sint16_xy", Shape::kXY, Element::kS16},
    {0xD4, "sint32_xy", Shape::kXY, Element::kS32},
    {0xD5, "real32_xy", Shape::kXY, Element::kR32},
    {0xE0, "ubyte_box", Shape::kBox, Element::kU8},
    {0xE1, "uint16_box", Shape::kBox, Element::kU16},
    {0xE2, "uint32_box", Shape::kBox, Element::kU32},
    {0xE3, "sint16_box", Shape::kBox, Element::kS16},
    {0xE4, "sint32_box", Shape::kBox, Element::kS32},
    {0xE5, "real32_box", Shape::kBox, Element::kR32},
};

// ---- operators ----

constexpr uint16_t kFontHeaderLength = 0xA7;
// Shared with the CharDataSize row of kAttributes, so the ReadChar operator and the attribute it
// refers to cannot drift apart.
constexpr uint16_t kCharDataSize = 0xA3;
// Ties ReadStream to the StreamDataLength row in the same way.
constexpr uint16_t kStreamDataLength = 0x8C;

// Lookups by code and by name scan from the top and return the first match, so codes and names
// must be unique; the order of the rows carries no meaning. The last column is an attribute id,
// such as 0x8C, StreamDataLength, for ReadStream. It is 0 where no such attribute is named, which
// includes kRequired rows such as ReadImage.
constexpr OperatorRow kOperators[] = {
    {0x41, "BeginSession", DataRule::kNone, 0},
    {0x42, "EndSession", DataRule::kNone, 0},
    {0x43, "BeginPage", DataRule::kNone, 0},
    {0x44, "EndPage", DataRule::kNone, 0},
    {0x46, "VendorUnique", DataRule::kOptional, 0},
    {0x47, "Comment", DataRule::kNone, 0},
    {0x48, "OpenDataSource", DataRule::kNone, 0},
    {0x49, "CloseDataSource", DataRule::kNone, 0},
    {0x4A, "EchoComment", DataRule::kNone, 0},
    {0x4B, "Query", DataRule::kNone, 0},
    {0x4C, "Diagnostic3", DataRule::kNone, 0},
    {0x4F, "BeginFontHeader", DataRule::kNone, 0},
    {0x50, "ReadFontHeader", DataRule::kRequired, kFontHeaderLength},
    {0x51, "EndFontHeader", DataRule::kNone, 0},
    {0x52, "BeginChar", DataRule::kNone, 0},
    {0x53, "ReadChar", DataRule::kRequired, kCharDataSize},
    {0x54, "EndChar", DataRule::kNone, 0},
    {0x55, "RemoveFont", DataRule::kNone, 0},
    {0x56, "SetCharAttributes", DataRule::kNone, 0},
    {0x57, "SetDefaultGS", DataRule::kNone, 0},
    {0x58, "SetColorTreatment", DataRule::kNone, 0},
    {0x5B, "BeginStream", DataRule::kNone, 0},
    {0x5C, "ReadStream", DataRule::kRequired, kStreamDataLength},
    {0x5D, "EndStream", DataRule::kNone, 0},
    {0x5E, "ExecStream", DataRule::kNone, 0},
    {0x5F, "RemoveStream", DataRule::kNone, 0},
    {0x60, "PopGS", DataRule::kNone, 0},
    {0x61, "PushGS", DataRule::kNone, 0},
    {0x62, "SetClipReplace", DataRule::kNone, 0},
    {0x63, "SetBrushSource", DataRule::kNone, 0},
    {0x64, "SetCharAngle", DataRule::kNone, 0},
    {0x65, "SetCharScale", DataRule::kNone, 0},
    {0x66, "SetCharShear", DataRule::kNone, 0},
    {0x67, "SetClipIntersect", DataRule::kNone, 0},
    {0x68, "SetClipRectangle", DataRule::kNone, 0},
    {0x69, "SetClipToPage", DataRule::kNone, 0},
    {0x6A, "SetColorSpace", DataRule::kNone, 0},
    {0x6B, "SetCursor", DataRule::kNone, 0},
    {0x6C, "SetCursorRel", DataRule::kNone, 0},
    {0x6D, "SetHalftoneMethod", DataRule::kNone, 0},
    {0x6E, "SetFillMode", DataRule::kNone, 0},
    {0x6F, "SetFont", DataRule::kNone, 0},
    {0x70, "SetLineDash", DataRule::kNone, 0},
    {0x71, "SetLineCap", DataRule::kNone, 0},
    {0x72, "SetLineJoin", DataRule::kNone, 0},
    {0x73, "SetMiterLimit", DataRule::kNone, 0},
    {0x74, "SetPageDefaultCTM", DataRule::kNone, 0},
    {0x75, "SetPageOrigin", DataRule::kNone, 0},
    {0x76, "SetPageRotation", DataRule::kNone, 0},
    {0x77, "SetPageScale", DataRule::kNone, 0},
    {0x78, "SetPaintTxMode", DataRule::kNone, 0},
    {0x79, "SetPenSource", DataRule::kNone, 0},
    {0x7A, "SetPenWidth", DataRule::kNone, 0},
    {0x7B, "SetROP", DataRule::kNone, 0},
    {0x7C, "SetSourceTxMode", DataRule::kNone, 0},
    {0x7D, "SetCharBoldValue", DataRule::kNone, 0},
    {0x7E, "SetNeutralAxis", DataRule::kNone, 0},
    {0x7F, "SetClipMode", DataRule::kNone, 0},
    {0x80, "SetPathToClip", DataRule::kNone, 0},
    {0x81, "SetCharSubMode", DataRule::kNone, 0},
    {0x84, "CloseSubPath", DataRule::kNone, 0},
    {0x85, "NewPath", DataRule::kNone, 0},
    {0x86, "PaintPath", DataRule::kNone, 0},
    {0x91, "ArcPath", DataRule::kNone, 0},
    {0x93, "BezierPath", DataRule::kWithPoints, 0},
    {0x95, "BezierRelPath", DataRule::kWithPoints, 0},
    {0x96, "Chord", DataRule::kNone, 0},
    {0x97, "ChordPath", DataRule::kNone, 0},
    {0x98, "Ellipse", DataRule::kNone, 0},
    {0x99, "EllipsePath", DataRule::kNone, 0},
    {0x9B, "LinePath", DataRule::kWithPoints, 0},
    {0x9D, "LineRelPath", DataRule::kWithPoints, 0},
    {0x9E, "Pie", DataRule::kNone, 0},
    {0x9F, "PiePath", DataRule::kNone, 0},
    {0xA0, "Rectangle", DataRule::kNone, 0},
    {0xA1, "RectanglePath", DataRule::kNone, 0},
    {0xA2, "RoundRectangle", DataRule::kNone, 0},
    {0xA3, "RoundRectanglePath", DataRule::kNone, 0},
    {0xA8, "Text", DataRule::kNone, 0},
    {0xA9, "TextPath", DataRule::kNone, 0},
    {0xB0, "BeginImage", DataRule::kNone, 0},
    {0xB1, "ReadImage", DataRule::kRequired, 0},
    {0xB2, "EndImage", DataRule::kNone, 0},
    {0xB3, "BeginRastPattern", DataRule::kNone, 0},
    {0xB4, "ReadRastPattern", DataRule::kRequired, 0},
    {0xB5, "EndRastPattern", DataRule::kNone, 0},
    {0xB6, "BeginScan", DataRule::kNone, 0},
    {0xB8, "EndScan", DataRule::kNone, 0},
    {0xB9, "ScanLineRel", DataRule::kRequired, 0},
    {0xBF, "PassThrough", DataRule::kRequired, 0},
};

// ---- enumeration names ----

constexpr EnumRow kColorSpace[] = {{1, "eGray"}, {2, "eRGB"}};
// The numbers are codes, not bit counts: 2 stands for 8 bits. PaletteDepth, PrimaryDepth and
// ColorDepth share this table, so a change shows in all three.
constexpr EnumRow kColorDepth[] = {{0, "e1Bit"}, {1, "e4Bit"}, {2, "e8Bit"}};
constexpr EnumRow kColorMapping[] = {{0, "eDirectPixel"}, {1, "eIndexedPixel"}};
// A value without a row, such as 4, yields a null name rather than a placeholder, so the caller
// must cope without one.
constexpr EnumRow kCompressMode[] = {
    {0, "eNoCompression"}, {1, "eRLECompression"}, {2, "eJPEGCompression"}, {3, "eDeltaRowCompression"}};
constexpr EnumRow kMediaDestination[] = {
    {0, "eDefaultDestination"}, {1, "eFaceDownBin"}, {2, "eFaceUpBin"}, {3, "eJobOffsetBin"}};
// Code 13 has no row, so EnumName gives null for it. MediaSizeMm in placement.cpp lists the same
// codes with their sizes; a code added only here gets a name, but its sheet stays 0 by 0.
constexpr EnumRow kMediaSize[] = {
    {0, "eLetterPaper"},     {1, "eLegalPaper"},     {2, "eA4Paper"},         {3, "eExecPaper"},
    {4, "eLedgerPaper"},     {5, "eA3Paper"},        {6, "eCOM10Envelope"},   {7, "eMonarchEnvelope"},
    {8, "eC5Envelope"},      {9, "eDLEnvelope"},     {10, "eJB4Paper"},       {11, "eJB5Paper"},
    {12, "eB5Envelope"},     {14, "eJPostcard"},     {15, "eJDoublePostcard"}, {16, "eA5Paper"},
    {17, "eA6Paper"}};
constexpr EnumRow kMediaSource[] = {
    {0, "eDefaultSource"}, {1, "eAutoSelect"},    {2, "eManualFeed"},   {3, "eMultiPurposeTray"},
    {4, "eUpperCassette"}, {5, "eLowerCassette"}, {6, "eEnvelopeTray"}, {7, "eThirdCassette"}};
// BeginPage in placement.cpp tests these numbers directly: 1 and 3 are the turned pages, for which
// the binding edge swaps between short and long. Renumbering a row here would not change that
// code.
constexpr EnumRow kOrientation[] = {
    {0, "ePortraitOrientation"}, {1, "eLandscapeOrientation"}, {2, "eReversePortrait"}, {3, "eReverseLandscape"}};
constexpr EnumRow kTxMode[] = {{0, "eOpaque"}, {1, "eTransparent"}};
// Serves both Measure and CustomMediaSizeUnits. UnitsPerMm in placement.cpp tests for 1 and 2 and
// takes other values as inches, which covers 0 and, through the callers' default, a missing
// attribute.
constexpr EnumRow kMeasure[] = {{0, "eInch"}, {1, "eMillimeter"}, {2, "eTenthsOfAMillimeter"}};
// With a single row, a value other than 0 has no name.
constexpr EnumRow kSimplexPageMode[] = {{0, "eSimplexFrontSide"}};
// The binding is relative to the page, not the sheet: placement.cpp reports value 0 as
// duplex-short on an upright page and as duplex-long on a turned one.
constexpr EnumRow kDuplexPageMode[] = {{0, "eDuplexHorizontalBinding"}, {1, "eDuplexVerticalBinding"}};
// BeginPage in placement.cpp takes 1 as the back and other values as the front, so a value without
// a name here counts as front there.
constexpr EnumRow kDuplexPageSide[] = {{0, "eFrontMediaSide"}, {1, "eBackMediaSide"}};
constexpr EnumRow kArcDirection[] = {{0, "eClockWise"}, {1, "eCounterClockWise"}};
// Used for ClipMode as well as FillMode: both choose between the same two rules, so a name added
// here appears for both.
constexpr EnumRow kFillMode[] = {{0, "eNonZeroWinding"}, {1, "eEvenOdd"}};
constexpr EnumRow kLineCap[] = {{0, "eButtCap"}, {1, "eRoundCap"}, {2, "eSquareCap"}, {3, "eTriangleCap"}};
constexpr EnumRow kLineJoin[] = {{0, "eMiterJoin"}, {1, "eRoundJoin"}, {2, "eBevelJoin"}, {3, "eNoJoin"}};
// DecodePoints in query.cpp relies on these numbers: codes below 2 take one byte per coordinate
// and the other two take two bytes, and the odd codes are signed. Two eSInt16 points therefore
// need 2 * 2 * 2 = 8 bytes.
constexpr EnumRow kPointType[] = {{0, "eUByte"}, {1, "eSByte"}, {2, "eUInt16"}, {3, "eSInt16"}};
constexpr EnumRow kClipRegion[] = {{0, "eInterior"}, {1, "eExterior"}};
constexpr EnumRow kPatternPersistence[] = {{0, "eTempPattern"}, {1, "ePagePattern"}, {2, "eSessionPattern"}};
constexpr EnumRow kDataOrg[] = {{0, "eBinaryHighByteFirst"}, {1, "eBinaryLowByteFirst"}};
constexpr EnumRow kSourceType[] = {{0, "eDefaultDataSource"}};
constexpr EnumRow kErrorReport[] = {
    {0, "eNoReporting"}, {1, "eBackChannel"}, {2, "eErrorPage"}, {3, "eBackChAndErrPage"}};
constexpr EnumRow kWritingMode[] = {{0, "eHorizontal"}, {1, "eVertical"}};

// Fills two fields of a row, the pointer and the number of entries. The argument must be the array
// itself: given a pointer, sizeof would measure the pointer and the count would be wrong.
#define XL_ENUM(table) table, sizeof(table) / sizeof(table[0])
// The count of 0 keeps FindEnumName from following the null pointer.
#define XL_NOENUM nullptr, 0

// ---- attributes ----

constexpr AttributeRow kAttributes[] = {
    {0x02, "PaletteDepth", false, XL_ENUM(kColorDepth)},
    {0x03, "ColorSpace", false, XL_ENUM(kColorSpace)},
    {0x04, "NullBrush", false, XL_NOENUM},
    {0x05, "NullPen", false, XL_NOENUM},
    {0x06, "PaletteData", false, XL_NOENUM},
    {0x08, "PatternSelectID", false, XL_NOENUM},
    {0x09, "GrayLevel", false, XL_NOENUM},
    {0x0B, "RGBColor", false, XL_NOENUM},
    {0x0C, "PatternOrigin", false, XL_NOENUM},
    {0x0D, "NewDestinationSize", false, XL_NOENUM},
    {0x0E, "PrimaryArray", false, XL_NOENUM},
    {0x0F, "PrimaryDepth", false, XL_ENUM(kColorDepth)},
    {0x11, "ColorimetricColorSpace", false, XL_NOENUM},
    {0x12, "XYChromaticities", false, XL_NOENUM},
    {0x13, "WhiteReferencePoint", false, XL_NOENUM},
    {0x14, "CRGBMinMax", false, XL_NOENUM},
    {0x15, "GammaGain", false, XL_NOENUM},
    {0x21, "DeviceMatrix", false, XL_NOENUM},
    {0x22, "DitherMatrixDataType", false, XL_NOENUM},
    {0x23, "DitherOrigin", false, XL_NOENUM},
    {0x24, "MediaDestination", false, XL_ENUM(kMediaDestination)},
    {0x25, "MediaSize", false, XL_ENUM(kMediaSize)},
    {0x26, "MediaSource", false, XL_ENUM(kMediaSource)},
    {0x27, "MediaType", true, XL_NOENUM},
    {0x28, "Orientation", false, XL_ENUM(kOrientation)},
    {0x29, "PageAngle", false, XL_NOENUM},
    {0x2A, "PageOrigin", false, XL_NOENUM},
    {0x2B, "PageScale", false, XL_NOENUM},
    {0x2C, "ROP3", false, XL_NOENUM},
    {0x2D, "TxMode", false, XL_ENUM(kTxMode)},
    {0x2F, "CustomMediaSize", false, XL_NOENUM},
    {0x30, "CustomMediaSizeUnits", false, XL_ENUM(kMeasure)},
    {0x31, "PageCopies", false, XL_NOENUM},
    {0x32, "DitherMatrixSize", false, XL_NOENUM},
    {0x33, "DitherMatrixDepth", false, XL_NOENUM},
    {0x34, "SimplexPageMode", false, XL_ENUM(kSimplexPageMode)},
    {0x35, "DuplexPageMode", false, XL_ENUM(kDuplexPageMode)},
    {0x36, "DuplexPageSide", false, XL_ENUM(kDuplexPageSide)},
    {0x41, "ArcDirection", false, XL_ENUM(kArcDirection)},
    {0x42, "BoundingBox", false, XL_NOENUM},
    {0x43, "DashOffset", false, XL_NOENUM},
    {0x44, "EllipseDimension", false, XL_NOENUM},
    {0x45, "EndPoint", false, XL_NOENUM},
    {0x46, "FillMode", false, XL_ENUM(kFillMode)},
    {0x47, "LineCapStyle", false, XL_ENUM(kLineCap)},
    {0x48, "LineJoinStyle", false, XL_ENUM(kLineJoin)},
    {0x49, "MiterLength", false, XL_NOENUM},
    {0x4A, "LineDashStyle", false, XL_NOENUM},
    {0x4B, "PenWidth", false, XL_NOENUM},
    {0x4C, "Point", false, XL_NOENUM},
    {kAttrNumberOfPoints, "NumberOfPoints", false, XL_NOENUM},
    {0x4E, "SolidLine", false, XL_NOENUM},
    {0x4F, "StartPoint", false, XL_NOENUM},
    {kAttrPointType, "PointType", false, XL_ENUM(kPointType)},
    {0x51, "ControlPoint1", false, XL_NOENUM},
    {0x52, "ControlPoint2", false, XL_NOENUM},
    {0x53, "ClipRegion", false, XL_ENUM(kClipRegion)},
    {0x54, "ClipMode", false, XL_ENUM(kFillMode)},
    {0x62, "ColorDepth", false, XL_ENUM(kColorDepth)},
    {0x63, "BlockHeight", false, XL_NOENUM},
    {0x64, "ColorMapping", false, XL_ENUM(kColorMapping)},
    {0x65, "CompressMode", false, XL_ENUM(kCompressMode)},
    {0x66, "DestinationBox", false, XL_NOENUM},
    {0x67, "DestinationSize", false, XL_NOENUM},
    {0x68, "PatternPersistence", false, XL_ENUM(kPatternPersistence)},
    {0x69, "PatternDefineID", false, XL_NOENUM},
    {0x6B, "SourceHeight", false, XL_NOENUM},
    {0x6C, "SourceWidth", false, XL_NOENUM},
    {0x6D, "StartLine", false, XL_NOENUM},
    {0x6E, "PadBytesMultiple", false, XL_NOENUM},
    {0x6F, "BlockByteLength", false, XL_NOENUM},
    {0x73, "NumberOfScanLines", false, XL_NOENUM},
    {kAttrCommentData, "CommentData", true, XL_NOENUM},
    {0x82, "DataOrg", false, XL_ENUM(kDataOrg)},
    {0x86, "Measure", false, XL_ENUM(kMeasure)},
    {0x88, "SourceType", false, XL_ENUM(kSourceType)},
    {0x89, "UnitsPerMeasure", false, XL_NOENUM},
    {0x8B, "StreamName", true, XL_NOENUM},
    {kStreamDataLength, "StreamDataLength", false, XL_NOENUM},
    {0x8F, "ErrorReport", false, XL_ENUM(kErrorReport)},
    {0xA1, "CharAngle", false, XL_NOENUM},
    {0xA2, "CharCode", false, XL_NOENUM},
    {kCharDataSize, "CharDataSize", false, XL_NOENUM},
    {0xA4, "CharScale", false, XL_NOENUM},
    {0xA5, "CharShear", false, XL_NOENUM},
    {0xA6, "CharSize", false, XL_NOENUM},
    {kFontHeaderLength, "FontHeaderLength", false, XL_NOENUM},
    {0xA8, "FontName", true, XL_NOENUM},
    {0xA9, "FontFormat", false, XL_NOENUM},
    {0xAA, "SymbolSet", false, XL_NOENUM},
    {0xAB, "TextData", false, XL_NOENUM},
    {0xAC, "CharSubModeArray", false, XL_NOENUM},
    {0xAD, "WritingMode", false, XL_ENUM(kWritingMode)},
    {0xAF, "XSpacingData", false, XL_NOENUM},
    {0xB0, "YSpacingData", false, XL_NOENUM},
    {0xB1, "CharBoldValue", false, XL_NOENUM},
};

#undef XL_ENUM
#undef XL_NOENUM

}  // namespace

// The size is in bytes. Multiplied by ShapeCount it gives the size of a value that is not an
// array: real32_xy is 4 * 2 = 8 bytes, uint16_box 2 * 4 = 8, ubyte 1 * 1 = 1.
size_t ElementSize(Element element) {
  // There is no default label, so a compiler that checks enum switches can point out an Element
  // added without a size.
  switch (element) {
    case Element::kU8:
      return 1;
    case Element::kU16:
    case Element::kS16:
      return 2;
    case Element::kU32:
    case Element::kS32:
    case Element::kR32:
      return 4;
  }
  // Reached by a value outside the enumerators, for example one cast from a number.
  return 1;
}

size_t ShapeCount(Shape shape) {
  switch (shape) {
    case Shape::kXY:
      return 2;
    case Shape::kBox:
      return 4;
    // An array's length is not part of its type, so the 1 returned for kArray is not its element
    // count; that has to come from the value itself.
    case Shape::kScalar:
    case Shape::kArray:
      break;
  }
  return 1;
}

// Gaps in the tags, such as 0xC6, give null, which callers must test before use. The row has
// static storage, so the pointer stays valid for the whole run.
const DataTypeRow* FindDataType(uint8_t tag) {
  for (const DataTypeRow& row : kDataTypes) {
    if (row.tag == tag) return &row;
  }
  return nullptr;
}

// Null for a code without a row, such as 0x45. FindOperator in query.cpp searches parsed items
// instead; callers outside namespace tables need the qualifier to reach this one.
const OperatorRow* FindOperator(uint8_t code) {
  for (const OperatorRow& row : kOperators) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

// The name need not end in a NUL, since exactly length characters of it are compared.
const OperatorRow* FindOperatorByName(const char* name, size_t length) {
  for (const OperatorRow& row : kOperators) {
    // Comparing lengths first keeps memcmp inside both strings and stops a prefix from matching:
    // Text has 4 characters, TextPath 8. Case matters.
    if (std::strlen(row.name) == length && std::memcmp(row.name, name, length) == 0) return &row;
  }
  return nullptr;
}

// Attribute ids and operator codes are separate number spaces: 0xA3 is CharDataSize here but
// RoundRectanglePath among the operators, so a number must go to the matching lookup.
const AttributeRow* FindAttribute(uint16_t id) {
  for (const AttributeRow& row : kAttributes) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

// Follows the rules of FindOperatorByName: exact length, exact case, null when nothing matches.
const AttributeRow* FindAttributeByName(const char* name, size_t length) {
  for (const AttributeRow& row : kAttributes) {
    if (std::strlen(row.name) == length && std::memcmp(row.name, name, length) == 0) return &row;
  }
  return nullptr;
}

// Needs a real row, since it takes a reference; EnumName makes the null test first. Null means
// that the attribute has no enumeration or that the value is not in it, for instance 4 for
// Orientation.
const char* FindEnumName(const AttributeRow& attribute, int64_t value) {
  for (size_t i = 0; i < attribute.enum_count; ++i) {
    if (attribute.enums[i].value == value) return attribute.enums[i].name;
  }
  return nullptr;
}

}  // namespace tables

// ---- public lookups ----

const char* DataTypeName(uint8_t tag) {
  // The name lives in a static table: the caller does not free it and must expect null for an
  // unknown tag.
  const tables::DataTypeRow* row = tables::FindDataType(tag);
  return row ? row->name : nullptr;
}

// Reverses OperatorCode: 0xA8 gives Text, and the code of Text is 0xA8 again.
const char* OperatorName(uint8_t code) {
  const tables::OperatorRow* row = tables::FindOperator(code);
  return row ? row->name : nullptr;
}

// An empty optional marks an unknown name, so no code value has to be set aside for that.
std::optional<uint8_t> OperatorCode(std::string_view name) {
  // A string_view may lack a terminating NUL, so data and size are passed on together.
  const tables::OperatorRow* row = tables::FindOperatorByName(name.data(), name.size());
  if (!row) return std::nullopt;
  return row->code;
}

const char* AttributeName(uint16_t id) {
  const tables::AttributeRow* row = tables::FindAttribute(id);
  return row ? row->name : nullptr;
}

// The whole name must match, case included: Measure gives 0x86, while measure gives an empty
// optional.
std::optional<uint16_t> AttributeId(std::string_view name) {
  const tables::AttributeRow* row = tables::FindAttributeByName(name.data(), name.size());
  if (!row) return std::nullopt;
  return row->id;
}

// Null has two causes here, an unknown attribute or a value without a name; AttributeName tells
// them apart. As an example, 0x25 finds the MediaSize row, and value 2 in its table is eA4Paper.
const char* EnumName(uint16_t attribute_id, int64_t value) {
  const tables::AttributeRow* row = tables::FindAttribute(attribute_id);
  return row ? tables::FindEnumName(*row, value) : nullptr;
}

}  // namespace xlinspect
