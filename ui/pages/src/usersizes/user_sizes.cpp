// The user-defined paper sizes dialog (see ui/pages/user_sizes.h).
#include "ui/pages/user_sizes.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/ddd_model.h"
#include "core/ddd_reader.h"
#include "core/feature_table.h"
#include "core/forms.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/label_text.h"
#include "ui/framework/shared_handlers.h"
#include "ui/framework/text_helpers.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "ui/itemlogic/margin_repair.h"
#include "ui/itemlogic/text_rules.h"
#include "win/commctrl.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/winspool.h"
#include "win/winuser.h"

namespace {

constexpr int32_t kCaption = 265;
constexpr int32_t kSeparatorString = 9241;
constexpr int32_t kMmLine = 9254;
constexpr int32_t kInchLine = 9255;
constexpr int32_t kWidthName = 372;
constexpr int32_t kLengthName = 373;
constexpr int32_t kWidthKey = 9214;
constexpr int32_t kLengthKey = 9213;
// The custom paper slots' size, whose unit rules the range texts follow.
constexpr uint16_t kSlotSizeFeature = 5889;
constexpr int32_t kLabelName = 374;
constexpr int32_t kOutOfRange = 700;
constexpr int32_t kRefusedByMargins = 728;
constexpr int32_t kBeyondLimit = 9392;
constexpr int32_t kWidthOverLength = 9393;
constexpr int32_t kLabelChars = 425;
constexpr DWORD kPaperRecord = 10;
constexpr WORD kUserDefinedPaper = 256;
// The defaults are in tenths of a millimetre, 210.0 by 297.0 mm. A slot keeps them when the
// printer has no form of its name.
constexpr int32_t kDefaultWidth = 2100;
constexpr int32_t kDefaultLength = 2970;
// No paper is wider or longer than this many whole millimetres or inches.
constexpr int kMostWholeDigits = 5;
const WCHAR* const kStateProperty = u"PCL_USER_SIZES";

// Width and length stay in tenths of a millimetre whatever unit is shown. A code of 0 means that
// no paper of the description belongs to the slot.
struct Slot {
  WCHAR formName[33] = {};
  uint16_t code = 0;
  int32_t width = kDefaultWidth;
  int32_t length = kDefaultLength;
  WCHAR label[33] = {};
};

// The state of one open dialog: Init creates it, a window property holds it and Free deletes it.
// One set of limits serves all slots, and current must stay a valid index into them.
struct UserSizes {
  Slot slots[USIZE_SLOTS];
  int32_t minWidth = 0, minLength = 0, maxWidth = 0x7FFF, maxLength = 0x7FFF;
  uint16_t unit = 0;  // 0 millimetres, 1 inches
  int tenths = 0;     // inch values in whole tenths
  int mayWrite = 0;
  int guard = 0;      // the focus loss a warning box causes asks nothing
  int current = 0;
  // The last position each up-down control reported, width first; the next one is compared with it
  // to find the direction.
  int spin[2] = {};
  // Set while the program writes an edit itself, so that the EN_CHANGE this sends is not taken for
  // typing.
  bool restoring = false;
  HWND dialog = nullptr;
  // What the dialog last wrote into the width and length edits: a text the
  // user left as shown keeps the stored value (an inch text shown for a
  // millimetre size would lose a tenth on the way back).
  std::u16string shownText[2];
};

UserSizes* Get(HWND dialog) { return static_cast<UserSizes*>(GetPropW(dialog, kStateProperty)); }

// The separator is the first character of a resource string, or a point when there is none.
// Formatting and parsing both ask here, so a text the dialog shows can be read back.
WCHAR Separator() {
  WCHAR text[8] = {};
  return LoadStringW(UTIL_GetResourceModule(), kSeparatorString, text, 8) > 0 && text[0] != 0 ? text[0] : u'.';
}

std::u16string ResourceText(int32_t id) {
  WCHAR text[256] = {};
  LoadStringW(UTIL_GetResourceModule(), static_cast<UINT>(id), text, 256);
  return text;
}

void Warn(UserSizes* s, const std::u16string& text) {
  // Without a box no focus is lost, so guard must stay as it is; set here, it would swallow the
  // check of the next real kill-focus.
  if (text.empty()) return;
  s->guard = 1;
  UI_ResourceMessageBox(s->dialog, kCaption, nullptr, MB_OK | MB_ICONWARNING, UI_NO_ID, text.c_str());
}
void WarnId(UserSizes* s, int32_t id) {
  s->guard = 1;
  UI_ResourceMessageBox(s->dialog, kCaption, nullptr, MB_OK | MB_ICONWARNING, id, nullptr);
}

// The formatted text is allocated for the caller, so it is copied and released here. A failure
// gives an empty string, for which Warn shows nothing.
std::u16string Format(int32_t id, LPCWSTR a, LPCWSTR b, LPCWSTR c) {
  LPWSTR text = nullptr;
  if (!UI_FormatResourceString(nullptr, &text, 512, id, a, b, c) || text == nullptr) return std::u16string();
  std::u16string out(text);
  GlobalFree(text);
  return out;
}

// The stored tenths of a millimetre in the shown unit, and back.
int32_t Shown(const UserSizes* s, int32_t tenthMm) {
  if (s->unit == 0) return tenthMm;
  int32_t v = static_cast<int32_t>(UTIL_TenthMmToHundredthInch(tenthMm));
  // Rounds hundredths to whole tenths, halves upwards: 827 gives 832 / 10 * 10 = 830.
  if (s->tenths) v = (v + 5) / 10 * 10;
  return v;
}
int32_t Stored(const UserSizes* s, int32_t shown, int32_t low, int32_t high) {
  if (s->unit == 0) return shown;
  int32_t v = static_cast<int32_t>(UTIL_HundredthInchToTenthMm(shown));
  // Converting from inches rounds, so a limit typed just as shown could land slightly outside it;
  // the clamp brings it back. Millimetres are neither converted nor clamped.
  return v < low ? low : v > high ? high : v;
}

std::u16string SizeText(const UserSizes* s, int32_t tenthMm) {
  WCHAR text[32] = {};
  PAGE_FormatSizeValue(Shown(s, tenthMm), text, 32, s->unit);
  return text;
}

void FillList(UserSizes* s) {
  HWND list = GetDlgItem(s->dialog, USIZE_CTRL_LIST);
  // Emptying the list loses its scroll position. It is read first and put back last, because
  // LB_SETCURSEL can scroll the list too.
  const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  const int stops[2] = {70, 120};
  SendMessageW(list, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops));
  for (const Slot& slot : s->slots) {
    WCHAR line[160] = {};
    PAGE_UserSizeLine(slot.formName, slot.width, slot.length, slot.label, s->unit, s->tenths, line, 160);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  }
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(s->current), 0);
  SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(top > 0 ? top : 0), 0);
}

