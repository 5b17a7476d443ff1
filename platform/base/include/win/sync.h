// Critical sections, interlocked operations, events and threads.
#pragma once
#include "types.h"

struct CRITICAL_SECTION {
  void* impl;  // the layer's recursive lock
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;

PCL_EXPORT void InitializeCriticalSection(LPCRITICAL_SECTION cs);
PCL_EXPORT BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION cs, DWORD spinCount);
PCL_EXPORT void EnterCriticalSection(LPCRITICAL_SECTION cs);
PCL_EXPORT BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs);
PCL_EXPORT void LeaveCriticalSection(LPCRITICAL_SECTION cs);
PCL_EXPORT void DeleteCriticalSection(LPCRITICAL_SECTION cs);

PCL_EXPORT LONG InterlockedIncrement(LONG volatile* value);
PCL_EXPORT LONG InterlockedDecrement(LONG volatile* value);
PCL_EXPORT LONG InterlockedExchange(LONG volatile* target, LONG value);
PCL_EXPORT LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange, LONG comparand);

#define INFINITE 0xFFFFFFFF
#define WAIT_OBJECT_0 0x00000000L
#define WAIT_TIMEOUT 0x00000102L
#define WAIT_FAILED 0xFFFFFFFFL

typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID parameter);

PCL_EXPORT HANDLE CreateEventW(LPSECURITY_ATTRIBUTES sa, BOOL manualReset, BOOL initialState, LPCWSTR name);
PCL_EXPORT BOOL SetEvent(HANDLE event);
PCL_EXPORT BOOL ResetEvent(HANDLE event);
// Waits on an event, a thread or a started program (win/child_process.h).
PCL_EXPORT DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
PCL_EXPORT HANDLE CreateThread(LPSECURITY_ATTRIBUTES sa, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                               LPVOID parameter, DWORD flags, LPDWORD threadId);
PCL_EXPORT BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
// The pseudo handle of the calling process.
PCL_EXPORT HANDLE GetCurrentProcess(void);
// A second handle of a thread or an event of this process, valid until it
// is closed whatever happens to the first (a thread object that closes its
// own handle as it ends can still be waited for through it).
PCL_EXPORT BOOL DuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess, HANDLE* target, DWORD access,
                                BOOL inherit, DWORD options);
#define DUPLICATE_SAME_ACCESS 0x00000002
PCL_EXPORT DWORD GetCurrentThreadId(void);
PCL_EXPORT DWORD GetCurrentProcessId(void);
PCL_EXPORT void Sleep(DWORD milliseconds);
