// Text helpers: code-page conversions into new global-heap buffers, list
// and bounded lengths, number parsing, and the scrambling of stored texts
// through the ANSI code page.

#include <cstring>

#include "core/scramble.h"
#include "core/util.h"
#include "win/heap.h"
#include "win/locale.h"

namespace {

// A global-heap block that is freed unless released to the caller.
class GlobalBlock {
 public:
  // GPTR zero-fills the block. The allocation can fail, so users test as<T>() for null before
  // writing.
  explicit GlobalBlock(SIZE_T bytes) : block_(GlobalAlloc(GPTR, bytes)) {}
  ~GlobalBlock() {
    if (block_) GlobalFree(block_);
  }
  GlobalBlock(const GlobalBlock&) = delete;
  GlobalBlock& operator=(const GlobalBlock&) = delete;
  template <class T>
  T* as() const {
    return static_cast<T*>(block_);
  }
  void* release() {
    void* b = block_;
    block_ = nullptr;
    return b;
  }

 private:
  void* block_;
};

bool IsHexDigit(WCHAR c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// Call it only after IsHexDigit: any other character falls through to the last line.
DWORD HexValue(WCHAR c) {
  if (c >= u'0' && c <= u'9') return static_cast<DWORD>(c - u'0');
  if (c >= u'a' && c <= u'f') return static_cast<DWORD>(c - u'a' + 10);
  return static_cast<DWORD>(c - u'A' + 10);
}

// The code page IsDBCSLeadByteEx is asked with: the ANSI one for CP_ACP.
UINT LeadByteCodePage(UINT codePage) { return codePage == CP_ACP ? GetACP() : codePage; }

}  // namespace

extern "C" {

void UTIL_Free(void* buffer) {
  if (buffer) GlobalFree(buffer);
}

// Zero (CP_ACP) and page numbers the system does not know both become the actual ANSI page number.
UINT UTIL_ValidCodePage(UINT codePage) {
  if (codePage != 0 && IsValidCodePage(codePage)) return codePage;
  return GetACP();
}

// One pass sizes the block and one fills it. Both count the NUL, but *length leaves it out: "abc"
// needs 4 bytes on a single-byte page and reports 3. The caller frees *out with UTIL_Free.
BOOL UTIL_WideToMultiByte(LPCWSTR wide, LPSTR* out, int* length, UINT codePage) {
  if (out) *out = nullptr;
  if (length) *length = 0;
  if (!wide || !out || !length) return FALSE;
  const int needed = WideCharToMultiByte(codePage, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return FALSE;
  GlobalBlock block(static_cast<SIZE_T>(needed));
  if (!block.as<char>()) return FALSE;
  const int written = WideCharToMultiByte(codePage, 0, wide, -1, block.as<char>(), needed, nullptr, nullptr);
  if (written <= 0) return FALSE;
  block.as<char>()[written - 1] = 0;
  *length = written - 1;
  *out = static_cast<LPSTR>(block.release());
  return TRUE;
}

// Unlike in UTIL_WideToMultiByte, *length includes the NUL: "abc" reports 4. GFX_MultiByteToWide
// relies on that count.
BOOL UTIL_MultiByteToWide(LPCSTR mb, LPWSTR* out, int* length, UINT codePage) {
  if (out) *out = nullptr;
  if (length) *length = 0;
  if (!mb || !out || !length) return FALSE;
  const int needed = MultiByteToWideChar(codePage, 0, mb, -1, nullptr, 0);
  if (needed <= 0) return FALSE;
  GlobalBlock block(static_cast<SIZE_T>(needed) * sizeof(WCHAR));
  if (!block.as<WCHAR>()) return FALSE;
  const int written = MultiByteToWideChar(codePage, 0, mb, -1, block.as<WCHAR>(), needed);
  if (written <= 0) return FALSE;
  block.as<WCHAR>()[written - 1] = 0;
  *length = written;
  *out = static_cast<LPWSTR>(block.release());
  return TRUE;
}

// *chars leaves out the NUL. An empty text still gives a block, holding just the NUL; null means
// failure.
LPWSTR UTIL_MultiByteToWideAlloc(UINT codePage, LPCSTR mb, int* chars) {
  if (chars) *chars = 0;
  if (!mb) return nullptr;
  // Walk the bytes: a lead byte takes its trail byte with it; a lead byte
  // right before the NUL has no character and ends the text.
  const UINT leadPage = LeadByteCodePage(codePage);
  int bytes = 0;
  int counted = 0;
  while (mb[bytes] != 0) {
    if (IsDBCSLeadByteEx(leadPage, static_cast<BYTE>(mb[bytes]))) {
      if (mb[bytes + 1] == 0) break;
      bytes += 2;
    } else {
      bytes += 1;
    }
    ++counted;
  }
  int needed = 0;
  if (bytes > 0) {
    needed = MultiByteToWideChar(codePage, 0, mb, bytes, nullptr, 0);
    if (needed <= 0) return nullptr;
  }
  // The larger count plus the NUL. Three plain bytes give 3 and 3, so room is 4; the conversion
  // gets 3, which keeps the last place for the NUL.
  const int room = (needed > counted ? needed : counted) + 1;
  GlobalBlock block(static_cast<SIZE_T>(room) * sizeof(WCHAR));
  if (!block.as<WCHAR>()) return nullptr;
  int written = 0;
  if (bytes > 0) {
    written = MultiByteToWideChar(codePage, 0, mb, bytes, block.as<WCHAR>(), room - 1);
    if (written <= 0) return nullptr;
  }
  block.as<WCHAR>()[written] = 0;
  if (chars) *chars = written;
  return static_cast<LPWSTR>(block.release());
}

// With size 0 it returns the bytes needed, NUL included; otherwise it fills buffer and returns the
// bytes without the NUL. For "abc" that is 4, then 3. A 0 means failure or an empty text that was
// converted.
int UTIL_WideToMultiByteBuf(UINT codePage, LPCWSTR wide, LPSTR buffer, int size) {
  if (size < 0 || (size > 0 && !buffer) || !wide) return 0;
  const int needed = WideCharToMultiByte(codePage, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) {
    if (size > 0) buffer[0] = 0;
    return 0;
  }
  if (size == 0) return needed;
  if (needed > size) {
    // Cutting could split a double-byte character; the caller asks for the
    // size first.
    buffer[0] = 0;
    return 0;
  }
  const int written = WideCharToMultiByte(codePage, 0, wide, -1, buffer, size, nullptr, nullptr);
  if (written <= 0) {
    buffer[0] = 0;
    return 0;
  }
  buffer[written - 1] = 0;
  return written - 1;
}

LPSTR UTIL_WideToMultiByteAlloc(UINT codePage, LPCWSTR wide) {
  const int size = UTIL_WideToMultiByteBuf(codePage, wide, nullptr, 0);
  if (size <= 0) return nullptr;
  GlobalBlock block(static_cast<SIZE_T>(size));
  if (!block.as<char>()) return nullptr;
  const int written = UTIL_WideToMultiByteBuf(codePage, wide, block.as<char>(), size);
  // The size call counted the NUL and the fill does not. An empty text passes too, with size 1 and
  // written 0.
  if (written != size - 1) return nullptr;
  return static_cast<LPSTR>(block.release());
}

// Size in bytes of a list of texts closed by an empty one, final NUL included. For "ab" and "c", p
// stops 5 characters in, giving 6 * 2 = 12; an empty list gives 2.
DWORD UTIL_MultiStringSize(LPCWSTR list) {
  if (!list) return 0;
  const WCHAR* p = list;
  while (*p) {
    while (*p) ++p;
    ++p;  // past the text's NUL
  }
  return static_cast<DWORD>((p - list + 1) * sizeof(WCHAR));
}

// The limit is tested before the character is read, so text needs no NUL within its first limit
// characters.
int UTIL_WideLengthBounded(LPCWSTR text, int limit) {
  if (!text || limit <= 0) return 0;
  int length = 0;
  while (length < limit && text[length]) ++length;
  return length;
}

// Signs, spaces and a bare "0x" fail, and "010" is decimal ten. *value changes only on success.
BOOL UTIL_ParseNumber(LPCWSTR text, DWORD* value) {
  if (!text || !value) return FALSE;
  unsigned long long result = 0;
  if (text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
    const WCHAR* p = text + 2;
    if (!*p) return FALSE;
    for (; *p; ++p) {
      if (!IsHexDigit(*p)) return FALSE;
      result = result * 16 + HexValue(*p);
      // Tested at each digit, so result fits 32 bits before the next step and the 64-bit sum
      // cannot wrap.
      if (result > 0xFFFFFFFFull) return FALSE;
    }
  } else {
    const WCHAR* p = text;
    if (!*p) return FALSE;
    for (; *p; ++p) {
      if (*p < u'0' || *p > u'9') return FALSE;
      result = result * 10 + static_cast<unsigned>(*p - u'0');
      if (result > 0xFFFFFFFFull) return FALSE;
    }
  }
  *value = static_cast<DWORD>(result);
  return TRUE;
}

// Mode 1 encodes and any other mode decodes. An empty text fails; the caller frees *out.
BOOL UTIL_ScrambleText(int mode, LPCWSTR text, LPWSTR* out) {
  if (out) *out = nullptr;
  if (!text || !text[0] || !out) return FALSE;

  // Owned by hand, not by a GlobalBlock: each path below must reach the clearing and UTIL_Free at
  // the end.
  LPSTR ansi = nullptr;
  int ansiBytes = 0;
  if (!UTIL_WideToMultiByte(text, &ansi, &ansiBytes, CP_ACP)) return FALSE;

  BOOL ok = FALSE;
  if (mode == 1) {
    const int32_t size = UTIL_Base64EncodedSize(ansiBytes);
    GlobalBlock encoded(size > 0 ? static_cast<SIZE_T>(size) : 0);
    int32_t chars = 0;
    if (size > 0 && encoded.as<char>() &&
        UTIL_ScrambleEncode(ansi, ansiBytes, encoded.as<char>(), &chars, size) == 0) {
      int wideChars = 0;
      ok = UTIL_MultiByteToWide(encoded.as<char>(), out, &wideChars, CP_ACP);
    }
  } else {
    // Four Base64 characters carry at most three bytes, and one byte more is for the NUL the
    // conversion below reads up to: 8 characters give 7.
    const int32_t size = ansiBytes / 4 * 3 + 1;
    GlobalBlock decoded(static_cast<SIZE_T>(size));
    int32_t bytes = 0;
    if (decoded.as<char>() && UTIL_DecodeUnscramble(ansi, ansiBytes, decoded.as<char>(), &bytes, size) == 0) {
      int wideChars = 0;
      ok = UTIL_MultiByteToWide(decoded.as<char>(), out, &wideChars, CP_ACP);
    }
    // These bytes are the decoded text, so they are cleared on failure too, before the block is
    // freed.
    if (decoded.as<char>()) std::memset(decoded.as<char>(), 0, static_cast<size_t>(size));
  }
  std::memset(ansi, 0, static_cast<size_t>(ansiBytes));
  UTIL_Free(ansi);
  return ok;
}

// Sizes are in bytes and no NUL is added: 3 single-byte characters set *outBytes to 6. Empty input
// succeeds and leaves buffer untouched.
BOOL UTIL_AcpToWide(LPWSTR buffer, DWORD bufferBytes, DWORD* outBytes, LPCSTR mb, DWORD mbBytes) {
  if (outBytes) *outBytes = 0;
  if (!buffer || !outBytes || !mb) return FALSE;
  if (mbBytes == 0) return TRUE;
  if (mbBytes > 0x7FFFFFFFu || bufferBytes / sizeof(WCHAR) == 0) return FALSE;
  const DWORD roomChars = bufferBytes / sizeof(WCHAR);
  const int chars = MultiByteToWideChar(CP_ACP, 0, mb, static_cast<int>(mbBytes), buffer,
                                        roomChars > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(roomChars));
  if (chars <= 0) return FALSE;
  *outBytes = static_cast<DWORD>(chars) * sizeof(WCHAR);
  return TRUE;
}

// length is the room of buffer in characters; below 1 it becomes the byte length of mb plus the
// NUL, and buffer must hold that many. The result counts the NUL: "abcd" with length 3 stores "ab"
// and returns 3.
int GFX_MultiByteToWide(LPWSTR buffer, LPCSTR mb, int length) {
  if (!buffer || !mb) return 0;
  if (length < 1) length = lstrlenA(mb) + 1;
  buffer[length - 1] = 0;
  LPWSTR wide = nullptr;
  int wideChars = 0;  // with the NUL
  if (!UTIL_MultiByteToWide(mb, &wide, &wideChars, CP_ACP)) {
    buffer[0] = 0;
    return 0;
  }
  const int copy = wideChars < length ? wideChars : length;
  std::memcpy(buffer, wide, static_cast<size_t>(copy) * sizeof(WCHAR));
  buffer[copy - 1] = 0;
  buffer[length - 1] = 0;
  UTIL_Free(wide);
  return copy;
}

// count includes the NUL. The rest of dst is zeroed, so no old characters stay behind a shorter
// text; a null src zeroes all count characters.
void UTIL_CopyWideBounded(LPWSTR dst, LPCWSTR src, int count) {
  if (!dst || count <= 0) return;
  int i = 0;
  if (src) {
    for (; i < count - 1 && src[i]; ++i) dst[i] = src[i];
  }
  for (; i < count; ++i) dst[i] = 0;
}

// The new block is zero-filled, so bytes past the copied part are 0. On failure the old block is
// untouched and still the caller's; on success it is freed and its pointer must not be used again.
void* UTIL_Realloc(void* block, SIZE_T usedBytes, SIZE_T newBytes) {
  void* fresh = GlobalAlloc(GPTR, newBytes);
  if (!fresh) return nullptr;
  if (block) {
    const SIZE_T keep = usedBytes < newBytes ? usedBytes : newBytes;
    if (keep) std::memcpy(fresh, block, keep);
    GlobalFree(block);
  }
  return fresh;
}

BOOL UTIL_IsAtLeast(DWORD a, DWORD b) { return a >= b ? TRUE : FALSE; }

}  // extern "C"
