// The document monitor client library: where it is configured, binding its
// entry points, the use count, and registering one job request with it.
#include <cstring>

#include "core/docmon.h"
#include "win/error.h"
#include "win/file.h"
#include "win/locale.h"
#include "win/module.h"
#include "win/registry.h"
#include "win/time.h"
#include "win/version.h"

namespace {

// The bound library. One copy per driver library that holds this code; the
// loader shares the client library itself between them.
struct Client {
  HMODULE library = nullptr;
  DWORD uses = 0;
  JDM_INITIALIZE initialize = nullptr;
  JDM_UNINITIALIZE uninitialize = nullptr;
  JDM_CREATE_ID createClientId = nullptr;
  JDM_CREATE_ID createJobId = nullptr;
  JDM_SET_DATA setData = nullptr;
  JDM_SET_DATA setDataEx = nullptr;  // optional
  JDM_EXEC exec = nullptr;
};
Client g_client;

// Every entry point a complete client has; a client that lacks one is not
// taken, even where this driver does not call it.
const char* const kRequired[] = {
    "JdmSetGroupStyle",       "JdmCreateJobId",        "JdmSetJobId",         "JdmUnInitializeDocMon",
    "JdmInitializeDocMon",    "JdmSetDestinationCount", "JdmSetPortName",     "JdmSetFriendlyName",
    "JdmSetParamStyle",       "JdmCreateClientId",     "JdmExecDocMon",       "JdmExecDocMonPreferences",
    "JdmSetJobDestinations",  "JdmSetJdmData",
};

template <typename F>
F Bind(HMODULE library, const char* name) {
  return reinterpret_cast<F>(GetProcAddress(library, name));
}

void Put32(BYTE* p, DWORD v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}
DWORD Get32(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
         (static_cast<DWORD>(p[3]) << 24);
}
void PutPointer(BYTE* p, const void* pointer) {
  const uint64_t v = reinterpret_cast<uintptr_t>(pointer);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}
const BYTE* GetPointer(const BYTE* p) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return reinterpret_cast<const BYTE*>(static_cast<uintptr_t>(v));
}
void PutText(BYTE* p, const char* text, size_t room) {
  if (text == nullptr) return;
  const size_t n = strnlen(text, room - 1);
  std::memcpy(p, text, n);
}

// An ANSI path as wide text; false when it does not convert.
bool Widen(const char* text, WCHAR* out, int outChars) {
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, out, outChars);
  return n > 0;
}

// An absolute path with a drive letter ("C:\..."): the only form of the API
// library's name that is loaded, so that no search path can supply another
// file of that name.
bool IsAbsolutePath(const char* path) {
  const char c = path[0];
  return ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && path[1] == ':' && path[2] == '\\' && path[3] != 0;
}

// A REG_SZ value of at most `room` bytes, terminated.
bool ReadText(HKEY key, const char* name, char* out, DWORD room) {
  DWORD type = 0;
  DWORD size = room;
  std::memset(out, 0, room);
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(out), &size) != ERROR_SUCCESS) {
    return false;
  }
  if (type != REG_SZ && type != REG_EXPAND_SZ) return false;
  if (strnlen(out, room) == room) return false;
  return out[0] != 0;
}

// The API library's path when the client is installed and configured.
bool ConfiguredLibrary(char (&api)[DOCMON_API_PATH_BYTES + 1]) {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof(version);
  if (!GetVersionExA(&version) ||
      (version.dwPlatformId != VER_PLATFORM_WIN32_NT && version.dwPlatformId != VER_PLATFORM_WIN32_WINDOWS)) {
    return false;
  }
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, DOCMON_KEY_PATH, 0, KEY_READ | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS) {
    return false;
  }
  char installed[DOCMON_INSTALL_PATH_BYTES + 1];
  const bool ok = ReadText(key, nullptr, installed, DOCMON_INSTALL_PATH_BYTES) &&
                  ReadText(key, DOCMON_API_VALUE, api, DOCMON_API_PATH_BYTES);
  RegCloseKey(key);
  if (!ok) return false;
  WCHAR wide[DOCMON_INSTALL_PATH_BYTES + 1];
  return Widen(installed, wide, DOCMON_INSTALL_PATH_BYTES + 1) &&
         GetFileAttributesW(wide) != INVALID_FILE_ATTRIBUTES && IsAbsolutePath(api);
}

void Unload() {
  if (g_client.library != nullptr) FreeLibrary(g_client.library);
  g_client = Client{};
}

