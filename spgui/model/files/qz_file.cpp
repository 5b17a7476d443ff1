/*
 * Wraps a Win32 file handle with a 64 KB read-ahead buffer. GetChar and IsAtEnd fill the buffer,
 * and Read empties it before it goes to the file, so the three can be mixed without losing bytes.
 * They rely on position_ staying at or below the buffer's size. A null handle_ is the closed
 * state.
 */
#include "model/printer_files.h"

#include <algorithm>
#include <cstring>

#include "win/file.h"

namespace Qzpf {

CQzFile::~CQzFile() { Close(); }

bool CQzFile::Open(const WString& path, int mode) {
  // Reopening drops the old handle and its read-ahead bytes, so they cannot leak into the new
  // file.
  Close();
  // Mode 1 creates the file or empties an existing one; the other modes only open what exists.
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
  buffer_.clear();
  position_ = 0;
}

bool CQzFile::Fill() {
  constexpr DWORD kBlock = 65536;
  buffer_.resize(kBlock);
  position_ = 0;
  DWORD got = 0;
  if (!handle_ || !ReadFile(handle_, buffer_.data(), kBlock, &got, nullptr)) got = 0;
  // After a failed read or at the end the buffer is empty with position_ at 0, so the next call
  // tries the file again.
  buffer_.resize(got);
  return got > 0;
}

int CQzFile::GetChar() {
  if (position_ >= buffer_.size() && !Fill()) return -1;
  return buffer_[position_++];
}

uint32_t CQzFile::Read(void* buffer, uint32_t count) {
  if (!handle_ || !buffer) return 0;
  // Bytes read ahead come first.
  const size_t ahead = std::min<size_t>(buffer_.size() - position_, count);
  if (ahead > 0) std::memcpy(buffer, buffer_.data() + position_, ahead);
  position_ += ahead;
  if (ahead == count) return count;
  DWORD got = 0;
  // With 10 bytes buffered and 100 asked for, 10 are copied and 90 are read straight into the
  // caller's memory behind them.
  if (!ReadFile(handle_, static_cast<uint8_t*>(buffer) + ahead, count - static_cast<DWORD>(ahead), &got, nullptr)) {
    return static_cast<uint32_t>(ahead);
  }
  return static_cast<uint32_t>(ahead + got);
}

uint32_t CQzFile::Write(const void* buffer, uint32_t count) {
  DWORD put = 0;
  // A null buffer is accepted only together with a count of 0.
  if (!handle_ || (!buffer && count) || !WriteFile(handle_, buffer, count, &put, nullptr)) return 0;
  return put;
}

bool CQzFile::IsAtEnd() {
  if (!handle_) return true;
  // The next block is read ahead: the end is where the file gives no more.
  return position_ >= buffer_.size() && !Fill();
}

uint32_t CQzFile::GetSize() {
  if (!handle_) return 0;
  return GetFileSize(handle_, nullptr);
}

uint32_t GetFileSizeByName(const WString& path) {
  WIN32_FIND_DATAW data{};
  HANDLE find = FindFirstFileW(path.c_str(), &data);
  // The size comes from the directory entry, without opening the file. A file that is not found
  // gives 0, as an empty one does.
  if (find == INVALID_HANDLE_VALUE || !find) return 0;
  FindClose(find);
  return data.nFileSizeLow;
}

}  // namespace Qzpf
