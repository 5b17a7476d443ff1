// Global, local and private heaps. Every block is handed out zero-filled.
#pragma once
#include "types.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define LMEM_FIXED 0x0000
#define LMEM_ZEROINIT 0x0040
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

#define HEAP_NO_SERIALIZE 0x00000001
#define HEAP_GENERATE_EXCEPTIONS 0x00000004
#define HEAP_ZERO_MEMORY 0x00000008
#define HEAP_REALLOC_IN_PLACE_ONLY 0x00000010

// A global handle is the block's address: GlobalLock returns it unchanged.
PCL_EXPORT HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
PCL_EXPORT HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags);
PCL_EXPORT HGLOBAL GlobalFree(HGLOBAL mem);  // NULL on success
PCL_EXPORT SIZE_T GlobalSize(HGLOBAL mem);   // 0 for a block this layer did not hand out
PCL_EXPORT LPVOID GlobalLock(HGLOBAL mem);
PCL_EXPORT BOOL GlobalUnlock(HGLOBAL mem);
PCL_EXPORT HLOCAL LocalAlloc(UINT flags, SIZE_T bytes);
PCL_EXPORT HLOCAL LocalFree(HLOCAL mem);

PCL_EXPORT HANDLE HeapCreate(DWORD options, SIZE_T initialSize, SIZE_T maximumSize);
PCL_EXPORT BOOL HeapDestroy(HANDLE heap);  // frees every block still in the heap
PCL_EXPORT LPVOID HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes);
PCL_EXPORT LPVOID HeapReAlloc(HANDLE heap, DWORD flags, LPVOID mem, SIZE_T bytes);
PCL_EXPORT BOOL HeapFree(HANDLE heap, DWORD flags, LPVOID mem);
PCL_EXPORT SIZE_T HeapSize(HANDLE heap, DWORD flags, LPCVOID mem);  // (SIZE_T)-1 on failure
PCL_EXPORT HANDLE GetProcessHeap(void);
