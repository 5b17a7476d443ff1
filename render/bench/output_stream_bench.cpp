// Output stream throughput into a file sink: small writes that collect in
// the 2,048-byte buffer, large writes that bypass it, and a mix shaped like
// a PCL XL operator sequence (tags, attribute values, now and then a block
// of image data).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "render/output_stream.h"

namespace {

// A stream whose sink is a file that each round rewrites from its start.
struct FileStream : benchsupport::FileSink {
  FileStream() : FileSink("pclbench", u"C:\\bench.bin") {}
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
