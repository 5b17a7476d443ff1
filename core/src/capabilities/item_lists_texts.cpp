// Texts of paper items with their sizes: "name", the separator, then the
// size in millimetres or inches as the user's units ask.
#include "core/item_lists.h"
#include "core/ui_services.h"
#include "core/util.h"
#include "item_lists_internal.h"
#include "win/locale.h"

namespace {

// Longest size text: two numbers and the format around them.
const DWORD kSizeChars = 128;

// A size in tenths of a millimetre as a text of the units.
void SizeNumberText(DWORD tenthMm, const PAPER_TEXT_UNITS& units, WCHAR* out, size_t chars) {
  // Whole millimetres, with the rest cut off: 2105 tenths gives "210".
  if (!units.inches) {
    FormatWide(out, chars, u"%u", static_cast<unsigned>(tenthMm / 10));
    return;
  }
  // Limited before the cast, since a larger number would turn negative as a LONG.
  LONG hundredths = UTIL_TenthMmToHundredthInch(tenthMm > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<LONG>(tenthMm));
  // The split below takes a WORD; without this limit a larger size would wrap round to a small
  // one.
  if (hundredths > 0xFFFF) hundredths = 0xFFFF;
  WORD whole = 0, fraction = 0;
  UTIL_SplitHundredths(units.oneDecimal ? TRUE : FALSE, static_cast<WORD>(hundredths), &whole, &fraction);
  // With two decimals the fraction is padded: 8 and 5 read "8.05", not "8.5".
  FormatWide(out, chars, units.oneDecimal ? u"%u.%u" : u"%u.%02u", static_cast<unsigned>(whole),
             static_cast<unsigned>(fraction));
}

// Replaces an item's text, keeping the old one when the new one is NULL.
bool ReplaceText(DDD_DISPLAY_ITEM* item, WCHAR* text) {
  // The item takes over the new text and the old one is freed, so the caller must not free the
  // text it passed in.
  if (!text) return false;
  items::Free(item->text);
  item->text = text;
  return true;
}

}  // namespace

extern "C" {

// Returns a new block that the caller owns, or NULL when an argument, a resource text or the
// memory is lacking. The paper's name is only read, so it may be the text of the item about to be
// replaced.
LPWSTR DDD_FormatPaperSizeText(HINSTANCE resources, const void* devmode, const void* second,
                               const PAPER_TEXT_SIZE* paper, const PAPER_TEXT_UNITS* units) {
  (void)devmode;
  (void)second;
  if (!paper || !units) return nullptr;
  items::ScopedBlock<WCHAR> separator(items::LoadText(resources, DDD_IDS_SEPARATOR));
  items::ScopedBlock<WCHAR> format(
      items::LoadText(resources, units->inches ? DDD_IDS_SIZE_FORMAT_INCH : DDD_IDS_SIZE_FORMAT_MM));
  if (!separator.p || !format.p) return nullptr;
  WCHAR width[24], length[24];
  SizeNumberText(paper->width, *units, width, 24);
  SizeNumberText(paper->length, *units, length, 24);
  WCHAR size[kSizeChars];
  UTIL_FormatPositional(size, kSizeChars, format.p, static_cast<LPCWSTR>(width), static_cast<LPCWSTR>(length));
  const size_t nameChars = items::TextLength(paper->name);
  const size_t sepChars = items::TextLength(separator.p);
  const size_t sizeChars = items::TextLength(size);
  // The one extra character is the terminator: a name of 2, a separator of 3 and a size of 12
  // characters take 18.
  WCHAR* text = static_cast<WCHAR*>(items::Alloc((nameChars + sepChars + sizeChars + 1) * sizeof(WCHAR)));
  if (!text) return nullptr;
  WCHAR* at = text;
  for (size_t i = 0; i < nameChars; ++i) *at++ = paper->name[i];
  for (size_t i = 0; i < sepChars; ++i) *at++ = separator.p[i];
  for (size_t i = 0; i < sizeChars; ++i) *at++ = size[i];
  *at = 0;
  return text;
}

// Changes the first item whose low 16 bits are the user size code and then stops. Lists with text
// values, empty lists and lists without such an item return 1 unchanged.
int DDD_SetUserSizeItemText(HINSTANCE resources, SHORT valueType, DDD_ITEMS* list, const void* devmode,
                            const void* second, const PAPER_TEXT_UNITS* units) {
  if (!list || !units) return 0;
  if (!list->items || valueType == DMT_TEXT) return 1;
  for (LONG i = 0; i < list->count; ++i) {
    DDD_DISPLAY_ITEM& item = list->items[i];
    if (static_cast<WORD>(item.value & 0xFFFF) != DDD_USER_SIZE_CODE) continue;
    DWORD width = 0, length = 0;
    if (!items::ReadNumber(1863, devmode, second, &width) || !items::ReadNumber(1864, devmode, second, &length))
      return 0;
    // The present text serves as the name, so a second call on the same list would append the size
    // again. ReplaceText frees it only after the new text has been made.
    const PAPER_TEXT_SIZE paper = {item.text, width, length};
    return ReplaceText(&item, DDD_FormatPaperSizeText(resources, devmode, second, &paper, units)) ? 1 : 0;
  }
  return 1;
}

// Works like DDD_SetUserSizeItemText, but the features that hold width and length depend on the
// list's own feature, and the code is compared at the full width of the value type.
int DDD_SetTrayCustomItemText(HINSTANCE resources, SHORT valueType, DDD_ITEMS* list, const void* devmode,
                              const void* second, const PAPER_TEXT_UNITS* units) {
  if (!list || !units) return 0;
  if (!list->items || valueType == DMT_TEXT) return 1;
  for (LONG i = 0; i < list->count; ++i) {
    DDD_DISPLAY_ITEM& item = list->items[i];
    if (DM_ReadValueUInt(valueType, &item.value) != DDD_TRAY_CUSTOM_CODE) continue;
    WORD widthId = 0, lengthId = 0;
    // A list whose feature has no such pair of numbers keeps its text, and this counts as success.
    if (!UI_StringIdToHelpIds(list->featureId, &widthId, &lengthId)) return 1;
    DWORD width = 0, length = 0;
    if (!items::ReadNumber(widthId, devmode, second, &width) || !items::ReadNumber(lengthId, devmode, second, &length))
      return 0;
    // With an empty name the new text starts with the separator. The old text is not used, so
    // repeated calls do not make it grow.
    const PAPER_TEXT_SIZE paper = {u"", width, length};
    return ReplaceText(&item, DDD_FormatPaperSizeText(resources, devmode, second, &paper, units)) ? 1 : 0;
  }
  return 1;
}

}  // extern "C"
