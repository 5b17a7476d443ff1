// The description compiler: what the source syntax produces, and the
// messages (with line numbers) for sources it cannot compile.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "ddc/compiler.h"

namespace {

// Compiles small description sources held in strings, then checks either the records and header
// fields they produce or how their error message starts. ErrorOf and Good serve the sources that
// stand alone: one expects failure and hands back the message, the other expects success and hands
// back the description, in which Find looks up a record by type and ID. Sources that include
// others go through the DdcInclude fixture, which writes the included files to a temporary folder
// and compiles against it. Many expected numbers follow from the order of statements in a source,
// so moving a statement can change them.
std::string ErrorOf(const std::string& source) {
  ddc::Output out;
  std::string error;
  EXPECT_FALSE(ddc::CompileToFiles(source, "src.pds", "", &out, nullptr, &error)) << source;
  return error;
}

// Uses EXPECT_TRUE because gtest's fatal assertions cannot stand in a function that returns a
// value. After a failed compile the caller still goes on with whatever d holds, which is why tests
// check a looked-up record with ASSERT_NE before reading it.
ddc::Description Good(const std::string& source) {
  ddc::Description d;
  ddc::Output out;
  std::string error;
  EXPECT_TRUE(ddc::CompileToFiles(source, "src.pds", "", &out, &d, &error)) << error;
  return d;
}

// The caller names the body type that belongs to the record type; std::get throws when the body
// holds another one. The returned pointer reaches into d.records, so the description has to
// outlive it.
template <class T>
const T* Find(const ddc::Description& d, uint16_t type, uint16_t id) {
  for (const ddc::Record& r : d.records) {
    // Both keys are needed because types number their records separately: one test below has an
    // option 1 of type 13 and another of type 14.
    if (r.type == type && r.id == id) return &std::get<T>(r.body);
  }
  return nullptr;
}

TEST(DdcCompiler, ErrorsNameTheLine) {
  const struct {
    const char* source;
    // Only the start of the message, so a case can stop early, as the one ending in "the text"
    // does.
    const char* message;
  } cases[] = {
      {"format 0x200\nbogus 1\n", "src.pds:2: unknown statement 'bogus'"},
      {"paper 1 {\n  name \"A4\"\n  colour 3\n}\n", "src.pds:3: unknown field 'colour' in paper 1"},
      {"format 0x400\npaper 1 {\n  flags 1\n}\n", "src.pds:3: paper flags needs format 0x500 or later"},
      {"feature 4 {\n constraints1 [nope]\n}\n", "src.pds:2: no constraint1 is labelled 'nope'"},
      {"size 1 { }\nsize 1 { }\n", "src.pds:2: record 1 of type 17 is already defined at line 1"},
      {"paper 1 {\n name \"\xe6\x97\xa5\"\n}\n", "src.pds:2: the text"},
      {"paper 1 {\n size 5\n}\n", "src.pds:2: size: there is no record 5 of type 17"},
      {"paper 1 {\n number 256\n}\n", "src.pds:2: number must be between 0 and 255, not 256"},
      {"paper 1 {\n name \"open\n}\n", "src.pds:2: text without its closing quote"},
      {"version \"1.2.3\"\n", "src.pds:1: the version text needs a colon"},
      {"\n\nlinked \"..\\\\x.ddl\"\n", "src.pds:3: the linked file is named by a plain file name"},
      {"feature 4 {\n default \"B\"\n option { name \"A\" }\n}\n", "src.pds:2: the feature has no option named \"B\""},
      {"linked \"l.ddl\"\nlinked {\n array 1 { type u16 elements [1] }\n}\n", "src.pds:3: value arrays are kept in the main file"},
      {"linked {\n size 1 { }\n}\n", "src.pds:2: records in a linked block need the linked file's name"},
      {"model \"M\"\ncodepage 932\n", "src.pds:2: codepage comes before any text"},
      {"format 0x1FF\n\ndevinfo_item 1 { text \"x\" }\n", "src.pds:3: devinfo_item records needs format 0x200"},
      {"format 0x1500\nheader {\n device_flags [40]\n}\n", "src.pds:3: device flags 32 to 63 needs format 0x1600"},
      {"header {\n named_text 12 \"x\"\n}\n", "src.pds:2: named text kind 12 has no place in the header"},
      {"header {\n max_copies [1, 2]\n}\n", "src.pds:2: header field 4 holds one element"},
      {"header {\n color 300\n}\n", "src.pds:2: header field 5 must be between 0 and 255"},
      {"feature 4 {\n option { value u17 3 }\n}\n", "src.pds:2: unknown value type 'u17'"},
      {"constraint1 {\n condition { flag 1 }\n}\n", "src.pds:2: 'flag' belongs to items of flagged lists only"},
      {"favorite 1 {\n entries [ { value array 9 } ]\n}\n", "src.pds:2: there is no value array 9"},
      {"paper 0 { }\n", "src.pds:1: record IDs start at 1"},
      {"layer 1 {\n picture 3\n}\n", "src.pds:2: picture: there is no record 3 of type 12"},
      {"paper 1 { name \"x\"", "src.pds:1: expected a field name in paper 1 at the end of the source"},
  };
  for (const auto& c : cases) {
    const std::string error = ErrorOf(c.source);
    // Position 0 means the message begins with the expected text, file name and line included; a
    // match further in fails too.
    EXPECT_EQ(0u, error.find(c.message)) << "source:\n" << c.source << "\nmessage: " << error;
  }
}

// Labels may be used before they are defined: feature 4 names "early", which follows only after
// feature 5.
TEST(DdcCompiler, OptionsAndConstraintsAreNumberedByPosition) {
  const ddc::Description d = Good(R"(
    constraint1 late { condition { feature 1 } }
    feature 4 {
      default "B"
      constraints1 [early, late]
      option { name "A" constraints2 [two] }
      option { name "B" }
    }
    feature 4101 { option { name "S" } }     # the second settings buffer: types 3 and 13
    feature 5 { option { name "C" } }
    constraint1 early { condition { feature 2 } }
    constraint2 two { condition { feature 3 } }
  )");
  const auto* f4 = Find<ddc::FeatureRecord>(d, 4, 4);
  ASSERT_NE(nullptr, f4);
  // A position in the feature's own option list, counted from 1, and not a record ID. The two
  // agree here because feature 4 has the first options; the include test below has a default of 1
  // for an option whose ID is 2.
  EXPECT_EQ(2, f4->defaultOption);
  EXPECT_EQ((std::vector<uint16_t>{1, 2}), f4->options);
  // "late" is the first constraint1 of the source and "early" the second, so [early, late] becomes
  // 2, 1: the order of the list is kept, not sorted.
  EXPECT_EQ((std::vector<uint16_t>{2, 1}), f4->constraints1);
  ASSERT_NE(nullptr, Find<ddc::FeatureRecord>(d, 3, 4101));
  EXPECT_EQ((std::vector<uint16_t>{1}), Find<ddc::FeatureRecord>(d, 3, 4101)->options);
  // "C" is the fourth option written but gets ID 3, since "S" belongs to type 13 and takes no
  // number from type 14.
  EXPECT_EQ((std::vector<uint16_t>{3}), Find<ddc::FeatureRecord>(d, 4, 5)->options);
  ASSERT_NE(nullptr, Find<ddc::OptionRecord>(d, 13, 1));
  EXPECT_EQ("S", Find<ddc::OptionRecord>(d, 13, 1)->name.utf8);
  EXPECT_EQ("C", Find<ddc::OptionRecord>(d, 14, 3)->name.utf8);
  EXPECT_EQ((std::vector<uint16_t>{1}), Find<ddc::OptionRecord>(d, 14, 1)->constraints2);
}

TEST(DdcCompiler, InlineSizesBecomeSizeRecords) {
  const ddc::Description d = Good(R"(
    size 4 { first 1 1 second 1 1 }
    paper 1 { size (2100 2970 0 0) area (2000 2870 0 0) margins 4 }
    paper 2 { size (2100 2970 0 0) }
    list5 1 { size_range (100 100 -1 3000) }
  )");
  const auto* p1 = Find<ddc::PaperRecord>(d, 10, 1);
  const auto* p2 = Find<ddc::PaperRecord>(d, 10, 2);
  // Inline sizes are numbered on from the explicit size 4: the paper's size becomes 5 and its area
  // 6.
  EXPECT_EQ(5, p1->slot1);
  EXPECT_EQ(6, p1->slot3);
  // A bare number refers to an existing record, so margins 4 creates nothing new.
  EXPECT_EQ(4, p1->slot2);
  EXPECT_EQ(5, p2->slot1);  // the same size once
  // The range is stored as a size record as well, and the list holds only its ID. Its first two
  // numbers go to the first pair, the last two to the second.
  const auto* s = Find<ddc::SizeRecord>(d, 17, Find<ddc::ListRecord>(d, 5, 1)->sizeRange);
  ASSERT_NE(nullptr, s);
  // The fields are 16 bits wide and unsigned, so -1 is kept as 0xFFFF.
  EXPECT_EQ(0xFFFF, s->second.cx);
  EXPECT_EQ(3000, s->second.cy);
}

// The source also mixes spellings on purpose of the syntax: a field with and without "=", lists
// with commas and with blanks. The format is stated because device flags from 32 up need 0x1600.
TEST(DdcCompiler, HeaderNamesAndNamedTexts) {
  const ddc::Description d = Good(R"(
    format 0x1600
    header {
      max_copies = 99
      named_text 2 "ui.so"
      named_text 14 "kind14"
      named_text 25 "special.so"
      device_flags [1, 33]
      device_flags [3 40]
      field 27 [5 6 7]
      resource_modules ["a.rsb" "b.rsb"]
      ui_text res(1, 200)
    }
  )");
  EXPECT_EQ((std::vector<uint32_t>{99}), d.fields[4].numbers);
  // The kind of a named text decides its field: kind 2 goes to field 19, while 14 and 25 share the
  // list in field 36.
  EXPECT_EQ("ui.so", d.fields[19].texts.at(0).utf8);
  // The list reaches just as far as its last used place: kind 25 sits at index 16, which makes 17
  // entries. Kind and index are not a fixed distance apart, as kind 14 sits at index 6.
  ASSERT_EQ(17u, d.fields[36].texts.size());
  EXPECT_EQ("kind14", d.fields[36].texts[6].utf8);
  EXPECT_EQ("special.so", d.fields[36].texts[16].utf8);
  // The second list adds its flags to the first's.
  EXPECT_EQ((std::vector<uint32_t>{0xA}), d.fields[26].numbers);
  // Flags from 32 up go to a second word, counted from 0 again: 33 sets bit 1 and 40 sets bit 8,
  // together 0x102. Flags 1 and 3 give the 0xA of the low word.
  EXPECT_EQ((std::vector<uint32_t>{0x102}), d.fields[39].numbers);
  EXPECT_EQ((std::vector<uint32_t>{5, 6, 7}), d.fields[27].numbers);
  EXPECT_EQ(2u, d.fields[35].texts.size());
  // res(1, 200) is kept as a reference to a resource string, not as characters.
  EXPECT_EQ(ddc::Text::kResource, d.fields[13].texts.at(0).kind);
  EXPECT_EQ(200, d.fields[13].texts[0].stringId);
}

TEST(DdcCompiler, ValueArrayReferencesBecomePositions) {
  const ddc::Description d = Good(R"(
    array 50 { type u16 elements [1] }
    array 7 { type n32 elements [-1] }
    constraint1 { condition { feature 1 value array 7 } }
  )");
  const auto* c = Find<ddc::ConstraintRecord>(d, 7, 1);
  ASSERT_NE(nullptr, c);
  EXPECT_EQ(ddc::kArrayRef, c->condition.value.type);
  // The reference holds the position of the array, counted from 1 in source order, as a 16-bit
  // little-endian value. Array 7 is written after array 50, so its bytes are 2, 0 and not 7, 0.
  EXPECT_EQ((ddc::Bytes{2, 0}), c->condition.value.bytes);  // the second array of the index
  const auto* a = Find<ddc::ValueArrayRecord>(d, 20, 7);
  // An n32 element takes four bytes, and -1 fills them all with 0xFF.
  EXPECT_EQ(4, a->elementSize);
  EXPECT_EQ((ddc::Bytes{0xFF, 0xFF, 0xFF, 0xFF}), a->elements);
}

TEST(DdcCompiler, TextsInTheCodePage) {
  ddc::Bytes body;
  std::string error;
  ASSERT_TRUE(ddc::EncodeText(ddc::Text("\xc3\xa9"), 1252, &body, &error)) << error;  // é
  // Every byte is XORed with 0xB7, the closing zero included, which therefore appears as 0xB7
  // itself. The first byte comes out as 0x5E.
  EXPECT_EQ((ddc::Bytes{0xE9 ^ 0xB7, 0xB7}), body);
  ASSERT_TRUE(ddc::EncodeText(ddc::Text("\xe6\x97\xa5"), 932, &body, &error)) << error;  // 日: 93 FA
  EXPECT_EQ((ddc::Bytes{0x93 ^ 0xB7, 0xFA ^ 0xB7, 0xB7}), body);
  ASSERT_TRUE(ddc::EncodeText(ddc::Text::Resource(0x102, 0x304), 1252, &body, &error));
  // A resource reference is not XORed: a zero byte, then 0x102 and 0x304 with the low byte first,
  // then a closing zero.
  EXPECT_EQ((ddc::Bytes{0, 2, 1, 4, 3, 0}), body);
  // The length of 3 is given because a plain literal would end at the zero byte. Such a text is
  // refused, since zero is what closes an encoded text.
  EXPECT_FALSE(ddc::EncodeText(ddc::Text(std::string("a\0b", 3)), 1252, &body, &error));
  const ddc::Description d = Good("codepage 932\nmodel \"\xe6\x97\xa5\"\n");
  EXPECT_EQ(932u, d.codePage);
}

}  // namespace

