// The inspector's reading of hand-made jobs: every data type, both attribute
// identifier forms, both data length forms, array counts, the text around
// the streams, and every malformed case with the offset it is reported at.
#include <gtest/gtest.h>

#include <cstring>

#include "test_streams.h"
#include "xlinspect/inspect.h"

namespace {

using xlinspect::DataType;
using xlinspect::Error;
using xlinspect::Item;
using xlinspect::ItemKind;
using xltest::B;
using xltest::Bytes;
using xltest::Cat;
using xltest::S;
using xltest::Stream;

// Parses a job that must be valid. The check is an EXPECT because gtest's ASSERT cannot be used in
// a function that returns a value, so after a failure the caller still gets a list. Callers
// therefore check its size or index with at().
std::vector<Item> ParseOk(const Bytes& bytes) {
  std::vector<Item> items;
  Error error;
  EXPECT_TRUE(xlinspect::Parse(bytes, &items, &error)) << xlinspect::FormatError(error);
  return items;
}

// One value as the Point attribute of SetCursor: its type, its elements and
// the operator's line.
TEST(InspectParse, EveryDataType) {
  // Values are written low byte first. Elements are compared as doubles, which hold all 32-bit
  // integers exactly; the reals chosen are exact in binary too, so plain equality works.
  const struct {
    Bytes value;
    DataType type;
    std::vector<double> elements;
    const char* line;
  } cases[] = {
      {B({0xC0, 0xFF}), DataType::kUByte, {255}, "SetCursor Point:ubyte=255"},
      {B({0xC1, 0x34, 0x12}), DataType::kUInt16, {0x1234}, "SetCursor Point:uint16=4660"},
      {B({0xC2, 0xFF, 0xFF, 0xFF, 0xFF}), DataType::kUInt32, {4294967295.0}, "SetCursor Point:uint32=4294967295"},
      {B({0xC3, 0xFE, 0xFF}), DataType::kSInt16, {-2}, "SetCursor Point:sint16=-2"},
      {B({0xC4, 0x00, 0x00, 0x00, 0x80}), DataType::kSInt32, {-2147483648.0}, "SetCursor Point:sint32=-2147483648"},
      {B({0xC5, 0x00, 0x00, 0xC0, 0x3F}), DataType::kReal32, {1.5}, "SetCursor Point:real32=1.5"},
      {B({0xC8, 0xC0, 0x03, 0x01, 0x02, 0xFF}), DataType::kUByteArray, {1, 2, 255},
       "SetCursor Point:ubyte_array[3]=[1,2,255]"},
      {B({0xC8, 0xC0, 0x00}), DataType::kUByteArray, {}, "SetCursor Point:ubyte_array[0]=[]"},
      {B({0xC9, 0xC1, 0x02, 0x00, 0x01, 0x00, 0xFF, 0xFF}), DataType::kUInt16Array, {1, 65535},
       "SetCursor Point:uint16_array[2/16]=[1,65535]"},
      {B({0xCA, 0xC0, 0x01, 0x01, 0x00, 0x00, 0x80}), DataType::kUInt32Array, {2147483649.0},
       "SetCursor Point:uint32_array[1]=[2147483649]"},
      {B({0xCB, 0xC0, 0x02, 0xFF, 0xFF, 0x00, 0x80}), DataType::kSInt16Array, {-1, -32768},
       "SetCursor Point:sint16_array[2]=[-1,-32768]"},
      {B({0xCC, 0xC0, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}), DataType::kSInt32Array, {-1},
       "SetCursor Point:sint32_array[1]=[-1]"},
      {B({0xCD, 0xC0, 0x02, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x20, 0xC1}), DataType::kReal32Array, {1, -10},
       "SetCursor Point:real32_array[2]=[1,-10]"},
      {B({0xD0, 0x0A, 0xFF}), DataType::kUByteXY, {10, 255}, "SetCursor Point:ubyte_xy=(10,255)"},
      {B({0xD1, 0x00, 0x01, 0xFF, 0xFF}), DataType::kUInt16XY, {256, 65535}, "SetCursor Point:uint16_xy=(256,65535)"},
      {B({0xD2, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}), DataType::kUInt32XY, {1, 4294967295.0},
       "SetCursor Point:uint32_xy=(1,4294967295)"},
      {B({0xD3, 0xFF, 0xFF, 0x00, 0x80}), DataType::kSInt16XY, {-1, -32768}, "SetCursor Point:sint16_xy=(-1,-32768)"},
      {B({0xD4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), DataType::kSInt32XY, {-1, 2147483647.0},
       "SetCursor Point:sint32_xy=(-1,2147483647)"},
      {B({0xD5, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0xBE}), DataType::kReal32XY, {0.5, -0.25},
       "SetCursor Point:real32_xy=(0.5,-0.25)"},
      {B({0xE0, 0x01, 0x02, 0x03, 0x04}), DataType::kUByteBox, {1, 2, 3, 4}, "SetCursor Point:ubyte_box=(1,2,3,4)"},
      {B({0xE1, 0x01, 0x00, 0x02, 0x00, 0xFF, 0xFF, 0x04, 0x00}), DataType::kUInt16Box, {1, 2, 65535, 4},
       "SetCursor Point:uint16_box=(1,2,65535,4)"},
      {B({0xE2, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}), DataType::kUInt32Box,
       {0, 0, 4294967295.0, 1}, "SetCursor Point:uint32_box=(0,0,4294967295,1)"},
      {B({0xE3, 0xFF, 0xFF, 0xFE, 0xFF, 0x2C, 0x01, 0x90, 0x01}), DataType::kSInt16Box, {-1, -2, 300, 400},
       "SetCursor Point:sint16_box=(-1,-2,300,400)"},
      {B({0xE4, 0x60, 0x79, 0xFE, 0xFF, 0, 0, 0, 0, 0xA0, 0x86, 0x01, 0x00, 1, 0, 0, 0}), DataType::kSInt32Box,
       {-100000, 0, 100000, 1}, "SetCursor Point:sint32_box=(-100000,0,100000,1)"},
      {B({0xE5, 0, 0, 0, 0x3F, 0, 0, 0x80, 0x3F, 0, 0, 0xC0, 0x3F, 0, 0, 0, 0x40}), DataType::kReal32Box,
       {0.5, 1, 1.5, 2}, "SetCursor Point:real32_box=(0.5,1,1.5,2)"},
  };
  for (const auto& c : cases) {
    // Names the failing row, since all rows share the same checks.
    SCOPED_TRACE(c.line);
    // The added bytes are the identifier of Point (0xF8 0x4C) and the SetCursor operator (0x6B),
    // which turn a bare value into a whole operator.
    std::vector<Item> items = ParseOk(Stream(Cat({c.value, B({0xF8, 0x4C, 0x6B})})));
    // Two items: the stream header and the operator.
    ASSERT_EQ(items.size(), 2u);
    const Item& op = items[1];
    ASSERT_EQ(op.attributes.size(), 1u);
    EXPECT_EQ(op.attributes[0].value.type, c.type);
    EXPECT_EQ(op.attributes[0].value.elements, c.elements);
    // An operator item begins at its first attribute's value, right behind the 21-byte stream
    // header.
    EXPECT_EQ(op.offset, 21u);
    // The operator's own byte follows the value and the 2-byte identifier. For the ubyte row that
    // is 21 + 2 + 2 = 25.
    EXPECT_EQ(op.code_offset, 21 + c.value.size() + 2);
    // The value, 2 identifier bytes and 1 operator byte: 5 for the ubyte row.
    EXPECT_EQ(op.size, c.value.size() + 3);
    EXPECT_EQ(xlinspect::FormatItem(op), c.line);
  }
}

TEST(InspectParse, ArrayCountsAndLongArrays) {
  // 300 uint16 elements need the uint16 count; the readable form stops after 32.
  Bytes body = B({0xC9, 0xC1, 0x2C, 0x01});
  // Low byte first: element 299 (0x012B) is written as 0x2B 0x01.
  for (int i = 0; i < 300; ++i) body.insert(body.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8)});
  // Closes the array as the TextData attribute of a Text operator.
  body.insert(body.end(), {0xF8, 0xAB, 0xA8});
  std::vector<Item> items = ParseOk(Stream(body));
  const xlinspect::Value& v = items.at(1).attributes.at(0).value;
  // Records that the count was written as a uint16, which the printed form shows as "/16".
  EXPECT_TRUE(v.wide_count);
  ASSERT_EQ(v.Count(), 300u);
  // The last element is checked through the value itself, because the printed line does not reach
  // that far.
  EXPECT_EQ(v.Int(299), 299);
  std::string line = xlinspect::FormatItem(items[1]);
  EXPECT_EQ(line.rfind("Text TextData:uint16_array[300/16]=[0,1,2,", 0), 0u) << line;
  // Elements 0 to 31 are printed, then the dots stand for the remaining 268.
  EXPECT_NE(line.find(",30,31,...]"), std::string::npos) << line;

