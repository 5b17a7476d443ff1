// The status-information library's interface: the manager object that
// CreateDeviceStatusInfoManager hands out, and the record objects it lists.
// The status program calls every operation by its slot, so the order of the
// virtual functions below is part of the interface and never changes.
// Texts are narrow (ANSI) strings.
#pragma once

#include <cstdint>

#include "statinfo/stat_records.h"

// What a refresh fetches (STAT_REQUEST_BITS).
#define STAT_REQUEST_PRINTER_STATUS 1u
#define STAT_REQUEST_ALERTS 2u
#define STAT_REQUEST_ACTIVE_JOBS 4u
#define STAT_REQUEST_COMPLETED_JOBS 8u
#define STAT_REQUEST_PAPER_TRAYS 16u
#define STAT_REQUEST_TONERS 32u

// Printer status of GetPrinterStatus.
#define STAT_PRINTER_NO_STATUS 0
#define STAT_PRINTER_READY 1
#define STAT_PRINTER_NOT_READY 2

// Result codes of CommandString, Connect and Refresh besides the status
// library's own negative codes, which pass through.
#define STAT_RESULT_OK 0
#define STAT_RESULT_REFUSED (-2)
#define STAT_RESULT_LIBRARY_3 (-3)
#define STAT_RESULT_NO_ENTRY (-6)
#define STAT_RESULT_OTHER (-9999)

class IBDActiveJobInfo {
 public:
  virtual const char* GetJobName() = 0;
  virtual const char* GetOwner() = 0;
  virtual const char* GetStatus() = 0;
  virtual const char* GetType() = 0;
  virtual const char* GetCopies() = 0;  // always "0"
  virtual const char* GetSubmissionTime() = 0;
  virtual const char* GetIdentifierOnSystem() = 0;
  virtual const char* GetClientID() = 0;
  // A copy the caller owns and ends with its Release.
  virtual IBDActiveJobInfo* Clone() = 0;
  virtual void Release() = 0;
  virtual ~IBDActiveJobInfo() {}
};

class IBDCompletedJobInfo {
 public:
  virtual const char* GetJobName() = 0;
  virtual const char* GetOwner() = 0;
  virtual const char* GetStatus() = 0;
  virtual const char* GetType() = 0;
  virtual const char* GetCompletionTime() = 0;
  virtual const char* GetReason() = 0;
  virtual const char* GetIdentifierOnSystem() = 0;
  virtual const char* GetClientID() = 0;
  virtual IBDCompletedJobInfo* Clone() = 0;
  virtual void Release() = 0;
  virtual ~IBDCompletedJobInfo() {}
};

class IBDPaperTrayInfo {
 public:
  virtual const char* GetTrayName() = 0;
  virtual const char* GetPaperStock() = 0;
  virtual const char* GetPaperLevel() = 0;
  virtual int32_t GetPaperLevelPercent() = 0;
  virtual IBDPaperTrayInfo* Clone() = 0;
  virtual void Release() = 0;
  virtual const char* GetPaperColor() = 0;
  virtual ~IBDPaperTrayInfo() {}
};

class IBDTonerInfo {
 public:
  virtual void Release() = 0;
  virtual const char* GetTonerName() = 0;  // always empty
  virtual int32_t GetMaxCapacity() = 0;
  virtual int32_t GetCurrentLevel() = 0;
  virtual const char* GetTonerColor() = 0;
  virtual const char* GetTonerColorKey() = 0;
  virtual int32_t GetTonerLevelPercent() = 0;
  virtual IBDTonerInfo* Clone() = 0;
  virtual ~IBDTonerInfo() {}
};

// A bitmap of the platform's device contexts; the caller deletes it with
// DeleteObject.
typedef void* STAT_BITMAP;

class IBDDeviceStatusInfoManager {
 public:
  virtual void Release() = 0;
  // Loads the status library `fileName`: a bare file name, looked for in
  // statinfo's own folder only. False when one is loaded already or it
  // cannot be loaded.
  virtual bool Create(const char* fileName) = 0;
  virtual bool Destroy() = 0;
  virtual int32_t CommandString(const char* command, const char* value, uint32_t* length) = 0;
  virtual int32_t Connect(const char* address, int32_t version, const STAT_SECURITY_BLOCK* security,
                          const char* community, uint32_t communityLength, uint32_t timeoutMs, uint32_t retries) = 0;
  virtual void Disconnect() = 0;
  virtual bool OpenDataFile(const char* path) = 0;
  virtual bool CloseDataFile() = 0;  // always false
  virtual STAT_BITMAP GetImage(const char* name) = 0;
  virtual int32_t Refresh(uint32_t requestBits) = 0;
  virtual int32_t GetPrinterStatus() = 0;
  virtual uint32_t GetNumberOfAlertInfo() = 0;
  virtual const char* GetAlertInfo(uint32_t index) = 0;
  virtual uint32_t GetNumberOfActiveJobInfo() = 0;
  virtual IBDActiveJobInfo* GetActiveJobInfo(uint32_t index) = 0;
  virtual uint32_t GetNumberOfCompletedJobInfo() = 0;
  virtual IBDCompletedJobInfo* GetCompletedJobInfo(uint32_t index) = 0;
  virtual uint32_t GetNumberOfPaperTrayInfo() = 0;
  virtual IBDPaperTrayInfo* GetPaperTrayInfo(uint32_t index) = 0;
  virtual uint32_t GetNumberOfTonerInfo() = 0;
  virtual IBDTonerInfo* GetTonerInfo(uint32_t index) = 0;
  virtual uint32_t GetNumberOfMachineName(const char* key) = 0;
  virtual const char* GetMachineName(uint32_t index, const char* key) = 0;
  virtual bool IsUseMachineNameSection() = 0;
  virtual bool IsUsePaperTypeSection() = 0;
  virtual bool IsUsePaperColorSection() = 0;
  virtual bool CancelJob(const char* jobId) = 0;
  // `buffer` holds 512 bytes.
  virtual bool GetPrinterName(char* buffer) = 0;
  virtual ~IBDDeviceStatusInfoManager() {}
};

#if defined(__GNUC__)
#define STATINFO_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define STATINFO_EXPORT extern "C"
#endif

// A new manager, or null when memory is exhausted; ended with its Release.
STATINFO_EXPORT IBDDeviceStatusInfoManager* CreateDeviceStatusInfoManager(void);
typedef IBDDeviceStatusInfoManager* (*PFN_CreateDeviceStatusInfoManager)(void);
