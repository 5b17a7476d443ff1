// Common controls: trackbar, up-down, tooltips, tab, list view, header,
// tree view and image lists, window classes of the platform layer's window
// system that keep their message contracts and send their notifications
// (WM_NOTIFY to the parent, WM_HSCROLL/WM_VSCROLL for trackbars and
// up-downs).
#pragma once
#include "win/winuser.h"

// ---- initialisation (the classes are always registered) ----
struct INITCOMMONCONTROLSEX {
  // By Win32 convention the caller stores the structure's size here before the call; two DWORDs
  // make it 8 bytes.
  DWORD dwSize;
  DWORD dwICC;
};
#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
#define ICC_UPDOWN_CLASS 0x00000010
#define ICC_PROGRESS_CLASS 0x00000020
// Covers the whole low byte, so it contains the six class bits above (together 0x3F) but not
// ICC_STANDARD_CLASSES, which must be ORed in separately.
#define ICC_WIN95_CLASSES 0x000000FF
#define ICC_STANDARD_CLASSES 0x00004000
PCL_EXPORT BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);
PCL_EXPORT void InitCommonControls(void);

// ---- notification codes shared by all ----
#define NM_FIRST (0U - 0U)
// Notification codes are small negative numbers written in unsigned arithmetic, where wrap-around
// is defined. This one is 0xFFFFFFFF and NM_CLICK is 0xFFFFFFFE, so they compare equal to the
// unsigned code field of NMHDR without a sign mismatch.
#define NM_OUTOFMEMORY (NM_FIRST - 1)
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RETURN (NM_FIRST - 4)
#define NM_RCLICK (NM_FIRST - 5)
#define NM_RDBLCLK (NM_FIRST - 6)
#define NM_SETFOCUS (NM_FIRST - 7)
#define NM_KILLFOCUS (NM_FIRST - 8)
#define NM_CUSTOMDRAW (NM_FIRST - 12)
// Each family counts down from its own base, and a new code must stay above the next base below
// it. The lowest list view code here is LVN_FIRST - 78, that is -178, which still clears PSN_FIRST
// at -200.
#define LVN_FIRST (0U - 100U)
#define HDN_FIRST (0U - 300U)
#define TVN_FIRST (0U - 400U)
#define TTN_FIRST (0U - 520U)
#define TCN_FIRST (0U - 550U)
#define PSN_FIRST (0U - 200U)
#define UDN_FIRST (0U - 721U)
#define TRBN_FIRST (0U - 1501U)

// These messages are common to the control classes, so their range lies above the per-class ranges
// used below (0x1000, 0x1100, 0x1200 and 0x1300).
#define CCM_FIRST 0x2000
#define CCM_SETUNICODEFORMAT (CCM_FIRST + 5)
#define CCM_GETUNICODEFORMAT (CCM_FIRST + 6)

// ---- trackbar ----
#define TRACKBAR_CLASSW u"msctls_trackbar32"
#define TBS_AUTOTICKS 0x0001
#define TBS_VERT 0x0002
// Names with the value 0 are defaults and cannot be tested with &. A trackbar is horizontal when
// TBS_VERT is absent.
#define TBS_HORZ 0x0000
#define TBS_TOP 0x0004
#define TBS_BOTTOM 0x0000
// Shares its bit with TBS_TOP: the same 0x0004 puts the ticks above a horizontal bar or to the
// left of a vertical one, so it has to be read together with TBS_VERT.
#define TBS_LEFT 0x0004
#define TBS_RIGHT 0x0000
#define TBS_BOTH 0x0008
#define TBS_NOTICKS 0x0010
#define TBS_ENABLESELRANGE 0x0020
#define TBS_FIXEDLENGTH 0x0040
#define TBS_NOTHUMB 0x0080
#define TBS_TOOLTIPS 0x0100
#define TBS_REVERSED 0x0200
// Messages counted from WM_USER have a meaning only for their own window class. WM_USER + 5 is
// TBM_SETPOS here but PBM_STEPIT for a progress bar, so a message sent to the wrong kind of
// control is taken for another one.
#define TBM_GETPOS (WM_USER)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_GETTIC (WM_USER + 3)
#define TBM_SETTIC (WM_USER + 4)
#define TBM_SETPOS (WM_USER + 5)
// Packs both limits into one LPARAM, minimum in the low word and maximum in the high word. Limits
// that do not fit 16 bits go through TBM_SETRANGEMIN and TBM_SETRANGEMAX instead.
#define TBM_SETRANGE (WM_USER + 6)
#define TBM_SETRANGEMIN (WM_USER + 7)
#define TBM_SETRANGEMAX (WM_USER + 8)
#define TBM_CLEARTICS (WM_USER + 9)
#define TBM_SETSEL (WM_USER + 10)
#define TBM_SETSELSTART (WM_USER + 11)
#define TBM_SETSELEND (WM_USER + 12)
#define TBM_GETNUMTICS (WM_USER + 16)
#define TBM_GETSELSTART (WM_USER + 17)
#define TBM_GETSELEND (WM_USER + 18)
#define TBM_CLEARSEL (WM_USER + 19)
#define TBM_SETTICFREQ (WM_USER + 20)
#define TBM_SETPAGESIZE (WM_USER + 21)
#define TBM_GETPAGESIZE (WM_USER + 22)
#define TBM_SETLINESIZE (WM_USER + 23)
#define TBM_GETLINESIZE (WM_USER + 24)
#define TBM_GETTHUMBRECT (WM_USER + 25)
#define TBM_GETCHANNELRECT (WM_USER + 26)
#define TBM_SETBUDDY (WM_USER + 32)
#define TBM_GETBUDDY (WM_USER + 33)
#define TBM_SETPOSNOTIFY (WM_USER + 34)
// WM_HSCROLL / WM_VSCROLL codes of a trackbar
#define TB_LINEUP 0
#define TB_LINEDOWN 1
#define TB_PAGEUP 2
#define TB_PAGEDOWN 3
// The trackbar codes have the same values as the SB_ scroll bar codes. By the Win32 contract the
// high word of wParam carries the position for this code and TB_THUMBTRACK; for the other codes
// the parent asks with TBM_GETPOS.
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_TOP 6
#define TB_BOTTOM 7
#define TB_ENDTRACK 8

