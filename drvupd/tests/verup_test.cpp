// QzVerup of the built library (drvupd.so, or drvupd32.so in the 32-bit
// tree) against the spooler: which related drivers it finds, when it starts
// the update program and with what, what it tells the user, and its answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "update_fixture.h"
#include "win/winuser.h"

namespace {

using vuptest::DriverFiles;
using vuptest::kPrinter;
using vuptest::kRelatedA;
using vuptest::kRelatedB;
using vuptest::OtherEnvironment;
using vuptest::ThisEnvironment;
using vuptest::UpdateMachine;
using vuptest::Utf8;

// Each reported driver follows this text on a line of its own, after a line break and a tab.
const std::string kAdditionalText =
    "Additional drivers are installed for the following printers.\nYou can update these drivers in the [Drivers] "
    "tab, accessed by selecting [Server Properties] from the [Printers] folder menu.";
// The place number follows directly, then a hyphen and the system's error code where there is one:
// "334-1801" is place 334 with ERROR_INVALID_PRINTER_NAME.
const std::string kFailedText =
    "Updating of the related driver models cannot complete normally.\nPlease delete the printer added and restart "
    "Windows.\nAfter Windows has restarted, perform [Add Printer] again.  Error: ";

// A driver of a related model with the printer's files under other names.
DriverFiles OtherFiles(const char16_t* version = vuptest::kPrinterVersion) {
  // Only the main and data file names change, which is enough to make the file sets differ. The
  // version text matters only for a driver of another version or architecture.
  DriverFiles f;
  f.driverPath = u"OCC35gfx.dll";
  f.driverFileVersion = version;
  f.dataFile = u"OCC35.DDD";
  return f;
}

// In the printer's own environment and version this writes the printer's main file again with the
// same version, so the printer itself is unchanged.
DriverFiles SameFiles() { return DriverFiles(); }

TEST(QzVerup, RelatedDriversSortedByVersionEnvironmentAndFiles) {
  // Each case installs related drivers and says what the run must do.
  struct Related {
    const char16_t* name;
    bool otherEnvironment;
    DWORD version;
    DriverFiles files;
  };
  struct Case {
    const char* what;
    std::vector<Related> related;
    bool programStarted;
    std::vector<std::string> reported;  // driver names of the additional-drivers box
  } cases[] = {
      {"no related driver installed", {}, false, {}},
      {"same version, same files", {{kRelatedA, false, 3, SameFiles()}}, false, {}},
      {"same version, other files", {{kRelatedA, false, 3, OtherFiles()}}, true, {}},
      {"two to update: started once",
       {{kRelatedA, false, 3, OtherFiles()}, {kRelatedB, false, 3, OtherFiles()}}, true, {}},
      {"another version with an older main file (9 < 11)",
       {{kRelatedB, false, 2, OtherFiles(u"1.0.0.9")}}, false, {"Office Colour MFP C55 PCL XL"}},
      {"another version with the same main file version", {{kRelatedB, false, 2, OtherFiles(u"1,0,0,11")}}, false, {}},
      {"another version with a newer main file", {{kRelatedB, false, 4, OtherFiles(u"1.0.1")}}, false, {}},
      {"the other architecture, older", {{kRelatedA, true, 3, OtherFiles(u"1.0")}}, false,
       {"Office Colour MFP C35 PCL XL"}},
      {"the other architecture, same files but older: reported", {{kRelatedA, true, 3, [] {
          // The other architecture has its own folder, so this 0.9 file does not overwrite the
          // printer's main file of the same name.
          DriverFiles f = SameFiles();
          f.driverFileVersion = u"0.9";
          return f;
        }()}}, false, {"Office Colour MFP C35 PCL XL"}},
      {"the printer's own model in the other architecture, older", {{vuptest::kDriver, true, 3, OtherFiles(u"1.0")}},
       false, {"Office Colour MFP C45 PCL XL"}},
      {"a driver of no related model", {{u"Some Other Printer", false, 3, OtherFiles()}}, false, {}},
      {"model names compare with case", {{u"office colour mfp c35 pcl xl", false, 3, OtherFiles()}}, false, {}},
      {"update and report together",
       {{kRelatedA, false, 3, OtherFiles()}, {kRelatedB, false, 2, OtherFiles(u"1.0.0.9")},
        {kRelatedB, true, 3, OtherFiles(u"1.0.0.9")}},
       true, {"Office Colour MFP C55 PCL XL"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new machine for each case, so no driver, box or logged run carries over from the one
    // before.
    UpdateMachine m;
    for (const Related& r : c.related) {
      m.AddDriver(r.name, r.otherEnvironment ? OtherEnvironment() : ThisEnvironment(), r.version, r.files);
    }
    // The answer is 1 in every row: finding drivers to update or report is not a failure.
    EXPECT_EQ(1, m.Run(kPrinter, 1));
    const auto runs = m.ProgramRuns();
    if (c.programStarted) {
      ASSERT_EQ(1u, runs.size());
      // The program gets the printer's name, not the driver's, and the caller mode as decimal
      // text.
      EXPECT_EQ((std::vector<std::string>{kPrinter, "1"}), runs[0].args);
    } else {
      EXPECT_TRUE(runs.empty());
    }
    const auto boxes = m.Boxes();
    if (c.reported.empty()) {
      EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : Utf8(boxes[0].text));
      continue;
    }
    ASSERT_EQ(1u, boxes.size());
    std::string expected = kAdditionalText;
    for (const std::string& n : c.reported) expected += "\n\t" + n;
    EXPECT_EQ(expected, Utf8(boxes[0].text));
    // This box has no owner and is topmost, unlike the error boxes, which belong to the caller's
    // window.
    EXPECT_EQ(nullptr, boxes[0].owner);
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONINFORMATION | MB_TOPMOST), boxes[0].type);
    EXPECT_EQ(vuptest::BoxTitle(), Utf8(boxes[0].caption));
  }
}