  // A ubyte count may also be written as uint16; text attributes read as text.
  items = ParseOk(Stream(Cat({B({0xC8, 0xC1, 0x04, 0x00}), S("DATA"), B({0xF8, 0x8B, 0x5B}),  //
                              B({0xC8, 0xC0, 0x05}), S("a\"b\\\x01"), B({0xF8, 0x81, 0x47})})));
  EXPECT_EQ(xlinspect::FormatItem(items.at(1)), "BeginStream StreamName:ubyte_array[4/16]=\"DATA\"");
  // Inside the quotes a quote and a backslash are escaped with a backslash, and the control byte 1
  // becomes \x01, so the line stays unambiguous.
  EXPECT_EQ(xlinspect::FormatItem(items.at(2)), "Comment CommentData:ubyte_array[5]=\"a\\\"b\\\\\\x01\"");
  // TextAttr returns the bytes as text, without the quotes and escapes of the printed form.
  EXPECT_EQ(items[1].TextAttr("StreamName"), "DATA");
}

TEST(InspectParse, AttributeIdentifierForms) {
  // 0xF8 introduces a 1-byte identifier and 0xF9 a 2-byte one, low byte first here, so 0x00 0x01
  // is 256.
  std::vector<Item> items = ParseOk(Stream(B({0xC0, 0x01, 0xF8, 0x28,         // Orientation, 1-byte id
                                              0xC0, 0x02, 0xF9, 0x25, 0x00,   // MediaSize, 2-byte id
                                              0xC0, 0x03, 0xF9, 0x00, 0x01,   // 256: not in the tables
                                              0x43})));
  const Item& page = items.at(1);
  ASSERT_EQ(page.attributes.size(), 3u);
  EXPECT_FALSE(page.attributes[0].wide_id);
  EXPECT_TRUE(page.attributes[1].wide_id);
  // The wide form gives the same number as the short one would; only wide_id tells them apart.
  EXPECT_EQ(page.attributes[1].id, 0x25);
  // An attribute number without a table row is not an error: the number is kept and printed in
  // place of a name.
  EXPECT_EQ(page.attributes[2].id, 256);
  // An attribute's offset is that of its value. The first attribute takes 4 bytes and the second
  // 5, so the third starts 9 bytes in.
  EXPECT_EQ(page.attributes[2].offset, 21u + 9);
  // "/16" after a name marks the 2-byte identifier. Known values show their name with the number
  // in brackets, and the unknown attribute shows just the number 3.
  EXPECT_EQ(xlinspect::FormatItem(page),
            "BeginPage Orientation:ubyte=eLandscapeOrientation(1) MediaSize/16:ubyte=eA4Paper(2) "
            "Attribute#256/16:ubyte=3");
}