namespace {

// The sources kept in the tree compile: the fuzz seed and the example of
// the compiler's README.
TEST(DdcCompiler, SourcesInTheTreeCompile) {
  const std::string root = DDC_SOURCE_ROOT;
  std::ifstream seed(root + "/core/fuzz/ddd_seed.pds");
  ASSERT_TRUE(seed.good());
  std::stringstream text;
  text << seed.rdbuf();
  ddc::Output out;
  std::string error;
  // The folder of the seed is passed along so that files named in it are looked up beside it.
  EXPECT_TRUE(ddc::CompileToFiles(text.str(), "ddd_seed.pds", root + "/core/fuzz", &out, nullptr, &error)) << error;
  EXPECT_FALSE(out.linked.empty());

  std::ifstream readme(root + "/tools/ddc/README.md");
  ASSERT_TRUE(readme.good());
  std::string line, example;
  bool inExample = false;
  while (std::getline(readme, line)) {
    // Each second-level heading switches the collecting on or off, so the example ends at the next
    // one. Deeper headings start with "###" and do not match.
    if (line.rfind("## ", 0) == 0) inExample = line == "## An example";
    // Lines indented by four blanks are the code of the example; the prose between them is passed
    // over.
    if (inExample && line.rfind("    ", 0) == 0) {
      // The example's font data file is not in the tree: give the bytes inline.
      const size_t file = line.find("file \"courier.bin\"");
      // 18 is the length of the text searched for, from "file" to the closing quote.
      if (file != std::string::npos) line.replace(file, 18, "[1 2 3]");
      example += line.substr(4) + "\n";
    }
  }
  // Catches a renamed heading, after which nothing would have been collected and the example would
  // go untested.
  ASSERT_FALSE(example.empty());
  EXPECT_TRUE(ddc::CompileToFiles(example, "README.md", "", &out, nullptr, &error)) << error;
}

}  // namespace

