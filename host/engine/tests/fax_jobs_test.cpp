// Direct-fax jobs through the loaded driver on a fax device (the sample
// description compiled with direct-fax accounting): the send list arrives
// with private escape 0x5024 after the document start, as the
// user-interface library's settings batch sends it, and with one job per
// destination every destination gets a job file of its own, each with its
// own header and cover sheet. The cover's records are device data inside
// the page: the test walks them by their own lengths, takes them out and
// reads the rest of each job with the stream inspector. A fax of its cover
// sheet alone sends that cover as its one page, whatever the document draws.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/fax_attrs.h"
#include "ddc/compiler.h"
#include "docmon_standin_support.h"
#include "engine_job_fixture.h"
#include "plat/spooler_admin.h"

namespace {

using enginejob::Bytes;
using enginejob::Put32;
using xlinspect::Item;
using xlinspect::ItemKind;

constexpr ULONG kFaxList = 0x5024;
constexpr ULONG kHeaderSet = 0x5025;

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

bool AnyTextHas(const std::vector<std::string>& texts, const std::string& part) {
  for (const std::string& t : texts) {
    if (t.find(part) != std::string::npos) return true;
  }
  return false;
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
      // Its destination lines in the first format (device flag 30 off).
      const size_t flag = source->find("\n  device_flags [30]\n");
      ASSERT_NE(flag, std::string::npos);
      source->replace(flag, 21, "\n");
    });
  }

  ULONG Escape(ULONG code, Bytes in) {
    return Entry<enginejob::EscapeFn>(INDEX_DrvEscape)(surface_, code, static_cast<ULONG>(in.size()),
                                            in.empty() ? nullptr : in.data(), 0, nullptr);
  }

  // A fax document of `pages` empty pages to the destinations, with the
  // settings batch's escapes after the document start.
  void PrintFax(const std::vector<Destination>& destinations, int pages, const Bytes& headerSet = {},
                WORD oneJob = 0, const std::vector<DM_FEATURE_ID>& switchesOn = {}) {
    Enable({{kCoverSheet, 1}, {kOneJob, oneJob}, {kDestinations, static_cast<WORD>(destinations.size())}});
    StartJob(u"Fax document");
    SendSettingsBatch(destinations, headerSet, switchesOn);
    if (HasFatalFailure()) return;
    for (int i = 0; i < pages; ++i) {
      ASSERT_TRUE(StartPage());
      ASSERT_TRUE(SendPage());
    }
    EndJob();
  }

  // After the document start: the escapes of the settings batch.
  void SendSettingsBatch(const std::vector<Destination>& destinations, const Bytes& headerSet = {},
                         const std::vector<DM_FEATURE_ID>& switchesOn = {}) {
    if (!switchesOn.empty() || editSettings_) {
      // Switches of the device mode or the second settings buffer, which
      // comes in the batch too.
      Bytes second(enginejob::kSecondBytes);
      ASSERT_EQ(Entry<enginejob::EscapeFn>(INDEX_DrvEscape)(surface_, enginejob::kGetSecond, 0, nullptr,
                                                            enginejob::kSecondBytes, second.data()),
                1u);
      for (DM_FEATURE_ID id : switchesOn)
        ASSERT_EQ(DM_SetValueTyped(device_.devmode.data(), second.data(), id, DMT_INT32, 1), DMR_OK) << id;
      if (editSettings_) {
        ASSERT_NO_FATAL_FAILURE(editSettings_(device_.devmode.data(), second.data()));
      }
      ASSERT_EQ(Escape(enginejob::kSetSecond, second), 1u);
    }
    // The extension of the device mode reaches the driver in the batch.
    ASSERT_EQ(Escape(enginejob::kSetDevmode,
                     Bytes(device_.devmode.begin(), device_.devmode.begin() + enginejob::kDevmodeBytes)),
              1u);
    ASSERT_EQ(Escape(kFaxList, SendList(destinations)), 1u);
    if (!headerSet.empty()) {
      ASSERT_EQ(Escape(kHeaderSet, headerSet), 1u);
    }
  }

  std::vector<plat::spooler::JobFile> Jobs() {
    return plat::spooler::JobFiles(plat::Utf8ToWide(host::kSamplePrinterName));
  }

  // Other settings of the batch, set into the device mode and the second
  // settings buffer before they are sent.
  std::function<void(BYTE* devmode, BYTE* second)> editSettings_;

  // A job's PCL XL items with its cover block taken out.
  std::vector<Item> ItemsWithoutCover(std::string job, const CoverBlock& cover) {
    if (cover.offset != std::string::npos) job.erase(cover.offset, cover.length);
    std::vector<Item> items;
    xlinspect::Error error;
    EXPECT_TRUE(xlinspect::Parse(job, &items, &error)) << xlinspect::FormatError(error);
    return items;
  }

  // A job that shares one cover sheet among its destinations: the cover
  // is the first destination's ("Branch office"), once; the job's items
  // without it in `items`.
  void ReadWithTheFirstDestinationsCover(const std::string& job, std::vector<Item>* items) {
    const CoverBlock cover = FindCover(job);
    ASSERT_NE(cover.offset, std::string::npos);
    EXPECT_TRUE(AnyTextHas(cover.texts, "Branch office"));
    EXPECT_EQ(job.find("\x41\x52\x41\x4B\x02", cover.offset + 1), std::string::npos);
    *items = ItemsWithoutCover(job, cover);
  }
};

