// A page of the framework with the sample printer's settings, the
// driver's resource module and static picture controls, and a way to read
// back what a control shows.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "core/dm_defaults.h"
#include "core/util.h"
#include "ddc/compiler.h"
#include "framework_fixture.h"
#include "host/install.h"
#include "plat/spooler_admin.h"
#include "plat/sysroot.h"
#include "rsc/writer.h"
#include "ui/framework/kinds.h"
#include "ui/pages/pictures.h"
#include "win/module.h"
#include "win/winspool.h"

namespace pictest {

class PicturePageTest : public fwtest::PageWindowTest {
 protected:
  void SetUp() override {
    fwtest::PageWindowTest::SetUp();
    std::string error;
    ASSERT_TRUE(host::InstallSamplePrinter("", &error)) << error;
    rsc::ModuleWriter writer;
    ASSERT_TRUE(writer.AddString(32767, u"pclres.rsb"));
    const std::vector<uint8_t> bytes = writer.Build();
    {
      std::ofstream out(plat::ToHostPath(plat::spooler::DriverFolder()) + "/pictest.rsb", std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    own_ = LoadLibraryExW((plat::spooler::DriverFolder() + u"\\pictest.rsb").c_str(), nullptr,
                          LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, own_);
    UTIL_SetModuleHandle(own_);
    UTIL_EnterResourceModule();
    module_ = UTIL_GetResourceInstance();
    ASSERT_NE(nullptr, module_);
    std::u16string name = plat::Utf8ToWide(host::kSamplePrinterName);
    ASSERT_TRUE(OpenPrinterW(&name[0], &printer_, nullptr));
    model_ = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model_);
  }
  void TearDown() override {
    if (frame_ != nullptr) DestroyWindow(frame_);
    frame_ = nullptr;
    DDD_CloseModel(model_);
    ClosePrinter(printer_);
    UTIL_LeaveResourceModule();
    UTIL_SetModuleHandle(nullptr);
    if (own_ != nullptr) FreeLibrary(own_);
    fwtest::PageWindowTest::TearDown();
  }
  // The page with the rows; every row's control becomes a static of the
  // size given, and the settings are the model's defaults.
  void MakePicturePage(const CTRL_DESC* rows, int32_t count, int width = 64, int height = 64) {
    MakePage(rows, count);
    state_.printer = printer_;
    state_.model = model_;
    ShowWindow(frame_, SW_SHOW);
    ShowWindow(window_, SW_SHOW);
    for (int32_t n = 0; n < count; ++n) {
      if (rows[n].ctrlId == UI_NO_ID) continue;
      DestroyWindow(GetDlgItem(window_, rows[n].ctrlId));
      CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE, 10, 10, width, height, window_,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(rows[n].ctrlId)), nullptr, nullptr);
    }
    void* devmode = nullptr;
    void* second = nullptr;
    ASSERT_EQ(1, UI_WndGetDevmodes(window_, &devmode, &second));
    DM_FillDefaults(model_, devmode, second, nullptr);
  }
  // Puts the sample's description with `from` replaced by `to` in the
  // driver folder and opens the page's model again from it.
  void UseDescriptionWith(const std::string& from, const std::string& to) {
    std::ifstream in(std::string(PICTEST_SAMPLE_PRINTER_DIR) + "/OCC45.pds");
    std::stringstream source;
    source << in.rdbuf();
    std::string text = source.str();
    // A feature the replacement describes takes the place of the sample's
    // own record of it.
    for (size_t at = to.find("feature "); at != std::string::npos; at = to.find("feature ", at + 8)) {
      size_t end = at + 8;
      while (end < to.size() && to[end] >= '0' && to[end] <= '9') ++end;
      if (end == at + 8 || to.compare(end, 2, " {") != 0) continue;
      const std::string head = to.substr(at, end - at + 2);
      if (from.find(head) == std::string::npos) DropFeature(&text, head);
    }
    const size_t at = text.find(from);
    ASSERT_NE(std::string::npos, at) << from;
    text.replace(at, from.size(), to);
    UseDescriptionText(text);
  }
  // Puts the sample's description without its records of the features
  // `first` to `last` in the driver folder and opens the model again.
  void UseDescriptionWithout(int first, int last) {
    std::ifstream in(std::string(PICTEST_SAMPLE_PRINTER_DIR) + "/OCC45.pds");
    std::stringstream source;
    source << in.rdbuf();
    std::string text = source.str();
    for (int id = first; id <= last; ++id) DropFeature(&text, "feature " + std::to_string(id) + " {");
    UseDescriptionText(text);
  }
  void UseDescriptionText(const std::string& text) {
    ddc::Output output;
    ddc::Description description;
    std::string error;
    ASSERT_TRUE(ddc::CompileToFiles(text, "OCC45.pds", PICTEST_SAMPLE_PRINTER_DIR, &output, &description, &error))
        << error;
    const std::string folder = plat::ToHostPath(plat::spooler::DriverFolder());
    std::ofstream(folder + "/OCC45.DDD", std::ios::binary)
        .write(reinterpret_cast<const char*>(output.main.data()), static_cast<std::streamsize>(output.main.size()));
    std::ofstream(folder + "/OCC45.DDL", std::ios::binary)
        .write(reinterpret_cast<const char*>(output.linked.data()),
               static_cast<std::streamsize>(output.linked.size()));
    DDD_CloseModel(model_);
    model_ = DDD_OpenModel(printer_);
    ASSERT_NE(nullptr, model_);
    state_.model = model_;
  }
  // Removes the record that starts a line with `head` ("feature N {"),
  // through its closing brace.
  static void DropFeature(std::string* text, const std::string& head) {
    size_t at = text->find("\n" + head);
    if (at == std::string::npos) return;
    ++at;
    int depth = 0;
    size_t end = at;
    for (; end < text->size(); ++end) {
      if ((*text)[end] == '{') ++depth;
      if ((*text)[end] == '}' && --depth == 0) break;
    }
    if (end < text->size()) text->erase(at, end + 1 - at);
  }
  // Sets a feature of the page's settings.
  void Set(uint16_t id, int value) {
    DM_VALUE_TYPE stored = 0, reported = 0;
    ASSERT_EQ(0u, DM_LookupFeature(id, &stored, &reported, nullptr, nullptr, Devmode(), Second(), nullptr, nullptr,
                                   nullptr))
        << id;
    if (DM_SetValueTyped(Devmode(), Second(), id, reported != 0 ? reported : stored, value) == DMR_OK) return;
    // Values the writer's checks refuse (the sample's limits) are put in
    // place as they are stored, as a loaded settings file may hold them.
    uint32_t width = 0;
    const uint8_t* address = nullptr;
    ASSERT_EQ(0u, DM_LookupFeature(id, &stored, &reported, &width, nullptr, Devmode(), Second(), &address, nullptr,
                                   nullptr));
    memcpy(const_cast<uint8_t*>(address), &value, width < 4 ? width : 4);
  }
  // Runs the row's kind handler as the dispatcher would.
  int32_t Kind(const CTRL_DESC* row, int32_t message, WPARAM wParam = 0, LPARAM lParam = 0) {
    UI_HANDLER_CTX context = {};
    context.window = window_;
    context.model = model_;
    context.devmode = Devmode();
    context.second = Second();
    context.mayChange = 1;
    UI_CTRL_HANDLER handler = UI_GetKindHandler(row->kind);
    return handler != nullptr ? handler(&context, message, wParam, lParam, row, row->kindData) : -1;
  }
  void* Devmode() {
    void* devmode = nullptr;
    void* second = nullptr;
    UI_WndGetDevmodes(window_, &devmode, &second);
    return devmode;
  }
  void* Second() {
    void* devmode = nullptr;
    void* second = nullptr;
    UI_WndGetDevmodes(window_, &devmode, &second);
    return second;
  }
  // The button face colour as Shown() gives pixels (0x00RRGGBB).
  static uint32_t FaceRgb() {
    const uint32_t face = GetSysColor(COLOR_BTNFACE);
    return ((face & 0xFF) << 16) | (face & 0xFF00) | ((face >> 16) & 0xFF);
  }
  // What the window's area shows now (0x00RRGGBB, top row first).
  static std::vector<uint32_t> Shown(HWND control, int* width = nullptr, int* height = nullptr) {
    RECT rect = {};
    GetClientRect(control, &rect);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = rect.right;
    info.bmiHeader.biHeight = -rect.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HGDIOBJ copy = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC screen = GetDC(control);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, copy);
    POINT origin = {};
    GetViewportOrgEx(screen, &origin);
    BitBlt(memory, 0, 0, rect.right, rect.bottom, screen, origin.x, origin.y, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(control, screen);
    const auto* p = static_cast<const uint32_t*>(bits);
    std::vector<uint32_t> out(p, p + static_cast<size_t>(rect.right) * rect.bottom);
    for (auto& v : out) v &= 0xFFFFFF;
    DeleteObject(copy);
    if (width != nullptr) *width = rect.right;
    if (height != nullptr) *height = rect.bottom;
    return out;
  }

  HMODULE own_ = nullptr;
  HINSTANCE module_ = nullptr;
  HANDLE printer_ = nullptr;
  DDD_MODEL* model_ = nullptr;
};

// A packed 24-bit DIB of `width` x `height` pixels, top row first in
// `pixels` (0x00RRGGBB).
inline std::vector<uint8_t> Dib24(int width, int height, const std::vector<uint32_t>& pixels) {
  const int stride = (width * 3 + 3) / 4 * 4;
  std::vector<uint8_t> out(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(stride) * height);
  BITMAPINFOHEADER header = {};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  memcpy(out.data(), &header, sizeof header);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = out.data() + sizeof header + static_cast<size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      const uint32_t v = pixels[static_cast<size_t>(y) * width + x];
      row[3 * x] = v & 0xFF;
      row[3 * x + 1] = (v >> 8) & 0xFF;
      row[3 * x + 2] = (v >> 16) & 0xFF;
    }
  }
  return out;
}

}  // namespace pictest
