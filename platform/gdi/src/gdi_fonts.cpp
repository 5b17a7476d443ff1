// Font enumeration over the machine's font folder. The engine's font list is
// the set of TrueType / OpenType files in "<Windows folder>\Fonts"; each file
// is opened with FreeType, and every face it holds (a collection holds
// several) is one entry. A file FreeType cannot read is simply not a font.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H
#include FT_FONT_FORMATS_H

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "plat/sysroot.h"
#include "win/error.h"
#include "win/file.h"
#include "win/wingdi.h"

namespace {

// Answers font enumeration by reading the font folder afresh for each request that passes its
// checks, keeping nothing between calls. LoadFaces lists and sorts the files, opens them with
// FreeType and hands the faces to AddFace, which turns a usable one into a record of logical font,
// metrics and type. The records are plain copies, so FreeType is already shut down when
// EnumFontFamiliesExW filters them by name and passes them to the callback. The callback gets
// pointers into those records, which die when the call returns.
struct FaceEntry {
  ENUMLOGFONTEXW font;
  NEWTEXTMETRICEXW metrics;
  DWORD fontType;
};

// `room` counts the terminator and must be at least 1, since room - 1 would wrap at 0. With a room
// of 32, a name of 40 units keeps its first 31 and then the zero.
void CopyWide(WCHAR* dst, size_t room, const std::u16string& src) {
  size_t n = std::min(src.size(), room - 1);
  std::memcpy(dst, src.data(), n * sizeof(WCHAR));
  dst[n] = 0;
}

// Only a to z are folded; accented and other letters compare by their exact code unit.
char16_t FoldAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

bool SameNameNoCase(const WCHAR* a, const WCHAR* b) {
  for (; *a && *b; ++a, ++b) {
    if (FoldAscii(*a) != FoldAscii(*b)) return false;
  }
  // The loop stops at the first terminator, so this holds only when both names end together:
  // "Arial" against "Arial Black" leaves 0 against a space and is no match.
  return *a == *b;
}

bool HasFontExtension(const std::string& name) {
  if (name.size() < 5) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return ext == ".ttf" || ext == ".ttc" || ext == ".otf";
}

// The full name of the face from its name table (Unicode records are
// big-endian UTF-16); family and style when the table has none.
std::u16string FullName(FT_Face face, const std::u16string& family, const std::u16string& style) {
  FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName rec;
    if (FT_Get_Sfnt_Name(face, i, &rec) != 0 || rec.name_id != TT_NAME_ID_FULL_NAME) continue;
    bool unicode = rec.platform_id == TT_PLATFORM_MICROSOFT || rec.platform_id == TT_PLATFORM_APPLE_UNICODE;
    if (!unicode || rec.string_len < 2) continue;
    std::u16string out;
    // The string has a byte length and no terminator. The bytes 0x00 0x41 give 0x0041, and an odd
    // last byte is dropped.
    for (FT_UInt k = 0; k + 1 < rec.string_len; k += 2) {
      out.push_back(static_cast<char16_t>((rec.string[k] << 8) | rec.string[k + 1]));
    }
    if (!out.empty()) return out;
  }
  if (style.empty() || style == u"Regular") return family;
  return family + u" " + style;
}

void AddFace(FT_Face face, std::vector<FaceEntry>& out) {
  if (!FT_IS_SFNT(face) || !face->family_name) return;
  std::u16string family = plat::Utf8ToWide(face->family_name);
  std::u16string style = face->style_name ? plat::Utf8ToWide(face->style_name) : std::u16string();
  if (family.empty()) return;
  const char* format = FT_Get_Font_Format(face);
  bool trueType = format && std::strcmp(format, "TrueType") == 0;
  bool italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  LONG weight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? FW_BOLD : FW_NORMAL;
  if (auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
    // The weight class replaces the value taken from the bold flag only when the table is there
    // (FreeType marks a missing one with version 0xFFFF) and the class lies in 100 to 1000.
    if (os2->version != 0xFFFF && os2->usWeightClass >= 100 && os2->usWeightClass <= 1000) {
      weight = os2->usWeightClass;
    }
  }
  bool fixed = FT_IS_FIXED_WIDTH(face) != 0;

  FaceEntry e;
  std::memset(&e, 0, sizeof(e));
  LOGFONTW& lf = e.font.elfLogFont;
  lf.lfHeight = face->ascender - face->descender;
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfOutPrecision = 3;   // stroke precision: an outline font
  lf.lfClipPrecision = 2;  // stroke clipping
  lf.lfQuality = 1;        // draft
  lf.lfPitchAndFamily = fixed ? 1 : 2;
  CopyWide(lf.lfFaceName, LF_FACESIZE, family);
  CopyWide(e.font.elfFullName, LF_FULLFACESIZE, FullName(face, family, style));
  CopyWide(e.font.elfStyle, LF_FACESIZE, style);
  CopyWide(e.font.elfScript, LF_FACESIZE, u"Western");

  NEWTEXTMETRICW& tm = e.metrics.ntmTm;
  // Sizes are in the font's design units, and FreeType gives the descender as a negative number.
  // With ascender 1900, descender -500, height 2450 and an em of 2048, the descent is 500, the
  // height 2400, the internal leading 352 and the external leading 50.
  tm.tmAscent = face->ascender;
  tm.tmDescent = -face->descender;
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - face->units_per_EM);
  tm.tmExternalLeading = std::max<LONG>(0, face->height - tm.tmHeight);
  tm.tmMaxCharWidth = face->max_advance_width;
  tm.tmAveCharWidth = face->max_advance_width / 2;
  tm.tmWeight = weight;
  tm.tmDigitizedAspectX = 300;
  tm.tmDigitizedAspectY = 300;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFFFC;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = lf.lfItalic;
  // The pitch bit is set for a variable pitch, as the metrics define it.
  tm.tmPitchAndFamily = static_cast<BYTE>((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | (trueType ? TMPF_TRUETYPE : 0));
  tm.tmCharSet = ANSI_CHARSET;
  // An upright face of weight 600 counts as regular, since bold starts at 700; a bold italic face
  // gets both of those flags and not the regular one.
  tm.ntmFlags = (italic ? NTM_ITALIC : 0) | (weight >= FW_BOLD ? NTM_BOLD : 0) |
                (!italic && weight < FW_BOLD ? NTM_REGULAR : 0) | (trueType ? NTM_TT_OPENTYPE : NTM_PS_OPENTYPE);
  tm.ntmSizeEM = face->units_per_EM;
  tm.ntmCellHeight = static_cast<UINT>(tm.tmHeight);
  tm.ntmAvgWidth = static_cast<UINT>(tm.tmAveCharWidth);
  e.metrics.ntmFontSig.fsCsb[0] = 1;  // Latin 1
  e.fontType = trueType ? TRUETYPE_FONTTYPE : 0;
  out.push_back(e);
}