size_t CountOperator(const std::vector<Item>& items, const std::string& name) {
  size_t n = 0;
  for (const Item& i : items) n += i.kind == ItemKind::kOperator && i.name == name;
  return n;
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
  std::vector<Item> items;
  ASSERT_NO_FATAL_FAILURE(ReadWithTheFirstDestinationsCover(job, &items));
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

// A monitored direct-fax job registers each destination's job with the
// fax texts the user-interface library left in the job's ".cw" file, which
// the first registration reads and removes: every destination's
// registration carries them.
TEST_F(FaxJobsTest, EveryDestinationsRegistrationCarriesTheJobsFaxTexts) {
  docmon_test::StandIn standIn;
  ASSERT_TRUE(standIn.ok());
  standIn.Install();
  standIn.Reset();
  const std::u16string base = enginejob::DriverTempFolder() + u"QZF7.tmp";
  ASSERT_TRUE(enginejob::MakeFile(base, "fax data"));
  std::string texts(64, '\0');
  texts.replace(0, 9, "To: Sales");
  texts.replace(32, 7, "3 pages");
  ASSERT_TRUE(enginejob::MakeFile(base + u".cw", texts));
  editSettings_ = [&](BYTE* devmode, BYTE* second) {
    ASSERT_EQ(DM_SetValueTyped(devmode, second, 334, DMT_UINT8, 5), DMR_OK) << "a direct-fax job";
    ASSERT_EQ(DM_SetValueTyped(devmode, second, 1799, DMT_TEXT, base.c_str()), DMR_OK);
  };
  PrintFax({{u"111", u"First"}, {u"222", u"Second"}}, 1, {}, 0, {8201, 1321});
  if (HasFatalFailure()) return;
  EXPECT_EQ(Jobs().size(), 2u);
  std::vector<DOCMON_STANDIN_CALL> sets;
  for (const DOCMON_STANDIN_CALL& call : standIn.Calls())
    if (std::string(call.name) == "JdmSetJdmDataEx") sets.push_back(call);
  ASSERT_EQ(sets.size(), 2u) << "one registration per destination";
  for (const DOCMON_STANDIN_CALL& set : sets) {
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(set.entry + 596)), "To: Sales");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(set.entry + 628)), "3 pages");
  }
  EXPECT_EQ(GetFileAttributesW((base + u".cw").c_str()), INVALID_FILE_ATTRIBUTES) << "read once and removed";
}

// ---- a fax of its cover sheet alone ----

typedef BOOL (*BitBltFn)(SURFOBJ*, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL*, POINTL*, POINTL*, BRUSHOBJ*,
                         POINTL*, ROP4);
typedef BOOL (*TextOutFn)(SURFOBJ*, STROBJ*, FONTOBJ*, CLIPOBJ*, RECTL*, RECTL*, BRUSHOBJ*, BRUSHOBJ*, POINTL*, MIX);

constexpr DM_FEATURE_ID kCoverOnly = 381;
constexpr DM_FEATURE_ID kPassThroughAllowed = 1358;
constexpr ULONG kPassThrough = 19;
constexpr ULONG kAppControl = 4209;
constexpr ULONG kImage = 4210;
constexpr ULONG kStampSection = 0x5003;
constexpr ULONG kStampOrigin = 0x5004;
constexpr ULONG kAnnotationSection = 0x5008;

const std::string kSans = std::string(PCLDRV_FONT_DIR) + "/liberation/LiberationSans-Regular.ttf";

struct FontDeleter {
  void operator()(FONTOBJ* f) const { PlatDdi_DeleteFont(f); }
};
struct StringDeleter {
  void operator()(STROBJ* s) const { PlatDdi_DeleteString(s); }
};

Bytes Word32(uint32_t v) {
  Bytes b(4);
  Put32(b, 0, v);
  return b;
}