// ---- up-down ----
#define UPDOWN_CLASSW u"msctls_updown32"
// The limit of the 16-bit range messages: 32767, with UD_MINVAL at -32767. Wider ranges use
// UDM_SETRANGE32 and UDM_SETPOS32.
#define UD_MAXVAL 0x7fff
#define UD_MINVAL (-UD_MAXVAL)
#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_ALIGNLEFT 0x0008
// Takes the window just before the up-down in the z-order as its buddy, so the order in which a
// dialog creates its controls decides which edit box is driven.
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_HORZ 0x0040
#define UDS_NOTHOUSANDS 0x0080
#define UDS_HOTTRACK 0x0100
// One step of the acceleration table: once an arrow has been held for nSec seconds, the position
// moves by nInc. UDM_SETACCEL takes an array of these, ordered by rising nSec.
struct UDACCEL {
  UINT nSec;
  UINT nInc;
};
// The packing is the reverse of TBM_SETRANGE: the maximum is in the low word and the minimum in
// the high word. A range of 0 to 100 is MAKELPARAM(100, 0).
#define UDM_SETRANGE (WM_USER + 101)
#define UDM_GETRANGE (WM_USER + 102)
#define UDM_SETPOS (WM_USER + 103)
#define UDM_GETPOS (WM_USER + 104)
#define UDM_SETBUDDY (WM_USER + 105)
#define UDM_GETBUDDY (WM_USER + 106)
#define UDM_SETACCEL (WM_USER + 107)
#define UDM_GETACCEL (WM_USER + 108)
#define UDM_SETBASE (WM_USER + 109)
#define UDM_GETBASE (WM_USER + 110)
// Takes the minimum in wParam and the maximum in lParam, so neither is cut to 16 bits and the
// order differs from UDM_SETRANGE.
#define UDM_SETRANGE32 (WM_USER + 111)
#define UDM_GETRANGE32 (WM_USER + 112)
#define UDM_SETPOS32 (WM_USER + 113)
#define UDM_GETPOS32 (WM_USER + 114)
struct NMUPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
};
typedef NMUPDOWN NM_UPDOWN;
typedef NMUPDOWN* LPNMUPDOWN;
// Sent before the position changes: iPos is the present value and iDelta the proposed step. A
// parent can alter iDelta, or return nonzero to refuse the change.
#define UDN_DELTAPOS (UDN_FIRST - 1)

// ---- tooltips ----
#define TOOLTIPS_CLASSW u"tooltips_class32"
#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02
#define TTS_NOANIMATE 0x10
#define TTS_NOFADE 0x20
#define TTS_BALLOON 0x40
// Makes uId a window handle instead of a number chosen by the caller. The tool is then that whole
// window and rect plays no part.
#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
#define TTF_RTLREADING 0x0004
// Lets the tooltip watch the tool window's mouse messages itself. Without it the owner has to
// forward them with TTM_RELAYEVENT, or the tip does not come up by hovering.
#define TTF_SUBCLASS 0x0010
#define TTF_TRACK 0x0020
#define TTF_ABSOLUTE 0x0080
#define TTF_TRANSPARENT 0x0100
#define TTF_PARSELINKS 0x1000
// A marker, not an address: the pointer with all bits set means that the text is to be asked for
// by a notification when needed. Code that receives a text pointer must compare with it before
// reading through it.
#define LPSTR_TEXTCALLBACKW ((LPWSTR)(LONG_PTR)-1)
// Describes one tool. The pair hwnd and uId identifies it in later messages, so both must be
// filled in the same way when it is changed or removed.
struct TTTOOLINFOW {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;
  UINT_PTR uId;
  RECT rect;
  HINSTANCE hinst;
  LPWSTR lpszText;
  LPARAM lParam;
  void* lpReserved;
};
typedef TTTOOLINFOW TOOLINFOW;
typedef TTTOOLINFOW* LPTOOLINFOW;
// The size up to but without lpReserved on a 64-bit target: 4 + 4 for the two UINTs, 8 + 8 for
// hwnd and uId, 16 for rect, and 8 each for hinst, lpszText and lParam make 64. Moving or adding a
// field before lpReserved breaks this number.
#define TTTOOLINFOW_V2_SIZE 64
#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_SETDELAYTIME (WM_USER + 3)
#define TTM_RELAYEVENT (WM_USER + 7)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_WINDOWFROMPOINT (WM_USER + 16)
#define TTM_TRACKACTIVATE (WM_USER + 17)
#define TTM_TRACKPOSITION (WM_USER + 18)
#define TTM_SETTIPBKCOLOR (WM_USER + 19)
#define TTM_SETTIPTEXTCOLOR (WM_USER + 20)
#define TTM_GETDELAYTIME (WM_USER + 21)
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)
#define TTM_GETMAXTIPWIDTH (WM_USER + 25)
#define TTM_SETMARGIN (WM_USER + 26)
#define TTM_POP (WM_USER + 28)
#define TTM_UPDATE (WM_USER + 29)
#define TTM_POPUP (WM_USER + 34)
#define TTM_ADDTOOLW (WM_USER + 50)
#define TTM_DELTOOLW (WM_USER + 51)
#define TTM_NEWTOOLRECTW (WM_USER + 52)
#define TTM_GETTOOLINFOW (WM_USER + 53)
#define TTM_SETTOOLINFOW (WM_USER + 54)
#define TTM_HITTESTW (WM_USER + 55)
#define TTM_GETTEXTW (WM_USER + 56)
#define TTM_UPDATETIPTEXTW (WM_USER + 57)
#define TTM_ENUMTOOLSW (WM_USER + 58)
#define TTM_GETCURRENTTOOLW (WM_USER + 59)
#define TTM_SETTITLEW (WM_USER + 33)
#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3
struct NMTTDISPINFOW {
  NMHDR hdr;
  LPWSTR lpszText;
  // Room for 79 characters and the terminating zero. For a longer text the handler points lpszText
  // at a buffer of its own, which has to outlive the notification.
  WCHAR szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
};
typedef NMTTDISPINFOW TOOLTIPTEXTW;
typedef NMTTDISPINFOW* LPNMTTDISPINFOW;
#define TTN_GETDISPINFOW (TTN_FIRST - 10)
#define TTN_NEEDTEXTW TTN_GETDISPINFOW
#define TTN_SHOW (TTN_FIRST - 1)
#define TTN_POP (TTN_FIRST - 2)

