// Paper margins: printer-wide in the chunked printer data
// "PaperMarginArray", per user under the printer's per-user key (seeded from
// the model's machine-wide key on first use), and the built-in default.
//
// Every conversion between caller and stored order happens before any
// write, so that a refused order never leaves a half-converted margin.
#include <cstring>

#include "core/margins_stamps.h"
#include "core/printer_data.h"
#include "core/user_store.h"
#include "store_internal.h"
#include "win/error.h"

using namespace store;

namespace {

// Bytes go out lowest first, so the stored form depends on neither the host's byte order nor the
// alignment of the target: 0x0102 becomes 02 01 00 00.
void Put32(BYTE* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(v >> (8 * i));
}
// Each byte is widened to uint32_t before the shift. Shifted as an int, a top byte of 0x80 or more
// would run into the sign bit.
uint32_t Get32(const BYTE* at) {
  return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) | (static_cast<uint32_t>(at[2]) << 16) |
         (static_cast<uint32_t>(at[3]) << 24);
}
// Value i lies at offset 4 * i, 16 bytes in all. A negative value travels as its unsigned bit
// pattern and gets its sign back from the cast in GetMargin.
void PutMargin(BYTE* at, const PAPER_MARGIN& m) {
  for (int i = 0; i < 4; ++i) Put32(at + 4 * i, static_cast<uint32_t>(m.value[i]));
}
void GetMargin(const BYTE* at, PAPER_MARGIN* m) {
  for (int i = 0; i < 4; ++i) m->value[i] = static_cast<int32_t>(Get32(at + 4 * i));
}

// The value name of a paper code ("%u").
void CodeName(DWORD code, WCHAR (&name)[12]) {
  // The largest DWORD has ten digits, so twelve characters hold any code and its terminator.
  // Digits come out lowest first and are turned round below: 120 is collected as 0, 2, 1 and named
  // "120". The loop runs once even for 0, which gives "0" and not an empty name.
  WCHAR digits[12];
  int n = 0;
  do {
    digits[n++] = static_cast<WCHAR>(u'0' + code % 10);
    code /= 10;
  } while (code);
  int at = 0;
  while (n) name[at++] = digits[--n];
  name[at] = 0;
}

// Stored position of each caller value, per caller order.
const int kStoredOf[2][4] = {
    {0, 1, 3, 2},  // order 1: caller 1, 2, 3, 4 -> stored 1, 2, 4, 3
    {2, 3, 0, 1},  // order 2: caller 1, 2, 3, 4 -> stored 3, 4, 1, 2
};

}  // namespace

