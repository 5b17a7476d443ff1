// What reaches beyond the window system: the common dialogs (answered by
// the script), the shell and the help viewer (recorded, never started).
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "core/internal.h"
#include "plat/sysroot.h"
#include "script/player.h"
#include "win/commdlg.h"
#include "win/error.h"
#include "win/htmlhelp.h"
#include "win/shellapi.h"
#include "win/window.h"
#include "win/winuser.h"

namespace {

// Answers the file, colour, font, shell and help calls of the Windows API from the script's queue
// instead of showing or starting anything. Each common dialog takes answers with TakeAnswer,
// checks them as the dialog would, writes the result into the caller's structure and leaves a
// DialogCall record on its way out. Both classic file dialogs go through FileDialog into
// PlayFileChoice, which takes its own request type and knows nothing of OPENFILENAMEW. The error
// code is kept per thread and reset at the start of each common dialog, so it tells a plain cancel
// (0) from a failed call.
thread_local DWORD t_commDlgError = 0;

// Only a null title gets the fallback; an empty one stays empty.
std::u16string Title(LPCWSTR t, const char16_t* fallback) { return t ? std::u16string(t) : std::u16string(fallback); }

// The path is translated to a host path before it is looked up. The kind must match as well: a
// folder's name does not pass as an existing file, nor a file's name as a folder.
bool Exists(const std::u16string& path, bool folder) {
  struct stat st {};
  std::string host = plat::ToHostPath(path);
  if (stat(host.c_str(), &st) != 0) return false;
  return folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
}

// The file types of a classic dialog's filter text: description, NUL,
// patterns, NUL, ..., ended by a further NUL.
std::vector<std::pair<std::u16string, std::u16string>> FiltersOf(LPCWSTR text) {
  std::vector<std::pair<std::u16string, std::u16string>> filters;
  if (!text) return filters;
  // "Text", NUL, "*.txt", NUL, NUL gives the one pair ("Text", "*.txt"); the loop then stands on
  // the closing NUL and stops.
  while (*text) {
    std::u16string description = text;
    text += description.size() + 1;
    std::u16string patterns = text;
    // At this point `text` still stands at the start of the patterns. If they are empty, that is
    // already the closing NUL, so the pointer must not step past it; the pair is kept and the loop
    // left below.
    text += patterns.size() + (*text ? 1 : 0);
    filters.emplace_back(description, patterns);
    if (patterns.empty()) break;
  }
  return filters;
}

BOOL FileDialog(LPOPENFILENAMEW ofn, bool save) {
  t_commDlgError = 0;
  // The size is only a lower bound, so longer forms of the structure pass. A zero nMaxFile has to
  // be refused here, because nMaxFile - 1 further down would wrap round to a huge limit.
  if (!ofn || ofn->lStructSize < 76 || !ofn->lpstrFile || ofn->nMaxFile == 0) {
    t_commDlgError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  plat::uiscript::FileChoice choice;
  choice.save = save;
  choice.owner = ofn->hwndOwner;
  choice.style = "classic";
  choice.title = Title(ofn->lpstrTitle, save ? u"Save As" : u"Open");
  choice.folder = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : u"";
  choice.filters = FiltersOf(ofn->lpstrFilter);
  // The search stops at nMaxFile, so a buffer that came without a NUL is not read past its end.
  choice.fileName = std::u16string(ofn->lpstrFile, std::find(ofn->lpstrFile, ofn->lpstrFile + ofn->nMaxFile, u'\0'));
  choice.fileMustExist = !save && (ofn->Flags & OFN_FILEMUSTEXIST);
  choice.pathMustExist = (ofn->Flags & OFN_PATHMUSTEXIST) != 0;
  choice.overwritePrompt = save && (ofn->Flags & OFN_OVERWRITEPROMPT);
  choice.defaultExtension = ofn->lpstrDefExt ? ofn->lpstrDefExt : u"";
  // One character is kept back for the NUL: a buffer of 260 takes a path of at most 259.
  choice.maxPath = ofn->nMaxFile - 1;
  std::u16string path;
  switch (plat::uiscript::PlayFileChoice(choice, &path)) {
    case plat::uiscript::FileChoiceEnd::kCancelled:
      // The error code is still 0 here, which is how the program tells a cancel from a failure.
      return FALSE;
    case plat::uiscript::FileChoiceEnd::kTooLong:
      t_commDlgError = FNERR_BUFFERTOOSMALL;
      // The caller learns the size it needs from the start of its own buffer: a path of 300
      // characters stores 301, counting the NUL. Sizes beyond a WORD are stored as 65535.
      if (ofn->nMaxFile >= 2) *reinterpret_cast<WORD*>(ofn->lpstrFile) = static_cast<WORD>(std::min<size_t>(path.size() + 1, 0xFFFF));
      return FALSE;
    case plat::uiscript::FileChoiceEnd::kChosen:
      break;
  }
  const size_t slash = path.find_last_of(u"\\/");
  const std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
  // This fits with its NUL, because kChosen comes back only for a path of at most maxPath, that is
  // nMaxFile - 1, characters.
  path.copy(ofn->lpstrFile, path.size());
  ofn->lpstrFile[path.size()] = 0;
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
    // A title buffer that is too small gets a shortened name, not an error.
    size_t n = std::min<size_t>(name.size(), ofn->nMaxFileTitle - 1);
    name.copy(ofn->lpstrFileTitle, n);
    ofn->lpstrFileTitle[n] = 0;
  }
  // For C:\docs\a.txt the last slash is at 7, so the name starts at 8; the dot at 9 puts the
  // extension at 10.
  ofn->nFileOffset = static_cast<WORD>(slash == std::u16string::npos ? 0 : slash + 1);
  size_t dot = path.find_last_of(u'.');
  // A dot before the name belongs to a folder. In C:\my.dir\file the dot at 5 lies before the name
  // at 10, so the extension offset is the path's length, 14, where the NUL stands.
  ofn->nFileExtension = static_cast<WORD>(dot == std::u16string::npos || dot < ofn->nFileOffset ? path.size() : dot + 1);
  if (ofn->nFilterIndex == 0 && ofn->lpstrFilter) ofn->nFilterIndex = 1;
  return TRUE;
}

}  // namespace

