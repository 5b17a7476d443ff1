// Operator writers: their bytes from a reset cache, and what the state
// cache leaves out.

#include "xl/operators.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "xl_capture.h"

namespace {

using xltest::Bytes;
using xltest::Hex;

const BYTE kData[3] = {1, 2, 3};
// Names are passed as a count and a pointer, so these arrays carry no terminating zero.
const BYTE kAB[2] = {'A', 'B'};
const BYTE kArial[5] = {'A', 'r', 'i', 'a', 'l'};
const WORD kCodes[2] = {0x41, 0x42};
// One entry for each code in kCodes; the negative one must come out as FF FF.
const SHORT kSpacing[2] = {10, -1};
const WORD kDash[2] = {3, 4};
// The first two bytes are the payload length, low byte first: 03 00 announces the three bytes
// after it.
const BYTE kPass[5] = {0x03, 0x00, 0xAA, 0xBB, 0xCC};

// XL_BeginPage takes the custom page size as DWORDs that hold the bits of a float, not a converted
// number. 210.0f becomes 0x43520000, which the table shows as 00 00 52 43. Copying with memcpy
// reads the bits without breaking the aliasing rules, as a pointer cast would.
DWORD Bits(float f) {
  DWORD b;
  std::memcpy(&b, &f, 4);
  return b;
}

// Like the encoder's rows, with the expected return value added, because XL_PassThrough returns
// its payload length on success where the other rows return 0.
struct OpCase {
  const char* name;
  std::function<int(PDEV*)> write;
  const char* hex;
  int result;
};

// The bytes assume a reset state cache. In most rows a value comes first, then F8 with the
// attribute's number, and the operator byte closes the group: XL_SetPenWidth with 5 writes C1 05
// 00, F8 4B, 7A. Data that belongs to an operator follows after it, as FB 03 01 02 03 does in
// XL_ReadChar.
std::vector<OpCase> OperatorCases() {
  // Leaving an attribute out needs a value of its own, because 0 is a real setting: the row with
  // every attribute passes 0 twice near its end and expects C0 00 F8 34 and C0 00 F8 36.
  const DWORD omit = XL_OMIT;
  // Several rows fix what a writer does with its arguments. The first palette gets three bytes and
  // is filled with zeros to six. The page colour 0x103 keeps its low byte and becomes the text
  // QZPC=03. A padding of 4 writes the same bytes as 0, while 1 adds C0 01 F8 6E. A pattern size
  // of 3 by 0 is left out, and so is the page side when no duplex mode is given.
  return {
      {"SetColorSpace", [](PDEV* p) { return XL_SetColorSpace(p, 2); }, "C0 02 F8 03 6A", 0},
      {"SetColorSpacePalette", [](PDEV* p) { return XL_SetColorSpacePalette(p, 2, 8, 3, kData); },
       "C0 02 F8 03 C0 08 F8 02 C8 C0 06 01 02 03 00 00 00 F8 06 6A", 0},
      {"SetColorSpacePalette grey", [](PDEV* p) { return XL_SetColorSpacePalette(p, 1, 1, 2, kData); },
       "C0 01 F8 03 C0 01 F8 02 C8 C0 02 01 02 F8 06 6A", 0},
      {"SetNullBrush", [](PDEV* p) { return XL_SetNullBrush(p); }, "C0 00 F8 04 63", 0},
      {"SetBrushGray", [](PDEV* p) { return XL_SetBrushGray(p, 128); }, "C0 80 F8 09 63", 0},
      {"SetBrushRGB", [](PDEV* p) { return XL_SetBrushRGB(p, 1, 2, 3); }, "C8 C0 03 01 02 03 F8 0B 63", 0},
      {"SetNullPen", [](PDEV* p) { return XL_SetNullPen(p); }, "C0 00 F8 05 79", 0},
      {"SetPenGray", [](PDEV* p) { return XL_SetPenGray(p, 0); }, "C0 00 F8 09 79", 0},
      {"SetPenRGB", [](PDEV* p) { return XL_SetPenRGB(p, 255, 0, 0); }, "C8 C0 03 FF 00 00 F8 0B 79", 0},
      {"SetFillMode", [](PDEV* p) { return XL_SetFillMode(p, 1); }, "C0 01 F8 46 6E", 0},
      {"SetLineCap", [](PDEV* p) { return XL_SetLineCap(p, 2); }, "C0 02 F8 47 71", 0},
      {"SetLineJoin", [](PDEV* p) { return XL_SetLineJoin(p, 3); }, "C0 03 F8 48 72", 0},
      {"SetMiterLimit", [](PDEV* p) { return XL_SetMiterLimit(p, 10); }, "C1 0A 00 F8 49 73", 0},
      {"SetMiterLimitReal whole", [](PDEV* p) { return XL_SetMiterLimitReal(p, 10.0f); }, "C1 0A 00 F8 49 73", 0},
      {"SetMiterLimitReal", [](PDEV* p) { return XL_SetMiterLimitReal(p, 10.5f); }, "C5 00 00 28 41 F8 49 73", 0},
      {"SetSolidLine", [](PDEV* p) { return XL_SetSolidLine(p); }, "C0 00 F8 4E 70", 0},
      {"SetLineDash", [](PDEV* p) { return XL_SetLineDash(p, 2, kDash, 0); }, "C9 C0 02 03 00 04 00 F8 4A 70", 0},
      {"SetLineDash offset", [](PDEV* p) { return XL_SetLineDash(p, 2, kDash, 5); },
       "C9 C0 02 03 00 04 00 F8 4A C1 05 00 F8 43 70", 0},
      {"SetPenWidth", [](PDEV* p) { return XL_SetPenWidth(p, 5); }, "C1 05 00 F8 4B 7A", 0},
      {"SetClipReplace", [](PDEV* p) { return XL_SetClipReplace(p, 1); }, "C0 01 F8 53 62", 0},
      {"SetClipToPage", [](PDEV* p) { return XL_SetClipToPage(p); }, "69", 0},
      {"SetClipMode", [](PDEV* p) { return XL_SetClipMode(p, 0); }, "C0 00 F8 54 7F", 0},
      {"SetPaintTxMode", [](PDEV* p) { return XL_SetPaintTxMode(p, 1); }, "C0 01 F8 2D 78", 0},
      {"SetSourceTxMode", [](PDEV* p) { return XL_SetSourceTxMode(p, 0); }, "C0 00 F8 2D 7C", 0},
      {"SetROP", [](PDEV* p) { return XL_SetROP(p, 0xCC); }, "C0 CC F8 2C 7B", 0},
      {"SetFont", [](PDEV* p) { return XL_SetFont(p, 5, kArial, 12.0f, 277); },
       "C8 C0 05 41 72 69 61 6C F8 A8 C5 00 00 40 41 F8 A6 C1 15 01 F8 AA 6F", 0},
      {"SetCharAngle", [](PDEV* p) { return XL_SetCharAngle(p, 90); }, "C1 5A 00 F8 A1 64", 0},
      {"SetCharScale", [](PDEV* p) { return XL_SetCharScale(p, 1.0f, 2.0f); },
       "D5 00 00 80 3F 00 00 00 40 F8 A4 65", 0},
      {"SetCharShear", [](PDEV* p) { return XL_SetCharShear(p, 0.0f, 0.5f); },
       "D5 00 00 00 00 00 00 00 3F F8 A5 66", 0},
      {"SetCharBoldValue", [](PDEV* p) { return XL_SetCharBoldValue(p, 0.1f); }, "C5 CD CC CC 3D F8 B1 7D", 0},
      {"SetCharSubMode", [](PDEV* p) { return XL_SetCharSubMode(p, 1, kData); }, "C8 C0 01 01 F8 AC 81", 0},
      {"SetCharAttributes", [](PDEV* p) { return XL_SetCharAttributes(p, 1); }, "C0 01 F8 AD 56", 0},
      {"SelectBrushPattern", [](PDEV* p) { return XL_SelectBrushPattern(p, 7, 0, 0, 0, 0); }, "C3 07 00 F8 08 63",
       0},
      {"SelectBrushPattern placed", [](PDEV* p) { return XL_SelectBrushPattern(p, 7, 1, 2, 3, 4); },
       "C3 07 00 F8 08 D3 01 00 02 00 F8 0C D1 03 00 04 00 F8 0D 63", 0},
      {"SelectPenPattern one size", [](PDEV* p) { return XL_SelectPenPattern(p, -1, 0, 0, 3, 0); },
       "C3 FF FF F8 08 79", 0},
      {"SetCursor", [](PDEV* p) { return XL_SetCursor(p, 100, 200); }, "D0 64 C8 F8 4C 6B", 0},
      {"NewPath", [](PDEV* p) { return XL_NewPath(p); }, "85", 0},
      {"CloseSubPath", [](PDEV* p) { return XL_CloseSubPath(p); }, "84", 0},
      {"PaintPath", [](PDEV* p) { return XL_PaintPath(p); }, "86", 0},
      {"LineTo", [](PDEV* p) { return XL_LineTo(p, 1, 2); }, "D0 01 02 F8 45 9B", 0},
      {"Ellipse", [](PDEV* p) { return XL_Ellipse(p, 1, 2, 3, 4); }, "E0 01 02 03 04 F8 42 98", 0},
      {"Rectangle", [](PDEV* p) { return XL_Rectangle(p, 0, 0, 300, 1); }, "E3 00 00 00 00 2C 01 01 00 F8 42 A0",
       0},
      {"SetClipRect", [](PDEV* p) { return XL_SetClipRect(p, 0, 1, 2, 3, 4); }, "C0 00 F8 53 E0 01 02 03 04 F8 42 68",
       0},
      {"BeginRastPattern", [](PDEV* p) { return XL_BeginRastPattern(p, 0, 3, 8, 8, 16, 16, 1, 0); },
       "C0 00 F8 64 C0 03 F8 62 C1 08 00 F8 6C C1 08 00 F8 6B D1 10 00 10 00 F8 67 C3 01 00 F8 69 C0 00 F8 68 B3",
       0},
      {"ReadRastPattern", [](PDEV* p) { return XL_ReadRastPattern(p, 0, 8, 0, 0, 64); },
       "C1 00 00 F8 6D C1 08 00 F8 63 C0 00 F8 65 B4 FB 40", 0},
      {"ReadRastPattern padding 4", [](PDEV* p) { return XL_ReadRastPattern(p, 0, 8, 0, 4, 64); },
       "C1 00 00 F8 6D C1 08 00 F8 63 C0 00 F8 65 B4 FB 40", 0},
      {"ReadRastPatternData", [](PDEV* p) { return XL_ReadRastPatternData(p, 1, 1, 2, 1, 3, kData); },
       "C1 01 00 F8 6D C1 01 00 F8 63 C0 02 F8 65 C0 01 F8 6E B4 FB 03 01 02 03", 0},
      {"BeginImage", [](PDEV* p) { return XL_BeginImage(p, 1, 3, 100, 50, 200, 100); },
       "C0 01 F8 64 C0 03 F8 62 C1 64 00 F8 6C C1 32 00 F8 6B D1 C8 00 64 00 F8 67 B0", 0},
      {"ReadImage", [](PDEV* p) { return XL_ReadImage(p, 0, 50, 2, 1, 300); },
       "C1 00 00 F8 6D C1 32 00 F8 63 C0 02 F8 65 C0 01 F8 6E B1 FA 2C 01 00 00", 0},
      {"WriteImageData", [](PDEV* p) { return XL_WriteImageData(p, 3, kData); }, "01 02 03", 0},
      {"EndImage", [](PDEV* p) { return XL_EndImage(p); }, "B2", 0},
      {"BeginFontHeader", [](PDEV* p) { return XL_BeginFontHeader(p, 2, kAB); },
       "C8 C0 02 41 42 F8 A8 C0 00 F8 A9 4F", 0},
      {"ReadFontHeader", [](PDEV* p) { return XL_ReadFontHeader(p, 3, kData); }, "C1 03 00 F8 A7 50 FB 03 01 02 03",
       0},
      {"EndFontHeader", [](PDEV* p) { return XL_EndFontHeader(p); }, "51", 0},
      {"BeginChar", [](PDEV* p) { return XL_BeginChar(p, 2, kAB); }, "C8 C0 02 41 42 F8 A8 52", 0},
      {"ReadChar", [](PDEV* p) { return XL_ReadChar(p, 65, 3, kData); },
       "C1 41 00 F8 A2 C2 03 00 00 00 F8 A3 53 FB 03 01 02 03", 0},
      {"EndChar", [](PDEV* p) { return XL_EndChar(p); }, "54", 0},
      {"RemoveFont", [](PDEV* p) { return XL_RemoveFont(p, 2, kAB); }, "C8 C0 02 41 42 F8 A8 55", 0},
      {"Text", [](PDEV* p) { return XL_Text(p, 2, kCodes, FALSE, FALSE, nullptr, nullptr); },
       "C9 C0 02 41 00 42 00 F8 AB A8", 0},
      {"Text x spacing", [](PDEV* p) { return XL_Text(p, 2, kCodes, TRUE, FALSE, kSpacing, nullptr); },
       "C9 C0 02 41 00 42 00 F8 AB CB C0 02 0A 00 FF FF F8 AF A8", 0},
      {"Text y spacing", [](PDEV* p) { return XL_Text(p, 2, kCodes, FALSE, TRUE, nullptr, kSpacing); },
       "C9 C0 02 41 00 42 00 F8 AB CB C0 02 0A 00 FF FF F8 B0 A8", 0},
      {"SetPageDefaultCTM", [](PDEV* p) { return XL_SetPageDefaultCTM(p); }, "74", 0},
      {"SetPageOrigin", [](PDEV* p) { return XL_SetPageOrigin(p, 100, -1); }, "D3 64 00 FF FF F8 2A 75", 0},
      {"SetPageRotation", [](PDEV* p) { return XL_SetPageRotation(p, 450); }, "C3 5A 00 F8 29 76", 0},
      {"SetPageScale", [](PDEV* p) { return XL_SetPageScale(p, 3.0f, 3.0f); }, "D5 00 00 40 40 00 00 40 40 F8 2B 77",
       0},
      {"PushGS", [](PDEV* p) { return XL_PushGS(p); }, "61", 0},
      {"PopGS", [](PDEV* p) { return XL_PopGS(p); }, "60", 0},
      {"Comment", [](PDEV* p) { return XL_Comment(p, "Hi"); }, "C8 C0 02 48 69 F8 81 47", 0},
      {"CommentPageColor", [](PDEV* p) { return XL_CommentPageColor(p, 0x103); },
       "C8 C0 07 51 5A 50 43 3D 30 33 F8 81 47", 0},
      {"CommentSr", [](PDEV* p) { return XL_CommentSr(p, 1, 1); }, "C8 C0 07 51 5A 53 52 3D 30 35 F8 81 47", 0},
      {"CommentSr second", [](PDEV* p) { return XL_CommentSr(p, 0, 1); }, "C8 C0 07 51 5A 53 52 3D 30 34 F8 81 47",
       0},
      {"CommentCc", [](PDEV* p) { return XL_CommentCc(p); }, "C8 C0 07 51 5A 43 43 3D 30 30 F8 81 47", 0},
      {"CommentSn", [](PDEV* p) { return XL_CommentSn(p); }, "C8 C0 07 51 5A 53 4E 3D 30 30 F8 81 47", 0},
      {"BeginSession", [](PDEV* p) { return XL_BeginSession(p, 600, 600, 0, 3); },
       "D1 58 02 58 02 F8 89 C0 00 F8 86 C0 03 F8 8F 41", 0},
      {"EndSession", [](PDEV* p) { return XL_EndSession(p); }, "42", 0},
      {"OpenDataSource", [](PDEV* p) { return XL_OpenDataSource(p, 0, 1); }, "C0 00 F8 88 C0 01 F8 82 48", 0},
      {"CloseDataSource", [](PDEV* p) { return XL_CloseDataSource(p); }, "49", 0},
      {"BeginPage plain",
       [omit](PDEV* p) { return XL_BeginPage(p, 1, 1, 2, 0, 0, 0, "", omit, omit, omit, omit); },
       "C0 01 F8 28 C0 01 F8 26 C0 02 F8 25 43", 0},
      {"BeginPage custom size, every attribute",
       [omit](PDEV* p) {
         // The two sizes go out as a single real32 pair under F8 2F, and the two omitted arguments
         // leave no F8 26 or F8 25 in the output.
         return XL_BeginPage(p, 0, omit, omit, Bits(210.0f), Bits(297.0f), 1, "Plain", 3, 0, 1, 0);
       },
       "C0 00 F8 28 D5 00 00 52 43 00 80 94 43 F8 2F C0 01 F8 30 C8 C0 05 50 6C 61 69 6E F8 27 "
       "C0 03 F8 24 C0 00 F8 34 C0 01 F8 35 C0 00 F8 36 43",
       0},
      {"BeginPage side without duplex mode",
       [omit](PDEV* p) { return XL_BeginPage(p, 0, 0x8004, 2, 0, 0, 0, nullptr, omit, omit, omit, 1); },
       "C0 00 F8 28 C0 02 F8 25 43", 0},
      {"EndPage", [](PDEV* p) { return XL_EndPage(p, 0); }, "44", 0},
      {"EndPage copies", [](PDEV* p) { return XL_EndPage(p, 2); }, "C1 02 00 F8 31 44", 0},
      {"BeginStream", [](PDEV* p) { return XL_BeginStream(p, "MACRO"); }, "C8 C1 05 00 4D 41 43 52 4F F8 8B 5B", 0},
      {"ReadStream", [](PDEV* p) { return XL_ReadStream(p, 1000); }, "C2 E8 03 00 00 F8 8C 5C", 0},
      {"ExecStream", [](PDEV* p) { return XL_ExecStream(p, "MACRO"); }, "C8 C1 05 00 4D 41 43 52 4F F8 8B 5E", 0},
      {"PassThrough", [](PDEV* p) { return XL_PassThrough(p, 5, kPass); }, "BF FA 03 00 00 00 AA BB CC", 3},
      {"NoOp", [](PDEV* p) { return XL_NoOp(p); }, "", 0},
  };
}

// The fixture's state cache outlives a single call, so a test that compares complete operators has
// to reset it itself.
class Operators : public xltest::XlTest {};

TEST_F(Operators, EveryOperatorFromAResetCache) {
  for (const OpCase& c : OperatorCases()) {
    SCOPED_TRACE(c.name);
    // Without the reset a row could lose its bytes to the one before: XL_SetMiterLimit with 10 and
    // XL_SetMiterLimitReal with 10.0f follow each other and set the same limit.
    XL_ResetStateCache(&cache());
    EXPECT_EQ(c.result, c.write(pdev()));
    EXPECT_BYTES(c.hex, Take());
  }
}

// Cuts each operator at every byte, so that the failure falls in turn inside a value, an attribute
// number and the operator byte. XL_SetCursor has six bytes and is run with rooms 0 to 5; XL_NoOp
// has none and is not run.
TEST_F(Operators, AFailedWriteStopsEveryOperator) {
  for (const OpCase& c : OperatorCases()) {
    const size_t full = Hex(c.hex).size();
    for (DWORD room = 0; room < full; ++room) {
      SCOPED_TRACE(std::string(c.name) + ", room " + std::to_string(room));
      // The same row runs again for each room. A value remembered from an earlier run could make
      // the writer skip its output and return 0, and the stream would not fail.
      XL_ResetStateCache(&cache());
      cap_.FailAfter(room);
      // Failure is -1 for every row, including XL_PassThrough, whose success is a positive count.
      EXPECT_EQ(-1, c.write(pdev()));
      EXPECT_EQ(0u, cap_.WrittenAfterFailure());
      Take();
    }
  }
}

// Whole turns are taken off until the angle lies within -360 to 360, and the sign stays. 1081 goes
// through 721 and 361 to 1. The ends are part of the range, so 720 becomes 360 and not 0, which a
// plain remainder would give. For INT32_MIN the remainder is -128.
TEST_F(Operators, PageRotationIsBroughtIntoRange) {
  const struct {
    LONG in;
    SHORT out;
  } cases[] = {{450, 90}, {-361, -1}, {-720, -360}, {361, 1}, {720, 360}, {360, 360}, {-360, -360},
               {0, 0},    {1081, 1}, {-1081, -1},  {INT32_MIN, -128}};
  // The cache is not reset here. 720 and 360 follow each other and both give 360, yet six bytes
  // are expected from each, so a repeated rotation must still be written.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    ASSERT_EQ(0, XL_SetPageRotation(pdev(), c.in));
    Bytes out = Take();
    // Tag C3, two bytes of angle, F8 29 and the operator 76 make six. The check also guards the
    // indexing below.
    ASSERT_EQ(6u, out.size());
    // The low byte comes first. The cast brings back the sign: FF FF joins to 65535 and turns into
    // -1.
    EXPECT_EQ(c.out, static_cast<SHORT>(out[1] | (out[2] << 8)));
  }
}

