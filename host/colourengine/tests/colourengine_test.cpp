// The colour context binds the outside colour engine by name, hands it the
// queued images of a series in one batch, and lets it go at the end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../../render/colour/tests/colour_test_settings.h"
#include "colour/colour_context.h"
#include "plat/sysroot.h"
#include "raster/image_queue.h"
#include "sysroot_fixture.h"
#include "win/heap.h"
#include "win/module.h"

namespace {

using clrtest::Context;
using clrtest::Settings;

// The stand-in as the test sees it: its own reference to the library, so
// that the log outlives the context's binding.
class EngineStandIn {
 public:
  explicit EngineStandIn(const char* hostPath) : path_(plat::ToWinPath(hostPath)) {
    module_ = LoadLibraryW(path_.c_str());
    if (module_ == nullptr) return;
    log_ = reinterpret_cast<const char* (*)()>(GetProcAddress(module_, "ColourEngine_Log"));
    reset_ = reinterpret_cast<void (*)()>(GetProcAddress(module_, "ColourEngine_Reset"));
    answer_ = reinterpret_cast<void (*)(const char*, LONG)>(GetProcAddress(module_, "ColourEngine_SetAnswer"));
    if (reset_) reset_();
  }
  ~EngineStandIn() {
    if (module_) FreeLibrary(module_);
  }
  bool Loaded() const { return module_ && log_ && reset_ && answer_; }
  std::string Log() const { return log_(); }
  void Answer(const char* entry, LONG value) { answer_(entry, value); }
  void Reset() { reset_(); }
  const std::u16string& Path() const { return path_; }

