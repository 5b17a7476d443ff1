// Files of the output stream: the plain file wrappers, temporary names and
// the creation of the folders of a path.
#include <string>
#include <vector>

#include "core/system_info.h"
#include "output_stream_internal.h"
#include "render/output_stream.h"
#include "win/error.h"
#include "win/file.h"
#include "win/module.h"
#include "win/winuser.h"

namespace {

// While this is set, it receives the writes of both OUT_WriteFile and the stream's file sink in
// place of WriteFile; null restores WriteFile.
render_internal::FileWriter g_writer = nullptr;

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/' || c == 165; }

// CreateFileW reports failure as INVALID_HANDLE_VALUE, while a handle field that was merely zeroed
// is null, so both values have to be ruled out.
bool Valid(HANDLE file) { return file && file != INVALID_HANDLE_VALUE; }

// A plain file that occupies the name does not count, since nothing could be created below it.
bool FolderExists(const std::u16string& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Returns the new absolute position, so offset 0 with FILE_END yields the file's size; the sink
// code relies on that to learn where appending starts. Failure is -1.
LONGLONG Seek(HANDLE file, LONGLONG offset, DWORD method) {
  if (!Valid(file)) return -1;
  LARGE_INTEGER to;
  to.QuadPart = offset;
  LARGE_INTEGER now;
  now.QuadPart = 0;
  if (!SetFilePointerEx(file, to, &now, method)) return -1;
  return now.QuadPart;
}

}  // namespace

namespace render_internal {

void SetFileWriterForTesting(FileWriter writer) { g_writer = writer; }

BOOL WriteFileThrough(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written) {
  if (g_writer) return g_writer(file, buffer, toWrite, written, nullptr);
  return WriteFile(file, buffer, toWrite, written, nullptr);
}

HWND ActiveWindow() { return nullptr; }

// Gives an empty string for a null module or a missing text, which callers take as the cue for
// their built-in English wording. Longer texts are cut to maxChars characters.
std::u16string LoadText(HMODULE module, UINT id, int maxChars) {
  if (!module || maxChars <= 0) return std::u16string();
  std::vector<WCHAR> buffer(static_cast<size_t>(maxChars) + 1, 0);
  const int n = LoadStringW(module, id, buffer.data(), maxChars + 1);
  if (n <= 0) return std::u16string();
  return std::u16string(buffer.data(), static_cast<size_t>(n < maxChars ? n : maxChars));
}

// Lists parents before children, because CreateDirectoryW makes only the last folder of a path.
// "C:\a\\b" gives "C:\a" and then "C:\a\\b"; the doubled separator adds no entry.
std::vector<std::u16string> DirectoriesToCreate(const std::u16string& path) {
  std::vector<std::u16string> folders;
  const size_t length = path.size();
  if (length == 0) return folders;

  // Where the folders of our own begin: after the server and share of a
  // network path, after the drive of a drive path.
  size_t start = 0;
  if (IsSeparator(path[0])) {
    size_t i = 0;
    while (i < length && IsSeparator(path[i])) ++i;
    // Steps over server and share, which cannot be created as folders: for "\\srv\share\a" start
    // lands on the "a", and "\\srv\share" alone yields an empty list.
    for (int part = 0; part < 2; ++part) {
      while (i < length && !IsSeparator(path[i])) ++i;
      while (i < length && IsSeparator(path[i])) ++i;
    }
    start = i;
  } else if (length >= 2 && path[1] == u':') {
    start = 2;
    while (start < length && IsSeparator(path[start])) ++start;
  }

  for (size_t i = start; i < length; ++i) {
    if (!IsSeparator(path[i])) continue;
    if (i == start || IsSeparator(path[i - 1])) continue;  // no empty folder names
    folders.push_back(path.substr(0, i));
  }
  // Without a trailing separator the last part is listed as a folder too, so a caller holding a
  // file path must cut off the file name first.
  if (start < length && !IsSeparator(path[length - 1])) folders.push_back(path);
  return folders;
}

}  // namespace render_internal

extern "C" {

HANDLE OUT_OpenFile(LPCWSTR path, DWORD flags) {
  if (!path || !path[0]) return INVALID_HANDLE_VALUE;
  const DWORD access = (flags & OUT_FILE_READ_ONLY) ? GENERIC_READ : (GENERIC_READ | GENERIC_WRITE);
  // CREATE_ALWAYS empties an existing file; OPEN_ALWAYS keeps its contents but still creates a
  // missing one, even for read-only access.
  const DWORD disposition = (flags & OUT_FILE_CREATE) ? CREATE_ALWAYS : OPEN_ALWAYS;
  // Share mode 0 makes other opens of the file fail until this handle is closed.
  return CreateFileW(path, access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

BOOL OUT_CloseFile(HANDLE file) {
  if (!Valid(file)) return FALSE;
  return CloseHandle(file);
}

// Reaching the end of the file still returns TRUE with a smaller count, so callers must compare
// count with n.
BOOL OUT_ReadFile(HANDLE file, void* buffer, DWORD n, DWORD* count) {
  if (count) *count = 0;
  if (n == 0) return TRUE;
  if (!buffer || !Valid(file)) return FALSE;
  DWORD done = 0;
  if (!ReadFile(file, buffer, n, &done, nullptr)) return FALSE;
  if (count) *count = done;
  return TRUE;
}

BOOL OUT_WriteFile(HANDLE file, const void* buffer, DWORD n, DWORD* count) {
  if (count) *count = 0;
  if (n == 0) return TRUE;
  if (!buffer || !Valid(file)) return FALSE;
  DWORD done = 0;
  if (!render_internal::WriteFileThrough(file, buffer, n, &done)) return FALSE;
  if (count) *count = done;
  return TRUE;
}

LONGLONG OUT_SeekFile(HANDLE file, LONGLONG offset) { return Seek(file, offset, FILE_BEGIN); }

LONGLONG OUT_SeekFileEnd(HANDLE file, LONGLONG offset) { return Seek(file, offset, FILE_END); }

BOOL OUT_MakeTempName(LPWSTR buffer) {
  if (!buffer) return FALSE;
  buffer[0] = 0;
  if (UTIL_MakeTempFileName(buffer, nullptr) != 1 || !buffer[0]) {
    buffer[0] = 0;
    return FALSE;
  }
  return TRUE;
}

// Stops at the first folder that can be neither created nor found; those made before it stay on
// disk.
int GFX_CreateDirectories(HMODULE resourceModule, LPCWSTR path) try {
  if (!path || !path[0]) return OUT_DIRS_OK;
  for (const std::u16string& folder : render_internal::DirectoriesToCreate(path)) {
    if (CreateDirectoryW(folder.c_str(), nullptr)) continue;
    if (FolderExists(folder)) continue;  // an existing folder is what we wanted
    std::u16string text = render_internal::LoadText(resourceModule, OUT_IDS_FOLDER_FAILED, 256);
    if (text.empty()) text = u"The folder for the file cannot be created.";
    std::u16string caption = render_internal::LoadText(resourceModule, OUT_IDS_CAPTION, 256);
    if (caption.empty()) caption = u"Error";
    const int answer = MessageBoxW(render_internal::ActiveWindow(), text.c_str(), caption.c_str(),
                                   MB_ICONWARNING | MB_OKCANCEL | MB_SETFOREGROUND);
    return answer == IDOK ? OUT_DIRS_SKIP : OUT_DIRS_CANCEL;
  }
  return OUT_DIRS_OK;
} catch (...) {
  // Running out of memory counts as Cancel, without a message box, so that no exception leaves
  // this C interface.
  return OUT_DIRS_CANCEL;
}

}  // extern "C"
