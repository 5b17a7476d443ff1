/*
 * Runs the printer status window: it builds six child panels, asks a control thread for printer
 * data and shows what the threads have put into a shared cache. Requests leave as thread messages
 * through one posting helper, and answers return as window messages that lead to a redraw from the
 * cache under its locks. The current page name decides which data is requested, which columns
 * exist and whether jobs can be deleted. Start-up runs from the initial transfer to a first full
 * request, and only a successful transfer starts the refresh timer. Closing is a handshake as
 * well: the window hides, tells the control thread and ends the dialog when the answer arrives.
 */
#include "dialog/status_dlg.h"

#include <algorithm>
#include <cstring>

#include "plat/ui_script.h"
#include "controls/minutes_edit.h"
#include "notify/notify_thread.h"
#include "statinfo/printable_text.h"
#include "threads/thread_control.h"
#include "threads/thread_messages.h"
#include "win/htmlhelp.h"
#include "win/file.h"
#include "win/module.h"
#include "win/sync.h"
#include "win/wingdi.h"

namespace statmon {

namespace {

// The first group belongs to the main dialog: placeholders whose rectangles tell where the panels
// go, and the page label. The others are looked up inside the panels.
enum : int {
  kAlertPlace = 1029, kRefreshPlace = 1027, kTabPlace = 1046, kPageLabel = 1009, kPagePlace = 1025,
  kButtonPlace = 1044,
  kAlertGroup = 1010, kStatusText = 1011, kPicture = 1014, kAlertText = 1006,
  kRefreshCaption = 1012, kRefreshEdit = 1003, kRefreshSpin = 1002, kRefreshMinutes = 1013, kRefreshNow = 1004,
  kTabControl = 1005, kJobList = 1017,
  kPrefsNotifyLabel = 1023, kPrefsNotify = 1018, kPrefsGroup = 1024, kPrefsMinutesLabel = 1047, kPrefsEdit = 1020,
  kPrefsSpin = 1021,
  kRefresh = 1008, kDeleteJob = 1026, kClose = 1007, kHelp = 1015,
};
// The refresh timer requests the shown page's data again, and the notify timer looks for finished
// jobs. The flash timer runs until the window is in front or restored, and the busy timer ends
// itself through SetBusy(false).
enum : UINT_PTR { kRefreshTimer = 1, kNotifyTimer = 2, kFlashTimer = 4, kBusyTimer = 5 };
constexpr UINT kFlashIntervalMs = 1000;
// How often the user's finished jobs are looked for while a notification
// mode is chosen.
constexpr UINT kNotifyIntervalMs = 30000;
// How long the window waits for a worker's answer before the scripted user
// may act again (a request the thread control dropped has no answer).
constexpr UINT kBusyLimitMs = 20000;
// The system uses the low four bits of WM_SYSCOMMAND codes, so a menu command must survive the
// mask 0xFFF0. 16 is the smallest nonzero value that does.
constexpr UINT kAboutCommand = 16;

// The result of the load is not reported, so callers that must not add an empty entry test
// IsEmpty.
CString Res(UINT id) {
  CString s;
  s.LoadString(AfxGetResourceHandle(), id);
  return s;
}

// These names are tab captions, page label texts and the values pageCaption_ is compared with. The
// paper and toner names must also match those the job list compares with.
const char16_t kActive[] = u"Active Jobs";
const char16_t kCompleted[] = u"Completed Jobs";
const char16_t kPaper[] = u"Paper Status";
const char16_t kToner[] = u"Toner Status";
const char16_t kPreferences[] = u"Preferences";

// A text from the printer as the list shows it: control characters the
// network may carry are written out, never passed to the window.
CString Shown(const std::string& text) { return CString::FromNarrow(statinfo::PrintableText(text)); }

}  // namespace

// Handles nothing itself: the controls notify their parent panel, and the panel passes that on to
// the dialog. False leaves the message to the default handling, as for a draw request the dialog
// does not recognise.
bool CBDPanel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_COMMAND:
      return owner_->OnPanelCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_NOTIFY:
      return owner_->OnPanelNotify(reinterpret_cast<const NMHDR*>(lParam), result);
    case WM_DRAWITEM:
      if (!owner_->OnPanelDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return false;
      *result = TRUE;
      return true;
    case WM_MEASUREITEM:
      if (!owner_->OnPanelMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return false;
      *result = TRUE;
      return true;
    // The handler does not read an ID from this message, so the panel is told apart by its
    // content: one that has control 1003 is the refresh group, otherwise the field is 1020 of the
    // preferences page.
    case kEditChanged:
      // The panel's minutes field changed (the refresh group's or the
      // preferences page's).
      return owner_->OnPanelCommand(GetDlgItem(1003) ? 1003 : 1020, EN_CHANGE);
    default:
      return false;
  }
}

// The four values share the low bits 3 and add one bit each: 7 is 3 + 4, 11 is 3 + 8, 19 is 3 + 16
// and 35 is 3 + 32. Preferences and unknown names give 0, which OnRefresh takes as nothing to
// request.
uint32_t CBDStatusDlg::TabChangeBits(const std::u16string& page) {
  if (page == kActive) return 7;
  if (page == kCompleted) return 11;
  if (page == kPaper) return 19;
  if (page == kToner) return 35;
  return 0;
}

// A timer tick asks for the page's own list alone, without the shared bits of TabChangeBits. Zero
// means the tick sends nothing.
uint32_t CBDStatusDlg::TimerBits(const std::u16string& page) {
  if (page == kActive) return STAT_REQUEST_ACTIVE_JOBS;
  if (page == kCompleted) return STAT_REQUEST_COMPLETED_JOBS;
  if (page == kPaper) return STAT_REQUEST_PAPER_TRAYS;
  if (page == kToner) return STAT_REQUEST_TONERS;
  return 0;
}

// The block and the layout are kept as pointers, so both must outlive the window.
CBDStatusDlg::CBDStatusDlg(STATMON_PARAM_BLOCK* block, const LayoutFlags* layout, std::u16string printerName,
                           void (*releaseInstance)())
    : CDialog(102),
      block_(block),
      layout_(layout),
      printerName_(std::move(printerName)),
      releaseInstance_(releaseInstance),
      alert_(150, this),
      refresh_(149, this),
      tabBar_(154, this),
      jobPage_(147, this),
      prefs_(146, this),
      buttons_(153, this),
      cache_(layout) {
  // -1 marks a free slot, since 0 is a valid row.
  std::fill(std::begin(slots_), std::end(slots_), -1);
  icon_ = LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(128));
}

