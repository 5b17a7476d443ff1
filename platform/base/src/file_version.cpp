// Version blocks of resource files: finding the block and walking its tree
// of nodes. Every size and offset is checked against the node that holds it
// before use.
#include "win/file_version.h"

#include <string.h>

#include <string>
#include <vector>

#include "text_internal.h"
#include "win/error.h"
#include "win/file.h"
#include "win/module.h"

namespace {

constexpr WORD kVersionName = 1;

// One node of the block: wLength, wValueLength, wType, a terminated key,
// padding to four bytes, the value, padding, then the child nodes up to
// wLength. Offsets count from the block's start, which is four-aligned.
struct Node {
  size_t begin = 0, end = 0;
  std::u16string key;
  size_t value = 0, valueBytes = 0;
  bool text = false;
  size_t children = 0;
};

uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
size_t Align4(size_t n) { return (n + 3) & ~size_t(3); }

bool ReadNode(const unsigned char* block, size_t at, size_t limit, Node* n) {
  if (at + 6 > limit) return false;
  const size_t length = U16(block + at);
  if (length < 6 || at + length > limit) return false;
  n->begin = at;
  n->end = at + length;
  const size_t valueLength = U16(block + at + 2);
  n->text = U16(block + at + 4) == 1;
  size_t p = at + 6;
  n->key.clear();
  for (;;) {
    if (p + 2 > n->end) return false;
    const char16_t c = U16(block + p);
    p += 2;
    if (c == 0) break;
    n->key += c;
  }
  n->value = Align4(p);
  n->valueBytes = n->text ? valueLength * 2 : valueLength;
  if (n->value > n->end) n->value = n->end;
  if (n->value + n->valueBytes > n->end) {
    if (!n->text) return false;
    n->valueBytes = n->end - n->value;  // some writers count a text's bytes, not its characters
  }
  n->children = Align4(n->value + n->valueBytes);
  if (n->children > n->end) n->children = n->end;
  return true;
}

// The resource bytes of the file's version block; false with the error set.
bool VersionBlock(LPCWSTR fileName, std::vector<unsigned char>* out) {
  if (!fileName || !*fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // A missing file is reported as such, not as a module that cannot load.
  if (GetFileAttributesW(fileName) == INVALID_FILE_ATTRIBUTES) return false;
  HMODULE m = LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!m) return false;
  HRSRC r = FindResourceW(m, MAKEINTRESOURCEW(kVersionName), RT_VERSION);
  bool ok = false;
  if (r) {
    const DWORD size = SizeofResource(m, r);
    const unsigned char* data = static_cast<const unsigned char*>(LockResource(LoadResource(m, r)));
    // Less than one node's header is no version block.
    if (data && size >= 6) {
      out->assign(data, data + size);
      ok = true;
    }
  }
  FreeLibrary(m);
  if (!ok) SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
  return ok;
}

}  // namespace

DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, LPDWORD handle) {
  if (handle) *handle = 0;
  std::vector<unsigned char> block;
  if (!VersionBlock(fileName, &block)) return 0;
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(block.size());
}

BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD /*handle*/, DWORD size, LPVOID data) {
  if (!data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<unsigned char> block;
  if (!VersionBlock(fileName, &block)) return FALSE;
  if (size < 6) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  const size_t n = block.size() < size ? block.size() : size;
  memcpy(data, block.data(), n);
  // VerQueryValueW walks the block by its own length word: a cut copy, or
  // a block whose word claims more than the resource holds, gets the length
  // of what was really copied, so that the walk stays inside it.
  if (n >= 2) {
    unsigned char* p = static_cast<unsigned char*>(data);
    if (U16(p) > n) {
      const size_t limit = n > 0xFFFF ? 0xFFFF : n;
      p[0] = static_cast<unsigned char>(limit);
      p[1] = static_cast<unsigned char>(limit >> 8);
    }
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* value, UINT* length) {
  if (!block || !subBlock || !value || !length) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const unsigned char* b = static_cast<const unsigned char*>(block);
  Node node;
  if (!ReadNode(b, 0, U16(b), &node)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return FALSE;
  }
  // Walk the path one name at a time down the tree.
  std::u16string path = subBlock;
  size_t pos = 0;
  for (;;) {
    while (pos < path.size() && path[pos] == u'\\') ++pos;
    if (pos >= path.size()) break;
    size_t end = path.find(u'\\', pos);
    if (end == std::u16string::npos) end = path.size();
    const std::u16string name = path.substr(pos, end - pos);
    pos = end;
    bool found = false;
    for (size_t at = node.children; at < node.end;) {
      Node child;
      if (!ReadNode(b, at, node.end, &child)) break;
      if (plat::text::EqualNoCase(child.key, name)) {
        node = child;
        found = true;
        break;
      }
      at = Align4(child.end);
    }
    if (!found) {
      SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
      return FALSE;
    }
  }
  *value = const_cast<unsigned char*>(b + node.value);
  *length = static_cast<UINT>(node.text ? node.valueBytes / 2 : node.valueBytes);
  return TRUE;
}
