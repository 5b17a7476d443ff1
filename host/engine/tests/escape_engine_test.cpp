// Escapes through the loaded graphics library on the sample printer, as
// the engine passes an application's ExtEscape on: the support answers and
// copy count with the model's own values, and JPEG images passed in chunks
// by escape 4210, read back from the job file with the stream inspector.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine_job_fixture.h"

namespace {

using enginejob::Bytes;
using enginejob::EscapeFn;
using enginejob::FakeJpeg;
using enginejob::ImageBlock;
using enginejob::Put16;
using enginejob::Put32;
using xlinspect::Item;

constexpr ULONG kFailed = 0xFFFFFFFFu;
constexpr ULONG kQuery = 8, kSetCopyCount = 17, kLanguage = 20, kAppControl = 4209, kImage = 4210;

uint32_t Load32(const BYTE* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

class EscapeEngineTest : public enginejob::EngineJobTest {
 protected:
  ULONG Escape(ULONG code, Bytes in, size_t outSize = 0) {
    out_.assign(outSize, 0);
    return Entry<EscapeFn>(INDEX_DrvEscape)(surface_, code, static_cast<ULONG>(in.size()),
                                            in.empty() ? nullptr : in.data(), static_cast<ULONG>(outSize),
                                            outSize == 0 ? nullptr : out_.data());
  }
  void SwitchAppEscapesOn() {
    Bytes on(8, 0);
    Put32(on, 0, 8);
    Put16(on, 4, 1);
    ASSERT_EQ(Escape(kAppControl, on), 1u);
  }
  // The device with application escapes switched on and a job with its
  // first page open, for images passed by escape 4210.
  void OpenImagePage(const char16_t* document) {
    ASSERT_NO_FATAL_FAILURE(Enable());
    ASSERT_NO_FATAL_FAILURE(SwitchAppEscapesOn());
    ASSERT_NO_FATAL_FAILURE(StartJob(document));
    ASSERT_TRUE(StartPage());
  }
  // The device with setting 1358 (pass-through allowed) switched on.
  void EnableWithPassThrough() {
    ASSERT_NO_FATAL_FAILURE(LoadSetupDevmode());
    ASSERT_EQ(DM_SetValueTyped(device_.devmode.data(), nullptr, 1358, DMT_INT32, 1u), DMR_OK);
    Enable();  // with the device mode as changed here
  }
  Bytes out_;
};

TEST_F(EscapeEngineTest, PassThroughDataGoesOnThePageAsItsDeclaredLength) {
  Enable();
  const Bytes data = {5, 0, 'h', 'e', 'l', 'l', 'o'};
  EXPECT_EQ(Escape(8, {19, 0}), 0u) << "pass-through is off in the sample's defaults";
  EXPECT_EQ(Escape(19, data), 0u);
  EngUnlockSurface(surface_);
  surface_ = nullptr;
  host::DisableDevice(driver_, &device_);
  device_ = host::EngineDevice{};

  EnableWithPassThrough();
  EXPECT_EQ(Escape(8, {19, 0}), 1u);
  StartJob(u"pass-through");
  ASSERT_TRUE(StartPage());
  EXPECT_EQ(Escape(19, {9, 0, 'h', 'i'}), kFailed) << "declares more bytes than it holds";
  EXPECT_EQ(Escape(19, {5}), kFailed) << "no room for the length";
  EXPECT_EQ(Escape(19, data), 1u);
  ASSERT_TRUE(SendPage());
  EndJob();
  const std::vector<Item> items = ReadJob();
  const std::vector<const Item*> passed = xlinspect::FindOperators(items, "PassThrough");
  ASSERT_EQ(passed.size(), 1u) << "the refused inputs wrote nothing";
  EXPECT_EQ(std::string(passed[0]->data.bytes.begin(), passed[0]->data.bytes.end()), "hello");
  EXPECT_NE(xlinspect::FindOperator(items, "BeginPage"), nullptr) << "the page was opened for the data";
}

TEST_F(EscapeEngineTest, SupportAnswersAndCopyCountUseTheModel) {
  Enable();
  const auto query = [&](uint16_t code) {
    Bytes in = {static_cast<BYTE>(code), static_cast<BYTE>(code >> 8)};
    return Escape(kQuery, in);
  };
  EXPECT_EQ(query(kSetCopyCount), 999u);
  EXPECT_EQ(query(kLanguage), 4209u);
  EXPECT_EQ(query(kAppControl), 1u);
  EXPECT_EQ(query(kImage), 0u) << "application escapes start switched off";
  EXPECT_EQ(query(0x5002), 1u);
  EXPECT_EQ(query(0x6000), 0u);
  // The query needs no surface; every other code does.
  Bytes asked = {kLanguage, 0};
  EXPECT_EQ(Entry<EscapeFn>(INDEX_DrvEscape)(nullptr, kQuery, 2, asked.data(), 0, nullptr), 4209u);
  EXPECT_EQ(Entry<EscapeFn>(INDEX_DrvEscape)(nullptr, 0x5020, 0, nullptr, 0, nullptr), 0u);

  // The model allows 999 copies: a larger request is cut to it, 0 becomes 1,
  // and the device mode the user-interface library reads back agrees.
  struct Case {
    uint32_t requested, copies;
  } cases[] = {{5000, 999}, {0, 1}, {12, 12}};
  for (const Case& c : cases) {
    Bytes in(4, 0);
    Put32(in, 0, c.requested);
    ASSERT_EQ(Escape(kSetCopyCount, in, 4), 1u) << c.requested;
    EXPECT_EQ(Load32(out_.data()), c.copies);
    ASSERT_EQ(Escape(0x5002, {}, 5872), 1u);
    SHORT dmCopies = 0;
    std::memcpy(&dmCopies, out_.data() + offsetof(DEVMODEW, dmCopies), 2);
    EXPECT_EQ(dmCopies, static_cast<SHORT>(c.copies)) << c.requested;
  }
  EXPECT_EQ(Escape(kSetCopyCount, {1, 0}), kFailed);
}

TEST_F(EscapeEngineTest, ImageInThreeChunksIsOneImageInTheJob) {
  ASSERT_NO_FATAL_FAILURE(OpenImagePage(u"escape image"));
  const Bytes jpeg = FakeJpeg(3000);
  const ULONG id = Escape(kImage, ImageBlock(jpeg, 0, 1000, 0));
  ASSERT_GE(id, 1u);
  ASSERT_LE(id, 16383u);
  EXPECT_EQ(Escape(kImage, ImageBlock(jpeg, 1000, 1000, static_cast<uint16_t>(id))), id);
  // A chunk out of order is refused and changes nothing.
  EXPECT_EQ(Escape(kImage, ImageBlock(jpeg, 2500, 500, static_cast<uint16_t>(id))), 0u);
  EXPECT_EQ(Escape(kImage, ImageBlock(jpeg, 2000, 1000, static_cast<uint16_t>(id))), id) << "the last chunk";
  // The next image gets the next ID and opens afresh.
  const ULONG second = Escape(kImage, ImageBlock(jpeg, 0, 3000, 0, 90));
  EXPECT_EQ(second, id + 1);
  ASSERT_TRUE(SendPage());
  EndJob();

  const std::vector<Item> items = ReadJob();
  const std::vector<const Item*> reads = xlinspect::FindOperators(items, "ReadImage");
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0]->IntAttr("CompressMode"), 2) << "JPEG";
  EXPECT_EQ(reads[0]->IntAttr("BlockHeight"), 16);
  EXPECT_EQ(reads[0]->data.bytes, jpeg) << "the three chunks, in order, are the image's data";
  EXPECT_EQ(reads[1]->data.bytes, jpeg);
  EXPECT_EQ(xlinspect::CountOperators(items, "EndImage"), 2u);
  const Item* begin = xlinspect::FindOperator(items, "BeginImage");
  ASSERT_NE(begin, nullptr);
  EXPECT_EQ(begin->IntAttr("SourceWidth"), 32);
  EXPECT_EQ(begin->IntAttr("SourceHeight"), 16);
  EXPECT_EQ(begin->IntAttr("DestinationSize", 0), 320);
  EXPECT_EQ(begin->IntAttr("DestinationSize", 1), 160);
  const Item* space = xlinspect::FindOperator(items, "SetColorSpace");
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->IntAttr("ColorSpace"), 6) << "three components: sRGB";
  // The turned image: the page turned by 270 and back by 90 around it, the
  // cursor at (y, -x - height).
  const std::vector<const Item*> rotations = xlinspect::FindOperators(items, "SetPageRotation");
  ASSERT_GE(rotations.size(), 2u);
  EXPECT_EQ(rotations[rotations.size() - 2]->IntAttr("PageAngle"), 270);
  EXPECT_EQ(rotations.back()->IntAttr("PageAngle"), 90);
}