// The control handle is still open here if OnCloseDone did not run. The picture is withdrawn from
// the parameter block before it is deleted, and only if the block still points to this one, so
// nobody is left with a dead bitmap.
CBDStatusDlg::~CBDStatusDlg() {
  if (controlHandle_) CloseHandle(controlHandle_);
  if (icon_) DestroyIcon(icon_);
  if (communicating_) {
    if (block_->communicatingPicture == communicating_) block_->communicatingPicture = nullptr;
    DeleteObject(communicating_);
  }
}

// The order matters: panels come before the controls inside them, the cache before the threads
// that get its address, and the block's fields before the transfer that hands the block over.
BOOL CBDStatusDlg::OnInitDialog() {
  if (HMENU menu = GetSystemMenu(m_hWnd, FALSE)) {
    const CString about = Res(101);
    if (!about.IsEmpty()) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      AppendMenuW(menu, MF_STRING, kAboutCommand, about);
    }
  }
  if (icon_) {
    SendMessage(WM_SETICON, 1, reinterpret_cast<LPARAM>(icon_));
    SendMessage(WM_SETICON, 0, reinterpret_cast<LPARAM>(icon_));
  }
  // A window that waits for its threads: the scripted user never closes it
  // by running out of actions, only with its Close button.
  plat::ui::HoldModalLoop(m_hWnd, TRUE);

  // The job page and the preferences share one placeholder, so only one of the two is meant to be
  // visible at a time.
  struct Place {
    CBDPanel* panel;
    int placeholder;
  } places[] = {{&alert_, kAlertPlace}, {&refresh_, kRefreshPlace}, {&tabBar_, kTabPlace},
                {&jobPage_, kPagePlace}, {&prefs_, kPagePlace}, {&buttons_, kButtonPlace}};
  for (const Place& p : places) {
    p.panel->Create(this);
    p.panel->MoveWindow(ChildRect(GetDlgItem(p.placeholder)));
  }
  // The placeholder is hidden next, but its rectangle lives on as the measure for the list, the
  // columns and the preferences page.
  pageArea_ = ChildRect(GetDlgItem(kPagePlace));
  for (int placeholder : {kAlertPlace, kRefreshPlace, kTabPlace, kPagePlace, kButtonPlace}) ShowItem(placeholder, false);
  // The picture shows once the first state is known.
  if (picture_.Attach(alert_.GetDlgItem(kPicture))) ::ShowWindow(picture_.m_hWnd, SW_HIDE);
  list_.m_hWnd = jobPage_.GetDlgItem(kJobList);
  jobList_.Attach(list_.m_hWnd);
  header_.Attach(list_.GetHeaderCtrl());
  tabs_.m_hWnd = tabBar_.GetDlgItem(kTabControl);
  if (list_.m_hWnd) {
    ::MoveWindow(list_.m_hWnd, 0, 0, pageArea_.right - pageArea_.left, pageArea_.bottom - pageArea_.top, TRUE);
  }
  // This needs pageArea_, from which the alert panel takes its right edge.
  LayoutPanels();

  cache_.InitialPrinterInfo();
  LoadCaptionFromResource();
  pageCaption_ = kActive;

  // The range 1 to 10 is the one the timer code clamps to, and the buddy is the edit field the
  // spin writes into.
  for (auto spin : {std::make_pair(&refresh_, std::make_pair(kRefreshSpin, kRefreshEdit)),
                    std::make_pair(&prefs_, std::make_pair(kPrefsSpin, kPrefsEdit))}) {
    CSpinButtonCtrl s;
    s.m_hWnd = spin.first->GetDlgItem(spin.second.first);
    s.SetBuddy(spin.first->GetDlgItem(spin.second.second));
    s.SetRange(1, 10);
    s.SetBase(10);
  }
  const CString minutes(std::u16string(u"") + CString::FromNarrow(std::to_string(block_->refreshInterval)).str());
  // Both fields get the stored interval, as MinutesField later reads the one of the layout in use.
  // The refresh timer is not on yet, so these changes start nothing.
  for (CBDPanel* p : {&refresh_, &prefs_}) {
    const int edit = p == &refresh_ ? kRefreshEdit : kPrefsEdit;
    ::SendMessageW(p->GetDlgItem(edit), EM_LIMITTEXT, 2, 0);
    p->SetItemText(edit, minutes);
    CBDEditControl::Attach(p->GetDlgItem(edit));
  }
  if (HWND combo = prefs_.GetDlgItem(kPrefsNotify)) {
    // The list is sorted: "None", failed, printed, both.
    for (UINT id : {175u, 176u, 177u, 178u}) {
      const CString text = Res(id);
      // OnSelchangeCboJobnotification turns the position in the list into a mode. A missing text
      // therefore ends the list, since skipping it would move the later entries onto the wrong
      // modes.
      if (text.IsEmpty()) break;
      ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<const char16_t*>(text)));
    }
    ::SendMessageW(combo, CB_SETCURSEL, 0, 0);
  }

  if (!printerName_.empty()) SetWindowText(printerName_);
  if (block_->helpReference.empty()) buttons_.EnableItem(kHelp, false);

  // The ID is what Post needs. The duplicated handle belongs to the window, so OnCloseDone can
  // wait on it whatever has become of the thread object by then.
  CBDThreadControl* control = AfxBeginThread<CBDThreadControl>();
  controlId_ = control ? control->m_nThreadID : 0;
  if (control) {
    DuplicateHandle(GetCurrentProcess(), control->m_hThread, GetCurrentProcess(), &controlHandle_, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
  }
  // A thread gets its posted messages in order, so the work thread is requested ahead of the
  // transfer that follows further down.
  Post(kCreateWorkThread, 0, 0);
  if (CBDNotifyJobThread* notify = AfxBeginThread<CBDNotifyJobThread>()) {
    notify->SetParamBlock(block_);
    Post(kCreateNotifyJobThread, reinterpret_cast<WPARAM>(notify), 0);
  }
  // The control thread receives the block with kTransferInitialParams below, so the window and the
  // cache must be entered before that.
  block_->dialog = m_hWnd;
  block_->cache = &cache_;

  manager_ = CreateDeviceStatusInfoManager();
  // FALSE only tells the dialog manager to leave the focus alone. The dialog keeps running, but
  // has no tabs or columns, and no transfer is requested.
  if (!manager_) return FALSE;  // stays waiting, without a connection

  // The manager is asked for the pictures first, so this follows its creation, and it precedes
  // DisplayPrinterStatus, which shows one of them.
  CreateImageList();
  DisplayPrinterStatus();
  tabs_.InsertItem(0, kActive);
  tabs_.InsertItem(1, kCompleted);
  tabs_.InsertItem(2, kPaper);
  // With version100 set there are three tabs. The captions are read back later to find the page,
  // so they must stay the page name constants.
  if (!layout_->version100) {
    tabs_.InsertItem(3, kToner);
    tabs_.InsertItem(4, kPreferences);
  }
  SetItemText(kPageLabel, kActive);
  SetColumns(kActive);
  list_.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES | (layout_->version100 ? 0 : LVS_EX_GRIDLINES));
  // The window stays busy until OnTransferFailed, or the update that follows OnTransferDone, or
  // the busy timer releases it.
  SetBusy(true);
  Post(kTransferInitialParams, reinterpret_cast<WPARAM>(block_), reinterpret_cast<LPARAM>(manager_));
  return TRUE;
}

