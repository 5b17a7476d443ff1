// The font substitution dialog (see ui/pages/font_substitution.h).
#include "ui/pages/font_substitution.h"

#include <string>
#include <vector>

#include "core/ddd_reader.h"
#include "core/margins_stamps.h"
#include "core/printer_data.h"
#include "core/util.h"
#include "page_support.h"
#include "win/heap.h"
#include "win/wingdi.h"
#include "win/winspool.h"

namespace {

// Lets the user map installed faces to the printer's device fonts and stores that map with the
// printer. Init hangs a FontSubData on the dialog as a window property, and the list, combo and
// defaults handlers change this data together with the controls. A choice goes first into
// Face::substitute, then through UpdateEntry into the name table and the list entry, and the three
// must stay in step. The printer is not written before OkHandler runs. FreeData may be reached
// several times while the dialog closes, but releases the data once.
constexpr const char16_t* kDataProperty = u"PclFontSubData";
constexpr size_t kDeviceNameChars = 32;

// The substitute is also the combo box position, because the combo lists the "none" text first and
// the device fonts after it. With three device fonts the valid values are 0 to 3, and 2 means
// deviceFonts[1].
struct Face {
  std::u16string name;
  int32_t substitute;  // 0: none, else 1 + the device font's position
};

// What the dialog works on while it is open.
struct FontSubData {
  // The handlers use a list box position directly as an index here, so the list and this vector
  // must keep the same order.
  std::vector<Face> faces;
  // Owned by this struct and released with GlobalFree. UpdateEntry and the defaults button may
  // replace the block, so a pointer into it must not be kept across them.
  LPWSTR table = nullptr;  // double-NUL-ended pairs (face, device font)
  std::vector<std::u16string> deviceFonts;
};

FontSubData* DataOf(HWND dialog) { return static_cast<FontSubData*>(GetPropW(dialog, kDataProperty)); }

void FreeData(HWND dialog) {
  // Taking the property away before deleting makes a second call find nothing and return.
  // OkHandler relies on this, as WM_DESTROY calls here again after it.
  FontSubData* data = static_cast<FontSubData*>(RemovePropW(dialog, kDataProperty));
  if (data == nullptr) return;
  if (data->table != nullptr) GlobalFree(data->table);
  delete data;
}

bool MayChange(HWND dialog) {
  UI_SHEET_STATE* state = UI_WndGetState(dialog);
  // A window without a state counts as one that may not change anything.
  return state != nullptr && state->mayChange != 0;
}

std::u16string ResourceText(UINT id) {
  // The buffer starts zeroed, so a string that cannot be loaded gives an empty text.
  WCHAR text[260] = {};
  LoadStringW(UTIL_GetResourceModule(), id, text, 260);
  return text;
}

// The combo box's text for a substitute index.
std::u16string SubstituteText(const FontSubData& data, int32_t index) {
  // Besides 0 this catches an index past the end: with three device fonts, 4 shows the same text
  // as 0 instead of reading beyond the vector.
  if (index <= 0 || static_cast<size_t>(index) > data.deviceFonts.size()) return ResourceText(81);
  return data.deviceFonts[static_cast<size_t>(index - 1)];
}

std::u16string EntryText(const FontSubData& data, const Face& face) {
  // The tab sends the substitute to the second column, at the stop that FillList sets.
  return face.name + u"\t" + SubstituteText(data, face.substitute);
}

// The table holds names while a face holds a position, so each name found is looked up among the
// device fonts by exact comparison. A name that the printer does not list leaves the face at 0;
// the table itself is not touched here.
void MatchFaces(FontSubData* data) {
  for (Face& face : data->faces) {
    face.substitute = 0;
    LPCWSTR found = STORE_FindFontSubstitute(data->table, face.name.c_str());
    if (found == nullptr) continue;
    for (size_t n = 0; n < data->deviceFonts.size(); ++n) {
      if (data->deviceFonts[n] == found) {
        // The first font becomes 1, since 0 is taken by "none". Of two fonts with equal names the
        // earlier one wins.
        face.substitute = static_cast<int32_t>(n + 1);
        break;
      }
    }
  }
}

void SelectEntry(HWND dialog, const FontSubData& data, int32_t index, bool enable) {
  // An index of -1, which SelectedFace gives when nothing is selected, clears the selection; the
  // combo box then keeps what it shows.
  SendDlgItemMessageW(dialog, FONTSUB_CTRL_LIST, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  if (index >= 0 && static_cast<size_t>(index) < data.faces.size()) {
    SendDlgItemMessageW(dialog, FONTSUB_CTRL_COMBO, CB_SETCURSEL,
                        static_cast<WPARAM>(data.faces[static_cast<size_t>(index)].substitute), 0);
  }
  for (int32_t id : {FONTSUB_CTRL_LABEL, FONTSUB_CTRL_COMBO}) {
    HWND control = GetDlgItem(dialog, id);
    if (control != nullptr) EnableWindow(control, enable ? TRUE : FALSE);
  }
}

void FillList(HWND dialog, const FontSubData& data) {
  WCHAR number[16] = {};
  LoadStringW(UTIL_GetResourceModule(), 2010, number, 16);
  int tab = 0;
  // Reads the leading digits of the string as the width of the first column: "140" gives 1, 14,
  // then 140. A string without digits gives 0 and so falls back to 120.
  for (const WCHAR* c = number; *c >= u'0' && *c <= u'9'; ++c) tab = tab * 10 + (*c - u'0');
  if (tab <= 0) tab = 120;
  // The headers follow the tab stop: 1318 as wide as the first column, 1319
  // from just left of its right edge to where it ends.
  HWND first = GetDlgItem(dialog, 1318), second = GetDlgItem(dialog, 1319);
  if (first != nullptr && second != nullptr) {
    RECT unit = {0, 0, tab, 0};
    // The tab is in dialog units, as LB_SETTABSTOPS expects, but MoveWindow wants pixels. This
    // converts the width so that the headers line up with the column.
    MapDialogRect(dialog, &unit);
    RECT a = {}, b = {};
    GetWindowRect(first, &a);
    GetWindowRect(second, &b);
    POINT pa = {a.left, a.top}, pb = {b.left, b.top};
    ScreenToClient(dialog, &pa);
    ScreenToClient(dialog, &pb);
    MoveWindow(first, pa.x, pa.y, unit.right, a.bottom - a.top, TRUE);
    const int left = pa.x + unit.right - 2;
    // The right edge stays where it was and only the left one moves. With pa.x 10, a column of 200
    // pixels and a right edge at 400, the second header starts at 208 and is 192 wide.
    const int right = pb.x + (b.right - b.left);
    MoveWindow(second, left, pb.y, right > left ? right - left : 0, b.bottom - b.top, TRUE);
  }
  HWND list = GetDlgItem(dialog, FONTSUB_CTRL_LIST);
  if (list == nullptr) return;
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  SendMessageW(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab));
  for (size_t n = 0; n < data.faces.size(); ++n) {
    const std::u16string text = EntryText(data, data.faces[n]);
    const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (at >= 0) SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(n));
  }
  SelectEntry(dialog, data, 0, MayChange(dialog));
}

