// Questions answered without a sheet: capabilities, the colour profile,
// device-mode conversion, the print query, document properties and the
// directory-service properties, on the installed sample printer.
#include <algorithm>
#include <cstring>
#include <sstream>

#include "core/capabilities.h"
#include "core/devmode_convert.h"
#include "core/forms.h"
#include "core/printer_info.h"
#include "core/value_access.h"
#include "entry_test_support.h"
#include "ui/caps.h"
#include "win/error.h"
#include "win/heap.h"
#include "win/registry.h"

namespace {

using uitest::InstalledPrinterTest;

// Checks printer questions that need no property sheet, on the sample printer the base fixture
// installs and opens. Most tests start from DefaultDevmode(), the printer's own device mode in its
// short form, change a field or two and pass it to the UI_ function under test. Expected answers
// come from the core functions, from fixed sizes and texts, or from reading back what was
// published. Buffers are pre-filled with a marker and the last error is preset where a test must
// show that a call left them alone.
class CapsTest : public InstalledPrinterTest {
 protected:
  // The printer's default device mode in its short form.
  std::vector<BYTE> DefaultDevmode() {
    // The size goes in as the buffer's capacity and is also an output, so it needs a variable of
    // its own. The check is an EXPECT because a gtest ASSERT cannot be used in a function that
    // returns a value; after a failure the caller still gets a zeroed buffer of full length.
    std::vector<BYTE> dm(UI_SHORT_DEVMODE_SIZE);
    LONG size = UI_SHORT_DEVMODE_SIZE;
    EXPECT_TRUE(UI_ConvertDevMode(printerName_.c_str(), nullptr, reinterpret_cast<DEVMODEW*>(dm.data()), &size,
                                  CDM_DRIVER_DEFAULT));
    return dm;
  }
};

TEST_F(CapsTest, DeviceCapabilitiesAreTheCoreAnswers) {
  // 999 stands beside the named capabilities so that a number outside that list must also get the
  // core's answer, whatever that is. The core answers with a signed LONG, hence the cast: -1
  // compares as 0xFFFFFFFF.
  for (WORD capability : {WORD(DC_PAPERS), WORD(DC_BINS), WORD(DC_COPIES), WORD(DC_DRIVER), WORD(999)}) {
    const LONG expected = CAPS_DeviceCapabilities(printer_, nullptr, capability, nullptr, nullptr);
    // The device name is given on this side and not to the core, so equal answers show that it has
    // no influence.
    EXPECT_EQ(static_cast<DWORD>(expected),
              UI_DeviceCapabilities(printer_, u"ignored device name", capability, nullptr, nullptr))
        << capability;
  }
  // An array answer is the core's too, entry for entry.
  const LONG count = CAPS_DeviceCapabilities(printer_, nullptr, DC_PAPERS, nullptr, nullptr);
  // The count sizes the two vectors below, so the test has to stop here on zero or on a negative
  // answer, which would turn into a huge vector length.
  ASSERT_GT(count, 0);
  std::vector<WORD> mine(count), core(count);
  EXPECT_EQ(static_cast<DWORD>(count), UI_DeviceCapabilities(printer_, nullptr, DC_PAPERS, mine.data(), nullptr));
  CAPS_DeviceCapabilities(printer_, nullptr, DC_PAPERS, core.data(), nullptr);
  EXPECT_EQ(core, mine);
  // Without a printer handle the answer is -1, seen here as an unsigned DWORD.
  EXPECT_EQ(0xFFFFFFFFu, UI_DeviceCapabilities(nullptr, nullptr, DC_PAPERS, nullptr, nullptr));
}

TEST_F(CapsTest, ConvertDevModeRefusals) {
  std::vector<BYTE> out(UI_SHORT_DEVMODE_SIZE);
  auto* dm = reinterpret_cast<DEVMODEW*>(out.data());
  // Missing printer name or size.
  LONG size = UI_SHORT_DEVMODE_SIZE;
  // The last error is cleared before the call so that a code left by an earlier one cannot satisfy
  // the check that follows.
  SetLastError(0);
  EXPECT_FALSE(UI_ConvertDevMode(nullptr, nullptr, dm, &size, CDM_DRIVER_DEFAULT));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  SetLastError(0);
  EXPECT_FALSE(UI_ConvertDevMode(printerName_.c_str(), nullptr, dm, nullptr, CDM_DRIVER_DEFAULT));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  // One byte short, for every mode (also one the worker would refuse).
  for (DWORD mode : {DWORD(CDM_CONVERT), DWORD(CDM_CONVERT351), DWORD(CDM_DRIVER_DEFAULT), DWORD(77)}) {
    // The size has to be set again in each round, because the refused call overwrites it with the
    // size needed. Mode 77 with a short buffer reports the buffer error, which shows that the size
    // is checked before the mode is looked at.
    size = UI_SHORT_DEVMODE_SIZE - 1;
    SetLastError(0);
    EXPECT_FALSE(UI_ConvertDevMode(printerName_.c_str(), nullptr, dm, &size, mode)) << mode;
    EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError()) << mode;
    EXPECT_EQ(UI_SHORT_DEVMODE_SIZE, size) << mode;
  }
  // A printer that is not there.
  size = UI_SHORT_DEVMODE_SIZE;
  SetLastError(0);
  // The size is sufficient again here, so the unknown printer name is what gets refused, and it is
  // reported as an invalid parameter.
  EXPECT_FALSE(UI_ConvertDevMode(u"No Such Printer", nullptr, dm, &size, CDM_DRIVER_DEFAULT));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  // A mode the conversion worker refuses.
  size = UI_SHORT_DEVMODE_SIZE;
  // Same buffer, size and printer as a call that succeeds, with just the mode changed. The last
  // error is left open here.
  EXPECT_FALSE(UI_ConvertDevMode(printerName_.c_str(), nullptr, dm, &size, 77));
}

