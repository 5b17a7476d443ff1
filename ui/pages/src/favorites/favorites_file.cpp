// Writing a favorite to its export file and storing one read back from
// such a file as a new favorite.
#include "ui/pages/favorites_file.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "core/ddd_reader.h"
#include "core/devmode_buffers.h"
#include "core/dm_rules.h"
#include "core/favorites.h"
#include "core/feature_table.h"
#include "core/margins_stamps.h"
#include "core/trace.h"
#include "core/value_access.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/ini.h"
#include "win/locale.h"
#include "win/registry.h"

namespace {

// Setting ids in the form DM_GetValue and DM_SetValue take; the file itself carries keys mapped
// from them.
constexpr uint16_t kDeviceName = 1;
constexpr uint16_t kOrientation = 7;
constexpr uint16_t kDdmVersion = 257;
constexpr uint16_t kDrvVersion = 258;
constexpr uint16_t kModelName = 259;
constexpr uint16_t kStampText = 297;
// A low byte of 1 in this setting makes the export add the favorite's paper margins.
constexpr uint16_t kMarginsKept = 387;
// Settings that say where or what the settings are, not what they choose.
constexpr uint16_t kNeverExported[] = {1, 6, 260, 261, 374, 439, 442, 1824, 1825, 1826, 1827, 1828};

// One setting as DM_GetValue hands it back: numbers sit in slot.u, texts behind slot.p, and length
// counts bytes. Nothing here frees slot.p; TextOf copies the characters out.
struct Value {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
};

bool Read(uint16_t id, const void* devmode, const void* second, Value* value) {
  return DM_GetValue(id, devmode, second, &value->type, &value->length, &value->slot) == DMR_OK;
}

// Stops at the first zero or after length / 2 characters, whichever comes first, so a field filled
// to its end without a terminator is not read past. A null pointer gives an empty text.
std::u16string TextOf(const Value& value) {
  std::u16string out;
  const auto* text = static_cast<const char16_t*>(value.slot.p);
  for (uint32_t n = 0; text != nullptr && n < value.length / 2 && text[n] != 0; ++n) out.push_back(text[n]);
  return out;
}

// The sign is taken off in unsigned arithmetic, so the lowest int64_t does not overflow. The do
// loop runs at least once, which turns 0 into "0". For -42 it puts down 2, then 4 before it, then
// the minus sign.
std::u16string Decimal(int64_t n) {
  std::u16string out;
  uint64_t v = n < 0 ? 0u - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  do {
    out.insert(out.begin(), static_cast<char16_t>(u'0' + v % 10));
    v /= 10;
  } while (v != 0);
  if (n < 0) out.insert(out.begin(), u'-');
  return out;
}

// The bytes of a text in the system code page; false when a character has
// no form there (the file would carry another text than the favorite's).
bool AnsiBytes(const std::u16string& text, int* bytes) {
  // WideCharToMultiByte fails on a length of zero, so an empty text has to be answered here or it
  // would count as one without a form.
  if (text.empty()) {
    *bytes = 0;
    return true;
  }
  // Without an output buffer the call just returns the byte count, and as the length is passed
  // explicitly no terminator is counted. usedDefault turns true when a character had to be
  // replaced.
  BOOL usedDefault = FALSE;
  const int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                    &usedDefault);
  *bytes = n;
  return n > 0 && !usedDefault;
}

bool Write(LPCWSTR section, LPCWSTR key, const std::u16string& value, LPCWSTR path) {
  return WritePrivateProfileStringW(section, key, value.c_str(), path) != FALSE;
}

// The value as the file writes it: signed forms of their widths; the
// unsigned 32-bit types as their signed bits, which read back the same.
int64_t FileNumber(const Value& value) {
  // The bits 0xFFFF become -1 for DMT_INT16 but 65535 for DMT_UINT16. A 32-bit 0xFFFFFFFF is
  // written as -1, which the import casts back to 0xFFFFFFFF.
  switch (value.type) {
    case DMT_INT16:
      return static_cast<int16_t>(value.slot.u & 0xFFFF);
    case DMT_UINT16:
      return static_cast<uint16_t>(value.slot.u & 0xFFFF);
    case DMT_UINT8:
      return static_cast<uint8_t>(value.slot.u & 0xFF);
    default:
      return static_cast<int32_t>(value.slot.u & 0xFFFFFFFFu);
  }
}

