// The envelope of whole jobs on the installed sample printer: the trailer
// with the job information block, and a job compared byte for byte with a
// golden file (clock, tick counter, user and computer fixed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine_job_fixture.h"

namespace {

using enginejob::EngineJobTest;
using xlinspect::Item;
using xlinspect::ItemKind;

constexpr char kInfo[] = "@PJL COMMENT QZJOBINFO ";

class JobEnvelopeTest : public EngineJobTest {
 protected:
  // The job information items (the lines without their prefix) after the
  // job's last universal exit, which must be followed by nothing but them
  // and the end-of-job line.
  std::vector<std::string> Trailer(const std::vector<Item>& items) {
    size_t uel = items.size();
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].kind == ItemKind::kUel) uel = i;
    EXPECT_LT(uel, items.size());
    std::vector<std::string> info;
    if (uel >= items.size()) return info;
    EXPECT_GE(items.size() - uel, 2u);
    EXPECT_EQ(items.back().text, "@PJL EOJ");
    for (size_t i = uel + 1; i + 1 < items.size(); ++i) {
      EXPECT_EQ(items[i].kind, ItemKind::kPjl) << i;
      EXPECT_EQ(items[i].text.rfind(kInfo, 0), 0u) << items[i].text;
      info.push_back(items[i].text.substr(sizeof kInfo - 1));
    }
    return info;
  }
};

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

TEST_F(JobEnvelopeTest, TheTrailerIsTheExitTheJobInformationAndTheEndOfJob) {
  Enable();
  PrintEmptyPages(u"Two pages", 2);
  const std::vector<std::string> info = Trailer(ReadJob());
  ASSERT_GE(info.size(), 4u);
  EXPECT_EQ(info.front(), "VERSION=1.2.0");
  EXPECT_EQ(info[1], "BEGIN");
  EXPECT_EQ(info.back(), "END");
  EXPECT_TRUE(Has(info, "PDLTYPE=PDL[PCLXL]:VERSION[0.0.0]"));
  EXPECT_TRUE(Has(info, "JOBTYPE=PRINT"));
  EXPECT_TRUE(Has(info, "JOBCOPIES=1"));
  EXPECT_TRUE(Has(info, "PAGECOPIES=1"));
  EXPECT_TRUE(Has(info, "DUPLEXTYPE=SIMPLEX"));
  EXPECT_TRUE(Has(info, "LOGICALPAGES=2"));
  EXPECT_TRUE(Has(info, "PHYSICALPAGES=2"));
  EXPECT_TRUE(Has(info, "ESTIMATEDSHEETS=2"));
  size_t pages = 0;
  for (const std::string& l : info) {
    if (l.rfind("PAGEINFO=", 0) != 0) continue;
    ++pages;
    // The sample printer's default paper (Letter) from its default tray.
    EXPECT_EQ(l.rfind("PAGEINFO=SIZE[215.9X279.4]:MODE[", 0), 0u) << l;
    EXPECT_NE(l.find(":DUPLEX[SIMPLEX]"), std::string::npos) << l;
  }
  EXPECT_EQ(pages, 2u);
}

TEST_F(JobEnvelopeTest, TheJobInformationTellsCopiesAndDuplex) {
  Enable([](DEVMODEW& dm) {
    dm.dmFields |= DM_COPIES | DM_COLLATE | DM_DUPLEX;
    dm.dmCopies = 3;
    dm.dmCollate = 0;  // uncollated: the printer repeats each page
    dm.dmDuplex = 2;   // bound along the long edge
  });
  PrintEmptyPages(u"Copies", 3);
  const std::vector<std::string> info = Trailer(ReadJob());
  EXPECT_TRUE(Has(info, "JOBCOPIES=1"));
  EXPECT_TRUE(Has(info, "PAGECOPIES=3"));
  EXPECT_TRUE(Has(info, "DUPLEXTYPE=TUMBLE") || Has(info, "DUPLEXTYPE=DUPLEX"));
  // Three sides on two sheets, three times.
  EXPECT_TRUE(Has(info, "ESTIMATEDSHEETS=6"));
  EXPECT_TRUE(Has(info, "LOGICALPAGES=3"));
}

