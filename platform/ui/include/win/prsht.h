// Property sheets: a frame with a tab per page (or a wizard with Back,
// Next and Finish), pages made from dialog templates, and the PSN_
// notifications and PSM_ messages between the frame and its pages.
#pragma once
#include "win/commctrl.h"

struct PLAT_PROPSHEETPAGE;
typedef PLAT_PROPSHEETPAGE* HPROPSHEETPAGE;
struct PROPSHEETPAGEW;
typedef UINT (*LPFNPSPCALLBACKW)(HWND, UINT, PROPSHEETPAGEW*);
typedef int (*PFNPROPSHEETCALLBACK)(HWND, UINT, LPARAM);
typedef BOOL (*LPFNADDPROPSHEETPAGE)(HPROPSHEETPAGE, LPARAM);

#define PSP_DEFAULT 0x00000000
#define PSP_DLGINDIRECT 0x00000001
#define PSP_USEHICON 0x00000002
#define PSP_USEICONID 0x00000004
#define PSP_USETITLE 0x00000008
#define PSP_RTLREADING 0x00000010
#define PSP_HASHELP 0x00000020
#define PSP_USEREFPARENT 0x00000040
#define PSP_USECALLBACK 0x00000080
#define PSP_PREMATURE 0x00000400
#define PSP_HIDEHEADER 0x00000800
#define PSP_USEHEADERTITLE 0x00001000
#define PSP_USEHEADERSUBTITLE 0x00002000
#define PSP_USEFUSIONCONTEXT 0x00004000

#define PSPCB_ADDREF 0
#define PSPCB_RELEASE 1
#define PSPCB_CREATE 2

// A page: its template in a module (PSP_DLGINDIRECT is not supported), its
// dialog procedure and lParam (WM_INITDIALOG's lParam points at the page's
// copy of this record). dwSize is one of the record's versions: 72 bytes
// (up to pcRefParent), 88 (with the header texts), 96 (with the activation
// context) or 104 (all).
struct PROPSHEETPAGEW {
  DWORD dwSize;
  DWORD dwFlags;
  HINSTANCE hInstance;
  union {
    LPCWSTR pszTemplate;
    const void* pResource;
  };
  union {
    HICON hIcon;
    LPCWSTR pszIcon;
  };
  LPCWSTR pszTitle;
  DLGPROC pfnDlgProc;
  LPARAM lParam;
  LPFNPSPCALLBACKW pfnCallback;
  UINT* pcRefParent;
  LPCWSTR pszHeaderTitle;
  LPCWSTR pszHeaderSubTitle;
  HANDLE hActCtx;
  union {
    PLAT_HBITMAP hbmHeader;
    LPCWSTR pszbmHeader;
  };
};
typedef PROPSHEETPAGEW* LPPROPSHEETPAGEW;
typedef const PROPSHEETPAGEW* LPCPROPSHEETPAGEW;
#define PROPSHEETPAGEW_V1_SIZE 72
#define PROPSHEETPAGEW_V2_SIZE 88
#define PROPSHEETPAGEW_V3_SIZE 96
#define PROPSHEETPAGEW_V4_SIZE 104
static_assert(sizeof(void*) != 8 || sizeof(PROPSHEETPAGEW) == PROPSHEETPAGEW_V4_SIZE,
              "the page record is 104 bytes in its fourth version");
static_assert(sizeof(void*) != 8 || offsetof(PROPSHEETPAGEW, pszHeaderTitle) == PROPSHEETPAGEW_V1_SIZE,
              "the first version ends before the header texts");
static_assert(sizeof(void*) != 8 || offsetof(PROPSHEETPAGEW, hActCtx) == PROPSHEETPAGEW_V2_SIZE,
              "the second version ends before the activation context");