// Used on both sides with different results: the export skips such a setting, while the import
// refuses a file that holds one.
bool NeverExported(uint16_t id) {
  for (uint16_t never : kNeverExported) {
    if (never == id) return true;
  }
  return false;
}

}  // namespace

extern "C" {

// Splits the text at each carriage return and line feed pair into String1, String2 and so on.
// "ab\r\ncd" has 6 bytes and gives Size=7, String1=ab, String2=cd, Num=2. An empty text still
// gives Size=1, one empty String1 and Num=1, because the reader refuses a section whose Size or
// Num is zero.
int FAV_WriteTextSection(LPCWSTR section, DM_VALUE_TYPE type, LPCWSTR text, LPCWSTR path) {
  if (type != DMT_TEXT || section == nullptr || text == nullptr) return 0;
  const std::u16string whole = text;
  int bytes = 0;
  // Checked before the first write, so a text that is refused here leaves no half-written section
  // behind.
  if (!AnsiBytes(whole, &bytes)) {
    UTIL_TracePrintf(u"FAV: a text of section %s has no form in the system code page\n", section);
    return 0;
  }
  if (!Write(section, u"Size", Decimal(bytes + 1), path)) return 0;
  size_t start = 0;
  int32_t line = 0;
  for (;;) {
    const size_t end = whole.find(u"\r\n", start);
    ++line;
    if (!Write(section, (u"String" + Decimal(line)).c_str(), whole.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start), path)) {
      return 0;
    }
    // The last line is written before the loop ends, even when empty: "ab\r\n" gives String1=ab
    // and an empty String2, and joining them restores the trailing line break.
    if (end == std::u16string::npos) break;
    start = end + 2;
  }
  return Write(section, u"Num", Decimal(line), path) ? 1 : 0;
}