TEST(InspectParse, EmbeddedDataForms) {
  // More than 255 bytes do not fit the one-byte length behind 0xFB, so this block needs 0xFA with
  // its 4-byte length, 0x012C.
  Bytes big(300);
  // The pattern starts over at 256, so the bytes repeat but the first 32 are distinct.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i);
  std::vector<Item> items = ParseOk(Stream(Cat({
      B({0xC1, 0x00, 0x00, 0xF8, 0x6D, 0xB1, 0xFB, 0x03, 0xAA, 0xBB, 0xCC}),  // ReadImage, 1-byte length
      B({0xB1, 0xFA, 0x2C, 0x01, 0x00, 0x00}), big,                            // 4-byte length
      B({0xBF, 0xFB, 0x00}),                                                   // empty data
      B({0xC1, 0x02, 0x00, 0xF8, 0xA7, 0x50, 0xFA, 0x02, 0x00, 0x00, 0x00, 0x11, 0x22}),  // FontHeaderLength
      B({0x46, 0x46, 0xFB, 0x01, 0x7F}),  // VendorUnique: data optional
  })));
  // The stream header and six operators; the two VendorUnique operators count separately.
  ASSERT_EQ(items.size(), 7u);
  const Item& small = items[1];
  EXPECT_TRUE(small.data.present);
  EXPECT_FALSE(small.data.wide_length);
  // The data offset points at the length tag, not at the first data byte: 3 value bytes, 2
  // identifier bytes and the operator come before it.
  EXPECT_EQ(small.data.offset, 21u + 6);
  EXPECT_EQ(small.data.bytes, B({0xAA, 0xBB, 0xCC}));
  // The item includes its data: 6 bytes up to the operator, 2 for the tag and length, and 3 data
  // bytes.
  EXPECT_EQ(small.size, 11u);
  EXPECT_EQ(xlinspect::FormatItem(small), "ReadImage StartLine:uint16=0 Data:dataLengthByte[3]=<aabbcc>");
  const Item& wide = items[2];
  EXPECT_TRUE(wide.data.wide_length);
  EXPECT_EQ(wide.data.bytes, big);
  // The brackets give the full length, while the hex form stops after 32 bytes.
  EXPECT_EQ(xlinspect::FormatItem(wide),
            "ReadImage Data:dataLength[300]=<000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f...>");
  // Data of length 0 is still present and is printed, which differs from an operator with no data
  // at all.
  EXPECT_EQ(xlinspect::FormatItem(items[3]), "PassThrough Data:dataLengthByte[0]=<>");
  EXPECT_EQ(xlinspect::FormatItem(items[4]), "ReadFontHeader FontHeaderLength:uint16=2 Data:dataLength[2]=<1122>");
  // The next byte is another operator, not a length tag, so this optional data is simply absent.
  EXPECT_FALSE(items[5].data.present);
  EXPECT_EQ(items[6].data.bytes, B({0x7F}));
}