TEST_F(Operators, PassThroughRefusesInputsThatDoNotHoldTheirLength) {
  // Announces four bytes, but only three follow the prefix when the input length is 5.
  const BYTE four[5] = {0x04, 0x00, 1, 2, 3};
  // A length of zero is refused even though a byte follows it.
  const BYTE zero[3] = {0x00, 0x00, 1};
  EXPECT_EQ(-1, XL_PassThrough(pdev(), 5, four));
  EXPECT_EQ(-1, XL_PassThrough(pdev(), 3, zero));
  // One byte cannot hold the two-byte length, so the call must fail before reading it.
  EXPECT_EQ(-1, XL_PassThrough(pdev(), 1, four));
  EXPECT_EQ(-1, XL_PassThrough(pdev(), 5, nullptr));
  EXPECT_TRUE(Take().empty());
  // 300 bytes still go with the four-byte length.
  Bytes in(302, 0x11);
  // 2C 01 is 0x012C, or 300, which with the two prefix bytes makes the 302 bytes passed in.
  in[0] = 0x2C;
  in[1] = 0x01;
  // The result counts the payload without its prefix.
  EXPECT_EQ(300, XL_PassThrough(pdev(), 302, in.data()));
  Bytes out = Take();
  // The prefix is not copied to the stream: BF, FA and a four-byte length make six bytes, followed
  // by the 300 of payload.
  ASSERT_EQ(306u, out.size());
  EXPECT_BYTES("BF FA 2C 01 00 00", Bytes(out.begin(), out.begin() + 6));
}