TEST_F(EscapeEngineTest, ImageChunksThatCannotBeWrittenFailAndKeepTheStreamSound) {
  Enable();
  const Bytes jpeg = FakeJpeg(70000);
  StartJob(u"escape image errors");
  ASSERT_TRUE(StartPage());
  EXPECT_EQ(Escape(kImage, ImageBlock(jpeg, 0, 100, 0)), 0u) << "application escapes off";
  SwitchAppEscapesOn();
  EXPECT_EQ(Escape(kImage, ImageBlock(jpeg, 0, 65281, 0)), kFailed)
      << "a chunk above the announced 65,280 bytes is a failure, not a success";
  {
    Bytes block = ImageBlock(jpeg, 0, 100, 0);
    Put32(block, 0, static_cast<uint32_t>(block.size()) + 1);  // claims more than was sent
    EXPECT_EQ(Escape(kImage, block), 0u);
    block = ImageBlock(jpeg, 0, 100, 0);
    Put32(block, 72 + 16, 3);  // a format kind that is not JPEG
    EXPECT_EQ(Escape(kImage, block), kFailed);
    block = ImageBlock(jpeg, 0, 100, 0);
    Put32(block, 40 + 28, 0x00EE0086);  // not SRCCOPY
    EXPECT_EQ(Escape(kImage, block), 0u);
    block = ImageBlock(jpeg, 0, 100, 0);
    Put16(block, 40 + 12, 1);  // a reserved value that is not 0
    EXPECT_EQ(Escape(kImage, block), 251u);
    EXPECT_EQ(Escape(kImage, ImageBlock(jpeg, 0, 100, 0, 45)), 251u) << "no such rotation";
    EXPECT_EQ(Escape(kImage, ImageBlock(jpeg, 100, 100, 0)), 0u) << "no image in progress to continue";
  }
  // An image begun and then abandoned for another ID is closed in the
  // stream: its missing bytes follow as zeros so the page still parses.
  const ULONG id = Escape(kImage, ImageBlock(jpeg, 0, 1000, 0));
  ASSERT_GE(id, 1u);
  EXPECT_EQ(Escape(kImage, ImageBlock(jpeg, 1000, 1000, static_cast<uint16_t>(id + 7))), 0u);
  EXPECT_EQ(Escape(kImage, ImageBlock(jpeg, 1000, 1000, static_cast<uint16_t>(id))), 0u) << "it was dropped";
  ASSERT_TRUE(SendPage());
  EndJob();

  const std::vector<Item> items = ReadJob();
  const std::vector<const Item*> reads = xlinspect::FindOperators(items, "ReadImage");
  ASSERT_EQ(reads.size(), 1u) << "only the abandoned image reached the stream";
  ASSERT_EQ(reads[0]->data.bytes.size(), jpeg.size());
  EXPECT_TRUE(std::equal(jpeg.begin(), jpeg.begin() + 1000, reads[0]->data.bytes.begin()));
  EXPECT_EQ(reads[0]->data.bytes[1000], 0);
  EXPECT_EQ(reads[0]->data.bytes.back(), 0);
  EXPECT_EQ(xlinspect::CountOperators(items, "EndImage"), 1u);
}

}  // namespace

