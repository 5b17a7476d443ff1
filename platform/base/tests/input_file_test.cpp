// The bounded reader of the files named on a host program's command line.
#include "plat/input_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "sysroot_fixture.h"

namespace {

class InputFileTest : public pcltest::SysRootTest {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = root_.path() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

TEST_F(InputFileTest, FilesUpToTheLimitAreReadAndOthersRefusedWithTheirCause) {
  const std::string exact = Write("exact", std::string(10, 'x'));
  const std::string longer = Write("longer", std::string(11, 'x'));
  const std::string empty = Write("empty", "");
  struct Case {
    std::string path;
    bool ok;
    std::string result;  // the bytes, or the cause
  } const cases[] = {
      {exact, true, std::string(10, 'x')},
      {empty, true, ""},
      {longer, false, "is larger than 10 bytes"},
      {root_.path(), false, "is a folder"},
      {"/dev/zero", false, "is not a file"},
      {root_.path() + "/missing", false, "No such file or directory"},
  };
  for (const Case& c : cases) {
    std::string bytes = "left over", error = "left over";
    EXPECT_EQ(c.ok, plat::ReadInputFile(c.path, 10, &bytes, &error)) << c.path;
    EXPECT_EQ(c.result, c.ok ? bytes : error) << c.path;
    if (!c.ok) {
      EXPECT_TRUE(bytes.empty()) << c.path;
    }
    // The check of a file kept open gives the same answer and cause.
    error = "left over";
    EXPECT_EQ(c.ok, plat::CheckInputFile(c.path, 10, &error)) << c.path;
    EXPECT_EQ(c.ok ? "" : c.result, error) << c.path;
  }
}

// A pipe has no size to look at: it is read up to the limit and refused
// once it gives more, however much more it would give.
TEST_F(InputFileTest, APipeIsReadUpToTheLimit) {
  const std::string fifo = root_.path() + "/fifo";
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  // A reader that moves about in its file takes no pipe, and does not wait
  // for a writer to say so.
  std::string cause;
  EXPECT_FALSE(plat::CheckInputFile(fifo, 1000, &cause));
  EXPECT_EQ("is not a file", cause);
  // The writer of the long stream finds the pipe closed under it.
  void (*previous)(int) = signal(SIGPIPE, SIG_IGN);
  for (const size_t size : {size_t{100}, size_t{1} << 20}) {
    std::thread writer([&] {
      std::ofstream out(fifo, std::ios::binary);
      out << std::string(size, 'p');
    });
    std::string bytes, error;
    const bool ok = plat::ReadInputFile(fifo, 1000, &bytes, &error);
    writer.join();
    EXPECT_EQ(size <= 1000, ok) << size;
    EXPECT_EQ(size <= 1000 ? size : 0u, bytes.size());
    if (!ok) {
      EXPECT_EQ("is larger than 1000 bytes", error);
    }
  }
  signal(SIGPIPE, previous);
}

}  // namespace
