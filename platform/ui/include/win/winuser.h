// The user interface of the platform layer: windows, classes, messages,
// dialogs, standard controls, menus and message boxes.
//
// Nothing here shows a window on a display or waits for a person. Windows
// live in memory, paint into a screen surface of their own (a snapshot
// turns it into a picture, plat/ui_script.h), and all input comes from the
// scripted user: a message box or a modal loop takes the next scripted
// answer, and one that finds none ends the way a person closing it would
// (the default button, or Cancel), which is recorded.
#pragma once
#include "win/module.h"
#include "win/types.h"
#include "win/window.h"

// ---- message box styles ----
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_USERICON 0x00000080L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONSTOP MB_ICONHAND
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFBUTTON4 0x00000300L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_HELP 0x00004000L
#define MB_NOFOCUS 0x00008000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_DEFAULT_DESKTOP_ONLY 0x00020000L
#define MB_TOPMOST 0x00040000L
#define MB_RIGHT 0x00080000L
#define MB_RTLREADING 0x00100000L
#define MB_SERVICE_NOTIFICATION 0x00200000L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L
#define MB_DEFMASK 0x00000F00L
#define MB_MODEMASK 0x00003000L
#define MB_MISCMASK 0x0000C000L

// ---- answers ----
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11

// The scripted answer, else the default button: the first one, or the
// second to fourth with MB_DEFBUTTON2 to MB_DEFBUTTON4 (the Help button of
// MB_HELP comes last; a default beyond the buttons is the first). A style
// of no known button set answers 0 with ERROR_INVALID_MSGBOX_STYLE. A NULL
// caption is "Error", a NULL text empty. Never blocks.
PCL_EXPORT int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType);
// The same with texts in the ANSI code page (recorded in UTF-16).
PCL_EXPORT int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);

// ---- handles and callbacks ----

struct PlatIcon;
typedef PlatIcon* HICON;
typedef HICON HCURSOR;
struct PLAT_GDI_OBJECT;
// The same types as the GDI's (win/wingdi.h): one object kind for all.
typedef PLAT_GDI_OBJECT* HBRUSH;
typedef PLAT_GDI_OBJECT* HFONT;
typedef PLAT_GDI_OBJECT* PLAT_HBITMAP;
// A bitmap of the GDI. The printer driver interface (win/winddi.h) has a
// surface handle of the same name; a file that sees both keeps that one, and
// the calls here take PLAT_HBITMAP.
#ifndef PLAT_HBITMAP_IS_SURFACE
typedef PLAT_HBITMAP HBITMAP;
#define PLAT_HBITMAP_IS_GDI 1
#endif
typedef PLAT_GDI_OBJECT* HPEN;
typedef WORD ATOM;
typedef int* LPINT;
typedef HANDLE HACCEL;

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
typedef BOOL (*WNDENUMPROC)(HWND, LPARAM);
typedef BOOL (*PROPENUMPROCW)(HWND, LPCWSTR, HANDLE);

#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))

// ---- window messages ----
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_SHOWWINDOW 0x0018
#define WM_SETCURSOR 0x0020
#define WM_NCHITTEST 0x0084
#define HTNOWHERE 0
#define HTCLIENT 1
#define WM_MOUSEACTIVATE 0x0021
#define WM_NEXTDLGCTL 0x0028
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_DELETEITEM 0x002D
#define WM_VKEYTOITEM 0x002E
#define WM_CHARTOITEM 0x002F
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_QUERYDRAGICON 0x0037
#define WM_COMPAREITEM 0x0039
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NOTIFY 0x004E
#define WM_HELP 0x0053
#define WM_NOTIFYFORMAT 0x0055
#define WM_CONTEXTMENU 0x007B
#define WM_STYLECHANGED 0x007D
#define WM_GETICON 0x007F
#define WM_SETICON 0x0080
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_GETDLGCODE 0x0087
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_ENTERIDLE 0x0121
#define WM_CTLCOLORMSGBOX 0x0132
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC 0x0138
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304
#define WM_MOUSEMOVE 0x0200
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
// The mouse messages' wParam: the buttons and keys held.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_MOUSEWHEEL 0x020A
#define WM_PARENTNOTIFY 0x0210
#define WM_QUERYNEWPALETTE 0x030F
#define WM_PALETTECHANGED 0x0311
#define WM_PRINTCLIENT 0x0318
#define WM_THEMECHANGED 0x031A
#define WM_USER 0x0400
#define WM_APP 0x8000

// WM_ACTIVATE
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2
// WM_SIZE
#define SIZE_RESTORED 0
// WM_SYSCOMMAND
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_CLOSE 0xF060
#define SC_RESTORE 0xF120
#define SC_CONTEXTHELP 0xF180

// WM_GETDLGCODE answers
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// ---- window styles ----
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW \
  (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_CHILDWINDOW WS_CHILD

#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_ACCEPTFILES 0x00000010L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTEXTHELP 0x00000400L
#define WS_EX_RIGHT 0x00001000L
#define WS_EX_LEFT 0x00000000L
#define WS_EX_RTLREADING 0x00002000L
#define WS_EX_LEFTSCROLLBAR 0x00004000L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L
#define WS_EX_LAYERED 0x00080000L
#define WS_EX_NOINHERITLAYOUT 0x00100000L
#define WS_EX_LAYOUTRTL 0x00400000L

#define CW_USEDEFAULT ((int)0x80000000)
#define HWND_DESKTOP ((HWND)0)
#define HWND_MESSAGE ((HWND)(LONG_PTR)-3)
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)(LONG_PTR)-1)
#define HWND_NOTOPMOST ((HWND)(LONG_PTR)-2)
#define HWND_BROADCAST ((HWND)0xffff)

// ---- classes ----
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000

struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
};
struct WNDCLASSEXW {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
  HICON hIconSm;
};