namespace {

// A source built on another: the included file's records and header, with
// what the including source replaces, removes and adds.
class DdcInclude : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/ddc-include-XXXXXX";
    // mkdtemp writes the final name over the X's, hence the writable array above. A fatal failure
    // in SetUp keeps the test body from running.
    ASSERT_NE(nullptr, mkdtemp(name));
    folder_ = name;
    Write("base.pds", R"(description "Base model"
version "Version:1.0.0"
header {
  color 2
  max_copies 99
  device_flags [1 4]
}
constraint1 mode_vs_tray { condition { feature 270 value u16 2 } }
feature 270 {
  default "Colour"
  option { name "Black and white" value u16 1 }
  option { name "Colour" value u16 2 constraints1 [mode_vs_tray] }
}
feature 271 { option { name "Standard" value u8 1 } }
feature 24 { option { name "Plain" value u16 1 } }
picture 3 { kind 1 data [1 2] }
layer 1 { picture 3 }
)");
  }
  void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // compile reads it.
    std::ofstream(folder_ + "/" + name, std::ios::binary) << text;
  }
  // The source itself is never written to the folder: "mono.pds" is only the name that messages
  // give it, while folder_ is where its includes are found.
  bool Compile(const std::string& source, ddc::Description* d, std::string* error) {
    ddc::Output out;
    return ddc::CompileToFiles(source, "mono.pds", folder_, &out, d, error);
  }
  std::string folder_;
};

