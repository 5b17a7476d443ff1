// The component object model stand-in.
#include "win/com.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(Com, InitialisationCountsPerThreadAndNothingIsRegistered) {
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  // S_FALSE is still a success and counts, so it needs its own CoUninitialize.
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
  // A refused change of mode does not count: two successful calls on this thread are matched by
  // the two CoUninitialize calls below.
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
  std::thread([] {
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);  // another thread starts afresh
    CoUninitialize();
  }).join();
  CoUninitialize();
  CoUninitialize();
  EXPECT_EQ(CoInitialize(nullptr), S_OK);  // balanced: first again
  CoUninitialize();

  const CLSID clsid = {0x12345678, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8}};
  // Starts non-null to prove that the failing call clears it.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, clsid, &object), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(object, nullptr);
}

}  // namespace