TEST(InspectParse, PathPointsAsData) {
  std::vector<Item> items = ParseOk(Stream(B({0xC1, 0x02, 0x00, 0xF8, 0x4D, 0xC0, 0x01, 0xF8, 0x50, 0x9D,  //
                                              0xFB, 0x04, 0x0A, 0x0A, 0xF6, 0x0A})));
  // PointType 1 means signed bytes, so two points take 2 x 2 x 1 = 4 bytes, and 0xF6 reads as -10.
  // The points are printed after the raw data they come from.
  EXPECT_EQ(xlinspect::FormatItem(items.at(1)),
            "LineRelPath NumberOfPoints:uint16=2 PointType:ubyte=eSByte(1) Data:dataLengthByte[4]=<0a0af60a> "
            "Points=[(10,10),(-10,10)]");
}

// Ticket, PJL header, stream, job information and trailer: every line in
// its place, with its offset.
TEST(InspectParse, JobWithTextAroundTheStream) {
  // The pieces have no separators of their own: the ticket's last line runs straight into the exit
  // sequence, which must still be recognised there.
  const Bytes job = Cat({
      S("<?xml version=\"1.0\"?>\n<ticket/>"),  // the ticket ends without LF
      S(xltest::kUel),
      S("@PJL COMMENT DATE=12/17/2026\n"),
      S("@PJL SET JOBATTR=\"@BKTP=    \"\r\n"),
      S("\n"),
      S(") HP-PCL XL;2;1;QZVKL2-1.0.0,WINNT-6.1,VKL2DRV-2.7.2.1\n"),
      B({0xD1, 0x58, 0x02, 0x58, 0x02, 0xF8, 0x89, 0xC0, 0x00, 0xF8, 0x86, 0xC0, 0x00, 0xF8, 0x8F, 0x41}),
      B({0xC0, 0x00, 0xF8, 0x88, 0xC0, 0x01, 0xF8, 0x82, 0x48}),
      B({0x49, 0x42}),
      S(xltest::kUel),
      S("@PJL COMMENT QZJOBINFO BEGIN\n"),
      S("@EOJO\n"),
      S("tail"),
  });
  const std::vector<Item> items = ParseOk(job);
  // The TICKET line sums up the first two items and is not an item itself. Only a line feed ends a
  // line, so the carriage return stays in the PJL text, and "noeol" marks lines cut off by the
  // exit sequence or the end of the file.
  EXPECT_EQ(xlinspect::Format(items),
            "TICKET root=ticket bytes=31 lines=2\n"
            "TEXT \"<?xml version=\\\"1.0\\\"?>\"\n"
            "TEXT \"<ticket/>\" noeol\n"
            "UEL\n"
            "PJL \"@PJL COMMENT DATE=12/17/2026\"\n"
            "PJL \"@PJL SET JOBATTR=\\\"@BKTP=    \\\"\\r\"\n"
            "TEXT \"\"\n"
            "HEADER \") HP-PCL XL;2;1;QZVKL2-1.0.0,WINNT-6.1,VKL2DRV-2.7.2.1\" binding=low-byte-first class=2 "
            "revision=1\n"
            "BeginSession UnitsPerMeasure:uint16_xy=(600,600) Measure:ubyte=eInch(0) "
            "ErrorReport:ubyte=eNoReporting(0)\n"
            "OpenDataSource SourceType:ubyte=eDefaultDataSource(0) DataOrg:ubyte=eBinaryLowByteFirst(1)\n"
            "CloseDataSource\n"
            "EndSession\n"
            "UEL\n"
            "PJL \"@PJL COMMENT QZJOBINFO BEGIN\"\n"
            "TEXT \"@EOJO\"\n"
            "TEXT \"tail\" noeol\n");
  // Each name holds the offset just behind its part: the ticket ends at 31, the exit sequence at
  // 40. Two PJL lines of 29 and 31 bytes and the empty line then put the stream header at 101.
  const size_t ticket = 22 + 9, uel = ticket + 9, header = uel + 29 + 31 + 1;
  ASSERT_EQ(items.size(), 15u);
  EXPECT_EQ(items[1].offset, 22u);
  // The second ticket line has no line feed, so its size is the text alone, whereas the PJL line's
  // 29 below includes one.
  EXPECT_EQ(items[1].size, 9u);
  EXPECT_FALSE(items[1].line_end);
  EXPECT_EQ(items[2].offset, ticket);
  EXPECT_EQ(items[3].offset, uel);
  EXPECT_EQ(items[3].size, 29u);
  EXPECT_EQ(items[6].kind, ItemKind::kStreamHeader);
  EXPECT_EQ(items[6].offset, header);
  // The comment is all that follows the revision's semicolon, commas included, up to the line
  // feed.
  EXPECT_EQ(items[6].comment, "QZVKL2-1.0.0,WINNT-6.1,VKL2DRV-2.7.2.1");
  // The first operator begins directly behind the header line, with no gap.
  EXPECT_EQ(items[7].offset, header + items[6].size);
  EXPECT_EQ(items[11].kind, ItemKind::kUel);
  // EndSession is a single byte, and the exit sequence follows at once.
  EXPECT_EQ(items[11].offset, items[10].offset + 1);
  // The four bytes of "tail" are the end of the file.
  EXPECT_EQ(items[14].offset, job.size() - 4);
}

