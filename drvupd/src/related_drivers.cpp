// Which installed drivers of related models need an update, and which are
// only to be named to the user.
#include <algorithm>
#include <vector>

#include "drivers.h"
#include "messages.h"
#include "places.h"
#include "spooler_calls.h"

namespace vup {
namespace {

std::u16string FileName(const std::u16string& path) {
  const size_t slash = path.find_last_of(u"\\/");
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// The file names of a driver: its four role files that are present, then
// its dependent files. A role the driver has no file for adds no name, on
// either side of the comparison, so that two drivers without a help file
// still consist of the same files.
std::vector<std::u16string> FileNames(const std::u16string* roles, size_t count,
                                      const std::vector<std::u16string>& dependents) {
  std::vector<std::u16string> out;
  for (size_t i = 0; i < count; ++i) {
    if (!roles[i].empty()) out.push_back(FileName(roles[i]));
  }
  for (const std::u16string& d : dependents) out.push_back(FileName(d));
  return out;
}

// The server's drivers of an environment at a level, as one answer.
bool EnumDrivers(const std::u16string& server, const char16_t* environment, DWORD level, std::vector<BYTE>* buf,
                 DWORD* count) {
  DWORD needed = 0;
  *count = 0;
  buf->clear();
  LPWSTR env = environment ? const_cast<LPWSTR>(environment) : nullptr;
  if (EnumPrinterDriversW(Mutable(server), env, level, nullptr, 0, &needed, count)) return true;
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return false;
  buf->assign(needed, 0);
  return EnumPrinterDriversW(Mutable(server), env, level, buf->data(), needed, &needed, count) != FALSE;
}

void AddOnce(const std::u16string& name, std::vector<std::u16string>* list) {
  if (std::find(list->begin(), list->end(), name) == list->end()) list->push_back(name);
}

}  // namespace

const char16_t* OtherEnvironment() {
#if UINTPTR_MAX > 0xFFFFFFFFu
  return u"Windows NT x86";
#else
  return u"Windows x64";
#endif
}

int SameDriverFiles(const DriverRecord& record, const DRIVER_INFO_3W& other) {
  const std::u16string mine[] = {record.driverPath, record.dataFile, record.configFile, record.helpFile};
  const std::u16string theirs[] = {Text(other.pDriverPath), Text(other.pConfigFile), Text(other.pHelpFile),
                                   Text(other.pDataFile)};
  const std::vector<std::u16string> a = FileNames(mine, 4, record.dependentFiles);
  const std::vector<std::u16string> b = FileNames(theirs, 4, Texts(other.pDependentFiles));
  if (a.size() != b.size()) return 0;
  for (const std::u16string& name : b) {
    if (std::find(a.begin(), a.end(), name) == a.end()) return 0;
  }
  return 1;
}

int CollectRelatedDrivers(const std::u16string& server, const DriverRecord& record,
                          const std::vector<std::u16string>& models, std::vector<DriverRecord>* toUpdate,
                          std::vector<std::u16string>* additional) {
  std::vector<BYTE> buf;
  DWORD count = 0;
  if (!EnumDrivers(server, nullptr, 3, &buf, &count)) {
    ShowErrorWithCode(kPlaceEnumDrivers);
    return 0;
  }
  const auto* drivers = reinterpret_cast<const DRIVER_INFO_3W*>(buf.data());
  for (DWORD i = 0; i < count; ++i) {
    const DRIVER_INFO_3W& d = drivers[i];
    const std::u16string name = Text(d.pName);
    for (const std::u16string& model : models) {
      if (name != model) continue;
      if (d.cVersion == record.version) {
        // The printer's own driver is never listed.
        if (name != record.name && !SameDriverFiles(record, d)) {
          DriverRecord r;
          if (!FillDriverRecord(server, d, &r)) return 0;
          toUpdate->push_back(std::move(r));
        }
      } else {
        int cmp = 0;
        if (!CompareFileVersions(record.driverPath, Text(d.pDriverPath), &cmp)) return 0;
        if (cmp > 0) AddOnce(name, additional);
      }
    }
  }

  std::vector<BYTE> other;
  if (!EnumDrivers(server, OtherEnvironment(), 6, &other, &count)) {
    // A server that knows no such environment has no such drivers.
    if (GetLastError() == ERROR_INVALID_ENVIRONMENT) return 1;
    ShowErrorWithCode(kPlaceEnumOtherDrivers);
    return 0;
  }
  const auto* others = reinterpret_cast<const DRIVER_INFO_6W*>(other.data());
  for (DWORD i = 0; i < count; ++i) {
    const std::u16string name = Text(others[i].pName);
    for (const std::u16string& model : models) {
      if (name != model) continue;
      int cmp = 0;
      if (!CompareFileVersions(record.driverPath, Text(others[i].pDriverPath), &cmp)) return 0;
      if (cmp > 0) AddOnce(name, additional);
    }
  }
  return 1;
}

}  // namespace vup
