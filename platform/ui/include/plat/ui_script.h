// The scripted user of the headless user interface: what tests tell it to
// answer, and what it was shown. Process-wide and thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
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

// ---- the scripted user of windows and dialogs ----
//
// A script is a list of actions, played in order by whichever modal loop
// runs (DialogBox*, PropertySheetW, TrackPopupMenu, the common dialogs) and
// by GetMessageW when a thread has nothing else to do. An action is meant
// for the window of the innermost loop (for a property sheet: the current
// page, then the frame; for GetMessageW: the active window). A loop that
// finds the script empty ends its dialog as Cancel would, and records it.

enum class ActionKind {
  kClick,        // a button (or any control: BM_CLICK / a click) by ID
  kCheck,        // a check box or radio button set (state 1, or `index`)
  kType,         // replace the text of an edit (or a combo box's edit) by ID, or a date-time picker's numbers
  kPickIndex,    // select entry `index` of a list or combo box, list view, tree view or tab
  kPickText,     // select the entry whose text is `text`
  kChooseTab,    // the sheet's or a tab control's page by `index`, or by its title `text`
  kKey,          // press and release virtual key `key` in the focused control
  kMenuCommand,  // pick a command of the open popup menu by ID `id`, or by its text
  kFileAnswer,   // a file dialog's answer `text` (empty: Cancel)
  kColorAnswer,  // a colour dialog's answer `color` (`cancel`: Cancel)
  kFontAnswer,   // a font dialog's answer: face `text`, `points`, `weight`, `italic`
  kTimePasses,   // `ms` milliseconds pass on the user interface's clock
  kScroll,       // a trackbar, up-down or scroll bar to position `index`
  kSnapshot,     // write the target window as a PNG to the layer's path `text`
  kLook,         // a test's `look` runs on the target window (reads what the user sees)
  kSystemCommand,  // a command `id` of the target's top-level window's system menu or caption
                   // buttons (SC_MINIMIZE, SC_RESTORE, SC_CLOSE)
  kDoubleClick,    // a double click on a control by ID: on entry `index` of a list box, else its middle
  kDrag,         // the left button pressed at `from` in control `id`, moved to `to` and let go
                 // there (client coordinates of the control)
};

struct Action {
  ActionKind kind = ActionKind::kClick;
  int id = 0;            // control ID or menu command ID (0: none)
  int index = -1;        // entry, tab, check state or position
  std::u16string text;   // text typed, entry or tab title, menu text, file name, face, path
  UINT key = 0;          // virtual key
  DWORD color = 0;       // RGB() value
  int points = 0;        // font size
  int weight = 0;        // FW_ value, 0 normal
  bool italic = false;
  bool cancel = false;   // a dialog answer that is Cancel
  POINT from{0, 0};      // a drag's start and end
  POINT to{0, 0};
  DWORD ms = 0;          // time passing
  UINT keysHeld = 0;     // kPick* on a list view: MK_CONTROL and/or MK_SHIFT held during the click
  std::function<void(HWND)> look;  // kLook
};

// Shorthands for tests.
PLAT_API Action Click(int id);
PLAT_API Action Check(int id, int state = 1);
PLAT_API Action Type(int id, const std::u16string& text);
// `keysHeld` (MK_CONTROL, MK_SHIFT) are held during the click on a list
// view's row: Ctrl toggles the row, Shift selects the rows from the anchor.
PLAT_API Action PickIndex(int id, int index, UINT keysHeld = 0);
PLAT_API Action PickText(int id, const std::u16string& text, UINT keysHeld = 0);
PLAT_API Action ChooseTab(int index);
PLAT_API Action ChooseTabTitled(const std::u16string& title);
PLAT_API Action Key(UINT key);
PLAT_API Action MenuCommand(int id);
PLAT_API Action MenuText(const std::u16string& text);
PLAT_API Action FileAnswer(const std::u16string& path);  // empty: Cancel
PLAT_API Action ColorAnswer(DWORD color);
PLAT_API Action FontAnswer(const std::u16string& face, int points, int weight = 0, bool italic = false);
PLAT_API Action CancelAnswer();                           // any common dialog: Cancel
PLAT_API Action TimePasses(DWORD ms);
PLAT_API Action Scroll(int id, int position);
PLAT_API Action Snapshot(const std::u16string& path);
PLAT_API Action SystemCommand(int command);
PLAT_API Action DoubleClick(int id, int index = -1);
// "drag ID X0 Y0 X1 Y1": button down at the start, four moves, up at the end.
PLAT_API Action Drag(int id, POINT from, POINT to);
// In a test: `look` is called on the window the action is played on, on
// that window's thread, when the user would look at it.
PLAT_API Action Look(const std::function<void(HWND)>& look);

// Appends actions to the script (played first queued, first played).
PLAT_API void PushAction(const Action& action);
PLAT_API void PushActions(const std::vector<Action>& actions);
// Actions not played yet.
PLAT_API size_t PendingActions();
// Plays the next action on `window` now, as a modal loop would (for a
// modeless window outside any loop); false when the script is empty.
PLAT_API bool PlayNextOn(HWND window);

