// The stamp page and its dialogs on the sample printer's document sheet:
// stamps made, renamed, refused and deleted through the scripted user, the
// stamp store read back, and a stamp chosen on the page printed.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/margins_stamps.h"
#include "pages_test_support.h"
#include "ui/pages/stamp_preview.h"
#include "ui/pages/stamps.h"

namespace {

using pagetest::ui::Click;
using pagetest::ui::ChooseTab;
using pagetest::ui::Type;
namespace ui = plat::ui;

constexpr int kStampTab = 3;

class StampPageTest : public pagetest::DocumentSheetModelTest {
 protected:
  bool Stored(const std::u16string& name, STAMP_RECORD* record = nullptr) {
    STAMP_RECORD scratch{};
    return STORE_StampExists(printer_, name.c_str(), model_) == STAMP_OK &&
           STORE_GetStamp(printer_, name.c_str(), record != nullptr ? record : &scratch, FALSE, model_) == STAMP_OK;
  }
};

TEST_F(StampPageTest, ANewTextStampIsNamedAfterItsTextStoredAndChosen) {
  ASSERT_EQ(IDOK, Run({ChooseTab(kStampTab), Click(1358), Type(1388, u"SECRET COPY"), Click(1408), Click(IDOK)}))
      << Played();
  EXPECT_EQ(u"SECRET COPY", pagetest::TextOf(after_.data(), 299)) << Played();
  EXPECT_EQ(u"SECRET COPY", pagetest::TextOf(after_.data(), 297)) << "the name follows the text";
  STAMP_RECORD record{};
  ASSERT_TRUE(Stored(u"SECRET COPY", &record));
  EXPECT_EQ(u"SECRET COPY", std::u16string(record.text));
}

// The sample printer's colour list and position buttons in the text stamp
// dialog: each offers its items, and the picks reach the stamp and its
// record.
TEST_F(StampPageTest, TheColourAndPositionListsOfferTheSamplesChoices) {
  const struct {
    const char16_t* colour;
    WORD choice;
    DWORD rgb;
    int position;  // its button
    WORD place;
  } cases[] = {{u"Blue", 5, 0x00CC6633, 1439, 0x301},
               {u"Custom colour", 8, 0, 1443, 0x103},
               {u"Black", 7, 0x00000000, 1441, 0x202}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(plat::WideToUtf8(c.colour));
    ui::ResetScript();
    const std::u16string text = u"STAMP " + plat::Utf8ToWide(std::to_string(++n));
    ASSERT_EQ(IDOK, Run({ChooseTab(kStampTab), Click(1358), Type(1388, text), ui::PickText(1372, c.colour),
                         ui::Check(c.position, 1), Click(1408), Click(IDOK)}))
        << Played();
    const auto played = ui::PlayedActions();
    ASSERT_GE(played.size(), 5u);
    EXPECT_TRUE(played[3].done) << played[3].effect;
    EXPECT_TRUE(played[4].done) << played[4].effect;
    EXPECT_EQ(c.choice, pagetest::NumberOf(after_.data(), 300));
    EXPECT_EQ(c.place, pagetest::NumberOf(after_.data(), 303));
    STAMP_RECORD record{};
    ASSERT_TRUE(Stored(text, &record));
    EXPECT_EQ(c.place, record.position);
    // A preset colour is written with the choice; the custom one is the
    // colour kept for it (feature 1855, none on a fresh sheet).
    if (c.choice != 8) {
      EXPECT_EQ(c.rgb, pagetest::NumberOf(after_.data(), 301));
      EXPECT_EQ(c.rgb, record.color);
    }
  }
}

}  // namespace

