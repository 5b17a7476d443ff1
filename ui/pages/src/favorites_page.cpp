// The favorites list of pages 1 and 2: loading (presets made again when the
// settings version grows, presets gone from the description dropped),
// filling the drop-down list, applying the chosen favorite, the modified
// mark, and the save, edit and defaults buttons.
#include "ui/pages/favorites_page.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "core/favorites.h"
#include "core/item_lists.h"
#include "core/trace.h"
#include "core/user_store.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ui/framework/host_window.h"
#include "ui/framework/kinds.h"
#include "ui/framework/list_ctrl.h"
#include "ui/framework/passes.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/tooltips.h"
#include "ui/framework/window_record.h"
#include "ui/itemlogic/item_texts.h"
#include "ui/itemlogic/settings_notice.h"
#include "ui/itemlogic/text_rules.h"
#include "ui/framework/command_actions.h"
#include "ui/pages/favorites_dialogs.h"
#include "ui/pages/stamps.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/prsht.h"
#include "win/registry.h"
#include "win/winuser.h"

namespace {

// The value of this feature is a zero-based position in record->entries, not a favorite number.
// IndexOfNumber turns a number into such a position.
constexpr uint16_t kSelection = 442;
constexpr uint16_t kVersion = 258;
constexpr uint16_t kDeviceName = 1;
constexpr uint16_t kKeptFlag = 1339;
constexpr int32_t kIdsModified = 4715;
// The message of a favorite the whole-settings check corrected: its
// heading, and the body for the user's own favorite and for a preset.
constexpr int32_t kIdsCorrectedHeading = 4714;
// The two bodies take different arguments: CheckAppliedSettings passes the favorite's name a
// second time for the user's own favorite, but once for a preset. A change to either text must
// keep to its argument list.
constexpr int32_t kIdsCorrectedUser = 4718;
constexpr int32_t kIdsCorrectedPreset = 4719;
// The list of corrections ("The following settings were changed: ...").
constexpr int32_t kIdsCorrections = 711;
constexpr int32_t kList = 1013;
// Values under this key are binary and of fixed size: one byte for SelPosition, two for
// DriverVersion. ReadByteValue rejects another size, so a change of width makes values already
// stored count as missing.
constexpr LPCWSTR kFavoriteKey = u"Favorite";
constexpr LPCWSTR kSelPosition = u"SelPosition";
constexpr LPCWSTR kDriverVersion = u"DriverVersion";
// The font features a favorite never changes while the fonts are locked.
constexpr uint16_t kFontFeatures[] = {1296, 1297, 1298, 1299, 1300, 1301, 351, 352, 353,
                                      354,  355,  356,  358,  359,  360,  361,  373};
// Only the value 1 locks the fonts; an unreadable feature gives -1 from Number and leaves them
// unlocked.
constexpr uint16_t kFontLock = 5138;

UI_SHEET_STATE* StateOf(HWND window) { return UI_WndGetState(window); }

// Reads a numeric feature of one, two or four bytes. The result is 64 bits wide so that -1 can
// mean "not readable" without clashing with a real value: a four-byte 0xFFFFFFFF comes back as
// 4294967295. Callers that use the result as a position must test for the negative case.
int64_t Number(const void* devmode, const void* second, uint16_t id) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != DMR_OK) return -1;
  return length == 1 ? slot.b[0] : length == 2 ? static_cast<int64_t>(slot.u & 0xFFFF) : static_cast<int64_t>(slot.u & 0xFFFFFFFFu);
}
// The feature is read first merely to learn its type and length, which DM_SetValue needs. A
// feature that cannot be read therefore cannot be set, and the result is false.
bool SetNumber(void* devmode, void* second, uint16_t id, uint64_t value) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != DMR_OK) return false;
  slot.u = value;
  return DM_SetValue(id, devmode, second, type, length, &slot) == DMR_OK;
}

// Copies one feature's value from one settings buffer to another.
bool CopyFeature(uint16_t id, const void* fromDevmode, const void* fromSecond, void* toDevmode, void* toSecond) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(id, fromDevmode, fromSecond, &type, &length, &slot) != DMR_OK) return false;
  // Text and block values are pointers into the source buffer; other types are held in the slot
  // itself and need no copy.
  if (type == DMT_TEXT || type == DMT_BLOCK) {
    // The source text is copied first: both may lie in one buffer.
    std::vector<uint8_t> copy(static_cast<const uint8_t*>(slot.p), static_cast<const uint8_t*>(slot.p) + length);
    // The last two bytes are forced to zero so that the copied text ends with a terminator even if
    // the source fills its whole field. The size test keeps an empty or one-byte value from being
    // indexed below its start.
    if (type == DMT_TEXT && copy.size() >= 2) copy[copy.size() - 1] = copy[copy.size() - 2] = 0;
    slot.p = copy.data();
    // The slot points into the local copy, so the value must be set before this block ends.
    return DM_SetValue(id, toDevmode, toSecond, type, length, &slot) == DMR_OK;
  }
  return DM_SetValue(id, toDevmode, toSecond, type, length, &slot) == DMR_OK;
}

// Succeeds only when the stored value has exactly the expected size, so a shorter value never
// passes with part of `out` unfilled. The two store calls report differently: reading gives 0 for
// success, writing gives nonzero.
bool ReadByteValue(HANDLE printer, DDD_MODEL* model, LPCWSTR name, void* out, DWORD bytes) {
  DWORD size = 0;
  return STORE_ReadUserValueInto(printer, model, out, bytes, &size, REG_BINARY, kFavoriteKey, name) == 0 &&
         size == bytes;
}
bool WriteByteValue(HANDLE printer, DDD_MODEL* model, LPCWSTR name, const void* data, DWORD bytes) {
  return STORE_WriteUserValue(printer, model, data, bytes, REG_BINARY, kFavoriteKey, name) != 0;
}

// The number of options of the preset list, 0 without it.
DWORD PresetOptionCount(DDD_MODEL* model) {
  DWORD options = 0;
  DDD_RECORD* feature = nullptr;
  const BOOL have = DDD_GetFeatureInfo(model, FAV_PRESET_FEATURE, nullptr, &options, nullptr, &feature, nullptr);
  // The record is released on both outcomes; `options` is a plain number and stays usable
  // afterwards.
  DDD_FreeFeatureInfo(&feature);
  return have ? options : 0;
}

