// The envelope of a job's output: PJL header, PCL XL stream header, session
// and version comments at the start; session end and trailer at the end;
// the event comments with their time stamps in between.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/ddd_model.h"
#include "core/docmon.h"
#include "core/job_header.h"
#include "core/job_info.h"
#include "core/ui_services.h"
#include "core/util.h"
#include "render/compose.h"
#include "render/fax.h"
#include "render/job_flow.h"
#include "render/output_stream.h"
#include "render/pdev.h"
#include "render/replay.h"
#include "render/settings.h"
#include "win/error.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/time.h"
#include "win/version.h"
#include "win/winspool.h"
#include "xl/operators.h"

namespace {

// Longest part of a comment after conversion (document and port part, and
// the text itself).
constexpr size_t kCommentPart = 261;

// A direct-fax job: job type 5 with the fax kit on.
constexpr WORD kJobTypeFax = 5;
constexpr DM_FEATURE_ID kFaxEnabled = 4125;

int Write(PDEV* pdev, const void* bytes, size_t n) {
  if (n == 0) return 0;
  return OUT_StreamWrite(pdev->stream, static_cast<DWORD>(n), bytes) == static_cast<LONG>(n) ? 0 : -1;
}

// A wide text as ANSI with every control character and double quote left
// out, at most `limit` bytes.
std::string CommentSafe(LPCWSTR text, size_t limit) {
  std::string out;
  if (text == nullptr || *text == 0) return out;
  const int need = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (need <= 0) return out;
  std::string converted(static_cast<size_t>(need), '\0');
  if (WideCharToMultiByte(CP_ACP, 0, text, -1, &converted[0], need, nullptr, nullptr) <= 0) return out;
  for (size_t i = 0; i < converted.size(); ++i) {
    const char c = converted[i];
    const unsigned char u = static_cast<unsigned char>(c);
    if (u == 0) break;
    // A double-byte character is taken whole or not at all.
    if (IsDBCSLeadByte(u) && i + 1 < converted.size() && converted[i + 1] != 0) {
      if (out.size() + 2 > limit) break;
      out.push_back(c);
      out.push_back(converted[++i]);
      continue;
    }
    if (u < 0x20 || u == 0x7F || c == '"') continue;
    if (out.size() >= limit) break;
    out.push_back(c);
  }
  return out;
}

std::string PortName(PDEV* pdev, size_t limit) {
  HANDLE printer = pdev->layout.spooler != nullptr ? pdev->layout.spooler : pdev->printer;
  if (printer == nullptr) return std::string();
  DWORD needed = 0;
  GetPrinterW(printer, 5, nullptr, 0, &needed);
  if (needed == 0 || needed > 0x100000) return std::string();
  std::string buffer(needed, '\0');
  if (!GetPrinterW(printer, 5, reinterpret_cast<LPBYTE>(&buffer[0]), needed, &needed)) return std::string();
  const PRINTER_INFO_5W* info = reinterpret_cast<const PRINTER_INFO_5W*>(buffer.data());
  return CommentSafe(info->pPortName, limit);
}

void OsVersion(DWORD* major, DWORD* minor) {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (GetVersionExW(&info)) {
    *major = info.dwMajorVersion;
    *minor = info.dwMinorVersion;
  } else {
    *major = 5;
    *minor = 0;
  }
}

// Writes `size` bytes that `fill` builds into a buffer of the PDEV's
// private heap: the size query first, the write after, the buffer freed.
template <typename Fill>
int WriteBuilt(PDEV* pdev, LONG size, Fill fill) {
  if (size < 0) return static_cast<int>(size);
  if (size == 0) return 0;
  BYTE* buffer = static_cast<BYTE*>(HeapAlloc(pdev->heap, HEAP_ZERO_MEMORY, static_cast<SIZE_T>(size)));
  if (buffer == nullptr) return -1;
  const LONG written = fill(buffer, static_cast<DWORD>(size));
  int result = written < 0 ? static_cast<int>(written) : 0;
  if (result == 0 && written > size) result = -1;
  if (result == 0) result = Write(pdev, buffer, static_cast<size_t>(written));
  HeapFree(pdev->heap, 0, buffer);
  return result;
}

// The job's ticket, made once at its first header: every header of the
// job carries the same bytes, and the ticket maker is not asked again.
int MakeJobTicket(PDEV* pdev, const BYTE* blob, DWORD blobSize) {
  if (pdev->jobTicketMade) return 0;
  const LONG need =
      JOB_MakeJobTicket(pdev->printer, pdev->devmode, pdev->second, pdev->model, blob, blobSize, nullptr, 0);
  if (need < 0) return static_cast<int>(need);
  if (need > 0) {
    BYTE* bytes = static_cast<BYTE*>(HeapAlloc(pdev->heap, HEAP_ZERO_MEMORY, static_cast<SIZE_T>(need)));
    if (bytes == nullptr) return -1;
    const LONG made = JOB_MakeJobTicket(pdev->printer, pdev->devmode, pdev->second, pdev->model, blob, blobSize,
                                        bytes, static_cast<DWORD>(need));
    if (made < 0 || made > need) {
      HeapFree(pdev->heap, 0, bytes);
      return made < 0 ? static_cast<int>(made) : -1;
    }
    pdev->jobTicket.data = bytes;
    pdev->jobTicket.size = static_cast<DWORD>(made);
  }
  pdev->jobTicketMade = 1;
  return 0;
}

int WriteJobHeader(PDEV* pdev, DWORD slot) {
  const BYTE* blob = pdev->blob5032.data;
  const DWORD blobSize = pdev->blob5032.data != nullptr ? pdev->blob5032.size : 0;
  // A direct-fax job whose fax data file is gone cannot be sent: it is
  // abandoned, though its header is still written.
  const bool directFax =
      GFX_GetSettingWord(pdev, GFX_FEATURE_JOB_TYPE) == kJobTypeFax && GFX_GetSettingWord(pdev, kFaxEnabled) != 0;
  if (directFax && !GFX_FaxFileOpens(pdev)) pdev->jobState.state |= JPS_ABORTED;
  int result = MakeJobTicket(pdev, blob, blobSize);
  if (result != 0) return result;
  const LONG size = JOB_GetPjlHeaderSizeForTicket(pdev->model, pdev->jobTicket.size);
  JOB_HEADER_REQUEST request{};
  request.devmode = pdev->devmode;
  request.second = pdev->second;
  request.documentName = pdev->layout.documentName;
  request.printer = pdev->printer;
  // Every job of this library goes through the job-control block of the
  // header.
  request.jobControl = 1;
  request.usePrebuiltTicket = TRUE;
  request.prebuiltTicket = pdev->jobTicket.data;
  request.prebuiltTicketBytes = pdev->jobTicket.size;
  // A fax job's header carries its destinations: the one of this job when
  // each destination gets a job of its own, else all of them.
  JOB_FAX_RANGE range{};
  const JOB_LAYOUT& layout = pdev->layout;
  if (layout.faxMode && pdev->faxSendList != nullptr && layout.faxDestinations > 0) {
    if (layout.faxPerDestination) {
      if (slot >= layout.faxDestinations) return -1;
      range.first = range.last = static_cast<WORD>(slot);
    } else {
      range.first = 0;
      range.last = static_cast<WORD>(layout.faxDestinations - 1);
    }
    range.list = pdev->faxSendList;
    request.faxRange = &range;
  }
  UTIL_GetUserName(request.userName, sizeof request.userName / sizeof request.userName[0]);
  // The header carries the identifier the monitor gives this job.
  char jobId[DOCMON_JOB_ID_BYTES] = {};
  if (GFX_RegisterDocMon(pdev, jobId)) {
    request.docMonitorFlag = 1;
    const size_t n = strnlen(jobId, sizeof request.docMonitorJobId - 1);
    std::memcpy(request.docMonitorJobId, jobId, n);
    request.docMonitorJobId[n] = 0;
  }
  result = WriteBuilt(pdev, size, [&](BYTE* out, DWORD capacity) {
    return JOB_WritePjlHeader(pdev->model, &request, blob, blobSize, out, capacity);
  });
  // A fax job's one-time file has been read into the header. A job per
  // fax destination reads it again for each further destination's header.
  const bool moreHeaders = layout.faxPerDestination && slot + 1 < layout.faxDestinations;
  if (directFax && result == 0 && !moreHeaders) GFX_DeleteOneTimeFile(pdev);
  return result;
}

// Slot `slot` of the header set handed over by the user-interface library,
// in place of a header built here. The set was checked when it came; a
// slot it does not hold fails the job rather than send a job without its
// header.
int WritePrebuiltHeader(PDEV* pdev, DWORD slot) {
  const BYTE* header = nullptr;
  DWORD length = 0;
  DWORD patch = 0;
  if (!JOB_GetHeaderSlot(pdev->headerSet, pdev->headerSetBytes, slot, &header, &length) ||
      !JOB_GetHeaderPatch(pdev->headerSet, pdev->headerSetBytes, slot, &patch)) {
    SetLastError(ERROR_INVALID_DATA);
    return -1;
  }
  if (length == 0) return 0;
  BYTE* bytes = static_cast<BYTE*>(HeapAlloc(pdev->heap, 0, length));
  if (bytes == nullptr) return -1;
  std::memcpy(bytes, header, length);
  int result = 0;
  if (pdev->layout.bookletCountInHeader && patch != 0) {
    // The booklet's sides are known only now that the whole document is
    // recorded.
    const LONG recorded = pdev->jobState.recordedPages;
    const LONG sides = recorded > 0 ? OVL_BookletSideCount(0, recorded - 1, pdev->layout.firstPageAlone) : 0;
    if (sides < 0 || sides > 0xFFFF || !JOB_PatchBookletAttr(pdev->model, static_cast<WORD>(sides), patch, bytes, length))
      result = -1;
  }
  if (result == 0) result = Write(pdev, bytes, length);
  HeapFree(pdev->heap, 0, bytes);
  return result;
}

// The job information block in pieces of at most kJobInfoPiece bytes, each
// written as soon as it is built.
constexpr DWORD kJobInfoPiece = 513;

int WriteJobInfo(PDEV* pdev) {
  if (pdev->jobInfo == nullptr) return -1;
  BYTE* piece = static_cast<BYTE*>(HeapAlloc(pdev->heap, 0, kJobInfoPiece));
  if (piece == nullptr) return -1;
  int result = 0;
  BOOL more = FALSE;
  do {
    WORD status = 0;
    const DWORD n = JOB_JobInfoWrite(pdev->jobInfo, piece, kJobInfoPiece, &more, &status);
    // A line longer than a whole piece would never be written.
    if (n == 0 && more) result = -1;
    if (result == 0) result = Write(pdev, piece, n);
  } while (result == 0 && more);
  HeapFree(pdev->heap, 0, piece);
  return result;
}

int WriteJobTrailer(PDEV* pdev) {
  if (pdev->layout.jobInfoAtEnd) {
    int result = WriteBuilt(pdev, JOB_GetUelSize(), [](BYTE* out, DWORD capacity) { return JOB_WriteUel(out, capacity); });
    if (result != 0) return result;
    if ((result = WriteJobInfo(pdev)) != 0) return result;
    return WriteBuilt(pdev, JOB_GetEojSize(pdev->model),
                      [&](BYTE* out, DWORD capacity) { return JOB_WriteEoj(pdev->model, out, capacity); });
  }
  return WriteBuilt(pdev, JOB_GetTrailerSize(pdev->model),
                    [&](BYTE* out, DWORD capacity) { return JOB_WriteTrailer(pdev->model, out, capacity); });
}

}  // namespace

