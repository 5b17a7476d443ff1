// Helpers of the defaults, rules and merge tests: buffers of the driver's
// sizes, typed reads and writes by feature ID, the installed sample
// printer with its model, and small descriptions compiled from source.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "core/dm_defaults.h"
#include "core/feature_table.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ddc/compiler.h"
#include "ddd_model_test_support.h"
#include "host/install.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "sysroot_fixture.h"
#include "win/heap.h"
#include "win/module.h"
#include "win/winspool.h"

namespace dm_test {

inline std::string U8(const WCHAR* s) { return s ? plat::WideToUtf8(std::u16string(s)) : std::string("<null>"); }
inline std::u16string W(const std::string& s) { return plat::Utf8ToWide(s); }

// A full device mode and a second settings buffer.
struct Buffers {
  std::vector<uint8_t> dm = std::vector<uint8_t>(DM_FULL_SIZE);
  std::vector<uint8_t> second = std::vector<uint8_t>(DM_SECOND_SIZE);
  void* d() { return dm.data(); }
  void* s() { return second.data(); }
};

// A number feature as the reads hand it out (16-bit values sign-extended
// for type 2). Fails the test when the read fails.
inline int64_t Get(DM_FEATURE_ID id, const void* dm, const void* second) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  EXPECT_EQ(DMR_OK, DM_GetValue(id, dm, second, &type, &length, &slot)) << "feature " << id;
  switch (type) {
    case DMT_INT16:
      return static_cast<int16_t>(slot.u & 0xFFFF);
    case DMT_UINT16:
      return static_cast<uint16_t>(slot.u & 0xFFFF);
    case DMT_UINT8:
      return static_cast<uint8_t>(slot.u & 0xFF);
    case DMT_UINT32:
      return static_cast<uint32_t>(slot.u);
    default:
      return static_cast<int32_t>(slot.u);
  }
}

inline std::string GetText(DM_FEATURE_ID id, const void* dm, const void* second) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  EXPECT_EQ(DMR_OK, DM_GetValue(id, dm, second, &type, &length, &slot)) << "feature " << id;
  EXPECT_EQ(DMT_TEXT, type) << "feature " << id;
  return type == DMT_TEXT ? U8(static_cast<const WCHAR*>(slot.p)) : std::string();
}

// Writes a number in the feature's own type.
inline void Set(DM_FEATURE_ID id, void* dm, void* second, int64_t value) {
  DM_VALUE_TYPE stored = 0, reported = 0;
  DM_LookupFeature(id, &stored, &reported, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  const DM_VALUE_TYPE type = reported ? reported : stored;
  uint32_t width = 0;
  ASSERT_TRUE(DM_GetValueWidth(id, type, &width)) << "feature " << id;
  DM_VALUE_SLOT slot{};
  slot.u = static_cast<uint64_t>(value);
  if (width < 8) slot.u &= (1ull << (8 * width)) - 1;
  ASSERT_EQ(DMR_OK, DM_SetValue(id, dm, second, type, width, &slot)) << "feature " << id;
}

inline void SetText(DM_FEATURE_ID id, void* dm, void* second, const std::string& text) {
  std::u16string w = W(text);
  DM_VALUE_SLOT slot{};
  slot.p = w.c_str();
  ASSERT_EQ(DMR_OK, DM_SetValue(id, dm, second, DMT_TEXT, static_cast<uint32_t>((w.size() + 1) * 2), &slot))
      << "feature " << id;
}

// The installed sample printer and its model.
class SamplePrinterTest : public pcltest::SysRootTest {
 protected:
  static constexpr const char* kPrinter = "Office Colour MFP C45";

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter(kPrinter, &error)) << error;
    const std::u16string folder = plat::spooler::DriverFolder();
    // The driver's own module names the shipped resource module.
    model_test::PutFile(folder + u"\\own.rsb", model_test::StringModule({{UTIL_IDS_RESOURCE_MODULE, u"pclres.rsb"}}));
    own_ = LoadLibraryExW((folder + u"\\own.rsb").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, own_);
    UTIL_SetModuleHandle(own_);
    UTIL_SetLetterPaperLocale(2);
    std::u16string name = W(kPrinter);
    ASSERT_TRUE(OpenPrinterW(&name[0], &printer_, nullptr));
    model_ = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model_);
    plat::ui::ResetScript();
  }
  void TearDown() override {
    if (model_) DDD_CloseModel(model_);
    if (printer_) ClosePrinter(printer_);
    UTIL_SetModuleHandle(nullptr);
    if (own_) FreeLibrary(own_);
    plat::ui::ResetScript();
  }

  // A device mode and second buffer filled with the printer's defaults.
  void Fill(Buffers* b) { ASSERT_EQ(1, DM_FillDefaults(model_, b->d(), b->s(), W(kPrinter).c_str())); }

  HMODULE own_ = nullptr;
  HANDLE printer_ = nullptr;
  DDD_MODEL* model_ = nullptr;
};

