// The image context and the deferred image queue: image modes, the queue's
// operations, and flushing in drawing order before other output.
#include <gtest/gtest.h>

#include <cstring>

#include "blt_test_support.h"
#include "raster/blt.h"
#include "raster/image_queue.h"

namespace {

using blttest::Item;

// Besides the named settings 0, 1 and 2, the table tries 5, which must fall into the lossless mode
// just as 1 does. Opening hands back a context and a queue as a pair, and closing takes both, so
// each round ends by closing its own pair.
TEST(ImageContext, SettingValuesGiveTheImageModes) {
  const struct {
    DWORD setting;
    BYTE mode;
  } cases[] = {{0, IMAGE_MODE_RAW}, {2, IMAGE_MODE_JPEG}, {1, IMAGE_MODE_LOSSLESS}, {5, IMAGE_MODE_LOSSLESS}};
  pcltest::ScopedSysRoot root;
  for (const auto& c : cases) {
    IMAGE_CONTEXT* context = nullptr;
    IMAGE_QUEUE* queue = nullptr;
    ASSERT_EQ(0, RAST_OpenImageContext(&context, &queue, c.setting, nullptr));
    EXPECT_EQ(c.mode, context->imageMode) << c.setting;
    EXPECT_EQ(0u, queue->count);
    EXPECT_EQ(0, RAST_CloseImageContext(context, queue));
  }
  EXPECT_EQ(-1, RAST_OpenImageContext(nullptr, nullptr, 0, nullptr));
  EXPECT_EQ(-1, RAST_CloseImageContext(nullptr, nullptr));
}

TEST(ImageQueueOps, OnlyTheEndsCanBeRemovedAndClearFreesEverything) {
  IMAGE_QUEUE* queue = nullptr;
  ASSERT_EQ(0, IQ_Create(&queue));
  IMAGE_QUEUE_ENTRY* e[3];
  for (auto& entry : e) {
    entry = IQ_Append(queue);
    ASSERT_NE(nullptr, entry);
    entry->data = GlobalAlloc(GMEM_MOVEABLE, 16);
  }
  // The entries are in the queue as soon as IQ_Append returns; their data blocks were attached
  // afterwards.
  EXPECT_EQ(3u, queue->count);
  IMAGE_QUEUE_ENTRY* found = nullptr;
  // The second argument picks the end: 1 gives the oldest entry, 0 the newest.
  EXPECT_EQ(0, IQ_First(queue, 1, &found));
  EXPECT_EQ(e[0], found);
  EXPECT_EQ(0, IQ_First(queue, 0, &found));
  EXPECT_EQ(e[2], found);
  EXPECT_EQ(e[1], IQ_Next(e[0]));
  // The refusal must leave the entry linked, which is why the count further down is 3 - 2 = 1.
  EXPECT_EQ(-1, IQ_Remove(queue, e[1], TRUE, TRUE));  // the middle one
  HGLOBAL handle = nullptr;
  BYTE* address = nullptr;
  ASSERT_EQ(0, IQ_LockData(e[2], &handle, &address));
  BYTE* again = nullptr;
  // The handle is optional, so a caller that needs just the address may pass null for it.
  ASSERT_EQ(0, IQ_LockData(e[2], nullptr, &again));
  EXPECT_EQ(address, again);  // locked once
  // This entry's block is still locked from the calls above, and removal has to cope with that.
  EXPECT_EQ(0, IQ_Remove(queue, e[2], TRUE, TRUE));
  EXPECT_EQ(0, IQ_Remove(queue, e[0], TRUE, TRUE));
  EXPECT_EQ(1u, queue->count);
  IQ_Clear(queue);
  EXPECT_EQ(0u, queue->count);
  // An empty queue answers 1, not the -1 of a failure, and resets the result, which until here
  // still pointed to the removed e[2].
  EXPECT_EQ(1, IQ_First(queue, 1, &found));
  EXPECT_EQ(nullptr, found);
  IQ_Destroy(queue);
}

class ImageQueueTest : public blttest::BltTest {
 protected:
  // Queues a 2 x 1 colour image at (x, 0) whose first pixel's red is `red`.
  void QueueImage(LONG x, BYTE red, CLIPOBJ* clip = nullptr) {
    IMAGE_HEADER header{};
    header.x = static_cast<FLOAT>(x);
    header.matrix[0] = header.matrix[3] = 1;
    header.width = 2;
    header.height = 1;
    header.pixelFormat = IMAGE_FORMAT_RGB;
    header.bitsPerComponent = 8;
    header.passFlag = IMAGE_PASS_PLAIN;
    // Two pixels of three bytes, without row padding.
    header.dataSize = 6;
    header.destWidth = 2;
    header.destHeight = 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 6);
    BYTE* data = static_cast<BYTE*>(GlobalLock(block));
    const BYTE pixels[6] = {0, 0, red, 0, 0, 0};  // blue, green, red
    std::memcpy(data, pixels, 6);
    const RECTL dest{x, 0, x + 2, 1};
    // Data and block go in by address because the queue takes them over; after success the helper
    // has nothing left to free.
    ASSERT_EQ(0, RAST_QueueImage(Queue(), clip, &dest, &header, &data, &block));
    EXPECT_EQ(nullptr, block);  // the queue owns it now
  }
  IMAGE_QUEUE* Queue() { return static_cast<IMAGE_QUEUE*>(pdev_->imageQueue); }
};