namespace {

// The name rules of OK in the stamp dialogs, each on a store that already
// holds a text stamp "Memo" and an image stamp "Logo".
class StampNameRulesTest : public StampPageTest {
 protected:
  void SetUp() override {
    StampPageTest::SetUp();
    STAMP_RECORD memo{};
    ASSERT_NO_FATAL_FAILURE(StoreTextStamp(u"Memo", u"MEMO", &memo));
    STAMP_RECORD logo = memo;
    std::memset(logo.name, 0, sizeof(logo.name));
    std::memset(logo.text, 0, sizeof(logo.text));
    std::u16string(u"Logo").copy(logo.name, STAMP_NAME_CHARS - 1);
    std::u16string(u"C:\\logo.bmp").copy(logo.image, STAMP_IMAGE_CHARS - 1);
    ASSERT_EQ(STAMP_OK, STORE_SaveStamp(printer_, &logo, model_));
    // The pictures the dialogs name, which their previews read.
    for (const char16_t* file : {u"C:\\logo.bmp", u"C:\\a.bmp", u"C:\\pic.bmp"}) {
      uitest::WriteLayerFile(file, OnePixelBitmap());
    }
    PAGE_ResetPreviewWarnings();
  }
  // A 1 x 1 bitmap file of 24 bits.
  static std::string OnePixelBitmap() {
    std::string file(58, '\0');
    const unsigned char head[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0,
                                  1, 0, 0, 0, 1, 0, 24, 0};
    for (size_t n = 0; n < sizeof(head); ++n) file[n] = static_cast<char>(head[n]);
    return file;
  }
};

TEST_F(StampNameRulesTest, OkStoresOrRefusesByTheNamesInTheStore) {
  struct Case {
    const char* what;
    std::vector<ui::Action> dialog;  // after opening it, before OK
    int okId;
    bool stored;          // the stamp named `name` holds the new text or path
    std::u16string name;
    size_t boxes;         // message boxes shown
  };
  const Case cases[] = {
      {"a text stamp under a new name", {Type(1369, u"Notice"), Type(1388, u"NOTICE")}, 1408, true, u"Notice", 0},
      {"a text stamp named like an image stamp", {Type(1388, u"X"), Type(1369, u"Logo")}, 1408, false, u"Logo", 1},
      {"an image stamp named like a text stamp", {Type(1472, u"Memo"), Type(1474, u"C:\\a.bmp")}, 1486, false,
       u"Memo", 1},
      // The preview says first that a path of blanks names no picture it
      // can show.
      {"an image stamp without a picture", {Type(1472, u"Pic"), Type(1474, u"   ")}, 1486, false, u"Pic", 2},
      {"an image stamp with a picture", {Type(1472, u"Pic"), Type(1474, u"C:\\pic.bmp")}, 1486, true, u"Pic", 0},
  };
  for (const Case& c : cases) {
    ui::ResetScript();
    ui::ClearMessageBoxes();
    for (int n = 0; n < 2; ++n) ui::PushMessageBoxAnswer(IDOK);
    std::vector<ui::Action> actions = {ChooseTab(kStampTab), Click(c.okId == 1408 ? 1358 : 1357)};
    actions.insert(actions.end(), c.dialog.begin(), c.dialog.end());
    actions.push_back(Click(c.okId));
    if (!c.stored) actions.push_back(Click(IDCANCEL));
    actions.push_back(Click(IDOK));
    ASSERT_EQ(IDOK, Run(actions)) << c.what << "\n" << Played();
    EXPECT_EQ(c.boxes, Boxes().size()) << c.what << "\n" << Played();
    STAMP_RECORD record{};
    const bool there = Stored(c.name, &record);
    const bool carriesNew = there && (std::u16string(record.text) == u"NOTICE" ||
                                      std::u16string(record.image) == u"C:\\pic.bmp");
    EXPECT_EQ(c.stored, carriesNew) << c.what;
  }
}

}  // namespace