void FillDeviceFonts(HWND dialog, FontSubData* data) {
  HWND combo = GetDlgItem(dialog, FONTSUB_CTRL_COMBO);
  if (combo != nullptr) {
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    const std::u16string none = ResourceText(81);
    // This entry must come first and the fonts must follow in vector order, because ComboHandler
    // stores the chosen position unchanged as the substitute.
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(none.c_str()));
    for (const auto& name : data->deviceFonts) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
  }
  // Runs even without a combo box, since the list entries take their second column from the
  // substitutes set here.
  MatchFaces(data);
}

// The faces of the screen, the stored table and the device font names.
bool LoadLists(HWND dialog, UI_SHEET_STATE* state, FontSubData* data) {
  FONT_NAME_LIST names = {};
  HWND desktop = GetDesktopWindow();
  names.dc = GetDC(desktop);
  // Without a screen (a service, the headless window system) a memory DC
  // of the screen's kind lists the same installed faces.
  const bool memoryDc = names.dc == nullptr;
  if (memoryDc) names.dc = CreateCompatibleDC(nullptr);
  names.ok = TRUE;
  LOGFONTW all = {};
  all.lfCharSet = DEFAULT_CHARSET;
  const bool enumerated = names.dc != nullptr &&
                          EnumFontFamiliesExW(names.dc, &all, STORE_EnumTrueTypeFamily, reinterpret_cast<LPARAM>(&names), 0) &&
                          names.ok;
  for (FONT_NAME_NODE* node = names.first; enumerated && node != nullptr; node = node->next) {
    // The name is copied into the face, so the node list can be freed right after the loop,
    // whether or not the enumeration succeeded.
    data->faces.push_back(Face{node->name, 0});
  }
  STORE_FreeFontList(&names);
  if (names.dc != nullptr) {
    if (memoryDc) {
      DeleteDC(names.dc);
    } else {
      ReleaseDC(desktop, names.dc);
    }
  }
  if (!enumerated) return false;
  data->table = STORE_GetFontSubTable(state->printer);
  // A printer without a stored table starts from the defaults of its model.
  if (data->table == nullptr) data->table = STORE_BuildDefaultFontSubTable(state->model);
  if (state->model == nullptr) return false;
  const DWORD count = DDD_GetRecordCount(state->model->mainReader, DDD_REC_FONT);
  // Record positions count from 1, so the last one equals the count.
  for (DWORD position = 1; position <= count; ++position) {
    DDD_RECORD* font = nullptr;
    if (DDD_ReadRecordByIndex(DDD_MODE_BRIEF, state->model->mainReader, state->model->linkedReader, DDD_REC_FONT,
                              position, &font) != DDD_OK) {
      return false;
    }
    LPCWSTR name = DDD_GetRecordName(font);
    std::u16string text = name != nullptr ? name : u"";
    // Longer names are cut to 32 characters, and MatchFaces compares with the cut form: a name of
    // 40 characters matches only a table entry that holds its first 32.
    if (text.size() > kDeviceNameChars) text.resize(kDeviceNameChars);
    data->deviceFonts.push_back(text);
    DDD_FreeRecord(&font, -1);
  }
  (void)dialog;
  return true;
}

