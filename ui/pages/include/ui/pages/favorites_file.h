// The favorites export file: a profile text of the favorite's header,
// name, comment and every setting that differs from favorite 1 (sections
// named by the setting's item ID), its paper margins, and the
// special-pages settings as one binary block after a "[Binary]" line at
// the file's end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/ddd_model.h"
#include "win/types.h"

// Largest special-pages block a favorite carries.
#define FAV_SPINFO_MAX 8283

namespace favfile {

// One setting section as read: a number, or a text.
struct Setting {
  int32_t key = 0;
  bool isText = false;
  int32_t number = 0;
  std::u16string text;
};

// What an export file holds, as read back.
struct FileData {
  std::u16string modelName;
  int32_t drvVersion = 0;
  int32_t ddmVersion = 0;
  std::u16string name;
  std::u16string comment;
  std::vector<Setting> settings;
  std::vector<std::pair<std::u16string, std::u16string>> margins;  // value name, "L..,R..,T..,B.."
  std::vector<uint8_t> block;  // special-pages settings, empty when none
};

// Reads the file. `isText` tells of a setting's key (the number of its
// section) whether it is a text (1), a number (0) or unknown (-1: refused).
// false with `*why` naming the first thing refused.
bool ReadFile(LPCWSTR path, const std::function<int(int32_t)>& isText, FileData* out, std::string* why);

// The block of `declared` bytes after the file's "[Binary]" line: the
// first line of the file that is exactly that section header, followed by
// exactly `declared` bytes up to the file's end. false when there is none.
bool FindBinaryBlock(const uint8_t* bytes, size_t size, uint32_t declared, size_t* offset);
// True for special-pages settings of the stored form: a 4-byte header,
// records of types 1 to 4 no shorter than their type's minimum, an end
// byte 0, and nothing but zero bytes after it; at most FAV_SPINFO_MAX.
bool IsSpecialPagesBlock(const uint8_t* bytes, size_t size);
// The number after `letter` up to the next comma of a margin value; false
// when the letter or a number is missing.
bool ParseMarginValue(const std::u16string& value, char16_t letter, int32_t* out);
// An optional sign and 1 to 10 digits within the signed 32-bit range.
bool ParseInt32(const std::u16string& text, int32_t* out);

}  // namespace favfile

extern "C" {

// Writes favorite `favorite` (its settings, name and comment) to `path`,
// the settings compared with favorite 1 of the store; `specialPages` is the
// sheet's block. 1 written; 0 when any step failed (what was written stays)
// or a text has no form in the system code page.
int FAV_ExportSettings(HANDLE printer, DDD_MODEL* model, const void* currentDevmode, const void* currentSecond,
                       DWORD favorite, const void* favoriteDevmode, LPCWSTR name, LPCWSTR comment,
                       const void* specialPages, DWORD specialPagesSize, DWORD maxCount, LPCWSTR path);
// Reads `path` as a new favorite stored under `number` (a free number the
// caller chose): its settings into `settings` (DM_FULL_SIZE), its name (33)
// and comment (256). 1 stored; 0 refused, nothing stored.
int FAV_ImportSettings(HANDLE printer, DDD_MODEL* model, const void* currentDevmode, const void* currentSecond,
                       DWORD number, DWORD maxCount, LPCWSTR path, void* settings, LPWSTR name, LPWSTR comment);

}  // extern "C"