// Chooses between two layouts. With version100 the refresh panel stands on the window and the
// Delete Job and Refresh buttons are hidden. Otherwise the interval is set on the preferences
// page, and the alert panel is widened.
void CBDStatusDlg::LayoutPanels() {
  const bool v100 = layout_->version100;
  alert_.ShowWindow(SW_SHOW);
  jobPage_.ShowWindow(SW_SHOW);
  buttons_.ShowWindow(SW_SHOW);
  tabBar_.ShowWindow(SW_SHOW);
  prefs_.ShowWindow(SW_HIDE);
  if (v100) {
    refresh_.ShowWindow(SW_SHOW);
    buttons_.ShowItem(kDeleteJob, false);
    buttons_.ShowItem(kRefresh, false);
    return;
  }
  alert_.ShowItem(kAlertGroup, false);
  ShowItem(kPageLabel, false);
  refresh_.ShowWindow(SW_HIDE);
  // The alert panel runs across the page area's width; its text box from
  // the state text's left edge to the panel's right edge.
  RECT a = ChildRect(alert_.m_hWnd);
  a.right = pageArea_.right;
  alert_.MoveWindow(a);
  // The text box starts below the state text, beside the picture.
  if (HWND text = alert_.GetDlgItem(kAlertText)) {
    // With the state text at left 90 and bottom 30 in a panel of 400 by 120, the box goes to 90,
    // 34 and measures 306 by 84, leaving 4 pixels on the right and 2 below.
    const RECT status = alert_.ChildRect(alert_.GetDlgItem(kStatusText));
    ::MoveWindow(text, status.left, status.bottom + 4, (a.right - a.left) - status.left - 4,
                 (a.bottom - a.top) - status.bottom - 6, TRUE);
  }
  // The notification choice opens once OnUpdateDone finds a printer status other than 0.
  prefs_.EnableItem(kPrefsNotify, false);
  buttons_.ShowItem(kDeleteJob, true);
  buttons_.EnableItem(kDeleteJob, false);
}

// Texts are set whichever layout is used, hidden controls included. The state text 155 is the one
// DisplayPrinterStatus uses for waiting, so it holds until a real state arrives.
void CBDStatusDlg::LoadCaptionFromResource() {
  alert_.SetItemText(kAlertGroup, Res(121));
  alert_.SetItemText(kStatusText, Res(155));
  refresh_.SetItemText(kRefreshCaption, Res(122));
  refresh_.SetItemText(kRefreshNow, Res(123));
  refresh_.SetItemText(kRefreshMinutes, Res(126));
  buttons_.SetItemText(kClose, Res(124));
  buttons_.SetItemText(kHelp, Res(125));
  buttons_.SetItemText(kDeleteJob, Res(179));
  buttons_.SetItemText(kRefresh, Res(188));
  prefs_.SetItemText(kPrefsNotifyLabel, Res(196));
  prefs_.SetItemText(kPrefsGroup, Res(197));
  prefs_.SetItemText(kPrefsMinutesLabel, Res(198));
}

// Without a control thread the message is dropped silently. OnButtonClose therefore checks
// controlId_ itself, and elsewhere the busy timer ends the wait.
void CBDStatusDlg::Post(UINT message, WPARAM wParam, LPARAM lParam) {
  if (controlId_) PostThreadMessageW(controlId_, message, wParam, lParam);
}

// This is a switch, not a counter: one SetBusy(false) ends the wait however many requests were
// made. A repeated SetBusy(true) starts the time limit afresh, because SetTimer replaces a timer
// with the same ID.
void CBDStatusDlg::SetBusy(bool busy) {
  plat::ui::SetModalLoopBusy(m_hWnd, busy ? TRUE : FALSE);
  if (busy) {
    SetTimer(kBusyTimer, kBusyLimitMs);
  } else {
    KillTimer(kBusyTimer);
  }
}

