// The favorites dialogs: saving the sheet's settings as a new favorite
// (dialog 929) and editing the list of favorites (dialog 930) with the
// export and import of a favorite's file.
#include "ui/pages/favorites_dialogs.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "core/favorites.h"
#include "core/trace.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ui/framework/command_actions.h"
#include "ui/framework/file_actions.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/list_ctrl.h"
#include "ui/framework/page_helpers.h"
#include "ui/framework/text_helpers.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "ui/itemlogic/item_texts.h"
#include "ui/itemlogic/text_rules.h"
#include "ui/itemlogic/settings_notice.h"
#include "ui/pages/favorites_file.h"
#include "ui/pages/favorites_page.h"
#include "ui/pages/settings_tree.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/winuser.h"

namespace {

// Runs two dialogs over the favorites that a sheet's record holds in memory and the store holds on
// disk. Control messages reach the handlers through the row tables at the end; a handler does its
// own part and passes the rest to the hook behind it with Next. The save dialog writes the sheet's
// settings under a free number and puts the new entry first. The management dialog works on
// ListItem copies: moves, names and comments reach the store at OK, while a deletion or an import
// is stored at once. A favorite's number identifies it in the store, whereas the sheet's selection
// value is a position in the record's entries, so that value has to be worked out again when
// entries move.
constexpr int32_t kCaption = 265;
constexpr int32_t kIdsTextRule = 425;
constexpr int32_t kIdsNameText = 4712;
constexpr int32_t kIdsCommentText = 4713;
constexpr int32_t kIdsHeading = 4714;
constexpr int32_t kIdsFileRefused = 4716;
constexpr int32_t kIdsNameUsed = 4717;
constexpr int32_t kIdsNoRoom = 482;
constexpr int32_t kIdsDelete = 484;
constexpr int32_t kIdsImportCorrected = 4720;
constexpr int32_t kIdsCorrections = 711;
// This and the four ids below name values inside the settings, read and written with DM_GetValue
// and DM_SetValue; they are not string resources like the numbers above.
constexpr uint16_t kSelection = 442;
constexpr uint16_t kOrientation = 7;
constexpr uint16_t kMarginsKept = 387;
constexpr uint16_t kMarginsPerUser = 463;
constexpr uint16_t kProposedName = 375;
// Both limits count bytes in the system code page, not UTF-16 units, so a text can be short enough
// for its edit box and still be refused by TextFits.
constexpr int32_t kNameBytes = 32;
constexpr int32_t kCommentBytes = 255;

// What one line of the management dialog's list carries.
struct ListItem {
  // A line owns its ListItem through the list box's item data. The list box frees nothing itself,
  // so whoever removes a line for good must also delete the item.
  std::u16string name;
  std::u16string comment;
  // Zero marks a preset, which can be moved but not renamed, deleted or exported; any other value
  // marks a user favorite.
  uint32_t flag = 0;
  // The store's number for the favorite. It stays the same when lines move, unlike the line index.
  uint32_t number = 0;
  // Passed to FAV_DrawLine when the line is painted; lines made by an import get it from
  // UserPicture.
  uint16_t presetOption = 0;
};

// Null when the window has no record, so the handlers test the result before they use it.
FAV_SHEET_RECORD* RecordOf(HWND window) { return static_cast<FAV_SHEET_RECORD*>(UI_WndGetFavorites(window)); }

// The entry still belongs to the record's list. Null stands for a missing record, a missing list
// or no entry at the index.
FAV_ENTRY* EntryAt(const FAV_SHEET_RECORD* record, int32_t index) {
  return record != nullptr && record->entries != nullptr ? static_cast<FAV_ENTRY*>(UI_KeyListAt(record->entries, index))
                                                         : nullptr;
}

// The name of a preset favorite of the record, character for character.
bool PresetName(const FAV_SHEET_RECORD* record, const std::u16string& name) {
  // The record is tested in the loop condition, so a null record runs no turn and the answer is
  // false.
  for (int32_t n = 0; record != nullptr && n < UI_KeyListCount(record->entries); ++n) {
    const FAV_ENTRY* entry = EntryAt(record, n);
    // Only entries with flag 0 count: a user favorite of the same name is no obstacle here,
    // because saving replaces it.
    if (entry != nullptr && entry->flag == 0 && name == entry->name) return true;
  }
  return false;
}

// Hands the message to the handler behind this one, or returns 0 when there is none. Handlers that
// do their work first and then call this let the row's own action, such as OK or Cancel, run last;
// returning without it stops that action.
int32_t Next(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
             const void* kindData) {
  UI_CTRL_HANDLER hook = UI_CtxGetHook(context);
  return hook != nullptr ? hook(context, message, wParam, lParam, row, kindData) : 0;
}

std::u16string ItemText(HWND window, int32_t id, int chars) {
  // The buffer has one unit more than `chars` and starts zeroed, so the text ends properly even
  // when the control is empty or missing. Longer text is cut to `chars` units.
  std::vector<WCHAR> text(static_cast<size_t>(chars) + 1, 0);
  GetDlgItemTextW(window, id, text.data(), chars + 1);
  return text.data();
}

std::u16string Resource(int32_t id) {
  // Zeroed so that a string that fails to load comes back empty. Anything beyond 255 characters is
  // cut.
  WCHAR text[256] = {};
  LoadStringW(UTIL_GetResourceModule(), static_cast<UINT>(id), text, 256);
  return text;
}


// Takes ownership of `text` and frees it, so the caller must not use it afterwards. A null text,
// as left when formatting fails, shows nothing.
void Show(HWND owner, LPWSTR text) {
  if (text == nullptr) return;
  UI_ResourceMessageBox(owner, kCaption, nullptr, MB_OK | MB_ICONWARNING, UI_NO_ID, text);
  GlobalFree(text);
}

// A name or comment as the store keeps it: texts of the system code page
// within their byte limits.
bool TextFits(const std::u16string& text, int32_t bytes) {
  char* ansi = nullptr;
  int32_t length = 0;
  // Empty text passes without a conversion; whether an empty name or comment is acceptable is for
  // the callers to decide.
  if (text.empty()) return true;
  // The strict conversion fails for text the code page cannot represent, and that counts as not
  // fitting, so such text is refused instead of being stored altered.
  if (!UI_WideToAnsiStrict(text.c_str(), &ansi, &length) || ansi == nullptr) return false;
  GlobalFree(ansi);
  // For example, 20 characters that take two bytes each make 40 bytes: too long for a name (32)
  // but fine for a comment (255).
  return length <= bytes;
}

// Blanks are spaces and tabs. An empty text is blank too, as nothing other than a blank is found
// in it.
bool Blank(const std::u16string& text) { return text.find_first_not_of(u" \t") == std::u16string::npos; }

// The characters a name may hold (single-byte ranges of strings 9235, 9220
// and 9221, double-byte ranges of 9222); a comment may also hold those of
// 9231.
bool TextAllowed(const std::u16string& text, bool comment, uint32_t flags) {
  // Each list of string ids ends with 0.
  const int32_t names[] = {9235, 9220, 9221, 0};
  const int32_t comments[] = {9235, 9220, 9221, 9231, 0};
  const int32_t doubles[] = {9222, 0};
  uint8_t* single = UI_LoadByteTable(comment ? comments : names);
  uint8_t* dbl = UI_LoadByteTable(doubles);
  // Both tables must load before the text is checked. If either is missing the text is refused,
  // since there is nothing to check it against.
  const bool ok = single != nullptr && dbl != nullptr &&
                  UI_ValidateTextInput(text.c_str(), single, dbl, nullptr, nullptr, flags, 0) != 0;
  // The tables are freed one by one because one may have loaded when the other did not.
  if (single != nullptr) GlobalFree(single);
  if (dbl != nullptr) GlobalFree(dbl);
  return ok;
}

// A name the store can keep and the rules allow; `empty` whether an empty
// name passes (the save dialog refuses it only at Save).
bool NameAllowed(const std::u16string& name, bool empty) {
  if (name.empty()) return empty;
  // Both tests are needed: the first covers length and code page, the second the permitted
  // characters.
  return TextFits(name, kNameBytes) && TextAllowed(name, false, UI_TXT_NO_BLANKS_ONLY);
}

bool CommentAllowed(const std::u16string& comment) {
  return TextFits(comment, kCommentBytes) && TextAllowed(comment, true, UI_TXT_EMPTY_OK);
}

// Whether a box that lost the focus lost it to Cancel (1091): cancelling
// never reports an error.
bool FocusWentToCancel(HWND window) { return GetFocus() == GetDlgItem(window, 1091); }

void RuleMessage(HWND owner, bool name) {
  LPWSTR text = nullptr;
  const std::u16string what = Resource(name ? kIdsNameText : kIdsCommentText);
  if (name) {
    // The limits are written out here and must follow kNameBytes and kCommentBytes. The last
    // number is half the byte limit rounded down: 32 / 2 = 16 for a name and 255 / 2 = 127 for a
    // comment. The 1 and 0 before them reflect that only a comment may be empty.
    UI_FormatResourceString(nullptr, &text, 512, kIdsTextRule, what.c_str(), 1, 32, 32, 16);
  } else {
    UI_FormatResourceString(nullptr, &text, 512, kIdsTextRule, what.c_str(), 0, 255, 255, 127);
  }
  Show(owner, text);
}

void NameUsedMessage(HWND owner, const std::u16string& name) {
  LPWSTR text = nullptr;
  UI_FormatResourceString(nullptr, &text, 512, kIdsNameUsed, Resource(kIdsHeading).c_str(), name.c_str());
  Show(owner, text);
}

// Reads the value first only to learn its type and length, which the write must repeat. False
// means that the id could not be read or that the write was refused.
bool SetNumber(void* devmode, void* second, uint16_t id, uint64_t value) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != DMR_OK) return false;
  slot.u = value;
  return DM_SetValue(id, devmode, second, type, length, &slot) == DMR_OK;
}

