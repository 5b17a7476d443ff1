// Document-properties files: a job's settings sections written to the file
// that the device mode names, and read back and split into its sections.
//
// The file names come from settings, which an application can set to
// anything. Only a plain file name inside the driver's own temporary folder
// is used; such files are made afresh (never opened through a name that
// already exists) and are readable by their owner alone.
#include <cstring>
#include <initializer_list>

#include "core/driver_temp.h"
#include "core/system_info.h"
#include "core/value_access.h"
#include "item_access.h"
#include "win/file.h"

using dmaccess::HeapBlock;

namespace {

// Both items hold text paths: 374 serves the full section file, 375 the file that holds the fax
// list alone.
constexpr DM_FEATURE_ID kDocPropPathFeature = 374;
constexpr DM_FEATURE_ID kOneTimePathFeature = 375;
// ReadPath copies at most this many characters plus one, so its destination arrays are declared
// with 129 elements.
constexpr uint32_t kPathChars = 128;

// Fixed header sizes. The payload length stands at offset 20 of the 24-byte device header and at
// offset 16 of the 20-byte headers; it excludes the header itself, so ParseStream adds the header
// size back.
constexpr uint32_t kDeviceHeaderBytes = 24;
constexpr uint32_t kSectionHeaderBytes = 20;
constexpr uint32_t kFaxHeaderBytes = 1442;
constexpr uint32_t kFaxEntryBytes = 742;
// Compared for exact equality with the 32-bit value at offset 16 of the first section; any other
// value makes the file malformed.
constexpr uint32_t kDeviceVersion = 21024;

// The comparisons use sizeof, so the terminator must match too: 16 bytes for the eight-character
// tags, 14 for the seven-character one.
constexpr WCHAR kNdevTag[8] = {u'N', u'D', u'E', u'V', u'0', u'0', u'1', 0};
constexpr WCHAR kTmbTag[8] = {u'T', u'M', u'B', u'I', u'N', u'F', u'O', 0};
constexpr WCHAR kSpTag[7] = {u'S', u'P', u'I', u'N', u'F', u'O', 0};
constexpr WCHAR kFaxTag[8] = {u'D', u'F', u'A', u'X', u'0', u'0', u'1', 0};

// Reads little-endian byte by byte, because a section may start at any offset after a
// variable-length one. Bytes 20 52 00 00 (hex) give 0x5220, which is 21024.
uint32_t Load32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Load16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The path of item 374 or 375 as an aligned, terminated copy. False when
// the item cannot be read or its text has no terminator.
bool ReadPath(const DMA_CONTEXT* context, DM_FEATURE_ID feature, WCHAR (&path)[kPathChars + 1]) {
  // This first read establishes that the item is readable and is text; the slot, length and area
  // it returns are not used further.
  DM_VALUE_SLOT slot{};
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_AREA area = 0;
  if (dma_GetValue(feature, context->devmode, context->tmbInfo, &type, &length, &slot, &area) != DMR_OK ||
      type != DMT_TEXT) {
    return false;
  }
  // The read gives the text's position in its area: the lookup gives the
  // same place as an address.
  const uint8_t* address = nullptr;
  uint32_t size = 0;
  if (DM_LookupFeature(feature, nullptr, nullptr, nullptr, &size, context->devmode, context->tmbInfo, &address,
                       nullptr, nullptr) != DMR_OK ||
      address == nullptr) {
    return false;
  }
  // The size is in bytes, so it is halved, then capped at the 129 characters the array holds. An
  // item of 256 bytes gives 128 characters.
  const uint32_t chars = size / 2 < kPathChars + 1 ? size / 2 : kPathChars + 1;
  std::memset(path, 0, sizeof(path));
  std::memcpy(path, address, static_cast<size_t>(chars) * sizeof(WCHAR));
  // Only copied characters are searched. The zeros from memset do not count as a terminator, so an
  // item filled to its last character is refused rather than accepted as a complete path.
  for (uint32_t i = 0; i < chars; ++i) {
    if (path[i] == 0) return true;
  }
  return false;
}

// A fresh file for writing, the owner's alone. An earlier file of that name
// is removed first, so that the call never writes through a file (or link)
// that someone else put there.
HANDLE CreateFresh(const WCHAR* path) {
  if (!STORE_IsDriverTempFile(path)) return INVALID_HANDLE_VALUE;
  // A file that exists but cannot be deleted ends the call here.
  if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES && !DeleteFileW(path)) return INVALID_HANDLE_VALUE;
  int ownerOnly = 0;
  SECURITY_ATTRIBUTES sa{sizeof(SECURITY_ATTRIBUTES), &ownerOnly, FALSE};
  // CREATE_NEW fails if a file of that name has appeared since the deletion, so the handle never
  // refers to an existing file. Share mode 0 keeps others from opening it while it is being
  // written.
  return CreateFileW(path, GENERIC_WRITE, 0, &sa, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A short write counts as a failure, even when WriteFile itself reports success.
bool WriteAll(HANDLE file, const void* data, DWORD size) {
  DWORD written = 0;
  return WriteFile(file, data, size, &written, nullptr) && written == size;
}

// The sections of a stream: offset and size of each part (size 0: absent).
struct Parts {
  uint32_t offset[4] = {};
  uint32_t size[4] = {};
};

// Splits the stream by position: device section, TMBINFO, SPINFO, then fax list, the order
// DMA_ExtractDocPropEx writes. A section is looked for only if at least its header's size remains;
// otherwise it stays absent with size 0, so an empty stream gives four absent parts and DMA_OK.
// Leftover bytes too few for the next header are ignored.
DMA_RESULT ParseStream(const uint8_t* data, uint32_t total, Parts* parts) {
  uint32_t at = 0;
  // Cannot wrap below zero: each take follows a check that the section fits, so `at` never exceeds
  // `total`.
  auto remaining = [&]() { return total - at; };
  auto take = [&](DWORD index, uint32_t bytes) {
    parts->offset[index] = at;
    parts->size[index] = bytes;
    at += bytes;
  };
  if (total >= kDeviceHeaderBytes) {
    if (std::memcmp(data, kNdevTag, sizeof(kNdevTag)) != 0 || Load32(data + 16) != kDeviceVersion) {
      return DMA_E_DOCPROP_MALFORMED;
    }
    // The sum is formed in 64 bits because the length comes from the file. A stored 0xFFFFFFF0
    // plus 24 would wrap to 8 in 32 bits and pass the next check.
    const uint64_t bytes = uint64_t{Load32(data + 20)} + kDeviceHeaderBytes;
    if (bytes > remaining()) return DMA_E_DOCPROP_MALFORMED;
    take(DMA_PART_NDEV, static_cast<uint32_t>(bytes));
  }
  if (remaining() >= kSectionHeaderBytes) {
    if (std::memcmp(data + at, kTmbTag, sizeof(kTmbTag)) != 0) return DMA_E_DOCPROP_MALFORMED;
    const uint64_t bytes = uint64_t{Load32(data + at + 16)} + kSectionHeaderBytes;
    if (bytes > remaining()) return DMA_E_DOCPROP_MALFORMED;
    take(DMA_PART_TMBINFO, static_cast<uint32_t>(bytes));
  }
  if (remaining() >= kSectionHeaderBytes) {
    if (std::memcmp(data + at, kSpTag, sizeof(kSpTag)) != 0) return DMA_E_DOCPROP_MALFORMED;
    const uint64_t bytes = uint64_t{Load32(data + at + 16)} + kSectionHeaderBytes;
    if (bytes > remaining()) return DMA_E_DOCPROP_MALFORMED;
    take(DMA_PART_SPINFO, static_cast<uint32_t>(bytes));
  }
  if (remaining() >= kFaxHeaderBytes) {
    if (std::memcmp(data + at, kFaxTag, sizeof(kFaxTag)) != 0) return DMA_E_DOCPROP_MALFORMED;
    // The fax header stores a count of entries, not a byte length: 2 destinations give 2 * 742 +
    // 1442 = 2926 bytes.
    const uint64_t bytes = uint64_t{Load16(data + at + 16)} * kFaxEntryBytes + kFaxHeaderBytes;
    if (bytes > remaining()) return DMA_E_DOCPROP_MALFORMED;
    take(DMA_PART_FAX, static_cast<uint32_t>(bytes));
  }
  return DMA_OK;
}

// Reads the whole file into a new buffer.
DMA_RESULT ReadFileWhole(const WCHAR* path, HeapBlock* buffer, uint32_t* size) {
  if (!STORE_IsDriverTempFile(path)) return DMA_E_DOCPROP_OPEN;
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return DMA_E_DOCPROP_OPEN;
  DMA_RESULT result = DMA_OK;
  DWORD high = 0;
  const DWORD low = GetFileSize(file, &high);
  DWORD read = 0;
  // The order matters: the size is validated before it is used to allocate, and the buffer exists
  // before the read. Files of 4 GiB or more (high part not 0) are refused, and an empty file skips
  // the read.
  if (low == INVALID_FILE_SIZE || high != 0 || !buffer->Allocate(low) ||
      (low != 0 && (!ReadFile(file, buffer->as<void>(), low, &read, nullptr) || read != low))) {
    result = DMA_E_DOCPROP_READ;
  }
  CloseHandle(file);
  *size = low;
  return result;
}

}  // namespace

PCL_EXPORT DMA_RESULT DMA_ExtractDocPropEx(DMA_CONTEXT* context, DMA_DOCPROP_BLOCKS* blocks) {
  if (context == nullptr || blocks == nullptr) return DMA_E_FAILED;
  const DMA_DOCPROP_PART* part = blocks->part;
  // Checked before the path is read, so a missing buffer gives -10 even when the path is empty.
  // The fax buffer may be null.
  if (part[DMA_PART_NDEV].buffer == nullptr || part[DMA_PART_TMBINFO].buffer == nullptr ||
      part[DMA_PART_SPINFO].buffer == nullptr) {
    return DMA_E_FAILED;
  }
  WCHAR path[kPathChars + 1];
  if (!ReadPath(context, kDocPropPathFeature, path)) return DMA_E_FAILED;
  if (path[0] == 0) return DMA_OK;

  HANDLE file = CreateFresh(path);
  if (file == INVALID_HANDLE_VALUE) return DMA_E_DOCPROP_OPEN;
  DMA_RESULT result = DMA_OK;
  // Fax goes last although its index is 2, because ParseStream expects this order. The first
  // failed write ends the loop, and the handle is still closed below.
  for (DWORD index : {DMA_PART_NDEV, DMA_PART_TMBINFO, DMA_PART_SPINFO, DMA_PART_FAX}) {
    if (part[index].buffer == nullptr || part[index].size == 0) continue;
    if (!WriteAll(file, part[index].buffer, part[index].size)) {
      result = DMA_E_DOCPROP_WRITE;
      break;
    }
  }
  CloseHandle(file);
  return result;
}

PCL_EXPORT DMA_RESULT DMA_ExtractDocProp(DMA_CONTEXT* context, DMA_DOCPROP_BLOCKS* blocks) {
  return DMA_ExtractDocPropEx(context, blocks);
}

PCL_EXPORT DMA_RESULT DMA_ExtractOneTimeEx(DMA_CONTEXT* context, DMA_DOCPROP_BLOCKS* blocks) {
  if (context == nullptr || blocks == nullptr || blocks->part[DMA_PART_FAX].buffer == nullptr) return DMA_E_FAILED;
  WCHAR path[kPathChars + 1];
  if (!ReadPath(context, kOneTimePathFeature, path)) return DMA_E_FAILED;
  if (path[0] == 0) return DMA_OK;

  HANDLE file = CreateFresh(path);
  if (file == INVALID_HANDLE_VALUE) return DMA_E_ONETIME_CREATE;
  const DMA_DOCPROP_PART& fax = blocks->part[DMA_PART_FAX];
  // The || binds tighter than the ?:, so a fax part of size 0 succeeds without a write and leaves
  // a new, empty file.
  const DMA_RESULT result = fax.size == 0 || WriteAll(file, fax.buffer, fax.size) ? DMA_OK : DMA_E_ONETIME_WRITE;
  CloseHandle(file);
  return result;
}

PCL_EXPORT DMA_RESULT DMA_ExtractOneTime(DMA_CONTEXT* context, DMA_DOCPROP_BLOCKS* blocks) {
  return DMA_ExtractOneTimeEx(context, blocks);
}

PCL_EXPORT DMA_RESULT DMA_ReplaceDocProp(DMA_CONTEXT* context, DMA_DOCPROP_BLOCKS* blocks) {
  if (context == nullptr || blocks == nullptr) return DMA_E_FAILED;
  WCHAR path[kPathChars + 1];
  if (!ReadPath(context, kDocPropPathFeature, path)) return DMA_E_FAILED;
  if (path[0] == 0) return DMA_OK;

  HeapBlock data;
  uint32_t total = 0;
  const DMA_RESULT read = ReadFileWhole(path, &data, &total);
  if (read != DMA_OK) return read;
  // Holds offsets into `data`, not pointers, so `data` must stay alive until the copy loop is
  // done.
  Parts parts;
  const DMA_RESULT parsed = ParseStream(data.as<const uint8_t>(), total, &parts);
  if (parsed != DMA_OK) return parsed;

  DMA_DOCPROP_PART* part = blocks->part;
  bool fits = true;
  // These three need a buffer even when the file lacks the section; the fax buffer matters only
  // when a list is present.
  for (DWORD index : {DMA_PART_NDEV, DMA_PART_TMBINFO, DMA_PART_SPINFO}) {
    if (part[index].buffer == nullptr || part[index].size < parts.size[index]) fits = false;
  }
  if (parts.size[DMA_PART_FAX] != 0 &&
      (part[DMA_PART_FAX].buffer == nullptr || part[DMA_PART_FAX].size < parts.size[DMA_PART_FAX])) {
    fits = false;
  }
  if (!fits) {
    // All four sizes are replaced, including those that were sufficient, so the caller can
    // allocate from them and call again. Nothing has been copied at this point.
    for (DWORD index = 0; index < 4; ++index) part[index].size = parts.size[index];
    return DMA_E_MORE_DATA;
  }
  for (DWORD index = 0; index < 4; ++index) {
    if (parts.size[index] != 0) {
      std::memcpy(part[index].buffer, data.as<const uint8_t>() + parts.offset[index], parts.size[index]);
    }
  }
  return DMA_OK;
}