TEST_F(CapsTest, ConvertDevModeFillsDefaultsAndConverts) {
  std::vector<BYTE> defaults = DefaultDevmode();
  const auto* dm = reinterpret_cast<const DEVMODEW*>(defaults.data());
  // The two size fields of the header must add up to the short form exactly, since later readers
  // find the private part through them.
  EXPECT_EQ(UI_SHORT_DEVMODE_SIZE, dm->dmSize + dm->dmDriverExtra);
  EXPECT_EQ(1, DM_CheckQueryPrintFeatures(dm));
  // Converting the driver's own device mode keeps it.
  std::vector<BYTE> converted(UI_SHORT_DEVMODE_SIZE + 100, 0xCD);
  // The buffer offers 100 bytes more than needed, and the call must bring the size down to what it
  // really wrote. The 0xCD filling keeps untouched bytes from passing as converted ones.
  LONG size = static_cast<LONG>(converted.size());
  EXPECT_TRUE(UI_ConvertDevMode(printerName_.c_str(), dm, reinterpret_cast<DEVMODEW*>(converted.data()), &size,
                                CDM_CONVERT));
  EXPECT_EQ(UI_SHORT_DEVMODE_SIZE, size);
  // 220 bytes is the size of a DEVMODEW, so the comparison covers the public part; the private
  // part behind it is not compared.
  EXPECT_EQ(0, std::memcmp(defaults.data(), converted.data(), 220));
}

