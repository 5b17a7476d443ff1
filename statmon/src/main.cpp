// statmon PRINTER [-u | -p] [-d]
//
// The status program of a printer: with -u (or /u) its status window,
// otherwise its polling mode.
#include <string>
#include <vector>

#include "app/statmon_app.h"

namespace {

std::u16string Wide(const char* text) {
  std::u16string w;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) w.push_back(*p);
  return w;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::u16string> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(Wide(argv[i]));
  statmon::CStatmonApp app;
  return app.Main(arguments);
}