TEST_F(DdcInclude, ReplacesRemovesAndAddsToTheIncludedSource) {
  ddc::Description d;
  std::string error;
  ASSERT_TRUE(Compile(R"(include "base.pds"
description "Mono model"
header { color 1 }
replace feature 270 {
  default "Black and white"
  option { name "Black and white" value u16 1 }
}
remove feature 24
feature 1346 { option { name "Off" value i32 0 } option { name "On" value i32 1 } }
)",
                      &d, &error))
      << error;
  EXPECT_EQ("Mono model", d.description);
  EXPECT_EQ((std::vector<uint32_t>{1}), d.fields[5].numbers);
  EXPECT_EQ((std::vector<uint32_t>{99}), d.fields[4].numbers);  // kept from the included file
  // Flags 1 and 4 of the included header, bits 0x2 and 0x10; the new header block sets only the
  // colour and leaves them.
  EXPECT_EQ((std::vector<uint32_t>{0x12}), d.fields[26].numbers);
  EXPECT_EQ(nullptr, Find<ddc::FeatureRecord>(d, 4, 24));
  const auto* f270 = Find<ddc::FeatureRecord>(d, 4, 270);
  ASSERT_NE(nullptr, f270);
  EXPECT_EQ(1, f270->defaultOption);
  // The options are numbered without those of the records taken out: 271's
  // option first, then the new 270's, then 1346's.
  EXPECT_EQ((std::vector<uint16_t>{1}), Find<ddc::FeatureRecord>(d, 4, 271)->options);
  EXPECT_EQ((std::vector<uint16_t>{2}), f270->options);
  EXPECT_EQ((std::vector<uint16_t>{3, 4}), Find<ddc::FeatureRecord>(d, 4, 1346)->options);
  size_t options = 0;
  for (const ddc::Record& r : d.records) options += r.type == 14 ? 1 : 0;
  // One of feature 271, one of the new 270 and two of 1346. The two old options of 270 and the one
  // of 24 are gone with their features.
  EXPECT_EQ(4u, options);
  EXPECT_EQ("Black and white", Find<ddc::OptionRecord>(d, 14, 2)->name.utf8);
  EXPECT_EQ(3, Find<ddc::LayerRecord>(d, 9, 1)->pictureId);
}

