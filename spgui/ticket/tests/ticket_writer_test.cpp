// The XML job ticket: whole documents against golden texts (CR LF and
// tabs, no final line break), each checked for well-formedness, and the
// rules of its attributes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blob_builder.h"
#include "fake_manager.h"
#include "ticket/ticket_writer.h"
#include "xml_check.h"

namespace {

using tickettest::Blob;
using tickettest::FakeManager;
using tickettest::Media;

// A small description: two cover types, two paper types, one colour, the
// three sides of an exception page (the first as the document, with no
// ticket word), a named and a custom paper size, the inserter and insert
// options.
void Describe(FakeManager& m) {
  // Some features split a choice in two: SPPaperType and SPPaperColor hold the record's code,
  // PaperType and PaperColor hold the ticket's word, and the option name joins them. Code 1 is
  // "Thick" in SPPaperType, and "Thick" in PaperType is "stationery-heavyweight". The names must
  // therefore match in both. Covers, sides and the named size keep code and word in one option.
  m.Option("CoverPrintingOptions", "Blank", {{"*Value:", "0"}, {"*TAVISyntax:", "keyword"}, {"*TAVIValue:", "no-cover"}})
      .Option("CoverPrintingOptions", "Front",
              {{"*Value:", "1"}, {"*TAVISyntax:", "keyword"}, {"*TAVIValue:", "print-front"}})
      .Option("PaperType", "Plain", {{"*TAVISyntax:", "keyword"}, {"*TAVIValue:", "stationery"}})
      .Option("PaperType", "Thick", {{"*TAVISyntax:", "keyword"}, {"*TAVIValue:", "stationery-heavyweight"}})
      .Option("SPPaperType", "Plain", {{"*Value:", "0"}})
      .Option("SPPaperType", "Thick", {{"*Value:", "1"}})
      .Option("PaperColor", "White", {{"*TAVISyntax:", "keyword"}, {"*TAVIValue:", "white"}})
      .Option("SPPaperColor", "White", {{"*Value:", "0"}})
      .Option("ExceptionDuplex", "Same", {{"*Value:", "0"}})
      .Option("ExceptionDuplex", "OneSided",
              {{"*Value:", "1"}, {"*TAVISyntax:", "keyword"}, {"*TAVIValue:", "one-sided"}})
      .Option("ExceptionDuplex", "TwoSided",
              {{"*Value:", "2"}, {"*TAVISyntax:", "keyword"}, {"*TAVIValue:", "two-sided-long-edge"}})
      .Option("SPPaperSize", "A4", {{"*Value:", "9"}, {"*TAVISyntax:", "integer"}, {"*TAVIValue:", "(21000,29700)"}})
      .Option("SPPaperSize", "SpecifySize", {{"*Value:", "256"}})
      .Option("SPTray8Inserter", "Off", {{"*Value:", "0"}})
      .Option("SPTray8Inserter", "On", {{"*Value:", "1"}})
      .Option("InsertOptions", "After", {{"*Value:", "0"}})
      .Option("InsertOptions", "Before", {{"*Value:", "1"}});
}

// The break goes before each line but the first, so the text ends without one, as the ticket does:
// "a" and "b" give a, CR LF, b.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\r\n" : "") + lines[i];
  return out;
}

// The declaration and root are spelled out here, not taken from the writer, so a change to either
// fails every test that compares a whole document.
const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
const char kRoot[] = "<tavi version=\"1.0\" kqvs-version=\"2.06\" xml:lang=\"en-US\">";

// The document around the given group lines.
std::string Document(const std::vector<std::string>& groups) {
  // The group lines must bring their own tabs, two for a group element; nothing is indented here.
  std::vector<std::string> lines = {kDeclaration, kRoot, "\t<job-template-attributes>"};
  lines.insert(lines.end(), groups.begin(), groups.end());
  lines.push_back("\t</job-template-attributes>");
  lines.push_back("</tavi>");
  return Lines(lines);
}