TEST_F(CapsTest, PrintQueryAcceptsTheDriversDevmodeAndExplainsARefusal) {
  DEVQUERYPRINT_INFO info = {};
  info.cbSize = sizeof(info);
  info.hPrinter = printer_;
  EXPECT_TRUE(UI_DevQueryPrintEx(&info));  // no device mode: nothing to refuse
  std::vector<BYTE> dm = DefaultDevmode();
  info.pDevMode = reinterpret_cast<DEVMODEW*>(dm.data());
  EXPECT_TRUE(UI_DevQueryPrintEx(&info));

  // A private part of 7 bytes no longer fits the driver's form, which makes the query refuse.
  // info.pDevMode points into this same vector, so the change is seen without setting it again.
  reinterpret_cast<DEVMODEW*>(dm.data())->dmDriverExtra = 7;
  struct Case {
    DWORD chars;
    const char16_t* text;
  } cases[] = {{10, u"Invalid D"}, {64, UI_INVALID_DEVMODE_TEXT}, {27, UI_INVALID_DEVMODE_TEXT}, {1, u""}};
  // The text has 26 characters and needs 27 with its terminator. A buffer of 27 therefore holds it
  // whole, one of 10 holds nine characters and the terminator ("Invalid D"), and one of 1 holds
  // the terminator alone.
  for (const Case& c : cases) {
    // Four cells more than the function is told about: the first of them, buffer[c.chars], shows
    // whether it wrote too far.
    std::vector<WCHAR> buffer(c.chars + 4, u'#');
    info.pszErrorStr = buffer.data();
    info.cchErrorStr = c.chars;
    // Reset in each round, or the 27 of the round before would pass for this round's answer.
    info.cchNeeded = 0;
    EXPECT_FALSE(UI_DevQueryPrintEx(&info)) << c.chars;
    EXPECT_EQ(std::u16string(c.text), std::u16string(buffer.data())) << c.chars;
    EXPECT_EQ(27u, info.cchNeeded) << c.chars;
    EXPECT_EQ(u'#', buffer[c.chars]) << "nothing written past the buffer, " << c.chars;
  }
  // No buffer at all: still the needed length, nothing written.
  info.pszErrorStr = nullptr;
  info.cchErrorStr = 0;
  EXPECT_FALSE(UI_DevQueryPrintEx(&info));
  EXPECT_EQ(27u, info.cchNeeded);
  EXPECT_FALSE(UI_DevQueryPrintEx(nullptr));
}

TEST_F(CapsTest, ColourProfileOfADescriptionWithoutOne) {
  std::vector<BYTE> dm = DefaultDevmode();
  WCHAR name[64];
  ULONG size = sizeof(name);
  ULONG flags = 0;
  // 1234 is a marker: a description without a profile gives FALSE but must not touch the last
  // error or the size.
  SetLastError(1234);
  EXPECT_FALSE(UI_QueryColorProfile(printer_, reinterpret_cast<DEVMODEW*>(dm.data()), QCP_DEVICEPROFILE, name, &size,
                                    &flags));
  EXPECT_EQ(1234u, GetLastError());
  EXPECT_EQ(sizeof(name), size);
}

TEST_F(CapsTest, ColourProfileNameWithItsSize) {
  InstallDescriptionWith("ui_text \"OCC45.icc\"");
  std::vector<BYTE> dm = DefaultDevmode();
  auto* devmode = reinterpret_cast<DEVMODEW*>(dm.data());
  // Sizes are in bytes here, not characters: 10 characters of 2 bytes make 20.
  const ULONG needed = sizeof(u"OCC45.icc");  // 10 characters with the terminator
  WCHAR name[32];
  ULONG flags = 0;

  // Exactly the name's size: the name and the file flag.
  std::fill(std::begin(name), std::end(name), u'#');
  ULONG size = needed;
  EXPECT_TRUE(UI_QueryColorProfile(printer_, devmode, QCP_DEVICEPROFILE, name, &size, &flags));
  EXPECT_EQ(std::u16string(u"OCC45.icc"), name);
  // Index 9 holds the terminator, so index 10 is the first cell that must still carry the filling.
  EXPECT_EQ(u'#', name[10]);
  EXPECT_EQ(static_cast<ULONG>(QCP_PROFILEDISK), flags);

  // One byte short: the size needed and the buffer error.
  size = needed - 1;
  // The successful call above set the flag, so it is cleared to show that a refused call sets
  // none.
  flags = 0;
  SetLastError(0);
  EXPECT_FALSE(UI_QueryColorProfile(printer_, devmode, QCP_DEVICEPROFILE, name, &size, &flags));
  EXPECT_EQ(needed, size);
  EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
  EXPECT_EQ(0u, flags);

  // Other queries and missing arguments: refused without an error.
  size = sizeof(name);
  // The marker is set once for the six calls below, and the single check after them shows that
  // none of them changed it. The size is the full buffer again, so that it cannot be the reason
  // for a refusal.
  SetLastError(1234);
  EXPECT_FALSE(UI_QueryColorProfile(printer_, devmode, QCP_SOURCEPROFILE, name, &size, &flags));
  EXPECT_FALSE(UI_QueryColorProfile(nullptr, devmode, QCP_DEVICEPROFILE, name, &size, &flags));
  EXPECT_FALSE(UI_QueryColorProfile(printer_, nullptr, QCP_DEVICEPROFILE, name, &size, &flags));
  EXPECT_FALSE(UI_QueryColorProfile(printer_, devmode, QCP_DEVICEPROFILE, nullptr, &size, &flags));
  EXPECT_FALSE(UI_QueryColorProfile(printer_, devmode, QCP_DEVICEPROFILE, name, nullptr, &flags));
  EXPECT_FALSE(UI_QueryColorProfile(printer_, devmode, QCP_DEVICEPROFILE, name, &size, nullptr));
  EXPECT_EQ(1234u, GetLastError());
}