// ---- tab ----
#define WC_TABCONTROLW u"SysTabControl32"
#define TCS_SCROLLOPPOSITE 0x0001
#define TCS_BOTTOM 0x0002
#define TCS_MULTISELECT 0x0004
#define TCS_FLATBUTTONS 0x0008
#define TCS_FORCEICONLEFT 0x0010
#define TCS_HOTTRACK 0x0040
#define TCS_VERTICAL 0x0080
#define TCS_TABS 0x0000
#define TCS_BUTTONS 0x0100
#define TCS_SINGLELINE 0x0000
#define TCS_MULTILINE 0x0200
#define TCS_FIXEDWIDTH 0x0400
#define TCS_FOCUSONBUTTONDOWN 0x1000
#define TCS_OWNERDRAWFIXED 0x2000
#define TCS_TOOLTIPS 0x4000
#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_PARAM 0x0008
#define TCIF_STATE 0x0010
#define TCIS_BUTTONPRESSED 0x0001
#define TCIS_HIGHLIGHTED 0x0002
// Here, as in the other item structures, mask says which fields take part. On a set the unnamed
// fields are ignored, and on a get they are not filled in.
struct TCITEMW {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPWSTR pszText;
  // The capacity of pszText in characters, needed when text is read back. On insert and set the
  // text is zero-terminated and this field is not used.
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};
typedef TCITEMW TC_ITEMW;
#define TCM_FIRST 0x1300
#define TCM_GETIMAGELIST (TCM_FIRST + 2)
#define TCM_SETIMAGELIST (TCM_FIRST + 3)
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)
#define TCM_HITTEST (TCM_FIRST + 13)
#define TCM_SETITEMEXTRA (TCM_FIRST + 14)
// Converts between the control's window rectangle and the area left for the page. wParam TRUE goes
// from the page area to the window and FALSE from the window to the page area.
#define TCM_ADJUSTRECT (TCM_FIRST + 40)
#define TCM_SETITEMSIZE (TCM_FIRST + 41)
#define TCM_GETROWCOUNT (TCM_FIRST + 44)
#define TCM_GETTOOLTIPS (TCM_FIRST + 45)
#define TCM_GETCURFOCUS (TCM_FIRST + 47)
#define TCM_SETCURFOCUS (TCM_FIRST + 48)
#define TCM_GETITEMW (TCM_FIRST + 60)
#define TCM_SETITEMW (TCM_FIRST + 61)
#define TCM_INSERTITEMW (TCM_FIRST + 62)
#define TCN_KEYDOWN (TCN_FIRST - 0)
#define TCN_SELCHANGE (TCN_FIRST - 1)
// Comes before the selection moves, and a TRUE result keeps the old tab. TCN_SELCHANGE follows
// after the move, so a handler saves the old page on the first and shows the new one on the
// second.
#define TCN_SELCHANGING (TCN_FIRST - 2)
// The caller fills pt in client coordinates and the control fills flags. The tab itself is the
// result of TCM_HITTEST, -1 for none.
struct TCHITTESTINFO {
  POINT pt;
  UINT flags;
};

// ---- image lists ----
struct PLAT_IMAGELIST;
typedef PLAT_IMAGELIST* HIMAGELIST;
#define ILC_MASK 0x00000001
#define ILC_COLOR 0x00000000
#define ILC_COLORDDB 0x000000FE
// The depth flags equal their number of bits per pixel (0x18 is 24, 0x20 is 32).
#define ILC_COLOR4 0x00000004
#define ILC_COLOR8 0x00000008
#define ILC_COLOR16 0x00000010
#define ILC_COLOR24 0x00000018
#define ILC_COLOR32 0x00000020
#define ILD_NORMAL 0x00000000
#define ILD_TRANSPARENT 0x00000001
#define ILD_MASK 0x00000010
#define ILD_IMAGE 0x00000020
#define ILD_BLEND25 0x00000002
#define ILD_BLEND50 0x00000004
#define ILD_SELECTED ILD_BLEND50
#define ILD_FOCUS ILD_BLEND25
// A COLORREF from RGB() has a zero top byte, so this value and CLR_DEFAULT cannot collide with a
// real colour. As a background it means none, which leaves the pictures transparent.
#define CLR_NONE 0xFFFFFFFFL
#define CLR_DEFAULT 0xFF000000L
// A list of pictures of one size, kept as 32-bit pixels with a mask; NULL
// for a size of 0 or less.
PCL_EXPORT HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
PCL_EXPORT BOOL ImageList_Destroy(HIMAGELIST list);
PCL_EXPORT int ImageList_GetImageCount(HIMAGELIST list);
PCL_EXPORT BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count);
// Adds the pictures of a bitmap cut into pieces of the list's width; the
// index of the first, -1 on failure. `mask` (may be NULL) a bitmap whose
// non-black pixels are transparent.
PCL_EXPORT int ImageList_Add(HIMAGELIST list, PLAT_HBITMAP image, PLAT_HBITMAP mask);
// Pixels of `mask` colour are transparent.
PCL_EXPORT int ImageList_AddMasked(HIMAGELIST list, PLAT_HBITMAP image, DWORD mask);
// `index` -1 adds the icon; else replaces that picture. The index, -1 on failure.
PCL_EXPORT int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
#define ImageList_AddIcon(list, icon) ImageList_ReplaceIcon(list, -1, icon)
PCL_EXPORT BOOL ImageList_Replace(HIMAGELIST list, int index, PLAT_HBITMAP image, PLAT_HBITMAP mask);
// `index` -1 removes every picture.
PCL_EXPORT BOOL ImageList_Remove(HIMAGELIST list, int index);
#define ImageList_RemoveAll(list) ImageList_Remove(list, -1)
PCL_EXPORT BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style);
// A dx or dy of 0 stands for the picture's full size in the Win32 contract, and bk and fg also
// accept CLR_NONE and CLR_DEFAULT.
PCL_EXPORT BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC hdc, int x, int y, int dx, int dy, DWORD bk,
                                 DWORD fg, UINT style);
PCL_EXPORT BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
PCL_EXPORT BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy);
PCL_EXPORT DWORD ImageList_SetBkColor(HIMAGELIST list, DWORD color);
PCL_EXPORT DWORD ImageList_GetBkColor(HIMAGELIST list);
// An icon made of the picture (DestroyIcon frees it).
PCL_EXPORT HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);
// The copy is a list of its own, so it needs its own ImageList_Destroy besides the one for the
// original.
PCL_EXPORT HIMAGELIST ImageList_Duplicate(HIMAGELIST list);
// A list of the pictures of a bitmap resource, `cx` wide each.
PCL_EXPORT HIMAGELIST ImageList_LoadImageW(HINSTANCE instance, LPCWSTR name, int cx, int grow, DWORD mask, UINT type,
                                           UINT flags);

