// The direct-fax send list of a job and the fax settings read with it: the
// list arrives from the user-interface library (private escape 0x5024) and
// is kept as sent, after its counts were checked against the bytes that
// came.
#include <cstdint>
#include <cstring>

#include "core/ddd_reader.h"
#include "render/fax.h"
#include "render/paper.h"
#include "render/pdev.h"
#include "render/settings.h"
#include "win/error.h"
#include "win/heap.h"

namespace {

const char16_t kTag[] = u"DFAX001";

WORD Load16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

// A text or block setting copied into its place of a record; a setting
// that cannot be read leaves zeros.
void CopySetting(const PDEV* pdev, DM_FEATURE_ID id, BYTE* to, size_t bytes) {
  const void* from = GFX_GetSettingText(pdev, id);
  if (from != nullptr) {
    std::memcpy(to, from, bytes);
  } else {
    std::memset(to, 0, bytes);
  }
}

void Store16(BYTE* p, WORD v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
}

// The bytes that a list of this header claims, or 0 when the header is not
// a send list's or claims more than `size`.
DWORD ClaimedBytes(const BYTE* data, DWORD size) {
  if (data == nullptr || size < FAX_HEADER_BYTES) return 0;
  if (std::memcmp(data, kTag, FAX_TAG_BYTES) != 0) return 0;
  const uint64_t claimed = FAX_HEADER_BYTES + static_cast<uint64_t>(Load16(data + FAX_COUNT_OFFSET)) * FAX_ENTRY_BYTES;
  return claimed <= size ? static_cast<DWORD>(claimed) : 0;
}

}  // namespace

