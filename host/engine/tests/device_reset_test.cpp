// The engine's reset of a device in the middle of a document, as ResetDC
// does it: the answers the driver gives, and the device-mode dumps of the
// trace log around the device, the document and its pages.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/trace.h"
#include "engine_job_fixture.h"
#include "render/job_state.h"

namespace {

using enginejob::EndDocFn;
using enginejob::PageFn;

class DeviceResetTest : public enginejob::EngineJobTest {
 protected:
  void TearDown() override {
    if (second_.pdev != nullptr) host::DisableDevice(driver_, &second_);
    EngineJobTest::TearDown();
  }
  PDEV* Old() { return reinterpret_cast<PDEV*>(device_.pdev); }
  PDEV* New() { return reinterpret_cast<PDEV*>(second_.pdev); }
  // A second device with the same device mode, and the reset onto it.
  BOOL Reset() {
    if (second_.pdev == nullptr) {
      second_.devmode = device_.devmode;
      std::string error;
      EXPECT_TRUE(host::EnableDevice(driver_, host::kSamplePrinterName, &second_, &error)) << error;
    }
    return Entry<host::PFN_DrvResetPDEV>(INDEX_DrvResetPDEV)(device_.pdev, second_.pdev);
  }
  // The trace settings beside the installed graphics library.
  static void WriteTraceSettings(const std::string& text) {
    const std::string path = plat::ToHostPath(plat::spooler::DriverFolder()) + "/pcldrv.cfg";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  static std::string TraceLog() {
    std::ifstream in(plat::ToHostPath(u"C:\\DEBUG_LOG\\WIN2000\\DDI_UM_TRACE_LOG.txt"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
  }

  host::EngineDevice second_;
};

// A job that was abandoned, or whose logical page is still open, cannot go
// on in another device: the reset is refused and the old device keeps the
// whole job, which still ends as it should.
TEST_F(DeviceResetTest, ResetIsRefusedOnAnAbortedJobOrAnOpenLogicalPage) {
  Enable();
  StartJob(u"Reset refused");
  ASSERT_TRUE(StartPage());
  ASSERT_TRUE(StrokeLine({100, 100}, {900, 100}));
  ASSERT_NE(Old()->jobState.state & JPS_LOGICAL_PAGE_OPEN, 0u);
  EXPECT_FALSE(Reset()) << "a logical page is open";
  EXPECT_EQ(Old()->state & PDEV_SUPERSEDED, 0u);
  EXPECT_NE(Old()->stream, nullptr) << "nothing of the job moved";
  EXPECT_EQ(New()->stream, nullptr);
  EXPECT_EQ(New()->state, 0u);
  EXPECT_EQ(New()->jobState.state, 0u);
  ASSERT_TRUE(SendPage());

  Old()->jobState.state |= JPS_ABORTED;
  EXPECT_FALSE(Reset()) << "the job is aborted";
  EXPECT_EQ(Old()->state & PDEV_SUPERSEDED, 0u);
  EXPECT_EQ(New()->jobState.state, 0u);
  Old()->jobState.state &= ~JPS_ABORTED;

  // Between pages the reset goes through and marks the paper changed.
  ASSERT_TRUE(Reset());
  EXPECT_NE(Old()->state & PDEV_SUPERSEDED, 0u);
  EXPECT_NE(New()->jobState.state & JPS_PAPER_CHANGED, 0u);
  SURFOBJ* surface = EngLockSurface(second_.surface);
  ASSERT_NE(surface, nullptr);
  EXPECT_TRUE(Entry<PageFn>(INDEX_DrvStartPage)(surface));
  EXPECT_TRUE(Entry<PageFn>(INDEX_DrvSendPage)(surface));
  EXPECT_TRUE(Entry<EndDocFn>(INDEX_DrvEndDoc)(surface, 0));
  EngUnlockSurface(surface);
  ASSERT_TRUE(EndDocPrinter(device_.printer));
  const std::vector<xlinspect::Item> items = ReadJob();
  EXPECT_EQ(xlinspect::CountOperators(items, "BeginPage"), 2u);
  EXPECT_EQ(xlinspect::CountOperators(items, "EndSession"), 1u);
}

// The device mode is dumped when the device is made (what came in and what
// the device took), at the document and page starts, and at a reset (old
// and new); a kind in the trace flags keeps only the dumps of that caller.
TEST_F(DeviceResetTest, TraceLogHoldsTheDeviceModeDumpsOfTheirCallers) {
  struct Case {
    const char* flags;
    size_t input, output, oldNew, dumps;  // dumps: all dumps, each with its copies line
  };
  const Case cases[] = {
      // Device (input and output), document start (input), two pages,
      // then the reset (old and new) and the new device's own two.
      {"0x11", 2, 2, 1, 9},
      {"0x20011", 0, 0, 1, 2},   // the reset's dumps only
      {"0x100011", 0, 0, 0, 2},  // the page starts only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    WriteTraceSettings(std::string("[LOG]\r\nLog=") + c.flags + "\r\n");
    std::remove(plat::ToHostPath(u"C:\\DEBUG_LOG\\WIN2000\\DDI_UM_TRACE_LOG.txt").c_str());
    if (surface_ != nullptr) {
      EngUnlockSurface(surface_);
      surface_ = nullptr;
      host::DisableDevice(driver_, &device_);
      device_ = host::EngineDevice{};
    }
    if (second_.pdev != nullptr) {
      host::DisableDevice(driver_, &second_);
      second_ = host::EngineDevice{};
    }
    Enable();
    StartJob(u"Traced");
    ASSERT_TRUE(StartPage());
    ASSERT_TRUE(SendPage());
    ASSERT_TRUE(StartPage());
    ASSERT_TRUE(SendPage());
    ASSERT_TRUE(Reset());
    SURFOBJ* surface = EngLockSurface(second_.surface);
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(Entry<EndDocFn>(INDEX_DrvEndDoc)(surface, 0));
    EngUnlockSurface(surface);
    ASSERT_TRUE(EndDocPrinter(device_.printer));
    for (const auto& job : plat::spooler::JobFiles(plat::Utf8ToWide(host::kSamplePrinterName)))
      plat::spooler::DeleteJob(job.id);

    const std::string log = TraceLog();
    EXPECT_EQ(Count(log, "<INPUT  DEVMODE>"), c.input + (c.input > 0 ? 1 : 0)) << "the document start's too";
    EXPECT_EQ(Count(log, "<OUTPUT DEVMODE>"), c.output);
    EXPECT_EQ(Count(log, "<OLD DEVMODE>"), c.oldNew);
    EXPECT_EQ(Count(log, "<NEW DEVMODE>"), c.oldNew);
    // Every dump lists the public IDs, the copies among them.
    EXPECT_EQ(Count(log, "[0x000c] = "), c.dumps) << log.substr(0, 2000);
  }
  WriteTraceSettings("");
}

}  // namespace
