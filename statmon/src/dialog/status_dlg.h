// The status window: assembled from child panels, it creates the status
// manager and the window's threads, asks for updates on a timer and on the
// user's request, shows what arrives and closes through the handshake with
// its threads. It never calls the status library itself.
#pragma once

#include <cstdint>
#include <string>

#include "cache/device_info_cache.h"
#include "controls/picture_ctrl.h"
#include "dialog/job_list.h"
#include "mfc/controls.h"
#include "mfc/window.h"
#include "settings/param_block.h"
#include "settings/reg_access.h"

namespace statmon {

class CBDStatusDlg;

// A modeless child panel of the status window; what the user does in it
// goes up to the window.
class CBDPanel : public CDialog {
 public:
  CBDPanel(UINT templateId, CBDStatusDlg* owner) : CDialog(templateId), owner_(owner) {}

 protected:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  CBDStatusDlg* owner_;
};

class CBDStatusDlg : public CDialog {
 public:
  // The request bits by page, on a change of tab and on the refresh timer.
  static uint32_t TabChangeBits(const std::u16string& page);
  static uint32_t TimerBits(const std::u16string& page);

  CBDStatusDlg(STATMON_PARAM_BLOCK* block, const LayoutFlags* layout, std::u16string printerName,
               void (*releaseInstance)());
  ~CBDStatusDlg() override;

  // From the panels.
  bool OnPanelCommand(int id, int code);
  bool OnPanelNotify(const NMHDR* header, LRESULT* result);
  bool OnPanelDrawItem(const DRAWITEMSTRUCT* item);
  bool OnPanelMeasureItem(MEASUREITEMSTRUCT* item);
  // 0 when the row of the active-job list is this user's job, else -1.
  int IsOwnActiveJob(int row);
  // The job check of a row of the active jobs: a job of another user
  // takes the permission to delete away; the Delete Job button follows it.
  void CheckJob(int row);

 protected:
  BOOL OnInitDialog() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void LoadCaptionFromResource();
  void LayoutPanels();
  void ShowPage(const std::u16string& page);
  int CreateImageList();
  void DisplayPrinterStatus();
  // Shows picture `index` of the image list in the alert panel.
  void ShowPicture(int index);
  void DisplayAlertInfo();
  void DisplayDeviceStatusInfo();
  void DisplayActiveJobs();
  void DisplayCompletedJobs();
  void DisplayPaperStatus();
  void DisplayTonerStatus();
  void DisplayRows(CRITICAL_SECTION* lock, const std::vector<std::string>& rows, uint32_t count, int textsPerRow,
                   bool jobs);
  void SetColumns(const std::u16string& page);
  void FitLastColumn(int rows);
  void OnSelchangeStatustab();
  void OnButtonClose();
  void OnButtonHelp();
  void OnRefresh();
  void OnDeleteJob();
  // The window is the one in front and not minimised.
  bool InFront() const;
  void InitialJobNotification(int32_t mode);
  void OnSelchangeCboJobnotification();
  // From the layout's minutes field (empty: 10).
  void StartRefreshTimer();
  void StartRefreshTimer(UINT period, UINT_PTR id);
  // A spin of the minutes is about to move by the change asked.
  void OnDeltaposSpin(int id, const NMUPDOWN* change);
  // A minutes field changed (typed or spun): the refresh timer restarts
  // with it.
  void OnMinutesChanged(int id);
  int MinutesField() const;
  void Post(UINT message, WPARAM wParam, LPARAM lParam);
  // Requests that the window waits the answer of: the scripted user acts
  // again once it came.
  void SetBusy(bool busy);
  void OnTransferDone();
  void OnTransferFailed();
  void OnUpdateDone();
  void OnCancelDone();
  void OnCloseDone();

  STATMON_PARAM_BLOCK* block_;
  const LayoutFlags* layout_;
  std::u16string printerName_;
  void (*releaseInstance_)();
  CBDPanel alert_, refresh_, tabBar_, jobPage_, prefs_, buttons_;
  CListCtrl list_;
  CBDJobListCtrl jobList_{&pageCaption_};
  CBDJobListHeader header_;
  CTabCtrl tabs_;
  CBDUIDeviceInfoCache cache_;
  IBDDeviceStatusInfoManager* manager_ = nullptr;
  DWORD controlId_ = 0;
  HANDLE controlHandle_ = nullptr;
  int32_t printerStatus_ = CBDUIDeviceInfoCache::kWaiting;
  std::u16string pageCaption_;
  int32_t mode_ = 0;
  CImageList images_;
  CBDStaticCtrl picture_;
  HICON icon_ = nullptr;
  PLAT_HBITMAP communicating_ = nullptr;
  int slots_[25];
  bool deleteAllowed_ = false;
  bool closing_ = false;
  bool refreshTimerOn_ = false;
  // The last minutes each spin gave.
  int refreshMinutes_ = 1;
  int prefsMinutes_ = 1;
  bool closed_ = false;
  RECT pageArea_{0, 0, 0, 0};
};

}  // namespace statmon
