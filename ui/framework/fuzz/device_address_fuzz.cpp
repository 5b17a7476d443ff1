// The device address check: any text, as UTF-16 code units. An address it
// accepts never carries what could change the page that is opened.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/framework/device_address.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text(size / 2, u'\0');
  for (size_t n = 0; n < text.size(); ++n) text[n] = static_cast<char16_t>(data[2 * n] | (data[2 * n + 1] << 8));
  if (!UI_IsDeviceAddress(text.c_str())) return 0;
  for (char16_t c : text.substr(0, text.find(u'\0'))) {
    if (c == u'/' || c == u'?' || c == u'#' || c == u'@' || c == u' ' || c == u'%' || c == u'\\' || c > 0x7E) {
      __builtin_trap();
    }
  }
  return 0;
}