// Registers a class of the calling module. An atom (nonzero) on success; 0
// with ERROR_CLASS_ALREADY_EXISTS for a name taken by the same instance (or a
// system class), ERROR_INVALID_PARAMETER for no procedure or name. Names
// compare without regard to case. The system classes ("Button", "Static",
// "Edit", "ComboBox", "ListBox", "ScrollBar", the dialog class "#32770" and
// the common controls of win/commctrl.h) are always there.
PCL_EXPORT ATOM RegisterClassW(const WNDCLASSW* wc);
PCL_EXPORT ATOM RegisterClassExW(const WNDCLASSEXW* wc);
// FALSE with ERROR_CLASS_DOES_NOT_EXIST or ERROR_CLASS_HAS_WINDOWS.
PCL_EXPORT BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
// The class's registration (instance NULL also finds system classes).
PCL_EXPORT BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* wc);
PCL_EXPORT BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, WNDCLASSEXW* wc);
// The class name of a window, copied as GetWindowTextW copies.
PCL_EXPORT int GetClassNameW(HWND window, LPWSTR buffer, int bufferMax);

struct CREATESTRUCTW {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
};

// CreateWindowExW (win/window.h) with a class that is registered runs the
// class procedure: WM_NCCREATE (FALSE fails the creation), WM_CREATE (-1
// fails it), then WM_SIZE/WM_MOVE, and for a child without
// WS_EX_NOPARENTNOTIFY WM_PARENTNOTIFY to the parent. A class name that is
// not registered makes a plain window without a procedure (messages to it
// answer 0), as the window tree always did. A child's HMENU is its control
// ID. WS_VISIBLE shows the window at once.
#define CreateWindowW(cls, name, style, x, y, w, h, parent, menu, inst, param) \
  CreateWindowExW(0, cls, name, style, x, y, w, h, parent, menu, inst, param)

// ---- messages ----
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
typedef MSG* LPMSG;

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// Calls the window's procedure and answers its result. On the window's own
// thread directly; from another thread the message waits in the window
// thread's queue of sent messages until that thread takes messages
// (GetMessageW, PeekMessageW, a modal loop, or a SendMessageW of its own),
// and the caller handles messages sent to it meanwhile. 0 for no window
// (ERROR_INVALID_WINDOW_HANDLE).
PCL_EXPORT LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Sends without waiting for a result across threads: on the window's thread
// the procedure runs at once, else the message is queued as sent.
PCL_EXPORT BOOL SendNotifyMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
#define SMTO_NORMAL 0x0000
#define SMTO_BLOCK 0x0001
#define SMTO_ABORTIFHUNG 0x0002
// SendMessageW that gives up after `timeout` milliseconds of the host's
// clock when the window's thread does not take it (0, ERROR_TIMEOUT).
PCL_EXPORT LRESULT SendMessageTimeoutW(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                                       UINT timeout, DWORD_PTR* result);
// Queues the message for the window's thread (NULL: the calling thread,
// a thread message). FALSE for no window.
PCL_EXPORT BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queues a thread message (hwnd NULL) for `threadId` (GetCurrentThreadId);
// FALSE with ERROR_INVALID_THREAD_ID for a thread that has no queue yet.
PCL_EXPORT BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// Queues WM_QUIT for the calling thread.
PCL_EXPORT void PostQuitMessage(int exitCode);
// Takes the next message of the calling thread: sent messages are handled
// first, then posted ones in order, then WM_PAINT for an invalid window,
// then WM_TIMER for a timer that is due. `window` NULL takes any, else
// that window's and its children's messages only; a range of 0, 0 takes
// all. GetMessageW answers FALSE for WM_QUIT. Where nothing is there it
// would wait: the script's next action is played on the active window
// (without one, only time passing is played), else the wait lasts until a
// timer is due or another thread posts or sends; a thread with no timer and
// no other thread to wake it (none owns a window, no thread of CreateThread
// but the caller runs) gets WM_QUIT back, so nothing hangs.
PCL_EXPORT BOOL GetMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax);
// Like GetMessageW, never waits: FALSE when nothing is there.
PCL_EXPORT BOOL PeekMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT remove);
// Calls the message's window procedure (WM_TIMER with a timer procedure
// calls that). Answers the procedure's result.
PCL_EXPORT LRESULT DispatchMessageW(const MSG* msg);
// Keyboard messages are delivered as they are; always FALSE.
PCL_EXPORT BOOL TranslateMessage(const MSG* msg);
// Keyboard navigation of a dialog: TAB, arrows, ENTER, ESC and access keys
// of `dialog`'s controls. TRUE when the message was for the dialog.
PCL_EXPORT BOOL IsDialogMessageW(HWND dialog, LPMSG msg);
// Waits (handles sent messages, plays time) until a message is there.
PCL_EXPORT BOOL WaitMessage(void);
// TRUE inside a SendMessageW from another thread.
PCL_EXPORT BOOL InSendMessage(void);
PCL_EXPORT BOOL ReplyMessage(LRESULT result);
PCL_EXPORT DWORD GetMessageTime(void);
PCL_EXPORT LONG GetMessagePos(void);
// Messages of their own for a program: a number from 0xC000 on for each
// name (compared without regard to case).
PCL_EXPORT UINT RegisterWindowMessageW(LPCWSTR name);

// Calls `proc` (a procedure, or what GetWindowLongPtrW(GWLP_WNDPROC) gave
// for it) with the message.
PCL_EXPORT LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The default handling of a message: WM_SETTEXT/GETTEXT/GETTEXTLENGTH keep
// the title, WM_CLOSE destroys the window, WM_PAINT validates, WM_ERASEBKGND
// fills with the class brush, WM_CTLCOLOR* give the system colours, WM_HELP
// and WM_CONTEXTMENU go to the parent, WM_NCCREATE answers TRUE.
PCL_EXPORT LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- window data ----
#define GWL_WNDPROC (-4)
#define GWLP_WNDPROC (-4)
#define GWLP_HWNDPARENT (-8)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)
#define GWL_USERDATA (-21)
#define GWLP_ID (-12)
#define GWL_ID (-12)
#define GCLP_HBRBACKGROUND (-10)
#define GCLP_WNDPROC (-24)
#define GCL_STYLE (-26)

