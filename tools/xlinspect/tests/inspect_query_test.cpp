// The protocol tables, the queries that tests of the encoder use, and the
// details of the readable form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "test_streams.h"
#include "xlinspect/inspect.h"

namespace {

using xlinspect::Error;
using xlinspect::Item;
using xltest::B;
using xltest::Bytes;
using xltest::Cat;
using xltest::S;
using xltest::Stream;

// The expectation does not stop the caller: after a failed parse the test goes on with whatever
// items were stored. Callers therefore index the result with at(), which throws on a short list
// instead of reading past its end.
std::vector<Item> ParseOk(const Bytes& bytes) {
  std::vector<Item> items;
  Error error;
  EXPECT_TRUE(xlinspect::Parse(bytes, &items, &error)) << xlinspect::FormatError(error);
  return items;
}

// Every operator and attribute the driver writes, with the code and number
// the published protocol gives it.
TEST(InspectTables, DriverOperatorsAndAttributes) {
  // This table checks the direction from name to code. The loop over all codes in the next test
  // checks the way back, so a new entry needs both lookups to agree.
  const std::pair<const char*, int> operators[] = {
      {"BeginSession", 0x41}, {"EndSession", 0x42}, {"BeginPage", 0x43}, {"EndPage", 0x44},
      {"Comment", 0x47}, {"OpenDataSource", 0x48}, {"CloseDataSource", 0x49}, {"BeginFontHeader", 0x4F},
      {"ReadFontHeader", 0x50}, {"EndFontHeader", 0x51}, {"BeginChar", 0x52}, {"ReadChar", 0x53},
      {"EndChar", 0x54}, {"RemoveFont", 0x55}, {"SetCharAttributes", 0x56}, {"BeginStream", 0x5B},
      {"ReadStream", 0x5C}, {"EndStream", 0x5D}, {"ExecStream", 0x5E}, {"PopGS", 0x60}, {"PushGS", 0x61},
      {"SetClipReplace", 0x62}, {"SetBrushSource", 0x63}, {"SetCharAngle", 0x64}, {"SetCharScale", 0x65},
      {"SetCharShear", 0x66}, {"SetClipRectangle", 0x68}, {"SetClipToPage", 0x69}, {"SetColorSpace", 0x6A},
      {"SetCursor", 0x6B}, {"SetFillMode", 0x6E}, {"SetFont", 0x6F}, {"SetLineDash", 0x70},
      {"SetLineCap", 0x71}, {"SetLineJoin", 0x72}, {"SetMiterLimit", 0x73}, {"SetPageDefaultCTM", 0x74},
      {"SetPageOrigin", 0x75}, {"SetPageRotation", 0x76}, {"SetPageScale", 0x77}, {"SetPaintTxMode", 0x78},
      {"SetPenSource", 0x79}, {"SetPenWidth", 0x7A}, {"SetROP", 0x7B}, {"SetSourceTxMode", 0x7C},
      {"SetCharBoldValue", 0x7D}, {"SetClipMode", 0x7F}, {"SetCharSubMode", 0x81}, {"CloseSubPath", 0x84},
      {"NewPath", 0x85}, {"PaintPath", 0x86}, {"BezierPath", 0x93}, {"BezierRelPath", 0x95},
      {"Ellipse", 0x98}, {"LinePath", 0x9B}, {"LineRelPath", 0x9D}, {"Rectangle", 0xA0}, {"Text", 0xA8},
      {"BeginImage", 0xB0}, {"ReadImage", 0xB1}, {"EndImage", 0xB2}, {"BeginRastPattern", 0xB3},
      {"ReadRastPattern", 0xB4}, {"EndRastPattern", 0xB5}, {"PassThrough", 0xBF},
  };
  for (const auto& [name, code] : operators) {
    EXPECT_EQ(xlinspect::OperatorCode(name), code) << name;
  }
  const std::pair<const char*, int> attributes[] = {
      {"PaletteDepth", 0x02}, {"ColorSpace", 0x03}, {"NullBrush", 0x04}, {"NullPen", 0x05},
      {"PaletteData", 0x06}, {"PatternSelectID", 0x08}, {"GrayLevel", 0x09}, {"RGBColor", 0x0B},
      {"PatternOrigin", 0x0C}, {"NewDestinationSize", 0x0D}, {"MediaDestination", 0x24}, {"MediaSize", 0x25},
      {"MediaSource", 0x26}, {"MediaType", 0x27}, {"Orientation", 0x28}, {"PageAngle", 0x29},
      {"PageOrigin", 0x2A}, {"PageScale", 0x2B}, {"ROP3", 0x2C}, {"TxMode", 0x2D}, {"CustomMediaSize", 0x2F},
      {"CustomMediaSizeUnits", 0x30}, {"PageCopies", 0x31}, {"SimplexPageMode", 0x34},
      {"DuplexPageMode", 0x35}, {"DuplexPageSide", 0x36}, {"BoundingBox", 0x42}, {"DashOffset", 0x43},
      {"EndPoint", 0x45}, {"FillMode", 0x46}, {"LineCapStyle", 0x47}, {"LineJoinStyle", 0x48},
      {"MiterLength", 0x49}, {"LineDashStyle", 0x4A}, {"PenWidth", 0x4B}, {"Point", 0x4C},
      {"NumberOfPoints", 0x4D}, {"SolidLine", 0x4E}, {"PointType", 0x50}, {"ClipRegion", 0x53},
      {"ClipMode", 0x54}, {"ColorDepth", 0x62}, {"BlockHeight", 0x63}, {"ColorMapping", 0x64},
      {"CompressMode", 0x65}, {"DestinationSize", 0x67}, {"PatternPersistence", 0x68},
      {"PatternDefineID", 0x69}, {"SourceHeight", 0x6B}, {"SourceWidth", 0x6C}, {"StartLine", 0x6D},
      {"PadBytesMultiple", 0x6E}, {"CommentData", 0x81}, {"DataOrg", 0x82}, {"Measure", 0x86},
      {"SourceType", 0x88}, {"UnitsPerMeasure", 0x89}, {"StreamName", 0x8B}, {"StreamDataLength", 0x8C},
      {"ErrorReport", 0x8F}, {"CharAngle", 0xA1}, {"CharCode", 0xA2}, {"CharDataSize", 0xA3},
      {"CharScale", 0xA4}, {"CharShear", 0xA5}, {"CharSize", 0xA6}, {"FontHeaderLength", 0xA7},
      {"FontName", 0xA8}, {"FontFormat", 0xA9}, {"SymbolSet", 0xAA}, {"TextData", 0xAB},
      {"CharSubModeArray", 0xAC}, {"WritingMode", 0xAD}, {"XSpacingData", 0xAF}, {"YSpacingData", 0xB0},
      {"CharBoldValue", 0xB1},
  };
  for (const auto& [name, id] : attributes) {
    EXPECT_EQ(xlinspect::AttributeId(name), id) << name;
  }
}

// Names and codes are one-to-one, and no code is both an operator and a tag.
TEST(InspectTables, NamesAreUniqueAndCodesDoNotCollide) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  // The same holds for the 16-bit identifiers below.
  for (int code = 0; code < 256; ++code) {
    const char* op = xlinspect::OperatorName(static_cast<uint8_t>(code));
    const char* type = xlinspect::DataTypeName(static_cast<uint8_t>(code));
    // A code may have neither name; what fails is having both, since a reader could not tell
    // whether such a byte starts a value or ends an operator's attribute list.
    EXPECT_FALSE(op && type) << code;
    if (op) {
      // The round trip also catches duplicates. If 0x60 and 0x61 shared one name, OperatorCode
      // could give back just one of them, and the other pass would fail.
      EXPECT_EQ(xlinspect::OperatorCode(op), code) << op;
      EXPECT_TRUE(code >= 0x41 && code <= 0xBF) << op;
    }
  }
  for (int id = 0; id < 0x10000; ++id) {
    if (const char* name = xlinspect::AttributeName(static_cast<uint16_t>(id))) {
      EXPECT_EQ(xlinspect::AttributeId(name), id) << name;
    }
  }
  for (int tag : {0xC0, 0xC1, 0xC2, 0xC3, 0xC5, 0xC8, 0xC9, 0xCB, 0xD0, 0xD1, 0xD3, 0xD5, 0xE0, 0xE3}) {
    EXPECT_NE(xlinspect::DataTypeName(static_cast<uint8_t>(tag)), nullptr) << tag;
  }
  // These codes must stay without a type name. 0xF8 is among them because it introduces an
  // attribute identifier: in C0 80 F8 09 the value 128 comes first, then the identifier 0x09.
  for (int tag : {0xC6, 0xC7, 0xCE, 0xD6, 0xE6, 0xF8, 0xFA}) {
    EXPECT_EQ(xlinspect::DataTypeName(static_cast<uint8_t>(tag)), nullptr) << tag;
  }
  // Attribute 0x25 is MediaSize. A null name has two causes here: value 13 is not in that
  // attribute's table, and 0x4C (Point) has no name even for value 0.
  EXPECT_STREQ(xlinspect::EnumName(0x25, 2), "eA4Paper");
  EXPECT_EQ(xlinspect::EnumName(0x25, 13), nullptr);
  EXPECT_EQ(xlinspect::EnumName(0x4C, 0), nullptr);
}

