// The job-ticket maker's exports on the sample printer: the calling order
// of the driver, the size query and copy, and the exports bound by name
// from the installed library.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "blob_builder.h"
#include "sample_printer.h"
#include "ticket/tavi_maker.h"
#include "win/module.h"
#include "xml_check.h"

namespace {

using tickettest::Blob;

// Each test gets a maker of its own on the sample printer, so no setting or ticket carries over
// from one test to the next.
class TaviMakerTest : public spguitest::SamplePrinterTest {
 protected:
  void SetUp() override {
    SamplePrinterTest::SetUp();
    // The base class has to run first, as it provides printer_. If no maker comes back, the
    // assertion ends SetUp and the test body does not run.
    maker_ = TAVIMaker_Initialize(printer_);
    ASSERT_NE(maker_, nullptr);
  }
  void TearDown() override {
    // The maker goes before the base class takes the printer down. This also holds after a failed
    // SetUp, since finalize accepts null.
    EXPECT_TRUE(TAVIMaker_finalize(maker_));
    SamplePrinterTest::TearDown();
  }
  BOOL Set(const std::vector<uint8_t>& blob, const TaviMakerOptions* options = nullptr) {
    return TAVIMaker_SetSPSetting(maker_, blob.data(), static_cast<DWORD>(blob.size()), options);
  }
  // The ticket as the driver gets it: size query, then copy.
  std::string Ticket() {
    DWORD needed = 0;
    // The size query returns FALSE even though it worked; its answer is in needed, which counts
    // the closing zero byte.
    EXPECT_FALSE(TAVIMaker_GetTavi(maker_, nullptr, 0, &needed));
    // The filler is not zero, so the check of the last byte proves that the copy wrote the
    // terminator.
    std::vector<BYTE> text(needed, 0xAA);
    DWORD again = 0;
    EXPECT_TRUE(TAVIMaker_GetTavi(maker_, text.data(), needed, &again));
    EXPECT_EQ(again, needed);
    EXPECT_EQ(text.back(), 0);
    return std::string(reinterpret_cast<const char*>(text.data()));
  }
  void* maker_ = nullptr;
};

TEST_F(TaviMakerTest, EmptyTicketIsOneZeroByte) {
  DWORD needed = 0;
  EXPECT_FALSE(TAVIMaker_GetTavi(maker_, nullptr, 0, &needed));
  // With no setting made, the text is empty and the size is that of the terminator alone.
  EXPECT_EQ(needed, 1u);
  BYTE one = 0x55;
  EXPECT_TRUE(TAVIMaker_GetTavi(maker_, &one, 1, &needed));
  EXPECT_EQ(one, 0);
}

TEST_F(TaviMakerTest, BlobSizesAndTheirResults) {
  const std::vector<uint8_t> cover = Blob().Cover(1, 1, 1).End();
  struct Case {
    const char* what;
    const uint8_t* blob;
    DWORD size;
    BOOL result;
  } cases[] = {
      {"size 0", cover.data(), 0, TRUE},
      {"size 3", cover.data(), 3, FALSE},
      {"header only", cover.data(), 4, FALSE},
      {"whole cover", cover.data(), static_cast<DWORD>(cover.size()), TRUE},
      {"cut before the end byte", cover.data(), static_cast<DWORD>(cover.size() - 1), FALSE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TAVIMaker_SetSPSetting(maker_, c.blob, c.size, nullptr), c.result) << c.what;
    // Size 0 is accepted and leaves an empty ticket. The last case follows a good cover, so it
    // also shows that a refused setting does away with the ticket made before it.
    EXPECT_EQ(Ticket().empty(), c.result == FALSE || c.size == 0) << c.what;
  }
  // 19 is the full size of the cover blob, so the null pointer is the sole reason for each refusal
  // here. Finalize differs from the other exports and takes null as success.
  EXPECT_FALSE(TAVIMaker_SetSPSetting(nullptr, cover.data(), 19, nullptr));
  EXPECT_FALSE(TAVIMaker_SetSPSetting(maker_, nullptr, 19, nullptr));
  EXPECT_FALSE(TAVIMaker_GetTavi(nullptr, nullptr, 0, nullptr));
  EXPECT_TRUE(TAVIMaker_finalize(nullptr));
}

TEST_F(TaviMakerTest, ABufferOneByteShortIsRefusedAndLeftAlone) {
  ASSERT_TRUE(Set(Blob().Cover(1, 1, 1).End()));
  DWORD needed = 0;
  TAVIMaker_GetTavi(maker_, nullptr, 0, &needed);
  ASSERT_GT(needed, 1u);
  std::vector<BYTE> buffer(needed, 0xAA);
  DWORD reported = 0;
  EXPECT_FALSE(TAVIMaker_GetTavi(maker_, buffer.data(), needed - 1, &reported));
  EXPECT_EQ(reported, needed);
  // One distinct value in the whole buffer means that not a single byte was written: a short
  // buffer gets no cut-off text.
  EXPECT_EQ(std::set<BYTE>(buffer.begin(), buffer.end()), std::set<BYTE>{0xAA});
  // The pointer for the size may be null when the caller already knows it.
  EXPECT_TRUE(TAVIMaker_GetTavi(maker_, buffer.data(), needed, nullptr));
}

TEST_F(TaviMakerTest, SampleDescriptionTicket) {
  tickettest::Media a4;  // paper size 9, plain, white
  ASSERT_TRUE(Set(Blob().Cover(1, 1, 1, a4).Insert(0, 1, 2, a4).Exception(3, 3, 1, a4).End()));
  const std::string ticket = Ticket();
  EXPECT_EQ(tickettest::XmlRootName(ticket), "tavi");
  // The tabs are part of each text, so a line found here is also at the right depth: cover-type at
  // three tabs inside its cover, x-dimension at five inside media-size. A4 is 210 mm wide, written
  // as 21000.
  for (const char* line : {"\r\n\t\t\t<cover-type syntax=\"keyword\">print-front</cover-type>",
                           "\r\n\t\t\t\t<media-type syntax=\"keyword\">stationery</media-type>",
                           "\r\n\t\t\t\t\t<x-dimension syntax=\"integer\">21000</x-dimension>",
                           "\r\n\t\t<insert-sheet syntax=\"1setOf\">", "\r\n\t\t<page-overrides syntax=\"1setOf\">"}) {
    EXPECT_NE(ticket.find(line), std::string::npos) << line;
  }
  // Built once: the same text again without a new setting.
  EXPECT_EQ(Ticket(), ticket);
}

// Every code of the sample's choices reaches the ticket as the word the
// device reads: the sides of exception pages (codes of "ExceptionDuplex"),
// the cover types, and a size of the user's own as integers like a named one.
TEST_F(TaviMakerTest, SampleCodesGiveTheirTicketWords) {
  struct Sides {
    uint8_t code;
    const char* element;
  };
  for (const Sides& c : {Sides{0, ""}, Sides{1, "<sides syntax=\"keyword\">one-sided</sides>"},
                         Sides{2, "<sides syntax=\"keyword\">two-sided-long-edge</sides>"}}) {
    ASSERT_TRUE(Set(Blob().Exception(2, 2, c.code).End()));
    const std::string ticket = Ticket();
    const size_t sides = ticket.find("<sides");
    // Code 0 stands for no word of its own, so no sides element may appear at all. For the other
    // codes the element must stand between pages and media-col, which is why the search text
    // includes both neighbours.
    if (*c.element) {
      EXPECT_NE(ticket.find(std::string("</pages>\r\n\t\t\t\t") + c.element + "\r\n\t\t\t\t<media-col"),
                std::string::npos)
          << int(c.code) << ticket;
    } else {
      EXPECT_EQ(sides, std::string::npos) << ticket;
    }
  }
  struct Cover {
    uint8_t printing;
    const char* type;
  };
  for (const Cover& c : {Cover{0, "print-none"}, Cover{1, "print-front"}, Cover{2, "print-back"},
                         Cover{3, "print-both"}}) {
    // Both covers get the same code and thus the same element. The second search starts one
    // character after the first hit, so it succeeds only if the back cover has the word too.
    ASSERT_TRUE(Set(Blob().Cover(1, 1, c.printing).Cover(2, 2, c.printing).End()));
    const std::string ticket = Ticket();
    const std::string element = std::string("<cover-type syntax=\"keyword\">") + c.type + "</cover-type>";
    const size_t first = ticket.find(element);
    ASSERT_NE(first, std::string::npos) << c.type;
    EXPECT_NE(ticket.find(element, first + 1), std::string::npos) << c.type << ": the back cover";
  }
  tickettest::Media custom;
  // Size 256 selects the custom size, whose dimensions come from the record and are written
  // tenfold: 1820 becomes 18200.
  custom.size = 256;
  custom.customX = 1820;
  custom.customY = 2570;
  ASSERT_TRUE(Set(Blob().Cover(1, 1, 0, custom).End()));
  EXPECT_NE(Ticket().find("<media-size syntax=\"collection\">\r\n"
                          "\t\t\t\t\t<x-dimension syntax=\"integer\">18200</x-dimension>\r\n"
                          "\t\t\t\t\t<y-dimension syntax=\"integer\">25700</y-dimension>"),
            std::string::npos)
      << Ticket();
}

TEST_F(TaviMakerTest, SkipBackCoverOnlyWithVersionOne) {
  const std::vector<uint8_t> blob = Blob().Cover(1, 1, 1).Cover(2, 2, 0).End();
  // Both carry the same flag and differ in the first number alone. With 2 there the flag is
  // ignored and the back cover stays.
  const TaviMakerOptions skip{1, 1}, otherVersion{2, 1};
  ASSERT_TRUE(Set(blob, &skip));
  EXPECT_EQ(Ticket().find("cover-back"), std::string::npos);
  ASSERT_TRUE(Set(blob, &otherVersion));
  EXPECT_NE(Ticket().find("cover-back"), std::string::npos);
}

TEST_F(TaviMakerTest, InstalledLibraryExportsTheMakerByName) {
  HMODULE module = LoadLibraryW((DriverFolder() + u"spgui.so").c_str());
  ASSERT_NE(module, nullptr);
  std::set<int> ordinals;
  for (const Qzpf::SpguiExport& e : Qzpf::kSpguiExports) {
    EXPECT_NE(GetProcAddress(module, e.name), nullptr) << e.name;
    // The insert reports false for an ordinal already in the set, so two exports sharing a number
    // fail here by name.
    EXPECT_TRUE(ordinals.insert(e.ordinal).second) << e.name;
  }
  // Comparing the whole set also catches a gap or an extra export, which the loop alone would let
  // pass.
  EXPECT_EQ(ordinals, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(ordinals.count(Qzpf::kOpenSpecialPagesDialogOrdinal), 1u);
  FreeLibrary(module);
}

}  // namespace
