// The per-user stamps store: named stamp records under the printer's
// per-user key, seeded on first use from the model's machine-wide key or
// from the six built-in stamps, whose texts come from the resource module.
//
// Stored records are outside input as much as anything in the user's
// registry: a value whose name or data is longer than a record ends the
// listing as an error, and names inside records are read only up to their
// field's end.
#include <cstring>

#include "core/margins_stamps.h"
#include "core/user_store.h"
#include "core/util.h"
#include "store_internal.h"
#include "win/error.h"
#include "win/module.h"

using namespace store;

namespace {

// Leaves room for 65 characters and the terminator. A longer value name makes the enumeration
// fail, which Next reports as kError.
constexpr DWORD kValueNameChars = 66;  // the listing's name buffer
constexpr DWORD kMaxStamps = STAMP_MAX_STORED;
constexpr UINT kCharSetString = 1790;
const WCHAR kUndefined[] = u"Undefined";
const WCHAR kVersionValue[] = u"Stamp Version";
const WCHAR kVersionText[] = u"0.01";  // stored without terminator: 8 bytes

// The rows are filled by position, so they must follow the field order of STAMP_SPEC. The fields
// read as strings hold resource ids, not the values themselves. BuiltinIndex returns positions in
// this table, and STORE_GetStamp uses them to pick a row.
const STAMP_SPEC kBuiltin[STAMP_BUILTIN_COUNT] = {
    {1794, 1795, 0x33FF, 1, 1, 2, 514, 0, 1000, 5150, 5160, 5161, 0, 1796},
    {1797, 1798, 0x33FF, 1, 0, 1, 769, 0, 1000, 5151, 5162, 5163, 700, 1799},
    {1800, 1801, 0x33FF, 1, 0, 1, 769, 0, 1000, 5152, 5164, 5165, 700, 1802},
    {1803, 1804, 0x33FF, 1, 0, 1, 769, 0, 1000, 5153, 5166, 5167, 700, 1805},
    {1806, 1807, 0x33FF, 1, 1, 0, 514, 0, 1000, 5154, 5168, 5169, 0, 1808},
    {1809, 1810, 0x33FF, 1, 1, 0, 514, 0, 1000, 5155, 5170, 5171, 0, 1811},
};
// STORE_GetStamp answers with this stamp when no name is given, or when a built-in stamp is asked
// for under an unknown name.
const STAMP_SPEC kDefaultStamp = {1791, 1792, 0x33FF, 1, 1, 0, 514, 0, 1000, 5149, 5158, 5159, 700, 1793};
// Only the font fields of this entry count: it is handed to STORE_MakeStampFont alone, which does
// not read the leading zeros.
const STAMP_SPEC kDefaultFont = {0, 0, 0, 0, 0, 0, 0, 0, 0, 5156, 5172, 5173, 400, 1812};

// A resource string into `room` characters (terminator included);
// "Undefined" when it is empty or missing.
void LoadText(UINT id, WCHAR* out, int room) {
  // The room is counted in characters, so it is scaled to bytes here. Clearing first also leaves
  // zeros behind a short text, which matters for records that are stored whole.
  memset(out, 0, room * sizeof(WCHAR));
  HINSTANCE resources = UTIL_GetResourceInstance();
  if (!resources || LoadStringW(resources, id, out, room) <= 0 || !out[0]) {
    // The count includes the terminator, 10 for this word. With less room the word is cut, and the
    // line after the copy ends it.
    const int n = static_cast<int>(sizeof(kUndefined) / sizeof(WCHAR));
    memcpy(out, kUndefined, (n <= room ? n : room) * sizeof(WCHAR));
    out[room - 1] = 0;
  }
}

// A resource string of up to 12 characters as a number (0 when none).
LONG LoadNumber(UINT id) {
  // Twelve characters and the terminator; LoadStringW cuts a longer string to fit.
  WCHAR text[13] = {};
  HINSTANCE resources = UTIL_GetResourceInstance();
  if (!resources || LoadStringW(resources, id, text, 13) <= 0) return 0;
  DWORD v = 0;
  // The parser fills an unsigned DWORD, so the sign is taken off first: "-120" is parsed as 120
  // and negated. Text that does not parse gives 0.
  if (text[0] == u'-') return UTIL_ParseNumber(text + 1, &v) ? -static_cast<LONG>(v) : 0;
  return UTIL_ParseNumber(text, &v) ? static_cast<LONG>(v) : 0;
}

// Folds only A to Z, so the result does not depend on the locale, and accented letters must match
// exactly. The loop stops at the end of a or at the first difference; the last comparison then
// tells whether both ended together. "Ab" against "abc" stops at 0 against c and is not equal.
bool SameNoCase(LPCWSTR a, LPCWSTR b) {
  auto lower = [](WCHAR c) { return c >= u'A' && c <= u'Z' ? static_cast<WCHAR>(c - u'A' + u'a') : c; };
  while (*a && lower(*a) == lower(*b)) {
    ++a;
    ++b;
  }
  return lower(*a) == lower(*b);
}

// One listed stamp.
struct Listed {
  // Kept beside the record because the two names can differ: stamps are looked up by the name
  // inside the record but deleted by this one.
  WCHAR valueName[kValueNameChars];
  STAMP_RECORD record;
};

enum class Step { kStamp, kEnd, kError };

// The next REG_BINARY value from *index on; values of other types skipped.
Step Next(HKEY key, DWORD* index, Listed* out) {
  for (;;) {
    // Both sizes are overwritten by each enumeration call, so they are set again on every pass.
    DWORD nameChars = kValueNameChars;
    DWORD type = 0;
    DWORD bytes = STAMP_RECORD_BYTES;
    // A value shorter than a record is accepted; the fields it does not reach then read as zero
    // and not as leftovers of the previous item.
    memset(out, 0, sizeof(*out));
    // The index moves on for skipped values too. A caller starts it at 0 and passes the same
    // variable until kEnd.
    const LONG rc = RegEnumValueW(key, (*index)++, out->valueName, &nameChars, nullptr, &type,
                                  reinterpret_cast<BYTE*>(&out->record), &bytes);
    if (rc == ERROR_NO_MORE_ITEMS) return Step::kEnd;
    // This comes before the type check, so an oversized value of another type also ends the
    // listing as an error.
    if (rc != ERROR_SUCCESS) return Step::kError;
    if (type != REG_BINARY) continue;
    out->record.name[STAMP_NAME_CHARS - 1] = 0;  // never read past the field
    out->record.text[STAMP_TEXT_CHARS - 1] = 0;
    return Step::kStamp;
  }
}

// Finds the first stored stamp of that name (exact): kStamp, kEnd, kError.
Step Find(HKEY key, LPCWSTR name, Listed* out) {
  DWORD index = 0;
  for (;;) {
    const Step s = Next(key, &index, out);
    if (s != Step::kStamp) return s;
    // The name inside the record decides, not the name of the registry value. On kStamp the item
    // holds both.
    if (TextEqual(out->record.name, name)) return Step::kStamp;
  }
}

// The built-in names are loaded from the resources on each call, so what counts as built in
// follows the strings of the loaded resource module. The comparison is exact, and a null name
// gives -1.
int BuiltinIndex(LPCWSTR name) {
  if (!name) return -1;
  for (int i = 0; i < STAMP_BUILTIN_COUNT; ++i) {
    WCHAR builtin[STAMP_NAME_CHARS];
    LoadText(kBuiltin[i].nameString, builtin, STAMP_NAME_CHARS);
    if (TextEqual(builtin, name)) return i;
  }
  return -1;
}

// The per-user stamps path and the machine-wide one.
bool UserStampsPath(HANDLE printer, DDD_MODEL* model, int kind, WCHAR (&path)[STORE_KEY_PATH_CHARS]) {
  return STORE_GetUserStampsPath(printer, model, path, STORE_KEY_PATH_CHARS, kind) == 1;
}

// A key opened for the call; the open code when it could not be had.
struct StampsKey {
  Key key;
  int code = STAMP_BAD;
  // Constructing this object can create and seed the user's store, because STORE_OpenStampsKey
  // does so when the key is missing. Callers check ok() before they use the key.
  StampsKey(HANDLE printer, DDD_MODEL* model) { code = STORE_OpenStampsKey(&key.h, printer, model); }
  bool ok() const { return code == STAMP_OK; }
};

// Takes back a half-made store. If it stayed, the next STORE_OpenStampsKey would find the key and
// use it as complete.
void DeletePerUser(HANDLE printer, DDD_MODEL* model) {
  STORE_DeleteUserSubKey(printer, model, STORE_SUBKEY_STAMPS_OTHERS);
  STORE_DeleteUserSubKey(printer, model, STORE_SUBKEY_STAMPS);
}

}  // namespace

