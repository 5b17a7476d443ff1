#include "module_state.h"

#include <dlfcn.h>

#include "plat/sysroot.h"

namespace devprobe {
namespace {

struct State {
  std::u16string winPath;
  std::string folder;
  State() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ModulePath), &info) && info.dli_fname) {
      std::string host = info.dli_fname;
      winPath = plat::ToWinPath(host);
      const size_t slash = host.rfind('/');
      folder = slash == std::string::npos ? std::string("./") : host.substr(0, slash + 1);
    }
  }
};

const State& TheState() {
  static const State state;
  return state;
}

}  // namespace

const std::u16string& ModulePath() { return TheState().winPath; }
const std::string& ModuleFolder() { return TheState().folder; }

}  // namespace devprobe
