// Opening documents and programs through the shell. Nothing is started:
// each call is recorded (plat/ui_script.h) and answers as if the shell had
// opened it, so a driver's "open the web page" or "show the folder" can be
// tested without a desktop.
#pragma once
#include "win/winuser.h"

#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

// Records the verb, file, parameters and folder. Answers a value above 32
// (success), or SE_ERR_FNF for an empty file; a test can script a failure
// answer (plat::ui::PushShellAnswer).
PCL_EXPORT HINSTANCE ShellExecuteW(HWND window, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                                   INT show);

#define SEE_MASK_DEFAULT 0x00000000
#define SEE_MASK_NOCLOSEPROCESS 0x00000040
#define SEE_MASK_FLAG_NO_UI 0x00000400
struct SHELLEXECUTEINFOW {
  DWORD cbSize;
  ULONG fMask;
  HWND hwnd;
  LPCWSTR lpVerb;
  LPCWSTR lpFile;
  LPCWSTR lpParameters;
  LPCWSTR lpDirectory;
  int nShow;
  HINSTANCE hInstApp;
  void* lpIDList;
  LPCWSTR lpClass;
  HANDLE hkeyClass;
  DWORD dwHotKey;
  HANDLE hIcon;
  HANDLE hProcess;
};
// As ShellExecuteW; hProcess stays NULL (no process is started).
PCL_EXPORT BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info);
