// The version resource of a file: the version block (resource type
// RT_VERSION, name 1) in the platform's layout, with its fixed part, its
// "StringFileInfo" tables and its "VarFileInfo\Translation" list.
//
// Only files in the layer's resource format are read (resource modules and
// data files made by the resource compiler): a shared library is never
// loaded to read its resources, so its version cannot be asked here.
#pragma once
#include "types.h"

struct VS_FIXEDFILEINFO {
  DWORD dwSignature;  // 0xFEEF04BD
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;
  DWORD dwFileVersionLS;
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;
  DWORD dwFileOS;
  DWORD dwFileType;
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52, "VS_FIXEDFILEINFO is 52 bytes");

// The size of the file's version block in bytes; 0 when the file cannot be
// read (its error), is no resource file (ERROR_BAD_EXE_FORMAT) or has no
// version block (ERROR_RESOURCE_TYPE_NOT_FOUND). *handle is set to 0.
PCL_EXPORT DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, LPDWORD handle);
// Copies at most `size` bytes (at least 6) of the version block into `data`.
PCL_EXPORT BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD handle, DWORD size, LPVOID data);
// Finds a value in a version block that GetFileVersionInfoW filled: "\"
// the fixed part, "\VarFileInfo\Translation" the list of language and code
// page pairs (*length in bytes), "\StringFileInfo\<lang><cp>\<name>" a text
// (*length in characters with the terminator). Names compare without case.
// *value points into the block. FALSE for a path the block does not hold,
// and for a block whose sizes do not add up.
PCL_EXPORT BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* value, UINT* length);
