// The trace log: its settings, its file and the entry and exit lines.
//
// The state is one set per copy of the core (the user-interface library and
// the graphics library each carry one) and is used without a lock, as the
// lines of concurrent callers may interleave anyway.
#include "core/trace.h"

#include <cstdarg>
#include <cstring>

#include "core/admin_settings.h"
#include "core/util.h"
#include "trace_internal.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/ini.h"
#include "win/locale.h"
#include "win/sysinfo.h"

namespace {

constexpr const WCHAR* kSettingsFileName = u"pcldrv.cfg";
constexpr const WCHAR* kSection = u"LOG";
constexpr const WCHAR* kFlagsKey = u"Log";
constexpr const WCHAR* kIdPrefix = u"LOGOUT.DDMID=";
constexpr const WCHAR* kUiFileName = u"DDI_PRNUI_TRACE_LOG.txt";
constexpr const WCHAR* kGraphicsFileName = u"DDI_UM_TRACE_LOG.txt";
constexpr DWORD kKeyValueChars = 261;  // the "Log" value: at most 260 characters
constexpr int kFormatChars = 1024;     // what the platform's formatter writes at most
constexpr int kPrintfLimit = 513;      // longest line of UTIL_TracePrintf

struct TraceState {
  bool settingsRead = false;
  DWORD flags = 0;
  DM_FEATURE_ID ids[UTIL_TRACE_MAX_IDS] = {};
  DWORD idCount = 0;
  WCHAR path[MAX_PATH + 1] = {};
  HANDLE file = nullptr;
  WORD uses = 0;
  int library = UTIL_TRACE_LIBRARY_UI;
};

TraceState g_trace;

void EnsureSettings() {
  if (!g_trace.settingsRead) UTIL_ReadTraceSettings();
}

bool FlagsSet(DWORD bits) { return (g_trace.flags & bits) == bits; }

// Writes `chars` characters of `line` and one line feed, converted to the
// system code page, at the end of the trace file (or to the debugger
// output). The caller has checked the length.
int WriteLine(LPCWSTR line, int chars) {
  if (g_trace.flags & UTIL_TRACE_DEBUGGER) {
    WCHAR out[UTIL_TRACE_LINE_LIMIT + 2];
    std::memcpy(out, line, static_cast<size_t>(chars) * sizeof(WCHAR));
    out[chars] = u'\n';
    out[chars + 1] = 0;
    OutputDebugStringW(out);
    return 1;
  }
  // Two bytes per character covers every double-byte code page.
  char bytes[2 * (UTIL_TRACE_LINE_LIMIT + 1) + 1];
  int n = 0;
  if (chars > 0) {
    n = WideCharToMultiByte(CP_ACP, 0, line, chars, bytes, static_cast<int>(sizeof(bytes)) - 1, nullptr, nullptr);
    if (n <= 0) return 0;
  }
  bytes[n++] = '\n';

  const bool wasOpen = g_trace.file != nullptr;
  if (!wasOpen && (!UTIL_OpenTraceFile() || g_trace.file == nullptr)) return 0;
  int result = 0;
  DWORD written = 0;
  if (SetFilePointer(g_trace.file, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER &&
      WriteFile(g_trace.file, bytes, static_cast<DWORD>(n), &written, nullptr) && written == static_cast<DWORD>(n)) {
    result = 1;
  }
  // A line written outside a dump reaches the disk alone.
  if (!wasOpen && !UTIL_CloseTraceFile()) result = 0;
  return result;
}

// Formats into `out` (kFormatChars characters); the length, or -1 when the
// formatter gave nothing usable.
int Format(WCHAR* out, LPCWSTR format, va_list args) {
  out[0] = 0;
  const int n = wvsprintfW(out, format, args);
  if (n < 0) return -1;
  return lstrlenW(out);
}

}  // namespace

namespace core_trace {

void ResetState() {
  if (g_trace.file) CloseHandle(g_trace.file);
  g_trace = TraceState();
}

bool IsMaskedFeature(DM_FEATURE_ID id) {
  switch (id) {
    case 1858:  // scrambled texts of the device mode and the second buffer
    case 5130:  // the pass code as the device takes it
    case 5159:
    case 5160:
    case 5161:
    case 5175:
    case 5181:
    case 5182:
    case 5185:
      return true;
    default:
      return false;
  }
}

}  // namespace core_trace

extern "C" {

void UTIL_SetTraceLibrary(int library) {
  core_trace::LastErrorKeeper keepLastError;
  if (library != UTIL_TRACE_LIBRARY_UI && library != UTIL_TRACE_LIBRARY_GRAPHICS) return;
  g_trace.library = library;
  g_trace.path[0] = 0;
}

int UTIL_InitTraceLog(void) {
  core_trace::LastErrorKeeper keepLastError;
  UTIL_ReadTraceSettings();
  return 1;
}

LPWSTR UTIL_GetTraceSettingsPath(void) {
  core_trace::LastErrorKeeper keepLastError;
  WCHAR folder[MAX_PATH + 1] = {};
  if (!UTIL_GetModuleFolder(folder, sizeof(folder))) return nullptr;
  const int folderChars = lstrlenW(folder);
  const int nameChars = lstrlenW(kSettingsFileName);
  LPWSTR path = static_cast<LPWSTR>(GlobalAlloc(GPTR, (folderChars + nameChars + 1) * sizeof(WCHAR)));
  if (!path) return nullptr;
  std::memcpy(path, folder, folderChars * sizeof(WCHAR));
  std::memcpy(path + folderChars, kSettingsFileName, (nameChars + 1) * sizeof(WCHAR));
  return path;
}

int UTIL_ReadTraceSettings(void) {
  core_trace::LastErrorKeeper keepLastError;
  LPWSTR path = UTIL_GetTraceSettingsPath();
  if (!path) return 0;
  WCHAR value[kKeyValueChars] = {};
  const DWORD chars = GetPrivateProfileStringW(kSection, kFlagsKey, u"", value, kKeyValueChars, path);
  UTIL_Free(path);
  g_trace.settingsRead = true;
  DWORD flags = 0;
  if (chars == 0 || chars > UTIL_TRACE_LOG_VALUE_LIMIT || !UTIL_ParseNumber(value, &flags)) {
    g_trace.flags = 0;
    g_trace.idCount = 0;
    return 0;
  }
  g_trace.flags = flags;
  return UTIL_ReadTraceIdList();
}

int UTIL_ReadTraceIdList(void) {
  core_trace::LastErrorKeeper keepLastError;
  g_trace.idCount = 0;
  LPWSTR path = UTIL_GetTraceSettingsPath();
  if (!path) return 0;
  LPWSTR section = POL_ReadSection(path, kSection);
  UTIL_Free(path);
  if (!section) return 0;
  DWORD start = 1;
  for (DWORD lines = 0; lines < UTIL_TRACE_MAX_IDS; ++lines) {
    LPWSTR text = nullptr;
    const DWORD position = POL_FindKeyLine(start, FALSE, section, kIdPrefix, &text);
    if (position == 0) break;
    start = position + 1;
    DWORD id = 0;
    // A value that is not a number, or too large for a feature ID, names
    // nothing to dump.
    const bool parsed = UTIL_ParseNumber(text, &id) && id <= 0xFFFF;
    GlobalFree(text);
    if (!parsed) continue;
    bool known = false;
    for (DWORD i = 0; i < g_trace.idCount && !known; ++i) known = g_trace.ids[i] == id;
    if (!known) g_trace.ids[g_trace.idCount++] = static_cast<DM_FEATURE_ID>(id);
  }
  GlobalFree(section);
  return 1;
}

BOOL UTIL_TraceIsOn(void) {
  core_trace::LastErrorKeeper keepLastError;
  EnsureSettings();
  return (g_trace.flags & UTIL_TRACE_ON) ? TRUE : FALSE;
}

DWORD UTIL_GetTraceFlags(void) {
  core_trace::LastErrorKeeper keepLastError;
  EnsureSettings();
  return g_trace.flags;
}

DWORD UTIL_GetTraceIdList(DM_FEATURE_ID* ids, DWORD capacity) {
  core_trace::LastErrorKeeper keepLastError;
  EnsureSettings();
  if (ids) {
    for (DWORD i = 0; i < g_trace.idCount && i < capacity; ++i) ids[i] = g_trace.ids[i];
  }
  return g_trace.idCount;
}

int UTIL_SetTraceFilePath(LPCWSTR name) {
  core_trace::LastErrorKeeper keepLastError;
  if (!name) return 0;
  WCHAR folder[MAX_PATH + 1] = {};
  if (!UTIL_MakeTraceFolder(folder)) return 0;
  const int folderChars = lstrlenW(folder);
  const int nameChars = lstrlenW(name);
  if (folderChars + 1 + nameChars > MAX_PATH) return 0;
  std::memcpy(g_trace.path, folder, folderChars * sizeof(WCHAR));
  g_trace.path[folderChars] = u'\\';
  std::memcpy(g_trace.path + folderChars + 1, name, (nameChars + 1) * sizeof(WCHAR));
  return 1;
}

LPCWSTR UTIL_GetTraceFilePath(void) { return g_trace.path; }

HANDLE UTIL_OpenTraceFileHandle(LPCWSTR path) {
  if (!path || !path[0]) return INVALID_HANDLE_VALUE;
  return CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

int UTIL_OpenTraceFile(void) {
  core_trace::LastErrorKeeper keepLastError;
  if (!UTIL_TraceIsOn() || (g_trace.flags & UTIL_TRACE_DEBUGGER)) return 1;
  if (!g_trace.path[0] &&
      !UTIL_SetTraceFilePath(g_trace.library == UTIL_TRACE_LIBRARY_GRAPHICS ? kGraphicsFileName : kUiFileName)) {
    return 0;
  }
  if (g_trace.file) {
    if (g_trace.uses < 0xFFFF) ++g_trace.uses;
    return 1;
  }
  HANDLE file = UTIL_OpenTraceFileHandle(g_trace.path);
  if (file == INVALID_HANDLE_VALUE) return 0;
  g_trace.file = file;
  g_trace.uses = 1;
  return 1;
}

int UTIL_CloseTraceFile(void) {
  core_trace::LastErrorKeeper keepLastError;
  if (!g_trace.file) return 1;
  if (g_trace.uses > 1) {
    --g_trace.uses;
    return 1;
  }
  const BOOL closed = CloseHandle(g_trace.file);
  g_trace.file = nullptr;
  g_trace.uses = 0;
  return closed ? 1 : 0;
}

int UTIL_TraceWrite(LPCWSTR line) {
  core_trace::LastErrorKeeper keepLastError;
  if (!line) return 0;
  const int chars = UTIL_WideLengthBounded(line, UTIL_TRACE_LINE_LIMIT);
  if (chars >= UTIL_TRACE_LINE_LIMIT) return 0;
  return WriteLine(line, chars);
}

int UTIL_TracePrintf(LPCWSTR format, ...) {
  core_trace::LastErrorKeeper keepLastError;
  if (!format) return 0;
  if (!UTIL_TraceIsOn()) return 1;
  WCHAR text[kFormatChars + 1];
  va_list args;
  va_start(args, format);
  const int n = Format(text, format, args);
  va_end(args);
  if (n < 0 || n > kPrintfLimit) return 0;
  return UTIL_TraceWrite(text);
}

int UTIL_TraceIn(LPCWSTR name) {
  core_trace::LastErrorKeeper keepLastError;
  if (!name) return 0;
  if (!UTIL_TraceIsOn() || !FlagsSet(UTIL_TRACE_ENTRY_EXIT)) return 1;
  const int chars = UTIL_WideLengthBounded(name, UTIL_TRACE_MESSAGE_LIMIT + 1);
  if (chars > UTIL_TRACE_MESSAGE_LIMIT) return 0;
  WCHAR line[UTIL_TRACE_LINE_LIMIT];
  std::memcpy(line, u"IN <<", 5 * sizeof(WCHAR));
  std::memcpy(line + 5, name, chars * sizeof(WCHAR));
  line[5 + chars] = 0;
  return UTIL_TraceWrite(line);
}

int UTIL_TraceOut(LPCWSTR format, ...) {
  core_trace::LastErrorKeeper keepLastError;
  if (!format) return 0;
  if (!UTIL_TraceIsOn() || !FlagsSet(UTIL_TRACE_ENTRY_EXIT)) return 1;
  WCHAR message[kFormatChars + 1];
  va_list args;
  va_start(args, format);
  const int n = Format(message, format, args);
  va_end(args);
  if (n < 0 || n > UTIL_TRACE_MESSAGE_LIMIT) return 0;
  // "OUT>>", the message and a line feed of its own, so that an empty line
  // follows in the file. The longest message makes a line one character
  // past the general limit; it is written all the same.
  WCHAR line[UTIL_TRACE_LINE_LIMIT + 1];
  std::memcpy(line, u"OUT>>", 5 * sizeof(WCHAR));
  std::memcpy(line + 5, message, n * sizeof(WCHAR));
  line[5 + n] = u'\n';
  line[6 + n] = 0;
  return WriteLine(line, 6 + n);
}

}  // extern "C"
