// The favorites list of page 1 on a description with three presets: the
// presets made into favorites on first use, a favorite picked from the list
// applied to the settings, the modified mark after another change, a stale
// preset left out without hiding the others, long names cut, and each
// entry's icon drawn.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/favorites.h"
#include "core/user_store.h"
#include "pages_test_support.h"
#include "core/margins_stamps.h"
#include "ui/pages/favorites_page.h"

namespace {

namespace ui = plat::ui;

constexpr const char* kPresets = R"(
feature 36888 {
  name "Presets"
  display 2
  default 1
  option { name "Two copies\x0dFor the archive" value u16 1 icon 1 }
  option { name "Three copies\x0dFor meetings" value u16 2 icon 1 }
  option { name "A preset whose name is much longer than a list entry holds\x0dLong" value u16 3 icon 1 }
  option { name "Never read" value u16 4 icon 2 }
}
icon 1 { data file "pictures/favorite_preset.dib" }
icon 2 { data file "pictures/favorite_user.dib" }
favorite 1 { name "p" entries [ { feature 12 value i16 2 } ] }
favorite 2 { name "p" entries [ { feature 12 value i16 3 } ] }
favorite 3 { name "p" entries [ { feature 12 value i16 4 } ] }
favorite 4 { name "p" entries [ { feature 12 value i16 5 } ] }
)";

class FavoritesPageTest : public pagetest::DocumentSheetModelTest {
 protected:
  // These presets in place of the sample's own.
  void PrepareDescription() override {
    std::string text = SampleSource();
    const size_t from = text.find("# Presets (page 1's favorites list)");
    const size_t to = text.find("# Stamp colours");
    ASSERT_NE(std::string::npos, from);
    ASSERT_LT(from, to);
    text.replace(from, to - from, kPresets);
    InstallDescriptionSource(text);
  }
  std::vector<WORD> UserIndex() {
    std::vector<WORD> list(32, 0);
    STORE_GetFavoriteUserIndex(printer_, model_, list.data(), 32);
    while (!list.empty() && list.back() == 0) list.pop_back();
    return list;
  }
  // The entries of the list as the page showed them, read through picks.
};

TEST_F(FavoritesPageTest, FirstUseMakesThePresetsAndAPickAppliesOne) {
  ASSERT_EQ(IDOK, Run({ui::PickText(1013, u"Three copies"), ui::Click(IDOK)})) << Played();
  EXPECT_EQ(3u, UserIndex().size()) << "one favorite per preset option but the last";
  WORD version = 0;
  DWORD size = 0;
  EXPECT_EQ(0, STORE_ReadUserValueInto(printer_, model_, &version, 2, &size, REG_BINARY, u"Favorite", u"DriverVersion"));
  EXPECT_EQ(2u, size);
  EXPECT_EQ(3, pagetest::NumberOf(after_.data(), 12)) << "the preset's copies" << Played();
  EXPECT_EQ(1, pagetest::NumberOf(after_.data(), 442)) << "the list's selection";
}

TEST_F(FavoritesPageTest, ALongPresetNameIsCutAndAStaleOneIsLeftOut) {
  // The first use makes the three favorites; then one preset favorite's
  // name is changed to one the description does not have.
  ASSERT_EQ(IDOK, Run({ui::Click(IDOK)})) << Played();
  const std::vector<WORD> list = UserIndex();
  ASSERT_EQ(3u, list.size());
  const DWORD flag = FAV_FLAG_PRESET;
  ASSERT_TRUE(STORE_WriteFavorite(printer_, model_, list[0], nullptr, u"Gone from the description", nullptr, &flag,
                                  nullptr, nullptr));
  ui::ResetScript();
  const std::u16string cut = std::u16string(u"A preset whose name is much longer than a list entry holds").substr(0, 32);
  // Both other presets are still offered, the long one under its cut name.
  ASSERT_EQ(IDOK, Run({ui::PickText(1013, cut), ui::Click(IDOK)})) << Played();
  EXPECT_TRUE(ui::PlayedActions()[0].done) << Played();
  EXPECT_EQ(4, pagetest::NumberOf(after_.data(), 12)) << "the long preset's copies";
  // The application hands the settings back the next time.
  before_ = after_;
  ui::ResetScript();
  ASSERT_EQ(IDOK, Run({ui::PickText(1013, u"Three copies"), ui::Click(IDOK)})) << Played();
  EXPECT_TRUE(ui::PlayedActions()[0].done) << Played();
  EXPECT_EQ(3, pagetest::NumberOf(after_.data(), 12));
}

