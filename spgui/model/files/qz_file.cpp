#include "model/printer_files.h"

#include "win/file.h"

namespace Qzpf {

CQzFile::~CQzFile() { Close(); }

bool CQzFile::Open(const WString& path, int mode) {
  Close();
  HANDLE h = mode == 1 ? CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr)
                       : CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_SEQUENTIAL_SCAN | FILE_ATTRIBUTE_READONLY, nullptr);
  if (h == INVALID_HANDLE_VALUE || !h) return false;
  handle_ = h;
  return true;
}

void CQzFile::Close() {
  if (handle_) CloseHandle(handle_);
  handle_ = nullptr;
}

int CQzFile::GetChar() {
  unsigned char c = 0;
  DWORD got = 0;
  if (!handle_ || !ReadFile(handle_, &c, 1, &got, nullptr) || got != 1) return -1;
  return c;
}

uint32_t CQzFile::Read(void* buffer, uint32_t count) {
  DWORD got = 0;
  if (!handle_ || !buffer || !ReadFile(handle_, buffer, count, &got, nullptr)) return 0;
  return got;
}

uint32_t CQzFile::Write(const void* buffer, uint32_t count) {
  DWORD put = 0;
  if (!handle_ || (!buffer && count) || !WriteFile(handle_, buffer, count, &put, nullptr)) return 0;
  return put;
}

bool CQzFile::IsAtEnd() {
  if (!handle_) return true;
  LARGE_INTEGER zero{};
  LARGE_INTEGER here{};
  LARGE_INTEGER end{};
  if (!SetFilePointerEx(handle_, zero, &here, FILE_CURRENT)) return true;
  if (!SetFilePointerEx(handle_, zero, &end, FILE_END)) return true;
  SetFilePointerEx(handle_, here, nullptr, FILE_BEGIN);
  return here.QuadPart >= end.QuadPart;
}

uint32_t CQzFile::GetSize() {
  if (!handle_) return 0;
  return GetFileSize(handle_, nullptr);
}

uint32_t GetFileSizeByName(const WString& path) {
  WIN32_FIND_DATAW data{};
  HANDLE find = FindFirstFileW(path.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE || !find) return 0;
  FindClose(find);
  return data.nFileSizeLow;
}

}  // namespace Qzpf
