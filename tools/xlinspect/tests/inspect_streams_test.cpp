// Streams a job defines: their pieces joined, their own operators read,
// and definitions that do not open and close in order reported.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "sysroot_fixture.h"
#include "test_streams.h"
#include "xlinspect/cli.h"
#include "xlinspect/inspect.h"

namespace {

using xltest::B;
using xltest::Bytes;
using xltest::Cat;
using xltest::S;

// Hand-built operator bytes are wrapped by the shared stream header, parsed into items, and passed
// to StreamDefinitions, which must return each definition's name, offset and joined bytes or an
// error at an offset. The byte builders here supply well-formed and misordered jobs to these
// tests. The fixture at the end sends the same kind of job through a file and the command,
// checking exit code, listing and error text.
Bytes BeginStream(const std::string& name) {
  return Cat({B({0xC8, 0xC1, static_cast<int>(name.size()), 0x00}), S(name), B({0xF8, 0x8B, 0x5B})});
}

Bytes ReadStream(const Bytes& data) {
  // The length is written as one byte, both in the low byte of the four-byte value and after 0xFB,
  // so a piece must stay under 256 bytes; a longer one would declare a wrong length.
  const uint8_t n = static_cast<uint8_t>(data.size());
  return Cat({B({0xC2, n, 0, 0, 0, 0xF8, 0x8C, 0x5C, 0xFB, n}), data});
}

const Bytes kEndStream = B({0x5D});
// The stream's own content: a stream header, PushGS and PopGS.
const Bytes kBody = Cat({S(xltest::kHeader), B({0x61, 0x60})});

std::vector<xlinspect::Item> Items(const Bytes& stream) {
  std::vector<xlinspect::Item> items;
  xlinspect::Error error;
  // EXPECT is needed here because gtest's ASSERT macros return void and cannot be used in a
  // function that returns a value.
  EXPECT_TRUE(xlinspect::Parse(stream, &items, &error)) << xlinspect::FormatError(error);
  return items;
}

TEST(InspectStreams, ADefinitionInSeveralPiecesIsJoinedAndReadsAsAStreamOfItsOwn) {
  // The cut falls inside the 21-byte header line, so neither piece could be read as a stream
  // alone.
  const Bytes first(kBody.begin(), kBody.begin() + 10);
  const Bytes rest(kBody.begin() + 10, kBody.end());
  const Bytes job = xltest::Stream(Cat({BeginStream("MACRO"), ReadStream(first), ReadStream(rest), kEndStream,
                                        BeginStream("OTHER"), ReadStream(kBody), kEndStream}));
  std::vector<xlinspect::StreamDefinition> streams;
  xlinspect::Error error;
  ASSERT_TRUE(xlinspect::StreamDefinitions(Items(job), &streams, &error)) << xlinspect::FormatError(error);
  ASSERT_EQ(streams.size(), 2u);
  EXPECT_EQ(streams[0].name, "MACRO");
  EXPECT_EQ(streams[0].offset, xltest::kHeader.size());
  EXPECT_EQ(streams[0].bytes, kBody);
  EXPECT_EQ(streams[1].name, "OTHER");
  // Parsing the joined bytes again shows they form a complete stream with its own header.
  EXPECT_EQ(xlinspect::OperatorNames(Items(streams[0].bytes)), (std::vector<std::string>{"PushGS", "PopGS"}));
}

TEST(InspectStreams, DefinitionsOutOfOrderAreReportedAtTheirOperator) {
  const size_t h = xltest::kHeader.size();
  const Bytes begin = BeginStream("MACRO");
  struct Case {
    const char* what;
    Bytes body;
    size_t offset;
  } cases[] = {
      {"read outside", ReadStream(kBody), h},
      {"end outside", kEndStream, h},
      {"nested", Cat({begin, begin, kEndStream}), h + begin.size()},
      {"left open", Cat({begin, ReadStream(kBody)}), h},
      {"no name", Cat({B({0x5B}), kEndStream}), h},
  };
  for (const Case& c : cases) {
    std::vector<xlinspect::StreamDefinition> streams;
    xlinspect::Error error;
    EXPECT_FALSE(xlinspect::StreamDefinitions(Items(xltest::Stream(c.body)), &streams, &error)) << c.what;
    EXPECT_EQ(error.offset, c.offset) << c.what << ": " << error.message;
    EXPECT_TRUE(streams.empty()) << c.what;
  }
}

class InspectStreamsCli : public pcltest::SysRootTest {
 protected:
  int Run(const Bytes& bytes) {
    const std::string path = root_.path() + "/job.prn";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the command opens the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    out_.str("");
    err_.str("");
    return xlinspect::RunInspectCommand({path}, out_, err_);
  }
  std::ostringstream out_, err_;
};

TEST_F(InspectStreamsCli, TheCommandListsEachDefinedStreamWithItsOperators) {
  EXPECT_EQ(Run(xltest::Stream(Cat({BeginStream("MACRO"), ReadStream(kBody), kEndStream}))), 0) << err_.str();
  const std::string out = out_.str();
  const std::string listing = "STREAM \"MACRO\" bytes=" + std::to_string(kBody.size()) + "\n  HEADER";
  EXPECT_NE(out.find(listing), std::string::npos) << out;
  EXPECT_NE(out.find("\n  PushGS\n  PopGS\n"), std::string::npos) << out;

  // A stream whose own bytes are malformed fails with its name.
  const Bytes broken = Cat({S(xltest::kHeader), B({0x3F})});
  EXPECT_EQ(Run(xltest::Stream(Cat({BeginStream("MACRO"), ReadStream(broken), kEndStream}))), 1);
  // Offset 21 counts from the inner stream's start, just past its header, not from the start of
  // the job.
  EXPECT_NE(err_.str().find("stream \"MACRO\": offset 21"), std::string::npos) << err_.str();
  EXPECT_EQ(Run(xltest::Stream(kEndStream)), 1);
  EXPECT_NE(err_.str().find("EndStream outside a stream definition"), std::string::npos) << err_.str();
}

}  // namespace
