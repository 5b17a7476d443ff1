// Resources in the layer's own format, from a resource module file or from
// the data a library or program carries (module.cpp finds the bytes).
//
// Format (all numbers little-endian; offsets count from the block's start):
//   header, 16 bytes:
//     0  magic   "PCLRSRC" followed by the format version byte 1
//     8  u32     number of entries
//     12 u32     reserved, 0
//   directory, 20 bytes per entry, right after the header:
//     0  u32     type: a number (0..65535), or 0x80000000 | offset of a name text
//     4  u32     name: the same encoding
//     8  u16     language (0 = neutral)
//     10 u16     reserved, 0
//     12 u32     offset of the data
//     16 u32     size of the data in bytes
//   name text: u16 count of UTF-16 code units, then the units (no terminator)
//   data: the bytes of each resource. A string (type 6) is one entry per
//   string number, its text in UTF-16LE without a terminator, at an even offset.
//
// Every offset and size is checked against the block's real size before use;
// a block that fails any check is refused as a whole.
#include <string.h>

#include "internal.h"
#include "text_internal.h"
#include "win/error.h"
#include "win/module.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "strings are handed out in place as UTF-16LE");

namespace {

constexpr unsigned char kMagic[8] = {'P', 'C', 'L', 'R', 'S', 'R', 'C', 1};
constexpr size_t kHeaderSize = 16;
constexpr size_t kEntrySize = 20;
constexpr uint32_t kTextFlag = 0x80000000u;
constexpr uint32_t kStringType = 6;

uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t U32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

struct Entry {
  uint32_t type;
  uint32_t name;
  uint16_t language;
  uint32_t offset;
  uint32_t size;
};

Entry EntryAt(const unsigned char* p) {
  return Entry{U32(p), U32(p + 4), U16(p + 8), U32(p + 12), U32(p + 16)};
}

bool ValidId(const unsigned char* data, size_t size, uint32_t id) {
  if (!(id & kTextFlag)) return id <= 0xFFFF;
  uint64_t off = id & ~kTextFlag;
  if (off + 2 > size) return false;
  uint64_t len = U16(data + off);
  return len > 0 && off + 2 + 2 * len <= size;
}

// What a caller asks for: a number (MAKEINTRESOURCE or "#123") or a text.
struct Wanted {
  bool isNumber = true;
  uint32_t number = 0;
  std::u16string text;
};

Wanted WantedOf(LPCWSTR id) {
  Wanted w;
  if (IS_INTRESOURCE(id)) {
    w.number = static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(id));
    return w;
  }
  std::u16string s = plat::internal::WideOf(id);
  if (s.size() > 1 && s[0] == u'#') {
    uint32_t n = 0;
    bool digits = s.size() <= 6;
    for (size_t i = 1; digits && i < s.size(); ++i) {
      if (s[i] < u'0' || s[i] > u'9') digits = false;
      n = n * 10 + static_cast<uint32_t>(s[i] - u'0');
    }
    if (digits && n <= 0xFFFF) {
      w.number = n;
      return w;
    }
  }
  w.isNumber = false;
  w.text = s;
  return w;
}

bool Matches(const unsigned char* data, uint32_t id, const Wanted& w) {
  if (!(id & kTextFlag)) return w.isNumber && id == w.number;
  if (w.isNumber) return false;
  const unsigned char* p = data + (id & ~kTextFlag);
  size_t len = U16(p);
  if (len != w.text.size()) return false;
  for (size_t i = 0; i < len; ++i) {
    if (plat::text::UpperChar(static_cast<WCHAR>(U16(p + 2 + 2 * i))) != plat::text::UpperChar(w.text[i])) {
      return false;
    }
  }
  return true;
}

bool ViewOf(HMODULE module, plat::internal::ResourceView* view) {
  if (!plat::internal::ModuleResources(module, view)) return false;
  if (!view->data) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return false;
  }
  return true;
}

