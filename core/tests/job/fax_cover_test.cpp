// The direct-fax cover sheet's placed texts: which fields each layout
// shows, where, how texts are broken into lines, and what the flags leave out.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/fax_cover.h"
#include "ddd_model_test_support.h"

namespace {

constexpr DWORD kCoverBytes = 722;

void PutText(std::vector<BYTE>* block, size_t at, const std::u16string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    block->at(at + 2 * i) = static_cast<BYTE>(text[i] & 0xFF);
    block->at(at + 2 * i + 1) = static_cast<BYTE>(text[i] >> 8);
  }
}
void PutWord(std::vector<BYTE>* block, size_t at, WORD value) {
  (*block)[at] = static_cast<BYTE>(value & 0xFF);
  (*block)[at + 1] = static_cast<BYTE>(value >> 8);
}

// One item as "text@x,y/size".
std::string Show(const FAX_COVER_ITEM& item) {
  std::string text = plat::WideToUtf8(item.text);
  return text + "@" + std::to_string(item.x) + "," + std::to_string(item.y) + "/" + std::to_string(item.size) +
         (item.font == 1 ? "" : " font " + std::to_string(item.font));
}

class FaxCoverTest : public model_test::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    std::map<uint16_t, std::u16string> labels;
    for (uint16_t id = 1770; id <= 1789; ++id) labels[id] = u"L" + plat::Utf8ToWide(std::to_string(id));
    ResourceStrings(labels);
    PutText(&header_, 18, u"Quarterly figures");
    PutText(&header_, 100, u"Dear all,\r\nplease find the figures attached.");
    PutWord(&entry_, FAX_ENTRY_NUMBER_KIND, 0);
    PutText(&entry_, FAX_ENTRY_NUMBER, u"0301234567");
    PutWord(&entry_, FAX_ENTRY_PREFIX, 2);
    PutText(&entry_, 262, u"Head office");
    PutText(&entry_, 344, u"Accounts");
    PutText(&cover_, 2, u"1/3");
    PutText(&cover_, 14, u"Own destination");
    PutWord(&cover_, 72, 1);
    PutWord(&cover_, 74, 2);
    PutText(&cover_, 78, u"Branch");
    PutText(&cover_, 160, u"Sales");
    PutText(&cover_, 578, u"555-0100");
    PutText(&cover_, 640, u"555-0199");
    memcpy(sender_.prefixA, u"9,", 6);
    memcpy(sender_.prefixB, u"0,", 6);
  }

  std::vector<std::string> Layout() {
    FAX_COVER_ITEM items[FAX_COVER_MAX_ITEMS + 1];
    memset(items, 0x5A, sizeof(items));
    DWORD count = 99;
    EXPECT_EQ(1, JOB_LayoutFaxCover(header_.data(), entry_.data(), cover_.data(), kCoverBytes, &sender_, items,
                                    &count));
    EXPECT_LE(count, static_cast<DWORD>(FAX_COVER_MAX_ITEMS));
    std::vector<std::string> out;
    for (DWORD i = 0; i < count && i < FAX_COVER_MAX_ITEMS; ++i) out.push_back(Show(items[i]));
    return out;
  }

  std::vector<BYTE> header_ = std::vector<BYTE>(FAX_HEADER_BYTES, 0);
  std::vector<BYTE> entry_ = std::vector<BYTE>(FAX_ENTRY_BYTES, 0);
  std::vector<BYTE> cover_ = std::vector<BYTE>(kCoverBytes, 0);
  FAX_SENDER sender_{};
};

TEST_F(FaxCoverTest, FirstLayoutPlacesEveryField) {
  // Right-aligned texts end at the row's x: half a character width (in
  // tenths of a millimetre) per byte is taken off.
  EXPECT_EQ((std::vector<std::string>{
                "L1774@1661,518/100",  "1/3@1344,518/100",
                "L1776@350,680/110",   "Head office@680,669/145", "L1770@1708,676/120", "Accounts@680,762/90",
                "L1773@1670,762/90",   "L1778@350,870/90",        "0301234567@680,864/120",
                "L1780@350,1021/110",  "Branch@680,1010/145",     "Sales@680,1101/90",  "L1782@350,1335/90",
                "555-0100@680,1323/140", "L1784@350,1418/90",     "555-0199@680,1406/140",
                "L1786@350,1650/100",  "Quarterly figures@680,1640/130", "L1788@350,1744/90",
                "Dear all,@680,1744/110", "please find the figures attached.@680,1793/110",
            }),
            Layout());
}

TEST_F(FaxCoverTest, SecondLayoutHasItsOwnLabelsAndNoMarks) {
  PutWord(&cover_, 0, 1);
  const std::vector<std::string> items = Layout();
  ASSERT_EQ(19u, items.size());
  EXPECT_EQ("L1775@1661,518/100", items[0]);
  EXPECT_EQ("1/3@1662,518/100", items[1]);
  EXPECT_EQ("L1777@350,680/110", items[2]);
  EXPECT_EQ("Accounts@680,762/90", items[4]) << "no urgency mark";
  EXPECT_EQ("L1779@350,870/90", items[5]);
  EXPECT_EQ("L1781@350,1021/110", items[7]);
  EXPECT_EQ("L1787@350,1650/100", items[14]);
  EXPECT_EQ("L1789@350,1744/90", items[16]);
}