// Width and length must be written through here, since Take compares the edit with shownText to
// tell an untouched value from a typed one.
void SetEdit(UserSizes* s, int32_t ctrl, const std::u16string& text) {
  if (ctrl == USIZE_CTRL_WIDTH) s->shownText[0] = text;
  if (ctrl == USIZE_CTRL_LENGTH) s->shownText[1] = text;
  s->restoring = true;
  SetDlgItemTextW(s->dialog, ctrl, text.c_str());
  s->restoring = false;
}

void ShowSlot(UserSizes* s) {
  const Slot& slot = s->slots[s->current];
  SetEdit(s, USIZE_CTRL_WIDTH, SizeText(s, slot.width));
  SetEdit(s, USIZE_CTRL_LENGTH, SizeText(s, slot.length));
  SetEdit(s, USIZE_CTRL_LABEL, slot.label);
}

// "&Width (x - y mm):": the name with its access key, the range of the
// slots (stored in tenths of a millimetre) in the shown unit.
void ShowRange(const UserSizes* s, int32_t ctrlId, int32_t nameId, int32_t keyId, int32_t low, int32_t high) {
  // The call takes the unit by address and so gets a copy. It also wants the high limit before the
  // low one, the reverse of this function's parameters.
  int32_t unit = s->unit;
  LPWSTR range = nullptr;
  if (!UI_FormatRangeText(s->dialog, kSlotSizeFeature, high, low, &unit, &range)) return;
  const std::u16string extra = u" " + std::u16string(range);
  GlobalFree(range);
  WCHAR caption[UI_LABEL_CHARS] = {};
  if (UI_LabelFromString(UTIL_GetResourceModule(), caption, UI_LABEL_CHARS, nameId, keyId, UI_IDS_RANGE_LABEL,
                         extra.c_str())) {
    SetDlgItemTextW(s->dialog, ctrlId, caption);
  }
}

// Brings captions, range labels and radio buttons in line with s->unit. The edits and the list are
// separate and need ShowSlot and FillList after a change of unit.
void ShowRanges(UserSizes* s) {
  const int32_t unitCaptions[] = {1278, 1279, 0};
  UI_SetUnitCaptions(s->dialog, static_cast<uint16_t>(s->unit), unitCaptions);
  ShowRange(s, 1275, kWidthName, kWidthKey, s->minWidth, s->maxWidth);
  ShowRange(s, 1276, kLengthName, kLengthKey, s->minLength, s->maxLength);
  CheckRadioButton(s->dialog, USIZE_CTRL_MM, USIZE_CTRL_INCH, s->unit == 0 ? USIZE_CTRL_MM : USIZE_CTRL_INCH);
}

