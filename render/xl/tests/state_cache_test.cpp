// What the state cache leaves out, and when it must write again.

#include "xl/state_cache.h"

#include <functional>
#include <string>
#include <vector>

#include "xl/operators.h"
#include "xl_capture.h"

namespace {

using xltest::Bytes;
using xltest::Hex;

// These names have no terminating zero, so every call passes the length beside the pointer, 5 or
// 7.
const BYTE kArial[5] = {'A', 'r', 'i', 'a', 'l'};
const BYTE kCour[7] = {'C', 'o', 'u', 'r', 'i', 'e', 'r'};
const WORD kCode[1] = {0x41};
// The two dashes differ only in their last value, as the two palettes do, so a comparison that
// stops early would take one for the other.
const WORD kDashA[2] = {3, 4};
const WORD kDashB[2] = {3, 5};
const BYTE kSubA[2] = {1, 9};
const BYTE kSubB[2] = {2, 9};
const BYTE kPal[3] = {1, 2, 3};
const BYTE kPal2[3] = {1, 2, 4};

// gtest builds a new fixture object for each test, so every test starts with its own PDEV and a
// freshly reset cache. A loop inside a test shares that one PDEV and has to reset the cache
// itself.
class StateCache : public xltest::XlTest {
 protected:
  // Marks the font state known, as a Text operator does.
  void Text() {
    // A failed ASSERT here leaves only this helper, not the test that called it. The Take() after
    // it drops the text bytes, so the caller's next Take() holds nothing but the setter under
    // test.
    ASSERT_EQ(0, XL_Text(pdev(), 1, kCode, FALSE, FALSE, nullptr, nullptr));
    Take();
  }
};

// Every cached setter: the same value again writes nothing, another value
// writes again, and so does the first value after a reset.
struct SkipCase {
  // Goes into the trace of a failure, since all cases run through the same few assertions.
  const char* name;
  // Returns 0 on success, as the XL setters do. It must write something right after a reset,
  // because both tests below expect output from it at that point.
  std::function<int(PDEV*)> a;
  // Has to replace the same cached state as a, with another value or another kind, or the return
  // to a would rightly be skipped.
  std::function<int(PDEV*)> b;
  // While the font state is unknown the font setters write each time, so the repeat of a would not
  // be skipped without a Text() first.
  bool font;  // needs the font state known to skip
};

// Some pairs differ in kind and not in number: null brush against grey 0, null pen against RGB 0 0
// 0, and RGB 9 9 9 against grey 9. A cache that compared only the numbers would fail on them. For
// the char angle and scale, a is not the default: once the font state is known, angle 0 and scale
// 1 count as already held, and a first call with them would write nothing.
std::vector<SkipCase> SkipCases() {
  return {
      {"colour space", [](PDEV* p) { return XL_SetColorSpace(p, 1); }, [](PDEV* p) { return XL_SetColorSpace(p, 2); },
       false},
      {"palette", [](PDEV* p) { return XL_SetColorSpacePalette(p, 2, 8, 3, kPal); },
       [](PDEV* p) { return XL_SetColorSpacePalette(p, 2, 8, 3, kPal2); }, false},
      {"palette depth", [](PDEV* p) { return XL_SetColorSpacePalette(p, 2, 8, 3, kPal); },
       [](PDEV* p) { return XL_SetColorSpacePalette(p, 2, 1, 3, kPal); }, false},
      {"null brush", [](PDEV* p) { return XL_SetNullBrush(p); }, [](PDEV* p) { return XL_SetBrushGray(p, 0); },
       false},
      {"brush grey", [](PDEV* p) { return XL_SetBrushGray(p, 128); }, [](PDEV* p) { return XL_SetBrushGray(p, 129); },
       false},
      {"brush RGB", [](PDEV* p) { return XL_SetBrushRGB(p, 1, 2, 3); },
       [](PDEV* p) { return XL_SetBrushRGB(p, 1, 2, 4); }, false},
      {"null pen", [](PDEV* p) { return XL_SetNullPen(p); }, [](PDEV* p) { return XL_SetPenRGB(p, 0, 0, 0); }, false},
      {"pen grey", [](PDEV* p) { return XL_SetPenGray(p, 7); }, [](PDEV* p) { return XL_SetPenGray(p, 8); }, false},
      {"pen RGB", [](PDEV* p) { return XL_SetPenRGB(p, 9, 9, 9); }, [](PDEV* p) { return XL_SetPenGray(p, 9); },
       false},
      {"fill mode", [](PDEV* p) { return XL_SetFillMode(p, 0); }, [](PDEV* p) { return XL_SetFillMode(p, 1); }, false},
      {"line cap", [](PDEV* p) { return XL_SetLineCap(p, 0); }, [](PDEV* p) { return XL_SetLineCap(p, 1); }, false},
      {"line join", [](PDEV* p) { return XL_SetLineJoin(p, 0); }, [](PDEV* p) { return XL_SetLineJoin(p, 1); },
       false},
      {"miter limit", [](PDEV* p) { return XL_SetMiterLimit(p, 10); }, [](PDEV* p) { return XL_SetMiterLimit(p, 11); },
       false},
      {"real miter limit", [](PDEV* p) { return XL_SetMiterLimitReal(p, 2.5f); },
       [](PDEV* p) { return XL_SetMiterLimit(p, 65535); }, false},
      {"solid line", [](PDEV* p) { return XL_SetSolidLine(p); },
       [](PDEV* p) { return XL_SetLineDash(p, 2, kDashA, 0); }, false},
      {"dash", [](PDEV* p) { return XL_SetLineDash(p, 2, kDashA, 0); },
       [](PDEV* p) { return XL_SetLineDash(p, 2, kDashB, 0); }, false},
      {"dash offset", [](PDEV* p) { return XL_SetLineDash(p, 2, kDashA, 0); },
       [](PDEV* p) { return XL_SetLineDash(p, 2, kDashA, 1); }, false},
      {"pen width", [](PDEV* p) { return XL_SetPenWidth(p, 4); }, [](PDEV* p) { return XL_SetPenWidth(p, 5); },
       false},
      {"clip to page", [](PDEV* p) { return XL_SetClipToPage(p); },
       [](PDEV* p) { return XL_SetClipRect(p, 0, 0, 0, 10, 10); }, false},
      {"clip rectangle", [](PDEV* p) { return XL_SetClipRect(p, 0, 0, 0, 10, 10); },
       [](PDEV* p) { return XL_SetClipRect(p, 1, 0, 0, 10, 10); }, false},
      {"clip mode", [](PDEV* p) { return XL_SetClipMode(p, 0); }, [](PDEV* p) { return XL_SetClipMode(p, 1); }, false},
      {"paint transfer mode", [](PDEV* p) { return XL_SetPaintTxMode(p, 0); },
       [](PDEV* p) { return XL_SetPaintTxMode(p, 1); }, false},
      {"source transfer mode", [](PDEV* p) { return XL_SetSourceTxMode(p, 0); },
       [](PDEV* p) { return XL_SetSourceTxMode(p, 1); }, false},
      {"ROP", [](PDEV* p) { return XL_SetROP(p, 0xCC); }, [](PDEV* p) { return XL_SetROP(p, 0xF0); }, false},
      {"font", [](PDEV* p) { return XL_SetFont(p, 5, kArial, 12.0f, 277); },
       [](PDEV* p) { return XL_SetFont(p, 7, kCour, 12.0f, 277); }, true},
      {"font size", [](PDEV* p) { return XL_SetFont(p, 5, kArial, 12.0f, 277); },
       [](PDEV* p) { return XL_SetFont(p, 5, kArial, 10.0f, 277); }, true},
      {"symbol set", [](PDEV* p) { return XL_SetFont(p, 5, kArial, 12.0f, 277); },
       [](PDEV* p) { return XL_SetFont(p, 5, kArial, 12.0f, 14); }, true},
      {"char angle", [](PDEV* p) { return XL_SetCharAngle(p, 90); }, [](PDEV* p) { return XL_SetCharAngle(p, 0); },
       true},
      {"char scale", [](PDEV* p) { return XL_SetCharScale(p, 2.0f, 1.0f); },
       [](PDEV* p) { return XL_SetCharScale(p, 1.0f, 1.0f); }, true},
      {"char shear", [](PDEV* p) { return XL_SetCharShear(p, 0.5f, 0.0f); },
       [](PDEV* p) { return XL_SetCharShear(p, 0.0f, 0.0f); }, true},
      {"bold value", [](PDEV* p) { return XL_SetCharBoldValue(p, 0.1f); },
       [](PDEV* p) { return XL_SetCharBoldValue(p, 0.0f); }, true},
      {"substitution", [](PDEV* p) { return XL_SetCharSubMode(p, 2, kSubA); },
       [](PDEV* p) { return XL_SetCharSubMode(p, 2, kSubB); }, true},
      {"writing mode", [](PDEV* p) { return XL_SetCharAttributes(p, 1); },
       [](PDEV* p) { return XL_SetCharAttributes(p, 0); }, true},
  };
}

// Runs each pair through the sequence a, a, b, a, reset, a and looks at the output after each
// call. Only the second call may be silent.
TEST_F(StateCache, SameValueIsSkippedOtherValueWritten) {
  for (const SkipCase& c : SkipCases()) {
    SCOPED_TRACE(c.name);
    // The cases share one PDEV, so what the case before left in the cache must go first.
    XL_ResetStateCache(&cache());
    if (c.font) {
      Text();
    }
    ASSERT_EQ(0, c.a(pdev()));
    // Take() also moves the read position on, so the check after the repeat sees the repeat alone.
    const Bytes first = Take();
    EXPECT_FALSE(first.empty());
    ASSERT_EQ(0, c.a(pdev()));
    EXPECT_TRUE(Take().empty()) << "repeated value written";
    ASSERT_EQ(0, c.b(pdev()));
    EXPECT_FALSE(Take().empty()) << "changed value skipped";
    // The cache holds just the value in force, not those before it. After b the device no longer
    // has a, so a must be written again.
    ASSERT_EQ(0, c.a(pdev()));
    EXPECT_FALSE(Take().empty()) << "previous value skipped after a change";
    // The cache holds a at this point. Without the reset the last call would be skipped.
    XL_ResetStateCache(&cache());
    if (c.font) {
      Text();
    }
    ASSERT_EQ(0, c.a(pdev()));
    EXPECT_FALSE(Take().empty()) << "value skipped after a reset";
  }
}

// A value is cached only once it was written whole: a failed write leaves
// the cache as it was, and the retry writes the value.
TEST_F(StateCache, AFailedSettingIsWrittenAgain) {
  // Each case runs with three amounts of room, so the write breaks off at different places. A grey
  // brush takes five bytes, C0 80 F8 09 63, and fails with all three. A clip to the page is the
  // single byte 69 and fits into room 1 and room 4.
  for (const SkipCase& c : SkipCases()) {
    for (DWORD room : {0u, 1u, 4u}) {
      SCOPED_TRACE(std::string(c.name) + ", room " + std::to_string(room));
      XL_ResetStateCache(&cache());
      if (c.font) {
        Text();
      }
      // Puts another value in force first, so that a really has something to write when the stream
      // fails.
      ASSERT_EQ(0, c.b(pdev()));
      Take();
      cap_.FailAfter(room);
      // Success means that all bytes fitted, which leaves no failure to test. The next round
      // resets the cache, so the value cached here does no harm.
      if (c.a(pdev()) == 0) {
        cap_.Disarm();  // the setting was shorter than the room
        continue;
      }
      // Take() calls Disarm(), which throws away the half-written bytes and restores the file
      // sink. Without it the retry would run into the same refusing sink.
      Take();
      // Had the failed call stored a in the cache, this one would return 0 and write nothing.
      ASSERT_EQ(0, c.a(pdev()));
      EXPECT_FALSE(Take().empty()) << "the retry after a failure was skipped";
    }
  }
}

// The grey level 128 is the 80 in the expected bytes. Two calls give one copy of them.
TEST_F(StateCache, GreyBrushTwiceOnceUntilTheColourSpaceChanges) {
  ASSERT_EQ(0, XL_SetBrushGray(pdev(), 128));
  ASSERT_EQ(0, XL_SetBrushGray(pdev(), 128));
  EXPECT_BYTES("C0 80 F8 09 63", Take());
  ASSERT_EQ(0, XL_SetColorSpace(pdev(), 1));
  // The brush was cached under the old colour space. The change made it unknown, so the same 128
  // follows the new space in the output.
  ASSERT_EQ(0, XL_SetBrushGray(pdev(), 128));
  EXPECT_BYTES("C0 01 F8 03 6A C0 80 F8 09 63", Take());
  // The same colour space again changes nothing.
  ASSERT_EQ(0, XL_SetColorSpace(pdev(), 1));
  // A skipped colour space must leave the brush alone. If it cleared the brush all the same, five
  // bytes would appear here.
  ASSERT_EQ(0, XL_SetBrushGray(pdev(), 128));
  EXPECT_TRUE(Take().empty());
}

// Goes through the palette form of the setter, which has to forget the pen just as the plain form
// forgets the brush in the test above.
TEST_F(StateCache, NewColourSpaceMakesThePenUnknownToo) {
  ASSERT_EQ(0, XL_SetColorSpace(pdev(), 2));
  ASSERT_EQ(0, XL_SetPenRGB(pdev(), 1, 2, 3));
  Take();
  // Both the space number and the palette change here. The bytes are dropped, because only the pen
  // that follows matters.
  ASSERT_EQ(0, XL_SetColorSpacePalette(pdev(), 1, 8, 3, kPal));
  Take();
  ASSERT_EQ(0, XL_SetPenRGB(pdev(), 1, 2, 3));
  EXPECT_FALSE(Take().empty());
}

// The space number is 2 both times, so comparing it alone would skip the plain call and leave the
// palette in force on the device.
TEST_F(StateCache, ColourSpaceWithoutPaletteIsWrittenWhileAPaletteIsInForce) {
  ASSERT_EQ(0, XL_SetColorSpacePalette(pdev(), 2, 8, 3, kPal));
  Take();
  ASSERT_EQ(0, XL_SetColorSpace(pdev(), 2));
  EXPECT_BYTES("C0 02 F8 03 6A", Take());
  // The call before took the palette out of the cached state as well, so now the plain space 2
  // matches.
  ASSERT_EQ(0, XL_SetColorSpace(pdev(), 2));
  EXPECT_TRUE(Take().empty());
}

TEST_F(StateCache, PalettesArePaddedToTheirTableSize) {
  // Space 2 pads to 6, 48 or 768 bytes, which is 2, 16 or 256 entries of three bytes. Spaces 1 and
  // 3 use one byte per entry. The lengths sit on a table size or just past it: 6 stays 6, while 7
  // goes up to 48. Length 0 still gives a table, six zero bytes.
  const struct {
    BYTE space;
    DWORD length;
    DWORD padded;
  } cases[] = {{2, 0, 6},     {2, 6, 6},    {2, 7, 48},    {2, 48, 48},  {2, 49, 768},
               {2, 768, 768}, {1, 1, 2},    {1, 3, 16},    {1, 16, 16},  {1, 17, 256},
               {1, 256, 256}, {3, 255, 256}};
  Bytes palette(768);
  // The values run from 1 to 251 and are never 0, so a padding byte cannot pass for a palette
  // byte. The period of 251 also shows up data shifted by 256.
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<BYTE>(i % 251 + 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.space) + "/" + std::to_string(c.length));
    XL_ResetStateCache(&cache());
    ASSERT_EQ(0, XL_SetColorSpacePalette(pdev(), c.space, 8, c.length, palette.data()));
    const Bytes out = Take();
    // Used for its size only. The byte at index 1 is the colour space, which differs from case to
    // case and is checked by itself below.
    const Bytes head = Hex("C0 00 F8 03 C0 08 F8 02");
    // The count is a tag and a value: C0 30 for 48 takes two bytes, while 256 no longer fits one
    // byte and takes three.
    const size_t countBytes = c.padded < 256 ? 2 : 3;
    // The 1 stands for the C8 before the count, the 3 for the closing F8 06 6A. A table of 6 bytes
    // gives 8 + 1 + 2 + 6 + 3 = 20, one of 768 gives 783.
    ASSERT_EQ(head.size() + 1 + countBytes + c.padded + 3, out.size());
    EXPECT_EQ(c.space, out[1]);
    const size_t data = head.size() + 1 + countBytes;
    for (size_t i = 0; i < c.padded; ++i) {
      // The source array goes on with non-zero bytes after c.length, so a setter that read too far
      // would fail here.
      ASSERT_EQ(i < c.length ? palette[i] : 0, out[data + i]) << i;
    }
    EXPECT_BYTES("F8 06 6A", Bytes(out.end() - 3, out.end()));
  }
}