// An array header for a count of 0 would normally be C8 C0 00. Stream names use the uint16 form C1
// at any length, so even the empty name has a count of two bytes.
TEST_F(Operators, StreamNamesAlwaysCarryA16BitCount) {
  ASSERT_EQ(0, XL_BeginStream(pdev(), ""));
  EXPECT_BYTES("C8 C1 00 00 F8 8B 5B", Take());
}

TEST_F(Operators, UnexpressibleArgumentsWriteNothing) {
  Bytes big(70000, 'a');
  // The zero ends the string at 69999 characters, still more than a 16-bit count can hold.
  big.back() = 0;
  EXPECT_EQ(-1, XL_Comment(pdev(), reinterpret_cast<const char*>(big.data())));
  // The header length is a uint16 attribute, so 65535 is the largest that fits.
  EXPECT_EQ(-1, XL_ReadFontHeader(pdev(), 65536, big.data()));
  // The x spacing is asked for without an array. The codes are written ahead of the spacing, so
  // the null has to be noticed before the first byte goes out.
  EXPECT_EQ(-1, XL_Text(pdev(), 2, kCodes, TRUE, FALSE, nullptr, nullptr));
  EXPECT_EQ(-1, XL_SetFont(pdev(), 3, nullptr, 1.0f, 0));
  // Covers the four calls together, since the stream is not emptied between them.
  EXPECT_TRUE(Take().empty());
}

}  // namespace
