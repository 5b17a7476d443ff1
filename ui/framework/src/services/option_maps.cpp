// Device-option maps, option item texts, the ellipsis drawing and the
// picture header reads.
#include "ui/framework/option_maps.h"

#include <cstring>

#include "core/value_access.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/text_helpers.h"
#include "ui/framework/ui_util.h"
#include "win/heap.h"
#include "win/wingdi.h"
#include "win/winuser.h"

namespace {

// One row of a map from an option's value to the feature that holds its text.
struct ValuePair {
  int32_t value;
  uint16_t featureId;
};
// Both maps know the values 13 to 15 but lead to different features: 13 is 6401 here and 6413 in
// the slot map. UI_MapOptionValue reads exactly five rows of either, so a change in length needs a
// change there too.
const ValuePair kSizeMap[] = {{13, 6401}, {14, 6402}, {15, 6403}, {16, 6404}, {17, 6405}};
const ValuePair kSlotMap[] = {{11, 6411}, {12, 6412}, {13, 6413}, {14, 6414}, {15, 6415}};

// Both ends of each range are included. The last two columns of UI_OPTION_ID_MAP, such as 6190 and
// 6205, fall outside the ranges, while its first four columns fall inside.
const uint16_t kDeviceOptionRanges[][2] = {
    {4097, 4371}, {6145, 6159}, {6160, 6174}, {6175, 6189}, {6401, 6410},
    {6220, 6234}, {6235, 6249}, {6250, 6264}, {6295, 6324}, {6411, 6420},
};

// The result points into the constant table and must not be freed; null means an unknown option
// type.
const UI_OPTION_IDS* FindType(uint16_t optionType) {
  for (const UI_OPTION_IDS& row : UI_OPTION_ID_MAP) {
    if (row.optionType == optionType) return &row;
  }
  return nullptr;
}

size_t Length(LPCWSTR text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

// GPTR clears the memory, so the terminator is in place before any text is copied. The block is
// released with GlobalFree.
LPWSTR NewText(size_t chars) { return static_cast<LPWSTR>(GlobalAlloc(GPTR, (chars + 1) * sizeof(WCHAR))); }

}  // namespace

// Searched row by row, so the order of the types does not matter. UI_OptionFeatureIds hands out
// columns 0 to 2, and UI_OptionHelpIds finds a row by column 0 and hands out columns 4 and 5.
// Values in column 0 must therefore stay unique.
const UI_OPTION_IDS UI_OPTION_ID_MAP[UI_OPTION_ID_ROWS] = {
    {1, {6145, 6160, 6175, 6295, 6190, 6205}},   {3, {6146, 6161, 6176, 6296, 6191, 6206}},
    {2, {6147, 6162, 6177, 6297, 6192, 6207}},   {257, {6148, 6163, 6178, 6298, 6193, 6208}},
    {261, {6149, 6164, 6179, 6299, 6194, 6209}}, {262, {6150, 6165, 6180, 6300, 6195, 6210}},
    {11, {6151, 6166, 6181, 6301, 6196, 6211}},  {265, {6152, 6167, 6182, 6302, 6197, 6212}},
    {266, {6153, 6168, 6183, 6303, 6198, 6213}}, {267, {6154, 6169, 6184, 6304, 6199, 6214}},
    {268, {6155, 6170, 6185, 6305, 6200, 6215}}, {269, {6156, 6171, 6186, 6306, 6201, 6216}},
    {270, {6157, 6172, 6187, 6307, 6202, 6217}}, {272, {6158, 6173, 6188, 6308, 6203, 6218}},
    {271, {6159, 6174, 6189, 6309, 6204, 6219}}, {273, {6220, 6235, 6250, 6310, 6265, 6280}},
    {274, {6221, 6236, 6251, 6311, 6266, 6281}}, {275, {6222, 6237, 6252, 6312, 6267, 6282}},
    {276, {6223, 6238, 6253, 6313, 6268, 6283}},
};

extern "C" {

// `entry` must have room for six ids; it is left untouched when the type is unknown.
int UI_FeatureToStringIds(uint16_t optionType, uint16_t entry[6]) {
  const UI_OPTION_IDS* row = FindType(optionType);
  if (row == nullptr || entry == nullptr) return 0;
  std::memcpy(entry, row->ids, sizeof(row->ids));
  return 1;
}

// Each output may be null if the caller does not need it. Type 257 gives 6148, 6163 and 6178.
int UI_OptionFeatureIds(uint16_t optionType, uint16_t* a, uint16_t* b, uint16_t* c) {
  const UI_OPTION_IDS* row = FindType(optionType);
  if (row == nullptr) return 0;
  if (a != nullptr) *a = row->ids[0];
  if (b != nullptr) *b = row->ids[1];
  if (c != nullptr) *c = row->ids[2];
  return 1;
}

// The reverse lookup, starting from the first id of a row: 6148 gives 6193 and 6208.
int UI_OptionHelpIds(uint16_t featureA, uint16_t* e, uint16_t* f) {
  for (const UI_OPTION_IDS& row : UI_OPTION_ID_MAP) {
    if (row.ids[0] != featureA) continue;
    if (e != nullptr) *e = row.ids[4];
    if (f != nullptr) *f = row.ids[5];
    return 1;
  }
  return 0;
}

// Returns 0 for an unknown map or value and then leaves `*featureId` as it was.
int UI_MapOptionValue(int32_t map, int32_t value, uint16_t* featureId) {
  const ValuePair* pairs = map == UI_OPTION_MAP_SIZE ? kSizeMap : map == UI_OPTION_MAP_SLOT ? kSlotMap : nullptr;
  if (pairs == nullptr || featureId == nullptr) return 0;
  for (int n = 0; n < 5; ++n) {
    if (pairs[n].value == value) {
      *featureId = pairs[n].featureId;
      return 1;
    }
  }
  return 0;
}

int UI_MapValueToStringId(int32_t value, uint16_t* featureId) {
  return UI_MapOptionValue(UI_OPTION_MAP_SIZE, value, featureId);
}

int UI_MapSlotToStringId(int32_t value, uint16_t* featureId) {
  return UI_MapOptionValue(UI_OPTION_MAP_SLOT, value, featureId);
}

// The list ends with a 0 id. One id within a range is enough: 6150 counts, 6190 does not.
int UI_ListHasDeviceOptionIds(const uint16_t* ids) {
  if (ids == nullptr) return 0;
  for (; *ids != 0; ++ids) {
    for (const auto& range : kDeviceOptionRanges) {
      if (*ids >= range[0] && *ids <= range[1]) return 1;
    }
  }
  return 0;
}

// Returns 0 on failure and 1 otherwise, even if there is no text. `*found` is only ever set to 1
// and never cleared, so the caller must set it to 0 beforehand.
int UI_GetMappedFeatureText(const UI_HANDLER_CTX* context, int32_t map, uint16_t featureId, int32_t* found,
                            LPWSTR out, int32_t chars) {
  if (context == nullptr || found == nullptr || out == nullptr || chars <= 0) return 0;
  int64_t value = 0;
  if (!UI_CtxGetFeature(context, featureId, &value)) return 0;
  uint16_t textFeature = 0;
  // A value without a row in the map is no error; `out` and `*found` stay unchanged.
  if (!UI_MapOptionValue(map, static_cast<int32_t>(value), &textFeature)) return 1;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (DM_GetValue(textFeature, context->devmode, context->second, &type, &length, &slot) != 0) return 0;
  if (type != 6) return 0;
  const auto* text = static_cast<LPCWSTR>(slot.p);
  // UI_AppendText adds to what the buffer holds, so the buffer has to be emptied first.
  out[0] = 0;
  if (text != nullptr) UI_AppendText(out, text, chars);
  if (out[0] != 0) *found = 1;
  return 1;
}

int UI_CopyItemText(LPCWSTR text, int strip, LPWSTR* copy) {
  if (copy == nullptr) return 0;
  *copy = nullptr;
  if (text == nullptr) return 0;
  LPWSTR cut = nullptr;
  if (!UI_CutAtLastCr(text, &cut)) return 0;
  // A successful call that leaves `cut` null means there was nothing to cut, and the whole text is
  // copied. Either way the result is a new block that passes to the caller.
  LPWSTR result = cut != nullptr ? cut : UI_CopyText(text);
  if (result == nullptr) return 0;
  if (strip) UI_StripItemTextSuffix(result, UI_SUFFIX_BRACKETED);
  *copy = result;
  return 1;
}

// The two texts are joined by a single blank, and the caller owns the new text. `*text` is null
// after any failure.
int UI_JoinItemTexts(LPCWSTR first, LPCWSTR second, int bracketMode, LPWSTR* text) {
  if (text == nullptr) return 0;
  *text = nullptr;
  if (first == nullptr || second == nullptr) return 0;
  LPWSTR head = nullptr;
  if (bracketMode) {
    int32_t length = 0;
    // If the first text cannot be split at its brackets, all of it is used.
    if (!UI_SplitDelimitedText(&head, &length, first, u'(', u')')) head = UI_CopyText(first);
  } else {
    head = UI_CopyText(first);
    if (head != nullptr) UI_StripItemTextSuffix(head, UI_SUFFIX_CUT);
  }
  if (head == nullptr) return 0;
  const size_t headLength = Length(head);
  const bool blank = headLength > 0 && head[headLength - 1] == u' ';
  // A blank already at the end of the head is not doubled: "Tray " and "A4" need 5 + 0 + 2 = 7
  // characters, "Tray" and "A4" need 4 + 1 + 2 = 7.
  const size_t total = headLength + (blank ? 0 : 1) + Length(second);
  LPWSTR result = NewText(total);
  if (result != nullptr) {
    std::memcpy(result, head, headLength * sizeof(WCHAR));
    size_t at = headLength;
    if (!blank) result[at++] = u' ';
    std::memcpy(result + at, second, Length(second) * sizeof(WCHAR));
  }
  GlobalFree(head);
  *text = result;
  return result != nullptr ? 1 : 0;
}

// Draws the text within the width from `left` to `right`, dropping characters from the end until
// the rest fits together with the ellipsis.
void UI_DrawTextEllipsis(HDC dc, HMODULE resources, int32_t left, int32_t top, int32_t right, LPCWSTR text) {
  if (dc == nullptr || text == nullptr) return;
  WCHAR ellipsis[9] = {};
  if (LoadStringW(resources, UI_IDS_ELLIPSIS, ellipsis, 9) <= 0) std::memcpy(ellipsis, u"...", 4 * sizeof(WCHAR));
  // At most 255 characters are kept and the ellipsis has at most 8 with its zero after them, so
  // the buffer holds both at any cut.
  WCHAR shown[256 + 9] = {};
  size_t kept = Length(text);
  if (kept > 255) kept = 255;
  std::memcpy(shown, text, kept * sizeof(WCHAR));
  // Without the prefix handling an ampersand in the text is drawn as it is and not turned into an
  // underline.
  const UINT format = DT_NOPREFIX;
  const int32_t width = right - left;
  bool cut = false;
  // The first round measures the text without an ellipsis, so text that fits stays whole. The
  // `kept == 0` test ends the loop when even the ellipsis alone is too wide.
  for (;;) {
    // DT_CALCRECT overwrites the rectangle, so each round needs a new one.
    RECT measure = {left, top, right, top + 9999};
    DrawTextW(dc, shown, -1, &measure, format | DT_CALCRECT);
    if (measure.right - measure.left <= width || kept == 0) break;
    --kept;
    cut = true;
    shown[kept] = 0;
    std::memcpy(shown + kept, ellipsis, (Length(ellipsis) + 1) * sizeof(WCHAR));
  }
  (void)cut;
  RECT place = {left, top, right, top + 9999};
  DrawTextW(dc, shown, -1, &place, format);
}

// The header is copied out, so the block can be unlocked at once and the caller's copy stays valid
// without it.
int PAGE_ReadDibHeader(HGLOBAL block, BITMAPINFOHEADER* header) {
  if (block == nullptr || header == nullptr) return 0;
  const void* data = GlobalLock(block);
  if (data == nullptr) return 0;
  std::memcpy(header, data, sizeof(BITMAPINFOHEADER));
  GlobalUnlock(block);
  if (header->biSize != 12 && header->biSizeImage == 0) {
    // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 * 4 = 32
    // bytes. A height of -5, a top-down picture, counts as 5 rows, so the size is 160. The 64-bit
    // type keeps the product of bit count and width from overflowing.
    const int64_t rowBytes = (static_cast<int64_t>(header->biBitCount) * header->biWidth + 31) / 32 * 4;
    int64_t height = header->biHeight;
    if (height < 0) height = -height;
    header->biSizeImage = static_cast<DWORD>(rowBytes * height);
  }
  return 1;
}

// A colour count given in the header goes before the one derived from the bits: 8 bits with
// `biClrUsed` 16 give 16, with 0 they give 256. Depths other than 1, 4 and 8 have no palette
// unless the header names one.
int32_t PAGE_DibColorCount(const BITMAPINFOHEADER* header) {
  if (header == nullptr) return 0;
  WORD bits = header->biBitCount;
  if (header->biSize == 12) {
    // The 12-byte form keeps its bit count at byte 10.
    std::memcpy(&bits, reinterpret_cast<const BYTE*>(header) + 10, sizeof(bits));
  } else if (header->biClrUsed != 0) {
    return static_cast<int32_t>(header->biClrUsed);
  }
  switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

// The 12-byte header uses 3-byte palette entries, the others 4-byte ones: 256 colours take 768 or
// 1024 bytes.
int32_t PAGE_DibPaletteSize(const BITMAPINFOHEADER* header) {
  if (header == nullptr) return 0;
  return PAGE_DibColorCount(header) * (header->biSize == 12 ? 3 : 4);
}

}  // extern "C"