// ---- header ----
#define WC_HEADERW u"SysHeader32"
#define HDS_HORZ 0x0000
#define HDS_BUTTONS 0x0002
#define HDS_HOTTRACK 0x0004
#define HDS_HIDDEN 0x0008
#define HDS_DRAGDROP 0x0040
#define HDS_FULLDRAG 0x0080
#define HDS_NOSIZING 0x0800
#define HDI_WIDTH 0x0001
// The same bit as HDI_WIDTH because both select the one field cxy.
#define HDI_HEIGHT HDI_WIDTH
#define HDI_TEXT 0x0002
#define HDI_FORMAT 0x0004
#define HDI_LPARAM 0x0008
#define HDI_BITMAP 0x0010
#define HDI_IMAGE 0x0020
#define HDI_ORDER 0x0080
#define HDF_LEFT 0x0000
#define HDF_RIGHT 0x0001
#define HDF_CENTER 0x0002
// Isolates the alignment before a comparison. HDF_LEFT is 0, so left alignment shows as (fmt &
// HDF_JUSTIFYMASK) == HDF_LEFT and not as a set bit.
#define HDF_JUSTIFYMASK 0x0003
#define HDF_IMAGE 0x0800
#define HDF_STRING 0x4000
#define HDF_BITMAP 0x2000
#define HDF_OWNERDRAW 0x8000
#define HDF_SORTUP 0x0400
#define HDF_SORTDOWN 0x0200
struct HDITEMW {
  UINT mask;
  int cxy;
  LPWSTR pszText;
  PLAT_HBITMAP hbm;
  int cchTextMax;
  int fmt;
  LPARAM lParam;
  int iImage;
  int iOrder;
  UINT type;
  void* pvFilter;
  UINT state;
};
typedef HDITEMW* LPHDITEMW;
// Used by HDM_LAYOUT: prc gives the area available to the header and its contents, and pwpos
// receives the place and size the header should take, ready to be passed to SetWindowPos.
struct HDLAYOUT {
  RECT* prc;
  WINDOWPOS* pwpos;
};
#define HDM_FIRST 0x1200
#define HDM_GETITEMCOUNT (HDM_FIRST + 0)
#define HDM_DELETEITEM (HDM_FIRST + 2)
#define HDM_LAYOUT (HDM_FIRST + 5)
#define HDM_HITTEST (HDM_FIRST + 6)
#define HDM_GETITEMRECT (HDM_FIRST + 7)
#define HDM_SETIMAGELIST (HDM_FIRST + 8)
#define HDM_GETIMAGELIST (HDM_FIRST + 9)
#define HDM_INSERTITEMW (HDM_FIRST + 10)
#define HDM_GETITEMW (HDM_FIRST + 11)
#define HDM_SETITEMW (HDM_FIRST + 12)
// Turns a position from left to right into an item index. The two differ once columns have been
// rearranged, because an item keeps its index while its order changes.
#define HDM_ORDERTOINDEX (HDM_FIRST + 15)
#define HDM_GETORDERARRAY (HDM_FIRST + 17)
#define HDM_SETORDERARRAY (HDM_FIRST + 18)
struct NMHEADERW {
  NMHDR hdr;
  int iItem;
  int iButton;
  // May be NULL for notifications that carry no item data, and otherwise holds just the fields its
  // mask names. Check both before reading it.
  HDITEMW* pitem;
};
typedef NMHEADERW* LPNMHEADERW;
#define HDN_ITEMCHANGINGW (HDN_FIRST - 20)
#define HDN_ITEMCHANGEDW (HDN_FIRST - 21)
#define HDN_ITEMCLICKW (HDN_FIRST - 22)
#define HDN_ITEMDBLCLICKW (HDN_FIRST - 23)
#define HDN_DIVIDERDBLCLICKW (HDN_FIRST - 25)
#define HDN_BEGINTRACKW (HDN_FIRST - 26)
#define HDN_ENDTRACKW (HDN_FIRST - 27)
#define HDN_TRACKW (HDN_FIRST - 28)
// The ANSI codes lie 20 above their wide counterparts: this one is HDN_FIRST - 0 and
// HDN_ITEMCHANGINGW is HDN_FIRST - 20. A handler that tests one form does not see the other.
#define HDN_ITEMCHANGINGA (HDN_FIRST - 0)
#define HDN_ITEMCHANGEDA (HDN_FIRST - 1)
#define HDN_ITEMCLICKA (HDN_FIRST - 2)
#define HDN_BEGINTRACKA (HDN_FIRST - 6)
#define HDN_ENDTRACKA (HDN_FIRST - 7)

