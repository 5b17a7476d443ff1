// The sample printer, installed on a fresh system root with its clock,
// user and computer fixed, with a default device mode and a header request.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/devmode_buffers.h"
#include "core/dm_defaults.h"
#include "core/job_header.h"
#include "core/value_access.h"
#include "host/install.h"
#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/heap.h"
#include "win/winspool.h"

namespace {

class JobHeaderTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    root_.Set("clock", "2026-12-17 09:05:07");
    root_.Set("user", UserName());
    root_.Set("computer", "HOST1");
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
    std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
    ASSERT_TRUE(OpenPrinterW(&name[0], &printer_, nullptr));
    model_ = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model_);
    devmode_ = DM_AllocDevmode(DM_KIND_FULL);
    second_ = GlobalAlloc(GPTR, DM_SECOND_SIZE);
    ASSERT_TRUE(devmode_ && second_);
    ASSERT_EQ(1, DM_FillDefaults(model_, devmode_, second_, name.c_str()));
    request_ = JOB_HEADER_REQUEST{};
    request_.devmode = devmode_;
    request_.second = second_;
    request_.documentName = u"Report";
    request_.jobControl = 1;
    request_.printer = printer_;
  }
  // The user of the machine; the platform keeps it for the life of a root.
  virtual std::string UserName() const { return "alice"; }
  void TearDown() override {
    GlobalFree(devmode_);
    GlobalFree(second_);
    if (model_) DDD_CloseModel(model_);
    if (printer_) ClosePrinter(printer_);
  }
  void Set(DM_FEATURE_ID id, DM_VALUE_TYPE type, int value) {
    ASSERT_EQ(DMR_OK, DM_SetValueTyped(devmode_, second_, id, type, value)) << id;
  }
  // Sets a number feature by its own type.
  void SetNumber(DM_FEATURE_ID id, int value) {
    DM_VALUE_TYPE stored = 0, reported = 0;
    const uint8_t* address = nullptr;
    ASSERT_EQ(DMR_OK, DM_LookupFeature(id, &stored, &reported, nullptr, nullptr, devmode_, second_, &address, nullptr,
                                       nullptr))
        << id;
    Set(id, reported ? reported : stored, value);
  }
  // The whole header as the two passes make it.
  std::string Header(LONG* result = nullptr) {
    LONG size = JOB_GetPjlHeaderSize(printer_, devmode_, second_, model_, nullptr, 0);
    EXPECT_GT(size, 0);
    std::vector<BYTE> out(size > 0 ? size : 1);
    LONG n = JOB_WritePjlHeader(model_, &request_, nullptr, 0, out.data(), static_cast<DWORD>(out.size()));
    if (result) *result = n;
    else EXPECT_GT(n, 0);
    return n > 0 ? std::string(reinterpret_cast<char*>(out.data()), n) : std::string();
  }

  HANDLE printer_ = nullptr;
  DDD_MODEL* model_ = nullptr;
  void* devmode_ = nullptr;
  void* second_ = nullptr;
  JOB_HEADER_REQUEST request_{};
};


}  // namespace