int32_t SelectedFace(HWND dialog) {
  return static_cast<int32_t>(SendDlgItemMessageW(dialog, FONTSUB_CTRL_LIST, LB_GETCURSEL, 0, 0));
}

// The face's substitute in the table and in its entry.
void UpdateEntry(HWND dialog, FontSubData* data, int32_t index, bool enable) {
  if (index < 0 || static_cast<size_t>(index) >= data->faces.size()) return;
  const Face& face = data->faces[static_cast<size_t>(index)];
  const std::u16string device = face.substitute > 0 ? SubstituteText(*data, face.substitute) : std::u16string();
  // "None" goes to the table as a null pointer, so the caption from the resources is never stored
  // as a font name.
  LPWSTR table = STORE_SetFontSubstitute(data->table, face.name.c_str(), face.substitute > 0 ? device.c_str() : nullptr);
  // The result may be a new block or the same one. Only a new one releases the old; on null the
  // present table stays in use.
  if (table != nullptr && table != data->table) {
    GlobalFree(data->table);
    data->table = table;
  }
  HWND list = GetDlgItem(dialog, FONTSUB_CTRL_LIST);
  // A list box cannot change an entry's text, so the entry is deleted and inserted again. Its item
  // data must be read before that, and the selection, lost with the deletion, is set again at the
  // end.
  const LRESULT item = SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
  SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  const std::u16string text = EntryText(*data, face);
  SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(index), item);
  SelectEntry(dialog, *data, index, enable);
}