// A file of two streams: the second in the high-byte-first binding, the
// first without PJL before it.
TEST(InspectParse, TwoStreamsAndTheHighByteFirstBinding) {
  // The second header starts with "(", which selects high byte first for its values, identifiers,
  // counts and data lengths. In the other order the uint16 0x12 0x34 would read as 0x3412.
  const Bytes job = Cat({
      Stream(B({0x41, 0x42})),
      S(xltest::kUel),
      S("( HP-PCL XL;2;0\n"),
      B({0xC1, 0x12, 0x34, 0xF9, 0x00, 0x89,                    // uint16 0x1234, 2-byte id 0x0089
         0xC5, 0x3F, 0xC0, 0x00, 0x00, 0xF8, 0x2B,              // real32 1.5
         0xCB, 0xC1, 0x00, 0x02, 0xFF, 0xFE, 0x01, 0x00, 0xF8, 0xAF,  // sint16_array, uint16 count
         0x41}),
      B({0xC1, 0x00, 0x02, 0xF8, 0x4D, 0xC0, 0x03, 0xF8, 0x50, 0x9B,  //
         0xFA, 0x00, 0x00, 0x00, 0x08, 0x01, 0x00, 0xFF, 0xFE, 0x00, 0x02, 0x00, 0x03}),
  });
  const std::vector<Item> items = ParseOk(job);
  // Header and two operators, the exit sequence, then the second header and its two operators.
  ASSERT_EQ(items.size(), 7u);
  EXPECT_FALSE(items[0].big_endian);
  // The byte order belongs to the stream header, so the second stream does not inherit it from the
  // first.
  EXPECT_TRUE(items[4].big_endian);
  // This header stops after the revision. The comment part is optional and is then empty.
  EXPECT_EQ(items[4].comment, "");
  EXPECT_EQ(items[4].revision, 0);
  EXPECT_EQ(xlinspect::FormatItem(items[5]),
            "BeginSession UnitsPerMeasure/16:uint16=4660 PageScale:real32=1.5 XSpacingData:sint16_array[2/16]=[-2,256]");
  std::vector<std::pair<int32_t, int32_t>> points;
  // Point data follows the stream's byte order as well. Two points of PointType 3, signed 16-bit,
  // need 2 x 2 x 2 = 8 bytes, and 0xFF 0xFE is -2.
  ASSERT_TRUE(xlinspect::DecodePoints(items[6], &points));
  EXPECT_EQ(points, (std::vector<std::pair<int32_t, int32_t>>{{256, -2}, {2, 3}}));
}

