// Windows of the platform layer: the tree of windows with their parent and
// module instance. win/winuser.h has the rest of the window system
// (classes, messages, dialogs, controls); a window of a class name that is
// not registered is a plain window that keeps its title and answers the
// default procedure's way.
#pragma once
#include "win/error.h"
#include "win/types.h"

typedef HANDLE HMENU;

#define GA_PARENT 1
#define GA_ROOT 2
#define GA_ROOTOWNER 3

#define GWLP_HINSTANCE (-6)

#define WS_OVERLAPPED 0x00000000L
#define WS_CHILD 0x40000000L
#define WS_POPUP 0x80000000L

// A new window under `parent` (NULL: a top-level window) with the module
// instance `instance`; NULL with ERROR_INVALID_WINDOW_HANDLE when the parent
// is not a window. Class and title are kept only as given, never looked up.
PCL_EXPORT HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                                int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Destroys the window and every window below it; FALSE for no window.
// A handle is never given to another window afterwards.
PCL_EXPORT BOOL DestroyWindow(HWND window);
PCL_EXPORT BOOL IsWindow(HWND window);
// The parent, or NULL for a top-level window or no window.
PCL_EXPORT HWND GetParent(HWND window);
// GA_PARENT: the parent; GA_ROOT and GA_ROOTOWNER: the top-level window of
// the chain (the window itself when it is top-level). NULL for no window.
PCL_EXPORT HWND GetAncestor(HWND window, UINT flags);
// GWLP_HINSTANCE: the window's module instance (the other indexes are in
// win/winuser.h); 0 with ERROR_INVALID_WINDOW_HANDLE for no window,
// ERROR_INVALID_INDEX for an index this layer does not keep.
PCL_EXPORT LONG_PTR GetWindowLongPtrW(HWND window, int index);

// The title given at creation or by SetWindowTextW (NULL: empty).
// GetWindowTextW copies at most bufferMax - 1 characters, always
// terminated, and returns the number copied; 0 (buffer emptied) with
// ERROR_INVALID_WINDOW_HANDLE for no window.
PCL_EXPORT BOOL SetWindowTextW(HWND window, LPCWSTR text);
PCL_EXPORT int GetWindowTextW(HWND window, LPWSTR buffer, int bufferMax);
PCL_EXPORT int GetWindowTextLengthW(HWND window);

// The active window of the calling process and whether a window takes
// input. There is no user to click: the active window is whatever was last
// made active (NULL at start and after it was destroyed), and a window is
// enabled until EnableWindow(FALSE) disables it. EnableWindow answers
// whether the window was disabled before (FALSE also for no window, with
// ERROR_INVALID_WINDOW_HANDLE).
PCL_EXPORT HWND GetActiveWindow(void);
PCL_EXPORT HWND SetActiveWindow(HWND window);
PCL_EXPORT BOOL EnableWindow(HWND window, BOOL enable);
PCL_EXPORT BOOL IsWindowEnabled(HWND window);