TEST_F(StateCache, RgbPaletteOfSevenBytesAndTooLongPalettes) {
  const BYTE seven[7] = {1, 2, 3, 4, 5, 6, 7};
  ASSERT_EQ(0, XL_SetColorSpacePalette(pdev(), 2, 8, 7, seven));
  Bytes out = Take();
  // C0 02 F8 03 C0 08 F8 02 C8 C0 30, 48 bytes, F8 06 6A
  ASSERT_EQ(11u + 48u + 3u, out.size());
  // 30 is 48 in hexadecimal: the count tells the padded size, not the 7 bytes given.
  EXPECT_BYTES("C8 C0 30", Bytes(out.begin() + 8, out.begin() + 11));
  EXPECT_EQ(Bytes(seven, seven + 7), Bytes(out.begin() + 11, out.begin() + 18));
  // 48 - 7 leaves 41 zero bytes, from offset 18 up to 59, where the closing three bytes start.
  EXPECT_EQ(Bytes(41, 0), Bytes(out.begin() + 18, out.begin() + 59));

  // One byte above the largest table of each space: 768 for space 2 and 256 for space 1. Such a
  // palette is refused with -1 before anything is written, not cut short.
  Bytes big(769, 1);
  EXPECT_EQ(-1, XL_SetColorSpacePalette(pdev(), 2, 8, 769, big.data()));
  EXPECT_EQ(-1, XL_SetColorSpacePalette(pdev(), 1, 8, 257, big.data()));
  EXPECT_TRUE(Take().empty());
  // The palette in force is still the one written.
  ASSERT_EQ(0, XL_SetColorSpacePalette(pdev(), 2, 8, 7, seven));
  EXPECT_TRUE(Take().empty());
}

