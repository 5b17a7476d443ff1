// How a run is printed: with a device font (the engine's own, or one that
// replaces a TrueType face), or with a downloaded outline or bitmap font,
// and the check that a replacing device font holds every character.
#include <cstring>

#include "core/ddd_model.h"
#include "core/ddd_reader.h"
#include "render/device_fonts.h"
#include "render/pdev.h"
#include "render/settings.h"
#include "text/font_download_list.h"
#include "text/font_metrics.h"
#include "text/font_substitute.h"
#include "text/text_out.h"
#include "win/locale.h"

namespace {

// Outline fonts for TrueType faces unless every download must be a bitmap
// font; bitmaps for every other font.
int DownloadKind(const PDEV* pdev, const FONTOBJ* font) {
  return (font->flFontType & FO_TYPE_TRUETYPE) && GFX_GetSettingWord(pdev, TEXT_FEATURE_BITMAP_FONTS) == 0
             ? TEXT_MODE_TRUETYPE
             : TEXT_MODE_BITMAP;
}

// A device font's record, read again for its metrics.
struct FontRecord {
  DDD_RECORD* record = nullptr;
  const BYTE* data = nullptr;
  DWORD size = 0;
  FontRecord(PDEV* pdev, DWORD number) {
    if (pdev->model == nullptr) return;
    if (DDD_ReadRecordByIndex(DDD_MODE_FULL, pdev->model->mainReader, pdev->model->linkedReader, DDD_REC_FONT, number,
                              &record) != DDD_OK) {
      record = nullptr;
      return;
    }
    if (DDD_GetFontDetail(record, &data, &size) != DDD_OK || data == nullptr || size <= FONT_BODY_START) {
      data = nullptr;
      size = 0;
    }
  }
  ~FontRecord() {
    if (record != nullptr) DDD_FreeRecord(&record, DDD_REC_FONT);
  }
  FontRecord(const FontRecord&) = delete;
  FontRecord& operator=(const FontRecord&) = delete;
};

}  // namespace

extern "C" {

int FONT_ChooseTextMode(PDEV* pdev, FONTOBJ* font, STROBJ* string, int* mode, WORD* deviceFont, int* glyphIndex) {
  if (pdev == nullptr || font == nullptr || string == nullptr || mode == nullptr || deviceFont == nullptr ||
      glyphIndex == nullptr) {
    return -1;
  }
  *mode = TEXT_MODE_TRUETYPE;
  *deviceFont = TEXT_NO_DEVICE_FONT;
  *glyphIndex = 0;
  const int download = DownloadKind(pdev, font);
  if (string->flAccel & SO_GLYPHINDEX_TEXTOUT) {
    // Glyph indexes mean nothing to a device font.
    *glyphIndex = 1;
    *mode = download;
    return 0;
  }
  if (font->flFontType & FO_TYPE_DEVICE) {
    if (font->iFace < 1 || font->iFace > pdev->reportedFontCount || pdev->reportedFonts == nullptr) return -1;
    const REPORTED_FONT* reported = pdev->reportedFonts[font->iFace - 1];
    if (reported == nullptr || pdev->fontTable == nullptr) return -1;
    for (DWORD i = 0; i < pdev->fontCount && i < TEXT_NO_DEVICE_FONT; ++i) {
      if (pdev->fontTable[i] != nullptr && pdev->fontTable[i]->identifier == reported->identifier) {
        *deviceFont = static_cast<WORD>(i);
        *mode = TEXT_MODE_DEVICE;
        return 0;
      }
    }
    return -1;
  }
  if (GFX_GetSettingWord(pdev, TEXT_FEATURE_TRUETYPE_OPTION) == TEXT_TRUETYPE_AS_DEVICE) {
    WORD index = FONT_SUB_NONE;
    if (FONT_FindDeviceSubstitute(pdev, font, &index) != 0) return -1;
    if (index != FONT_SUB_NONE && index < pdev->fontCount) {
      *deviceFont = index;
      *mode = TEXT_MODE_DEVICE;
      return 0;
    }
  }
  *mode = download;
  return 0;
}

int FONT_CheckDeviceFontText(PDEV* pdev, FONTOBJ* font, ULONG count, int* mode, WCHAR* chars, WORD deviceFont) {
  if (pdev == nullptr || font == nullptr || mode == nullptr || (count > 0 && chars == nullptr) ||
      pdev->fontTable == nullptr || deviceFont >= pdev->fontCount || pdev->fontTable[deviceFont] == nullptr) {
    return -1;
  }
  const DEVICE_FONT_ENTRY* entry = pdev->fontTable[deviceFont];
  // The printer's character sets differ from Windows' in a few places.
  for (ULONG i = 0; i < count; ++i) {
    if (entry->charSet == SHIFTJIS_CHARSET) {
      if (chars[i] == 0x00A0) chars[i] = 0x0020;
      else if (chars[i] == 0x00A5) chars[i] = 0x005C;
    } else if (entry->charSet == SYMBOL_CHARSET && chars[i] >= 0xF000 && chars[i] <= 0xF0FF) {
      chars[i] = static_cast<WCHAR>(chars[i] - 0xF000);
    }
  }
  if (font->flFontType & FO_TYPE_DEVICE) return 0;

  // A TrueType face printed with a device font: every character must be one
  // the device font has a width for, else the run is downloaded.
  FontRecord record(pdev, static_cast<DWORD>(deviceFont) + 1);
  if (record.data == nullptr) return -1;
  FONT_METRICS_CURSOR cursor;
  if (FONT_OpenMetrics(record.data + FONT_BODY_START, &cursor, record.size - FONT_BODY_START) != 0) return -1;
  const int download = DownloadKind(pdev, font);
  for (ULONG i = 0; i < count; ++i) {
    char bytes[2] = {0, 0};
    const int n = WideCharToMultiByte(CP_ACP, 0, &chars[i], 1, bytes, sizeof bytes, nullptr, nullptr);
    if (n <= 0 || (n == 1 && bytes[0] == '?' && chars[i] != u'?')) {
      // Not in the code page: the device font cannot print it.
      *mode = download;
      continue;
    }
    const WORD code = n == 1 ? static_cast<BYTE>(bytes[0])
                             : static_cast<WORD>(static_cast<BYTE>(bytes[0]) << 8 | static_cast<BYTE>(bytes[1]));
    const WORD width = FONT_GetCharWidth(&cursor, code);
    if (width == 0 || width == 0xFFFF) {
      *mode = download;
      break;
    }
  }
  return 0;
}

}  // extern "C"