// The variable-size papers of the description give the slots their codes
// and limits; the spooler's forms their sizes; the settings their labels.
bool Load(UserSizes* s, const UI_SHEET_STATE* state, const void* devmode, const void* second) {
  DDD_MODEL* model = state->model;
  uint16_t codes[USIZE_SLOTS] = {};
  int found = 0;
  if (model != nullptr) {
    const DWORD count = DDD_GetRecordCount(model->mainReader, kPaperRecord);
    // Record indexes start at 1, and a record that cannot be read is passed over.
    for (DWORD n = 1; n <= count; ++n) {
      DDD_RECORD* record = nullptr;
      if (DDD_ReadRecordByIndex(DDD_MODE_BRIEF, model->mainReader, model->linkedReader, kPaperRecord, n, &record) !=
              DDD_OK ||
          record == nullptr) {
        continue;
      }
      const auto* paper = reinterpret_cast<const DDD_PAPER_RECORD*>(record);
      const DDD_PAIR low = paper->slot1.first, high = paper->slot1.second;
      // A paper counts as variable only if both its width and its length have a range. The first
      // USIZE_SLOTS of them give the slots their codes in record order; each match sets the common
      // limits anew.
      if (low.cx != high.cx && low.cy != high.cy && record->id != kUserDefinedPaper) {
        if (found < USIZE_SLOTS) codes[found++] = record->id;
        s->minWidth = low.cx;
        s->minLength = low.cy;
        s->maxWidth = high.cx;
        s->maxLength = high.cy;
      }
      DDD_FreeRecord(&record, static_cast<int>(kPaperRecord));
    }
  }
  for (int n = 0; n < USIZE_SLOTS; ++n) {
    Slot& slot = s->slots[n];
    slot.code = codes[n];
    if (!UTIL_MakeCustomName(n, slot.formName, 33)) return false;
    BYTE buffer[512] = {};
    DWORD needed = 0;
    // Form sizes are in thousandths of a millimetre, hence the division by 100: 210000 becomes
    // 2100.
    if (GetFormW(state->printer, slot.formName, 1, buffer, sizeof buffer, &needed)) {
      const auto* form = reinterpret_cast<const FORM_INFO_1W*>(buffer);
      slot.width = static_cast<int32_t>(form->Size.cx / 100);
      slot.length = static_cast<int32_t>(form->Size.cy / 100);
    }
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT value{};
    if (DM_GetValue(static_cast<DM_FEATURE_ID>(USIZE_LABEL_BASE + n), devmode, second, &type, &length, &value) ==
            DMR_OK &&
        type == DMT_TEXT && value.p != nullptr) {
      const auto* text = static_cast<const WCHAR*>(value.p);
      // The length is in bytes, so half of it is the number of characters. Stopping at 32 leaves
      // the last zero of the label as its terminator.
      for (uint32_t c = 0; c < length / 2 && c < 32 && text[c] != 0; ++c) slot.label[c] = text[c];
    }
  }
  return true;
}

// Whether the paper margins kept for the current slot's paper leave room
// on a width (which 0) or length (1) of `tenthMm`. A slot without a paper
// of the description has no margins to keep to.
bool MarginsLeaveRoom(UserSizes* s, int which, int32_t tenthMm) {
  const uint16_t code = s->slots[s->current].code;
  UI_SHEET_STATE* state = UI_WndGetState(s->dialog);
  if (code == 0 || state == nullptr) return true;
  UI_HANDLER_CTX context{};
  context.window = s->dialog;
  context.model = state->model;
  // Settings that cannot be had count as room enough; only a -1 from UI_SetPaperMarginValue
  // refuses the size.
  if (!UI_WndGetDevmodes(s->dialog, &context.devmode, &context.second)) return true;
  return UI_SetPaperMarginValue(&context, nullptr, code, which, tenthMm, 1) != -1;
}

// Takes the typed width (which 0) or length (1) of the current slot: 1,
// -1 not a size or outside the limits, -4 refused by the paper margins,
// -5 below, -6 above a stored value's limits.
int Take(UserSizes* s, int which, int32_t* typed) {
  WCHAR text[32] = {};
  GetDlgItemTextW(s->dialog, which == 0 ? USIZE_CTRL_WIDTH : USIZE_CTRL_LENGTH, text, 32);
  const int32_t value = PAGE_ParseSizeText(text, s->unit);
  *typed = value;
  // An untouched edit passes before the limits are tested, so a stored size outside them stays
  // until the user types another.
  if (s->shownText[which] == text && value >= 0) return 1;
  if (value < 0) return -1;
  const int32_t low = which == 0 ? s->minWidth : s->minLength;
  const int32_t high = which == 0 ? s->maxWidth : s->maxLength;
  int32_t& stored = which == 0 ? s->slots[s->current].width : s->slots[s->current].length;
  // Limits are compared in the shown unit, so the figures of the range label are themselves
  // accepted. If the stored size is already outside, the result names the side missed, and
  // TakeOrWarn then moves the slot to that limit.
  if (stored < low || stored > high) {
    if (value < Shown(s, low)) return -5;
    if (value > Shown(s, high)) return -6;
  } else if (value < Shown(s, low) || value > Shown(s, high)) {
    return -1;
  }
  const int32_t taken = Stored(s, value, low, high);
  // The slot is changed only after limits and margins have passed, so a refusal here leaves the
  // old size.
  if (!MarginsLeaveRoom(s, which, taken)) return -4;
  stored = taken;
  return 1;
}

