// Inside the output stream and spool file code: shared helpers and the
// seams the tests use to stand in for a full disk.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

namespace render_internal {

// The function every file write of the stream and the spool files goes
// through (WriteFile by default). Tests put a writer in its place that
// writes short, to play a full disk; nullptr restores WriteFile.
typedef BOOL (*FileWriter)(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, void* overlapped);
void SetFileWriterForTesting(FileWriter writer);
BOOL WriteFileThrough(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written);

// The window that owns the stream's message boxes: the active window of the
// thread. The headless interface has none, so this is NULL.
HWND ActiveWindow();

// Resource string id of module, at most maxChars characters; empty when the
// module or the string is missing.
std::u16string LoadText(HMODULE module, UINT id, int maxChars);

// The folders GFX_CreateDirectories creates for path, in order (without a
// final separator).
std::vector<std::u16string> DirectoriesToCreate(const std::u16string& path);

// The driver's temporary folder "<temp>\pcldrv\" with its final backslash;
// empty when the temporary path cannot be had. Nothing is created.
std::u16string OwnTempFolder();

}  // namespace render_internal
