// The special pages list over the sample printer's description: the option
// numbers it reads from the description are the ones pclprint writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/print.h"
#include "session_fixture.h"
#include "specialpages/sp_list_model.h"

namespace {

// The empty subclass only gives these tests a suite name of their own; Data(), StartSession() and
// Option() come from the session fixture.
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
  // The settings go through pclprint's own writer, so the numbers in the blob do not come from a
  // table in this test.
  const std::vector<uint8_t> written = host::SpecialPagesBlob(settings);

  Qzpf::CSP_ListViewDisplayInfo model;
  // No value maps are filled in by hand: Data() is the only thing the model gets besides the
  // bytes, so the words checked below depend on the numbers it finds there.
  ASSERT_TRUE(model.LoadFromBlob(Data(), written.data(), static_cast<uint32_t>(written.size())));
  const auto& list = model.Elements();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0]->GetPaperSize(), "A4");
  EXPECT_EQ(list[0]->GetPaperType(), "Thick");
  EXPECT_EQ(list[0]->GetPrintingOptions(), "Front");
  EXPECT_EQ(list[1]->GetPaperSize(), "Letter");
  EXPECT_EQ(list[1]->GetPaperType(), "Recycled");
  EXPECT_EQ(list[1]->GetQuantity(), 2);
  // 210x297 is given as measurements and not as a name, so it reads back as SpecifySize and not as
  // A4.
  EXPECT_EQ(list[2]->GetPaperSize(), "SpecifySize");
  EXPECT_EQ(list[2]->GetExceptionDuplex(), "TwoSided");
  EXPECT_EQ(list[3]->GetPaperSize(), "A5");
  EXPECT_EQ(list[3]->GetPrintingOptions(), "Both");
  // Only the front cover names a colour; the other three must still read back with a word for the
  // colour number pclprint wrote.
  for (const auto& e : list) EXPECT_FALSE(e->GetPaperColor().empty());

  uint32_t size = 0;
  const uint8_t* blob = model.Serialize(&size);
  // Serialize returns the whole fixed-size blob with the element count in front, so the pclprint
  // bytes are padded with zeros and the first byte is set to 4, for four elements.
  std::vector<uint8_t> expected = written;
  expected.resize(Qzpf::kSPBlobBytes, 0);
  expected[0] = 4;
  EXPECT_EQ(std::vector<uint8_t>(blob, blob + size), expected);
}

}  // namespace

namespace {

TEST_F(SpecialPagesSampleTest, LoadsTheStoredSettingAndKeepsTheSelectionWhenUnchanged) {
  StartSession();
  Qzpf::CSP_ListViewDisplayInfo model;
  // Nothing stored yet: an empty list.
  ASSERT_TRUE(model.LoadFromSettings(Data()));
  EXPECT_TRUE(model.Elements().empty());

  host::PrintSettings settings;
  std::string why;
  ASSERT_TRUE(host::ParseSpecialPagesSetting("insert", "2", &settings, &why)) << why;
  ASSERT_TRUE(host::ParseSpecialPagesSetting("exception", "4-6", &settings, &why)) << why;
  const std::vector<uint8_t> written = host::SpecialPagesBlob(settings);
  ASSERT_EQ(Data()->SetOptionBinary("SpecialPagesSummary", written.data(), static_cast<uint32_t>(written.size())),
            S_OK);
  ASSERT_TRUE(model.LoadFromSettings(Data()));
  ASSERT_EQ(model.Elements().size(), 2u);
  // A first load through LoadFromSettings selects the first element and leaves the rest normal.
  EXPECT_EQ(model.Elements()[0]->GetState(), Qzpf::kSPStateSelected);
  EXPECT_EQ(model.Elements()[1]->GetState(), Qzpf::kSPStateNormal);

  model.Elements()[0]->SetState(Qzpf::kSPStateNormal);
  model.Elements()[1]->SetState(Qzpf::kSPStateSelected);
  // The flag is cleared so that a true value after the second load could only come from that load.
  model.SetListChanged(false);
  // The stored bytes are the same as before, so the moved selection must survive. LoadFromSettings
  // still returns true here.
  ASSERT_TRUE(model.LoadFromSettings(Data()));
  EXPECT_EQ(model.Elements()[1]->GetState(), Qzpf::kSPStateSelected);
  EXPECT_FALSE(model.IsListChanged());

  // What the list writes is what the next load reads.
  ASSERT_TRUE(model.Delete(Data()));
  uint32_t size = 0;
  const uint8_t* blob = model.Serialize(&size);
  ASSERT_EQ(Data()->SetOptionBinary("SpecialPagesSummary", blob, size), S_OK);
  // A fresh model has no earlier blob to compare with, so its list can come only from the stored
  // value.
  Qzpf::CSP_ListViewDisplayInfo reopened;
  ASSERT_TRUE(reopened.LoadFromSettings(Data()));
  ASSERT_EQ(reopened.Elements().size(), 1u);
  EXPECT_EQ(reopened.Elements()[0]->GetKind(), Qzpf::kSPKindInsert);
  EXPECT_EQ(Option("CoverOptions"), "None");
}

}  // namespace