// A reset leaves the clip unknown, not at the whole page, so the first call has to write.
TEST_F(StateCache, ClipToPageAfterResetIsWrittenOnce) {
  ASSERT_EQ(0, XL_SetClipToPage(pdev()));
  ASSERT_EQ(0, XL_SetClipToPage(pdev()));
  EXPECT_BYTES("69", Take());
}

TEST_F(StateCache, ClipReplaceMakesTheClipToPageNecessary) {
  ASSERT_EQ(0, XL_SetClipToPage(pdev()));
  // Clip replace is not cached itself, so both calls write C0 00 F8 53 62. It also makes the
  // cached clip unknown, which is why the closing 69 appears a second time.
  ASSERT_EQ(0, XL_SetClipReplace(pdev(), 0));
  ASSERT_EQ(0, XL_SetClipReplace(pdev(), 0));
  ASSERT_EQ(0, XL_SetClipToPage(pdev()));
  EXPECT_BYTES("69 C0 00 F8 53 62 C0 00 F8 53 62 69", Take());
}

// The same rectangle numbers cover another area once the transform has changed, so the cached
// rectangle may not be matched after it.
TEST_F(StateCache, PageTransformsMakeTheClipRectangleUnknown) {
  // Even a move of the origin by 0, 0 makes the rectangle unknown: the call counts, not its
  // values.
  const std::vector<std::function<int(PDEV*)>> transforms = {
      [](PDEV* p) { return XL_SetPageScale(p, 2.0f, 2.0f); },
      [](PDEV* p) { return XL_SetPageOrigin(p, 1, 1); },
      [](PDEV* p) { return XL_SetPageRotation(p, 90); },
      [](PDEV* p) { return XL_SetPageDefaultCTM(p); },
      [](PDEV* p) { return XL_MovePageOrigin(p, 0, 0); },
      [](PDEV* p) { return XL_SetCursor(p, 40000, 0); },  // through its temporary transform
  };
  for (size_t i = 0; i < transforms.size(); ++i) {
    SCOPED_TRACE(i);
    XL_ResetStateCache(&cache());
    ASSERT_EQ(0, XL_SetClipRect(pdev(), 0, 10, 10, 100, 100));
    // The repeat shows that the rectangle was cached at all. Without it the later rewrite would
    // prove nothing.
    ASSERT_EQ(0, XL_SetClipRect(pdev(), 0, 10, 10, 100, 100));
    EXPECT_BYTES("C0 00 F8 53 E0 0A 0A 64 64 F8 42 68", Take());
    ASSERT_EQ(0, transforms[i](pdev()));
    // Drops the transform's own bytes, so the last comparison sees the rectangle alone.
    Take();
    ASSERT_EQ(0, XL_SetClipRect(pdev(), 0, 10, 10, 100, 100));
    EXPECT_BYTES("C0 00 F8 53 E0 0A 0A 64 64 F8 42 68", Take());
  }
  // A clip to the whole page stays known through a transform.
  XL_ResetStateCache(&cache());
  // This clip carries no coordinates, so a scale cannot change what it means.
  ASSERT_EQ(0, XL_SetClipToPage(pdev()));
  ASSERT_EQ(0, XL_SetPageScale(pdev(), 2.0f, 2.0f));
  Take();
  ASSERT_EQ(0, XL_SetClipToPage(pdev()));
  EXPECT_TRUE(Take().empty());
}

