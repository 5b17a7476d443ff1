// The feature handlers: defaults and checks that the driver fixes itself,
// and the item lists of the features whose items do not come from the
// description.
#include <cstring>
#include <initializer_list>

#include "core/admin_settings.h"
#include "core/dm_merge.h"
#include "core/form_table.h"
#include "core/item_lists.h"
#include "core/margins_stamps.h"
#include "core/system_info.h"
#include "core/util.h"
#include "dm_defaults_internal.h"
#include "store_internal.h"
#include "win/heap.h"
#include "win/module.h"

namespace dm_defaults {
namespace {

using dm_settings::SlotNumber;
using dm_settings::WideLength;

constexpr DM_FEATURE_ID kColorMode = 270;
constexpr DM_FEATURE_ID kColorSwitch = 345;
constexpr DM_FEATURE_ID kFormDbMode = 5201;
constexpr DM_FEATURE_ID kUserSizeTaken = 5200;
constexpr DM_FEATURE_ID kPaperSizeId = 8;

// The type in which a feature's value travels: the reported type, else the
// stored one; 0 for a feature without a descriptor.
DM_VALUE_TYPE TravelType(DM_FEATURE_ID id) {
  DM_VALUE_TYPE stored = 0, reported = 0;
  DM_LookupFeature(id, &stored, &reported, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  return reported ? reported : stored;
}

// The value under check as a number of the feature's type.
bool CheckedNumber(DM_FEATURE_ID id, const DM_HANDLER_ARGS* args, int64_t* value) {
  // With args or its slot missing the check fails before anything is read, so handlers can call
  // this without testing either first.
  return args && args->slot && SlotNumber(TravelType(id), *args->slot, value);
}

// Several handlers treat the two checks alike, while others, such as CbCopies and CbDuplex, apply
// a different test to each.
bool IsCheck(int operation) { return operation == DM_OP_CHECK || operation == DM_OP_CHECK_INPUT; }

// GiveNumber, GiveText and CbStampFont ask this before they write or allocate, so a missing output
// pointer leaves nothing half set and no block without an owner.
bool DefaultOutputs(const DM_HANDLER_ARGS* args) {
  return args && args->value && args->valueType && args->length;
}

// Hands out a number default of `type`.
int GiveNumber(DM_HANDLER_ARGS* args, DM_VALUE_TYPE type, int64_t value) {
  uint32_t width = 0;
  // A type for which no width is found gives no default at all.
  if (!DefaultOutputs(args) || !DM_GetValueWidth(0, type, &width)) return 0;
  args->value->u = static_cast<uint64_t>(value);
  // Clears the bits above the type's width, so a negative number widened to 64 bits leaves none
  // set there: with a width of 2, -1 becomes 0xFFFF. Width 8 must skip this, because shifting a
  // 64-bit one by 64 places is undefined.
  if (width < 8) args->value->u &= (UINT64_C(1) << (8 * width)) - 1;
  *args->valueType = type;
  *args->length = static_cast<INT>(width);
  return 1;
}

// Hands out a text default: a new zero-filled block of at least blockBytes
// holding at most maxChars characters of `text` (NULL: an empty text).
int GiveText(DM_HANDLER_ARGS* args, LPCWSTR text, size_t maxChars, size_t blockBytes) {
  if (!DefaultOutputs(args)) return 0;
  const size_t n = WideLength(text, maxChars);
  size_t bytes = (n + 1) * sizeof(WCHAR);
  // The block may be larger than the text needs, but the reported length covers just the text and
  // its terminator: 5 characters with blockBytes of 64 give a 64-byte block and a length of 12.
  if (bytes < blockBytes) bytes = blockBytes;
  WCHAR* block = static_cast<WCHAR*>(GlobalAlloc(GPTR, bytes));
  if (!block) return 0;
  // The terminator needs no write of its own, since GPTR zero-fills the block and the place after
  // the text stays untouched.
  if (n) memcpy(block, text, n * sizeof(WCHAR));
  // Clearing the slot as a number first leaves no bits of an earlier value beside a narrower
  // pointer. No reference to the block is kept here, so it passes to the receiver of the default.
  args->value->u = 0;
  args->value->p = block;
  *args->valueType = DMT_TEXT;
  *args->length = static_cast<INT>((n + 1) * sizeof(WCHAR));
  return 1;
}

// The characters a text field holds with its terminator.
size_t FieldChars(DM_FEATURE_ID id) {
  uint32_t size = 0;
  // Without the size test a field of 0 or 1 bytes would make the subtraction below wrap to a huge
  // count. A field of 64 bytes gives 64 / 2 - 1 = 31 characters.
  if (!dm_settings::TextFieldSize(id, &size) || size < sizeof(WCHAR)) return 0;
  return size / sizeof(WCHAR) - 1;
}

bool OneOf(int64_t v, std::initializer_list<int64_t> allowed) {
  for (int64_t a : allowed) {
    if (v == a) return true;
  }
  return false;
}

// Check of a number against a fixed set of values (both check operations).
int CheckIn(DM_FEATURE_ID id, int operation, const DM_HANDLER_ARGS* args, std::initializer_list<int64_t> allowed) {
  int64_t v = 0;
  // For an operation that is not a check the result is 0 before the slot is read, so handlers can
  // pass their operation straight through.
  return IsCheck(operation) && CheckedNumber(id, args, &v) && OneOf(v, allowed) ? 1 : 0;
}

// Defaults of identity words: `value` as the feature's type; the check
// (operation 2 only) wants one of `allowed`.
int IdentityWord(DM_FEATURE_ID id, int operation, DM_HANDLER_ARGS* args, DWORD value,
                 std::initializer_list<int64_t> allowed) {
  if (operation == DM_OP_DEFAULT) return GiveNumber(args, TravelType(id), value);
  if (operation == DM_OP_CHECK) return CheckIn(id, operation, args, allowed);
  return 0;
}

// The model's default of a feature as a number, with the administrator's
// say (as DM_GetDefaultValue gives it).
bool DefaultNumber(DDD_MODEL* model, DM_FEATURE_ID id, int64_t* value) {
  DM_VALUE_TYPE type = 0;
  INT length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetDefaultValue(model, id, &type, &length, &slot) != DM_DEFAULT_VALUE_FOUND) return false;
  // The conversion result is held back so that the value is released on both outcomes; a default
  // that is not a number may carry a block of its own, as those from GiveText do.
  const bool ok = SlotNumber(type, slot, value);
  DM_FreeDefaultValue(id, &slot, type);
  return ok;
}

// The administrator's enforcement lets a public field pass unchecked when
// the model has enforcement records, the form database mode is on and the
// enforcement item's merge value is 1.
bool EnforcementPasses(DDD_MODEL* model, const DM_HANDLER_ARGS* args, int item) {
  // Each step that fails returns false, which sends the calling handler on to its ordinary check.
  // Only a merge value of exactly 1 skips that check.
  if (!model || !model->enforcement || POL_GetEnforcementCount(model->enforcement) == 0) return false;
  int64_t formDb = 0;
  if (!args || !dm_settings::GetNumber(kFormDbMode, args->devmode, args->second, &formDb) || formDb == 0) {
    return false;
  }
  SHORT merge = 0;
  return POL_GetMergeValue(model->enforcement, item, &merge) == DME_OK && merge == 1;
}

// Item text and value of a handler item.
int FillItem(DM_HANDLER_ARGS* args, UINT stringId, LPCWSTR text, ULONG_PTR value, DM_VALUE_TYPE type) {
  if (!args || !args->item) return 0;
  return DDD_SetItemValueText(stringId, text, value, type, args->item);
}

int GiveKind(DM_HANDLER_ARGS* args, WORD kind, LONG count) {
  if (!args || !args->displayKind || !args->itemCount) return 0;
  *args->displayKind = kind;
  *args->itemCount = count;
  return 1;
}

// The option copy behind the text and picture of the last model item given
// through a handler; kept until the next one (item lists are filled on one
// thread at a time, each item copied before the next is asked for).
thread_local DDD_OPTION_COPY* t_lastOption = nullptr;
// CbPaperSize points the item's text at this buffer and CbCopies formats its numbers in it, so the
// next such item on the same thread overwrites what the last one left.
thread_local WCHAR t_itemText[64];

// Item n from option n + 1 of the model's feature.
int ModelItem(DDD_MODEL* model, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  if (!args || !args->item) return 0;
  // Freeing the previous copy ends the life of the text and picture given with the item before.
  // Items count from 0 and options from 1, so index 0 asks for option 1.
  DDD_FreeOption(&t_lastOption);
  if (!DDD_GetOption(model, id, args->item->index + 1, &t_lastOption, nullptr)) return 0;
  const DDD_VALUE* value = nullptr;
  LPCWSTR name = nullptr;
  BYTE type = 0;
  const DDD_DATA_BLOCK* icon = nullptr;
  if (!DDD_GetOptionFields(t_lastOption, &value, &name, &type, &icon)) return 0;
  int64_t number = 0;
  if (!value || !dm_settings::DddNumber(*value, &number)) return 0;
  // Only the low 32 bits are kept, so a negative number does not spread into the upper half of a
  // 64-bit value: -1 becomes 0xFFFFFFFF.
  args->item->value = static_cast<ULONG_PTR>(static_cast<uint64_t>(number) & 0xFFFFFFFFu);
  args->item->valueType = type;
  // Text and picture are borrowed from t_lastOption. They hold until the next call on this thread
  // or until ReleaseHandlerItems, so the receiver has to copy what it wants to keep.
  args->item->text = name;
  args->item->picture = icon;
  return 1;
}

// Whether the paper list comes from the form table.
bool FormTableItems(DDD_MODEL* model, const DM_HANDLER_ARGS* args) {
  // Both a form table and a non-zero mode are needed; otherwise CbPaperSize lists the model's own
  // options. args is tested first because its second structure is read for the mode.
  return args && POL_HasFormTable(model) && POL_GetFormDbMode(model, args->second) != 0;
}

// Reads args without a test: the calls in CbPaperSize come after FormTableItems has found it
// non-null. A value that cannot be read counts as 0 and leaves the user form out.
bool IncludeUserForm(const DM_HANDLER_ARGS* args) {
  int64_t v = 0;
  return dm_settings::GetNumber(kUserSizeTaken, args->devmode, args->second, &v) && v != 0;
}

}  // namespace

// Tells whether the model knows a value, in one of two ways. A text is looked up as a record of
// the feature, and only the status DDD_OK counts; any other type is turned into a number that must
// match one of the feature's options. A missing model, or one without a main reader, accepts
// nothing.
bool ModelAccepts(DDD_MODEL* model, DM_FEATURE_ID id, DM_VALUE_TYPE type, const DM_VALUE_SLOT& value) {
  if (!model || !model->mainReader) return false;
  if (type == DMT_TEXT) {
    if (!value.p) return false;
    DWORD recordType = 0;
    DDD_RECORD* record = nullptr;
    const DDD_STATUS s = DDD_ReadFeatureRecord(DDD_MODE_BRIEF, model->mainReader, model->linkedReader, id, value.p,
                                               &recordType, &record);
    // The record serves only to show that the text exists, so it is released whatever the status
    // was.
    if (record) DDD_FreeRecord(&record, -1);
    return s == DDD_OK;
  }
  int64_t number = 0;
  if (!SlotNumber(type, value, &number)) return false;
  // The number is looked up as 32 unsigned bits, so -1 is searched for as 0xFFFFFFFF.
  return DDD_HasOptionForValue(model, id, static_cast<DWORD>(number)) != FALSE;
}

// Call this after a list is filled, on the thread that filled it, because the option copy is kept
// per thread. The text and picture last given by ModelItem end with it.
void ReleaseHandlerItems() { DDD_FreeOption(&t_lastOption); }

// Returns null only when the block itself cannot be allocated. Later failures give back the block
// with the names gathered so far, perhaps none, so the list can still show its first item. The
// caller owns the block and releases it with DM_FreeStampBlock.
DM_STAMP_BLOCK* ReadStoredStamps(HANDLE printer, DDD_MODEL* model) {
  auto* block = static_cast<DM_STAMP_BLOCK*>(GlobalAlloc(GPTR, sizeof(DM_STAMP_BLOCK)));
  if (!block) return nullptr;
  // An item list is only a look: the names are read without seeding the
  // user's store. A store that cannot be read leaves the "no stamp" item.
  DWORD count = 0;
  DWORD size = 0;
  // This call passes no buffer and a size of 0 just to learn the size needed, so STAMP_TOO_SMALL
  // is the answer that lets the reading go on.
  if (store::PeekStampNames(printer, model, nullptr, &count, &size) != STAMP_TOO_SMALL || size < sizeof(WCHAR)) {
    return block;
  }
  const DWORD chars = size / sizeof(WCHAR);
  // The extra zero character keeps the list terminated even when the store fills the whole room it
  // is offered.
  auto* names = static_cast<WCHAR*>(GlobalAlloc(GPTR, (chars + 1) * sizeof(WCHAR)));
  if (!names) return block;
  // The room is counted in whole characters: a size of 7 bytes gives 3 characters and a room of 6
  // bytes.
  DWORD room = chars * sizeof(WCHAR);
  const int code = store::PeekStampNames(printer, model, names, &count, &room);
  // STAMP_LIST_ERROR keeps its count and names just as STAMP_OK does. Any other code drops the
  // count to 0, so the block goes back without names.
  if (code != STAMP_OK && code != STAMP_LIST_ERROR) count = 0;
  if (count > STAMP_MAX_STORED) count = STAMP_MAX_STORED;
  if (count) block->names = static_cast<LPWSTR*>(GlobalAlloc(GPTR, count * sizeof(LPWSTR)));
  const WCHAR* at = names;
  const WCHAR* end = names + chars;
  // The names lie one after another, each closed by a zero, and an empty name ends the list: "ab",
  // "cd" and a further zero give two names. Reading also stops at the reported count, at the end
  // of the buffer, or at once when the pointer array could not be allocated.
  for (DWORD i = 0; block->names && i < count && at < end && *at; ++i) {
    size_t n = 0;
    while (at + n < end && at[n]) ++n;
    block->names[i] = static_cast<LPWSTR>(GlobalAlloc(GPTR, (n + 1) * sizeof(WCHAR)));
    if (!block->names[i]) break;
    memcpy(block->names[i], at, n * sizeof(WCHAR));
    // The count rises only once its name is in place, so a block cut short by a failed allocation
    // still counts valid pointers only.
    block->count = i + 1;
    at += n + 1;
  }
  GlobalFree(names);
  return block;
}

void DefaultStampFont(LOGFONTW* font) {
  memset(font, 0, sizeof(*font));
  HINSTANCE resources = UTIL_GetResourceInstance();
  // The font's numbers are kept as text in the string resources. A minus sign is taken off before
  // the parse and applied afterwards, so "-12" gives -12. A missing module, a missing string or
  // text that does not parse gives 0, and the font is still filled in.
  auto number = [&](UINT id) -> LONG {
    WCHAR text[13] = {};
    if (!resources || LoadStringW(resources, id, text, 13) <= 0) return 0;
    DWORD v = 0;
    if (text[0] == u'-') {
      return UTIL_ParseNumber(text + 1, &v) ? -static_cast<LONG>(v) : 0;
    }
    return UTIL_ParseNumber(text, &v) ? static_cast<LONG>(v) : 0;
  };
  font->lfHeight = number(5156);
  font->lfEscapement = number(5172);
  font->lfOrientation = number(5173);
  font->lfWeight = 400;
  font->lfCharSet = static_cast<BYTE>(number(1790));
  font->lfQuality = 2;
  // When no face name can be loaded a fixed one takes its place. Its 9 letters and terminator fit
  // well within LF_FACESIZE, and sizeof copies the terminator along.
  if (!resources || LoadStringW(resources, 1812, font->lfFaceName, LF_FACESIZE) <= 0) {
    static const WCHAR kUndefined[] = u"Undefined";
    memcpy(font->lfFaceName, kUndefined, sizeof(kUndefined));
  }
}

// ---- the callbacks ----

int CbDeviceName(DDD_MODEL*, int operation, DM_FEATURE_ID, DM_HANDLER_ARGS* args) {
  if (operation != DM_OP_DEFAULT) return 0;
  // The device name is read only if args exists; GiveText then turns a null args away by itself.
  return GiveText(args, args ? args->deviceName : nullptr, kDeviceNameChars, kTextBlockBytes);
}

int CbSpecVersion(DDD_MODEL*, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  return IdentityWord(id, operation, args, kSpecVersion, {kSpecVersion});
}

int CbVersionWord(DDD_MODEL*, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  return IdentityWord(id, operation, args, kDriverVersion, {kDriverVersion});
}

int CbLayoutWord(DDD_MODEL*, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  return IdentityWord(id, operation, args, kLayoutVersion, {kLayoutVersion});
}

int CbSize(DDD_MODEL*, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  // A default gives kPublicSize alone, but a check also accepts the two other sizes, so a
  // structure that carries one of those passes too.
  return IdentityWord(id, operation, args, kPublicSize, {kPublicSize, kShortFormSize, kOldPublicSize});
}

int CbDriverExtra(DDD_MODEL*, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  return IdentityWord(id, operation, args, kDriverExtra, {kDriverExtra, kSetupDriverExtra});
}

int CbFields(DDD_MODEL* model, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  if (operation != DM_OP_DEFAULT) return 0;
  DWORD fields = 0;
  if (!DM_GetSupportedFields(model, &fields, DM_FIELDS_FOR_DEFAULTS)) return 0;
  return GiveNumber(args, TravelType(id), fields);
}

int CbOrientation(DDD_MODEL*, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  return CheckIn(id, operation, args, {1, 2});
}

int CbPaperSize(DDD_MODEL* model, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  switch (operation) {
    case DM_OP_CHECK: {
      int64_t v = 0;
      // CheckedNumber serves here to prove that args and its slot exist and hold a number. Its
      // result goes unused, since ModelAccepts decides on the slot itself.
      return CheckedNumber(id, args, &v) && ModelAccepts(model, id, TravelType(id), *args->slot) ? 1 : 0;
    }
    case DM_OP_ITEM_KIND: {
      if (FormTableItems(model, args)) {
        DWORD count = 0;
        // The user form must be left out under the same condition as in DM_OP_ITEM below. If the
        // two differed, the last index would find no entry or the last form would be missing from
        // the list.
        if (POL_GetFormCount(model, &count, IncludeUserForm(args) ? POL_COUNT_ALL : POL_COUNT_ALL_BUT_USER) != POL_OK) {
          return 0;
        }
        return GiveKind(args, DDD_KIND_LIST, static_cast<LONG>(count));
      }
      BYTE kind = 0;
      DWORD options = 0;
      DDD_RECORD* record = nullptr;
      const BOOL ok = DDD_GetFeatureInfo(model, id, &kind, &options, nullptr, &record, nullptr);
      // The record is released on failure too. The kind and the option count are already held in
      // locals.
      DDD_FreeFeatureInfo(&record);
      return ok ? GiveKind(args, kind, static_cast<LONG>(options)) : 0;
    }
    case DM_OP_ITEM: {
      if (!args || !args->item) return 0;
      if (!FormTableItems(model, args)) return ModelItem(model, id, args);
      // The n-th entry of the table, passing over the user-size entry when
      // the list leaves it out.
      const bool includeUser = IncludeUserForm(args);
      // `at` walks the whole table while `seen` counts only the entries the list shows. With form
      // numbers 5, 0, 7 and the user form left out, index 1 passes over the 0 and stops at `at` 2.
      // An index past the end finishes when POL_GetFormAt fails, which gives 0.
      DWORD seen = 0;
      for (DWORD at = 0;; ++at) {
        WORD formNumber = 0;
        if (POL_GetFormAt(model, at, POL_RESULT_FORM_NUMBER, &formNumber) != POL_OK) return 0;
        if (formNumber == 0 && !includeUser) continue;
        if (seen++ != args->item->index) continue;
        WORD code = 0;
        if (POL_GetFormAt(model, at, POL_RESULT_PAPER_CODE, &code) != POL_OK) return 0;
        WCHAR name[POL_FORM_NAME_UNITS + 1] = {};
        if (POL_GetFormAt(model, at, POL_RESULT_NAME, name) != POL_OK) return 0;
        // This copies a fixed 63 characters whatever the length of the name, so the local buffer
        // must not become shorter than that. A longer name is cut there.
        memcpy(t_itemText, name, sizeof(t_itemText) - sizeof(WCHAR));
        t_itemText[63] = 0;
        args->item->value = code;
        args->item->valueType = TravelType(id);
        args->item->text = t_itemText;
        args->item->picture = nullptr;
        return 1;
      }
    }
    default:
      // A caller's paper goes through the paper match, never through this check.
      return 0;
  }
}

int CbPaperDimension(DDD_MODEL* model, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  if (operation != DM_OP_DEFAULT) return 0;
  WORD width = 0, length = 0;
  if (!DDD_GetDefaultPaperSize(model, kPaperSizeId, &width, &length, nullptr)) return 0;
  // One handler serves several features: id 9 takes the length and any other id the width. Both
  // belong to the model's default paper, not to the paper selected in the devmode.
  return GiveNumber(args, TravelType(id), id == 9 ? length : width);
}

int CbScale(DDD_MODEL*, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  int64_t v = 0;
  // Zero and negative scales fail, and no upper limit applies here.
  return IsCheck(operation) && CheckedNumber(id, args, &v) && v > 0 ? 1 : 0;
}

int CbCopies(DDD_MODEL* model, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  const DM_VALUE_TYPE type = TravelType(id);
  switch (operation) {
    case DM_OP_DEFAULT:
      return GiveNumber(args, type, 1);
    case DM_OP_CHECK: {
      // A negative count is no count either.
      int64_t v = 0;
      return CheckedNumber(id, args, &v) && v >= 1 && v <= static_cast<int64_t>(DDD_GetMaxCopies(model)) ? 1 : 0;
    }
    case DM_OP_CHECK_INPUT: {
      int64_t v = 0;
      // Input is not held to the model's maximum: where that is 99, a count of 500 passes here but
      // fails DM_OP_CHECK.
      return CheckedNumber(id, args, &v) && v > 0 ? 1 : 0;
    }
    case DM_OP_ITEM_KIND:
      return GiveKind(args, DDD_KIND_RANGE, 3);
    case DM_OP_ITEM: {
      if (!args || !args->item) return 0;
      // The range is told in three items: index 1 carries the model's maximum, while 0 and 2 both
      // carry 1. Larger indexes are refused before anything is filled.
      const DWORD value = args->item->index == 1 ? DDD_GetMaxCopies(model) : 1;
      if (args->item->index > 2) return 0;
      UTIL_FormatPositional(t_itemText, 64, u"%d", static_cast<int>(value));
      return FillItem(args, 0, t_itemText, value, type);
    }
    default:
      return 0;
  }
}

int CbDefaultSource(DDD_MODEL* model, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  if (!IsCheck(operation)) return 0;
  // Enforcement is asked before either check, so while it applies even a source the model does not
  // offer passes. Otherwise DM_OP_CHECK asks the model and an input check wants just a positive
  // number.
  if (EnforcementPasses(model, args, DME_ITEM_BIN)) return 1;
  if (operation == DM_OP_CHECK) return args && args->slot && ModelAccepts(model, id, TravelType(id), *args->slot);
  int64_t v = 0;
  return CheckedNumber(id, args, &v) && v > 0 ? 1 : 0;
}

int CbColor(DDD_MODEL* model, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  if (operation == DM_OP_DEFAULT) {
    int64_t mode = 0, colorSwitch = 0;
    // The default is 1 only if both features default to 1. A default that cannot be read counts as
    // a mismatch and leads to 2, and the second is looked up only when the first is 1.
    const bool mono = DefaultNumber(model, kColorMode, &mode) && mode == 1 &&
                      DefaultNumber(model, kColorSwitch, &colorSwitch) && colorSwitch == 1;
    return GiveNumber(args, TravelType(id), mono ? 1 : 2);
  }
  return CheckIn(id, operation, args, {1, 2});
}

int CbDuplex(DDD_MODEL* model, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  if (operation == DM_OP_CHECK) return args && args->slot && ModelAccepts(model, id, TravelType(id), *args->slot);
  // Input is held to the fixed values alone, so a duplex mode the model lacks passes here and is
  // caught by DM_OP_CHECK.
  if (operation == DM_OP_CHECK_INPUT) return CheckIn(id, operation, args, {1, 2, 3});
  return 0;
}

int CbTrueType(DDD_MODEL*, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  return CheckIn(id, operation, args, {1, 2, 3, 4});
}

int CbCollate(DDD_MODEL* model, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  if (!IsCheck(operation)) return 0;
  // With enforcement in force any value passes, not just 0 and 1.
  if (EnforcementPasses(model, args, DME_ITEM_COLLATE)) return 1;
  return CheckIn(id, operation, args, {0, 1});
}

int CbFormName(DDD_MODEL* model, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  if (operation != DM_OP_DEFAULT) return 0;
  LPWSTR name = DDD_GetDefaultLinkedName(model, kPaperSizeId, nullptr);
  if (!name) return 0;
  // GiveText makes its own copy, cut to the field, so the model's name is freed whether or not
  // that worked.
  const int ok = GiveText(args, name, FieldChars(id), kTextBlockBytes);
  GlobalFree(name);
  return ok;
}

int CbIcm(DDD_MODEL*, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  // The type is fixed here, whereas the other number defaults take it from TravelType.
  if (operation == DM_OP_DEFAULT) return GiveNumber(args, DMT_UINT32, 1);
  if (!IsCheck(operation)) return 0;
  // Systems without colour matching of their own take any value.
  DWORD osClass = 0;
  // Only a successful lookup of the system class can lift the check; if it fails, the value still
  // has to be 1 to 4.
  if (UTIL_GetOsClass(&osClass) == 1 && (osClass == UTIL_OS_WIN95 || osClass == UTIL_OS_NT4)) return 1;
  return CheckIn(id, operation, args, {1, 2, 3, 4});
}

int CbMediaDither(DDD_MODEL* model, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  if (operation == DM_OP_CHECK) return args && args->slot && ModelAccepts(model, id, TravelType(id), *args->slot);
  // Input passes whatever it holds, even without args, since only DM_OP_CHECK asks the model.
  return operation == DM_OP_CHECK_INPUT ? 1 : 0;
}

int CbModelName(DDD_MODEL* model, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  if (operation != DM_OP_DEFAULT && !IsCheck(operation)) return 0;
  LPWSTR name = DDD_GetModelName(model, nullptr);
  if (!name) return 0;
  const size_t chars = FieldChars(id);
  int ok = 0;
  if (operation == DM_OP_DEFAULT) {
    ok = GiveText(args, name, chars, kTextBlockBytes);
  } else if (args && args->slot && args->slot->p) {
    // The stored name is the model's name as far as the field holds it.
    const LPCWSTR stored = static_cast<LPCWSTR>(args->slot->p);
    const size_t n = WideLength(name, chars);
    // Comparing the lengths first keeps memcmp inside both texts and makes a mere beginning of the
    // name fail. With room for 31 characters, a model name of 40 is compared by its first 31.
    ok = WideLength(stored, chars) == n && memcmp(stored, name, n * sizeof(WCHAR)) == 0;
  }
  GlobalFree(name);
  return ok;
}

int CbStampText(DDD_MODEL*, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  // Static because the item's value is this text's address, which is read after the handler has
  // returned. A null value would not do, as DDD_FillFeatureItems refuses it in a text list.
  static const WCHAR kNoStamp[] = u"";
  const DWORD stored = args && args->stamps ? args->stamps->count : 0;
  switch (operation) {
    case DM_OP_DEFAULT:
      return GiveText(args, nullptr, 0, kStampTextBytes);
    case DM_OP_ITEM_KIND:
      // One item more than the stored stamps, because index 0 is the "no stamp" item: two stored
      // stamps give three items.
      return GiveKind(args, DDD_KIND_LIST, static_cast<LONG>(stored) + 1);
    case DM_OP_ITEM: {
      if (!args || !args->item) return 0;
      const DWORD n = args->item->index;
      if (n == 0) return FillItem(args, kIdsNoStamp, nullptr, reinterpret_cast<ULONG_PTR>(kNoStamp), TravelType(id));
      // Without a stamp block `stored` is 0, so the first test returns before the block is read.
      // The names start at item 1, hence names[n - 1].
      if (n > stored || !args->stamps->names || !args->stamps->names[n - 1]) return 0;
      LPCWSTR name = args->stamps->names[n - 1];
      return FillItem(args, 0, name, reinterpret_cast<ULONG_PTR>(name), TravelType(id));
    }
    default:
      return 0;
  }
}

int CbFaceName(DDD_MODEL*, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  const DWORD count = args && args->texts ? args->texts->count : 0;
  switch (operation) {
    case DM_OP_DEFAULT: {
      // Only feature 358 starts with a real face name, the one DefaultStampFont finds; the other
      // features served here start with an empty text.
      if (id != 358) return GiveText(args, nullptr, 0, kTextBlockBytes);
      LOGFONTW font;
      DefaultStampFont(&font);
      return GiveText(args, font.lfFaceName, FieldChars(id), kTextBlockBytes);
    }
    case DM_OP_ITEM_KIND:
      return GiveKind(args, DDD_KIND_LIST, static_cast<LONG>(count));
    case DM_OP_ITEM: {
      // An index below `count` also proves that args->texts exists, since the count is 0 without
      // it.
      if (!args || !args->item || args->item->index >= count || !args->texts->texts) return 0;
      LPCWSTR text = args->texts->texts[args->item->index];
      if (!text) return 0;
      return FillItem(args, 0, text, reinterpret_cast<ULONG_PTR>(text), TravelType(id));
    }
    default:
      return 0;
  }
}

int CbStampFont(DDD_MODEL*, int operation, DM_FEATURE_ID, DM_HANDLER_ARGS* args) {
  if (operation != DM_OP_DEFAULT || !DefaultOutputs(args)) return 0;
  // The block must be at least as large as LOGFONTW, because DefaultStampFont clears and fills the
  // whole structure.
  LOGFONTW* font = static_cast<LOGFONTW*>(GlobalAlloc(GPTR, kLogFontBytes));
  if (!font) return 0;
  DefaultStampFont(font);
  args->value->u = 0;
  args->value->p = font;
  *args->valueType = DMT_BLOCK;
  *args->length = static_cast<INT>(kLogFontBytes);
  return 1;
}

int CbModelOnly(DDD_MODEL* model, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  if (!IsCheck(operation) || !args || !args->slot) return 0;
  // Unlike in CbDuplex, input is held to the model's options here too, and the feature gets no
  // default from this handler.
  return ModelAccepts(model, id, TravelType(id), *args->slot) ? 1 : 0;
}

int CbCustomWidth(DDD_MODEL* model, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  if (operation != DM_OP_DEFAULT) return 0;
  WORD width = 0;
  // The default is the width the model gives for the paper kCustomSlotPaper; if that lookup fails
  // there is no default.
  if (!DDD_GetPaperSizeOfValue(model, DDD_FEATURE_PAPER, kCustomSlotPaper, &width, nullptr, nullptr, nullptr,
                               nullptr)) {
    return 0;
  }
  return GiveNumber(args, TravelType(id), width);
}

int CbCustomLength(DDD_MODEL* model, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  if (operation != DM_OP_DEFAULT) return 0;
  WORD length = 0;
  if (!DDD_GetPaperSizeOfValue(model, DDD_FEATURE_PAPER, kCustomSlotPaper, nullptr, &length, nullptr, nullptr,
                               nullptr)) {
    return 0;
  }
  return GiveNumber(args, TravelType(id), length);
}

int CbCustomName(DDD_MODEL*, int operation, DM_FEATURE_ID id, DM_HANDLER_ARGS* args) {
  if (operation != DM_OP_DEFAULT) return 0;
  const size_t chars = FieldChars(id);
  WCHAR name[64] = {};
  // The slot number follows from the id, so kCustomNameFirst makes name 0 and the next id name 1.
  // The local buffer takes 63 characters and a terminator; a field without room for text, or one
  // that holds more than 63, gets no default.
  if (chars == 0 || chars >= 64 ||
      !UTIL_MakeCustomName(static_cast<int>(id - kCustomNameFirst), name, static_cast<DWORD>(chars + 1))) {
    return 0;
  }
  // The block spans the whole field even when the name is shorter, with zeros after the name.
  return GiveText(args, name, chars, (chars + 1) * sizeof(WCHAR));
}

}  // namespace dm_defaults