TEST(InspectParse, MalformedStreamsFailAtTheFaultyElement) {
  const std::string uel = xltest::kUel;
  // The offset names the element at fault, not the place where reading stopped. A truncated value
  // is reported at its tag, a wrong array count at the count's tag, and stranded attributes at the
  // first value of their list. A repeated attribute is reported at its second identifier: two
  // values of 2 bytes and one identifier of 2 give 6.
  const struct {
    const char* what;
    Bytes body;      // after the 21-byte stream header
    size_t offset;   // within the body
    // Offsets inside a message count from the start of the file, so the first body byte is "offset
    // 21" there although its row says 0.
    const char* message;
  } cases[] = {
      {"unknown tag", B({0xC0, 0x01, 0xF8, 0x28, 0x43, 0x3F}), 5, "unknown tag 0x3f"},
      {"reserved operator code", B({0x45}), 0, "unknown tag 0x45"},
      {"white space", B({0x43, 0x20}), 1, "unknown tag 0x20"},
      {"stray escape", Cat({B({0x43}), S("\x1b%-1234")}), 1, "unknown tag 0x1b"},
      {"truncated uint16", B({0xC1, 0x01}), 0, "truncated uint16 value: needs 2 bytes, 1 left"},
      {"truncated real32_xy", B({0x41, 0xD5, 0, 0, 0, 0, 0}), 1, "truncated real32_xy value: needs 8 bytes, 5 left"},
      {"array without count", B({0xC8}), 0, "truncated ubyte_array: the element count is missing"},
      {"array count cut off", B({0xC9, 0xC1, 0x05}), 0, "truncated uint16_array: the element count is cut off"},
      {"array count of another type", B({0x43, 0xC8, 0xC2, 1, 0, 0, 0}), 2,
       "the element count of a ubyte_array must be a ubyte or uint16 value, not tag 0xc2"},
      {"array elements cut off", B({0xC9, 0xC0, 0x03, 1, 0, 2, 0, 3}), 0,
       "truncated uint16_array value: needs 6 bytes, 5 left"},
      {"truncated attribute identifier", B({0xC0, 0x01, 0xF9, 0x28}), 2,
       "truncated attribute identifier: needs 2 bytes, 1 left"},
      {"attributes at the end", B({0x43, 0xC0, 0x01, 0xF8, 0x28}), 1,
       "attributes without an operator: Orientation (the end of the file follows)"},
      {"attributes at the exit sequence", Cat({B({0xC0, 0x00, 0xF8, 0x28}), S(uel)}), 0,
       "attributes without an operator: Orientation (the exit sequence follows)"},
      {"value before an operator", B({0xC0, 0x01, 0xF8, 0x28, 0xC0, 0x02, 0x43}), 4,
       "the ubyte value has no attribute identifier (operator BeginPage follows)"},
      {"value before a value", B({0xC0, 0x01, 0xC1, 0x02, 0x00, 0xF8, 0x28, 0x43}), 0,
       "the ubyte value has no attribute identifier (uint16 follows)"},
      {"value at the end", B({0x43, 0xD3, 0x01, 0x00, 0x02, 0x00}), 1,
       "the sint16_xy value has no attribute identifier (the end of the file follows)"},
      {"value at the exit sequence", Cat({B({0xC0, 0x00}), S(uel)}), 0,
       "the ubyte value has no attribute identifier (the exit sequence follows)"},
      {"identifier without value", B({0x41, 0xF8, 0x28, 0x43}), 1, "attribute identifier without a value"},
      {"attribute twice", B({0xC0, 0x00, 0xF8, 0x28, 0xC0, 0x01, 0xF8, 0x28, 0x43}), 6,
       "attribute Orientation given twice"},
      {"data missing before an operator", B({0xB1, 0xB2}), 1,
       "ReadImage (offset 21) must be followed by its data length, not tag 0xb2"},
      {"data missing at the end", B({0x41, 0xB4}), 2,
       "ReadRastPattern (offset 22) must be followed by its data length, but the file ends"},
      {"data missing at the exit sequence", Cat({B({0xBF}), S(uel)}), 1,
       "PassThrough (offset 21) must be followed by its data length, not tag 0x1b"},
      {"data past the end", B({0xB1, 0xFB, 0x05, 0x01, 0x02}), 1,
       "embedded data of 5 bytes runs past the end of the file (2 left)"},
      {"huge data length", B({0xBF, 0xFA, 0x00, 0x00, 0x00, 0x80}), 1,
       "embedded data of 2147483648 bytes runs past the end of the file (0 left)"},
      {"truncated data length", B({0xB1, 0xFA, 0x01, 0x00}), 1, "truncated data length: needs 4 bytes, 2 left"},
      {"data after an operator without data", B({0x43, 0xFB, 0x01, 0x00}), 1,
       "embedded data after BeginPage, which takes none"},
      {"data at the stream start", B({0xFB, 0x01, 0x00}), 0, "embedded data without an operator that takes it"},
      {"a second data block", B({0xB1, 0xFB, 0x01, 0xAA, 0xFB, 0x01, 0xBB}), 4,
       "embedded data without an operator that takes it"},
      {"data after attributes", B({0xC0, 0x01, 0xF8, 0x28, 0xFB, 0x01, 0x00}), 0,
       "attributes without an operator: Orientation (a data length follows)"},
      {"data after a value", B({0x43, 0xC0, 0x01, 0xFB, 0x01, 0x00}), 1,
       "the ubyte value has no attribute identifier (a data length follows)"},
      {"data after a path without points", B({0xD0, 0x01, 0x02, 0xF8, 0x45, 0x9B, 0xFB, 0x01, 0x00}), 6,
       "embedded data after LinePath, which takes none"},
      {"ReadChar data size", B({0xC2, 0x03, 0, 0, 0, 0xF8, 0xA3, 0x53, 0xFB, 0x02, 0x01, 0x02}), 8,
       "ReadChar: the data length 2 differs from CharDataSize 3"},
      {"ReadStream data size", B({0xC2, 0x01, 0, 0, 0, 0xF8, 0x8C, 0x5C, 0xFA, 0, 0, 0, 0}), 8,
       "ReadStream: the data length 0 differs from StreamDataLength 1"},
      {"points without type", B({0xC1, 0x02, 0x00, 0xF8, 0x4D, 0x9B}), 0,
       "LinePath has NumberOfPoints but no PointType"},
      {"point type out of range", B({0xC1, 0x01, 0x00, 0xF8, 0x4D, 0xC0, 0x04, 0xF8, 0x50, 0x93}), 5,
       "PointType must be 0 to 3"},
      {"point data of the wrong size",
       B({0xC1, 0x02, 0x00, 0xF8, 0x4D, 0xC0, 0x03, 0xF8, 0x50, 0x9D, 0xFB, 0x04, 1, 0, 2, 0}), 10,
       "LineRelPath: 2 points of PointType 3 need 8 bytes, the data has 4"},
  };
  for (const auto& c : cases) {
    // Shows the description of the row, as the byte lists alone are hard to tell apart.
    SCOPED_TRACE(c.what);
    // Fresh for each row, so nothing from an earlier failure can satisfy the checks.
    std::vector<Item> items;
    Error error;
    EXPECT_FALSE(xlinspect::Parse(Stream(c.body), &items, &error));
    // The 21 bytes of the stream header are added to the row's offset: the unknown tag at body
    // byte 5 is reported at 26.
    EXPECT_EQ(error.offset, 21 + c.offset);
    // The whole message is compared, so a change of wording in the parser needs the same change
    // here.
    EXPECT_EQ(error.message, c.message);
  }
}

