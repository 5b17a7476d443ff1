// Direct-fax jobs through the loaded driver on a fax device (the sample
// description compiled with direct-fax accounting): the send list arrives
// with private escape 0x5024 after the document start, as the
// user-interface library's settings batch sends it, and with one job per
// destination every destination gets a job file of its own, each with its
// own header and cover sheet. The cover's records are device data inside
// the page: the test walks them by their own lengths, takes them out and
// reads the rest of each job with the stream inspector.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/fax_attrs.h"
#include "ddc/compiler.h"
#include "docmon_standin_support.h"
#include "engine_job_fixture.h"
#include "plat/spooler_admin.h"

namespace {

typedef ULONG (*EscapeFn)(SURFOBJ*, ULONG, ULONG, PVOID, ULONG, PVOID);
using Bytes = std::vector<BYTE>;
using xlinspect::Item;
using xlinspect::ItemKind;

constexpr ULONG kSetDevmode = 0x5005;
constexpr ULONG kFaxList = 0x5024;
constexpr ULONG kHeaderSet = 0x5025;
constexpr size_t kDevmodeBytes = 5872;
constexpr ULONG kSetSecond = 0x500b;
constexpr ULONG kGetSecond = 0x500c;
constexpr ULONG kSecondBytes = 5452;

// Fax settings.
constexpr DM_FEATURE_ID kCoverSheet = 376;
constexpr DM_FEATURE_ID kOneJob = 379;  // 0: one job per destination
constexpr DM_FEATURE_ID kDestinations = 380;

struct Destination {
  std::u16string number;
  std::u16string name;
};

void PutText(Bytes* b, size_t at, const std::u16string& text) {
  std::memcpy(b->data() + at, text.data(), text.size() * sizeof(char16_t));
}

Bytes SendList(const std::vector<Destination>& destinations) {
  Bytes b(FAX_HEADER_BYTES + destinations.size() * FAX_ENTRY_BYTES, 0);
  PutText(&b, 0, u"DFAX001");
  b[FAX_COUNT_OFFSET] = static_cast<BYTE>(destinations.size());
  for (size_t i = 0; i < destinations.size(); ++i) {
    const size_t e = FAX_HEADER_BYTES + i * FAX_ENTRY_BYTES;
    b[e + FAX_ENTRY_NUMBER_KIND] = 1;  // the number as it stands
    PutText(&b, e + FAX_ENTRY_NUMBER, destinations[i].number);
    PutText(&b, e + 262, destinations[i].name);  // the destination's name on the cover
  }
  return b;
}

std::string Utf8(const std::u16string& s) { return std::string(s.begin(), s.end()); }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint32_t Be16(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<BYTE>(b[at]) << 8 | static_cast<BYTE>(b[at + 1]));
}

// The cover's text block found in a job: where it starts, how long its
// records make it and the texts of its Dd records. Empty when the block is
// missing or a record runs past the job's end.
struct CoverBlock {
  size_t offset = std::string::npos;
  size_t length = 0;
  std::vector<std::string> texts;
  size_t fonts = 0, scales = 0;
};

CoverBlock FindCover(const std::string& job) {
  static const std::string kHead("\x41\x52\x41\x4B\x02\x41\x4C\x01\x00\x00\x00\x0D\x41\x4D\x02\x04\x00\x00\x00", 19);
  CoverBlock c;
  const size_t at = job.find(kHead);
  if (at == std::string::npos) return c;
  size_t p = at + kHead.size();
  for (;;) {
    if (p + 2 > job.size()) return CoverBlock();
    const std::string tag = job.substr(p, 2);
    if (tag == "DA") {
      p += 4;
      c.fonts++;
    } else if (tag == "Db") {
      p += 26;
      c.scales++;
    } else if (tag == "Dd") {
      if (p + 13 > job.size()) return CoverBlock();
      const size_t chars = Be16(job, p + 11);
      const size_t textAt = p + 13 + 4 * chars + 2;
      if (textAt > job.size()) return CoverBlock();
      const size_t n = Be16(job, textAt - 2);
      if (textAt + n > job.size()) return CoverBlock();
      c.texts.push_back(job.substr(textAt, n));
      p = textAt + n;
    } else {
      break;
    }
  }
  c.offset = at;
  c.length = p - at;
  return c;
}