namespace plat {
namespace uiscript {

// Each turn takes one answer. A refused one is recorded as not done and the loop asks for the
// next, so a script can give a bad name and then a good one. Every way out records the DialogCall
// exactly once, while refusals add only played-action records.
FileChoiceEnd PlayFileChoice(const FileChoice& choice, std::u16string* chosen) {
  ui::DialogCall call;
  call.kind = choice.save ? "save" : "open";
  call.owner = choice.owner;
  call.title = choice.title;
  call.style = choice.style;
  call.folder = choice.folder;
  call.fileName = choice.fileName;
  call.filters = choice.filters;
  for (;;) {
    ui::Action a;
    // An action of another kind at the front counts as no answer: the dialog is cancelled and that
    // action stays queued for whoever can play it.
    if (!TakeAnswer({ui::ActionKind::kFileAnswer}, &a)) {
      RecordLoopEnd(choice.owner, "file dialog: script has no answer; cancelled");
      RecordDialogCall(call);
      return FileChoiceEnd::kCancelled;
    }
    if (a.cancel || a.text.empty()) {
      Record(a, choice.owner, true, "file dialog cancelled");
      RecordDialogCall(call);
      return FileChoiceEnd::kCancelled;
    }
    std::u16string path = a.text;
    // Only a bare name is joined: "a.txt" in C:\docs becomes C:\docs\a.txt, while "D:a.txt" is
    // left alone for its colon. FileDialog does not set relativeToFolder, so classic dialogs use
    // names as answered.
    if (choice.relativeToFolder && path.find_first_of(u"\\/:") == std::u16string::npos && !choice.folder.empty()) {
      const char16_t last = choice.folder.back();
      path = choice.folder + (last == u'\\' || last == u'/' ? u"" : u"\\") + path;
    }
    size_t slash = path.find_last_of(u"\\/");
    std::u16string folder = slash == std::u16string::npos ? std::u16string() : path.substr(0, slash);
    std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
    if (choice.fileMustExist && !Exists(path, false)) {
      Record(a, choice.owner, false, "file does not exist; the dialog stays");
      continue;
    }
    // A name without a folder part has nothing to check here and passes.
    if (choice.pathMustExist && !folder.empty() && !Exists(folder, true)) {
      Record(a, choice.owner, false, "folder does not exist; the dialog stays");
      continue;
    }
    // The dot is looked for in the name alone, so one in a folder's name does not count: "report"
    // with the default "txt" becomes "report.txt". This must come before the overwrite check,
    // which has to ask about the file that would really be written.
    if (choice.save && name.find(u'.') == std::u16string::npos && !choice.defaultExtension.empty()) {
      path += u"." + choice.defaultExtension;
      name += u"." + choice.defaultExtension;
    }
    if (choice.overwritePrompt && Exists(path, false)) {
      std::u16string q = name + u" already exists.\nDo you want to replace it?";
      if (MessageBoxW(choice.owner, q.c_str(), call.title.c_str(), MB_YESNO | MB_ICONWARNING) != IDYES) {
        Record(a, choice.owner, false, "replacing refused; the dialog stays");
        continue;
      }
    }
    *chosen = path;
    // The path has been handed out already, because FileDialog needs its length to report the
    // buffer size wanted.
    if (path.size() > choice.maxPath) {
      Record(a, choice.owner, false, "the program's buffer is too small");
      RecordDialogCall(call);
      return FileChoiceEnd::kTooLong;
    }
    call.answer = path;
    call.accepted = true;
    Record(a, choice.owner, true, "file chosen");
    RecordDialogCall(call);
    return FileChoiceEnd::kChosen;
  }
}

}  // namespace uiscript
}  // namespace plat

BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn) { return FileDialog(ofn, false); }
BOOL GetSaveFileNameW(LPOPENFILENAMEW ofn) { return FileDialog(ofn, true); }
// Reading does not clear the code; it stands until this thread opens its next common dialog.
DWORD CommDlgExtendedError(void) { return t_commDlgError; }

BOOL ChooseColorW(LPCHOOSECOLORW cc) {
  t_commDlgError = 0;
  if (!cc || cc->lStructSize != sizeof(CHOOSECOLORW)) {
    t_commDlgError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  plat::ui::DialogCall call;
  call.kind = "color";
  call.owner = cc->hwndOwner;
  call.title = u"Color";
  plat::ui::Action a;
  // File answers are accepted too because CancelAnswer() makes one with `cancel` set. Any file
  // answer taken here therefore closes the dialog as cancelled.
  bool took = plat::uiscript::TakeAnswer({plat::ui::ActionKind::kColorAnswer, plat::ui::ActionKind::kFileAnswer}, &a);
  if (!took || a.kind != plat::ui::ActionKind::kColorAnswer || a.cancel) {
    if (took) {
      plat::uiscript::Record(a, cc->hwndOwner, true, "colour dialog cancelled");
    } else {
      plat::uiscript::RecordLoopEnd(cc->hwndOwner, "colour dialog: script has no answer; cancelled");
    }
    plat::uiscript::RecordDialogCall(call);
    return FALSE;
  }
  cc->rgbResult = a.color & 0xFFFFFF;
  char hex[8];
  // The lowest byte is red, so 0x0000FF is written as "#ff0000". The text is seven characters and
  // a NUL, which fills the buffer exactly.
  snprintf(hex, sizeof hex, "#%02x%02x%02x", a.color & 0xFF, (a.color >> 8) & 0xFF, (a.color >> 16) & 0xFF);
  call.answer = std::u16string(hex, hex + 7);
  call.accepted = true;
  plat::uiscript::Record(a, cc->hwndOwner, true, "colour chosen");
  plat::uiscript::RecordDialogCall(call);
  return TRUE;
}

namespace {

constexpr char16_t kFontChooserClass[] = u"PlatFontChooser";
// The window property through which ChooseFontW lends its picked font to FontChooserProc.
constexpr char16_t kPickedFont[] = u"PlatPickedFont";

// The chooser's window as its hook sees it: asked for the font on show,
// it gives the one the user has picked.
LRESULT FontChooserProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHOOSEFONT_GETLOGFONT) {
    // The property is set only while the hook is being asked at OK. At WM_INITDIALOG there is no
    // pick yet, so the message answers FALSE and leaves the caller's LOGFONT alone.
    const auto* picked = static_cast<const LOGFONTW*>(GetPropW(window, kPickedFont));
    if (picked && lParam) *reinterpret_cast<LOGFONTW*>(lParam) = *picked;
    return picked ? TRUE : FALSE;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The class is registered on the first call only, and that result is kept for later ones. The
// window has no size and is not made visible. On failure the result is null, and ChooseFontW then
// goes on without calling the hook.
HWND MakeFontChooserWindow(HWND owner) {
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = FontChooserProc;
    wc.lpszClassName = reinterpret_cast<LPCWSTR>(kFontChooserClass);
    return RegisterClassW(&wc) != 0;
  }();
  if (!registered) return nullptr;
  return CreateWindowExW(0, reinterpret_cast<LPCWSTR>(kFontChooserClass), u"Font", WS_POPUP, 0, 0, 0, 0, owner,
                         nullptr, nullptr, nullptr);
}

}  // namespace

