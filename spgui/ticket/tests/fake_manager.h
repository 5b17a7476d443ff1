// A model manager over a small table of features, options and attributes,
// so that the ticket tests show each rule with only the options it needs.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "ticket/device_model_mgr_sp.h"

namespace tickettest {

// Only the questions the ticket asks are answered from the table.
class FakeManager : public Qzpf::CDeviceModelMgr_SP {
 public:
  // An option with its attributes ("*Value:", "*TAVISyntax:", ...).
  FakeManager& Option(const std::string& feature, const std::string& option,
                      std::map<std::string, std::string> attributes) {
    options[feature].push_back(option);
    for (auto& a : attributes) this->attributes[std::make_tuple(feature, option, a.first)] = a.second;
    return *this;
  }

  HRESULT GetOption(const Qzpf::NString& feature, Qzpf::NString* option, int) override {
    option->clear();
    auto it = current.find(feature);
    if (it == current.end()) return E_FAIL;
    *option = it->second;
    return S_OK;
  }
  HRESULT GetOptionList(const Qzpf::NString& feature, std::vector<Qzpf::NString>* out, int) override {
    auto it = options.find(feature);
    if (it == options.end()) return E_FAIL;
    out->insert(out->end(), it->second.begin(), it->second.end());
    return S_OK;
  }
  HRESULT GetOptionAttribute(const Qzpf::NString& feature, const Qzpf::NString& option, const Qzpf::NString& keyword,
                             std::vector<Qzpf::NString>* out) override {
    auto it = attributes.find(std::make_tuple(feature, option, keyword));
    if (it == attributes.end()) return E_FAIL;
    out->push_back(it->second);
    return S_OK;
  }
  HRESULT GetDeviceAttribute(const Qzpf::NString& keyword, Qzpf::NString* value) override {
    auto it = device.find(keyword);
    if (it == device.end()) return E_FAIL;
    *value = it->second;
    return S_OK;
  }

  std::map<std::string, std::vector<std::string>> options;
  std::map<std::tuple<std::string, std::string, std::string>, std::string> attributes;
  std::map<std::string, std::string> device;
  std::map<std::string, std::string> current;
};

}  // namespace tickettest
