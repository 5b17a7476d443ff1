// The scripted user of the headless user interface: what tests tell it to
// answer, and what it was shown. Process-wide and thread-safe.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "win/types.h"

namespace plat {
namespace ui {

// One MessageBoxW call as the user saw it.
struct MessageBoxCall {
  HWND owner = nullptr;
  std::u16string text;
  std::u16string caption;
  UINT type = 0;
  int answer = 0;
  bool scripted = false;  // the answer came from the script, not the default button
};

// Queues the answer of a coming message box (first queued, first used).
// The answer is returned as given, also one the box has no button for.
PLAT_API void PushMessageBoxAnswer(int answer);
// Answers still queued.
PLAT_API size_t PendingMessageBoxAnswers();
// Every message box shown since the last clear, in order.
PLAT_API std::vector<MessageBoxCall> MessageBoxCalls();
// Forgets the queued answers and the recorded boxes.
PLAT_API void ClearMessageBoxes();

// Forgets everything scripted and recorded by the user interface (message
// boxes now; dialogs and windows as they come).
PLAT_API void ResetScript();

}  // namespace ui
}  // namespace plat
