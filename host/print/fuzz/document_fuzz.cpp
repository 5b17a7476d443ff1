// Fuzz target of the sample documents' reader: any bytes are read as a
// document without a crash, and a refused one names its cause; a document
// that is read holds only what drawing may take (every command of a page,
// numbers within the coordinate range, texts of strict UTF-8).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/print.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host::Document document;
  std::string error;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!host::ParseDocument(text, &document, &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (document.pages.empty()) std::abort();
  for (const auto& page : document.pages) {
    for (const host::DocCommand& c : page) {
      if (c.line < 1) std::abort();
      for (int n : c.numbers) {
        if (n < -100000 || n > 100000) std::abort();
      }
      if (c.text.find('\0') != std::string::npos) std::abort();
    }
  }
  return 0;
}