extern "C" {

const STAMP_SPEC* STORE_GetDefaultStampSpec(void) { return &kDefaultStamp; }
const STAMP_SPEC* STORE_GetBuiltinStampSpecs(void) { return kBuiltin; }

// Fields not set here stay zero. Height, escapement and orientation are numbers kept as text in
// the resources and become 0 when the text is missing or is no number. The character set comes
// from one string shared by all specs; the weight is taken straight from the spec.
void STORE_MakeStampFont(LOGFONTW* font, const STAMP_SPEC* spec) {
  if (!font || !spec) return;
  memset(font, 0, sizeof(*font));
  font->lfHeight = LoadNumber(spec->heightString);
  font->lfEscapement = LoadNumber(spec->escapementString);
  font->lfOrientation = LoadNumber(spec->orientationString);
  font->lfCharSet = static_cast<BYTE>(LoadNumber(kCharSetString));
  font->lfWeight = spec->weight;
  font->lfQuality = 2;
  LoadText(spec->faceString, font->lfFaceName, LF_FACESIZE);
}

void STORE_DefaultStampFont(LOGFONTW* font) { STORE_MakeStampFont(font, &kDefaultFont); }

void STORE_DefaultStamp(STAMP_RECORD* record, const STAMP_SPEC* spec) {
  if (!record || !spec) return;
  // Records are written to the registry as raw bytes. Clearing the whole record keeps leftover
  // memory out of the padding and of the space behind short texts.
  memset(record, 0, sizeof(*record));
  LoadText(spec->nameString, record->name, STAMP_NAME_CHARS);
  LoadText(spec->textString, record->text, STAMP_TEXT_CHARS);
  record->color = spec->color;
  record->value200 = spec->value200;
  record->flag204 = spec->flag204;
  record->frame = spec->frame;
  record->position = spec->position;
  record->flag212 = spec->flag212;
  STORE_MakeStampFont(&record->font, spec);
  record->scale = spec->scale;
}

// Builds the machine-wide path: kind 0 gives the stamps key, kind 1 the second key, and any other
// kind is refused. The caller owns the text and releases it with Free. Its terminator relies on
// Alloc clearing the block.
int STORE_GetStampsKeyPath(int kind, DDD_MODEL* model, LPWSTR* path) {
  if (path) *path = nullptr;
  LPCWSTR sub = kind == 0 ? STORE_SUBKEY_STAMPS : kind == 1 ? STORE_SUBKEY_STAMPS_OTHERS : nullptr;
  if (!sub || !path) return STAMP_BAD;
  WCHAR* machine = MachinePath(model);
  if (!machine) return STAMP_BAD;
  const size_t base = TextLength(machine);
  const size_t n = TextLength(sub);
  // The model's key paths never end with "\": the sub key is separated.
  auto* text = static_cast<WCHAR*>(Alloc((base + 1 + n + 1) * sizeof(WCHAR)));
  if (!text) {
    Free(machine);
    return STAMP_BAD;
  }
  memcpy(text, machine, base * sizeof(WCHAR));
  text[base] = u'\\';
  memcpy(text + base + 1, sub, n * sizeof(WCHAR));
  Free(machine);
  *path = text;
  return STAMP_OK;
}

// Builds a fresh store from the built-in stamps: the stamps key, the second key with its version
// value, then one value per stamp. Once the stamps key has been made, any failure removes both
// keys again. On success the open stamps key belongs to the caller.
int STORE_InitStampsKey(HKEY* key, HANDLE printer, DDD_MODEL* model) {
  if (key) *key = nullptr;
  if (!key) return STAMP_BAD;
  WCHAR stamps[STORE_KEY_PATH_CHARS];
  WCHAR others[STORE_KEY_PATH_CHARS];
  // Both paths are obtained before anything is created, so a failure here leaves nothing to take
  // back.
  if (!UserStampsPath(printer, model, 0, stamps) || !UserStampsPath(printer, model, 1, others)) return STAMP_BAD;
  Key made;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, stamps, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &made,
                      nullptr) != ERROR_SUCCESS) {
    return STAMP_BAD;
  }
  {
    Key version;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, others, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &version, nullptr) != ERROR_SUCCESS ||
        RegSetValueExW(version.h, kVersionValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(kVersionText),
                       4 * sizeof(WCHAR)) != ERROR_SUCCESS) {
      // Both handles are closed before the keys are deleted, since an open handle would keep a
      // deleted key from going away.
      version.Close();
      made.Close();
      DeletePerUser(printer, model);
      return STAMP_BAD;
    }
  }
  for (const STAMP_SPEC& spec : kBuiltin) {
    STAMP_RECORD record;
    STORE_DefaultStamp(&record, &spec);
    // The stamp's name also serves as its value name, as in STORE_SaveStamp, so saving an edited
    // built-in stamp replaces this value and does not add a second one.
    if (RegSetValueExW(made.h, record.name, 0, REG_BINARY, reinterpret_cast<const BYTE*>(&record),
                       STAMP_RECORD_BYTES) != ERROR_SUCCESS) {
      made.Close();
      DeletePerUser(printer, model);
      return STAMP_WRITE_FAILED;
    }
  }
  *key = made.h;
  // Ownership has passed to the caller. Without this the local object would close the handle on
  // return.
  made.h = nullptr;
  return STAMP_OK;
}