int32_t ListHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM, const CTRL_DESC*, const void*) {
  if (message != WM_COMMAND || context == nullptr) return 1;
  HWND dialog = context->window;
  FontSubData* data = DataOf(dialog);
  if (data == nullptr) return 1;
  const int32_t index = SelectedFace(dialog);
  if (HIWORD(wParam) == LBN_SELCHANGE) {
    SelectEntry(dialog, *data, index, context->mayChange != 0);
    return 0;
  }
  if (HIWORD(wParam) == LBN_DBLCLK) {
    if (context->mayChange == 0 || index < 0 || static_cast<size_t>(index) >= data->faces.size()) return 0;
    Face& face = data->faces[static_cast<size_t>(index)];
    // A double-click steps through the choices and wraps: with three device fonts 0, 1, 2, 3 and
    // then 0 again.
    face.substitute = face.substitute >= static_cast<int32_t>(data->deviceFonts.size()) ? 0 : face.substitute + 1;
    UpdateEntry(dialog, data, index, true);
    return 0;
  }
  return 1;
}

int32_t ComboHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM, const CTRL_DESC*, const void*) {
  if (message != WM_COMMAND || context == nullptr || HIWORD(wParam) != CBN_SELCHANGE) return 1;
  HWND dialog = context->window;
  FontSubData* data = DataOf(dialog);
  const int32_t index = SelectedFace(dialog);
  if (data == nullptr || context->mayChange == 0 || index < 0 || static_cast<size_t>(index) >= data->faces.size()) {
    return 1;
  }
  const LRESULT chosen = SendDlgItemMessageW(dialog, FONTSUB_CTRL_COMBO, CB_GETCURSEL, 0, 0);
  // A position equal to the number of fonts is valid, because "none" takes position 0.
  if (chosen < 0 || static_cast<size_t>(chosen) > data->deviceFonts.size()) return 1;
  data->faces[static_cast<size_t>(index)].substitute = static_cast<int32_t>(chosen);
  UpdateEntry(dialog, data, index, true);
  return 0;
}

int32_t DefaultsHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM, LPARAM, const CTRL_DESC*, const void*) {
  if (message != WM_COMMAND || context == nullptr) return 1;
  HWND dialog = context->window;
  FontSubData* data = DataOf(dialog);
  UI_SHEET_STATE* state = UI_WndGetState(dialog);
  if (data == nullptr || state == nullptr) return 1;
  SetFocus(GetDlgItem(dialog, FONTSUB_CTRL_DEFAULTS));
  // The new table is built before the old one is freed, so a failure leaves the dialog as it was.
  // The substitutes must then be matched before FillList, which builds the entries from them.
  LPWSTR table = STORE_BuildDefaultFontSubTable(state->model);
  if (table == nullptr) return 1;
  if (data->table != nullptr) GlobalFree(data->table);
  data->table = table;
  MatchFaces(data);
  FillList(dialog, *data);
  return 0;
}

int32_t OkHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM, LPARAM, const CTRL_DESC*, const void*) {
  if (message != WM_COMMAND || context == nullptr || context->devmode == nullptr) return 1;
  HWND dialog = context->window;
  FontSubData* data = DataOf(dialog);
  UI_SHEET_STATE* state = UI_WndGetState(dialog);
  if (data != nullptr && state != nullptr && state->printerName != nullptr) {
    // The table is written through a handle of its own with full access; a
    // printer that cannot be opened so is left as it was.
    HANDLE printer = nullptr;
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (OpenPrinterW(state->printerName, &printer, &defaults)) {
      // Must come before FreeData, which releases the table.
      STORE_WriteFontSubTable(printer, data->table);
      ClosePrinter(printer);
    }
  }
  FreeData(dialog);
  EndDialog(dialog, FONTSUB_CTRL_OK);
  return 0;
}