// A small description compiled from source and installed as the printer
// "Test printer", with the driver's own module in C:\drv and a resource
// module of the strings the test gives.
class SourceModelTest : public pcltest::SysRootTest {
 protected:
  static constexpr const char* kPrinter = "Test printer";

  void SetUp() override {
    ASSERT_TRUE(CreateDirectoryW(u"C:\\drv", nullptr));
    model_test::PutFile(u"C:\\drv\\own.rsb", model_test::StringModule({{UTIL_IDS_RESOURCE_MODULE, u"res.rsb"}}));
    own_ = LoadLibraryExW(u"C:\\drv\\own.rsb", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, own_);
    UTIL_SetModuleHandle(own_);
    UTIL_SetLetterPaperLocale(2);
    plat::ui::ResetScript();
  }
  void TearDown() override {
    if (model_) DDD_CloseModel(model_);
    if (printer_) ClosePrinter(printer_);
    if (resources_) FreeLibrary(resources_);
    UTIL_SetModuleHandle(nullptr);
    if (own_) FreeLibrary(own_);
    plat::ui::ResetScript();
  }

  // Compiles the description (its linked file "test.ddl"), installs the
  // printer for it and opens its model.
  void Open(const std::string& body) {
    const std::string source = "format 0x2000\ndescription \"Test\"\nversion \"Version:1.0.0\"\nmodel \"Test Model\"\n"
                               "linked \"test.ddl\"\n"
                               // so that the linked file always exists
                               "linked { size 999 { first 0 0 second 0 0 } }\n" +
                               body;
    ddc::Output out;
    std::string error;
    ASSERT_TRUE(ddc::CompileToFiles(source, "test.pds", "", &out, nullptr, &error)) << error;
    ASSERT_TRUE(CreateDirectoryW(u"C:\\src", nullptr));
    model_test::PutFile(u"C:\\src\\TEST.DDD", out.main);
    model_test::PutFile(u"C:\\src\\test.ddl", out.linked);
    host::InstallOptions options;
    options.printerName = kPrinter;
    options.sourceFolder = plat::ToHostPath(u"C:\\src");
    options.dataFile = "TEST.DDD";
    host::InstallResult result;
    ASSERT_TRUE(host::InstallPrinter(options, &result, &error)) << error;
    std::u16string name = W(kPrinter);
    ASSERT_TRUE(OpenPrinterW(&name[0], &printer_, nullptr));
    model_ = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model_);
  }

  // A resource module of these strings, loaded.
  HMODULE Resources(const std::map<uint16_t, std::u16string>& strings) {
    model_test::PutFile(u"C:\\drv\\res.rsb", model_test::StringModule(strings));
    resources_ = LoadLibraryExW(u"C:\\drv\\res.rsb", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    EXPECT_NE(nullptr, resources_);
    return resources_;
  }

  HMODULE own_ = nullptr;
  HMODULE resources_ = nullptr;
  HANDLE printer_ = nullptr;
  DDD_MODEL* model_ = nullptr;
};

}  // namespace dm_test
