// Labels composed from a name, a key string and a suffix: where the
// access key goes, what is appended, and that a long label stays within
// its buffer.
#include <gtest/gtest.h>

#include <string>

#include "framework_fixture.h"
#include "ui/framework/label_text.h"

namespace {

const char kScript[] =
    "STRING 5188 \"&\"\n"
    "STRING 9001 \"(&C)\"\n"
    "STRING 9002 \"(&Z)\"\n"
    "STRING 9003 \":\"\n"
    "STRING 9004 \"Copies\"\n"
    "STRING 9005 \"no marker\"\n";

class LabelTextTest : public fwtest::SamplePageTest {
 protected:
  void SetUp() override { MakeSamplePage(nullptr, 0, UI_WND_PAGE, kScript); }
  std::u16string Compose(const std::u16string& name, int32_t key, int32_t suffix, const char16_t* extra,
                         int32_t chars = UI_LABEL_CHARS) {
    std::u16string out(static_cast<size_t>(chars), u'#');
    EXPECT_EQ(1, UI_ComposeLabelText(UTIL_GetResourceModule(), &out[0], chars, name.c_str(), key, suffix, extra));
    return std::u16string(out.c_str());
  }
};

TEST_F(LabelTextTest, TheKeyLetterIsMarkedInTheNameOrTheKeyIsAppended) {
  struct Case {
    const char* what;
    const char16_t* name;
    int32_t key, suffix;
    const char16_t* extra;
    const char16_t* label;
  };
  const Case cases[] = {
      {"the letter in lower case", u"Number of copies", 9001, 9003, nullptr, u"Number of &copies:"},
      {"the first of two", u"Colour Copies", 9001, UI_NO_ID, nullptr, u"&Colour Copies"},
      {"no such letter: key after the extra text, before the suffix", u"Zoom", 9001, 9003, u" (1-999)",
       u"Zoom (1-999)(&C):"},
      {"an ampersand of the name stays one", u"Cut & fold", 9002, UI_NO_ID, nullptr, u"Cut && fold(&Z)"},
      {"no key", u"Copies", UI_NO_ID, 9003, u" (1-9)", u"Copies (1-9):"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::u16string(c.label), Compose(c.name, c.key, c.suffix, c.extra)) << c.what;
  }
}

TEST_F(LabelTextTest, AnEmptyMarkerNeverMarks) {
  WCHAR out[64] = {};
  EXPECT_EQ(0, UI_InsertAccessKey(out, 64, u"Copies", u"(&C)", u""));
  EXPECT_EQ(std::u16string(u"Copies"), std::u16string(out));
  EXPECT_EQ(1, UI_InsertAccessKey(out, 64, u"Copies", u"(&C)", u"&"));
  EXPECT_EQ(std::u16string(u"&Copies"), std::u16string(out));
  EXPECT_EQ(0, UI_InsertAccessKey(out, 64, u"A && B", u"(&&)", u"&")) << "an ampersand is no key letter";
}

TEST_F(LabelTextTest, ALongLabelIsCutWithinItsBuffer) {
  // 300 characters of name, ampersands among them, and a suffix: the
  // buffer of 257 holds 256 of them and the terminator.
  std::u16string name;
  for (int n = 0; n < 100; ++n) name += u"a&b";
  std::u16string out(UI_LABEL_CHARS + 8, u'#');
  ASSERT_EQ(1, UI_ComposeLabelText(UTIL_GetResourceModule(), &out[0], UI_LABEL_CHARS, name.c_str(), 9001, 9003,
                                   u" extra"));
  EXPECT_EQ(static_cast<size_t>(UI_LABEL_CHARS - 1), std::u16string(out.c_str()).size());
  EXPECT_EQ(u'#', out[UI_LABEL_CHARS]) << "nothing written past the buffer";
  // A pair of surrogates is never split at the cut.
  const std::u16string pairs = u"ab\U0001F600\U0001F600";
  EXPECT_EQ(u"ab\U0001F600", Compose(pairs, UI_NO_ID, UI_NO_ID, nullptr, 6));
  EXPECT_EQ(u"ab", Compose(pairs, UI_NO_ID, UI_NO_ID, nullptr, 4));
}

TEST_F(LabelTextTest, LabelsFromStringsAndFromTheDescription) {
  WCHAR out[UI_LABEL_CHARS] = {};
  EXPECT_EQ(1, UI_LabelFromString(UTIL_GetResourceModule(), out, UI_LABEL_CHARS, 9004, 9001, 9003, nullptr));
  EXPECT_EQ(std::u16string(u"&Copies:"), std::u16string(out));
  EXPECT_EQ(0, UI_LabelFromString(UTIL_GetResourceModule(), out, UI_LABEL_CHARS, UI_NO_ID, 9001, 9003, nullptr));
  // Feature 7's name in the sample description is its orientation.
  ASSERT_EQ(1, UI_ModelItemLabel(window_, out, UI_LABEL_CHARS, 7, 9002, 9003, nullptr));
  EXPECT_EQ(std::u16string(u"Orientation(&Z):"), std::u16string(out));
}

}  // namespace