#define PSH_DEFAULT 0x00000000
#define PSH_PROPTITLE 0x00000001
#define PSH_USEHICON 0x00000002
#define PSH_USEICONID 0x00000004
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_WIZARDHASFINISH 0x00000010
#define PSH_WIZARD 0x00000020
#define PSH_USEPSTARTPAGE 0x00000040
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_USECALLBACK 0x00000100
#define PSH_HASHELP 0x00000200
#define PSH_MODELESS 0x00000400
#define PSH_RTLREADING 0x00000800
#define PSH_WIZARDCONTEXTHELP 0x00001000
#define PSH_AEROWIZARD 0x00004000
#define PSH_WATERMARK 0x00008000
#define PSH_USEHBMWATERMARK 0x00010000
#define PSH_USEHPLWATERMARK 0x00020000
#define PSH_STRETCHWATERMARK 0x00040000
#define PSH_HEADER 0x00080000
#define PSH_USEHBMHEADER 0x00100000
#define PSH_USEPAGELANG 0x00200000
#define PSH_WIZARD_LITE 0x00400000
#define PSH_WIZARD97 0x01000000
#define PSH_NOCONTEXTHELP 0x02000000

#define PSCB_INITIALIZED 1
#define PSCB_PRECREATE 2
#define PSCB_BUTTONPRESSED 3

// The sheet: pages as records (PSH_PROPSHEETPAGE) or as handles of
// CreatePropertySheetPageW. dwSize 72 (up to pfnCallback) or 96 (all).
struct PROPSHEETHEADERW {
  DWORD dwSize;
  DWORD dwFlags;
  HWND hwndParent;
  HINSTANCE hInstance;
  union {
    HICON hIcon;
    LPCWSTR pszIcon;
  };
  LPCWSTR pszCaption;
  UINT nPages;
  union {
    UINT nStartPage;
    LPCWSTR pStartPage;
  };
  union {
    const PROPSHEETPAGEW* ppsp;
    HPROPSHEETPAGE* phpage;
  };
  PFNPROPSHEETCALLBACK pfnCallback;
  union {
    PLAT_HBITMAP hbmWatermark;
    LPCWSTR pszbmWatermark;
  };
  HANDLE hplWatermark;
  union {
    PLAT_HBITMAP hbmHeader;
    LPCWSTR pszbmHeader;
  };
};
typedef PROPSHEETHEADERW* LPPROPSHEETHEADERW;
typedef const PROPSHEETHEADERW* LPCPROPSHEETHEADERW;
#define PROPSHEETHEADERW_V1_SIZE 72
#define PROPSHEETHEADERW_V2_SIZE 96
static_assert(sizeof(void*) != 8 || sizeof(PROPSHEETHEADERW) == PROPSHEETHEADERW_V2_SIZE,
              "the sheet header is 96 bytes");
static_assert(sizeof(void*) != 8 || offsetof(PROPSHEETHEADERW, hbmWatermark) == PROPSHEETHEADERW_V1_SIZE,
              "the first version ends after the callback");

// ---- notifications to a page (WM_NOTIFY, code in PSHNOTIFY.hdr.code) ----
struct PSHNOTIFY {
  NMHDR hdr;
  LPARAM lParam;  // PSN_APPLY, PSN_KILLACTIVE...: TRUE when the OK button caused it
};
typedef PSHNOTIFY* LPPSHNOTIFY;
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_HELP (PSN_FIRST - 5)
#define PSN_WIZBACK (PSN_FIRST - 6)
#define PSN_WIZNEXT (PSN_FIRST - 7)
#define PSN_WIZFINISH (PSN_FIRST - 8)
#define PSN_QUERYCANCEL (PSN_FIRST - 9)
#define PSN_GETOBJECT (PSN_FIRST - 10)
#define PSN_TRANSLATEACCELERATOR (PSN_FIRST - 12)
#define PSN_QUERYINITIALFOCUS (PSN_FIRST - 13)
// A page's answers in DWLP_MSGRESULT.
#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2
#define PSNRET_MESSAGEHANDLED 3

