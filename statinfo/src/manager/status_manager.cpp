// The status manager: connects through the status library, rebuilds its
// lists on request and answers the data file's questions.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "bmp_reader.h"
#include "data_file.h"
#include "plugin_if.h"
#include "stat_strings.h"
#include "status_records.h"
#include "win/error.h"
#include "win/locale.h"
#include "win/registry.h"
#include "win/wingdi.h"

namespace statinfo {

namespace {

// Alerts and completed jobs the manager reads at most from one library
// answer: a printer that reports millions cannot exhaust memory or time.
constexpr uint32_t kMaxAlerts = 256;
constexpr uint32_t kMaxCompletedJobsRead = 1024;

constexpr const char* kDefaultReadCommunity = "public";

// The write community used when the caller gives none is a setting of the
// machine, never a built-in text.
std::string ConfiguredWriteCommunity() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Vantrel\\Harborline\\Client\\StatusInfo", 0, KEY_READ, &key) !=
      ERROR_SUCCESS) {
    return std::string();
  }
  WCHAR value[64] = {0};
  DWORD type = 0, size = sizeof(value) - sizeof(WCHAR);
  std::string out;
  if (RegQueryValueExW(key, u"WriteCommunity", nullptr, &type, reinterpret_cast<BYTE*>(value), &size) ==
          ERROR_SUCCESS &&
      type == REG_SZ) {
    char narrow[128];
    const int n = WideCharToMultiByte(CP_ACP, 0, value, -1, narrow, sizeof(narrow), nullptr, nullptr);
    if (n > 1) out.assign(narrow, static_cast<size_t>(n - 1));
  }
  RegCloseKey(key);
  return out;
}

template <typename Record, unsigned Capacity>
class CBDInfoList {
 public:
  virtual ~CBDInfoList() {}
  bool Add(const Record& r) {
    if (items_.size() >= Capacity) return false;
    pool_[items_.size()] = r;
    items_.push_back(&pool_[items_.size()]);
    return true;
  }
  void Clear() { items_.clear(); }
  uint32_t Count() const { return static_cast<uint32_t>(items_.size()); }
  Record* Get(uint32_t i) { return i < items_.size() ? items_[i] : nullptr; }
  bool Full() const { return items_.size() >= Capacity; }

 private:
  Record pool_[Capacity];
  std::vector<Record*> items_;
};

}  // namespace

// The three address tests of a connection, in the order IPv4, IPX, IPv6.
class CBDAddressOption {
 public:
  explicit CBDAddressOption(const char* text) {
    if (IsIPAddress(text)) {
      kind_ = 1;
    } else if (IsIPXAddress(text)) {
      kind_ = 2;
    } else if (IsIPv6Address(text)) {
      kind_ = 5;
    }
    if (kind_) text_ = text;
  }
  int kind() const { return kind_; }
  const std::string& text() const { return text_; }

  static bool IsIPAddress(const char* t) {
    if (!t) return false;
    unsigned a, b, c, d;
    char extra;
    if (std::sscanf(t, "%u.%u.%u.%u%c", &a, &b, &c, &d, &extra) != 4) return false;
    return a <= 255 && b <= 255 && c <= 255 && d <= 255;
  }
  static bool IsIPXAddress(const char* t) {
    if (!t) return false;
    char net[9] = {0}, node[13] = {0};
    char extra;
    if (std::sscanf(t, "%8[^:]:%12s%c", net, node, &extra) != 2) return false;
    if (std::strlen(net) != 8 || std::strlen(node) != 12) return false;
    for (const char* p : {static_cast<const char*>(net), static_cast<const char*>(node)}) {
      for (; *p; ++p) {
        if (!std::isxdigit(static_cast<unsigned char>(*p))) return false;
      }
    }
    return true;
  }
  // Two colons with something after the first: compressed forms as
  // "fe80::1" and "::1" are addresses too.
  static bool IsIPv6Address(const char* t) {
    if (!t) return false;
    const char* first = std::strchr(t, ':');
    return first && first[1] != '\0' && std::strchr(first + 1, ':') != nullptr;
  }

 private:
  int kind_ = 0;
  std::string text_;
};