class FaxJobsTest : public enginejob::EngineJobTest {
 protected:
  void SetUp() override {
    EngineJobTest::SetUp();
    if (HasFatalFailure()) return;
    // The installed description becomes a direct-fax device's.
    InstallSampleVariant([](std::string* source) {
      const size_t at = source->find("\n  accounting 0\n");
      ASSERT_NE(at, std::string::npos);
      source->replace(at, 16, "\n  accounting 1\n");
    });
  }

  ULONG Escape(ULONG code, Bytes in) {
    return Entry<EscapeFn>(INDEX_DrvEscape)(surface_, code, static_cast<ULONG>(in.size()),
                                            in.empty() ? nullptr : in.data(), 0, nullptr);
  }

  // A fax document of `pages` empty pages to the destinations, with the
  // settings batch's escapes after the document start.
  void PrintFax(const std::vector<Destination>& destinations, int pages, const Bytes& headerSet = {},
                WORD oneJob = 0, const std::vector<DM_FEATURE_ID>& switchesOn = {}) {
    Enable({{kCoverSheet, 1}, {kOneJob, oneJob}, {kDestinations, static_cast<WORD>(destinations.size())}});
    StartJob(u"Fax document");
    if (!switchesOn.empty()) {
      // Switches of the device mode or the second settings buffer, which
      // comes in the batch too.
      Bytes second(kSecondBytes);
      ASSERT_EQ(Entry<EscapeFn>(INDEX_DrvEscape)(surface_, kGetSecond, 0, nullptr, kSecondBytes, second.data()), 1u);
      for (DM_FEATURE_ID id : switchesOn)
        ASSERT_EQ(DM_SetValueTyped(device_.devmode.data(), second.data(), id, DMT_INT32, 1), DMR_OK) << id;
      ASSERT_EQ(Escape(kSetSecond, second), 1u);
    }
    // The extension of the device mode reaches the driver in the batch.
    ASSERT_EQ(Escape(kSetDevmode, Bytes(device_.devmode.begin(), device_.devmode.begin() + kDevmodeBytes)), 1u);
    ASSERT_EQ(Escape(kFaxList, SendList(destinations)), 1u);
    if (!headerSet.empty()) {
      ASSERT_EQ(Escape(kHeaderSet, headerSet), 1u);
    }
    for (int i = 0; i < pages; ++i) {
      ASSERT_TRUE(StartPage());
      ASSERT_TRUE(SendPage());
    }
    EndJob();
  }

  std::vector<plat::spooler::JobFile> Jobs() {
    return plat::spooler::JobFiles(plat::Utf8ToWide(host::kSamplePrinterName));
  }

  // A job's PCL XL items with its cover block taken out.
  std::vector<Item> ItemsWithoutCover(std::string job, const CoverBlock& cover) {
    if (cover.offset != std::string::npos) job.erase(cover.offset, cover.length);
    std::vector<Item> items;
    xlinspect::Error error;
    EXPECT_TRUE(xlinspect::Parse(job, &items, &error)) << xlinspect::FormatError(error);
    return items;
  }
};

size_t CountOperator(const std::vector<Item>& items, const std::string& name) {
  size_t n = 0;
  for (const Item& i : items) n += i.kind == ItemKind::kOperator && i.name == name;
  return n;
}