TEST(InspectParse, MalformedHeadersAndPartialItems) {
  // Offsets here count from the start of the job. In the second row the PJL line takes 26 bytes
  // with its line feed, which is where the faulty header begins.
  const struct {
    const char* job;
    size_t offset;
    const char* message;
  } cases[] = {
      {") HP-PCL XL;2;1;no line end", 0, "the stream header has no line feed"},
      {"@PJL ENTER LANGUAGE=PCLXL\n) HP-PCL XL;x;1\n", 26,
       "malformed stream header: \"HP-PCL XL;\" must be followed by the class and revision"},
      {") HP-PCL XL;2\n", 0, "malformed stream header: \"HP-PCL XL;\" must be followed by the class and revision"},
      {") HP-PCL XL;2;1x\n", 0, "malformed stream header: \"HP-PCL XL;\" must be followed by the class and revision"},
      {"' HP-PCL XL;2;1\n", 0, "the stream header announces the ASCII binding, which is not read here"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.job);
    Error error;
    // The item list may be null when only the outcome and the error matter.
    EXPECT_FALSE(xlinspect::Parse(std::string_view(c.job), nullptr, &error));
    EXPECT_EQ(error.offset, c.offset);
    EXPECT_EQ(error.message, c.message);
  }

  // The items before the fault are kept; a second parse starts afresh.
  std::vector<Item> items;
  Error error;
  // Two valid operators come before the unknown byte, so the fault lies at 21 + 2 = 23.
  EXPECT_FALSE(xlinspect::Parse(Stream(B({0x41, 0x42, 0x3F})), &items, &error));
  // OperatorNames leaves out the stream header, so two names remain.
  EXPECT_EQ(xlinspect::OperatorNames(items), (std::vector<std::string>{"BeginSession", "EndSession"}));
  EXPECT_EQ(xlinspect::FormatError(error), "offset 23 (0x17): unknown tag 0x3f");
  // The same list and error are passed again on purpose. A lone PJL line is a valid parse; whether
  // a job is whole is not decided here.
  EXPECT_TRUE(xlinspect::Parse(std::string_view("@PJL EOJ\n"), &items, &error));
  // One item, so the three from the failed parse are gone.
  EXPECT_EQ(items.size(), 1u);
  // Success clears the message left by the earlier failure.
  EXPECT_EQ(error.message, "");
}

