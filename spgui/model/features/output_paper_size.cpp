// The output paper size feature and its form checksum.
#include "model/output_paper_size.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Qzpf {
namespace {

const char kPaperSize[] = "PaperSize";
const char kOutputPaperSize[] = "OutputPaperSize";
const char kFormCrc[] = "SelectedOutputFormCRC";

struct CrcTable {
  uint16_t entry[256];
  CrcTable() {
    for (unsigned i = 0; i < 256; ++i) {
      unsigned c = i << 8;
      for (int bit = 0; bit < 8; ++bit) c = (c & 0x8000) ? ((c << 1) ^ 0x1021) : (c << 1);
      entry[i] = static_cast<uint16_t>(c);
    }
  }
};

uint8_t Reversed(uint8_t b) {
  uint8_t r = 0;
  for (int i = 0; i < 8; ++i)
    if (b & (1u << i)) r = static_cast<uint8_t>(r | (0x80u >> i));
  return r;
}

}  // namespace

uint16_t FormChecksum(const void* bytes, size_t length) {
  static const CrcTable table;
  const auto* p = static_cast<const uint8_t*>(bytes);
  uint32_t value = 0;
  for (size_t i = 0; p && i < length; ++i)
    value = ((value << 8) ^ table.entry[(value >> 8) & 0xFF] ^ Reversed(p[i])) & 0xFFFF;
  return static_cast<uint16_t>(value);
}

int32_t StoredFormChecksum(uint16_t checksum) { return static_cast<int16_t>(checksum); }

const char* CFeature_OutputPaperSize::Keep(const NString& text) { return texts_.insert(text).first->c_str(); }

bool CFeature_OutputPaperSize::ReadBounds(Bounds* bounds) {
  struct Read {
    const char* feature;
    const char* keyword;
    uint32_t* out;
  };
  const Read reads[] = {{"CustomPageLength", "*MaxValue:", &bounds->maxLength},
                        {"CustomPageLength", "*MinValue:", &bounds->minLength},
                        {"CustomPageWidth", "*MaxValue:", &bounds->maxWidth},
                        {"CustomPageWidth", "*MinValue:", &bounds->minWidth}};
  for (const Read& read : reads) {
    std::vector<NString> values;
    uint32_t number = 0;
    if (manager_->GetFeatureAttribute(read.feature, read.keyword, &values) != S_OK || values.empty() ||
        !ParseUnsigned(values.front().c_str(), &number))
      return false;
    // Tenths of a millimetre in the description, micrometres here.
    *read.out = number * 100;
  }
  return true;
}

HRESULT CFeature_OutputPaperSize::GetOptionList(OptionNames* options, uint32_t* count, uint32_t flags) {
  options_.clear();
  if (!manager_) return E_FAIL;
  std::vector<NString> sizes;
  if (manager_->GetOptionList(kPaperSize, &sizes, static_cast<int>(flags)) != S_OK) return E_FAIL;
  std::list<NString> cannot;
  EvaluateConditionMacro(manager_->GetDeviceDescription(), manager_, "@CM_PaperSize_Fixed_CannotOutput", kPaperSize,
                         &cannot);
  for (const NString& size : sizes)
    if (std::find(cannot.begin(), cannot.end(), size) == cannot.end()) options_.push_back(Keep(size));
  FilterOptionsInPlace(&options_);

  sizes.clear();
  if (manager_->GetOptionList(kPaperSize, &sizes, static_cast<int>(flags)) != S_OK) return E_FAIL;
  Bounds bounds = {};
  if (!ReadBounds(&bounds)) return E_FAIL;
  for (const NString& size : sizes) {
    uint32_t type = 0, bytes = 0;
    const void* value = nullptr;
    if (manager_->GetOptionAttributeRaw(kPaperSize, size.c_str(), "PaperDimension", &type, &value, &bytes) != S_OK ||
        type != kAttrSize || bytes < 8 || !value)
      continue;
    int32_t pair[2] = {};
    std::memcpy(pair, value, sizeof pair);
    if (pair[0] < 0 || pair[1] < 0) continue;
    const auto width = static_cast<uint32_t>(pair[0]), length = static_cast<uint32_t>(pair[1]);
    if (bounds.minWidth <= width && width <= bounds.maxWidth && bounds.minLength <= length &&
        length <= bounds.maxLength)
      options_.push_back(Keep(size));
  }
  if (options) *options = options_;
  if (count) *count = static_cast<uint32_t>(options_.size());
  return S_OK;
}

bool CFeature_OutputPaperSize::OptionChecksum(const char* option, uint16_t* checksum) {
  uint32_t type = 0, size = 0;
  const void* value = nullptr;
  if (!manager_ || manager_->GetOptionAttributeRaw(kPaperSize, option, "FormName", &type, &value, &size) != S_OK)
    return false;
  *checksum = size > 0 && value ? FormChecksum(value, size) : 0;
  return true;
}

bool CFeature_OutputPaperSize::SelectionOutOfDate(const char* option) {
  uint16_t checksum = 0;
  if (!OptionChecksum(option, &checksum)) checksum = 0;
  int32_t stored = 0;
  if (manager_->GetOptionInt(kFormCrc, &stored, 0) != S_OK) stored = 0;
  if (stored == 0 || static_cast<uint16_t>(stored & 0xFFFF) == checksum) return false;
  std::vector<NString> defaults;
  if (manager_->GetFeatureAttribute(kOutputPaperSize, "DefaultOption", &defaults) == S_OK && !defaults.empty())
    manager_->SetOption(kOutputPaperSize, defaults.front());
  return true;
}

HRESULT CFeature_OutputPaperSize::GetCurrentOption(const char** option) {
  if (!manager_ || !option) return E_FAIL;
  std::vector<NString> inherit;
  if (manager_->GetFeatureAttribute(kOutputPaperSize, "*InheritFrom:", &inherit) == S_OK && !inherit.empty()) {
    NString source;
    if (manager_->GetOption(inherit.front(), &source, 0) == S_OK && source != "INITIAL") {
      manager_->SetOption(kOutputPaperSize, source);
      manager_->SetOption(inherit.front(), "INITIAL");
    }
  }
  HRESULT hr = CFeature_PlugIn::GetCurrentOption(option);
  if (hr == S_OK && *option && SelectionOutOfDate(*option)) hr = CFeature_PlugIn::GetCurrentOption(option);
  return hr;
}

HRESULT CFeature_OutputPaperSize::SetOption(const char* option, DWORD* result) {
  if (!option) return E_FAIL;
  uint16_t checksum = 0;
  if (OptionChecksum(option, &checksum)) manager_->SetOptionInt(kFormCrc, StoredFormChecksum(checksum));
  return CFeature_PlugIn::SetOption(option, result);
}

HRESULT CFeature_OutputPaperSize::GetOptionAttribute(const char* option, const char* attribute, uint32_t* type,
                                                     const void** value, uint32_t* size) {
  if (!manager_ || !option || !attribute) return E_FAIL;
  return manager_->GetOptionAttributeRaw(kPaperSize, option, attribute, type, value, size);
}

}  // namespace Qzpf
