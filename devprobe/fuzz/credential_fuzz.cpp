// The SNMPv3 credential file's reader and the security block it fills:
// any text gives fields that fit the block.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "credential.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  devprobe::Credential c;
  devprobe::ParseCredential(std::string(reinterpret_cast<const char*>(data), size), &c);
  STAT_SECURITY_BLOCK block;
  std::memset(&block, 0xAA, sizeof(block));
  devprobe::FillSecurityBlock(c, &block);
  if (block.userName[sizeof(block.userName) - 1] != 0 || block.authPassphrase[63] != 0 ||
      block.privPassphrase[63] != 0 || block.contextName[0] != 0) {
    __builtin_trap();
  }
  return 0;
}