// ---- messages to the sheet frame ----
#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_REMOVEPAGE (WM_USER + 102)
#define PSM_ADDPAGE (WM_USER + 103)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_RESTARTWINDOWS (WM_USER + 105)
#define PSM_REBOOTSYSTEM (WM_USER + 106)
#define PSM_CANCELTOCLOSE (WM_USER + 107)
#define PSM_QUERYSIBLINGS (WM_USER + 108)
#define PSM_UNCHANGED (WM_USER + 109)
#define PSM_APPLY (WM_USER + 110)
#define PSM_SETWIZBUTTONS (WM_USER + 112)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_SETCURSELID (WM_USER + 114)
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_ISDIALOGMESSAGE (WM_USER + 117)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)
#define PSM_INSERTPAGE (WM_USER + 119)
#define PSM_SETTITLEW (WM_USER + 120)
#define PSM_SETFINISHTEXTW (WM_USER + 121)
#define PSM_SETHEADERTITLEW (WM_USER + 126)
#define PSM_SETHEADERSUBTITLEW (WM_USER + 128)
#define PSM_HWNDTOINDEX (WM_USER + 129)
#define PSM_INDEXTOHWND (WM_USER + 130)
#define PSM_PAGETOINDEX (WM_USER + 131)
#define PSM_INDEXTOPAGE (WM_USER + 132)
#define PSM_IDTOINDEX (WM_USER + 133)
#define PSM_INDEXTOID (WM_USER + 134)
#define PSM_GETRESULT (WM_USER + 135)
#define PSM_RECALCPAGESIZES (WM_USER + 136)
#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6
#define PSWIZB_BACK 0x00000001
#define PSWIZB_NEXT 0x00000002
#define PSWIZB_FINISH 0x00000004
#define PSWIZB_DISABLEDFINISH 0x00000008
#define PSWIZB_CANCEL 0x00000010
#define PSST_TITLE_MAX 128

// Control IDs of the frame.
#define IDC_PS_TABCONTROL 0x3020
#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025

// What PropertySheetW answers after Restart or Reboot was asked for.
#define ID_PSRESTARTWINDOWS 0x2
#define ID_PSREBOOTSYSTEM (ID_PSRESTARTWINDOWS | 0x1)

// A page handle with its own copy of the record (and of the extra bytes
// after it up to dwSize). The page callback, when asked for, gets
// PSPCB_ADDREF now and PSPCB_RELEASE when the page is destroyed. NULL for
// a size this layer does not know or no template.
PCL_EXPORT HPROPSHEETPAGE CreatePropertySheetPageW(LPCPROPSHEETPAGEW page);
// Frees a page that no sheet took.
PCL_EXPORT BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page);
// Shows the sheet. Modal (the default): the frame and the first page (or
// nStartPage) are made, the page gets PSN_SETACTIVE, the script is played
// (plat/ui_script.h: choosing tabs, clicking OK/Apply/Cancel/Back/Next/
// Finish, controls of the current page), and the sheet ends on OK, Cancel,
// Finish or when the script has no action left for it (then as Cancel,
// recorded). Answers 1 when a page was applied, 0 when none was (Cancel),
// ID_PSRESTARTWINDOWS / ID_PSREBOOTSYSTEM when a page asked for them, -1
// for a sheet that could not be made. PSH_MODELESS answers the frame.
//
// OK: PSN_KILLACTIVE to the current page (an answer of TRUE in
// DWLP_MSGRESULT keeps the sheet open), then PSN_APPLY (lParam TRUE) to every
// page that was made, in order (PSNRET_INVALID stops and shows that page;
// PSNRET_INVALID_NOCHANGEPAGE stops), then the sheet ends. Apply: the same
// with lParam FALSE, the sheet stays and Apply is disabled again. Cancel:
// PSN_QUERYCANCEL to the current page (TRUE keeps the sheet), then
// PSN_RESET to every page that was made. A tab change: PSN_KILLACTIVE to
// the old page (TRUE keeps it), PSN_SETACTIVE to the new one (-1 keeps the
// old one, a page's resource ID moves there). Wizards: Back and Next send
// PSN_WIZBACK / PSN_WIZNEXT (0 the adjacent page, -1 stay, a template ID
// that page), Finish PSN_WIZFINISH (TRUE, or a window handle, keeps it open).
PCL_EXPORT INT_PTR PropertySheetW(LPCPROPSHEETHEADERW header);

