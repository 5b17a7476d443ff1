// Test support of the window system.
#include "ui_fixture.h"

#include <filesystem>
#include <fstream>

#include "plat/sysroot.h"
#include "rsc/script.h"
#include "win/module.h"

namespace pcltest {

HMODULE CompileModule(const ScopedSysRoot& root, const std::string& script, const std::string& name) {
  rsc::ModuleWriter writer;
  std::string error;
  if (!rsc::CompileScript(script, "test.rsc", root.path(), &writer, &error)) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  std::vector<uint8_t> bytes = writer.Build();
  std::filesystem::create_directories(root.path() + "/drives/c");
  std::ofstream(root.path() + "/drives/c/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  HMODULE m = LoadLibraryW((u"C:\\" + plat::Utf8ToWide(name)).c_str());
  if (!m) ADD_FAILURE() << "cannot load the compiled module";
  return m;
}

namespace {

BOOL DestroyOne(HWND h, LPARAM) {
  DestroyWindow(h);
  return TRUE;
}

}  // namespace

UiTest::UiTest() { plat::ui::ResetScript(); }

UiTest::~UiTest() {
  EnumWindows(DestroyOne, 0);
  plat::ui::ResetScript();
}

}  // namespace pcltest