// GetWindowLongPtrW (win/window.h) also reads GWLP_WNDPROC, GWL_STYLE,
// GWL_EXSTYLE, GWLP_USERDATA, GWLP_ID, GWLP_HWNDPARENT, a dialog's
// DWLP_MSGRESULT, DWLP_DLGPROC, DWLP_USER and the class's extra bytes (an
// offset from 0, counted in bytes, within cbWndExtra). SetWindowLongPtrW
// answers the previous value; setting GWLP_WNDPROC subclasses the window
// (the new procedure calls on the old one with CallWindowProcW).
PCL_EXPORT LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
PCL_EXPORT LONG GetWindowLongW(HWND window, int index);
PCL_EXPORT LONG SetWindowLongW(HWND window, int index, LONG value);
PCL_EXPORT ULONG_PTR GetClassLongPtrW(HWND window, int index);

// Window properties: named handles kept with a window until removed or the
// window is destroyed. Names are texts (compared without regard to case) or
// atoms (MAKEINTATOM).
#define MAKEINTATOM(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))
PCL_EXPORT BOOL SetPropW(HWND window, LPCWSTR name, HANDLE data);
PCL_EXPORT HANDLE GetPropW(HWND window, LPCWSTR name);
PCL_EXPORT HANDLE RemovePropW(HWND window, LPCWSTR name);
PCL_EXPORT int EnumPropsW(HWND window, PROPENUMPROCW proc);

// ---- the tree ----
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
PCL_EXPORT HWND GetWindow(HWND window, UINT relation);
PCL_EXPORT HWND GetTopWindow(HWND window);
PCL_EXPORT HWND SetParent(HWND child, HWND newParent);
PCL_EXPORT BOOL IsChild(HWND parent, HWND window);
PCL_EXPORT HWND GetDesktopWindow(void);
// Children in their order (EnumChildWindows goes into grandchildren too);
// stops when the callback answers FALSE.
PCL_EXPORT BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM data);
// The top-level windows of the process.
PCL_EXPORT BOOL EnumWindows(WNDENUMPROC proc, LPARAM data);
PCL_EXPORT BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM data);
// A top-level window by class and/or title (NULL matches any).
PCL_EXPORT HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
PCL_EXPORT HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName);
// The thread that made the window, and the process (always this one).
PCL_EXPORT DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId);

// ---- position, size and visibility ----
// Rectangles of a window are in pixels. A window has no frame of its own
// except the caption and border of a top-level window with WS_CAPTION /
// WS_BORDER / WS_DLGFRAME, so its client area is its rectangle less those.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10
#define SW_FORCEMINIMIZE 11

#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200

struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
};

PCL_EXPORT BOOL ShowWindow(HWND window, int command);  // answers whether it was visible
PCL_EXPORT BOOL IsWindowVisible(HWND window);          // the window and all its parents visible
PCL_EXPORT BOOL UpdateWindow(HWND window);             // paints an invalid window at once
PCL_EXPORT BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
PCL_EXPORT BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
// The window in screen pixels (top-level windows sit at their own
// position on a screen of GetSystemMetrics(SM_CXSCREEN) x SM_CYSCREEN).
PCL_EXPORT BOOL GetWindowRect(HWND window, RECT* rect);
// The client area, from (0, 0).
PCL_EXPORT BOOL GetClientRect(HWND window, RECT* rect);
PCL_EXPORT BOOL ClientToScreen(HWND window, POINT* point);
PCL_EXPORT BOOL ScreenToClient(HWND window, POINT* point);
// Points from one window's client area to another's (NULL: the screen).
PCL_EXPORT int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
PCL_EXPORT HWND WindowFromPoint(POINT point);
PCL_EXPORT HWND ChildWindowFromPoint(HWND parent, POINT point);
// A top-level window is minimised by ShowWindow's SW_MINIMIZE,
// SW_SHOWMINIMIZED, SW_SHOWMINNOACTIVE and SW_FORCEMINIMIZE (or the system
// command SC_MINIMIZE) and restored by SW_RESTORE, SW_SHOWNORMAL,
// SW_SHOWMAXIMIZED, SW_SHOWDEFAULT (or SC_RESTORE); SW_SHOW and the
// no-activate forms keep its state. A minimised window stays visible.
PCL_EXPORT BOOL IsIconic(HWND window);
PCL_EXPORT BOOL IsZoomed(HWND window);
PCL_EXPORT BOOL BringWindowToTop(HWND window);
PCL_EXPORT HWND GetForegroundWindow(void);
PCL_EXPORT BOOL SetForegroundWindow(HWND window);

// Flashing a caption: FlashWindow with `invert` draws the caption in the
// other of its active/inactive colours (or back), without it back to its
// own; it answers whether the caption was in the other colours before.
// FlashWindowEx flashes `uCount` times and ends in the caption's own
// colours, or, with FLASHW_TIMER or FLASHW_TIMERNOFG, keeps it in the other
// colours until FLASHW_STOP (FLASHW_TIMERNOFG: not for the active window).
// plat::ui::CaptionFlashes tells how often a caption flashed.
#define FLASHW_STOP 0
#define FLASHW_CAPTION 0x00000001
#define FLASHW_TRAY 0x00000002
#define FLASHW_ALL (FLASHW_CAPTION | FLASHW_TRAY)
#define FLASHW_TIMER 0x00000004
#define FLASHW_TIMERNOFG 0x0000000C
typedef struct {
  UINT cbSize;
  HWND hwnd;
  DWORD dwFlags;
  UINT uCount;
  DWORD dwTimeout;
} FLASHWINFO, *PFLASHWINFO;
PCL_EXPORT BOOL FlashWindow(HWND window, BOOL invert);
PCL_EXPORT BOOL FlashWindowEx(PFLASHWINFO info);

