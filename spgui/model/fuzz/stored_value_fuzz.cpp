// Fuzz target of the stored-value texts: a value text as the printer data,
// the user's registry or a document-property file hands it back, packed
// into a field of any data type and count and read again. The first three
// bytes choose the type, the count and the packing class; the rest is the
// text.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/feature_on_devmode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int32_t type = 1 + data[0] % 11;
  const int32_t count = 1 + (data[1] | ((data[2] & 7) << 8));  // up to 2,048
  const bool pickOne = (data[2] & 8) != 0;
  const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
  static const char* const kNames[] = {"", "CHAR", "SHORT", "LONG", "FLOAT", "DOUBLE", "BOOL",
                                       "BIT", "BYTE", "WORD", "DWORD", "STR"};
  const Qzpf::DataTypeInfo* info = Qzpf::FindDataType(kNames[type]);
  if (!info) return 0;
  std::unique_ptr<Qzpf::CFeatureOnDevmode> feature;
  if (pickOne)
    feature = std::make_unique<Qzpf::CFeatureOnDevmode_pickOne>(info->code, info->elementBytes, info->elementBits,
                                                                 count);
  else
    feature = std::make_unique<Qzpf::CFeatureOnDevmode_any>(info->code, info->elementBytes, info->elementBits, count,
                                                            false);
  feature->SetPosition(1, data[1] % 8);
  uint32_t offset = 0, bytes = 0;
  feature->GetPosition(&offset, nullptr);
  feature->GetSize(&bytes, nullptr);
  // The buffer holds the field exactly, so that any write past it shows.
  std::vector<uint8_t> buffer(offset + bytes + 1);
  feature->AddOptionText("First", text.c_str());
  feature->SetText(buffer.data(), text.c_str());
  const char* back = nullptr;
  if (feature->GetText(buffer.data(), &back) && back) (void)std::strlen(back);
  uint32_t number = 0;
  feature->GetUnsigned(buffer.data(), &number);
  return 0;
}