void WarnRange(UserSizes* s, int which) {
  const std::u16string name = ResourceText(which == 0 ? kWidthName : kLengthName);
  const int32_t low = which == 0 ? s->minWidth : s->minLength;
  const int32_t high = which == 0 ? s->maxWidth : s->maxLength;
  Warn(s, Format(kOutOfRange, name.c_str(), SizeText(s, low).c_str(), SizeText(s, high).c_str()));
}

// The typed size taken, or the user told why not and the value shown
// again. True when taken.
bool TakeOrWarn(UserSizes* s, int which) {
  int32_t typed = 0;
  const int result = Take(s, which, &typed);
  if (result == 1) {
    FillList(s);
    return true;
  }
  // With 5000 stored, a high limit of 4000 and 4500 typed in millimetres, Take gives -6: the box
  // names 450.0 and 400.0, and the slot becomes 4000.
  if (result == -5 || result == -6) {
    const int32_t low = which == 0 ? s->minWidth : s->minLength;
    const int32_t high = which == 0 ? s->maxWidth : s->maxLength;
    WCHAR shown[32] = {};
    PAGE_FormatSizeValue(typed, shown, 32, s->unit);
    Warn(s, Format(kBeyondLimit, ResourceText(which == 0 ? kWidthName : kLengthName).c_str(), shown,
                   SizeText(s, result == -5 ? low : high).c_str()));
    (which == 0 ? s->slots[s->current].width : s->slots[s->current].length) = result == -5 ? low : high;
  } else if (result == -4) {
    WarnId(s, kRefusedByMargins);
  } else {
    WarnRange(s, which);
  }
  // Rewriting the edits from the slot drops the refused text before the focus goes back.
  ShowSlot(s);
  SetFocus(GetDlgItem(s->dialog, which == 0 ? USIZE_CTRL_WIDTH : USIZE_CTRL_LENGTH));
  return false;
}

// A slot whose width is above its length is turned: true when it was not.
bool CheckOrientation(UserSizes* s, int n) {
  Slot& slot = s->slots[n];
  // Equal sides pass. A slot of 3000 by 2000 becomes 2000 by 3000, and the false tells the caller
  // to show it and stop; the same check passes next time.
  if (slot.length >= slot.width) return true;
  WarnId(s, kWidthOverLength);
  std::swap(slot.width, slot.length);
  return false;
}

// The label of the current slot: at most 14 bytes of allowed characters.
bool CheckLabel(UserSizes* s) {
  WCHAR text[33] = {};
  GetDlgItemTextW(s->dialog, USIZE_CTRL_LABEL, text, 33);
  // A disabled edit is read as empty, so the text it displays is neither checked nor stored.
  if (!IsWindowEnabled(GetDlgItem(s->dialog, USIZE_CTRL_LABEL))) text[0] = 0;
  const int32_t singles[] = {9235, 9220, 9221, 0};
  const int32_t doubles[] = {9222, 0};
  uint8_t* single = UI_LoadByteTable(singles);
  uint8_t* dbl = UI_LoadByteTable(doubles);
  // The length is counted in ANSI bytes, so a double-byte character uses up two; the message below
  // therefore also gets half the limit. Both tables must have loaded.
  const bool allowed = single != nullptr && dbl != nullptr && UI_AnsiByteLength(text) <= USIZE_LABEL_BYTES &&
                       UI_ValidateTextInput(text, single, dbl, nullptr, nullptr, UI_TXT_EMPTY_OK | 0x2, 0) != 0;
  if (single != nullptr) GlobalFree(single);
  if (dbl != nullptr) GlobalFree(dbl);
  if (allowed) {
    lstrcpynW(s->slots[s->current].label, text, 33);
    return true;
  }
  LPWSTR message = nullptr;
  const std::u16string name = ResourceText(kLabelName);
  if (UI_FormatResourceString(nullptr, &message, 512, kLabelChars, name.c_str(), 0, USIZE_LABEL_BYTES,
                              USIZE_LABEL_BYTES, USIZE_LABEL_BYTES / 2) &&
      message != nullptr) {
    Warn(s, message);
    GlobalFree(message);
  }
  SetEdit(s, USIZE_CTRL_LABEL, s->slots[s->current].label);
  SetFocus(GetDlgItem(s->dialog, USIZE_CTRL_LABEL));
  return false;
}

