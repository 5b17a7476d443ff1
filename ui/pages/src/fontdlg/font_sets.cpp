// The two font sets of the printed texts: the font of a set's face found
// among the fonts the driver offers, and the writer that turns a font into
// the set's nine features.
#include <cstring>

#include "core/value_access.h"
#include "ui/framework/ctrl_records.h"
#include "ui/framework/page_helpers.h"
#include "ui/framework/window_record.h"
#include "ui/pages/font_dialog.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/wingdi.h"
#include "win/winuser.h"

namespace {

// The features of the two sets, in writing order.
constexpr uint16_t kSet1[9] = {305, 312, 313, 314, 315, 316, 317, 318, 319};
constexpr uint16_t kSet2[9] = {358, 365, 366, 367, 368, 369, 370, 371, 372};

const uint16_t* SetFeatures(int set) { return set == 1 ? kSet1 : kSet2; }

// The attributes of the set as the settings hold them (the face is the
// caller's).
void StoredAttributes(const void* devmode, const void* second, const uint16_t* set, LOGFONTW* out) {
  *out = LOGFONTW{};
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot = {};
  BYTE* bytes[7] = {&out->lfUnderline,    &out->lfStrikeOut, &out->lfCharSet,       &out->lfOutPrecision,
                    &out->lfClipPrecision, &out->lfQuality,   &out->lfPitchAndFamily};
  for (int i = 0; i < 7; ++i) {
    slot = DM_VALUE_SLOT{};
    if (DM_GetValue(set[1 + i], devmode, second, &type, &length, &slot) == DMR_OK) *bytes[i] = slot.b[0];
  }
  slot = DM_VALUE_SLOT{};
  if (DM_GetValue(set[8], devmode, second, &type, &length, &slot) == DMR_OK) {
    out->lfWidth = static_cast<LONG>(slot.u & 0xFFFFFFFF);
  }
}

int CALLBACK TakeFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD fontType, LPARAM data) {
  if (font == nullptr || (fontType & TRUETYPE_FONTTYPE) == 0) return 1;
  *reinterpret_cast<LOGFONTW*>(data) = *font;
  return 0;  // the first face of the family stands for it
}

// The system's TrueType family of that name as the font lists keep it (its
// width 0): false when the system has none (a device font).
bool SystemFamily(LPCWSTR name, LOGFONTW* out) {
  LOGFONTW query = {};
  query.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(query.lfFaceName, name, LF_FACESIZE);
  LOGFONTW found = {};
  HDC dc = GetDC(nullptr);
  if (dc == nullptr) return false;
  EnumFontFamiliesExW(dc, &query, TakeFamily, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  if (found.lfFaceName[0] == 0) return false;
  found.lfWidth = 0;
  *out = found;
  return true;
}

// The font of the set's face among the names the driver offers (the
// system's TrueType families and the device fonts): false when neither the
// face, its display name nor the fallback face is offered.
bool LookupFont(HWND window, const void* devmode, const void* second, int set, FONTDLG_FONT* out) {
  *out = FONTDLG_FONT{};
  UI_FONT_NAME_LIST* names = UI_BuildFontNameList(UI_WndGetModel(window));
  if (names == nullptr) return false;
  int32_t kind = UI_FONT_NONE;
  uint8_t charSet = 0;
  uint8_t pitch = 0;
  const int32_t entry = UI_LookupDeviceFont(window, names, SetFeatures(set)[0], &kind, &charSet, &pitch);
  bool found = entry >= 0 && entry < names->count && kind != UI_FONT_NONE;
  if (found) {
    LOGFONTW& font = out->font;
    // A device font has no family of the system: its attributes stay as
    // the settings hold them, under the name found.
    if (!SystemFamily(names->names[entry], &font)) {
      StoredAttributes(devmode, second, SetFeatures(set), &font);
      lstrcpynW(font.lfFaceName, names->names[entry], LF_FACESIZE);
    }
    out->kind = kind;
    out->charSet = charSet;
    out->pitchAndFamily = pitch;
  }
  UI_FreeFontNameList(names);
  return found;
}

uint16_t* EmptyList() { return static_cast<uint16_t*>(GlobalAlloc(GPTR, sizeof(uint16_t))); }

}  // namespace