extern "C" {

int GFX_FormatStreamHeader(DWORD version, DWORD osMajor, DWORD osMinor, char* out, DWORD capacity) {
  if (out == nullptr) return -1;
  const DWORD v = GFX_PclXlVersion(version);
  char text[160];
  const int first = std::snprintf(text, sizeof text, ") HP-PCL XL;2;1;QZVKL2-%d.%d.%d,",
                                  static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                                  static_cast<int>(v & 0xFF));
  if (first < 0) return -1;
  const int second = std::snprintf(text + first, sizeof text - static_cast<size_t>(first), "%s%x.%x,%s%d.%d.%d.%d%c",
                                   "WINNT-", static_cast<unsigned>(osMajor), static_cast<unsigned>(osMinor),
                                   "VKL2DRV-", 2, 7, 2, 1, 10);
  if (second < 0) return -1;
  const size_t n = static_cast<size_t>(first) + static_cast<size_t>(second);
  if (n >= sizeof text || n > capacity) return -1;
  std::memcpy(out, text, n);
  return static_cast<int>(n);
}

int GFX_WriteStreamHeader(PDEV* pdev) {
  if (pdev == nullptr || pdev->stream == nullptr) return -1;
  DWORD major = 0;
  DWORD minor = 0;
  OsVersion(&major, &minor);
  char text[160];
  const int n = GFX_FormatStreamHeader(GFX_GetSettingLong(pdev, GFX_FEATURE_XL_VERSION), major, minor, text,
                                       sizeof text);
  if (n < 0) return -1;
  return Write(pdev, text, static_cast<size_t>(n));
}

int GFX_WriteSessionStart(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  if (pdev->layout.formOverlayCreate) return 0;
  return OVL_WriteSessionStart(pdev);
}

int GFX_WriteSessionEnd(PDEV* pdev) { return OVL_WriteSessionEnd(pdev); }

int GFX_WriteVersionComments(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  int result = GFX_TraceComment(pdev, "", GFX_TRACE_STAMP);
  // Which description and which system the job was made with; without the
  // description's path only the time stamp comment is written.
  LPWSTR path = DDD_GetDataFilePath(pdev->printer);
  if (path == nullptr) return result;
  const WCHAR* name = path;
  for (const WCHAR* c = path; *c != 0; ++c) {
    if (*c == u'\\') name = c + 1;
  }
  const DDD_READER* mainReader = pdev->mainReader != nullptr ? pdev->mainReader
                                 : pdev->model != nullptr     ? pdev->model->mainReader
                                                              : nullptr;
  const DDD_READER* linkedReader = pdev->linkedReader != nullptr ? pdev->linkedReader
                                   : pdev->model != nullptr       ? pdev->model->linkedReader
                                                                  : nullptr;
  OSVERSIONINFOW os{};
  os.dwOSVersionInfoSize = sizeof os;
  if (!GetVersionExW(&os)) {
    os.dwMajorVersion = 5;
    os.dwMinorVersion = 0;
  }
  const std::string file = CommentSafe(name, kCommentPart);
  const std::string csd = CommentSafe(os.szCSDVersion, kCommentPart);
  UTIL_Free(path);
  char text[2 * kCommentPart + 160];
  std::snprintf(text, sizeof text, "[%s:%lx:%lx][%lx:%lx:%lx:%lx:%s][%lx]", file.c_str(),
                static_cast<unsigned long>(mainReader != nullptr ? mainReader->packedVersion : 0),
                static_cast<unsigned long>(linkedReader != nullptr ? linkedReader->packedVersion : 0),
                static_cast<unsigned long>(os.dwMajorVersion), static_cast<unsigned long>(os.dwMinorVersion),
                static_cast<unsigned long>(os.dwBuildNumber), static_cast<unsigned long>(os.dwPlatformId), csd.c_str(),
                static_cast<unsigned long>(GFX_PclXlVersion(GFX_GetSettingLong(pdev, GFX_FEATURE_XL_VERSION))));
  result |= GFX_TraceComment(pdev, text, GFX_TRACE_ELAPSED);
  result |= GFX_TraceComment(pdev, "[PF02070301][DRV-x64]", GFX_TRACE_ELAPSED);
  return result;
}

int GFX_TraceComment(PDEV* pdev, const char* text, DWORD flags) {
  if (pdev == nullptr) return -1;
  if (flags & GFX_TRACE_START_TIME) pdev->jobState.startTick = GetTickCount();
  if (text == nullptr) return 0;
  std::string comment = "\"";
  if (flags & GFX_TRACE_STAMP) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "[%04d,%02d/%02d,%02d:%02d:%02d]", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond);
    comment += stamp;
    // The part holds at most 261 bytes: a long document name is cut so
    // that the port name and the brackets always stand whole.
    constexpr size_t kBrackets = 4;
    const std::string port = PortName(pdev, kCommentPart - kBrackets);
    const std::string document = CommentSafe(pdev->layout.documentName, kCommentPart - kBrackets - port.size());
    comment += "[" + document + "][" + port + "]";
  }
  if (flags & GFX_TRACE_ELAPSED) {
    char elapsed[32];
    std::snprintf(elapsed, sizeof elapsed, "[%ldms]", static_cast<long>(GetTickCount() - pdev->jobState.startTick));
    comment += elapsed;
  }
  std::string body(text);
  if (body.size() > kCommentPart) body.resize(kCommentPart);
  comment += body;
  comment += "\"";
  return XL_Comment(pdev, comment.c_str());
}