BOOL ChooseFontW(LPCHOOSEFONTW cf) {
  t_commDlgError = 0;
  if (!cf || cf->lStructSize != sizeof(CHOOSEFONTW) || !cf->lpLogFont) {
    t_commDlgError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  plat::ui::DialogCall call;
  call.kind = "font";
  call.owner = cf->hwndOwner;
  call.title = u"Font";
  // A program's hook sees the chooser's window at its start and is asked
  // at OK: a hook that answers non-zero keeps the chooser open.
  const bool hooked = (cf->Flags & CF_ENABLEHOOK) && cf->lpfnHook;
  HWND chooser = hooked ? MakeFontChooserWindow(cf->hwndOwner) : nullptr;
  if (hooked && chooser) cf->lpfnHook(chooser, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(cf));
  // Every way out after the checks goes through here, so the chooser window is destroyed and the
  // call recorded once, whatever the result.
  auto finish = [&](BOOL result) {
    if (chooser) {
      RemovePropW(chooser, kPickedFont);
      DestroyWindow(chooser);
    }
    plat::uiscript::RecordDialogCall(call);
    return result;
  };
  for (;;) {
    plat::ui::Action a;
    bool took = plat::uiscript::TakeAnswer({plat::ui::ActionKind::kFontAnswer, plat::ui::ActionKind::kFileAnswer}, &a);
    if (!took || a.kind != plat::ui::ActionKind::kFontAnswer || a.text.empty()) {
      if (took) {
        plat::uiscript::Record(a, cf->hwndOwner, true, "font dialog cancelled");
      } else {
        plat::uiscript::RecordLoopEnd(cf->hwndOwner, "font dialog: script has no answer; cancelled");
      }
      return finish(FALSE);
    }
    // A size out of range ends the dialog, unlike a refusal by the hook, which goes on to the next
    // answer.
    if ((cf->Flags & CF_LIMITSIZE) && (a.points < cf->nSizeMin || a.points > cf->nSizeMax)) {
      plat::uiscript::Record(a, cf->hwndOwner, false, "size outside the dialog's limits; cancelled");
      return finish(FALSE);
    }
    // Works on a copy that starts from the program's own font: fields the script says nothing
    // about keep their values, and the program's structure stays untouched until the font is
    // accepted.
    LOGFONTW lf = *cf->lpLogFont;
    // Clearing the whole name and copying at most LF_FACESIZE - 1 characters leaves a NUL at the
    // end.
    memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    a.text.copy(lf.lfFaceName, std::min<size_t>(a.text.size(), LF_FACESIZE - 1));
    // Points to pixels at 96 to the inch, with 36 added to round to the nearest: 11 points give
    // 1092 / 72 = 15. The minus sign asks for character height, not cell height.
    lf.lfHeight = -((a.points * 96 + 36) / 72);
    lf.lfWeight = a.weight ? a.weight : 400;
    lf.lfItalic = a.italic ? 1 : 0;
    if (chooser) {
      // The property holds the address of a local, so it must be removed again before this turn of
      // the loop ends.
      SetPropW(chooser, kPickedFont, &lf);
      const UINT_PTR refused = cf->lpfnHook(chooser, WM_COMMAND, IDOK, 0);
      RemovePropW(chooser, kPickedFont);
      if (refused) {
        plat::uiscript::Record(a, cf->hwndOwner, false, "the program refused the font; the dialog stays");
        continue;
      }
    }
    *cf->lpLogFont = lf;
    // Counted in tenths of a point: 12 points are stored as 120.
    cf->iPointSize = a.points * 10;
    cf->nFontType = static_cast<WORD>((a.weight >= 700 ? BOLD_FONTTYPE : REGULAR_FONTTYPE) |
                                      (a.italic ? ITALIC_FONTTYPE : 0) | SCREEN_FONTTYPE);
    call.answer = a.text;
    call.accepted = true;
    plat::uiscript::Record(a, cf->hwndOwner, true, "font chosen");
    return finish(TRUE);
  }
}

HINSTANCE ShellExecuteW(HWND window, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, INT show) {
  plat::ui::ShellCall call;
  call.window = window;
  call.verb = verb ? verb : u"";
  call.file = file ? file : u"";
  call.parameters = parameters ? parameters : u"";
  call.directory = directory ? directory : u"";
  call.show = show;
  plat::uiscript::RecordShellCall(call);
  INT_PTR answer = 42;
  // A queued answer is taken first and wins even for an empty file name. Without one the call
  // succeeds with 42, or fails when there is no file to open.
  if (!plat::uiscript::TakeShellAnswer(&answer) && call.file.empty()) answer = SE_ERR_FNF;
  return reinterpret_cast<HINSTANCE>(answer);
}

BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info) {
  if (!info || info->cbSize != sizeof(SHELLEXECUTEINFOW)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  info->hInstApp = ShellExecuteW(info->hwnd, info->lpVerb, info->lpFile, info->lpParameters, info->lpDirectory,
                                 info->nShow);
  info->hProcess = nullptr;
  // ShellExecute reports success by a value above 32. Any lower answer from the script becomes the
  // same last error here, whatever its number.
  if (reinterpret_cast<INT_PTR>(info->hInstApp) <= 32) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  return TRUE;
}

HWND HtmlHelpW(HWND caller, LPCWSTR file, UINT command, DWORD_PTR data) {
  plat::ui::HelpCall call;
  call.caller = caller;
  call.file = file ? file : u"";
  call.command = command;
  call.data = data;
  call.html = true;
  plat::uiscript::RecordHelpCall(call);
  // The call is already recorded by now, so commands not listed still show up in the record,
  // though they answer null.
  switch (command) {
    case HH_DISPLAY_TOPIC: case HH_DISPLAY_TOC: case HH_DISPLAY_INDEX: case HH_DISPLAY_SEARCH:
    case HH_HELP_CONTEXT: case HH_DISPLAY_TEXT_POPUP: case HH_TP_HELP_CONTEXTMENU: case HH_TP_HELP_WM_HELP:
    case HH_GET_WIN_HANDLE:
      // The viewer that is not there: a handle no window has.
      return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7FFF0));
    default:
      return nullptr;
  }
}

BOOL WinHelpW(HWND window, LPCWSTR helpFile, UINT command, ULONG_PTR data) {
  plat::ui::HelpCall call;
  call.caller = window;
  call.file = helpFile ? helpFile : u"";
  call.command = command;
  call.data = data;
  call.html = false;
  plat::uiscript::RecordHelpCall(call);
  return TRUE;
}