TEST(QzVerup, ADriverNamedTwiceInTheTableIsReportedOnce) {
  // C55 stands first and third with different values. The value plays no part, so the third line
  // repeats a known name and adds nothing to the box.
  const std::string table = "[Models]\nOffice_Colour_MFP_C55_PCL_XL=1\nOffice_Colour_MFP_C35_PCL_XL=1\n"
                            "Office_Colour_MFP_C55_PCL_XL=2\n";
  UpdateMachine m(&table);
  m.AddDriver(kRelatedB, ThisEnvironment(), 2, OtherFiles(u"1.0"));
  m.AddDriver(kRelatedA, OtherEnvironment(), 3, OtherFiles(u"1.0"));
  EXPECT_EQ(1, m.Run(kPrinter, 5));
  ASSERT_EQ(1u, m.Boxes().size());
  EXPECT_EQ(kAdditionalText + "\n\tOffice Colour MFP C55 PCL XL\n\tOffice Colour MFP C35 PCL XL",
            Utf8(m.Boxes()[0].text));
}

// Only 2 ends the procedure quietly, before the additional drivers are shown. The other codes, 1
// and 3 included, let it go on, and the answer is 1 in all four cases.
TEST(QzVerup, TheUpdateProgramsExitCodes) {
  struct Case {
    int exitCode;
    bool additionalShown;
  } cases[] = {{0, true}, {1, true}, {2, false}, {3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exitCode);
    UpdateMachine m;
    // This driver gives a reason to start the program and the next one a reason for the box, so
    // each exit code meets both steps.
    m.AddDriver(kRelatedA, ThisEnvironment(), 3, OtherFiles());
    m.AddDriver(kRelatedB, ThisEnvironment(), 2, OtherFiles(u"1.0"));
    m.SetProgramExitCode(c.exitCode);
    EXPECT_EQ(1, m.Run(kPrinter, 10));
    EXPECT_EQ(1u, m.ProgramRuns().size());
    EXPECT_EQ(c.additionalShown ? 1u : 0u, m.Boxes().size());
  }
}