// The media collection of plain white A4 at `tabs` tabs.
std::vector<std::string> PlainA4(size_t tabs) {
  // The depth depends on the parent: 3 tabs directly inside a cover, 4 inside the value element of
  // an insert or an exception page.
  const std::string t(tabs, '\t');
  return {t + "<media-col syntax=\"collection\">",
          t + "\t<media-type syntax=\"keyword\">stationery</media-type>",
          t + "\t<media-color syntax=\"keyword\">white</media-color>",
          t + "\t<media-size syntax=\"collection\">",
          t + "\t\t<x-dimension syntax=\"integer\">21000</x-dimension>",
          t + "\t\t<y-dimension syntax=\"integer\">29700</y-dimension>",
          t + "\t</media-size>",
          t + "</media-col>"};
}

// Keeps the order of the parts, so literal lines and the result of PlainA4 can be listed as they
// follow each other in the ticket.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct Built {
  bool ok;
  std::string text;
};

// Runs the writer once, in the order it is used: settings read, flag set, ticket built. The result
// of Read is not passed on, so a test sees a refused blob only through what BuildTicket makes of
// the entries left.
Built Build(FakeManager& m, const std::vector<uint8_t>& blob, bool skipBackCover = false) {
  Qzpf::TaviTicketWriter writer(&m);
  writer.Settings().Read(blob.data(), static_cast<uint32_t>(blob.size()));
  writer.SetSkipBackCover(skipBackCover);
  // The preset text tells two outcomes apart: a failed build leaves "unchanged", while a
  // successful empty ticket overwrites it with "".
  Built b{false, "unchanged"};
  b.ok = writer.BuildTicket(&b.text);
  return b;
}

TEST(TicketDocument, EmptySettingsGiveTheEmptyTicket) {
  FakeManager m;
  Describe(m);
  Built b = Build(m, Blob().End());
  EXPECT_TRUE(b.ok);
  // A list with nothing but the end record is a success with no text at all, not a document
  // without groups.
  EXPECT_EQ(b.text, "");
}

TEST(TicketDocument, FrontCover) {
  FakeManager m;
  Describe(m);
  // Cover code 1 is found as "Front" and gives "print-front". The default media has size 9 and the
  // codes of plain and white, hence the A4 collection below.
  Built b = Build(m, Blob().Cover(1, 1, 1).End());
  ASSERT_TRUE(b.ok);
  EXPECT_EQ(b.text, Document(Join({{"\t\t<cover-front syntax=\"collection\">",
                                    "\t\t\t<cover-type syntax=\"keyword\">print-front</cover-type>"},
                                   PlainA4(3),
                                   {"\t\t</cover-front>"}})));
  EXPECT_EQ(tickettest::XmlRootName(b.text), "tavi");
}