// Returns 0 when the value cannot be read, so a caller cannot tell that from a stored 0.
uint64_t Number(const void* devmode, const void* second, uint16_t id) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != DMR_OK) return 0;
  // Keeps just the bytes the value really has: a length of 2 gives the mask 0xFFFF. Eight bytes
  // are returned as they are, because shifting a 64-bit number by 64 is undefined.
  return length < 8 ? slot.u & ((uint64_t{1} << (8 * length)) - 1) : slot.u;
}

// The stored order of favorite numbers, in a vector of capacity + 1 words whose unused tail is
// zero. It needs a valid record.
std::vector<WORD> ReadOrder(const UI_SHEET_STATE* state, const FAV_SHEET_RECORD* record) {
  std::vector<WORD> order(record->capacity + 1, 0);
  // When no order can be read, the list starts with favorite 1 alone.
  if (!STORE_GetFavoriteUserIndex(state->printer, state->model, order.data(), record->capacity)) order.assign(1, 0);
  order.resize(record->capacity + 1, 0);
  return order;
}

// Removes the first occurrence and appends a 0, so the length stays at capacity + 1 as the store
// calls expect. Dropping 1 from {3, 1, 2, 0} gives {3, 2, 0, 0}; a number that is not there
// changes nothing.
void DropNumber(std::vector<WORD>* order, uint32_t number) {
  for (size_t n = 0; n < order->size(); ++n) {
    if ((*order)[n] == number) {
      order->erase(order->begin() + static_cast<std::ptrdiff_t>(n));
      order->push_back(0);
      return;
    }
  }
}

// Accepts null and an entry without a comment, so failure paths can call it on a half-built entry.
void FreeEntry(FAV_ENTRY* entry) {
  if (entry == nullptr) return;
  if (entry->comment != nullptr) GlobalFree(entry->comment);
  GlobalFree(entry);
}

// Builds an entry that the caller owns until a list takes it, to be released with FreeEntry. It
// returns null if either the entry or its comment cannot be allocated.
FAV_ENTRY* NewEntry(const std::u16string& name, const std::u16string& comment, uint32_t flag, uint32_t number,
                    uint16_t presetOption) {
  auto* entry = static_cast<FAV_ENTRY*>(GlobalAlloc(GPTR, sizeof(FAV_ENTRY)));
  if (entry == nullptr) return nullptr;
  // copy writes no terminator; for shorter names the zeroes that GPTR put in the block supply it.
  // Longer names are cut at FAV_ENTRY_NAME_CHARS.
  name.substr(0, FAV_ENTRY_NAME_CHARS).copy(entry->name, FAV_ENTRY_NAME_CHARS);
  entry->comment = UI_CopyText(comment.c_str());
  entry->flag = flag;
  entry->number = number;
  entry->presetOption = presetOption;
  if (entry->comment == nullptr) {
    FreeEntry(entry);
    return nullptr;
  }
  return entry;
}

// The presetOption given to user favorites: the options value that DDD_GetFeatureInfo reports for
// the preset feature, or 0 when the feature cannot be read.
uint16_t UserPicture(DDD_MODEL* model) {
  DWORD options = 0;
  DDD_RECORD* feature = nullptr;
  const BOOL have = DDD_GetFeatureInfo(model, FAV_PRESET_FEATURE, nullptr, &options, nullptr, &feature, nullptr);
  DDD_FreeFeatureInfo(&feature);
  return have ? static_cast<uint16_t>(options) : 0;
}

// The number of the favorite the sheet had chosen when the management
// dialog opened, by dialog: deletions move the entries behind it.
std::map<HWND, uint32_t>& ChosenNumbers() {
  // Shared by the management handlers: FAV_OnList adds the dialog's entry when it opens and erases
  // it at WM_DESTROY; OK and Cancel read it in between. Both fall back to favorite 1 when there is
  // no entry.
  static std::map<HWND, uint32_t> numbers;
  return numbers;
}

// The position of favorite `number` among the record's entries, else that
// of favorite 1, else 0.
int32_t PositionOf(const FAV_SHEET_RECORD* record, uint32_t number) {
  // For entries numbered {3, 1, 5}, number 5 gives 2. A deleted number 4 gives 1, the place of
  // favorite 1.
  int32_t first = 0;
  for (int32_t n = 0; n < UI_KeyListCount(record->entries); ++n) {
    const FAV_ENTRY* entry = EntryAt(record, n);
    if (entry == nullptr) continue;
    if (entry->number == number) return n;
    if (entry->number == 1) first = n;
  }
  return first;
}

