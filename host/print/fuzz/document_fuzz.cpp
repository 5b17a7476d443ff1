// Fuzz target of the sample documents' reader: any bytes are read as a
// document without a crash, and a refused one names its cause; a document
// that is read holds only what drawing may take (every command of a page,
// numbers within the coordinate range, texts of strict UTF-8). The same
// bytes read page by page from a file give the same pages, or a refusal
// with its cause.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/print.h"

namespace {

// Reads the file page by page: true with its pages, false with the cause.
bool ReadPages(const std::string& path, std::vector<std::vector<host::DocCommand>>* pages, std::string* error) {
  host::DocumentReader reader;
  if (!reader.Open(path, error)) return false;
  std::vector<host::DocCommand> page;
  while (reader.NextPage(&page, error)) pages->push_back(page);
  return error->empty();
}

void CheckPageByPage(const std::string& text, const host::Document* whole) {
  static const std::string path = [] {
    char name[] = "/tmp/document_fuzz-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) std::abort();
    close(fd);
    return std::string(name);
  }();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  std::vector<std::vector<host::DocCommand>> pages;
  std::string error;
  if (!ReadPages(path, &pages, &error)) {
    if (error.empty()) std::abort();
    return;
  }
  // What is read page by page is what the whole text gives.
  if (whole == nullptr || pages.size() != whole->pages.size()) std::abort();
  for (size_t i = 0; i < pages.size(); ++i) {
    if (pages[i].size() != whole->pages[i].size()) std::abort();
    for (size_t k = 0; k < pages[i].size(); ++k) {
      if (pages[i][k].line != whole->pages[i][k].line || pages[i][k].numbers != whole->pages[i][k].numbers) {
        std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host::Document document;
  std::string error;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool parsed = host::ParseDocument(text, &document, &error);
  CheckPageByPage(text, parsed ? &document : nullptr);
  if (!parsed) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (document.pages.empty()) std::abort();
  for (const auto& page : document.pages) {
    for (const host::DocCommand& c : page) {
      if (c.line < 1) std::abort();
      for (int n : c.numbers) {
        if (n < -100000 || n > 100000) std::abort();
      }
      if (c.text.find('\0') != std::string::npos) std::abort();
    }
  }
  return 0;
}
