// The PJL job header of the installed sample printer, its value filtering,
// its capacity limit, the trailer pieces and the job ticket call.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "job_test_support.h"
#include "core/devmode_buffers.h"
#include "core/dm_defaults.h"
#include "core/job_attributes.h"
#include "core/job_header.h"
#include "core/util.h"
#include "core/value_access.h"
#include "host/install.h"
#include "plat/sysroot.h"
#include "sysroot_fixture.h"
#include "win/file.h"
#include "win/heap.h"
#include "win/sync.h"
#include "win/module.h"
#include "win/winspool.h"

namespace {

constexpr char kUel[] = "\x1b%-12345X";

// The sample printer's header for a duplex job of two copies, byte for
// byte, with the clock, user and computer fixed by the system root.
TEST_F(JobHeaderTest, SamplePrinterHeaderIsGolden) {
  Set(12, DMT_INT16, 2);
  Set(16, DMT_INT16, 2);
  const std::string expected = std::string(kUel) +
                               "@PJL COMMENT DATE=12/17/2026\n"
                               "@PJL COMMENT TIME=09:05:07\n"
                               "@PJL COMMENT DNAME=Report\n"
                               "@PJL SET JOBATTR=\"@JOBN=Report\"\n"
                               "@PJL SET JOBATTR=\"@USRN=alice\"\n"
                               "@PJL SET COPIES=2\n"
                               "@PJL SET DUPLEX=ON\n"
                               "@PJL SET BINDING=LONGEDGE\n"
                               "@PJL SET RESOLUTION=600\n"
                               "@PJL SET RENDERMODE=COLOR\n"
                               "@PJL SET JOBATTR=\"@OUTB=1\"\n"
                               "@PJL ENTER LANGUAGE=PCLXL\n";
  EXPECT_EQ(expected, Header());
  EXPECT_EQ(0u, request_.bookletOffset);
}

// The size pass is a bound of the write pass.
TEST_F(JobHeaderTest, SizePassBoundsTheHeader) {
  LONG size = JOB_GetPjlHeaderSize(printer_, devmode_, second_, model_, nullptr, 0);
  // field 2 (2048) + UEL + quoted allowances + fixed texts + the cut name
  EXPECT_EQ(2048 + 9 + 20 + 84 + 66 + 178 + 39 + 16 + 10263 + JOB_DNAME_MAX_BYTES, size);
  EXPECT_GT(size, static_cast<LONG>(Header().size()));
}

// Values from outside (document name, user name) can never end their line
// or start a command: control bytes go, and quotes inside quoted values.
TEST_F(JobHeaderTest, ValuesCannotBreakTheirLines) {
  struct Case {
    const char16_t* document;
    const char* dnameComment;  // the DNAME= comment's value
    const char* jobName;       // the @JOBN= value, or nullptr when the name is refused
  } cases[] = {
      {u"plain", "plain", "plain"},
      {u"a\r\n@PJL SET COPIES=99", "a@PJL SET COPIES=99", nullptr},
      {u"quote\"d\"", "quote\"d\"", "quoted"},
      {u"esc\x1b%-12345X", "esc%-12345X", nullptr},
      {u"tab\tand\x7f", "taband", nullptr},
      {u"\r\n", "", nullptr},
      {u"   ", "   ", nullptr},
  };
  for (const auto& c : cases) {
    request_.documentName = c.document;
    std::string h = Header();
    SCOPED_TRACE(h);
    EXPECT_NE(std::string::npos, h.find(std::string("@PJL COMMENT DNAME=") + c.dnameComment + "\n"));
    if (c.jobName) {
      EXPECT_NE(std::string::npos, h.find(std::string("@PJL SET JOBATTR=\"@JOBN=") + c.jobName + "\"\n"));
    } else {
      EXPECT_EQ(std::string::npos, h.find("@JOBN="));
    }
    // Every line after the UEL is a PJL line, and only one UEL is there.
    ASSERT_EQ(0u, h.find(kUel));
    std::string body = h.substr(9);
    EXPECT_EQ(std::string::npos, body.find('\x1b'));
    EXPECT_EQ(std::string::npos, body.find('\r'));
    size_t at = 0;
    int lines = 0;
    while (at < body.size()) {
      EXPECT_EQ(0u, body.compare(at, 5, "@PJL ")) << at;
      at = body.find('\n', at) + 1;
      ++lines;
    }
    EXPECT_EQ(c.jobName ? 11 : 10, lines);
  }
}

struct UserCase {
  const char* user;
  const char* written;
};

class JobHeaderUserTest : public JobHeaderTest, public ::testing::WithParamInterface<UserCase> {
 protected:
  std::string UserName() const override { return GetParam().user; }
};

// A user name outside the allowed characters is written as "UnknownUser";
// a quote is taken out of the quoted value.
TEST_P(JobHeaderUserTest, UserNameValue) {
  std::string h = Header();
  EXPECT_NE(std::string::npos, h.find(std::string("@PJL SET JOBATTR=\"@USRN=") + GetParam().written + "\"\n")) << h;
}

INSTANTIATE_TEST_SUITE_P(Names, JobHeaderUserTest,
                         ::testing::Values(UserCase{"bob", "bob"},
                                           UserCase{"bob\x1b%-12345X", "UnknownUser"}, UserCase{"tab\tbed", "UnknownUser"},
                                           UserCase{"o\"brien", "obrien"}, UserCase{"   ", "UnknownUser"}));

TEST(JobSanitize, StripsControlsAndQuotes) {
  struct Case {
    std::string in;
    BOOL quoted;
    std::string out;
  } cases[] = {
      {"abc", FALSE, "abc"},
      {std::string("a\0b", 3), FALSE, "ab"},
      {"a\r\nb", FALSE, "ab"},
      {"\x1b%-12345X", FALSE, "%-12345X"},
      {"say \"hi\"", FALSE, "say \"hi\""},
      {"say \"hi\"", TRUE, "say hi"},
      {"\x7f\x01\x1f", TRUE, ""},
      {"caf\xe9", TRUE, "caf\xe9"},
  };
  for (const auto& c : cases) {
    std::vector<char> buf(c.in.begin(), c.in.end());
    buf.push_back(0);
    int n = JOB_SanitizePjlValue(buf.data(), static_cast<int>(c.in.size()), c.quoted);
    EXPECT_EQ(c.out, std::string(buf.data(), n));
    EXPECT_EQ(0, buf[n]);
  }
}

// The writer never writes past the capacity it is given: every capacity
// short of the header fails with JOB_ERR_NO_ROOM and leaves the bytes
// beyond it alone.
TEST_F(JobHeaderTest, NeverWritesPastItsCapacity) {
  const std::string full = Header();
  ASSERT_FALSE(full.empty());
  std::vector<BYTE> out(full.size() + 16);
  for (DWORD capacity = 0; capacity < full.size(); capacity += (capacity < 40 ? 1 : 7)) {
    memset(out.data(), 0xAB, out.size());
    LONG n = JOB_WritePjlHeader(model_, &request_, nullptr, 0, out.data(), capacity);
    EXPECT_EQ(JOB_ERR_NO_ROOM, n) << capacity;
    for (size_t i = capacity; i < out.size(); ++i) ASSERT_EQ(0xAB, out[i]) << capacity << " " << i;
  }
  memset(out.data(), 0xAB, out.size());
  EXPECT_EQ(static_cast<LONG>(full.size()),
            JOB_WritePjlHeader(model_, &request_, nullptr, 0, out.data(), static_cast<DWORD>(full.size())));
  EXPECT_EQ(full, std::string(reinterpret_cast<char*>(out.data()), full.size()));
}

// A very long document name is cut to fit: the comment line keeps its
// first JOB_DNAME_MAX_BYTES bytes and the header stays within its bound.
TEST_F(JobHeaderTest, LongDocumentNameIsCut) {
  std::u16string longName(20000, u'n');
  request_.documentName = longName.c_str();
  std::string h = Header();
  EXPECT_NE(std::string::npos, h.find("@PJL COMMENT DNAME=" + std::string(JOB_DNAME_MAX_BYTES, 'n') + "\n"));
  // Too long for the attribute's 64-byte limit: cut at 64 with device flag 1.
  EXPECT_NE(std::string::npos, h.find("@PJL SET JOBATTR=\"@JOBN=" + std::string(64, 'n') + "\"\n"));
  request_.documentName = nullptr;
  EXPECT_NE(std::string::npos, Header().find("@PJL COMMENT DNAME=\n"));
}

// A job builds its ticket once and hands the same bytes to each header:
// they stand first, the UEL follows the ticket's last byte directly.
TEST_F(JobHeaderTest, PrebuiltTicketStandsFirst) {
  const std::string ticket = "<?xml version=\"1.0\"?><ticket/>";
  request_.usePrebuiltTicket = TRUE;
  request_.prebuiltTicket = reinterpret_cast<const BYTE*>(ticket.data());
  request_.prebuiltTicketBytes = static_cast<DWORD>(ticket.size());
  LONG size = JOB_GetPjlHeaderSizeForTicket(model_, static_cast<DWORD>(ticket.size()));
  std::vector<BYTE> out(size);
  LONG n = JOB_WritePjlHeader(model_, &request_, nullptr, 0, out.data(), static_cast<DWORD>(size));
  ASSERT_GT(n, 0);
  std::string h(reinterpret_cast<char*>(out.data()), n);
  EXPECT_EQ(0u, h.find(ticket + kUel + "@PJL COMMENT DATE="));
}

// The special-pages library is not installed: no ticket, and the header
// starts with the UEL. One that is there but cannot be loaded is an error.
TEST_F(JobHeaderTest, AbsentTicketLibraryMeansNoTicket) {
  const BYTE blob[4] = {1, 2, 3, 4};
  // Without a module folder the library cannot be located.
  EXPECT_EQ(JOB_ERR_ATTRIBUTE, JOB_MakeJobTicket(printer_, devmode_, second_, model_, blob, 4, nullptr, 0));
  // No special-pages data: no ticket whatever the library.
  EXPECT_EQ(0, JOB_MakeJobTicket(printer_, devmode_, second_, model_, nullptr, 0, nullptr, 0));
  EXPECT_EQ(JOB_ERR_ARGUMENT, JOB_MakeJobTicket(nullptr, devmode_, second_, model_, blob, 4, nullptr, 0));

  LPWSTR data = DDD_GetDataFilePath(printer_);
  ASSERT_NE(nullptr, data);
  std::u16string folder(data);
  GlobalFree(data);
  folder.erase(folder.find_last_of(u'\\') + 1);
  // The installer links the library from the build when it is built: this
  // printer goes without it (the entry goes, never the build's file).
  DeleteFileW((folder + u"spgui.so").c_str());
  HMODULE own = LoadLibraryW((folder + u"pclres.rsb").c_str());
  ASSERT_NE(nullptr, own);
  UTIL_SetModuleHandle(own);
  EXPECT_EQ(0, JOB_MakeJobTicket(printer_, devmode_, second_, model_, blob, 4, nullptr, 0));
  BYTE out[8] = {};
  EXPECT_EQ(0, JOB_MakeJobTicket(printer_, devmode_, second_, model_, blob, 4, out, sizeof out));
  std::vector<BYTE> header(JOB_GetPjlHeaderSize(printer_, devmode_, second_, model_, blob, 4));
  LONG n = JOB_WritePjlHeader(model_, &request_, blob, 4, header.data(), static_cast<DWORD>(header.size()));
  ASSERT_GT(n, 9);
  EXPECT_EQ(0, memcmp(header.data(), kUel, 9));

  // A file of that name that is no library. The installed library is a
  // link into the build folder: it is removed first, so that the junk goes
  // into a file of the driver folder and never into the built library.
  DeleteFileW((folder + u"spgui.so").c_str());
  HANDLE f = CreateFileW((folder + u"spgui.so").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, f);
  DWORD written = 0;
  WriteFile(f, "junk", 4, &written, nullptr);
  CloseHandle(f);
  EXPECT_EQ(JOB_ERR_ATTRIBUTE, JOB_MakeJobTicket(printer_, devmode_, second_, model_, blob, 4, nullptr, 0));
  UTIL_SetModuleHandle(nullptr);
  FreeLibrary(own);
}

TEST_F(JobHeaderTest, TrailerPieces) {
  BYTE out[32];
  EXPECT_EQ(23, JOB_GetTrailerSize(model_));
  EXPECT_EQ(18, JOB_WriteTrailer(model_, out, sizeof out));
  EXPECT_EQ(std::string(kUel) + "@PJL EOJ\n", std::string(reinterpret_cast<char*>(out), 18));
  EXPECT_EQ(14, JOB_GetUelSize());
  EXPECT_EQ(9, JOB_WriteUel(out, sizeof out));
  EXPECT_EQ(14, JOB_GetEojSize(model_));
  EXPECT_EQ(9, JOB_WriteEoj(model_, out, sizeof out));
  EXPECT_EQ("@PJL EOJ\n", std::string(reinterpret_cast<char*>(out), 9));
  EXPECT_EQ(JOB_ERR_NO_ROOM, JOB_WriteTrailer(model_, out, 17));
  EXPECT_EQ(JOB_ERR_NO_ROOM, JOB_WriteUel(out, 8));
  EXPECT_EQ(JOB_ERR_NO_ROOM, JOB_WriteEoj(model_, out, 8));
}

// A booklet placeholder of 38 spaces patched with 7 keeps the rest of its
// spaces and the line end.
TEST_F(JobHeaderTest, BookletPatchFillsThePlaceholder) {
  std::string header = "ab" + std::string(38, ' ') + "\n@PJL";
  std::vector<BYTE> bytes(header.begin(), header.end());
  EXPECT_EQ(1, JOB_PatchBookletAttr(model_, 7, 0, bytes.data(), static_cast<DWORD>(bytes.size())));
  EXPECT_EQ(header, std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(1, JOB_PatchBookletAttr(model_, 7, 2, bytes.data(), static_cast<DWORD>(bytes.size())));
  std::string attr = "@PJL SET JOBATTR=\"@BKTP=7\"";
  EXPECT_EQ("ab" + attr + std::string(38 - attr.size(), ' ') + "\n@PJL", std::string(bytes.begin(), bytes.end()));
  // A placeholder that would reach past the header is refused.
  EXPECT_EQ(0, JOB_PatchBookletAttr(model_, 7, 10, bytes.data(), static_cast<DWORD>(bytes.size())));
}

}  // namespace
