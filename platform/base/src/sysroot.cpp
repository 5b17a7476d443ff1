// The machine state: the system root, its settings file, the current folder
// and the mapping between the layer's paths and host paths.
#include "plat/sysroot.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

#include "internal.h"
#include "text_internal.h"

namespace plat {

namespace {

struct MachineState {
  std::mutex lock;
  bool haveRoot = false;
  std::string root;
  bool haveSettings = false;
  std::map<std::string, std::string> settings;
  std::u16string currentDir = u"C:\\";
};

MachineState& State() {
  static MachineState* state = new MachineState;  // never destroyed: used from exit handlers too
  return *state;
}

// Moves (under the state's lock) whenever the settings a later read would
// see may differ from those read before: set, forgotten or read afresh.
std::atomic<unsigned long long> g_settingsGeneration{1};

void SettingsChangedLocked() { g_settingsGeneration.fetch_add(1, std::memory_order_acq_rel); }

std::string Trim(const std::string& s) {
  size_t b = 0;
  size_t e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
  return s.substr(b, e - b);
}

// Lexical normalisation of an absolute host path: no ".", "..", doubled or
// trailing slashes.
std::string NormalizeHost(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(path);
  while (std::getline(in, part, '/')) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string out;
  for (const auto& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

std::string RootLocked(MachineState& st) {
  if (st.haveRoot) return st.root;
  std::string root;
  const char* env = getenv("PCLDRV_ROOT");
  if (env && *env) {
    root = env;
  } else {
    const char* xdg = getenv("XDG_DATA_HOME");
    if (xdg && *xdg) {
      root = std::string(xdg) + "/pcldrv";
    } else {
      const char* home = getenv("HOME");
      root = std::string(home && *home ? home : "/tmp") + "/.local/share/pcldrv";
    }
  }
  if (root[0] != '/') {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd)) root = std::string(cwd) + "/" + root;
  }
  root = NormalizeHost(root);
  std::error_code ec;
  std::filesystem::create_directories(root + "/drives/c", ec);
  st.root = root;
  st.haveRoot = true;
  return root;
}

void LoadSettingsLocked(MachineState& st) {
  if (st.haveSettings) return;
  SettingsChangedLocked();
  st.settings.clear();
  std::ifstream in(RootLocked(st) + "/machine.conf");
  std::string line;
  while (std::getline(in, line)) {
    std::string t = Trim(line);
    if (t.empty() || t[0] == '#' || t[0] == ';') continue;
    size_t eq = t.find('=');
    if (eq == std::string::npos) continue;
    std::string key = Trim(t.substr(0, eq));
    if (key.empty()) continue;
    st.settings[key] = Trim(t.substr(eq + 1));
  }
  st.haveSettings = true;
}

bool IsDriveLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

char16_t UpperDrive(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

// Characters that no file name of the original platform may hold.
bool BadNameChar(char16_t c) {
  return c < 32 || c == u'<' || c == u'>' || c == u':' || c == u'"' || c == u'|' || c == u'?' || c == u'*';
}

}  // namespace

std::string SysRoot() {
  MachineState& st = State();
  std::lock_guard<std::mutex> g(st.lock);
  return RootLocked(st);
}

std::string MachineSetting(const std::string& key, const std::string& fallback) {
  MachineState& st = State();
  std::lock_guard<std::mutex> g(st.lock);
  LoadSettingsLocked(st);
  auto it = st.settings.find(key);
  return it == st.settings.end() ? fallback : it->second;
}

void SetMachineSetting(const std::string& key, const std::string& value) {
  MachineState& st = State();
  std::lock_guard<std::mutex> g(st.lock);
  // One line per setting: a line break cannot be stored, so the value ends there.
  std::string k = Trim(key.substr(0, key.find_first_of("\r\n=")));
  if (k.empty()) return;
  std::string file = RootLocked(st) + "/machine.conf";
  // Another program on the root may have changed the file since it was
  // read: under the file's lock it is read afresh, changed and written
  // through a temporary file of this writer's own, so no change is lost.
  const int lock = open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock >= 0) {
    while (flock(lock, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  st.haveSettings = false;
  LoadSettingsLocked(st);
  st.settings[k] = Trim(value.substr(0, value.find_first_of("\r\n")));
  SettingsChangedLocked();
  static unsigned counter = 0;
  std::string temp = file + ".new-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
  bool written = false;
  {
    std::ofstream out(temp, std::ios::trunc);
    for (const auto& kv : st.settings) out << kv.first << " = " << kv.second << "\n";
    out.close();
    written = static_cast<bool>(out);
  }
  // A reader never sees half a file.
  if (!written || rename(temp.c_str(), file.c_str()) != 0) unlink(temp.c_str());
  if (lock >= 0) close(lock);
}

void ResetMachineState() {
  MachineState& st = State();
  std::lock_guard<std::mutex> g(st.lock);
  st.haveRoot = false;
  st.root.clear();
  st.haveSettings = false;
  st.settings.clear();
  st.currentDir = u"C:\\";
  SettingsChangedLocked();
}

namespace internal {

unsigned long long MachineSettingsGeneration() { return g_settingsGeneration.load(std::memory_order_acquire); }

}  // namespace internal

namespace internal {

std::u16string CurrentDirectory() {
  MachineState& st = State();
  std::lock_guard<std::mutex> g(st.lock);
  return st.currentDir;
}

void SetCurrentDirectory(const std::u16string& winPath) {
  MachineState& st = State();
  std::lock_guard<std::mutex> g(st.lock);
  st.currentDir = winPath;
}

bool NormalizeWinPath(const std::u16string& input, std::u16string* out) {
  std::u16string s = input;
  size_t nul = s.find(u'\0');
  if (nul != std::u16string::npos) s.resize(nul);
  for (auto& c : s) {
    if (c == u'/') c = u'\\';
  }
  if (s.compare(0, 4, u"\\\\?\\") == 0) s = s.substr(4);
  if (s.empty()) return false;

  std::u16string cur = CurrentDirectory();
  char16_t drive;
  std::u16string rest;  // path below the drive root
  if (s.size() >= 2 && s[1] == u':') {
    if (!IsDriveLetter(s[0])) return false;
    drive = UpperDrive(s[0]);
    if (s.size() >= 3 && s[2] == u'\\') {
      rest = s.substr(3);
    } else if (drive == cur[0]) {
      rest = cur.substr(3) + u"\\" + s.substr(2);  // "C:x" is relative to the current folder of C:
    } else {
      rest = s.substr(2);
    }
  } else if (s.size() >= 2 && s[0] == u'\\' && s[1] == u'\\') {
    return false;  // network paths have no place on these machines
  } else if (s[0] == u'\\') {
    drive = cur[0];
    rest = s.substr(1);
  } else {
    drive = cur[0];
    rest = cur.substr(3) + u"\\" + s;
  }

  std::vector<std::u16string> parts;
  size_t pos = 0;
  while (pos <= rest.size()) {
    size_t next = rest.find(u'\\', pos);
    if (next == std::u16string::npos) next = rest.size();
    std::u16string part = rest.substr(pos, next - pos);
    pos = next + 1;
    if (part.empty() || part == u".") continue;
    if (part == u"..") {
      if (!parts.empty()) parts.pop_back();  // never above the drive root
      continue;
    }
    for (char16_t c : part) {
      if (BadNameChar(c)) return false;
    }
    parts.push_back(part);
  }
  std::u16string result;
  result += drive;
  result += u":\\";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) result += u'\\';
    result += parts[i];
  }
  *out = result;
  return true;
}

std::u16string FolderSetting(const std::string& key, const std::u16string& fallback, bool create) {
  std::string v = MachineSetting(key);
  std::u16string path = v.empty() ? fallback : Utf8ToWide(v);
  std::u16string norm;
  if (!NormalizeWinPath(path, &norm)) norm = fallback;
  std::string host = ToHostPath(norm);
  if (create && !host.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(host, ec);
  }
  return norm;
}

}  // namespace internal

namespace {

std::u16string Folded(const std::string& name) {
  std::u16string w = Utf8ToWide(name);
  for (auto& c : w) c = text::UpperChar(c);
  return w;
}

// The entry of host folder `folder` that names `part` the way the original
// platform's file system does, without regard to letter case: the entry of
// exactly that name if there is one, else the first (in byte order) whose
// name differs only in case. Empty when the folder has none.
std::string EntryOf(const std::string& folder, const std::string& part) {
  struct stat st;
  const std::string exact = (folder == "/" ? std::string() : folder) + "/" + part;
  if (lstat(exact.c_str(), &st) == 0) return part;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return std::string();
  const std::u16string want = Folded(part);
  std::string found;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() != part.size() && Utf8ToWide(name).size() != want.size()) continue;
    if (Folded(name) != want) continue;
    if (found.empty() || name < found) found = name;
  }
  closedir(dir);
  return found;
}

}  // namespace