// Reads a script text: one action a line, '#' starts a comment.
//   click ID | check ID [STATE] | uncheck ID | type ID "TEXT"
//   pick ID INDEX | pick ID "TEXT" | tab INDEX | tab "TITLE"
//   (a list view's row: pick ID INDEX|"TEXT" ctrl|shift|ctrl+shift clicks
//   it with those keys held)
//   key NAME|NUMBER (RETURN, ESCAPE, TAB, SPACE, UP, DOWN, LEFT, RIGHT,
//       HOME, END, PRIOR, NEXT, DELETE, BACK, F1)
//   menu ID | menu "TEXT" | file "PATH" | color RRGGBB (hex)
//   font "FACE" POINTS [bold] [italic] | cancel (a common dialog)
//   wait MS | scroll ID POS | snapshot "PATH" | minimise | restore
//   dblclick ID [INDEX] (a list box's entry INDEX, else the control's middle)
//   ok | apply | close (click IDOK / the sheet's Apply / IDCANCEL)
//   back | next | finish (a wizard's buttons)
// IDs and numbers are decimal or 0x hexadecimal. false with "LINE: what"
// in *error for a line it cannot read (nothing is appended then).
PLAT_API bool ParseScript(const std::string& text, std::vector<Action>* actions, std::string* error);

// What happened to one action, or to a loop that found no action.
struct PlayedAction {
  Action action;
  bool fromScript = true;    // false: the loop ended its dialog by itself (script empty)
  HWND window = nullptr;     // the window the action was played on
  std::u16string windowTitle;
  bool done = false;         // the action found its control and had its effect
  std::string effect;        // what it did, e.g. "BN_CLICKED 1001", "dialog ended 2", "no control 1001"
};
// Every action played (and every Cancel of an empty script) since the
// last reset, in order.
PLAT_API std::vector<PlayedAction> PlayedActions();

// ---- what the user sees of a window besides its picture ----
// How often the caption of `window` flashed (FlashWindow that inverted it,
// the flashes FlashWindowEx asked for); 0 for no window.
PLAT_API int CaptionFlashes(HWND window);

// ---- the clock of the user interface ----
// Milliseconds of the timers' clock: the host's monotonic clock plus the
// time let pass. AdvanceTime adds time; the timers that became due fire at the next
// message-loop turn of their threads.
PLAT_API ULONGLONG UiTime();
PLAT_API void AdvanceTime(DWORD ms);

// ---- what was asked of the outside world ----
struct ShellCall {
  HWND window = nullptr;
  std::u16string verb, file, parameters, directory;
  int show = 0;
};
PLAT_API std::vector<ShellCall> ShellCalls();
// The answer of the next ShellExecuteW (a value of 32 or less fails it).
PLAT_API void PushShellAnswer(INT_PTR answer);

struct HelpCall {
  HWND caller = nullptr;
  std::u16string file;
  UINT command = 0;
  ULONG_PTR data = 0;
  bool html = true;  // HtmlHelpW; false: WinHelpW
};
PLAT_API std::vector<HelpCall> HelpCalls();

// A common dialog or menu as the user saw it.
struct DialogCall {
  std::string kind;          // "open", "save", "color", "font", "menu"
  HWND owner = nullptr;
  std::u16string title;      // the dialog's title, or the picked menu text
  std::u16string answer;     // the file name, "#rrggbb", the face, the menu ID
  bool accepted = false;     // false: cancelled / dismissed
  // File dialogs only: "classic" (GetOpenFileNameW/GetSaveFileNameW) or
  // "explorer" (the dialog objects), the folder it opened in and its file
  // types (description, patterns) in the order shown, and the name (or
  // path) its name box started with.
  std::string style;
  std::u16string folder;
  std::u16string fileName;
  std::vector<std::pair<std::u16string, std::u16string>> filters;
};
PLAT_API std::vector<DialogCall> DialogCalls();

// ---- pictures ----
// Paints `window` and its children (each through its own WM_PAINT, in
// their order) into a picture of the window's size and writes it as an
// RGB PNG file at the host path `pngPath`. false with a reason for no
// window, a window of no size, or a file that could not be written.
PLAT_API bool SnapshotWindow(HWND window, const std::string& pngPath, std::string* error);
// The same picture as 0x00RRGGBB pixels, rows top first.
PLAT_API bool SnapshotPixels(HWND window, int* width, int* height, std::vector<uint32_t>* pixels);

// ---- dialogs that wait for another thread ----
// While a modal dialog is held, its loop does not end it as Cancel when the
// script is empty: it waits for the dialog's own messages instead (another
// thread's sends and posts, its timers) until the dialog ends or is let go.
// An action for a control the held dialog does not have waits too (the
// user waits for the progress dialog to go before clicking in the window
// under it); actions on its own controls (its Cancel) are played. For a
// progress dialog whose end comes from a worker thread.
PLAT_API void HoldModalLoop(HWND dialog, BOOL hold);
// While a modal dialog is busy (it waits for another thread's answer to
// what the user just did), its loop is held and plays no action on it: the
// scripted user waits for the answer as a person watching the window would.
PLAT_API void SetModalLoopBusy(HWND dialog, BOOL busy);

// Forgets everything scripted and recorded by the user interface: the
// message box answers and boxes, the actions and their record, the shell,
// help and common dialog calls and the time let pass. Windows stay.
PLAT_API void ResetScript();

}  // namespace ui
}  // namespace plat
