#include "host/print_core_standin.h"

#include <cstring>

namespace host {

namespace {

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

}  // namespace

CoreTable::CoreTable(std::vector<CoreFeature> features) : features_(std::move(features)) {
  for (const CoreFeature& f : features_) {
    names_.push_back(f.name.c_str());
    auto& list = options_[f.name];
    for (const std::string& o : f.options) list.push_back(o.c_str());
    list.push_back(nullptr);
    current[f.name] = f.defaultOption;
  }
  names_.push_back(nullptr);
}

HRESULT CoreTable::GetOption(const char* feature, const char** option) {
  calls.push_back(std::string("GetOption ") + (feature ? feature : ""));
  const auto it = feature ? current.find(feature) : current.end();
  if (it == current.end() || !option) return E_INVALIDARG;
  *option = it->second.c_str();
  return S_OK;
}

HRESULT CoreTable::SetOptions(const PRINT_FEATURE_OPTION* pairs, DWORD count, DWORD* written, DWORD* result) {
  DWORD n = 0;
  for (DWORD i = 0; pairs && i < count; ++i) {
    if (!pairs[i].pszFeature || !pairs[i].pszOption) continue;
    calls.push_back(std::string("SetOptions ") + pairs[i].pszFeature + "=" + pairs[i].pszOption);
    const auto it = options_.find(pairs[i].pszFeature);
    if (it == options_.end()) continue;
    for (const char* o : it->second) {
      if (o && std::strcmp(o, pairs[i].pszOption) == 0) {
        current[pairs[i].pszFeature] = o;
        ++n;
      }
    }
  }
  if (written) *written = n;
  if (result) *result = n == count ? 0 : 1;
  return n == count ? S_OK : E_INVALIDARG;
}

HRESULT CoreTable::EnumFeatures(const char* const** features, DWORD* count) {
  calls.push_back("EnumFeatures");
  if (features) *features = names_.data();
  if (count) *count = static_cast<DWORD>(names_.size() - 1);
  return S_OK;
}

HRESULT CoreTable::EnumOptions(const char* feature, const char* const** options, DWORD* count) {
  const auto it = feature ? options_.find(feature) : options_.end();
  if (it == options_.end()) return E_INVALIDARG;
  if (options) *options = it->second.data();
  if (count) *count = static_cast<DWORD>(it->second.size() - 1);
  return S_OK;
}

HRESULT CoreTable::GetFontSubstitution(const WCHAR* face, const WCHAR** font) {
  const auto it = face ? fonts_.find(face) : fonts_.end();
  if (it == fonts_.end() || !font) return E_FAIL;
  *font = it->second.c_str();
  return S_OK;
}

HRESULT CoreTable::SetFontSubstitution(const WCHAR* face, const WCHAR* font) {
  if (!face || !font) return E_INVALIDARG;
  fonts_[face] = font;
  return S_OK;
}

std::string CoreTable::Snapshot() const {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gdl:SnapshotRoot xmlns:gdl=\"" +
                    std::string(GDL_SNAPSHOT_NAMESPACE) + "\" Name=\"SnapshotRoot\">\n";
  for (const CoreFeature& f : features_) {
    xml += "  <gdl:CONSTRUCT Name=\"*Feature\" Instance=\"" + Escape(f.name) + "\">\n";
    xml += "    <gdl:GDL_ATTRIBUTE Name=\"*DefaultOption\">" + Escape(f.defaultOption) + "</gdl:GDL_ATTRIBUTE>\n";
    xml += "    <gdl:GDL_ATTRIBUTE Name=\"*FeatureType\">" + Escape(f.featureType) + "</gdl:GDL_ATTRIBUTE>\n";
    xml += "  </gdl:CONSTRUCT>\n";
  }
  xml += "</gdl:SnapshotRoot>\n";
  return xml;
}

HRESULT CoreHelperUni::CreateDefaultGDLSnapshot(DWORD flags, std::vector<uint8_t>* stream) {
  calls.push_back("CreateDefaultGDLSnapshot " + std::to_string(flags));
  if (snapshotFails || !stream) return E_FAIL;
  const std::string xml = Snapshot();
  stream->assign(xml.begin(), xml.end());
  return S_OK;
}

}  // namespace host
