// The per-printer-handle records of the document events and their job
// data.
#include <cstring>
#include <mutex>

#include "core/util.h"
#include "ui/docevent.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/module.h"

namespace {

// The one lock of the library. A namespace-scope mutex is ready before any
// code of the library runs and is never torn down while the process may
// still use it, so no record can outlive it.
std::mutex g_listLock;
DOCEVENT_STATE* g_head = nullptr;

void FreeBlock(void** block) {
  if (*block != nullptr) GlobalFree(*block);
  *block = nullptr;
}

// This library loaded once more for a record, so that it cannot be unloaded
// while the graphics device interface still holds a context of it; NULL
// when the library's own handle is not known (it is linked into a program).
HMODULE PinLibrary() {
  HMODULE self = UTIL_GetModuleHandle();
  if (self == nullptr) return nullptr;
  WCHAR path[261] = {};
  const DWORD n = GetModuleFileNameW(self, path, 261);
  if (n == 0 || n >= 261) return nullptr;
  return LoadLibraryW(path);
}

}  // namespace

extern "C" {

DOCEVENT_STATE* UI_DocEventFindState(HANDLE printer) {
  std::lock_guard<std::mutex> guard(g_listLock);
  for (DOCEVENT_STATE* s = g_head; s != nullptr; s = s->next) {
    if (s->printer == printer) return s;
  }
  return nullptr;
}

DOCEVENT_STATE* UI_DocEventCreateState(HANDLE printer) {
  auto* state = static_cast<DOCEVENT_STATE*>(GlobalAlloc(GPTR, sizeof(DOCEVENT_STATE)));
  if (state == nullptr) return nullptr;
  state->printer = printer;
  state->module = PinLibrary();
  std::lock_guard<std::mutex> guard(g_listLock);
  state->next = g_head;
  g_head = state;
  return state;
}

int UI_DocEventDeleteState(HANDLE printer) {
  DOCEVENT_STATE* found = nullptr;
  {
    std::lock_guard<std::mutex> guard(g_listLock);
    for (DOCEVENT_STATE** link = &g_head; *link != nullptr; link = &(*link)->next) {
      if ((*link)->printer == printer) {
        found = *link;
        *link = found->next;
        break;
      }
    }
  }
  if (found == nullptr) return 1;
  UI_DocEventFreeJobData(found);
  if (found->model != nullptr) DDD_CloseModel(found->model);
  HMODULE module = found->module;
  GlobalFree(found);
  // Last: releasing the pin may unload the code that runs here only when
  // nothing else holds the library, and the caller holds it.
  if (module != nullptr) FreeLibrary(module);
  return 1;
}

DWORD UI_DocEventStateCount(void) {
  std::lock_guard<std::mutex> guard(g_listLock);
  DWORD n = 0;
  for (DOCEVENT_STATE* s = g_head; s != nullptr; s = s->next) ++n;
  return n;
}

void UI_DocEventFreeJobData(DOCEVENT_STATE* state) {
  if (state == nullptr) return;
  FreeBlock(reinterpret_cast<void**>(&state->headerSet));
  FreeBlock(reinterpret_cast<void**>(&state->docmonIds));
  FreeBlock(&state->faxList);
  state->faxListSize = 0;
  FreeBlock(&state->specialPages);
  state->specialPagesSize = 0;
  FreeBlock(reinterpret_cast<void**>(&state->faxCover));
  state->faxCoverSize = 0;
  if (state->faxDataFile[0] != 0) DeleteFileW(state->faxDataFile);
  std::memset(state->faxDataFile, 0, sizeof(state->faxDataFile));
}

void UI_DocEventResetJobData(DOCEVENT_STATE* state) {
  if (state == nullptr) return;
  state->docStarted = 0;
  state->accountingKind2 = 0;
  state->unprepared = 0;
  state->shareConfirmed = 0;
  state->noWatermark = 0;
  state->pagePaperValid = 0;  // a new document may open another model
  state->annotations.present = 0;
  state->headerSet = nullptr;
  state->docmonIds = nullptr;
  state->faxListSize = 0;
  state->faxList = nullptr;
  state->specialPages = nullptr;
  state->specialPagesSize = 0;
  state->faxCover = nullptr;
  state->faxCoverSize = 0;
  std::memset(&state->names, 0, sizeof(state->names));
  std::memset(state->faxDataFile, 0, sizeof(state->faxDataFile));
}

}  // extern "C"
