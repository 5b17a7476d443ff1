// Bitmap-table controls (kind 14): static controls whose picture is
// composed at each paint from the layers a provider chooses, or from one
// fixed bitmap; their subclass procedure, cursor and click, and the
// snapshots of the parent's background that pictures over it are drawn on.
//
// Nothing here changes what other windows share: the window class keeps
// its double-click style (a double click is taken as a click instead), and
// each control keeps its own previous procedure.
#include "core/system_info.h"
#include "core/util.h"
#include "../page_support.h"
#include "bmp_internal.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/kinds.h"
#include "ui/framework/window_record.h"
#include "ui/pages/pictures.h"
#include "ui/pages/plain_pictures.h"
#include "win/prsht.h"

namespace {

// The control's procedure before the subclass.
constexpr const WCHAR* kPreviousProc = u"KRT_PREVPROC";
// Feature of an item that hides its picture.
constexpr uint16_t kHidingFeature = 36918;

WNDPROC PreviousProc(HWND control) { return reinterpret_cast<WNDPROC>(GetPropW(control, kPreviousProc)); }

// The saved value may be a handle instead of a plain address, so it is called through
// CallWindowProcW. With no property on the control, DefWindowProcW answers.
LRESULT PassOn(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC previous = PreviousProc(control);
  if (previous == nullptr) return DefWindowProcW(control, message, wParam, lParam);
  return CallWindowProcW(previous, control, message, wParam, lParam);
}

const BITMAP_TABLE_DESC* KindData(const CTRL_DESC* row) {
  return row != nullptr ? static_cast<const BITMAP_TABLE_DESC*>(row->kindData) : nullptr;
}

// A copy of what the control's area shows now, as a bitmap of its size.
HBITMAP CopyScreenUnder(HWND control, HDC given) {
  RECT rect = {};
  GetClientRect(control, &rect);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  // An empty control gets no bitmap, and the snapshot functions then store no record.
  if (width <= 0 || height <= 0) return nullptr;
  HBITMAP copy = static_cast<HBITMAP>(BMP_NewPicture(width, height, nullptr));
  HDC screen = given != nullptr ? given : GetDC(control);
  HDC memory = copy != nullptr && screen != nullptr ? CreateCompatibleDC(screen) : nullptr;
  bool ok = false;
  if (memory != nullptr) {
    HGDIOBJ old = SelectObject(memory, copy);
    // A window's DC is the top window's surface moved to the window: the
    // source of a transfer is counted in the surface's own pixels.
    POINT origin = {};
    GetViewportOrgEx(screen, &origin);
    ok = BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY) != FALSE;
    // The copy has to leave the memory DC before a failed copy is deleted below, since GDI does
    // not delete a bitmap that is still selected.
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  // Only a DC fetched here is released; a given one stays the caller's.
  if (screen != nullptr && given == nullptr) ReleaseDC(control, screen);
  if (!ok && copy != nullptr) {
    DeleteObject(copy);
    copy = nullptr;
  }
  return copy;
}

}  // namespace