TEST_F(FavoritesPageTest, AnotherChangeOnThePageMarksTheListModified) {
  // After the change the list shows the mark before the chosen favorite's
  // name; picking it applies the favorite again, and the mark goes.
  ASSERT_EQ(IDOK, Run({ui::Click(1031), ui::PickText(1013, u"Modified: Two copies"), ui::PickText(1013, u"Two copies"),
                       ui::Click(IDOK)}))
      << Played();
  const auto played = ui::PlayedActions();
  ASSERT_GE(played.size(), 3u);
  EXPECT_TRUE(played[1].done) << played[1].effect;
  EXPECT_TRUE(played[2].done) << played[2].effect;
  EXPECT_EQ(2, pagetest::NumberOf(after_.data(), 12));
}

}  // namespace

namespace {

TEST_F(FavoritesPageTest, ASelectionBeyondTheListFallsBackToFavoriteOne) {
  ASSERT_EQ(IDOK, Run({ui::Click(IDOK)})) << Played();
  const BYTE beyond = 9;
  ASSERT_TRUE(STORE_WriteUserValue(printer_, model_, &beyond, 1, REG_BINARY, u"Favorite", u"SelPosition"));
  ui::ResetScript();
  ASSERT_EQ(IDOK, Run({ui::Click(IDOK)})) << Played();
  EXPECT_EQ(0, pagetest::NumberOf(after_.data(), 442)) << "favorite number 1 is the first entry";
}

TEST_F(FavoritesPageTest, AUserFavoriteIsListedAndAppliedButNeverChangesTheDeviceName) {
  ASSERT_EQ(IDOK, Run({ui::Click(IDOK)})) << Played();
  // The user's own favorite: five copies, under a free number.
  std::vector<WORD> list(32, 0);
  STORE_GetFavoriteUserIndex(printer_, model_, list.data(), 32);
  const int number = STORE_FindFreeNumber(list.data(), 32);
  ASSERT_GT(number, 0);
  std::vector<BYTE> favorite(DM_FULL_SIZE, 0);
  std::memcpy(favorite.data(), after_.data(), DM_AREA0_SIZE);
  ASSERT_TRUE(pagetest::SetNumber(favorite.data(), 12, 5));
  ASSERT_TRUE(pagetest::SetText(favorite.data(), 1, u"Some Other Printer"));
  const DWORD flag = FAV_FLAG_USER;
  ASSERT_TRUE(STORE_WriteFavorite(printer_, model_, static_cast<DWORD>(number), favorite.data(), u"Five copies",
                                  u"For the board", &flag, nullptr, nullptr));
  size_t used = 0;
  while (list[used] != 0) ++used;
  list[used] = static_cast<WORD>(number);
  ASSERT_TRUE(STORE_SetFavoriteUserIndex(printer_, model_, list.data(), 32));

  ui::ResetScript();
  ASSERT_EQ(IDOK, Run({ui::PickText(1013, u"Five copies"), ui::Click(IDOK)})) << Played();
  EXPECT_TRUE(ui::PlayedActions()[0].done) << Played();
  EXPECT_EQ(5, pagetest::NumberOf(after_.data(), 12));
  EXPECT_EQ(pagetest::TextOf(before_.data(), 1), pagetest::TextOf(after_.data(), 1)) << "the device name stays";
}

}  // namespace