// Every face of the font folder, files in name order so that the
// enumeration order does not depend on the directory's.
std::vector<FaceEntry> LoadFaces() {
  std::vector<FaceEntry> faces;
  WCHAR windows[260];
  UINT n = GetWindowsDirectoryW(windows, 260);
  // A result of 260 or more is the room the path would have needed, so the buffer holds no usable
  // path then.
  if (n == 0 || n >= 260) return faces;
  std::string dir = plat::ToHostPath(std::u16string(windows, n) + u"\\Fonts");
  std::vector<std::string> files;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* ent = readdir(d)) {
      std::string name = ent->d_name;
      if (HasFontExtension(name)) files.push_back(name);
    }
    closedir(d);
  }
  std::sort(files.begin(), files.end());
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return faces;
  for (const std::string& name : files) {
    std::string path = dir + "/" + name;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) continue;
    // The face count is known only from an open face, so face 0 is opened first and the count
    // saved before it is closed. A count of 1 skips the loop below; a collection is read up to
    // index 255.
    FT_Long count = face->num_faces;
    AddFace(face, faces);
    FT_Done_Face(face);
    for (FT_Long i = 1; i < count && i < 256; ++i) {
      if (FT_New_Face(lib, path.c_str(), i, &face) != 0) continue;
      AddFace(face, faces);
      FT_Done_Face(face);
    }
  }
  FT_Done_FreeType(lib);
  return faces;
}

}  // namespace

int EnumFontFamiliesExW(HDC hdc, const LOGFONTW* font, FONTENUMPROCW proc, LPARAM data, DWORD /*flags*/) {
  if (!hdc || !font || !proc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Another character set is answered like a search that found nothing: 1, with no callback and no
  // look at the folder.
  if (font->lfCharSet != DEFAULT_CHARSET && font->lfCharSet != ANSI_CHARSET) return 1;
  std::vector<FaceEntry> faces = LoadFaces();
  bool allFamilies = font->lfFaceName[0] == 0;
  // The face name may lack its terminator: read at most the field's room.
  WCHAR wanted[LF_FACESIZE];
  std::memcpy(wanted, font->lfFaceName, sizeof(wanted));
  // CopyWide cut the stored family names to the same length, so a longer name still matches by the
  // part that fits.
  wanted[LF_FACESIZE - 1] = 0;
  int result = 1;
  std::vector<const WCHAR*> seen;
  for (const FaceEntry& e : faces) {
    const WCHAR* family = e.font.elfLogFont.lfFaceName;
    if (allFamilies) {
      // Without a name, only the first face of each family is reported. The kept pointers lead
      // into `faces`, which must not change during this loop.
      bool known = std::any_of(seen.begin(), seen.end(), [&](const WCHAR* s) { return SameNameNoCase(s, family); });
      if (known) continue;
      seen.push_back(family);
    } else if (!SameNameNoCase(family, wanted)) {
      continue;
    }
    // The callback's last value becomes the result, and 0 ends the enumeration at once; with no
    // matching face the result stays 1.
    result = proc(&e.font.elfLogFont, reinterpret_cast<const TEXTMETRICW*>(&e.metrics), e.fontType, data);
    if (result == 0) break;
  }
  return result;
}
