// A watch on the entries of one folder, for a look at it that costs no walk
// of its path and no comparison of its files.
#pragma once

#include <string>

// The kernel queues an event for a change of the folder's entries while the
// change is made, before the call that makes it returns, so a read of the
// queue that finds nothing says that nothing changed since the queue was
// last emptied, whoever made the change and however recent it is. Every
// call is made under the owner's lock. The descriptor is not inherited by
// programs the process starts, and a child process made with fork starts a
// watch of its own (parent and child would otherwise read one queue).
class PlatGdi_FolderWatch {
 public:
  PlatGdi_FolderWatch() = default;
  ~PlatGdi_FolderWatch() { Release(); }
  PlatGdi_FolderWatch(const PlatGdi_FolderWatch&) = delete;
  PlatGdi_FolderWatch& operator=(const PlatGdi_FolderWatch&) = delete;

  // Watches `dir` from now on: what changed before this call is forgotten,
  // so the caller looks at the folder itself after it. False when the
  // folder cannot be watched (the caller then looks every time).
  bool Start(const std::string& dir);
  // True when `dir` is watched and nothing changed in it since the last
  // Start (or the last Unchanged that said true). A change is said once:
  // the caller looks at the folder and calls Start again.
  bool Unchanged(const std::string& dir);
  bool Watching() const { return wd_ >= 0; }
  // Ends the watch (at the end of a print job and when the library is
  // unloaded); the next Start makes it again.
  void Release();

 private:
  // Reads what the queue holds; false when the folder changed or its watch
  // is gone (the folder removed or renamed, the queue overflowed).
  bool Drain();
  // After a fork the child lets go of its copy of the parent's queue.
  void LeaveParentsQueue();
  int fd_ = -1;  // the queue, kept for the process's life (see Release)
  int wd_ = -1;  // the folder's watch in it
  std::string dir_;
  unsigned forkCount_ = 0;  // the process's forks when the queue was made
};
