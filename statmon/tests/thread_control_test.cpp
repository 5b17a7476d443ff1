// The thread control's decisions: which request reaches a worker, which is
// dropped or waits, which answer reaches the dialog, and the close
// sequence, over a record of what it posts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "threads/thread_control.h"
#include "threads/thread_messages.h"

namespace statmon_test {
namespace {

using namespace statmon;

// Each post is written down as its target and message number in one log shared by the targets, so
// a test also checks the order across threads. Nothing is delivered: the follow-up message has to
// be passed to Handle by the test itself. The parameters of a post are left out of the log, so the
// expectations say nothing about them.
class Recorder : public ControlPorts {
 public:
  void ToDialog(UINT m) override { log.push_back("dialog " + std::to_string(m)); }
  void ToWork(UINT m, WPARAM, LPARAM) override { log.push_back("work " + std::to_string(m)); }
  void ToNotify(UINT m, WPARAM, LPARAM) override { log.push_back("notify " + std::to_string(m)); }
  void ToSelf(UINT m, WPARAM, LPARAM) override { log.push_back("self " + std::to_string(m)); }
  void ToSelfLater(UINT m, WPARAM, LPARAM) override { log.push_back("later " + std::to_string(m)); }
  bool CreateWorkThread() override {
    log.push_back("create work");
    return true;
  }
  bool HasNotifyThread() const override { return notifyThread; }
  // Answers with what the test put in the field: 1 for a thread that has ended, 0 for one still
  // running, -1 for a wait that failed. The time limit is ignored, so no test sleeps here.
  int WaitForWork(DWORD) override { return workEnded; }
  int WaitForNotify(DWORD) override { return notifyEnded; }
  void EndControl() override { log.push_back("end"); }

