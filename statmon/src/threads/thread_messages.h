// The thread messages of the status window: the status dialog, the thread
// control and its workers talk only through these (posted unless noted).
#pragma once

namespace statmon {

enum ThreadMessage : unsigned {
  kInitialNotifyDone = 1450,          // job-notification thread -> controller
  kActiveNotifyDone = 1500,           // job-notification thread -> controller; controller -> dialog: a job ended
  kEditChanged = 1524,                // numeric edit -> its parent (sent)
  kCreateWorkThread = 1574,           // dialog -> controller
  kTransferInitialParams = 1624,      // dialog -> controller -> work thread (block, manager)
  kGetDeviceInfo = 1674,              // dialog -> controller -> work thread (manager, request bits)
  kGetDeviceInfoDone = 1724,          // work thread -> controller -> dialog
  kFinishUpdate = 1774,               // dialog -> controller: shown
  kTransferDone = 1824,               // work thread -> controller -> dialog
  kCloseDialog = 1874,                // dialog -> controller; controller -> work thread
  kCloseDone = 1924,                  // work thread -> controller; controller -> dialog
  kThreadExit = 1974,                 // controller -> workers
  kWaitWorkThreadExit = 2024,         // controller -> itself
  kTransferFailed = 2074,             // work thread -> controller -> dialog
  kTransferConfirm = 2124,            // dialog -> controller
  kCreateNotifyJobThread = 2174,      // dialog -> controller (thread object)
  kInitialJobNotification = 2224,     // dialog -> controller -> job-notification thread (cache, manager)
  kActiveJobNotification = 2274,      // dialog -> controller -> job-notification thread (cache, manager)
  kCancelActiveJob = 2324,            // dialog -> controller -> work thread (0, cache)
  kCancelDone = 2374,                 // work thread -> controller -> dialog
  kCancelFailed = 2424,               // work thread -> controller -> dialog
  kReleaseWorkThread = 2624,          // controller -> itself
  kWaitNotifyThreadExit = 2674,       // controller -> itself
  kJobFound = 2724,                   // job-notification thread -> controller
};

// Window messages between the status window and the notification popups,
// which belong to another thread: each window changes itself on its own
// thread.
enum PopupMessage : unsigned {
  kShowStatusWindow = 0x8000 + 1,  // popup -> status window (posted): show yourself
  kShowPopup = 0x8000 + 2,         // status window -> popup (posted): show without activating
};

}  // namespace statmon
