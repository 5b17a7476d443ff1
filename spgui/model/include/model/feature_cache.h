// The process-wide cache of feature keywords: the values of the keywords
// that laying out and packing settings ask again and again, and the
// "*Value:" of every option, read from the description once per process.
// Values point into the description's texts and live as long as it.
#pragma once

#include <map>
#include <string>

#include "model/description.h"

namespace Qzpf {

class CFeatureCache_Singleton {
 public:
  virtual ~CFeatureCache_Singleton() = default;
  std::map<NString, const char*> table;
};

// Fills the cache from the description on the first call that can list
// its features; later calls change nothing.
void FeatureCacheFill(CDeviceDescription_PlugIn* description);
// 0 with the value of (feature, keyword) or (feature, option); E_FAIL when
// absent or for a null argument.
HRESULT FeatureCacheGet(const char* feature, const char* keywordOrOption, const char** value);
// Adds or replaces; E_FAIL for a null feature or value location.
HRESULT FeatureCachePut(const char* feature, const char* keywordOrOption, const char* value);
// Empties the cache so that the next fill reads again: for the library's
// unloading and for tests.
void FeatureCacheReset();

}  // namespace Qzpf