// 140000 does not fit into 16 bits. Whatever is written for it, the repeat must match by the
// coordinates the caller passed.
TEST_F(StateCache, FarClipRectangleIsCachedAsGiven) {
  ASSERT_EQ(0, XL_SetClipRect(pdev(), 0, 0, 0, 140000, 10));
  EXPECT_FALSE(Take().empty());
  ASSERT_EQ(0, XL_SetClipRect(pdev(), 0, 0, 0, 140000, 10));
  EXPECT_TRUE(Take().empty());
}

TEST_F(StateCache, FontIsWrittenAgainUntilATextOperator) {
  ASSERT_EQ(0, XL_SetFont(pdev(), 5, kArial, 12.0f, 277));
  // Kept so that the later calls can be compared byte for byte, not just for being non-empty.
  const Bytes once = Take();
  ASSERT_EQ(0, XL_SetFont(pdev(), 5, kArial, 12.0f, 277));
  EXPECT_EQ(once, Take());
  // Text makes the font state known and keeps the cached font, so the same font is skipped from
  // here on.
  Text();
  ASSERT_EQ(0, XL_SetFont(pdev(), 5, kArial, 12.0f, 277));
  EXPECT_TRUE(Take().empty());
  // The font part alone can be made unknown again.
  XL_ResetFontCache(&cache());
  ASSERT_EQ(0, XL_SetFont(pdev(), 5, kArial, 12.0f, 277));
  EXPECT_EQ(once, Take());
}

