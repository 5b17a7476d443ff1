// Printers: adding, opening with rights, reading every level, changing the
// device modes, listing and deleting.
#include <gtest/gtest.h>

#include "plat/sysroot.h"
#include "spooler_fixture.h"
#include "win/registry.h"

namespace {

using spltest::MakeDevMode;

// Calls the spooler as a program would and checks the answers and the error codes. SetUp installs
// only the driver, so each test adds the printers it needs. Answers arrive as one block with the
// records in front, and PrinterInfo and Fetch try the block with too little room before the exact
// size. Pointers in a record are good only while its block lives, so Text and DevModeBytes copy
// what they point to into values that compare. The last error has to be read straight after a
// refused call, before another call can replace it.
class PrintersTest : public spltest::SpoolerTest {
 protected:
  void SetUp() override { InstallDriver(); }
};

// A null pointer becomes a visible text, so a missing field fails the comparison instead of
// crashing it, and it stays distinct from an empty string.
std::u16string Text(const WCHAR* s) { return s ? std::u16string(s) : std::u16string(u"<null>"); }

// The length comes from the record itself, the public part plus the driver's extension. Null gives
// an empty vector, which no real device mode equals.
std::vector<BYTE> DevModeBytes(const DEVMODEW* dm) {
  if (!dm) return {};
  const BYTE* p = reinterpret_cast<const BYTE*>(dm);
  return std::vector<BYTE>(p, p + dm->dmSize + dm->dmDriverExtra);
}

TEST_F(PrintersTest, AddedPrinterPersistsAndAnswersLevelTwoWithItsDeviceMode) {
  // The extension bytes count up from 7 and wrap at 256, so byte 249 is 0 again. A copy that is
  // cut short or shifted by a few bytes won't compare equal.
  const std::vector<BYTE> dm = MakeDevMode(u"Office MFP", 5676, 7);
  AddPrinter(u"Office MFP", &dm);
  plat::ResetMachineState();  // a new process sees the same printer

  HANDLE h = Open(u"office mfp");  // names compare without case
  ASSERT_NE(nullptr, h);
  std::vector<BYTE> buf = PrinterInfo(h, 2);
  ASSERT_GE(buf.size(), sizeof(PRINTER_INFO_2W) + dm.size());
  auto* p = reinterpret_cast<PRINTER_INFO_2W*>(buf.data());
  EXPECT_EQ(nullptr, p->pServerName);
  EXPECT_EQ(u"Office MFP", Text(p->pPrinterName));
  EXPECT_EQ(u"IP_10.0.0.7", Text(p->pPortName));
  EXPECT_EQ(u"PCL Test Driver", Text(p->pDriverName));
  EXPECT_EQ(u"Second floor", Text(p->pComment));
  EXPECT_EQ(u"Room 2.14", Text(p->pLocation));
  // AddPrinter gives neither a print processor nor a datatype, so these two are defaults that the
  // spooler fills in.
  EXPECT_EQ(u"winprint", Text(p->pPrintProcessor));
  EXPECT_EQ(u"RAW", Text(p->pDatatype));
  // The fixture sends only the queued attribute; the local one is added by the spooler.
  EXPECT_EQ(static_cast<DWORD>(PRINTER_ATTRIBUTE_QUEUED | PRINTER_ATTRIBUTE_LOCAL), p->Attributes);
  EXPECT_EQ(0u, p->cJobs);
  for (const void* f : {static_cast<const void*>(p->pPrinterName), static_cast<const void*>(p->pDevMode),
                        static_cast<const void*>(p->pParameters)}) {
    ExpectInside(buf, f);
  }
  ASSERT_NE(nullptr, p->pDevMode);
  // The block also carries strings of 2-byte units, so an 8-byte boundary for the device mode does
  // not come about by itself.
  EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(p->pDevMode) % 8);
  EXPECT_EQ(dm, DevModeBytes(p->pDevMode));
}