TEST_F(CapsTest, ErrorTextFormatting) {
  struct Case {
    DWORD length;
    const char16_t* expected;
    DWORD needed;
  };
  // "%!" 751, "%X" 0xAB, "%x" 0xAB, "%u" 4294967295, "%d" -5, "%s" "abc",
  // "%s" NULL, "%c" 'Z', "%q": "q".
  const char16_t* format = u"[%!] %X %x %u %d %s%s %c %q 100%";
  // The full text has 55 characters, so 56 are needed. The NULL string adds nothing, the unknown
  // %q leaves its letter and takes no argument, and the lone % at the end stays.
  const std::u16string full = u"[Printing Preferences] AB ab 4294967295 -5 abc Z q 100%";
  const Case cases[] = {
      {256, full.c_str(), static_cast<DWORD>(full.size() + 1)},
      {6, u"[Prin", static_cast<DWORD>(full.size() + 1)},
      {1, u"", static_cast<DWORD>(full.size() + 1)},
  };
  for (const Case& c : cases) {
    // One cell more than the length passed, as a guard behind the buffer.
    std::vector<WCHAR> buffer(c.length + 1, u'#');
    DWORD needed = 0;
    const DWORD written = UI_FormatErrorText(UTIL_GetResourceModule(), buffer.data(), c.length, &needed, format,
                                             751u, 0xABu, 0xABu, 0xFFFFFFFFu, -5, u"abc",
                                             static_cast<const char16_t*>(nullptr), u'Z');
    EXPECT_EQ(std::u16string(c.expected), std::u16string(buffer.data())) << c.length;
    // The return value counts the characters stored without the terminator, 5 for a length of 6,
    // while the needed count stays at 56 and includes it.
    EXPECT_EQ(std::char_traits<char16_t>::length(c.expected), written) << c.length;
    EXPECT_EQ(c.needed, needed) << c.length;
    EXPECT_EQ(u'#', buffer[c.length]) << c.length;
  }
  // A string the resource module does not have gives nothing.
  WCHAR buffer[16];
  DWORD needed = 0;
  // The missing string becomes empty, so "<>" and its terminator give 3.
  UI_FormatErrorText(UTIL_GetResourceModule(), buffer, 16, &needed, u"<%!>", 65000u);
  EXPECT_EQ(std::u16string(u"<>"), buffer);
  EXPECT_EQ(3u, needed);
}

// The value of a feature of the settings, written with its own type.
void SetFeature(void* second, DM_FEATURE_ID id, uint32_t value) {
  // Type and length are read first so that the write uses the feature's own. The value is handed
  // over as a uint32_t, so the helper suits features of at most four bytes. A failed ASSERT leaves
  // this helper, not the test that called it.
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  uint64_t slot = 0;
  ASSERT_EQ(0, DM_GetValue(id, nullptr, second, &type, &length, &slot)) << id;
  ASSERT_EQ(0, DM_SetValue(id, nullptr, second, type, length, &value)) << id;
}

