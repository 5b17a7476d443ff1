// The keys of the N-up, booklet and poster pictures and the ids they map
// to, and the choice of key or table from the settings.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "controls/layout_controls.h"

namespace {

using Options = std::map<std::string, std::string>;

// Pins picture selection at two levels. One test looks keys up directly in the N-up/booklet map
// and the poster map, then pools the ids of both to prove that none repeats and that the ranges
// have no gaps. The other feeds settings through the Read callback to NupBookletPictureId, with
// both maps passed in, and compares the resulting id. In both, 0 means that there is no picture.
// Its cases start from one plain set of options, altered or thinned out per case, so defaults and
// unreadable settings are covered too.
TEST(PictureMaps, TheKeysAndTheirIds) {
  const Qzpf::PictureMap first = Qzpf::MakeNupBookletMap();
  const Qzpf::PictureMap poster = Qzpf::MakePosterMap();
  // The sizes match the ranges checked below: 40028 to 40283 is 256 ids and 40300 to 40723 is 424,
  // together 680, while 21000 to 21079 is 80.
  EXPECT_EQ(first.size(), 680u);
  EXPECT_EQ(poster.size(), 80u);
  const struct {
    const char* key;
    // A 0 in a column means that the key must be absent from that map. Offsets add up by position:
    // C2PNNN is 40304 and C2PNBR is 40307, 3 further, while a leading M instead of C moves C1PNNN
    // from 40300 to 40512, 212 further. The 13 and 14 poster keys have no C form, so CPP13CN gives
    // 0.
    uint32_t inFirst, inPoster;
  } cases[] = {
      {"CBPLCNN", 40028, 0},  {"CBPLCNNB", 40029, 0}, {"CBPLCNR", 40030, 0},  {"CBPRCNN", 40044, 0},
      {"CHPLCNN", 40060, 0},  {"CBLLCNN", 40092, 0},  {"MBPLCNN", 40156, 0},  {"MHLRSHRB", 40283, 0},
      {"C1PNNN", 40300, 0},   {"C1LNNR", 40303, 0},   {"C2PNNN", 40304, 0},   {"C2PNBR", 40307, 0},
      {"C2PRNN", 40308, 0},   {"C4PNNN", 40320, 0},   {"C4PCNN", 40324, 0},   {"C4LNNN", 40336, 0},
      {"CCLQBR", 40511, 0},   {"M1PNNN", 40512, 0},   {"MCLQBR", 40723, 0},   {"C2PCNN", 0, 0},
      {"c1pnnn", 0, 0},       {"C1PNBN", 0, 0},       {"CBPLCNNBB", 0, 0},    {"", 0, 0},
      {"CPP2NN", 0, 21000},   {"CPP2CR", 0, 21003},   {"CPP12CR", 0, 21015},  {"CPP13NN", 0, 21016},
      {"CPP14NR", 0, 21019},  {"CPL2NN", 0, 21020},   {"MBP2NN", 0, 21040},   {"MBL14NR", 0, 21079},
      {"CPP13CN", 0, 0},      {"CPP14CR", 0, 0},      {"MBL13CN", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Qzpf::LookUpPicture(first, c.key), c.inFirst) << c.key;
    EXPECT_EQ(Qzpf::LookUpPicture(poster, c.key), c.inPoster) << c.key;
  }
  // Every key its own id, no id in both maps, and the ranges filled.
  std::set<uint32_t> ids;
  // The insert reports false for an id already present. Because the same set is carried into the
  // poster loop, an id shared between the maps fails there as well.
  for (const auto& entry : first) EXPECT_TRUE(ids.insert(entry.second).second) << entry.first;
  for (const auto& entry : poster) EXPECT_TRUE(ids.insert(entry.second).second) << entry.first;
  // With unique ids and the sizes above, full ranges leave no room for others. The 14000s, 40284
  // and 40285 expected in the next test therefore cannot come from either map.
  for (uint32_t id = 40028; id <= 40283; ++id) EXPECT_TRUE(ids.count(id)) << id;
  for (uint32_t id = 40300; id <= 40723; ++id) EXPECT_TRUE(ids.count(id)) << id;
  for (uint32_t id = 21000; id <= 21079; ++id) EXPECT_TRUE(ids.count(id)) << id;
}

// Stands in for the settings source. The context must point to an Options object, since the cast
// is unchecked, and a missing feature returns false with the caller's option left untouched.
bool Read(void* context, const char* feature, Qzpf::NString* option) {
  const auto* options = static_cast<const Options*>(context);
  auto it = options->find(feature);
  if (it == options->end()) return false;
  *option = it->second;
  return true;
}

// A setting missing from a case cannot be read.
TEST(PictureMaps, TheSettingsChooseKeyOrTable) {
  // PosterMode is already 2x2 although the layout is None, so a case that only switches to the
  // poster, or makes the layout unreadable, lands on 21000.
  const Options plain = {{"PageLayout", "None"},      {"BookletLayout", "Off"},   {"MultipleUp", "None"},
                         {"ImageOrder", "Regular_Horz"}, {"Orientation", "Portrait"}, {"ImageRotation", "Off"},
                         {"OutputColor", "Auto"},     {"DrawOutlines", "Off"},    {"BookletFinishing", "Off"},
                         {"BindEdge", "LeftTop"},     {"Divide", "NoSubsets"},    {"PosterMode", "2x2"},
                         {"IsOpenBookletCreationDialog", "False"}};
  const struct {
    const char* what;
    Options changes;
    // Features removed altogether, which differs from any value: without OutputColor the id is
    // 40512, the mono one, while the plain Auto gives 40300.
    std::vector<std::string> unreadable;
    // Sums spell out the offsets: 40300 + 212 for mono, 4 for two pages, 8 for landscape, 4 for
    // the converse order, 2 for borders and 1 for rotation make 40531.
    uint32_t id;
  } cases[] = {
      {"one page, colour, portrait, no rotation", {}, {}, 40300},
      {"mono two pages landscape converse with borders, rotated as the sheet",
       {{"OutputColor", "Gray"}, {"MultipleUp", "2Up"}, {"Orientation", "Landscape"}, {"ImageOrder", "Converse_Horz"},
        {"DrawOutlines", "On"}, {"ImageRotation", "Landscape"}},
       {},
       40300 + 212 + 4 + 8 + 4 + 2 + 1},
      {"two pages down then across take the order letter N", {{"MultipleUp", "2Up"}, {"ImageOrder", "Regular_Vert"}},
       {}, 40304},
      {"nine pages down from the right", {{"MultipleUp", "9Up"}, {"ImageOrder", "Converse_Vert"}}, {},
       40300 + 116 + 12},
      {"a page count the maps do not know", {{"MultipleUp", "12Up"}}, {}, 0},
      {"an unreadable colour is mono", {}, {"OutputColor"}, 40512},
      {"an unreadable rotation is no rotation", {}, {"ImageRotation"}, 40300},
      {"rotation of all pages", {{"ImageRotation", "All"}}, {}, 40301},
      {"booklet", {{"PageLayout", "Booklet"}}, {}, 40028},
      {"booklet with borders", {{"PageLayout", "Booklet"}, {"DrawOutlines", "On"}}, {}, 40029},
      {"booklet with an unreadable finishing counts as finished",
       {{"PageLayout", "Booklet"}}, {"BookletFinishing"}, 40060},
      {"booklet of four pages a side, down from the right, landscape, fold, borders",
       {{"PageLayout", "Booklet"}, {"MultipleUp", "4Up"}, {"ImageOrder", "Converse_Vert"},
        {"Orientation", "Landscape"}, {"BookletFinishing", "Fold"}, {"DrawOutlines", "On"}},
       {},
       14071},
      {"booklet of two pages a side, across", {{"PageLayout", "Booklet"}, {"MultipleUp", "2Up"}}, {}, 14000},
      {"booklet of two pages a side, right to left, stapled",
       {{"PageLayout", "Booklet"}, {"MultipleUp", "2Up"}, {"ImageOrder", "Converse_Horz"},
        {"BookletFinishing", "FoldAndStaple"}},
       {},
       14014},
      {"booklet of two pages a side down then across: none",
       {{"PageLayout", "Booklet"}, {"MultipleUp", "2Up"}, {"ImageOrder", "Regular_Vert"}}, {}, 0},
      {"booklet of eight pages a side", {{"PageLayout", "Booklet"}, {"MultipleUp", "8Up"}}, {}, 14024 + 96},
      {"poster 2 x 2", {{"PageLayout", "Poster"}}, {}, 21000},
      {"poster mode not listed counts as 4", {{"PageLayout", "Poster"}, {"PosterMode", "5x5"}}, {}, 21008},
      {"poster 1 x 3 with borders: no key", {{"PageLayout", "Poster"}, {"PosterMode", "1x3"}, {"DrawOutlines", "On"}},
       {},
       0},
      {"an unreadable layout is a poster", {}, {"PageLayout"}, 21000},
      {"the booklet dialog with booklet layout off and fold",
       {{"IsOpenBookletCreationDialog", "True"}, {"BookletFinishing", "Fold"}, {"MultipleUp", "4Up"}}, {}, 40284},
      {"the booklet dialog with fold and staple", {{"IsOpenBookletCreationDialog", "True"},
       {"BookletFinishing", "FoldAndStaple"}}, {}, 40285},
      {"the booklet dialog without finishing shows the N-up picture", {{"IsOpenBookletCreationDialog", "True"}}, {},
       40300},
      {"the booklet dialog with booklet layout on", {{"IsOpenBookletCreationDialog", "True"},
       {"BookletLayout", "On"}, {"BookletFinishing", "Fold"}}, {}, 40300},
  };
  const Qzpf::PictureMap first = Qzpf::MakeNupBookletMap();
  const Qzpf::PictureMap poster = Qzpf::MakePosterMap();
  for (const auto& c : cases) {
    // A fresh copy for each case keeps one case's changes from leaking into the next.
    Options options = plain;
    for (const auto& change : c.changes) options[change.first] = change.second;
    // Erasing comes after the changes, so a feature named in both lists ends up unreadable.
    for (const auto& gone : c.unreadable) options.erase(gone);
    EXPECT_EQ(Qzpf::NupBookletPictureId(&Read, &options, first, poster), c.id) << c.what;
  }
}

}  // namespace
