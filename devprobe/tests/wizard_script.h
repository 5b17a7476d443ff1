// Drives the discovery wizard past its progress dialogs. A progress dialog
// is the innermost modal loop while its job runs, so it would take the
// actions meant for the page behind it: these are queued only once the
// dialog of the given title has come and gone, and the sheet is held
// meanwhile so that it does not end on an empty script.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "plat/ui_script.h"
#include "win/winuser.h"

namespace devprobetest {

struct AfterDialog {
  std::u16string title;                   // e.g. u"Searching for a Printer"
  std::vector<plat::ui::Action> actions;  // queued once it has gone
};

class WizardScript {
 public:
  // Queues `first` now; each step's actions follow its dialog, in order.
  WizardScript(const std::vector<plat::ui::Action>& first, std::vector<AfterDialog> steps)
      : steps_(std::move(steps)) {
    plat::ui::PushActions(first);
    watcher_ = std::thread([this] { Watch(); });
  }
  ~WizardScript() {
    stop_ = true;
    watcher_.join();
  }
  // The steps whose dialog came and went.
  size_t stepsDone() const { return done_.load(); }

 private:
  void Watch() {
    using Clock = std::chrono::steady_clock;
    for (const AfterDialog& step : steps_) {
      const auto deadline = Clock::now() + std::chrono::seconds(30);
      HWND dialog = nullptr;
      while (!stop_ && Clock::now() < deadline && !(dialog = FindWindowW(nullptr, step.title.c_str())))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (!dialog) return;
      HWND sheet = GetWindow(dialog, GW_OWNER);
      plat::ui::HoldModalLoop(sheet, TRUE);
      while (!stop_ && IsWindow(dialog)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      plat::ui::PushActions(step.actions);
      plat::ui::HoldModalLoop(sheet, FALSE);
      ++done_;
    }
  }

  std::vector<AfterDialog> steps_;
  std::atomic<bool> stop_{false};
  std::atomic<size_t> done_{0};
  std::thread watcher_;
};

}  // namespace devprobetest