class InspectQuery : public ::testing::Test {
 protected:
  // Runs before each test of the fixture. An operator's attributes come ahead of its code, so
  // every row reads value, 0xF8, identifier, and at the end the operator byte. An array is 0xC8, a
  // typed length, then the elements. The text lines around the stream check that operator queries
  // skip them.
  void SetUp() override {
    items_ = ParseOk(Cat({
        S("@PJL JOB\n"),
        Stream(B({0xC0, 0x80, 0xF8, 0x09, 0x63,                                          // grey brush 128
                  0xC8, 0xC0, 0x03, 0xFF, 0x00, 0x10, 0xF8, 0x0B, 0x63,                  // RGB brush
                  0xC8, 0xC0, 0x07, 'Q', 'Z', 'C', 'C', '=', '0', '0', 0xF8, 0x81, 0x47,  // comment
                  0xC5, 0x00, 0x00, 0x20, 0x41, 0xF8, 0x49, 0x73,                        // real miter
                  0xC8, 0xC0, 0x00, 0xF8, 0x81, 0x47})),                                 // empty comment
        S(xltest::kUel),
        S("@PJL EOJ\n"),
    }));
  }
  std::vector<Item> items_;
};

TEST_F(InspectQuery, OperatorsAndAttributes) {
  // Names come back in stream order with repeats kept.
  EXPECT_EQ(xlinspect::OperatorNames(items_),
            (std::vector<std::string>{"SetBrushSource", "SetBrushSource", "Comment", "SetMiterLimit", "Comment"}));
  EXPECT_EQ(xlinspect::CountOperators(items_, "SetBrushSource"), 2u);
  EXPECT_EQ(xlinspect::FindOperators(items_, "Comment").size(), 2u);
  const Item* grey = xlinspect::FindOperator(items_, "SetBrushSource");
  // The last argument counts matches from zero, so 1 is the second brush, and 2 is past the end
  // and gives null.
  const Item* rgb = xlinspect::FindOperator(items_, "SetBrushSource", 1);
  // Must be an assertion, because the lines below dereference both pointers.
  ASSERT_TRUE(grey && rgb);
  EXPECT_EQ(xlinspect::FindOperator(items_, "SetBrushSource", 2), nullptr);
  EXPECT_EQ(xlinspect::FindOperator(items_, "NoSuchOperator"), nullptr);

  EXPECT_EQ(grey->IntAttr("GrayLevel"), 128);
  EXPECT_EQ(grey->IntAttr("RGBColor"), std::nullopt);
  // The second argument is an element index. A single value has element 0 alone, so index 1 gives
  // nothing, just as an absent attribute does.
  EXPECT_EQ(grey->IntAttr("GrayLevel", 1), std::nullopt);
  EXPECT_EQ(rgb->IntAttr("RGBColor", 2), 0x10);
  // The explicit length 3 is needed: the middle byte is zero, and a string built from the bare
  // literal would end after the first byte.
  EXPECT_EQ(rgb->TextAttr("RGBColor"), std::string("\xff\x00\x10", 3));
  EXPECT_EQ(grey->TextAttr("GrayLevel"), std::nullopt);
  // The bytes 00 00 20 41 are 0x41200000, low byte first: exponent 130 - 127 = 3 and fraction
  // 1.25, so 1.25 x 8 = 10. The integer query accepts this real value too.
  EXPECT_EQ(xlinspect::FindOperator(items_, "SetMiterLimit")->RealAttr("MiterLength"), 10.0);
  EXPECT_EQ(xlinspect::FindOperator(items_, "SetMiterLimit")->IntAttr("MiterLength"), 10);

  // A comment of length zero is kept as an empty string, so the list lines up with the Comment
  // operators.
  EXPECT_EQ(xlinspect::CommentTexts(items_), (std::vector<std::string>{"QZCC=00", ""}));
  EXPECT_EQ(xlinspect::TextLines(items_), (std::vector<std::string>{"@PJL JOB", "@PJL EOJ"}));
}

