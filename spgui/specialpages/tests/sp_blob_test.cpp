// The special-pages blob: golden bytes, the blobs pclprint writes, and the
// stored values a reader must refuse.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/print.h"
#include "specialpages/sp_list_model.h"

namespace {

using Qzpf::CSP_CoverElement;
using Qzpf::CSP_ExceptionElement;
using Qzpf::CSP_InsertElement;
using Qzpf::CSP_ListViewDisplayInfo;
using Qzpf::kSPBlobBytes;
using Qzpf::SPPaper;
using Bytes = std::vector<uint8_t>;

// The numbers of the sample printer's special-pages options, as pclprint
// writes them.
void SampleMaps(CSP_ListViewDisplayInfo* model) {
  // A reference into the model: filling it changes the maps that the model uses to turn words into
  // numbers and back.
  Qzpf::SPValueMaps& m = model->ValueMaps();
  m.coverOptions = {{1, "FrontOnly"}, {2, "BackOnly"}, {3, "Both"}, {4, "BothDifferent"}};
  // Sizes take two bytes in a record: 256 needs the high byte, and -2 is stored as FE FF.
  m.size = {{1, "Letter"}, {5, "Legal"}, {9, "A4"}, {256, "SpecifySize"}, {-2, "Envelope"}};
  m.colour = {{0, "White"}, {2, "Blue"}};
  m.type = {{0, "Plain"}, {1, "Thick"}};
  m.printing = {{0, "Blank"}, {1, "Front"}, {3, "Both"}};
  m.insertOptions = {{0, "After"}, {1, "Before"}};
  m.duplex = {{0, "None"}, {2, "TwoSided"}};
  m.tray8 = {{0, "Off"}, {1, "On"}};
  m.units = {{0, "Millimeter"}, {1, "Inches"}};
}

// Custom length comes before width here, as in the records. Both default to 0, which suits the
// named sizes.
SPPaper Paper(const char* size, const char* colour = "White", const char* type = "Plain", int length = 0,
              int width = 0) {
  SPPaper p;
  p.size = size;
  p.colour = colour;
  p.type = type;
  p.units = "Millimeter";
  p.customLength = length;
  p.customWidth = width;
  return p;
}

// Copies the bytes out of the model, so that a result can still be compared after the model
// serializes again.
Bytes Serialized(CSP_ListViewDisplayInfo* model) {
  uint32_t size = 0;
  const uint8_t* blob = model->Serialize(&size);
  return Bytes(blob, blob + size);
}

// Fills up with zeros to the full blob size, because Serialize returns that size however short the
// list is.
Bytes Padded(Bytes head) {
  head.resize(kSPBlobBytes, 0);
  return head;
}

TEST(SpecialPagesBlob, WritesGoldenRecords) {
  CSP_ListViewDisplayInfo model;
  SampleMaps(&model);
  // An empty list is four zero count bytes and a zero end byte, with zeros behind them.
  EXPECT_EQ(Serialized(&model), Padded({0, 0, 0, 0, 0}));

  // The cover's record is 14 bytes long (0x0E): cover option 1, size 9 in two bytes, colour 2,
  // then 1 for both Thick and Front, and zeros for the rest. With the 4 count bytes in front it
  // ends at offset 18, where the end byte follows.
  model.Append(std::make_unique<CSP_CoverElement>(1, Paper("A4", "Blue", "Thick"), "FrontOnly", "Front", "Off"));
  EXPECT_EQ(Serialized(&model), Padded({1, 0, 0, 0, 0x01, 0x0E, 1, 9, 0, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0}));

  // The last two arguments are quantity and page. In the record they are low byte first: 2 becomes
  // 02 00 and 300 becomes 2C 01.
  model.Append(std::make_unique<CSP_InsertElement>(Paper("Letter"), "After", "On", 2, 300));
  model.Append(std::make_unique<CSP_InsertElement>(Paper("Envelope"), "Before", "Off", 1, 0));
  model.Append(std::make_unique<CSP_ExceptionElement>(Paper("SpecifySize", "White", "Plain", 2970, 2100), "TwoSided",
                                                      5, 70000));
  const Bytes blob = Serialized(&model);
  ASSERT_EQ(blob.size(), kSPBlobBytes);
  EXPECT_EQ(Bytes(blob.begin(), blob.begin() + 4), (Bytes{4, 0, 0, 0}));
  // Records lie back to back: the cover fills 4 to 17, the inserts with 17 bytes each start at 18
  // and 35, and the exception with 16 bytes runs from 52 to 67.
  EXPECT_EQ(Bytes(blob.begin() + 18, blob.begin() + 35),
            (Bytes{3, 17, 0, 1, 0, 0, 0, 1, 0, 2, 0, 0x2C, 0x01, 0, 0, 0, 0}));
  // A signed paper size, a keyword without a number (0).
  EXPECT_EQ(Bytes(blob.begin() + 35, blob.begin() + 52),
            (Bytes{3, 17, 1, 0xFE, 0xFF, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
  // Pages above 65535 keep their low 16 bits (70000 = 0x11170).
  EXPECT_EQ(Bytes(blob.begin() + 52, blob.begin() + 68),
            (Bytes{4, 16, 0, 1, 0, 0, 2, 0, 5, 0, 0x70, 0x11, 0x9A, 0x0B, 0x34, 0x08}));
  // The byte after the last record is the end byte, a 0 where the next record's type would stand.
  EXPECT_EQ(blob[68], 0);
  EXPECT_EQ(Bytes(blob.begin() + 68, blob.end()), Bytes(kSPBlobBytes - 68, 0));
}

// What pclprint stores for its special-pages settings reads back into the
// list and is written again byte for byte (the element count aside, which
// pclprint leaves 0 and every reader skips).
TEST(SpecialPagesBlob, RoundTripsPclprintSettings) {
  host::PrintSettings settings;
  // The words cover the short forms as well: 3x2 is page 3 with quantity 2, 0 is an insert at page
  // 0, and 12 is an exception whose first and last page are both 12.
  const std::pair<const char*, const char*> words[] = {
      {"cover-front", "front/a4/thick/blue"},
      {"insert", "3x2/letter"},
      {"insert", "0"},
      {"exception", "5-9:two-sided/210x297"},
      {"exception", "12"},
      {"cover-back", "both/legal"},
  };
  for (const auto& w : words) {
    std::string why;
    ASSERT_TRUE(host::ParseSpecialPagesSetting(w.first, w.second, &settings, &why)) << w.first << ": " << why;
  }
  const Bytes written = host::SpecialPagesBlob(settings);

  CSP_ListViewDisplayInfo model;
  SampleMaps(&model);
  // With a null data argument the words can come only from the maps that SampleMaps filled, so it
  // has to run before the load.
  ASSERT_TRUE(model.LoadFromBlob(nullptr, written.data(), static_cast<uint32_t>(written.size())));
  auto& list = model.Elements();
  ASSERT_EQ(list.size(), 6u);
  EXPECT_EQ(list[0]->GetKind(), Qzpf::kSPKindFrontCover);
  EXPECT_EQ(list[0]->GetPaperSize(), "A4");
  EXPECT_EQ(list[0]->GetPaperType(), "Thick");
  EXPECT_EQ(list[0]->GetPaperColor(), "Blue");
  EXPECT_EQ(list[0]->GetPrintingOptions(), "Front");
  // Both covers, each of its own paper.
  EXPECT_EQ(list[0]->GetCoverOptions(), "BothDifferent");
  EXPECT_EQ(list[1]->GetInsertPage(), 3);
  EXPECT_EQ(list[1]->GetQuantity(), 2);
  EXPECT_EQ(list[1]->GetPaperSize(), "Letter");
  EXPECT_EQ(list[2]->GetInsertPage(), 0);
  EXPECT_EQ(list[3]->GetFirstPage(), 5);
  EXPECT_EQ(list[3]->GetLastPage(), 9);
  EXPECT_EQ(list[3]->GetExceptionDuplex(), "TwoSided");
  EXPECT_EQ(list[3]->GetPaperSize(), "SpecifySize");
  // 210x297 is kept in tenths: a width of 210 reads back as 2100 and a length of 297 as 2970.
  EXPECT_EQ(list[3]->GetCustomWidth(), 2100);
  EXPECT_EQ(list[3]->GetCustomLength(), 2970);
  EXPECT_EQ(list[4]->GetFirstPage(), 12);
  EXPECT_EQ(list[4]->GetLastPage(), 12);
  EXPECT_EQ(list[5]->GetKind(), Qzpf::kSPKindBackCover);
  EXPECT_EQ(list[5]->GetPaperSize(), "Legal");
  EXPECT_EQ(list[5]->GetPrintingOptions(), "Both");
  EXPECT_EQ(list[5]->GetCoverOptions(), "BothDifferent");

  // pclprint counts its records as the list does.
  EXPECT_EQ(written[0], 6);
  // A word that failed to map back to its number would show up here as a changed byte, even if no
  // getter above checks that field.
  EXPECT_EQ(Serialized(&model), Padded(written));
}

TEST(SpecialPagesBlob, ReadsPaperSizeSigned) {
  // Four count bytes, one 16-byte exception and the end byte. The size FE FF is 65534 when read
  // unsigned and -2 when read signed; only -2 is in the map.
  const Bytes blob = {0, 0, 0, 0, 4, 16, 0xFE, 0xFF, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};
  CSP_ListViewDisplayInfo model;
  SampleMaps(&model);
  ASSERT_TRUE(model.LoadFromBlob(nullptr, blob.data(), static_cast<uint32_t>(blob.size())));
  ASSERT_EQ(model.Elements().size(), 1u);
  EXPECT_EQ(model.Elements()[0]->GetPaperSize(), "Envelope");
}

TEST(SpecialPagesBlob, RefusesMalformedBlobsWhole) {
  // A complete 14-byte cover record. Cases built on it show that a good record in front does not
  // save a blob that breaks off or goes wrong later.
  const Bytes cover = {1, 14, 1, 9, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
  // Takes the head by value and returns it with the tail joined on, so the shared cover bytes stay
  // unchanged between cases.
  auto with = [](Bytes head, const Bytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // Each blob breaks one rule: there must be an end byte, the type must be a known one, the bytes
  // a record announces must all be there (17 announced, 9 present), and the length must not be
  // below the type's size (15 for an exception, which takes 16).
  const struct {
    const char* name;
    Bytes blob;
  } cases[] = {
      {"header only", {1, 0, 0, 0}},
      {"type 5 first", with({0, 0, 0, 0}, {5, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"type 5 after a cover", with(with({0, 0, 0, 0}, cover), {5, 2, 0})},
      {"no end byte", with({0, 0, 0, 0}, cover)},
      {"record cut short", with({0, 0, 0, 0}, {3, 17, 0, 9, 0, 0, 0, 0, 0})},
      {"length below the minimum", with({0, 0, 0, 0}, {4, 15, 9, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0})},
  };
  for (const auto& c : cases) {
    CSP_ListViewDisplayInfo model;
    SampleMaps(&model);
    // The list starts with one element, so finding it empty afterwards proves that the load
    // cleared it.
    model.Append(std::make_unique<CSP_ExceptionElement>(Paper("A4"), "None", 1, 1));
    // True does not mean that the blob was well formed: a refused blob still replaces the list,
    // with an empty one.
    EXPECT_TRUE(model.LoadFromBlob(nullptr, c.blob.data(), static_cast<uint32_t>(c.blob.size()))) << c.name;
    EXPECT_TRUE(model.Elements().empty()) << c.name;
  }
}

// The stored value may be longer or shorter than the blob: the model keeps
// its own full-size buffer and copies only what fits.
TEST(SpecialPagesBlob, CopiesAtMostTheBlobSize) {
  // The filler is not zero, so stray bytes copied from behind the end byte would be seen when the
  // list is written again.
  Bytes longer(kSPBlobBytes + 500, 0xAB);
  const Bytes head = {0, 0, 0, 0, 4, 16, 9, 0, 0, 0, 0, 0, 2, 0, 3, 0, 0, 0, 0, 0, 0};
  std::copy(head.begin(), head.end(), longer.begin());
  CSP_ListViewDisplayInfo model;
  SampleMaps(&model);
  ASSERT_TRUE(model.LoadFromBlob(nullptr, longer.data(), static_cast<uint32_t>(longer.size())));
  ASSERT_EQ(model.Elements().size(), 1u);
  EXPECT_EQ(model.Elements()[0]->GetLastPage(), 3);
  // Writing starts from zeros: only the count, the one record and the end byte come back, with no
  // 0xAB left from the loaded value.
  EXPECT_EQ(Serialized(&model), Padded({1, 0, 0, 0, 4, 16, 9, 0, 0, 0, 0, 0, 2, 0, 3, 0, 0, 0, 0, 0, 0}));

  // A null pointer counts as no blob even with a size of 40; the list is emptied and the call
  // returns true.
  EXPECT_TRUE(model.LoadFromBlob(nullptr, nullptr, 40));
  EXPECT_TRUE(model.Elements().empty());
}

TEST(SpecialPagesBlob, SameBlobAgainKeepsTheList) {
  const Bytes blob = {0, 0, 0, 0, 3, 17, 0, 9, 0, 0, 0, 0, 0, 1, 0, 4, 0, 0, 0, 0, 0, 0};
  CSP_ListViewDisplayInfo model;
  SampleMaps(&model);
  ASSERT_TRUE(model.LoadFromBlob(nullptr, blob.data(), static_cast<uint32_t>(blob.size())));
  // The selection and the undo copy are not part of the blob, so they show whether the list was
  // kept or built anew from the same bytes.
  model.Elements()[0]->SetState(Qzpf::kSPStateSelected);
  model.UndoElements().push_back(model.Elements()[0]->Clone());
  // The same bytes padded with zeros are the same stored setting.
  const Bytes padded = Padded(blob);
  // False means that nothing was replaced. The stored value is compared at full blob size, so
  // trailing zeros make no difference.
  EXPECT_FALSE(model.LoadFromBlob(nullptr, padded.data(), static_cast<uint32_t>(padded.size())));
  ASSERT_EQ(model.Elements().size(), 1u);
  EXPECT_EQ(model.Elements()[0]->GetState(), Qzpf::kSPStateSelected);
  EXPECT_EQ(model.UndoElements().size(), 1u);

  Bytes changed = blob;
  // Offset 15 is the low byte of the insert's page: 4 count bytes, then 11 bytes into the record.
  // The page goes from 4 to 5.
  changed[15] = 5;
  EXPECT_TRUE(model.LoadFromBlob(nullptr, changed.data(), static_cast<uint32_t>(changed.size())));
  ASSERT_EQ(model.Elements().size(), 1u);
  EXPECT_EQ(model.Elements()[0]->GetInsertPage(), 5);
  // New elements from LoadFromBlob start unselected, and the undo copy of the old list is dropped
  // with it.
  EXPECT_EQ(model.Elements()[0]->GetState(), Qzpf::kSPStateNormal);
  EXPECT_TRUE(model.UndoElements().empty());
}

// A list beyond the limits is cut rather than written past the buffer.
TEST(SpecialPagesBlob, SerializeStaysInsideTheBuffer) {
  CSP_ListViewDisplayInfo model;
  SampleMaps(&model);
  // Each insert takes 17 bytes, so this list asks for 4 + 600 * 17 + 1 = 10205 bytes.
  for (int i = 0; i < 600; ++i) model.Append(std::make_unique<CSP_InsertElement>(Paper("A4"), "After", "Off", 1, i));
  const Bytes blob = Serialized(&model);
  ASSERT_EQ(blob.size(), kSPBlobBytes);
  Qzpf::CSPSettingList parsed;
  EXPECT_EQ(parsed.Read(blob.data(), kSPBlobBytes), kSPBlobBytes);
  // The 4 count bytes and the end byte are set aside and the rest is divided by 17. A record that
  // does not fit whole is left out, so the blob still parses to its end.
  EXPECT_EQ(parsed.RecordCount(), (kSPBlobBytes - 5) / 17);
}

}  // namespace
