// The watermark stores of the sample printer: the description's own
// watermarks, the user's in the system root's per-user registry, and the
// list that joins them.
#include <gtest/gtest.h>

#include <cstring>

#include "model/user_registry.h"
#include "session_fixture.h"
#include "userdata/watermarks.h"

namespace {

using Qzpf::CCurrentUserRegAccess;
using Qzpf::CWaterMarkList;
using Qzpf::CWaterMarkPreDef;
using Qzpf::CWaterMarkUserDef;
using Qzpf::WatermarkNames;
using Qzpf::WString;

// Releases the shared list before and after the test body, so that no list outlives the session
// whose Data() it was fetched with. Key, Order and SubKeys read the registry directly instead of
// asking the list, so a test sees what was really stored.
class WatermarkStoresTest : public spguitest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    StartSession();
    CWaterMarkList::Release();
    // Needs printer_, hence its place after the base set-up.
    root_ = Qzpf::GetRegistryRoot(printer_) + u"\\WaterMark";
  }
  void TearDown() override {
    // Goes before the base class ends the session, the reverse of SetUp.
    CWaterMarkList::Release();
    SessionTest::TearDown();
  }
  // The encoding writes four hexadecimal digits for a UTF-16 unit, so "Ab" lies under 00410062. A
  // backslash in a name thus can't split the key path, which "back\slash" relies on.
  CCurrentUserRegAccess Key(const WString& name) { return CCurrentUserRegAccess(root_ + u"\\" + Qzpf::EncodeHexWide(name)); }
  DWORD Order(const WString& name) {
    // No test stores place 99, so a missing value can't pass for a real place.
    DWORD order = 99;
    Key(name).GetDword(u"Order", &order);
    return order;
  }
  WString Wide(const char* feature) {
    WString value;
    Data()->GetOptionW(feature, &value);
    return value;
  }
  int32_t Int(const char* feature) {
    // A start value that none of the expectations use: a read that fills in nothing fails the
    // comparison.
    int32_t value = -1;
    Data()->GetOptionInt(feature, &value);
    return value;
  }
  // The decoded names in enumeration order, not by their "Order" values, with a semicolon after
  // each; empty when there are no sub keys.
  WString SubKeys() {
    std::list<WString> names;
    CCurrentUserRegAccess(root_).EnumSubKeys(&names);
    WString all;
    for (const WString& n : names) all += Qzpf::DecodeHexWide(n) + u";";
    return all;
  }

  WString root_;
};

TEST_F(WatermarkStoresTest, TheDescriptionsWatermarksSetEveryWatermarkSetting) {
  CWaterMarkList* list = CWaterMarkList::GetInstance(Data());
  WatermarkNames names;
  list->GetNames(&names);
  // "Draft" is named by two options: the first one defines it.
  EXPECT_EQ(names, (WatermarkNames{u"Confidential", u"Draft", u"Received"}));
  EXPECT_EQ(list->GetMaxUserCount(Data()), 4u);
  // The three names of the description and the four places for the user's own.
  EXPECT_EQ(list->GetMaxCount(Data()), 7u);

  // Chosen before "Confidential" on purpose: its vertical offset of -150 would still be there
  // below if Select set only the values a watermark gives.
  ASSERT_EQ(list->Select(Data(), u"Draft"), S_OK);
  EXPECT_EQ(Option("wmType"), "Text");
  EXPECT_EQ(Wide("wmText"), u"DRAFT");
  EXPECT_EQ(Int("wmAngle"), 30);
  EXPECT_EQ(Int("wmVertical"), -150);
  EXPECT_EQ(Option("wmPosition"), "Top");

  ASSERT_EQ(list->Select(Data(), u"Confidential"), S_OK);
  EXPECT_EQ(Wide("wmName"), u"Confidential");
  EXPECT_EQ(Wide("wmText"), u"CONFIDENTIAL");
  EXPECT_EQ(Int("wmColor"), 255);
  EXPECT_EQ(Int("wmDensity"), 40);
  EXPECT_EQ(Int("wmVertical"), 0);  // not given: 0, not Draft's value
  EXPECT_EQ(Option("wmBorder"), "Square");
  EXPECT_EQ(Option("wmRepeatOnWholePage"), "False");
  LOGFONTW font;
  // The filler makes untouched bytes visible: a zero expected below, such as lfWidth or lfItalic,
  // must have been written by the read.
  std::memset(&font, 0x5A, sizeof(font));
  // Room in the buffer on the way in, bytes delivered on the way out. A LOGFONTW has 92: five
  // LONGs (20), eight single bytes and 32 UTF-16 units (64).
  uint32_t size = sizeof(font);
  ASSERT_EQ(Data()->GetOptionBinary("wmLogfont", &font, &size), S_OK);
  EXPECT_EQ(size, 92u);
  EXPECT_EQ(font.lfHeight, 72);
  EXPECT_EQ(font.lfWidth, 0);
  EXPECT_EQ(font.lfWeight, 700);
  // FF_SWISS (32) with VARIABLE_PITCH (2).
  EXPECT_EQ(font.lfPitchAndFamily, 34);
  EXPECT_EQ(WString(font.lfFaceName), u"Arial");
  EXPECT_EQ(font.lfItalic, 0);

  EXPECT_EQ(list->Select(Data(), u"Nothing"), E_FAIL);
}

