// DrvEscape's worker: the support query, the standard escapes and the
// private escapes of the user-interface library. The application escapes
// are in escape_app.cpp, the image pass escape in escape_image.cpp, the
// stamp protocol in escape_stamp.cpp.
//
// Inputs come from any application, so a size the code does not list is
// refused before a byte is read, and outputs are written only up to the
// size the caller gave.
#include "render/escape.h"
#include "render/fax.h"

#include <cstring>
#include <initializer_list>

#include "core/ddd_model.h"
#include "core/ui_services.h"
#include "core/util.h"
#include "render/job_flow.h"
#include "render/paper.h"
#include "render/pdev.h"
#include "render/settings.h"
#include "win/error.h"
#include "win/heap.h"
#include "xl/operators.h"

#include "escape_internal.h"

namespace {

constexpr DM_FEATURE_ID kFeatureNoCopyCount = 1333;
constexpr DM_FEATURE_ID kFeaturePassThrough = 1358;

// Bit 0x10 of the second escape word: the batch bracket is on; bit 0x1:
// a bracket has ended.
constexpr DWORD kBatchOn = 0x10;
constexpr DWORD kBatchEnded = 0x1;

ULONG Fail() { return ESC_FAILED; }

// The private codes the user-interface library sends; each answers 1 to the
// support query.
constexpr WORD kPrivateCodes[] = {0x5001, 0x5002, 0x5003, 0x5004, 0x5005, 0x5006, 0x5007, 0x5008, 0x5009,
                                  0x500a, 0x500b, 0x500c, 0x500d, 0x5010, 0x5020, 0x5021, 0x5023, 0x5024,
                                  0x5025, 0x5028, 0x5029, 0x502a, 0x502b, 0x502c, 0x502d, 0x502e, 0x502f,
                                  0x5030, 0x5031, 0x5032, 0x5040, 0x5041, 0x5042, 0x5043, 0x5044, 0x5100};

bool IsPrivateCode(WORD code) {
  for (WORD c : kPrivateCodes) {
    if (c == code) return true;
  }
  return false;
}

ULONG SetCopyCount(PDEV* pdev, ULONG cjIn, const BYTE* in, ULONG cjOut, BYTE* out) {
  if (GFX_GetSettingLong(pdev, kFeatureNoCopyCount) != 0) return Fail();
  if (in == nullptr || cjIn < 4) return Fail();
  const LONG requested = static_cast<LONG>(EscLoad32(in));
  const DWORD maximum = DDD_GetMaxCopies(pdev->model);
  LONG count = static_cast<LONG>(pdev->copies);
  if (maximum != 0) count = requested < static_cast<LONG>(maximum) ? requested : static_cast<LONG>(maximum);
  if (count < 1) count = 1;
  // dmCopies is a 16-bit field: a larger model maximum cannot be stored there.
  if (count > 0x7FFF) count = 0x7FFF;
  pdev->copies = static_cast<DWORD>(count);
  if (out != nullptr && cjOut >= 4) EscStore32(out, static_cast<DWORD>(count));
  const SHORT copies = static_cast<SHORT>(count);
  std::memcpy(pdev->devmode + offsetof(DEVMODEW, dmCopies), &copies, sizeof(copies));
  return 1;
}

ULONG PassThrough(PDEV* pdev, ULONG cjIn, const BYTE* in) {
  if (GFX_GetSettingLong(pdev, kFeaturePassThrough) == 0) return 0;
  if (in == nullptr || cjIn <= 1) return Fail();
  // The data must hold the length it declares before the page is opened
  // for it.
  const DWORD declared = EscLoad16(in);
  if (declared == 0 || declared > cjIn - 2) return Fail();
  if (!(pdev->jobState.state & JPS_LOGICAL_PAGE_OPEN)) {
    const int page = GFX_PageOpen(pdev);
    if (page == GFX_PAGE_NO_OUTPUT) return 1;  // taken, as the page sends nothing
    if (page != 0) return Fail();
  }
  // The data goes after an image still waiting for chunks, not into it.
  if (GFX_CloseEscapeImage(pdev, TRUE) != 0) return Fail();
  return XL_PassThrough(pdev, cjIn, in) < 0 ? Fail() : 1;
}

ULONG Language(ULONG cjIn, const void* in, ULONG cjOut, BYTE* out) {
  if (in == nullptr || cjIn == 0 || out == nullptr || cjOut <= 4) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::memcpy(out, ESC_LANGUAGE_TEXT, sizeof(ESC_LANGUAGE_TEXT));  // with its NUL
  return 1;
}

ULONG CopyOut(const void* from, DWORD size, ULONG cjOut, void* out) {
  if (out == nullptr || cjOut != size) return Fail();
  std::memcpy(out, from, size);
  return 1;
}

ULONG OutWord32(DWORD value, ULONG cjOut, BYTE* out) {
  if (out == nullptr || cjOut < 4) return Fail();
  EscStore32(out, value);
  return 1;
}

ULONG MarginsForPage(PDEV* pdev, ULONG cjIn, const BYTE* in) {
  if (in == nullptr || cjIn != 10) return Fail();
  const WORD code = EscLoad16(in);
  SHEET_SETUP& sheet = pdev->sheet;
  if (code == pdev->marginPaperCode) {
    std::memcpy(sheet.escapeMargins, pdev->margins, sizeof(sheet.escapeMargins));
  } else {
    for (int i = 0; i < 4; ++i) sheet.escapeMargins[i] = EscLoad16(in + 2 + 2 * i);
  }
  sheet.escapePaperCode = code;
  return 1;
}

ULONG Batch(PDEV* pdev, ULONG cjIn, const BYTE* in) {
  if (in == nullptr || cjIn != 2) return Fail();
  DWORD& word = pdev->layout.escapeState[1];
  const WORD value = EscLoad16(in);
  const DWORD state = pdev->jobState.state;
  if (value == 0) {
    if (!(state & JPS_JOB_OPEN) || (state & JPS_OUTPUT_BEGUN)) word |= kBatchOn;
    return 1;
  }
  if (value == 1) {
    word = (word & ~kBatchOn) | kBatchEnded;
    return 1;
  }
  return Fail();
}

ULONG DocumentName(PDEV* pdev, ULONG cjIn, const BYTE* in) {
  if (in == nullptr || cjIn < sizeof(WCHAR)) return Fail();
  WCHAR* name = pdev->layout.documentName;
  DWORD chars = cjIn / sizeof(WCHAR);
  if (chars > ESC_DOCUMENT_NAME_CHARS) chars = ESC_DOCUMENT_NAME_CHARS;
  DWORD n = 0;
  for (; n < chars && n + 1 < JOB_LAYOUT_NAME_CHARS; ++n) {
    WCHAR c = static_cast<WCHAR>(EscLoad16(in + 2 * n));
    if (c == 0) break;
    name[n] = c;
  }
  name[n] = 0;
  return 1;
}

ULONG HeaderSet(PDEV* pdev, ULONG cjIn, const BYTE* in) {
  if (in == nullptr || cjIn < JOB_HEADER_SET_HEAD) return Fail();
  if (!GFX_CheckHeaderSetInput(in, cjIn)) return Fail();
  const DWORD bytes = JOB_HeaderSetWireSize(EscLoad32(in), EscLoad32(in + 4));
  void* copy = GlobalAlloc(GPTR, bytes);
  if (copy == nullptr) return Fail();
  std::memcpy(copy, in, bytes);
  if (pdev->headerSet != nullptr) GlobalFree(pdev->headerSet);
  pdev->headerSet = static_cast<JOB_HEADER_SET*>(copy);
  pdev->headerSetBytes = bytes;
  return 1;
}

ULONG AppStateOut(const PDEV* pdev, ULONG cjOut, BYTE* out) {
  if (out == nullptr || cjOut != 12) return Fail();
  std::memset(out, 0, 12);
  EscStore32(out, pdev->appEscapes.on);
  EscStore32(out + 4, pdev->appEscapes.colourOverride);
  EscStore16(out + 8, pdev->appEscapes.colourValue);
  return 1;
}

ULONG AppStateIn(PDEV* pdev, ULONG cjIn, const BYTE* in) {
  if (in == nullptr || cjIn != 12) return Fail();
  pdev->appEscapes.on = EscLoad32(in);
  pdev->appEscapes.colourOverride = EscLoad32(in + 4);
  pdev->appEscapes.colourValue = EscLoad16(in + 8);
  return 1;
}

ULONG JobOpenQuery(const PDEV* pdev, ULONG cjOut, BYTE* out) {
  if (out == nullptr || cjOut != 4) return Fail();
  const bool open = (pdev->jobState.state & JPS_JOB_OPEN) != 0;
  if (pdev->documentContinues) {
    EscStore32(out, open ? 0 : 1);
    return 1;
  }
  EscStore32(out, open ? 1 : 0);
  return open ? 1 : Fail();
}

ULONG BlobIn(PDEV_BLOB* blob, ULONG cjIn, const void* in) {
  return GFX_ReplaceEscapeBlob(blob, in, cjIn) ? 1 : Fail();
}

ULONG BlobOut(const PDEV_BLOB& blob, ULONG cjIn, const BYTE* in, ULONG cjOut, BYTE* out) {
  if (in == nullptr || cjIn < 2 || out == nullptr) return Fail();
  const WORD selector = EscLoad16(in);
  const DWORD size = blob.data != nullptr ? blob.size : 0;
  if (selector == 0 && cjOut == 4) {
    EscStore32(out, size);
    return 1;
  }
  if (selector == 1 && size != 0 && cjOut == size) {
    std::memcpy(out, blob.data, size);
    return 1;
  }
  return Fail();
}

// A flag of the job state read out and, with an input, set (to input = 1).
ULONG FlagInOut(DWORD* flag, ULONG cjIn, const BYTE* in, ULONG cjOut, BYTE* out) {
  if (in != nullptr && cjIn != 0 && cjIn < 4) return Fail();
  if (out != nullptr && cjOut != 0 && cjOut < 4) return Fail();
  if (out != nullptr && cjOut >= 4) EscStore32(out, *flag);
  if (in != nullptr && cjIn >= 4) *flag = EscLoad32(in) == 1 ? 1 : 0;
  return 1;
}

ULONG LocalePaper(PDEV* pdev, ULONG cjIn, const BYTE* in) {
  if (in == nullptr || cjIn != 2) return Fail();
  const WORD answer = EscLoad16(in);
  if (answer != 1 && answer != 2) return Fail();
  const int previous = DDD_HasDeviceFlag(pdev->mainReader, 0x400000) ? UTIL_IsLetterPaperLocale(TRUE) : 2;
  if (!UTIL_SetLetterPaperLocale(answer)) return Fail();
  if (pdev->outputSheet.sourceKind != PAPER_SOURCE_RECORD && previous != answer) {
    DDD_PAPER_RECORD* record = nullptr;
    if (GFX_FindDefaultPaper(pdev, &record) != DDD_OK || record == nullptr) return Fail();
    GFX_FreePaperGeometry(&pdev->outputSheet);
    GFX_PaperGeometryFromRecord(pdev, record, &pdev->outputSheet);
  }
  return 1;
}

ULONG FaxData(PDEV* pdev, ULONG cjIn, const void* in) {
  if (in == nullptr || cjIn == 0) return 0;
  if (!pdev->directFax) return 1;
  // The list's own counts are checked against the bytes that came.
  return GFX_FaxDataArrived(pdev, cjIn, in) == 0 ? 1 : Fail();
}

// Codes that change nothing while the batch bracket is on.
bool IsBracketed(WORD code) {
  switch (code) {
    case 0x5005: case 0x5007: case 0x500b: case 0x5023: case 0x5024: case 0x5025:
    case 0x502d: case 0x502f: case 0x5031: case 0x5032: case 0x5041:
      return true;
    default:
      return false;
  }
}

ULONG PrivateEscape(PDEV* pdev, WORD code, ULONG cjIn, const BYTE* in, ULONG cjOut, BYTE* out) {
  if (IsBracketed(code) && GFX_InEscapeBatch(pdev)) return 1;
  switch (code) {
    case 0x5001: return GFX_EscStampPageInfo(pdev, cjIn, in, cjOut, out);
    case 0x5002: return CopyOut(pdev->devmode, ESC_DEVMODE_SIZE, cjOut, out);
    case 0x5003: return GFX_EscStampMode(pdev, cjIn, in, cjOut, out);
    case 0x5004: return GFX_EscStampPlacement(pdev, cjIn, in);
    case 0x5005:
      if (in == nullptr || cjIn != ESC_DEVMODE_SIZE) return Fail();
      std::memcpy(pdev->devmode, in, ESC_DEVMODE_SIZE);
      return 1;
    case 0x5006: return GFX_EscGetAnnotationTexts(pdev, cjOut, out);
    case 0x5007: return GFX_EscSetAnnotationTexts(pdev, cjIn, in);
    case 0x5008: return GFX_EscStampSection2(pdev, cjIn, in, cjOut, out);
    case 0x5009:
      if (out == nullptr || cjOut < 4) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      EscStore32(out, pdev->directFax);
      return 1;
    case 0x500a: return OutWord32(pdev->jobState.sidesEnded, cjOut, out);
    case 0x500b:
      if (in == nullptr || cjIn != ESC_SECOND_SIZE || pdev->second == nullptr) return Fail();
      std::memcpy(pdev->second, in, ESC_SECOND_SIZE);
      return 1;
    case 0x500c:
      if (pdev->second == nullptr) return Fail();
      return CopyOut(pdev->second, ESC_SECOND_SIZE, cjOut, out);
    case 0x500d: return OutWord32(pdev->jobState.printedSides, cjOut, out);
    case 0x5010: return MarginsForPage(pdev, cjIn, in);
    case 0x5020:
      pdev->documentContinues = 1;
      return 1;
    case 0x5021: return Batch(pdev, cjIn, in);
    case 0x5023: return DocumentName(pdev, cjIn, in);
    case 0x5024: return FaxData(pdev, cjIn, in);
    case 0x5025: return HeaderSet(pdev, cjIn, in);
    case 0x5028: return AppStateOut(pdev, cjOut, out);
    case 0x5029: return AppStateIn(pdev, cjIn, in);
    case 0x502a: return JobOpenQuery(pdev, cjOut, out);
    case 0x502b:
      if (in == nullptr || cjIn != 4) return Fail();
      pdev->layout.formFileOutside = EscLoad32(in);
      return 1;
    case 0x502c:
      if (in == nullptr || cjIn != ESC_502C_SIZE) return Fail();
      std::memcpy(pdev->escape502c, in, ESC_502C_SIZE);
      return 1;
    case 0x502d: return BlobIn(&pdev->blob502d, cjIn, in);
    case 0x502e: return BlobOut(pdev->blob5031, cjIn, in, cjOut, out);
    case 0x502f: return BlobIn(&pdev->blob502f, cjIn, in);
    case 0x5030:
      if (in == nullptr || cjIn != 8) return Fail();
      pdev->layout.separateJobRequest[0] = EscLoad32(in);
      pdev->layout.separateJobRequest[1] = EscLoad32(in + 4);
      return 1;
    case 0x5031: return BlobIn(&pdev->blob5031, cjIn, in);
    case 0x5032: return BlobIn(&pdev->blob5032, cjIn, in);
    case 0x5040: return FlagInOut(&pdev->jobState.coverPage, cjIn, in, cjOut, out);
    case 0x5041: return BlobIn(&pdev->blob5041, cjIn, in);
    case 0x5042: return BlobOut(pdev->blob5041, cjIn, in, cjOut, out);
    case 0x5043: return OutWord32(pdev->spoolerJobId, cjOut, out);
    case 0x5044: return FlagInOut(&pdev->jobState.pageEvent, cjIn, in, cjOut, out);
    case 0x5100: return LocalePaper(pdev, cjIn, in);
    default: return 0;
  }
}

}  // namespace