// Frees what BuildEntries allocated: the comment first, because its pointer lives in the entry,
// then the entry, then the list. The drop-down list's item data points at these entries, so
// FillCombo has to run again before items are drawn from a rebuilt list.
void FreeEntries(FAV_SHEET_RECORD* record) {
  if (record == nullptr || record->entries == nullptr) return;
  for (int32_t i = 0; i < UI_KeyListCount(record->entries); ++i) {
    auto* entry = static_cast<FAV_ENTRY*>(UI_KeyListAt(record->entries, i));
    if (entry == nullptr) continue;
    if (entry->comment != nullptr) GlobalFree(entry->comment);
    GlobalFree(entry);
  }
  UI_KeyListDestroy(&record->entries);
}

// Drops the presets the description no longer has; the selection follows
// the entries that stay. The new list replaces `list`.
void PrunePresets(HANDLE printer, DDD_MODEL* model, void* devmode, void* second, std::vector<WORD>* list) {
  int64_t selection = Number(devmode, second, kSelection);
  bool lost = false, moved = false;
  std::vector<WORD> kept;
  for (size_t i = 0; i < list->size() && (*list)[i] != 0; ++i) {
    WCHAR name[FAV_NAME_CHARS] = {};
    DWORD flag = 0;
    if (!STORE_ReadFavorite(printer, model, nullptr, nullptr, (*list)[i], nullptr, name, nullptr, &flag, nullptr,
                            nullptr, static_cast<DWORD>(list->size()))) {
      continue;  // unreadable: dropped, the selection stays
    }
    // A nonzero flag marks the user's own favorite, which stays whatever the description says. A
    // preset stays only while its name is still found among the description's options.
    if (flag != 0 || FAV_FindPresetOption(model, name) != 0) {
      kept.push_back((*list)[i]);
      continue;
    }
    if (static_cast<int64_t>(i) == selection) {
      lost = true;
    } else if (static_cast<int64_t>(i) < selection) {
      --selection;
      moved = true;
    }
  }
  if (lost) {
    // When the selected preset itself is gone, the selection goes to favorite number 1, the same
    // one SelectDefault uses.
    for (size_t i = 0; i < kept.size(); ++i) {
      if (kept[i] == 1) selection = static_cast<int64_t>(i);
    }
  }
  if (lost || moved) {
    SetNumber(devmode, second, kSelection, static_cast<uint64_t>(selection));
    // The stored position is a single byte, so it can express 0 to 255.
    const BYTE position = static_cast<BYTE>(selection);
    WriteByteValue(printer, model, kSelPosition, &position, 1);
  }
  // The length must stay the same, since MakePresets passes it on as the capacity; the freed
  // places are filled with 0, the end mark. For example, {1, 4, 6, 0} without 4 becomes {1, 6, 0,
  // 0}.
  kept.resize(list->size(), 0);
  *list = kept;
}

// Has the preset favorites created and then records the settings version they were made for. The
// number list is handed over writable, and FAV_LoadList builds the entries from it afterwards.
bool MakePresets(HANDLE printer, DDD_MODEL* model, void* devmode, void* second, std::vector<WORD>* list) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  std::u16string device;
  if (DM_GetValue(kDeviceName, devmode, second, &type, &length, &slot) == DMR_OK && slot.p != nullptr) {
    const auto* text = static_cast<const char16_t*>(slot.p);
    // The length is in bytes, hence the halving: a 64-byte field gives at most 32 characters. The
    // loop also stops at a terminator, so a name that fills its field and one that is shorter both
    // work.
    for (uint32_t n = 0; n < length / 2 && text[n] != 0; ++n) device.push_back(text[n]);
  }
  if (!STORE_CreatePresetFavorites(printer, model, device.c_str(), list->data(), static_cast<DWORD>(list->size()))) {
    return false;
  }
  // The version is written last. If creating the presets fails, the old version stays in the store
  // and the next load tries again.
  const WORD version = static_cast<WORD>(Number(devmode, second, kVersion));
  return WriteByteValue(printer, model, kDriverVersion, &version, 2);
}

// The entries of the number list; a favorite that cannot be read, or a
// preset whose name the description no longer has, is left out so that one
// stale entry does not hide the others.
bool BuildEntries(HANDLE printer, DDD_MODEL* model, void* devmode, void* second, const std::vector<WORD>& list,
                  FAV_SHEET_RECORD* record) {
  BYTE position = 0;
  // A stored position takes precedence over the one in the settings; without a readable one the
  // settings keep theirs. It is not checked against the list here; FillCombo does that.
  if (ReadByteValue(printer, model, kSelPosition, &position, 1)) SetNumber(devmode, second, kSelection, position);
  // The caller must have freed the former list, because this assignment would lose it. On a later
  // failure the entries made so far stay in the record, where FreeEntries finds them.
  record->entries = UI_KeyListCreate();
  if (record->entries == nullptr) return false;
  const DWORD options = PresetOptionCount(model);
  // Receives the settings of each favorite read below; they are not used here, where only the
  // name, comment and flag are wanted.
  std::vector<BYTE> scratch(DM_FULL_SIZE, 0);
  for (size_t i = 0; i < list.size() && i < record->capacity && list[i] != 0; ++i) {
    WCHAR name[FAV_NAME_CHARS] = {};
    WCHAR comment[FAV_COMMENT_CHARS] = {};
    DWORD flag = 0;
    if (!STORE_ReadFavorite(printer, model, devmode, second, list[i], scratch.data(), name, comment, &flag, nullptr,
                            nullptr, record->capacity)) {
      continue;
    }
    // User favorites share the last option of the preset list, which supplies their icon in
    // FAV_DrawLine. Presets get the option whose name matches. Zero means no option, both for an
    // unmatched preset and for a description without a preset list.
    const uint16_t option = flag != 0 ? static_cast<uint16_t>(options) : FAV_FindPresetOption(model, name);
    if (option == 0) {
      UTIL_TracePrintf(u"FAV: preset favorite %u is not in the description; left out\n",
                       static_cast<unsigned>(list[i]));
      continue;
    }
    // The zeroed allocation matters: the copy below writes just the name's characters, and the
    // rest of the field stays zero.
    auto* entry = static_cast<FAV_ENTRY*>(GlobalAlloc(GPTR, sizeof(FAV_ENTRY)));
    if (entry == nullptr) return false;
    // A stored name longer than an entry holds is cut at a whole character.
    size_t chars = static_cast<size_t>(lstrlenW(name));
    if (chars > FAV_ENTRY_NAME_CHARS) {
      chars = FAV_ENTRY_NAME_CHARS;
      // A high surrogate as the last kept character would be half of a pair, so it is dropped too.
      // The name then ends one character below the limit.
      if (name[chars - 1] >= 0xD800 && name[chars - 1] <= 0xDBFF) --chars;
    }
    std::memcpy(entry->name, name, chars * sizeof(WCHAR));
    entry->comment = UI_CopyText(comment);
    entry->flag = flag;
    entry->number = list[i];
    entry->presetOption = option;
    // Until the push succeeds the list does not own the entry, so a failure here has to free the
    // comment and the entry by hand.
    if (entry->comment == nullptr || !UI_KeyListPush(record->entries, 0, UI_KEY_ANY, entry)) {
      if (entry->comment != nullptr) GlobalFree(entry->comment);
      GlobalFree(entry);
      return false;
    }
  }
  return true;
}