namespace {

TEST_F(FavoritesPageTest, AFavoritesStampThatDiffersFromTheStoredOneIsOfferedToTheStore) {
  ASSERT_EQ(IDOK, Run({ui::Click(IDOK)})) << Played();
  // The stored stamp "Memo" says MEMO; the favorite's stamp of that name
  // says NEW MEMO.
  ASSERT_NO_FATAL_FAILURE(StoreTextStamp(u"Memo", u"MEMO"));
  std::vector<WORD> list(32, 0);
  STORE_GetFavoriteUserIndex(printer_, model_, list.data(), 32);
  const int number = STORE_FindFreeNumber(list.data(), 32);
  std::vector<BYTE> favorite(DM_FULL_SIZE, 0);
  std::memcpy(favorite.data(), after_.data(), DM_AREA0_SIZE);
  ASSERT_TRUE(pagetest::SetText(favorite.data(), 297, u"Memo"));
  ASSERT_TRUE(pagetest::SetText(favorite.data(), 299, u"NEW MEMO"));
  const DWORD flag = FAV_FLAG_USER;
  ASSERT_TRUE(STORE_WriteFavorite(printer_, model_, static_cast<DWORD>(number), favorite.data(), u"Memo favorite",
                                  u"", &flag, nullptr, nullptr));
  size_t used = 0;
  while (list[used] != 0) ++used;
  list[used] = static_cast<WORD>(number);
  ASSERT_TRUE(STORE_SetFavoriteUserIndex(printer_, model_, list.data(), 32));

  struct Case {
    int answer;
    const char16_t* stored;  // the store's text afterwards
    const char16_t* shown;   // the settings' text afterwards
  };
  const Case cases[] = {{IDCANCEL, u"MEMO", u"MEMO"}, {IDOK, u"NEW MEMO", u"NEW MEMO"}};
  for (const Case& c : cases) {
    ui::ResetScript();
    ui::ClearMessageBoxes();
    ui::PushMessageBoxAnswer(c.answer);
    ASSERT_EQ(IDOK, Run({ui::PickText(1013, u"Memo favorite"), ui::Click(IDOK)})) << Played();
    ASSERT_EQ(1u, Boxes().size()) << Played();
    EXPECT_NE(std::u16string::npos, Boxes()[0].find(u"differs"));
    STAMP_RECORD stored{};
    ASSERT_EQ(STAMP_OK, STORE_GetStamp(printer_, u"Memo", &stored, FALSE, model_));
    EXPECT_EQ(std::u16string(c.stored), stored.text) << "answer " << c.answer;
    EXPECT_EQ(std::u16string(c.shown), pagetest::TextOf(after_.data(), 299)) << "answer " << c.answer;
  }
}

}  // namespace

