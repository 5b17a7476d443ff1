// Shared by the tests that record sheet sides into the page store and
// replay them: a PDEV on a finished-later RAW job of the stream test's
// printer, with its output stream and transform state, and the job's bytes
// read back once it is done.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "output_stream_test_support.h"
#include "render/compose.h"
#include "render/job_flow.h"
#include "render/pdev.h"
#include "render/xform_state.h"

namespace pagerecord {

struct PdevFree {
  void operator()(PDEV* p) const {
    OVL_FreeXformState(p->xform);
    GFX_DestroyStream(p);
    std::free(p);
  }
};

class PageRecordTest : public streamtest::StreamTest {
 protected:
  // A PDEV writing to a new job named `document`, in job state `state`, on
  // an A4 sheet.
  void OpenPdev(const char16_t* document, DWORD state) {
    pdev_.reset(static_cast<PDEV*>(std::calloc(1, sizeof(PDEV))));
    ASSERT_NE(nullptr, pdev_);
    job_ = OpenJob(document);
    pdev_->printer = job_;
    ASSERT_EQ(0, GFX_CreateStream(pdev_.get()));
    ASSERT_EQ(0, GFX_OpenJobStream(pdev_.get()));
    pdev_->xform = OVL_CreateXformState(pdev_.get(), 0);
    ASSERT_NE(nullptr, pdev_->xform);
    pdev_->jobState.state = state;
    pdev_->sheet.sheetPaper.width = 2100;
    pdev_->sheet.sheetPaper.length = 2970;
  }
  PDEV* P() { return pdev_.get(); }
  void Raw(const std::string& bytes) {
    ASSERT_EQ(static_cast<LONG>(bytes.size()), GFX_WriteJobBytes(P(), static_cast<DWORD>(bytes.size()), bytes.data()));
  }
  // Everything the job received, split at each '|' written between parts.
  std::vector<std::string> JobParts() {
    EXPECT_EQ(0, GFX_CloseJobStream(P()));
    const std::string all = streamtest::ReadHostFile(FinishJob(job_).path);
    std::vector<std::string> parts(1);
    for (char c : all) {
      if (c == '|') {
        parts.emplace_back();
      } else {
        parts.back() += c;
      }
    }
    return parts;
  }

  std::unique_ptr<PDEV, PdevFree> pdev_;
  HANDLE job_ = nullptr;
};

}  // namespace pagerecord