// ---- list view ----
#define WC_LISTVIEWW u"SysListView32"
#define LVS_ICON 0x0000
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
// The four views are values of a two-bit field, not separate flags. LVS_LIST (3) contains the bit
// of LVS_REPORT (1), so test (style & LVS_TYPEMASK) == LVS_REPORT.
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_SORTASCENDING 0x0010
#define LVS_SORTDESCENDING 0x0020
// Leaves ownership of the image lists with the program. Without it a list view destroys its lists
// along with itself, and a list also used elsewhere would be gone.
#define LVS_SHAREIMAGELISTS 0x0040
#define LVS_NOLABELWRAP 0x0080
#define LVS_AUTOARRANGE 0x0100
#define LVS_EDITLABELS 0x0200
// The control keeps no item contents. The program sets the number of rows with LVM_SETITEMCOUNT
// and supplies each row's data when LVN_GETDISPINFOW asks for it.
#define LVS_OWNERDATA 0x1000
#define LVS_NOSCROLL 0x2000
#define LVS_ALIGNTOP 0x0000
#define LVS_OWNERDRAWFIXED 0x0400
#define LVS_NOCOLUMNHEADER 0x4000
#define LVS_NOSORTHEADER 0x8000
#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_SUBITEMIMAGES 0x00000002
#define LVS_EX_CHECKBOXES 0x00000004
#define LVS_EX_TRACKSELECT 0x00000008
#define LVS_EX_HEADERDRAGDROP 0x00000010
#define LVS_EX_FULLROWSELECT 0x00000020
#define LVS_EX_ONECLICKACTIVATE 0x00000040
#define LVS_EX_INFOTIP 0x00000400
#define LVS_EX_LABELTIP 0x00004000
#define LVS_EX_DOUBLEBUFFER 0x00010000
#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVSIL_STATE 2
#define LVIF_TEXT 0x00000001
#define LVIF_IMAGE 0x00000002
#define LVIF_PARAM 0x00000004
#define LVIF_STATE 0x00000008
#define LVIF_INDENT 0x00000010
#define LVIF_NORECOMPUTE 0x00000800
#define LVIF_DI_SETITEM 0x00001000
#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVIS_CUT 0x0004
#define LVIS_DROPHILITED 0x0008
#define LVIS_OVERLAYMASK 0x0F00
#define LVIS_STATEIMAGEMASK 0xF000
// Moves a one-based state image number into bits 12 to 15: 1 gives 0x1000 and 2 gives 0x2000,
// which for check boxes are unchecked and checked. 0 means no image, and 15 is the largest number
// LVIS_STATEIMAGEMASK can hold.
#define INDEXTOSTATEIMAGEMASK(i) ((i) << 12)
#define LPSTR_TEXTCALLBACKW_LV LPSTR_TEXTCALLBACKW
#define I_IMAGECALLBACK (-1)
struct LVITEMW {
  UINT mask;
  int iItem;
  // 0 addresses the item itself and 1 upwards the further columns of its row.
  int iSubItem;
  UINT state;
  // Names the bits of state that count; the others keep their value. With an old state of 0x0003,
  // state 0 and stateMask LVIS_SELECTED leave 0x0001: deselected but still focused.
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
  int iIndent;
  int iGroupId;
  UINT cColumns;
  UINT* puColumns;
  int* piColFmt;
  int iGroup;
};
typedef LVITEMW LV_ITEMW;
typedef LVITEMW* LPLVITEMW;
#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008
#define LVCF_IMAGE 0x0010
#define LVCF_ORDER 0x0020
#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
#define LVCFMT_JUSTIFYMASK 0x0003
struct LVCOLUMNW {
  UINT mask;
  int fmt;
  int cx;
  LPWSTR pszText;
  int cchTextMax;
  int iSubItem;
  int iImage;
  int iOrder;
  int cxMin;
  int cxDefault;
  int cxIdeal;
};
typedef LVCOLUMNW LV_COLUMNW;
typedef LVCOLUMNW* LPLVCOLUMNW;
#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
#define LVNI_ABOVE 0x0100
#define LVNI_BELOW 0x0200
#define LVFI_PARAM 0x0001
#define LVFI_STRING 0x0002
#define LVFI_PARTIAL 0x0008
#define LVFI_WRAP 0x0020
// flags chooses the key: LVFI_PARAM compares lParam, while LVFI_STRING and LVFI_PARTIAL compare
// the text in psz. The fields of the other key are not looked at.
struct LVFINDINFOW {
  UINT flags;
  LPCWSTR psz;
  LPARAM lParam;
  POINT pt;
  UINT vkDirection;
};
#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2
#define LVIR_SELECTBOUNDS 3
#define LVHT_NOWHERE 0x0001
#define LVHT_ONITEMICON 0x0002
#define LVHT_ONITEMLABEL 0x0004
#define LVHT_ONITEMSTATEICON 0x0008
// The union of three bits, 0x000E. Test it with &, since a hit sets the one for the part that was
// struck.
#define LVHT_ONITEM (LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON)
// pt goes in as client coordinates; the control writes the remaining fields, with iItem -1 when no
// item is there.
struct LVHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
  int iGroup;
};
// Negative widths are requests, not sizes: this one fits the widest entry and the next also takes
// the header text into account.
#define LVSCW_AUTOSIZE (-1)
#define LVSCW_AUTOSIZE_USEHEADER (-2)
// Receives the lParam values of two items, not their indexes, and then the value given as wParam
// of LVM_SORTITEMS. It returns a negative, zero or positive number, so the items' lParam must be
// enough to find their data.
typedef int (*PFNLVCOMPARE)(LPARAM, LPARAM, LPARAM);
#define LVM_FIRST 0x1000
#define LVM_GETBKCOLOR (LVM_FIRST + 0)
#define LVM_SETBKCOLOR (LVM_FIRST + 1)
#define LVM_GETIMAGELIST (LVM_FIRST + 2)
#define LVM_SETIMAGELIST (LVM_FIRST + 3)
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_DELETEITEM (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_GETCALLBACKMASK (LVM_FIRST + 10)
#define LVM_SETCALLBACKMASK (LVM_FIRST + 11)
// The search begins after the index in wParam, so -1 starts at the top. Feeding each result back
// in visits all selected rows with LVNI_SELECTED, until -1 ends the loop.
#define LVM_GETNEXTITEM (LVM_FIRST + 12)
#define LVM_GETITEMRECT (LVM_FIRST + 14)
#define LVM_HITTEST (LVM_FIRST + 18)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)
#define LVM_REDRAWITEMS (LVM_FIRST + 21)
#define LVM_ARRANGE (LVM_FIRST + 22)
#define LVM_DELETECOLUMN (LVM_FIRST + 28)
#define LVM_GETCOLUMNWIDTH (LVM_FIRST + 29)
#define LVM_SETCOLUMNWIDTH (LVM_FIRST + 30)
#define LVM_GETHEADER (LVM_FIRST + 31)
#define LVM_GETTEXTCOLOR (LVM_FIRST + 35)
#define LVM_SETTEXTCOLOR (LVM_FIRST + 36)
#define LVM_GETTEXTBKCOLOR (LVM_FIRST + 37)
#define LVM_SETTEXTBKCOLOR (LVM_FIRST + 38)
#define LVM_GETTOPINDEX (LVM_FIRST + 39)
#define LVM_GETCOUNTPERPAGE (LVM_FIRST + 40)
#define LVM_UPDATE (LVM_FIRST + 42)
// An item index of -1 in wParam applies the change to every item; state and stateMask are the
// fields read from the LVITEMW.
#define LVM_SETITEMSTATE (LVM_FIRST + 43)
#define LVM_GETITEMSTATE (LVM_FIRST + 44)
#define LVM_SETITEMCOUNT (LVM_FIRST + 47)
#define LVM_SORTITEMS (LVM_FIRST + 48)
#define LVM_GETSELECTEDCOUNT (LVM_FIRST + 50)
// wParam is a mask of the LVS_EX_ bits to change and lParam holds their new values; a mask of 0
// replaces the whole set. These bits are not window extended styles and do not belong in
// CreateWindowExW.
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)
#define LVM_GETSUBITEMRECT (LVM_FIRST + 56)
#define LVM_SETCOLUMNORDERARRAY (LVM_FIRST + 58)
#define LVM_GETCOLUMNORDERARRAY (LVM_FIRST + 59)
#define LVM_SETSELECTIONMARK (LVM_FIRST + 67)
#define LVM_GETSELECTIONMARK (LVM_FIRST + 66)
#define LVM_GETITEMW (LVM_FIRST + 75)
#define LVM_SETITEMW (LVM_FIRST + 76)
#define LVM_INSERTITEMW (LVM_FIRST + 77)
#define LVM_FINDITEMW (LVM_FIRST + 83)
#define LVM_GETSTRINGWIDTHW (LVM_FIRST + 87)
#define LVM_GETCOLUMNW (LVM_FIRST + 95)
#define LVM_SETCOLUMNW (LVM_FIRST + 96)
#define LVM_INSERTCOLUMNW (LVM_FIRST + 97)
#define LVM_GETITEMTEXTW (LVM_FIRST + 115)
#define LVM_SETITEMTEXTW (LVM_FIRST + 116)
// To spot a fresh selection, check uChanged for LVIF_STATE and then compare the two states:
// uOldState 0 with uNewState 0x0003 means that the row has just become selected and focused. Focus
// changes arrive through the same notification.
struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};
typedef NMLISTVIEW NM_LISTVIEW;
typedef NMLISTVIEW* LPNMLISTVIEW;
// Begins with the same fields in the same order as NMLISTVIEW and adds the key flags at the end.
// Keep the two in step, as handlers read either one through the shared part.
struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
};
typedef NMITEMACTIVATE* LPNMITEMACTIVATE;
// On LVN_GETDISPINFOW item.mask says what is wanted for the given row and column, and the handler
// fills just those fields.
struct NMLVDISPINFOW {
  NMHDR hdr;
  LVITEMW item;
};
typedef NMLVDISPINFOW LV_DISPINFOW;
struct NMLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};
// Asks before the change, and a TRUE result refuses it. LVN_ITEMCHANGED reports it afterwards and
// its result has no effect.
#define LVN_ITEMCHANGING (LVN_FIRST - 0)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#define LVN_INSERTITEM (LVN_FIRST - 2)
// Sent while the item's lParam can still be read, which makes it the place to free data the
// program hung on the item.
#define LVN_DELETEITEM (LVN_FIRST - 3)
#define LVN_DELETEALLITEMS (LVN_FIRST - 4)
#define LVN_COLUMNCLICK (LVN_FIRST - 8)
#define LVN_BEGINDRAG (LVN_FIRST - 9)
#define LVN_ITEMACTIVATE (LVN_FIRST - 14)
#define LVN_GETDISPINFOW (LVN_FIRST - 77)
#define LVN_SETDISPINFOW (LVN_FIRST - 78)
#define LVN_BEGINLABELEDITW (LVN_FIRST - 75)
#define LVN_ENDLABELEDITW (LVN_FIRST - 76)
#define LVN_KEYDOWN (LVN_FIRST - 55)
#define LVN_GETINFOTIPW (LVN_FIRST - 58)