// True means the message is dealt with, false lets the default handling follow. The answers of the
// threads arrive here too, so what they trigger runs on the window's own thread.
bool CBDStatusDlg::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
  switch (message) {
    case WM_COMMAND:
      // Escape (the dialog manager's Cancel) never closes the window.
      if (LOWORD(wParam) == IDCANCEL) return true;
      return OnPanelCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_CLOSE:
      OnButtonClose();
      return true;
    case WM_SYSCOMMAND:
      // The low four bits are masked off because the system may set them. The case goes on to
      // return false, so the window is really restored.
      if ((wParam & 0xFFF0) == SC_RESTORE) {
        // The popups raised while the window was an icon come up with it.
        KillTimer(kFlashTimer);
        Notifications().ShowAll();
      }
      if ((wParam & 0xFFF0) == kAboutCommand || wParam == kAboutCommand) {
        CDialog about(100, this);
        about.DoModal();
        return true;
      }
      return false;
    case WM_TIMER:
      if (wParam == kRefreshTimer) {
        // On the preferences page the bits are 0, so the tick passes without a request while the
        // timer keeps running.
        const uint32_t bits = TimerBits(pageCaption_);
        if (bits) {
          SetBusy(true);
          Post(kGetDeviceInfo, reinterpret_cast<WPARAM>(manager_), bits);
        }
      } else if (wParam == kNotifyTimer) {
        // This check runs in the background and does not make the window busy.
        Post(kActiveJobNotification, reinterpret_cast<WPARAM>(&cache_), reinterpret_cast<LPARAM>(manager_));
      } else if (wParam == kFlashTimer) {
        FlashWindow(m_hWnd, TRUE);
      } else if (wParam == kBusyTimer) {
        SetBusy(false);
      }
      return true;
    case kActiveNotifyDone:
      // A job of the user ended: a window the user is not looking at
      // flashes its caption until it is.
      if (!InFront()) SetTimer(kFlashTimer, kFlashIntervalMs);
      return true;
    // Coming to the front ends the flashing, and false lets the default activation go on.
    case WM_ACTIVATE:
      if (InFront()) KillTimer(kFlashTimer);
      return false;
    // Undoes the hold taken in OnInitDialog, also when the window is destroyed without passing
    // through OnCloseDone.
    case WM_DESTROY:
      KillTimer(kRefreshTimer);
      plat::ui::HoldModalLoop(m_hWnd, FALSE);
      plat::ui::SetModalLoopBusy(m_hWnd, FALSE);
      return false;
    case kShowStatusWindow:
      ShowWindow(SW_SHOW);
      return true;
    case kTransferDone:
      OnTransferDone();
      return true;
    case kTransferFailed:
      OnTransferFailed();
      return true;
    case kGetDeviceInfoDone:
      OnUpdateDone();
      return true;
    case kCloseDone:
      OnCloseDone();
      return true;
    // Success and failure are treated alike, because the list is redrawn from the cache in both
    // cases.
    case kCancelDone:
    case kCancelFailed:
      OnCancelDone();
      return true;
    default:
      (void)result;
      return false;
  }
}

// A minimised window can still be the foreground window, hence the second test.
bool CBDStatusDlg::InFront() const { return GetForegroundWindow() == m_hWnd && !IsIconic(m_hWnd); }

// The mode is written to the block before the message is posted, so the receiving thread finds the
// new value.
void CBDStatusDlg::InitialJobNotification(int32_t mode) {
  block_->jobNotificationMode = mode;
  Post(kInitialJobNotification, reinterpret_cast<WPARAM>(&cache_), reinterpret_cast<LPARAM>(manager_));
}

// The position in the combo box picks the mode: 3 gives 17, which combines 1 and 16. No selection
// returns -1 and changes nothing.
void CBDStatusDlg::OnSelchangeCboJobnotification() {
  static const int32_t kModes[] = {0, 1, 16, 17};
  const LRESULT index = ::SendMessageW(prefs_.GetDlgItem(kPrefsNotify), CB_GETCURSEL, 0, 0);
  if (index < 0 || index > 3) return;
  const int32_t mode = kModes[index];
  // Choosing the current mode again must not start the notification over.
  if (mode == mode_) return;
  // The old timer stops first and the new one starts after the initial message is posted, so a
  // periodic check cannot be queued ahead of the initialisation for the new mode.
  KillTimer(kNotifyTimer);
  InitialJobNotification(mode);
  mode_ = mode;
  if (mode != 0) SetTimer(kNotifyTimer, kNotifyIntervalMs);
}

// The codes of edit fields and the combo box are sorted out first, as everything below the
// BN_CLICKED test is about buttons.
bool CBDStatusDlg::OnPanelCommand(int id, int code) {
  // The fields take two characters. Typing beyond that sets the text to 10, the highest interval.
  if ((id == kPrefsEdit || id == kRefreshEdit) && code == EN_MAXTEXT) {
    (id == kPrefsEdit ? prefs_ : refresh_).SetItemText(id, u"10");
    return true;
  }
  if ((id == kPrefsEdit || id == kRefreshEdit) && code == EN_CHANGE) {
    OnMinutesChanged(id);
    return true;
  }
  if (id == kPrefsNotify && code == CBN_SELCHANGE) {
    OnSelchangeCboJobnotification();
    return true;
  }
  if (code != BN_CLICKED) return false;
  switch (id) {
    case kClose:
      OnButtonClose();
      return true;
    case kHelp:
      OnButtonHelp();
      return true;
    case kRefresh:
    case kRefreshNow:
      OnRefresh();
      return true;
    case kDeleteJob:
      OnDeleteJob();
      // The jobs are queued by now, so another deletion needs a new selection or focus change to
      // enable the button.
      buttons_.EnableItem(kDeleteJob, false);
      return true;
    default:
      return false;
  }
}

// The return value says whether the notification was recognised, while result carries the answer
// for the control.
bool CBDStatusDlg::OnPanelNotify(const NMHDR* header, LRESULT* result) {
  if (!header) return false;
  if (header->idFrom == static_cast<UINT_PTR>(kTabControl) && header->code == static_cast<UINT>(TCN_SELCHANGE)) {
    OnSelchangeStatustab();
    *result = 0;
    return true;
  }
  if ((header->idFrom == static_cast<UINT_PTR>(kRefreshSpin) || header->idFrom == static_cast<UINT_PTR>(kPrefsSpin)) &&
      header->code == static_cast<UINT>(UDN_DELTAPOS)) {
    OnDeltaposSpin(static_cast<int>(header->idFrom), reinterpret_cast<const NMUPDOWN*>(header));
    *result = 0;  // the spin moves
    return true;
  }
  if (header->idFrom == static_cast<UINT_PTR>(kJobList)) {
    switch (header->code) {
      case LVN_ITEMCHANGED:
        // Delete Job is for the user's own jobs only: enabled when every
        // selected job is the user's; without a selection it keeps its state.
        deleteAllowed_ = true;
        // CheckJob can only lower the flag, so one foreign job among the selected rows is enough
        // to leave the button disabled after the loop.
        for (int r = 0; r < list_.GetItemCount(); ++r) {
          if (list_.GetItemState(r, LVIS_SELECTED) & LVIS_SELECTED) CheckJob(r);
        }
        *result = 0;
        return true;
      // When the list gets the focus, a row that is merely focused counts as well, not just
      // selected ones.
      case NM_SETFOCUS:
        deleteAllowed_ = true;
        if (pageCaption_ == kActive) {
          for (int r = 0; r < list_.GetItemCount(); ++r) {
            if (list_.GetItemState(r, LVIS_SELECTED | LVIS_FOCUSED)) CheckJob(r);
          }
        }
        *result = 0;
        return true;
      case NM_KILLFOCUS:
        // Only the way to the Delete Job button keeps it.
        if (GetFocus() != buttons_.GetDlgItem(kDeleteJob)) buttons_.EnableItem(kDeleteJob, false);
        *result = 0;
        return true;
      default:
        return false;
    }
  }
  return false;
}

