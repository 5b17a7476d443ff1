// The special-pages model over the sample description: current options
// loaded from a host of items through the conversion tables, changed in
// memory and saved back.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "item_host.h"
#include "sample_printer.h"
#include "ticket/device_model_mgr_sp.h"

namespace {

using spguitest::ItemHost;

class SpecialPagesModelTest : public spguitest::SamplePrinterTest {};

TEST_F(SpecialPagesModelTest, LoadChangeAndSaveThroughTheHost) {
  Qzpf::CDeviceModelMgr_SP mgr;
  mgr.SetDeviceDescription(Description());
  ASSERT_EQ(mgr.Initialize(), S_OK);
  Qzpf::NString option;
  // Without a host nothing is current.
  EXPECT_EQ(mgr.GetOption("Duplex", &option, 0), E_FAIL);

  ItemHost host;
  host.items = {{16, 2}, {334, 9}};  // duplex long edge; a job type no table lists
  mgr.SetHostCallbacks(&host.block);
  ASSERT_EQ(mgr.LoadSettings(nullptr, 0, false), S_OK);
  ASSERT_EQ(mgr.GetOption("Duplex", &option, 0), S_OK);
  EXPECT_EQ(option, "DuplexLongEdge");
  EXPECT_EQ(mgr.GetOption("JobType", &option, 0), E_FAIL);  // no current option
  EXPECT_EQ(mgr.SetOption("JobType", "Fax"), E_FAIL);
  // Features no table serves take the description's default.
  ASSERT_EQ(mgr.GetOption("CoverPrintingOptions", &option, 0), S_OK);
  EXPECT_EQ(option, "Blank");

  ASSERT_EQ(mgr.SetOption("Duplex", "None"), S_OK);
  ASSERT_EQ(mgr.GetOption("Duplex", &option, 0), S_OK);
  EXPECT_EQ(option, "None");
  // Duplex is read-only towards the host: saving writes nothing for it.
  ASSERT_EQ(mgr.SaveSettings(nullptr, 0), S_OK);
  for (const auto& w : host.writes) EXPECT_NE(w.first, 16u);

  // SetOptions: one pair, and not with the resolve flag and two pairs.
  const PRINT_FEATURE_OPTION pairs[] = {{"Duplex", "DuplexShortEdge"}, {"Orientation", "Landscape"}};
  uint32_t written = 0;
  DWORD result = 9;
  EXPECT_EQ(mgr.SetOptionExRaw(nullptr, 0, true, pairs, 2, &written, &result), E_FAIL);
  EXPECT_EQ(mgr.SetOptionExRaw(nullptr, 0, false, pairs, 2, &written, &result), S_OK);
  EXPECT_EQ(written, 1u);
  ASSERT_EQ(mgr.GetOption("Duplex", &option, 0), S_OK);
  EXPECT_EQ(option, "DuplexShortEdge");
}

}  // namespace

namespace {

TEST_F(SpecialPagesModelTest, PaperSizeKeepsTheUserSizeItself) {
  Qzpf::CDeviceModelMgr_SP mgr;
  mgr.SetDeviceDescription(Description());
  ASSERT_EQ(mgr.Initialize(), S_OK);
  ItemHost host;
  host.items = {{8, 9}};  // A4
  mgr.SetHostCallbacks(&host.block);
  ASSERT_EQ(mgr.LoadSettings(nullptr, 0, false), S_OK);
  Qzpf::NString option;
  ASSERT_EQ(mgr.GetOption("PaperSize", &option, 0), S_OK);
  EXPECT_EQ(option, "A4");

  ASSERT_EQ(mgr.SetOption("PaperSize", "QZUserSize"), S_OK);
  ASSERT_EQ(mgr.GetOption("PaperSize", &option, 0), S_OK);
  EXPECT_EQ(option, "QZUserSize");
  // Another letter case is no user size; the model refuses no option it
  // has, so the selection ends with a real paper.
  ASSERT_EQ(mgr.SetOption("PaperSize", "Letter"), S_OK);
  ASSERT_EQ(mgr.GetOption("PaperSize", &option, 0), S_OK);
  EXPECT_EQ(option, "Letter");

  uint32_t type = 0, size = 0;
  const void* value = nullptr;
  ASSERT_EQ(mgr.GetOptionAttributeRaw("PaperSize", "QZUserSize", "DisplayName", &type, &value, &size), S_OK);
  EXPECT_EQ(type, 6u);
  EXPECT_EQ(size % 2, 0u);
  EXPECT_GE(size, 2u);
  EXPECT_EQ(mgr.GetOptionAttributeRaw("PaperSize", "QZUserSize", "*Value:", &type, &value, &size), E_FAIL);
}

}  // namespace