namespace {

// A user favorite whose paper the printer does not know: applying it
// corrects the paper and tells the user, who may rewrite the favorite with
// the corrected settings (OK) or keep it as it was (Cancel: the list shows
// the settings as modified).
TEST_F(FavoritesPageTest, AFavoriteTheCheckCorrectsAsksWhetherToRewriteIt) {
  ASSERT_EQ(IDOK, Run({ui::Click(IDOK)})) << Played();
  const int64_t defaultPaper = pagetest::NumberOf(after_.data(), 8);
  std::vector<WORD> list(32, 0);
  STORE_GetFavoriteUserIndex(printer_, model_, list.data(), 32);
  const int number = STORE_FindFreeNumber(list.data(), 32);
  ASSERT_GT(number, 0);
  size_t used = 0;
  while (list[used] != 0) ++used;
  list[used] = static_cast<WORD>(number);
  ASSERT_TRUE(STORE_SetFavoriteUserIndex(printer_, model_, list.data(), 32));
  const std::vector<BYTE> start = after_;
  auto storedPaper = [&] {
    std::vector<BYTE> stored(DM_FULL_SIZE, 0);
    if (!STORE_ReadFavorite(printer_, model_, start.data(), nullptr, static_cast<DWORD>(number), stored.data(), nullptr,
                            nullptr, nullptr, nullptr, nullptr, 32)) {
      return int64_t{-1};
    }
    return pagetest::NumberOf(stored.data(), 8);
  };
  struct Case {
    int answer;
    int64_t storedAfter;    // the favorite's paper afterwards (0: the default paper)
    bool marked;            // the list shows "Modified: "
  } cases[] = {{IDOK, 0, false}, {IDCANCEL, 70, true}};
  for (const Case& c : cases) {
    std::vector<BYTE> favorite(DM_FULL_SIZE, 0);
    std::memcpy(favorite.data(), start.data(), DM_AREA0_SIZE);
    ASSERT_TRUE(pagetest::SetNumber(favorite.data(), 8, 70));
    const DWORD flag = FAV_FLAG_USER;
    ASSERT_TRUE(STORE_WriteFavorite(printer_, model_, static_cast<DWORD>(number), favorite.data(), u"Odd paper",
                                    u"", &flag, nullptr, nullptr));
    before_ = start;
    ui::ResetScript();
    ui::ClearMessageBoxes();
    // The second pick applies the favorite again: kept as it was, it is
    // corrected (and asked about) again.
    ui::PushMessageBoxAnswer(c.answer);
    ui::PushMessageBoxAnswer(c.answer);
    const std::u16string shown = c.marked ? u"Modified: Odd paper" : u"Odd paper";
    ASSERT_EQ(IDOK, Run({ui::PickText(1013, u"Odd paper"), ui::PickText(1013, shown), ui::Click(IDOK)})) << Played();
    const auto played = ui::PlayedActions();
    ASSERT_GE(played.size(), 2u);
    EXPECT_TRUE(played[1].done) << "the list shows " << plat::WideToUtf8(shown) << "\n" << Played();
    const auto boxes = ui::MessageBoxCalls();
    ASSERT_EQ(c.marked ? 2u : 1u, boxes.size()) << Played();
    EXPECT_EQ(u"Printer Driver", boxes[0].caption);
    EXPECT_NE(std::u16string::npos, boxes[0].text.find(u"\"Odd paper\"")) << plat::WideToUtf8(boxes[0].text);
    EXPECT_NE(std::u16string::npos, boxes[0].text.find(u"Paper size: ")) << plat::WideToUtf8(boxes[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL), boxes[0].type & MB_TYPEMASK);
    EXPECT_EQ(defaultPaper, pagetest::NumberOf(after_.data(), 8)) << "the sheet takes the corrected paper";
    EXPECT_EQ(c.storedAfter == 0 ? defaultPaper : c.storedAfter, storedPaper()) << c.answer;
  }
}

// A favorite's saved paper margins go where the sheet keeps margins: into
// the user's store from an application's sheet, into the printer's array
// from a printers-folder sheet whose title no list knows (its handle may
// write the printer's data); feature 463 then says which.
TEST_F(FavoritesPageTest, AFavoritesMarginsGoWhereTheSheetKeepsMargins) {
  ClosePrinter(printer_);
  PRINTER_DEFAULTSW all = {nullptr, nullptr, PRINTER_ALL_ACCESS};
  ASSERT_TRUE(OpenPrinterW(&printerName_[0], &printer_, &all));
  ASSERT_EQ(IDOK, Run({ui::Click(IDOK)})) << Played();
  std::vector<WORD> list(32, 0);
  STORE_GetFavoriteUserIndex(printer_, model_, list.data(), 32);
  const int number = STORE_FindFreeNumber(list.data(), 32);
  ASSERT_GT(number, 0);
  std::vector<BYTE> favorite(DM_FULL_SIZE, 0);
  std::memcpy(favorite.data(), after_.data(), DM_AREA0_SIZE);
  const DWORD flag = FAV_FLAG_USER;
  ASSERT_TRUE(STORE_WriteFavorite(printer_, model_, static_cast<DWORD>(number), favorite.data(), u"Wide margins", u"",
                                  &flag, nullptr, nullptr));
  const PAPER_MARGIN saved = {{100, 110, 120, 130}};
  ASSERT_EQ(MARGIN_OK, STORE_WriteFavoriteMargin(printer_, model_, static_cast<DWORD>(number), 1, u"262", &saved));
  ASSERT_TRUE(STORE_SetFavoriteMarginCount(printer_, model_, static_cast<DWORD>(number), 1));
  size_t used = 0;
  while (list[used] != 0) ++used;
  list[used] = static_cast<WORD>(number);
  ASSERT_TRUE(STORE_SetFavoriteUserIndex(printer_, model_, list.data(), 32));
  LPWSTR key = DDD_GetHeaderFieldText(model_->mainReader, 30, 0);
  const struct {
    const char* what;
    DWORD mode;
    bool user, printer;
    int64_t perUser;
  } cases[] = {
      {"an application's sheet", 0, true, false, 1},
      {"the printers folder's, of unknown title", DM_USER_DEFAULT, false, true, 0},
  };
  const std::vector<BYTE> start = after_;
  for (const auto& c : cases) {
    // The printer's array starts empty; the user's store is emptied.
    STORE_ResetPaperMargins(printer_, model_, TRUE, key);
    ui::ResetScript();
    ui::PushActions({ui::PickText(1013, u"Wide margins"), ui::Click(IDOK)});
    before_ = start;
    after_ = before_;
    ASSERT_EQ(IDOK, UI_DocumentProperties(nullptr, printer_, &printerName_[0], reinterpret_cast<PDEVMODEW>(after_.data()),
                                          reinterpret_cast<PDEVMODEW>(before_.data()),
                                          DM_IN_BUFFER | DM_PROMPT | DM_COPY | c.mode))
        << c.what << "\n" << Played();
    PAPER_MARGIN caller = {};
    const bool user = STORE_GetUserPaperMargin(printer_, model_, key, 262, &caller, 1) == MARGIN_OK &&
                      std::memcmp(&caller, &saved, sizeof(saved)) == 0;
    PAPER_MARGIN_ARRAY* array = STORE_LoadPaperMarginArray(printer_);
    const bool printer = array != nullptr && STORE_GetArrayMargin(array, 262, &caller, 1) == MARGIN_OK &&
                         std::memcmp(&caller, &saved, sizeof(saved)) == 0;
    if (array != nullptr) STORE_FreePaperMarginArray(array);
    EXPECT_EQ(c.user, user) << c.what << "\n" << Played();
    EXPECT_EQ(c.printer, printer) << c.what << "\n" << Played();
    EXPECT_EQ(c.perUser, pagetest::NumberOf(after_.data(), 463)) << c.what;
  }
  if (key != nullptr) GlobalFree(key);
}

}  // namespace