extern "C" {

// Null means that the array itself could not be allocated. When nothing is stored or the read
// fails, the caller gets an array without entries, which relies on Alloc handing out cleared
// memory. The result is released with STORE_FreePaperMarginArray.
PAPER_MARGIN_ARRAY* STORE_LoadPaperMarginArray(HANDLE printer) {
  auto* array = static_cast<PAPER_MARGIN_ARRAY*>(Alloc(sizeof(PAPER_MARGIN_ARRAY)));
  if (!array) return nullptr;
  DWORD size = 0;
  // The first call has no buffer and asks for the size; the second one, below, fetches the data.
  if (!STORE_ReadChunksByKind(printer, STORE_KIND_PAPER_MARGINS, nullptr, &size) || size == 0) return array;
  // Only whole entries count: a torn tail is left out.
  const DWORD whole = size - size % MARGIN_ENTRY_BYTES;
  // Data shorter than one entry rounds down to 0 and counts as no margins. Three entries and five
  // stray bytes would give a count of 3.
  if (whole == 0) return array;
  Block entries(size);
  DWORD got = size;
  if (!entries.p || !STORE_ReadChunksByKind(printer, STORE_KIND_PAPER_MARGINS, entries.p, &got)) return array;
  // The buffer passes from the block to the array here, so the block no longer frees it on return.
  array->entries = entries.Release();
  array->size = whole;
  array->count = whole / MARGIN_ENTRY_BYTES;
  return array;
}

// An array without entries is refused before any write, so this call cannot be used to clear the
// stored margins; STORE_ResetPaperMargins does that. The number of bytes written comes from size,
// which must therefore stay in step with count.
int STORE_SavePaperMarginArray(HANDLE printer, const PAPER_MARGIN_ARRAY* array) {
  if (!array || array->count == 0 || !array->entries) return MARGIN_BAD_ORDER;
  return STORE_WriteChunksByKind(printer, array->entries, array->size, STORE_KIND_PAPER_MARGINS) == 1
             ? MARGIN_OK
             : MARGIN_WRITE_FAILED;
}

int STORE_FreePaperMarginArray(PAPER_MARGIN_ARRAY* array) {
  if (!array) return MARGIN_NOT_FOUND;
  // The entries go first, because their pointer is read from the array block.
  Free(array->entries);
  Free(array);
  return MARGIN_OK;
}

// The first entry with the code wins. An entry starts with the code in two bytes, low byte first,
// and its margin begins at offset 4. When no entry matches, the output is left as it was.
int STORE_FindPaperMargin(const PAPER_MARGIN_ARRAY* array, WORD paperCode, PAPER_MARGIN* stored) {
  if (!array || !array->entries || !stored) return MARGIN_NOT_FOUND;
  for (DWORD i = 0; i < array->count; ++i) {
    const BYTE* e = array->entries + i * MARGIN_ENTRY_BYTES;
    if (static_cast<WORD>(e[0] | (e[1] << 8)) == paperCode) {
      GetMargin(e + 4, stored);
      return MARGIN_OK;
    }
  }
  return MARGIN_NOT_FOUND;
}

// Replaces the margin of a known paper in place or appends a new entry. Only the array in memory
// changes; STORE_SavePaperMarginArray makes the change last.
int STORE_SetPaperMarginEntry(PAPER_MARGIN_ARRAY* array, WORD paperCode, const PAPER_MARGIN* stored) {
  if (!array || !stored) return MARGIN_NOT_FOUND;
  for (DWORD i = 0; array->entries && i < array->count; ++i) {
    BYTE* e = array->entries + i * MARGIN_ENTRY_BYTES;
    if (static_cast<WORD>(e[0] | (e[1] << 8)) == paperCode) {
      PutMargin(e + 4, *stored);
      return MARGIN_OK;
    }
  }
  // The new block is obtained before the old one is given up, so a failed allocation leaves the
  // array as it was.
  auto* grown = static_cast<BYTE*>(Alloc((array->count + 1) * MARGIN_ENTRY_BYTES));
  if (!grown) return MARGIN_NOT_FOUND;
  if (array->entries) memcpy(grown, array->entries, array->count * MARGIN_ENTRY_BYTES);
  BYTE* e = grown + array->count * MARGIN_ENTRY_BYTES;
  // Low byte first, as STORE_FindPaperMargin reads it: code 0x0109 is stored as 09 01.
  e[0] = static_cast<BYTE>(paperCode);
  e[1] = static_cast<BYTE>(paperCode >> 8);
  PutMargin(e + 4, *stored);
  Free(array->entries);
  array->entries = grown;
  array->count += 1;
  array->size = array->count * MARGIN_ENTRY_BYTES;
  return MARGIN_OK;
}

int STORE_GetDefaultMargin(PAPER_MARGIN* margin) {
  if (!margin) return MARGIN_NOT_FOUND;
  for (int i = 0; i < 4; ++i) margin->value[i] = MARGIN_DEFAULT;
  return MARGIN_OK;
}

// Direction decides which of the two margins is read and which is written. The result is built in
// a separate margin, so both pointers may name the same object, and a refused call changes
// neither.
int STORE_ConvertMarginOrder(int direction, int callerOrder, PAPER_MARGIN* stored, PAPER_MARGIN* caller) {
  if ((direction != MARGIN_TO_STORED && direction != MARGIN_TO_CALLER) || (callerOrder != 1 && callerOrder != 2) ||
      !stored || !caller) {
    return MARGIN_BAD_ORDER;
  }
  // With order 2 the map is {2, 3, 0, 1}: caller values 10, 20, 30, 40 are stored as 30, 40, 10,
  // 20. Reading uses the same map the other way round, so stored position 2 gives back 10 as the
  // first value.
  const int* map = kStoredOf[callerOrder - 1];
  PAPER_MARGIN out{};
  for (int i = 0; i < 4; ++i) {
    if (direction == MARGIN_TO_STORED) {
      out.value[map[i]] = caller->value[i];
    } else {
      out.value[i] = stored->value[map[i]];
    }
  }
  if (direction == MARGIN_TO_STORED) {
    *stored = out;
  } else {
    *caller = out;
  }
  return MARGIN_OK;
}

// The lookup comes before the order check, so a paper without an entry gives MARGIN_NOT_FOUND even
// when the order is bad too.
int STORE_GetArrayMargin(const PAPER_MARGIN_ARRAY* array, WORD paperCode, PAPER_MARGIN* caller, int callerOrder) {
  PAPER_MARGIN stored{};
  const int rc = STORE_FindPaperMargin(array, paperCode, &stored);
  if (rc != MARGIN_OK) return rc;
  PAPER_MARGIN out{};
  if (STORE_ConvertMarginOrder(MARGIN_TO_CALLER, callerOrder, &stored, &out) != MARGIN_OK) return MARGIN_BAD_ORDER;
  *caller = out;
  return MARGIN_OK;
}

int STORE_SetPaperMargin(PAPER_MARGIN_ARRAY* array, WORD paperCode, const PAPER_MARGIN* caller, int callerOrder) {
  if (!caller) return MARGIN_BAD_ORDER;
  // The conversion takes a non-const caller margin, hence the copy.
  PAPER_MARGIN in = *caller;
  PAPER_MARGIN stored{};
  if (STORE_ConvertMarginOrder(MARGIN_TO_STORED, callerOrder, &stored, &in) != MARGIN_OK) return MARGIN_BAD_ORDER;
  return STORE_SetPaperMarginEntry(array, paperCode, &stored);
}

// The four default values are equal, so the order does not change the result; it only decides
// whether the call is refused.
int STORE_GetDefaultMarginAs(PAPER_MARGIN* caller, int callerOrder) {
  PAPER_MARGIN stored{};
  STORE_GetDefaultMargin(&stored);
  if (!caller) return MARGIN_BAD_ORDER;
  return STORE_ConvertMarginOrder(MARGIN_TO_CALLER, callerOrder, &stored, caller);
}

// The caller owns the returned path and releases it with Free. The output is null after any
// failure.
int STORE_MakeMachineMarginPath(LPCWSTR machinePath, LPWSTR* path) {
  if (path) *path = nullptr;
  if (!machinePath || !path) return MARGIN_NOT_FOUND;
  const size_t base = TextLength(machinePath);
  const size_t sub = TextLength(STORE_SUBKEY_PAPER_MARGIN);
  // The model's key paths never end with "\": the sub key is separated.
  const size_t separator = base && machinePath[base - 1] != u'\\' ? 1 : 0;
  // Room for the terminator is reserved but no terminator is written: it relies on Alloc clearing
  // the block.
  auto* text = static_cast<WCHAR*>(Alloc((base + separator + sub + 1) * sizeof(WCHAR)));
  if (!text) return MARGIN_NO_MEMORY;
  memcpy(text, machinePath, base * sizeof(WCHAR));
  if (separator) text[base] = u'\\';
  memcpy(text + base + separator, STORE_SUBKEY_PAPER_MARGIN, sub * sizeof(WCHAR));
  *path = text;
  return MARGIN_OK;
}

// Opens the user's margin key, or creates it and fills it from the machine-wide key. Only the
// create path copies, so later calls keep what the user has changed. On success the caller owns
// the key and, if asked for, the path text.
int STORE_OpenUserMarginKey(HANDLE printer, DDD_MODEL* model, LPCWSTR machinePath, HKEY* key, LPWSTR* keyPath) {
  if (key) *key = nullptr;
  if (keyPath) *keyPath = nullptr;
  if (!key) return MARGIN_NOT_FOUND;
  WCHAR path[STORE_KEY_PATH_CHARS];
  if (!STORE_GetUserMarginPath(printer, model, path, STORE_KEY_PATH_CHARS)) return MARGIN_NOT_FOUND;
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_ALL_ACCESS, &opened) != ERROR_SUCCESS) {
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &opened, nullptr) != ERROR_SUCCESS) {
      return MARGIN_KEY_FAILED;
    }
    if (machinePath) {
      LPWSTR machine = nullptr;
      if (STORE_MakeMachineMarginPath(machinePath, &machine) != MARGIN_OK) {
        RegCloseKey(opened);
        return MARGIN_NO_MEMORY;
      }
      Key source;
      // A model without a machine-wide margin key is no error: the user's key simply starts empty.
      if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, machine, 0, KEY_READ, &source) == ERROR_SUCCESS) {
        STORE_CopyKeyTree(opened, source.h);
      }
      Free(machine);
    }
  }
  if (keyPath) {
    const size_t n = TextLength(path);
    *keyPath = static_cast<WCHAR*>(Alloc((n + 1) * sizeof(WCHAR)));
    if (!*keyPath) {
      RegCloseKey(opened);
      return MARGIN_NO_MEMORY;
    }
    memcpy(*keyPath, path, n * sizeof(WCHAR));
  }
  *key = opened;
  return MARGIN_OK;
}