bool SetNumber(void* devmode, void* second, DM_FEATURE_ID id, uint32_t value) {
  DM_VALUE_SLOT slot{};
  slot.u = value;
  return DM_SetValue(id, devmode, second, DMT_UINT16, 2, &slot) == DMR_OK;
}
bool SetLabel(void* devmode, void* second, DM_FEATURE_ID id, LPCWSTR label) {
  DM_VALUE_SLOT slot{};
  slot.p = label;
  // The size is in bytes and includes the terminator: 14 characters give (14 + 1) * 2 = 30.
  return DM_SetValue(id, devmode, second, DMT_TEXT, static_cast<uint32_t>((lstrlenW(label) + 1) * 2), &slot) ==
         DMR_OK;
}

// The sizes as the printer's forms and, with the labels, into the sheet's
// settings and the printer-wide copy.
bool Save(UserSizes* s, UI_SHEET_STATE* state, void* devmode, void* second) {
  PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE printer = nullptr;
  // If the printer cannot be opened with full access, neither forms nor settings are written.
  if (state->printerName == nullptr || !OpenPrinterW(state->printerName, &printer, &all)) return false;
  bool ok = true;
  if (s->mayWrite) {
    for (Slot& slot : s->slots) {
      FORM_INFO_1W form{};
      form.Flags = FORM_PRINTER;
      form.pName = slot.formName;
      // The reverse of the division in Load: 2100 tenths of a millimetre become 210000
      // thousandths.
      form.Size.cx = slot.width * 100;
      form.Size.cy = slot.length * 100;
      form.ImageableArea = RECTL{0, 0, form.Size.cx, form.Size.cy};
      // A slot's form that is not there yet is added.
      if (!SetFormW(printer, slot.formName, 1, reinterpret_cast<LPBYTE>(&form)) &&
          !AddFormW(printer, 1, reinterpret_cast<LPBYTE>(&form))) {
        // The failure is kept for the result, but the remaining slots and the settings are still
        // tried.
        ok = false;
      }
    }
  }
  // The printer-wide settings are read whole, changed in this copy and stored back, so that
  // entries the dialog does not touch survive. When the read fails, the loop and the store are
  // skipped.
  BYTE* copy = static_cast<BYTE*>(GlobalAlloc(GPTR, DM_SECOND_SIZE));
  const bool read = copy != nullptr && DM_GetUpgradedPrinterSettings(printer, copy, state->model) == 1;
  bool written = read;
  for (int n = 0; written && n < USIZE_SLOTS; ++n) {
    const Slot& slot = s->slots[n];
    if (s->mayWrite) {
      const auto width = static_cast<DM_FEATURE_ID>(USIZE_WIDTH_BASE + n);
      const auto length = static_cast<DM_FEATURE_ID>(USIZE_LENGTH_BASE + n);
      // Each value goes to the sheet's settings through devmode and second, and to the
      // printer-wide copy with a null devmode. The first failure ends the loop and keeps the copy
      // from being stored.
      written = SetNumber(devmode, second, width, static_cast<uint32_t>(slot.width)) &&
                SetNumber(nullptr, copy, width, static_cast<uint32_t>(slot.width)) &&
                SetNumber(devmode, second, length, static_cast<uint32_t>(slot.length)) &&
                SetNumber(nullptr, copy, length, static_cast<uint32_t>(slot.length));
    }
    const auto label = static_cast<DM_FEATURE_ID>(USIZE_LABEL_BASE + n);
    written = written && SetLabel(devmode, second, label, slot.label) && SetLabel(nullptr, copy, label, slot.label);
  }
  if (written) written = STORE_InitPrinterSettings(printer, copy, state->model, TRUE) == 1;
  if (copy != nullptr) GlobalFree(copy);
  ClosePrinter(printer);
  return ok && written;
}

// Changes the dialog only; nothing reaches the printer before Save. Sizes are reset only for a
// user who may write them. The up-down controls and spin go to 0 together, or the next step would
// be compared with an old position.
void Reset(UserSizes* s) {
  s->spin[0] = s->spin[1] = 0;
  s->guard = 0;
  for (int n = 0; n < USIZE_SLOTS; ++n) {
    UTIL_MakeCustomName(n, s->slots[n].label, 33);
    if (s->mayWrite) {
      s->slots[n].width = kDefaultWidth;
      s->slots[n].length = kDefaultLength;
    }
  }
  s->current = 0;
  FillList(s);
  ShowSlot(s);
  ShowRanges(s);
  SendDlgItemMessageW(s->dialog, USIZE_CTRL_WIDTH_SPIN, UDM_SETPOS, 0, 0);
  SendDlgItemMessageW(s->dialog, USIZE_CTRL_LENGTH_SPIN, UDM_SETPOS, 0, 0);
}