std::string ToHostPath(const std::u16string& winPath) {
  std::u16string norm;
  if (!internal::NormalizeWinPath(winPath, &norm)) return std::string();
  std::string below = WideToUtf8(norm.substr(3));
  for (auto& c : below) {
    if (c == '\\') c = '/';
  }
  std::string base;
  if (norm[0] == u'Z') {
    base = "";
  } else {
    base = SysRoot() + "/drives/" + static_cast<char>(norm[0] - u'A' + 'a');
  }
  if (below.empty()) return base.empty() ? "/" : base;
  // A path that exists as written needs no search (the common case: one
  // look instead of one per part).
  struct stat st;
  const std::string exact = base + "/" + below;
  if (lstat(exact.c_str(), &st) == 0) return exact;
  // Each part that names an existing entry in another letter case takes
  // the entry's own name; from the first part that names nothing on, the
  // rest keeps the case it was given (a new file or folder is made so).
  std::string out = base;
  bool existing = true;
  size_t at = 0;
  while (at <= below.size()) {
    size_t next = below.find('/', at);
    if (next == std::string::npos) next = below.size();
    const std::string part = below.substr(at, next - at);
    at = next + 1;
    if (existing) {
      const std::string entry = EntryOf(out.empty() ? "/" : out, part);
      existing = !entry.empty();
      out += "/" + (existing ? entry : part);
    } else {
      out += "/" + part;
    }
  }
  return out;
}