TEST_F(StateCache, FontNameTooLongToKeepIsAlwaysWritten) {
  // One buffer serves both lengths: 98 uses all of it, 97 its first part.
  Bytes name(98, 'N');
  ASSERT_EQ(0, XL_SetFont(pdev(), 98, name.data(), 12.0f, 277));
  Take();
  // With the font state known, the length of the name is the only reason left to write the font
  // again.
  Text();
  ASSERT_EQ(0, XL_SetFont(pdev(), 98, name.data(), 12.0f, 277));
  EXPECT_FALSE(Take().empty());
  // 97 characters are kept.
  Text();
  ASSERT_EQ(0, XL_SetFont(pdev(), 97, name.data(), 12.0f, 277));
  Take();
  // Makes the font state known after the shorter name was set, so the skip below rests on the kept
  // name.
  Text();
  ASSERT_EQ(0, XL_SetFont(pdev(), 97, name.data(), 12.0f, 277));
  EXPECT_TRUE(Take().empty());
}

TEST_F(StateCache, CharScaleAndShearRepeatTheCachedAngle) {
  Text();
  // 90 is the 5A 00 at the end of both expected strings. Scale and shear each write their own
  // value first, here 2.0 and 1.0 or 0.5 and 0.0 as little-endian floats, and then the angle from
  // the cache.
  ASSERT_EQ(0, XL_SetCharAngle(pdev(), 90));
  Take();
  ASSERT_EQ(0, XL_SetCharScale(pdev(), 2.0f, 1.0f));
  EXPECT_BYTES("D5 00 00 00 40 00 00 80 3F F8 A4 65 C1 5A 00 F8 A1 64", Take());
  ASSERT_EQ(0, XL_SetCharShear(pdev(), 0.5f, 0.0f));
  EXPECT_BYTES("D5 00 00 00 3F 00 00 00 00 F8 A5 66 C1 5A 00 F8 A1 64", Take());
}