// Whether the job information block holds `item` whole (not the start of
// a longer value).
bool HasInfoItem(const std::string& job, const std::string& item) {
  for (size_t at = job.find(item); at != std::string::npos; at = job.find(item, at + 1)) {
    const size_t end = at + item.size();
    if (end == job.size() || !std::isalnum(static_cast<unsigned char>(job[end]))) return true;
  }
  return false;
}

class CoverOnlyFaxTest : public FaxJobsTest {
 protected:
  // The device for a fax of its cover sheet alone (setting 381 = 1) to
  // `destinations`, with pass-through data allowed.
  void EnableCoverOnly(WORD destinations, WORD oneJob, WORD coverSheet = 1) {
    ASSERT_NO_FATAL_FAILURE(LoadSetupDevmode());
    const std::pair<DM_FEATURE_ID, WORD> words[] = {
        {kCoverSheet, coverSheet}, {kCoverOnly, 1}, {kOneJob, oneJob}, {kDestinations, destinations}};
    for (const auto& w : words)
      ASSERT_EQ(DM_SetValueTyped(device_.devmode.data(), nullptr, w.first, DMT_UINT16, w.second), DMR_OK) << w.first;
    ASSERT_EQ(DM_SetValueTyped(device_.devmode.data(), nullptr, kPassThroughAllowed, DMT_INT32, 1u), DMR_OK);
    Enable();  // with the device mode as set here
  }
  void DisableDevice() {
    EngUnlockSurface(surface_);
    surface_ = nullptr;
    host::DisableDevice(driver_, &device_);
    device_ = host::EngineDevice{};
  }
  // One document to `destinations`: the settings batch after its start,
  // then `pages`.
  void PrintDocument(const std::vector<Destination>& destinations, const std::function<void()>& pages) {
    StartJob(u"Fax document");
    SendSettingsBatch(destinations);
    if (HasFatalFailure()) return;
    pages();
    EndJob();
  }
  // Something through every drawing entry point and escape an application
  // and the user-interface library draw with; each call must succeed.
  void DrawEverything() {
    EXPECT_TRUE(StrokeLine(POINTL{100, 100}, POINTL{900, 700})) << "path";
    BRUSHOBJ ink;
    BRUSHOBJ_vInitSolid(&ink, 0);
    RECTL box{200, 200, 400, 300};
    POINTL origin{0, 0};
    EXPECT_TRUE(Entry<BitBltFn>(INDEX_DrvBitBlt)(surface_, nullptr, nullptr, nullptr, nullptr, &box, nullptr, nullptr,
                                                 &ink, &origin, 0xF0F0))
        << "bit-block fill";
    std::unique_ptr<FONTOBJ, FontDeleter> font(PlatDdi_CreateTrueTypeFont(kSans.c_str(), 0, 50, 600, 0));
    ASSERT_NE(font, nullptr);
    const std::u16string text = u"Never sent";
    std::unique_ptr<STROBJ, StringDeleter> string(PlatDdi_CreateString(
        font.get(), text.c_str(), static_cast<ULONG>(text.size()), POINTL{200, 500}, nullptr, FALSE));
    ASSERT_NE(string, nullptr);
    EXPECT_TRUE(Entry<TextOutFn>(INDEX_DrvTextOut)(surface_, string.get(), font.get(), nullptr, nullptr, nullptr, &ink,
                                                   nullptr, &origin, MIX_COPYPEN))
        << "text";
    EXPECT_EQ(Escape(kPassThrough, {5, 0, 'h', 'e', 'l', 'l', 'o'}), 1u) << "pass-through data";
    // A JPEG image in two chunks: the second goes on with the first's ID.
    EXPECT_EQ(Escape(kAppControl, {8, 0, 0, 0, 1, 0, 0, 0}), 1u);
    Bytes jpeg = enginejob::FakeJpeg(0);  // the head alone
    jpeg.resize(400, 0x5A);
    const ULONG id = Escape(kImage, enginejob::ImageBlock(jpeg, 0, 200, 0));
    EXPECT_GE(id, 1u) << "image chunk";
    EXPECT_EQ(Escape(kImage, enginejob::ImageBlock(jpeg, 200, 200, static_cast<uint16_t>(id))), id) << "image chunk";
    // A stamp as the user-interface library draws it at a page event.
    EXPECT_EQ(Escape(kStampSection, Word32(1)), 1u) << "stamp section";
    Bytes at(8, 0);
    Put32(at, 0, 120);
    Put32(at, 4, 240);
    EXPECT_EQ(Escape(kStampOrigin, at), 1u) << "stamp origin";
    EXPECT_TRUE(StrokeLine(POINTL{0, 0}, POINTL{50, 50})) << "stamp";
    EXPECT_EQ(Escape(kStampSection, Word32(0)), 1u) << "stamp section";
    EXPECT_EQ(Escape(kAnnotationSection, Word32(1)), 1u) << "annotation section";
    EXPECT_EQ(Escape(kAnnotationSection, Word32(0)), 1u) << "annotation section";
  }
};