TEST_F(WatermarkStoresTest, FontAttributesReadSymbolsFlagsAndNumbers) {
  CWaterMarkPreDef store(Data());
  const struct {
    const char* text;
    int32_t flags;
  } cases[] = {
      {"FF_SWISS|VARIABLE_PITCH", 34}, {"FF_SWISS | VARIABLE_PITCH", 0}, {"FW_BOLD", 700},
      {"CLIP_DFA_DISABLE|CLIP_DFA_OVERRIDE", 64}, {"  12abc", 12}, {"-3", -3}, {"0x10", 0},
      {"", 0}, {"fw_bold", 0}, {"SHIFTJIS_CHARSET|1", 129}, {"99999999999", INT32_MAX},
  };
  // The parts between bars are combined: SHIFTJIS_CHARSET (128) with 1 gives 129. Symbols must
  // match exactly, so a blank beside the bar or lower case yields 0. Numbers are decimal, end at
  // the first other character ("0x10" is 0) and stop at INT32_MAX.
  for (const auto& c : cases) EXPECT_EQ(store.ParseFlags(c.text), c.flags) << c.text;
  // ParseSymbol takes a single symbol; splitting at the bar is left to ParseFlags.
  EXPECT_EQ(store.ParseSymbol("FF_SWISS|VARIABLE_PITCH"), 0);
}

