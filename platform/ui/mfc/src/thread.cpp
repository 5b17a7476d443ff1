#include "mfc/thread.h"

#include "win/file.h"
#include "win/sync.h"

CWinThread::~CWinThread() {
  if (m_hThread) CloseHandle(m_hThread);
}

bool CWinThread::CreateThread() {
  ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!ready_) return false;
  m_hThread = ::CreateThread(nullptr, 0, Start, this, 0, &m_nThreadID);
  if (!m_hThread) {
    CloseHandle(ready_);
    ready_ = nullptr;
    return false;
  }
  WaitForSingleObject(ready_, INFINITE);
  CloseHandle(ready_);
  ready_ = nullptr;
  return true;
}

DWORD WINAPI CWinThread::Start(LPVOID self) {
  auto* thread = static_cast<CWinThread*>(self);
  MSG m;
  PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);  // the queue, before anyone posts to it
  SetEvent(thread->ready_);
  int code = 0;
  if (thread->InitInstance()) {
    code = thread->Run();
  }
  code = thread->ExitInstance();
  if (thread->m_bAutoDelete) delete thread;
  return static_cast<DWORD>(code);
}

BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return m_nThreadID ? PostThreadMessageW(m_nThreadID, message, wParam, lParam) : FALSE;
}

int CWinThread::Run() {
  // PeekMessageW and WaitMessage, not GetMessageW: a worker is no user, and
  // the scripted user plays only in the loops of the window's own thread.
  while (!ending_) {
    MSG m;
    if (!PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      WaitMessage();
      continue;
    }
    if (m.message == WM_QUIT) break;
    if (!m.hwnd) {
      OnThreadMessage(m.message, m.wParam, m.lParam);
      continue;
    }
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  return exitCode_;
}

void CWinThread::EndThread(int exitCode) {
  exitCode_ = exitCode;
  ending_ = true;
}
