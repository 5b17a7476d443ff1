// Threads with message queues of the application framework. A thread object
// runs its own loop: thread messages (no window) go to OnThreadMessage,
// window messages are dispatched. The object deletes itself when its loop
// ends unless m_bAutoDelete is cleared.
#pragma once

#include "win/types.h"
#include "win/winuser.h"

class CWinThread {
 public:
  CWinThread() = default;
  virtual ~CWinThread();
  CWinThread(const CWinThread&) = delete;
  CWinThread& operator=(const CWinThread&) = delete;

  // Starts the thread; returns once its queue takes messages. False when
  // the thread cannot be started (the object is then not deleted).
  bool CreateThread();
  BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) const;

  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return exitCode_; }
  // The thread's loop until EndThread; the exit code.
  virtual int Run();
  // A message for the thread itself; false leaves it unhandled.
  virtual bool OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    (void)message;
    (void)wParam;
    (void)lParam;
    return false;
  }
  // Called on the thread: its loop ends after the current message.
  void EndThread(int exitCode);

  DWORD m_nThreadID = 0;
  HANDLE m_hThread = nullptr;
  bool m_bAutoDelete = true;

 private:
  static DWORD WINAPI Start(LPVOID self);
  bool ending_ = false;
  int exitCode_ = 0;
  HANDLE ready_ = nullptr;
};

// The framework's way of starting a thread of a class: a new object,
// running at once; null when it cannot start.
template <class T>
T* AfxBeginThread() {
  T* thread = new T;
  if (!thread->CreateThread()) {
    delete thread;
    return nullptr;
  }
  return thread;
}
