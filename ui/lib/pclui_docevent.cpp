// DrvDocumentEvent: the graphics device interface's call around every
// printer device context of an application.
#include "ui/docevent.h"
#include "ui/export_frame.h"

PCL_EXPORT int DrvDocumentEvent(HANDLE printer, HDC dc, int event, ULONG inputSize, PVOID input, ULONG outputSize,
                                PVOID output) {
  // Without a printer handle no record can be found or made: refused before
  // anything is set up.
  if (printer == nullptr) return UI_DOCEVENT_FAILURE;
  UI_ExportFrame frame(u"DrvDocumentEvent");
  const int result = UI_DocEventDispatch(printer, dc, event, inputSize, input, outputSize, output);
  return frame.Leave(u"DrvDocumentEvent RetValue = %d", result);
}