TEST_F(CoverOnlyFaxTest, TheCoverSheetIsTheOnlyPageWhateverTheDocumentDraws) {
  const std::vector<Destination> destinations = {{u"0123456", u"Branch office"}, {u"0765432", u"Head office"}};
  const struct Document {
    const char* what;
    std::function<void()> pages;
  } documents[] = {
      {"two pages with nothing drawn",
       [this] {
         for (int i = 0; i < 2; ++i) {
           ASSERT_TRUE(StartPage());
           ASSERT_TRUE(SendPage());
         }
       }},
      {"two pages drawn with every call",
       [this] {
         for (int i = 0; i < 2; ++i) {
           ASSERT_TRUE(StartPage());
           DrawEverything();
           ASSERT_TRUE(SendPage());
         }
       }},
      {"no page at all", [] {}},
      {"a page that is never ended", [this] { ASSERT_TRUE(StartPage()); }},
  };
  // One job per destination is never made for a cover alone: with setting
  // 379 at 0 as with 1 the destinations share one job.
  for (WORD oneJob : {0, 1}) {
    ASSERT_NO_FATAL_FAILURE(EnableCoverOnly(2, oneJob));
    for (const Document& d : documents) {
      SCOPED_TRACE(d.what);
      ASSERT_NO_FATAL_FAILURE(PrintDocument(destinations, d.pages));
    }
    DisableDevice();
  }

  const std::vector<plat::spooler::JobFile> jobs = Jobs();
  ASSERT_EQ(jobs.size(), 2 * std::size(documents));
  std::vector<std::string> reference;
  for (size_t i = 0; i < jobs.size(); ++i) {
    SCOPED_TRACE(std::string(documents[i % std::size(documents)].what) + ", setting 379 at " +
                 std::to_string(i / std::size(documents)));
    const std::string job = ReadAll(jobs[i].path);
    const size_t stream = job.find(") HP-PCL XL");
    ASSERT_NE(stream, std::string::npos);
    const std::string header = job.substr(0, stream);
    EXPECT_NE(header.find("@FANU='0123456'\"\r\n"), std::string::npos) << header;
    EXPECT_NE(header.find("@FANU='0765432'\"\r\n"), std::string::npos) << header;

    // The first destination's cover, once.
    std::vector<Item> items;
    ASSERT_NO_FATAL_FAILURE(ReadWithTheFirstDestinationsCover(job, &items));
    EXPECT_EQ(CountOperator(items, "BeginPage"), 1u);
    EXPECT_EQ(CountOperator(items, "EndPage"), 1u);
    for (const char* drawing : {"PassThrough", "BeginImage", "ReadImage", "Text", "BeginFontHeader", "PaintPath"})
      EXPECT_EQ(CountOperator(items, drawing), 0u) << drawing;
    // Nothing else either: every document makes the same job.
    const std::vector<std::string> names = xlinspect::OperatorNames(items);
    if (i == 0) {
      reference = names;
    } else {
      EXPECT_EQ(names, reference);
    }
    // The job closes as a whole job, counted as the one cover page of a
    // print job.
    EXPECT_EQ(CountOperator(items, "EndSession"), 1u);
    EXPECT_TRUE(HasInfoItem(job, "JOBTYPE=PRINT"));
    EXPECT_TRUE(HasInfoItem(job, "LOGICALPAGES=1"));
    EXPECT_TRUE(HasInfoItem(job, "ESTIMATEDSHEETS=1"));
  }
}

TEST_F(CoverOnlyFaxTest, ACoverOnlyFaxWithoutACoverSheetIsRefusedAtItsFirstPage) {
  ASSERT_NO_FATAL_FAILURE(EnableCoverOnly(1, 1, 0));
  PrintDocument({{u"0123456", u"Branch office"}}, [this] {
    ASSERT_TRUE(StartPage());
    EXPECT_FALSE(StrokeLine(POINTL{100, 100}, POINTL{900, 700}));
    EXPECT_FALSE(SendPage());
  });
  if (HasFatalFailure()) return;
  const std::vector<plat::spooler::JobFile> jobs = Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(ReadAll(jobs[0].path).find(") HP-PCL XL"), std::string::npos) << "nothing to send, nothing sent";
}

}  // namespace