extern "C" {

int FONTDLG_WriteFontSet(void* devmode, void* second, int set, const FONTDLG_FONT* font, uint16_t** ids,
                         int32_t* count) {
  if (ids != nullptr) *ids = nullptr;
  if (count != nullptr) *count = 0;
  if (devmode == nullptr || font == nullptr || ids == nullptr || count == nullptr || (set != 1 && set != 2)) return 0;
  const uint16_t* features = SetFeatures(set);
  LOGFONTW f = font->font;
  const bool replaced = font->kind == UI_FONT_DEVICE || font->kind == UI_FONT_FALLBACK_LISTED;
  if (replaced) {
    f.lfCharSet = font->charSet;
    f.lfPitchAndFamily = font->pitchAndFamily;
  }
  auto* written = static_cast<uint16_t*>(GlobalAlloc(GPTR, sizeof(uint16_t) * 10));
  if (written == nullptr) return 0;
  int32_t n = 0;
  const BYTE bytes[7] = {f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision,
                         f.lfQuality, f.lfPitchAndFamily};
  for (int i = 0; i < 9; ++i) {
    DMRESULT result = DMR_OK;
    if (i == 0) {
      if (replaced) continue;  // the name the user sees stays
      WCHAR face[LF_FACESIZE + 1] = {};
      memcpy(face, f.lfFaceName, sizeof f.lfFaceName);
      result = DM_SetValueTyped(devmode, second, features[i], 6, face);
    } else if (i < 8) {
      result = DM_SetValueTyped(devmode, second, features[i], 8, static_cast<int>(bytes[i - 1]));
    } else {
      result = DM_SetValueTyped(devmode, second, features[i], 10, static_cast<int>(f.lfWidth));
    }
    if (result != DMR_OK) {
      GlobalFree(written);
      return 0;
    }
    written[n++] = features[i];
  }
  *ids = written;
  *count = n;
  return 1;
}

int FONTDLG_WriteFontFeatures(UI_HANDLER_CTX* context, uint16_t** ids, int32_t* count, void* devmode,
                              void* second, int set) {
  if (ids != nullptr) *ids = nullptr;
  if (count != nullptr) *count = 0;
  if (context == nullptr || ids == nullptr || count == nullptr || devmode == nullptr || (set != 1 && set != 2)) {
    return 0;
  }
  FONTDLG_FONT font;
  if (!LookupFont(context->window, devmode, second, set, &font)) {
    // Nothing offered stands for the face, and the sheet keeps no font of
    // its own to put in its place: the set stays as it is.
    *ids = EmptyList();
    return *ids != nullptr ? 1 : 0;
  }
  return FONTDLG_WriteFontSet(devmode, second, set, &font, ids, count);
}

int FONTDLG_CheckFont(UI_HANDLER_CTX* context, HWND dialog, HINSTANCE, UI_SHEET_STATE* state) {
  if (context == nullptr || dialog == nullptr || state == nullptr || context->devmode == nullptr) return 0;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot = {};
  if (DM_GetValue(358, context->devmode, context->second, &type, &length, &slot) != DMR_OK) return 0;
  const auto* face = static_cast<const WCHAR*>(slot.p);
  int32_t rows = 0;
  const CTRL_DESC* row = UI_FindCtrlInRows(FONTDLG_Rows(&rows), rows, 1581);
  DDD_ITEMS* list = UI_CtrlCurItemList(dialog, row);
  const int32_t items = UI_ItemListCount(list);
  for (int32_t n = 0; face != nullptr && n < items; ++n) {
    LPCWSTR text = UI_ItemListText(list, n);
    if (text == nullptr || text[0] == 0) continue;
    size_t i = 0;
    while (text[i] != 0 && face[i] == text[i]) ++i;
    if (text[i] == 0) return 1;  // the face begins with an item's text: kept
  }
  uint16_t* ids = nullptr;
  int32_t count = 0;
  const int done = FONTDLG_WriteFontFeatures(context, &ids, &count, context->devmode, context->second, 2);
  if (ids != nullptr) GlobalFree(ids);
  return done;
}

}  // extern "C"
