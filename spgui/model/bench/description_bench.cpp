// What reading a special-pages description costs: text of N distinct
// features (each merged into the top-level list, which an unindexed
// search would walk in full) and text of N lines of comments. Time per
// statement or per byte should stay flat as N grows.
#include <benchmark/benchmark.h>

#include <string>

#include "model/pml_table.h"
#include "model/pml_tree.h"
#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/file.h"

namespace {

void Write(const std::u16string& path, const std::string& text) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD put = 0;
  WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &put, nullptr);
  CloseHandle(h);
}

void BM_DistinctFeatures(benchmark::State& state) {
  pcltest::ScopedSysRoot root;
  const std::u16string path = u"C:\\features.pmlt";
  std::string text;
  for (int64_t i = 0; i < state.range(0); ++i) text += "*Feature: F" + std::to_string(i) + "\n";
  Write(path, text);
  for (auto _ : state) {
    Qzpf::CPmlTree tree(path);
    benchmark::DoNotOptimize(tree.GetRoot());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DistinctFeatures)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);

void BM_Comments(benchmark::State& state) {
  pcltest::ScopedSysRoot root;
  const std::u16string path = u"C:\\comments.pmlt";
  std::string text;
  for (int64_t i = 0; i < state.range(0); ++i) text += "*% a line of comment text, sixty-four bytes long . . . . . .\n";
  text += "*Feature: F\n";
  Write(path, text);
  for (auto _ : state) {
    Qzpf::CPmlTree tree(path);
    benchmark::DoNotOptimize(tree.GetRoot());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Comments)->Arg(16000)->Arg(256000)->Unit(benchmark::kMillisecond);

}  // namespace