// Every cut of a valid job, and every single byte changed, is read without
// a crash; a failure is reported inside the file.
TEST(InspectParse, DamagedJobsNeverReadOutside) {
  // The job mixes the elements that carry lengths: an array with a uint16 count, a 4-byte data
  // length, a pair of reals and point data checked against its count. Cuts and changed bytes thus
  // reach many of the parser's bounds checks.
  const Bytes job = Cat({S("@PJL\n"), Stream(B({0xC8, 0xC1, 0x02, 0x00, 0x41, 0x42, 0xF8, 0xA8, 0xB1, 0xFA, 0x02, 0x00,
                                                0x00, 0x00, 0x01, 0x02, 0xD5, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x2B,
                                                0x77, 0xC1, 0x01, 0x00, 0xF8, 0x4D, 0xC0, 0x02, 0xF8, 0x50, 0x9B,
                                                0xFB, 0x04, 1, 2, 3, 4})),
                         S(xltest::kUel)});
  // The undamaged job must parse, or the loops below would only repeat an existing fault.
  ParseOk(job);
  for (size_t cut = 0; cut < job.size(); ++cut) {
    Error error;
    // A cut that falls between two operators or lines still parses, so only failures are checked.
    // The length passed is the cut, not the size of the vector.
    if (!xlinspect::Parse(job.data(), cut, nullptr, &error)) {
      // Equality is allowed, since something missing at the end is reported at the end itself.
      EXPECT_LE(error.offset, cut);
    }
  }
  for (size_t at = 0; at < job.size(); ++at) {
    // 0xC0 and 0xC8 are value tags, 0xF9 a wide identifier and 0xFA a 4-byte data length, so
    // planting them changes how the bytes behind are read, for example as a huge length.
    for (int value : {0x00, 0x7F, 0xC0, 0xC8, 0xF9, 0xFA, 0xFF}) {
      // A new copy for each value, so exactly one position differs from the valid job.
      Bytes damaged = job;
      damaged[at] = static_cast<uint8_t>(value);
      Error error;
      // Some changes, such as another value in the image data, leave the job valid, so success is
      // accepted as well.
      if (!xlinspect::Parse(damaged, nullptr, &error)) {
        EXPECT_LE(error.offset, damaged.size());
      }
    }
  }
}

}  // namespace