// One step of a spin: the typed value (or the stored one) one unit smaller
// (direction 1) or larger, within the limits.
void Step(UserSizes* s, int which, int direction) {
  const int32_t ctrl = which == 0 ? USIZE_CTRL_WIDTH : USIZE_CTRL_LENGTH;
  const int32_t low = which == 0 ? s->minWidth : s->minLength;
  const int32_t high = which == 0 ? s->maxWidth : s->maxLength;
  int32_t& stored = which == 0 ? s->slots[s->current].width : s->slots[s->current].length;
  WCHAR text[32] = {};
  GetDlgItemTextW(s->dialog, ctrl, text, 32);
  int32_t value = PAGE_ParseSizeText(text, s->unit);
  // Text that is no size, such as an empty edit, makes the step start from the stored size.
  if (value < 0) value = Shown(s, stored);
  const int32_t before = value;
  // One step is the last digit of the edit: 210.0 mm goes to 209.9, and 8.27 inches to 8.26.
  value += direction == 1 ? -1 : 1;
  // A step the paper margins leave no room for is told and undone.
  if (!MarginsLeaveRoom(s, which, Stored(s, value, low, high))) {
    WarnId(s, kRefusedByMargins);
    value = before;
  }
  if (value < Shown(s, low)) value = Shown(s, low);
  if (value > Shown(s, high)) value = Shown(s, high);
  // The slot changes at once, but the list is refilled only when SB_ENDSCROLL arrives, not at
  // every step.
  stored = Stored(s, value, low, high);
  WCHAR shown[32] = {};
  PAGE_FormatSizeValue(value, shown, 32, s->unit);
  SetEdit(s, ctrl, shown);
}

// Leaves the label usable, since Save writes labels even without the right to write sizes. Nothing
// enables these controls again, so mayWrite must be known before the call.
void EnableSizes(UserSizes* s) {
  if (s->mayWrite) return;
  for (int32_t id : {USIZE_CTRL_WIDTH, USIZE_CTRL_WIDTH_SPIN, 1275, 1278, USIZE_CTRL_LENGTH, USIZE_CTRL_LENGTH_SPIN,
                     1276, 1279}) {
    EnableWindow(GetDlgItem(s->dialog, id), FALSE);
  }
}

// Can run twice for one dialog: from OK or Cancel and again from WM_DESTROY. By then the property
// is gone, Get gives null and the delete does nothing.
void Free(HWND dialog) {
  delete Get(dialog);
  RemovePropW(dialog, kStateProperty);
}

bool Init(HWND dialog) {
  UI_SHEET_STATE* state = UI_WndGetState(dialog);
  void* devmode = nullptr;
  void* second = nullptr;
  if (state == nullptr || !UI_WndGetDevmodes(dialog, &devmode, &second)) return false;
  auto* s = new UserSizes;
  s->dialog = dialog;
  int32_t options[2] = {};
  UI_GetSheetOptions(state, options);
  s->unit = UI_StateGetDisplayOption(state) != 0 ? 1 : 0;
  s->tenths = options[1];
  s->mayWrite = UI_CanWriteHklm();
  if (!Load(s, state, devmode, second)) {
    // The property is not set yet, so Free could not find this object.
    delete s;
    return false;
  }
  // From here on the dialog procedure finds the state, so notifications sent while the edits are
  // filled already reach Command.
  SetPropW(dialog, kStateProperty, s);
  SendDlgItemMessageW(dialog, USIZE_CTRL_WIDTH, EM_LIMITTEXT, 20, 0);
  SendDlgItemMessageW(dialog, USIZE_CTRL_LENGTH, EM_LIMITTEXT, 20, 0);
  SendDlgItemMessageW(dialog, USIZE_CTRL_LABEL, EM_LIMITTEXT, USIZE_LABEL_BYTES, 0);
  FillList(s);
  ShowSlot(s);
  ShowRanges(s);
  EnableSizes(s);
  return true;
}

bool Ok(UserSizes* s) {
  // The checks stop at the first failure, and each stores its value in the current slot when it
  // passes.
  if (!TakeOrWarn(s, 0) || !TakeOrWarn(s, 1) || !CheckLabel(s)) return false;
  // The dialog stays open so that the user sees the turned size; pressing OK again accepts it.
  if (!CheckOrientation(s, s->current)) {
    ShowSlot(s);
    FillList(s);
    return false;
  }
  UI_SHEET_STATE* state = UI_WndGetState(s->dialog);
  void* devmode = nullptr;
  void* second = nullptr;
  if (state == nullptr || !UI_WndGetDevmodes(s->dialog, &devmode, &second)) return false;
  return Save(s, state, devmode, second);
}

