// Critical sections, interlocked operations, events and threads.
#include "win/sync.h"

#include <gtest/gtest.h>

#include "win/error.h"
#include "win/file.h"

namespace {

struct Shared {
  CRITICAL_SECTION cs;
  LONG counter = 0;
  long plain = 0;
  HANDLE go = nullptr;
};

DWORD WINAPI Worker(LPVOID p) {
  auto* s = static_cast<Shared*>(p);
  WaitForSingleObject(s->go, INFINITE);
  for (int i = 0; i < 10000; ++i) {
    InterlockedIncrement(&s->counter);
    EnterCriticalSection(&s->cs);
    EnterCriticalSection(&s->cs);  // recursive
    ++s->plain;
    LeaveCriticalSection(&s->cs);
    LeaveCriticalSection(&s->cs);
  }
  return 7;
}

TEST(Sync, ThreadsCriticalSectionsAndInterlocked) {
  Shared s;
  InitializeCriticalSection(&s.cs);
  s.go = CreateEventW(nullptr, TRUE, FALSE, nullptr);  // manual: releases every waiter
  HANDLE threads[4];
  DWORD ids[4];
  for (int i = 0; i < 4; ++i) {
    threads[i] = CreateThread(nullptr, 0, Worker, &s, 0, &ids[i]);
    ASSERT_NE(threads[i], nullptr);
    EXPECT_NE(ids[i], GetCurrentThreadId());
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(threads[i], &code));
    EXPECT_EQ(code, 259u);  // still running
  }
  EXPECT_EQ(WaitForSingleObject(threads[0], 20), static_cast<DWORD>(WAIT_TIMEOUT));
  ASSERT_TRUE(SetEvent(s.go));
  for (HANDLE t : threads) {
    EXPECT_EQ(WaitForSingleObject(t, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(t, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_TRUE(CloseHandle(t));
  }
  EXPECT_EQ(s.counter, 40000);
  EXPECT_EQ(s.plain, 40000);
  EXPECT_TRUE(CloseHandle(s.go));
  DeleteCriticalSection(&s.cs);
}

TEST(Sync, AutoResetEventReleasesOneWait) {
  HANDLE ev = CreateEventW(nullptr, FALSE, TRUE, nullptr);
  EXPECT_EQ(WaitForSingleObject(ev, 0), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(WaitForSingleObject(ev, 0), static_cast<DWORD>(WAIT_TIMEOUT));  // taken by the first wait
  SetEvent(ev);
  ResetEvent(ev);
  EXPECT_EQ(WaitForSingleObject(ev, 10), static_cast<DWORD>(WAIT_TIMEOUT));
  CloseHandle(ev);
  SetLastError(0);
  EXPECT_EQ(WaitForSingleObject(ev, 0), static_cast<DWORD>(WAIT_FAILED));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(SetEvent(ev));
}

TEST(Sync, InterlockedReturnsAndZeroedSection) {
  LONG v = 5;
  EXPECT_EQ(InterlockedExchange(&v, 9), 5);
  EXPECT_EQ(InterlockedCompareExchange(&v, 1, 8), 9);  // no match: unchanged
  EXPECT_EQ(v, 9);
  EXPECT_EQ(InterlockedCompareExchange(&v, 1, 9), 9);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(InterlockedDecrement(&v), 0);

  static CRITICAL_SECTION zeroed;  // never initialised, as some statics are
  EXPECT_TRUE(TryEnterCriticalSection(&zeroed));
  LeaveCriticalSection(&zeroed);
  DeleteCriticalSection(&zeroed);
}

}  // namespace