extern "C" {

BOOL GFX_InEscapeBatch(const PDEV* pdev) {
  return pdev != nullptr && (pdev->layout.escapeState[1] & kBatchOn) != 0 ? TRUE : FALSE;
}

ULONG GFX_QueryEscapeSupport(PDEV* pdev, ULONG code) {
  const WORD c = static_cast<WORD>(code & 0xFFFF);
  const bool valid = pdev != nullptr && pdev->tag == PDEV_TAG && pdev->closingTag == PDEV_TAG;
  switch (c) {
    case ESC_SETCOPYCOUNT:
      return valid && GFX_GetSettingLong(pdev, kFeatureNoCopyCount) != 0 ? 0 : 999;
    case ESC_PASSTHROUGH:
      return valid && GFX_GetSettingLong(pdev, kFeaturePassThrough) != 0 ? 1 : 0;
    case ESC_LANGUAGE: return ESC_APP_CONTROL;
    case ESC_APP_CONTROL: return 1;
    case ESC_APP_IMAGE:
    case ESC_APP_COLOUR:
    case ESC_APP_DOCUMENT:
    case ESC_APP_KEEP_BLOB:
      return valid && pdev->appEscapes.on == 1 ? 1 : 0;
    default:
      return IsPrivateCode(c) ? 1 : 0;
  }
}

ULONG GFX_Escape(PDEV* pdev, ULONG iEsc, ULONG cjIn, const void* pvIn, ULONG cjOut, void* pvOut) {
  const WORD code = static_cast<WORD>(iEsc & 0xFFFF);
  const BYTE* in = static_cast<const BYTE*>(pvIn);
  BYTE* out = static_cast<BYTE*>(pvOut);
  if (code == ESC_QUERYESCSUPPORT) {
    if (in == nullptr || cjIn < 2) return ESC_FAILED;
    return GFX_QueryEscapeSupport(pdev, EscLoad16(in));
  }
  if (!GFX_CheckPdev(pdev)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Without a buffer there is nothing of that size to read or fill.
  if (in == nullptr) cjIn = 0;
  if (out == nullptr) cjOut = 0;
  switch (code) {
    case ESC_SETCOPYCOUNT: return SetCopyCount(pdev, cjIn, in, cjOut, out);
    case ESC_PASSTHROUGH: return PassThrough(pdev, cjIn, in);
    case ESC_LANGUAGE: return Language(cjIn, in, cjOut, out);
    case ESC_APP_CONTROL: return GFX_EscAppControl(pdev, cjIn, in, cjOut, out);
    case ESC_APP_IMAGE: return GFX_EscImageBlock(pdev, cjIn, in);
    case ESC_APP_COLOUR: return GFX_EscColorOverride(pdev, cjIn, in);
    case ESC_APP_DOCUMENT: return GFX_EscDocumentSettings(pdev, cjIn, in, cjOut, out);
    case ESC_APP_KEEP_BLOB: return GFX_EscKeepBlob(pdev, cjIn, in);
    default: return PrivateEscape(pdev, code, cjIn, in, cjOut, out);
  }
}

BOOL GFX_ReplaceEscapeBlob(PDEV_BLOB* blob, const void* data, DWORD size) {
  if (blob == nullptr) return FALSE;
  GFX_FreeEscapeBlob(blob);
  if (data == nullptr || size == 0) return FALSE;
  BYTE* copy = static_cast<BYTE*>(GlobalAlloc(GPTR, size));
  if (copy == nullptr) return FALSE;
  std::memcpy(copy, data, size);
  blob->data = copy;
  blob->size = size;
  return TRUE;
}

void GFX_FreeEscapeBlob(PDEV_BLOB* blob) {
  if (blob == nullptr) return;
  if (blob->data != nullptr) GlobalFree(blob->data);
  blob->data = nullptr;
  blob->size = 0;
}

void GFX_FreeEscapeData(PDEV* pdev) {
  if (pdev == nullptr) return;
  for (PDEV_BLOB* blob : {&pdev->blob502d, &pdev->blob502f, &pdev->blob5031, &pdev->blob5032, &pdev->blob5041}) {
    GFX_FreeEscapeBlob(blob);
  }
  if (pdev->headerSet != nullptr) GlobalFree(pdev->headerSet);
  pdev->headerSet = nullptr;
  pdev->headerSetBytes = 0;
  if (pdev->annotationData != nullptr) GlobalFree(pdev->annotationData);
  pdev->annotationData = nullptr;
  GFX_FreeFaxSendList(pdev);
}

BOOL GFX_CheckHeaderSetInput(const void* input, DWORD inputSize) {
  if (input == nullptr || inputSize < JOB_HEADER_SET_HEAD) return FALSE;
  const BYTE* b = static_cast<const BYTE*>(input);
  const DWORD bytes = JOB_HeaderSetWireSize(EscLoad32(b), EscLoad32(b + 4));
  // The set is only as long as its count and slot size say, and that many
  // bytes must have been sent.
  if (bytes == 0 || bytes > inputSize) return FALSE;
  return JOB_CheckHeaderSet(input, bytes);
}

}  // extern "C"