FAV_ENTRY* EntryAt(const FAV_SHEET_RECORD* record, int32_t index) {
  return record != nullptr ? static_cast<FAV_ENTRY*>(UI_KeyListAt(record->entries, index)) : nullptr;
}

// Converts a favorite number, which identifies it in the store, into its position in the list.
// With entries numbered 3, 1 and 7, number 1 gives position 1; an absent number or a null record
// gives -1.
int32_t IndexOfNumber(const FAV_SHEET_RECORD* record, uint32_t number) {
  for (int32_t i = 0; record != nullptr && i < UI_KeyListCount(record->entries); ++i) {
    if (EntryAt(record, i)->number == number) return i;
  }
  return -1;
}

// The selected entry's comment, kept in the record and shown as the
// list's tooltip.
void TakeComment(HWND window, FAV_SHEET_RECORD* record, const FAV_ENTRY* entry) {
  // Cleared first, so that a null entry or a shorter comment leaves nothing of the previous one.
  // At most 256 characters are taken over.
  std::memset(record->comment, 0, sizeof(record->comment));
  if (entry != nullptr && entry->comment != nullptr) {
    const size_t n = static_cast<size_t>(lstrlenW(entry->comment));
    std::memcpy(record->comment, entry->comment, (n < 256 ? n : 256) * sizeof(WCHAR));
  }
  FAV_UpdateTooltip(window, kList, record->comment);
}

// The text an entry shows: its name, after the modified mark when the
// settings no longer equal it.
std::u16string ShownText(const FAV_ENTRY* entry, bool marked) {
  std::u16string text;
  if (marked) {
    WCHAR mark[64] = {};
    // If the mark's text cannot be loaded, the name is shown without it.
    if (LoadStringW(UTIL_GetResourceModule(), kIdsModified, mark, 64) > 0) text = mark;
  }
  // The zeroed buffer has room for one character more than the longest name, so the text is
  // terminated even when the name uses its full length.
  WCHAR name[FAV_ENTRY_NAME_CHARS + 1] = {};
  std::memcpy(name, entry->name, sizeof(name));
  int cut = 0;
  // The limit is applied to the name alone; the mark is put in front afterwards and does not
  // shorten it.
  UI_TruncateToAnsiBytes(32, name, &cut);
  return text + name;
}

