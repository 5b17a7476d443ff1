// Fuzz target of the hive file reader.
//
// Input: one mode byte, then the bytes of a hive file. With an odd mode byte
// the bytes are a hive without its closing checksum and the right one is
// added, so that the fuzzer gets past the checksum to the records; with an
// even one they are the file as it is. The file is put in place as the
// machine hive of a fresh system root, and the registry is used the way the
// driver uses it: every key is walked to a bounded depth, every value read
// (size first, then into a buffer of that size), then one value is written,
// which moves an unreadable file aside. The sanitizers report any read
// outside the file's bytes, any leak and any undefined behaviour.
//
// Before the corpus is read, a hive is written through the registry itself
// and kept as a seed in the folder named by HIVE_FUZZ_SEED_DIR, when set.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "plat/sysroot.h"
#include "win/error.h"
#include "win/registry.h"

namespace {

std::string RegistryDir() { return plat::SysRoot() + "/registry"; }
std::string HivePath() { return RegistryDir() + "/HKLM.hive"; }

uint32_t Crc32(const uint8_t* p, size_t n) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  if (FILE* f = fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    fclose(f);
  }
  return bytes;
}

// Puts the bytes in the hive file's place as a new file, as another writer would.
bool PlaceHive(const std::vector<uint8_t>& bytes) {
  std::string temp = RegistryDir() + "/fuzz.tmp";
  FILE* f = fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = fclose(f) == 0 && ok;
  return ok && rename(temp.c_str(), HivePath().c_str()) == 0;
}

// A hive with a little of everything, written by the registry itself.
void WriteSeed(const char* dir) {
  HKEY k = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Fuzz\\Printer", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k,
                      nullptr) != ERROR_SUCCESS) {
    return;
  }
  const char16_t text[] = u"OC-MFP C45";
  DWORD number = 0x12345678;
  const BYTE blob[] = {0, 1, 2, 0xFF};
  const char16_t multi[] = u"a\0bc\0";
  RegSetValueExW(k, u"Model", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
  RegSetValueExW(k, u"Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  RegSetValueExW(k, u"Blob", 0, REG_BINARY, blob, sizeof blob);
  RegSetValueExW(k, u"List", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi), sizeof multi);
  RegSetValueExW(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(u"x"), 4);
  RegCloseKey(k);
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Other", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k,
                      nullptr) == ERROR_SUCCESS) {
    RegCloseKey(k);
  }
  std::string bytes = ReadFile(HivePath());
  if (bytes.size() < 4) return;
  // Stored in the checksum-added form: mode byte 1, the file without its checksum.
  bytes.insert(bytes.begin(), '\1');
  bytes.resize(bytes.size() - 4);
  std::string path = std::string(dir) + "/registry-written";
  if (FILE* f = fopen(path.c_str(), "wb")) {
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
}

bool PrepareRoot() {
  static bool ready = false;
  if (ready) return true;
  const char* root = getenv("PCLDRV_ROOT");
  if (!root || !*root) setenv("PCLDRV_ROOT", "./root", 1);
  plat::ResetMachineState();
  std::string cmd = "mkdir -p '" + RegistryDir() + "'";
  if (system(cmd.c_str()) != 0) return false;
  remove(HivePath().c_str());
  if (const char* seeds = getenv("HIVE_FUZZ_SEED_DIR")) {
    if (*seeds) WriteSeed(seeds);
  }
  ready = true;
  return true;
}

void Walk(HKEY key, int depth) {
  DWORD subKeys = 0, values = 0, maxName = 0, maxValueName = 0, maxValueBytes = 0;
  FILETIME when;
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, &maxName, nullptr, &values, &maxValueName,
                   &maxValueBytes, nullptr, &when);
  std::vector<WCHAR> name(256);
  std::vector<BYTE> data;
  for (DWORD i = 0; i < values && i < 1000; ++i) {
    DWORD type = 0, bytes = 0;
    // The size first, then the data into exactly that much room.
    std::vector<WCHAR> valueName(maxValueName + 1);
    DWORD nameChars = static_cast<DWORD>(valueName.size());
    if (RegEnumValueW(key, i, valueName.data(), &nameChars, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) {
      continue;
    }
    data.assign(bytes, 0);
    RegQueryValueExW(key, valueName.data(), nullptr, &type, data.empty() ? nullptr : data.data(), &bytes);
    // Too small a buffer must be refused without a write past it.
    if (bytes > 1) {
      DWORD small = bytes - 1;
      std::vector<BYTE> shortBuffer(small);
      RegQueryValueExW(key, valueName.data(), nullptr, &type, shortBuffer.data(), &small);
    }
    DWORD chars = 4;
    WCHAR shortName[4];
    RegEnumValueW(key, i, shortName, &chars, nullptr, nullptr, nullptr, nullptr);
  }
  if (depth >= 8) return;
  for (DWORD i = 0; i < subKeys && i < 200; ++i) {
    DWORD nameChars = static_cast<DWORD>(name.size());
    if (RegEnumKeyExW(key, i, name.data(), &nameChars, nullptr, nullptr, nullptr, &when) != ERROR_SUCCESS) continue;
    HKEY sub = nullptr;
    if (RegOpenKeyExW(key, name.data(), 0, KEY_READ, &sub) == ERROR_SUCCESS) {
      Walk(sub, depth + 1);
      RegCloseKey(sub);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PrepareRoot();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!PrepareRoot() || size < 1) return 0;
  std::vector<uint8_t> bytes(data + 1, data + size);
  if (data[0] & 1) {
    uint32_t crc = Crc32(bytes.data(), bytes.size());
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(crc >> (8 * i)));
  }
  if (!PlaceHive(bytes)) return 0;

  HKEY root = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, nullptr, 0, KEY_READ, &root) == ERROR_SUCCESS) {
    Walk(root, 0);
    RegCloseKey(root);
  }
  DWORD count = 0;
  DWORD bytesOut = sizeof count;
  RegGetValueW(HKEY_LOCAL_MACHINE, u"Software\\Fuzz\\Printer", u"Count", RRF_RT_REG_DWORD, nullptr, &count,
               &bytesOut);
  HKEY k = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Fuzz", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr) ==
      ERROR_SUCCESS) {
    DWORD one = 1;
    RegSetValueExW(k, u"Seen", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
    RegCloseKey(k);
  }
  return 0;
}