TEST(TicketDocument, InsertsShareAGroupAndExceptionPagesTheirs) {
  FakeManager m;
  Describe(m);
  Media custom;
  custom.size = 256;
  custom.type = 1;
  custom.customX = 2100;
  custom.customY = 2970;
  // The first insert puts 2 sheets after page 3. The second asks for "Before" and carries page 7,
  // but the ticket says 0 for it. The exception covers pages 4 to 6 with duplex code 2, which is
  // "two-sided-long-edge".
  Built b = Build(m, Blob().Insert(0, 2, 3).Insert(1, 1, 7, custom).Exception(4, 6, 2).End());
  ASSERT_TRUE(b.ok);
  // Type code 1 gives the heavyweight word. Size 256 has no dimensions in the description, so they
  // come from the record, times ten: 2100 becomes 21000. The result is the same size as A4,
  // reached by the other path.
  const std::vector<std::string> customMedia = {
      "\t\t\t\t<media-col syntax=\"collection\">",
      "\t\t\t\t\t<media-type syntax=\"keyword\">stationery-heavyweight</media-type>",
      "\t\t\t\t\t<media-color syntax=\"keyword\">white</media-color>",
      "\t\t\t\t\t<media-size syntax=\"collection\">",
      "\t\t\t\t\t\t<x-dimension syntax=\"integer\">21000</x-dimension>",
      "\t\t\t\t\t\t<y-dimension syntax=\"integer\">29700</y-dimension>",
      "\t\t\t\t\t</media-size>",
      "\t\t\t\t</media-col>"};
  // Both inserts stand in one insert-sheet, each in a value of its own, since their records follow
  // each other. In page-overrides the order is input-documents, pages, sides, media-col; the
  // document range is 1 to 1 here, while the pages come from the record.
  EXPECT_EQ(b.text,
            Document(Join({{"\t\t<insert-sheet syntax=\"1setOf\">", "\t\t\t<value syntax=\"collection\">",
                            "\t\t\t\t<insert-after-page-number syntax=\"integer\">3</insert-after-page-number>",
                            "\t\t\t\t<insert-count syntax=\"integer\">2</insert-count>"},
                           PlainA4(4),
                           // "Before" inserts ahead of the first page.
                           {"\t\t\t</value>", "\t\t\t<value syntax=\"collection\">",
                            "\t\t\t\t<insert-after-page-number syntax=\"integer\">0</insert-after-page-number>",
                            "\t\t\t\t<insert-count syntax=\"integer\">1</insert-count>"},
                           customMedia,
                           {"\t\t\t</value>", "\t\t</insert-sheet>", "\t\t<page-overrides syntax=\"1setOf\">",
                            "\t\t\t<value syntax=\"collection\">", "\t\t\t\t<input-documents syntax=\"1setOf\">",
                            "\t\t\t\t\t<value syntax=\"rangeOfInteger\">",
                            "\t\t\t\t\t\t<lower-bound syntax=\"integer\">1</lower-bound>",
                            "\t\t\t\t\t\t<upper-bound syntax=\"integer\">1</upper-bound>", "\t\t\t\t\t</value>",
                            "\t\t\t\t</input-documents>", "\t\t\t\t<pages syntax=\"1setOf\">",
                            "\t\t\t\t\t<value syntax=\"rangeOfInteger\">",
                            "\t\t\t\t\t\t<lower-bound syntax=\"integer\">4</lower-bound>",
                            "\t\t\t\t\t\t<upper-bound syntax=\"integer\">6</upper-bound>", "\t\t\t\t\t</value>",
                            "\t\t\t\t</pages>", "\t\t\t\t<sides syntax=\"keyword\">two-sided-long-edge</sides>"},
                           PlainA4(4),
                           {"\t\t\t</value>", "\t\t</page-overrides>"}})));
  EXPECT_EQ(tickettest::XmlRootName(b.text), "tavi");
}

TEST(TicketDocument, SkipBackCoverLeavesOutABackCoverAfterARecord) {
  FakeManager m;
  Describe(m);
  const std::vector<std::string> front = Join(
      {{"\t\t<cover-front syntax=\"collection\">", "\t\t\t<cover-type syntax=\"keyword\">print-front</cover-type>"},
       PlainA4(3),
       {"\t\t</cover-front>"}});
  // The expected text is exactly the one for a front cover alone, so the skipped record may leave
  // no empty group or stray line behind.
  Built both = Build(m, Blob().Cover(1, 1, 1).Cover(2, 2, 0).End(), true);
  ASSERT_TRUE(both.ok);
  EXPECT_EQ(both.text, Document(front));
  EXPECT_EQ(tickettest::XmlRootName(both.text), "tavi");

  // A back cover that comes first is written all the same.
  Built alone = Build(m, Blob().Cover(2, 2, 0).End(), true);
  ASSERT_TRUE(alone.ok);
  // The flag is set here too, so it is the place in the list that counts, not the cover itself.
  // Cover code 0 is "Blank", whose word is "no-cover".
  EXPECT_EQ(alone.text, Document(Join({{"\t\t<cover-back syntax=\"collection\">",
                                        "\t\t\t<cover-type syntax=\"keyword\">no-cover</cover-type>"},
                                       PlainA4(3),
                                       {"\t\t</cover-back>"}})));
  // Without the flag both covers are there, each in a group of its own.
  Built kept = Build(m, Blob().Cover(1, 1, 1).Cover(2, 2, 0).End(), false);
  ASSERT_TRUE(kept.ok);
  EXPECT_NE(kept.text.find("<cover-back syntax=\"collection\">"), std::string::npos);
}