 private:
  std::u16string path_;
  HMODULE module_ = nullptr;
  const char* (*log_)() = nullptr;
  void (*reset_)() = nullptr;
  void (*answer_)(const char*, LONG) = nullptr;
};

Settings EngineSettings(const std::u16string& module) {
  Settings s;
  s.Set(291, 2);
  s.modelFiles[CLR_ENGINE_TEXT_MODULE] = module;
  s.modelFiles[CLR_ENGINE_TEXT_DATA] = u"C:\\driver\\engine.dat";
  return s;
}

class ColourEngineTest : public pcltest::SysRootTest {
 protected:
  void SetUp() override { ASSERT_TRUE(engine_.Loaded()); }
  EngineStandIn engine_{COLOURENGINE_PATH};
};

TEST_F(ColourEngineTest, BoundByNameAndLetGoAtTheEnd) {
  Settings s = EngineSettings(engine_.Path());
  {
    Context ctx(s);
    ASSERT_EQ(0, ctx.result);
    EXPECT_TRUE(CLR_EngineBound(ctx.c));
    EXPECT_EQ("load C:\\driver\\engine.dat\n", engine_.Log());
  }
  const std::string handle = std::to_string(0x5143);
  EXPECT_EQ("load C:\\driver\\engine.dat\ndelete " + handle + " no-last no-iteration\nfree " + handle + "\n",
            engine_.Log());
}

TEST_F(ColourEngineTest, EngineThatDoesNotLoadOrIsNotAskedForStaysUnbound) {
  {
    engine_.Answer("QCE_LoadQCE32", 1);  // hands out no handle
    Settings s = EngineSettings(engine_.Path());
    Context ctx(s);
    ASSERT_EQ(0, ctx.result);
    EXPECT_FALSE(CLR_EngineBound(ctx.c));
  }
  EXPECT_EQ(std::string::npos, engine_.Log().find("free"));  // nothing to let go
  engine_.Reset();
  Settings off = EngineSettings(engine_.Path());
  off.Set(291, 0);
  Context ctx(off);
  EXPECT_FALSE(CLR_EngineBound(ctx.c));
  EXPECT_EQ("", engine_.Log());
}

TEST_F(ColourEngineTest, MissingEntryPointOrModuleLeavesTheEngineOffWithoutAnError) {
  EngineStandIn partial(COLOURENGINE_PARTIAL_PATH);
  ASSERT_TRUE(partial.Loaded());
  Settings s = EngineSettings(partial.Path());
  {
    Context ctx(s);
    ASSERT_EQ(0, ctx.result);
    EXPECT_FALSE(CLR_EngineBound(ctx.c));
  }
  EXPECT_EQ("", partial.Log());  // not even loaded
  Settings missing = EngineSettings(u"C:\\driver\\no-such-engine.so");
  Context ctx(missing);
  EXPECT_EQ(0, ctx.result);
  EXPECT_FALSE(CLR_EngineBound(ctx.c));
  Settings unnamed = EngineSettings(engine_.Path());
  unnamed.modelFiles.clear();  // the description names no engine
  Context ctx2(unnamed);
  EXPECT_EQ(0, ctx2.result);
  EXPECT_FALSE(CLR_EngineBound(ctx2.c));
}

// A queue of 24-bit images, each filled with one byte value.
class Queue {
 public:
  Queue() { EXPECT_EQ(0, IQ_Create(&q_)); }
  ~Queue() { IQ_Destroy(q_); }
  void Add(WORD width, WORD height, BYTE fill) {
    IMAGE_QUEUE_ENTRY* e = IQ_Append(q_);
    ASSERT_NE(nullptr, e);
    IMAGE_HEADER h{};
    h.width = width;
    h.height = height;
    h.pixelFormat = IMAGE_FORMAT_RGB;
    h.dataSize = static_cast<DWORD>(width) * height * 3;
    ASSERT_EQ(0, IQ_SetHeader(e, &h));
    HGLOBAL block = GlobalAlloc(GHND, h.dataSize);
    ASSERT_NE(nullptr, block);
    std::memset(GlobalLock(block), fill, h.dataSize);
    GlobalUnlock(block);
    e->data = block;
  }
  // The first byte of every queued image.
  std::vector<int> FirstBytes() {
    std::vector<int> out;
    IMAGE_QUEUE_ENTRY* e = nullptr;
    IQ_First(q_, 1, &e);
    for (; e != nullptr; e = IQ_Next(e)) {
      HGLOBAL h = nullptr;
      BYTE* p = nullptr;
      EXPECT_EQ(0, IQ_LockData(e, &h, &p));
      out.push_back(p[0]);
      IQ_UnlockData(e, p, h);
    }
    return out;
  }
  IMAGE_QUEUE* get() { return q_; }

