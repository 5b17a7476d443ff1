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

// Jobs are built as bytes, written into the fixture's temporary root, and run through the command
// in process. The tests then compare the exit status, the standard output text and the error text.
// Since a run replaces both texts, they have to be checked before the next run.
class InspectCli : public pcltest::SysRootTest {
 protected:
  // A name used twice replaces the earlier file, because opening an ofstream for output truncates
  // it.
  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = root_.path() + "/" + name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Run opens the path. Binary mode keeps line feeds and control bytes as given.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
  }

  // Both streams are emptied first, so a test sees the text of its latest run only.
  int Run(const std::vector<std::string>& args) {
    out_.str("");
    err_.str("");
    return xlinspect::RunInspectCommand(args, out_, err_);
  }

  std::ostringstream out_, err_;
};

TEST_F(InspectCli, PrintsTheJobAndFailsWithTheOffset) {
  // The body sets Orientation (0x28) to the ubyte 0 for BeginPage (0x43), then EndPage (0x44).
  // There is no session here, and the job still counts as complete.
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
  // Fifteen characters cover the first line and one more: 8 hex digits, ": ", "UEL", the line
  // feed, and the leading zero of the second line's offset.
  EXPECT_EQ(Run({"--offsets", good}), 0);
  EXPECT_EQ(out_.str().substr(0, 15), "00000000: UEL\n0");

  // BeginSession is complete, but the Orientation attribute after it has no operator to belong to
  // when the file ends.
  const std::string bad = Write("bad.prn", xltest::Stream(B({0x41, 0xC0, 0x01, 0xF8, 0x28})));
  EXPECT_EQ(Run({bad}), 1);
  // Items read before the fault are still printed, so a reader can see how far the job went.
  EXPECT_EQ(out_.str(),
            "HEADER \") HP-PCL XL;2;1;test\" binding=low-byte-first class=2 revision=1\n"
            "BeginSession\n");
  // The offset is that of the value that begins the stranded attribute, not the end of the file:
  // 21 bytes of stream header plus 1 for BeginSession give 22.
  EXPECT_EQ(err_.str(), "pclxlinspect: " + bad +
                            ": offset 22 (0x16): attributes without an operator: Orientation (the end of the file "
                            "follows)\n");
}

// A job cut between two operators or lines parses, but is not a whole job:
// the command says what is missing, at the end of the file, and fails.
TEST_F(InspectCli, AJobCutBeforeItsSessionOrPjlJobEndsFails) {
  // This start contains a PJL JOB line, so a job built on it needs an EOJ line after its session;
  // an exit sequence alone does not complete it.
  const Bytes head = Cat({S(xltest::kUel), S("@PJL JOB NAME=\"a\"\n"), S("@PJL ENTER LANGUAGE=PCLXL\n")});
  const Bytes session = xltest::Stream(B({0x41, 0xC0, 0x00, 0xF8, 0x28, 0x43, 0x44, 0x42}));
  // The cut falls right after BeginPage, with no attribute or data pending. The stream therefore
  // parses, and only the check for a whole job can reject it.
  const Bytes cutSession = xltest::Stream(B({0x41, 0xC0, 0x00, 0xF8, 0x28, 0x43}));
  struct Case {
    const char* what;
    Bytes job;
    const char* error;  // nullptr: complete
  } const cases[] = {
      {"whole", Cat({head, session, S(xltest::kUel), S("@PJL EOJ NAME=\"a\"\n"), S(xltest::kUel)}), nullptr},
      {"cut inside the session", Cat({head, cutSession}), "the job ends inside its PCL XL session (no EndSession)"},
      {"cut before the PJL end", Cat({head, session, S(xltest::kUel)}),
       "the job ends before its PJL job does (no @PJL EOJ)"},
      // Without a PJL job line: the footer's "@PJL EOJ" line or an exit
      // sequence is the end.
      {"whole, ending with the EOJ line", Cat({S(xltest::kUel), S("@PJL ENTER LANGUAGE=PCLXL\n"), session,
                                               S(xltest::kUel), S("@PJL COMMENT END\n@PJL EOJ\n")}),
       nullptr},
      {"whole, ending with an exit sequence", Cat({S(xltest::kUel), S("@PJL ENTER LANGUAGE=PCLXL\n"), session,
                                                   S(xltest::kUel), S("@PJL EOJ\n"), S(xltest::kUel)}),
       nullptr},
      {"whole, ending with the short EOJ line", Cat({S(xltest::kUel), S("@PJL ENTER LANGUAGE=PCLXL\n"), session,
                                                     S(xltest::kUel), S("@EOJO\n")}),
       nullptr},
      {"cut after the session", Cat({S(xltest::kUel), S("@PJL ENTER LANGUAGE=PCLXL\n"), session}),
       "the job ends after its PCL XL session, before its PJL end (no exit sequence)"},
      {"cut in the footer", Cat({S(xltest::kUel), S("@PJL ENTER LANGUAGE=PCLXL\n"), session, S(xltest::kUel),
                                 S("@PJL COMMENT END\n")}),
       "the job ends before its PJL end (no @PJL EOJ)"},
      {"cut inside the EOJ line", Cat({S(xltest::kUel), S("@PJL ENTER LANGUAGE=PCLXL\n"), session,
                                       S(xltest::kUel), S("@PJL EOJ")}),
       "the job ends before its PJL end (no @PJL EOJ)"},
      {"cut inside the PJL header", Cat({S(xltest::kUel), S("@PJL SET RESOLUTION=600\n@PJL ENTER LANG")}),
       "the job ends inside its PJL header (no PCL XL stream follows it)"},
      {"cut after the first exit sequence", Cat({S(xltest::kUel)}),
       "the job ends inside its PJL header (no PCL XL stream follows it)"},
  };
  for (const Case& c : cases) {
    const std::string path = Write("cut.prn", c.job);
    // The status is kept apart because the checks below also read the error text of this same run.
    const int status = Run({path});
    // For a complete job the status is enough; the error text is printed only to explain a
    // failure.
    if (!c.error) {
      EXPECT_EQ(0, status) << c.what << ": " << err_.str();
      continue;
    }
    EXPECT_EQ(1, status) << c.what;
    const std::string end = std::to_string(c.job.size());
    // The space after the number makes the match exact: with a job of 12 bytes, "offset 123 "
    // would not pass.
    EXPECT_NE(std::string::npos, err_.str().find(": offset " + end + " ")) << c.what << ": " << err_.str();
    EXPECT_NE(std::string::npos, err_.str().find(c.error)) << c.what << ": " << err_.str();
    // The two jobs cut in their PJL header hold no stream, so there is no BeginSession to look
    // for. The other cut jobs contain one, and it must be listed despite the failure.
    if (std::string(c.error).find("PJL header") == std::string::npos) {
      EXPECT_NE(std::string::npos, out_.str().find("BeginSession")) << c.what << ": the items are still listed";
    }
  }
}