// ---- date and time picker ----
// A line of fields (hour, minute, day ...) in the order of its format; the
// person moves between the fields with the left and right keys, steps the
// selected one with up and down (wrapping within its range) and types its
// digits. Each change the person makes is sent to the parent as
// DTN_DATETIMECHANGE; changes the program makes are not.
#define DATETIMEPICK_CLASSW u"SysDateTimePick32"
#define DTS_UPDOWN 0x0001           // arrows instead of the drop-down button
#define DTS_SHOWNONE 0x0002         // the picker may hold no time (GDT_NONE)
#define DTS_SHORTDATEFORMAT 0x0000  // default format "yyyy-MM-dd"
#define DTS_LONGDATEFORMAT 0x0004   // default format "d MMMM yyyy"
// Two bits, 0x0008 and DTS_UPDOWN, so a time picker has the arrows as well. Test (style &
// DTS_TIMEFORMAT) == DTS_TIMEFORMAT; a plain nonzero test would also accept a date picker with
// DTS_UPDOWN.
#define DTS_TIMEFORMAT 0x0009       // default format "HH:mm:ss"
// The same base as LVM_FIRST: 0x1001 is DTM_GETSYSTEMTIME for a picker and LVM_SETBKCOLOR for a
// list view, so the target's class decides what the number means.
#define DTM_FIRST 0x1000
#define DTM_GETSYSTEMTIME (DTM_FIRST + 1)
#define DTM_SETSYSTEMTIME (DTM_FIRST + 2)
#define DTM_SETFORMATW (DTM_FIRST + 50)
#define GDT_ERROR (-1)
#define GDT_VALID 0
#define GDT_NONE 1
#define DTN_FIRST2 (0U - 753U)
// Works out to -753 - 6 = -759, as an unsigned value 0xFFFFFD09.
#define DTN_DATETIMECHANGE (DTN_FIRST2 - 6)
struct NMDATETIMECHANGE {
  NMHDR nmhdr;
  DWORD dwFlags;  // GDT_VALID or GDT_NONE
  // Holds a time when dwFlags is GDT_VALID; check that first, because with GDT_NONE there is no
  // time to read.
  SYSTEMTIME st;
};
// DTM_GETSYSTEMTIME (0, SYSTEMTIME*): GDT_VALID with the time, GDT_NONE
// (time untouched) when it holds none, GDT_ERROR without a buffer.
// DTM_SETSYSTEMTIME (GDT_VALID, SYSTEMTIME*): TRUE when every field is in
// its range (month 1..12, the day within its month, hour below 24, minute
// and second below 60); (GDT_NONE, 0) needs DTS_SHOWNONE.
// DTM_SETFORMATW (0, text or NULL for the style's default): the format's
// letters are fields (d dd day, M MM month, MMM MMMM its name, yy yyyy
// year, h hh 12-hour, H HH 24-hour, m mm minute, s ss second, t tt AM/PM),
// text in single quotes ('' a quote) and any other character stand as
// they are. WM_GETTEXT gives the text shown.