TEST_F(PrintersTest, OtherLevelsAnswerTheirFields) {
  AddPrinter(u"P1");
  HANDLE h = Open(u"P1");
  ASSERT_NE(nullptr, h);

  std::vector<BYTE> b1 = PrinterInfo(h, 1);
  ASSERT_FALSE(b1.empty());
  auto* p1 = reinterpret_cast<PRINTER_INFO_1W*>(b1.data());
  EXPECT_EQ(static_cast<DWORD>(PRINTER_ENUM_ICON8), p1->Flags);
  EXPECT_EQ(u"P1", Text(p1->pName));
  // The description is put together from the name, the driver and the location, joined by commas
  // without spaces.
  EXPECT_EQ(u"P1,PCL Test Driver,Room 2.14", Text(p1->pDescription));
  EXPECT_EQ(u"Second floor", Text(p1->pComment));

  std::vector<BYTE> b4 = PrinterInfo(h, 4);
  // The size is exact: one record and the 6 bytes of the name. The null server name takes no room.
  ASSERT_EQ(sizeof(PRINTER_INFO_4W) + 6, b4.size());  // "P1" and its terminator
  auto* p4 = reinterpret_cast<PRINTER_INFO_4W*>(b4.data());
  EXPECT_EQ(u"P1", Text(p4->pPrinterName));
  EXPECT_EQ(nullptr, p4->pServerName);
  EXPECT_TRUE(p4->Attributes & PRINTER_ATTRIBUTE_LOCAL);

  std::vector<BYTE> b5 = PrinterInfo(h, 5);
  ASSERT_FALSE(b5.empty());
  auto* p5 = reinterpret_cast<PRINTER_INFO_5W*>(b5.data());
  EXPECT_EQ(u"IP_10.0.0.7", Text(p5->pPortName));
  // The level 2 record used to add the printer has no fields for these timeouts, so both are
  // defaults.
  EXPECT_EQ(15000u, p5->DeviceNotSelectedTimeout);
  EXPECT_EQ(45000u, p5->TransmissionRetryTimeout);

  // No device mode yet: levels 8 and 9 answer the bare record.
  for (DWORD level : {8u, 9u}) {
    // PRINTER_INFO_8W serves for both levels here, as each record is a single device mode pointer.
    // The record itself still needs room, so the size query inside Fetch fails as it expects.
    std::vector<BYTE> b = PrinterInfo(h, level);
    ASSERT_EQ(sizeof(PRINTER_INFO_8W), b.size()) << level;
    EXPECT_EQ(nullptr, reinterpret_cast<PRINTER_INFO_8W*>(b.data())->pDevMode);
  }

  DWORD needed = 0;
  // At a known level this call would be a size query and end in ERROR_INSUFFICIENT_BUFFER. Here
  // the level is what gets refused.
  for (DWORD level : {0u, 3u, 6u, 7u, 10u}) {
    EXPECT_FALSE(GetPrinterW(h, level, nullptr, 0, &needed)) << level;
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_LEVEL), GetLastError());
  }
  BYTE small[8];
  EXPECT_FALSE(GetPrinterW(h, 2, nullptr, sizeof small, &needed));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  EXPECT_FALSE(GetPrinterW(h, 2, small, sizeof small, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
}

TEST_F(PrintersTest, DeviceModesOfThePrinterAndOfTheUser) {
  // The two device modes differ in length, 100 against 40 driver bytes, and in their first
  // extension byte, 1 against 90, so an answer taken from the wrong one can't pass.
  const std::vector<BYTE> shared = MakeDevMode(u"P", 100, 1);
  const std::vector<BYTE> mine = MakeDevMode(u"P", 40, 90);
  AddPrinter(u"P", &shared);
  HANDLE use = Open(u"P");
  HANDLE admin = Open(u"P", PRINTER_ALL_ACCESS);
  ASSERT_TRUE(use && admin);

  PRINTER_INFO_9W p9{reinterpret_cast<DEVMODEW*>(const_cast<BYTE*>(mine.data()))};
  // Level 9 stores the user's own device mode, so use rights are enough; the same handle is
  // refused at level 8 below.
  ASSERT_TRUE(SetPrinterW(use, 9, reinterpret_cast<LPBYTE>(&p9), 0)) << GetLastError();
  plat::ResetMachineState();

  // DevModeBytes copies the device mode before the block goes out of scope. Levels 8 and 9 share
  // one record shape, so only level 2 needs its own cast.
  auto devmodeOf = [&](DWORD level) {
    std::vector<BYTE> b = PrinterInfo(use, level);
    const DEVMODEW* dm = level == 2 ? reinterpret_cast<PRINTER_INFO_2W*>(b.data())->pDevMode
                                    : reinterpret_cast<PRINTER_INFO_8W*>(b.data())->pDevMode;
    return DevModeBytes(dm);
  };
  EXPECT_EQ(shared, devmodeOf(8));
  EXPECT_EQ(mine, devmodeOf(9));
  EXPECT_EQ(mine, devmodeOf(2));  // the user's own wins

  // The printer's device mode needs administer rights.
  const std::vector<BYTE> next = MakeDevMode(u"P", 8, 200);
  PRINTER_INFO_8W p8{reinterpret_cast<DEVMODEW*>(const_cast<BYTE*>(next.data()))};
  EXPECT_FALSE(SetPrinterW(use, 8, reinterpret_cast<LPBYTE>(&p8), 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  ASSERT_TRUE(SetPrinterW(admin, 8, reinterpret_cast<LPBYTE>(&p8), 0)) << GetLastError();
  EXPECT_EQ(next, devmodeOf(8));

  // Removing the user's device mode shows the printer's again.
  PRINTER_INFO_9W none{nullptr};
  ASSERT_TRUE(SetPrinterW(use, 9, reinterpret_cast<LPBYTE>(&none), 0));
  // The answer is next and not shared: the level 8 write took effect while the user's device mode
  // still covered it.
  EXPECT_EQ(next, devmodeOf(2));
  std::vector<BYTE> b9 = PrinterInfo(use, 9);
  // Level 9 does not fall back to the printer's device mode as level 2 does; it answers null.
  EXPECT_EQ(nullptr, reinterpret_cast<PRINTER_INFO_9W*>(b9.data())->pDevMode);

  // Something too small to be a device mode is refused.
  std::vector<BYTE> tiny = MakeDevMode(u"P", 0, 0);
  // Only the stated size shrinks, while the buffer keeps its full length, so the refusal has to
  // come from dmSize. The printer's earlier device mode must survive it.
  reinterpret_cast<DEVMODEW*>(tiny.data())->dmSize = 60;
  PRINTER_INFO_8W bad{reinterpret_cast<DEVMODEW*>(tiny.data())};
  EXPECT_FALSE(SetPrinterW(admin, 8, reinterpret_cast<LPBYTE>(&bad), 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  EXPECT_EQ(next, devmodeOf(8));
}

TEST_F(PrintersTest, SetPrinterLevelTwoKeepsWhatIsNotGiven) {
  AddPrinter(u"P");
  HANDLE admin = Open(u"P", PRINTER_ALL_ACCESS);
  // In the zeroed record a null string means "keep the current one", which is why the location and
  // driver survive below.
  PRINTER_INFO_2W p{};
  p.pComment = const_cast<LPWSTR>(u"Moved");
  p.Attributes = PRINTER_ATTRIBUTE_NETWORK | PRINTER_ATTRIBUTE_ENABLE_BIDI;
  ASSERT_TRUE(SetPrinterW(admin, 2, reinterpret_cast<LPBYTE>(&p), 0)) << GetLastError();
  std::vector<BYTE> b = PrinterInfo(admin, 2);
  auto* q = reinterpret_cast<PRINTER_INFO_2W*>(b.data());
  EXPECT_EQ(u"Moved", Text(q->pComment));
  EXPECT_EQ(u"Room 2.14", Text(q->pLocation));
  EXPECT_EQ(u"PCL Test Driver", Text(q->pDriverName));
  // Attributes are replaced, not kept. Network and bidi were sent: bidi is taken, network is
  // dropped, local stays, and the queued attribute from AddPrinter is gone because it was not sent
  // again.
  EXPECT_EQ(static_cast<DWORD>(PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_ENABLE_BIDI), q->Attributes);

  // Each row sets one thing in an otherwise empty request, so the error can be traced to it. An
  // empty record with command 0 would ask for nothing that is refused here.
  struct Case {
    const char16_t* name;
    const char16_t* driver;
    const char16_t* datatype;
    DWORD command;
    DWORD error;
  } cases[] = {
      {u"Other name", nullptr, nullptr, 0, ERROR_NOT_SUPPORTED},
      {nullptr, u"No such driver", nullptr, 0, ERROR_UNKNOWN_PRINTER_DRIVER},
      {nullptr, nullptr, u"NT EMF 1.008", 0, ERROR_INVALID_DATATYPE},
      {nullptr, nullptr, nullptr, 1, ERROR_INVALID_PRINTER_COMMAND},
  };
  for (const Case& c : cases) {
    PRINTER_INFO_2W s{};
    s.pPrinterName = const_cast<LPWSTR>(c.name);
    s.pDriverName = const_cast<LPWSTR>(c.driver);
    s.pDatatype = const_cast<LPWSTR>(c.datatype);
    EXPECT_FALSE(SetPrinterW(admin, 2, reinterpret_cast<LPBYTE>(&s), c.command));
    EXPECT_EQ(c.error, GetLastError());
  }
  HANDLE use = Open(u"P");
  EXPECT_FALSE(SetPrinterW(use, 2, reinterpret_cast<LPBYTE>(&p), 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  EXPECT_FALSE(SetPrinterW(admin, 5, reinterpret_cast<LPBYTE>(&p), 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_LEVEL), GetLastError());
}

TEST_F(PrintersTest, OpenChecksNamesAndRights) {
  AddPrinter(u"P");
  struct Case {
    const char16_t* name;
    DWORD error;
  } bad[] = {
      {nullptr, ERROR_INVALID_PRINTER_NAME},
      {u"", ERROR_INVALID_PRINTER_NAME},
      {u"Nobody", ERROR_INVALID_PRINTER_NAME},
      {u"..\\P", ERROR_INVALID_PRINTER_NAME},
      {u"Printers\\P", ERROR_INVALID_PRINTER_NAME},
      {u"P,Job 3", ERROR_INVALID_PRINTER_NAME},
  };
  for (const Case& c : bad) {
    // The handle starts as a non-null value so that the check below proves the failed call cleared
    // it.
    HANDLE h = reinterpret_cast<HANDLE>(1);
    EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(c.name), &h, nullptr));
    EXPECT_EQ(c.error, GetLastError());
    EXPECT_EQ(nullptr, h);
  }
  HANDLE local = nullptr;
  // The text after a comma is examined, not just cut off: "LocalOnly" opens P, while "Job 3" is
  // refused above. This handle bypasses Open, so the test closes it itself.
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"P,LocalOnly"), &local, nullptr));
  ClosePrinter(local);

  PRINTER_DEFAULTSW emf{const_cast<LPWSTR>(u"NT EMF 1.008"), nullptr, PRINTER_ACCESS_USE};
  HANDLE h = nullptr;
  EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(u"P"), &h, &emf));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_DATATYPE), GetLastError());

  // A user who is no printer administrator gets use rights only.
  plat::spooler::SetUserIsPrinterAdmin(false);
  PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
  EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(u"P"), &h, &all));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  EXPECT_NE(nullptr, Open(u"P"));
  plat::spooler::SetUserIsPrinterAdmin(true);
  EXPECT_NE(nullptr, Open(u"P", PRINTER_ALL_ACCESS));

  // Handles are checked, also after they are closed.
  HANDLE once = nullptr;
  // Opened directly and not through Open, which would put the handle on the list that TearDown
  // closes.
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"P"), &once, nullptr));
  EXPECT_TRUE(ClosePrinter(once));
  EXPECT_FALSE(ClosePrinter(once));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  DWORD needed = 0;
  EXPECT_FALSE(GetPrinterW(once, 2, nullptr, 0, &needed));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(u"P"), nullptr, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
}

