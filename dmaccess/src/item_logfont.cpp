// Logical fonts by DMAID: DMA_GetLogFontData and DMA_SetLogFontData.
//
// The font items hold a LOGFONTW (92 bytes); callers exchange a LOGFONTA
// (60 bytes) with the face name in the ANSI code page.
#include <cstring>

#include "item_access.h"

using dmaccess::HeapBlock;
using dmaccess::Item;

namespace {

static_assert(DMA_LOGFONT_SIZE == sizeof(LOGFONTA), "the exchanged font is a LOGFONTA");

// The common checks of both calls: a LOGFONT item that holds a whole
// LOGFONTW.
DMA_RESULT ResolveLogFont(DMA_CONTEXT* context, DWORD dmaId, Item* item) {
  const DMAID id = dmaccess::ToDmaId(dmaId);
  if (dmaccess::IsFaxTextId(id)) return DMA_E_NOT_A_NUMBER;
  const DMA_RESULT r = dmaccess::ResolveItem(context, id, item);
  if (r != DMA_OK) return r;
  if (item->type == DMT_TEXT) return DMA_E_NOT_A_NUMBER;
  if (item->type != DMT_BLOCK) return DMA_E_WRONG_ITEM_KIND;
  if (item->size < sizeof(LOGFONTW)) return DMA_E_FAILED;
  return DMA_OK;
}

// The low 16 bits of a stored font number, sign-extended: the form in
// which the settings have always carried the five numbers of a font.
LONG LowWordSigned(LONG value) {
  return static_cast<LONG>(static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu)));
}

}  // namespace

PCL_EXPORT DMA_RESULT DMA_GetLogFontData(DMA_CONTEXT* context, DWORD dmaId, LOGFONTA* buffer, DWORD* size) {
  Item item{};
  const DMA_RESULT r = ResolveLogFont(context, dmaId, &item);
  if (r != DMA_OK) return r;
  if (size == nullptr) return DMA_E_FAILED;
  if (buffer == nullptr) {
    if (*size != 0) return DMA_E_FAILED;
    *size = DMA_LOGFONT_SIZE;
    return DMA_E_MORE_DATA;
  }
  if (*size < DMA_LOGFONT_SIZE) return DMA_E_MORE_DATA;

  LOGFONTW stored;
  std::memcpy(&stored, item.address, sizeof(stored));
  LOGFONTA font{};
  font.lfHeight = stored.lfHeight;
  font.lfWidth = stored.lfWidth;
  font.lfEscapement = stored.lfEscapement;
  font.lfOrientation = stored.lfOrientation;
  font.lfWeight = stored.lfWeight;
  font.lfItalic = stored.lfItalic;
  font.lfUnderline = stored.lfUnderline;
  font.lfStrikeOut = stored.lfStrikeOut;
  font.lfCharSet = stored.lfCharSet;
  font.lfOutPrecision = stored.lfOutPrecision;
  font.lfClipPrecision = stored.lfClipPrecision;
  font.lfQuality = stored.lfQuality;
  font.lfPitchAndFamily = stored.lfPitchAndFamily;

  // The face name with its terminator in 32 bytes, zero-padded.
  uint32_t chars = 0;
  while (chars < LF_FACESIZE - 1 && stored.lfFaceName[chars] != 0) ++chars;
  if (!dmaccess::WideToAnsi(stored.lfFaceName, chars, font.lfFaceName, LF_FACESIZE)) return DMA_E_FAILED;

  std::memcpy(buffer, &font, sizeof(font));
  return DMA_OK;
}

PCL_EXPORT DMA_RESULT DMA_SetLogFontData(DMA_CONTEXT* context, DWORD dmaId, const LOGFONTA* font, DWORD size) {
  Item item{};
  const DMA_RESULT r = ResolveLogFont(context, dmaId, &item);
  if (r != DMA_OK) return r;
  if (font == nullptr) return DMA_E_FAILED;
  if (size > DMA_LOGFONT_SIZE) return DMA_E_TOO_LONG;
  // A smaller size would mean a block shorter than the font that is read.
  if (size < DMA_LOGFONT_SIZE) return DMA_E_FAILED;

  LOGFONTA given;
  std::memcpy(&given, font, sizeof(given));
  LOGFONTW stored{};
  stored.lfHeight = LowWordSigned(given.lfHeight);
  stored.lfWidth = LowWordSigned(given.lfWidth);
  stored.lfEscapement = LowWordSigned(given.lfEscapement);
  stored.lfOrientation = LowWordSigned(given.lfOrientation);
  stored.lfWeight = LowWordSigned(given.lfWeight);
  stored.lfItalic = given.lfItalic;
  stored.lfUnderline = given.lfUnderline;
  stored.lfStrikeOut = given.lfStrikeOut;
  stored.lfCharSet = given.lfCharSet;
  stored.lfOutPrecision = given.lfOutPrecision;
  stored.lfClipPrecision = given.lfClipPrecision;
  stored.lfQuality = given.lfQuality;
  stored.lfPitchAndFamily = given.lfPitchAndFamily;

  // The face name up to its terminator, which must lie inside its 32 bytes.
  char face[LF_FACESIZE + 1] = {};
  std::memcpy(face, given.lfFaceName, LF_FACESIZE);
  if (strnlen(face, LF_FACESIZE) == LF_FACESIZE) return DMA_E_TOO_LONG;
  HeapBlock wide;
  uint32_t chars = 0;
  const DMA_RESULT converted = dmaccess::AnsiToWide(face, LF_FACESIZE, &wide, &chars);
  if (converted != DMA_OK) return converted;
  std::memcpy(stored.lfFaceName, wide.as<WCHAR>(), (static_cast<size_t>(chars) + 1) * sizeof(WCHAR));

  std::memcpy(item.address, &stored, sizeof(stored));
  return DMA_OK;
}
