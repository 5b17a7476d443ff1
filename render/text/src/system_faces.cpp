// The system's TrueType family names for the device-font filter.
#include "text/system_faces.h"

#include "win/winddi.h"
#include "win/wingdi.h"

namespace {

// One pass over the families: measures (`out` null) or copies into `out`,
// never past `room` characters. Copying stops at the first family that does
// not fit whole (the folder may have gained a font since the measuring pass).
struct FacePass {
  WCHAR* out;
  size_t room;
  size_t used;
  bool full;
};

size_t NameLength(const WCHAR* name) {
  size_t n = 0;
  while (n < LF_FACESIZE && name[n] != 0) ++n;
  return n;
}

int CALLBACK CollectTrueTypeFamily(const LOGFONTW* font, const TEXTMETRICW* /*metrics*/, DWORD fontType,
                                   LPARAM data) {
  auto* pass = reinterpret_cast<FacePass*>(data);
  if (font == nullptr || (fontType & TRUETYPE_FONTTYPE) == 0) return 1;
  const size_t length = NameLength(font->lfFaceName);
  if (length == 0 || length == LF_FACESIZE) return 1;  // no name, or no terminator
  if (pass->out != nullptr) {
    if (pass->used + length + 1 > pass->room) {
      pass->full = true;
      return 0;
    }
    for (size_t i = 0; i < length; ++i) pass->out[pass->used + i] = font->lfFaceName[i];
    pass->out[pass->used + length] = 0;
  }
  pass->used += length + 1;
  return 1;
}

}  // namespace

WCHAR* FONT_GetSystemTrueTypeFaces(void) {
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return nullptr;
  LOGFONTW all = {};
  all.lfCharSet = DEFAULT_CHARSET;
  FacePass measure = {nullptr, 0, 0, false};
  EnumFontFamiliesExW(screen, &all, CollectTrueTypeFamily, reinterpret_cast<LPARAM>(&measure), 0);
  const size_t room = measure.used + 1;
  auto* faces = static_cast<WCHAR*>(EngAllocMem(FL_ZERO_MEMORY, static_cast<ULONG>(room * sizeof(WCHAR)), 0));
  if (faces != nullptr) {
    // The last character stays for the closing empty text.
    FacePass copy = {faces, room - 1, 0, false};
    EnumFontFamiliesExW(screen, &all, CollectTrueTypeFamily, reinterpret_cast<LPARAM>(&copy), 0);
    faces[copy.used] = 0;
  }
  ReleaseDC(nullptr, screen);
  return faces;
}

BOOL FONT_IsSystemTrueTypeFace(const WCHAR* faces, LPCWSTR name) {
  if (faces == nullptr || name == nullptr || name[0] == 0) return FALSE;
  for (const WCHAR* face = faces; *face != 0;) {
    size_t i = 0;
    while (face[i] != 0 && face[i] == name[i]) ++i;
    if (face[i] == 0 && name[i] == 0) return TRUE;
    while (face[i] != 0) ++i;
    face += i + 1;
  }
  return FALSE;
}
