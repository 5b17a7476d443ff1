// Programs started from an argument vector over posix_spawn, with their
// handles for waiting and for the exit code.
#include "win/child_process.h"

#include <errno.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "internal.h"
#include "plat/sysroot.h"
#include "win/error.h"
#include "win/sync.h"

extern char** environ;

namespace {

struct ChildObject : plat::internal::HandleObject {
  ChildObject() : HandleObject(plat::internal::HandleKind::ChildProcess) {}
  ~ChildObject() override {
    // A program whose end nobody waited for is reaped when it has ended, so
    // that it leaves no entry behind in the host's process table.
    if (!ended) waitpid(pid, nullptr, WNOHANG);
  }
  pid_t pid = 0;
  std::mutex lock;
  bool ended = false;
  DWORD exitCode = STILL_ACTIVE;
};

DWORD ExitCodeOf(int status) {
  if (WIFEXITED(status)) return static_cast<DWORD>(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return 128u + static_cast<DWORD>(WTERMSIG(status));
  return STILL_ACTIVE;
}

// Reaps the child when it has ended (`block`: waits for it). Lock held.
void Reap(ChildObject& c, bool block) {
  if (c.ended) return;
  int status = 0;
  pid_t r;
  do {
    r = waitpid(c.pid, &status, block ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == c.pid) {
    c.ended = true;
    c.exitCode = ExitCodeOf(status);
  } else if (r < 0) {
    // Reaped elsewhere (a SIGCHLD handler of the host): it has ended and
    // its code is lost.
    c.ended = true;
    c.exitCode = 128;
  }
}

}  // namespace

namespace plat {
namespace internal {

bool WaitChildProcess(HANDLE h, DWORD milliseconds, DWORD* result) {
  auto c = Lookup<ChildObject>(h, HandleKind::ChildProcess);
  if (!c) return false;
  SetLastError(ERROR_SUCCESS);
  if (milliseconds == INFINITE) {
    std::lock_guard<std::mutex> l(c->lock);
    Reap(*c, true);
    *result = WAIT_OBJECT_0;
    return true;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    {
      std::lock_guard<std::mutex> l(c->lock);
      Reap(*c, false);
      if (c->ended) {
        *result = WAIT_OBJECT_0;
        return true;
      }
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      *result = WAIT_TIMEOUT;
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace internal
}  // namespace plat

BOOL CreateProcessVectorW(LPCWSTR applicationPath, const LPCWSTR* argv, DWORD flags, LPPROCESS_INFORMATION info) {
  if (!applicationPath || !*applicationPath || !info || flags != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *info = PROCESS_INFORMATION{};
  const std::string host = plat::ToHostPath(applicationPath);
  struct stat st;
  if (host.empty() || stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  if (access(host.c_str(), X_OK) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  std::vector<std::string> args;
  if (argv && argv[0]) {
    for (const LPCWSTR* a = argv; *a; ++a) args.push_back(plat::WideToUtf8(*a));
  } else {
    args.push_back(host);
  }
  std::vector<char*> cargs;
  for (std::string& a : args) cargs.push_back(&a[0]);
  cargs.push_back(nullptr);

  pid_t pid = 0;
  const int rc = posix_spawn(&pid, host.c_str(), nullptr, nullptr, cargs.data(), environ);
  if (rc != 0) {
    SetLastError(rc == EACCES ? ERROR_ACCESS_DENIED : rc == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_BAD_EXE_FORMAT);
    return FALSE;
  }
  auto child = std::make_shared<ChildObject>();
  child->pid = pid;
  info->hProcess = plat::internal::AddHandle(child);
  info->dwProcessId = static_cast<DWORD>(pid);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
  auto c = plat::internal::Lookup<ChildObject>(process, plat::internal::HandleKind::ChildProcess);
  if (!c) return FALSE;
  if (!exitCode) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> l(c->lock);
  Reap(*c, false);
  *exitCode = c->exitCode;
  return TRUE;
}
