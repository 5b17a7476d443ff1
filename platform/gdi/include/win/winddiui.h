// What the graphics device interface hands a printer driver's
// user-interface library around a printer device context: the document
// event codes, their input records and the entry point's type.
//
// Inputs and outputs, as this layer passes them:
// - CREATEDCPRE: input a DOCEVENT_CREATEDCPRE record; output one
//   DEVMODEW* slot that receives the device mode the DC is to use (or
//   stays NULL: the DC uses the application's).
// - CREATEDCPOST and RESETDCPOST: input one DEVMODEW* slot holding what
//   the PRE event handed out (NULL when nothing was).
// - RESETDCPRE: input one const DEVMODEW* slot (the new device mode);
//   output as for CREATEDCPRE.
// - STARTDOC: input one const DOCINFOW* slot (may hold NULL).
// - every other event: no input or output.
#pragma once

#include "win/types.h"
#include "win/wingdi.h"

#define DOCUMENTEVENT_CREATEDCPRE 1
#define DOCUMENTEVENT_CREATEDCPOST 2
#define DOCUMENTEVENT_RESETDCPRE 3
#define DOCUMENTEVENT_RESETDCPOST 4
#define DOCUMENTEVENT_STARTDOC 5
#define DOCUMENTEVENT_STARTPAGE 6
#define DOCUMENTEVENT_ENDPAGE 7
#define DOCUMENTEVENT_ENDDOC 8
#define DOCUMENTEVENT_ABORTDOC 9
#define DOCUMENTEVENT_DELETEDC 10
#define DOCUMENTEVENT_ESCAPE 11
#define DOCUMENTEVENT_ENDDOCPOST 12
#define DOCUMENTEVENT_STARTDOCPOST 13
#define DOCUMENTEVENT_QUERYFILTER 14

#define DOCUMENTEVENT_SUCCESS 1
#define DOCUMENTEVENT_UNSUPPORTED 0
#define DOCUMENTEVENT_FAILURE (-1)

struct DOCEVENT_CREATEDCPRE {
  LPCWSTR pszDriver;
  LPCWSTR pszDevice;
  const DEVMODEW* pdm;  // the application's device mode, or NULL
  BOOL bIC;             // an information context: nothing will be printed
};

typedef int (*PFN_DrvDocumentEvent)(HANDLE printer, HDC dc, int event, ULONG inputSize, PVOID input,
                                    ULONG outputSize, PVOID output);