// ---- the save dialog's boxes ----

// A text refused as its box lost the focus: the click that took the focus
// does not act, the kept text comes back and the box keeps the focus.
void PutBackRefused(HWND window, int id, LPCWSTR kept) {
  // Recorded for the button handlers, which ask UI_TakeFocusRefusal before acting. Without it, a
  // click on Save that moved the focus out of a bad box would still go on to save.
  UI_NoteFocusRefusal(window);
  SetDlgItemTextW(window, id, kept);
  SetFocus(GetDlgItem(window, id));
}

// The save dialog's name: refused by the rules or as a preset's name. A
// refusal the user caused by leaving the box is said, the record's name put
// back and the box focused; one asked by Save is silent.
bool CheckSaveName(HWND window, bool message) {
  // On success the text is also copied into the record, so the record holds the last accepted name
  // and can restore it after a refusal.
  FAV_SHEET_RECORD* record = RecordOf(window);
  if (record == nullptr) return false;
  // Reads up to 40 characters, more than the 32 allowed, so that an overlong name is seen as too
  // long and refused. Reading just 32 would cut it silently into a valid one.
  const std::u16string name = ItemText(window, FAV_CTRL_SAVE_NAME, 40);
  const bool preset = PresetName(record, name);
  // An empty name passes here, so the user can leave the box without an error; FAV_OnSaveButton
  // turns it down.
  if (preset || !NameAllowed(name, true)) {
    if (message) {
      if (preset) {
        NameUsedMessage(window, name);
      } else {
        RuleMessage(window, true);
      }
      PutBackRefused(window, FAV_CTRL_SAVE_NAME, record->name);
    }
    return false;
  }
  // 33 is the 32 characters of the longest name plus the terminator.
  lstrcpynW(record->name, name.c_str(), 33);
  return true;
}

// The same scheme as CheckSaveName for the comment, without a test for duplicates: comments need
// not be unique and may be empty.
bool CheckSaveComment(HWND window, bool message) {
  FAV_SHEET_RECORD* record = RecordOf(window);
  if (record == nullptr) return false;
  const std::u16string comment = ItemText(window, FAV_CTRL_SAVE_COMMENT, 300);
  if (!CommentAllowed(comment)) {
    if (message) {
      RuleMessage(window, false);
      PutBackRefused(window, FAV_CTRL_SAVE_COMMENT, record->comment);
    }
    return false;
  }
  lstrcpynW(record->comment, comment.c_str(), 257);
  return true;
}

// ---- the management dialog's lines ----

ListItem* LineItem(HWND window, int32_t line) {
  // LB_GETITEMDATA returns LB_ERR for a line that does not exist and 0 for one whose data was not
  // set yet; both become null, so callers need only one test.
  const LRESULT data = SendDlgItemMessageW(window, FAV_CTRL_LIST, LB_GETITEMDATA, static_cast<WPARAM>(line), 0);
  return data == LB_ERR || data == 0 ? nullptr : reinterpret_cast<ListItem*>(data);
}
int32_t LineCount(HWND window) { return static_cast<int32_t>(SendDlgItemMessageW(window, FAV_CTRL_LIST, LB_GETCOUNT, 0, 0)); }
// LB_ERR, which is -1, when no line is selected; callers test for at >= 0 before using it.
int32_t Selected(HWND window) { return static_cast<int32_t>(SendDlgItemMessageW(window, FAV_CTRL_LIST, LB_GETCURSEL, 0, 0)); }

// Inserts at `at`, or appends when `at` is negative. The item data is set on the index the list
// box returns, as that is where the line really went.
void PutLine(HWND window, int32_t at, ListItem* item) {
  const LRESULT line = SendDlgItemMessageW(window, FAV_CTRL_LIST, at < 0 ? LB_ADDSTRING : LB_INSERTSTRING,
                                           static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(item->name.c_str()));
  SendDlgItemMessageW(window, FAV_CTRL_LIST, LB_SETITEMDATA, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(item));
}

void UpdateButtons(HWND window, const FAV_SHEET_RECORD* record) {
  const int32_t at = Selected(window);
  const ListItem* item = at >= 0 ? LineItem(window, at) : nullptr;
  // Renaming, commenting, deleting and exporting need a user favorite, while moving works for
  // presets as well.
  const bool user = item != nullptr && item->flag != 0;
  for (int32_t id : {1704, FAV_CTRL_NAME, 1703, FAV_CTRL_COMMENT, FAV_CTRL_DELETE, FAV_CTRL_EXPORT}) {
    EnableWindow(GetDlgItem(window, id), user);
  }
  EnableWindow(GetDlgItem(window, FAV_CTRL_UP), item != nullptr && at > 0);
  EnableWindow(GetDlgItem(window, FAV_CTRL_DOWN), item != nullptr && at + 1 < LineCount(window));
  EnableWindow(GetDlgItem(window, FAV_CTRL_IMPORT),
               record != nullptr && static_cast<uint32_t>(LineCount(window)) < record->capacity);
}

// Brings the boxes, buttons and settings tree in line with the current selection. Setting the
// selection from code sends no LBN_SELCHANGE, so whoever does that and wants the rest to follow
// must call this.
void ShowSelected(HWND window, const FAV_SHEET_RECORD* record) {
  const int32_t at = Selected(window);
  const ListItem* item = at >= 0 ? LineItem(window, at) : nullptr;
  SetDlgItemTextW(window, FAV_CTRL_NAME, item != nullptr ? item->name.c_str() : u"");
  SetDlgItemTextW(window, FAV_CTRL_COMMENT, item != nullptr ? item->comment.c_str() : u"");
  UpdateButtons(window, record);
  // The chosen favorite's settings as the summary tree.
  UI_SHEET_STATE* state = UI_WndGetState(window);
  void* devmode = nullptr;
  void* second = nullptr;
  // The favorite is read into a scratch buffer, so looking at it does not change the settings of
  // the sheet.
  std::vector<BYTE> settings(DM_FULL_SIZE, 0);
  const bool read = item != nullptr && state != nullptr && record != nullptr &&
                    UI_WndGetDevmodes(window, &devmode, &second) &&
                    STORE_ReadFavorite(state->printer, state->model, devmode, second, item->number, settings.data(),
                                       nullptr, nullptr, nullptr, nullptr, nullptr, record->capacity);
  // When nothing is selected or the favorite cannot be read, the tree gets null settings instead
  // of a half-filled buffer.
  PAGE_ShowSettingsTree(window, read ? settings.data() : nullptr, second, PAGE_CTRL_SETTINGS_TREE,
                        item != nullptr ? item->number : 0);
}

