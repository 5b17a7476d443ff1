// What the entry tests share: the sample printer installed on a fresh
// system root, the library's own module standing in the driver folder (so
// that the resource module and the trace settings are found there), small
// resource modules and files written by the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/margins_stamps.h"
#include "core/util.h"
#include "ddc/compiler.h"
#include "host/install.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "rsc/writer.h"
#include "sysroot_fixture.h"
#include "win/file.h"
#include "win/module.h"
#include "win/winspool.h"

namespace uitest {

inline std::u16string W(const std::string& s) { return plat::Utf8ToWide(s); }

// Writes bytes to a file of the layer, making its folders.
inline void WriteLayerFile(const std::u16string& path, const std::string& bytes) {
  const std::string host = plat::ToHostPath(path);
  const std::string folder = host.substr(0, host.find_last_of('/'));
  ASSERT_EQ(0, std::system(("mkdir -p '" + folder + "'").c_str()));
  std::ofstream out(host, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << host;
}

inline std::string ReadLayerFile(const std::u16string& path) {
  std::ifstream in(plat::ToHostPath(path), std::ios::binary);
  if (!in) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A resource module with these strings.
inline std::string StringModule(const std::vector<std::pair<uint16_t, std::u16string>>& strings) {
  rsc::ModuleWriter writer;
  for (const auto& s : strings) writer.AddString(s.first, s.second);
  const std::vector<uint8_t> bytes = writer.Build();
  return std::string(bytes.begin(), bytes.end());
}

// The sample printer, opened, with the library's own module in the driver
// folder and one use of the resource module taken for the test (as an
// entry point's frame holds it).
class InstalledPrinterTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override {
    std::string error;
    host::InstallOptions options;
    options.tellPrinterUi = tellPrinterUi_;
    ASSERT_TRUE(host::InstallPrinter(options, nullptr, &error)) << error;
    printerName_ = W(host::kSamplePrinterName);
    WriteLayerFile(DriverFile(u"uientry_own.rsb"), StringModule({{UTIL_IDS_RESOURCE_MODULE, u"pclres.rsb"}}));
    own_ = LoadLibraryExW(DriverFile(u"uientry_own.rsb").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, own_);
    UTIL_SetModuleHandle(own_);
    UTIL_EnterResourceModule();
    ASSERT_TRUE(OpenPrinterW(&printerName_[0], &printer_, nullptr));
  }
  void TearDown() override {
    if (printer_ != nullptr) ClosePrinter(printer_);
    UTIL_LeaveResourceModule();
    UTIL_SetModuleHandle(nullptr);
    if (own_ != nullptr) FreeLibrary(own_);
  }

  // Keeps `margin` as the printer-wide margins of paper `code`, as an
  // administrator's sheet keeps them.
  void StorePrinterWideMargin(uint16_t code, const PAPER_MARGIN& margin) {
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE admin = nullptr;
    ASSERT_TRUE(OpenPrinterW(&printerName_[0], &admin, &all));
    PAPER_MARGIN_ARRAY* array = STORE_LoadPaperMarginArray(admin);
    ASSERT_NE(nullptr, array);
    EXPECT_EQ(MARGIN_OK, STORE_SetPaperMargin(array, code, &margin, 1));
    EXPECT_EQ(MARGIN_OK, STORE_SavePaperMarginArray(admin, array));
    STORE_FreePaperMarginArray(array);
    ClosePrinter(admin);
  }

  // Replaces the installed description by the sample's with `headerLines`
  // added to its header and `records` at its end; the sample's own records
  // of the features in `replaced` are left out first (the records given
  // describe them instead).
  static void InstallDescriptionWith(const std::string& headerLines, const std::string& records = std::string(),
                                     const std::vector<int>& replaced = {}) {
    std::string text = SampleSource();
    for (int feature : replaced) ASSERT_NO_FATAL_FAILURE(DropFeature(&text, feature));
    const size_t header = text.find("header {");
    ASSERT_NE(std::string::npos, header);
    text.insert(header + 8, "\n" + headerLines + "\n");
    text += "\n" + records + "\n";
    InstallDescriptionSource(text);
  }
  // The sample description's source as shipped.
  static std::string SampleSource() {
    std::ifstream in(std::string(UI_SAMPLE_PRINTER_DIR) + "/OCC45.pds");
    std::stringstream source;
    source << in.rdbuf();
    return source.str();
  }
  // Replaces the installed description by the one compiled from `text`
  // (a description source that may name the sample's own files).
  static void InstallDescriptionText(const std::string& text) { InstallDescriptionSource(text); }
  // Compiles a description source and installs it as the printer's.
  static void InstallDescriptionSource(const std::string& text) {
    ddc::Output output;
    ddc::Description description;
    std::string error;
    ASSERT_TRUE(ddc::CompileToFiles(text, "OCC45.pds", UI_SAMPLE_PRINTER_DIR, &output, &description, &error))
        << error;
    WriteLayerFile(DriverFile(u"OCC45.DDD"), std::string(output.main.begin(), output.main.end()));
    if (!output.linked.empty()) {
      WriteLayerFile(DriverFile(u"OCC45.DDL"), std::string(output.linked.begin(), output.linked.end()));
    }
  }

  // Leaves the record of `feature` out of a description's source (none is
  // fine).
  static void DropFeature(std::string* text, int feature) {
    const size_t at = text->find("\nfeature " + std::to_string(feature) + " {");
    if (at == std::string::npos) return;
    size_t end = text->find('{', at);
    for (int depth = 0; end < text->size(); ++end) {
      depth += (*text)[end] == '{' ? 1 : (*text)[end] == '}' ? -1 : 0;
      if (depth == 0) break;
    }
    ASSERT_LT(end, text->size()) << "feature " << feature << " has no end";
    text->erase(at + 1, end - at);
  }

  static std::u16string DriverFile(const std::u16string& name) {
    return plat::spooler::DriverFolder() + u"\\" + name;
  }

  std::u16string printerName_;
  HANDLE printer_ = nullptr;
  HMODULE own_ = nullptr;
  // False: the printer as the spooler adds it, before the driver's library
  // is told of it (for the tests of the printer events themselves).
  bool tellPrinterUi_ = true;
};

}  // namespace uitest