TEST_F(StateCache, FontDefaultsAfterAReset) {
  // The reset sets real defaults next to the unknown mark. While the mark stands they are not
  // trusted, and Text() lifts it without changing them.
  EXPECT_EQ(1u, cache().fontUnknown);
  EXPECT_STREQ("No Font", cache().fontName);
  EXPECT_EQ(1.0f, cache().charScaleX);
  EXPECT_EQ(1.0f, cache().charScaleY);
  Text();
  // The defaults count as what the device holds once the state is known.
  ASSERT_EQ(0, XL_SetCharScale(pdev(), 1.0f, 1.0f));
  ASSERT_EQ(0, XL_SetCharAngle(pdev(), 0));
  EXPECT_TRUE(Take().empty());
}

TEST_F(StateCache, DashesBeyondTwentyValuesAreWrittenEveryTime) {
  // Twenty dash values are the most the cache keeps. The list of 25 is therefore written twice,
  // while the list of 20 is skipped on its repeat.
  std::vector<WORD> dash25(25, 7), dash20(20, 7);
  ASSERT_EQ(0, XL_SetLineDash(pdev(), 25, dash25.data(), 0));
  EXPECT_FALSE(Take().empty());
  ASSERT_EQ(0, XL_SetLineDash(pdev(), 25, dash25.data(), 0));
  EXPECT_FALSE(Take().empty());
  ASSERT_EQ(0, XL_SetLineDash(pdev(), 20, dash20.data(), 0));
  EXPECT_FALSE(Take().empty());
  ASSERT_EQ(0, XL_SetLineDash(pdev(), 20, dash20.data(), 0));
  EXPECT_TRUE(Take().empty());
  // Changes the last value of a full list, so the comparison has to reach all twenty.
  dash20[19] = 8;
  ASSERT_EQ(0, XL_SetLineDash(pdev(), 20, dash20.data(), 0));
  EXPECT_FALSE(Take().empty());
}

TEST_F(StateCache, EmptyDashIsASolidLine) {
  // A count of 0 allows a null pointer. The call leaves the same cached state as XL_SetSolidLine,
  // so the second call adds nothing to the output.
  ASSERT_EQ(0, XL_SetLineDash(pdev(), 0, nullptr, 0));
  ASSERT_EQ(0, XL_SetSolidLine(pdev()));
  EXPECT_BYTES("C0 00 F8 4E 70", Take());
}

TEST_F(StateCache, MiterLimitFormsDoNotStandForEachOther) {
  // A whole real limit goes out in the 16-bit form, 0A 00 for 10, and is cached as such. That is
  // why the integer 10 after it is skipped.
  ASSERT_EQ(0, XL_SetMiterLimitReal(pdev(), 10.0f));
  EXPECT_BYTES("C1 0A 00 F8 49 73", Take());
  ASSERT_EQ(0, XL_SetMiterLimit(pdev(), 10));
  EXPECT_TRUE(Take().empty());
  // 10.5 has a fraction and needs the float form, 00 00 28 41.
  ASSERT_EQ(0, XL_SetMiterLimitReal(pdev(), 10.5f));
  EXPECT_BYTES("C5 00 00 28 41 F8 49 73", Take());
  // 65535 marks the real limit in force; the 16-bit 65535 is another limit.
  ASSERT_EQ(0, XL_SetMiterLimit(pdev(), 65535));
  EXPECT_BYTES("C1 FF FF F8 49 73", Take());
  // Negative, so it goes out as a float although it is whole. It equals the value a reset gives
  // miterLimitReal and is written all the same.
  ASSERT_EQ(0, XL_SetMiterLimitReal(pdev(), -1.0f));
  EXPECT_BYTES("C5 00 00 80 BF F8 49 73", Take());
}