// Opens the user's own key if there is one. Otherwise it creates the key as a copy of the
// machine-wide one or, where that cannot be opened, from the built-in stamps through
// STORE_InitStampsKey.
int STORE_OpenStampsKey(HKEY* key, HANDLE printer, DDD_MODEL* model) {
  if (key) *key = nullptr;
  if (!key) return STAMP_BAD;
  WCHAR path[STORE_KEY_PATH_CHARS];
  if (!UserStampsPath(printer, model, 0, path)) return STAMP_BAD;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_ALL_ACCESS, key) == ERROR_SUCCESS) return STAMP_OK;
  *key = nullptr;
  LPWSTR machine = nullptr;
  if (STORE_GetStampsKeyPath(0, model, &machine) != STAMP_OK) return STAMP_BAD;
  Key source;
  // A failed open is no error; it selects the built-in stamps below.
  const bool seeded = RegOpenKeyExW(HKEY_LOCAL_MACHINE, machine, 0, KEY_READ, &source) == ERROR_SUCCESS;
  Free(machine);
  if (seeded) {
    Key made;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &made,
                        nullptr) != ERROR_SUCCESS) {
      return STAMP_NO_KEY;
    }
    STORE_CopyKeyTree(made.h, source.h);
    *key = made.h;
    made.h = nullptr;
    return STAMP_OK;
  }
  // The reason for a failed build is not passed on: callers see STAMP_NO_KEY whether a key or a
  // value could not be written.
  return STORE_InitStampsKey(key, printer, model) == STAMP_OK ? STAMP_OK : STAMP_NO_KEY;
}

