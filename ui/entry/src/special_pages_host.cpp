// The host side of the special-pages dialog: allow-listed item access,
// the special-pages settings of the sheet, and the dialog's launch.
#include "ui/special_pages_host.h"

#include <cstring>
#include <string>

#include "core/dmaid_map.h"
#include "core/util.h"
#include "core/value_access.h"
#include "win/heap.h"
#include "win/module.h"
#include "win/winuser.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/passes.h"
#include "ui/framework/window_record.h"

namespace {

// Readable items: the special-pages features' items, the tray papers and
// the ROM version.
bool Readable(DWORD item) {
  static const DWORD kSingles[] = {334, 446, 320, 498, 341, 445, 343, 444, 807, 321, 4097, 4099, 4098,
                                   4112, 16,  481, 441, 262, 295, 1032, 4120, 4117, 4119, 4121, 4122, 4124,
                                   8,   9,   10,  388, 4102, 1103, 4115, 7, 331, 810, 804, 806, 824, 1029};
  for (DWORD s : kSingles) {
    if (s == item) return true;
  }
  // Both ranges include their ends. The constraint flags that Writable lets through lie outside
  // this list, so the dialog can set them but not read them back; 4117, 4119 and 4120 are in both
  // lists.
  return (item >= 1341 && item <= 1415) || (item >= 1557 && item <= 1661);
}

// Writable items: the special-pages constraint flags and three numbers.
bool Writable(DWORD item) { return (item >= 2305 && item <= 2541) || item == 4120 || item == 4117 || item == 4119; }

UI_SP_HOST* AsHost(void* host) { return static_cast<UI_SP_HOST*>(host); }

}  // namespace

// Yields 0 for an id outside 1 to 0xFFFF, and both item callbacks take 0 as "no such feature" and
// fail.
extern "C" DM_FEATURE_ID PAGE_MapSpItemId(DWORD item) {
  if (item == 0 || item > 0xFFFF) return 0;
  return DMA_MapIdInRows(static_cast<DMAID>(item), DMAID_MAP_UI_ROW_COUNT);
}

// The allow list is checked before the id is mapped, so an unlisted item never reaches the device
// mode. On failure *value keeps what the caller had in it.
extern "C" HRESULT PAGE_SpGetItem(void* host, DWORD item, LONG* value) {
  UI_SP_HOST* h = AsHost(host);
  if (!h || item == 0 || !value || !Readable(item)) return E_FAIL;
  const DM_FEATURE_ID feature = PAGE_MapSpItemId(item);
  if (feature == 0 || !h->devmode) return E_FAIL;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  if (DM_GetValue(feature, h->devmode, h->second, &type, &length, &slot) != DMR_OK) return E_FAIL;
  switch (type) {
    // Only the low 32 bits of the slot are handed over, as a signed number: 0xFFFFFFFF arrives as
    // -1. Text and other types fail.
    case DMT_INT32: case DMT_INT16: case DMT_UINT16: case DMT_SINT32: case DMT_UINT8: case DMT_INT32_B:
    // Unsigned 32-bit values (the page offset) are numbers like the rest.
    case DMT_UINT32:
      *value = static_cast<LONG>(static_cast<uint32_t>(slot));
      return S_OK;
    default:
      return E_FAIL;
  }
}