 private:
  IMAGE_QUEUE* q_ = nullptr;
};

// Two plain copies of one width make one series: the engine gets both in
// one batch (begin, one parameter call each, end), converts each, and the
// batch is deleted.
TEST_F(ColourEngineTest, SeriesOfImagesIsConvertedInOneBatch) {
  Settings s = EngineSettings(engine_.Path());
  Context ctx(s);
  ASSERT_TRUE(CLR_EngineBound(ctx.c));
  ASSERT_EQ(0, CLR_PrepareImage(ctx.c, nullptr, 4, 100, 24, 2, 0xCC, 3));
  EXPECT_EQ(CLR_ENGINE_ACTIVE, CLR_EngineMode(ctx.c));
  ASSERT_EQ(0, CLR_PrepareImage(ctx.c, nullptr, 4, 50, 24, 2, 0xCC, 3));
  EXPECT_EQ(CLR_ENGINE_ACTIVE, CLR_EngineMode(ctx.c));
  Queue q;
  q.Add(4, 100, 10);
  q.Add(4, 50, 20);
  engine_.Reset();
  ASSERT_EQ(0, CLR_AdjustQueuedImages(ctx.c, q.get(), TRUE));
  const std::string h = std::to_string(0x5143);
  EXPECT_EQ("begin " + h + " mode 2\nparam " + h + " 4x100 first 10\nparam " + h + " 4x50 first 20\nend " + h +
                " last\nconvert " + h + " 4x100\nconvert " + h + " 4x50\ndelete " + h + " last\n",
            engine_.Log());
  EXPECT_EQ(std::vector<int>({245, 235}), q.FirstBytes());
  // A palette image breaks the series: the engine is off for what follows.
  ASSERT_EQ(0, CLR_PrepareImage(ctx.c, nullptr, 4, 50, 8, 2, 0xCC, 3));
  EXPECT_EQ(CLR_ENGINE_IDLE, CLR_EngineMode(ctx.c));
}

TEST_F(ColourEngineTest, BatchAnswersAndFailures) {
  struct Case {
    const char* what;
    const char* entry;
    LONG answer;
    int result;
    std::vector<int> firstBytes;
    bool converted;
  } cases[] = {
      {"no conversion needed", "QCE_CreateParam_End32", 1, 0, {10}, false},
      {"end fails", "QCE_CreateParam_End32", 5, CLR_ERR_ENGINE, {10}, false},
      {"begin fails", "QCE_CreateParam_Begin32", 1, CLR_ERR_ENGINE, {10}, false},
      {"an image is refused", "QCE_CreateParam32", 1, CLR_ERR_ENGINE, {10}, false},
      {"conversion fails", "QCE_ColorConvert32", 1, CLR_ERR_ENGINE, {10}, true},
  };
  for (const Case& c : cases) {
    Settings s = EngineSettings(engine_.Path());
    Context ctx(s);
    ASSERT_EQ(0, CLR_PrepareImage(ctx.c, nullptr, 2, 2, 24, 2, 0xCC, 3));
    Queue q;
    q.Add(2, 2, 10);
    engine_.Reset();
    engine_.Answer(c.entry, c.answer);
    EXPECT_EQ(c.result, CLR_AdjustQueuedImages(ctx.c, q.get(), TRUE)) << c.what;
    EXPECT_EQ(c.firstBytes, q.FirstBytes()) << c.what;
    const std::string log = engine_.Log();
    EXPECT_EQ(c.converted, log.find("convert") != std::string::npos) << c.what << "\n" << log;
    // A batch that began is deleted again, whatever happened in it.
    EXPECT_EQ(std::string(c.entry) != "QCE_CreateParam_Begin32", log.find("delete") != std::string::npos) << c.what;
  }
}

TEST_F(ColourEngineTest, WithoutKeepingTheEngineTheQueueIsNotConverted) {
  Settings s = EngineSettings(engine_.Path());
  Context ctx(s);
  ASSERT_EQ(0, CLR_PrepareImage(ctx.c, nullptr, 2, 2, 24, 2, 0xCC, 3));
  Queue q;
  q.Add(2, 2, 10);
  engine_.Reset();
  EXPECT_EQ(0, CLR_AdjustQueuedImages(ctx.c, q.get(), FALSE));
  EXPECT_EQ("", engine_.Log());
  EXPECT_EQ(std::vector<int>({10}), q.FirstBytes());
  Queue empty;
  EXPECT_EQ(0, CLR_AdjustQueuedImages(ctx.c, empty.get(), TRUE));
}

// The image matrix runs after the engine on each queued image.
TEST_F(ColourEngineTest, ImageMatrixFollowsTheEngine) {
  Settings s = EngineSettings(engine_.Path());
  s.Set(1314, 1).Set(273, 4).Set(277, 20);  // image brightness: +10
  Context ctx(s);
  ASSERT_EQ(0, CLR_PrepareImage(ctx.c, nullptr, 2, 2, 24, 2, 0xCC, 3));
  Queue q;
  q.Add(2, 2, 10);
  ASSERT_EQ(0, CLR_AdjustQueuedImages(ctx.c, q.get(), TRUE));
  EXPECT_EQ(std::vector<int>({255 - 10 + 10}), q.FirstBytes());
}

}  // namespace
