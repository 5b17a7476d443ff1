// The stream header line of a job and the PCL XL version it is written for.
#include <gtest/gtest.h>

#include <string>

#include "render/job_flow.h"

namespace {

std::string Header(DWORD version, DWORD major, DWORD minor) {
  char out[160];
  const int n = GFX_FormatStreamHeader(version, major, minor, out, sizeof out);
  return n < 0 ? std::string("<failed>") : std::string(out, static_cast<size_t>(n));
}

TEST(JobEnvelopeTest, StreamHeaderCarriesTheClampedVersionAndTheSystemVersion) {
  struct Case {
    DWORD version;
    DWORD major, minor;
    const char* expected;
  } cases[] = {
      {0x2010000, 6, 1, ") HP-PCL XL;2;1;QZVKL2-1.0.0,WINNT-6.1,VKL2DRV-2.7.2.1\n"},
      {0x2000000, 6, 1, ") HP-PCL XL;2;1;QZVKL2-0.0.0,WINNT-6.1,VKL2DRV-2.7.2.1\n"},
      {0, 5, 0, ") HP-PCL XL;2;1;QZVKL2-0.0.0,WINNT-5.0,VKL2DRV-2.7.2.1\n"},           // below 2.0
      {0x3000000, 10, 0, ") HP-PCL XL;2;1;QZVKL2-1.0.0,WINNT-a.0,VKL2DRV-2.7.2.1\n"},  // above 2.1, hex system
  };
  for (const Case& c : cases) EXPECT_EQ(Header(c.version, c.major, c.minor), c.expected) << std::hex << c.version;
}

TEST(JobEnvelopeTest, StreamHeaderNeverWritesPastItsBuffer) {
  char out[16] = {};
  EXPECT_EQ(GFX_FormatStreamHeader(0x2010000, 6, 1, out, sizeof out), -1);
  EXPECT_EQ(GFX_FormatStreamHeader(0x2010000, 6, 1, nullptr, 100), -1);
}

TEST(JobEnvelopeTest, VersionIsClampedIntoTwoZeroToTwoOne) {
  EXPECT_EQ(GFX_PclXlVersion(0), 0x2000000u);
  EXPECT_EQ(GFX_PclXlVersion(0x1FFFFFF), 0x2000000u);
  EXPECT_EQ(GFX_PclXlVersion(0x2008000), 0x2008000u);
  EXPECT_EQ(GFX_PclXlVersion(0x2010001), 0x2010000u);
}

TEST(JobEnvelopeTest, OnlyLayoutsThatCannotBePrintedAreRefused) {
  JOB_LAYOUT plain{};
  plain.nUp = 1;
  plain.copies = 3;
  plain.collate = 1;
  EXPECT_EQ(GFX_CheckLayoutSupported(&plain), 0);  // copies the printer makes from the job header
  JOB_LAYOUT l = plain;
  l.nUp = 4;
  EXPECT_EQ(GFX_CheckLayoutSupported(&l), 0);  // placed by each page's transform
  // Recorded and replayed.
  l = plain;
  l.driverCollation = 1;
  l.pagesKept = 1;
  EXPECT_EQ(GFX_CheckLayoutSupported(&l), 0);
  l = plain;
  l.booklet = 1;
  EXPECT_EQ(GFX_CheckLayoutSupported(&l), 0);
  l = plain;
  l.reverseOrder = 1;
  l.pagesKept = 1;
  EXPECT_EQ(GFX_CheckLayoutSupported(&l), 0);
  l = plain;
  l.poster = 1;
  EXPECT_EQ(GFX_CheckLayoutSupported(&l), 0);
  // Not carried, or not to be laid out.
  l.nUp = 2;
  EXPECT_EQ(GFX_CheckLayoutSupported(&l), -1);
  l = plain;
  l.poster = 1;
  l.booklet = 1;
  EXPECT_EQ(GFX_CheckLayoutSupported(&l), -1);
  // Form overlays (created or used) and separate jobs are printed.
  l = plain;
  l.formOverlayCreate = 1;
  EXPECT_EQ(GFX_CheckLayoutSupported(&l), 0);
  l = plain;
  l.formOverlayUse = 1;
  EXPECT_EQ(GFX_CheckLayoutSupported(&l), 0);
  l = plain;
  l.separateJobs = 1;
  EXPECT_EQ(GFX_CheckLayoutSupported(&l), 0);
  EXPECT_EQ(GFX_CheckLayoutSupported(nullptr), -1);
}

TEST(JobEnvelopeTest, SeparateJobsNeedTheSettingAndARequestWithAJobCount) {
  struct Case {
    DWORD setting, on, count;
    LONG create;
    bool separate;
  } cases[] = {
      {1, 1, 3, 0, true},
      {0, 1, 3, 0, false},  // setting 1339 off
      {1, 0, 3, 0, false},  // the request says off
      {1, 1, 0, 0, false},  // no job to send
      {1, 1, 3, 1, false},  // a form-creation job writes one file
  };
  for (const Case& c : cases) {
    JOB_LAYOUT l{};
    l.separateJobRequest[0] = c.on;
    l.separateJobRequest[1] = c.count;
    l.formOverlayCreate = c.create;
    GFX_ApplySeparateJobRequest(&l, c.setting);
    EXPECT_EQ(l.separateJobs != 0, c.separate) << c.setting << c.on << c.count << c.create;
    // The pages wait for the document end, where the header is written
    // into the file that each job sends.
    EXPECT_EQ(l.pagesKept != 0, c.separate);
    EXPECT_EQ(l.deferredHeader != 0, c.separate);
  }
  GFX_ApplySeparateJobRequest(nullptr, 1);
}

}  // namespace
