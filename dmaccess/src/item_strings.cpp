// Texts by DMAID: DMA_GetStringData, DMA_GetStringData_StrLength,
// DMA_SetStringData, DMA_SetStringData_StrLength, and the two texts of the
// fax header block.
//
// Callers exchange ANSI text (the system's ANSI code page); the items hold
// UTF-16 text, except item 329, which holds ANSI bytes. No call writes past
// an item's size, a field of the fax header block, or the caller's buffer.
#include <cstring>

#include "core/scramble.h"
#include "item_access.h"

using dmaccess::HeapBlock;
using dmaccess::Item;
using dmaccess::WideCopy;

namespace {

constexpr WCHAR kFaxTag[DMA_FAX_TAG_CHARS] = {u'D', u'F', u'A', u'X', u'0', u'0', u'1', 0};

// The fax header field of 0xA001 or 0xA002, and its capacity in units. The
// field is reached as bytes: the caller's block need not be aligned.
uint8_t* FaxField(FAX_HEADER_BLOCK* block, DMAID id, uint32_t* capacityChars) {
  uint8_t* base = reinterpret_cast<uint8_t*>(block);
  if (id == DMAID_FAX_HEADER_TEXT) {
    *capacityChars = DMA_FAX_HEADER_TEXT_CHARS;
    return base + offsetof(FAX_HEADER_BLOCK, headerText);
  }
  *capacityChars = DMA_FAX_HEADER_DETAIL_CHARS;
  return base + offsetof(FAX_HEADER_BLOCK, headerDetail);
}

DMA_RESULT GetFaxHeaderText(DMA_CONTEXT* context, DMAID id, LPSTR buffer, DWORD* size) {
  if (context->faxHeader == nullptr) return DMA_E_UNKNOWN_ID;
  uint32_t capacity = 0;
  const uint8_t* field = FaxField(context->faxHeader, id, &capacity);
  const WideCopy wide(field, capacity);
  if (!wide.ok()) return DMA_E_FAILED;
  const int64_t length = dmaccess::WideToAnsiLength(wide.text(), wide.chars);
  if (length < 0) return DMA_E_FAILED;
  const uint32_t needed = static_cast<uint32_t>(length) + 1;

  HeapBlock ansi(needed);
  if (!ansi.ok() || !dmaccess::WideToAnsi(wide.text(), wide.chars, ansi.as<char>(), needed)) return DMA_E_FAILED;
  if (buffer != nullptr && *size >= needed) {
    std::memcpy(buffer, ansi.as<char>(), needed);
    return DMA_OK;
  }
  *size = needed;
  return DMA_E_MORE_DATA;
}

DMA_RESULT SetFaxHeaderText(DMA_CONTEXT* context, DMAID id, LPCSTR text) {
  if (context->faxHeader == nullptr) return DMA_E_UNKNOWN_ID;
  if (text == nullptr) return DMA_E_FAILED;
  uint32_t capacity = 0;
  uint8_t* field = FaxField(context->faxHeader, id, &capacity);
  HeapBlock wide;
  uint32_t chars = 0;
  const DMA_RESULT r = dmaccess::AnsiToWide(text, capacity, &wide, &chars);
  if (r != DMA_OK) return r;
  std::memcpy(field, wide.as<WCHAR>(), (static_cast<size_t>(chars) + 1) * sizeof(WCHAR));
  std::memcpy(context->faxHeader, kFaxTag, sizeof(kFaxTag));
  return DMA_OK;
}

// The common checks of the text calls: a text item of the descriptor table.
DMA_RESULT ResolveText(DMA_CONTEXT* context, DMAID id, Item* item) {
  const DMA_RESULT r = dmaccess::ResolveItem(context, id, item);
  if (r != DMA_OK) return r;
  if (item->type == DMT_BLOCK) return DMA_E_LOGFONT_ITEM;
  if (item->type != DMT_TEXT) return DMA_E_WRONG_ITEM_KIND;
  // A wide item must hold at least its terminator, the ANSI item one byte.
  if (dmaccess::TextCapacity(*item) == 0) return DMA_E_FAILED;
  return DMA_OK;
}

// Stores ANSI `text` into a wide item, converted; `clear` empties the
// whole item first. DMA_E_TOO_LONG when it does not fit with its terminator.
DMA_RESULT StoreWideText(const Item& item, LPCSTR text, bool clear) {
  HeapBlock wide;
  uint32_t chars = 0;
  const DMA_RESULT r = dmaccess::AnsiToWide(text, dmaccess::TextCapacity(item), &wide, &chars);
  if (r != DMA_OK) return r;
  if (clear) std::memset(item.address, 0, item.size);
  std::memcpy(item.address, wide.as<WCHAR>(), (static_cast<size_t>(chars) + 1) * sizeof(WCHAR));
  return DMA_OK;
}

// Stores ANSI `text` into the ANSI item with its terminator.
DMA_RESULT StoreAnsiText(const Item& item, LPCSTR text, bool clear) {
  const size_t length = strnlen(text, item.size);
  if (length >= item.size) return DMA_E_TOO_LONG;
  if (clear) std::memset(item.address, 0, item.size);
  std::memcpy(item.address, text, length + 1);
  return DMA_OK;
}

// Scrambles and encodes `text` for a scrambled item, then stores the
// encoded form like a plain text.
DMA_RESULT StoreScrambledText(const Item& item, LPCSTR text, uint32_t plainLimit) {
  const size_t length = strnlen(text, plainLimit);
  if (length >= plainLimit) return DMA_E_TOO_LONG;
  if (length == 0) return StoreWideText(item, "", false);

  const int32_t bytes = static_cast<int32_t>(length);
  HeapBlock scrambled(length);
  if (!scrambled.ok()) return DMA_E_FAILED;
  int32_t scrambledBytes = 0;
  if (UTIL_XorScramble(text, bytes, scrambled.as<void>(), &scrambledBytes, bytes) != 0 || scrambledBytes != bytes) {
    return DMA_E_FAILED;
  }
  const int32_t encodedSize = UTIL_Base64EncodedSize(bytes);
  if (encodedSize <= 0) return DMA_E_FAILED;
  HeapBlock encoded(static_cast<size_t>(encodedSize));
  if (!encoded.ok()) return DMA_E_FAILED;
  int32_t encodedChars = 0;
  if (UTIL_Base64Encode(scrambled.as<void>(), bytes, encoded.as<char>(), &encodedChars, encodedSize) != 0 ||
      encodedChars < 0 || encodedChars >= encodedSize) {
    return DMA_E_FAILED;
  }
  encoded.as<char>()[encodedChars] = 0;
  return StoreWideText(item, encoded.as<char>(), false);
}

}  // namespace

