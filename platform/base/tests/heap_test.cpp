// Global, local and private heaps.
#include "win/heap.h"

#include <gtest/gtest.h>
#include <string.h>

#include "win/error.h"

namespace {

bool AllZero(const void* p, size_t n) {
  const unsigned char* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i) {
    if (b[i]) return false;
  }
  return true;
}

TEST(GlobalHeap, BlocksAreZeroedAndKnowTheirSize) {
  // Without GMEM_ZEROINIT too: the driver code relies on every block being zeroed.
  for (UINT flags : {static_cast<UINT>(GMEM_FIXED), static_cast<UINT>(GPTR), static_cast<UINT>(GHND)}) {
    HGLOBAL h = GlobalAlloc(flags, 1000);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), 1000u);
    void* p = GlobalLock(h);
    EXPECT_EQ(p, h);
    EXPECT_TRUE(AllZero(p, 1000));
    memset(p, 0xAB, 1000);
    GlobalUnlock(h);
    EXPECT_EQ(GlobalFree(h), nullptr);
  }
  HLOCAL l = LocalAlloc(LMEM_FIXED, 33);
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(AllZero(l, 33));
  EXPECT_EQ(LocalFree(l), nullptr);

  HGLOBAL empty = GlobalAlloc(GPTR, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(GlobalSize(empty), 0u);
  GlobalFree(empty);
}

TEST(GlobalHeap, ReAllocKeepsContentAndZeroesGrowth) {
  auto* p = static_cast<unsigned char*>(GlobalAlloc(GPTR, 8));
  memset(p, 0x5A, 8);
  p = static_cast<unsigned char*>(GlobalReAlloc(p, 4, GMEM_MOVEABLE));
  ASSERT_NE(p, nullptr);
  p = static_cast<unsigned char*>(GlobalReAlloc(p, 4096, GMEM_MOVEABLE));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(GlobalSize(p), 4096u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p[i], 0x5A);
  EXPECT_TRUE(AllZero(p + 4, 4092));  // including the bytes cut off before
  GlobalFree(p);
}

TEST(GlobalHeap, ForeignPointersAreRefused) {
  int onStack = 0;
  SetLastError(0);
  EXPECT_EQ(GlobalSize(&onStack), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GlobalFree(&onStack), &onStack);  // the original returns the handle on failure
  EXPECT_EQ(GlobalLock(&onStack), nullptr);
  EXPECT_EQ(GlobalFree(nullptr), nullptr);
  HGLOBAL h = GlobalAlloc(GPTR, 4);
  GlobalFree(h);
  EXPECT_EQ(GlobalFree(h), h);  // a second free is caught
}

TEST(PrivateHeap, TracksBlocksAndEnforcesItsMaximum) {
  HANDLE heap = HeapCreate(0, 1 << 20, 1000);  // the initial size is only a hint
  ASSERT_NE(heap, nullptr);
  void* a = HeapAlloc(heap, 0, 600);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(AllZero(a, 600));
  EXPECT_EQ(HeapSize(heap, 0, a), 600u);
  SetLastError(0);
  EXPECT_EQ(HeapAlloc(heap, 0, 401), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  void* b = HeapAlloc(heap, HEAP_ZERO_MEMORY, 400);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(HeapReAlloc(heap, 0, b, 401), nullptr);  // over the maximum; b stays
  EXPECT_EQ(HeapSize(heap, 0, b), 400u);
  ASSERT_TRUE(HeapFree(heap, 0, a));
  EXPECT_EQ(HeapSize(heap, 0, a), static_cast<SIZE_T>(-1));
  EXPECT_FALSE(HeapFree(heap, 0, a));

  auto* grown = static_cast<unsigned char*>(HeapReAlloc(heap, 0, b, 900));
  ASSERT_NE(grown, nullptr);
  EXPECT_TRUE(AllZero(grown, 900));
  // A block of another heap is not this heap's to free.
  void* other = HeapAlloc(GetProcessHeap(), 0, 16);
  EXPECT_FALSE(HeapFree(heap, 0, other));
  EXPECT_TRUE(HeapFree(GetProcessHeap(), 0, other));
  // Destroying frees what is left (the sanitizer build would report a leak).
  EXPECT_TRUE(HeapDestroy(heap));
  EXPECT_FALSE(HeapDestroy(heap));
  EXPECT_EQ(HeapAlloc(heap, 0, 1), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(PrivateHeap, GrowableHeapAndInPlaceReAlloc) {
  HANDLE heap = HeapCreate(0, 0, 0);
  void* big = HeapAlloc(heap, 0, 1 << 20);
  ASSERT_NE(big, nullptr);
  void* small = HeapAlloc(heap, 0, 10);
  void* same = HeapReAlloc(heap, HEAP_REALLOC_IN_PLACE_ONLY, small, 8);
  EXPECT_EQ(same, small);
  EXPECT_EQ(HeapSize(heap, 0, small), 8u);
  EXPECT_EQ(HeapReAlloc(heap, HEAP_REALLOC_IN_PLACE_ONLY, small, 1 << 20), nullptr);
  EXPECT_EQ(HeapSize(heap, 0, small), 8u);
  EXPECT_FALSE(HeapDestroy(GetProcessHeap()));  // the process heap stays
  EXPECT_TRUE(HeapDestroy(heap));
}

}  // namespace