// Counts by walking the whole list, which opens the store and so may seed it. After
// STAMP_LIST_ERROR the count holds the stamps read before the error.
int STORE_CountStamps(HANDLE printer, DWORD* count, DDD_MODEL* model) {
  if (count) *count = 0;
  if (!count) return STAMP_BAD;
  StampsKey k(printer, model);
  if (!k.ok()) return k.code;
  DWORD index = 0;
  Listed item;
  for (;;) {
    const Step s = Next(k.key.h, &index, &item);
    if (s == Step::kEnd) return STAMP_OK;
    if (s == Step::kError) return STAMP_LIST_ERROR;
    ++*count;
  }
}

BOOL STORE_IsBuiltinStampName(LPCWSTR name) { return BuiltinIndex(name) >= 0 ? TRUE : FALSE; }

// A null name gives the default stamp, and builtinOnly answers from the tables without opening the
// store. Otherwise the stored record wins, even for a built-in name, so a user's edited copy is
// what comes back.
int STORE_GetStamp(HANDLE printer, LPCWSTR name, STAMP_RECORD* record, BOOL builtinOnly, DDD_MODEL* model) {
  if (!record) return STAMP_BAD;
  const int builtin = BuiltinIndex(name);
  if (!name || builtinOnly) {
    STORE_DefaultStamp(record, builtinOnly && builtin >= 0 ? &kBuiltin[builtin] : &kDefaultStamp);
    return STAMP_OK;
  }
  StampsKey k(printer, model);
  if (!k.ok()) {
    // The built-in version stands in only when the store cannot be opened. In an open store, a
    // built-in name that is not found gives STAMP_BAD.
    if (builtin < 0) return STAMP_NO_KEY;
    STORE_DefaultStamp(record, &kBuiltin[builtin]);
    return STAMP_OK;
  }
  Listed item;
  const Step s = Find(k.key.h, name, &item);
  if (s == Step::kError) return STAMP_LIST_ERROR;
  if (s == Step::kEnd) return STAMP_BAD;
  memcpy(record, &item.record, sizeof(*record));
  return STAMP_OK;
}

