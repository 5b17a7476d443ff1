// A stamp between the settings and the stamp store: the field map, loading
// a stored, built-in or default stamp into the settings, and the check of
// the sheet's stamp against the store.
#include <cstring>

#include "core/util.h"
#include "core/value_access.h"
#include "page_support.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/kinds.h"
#include "ui/framework/passes.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "ui/pages/stamps.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/winuser.h"

const STAMP_FIELD STAMP_FIELD_MAP[STAMP_FIELD_COUNT] = {
    {297, DMT_TEXT, 66, 0},     {299, DMT_TEXT, 130, 66},  {301, DMT_UINT32, 4, 196}, {1287, DMT_INT32, 4, 204},
    {302, DMT_UINT16, 2, 208},  {303, DMT_UINT16, 2, 210}, {1288, DMT_INT32, 4, 212}, {300, DMT_UINT16, 2, 200},
    {304, DMT_BLOCK, 92, 216},  {1856, DMT_UINT16, 2, 308}, {1857, DMT_TEXT, 522, 310},
};
static_assert(310 + 522 == STAMP_RECORD_BYTES, "the field map fills the record");

const uint16_t STAMP_CHANGED_IDS[STAMP_CHANGED_ID_COUNT] = {297, 299, 301, 1855, 1287, 302, 303, 1288, 300, 304,
                                                            300, 305, 306, 307, 308, 309, 310, 311, 312, 313,
                                                            314, 315, 316, 317, 318, 319, 1856, 1857};

namespace {


// Stamp messages (caption 265).
constexpr int32_t kIdsCaption = 265;
constexpr int32_t kIdsStampDiffers = 429;
constexpr int32_t kIdsRegisterStamp = 430;
constexpr int32_t kIdsCannotRegister = 431;

HANDLE PrinterOf(HWND window) {
  UI_SHEET_STATE* state = UI_WndGetState(window);
  return state != nullptr ? state->printer : nullptr;
}

// Shows a formatted stamp message; the answer, or -1.
int StampMessage(HWND window, UINT type, int32_t stringId, LPCWSTR name) {
  return pages::NamedMessage(window, kIdsCaption, type, stringId, name);
}

}  // namespace

extern "C" {

int STAMP_RecordFromSettings(HWND window, DDD_MODEL* model, const void* devmode, const void* second,
                             STAMP_RECORD* record) {
  (void)window;
  (void)model;
  if (record == nullptr || devmode == nullptr) return 0;
  std::memset(record, 0, sizeof(*record));
  auto* bytes = reinterpret_cast<uint8_t*>(record);
  for (const STAMP_FIELD& field : STAMP_FIELD_MAP) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    if (DM_GetValue(field.featureId, devmode, second, &type, &length, &slot) != DMR_OK) return 0;
    uint8_t* place = bytes + field.offset;
    if (field.valueType == DMT_TEXT || field.valueType == DMT_BLOCK) {
      if (slot.p == nullptr) return 0;
      const uint32_t n = length < field.bytes ? length : field.bytes;
      std::memcpy(place, slot.p, n);
      // A text always ends within its field.
      if (field.valueType == DMT_TEXT) place[field.bytes - 2] = place[field.bytes - 1] = 0;
    } else {
      std::memcpy(place, slot.b, field.bytes);
    }
  }
  return 1;
}

int STAMP_RecordToSettings(const STAMP_RECORD* record, void* devmode, void* second) {
  if (record == nullptr || devmode == nullptr) return STAMP_LOAD_WRITE_FAILED;
  const auto* bytes = reinterpret_cast<const uint8_t*>(record);
  for (const STAMP_FIELD& field : STAMP_FIELD_MAP) {
    const uint8_t* place = bytes + field.offset;
    DM_VALUE_SLOT slot{};
    uint32_t length = 0;
    if (field.valueType == DMT_TEXT) {
      // The record's field may lack a terminator: the text goes to the
      // settings cut at its field.
      WCHAR text[STAMP_IMAGE_CHARS] = {};
      const size_t chars = field.bytes / sizeof(WCHAR);
      std::memcpy(text, place, field.bytes);
      text[chars - 1] = 0;
      length = static_cast<uint32_t>((lstrlenW(text) + 1) * sizeof(WCHAR));
      slot.p = text;
      if (DM_SetValue(field.featureId, devmode, second, DMT_TEXT, length, &slot) != DMR_OK) {
        return STAMP_LOAD_WRITE_FAILED;
      }
      continue;
    }
    if (field.valueType == DMT_BLOCK) {
      slot.p = place;
      length = field.bytes;
    } else {
      std::memcpy(slot.b, place, field.bytes);
      DM_GetValueWidth(field.featureId, field.valueType, &length);
    }
    if (DM_SetValue(field.featureId, devmode, second, field.valueType, length, &slot) != DMR_OK) {
      return STAMP_LOAD_WRITE_FAILED;
    }
  }
  return STAMP_LOAD_OK;
}

