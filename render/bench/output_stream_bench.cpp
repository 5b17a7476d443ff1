// Output stream throughput into a file sink: small writes that collect in
// the 2,048-byte buffer, large writes that bypass it, and a mix shaped like
// a PCL XL operator sequence (tags, attribute values, now and then a block
// of image data).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "plat/sysroot.h"
#include "render/output_stream.h"
#include "win/file.h"

namespace {

// A system root of its own for the benchmark's files, removed at exit.
class BenchRoot {
 public:
  BenchRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pclbench-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data())) path_ = buffer.data();
    if (!path_.empty()) {
      setenv("PCLDRV_ROOT", path_.c_str(), 1);
      plat::ResetMachineState();
    }
  }
  ~BenchRoot() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  bool ok() const { return !path_.empty(); }

 private:
  std::string path_;
};

BenchRoot& Root() {
  static BenchRoot root;
  return root;
}

// A stream whose sink is a file that each round rewrites from its start.
struct FileStream {
  OUTPUT_STREAM* stream = nullptr;
  bool ok = false;
  FileStream() {
    if (!Root().ok()) return;
    stream = OUT_StreamCreate(nullptr);
    ok = stream && OUT_StreamOpenFile(stream, u"C:\\bench.bin", nullptr, 1) == 0;
  }
  ~FileStream() {
    if (!stream) return;
    if (ok) OUT_StreamEndFile(stream);
    OUT_StreamDestroy(stream);
    DeleteFileW(u"C:\\bench.bin");
  }
  void Rewind() { OUT_SeekFile(stream->fileHandle, 0); }
};

constexpr DWORD kRoundBytes = 4u << 20;  // bytes written per round

std::vector<BYTE> Bytes(size_t n) {
  std::vector<BYTE> b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<BYTE>(i * 131 + 7);
  return b;
}

// Writes of one size, state.range(0) bytes each.
void BM_StreamWriteFixedSize(benchmark::State& state) {
  FileStream f;
  if (!f.ok) {
    state.SkipWithError("no file sink");
    return;
  }
  const DWORD piece = static_cast<DWORD>(state.range(0));
  const std::vector<BYTE> data = Bytes(piece);
  const DWORD count = kRoundBytes / piece;
  for (auto _ : state) {
    f.Rewind();
    for (DWORD i = 0; i < count; ++i) {
      if (OUT_StreamWrite(f.stream, piece, data.data()) != static_cast<LONG>(piece)) {
        state.SkipWithError("write failed");
        return;
      }
    }
    if (OUT_StreamFlush(f.stream) != 0) {
      state.SkipWithError("flush failed");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * count * piece);
}
BENCHMARK(BM_StreamWriteFixedSize)->Arg(1)->Arg(3)->Arg(16)->Arg(200)->Arg(2048)->Arg(65536)->Arg(1 << 20);

// An operator sequence: a tag byte, two or five bytes of value, an
// operator byte, and every 64th operator a block of 3,000 bytes of data.
void BM_StreamWriteOperatorMix(benchmark::State& state) {
  FileStream f;
  if (!f.ok) {
    state.SkipWithError("no file sink");
    return;
  }
  const std::vector<BYTE> block = Bytes(3000);
  const BYTE tag = 0xC1, value[5] = {0x10, 0x20, 0x30, 0x40, 0x50}, op = 0x7C;
  int64_t bytes = 0;
  for (auto _ : state) {
    f.Rewind();
    DWORD written = 0;
    for (DWORD i = 0; written < kRoundBytes; ++i) {
      LONG r = OUT_StreamWrite(f.stream, 1, &tag);
      r |= OUT_StreamWrite(f.stream, (i & 1) ? 5 : 2, value);
      r |= OUT_StreamWrite(f.stream, 1, &op);
      written += 2 + ((i & 1) ? 5 : 2);
      if ((i & 63) == 63) {
        r |= OUT_StreamWrite(f.stream, static_cast<DWORD>(block.size()), block.data());
        written += static_cast<DWORD>(block.size());
      }
      if (r < 0) {
        state.SkipWithError("write failed");
        return;
      }
    }
    if (OUT_StreamFlush(f.stream) != 0) {
      state.SkipWithError("flush failed");
      return;
    }
    bytes += written;
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_StreamWriteOperatorMix);

}  // namespace