// Names are packed one after another, each with its terminator, and one more zero ends the list.
// Sizes are in bytes: names "AB" and "C" would need (3 + 2) * 2 + 2 = 12.
int STORE_ListBuiltinStampNames(LPWSTR buffer, DWORD* count, DWORD* size) {
  if (!size) return STAMP_BAD;
  WCHAR names[STAMP_BUILTIN_COUNT][STAMP_NAME_CHARS];
  DWORD total = 0;
  for (int i = 0; i < STAMP_BUILTIN_COUNT; ++i) {
    LoadText(kBuiltin[i].nameString, names[i], STAMP_NAME_CHARS);
    total += static_cast<DWORD>((TextLength(names[i]) + 1) * sizeof(WCHAR));
  }
  const DWORD needed = total + sizeof(WCHAR);
  // With neither buffer nor count this is a plain size query and succeeds. Asking for the count
  // without a buffer also fills both numbers but returns STAMP_TOO_SMALL.
  if (!buffer && !count) {
    *size = needed;
    return STAMP_OK;
  }
  if (count) *count = STAMP_BUILTIN_COUNT;
  if (!buffer || *size < needed) {
    *size = needed;
    return STAMP_TOO_SMALL;
  }
  // This position counts characters, while the sizes above count bytes.
  size_t at = 0;
  for (int i = 0; i < STAMP_BUILTIN_COUNT; ++i) {
    const size_t n = TextLength(names[i]) + 1;
    memcpy(buffer + at, names[i], n * sizeof(WCHAR));
    at += n;
  }
  buffer[at] = 0;
  *size = needed;
  return STAMP_OK;
}

namespace {

// The names of the stamps stored under an open key, as STORE_ListStampNames
// gives them.
int ListNamesOf(HKEY key, LPWSTR buffer, DWORD* count, DWORD* size) {
  // The caller's room has to be read now, because the same variable receives the needed size at
  // the end.
  const DWORD room = buffer ? *size : 0;
  DWORD used = 0;
  DWORD total = 0;
  DWORD n = 0;
  bool fits = buffer != nullptr;
  bool error = false;
  DWORD index = 0;
  Listed item;
  // The listing stops at the limit even if the key holds more values.
  while (n < kMaxStamps) {
    const Step s = Next(key, &index, &item);
    if (s == Step::kEnd) break;
    if (s == Step::kError) {
      error = true;
      break;
    }
    const DWORD bytes = static_cast<DWORD>((TextLength(item.record.name) + 1) * sizeof(WCHAR));
    // After the first name that does not fit, nothing more is copied, so the buffer holds an
    // unbroken run from the start of the list. The totals go on: with room for 12 bytes and names
    // of 10 and 6, one name is copied and the size reported is 18.
    if (fits && used + bytes <= room) {
      memcpy(reinterpret_cast<BYTE*>(buffer) + used, item.record.name, bytes);
      used += bytes;
    } else {
      fits = false;
    }
    total += bytes;
    ++n;
  }
  // The closing zero needs two bytes of its own. An empty store thus needs a buffer of 2 bytes and
  // yields a list that ends at once.
  if (fits && used + sizeof(WCHAR) <= room) {
    buffer[used / sizeof(WCHAR)] = 0;
  } else {
    fits = false;
  }
  if (count) *count = n;
  *size = total + 2;
  // Lack of room is reported ahead of a listing error. A call without a buffer never fits, so it
  // returns STAMP_TOO_SMALL together with the count and size, unlike the plain size query for the
  // built-in names.
  if (!fits) return STAMP_TOO_SMALL;
  return error ? STAMP_LIST_ERROR : STAMP_OK;
}

}  // namespace

// When the store cannot be opened, the built-in names are listed in its place.
int STORE_ListStampNames(HANDLE printer, LPWSTR buffer, DWORD* count, DWORD* size, DDD_MODEL* model) {
  if (!size) return STAMP_BAD;
  StampsKey k(printer, model);
  if (!k.ok()) return STORE_ListBuiltinStampNames(buffer, count, size);
  return ListNamesOf(k.key.h, buffer, count, size);
}

}  // extern "C"