// The definition starts zeroed, so it has no palette and its origin is 0, 0 until a test sets
// them. It only points at data, which must outlive it.
XL_PATTERN_DEF Pattern(const BYTE* data, DWORD length) {
  XL_PATTERN_DEF d{};
  d.colorSpace = 1;
  d.colorMapping = 1;
  d.colorDepth = 0;
  d.sourceWidth = 8;
  d.sourceHeight = 2;
  d.destWidth = 8;
  d.destHeight = 2;
  d.patternId = 5;
  d.persistence = 0;
  d.compression = 0;
  d.padding = 4;
  d.dataLength = length;
  d.data = data;
  return d;
}

TEST_F(StateCache, PatternBrushIsDefinedSelectedAndCached) {
  const BYTE data[2] = {0xAA, 0x55};
  XL_PATTERN_DEF d = Pattern(data, 2);
  // One call writes three things in order: the colour space, the pattern with its data, and the
  // selection of pattern 5 as brush.
  ASSERT_EQ(0, XL_SetBrushPattern(pdev(), &d));
  EXPECT_BYTES(
      "C0 01 F8 03 6A "                                                      // SetColorSpace
      "C0 01 F8 64 C0 00 F8 62 C1 08 00 F8 6C C1 02 00 F8 6B D1 08 00 02 00 F8 67 C3 05 00 F8 69 C0 00 F8 68 B3 "
      "C1 00 00 F8 6D C1 02 00 F8 63 C0 00 F8 65 B4 FB 02 AA 55 "            // ReadRastPattern and data
      "B5 "                                                                  // EndRastPattern
      "C3 05 00 F8 08 63",                                                   // SetBrushSource
      Take());
  ASSERT_EQ(0, XL_SetBrushPattern(pdev(), &d));
  EXPECT_TRUE(Take().empty());

  // Placed elsewhere, it is another pattern.
  d.originX = 4;
  // The 13 bytes at the end are the selection, now with D3 04 00 00 00 F8 0C for the origin 4, 0.
  ASSERT_EQ(0, XL_SetBrushPattern(pdev(), &d));
  Bytes out = Take();
  EXPECT_BYTES("C3 05 00 F8 08 D3 04 00 00 00 F8 0C 63", Bytes(out.end() - 13, out.end()));

  // The pen has its own pattern.
  ASSERT_EQ(0, XL_SetPenPattern(pdev(), &d));
  out = Take();
  EXPECT_BYTES("C3 05 00 F8 08 D3 04 00 00 00 F8 0C 79", Bytes(out.end() - 13, out.end()));
}

TEST_F(StateCache, PatternDataBeyondTheCacheIsWrittenEveryTime) {
  // 192 data bytes are the most the cache keeps. With one more, the repeat cannot be compared and
  // is written.
  Bytes data(193, 0x11);
  XL_PATTERN_DEF d = Pattern(data.data(), 193);
  ASSERT_EQ(0, XL_SetBrushPattern(pdev(), &d));
  Take();
  ASSERT_EQ(0, XL_SetBrushPattern(pdev(), &d));
  EXPECT_FALSE(Take().empty());
  // The same buffer, one byte shorter, now fits, and its repeat is skipped.
  d.dataLength = 192;
  ASSERT_EQ(0, XL_SetBrushPattern(pdev(), &d));
  Take();
  ASSERT_EQ(0, XL_SetBrushPattern(pdev(), &d));
  EXPECT_TRUE(Take().empty());
}

TEST_F(StateCache, PatternWithPaletteComparesThePalette) {
  const BYTE data[2] = {0, 1};
  XL_PATTERN_DEF d = Pattern(data, 2);
  d.colorSpace = 2;
  d.paletteDepth = 8;
  d.paletteLength = 3;
  d.palette = kPal;
  ASSERT_EQ(0, XL_SetBrushPattern(pdev(), &d));
  Bytes out = Take();
  // The palette of three bytes is padded to six, as in the plain setter, which makes the colour
  // space part 20 bytes long.
  EXPECT_BYTES("C0 02 F8 03 C0 08 F8 02 C8 C0 06 01 02 03 00 00 00 F8 06 6A", Bytes(out.begin(), out.begin() + 20));
  ASSERT_EQ(0, XL_SetBrushPattern(pdev(), &d));
  EXPECT_TRUE(Take().empty());
  // Same length and depth, and only the last byte differs. All else in the definition is
  // unchanged, so the palette alone must cause the new output.
  d.palette = kPal2;
  ASSERT_EQ(0, XL_SetBrushPattern(pdev(), &d));
  EXPECT_FALSE(Take().empty());
}