  // The swap leaves the log empty, so an expectation covers just the posts since the previous
  // call.
  std::vector<std::string> Take() {
    std::vector<std::string> r;
    r.swap(log);
    return r;
  }
  std::vector<std::string> log;
  bool notifyThread = true;
  int workEnded = 1;
  int notifyEnded = 1;
};

typedef std::vector<std::string> Log;

TEST(ThreadControl, RequestsRunOnlyInTheStatesThatAllowThem) {
  // A row gives the states set beforehand, the message, and the posts and states expected
  // afterwards. An empty posted list means the request was dropped; one that has to wait shows a
  // "later" post and unchanged states.
  struct Case {
    const char* what;
    int32_t work, notify;
    UINT message;
    Log posted;
    int32_t workAfter, notifyAfter;
  } cases[] = {
      {"refresh while idle", kWorkIdle, kNotifyIdle, kGetDeviceInfo, {"work 1674"}, kWorkFetching, kNotifyIdle},
      {"refresh while cancelling", kWorkCancelling, kNotifyIdle, kGetDeviceInfo, {}, kWorkCancelling, kNotifyIdle},
      {"refresh while a notification runs", kWorkIdle, kNotifyActive, kGetDeviceInfo, {}, kWorkIdle, kNotifyActive},
      {"cancel while idle", kWorkIdle, kNotifyIdle, kCancelActiveJob, {"work 2324"}, kWorkCancelling, kNotifyIdle},
      {"cancel while fetching", kWorkFetching, kNotifyIdle, kCancelActiveJob, {}, kWorkFetching, kNotifyIdle},
      {"notification while fetching", kWorkFetching, kNotifyIdle, kActiveJobNotification, {}, kWorkFetching,
       kNotifyIdle},
      {"notification during the first one", kWorkIdle, kNotifyInitial, kActiveJobNotification, {}, kWorkIdle,
       kNotifyInitial},
      {"notification while idle", kWorkDelivered, kNotifyIdle, kActiveJobNotification, {"notify 2274"},
       kWorkDelivered, kNotifyActive},
      {"delivery while fetching", kWorkFetching, kNotifyIdle, kGetDeviceInfoDone, {"dialog 1724"}, kWorkDelivered,
       kNotifyIdle},
      {"delivery nobody asked for", kWorkIdle, kNotifyIdle, kGetDeviceInfoDone, {}, kWorkIdle, kNotifyIdle},
      {"shown", kWorkDelivered, kNotifyIdle, kFinishUpdate, {}, kWorkIdle, kNotifyIdle},
      {"failed set-up", kWorkSettingUp, kNotifyIdle, kTransferFailed, {"dialog 2074"}, kWorkCreated, kNotifyIdle},
      {"late set-up failure", kWorkIdle, kNotifyIdle, kTransferFailed, {}, kWorkIdle, kNotifyIdle},
      {"cancel done", kWorkCancelling, kNotifyIdle, kCancelDone, {"dialog 2374"}, kWorkIdle, kNotifyIdle},
      {"nothing to cancel", kWorkCancelling, kNotifyIdle, kCancelFailed, {"dialog 2424"}, kWorkIdle, kNotifyIdle},
      {"a job ended", kWorkIdle, kNotifyActive, kJobFound, {"dialog 1500"}, kWorkIdle, kNotifyActive},
      {"notification done", kWorkIdle, kNotifyActive, kActiveNotifyDone, {}, kWorkIdle, kNotifyIdle},
      // The first notification uses the manager too: it waits while the
      // work thread sets up, fetches or cancels.
      {"first notification while fetching", kWorkFetching, kNotifyCreated, kInitialJobNotification, {"later 2224"},
       kWorkFetching, kNotifyCreated},
      {"first notification while setting up", kWorkSettingUp, kNotifyCreated, kInitialJobNotification,
       {"later 2224"}, kWorkSettingUp, kNotifyCreated},
      {"first notification while idle", kWorkIdle, kNotifyCreated, kInitialJobNotification, {"notify 2224"},
       kWorkIdle, kNotifyInitial},
  };
  for (const Case& c : cases) {
    Recorder ports;
    ThreadControlLogic logic(&ports);
    logic.Handle(kCreateWorkThread, 0, 0, 77);
    ports.Take();
    // Has to come after the creation above, whose state it replaces. The Take in between drops the
    // "create work" entry, which would otherwise head the posts of each row.
    logic.set_states(c.work, c.notify);
    // Handle answers true for dropped and waiting requests too, so its result does not tell
    // whether anything was posted.
    EXPECT_TRUE(logic.Handle(c.message, 0, 0, 77)) << c.what;
    EXPECT_EQ(c.posted, ports.Take()) << c.what;
    EXPECT_EQ(c.workAfter, logic.work()) << c.what;
    EXPECT_EQ(c.notifyAfter, logic.notify()) << c.what;
  }
}

TEST(ThreadControl, TheSetUpGivesTheWorkThreadTheControllersThreadId) {
  Recorder ports;
  ThreadControlLogic logic(&ports);
  STATMON_PARAM_BLOCK block;
  logic.Handle(kCreateWorkThread, 0, 0, 77);
  // The block travels as an address inside WPARAM and is written through it: threadControlId
  // receives Handle's fourth argument, 77. The block must therefore be alive during the call.
  logic.Handle(kTransferInitialParams, reinterpret_cast<WPARAM>(&block), 0, 77);
  EXPECT_EQ(77u, block.threadControlId);
  EXPECT_EQ(kWorkSettingUp, logic.work());
  logic.Handle(kTransferDone, 0, 0, 77);
  logic.Handle(kTransferConfirm, 0, 0, 77);
  EXPECT_EQ(kWorkIdle, logic.work());
  // No Take came earlier, so this is the whole sequence from the creation on. kTransferDone and
  // kTransferConfirm together lead to a single dialog post.
  EXPECT_EQ((Log{"create work", "work 1624", "dialog 1824"}), ports.Take());
}

TEST(ThreadControl, TheCloseWaitsForARunningNotificationThenReleasesAndEnds) {
  Recorder ports;
  ThreadControlLogic logic(&ports);
  logic.Handle(kCreateWorkThread, 0, 0, 77);
  ports.Take();
  logic.set_states(kWorkIdle, kNotifyActive);
  // With a notification active, the close changes nothing yet and merely posts itself again for
  // later; the notification thread is not told to end.
  logic.Handle(kCloseDialog, 0, 0, 77);
  EXPECT_EQ((Log{"later 1874"}), ports.Take()) << "tried again after a pause, not at once";
  logic.Handle(kActiveNotifyDone, 0, 0, 77);
  // The finished notification has set its state back to idle, so the same request now goes
  // through. The wait is posted first, then the message to the notification thread.
  logic.Handle(kCloseDialog, 0, 0, 77);
  EXPECT_EQ((Log{"self 2674", "notify 1974"}), ports.Take());
  EXPECT_EQ(kNotifyClosing, logic.notify());
  // A result of 0 makes the wait post itself again, and the release of the work thread does not
  // start until the result is 1.
  ports.notifyEnded = 0;
  logic.Handle(kWaitNotifyThreadExit, 0, 0, 77);
  EXPECT_EQ((Log{"self 2674"}), ports.Take()) << "still running: wait again";
  ports.notifyEnded = 1;
  logic.Handle(kWaitNotifyThreadExit, 0, 0, 77);
  EXPECT_EQ((Log{"self 2624"}), ports.Take());
  logic.Handle(kReleaseWorkThread, 0, 0, 77);
  EXPECT_EQ((Log{"work 1874"}), ports.Take());
  EXPECT_EQ(kWorkClosing, logic.work());
  // The work thread is told to end only after it has answered the release; the step before this
  // one posted just "work 1874".
  logic.Handle(kCloseDone, 0, 0, 77);
  EXPECT_EQ((Log{"self 2024", "work 1974"}), ports.Take());
  logic.Handle(kWaitWorkThreadExit, 0, 0, 77);
  EXPECT_EQ((Log{"dialog 1924", "end"}), ports.Take());
}

TEST(ThreadControl, TheReleaseWaitsForABusyWorkThread) {
  Recorder ports;
  ThreadControlLogic logic(&ports);
  logic.Handle(kCreateWorkThread, 0, 0, 77);
  ports.Take();
  logic.set_states(kWorkFetching, kNotifyClosing);
  // A fetching work thread gets no message at all; the release comes back later, even though the
  // notification side is already closing.
  logic.Handle(kReleaseWorkThread, 0, 0, 77);
  EXPECT_EQ((Log{"later 2624"}), ports.Take());
}

TEST(ThreadControl, ClosingBeforeTheSetUpEndsTheWorkThreadWithoutARelease) {
  Recorder ports;
  ports.notifyThread = false;  // no job-notification thread in this window
  ThreadControlLogic logic(&ports);
  logic.Handle(kCreateWorkThread, 0, 0, 77);
  ports.Take();
  // Without a notification thread the wait step still runs, but no "notify" entry appears, so the
  // rest of the close follows the same path.
  logic.Handle(kCloseDialog, 0, 0, 77);
  logic.Handle(kWaitNotifyThreadExit, 0, 0, 77);
  // No parameters were ever handed over, so there is no "work 1874" and no answer to wait for: the
  // release goes straight to "self 2024" and "work 1974".
  logic.Handle(kReleaseWorkThread, 0, 0, 77);
  EXPECT_EQ((Log{"self 2674", "self 2624", "self 2024", "work 1974"}), ports.Take());
  EXPECT_EQ(kWorkClosing, logic.work());
  ports.workEnded = -1;  // the wait failed: the dialog may end, the controller stays
  logic.Handle(kWaitWorkThreadExit, 0, 0, 77);
  EXPECT_EQ((Log{"dialog 1924"}), ports.Take());
}

TEST(ThreadControl, ClosingAfterAFailedSetUpStillReleasesTheManager) {
  Recorder ports;
  ports.notifyThread = false;
  ThreadControlLogic logic(&ports);
  STATMON_PARAM_BLOCK block;
  logic.Handle(kCreateWorkThread, 0, 0, 77);
  logic.Handle(kTransferInitialParams, reinterpret_cast<WPARAM>(&block), 0, 77);
  logic.Handle(kTransferFailed, 0, 0, 77);
  EXPECT_EQ(kWorkCreated, logic.work());
  ports.Take();
  // The state kWorkCreated does not by itself allow the release to be skipped. Parameters were
  // handed over once, so the work thread must be asked to let go of the manager, and its end waits
  // for kCloseDone.
  logic.Handle(kReleaseWorkThread, 0, 0, 77);
  EXPECT_EQ((Log{"work 1874"}), ports.Take()) << "the work thread got the manager with its parameters";
  logic.Handle(kCloseDone, 0, 0, 77);
  EXPECT_EQ((Log{"self 2024", "work 1974"}), ports.Take());
}

}  // namespace
}  // namespace statmon_test