int GFX_TraceEvent(PDEV* pdev, DWORD number) {
  const char* text = nullptr;
  switch (number) {
    case GFX_EVENT_START_PAGE: text = "StartPage"; break;
    case GFX_EVENT_END_PHYSICAL: text = "EndPage of Physical"; break;
    case GFX_EVENT_END_LOGICAL: text = "EndPage of Logical"; break;
    case GFX_EVENT_END_JOB: text = "EndJob"; break;
    case GFX_EVENT_END_WITHOUT_END_PAGE: text = "EndJob without EndPage"; break;
    case GFX_EVENT_END_WITH_LEFT_NUP: text = "EndJob with left Nup"; break;
    case GFX_EVENT_SKIP_BACKFACE: text = "skip backface of duplex"; break;
    default: return -1;
  }
  return GFX_TraceComment(pdev, text, GFX_TRACE_ELAPSED);
}

int GFX_WritePjlEnvelope(PDEV* pdev, int header, DWORD slot) {
  if (pdev == nullptr || pdev->stream == nullptr) return -1;
  if (!header) return WriteJobTrailer(pdev);
  if (pdev->headerSet != nullptr) return WritePrebuiltHeader(pdev, slot);
  return WriteJobHeader(pdev, slot);
}

int GFX_CreateJobInfo(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  if (pdev->jobInfo == nullptr) pdev->jobInfo = JOB_JobInfoCreate(100, 100);
  if (pdev->jobInfo == nullptr) return -1;
  JOB_JobInfoSetCrLf(pdev->jobInfo, FALSE);
  return 0;
}