TEST_F(PrintersTest, AddPrinterRefusals) {
  AddPrinter(u"P");
  struct Case {
    const char16_t* name;
    const char16_t* driver;
    const char16_t* port;
    DWORD error;
  } cases[] = {
      {u"p", u"PCL Test Driver", u"LPT1:", ERROR_PRINTER_ALREADY_EXISTS},
      {u"A\\B", u"PCL Test Driver", u"LPT1:", ERROR_INVALID_PRINTER_NAME},
      {u"", u"PCL Test Driver", u"LPT1:", ERROR_INVALID_PRINTER_NAME},
      {u"Q", u"Unknown Driver", u"LPT1:", ERROR_UNKNOWN_PRINTER_DRIVER},
      {u"Q", nullptr, u"LPT1:", ERROR_UNKNOWN_PRINTER_DRIVER},
      {u"Q", u"PCL Test Driver", nullptr, ERROR_UNKNOWN_PORT},
  };
  for (const Case& c : cases) {
    PRINTER_INFO_2W p{};
    p.pPrinterName = const_cast<LPWSTR>(c.name);
    p.pDriverName = const_cast<LPWSTR>(c.driver);
    p.pPortName = const_cast<LPWSTR>(c.port);
    EXPECT_EQ(nullptr, AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&p)));
    EXPECT_EQ(c.error, GetLastError());
  }
  // This record is complete, so the two refusals below can only come from the level and from the
  // user's rights.
  PRINTER_INFO_2W ok{};
  ok.pPrinterName = const_cast<LPWSTR>(u"Q");
  ok.pDriverName = const_cast<LPWSTR>(u"PCL Test Driver");
  ok.pPortName = const_cast<LPWSTR>(u"LPT1:");
  EXPECT_EQ(nullptr, AddPrinterW(nullptr, 1, reinterpret_cast<LPBYTE>(&ok)));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_LEVEL), GetLastError());
  plat::spooler::SetUserIsPrinterAdmin(false);
  EXPECT_EQ(nullptr, AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&ok)));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
}