namespace {

TEST_F(StampNameRulesTest, AStampPickedFromTheListBringsItsStoredValues) {
  ASSERT_EQ(IDOK, Run({ChooseTab(kStampTab), ui::PickText(1361, u"Memo"), Click(IDOK)})) << Played();
  EXPECT_EQ(u"Memo", pagetest::TextOf(after_.data(), 297)) << Played();
  EXPECT_EQ(u"MEMO", pagetest::TextOf(after_.data(), 299));
}

TEST_F(StampNameRulesTest, EditingKeepsTheNameOrAsksBeforeTakingAnother) {
  before_ = after_;
  // Editing "Memo" under its own name replaces it without a question.
  ASSERT_EQ(IDOK, Run({ChooseTab(kStampTab), ui::PickText(1361, u"Memo"), Click(1359), Type(1388, u"MEMO TWO"),
                       Click(1408), Click(IDOK)}))
      << Played();
  EXPECT_TRUE(Boxes().empty()) << Played();
  STAMP_RECORD record{};
  ASSERT_TRUE(Stored(u"Memo", &record));
  EXPECT_EQ(u"MEMO TWO", std::u16string(record.text));

  // Renaming it to another text stamp's name asks; Cancel keeps the dialog
  // open and stores nothing.
  ui::ResetScript();
  ui::ClearMessageBoxes();
  ui::PushMessageBoxAnswer(IDCANCEL);
  ASSERT_EQ(IDOK, Run({ChooseTab(kStampTab), ui::PickText(1361, u"Memo"), Click(1359), Type(1369, u"Draft"),
                       Type(1388, u"OTHER"), Click(1408), Click(IDCANCEL), Click(IDOK)}))
      << Played();
  ASSERT_EQ(1u, Boxes().size()) << Played();
  EXPECT_NE(std::u16string::npos, Boxes()[0].find(u"already exists"));
  ASSERT_TRUE(Stored(u"Memo", &record));
  EXPECT_EQ(u"MEMO TWO", std::u16string(record.text));
}

TEST_F(StampNameRulesTest, TheThirtyThirdStampIsRefused) {
  ASSERT_NO_FATAL_FAILURE(FillStampStore());
  ui::PushMessageBoxAnswer(IDOK);
  ASSERT_EQ(IDOK, Run({ChooseTab(kStampTab), Click(1358), Type(1388, u"ONE TOO MANY"), Click(1408), Click(IDCANCEL),
                       Click(IDOK)}))
      << Played();
  ASSERT_EQ(1u, Boxes().size()) << Played();
  EXPECT_EQ(u"No more stamps can be added.", Boxes()[0]);
  EXPECT_FALSE(Stored(u"ONE TOO MANY"));
}

TEST_F(StampNameRulesTest, DeleteRemovesAStoredStampButNeverABuiltInOne) {
  ui::PushMessageBoxAnswer(IDOK);
  ASSERT_EQ(IDOK, Run({ChooseTab(kStampTab), ui::PickText(1361, u"Memo"), Click(1360), Click(IDOK)})) << Played();
  ASSERT_EQ(1u, Boxes().size()) << Played();
  EXPECT_FALSE(Stored(u"Memo"));
  EXPECT_EQ(u"", pagetest::TextOf(after_.data(), 297)) << "the settings fall back to no stamp";

  ui::ResetScript();
  ui::ClearMessageBoxes();
  ASSERT_EQ(IDOK, Run({ChooseTab(kStampTab), ui::PickText(1361, u"Draft"), Click(1360), Click(IDOK)})) << Played();
  EXPECT_TRUE(Boxes().empty()) << "a built-in stamp is not offered for deleting";
  EXPECT_EQ(u"Draft", pagetest::TextOf(after_.data(), 297));
}

TEST_F(StampNameRulesTest, OpeningThePageRegistersAStampTheStoreLacks) {
  ASSERT_TRUE(pagetest::SetText(before_.data(), 297, u"Visitor"));
  ASSERT_TRUE(pagetest::SetText(before_.data(), 299, u"VISITOR"));
  ui::PushMessageBoxAnswer(IDOK);
  ASSERT_EQ(IDOK, Run({ChooseTab(kStampTab), Click(IDOK)})) << Played();
  ASSERT_EQ(1u, Boxes().size()) << Played();
  EXPECT_NE(std::u16string::npos, Boxes()[0].find(u"will be added"));
  STAMP_RECORD record{};
  ASSERT_TRUE(Stored(u"Visitor", &record));
  EXPECT_EQ(u"VISITOR", std::u16string(record.text));
}

}  // namespace

