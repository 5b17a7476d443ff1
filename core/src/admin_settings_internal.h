// Pieces shared between the source files of the administrator settings.
#pragma once

#include <cstddef>

#include "core/admin_settings.h"

namespace admin {

// Largest settings file that is read. The file is read whole into buffers
// of its size, several times over; an administrator's file is a few
// kilobytes, so anything larger is taken as unreadable.
constexpr DWORD kMaxSettingsBytes = 1u << 20;

// The byte size of an existing settings file; 0 when it is missing, empty,
// unreadable or larger than kMaxSettingsBytes.
DWORD SettingsFileBytes(LPCWSTR file);
// TRUE when the file exists.
bool SettingsFileExists(LPCWSTR file);
// The lines of a section as a new list of NUL-terminated lines ended by an
// empty one, read with a buffer of fileBytes + 1 characters; NULL when the
// section has no lines or memory runs out.
LPWSTR ReadSectionText(LPCWSTR file, LPCWSTR section, DWORD fileBytes);
// True when `line` starts with the first prefixLength characters of
// `prefix`, ignoring the case of ASCII letters.
bool StartsWithNoCase(LPCWSTR line, LPCWSTR prefix, size_t prefixLength);

// Calls visit(value) with the text after the prefix of every line of a
// section text that is longer than the prefix and starts with it, in file
// order; stops early when visit answers false.
template <class Visit>
void ForEachKeyLine(LPCWSTR sectionText, LPCWSTR prefix, Visit visit) {
  if (!sectionText || !prefix) return;
  size_t prefixLength = 0;
  while (prefix[prefixLength]) ++prefixLength;
  for (LPCWSTR line = sectionText; *line;) {
    size_t n = 0;
    while (line[n]) ++n;
    if (n > prefixLength && StartsWithNoCase(line, prefix, prefixLength)) {
      if (!visit(line + prefixLength)) return;
    }
    line += n + 1;
  }
}

}  // namespace admin