TEST_F(InspectQuery, FormatOptions) {
  xlinspect::FormatOptions options;
  options.offsets = true;
  options.max_elements = 2;
  const std::string text = xlinspect::Format(items_, options);
  // The header's offset is 9 because "@PJL JOB" and its newline take nine bytes.
  EXPECT_NE(text.find("00000000: PJL \"@PJL JOB\"\n00000009: HEADER"), std::string::npos) << text;
  // The limit of 2 cuts the elements shown, while the brackets still give the true length 3. The
  // newlines at both ends of the pattern make it match a whole line.
  EXPECT_NE(text.find("\n00000023: SetBrushSource RGBColor:ubyte_array[3]=[255,0,...]\n"), std::string::npos)
      << text;
}

// The four point types, absolute and relative, as the path operators carry them.
TEST(InspectPoints, EveryPointType) {
  // Types 0 and 1 are unsigned and signed bytes, 2 and 3 unsigned and signed 16-bit values, low
  // byte first. The same FF FF is thus 65535 in type 2 and -1 in type 3, and 2C 01 is 0x012C =
  // 300.
  const struct {
    int type;
    Bytes data;
    std::vector<std::pair<int32_t, int32_t>> points;
  } cases[] = {
      {0, B({0x00, 0xFF, 0x80, 0x01}), {{0, 255}, {128, 1}}},
      {1, B({0xFF, 0x7F, 0x80, 0x00}), {{-1, 127}, {-128, 0}}},
      {2, B({0xFF, 0xFF, 0x00, 0x01, 0x01, 0x00, 0x00, 0x80}), {{65535, 256}, {1, 32768}}},
      {3, B({0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F, 0x2C, 0x01}), {{-1, -32768}, {32767, 300}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The point count is fixed at 2, so a new case needs exactly two points, and the single length
    // byte after 0xFB limits its data to 255 bytes. The operator is a relative one, yet the
    // expected points are the raw steps: (0, 255), (128, 1) is not summed to (128, 256).
    const Bytes body = Cat({B({0xC1, 0x02, 0x00, 0xF8, 0x4D, 0xC0, static_cast<int>(c.type), 0xF8, 0x50, 0x95, 0xFB,
                               static_cast<int>(c.data.size())}),
                            c.data});
    std::vector<Item> items = ParseOk(Stream(body));
    std::vector<std::pair<int32_t, int32_t>> points;
    // Item 0 is the stream header, so the first operator is item 1.
    ASSERT_TRUE(xlinspect::DecodePoints(items.at(1), &points));
    EXPECT_EQ(points, c.points);
  }
  std::vector<Item> items = ParseOk(Stream(B({0xD0, 0x01, 0x02, 0xF8, 0x45, 0x9B})));
  // The list starts with a point in it to show that a failed decode empties it. This LinePath has
  // just an EndPoint and no embedded point data.
  std::vector<std::pair<int32_t, int32_t>> points{{1, 1}};
  EXPECT_FALSE(xlinspect::DecodePoints(items.at(1), &points));
  EXPECT_TRUE(points.empty());
}

// Real values read back as the same float; enumerations show their name
// only for values in the table.
TEST(InspectFormat, RealsAndEnumerations) {
  // Wraps the float's exact bits in a SetFont operator and returns the text after the equals sign.
  // The bytes 0xA6 and 0x6F and the prefix cut off at the end belong together; change one and the
  // others must follow.
  auto real = [](float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    Bytes body = B({0xC5});
    for (int i = 0; i < 4; ++i) body.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    body.insert(body.end(), {0xF8, 0xA6, 0x6F});
    std::vector<Item> items = ParseOk(Stream(body));
    return xlinspect::FormatItem(items.at(1)).substr(std::strlen("SetFont CharSize:real32="));
  };
  // Eight digits are needed here: 0.3333333 would read back as a neighbouring float. For 0.1f one
  // digit is enough, so the digit count varies with the value.
  EXPECT_EQ(real(1.0f / 3), "0.33333334");
  EXPECT_EQ(real(0.1f), "0.1");
  EXPECT_EQ(real(12.0f), "12");
  EXPECT_EQ(real(16777216.0f), "16777216");
  // The sign of zero is part of the value and must survive.
  EXPECT_EQ(real(-0.0f), "-0");
  EXPECT_EQ(real(1e10f), "1e+10");
  EXPECT_EQ(real(1.5e-7f), "1.5e-07");
  EXPECT_EQ(real(INFINITY), "inf");
  EXPECT_EQ(real(-INFINITY), "-inf");
  EXPECT_EQ(real(NAN), "nan");

  // Three cases in one operator: 13 is not in the MediaSize table and prints as a bare number;
  // Orientation gets its name though it comes as a uint16 (01 00 = 1); a real32 prints as a plain
  // number.
  std::vector<Item> items = ParseOk(Stream(B({0xC0, 0x0D, 0xF8, 0x25, 0xC1, 0x01, 0x00, 0xF8, 0x28,
                                              0xC5, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x34, 0x43})));
  EXPECT_EQ(xlinspect::FormatItem(items.at(1)),
            "BeginPage MediaSize:ubyte=13 Orientation:uint16=eLandscapeOrientation(1) SimplexPageMode:real32=0");
}

}  // namespace
