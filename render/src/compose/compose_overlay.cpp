// Form overlays: the overlay file's path, its definition as the stream
// "MACRO" and its execution beneath each sheet side, and the overlay file
// as the output of a form-creation job.
#include "render/overlay.h"

#include <cstring>

#include "core/util.h"
#include "render/job_state.h"
#include "render/output_stream.h"
#include "render/pdev.h"
#include "render/settings.h"
#include "win/error.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/module.h"
#include "xl/encoder.h"
#include "xl/operators.h"

namespace {

constexpr DWORD kExtensionChars = 3;
// Characters of setting 1829 (a 256-byte text).
constexpr DWORD kNameChars = 128;
// Characters of setting 338 without its terminator (an 18-byte text).
constexpr DWORD kFileNameChars = 8;

size_t Length(const WCHAR* s) {
  size_t n = 0;
  while (s[n] != 0) ++n;
  return n;
}

bool IsLetter(WCHAR c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// Every component between backslashes of `text` (from `from` on) is a
// plain name: not empty, not "." or "..", no colon, slash or control
// character.
bool PlainComponents(const WCHAR* text, size_t from, size_t length) {
  size_t start = from;
  for (size_t i = from; i <= length; ++i) {
    if (i < length && text[i] != u'\\') {
      const WCHAR c = text[i];
      if (c < 0x20 || c == 0x7F || c == u':' || c == u'/') return false;
      continue;
    }
    const size_t n = i - start;
    if (n == 0) return false;
    if (text[start] == u'.' && (n == 1 || (n == 2 && text[start + 1] == u'.'))) return false;
    start = i + 1;
  }
  return true;
}

bool Append(WCHAR* out, size_t* at, DWORD chars, const WCHAR* text, size_t n) {
  if (*at + n >= chars) return false;
  std::memcpy(out + *at, text, n * sizeof(WCHAR));
  *at += n;
  out[*at] = 0;
  return true;
}

bool UsesOverlay(const PDEV* pdev) { return pdev != nullptr && pdev->layout.formOverlayUse != 0; }

// Closes a file handle when it goes out of scope.
struct FileHolder {
  HANDLE handle = INVALID_HANDLE_VALUE;
  ~FileHolder() {
    if (handle != INVALID_HANDLE_VALUE) OUT_CloseFile(handle);
  }
};

}  // namespace

extern "C" {

}  // extern "C"

namespace {

int BuildPath(LPCWSTR name, LPCWSTR sharedFolder, LPCWSTR extension, WCHAR* out, DWORD chars) {
  if (name == nullptr || extension == nullptr || *name == 0 || *extension == 0) return -1;
  const size_t length = Length(name);
  size_t at = 0;
  const bool network = length > 2 && name[0] == u'\\' && name[1] == u'\\';
  const bool drive = length > 3 && IsLetter(name[0]) && name[1] == u':' && name[2] == u'\\';
  if (network) {
    // Server, share and the file below them.
    if (!PlainComponents(name, 2, length)) return -1;
    if (!Append(out, &at, chars, name, length)) return -1;
  } else if (drive) {
    if (!PlainComponents(name, 3, length)) return -1;
    if (!Append(out, &at, chars, name, length)) return -1;
  } else {
    // A name of the shared folder; a backslash in front of it adds nothing.
    if (sharedFolder == nullptr || *sharedFolder == 0) return -1;
    size_t from = 0;
    while (from < length && name[from] == u'\\') ++from;
    if (from == length || !PlainComponents(name, from, length)) return -1;
    const size_t folder = Length(sharedFolder);
    if (!Append(out, &at, chars, sharedFolder, folder)) return -1;
    if (sharedFolder[folder - 1] != u'\\' && !Append(out, &at, chars, u"\\", 1)) return -1;
    if (!Append(out, &at, chars, name + from, length - from)) return -1;
  }
  size_t ext = Length(extension);
  if (ext > kExtensionChars) ext = kExtensionChars;
  for (size_t i = 0; i < ext; ++i) {
    const WCHAR c = extension[i];
    if (c < 0x20 || c == u'\\' || c == u'/' || c == u':' || c == u'.') return -1;
  }
  if (!Append(out, &at, chars, u".", 1) || !Append(out, &at, chars, extension, ext)) return -1;
  if (at > OVL_OVERLAY_PATH_MAX) return -1;
  return static_cast<int>(at);
}

}  // namespace

extern "C" {

int OVL_BuildOverlayPath(LPCWSTR name, LPCWSTR sharedFolder, LPCWSTR extension, WCHAR* out, DWORD chars) {
  if (out == nullptr || chars == 0) return -1;
  out[0] = 0;
  const int n = BuildPath(name, sharedFolder, extension, out, chars);
  if (n < 0) out[0] = 0;
  return n;
}

int OVL_OverlayPath(const PDEV* pdev, WCHAR* out, DWORD chars) {
  if (pdev == nullptr || out == nullptr || chars == 0) return -1;
  out[0] = 0;
  const WCHAR* setting = static_cast<const WCHAR*>(GFX_GetSettingText(pdev, OVL_FEATURE_OVERLAY_NAME));
  if (setting == nullptr) return -1;
  // Page 17 keeps the folder in 1829 and the file's short name in 338;
  // the file is the folder's entry of that name, the same file the page's
  // send button sends. Without a name the folder text names the file.
  WCHAR name[kNameChars + kFileNameChars + 2] = {};
  DWORD at = 0;
  for (; at < kNameChars && setting[at] != 0; ++at) name[at] = setting[at];
  const WCHAR* file = static_cast<const WCHAR*>(GFX_GetSettingText(pdev, OVL_FEATURE_FILE_NAME));
  if (file != nullptr && file[0] != 0) {
    if (at > 0 && name[at - 1] != u'\\') name[at++] = u'\\';
    for (DWORD i = 0; i < kFileNameChars && file[i] != 0; ++i) name[at++] = file[i];
  }
  WCHAR extension[kExtensionChars + 1] = {};
  if (LoadStringW(UTIL_GetModuleHandle(), OVL_IDS_OVERLAY_EXTENSION, extension, kExtensionChars + 1) <= 0)
    return -1;
  LPWSTR shared = UTIL_GetSharedSubfolder();
  const int n = OVL_BuildOverlayPath(name, shared, extension, out, chars);
  if (shared != nullptr) UTIL_Free(shared);
  return n;
}

int OVL_OverlayFileSize(LPCWSTR path, DWORD* size) {
  if (path == nullptr || size == nullptr) return -1;
  *size = 0;
  unsigned long long total = 0;
  {
    FileHolder file;
    file.handle = OUT_OpenFile(path, OUT_FILE_READ_ONLY);
    if (file.handle == INVALID_HANDLE_VALUE) return -1;
    BYTE piece[OVL_OVERLAY_PIECE];
    for (;;) {
      DWORD count = 0;
      if (!OUT_ReadFile(file.handle, piece, sizeof piece, &count)) return -1;
      if (count == 0) break;
      total += count;
      if (total > 0xFFFFFFFFull) return -1;
    }
  }
  // An empty overlay defines nothing: it is not kept.
  if (total == 0) DeleteFileW(path);
  *size = static_cast<DWORD>(total);
  return 0;
}

int OVL_DefineOverlay(PDEV* pdev, LPCWSTR path, DWORD size) {
  if (pdev == nullptr || path == nullptr || size == 0) return -1;
  FileHolder file;
  file.handle = OUT_OpenFile(path, OUT_FILE_READ_ONLY);
  if (file.handle == INVALID_HANDLE_VALUE) return -1;
  if (XL_BeginStream(pdev, OVL_OVERLAY_STREAM) != 0) return -1;
  if (XL_ReadStream(pdev, size) != 0) return -1;
  if (XL_WriteDataLength(pdev, size) != 0) return -1;
  BYTE piece[OVL_OVERLAY_PIECE];
  DWORD left = size;
  while (left > 0) {
    const DWORD want = left < sizeof piece ? left : static_cast<DWORD>(sizeof piece);
    DWORD count = 0;
    // A file that shrank since its size was taken cannot fill the data
    // the stream announced.
    if (!OUT_ReadFile(file.handle, piece, want, &count) || count == 0) return -1;
    if (XL_WriteBytes(pdev, count, piece) != 0) return -1;
    left -= count;
  }
  return XL_WriteOperator(pdev, XL_OP_END_STREAM);
}

int OVL_ExecOverlay(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  int result = XL_PushGS(pdev);
  result |= XL_ExecStream(pdev, OVL_OVERLAY_STREAM);
  result |= XL_PopGS(pdev);
  return result != 0 ? -1 : 0;
}

BOOL OVL_OverlayImposed(const PDEV* pdev) {
  if (pdev == nullptr) return FALSE;
  const JOB_LAYOUT& l = pdev->layout;
  return l.booklet || l.poster || l.reverseOrder ? TRUE : FALSE;
}

int OVL_OverlayBeforePageStart(PDEV* pdev, BOOL replayed, DWORD* size) {
  if (size == nullptr) return -1;
  *size = 0;
  if (!UsesOverlay(pdev)) return 0;
  // An imposed job places its overlay with each replayed sheet; any other
  // job with each side as it is drawn (its recorded pages keep it).
  if ((replayed ? TRUE : FALSE) != OVL_OverlayImposed(pdev)) return 0;
  // A blank side carries no form.
  if (pdev->jobState.state & JPS_BLANK_SIDE_START) return 0;
  WCHAR path[OVL_OVERLAY_PATH_MAX + 1] = {};
  if (OVL_OverlayPath(pdev, path, OVL_OVERLAY_PATH_MAX + 1) < 0) return -1;
  DWORD bytes = 0;
  if (OVL_OverlayFileSize(path, &bytes) != 0) return -1;
  if (bytes == 0) return 0;
  if (replayed || !pdev->jobState.overlayDefined) {
    if (OVL_DefineOverlay(pdev, path, bytes) != 0) return -1;
    pdev->jobState.overlayDefined = 1;
  }
  *size = bytes;
  return 0;
}

int OVL_OverlayAfterPageStart(PDEV* pdev, DWORD size) {
  if (pdev == nullptr) return -1;
  return size > 0 ? OVL_ExecOverlay(pdev) : 0;
}

int OVL_DirectOutputToOverlay(PDEV* pdev, WCHAR* pathOut) {
  if (pdev == nullptr || pdev->stream == nullptr) return -1;
  WCHAR path[OVL_OVERLAY_PATH_MAX + 1] = {};
  const int n = OVL_OverlayPath(pdev, path, OVL_OVERLAY_PATH_MAX + 1);
  if (n <= 0) return -1;
  if (pathOut != nullptr) std::memcpy(pathOut, path, sizeof path);
  // The folder part: everything before the last backslash.
  int cut = n - 1;
  while (cut > 0 && path[cut] != u'\\') --cut;
  if (cut > 0) {
    WCHAR folder[OVL_OVERLAY_PATH_MAX + 1] = {};
    std::memcpy(folder, path, static_cast<size_t>(cut) * sizeof(WCHAR));
    const int made = GFX_CreateDirectories(pdev->stream->resourceModule, folder);
    if (made == OUT_DIRS_SKIP) return OVL_FORM_SKIPPED;
    if (made != OUT_DIRS_OK) return -1;
  }
  OUT_StreamSetFileMessage(pdev->stream, OUT_IDS_FORM_FILE);
  if (OUT_StreamRedirectToFile(pdev->stream, path) != 0) {
    OUT_StreamSetFileMessage(pdev->stream, 0);
    return -1;
  }
  return 0;
}

}  // extern "C"