// Selects favorite number 1; with `write` it becomes feature 442.
bool SelectDefault(HWND window, void* devmode, void* second, FAV_SHEET_RECORD* record, int32_t modified,
                   int32_t* index, bool write) {
  const int32_t at = IndexOfNumber(record, 1);
  if (at < 0) return false;
  SendDlgItemMessageW(window, kList, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  if (index != nullptr) *index = at;
  if (write) {
    // Stored before the record is touched, so a failure leaves the modified state and comment as
    // they were.
    if (!SetNumber(devmode, second, kSelection, static_cast<uint64_t>(at))) return false;
    record->modified = modified;
    TakeComment(window, record, EntryAt(record, at));
  }
  return true;
}

// Rebuilds the drop-down list from record->entries and decides whether the selected favorite
// counts as modified. The decision comes before the items are inserted, because the mark is part
// of the selected item's text.
void FillCombo(UI_HANDLER_CTX* context, HWND window, FAV_SHEET_RECORD* record, int32_t message) {
  SendDlgItemMessageW(window, kList, CB_RESETCONTENT, 0, 0);
  void* devmode = nullptr;
  void* second = nullptr;
  UI_SHEET_STATE* state = StateOf(window);
  if (!UI_WndGetDevmodes(window, &devmode, &second) || state == nullptr || record->entries == nullptr) return;
  const CTRL_DESC* cause = UI_CtxGetResultCtrl(context);
  // A change made through another control means the settings have left the favorite. A change
  // caused by the list itself is skipped, since FAV_ApplySelected has already set the modified
  // state.
  if (message == UI_MSG_AFTER_CHANGE && cause != nullptr && cause->ctrlId != kList) {
    // A change from control 1090 is the exception: it selects favorite number 1 and clears the
    // mark. The comparison with the stored favorite below can still set it again.
    if (cause->ctrlId != 1090) {
      record->modified = 1;
    } else if (!SelectDefault(window, devmode, second, record, 0, nullptr, true)) {
      return;
    }
  }
  const int32_t count = UI_KeyListCount(record->entries);
  int64_t selection = Number(devmode, second, kSelection);
  // Valid positions run from 0 to count - 1; with 5 entries, 5 is already out of range. This also
  // catches the -1 of an unreadable feature and an empty list. For the empty list SelectDefault
  // fails too, so the code below has at least one entry to work with.
  if (selection < 0 || selection >= count) {
    int32_t at = 0;
    // The list box was emptied above, so the visible choice SelectDefault makes has no item to
    // land on. The CB_SETCURSEL after the loop makes it real.
    if (!SelectDefault(window, devmode, second, record, record->modified, &at, true)) return;
    selection = at;
  }
  // The comparison runs only while no change is known, and can set the mark but not clear it. A
  // favorite that cannot be read counts as modified, because nothing shows that the settings still
  // equal it.
  if (!record->modified) {
    std::vector<BYTE> stored(DM_FULL_SIZE, 0);
    const FAV_ENTRY* entry = EntryAt(record, static_cast<int32_t>(selection));
    if (!STORE_ReadFavorite(state->printer, state->model, devmode, second, entry->number, stored.data(), nullptr,
                            nullptr, nullptr, nullptr, nullptr, record->capacity) ||
        !DM_DevmodesEqual(stored.data(), devmode, second)) {
      record->modified = 1;
    }
  }
  for (int32_t i = 0; i < count; ++i) {
    const FAV_ENTRY* entry = EntryAt(record, i);
    const std::u16string text = ShownText(entry, record->modified != 0 && i == selection);
    // CB_INSERTSTRING does not sort, unlike CB_ADDSTRING in a sorted list. Item positions
    // therefore equal entry positions, and the other handlers use CB_GETCURSEL directly as an
    // index into record->entries.
    const LRESULT at = SendDlgItemMessageW(window, kList, CB_INSERTSTRING, static_cast<WPARAM>(i),
                                           reinterpret_cast<LPARAM>(text.c_str()));
    // FAV_DrawItem gets the entry back through this pointer. The list box does not own it;
    // FreeEntries releases it.
    SendDlgItemMessageW(window, kList, CB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(entry));
  }
  SendDlgItemMessageW(window, kList, CB_SETCURSEL, static_cast<WPARAM>(selection), 0);
  TakeComment(window, record, EntryAt(record, static_cast<int32_t>(selection)));
}

// The fonts are locked in a document sheet whose user may not change the
// printer, when the settings say so.
bool FontsLocked(const UI_SHEET_STATE* state, const void* devmode, const void* second) {
  return state->sheetKind == UI_SHEET_DOCUMENT && !state->mayChange && Number(devmode, second, kFontLock) == 1;
}

// Puts the sheet's current font values into the favorite's buffer before that buffer replaces the
// settings. True means at least one value was replaced, so the result no longer equals the stored
// favorite and FAV_ApplySelected marks it modified.
bool KeepLockedFeatures(const UI_SHEET_STATE* state, const void* devmode, const void* second, void* favorite) {
  if (!FontsLocked(state, devmode, second)) return false;
  bool copied = false;
  for (uint16_t id : kFontFeatures) {
    DM_VALUE_TYPE ta = 0, tb = 0;
    uint32_t la = 0, lb = 0;
    DM_VALUE_SLOT a{}, b{};
    if (DM_GetValue(id, devmode, second, &ta, &la, &a) != DMR_OK ||
        DM_GetValue(id, favorite, second, &tb, &lb, &b) != DMR_OK) {
      break;
    }
    // Equal values are not copied, so a favorite that already agrees with the locked fonts does
    // not get the mark.
    if (DM_CompareValues(ta, &a, &b) != 0 && CopyFeature(id, devmode, second, favorite, const_cast<void*>(second))) {
      copied = true;
    }
  }
  return copied;
}

// The favorite's paper margins into the margin store: the user's own when
// the sheet's host is known, else the printer's array. Feature 463 then
// says which; a margin that cannot be read or stored ends the walk.
void ApplyMargins(HWND window, const UI_SHEET_STATE* state, void* devmode, void* second, DWORD number) {
  HANDLE printer = state->printer;
  DDD_MODEL* model = state->model;
  // A favorite without margins leaves both the margin store and feature 463 untouched.
  if (STORE_GetFavoriteMarginCount(printer, model, number) == 0) return;
  // Any value of feature 7 other than 2, including an unreadable one, gives order 1. The settings
  // must already be the favorite's, which is why FAV_ApplySelected copies them first.
  const int order = Number(devmode, second, 7) == 2 ? 2 : 1;
  const bool perUser =
      UI_DetectHostWindow(window, state->printerName, static_cast<DWORD>(state->sheetFlags)) != UI_HOST_UNKNOWN;
  LPWSTR keyText = DDD_GetHeaderFieldText(model->mainReader, 30, 0);
  // The printer's array is loaded only when it is the target; for the user's own margins a null
  // array is normal and not a failure.
  PAPER_MARGIN_ARRAY* array = perUser ? nullptr : STORE_LoadPaperMarginArray(printer);
  HKEY key = nullptr;
  if ((perUser || array != nullptr) && STORE_OpenFavoriteMarginKey(printer, model, &key, number)) {
    bool changed = false;
    for (DWORD index = 0;; ++index) {
      WCHAR valueName[FAV_MARGIN_NAME_CHARS] = {};
      PAPER_MARGIN margin{};
      if (STORE_ReadMarginValueAt(key, index, order, valueName, &margin) != 1) break;
      char digits[16] = {};
      // The value name is the paper code in decimal. It is narrowed for UI_ParseInt32A, and the
      // limit of 15 characters leaves a terminating zero in the buffer.
      for (int n = 0; n < 15 && valueName[n] != 0; ++n) digits[n] = static_cast<char>(valueName[n]);
      int32_t code = 0;
      // The code has to fit in a WORD and be positive: "9" is accepted as 9, while "0", "70000" or
      // a name that is not a number ends the walk.
      if (!UI_ParseInt32A(digits, &code) || code <= 0 || code > 0xFFFF) break;
      const int stored = perUser ? STORE_WriteUserPaperMargin(printer, model, keyText, static_cast<DWORD>(code),
                                                              &margin, order)
                                 : STORE_SetPaperMargin(array, static_cast<WORD>(code), &margin, order);
      if (stored != MARGIN_OK) break;
      changed = true;
    }
    RegCloseKey(key);
    // The printer's margins were changed in memory only and need this one save, which also covers
    // a walk that ended early after some margins were set. The user's margins were written one by
    // one in the loop.
    if (array != nullptr && changed) STORE_SavePaperMarginArray(printer, array);
  }
  if (array != nullptr) STORE_FreePaperMarginArray(array);
  if (keyText != nullptr) GlobalFree(keyText);
  SetNumber(devmode, second, 463, perUser ? 1 : 0);
}

FAV_SHEET_RECORD* RecordOf(HWND window) { return static_cast<FAV_SHEET_RECORD*>(UI_WndGetFavorites(window)); }

// The settings a favorite brought, checked as a whole: what the printer or
// the other settings do not allow is corrected, and the user is told. The
// user's own favorite may be rewritten with the corrected settings (OK), or
// kept as it was (Cancel: the list shows the settings as modified); a
// corrected preset is always shown modified. True when the list is to show
// the mark.
bool CheckAppliedSettings(HWND window, const UI_SHEET_STATE* state, void* devmode, void* second,
                          const FAV_ENTRY* entry) {
  int32_t options[2] = {};
  UI_GetSheetOptions(state, options);
  const UI_TEXT_OPTIONS shown{options[0], options[1]};
  const EVAL_CTX settings{state->model, devmode, second, nullptr};
  UI_TEXT_PAIR* texts = nullptr;
  if (!UI_BuildItemTexts(nullptr, state->printer, &settings, UI_ITEMS_LOADED, 1, -1, kIdsCorrections, &shown,
                         &texts)) {
    return true;  // the check itself failed: the settings may differ from the favorite
  }
  LPCWSTR corrected = UI_TextPairGet(texts, 0, nullptr);
  // No text for the corrections means that none were made, so the settings still match and no
  // message is shown.
  if (corrected == nullptr) {
    UI_TextPairFree(&texts);
    return false;
  }
  // Stays true if the heading cannot be loaded, the message cannot be built, the user cancels or
  // the favorite cannot be written.
  bool modified = true;
  WCHAR heading[UI_VALUE_TEXT_CHARS] = {};
  LPWSTR message = nullptr;
  const bool user = entry->flag != 0;
  if (LoadStringW(UTIL_GetResourceModule(), kIdsCorrectedHeading, heading, UI_VALUE_TEXT_CHARS) > 0) {
    if (user) {
      UI_FormatResourceString(nullptr, &message, 1024, kIdsCorrectedUser, heading, entry->name, corrected,
                              entry->name);
    } else {
      UI_FormatResourceString(nullptr, &message, 1024, kIdsCorrectedPreset, heading, entry->name, corrected);
    }
  }
  if (message != nullptr) {
    // A preset gets no Cancel button, since there is nothing to decide: it is not rewritten here.
    const UINT type = user ? MB_OKCANCEL | MB_ICONINFORMATION : MB_OK | MB_ICONWARNING;
    const int answer = UI_ResourceMessageBox(window, UI_IDS_ITEM_CAPTION, nullptr, type, UI_NO_ID, message);
    // The favorite keeps its special pages, name and comment: only its
    // settings are written again.
    if (user && answer == IDOK &&
        STORE_WriteFavorite(state->printer, state->model, entry->number, devmode, nullptr, nullptr, nullptr, nullptr,
                            nullptr)) {
      modified = false;
    }
    GlobalFree(message);
  }
  // Freed last, because the message is formatted from the corrections text obtained from it.
  UI_TextPairFree(&texts);
  return modified;
}

}  // namespace