PCL_EXPORT DMA_RESULT DMA_GetStringData(DMA_CONTEXT* context, DWORD dmaId, LPSTR buffer, DWORD* size) {
  if (context == nullptr || size == nullptr) return DMA_E_FAILED;
  const DMAID id = dmaccess::ToDmaId(dmaId);
  if (dmaccess::IsFaxTextId(id)) return GetFaxHeaderText(context, id, buffer, size);

  Item item{};
  const DMA_RESULT r = ResolveText(context, id, &item);
  if (r != DMA_OK) return r;
  const uint32_t capacity = dmaccess::TextCapacity(item);
  const bool scrambled = DMA_IsScrambledId(id);

  if (buffer == nullptr && *size == 0) {
    *size = scrambled ? DMA_ScrambledPlainLimit(id) : capacity;
    return DMA_E_MORE_DATA;
  }
  // Scrambled items are never handed out through this call.
  if (scrambled || buffer == nullptr) return DMA_E_FAILED;
  if (*size < capacity) return DMA_E_MORE_DATA;

  if (dmaccess::IsAnsiTextItem(item)) {
    std::memcpy(buffer, item.address, item.size);
    // The stored bytes end with a terminator whenever this library wrote
    // them; give the caller one in any case when the buffer has room.
    if (std::memchr(item.address, 0, item.size) == nullptr && *size > item.size) buffer[item.size] = 0;
    return DMA_OK;
  }

  // The whole capacity: the text, its terminator and zero padding.
  const WideCopy wide(item.address, capacity);
  if (!wide.ok()) return DMA_E_FAILED;
  const int64_t length = dmaccess::WideToAnsiLength(wide.text(), wide.chars);
  if (length < 0 || static_cast<uint64_t>(length) >= capacity) return DMA_E_FAILED;
  std::memset(buffer, 0, capacity);
  if (!dmaccess::WideToAnsi(wide.text(), wide.chars, buffer, capacity)) return DMA_E_FAILED;
  return DMA_OK;
}