namespace {

TEST_F(EscapeEngineTest, StampPlacementOpensThePageAndPageInfoDescribesTheSheet) {
  Enable();
  StartJob(u"stamp");
  ASSERT_TRUE(StartPage());
  ASSERT_EQ(Escape(0x5001, {}, 44), 1u);
  EXPECT_EQ(out_, Bytes(44, 0)) << "nothing is open before the first drawing";
  Bytes origin(8, 0);
  Put32(origin, 0, 120);
  Put32(origin, 4, 240);
  EXPECT_EQ(Escape(0x5004, Bytes(origin.begin(), origin.end() - 1)), 1u) << "another size does nothing";
  ASSERT_EQ(Escape(0x5004, origin), 1u);
  ASSERT_EQ(Escape(0x5001, {}, 44), 1u);
  float rects[8];
  std::memcpy(rects, out_.data() + 12, sizeof rects);
  EXPECT_LT(rects[0], rects[2]) << "the stamp rectangle has a width";
  EXPECT_LT(rects[1], rects[3]);
  EXPECT_GT(rects[6], 0.f) << "the sheet rectangle is in device pixels";
  EXPECT_GT(rects[7], 0.f);
  ASSERT_TRUE(SendPage());
  EndJob();
  const std::vector<Item> items = ReadJob();
  EXPECT_EQ(xlinspect::CountOperators(items, "BeginPage"), 1u) << "the placement opened the page once";
  EXPECT_EQ(xlinspect::CountOperators(items, "EndPage"), 1u);
}

// An image whose page or document ends before its last chunk is ended
// there: its missing bytes follow as zeros inside that page, the next page
// holds none of it, and a later chunk of it is refused.
TEST_F(EscapeEngineTest, ImageCutOffByItsPageOrDocumentEndIsEndedThere) {
  ASSERT_NO_FATAL_FAILURE(OpenImagePage(u"escape image page end"));
  const Bytes jpeg = FakeJpeg(2000);
  const ULONG id = Escape(kImage, ImageBlock(jpeg, 0, 1000, 0));
  ASSERT_GE(id, 1u);
  ASSERT_TRUE(SendPage());
  ASSERT_TRUE(StartPage());
  EXPECT_EQ(Escape(kImage, ImageBlock(jpeg, 1000, 1000, static_cast<uint16_t>(id))), 0u) << "its page has ended";
  ASSERT_EQ(Escape(kImage, ImageBlock(jpeg, 0, 600, 0)), id + 1) << "a new image opens on the new page";
  EndJob();  // with the second image still waiting for its last 1,400 bytes

  const std::vector<Item> items = ReadJob();
  const std::vector<const Item*> reads = xlinspect::FindOperators(items, "ReadImage");
  ASSERT_EQ(reads.size(), 2u);
  ASSERT_EQ(reads[0]->data.bytes.size(), jpeg.size());
  EXPECT_TRUE(std::equal(jpeg.begin(), jpeg.begin() + 1000, reads[0]->data.bytes.begin()));
  EXPECT_EQ(reads[0]->data.bytes[1000], 0) << "the missing half as zeros, not the chunk sent after the page end";
  ASSERT_EQ(reads[1]->data.bytes.size(), jpeg.size());
  EXPECT_EQ(reads[1]->data.bytes[600], 0);
  // Each image ends on its own page.
  std::vector<std::string> ends;
  for (const Item& item : items) {
    if (item.IsOperator("EndImage") || item.IsOperator("EndPage")) ends.push_back(item.name);
  }
  EXPECT_EQ(ends, (std::vector<std::string>{"EndImage", "EndPage", "EndImage", "EndPage"}));
}

// A drawing between two chunks of an image would land inside the image's
// data: the image is ended before it, and its later chunk is refused.
TEST_F(EscapeEngineTest, ADrawingBetweenTwoChunksEndsTheImageFirst) {
  ASSERT_NO_FATAL_FAILURE(EnableWithPassThrough());
  ASSERT_NO_FATAL_FAILURE(SwitchAppEscapesOn());
  StartJob(u"escape images between drawings");
  ASSERT_TRUE(StartPage());
  const Bytes jpeg = FakeJpeg(2000);
  // A line, pass-through data and a stamp's origin, each after the first
  // half of an image.
  const std::vector<std::function<bool()>> drawings = {
      [&] { return StrokeLine({100, 100}, {900, 900}) != FALSE; },
      [&] { return Escape(19, {2, 0, 'h', 'i'}) == 1u; },
      [&] { return Escape(0x5004, Bytes(8, 0)) == 1u; },
  };
  for (size_t i = 0; i < drawings.size(); ++i) {
    const ULONG id = Escape(kImage, ImageBlock(jpeg, 0, 1000, 0));
    ASSERT_GE(id, 1u) << i;
    ASSERT_TRUE(drawings[i]()) << i;
    EXPECT_EQ(Escape(kImage, ImageBlock(jpeg, 1000, 1000, static_cast<uint16_t>(id))), 0u) << "the image was ended";
  }
  ASSERT_TRUE(SendPage());
  EndJob();

  const std::vector<Item> items = ReadJob();  // the whole stream parses
  const std::vector<const Item*> reads = xlinspect::FindOperators(items, "ReadImage");
  ASSERT_EQ(reads.size(), 3u);
  for (const Item* read : reads) {
    ASSERT_EQ(read->data.bytes.size(), jpeg.size());
    EXPECT_EQ(read->data.bytes[1000], 0);
  }
  std::vector<std::string> order;
  for (const Item& item : items) {
    if (item.IsOperator("EndImage") || item.IsOperator("PaintPath") || item.IsOperator("PassThrough") ||
        item.IsOperator("EndPage"))
      order.push_back(item.name);
  }
  EXPECT_EQ(order,
            (std::vector<std::string>{"EndImage", "PaintPath", "EndImage", "PassThrough", "EndImage", "EndPage"}));
}

// Image IDs count from 1 to 16,383 and then start at 1 again.
TEST_F(EscapeEngineTest, ImageIdsWrapFromTheLastToOne) {
  ASSERT_NO_FATAL_FAILURE(OpenImagePage(u"escape image ids"));
  const Bytes jpeg = FakeJpeg(32);
  const Bytes block = ImageBlock(jpeg, 0, jpeg.size(), 0);
  for (ULONG expected = 1; expected <= 16383; ++expected) {
    ASSERT_EQ(Escape(kImage, block), expected);
  }
  EXPECT_EQ(Escape(kImage, block), 1u);
  ASSERT_TRUE(SendPage());
  EndJob();
}

// Duplex set by the application's document-settings escape before the
// document counts for its pages, and the device mode has its own value
// again once the document has ended.
TEST_F(EscapeEngineTest, DuplexOverrideOfTheApplicationHoldsForItsDocumentOnly) {
  Enable({}, [](DEVMODEW& dm) {
    dm.dmFields |= DM_DUPLEX;
    dm.dmDuplex = 1;
  });
  SwitchAppEscapesOn();
  auto settings = [&](uint16_t command, uint16_t value) {
    Bytes in(8, 0);
    Put32(in, 0, 8);
    Put16(in, 4, command);
    Put16(in, 6, value);
    return Escape(4212, in, 2);
  };
  ASSERT_EQ(settings(4866, 4882), 1u) << "set duplex, long edge";
  ASSERT_EQ(settings(4865, 0), 1u);
  EXPECT_EQ(out_[0] | out_[1] << 8, 4881) << "still simplex until the document starts";
  PrintEmptyPages(u"Both sides", 2);
  const std::vector<Item> items = ReadJob();
  std::vector<const Item*> pages = xlinspect::FindOperators(items, "BeginPage");
  ASSERT_EQ(pages.size(), 2u);
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(pages[i]->IntAttr("DuplexPageMode"), 1) << i;
    EXPECT_EQ(pages[i]->IntAttr("DuplexPageSide"), static_cast<int64_t>(i)) << i;
  }
  ASSERT_EQ(settings(4865, 0), 1u);
  EXPECT_EQ(out_[0] | out_[1] << 8, 4881) << "the document's end gives the setting back";
}

}  // namespace
