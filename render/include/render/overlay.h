// Form overlays: a file of PCL XL operators that the user names in the
// settings (setting 1829), written once by a form-creation job (setting
// 339 = 1) and, in a job that uses it (setting 339 = 2), defined in the
// stream as the stream "MACRO" and executed beneath the drawing of every
// sheet side.
//
// The overlay file's path: a full path (a drive letter, colon and
// backslash, or a network path beginning with two backslashes) is taken as
// it is; any other name lies in the driver's shared overlay folder
// (UTIL_GetSharedSubfolder). A "." and the library's overlay extension
// (string 451 of its own string table, at most 3 characters) are
// appended. The name is outside input: a name with "." or ".."
// components, empty components, a colon other than the drive's, a
// forward slash or control characters is refused, so that a relative name
// never leads out of the shared folder.
#pragma once

#include "win/types.h"

struct PDEV;

// The stream name of the overlay in the job stream.
#define OVL_OVERLAY_STREAM "MACRO"
// Pieces in which the overlay file is read.
#define OVL_OVERLAY_PIECE 2048
// The longest overlay path, in characters, without the terminator.
#define OVL_OVERLAY_PATH_MAX 260
// String of the library's own string table holding the extension.
#define OVL_IDS_OVERLAY_EXTENSION 451
// The setting that names the overlay file, or its folder when setting
// 338 names the file.
#define OVL_FEATURE_OVERLAY_NAME 1829
#define OVL_FEATURE_FILE_NAME 338

// OVL_DirectOutputToOverlay results besides 0 and -1.
#define OVL_FORM_SKIPPED 1  // the user chose to go on without the file

extern "C" {

// Builds the overlay path from a name, the shared folder (with or without
// its final backslash) and the extension (at most its first 3
// characters). The length written into `out` (`chars` characters with the
// terminator), or -1 for a refused name, a missing argument, or a path
// longer than OVL_OVERLAY_PATH_MAX or than the buffer.
int OVL_BuildOverlayPath(LPCWSTR name, LPCWSTR sharedFolder, LPCWSTR extension, WCHAR* out, DWORD chars);

// The overlay path of the PDEV's job: setting 1829, the shared folder and
// the extension of the library's string table. The length, or -1 when the
// setting is empty or refused, or the folder or the extension cannot be had.
int OVL_OverlayPath(const PDEV* pdev, WCHAR* out, DWORD chars);

// The overlay file's size, read in pieces of OVL_OVERLAY_PIECE bytes. An
// empty file is deleted and gives size 0. 0, or -1 when the file cannot
// be opened or read, or is larger than 0xFFFFFFFF bytes.
int OVL_OverlayFileSize(LPCWSTR path, DWORD* size);

// Defines the overlay: BeginStream "MACRO", ReadStream with the size, the
// file's bytes as its data (pieces of OVL_OVERLAY_PIECE bytes), EndStream.
// -1 when a write fails or the file no longer holds `size` bytes.
int OVL_DefineOverlay(PDEV* pdev, LPCWSTR path, DWORD size);
// PushGS, ExecStream "MACRO", PopGS: the overlay beneath the page.
int OVL_ExecOverlay(PDEV* pdev);

// TRUE when the job's pages are imposed (booklet, poster, reverse order):
// the overlay then belongs to each replayed page start instead of the
// recorded one.
BOOL OVL_OverlayImposed(const PDEV* pdev);

// The overlay steps around a sheet side's page start, for a job that uses
// an overlay (nothing, 0 and size 0 otherwise). `replayed` says whether
// the page start is written by the replay of a recorded page: an imposed
// job gets its overlay there, any other job at the page start as drawn.
// Before: finds the file's size and defines the overlay when the job has
// not defined it yet (a replayed page start defines it again, as its
// sheet may be printed apart from the others); a blank side gets none.
// After: executes it when the file is not empty. -1 when the path is
// refused or the file cannot be read, or a write fails.
int OVL_OverlayBeforePageStart(PDEV* pdev, BOOL replayed, DWORD* size);
int OVL_OverlayAfterPageStart(PDEV* pdev, DWORD size);

// For a job that creates a form overlay: the folders of the overlay path
// are created (GFX_CreateDirectories) and the file becomes the stream's
// sink (kind 3, message OUT_IDS_FORM_FILE for write errors). 0,
// OVL_FORM_SKIPPED when the user chose to go on without the file, -1 when
// the path is refused, the user cancelled, or the file cannot be created.
// The path used is copied into `path` (OVL_OVERLAY_PATH_MAX + 1 characters)
// when given.
int OVL_DirectOutputToOverlay(PDEV* pdev, WCHAR* path);

}  // extern "C"
