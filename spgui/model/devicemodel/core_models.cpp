#include "model/core_models.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <cstring>

#include "model/user_registry.h"
#include "win/locale.h"

using Qzpf::NString;
using Qzpf::WString;

namespace {

// The 18 features of the public model, which are no document features of
// the core.
const char* const kPublicFeatures[] = {"DMFields",  "PaperSize", "PaperLength", "PaperWidth",   "FormName",
                                       "InputBin",  "AppZoomValue", "Copies",   "ColorMode",    "TTOption",
                                       "ICMMethod", "ICMIntent", "Orientation", "Duplex",       "Collate",
                                       "PaperType", "PrintQuality", "YResolution"};

WString FromAnsi(const char* text) {
  const int n = MultiByteToWideChar(GetACP(), 0, text, -1, nullptr, 0);
  if (n <= 0) return WString();
  WString out(static_cast<size_t>(n), u'\0');
  MultiByteToWideChar(GetACP(), 0, text, -1, &out[0], n);
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

NString ToAnsi(const WString& text) {
  if (text.empty()) return NString();
  const int n = WideCharToMultiByte(GetACP(), 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return NString();
  NString out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(GetACP(), 0, text.c_str(), -1, &out[0], n, nullptr, nullptr);
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

}  // namespace

// ---- the common part: the helper's operations ----

const void* CDeviceModel_GpdPpd::Keep(const void* data, size_t bytes) {
  std::unique_ptr<uint8_t[]> block(new uint8_t[bytes ? bytes : 1]());
  if (bytes) std::memcpy(block.get(), data, bytes);
  handedOut_.push_back(std::move(block));
  return handedOut_.back().get();
}

HRESULT CDeviceModel_GpdPpd::EnumFeatures(const char* const** features, uint32_t* count) {
  if (!helper_) return E_FAIL;
  DWORD n = 0;
  const HRESULT hr = helper_->EnumFeatures(features, &n);
  if (count) *count = n;
  return hr;
}

HRESULT CDeviceModel_GpdPpd::EnumOptions(const char* feature, const char* const** options, uint32_t* count) {
  if (!helper_) return E_FAIL;
  DWORD n = 0;
  const HRESULT hr = helper_->EnumOptions(feature, options, &n);
  if (count) *count = n;
  return hr;
}

HRESULT CDeviceModel_GpdPpd::GetFontSubstitution(const WCHAR* face, const WCHAR** deviceFont) {
  return helper_ ? helper_->GetFontSubstitution(face, deviceFont) : E_FAIL;
}

HRESULT CDeviceModel_GpdPpd::GetOption(const char* feature, const char** option) {
  return helper_ ? helper_->GetOption(nullptr, 0, feature, option) : E_FAIL;
}

HRESULT CDeviceModel_GpdPpd::GetOptionFromDevmode(const void* devmode, uint32_t size, const char* feature,
                                                  const char** option) {
  return helper_ ? helper_->GetOption(devmode, size, feature, option) : E_FAIL;
}

HRESULT CDeviceModel_GpdPpd::SetFontSubstitution(const WCHAR* face, const WCHAR* deviceFont) {
  return helper_ ? helper_->SetFontSubstitution(face, deviceFont) : E_FAIL;
}

HRESULT CDeviceModel_GpdPpd::SetOption(const PRINT_FEATURE_OPTION& pair, DWORD* result) {
  if (!helper_) return E_FAIL;
  DWORD written = 0;
  return helper_->SetOptions(nullptr, 0, TRUE, &pair, 1, &written, result);
}

HRESULT CDeviceModel_GpdPpd::SetOptions(void* devmode, uint32_t size, bool resolve, const PRINT_FEATURE_OPTION* pairs,
                                        uint32_t count, uint32_t* written, DWORD* result) {
  if (!helper_) return E_FAIL;
  DWORD w = 0;
  const HRESULT hr = helper_->SetOptions(devmode, size, resolve ? TRUE : FALSE, pairs, count, &w, result);
  if (written) *written = w;
  return hr;
}

bool CDeviceModel_GpdPpd::GetDocumentFeatures(std::list<NString>* features) {
  if (!features) return false;
  features->clear();
  const char* const* all = nullptr;
  uint32_t count = 0;
  if (EnumFeatures(&all, &count) != S_OK || (count && !all)) return false;
  for (uint32_t i = 0; i < count; ++i) features->emplace_back(all[i]);
  for (const char* name : kPublicFeatures) {
    const auto it = std::find(features->begin(), features->end(), name);
    if (it != features->end()) features->erase(it);
  }
  features->remove_if([this](const NString& f) {
    uint32_t type = 0;
    const void* value = nullptr;
    uint32_t size = 0;
    return GetFeatureAttribute(f.c_str(), "OpenGroupType", &type, &value, &size) == S_OK && value &&
           std::strcmp(static_cast<const char*>(value), "InstallableOptions") == 0;
  });
  return true;
}

void CDeviceModel_GpdPpd::SaveToPrinterKey(HANDLE printer, const WString& subkey, DWORD /*flags*/) {
  std::list<NString> features;
  if (!printer || subkey.empty() || !GetDocumentFeatures(&features)) return;
  for (const NString& f : features) {
    const char* option = nullptr;
    if (GetOption(f.c_str(), &option) == S_OK && option) {
      Qzpf::WritePrinterRegistryString(printer, subkey, Qzpf::Utf8ToWide(f), Qzpf::Utf8ToWide(option));
    }
  }
}

void CDeviceModel_GpdPpd::LoadFromPrinterKey(HANDLE printer, const WString& subkey, DWORD /*flags*/) {
  std::list<NString> features;
  if (!printer || subkey.empty() || !GetDocumentFeatures(&features)) return;
  for (const NString& f : features) {
    WString text;
    if (!Qzpf::ReadPrinterRegistryString(printer, subkey, Qzpf::Utf8ToWide(f), &text)) continue;
    const NString option = Qzpf::WideToUtf8(text);
    DWORD result = 0;
    SetOption(PRINT_FEATURE_OPTION{f.c_str(), option.c_str()}, &result);
  }
}

// ---- PPD ----

HRESULT CDeviceModel_Ppd::GetFeatureAttribute(const char* feature, const char* attribute, uint32_t* type,
                                              const void** value, uint32_t* size) {
  if (!ps_) return E_FAIL;
  if (feature && feature[0] == '%' && attribute && std::strcmp(attribute, "DisplayName") == 0) {
    const WString name = FromAnsi(feature);
    if (!name.empty()) {
      if (type) *type = kAttrWide;
      if (value) *value = Keep(name.c_str(), (name.size() + 1) * 2);
      if (size) *size = static_cast<uint32_t>((name.size() + 1) * 2);
      return S_OK;
    }
  }
  DWORD t = 0;
  DWORD s = 0;
  const HRESULT hr = ps_->GetFeatureAttribute(feature, attribute, &t, value, &s);
  if (type) *type = t;
  if (size) *size = s;
  return hr;
}

HRESULT CDeviceModel_Ppd::GetGlobalAttribute(const char* attribute, uint32_t* type, const void** value,
                                             uint32_t* size) {
  if (!ps_) return E_FAIL;
  DWORD t = 0;
  DWORD s = 0;
  const HRESULT hr = ps_->GetGlobalAttribute(attribute, &t, value, &s);
  if (type) *type = t;
  if (size) *size = s;
  return hr;
}

HRESULT CDeviceModel_Ppd::GetOptionAttribute(const char* feature, const char* option, const char* attribute,
                                             uint32_t* type, const void** value, uint32_t* size) {
  if (!ps_) return E_FAIL;
  if (feature && feature[0] == '%' && option && attribute && std::strcmp(attribute, "DisplayName") == 0) {
    const WString name = FromAnsi(option);
    if (!name.empty()) {
      if (type) *type = kAttrWide;
      if (value) *value = Keep(name.c_str(), (name.size() + 1) * 2);
      if (size) *size = static_cast<uint32_t>((name.size() + 1) * 2);
      return S_OK;
    }
  }
  DWORD t = 0;
  DWORD s = 0;
  const HRESULT hr = ps_->GetOptionAttribute(feature, option, attribute, &t, value, &s);
  if (type) *type = t;
  if (size) *size = s;
  return hr;
}

// ---- GPD ----

struct CDeviceModel_Gpd::Snapshot {
  xmlDocPtr doc = nullptr;
  ~Snapshot() {
    if (doc) xmlFreeDoc(doc);
  }
};

CDeviceModel_Gpd::CDeviceModel_Gpd(IPrintCoreHelperUni* helper) : CDeviceModel_GpdPpd(helper), uni_(helper) {}

CDeviceModel_Gpd::~CDeviceModel_Gpd() = default;

bool CDeviceModel_Gpd::LoadSnapshot() {
  if (snapshot_) return true;
  if (!uni_) return false;
  std::vector<uint8_t> stream;
  if (uni_->CreateDefaultGDLSnapshot(0, &stream) != S_OK || stream.empty() || stream.size() > 0x7FFFFFFF) return false;
  // No network, no external entities, no DTD: the snapshot is read as it
  // stands.
  xmlDocPtr doc = xmlReadMemory(reinterpret_cast<const char*>(stream.data()), static_cast<int>(stream.size()),
                                "snapshot.xml", nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) return false;
  snapshot_ = std::make_unique<Snapshot>();
  snapshot_->doc = doc;
  return true;
}

namespace {

// The first node that the query selects below `context` (none: the
// document), with the variable $feature bound to the keyword. 0 with a
// node, 1 when the query selects nothing, E_FAIL when it cannot run.
HRESULT SelectNode(xmlDocPtr doc, xmlNodePtr context, const char* query, const char* feature, xmlNodePtr* node) {
  *node = nullptr;
  xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
  if (!ctx) return E_OUTOFMEMORY;
  HRESULT hr = E_FAIL;
  if (xmlXPathRegisterNs(ctx, BAD_CAST "gdl", BAD_CAST GDL_SNAPSHOT_NAMESPACE) == 0 &&
      (!feature || xmlXPathRegisterVariable(ctx, BAD_CAST "feature",
                                            xmlXPathNewString(reinterpret_cast<const xmlChar*>(feature))) == 0)) {
    if (context) ctx->node = context;
    xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST query, ctx);
    if (result) {
      if (result->type == XPATH_NODESET && result->nodesetval && result->nodesetval->nodeNr > 0) {
        *node = result->nodesetval->nodeTab[0];
        hr = S_OK;
      } else {
        hr = S_FALSE;
      }
      xmlXPathFreeObject(result);
    }
  }
  xmlXPathFreeContext(ctx);
  return hr;
}

// The node's text, blanks at either end removed.
NString TypedValue(xmlNodePtr node) {
  xmlChar* content = xmlNodeGetContent(node);
  NString text = content ? reinterpret_cast<const char*>(content) : "";
  if (content) xmlFree(content);
  const size_t b = text.find_first_not_of(" \t\r\n");
  if (b == NString::npos) return NString();
  const size_t e = text.find_last_not_of(" \t\r\n");
  return text.substr(b, e - b + 1);
}

}  // namespace

HRESULT CDeviceModel_Gpd::GetFeatureAttribute(const char* feature, const char* attribute, uint32_t* type,
                                              const void** value, uint32_t* size) {
  if (!uni_ || !LoadSnapshot()) return E_FAIL;
  if (!feature || !attribute) return E_INVALIDARG;
  if (feature[0] == '%') {
    static const char16_t kDummy[] = u"DummyFeatureName";
    if (type) *type = kAttrWide;
    if (value) *value = kDummy;
    if (size) *size = sizeof(kDummy);
    return S_OK;
  }
  // The keyword reaches the query only as the bound variable $feature.
  xmlNodePtr node = nullptr;
  const HRESULT found = SelectNode(snapshot_->doc, nullptr,
                                   "//gdl:SnapshotRoot/gdl:CONSTRUCT[@Name=\"*Feature\"][attribute::Instance=$feature]",
                                   feature, &node);
  if (std::strcmp(attribute, "DisplayName") == 0) {
    const WString name = FromAnsi(feature);
    if (type) *type = kAttrWide;
    if (value) *value = Keep(name.c_str(), (name.size() + 1) * 2);
    if (size) *size = static_cast<uint32_t>((name.size() + 1) * 2);
    return found;
  }
  const bool group = std::strcmp(attribute, "OpenGroupType") == 0;
  if (!group && std::strcmp(attribute, "DefaultOption") != 0) return S_FALSE;
  NString answer;
  HRESULT hr = found;
  if (found == S_OK) {
    xmlNodePtr child = nullptr;
    hr = SelectNode(snapshot_->doc, node,
                    group ? "gdl:GDL_ATTRIBUTE[@Name=\"*FeatureType\"]" : "gdl:GDL_ATTRIBUTE[@Name=\"*DefaultOption\"]",
                    nullptr, &child);
    if (hr == S_OK) {
      const NString typed = TypedValue(child);
      if (group) {
        if (typed == "PRINTER_PROPERTY") answer = "InstallableOptions";
      } else {
        answer = ToAnsi(Qzpf::Utf8ToWide(typed));
      }
    }
  }
  if (type) *type = kAttrText;
  if (value) *value = Keep(answer.c_str(), answer.size() + 1);
  if (size) *size = static_cast<uint32_t>(answer.size() + 1);
  return hr;
}
