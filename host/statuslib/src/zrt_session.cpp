// The status library's session: device binding, options and the status
// tables read from the standard printer MIBs.
#include "zrt_session.h"

#include <net/if.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "broadcast.h"
#include "mib_oids.h"
#include "zrt_api.h"

namespace zrt {

namespace {

Oid Join(const char* base, std::initializer_list<uint32_t> arcs) {
  Oid o = ParseOid(base);
  o.insert(o.end(), arcs.begin(), arcs.end());
  return o;
}

// The same for arcs held in an Oid, such as the suffix of a walked row. A bare braced list selects
// the overload above, so callers that want this one write Oid{...}.
Oid Join(const char* base, const Oid& arcs) {
  Oid o = ParseOid(base);
  o.insert(o.end(), arcs.begin(), arcs.end());
  return o;
}

// The options a device initialisation reads, by name.
struct OptionObject {
  const char* name;
  const char* oid;
};
// RefreshOptions asks for the objects in this order and pairs the values with the names by
// position.
constexpr OptionObject kStringOptions[] = {
    {"SysName", oid::kSysName},         {"SysDescr", oid::kSysDescr},
    {"SysObjectID", oid::kSysObjectId}, {"SysLocation", oid::kSysLocation},
    {"SysContact", oid::kSysContact},
};

// A numeric address, an IPv6 one perhaps with the zone of an interface
// by number or name ("fe80::2%3", "ff02::1%eth0").
bool IsIpAddressText(const std::string& a) {
  // This checks characters and lengths, not the full grammar: "1.2.3" passes here and is left for
  // net-snmp to judge.
  if (a.empty() || a.size() > 64) return false;
  // Without a '%' this is npos, larger than any index, so the loop treats the whole text as
  // address.
  const size_t zone = a.find('%');
  for (size_t i = 0; i < a.size(); ++i) {
    const char c = a[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    const bool name = (c >= 'g' && c <= 'z') || (c >= 'G' && c <= 'Z') || c == '_' || c == '-' || c == '.';
    // Before the zone only hex digits, dots and colons may stand; after it, the characters of an
    // interface name. The '%' itself passes because its index is neither below nor above `zone`,
    // while a second '%' is refused.
    if (i < zone ? !(hex || c == '.' || c == ':') : i > zone && !(hex || name)) return false;
  }
  // IF_NAMESIZE counts the closing NUL, hence the strict comparison. For "fe80::2%3" the zone
  // starts at 7 of 9 characters, which leaves a name of one; "fe80::2%" leaves none and is
  // refused.
  return zone == std::string::npos || (zone > 0 && a.size() - zone - 1 >= 1 && a.size() - zone - 1 < IF_NAMESIZE);
}

}  // namespace

// The environment is read at each call, so a changed port counts from the next initialisation or
// search. Unset, empty, malformed or out-of-range text falls back to 161, the standard SNMP agent
// port.
int AgentPort() {
  const char* v = std::getenv("PCLDRV_SNMP_PORT");
  if (v == nullptr || *v == '\0') return 161;
  char* end = nullptr;
  const long port = std::strtol(v, &end, 10);
  // `end` must reach the NUL, so "161x" is refused. A number too big for long is clamped by strtol
  // and then fails the range test.
  if (*end != '\0' || port < 1 || port > 65535) return 161;
  return static_cast<int>(port);
}

// Stores a community for later use. The read community is copied into the peer by InitDevice, so a
// change does not reach a printer already bound; the find and write communities are taken when a
// search or a cancel runs.
int32_t Session::SetCommunity(const std::string& command, const std::string& value) {
  if (value.size() > 255) return ZRT_ERR_ARGUMENT;
  if (command == "CmdSetCommunityGetOption") {
    readCommunity_ = value;
  } else if (command == "CmdSetCommunityWrite") {
    writeCommunity_ = value;
  } else if (command == "CmdSetCommunityFind") {
    findCommunity_ = value;
  } else {
    return ZRT_ERR_UNKNOWN_NAME;
  }
  return ZRT_OK;
}

// Binds the session to one printer. The old binding and its options go first, before any argument
// is checked, so a failed call leaves the session unbound and not still tied to the previous
// printer.
int32_t Session::InitDevice(const std::string& address, int32_t transport, int32_t version,
                            const STAT_SECURITY_BLOCK* security, int32_t timeoutMs, int32_t retries) {
  client_.Close();
  options_.clear();
  if (transport != STAT_TRANSPORT_IPV4 && transport != STAT_TRANSPORT_IPV6) return ZRT_ERR_ARGUMENT;
  if (!IsIpAddressText(address) || timeoutMs <= 0 || retries < 0) return ZRT_ERR_ARGUMENT;
  if (version == STAT_SNMP_V3 && security == nullptr) return ZRT_ERR_ARGUMENT;
  // Starts again from the defaults, so no SNMPv3 security data of an earlier printer is carried
  // over.
  peer_ = PeerSettings();
  peer_.host = address;
  peer_.port = AgentPort();
  // Any version other than SNMPv3 is treated as community access, not refused.
  peer_.version = version == STAT_SNMP_V3 ? STAT_SNMP_V3 : STAT_SNMP_COMMUNITY;
  peer_.community = readCommunity_;
  if (security) peer_.security = *security;
  peer_.timeoutMs = timeoutMs;
  peer_.retries = retries;
  if (!client_.Open(peer_)) return ZRT_ERR_FAILED;
  // The printer must answer now: a session bound to nobody is no session.
  const int32_t r = RefreshOptions();
  if (r != ZRT_OK) client_.Close();
  return r;
}

// Reads the string options in one GET. The old copy is cleared only after the printer has
// answered, so a failed refresh keeps the earlier values.
int32_t Session::RefreshOptions() {
  if (!Bound()) return ZRT_ERR_FAILED;
  std::vector<Oid> oids;
  for (const OptionObject& o : kStringOptions) oids.push_back(ParseOid(o.oid));
  std::vector<MibValue> values;
  if (!client_.Get(oids, &values)) return ZRT_ERR_FAILED;
  options_.clear();
  for (size_t i = 0; i < values.size(); ++i) {
    // An object without a text value is left out, which OptionString later reports as a failure
    // and not as an empty text.
    if (values[i].kind == MibValue::kOctets) options_.emplace_back(kStringOptions[i].name, values[i].octets);
  }
  return ZRT_OK;
}

// Answers from the copy made by RefreshOptions without asking the printer, so a change on the
// printer shows only after a refresh. An unlisted name gives "unknown name"; a listed one without
// a value gives "failed".
int32_t Session::OptionString(const std::string& name, uint16_t index, std::string* value) const {
  if (!Bound()) return ZRT_ERR_FAILED;
  for (const OptionObject& o : kStringOptions) {
    if (name != o.name) continue;
    if (index != 0) return ZRT_ERR_ARGUMENT;
    for (const auto& kv : options_) {
      if (kv.first == name) {
        *value = kv.second;
        return ZRT_OK;
      }
    }
    return ZRT_ERR_FAILED;  // the printer does not have it
  }
  return ZRT_ERR_UNKNOWN_NAME;
}

// Asks the printer at each call. An unknown name is reported as such even on an unbound session,
// because the name is tested before the binding and the index.
int32_t Session::OptionInteger(const std::string& name, uint16_t index, int32_t* value) {
  if (name == "MemorySizeInMByte") {
    if (!Bound()) return ZRT_ERR_FAILED;
    if (index != 0) return ZRT_ERR_ARGUMENT;
    std::vector<MibValue> v;
    // hrMemorySize counts kilobytes, so the division below gives whole megabytes, rounded down:
    // 524288 becomes 512, and 1000 becomes 0.
    if (!client_.Get({ParseOid(oid::kHrMemorySize)}, &v) || v.empty() || !v[0].IsInteger() || v[0].integer < 0)
      return ZRT_ERR_FAILED;  // a printer that does not say
    *value = static_cast<int32_t>(std::min<int64_t>(v[0].integer / 1024, INT32_MAX));
    return ZRT_OK;
  }
  if (name == "FinisherBookletImpression") {
    if (!Bound()) return ZRT_ERR_FAILED;
    if (index != 0) return ZRT_ERR_ARGUMENT;
    return BookletSheets(value);
  }
  const bool trays = name == "InputTrayCount" || name == "OptionalTrays";
  if (!trays && name != "TonerCount" && name != "FinisherType") return ZRT_ERR_UNKNOWN_NAME;
  if (!Bound()) return ZRT_ERR_FAILED;
  if (index != 0) return ZRT_ERR_ARGUMENT;
  std::vector<std::pair<Oid, MibValue>> rows;
  // Reading one column is enough to count rows. The two tray options share the input type column
  // and differ only in which rows are counted below.
  const bool read = trays                   ? Column(oid::kPrtInputEntry, oid::kInputType, &rows)
                    : name == "TonerCount" ? Column(oid::kPrtSuppliesEntry, oid::kSupplyType, &rows)
                                           : client_.Walk(ParseOid(oid::kPrtFinDeviceType), kMaxTableRows, &rows);
  if (!read) return ZRT_ERR_FAILED;
  // Rows are indexed by the device and the row's own number; anything else
  // is not a row of the table.
  int32_t count = 0;
  for (const auto& row : rows) {
    if (row.first.size() != 2) continue;
    // The first finisher row decides. With no row at all, the loop ends with a count of 0, and 0
    // is what the caller gets with ZRT_OK.
    if (name == "FinisherType") {
      *value = row.second.Int(kFinisherOther);
      return ZRT_OK;
    }
    const int32_t type = row.second.Int(0);
    if (name == "TonerCount" && type != kSupplyTypeToner) continue;
    // InputTrayCount passes both tests and counts each row whatever its type.
    if (name == "OptionalTrays" && type != kInputAutoRemovable && type != kInputAutoFixed) continue;
    ++count;
  }
  // With three rows of the two automatic types and one of another type, InputTrayCount gives 4 and
  // OptionalTrays 3 - 1 = 2. The test for 0 keeps a printer without such trays from giving -1.
  if (name == "OptionalTrays") count = count > 0 ? count - 1 : 0;  // the first is the standard tray
  *value = count;
  return ZRT_OK;
}

// Finds the first saddle-stitch finisher and reads its maximum number of sheets. That finisher
// settles the answer: if its attribute is missing or negative, the call fails without trying a
// later one.
int32_t Session::BookletSheets(int32_t* value) {
  std::vector<std::pair<Oid, MibValue>> rows;
  if (!client_.Walk(ParseOid(oid::kPrtFinDeviceType), kMaxTableRows, &rows)) return ZRT_ERR_FAILED;
  for (const auto& row : rows) {
    if (row.first.size() != 2 || row.second.Int(kFinisherOther) != kFinisherSaddleStitch) continue;
    std::vector<MibValue> v;
    // The attribute is indexed by device, finisher, attribute type and an instance, here 1.
    // Finisher row {1, 2} thus gives a suffix of 1, 2, the attribute type, 1.
    const Oid sheets = Join(oid::kPrtFinDeviceAttributeInteger, {row.first[0], row.first[1], kFinAttributeMaximumSheets, 1});
    // Other (-1), unknown (-2) and the like are no number of sheets.
    if (!client_.Get({sheets}, &v) || v.empty() || !v[0].IsInteger() || v[0].integer < 0 ||
        v[0].integer > INT32_MAX)
      return ZRT_ERR_FAILED;
    *value = static_cast<int32_t>(v[0].integer);
    return ZRT_OK;
  }
  return ZRT_ERR_FAILED;  // no booklet maker
}

// Collects the descriptions of the agent's printer devices in two steps: a walk finds which device
// numbers are printers, then one GET reads their descriptions. False means that a read failed; an
// agent without a printer gives true and an empty list.
bool ModelNames(SnmpClient& client, std::vector<std::string>* names) {
  names->clear();
  std::vector<std::pair<Oid, MibValue>> printers;
  // A printer has a printer device or a few (a copier's own and its fax's):
  // a handful of rows says which, whatever else the table holds.
  constexpr size_t kMaxPrinterDevices = 8;
  if (!client.Walk(ParseOid(oid::kHrPrinterStatus), kMaxPrinterDevices, &printers)) return false;
  std::vector<Oid> descriptions;
  for (const auto& row : printers) {
    // The printer rows are indexed by the device number alone, and that same arc selects the row
    // in the device table.
    if (row.first.size() == 1) descriptions.push_back(Join(oid::kHrDeviceDescr, row.first));
  }
  // With no printer row there is nothing to ask, so no GET with an empty list is sent.
  if (descriptions.empty()) return true;
  std::vector<MibValue> v;
  if (!client.Get(descriptions, &v)) return false;
  for (const MibValue& d : v) {
    if (d.kind == MibValue::kOctets && !d.octets.empty()) names->push_back(d.octets);
  }
  return true;
}

// A plain, case-sensitive substring test: "Laser" matches "Mono Laser 200", "laser" does not. An
// empty filter matches even when there are no names.
bool ModelMatches(const std::vector<std::string>& names, const std::string& filter) {
  if (filter.empty()) return true;
  for (const std::string& n : names) {
    if (n.find(filter) != std::string::npos) return true;
  }
  return false;
}

// The names are read before the match, so an empty text still gives false when the printer cannot
// be read.
bool Session::IsSupportedOid(const std::string& model) {
  if (!Bound()) return false;
  std::vector<std::string> names;
  return ModelNames(client_, &names) && ModelMatches(names, model);
}

// The hosts a search address stands for. Agents on the loopback network
// are bound to their own addresses, where no broadcast reaches them: a
// broadcast address of the loopback network ("127.a.b.255") stands for the
// hosts 1 to 254 of its /24, each asked in turn. Any other address is the
// one printer asked.
static std::vector<std::string> SearchHosts(const std::string& address) {
  unsigned a = 0, b = 0, c = 0, d = 0;
  char rest = 0;
  if (std::sscanf(address.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &rest) == 4 && a == 127 && b < 256 && c < 256 &&
      d == 255) {
    std::vector<std::string> hosts;
    for (unsigned h = 1; h < 255; ++h) hosts.push_back("127." + std::to_string(b) + "." + std::to_string(c) + "." +
                                                        std::to_string(h));
    return hosts;
  }
  return {address};
}

// Searches for printers and keeps those that pass the filters for NextFound. The steps are to
// collect candidate hosts, read each one, then filter. It works without a bound printer and leaves
// client_ alone. The previous list is dropped before the arguments are checked, so a refused
// search leaves an empty one.
int32_t Session::Find(const std::string& address, int32_t transport, int32_t version,
                      const STAT_SECURITY_BLOCK* security, int32_t timeoutMs, int32_t retries, uint32_t* count) {
  found_.clear();
  nextFound_ = 0;
  if (count) *count = 0;
  if (transport != STAT_TRANSPORT_IPV4 && transport != STAT_TRANSPORT_IPV6) return ZRT_ERR_ARGUMENT;
  if (!IsIpAddressText(address) || timeoutMs <= 0 || retries < 0) return ZRT_ERR_ARGUMENT;
  // A multicast group wider than the link would carry the search beyond
  // it: not a search this library makes.
  const bool multicast = IsMulticastAddress(address);
  // Multicast is accepted for IPv6 only; an IPv4 group is refused whatever its scope.
  if (multicast && (transport != STAT_TRANSPORT_IPV6 || !IsLinkLocalMulticast(address))) return ZRT_ERR_ARGUMENT;
  // A broadcast address outside loopback is asked once with SO_BROADCAST,
  // a link-local group once on its interfaces; each printer that answers
  // is then read like a single one.
  const bool v3 = version == STAT_SNMP_V3;
  const bool broadcast = IsBroadcastAddress(address);
  // A single address goes straight to the reading loop, without a first round to see whether it
  // answers.
  std::vector<std::string> hosts =
      broadcast   ? BroadcastResponders(address, AgentPort(), v3, findCommunity_, timeoutMs, retries)
      : multicast ? MulticastResponders(address, AgentPort(), v3, findCommunity_, timeoutMs, retries)
                  : SearchHosts(address);
  // The hosts of a sweep are first asked all at once from one socket, so
  // the search takes one time-out, as a broadcast does; only those that
  // answer are then read, one after the other. (net-snmp keeps its SNMPv3
  // users and engines in tables of the process that it does not guard:
  // sessions opened on many threads at once would corrupt them.)
  if (!broadcast && !multicast && hosts.size() > 1) hosts = UnicastResponders(hosts, AgentPort(), v3, findCommunity_, timeoutMs, retries);
  // Both vectors run parallel to `hosts`. An entry still null after the loop is a host that could
  // not be read in full.
  std::vector<std::unique_ptr<FoundDevice>> answers(hosts.size());
  std::vector<std::vector<std::string>> models(hosts.size());
  for (size_t i = 0; i < hosts.size(); ++i) {
    PeerSettings p;
    p.host = hosts[i];
    p.port = AgentPort();
    p.version = version == STAT_SNMP_V3 ? STAT_SNMP_V3 : STAT_SNMP_COMMUNITY;
    p.community = findCommunity_;
    if (security) p.security = *security;
    p.timeoutMs = timeoutMs;
    p.retries = retries;
    // A client of its own for each host, gone at the end of the round, so the sessions are opened
    // one after the other.
    SnmpClient probe;
    std::vector<MibValue> v;
    // All three steps must succeed. A host that answers the system objects but fails while its
    // model names are read is dropped, since the filters could not be applied to it.
    if (probe.Open(p) &&
        probe.Get({ParseOid(oid::kSysName), ParseOid(oid::kSysDescr), ParseOid(oid::kSysObjectId)}, &v) &&
        ModelNames(probe, &models[i])) {
      // The values follow the order of the GET above: name, description, object identifier.
      answers[i].reset(new FoundDevice{hosts[i], v[0].Text(), v[1].Text(), v[2].Text()});
    }
  }
  for (size_t i = 0; i < answers.size(); ++i) {
    if (!answers[i]) continue;
    // Without filters every printer that was read is wanted; with filters, one match is enough.
    bool wanted = filters_.empty();
    for (const std::string& f : filters_) wanted = wanted || ModelMatches(models[i], f);
    // An empty exclude filter would name every printer: it leaves none out.
    for (const std::string& f : excludes_) wanted = wanted && (f.empty() || !ModelMatches(models[i], f));
    if (wanted) found_.push_back(*answers[i]);
  }
  if (count) *count = static_cast<uint32_t>(found_.size());
  // A search that nobody answers is no error: it gives ZRT_OK and a count of 0.
  return ZRT_OK;
}

// Hands out the found printers one by one. At the end it returns false and leaves `device` and the
// position unchanged, so further calls also return false.
bool Session::NextFound(FoundDevice* device) {
  if (nextFound_ >= found_.size()) return false;
  *device = found_[nextFound_++];
  return true;
}

// Takes the first printer device the agent lists; the walk is limited to one row because no other
// is used. On an agent with several printer devices, PrinterInfo and CountDevices thus both speak
// of the first.
bool Session::PrinterIndex(uint32_t* index) {
  std::vector<std::pair<Oid, MibValue>> rows;
  if (!client_.Walk(ParseOid(oid::kHrPrinterStatus), 1, &rows) || rows.empty() || rows[0].first.size() != 1) {
    return false;
  }
  *index = rows[0].first[0];
  return true;
}

bool Session::Column(const char* entry, int column, std::vector<std::pair<Oid, MibValue>>* rows) {
  // A table entry is followed by the column and then the row index. With the column in the prefix,
  // each row returned carries just its index arcs, which the callers check for a length of 2.
  return client_.Walk(Join(entry, {static_cast<uint32_t>(column)}), kMaxTableRows, rows);
}

// The record is cleared first, so a failed call returns zeros and not what the caller's buffer
// held before.
int32_t Session::PrinterInfo(STAT_PRINTER_RECORD* record) {
  *record = STAT_PRINTER_RECORD{};
  uint32_t device = 0;
  if (!Bound() || !PrinterIndex(&device)) return ZRT_ERR_FAILED;
  std::vector<MibValue> v;
  if (!client_.Get({Join(oid::kHrPrinterStatus, {device}), Join(oid::kHrPrinterErrorState, {device})}, &v)) {
    return ZRT_ERR_FAILED;
  }
  *record = MakePrinterRecord(v[0], v[1]);
  return ZRT_OK;
}

// Describes the first printer device only, so a good answer is always a count of 1. The record is
// stored after both values are read, so a failed call leaves no device behind for Device to
// return.
int32_t Session::CountDevices(uint32_t* count) {
  *count = 0;
  devices_.clear();
  uint32_t device = 0;
  if (!Bound() || !PrinterIndex(&device)) return ZRT_ERR_FAILED;
  std::vector<MibValue> v;
  if (!client_.Get({Join(oid::kHrDeviceStatus, {device}), Join(oid::kHrDeviceDescr, {device})}, &v)) {
    return ZRT_ERR_FAILED;
  }
  STAT_DEVICE_RECORD r{};
  r.deviceIndex = static_cast<int32_t>(device);
  r.status = v[0].Int(1);  // unknown(1)
  // The description comes from the printer and can be longer than the field, so the copy is given
  // the field's size.
  CopyText(r.description, sizeof(r.description), v[1].Text());
  devices_.push_back(r);
  *count = 1;
  return ZRT_OK;
}

// Serves the copy made by CountDevices and sends nothing to the printer; before the first count no
// index is valid.
int32_t Session::Device(uint32_t index, STAT_DEVICE_RECORD* record) const {
  if (index >= devices_.size()) return ZRT_ERR_ARGUMENT;
  *record = devices_[index];
  return ZRT_OK;
}

// Walks the code column to learn which alert rows exist, then reads the other columns with one GET
// per row. The rows are kept, so the indexes given to Alert keep their meaning until the next
// count even if the printer's own table changes.
int32_t Session::CountAlerts(uint32_t* count) {
  *count = 0;
  alerts_.clear();
  if (!Bound()) return ZRT_ERR_FAILED;
  std::vector<std::pair<Oid, MibValue>> codes;
  if (!Column(oid::kPrtAlertEntry, oid::kAlertCode, &codes)) return ZRT_ERR_FAILED;
  for (const auto& row : codes) {
    if (row.first.size() != 2) continue;
    const Oid& idx = row.first;
    std::vector<MibValue> v;
    // Builds the object for one column of this row: entry, column, device, alert number.
    const auto col = [&](int c) { return Join(oid::kPrtAlertEntry, Oid{static_cast<uint32_t>(c), idx[0], idx[1]}); };
    if (!client_.Get({col(oid::kAlertSeverity), col(oid::kAlertGroup), col(oid::kAlertGroupIndex),
                      col(oid::kAlertLocation), col(oid::kAlertDescription)},
                     &v)) {
      return ZRT_ERR_FAILED;
    }
    // The code comes from the walk and the rest from the GET, by position. An alert that vanished
    // in between has values of kNone here.
    alerts_.push_back(MakeAlertRecord(v[0], v[1], v[2], v[3], row.second, v[4]));
  }
  *count = static_cast<uint32_t>(alerts_.size());
  return ZRT_OK;
}

int32_t Session::Alert(uint32_t index, STAT_ALERT_RECORD* record) const {
  if (index >= alerts_.size()) return ZRT_ERR_ARGUMENT;
  *record = alerts_[index];
  return ZRT_OK;
}

// Walks the job states, keeps the jobs whose state belongs to the requested list and reads their
// details. The states are tested first, so no GET is spent on a job of the other list. An unknown
// `list` still empties the kept jobs.
int32_t Session::CountJobs(int32_t list, uint32_t* count) {
  *count = 0;
  jobs_.clear();
  if (list != STAT_JOBS_ACTIVE && list != STAT_JOBS_COMPLETED) return ZRT_ERR_ARGUMENT;
  if (!Bound()) return ZRT_ERR_FAILED;
  std::vector<std::pair<Oid, MibValue>> states;
  if (!client_.Walk(ParseOid(oid::kJmJobState), kMaxTableRows, &states)) return ZRT_ERR_FAILED;
  for (const auto& row : states) {
    if (row.first.size() != 2 || !row.second.IsInteger()) continue;
    const int32_t state = row.second.Int(0);
    if (list == STAT_JOBS_ACTIVE ? !IsActiveJobState(state) : !IsCompletedJobState(state)) continue;
    const uint32_t set = row.first[0], job = row.first[1];
    // Attributes are indexed by job set, job, attribute type and instance. For set 1 and job 42
    // the suffix is 1, 42, the type, 1: the first value of that attribute.
    const auto attr = [&](const char* column, uint32_t type) { return Join(column, Oid{set, job, type, 1}); };
    std::vector<MibValue> v;
    // The order of these six objects is fixed by v[0] to v[5] below; an object inserted here
    // shifts the ones after it.
    if (!client_.Get({Join(oid::kJmJobOwner, Oid{set, job}), attr(oid::kJmAttrOctets, oid::kAttrJobName),
                      attr(oid::kJmAttrOctets, oid::kAttrJobAccountName),
                      attr(oid::kJmAttrInteger, oid::kAttrJobServiceTypes),
                      attr(oid::kJmAttrOctets, oid::kAttrJobSubmissionTime),
                      attr(oid::kJmAttrOctets, oid::kAttrJobCompletionTime)},
                     &v)) {
      return ZRT_ERR_FAILED;
    }
    JobColumns c;
    // The record carries the job number without its set. CancelJob takes that number and looks the
    // set up again.
    c.jobIndex = static_cast<int32_t>(job);
    c.state = row.second;
    c.owner = v[0];
    c.name = v[1];
    c.account = v[2];
    c.serviceTypes = v[3];
    c.submissionTime = v[4];
    c.completionTime = v[5];
    jobs_.push_back(MakeJobRecord(c));
  }
  *count = static_cast<uint32_t>(jobs_.size());
  return ZRT_OK;
}

int32_t Session::Job(uint32_t index, STAT_JOB_RECORD* record) const {
  if (index >= jobs_.size()) return ZRT_ERR_ARGUMENT;
  *record = jobs_[index];
  return ZRT_OK;
}

// Finds the input rows by their type column and reads the rest of each row with a single GET, so
// the sizes, levels and names of a tray come from one answer.
int32_t Session::CountTrays(uint32_t* count) {
  *count = 0;
  trays_.clear();
  if (!Bound()) return ZRT_ERR_FAILED;
  std::vector<std::pair<Oid, MibValue>> types;
  if (!Column(oid::kPrtInputEntry, oid::kInputType, &types)) return ZRT_ERR_FAILED;
  for (const auto& row : types) {
    if (row.first.size() != 2) continue;
    const Oid& idx = row.first;
    const auto col = [&](int c) { return Join(oid::kPrtInputEntry, Oid{static_cast<uint32_t>(c), idx[0], idx[1]}); };
    std::vector<MibValue> v;
    // Thirteen columns, matched by position to v[0] to v[12] below. The two lists must be changed
    // together, or a value lands in the wrong field without an error.
    if (!client_.Get({col(oid::kInputDimUnit), col(oid::kInputFeedDeclared), col(oid::kInputXFeedDeclared),
                      col(oid::kInputFeedChosen), col(oid::kInputXFeedChosen), col(oid::kInputCapacityUnit),
                      col(oid::kInputMaxCapacity), col(oid::kInputCurrentLevel), col(oid::kInputMediaName),
                      col(oid::kInputName), col(oid::kInputDescription), col(oid::kInputMediaType),
                      col(oid::kInputMediaColor)},
                     &v)) {
      return ZRT_ERR_FAILED;
    }
    InputRow r;
    r.type = row.second;
    r.dimUnit = v[0];
    r.feedDeclared = v[1];
    r.xFeedDeclared = v[2];
    r.feedChosen = v[3];
    r.xFeedChosen = v[4];
    r.capacityUnit = v[5];
    r.maxCapacity = v[6];
    r.currentLevel = v[7];
    r.mediaName = v[8];
    r.name = v[9];
    r.description = v[10];
    r.mediaType = v[11];
    r.mediaColor = v[12];
    trays_.push_back(MakeTrayRecord(r));
  }
  *count = static_cast<uint32_t>(trays_.size());
  return ZRT_OK;
}

int32_t Session::Tray(uint32_t index, STAT_TRAY_RECORD* record) const {
  if (index >= trays_.size()) return ZRT_ERR_ARGUMENT;
  *record = trays_[index];
  return ZRT_OK;
}

// Reads the toner rows of the supplies table. The colour lies in another table, so a toner that
// names a colorant costs a second GET.
int32_t Session::CountToners(uint32_t* count) {
  *count = 0;
  toners_.clear();
  if (!Bound()) return ZRT_ERR_FAILED;
  std::vector<std::pair<Oid, MibValue>> types;
  if (!Column(oid::kPrtSuppliesEntry, oid::kSupplyType, &types)) return ZRT_ERR_FAILED;
  for (const auto& row : types) {
    // Supplies of another type are skipped here, so the index given to Toner counts toners and not
    // rows of the printer's table.
    if (row.first.size() != 2 || row.second.Int(0) != kSupplyTypeToner) continue;
    const Oid& idx = row.first;
    const auto col = [&](int c) {
      return Join(oid::kPrtSuppliesEntry, Oid{static_cast<uint32_t>(c), idx[0], idx[1]});
    };
    std::vector<MibValue> v;
    if (!client_.Get({col(oid::kSupplyColorantIndex), col(oid::kSupplyDescription), col(oid::kSupplyMaxCapacity),
                      col(oid::kSupplyLevel)},
                     &v)) {
      return ZRT_ERR_FAILED;
    }
    std::string colour;
    const int32_t colorant = v[0].Int(0);
    // A colorant number of 0 or less refers to no colorant row, so the lookup is skipped and the
    // description serves instead.
    if (colorant > 0) {
      std::vector<MibValue> c;
      // The colorant row has the same device number as the supply: toner row {1, 3} with colorant
      // 2 reads colorant row {1, 2}.
      if (!client_.Get({Join(oid::kPrtColorantValue, Oid{idx[0], static_cast<uint32_t>(colorant)})}, &c)) {
        return ZRT_ERR_FAILED;
      }
      colour = c[0].Text();
    }
    // Also covers a colorant whose value is missing or empty.
    if (colour.empty()) colour = v[1].Text();
    toners_.push_back(MakeTonerRecord(static_cast<int32_t>(idx[1]), v[2], v[3], colour));
  }
  *count = static_cast<uint32_t>(toners_.size());
  return ZRT_OK;
}

int32_t Session::Toner(uint32_t index, STAT_TONER_RECORD* record) const {
  if (index >= toners_.size()) return ZRT_ERR_ARGUMENT;
  *record = toners_[index];
  return ZRT_OK;
}

// Cancels a job by writing the canceled state to its row in the job table. The number alone does
// not name the row, so the table is walked for its set; if two sets hold the same number, the
// first one listed is used.
int32_t Session::CancelJob(const std::string& jobId) {
  if (!Bound()) return ZRT_ERR_FAILED;
  // Ten digits are enough for 2147483647, the largest number accepted. The digit test comes first
  // because strtoul would take a sign or leading blanks.
  if (jobId.empty() || jobId.size() > 10 || jobId.find_first_not_of("0123456789") != std::string::npos) {
    return ZRT_ERR_ARGUMENT;
  }
  const unsigned long job = std::strtoul(jobId.c_str(), nullptr, 10);
  // Refuses what ten digits can still exceed, such as 9999999999, and 0, which is no job number.
  if (job == 0 || job > 0x7FFFFFFFul) return ZRT_ERR_ARGUMENT;
  // The job's set is the one the job table lists it in.
  std::vector<std::pair<Oid, MibValue>> states;
  if (!client_.Walk(ParseOid(oid::kJmJobState), kMaxTableRows, &states)) return ZRT_ERR_FAILED;
  for (const auto& row : states) {
    if (row.first.size() != 2 || row.first[1] != job) continue;
    // SNMPv3 writes with the session's own credential; community access
    // needs the write community that the caller configured.
    if (peer_.version != STAT_SNMP_V3 && writeCommunity_.empty()) return ZRT_ERR_FAILED;
    constexpr int32_t kJmCanceled = 7;
    // row.first holds the set and the job as walked, so the write goes to the very row that was
    // matched. ZRT_OK means that the agent accepted the write; the state is not read back.
    return client_.SetInteger(Join(oid::kJmJobState, row.first), kJmCanceled, writeCommunity_) ? ZRT_OK
                                                                                                : ZRT_ERR_FAILED;
  }
  return ZRT_ERR_ARGUMENT;  // no such job
}

}  // namespace zrt