TEST_F(WatermarkStoresTest, UserWatermarksAreKeptInOrderUpToTheLimit) {
  CWaterMarkList* list = CWaterMarkList::GetInstance(Data());
  // SaveAs stores the current settings, so "Ab" becomes a time stamp with the angle changed below.
  ASSERT_EQ(list->Select(Data(), u"Received"), S_OK);
  Data()->SetOptionInt("wmAngle", -20);
  ASSERT_EQ(list->SaveAs(Data(), u"Ab"), S_OK);
  // The sub key is the name's hexadecimal form; the name is no value.
  EXPECT_TRUE(CCurrentUserRegAccess(root_ + u"\\00410062").KeyExists());
  DWORD angle = 0;
  EXPECT_TRUE(Key(u"Ab").GetDword(u"wmAngle", &angle));
  // The registry holds the angle as an unsigned DWORD; the cast brings back the sign.
  EXPECT_EQ(static_cast<int32_t>(angle), -20);
  WString format;
  EXPECT_TRUE(Key(u"Ab").GetString(u"wmTimeFormat", &format));
  EXPECT_EQ(format, u"WeekdayDateAndTime");

  ASSERT_EQ(list->SaveAs(Data(), u"back\\slash"), S_OK);
  ASSERT_EQ(list->SaveAs(Data(), u"Third"), S_OK);
  ASSERT_EQ(list->SaveAs(Data(), u"Fourth"), S_OK);
  // Four options past the first: a fifth new name is refused, saving
  // over a stored one still works.
  EXPECT_EQ(list->SaveAs(Data(), u"Fifth"), E_FAIL);
  EXPECT_FALSE(Key(u"Fifth").KeyExists());
  EXPECT_EQ(list->SaveAs(Data(), u"Ab"), S_OK);
  // A description's name or no name at all is never stored.
  EXPECT_EQ(list->SaveAs(Data(), u"Draft"), E_FAIL);
  EXPECT_EQ(list->SaveAs(Data(), u""), E_FAIL);
  EXPECT_FALSE(Key(u"Draft").KeyExists());

  EXPECT_EQ(Order(u"Fourth"), 3u);
  // Frees place 1 of 0 to 3: "Ab" stays at 0, "Third" moves from 2 to 1 and "Fourth" from 3 to 2.
  EXPECT_EQ(list->Delete(Data(), u"back\\slash"), S_OK);
  EXPECT_FALSE(Key(u"back\\slash").KeyExists());
  EXPECT_EQ(Order(u"Ab"), 0u);
  EXPECT_EQ(Order(u"Third"), 1u);
  EXPECT_EQ(Order(u"Fourth"), 2u);
  // Deleting puts the defaults back.
  EXPECT_EQ(Wide("wmText"), u"Watermark");

  // What was stored is what the next process reads.
  CWaterMarkList::Release();
  // The pointer must be fetched again, as the earlier one belongs to the released list.
  list = CWaterMarkList::GetInstance(Data());
  WatermarkNames names;
  list->GetNames(&names);
  // The description's names come first, then the user's by their stored order.
  EXPECT_EQ(names, (WatermarkNames{u"Confidential", u"Draft", u"Received", u"Ab", u"Third", u"Fourth"}));
  ASSERT_EQ(list->Select(Data(), u"Ab"), S_OK);
  EXPECT_EQ(Int("wmAngle"), -20);
  EXPECT_EQ(Option("wmType"), "TimeStamp");
  EXPECT_FALSE(list->IsModified(Data()));
  Data()->SetOptionInt("wmColor", 1);
  EXPECT_TRUE(list->IsModified(Data()));
  EXPECT_EQ(list->SaveOrLoadCurrent(Data(), true), S_OK);
  EXPECT_FALSE(list->IsModified(Data()));

  EXPECT_EQ(list->DeleteAll(Data()), S_OK);
  // The parent key goes as well, not just the sub keys.
  EXPECT_FALSE(CCurrentUserRegAccess(root_).KeyExists());
  EXPECT_EQ(list->GetCount(), 3u);
}

TEST_F(WatermarkStoresTest, DeletingNothingWritesNothing) {
  CWaterMarkList* list = CWaterMarkList::GetInstance(Data());
  ASSERT_EQ(list->SaveAs(Data(), u"One"), S_OK);
  ASSERT_EQ(list->SaveAs(Data(), u"Two"), S_OK);
  // A store of its own, made after both saves so that it finds them in the registry.
  CWaterMarkUserDef user(Data());
  for (const WString& name : {WString(), WString(u"Confidential"), WString(u"Unknown")}) {
    EXPECT_EQ(user.Remove(name), E_FAIL);
    EXPECT_EQ(user.Delete(name), E_FAIL);
    EXPECT_EQ(list->Delete(Data(), name), E_FAIL);
  }
  EXPECT_EQ(SubKeys(), u"One;Two;");
  // A refused removal must not renumber the others either.
  EXPECT_EQ(Order(u"Two"), 1u);
}