namespace {

TEST_F(StampPageTest, TheImageStampsPictureIsChosenInTheFileDialog) {
  uitest::WriteLayerFile(u"C:\\Pictures\\seal.bmp", "BM");
  ASSERT_EQ(IDOK, Run({ChooseTab(kStampTab), Click(1357), Type(1472, u"Seal"), Click(1475),
                       ui::FileAnswer(u"C:\\Pictures\\seal.bmp"), Click(1486), Click(IDOK)}))
      << Played();
  STAMP_RECORD record{};
  ASSERT_TRUE(Stored(u"Seal", &record)) << Played();
  EXPECT_EQ(u"C:\\Pictures\\seal.bmp", std::u16string(record.image));
  EXPECT_EQ(u"", std::u16string(record.text)) << "an image stamp has no text";
}

// A picture path that the printer cannot be sent (a character without a
// form in the system's code page, or more than 260 bytes there) is refused
// with its warning, and the file dialog asks again.
TEST_F(StampPageTest, APicturePathThePrinterCannotTakeIsRefusedAndAskedAgain) {
  const std::u16string good = u"C:\\Pictures\\seal.bmp";
  // "C:\", a folder of 120 characters, "\", the name and ".bmp".
  const auto path = [](size_t name) {
    return u"C:\\" + std::u16string(120, u'f') + u"\\" + std::u16string(name, u'p') + u".bmp";
  };
  const struct {
    const char* what;
    std::u16string first;
    bool refused;
  } cases[] = {
      {"a plain path", good, false},
      {"a path of 260 bytes", path(132), false},
      {"a path of 261 bytes", path(133), true},
      {"a character without an ANSI form", u"C:\\Pictures\\\u4e2d.bmp", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    uitest::WriteLayerFile(good, "BM");
    uitest::WriteLayerFile(c.first, "BM");
    ui::ResetScript();
    ui::ClearMessageBoxes();
    const std::u16string name = u"Seal " + plat::Utf8ToWide(std::to_string(&c - cases));
    std::vector<ui::Action> actions = {ChooseTab(kStampTab), Click(1357), Type(1472, name), Click(1475),
                                       ui::FileAnswer(c.first)};
    if (c.refused) actions.push_back(ui::FileAnswer(good));
    actions.insert(actions.end(), {Click(1486), Click(IDOK)});
    ASSERT_EQ(IDOK, Run(actions)) << Played();
    EXPECT_EQ(0u, ui::PendingActions()) << Played();
    const auto boxes = ui::MessageBoxCalls();
    size_t warnings = 0;
    for (const auto& box : boxes) warnings += box.text.find(u"cannot be used") != std::u16string::npos ? 1 : 0;
    EXPECT_EQ(c.refused ? 1u : 0u, warnings);
    STAMP_RECORD record{};
    ASSERT_TRUE(Stored(name, &record)) << Played();
    EXPECT_EQ(c.refused ? good : c.first, std::u16string(record.image));
  }
}

// The colour button of the text stamp dialog: a colour chosen there is the
// stamp's, kept as the custom colour, and the list says so; a cancelled
// colour dialog changes nothing.
TEST_F(StampPageTest, TheColourButtonSetsTheStampsCustomColour) {
  int64_t custom = 0;
  const auto kept = [&custom](HWND dialog) {
    void* devmode = nullptr;
    void* second = nullptr;
    if (UI_WndGetDevmodes(dialog, &devmode, &second)) custom = DM_GetValueOfType(devmode, second, 1855, 1);
  };
  ASSERT_EQ(IDOK, Run({ChooseTab(kStampTab), Click(1358), Type(1388, u"TINTED"), ui::PickText(1372, u"Blue"),
                       Click(1424), ui::ColorAnswer(0x00336699), ui::Look(kept), Click(1408), Click(IDOK)}))
      << Played();
  EXPECT_EQ(0x00336699, custom) << "kept as the custom colour";
  EXPECT_EQ(0x00336699u, pagetest::NumberOf(after_.data(), 301));
  EXPECT_EQ(8u, pagetest::NumberOf(after_.data(), 300)) << "the list shows the custom colour";
  STAMP_RECORD record{};
  ASSERT_TRUE(Stored(u"TINTED", &record));
  EXPECT_EQ(0x00336699u, record.color);

  ui::ResetScript();
  ASSERT_EQ(IDOK, Run({ChooseTab(kStampTab), Click(1358), Type(1388, u"PLAIN"), ui::PickText(1372, u"Blue"),
                       Click(1424), ui::CancelAnswer(), Click(1408), Click(IDOK)}))
      << Played();
  EXPECT_EQ(0x00CC6633u, pagetest::NumberOf(after_.data(), 301)) << "still the list's blue";
  EXPECT_EQ(5u, pagetest::NumberOf(after_.data(), 300));
}

}  // namespace

namespace {

// The field map lays a stamp out in the store's 832-byte record exactly as
// the stamp features hold it, and back.
TEST(StampFieldMapTest, TheRecordHoldsEachFeatureAtItsOffset) {
  std::vector<BYTE> devmode(DM_FULL_SIZE, 0);
  ASSERT_TRUE(pagetest::SetText(devmode.data(), 297, u"Name"));
  ASSERT_TRUE(pagetest::SetText(devmode.data(), 299, u"TEXT"));
  ASSERT_TRUE(pagetest::SetNumber(devmode.data(), 301, 0x00112233));
  ASSERT_TRUE(pagetest::SetNumber(devmode.data(), 1287, 1));
  ASSERT_TRUE(pagetest::SetNumber(devmode.data(), 302, 2));
  ASSERT_TRUE(pagetest::SetNumber(devmode.data(), 303, 0x0302));
  ASSERT_TRUE(pagetest::SetNumber(devmode.data(), 1288, 1));
  ASSERT_TRUE(pagetest::SetNumber(devmode.data(), 300, 8));
  ASSERT_TRUE(pagetest::SetNumber(devmode.data(), 1856, 5000));
  ASSERT_TRUE(pagetest::SetText(devmode.data(), 1857, u"C:\\s.bmp"));
  STAMP_RECORD record{};
  ASSERT_TRUE(STAMP_RecordFromSettings(nullptr, nullptr, devmode.data(), nullptr, &record));
  const auto* bytes = reinterpret_cast<const BYTE*>(&record);
  const BYTE name[] = {'N', 0, 'a', 0, 'm', 0, 'e', 0, 0, 0};
  EXPECT_EQ(0, std::memcmp(bytes + 0, name, sizeof(name)));
  const BYTE text[] = {'T', 0, 'E', 0, 'X', 0, 'T', 0, 0, 0};
  EXPECT_EQ(0, std::memcmp(bytes + 66, text, sizeof(text)));
  const BYTE colour[] = {0x33, 0x22, 0x11, 0x00};
  EXPECT_EQ(0, std::memcmp(bytes + 196, colour, 4));
  EXPECT_EQ(8, bytes[200]);
  EXPECT_EQ(1, bytes[204]);
  EXPECT_EQ(2, bytes[208]);
  EXPECT_EQ(0x02, bytes[210]);
  EXPECT_EQ(0x03, bytes[211]);
  EXPECT_EQ(1, bytes[212]);
  EXPECT_EQ(0x88, bytes[308]);  // 5000 = 0x1388
  EXPECT_EQ(0x13, bytes[309]);
  const BYTE path[] = {'C', 0, ':', 0, '\\', 0, 's', 0};
  EXPECT_EQ(0, std::memcmp(bytes + 310, path, sizeof(path)));

  // Back into empty settings: the same values.
  std::vector<BYTE> again(DM_FULL_SIZE, 0);
  ASSERT_EQ(STAMP_LOAD_OK, STAMP_RecordToSettings(&record, again.data(), nullptr));
  for (DM_FEATURE_ID id : {297, 299, 1857}) EXPECT_EQ(pagetest::TextOf(devmode.data(), id), pagetest::TextOf(again.data(), id));
  for (DM_FEATURE_ID id : {301, 1287, 302, 303, 1288, 300, 1856}) {
    EXPECT_EQ(pagetest::NumberOf(devmode.data(), id), pagetest::NumberOf(again.data(), id)) << id;
  }
}

}  // namespace

namespace {

TEST_F(StampPageTest, AStampTheFullStoreCannotTakeFallsBackToNoStamp) {
  ASSERT_NO_FATAL_FAILURE(FillStampStore());
  ASSERT_TRUE(pagetest::SetText(before_.data(), 297, u"Visitor"));
  ASSERT_TRUE(pagetest::SetText(before_.data(), 299, u"VISITOR"));
  ui::PushMessageBoxAnswer(IDOK);
  ASSERT_EQ(IDOK, Run({ChooseTab(kStampTab), Click(IDOK)})) << Played();
  ASSERT_EQ(1u, Boxes().size()) << Played();
  EXPECT_NE(std::u16string::npos, Boxes()[0].find(u"cannot be added"));
  EXPECT_EQ(u"", pagetest::TextOf(after_.data(), 297));
  EXPECT_EQ(u"", pagetest::TextOf(after_.data(), 299));
  EXPECT_FALSE(Stored(u"Visitor"));
}

}  // namespace

namespace {

class StampFontsTest : public StampPageTest {
 protected:
  void SetUp() override {
    StampPageTest::SetUp();
    const std::string fonts = plat::ToHostPath(u"C:\\Windows\\Fonts");
    std::filesystem::create_directories(fonts);
    std::filesystem::copy_file(std::filesystem::path(PCLDRV_FONT_DIR) / "liberation" / "LiberationSans-Regular.ttf",
                               std::filesystem::path(fonts) / "LiberationSans-Regular.ttf");
  }
};

TEST_F(StampFontsTest, TheTextStampsFontIsChosenFromTheSystemsFaces) {
  ASSERT_EQ(IDOK, Run({ChooseTab(kStampTab), Click(1358), Type(1388, u"FONTED"), ui::PickText(1371, u"Liberation Sans"),
                       Click(1408), Click(IDOK)}))
      << Played();
  EXPECT_TRUE(ui::PlayedActions()[3].done) << Played();
  EXPECT_EQ(u"Liberation Sans", pagetest::TextOf(after_.data(), 305));
  STAMP_RECORD record{};
  ASSERT_TRUE(Stored(u"FONTED", &record));
  EXPECT_EQ(u"Liberation Sans", std::u16string(record.font.lfFaceName)) << "the stamp's font carries the face";
}

}  // namespace

namespace {

// The nine stamp positions, row by row from the top left, as the radio
// buttons 1437-1445 stand for them.
constexpr const char* kPositions = R"(
feature 303 {
  name "Stamp position"
  display 2
  default "Centre"
  option { name "Top left" value u16 0x101 }
  option { name "Top" value u16 0x201 }
  option { name "Top right" value u16 0x301 }
  option { name "Left" value u16 0x102 }
  option { name "Centre" value u16 0x202 }
  option { name "Right" value u16 0x302 }
  option { name "Bottom left" value u16 0x103 }
  option { name "Bottom" value u16 0x203 }
  option { name "Bottom right" value u16 0x303 }
}
)";

class StampPositionTest : public StampPageTest {
 protected:
  void PrepareDescription() override { InstallDescriptionWith("", kPositions, {303}); }
  // Plays "uncheck" on every position button: an unchecked button stays
  // as it is, a checked radio button cannot be unchecked, so the one the
  // dialog checked is the one left "now 1".
  static std::vector<ui::Action> ReadButtons() {
    std::vector<ui::Action> actions;
    for (int id = 1437; id <= 1445; ++id) actions.push_back(ui::Check(id, 0));
    return actions;
  }
  static std::vector<int> CheckedButtons() {
    std::vector<int> checked;
    for (const auto& played : ui::PlayedActions()) {
      if (played.action.kind == ui::ActionKind::kCheck && played.action.index == 0 &&
          played.effect.find("now 1") != std::string::npos) {
        checked.push_back(played.action.id);
      }
    }
    return checked;
  }
};

TEST_F(StampPositionTest, TheButtonsFollowThePositionAndSetIt) {
  struct Case {
    const char* what;
    WORD stored;   // the stamp "Memo" as stored, picked before the dialog
    int click;     // the button the user picks (0: none)
    int shown;     // the button checked when the dialog opens
    WORD result;   // the position stored and in the settings afterwards
  };
  const Case cases[] = {
      {"top right kept", 0x301, 0, 1439, 0x301},
      {"centre to bottom left", 0x202, 1443, 1441, 0x103},
      {"bottom right to top", 0x303, 1438, 1445, 0x201},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    STAMP_RECORD memo{};
    ASSERT_NO_FATAL_FAILURE(StoreTextStamp(u"Memo", u"MEMO", &memo));
    memo.position = c.stored;
    ASSERT_EQ(STAMP_OK, STORE_SaveStamp(printer_, &memo, model_));
    ui::ResetScript();
    std::vector<ui::Action> actions = {ui::ChooseTab(kStampTab), ui::PickText(1361, u"Memo"), ui::Click(1359)};
    for (const auto& read : ReadButtons()) actions.push_back(read);
    if (c.click != 0) actions.push_back(ui::Check(c.click, 1));
    actions.push_back(ui::Click(1408));
    actions.push_back(ui::Click(IDOK));
    ASSERT_EQ(IDOK, Run(actions)) << Played();
    EXPECT_EQ(std::vector<int>{c.shown}, CheckedButtons()) << Played();
    EXPECT_EQ(c.result, pagetest::NumberOf(after_.data(), 303)) << Played();
    STAMP_RECORD stored{};
    ASSERT_TRUE(Stored(u"Memo", &stored));
    EXPECT_EQ(c.result, stored.position);
  }
}

TEST_F(StampPositionTest, ANewStampStartsAtTheDefaultStampsPlace) {
  std::vector<ui::Action> actions = {ui::ChooseTab(kStampTab), ui::Click(1358)};
  for (const auto& read : ReadButtons()) actions.push_back(read);
  actions.push_back(ui::Click(IDCANCEL));
  actions.push_back(ui::Click(IDOK));
  ASSERT_EQ(IDOK, Run(actions)) << Played();
  // The default stamp stands in the middle of the page.
  EXPECT_EQ(std::vector<int>{1441}, CheckedButtons()) << Played();
}

}  // namespace