// Even a read can create and seed the user's key, because it opens it through
// STORE_OpenUserMarginKey.
int STORE_ReadUserPaperMargin(HANDLE printer, DDD_MODEL* model, LPCWSTR machinePath, DWORD paperCode,
                              PAPER_MARGIN* stored) {
  if (!stored) return MARGIN_READ_FAILED;
  Key key;
  const int rc = STORE_OpenUserMarginKey(printer, model, machinePath, &key.h, nullptr);
  if (rc != MARGIN_OK) return rc;
  WCHAR name[12];
  CodeName(paperCode, name);
  BYTE value[MARGIN_ENTRY_BYTES];
  DWORD size = sizeof(value);
  DWORD type = 0;
  // A value must be exactly one entry long. A shorter one is caught by the size check, and a
  // longer one fails the query for lack of room.
  if (RegQueryValueExW(key.h, name, nullptr, &type, value, &size) != ERROR_SUCCESS || size != sizeof(value)) {
    return MARGIN_READ_FAILED;
  }
  // The first four bytes repeat the paper code. They are skipped, as the value name has already
  // picked the paper.
  GetMargin(value + 4, stored);
  return MARGIN_OK;
}

int STORE_WriteUserPaperMarginValue(HANDLE printer, DDD_MODEL* model, LPCWSTR machinePath, DWORD paperCode,
                                    const PAPER_MARGIN* stored) {
  if (!stored) return MARGIN_WRITE_FAILED;
  Key key;
  const int rc = STORE_OpenUserMarginKey(printer, model, machinePath, &key.h, nullptr);
  if (rc != MARGIN_OK) return rc;
  WCHAR name[12];
  CodeName(paperCode, name);
  BYTE value[MARGIN_ENTRY_BYTES];
  // Unlike the two-byte code of an array entry, the code fills all four leading bytes here: paper
  // 9 is the value "9", starting with 09 00 00 00.
  Put32(value, paperCode);
  PutMargin(value + 4, *stored);
  return RegSetValueExW(key.h, name, 0, REG_BINARY, value, sizeof(value)) == ERROR_SUCCESS ? MARGIN_OK
                                                                                          : MARGIN_WRITE_FAILED;
}

