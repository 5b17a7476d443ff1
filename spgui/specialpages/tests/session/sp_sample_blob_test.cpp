// The special pages list over the sample printer's description: the option
// numbers it reads from the description are the ones pclprint writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/print.h"
#include "session_fixture.h"
#include "specialpages/sp_list_model.h"

namespace {

class SpecialPagesSampleTest : public spguitest::SessionTest {};

TEST_F(SpecialPagesSampleTest, ReadsAndWritesPclprintBlobWithTheDescriptionsNumbers) {
  host::PrintSettings settings;
  const std::pair<const char*, const char*> words[] = {
      {"cover-front", "front/a4/thick/blue"},
      {"insert", "3x2/letter/recycled"},
      {"exception", "5-9:two-sided/210x297"},
      {"cover-back", "both/a5"},
  };
  for (const auto& w : words) {
    std::string why;
    ASSERT_TRUE(host::ParseSpecialPagesSetting(w.first, w.second, &settings, &why)) << why;
  }
  const std::vector<uint8_t> written = host::SpecialPagesBlob(settings);

  Qzpf::CSP_ListViewDisplayInfo model;
  ASSERT_TRUE(model.LoadFromBlob(Data(), written.data(), static_cast<uint32_t>(written.size())));
  const auto& list = model.Elements();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0]->GetPaperSize(), "A4");
  EXPECT_EQ(list[0]->GetPaperType(), "Thick");
  EXPECT_EQ(list[0]->GetPrintingOptions(), "Front");
  EXPECT_EQ(list[1]->GetPaperSize(), "Letter");
  EXPECT_EQ(list[1]->GetPaperType(), "Recycled");
  EXPECT_EQ(list[1]->GetQuantity(), 2);
  EXPECT_EQ(list[2]->GetPaperSize(), "SpecifySize");
  EXPECT_EQ(list[2]->GetExceptionDuplex(), "TwoSided");
  EXPECT_EQ(list[3]->GetPaperSize(), "A5");
  EXPECT_EQ(list[3]->GetPrintingOptions(), "Both");
  for (const auto& e : list) EXPECT_FALSE(e->GetPaperColor().empty());

  uint32_t size = 0;
  const uint8_t* blob = model.Serialize(&size);
  std::vector<uint8_t> expected = written;
  expected.resize(Qzpf::kSPBlobBytes, 0);
  expected[0] = 4;
  EXPECT_EQ(std::vector<uint8_t>(blob, blob + size), expected);
}

}  // namespace