// The current value is read first only to learn the setting's type; the value itself is dropped.
// The write then uses that same type, so the dialog cannot change how a setting is stored, and an
// item that cannot be read cannot be set.
extern "C" HRESULT PAGE_SpSetItem(void* host, DWORD item, const LONG* value) {
  UI_SP_HOST* h = AsHost(host);
  if (!h || item == 0 || !value || !Writable(item)) return E_FAIL;
  const DM_FEATURE_ID feature = PAGE_MapSpItemId(item);
  if (feature == 0 || !h->devmode) return E_FAIL;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  if (DM_GetValue(feature, h->devmode, h->second, &type, &length, &slot) != DMR_OK) return E_FAIL;
  const int32_t v = *value;
  uint64_t out = 0;
  uint32_t width = 0;
  switch (type) {
    // This type is stored as a flag: 5 becomes 1. DMT_SINT32 and DMT_INT32_B below keep the number
    // as it is.
    case DMT_INT32: out = v != 0 ? 1 : 0; width = 4; break;
    case DMT_INT16:
      // Checked before narrowing, since 40000 would otherwise be stored as -25536. The cast
      // through uint16_t keeps the upper bits of the slot zero: -1 becomes 0xFFFF.
      if (v < -32768 || v > 32767) return E_FAIL;
      out = static_cast<uint16_t>(v);
      width = 2;
      break;
    case DMT_UINT16:
      if (v < 0 || v > 65535) return E_FAIL;
      out = static_cast<uint16_t>(v);
      width = 2;
      break;
    case DMT_SINT32: case DMT_INT32_B: out = static_cast<uint32_t>(v); width = 4; break;
    case DMT_UINT8:
      if (v < 0 || v > 255) return E_FAIL;
      out = static_cast<uint8_t>(v);
      width = 1;
      break;
    default: return E_FAIL;
  }
  return DM_SetValue(feature, h->devmode, h->second, type, width, &out) == DMR_OK ? S_OK : E_FAIL;
}

// Serves as size query and copy in one. With a block of 100 bytes, a call with bufferSize 0 sets
// *size to 100 and returns S_FALSE; a second call with 100 copies the block and returns S_OK.
extern "C" HRESULT PAGE_SpGetSpecialPages(void* host, BYTE* buffer, DWORD bufferSize, DWORD* size) {
  UI_SP_HOST* h = AsHost(host);
  if (!h || !size) return E_FAIL;
  const DWORD n = h->specialPages ? h->specialPagesSize : 0;
  if (bufferSize < n) {
    *size = n;
    return S_FALSE;
  }
  if (n == 0) {
    *size = 0;
    return S_OK;
  }
  // Tested only now, so that a size query or an empty block may come with a null buffer.
  if (!buffer) return E_FAIL;
  std::memcpy(buffer, h->specialPages, n);
  *size = n;
  return S_OK;
}

// Copies the data into a block the host holds; size 0 drops the block.
extern "C" HRESULT PAGE_SpSetSpecialPages(void* host, const BYTE* data, DWORD size) {
  UI_SP_HOST* h = AsHost(host);
  if (!h) return E_FAIL;
  if (size != 0 && !data) return E_FAIL;
  // A block of equal size is overwritten in place, so pointer and size stay the same and cannot
  // show that the content changed. memmove allows data to overlap the block.
  if (size != 0 && h->specialPages && size == h->specialPagesSize) {
    std::memmove(h->specialPages, data, size);
    return S_OK;
  }
  void* block = nullptr;
  if (size != 0) {
    // The new block is filled before the old one is freed: a failed allocation leaves the old
    // settings intact, and data may point into the old block.
    block = GlobalAlloc(GPTR, size);
    if (!block) return E_FAIL;
    std::memcpy(block, data, size);
  }
  if (h->specialPages) GlobalFree(h->specialPages);
  h->specialPages = block;
  h->specialPagesSize = block ? size : 0;
  return S_OK;
}

// On TRUE the caller owns *path and releases it with GlobalFree.
extern "C" BOOL PAGE_GetSpguiPath(DDD_MODEL* model, LPWSTR* path) {
  if (!model || !model->mainReader || !path) return FALSE;
  constexpr DWORD kChars = 260;
  LPWSTR buffer = static_cast<LPWSTR>(GlobalAlloc(GPTR, kChars * sizeof(WCHAR)));
  if (!buffer) return FALSE;
  if (!UTIL_GetModuleFolder(buffer, kChars * sizeof(WCHAR))) {
    GlobalFree(buffer);
    return FALSE;
  }
  LPWSTR name = nullptr;
  if (DDD_GetNamedText(model->mainReader, DDD_TEXT_SPECIAL_PAGES, &name) == DDD_OK && name) {
    const size_t folder = std::char_traits<WCHAR>::length(buffer);
    const size_t chars = std::char_traits<WCHAR>::length(name);
    // The 1 is the terminating zero: a folder of 250 characters takes a name of 9, not of 10. No
    // separator is added between the two, so one of the texts has to bring it.
    const bool fits = folder + chars + 1 <= kChars;
    if (fits) std::memcpy(buffer + folder, name, (chars + 1) * sizeof(WCHAR));
    GlobalFree(name);
    // A cut name would load another library.
    if (!fits) {
      GlobalFree(buffer);
      return FALSE;
    }
  }
  *path = buffer;
  return TRUE;
}