extern "C" {

// Can be called repeatedly: an existing record is returned as it is. A new one is zeroed, so it
// starts unmodified and without entries or tooltip. The sheet state holds it until FAV_FreeRecord.
FAV_SHEET_RECORD* FAV_CreateState(HWND window) {
  UI_SHEET_STATE* state = StateOf(window);
  if (state == nullptr) return nullptr;
  if (auto* record = static_cast<FAV_SHEET_RECORD*>(UI_StateGetFavorites(state))) return record;
  auto* record = static_cast<FAV_SHEET_RECORD*>(GlobalAlloc(GPTR, sizeof(FAV_SHEET_RECORD)));
  if (record != nullptr) UI_StateSetFavorites(state, record);
  return record;
}

// Creates the tooltip's tool on first use and afterwards only changes its text. The record
// remembers one tooltip window, so the tool is added once, and added again if that window no
// longer exists. Returns 0 when the record, state, control or text is missing.
int FAV_UpdateTooltip(HWND window, int32_t ctrlId, LPCWSTR text) {
  FAV_SHEET_RECORD* record = RecordOf(window);
  UI_SHEET_STATE* state = UI_WndGetState(window);
  HWND control = window != nullptr ? GetDlgItem(window, ctrlId) : nullptr;
  if (record == nullptr || state == nullptr || control == nullptr || text == nullptr) return 0;
  HWND tooltip = static_cast<HWND>(record->tooltip);
  // IsWindow catches a handle whose window has been destroyed since it was remembered.
  if (tooltip == nullptr || !IsWindow(tooltip)) {
    // The list's tool, made with the page's tooltip window on first use.
    tooltip = UI_StateGetTooltipWnd(state, UI_WND_PAGE);
    if (tooltip == nullptr || !IsWindow(tooltip)) {
      tooltip = UI_CreateTooltipWnd(window, UI_TIP_MAX_WIDTH);
      if (tooltip == nullptr) return 0;
      UI_StateSetTooltipWnd(state, UI_WND_PAGE, tooltip);
    }
    // On failure record->tooltip is not set, so the next call tries to add the tool again.
    if (!UI_TooltipAddTool(window, tooltip, static_cast<UINT_PTR>(ctrlId), TTF_SUBCLASS, text)) return 0;
    RECT place = {};
    GetWindowRect(control, &place);
    // The tool's rectangle must be in the page's client coordinates, while GetWindowRect gives
    // screen coordinates. With the page's client area starting at (100, 200), a list at (110, 220)
    // to (310, 240) becomes (10, 20) to (210, 40).
    POINT corners[2] = {{place.left, place.top}, {place.right, place.bottom}};
    ScreenToClient(window, &corners[0]);
    ScreenToClient(window, &corners[1]);
    const RECT rect = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    UI_TooltipSetRect(window, tooltip, static_cast<UINT_PTR>(ctrlId), TTF_SUBCLASS, &rect);
    record->tooltip = tooltip;
  }
  return UI_TooltipUpdateText(window, tooltip, static_cast<UINT_PTR>(ctrlId), TTF_SUBCLASS, text);
}

void FAV_DestroyState(HWND window) { FAV_FreeRecord(StateOf(window)); }

// Takes the state rather than the window, so it can be used without a page window. Clearing the
// pointer at the end makes a second call do nothing.
void FAV_FreeRecord(UI_SHEET_STATE* state) {
  if (state == nullptr) return;
  auto* record = static_cast<FAV_SHEET_RECORD*>(UI_StateGetFavorites(state));
  if (record == nullptr) return;
  FreeEntries(record);
  if (record->settings != nullptr) GlobalFree(record->settings);
  GlobalFree(record);
  UI_StateSetFavorites(state, nullptr);
}

uint16_t FAV_FindPresetOption(DDD_MODEL* model, LPCWSTR name) {
  if (name == nullptr) return 0;
  const DWORD options = PresetOptionCount(model);
  // Option numbers are tried from 1, and the last one is left out because BuildEntries reserves it
  // for the user's own favorites. Zero is therefore free to mean "not found".
  for (DWORD j = 1; j < options; ++j) {
    DDD_OPTION_COPY* option = nullptr;
    // An option that cannot be read is passed over, so that it does not hide later ones.
    if (!DDD_GetOption(model, FAV_PRESET_FEATURE, j, &option, nullptr)) continue;
    const DDD_VALUE* value = nullptr;
    LPCWSTR text = nullptr;
    bool match = false;
    if (DDD_GetOptionFields(option, &value, &text, nullptr, nullptr) && text != nullptr) {
      std::u16string t(text);
      // Whatever follows the last carriage return is not part of the name: an option text "Draft",
      // carriage return, "x" is compared as "Draft".
      const size_t cr = t.rfind(u'\r');
      if (cr != std::u16string::npos) t.resize(cr);
      // The name as an entry holds it: a long preset name is cut the same way.
      if (t.size() > FAV_ENTRY_NAME_CHARS) t.resize(FAV_ENTRY_NAME_CHARS);
      std::u16string n(name);
      if (n.size() > FAV_ENTRY_NAME_CHARS) n.resize(FAV_ENTRY_NAME_CHARS);
      match = t == n;
    }
    // Released before the result is returned, so a match does not leave the option behind; `t` is
    // a copy of its text.
    DDD_FreeOption(&option);
    if (match) return static_cast<uint16_t>(j);
  }
  return 0;
}

// Prepares the number list, brings the presets up to date if needed and builds the entries. The
// drop-down list itself is filled later by FillCombo. Returns 1 only when the whole entry list was
// built.
int FAV_LoadList(UI_HANDLER_CTX* context, HWND window, FAV_SHEET_RECORD* record) {
  (void)context;
  UI_SHEET_STATE* state = StateOf(window);
  void* devmode = nullptr;
  void* second = nullptr;
  if (state == nullptr || record == nullptr || !UI_WndGetDevmodes(window, &devmode, &second)) return 0;
  SendDlgItemMessageW(window, kList, CB_SETMINVISIBLE, 10, 0);
  record->modified = 0;
  const DWORD options = PresetOptionCount(state->model);
  if (options == 0) return 0;
  // The capacity limits both the number list and the entries, and is passed to the store calls as
  // well. With 7 preset options it is 30.
  record->capacity = options + 23;
  std::vector<WORD> list(record->capacity, 0);
  HANDLE printer = state->printer;
  STORE_GetFavoriteUserIndex(printer, state->model, list.data(), record->capacity);
  // The list ends at the first 0, so a 0 in front means no favorites yet: the presets are made and
  // the first position is selected.
  if (list[0] == 0) {
    SetNumber(devmode, second, kSelection, 0);
    if (!MakePresets(printer, state->model, devmode, second, &list)) return 0;
  } else {
    WORD stored = 0;
    // A missing or wrongly sized version counts as 0, so any positive settings version then renews
    // the presets.
    if (!ReadByteValue(printer, state->model, kDriverVersion, &stored, 2)) stored = 0;
    // With version 3 in the settings and 2 in the store the presets are renewed and 3 is stored;
    // the next load compares 3 with 3 and leaves them alone.
    if (Number(devmode, second, kVersion) > stored) {
      // Pruning comes first, so that MakePresets works on a list without the dropped presets and
      // its version is written after both steps.
      PrunePresets(printer, state->model, devmode, second, &list);
      if (!MakePresets(printer, state->model, devmode, second, &list)) return 0;
    }
  }
  // BuildEntries overwrites the list pointer, so entries from an earlier load must be released
  // first.
  FreeEntries(record);
  return BuildEntries(printer, state->model, devmode, second, list, record) ? 1 : 0;
}

// Replaces the sheet's settings with those of the entry at `index`. The favorite is read into its
// own buffer, adjusted there and copied over in one go; margins, the whole-settings check and the
// new selection follow in that order. Returns 0 if the entry or sheet is missing, or if the
// favorite cannot be read or the selection not stored.
int FAV_ApplySelected(UI_HANDLER_CTX* context, HWND window, int32_t index) {
  FAV_SHEET_RECORD* record = RecordOf(window);
  UI_SHEET* sheet = UI_WndGetData(window);
  const FAV_ENTRY* entry = EntryAt(record, index);
  if (entry == nullptr || sheet == nullptr || sheet->state == nullptr) return 0;
  UI_SHEET_STATE* state = sheet->state;
  void* devmode = sheet->current.devmode;
  void* second = sheet->current.second;
  record->modified = 0;
  std::vector<BYTE> favorite(DM_FULL_SIZE, 0);
  void* pages = nullptr;
  DWORD pagesSize = 0;
  // Read before the sheet's settings or pages are touched, so a failure leaves both as they were.
  if (!STORE_ReadFavorite(state->printer, state->model, devmode, second, entry->number, favorite.data(), nullptr,
                          nullptr, nullptr, &pages, &pagesSize, record->capacity)) {
    return 0;
  }
  // The special pages travel with the favorite; none clears the sheet's.
  if (sheet->current.blockB != nullptr) GlobalFree(sheet->current.blockB);
  sheet->current.blockB = pages;
  sheet->current.blockBSize = pagesSize;
  // A favorite never changes the device name or the kept flag.
  CopyFeature(kDeviceName, devmode, second, favorite.data(), second);
  CopyFeature(kKeptFlag, devmode, second, favorite.data(), second);
  record->modified = KeepLockedFeatures(state, devmode, second, favorite.data()) ? 1 : 0;
  // Everything that needs the sheet's former settings, such as the font lock, has to be done
  // before this line.
  std::memcpy(devmode, favorite.data(), DM_FULL_SIZE);
  ApplyMargins(window, state, devmode, second, entry->number);
  // May only add the mark: one already set for locked fonts stays even if the check corrects
  // nothing.
  if (CheckAppliedSettings(window, state, devmode, second, entry)) record->modified = 1;
  // The copy above also brought in the selection feature as stored with the favorite, so the
  // position is set after it.
  if (!SetNumber(devmode, second, kSelection, static_cast<uint64_t>(index))) return 0;
  STAMP_CheckCurrentStamp(window);
  TakeComment(window, record, entry);
  // Without a context the settings are still applied, but the page is not refreshed here.
  if (context != nullptr) {
    // Every setting may have changed: the whole page reads them again.
    UI_CtxSetResult(context, UI_RESULT_CHANGED, nullptr, nullptr);
    const uint16_t ids[] = {kSelection};
    UI_CtxAppendIds(context, ids, 1);
    UI_RefreshAfterChange(context, UI_CtxGetIdList(context));
    // The result is cleared again once the refresh it was set for has run.
    UI_CtxSetResult(context, 0, nullptr, nullptr);
  }
  return 1;
}

int FAV_DrawLine(UI_HANDLER_CTX* context, DRAWITEMSTRUCT* draw, const CTRL_DESC* row, DDD_MODEL* model,
                 uint16_t presetOption, LPCWSTR text) {
  // The icon of the entry's option of the preset list (the last option
  // for the user's own favorites). An option without a usable icon still
  // shows its name: an entry drawn as nothing could not be chosen.
  DDD_OPTION_COPY* option = nullptr;
  const DDD_DATA_BLOCK* picture = nullptr;
  HICON icon = nullptr;
  HPALETTE palette = nullptr;
  if (model != nullptr && DDD_GetOption(model, FAV_PRESET_FEATURE, presetOption, &option, nullptr)) {
    if (DDD_GetOptionFields(option, nullptr, nullptr, nullptr, &picture) && picture != nullptr) {
      // The icon is made while the option is still held, because the picture data was obtained
      // from it.
      DDD_CreateIconFromDib(UTIL_GetResourceModule(), picture->data, picture->size, &icon, &palette);
    }
    DDD_FreeOption(&option);
  }
  // The icon flag is set only when there is an icon, so that an entry without one is drawn as text
  // alone.
  const LIST_CTRL_DATA look = {0, 1, 0, static_cast<uint16_t>(icon != nullptr ? UI_LIST_STATE_ICONS : 0), nullptr,
                               nullptr, nullptr};
  const int32_t drawn = UI_DrawListItem(context, row, &look, draw, 1, nullptr, text, reinterpret_cast<ULONG_PTR>(icon));
  // The icon and palette are made anew for every draw and belong to this function, so they are
  // released as soon as the line is drawn.
  if (icon != nullptr) DestroyIcon(icon);
  if (palette != nullptr) DeleteObject(palette);
  return drawn;
}

int FAV_DrawItem(UI_HANDLER_CTX* context, HWND window, DRAWITEMSTRUCT* draw, const CTRL_DESC* row) {
  // An itemID of -1 is what Windows sends for an empty list. A pure focus change is not drawn
  // either.
  if (draw == nullptr || draw->itemID == static_cast<UINT>(-1) ||
      (draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0) {
    return 0;
  }
  const auto* entry = reinterpret_cast<const FAV_ENTRY*>(draw->itemData);
  FAV_SHEET_RECORD* record = RecordOf(window);
  UI_SHEET_STATE* state = StateOf(window);
  if (entry == nullptr || record == nullptr || state == nullptr || state->model == nullptr) return 0;
  // The closed list's field shows the modified mark before the name.
  const std::u16string text = ShownText(entry, (draw->itemState & ODS_COMBOBOXEDIT) != 0 && record->modified != 0);
  return FAV_DrawLine(context, draw, row, state->model, entry->presetOption, text.c_str());
}

int32_t FAV_ComboHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
                         const void* kindData) {
  (void)kindData;
  HWND window = context->window;
  switch (message) {
    case WM_DRAWITEM:
      FAV_DrawItem(context, window, reinterpret_cast<DRAWITEMSTRUCT*>(lParam), row);
      return 0;
    case WM_INITDIALOG: {
      // Loading happens once, when the page is made; the items are inserted when the page becomes
      // active.
      FAV_SHEET_RECORD* record = FAV_CreateState(window);
      if (record != nullptr) FAV_LoadList(context, window, record);
      return 0;
    }
    case WM_NOTIFY:
      if (lParam == 0 || reinterpret_cast<const NMHDR*>(lParam)->code != PSN_SETACTIVE) return 0;
      [[fallthrough]];
    case UI_MSG_AFTER_CHANGE:
      // After the fall-through `message` is still WM_NOTIFY, so activating the page does not count
      // as a change by another control. The comparison with the stored favorite runs all the same.
      if (FAV_SHEET_RECORD* record = RecordOf(window)) FillCombo(context, window, record, message);
      return 0;
    case WM_COMMAND:
      if (HIWORD(wParam) == CBN_SELENDOK) {
        const LRESULT at = SendDlgItemMessageW(window, kList, CB_GETCURSEL, 0, 0);
        // CB_GETCURSEL gives -1 when nothing is selected, which must not be used as a position.
        if (at >= 0) FAV_ApplySelected(context, window, static_cast<int32_t>(at));
      } else if (HIWORD(wParam) == CBN_CLOSEUP) {
        // A list closed without a choice shows the applied favorite.
        void* devmode = nullptr;
        void* second = nullptr;
        if (UI_WndGetDevmodes(window, &devmode, &second)) {
          // Moving through the open list does not alter the selection feature, so it still names
          // the applied favorite. If it cannot be read, the -1 from Number clears the visible
          // choice.
          SendDlgItemMessageW(window, kList, CB_SETCURSEL, static_cast<WPARAM>(Number(devmode, second, kSelection)), 0);
        }
      }
      return 0;
    case WM_DESTROY:
      FAV_DestroyState(window);
      return 0;
    default:
      return 0;
  }
}

namespace {

// Passes a message on to the handler hooked behind this one; without a hook the result is 0.
int32_t Next(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam, const CTRL_DESC* row,
             const void* kindData) {
  UI_CTRL_HANDLER hook = UI_CtxGetHook(context);
  return hook != nullptr ? hook(context, message, wParam, lParam, row, kindData) : 0;
}

void NoteUserChange(HWND window) {
  UI_SHEET_STATE* state = StateOf(window);
  if (UI_TestSheetFlag(state, 0xFFFF0000u | 46)) UI_StateSetChangedFlag(state, 1);
}

// The save and edit dialogs, over a copy of the page's settings that the
// page takes over on OK.
const PAGE_INFO kSaveDialogInfo = {FAV_TEMPLATE_SAVE, FAV_SaveDlgProc, FAV_GROUP_SAVE, UI_NO_ID, 0, nullptr, 0};
const SUB_DIALOG_DATA kSaveDialog = {&kSaveDialogInfo, 0, 0};
const UI_COMMAND_ACTION kOpenSaveDialog = {UI_ACTION_SUB_DIALOG, &kSaveDialog};
const PAGE_INFO kManageDialogInfo = {FAV_TEMPLATE_MANAGE, FAV_ManageDlgProc, FAV_GROUP_MANAGE, UI_NO_ID, 0, nullptr,
                                     0};
const SUB_DIALOG_DATA kManageDialog = {&kManageDialogInfo, 0, 0};
const UI_COMMAND_ACTION kOpenManageDialog = {UI_ACTION_SUB_DIALOG, &kManageDialog};

void RunDialog(UI_HANDLER_CTX* context, const CTRL_DESC* row, const UI_COMMAND_ACTION* action) {
  HWND window = context->window;
  UI_RunSubWindow(window, context, row, action);
  // The message is given as 0, so FillCombo does not treat the dialog's button as a control that
  // changed a setting. If the dialog did change settings, the comparison with the stored favorite
  // finds it.
  if (FAV_SHEET_RECORD* record = RecordOf(window)) FillCombo(context, window, record, 0);
}

}  // namespace

int32_t FAV_SaveButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData) {
  if (message != WM_COMMAND) return Next(context, message, wParam, lParam, row, kindData);
  HWND window = context->window;
  FAV_SHEET_RECORD* record = RecordOf(window);
  const LRESULT at = SendDlgItemMessageW(window, kList, CB_GETCURSEL, 0, 0);
  // EntryAt returns null for a null record, so the test below covers a missing record as well as
  // an empty choice.
  const FAV_ENTRY* entry = at >= 0 ? EntryAt(record, static_cast<int32_t>(at)) : nullptr;
  if (entry == nullptr) return 0;
  // The save dialog starts from the record: the user's own favorite offers its name again, while a
  // preset leaves the name empty.
  std::memset(record->name, 0, sizeof(record->name));
  if (entry->flag != 0) std::memcpy(record->name, entry->name, 32 * sizeof(WCHAR));
  TakeComment(window, record, entry);
  // The sheet's changed flag is handled before the dialog opens, so it does not depend on how the
  // dialog ends.
  NoteUserChange(window);
  RunDialog(context, row, &kOpenSaveDialog);
  return 0;
}