int STORE_GetUserPaperMargin(HANDLE printer, DDD_MODEL* model, LPCWSTR machinePath, DWORD paperCode,
                             PAPER_MARGIN* caller, int callerOrder) {
  // Checked before the read, so a bad order does not create the user's key.
  if (!caller || (callerOrder != 1 && callerOrder != 2)) return MARGIN_BAD_ORDER;
  PAPER_MARGIN stored{};
  const int rc = STORE_ReadUserPaperMargin(printer, model, machinePath, paperCode, &stored);
  if (rc != MARGIN_OK) return rc;
  return STORE_ConvertMarginOrder(MARGIN_TO_CALLER, callerOrder, &stored, caller);
}

int STORE_WriteUserPaperMargin(HANDLE printer, DDD_MODEL* model, LPCWSTR machinePath, DWORD paperCode,
                               const PAPER_MARGIN* caller, int callerOrder) {
  if (!caller) return MARGIN_BAD_ORDER;
  PAPER_MARGIN in = *caller;
  PAPER_MARGIN stored{};
  if (STORE_ConvertMarginOrder(MARGIN_TO_STORED, callerOrder, &stored, &in) != MARGIN_OK) return MARGIN_BAD_ORDER;
  return STORE_WriteUserPaperMarginValue(printer, model, machinePath, paperCode, &stored);
}

