// Documents printed through the printer DC with the installed driver, and
// the job they made read back as the stream inspector lists it: what the
// tests of stamps, pages and sheets that look at a job share.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "plat/spooler_admin.h"
#include "win/wingdi.h"
#include "xlinspect/inspect.h"

namespace uitest {

// A printed document's job: how many jobs the printer holds after it, and
// the items of the newest one page by page (each page from its BeginPage;
// empty without a job).
struct PrintedJob {
  size_t jobs = 0;
  std::vector<std::vector<xlinspect::Item>> pages;
};

// Prints `pages` pages of one line each on `printer` with the settings
// `devmode` and reads the newest job back. With `mustPrint` every step of
// the document and a job are expected; without it a document the driver
// stops is no failure (jobs is then what was there before).
inline PrintedJob PrintLines(const std::u16string& printer, const void* devmode, int pages, LPCWSTR title,
                             bool mustPrint = true) {
  PrintedJob out;
  HDC dc = CreateDCW(nullptr, printer.c_str(), nullptr, static_cast<const DEVMODEW*>(devmode));
  EXPECT_NE(nullptr, dc);
  if (dc == nullptr) return out;
  DOCINFOW info{sizeof(DOCINFOW), title, nullptr, nullptr, 0};
  const bool started = StartDocW(dc, &info) > 0;
  if (mustPrint) {
    EXPECT_TRUE(started);
  }
  if (started) {
    for (int p = 0; p < pages; ++p) {
      const bool pageStarted = StartPage(dc) > 0;
      MoveToEx(dc, 300, 300 + 100 * p, nullptr);
      LineTo(dc, 3000, 300 + 100 * p);
      const bool pageEnded = EndPage(dc) > 0;
      if (mustPrint) {
        EXPECT_TRUE(pageStarted) << "page " << p + 1;
        EXPECT_TRUE(pageEnded) << "page " << p + 1;
      }
    }
    const bool ended = EndDoc(dc) > 0;
    if (mustPrint) {
      EXPECT_TRUE(ended);
    }
  }
  DeleteDC(dc);
  const auto jobs = plat::spooler::JobFiles(printer);
  out.jobs = jobs.size();
  if (mustPrint) {
    EXPECT_FALSE(jobs.empty());
  }
  if (jobs.empty()) return out;
  std::vector<xlinspect::Item> items;
  xlinspect::Error error;
  EXPECT_TRUE(xlinspect::ParseFile(jobs.back().path, &items, &error)) << xlinspect::FormatError(error);
  for (const xlinspect::Item& item : items) {
    if (item.IsOperator("BeginPage")) out.pages.emplace_back();
    if (!out.pages.empty()) out.pages.back().push_back(item);
  }
  return out;
}

// How many operators `op` a page of a job holds.
inline int CountOperators(const std::vector<xlinspect::Item>& page, const char* op) {
  int n = 0;
  for (const xlinspect::Item& item : page) n += item.IsOperator(op) ? 1 : 0;
  return n;
}

}  // namespace uitest
