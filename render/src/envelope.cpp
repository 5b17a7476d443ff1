// The envelope of a job's output: PJL header, PCL XL stream header, session
// and version comments at the start; session end and trailer at the end;
// the event comments with their time stamps in between.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/job_header.h"
#include "core/util.h"
#include "render/compose.h"
#include "render/job_flow.h"
#include "render/output_stream.h"
#include "render/pdev.h"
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
  for (char c : converted) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u == 0) break;
    if (u < 0x20 || u == 0x7F || c == '"') continue;
    if (out.size() >= limit) break;
    out.push_back(c);
  }
  return out;
}

std::string PortName(PDEV* pdev) {
  HANDLE printer = pdev->layout.spooler != nullptr ? pdev->layout.spooler : pdev->printer;
  if (printer == nullptr) return std::string();
  DWORD needed = 0;
  GetPrinterW(printer, 5, nullptr, 0, &needed);
  if (needed == 0 || needed > 0x100000) return std::string();
  std::string buffer(needed, '\0');
  if (!GetPrinterW(printer, 5, reinterpret_cast<LPBYTE>(&buffer[0]), needed, &needed)) return std::string();
  const PRINTER_INFO_5W* info = reinterpret_cast<const PRINTER_INFO_5W*>(buffer.data());
  return CommentSafe(info->pPortName, kCommentPart);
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

int WriteJobHeader(PDEV* pdev) {
  const BYTE* blob = pdev->blob5032.data;
  const DWORD blobSize = pdev->blob5032.data != nullptr ? pdev->blob5032.size : 0;
  const LONG size = JOB_GetPjlHeaderSize(pdev->printer, pdev->devmode, pdev->second, pdev->model, blob, blobSize);
  JOB_HEADER_REQUEST request{};
  request.devmode = pdev->devmode;
  request.second = pdev->second;
  request.documentName = pdev->layout.documentName;
  request.printer = pdev->printer;
  UTIL_GetUserName(request.userName, sizeof request.userName / sizeof request.userName[0]);
  return WriteBuilt(pdev, size, [&](BYTE* out, DWORD capacity) {
    return JOB_WritePjlHeader(pdev->model, &request, blob, blobSize, out, capacity);
  });
}

int WriteJobTrailer(PDEV* pdev) {
  if (pdev->layout.jobInfoAtEnd) {
    // The job information block goes between the two; its builder is not
    // part of this library yet, so the end-of-job line follows at once.
    int result = WriteBuilt(pdev, JOB_GetUelSize(), [](BYTE* out, DWORD capacity) { return JOB_WriteUel(out, capacity); });
    if (result != 0) return result;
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
  // The description file's name and versions are not at hand here: the
  // time stamp comment alone, as when the data file path cannot be had.
  return GFX_TraceComment(pdev, "", GFX_TRACE_STAMP);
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
    std::string names = "[" + CommentSafe(pdev->layout.documentName, kCommentPart) + "]";
    names += "[" + PortName(pdev) + "]";
    if (names.size() > kCommentPart) names.resize(kCommentPart);
    comment += names;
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
  if (pdev->headerSet != nullptr) {
    // A prebuilt header set handed over by the user-interface library: its
    // slots are not read by this library yet.
    (void)slot;
    SetLastError(ERROR_NOT_SUPPORTED);
    return -1;
  }
  return WriteJobHeader(pdev);
}

int GFX_BeginJobOutput(PDEV* pdev, DWORD slot) {
  if (pdev == nullptr) return -1;
  const bool formCreate = pdev->layout.formOverlayCreate != 0;
  int result = 0;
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
  if (!pdev->layout.formOverlayCreate) result |= GFX_WritePjlEnvelope(pdev, 0, 0);
  return result;
}

}  // extern "C"
