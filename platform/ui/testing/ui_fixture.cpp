// Test support of the window system.
#include "ui_fixture.h"

#include <filesystem>
#include <fstream>

#include "plat/sysroot.h"
#include "rsc/script.h"
#include "win/module.h"

namespace pcltest {

// Prepares what a window test needs: a resource module compiled, written below the root and loaded
// as a library, and a parent window whose procedure turns its controls' messages into text in
// heard_. Parent makes that window on first use and Control calls it, so a test need not create it
// beforehand. The script is reset before and after each test.
HMODULE CompileModule(const ScopedSysRoot& root, const std::string& script, const std::string& name) {
  rsc::ModuleWriter writer;
  std::string error;
  if (!rsc::CompileScript(script, "test.rsc", root.path(), &writer, &error)) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  std::vector<uint8_t> bytes = writer.Build();
  std::filesystem::create_directories(root.path() + "/drives/c");
  // The unnamed stream closes the file at the end of this statement, before LoadLibraryW opens it.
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

LRESULT CALLBACK UiTest::Record(HWND h, UINT m, WPARAM w, LPARAM l) {
  // Zero until Parent has stored the fixture, so messages sent during creation go to
  // DefWindowProcW.
  auto* t = reinterpret_cast<UiTest*>(GetWindowLongPtrW(h, GWLP_USERDATA));
  if (t) {
    switch (m) {
      case WM_COMMAND:
        t->heard_.push_back("command " + std::to_string(LOWORD(w)) + " " + std::to_string(HIWORD(w)));
        return 0;
      case WM_NOTIFY: {
        auto* n = reinterpret_cast<NMHDR*>(l);
        t->heard_.push_back("notify " + std::to_string(n->idFrom) + " " + std::to_string(static_cast<int>(n->code)));
        return t->notifyAnswer_;
      }
      case WM_HSCROLL: case WM_VSCROLL:
        // The position is signed: a high word of 0xFFFF is recorded as -1.
        t->heard_.push_back(std::string(m == WM_HSCROLL ? "hscroll " : "vscroll ") + std::to_string(LOWORD(w)) +
                                   " " + std::to_string(static_cast<short>(HIWORD(w))));
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcW(h, m, w, l);
}

HWND UiTest::Parent() {
  if (parent_ && IsWindow(parent_)) return parent_;
  // A function-local static, so the class is registered once per process although each test has
  // its own fixture.
  static ATOM atom = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Record;
    wc.lpszClassName = u"PclTestRecorder";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
    return RegisterClassW(&wc);
  }();
  (void)atom;
  parent_ = CreateWindowExW(0, u"PclTestRecorder", u"Recorder", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                            nullptr, nullptr, nullptr);
  SetWindowLongPtrW(parent_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  return parent_;
}

HWND UiTest::Control(const char16_t* cls, DWORD style, int id, const char16_t* text, int w, int h) {
  // For a child window the menu argument carries the control's id.
  return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, 10, w, h, Parent(),
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

UiTest::~UiTest() {
  // Runs before the members are destroyed, so that messages sent on closing still find heard_
  // alive.
  EnumWindows(DestroyOne, 0);
  plat::ui::ResetScript();
}

}  // namespace pcltest
