// A session of the status library: the printer it is bound to, its
// communities, and what the last count calls read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "snmp_client.h"

namespace zrt {

// Rows a table read keeps at most: an agent that reports thousands of jobs
// or alerts cannot make the library read for ever.
constexpr size_t kMaxTableRows = 512;

struct FoundDevice {
  std::string address, name, description, objectId;
};

// Every call answers ZRT_OK or one of the library's codes (zrt_api.h):
// ZRT_ERR_FAILED when the printer does not answer or the session is bound to
// none, ZRT_ERR_ARGUMENT for a bad argument or index, ZRT_ERR_UNKNOWN_NAME
// for a command or option the library does not know.
class Session {
 public:
  // One of the three community commands.
  int32_t SetCommunity(const std::string& command, const std::string& value);
  // Binds the session to the printer at `address` (a numeric IPv4 or IPv6
  // address) and reads its options; the printer must answer.
  int32_t InitDevice(const std::string& address, int32_t transport, int32_t version,
                     const STAT_SECURITY_BLOCK* security, int32_t timeoutMs, int32_t retries);
  // Reads the options again (SysName, SysDescr, SysObjectID, SysLocation,
  // SysContact).
  int32_t RefreshOptions();
  int32_t OptionString(const std::string& name, uint16_t index, std::string* value) const;
  // The installed options, read from the printer when asked:
  // "InputTrayCount" its input trays, "TonerCount" its toners (marker
  // supplies of the type toner), "FinisherType" the type
  // (prtFinDeviceType) of its first finishing device or 0 when it has
  // none, "OptionalTrays" its automatic feeders (removable and fixed
  // trays) after the first: the optional feeders under the standard tray,
  // "MemorySizeInMByte" its memory (hrMemorySize) in whole MiB,
  // "FinisherBookletImpression" the most sheets its booklet maker (its
  // first saddle-stitching finisher) stitches into one booklet.
  int32_t OptionInteger(const std::string& name, uint16_t index, int32_t* value);
  // Whether the printer is of the model `model` (see ModelMatches); an
  // empty model is every printer.
  bool IsSupportedOid(const std::string& model);

  // Asks the address with the search community (a broadcast address of
  // the loopback network, "127.a.b.255": each host of its /24; another
  // broadcast address or a link-local IPv6 group, with transport 5: every
  // printer that answers within the time-out, each once) and keeps
  // each printer that answers and passes the filters, which name models
  // as IsSupportedOid takes them: of any include filter's model (or any
  // printer when there is none), of no exclude filter's.
  int32_t Find(const std::string& address, int32_t transport, int32_t version, const STAT_SECURITY_BLOCK* security,
               int32_t timeoutMs, int32_t retries, uint32_t* count);
  // The next kept printer; false after the last.
  bool NextFound(FoundDevice* device);
  void AddFilter(const std::string& f) { filters_.push_back(f); }
  void AddExclude(const std::string& f) { excludes_.push_back(f); }
  void ClearFilters() { filters_.clear(); }
  void ClearExcludes() { excludes_.clear(); }
  void ResetFindPosition() { nextFound_ = 0; }

  // The printer's state (hrPrinterStatus) and error bits.
  int32_t PrinterInfo(STAT_PRINTER_RECORD* record);
  // The counts read and keep a table (at most kMaxTableRows rows); the item
  // calls answer from what the last count kept.
  int32_t CountDevices(uint32_t* count);
  int32_t Device(uint32_t index, STAT_DEVICE_RECORD* record) const;
  int32_t CountAlerts(uint32_t* count);
  int32_t Alert(uint32_t index, STAT_ALERT_RECORD* record) const;
  int32_t CountJobs(int32_t list, uint32_t* count);
  int32_t Job(uint32_t index, STAT_JOB_RECORD* record) const;
  int32_t CountTrays(uint32_t* count);
  int32_t Tray(uint32_t index, STAT_TRAY_RECORD* record) const;
  int32_t CountToners(uint32_t* count);
  int32_t Toner(uint32_t index, STAT_TONER_RECORD* record) const;
  // Sets the state of the job with that identifier to cancelled.
  int32_t CancelJob(const std::string& jobId);

 private:
  bool Bound() const { return client_.IsOpen(); }
  // The printer's hrDeviceIndex: the first row of the printer table.
  bool PrinterIndex(uint32_t* index);
  bool Column(const char* entry, int column, std::vector<std::pair<Oid, MibValue>>* rows);
  // The maximumSheets attribute of the first saddle-stitching finisher.
  int32_t BookletSheets(int32_t* value);

  std::string readCommunity_ = "public";
  std::string writeCommunity_;
  std::string findCommunity_ = "public";
  PeerSettings peer_;
  SnmpClient client_;
  std::vector<std::pair<std::string, std::string>> options_;
  std::vector<STAT_DEVICE_RECORD> devices_;
  std::vector<STAT_ALERT_RECORD> alerts_;
  std::vector<STAT_JOB_RECORD> jobs_;
  std::vector<STAT_TRAY_RECORD> trays_;
  std::vector<STAT_TONER_RECORD> toners_;
  std::vector<std::string> filters_, excludes_;
  std::vector<FoundDevice> found_;
  size_t nextFound_ = 0;
};

// The model names the printer reports: the description (hrDeviceDescr) of
// each of its printer devices, the rows of hrPrinterTable. False when the
// agent does not answer or breaks the walk.
bool ModelNames(SnmpClient& client, std::vector<std::string>* names);
// A model filter names the printer's model as the printer reports it: the
// printer is of that model when one of its model names holds the filter's
// text ("OC-MFP C45" in "OC-MFP C45 PS"). The empty filter is any printer.
bool ModelMatches(const std::vector<std::string>& names, const std::string& filter);

// The UDP port of the agents: 161, or the environment's PCLDRV_SNMP_PORT
// (an agent on a port of its own, as in tests and demonstrations).
int AgentPort();

}  // namespace zrt
