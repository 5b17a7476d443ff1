/*
 * Finds a printer from a port name or a given address, connects to it through the status library
 * and answers option queries from the open session. SelectDevice tries the known addresses through
 * Probe and opens the search wizard when modes 1 and 2 reach no printer. Slow work runs on a
 * worker thread behind a modal dialog, and its result enters the device object under the worker's
 * publish lock, unless the job was cancelled or timed out. A worker whose thread outlives its
 * dialog is kept and joined when the device object is destroyed. Attributes shape later
 * connections and searches, so callers set them before SelectDevice.
 */
#include "adc_device.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "credential.h"
#include "wizard/adc_wizard.h"
#include "plat/sysroot.h"
#include "plat/ui_script.h"
#include "win/file.h"
#include "win/locale.h"
#include "win/sync.h"
#include "win/wingdi.h"
#include "win/winuser.h"

namespace devprobe {
namespace {

constexpr size_t kMaxExcludeFilters = 256;

// Null becomes an empty string, and a longer text keeps its first max bytes.
std::string Cut(const char* text, size_t max) {
  if (!text) return std::string();
  std::string s = text;
  if (s.size() > max) s.resize(max);
  return s;
}

// The buffer must hold max + 1 bytes, which for the default is the 256 bytes that the string
// getter promises.
void CopyOut(char* out, const std::string& text, size_t max = 255) {
  const size_t n = std::min(text.size(), max);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

}  // namespace

bool IsNumericAddress(const char* text) {
  if (!text) return true;
  if (std::strchr(text, ':')) return true;
  if (!*text) return false;
  int dots = 0;
  for (const char* p = text; *p; ++p) {
    if (*p == '.') ++dots;
    else if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  }
  return dots == 3;
}

// Kind 5 stands for addresses with a colon and 1 for the rest, null included. These are the same
// numbers that TransportAvailable and the search passes use.
int32_t AddressKind(const char* text) { return text && std::strchr(text, ':') ? 5 : 1; }

CAdcDevice::CAdcDevice(const char* addressLibrary, const char* statusLibrary)
    : tools_(GetUserDefaultUILanguage()), address_(addressLibrary), status_(statusLibrary) {}

CAdcDevice::~CAdcDevice() {
  // Retained workers first: each waits for its thread, which may still use
  // the libraries below.
  delete retained_;
  retained_ = nullptr;
  // The session must end while the status library is still loaded, because UnInit calls into it.
  if (session_) status_.UnInit(session_);
  session_ = nullptr;
  status_.Unload();
  address_.Unload();
}

// Turns the status library's last result into the codes of the exports, for example -5 into 3 for
// an unknown name. It reads the result of the latest call, so no other library call may come
// between that call and this one.
int32_t CAdcDevice::MapResult() const {
  switch (status_.lastResult()) {
    case 0: return 0;
    case -2: return 2;
    case -5: return 3;
    case 3: return 6;
    default: return 1;
  }
}

// Both pointers must be non-null. Values are copied out with memcpy, so the caller's memory needs
// no particular alignment.
int32_t CAdcDevice::SetAttribute(const char* name, const void* value) {
  const std::string n = name;
  auto i32 = [value] { int32_t v; std::memcpy(&v, value, sizeof v); return v; };
  auto u32 = [value] { uint32_t v; std::memcpy(&v, value, sizeof v); return v; };
  if (n == "_DEVPROBE_LangId") {
    uint16_t language;
    std::memcpy(&language, value, sizeof language);
    tools_.set_language(language);
  } else if (n == "_DEVPROBE_UiTimeout") {
    // The caller gives seconds and the field holds milliseconds: 30 becomes 30000. A value of 0
    // means that the dialog starts no timer.
    uiTimeoutMs_ = static_cast<uint32_t>(i32()) * 1000u;
  } else if (n == "_DEVPROBE_FindTimeout") {
    searchTimeoutMs_ = static_cast<uint32_t>(i32()) * 1000u;
  } else if (n == "_DEVPROBE_FindRetries") {
    searchRetries_ = u32();
  } else if (n == "_DEVPROBE_RetrTimeout") {
    retrievalTimeoutMs_ = static_cast<uint32_t>(i32()) * 1000u;
  } else if (n == "_DEVPROBE_RetrRetries") {
    retrievalRetries_ = u32();
  } else if (n == "_DEVPROBE_Mode") {
    std::memcpy(&mode_, value, sizeof mode_);
  } else if (n == "_DEVPROBE_EWSTryAddress") {
    tryAddress_ = Cut(static_cast<const char*>(value), 41);
  } else if (n == "_DEVPROBE_CommunityName") {
    // Longer names do not fit the library's 33-byte community field.
    community_ = Cut(static_cast<const char*>(value), 32);
    communityGiven_ = true;
  } else if (n == "_DEVPROBE_SNMPVersion") {
    const int32_t v = i32();
    // A value of 0 changes nothing, so Connect may still try both versions. The value 2 fixes
    // version code 2, and another non-zero value fixes code 0.
    if (v != 0) {
      versionCode_ = v == 2 ? 2 : 0;
      versionFixed_ = true;
    }
  } else if (n == "_DEVPROBE_ExcludeFilter") {
    // Filters beyond the 256th are left out; the rest are kept.
    if (excludeFilters_.size() < kMaxExcludeFilters)
      excludeFilters_.push_back(Cut(static_cast<const char*>(value), 255));
  } else {
    return 3;
  }
  return 0;
}

int32_t CAdcDevice::GetBoolean(const char* name, uint16_t index, BOOL* value) {
  if (!session_) return 7;
  status_.GetOptionBoolean(session_, name, index, value);
  return MapResult();
}

int32_t CAdcDevice::GetInteger(const char* name, uint16_t index, int32_t* value) {
  // Answered without a session, because the version is kept in the object: code 2 is reported as 2
  // and code 0 as 1.
  if (std::strcmp(name, "_DEVPROBE_SNMPVersion") == 0) {
    *value = versionCode_ == 2 ? 2 : 1;
    return 0;
  }
  if (!session_) return 7;
  status_.GetOptionInteger(session_, name, index, value);
  return MapResult();
}

int32_t CAdcDevice::GetUInteger(const char* name, uint16_t index, uint32_t* value) {
  if (!session_) return 7;
  status_.GetOptionUInteger(session_, name, index, value);
  return MapResult();
}

int32_t CAdcDevice::GetString(const char* name, uint16_t index, char* value) {
  if (!session_) return 7;
  const std::string n = name;
  if (n == "_DEVPROBE_NetworkAddress") {
    std::string a = connectedAddress_;
    // In mode 2 an address with a colon is put in brackets without its zone, so fe80::1%eth0
    // becomes [fe80::1].
    if (a.find(':') != std::string::npos && mode_ == 2) {
      a = "[" + a.substr(0, a.find('%')) + "]";
    }
    CopyOut(value, a);
    return 0;
  }
  if (n == "_DEVPROBE_HostName") {
    return ReadHostName(session_, transport_, value) ? 0 : MapResult();
  }
  if (n == "_DEVPROBE_CommunityName") {
    CopyOut(value, community_);
    return 0;
  }
  if (n == "_DEVPROBE_MediaColor") {
    // The count is asked for before the first tray record is read. A failed query leaves the flag
    // clear, so the next call asks again.
    if (!traysAsked_) {
      uint32_t count = 0;
      if (status_.GetNumberOfInputTrayInfo(session_, &count) != 0) return MapResult();
      traysAsked_ = true;
    }
    STAT_TRAY_RECORD record{};
    if (status_.GetInputTrayInfo(session_, index, &record) != 0) return MapResult();
    // The field may come back filled to its last byte; without this NUL, making a string from it
    // would read past its end.
    record.paperColor[sizeof(record.paperColor) - 1] = '\0';
    CopyOut(value, record.paperColor);
    return 0;
  }
  status_.GetOptionString(session_, name, index, value);
  return MapResult();
}

int32_t CAdcDevice::GetTrayCount(uint32_t* count) {
  return status_.GetNumberOfInputTrayInfo(session_, count) == 0 ? 0 : MapResult();
}

int32_t CAdcDevice::GetTray(uint32_t index, STAT_TRAY_RECORD* record) {
  return status_.GetInputTrayInfo(session_, static_cast<uint16_t>(index), record) == 0 ? 0 : MapResult();
}

// Errors also set the code that SelectDevice returns when the wizard could not run: 4003 gives 1,
// 4004 gives 6, and 4005 and 4006 give 5. Warnings leave it alone.
void CAdcDevice::Message(HWND owner, int32_t id, bool error) {
  tools_.MessageBoxById(owner, static_cast<UINT>(id), error ? 4002 : 4001,
                        MB_OK | MB_SETFOREGROUND | (error ? MB_ICONERROR : MB_ICONWARNING));
  if (!error) return;
  if (id == 4003) lastError_ = 1;
  else if (id == 4004) lastError_ = 6;
  else if (id == 4005 || id == 4006) lastError_ = 5;
}

void CAdcDevice::ShowWarningText(HWND owner, int32_t id, const std::string& argument) {
  tools_.MessageBoxFormatted(owner, static_cast<UINT>(id), 4001, MB_OK | MB_SETFOREGROUND | MB_ICONWARNING,
                             argument.c_str());
}

// ---- selection and connection ----

int32_t CAdcDevice::SelectDevice(HWND owner, const char* port, const char* display, const char* modelFilter) {
  portName_ = Cut(port, 254);
  displayName_ = Cut(display, 254);
  modelFilter_ = Cut(modelFilter, 254);
  // The mode is tested first, so a wrong one fails without loading the library.
  if ((mode_ != 1 && mode_ != 2 && mode_ != 3) || !status_.Load()) {
    Message(nullptr, 4003, true);
    return 1;
  }
  int32_t result = 1;
  char address[48] = {0};
  if (mode_ == 1) {
    if (status_.TransportAvailable(1) || status_.TransportAvailable(5)) {
      transport_ = 1;
    } else if (status_.TransportAvailable(2)) {
      transport_ = 2;
    } else {
      Message(nullptr, 4005, true);
      return 5;
    }
    // A kind of 0 means that the port led to no address; the result then stays 1 and the wizard
    // follows. The message id of -1 keeps a failed probe quiet, since the user still gets that
    // second chance.
    const int32_t kind = address_.AddressFromPort(portName_.c_str(), address, sizeof(address));
    if (kind != 0) result = Probe(nullptr, address, kind, -1) ? 0 : 1;
  } else if (mode_ == 2) {
    if (!status_.TransportAvailable(1) && !status_.TransportAvailable(5)) {
      Message(nullptr, 4006, true);
      return 5;
    }
    transport_ = 1;
    // The port's own address comes first and the caller's address is tried only if that fails.
    // Kind 1 is a starting value that Probe changes to 5 for an address with a colon.
    if (address_.IPAddressFromPort(portName_.c_str(), address, sizeof(address)) != 0 &&
        Probe(nullptr, address, 1, -1)) {
      result = 0;
    } else if (!tryAddress_.empty() && IsNumericAddress(tryAddress_.c_str()) &&
               Probe(nullptr, tryAddress_.c_str(), 1, -1)) {
      result = 0;
    }
  } else {
    // Mode 3 shows neither the worker dialog nor the wizard: Probe connects on the calling thread,
    // and a failure goes straight back.
    if (tryAddress_.empty() || !IsNumericAddress(tryAddress_.c_str())) return 1;
    return Probe(nullptr, tryAddress_.c_str(), transport_, -1) ? 0 : 1;
  }
  if (result != 1) return result;
  // The port led to no printer: the user searches or types the address.
  CAdcWizardUI wizard(this);
  const INT_PTR shown = wizard.DoModal(owner);
  if (!wizard.built()) return 6;
  // A sheet that could not run is a failure even when no message set the
  // last error code.
  if (shown < 0) return lastError_ != 0 ? lastError_ : 1;
  return 0;
}

bool CAdcDevice::Probe(HWND owner, const char* address, int32_t kind, int32_t messageId) {
  std::string target;
  if (IsNumericAddress(address)) {
    target = address ? address : "";
    if (kind == 1 || kind == 5) kind = AddressKind(address);
  } else {
    char resolved[256] = {0};
    const int32_t k = address && *address ? address_.AddressFromPort(address, resolved, sizeof(resolved)) : 0;
    if (k == 0) {
      target = "0.0.0.0";
      kind = 1;
    } else {
      target = resolved;
      kind = (k == 1 || k == 5) ? AddressKind(resolved) : k;
    }
  }
  if (mode_ == 3) return Connect(nullptr, target.c_str(), kind) == 0;
  CInfoRetriever* worker = new (std::nothrow) CInfoRetriever(this, target, kind);
  if (!worker) {
    Message(owner, 4004, true);
    return false;
  }
  const bool ok = RunJob(worker, owner, messageId) == 0;
  // The worker cannot simply be deleted here: after a time-out or cancel its thread may still be
  // connecting, and the destructor would wait for it.
  RetainWorker(worker);
  return ok;
}

// Shows the worker's dialog and turns its result into messages and the last error code. The worker
// stays the caller's to retain or delete.
int32_t CAdcDevice::RunJob(CWorkerThread* worker, HWND owner, int32_t messageId) {
  {
    std::lock_guard<std::mutex> hold(runningLock_);
    running_ = worker;
  }
  // The lock is not held while the dialog runs; otherwise CancelRunningJob would block until the
  // job was over.
  const int32_t result = worker->RunDialog(owner);
  {
    // Cleared before returning, because the caller may delete the worker next.
    std::lock_guard<std::mutex> hold(runningLock_);
    running_ = nullptr;
  }
  // The dialog itself told of a missing template.
  if (worker->templateMissing()) lastError_ = 1;
  else HandleResult(owner, result, messageId);
  return result;
}

void CAdcDevice::CancelRunningJob() {
  // Holding the lock during Cancel keeps the worker alive: RunJob needs the same lock to clear
  // running_ before its caller can delete it.
  std::lock_guard<std::mutex> hold(runningLock_);
  if (running_) running_->Cancel();
}

// Sorts the results of a job: -2 is a cancel, -3 a time-out, -5 an empty search and -6 a failed
// connection. For the last three, an id above 0 picks the warning, 0 warns with the display name,
// and a negative id says nothing. Those three leave lastError_ as it was unless they bring up an
// error message, which they do not.
void CAdcDevice::HandleResult(HWND owner, int32_t result, int32_t messageId) {
  switch (result) {
    case 0: lastError_ = 0; break;
    case -2: lastError_ = 4; break;
    case -3:
    case -5:
    case -6:
      if (messageId > 0) Message(owner, messageId, false);
      else if (messageId == 0) ShowWarningText(owner, 4103, displayName_);
      break;
    case -4: Message(owner, 4004, true); break;
    default: Message(owner, 4003, true); break;
  }
}

// Takes over the worker. One that still runs goes to the head of the retained list, which the
// destructor of the device object frees; a finished one is deleted at once.
void CAdcDevice::RetainWorker(CWorkerThread* worker) {
  if (worker->IsRunning()) {
    worker->next = retained_;
    retained_ = worker;
    ++retainedCount_;
  } else {
    delete worker;
  }
}

size_t CAdcDevice::retainedWorkers() const { return retainedCount_; }

bool CAdcDevice::SendCommunityCommand(ZrtSession session, const char* command) {
  char buffer[33] = {0};
  // Without a community of its own the object sends the usual default. The buffer takes at most 32
  // bytes, so the zero in its last place always ends the text.
  const std::string& c = community_.empty() ? std::string("public") : community_;
  std::memcpy(buffer, c.data(), std::min<size_t>(c.size(), 32));
  uint32_t size = 33;
  const bool ok = status_.CommandString(session, command, buffer, &size) == 0;
  // The community stays in no buffer longer than the call.
  std::memset(buffer, 0, sizeof(buffer));
  return ok;
}

// The credential is loaded again on each call. The namespace has to be written out because the
// member of the same name would hide the free function.
void CAdcDevice::FillSecurityBlock() { devprobe::FillSecurityBlock(LoadCredential(), &security_); }

// Opens a session and stores it in the object only after every check has passed. Returns 0, -1
// when no session could be made, -2 when cancelled and -6 when the printer did not answer or does
// not fit. Without a worker it runs on the caller's own thread and skips the cancel checks.
int32_t CAdcDevice::Connect(CWorkerThread* worker, const char* address, int32_t kind) {
  if (worker) {
    // A worker given up by its caller touches the device object no more.
    std::lock_guard<std::mutex> hold(worker->publishLock());
    // The dialog sets the cancel flag under this same lock, so once it has done so this thread can
    // no longer end the session in use.
    if (worker->Cancelled()) return -2;
    if (session_) status_.UnInit(session_);
    session_ = nullptr;
  } else if (session_) {
    status_.UnInit(session_);
    session_ = nullptr;
  }
  ZrtSession session = nullptr;
  if (status_.Init(&session) != 0) return -1;
  // Kinds 1 and 5 are decided afresh from the address text, while other kinds pass through
  // unchanged.
  if (kind == 1 || kind == 5) kind = address ? AddressKind(address) : 0;
  // Failures after Init leave through this helper, since the new session is not yet stored
  // anywhere that would end it later.
  auto fail = [&](int32_t code) {
    status_.UnInit(session);
    return code;
  };
  bool connected = false;
  int32_t version = 0;
  // With no fixed version, code 0 is tried first and 2 after it. Fixed to 2, this block is
  // skipped; fixed to 0, the next one is.
  if (!versionFixed_ || versionCode_ == 0) {
    if (communityGiven_ && !SendCommunityCommand(session, "CmdSetCommunityGetOption")) return fail(-6);
    connected = status_.InitDeviceEx(session, address, kind, 0, security_, retrievalTimeoutMs_,
                                     retrievalRetries_) == 0;
  }
  if (!connected && (!versionFixed_ || versionCode_ == 2)) {
    FillSecurityBlock();
    connected = status_.InitDeviceEx(session, address, kind, 2, security_, retrievalTimeoutMs_,
                                     retrievalRetries_) == 0;
    if (connected) version = 2;
  }
  if (!connected) return fail(-6);
  // A printer that answers but does not match the model filter is given up, just like one that
  // does not answer.
  if (!status_.IsSupportedOID(session, modelFilter_.c_str())) return fail(-6);
  if (mode_ == 1 && status_.RefreshOptions(session) != 0) return fail(-6);
  auto publish = [&] {
    transport_ = kind;
    session_ = session;
    connectedAddress_ = Cut(address, 253);
    versionCode_ = version;
    return 0;
  };
  if (!worker) return publish();
  // The lock is taken again only now, so a cancel never waits for the network calls above. A
  // cancel that came meanwhile drops the new session instead of storing it.
  std::lock_guard<std::mutex> hold(worker->publishLock());
  if (worker->Cancelled()) return fail(-2);
  return publish();
}

// ---- search ----

int32_t CAdcDevice::SearchPrinters(CWorkerThread* worker, const char* address, int32_t protocol, FoundList* list) {
  // The search has a session of its own, so a printer that is already connected stays connected.
  // Returns 0 when something was listed, -5 when nothing was and -2 after a cancel.
  ZrtSession session = nullptr;
  if (status_.Init(&session) != 0) return -1;
  status_.FindClearFilter(session);
  status_.FindAddFilter(session, modelFilter_.c_str());
  if (!excludeFilters_.empty()) {
    status_.FindClearExcludeFilter(session);
    for (const std::string& f : excludeFilters_) status_.FindExcludeFilter(session, f.c_str());
  }
  if (communityGiven_ && !SendCommunityCommand(session, "CmdSetCommunityFind")) {
    status_.UnInit(session);
    return -6;
  }
  FillSecurityBlock();
  // Each row is a transport and a version, and a transport of 0 ends the table. The second table
  // runs 5 with versions 0 and 2, then 1 with versions 0 and 2.
  static const int32_t kIpx[][2] = {{2, 0}, {2, 2}, {0, 0}};
  static const int32_t kIp[][2] = {{5, 0}, {5, 2}, {1, 0}, {1, 2}, {0, 0}};
  const int32_t(*passes)[2] = protocol == 2 ? kIpx : kIp;
  int32_t count = 0;
  bool stopped = false;
  for (int i = 0; passes[i][0] != 0; ++i) {
    count = SearchPass(session, address, passes[i][0], passes[i][1], worker, list, count);
    // The flag is looked at between passes, so a cancelled search stops after the pass under way.
    if (worker && worker->Cancelled()) {
      stopped = true;
      break;
    }
  }
  status_.UnInit(session);
  if (!stopped && count > 0) return 0;
  return worker && worker->Cancelled() ? -2 : -5;
}

int32_t CAdcDevice::SearchPass(ZrtSession session, const char* address, int32_t transport, int32_t version,
                               CWorkerThread* worker, FoundList* list, int32_t count) {
  const char* target = address;
  if (transport == 5) {
    // This pass is for the broadcast search alone. IPv6 has no broadcast, so the all-nodes
    // multicast address takes its place; a search for one given address skips the pass.
    if (!status_.TransportAvailable(5) || std::strcmp(address, "255.255.255.255") != 0) return count;
    if (status_.TransportAvailable(1)) searchTimeoutMs_ = 1000;
    target = "ff02::1";
  } else if (!status_.TransportAvailable(1)) {
    return count;
  }
  uint32_t found = 0;
  status_.FindDeviceSNMPEx(session, target, transport, version, security_, searchTimeoutMs_, searchRetries_, &found);
  if (status_.lastResult() != 0 || found == 0) return count;
  return ListFoundPrinters(session, transport, version, worker, list, count);
}

int32_t CAdcDevice::ListFoundPrinters(ZrtSession session, int32_t transport, int32_t version,
                                      CWorkerThread* worker, FoundList* list, int32_t count) {
  char address[48], name[256], description[256], objectId[256];
  while (status_.GetDeviceNext(session, address, name, description, objectId)) {
    address[sizeof(address) - 1] = '\0';
    char printerName[256] = {0};
    // A printer whose name cannot be read is left out, and the walk goes on with the next one.
    if (!ReadFoundPrinterName(address, transport, version, printerName) || status_.lastResult() != 0) continue;
    const std::string entry = std::string(address) + "\t" + printerName;
    // A search given up by its caller adds nothing to a list it may free.
    std::unique_lock<std::mutex> hold;
    // The lock is taken anew for each entry and not for the whole walk, so a cancel can get in
    // between two printers. Without a worker the guard stays empty.
    if (worker) hold = std::unique_lock<std::mutex>(worker->publishLock());
    if (worker && worker->Cancelled()) break;
    // A printer that answers in several passes is listed once, with the version of the pass that
    // found it first.
    if (list && !list->HasPrefix(entry)) {
      list->Add(entry, version);
      ++count;
    }
  }
  return count;
}

// Uses a second session, because the caller's session is in the middle of its walk through the
// found devices. The results of connecting and refreshing are not looked at; reading the name
// decides success.
bool CAdcDevice::ReadFoundPrinterName(const char* address, int32_t transport, int32_t version, char* name) {
  ZrtSession session = nullptr;
  if (status_.Init(&session) != 0) return false;
  bool ok = false;
  if (!communityGiven_ || SendCommunityCommand(session, "CmdSetCommunityGetOption")) {
    status_.InitDeviceEx(session, address, transport, version, security_, retrievalTimeoutMs_, retrievalRetries_);
    status_.RefreshOptions(session);
    ok = ReadHostName(session, transport, name);
  }
  status_.UnInit(session);
  return ok;
}

// The option that holds the name depends on the transport. The buffers passed in have 256 bytes.
bool CAdcDevice::ReadHostName(ZrtSession session, int32_t transport, char* name) {
  const char* option = (transport == 1 || transport == 5) ? "SysName" : "NetWareSAPUnitName";
  return status_.GetOptionString(session, option, 0, name) == 0;
}

// ---- workers ----

CWorkerThread::~CWorkerThread() {
  // Deleting the head of the retained list frees the whole chain, since each worker deletes its
  // successor before joining its own thread.
  delete next;
  JoinThread();
}

// May be called repeatedly: the handle is null after the first join. The destructors of the
// derived classes and of the base rely on this.
void CWorkerThread::JoinThread() {
  if (!thread_) return;
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
  thread_ = nullptr;
}

DWORD WINAPI CWorkerThread::ThreadRoutine(LPVOID self) {
  auto* w = static_cast<CWorkerThread*>(self);
  const int32_t result = w->Job();
  // Sent, not posted: the dialog ends before this thread goes on. A dialog
  // already gone (time-out, cancel) hears nothing; one that is ending stops
  // taking messages, so the send gives up in short steps rather than wait
  // on a thread that will soon wait for this one.
  while (HWND dialog = w->dialog_.load()) {
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutW(dialog, kDone, 0, static_cast<LPARAM>(result), SMTO_NORMAL, 50, &answer)) break;
    if (!IsWindow(dialog)) break;
  }
  // Set after the last use of the dialog. From here on RetainWorker may delete the worker, and the
  // join in the destructor still waits for the return below.
  w->finished_ = true;
  return static_cast<DWORD>(result);
}

bool CWorkerThread::StartThread() {
  if (!thread_) {
    thread_ = CreateThread(nullptr, 0, &CWorkerThread::ThreadRoutine, this, 0, nullptr);
  }
  return thread_ != nullptr;
}

int32_t CWorkerThread::RunDialog(HWND owner) {
  const INT_PTR result = DoModal(&device_->tools(), owner);
  dialog_ = nullptr;
  return static_cast<int32_t>(result);
}

INT_PTR CWorkerThread::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const uint32_t timeout = device_->uiTimeoutMs();
  switch (message) {
    case WM_INITDIALOG:
      // The object's address serves as the timer id, which lets WM_TIMER ignore timers that are
      // not its own.
      if (timeout != 0) SetTimer(window_, reinterpret_cast<UINT_PTR>(this), timeout, nullptr);
      // Must be set before the thread starts: a job that ended at once would otherwise find no
      // dialog to tell, and the dialog would stay open.
      dialog_ = window_;
      // The dialog waits for the worker's message, not for the user alone.
      plat::ui::HoldModalLoop(window_, TRUE);
      if (!StartThread()) {
        EndDialog(window_, -1);
        return 0;
      }
      return 1;
    case WM_COMMAND:
      if (LOWORD(wParam) != IDCANCEL) return 0;
      {
        // Taking the lock lets a store already under way finish first. Once the flag is set, the
        // job can no longer publish.
        std::lock_guard<std::mutex> hold(publish_);
        cancelled_ = true;
      }
      EndDialog(window_, -2);
      return 1;
    case WM_TIMER:
      if (wParam != reinterpret_cast<UINT_PTR>(this)) return 0;
      {
        // The job goes on, but drops its result instead of publishing it
        // into a device object that its caller is using again.
        std::lock_guard<std::mutex> hold(publish_);
        cancelled_ = true;
      }
      EndDialog(window_, -3);
      return 1;
    case kDone:
      // The job's result travels in lParam and becomes the return value of DoModal, and so of
      // RunDialog.
      EndDialog(window_, static_cast<INT_PTR>(lParam));
      return 1;
    case WM_DESTROY:
      // A null handle ends the send loop in ThreadRoutine if the job finishes later.
      dialog_ = nullptr;
      plat::ui::HoldModalLoop(window_, FALSE);
      if (timeout != 0) KillTimer(window_, reinterpret_cast<UINT_PTR>(this));
      return 0;
    default: return 0;
  }
}