bool AnyTextHas(const std::vector<std::string>& texts, const std::string& part) {
  for (const std::string& t : texts) {
    if (t.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST_F(FaxJobsTest, EveryDestinationGetsAJobWithItsOwnHeaderAndCoverSheet) {
  const std::vector<Destination> destinations = {{u"0123456", u"Branch office"}, {u"0765432", u"Head office"}};
  PrintFax(destinations, 2);
  if (HasFatalFailure()) return;
  const std::vector<plat::spooler::JobFile> jobs = Jobs();
  ASSERT_EQ(jobs.size(), 2u) << "the spooler's job and one RAW job of the driver";
  EXPECT_EQ(jobs[1].datatype, u"RAW");
  EXPECT_EQ(jobs[1].document, u"Fax document");
  for (size_t i = 0; i < jobs.size(); ++i) {
    SCOPED_TRACE("job " + std::to_string(i));
    const std::string job = ReadAll(jobs[i].path);
    const size_t stream = job.find(") HP-PCL XL");
    ASSERT_NE(stream, std::string::npos);
    const std::string header = job.substr(0, stream);
    // The header addresses this job's destination alone.
    EXPECT_NE(header.find(Utf8(destinations[i].number)), std::string::npos) << header;
    EXPECT_EQ(header.find(Utf8(destinations[1 - i].number)), std::string::npos) << header;

    const CoverBlock cover = FindCover(job);
    ASSERT_NE(cover.offset, std::string::npos) << "a cover sheet with whole records";
    EXPECT_GT(cover.offset, stream);
    EXPECT_TRUE(AnyTextHas(cover.texts, Utf8(destinations[i].name)));
    EXPECT_FALSE(AnyTextHas(cover.texts, Utf8(destinations[1 - i].name)));
    EXPECT_GE(cover.fonts, 1u);
    EXPECT_GE(cover.scales, 1u);

    const std::vector<Item> items = ItemsWithoutCover(job, cover);
    // The cover sheet, then the document's two pages.
    EXPECT_EQ(CountOperator(items, "BeginPage"), 3u);
    EXPECT_EQ(CountOperator(items, "EndPage"), 3u);
    // The cover lies inside the job's first page.
    size_t beforeCover = 0;
    bool coverPageOpen = false;
    for (const Item& it : items) {
      if (it.offset >= cover.offset) break;
      if (it.kind != ItemKind::kOperator) continue;
      if (it.name == "BeginPage") {
        beforeCover++;
        coverPageOpen = true;
      } else if (it.name == "EndPage") {
        coverPageOpen = false;
      }
    }
    EXPECT_EQ(beforeCover, 1u);
    EXPECT_TRUE(coverPageOpen);
    // Each job's information block counts its own cover and pages.
    EXPECT_NE(job.find("JOBTYPE=DIRECTFAX"), std::string::npos);
    EXPECT_EQ(job.find("EndJob"), job.rfind("EndJob"));
  }
}

TEST_F(FaxJobsTest, OneJobForAllDestinationsCarriesEveryLineAndOneCover) {
  const std::vector<Destination> destinations = {{u"0123456", u"Branch office"}, {u"0765432", u"Head office"}};
  PrintFax(destinations, 2, {}, 1);
  if (HasFatalFailure()) return;
  const std::vector<plat::spooler::JobFile> jobs = Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  const std::string job = ReadAll(jobs[0].path);
  const std::string header = job.substr(0, job.find(") HP-PCL XL"));
  const size_t first = header.find("@FANU='0123456'\"\r\n");
  const size_t second = header.find("@FANU='0765432'\"\r\n");
  EXPECT_NE(first, std::string::npos) << header;
  EXPECT_NE(second, std::string::npos) << header;
  EXPECT_LT(first, second);
  // The cover is the first destination's, once, before the pages.
  const CoverBlock cover = FindCover(job);
  ASSERT_NE(cover.offset, std::string::npos);
  EXPECT_TRUE(AnyTextHas(cover.texts, "Branch office"));
  EXPECT_EQ(job.find("\x41\x52\x41\x4B\x02", cover.offset + 1), std::string::npos);
  const std::vector<Item> items = ItemsWithoutCover(job, cover);
  EXPECT_EQ(CountOperator(items, "BeginPage"), 3u);
  // The information block counts the cover sheet with the document's.
  EXPECT_NE(job.find("ESTIMATEDSHEETS=3"), std::string::npos);
}

TEST_F(FaxJobsTest, AFaxNumberCannotStartALineOfItsOwn) {
  PrintFax({{u"0123\r\n@PJL SET COPIES=99", u"First"}, {u"456\x1B", u"Second"}}, 1);
  if (HasFatalFailure()) return;
  const std::vector<plat::spooler::JobFile> jobs = Jobs();
  ASSERT_EQ(jobs.size(), 2u);
  const std::string first = ReadAll(jobs[0].path);
  const std::string header = first.substr(0, first.find(") HP-PCL XL"));
  EXPECT_EQ(header.find("\n@PJL SET COPIES=99"), std::string::npos) << header;
  EXPECT_NE(header.find("0123@PJL SET COPIES=99"), std::string::npos) << header;
  const std::string second = ReadAll(jobs[1].path);
  EXPECT_NE(second.find("456'"), std::string::npos);
  EXPECT_EQ(second.find("456\x1B"), std::string::npos);
}

// A header set of `slots` headers, header n being "<UEL>@PJL COMMENT SLOT n".
Bytes HeaderSet(int slots) {
  const uint32_t slotSize = 64;
  Bytes b(16 + slots * (slotSize + 4), 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<BYTE>(v >> (8 * k));
  };
  put32(0, static_cast<uint32_t>(slots));
  put32(4, slotSize);
  put32(8, 16);
  put32(12, 16 + slotSize * slots);
  for (int n = 0; n < slots; ++n) {
    const std::string text = std::string("\x1B%-12345X@PJL COMMENT SLOT ") + std::to_string(n) + "\n";
    put32(16 + n * slotSize, static_cast<uint32_t>(text.size()));
    std::memcpy(b.data() + 16 + n * slotSize + 4, text.data(), text.size());
  }
  return b;
}

TEST_F(FaxJobsTest, APrebuiltHeaderSetGivesEachDestinationItsSlot) {
  const std::vector<Destination> destinations = {{u"111", u"First"}, {u"222", u"Second"}};
  PrintFax(destinations, 1, HeaderSet(2));
  if (HasFatalFailure()) return;
  const std::vector<plat::spooler::JobFile> jobs = Jobs();
  ASSERT_EQ(jobs.size(), 2u);
  for (size_t i = 0; i < jobs.size(); ++i) {
    const std::string job = ReadAll(jobs[i].path);
    const std::string slot = std::string("\x1B%-12345X@PJL COMMENT SLOT ") + std::to_string(i) + "\n";
    // The slot stands in place of the header the driver would build.
    EXPECT_EQ(job.compare(0, slot.size(), slot), 0) << "job " << i;
    EXPECT_EQ(job.find("@PJL COMMENT DATE="), std::string::npos) << "job " << i;
    const CoverBlock cover = FindCover(job);
    ASSERT_NE(cover.offset, std::string::npos);
    EXPECT_EQ(CountOperator(ItemsWithoutCover(job, cover), "BeginPage"), 2u) << "job " << i;
  }
}

TEST_F(FaxJobsTest, AHeaderSetWithoutTheDestinationsSlotSendsNoPagesToIt) {
  // One slot for two destinations: the second job cannot have its header.
  PrintFax({{u"111", u"First"}, {u"222", u"Second"}}, 1, HeaderSet(1));
  if (HasFatalFailure()) return;
  const std::vector<plat::spooler::JobFile> jobs = Jobs();
  ASSERT_EQ(jobs.size(), 2u);
  const std::string first = ReadAll(jobs[0].path);
  EXPECT_EQ(first.find("SLOT 0"), 22u);
  const std::string second = ReadAll(jobs[1].path);
  EXPECT_EQ(second.find(") HP-PCL XL"), std::string::npos) << "no stream without its header";
  EXPECT_EQ(FindCover(second).offset, std::string::npos);
}

TEST_F(FaxJobsTest, EachDestinationsJobIsMonitoredBeforeTheNextIsRegistered) {
  docmon_test::StandIn standIn;
  ASSERT_TRUE(standIn.ok());
  standIn.Install();
  standIn.Reset();
  PrintFax({{u"111", u"First"}, {u"222", u"Second"}}, 1, {}, 0, {8201, 1321});
  if (HasFatalFailure()) return;
  std::vector<std::string> steps;
  for (const std::string& name : standIn.Names()) {
    if (name == "JdmSetJdmDataEx" || name == "JdmExecDocMon") steps.push_back(name);
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"JdmSetJdmDataEx", "JdmExecDocMon", "JdmSetJdmDataEx", "JdmExecDocMon"}));
  EXPECT_EQ(Jobs().size(), 2u);
}

}  // namespace