TEST_F(CapsTest, DirectoryServicePropertiesFromTheSettings) {
  std::vector<BYTE> second(DM_SECOND_BUFFER_BYTES);
  DDD_MODEL* model = DDD_OpenModel(printer_);
  ASSERT_NE(nullptr, model);
  ASSERT_TRUE(DM_GetUpgradedPrinterSettings(printer_, second.data(), model));
  DDD_CloseModel(model);
  // The device sheet's handle may administer the printer.
  HANDLE admin = nullptr;
  PRINTER_DEFAULTSW access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
  ASSERT_TRUE(OpenPrinterW(&printerName_[0], &admin, &access));
  // Reads a published value back through the ordinary handle, not the one that wrote it. 0xEE is
  // neither 0 nor 1, so a value that was never filled in cannot match an expected answer.
  auto read = [&](const char16_t* name) {
    BYTE value = 0xEE;
    DWORD type = 0;
    DWORD needed = 0;
    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS),
              GetPrinterDataExW(printer_, u"DsDriver", name, &type, &value, 1, &needed))
        << plat::WideToUtf8(name);
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
    EXPECT_EQ(1u, needed);
    return static_cast<int>(value);
  };
  // Stapling is reported when at least one stapler is present and the finisher kind is 1. The
  // fourth row has all three staplers but kind 2, the fifth has kind 1 and no stapler, and both
  // give 0. Duplex follows its own feature alone.
  struct Case {
    uint32_t duplex, stapler1, stapler2, stapler3, finisher;
    int duplexSupported, staplingSupported;
  } cases[] = {
      {1, 1, 0, 0, 1, 1, 1}, {0, 0, 1, 0, 1, 0, 1}, {0, 0, 0, 1, 1, 0, 1},
      {1, 1, 1, 1, 2, 1, 0}, {0, 0, 0, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SetFeature(second.data(), UI_FEATURE_DUPLEX_UNIT, c.duplex);
    SetFeature(second.data(), UI_FEATURE_STAPLER_1, c.stapler1);
    SetFeature(second.data(), UI_FEATURE_STAPLER_2, c.stapler2);
    SetFeature(second.data(), UI_FEATURE_STAPLER_3, c.stapler3);
    SetFeature(second.data(), UI_FEATURE_FINISHER_KIND, c.finisher);
    EXPECT_TRUE(UI_PublishDsProperties(admin, second.data()));
    EXPECT_EQ(c.duplexSupported, read(u"printDuplexSupported"));
    EXPECT_EQ(c.staplingSupported, read(u"printStaplingSupported"));
  }
  EXPECT_FALSE(UI_PublishDsProperties(admin, nullptr));
  // A handle that may only print cannot write them.
  EXPECT_FALSE(UI_PublishDsProperties(printer_, second.data()));
  ClosePrinter(admin);
}

TEST_F(CapsTest, DocumentPropertiesWithoutASheet) {
  DOCUMENTPROPERTYHEADER header = {};
  header.cbSize = sizeof(header);
  header.hPrinter = printer_;
  header.pszPrinterName = &printerName_[0];
  // The size question.
  EXPECT_EQ(UI_SHORT_DEVMODE_SIZE, UI_DocumentPropertiesNoSheet(&header));
  EXPECT_EQ(static_cast<DWORD>(UI_SHORT_DEVMODE_SIZE), header.cbOut);

  std::vector<BYTE> out(UI_SHORT_DEVMODE_SIZE, 0xCD);
  header.pdmOut = reinterpret_cast<DEVMODEW*>(out.data());
  header.fMode = DM_PROMPT;  // neither update nor copy
  header.cbOut = 0;
  // The mode is refused although the buffer would do: cbOut is still filled in, and the 0xCD bytes
  // stay.
  EXPECT_EQ(-1, UI_DocumentPropertiesNoSheet(&header));
  EXPECT_EQ(static_cast<DWORD>(UI_SHORT_DEVMODE_SIZE), header.cbOut);
  EXPECT_EQ(0xCD, out[0]);

  // No input: the printer's settings, in full.
  header.fMode = DM_COPY;
  EXPECT_EQ(1, UI_DocumentPropertiesNoSheet(&header));
  // This points into out, which is refilled but never resized below, so it stays valid for the
  // later answers.
  const auto* result = reinterpret_cast<const DEVMODEW*>(out.data());
  EXPECT_EQ(UI_SHORT_DEVMODE_SIZE, result->dmSize + result->dmDriverExtra);
  EXPECT_EQ(1, DM_CheckQueryPrintFeatures(result));

  // An input with its private part: merged, and handed back in full.
  std::vector<BYTE> input = DefaultDevmode();
  auto* in = reinterpret_cast<DEVMODEW*>(input.data());
  in->dmCopies = 3;
  // dmFields tells which public fields count, so the copies need their bit as well as their value.
  in->dmFields |= DM_COPIES;
  std::fill(out.begin(), out.end(), 0xCD);
  header.pdmIn = in;
  header.fMode = DM_COPY | DM_UPDATE;
  EXPECT_EQ(1, UI_DocumentPropertiesNoSheet(&header));
  EXPECT_EQ(3, result->dmCopies);
  EXPECT_NE(0, result->dmDriverExtra);

  // The user's defaults are not merged from the input.
  std::fill(out.begin(), out.end(), 0xCD);
  // pdmIn still holds the input with 3 copies; the mode alone must keep it from being merged.
  header.fMode = DM_COPY | DM_USER_DEFAULT;
  EXPECT_EQ(1, UI_DocumentPropertiesNoSheet(&header));
  EXPECT_NE(3, result->dmCopies);

  // An input without a private part: only the public part comes back.
  std::vector<BYTE> publicOnly(input.begin(), input.begin() + UI_PUBLIC_DEVMODE_SIZE);
  auto* pub = reinterpret_cast<DEVMODEW*>(publicOnly.data());
  pub->dmDriverExtra = 0;
  std::fill(out.begin(), out.end(), 0xCD);
  header.pdmIn = pub;
  header.fMode = DM_COPY;
  EXPECT_EQ(1, UI_DocumentPropertiesNoSheet(&header));
  EXPECT_EQ(0, result->dmDriverExtra);
  EXPECT_EQ(3, result->dmCopies);
  EXPECT_EQ(0xCD, out[UI_PUBLIC_DEVMODE_SIZE]) << "nothing past the public part";
  EXPECT_EQ(0xCD, out[UI_SHORT_DEVMODE_SIZE - 1]);
}