class CBDDeviceStatusInfoManager : public IBDDeviceStatusInfoManager {
 public:
  void Release() override { delete this; }
  bool Create(const char* fileName) override { return plugin_.LoadDLL(fileName); }
  bool Destroy() override { return plugin_.UnloadDLL(); }
  int32_t CommandString(const char* command, const char* value, uint32_t* length) override {
    return STAT_MapResult(plugin_.CommandString(command, value, length));
  }
  int32_t Connect(const char* address, int32_t version, const STAT_SECURITY_BLOCK* security, const char* community,
                  uint32_t communityLength, uint32_t timeoutMs, uint32_t retries) override;
  void Disconnect() override { plugin_.UnInit(); }
  bool OpenDataFile(const char* path) override {
    CBDDataFile* f = STAT_DataFile();
    return f && f->Open(path);
  }
  bool CloseDataFile() override {
    if (CBDDataFile* f = STAT_DataFile()) f->Close();
    return false;
  }
  STAT_BITMAP GetImage(const char* name) override;
  int32_t Refresh(uint32_t bits) override;
  int32_t GetPrinterStatus() override { return printerStatus_; }
  uint32_t GetNumberOfAlertInfo() override { return static_cast<uint32_t>(alerts_.size()); }
  const char* GetAlertInfo(uint32_t i) override { return i < alerts_.size() ? alerts_[i]->c_str() : nullptr; }
  uint32_t GetNumberOfActiveJobInfo() override { return activeJobs_.Count(); }
  IBDActiveJobInfo* GetActiveJobInfo(uint32_t i) override { return activeJobs_.Get(i); }
  uint32_t GetNumberOfCompletedJobInfo() override { return completedJobs_.Count(); }
  IBDCompletedJobInfo* GetCompletedJobInfo(uint32_t i) override { return completedJobs_.Get(i); }
  uint32_t GetNumberOfPaperTrayInfo() override { return trays_.Count(); }
  IBDPaperTrayInfo* GetPaperTrayInfo(uint32_t i) override { return trays_.Get(i); }
  uint32_t GetNumberOfTonerInfo() override { return toners_.Count(); }
  IBDTonerInfo* GetTonerInfo(uint32_t i) override { return toners_.Get(i); }
  uint32_t GetNumberOfMachineName(const char* key) override {
    CBDDataFile* f = STAT_DataFile();
    return f && key ? f->GetNumberOfMachineName(key) : 0;
  }
  const char* GetMachineName(uint32_t index, const char* key) override {
    CBDDataFile* f = STAT_DataFile();
    const std::string* name = f && key ? f->GetMachineNameDisplayString(index, key) : nullptr;
    return name ? name->c_str() : "";
  }
  bool IsUseMachineNameSection() override { return STAT_DataFile() && STAT_DataFile()->IsUseMachineNameSection(); }
  bool IsUsePaperTypeSection() override { return STAT_DataFile() && STAT_DataFile()->IsUsePaperTypeSection(); }
  bool IsUsePaperColorSection() override { return STAT_DataFile() && STAT_DataFile()->IsUsePaperColorSection(); }
  bool CancelJob(const char* jobId) override { return jobId && plugin_.CancelJob(jobId) == 0; }
  bool GetPrinterName(char* buffer) override {
    if (buffer == nullptr) return false;
    if (plugin_.RefreshOptions() != 0) return false;
    return plugin_.GetOptionValueString("SysName", 0, buffer) == 0;
  }
  ~CBDDeviceStatusInfoManager() override { plugin_.UnloadDLL(); }

 private:
  void ClearAllInfo() {
    printerStatus_ = STAT_PRINTER_NO_STATUS;
    alerts_.clear();
    activeJobs_.Clear();
    completedJobs_.Clear();
    trays_.Clear();
    toners_.Clear();
  }
  int32_t RefreshAlertInfo();
  int32_t RefreshPrinterStatus();
  int32_t RefreshActiveJobInfo();
  int32_t RefreshCompletedJobInfo();
  int32_t RefreshPaperTrayInfo();
  int32_t RefreshTonerInfo();

  CBDInfoList<CBDTonerInfo, 64> toners_;
  std::vector<std::unique_ptr<std::string>> alerts_;
  CBDInfoList<CBDActiveJobInfo, 25> activeJobs_;
  CBDInfoList<CBDCompletedJobInfo, 25> completedJobs_;
  CBDInfoList<CBDPaperTrayInfo, 8> trays_;
  CBDPluginIF plugin_;
  int32_t printerStatus_ = STAT_PRINTER_NO_STATUS;
};