TEST_F(FaxCoverTest, WhatTheFlagsAndSelectorsLeaveOut) {
  // The cover's own destination: its text replaces the entry's, the marks,
  // the second text and the number go.
  PutWord(&cover_, 12, 1);
  std::vector<std::string> items = Layout();
  ASSERT_GE(items.size(), 4u);
  EXPECT_EQ("Own destination@680,669/145", items[3]);
  EXPECT_EQ("L1780@350,1021/110", items[4]);

  // A number sent as text: no number row and no label for it.
  PutWord(&cover_, 12, 0);
  PutWord(&entry_, FAX_ENTRY_NUMBER_KIND, 1);
  items = Layout();
  EXPECT_EQ("L1773@1670,762/90", items[6]);
  EXPECT_EQ("L1780@350,1021/110", items[7]);

  // No prefix without selector 76, prefix B by the entry, unset marks and
  // empty texts place nothing.
  PutWord(&entry_, FAX_ENTRY_NUMBER_KIND, 0);
  PutWord(&cover_, 72, 3);
  PutWord(&cover_, 74, 0);
  PutText(&entry_, 344, std::u16string(1, u'\0'));
  items = Layout();
  EXPECT_EQ("0301234567@680,864/120", items[5]);
  PutWord(&cover_, 76, 1);
  EXPECT_EQ("9,0301234567@680,864/120", Layout()[5]);
  PutWord(&entry_, FAX_ENTRY_PREFIX, 1);
  EXPECT_EQ("0,0301234567@680,864/120", Layout()[5]);
  PutWord(&entry_, FAX_ENTRY_PREFIX, 0);
  EXPECT_EQ("0301234567@680,864/120", Layout()[5]);
}

TEST_F(FaxCoverTest, LongTextsAreBrokenCutAndShrunk) {
  // 60 characters per line of the message at most 40 wide, 16 lines at most.
  std::u16string message;
  for (int i = 0; i < 20; ++i) message += u"line " + plat::Utf8ToWide(std::to_string(i)) + u"\r\n";
  message += u"never shown";
  PutText(&header_, 100, message);
  PutText(&entry_, 344, std::u16string(50, u'a'));
  // A fax number of 60 bytes gets a smaller size.
  PutText(&entry_, FAX_ENTRY_NUMBER, std::u16string(58, u'5'));
  PutWord(&cover_, 76, 1);
  const std::vector<std::string> items = Layout();
  ASSERT_EQ(36u, items.size());
  EXPECT_EQ(std::string(40, 'a') + "@680,762/90", items[5]);
  EXPECT_EQ(std::string(10, 'a') + "@680,802/90", items[6]);
  EXPECT_EQ("9," + std::string(58, '5') + "@680,864/101", items[9]);
  EXPECT_EQ("line 0@680,1744/110", items[20]);
  EXPECT_EQ("line 15@680,2479/110", items[35]);

  // With every field full the four tables give the 40 items a block holds.
  std::u16string sender;
  for (int i = 0; i < 6; ++i) sender += u"office line\r\n";
  PutText(&cover_, 160, sender);
  PutText(&header_, 100, std::u16string(670, u'm'));
  const std::vector<std::string> full = Layout();
  EXPECT_EQ(40u, full.size());
}

TEST_F(FaxCoverTest, MissingPartsAreRefused) {
  FAX_COVER_ITEM items[FAX_COVER_MAX_ITEMS];
  DWORD count = 7;
  EXPECT_EQ(0, JOB_LayoutFaxCover(nullptr, entry_.data(), cover_.data(), kCoverBytes, &sender_, items, &count));
  EXPECT_EQ(0u, count);
  EXPECT_EQ(0, JOB_LayoutFaxCover(header_.data(), nullptr, cover_.data(), kCoverBytes, &sender_, items, &count));
  EXPECT_EQ(0, JOB_LayoutFaxCover(header_.data(), entry_.data(), cover_.data(), kCoverBytes, nullptr, items, &count));
  EXPECT_EQ(0, JOB_LayoutFaxCover(header_.data(), entry_.data(), cover_.data(), FAX_COVER_RECORD_MIN - 1, &sender_,
                                  items, &count));
  EXPECT_EQ(0, JOB_LayoutFaxCover(header_.data(), entry_.data(), cover_.data(), kCoverBytes, &sender_, nullptr, &count));
  // The last text ends with the record.
  PutText(&cover_, 640, u"555-0199");
  count = 0;
  ASSERT_EQ(1, JOB_LayoutFaxCover(header_.data(), entry_.data(), cover_.data(), 646, &sender_, items, &count));
  bool found = false;
  for (DWORD i = 0; i < count; ++i) found = found || plat::WideToUtf8(items[i].text) == "555";
  EXPECT_TRUE(found);
}

}  // namespace