extern "C" {

// A control that already has a record keeps it, so a new snapshot goes through
// UI_RetakeCtrlBackgroundFrom, which removes the old one first. With a null dc the control's own
// DC is read. The copy passes to the record when adding succeeds and is deleted here when it
// fails.
void UI_SnapshotCtrlBackgroundFrom(HWND control, HDC dc, int32_t pending, int32_t recaptured) {
  if (control == nullptr || !UTIL_IsWindowsXPOrLater() || UI_FindCtrlBitmaps(control) != nullptr) return;
  HBITMAP copy = CopyScreenUnder(control, dc);
  if (copy == nullptr) return;
  // The record holds the bitmap alone; whoever draws it selects it into a
  // DC of its own.
  if (UI_AddCtrlBitmaps(control, copy, nullptr, pending, recaptured) == 0) DeleteObject(copy);
}

void UI_SnapshotCtrlBackground(HWND control, int32_t pending, int32_t recaptured) {
  UI_SnapshotCtrlBackgroundFrom(control, nullptr, pending, recaptured);
}

void UI_RetakeCtrlBackgroundFrom(UI_SHEET_STATE* state, int32_t ctrlId, HWND control, HDC dc, int32_t erase) {
  if (state == nullptr || control == nullptr || !UTIL_IsWindowsXPOrLater()) return;
  UI_CTRL_BITMAPS* old = UI_FindCtrlBitmaps(control);
  // Worked out before the old record is removed, because it reads value2 from it. With erase set,
  // value2 0 gives pending 1, while value2 1, as UI_RefreshIllustrationCtrl leaves it, gives 0. A
  // control without a record also gets 0.
  const int32_t pending = erase != 0 && old != nullptr && old->value2 == 0 ? 1 : 0;
  if (old != nullptr) UI_RemoveCtrlBitmaps(state, ctrlId);
  UI_SnapshotCtrlBackgroundFrom(control, dc, pending, 0);
}

void UI_RetakeCtrlBackground(UI_SHEET_STATE* state, int32_t ctrlId, HWND control, int32_t erase) {
  UI_RetakeCtrlBackgroundFrom(state, ctrlId, control, nullptr, erase);
}

// Repaints nothing by itself: the mark takes effect at the next UI_RefreshIllustrationCtrl.
void UI_MarkCtrlBackgroundPending(HWND control) {
  UI_CTRL_BITMAPS* record = control != nullptr ? UI_FindCtrlBitmaps(control) : nullptr;
  if (record != nullptr) record->value1 = 1;
}

int UI_RefreshIllustrationCtrl(HWND dialog, int32_t ctrlId) {
  HWND control = dialog != nullptr ? GetDlgItem(dialog, ctrlId) : nullptr;
  if (control == nullptr) return BMP_FAILED;
  UI_CTRL_BITMAPS* record = UTIL_IsWindowsXPOrLater() ? UI_FindCtrlBitmaps(control) : nullptr;
  if (record != nullptr && record->value1 != 0) {
    record->value1 = 0;
    // value2 tells the coming erase that this snapshot was asked for, so
    // UI_RetakeCtrlBackgroundFrom does not mark the new one pending again.
    record->value2 = 1;
    // The parent repaints what lies under the picture, and the picture's
    // erase takes its snapshot again.
    RECT rect = {};
    GetClientRect(control, &rect);
    // The rectangle is mapped as its two corner points, because InvalidateRect on the dialog
    // counts in the dialog's client coordinates.
    MapWindowPoints(control, dialog, reinterpret_cast<POINT*>(&rect), 2);
    InvalidateRect(dialog, &rect, TRUE);
    InvalidateRect(control, nullptr, TRUE);
    return 0;
  }
  // No erase is requested here, so the stored snapshot stays and the picture is composed over it
  // again.
  InvalidateRect(control, nullptr, FALSE);
  return 0;
}

BOOL UI_SubclassIllustrationCtrl(HWND dialog, int32_t ctrlId) {
  HWND control = dialog != nullptr ? GetDlgItem(dialog, ctrlId) : nullptr;
  if (control == nullptr) return FALSE;
  // A second subclassing would save UI_BitmapTableWndProc as its own previous procedure, and
  // PassOn would then call itself without end.
  if (PreviousProc(control) != nullptr) return TRUE;
  const LONG_PTR previous = GetWindowLongPtrW(control, GWLP_WNDPROC);
  // The property is set before the procedure is exchanged, so that the first message to reach the
  // new procedure already finds where to pass it on.
  if (previous == 0 || !SetPropW(control, kPreviousProc, reinterpret_cast<HANDLE>(previous))) return FALSE;
  SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&UI_BitmapTableWndProc));
  return TRUE;
}

BOOL UI_BitmapTablePaint(HWND dialog, HWND control, const CTRL_DESC* row) {
  HINSTANCE module = UTIL_GetResourceInstance();
  const BITMAP_TABLE_DESC* data = KindData(row);
  if (control == nullptr || row == nullptr || row->ctrlId == 0 || module == nullptr) return FALSE;
  PAINTSTRUCT paint;
  BeginPaint(control, &paint);
  BITMAP_LAYER* layers = nullptr;
  HPALETTE palette = nullptr;
  int status = BMP_OK;
  // A provider takes precedence over a fixed bitmap. The layers are built anew for each paint
  // because drawing them with transparency changes their pixels.
  if (data != nullptr && data->provider != nullptr) {
    status = data->provider(module, dialog, row->ctrlId, &layers, &palette);
  } else if (data != nullptr && data->bitmapId != 0) {
    status = BMP_LoadSingleLayer(module, dialog, row->ctrlId, data->bitmapId, &layers, &palette);
  }
  int fill = 0;
  COLORREF colour = 0;
  const uint32_t mode = data != nullptr ? data->backgroundMode : 0;
  if (mode == BMP_BACK_FACE) {
    fill = 1;
    colour = GetSysColor(COLOR_BTNFACE);
  } else if (mode == BMP_BACK_PARENT) {
    // The colour stays 0, which FillBackground takes as the request for the control's snapshot.
    fill = 1;
  } else if (mode == BMP_BACK_PATTERN) {
    fill = 1;
    colour = BMP_PATTERN_COLOUR;
  }
  BOOL drawn = FALSE;
  // Layers can only be present when data was, which is why data is read here without a test. The
  // result says that drawing was attempted, not that it succeeded.
  if (status == BMP_OK && layers != nullptr) {
    BMP_PaintLayersOn(module, control, paint.hdc, layers, palette, data->memoryFlag != 0, fill, colour);
    drawn = TRUE;
  }
  // Both calls accept null, so this cleanup also serves a provider that failed. EndPaint runs in
  // that case too and ends the paint request.
  BMP_DeletePalette(palette);
  BMP_FreeLayers(layers);
  EndPaint(control, &paint);
  return drawn;
}