TEST_F(PrintersTest, EnumAndDelete) {
  // Both start at 1 so that the zeros prove they were written. An empty list succeeds without a
  // buffer, which is why Fetch, which expects its size query to fail, isn't used here.
  DWORD needed = 1, count = 1;
  EXPECT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count));
  EXPECT_EQ(0u, needed);
  EXPECT_EQ(0u, count);

  // The expected order, alpha before Beta, is neither the order of adding nor that of plain
  // character codes, where "B" comes before "a". The list is sorted by name without regard to
  // case.
  AddPrinter(u"Beta");
  AddPrinter(u"alpha");
  // Fetch makes this call three times and count is overwritten through the reference, so the value
  // checked is the one left by the last, successful call.
  std::vector<BYTE> buf = Fetch([&](LPBYTE b, DWORD n, LPDWORD need) {
    return EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, b, n, need, &count);
  });
  ASSERT_EQ(2u, count);
  auto* p = reinterpret_cast<PRINTER_INFO_4W*>(buf.data());
  EXPECT_EQ(u"alpha", Text(p[0].pPrinterName));
  EXPECT_EQ(u"Beta", Text(p[1].pPrinterName));
  buf = Fetch([&](LPBYTE b, DWORD n, LPDWORD need) {
    return EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, b, n, need, &count);
  });
  ASSERT_EQ(2u, count);
  EXPECT_EQ(u"Beta", Text(reinterpret_cast<PRINTER_INFO_2W*>(buf.data())[1].pPrinterName));
  // Level 8 can be read from a single printer but not listed.
  EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 8, nullptr, 0, &needed, &count));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_LEVEL), GetLastError());

  // Deleting needs administer rights; afterwards the name is gone, also to
  // handles still open on it.
  HANDLE use = Open(u"Beta");
  EXPECT_FALSE(DeletePrinter(use));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  HANDLE admin = Open(u"Beta", PRINTER_ALL_ACCESS);
  ASSERT_TRUE(DeletePrinter(admin));
  // The error names the printer, not the handle: the handle is still open, but what it refers to
  // no longer exists. A closed handle gives ERROR_INVALID_HANDLE instead.
  EXPECT_FALSE(GetPrinterW(use, 4, nullptr, 0, &needed));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME), GetLastError());
  HANDLE gone = nullptr;
  EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(u"Beta"), &gone, nullptr));
  EXPECT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count) ||
              GetLastError() == ERROR_INSUFFICIENT_BUFFER);
  // Five characters and the terminator at 2 bytes each make 12, so one record with this name
  // leaves no room for Beta.
  EXPECT_EQ(sizeof(PRINTER_INFO_4W) + 12, needed);  // "alpha" alone
  HKEY k = nullptr;
  // Deleting also removes the printer's registry key, not just its entry in the list.
  EXPECT_EQ(ERROR_FILE_NOT_FOUND,
            RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\Beta", 0,
                          KEY_READ, &k));
}

}  // namespace
