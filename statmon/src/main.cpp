// statmon PRINTER [-u | -p] [-d]
//
// The status program of a printer: with -u (or /u) its status window,
// otherwise its polling mode. The window system is headless: the
// environment's PCLDRV_UI_SCRIPT may name a file of user actions (the lines
// of plat/ui_script.h, "snapshot" among them) that the user plays on the
// window; without one the window waits for its Close button. The message
// boxes shown are written to the standard error as "statmon: CAPTION: TEXT".
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/statmon_app.h"
#include "plat/ui_script.h"

namespace {

std::u16string Wide(const char* text) {
  std::u16string w;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) w.push_back(*p);
  return w;
}

std::string Narrow(const std::u16string& w) {
  std::string s;
  for (char16_t c : w) s.push_back(c < 256 ? static_cast<char>(c) : '?');
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* file = std::getenv("PCLDRV_UI_SCRIPT")) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<plat::ui::Action> actions;
    std::string error;
    if (!in || !plat::ui::ParseScript(text.str(), &actions, &error)) {
      std::fprintf(stderr, "statmon: the script %s cannot be read: %s\n", file, error.c_str());
      return 2;
    }
    plat::ui::PushActions(actions);
  }
  std::vector<std::u16string> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(Wide(argv[i]));
  int code;
  {
    statmon::CStatmonApp app;
    code = app.Main(arguments);
  }
  for (const auto& box : plat::ui::MessageBoxCalls()) {
    std::fprintf(stderr, "statmon: %s: %s\n", Narrow(box.caption).c_str(), Narrow(box.text).c_str());
  }
  return code;
}