LRESULT UI_BitmapTableDefaultProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row) {
  HWND dialog = GetParent(control);
  UI_SHEET_STATE* state = dialog != nullptr ? UI_WndGetState(dialog) : nullptr;
  // Without sheet state there is no record to look up or remove, so the message goes to the
  // previous procedure.
  if (state == nullptr) return PassOn(control, message, wParam, lParam);
  const BITMAP_TABLE_DESC* data = KindData(row);
  const int32_t click = data != nullptr ? data->clickCommand : 0;
  switch (message) {
    case WM_DESTROY:
      RemovePropW(control, BMP_TABLE_PROPERTY);
      UI_RemoveCtrlBitmaps(state, row->ctrlId);
      break;
    case WM_PAINT:
      // The picture is the whole of the control: the static's own paint
      // would draw over it.
      UI_BitmapTablePaint(dialog, control, row);
      return 0;
    case WM_ERASEBKGND:
      if (row->ctrlId == 0) return 0;
      // The snapshot is taken during the erase, before WM_PAINT puts the picture over the
      // background it has to copy.
      if (data != nullptr && data->backgroundMode == BMP_BACK_PARENT) {
        UI_RetakeCtrlBackgroundFrom(state, row->ctrlId, control, reinterpret_cast<HDC>(wParam),
                                    static_cast<int32_t>(data->eraseFlag));
      }
      // Nonzero reports the background as erased, so the previous procedure gets no chance to fill
      // it.
      return 1;
    case WM_SETCURSOR:
      if (click != 0) {
        HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
        if (hand != nullptr) {
          SetCursor(hand);
          // Returning nonzero ends the cursor handling; passing the message on could set another
          // cursor.
          return 1;
        }
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Posted, so the dialog acts on it after this procedure has returned. Two quick clicks
      // arrive as one WM_LBUTTONDOWN and one WM_LBUTTONDBLCLK and so post the command twice.
      if (click != 0) PostMessageW(dialog, UI_MSG_NEXT_ITEM, static_cast<WPARAM>(click), 0);
      break;
    default:
      break;
  }
  return PassOn(control, message, wParam, lParam);
}

LRESULT UI_BitmapTableWndProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto* row = static_cast<const CTRL_DESC*>(GetPropW(control, BMP_TABLE_PROPERTY));
  LRESULT result = 0;
  // A hook replaces the default procedure for all messages of its control, WM_PAINT and WM_DESTROY
  // included, so it must call UI_BitmapTableDefaultProc itself for what it does not handle.
  if (row != nullptr) {
    const BITMAP_TABLE_DESC* data = KindData(row);
    result = data != nullptr && data->hook != nullptr ? data->hook(control, message, wParam, lParam, row)
                                                      : UI_BitmapTableDefaultProc(control, message, wParam, lParam, row);
  } else if (!PAGE_PlainPictureMessage(control, message, wParam, lParam, &result)) {
    result = PassOn(control, message, wParam, lParam);
  }
  // WM_NCDESTROY is the last message a window gets. The property goes only after the message was
  // passed on, since PassOn reads it.
  if (message == WM_NCDESTROY) RemovePropW(control, kPreviousProc);
  return result;
}

int32_t UI_BitmapTableHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void*) {
  if (context == nullptr || row == nullptr || context->window == nullptr) return 0;
  HWND dialog = context->window;
  HWND control = GetDlgItem(dialog, row->ctrlId);
  if (message == WM_INITDIALOG) {
    if (control != nullptr) {
      // The property holds the bare pointer, so the row must outlive the control's use of it. It
      // is set before the subclassing, so that the new procedure finds its row from the first
      // message.
      SetPropW(control, BMP_TABLE_PROPERTY, reinterpret_cast<HANDLE>(const_cast<CTRL_DESC*>(row)));
      UI_SubclassIllustrationCtrl(dialog, row->ctrlId);
    }
    return 0;
  }
  if (pages::IsActivation(message, lParam)) {
    UI_RefreshIllustrationCtrl(dialog, row->ctrlId);
    const ITEM_REC* item = UI_CtrlCurItemRec(dialog, row);
    // With no current item the control's state is left alone, though the picture has already been
    // invalidated.
    if (item == nullptr) return 0;
    if (item->featureId == kHidingFeature) {
      UI_ApplyCtrlState(control, 6);
    } else {
      int16_t state = 0;
      UI_UpdateCtrlState(dialog, row, &state);
    }
    return 0;
  }
  if (message == WM_PALETTECHANGED) {
    // wParam names the window that changed the palette. Repainting for the control's own change
    // could set off the same message again.
    if (reinterpret_cast<HWND>(wParam) != control) UI_RefreshIllustrationCtrl(dialog, row->ctrlId);
  } else if (message == WM_QUERYNEWPALETTE) {
    UI_RefreshIllustrationCtrl(dialog, row->ctrlId);
  }
  return 0;
}

}  // extern "C"