int32_t CBDDeviceStatusInfoManager::Connect(const char* address, int32_t version,
                                            const STAT_SECURITY_BLOCK* security, const char* community,
                                            uint32_t communityLength, uint32_t timeoutMs, uint32_t retries) {
  int32_t r = plugin_.Init();
  if (r != 0) return STAT_MapResult(r);
  const CBDAddressOption option(address);
  const int kind = option.kind();
  if (plugin_.mode() == kConnectBasic) {
    if (kind != 1 && kind != 2) {
      plugin_.UnInit();
      return STAT_RESULT_REFUSED;
    }
    r = plugin_.InitDevice(option.text().c_str(), kind, timeoutMs, retries);
  } else {
    if (kind == 0) {
      plugin_.UnInit();
      return STAT_RESULT_REFUSED;
    }
    const bool given = community != nullptr && *community != '\0';
    std::string read = given ? std::string(community) : std::string(kDefaultReadCommunity);
    uint32_t length = given ? communityLength : static_cast<uint32_t>(read.size() + 1);
    r = plugin_.CommandString("CmdSetCommunityGetOption", read.c_str(), &length);
    if (r == 0) {
      // A given community writes too; without one the write community is
      // the machine's setting, and none is sent when that is not set.
      const std::string write = given ? read : ConfiguredWriteCommunity();
      if (!write.empty()) {
        if (!given) length = static_cast<uint32_t>(write.size() + 1);
        r = plugin_.CommandString("CmdSetCommunityWrite", write.c_str(), &length);
      }
    }
    if (r == 0) {
      if (kind == 5 || version == STAT_SNMP_V3) {
        r = plugin_.InitDeviceEx(option.text().c_str(), kind, version, security, timeoutMs, retries);
      } else {
        r = plugin_.InitDevice(option.text().c_str(), kind, timeoutMs, retries);
      }
    }
  }
  if (r != 0) {
    plugin_.UnInit();
    return STAT_MapResult(r);
  }
  return STAT_RESULT_OK;
}

int32_t CBDDeviceStatusInfoManager::Refresh(uint32_t bits) {
  if (bits == 0) return STAT_RESULT_OK;
  int32_t r = STAT_MapResult(plugin_.RefreshOptions());
  struct Step {
    uint32_t bit;
    int32_t (CBDDeviceStatusInfoManager::*run)();
  };
  static const Step kSteps[] = {
      {STAT_REQUEST_ALERTS, &CBDDeviceStatusInfoManager::RefreshAlertInfo},
      {STAT_REQUEST_PRINTER_STATUS, &CBDDeviceStatusInfoManager::RefreshPrinterStatus},
      {STAT_REQUEST_ACTIVE_JOBS, &CBDDeviceStatusInfoManager::RefreshActiveJobInfo},
      {STAT_REQUEST_COMPLETED_JOBS, &CBDDeviceStatusInfoManager::RefreshCompletedJobInfo},
      {STAT_REQUEST_PAPER_TRAYS, &CBDDeviceStatusInfoManager::RefreshPaperTrayInfo},
      {STAT_REQUEST_TONERS, &CBDDeviceStatusInfoManager::RefreshTonerInfo},
  };
  for (const Step& s : kSteps) {
    if (r != 0) break;
    if (bits & s.bit) r = (this->*s.run)();
  }
  if (r != 0) ClearAllInfo();
  return r;
}

int32_t CBDDeviceStatusInfoManager::RefreshAlertInfo() {
  alerts_.clear();
  uint32_t count = 0;
  int32_t r = plugin_.GetNumberOfAlertInfo(&count);
  if (r != 0) return STAT_MapResult(r);
  CBDDataFile* file = STAT_DataFile();
  for (uint32_t i = 0; i < count && i < kMaxAlerts; ++i) {
    STAT_ALERT_RECORD record{};
    r = plugin_.GetAlertInfo(i, &record);
    if (r != 0) return STAT_MapResult(r);
    std::string text;
    if (file && file->GetAlertMessage(static_cast<uint16_t>(record.code >> 16),
                                      static_cast<uint16_t>(record.code & 0xFFFF), &text)) {
      alerts_.push_back(std::make_unique<std::string>(std::move(text)));
    }
  }
  return 0;
}

int32_t CBDDeviceStatusInfoManager::RefreshPrinterStatus() {
  printerStatus_ = STAT_PRINTER_NO_STATUS;
  uint32_t count = 0;
  int32_t r = plugin_.GetNumberOfDeviceInfo(&count);
  if (r != 0) return STAT_MapResult(r);
  STAT_DEVICE_RECORD device{};
  plugin_.GetDeviceInfo(0, &device);
  STAT_PRINTER_RECORD printer{};
  r = plugin_.GetPrinterInfo(&printer);
  if (r != 0) return STAT_MapResult(r);
  if (printer.state == 1) {
    printerStatus_ = device.status == 5 && (printer.conditions & 0x285Cu) ? STAT_PRINTER_NOT_READY : STAT_PRINTER_READY;
  } else if (printer.state == 5) {
    printerStatus_ = STAT_PRINTER_NOT_READY;
  } else {
    printerStatus_ = STAT_PRINTER_READY;
  }
  return 0;
}