// Has to be the last write to the file, because FindBinaryBlock accepts a block just when it ends
// exactly at the file's end. The size goes in first through the profile functions, then the marker
// and the raw bytes are appended.
int FAV_WriteBinaryBlock(LPCWSTR path, const void* block, DWORD size) {
  if (block == nullptr || size == 0) return 1;  // nothing to carry
  if (size > FAV_SPINFO_MAX || !Write(u"BinarySize", u"SPInfo", Decimal(size), path)) return 0;
  // OPEN_EXISTING can rely on the file being there, since the profile write above creates it if
  // needed.
  HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  DWORD written = 0, blockWritten = 0;
  // 10 is the length of the marker line without the terminating zero of the literal. Short writes
  // count as failures too.
  const bool ok = SetFilePointer(file, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER &&
                  WriteFile(file, "[Binary]\r\n", 10, &written, nullptr) && written == 10 &&
                  WriteFile(file, block, size, &blockWritten, nullptr) && blockWritten == size;
  CloseHandle(file);
  return ok ? 1 : 0;
}

// Writes the header, then those settings that differ from favorite 1, then margins and the
// special-pages block. The import starts from favorite 1 as well, so a setting left out of the
// file takes the value stored there. On a 0 result the file may exist in part.
int FAV_ExportSettings(HANDLE printer, DDD_MODEL* model, const void* currentDevmode, const void* currentSecond,
                       DWORD favorite, const void* favoriteDevmode, LPCWSTR name, LPCWSTR comment,
                       const void* specialPages, DWORD specialPagesSize, DWORD maxCount, LPCWSTR path) {
  if (model == nullptr || favoriteDevmode == nullptr || path == nullptr || name == nullptr) return 0;
  // Profile writes merge into an existing file, so sections or a block from an earlier export
  // would otherwise survive. The result is ignored because the file may well not exist.
  DeleteFileW(path);
  std::unique_ptr<void, decltype(&GlobalFree)> base(DM_AllocDevmode(0), &GlobalFree);
  if (!base || !STORE_ReadFavorite(printer, model, currentDevmode, currentSecond, 1, base.get(), nullptr, nullptr,
                                   nullptr, nullptr, nullptr, maxCount)) {
    return 0;
  }
  Value value;
  if (!Read(kModelName, favoriteDevmode, nullptr, &value)) return 0;
  // 31 characters are what the reader's 32-character buffer holds beside its terminator.
  const std::u16string modelName = TextOf(value).substr(0, 31);
  int bytes = 0;
  // Just the verdict of AnsiBytes matters here; the counts are not used.
  if (!AnsiBytes(modelName, &bytes) || !AnsiBytes(name, &bytes) || !Write(u"Header", u"Model Name", modelName, path)) {
    return 0;
  }
  if (!Read(kDrvVersion, favoriteDevmode, nullptr, &value) ||
      !Write(u"Header", u"DRVVersion", Decimal(value.slot.u & 0xFFFF), path) ||
      !Read(kDdmVersion, favoriteDevmode, nullptr, &value) ||
      !Write(u"Header", u"DDMVersion", Decimal(value.slot.u & 0xFFFF), path)) {
    return 0;
  }
  // A header that cannot be read only leaves its version out.
  DDD_RECORD* header = nullptr;
  if (DDD_ReadHeader(model->mainReader, &header) == DDD_OK && header != nullptr) {
    const auto* h = reinterpret_cast<const DDD_HEADER_RECORD*>(header);
    // The version is packed before the record is freed, as h points into that record.
    const DWORD packed = DDD_PackVersion(h->major, h->minor, h->build);
    DDD_FreeRecord(&header, DDD_REC_HEADER);
    if (!Write(u"Header", u"DDDVersion", Decimal(static_cast<int32_t>(packed)), path)) return 0;
  }
  // Header and Sel Comment must stay the first two sections of the file: ReadFile starts its walk
  // over the settings at the third section name. The comment section is written even for a null
  // comment, since the reader refuses a file without it.
  if (!Write(u"Header", u"FavoriteFileVersion", u"100", path) ||
      !Write(u"Header", u"Lang", Decimal(GetUserDefaultLangID()), path) ||
      !Write(u"Header", u"Sel Name", std::u16string(name).substr(0, 32), path) ||
      !FAV_WriteTextSection(u"Sel Comment", DMT_TEXT, comment != nullptr ? comment : u"", path)) {
    return 0;
  }
  Value stamp;
  for (uint32_t group = 0; group < DM_RANGE_COUNT; ++group) {
    DM_AREA area = 0;
    // The reads below pass no second block, so groups that live in that area are left out.
    if (!DM_GetGroupArea(group, &area) || area == DM_AREA_SECOND) continue;
    for (uint32_t n = 0;; ++n) {
      const DM_FEATURE_ID id = DM_GetGroupFeatureId(group, n);
      if (id == 0) break;
      Value mine, theirs;
      if (!Read(id, favoriteDevmode, nullptr, &mine) || !Read(id, base.get(), nullptr, &theirs)) return 0;
      // The file has a form for texts and numbers but none for blocks.
      if (theirs.type == DMT_BLOCK || NeverExported(id)) continue;
      // Stamp settings are carried just when the favorite has a stamp text; with an empty text
      // they are skipped even if they differ from the base.
      if (DM_IsStampFeature(id)) {
        if (!Read(kStampText, favoriteDevmode, nullptr, &stamp)) return 0;
        if (TextOf(stamp).empty()) continue;
      }
      // 0 means equal and 2 that the values could not be compared; other results count as a
      // difference and are written.
      const int compared = DM_CompareValues(mine.type, &mine.slot, &theirs.slot);
      if (compared == 2) return 0;
      if (compared == 0) continue;
      // The section is named by the file key, not the feature id. The import maps it back with
      // DM_FeatureIdFromFileKey, using the DDMVersion from the header.
      DWORD key = 0;
      if (!DM_FileKeyFromFeatureId(id, &key)) return 0;
      const std::u16string section = Decimal(key);
      if (mine.type == DMT_TEXT) {
        // A text the file cannot carry fails the export, not a silent change.
        if (!FAV_WriteTextSection(section.c_str(), DMT_TEXT, TextOf(mine).c_str(), path)) return 0;
      } else if (!Write(section.c_str(), u"Data", Decimal(FileNumber(mine)), path)) {
        return 0;
      }
    }
  }
  if (!Read(kMarginsKept, favoriteDevmode, nullptr, &value)) return 0;
  if ((value.slot.u & 0xFF) == 1) {
    Value orientation;
    if (!Read(kOrientation, favoriteDevmode, nullptr, &orientation)) return 0;
    // Orientation 2 selects order 2 and other values order 1. The import derives the order the
    // same way, so both must change together.
    const int order = (orientation.slot.u & 0xFFFF) == 2 ? 2 : 1;
    const DWORD count = STORE_GetFavoriteMarginCount(printer, model, favorite);
    HKEY key = nullptr;
    if (!STORE_OpenFavoriteMarginKey(printer, model, &key, favorite)) return 0;
    bool ok = true;
    // A failure ends the loop through ok instead of returning, so that the registry key is closed
    // first.
    for (DWORD index = 0; ok && index < count; ++index) {
      WCHAR valueName[64] = {};
      PAPER_MARGIN margin{};
      // Stored values 10, 20, 30, 40 are written as L40,R30,T10,B20.
      ok = STORE_ReadMarginValueAt(key, index, order, valueName, &margin) != 0;
      // Top, bottom, right and left as the store gives them.
      ok = ok && Write(u"Paper Margin", valueName,
                       u"L" + Decimal(margin.value[3]) + u",R" + Decimal(margin.value[2]) + u",T" +
                           Decimal(margin.value[0]) + u",B" + Decimal(margin.value[1]),
                       path);
    }
    RegCloseKey(key);
    if (!ok) return 0;
  }
  return FAV_WriteBinaryBlock(path, specialPages, specialPagesSize);
}

// Reads the whole file into data first, then lays its settings over a copy of favorite 1 in the
// caller's settings buffer, and stores the result under number. The buffer may already be changed
// when 0 is returned.
int FAV_ImportSettings(HANDLE printer, DDD_MODEL* model, const void* currentDevmode, const void* currentSecond,
                       DWORD number, DWORD maxCount, LPCWSTR path, void* settings, LPWSTR name, LPWSTR comment) {
  if (model == nullptr || currentDevmode == nullptr || path == nullptr || settings == nullptr || number == 0) {
    return 0;
  }
  // Clears the margins stored under this number so they cannot mix with those written at the end.
  // This happens before the file is read, hence also when the file is then refused.
  STORE_DeleteFavoriteMargins(printer, model, number);
  favfile::FileData data;
  std::string why;
  // Whether a section is a text follows from the setting it names (by the
  // current layout unless the file names its older one).
  DWORD layout = 0;
  // layout is captured by reference, so the lambda sees the value parsed from the header further
  // down. A capture by value would keep mapping with 0.
  auto featureOf = [&layout](int32_t key, DM_FEATURE_ID* id) {
    return DM_FeatureIdFromFileKey(static_cast<DWORD>(key), id, layout) != FALSE;
  };
  // Gives 1 for a text, 0 for a number and -1 for a key that maps to no readable setting, on which
  // ReadFile refuses the file.
  auto isText = [&](int32_t key) {
    DM_FEATURE_ID id = 0;
    Value value;
    if (!featureOf(key, &id) || !Read(id, currentDevmode, currentSecond, &value)) return -1;
    return value.type == DMT_TEXT ? 1 : 0;
  };
  // The layout is the file's own; it is read first for the mapping.
  WCHAR ddm[64] = {};
  GetPrivateProfileStringW(u"Header", u"DDMVersion", u"", ddm, 64, path);
  int32_t ddmVersion = 0;
  // ParseInt32 leaves its output alone on failure, so layout stays 0; ReadFile then refuses the
  // file for its missing version.
  if (favfile::ParseInt32(ddm, &ddmVersion)) layout = static_cast<DWORD>(ddmVersion);
  if (!favfile::ReadFile(path, isText, &data, &why)) {
    UTIL_TracePrintf(u"FAV: import refused: %hs\n", why.c_str());
    return 0;
  }
  Value current;
  if (!Read(kModelName, currentDevmode, currentSecond, &current) || TextOf(current) != data.modelName) return 0;
  if (!STORE_ReadFavorite(printer, model, currentDevmode, currentSecond, 1, settings, nullptr, nullptr, nullptr,
                          nullptr, nullptr, maxCount)) {
    return 0;
  }
  // The base brings its own device name, so the current one is put over it. The size counts the
  // terminator: 5 characters make 12 bytes.
  if (!Read(kDeviceName, currentDevmode, currentSecond, &current)) return 0;
  const std::u16string device = TextOf(current);
  DM_VALUE_SLOT slot{};
  slot.p = device.c_str();
  if (DM_SetValue(kDeviceName, settings, const_cast<void*>(currentSecond), DMT_TEXT,
                  static_cast<uint32_t>((device.size() + 1) * 2), &slot) != DMR_OK) {
    return 0;
  }
  for (const favfile::Setting& setting : data.settings) {
    DM_FEATURE_ID id = 0;
    if (!featureOf(setting.key, &id) || !Read(id, currentDevmode, currentSecond, &current)) return 0;
    // Only the settings the file may carry: what names the favorite's
    // place or the printer stays as the base has it.
    if (NeverExported(id)) return 0;
    DM_VALUE_SLOT value{};
    uint32_t size = current.length;
    if (setting.isText) {
      // The setter refuses a text longer than its field.
      value.p = setting.text.c_str();
      size = static_cast<uint32_t>((setting.text.size() + 1) * 2);
    } else {
      value.u = static_cast<uint32_t>(setting.number);
      // Cuts a sign-extended number to the width of its field: -1 for a 2-byte setting becomes
      // 0xFFFFFFFF and then 0xFFFF.
      if (current.length < 4) value.u &= (uint64_t{1} << (8 * current.length)) - 1;
    }
    if (DM_SetValue(id, settings, const_cast<void*>(currentSecond), current.type, size, &value) != DMR_OK) return 0;
  }
  // The low 16 bits of the file's two versions replace those that came with favorite 1.
  DM_VALUE_SLOT version{};
  version.u = static_cast<uint16_t>(data.drvVersion);
  if (DM_SetValue(kDrvVersion, settings, nullptr, DMT_UINT16, 2, &version) != DMR_OK) return 0;
  version.u = static_cast<uint16_t>(data.ddmVersion);
  if (DM_SetValue(kDdmVersion, settings, nullptr, DMT_UINT16, 2, &version) != DMR_OK) return 0;
  const std::u16string shortName = data.name.substr(0, 32);
  const std::u16string shortComment = data.comment.substr(0, 255);
  const DWORD flag = 1;
  const DWORD blockSize = static_cast<DWORD>(data.block.size());
  // Up to here a refusal stores no favorite. An empty block is passed as a null pointer with size
  // 0.
  if (!STORE_WriteFavorite(printer, model, number, settings, shortName.c_str(), shortComment.c_str(), &flag,
                           data.block.empty() ? nullptr : data.block.data(), &blockSize)) {
    return 0;
  }
  // copy adds no terminator, so it is set by hand. The caller's buffers need room for 33 and 256
  // characters.
  if (name != nullptr) shortName.copy(name, 32), name[shortName.size()] = 0;
  if (comment != nullptr) shortComment.copy(comment, 255), comment[shortComment.size()] = 0;
  if (data.margins.empty()) return 1;
  Value orientation;
  // Read from the merged settings, not the current ones, as the margins belong to the imported
  // favorite's orientation.
  if (!Read(kOrientation, settings, currentSecond, &orientation)) return 0;
  const int order = (orientation.slot.u & 0xFFFF) == 2 ? 2 : 1;
  DWORD stored = 0;
  for (const auto& line : data.margins) {
    PAPER_MARGIN margin{};
    if (!favfile::ParseMarginValue(line.second, u'L', &margin.value[3]) ||
        !favfile::ParseMarginValue(line.second, u'R', &margin.value[2]) ||
        !favfile::ParseMarginValue(line.second, u'T', &margin.value[0]) ||
        !favfile::ParseMarginValue(line.second, u'B', &margin.value[1])) {
      return 0;
    }
    if (!STORE_WriteFavoriteMargin(printer, model, number, order, line.first.c_str(), &margin)) return 0;
    ++stored;
  }
  // The count is set after the margins are stored; the export later uses it as the bound of its
  // margin loop.
  return STORE_SetFavoriteMarginCount(printer, model, number, stored) ? 1 : 0;
}

}  // extern "C"