int GFX_AddPageInfo(PDEV* pdev, BOOL custom) {
  if (pdev == nullptr) return -1;
  JOB_INFO* info = pdev->jobInfo;
  // Without a builder the device wants no information block.
  if (info == nullptr) return 0;
  // A form-overlay job describes its first page only.
  if (pdev->layout.formOverlayCreate && JOB_ArrayCount(&info->pages) > 0) return 0;
  if (JOB_ArrayAppend(&info->pages) == 0) return -1;
  JOB_PAGE_INFO* page = static_cast<JOB_PAGE_INFO*>(JOB_ArrayCurrent(&info->pages));
  if (page == nullptr) return -1;
  LONG* f = info->setFlags;
  f[JOB_INFO_PAGEINFO] = 1;

  const SHEET_PAPER& paper = pdev->sheet.sheetPaper;
  const int shorter = paper.width < paper.length ? paper.width : paper.length;
  const int longer = paper.width < paper.length ? paper.length : paper.width;
  // At most 15 characters: the longest sheet sides fit.
  char size[48];
  std::snprintf(size, sizeof size, "%s%d.%dX%d.%d", custom ? "*" : "", shorter / 10, shorter % 10, longer / 10,
                longer % 10);
  const size_t n = std::min(std::strlen(size), sizeof page->sizeName - 1);
  std::memcpy(page->sizeName, size, n);
  page->sizeName[n] = '\0';
  f[JOB_INFO_PAGE_SIZE] = 1;

  if (pdev->jobState.jobInfoColorMode == 0) {
    page->mode = JOB_PAGE_MODE_EMPTY;
  } else if (pdev->layout.colorMode == 2) {
    page->mode = JOB_PAGE_MODE_COLOR;
  } else if (pdev->layout.colorMode == 1) {
    page->mode = JOB_PAGE_MODE_MONOCHROME;
  } else {
    page->mode = pdev->jobState.colorClass == PAGE_COLOR_COLOUR ? JOB_PAGE_MODE_COLOR : JOB_PAGE_MODE_MONOCHROME;
  }
  f[JOB_INFO_PAGE_MODE] = 1;
  // The colours the device's detection counted on the side so far (a side
  // written as it is drawn gets its count at its end).
  page->colors = pdev->layout.deviceColorDetection && page->mode == JOB_PAGE_MODE_COLOR
                     ? GFX_PageColourCount(&pdev->jobState.colorTable)
                     : 0;
  f[JOB_INFO_PAGE_COLORS] = 1;

  DEVMODEW dm;
  std::memcpy(&dm, pdev->devmode, sizeof dm);
  const SHORT tray = pdev->jobState.sideTray != 0 ? pdev->jobState.sideTray : dm.dmDefaultSource;
  switch (tray) {
    case 7: page->inputTray = 0; break;
    case 1: case 272: page->inputTray = 1; break;
    case 3: case 271: page->inputTray = 2; break;
    case 2: case 261: page->inputTray = 3; break;
    case 257: case 262: page->inputTray = 4; break;
    case 4: case 260: page->inputTray = 5; break;
    case 265: page->inputTray = 201; break;
    case 266: page->inputTray = 202; break;
    case 267: page->inputTray = 203; break;
    default: page->inputTray = 32768; break;
  }
  f[JOB_INFO_PAGE_INTRAY] = 1;

  if (pdev->layout.booklet) {
    page->duplex = 2;
  } else {
    page->duplex = pdev->sheet.duplexKind == 1 ? 2 : pdev->sheet.duplexKind == 2 ? 1 : 0;
  }
  f[JOB_INFO_PAGE_DUPLEX] = 1;
  return 0;
}