// With the settings' "output sized by allocation" on, the caller's block
// decides how much comes back: the full form, the public part alone, or
// nothing when even the public part would not fit in it.
TEST_F(CapsTest, DocumentPropertiesSizedByTheCallersAllocation) {
  std::vector<BYTE> input = DefaultDevmode();
  auto* in = reinterpret_cast<DEVMODEW*>(input.data());
  const DWORD on = 1;
  // The switch is written into the input device mode, so it travels with the request and the
  // printer's stored settings are not changed.
  ASSERT_EQ(0, DM_SetValue(UI_FEATURE_OUTPUT_SIZE_BY_ALLOCATION, in, nullptr, 1, 4, &on));
  DOCUMENTPROPERTYHEADER header = {};
  header.cbSize = sizeof(header);
  header.hPrinter = printer_;
  header.pszPrinterName = &printerName_[0];
  header.pdmIn = in;
  header.fMode = DM_COPY;
  // The sizes sit on both sides of each limit: one byte below the full form costs the private
  // part, one byte below the public part costs the whole answer.
  const struct {
    SIZE_T allocation;
    LONG result;
    WORD driverExtra;  // of the answer, when there is one
  } cases[] = {
      {UI_SHORT_DEVMODE_SIZE, 1, UI_SHORT_DEVMODE_SIZE - UI_PUBLIC_DEVMODE_SIZE},
      {UI_SHORT_DEVMODE_SIZE - 1, 1, 0},
      {UI_PUBLIC_DEVMODE_SIZE, 1, 0},
      {UI_PUBLIC_DEVMODE_SIZE - 1, -1, 0},
      {64, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.allocation);
    // A global-heap block can be asked for its size, which a vector's memory cannot. GPTR also
    // zeroes it, and the check for an unwritten block relies on that.
    auto* out = static_cast<DEVMODEW*>(GlobalAlloc(GPTR, c.allocation));
    ASSERT_NE(nullptr, out);
    header.pdmOut = out;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(c.result, UI_DocumentPropertiesNoSheet(&header));
    if (c.result == 1) {
      EXPECT_EQ(UI_PUBLIC_DEVMODE_SIZE, out->dmSize);
      EXPECT_EQ(c.driverExtra, out->dmDriverExtra);
    } else {
      EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
      const auto* bytes = reinterpret_cast<const BYTE*>(out);
      EXPECT_TRUE(std::all_of(bytes, bytes + c.allocation, [](BYTE b) { return b == 0; }))
          << "nothing written into a block too small";
    }
    GlobalFree(out);
  }
}

}  // namespace