INT_PTR Command(UserSizes* s, HWND dialog, WPARAM wParam) {
  const int32_t id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  switch (id) {
    case USIZE_CTRL_LIST:
      if (code == LBN_SELCHANGE) {
        const int previous = s->current;
        // The slot being left is checked while current still points to it. If it was turned,
        // FillList selects it again and the new pick is dropped.
        if (!CheckOrientation(s, previous)) {
          FillList(s);
          ShowSlot(s);
          return TRUE;
        }
        const LRESULT picked = SendDlgItemMessageW(dialog, USIZE_CTRL_LIST, LB_GETCURSEL, 0, 0);
        // With nothing selected the list answers -1, and current keeps its valid index.
        if (picked >= 0 && picked < USIZE_SLOTS) s->current = static_cast<int>(picked);
        ShowSlot(s);
      }
      return TRUE;
    case USIZE_CTRL_WIDTH:
    case USIZE_CTRL_LENGTH:
      if (code == EN_KILLFOCUS) {
        // This kill-focus comes from a warning box, not from the user; it uses up the guard and
        // skips the check.
        if (s->guard) {
          s->guard = 0;
        } else {
          TakeOrWarn(s, id == USIZE_CTRL_WIDTH ? 0 : 1);
        }
      }
      return TRUE;
    case USIZE_CTRL_LABEL:
      // Typing goes straight into the slot so that the list follows it; the restoring test keeps
      // out the texts SetEdit writes.
      if (code == EN_CHANGE && !s->restoring) {
        if (UI_LimitEditText(GetDlgItem(dialog, id), USIZE_LABEL_BYTES) == 0) {
          GetDlgItemTextW(dialog, id, s->slots[s->current].label, 33);
          FillList(s);
        }
      } else if (code == EN_KILLFOCUS) {
        if (s->guard) {
          s->guard = 0;
        } else {
          CheckLabel(s);
          FillList(s);
        }
      }
      return TRUE;
    case USIZE_CTRL_MM:
    case USIZE_CTRL_INCH:
      if (code == BN_CLICKED) {
        // Only the display changes. The slots stay in tenths of a millimetre, so switching to and
        // fro does not alter them.
        s->unit = id == USIZE_CTRL_INCH ? 1 : 0;
        ShowRanges(s);
        ShowSlot(s);
        FillList(s);
      }
      return TRUE;
    case USIZE_CTRL_RESET:
      // Moving the focus first lets the kill-focus of an edit be handled before the values are
      // reset, not after.
      SetFocus(GetDlgItem(dialog, id));
      Reset(s);
      return TRUE;
    case USIZE_CTRL_OK:
    case IDOK:
      if (Ok(s)) {
        // The state goes before the dialog ends, so messages that still arrive find none and pass
        // to the framework. Nothing may use s after this.
        Free(dialog);
        EndDialog(dialog, USIZE_CTRL_OK);
      }
      return TRUE;
    case USIZE_CTRL_CANCEL:
    case IDCANCEL:
      Free(dialog);
      EndDialog(dialog, id);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

const PAGE_INFO kUserSizesInfo = {USIZE_TEMPLATE, PAGE_UserSizeDlgProc, USIZE_GROUP, UI_NO_ID, 0, nullptr, 0};
const SUB_DIALOG_DATA kUserSizesDialog = {&kUserSizesInfo, 0, 0};
const UI_COMMAND_ACTION USIZE_OPEN_DIALOG = {UI_ACTION_SUB_DIALOG, &kUserSizesDialog};

extern "C" {

// The # keeps the separator's place, because snprintf writes narrow characters and the separator
// is a wide one. 2970 gives 297.0 in millimetres, 805 gives 8.05 in inches. A negative value or a
// short buffer gives 0 with out untouched.
int PAGE_FormatSizeValue(int32_t value, LPWSTR out, int32_t chars, int32_t unit) {
  if (out == nullptr || chars <= 0 || value < 0) return 0;
  char text[32];
  const WCHAR sep = Separator();
  const int n = unit == 0 ? snprintf(text, sizeof text, "%d%c%d", value / 10, '#', value % 10)
                          : snprintf(text, sizeof text, "%d%c%02d", value / 100, '#', value % 100);
  if (n <= 0 || n + 1 > chars) return 0;
  for (int i = 0; i <= n; ++i) out[i] = text[i] == '#' ? sep : static_cast<WCHAR>(text[i]);
  return 1;
}

int32_t PAGE_ParseSizeText(LPCWSTR text, int32_t unit) {
  if (text == nullptr) return -1;
  const WCHAR sep = Separator();
  const int decimals = unit == 0 ? 1 : 2;
  int32_t whole = 0, fraction = 0;
  int wholeDigits = 0, fractionDigits = 0;
  bool afterSeparator = false;
  for (const WCHAR* p = text; *p != 0; ++p) {
    if (*p == sep && !afterSeparator) {
      afterSeparator = true;
    } else if (*p >= u'0' && *p <= u'9') {
      if (afterSeparator) {
        // More decimals than the unit stores are refused, not rounded: 8.275 inches gives -1.
        if (++fractionDigits > decimals) return -1;
        fraction = fraction * 10 + (*p - u'0');
      } else {
        // Five digits keep the result at 9999999 or less, far from overflowing an int32_t.
        if (++wholeDigits > kMostWholeDigits) return -1;
        whole = whole * 10 + (*p - u'0');
      }
    } else {
      return -1;
    }
  }
  if (wholeDigits == 0 && fractionDigits == 0) return -1;
  // Missing decimals are filled with zeros: 8.5 inches has the fraction 5, which becomes 50 and
  // gives 850.
  for (int n = fractionDigits; n < decimals; ++n) fraction *= 10;
  return unit == 0 ? whole * 10 + fraction : whole * 100 + fraction;
}

int PAGE_UserSizeLine(LPCWSTR formName, int32_t width, int32_t length, LPCWSTR label, int32_t unit, int tenths,
                      LPWSTR out, int32_t chars) {
  if (formName == nullptr || out == nullptr || chars <= 0) return 0;
  char w[24], l[24];
  const WCHAR sep = Separator();
  if (unit == 0) {
    // The list cuts to whole millimetres, so 2159 appears as 215 while the edit shows 215.9.
    snprintf(w, sizeof w, "%3d", width / 10);
    snprintf(l, sizeof l, length >= 1000 ? "%3d" : "%2d", length / 10);
  } else {
    for (int k = 0; k < 2; ++k) {
      const int32_t hundredths = static_cast<int32_t>(UTIL_TenthMmToHundredthInch(k == 0 ? width : length));
      WORD whole = 0, fraction = 0;
      UTIL_SplitHundredths(tenths ? TRUE : FALSE, static_cast<WORD>(hundredths), &whole, &fraction);
      snprintf(k == 0 ? w : l, 24, tenths ? "%2d#%d" : "%2d#%02d", whole, fraction);
    }
  }
  std::u16string wide[2];
  for (int k = 0; k < 2; ++k) {
    for (const char* p = k == 0 ? w : l; *p != 0; ++p) wide[k].push_back(*p == '#' ? sep : static_cast<WCHAR>(*p));
  }
  const std::u16string size = Format(unit == 0 ? kMmLine : kInchLine, wide[0].c_str(), wide[1].c_str(), u"");
  // The two tabs match the two tab stops FillList sets.
  const std::u16string line = std::u16string(formName) + u"\t" + size + u"\t" + (label != nullptr ? label : u"");
  // A line that does not fit is not shortened: the result is 0 and out stays as it was.
  if (line.size() + 1 > static_cast<size_t>(chars)) return 0;
  line.copy(out, line.size());
  out[line.size()] = 0;
  return 1;
}

INT_PTR PAGE_UserSizeDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // The framework goes first, since Init then asks it for the window's state and settings and
    // fails without them.
    const INT_PTR answer = UI_RunProcedure(window, message, wParam, lParam, USIZE_GROUP, UI_WND_DIALOG);
    if (!Init(window)) EndDialog(window, -1);
    return answer;
  }
  UserSizes* s = Get(window);
  // While the state exists, commands are answered here alone and do not reach the framework.
  if (s != nullptr && message == WM_COMMAND) return Command(s, window, wParam);
  if (s != nullptr && message == WM_VSCROLL && LOWORD(wParam) == SB_THUMBPOSITION) {
    const int which = reinterpret_cast<HWND>(lParam) == GetDlgItem(window, USIZE_CTRL_LENGTH_SPIN) ? 1 : 0;
    // The position is a signed 16-bit number; without the cast -1 would arrive as 65535.
    const int position = static_cast<int16_t>(HIWORD(wParam));
    // Only the direction is taken from the position. With 3 kept, 4 gives direction 1 and a
    // smaller size, 2 gives 0 and a larger one; position 0 counts as larger in any case.
    Step(s, which, position != 0 && position >= s->spin[which] ? 1 : 0);
    s->spin[which] = position;
    return TRUE;
  }
  if (s != nullptr && message == WM_VSCROLL && LOWORD(wParam) == SB_ENDSCROLL) {
    FillList(s);
    return TRUE;
  }
  // Releases the state when the window goes without OK or Cancel; the framework still gets the
  // message.
  if (message == WM_DESTROY) Free(window);
  return UI_RunProcedure(window, message, wParam, lParam, USIZE_GROUP, UI_WND_DIALOG);
}

}  // extern "C"
