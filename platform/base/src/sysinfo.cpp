// The user, the computer, the program and the known folders, as the machine
// settings name them (plat/sysroot.h).
#include "win/sysinfo.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <mutex>
#include <string>
#include <vector>

#include "internal.h"
#include "plat/sysroot.h"
#include "text_internal.h"
#include "win/error.h"
#include "win/locale.h"

namespace {

// The calling thread's user: the impersonated one while a thread
// impersonates, else the machine's.
std::u16string UserName() {
  if (const std::u16string* impersonated = plat::internal::ImpersonatedUser()) return *impersonated;
  return plat::Utf8ToWide(plat::MachineSetting("user", "user"));
}

std::u16string UserProfile() { return u"C:\\Users\\" + UserName(); }

// Arguments after the program itself, as the host started it.
std::vector<std::string> HostArguments() {
  std::vector<std::string> args;
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string arg;
  bool first = true;
  while (std::getline(in, arg, '\0')) {
    if (!first) args.push_back(arg);
    first = false;
  }
  return args;
}

// Quotes one command-line argument the way the original's parser reads it back.
std::u16string QuoteArgument(const std::u16string& a) {
  if (!a.empty() && a.find_first_of(u" \t\"") == std::u16string::npos) return a;
  std::u16string out = u"\"";
  size_t backslashes = 0;
  for (char16_t c : a) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    if (c == u'"') {
      out.append(backslashes * 2 + 1, u'\\');
    } else {
      out.append(backslashes, u'\\');
    }
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, u'\\');
  return out + u"\"";
}

// Variables that the original's environment always holds, from the machine state.
bool LayerVariable(const std::u16string& name, std::u16string* value) {
  using plat::text::EqualNoCase;
  using plat::internal::FolderSetting;
  std::u16string profile = UserProfile();
  if (EqualNoCase(name, u"TEMP") || EqualNoCase(name, u"TMP")) {
    *value = FolderSetting("temp_dir", profile + u"\\AppData\\Local\\Temp");
  } else if (EqualNoCase(name, u"USERNAME")) {
    *value = UserName();
  } else if (EqualNoCase(name, u"USERPROFILE")) {
    *value = profile;
  } else if (EqualNoCase(name, u"HOMEDRIVE") || EqualNoCase(name, u"SYSTEMDRIVE")) {
    *value = u"C:";
  } else if (EqualNoCase(name, u"HOMEPATH")) {
    *value = profile.substr(2);
  } else if (EqualNoCase(name, u"WINDIR") || EqualNoCase(name, u"SYSTEMROOT")) {
    *value = FolderSetting("windows_dir", u"C:\\Windows", false);
  } else if (EqualNoCase(name, u"COMPUTERNAME")) {
    *value = plat::Utf8ToWide(plat::MachineSetting("computer", "PCLHOST"));
  } else if (EqualNoCase(name, u"APPDATA")) {
    *value = FolderSetting("appdata", profile + u"\\AppData\\Roaming", false);
  } else if (EqualNoCase(name, u"LOCALAPPDATA")) {
    *value = FolderSetting("local_appdata", profile + u"\\AppData\\Local", false);
  } else if (EqualNoCase(name, u"ALLUSERSPROFILE") || EqualNoCase(name, u"PROGRAMDATA")) {
    *value = FolderSetting("common_appdata", u"C:\\ProgramData", false);
  } else if (EqualNoCase(name, u"PUBLIC")) {
    *value = u"C:\\Users\\Public";
  } else if (EqualNoCase(name, u"PROGRAMFILES")) {
    *value = u"C:\\Program Files";
  } else {
    return false;
  }
  return true;
}

bool LookupVariable(const std::u16string& name, std::u16string* value) {
  if (name.empty()) return false;
  if (LayerVariable(name, value)) return true;
  const char* host = getenv(plat::WideToUtf8(name).c_str());
  if (!host) return false;
  *value = plat::Utf8ToWide(host);
  return true;
}

void DebugOut(const std::string& text) {
  const char* on = getenv("PCLDRV_DEBUG_OUTPUT");
  if (!on || !*on) return;
  fputs(text.c_str(), stderr);
  fflush(stderr);
}

}  // namespace