int32_t FAV_EditButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                              const CTRL_DESC* row, const void* kindData) {
  if (message != WM_COMMAND) return Next(context, message, wParam, lParam, row, kindData);
  HWND window = context->window;
  FAV_SHEET_RECORD* record = RecordOf(window);
  if (record == nullptr) return 0;
  const LRESULT at = SendDlgItemMessageW(window, kList, CB_GETCURSEL, 0, 0);
  if (at < 0) return 0;
  // With modified settings the dialog starts at position 0 instead of the selected favorite, which
  // the settings no longer match.
  record->dialogIndex = record->modified ? 0 : static_cast<int32_t>(at);
  NoteUserChange(window);
  RunDialog(context, row, &kOpenManageDialog);
  return 0;
}

int32_t FAV_DefaultsButtonHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                  const CTRL_DESC* row, const void* kindData) {
  // Unlike the save and edit handlers, this one passes every message on to the hook, including
  // those it has handled itself.
  HWND window = context->window;
  if (message == WM_INITDIALOG && !UI_TestSheetFlag(StateOf(window), 0xFFFF0000u | 51)) {
    UI_ApplyCtrlState(GetDlgItem(window, row->ctrlId), UI_STATE_HIDDEN);
  }
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    FAV_SHEET_RECORD* record = RecordOf(window);
    int32_t at = -1;
    void* devmode = nullptr;
    void* second = nullptr;
    // The list has to be on this page, since its selection is moved. SelectDefault runs without
    // writing: FAV_ApplySelected stores the position itself once the favorite has been read, so a
    // failed read leaves the settings alone.
    if (record != nullptr && GetDlgItem(window, kList) != nullptr && UI_WndGetDevmodes(window, &devmode, &second) &&
        SelectDefault(window, devmode, second, record, 0, &at, false)) {
      FAV_ApplySelected(context, window, at);
    }
  }
  return Next(context, message, wParam, lParam, row, kindData);
}

}  // extern "C"
