// The current watermark drawn on a printed page: the user's document
// settings of the printer read into a record, painted through the
// printer's device context over the page's area (its size: the graphics
// library places the page on the sheet).
#include <memory>

#include "framework/settings_session.h"
#include "model/description_loader.h"
#include "ticket/device_model_mgr_sp.h"
#include "userdata/page_watermark.h"
#include "userdata/watermark_painter.h"

namespace Qzpf {

BOOL DrawWatermarkOnPage(HANDLE printer, HDC dc, const RECT* area) {
  if (!printer || !dc || !area) return FALSE;
  try {
    CDeviceDescription_PlugIn* description = CPMLSingleton::Instance().GetDeviceDescription(printer);
    if (!description) return FALSE;
    CDeviceModelMgr_SP manager;
    manager.SetDeviceDescription(description);
    manager.SetOwner(printer);
    if (manager.Initialize() != S_OK) return FALSE;
    manager.LoadSettings(printer, kSettingsKindDocument, false);
    WString name;
    if (manager.GetOptionW("wmName", &name, 0) != S_OK || name.empty()) return kNoWatermarkChosen;
    CWatermarkInfo info(&manager);
    // Settings that cannot be understood draw no watermark.
    if (!info.ReadWatermarkProperties()) return kNoWatermarkChosen;

    const int deviceX = GetDeviceCaps(dc, LOGPIXELSX), deviceY = GetDeviceCaps(dc, LOGPIXELSY);
    const LONG width = area->right - area->left, height = area->bottom - area->top;
    if (deviceX <= 0 || deviceY <= 0 || width <= 0 || height <= 0) return TRUE;
    const GDIInfo screen;
    const SIZE surface{MulDiv(width, screen.dpiX, deviceX), MulDiv(height, screen.dpiY, deviceY)};
    if (surface.cx <= 0 || surface.cy <= 0) return TRUE;
    const RECT page{0, 0, surface.cx, surface.cy};

    HDC measure = CreateCompatibleDC(nullptr);
    if (!measure) return FALSE;
    BOOL drawn = TRUE;
    {
      CPaintDC target(dc, &manager);
      CGraphics graphics(&target);
      CWatermarkPainter painter(&graphics, measure, surface, page);
      painter.record = info.Record();
      drawn = (painter.record.type == kWatermarkBitmap ? painter.DrawBitmapWatermark() : painter.DrawTextWatermark())
                  ? TRUE
                  : FALSE;
    }
    DeleteDC(measure);
    return drawn;
  } catch (...) {
    // Nothing crosses into the printing program: a failure is no watermark.
    return FALSE;
  }
}

}  // namespace Qzpf