TEST_F(StateCache, SelectingAPatternByIdForgetsTheBrush) {
  ASSERT_EQ(0, XL_SetBrushGray(pdev(), 0));
  // The selection replaces the brush on the device with one the cache does not describe, so grey 0
  // may not be skipped afterwards.
  ASSERT_EQ(0, XL_SelectBrushPattern(pdev(), 3, 0, 0, 0, 0));
  Take();
  ASSERT_EQ(0, XL_SetBrushGray(pdev(), 0));
  EXPECT_BYTES("C0 00 F8 09 63", Take());
}

TEST_F(StateCache, PopGSKeepsTheCacheWhenNothingCachedChanged) {
  ASSERT_EQ(0, XL_SetBrushGray(pdev(), 0));
  ASSERT_EQ(0, XL_PushGS(pdev()));
  // Running a stream does not count as a cached change, so the pop still finds the brush as it was
  // pushed.
  ASSERT_EQ(0, XL_ExecStream(pdev(), "MACRO"));
  ASSERT_EQ(0, XL_PopGS(pdev()));
  Take();
  ASSERT_EQ(0, XL_SetBrushGray(pdev(), 0));
  EXPECT_TRUE(Take().empty());
}

// PopGS gives the device the brush of its PushGS back: a brush set in
// between is no longer what the device holds.
TEST_F(StateCache, PopGSAfterACachedChangeForgetsTheState) {
  ASSERT_EQ(0, XL_SetBrushGray(pdev(), 0));
  ASSERT_EQ(0, XL_PushGS(pdev()));
  ASSERT_EQ(0, XL_SetBrushGray(pdev(), 255));
  ASSERT_EQ(0, XL_PopGS(pdev()));
  Take();
  // The device is back at grey 0 after the pop. A cache that still held 255 would skip this call
  // and leave the wrong brush.
  ASSERT_EQ(0, XL_SetBrushGray(pdev(), 255));
  EXPECT_BYTES("C0 FF F8 09 63", Take());

  // Nested: the inner pair changed nothing, the outer pair did.
  ASSERT_EQ(0, XL_PushGS(pdev()));
  ASSERT_EQ(0, XL_SetPenGray(pdev(), 1));
  ASSERT_EQ(0, XL_PushGS(pdev()));
  // The inner pop may not forget the pen, which was set before its push. It must also keep in mind
  // that the outer level has changed.
  ASSERT_EQ(0, XL_PopGS(pdev()));
  Take();
  ASSERT_EQ(0, XL_SetPenGray(pdev(), 1));
  EXPECT_TRUE(Take().empty());
  ASSERT_EQ(0, XL_PopGS(pdev()));
  Take();
  // The outer pop undid the pen, so the same grey 1 has to be written again.
  ASSERT_EQ(0, XL_SetPenGray(pdev(), 1));
  EXPECT_FALSE(Take().empty());
}

// Byte fields use 255 as their unknown value and wider ones -1. The colour bytes are plain 0,
// since kind already says that the source is unknown.
TEST_F(StateCache, ResetPutsEveryFieldAtItsUnknownValue) {
  XL_STATE_CACHE& c = cache();
  EXPECT_EQ(255, c.colorSpace);
  EXPECT_EQ(0, c.paletteLength);
  EXPECT_EQ(static_cast<DWORD>(XL_SOURCE_UNKNOWN), c.brush.kind);
  EXPECT_EQ(static_cast<DWORD>(XL_SOURCE_UNKNOWN), c.pen.kind);
  EXPECT_EQ(0, c.brush.rgb[0]);
  EXPECT_EQ(255, c.brush.pattern.colorSpace);
  EXPECT_EQ(static_cast<DWORD>(XL_CLIP_UNKNOWN), c.clipKind);
  EXPECT_EQ(255, c.clipRegion);
  EXPECT_EQ(255, c.clipMode);
  EXPECT_EQ(255, c.fillMode);
  EXPECT_EQ(255, c.lineCap);
  EXPECT_EQ(255, c.lineJoin);
  EXPECT_EQ(-1, c.miterLimit);
  EXPECT_EQ(-1.0f, c.miterLimitReal);
  EXPECT_EQ(-1, c.dashCount);
  EXPECT_EQ(-1, c.penWidth);
  EXPECT_EQ(-1, c.rop);
  EXPECT_EQ(255, c.paintTxMode);
  EXPECT_EQ(255, c.sourceTxMode);
  // Both resets have to accept a null cache. Coming back from the calls is the whole check.
  XL_ResetStateCache(nullptr);
  XL_ResetFontCache(nullptr);
}

}  // namespace