std::u16string ToWinPath(const std::string& hostPath) {
  if (hostPath.empty()) return std::u16string();
  std::string abs = hostPath;
  if (abs[0] != '/') {
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return std::u16string();
    abs = std::string(cwd) + "/" + abs;
  }
  abs = NormalizeHost(abs);
  std::vector<std::string> roots = {SysRoot()};
  char real[PATH_MAX];
  if (realpath(roots[0].c_str(), real) && roots[0] != real) roots.push_back(real);
  for (const auto& root : roots) {
    std::string drives = root + "/drives/";
    if (abs.compare(0, drives.size(), drives) != 0) continue;
    std::string tail = abs.substr(drives.size());
    if (tail.empty() || tail[0] < 'a' || tail[0] > 'y' || (tail.size() > 1 && tail[1] != '/')) continue;
    std::u16string out;
    out += static_cast<char16_t>(tail[0] - 'a' + 'A');
    out += u":\\";
    std::u16string below = Utf8ToWide(tail.size() > 2 ? tail.substr(2) : std::string());
    for (auto& c : below) {
      if (c == u'/') c = u'\\';
    }
    return out + below;
  }
  std::u16string below = Utf8ToWide(abs.substr(1));
  for (auto& c : below) {
    if (c == u'/') c = u'\\';
  }
  return u"Z:\\" + below;
}

}  // namespace plat
