// The summary tips over the settings illustration take what the
// illustration is drawn from: the binding edge joins the orientation's tip
// when the feed sets one, and the tip of what is printed on the pages names
// the stamp and the job information texts.
#include <gtest/gtest.h>

#include <string>

#include "pictures_fixture.h"
#include "ui/framework/tooltips.h"

namespace {

// The sample describes the binding edge (437); the user name item is added.
const char kBinding[] = R"(
feature 1296 { name "User name" display 1 default "Off" option { name "Off" value bool 0 } option { name "On" value bool 1 } }
feature 1320 {)";

class SummaryTipsTest : public pictest::PicturePageTest {};

const CTRL_DESC kNoRows[] = {{UI_NO_ID, 0, nullptr, UI_KIND_NONE, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr}};

TEST_F(SummaryTipsTest, TheIllustrationsSettingsAddLinesToTheirTips) {
  UseDescriptionWith("feature 1320 {", kBinding);
  MakePicturePage(kNoRows, 1);
  struct Case {
    const char* what;
    int feed;  // feature 445: the feed sets a binding edge
    int binding;
    const char16_t* stamp;
    int userName;
    const char16_t* orientationTip;
    const char16_t* printedTip;  // empty: not shown
  };
  const Case cases[] = {
      {"nothing on the pages", 0, 2, u"", 0, u"Orientation: Portrait", u""},
      {"a binding edge of the feed", 1, 2, u"", 0, u"Orientation: Portrait\r\nBinding edge: Left edge", u""},
      {"a stamp", 0, 1, u"Confidential", 0, u"Orientation: Portrait", u"Stamp: Confidential"},
      {"a stamp and the user name", 0, 0, u"Confidential", 1, u"Orientation: Portrait",
       u"Stamp: Confidential\r\nJob information: Printed"},
      {"the user name alone", 1, 3, u"", 1, u"Orientation: Portrait\r\nBinding edge: Top and left edges",
       u"Job information: Printed"},
  };
  for (const Case& c : cases) {
    Set(445, c.feed);
    Set(437, c.binding);
    Set(1296, c.userName);
    ASSERT_EQ(DMR_OK, DM_SetValueTyped(Devmode(), Second(), 297, 6, c.stamp));
    UI_HANDLER_CTX context = {};
    UI_CtxInit(&context, window_, frame_, fwtest::kGroup, WM_NOTIFY, UI_WND_PAGE);
    UI_FIXED_TIPS tips = {};
    ASSERT_EQ(1, UI_ReadSummaryTexts(&context, &tips)) << c.what;
    EXPECT_EQ(std::u16string(c.orientationTip), std::u16string(tips.entries[0].text)) << c.what;
    EXPECT_EQ(std::u16string(c.printedTip), std::u16string(tips.entries[3].text)) << c.what;
    EXPECT_EQ(c.printedTip[0] != 0 ? 1 : 0, tips.entries[3].shown) << c.what;
  }
}

}  // namespace
