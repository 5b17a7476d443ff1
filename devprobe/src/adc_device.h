// The device object behind a device probe handle: the settings given as
// attributes, the bindings of the two outside libraries, and the status
// library session of the connected printer.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "dll_loader.h"
#include "ui/ui_dialog.h"
#include "ui_tools.h"
#include "statinfo/stat_records.h"
#include "win/types.h"

namespace devprobe {

class CAdcDevice;

// Where a search puts the printers it finds: the entries in the order
// added, with the version code of the pass that found each as item data.
class FoundList {
 public:
  virtual ~FoundList() = default;
  // Whether an entry starts with `text` (not case-sensitive).
  virtual bool HasPrefix(const std::string& text) const = 0;
  virtual void Add(const std::string& text, int32_t versionCode) = 0;
};

// A job of the device probe on a worker thread of its own while the
// caller's thread shows its progress dialog (3102 searching, 3103 getting
// information) with a Cancel button. The dialog ends with the job's
// result, -2 at Cancel or -3 at the interface time-out. A time-out or
// cancel also sets the cancel flag, so a late job drops what it found
// instead of writing into the device object.
class CWorkerThread : public CUiDialog {
 public:
  CWorkerThread(CAdcDevice* device, UINT dialogId) : CUiDialog(dialogId), device_(device) {}
  ~CWorkerThread() override;

  // Shows the progress dialog over `owner` and answers its result: the
  // job's, -2 when cancelled, -3 at the interface time-out, -1 when no
  // thread could be started or the dialog could not be shown.
  int32_t RunDialog(HWND owner);
  int32_t RunAndWait() { return RunDialog(nullptr); }
  // Sets the cancel flag; a dialog on screen ends with -2. Any thread.
  void Cancel();
  bool Cancelled() const { return cancelled_.load(); }
  // True while the job's thread has not ended.
  bool IsRunning() const;
  // The job holds this while it publishes its results; Cancel takes it too.
  std::mutex& publishLock() { return publish_; }
  CWorkerThread* next = nullptr;  // the chain of retained workers (owned)

  // The completion message the worker sends to its dialog (result in the
  // second parameter).
  static constexpr UINT kDone = 0x0400 + 1;

 protected:
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual int32_t Job() = 0;
  // Waits for the job's thread to end. Each job's destructor calls it
  // first: the thread calls Job(), which must outlive it.
  void JoinThread();
  CAdcDevice* device_;

 private:
  bool StartThread();
  static DWORD WINAPI ThreadRoutine(LPVOID self);
  std::mutex publish_;
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> finished_{false};
  // The dialog while it is on screen; null before and after.
  std::atomic<HWND> dialog_{nullptr};
  HANDLE thread_ = nullptr;
};

// Connects the device object to one address (the job behind "Getting
// information from printer...").
class CInfoRetriever : public CWorkerThread {
 public:
  CInfoRetriever(CAdcDevice* device, std::string address, int32_t kind)
      : CWorkerThread(device, 3103), address_(std::move(address)), kind_(kind) {}
  ~CInfoRetriever() override;

 protected:
  int32_t Job() override;

 private:
  std::string address_;
  int32_t kind_;
};

// Searches for printers (the job behind "Searching printer...").
// The printers one search found, in the order found.
class FoundPrinters : public FoundList {
 public:
  bool HasPrefix(const std::string& text) const override;
  void Add(const std::string& text, int32_t versionCode) override { items.emplace_back(text, versionCode); }
  std::vector<std::pair<std::string, int32_t>> items;
};

// Adds the found printers to list box `list` in their order, each with its
// version code as item data. An entry wider than the list's 520 pixels
// (measured on the screen's device context) makes the list scroll
// horizontally as far as the widest entry reaches.
void ShowFoundPrinters(HWND list, const FoundPrinters& found);

class CDeviceFinder : public CWorkerThread {
 public:
  // `list` null: the finder keeps what it finds for RunOnPage.
  CDeviceFinder(CAdcDevice* device, std::string address, int32_t protocol, FoundList* list)
      : CWorkerThread(device, 3102), address_(std::move(address)), protocol_(protocol),
        list_(list ? list : &found_) {}
  ~CDeviceFinder() override;

  // Searches under the progress dialog over wizard page `page` (its
  // messages too, 4103 when nothing was found) and, when printers were
  // found, lists them in the page's list box 3401 with the version code of
  // each as item data. The list box is filled on the caller's thread once
  // the job has ended, so a search given up writes into no window. True
  // when printers were found. The caller retains the finder afterwards.
  bool RunOnPage(HWND page);

 protected:
  int32_t Job() override;


 private:
  std::string address_;
  int32_t protocol_;
  FoundPrinters found_;
  FoundList* list_;
};

class CAdcDevice {
 public:
  CAdcDevice(const char* addressLibrary, const char* statusLibrary);
  virtual ~CAdcDevice();
  CAdcDevice(const CAdcDevice&) = delete;
  CAdcDevice& operator=(const CAdcDevice&) = delete;

  // DEVPROBE_SetAttribute: 0, or 3 for an unknown name.
  int32_t SetAttribute(const char* name, const void* value);
  // The getters of the exports (arguments checked by the caller).
  int32_t GetBoolean(const char* name, uint16_t index, BOOL* value);
  int32_t GetInteger(const char* name, uint16_t index, int32_t* value);
  int32_t GetUInteger(const char* name, uint16_t index, uint32_t* value);
  int32_t GetString(const char* name, uint16_t index, char* value);
  int32_t GetTrayCount(uint32_t* count);
  int32_t GetTray(uint32_t index, STAT_TRAY_RECORD* record);