// The caller sets deleteAllowed_ to true before its loop. If row 0 is the user's, row 2 is not and
// row 3 is, the button goes enabled, disabled, disabled.
void CBDStatusDlg::CheckJob(int row) {
  if (pageCaption_ != kActive || layout_->version100) return;
  if (IsOwnActiveJob(row) != 0) deleteAllowed_ = false;
  buttons_.EnableItem(kDeleteJob, deleteAllowed_);
}

bool CBDStatusDlg::OnPanelDrawItem(const DRAWITEMSTRUCT* item) {
  if (!item || item->CtlType != ODT_LISTVIEW || !jobList_.m_hWnd || item->hwndItem != jobList_.m_hWnd) return false;
  jobList_.DrawItem(item);
  return true;
}

// A measure request names no window, so unlike the draw request it is checked by type alone. One
// that comes before the list is attached is refused.
bool CBDStatusDlg::OnPanelMeasureItem(MEASUREITEMSTRUCT* item) {
  if (!item || item->CtlType != ODT_LISTVIEW || !jobList_.m_hWnd) return false;
  jobList_.MeasureItem(item);
  return true;
}

// The index follows the order in CreateImageList: 0 communicating, 1 not ready, 2 ready.
void CBDStatusDlg::ShowPicture(int index) {
  const RECT r = alert_.ChildRect(picture_.m_hWnd);
  picture_.SetTransparentBitMap(index, r.left, r.top, 70, 70);
  if (picture_.m_hWnd) InvalidateRect(picture_.m_hWnd, nullptr, TRUE);
}

// The picture control is detached first, so it cannot paint from a list that is being replaced. On
// failure it stays detached and -1 is returned.
int CBDStatusDlg::CreateImageList() {
  picture_.SetImageList(nullptr);
  if (!images_.Create(70, 70, ILC_COLOR8 | ILC_MASK, 5, 1)) return -1;
  picture_.SetImageList(images_.GetSafeHandle());
  static const char* const kNames[] = {"BMP_UNDER_COMMUNICATION.BMP", "BMP_NOT_READY.BMP", "BMP_READY.BMP"};
  // The manager's image comes first, and resources 142 to 144 stand in for the ones it lacks.
  // Names and resources must keep the same order, as the loop position is the picture's index.
  for (int i = 0; i < 3; ++i) {
    PLAT_HBITMAP bitmap = manager_ ? static_cast<PLAT_HBITMAP>(manager_->GetImage(kNames[i])) : nullptr;
    const bool fromFile = bitmap != nullptr;
    if (!bitmap) bitmap = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(142 + i));
    images_.Add(bitmap, RGB(255, 0, 255));
    if (fromFile && i == 0) {
      // The communicating picture stays for the window's life: the
      // notification popup shows it through the parameter block.
      if (communicating_) DeleteObject(communicating_);
      communicating_ = bitmap;
      block_->communicatingPicture = bitmap;
    } else if (bitmap) {
      DeleteObject(bitmap);
    }
  }
  return 0;
}

// The status is copied under the lock, which is let go before the window is touched. Other methods
// read the copy in printerStatus_, so this must run first after an update.
void CBDStatusDlg::DisplayPrinterStatus() {
  {
    CacheLock l(&cache_.m_csPrinterStatus);
    printerStatus_ = cache_.m_nPrinterStatus;
  }
  UINT text;
  int picture;
  switch (printerStatus_) {
    case STAT_PRINTER_READY: text = 153, picture = 2; break;
    case STAT_PRINTER_NOT_READY: text = 154, picture = 1; break;
    case CBDUIDeviceInfoCache::kWaiting: text = 155, picture = 0; break;
    // An unknown status gets its own text but shares the not ready picture.
    default: text = 156, picture = 1; break;
  }
  alert_.SetItemText(kStatusText, Res(text));
  ShowPicture(picture);
  DisplayAlertInfo();
  InvalidateRect(m_hWnd, nullptr, TRUE);
}

// One line end is taken off each alert before PrintableText, which would write it out as visible
// characters, and a fresh one is added after it.
void CBDStatusDlg::DisplayAlertInfo() {
  std::string text;
  {
    CacheLock l(&cache_.m_csAlerts);
    // The smaller of the stored count and the array's size is used, so a count that runs ahead of
    // the array cannot index past its end.
    const uint32_t n = std::min<uint32_t>(cache_.GetAlertCount(), static_cast<uint32_t>(cache_.m_objAlertArray.size()));
    for (uint32_t i = 0; i < n; ++i) {
      std::string line = cache_.m_objAlertArray[i];
      if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) line.resize(line.size() - 2);
      text += statinfo::PrintableText(line) + "\r\n";
    }
  }
  alert_.SetItemText(kAlertText, CString::FromNarrow(text));
}

// Deletes column 0 until that fails, then builds the page's columns. A name without a table, such
// as an empty one or Preferences, leaves the list bare.
void CBDStatusDlg::SetColumns(const std::u16string& page) {
  while (list_.DeleteColumn(0)) {
  }
  list_.DeleteAllItems();
  // A column has either a fixed name or a resource ID for its heading. The width 0 of the last
  // column is replaced by the remaining space.
  struct Column {
    const char16_t* fixed;  // the hidden columns' names
    UINT id;
    int width;
  };
  // The three hidden job columns hold the client ID, the identifier and
  // the third text of a row; the last column takes what is left.
  static const Column kActiveColumns[] = {{u"ClientID", 0, 0}, {u"IdentifierOnSystem", 0, 0}, {u"Copies", 0, 0},
                                          {nullptr, 130, 150},  {nullptr, 131, 110},          {nullptr, 132, 100},
                                          {nullptr, 133, 70},   {nullptr, 135, 0}};
  static const Column kCompletedColumns[] = {{u"ClientID", 0, 0}, {u"IdentifierOnSystem", 0, 0},
                                             {u"StatusReason", 0, 0}, {nullptr, 130, 150}, {nullptr, 131, 110},
                                             {nullptr, 132, 100}, {nullptr, 133, 70}, {nullptr, 136, 0}};
  static const Column kPaperColumns[] = {{nullptr, 137, 150}, {nullptr, 138, 275}, {nullptr, 139, 0}};
  static const Column kTonerColumns[] = {{nullptr, 170, 400}, {nullptr, 171, 0}};
  const Column* columns = nullptr;
  size_t count = 0;
  // The job pages need exactly 8 columns, because the list and its header recognise them by that
  // number.
  if (page == kActive) columns = kActiveColumns, count = 8;
  else if (page == kCompleted) columns = kCompletedColumns, count = 8;
  else if (page == kPaper) columns = kPaperColumns, count = 3;
  else if (page == kToner) columns = kTonerColumns, count = 2;
  int sum = 0;
  for (size_t i = 0; i < count; ++i) {
    const CString heading = columns[i].fixed ? CString(columns[i].fixed) : Res(columns[i].id);
    int width = columns[i].width;
    // With a page 640 wide and an edge of 2, the active jobs' columns add up to 430, so the last
    // one gets 640 - 430 - 4 = 206.
    if (i + 1 == count) width = (pageArea_.right - pageArea_.left) - sum - 2 * GetSystemMetrics(SM_CXEDGE);
    sum += width;
    list_.InsertColumn(static_cast<int>(i), heading, width);
  }
}

