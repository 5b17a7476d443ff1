// The picture of how pages land on the sheet: N-up, booklet and poster
// keys built from the settings, the maps from key to bitmap id, and the
// booklet N-up table, which is indexed without a key.
#include <string>

#include "controls/layout_controls.h"

namespace Qzpf {

namespace {

// Booklet keys: seven letters and an optional eighth "B"; each position's
// second value adds its weight to the first id.
struct Position {
  // One letter of a booklet key: first adds nothing to the id, second adds weight.
  char first, second;
  uint32_t weight;
};
// The order must match the order in which BookletKey appends its letters. The weights don't simply
// fall from left to right: the second letter carries 32 and the third 64.
constexpr Position kBookletPositions[7] = {{'C', 'M', 128}, {'B', 'H', 32}, {'P', 'L', 64}, {'L', 'R', 16},
                                           {'C', 'S', 8},   {'N', 'H', 4},  {'N', 'R', 2}};

// Counts through all 256 combinations. The weights and the final 1 add up to 255, so each key gets
// its own id from 40028 to 40283. Example: "CHPLCHN" is 40028 + 32 + 4 = 40064.
void AddBookletKeys(PictureMap* map) {
  for (uint32_t bits = 0; bits < 256; ++bits) {
    NString key;
    uint32_t id = 40028;
    for (int p = 0; p < 7; ++p) {
      // Bit 7 chooses the first letter and bit 1 the seventh; bit 0 is left for the optional "B".
      const bool second = (bits >> (7 - p)) & 1;
      key += second ? kBookletPositions[p].second : kBookletPositions[p].first;
      if (second) id += kBookletPositions[p].weight;
    }
    if (bits & 1) {
      key += 'B';
      id += 1;
    }
    (*map)[key] = id;
  }
}

// code is the page count's letter in an N-up key, base the offset of its first id within one
// colour's block.
struct PageCount {
  char code;
  uint32_t base;
};
// Each base is the sum of the ids before it: '1' takes 4, '2' takes 16 and the other six take 32
// each. Together that is 212, the step between the two colours in AddNupKeys, so a new entry would
// change that step too.
constexpr PageCount kPageCounts[] = {{'1', 0},   {'2', 4},   {'4', 20},  {'6', 52},
                                     {'8', 84},  {'9', 116}, {'A', 148}, {'C', 180}};

// Builds the six-letter keys that NupKey composes, in the same letter order. Example: "M4LCBR" has
// offset 16 + 4 + 2 + 1 = 23, so its id is 40300 + 212 + 20 + 23 = 40555.
void AddNupKeys(PictureMap* map) {
  const char colours[] = {'C', 'M'};
  const char orientations[] = {'P', 'L'};
  const char outlines[] = {'N', 'B'};
  const char rotations[] = {'N', 'R'};
  for (uint32_t colour = 0; colour < 2; ++colour) {
    for (const PageCount& count : kPageCounts) {
      // A letter's place in this string is its number in the id, so the letters can't be reordered
      // freely. One page has a single order and two pages have two.
      const NString orders = count.code == '1' ? "N" : count.code == '2' ? "NR" : "NCRQ";
      for (uint32_t o = 0; o < 2; ++o) {
        for (uint32_t order = 0; order < orders.size(); ++order) {
          for (uint32_t line = 0; line < (count.code == '1' ? 1u : 2u); ++line) {
            for (uint32_t r = 0; r < 2; ++r) {
              uint32_t offset = 0;
              // A single page has neither order nor outline variants, so orientation and rotation
              // alone make up its four ids.
              if (count.code == '1') offset = 2 * o + r;
              else if (count.code == '2') offset = 8 * o + 4 * order + 2 * line + r;
              else offset = 16 * o + 4 * order + 2 * line + r;
              NString key{colours[colour], count.code, orientations[o], orders[order], outlines[line], rotations[r]};
              (*map)[key] = 40300 + 212 * colour + count.base + offset;
            }
          }
        }
      }
    }
  }
}

// base is the offset within one orientation's block of 20 ids. Each outline variant takes two ids,
// one per rotation.
struct PosterCode {
  const char* code;
  uint32_t base;
  uint32_t outlines;  // 1: "N" only, 2: "N" and "C"
};
constexpr PosterCode kPosterCodes[] = {{"2", 0, 2}, {"3", 4, 2}, {"4", 8, 2}, {"12", 12, 2}, {"13", 16, 1}, {"14", 18, 1}};

// ---- reading the settings ----

struct Settings {
  // Reads each option through the callback whenever it is asked for; nothing is cached.
  OptionReader read;
  void* context;
  NString Get(const char* feature) const {
    NString option;
    // A failed read counts as empty text and so equals none of the option names tested here. The
    // letters then fall back to 'M', 'L' and 'N'.
    if (!read(context, feature, &option)) option.clear();
    return option;
  }
  bool Is(const char* feature, const char* option) const { return Get(feature) == option; }
  char Colour() const { return Is("OutputColor", "Auto") ? 'C' : 'M'; }
  char Orientation() const { return Is("Orientation", "Portrait") ? 'P' : 'L'; }
  char Rotation() const {
    const NString rotation = Get("ImageRotation");
    const NString orientation = Get("Orientation");
    // An unreadable rotation equals no orientation, not an unreadable one.
    if (!rotation.empty() && (rotation == orientation || rotation == "All")) return 'R';
    return 'N';
  }
  bool Outlines() const { return Is("DrawOutlines", "On"); }
};

template <size_t N>
uint32_t IndexOf(const NString& option, const char* const (&options)[N]) {
  for (uint32_t i = 0; i < N; ++i)
    if (option == options[i]) return i;
  // An unknown or unreadable option counts as the first entry, so the table index stays in range.
  return 0;
}

// The booklet N-up table: 192 ids by x + 2h + 6f + 12d + 48b.
uint32_t BookletNupId(const Settings& s) {
  // The position in each of these lists is the number used in the index, so their order is part of
  // the table's layout. Example: 4Up, Regular_Vert, Landscape, Fold with outlines gives 1 + 4 + 6
  // + 12 + 48 = 71, which is id 14024 + 23 = 14047.
  static const char* const kUps[] = {"2Up", "4Up", "6Up", "8Up"};
  static const char* const kOrders[] = {"Regular_Horz", "Regular_Vert", "Converse_Horz", "Converse_Vert"};
  static const char* const kOrientations[] = {"Portrait", "Landscape"};
  static const char* const kFinishings[] = {"Off", "FoldAndStaple", "Fold"};
  static const char* const kOutlines[] = {"Off", "On"};
  const uint32_t b = IndexOf(s.Get("MultipleUp"), kUps);
  const uint32_t d = IndexOf(s.Get("ImageOrder"), kOrders);
  const uint32_t f = IndexOf(s.Get("Orientation"), kOrientations);
  const uint32_t h = IndexOf(s.Get("BookletFinishing"), kFinishings);
  const uint32_t x = IndexOf(s.Get("DrawOutlines"), kOutlines);
  const uint32_t index = x + 2 * h + 6 * f + 12 * d + 48 * b;
  // For 2Up just the two horizontal orders have pictures: indexes 0 to 11 map to 14000 to 14011,
  // and 24 to 35 close up behind them as 14012 to 14023. The vertical orders give 0. From 4Up on,
  // the ids run without gaps from 14024.
  if (b == 0) {
    if (d == 0) return 14000 + index;
    if (d == 2) return 14012 + (index - 24);
    return 0;
  }
  return 14024 + (index - 48);
}

NString NupKey(const Settings& s) {
  NString key(1, s.Colour());
  static const char* const kUps[] = {"None", "2Up", "4Up", "6Up", "8Up", "9Up", "16Up", "32Up"};
  static const char kCodes[] = {'1', '2', '4', '6', '8', '9', 'A', 'C'};
  const NString up = s.Get("MultipleUp");
  // A page count outside the list adds no letter. The key is then one letter short, matches
  // nothing in the map and ends as picture 0.
  for (size_t i = 0; i < sizeof(kCodes); ++i)
    if (up == kUps[i]) key += kCodes[i];
  key += s.Orientation();
  // One page per sheet ignores order and outlines, because AddNupKeys makes just the "NN" form for
  // it: "C1PNNN" is 40300.
  if (up == "None") {
    key += "NN";
  } else {
    const NString order = s.Get("ImageOrder");
    char letter = 'N';
    // Two pages know two letters, so the vertical orders fall back to 'N' here, while the larger
    // counts tell four orders apart.
    if (up == "2Up") letter = order == "Converse_Horz" ? 'R' : 'N';
    else if (order == "Regular_Vert") letter = 'C';
    else if (order == "Converse_Horz") letter = 'R';
    else if (order == "Converse_Vert") letter = 'Q';
    key += letter;
    key += s.Outlines() ? 'B' : 'N';
  }
  key += s.Rotation();
  return key;
}

// The finishing sets two letters: "Off" gives 'B' and 'N', "Fold" gives 'H' and 'N',
// "FoldAndStaple" gives 'H' and 'H'. The letters must follow the order of kBookletPositions.
NString BookletKey(const Settings& s) {
  NString key(1, s.Colour());
  key += s.Is("BookletFinishing", "Off") ? 'B' : 'H';
  key += s.Orientation();
  key += s.Is("BindEdge", "LeftTop") ? 'L' : 'R';
  key += s.Is("Divide", "NoSubsets") ? 'C' : 'S';
  key += s.Is("BookletFinishing", "FoldAndStaple") ? 'H' : 'N';
  key += s.Rotation();
  if (s.Outlines()) key += 'B';
  return key;
}

NString PosterKey(const Settings& s) {
  NString key = s.Colour() == 'C' ? "CP" : "MB";
  key += s.Orientation();
  const NString mode = s.Get("PosterMode");
  if (mode == "1x2") key += "12";
  else if (mode == "1x3") key += "13";
  else if (mode == "1x4") key += "14";
  else if (mode == "2x2") key += "2";
  else if (mode == "3x3") key += "3";
  else key += "4";
  // Poster keys mark outlines with 'C', unlike the 'B' of the N-up and booklet keys.
  key += s.Outlines() ? 'C' : 'N';
  key += s.Rotation();
  return key;
}

}  // namespace

// Both kinds of key can share one map because their lengths differ: N-up keys have six letters,
// booklet keys seven or eight.
PictureMap MakeNupBookletMap() {
  PictureMap map;
  AddBookletKeys(&map);
  AddNupKeys(&map);
  return map;
}

// Keys follow the order of PosterKey. Each colour has 40 ids, 20 per orientation. Example:
// "MBL3CR" is 21000 + 40 + 20 + 4 + 2 + 1 = 21067.
PictureMap MakePosterMap() {
  PictureMap map;
  const char* colours[] = {"CP", "MB"};
  const char orientations[] = {'P', 'L'};
  const char outlines[] = {'N', 'C'};
  const char rotations[] = {'N', 'R'};
  for (uint32_t colour = 0; colour < 2; ++colour)
    for (uint32_t o = 0; o < 2; ++o)
      for (const PosterCode& code : kPosterCodes)
        for (uint32_t line = 0; line < code.outlines; ++line)
          for (uint32_t r = 0; r < 2; ++r)
            map[NString(colours[colour]) + orientations[o] + code.code + outlines[line] + rotations[r]] =
                21000 + 40 * colour + 20 * o + code.base + 2 * line + r;
  return map;
}

// An unknown key gives 0. find() leaves the map unchanged, where operator[] would insert an entry.
uint32_t LookUpPicture(const PictureMap& map, const NString& key) {
  auto it = map.find(key);
  return it == map.end() ? 0 : it->second;
}

// Chooses the family of pictures by page layout: "None" goes to the N-up keys, "Booklet" to the
// table or the booklet keys, and any other value, an unreadable one included, to the posters.
uint32_t NupBookletPictureId(OptionReader read, void* context, const PictureMap& nupBooklet,
                             const PictureMap& poster) {
  const Settings s{read, context};
  const NString layout = s.Get("PageLayout");
  if (layout == "None") {
    // The booklet creation dialog shows the fold while booklet layout is
    // still off.
    if (s.Is("IsOpenBookletCreationDialog", "True") && s.Is("BookletLayout", "Off")) {
      if (s.Is("BookletFinishing", "Fold")) return 40284;
      if (s.Is("BookletFinishing", "FoldAndStaple")) return 40285;
    }
    return LookUpPicture(nupBooklet, NupKey(s));
  }
  if (layout == "Booklet") {
    const NString up = s.Get("MultipleUp");
    // These four counts are the ones BookletNupId has rows for. They must be tested first, since
    // its index lookup would take any other count for 2Up.
    if (up == "2Up" || up == "4Up" || up == "6Up" || up == "8Up") return BookletNupId(s);
    return LookUpPicture(nupBooklet, BookletKey(s));
  }
  return LookUpPicture(poster, PosterKey(s));
}

}  // namespace Qzpf