// Finds an entry; language 0 takes the neutral entry when there is one, else
// the first of any language. Returns a pointer to the directory entry.
const unsigned char* FindEntry(const plat::internal::ResourceView& v, const Wanted& type, const Wanted& name,
                               WORD language) {
  uint32_t count = U32(v.data + 8);
  bool typeSeen = false;
  bool nameSeen = false;
  const unsigned char* best = nullptr;
  for (uint32_t i = 0; i < count; ++i) {
    const unsigned char* p = v.data + kHeaderSize + kEntrySize * i;
    Entry e = EntryAt(p);
    if (!Matches(v.data, e.type, type)) continue;
    typeSeen = true;
    if (!Matches(v.data, e.name, name)) continue;
    nameSeen = true;
    if (e.language == language) return p;
    if (language == 0 && !best) best = p;
  }
  if (best) return best;
  SetLastError(!typeSeen  ? ERROR_RESOURCE_TYPE_NOT_FOUND
               : !nameSeen ? ERROR_RESOURCE_NAME_NOT_FOUND
                           : ERROR_RESOURCE_LANG_NOT_FOUND);
  return nullptr;
}

// The entry a resource handle names, when it is one of this module's.
bool EntryOf(HMODULE module, HRSRC resource, plat::internal::ResourceView* v, Entry* e) {
  if (!resource || !ViewOf(module, v)) return false;
  auto* p = static_cast<const unsigned char*>(resource);
  uint32_t count = U32(v->data + 8);
  const unsigned char* first = v->data + kHeaderSize;
  if (p < first || p >= first + static_cast<size_t>(count) * kEntrySize ||
      static_cast<size_t>(p - first) % kEntrySize != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  *e = EntryAt(p);
  return true;
}

}  // namespace

namespace plat {
namespace internal {

bool HasResourceMagic(const unsigned char* data, size_t size) {
  return data && size >= sizeof kMagic && memcmp(data, kMagic, sizeof kMagic) == 0;
}

bool ValidateResourceBlock(const unsigned char* data, size_t size) {
  if (!HasResourceMagic(data, size) || size < kHeaderSize) return false;
  uint64_t count = U32(data + 8);
  if (U32(data + 12) != 0) return false;
  if (kHeaderSize + count * kEntrySize > size) return false;
  for (uint64_t i = 0; i < count; ++i) {
    const unsigned char* p = data + kHeaderSize + kEntrySize * i;
    Entry e = EntryAt(p);
    if (!ValidId(data, size, e.type) || !ValidId(data, size, e.name) || U16(p + 10) != 0) return false;
    if (static_cast<uint64_t>(e.offset) + e.size > size) return false;
    // Strings are handed out in place as UTF-16 text.
    if (e.type == kStringType && ((e.offset | e.size) & 1) != 0) return false;
  }
  return true;
}

}  // namespace internal
}  // namespace plat

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax) {
  if (!buffer || bufferMax < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (bufferMax > 0) buffer[0] = 0;
  plat::internal::ResourceView v;
  if (id > 0xFFFF || !ViewOf(instance, &v)) return 0;
  Wanted type;
  type.number = kStringType;
  Wanted name;
  name.number = id;
  const unsigned char* p = FindEntry(v, type, name, 0);
  if (!p) return 0;
  Entry e = EntryAt(p);
  const unsigned char* text = v.data + e.offset;
  int length = static_cast<int>(e.size / 2);
  if (reinterpret_cast<uintptr_t>(text) % alignof(WCHAR) != 0) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);  // bytes that cannot be text in place
    return 0;
  }
  if (bufferMax == 0) {
    // The caller gets a read-only pointer to the text, which has no terminator.
    const WCHAR* in_place = reinterpret_cast<const WCHAR*>(text);
    memcpy(buffer, &in_place, sizeof in_place);
    return length;
  }
  int n = length < bufferMax - 1 ? length : bufferMax - 1;
  memcpy(buffer, text, static_cast<size_t>(n) * sizeof(WCHAR));
  buffer[n] = 0;
  return n;
}

HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language) {
  plat::internal::ResourceView v;
  if (!type || !name || !ViewOf(module, &v)) {
    if (!type || !name) SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return const_cast<unsigned char*>(FindEntry(v, WantedOf(type), WantedOf(name), language));
}

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) { return FindResourceExW(module, type, name, 0); }

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
  plat::internal::ResourceView v;
  Entry e;
  if (!EntryOf(module, resource, &v, &e)) return nullptr;
  return const_cast<unsigned char*>(v.data + e.offset);
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE module, HRSRC resource) {
  plat::internal::ResourceView v;
  Entry e;
  if (!EntryOf(module, resource, &v, &e)) return 0;
  return e.size;
}

BOOL FreeResource(HGLOBAL /*data*/) { return FALSE; }  // resources live as long as their module
