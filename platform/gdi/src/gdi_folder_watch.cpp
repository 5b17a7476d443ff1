// The folder watch of the font folder (see gdi_folder_watch.h).
#include "gdi_folder_watch.h"

#include <pthread.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>

namespace {

// Counted in the child at every fork: a child shares its parent's queue,
// and what one of them reads the other would never see.
std::atomic<unsigned> g_forks{0};

void CountFork() { g_forks.fetch_add(1, std::memory_order_relaxed); }

void CountForks() {
  static std::once_flag once;
  std::call_once(once, [] { pthread_atfork(nullptr, nullptr, &CountFork); });
}

constexpr uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_MODIFY |
                              IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

}  // namespace

bool PlatGdi_FolderWatch::Start(const std::string& dir) {
  CountForks();
  const unsigned forks = g_forks.load(std::memory_order_relaxed);
  if (fd_ >= 0 && dir_ == dir && forkCount_ == forks) {
    Drain();  // what changed before now is the caller's to look at
    if (fd_ >= 0) return true;  // else the watch is gone and made again
  }
  Stop();
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) return false;
  if (inotify_add_watch(fd, dir.c_str(), kChanges | IN_ONLYDIR) < 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  dir_ = dir;
  forkCount_ = forks;
  return true;
}

bool PlatGdi_FolderWatch::Unchanged(const std::string& dir) {
  if (fd_ < 0 || dir_ != dir) return false;
  if (forkCount_ != g_forks.load(std::memory_order_relaxed)) {
    Stop();
    return false;
  }
  return Drain();
}

void PlatGdi_FolderWatch::Stop() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  dir_.clear();
}

bool PlatGdi_FolderWatch::Drain() {
  bool quiet = true;
  bool gone = false;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) break;
    if (n <= 0) {
      gone = true;
      break;
    }
    quiet = false;
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->mask & (IN_IGNORED | IN_Q_OVERFLOW | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) gone = true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  if (gone) Stop();
  return quiet && !gone;
}