// ---- focus and input ----
// The window with the keyboard focus (of the calling process). SetFocus
// sends WM_KILLFOCUS to the one that loses it and WM_SETFOCUS to the new
// one, and answers the previous one. A disabled or hidden window does not
// take the focus (NULL).
PCL_EXPORT HWND SetFocus(HWND window);
PCL_EXPORT HWND GetFocus(void);
PCL_EXPORT HWND SetCapture(HWND window);
PCL_EXPORT HWND GetCapture(void);
PCL_EXPORT BOOL ReleaseCapture(void);
// The state of a key: the script's keys are pressed and released within
// one action, so only toggles (caps lock) could be down; always 0 here.
PCL_EXPORT SHORT GetKeyState(int key);
PCL_EXPORT SHORT GetAsyncKeyState(int key);
PCL_EXPORT BOOL GetCursorPos(POINT* point);
PCL_EXPORT BOOL SetCursorPos(int x, int y);
// The cursor shown: SetCursor answers the one before; the cursor is never
// drawn, GetCursor tells which it is.
PCL_EXPORT HCURSOR SetCursor(HCURSOR cursor);
PCL_EXPORT HCURSOR GetCursor(void);
PCL_EXPORT HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
PCL_EXPORT int ShowCursor(BOOL show);
PCL_EXPORT BOOL MessageBeep(UINT type);

#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
#define VK_F1 0x70
#define VK_F4 0x73

// Cursors (LoadCursorW with a NULL instance).
#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDC_IBEAM MAKEINTRESOURCEW(32513)
#define IDC_WAIT MAKEINTRESOURCEW(32514)
#define IDC_CROSS MAKEINTRESOURCEW(32515)
#define IDC_SIZEWE MAKEINTRESOURCEW(32644)
#define IDC_NO MAKEINTRESOURCEW(32648)
#define IDC_HAND MAKEINTRESOURCEW(32649)
#define IDC_APPSTARTING MAKEINTRESOURCEW(32650)
#define IDC_HELP MAKEINTRESOURCEW(32651)

// ---- painting ----
struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};

// Marks (part of) the client area for painting: the next message loop turn
// sends WM_PAINT (a NULL rectangle: all of it; `erase` asks BeginPaint for
// WM_ERASEBKGND).
PCL_EXPORT BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
PCL_EXPORT BOOL ValidateRect(HWND window, const RECT* rect);
PCL_EXPORT BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
PCL_EXPORT BOOL RedrawWindow(HWND window, const RECT* rect, HANDLE region, UINT flags);
// A DC on the window's client area in its screen surface, clipped to the
// invalid part; EndPaint validates it. WM_ERASEBKGND is sent first when
// asked for.
PCL_EXPORT HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
PCL_EXPORT BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// GetDC(window) (win/wingdi.h) gives a DC on the window's client area;
// GetWindowDC the whole window. ReleaseDC gives either back.
PCL_EXPORT HDC GetWindowDC(HWND window);
// Draws the window and its children into `hdc` (PW_CLIENTONLY: the client
// area only).
#define PW_CLIENTONLY 0x00000001
PCL_EXPORT BOOL PrintWindow(HWND window, HDC hdc, UINT flags);

// Rectangles.
PCL_EXPORT BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
PCL_EXPORT BOOL SetRectEmpty(RECT* rect);
PCL_EXPORT BOOL CopyRect(RECT* dst, const RECT* src);
PCL_EXPORT BOOL InflateRect(RECT* rect, int dx, int dy);
PCL_EXPORT BOOL OffsetRect(RECT* rect, int dx, int dy);
PCL_EXPORT BOOL IsRectEmpty(const RECT* rect);
PCL_EXPORT BOOL PtInRect(const RECT* rect, POINT point);
PCL_EXPORT BOOL EqualRect(const RECT* a, const RECT* b);
PCL_EXPORT BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b);
PCL_EXPORT BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b);
PCL_EXPORT BOOL SubtractRect(RECT* dst, const RECT* a, const RECT* b);

// Painting helpers on any DC that draws (a window's, a memory DC with a
// DIB section).
PCL_EXPORT int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
PCL_EXPORT int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
PCL_EXPORT BOOL InvertRect(HDC hdc, const RECT* rect);
PCL_EXPORT BOOL DrawFocusRect(HDC hdc, const RECT* rect);
#define BDR_RAISEDOUTER 0x0001
#define BDR_SUNKENOUTER 0x0002
#define BDR_RAISEDINNER 0x0004
#define BDR_SUNKENINNER 0x0008
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)
#define BF_LEFT 0x0001
#define BF_TOP 0x0002
#define BF_RIGHT 0x0004
#define BF_BOTTOM 0x0008
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
#define BF_MIDDLE 0x0800
#define BF_ADJUST 0x2000
PCL_EXPORT BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags);
#define DFC_CAPTION 1
#define DFC_MENU 2
#define DFC_SCROLL 3
#define DFC_BUTTON 4
#define DFCS_BUTTONCHECK 0x0000
#define DFCS_BUTTONRADIO 0x0004
#define DFCS_BUTTON3STATE 0x0008
#define DFCS_BUTTONPUSH 0x0010
#define DFCS_SCROLLUP 0x0000
#define DFCS_SCROLLDOWN 0x0001
#define DFCS_SCROLLLEFT 0x0002
#define DFCS_SCROLLRIGHT 0x0003
#define DFCS_SCROLLCOMBOBOX 0x0005
#define DFCS_INACTIVE 0x0100
#define DFCS_PUSHED 0x0200
#define DFCS_CHECKED 0x0400
#define DFCS_FLAT 0x4000
PCL_EXPORT BOOL DrawFrameControl(HDC hdc, RECT* rect, UINT type, UINT state);
PCL_EXPORT BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
PCL_EXPORT BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flicker,
                           UINT flags);

