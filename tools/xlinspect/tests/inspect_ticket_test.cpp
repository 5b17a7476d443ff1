// The job ticket in front of a job: found only at the file's start, with
// its CR LF lines, its size and its root element.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_streams.h"
#include "xlinspect/inspect.h"

namespace {

using xltest::Cat;
using xltest::S;

std::vector<xlinspect::Item> Items(const xltest::Bytes& bytes) {
  std::vector<xlinspect::Item> items;
  xlinspect::Error error;
  EXPECT_TRUE(xlinspect::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &items,
                               &error))
      << xlinspect::FormatError(error);
  return items;
}

TEST(InspectTicket, FoundBeforeTheFirstExitSequenceOnly) {
  const std::string ticket =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<tavi version=\"1.0\">\r\n\t<job-template-attributes>\r\n"
      "\t</job-template-attributes>\r\n</tavi>";
  const auto items = Items(Cat({S(ticket), S(xltest::kUel), S("@PJL JOB\n")}));
  const xlinspect::Ticket found = xlinspect::FindTicket(items);
  ASSERT_TRUE(found.present);
  EXPECT_EQ(found.root, "tavi");
  EXPECT_EQ(found.size, ticket.size());
  EXPECT_EQ(found.text, ticket);
  EXPECT_EQ(found.lines, 5u);
  EXPECT_EQ(xlinspect::Format(items).substr(0, 36), "TICKET root=tavi bytes=126 lines=5\nT");

  // A job that starts with its exit sequence, or with other text, has none.
  for (const xltest::Bytes& job : {Cat({S(xltest::kUel), S("<?xml version=\"1.0\"?>\n")}),
                                   Cat({S("@PJL COMMENT\n<?xml version=\"1.0\"?>"), S(xltest::kUel)})}) {
    const auto other = Items(job);
    EXPECT_FALSE(xlinspect::FindTicket(other).present);
    EXPECT_EQ(xlinspect::Format(other).find("TICKET"), std::string::npos);
  }
}

}  // namespace