int GFX_SetJobTotals(PDEV* pdev) {
  if (pdev == nullptr || pdev->jobInfo == nullptr) return -1;
  JOB_INFO* info = pdev->jobInfo;
  const JOB_LAYOUT& layout = pdev->layout;
  const JOB_PAGE_STATE& js = pdev->jobState;
  LONG* f = info->setFlags;

  const DWORD v = GFX_PclXlVersion(layout.pclXlVersion);
  char version[32];
  std::snprintf(version, sizeof version, "%d.%d.%d", static_cast<int>((v >> 16) & 0xFF),
                static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF));
  JOB_JobInfoSetPdl(info, 3, version);

  const bool faxPages = layout.faxMode && !layout.faxCoverOnly;
  JOB_JobInfoSetJobType(info, layout.formOverlayCreate ? 3 : (faxPages || layout.jobKind == 4) ? 1 : 0);
  if (layout.faxMode && layout.faxStored) {
    info->storedJobType = 3;
  } else {
    info->storedJobType = layout.jobKind == 1 ? 1 : layout.jobKind == 2 ? 2 : layout.jobKind == 3 ? 5 : 0;
  }
  f[JOB_INFO_STOREDJOBTYPE] = 1;

  const LONG copies = layout.copies != 0 ? layout.copies : 1;
  if (layout.driverCollation) {
    info->jobCopies = 1;
    info->pageCopies = 1;
  } else if (layout.collate || layout.jobKind == 2) {
    info->jobCopies = copies;
    info->pageCopies = 1;
  } else {
    info->jobCopies = 1;
    info->pageCopies = copies;
  }
  f[JOB_INFO_JOBCOPIES] = f[JOB_INFO_PAGECOPIES] = 1;

  if (layout.booklet || pdev->sheet.duplexKind == 1) {
    info->duplexType = 2;
  } else {
    info->duplexType = pdev->sheet.duplexKind == 2 ? 1 : 0;
  }
  f[JOB_INFO_DUPLEXTYPE] = 1;
  info->pagesPerSheet = pdev->sheet.nUp != 0 ? pdev->sheet.nUp : 1;
  f[JOB_INFO_NUP] = 1;
  const LONG tiles = layout.poster ? static_cast<LONG>(layout.posterAcross) * layout.posterDown : 1;
  info->poster = tiles > 0 ? tiles : 1;
  f[JOB_INFO_POSTER] = 1;

  if (!layout.booklet) {
    info->bookletType = 0;
    info->bookletThreshold = 1;
  } else if (layout.bookletMode == 0 || (layout.bookletMode == 1 && layout.bookletSheets <= 0)) {
    // An even split without a sheet limit leaves the document one
    // booklet: the job says so (a divided booklet without its threshold
    // would not be named at all).
    info->bookletType = 1;
    info->bookletThreshold = 1;
  } else {
    info->bookletType = layout.bookletMode == 1 ? 2 : 3;
    info->bookletThreshold = layout.bookletSheets;
  }
  f[JOB_INFO_BOOKLET] = 1;
  info->pageOrder = layout.reverseOrder ? 1 : 0;
  f[JOB_INFO_PAGEORDER] = 1;
  info->slipSheet = layout.printMode == 1 || layout.printMode == 2 ? layout.printMode : 0;
  f[JOB_INFO_SLIPSHEET] = 1;
  info->tonerSave = layout.tonerSave == 1 ? 1 : 0;
  f[JOB_INFO_TONERSAVE] = 1;

  info->logicalPages = js.documentPages;
  f[JOB_INFO_LOGICALPAGES] = 1;
  const DWORD sheets = js.sheets;
  const DWORD count = static_cast<DWORD>(copies);
  if (layout.booklet) {
    info->estimatedSheets = count * ((static_cast<DWORD>(js.sidesEnded) + 3) / 4);
  } else if (layout.poster) {
    info->estimatedSheets = sheets * count * static_cast<DWORD>(info->poster);
  } else if (layout.formOverlayCreate) {
    info->estimatedSheets = 0;
  } else if (faxPages && layout.faxCoverKind != 0) {
    info->estimatedSheets = sheets + 1;  // the cover sheet
  } else {
    info->estimatedSheets = sheets * count;
  }
  f[JOB_INFO_ESTIMATEDSHEETS] = 1;
  info->passThrough = GFX_GetSettingWord(pdev, GFX_FEATURE_PT_COMMENT) != 0 ? 1 : 0;
  f[JOB_INFO_PASSTHROUGH] = 1;
  return 0;
}