// ---- tree view ----
#define WC_TREEVIEWW u"SysTreeView32"
struct PLAT_TREEITEM;
// An opaque handle. Programs store and compare it, and it stays usable until its item is deleted.
typedef PLAT_TREEITEM* HTREEITEM;
// The TVI_ values are markers in the top 64 KB of the address range, not items. The negative int
// is widened with its sign, so this one is 0xFFFFFFFFFFFF0000 on a 64-bit target. Compare an
// incoming handle with them before following it.
#define TVI_ROOT ((HTREEITEM)(ULONG_PTR)-0x10000)
#define TVI_FIRST ((HTREEITEM)(ULONG_PTR)-0x0FFFF)
#define TVI_LAST ((HTREEITEM)(ULONG_PTR)-0x0FFFE)
#define TVI_SORT ((HTREEITEM)(ULONG_PTR)-0x0FFFD)
#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TVS_EDITLABELS 0x0008
#define TVS_DISABLEDRAGDROP 0x0010
#define TVS_SHOWSELALWAYS 0x0020
#define TVS_CHECKBOXES 0x0100
#define TVS_TRACKSELECT 0x0200
#define TVS_SINGLEEXPAND 0x0400
#define TVS_INFOTIP 0x0800
#define TVS_FULLROWSELECT 0x1000
#define TVS_NOSCROLL 0x2000
#define TVS_NOHSCROLL 0x8000
#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040
#define TVIS_SELECTED 0x0002
#define TVIS_CUT 0x0004
#define TVIS_DROPHILITED 0x0008
#define TVIS_BOLD 0x0010
#define TVIS_EXPANDED 0x0020
// Stays set after a collapse. While it is set the Win32 tree does not repeat the expanding
// notifications for the item; TVE_COLLAPSERESET clears it, so children can be loaded afresh.
#define TVIS_EXPANDEDONCE 0x0040
#define TVIS_STATEIMAGEMASK 0xF000
#define I_CHILDRENCALLBACK (-1)
struct TVITEMW {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  // 1 shows the expand button even when no child has been inserted yet, so a program can add
  // children when TVN_ITEMEXPANDINGW arrives. I_CHILDRENCALLBACK leaves the answer to the parent.
  int cChildren;
  LPARAM lParam;
};
typedef TVITEMW TV_ITEMW;
typedef TVITEMW* LPTVITEMW;
// The first ten fields repeat TVITEMW in the same order, and the union in TVINSERTSTRUCTW relies
// on that. New fields belong after lParam.
struct TVITEMEXW {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
  int iIntegral;
  UINT uStateEx;
  HWND hwnd;
  int iExpandedImage;
  int iReserved;
};
struct TVINSERTSTRUCTW {
  HTREEITEM hParent;
  HTREEITEM hInsertAfter;
  // Both views share their leading fields, so a caller may fill either one. The fields past lParam
  // exist just in itemex and are left unset by a caller that used item.
  union {
    TVITEMEXW itemex;
    TVITEMW item;
  };
};
typedef TVINSERTSTRUCTW TV_INSERTSTRUCTW;
typedef TVINSERTSTRUCTW* LPTVINSERTSTRUCTW;
#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
// Equal to TVE_COLLAPSE | TVE_EXPAND, so compare the whole action value instead of testing single
// bits.
#define TVE_TOGGLE 0x0003
// A modifier for TVE_COLLAPSE, used as 0x8001. It removes the children as well, so handles to them
// become invalid.
#define TVE_COLLAPSERESET 0x8000
#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_NEXTVISIBLE 0x0006
#define TVGN_PREVIOUSVISIBLE 0x0007
#define TVGN_DROPHILITE 0x0008
// The selected item. The code serves both ways: with TVM_GETNEXTITEM it reads the selection and
// with TVM_SELECTITEM it sets it.
#define TVGN_CARET 0x0009
#define TVGN_LASTVISIBLE 0x000A
#define TVSIL_NORMAL 0
#define TVSIL_STATE 2
#define TVHT_NOWHERE 0x0001
#define TVHT_ONITEMICON 0x0002
#define TVHT_ONITEMLABEL 0x0004
// Works although TVHT_ONITEMSTATEICON is defined further down, because a macro is expanded where
// it is used. The value is 0x0046; unlike in the list view, 0x0008 is the indent here and does not
// count as a hit on the item.
#define TVHT_ONITEM (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)
#define TVHT_ONITEMINDENT 0x0008
#define TVHT_ONITEMBUTTON 0x0010
#define TVHT_ONITEMRIGHT 0x0020
#define TVHT_ONITEMSTATEICON 0x0040
struct TVHITTESTINFO {
  POINT pt;
  UINT flags;
  HTREEITEM hItem;
};
#define TV_FIRST 0x1100
#define TVM_INSERTITEMW (TV_FIRST + 50)
#define TVM_DELETEITEM (TV_FIRST + 1)
#define TVM_EXPAND (TV_FIRST + 2)
#define TVM_GETITEMRECT (TV_FIRST + 4)
#define TVM_GETCOUNT (TV_FIRST + 5)
#define TVM_GETINDENT (TV_FIRST + 6)
#define TVM_SETINDENT (TV_FIRST + 7)
#define TVM_GETIMAGELIST (TV_FIRST + 8)
#define TVM_SETIMAGELIST (TV_FIRST + 9)
#define TVM_GETNEXTITEM (TV_FIRST + 10)
#define TVM_SELECTITEM (TV_FIRST + 11)
#define TVM_GETITEMW (TV_FIRST + 62)
#define TVM_SETITEMW (TV_FIRST + 63)
#define TVM_GETVISIBLECOUNT (TV_FIRST + 16)
#define TVM_HITTEST (TV_FIRST + 17)
#define TVM_ENSUREVISIBLE (TV_FIRST + 20)
#define TVM_SORTCHILDREN (TV_FIRST + 19)
#define TVM_SETBKCOLOR (TV_FIRST + 29)
#define TVM_SETTEXTCOLOR (TV_FIRST + 30)
#define TVM_GETITEMSTATE (TV_FIRST + 39)
#define TVM_SETITEMHEIGHT (TV_FIRST + 27)
#define TVM_GETITEMHEIGHT (TV_FIRST + 28)
// SendMessageW returns after the tree has handled the message, so the structure can be a local
// variable. The result is the new item's handle, or NULL on failure.
#define TreeView_InsertItem(w, is) ((HTREEITEM)SendMessageW((w), TVM_INSERTITEMW, 0, (LPARAM)(is)))
#define TreeView_DeleteItem(w, i) ((BOOL)SendMessageW((w), TVM_DELETEITEM, 0, (LPARAM)(i)))
#define TreeView_DeleteAllItems(w) ((BOOL)SendMessageW((w), TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT))
#define TreeView_Expand(w, i, code) ((BOOL)SendMessageW((w), TVM_EXPAND, (WPARAM)(code), (LPARAM)(i)))
#define TreeView_GetNextItem(w, i, code) ((HTREEITEM)SendMessageW((w), TVM_GETNEXTITEM, (WPARAM)(code), (LPARAM)(i)))
// Together with TreeView_GetNextSibling this walks a tree: take the first child, then siblings
// until NULL. When deleting on the way, fetch the next sibling before its predecessor is deleted.
#define TreeView_GetChild(w, i) TreeView_GetNextItem(w, i, TVGN_CHILD)
#define TreeView_GetNextSibling(w, i) TreeView_GetNextItem(w, i, TVGN_NEXT)
#define TreeView_GetParent(w, i) TreeView_GetNextItem(w, i, TVGN_PARENT)
#define TreeView_GetSelection(w) TreeView_GetNextItem(w, NULL, TVGN_CARET)
#define TreeView_GetRoot(w) TreeView_GetNextItem(w, NULL, TVGN_ROOT)
#define TreeView_Select(w, i, code) ((BOOL)SendMessageW((w), TVM_SELECTITEM, (WPARAM)(code), (LPARAM)(i)))
#define TreeView_SelectItem(w, i) TreeView_Select(w, i, TVGN_CARET)
#define TreeView_GetItem(w, pi) ((BOOL)SendMessageW((w), TVM_GETITEMW, 0, (LPARAM)(pi)))
#define TreeView_SetItem(w, pi) ((BOOL)SendMessageW((w), TVM_SETITEMW, 0, (LPARAM)(pi)))
#define TreeView_GetCount(w) ((UINT)SendMessageW((w), TVM_GETCOUNT, 0, 0))
// The arguments change places: the macro takes the list first and the kind (TVSIL_) second, while
// the message has the kind in wParam and the list in lParam. The result is the previous list,
// which the caller still has to deal with.
#define TreeView_SetImageList(w, l, i) ((HIMAGELIST)SendMessageW((w), TVM_SETIMAGELIST, (WPARAM)(i), (LPARAM)(l)))
// Which parts are filled depends on the code: a selection change uses both items, an expansion
// itemNew and a deletion itemOld. action holds a TVC_ cause for a selection and a TVE_ value for
// an expansion.
struct NMTREEVIEWW {
  NMHDR hdr;
  UINT action;
  TVITEMW itemOld;
  TVITEMW itemNew;
  POINT ptDrag;
};
typedef NMTREEVIEWW NM_TREEVIEWW;
typedef NMTREEVIEWW* LPNMTREEVIEWW;
struct NMTVDISPINFOW {
  NMHDR hdr;
  TVITEMW item;
};
struct NMTVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};
#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVC_BYKEYBOARD 0x0002
// A TRUE result keeps the old selection; TVN_SELCHANGEDW comes after the move and cannot stop it.
#define TVN_SELCHANGINGW (TVN_FIRST - 50)
#define TVN_SELCHANGEDW (TVN_FIRST - 51)
#define TVN_GETDISPINFOW (TVN_FIRST - 52)
#define TVN_SETDISPINFOW (TVN_FIRST - 53)
#define TVN_ITEMEXPANDINGW (TVN_FIRST - 54)
#define TVN_ITEMEXPANDEDW (TVN_FIRST - 55)
#define TVN_BEGINDRAGW (TVN_FIRST - 56)
#define TVN_DELETEITEMW (TVN_FIRST - 58)
#define TVN_BEGINLABELEDITW (TVN_FIRST - 59)
// item.pszText is NULL when the person cancelled the edit, so test it before use. A TRUE result
// makes the tree keep the new text.
#define TVN_ENDLABELEDITW (TVN_FIRST - 60)
#define TVN_KEYDOWN (TVN_FIRST - 12)

