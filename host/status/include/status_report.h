// The printer status report of pclstatus: connects the status manager of
// statinfo.so to an SNMP address and writes the printer's status, alerts,
// jobs, trays and toners as text.
#pragma once

#include <ostream>
#include <string>

namespace host {

struct StatusOptions {
  std::string address;          // IPv4 or IPv6 address of the printer
  std::string community;        // empty: the manager's default ("public")
  bool v3 = false;              // SNMPv3 with the user and pass phrases below
  std::string user, authPassphrase, privPassphrase;
  std::string dataFile;         // host path of the status data file
  std::string cancelJob;        // a job to cancel first, by its identifier
  unsigned timeoutMs = 3000;
  unsigned retries = 1;
};

// Writes the report to `out`, or the reason why there is none to `err`.
// Answers the program's exit code: 0 printed, 2 the printer or the
// libraries could not be reached. No community or pass phrase is written.
int PrintStatusReport(const StatusOptions& options, std::ostream& out, std::ostream& err);

}  // namespace host