namespace {

// A stamp dialog keeps a face its list offers and rebuilds the font around
// the stand-in face (the printer's Courier) for one it does not.
TEST_F(StampFontsTest, TheDialogRebuildsTheFontOfAFaceThatIsNotOffered) {
  struct Case {
    const char16_t* face;
    const char16_t* stored;  // after the dialog's OK
  };
  for (const Case& c : {Case{u"Liberation Sans", u"Liberation Sans"}, Case{u"Nowhere Sans", u"Courier"}}) {
    SCOPED_TRACE(plat::WideToUtf8(c.face));
    STAMP_RECORD memo{};
    ASSERT_NO_FATAL_FAILURE(StoreTextStamp(u"Memo", u"MEMO", &memo));
    std::memset(memo.font.lfFaceName, 0, sizeof(memo.font.lfFaceName));
    std::u16string(c.face).copy(memo.font.lfFaceName, LF_FACESIZE - 1);
    ASSERT_EQ(STAMP_OK, STORE_SaveStamp(printer_, &memo, model_));
    ui::ResetScript();
    ASSERT_EQ(IDOK, Run({ChooseTab(kStampTab), ui::PickText(1361, u"Memo"), Click(1359), Click(1408), Click(IDOK)}))
        << Played();
    STAMP_RECORD stored{};
    ASSERT_TRUE(Stored(u"Memo", &stored));
    EXPECT_EQ(std::u16string(c.stored), std::u16string(stored.font.lfFaceName));
    EXPECT_EQ(std::u16string(c.stored), pagetest::TextOf(after_.data(), 305));
  }
}

}  // namespace