// The sequence of group elements a ticket opens.
std::string Groups(const std::string& text) {
  // Finds a line break, two tabs and "<", which is five characters, and so lands on the name.
  // Deeper elements have a third tab where "<" is expected and do not match; closing tags are
  // passed over by their slash. The name ends at the space before the syntax attribute.
  std::string out;
  size_t at = 0;
  while ((at = text.find("\r\n\t\t<", at)) != std::string::npos) {
    at += 5;
    if (text[at] == '/') continue;
    out += text.substr(at, text.find(' ', at) - at) + ";";
  }
  return out;
}

// Neighbouring inserts share a group, and so do neighbouring exception pages; a record of another
// type closes it, and a later insert opens a new one. Covers never share: two front covers in a
// row give two groups.
TEST(TicketDocument, GroupsFollowTheRunsOfRecordTypes) {
  FakeManager m;
  Describe(m);
  struct Case {
    std::vector<uint8_t> blob;
    const char* groups;
  } cases[] = {
      {Blob().Insert(0, 1, 1).Exception(2, 2, 0).Insert(0, 1, 3).End(), "insert-sheet;page-overrides;insert-sheet;"},
      {Blob().Cover(1, 1, 1).Cover(1, 1, 1).End(), "cover-front;cover-front;"},
      {Blob().Exception(1, 1, 0).Exception(3, 4, 0).Cover(2, 0, 1).End(), "page-overrides;cover-back;"},
  };
  for (const Case& c : cases) {
    Built b = Build(m, c.blob);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(Groups(b.text), c.groups);
    // A group left open at a change of type could still give the right list of names; the check
    // for well-formed XML catches it.
    EXPECT_EQ(tickettest::XmlRootName(b.text), "tavi");
  }
}

// The ticket is left out only when both conditions hold: the attribute is exactly "True", with
// that capital, and the ROM version is one of the two Brenmoor2 values. If either is missing or
// different, the ticket is written as usual.
TEST(TicketDocument, DeviceThatTakesNoTicket) {
  const std::vector<uint8_t> blob = Blob().Cover(1, 1, 1).End();
  struct Case {
    const char* deleteInfo;  // null: no such attribute
    const char* rom;         // null: no current option
    bool empty;
  } cases[] = {
      {"True", "Brenmoor2c", true}, {"True", "Brenmoor2a", true}, {"true", "Brenmoor2c", false},
      {"True", "Dunmore2a", false}, {"True", nullptr, false},      {nullptr, "Brenmoor2c", false},
  };
  for (const Case& c : cases) {
    FakeManager m;
    Describe(m);
    // A null must add no entry, because the fake answers E_FAIL only for a key that is absent; an
    // empty text would be a different case.
    if (c.deleteInfo) m.device["*DeleteSPInfo:"] = c.deleteInfo;
    if (c.rom) m.current["ROMVersion"] = c.rom;
    Built b = Build(m, blob);
    // Leaving the ticket out counts as success, so a caller cannot tell it from empty settings by
    // the result.
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.text.empty(), c.empty) << (c.deleteInfo ? c.deleteInfo : "-") << " " << (c.rom ? c.rom : "-");
  }
}

TEST(TicketDocument, FailuresLeaveTheOutputAlone) {
  FakeManager m;
  Describe(m);
  // Cover printing code 3 has no cover type.
  Built b = Build(m, Blob().Cover(1, 1, 3).End());
  EXPECT_FALSE(b.ok);
  // The output is set on success alone, so a caller never sees half a document.
  EXPECT_EQ(b.text, "unchanged");
  // A description without cover types fails every cover.
  FakeManager none;
  // This manager has no options at all. A cover whose type cannot be found fails the whole ticket,
  // unlike unknown paper codes, which merely leave out their elements.
  EXPECT_FALSE(Build(none, Blob().Cover(1, 1, 1).End()).ok);
}

