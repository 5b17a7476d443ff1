// The machine's process list (machine setting "processes") and
// impersonation of a listed process's user on the calling thread.
#include "win/process.h"

#include <sstream>
#include <string>
#include <vector>

#include "internal.h"
#include "plat/sysroot.h"
#include "win/error.h"
#include "win/sync.h"

namespace {

struct ProcessEntry {
  DWORD id = 0;
  std::u16string image;
  std::u16string user;
};

struct ProcessObject : plat::internal::HandleObject {
  ProcessObject() : HandleObject(plat::internal::HandleKind::Process) {}
  ProcessEntry entry;
};

struct TokenObject : plat::internal::HandleObject {
  TokenObject() : HandleObject(plat::internal::HandleKind::Token) {}
  std::u16string user;
};

thread_local bool t_impersonating = false;
thread_local std::u16string t_user;

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The list as the machine state describes it, read afresh on each call
// (tests change it). Entries that do not parse are left out.
std::vector<ProcessEntry> Processes() {
  std::vector<ProcessEntry> list;
  const std::string setting = plat::MachineSetting("processes");
  if (setting.empty()) {
    ProcessEntry self;
    self.id = GetCurrentProcessId();
    std::string image = plat::MachineSetting("process");
    if (image.empty()) image = BaseName(plat::internal::ProgramHostPath());
    self.image = plat::Utf8ToWide(image);
    self.user = plat::Utf8ToWide(plat::MachineSetting("user", "user"));
    list.push_back(self);
    return list;
  }
  std::stringstream entries(setting);
  std::string text;
  while (std::getline(entries, text, ';')) {
    std::istringstream fields(text);
    unsigned long id = 0;
    std::string image;
    std::string user;
    if (!(fields >> id >> image >> user)) continue;
    list.push_back(ProcessEntry{static_cast<DWORD>(id), plat::Utf8ToWide(image), plat::Utf8ToWide(user)});
  }
  return list;
}

}  // namespace

namespace plat {
namespace internal {

const std::u16string* ImpersonatedUser() { return t_impersonating ? &t_user : nullptr; }

}  // namespace internal
}  // namespace plat

BOOL EnumProcesses(DWORD* processIds, DWORD bytes, DWORD* bytesReturned) {
  if (processIds == nullptr || bytesReturned == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::vector<ProcessEntry> list = Processes();
  DWORD n = 0;
  for (const ProcessEntry& p : list) {
    if ((n + 1) * sizeof(DWORD) > bytes) break;
    processIds[n++] = p.id;
  }
  *bytesReturned = n * static_cast<DWORD>(sizeof(DWORD));
  return TRUE;
}

HANDLE OpenProcess(DWORD /*access*/, BOOL /*inheritHandle*/, DWORD processId) {
  for (const ProcessEntry& p : Processes()) {
    if (p.id != processId) continue;
    auto object = std::make_shared<ProcessObject>();
    object->entry = p;
    return plat::internal::AddHandle(object);
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

DWORD GetModuleBaseNameW(HANDLE process, HMODULE /*module*/, LPWSTR name, DWORD size) {
  auto object = plat::internal::Lookup<ProcessObject>(process, plat::internal::HandleKind::Process);
  if (!object) return 0;
  if (name == nullptr || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const std::u16string& image = object->entry.image;
  const size_t n = image.size() < size - 1 ? image.size() : size - 1;
  image.copy(name, n);
  name[n] = 0;
  return static_cast<DWORD>(n);
}

BOOL OpenProcessToken(HANDLE process, DWORD /*access*/, HANDLE* token) {
  if (token == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *token = nullptr;
  auto object = plat::internal::Lookup<ProcessObject>(process, plat::internal::HandleKind::Process);
  if (!object) return FALSE;
  auto tokenObject = std::make_shared<TokenObject>();
  tokenObject->user = object->entry.user;
  *token = plat::internal::AddHandle(tokenObject);
  return TRUE;
}

BOOL ImpersonateLoggedOnUser(HANDLE token) {
  auto object = plat::internal::Lookup<TokenObject>(token, plat::internal::HandleKind::Token);
  if (!object) return FALSE;
  t_user = object->user;
  t_impersonating = true;
  return TRUE;
}

BOOL RevertToSelf(void) {
  t_impersonating = false;
  t_user.clear();
  return TRUE;
}