// The classic desktop's colours.
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_BTNHILIGHT COLOR_BTNHIGHLIGHT
// The colour as RGB() value (0x00bbggrr), and a stock brush of it that
// DeleteObject leaves alone.
PCL_EXPORT DWORD GetSysColor(int index);
PCL_EXPORT HBRUSH GetSysColorBrush(int index);

// ---- system metrics (a fixed screen of 1280 x 1024 at 96 pixels per inch) ----
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CYSMCAPTION 51
#define SM_CXMENUCHECK 71
#define SM_CYMENUCHECK 72
#define SM_CMONITORS 80
#define SM_CXFIXEDFRAME SM_CXDLGFRAME
#define SM_CYFIXEDFRAME SM_CYDLGFRAME
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79
#define SM_REMOTESESSION 0x1000
PCL_EXPORT int GetSystemMetrics(int index);
#define SPI_GETWORKAREA 0x0030
#define SPI_GETNONCLIENTMETRICS 0x0029
#define SPI_GETICONTITLELOGFONT 0x001F
// SPI_GETWORKAREA (a RECT of the screen) is the one setting kept; others
// answer FALSE with ERROR_NOT_SUPPORTED.
PCL_EXPORT BOOL SystemParametersInfoW(UINT action, UINT param, PVOID data, UINT winIni);

// ---- timers ----
// Timers run on the host's monotonic clock (also when the "ticks" machine
// setting fixes GetTickCount64) plus the time the script or a test let
// pass (plat/ui_script.h). A due timer posts WM_TIMER (calls the timer
// procedure when one is given) the next time its thread takes messages; a
// timer comes once per turn however late it is. SetTimer with a window
// answers the ID (an existing timer of that ID is replaced), without one a
// new ID; 0 for a window that does not exist.
PCL_EXPORT UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc);
PCL_EXPORT BOOL KillTimer(HWND window, UINT_PTR id);

// ---- dialogs ----
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_NOFAILCREATE 0x0010L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC 8
#define DWLP_USER 16
#define DLGWINDOWEXTRA 30
#define WC_DIALOG MAKEINTATOM(0x8002)
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
#define DC_HASDEFID 0x534B

// Dialogs are made from RT_DIALOG templates of a module's resources (the
// resource compiler's DIALOG blocks; tools/rsc). A template's rectangles are
// in dialog units; base units are fixed (one horizontal unit is 6/4 pixels,
// one vertical unit 13/8 pixels, for every font), so a layout is the same on
// every machine.
//
// CreateDialogParamW makes a modeless dialog: the frame, then each control
// with its template styles, WM_SETFONT, and WM_INITDIALOG with `param` (a
// TRUE answer puts the focus on the first WS_TABSTOP control). NULL with
// ERROR_RESOURCE_NAME_NOT_FOUND for no template, ERROR_INVALID_DATA for a
// damaged one, or when a control of an unknown class is met.
PCL_EXPORT HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc,
                                   LPARAM param);
#define CreateDialogW(inst, name, parent, proc) CreateDialogParamW(inst, name, parent, proc, 0)
// The language in which this thread's dialogs look for their templates
// (exactly that language, else the platform's choice); 0, the start value,
// leaves the choice to the platform. Answers the language now in use.
PCL_EXPORT LANGID SetThreadUILanguage(LANGID language);
PCL_EXPORT LANGID GetThreadUILanguage(void);
// A modal dialog: made as CreateDialogParamW makes one, the owner
// disabled, then a loop that plays the script (plat/ui_script.h) until
// EndDialog; answers EndDialog's result. When the script has no action left
// for the dialog, the loop ends it as a person pressing Cancel would
// (WM_COMMAND IDCANCEL, then EndDialog(IDCANCEL) if the dialog did not end)
// and records that. -1 when it could not be made.
PCL_EXPORT INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc,
                                   LPARAM param);
#define DialogBoxW(inst, name, parent, proc) DialogBoxParamW(inst, name, parent, proc, 0)
// Ends a modal dialog with `result` once the message it is handling is
// done (a modeless one is hidden). FALSE for no dialog.
PCL_EXPORT BOOL EndDialog(HWND dialog, INT_PTR result);
// The dialog class's procedure: calls the dialog procedure; a message it
// handled (TRUE) answers DWLP_MSGRESULT, except WM_INITDIALOG,
// WM_CTLCOLOR*, WM_COMPAREITEM, WM_VKEYTOITEM, WM_CHARTOITEM,
// WM_QUERYDRAGICON whose answer is the procedure's own. Unhandled:
// WM_CLOSE sends IDCANCEL, DM_GETDEFID/SETDEFID keep the default button,
// WM_CTLCOLORDLG/STATIC/BTN give the button-face brush, the rest is
// DefWindowProcW's.
PCL_EXPORT LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Dialog units to pixels with the fixed base units.
PCL_EXPORT BOOL MapDialogRect(HWND dialog, RECT* rect);
// The base units: 6 horizontal, 13 vertical pixels (as MAKELONG).
PCL_EXPORT LONG GetDialogBaseUnits(void);

