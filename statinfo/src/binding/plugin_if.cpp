// Loading and calling the outside status library.
#include "plugin_if.h"

#include <cstring>
#include <new>

#include "stat_strings.h"
#include "win/locale.h"
#include "win/module.h"

namespace statinfo {

namespace {

// Entries 2 to 31 of the function table, in table order.
const char* const kFunctionNames[30] = {
    "ZRTInit",          "ZRTUnInit",          "ZRTCommandString",        "ZRTCommandInteger",
    "ZRTFindDeviceSNMP", "ZRTFindAddFilter",  "ZRTFindClearFilter",      "ZRTFindResetPosition",
    "ZRTGetDeviceNext", "ZRTInitDevice",      "ZRTInitDeviceEx",         "ZRTIsSupportedOID",
    "ZRTRefreshOptions", "ZRTGetOptionValueBoolean", "ZRTGetOptionValueInteger", "ZRTGetOptionValueUInteger",
    "ZRTGetOptionValueString", "ZRTTransportAvailable", "ZRTGetPrinterInfo", "ZRTGetNumberOfAlertInfo",
    "ZRTGetAlertInfo",  "ZRTGetNumberOfJobInfo", "ZRTGetJobInfo",         "ZRTGetNumberOfInputTrayInfo",
    "ZRTGetInputTrayInfo", "ZRTGetNumberOfTonerInfo", "ZRTGetTonerInfo", "ZRTCancelJob",
    "ZRTGetNumberOfDeviceInfo", "ZRTGetDeviceInfo",
};

enum Slot {
  kModule = 0, kSession = 1, kInit = 2, kUnInit = 3, kCommandString = 4,
  kInitDevice = 11, kInitDeviceEx = 12, kRefreshOptions = 14, kGetOptionValueString = 18,
  kGetPrinterInfo = 20, kGetNumberOfAlertInfo = 21, kGetAlertInfo = 22, kGetNumberOfJobInfo = 23,
  kGetJobInfo = 24, kGetNumberOfInputTrayInfo = 25, kGetInputTrayInfo = 26, kGetNumberOfTonerInfo = 27,
  kGetTonerInfo = 28, kCancelJob = 29, kGetNumberOfDeviceInfo = 30, kGetDeviceInfo = 31,
};

constexpr int32_t kNoEntry = -6;
constexpr int32_t kRefused = -2;

typedef int32_t (*InitFn)(void**);
typedef int32_t (*UnInitFn)(void*);
typedef int32_t (*CommandStringFn)(void*, const char*, const char*, uint32_t*);
typedef int32_t (*InitDeviceFn)(void*, const char*, int32_t, int32_t, int32_t);
typedef int32_t (*InitDeviceExFn)(void*, const char*, int32_t, int32_t, const STAT_SECURITY_BLOCK*, int32_t, int32_t);
typedef int32_t (*SessionFn)(void*);
typedef int32_t (*OptionStringFn)(void*, const char*, uint16_t, char*);
typedef int32_t (*PrinterInfoFn)(void*, STAT_PRINTER_RECORD*);
typedef int32_t (*CountFn)(void*, uint32_t*);
typedef int32_t (*JobCountFn)(void*, int32_t, uint32_t*);
typedef int32_t (*ItemFn)(void*, uint32_t, void*);
typedef int32_t (*TextFn)(void*, const char*);

bool IsBareName(const char* name) {
  if (name == nullptr || *name == '\0' || std::strlen(name) > 255) return false;
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  return std::strpbrk(name, "/\\:") == nullptr;
}

// The library's path in statinfo's own folder, as the layer names paths.
bool PathInOwnFolder(const char* name, std::u16string* path) {
  WCHAR own[1024];
  const DWORD n = GetModuleFileNameW(STAT_Module(), own, 1024);
  if (n == 0 || n >= 1024) return false;
  std::u16string folder(own, n);
  const size_t slash = folder.find_last_of(u"\\/");
  if (slash == std::u16string::npos) return false;
  folder.resize(slash + 1);
  WCHAR wide[512];
  const int w = MultiByteToWideChar(CP_ACP, 0, name, -1, wide, 512);
  if (w <= 0) return false;
  *path = folder + std::u16string(wide);
  return true;
}

}  // namespace

int32_t STAT_MapResult(int32_t r) {
  if (r == 0) return 0;
  if (r == 3) return -3;
  if (r == -1 || r == -2 || (r <= -4 && r >= -11)) return r;
  return -9999;
}

void STAT_LayoutFromName(const char* fileName, JobLayout* layout, ConnectMode* mode) {
  std::string base = fileName ? fileName : "";
  const size_t slash = base.find_last_of("\\/");
  if (slash != std::string::npos) base = base.substr(slash + 1);
  const size_t dot = base.find_last_of('.');
  if (dot != std::string::npos) base.resize(dot);
  const signed char c = base.empty() ? 0 : static_cast<signed char>(base.back());
  if (c == '3') {
    *layout = kLayoutOld;
    *mode = kConnectBasic;
  } else if (c < '4') {
    *layout = kLayoutNone;
    *mode = kConnectBasic;
  } else if (c == '4') {
    *layout = kLayoutCurrent;
    *mode = kConnectBasic;
  } else {
    *layout = kLayoutCurrent;
    *mode = kConnectExtended;
  }
}

void STAT_ConvertOldJob(const STAT_OLD_JOB_RECORD& old, STAT_JOB_RECORD* job) {
  *job = STAT_JOB_RECORD{};
  job->category = old.category;
  job->state = old.state;
  job->value12 = old.value8;
  job->value16 = old.value12;
  std::memcpy(job->jobName, old.jobName, sizeof(job->jobName));
  std::memcpy(job->owner, old.owner, sizeof(job->owner));
  std::memcpy(job->kind, old.kind, sizeof(job->kind));
  job->submission = old.submission;
  job->second = old.second;
  job->completion = old.completion;
}

CBDPluginIF::CBDPluginIF() : table_(new void*[32]()) {}

CBDPluginIF::~CBDPluginIF() {
  UnloadDLL();
  delete[] table_;
}

bool CBDPluginIF::LoadDLL(const char* fileName) {
  STAT_LayoutFromName(fileName, &layout_, &mode_);
  if (Loaded()) return false;
  std::u16string path;
  if (!IsBareName(fileName) || !PathInOwnFolder(fileName, &path)) return false;
  HMODULE module = LoadLibraryW(path.c_str());
  if (module == nullptr) return false;
  table_[kModule] = module;
  for (int i = 0; i < 30; ++i) {
    table_[2 + i] = reinterpret_cast<void*>(GetProcAddress(module, kFunctionNames[i]));
  }
  return true;
}

bool CBDPluginIF::UnloadDLL() {
  if (!Loaded()) return true;
  const BOOL freed = FreeLibrary(static_cast<HMODULE>(table_[kModule]));
  std::memset(table_, 0, 32 * sizeof(void*));
  return freed != FALSE;
}

int32_t CBDPluginIF::Init() {
  auto f = Entry<InitFn>(kInit);
  return f ? f(&table_[kSession]) : kNoEntry;
}

void CBDPluginIF::UnInit() {
  auto f = Entry<UnInitFn>(kUnInit);
  if (f && table_[kSession]) f(table_[kSession]);
  table_[kSession] = nullptr;
}

int32_t CBDPluginIF::CommandString(const char* command, const char* value, uint32_t* length) {
  auto f = Entry<CommandStringFn>(kCommandString);
  if (!f) return kNoEntry;
  if (command == nullptr || (std::strcmp(command, "CmdSetCommunityGetOption") != 0 &&
                             std::strcmp(command, "CmdSetCommunityFind") != 0 &&
                             std::strcmp(command, "CmdSetCommunityWrite") != 0)) {
    return kRefused;
  }
  return f(table_[kSession], command, value, length);
}

int32_t CBDPluginIF::InitDevice(const char* address, int32_t kind, uint32_t timeoutMs, uint32_t retries) {
  auto f = Entry<InitDeviceFn>(kInitDevice);
  if (!f) return kNoEntry;
  if (timeoutMs == 0) return kRefused;
  return f(table_[kSession], address, kind, static_cast<int32_t>(timeoutMs), static_cast<int32_t>(retries));
}

int32_t CBDPluginIF::InitDeviceEx(const char* address, int32_t kind, int32_t version,
                                  const STAT_SECURITY_BLOCK* security, uint32_t timeoutMs, uint32_t retries) {
  auto f = Entry<InitDeviceExFn>(kInitDeviceEx);
  if (!f) return kNoEntry;
  if (timeoutMs == 0) return kRefused;
  STAT_SECURITY_BLOCK copy{};
  if (security) copy = *security;
  const int32_t r = f(table_[kSession], address, kind, version, &copy, static_cast<int32_t>(timeoutMs),
                      static_cast<int32_t>(retries));
  // The pass phrases leave no copy behind.
  volatile char* p = reinterpret_cast<volatile char*>(&copy);
  for (size_t i = 0; i < sizeof(copy); ++i) p[i] = 0;
  return r;
}

int32_t CBDPluginIF::RefreshOptions() {
  auto f = Entry<SessionFn>(kRefreshOptions);
  return f ? f(table_[kSession]) : kNoEntry;
}

int32_t CBDPluginIF::GetOptionValueString(const char* name, uint16_t index, char* buffer) {
  auto f = Entry<OptionStringFn>(kGetOptionValueString);
  return f ? f(table_[kSession], name, index, buffer) : kNoEntry;
}

int32_t CBDPluginIF::GetPrinterInfo(STAT_PRINTER_RECORD* record) {
  auto f = Entry<PrinterInfoFn>(kGetPrinterInfo);
  return f ? f(table_[kSession], record) : kNoEntry;
}

#define STAT_COUNT_WRAPPER(METHOD, SLOT)                    \
  int32_t CBDPluginIF::METHOD(uint32_t* count) {            \
    auto f = Entry<CountFn>(SLOT);                          \
    return f ? f(table_[kSession], count) : kNoEntry;       \
  }
#define STAT_ITEM_WRAPPER(METHOD, SLOT, RECORD)                         \
  int32_t CBDPluginIF::METHOD(uint32_t index, RECORD* record) {         \
    auto f = Entry<ItemFn>(SLOT);                                       \
    return f ? f(table_[kSession], index, record) : kNoEntry;           \
  }

STAT_COUNT_WRAPPER(GetNumberOfAlertInfo, kGetNumberOfAlertInfo)
STAT_ITEM_WRAPPER(GetAlertInfo, kGetAlertInfo, STAT_ALERT_RECORD)
STAT_COUNT_WRAPPER(GetNumberOfInputTrayInfo, kGetNumberOfInputTrayInfo)
STAT_ITEM_WRAPPER(GetInputTrayInfo, kGetInputTrayInfo, STAT_TRAY_RECORD)
STAT_COUNT_WRAPPER(GetNumberOfTonerInfo, kGetNumberOfTonerInfo)
STAT_ITEM_WRAPPER(GetTonerInfo, kGetTonerInfo, STAT_TONER_RECORD)
STAT_COUNT_WRAPPER(GetNumberOfDeviceInfo, kGetNumberOfDeviceInfo)
STAT_ITEM_WRAPPER(GetDeviceInfo, kGetDeviceInfo, STAT_DEVICE_RECORD)

int32_t CBDPluginIF::GetNumberOfJobInfo(int32_t list, uint32_t* count) {
  auto f = Entry<JobCountFn>(kGetNumberOfJobInfo);
  return f ? f(table_[kSession], list, count) : kNoEntry;
}

int32_t CBDPluginIF::GetJobInfo(uint32_t index, STAT_JOB_RECORD* record) {
  auto f = Entry<ItemFn>(kGetJobInfo);
  if (!f) return kNoEntry;
  if (layout_ == kLayoutCurrent) return f(table_[kSession], index, record);
  if (layout_ == kLayoutOld) {
    STAT_OLD_JOB_RECORD old{};
    const int32_t r = f(table_[kSession], index, &old);
    if (r == 0) STAT_ConvertOldJob(old, record);
    return r;
  }
  return 0;
}

int32_t CBDPluginIF::CancelJob(const char* jobId) {
  auto f = Entry<TextFn>(kCancelJob);
  return f ? f(table_[kSession], jobId) : kNoEntry;
}

}  // namespace statinfo