PCL_EXPORT DMA_RESULT DMA_GetStringData_StrLength(DMA_CONTEXT* context, DWORD dmaId, LPSTR buffer, DWORD* size) {
  if (context == nullptr || size == nullptr) return DMA_E_FAILED;
  Item item{};
  const DMA_RESULT r = ResolveText(context, dmaccess::ToDmaId(dmaId), &item);
  if (r != DMA_OK) return r;

  // The needed size: the stored text's ANSI length plus its terminator. A
  // text that does not end inside its item needs more than the item holds.
  const bool ansi = dmaccess::IsAnsiTextItem(item);
  const WideCopy wide(ansi ? nullptr : item.address, ansi ? 0 : dmaccess::TextCapacity(item));
  uint64_t needed = 0;
  if (ansi) {
    needed = strnlen(reinterpret_cast<const char*>(item.address), item.size) + 1;
  } else {
    if (!wide.ok()) return DMA_E_FAILED;
    const int64_t length = dmaccess::WideToAnsiLength(wide.text(), wide.chars);
    if (length < 0) return DMA_E_FAILED;
    needed = static_cast<uint64_t>(length) + 1;
  }
  if (needed > item.size) return DMA_E_FAILED;

  if (buffer == nullptr) {
    if (*size != 0) return DMA_E_FAILED;
    *size = static_cast<DWORD>(needed);
    return DMA_E_MORE_DATA;
  }
  if (*size < needed) return DMA_E_MORE_DATA;

  if (ansi) {
    std::memcpy(buffer, item.address, needed - 1);
    buffer[needed - 1] = 0;
    return DMA_OK;
  }
  if (!dmaccess::WideToAnsi(wide.text(), wide.chars, buffer, *size)) return DMA_E_FAILED;
  return DMA_OK;
}

PCL_EXPORT DMA_RESULT DMA_SetStringData(DMA_CONTEXT* context, DWORD dmaId, LPCSTR text, DWORD length) {
  if (context == nullptr) return DMA_E_FAILED;
  const DMAID id = dmaccess::ToDmaId(dmaId);
  if (dmaccess::IsFaxTextId(id)) return SetFaxHeaderText(context, id, text);

  Item item{};
  const DMA_RESULT r = ResolveText(context, id, &item);
  if (r != DMA_OK) return r;
  if (text == nullptr) return DMA_E_FAILED;

  // `length` counts the terminator. Beyond the caller's length the text
  // itself must fit: it is read up to its terminator, never further than
  // what the item could hold.
  if (DMA_IsScrambledId(id)) {
    const uint32_t limit = DMA_ScrambledPlainLimit(id);
    if (length > limit) return DMA_E_TOO_LONG;
    return StoreScrambledText(item, text, limit);
  }
  if (length > dmaccess::TextCapacity(item)) return DMA_E_TOO_LONG;
  if (dmaccess::IsAnsiTextItem(item)) return StoreAnsiText(item, text, false);
  return StoreWideText(item, text, false);
}

PCL_EXPORT DMA_RESULT DMA_SetStringData_StrLength(DMA_CONTEXT* context, DWORD dmaId, LPCSTR text) {
  if (context == nullptr) return DMA_E_FAILED;
  Item item{};
  const DMA_RESULT r = ResolveText(context, dmaccess::ToDmaId(dmaId), &item);
  if (r != DMA_OK) return r;
  if (text == nullptr) return DMA_E_FAILED;
  // Scrambled items too are stored as given here.
  if (dmaccess::IsAnsiTextItem(item)) return StoreAnsiText(item, text, true);
  return StoreWideText(item, text, true);
}