  // DEVPROBE_SelectDevice after its argument checks.
  int32_t SelectDevice(HWND owner, const char* port, const char* display, const char* modelFilter);
  // Connects to the address (through a worker unless in mode 3); true when
  // connected. `messageId` is the warning for a failure, -1 none.
  bool Probe(HWND owner, const char* address, int32_t kind, int32_t messageId);
  // Opens the session to the address: 0, -1 no session, -2 cancelled, -6
  // the printer cannot be used.
  int32_t Connect(CWorkerThread* worker, const char* address, int32_t kind);
  // The search: 0 when something was listed, -1 no session, -2 cancelled,
  // -5 nothing listed, -6 the search community was refused.
  int32_t SearchPrinters(CWorkerThread* worker, const char* address, int32_t protocol, FoundList* list);
  // Cancels the job the caller's thread waits for (the Cancel button).
  void CancelRunningJob();
  // Shows the progress dialog of `worker` over `owner` and then the
  // message its result calls for (`messageId`: the warning of a failure, 0
  // the search's 4103 with the display name, -1 none); the result.
  int32_t RunJob(CWorkerThread* worker, HWND owner, int32_t messageId);
  // After RunJob: a worker whose thread still runs joins the retained
  // chain (deleted with the device object), any other is deleted now.
  void RetainWorker(CWorkerThread* worker);
  // Error message `id` (caption 4002, sets the last error code) and
  // warning `id` (caption 4001) over `owner`.
  void ShowError(HWND owner, int32_t id) { Message(owner, id, true); }
  void ShowWarning(HWND owner, int32_t id) { Message(owner, id, false); }

  // What the discovery wizard reads and sets.
  int16_t mode() const { return mode_; }
  bool communityGiven() const { return communityGiven_; }
  const std::string& community() const { return community_; }
  // The community the user typed (cut to 32 characters).
  void set_community(const std::string& community) { community_ = Cut32(community); }
  // The SNMP version code (0 community, 2 SNMPv3) of a picked printer,
  // fixed for the connection that follows.
  void FixVersion(int32_t code) {
    versionCode_ = code;
    versionFixed_ = true;
  }
  bool versionFixed() const { return versionFixed_; }
  const std::string& displayName() const { return displayName_; }

  bool SendCommunityCommand(ZrtSession session, const char* command);
  void FillSecurityBlock();
  int32_t MapResult() const;

  // What the getters and the tests read.
  ZrtSession session() const { return session_; }
  int32_t transport() const { return transport_; }
  int32_t versionCode() const { return versionCode_; }
  int32_t lastError() const { return lastError_; }
  const std::string& connectedAddress() const { return connectedAddress_; }
  uint32_t searchTimeoutMs() const { return searchTimeoutMs_; }
  uint32_t uiTimeoutMs() const { return uiTimeoutMs_; }
  const CUiTools& tools() const { return tools_; }
  size_t retainedWorkers() const;
  COrreryDll& statusLibrary() { return status_; }

 private:
  friend class CInfoRetriever;
  friend class CDeviceFinder;
  static std::string Cut32(const std::string& text) { return text.substr(0, 32); }
  void HandleResult(HWND owner, int32_t result, int32_t messageId);
  int32_t SearchPass(ZrtSession session, const char* address, int32_t transport, int32_t version,
                     CWorkerThread* worker, FoundList* list, int32_t count);
  int32_t ListFoundPrinters(ZrtSession session, int32_t transport, int32_t version, CWorkerThread* worker,
                            FoundList* list, int32_t count);
  bool ReadFoundPrinterName(const char* address, int32_t transport, int32_t version, char* name);
  bool ReadHostName(ZrtSession session, int32_t transport, char* name);
  // Shows message `id` as an error (caption 4002) or a warning (4001); an
  // error message sets the last error code.
  void Message(HWND owner, int32_t id, bool error);
  void ShowWarningText(HWND owner, int32_t id, const std::string& argument);

  CUiTools tools_;
  CAddResoDll address_;
  COrreryDll status_;
  CWorkerThread* retained_ = nullptr;
  uint32_t retainedCount_ = 0;
  std::mutex runningLock_;
  CWorkerThread* running_ = nullptr;
  ZrtSession session_ = nullptr;
  int32_t lastError_ = 0;
  int16_t mode_ = 1;
  std::string tryAddress_;
  std::string portName_;
  std::string displayName_;
  std::string modelFilter_;
  int32_t transport_ = 1;
  std::string connectedAddress_;
  uint32_t uiTimeoutMs_ = 60000;
  uint32_t searchTimeoutMs_ = 2000;
  uint32_t searchRetries_ = 0;
  uint32_t retrievalTimeoutMs_ = 3000;
  uint32_t retrievalRetries_ = 0;
  bool communityGiven_ = false;
  std::string community_;
  STAT_SECURITY_BLOCK security_{};
  int32_t versionCode_ = 0;
  bool versionFixed_ = false;
  bool traysAsked_ = false;
  std::vector<std::string> excludeFilters_;
};

// Address tests of the selection: numeric (a null text, any text with a
// colon, or four dot-separated digit groups) and the kind (5 with a colon,
// else 1).
bool IsNumericAddress(const char* text);
int32_t AddressKind(const char* text);

}  // namespace devprobe
