// The common property-sheet UI: runs a printer driver's sheet over the
// driver's callback. The driver is asked to set itself up (it adds its
// pages through the callback this library hands it), for the sheet's title,
// to take results, and finally to clean up; in between the pages run as
// one property sheet of the platform's window system.
#include <vector>

#include "win/compstui.h"
#include "win/heap.h"
#include "win/prsht.h"
#include "win/winuser.h"

namespace {

// One running sheet: the handle the driver's calls name.
struct CommonSheet {
  PFNPROPSHEETUI callback = nullptr;
  PROPSHEETUI_INFO info = {};
  std::vector<HPROPSHEETPAGE> pages;
  LONG_PTR result = CPSUI_CANCEL;
  bool told = false;  // a page told the result during the sheet
};

// Tells the driver the sheet's result, as each page's apply asks.
void TellResult(CommonSheet* sheet, LONG_PTR result) {
  SETRESULT_INFO set = {};
  set.cbSize = sizeof(set);
  set.hSetResult = reinterpret_cast<HANDLE>(sheet);
  set.Result = result;
  sheet->info.Reason = PROPSHEETUI_REASON_SET_RESULT;
  sheet->callback(&sheet->info, reinterpret_cast<LPARAM>(&set));
  sheet->result = result;
  sheet->told = true;
}

LONG_PTR ComPropSheet(HANDLE handle, UINT function, LPARAM lParam1, LPARAM lParam2) {
  auto* sheet = static_cast<CommonSheet*>(handle);
  if (sheet == nullptr) return 0;
  switch (function) {
    case CPSFUNC_ADD_HPROPSHEETPAGE: {
      auto page = reinterpret_cast<HPROPSHEETPAGE>(lParam1);
      if (page == nullptr) return 0;
      sheet->pages.push_back(page);
      // The page's own handle stands for it in later calls.
      return reinterpret_cast<LONG_PTR>(page);
    }
    case CPSFUNC_SET_RESULT:
      TellResult(sheet, lParam2);
      return 1;
    default:
      return 0;
  }
}

}  // namespace

// Runs the sheet: CPSUI_OK (1) or CPSUI_CANCEL (0) in *pResult and as the
// answer; ERR_CPSUI_GETLASTERROR when the driver's set-up fails or no page
// could be shown.
PCL_EXPORT LONG CommonPropertySheetUIW(HWND hWndOwner, PFNPROPSHEETUI pfnPropSheetUI, LPARAM lParam,
                                       LPDWORD pResult) {
  if (pResult != nullptr) *pResult = CPSUI_CANCEL;
  if (pfnPropSheetUI == nullptr) return ERR_CPSUI_GETLASTERROR;
  CommonSheet sheet;
  sheet.callback = pfnPropSheetUI;
  sheet.info.cbSize = sizeof(sheet.info);
  sheet.info.Version = 0x0100;
  sheet.info.hComPropSheet = &sheet;
  sheet.info.pfnComPropSheet = ComPropSheet;
  sheet.info.lParamInit = lParam;
  sheet.info.Reason = PROPSHEETUI_REASON_INIT;
  if (pfnPropSheetUI(&sheet.info, 0) <= 0) {
    sheet.info.Reason = PROPSHEETUI_REASON_DESTROY;
    pfnPropSheetUI(&sheet.info, 0);
    for (HPROPSHEETPAGE page : sheet.pages) DestroyPropertySheetPage(page);
    return ERR_CPSUI_GETLASTERROR;
  }
  PROPSHEETUI_INFO_HEADER header = {};
  header.cbSize = sizeof(header);
  header.hWndParent = hWndOwner;
  sheet.info.Reason = PROPSHEETUI_REASON_GET_INFO_HEADER;
  pfnPropSheetUI(&sheet.info, reinterpret_cast<LPARAM>(&header));

  LONG answer = ERR_CPSUI_GETLASTERROR;
  if (!sheet.pages.empty()) {
    PROPSHEETHEADERW frame = {};
    frame.dwSize = sizeof(frame);
    frame.dwFlags = ((header.Flags & PSUIHDRF_PROPTITLE) && !(header.Flags & PSUIHDRF_EXACTTITLE) ? PSH_PROPTITLE : 0) |
                    ((header.Flags & PSUIHDRF_NOAPPLYNOW) ? PSH_NOAPPLYNOW : 0);
    frame.hwndParent = hWndOwner;
    frame.hInstance = header.hInst;
    frame.pszCaption = header.pTitle;
    frame.nPages = static_cast<UINT>(sheet.pages.size());
    frame.phpage = sheet.pages.data();
    const INT_PTR shown = PropertySheetW(&frame);
    if (shown >= 0) {
      // A sheet closed by OK or after an Apply was told its result by its
      // pages; one closed otherwise is cancelled.
      if (!sheet.told) sheet.result = CPSUI_CANCEL;
      answer = static_cast<LONG>(sheet.result);
    }
  }
  sheet.info.Reason = PROPSHEETUI_REASON_DESTROY;
  pfnPropSheetUI(&sheet.info, 0);
  if (pResult != nullptr && answer >= 0) *pResult = static_cast<DWORD>(answer);
  return answer;
}
