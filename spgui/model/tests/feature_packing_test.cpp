// Packing of stored feature values: positions, typed access, bit fields,
// the text forms of every data type and the pick-one options.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/feature_on_devmode.h"
#include "model/preservation.h"
#include "sysroot_fixture.h"

using namespace Qzpf;

namespace {

std::unique_ptr<CFeatureOnDevmode> Any(const char* type, int32_t count, bool encrypted = false) {
  const DataTypeInfo* info = FindDataType(type);
  return std::make_unique<CFeatureOnDevmode_any>(info->code, info->elementBytes, info->elementBits, count, encrypted);
}
std::unique_ptr<CFeatureOnDevmode> PickOne(const char* type, int32_t count) {
  const DataTypeInfo* info = FindDataType(type);
  return std::make_unique<CFeatureOnDevmode_pickOne>(info->code, info->elementBytes, info->elementBits, count);
}

std::string Hex(const uint8_t* bytes, size_t n) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

TEST(FeaturePacking, TypeNamesAreExact) {
  EXPECT_EQ(FindDataType("DWORD")->code, kDataDword);
  EXPECT_EQ(FindDataType("STR")->elementBytes, 2);
  EXPECT_EQ(FindDataType("BIT")->elementBits, 1);
  EXPECT_EQ(FindDataType("dword"), nullptr);
  EXPECT_EQ(FindDataType("INTEGER"), nullptr);
}

TEST(FeaturePacking, PositionsMoveWhenTheValueDoesNotFit) {
  auto bits3 = Any("BIT", 3);
  bits3->SetPosition(4, 6);
  uint32_t offset = 0, shift = 9;
  ASSERT_TRUE(bits3->GetPosition(&offset, &shift));
  EXPECT_EQ(offset, 5u);
  EXPECT_EQ(shift, 0u);
  bits3->SetPosition(4, 5);
  bits3->GetPosition(&offset, &shift);
  EXPECT_EQ(offset, 4u);
  EXPECT_EQ(shift, 5u);

  auto byte = Any("BYTE", 1);
  byte->SetPosition(2, 1);
  byte->GetPosition(&offset, nullptr);
  EXPECT_EQ(offset, 3u);
  EXPECT_FALSE(byte->GetPosition(nullptr, &shift));
  uint32_t bytes = 0, bitCount = 0;
  ASSERT_TRUE(Any("WORD", 3)->GetSize(&bytes, &bitCount));
  EXPECT_EQ(bytes, 6u);
  EXPECT_EQ(bitCount, 0u);
}

TEST(FeaturePacking, BitFieldsKeepTheirNeighbours) {
  auto field = Any("BIT", 3);
  field->SetPosition(0, 2);
  uint8_t buffer[2] = {0xFF, 0x00};
  EXPECT_FALSE(field->SetUnsigned(buffer, 8));
  EXPECT_EQ(buffer[0], 0xFF);
  buffer[0] = 0x83;
  ASSERT_TRUE(field->SetUnsigned(buffer, 7));
  EXPECT_EQ(buffer[0], 0x9F);
  ASSERT_TRUE(field->SetUnsigned(buffer, 2));
  EXPECT_EQ(buffer[0], 0x8B);
  uint32_t value = 0;
  ASSERT_TRUE(field->GetUnsigned(buffer, &value));
  EXPECT_EQ(value, 2u);
  // Eight bits and more are no bit field.
  auto wide = Any("BIT", 8);
  EXPECT_FALSE(wide->SetUnsigned(buffer, 1));
  EXPECT_FALSE(wide->GetUnsigned(buffer, &value));
  EXPECT_FALSE(field->SetUnsigned(nullptr, 1));
}

TEST(FeaturePacking, NumbersAreLittleEndianAndSignedAsTheirType) {
  uint8_t buffer[8] = {};
  auto character = Any("CHAR", 1);
  buffer[0] = 0xFF;
  int32_t signedValue = 0;
  ASSERT_TRUE(character->GetInt(buffer, &signedValue));
  EXPECT_EQ(signedValue, -1);
  auto byte = Any("BYTE", 1);
  uint32_t value = 0;
  ASSERT_TRUE(byte->GetUnsigned(buffer, &value));
  EXPECT_EQ(value, 255u);

  auto shortValue = Any("SHORT", 1);
  shortValue->SetPosition(1, 0);
  ASSERT_TRUE(shortValue->SetInt(buffer, -2));
  EXPECT_EQ(Hex(buffer, 4), "fffeff00");
  ASSERT_TRUE(shortValue->GetInt(buffer, &signedValue));
  EXPECT_EQ(signedValue, -2);

  // Single precision for FLOAT, double for DOUBLE, one element only.
  auto single = Any("FLOAT", 1);
  std::memset(buffer, 0, sizeof buffer);
  ASSERT_TRUE(single->SetDouble(buffer, 1.5));
  EXPECT_EQ(Hex(buffer, 8), "0000c03f00000000");
  EXPECT_FALSE(Any("FLOAT", 2)->SetDouble(buffer, 1.0));
  EXPECT_FALSE(Any("LONG", 1)->SetDouble(buffer, 1.0));
  EXPECT_FALSE(Any("DWORD", 1)->SetInt(buffer, 1));
  EXPECT_FALSE(Any("LONG", 1)->SetUnsigned(buffer, 1));
  EXPECT_FALSE(Any("LONG", 2)->SetInt(buffer, 1));
}

TEST(FeaturePacking, TextFormsOfEveryType) {
  struct Case {
    const char* type;
    int32_t count;
    const char* text;
    const char* bytes;  // the field after SetText, as hex
    const char* read;   // GetText afterwards
  };
  const Case cases[] = {
      {"CHAR", 6, "abc", "616263000000", "abc"},
      {"CHAR", 4, "abcdef", "61626300", "abc"},
      {"CHAR", 1, "abc", "00", ""},
      {"SHORT", 1, "-300", "d4fe", "-300"},
      {"LONG", 1, "70000", "70110100", "70000"},
      {"FLOAT", 1, "2.5", "00002040", "2.500000"},
      {"DOUBLE", 1, "x", "0000000000000000", "0.000000"},
      {"BOOL", 1, "False", "00", "False"},
      {"BOOL", 1, "false", "01", "True"},
      {"BOOL", 1, "True", "01", "True"},
      {"BYTE", 1, "300", "2c", "44"},
      {"WORD", 1, "65535", "ffff", "65535"},
      {"DWORD", 1, "4294967295", "ffffffff", "4294967295"},
      {"BIT", 3, "5", "ed", "5"},  // the other bits of the byte stay
      {"BYTE", 4, "0a1b", "0a1b0000", "0a1b0000"},
      {"STR", 4, "ab\xc3\xa9z", "61006200e9000000", "ab\xc3\xa9"},
  };
  for (const Case& c : cases) {
    auto feature = Any(c.type, c.count);
    uint32_t size = 0;
    feature->GetSize(&size, nullptr);
    std::vector<uint8_t> buffer(size ? size : 1, 0xEE);
    ASSERT_TRUE(feature->SetText(buffer.data(), c.text)) << c.type << " " << c.text;
    EXPECT_EQ(Hex(buffer.data(), buffer.size()), c.bytes) << c.type << " " << c.text;
    const char* read = nullptr;
    ASSERT_TRUE(feature->GetText(buffer.data(), &read)) << c.type;
    EXPECT_STREQ(read, c.read) << c.type << " " << c.text;
  }
}

TEST(FeaturePacking, TextsThatDoNotFitAreRefused) {
  uint8_t buffer[8] = {};
  EXPECT_FALSE(Any("LONG", 1)->SetText(buffer, "12x"));
  EXPECT_FALSE(Any("DWORD", 1)->SetText(buffer, "-1"));
  EXPECT_FALSE(Any("BYTE", 2)->SetText(buffer, "0a1b2c"));
  EXPECT_FALSE(Any("BYTE", 2)->SetText(buffer, "zz"));
  EXPECT_FALSE(Any("BIT", 2)->SetText(buffer, "4"));
  EXPECT_FALSE(Any("LONG", 1)->SetText(nullptr, "1"));
  const char* text = nullptr;
  EXPECT_FALSE(Any("LONG", 1)->GetText(nullptr, &text));
}

TEST(FeaturePacking, WideCharFieldsAreRefusedNotCut) {
  CPreservation store;
  std::unique_ptr<CFeatureOnDevmode> fits(store.CreateFeatureObject("CHAR", kMaxCharField, false, false));
  ASSERT_NE(fits, nullptr);
  std::unique_ptr<CFeatureOnDevmode> tooLong(store.CreateFeatureObject("CHAR", kMaxCharField + 1, false, false));
  EXPECT_EQ(tooLong, nullptr);
  // A field made directly still refuses its text.
  auto direct = Any("CHAR", kMaxCharField + 1);
  std::vector<uint8_t> buffer(kMaxCharField + 1);
  EXPECT_FALSE(direct->SetText(buffer.data(), "x"));
  const char* text = nullptr;
  EXPECT_FALSE(direct->GetText(buffer.data(), &text));

  std::vector<uint8_t> full(kMaxCharField);
  const std::string long_text(2000, 'q');
  ASSERT_TRUE(fits->SetText(full.data(), long_text.c_str()));
  ASSERT_TRUE(fits->GetText(full.data(), &text));
  EXPECT_EQ(std::string(text), std::string(kMaxCharField - 1, 'q'));
  EXPECT_EQ(store.CreateFeatureObject("INTEGER", 1, false, false), nullptr);
}

TEST(FeaturePacking, PickOneOptionsByValue) {
  auto feature = PickOne("BYTE", 1);
  EXPECT_TRUE(feature->IsPickOne());
  EXPECT_TRUE(feature->AddOptionText("Low", "1"));
  EXPECT_TRUE(feature->AddOptionText("High", "200"));
  EXPECT_FALSE(feature->AddOptionText("Huge", "300"));
  EXPECT_FALSE(feature->AddOptionText("Bad", "2x"));
  uint8_t buffer[1] = {};
  ASSERT_TRUE(feature->SetText(buffer, "High"));
  EXPECT_EQ(buffer[0], 200);
  const char* text = nullptr;
  ASSERT_TRUE(feature->GetText(buffer, &text));
  EXPECT_STREQ(text, "High");
  EXPECT_FALSE(feature->SetText(buffer, "Huge"));
  buffer[0] = 7;
  EXPECT_FALSE(feature->GetText(buffer, &text));

  NString fallback;
  feature->GetDefault(&fallback);
  EXPECT_EQ(fallback, "High");  // the first name in byte order
  feature->SetDefault("Low");
  feature->GetDefault(&fallback);
  EXPECT_EQ(fallback, "Low");

  auto signedOne = PickOne("CHAR", 1);
  EXPECT_TRUE(signedOne->AddOptionText("Minus", "-128"));
  EXPECT_FALSE(signedOne->AddOptionText("Under", "-129"));
  ASSERT_TRUE(signedOne->SetText(buffer, "Minus"));
  ASSERT_TRUE(signedOne->GetText(buffer, &text));
  EXPECT_STREQ(text, "Minus");
  auto bits = PickOne("BIT", 2);
  EXPECT_TRUE(bits->AddOptionText("Three", "3"));
  EXPECT_FALSE(bits->AddOptionText("Four", "4"));
  EXPECT_FALSE(PickOne("FLOAT", 1)->AddOptionText("One", "1"));
}

class RegionalPackingTest : public pcltest::SysRootTest {};

TEST_F(RegionalPackingTest, DefaultsComeFromTheCountryNotTheText) {
  CFeatureOnDevmode_reagionPaperSize regional(1);
  CFeatureOnDevmode_switchPaperSize switching(1);
  regional.SetDefault("Inch");
  switching.SetDefault("Taiwan");
  NString text;
  root_.Set("country", "852");
  regional.GetDefault(&text);
  EXPECT_EQ(text, "Kai");
  switching.GetDefault(&text);
  EXPECT_EQ(text, "GCO");
  root_.Set("country", "999");
  regional.GetDefault(&text);
  EXPECT_EQ(text, "Legal13");
  switching.GetDefault(&text);
  EXPECT_EQ(text, "Taiwan");
  EXPECT_EQ(regional.Type(), kDataByte);
}

}  // namespace