// Status 1 stands for a job that cannot be read, and status 2 for wrong arguments. Read errors
// keep the usual form of the error line with offset 0, since no byte was reached.
TEST_F(InspectCli, UnreadableFilesAndWrongArguments) {
  const std::string missing = root_.path() + "/missing.prn";
  EXPECT_EQ(Run({missing}), 1);
  EXPECT_EQ(err_.str(), "pclxlinspect: " + missing + ": offset 0 (0x0): cannot read the job: No such file or directory\n");
  EXPECT_EQ(Run({root_.path()}), 1);
  EXPECT_EQ(err_.str(), "pclxlinspect: " + root_.path() + ": offset 0 (0x0): cannot read the job: is a folder\n");
  EXPECT_EQ(Run({"/dev/zero"}), 1);  // read to no end otherwise
  EXPECT_EQ(err_.str(), "pclxlinspect: /dev/zero: offset 0 (0x0): cannot read the job: is not a file\n");
  // Help that was asked for is a success on standard output. The same usage line after a call
  // without arguments goes to the error stream with status 2.
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_EQ(out_.str(), "usage: pclxlinspect [--offsets] [--fonts] [--placement] JOBFILE\n");
  EXPECT_EQ(Run({}), 2);
  EXPECT_EQ(err_.str(), "usage: pclxlinspect [--offsets] [--fonts] [--placement] JOBFILE\n");
  // The file does not exist, so status 2 instead of 1 shows that the unknown option decides the
  // outcome.
  EXPECT_EQ(Run({"--verbose", missing}), 2);
  EXPECT_EQ(Run({missing, missing}), 2);

  // An empty file has nothing begun that could be left open, so it succeeds and prints nothing,
  // unlike a file holding just an exit sequence.
  const std::string empty = Write("empty.prn", {});
  EXPECT_EQ(Run({empty}), 0);
  EXPECT_EQ(out_.str(), "");
}

