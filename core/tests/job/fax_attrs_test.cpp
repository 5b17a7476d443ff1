// Direct-fax destination lists and the attribute line of one destination.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/fax_attrs.h"
#include "core/scramble.h"
#include "sysroot_fixture.h"

namespace {

void PutWide(uint8_t* p, const char16_t* text) {
  for (size_t i = 0; text[i] != 0; ++i) {
    p[2 * i] = static_cast<uint8_t>(text[i]);
    p[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
  }
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

std::vector<uint8_t> List(uint16_t count, size_t entries) {
  std::vector<uint8_t> list(FAX_HEADER_BYTES + FAX_ENTRY_BYTES * entries, 0);
  PutWide(list.data(), u"DFAX001");
  Put16(list.data() + FAX_COUNT_OFFSET, count);
  for (size_t i = 0; i < entries; ++i) list[FAX_HEADER_BYTES + FAX_ENTRY_BYTES * i + 100] = static_cast<uint8_t>(i + 1);
  return list;
}

class FaxAttrsTest : public pcltest::SysRootTest {
 protected:
  FaxAttrsTest() : entry_(FAX_ENTRY_BYTES, 0) {
    std::memset(&sender_, 0, sizeof(sender_));
    const char16_t a[] = u"9";
    const char16_t b[] = u"0,";
    std::memcpy(sender_.prefixA, a, sizeof(a));
    std::memcpy(sender_.prefixB, b, sizeof(b));
    sender_.flagA = 1;
    sender_.flagB = 0;
    sender_.flagNoPrefix = 1;
    PutWide(&entry_[FAX_ENTRY_NUMBER], u"5551234");
  }
  std::string Line(DWORD format, BOOL quoted = FALSE, BOOL storedScrambled = FALSE, DWORD style = 0) {
    char out[512] = {};
    INT length = 0;
    if (!JOB_BuildFaxAttribute(format, entry_.data(), &sender_, sizeof(out), quoted, storedScrambled, out, &length,
                               style)) {
      return "<failed " + std::to_string(length) + ">";
    }
    return std::string(out, static_cast<size_t>(length));
  }
  static std::string Scrambled(const char* text) {
    char out[64] = {};
    int32_t chars = 0;
    EXPECT_EQ(UTIL_ScrambleEncode(text, static_cast<int32_t>(std::strlen(text)), out, &chars, sizeof(out)), 0);
    return std::string(out, static_cast<size_t>(chars));
  }

  std::vector<uint8_t> entry_;
  FAX_SENDER sender_;
};

TEST_F(FaxAttrsTest, ListsAreCopiedOnlyWhenTaggedAndWhole) {
  std::vector<uint8_t> list = List(2, 2);
  WORD count = 0;
  void* copy = JOB_GetFaxSendList(nullptr, static_cast<DWORD>(list.size()), list.data(), &count);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(std::memcmp(copy, list.data(), list.size()), 0);

  uint8_t header[FAX_HEADER_BYTES];
  uint8_t entry[FAX_ENTRY_BYTES];
  EXPECT_EQ(JOB_CopyFaxHeader(copy, header), 1);
  EXPECT_EQ(std::memcmp(header, list.data(), FAX_HEADER_BYTES), 0);
  EXPECT_EQ(JOB_CopyFaxDestination(copy, 1, entry), 1);
  EXPECT_EQ(entry[100], 2);
  EXPECT_EQ(JOB_CopyFaxDestination(copy, 2, entry), 0);  // index = count
  EXPECT_EQ(JOB_CopyFaxHeader(nullptr, header), 0);
  EXPECT_EQ(JOB_FreeFaxSendList(copy), 1);

  std::vector<uint8_t> wrongTag = List(1, 1);
  wrongTag[12] = '2';  // "DFAX002"
  EXPECT_EQ(JOB_GetFaxSendList(nullptr, static_cast<DWORD>(wrongTag.size()), wrongTag.data(), nullptr), nullptr);
  // A count that promises more entries than the block holds.
  std::vector<uint8_t> shortList = List(3, 2);
  EXPECT_EQ(JOB_GetFaxSendList(nullptr, static_cast<DWORD>(shortList.size()), shortList.data(), nullptr), nullptr);
  EXPECT_EQ(JOB_GetFaxSendList(nullptr, 100, list.data(), nullptr), nullptr);
}

TEST_F(FaxAttrsTest, DialledNumberWithItems) {
  struct Case {
    const char* what;
    uint16_t prefix, mode;
    const char* line;
  } cases[] = {
      {"prefix A, flag set", 2, 0, "@FANU=95551234{21}{30}\r\n"},
      {"prefix B, flag clear", 1, 1, "@FANU=0,5551234{20}{32}\r\n"},
      {"no prefix", 0, 2, "@FANU=5551234{21}{34}\r\n"},
  };
  for (const Case& c : cases) {
    Put16(&entry_[FAX_ENTRY_PREFIX], c.prefix);
    Put16(&entry_[FAX_ENTRY_MODE], c.mode);
    EXPECT_EQ(Line(FAX_FORMAT_NUMBER), c.line) << c.what;
  }
  Put16(&entry_[FAX_ENTRY_MODE], 3);
  EXPECT_EQ(Line(FAX_FORMAT_NUMBER), "<failed 0>");
}

TEST_F(FaxAttrsTest, SubAddressesAndTextItems) {
  // Kind 2: code 7, flag set, the list "1,23" as 001023.
  Put16(&entry_[FAX_ENTRY_SUB_KIND], 2);
  Put16(&entry_[FAX_ENTRY_LIST_CODE], 7);
  Put16(&entry_[FAX_ENTRY_LIST_FLAG], 1);
  PutWide(&entry_[FAX_ENTRY_LIST], u"1,23");
  PutWide(&entry_[FAX_ENTRY_ITEM5], u"Dept");
  EXPECT_EQ(Line(FAX_FORMAT_NUMBER), "@FANU=5551234{100071001023}{21}{30}{5Dept}\r\n");
  // The quoted form of the same line.
  EXPECT_EQ(Line(FAX_FORMAT_NUMBER, TRUE), "@PJL SET JOBATTR=\"@FANU=5551234{100071001023}{21}{30}{5Dept}\"\r\n");

  for (const char16_t* bad : {u"1,234", u"1,,2", u"", u"1,a"}) {
    std::memset(&entry_[FAX_ENTRY_LIST], 0, 120);
    PutWide(&entry_[FAX_ENTRY_LIST], bad);
    EXPECT_EQ(Line(FAX_FORMAT_NUMBER), "<failed 0>");
  }

  // Kind 1 with a text; item 6; format 2 scrambles both texts.
  Put16(&entry_[FAX_ENTRY_SUB_KIND], 1);
  Put16(&entry_[FAX_ENTRY_SUB_CODE], 12);
  PutWide(&entry_[FAX_ENTRY_SUB_TEXT], u"pw12");
  PutWide(&entry_[FAX_ENTRY_ITEM6], u"secret");
  EXPECT_EQ(Line(FAX_FORMAT_NUMBER), "@FANU=5551234{40012pw12}{21}{30}{5Dept}{6secret}\r\n");
  EXPECT_EQ(Line(FAX_FORMAT_ENCODED),
            "@FAEN=5551234{40012" + Scrambled("pw12") + "}{21}{30}{5Dept}{6" + Scrambled("secret") + "}\r\n");
  // Stored scrambled already: written as stored.
  EXPECT_EQ(Line(FAX_FORMAT_ENCODED, FALSE, TRUE), "@FAEN=5551234{40012pw12}{21}{30}{5Dept}{6secret}\r\n");
}

TEST_F(FaxAttrsTest, QuotedNumberAndLengthQuery) {
  Put16(&entry_[FAX_ENTRY_NUMBER_KIND], 1);
  std::memset(&entry_[FAX_ENTRY_NUMBER], 0, 258);
  PutWide(&entry_[FAX_ENTRY_NUMBER], u"42");
  PutWide(&entry_[FAX_ENTRY_ITEM5], u"ignored");  // items belong to dialled numbers only
  EXPECT_EQ(Line(FAX_FORMAT_NUMBER), "@FANU='42'\r\n");
  EXPECT_EQ(Line(FAX_FORMAT_NUMBER, FALSE, FALSE, 1), "@FANU='0042'\r\n");

  INT length = 0;
  EXPECT_EQ(JOB_BuildFaxAttribute(1, entry_.data(), &sender_, 0, FALSE, FALSE, nullptr, &length, 0), 1);
  EXPECT_EQ(length, 4);  // the number part alone

  // The line must fit the capacity whole; CR LF ends it.
  char out[12] = {};
  EXPECT_EQ(JOB_BuildFaxAttribute(1, entry_.data(), &sender_, 11, FALSE, FALSE, out, &length, 0), 0);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(JOB_BuildFaxAttribute(1, entry_.data(), &sender_, 12, FALSE, FALSE, out, &length, 0), 1);
  EXPECT_EQ(length, 12);
  EXPECT_EQ(std::string(out, 12), "@FANU='42'\r\n");

  EXPECT_EQ(JOB_BuildFaxAttribute(1, nullptr, &sender_, 12, FALSE, FALSE, out, &length, 0), 0);
  EXPECT_EQ(JOB_BuildFaxAttribute(1, entry_.data(), nullptr, 12, FALSE, FALSE, out, &length, 0), 0);
  EXPECT_EQ(JOB_BuildFaxAttribute(1, entry_.data(), &sender_, 12, FALSE, FALSE, out, nullptr, 0), 0);
}

TEST_F(FaxAttrsTest, LimitsCountPlainTexts) {
  // 120 digits, a 2-character prefix field: number part and items 2 and 3
  // come to 120 + 8 = 128 characters, the limit.
  std::u16string digits(120, u'5');
  std::memset(&entry_[FAX_ENTRY_NUMBER], 0, 258);
  PutWide(&entry_[FAX_ENTRY_NUMBER], digits.c_str());
  EXPECT_NE(Line(FAX_FORMAT_NUMBER).substr(0, 7), "<failed");
  // Item 4 with a 6-character text: 128 + 12 over the limit.
  Put16(&entry_[FAX_ENTRY_SUB_KIND], 1);
  PutWide(&entry_[FAX_ENTRY_SUB_TEXT], u"abcdef");
  EXPECT_EQ(Line(FAX_FORMAT_NUMBER), "<failed -1>");

  // In format 2 a scrambled text is longer than its plain form, yet counts
  // its plain length: 114 digits + item 4 of 6 + 3 + 5 = 128 in both formats.
  std::memset(&entry_[FAX_ENTRY_NUMBER], 0, 258);
  PutWide(&entry_[FAX_ENTRY_NUMBER], std::u16string(114 - 11, u'5').c_str());
  EXPECT_NE(Line(FAX_FORMAT_NUMBER).substr(0, 7), "<failed");
  EXPECT_NE(Line(FAX_FORMAT_ENCODED).substr(0, 7), "<failed");

  // Items 5 and 6 together: at most 46 characters.
  Put16(&entry_[FAX_ENTRY_SUB_KIND], 0);
  PutWide(&entry_[FAX_ENTRY_ITEM5], std::u16string(20, u'x').c_str());  // 23
  PutWide(&entry_[FAX_ENTRY_ITEM6], std::u16string(20, u'y').c_str());  // 23
  EXPECT_NE(Line(FAX_FORMAT_NUMBER).substr(0, 7), "<failed");
  std::memset(&entry_[FAX_ENTRY_ITEM6], 0, 42);
  PutWide(&entry_[FAX_ENTRY_ITEM6], std::u16string(21, u'y').c_str());  // no terminator left: field full
  EXPECT_EQ(Line(FAX_FORMAT_NUMBER), "<failed -1>");
}

}  // namespace
