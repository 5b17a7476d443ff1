// pclstatus's report, through the status manager as the status program
// drives it.
#include "status_report.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "plat/input_file.h"
#include "plat/shown_text.h"
#include "plat/sysroot.h"
#include "statinfo/status_manager.h"
#include "win/module.h"

namespace host {

namespace {

// The status data file is one for the process, kept open past the
// manager's release: every way out closes it, so a later report can open
// it again.
struct Release {
  void operator()(IBDDeviceStatusInfoManager* m) const {
    m->CloseDataFile();
    m->Release();
  }
};

const char* StatusWord(int32_t status) {
  switch (status) {
    case STAT_PRINTER_READY: return "ready";
    case STAT_PRINTER_NOT_READY: return "not ready";
    default: return "unknown";
  }
}

// The status manager's bound of a data file.
constexpr size_t kLargestDataFile = 64u << 20;

// Every text the printer (or the data file) gives is shown escaped: an
// agent could send terminal commands in a name or an alert.
std::string Shown(const char* text) { return text != nullptr ? plat::ShownText(text) : std::string(); }

void Copy(char* field, size_t size, const std::string& text) { std::snprintf(field, size, "%s", text.c_str()); }

// A job's time, or "-" for a job the printer gave no time for.
const char* TimeOrDash(const char* time) { return *time ? time : "-"; }

// A toner's level in words where the printer gives none in numbers (the
// Printer MIB's -3 "at least one unit remains", -1 and -2), and its share
// of the capacity where the capacity is known.
std::string TonerLevel(IBDTonerInfo* t) {
  const int32_t level = t->GetCurrentLevel();
  const int32_t capacity = t->GetMaxCapacity();
  const std::string of = capacity > 0 ? " of " + std::to_string(capacity) : " of an unknown capacity";
  if (level == -3) return "some remaining" + (capacity > 0 ? " (capacity " + std::to_string(capacity) + ")" : "");
  if (level < 0) return "unknown" + (capacity > 0 ? " (capacity " + std::to_string(capacity) + ")" : "");
  if (capacity <= 0) return std::to_string(level) + of;
  return std::to_string(t->GetTonerLevelPercent()) + "% (" + std::to_string(level) + of + ")";
}

}  // namespace

int PrintStatusReport(const StatusOptions& o, std::ostream& out, std::ostream& err) {
  // statinfo.so and the status library lie beside the program.
  HMODULE statinfo = LoadLibraryW(u"statinfo.so");
  auto create = statinfo ? reinterpret_cast<PFN_CreateDeviceStatusInfoManager>(
                               GetProcAddress(statinfo, "CreateDeviceStatusInfoManager"))
                         : nullptr;
  if (!create) {
    err << "pclstatus: statinfo.so cannot be loaded\n";
    return 2;
  }
  std::unique_ptr<IBDDeviceStatusInfoManager, Release> manager(create());
  if (!manager) return 2;
  if (!o.dataFile.empty()) {
    // The manager's reader only says yes or no: the cause is found here.
    std::string why;
    if (!plat::CheckInputFile(o.dataFile, kLargestDataFile, &why)) {
      err << "pclstatus: the status data file " << o.dataFile << ": " << why << "\n";
      return 2;
    }
    const std::u16string w = plat::ToWinPath(o.dataFile);
    if (!manager->OpenDataFile(std::string(w.begin(), w.end()).c_str())) {
      err << "pclstatus: the status data file " << o.dataFile << " cannot be read\n";
      manager->CloseDataFile();
      return 2;
    }
  }
  // The data file is the process's one: closed on every way out, so that a
  // later report can open it again.
  struct CloseData {
    IBDDeviceStatusInfoManager* m;
    ~CloseData() { m->CloseDataFile(); }
  } closeData{manager.get()};
  if (!manager->Create("pclstatlib.so")) {
    err << "pclstatus: the status library pclstatlib.so cannot be loaded\n";
    return 2;
  }
  STAT_SECURITY_BLOCK block{};
  if (o.v3) {
    Copy(block.userName, sizeof(block.userName), o.user);
    block.securityLevel = 2;
    block.authProtocol = 1;
    block.privProtocol = 1;
    Copy(block.authPassphrase, sizeof(block.authPassphrase), o.authPassphrase);
    Copy(block.privPassphrase, sizeof(block.privPassphrase), o.privPassphrase);
  }
  const int32_t connected =
      manager->Connect(o.address.c_str(), o.v3 ? STAT_SNMP_V3 : STAT_SNMP_COMMUNITY, &block, o.community.c_str(),
                       static_cast<uint32_t>(o.community.size() + 1), o.timeoutMs, o.retries);
  std::memset(&block, 0, sizeof(block));
  if (connected != 0) {
    err << "pclstatus: no connection to " << o.address << " (result " << connected << ")\n";
    return 2;
  }
  // A cancel the printer refused (no such job, or a community that may
  // not write) still shows the status, and the program ends as failed.
  bool cancelRefused = false;
  if (!o.cancelJob.empty()) {
    cancelRefused = !manager->CancelJob(o.cancelJob.c_str());
    out << "Cancel job " << plat::ShownText(o.cancelJob) << ": " << (cancelRefused ? "refused" : "done") << "\n";
  }
  const int32_t refreshed = manager->Refresh(63);
  if (refreshed != 0) {
    // No answer, or answers that do not read (a table walked out of order).
    err << "pclstatus: the status of " << o.address << " could not be read (result " << refreshed << ")\n";
    manager->Disconnect();
    return 2;
  }
  char name[512] = {0};
  out << "Printer: " << (manager->GetPrinterName(name) ? Shown(name) : "?") << " at " << o.address << "\n";
  out << "Status: " << StatusWord(manager->GetPrinterStatus()) << "\n";
  out << "Alerts: " << manager->GetNumberOfAlertInfo() << "\n";
  for (uint32_t i = 0; i < manager->GetNumberOfAlertInfo(); ++i) out << "  " << Shown(manager->GetAlertInfo(i)) << "\n";
  out << "Active jobs: " << manager->GetNumberOfActiveJobInfo() << "\n";
  for (uint32_t i = 0; i < manager->GetNumberOfActiveJobInfo(); ++i) {
    IBDActiveJobInfo* j = manager->GetActiveJobInfo(i);
    out << "  " << Shown(j->GetIdentifierOnSystem()) << " | " << Shown(j->GetJobName()) << " | "
        << Shown(j->GetOwner()) << " | " << Shown(j->GetStatus()) << " | " << Shown(j->GetType()) << " | "
        << Shown(TimeOrDash(j->GetSubmissionTime())) << "\n";
  }
  out << "Completed jobs: " << manager->GetNumberOfCompletedJobInfo() << "\n";
  for (uint32_t i = 0; i < manager->GetNumberOfCompletedJobInfo(); ++i) {
    IBDCompletedJobInfo* j = manager->GetCompletedJobInfo(i);
    out << "  " << Shown(j->GetIdentifierOnSystem()) << " | " << Shown(j->GetJobName()) << " | "
        << Shown(j->GetOwner()) << " | " << Shown(j->GetReason()) << " | " << Shown(TimeOrDash(j->GetCompletionTime()))
        << "\n";
  }
  out << "Trays: " << manager->GetNumberOfPaperTrayInfo() << "\n";
  for (uint32_t i = 0; i < manager->GetNumberOfPaperTrayInfo(); ++i) {
    IBDPaperTrayInfo* t = manager->GetPaperTrayInfo(i);
    out << "  " << Shown(t->GetTrayName()) << " | " << Shown(t->GetPaperStock()) << " | "
        << Shown(t->GetPaperLevel());
    if (*t->GetPaperColor()) out << " | " << Shown(t->GetPaperColor());
    out << "\n";
  }
  out << "Toners: " << manager->GetNumberOfTonerInfo() << "\n";
  for (uint32_t i = 0; i < manager->GetNumberOfTonerInfo(); ++i) {
    IBDTonerInfo* t = manager->GetTonerInfo(i);
    out << "  " << Shown(t->GetTonerColor()) << " | " << TonerLevel(t) << "\n";
  }
  manager->Disconnect();
  manager->Destroy();
  if (cancelRefused) {
    err << "pclstatus: the printer did not cancel job " << plat::ShownText(o.cancelJob) << "\n";
    return 2;
  }
  return 0;
}

}  // namespace host
