// The special-pages settings reader: which blobs it takes whole, which it
// refuses, and where each record's bytes land.
#include <gtest/gtest.h>

#include <string>

#include "blob_builder.h"
#include "ticket/sp_setting_list.h"

namespace {

using Qzpf::CSPSettingList;
using tickettest::Blob;
using tickettest::Media;

// Writes the entry types as one run of digits in list order. The end record counts as an entry of
// type 0, so a blob with one cover reads "10" while RecordCount gives 1.
std::string Types(const CSPSettingList& list) {
  std::string out;
  for (const auto& e : list.Entries()) out += std::to_string(e.type);
  return out;
}

struct ReadCase {
  const char* what;
  std::vector<uint8_t> blob;
  uint32_t size;  // 0: the blob's own size
  // What Read returns: the bytes used up to and including the end record, or 0. One cover gives 4
  // header bytes + 14 + 1 = 19.
  uint32_t result;
  uint32_t records;
  const char* types;
};

// A blob is taken whole or not at all: a bad record after a good one leaves no entries. The end
// record alone also returns 0 but does leave its entry, so a result of 0 does not by itself mean
// the blob was refused.
TEST(SettingList, ReadsWholeBlobsAndRefusesMalformedOnes) {
  const std::vector<uint8_t> cover = Blob().Cover(1, 1, 1).End();
  // The length byte says 16, two more than a cover needs. The reader has to step over the two 0xEE
  // bytes by that length to find the end record: 4 + 16 + 1 = 21.
  std::vector<uint8_t> longer = Blob().Raw({1, 16, 1, 9, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0xEE, 0xEE}).End();
  const std::vector<uint8_t> all = Blob().Cover(1, 1, 1).Insert(0, 1, 2).Exception(3, 4, 1).Cover(2, 2, 0).End();
  const ReadCase cases[] = {
      {"header only", {0, 0, 0, 0}, 0, 0, 0, ""},
      {"three bytes", {0, 0, 0}, 0, 0, 0, ""},
      {"end record alone", Blob().End(), 0, 0, 0, "0"},
      {"one cover", cover, 0, 19, 1, "10"},
      {"one cover, no room for the end", cover, 18, 0, 0, ""},
      {"longer record skipped by its length", longer, 0, 21, 1, "10"},
      {"every type", all, 0, static_cast<uint32_t>(all.size()), 4, "13420"},
      {"type 5 after a good record", Blob().Cover(1, 1, 1).Raw({5, 14}).End(), 0, 0, 0, ""},
      {"cover shorter than 14 bytes", Blob().Raw({1, 14, 1, 9, 0, 0}).End(), 0, 0, 0, ""},
      {"no end record", Blob().Cover(1, 1, 1).Open(), 0, 0, 0, ""},
      // The dialog never writes these; walking them would loop on the same
      // record or read its data as the next record.
      {"length byte 0", Blob().Raw({3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).End(), 0, 0, 0, ""},
      {"length byte below the minimum", Blob().Raw({4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).End(), 0, 0, 0,
       ""},
      {"length running past the end", Blob().Raw({1, 200, 1, 9, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}).End(), 0, 0, 0, ""},
  };
  for (const ReadCase& c : cases) {
    CSPSettingList list;
    const uint32_t size = c.size ? c.size : static_cast<uint32_t>(c.blob.size());
    EXPECT_EQ(list.Read(c.blob.data(), size), c.result) << c.what;
    EXPECT_EQ(list.RecordCount(), c.records) << c.what;
    EXPECT_EQ(Types(list), c.types) << c.what;
    if (!list.Entries().empty()) {
      // After Read the cursor stands on the first entry. The check needs at least one entry, hence
      // the condition around it.
      EXPECT_EQ(list.Peek(), &list.Entries()[0]) << c.what;
    }
  }
}

// The values differ from field to field where they can, so that two swapped fields fail. 0x0102
// has two different bytes and would read 0x0201 in the wrong byte order.
TEST(SettingList, PlacesEachRecordsBytes) {
  Media m;
  m.size = 0x0102;
  m.colour = 3;
  m.type = 4;
  m.tray8 = 1;
  m.units = 1;
  m.customY = 2970;
  m.customX = 2100;
  const std::vector<uint8_t> blob = Blob().Cover(2, 7, 3, m).Insert(1, 5, 300, m).Exception(10, 12, 2, m).End();
  CSPSettingList list;
  ASSERT_EQ(list.Read(blob.data(), static_cast<uint32_t>(blob.size())), blob.size());

  const Qzpf::SPSettingEntry* cover = list.TakeNext();
  EXPECT_EQ(cover->type, 2);
  EXPECT_EQ(cover->option, 7);
  EXPECT_EQ(cover->coverPrinting, 3);
  const Qzpf::SPSettingEntry* insert = list.TakeNext();
  EXPECT_EQ(insert->option, 1);
  EXPECT_EQ(insert->second, 5);   // count
  // 300 does not fit one byte, so this also shows that the page number is read from both of its
  // bytes.
  EXPECT_EQ(insert->first, 300);  // after page
  // Covers and inserts share one media layout. Both pointers are used after later TakeNext calls,
  // so taking an entry must not move or drop the earlier ones.
  for (const Qzpf::SPSettingEntry* e : {cover, insert}) {
    EXPECT_EQ(e->media.paperSize, 0x0102);
    EXPECT_EQ(e->media.paperColor, 3);
    EXPECT_EQ(e->media.paperType, 4);
    EXPECT_EQ(e->media.tray8, 1);
    EXPECT_EQ(e->media.byte11, 1);
    EXPECT_EQ(e->media.customY, 2970);
    EXPECT_EQ(e->media.customX, 2100);
  }
  const Qzpf::SPSettingEntry* page = list.TakeNext();
  EXPECT_EQ(page->first, 10);
  EXPECT_EQ(page->second, 12);
  EXPECT_EQ(page->media.paperSize, 0x0102);
  // The exception page is built from the same media with tray8 set to 1, yet its record has no
  // place for an inserter and the reader fills in this constant. Its byte11 holds the duplex code,
  // and the units move to byte12.
  EXPECT_EQ(page->media.tray8, Qzpf::kSPNoInserter);
  EXPECT_EQ(page->media.byte11, 2);  // duplex
  EXPECT_EQ(page->media.byte12, 1);  // units
  EXPECT_EQ(page->media.customX, 2100);
  // The end record is handed out like any other entry; after it AtEnd is true and TakeNext gives
  // null.
  EXPECT_EQ(list.TakeNext()->type, Qzpf::kSPEnd);
  EXPECT_TRUE(list.AtEnd());
  EXPECT_EQ(list.TakeNext(), nullptr);
}

TEST(SettingList, ARefusedBlobReplacesAnEarlierOne) {
  CSPSettingList list;
  const std::vector<uint8_t> good = Blob().Insert(0, 1, 1).End();
  ASSERT_EQ(list.Read(good.data(), static_cast<uint32_t>(good.size())), good.size());
  const std::vector<uint8_t> bad = Blob().Raw({9}).End();
  // The list is filled by a good blob first, so the checks below show that a failed Read drops the
  // old entries and does not keep them.
  EXPECT_EQ(list.Read(bad.data(), static_cast<uint32_t>(bad.size())), 0u);
  EXPECT_TRUE(list.Entries().empty());
  EXPECT_EQ(list.RecordCount(), 0u);
}

}  // namespace