TEST(TicketAttributes, MediaRules) {
  FakeManager m;
  Describe(m);
  // An inserter set to "On" feeds an interposer: nothing else is said of
  // the media.
  Media inserter;
  // Code 1 is the option "On" of SPTray8Inserter in the description above.
  inserter.tray8 = 1;
  Built b = Build(m, Blob().Cover(1, 1, 1, inserter).End());
  ASSERT_TRUE(b.ok);
  // The closing tag follows the media-type at once, which proves that colour and size are left out
  // although the record has valid codes for both. The syntax is "name" here, not "keyword".
  EXPECT_NE(b.text.find("\t\t\t<media-col syntax=\"collection\">\r\n\t\t\t\t<media-type syntax=\"name\">interposer"
                        "</media-type>\r\n\t\t\t</media-col>"),
            std::string::npos);

  // Unknown type, colour, size and duplex codes leave their elements out:
  // "media-col" follows "pages" and holds nothing.
  Media unknown;
  // None of these codes is in the description, nor is the duplex code 9 below, yet the build
  // succeeds.
  unknown.size = 77;
  unknown.type = 9;
  unknown.colour = 9;
  b = Build(m, Blob().Exception(1, 2, 9, unknown).End());
  ASSERT_TRUE(b.ok);
  EXPECT_NE(b.text.find("</pages>\r\n\t\t\t\t<media-col syntax=\"collection\">\r\n\t\t\t\t</media-col>"),
            std::string::npos);
  EXPECT_EQ(b.text.find("<sides"), std::string::npos);
}

// Codes are read from the leading digits, so "3abc" is 3 as well and "Bond" replaces "Plain" under
// that code. "NoWord" has a code but no ticket value and is left out.
TEST(TicketAttributes, OptionTablesTakeTheLaterOptionOfACode) {
  FakeManager m;
  m.Option("PaperType", "Plain", {{"*TAVISyntax:", "keyword"}, {"*TAVIValue:", "stationery"}})
      .Option("PaperType", "Bond", {{"*TAVISyntax:", "keyword"}, {"*TAVIValue:", "bond"}})
      .Option("PaperType", "NoWord", {{"*TAVISyntax:", "keyword"}})
      .Option("SPPaperType", "Plain", {{"*Value:", "3"}})
      .Option("SPPaperType", "Bond", {{"*Value:", "3abc"}})
      .Option("SPPaperType", "NoWord", {{"*Value:", "4"}});
  Qzpf::TaviOptionTable table;
  // The result counts the options stored, not the codes: Plain and Bond make 2, while the table
  // ends with one entry.
  EXPECT_EQ(Qzpf::LoadTicketOptionTable(&m, &table, "PaperType", "SPPaperType"), 2u);
  ASSERT_EQ(table.entries.size(), 1u);
  // The size check comes first because indexing a missing key would add it. The second part of an
  // entry is the ticket word.
  EXPECT_EQ(table.entries[3].second, "bond");
}

TEST(TicketAttributes, DescriptionTextsAreEscaped) {
  FakeManager m;
  Describe(m);
  // The attributes are changed directly in the map; another call of Option would list "Front" a
  // second time.
  m.attributes[std::make_tuple("CoverPrintingOptions", "Front", "*TAVIValue:")] = "a&b<c>\"d\"";
  m.attributes[std::make_tuple("CoverPrintingOptions", "Front", "*TAVISyntax:")] = "key\"word";
  Built b = Build(m, Blob().Cover(1, 1, 1).End());
  ASSERT_TRUE(b.ok);
  // Element text and attribute value are escaped alike, quotes included. An unescaped quote in the
  // syntax would end the attribute early, and the ticket would no longer be well-formed.
  EXPECT_NE(b.text.find("<cover-type syntax=\"key&quot;word\">a&amp;b&lt;c&gt;&quot;d&quot;</cover-type>"),
            std::string::npos);
  EXPECT_EQ(tickettest::XmlRootName(b.text), "tavi");
}

}  // namespace
