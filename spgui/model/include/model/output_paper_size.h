// The feature "OutputPaperSize": the paper the device prints on. Its
// options are the document paper sizes ("PaperSize") that the device can
// output as fixed sizes, followed by those that fit the custom-size bounds;
// it takes over another feature's option once ("*InheritFrom:"), and falls
// back to its default when the form behind the selected size has changed
// (a checksum of the size's "FormName" is kept in "SelectedOutputFormCRC").
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>

#include "model/feature.h"

namespace Qzpf {

// The 16-bit form checksum: CRC table of polynomial 0x1021 (most
// significant bit first), each byte entering bit-reversed and outside the
// table lookup.
uint16_t FormChecksum(const void* bytes, size_t length);
// The checksum as "SelectedOutputFormCRC" keeps it: sign-extended.
int32_t StoredFormChecksum(uint16_t checksum);

class CFeature_OutputPaperSize : public CFeature_PlugIn {
 public:
  CFeature_OutputPaperSize(IDeviceModelMgr* manager, CDeviceModelContainer* container)
      : CFeature_PlugIn(manager, container, "OutputPaperSize") {}
  ~CFeature_OutputPaperSize() override = default;

  // Rebuilt on every call: fixed sizes, then custom sizes. E_FAIL when the
  // paper sizes or the custom-size bounds cannot be read.
  HRESULT GetOptionList(OptionNames* options, uint32_t* count, uint32_t flags) override;
  HRESULT GetCurrentOption(const char** option) override;
  // Records the checksum of the option's form, then sets the option.
  HRESULT SetOption(const char* option, DWORD* result) override;
  // The "PaperSize" option's attribute, as the manager answers it.
  HRESULT GetOptionAttribute(const char* option, const char* attribute, uint32_t* type, const void** value,
                             uint32_t* size) override;

 private:
  struct Bounds {
    uint32_t minWidth, maxWidth, minLength, maxLength;
  };
  bool ReadBounds(Bounds* bounds);
  // True when the option's form no longer matches the stored checksum
  // (the default option has then been set).
  bool SelectionOutOfDate(const char* option);
  // Form checksum of the "PaperSize" option; false when "FormName" does
  // not answer.
  bool OptionChecksum(const char* option, uint16_t* checksum);
  const char* Keep(const NString& text);

  std::set<NString> texts_;  // option names handed out, kept stable
};

}  // namespace Qzpf
