// The plain static pictures: controls without a kind in their row, whose
// page handler subclasses them (the colour sample 1282, the installed
// options picture 1310) or sets their icon (1199, 1205, 1508, 1531). The
// subclassed ones are painted by control ID through the bitmap tables'
// subclass procedure.
#include "core/util.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/window_record.h"
#include "ui/pages/illustration.h"
#include "ui/pages/plain_pictures.h"
#include "ui/pages/setting_pictures.h"
#include "win/prsht.h"

namespace {

constexpr int32_t kColourSample = 1282;
constexpr int32_t kOptionsPicture = 1310;
// Name of the window property under which a control keeps the icon that FreeOwnIcon destroys.
constexpr const WCHAR* kOwnIcon = u"PAGE_OWNICON";

bool IsIcon(int32_t id) { return id == 1199 || id == 1205 || id == 1508 || id == 1531; }

// Returns 0 for anything but a WM_NOTIFY with a header. The property sheet codes compared with it
// are negative, so 0 matches none of them.
int NotifyCode(int32_t message, LPARAM lParam) {
  if (message != WM_NOTIFY || lParam == 0) return 0;
  return static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code);
}

void FreeOwnIcon(HWND control) {
  // Removing the property also returns the handle, so a second call finds nothing and the icon is
  // destroyed once.
  auto icon = static_cast<HICON>(RemovePropW(control, kOwnIcon));
  if (icon == nullptr) return;
  // The control must let go of the icon before it is destroyed. If it shows a different icon by
  // now, that one is left in place.
  if (reinterpret_cast<HICON>(SendMessageW(control, STM_GETICON, 0, 0)) == icon) {
    SendMessageW(control, STM_SETICON, 0, 0);
  }
  DestroyIcon(icon);
}

}  // namespace

extern "C" {

// Carries the pictures through the page's life: subclassing at WM_INITDIALOG, loading or
// refreshing on activation and after changes, and releasing at the end. It returns 0 in all cases.
int32_t PAGE_IllustrationCtrlHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                     const CTRL_DESC* row, const void*) {
  HINSTANCE module = UTIL_GetResourceInstance();
  if (context == nullptr || row == nullptr || context->window == nullptr || module == nullptr ||
      UI_WndGetState(context->window) == nullptr || row->ctrlId == UI_NO_ID) {
    return 0;
  }
  HWND dialog = context->window;
  const int32_t id = row->ctrlId;
  HWND control = GetDlgItem(dialog, id);
  // The icons are chosen from the devmode, so they are left as they are while the context lacks
  // either one.
  const bool settings = context->devmode != nullptr && context->second != nullptr;
  const int code = NotifyCode(message, lParam);
  if (message == WM_INITDIALOG) {
    if (id == kColourSample || id == kOptionsPicture) UI_SubclassIllustrationCtrl(dialog, id);
  } else if (code == static_cast<int>(PSN_RESET) || code == static_cast<int>(PSN_APPLY) ||
             code == static_cast<int>(PSN_KILLACTIVE)) {
    // Counterpart of the load on PSN_SETACTIVE: the colour sample's base is held while the page is
    // active.
    if (id == kColourSample) PAGE_FreeAdjustBase(dialog);
  } else if (code == static_cast<int>(PSN_SETACTIVE)) {
    if (id == kColourSample) {
      PAGE_LoadAdjustBase(module, dialog);
    } else if (IsIcon(id)) {
      if (settings) PAGE_SetFeatureIcon(module, dialog, context->devmode, id);
    } else if (id == kOptionsPicture) {
      // Done on activation only; a changed setting refreshes the picture without marking its
      // background.
      UI_MarkCtrlBackgroundPending(control);
      UI_RefreshIllustrationCtrl(dialog, id);
    }
  } else if (message == UI_MSG_AFTER_CHANGE) {
    if (id == kColourSample || id == kOptionsPicture) {
      UI_RefreshIllustrationCtrl(dialog, id);
    } else if (IsIcon(id) && settings) {
      PAGE_SetFeatureIcon(module, dialog, context->devmode, id);
    }
  } else if (message == WM_QUERYNEWPALETTE) {
    UI_RefreshIllustrationCtrl(dialog, id);
  } else if (message == WM_PALETTECHANGED) {
    // wParam names the window that caused the palette change. Reacting to the control's own change
    // could set off an endless round of repaints.
    if (reinterpret_cast<HWND>(wParam) != control) UI_RefreshIllustrationCtrl(dialog, id);
  } else if (message == WM_DESTROY) {
    // What the page made for its pictures goes with it.
    if (id == kColourSample) PAGE_FreeAdjustBase(dialog);
    // A dialog gets WM_DESTROY before its children are destroyed, so the control can still be
    // asked for its icon.
    if (control != nullptr && IsIcon(id)) FreeOwnIcon(control);
  }
  return 0;
}

// Returns true with a result when the message is dealt with. On false the result is not set and
// the caller has to go on with the message.
bool PAGE_PlainPictureMessage(HWND control, UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
  HWND dialog = GetParent(control);
  HINSTANCE module = UTIL_GetResourceInstance();
  const int32_t id = GetDlgCtrlID(control);
  UI_SHEET_STATE* state = dialog != nullptr ? UI_WndGetState(dialog) : nullptr;
  if (dialog == nullptr || module == nullptr || state == nullptr || (id != kColourSample && id != kOptionsPicture)) {
    return false;
  }
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    // Paired with EndPaint even when there is nothing to draw; without the pair the area stays
    // invalid and WM_PAINT keeps coming.
    BeginPaint(control, &paint);
    void* devmode = nullptr;
    void* second = nullptr;
    if (UI_WndGetDevmodes(dialog, &devmode, &second) != 0) {
      BITMAP_LAYER* layers = nullptr;
      HPALETTE palette = nullptr;
      if (id == kColourSample) {
        // The sample is drawn only if the provider returns 0 and also gives layers; otherwise the
        // control stays unpainted this time.
        if (PAGE_ColourAdjustProvider(module, control, dialog, id, devmode, second, &layers, &palette) == 0 &&
            layers != nullptr) {
          BMP_PaintLayersOn(module, control, paint.hdc, layers, palette, 0, 0, 0);
        }
      } else if (PAGE_LayerIllustrationProvider(module, dialog, id, &layers, &palette) == BMP_OK) {
        BMP_PaintLayersOn(module, control, paint.hdc, layers, palette, 1, 1, 0);
      }
      // Released after either provider, whether or not anything was painted, since each WM_PAINT
      // asks for new layers.
      BMP_DeletePalette(palette);
      BMP_FreeLayers(layers);
    }
    EndPaint(control, &paint);
    *result = 0;
    return true;
  }
  if (message == WM_ERASEBKGND) {
    // Only the options picture takes its background again here. For both controls the result 1
    // tells Windows that erasing is done, so no default brush is painted.
    if (id == kOptionsPicture) {
      UI_RetakeCtrlBackgroundFrom(state, id, control, reinterpret_cast<HDC>(wParam), 1);
    }
    *result = 1;
    return true;
  }
  // Drops the bitmaps held for the control, then falls through to false so that the normal
  // handling of WM_DESTROY still runs.
  if (message == WM_DESTROY && id == kOptionsPicture) UI_RemoveCtrlBitmaps(state, id);
  return false;
}

}  // extern "C"
