// What the benchmarks share: a system root of their own for the sink
// files, an output stream into such a file, and a PDEV whose stream it is.
// Every round rewrites the file from its start, so its size stays that of
// one round.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "plat/sysroot.h"
#include "render/output_stream.h"
#include "render/pdev.h"
#include "win/file.h"
#include "xl/state_cache.h"

namespace benchsupport {

// A fresh temporary folder made the system root; removed with the object.
class TempRoot {
 public:
  explicit TempRoot(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data())) path_ = buffer.data();
    if (!path_.empty()) {
      setenv("PCLDRV_ROOT", path_.c_str(), 1);
      plat::ResetMachineState();
    }
  }
  ~TempRoot() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempRoot(const TempRoot&) = delete;
  TempRoot& operator=(const TempRoot&) = delete;
  bool ok() const { return !path_.empty(); }

 private:
  std::string path_;
};

// An output stream whose sink is the file `path` in a root of its own.
struct FileSink {
  TempRoot root;
  OUTPUT_STREAM* stream = nullptr;
  bool ok = false;

  FileSink(const char* rootPrefix, const char16_t* path) : root(rootPrefix), path_(path) {
    if (!root.ok()) return;
    stream = OUT_StreamCreate(nullptr);
    ok = stream != nullptr && OUT_StreamOpenFile(stream, path_, nullptr, 1) == 0;
  }
  ~FileSink() {
    if (stream == nullptr) return;
    if (ok) OUT_StreamEndFile(stream);
    OUT_StreamDestroy(stream);
    DeleteFileW(path_);
  }
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;
  // Back to the start of the file; the stream's buffer must be empty.
  void Rewind() { OUT_SeekFile(stream->fileHandle, 0); }
  // Bytes in the file after a flush: the round's size when it started at 0.
  LONGLONG Written() {
    OUT_StreamFlush(stream);
    return OUT_SeekFileEnd(stream->fileHandle, 0);
  }

 private:
  const char16_t* path_;
};

// A PDEV, zero-filled as the driver allocates it, writing to a FileSink.
struct PdevSink : FileSink {
  std::unique_ptr<PDEV> holder{new PDEV()};
  PDEV* pdev = holder.get();

  PdevSink(const char* rootPrefix, const char16_t* path) : FileSink(rootPrefix, path) {
    if (!root.ok()) return;
    pdev->stream = stream;
    XL_ResetStateCache(&pdev->xlCache);
  }
  // What the last round left in the buffer goes out first.
  void Rewind() {
    OUT_StreamFlush(stream);
    FileSink::Rewind();
  }
};

}  // namespace benchsupport
