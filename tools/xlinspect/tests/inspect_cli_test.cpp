// The pclxlinspect command on job files: its output, its exit status and
// its error line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "sysroot_fixture.h"
#include "test_streams.h"
#include "xlinspect/cli.h"

namespace {

using xltest::B;
using xltest::Bytes;
using xltest::Cat;
using xltest::S;

class InspectCli : public pcltest::SysRootTest {
 protected:
  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = root_.path() + "/" + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
  }

  int Run(const std::vector<std::string>& args) {
    out_.str("");
    err_.str("");
    return xlinspect::RunInspectCommand(args, out_, err_);
  }

  std::ostringstream out_, err_;
};

TEST_F(InspectCli, PrintsTheJobAndFailsWithTheOffset) {
  const std::string good = Write("good.prn", Cat({S(xltest::kUel), S("@PJL ENTER LANGUAGE=PCLXL\n"),
                                                  xltest::Stream(B({0xC0, 0x00, 0xF8, 0x28, 0x43, 0x44})),
                                                  S(xltest::kUel)}));
  EXPECT_EQ(Run({good}), 0);
  EXPECT_EQ(out_.str(),
            "UEL\n"
            "PJL \"@PJL ENTER LANGUAGE=PCLXL\"\n"
            "HEADER \") HP-PCL XL;2;1;test\" binding=low-byte-first class=2 revision=1\n"
            "BeginPage Orientation:ubyte=ePortraitOrientation(0)\n"
            "EndPage\n"
            "UEL\n");
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(Run({"--offsets", good}), 0);
  EXPECT_EQ(out_.str().substr(0, 15), "00000000: UEL\n0");

  const std::string bad = Write("bad.prn", xltest::Stream(B({0x41, 0xC0, 0x01, 0xF8, 0x28})));
  EXPECT_EQ(Run({bad}), 1);
  EXPECT_EQ(out_.str(),
            "HEADER \") HP-PCL XL;2;1;test\" binding=low-byte-first class=2 revision=1\n"
            "BeginSession\n");
  EXPECT_EQ(err_.str(), "pclxlinspect: " + bad +
                            ": offset 22 (0x16): attributes without an operator: Orientation (the end of the file "
                            "follows)\n");
}

TEST_F(InspectCli, UnreadableFilesAndWrongArguments) {
  const std::string missing = root_.path() + "/missing.prn";
  EXPECT_EQ(Run({missing}), 1);
  EXPECT_EQ(err_.str(), "pclxlinspect: " + missing + ": offset 0 (0x0): cannot read " + missing + "\n");
  EXPECT_EQ(Run({root_.path()}), 1);  // a folder
  EXPECT_EQ(Run({}), 2);
  EXPECT_EQ(err_.str(), "usage: pclxlinspect [--offsets] JOBFILE\n");
  EXPECT_EQ(Run({"--verbose", missing}), 2);
  EXPECT_EQ(Run({missing, missing}), 2);

  const std::string empty = Write("empty.prn", {});
  EXPECT_EQ(Run({empty}), 0);
  EXPECT_EQ(out_.str(), "");
}

}  // namespace