// The same calls for records whose texts are in the system's ANSI code
// page (the layouts are the wide records' with char texts; the page's
// procedure and callback get the ANSI record).
struct PROPSHEETPAGEA;
typedef UINT (*LPFNPSPCALLBACKA)(HWND, UINT, PROPSHEETPAGEA*);
struct PROPSHEETPAGEA {
  DWORD dwSize;
  DWORD dwFlags;
  HINSTANCE hInstance;
  union {
    LPCSTR pszTemplate;
    const void* pResource;
  };
  union {
    HICON hIcon;
    LPCSTR pszIcon;
  };
  LPCSTR pszTitle;
  DLGPROC pfnDlgProc;
  LPARAM lParam;
  LPFNPSPCALLBACKA pfnCallback;
  UINT* pcRefParent;
  LPCSTR pszHeaderTitle;
  LPCSTR pszHeaderSubTitle;
  HANDLE hActCtx;
  union {
    PLAT_HBITMAP hbmHeader;
    LPCSTR pszbmHeader;
  };
};
typedef const PROPSHEETPAGEA* LPCPROPSHEETPAGEA;
struct PROPSHEETHEADERA {
  DWORD dwSize;
  DWORD dwFlags;
  HWND hwndParent;
  HINSTANCE hInstance;
  union {
    HICON hIcon;
    LPCSTR pszIcon;
  };
  LPCSTR pszCaption;
  UINT nPages;
  union {
    UINT nStartPage;
    LPCSTR pStartPage;
  };
  union {
    const PROPSHEETPAGEA* ppsp;
    HPROPSHEETPAGE* phpage;
  };
  PFNPROPSHEETCALLBACK pfnCallback;
  union {
    PLAT_HBITMAP hbmWatermark;
    LPCSTR pszbmWatermark;
  };
  HANDLE hplWatermark;
  union {
    PLAT_HBITMAP hbmHeader;
    LPCSTR pszbmHeader;
  };
};
typedef const PROPSHEETHEADERA* LPCPROPSHEETHEADERA;
PCL_EXPORT HPROPSHEETPAGE CreatePropertySheetPageA(LPCPROPSHEETPAGEA page);
PCL_EXPORT INT_PTR PropertySheetA(LPCPROPSHEETHEADERA header);

#define PropSheet_Changed(s, p) SendMessageW(s, PSM_CHANGED, (WPARAM)(p), 0L)
#define PropSheet_UnChanged(s, p) SendMessageW(s, PSM_UNCHANGED, (WPARAM)(p), 0L)
#define PropSheet_SetCurSel(s, h, i) SendMessageW(s, PSM_SETCURSEL, (WPARAM)(i), (LPARAM)(h))
#define PropSheet_PressButton(s, b) PostMessageW(s, PSM_PRESSBUTTON, (WPARAM)(b), 0)
#define PropSheet_QuerySiblings(s, w, l) SendMessageW(s, PSM_QUERYSIBLINGS, w, l)
#define PropSheet_SetWizButtons(s, f) PostMessageW(s, PSM_SETWIZBUTTONS, 0, (LPARAM)(f))
#define PropSheet_GetTabControl(s) ((HWND)SendMessageW(s, PSM_GETTABCONTROL, 0, 0))
#define PropSheet_GetCurrentPageHwnd(s) ((HWND)SendMessageW(s, PSM_GETCURRENTPAGEHWND, 0, 0L))
#define PropSheet_CancelToClose(s) PostMessageW(s, PSM_CANCELTOCLOSE, 0, 0L)
#define PropSheet_SetTitle(s, f, t) SendMessageW(s, PSM_SETTITLEW, (WPARAM)(f), (LPARAM)(t))