// The name box's text, refused when the store cannot keep it or another
// line has it.
bool CheckNameBox(HWND window, bool message) {
  // Besides checking, this moves the typed name into the selected line, so the button handlers
  // call it before they use item->name. True with no change when no line or a preset is selected,
  // as there is nothing to edit then.
  const int32_t at = Selected(window);
  ListItem* item = at >= 0 ? LineItem(window, at) : nullptr;
  if (item == nullptr || item->flag == 0) return true;
  const std::u16string name = ItemText(window, FAV_CTRL_NAME, 40);
  bool used = false;
  for (int32_t n = 0; n < LineCount(window); ++n) {
    // The selected line is left out of the comparison; otherwise an unchanged name would clash
    // with itself. Presets are compared too.
    if (n != at && LineItem(window, n) != nullptr && LineItem(window, n)->name == name) used = true;
  }
  if (!NameAllowed(name, false) || used) {
    if (message) {
      if (used) {
        NameUsedMessage(window, name);
      } else {
        RuleMessage(window, true);
      }
      PutBackRefused(window, FAV_CTRL_NAME, item->name.c_str());
    }
    return false;
  }
  if (name != item->name) {
    item->name = name;
    // A list box cannot change a line's text in place, so the line is removed and inserted again
    // at the same index. The ListItem survives this and is attached again by PutLine; the
    // selection is lost with the line and has to be set anew.
    SendDlgItemMessageW(window, FAV_CTRL_LIST, LB_DELETESTRING, static_cast<WPARAM>(at), 0);
    PutLine(window, at, item);
    SendDlgItemMessageW(window, FAV_CTRL_LIST, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
  }
  return true;
}

bool CheckCommentBox(HWND window, bool message) {
  const int32_t at = Selected(window);
  ListItem* item = at >= 0 ? LineItem(window, at) : nullptr;
  if (item == nullptr || item->flag == 0) return true;
  const std::u16string comment = ItemText(window, FAV_CTRL_COMMENT, 300);
  if (!CommentAllowed(comment)) {
    if (message) {
      UI_NoteFocusRefusal(window);  // the click that took the focus does not act
      RuleMessage(window, false);
      SetDlgItemTextW(window, FAV_CTRL_COMMENT, item->comment.c_str());
    }
    return false;
  }
  // The line shows only the name, so the new comment needs no change in the list box. It is
  // written to the store at OK.
  item->comment = comment;
  return true;
}

// The settings of the sheet behind the dialog and its special-pages block.
bool SheetSettings(HWND window, void** devmode, void** second, const void** block, DWORD* blockSize) {
  UI_SHEET* sheet = UI_WndGetData(window);
  if (sheet == nullptr || !UI_WndGetDevmodes(window, devmode, second)) return false;
  *block = sheet->current.blockB;
  *blockSize = sheet->current.blockB != nullptr ? sheet->current.blockBSize : 0;
  return true;
}

// The import's chosen file: stored as a new favorite under the lowest
// number no line uses, and added as the last line.
int32_t ImportChosen(UI_HANDLER_CTX* context, LPCWSTR path, int32_t, int32_t) {
  HWND window = context->window;
  UI_SHEET_STATE* state = UI_WndGetState(window);
  FAV_SHEET_RECORD* record = RecordOf(window);
  void* devmode = nullptr;
  void* second = nullptr;
  const void* block = nullptr;
  DWORD blockSize = 0;
  if (state == nullptr || record == nullptr || !SheetSettings(window, &devmode, &second, &block, &blockSize)) return 0;
  // The numbers come from the lines, since those include favorites imported earlier while the
  // dialog was open. The zero fill brings the vector to the capacity + 1 words used for number
  // lists here.
  std::vector<WORD> used;
  for (int32_t n = 0; n < LineCount(window); ++n) {
    if (const ListItem* item = LineItem(window, n)) used.push_back(static_cast<WORD>(item->number));
  }
  used.resize(record->capacity + 1, 0);
  const int free = STORE_FindFreeNumber(used.data(), record->capacity);
  std::vector<BYTE> settings(DM_FULL_SIZE, 0);
  // Room for 32 and 255 characters, each with a terminator.
  WCHAR name[33] = {}, comment[256] = {};
  // The number is tested first, so no import is tried when none is free; both failures give the
  // same message.
  if (free <= 0 || !FAV_ImportSettings(state->printer, state->model, devmode, second, static_cast<DWORD>(free),
                                       record->capacity, path, settings.data(), name, comment)) {
    LPWSTR text = nullptr;
    UI_FormatResourceString(nullptr, &text, 1024, kIdsFileRefused, path);
    Show(window, text);
    return 0;
  }
  // Settings that conflict with each other are corrected as the sheet
  // would correct them, said, and stored over the imported ones.
  int32_t options[2] = {};
  UI_GetSheetOptions(state, options);
  const UI_TEXT_OPTIONS shown{options[0], options[1]};
  // The check runs on the imported settings in the local buffer, not on those of the sheet.
  const EVAL_CTX check{state->model, settings.data(), second, nullptr};
  UI_TEXT_PAIR* texts = nullptr;
  if (UI_BuildItemTexts(nullptr, state->printer, &check, UI_ITEMS_LOADED, 1, -1, kIdsCorrections, &shown, &texts)) {
    if (LPCWSTR corrected = UI_TextPairGet(texts, 0, nullptr)) {
      LPWSTR text = nullptr;
      UI_FormatResourceString(nullptr, &text, 1024, kIdsImportCorrected, Resource(kIdsHeading).c_str(), name,
                              corrected);
      Show(window, text);
      // Only the settings are passed; the null arguments leave out name, comment and the rest,
      // which the import has dealt with.
      if (!STORE_WriteFavorite(state->printer, state->model, static_cast<DWORD>(free), settings.data(), nullptr,
                               nullptr, nullptr, nullptr, nullptr)) {
        UI_TextPairFree(&texts);
        return 0;
      }
    }
    UI_TextPairFree(&texts);
  }
  // Flag 1 makes it a user favorite. The list now owns the item, which lives until the line is
  // deleted or the dialog is destroyed.
  auto* item = new ListItem{name, comment, 1, static_cast<uint32_t>(free), UserPicture(state->model)};
  PutLine(window, -1, item);
  // A name another line has is for the user to change at once.
  for (int32_t n = 0; n + 1 < LineCount(window); ++n) {
    if (LineItem(window, n) != nullptr && LineItem(window, n)->name == item->name) {
      NameUsedMessage(window, item->name);
      // Selecting the new line and filling the boxes from it lets CheckNameBox work on that line,
      // where it refuses the name as long as another line has it.
      SendDlgItemMessageW(window, FAV_CTRL_LIST, LB_SETCURSEL, static_cast<WPARAM>(LineCount(window) - 1), 0);
      ShowSelected(window, record);
      SetFocus(GetDlgItem(window, FAV_CTRL_NAME));
      return 1;
    }
  }
  UpdateButtons(window, record);
  return 1;
}

// The export's chosen file: the selected favorite with the boxes' name and
// comment, and the sheet's special-pages settings.
int32_t ExportChosen(UI_HANDLER_CTX* context, LPCWSTR path, int32_t, int32_t) {
  HWND window = context->window;
  UI_SHEET_STATE* state = UI_WndGetState(window);
  FAV_SHEET_RECORD* record = RecordOf(window);
  const int32_t at = Selected(window);
  const ListItem* item = at >= 0 ? LineItem(window, at) : nullptr;
  void* devmode = nullptr;
  void* second = nullptr;
  const void* block = nullptr;
  DWORD blockSize = 0;
  if (state == nullptr || record == nullptr || item == nullptr ||
      !SheetSettings(window, &devmode, &second, &block, &blockSize)) {
    return 0;
  }
  // The settings come from the store, not from the sheet; the sheet supplies only the
  // special-pages block and the context for reading.
  std::vector<BYTE> favorite(DM_FULL_SIZE, 0);
  // Taken from the boxes because a typed name or comment is not in the store until OK.
  const std::u16string name = ItemText(window, FAV_CTRL_NAME, 32);
  const std::u16string comment = ItemText(window, FAV_CTRL_COMMENT, 255);
  if (!STORE_ReadFavorite(state->printer, state->model, devmode, second, item->number, favorite.data(), nullptr,
                          nullptr, nullptr, nullptr, nullptr, record->capacity) ||
      !FAV_ExportSettings(state->printer, state->model, devmode, second, item->number, favorite.data(), name.c_str(),
                          comment.c_str(), block, blockSize, record->capacity, path)) {
    // A failed export is said, not passed over: what was written may be
    // only part of the favorite.
    LPWSTR text = nullptr;
    UI_FormatResourceString(nullptr, &text, 1024, kIdsFileRefused, path);
    Show(window, text);
  }
  return 1;
}

// Describes the file dialog for the import; ImportChosen is called with the path that the user
// picks.
const FILE_ACTION_DATA kImportFile = {4707, 4708, 1, 0, UI_NO_ID, UI_FOLDER_SHARED_DOCUMENTS, 4709, -1, 4711, 0,
                                      128, 128, 256, kIdsFileRefused, 0, ImportChosen, 0, 0, 0, 0,
                                      UI_TEXT_RULE{}, UI_TEXT_RULE{}};
// Differs from the import mainly in naming kProposedName, the value from which the dialog takes
// its suggested file name, and in its callback.
const FILE_ACTION_DATA kExportFile = {4707, 4708, 1, kProposedName, UI_NO_ID, UI_FOLDER_SHARED_DOCUMENTS, 4710, -1,
                                      4711, 0, 128, 128, 256, 0, 0, ExportChosen, 0, 0, 0, 0,
                                      UI_TEXT_RULE{}, UI_TEXT_RULE{}};
const UI_COMMAND_ACTION kImportAction = {UI_ACTION_OPEN_FILE, &kImportFile};
const UI_COMMAND_ACTION kExportAction = {UI_ACTION_SAVE_FILE, &kExportFile};

void SetText(UI_HANDLER_CTX* context, uint16_t id, const std::u16string& text) {
  void* devmode = nullptr;
  void* second = nullptr;
  if (!UI_WndGetDevmodes(context->window, &devmode, &second)) return;
  DM_VALUE_SLOT slot{};
  // The slot only points to the caller's text, which must stay alive during the call.
  slot.p = text.c_str();
  // The length is in bytes and includes the terminator: "abc" gives (3 + 1) * 2 = 8.
  DM_SetValue(id, devmode, second, DMT_TEXT, static_cast<uint32_t>((text.size() + 1) * 2), &slot);
}

}  // namespace

