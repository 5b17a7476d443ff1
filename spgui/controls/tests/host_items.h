// The driver's settings of a test, written into its device mode and
// second buffer by the items the host hands the library.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "core/value_access.h"
#include "ui/special_pages_host.h"

namespace spguitest {

using HostItems = std::map<DWORD, uint64_t>;

inline void SetHostItems(std::vector<BYTE>* devmode, std::vector<BYTE>* second, const HostItems& items) {
  for (const auto& item : items) {
    const DM_FEATURE_ID feature = PAGE_MapSpItemId(item.first);
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    uint64_t slot = 0;
    ASSERT_EQ(DM_GetValue(feature, devmode->data(), second->data(), &type, &length, &slot), DMR_OK) << item.first;
    uint64_t value = item.second;
    ASSERT_EQ(DM_SetValue(feature, devmode->data(), second->data(), type, length, &value), DMR_OK) << item.first;
  }
}

}  // namespace spguitest