// ---- progress bar (the status program shows levels with it) ----
#define PROGRESS_CLASSW u"msctls_progress32"
#define PBS_SMOOTH 0x01
#define PBS_VERTICAL 0x04
// Both limits are packed into lParam as 16-bit words, minimum low. PBM_SETRANGE32 takes them whole
// in wParam and lParam.
#define PBM_SETRANGE (WM_USER + 1)
#define PBM_SETPOS (WM_USER + 2)
#define PBM_DELTAPOS (WM_USER + 3)
#define PBM_SETSTEP (WM_USER + 4)
// Moves by the amount set with PBM_SETSTEP, whereas PBM_DELTAPOS brings its own amount and leaves
// that step alone.
#define PBM_STEPIT (WM_USER + 5)
#define PBM_SETRANGE32 (WM_USER + 6)
#define PBM_GETRANGE (WM_USER + 7)
#define PBM_GETPOS (WM_USER + 8)
#define PBM_SETBARCOLOR (WM_USER + 9)

// ---- subclassing with a reference ----
typedef LRESULT (*SUBCLASSPROC)(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
// Puts `proc` (with `id` and `data`) in front of the window's procedure;
// the same proc and id again replaces its data. DefSubclassProc calls on
// the next one in the chain, and the window's own procedure last.
PCL_EXPORT BOOL SetWindowSubclass(HWND window, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR data);
// Looks up the entry by proc and id together and hands its reference value back through data.
PCL_EXPORT BOOL GetWindowSubclass(HWND window, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR* data);
// Needs the same proc and id as the call that installed it. A subclass whose data is freed earlier
// than the window must be removed first, or later messages reach the procedure with a dangling
// reference.
PCL_EXPORT BOOL RemoveWindowSubclass(HWND window, SUBCLASSPROC proc, UINT_PTR id);
// Meant to be called from inside a SUBCLASSPROC, with the message it was given. A procedure that
// returns without it ends the chain there, and neither the later subclasses nor the window's own
// procedure see the message.
PCL_EXPORT LRESULT DefSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