// The name is checked in steps: one enclosing pair of quotes is removed, a URL ends the run with
// 1, control characters end it with 0, and only then is the printer opened. A lone leading quote
// passes these checks and fails at the spooler, which knows no such printer.
TEST(QzVerup, PrinterNamesAndTheProgramsArguments) {
  struct Case {
    const char* given;
    int result;
    bool started;
  } cases[] = {
      {"\"Office Colour MFP C45\"", 1, true},    // quotes around the name are dropped
      {"Office Colour MFP C45", 1, true},
      {"\"Office Colour MFP C45", 0, false},     // a quote at the start only: used as given
      {"http://server/printers/c45/.printer", 1, false},  // URL-like: left alone, silently
      {"Office Colour\nMFP C45", 0, false},      // control characters refused
      {"Office Colour MFP C45\t", 0, false},
      {"No Such Printer", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    UpdateMachine m;
    // Installed in every row, so when the program does not start, the name is the reason.
    m.AddDriver(kRelatedA, ThisEnvironment(), 3, OtherFiles());
    EXPECT_EQ(c.result, m.Run(c.given, 0));
    const auto runs = m.ProgramRuns();
    ASSERT_EQ(c.started ? 1u : 0u, runs.size());
    // Caller mode 0: no box on any path, and the program still gets the mode.
    if (c.started) {
      EXPECT_EQ((std::vector<std::string>{kPrinter, "0"}), runs[0].args);
    }
    EXPECT_TRUE(m.Boxes().empty());
  }
}

TEST(QzVerup, ANameWithShellCharactersReachesTheProgramAsOneArgument) {
  // A printer name is outside input: blanks, quotes, semicolons and command
  // substitutions stay text in the one argument.
  const char name[] = "Lab 2; $(touch x) `id` & 'C45' > out";
  UpdateMachine m;
  // The printer has to exist under this exact name, or the run would end at opening it and never
  // reach the program.
  m.AddPrinter(name);
  m.AddDriver(kRelatedA, ThisEnvironment(), 3, OtherFiles());
  EXPECT_EQ(1, m.Run(name, 7));
  const auto runs = m.ProgramRuns();
  ASSERT_EQ(1u, runs.size());
  // The program is started with an argument list and no shell, so the name arrives unchanged and
  // the mode is still the second argument.
  EXPECT_EQ((std::vector<std::string>{name, "7"}), runs[0].args);
}

// Each row stops the procedure at a different step, and the number in the box tells which. In
// "271-2" the 2 is ERROR_FILE_NOT_FOUND for the missing program. The unreadable version gives two
// boxes, first the file with its system error, then the step that gave up because of it.
TEST(QzVerup, FailuresNameTheirPlace) {
  struct Case {
    const char* what;
    std::string table;              // "" keeps the sample's
    bool removeProgram;
    bool unreadableRelatedVersion;
    const char* printer;
    std::vector<std::string> endings;  // the boxes' text after "Error: "
  } cases[] = {
      {"unknown printer", "", false, false, "No Such Printer", {"334-1801"}},
      {"empty model table", " ", false, false, kPrinter, {"492"}},
      {"model table without lines", "[Models]\n", false, false, kPrinter, {"501"}},
      {"update program missing", "", true, false, kPrinter, {"271-2"}},
      {"related driver's version unreadable", "", false, true, kPrinter, {"712-2", "685"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty text selects the sample's table, so the empty-table row uses a single blank
    // instead.
    UpdateMachine m(c.table.empty() ? nullptr : &c.table);
    if (c.removeProgram) m.RemoveProgram();
    // Makes an update due in every row. Without it the missing program would go unnoticed, since
    // it would not be started.
    m.AddDriver(kRelatedA, ThisEnvironment(), 3, OtherFiles());
    if (c.unreadableRelatedVersion) {
      // It is registered under version 2, whose folder is separate, so the file written for the
      // driver above cannot stand in for it.
      m.AddDriver(kRelatedB, ThisEnvironment(), 2, OtherFiles(u""));  // its main file is not there
    }
    EXPECT_EQ(0, m.Run(c.printer, 1));
    // Holds for the unreadable version too: related drivers are all collected before the program
    // starts, so a failure there stops an update that was already due.
    EXPECT_TRUE(m.ProgramRuns().empty());
    const auto boxes = m.Boxes();
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(c.endings.size(), boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(kFailedText + c.endings[i], Utf8(boxes[i].text));
      EXPECT_EQ(vuptest::Owner(), boxes[i].owner);
      EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONERROR), boxes[i].type);
      EXPECT_EQ(vuptest::BoxTitle(), Utf8(boxes[i].caption));
    }
  }
}

TEST(QzVerup, ADriverWithoutModelTableFails) {
  UpdateMachine m;
  DriverFiles f;
  f.dependents = {u"pclres.rsb"};
  // Registers the printer's driver again without the table among its dependent files. The table
  // file itself is still in the folder, but the lookup goes by the driver's list, so place 461 is
  // reported.
  m.AddDriver(vuptest::kDriver, ThisEnvironment(), 3, f);
  EXPECT_EQ(0, m.Run(kPrinter, 1));
  ASSERT_EQ(1u, m.Boxes().size());
  EXPECT_EQ(kFailedText + "461", Utf8(m.Boxes()[0].text));
}

// Platform 2 is VER_PLATFORM_WIN32_NT and the major version must be at least 5. The first row is
// the lowest accepted, the second fails on its major version, and the third fails on the platform
// although 10 is high enough.
TEST(QzVerup, OperatingSystemCheck) {
  struct Case {
    const char* platform;
    const char* version;
    int result;
  } cases[] = {{"2", "5.0.2195", 1}, {"2", "4.0.1381", 0}, {"1", "10.0.19045", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    UpdateMachine m;
    m.root().Set("os_platform", c.platform);
    m.root().Set("os_version", c.version);
    EXPECT_EQ(c.result, m.Run(kPrinter, 1));
    const auto boxes = m.Boxes();
    ASSERT_EQ(c.result ? 0u : 1u, boxes.size());
    if (!c.result) {
      // The text carries no place number or error code, unlike the other failures.
      EXPECT_EQ("The command cannot be executed.\nThis operating system is not supported.", Utf8(boxes[0].text));
    }
  }
}

// An unknown printer is used because it brings up exactly one box without further setup. Locale
// 1041 is Japanese and goes with code page 932; 1031 is German and gets the English text.
TEST(QzVerup, MessagesInTheUsersLanguage) {
  struct Case {
    const char* lcid;
    const char* acp;
    std::string start;
  } cases[] = {
      {"1041", "932", "関連モデルのバージョンアップが正常に終了できませんでした。"},
      {"1033", "1252", "Updating of the related driver models"},
      {"1031", "1252", "Updating of the related driver models"},  // no German: the plain lookup
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lcid);
    UpdateMachine m;
    m.root().Set("lcid", c.lcid);
    m.root().Set("acp", c.acp);
    EXPECT_EQ(0, m.Run("No Such Printer", 1));
    const auto boxes = m.Boxes();
    ASSERT_EQ(1u, boxes.size());
    const std::string text = Utf8(boxes[0].text);
    // Position 0 means the box begins with the expected text. The number is looked for separately,
    // as it must be the same in every language.
    EXPECT_EQ(0u, text.find(c.start)) << text;
    EXPECT_NE(std::string::npos, text.find("334-1801")) << text;
  }
}

}  // namespace