int32_t CBDDeviceStatusInfoManager::RefreshActiveJobInfo() {
  activeJobs_.Clear();
  uint32_t count = 0;
  int32_t r = plugin_.GetNumberOfJobInfo(STAT_JOBS_ACTIVE, &count);
  if (r != 0) return STAT_MapResult(r);
  for (uint32_t i = count; i > 0 && !activeJobs_.Full(); --i) {
    STAT_JOB_RECORD job{};
    r = plugin_.GetJobInfo(i - 1, &job);
    if (r != 0) return STAT_MapResult(r);
    if (STAT_IsWantedJob(job)) activeJobs_.Add(CBDActiveJobInfo(job));
  }
  return 0;
}

int32_t CBDDeviceStatusInfoManager::RefreshCompletedJobInfo() {
  completedJobs_.Clear();
  uint32_t count = 0;
  int32_t r = plugin_.GetNumberOfJobInfo(STAT_JOBS_COMPLETED, &count);
  if (r != 0) return STAT_MapResult(r);
  const uint32_t n = std::min(count, kMaxCompletedJobsRead);
  struct Sorted {
    STAT_JOB_RECORD job;
    CBDTime time;
  };
  std::vector<Sorted> sorted;
  sorted.reserve(n);
  for (uint32_t j = 0; j < n; ++j) {
    Sorted s{};
    r = plugin_.GetJobInfo(j, &s.job);
    if (r != 0) return STAT_MapResult(r);
    if (!STAT_IsWantedJob(s.job)) continue;
    s.time.SetTime(s.job.completion);
    auto at = std::find_if(sorted.begin(), sorted.end(), [&](const Sorted& x) { return s.time.IsLaterThan(x.time); });
    sorted.insert(at, s);
  }
  for (const Sorted& s : sorted) {
    if (!completedJobs_.Add(CBDCompletedJobInfo(s.job))) break;
  }
  return 0;
}

int32_t CBDDeviceStatusInfoManager::RefreshPaperTrayInfo() {
  trays_.Clear();
  uint32_t count = 0;
  int32_t r = plugin_.GetNumberOfInputTrayInfo(&count);
  if (r != 0) return STAT_MapResult(r);
  count = std::min<uint32_t>(count, 8);
  for (uint32_t i = 0; i < count; ++i) {
    STAT_TRAY_RECORD tray{};
    r = plugin_.GetInputTrayInfo(i, &tray);
    if (r != 0) return STAT_MapResult(r);
    tray.name[sizeof(tray.name) - 1] = 0;
    if (tray.kind == STAT_TRAY_KIND_MANUAL) continue;
    trays_.Add(CBDPaperTrayInfo(tray));
  }
  return 0;
}

int32_t CBDDeviceStatusInfoManager::RefreshTonerInfo() {
  toners_.Clear();
  uint32_t count = 0;
  int32_t r = plugin_.GetNumberOfTonerInfo(&count);
  if (r != 0) return STAT_MapResult(r);
  count = std::min<uint32_t>(count, 64);
  for (uint32_t i = 0; i < count; ++i) {
    STAT_TONER_RECORD toner{};
    r = plugin_.GetTonerInfo(i, &toner);
    if (r != 0) return STAT_MapResult(r);
    toners_.Add(CBDTonerInfo(toner));
  }
  return 0;
}

STAT_BITMAP CBDDeviceStatusInfoManager::GetImage(const char* name) {
  CBDDataFile* file = STAT_DataFile();
  std::string bytes;
  BitmapView view;
  if (!file || !file->GetImageBytes(name, &bytes) || !STAT_CheckBitmap(bytes, &view)) return nullptr;
  // The picture is made in memory: no temporary file is ever written.
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 4 * static_cast<size_t>(view.colours));
  std::memcpy(info.data(), bytes.data() + view.infoOffset, sizeof(BITMAPINFOHEADER));
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biClrUsed = view.colours;
  if (view.colours) std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), bytes.data() + view.paletteOffset, 4 * view.colours);
  void* bits = nullptr;
  HGDIOBJ bitmap =
      CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) return nullptr;
  std::memcpy(bits, bytes.data() + view.bitsOffset, view.bitsSize);
  return bitmap;
}

}  // namespace statinfo

STATINFO_EXPORT IBDDeviceStatusInfoManager* CreateDeviceStatusInfoManager(void) {
  return new (std::nothrow) statinfo::CBDDeviceStatusInfoManager;
}
