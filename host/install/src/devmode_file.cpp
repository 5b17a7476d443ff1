/*
 * Keeps a device mode as a file of its raw bytes, the DEVMODEW head followed by the driver's extra
 * bytes, and reads it back, both ways taking the length from the head's dmSize and dmDriverExtra.
 */
#include "host/devmode_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "plat/input_file.h"
#include "win/types.h"

namespace host {

namespace {

// More than any driver's device mode: a file that says more is none.
constexpr size_t kLargestDevmode = 65536;

}  // namespace

bool ReadDevmodeFile(const std::string& path, std::vector<BYTE>* devmode, std::string* error) {
  // A folder, a device or a file larger than any device mode is refused
  // as every file a user names is, with its cause.
  std::string read, why;
  if (!plat::ReadInputFile(path, kLargestDevmode, &read, &why)) {
    *error = "cannot read the device mode " + path + ": " + why;
    return false;
  }
  std::vector<BYTE> bytes(read.begin(), read.end());
  DEVMODEW head{};
  // The head must be there whole before its size fields can be copied out and believed.
  if (bytes.size() < sizeof(head)) {
    *error = path + " is no device mode (" + std::to_string(bytes.size()) + " bytes)";
    return false;
  }
  std::memcpy(&head, bytes.data(), sizeof(head));
  const size_t total = static_cast<size_t>(head.dmSize) + head.dmDriverExtra;
  if (head.dmSize < sizeof(head) || total > bytes.size() || total > kLargestDevmode) {
    *error = path + " is no device mode: its sizes say " + std::to_string(total) + " bytes";
    return false;
  }
  // Bytes past the stated sizes are dropped: sizes 220 and 100 in a file of 400 bytes leave 320.
  // The caller's vector changes only here, after every check.
  bytes.resize(total);
  *devmode = std::move(bytes);
  return true;
}

bool WriteDevmodeFile(const std::string& path, const std::vector<BYTE>& devmode, std::string* error) {
  DEVMODEW head{};
  if (devmode.size() < sizeof(head)) {
    *error = "no device mode to keep in " + path;
    return false;
  }
  std::memcpy(&head, devmode.data(), sizeof(head));
  // The smaller length keeps the write inside the vector when the head states more than it holds.
  const size_t total = std::min(devmode.size(), static_cast<size_t>(head.dmSize) + head.dmDriverExtra);
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(devmode.data()), static_cast<std::streamsize>(total));
    // Closing flushes the buffer, so a late failure such as a full disk shows in the test below.
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      *error = "cannot write the device mode " + path;
      return false;
    }
  }
  // Until this rename an earlier file at the path stays untouched.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    *error = "cannot write the device mode " + path;
    return false;
  }
  return true;
}

}  // namespace host