// The return value tells whether the dialog ran, *accepted what it answered.
extern "C" BOOL PAGE_OpenSpecialPagesDialog(HWND owner, HANDLE printer, DDD_MODEL* model, UI_SP_HOST* host,
                                            BOOL* accepted) {
  if (accepted) *accepted = FALSE;
  if (!host) return FALSE;
  LPWSTR path = nullptr;
  if (!PAGE_GetSpguiPath(model, &path)) return FALSE;
  // With this flag the library's own dependencies are looked up in its folder rather than in that
  // of the running program.
  HMODULE library = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  GlobalFree(path);
  if (!library) return FALSE;
  typedef BOOL (*OpenFn)(HWND owner, HANDLE printer, UI_SP_CALLBACKS* callbacks);
  auto open = reinterpret_cast<OpenFn>(GetProcAddress(library, "OpenSpecialPagesDialog"));
  // A library without the dialog is no dialog that ran: the caller is told
  // so instead of taking it for a dialog the user closed.
  if (!open) {
    FreeLibrary(library);
    return FALSE;
  }
  UI_SP_CALLBACKS callbacks = {&PAGE_SpGetItem, &PAGE_SpSetItem, &PAGE_SpGetSpecialPages, &PAGE_SpSetSpecialPages,
                               host};
  // The callbacks and the library are valid only during this call, so the dialog has to be
  // finished when it returns.
  const BOOL result = open(owner, printer, &callbacks);
  if (accepted) *accepted = result;
  FreeLibrary(library);
  return TRUE;
}
// The library receives this block by address, so its layout of four function pointers and the host
// pointer is a binary contract.
static_assert(sizeof(UI_SP_CALLBACKS) == 5 * sizeof(void*), "the block is five pointer-sized fields");

int32_t PAGE_OpenSpecialPages(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData) {
  if (message == WM_COMMAND && context) {
    HWND window = context->window;
    UI_SHEET* sheet = UI_WndGetData(window);
    UI_SHEET_STATE* state = UI_WndGetState(window);
    void* devmode = nullptr;
    void* second = nullptr;
    if (sheet && state && UI_WndGetDevmodes(window, &devmode, &second)) {
      // The host borrows the sheet's block instead of copying it, so a set callback may free the
      // very block the sheet still points to.
      UI_SP_HOST host = {devmode, second, sheet->current.blockB,
                         sheet->current.blockB ? sheet->current.blockBSize : 0};
      const void* before = host.specialPages;
      const DWORD beforeSize = host.specialPagesSize;
      BOOL accepted = FALSE;
      PAGE_OpenSpecialPagesDialog(window, state->printer, UI_WndGetModel(window), &host, &accepted);
      // The callbacks may have replaced the block: the sheet takes what
      // the dialog left, and the sheet's Apply stores it.
      sheet->current.blockB = host.specialPages;
      // Taken over even when the dialog was not accepted, as the old pointer may already be freed.
      sheet->current.blockBSize = host.specialPagesSize;
      // The last term covers a block rewritten in place: any block present after acceptance counts
      // as a change. The first two catch a block that was removed; none before and none after is
      // no change.
      if (accepted && (host.specialPages != before || host.specialPagesSize != beforeSize || host.specialPages)) {
        UI_StateSetChangedFlag(state, 1);
        SendMessageW(GetParent(window), UI_PSM_CHANGED, reinterpret_cast<WPARAM>(window), 0);
      }
    }
  }
  // The hook gets every message, including the command handled above, and its result is the
  // handler's.
  UI_CTRL_HANDLER hook = UI_CtxGetHook(context);
  return hook != nullptr ? hook(context, message, wParam, lParam, row, kindData) : 0;
}
