// Description reader: texts. A stored text is either a plain text (ANSI
// bytes with every byte exclusive-ored with DDD_TEXT_KEY, its NUL included)
// or a resource text (last byte 0; module and string number before it),
// whose value is a string of one of the resource modules named by header
// field 35. Decoding goes through the four scratch buffers of the
// description instead of allocating per text.
#include "core/util.h"
#include "ddd_reader_internal.h"
#include "win/module.h"

namespace ddd {

namespace {

constexpr DWORD kScratchMinimum = 1024;
constexpr DWORD kResourceModulesField = 35;

// Takes the first scratch buffer not in use, grown to the request; -1 with
// *status set when none is free or memory runs out.
int TakeScratch(DDD_SHARED* shared, DWORD bytes, DDD_STATUS* status) {
  const DWORD want = bytes < kScratchMinimum ? kScratchMinimum : bytes;
  for (int i = 0; i < 4; ++i) {
    DDD_SCRATCH& s = shared->scratch[i];
    if (s.inUse) continue;
    if (s.capacity < want) {
      Free(s.buffer);
      s.buffer = static_cast<BYTE*>(Alloc(want));
      s.capacity = s.buffer ? want : 0;
      if (!s.buffer) {
        *status = DDD_ERR_MEMORY;
        return -1;
      }
    }
    s.inUse = 1;
    return i;
  }
  *status = DDD_ERR_MEMORY;
  return -1;
}

void GiveScratch(DDD_SHARED* shared, int index) {
  if (index >= 0) shared->scratch[index].inUse = 0;
}

// Reverses the substitution of a plain text and converts it.
DDD_STATUS DecodePlain(DDD_SHARED* shared, const BYTE* bytes, DWORD n, WCHAR** out) {
  if (n == 0) {
    *out = EmptyText();
    return *out ? DDD_OK : DDD_ERR_MEMORY;
  }
  DDD_STATUS s = DDD_OK;
  const int slot = TakeScratch(shared, n + 1, &s);
  if (slot < 0) return s;
  BYTE* buf = shared->scratch[slot].buffer;
  for (DWORD i = 0; i < n; ++i) buf[i] = static_cast<BYTE>(bytes[i] ^ DDD_TEXT_KEY);
  buf[n] = 0;  // a text without a NUL ends at its stored length
  s = AnsiToWide(buf, n, out);
  GiveScratch(shared, slot);
  return s;
}

// Loads resource module `number` (1-based element of header field 35 of the
// main file) from the driver's module folder; NULL when it cannot be had.
HMODULE LoadResourceModule(DDD_READER* mainReader, DWORD number) {
  FieldPlace place;
  if (LocateField(mainReader, kResourceModulesField, &place) != DDD_OK) return nullptr;
  if (number == 0 || number > place.count) return nullptr;
  Cursor c(mainReader->data, place.elements, place.end);
  for (DWORD i = 1; i < number; ++i) c.Skip(c.U16());
  const DWORD n = c.U16();
  const BYTE* bytes = c.Bytes(n);
  if (!c.ok()) return nullptr;
  // The module names are always plain texts: a name is never looked up in
  // a resource module.
  WCHAR* name = nullptr;
  if (DecodePlain(mainReader->shared, bytes, n, &name) != DDD_OK) return nullptr;
  HMODULE module = nullptr;
  WCHAR path[MAX_PATH + 1];
  if (IsPlainFileName(name) && UTIL_GetModuleFolder(path, sizeof(path))) {
    size_t folder = 0, len = 0;
    while (path[folder]) ++folder;
    while (name[len]) ++len;
    if (folder + len < MAX_PATH) {
      memcpy(path + folder, name, (len + 1) * sizeof(WCHAR));
      module = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH | DONT_RESOLVE_DLL_REFERENCES);
    }
  }
  Free(name);
  return module;
}

// The value of a resource text; *handled false when the module cannot be
// loaded (the text is then read as a plain text).
DDD_STATUS DecodeResource(DDD_READER* reader, WORD module, WORD stringId, WCHAR** out, bool* handled) {
  *handled = false;
  DDD_READER* mainReader = MainOf(reader);
  DDD_SHARED* shared = mainReader->shared;
  HMODULE h = nullptr;
  if (module == 1) {
    if (!shared->module1) {
      shared->module1 = LoadResourceModule(mainReader, 1);
      if (!shared->module1) {
        // Module 1 holds the description's texts: without it no text of
        // this description is looked up again.
        shared->resourceTexts = 0;
        return DDD_OK;
      }
    }
    h = shared->module1;
  } else {
    h = LoadResourceModule(mainReader, module);
    if (!h) return DDD_OK;
  }
  DDD_STATUS s = DDD_OK;
  const int slot = TakeScratch(shared, kScratchMinimum, &s);
  if (slot >= 0) {
    auto* buf = reinterpret_cast<WCHAR*>(shared->scratch[slot].buffer);
    int len = LoadStringW(h, stringId, buf, DDD_RESOURCE_TEXT_MAX + 1);
    if (len < 0) len = 0;
    if (len > DDD_RESOURCE_TEXT_MAX) len = DDD_RESOURCE_TEXT_MAX;
    WCHAR* text = AllocArray<WCHAR>(static_cast<size_t>(len) + 1);
    if (text) {
      memcpy(text, buf, static_cast<size_t>(len) * sizeof(WCHAR));
      text[len] = 0;
      *out = text;
      *handled = true;
    } else {
      s = DDD_ERR_MEMORY;
    }
    GiveScratch(shared, slot);
  }
  if (module != 1) FreeLibrary(h);
  return s;
}

}  // namespace

DDD_STATUS DecodeText(DDD_READER* reader, const BYTE* bytes, DWORD n, WCHAR** out) {
  *out = nullptr;
  DDD_READER* mainReader = MainOf(reader);
  if (!IsLoaded(mainReader) || !mainReader->shared) return DDD_ERR_BAD;
  DDD_SHARED* shared = mainReader->shared;
  if (n > 5 && bytes[n - 1] == 0 && shared->resourceTexts) {
    const WORD module = LoadU16(bytes + n - 5);
    const WORD stringId = LoadU16(bytes + n - 3);
    if (module != 0 && stringId != 0) {
      bool handled = false;
      DDD_STATUS s = DecodeResource(reader, module, stringId, out, &handled);
      if (s != DDD_OK || handled) return s;
    }
  }
  return DecodePlain(shared, bytes, n, out);
}

DDD_STATUS ReadText(DDD_READER* reader, Cursor& c, WCHAR** out) {
  *out = nullptr;
  const DWORD n = c.U16();
  const BYTE* bytes = c.Bytes(n);
  if (!c.ok()) return c.status;
  DDD_STATUS s = DecodeText(reader, bytes, n, out);
  if (s != DDD_OK) c.Fail(s);
  return s;
}

void FreeShared(DDD_SHARED* shared) {
  for (DDD_SCRATCH& s : shared->scratch) {
    Free(s.buffer);
    s.buffer = nullptr;
    s.capacity = 0;
    s.inUse = 0;
  }
  if (shared->module1) FreeLibrary(shared->module1);
  shared->module1 = nullptr;
}

}  // namespace ddd
