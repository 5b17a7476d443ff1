// The binding of the outside status library: loaded by file name, its C
// functions bound by name, one wrapper per function called, its results
// mapped to the manager's codes.
#pragma once

#include <cstdint>
#include <string>

#include "statinfo/stat_records.h"
#include "win/types.h"

namespace statinfo {

enum JobLayout { kLayoutNone = 0, kLayoutOld = 1, kLayoutCurrent = 2 };
enum ConnectMode { kConnectBasic = 1, kConnectExtended = 2 };

// Manager result of a library result.
int32_t STAT_MapResult(int32_t libraryResult);

// The layout and mode a library's file name stands for (its base name's
// last character).
void STAT_LayoutFromName(const char* fileName, JobLayout* layout, ConnectMode* mode);

class CBDPluginIF {
 public:
  CBDPluginIF();
  virtual ~CBDPluginIF();

  // Sets the layout and mode from the name, then loads the library: a bare
  // file name (no folder, no drive) from statinfo's own folder. False when a
  // library is loaded already or the file cannot be loaded.
  bool LoadDLL(const char* fileName);
  bool UnloadDLL();
  bool Loaded() const { return table_[0] != nullptr; }
  bool HasSession() const { return table_[1] != nullptr; }
  JobLayout layout() const { return layout_; }
  ConnectMode mode() const { return mode_; }

  int32_t Init();
  void UnInit();
  int32_t CommandString(const char* command, const char* value, uint32_t* length);
  int32_t InitDevice(const char* address, int32_t kind, uint32_t timeoutMs, uint32_t retries);
  int32_t InitDeviceEx(const char* address, int32_t kind, int32_t version, const STAT_SECURITY_BLOCK* security,
                       uint32_t timeoutMs, uint32_t retries);
  int32_t RefreshOptions();
  int32_t GetOptionValueString(const char* name, uint16_t index, char* buffer);
  int32_t GetPrinterInfo(STAT_PRINTER_RECORD* record);
  int32_t GetNumberOfAlertInfo(uint32_t* count);
  int32_t GetAlertInfo(uint32_t index, STAT_ALERT_RECORD* record);
  int32_t GetNumberOfJobInfo(int32_t list, uint32_t* count);
  int32_t GetJobInfo(uint32_t index, STAT_JOB_RECORD* record);
  int32_t GetNumberOfInputTrayInfo(uint32_t* count);
  int32_t GetInputTrayInfo(uint32_t index, STAT_TRAY_RECORD* record);
  int32_t GetNumberOfTonerInfo(uint32_t* count);
  int32_t GetTonerInfo(uint32_t index, STAT_TONER_RECORD* record);
  int32_t CancelJob(const char* jobId);
  int32_t GetNumberOfDeviceInfo(uint32_t* count);
  int32_t GetDeviceInfo(uint32_t index, STAT_DEVICE_RECORD* record);

 private:
  template <typename F>
  F Entry(int index) const {
    return reinterpret_cast<F>(table_[index]);
  }

  void** table_;  // 32 entries: module, session, 30 functions
  JobLayout layout_ = kLayoutNone;
  ConnectMode mode_ = kConnectBasic;
};

// The old job layout converted to the current one.
void STAT_ConvertOldJob(const STAT_OLD_JOB_RECORD& old, STAT_JOB_RECORD* job);

}  // namespace statinfo