extern "C" {

// ---- save dialog ----

int32_t FAV_OnSaveNameCombo(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                            const CTRL_DESC* row, const void* kindData) {
  HWND window = context->window;
  FAV_SHEET_RECORD* record = RecordOf(window);
  if (message == WM_INITDIALOG && record != nullptr) {
    for (int32_t n = 0; n < UI_KeyListCount(record->entries); ++n) {
      const FAV_ENTRY* entry = EntryAt(record, n);
      // Only user favorites are offered, since picking one means replacing it and a preset cannot
      // be replaced.
      if (entry != nullptr && entry->flag != 0) {
        SendDlgItemMessageW(window, FAV_CTRL_SAVE_NAME, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry->name));
      }
    }
    UI_SetComboMinVisible(window, FAV_CTRL_SAVE_NAME);
    // This limit counts characters, so text with double-byte characters can still exceed the byte
    // limit; the checks on leaving the box and at Save catch that.
    SendDlgItemMessageW(window, FAV_CTRL_SAVE_NAME, CB_LIMITTEXT, kNameBytes, 0);
    SetDlgItemTextW(window, FAV_CTRL_SAVE_NAME, record->name);
    return 0;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_EDITCHANGE) {
    HWND combo = GetDlgItem(window, FAV_CTRL_SAVE_NAME);
    UI_LimitEditText(combo, kNameBytes);
  }
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_KILLFOCUS) {
    // The result is not needed here: a refusal has already been reported and undone by the check
    // itself.
    if (!FocusWentToCancel(window)) CheckSaveName(window, true);
    return 0;
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t FAV_OnSaveCommentEdit(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData) {
  HWND window = context->window;
  FAV_SHEET_RECORD* record = RecordOf(window);
  if (message == WM_INITDIALOG && record != nullptr) {
    SendDlgItemMessageW(window, FAV_CTRL_SAVE_COMMENT, EM_LIMITTEXT, kCommentBytes, 0);
    SetDlgItemTextW(window, FAV_CTRL_SAVE_COMMENT, record->comment);
    return 0;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
    UI_LimitEditText(GetDlgItem(window, FAV_CTRL_SAVE_COMMENT), kCommentBytes);
  }
  if (message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS) {
    if (!FocusWentToCancel(window)) CheckSaveComment(window, true);
    return 0;
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t FAV_OnSaveButton(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                         const CTRL_DESC* row, const void* kindData) {
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return Next(context, message, wParam, lParam, row, kindData);
  HWND window = context->window;
  // Losing the focus comes before the click. If the user types a preset's name and clicks Save,
  // the box reports it and notes the refusal first; the click then finds the note and ends here,
  // so there is no second message and no save.
  if (UI_TakeFocusRefusal(window)) return 0;
  UI_SHEET_STATE* state = UI_WndGetState(window);
  FAV_SHEET_RECORD* record = RecordOf(window);
  void* devmode = nullptr;
  void* second = nullptr;
  const void* block = nullptr;
  DWORD blockSize = 0;
  if (state == nullptr || record == nullptr || !SheetSettings(window, &devmode, &second, &block, &blockSize)) return 0;
  // Every box checks itself (silently: leaving a box has said what is
  // wrong); then the name must be more than blanks.
  if (!CheckSaveName(window, false) || !CheckSaveComment(window, false)) {
    SetFocus(GetDlgItem(window, FAV_CTRL_SAVE_COMMENT));
    return 0;
  }
  const std::u16string name = ItemText(window, FAV_CTRL_SAVE_NAME, 40);
  const std::u16string comment = ItemText(window, FAV_CTRL_SAVE_COMMENT, 300);
  if (name.empty() || Blank(name)) {
    RuleMessage(window, true);
    SetFocus(GetDlgItem(window, FAV_CTRL_SAVE_NAME));
    return 0;
  }
  // The order is changed in this copy first and written back only after a number has been found.
  std::vector<WORD> order = ReadOrder(state, record);
  // A preset keeps its name; a user favorite of the name is replaced.
  for (int32_t n = 0; n < UI_KeyListCount(record->entries); ++n) {
    FAV_ENTRY* entry = EntryAt(record, n);
    if (entry == nullptr || name != entry->name) continue;
    if (entry->flag == 0) {
      NameUsedMessage(window, name);
      SetFocus(GetDlgItem(window, FAV_CTRL_SAVE_NAME));
      return 0;
    }
    // Dropping the number makes it free again, so the replaced favorite does not use up a number.
    DropNumber(&order, entry->number);
    UI_KeyListRemoveAt(record->entries, n);
    FreeEntry(entry);
    // The loop must stop here, as the removal has shifted the entries behind n and `entry` is
    // gone.
    break;
  }
  // Tested after the replacement, so a full list still accepts a save under an existing user name:
  // with a capacity of 10 and 10 entries, the removal leaves 9 and the save goes on.
  if (static_cast<uint32_t>(UI_KeyListCount(record->entries)) >= record->capacity) {
    LPWSTR text = nullptr;
    UI_FormatResourceString(nullptr, &text, 512, kIdsNoRoom, Resource(kIdsHeading).c_str(),
                            static_cast<int>(record->capacity));
    Show(window, text);
    return 0;
  }
  const int number = STORE_FindFreeNumber(order.data(), record->capacity);
  if (number <= 0) return 0;
  // The newest favorite goes first. With a capacity of 5, {2, 1, 0, 0, 0, 0} and number 3 become
  // {3, 2, 1, 0, 0, 0} once the resize has cut off the extra word.
  order.insert(order.begin(), static_cast<WORD>(number));
  order.resize(record->capacity + 1, 0);
  const DWORD flag = 1;
  // The order is written first; if that fails, the favorite's data are not written at all.
  if (!STORE_SetFavoriteUserIndex(state->printer, state->model, order.data(), record->capacity) ||
      !STORE_WriteFavorite(state->printer, state->model, static_cast<DWORD>(number), devmode, name.c_str(),
                           comment.c_str(), &flag, block, &blockSize)) {
    return 0;
  }
  if (Number(devmode, second, kMarginsKept) == 1) {
    // An orientation value of 2 is saved as 2, any other as 1.
    const int margins = Number(devmode, second, kOrientation) == 2 ? 2 : 1;
    STORE_SaveFavoriteMargins(state->printer, state->model, Number(devmode, second, kMarginsPerUser) != 0,
                              static_cast<DWORD>(number), margins);
  } else {
    // Numbers are used again, so margins kept for an earlier favorite of this number must not
    // carry over to the new one.
    STORE_DeleteFavoriteMargins(state->printer, state->model, static_cast<DWORD>(number));
  }
  FAV_ENTRY* entry = NewEntry(name, comment, 1, static_cast<uint32_t>(number), UserPicture(state->model));
  // Position 0 matches the front of the stored order. FreeEntry also covers the case in which no
  // entry was made.
  if (entry == nullptr || !UI_KeyListInsertAt(record->entries, 0, 0, UI_KEY_ANY, entry)) {
    FreeEntry(entry);
    return 0;
  }
  record->modified = 0;
  // The new favorite is at position 0, so the sheet now has it selected. This must come before
  // Next, which runs the OK action.
  SetNumber(devmode, second, kSelection, 0);
  return Next(context, message, wParam, lParam, row, kindData);
}

// ---- management dialog ----

int32_t FAV_OnList(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                   const void* kindData) {
  HWND window = context->window;
  FAV_SHEET_RECORD* record = RecordOf(window);
  if (message == WM_INITDIALOG && record != nullptr) {
    void* devmode = nullptr;
    void* second = nullptr;
    if (UI_WndGetDevmodes(window, &devmode, &second)) {
      // The selection value is a position, which a deletion could shift, so the favorite's number
      // is remembered instead.
      const FAV_ENTRY* chosen = EntryAt(record, static_cast<int32_t>(Number(devmode, second, kSelection)));
      ChosenNumbers()[window] = chosen != nullptr ? chosen->number : 1;
    }
    for (int32_t n = 0; n < UI_KeyListCount(record->entries); ++n) {
      const FAV_ENTRY* entry = EntryAt(record, n);
      if (entry == nullptr) continue;
      // Each line gets its own copy of the entry, so typing and moving leave the record untouched
      // and Cancel can simply drop them.
      PutLine(window, -1, new ListItem{entry->name, entry->comment != nullptr ? entry->comment : u"", entry->flag,
                                       entry->number, entry->presetOption});
    }
    // The selection must be set before ShowSelected, which reads it to fill the boxes and the
    // tree.
    SendDlgItemMessageW(window, FAV_CTRL_LIST, LB_SETCURSEL, static_cast<WPARAM>(record->dialogIndex), 0);
    SendDlgItemMessageW(window, FAV_CTRL_NAME, EM_LIMITTEXT, kNameBytes, 0);
    SendDlgItemMessageW(window, FAV_CTRL_COMMENT, EM_LIMITTEXT, kCommentBytes, 0);
    ShowSelected(window, record);
    return 0;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == LBN_SELCHANGE) {
    ShowSelected(window, record);
    return 0;
  }
  if (message == WM_DRAWITEM) {
    auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    UI_SHEET_STATE* state = UI_WndGetState(window);
    // An itemID of -1 means that the list box is empty and there is no line to paint.
    if (draw == nullptr || draw->itemID == static_cast<UINT>(-1) || state == nullptr) return 0;
    const auto* item = reinterpret_cast<const ListItem*>(draw->itemData);
    if (item != nullptr) FAV_DrawLine(context, draw, row, state->model, item->presetOption, item->name.c_str());
    return 0;
  }
  if (message == WM_DESTROY) {
    ChosenNumbers().erase(window);
    // A window gets WM_DESTROY before its children are destroyed, so the list box can still hand
    // out its items. Emptying it afterwards leaves no line pointing to a deleted item.
    for (int32_t n = 0; n < LineCount(window); ++n) delete LineItem(window, n);
    SendDlgItemMessageW(window, FAV_CTRL_LIST, LB_RESETCONTENT, 0, 0);
    return 0;
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t FAV_OnNameEdit(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                       const void* kindData) {
  if (message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS) {
    // Leaving for Cancel never reports an error.
    if (!FocusWentToCancel(context->window)) CheckNameBox(context->window, true);
    return 0;
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t FAV_OnCommentEdit(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                          const CTRL_DESC* row, const void* kindData) {
  if (message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS) {
    if (!FocusWentToCancel(context->window)) CheckCommentBox(context->window, true);
    return 0;
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t FAV_OnMoveButton(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                         const CTRL_DESC* row, const void* kindData) {
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return Next(context, message, wParam, lParam, row, kindData);
  HWND window = context->window;
  if (UI_TakeFocusRefusal(window)) return 0;
  // The check also takes over a name that was typed but not yet stored in the line, so the line
  // moves under its new name.
  if (!CheckNameBox(window, false)) {
    SetFocus(GetDlgItem(window, FAV_CTRL_COMMENT));
    return 0;
  }
  const int32_t at = Selected(window);
  // One handler serves both buttons and tells them apart by the row's control id.
  const int32_t to = at + (row->ctrlId == FAV_CTRL_UP ? -1 : 1);
  ListItem* item = at >= 0 ? LineItem(window, at) : nullptr;
  if (item == nullptr || to < 0 || to >= LineCount(window)) return 0;
  SendDlgItemMessageW(window, FAV_CTRL_LIST, LB_DELETESTRING, static_cast<WPARAM>(at), 0);
  PutLine(window, to, item);
  SendDlgItemMessageW(window, FAV_CTRL_LIST, LB_SETCURSEL, static_cast<WPARAM>(to), 0);
  UpdateButtons(window, RecordOf(window));
  // UpdateButtons has just disabled the button that was pressed if the line reached an end, and a
  // disabled button is no place for the keyboard focus, so it goes to the opposite one. A move
  // needs two lines, so at most one of these two conditions holds.
  if (to == 0) SetFocus(GetDlgItem(window, FAV_CTRL_DOWN));
  if (to + 1 == LineCount(window)) SetFocus(GetDlgItem(window, FAV_CTRL_UP));
  return 0;
}

int32_t FAV_OnImportButton(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const void* kindData) {
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return Next(context, message, wParam, lParam, row, kindData);
  if (UI_TakeFocusRefusal(context->window) || !CheckNameBox(context->window, false)) return 0;
  // The row has no kind data of its own, so the import action is passed in its place; it leads to
  // ImportChosen.
  return UI_CommandAction(context, message, wParam, lParam, row, &kImportAction);
}

int32_t FAV_OnExportButton(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const void* kindData) {
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return Next(context, message, wParam, lParam, row, kindData);
  HWND window = context->window;
  const int32_t at = Selected(window);
  const ListItem* item = at >= 0 ? LineItem(window, at) : nullptr;
  // `item` stays valid through the check: a rename changes the same ListItem, so the name used
  // below is the one typed.
  if (UI_TakeFocusRefusal(window) || item == nullptr || !CheckNameBox(window, false)) return 0;
  // The proposed file name is the favorite's name without the characters
  // a file name cannot hold.
  WCHAR proposed[33] = {};
  // At most 32 of the 33 zeroed units are filled, which leaves the terminator in place.
  item->name.substr(0, 32).copy(proposed, 32);
  // A favorite called "A/B: draft" is proposed as "AB draft".
  UI_RemoveChars(proposed, u"\\/:,;*?\"<>|");
  SetText(context, kProposedName, proposed);
  const int32_t result = UI_CommandAction(context, message, wParam, lParam, row, &kExportAction);
  // The proposed name travels as a value in the sheet's settings, so it is cleared once the file
  // dialog is done, whatever the result.
  SetText(context, kProposedName, u"");
  return result;
}

int32_t FAV_OnManageOk(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                       const void* kindData) {
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return Next(context, message, wParam, lParam, row, kindData);
  HWND window = context->window;
  if (UI_TakeFocusRefusal(window)) return 0;
  UI_SHEET_STATE* state = UI_WndGetState(window);
  FAV_SHEET_RECORD* record = RecordOf(window);
  void* devmode = nullptr;
  void* second = nullptr;
  if (state == nullptr || record == nullptr || !UI_WndGetDevmodes(window, &devmode, &second)) return 0;
  // The edits in the boxes may not have reached the line yet; these calls store them there before
  // the loop reads the lines.
  if (!CheckNameBox(window, false) || !CheckCommentBox(window, false)) {
    SetFocus(GetDlgItem(window, FAV_CTRL_COMMENT));
    return 0;
  }
  // The chosen favorite keeps its place in the new order; a deleted one
  // gives it to favorite 1.
  const uint32_t chosenNumber = ChosenNumbers().count(window) != 0 ? ChosenNumbers()[window] : 1;
  int32_t firstLine = 0;
  std::vector<WORD> order;
  int32_t selection = 0;
  // The new list is built apart from the record's list, which stays in use until the store has
  // accepted the order.
  KEYED_LIST* entries = UI_KeyListCreate();
  if (entries == nullptr) return 0;
  for (int32_t n = 0; n < LineCount(window); ++n) {
    const ListItem* item = LineItem(window, n);
    if (item == nullptr) continue;
    // Presets have no editable name or comment, so only user favorites are written. The null
    // settings argument means that just the two texts are supplied.
    if (item->flag != 0 &&
        !STORE_WriteFavorite(state->printer, state->model, item->number, nullptr, item->name.c_str(),
                             item->comment.c_str(), nullptr, nullptr, nullptr)) {
      UI_KeyListDestroy(&entries);
      return 0;
    }
    if (item->number == 1) firstLine = n;
    if (item->number == chosenNumber) selection = n + 1;
    // The order of the lines becomes the stored order, presets included.
    order.push_back(static_cast<WORD>(item->number));
    if (FAV_ENTRY* entry = NewEntry(item->name, item->comment, item->flag, item->number, item->presetOption)) {
      UI_KeyListPush(entries, 0, UI_KEY_ANY, entry);
    }
  }
  order.resize(record->capacity + 1, 0);
  if (!STORE_SetFavoriteUserIndex(state->printer, state->model, order.data(), record->capacity)) {
    UI_KeyListDestroy(&entries);
    return 0;
  }
  // The entries are separate allocations and are freed before the list that leads to them is
  // destroyed.
  for (int32_t n = 0; n < UI_KeyListCount(record->entries); ++n) FreeEntry(EntryAt(record, n));
  UI_KeyListDestroy(&record->entries);
  record->entries = entries;
  SetNumber(devmode, second, kSelection, static_cast<uint64_t>(selection > 0 ? selection - 1 : firstLine));
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t FAV_OnDeleteButton(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const void* kindData) {
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return Next(context, message, wParam, lParam, row, kindData);
  HWND window = context->window;
  if (UI_TakeFocusRefusal(window)) return 0;
  UI_SHEET_STATE* state = UI_WndGetState(window);
  FAV_SHEET_RECORD* record = RecordOf(window);
  const int32_t at = Selected(window);
  ListItem* item = at >= 0 ? LineItem(window, at) : nullptr;
  if (state == nullptr || record == nullptr || item == nullptr || item->flag == 0) return 0;
  LPWSTR text = nullptr;
  UI_FormatResourceString(nullptr, &text, 512, kIdsDelete, item->name.c_str());
  // Without a text there is no question to ask, and this counts as Cancel: nothing is deleted
  // unconfirmed.
  const int answer = text != nullptr ? UI_ResourceMessageBox(window, kCaption, nullptr, MB_OKCANCEL | MB_ICONINFORMATION,
                                                              UI_NO_ID, text)
                                     : IDCANCEL;
  if (text != nullptr) GlobalFree(text);
  if (answer != IDOK) return 0;
  // The deletion is stored at once: the number leaves the order; the
  // favorite's data stay until the number is used again.
  std::vector<WORD> order = ReadOrder(state, record);
  DropNumber(&order, item->number);
  if (!STORE_SetFavoriteUserIndex(state->printer, state->model, order.data(), record->capacity)) return 0;
  // The record loses the entry too, because the deletion holds even if the dialog is then
  // cancelled.
  for (int32_t n = 0; n < UI_KeyListCount(record->entries); ++n) {
    FAV_ENTRY* entry = EntryAt(record, n);
    if (entry != nullptr && entry->number == item->number) {
      UI_KeyListRemoveAt(record->entries, n);
      FreeEntry(entry);
      break;
    }
  }
  SendDlgItemMessageW(window, FAV_CTRL_LIST, LB_DELETESTRING, static_cast<WPARAM>(at), 0);
  // Removing the line does not free its item. It is deleted only now because its number was needed
  // above.
  delete item;
  // The selection goes to the line of favorite 1, or to the first line if there is none.
  int32_t first = 0;
  for (int32_t n = 0; n < LineCount(window); ++n) {
    if (LineItem(window, n) != nullptr && LineItem(window, n)->number == 1) first = n;
  }
  SendDlgItemMessageW(window, FAV_CTRL_LIST, LB_SETCURSEL, static_cast<WPARAM>(first), 0);
  // The line now selected may be a preset, for which ShowSelected disables the Delete button, so
  // the focus leaves that button first.
  SetFocus(GetDlgItem(window, FAV_CTRL_LIST));
  ShowSelected(window, record);
  return 0;
}

int32_t FAV_OnSaveCancel(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                         const CTRL_DESC* row, const void* kindData) {
  // The boxes see the focus go to Cancel: no check reports an error.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) SetFocus(GetDlgItem(context->window, 1091));
  return Next(context, message, wParam, lParam, row, kindData);
}

int32_t FAV_OnManageCancel(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const void* kindData) {
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return Next(context, message, wParam, lParam, row, kindData);
  HWND window = context->window;
  SetFocus(GetDlgItem(window, 1091));
  // Cancel puts the settings the dialog was opened with back; deletions and
  // imports are stored and stay, so the sheet's choice then follows the
  // entries as they are now, by the chosen favorite's number (a deleted one
  // gives its place to favorite 1). Names and order typed are dropped.
  const int32_t result = Next(context, message, wParam, lParam, row, kindData);
  FAV_SHEET_RECORD* record = RecordOf(window);
  void* devmode = nullptr;
  void* second = nullptr;
  if (record != nullptr && UI_WndGetDevmodes(window, &devmode, &second)) {
    // The remembered number is still there, as it is erased only when the window is destroyed.
    const uint32_t chosen = ChosenNumbers().count(window) != 0 ? ChosenNumbers()[window] : 1;
    const auto position = static_cast<uint64_t>(PositionOf(record, chosen));
    // Written only when it differs. If favorite 5 was at position 3 and an entry before it was
    // deleted, the restored 3 becomes 2.
    if (Number(devmode, second, kSelection) != position) SetNumber(devmode, second, kSelection, position);
  }
  return result;
}

// Both dialog procedures only name their group; the rows that FAV_DialogGroup returns for it
// decide which handler gets a message.
INT_PTR FAV_SaveDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, FAV_GROUP_SAVE, UI_WND_DIALOG);
}

INT_PTR FAV_ManageDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, FAV_GROUP_MANAGE, UI_WND_DIALOG);
}

}  // extern "C"

namespace {

const UI_COMMAND_ACTION kOk = {UI_ACTION_OK, nullptr};
const UI_COMMAND_ACTION kCancel = {UI_ACTION_CANCEL, nullptr};
const int16_t kKeepEnabled = UI_ROW_KEEP_ENABLED;
// One row per control, with its handler and the action behind it. 1092 carries the OK action; 1091
// and IDCANCEL share a handler, so both ways of cancelling behave alike.
const CTRL_DESC kSaveRows[] = {
    {FAV_CTRL_SAVE_NAME, 0, nullptr, UI_KIND_NONE, FAV_OnSaveNameCombo, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {FAV_CTRL_SAVE_COMMENT, 0, nullptr, UI_KIND_NONE, FAV_OnSaveCommentEdit, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1092, 0, nullptr, UI_KIND_GENERIC, FAV_OnSaveButton, &kOk, UI_NO_ID, UI_NO_ID, &kKeepEnabled},
    {1091, 0, nullptr, UI_KIND_GENERIC, FAV_OnSaveCancel, &kCancel, UI_NO_ID, UI_NO_ID, &kKeepEnabled},
    {IDCANCEL, 0, nullptr, UI_KIND_GENERIC, FAV_OnSaveCancel, &kCancel, UI_NO_ID, UI_NO_ID, &kKeepEnabled},
};
// The edit, list and command buttons have no action of their own, so their handlers do all the
// work; OK and Cancel carry actions that are reached through Next.
const CTRL_DESC kManageRows[] = {
    {FAV_CTRL_LIST, 0, nullptr, UI_KIND_NONE, FAV_OnList, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {FAV_CTRL_NAME, 0, nullptr, UI_KIND_NONE, FAV_OnNameEdit, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {FAV_CTRL_COMMENT, 0, nullptr, UI_KIND_NONE, FAV_OnCommentEdit, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {FAV_CTRL_UP, 0, nullptr, UI_KIND_NONE, FAV_OnMoveButton, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {FAV_CTRL_DOWN, 0, nullptr, UI_KIND_NONE, FAV_OnMoveButton, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {FAV_CTRL_DELETE, 0, nullptr, UI_KIND_NONE, FAV_OnDeleteButton, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {FAV_CTRL_IMPORT, 0, nullptr, UI_KIND_NONE, FAV_OnImportButton, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {FAV_CTRL_EXPORT, 0, nullptr, UI_KIND_NONE, FAV_OnExportButton, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1092, 0, nullptr, UI_KIND_GENERIC, FAV_OnManageOk, &kOk, UI_NO_ID, UI_NO_ID, &kKeepEnabled},
    {1091, 0, nullptr, UI_KIND_GENERIC, FAV_OnManageCancel, &kCancel, UI_NO_ID, UI_NO_ID, &kKeepEnabled},
    {IDCANCEL, 0, nullptr, UI_KIND_GENERIC, FAV_OnManageCancel, &kCancel, UI_NO_ID, UI_NO_ID, &kKeepEnabled},
};
const int32_t kNoHelp[] = {0};
// The row count is computed from the array, so a row can be added without changing a number here.
const CTRL_GROUP kSaveGroup = {kSaveRows, static_cast<int32_t>(sizeof(kSaveRows) / sizeof(kSaveRows[0])), 92030,
                               kNoHelp, nullptr, 0};
const CTRL_GROUP kManageGroup = {kManageRows, static_cast<int32_t>(sizeof(kManageRows) / sizeof(kManageRows[0])),
                                 93100, kNoHelp, nullptr, 0};

}  // namespace

// Gives the table for one of the two dialogs, or null for any other group number. The tables are
// constants and must not be freed.
extern "C" const CTRL_GROUP* FAV_DialogGroup(int32_t number) {
  return number == FAV_GROUP_SAVE ? &kSaveGroup : number == FAV_GROUP_MANAGE ? &kManageGroup : nullptr;
}
