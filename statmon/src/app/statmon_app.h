// The status program's application object: everything decided before the
// status window or the polling mode begins (the command line, the system,
// the printer, the supported models or data-file versions, one instance
// per printer and mode, the status settings), then the mode itself.
#pragma once

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/instance_lock.h"
#include "cache/device_info_cache.h"
#include "mfc/app.h"
#include "polling/polling_window.h"
#include "settings/snmp_credential.h"
#include "settings/param_block.h"
#include "settings/reg_access.h"
#include "statinfo/status_manager.h"

namespace statmon {

class CStatmonApp : public CWinApp {
 public:
  CStatmonApp() = default;
  BOOL InitInstance() override;
  int ExitInstance() override;

  // The layout switches read by the status window's parts.
  LayoutFlags layout;
  int32_t m_bVersion100 = 1;
  int32_t m_bVersion111 = 0;
  STATMON_PARAM_BLOCK paramBlock;
  int32_t pollingFlag = 0;

  // The steps of start-up, 0 for yes or success, -1 for no or failure.
  int CheckIsOSVersionQualified() const;
  int CheckIsPrinterExist(const std::u16string& printer) const;
  // 0 when the printer's driver is one of `names`, -13 when not, -1 when
  // the printer's information cannot be read.
  static int CheckIsVersionAvailable(const std::u16string& printer, const std::vector<std::string>& names);
  // Splits program string `id` at ';' (empty pieces kept); -1 when empty.
  static int SplitString(UINT id, std::vector<std::string>* list);
  // -1 ends start-up silently (a version this program does not know).
  int LoadUIFromVersion(const std::string& version);
  static int CheckIsReferenceCountQualified(DWORD expected, DWORD stored) { return expected < stored ? -1 : 0; }
  // The program's folder with its separator, in the layer's path form.
  static std::string ProgramFolder();

  // Releases the status window's instance lock (when the window closes).
  static void ReleaseWindowInstance();

 private:
  int ShowBox(UINT textId, const std::u16string& tail, UINT captionId, UINT style) const;
  int CheckModelOrVersion();
  int ReadSettings();

  std::u16string printerName_;
  IBDDeviceStatusInfoManager* startupManager_ = nullptr;
  InstanceLock instance_;
  bool debug_ = false;
  CBDHandlePollingMode pollingWindow_;
};

}  // namespace statmon
