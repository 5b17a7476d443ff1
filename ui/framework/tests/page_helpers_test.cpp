// Page helpers over the sample printer: the font names a font list
// offers, range captions in either unit, and the filter that keeps only
// features whose values really differ.
#include <gtest/gtest.h>

#include <string>

#include "core/value_access.h"
#include "framework_fixture.h"
#include "ui/framework/page_helpers.h"
#include "win/heap.h"

namespace {

// Exercises the helpers on a sample page without control rows, made anew for each test. The font
// tests compare a list built with the printer's description to one built without it, then look up
// stored names in small hand-made lists. The caption test frees each text it receives. The filter
// test works on a copy of the page's settings, so one value can be changed while the original
// stays as it was.
class PageHelpersTest : public fwtest::SamplePageTest {
 protected:
  void SetUp() override { MakeSamplePage(nullptr, 0); }
};

TEST_F(PageHelpersTest, FontNamesListTheDeviceFontsOnceAfterTheSystemsFaces) {
  UI_FONT_NAME_LIST* list = UI_BuildFontNameList(model_);
  ASSERT_NE(nullptr, list);
  // Without a model the list holds the system's faces alone, which marks where the device fonts
  // begin in the full list.
  UI_FONT_NAME_LIST* systemOnly = UI_BuildFontNameList(nullptr);
  ASSERT_NE(nullptr, systemOnly);
  ASSERT_GT(list->count, systemOnly->count) << "the sample describes device fonts";
  for (int32_t n = 0; n < systemOnly->count; ++n) {
    EXPECT_EQ(std::u16string(systemOnly->names[n]), std::u16string(list->names[n]));
  }
  // Starts one past the first device font, so both names compared belong to the device part.
  for (int32_t n = systemOnly->count + 1; n < list->count; ++n) {
    EXPECT_NE(std::u16string(list->names[n - 1]), std::u16string(list->names[n])) << "no name twice in a row";
  }
  const std::u16string last = list->names[list->count - 1];
  EXPECT_EQ(list->count - 1, UI_FindFontName(list, last.c_str()));
  EXPECT_EQ(-1, UI_FindFontName(list, u"No Such Face"));
  UI_FreeFontNameList(systemOnly);
  UI_FreeFontNameList(list);
}

TEST_F(PageHelpersTest, AFontIsSelectedByItsNameItsDeviceFontOrTheFallback) {
  WCHAR names[3][UI_FONT_NAME_CHARS] = {u"Arial", u"Courier", u""};
  // Both lists share one array; a count of 1 hides "Courier" from the second list without changing
  // the names.
  UI_FONT_NAME_LIST both = {2, names};
  UI_FONT_NAME_LIST arialOnly = {1, names};
  struct Case {
    const char16_t* face;
    const UI_FONT_NAME_LIST* list;
    int32_t entry, kind;
    uint8_t pitchFamily;
  };
  // Names match without regard to case. An unlisted name falls back to "Courier", entry 1 of the
  // full list; where that is missing too, the entry is -1.
  const Case cases[] = {
      {u"arial", &both, 0, UI_FONT_LISTED, 0},
      {u"COURIER", &both, 1, UI_FONT_LISTED, 0},
      {u"No Such Face", &both, 1, UI_FONT_FALLBACK, 0},
      {u"No Such Face", &arialOnly, -1, UI_FONT_NONE, 0},
      // The device font is known, but neither it nor the fallback is
      // listed: nothing to select, its detail still read (fixed pitch,
      // modern family).
      {u"Courier", &arialOnly, -1, UI_FONT_NONE, 0x31},
  };
  for (const Case& c : cases) {
    // The lookup gets a feature id and no name, so the face has to be stored in the page's
    // settings first.
    ASSERT_EQ(0, DM_SetValueTyped(record_->current.devmode, record_->current.second, 305, 6, c.face));
    int32_t kind = -1;
    // Starting at 9 makes a zero written by the lookup differ from a value left untouched.
    uint8_t charSet = 9, pitch = 9;
    EXPECT_EQ(c.entry, UI_LookupDeviceFont(window_, c.list, 305, &kind, &charSet, &pitch)) << c.face[0];
    EXPECT_EQ(c.kind, kind) << c.face[0];
    // A zero in the table means the row makes no claim about pitch and character set.
    if (c.pitchFamily != 0) {
      EXPECT_EQ(c.pitchFamily, pitch);
      EXPECT_EQ(0, charSet);
    }
  }
  WCHAR shown[UI_FONT_NAME_CHARS] = {};
  ASSERT_EQ(1, UI_DeviceFontFallbackName(nullptr, shown, u"Letter Gothic", nullptr));
  EXPECT_EQ(std::u16string(u"Letter Gothic"), std::u16string(shown));
  // A given name wins over the face. Without one, "Letter Gothic" is kept, while "Other" becomes
  // "Courier".
  ASSERT_EQ(1, UI_DeviceFontFallbackName(nullptr, shown, u"Other", u"Given"));
  EXPECT_EQ(std::u16string(u"Given"), std::u16string(shown));
  ASSERT_EQ(1, UI_DeviceFontFallbackName(nullptr, shown, u"Other", nullptr));
  EXPECT_EQ(std::u16string(u"Courier"), std::u16string(shown));
}

TEST_F(PageHelpersTest, RangeCaptionsNameTheBoundsAndTheUnit) {
  struct Case {
    int32_t low, high, decimals, unit;
    const char16_t* text;
  };
  // Bounds are whole numbers scaled by the decimals: 500 with one decimal reads 50.0, and 197 with
  // two reads 1.97. Unit 0 is millimetres, 1 inches.
  const Case cases[] = {
      {0, 500, 1, 0, u"(0.0 - 50.0 mm)"},
      {0, 197, 2, 1, u"(0.00 - 1.97 in)"},
      {-20, 20, 0, 0, u"(-20 - 20 mm)"},
  };
  for (const Case& c : cases) {
    LPWSTR text = nullptr;
    ASSERT_EQ(1, UI_FormatRangeCaption(nullptr, c.low, c.high, c.decimals, c.unit, &text));
    EXPECT_EQ(std::u16string(c.text), std::u16string(text));
    GlobalFree(text);
  }
}

TEST_F(PageHelpersTest, OnlyWatchedFeaturesWithEqualValuesAreDropped) {
  SETTINGS_SET other = {};
  ASSERT_TRUE(UI_SettingsCopy(&other, &record_->current));
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  ASSERT_EQ(0, DM_GetValue(12, other.devmode, other.second, &type, &length, &slot));
  // Adding 2 to the value just read makes the copy differ from the original whatever the sample
  // holds.
  ASSERT_EQ(0, DM_SetValueTyped(other.devmode, other.second, 12, type, static_cast<int>(slot.u + 2)));
  // The list carries both a count and a closing zero, and the filter must keep the two in step:
  // after 18 is dropped, 7 moves up and the zero follows it.
  uint16_t ids[] = {12, 18, 7, 0};
  int32_t count = 3;
  const uint16_t watched[] = {12, 18, 0};
  ASSERT_TRUE(UI_DropUnchangedIds(ids, &count, watched, &record_->current, &other));
  EXPECT_EQ(2, count) << "18 is watched and equal; 7 is not watched";
  EXPECT_EQ(12, ids[0]);
  EXPECT_EQ(7, ids[1]);
  EXPECT_EQ(0, ids[2]);
  UI_SettingsFree(&other);
}

}  // namespace
