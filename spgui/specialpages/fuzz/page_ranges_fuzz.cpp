// Fuzz target of the page lists typed for inserted sheets and exception
// pages, with the ranges put into a list as the Add dialogs do.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "specialpages/sp_list_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<Qzpf::PageRange> ranges;
  Qzpf::ParsePageRanges(text, &ranges);
  if (ranges.size() > size) std::abort();
  Qzpf::SPPaper paper;
  paper.size = size % 2 ? "A" : "B";
  Qzpf::CSP_ListViewDisplayInfo model;
  model.AddExceptionRanges(Qzpf::CSP_ExceptionElement(paper, "None", 0, 0), ranges, 300);
  model.AddInsertPages(Qzpf::CSP_InsertElement(paper, "After", "Off", 1, 0), ranges, 300);
  // Exceptions stay sorted and apart, inside the pages the blob stores.
  int32_t last = 0;
  for (const auto& e : model.Elements()) {
    if (e->GetKind() != Qzpf::kSPKindException) continue;
    if (e->GetFirstPage() <= last || e->GetLastPage() < e->GetFirstPage() || e->GetLastPage() > 65535) std::abort();
    last = e->GetLastPage();
  }
  return 0;
}