// The included source's device flags (1 and 4) cleared, in part or whole,
// and set again; the flags of the high word likewise.
TEST_F(DdcInclude, ClearsDeviceFlagsTheIncludedSourceSet) {
  const struct {
    const char* header;
    // The included source starts this word at 0x12, and the header statements apply in order:
    // clearing 4 leaves 0x2, then setting 4 and 7 gives 0x92. device_flags_low replaces the word
    // instead of adding to it, so 7 without flag 0 is 0x6.
    uint32_t low;
    // Stays empty, rather than holding a zero, where no flag from 32 up is ever set.
    std::vector<uint32_t> high;
  } cases[] = {
      {"clear_device_flags [4]", 0x2, {}},
      {"clear_device_flags [1 4]", 0x0, {}},
      {"clear_device_flags [4]\n device_flags [4 7]", 0x92, {}},
      {"device_flags [5]\n clear_device_flags [1]\n clear_device_flags [5]", 0x10, {}},
      {"device_flags [33 40]\n clear_device_flags [33 1]", 0x10, {0x100}},
      {"device_flags_low 7\n clear_device_flags [0]", 0x6, {}},
  };
  for (const auto& c : cases) {
    ddc::Description d;
    std::string error;
    const std::string source = std::string("include \"base.pds\"\nformat 0x2000\nheader {\n ") + c.header + "\n}\n";
    ASSERT_TRUE(Compile(source, &d, &error)) << source << error;
    EXPECT_EQ((std::vector<uint32_t>{c.low}), d.fields[26].numbers) << source;
    EXPECT_EQ(c.high, d.fields[39].numbers) << source;
  }
}

