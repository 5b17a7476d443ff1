// Paper sizes of the sample description and the zoom between them.
#include <gtest/gtest.h>

#include "framework/paper_info.h"
#include "session_fixture.h"

namespace {

class PaperInfoTest : public spguitest::SessionTest {
 protected:
  Qzpf::IDeviceModelMgr* Manager() { return Data()->GetDeviceModelMgr(); }
};

TEST_F(PaperInfoTest, TheZoomFitsTheSourcePaperOntoTheTarget) {
  ASSERT_NE(Manager(), nullptr);
  std::unique_ptr<Qzpf::CPaperInfo> a4(Qzpf::CPaperInfo::Create(Manager(), "A4"));
  ASSERT_NE(a4, nullptr);
  EXPECT_EQ(a4->paperWidth, 210000);
  EXPECT_EQ(a4->paperLength, 297000);
  const struct {
    const char* source;
    const char* target;
    int32_t zoom;
  } cases[] = {
      {"A4", "A4", 100}, {"A4", "A3", 141}, {"A3", "A4", 71}, {"A4", "A5", 70},
      // No size: nothing to divide by, no zoom.
      {"NoSuchPaper", "A4", 0}, {"A4", "NoSuchPaper", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Qzpf::GetFitToPaperZoom(Manager(), c.source, c.target), c.zoom) << c.source << " to " << c.target;
  EXPECT_EQ(Qzpf::GetFitToPaperZoom(nullptr, "A4", "A3"), 0);
}

}  // namespace
