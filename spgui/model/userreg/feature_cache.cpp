#include "model/feature_cache.h"

#include <memory>
#include <mutex>

namespace Qzpf {

namespace {

const char* const kKeywords[] = {"*rcNameID:",  "*Name:",     "*DefaultOption:", "*Bitmap:", "*OEMDataType:",
                                 "*Featuretype:", "*Security:", "*Value:",       "*DataType:", "*InputType:",
                                 "*DMOrder:",   "*PPDKeywordMap:", "*GPDKeywordMap:"};

std::recursive_mutex& Lock() {
  static std::recursive_mutex lock;
  return lock;
}

std::unique_ptr<CFeatureCache_Singleton>& Cache() {
  static std::unique_ptr<CFeatureCache_Singleton> cache;
  return cache;
}

bool filled = false;

}  // namespace

void FeatureCacheFill(CDeviceDescription_PlugIn* description) {
  std::lock_guard<std::recursive_mutex> hold(Lock());
  if (!Cache()) Cache() = std::make_unique<CFeatureCache_Singleton>();
  if (filled || !description) return;
  const char* const* features = nullptr;
  uint32_t count = 0;
  if (description->GetValues(nullptr, &features, &count, "*Feature:", false) != S_OK) return;
  for (uint32_t i = 0; i < count; ++i) {
    CDDElement feature(description, 0);
    if (description->FindElementByValue(nullptr, &feature, "*Feature:", features[i]) != S_OK) continue;
    for (const char* keyword : kKeywords) {
      const char* value = nullptr;
      if (description->GetValue(&feature, &value, nullptr, keyword, 0) == S_OK && value) {
        FeatureCachePut(features[i], keyword, value);
      }
    }
    const char* const* options = nullptr;
    uint32_t n = 0;
    if (description->GetValues(&feature, &options, &n, "*Option:", false) != S_OK) continue;
    for (uint32_t k = 0; k < n; ++k) {
      CDDElement option(description, 0);
      const char* value = nullptr;
      if (description->FindElementByValue(&feature, &option, "*Option:", options[k]) == S_OK &&
          description->GetValue(&option, &value, nullptr, "*Value:", 0) == S_OK && value) {
        FeatureCachePut(features[i], options[k], value);
      }
    }
  }
  filled = true;
}

HRESULT FeatureCacheGet(const char* feature, const char* keywordOrOption, const char** value) {
  if (!feature || !keywordOrOption || !value) return E_FAIL;
  std::lock_guard<std::recursive_mutex> hold(Lock());
  if (!Cache()) return E_FAIL;
  const auto it = Cache()->table.find(NString(feature) + keywordOrOption);
  if (it == Cache()->table.end()) return E_FAIL;
  *value = it->second;
  return S_OK;
}

HRESULT FeatureCachePut(const char* feature, const char* keywordOrOption, const char* value) {
  if (!feature || !value) return E_FAIL;
  std::lock_guard<std::recursive_mutex> hold(Lock());
  if (!Cache()) Cache() = std::make_unique<CFeatureCache_Singleton>();
  Cache()->table[NString(feature) + (keywordOrOption ? keywordOrOption : "")] = value;
  return S_OK;
}

void FeatureCacheReset() {
  std::lock_guard<std::recursive_mutex> hold(Lock());
  Cache().reset();
  filled = false;
}

}  // namespace Qzpf