void CWorkerThread::Cancel() {
  {
    // The flag is set before the dialog is told, so even a job whose dialog is not up yet gives up
    // at its next check.
    std::lock_guard<std::mutex> hold(publish_);
    cancelled_ = true;
  }
  // From another thread: the dialog ends as its Cancel button would.
  if (HWND dialog = dialog_.load()) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

bool CWorkerThread::IsRunning() const { return thread_ && !finished_.load(); }

// The join has to happen here and not just in the base: the thread runs Job of this class and
// reads its members, which are gone when the base destructor begins.
CInfoRetriever::~CInfoRetriever() { JoinThread(); }

int32_t CInfoRetriever::Job() { return device_->Connect(this, address_.c_str(), kind_); }

CDeviceFinder::~CDeviceFinder() { JoinThread(); }

bool CDeviceFinder::RunOnPage(HWND page) {
  // The id of 0 makes HandleResult warn with the display name when nothing was found or the time
  // ran out.
  if (device_->RunJob(this, page, 0) != 0) return false;
  // The job has ended: what it found is complete and no longer changes.
  ShowFoundPrinters(GetDlgItem(page, 3401), found_);
  return true;
}

namespace {

// The width of `text` in the list's font on a device context of the
// screen (the screen's own one draws nothing and measures nothing here).
void MeasureOnScreen(HWND list, const std::u16string& text, SIZE* size) {
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return;
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0));
  // The list's own font is selected so that the width matches what it draws. The old font goes
  // back before the context is deleted, because the list goes on using its font.
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), size);
  if (old) SelectObject(dc, old);
  DeleteDC(dc);
}

}  // namespace