// Controls of a dialog by their ID.
PCL_EXPORT HWND GetDlgItem(HWND dialog, int id);
PCL_EXPORT int GetDlgCtrlID(HWND window);
PCL_EXPORT LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
PCL_EXPORT BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
PCL_EXPORT UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int bufferMax);
// The control's text as a number (leading and trailing blanks allowed);
// *translated FALSE (answer 0) for a text that is not one or is out of range.
PCL_EXPORT UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
PCL_EXPORT BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
PCL_EXPORT BOOL CheckDlgButton(HWND dialog, int id, UINT check);
PCL_EXPORT UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and clears the other radio buttons from `first` to `last`.
PCL_EXPORT BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
PCL_EXPORT HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
PCL_EXPORT HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// ---- buttons ----
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_USERBUTTON 0x00000008L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_PUSHBOX 0x0000000AL
#define BS_OWNERDRAW 0x0000000BL
#define BS_TYPEMASK 0x0000000FL
#define BS_LEFTTEXT 0x00000020L
#define BS_TEXT 0x00000000L
#define BS_ICON 0x00000040L
#define BS_BITMAP 0x00000080L
#define BS_LEFT 0x00000100L
#define BS_RIGHT 0x00000200L
#define BS_CENTER 0x00000300L
#define BS_TOP 0x00000400L
#define BS_BOTTOM 0x00000800L
#define BS_VCENTER 0x00000C00L
#define BS_PUSHLIKE 0x00001000L
#define BS_MULTILINE 0x00002000L
#define BS_NOTIFY 0x00004000L
#define BS_FLAT 0x00008000L

#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
#define BM_GETIMAGE 0x00F6
#define BM_SETIMAGE 0x00F7
#define BM_SETDONTCLICK 0x00F8
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008

#define BN_CLICKED 0
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
#define BN_DOUBLECLICKED 5
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7

// ---- statics ----
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ICON 0x00000003L
#define SS_BLACKRECT 0x00000004L
#define SS_GRAYRECT 0x00000005L
#define SS_WHITERECT 0x00000006L
#define SS_BLACKFRAME 0x00000007L
#define SS_GRAYFRAME 0x00000008L
#define SS_WHITEFRAME 0x00000009L
#define SS_SIMPLE 0x0000000BL
#define SS_LEFTNOWORDWRAP 0x0000000CL
#define SS_OWNERDRAW 0x0000000DL
#define SS_BITMAP 0x0000000EL
#define SS_ENHMETAFILE 0x0000000FL
#define SS_ETCHEDHORZ 0x00000010L
#define SS_ETCHEDVERT 0x00000011L
#define SS_ETCHEDFRAME 0x00000012L
#define SS_TYPEMASK 0x0000001FL
#define SS_REALSIZECONTROL 0x00000040L
#define SS_NOPREFIX 0x00000080L
#define SS_NOTIFY 0x00000100L
#define SS_CENTERIMAGE 0x00000200L
#define SS_RIGHTJUST 0x00000400L
#define SS_REALSIZEIMAGE 0x00000800L
#define SS_SUNKEN 0x00001000L
#define SS_ENDELLIPSIS 0x00004000L
#define SS_PATHELLIPSIS 0x00008000L
#define SS_WORDELLIPSIS 0x0000C000L
#define STM_SETICON 0x0170
#define STM_GETICON 0x0171
#define STM_SETIMAGE 0x0172
#define STM_GETIMAGE 0x0173
#define STN_CLICKED 0
#define STN_DBLCLK 1
#define STN_ENABLE 2
#define STN_DISABLE 3
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2

// ---- edits ----
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_OEMCONVERT 0x0400L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L

#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_GETRECT 0x00B2
#define EM_SCROLLCARET 0x00B7
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
#define EM_LINEINDEX 0x00BB
#define EM_LINELENGTH 0x00C1
#define EM_REPLACESEL 0x00C2
#define EM_GETLINE 0x00C4
#define EM_LIMITTEXT 0x00C5
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_CANUNDO 0x00C6
#define EM_UNDO 0x00C7
#define EM_LINEFROMCHAR 0x00C9
#define EM_SETPASSWORDCHAR 0x00CC
#define EM_EMPTYUNDOBUFFER 0x00CD
#define EM_SETREADONLY 0x00CF
#define EM_GETPASSWORDCHAR 0x00D2
#define EM_GETLIMITTEXT 0x00D5
#define EM_SETMARGINS 0x00D3
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602

// ---- list boxes ----
#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_NOREDRAW 0x0004L
#define LBS_MULTIPLESEL 0x0008L
#define LBS_OWNERDRAWFIXED 0x0010L
#define LBS_OWNERDRAWVARIABLE 0x0020L
#define LBS_HASSTRINGS 0x0040L
#define LBS_USETABSTOPS 0x0080L
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define LBS_MULTICOLUMN 0x0200L
#define LBS_WANTKEYBOARDINPUT 0x0400L
#define LBS_EXTENDEDSEL 0x0800L
#define LBS_DISABLENOSCROLL 0x1000L
#define LBS_NODATA 0x2000L
#define LBS_NOSEL 0x4000L
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)

#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)
#define LB_ADDSTRING 0x0180
#define LB_INSERTSTRING 0x0181
#define LB_DELETESTRING 0x0182
#define LB_SELITEMRANGEEX 0x0183
#define LB_RESETCONTENT 0x0184
#define LB_SETSEL 0x0185
#define LB_SETCURSEL 0x0186
#define LB_GETSEL 0x0187
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_SELECTSTRING 0x018C
#define LB_DIR 0x018D
#define LB_GETTOPINDEX 0x018E
#define LB_FINDSTRING 0x018F
#define LB_GETSELCOUNT 0x0190
#define LB_GETSELITEMS 0x0191
#define LB_SETTABSTOPS 0x0192
#define LB_GETHORIZONTALEXTENT 0x0193
#define LB_SETHORIZONTALEXTENT 0x0194
#define LB_SETCOLUMNWIDTH 0x0195
#define LB_SETTOPINDEX 0x0197
#define LB_GETITEMRECT 0x0198
#define LB_GETITEMDATA 0x0199
#define LB_SETITEMDATA 0x019A
#define LB_SELITEMRANGE 0x019B
#define LB_SETANCHORINDEX 0x019C
#define LB_GETANCHORINDEX 0x019D
#define LB_SETCARETINDEX 0x019E
#define LB_GETCARETINDEX 0x019F
#define LB_SETITEMHEIGHT 0x01A0
#define LB_GETITEMHEIGHT 0x01A1
#define LB_FINDSTRINGEXACT 0x01A2
#define LB_ITEMFROMPOINT 0x01A9
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5