bool Load() {
  char api[DOCMON_API_PATH_BYTES + 1];
  if (!ConfiguredLibrary(api)) return false;
  WCHAR wide[DOCMON_API_PATH_BYTES + 1];
  if (!Widen(api, wide, DOCMON_API_PATH_BYTES + 1)) return false;
  HMODULE library = LoadLibraryW(wide);
  if (library == nullptr) return false;
  for (const char* name : kRequired) {
    if (GetProcAddress(library, name) == nullptr) {
      FreeLibrary(library);
      return false;
    }
  }
  g_client.library = library;
  g_client.initialize = Bind<JDM_INITIALIZE>(library, "JdmInitializeDocMon");
  g_client.uninitialize = Bind<JDM_UNINITIALIZE>(library, "JdmUnInitializeDocMon");
  g_client.createClientId = Bind<JDM_CREATE_ID>(library, "JdmCreateClientId");
  g_client.createJobId = Bind<JDM_CREATE_ID>(library, "JdmCreateJobId");
  g_client.setData = Bind<JDM_SET_DATA>(library, "JdmSetJdmData");
  g_client.setDataEx = Bind<JDM_SET_DATA>(library, "JdmSetJdmDataEx");
  g_client.exec = Bind<JDM_EXEC>(library, "JdmExecDocMon");
  return true;
}

// A client handle, or 0 (the use count then as before).
HANDLE Initialise() {
  if (g_client.uses == 0 && !Load()) return nullptr;
  ++g_client.uses;
  HANDLE client = g_client.initialize(0);
  if (client == nullptr) {
    if (--g_client.uses == 0) Unload();
  }
  return client;
}

BOOL Release(HANDLE client) {
  if (g_client.uses == 0) return FALSE;
  const BOOL result = g_client.uninitialize(client);
  if (--g_client.uses == 0) Unload();
  return result;
}

// The current time: seconds since 1970 and the local time of day.
DWORD SecondsSince1970() {
  FILETIME ft{};
  GetSystemTimeAsFileTime(&ft);
  const uint64_t ticks = (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  const uint64_t epoch = UINT64_C(116444736000000000);
  return ticks > epoch ? static_cast<DWORD>((ticks - epoch) / 10000000u) : 0;
}
DWORD LocalSecondsOfDay() {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  return st.wHour * 3600u + st.wMinute * 60u + st.wSecond;
}

bool Within(const char* text, size_t most) { return strnlen(text, most + 1) <= most; }

}  // namespace