// Leaves room for a vertical scroll bar when the rows do not fit. A page 300 high with a 20 pixel
// header and rows of 20 takes 280 / 21 = 13 rows, so the 14th brings the scroll bar. Zero rows
// skip this test.
void CBDStatusDlg::FitLastColumn(int rows) {
  const int count = list_.GetColumnCount();
  if (count == 0) return;
  int sum = 0;
  for (int i = 0; i + 1 < count; ++i) sum += list_.GetColumnWidth(i);
  bool scroll = false;
  if (rows > 0) {
    CHeaderCtrl header;
    header.m_hWnd = list_.GetHeaderCtrl();
    const RECT h = header.GetItemRect(0);
    const int rowHeight = list_.GetItemHeight();
    const int fit = ((pageArea_.bottom - pageArea_.top) - (h.bottom - h.top)) / (rowHeight + 1);
    scroll = fit < rows;
  }
  const int width = (pageArea_.right - pageArea_.left) - sum - 2 * GetSystemMetrics(SM_CXEDGE) -
                    (scroll ? GetSystemMetrics(SM_CXVSCROLL) : 0);
  if (list_.GetColumnWidth(count - 1) != width) list_.SetColumnWidth(count - 1, width);
}

// The texts lie in one flat array: with 3 texts a row, text 1 of row 2 is at 2 * 3 + 1 = 7. The
// lock is held until the list is filled, since rows refers to the cache's own array.
void CBDStatusDlg::DisplayRows(CRITICAL_SECTION* lock, const std::vector<std::string>& rows, uint32_t count,
                               int textsPerRow, bool jobs) {
  list_.DeleteAllItems();
  CacheLock l(lock);
  // Every list keeps the window's font: the rows tall enough for level
  // pictures belong to the owner-drawn list, which draws its own rows.
  HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  // Setting the font also has the subclassed list ask for its row height again.
  list_.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  if (HWND header = list_.GetHeaderCtrl()) ::SendMessageW(header, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  if (jobs && pageCaption_ == kActive && printerStatus_ == 0) buttons_.EnableItem(kDeleteJob, false);
  if (printerStatus_ != 0 && count > 0) {
    // Whole division leaves out an incomplete last row, so every index below stays inside the
    // array.
    const size_t n = rows.size() / static_cast<size_t>(textsPerRow);
    for (size_t r = 0; r < n; ++r) {
      // The width is fitted once, with the first row already in the list for FitLastColumn to take
      // the row height from.
      if (r == 1) FitLastColumn(static_cast<int>(count));
      const size_t base = r * static_cast<size_t>(textsPerRow);
      list_.InsertItem(static_cast<int>(r), Shown(rows[base]));
      for (int t = 1; t < textsPerRow; ++t) list_.SetItemText(static_cast<int>(r), t, Shown(rows[base + t]));
    }
  } else {
    FitLastColumn(0);
  }
  if (list_.GetItemCount() > 0) list_.SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
}

// In this method and the three after it, the lock, the array, the count and the texts per row must
// belong to the same list, or DisplayRows would read an array its lock does not guard.
void CBDStatusDlg::DisplayActiveJobs() {
  DisplayRows(&cache_.m_csActiveJobs, cache_.m_objActiveJobArray, cache_.GetActiveJobCount(),
              CBDUIDeviceInfoCache::kActiveJobTexts, true);
}

void CBDStatusDlg::DisplayCompletedJobs() {
  DisplayRows(&cache_.m_csCompletedJobs, cache_.m_objCompletedJobArray, cache_.GetCompletedJobCount(),
              CBDUIDeviceInfoCache::kCompletedJobTexts, true);
}

void CBDStatusDlg::DisplayPaperStatus() {
  DisplayRows(&cache_.m_csPaperTrays, cache_.m_objPaperTrayArray, cache_.GetPaperTrayCount(),
              CBDUIDeviceInfoCache::kPaperTrayTexts, false);
}

void CBDStatusDlg::DisplayTonerStatus() {
  DisplayRows(&cache_.m_csToners, cache_.m_objTonerArray, cache_.GetTonerCount(), CBDUIDeviceInfoCache::kTonerTexts,
              false);
}

// Refills the current page after an update but keeps its columns, which OnSelchangeStatustab has
// set. On Preferences no rows are drawn, yet kFinishUpdate is still posted.
void CBDStatusDlg::DisplayDeviceStatusInfo() {
  const int current = tabs_.GetCurSel();
  const CString page = current >= 0 ? tabs_.GetItemText(current) : CString();
  if (page.IsEmpty()) return;
  pageCaption_ = page.str();
  if (pageCaption_ == kCompleted) DisplayCompletedJobs();
  else if (pageCaption_ == kPaper) DisplayPaperStatus();
  else if (pageCaption_ == kToner && !layout_->version100) DisplayTonerStatus();
  else if (pageCaption_ != kPreferences) DisplayActiveJobs();
  Post(kFinishUpdate, 0, 0);
}

// The new page shows what the cache already holds and then asks for fresh data, which OnUpdateDone
// draws over it.
void CBDStatusDlg::OnSelchangeStatustab() {
  const int current = tabs_.GetCurSel();
  const CString page = current >= 0 ? tabs_.GetItemText(current) : CString();
  SetItemText(kPageLabel, page);
  SetColumns(std::u16string());  // no columns, no rows
  if (page.IsEmpty()) return;
  // The name must change before the rows are filled, because DisplayRows and CheckJob decide by
  // it.
  pageCaption_ = page.str();
  if (pageCaption_ == kPreferences) {
    ::SetFocus(tabs_.m_hWnd);
    prefs_.MoveWindow(pageArea_);
    prefs_.ShowWindow(SW_SHOW);
    jobPage_.ShowWindow(SW_HIDE);
    buttons_.ShowItem(kDeleteJob, false);
    return;
  }
  ::SetFocus(tabs_.m_hWnd);
  SetColumns(pageCaption_);
  if (pageCaption_ == kCompleted) DisplayCompletedJobs();
  else if (pageCaption_ == kPaper) DisplayPaperStatus();
  else if (pageCaption_ == kToner) DisplayTonerStatus();
  else DisplayActiveJobs();
  SetBusy(true);
  Post(kGetDeviceInfo, reinterpret_cast<WPARAM>(manager_), TabChangeBits(pageCaption_));
  jobPage_.MoveWindow(pageArea_);
  jobPage_.ShowWindow(SW_SHOW);
  prefs_.ShowWindow(SW_HIDE);
  if (layout_->version100) {
    buttons_.ShowItem(kDeleteJob, false);
  } else {
    buttons_.ShowItem(kDeleteJob, pageCaption_ == kActive);
    // The new page starts with no job chosen, so the button waits for a selection or focus.
    buttons_.EnableItem(kDeleteJob, false);
  }
}

// The old picture is taken away until the first update brings a state. The confirmation is posted
// ahead of the request, and 63 joins the bits of all four pages (7, 11, 19 and 35). The window
// remains busy, as another answer is due.
void CBDStatusDlg::OnTransferDone() {
  picture_.InitialStaticCtrl();
  if (picture_.m_hWnd) InvalidateRect(picture_.m_hWnd, nullptr, TRUE);
  Post(kTransferConfirm, 0, 0);
  Post(kGetDeviceInfo, reinterpret_cast<WPARAM>(manager_), 63);
  StartRefreshTimer();
}

// Shows the fallback text and the not ready picture. The refresh timer is not started here, so no
// periodic requests follow.
void CBDStatusDlg::OnTransferFailed() {
  picture_.InitialStaticCtrl();
  if (CreateImageList() == 0) {
    alert_.SetItemText(kStatusText, Res(156));
    ShowPicture(1);
  }
  if (picture_.m_hWnd) InvalidateRect(picture_.m_hWnd, nullptr, TRUE);
  SetBusy(false);
}

void CBDStatusDlg::OnUpdateDone() {
  ::SetFocus(buttons_.GetDlgItem(kRefresh));
  DisplayPrinterStatus();
  // This relies on the status copied by the call before it, as DisplayRows shows no rows at status
  // 0.
  DisplayDeviceStatusInfo();
  StatusSettings(printerName_).SetNumber("LastUpdateTm", GetCurrentTimeValue());
  if (printerStatus_ != 0) {
    prefs_.EnableItem(kPrefsNotify, true);
  } else {
    // Setting the selection from code sends no CBN_SELCHANGE, so the timer, the thread's mode and
    // mode_ are reset by hand. Afterwards the Close button closes the window again instead of
    // minimising it.
    prefs_.EnableItem(kPrefsNotify, false);
    ::SendMessageW(prefs_.GetDlgItem(kPrefsNotify), CB_SETCURSEL, 0, 0);
    KillTimer(kNotifyTimer);
    InitialJobNotification(0);
    mode_ = 0;
  }
  SetBusy(false);
}

void CBDStatusDlg::OnCancelDone() {
  if (pageCaption_ == kCompleted) DisplayCompletedJobs();
  else if (pageCaption_ == kActive) DisplayActiveJobs();
  SetBusy(false);
}

// An empty field and a text without a number both give 0, for which StartRefreshTimer puts in 10.
int CBDStatusDlg::MinutesField() const {
  const CBDPanel& p = layout_->version100 ? refresh_ : prefs_;
  const CString text = p.GetItemText(layout_->version100 ? kRefreshEdit : kPrefsEdit);
  return text.IsEmpty() ? 0 : std::atoi(text.ToNarrow().c_str());
}

// The notification arrives before the position changes, so the new value is worked out here:
// position 10 plus 1 stays 10, and 1 minus 1 stays 1.
void CBDStatusDlg::OnDeltaposSpin(int id, const NMUPDOWN* change) {
  const int minutes = std::min(10, std::max(1, change->iPos + change->iDelta));
  (id == kRefreshSpin ? refreshMinutes_ : prefsMinutes_) = minutes;
  // Only the spin of the layout shown counts; before the connection the
  // timer waits for the first update.
  if (id != (layout_->version100 ? kRefreshSpin : kPrefsSpin) || !refreshTimerOn_ || closing_) return;
  // The new value is passed on directly, since the edit field may still show the old one. 5
  // minutes make 300000 milliseconds.
  StartRefreshTimer(static_cast<UINT>(minutes) * 60000u, kRefreshTimer);
}

// Starting a running timer again begins its period anew. refreshTimerOn_ is what lets later
// changes of the interval take effect.
void CBDStatusDlg::StartRefreshTimer(UINT period, UINT_PTR id) {
  SetTimer(id, period);
  if (id == kRefreshTimer) refreshTimerOn_ = true;
}

// A field with 7 gives 420000 milliseconds, while 25 is held to 10 minutes.
void CBDStatusDlg::StartRefreshTimer() {
  int minutes = MinutesField();
  if (minutes <= 0) minutes = 10;
  StartRefreshTimer(static_cast<UINT>(std::min(minutes, 10)) * 60000u, kRefreshTimer);
}

void CBDStatusDlg::OnMinutesChanged(int id) {
  // Only the field of the layout shown counts; before the connection the
  // timer waits for the first update.
  if (id != (layout_->version100 ? kRefreshEdit : kPrefsEdit) || !refreshTimerOn_ || closing_) return;
  // Each keystroke restarts the timer: typing 10 passes through 1, so it is set to one minute and
  // at once to ten.
  StartRefreshTimer();
}

// Asks for the same data as a change of tab and leaves the refresh timer's period alone.
void CBDStatusDlg::OnRefresh() {
  const uint32_t bits = TabChangeBits(pageCaption_);
  if (!bits) return;
  SetBusy(true);
  Post(kGetDeviceInfo, reinterpret_cast<WPARAM>(manager_), bits);
}

void CBDStatusDlg::OnButtonClose() {
  if (closing_) return;
  // While a notification mode is on, the window is only minimised, so the checks for finished jobs
  // go on.
  if (mode_ != 0) {
    ShowWindow(SW_SHOWMINNOACTIVE);
    return;
  }
  // Set before anything else, so that a late change of the minutes cannot start the timer again
  // and a second click does nothing.
  closing_ = true;
  ShowWindow(SW_HIDE);
  KillTimer(kRefreshTimer);
  refreshTimerOn_ = false;
  if (releaseInstance_) releaseInstance_();
  StatusSettings(printerName_).SetNumber("RefreshInt", static_cast<DWORD>(MinutesField()));
  SetBusy(true);
  Post(kCloseDialog, 0, 0);
  // Without a control thread no kCloseDone would come, so the last step is taken directly.
  if (!controlId_) OnCloseDone();
}

// The guard lets the dialog end once, even if the answer should arrive twice.
void CBDStatusDlg::OnCloseDone() {
  if (closed_) return;
  closed_ = true;
  // The thread control ends right after its last answer: the program waits
  // for it, so that no thread of the window outlives the window.
  if (controlHandle_) {
    // The wait is limited to a second, so a thread that hangs cannot keep the program open.
    WaitForSingleObject(controlHandle_, 1000);
    CloseHandle(controlHandle_);
    controlHandle_ = nullptr;
  }
  // The cache is taken down after the wait, because the threads were given its address.
  cache_.UnInitialPrinterInfo();
  SetBusy(false);
  plat::ui::HoldModalLoop(m_hWnd, FALSE);
  EndDialog(IDOK);
}

// The reference reads "file,topic": "help.chm, 12" gives the file help.chm and topic 12. Without a
// comma, the whole text is the topic and the file name stays empty.
void CBDStatusDlg::OnButtonHelp() {
  const std::string& reference = block_->helpReference;
  if (reference.empty()) return;
  const CString all = CString::FromNarrow(reference);
  const int comma = all.Find(u',');
  const CString file = comma < 0 ? CString() : all.Left(comma).Trimmed();
  const CString topic = (comma < 0 ? all : all.Mid(comma + 1)).Trimmed();
  if (topic.IsEmpty()) return;
  // Only a bare file name: the help comes from the program's own folder.
  if (file.str().find_first_of(u"/\\:") != std::u16string::npos || file == CString(u"..")) return;
  WCHAR path[512] = {0};
  const DWORD n = GetModuleFileNameW(nullptr, path, 512);
  std::u16string folder(path, n);
  const size_t slash = folder.find_last_of(u'\\');
  // The trailing backslash stays, so that the file name can be appended as it is.
  folder = slash == std::u16string::npos ? std::u16string() : folder.substr(0, slash + 1);
  HtmlHelpW(GetDesktopWindow(), (folder + file.str()).c_str(), HH_HELP_CONTEXT,
            static_cast<DWORD_PTR>(std::atoi(topic.ToNarrow().c_str())));
}

// Zero means yes here, and -1 covers a foreign job, an unknown client ID, an empty list and a row
// out of range. Text 4 of the row is compared with the client ID.
int CBDStatusDlg::IsOwnActiveJob(int row) {
  if (block_->jobClientId.empty() || row < 0) return -1;
  // OnDeleteJob calls this with the same lock already held. That works because a critical section
  // lets its own thread enter again.
  CacheLock l(&cache_.m_csActiveJobs);
  if (cache_.GetActiveJobCount() == 0) return -1;
  const size_t base = static_cast<size_t>(row) * CBDUIDeviceInfoCache::kActiveJobTexts;
  // The whole row must lie inside the array, as the list on screen may be older than the cache.
  if (base + CBDUIDeviceInfoCache::kActiveJobTexts > cache_.m_objActiveJobArray.size()) return -1;
  return cache_.m_objActiveJobArray[base + 4] == block_->jobClientId ? 0 : -1;
}

// Collects the rows first, then turns them into identifiers for the cancel request. The cache may
// have changed since the list was drawn, so ownership is tested again for each row.
void CBDStatusDlg::OnDeleteJob() {
  std::fill(std::begin(slots_), std::end(slots_), -1);
  // Only jobs of the active list, and only the user's own, whatever the
  // state of the button was.
  if (pageCaption_ != kActive) return;
  int taken = 0;
  // One click takes at most 25 rows, and a row that has the focus counts without being selected.
  for (int r = 0; r < list_.GetItemCount() && taken < 25; ++r) {
    if (!(list_.GetItemState(r, LVIS_SELECTED | LVIS_FOCUSED) & (LVIS_SELECTED | LVIS_FOCUSED))) continue;
    if (std::find(std::begin(slots_), std::end(slots_), r) != std::end(slots_)) continue;
    slots_[taken++] = r;
  }
  for (int slot : slots_) {
    if (slot < 0) continue;
    // The identifier comes from the cache's row, not from the list's shown
    // text, so that what the printer gets is what it gave.
    std::string id;
    {
      CacheLock l(&cache_.m_csActiveJobs);
      // The test and the reading of the identifier share one lock, so the row cannot change
      // between them.
      if (IsOwnActiveJob(slot) != 0) continue;
      const size_t at = static_cast<size_t>(slot) * CBDUIDeviceInfoCache::kActiveJobTexts + 1;
      // The identifier is text 1 of the row, held to 511 characters. An empty one is passed over
      // below.
      if (at < cache_.m_objActiveJobArray.size()) id = cache_.m_objActiveJobArray[at].substr(0, 511);
    }
    if (id.empty()) continue;
    // The lock on the active jobs has been released by now, so this method does not hold both at
    // once.
    CacheLock l(&cache_.m_csDeleteJobIdentifiers);
    auto& ids = cache_.m_objDeleteJobIdentifierArray;
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  size_t pending;
  {
    CacheLock l(&cache_.m_csDeleteJobIdentifiers);
    pending = cache_.m_objDeleteJobIdentifierArray.size();
  }
  // Identifiers still waiting from an earlier request count too, so a cancel message can go out
  // even if this click added none.
  if (pending > 0) {
    SetBusy(true);
    Post(kCancelActiveJob, 0, reinterpret_cast<LPARAM>(&cache_));
  }
}

}  // namespace statmon
