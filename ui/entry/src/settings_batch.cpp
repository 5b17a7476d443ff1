// The settings batch: everything the graphics library is to take over from
// the document events, sent between the two brackets of 0x5021.
#include <cstring>

#include "core/ddd_model.h"
#include "core/util.h"
#include "ui/docevent.h"
#include "ui/job_prep.h"

namespace {

// The device-description flag that makes the paper depend on the locale.
constexpr DWORD kLetterLocaleFlag = 0x400000;

}  // namespace

extern "C" {

int UI_DocEventSendSettings(HANDLE printer, HDC dc) {
  DOCEVENT_STATE* state = UI_DocEventFindState(printer);
  if (state == nullptr) return -1;
  // A context whose document did not start through the STARTDOC event has
  // nothing to hand over yet.
  if (state->docStarted == 0) return 1;

  bool failed = false;
  auto send = [&](int code, int size, const void* data) {
    if (UI_SendEscape(dc, code, size, data, 0, nullptr) <= 0) failed = true;
  };

  if (UI_SendEscape(dc, DRVESC_GET_DEVMODE, 0, nullptr, UI_DEVMODE_SIZE, state->devmode) <= 0) failed = true;
  if (UI_PrebuildJobHeaders(state, dc) != 1) failed = true;

  const WORD open = 0;
  send(DRVESC_BATCH, sizeof(open), &open);

  if (state->model == nullptr) state->model = DDD_OpenModel(printer);
  WORD letter = 2;
  if (state->model != nullptr) {
    letter = static_cast<WORD>(UTIL_IsLetterPaperLocale(DDD_HasDeviceFlag(state->model->mainReader, kLetterLocaleFlag)));
  } else {
    failed = true;
  }
  send(DRVESC_LETTER_LOCALE, sizeof(letter), &letter);

  send(DRVESC_SET_DOC_NAME, sizeof(state->documentName), state->documentName);
  send(DRVESC_SET_DEVMODE, UI_DEVMODE_SIZE, state->devmode);
  send(DRVESC_SET_SETTINGS, UI_SETTINGS_SIZE, state->settings);
  send(DRVESC_SET_ANNOTATIONS, sizeof(state->annotations), &state->annotations);
  send(DRVESC_SET_APP_ESCAPE_STATE, sizeof(state->appEscapes), &state->appEscapes);
  if (state->shareConfirmed != 0) {
    const DWORD confirmed = 1;
    send(DRVESC_SET_SHARE_CONFIRMED, sizeof(confirmed), &confirmed);
  }
  // The record's fax send list is never filled at document start: an empty
  // list is not sent, since the graphics library can only refuse it and the
  // batch would fail every job of such a device.
  if (state->accountingKind2 != 0 && state->faxList != nullptr && state->faxListSize != 0) {
    send(DRVESC_SET_FAX_LIST, static_cast<int>(state->faxListSize), state->faxList);
  }
  if (state->headerSet != nullptr) {
    const DWORD bytes = UI_JobHeaderSetWireSize(state->headerSet);
    if (bytes == 0 || bytes > 0x7FFFFFFFu) {
      failed = true;
    } else {
      send(DRVESC_SET_JOB_HEADERS, static_cast<int>(bytes), state->headerSet);
    }
  }
  send(DRVESC_SET_NAMES, sizeof(state->names), &state->names);
  if (state->specialPages != nullptr && state->specialPagesSize != 0) {
    send(DRVESC_SET_SPECIAL_PAGES, static_cast<int>(state->specialPagesSize), state->specialPages);
  }
  if (state->faxCover != nullptr && state->faxCoverSize != 0) {
    send(DRVESC_SET_FAX_COVER, static_cast<int>(state->faxCoverSize), state->faxCover);
  }

  const WORD close = 1;
  send(DRVESC_BATCH, sizeof(close), &close);
  return failed ? -1 : 1;
}

}  // extern "C"
