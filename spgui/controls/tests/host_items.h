// The driver's settings of a test session, set by the items the host
// hands the special-pages library.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "core/value_access.h"
#include "ui/special_pages_host.h"

namespace spguitest {

using HostItems = std::map<DWORD, uint64_t>;

// Portrait and one page per sheet unless the items say otherwise: staple
// and punch selections keep their device codes in step with the
// orientation and pages per sheet, which come first.
inline void SetHostItems(std::vector<BYTE>* devmode, std::vector<BYTE>* second, const HostItems& items) {
  HostItems all = {{7, 1}, {295, 1}};
  for (const auto& item : items) all[item.first] = item.second;
  for (const auto& item : all) {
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