// A job with a bitmap font and a TrueType font read back with --fonts: the
// decoded headers (segments, the TrueType directory with its checksums) and
// every character after the job's items; a damaged character fails with its
// error.
TEST_F(InspectCli, FontsPrintsTheDecodedHeadersAndCharacters) {
  // Numbers inside font data are high byte first, while the stream around them is low byte first.
  // Mixing the two would swap sizes and codes.
  auto be16 = [](int v) { return B({(v >> 8) & 0xFF, v & 0xFF}); };
  auto be32 = [&](uint32_t v) { return Cat({be16(static_cast<int>(v >> 16)), be16(static_cast<int>(v & 0xFFFF))}); };
  auto fontName = [](const std::string& name) {
    const int n = static_cast<int>(name.size());
    return Cat({B({0xC8, 0xC1, n & 0xFF, n >> 8}), S(name), B({0xF8, 0xA8})});
  };
  // The length of the data is written twice, as a uint16 attribute and as the data length after
  // 0xFB, and the parser requires them to agree. The second is a single byte, so data must stay
  // below 256 bytes.
  auto header = [&](const std::string& name, const Bytes& data) {
    const int n = static_cast<int>(data.size());
    return Cat({fontName(name), B({0xC0, 0, 0xF8, 0xA9, 0x4F}), B({0xC1, n & 0xFF, n >> 8, 0xF8, 0xA7, 0x50, 0xFB, n}),
                data, B({0x51})});
  };
  // Wraps one character in its own BeginChar (0x52) and EndChar (0x54). The font name goes before
  // 0x52, and the same limit of 255 data bytes applies.
  auto chars = [&](const std::string& name, int code, const Bytes& data) {
    const int n = static_cast<int>(data.size());
    return Cat({fontName(name), B({0x52}),
                B({0xC1, code & 0xFF, code >> 8, 0xF8, 0xA2, 0xC1, n & 0xFF, n >> 8, 0xF8, 0xA3, 0x53, 0xFB, n}), data,
                B({0x54})});
  };
  // The segment that ends a font header: type 0xFFFF and a 4-byte size of 0.
  const Bytes null = B({0xFF, 0xFF, 0, 0, 0, 0});
  // Eight bytes of fixed part, a BR segment of 6 + 4 bytes and the 6-byte null segment make the 24
  // bytes expected below.
  const Bytes bitmapHeader = Cat({B({0, 0}), be16(309), B({254, 0}), be16(256), S("BR"), be32(4), be16(600),
                                  be16(600), null});
  // One table "abcd" of 4 bytes (checksum 0x01020304) and an all-zero slot.
  const Bytes dir = Cat({be32(0x00010000), be16(2), be16(32), be16(1), be16(0), S("abcd"), be32(0x01020304),
                         be32(12 + 32), be32(4), Bytes(16, 0), B({1, 2, 3, 4})});
  // The directory takes 12 + 2 x 16 bytes and its table 4 more, so the GT segment holds 48 bytes
  // with the table at 44. With 8 fixed bytes, the 6-byte segment head and the null segment the
  // header is 68.
  const Bytes outlineHeader =
      Cat({B({0, 0}), be16(629), B({1, 0}), be16(1), S("GT"), be32(static_cast<uint32_t>(dir.size())), dir, null});
  const Bytes dot = Cat({B({0, 0}), be16(0xFFFE), be16(7), be16(1), be16(1), B({0x80})});
  // The size field counts itself (2), three 2-byte metrics (6) and one glyph byte, giving 9.
  // 0xFFF6 is the signed left side bearing -10.
  const Bytes glyph = Cat({B({1, 1}), be16(2 + 6 + 1), be16(0xFFF6), be16(1200), be16(7), B({5})});
  const Bytes body = Cat({header("Dots", bitmapHeader), header("Sans:OL", outlineHeader), chars("Dots", 32, dot),
                          chars("Sans:OL", 0, glyph)});
  const std::string job = Write("fonts.prn", xltest::Stream(body));

  // Without the option only the items are printed.
  ASSERT_EQ(Run({job}), 0);
  EXPECT_EQ(out_.str().find("FONT "), std::string::npos);
  // The option follows the file name here and precedes it in the damaged case, so both orders are
  // covered.
  ASSERT_EQ(Run({job, "--fonts"}), 0) << err_.str();
  const std::string out = out_.str();
  const std::string fonts =
      "FONT \"Dots\" format=0 orientation=0 symbolset=309 technology=254 variety=0 characters=256 pieces=1 "
      "bytes=24\n"
      "  SEGMENT BR bytes=4 resolution=600x600\n"
      "  SEGMENT null bytes=0\n"
      "FONT \"Sans:OL\" format=0 orientation=0 symbolset=629 technology=1 variety=0 characters=1 pieces=1 "
      "bytes=68\n"
      "  SEGMENT GT bytes=48 version=0x00010000 tables=2 searchrange=32 entryselector=1 rangeshift=0\n"
      "    TABLE abcd offset=44 length=4 checksum=0x01020304 ok\n"
      "    TABLE zero\n"
      "  SEGMENT null bytes=0\n"
      "CHAR \"Dots\" code=32 bitmap left=-2 top=7 width=1 height=1\n"
      "CHAR \"Sans:OL\" code=0 truetype class=1 glyph=7 bytes=1 lsb=-10 advance=1200\n";
  // A shorter output would make the subtraction below wrap and substr throw, so the test stops
  // here first.
  ASSERT_GE(out.size(), fonts.size());
  // The font report comes after the item lines, so just the tail is compared.
  EXPECT_EQ(out.substr(out.size() - fonts.size()), fonts);
  EXPECT_EQ(err_.str(), "");

  // A character whose size field disagrees with its data: the fonts before
  // it are printed, then the error.
  const Bytes bad = Cat({B({1, 0}), be16(9), be16(42), B({9, 8, 7})});
  // The character claims 9 bytes but has 2 + 2 + 3 = 7. The lengths in the stream itself agree, so
  // parsing succeeds and the fault appears only when the font data is decoded.
  const std::string damaged = Write("damaged.prn", xltest::Stream(chars("Dots", 1, bad)));
  EXPECT_EQ(Run({"-f", damaged}), 1);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(err_.str().rfind("pclxlinspect: " + damaged + ": fonts: offset ", 0), 0u) << err_.str();
}

}  // namespace