BOOL GetUserNameW(LPWSTR buffer, LPDWORD size) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::u16string name = UserName();
  if (!buffer || *size < name.size() + 1) {
    *size = static_cast<DWORD>(name.size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  name.copy(buffer, name.size());
  buffer[name.size()] = 0;
  *size = static_cast<DWORD>(name.size() + 1);
  return TRUE;
}

BOOL GetUserNameA(LPSTR buffer, LPDWORD size) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::u16string name = UserName();
  int bytes = WideCharToMultiByte(CP_ACP, 0, name.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return FALSE;
  if (!buffer || *size < static_cast<DWORD>(bytes)) {
    *size = static_cast<DWORD>(bytes);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  WideCharToMultiByte(CP_ACP, 0, name.c_str(), -1, buffer, bytes, nullptr, nullptr);
  *size = static_cast<DWORD>(bytes);
  return TRUE;
}

BOOL GetComputerNameW(LPWSTR buffer, LPDWORD size) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::u16string name = plat::Utf8ToWide(plat::MachineSetting("computer", "PCLHOST"));
  if (!buffer || *size < name.size() + 1) {
    *size = static_cast<DWORD>(name.size() + 1);
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return FALSE;
  }
  name.copy(buffer, name.size());
  buffer[name.size()] = 0;
  *size = static_cast<DWORD>(name.size());  // without the terminator, as the original gives it
  return TRUE;
}

LPWSTR GetCommandLineW(void) {
  // The text is built afresh on each call since tests change the "process"
  // setting; every text handed out stays valid for the life of the process.
  static std::mutex lock;
  static std::list<std::u16string>* texts = new std::list<std::u16string>;
  std::u16string program = plat::ToWinPath(plat::internal::ProgramHostPath());
  std::string process = plat::MachineSetting("process");
  if (!process.empty()) {
    size_t slash = program.find_last_of(u'\\');
    program = program.substr(0, slash == std::u16string::npos ? 0 : slash + 1) + plat::Utf8ToWide(process);
  }
  std::u16string line = program.find_first_of(u" \t") == std::u16string::npos ? program : u"\"" + program + u"\"";
  for (const auto& a : HostArguments()) line += u" " + QuoteArgument(plat::Utf8ToWide(a));
  std::lock_guard<std::mutex> l(lock);
  if (texts->empty() || texts->back() != line) texts->push_back(line);
  return &texts->back()[0];
}

DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size) {
  std::u16string value;
  if (!name || !LookupVariable(plat::internal::WideOf(name), &value)) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  SetLastError(ERROR_SUCCESS);
  return plat::internal::CopyOutWide(value, buffer, size);
}

DWORD ExpandEnvironmentStringsW(LPCWSTR src, LPWSTR dst, DWORD size) {
  if (!src) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string in = plat::internal::WideOf(src);
  std::u16string out;
  size_t i = 0;
  while (i < in.size()) {
    size_t open = in.find(u'%', i);
    if (open == std::u16string::npos) {
      out += in.substr(i);
      break;
    }
    out += in.substr(i, open - i);
    size_t close = in.find(u'%', open + 1);
    if (close == std::u16string::npos) {
      out += in.substr(open);
      break;
    }
    std::u16string value;
    if (LookupVariable(in.substr(open + 1, close - open - 1), &value)) {
      out += value;
      i = close + 1;
    } else {
      out += in.substr(open, close - open + 1);  // an unknown name stays as written
      i = close + 1;
    }
  }
  DWORD needed = static_cast<DWORD>(out.size() + 1);
  if (dst && size >= needed) {
    out.copy(dst, out.size());
    dst[out.size()] = 0;
  }
  return needed;
}

HRESULT SHGetFolderPathW(HWND /*owner*/, int folder, HANDLE /*token*/, DWORD /*flags*/, LPWSTR path) {
  if (!path) return E_INVALIDARG;
  path[0] = 0;
  bool create = (folder & CSIDL_FLAG_CREATE) != 0;
  std::u16string profile = UserProfile();
  std::string key;
  std::u16string fallback;
  switch (folder & 0xFF) {
    case CSIDL_APPDATA:
      key = "appdata";
      fallback = profile + u"\\AppData\\Roaming";
      break;
    case CSIDL_LOCAL_APPDATA:
      key = "local_appdata";
      fallback = profile + u"\\AppData\\Local";
      break;
    case CSIDL_COMMON_APPDATA:
      key = "common_appdata";
      fallback = u"C:\\ProgramData";
      break;
    case CSIDL_WINDOWS:
      key = "windows_dir";
      fallback = u"C:\\Windows";
      break;
    case CSIDL_SYSTEM:
      key = "system_dir";
      fallback = u"C:\\Windows\\System32";
      break;
    case CSIDL_PERSONAL:
      key = "documents";
      fallback = profile + u"\\Documents";
      break;
    case CSIDL_COMMON_DOCUMENTS:
      key = "common_documents";
      fallback = u"C:\\Users\\Public\\Documents";
      break;
    default:
      return E_INVALIDARG;
  }
  std::u16string dir = plat::internal::FolderSetting(key, fallback, create);
  if (dir.size() >= MAX_PATH) return E_FAIL;
  dir.copy(path, dir.size());
  path[dir.size()] = 0;
  std::error_code ec;
  // The folder is known but missing: the path is given, with S_FALSE.
  return std::filesystem::is_directory(plat::ToHostPath(dir), ec) ? S_OK : S_FALSE;
}

void OutputDebugStringW(LPCWSTR text) {
  if (text) DebugOut(plat::WideToUtf8(plat::internal::WideOf(text)));
}

void OutputDebugStringA(LPCSTR text) {
  if (text) DebugOut(text);
}