void ShowFoundPrinters(HWND list, const FoundPrinters& found) {
  constexpr int kListWidth = 520;  // pixels the list shows without scrolling
  int widest = 0;
  for (const auto& item : found.items) {
    std::u16string text(item.first.size() * 2 + 1, u'\0');
    // A length of -1 converts the NUL as well, so it is taken off again: 12 bytes of ASCII give n
    // = 13 and a text of 12. A failed conversion gives 0 and an empty text.
    const int n = MultiByteToWideChar(CP_ACP, 0, item.first.c_str(), -1, &text[0], static_cast<int>(text.size()));
    text.resize(n > 0 ? static_cast<size_t>(n - 1) : 0);
    const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (at < 0) continue;
    // The version is attached at the index that the list returned, since a sorted list need not
    // put the entry last.
    SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), item.second);
    SIZE size{0, 0};
    MeasureOnScreen(list, text, &size);
    // The widest entry sets the extent: a narrower one found later must
    // not cut it off.
    if (size.cx > kListWidth && size.cx > widest) {
      widest = size.cx;
      SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest), 0);
    }
  }
}

// Ignores case and compares over the length of the text given, so a longer listed entry matches
// too: with Lab2 listed, LAB counts as present.
bool FoundPrinters::HasPrefix(const std::string& text) const {
  for (const auto& item : items)
    if (strncasecmp(item.first.c_str(), text.c_str(), text.size()) == 0) return true;
  return false;
}

// Runs on the worker's thread and passes the worker itself, so the search can see a cancel and
// lock the list while adding to it.
int32_t CDeviceFinder::Job() { return device_->SearchPrinters(this, address_.c_str(), protocol_, list_); }

}  // namespace devprobe
