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

void PlatGdi_FolderWatch::LeaveParentsQueue() {
  if (fd_ >= 0 && forkCount_ != g_forks.load(std::memory_order_relaxed)) {
    close(fd_);  // the parent's stays open: this is quick
    fd_ = -1;
    wd_ = -1;
    dir_.clear();
  }
}

bool PlatGdi_FolderWatch::Start(const std::string& dir) {
  CountForks();
  LeaveParentsQueue();
  if (fd_ < 0) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return false;
    forkCount_ = g_forks.load(std::memory_order_relaxed);
  }
  if (wd_ >= 0 && dir_ == dir) {
    Drain();  // what changed before now is the caller's to look at
    if (wd_ >= 0) return true;  // else the watch is gone and made again
  }
  // Another folder (another system root) is watched in the same queue:
  // letting a queue go makes the kernel wait for its readers to finish.
  if (wd_ >= 0) inotify_rm_watch(fd_, wd_);
  wd_ = inotify_add_watch(fd_, dir.c_str(), kChanges | IN_ONLYDIR);
  dir_ = wd_ >= 0 ? dir : std::string();
  if (wd_ >= 0) Drain();  // the last folder's events
  return wd_ >= 0;
}

bool PlatGdi_FolderWatch::Unchanged(const std::string& dir) {
  LeaveParentsQueue();
  if (wd_ < 0 || dir_ != dir) return false;
  return Drain();
}

// The queue itself stays open until the process ends: closing a queue that
// held a watch makes the kernel wait for a grace period of its own (some
// 15 ms), which every program's end would pay, while the end of the
// process lets it go without waiting. Without its watch the queue holds
// nothing of the folder.
void PlatGdi_FolderWatch::Release() {
  if (fd_ >= 0 && wd_ >= 0 && forkCount_ == g_forks.load(std::memory_order_relaxed)) inotify_rm_watch(fd_, wd_);
  wd_ = -1;
  dir_.clear();
}

bool PlatGdi_FolderWatch::Drain() {
  bool quiet = true;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) break;
    if (n <= 0) {
      quiet = false;
      wd_ = -1;
      dir_.clear();
      break;
    }
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) {
        quiet = false;  // events were lost: any of them may be the folder's
        continue;
      }
      if (event->wd != wd_) continue;  // a folder watched before
      quiet = false;
      if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
        // A folder renamed away keeps its watch, which would report its
        // changes no more to anyone; a removed one has lost it already.
        if (event->mask & IN_MOVE_SELF) inotify_rm_watch(fd_, wd_);
        wd_ = -1;
        dir_.clear();
      }
    }
  }
  return quiet;
}