extern "C" {

DWORD JOB_DocMonDelay(DWORD hour, DWORD minute, DWORD nowSecondsOfDay) {
  int64_t delay = static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60 - nowSecondsOfDay;
  if (delay <= 0) delay += 86400;
  return static_cast<DWORD>(delay);
}

void JOB_DocMonOldLayout(const BYTE* jobData, BYTE* out) {
  std::memset(out, 0, DOCMON_OLD_HEAD_BYTES + DOCMON_OLD_ENTRY_BYTES);
  Put32(out, Get32(jobData + 4));
  if (Get32(jobData + 8) == 3) Put32(out + 4, 2);
  Put32(out + 8, Get32(jobData + 12));
  std::memcpy(out + 12, jobData + DOCMON_DATA_PORT, 260);
  std::memcpy(out + 272, jobData + DOCMON_DATA_PRINTER, 256);
  BYTE* entry = out + DOCMON_OLD_HEAD_BYTES;
  PutPointer(out + DOCMON_OLD_ENTRY_POINTER, entry);

  const BYTE* from = GetPointer(jobData + DOCMON_DATA_ENTRY_POINTER);
  if (from == nullptr) return;
  Put32(entry, DOCMON_OLD_ENTRY_BYTES);
  const DWORD kind = Get32(from + DOCMON_ENTRY_KIND);
  Put32(entry + 4, kind == 6 ? 1 : 0);
  Put32(entry + 8, Get32(from + DOCMON_ENTRY_TIME));
  std::memcpy(entry + 12, from + DOCMON_ENTRY_PORT, 260);
  std::memcpy(entry + 272, from + DOCMON_ENTRY_JOB_ID, 64);
  std::memcpy(entry + 336, from + DOCMON_ENTRY_DOCUMENT, 260);
  std::memcpy(entry + 596, from + DOCMON_ENTRY_FAX_A, 32);
  std::memcpy(entry + 628, from + DOCMON_ENTRY_FAX_B, 32);
}

BOOL JOB_IsDocMonAvailable(void) {
  HANDLE client = Initialise();
  if (client == nullptr) return FALSE;
  return Release(client) ? TRUE : FALSE;
}

int JOB_DocMonRegisterJob(HANDLE* client, LPSTR jobId, const DOCMON_REQUEST* request) {
  if (client == nullptr || jobId == nullptr || request == nullptr || request->portName == nullptr ||
      request->documentName == nullptr || request->printerName == nullptr || request->ownerName == nullptr) {
    return DOCMON_MISSING_ARGUMENT;
  }
  const bool fax = request->requestKind == DOCMON_REQUEST_FAX;
  if (request->requestKind != DOCMON_REQUEST_PRINT && !fax) return DOCMON_UNKNOWN_KIND;
  if (fax ? (request->faxTextA == nullptr || request->faxTextB == nullptr) : request->jobText == nullptr) {
    return DOCMON_MISSING_ARGUMENT;
  }
  if (!Within(request->portName, 259) || !Within(request->documentName, 259) ||
      !Within(request->printerName, 255) || !Within(request->ownerName, 63) ||
      (fax ? !Within(request->faxTextA, 31) || !Within(request->faxTextB, 31) : !Within(request->jobText, 79))) {
    return DOCMON_TOO_LONG;
  }

  HANDLE handle = Initialise();
  if (handle == nullptr) return DOCMON_CLIENT_FAILED;
  // The client writes its IDs without being told the room: give it far
  // more than the IDs it may make.
  char clientId[512] = {};
  char jobPart[512] = {};
  if (!g_client.createClientId(handle, clientId) || strnlen(clientId, sizeof(clientId)) >= DOCMON_CLIENT_ID_BYTES ||
      !g_client.createJobId(handle, jobPart) || strnlen(jobPart, sizeof(jobPart)) >= DOCMON_CLIENT_ID_BYTES) {
    Release(handle);
    return DOCMON_CLIENT_FAILED;
  }
  const size_t clientLength = std::strlen(clientId);
  const size_t jobLength = std::strlen(jobPart);
  if (clientLength + 1 + jobLength > DOCMON_JOB_ID_BYTES - 1) {
    Release(handle);
    return DOCMON_TOO_LONG;
  }
  std::memcpy(jobId, clientId, clientLength);
  jobId[clientLength] = '.';
  std::memcpy(jobId + clientLength + 1, jobPart, jobLength + 1);

  BYTE entry[DOCMON_ENTRY_BYTES] = {};
  const DWORD now = SecondsSince1970();
  Put32(entry, DOCMON_ENTRY_BYTES);
  Put32(entry + DOCMON_ENTRY_KIND, request->jobKind);
  Put32(entry + DOCMON_ENTRY_TIME, now);
  PutText(entry + DOCMON_ENTRY_PORT, request->portName, 260);
  PutText(entry + DOCMON_ENTRY_JOB_ID, jobPart, 64);
  PutText(entry + DOCMON_ENTRY_DOCUMENT, request->documentName, 260);
  if (fax) {
    PutText(entry + DOCMON_ENTRY_FAX_A, request->faxTextA, 32);
    PutText(entry + DOCMON_ENTRY_FAX_B, request->faxTextB, 32);
  } else {
    Put32(entry + DOCMON_ENTRY_FLAG, request->flag);
    PutText(entry + DOCMON_ENTRY_JOB_TEXT, request->jobText, 80);
  }
  if (request->jobKind == 5) {
    Put32(entry + DOCMON_ENTRY_DELAY, JOB_DocMonDelay(request->hour, request->minute, LocalSecondsOfDay()));
  }

  BYTE data[DOCMON_DATA_BYTES] = {};
  Put32(data, DOCMON_DATA_BYTES);
  Put32(data + 4, 1);
  Put32(data + 8, 3);
  Put32(data + 12, 11);
  PutText(data + DOCMON_DATA_PORT, request->portName, 260);
  PutText(data + DOCMON_DATA_PRINTER, request->printerName, 256);
  PutText(data + DOCMON_DATA_OWNER, request->ownerName, 64);
  PutPointer(data + DOCMON_DATA_ENTRY_POINTER, entry);

  BOOL stored = FALSE;
  if (g_client.setDataEx != nullptr) {
    stored = g_client.setDataEx(handle, data);
  } else {
    BYTE old[DOCMON_OLD_HEAD_BYTES + DOCMON_OLD_ENTRY_BYTES];
    JOB_DocMonOldLayout(data, old);
    stored = g_client.setData(handle, old);
  }
  if (!stored) {
    Release(handle);
    return DOCMON_CLIENT_FAILED;
  }
  *client = handle;
  return DOCMON_OK;
}

int JOB_ExecDocMon(HANDLE client) {
  if (client == nullptr) return DOCMON_MISSING_ARGUMENT;
  if (g_client.uses == 0) return DOCMON_CLIENT_FAILED;
  if (!g_client.exec(client)) {
    Release(client);
    return DOCMON_CLIENT_FAILED;
  }
  return Release(client) ? DOCMON_OK : DOCMON_CLIENT_FAILED;
}

int JOB_ReleaseDocMon(HANDLE client) {
  if (client == nullptr) return DOCMON_MISSING_ARGUMENT;
  return Release(client) ? DOCMON_OK : DOCMON_CLIENT_FAILED;
}

}  // extern "C"