TEST_F(ImageQueueTest, QueuedImagesAreWrittenInDrawingOrderBeforeTheNextFill) {
  OpenImages(0);
  ASSERT_EQ(0, RAST_FlushImageQueue(pdev_.get(), 1));  // empty: nothing at all
  EXPECT_TRUE(Take().empty());
  QueueImage(10, 0x11);
  QueueImage(20, 0x22);
  blttest::ClipPtr clip = blttest::RectClip(0, 0, 25, 25);
  // The image at x = 30 lies to the right of this clip, which ends at 25, and its ReadImage is
  // still expected below.
  QueueImage(30, 0x33, clip.get());
  EXPECT_EQ(3u, Queue()->count);
  RECTL fill{0, 100, 50, 150}, source = fill;
  POINTL at{0, 0};
  // Rop 0 paints black and needs neither source nor brush, so this is a plain fill. The test never
  // flushes by itself: the worker has to empty the queue before it draws.
  ASSERT_TRUE(RAST_BitBltWorker(&surface_, nullptr, nullptr, nullptr, nullptr, &fill, &source, &at, nullptr, nullptr,
                                nullptr, 0x0000, RAST_BLT_BITBLT, nullptr, 0));
  EXPECT_EQ(0u, Queue()->count);
  const std::vector<Item> items = Take();
  const std::vector<const Item*> reads = xlinspect::FindOperators(items, "ReadImage");
  ASSERT_EQ(3u, reads.size());
  EXPECT_EQ(0x11, reads[0]->data.bytes[0]);  // red first: written red, green, blue
  EXPECT_EQ(0x22, reads[1]->data.bytes[0]);
  EXPECT_EQ(0x33, reads[2]->data.bytes[0]);
  const Item* rect = xlinspect::FindOperator(items, "Rectangle");
  ASSERT_NE(nullptr, rect);
  // Offsets in the output stand for drawing order, so a larger one means written later.
  EXPECT_GT(rect->offset, reads[2]->offset);
  // The third image's clip was saved with it and is applied for it alone.
  const Item* clipRect = xlinspect::FindOperator(items, "SetClipRectangle");
  ASSERT_NE(nullptr, clipRect);
  EXPECT_GT(clipRect->offset, reads[1]->offset);
  EXPECT_LT(clipRect->offset, reads[2]->offset);
}

TEST_F(ImageQueueTest, AnImageThatCannotBeLockedDiscardsTheRestOfTheQueue) {
  OpenImages(0);
  QueueImage(10, 0x11);
  QueueImage(20, 0x22);
  // The first image's block is gone.
  IMAGE_QUEUE_ENTRY* first = Queue()->first;
  GlobalFree(first->data);
  // With the handle cleared, locking fails and the freed block is not released a second time.
  first->data = nullptr;
  // The second image is intact but is dropped too: the flush fails, the queue ends up empty and no
  // image is begun.
  EXPECT_EQ(-1, RAST_FlushImageQueue(pdev_.get(), 1));
  EXPECT_EQ(0u, Queue()->count);
  EXPECT_EQ(0u, xlinspect::CountOperators(Take(), "BeginImage"));
  EXPECT_EQ(-1, RAST_FlushImageQueue(nullptr, 1));
}

}  // namespace
