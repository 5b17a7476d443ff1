// The help viewer call. No viewer is part of this system: every call is
// recorded (plat/ui_script.h) with its file, command and data, and answers
// as the viewer would (a window handle for the display commands).
#pragma once
#include "win/winuser.h"

#define HH_DISPLAY_TOPIC 0x0000
#define HH_HELP_FINDER 0x0000
#define HH_DISPLAY_TOC 0x0001
#define HH_DISPLAY_INDEX 0x0002
#define HH_DISPLAY_SEARCH 0x0003
#define HH_SET_WIN_TYPE 0x0004
#define HH_GET_WIN_TYPE 0x0005
#define HH_GET_WIN_HANDLE 0x0006
#define HH_DISPLAY_TEXT_POPUP 0x000E
#define HH_HELP_CONTEXT 0x000F
#define HH_TP_HELP_CONTEXTMENU 0x0010
#define HH_TP_HELP_WM_HELP 0x0011
#define HH_CLOSE_ALL 0x0012
#define HH_ALINK_LOOKUP 0x0013
#define HH_INITIALIZE 0x001C
#define HH_UNINITIALIZE 0x001D

struct HH_POPUP {
  int cbStruct;
  HINSTANCE hinst;
  UINT idString;
  LPCWSTR pszText;
  POINT pt;
  DWORD clrForeground;
  DWORD clrBackground;
  RECT rcMargins;
  LPCWSTR pszFont;
};

// Recorded; answers a window handle of the (pretended) viewer for the
// display and context commands, NULL for HH_CLOSE_ALL and unknown ones.
PCL_EXPORT HWND HtmlHelpW(HWND caller, LPCWSTR file, UINT command, DWORD_PTR data);