int STORE_ResetPaperMargins(HANDLE printer, DDD_MODEL* model, BOOL perUser, LPCWSTR machinePath) {
  if (!perUser) return STORE_DeleteChunksByKind(printer, STORE_KIND_PAPER_MARGINS) == 1 ? MARGIN_OK : MARGIN_NOT_FOUND;
  Key key;
  LPWSTR path = nullptr;
  // Opening first makes sure that the key exists and yields its path for the deletion below.
  const int rc = STORE_OpenUserMarginKey(printer, model, machinePath, &key.h, &path);
  if (rc != MARGIN_OK) return rc;
  // The handle is closed before the deletion: Windows keeps a deleted key around until its last
  // handle is closed, and making it again would fail.
  key.Close();
  int result = MARGIN_NOT_FOUND;
  // The key is emptied by deleting it with whatever it holds and making it
  // again: nothing of the machine-wide copy comes back.
  WCHAR parent[STORE_KEY_PATH_CHARS];
  const size_t n = TextLength(path);
  // Finds the start of the last path component. For "A\B\C" cut ends at 4: the parent is the first
  // three characters, "A\B", and path + cut is "C".
  size_t cut = n;
  while (cut > 0 && path[cut - 1] != u'\\') --cut;
  if (cut > 0 && cut < STORE_KEY_PATH_CHARS) {
    memcpy(parent, path, (cut - 1) * sizeof(WCHAR));
    parent[cut - 1] = 0;
    Key parentKey;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, parent, 0, KEY_ALL_ACCESS, &parentKey) == ERROR_SUCCESS &&
        STORE_DeleteKeyTree(parentKey.h, path + cut)) {
      Key made;
      // The empty key has to exist: if it were missing, the next STORE_OpenUserMarginKey would
      // seed it again.
      if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                          &made, nullptr) == ERROR_SUCCESS) {
        result = MARGIN_OK;
      }
    }
  }
  Free(path);
  return result;
}

// Tries the user's margin, then the printer's array, then the built-in default. A failure of
// either of the first two, whatever its cause, moves on to the next source. The order is checked
// at the start, so a bad one is reported and not mistaken for a missing margin.
int STORE_GetPaperMargin(HANDLE printer, DDD_MODEL* model, DWORD paperCode, PAPER_MARGIN* caller,
                         LPCWSTR machinePath, const PAPER_MARGIN_ARRAY* array, BOOL perUser, int callerOrder) {
  if (!caller || (callerOrder != 1 && callerOrder != 2)) return MARGIN_BAD_ORDER;
  if (perUser && STORE_GetUserPaperMargin(printer, model, machinePath, paperCode, caller, callerOrder) == MARGIN_OK) {
    return MARGIN_OK;
  }
  // Array entries hold 16-bit codes. Without the range check the cast would turn 0x10009 into 9
  // and return another paper's margin.
  if (paperCode <= 0xFFFF && STORE_GetArrayMargin(array, static_cast<WORD>(paperCode), caller, callerOrder) == MARGIN_OK) {
    return MARGIN_OK;
  }
  return STORE_GetDefaultMarginAs(caller, callerOrder);
}

}  // extern "C"