// The job type tells the printer how to hold the job; a proof job's copies
// are the printer's to make (it prints one and keeps the others).
TEST_F(JobEnvelopeTest, TheJobInformationNamesTheStoredJobTypeOfTheJobType) {
  const struct {
    WORD jobType;
    const char* stored;
    const char* copies;
  } cases[] = {{0, "STOREDJOBTYPE=IMMEDIATE", "PAGECOPIES=2"},
               {1, "STOREDJOBTYPE=SECURITY", "PAGECOPIES=2"},
               {2, "STOREDJOBTYPE=PROOF", "JOBCOPIES=2"},
               {3, "STOREDJOBTYPE=PERSONALBOX", "PAGECOPIES=2"},
               {4, "STOREDJOBTYPE=IMMEDIATE", "PAGECOPIES=2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Enable({{334, c.jobType}}, [](DEVMODEW& dm) {
      dm.dmFields |= DM_COPIES | DM_COLLATE;
      dm.dmCopies = 2;
      dm.dmCollate = 0;
    });
    PrintEmptyPages(u"Job type", 1);
    const std::vector<std::string> info = Trailer(ReadJob());
    EXPECT_TRUE(Has(info, "JOBTYPE=PRINT"));
    EXPECT_TRUE(Has(info, c.stored));
    EXPECT_TRUE(Has(info, c.copies));
    // The next case starts on a device and a spooler of its own.
    EngUnlockSurface(surface_);
    surface_ = nullptr;
    host::DisableDevice(driver_, &device_);
    plat::spooler::DeleteJob(job_.id);
  }
}

TEST_F(JobEnvelopeTest, AnAbortedJobLeavesNothingForTheNextJob) {
  Enable();
  StartJob(u"Aborted");
  ASSERT_TRUE(StartPage());
  ASSERT_TRUE(SendPage());
  ASSERT_TRUE(Entry<enginejob::EndDocFn>(INDEX_DrvEndDoc)(surface_, 1));  // ED_ABORTDOC
  ASSERT_TRUE(EndDocPrinter(device_.printer));
  ASSERT_EQ(plat::spooler::JobFiles(plat::Utf8ToWide(host::kSamplePrinterName)).size(), 1u);
  plat::spooler::DeleteJob(plat::spooler::JobFiles(plat::Utf8ToWide(host::kSamplePrinterName))[0].id);
  PrintEmptyPages(u"Next", 1);
  const std::vector<std::string> info = Trailer(ReadJob());
  EXPECT_TRUE(Has(info, "LOGICALPAGES=1"));
  size_t pages = 0;
  for (const std::string& l : info) pages += l.rfind("PAGEINFO=", 0) == 0;
  EXPECT_EQ(pages, 1u);
}

// The device goes away in the middle of a job (no DrvEndDoc): the job's
// information block goes with it (the sanitizer build sees a leak).
TEST_F(JobEnvelopeTest, ADeviceReleasedInTheMiddleOfAJobTakesItsEnvelopeAlong) {
  Enable();
  StartJob(u"Unfinished");
  ASSERT_TRUE(StartPage());
  ASSERT_TRUE(SendPage());
  EngUnlockSurface(surface_);
  surface_ = nullptr;
  host::DisableDevice(driver_, &device_);
}

// The folder of this file's test data.
std::string DataPath(const std::string& name) {
  std::string file = __FILE__;
  return file.substr(0, file.find_last_of('/') + 1) + "data/" + name;
}

TEST_F(JobEnvelopeTest, AnEmptyPageJobMatchesItsGoldenFileByteForByte) {
  root_.Set("clock", "2026-12-17 09:05:07");
  root_.Set("ticks", "5000");
  root_.Set("user", "alice");
  root_.Set("computer", "HOST1");
  Enable();
  PrintEmptyPages(u"Golden page", 1);
  const std::string bytes = JobBytes();
  ASSERT_FALSE(bytes.empty());
  const std::string golden = DataPath("empty_page.job");
  std::ifstream in(golden, std::ios::binary);
  // PCLDRV_WRITE_GOLDEN=1 writes the file anew (look at it with
  // pclxlinspect before keeping it).
  const char* write = std::getenv("PCLDRV_WRITE_GOLDEN");
  if (!in || (write != nullptr && std::string(write) == "1")) {
    std::ofstream out(golden, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    FAIL() << "golden file written: " << golden;
  }
  const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), expected.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    ASSERT_EQ(static_cast<unsigned char>(bytes[i]), static_cast<unsigned char>(expected[i])) << "offset " << i;
  }
}

}  // namespace
