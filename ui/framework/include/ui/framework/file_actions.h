// The file buttons of the pages: the open or save dialog set up from the
// button's record (title, filter, the folder and name the settings hold,
// placeholders for the system's folders), and the check and storage of the
// chosen name into the settings (length limits in characters and ANSI
// bytes, character rules, a page's own check).
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "win/commdlg.h"
#include "win/types.h"

struct UI_HANDLER_CTX;
struct UI_COMMAND_ACTION;

// A character rule of a typed or chosen text (the rule lists of
// UI_ValidateTextInput) with the message shown when it fails.
struct UI_TEXT_RULE {
  const uint8_t* singleRanges;
  const uint8_t* doubleRanges;
  const uint8_t* singleExcluded;
  const uint8_t* doubleExcluded;
  uint32_t flags;
  int32_t messageId;
};

// A page's own check of a chosen path: non-zero accepts.
typedef int32_t (*UI_FILE_CHECK)(UI_HANDLER_CTX* context, LPCWSTR path, int32_t nameOffset, int32_t extensionOffset);

// Flags of the chosen-name check.
#define UI_FILE_CHECK_FOLDER 0x01
#define UI_FILE_CHECK_NAME 0x02
#define UI_FILE_LIMIT_FOLDER 0x04
#define UI_FILE_LIMIT_NAME 0x08
#define UI_FILE_LIMIT_PATH 0x10
#define UI_FILE_CUT_EXTENSION 0x20

// The folder that means the shared documents folder.
#define UI_FOLDER_SHARED_DOCUMENTS 36886
// Dialog flags -1: read-only hidden, the path must exist, no network button.
#define UI_FILE_DEFAULT_FLAGS 133125

// The kind data of a file button (actions 8 and 9).
struct FILE_ACTION_DATA {
  // The dialog.
  int32_t filterNameId;     // UI_NO_ID: no filter
  int32_t filterPatternId;
  uint32_t filterIndex;
  uint16_t fileNameFeature;  // the name the dialog starts with, 0 none
  int32_t initialFolderId;   // UI_NO_ID: the description's default text of folderDefaultFeature
  uint16_t folderDefaultFeature;
  int32_t titleId;           // UI_NO_ID: none
  int32_t dialogFlags;       // -1: UI_FILE_DEFAULT_FLAGS
  int32_t defaultExtId;      // UI_NO_ID: none
  uint16_t folderFeature;    // the folder the dialog starts in, 0 none
  // The chosen name.
  int32_t maxName;    // characters
  int32_t maxFolder;  // ANSI bytes
  int32_t maxPath;    // ANSI bytes
  int32_t lengthMessageId;
  int32_t refusalMessageId;  // 0: a refusal shows nothing
  UI_FILE_CHECK check;       // NULL: none
  uint16_t folderNameFeature;  // receives the folder with the name, 0 none
  uint16_t nameFeature;        // receives the name, 0 none
  uint16_t pathFeature;        // receives the full path, 0 none
  uint8_t flags;               // UI_FILE_*
  UI_TEXT_RULE folderRule;
  UI_TEXT_RULE nameRule;
};

// What a file dialog is prepared into: the dialog's record and the texts it
// points at.
#define UI_FILE_CHARS 262
struct UI_FILE_DIALOG_REC {
  OPENFILENAMEW ofn;
  WCHAR file[UI_FILE_CHARS];
  WCHAR folder[UI_FILE_CHARS];
  WCHAR title[128];
  WCHAR defaultExt[16];
  WCHAR filter[2 * 128 + 2];
};

extern "C" {

// A new text (GlobalFree) in *out: the text up to its first "%", then the
// folder its placeholder names ("SYSTEM" the system folder, "ICM" its
// colour folder, "DRIVER" its driver folder), which ends the text. A text
// without "%" is copied. 0 for an empty or unknown name.
int UI_ExpandFolderPlaceholder(LPCWSTR text, LPWSTR* out);
// Fills `record` for the page `window` from the button's data and the
// settings. 1 when ready, 0 on failure.
int UI_PrepareFileDialog(HWND window, UI_HANDLER_CTX* context, const FILE_ACTION_DATA* data,
                         const UI_COMMAND_ACTION* action, UI_FILE_DIALOG_REC* record);
// Checks the name the dialog returned and stores it: 0 stored, 1 refused
// (a message was shown, or the page's check refused without one), -1 a
// write failed.
int UI_ApplyFileDialogResult(HWND window, UI_HANDLER_CTX* context, const CTRL_DESC* row, const FILE_ACTION_DATA* data,
                             const UI_FILE_DIALOG_REC* record);
// Runs the open (action 8) or save (action 9) dialog until a name is
// taken: 1 taken, 2 cancelled, -1 failure.
int UI_RunFileDialog(HWND window, UI_HANDLER_CTX* context, const CTRL_DESC* row, const UI_COMMAND_ACTION* action);

}  // extern "C"