int STAMP_LoadIntoSettings(LPCWSTR name, HWND window, int kind, DDD_MODEL* model, void* devmode, void* second) {
  if (name != nullptr && name[0] == 0) name = nullptr;
  STAMP_RECORD record{};
  const BOOL builtinOnly = kind == STAMP_LOAD_BUILTIN && name != nullptr ? TRUE : FALSE;
  if (STORE_GetStamp(PrinterOf(window), name, &record, builtinOnly, model) != STAMP_OK) return STAMP_LOAD_NONE;
  if (kind == STAMP_LOAD_EMPTY_DEFAULT) {
    std::memset(record.name, 0, sizeof(record.name));
    std::memset(record.text, 0, sizeof(record.text));
  }
  return STAMP_RecordToSettings(&record, devmode, second);
}

int STAMP_AppendFeatureIds(UI_HANDLER_CTX* context) {
  return UI_CtxAppendIds(context, STAMP_CHANGED_IDS, STAMP_CHANGED_ID_COUNT);
}

int STAMP_RefreshList(HWND window, UI_HANDLER_CTX* context, const CTRL_DESC* row) {
  if (window == nullptr || row == nullptr) return 0;
  // The list's items come from the store: dropped and built again.
  UI_DropGroupRecords(window, row, 1);
  if (!UI_BuildGroupRecords(window, row, 1)) return 0;
  if (context != nullptr) {
    UI_ReadCtrlValues(context, row, 1);
    UI_InitGroupSelection(context, row, 1);
    UI_CtxSetResult(context, UI_RESULT_CHANGED, UI_CtxGetIdList(context), row);
    const uint16_t ids[2] = {297, 298};
    return UI_CtxAppendIds(context, ids, 2);
  }
  return 1;
}

int STAMP_IsBlank(LPCWSTR text) {
  if (text == nullptr) return 1;
  for (; *text != 0; ++text) {
    if (*text != u' ') return 0;
  }
  return 1;
}

int STAMP_CheckCurrentStamp(HWND window) {
  UI_SHEET* sheet = UI_WndGetData(window);
  if (sheet == nullptr || sheet->state == nullptr) return 0;
  DDD_MODEL* model = sheet->state->model;
  void* devmode = sheet->current.devmode;
  void* second = sheet->current.second;
  HANDLE printer = sheet->state->printer;
  STAMP_RECORD record{};
  if (!STAMP_RecordFromSettings(window, model, devmode, second, &record)) return 0;
  if (record.name[0] == 0) return 1;
  switch (STORE_IsStampUnchanged(printer, &record, model)) {
    case STAMP_OK:
      return 1;
    case STAMP_DIFFERS: {
      const int answer = StampMessage(window, MB_OKCANCEL | MB_ICONWARNING, kIdsStampDiffers, record.name);
      if (answer == IDOK) return STORE_SaveStamp(printer, &record, model) == STAMP_OK ? 1 : 0;
      if (answer == IDCANCEL) {
        return STAMP_LoadIntoSettings(record.name, window, STAMP_LOAD_STORED, model, devmode, second) !=
                       STAMP_LOAD_WRITE_FAILED
                   ? 1
                   : 0;
      }
      return 0;
    }
    case STAMP_NOT_STORED: {
      const bool room = STORE_ValidateStampName(printer, record.name, model, 0) == STAMP_OK;
      StampMessage(window, MB_OK | MB_ICONWARNING, room ? kIdsRegisterStamp : kIdsCannotRegister, record.name);
      if (room) {
        if (STORE_SaveStamp(printer, &record, model) != STAMP_OK) return 0;
        const CTRL_DESC* list = UI_FindCtrlInGroup(window, STAMP_GROUP_PAGE, 1361);
        // Only page 17's own window holds the list; another page's list is
        // built anew when page 17 is next shown.
        if (list != nullptr && UI_FindCtrlRecord(window, list) != nullptr) STAMP_RefreshList(window, nullptr, list);
        return 1;
      }
      return STAMP_LoadIntoSettings(nullptr, window, STAMP_LOAD_EMPTY_DEFAULT, model, devmode, second) !=
                     STAMP_LOAD_WRITE_FAILED
                 ? 1
                 : 0;
    }
    default:
      return 0;
  }
}

}  // extern "C"