// Looking at the names must not seed a user's store: the store the user
// would get on first use is read where it stands (the user's own, else the
// machine-wide one it would be copied from, else the built-in stamps).
int store::PeekStampNames(HANDLE printer, DDD_MODEL* model, LPWSTR buffer, DWORD* count, DWORD* size) {
  if (!size) return STAMP_BAD;
  WCHAR path[STORE_KEY_PATH_CHARS];
  if (!UserStampsPath(printer, model, 0, path)) return STAMP_BAD;
  Key key;
  // Opened for reading and not created when missing; this is what sets the call apart from
  // STORE_ListStampNames.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) == ERROR_SUCCESS) {
    return ListNamesOf(key.h, buffer, count, size);
  }
  // Cleared before the same object is used for the machine-wide key, so that nothing from the
  // failed open is left in it.
  key.h = nullptr;
  LPWSTR machine = nullptr;
  if (STORE_GetStampsKeyPath(0, model, &machine) != STAMP_OK) return STAMP_BAD;
  const bool seeded = RegOpenKeyExW(HKEY_LOCAL_MACHINE, machine, 0, KEY_READ, &key) == ERROR_SUCCESS;
  Free(machine);
  if (seeded) return ListNamesOf(key.h, buffer, count, size);
  key.h = nullptr;
  return STORE_ListBuiltinStampNames(buffer, count, size);
}