TEST_F(DdcInclude, MessagesNameTheFileAndLine) {
  Write("broken.pds", "feature 5 {\n  option { bogus 1 }\n}\n");
  Write("open.pds", "model \"no end\n");
  // A file that includes itself is stopped by the limit on the number of included files, so the
  // message speaks of 32 files and not of a loop.
  Write("self.pds", "include \"self.pds\"\n");
  const struct {
    const char* source;
    const char* message;
  } cases[] = {
      {"\ninclude \"broken.pds\"\n", "broken.pds:2: unknown field 'bogus' in option"},
      {"include \"open.pds\"\n", "open.pds:1: text without its closing quote"},
      {"include \"missing.pds\"\n", "mono.pds:1: cannot read the included file missing.pds"},
      {"\ninclude \"../base.pds\"\n", "mono.pds:2: an included file is named by a plain file name"},
      {"include \"self.pds\"\n", "self.pds:1: more than 32 included files"},
      {"include \"base.pds\"\nfeature 270 { }\n", "mono.pds:2: record 270 of type 4 is already defined at base.pds:9"},
      {"include \"base.pds\"\n\nremove feature 9\n", "mono.pds:3: there is no feature 9 to remove"},
      {"include \"base.pds\"\nreplace constraint1 mode_vs_tray { }\n",
       "mono.pds:2: replace takes a record kind with IDs, not 'constraint1'"},
      // A record that others refer to cannot simply go.
      {"include \"base.pds\"\nremove picture 3\n", "base.pds:17: picture: there is no record 3 of type 12"},
      {"linked { include \"base.pds\" }\n", "mono.pds:1: unknown statement 'include'"},
      // A flag cleared is one the sources set: a slip of the number is caught.
      {"include \"base.pds\"\nheader {\n clear_device_flags [1\n 2]\n}\n",
       "mono.pds:4: device flag 2 is not set, so it cannot be cleared"},
      {"include \"base.pds\"\nheader { clear_device_flags [40] }\n",
       "mono.pds:2: device flag 40 is not set, so it cannot be cleared"},
      {"header { clear_device_flags [1] }\n", "mono.pds:1: device flag 1 is not set, so it cannot be cleared"},
  };
  for (const auto& c : cases) {
    ddc::Description d;
    std::string error;
    EXPECT_FALSE(Compile(c.source, &d, &error)) << c.source;
    // The file name at the start matters here: it tells an error in the included file from one in
    // the including source.
    EXPECT_EQ(0u, error.find(c.message)) << "source:\n" << c.source << "\nmessage: " << error;
  }
}

}  // namespace
