// The scripted user's side of the window system: modal loops play the
// script's actions through these.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "plat/ui_script.h"
#include "win/winuser.h"

namespace plat {
namespace uiscript {

// Plays the next action on `target` (the window of the innermost loop, or
// the active window); false when the script is empty. Actions that only a
// menu or a common dialog can take (menu commands, dialog answers) are
// left for them: false too, and nothing is taken.
bool PlayNext(HWND target);
// Takes the next action when it is of one of `kinds` (a menu's or a
// common dialog's answer); false, nothing taken, otherwise.
bool TakeAnswer(std::initializer_list<ui::ActionKind> kinds, ui::Action* out);
// Records an action's effect as played.
void Record(const ui::Action& action, HWND window, bool done, const std::string& effect);
// Records a loop that ended by itself (the script had nothing for it).
void RecordLoopEnd(HWND window, const std::string& effect);

// Runs a modal loop for `window` until `ended()`: messages between
// actions, one action at a time. When the script has nothing left for the
// window, `cancel()` is called once (as a person closing it) and recorded;
// if the window still did not end, the loop ends anyway.
void RunModal(HWND window, const std::function<bool()>& ended, const std::function<void()>& cancel);

// When `window` is held (ui::HoldModalLoop): waits a while for a message
// of the thread and answers true; false when it is not held.
bool WaitWhileHeld(HWND window);
// The same while `window` is busy (ui::SetModalLoopBusy).
bool WaitWhileBusy(HWND window);

// What a file dialog, classic or Explorer-style, asks of the scripted
// user's answer.
struct FileChoice {
  bool save = false;
  HWND owner = nullptr;
  std::string style;
  std::u16string title;
  std::u16string folder;
  std::u16string fileName;
  std::vector<std::pair<std::u16string, std::u16string>> filters;
  bool fileMustExist = false;
  bool pathMustExist = false;
  bool overwritePrompt = false;
  // A bare name answered lies in `folder`.
  bool relativeToFolder = false;
  std::u16string defaultExtension;
  // The longest path the caller can take.
  size_t maxPath = static_cast<size_t>(-1);
};
enum class FileChoiceEnd { kChosen, kCancelled, kTooLong };
// Plays the script's file answers until one is taken or the dialog is
// cancelled: names the dialog refuses (a file or folder that must exist,
// a replacement the user declines) are recorded and the next answer
// taken. The call is recorded. `chosen` gets the path also when it is too
// long for the caller.
FileChoiceEnd PlayFileChoice(const FileChoice& choice, std::u16string* chosen);

// The common dialogs' and menus' record.
void RecordDialogCall(const ui::DialogCall& call);
void RecordHelpCall(const ui::HelpCall& call);
void RecordShellCall(const ui::ShellCall& call);
bool TakeShellAnswer(INT_PTR* answer);

}  // namespace uiscript
}  // namespace plat