int32_t CancelHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM, LPARAM, const CTRL_DESC*, const void*) {
  if (message != WM_COMMAND || context == nullptr) return 1;
  FreeData(context->window);
  EndDialog(context->window, FONTSUB_CTRL_CANCEL);
  return 0;
}

// These rows carry no feature values and no kind, so the behaviour of each control lies in its
// handler.
const CTRL_DESC kRows[] = {
    {FONTSUB_CTRL_LIST, 0, nullptr, UI_KIND_NONE, ListHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {FONTSUB_CTRL_COMBO, 0, nullptr, UI_KIND_NONE, ComboHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {FONTSUB_CTRL_OK, 0, nullptr, UI_KIND_NONE, OkHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {FONTSUB_CTRL_CANCEL, 0, nullptr, UI_KIND_NONE, CancelHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {FONTSUB_CTRL_DEFAULTS, 0, nullptr, UI_KIND_NONE, DefaultsHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
};

INT_PTR Init(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, int32_t group, UI_DISPATCH_REC* dispatch) {
  if (message != WM_INITDIALOG) return 1;
  auto* record = reinterpret_cast<UI_SHEET*>(lParam);
  UI_SHEET_STATE* state = record != nullptr ? record->state : nullptr;
  if (state == nullptr) return 0;
  SetWindowLongPtrW(dialog, DWLP_USER, lParam);
  auto* data = new (std::nothrow) FontSubData;
  if (data == nullptr) return 0;
  // Attached before loading, so that FreeData can find and release a half-filled structure when
  // LoadLists fails.
  SetPropW(dialog, kDataProperty, data);
  if (!LoadLists(dialog, state, data)) {
    FreeData(dialog);
    return 0;
  }
  // The order matters: this fills the combo box and sets the substitutes, and FillList then shows
  // them and selects the first face's substitute in the combo.
  FillDeviceFonts(dialog, data);
  FillList(dialog, *data);
  return UI_SlotInitDialog(dialog, message, wParam, lParam, group, dispatch);
}

INT_PTR Command(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, int32_t group, UI_DISPATCH_REC* dispatch) {
  // Closing by Escape arrives as IDCANCEL too. If CancelHandler runs afterwards, its own FreeData
  // finds the property gone.
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) FreeData(dialog);
  return UI_SlotControlMessage(dialog, message, wParam, lParam, group, dispatch);
}

}  // namespace

extern "C" {

INT_PTR FONTSUB_DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  UI_SLOT_HANDLER handler = nullptr;
  int32_t slot = -1;
  if (!UI_FindMsgSlot(message, wParam, lParam, UI_WND_DIALOG, &handler, &slot)) {
    if (message == WM_DESTROY) FreeData(window);
    return 0;
  }
  UI_PickSlot(Init, slot, &handler, 1);
  UI_PickSlot(Command, slot, &handler, 0);
  // WM_DESTROY releases the data here and on the early return above, so a window destroyed without
  // OK or Cancel does not keep it.
  if (message == WM_DESTROY) FreeData(window);
  return UI_DispatchToSlot(window, message, wParam, lParam, FONTSUB_GROUP, UI_WND_DIALOG, handler);
}

INT_PTR FONTSUB_OpenDialog(HWND owner, UI_SHEET* record) {
  if (record == nullptr) return -1;
  // The call is modal, so the record must outlive it; Init receives it as lParam. The result is
  // the OK or Cancel id passed to EndDialog.
  return DialogBoxParamW(UTIL_GetResourceModule(), MAKEINTRESOURCEW(FONTSUB_TEMPLATE), owner, FONTSUB_DialogProc,
                         reinterpret_cast<LPARAM>(record));
}

const CTRL_DESC* FONTSUB_Rows(void) { return kRows; }
int32_t FONTSUB_RowCount(void) { return static_cast<int32_t>(sizeof(kRows) / sizeof(kRows[0])); }

}  // extern "C"
