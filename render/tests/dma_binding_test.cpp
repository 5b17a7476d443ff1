// The graphics library reads every setting through the data access
// library: loaded once by the file name in the library's own string table,
// from the library's own folder, bound by name, released with its last use.
#include <gtest/gtest.h>

#include <cstring>

#include "core/value_access.h"
#include "plat/sysroot.h"
#include "render/dma_binding.h"
#include "render/pdev.h"
#include "render/settings.h"
#include "win/module.h"

namespace {

typedef int (*CountFn)(void);

// The stand-in library carries the string table that names it, so it plays
// both parts: the graphics library's module and the data access library.
class DmaBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(GFX_DmaUseCount(), 0) << "a use leaked from an earlier test";
    module_ = LoadLibraryW(plat::ToWinPath(FAKEDMA_PATH).c_str());
    ASSERT_NE(module_, nullptr);
    gets_ = reinterpret_cast<CountFn>(GetProcAddress(module_, "fakedma_Gets"));
    sets_ = reinterpret_cast<CountFn>(GetProcAddress(module_, "fakedma_Sets"));
    ASSERT_NE(gets_, nullptr);
    ASSERT_NE(sets_, nullptr);
  }
  void TearDown() override {
    while (GFX_DmaUseCount() > 0) GFX_DmaUnload();
    FreeLibrary(module_);
  }
  HMODULE module_ = nullptr;
  CountFn gets_ = nullptr;
  CountFn sets_ = nullptr;
};

TEST_F(DmaBindingTest, LoadedOnceAndFreedWithTheLastUse) {
  ASSERT_TRUE(GFX_DmaLoad(module_));
  HMODULE library = GFX_DmaLibrary();
  ASSERT_NE(library, nullptr);
  // The library named by string 32766 in the module's own folder: the
  // stand-in itself.
  EXPECT_EQ(library, module_);
  ASSERT_TRUE(GFX_DmaLoad(module_));
  EXPECT_EQ(GFX_DmaUseCount(), 2);
  EXPECT_EQ(GFX_DmaLibrary(), library);
  GFX_DmaUnload();
  EXPECT_EQ(GFX_DmaLibrary(), library);  // the second PDEV still holds it
  GFX_DmaUnload();
  EXPECT_EQ(GFX_DmaLibrary(), nullptr);
  EXPECT_EQ(GFX_DmaUseCount(), 0);
  GFX_DmaUnload();  // without a use nothing happens
  EXPECT_EQ(GFX_DmaUseCount(), 0);
}

TEST_F(DmaBindingTest, AModuleWithoutTheNameLoadsNothing) {
  // The platform library has no string 32766.
  HMODULE plain = GetModuleHandleW(nullptr);
  EXPECT_FALSE(GFX_DmaLoad(plain));
  EXPECT_EQ(GFX_DmaUseCount(), 0);  // the failed first load gave its use back
  EXPECT_FALSE(GFX_DmaLoad(nullptr));
  EXPECT_EQ(GFX_DmaUseCount(), 0);
}

TEST_F(DmaBindingTest, CoreReadsAndWritesGoThroughTheLibrary) {
  BYTE devmode[DM_FULL_SIZE] = {};
  BYTE second[DM_SECOND_SIZE] = {};
  DM_VALUE_TYPE type = 0;
  uint32_t size = 0;
  uint8_t slot[8] = {};

  // Without the library every read fails, except the one-valued feature.
  EXPECT_EQ(DM_GetValue(20, devmode, second, &type, &size, slot), DMR_FAILED);
  ASSERT_EQ(DM_GetValue(DM_FEATURE_ALWAYS_ONE, nullptr, nullptr, &type, &size, slot), DMR_OK);
  EXPECT_EQ(type, DMT_INT32);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(slot[0], 1);
  EXPECT_EQ(GFX_DmaGetValue(DM_FEATURE_ALWAYS_ONE, nullptr, nullptr, nullptr, &size, slot), DMR_FAILED);

  ASSERT_TRUE(GFX_DmaLoad(module_));
  const int getsBefore = gets_();
  // The core's typed reader, as every core routine inside the graphics
  // library calls it.
  EXPECT_EQ(DM_GetValueOfType(devmode, second, 20, DMT_INT16), 600u);
  EXPECT_EQ(gets_(), getsBefore + 1);
  EXPECT_EQ(DM_GetValue(DM_FEATURE_ALWAYS_ONE, devmode, second, &type, &size, slot), DMR_OK);
  EXPECT_EQ(gets_(), getsBefore + 1);  // answered without the library
  EXPECT_EQ(DM_GetValue(999, devmode, second, &type, &size, slot), 1);  // the library's status

  const int setsBefore = sets_();
  const uint8_t value[8] = {2, 0};
  EXPECT_EQ(DM_SetValue(7, devmode, second, DMT_INT16, 2, value), DMR_OK);
  EXPECT_EQ(sets_(), setsBefore + 1);
}

TEST_F(DmaBindingTest, TextOffsetsBecomeAddressesInTheirArea) {
  ASSERT_TRUE(GFX_DmaLoad(module_));
  BYTE devmode[DM_FULL_SIZE] = {};
  BYTE second[DM_SECOND_SIZE] = {};
  struct Case {
    DM_FEATURE_ID id;
    const BYTE* expected;
  } cases[] = {
      {100, devmode + 40},                  // area 0
      {101, devmode + DM_AREA0_SIZE + 8},   // area 1: 1,604 bytes further
      {102, second + 16},                   // area 2
  };
  for (const Case& c : cases) {
    DM_VALUE_TYPE type = 0;
    uint32_t size = 0;
    uint8_t slot[8] = {};
    ASSERT_EQ(GFX_DmaGetValue(c.id, devmode, second, &type, &size, slot), DMR_OK) << c.id;
    const void* address = nullptr;
    std::memcpy(&address, slot, sizeof(address));
    EXPECT_EQ(address, c.expected) << c.id;
  }
}

TEST_F(DmaBindingTest, PdevGettersReadTheWorkingBuffers) {
  ASSERT_TRUE(GFX_DmaLoad(module_));
  static PDEV pdev;
  std::memset(&pdev, 0, sizeof(pdev));
  BYTE second[DM_SECOND_SIZE] = {};
  pdev.second = second;
  EXPECT_EQ(GFX_GetSettingWord(&pdev, 20), 600);
  EXPECT_EQ(GFX_GetSettingLong(&pdev, 20), 600u);
  EXPECT_EQ(GFX_GetSettingText(&pdev, 101), pdev.devmode + DM_AREA0_SIZE + 8);
  EXPECT_EQ(GFX_GetSettingText(&pdev, 20), nullptr);  // a number is no text
  // A failed read is 0 (or no text).
  EXPECT_EQ(GFX_GetSettingWord(&pdev, 999), 0);
  EXPECT_EQ(GFX_GetSettingText(&pdev, 999), nullptr);
  const int setsBefore = sets_();
  EXPECT_EQ(GFX_SetSettingWord(&pdev, 7, 2), DMR_OK);
  EXPECT_EQ(sets_(), setsBefore + 1);
  GFX_DmaUnload();
  EXPECT_EQ(GFX_GetSettingWord(&pdev, 20), 0);  // no library: unset
}

}  // namespace