// ---- combo boxes ----
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_OEMCONVERT 0x0080L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L
#define CBS_DISABLENOSCROLL 0x0800L
#define CBS_UPPERCASE 0x2000L
#define CBS_LOWERCASE 0x4000L

#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_DIR 0x0145
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_GETDROPPEDCONTROLRECT 0x0152
#define CB_SETITEMHEIGHT 0x0153
#define CB_GETITEMHEIGHT 0x0154
#define CB_SETEXTENDEDUI 0x0155
#define CB_GETEXTENDEDUI 0x0156
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158
#define CB_SETLOCALE 0x0159
#define CB_GETTOPINDEX 0x015b
#define CB_SETTOPINDEX 0x015c
#define CB_GETDROPPEDWIDTH 0x015f
#define CB_SETDROPPEDWIDTH 0x0160
#define CB_SETMINVISIBLE 0x1701
#define CB_GETMINVISIBLE 0x1702
#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

// ---- scroll bars ----
#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8
#define SBM_SETPOS 0x00E0
#define SBM_GETPOS 0x00E1
#define SBM_SETRANGE 0x00E2
#define SBM_SETRANGEREDRAW 0x00E6
#define SBM_GETRANGE 0x00E3
#define SBM_ENABLE_ARROWS 0x00E4
#define SBM_SETSCROLLINFO 0x00E9
#define SBM_GETSCROLLINFO 0x00EA
#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)
struct SCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
};
// The scroll bar of a window (SB_HORZ / SB_VERT, kept with the window) or
// a scroll bar control (SB_CTL, through its SBM_ messages).
PCL_EXPORT int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw);
PCL_EXPORT BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info);
PCL_EXPORT int SetScrollPos(HWND window, int bar, int pos, BOOL redraw);
PCL_EXPORT int GetScrollPos(HWND window, int bar);
PCL_EXPORT BOOL SetScrollRange(HWND window, int bar, int minPos, int maxPos, BOOL redraw);
PCL_EXPORT BOOL GetScrollRange(HWND window, int bar, LPINT minPos, LPINT maxPos);
PCL_EXPORT BOOL ShowScrollBar(HWND window, int bar, BOOL show);
PCL_EXPORT BOOL EnableScrollBar(HWND window, UINT bar, UINT arrows);

// ---- owner-drawn controls ----
#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_STATIC 5
#define ODT_LISTVIEW 102
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010
#define ODS_DEFAULT 0x0020
#define ODS_COMBOBOXEDIT 0x1000
#define ODS_HOTLIGHT 0x0040
#define ODS_NOACCEL 0x0100
#define ODS_NOFOCUSRECT 0x0200
struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
};
struct MEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;
  ULONG_PTR itemData;
};
struct DELETEITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  HWND hwndItem;
  ULONG_PTR itemData;
};
struct COMPAREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  HWND hwndItem;
  UINT itemID1;
  ULONG_PTR itemData1;
  UINT itemID2;
  ULONG_PTR itemData2;
  DWORD dwLocaleId;
};

// ---- notifications of common controls (WM_NOTIFY) ----
struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};
typedef NMHDR* LPNMHDR;

// ---- help ----
#define HELPINFO_WINDOW 0x0001
#define HELPINFO_MENUITEM 0x0002
struct HELPINFO {
  UINT cbSize;
  int iContextType;
  int iCtrlId;
  HANDLE hItemHandle;
  DWORD_PTR dwContextId;
  POINT MousePos;
};
typedef HELPINFO* LPHELPINFO;
#define HELP_CONTEXT 0x0001L
#define HELP_QUIT 0x0002L
#define HELP_INDEX 0x0003L
#define HELP_CONTENTS 0x0003L
#define HELP_HELPONHELP 0x0004L
#define HELP_SETINDEX 0x0005L
#define HELP_CONTEXTPOPUP 0x0008L
#define HELP_FINDER 0x000bL
#define HELP_WM_HELP 0x000cL
#define HELP_CONTEXTMENU 0x000aL
// Recorded (plat/ui_script.h), never opened: a help viewer is no part of
// this system. TRUE.
PCL_EXPORT BOOL WinHelpW(HWND window, LPCWSTR helpFile, UINT command, ULONG_PTR data);

// ---- menus ----
#define MF_INSERT 0x00000000L
#define MF_CHANGE 0x00000080L
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_STRING 0x00000000L
#define MF_BITMAP 0x00000004L
#define MF_OWNERDRAW 0x00000100L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_DEFAULT 0x00001000L
#define MF_HILITE 0x00000080L
#define MFS_GRAYED 0x00000003L
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_HILITE MF_HILITE
#define MFS_ENABLED MF_ENABLED
#define MFS_DEFAULT MF_DEFAULT
#define MFT_STRING MF_STRING
#define MFT_SEPARATOR MF_SEPARATOR
#define MIIM_STATE 0x00000001
#define MIIM_ID 0x00000002
#define MIIM_SUBMENU 0x00000004
#define MIIM_DATA 0x00000020
#define MIIM_TYPE 0x00000010
#define MIIM_STRING 0x00000040
#define MIIM_FTYPE 0x00000100
struct MENUITEMINFOW {
  UINT cbSize;
  UINT fMask;
  UINT fType;
  UINT fState;
  UINT wID;
  HMENU hSubMenu;
  PLAT_HBITMAP hbmpChecked;
  PLAT_HBITMAP hbmpUnchecked;
  ULONG_PTR dwItemData;
  LPWSTR dwTypeData;
  UINT cch;
  PLAT_HBITMAP hbmpItem;
};