namespace {

// The sample printer's own presets on page 1: each is listed and a pick
// applies its settings; the description's last option, which stands for the
// user's favorites, is no preset.
class SampleFavoritesTest : public pagetest::DocumentSheetModelTest {};

TEST_F(SampleFavoritesTest, ThePresetsAreListedAndAPickAppliesIt) {
  struct Case {
    const char16_t* shown;
    std::vector<std::pair<DM_FEATURE_ID, int64_t>> settings;
  };
  // The first favorite is the one selected at first: the printer's
  // defaults themselves, so a fresh sheet shows it without the modified
  // mark.
  const Case cases[] = {
      {u"Standard", {}},
      {u"Draft", {{270, 1}, {295, 2}, {1320, 1}}},
      {u"Two-sided", {{16, 2}}},
      {u"Envelope", {{8, 27}, {13, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::WideToUtf8(c.shown));
    ui::ResetScript();
    ASSERT_EQ(IDOK, Run({ui::PickText(1013, c.shown), ui::Click(IDOK)})) << Played();
    ASSERT_TRUE(ui::PlayedActions()[0].done) << Played();
    for (const auto& setting : c.settings) {
      EXPECT_NE(setting.second, pagetest::NumberOf(before_.data(), setting.first)) << "feature " << setting.first;
      EXPECT_EQ(setting.second, pagetest::NumberOf(after_.data(), setting.first)) << "feature " << setting.first;
    }
  }
  std::vector<WORD> list(32, 0);
  ASSERT_EQ(1, STORE_GetFavoriteUserIndex(printer_, model_, list.data(), 32));
  EXPECT_EQ(4, std::count_if(list.begin(), list.end(), [](WORD n) { return n != 0; }));
  ui::ResetScript();
  ASSERT_EQ(IDOK, Run({ui::PickText(1013, u"Saved by the user"), ui::Click(IDOK)})) << Played();
  EXPECT_FALSE(ui::PlayedActions()[0].done) << "not a preset";
}

}  // namespace

namespace {

// How many pixels of a snapshot (an RGB PNG at a path of the test's root)
// have exactly the colour; -1 when it cannot be read.
long CountColour(const std::u16string& path, png_byte red, png_byte green, png_byte blue) {
  FILE* file = std::fopen(plat::ToHostPath(path).c_str(), "rb");
  if (file == nullptr) return -1;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  long count = -1;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8) {
      std::vector<png_byte> row(width * 3);
      count = 0;
      for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png, row.data(), nullptr);
        for (png_uint_32 x = 0; x < width; ++x) {
          count += row[3 * x] == red && row[3 * x + 1] == green && row[3 * x + 2] == blue ? 1 : 0;
        }
      }
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return count;
}

// The two icons' own colours: the preset's yellow star, the user's red
// heart.
long Stars(const std::u16string& path) { return CountColour(path, 245, 215, 40); }
long Hearts(const std::u16string& path) { return CountColour(path, 210, 40, 40); }

TEST_F(FavoritesPageTest, EachEntryShowsItsIcon) {
  // A preset favorite shows the icon of its preset option.
  ASSERT_EQ(IDOK, Run({ui::Snapshot(u"C:\\preset.png"), ui::Click(IDOK)})) << Played();
  ASSERT_TRUE(ui::PlayedActions()[0].done) << Played();
  EXPECT_GT(Stars(u"C:\\preset.png"), 20) << "the star of the preset's icon";

  // The user's own favorite shows the icon of the list's last option.
  std::vector<WORD> list(32, 0);
  STORE_GetFavoriteUserIndex(printer_, model_, list.data(), 32);
  const int number = STORE_FindFreeNumber(list.data(), 32);
  ASSERT_GT(number, 0);
  std::vector<BYTE> favorite(DM_FULL_SIZE, 0);
  std::memcpy(favorite.data(), after_.data(), DM_AREA0_SIZE);
  const DWORD flag = FAV_FLAG_USER;
  ASSERT_TRUE(STORE_WriteFavorite(printer_, model_, static_cast<DWORD>(number), favorite.data(), u"Mine", u"",
                                  &flag, nullptr, nullptr));
  size_t used = 0;
  while (list[used] != 0) ++used;
  list[used] = static_cast<WORD>(number);
  ASSERT_TRUE(STORE_SetFavoriteUserIndex(printer_, model_, list.data(), 32));
  ui::ResetScript();
  ASSERT_EQ(IDOK, Run({ui::PickText(1013, u"Mine"), ui::Snapshot(u"C:\\user.png"), ui::Click(IDOK)})) << Played();
  ASSERT_TRUE(ui::PlayedActions()[1].done) << Played();
  EXPECT_EQ(0, Stars(u"C:\\user.png")) << "no preset's star";
  EXPECT_GT(Hearts(u"C:\\user.png"), Hearts(u"C:\\preset.png") + 20) << "the heart of the user's icon";
}

}  // namespace