void GFX_FreeJobEnvelope(PDEV* pdev) {
  if (pdev == nullptr) return;
  JOB_JobInfoDestroy(pdev->jobInfo);
  pdev->jobInfo = nullptr;
  if (pdev->jobTicket.data != nullptr && pdev->heap != nullptr) HeapFree(pdev->heap, 0, pdev->jobTicket.data);
  pdev->jobTicket.data = nullptr;
  pdev->jobTicket.size = 0;
  pdev->jobTicketMade = 0;
}

int GFX_BeginJobOutput(PDEV* pdev, DWORD slot) {
  if (pdev == nullptr) return -1;
  const bool formCreate = pdev->layout.formOverlayCreate != 0;
  int result = GFX_CreateJobInfo(pdev);
  if (result != 0) return result;
  if (!formCreate && (result = GFX_WritePjlEnvelope(pdev, 1, slot)) != 0) return result;
  if ((result = GFX_WriteStreamHeader(pdev)) != 0) return result;
  if ((result = GFX_WriteSessionStart(pdev)) != 0) return result;
  if (!formCreate && (result = GFX_WriteVersionComments(pdev)) != 0) return result;
  if (GFX_GetSettingWord(pdev, GFX_FEATURE_PT_COMMENT) != 0) result = XL_Comment(pdev, "QZPT=01");
  return result;
}

int GFX_EndJobOutput(PDEV* pdev) {
  if (pdev == nullptr) return -1;
  int result = GFX_TraceComment(pdev, "EndJob", GFX_TRACE_ELAPSED);
  result |= GFX_WriteSessionEnd(pdev);
  result |= GFX_SetJobTotals(pdev);
  if (!pdev->layout.formOverlayCreate) result |= GFX_WritePjlEnvelope(pdev, 0, 0);
  return result;
}

}  // extern "C"