extern "C" {

// Built-in names are answered before the store is opened, so asking for one does not seed it. The
// answer is STAMP_BUILTIN whether or not the store still holds that stamp.
int STORE_StampExists(HANDLE printer, LPCWSTR name, DDD_MODEL* model) {
  if (!name) return STAMP_BAD;
  if (STORE_IsBuiltinStampName(name)) return STAMP_BUILTIN;
  StampsKey k(printer, model);
  if (!k.ok()) return k.code;
  Listed item;
  const Step s = Find(k.key.h, name, &item);
  return s == Step::kStamp ? STAMP_OK : s == Step::kEnd ? STAMP_BAD : STAMP_LIST_ERROR;
}

// Built-in stamps are refused before the store is touched. For other names the first record with
// exactly that name goes.
int STORE_DeleteStamp(HANDLE printer, LPCWSTR name, DDD_MODEL* model) {
  if (!name) return STAMP_BAD;
  if (STORE_IsBuiltinStampName(name)) return STAMP_BUILTIN;
  StampsKey k(printer, model);
  if (!k.ok()) return k.code;
  Listed item;
  const Step s = Find(k.key.h, name, &item);
  if (s == Step::kEnd) return STAMP_BAD;
  if (s == Step::kError) return STAMP_DELETE_FAILED;
  // The value is deleted under the name it was listed with, since the name inside the record need
  // not be the same.
  return RegDeleteValueW(k.key.h, item.valueName) == ERROR_SUCCESS ? STAMP_OK : STAMP_DELETE_FAILED;
}

// Tells whether a name is free for a new stamp. Stored names are compared without regard to case,
// unlike the exact match in Find, so "draft" collides with a stored "Draft". The kind selects the
// codes for a collision: kinds 1 and 2 tell an empty text from a filled one, other kinds get one
// code for both.
int STORE_ValidateStampName(HANDLE printer, LPCWSTR name, DDD_MODEL* model, int kind) {
  if (!name) return STAMP_OK;
  if (STORE_IsBuiltinStampName(name)) return kind == 1 ? STAMP_BUILTIN_1 : STAMP_EXISTS_EMPTY;
  StampsKey k(printer, model);
  if (!k.ok()) return k.code;
  DWORD index = 0;
  DWORD stored = 0;
  Listed item;
  for (;;) {
    const Step s = Next(k.key.h, &index, &item);
    if (s == Step::kEnd) break;
    if (s == Step::kError) return STAMP_LIST_ERROR;
    ++stored;
    if (SameNoCase(item.record.name, name)) {
      const bool empty = item.record.text[0] == 0;
      if (kind == 1) return empty ? STAMP_EXISTS_EMPTY : STAMP_EXISTS_TEXT;
      if (kind == 2) return empty ? STAMP_EXISTS_EMPTY_2 : STAMP_EXISTS_EMPTY;
      return STAMP_EXISTS_EMPTY;
    }
  }
  // Reached only when no stored name matched, so the limit matters just for a new stamp. With
  // kMaxStamps - 1 stamps stored one more is allowed; with kMaxStamps the answer is STAMP_FULL.
  return stored < kMaxStamps ? STAMP_OK : STAMP_FULL;
}

// Adds a stamp or replaces the stored one of the same name. The whole list is read first, so a
// store with an unreadable entry refuses the save and stays as it is.
int STORE_SaveStamp(HANDLE printer, const STAMP_RECORD* record, DDD_MODEL* model) {
  if (!record) return STAMP_BAD;
  // The record's name names its value: it must end within its field.
  bool terminated = false;
  for (int i = 0; i < STAMP_NAME_CHARS && !terminated; ++i) terminated = record->name[i] == 0;
  // An empty name is refused as well, since it would address the key's unnamed default value.
  if (!terminated || !record->name[0]) return STAMP_BAD;
  StampsKey k(printer, model);
  if (!k.ok()) return k.code;
  DWORD index = 0;
  DWORD stored = 0;
  bool match = false;
  Listed item;
  for (;;) {
    const Step s = Next(k.key.h, &index, &item);
    if (s == Step::kEnd) break;
    if (s == Step::kError) return STAMP_LIST_ERROR;
    ++stored;
    // The walk goes on after a match, because the count and the error check cover the whole list.
    match = match || TextEqual(item.record.name, record->name);
  }
  // A full store still accepts changes to the stamps it holds; only a name not yet listed is
  // turned away.
  if (!match && stored >= kMaxStamps) return STAMP_FULL;
  return RegSetValueExW(k.key.h, record->name, 0, REG_BINARY, reinterpret_cast<const BYTE*>(record),
                        STAMP_RECORD_BYTES) == ERROR_SUCCESS
             ? STAMP_OK
             : STAMP_WRITE_FAILED;
}

// Looks up the stored stamp by the record's name and compares the two field by field. Comparing
// raw bytes would report a difference for mere leftovers behind the end of a text. The font's
// lfQuality is not compared, so records that differ only there count as unchanged.
int STORE_IsStampUnchanged(HANDLE printer, const STAMP_RECORD* record, DDD_MODEL* model) {
  if (!record) return STAMP_BAD;
  StampsKey k(printer, model);
  if (!k.ok()) return k.code;
  Listed item;
  const Step s = Find(k.key.h, record->name, &item);
  if (s == Step::kError) return STAMP_LIST_ERROR;
  if (s == Step::kEnd) return STAMP_NOT_STORED;
  const STAMP_RECORD& a = item.record;
  const STAMP_RECORD& b = *record;
  const LOGFONTW& fa = a.font;
  const LOGFONTW& fb = b.font;
  // The caller's text may fill its field without a terminator and the record is const, so a copy
  // is ended instead. The stored text needs no copy, because Next has already ended it.
  WCHAR textB[STAMP_TEXT_CHARS];
  memcpy(textB, b.text, sizeof(textB));
  textB[STAMP_TEXT_CHARS - 1] = 0;
  // Next ends only the name and the text of a stored record, not its face name, so both faces are
  // copied and ended here.
  WCHAR faceA[LF_FACESIZE];
  WCHAR faceB[LF_FACESIZE];
  memcpy(faceA, fa.lfFaceName, sizeof(faceA));
  memcpy(faceB, fb.lfFaceName, sizeof(faceB));
  faceA[LF_FACESIZE - 1] = 0;
  faceB[LF_FACESIZE - 1] = 0;
  const bool same = TextEqual(a.text, textB) && a.color == b.color && a.value200 == b.value200 &&
                    a.flag204 == b.flag204 && a.flag212 == b.flag212 && a.frame == b.frame &&
                    a.position == b.position && fa.lfHeight == fb.lfHeight && fa.lfWidth == fb.lfWidth &&
                    fa.lfEscapement == fb.lfEscapement && fa.lfOrientation == fb.lfOrientation &&
                    fa.lfWeight == fb.lfWeight && fa.lfItalic == fb.lfItalic && fa.lfUnderline == fb.lfUnderline &&
                    fa.lfStrikeOut == fb.lfStrikeOut && fa.lfCharSet == fb.lfCharSet &&
                    fa.lfOutPrecision == fb.lfOutPrecision && fa.lfClipPrecision == fb.lfClipPrecision &&
                    fa.lfPitchAndFamily == fb.lfPitchAndFamily && TextEqual(faceA, faceB);
  return same ? STAMP_OK : STAMP_DIFFERS;
}

}  // extern "C"