// Menus are objects in memory: a popup menu is a list of items (text,
// command ID, state, or a submenu). Nothing is shown: TrackPopupMenu plays
// the script's next menu action (plat/ui_script.h).
PCL_EXPORT HMENU CreateMenu(void);
PCL_EXPORT HMENU CreatePopupMenu(void);
// Frees the menu and its submenus; FALSE with ERROR_INVALID_MENU_HANDLE.
PCL_EXPORT BOOL DestroyMenu(HMENU menu);
PCL_EXPORT BOOL IsMenu(HMENU menu);
// `idOrMenu` is the command ID, or the submenu with MF_POPUP.
PCL_EXPORT BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrMenu, LPCWSTR text);
PCL_EXPORT BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrMenu, LPCWSTR text);
PCL_EXPORT BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrMenu, LPCWSTR text);
PCL_EXPORT BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);
PCL_EXPORT BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info);
PCL_EXPORT BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);
PCL_EXPORT BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
PCL_EXPORT BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
PCL_EXPORT int GetMenuItemCount(HMENU menu);
PCL_EXPORT UINT GetMenuItemID(HMENU menu, int position);
PCL_EXPORT HMENU GetSubMenu(HMENU menu, int position);
PCL_EXPORT UINT GetMenuState(HMENU menu, UINT item, UINT flags);
PCL_EXPORT int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int bufferMax, UINT flags);
// The previous state (MF_CHECKED / MF_GRAYED ...), -1 for no such item.
PCL_EXPORT DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
PCL_EXPORT BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);
PCL_EXPORT BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
PCL_EXPORT BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);
// A menu of a module's RT_MENU resource (the resource compiler's MENU blocks).
PCL_EXPORT HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name);
PCL_EXPORT HMENU GetMenu(HWND window);
PCL_EXPORT BOOL SetMenu(HWND window, HMENU menu);
PCL_EXPORT HMENU GetSystemMenu(HWND window, BOOL revert);
PCL_EXPORT BOOL DrawMenuBar(HWND window);

#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L
// Plays the script's next menu action: a pick of an enabled command item
// (by ID or text, in the menu or a submenu) chooses it; none or a pick that
// matches no enabled item dismisses the menu. With TPM_RETURNCMD the
// answer is the chosen ID (0 when dismissed); else TRUE/FALSE and the
// chosen command is posted to `owner` as WM_COMMAND. Without TPM_NONOTIFY
// the owner gets WM_INITMENUPOPUP first.
PCL_EXPORT BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);
PCL_EXPORT BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const void* params);
PCL_EXPORT BOOL EndMenu(void);

// ---- keyboard accelerators ----
PCL_EXPORT HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name);
PCL_EXPORT int TranslateAcceleratorW(HWND window, HACCEL accel, LPMSG msg);

// ---- pictures of a module ----
#define IDI_APPLICATION MAKEINTRESOURCEW(32512)
#define IDI_HAND MAKEINTRESOURCEW(32513)
#define IDI_QUESTION MAKEINTRESOURCEW(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEW(32515)
#define IDI_ASTERISK MAKEINTRESOURCEW(32516)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK
#define OBM_CHECK 32760
#define LR_DEFAULTCOLOR 0x00000000
#define LR_MONOCHROME 0x00000001
#define LR_LOADFROMFILE 0x00000010
#define LR_LOADTRANSPARENT 0x00000020
#define LR_DEFAULTSIZE 0x00000040
#define LR_VGACOLOR 0x00000080
#define LR_LOADMAP3DCOLORS 0x00001000
#define LR_CREATEDIBSECTION 0x00002000
#define LR_SHARED 0x00008000
// An icon of the module's RT_ICON resources (the image nearest to
// SM_CXICON), or a system icon (NULL instance, IDI_*). NULL with
// ERROR_RESOURCE_NAME_NOT_FOUND.
PCL_EXPORT HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
// A bitmap of the module's RT_BITMAP resources as a DIB section of 32 bits
// per pixel (top-down rows) that DeleteObject frees.
PCL_EXPORT PLAT_HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
// IMAGE_BITMAP or IMAGE_ICON from the module, or with LR_LOADFROMFILE from
// a .bmp / .ico file (a path of the layer). `width`/`height` 0 keep the
// picture's size (icons: SM_CXICON with LR_DEFAULTSIZE). LR_SHARED pictures
// are kept for the module's life.
PCL_EXPORT HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height, UINT flags);
PCL_EXPORT HANDLE CopyImage(HANDLE image, UINT type, int width, int height, UINT flags);
PCL_EXPORT HICON CopyIcon(HICON icon);
// Frees an icon (the base layer's, win/icon.h; declared here too for files
// that draw and so cannot see that header beside win/wingdi.h).
PCL_EXPORT BOOL DestroyIcon(HICON icon);
struct ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  PLAT_HBITMAP hbmMask;
  PLAT_HBITMAP hbmColor;
};
PCL_EXPORT HICON CreateIconIndirect(ICONINFO* info);
PCL_EXPORT BOOL GetIconInfo(HICON icon, ICONINFO* info);

// ---- texts of characters ----
PCL_EXPORT LPWSTR CharNextW(LPCWSTR text);
PCL_EXPORT LPWSTR CharPrevW(LPCWSTR start, LPCWSTR current);
PCL_EXPORT LPWSTR CharUpperW(LPWSTR text);
PCL_EXPORT LPWSTR CharLowerW(LPWSTR text);
PCL_EXPORT BOOL IsCharAlphaNumericW(WCHAR c);
PCL_EXPORT BOOL IsCharAlphaW(WCHAR c);