TEST_F(WatermarkStoresTest, TheStoredOrderPlacesTheUsersWatermarks) {
  const struct {
    const char* what;
    std::vector<std::pair<const char16_t*, DWORD>> keys;
    WatermarkNames names;
  } cases[] = {
      {"out of enumeration order", {{u"A", 1}, {u"B", 0}, {u"C", 2}}, {u"B", u"A", u"C"}},
      {"a place past the end", {{u"A", 0}, {u"B", 7}, {u"C", 2}}, {u"A", u"", u"C"}},
      // One place claimed twice: neither watermark disappears.
      {"one place twice", {{u"A", 0}, {u"B", 0}, {u"C", 2}}, {u"A", u"B", u"C"}},
  };
  for (const auto& c : cases) {
    // Clears the keys of the case before, which would otherwise count as further watermarks.
    RegDeleteTreeW(HKEY_CURRENT_USER, root_.c_str());
    for (const auto& key : c.keys) ASSERT_TRUE(Key(key.first).SetDword(u"Order", key.second));
    CWaterMarkUserDef user(Data());
    WatermarkNames names;
    // Three keys give places 0 to 2. With B at 7, place 1 stays an empty name; with A and B both
    // at 0, B moves to the free place 1.
    user.GetNames(&names);
    EXPECT_EQ(names, c.names) << c.what;
    // The empty name that marks a gap must not count as a watermark.
    EXPECT_FALSE(user.Contains(u"")) << c.what;
  }
  // The moved one's place is written back, so removing keeps 0 to n-1.
  EXPECT_EQ(Order(u"B"), 1u);
  // Works on the keys left by the loop's last case, with A, B and C now at 0, 1 and 2.
  CWaterMarkUserDef user(Data());
  EXPECT_EQ(user.Remove(u"A"), S_OK);
  EXPECT_EQ(Order(u"B"), 0u);
  EXPECT_EQ(Order(u"C"), 1u);
}

TEST_F(WatermarkStoresTest, LoadingABitmapWatermarkPutsItBehindThePage) {
  CWaterMarkList* list = CWaterMarkList::GetInstance(Data());
  Data()->SetOption("wmType", "Bitmap");
  Data()->SetOptionW("wmBitmap", u"/tmp/logo.bmp");
  ASSERT_EQ(list->SaveAs(Data(), u"Logo"), S_OK);
  const struct {
    const char* typeBefore;
    const char* options;
  } cases[] = {{"Text", "Background"}, {"Bitmap", "Foreground"}};
  for (const auto& c : cases) {
    Data()->SetOption("WatermarkOptions", "Foreground");
    Data()->SetOption("wmType", c.typeBefore);
    // Only a change of type to a bitmap moves the watermark to the background. If the type was a
    // bitmap already, the user's "Foreground" stays.
    ASSERT_EQ(CWaterMarkUserDef(Data()).Load(Data(), u"Logo"), S_OK);
    EXPECT_EQ(Wide("wmBitmap"), u"/tmp/logo.bmp");
    EXPECT_EQ(Option("WatermarkOptions"), c.options) << c.typeBefore;
  }
}

TEST_F(WatermarkStoresTest, SelectingNoWatermarkOnlyRestoresTheDefaults) {
  CWaterMarkList* list = CWaterMarkList::GetInstance(Data());
  // Gives the defaults something to replace: the colour must go from 255 to 8421504, which is
  // 0x808080.
  ASSERT_EQ(list->Select(Data(), u"Confidential"), S_OK);
  ASSERT_EQ(list->Select(Data(), u""), S_OK);
  EXPECT_EQ(Wide("wmName"), u"") << "no watermark is chosen";
  EXPECT_EQ(Int("wmColor"), 8421504);
  EXPECT_EQ(Wide("wmText"), u"Watermark");
  LOGFONTW font;
  uint32_t size = sizeof(font);
  ASSERT_EQ(Data()->GetOptionBinary("wmLogfont", &font, &size), S_OK);
  // The description's default font: 48 points, bold, of the sample's face.
  EXPECT_EQ(font.lfHeight, 48);
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_EQ(WString(font.lfFaceName), u"Liberation Sans");
  // Choosing no watermark changes the settings of the session but stores no key for the user.
  EXPECT_EQ(SubKeys(), u"");
}

}  // namespace