extern "C" {

void GFX_FreeFaxSendList(PDEV* pdev) {
  if (pdev == nullptr) return;
  // Kept as a global-heap block, so that a reset can move it to a new PDEV.
  if (pdev->faxSendList != nullptr) GlobalFree(pdev->faxSendList);
  pdev->faxSendList = nullptr;
}

DWORD GFX_FaxSendListBytes(const PDEV* pdev) {
  if (pdev == nullptr || pdev->faxSendList == nullptr) return 0;
  const BYTE* b = reinterpret_cast<const BYTE*>(pdev->faxSendList);
  return FAX_HEADER_BYTES + static_cast<DWORD>(Load16(b + FAX_COUNT_OFFSET)) * FAX_ENTRY_BYTES;
}

int GFX_LoadFaxSendList(PDEV* pdev, DWORD size, const void* data) {
  if (pdev == nullptr) return -1;
  GFX_FreeFaxSendList(pdev);
  const DWORD bytes = ClaimedBytes(static_cast<const BYTE*>(data), size);
  if (bytes == 0) {
    SetLastError(ERROR_INVALID_DATA);
    return -1;
  }
  void* copy = GlobalAlloc(GPTR, bytes);
  if (copy == nullptr) return -1;
  std::memcpy(copy, data, bytes);
  pdev->faxSendList = static_cast<FAX_SEND_LIST*>(copy);
  return 0;
}

int GFX_GetFaxDestination(PDEV* pdev, DWORD n, BYTE* out) {
  if (pdev == nullptr || out == nullptr || pdev->faxSendList == nullptr) return -1;
  const BYTE* list = reinterpret_cast<const BYTE*>(pdev->faxSendList);
  if (n >= Load16(list + FAX_COUNT_OFFSET)) return -1;
  std::memcpy(out, list, FAX_HEADER_BYTES);
  std::memcpy(out + FAX_HEADER_BYTES, list + FAX_HEADER_BYTES + static_cast<size_t>(n) * FAX_ENTRY_BYTES,
              FAX_ENTRY_BYTES);
  return 0;
}

void GFX_ReadFaxSettings(PDEV* pdev) {
  if (pdev == nullptr) return;
  JOB_LAYOUT& layout = pdev->layout;
  layout.faxMode = 1;
  layout.faxCoverOnly = GFX_GetSettingWord(pdev, GFX_FEATURE_FAX_COVER_ONLY) == 1;
  if (GFX_GetSettingWord(pdev, GFX_FEATURE_FAX_COVER) == 1) {
    layout.faxCoverKind = GFX_GetSettingWord(pdev, GFX_FEATURE_FAX_COVER_FORM) != 0 ? FAX_COVER_FORM : FAX_COVER_TEMPLATE;
  } else {
    layout.faxCoverKind = FAX_COVER_NONE;
  }
  layout.faxDestinations = GFX_GetSettingWord(pdev, GFX_FEATURE_FAX_COUNT);
  layout.faxPerDestination = GFX_GetSettingWord(pdev, GFX_FEATURE_FAX_ONE_JOB) == 0 && layout.faxDestinations >= 2 &&
                             layout.faxCoverKind != FAX_COVER_NONE && !layout.faxCoverOnly;
  layout.faxStored = GFX_GetSettingWord(pdev, GFX_FEATURE_FAX_STORED) == 1;
}

int GFX_FaxDataArrived(PDEV* pdev, DWORD size, const void* data) {
  if (pdev == nullptr || !pdev->directFax) return -1;
  // A list that does not hold together changes nothing: the job keeps the
  // list and the fax modes it had.
  if (ClaimedBytes(static_cast<const BYTE*>(data), size) == 0) {
    SetLastError(ERROR_INVALID_DATA);
    return -1;
  }
  if (GFX_LoadFaxSendList(pdev, size, data) != 0) {
    pdev->layout.faxMode = 0;
    return -1;
  }
  GFX_ReadFaxSettings(pdev);
  return 0;
}

void GFX_ReadFaxAttributes(const PDEV* pdev, FAX_SENDER* sender) {
  if (sender == nullptr) return;
  std::memset(sender, 0, sizeof *sender);
  if (pdev == nullptr) return;
  sender->value = GFX_GetSettingLong(pdev, 4111);
  CopySetting(pdev, 5141, reinterpret_cast<BYTE*>(sender->prefixA), sizeof sender->prefixA);
  sender->flagA = GFX_GetSettingWord(pdev, 5142);
  CopySetting(pdev, 5143, reinterpret_cast<BYTE*>(sender->prefixB), sizeof sender->prefixB);
  sender->flagB = GFX_GetSettingWord(pdev, 5144);
  sender->flagNoPrefix = GFX_GetSettingWord(pdev, 5145);
  // The prefixes are texts of five characters: always ended.
  sender->prefixA[5] = 0;
  sender->prefixB[5] = 0;
}

void GFX_ReadCoverSheetSettings(const PDEV* pdev, BYTE* out) {
  if (out == nullptr) return;
  std::memset(out, 0, FAX_COVER_SETTINGS_BYTES);
  if (pdev == nullptr) return;
  Store16(out + 0, GFX_GetSettingWord(pdev, 1804));
  CopySetting(pdev, 1805, out + 2, 10);
  CopySetting(pdev, 1806, out + 12, 58);
  // The one-job flag matters only for a list of several destinations.
  const WORD destinations =
      pdev->faxSendList != nullptr ? Load16(reinterpret_cast<const BYTE*>(pdev->faxSendList) + FAX_COUNT_OFFSET) : 0;
  Store16(out + 70, destinations >= 2 ? GFX_GetSettingWord(pdev, GFX_FEATURE_FAX_ONE_JOB) : 0);
  Store16(out + 72, GFX_GetSettingWord(pdev, 1807));
  Store16(out + 74, GFX_GetSettingWord(pdev, 1808));
  Store16(out + 76, GFX_GetSettingWord(pdev, 1809));
  CopySetting(pdev, 1820, out + 78, 82);
  CopySetting(pdev, 1821, out + 160, 418);
  CopySetting(pdev, 1822, out + 578, 62);
  CopySetting(pdev, 1823, out + 640, 62);
}

int GFX_PrepareCoverPaper(PDEV* pdev) {
  if (pdev == nullptr || pdev->model == nullptr) return -1;
  // The cover is printed on the fax page (paper code 9 of the model); the
  // paper is read again when the cover sheet is written.
  DDD_PAPER_RECORD* record = nullptr;
  if (GFX_FindPaperByCode(pdev, 9, &record) != DDD_OK || record == nullptr) return -1;
  DDD_FreeRecord(reinterpret_cast<DDD_RECORD**>(&record), DDD_REC_PAPER);
  return 0;
}

}  // extern "C"
