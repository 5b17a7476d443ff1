// Device-font substitution: the printer's table, then scoring.
#include "text/font_substitute.h"

#include <vector>

#include "core/printer_data.h"
#include "render/pdev.h"
#include "render/settings.h"

namespace {

// Groups of face names that count as one face; each group ends with a null
// entry, each table with an empty group.
const WCHAR* const kJapanese[] = {
    u"MS Mincho", nullptr, u"@MS Mincho", nullptr, u"MS Gothic", nullptr, u"@MS Gothic", nullptr,
    u"MS PMincho", nullptr, u"@MS PMincho", nullptr, u"MS PGothic", nullptr, u"@MS PGothic", nullptr,
};
// The smaller tables take their groups from the front of this list, so the order matters: a group
// put before the first three changes what every table size holds.
const WCHAR* const kWestern[] = {
    u"Arial", u"CS Triumvirate", u"Helv", u"Helvetica", u"Swiss", nullptr,
    u"Courier New", u"CS Courier", u"Courier", nullptr,
    u"Times New Roman", u"CS Times Roman", u"Tms Rmn", u"Times Roman", u"TimesRoman", u"Times", u"TmsRmn",
    u"Varitimes", u"Dutch", u"TimesNewRomanPS", nullptr,
    u"Bookman Old Style", u"ITC Bookman", u"Bookman", nullptr,
    u"Century", u"Classic", nullptr,
    u"Century Schoolbook", u"NewCenturySchlbk", u"NewCenturySchoolBook", u"New Century SchoolBook",
    u"CenturySchoolBook", nullptr,
    u"Book Antiqua", u"Modern", u"Bookman Antiqua", u"Zapf Calligraphic", u"ZapfCalligraphic", u"Paratino", nullptr,
};

using Group = std::vector<const WCHAR*>;

// The groups of one table: `japanese` groups of the Japanese list, then
// `western` groups of the Western list.
std::vector<Group> MakeTable(int japanese, int western) {
  std::vector<Group> table;
  auto take = [&table](const WCHAR* const* list, size_t size, int groups) {
    Group g;
    // Counts groups by their closing null and stops once enough are taken; with 3 Western groups
    // the walk ends after the Times group and leaves Bookman and the rest out.
    for (size_t i = 0; i < size && groups > 0; ++i) {
      if (list[i] == nullptr) {
        table.push_back(g);
        g.clear();
        --groups;
      } else {
        g.push_back(list[i]);
      }
    }
  };
  take(kJapanese, sizeof(kJapanese) / sizeof(kJapanese[0]), japanese);
  take(kWestern, sizeof(kWestern) / sizeof(kWestern[0]), western);
  return table;
}

// Built on first use and kept until the program ends, so the address stored in g_aliases stays
// good. 8 Japanese and 7 Western groups make 15.
const std::vector<Group>& LargeTable() {
  static const std::vector<Group> t = MakeTable(8, 7);
  return t;
}
const std::vector<Group>& MediumTable() {
  static const std::vector<Group> t = MakeTable(4, 3);
  return t;
}
const std::vector<Group>& SmallTable() {
  static const std::vector<Group> t = MakeTable(0, 3);
  return t;
}

// The table in use: the large one until a job selects another.
const std::vector<Group>* g_aliases = nullptr;
const std::vector<Group>& Aliases() { return g_aliases != nullptr ? *g_aliases : LargeTable(); }

// A null string counts as length 0, like an empty one.
size_t Length(const WCHAR* s) {
  size_t n = 0;
  while (s != nullptr && s[n] != 0) ++n;
  return n;
}

// Lowers A to Z and the Latin-1 capitals, which lie 32 below their small letters: 0xC4 becomes
// 0xE4. 0xD7 is the multiplication sign and stays as it is; other characters are compared as they
// stand.
WCHAR Fold(WCHAR c) {
  if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<WCHAR>(c + 32);
  return c;
}

// Equal over the first `n` characters, ignoring case.
bool EqualN(const WCHAR* a, const WCHAR* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (Fold(a[i]) != Fold(b[i])) return false;
    // Both strings end here, because the two characters have just compared equal; reading on would
    // pass the terminators.
    if (a[i] == 0) return true;
  }
  return true;
}
bool EqualNoCase(const WCHAR* a, const WCHAR* b) { return Length(a) == Length(b) && EqualN(a, b, Length(a)); }
// Compares over the shorter length, so one name being the start of the other is enough: "Arial"
// matches "Arial Narrow". An empty string would match anything, which is why callers keep empty
// names out.
bool EqualShorter(const WCHAR* a, const WCHAR* b) {
  const size_t n = Length(a) < Length(b) ? Length(a) : Length(b);
  return EqualN(a, b, n);
}
bool EqualExact(const WCHAR* a, const WCHAR* b) {
  const size_t n = Length(a);
  if (n != Length(b)) return false;
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// Starts from 0, so an empty or all-zero list gives 0. When all scores are 0, all fonts count as
// holding the highest.
int Highest(const std::vector<int>& score) {
  int m = 0;
  for (int s : score) m = s > m ? s : m;
  return m;
}

// +16 for the fonts holding the highest score whose character set agrees
// with the face's. False when none gained.
bool ScoreCharset(DEVICE_FONT_ENTRY* const* fonts, const FONT_FACE_INFO* face, std::vector<int>* score) {
  // Taken once before the loop: the raised scores must not move the bar for the fonts still to
  // come.
  const int m = Highest(*score);
  bool gained = false;
  for (size_t i = 0; i < score->size(); ++i) {
    if ((*score)[i] != m) continue;
    const BYTE a = face->charSet;
    const BYTE b = fonts[i]->charSet;
    // Values below 3 count as one set, so 0 agrees with 2; from 3 on the values must be the same.
    if ((a < 3 && b < 3) || (a >= 3 && b >= 3 && a == b)) {
      (*score)[i] += 16;
      gained = true;
    }
  }
  return gained;
}

// Rates slant and weight for the fonts that still share the highest score. An upright 400 face
// gives an upright 400 font 57 + 30 - 0 + 10 = 97, an upright 700 font 57 - 3 + 10 = 64 and an
// italic 700 font 0 - 3 + 10 = 7.
void ScoreStyle(DEVICE_FONT_ENTRY* const* fonts, const FONT_FACE_INFO* face, std::vector<int>* score) {
  const int m = Highest(*score);
  for (size_t i = 0; i < score->size(); ++i) {
    if ((*score)[i] != m) continue;
    const bool deviceItalic = fonts[i]->italic != 0;
    int points;
    // An italic face still gives an upright font 45, while an upright face gives an italic font
    // nothing.
    if (face->italic) {
      points = deviceItalic ? 57 : 45;
    } else {
      points = deviceItalic ? 0 : 57;
    }
    const int w1 = face->weight;
    const int w2 = fonts[i]->weight;
    // A device font no heavier than the face earns the 30, so a lighter one is preferred to a
    // heavier one at the same distance.
    if (w1 >= w2) points += 30;
    points -= (w1 > w2 ? w1 - w2 : w2 - w1) / 100;
    points += 10;
    (*score)[i] += points;
  }
}

// Ties go to the lowest index, so the order of the font list decides between equals.
WORD FirstHighest(const std::vector<int>& score) {
  const int m = Highest(score);
  for (size_t i = 0; i < score.size(); ++i) {
    if (score[i] == m) return static_cast<WORD>(i);
  }
  return 0;
}

// Adds name points to all fonts, not just the leaders. The most a name can earn is 4, so it cannot
// lift a font over one that holds the 16 for its character set.
void ScoreNames(DEVICE_FONT_ENTRY* const* fonts, const FONT_FACE_INFO* face, std::vector<int>* score) {
  const Group* group = nullptr;
  // The first group with a matching name wins and the search stops, so the order of groups in the
  // table counts.
  for (const Group& g : Aliases()) {
    for (const WCHAR* name : g) {
      if (EqualShorter(name, face->faceName)) {
        group = &g;
        break;
      }
    }
    if (group != nullptr) break;
  }
  const bool faceVertical = face->faceName[0] == u'@';
  for (size_t i = 0; i < score->size(); ++i) {
    const WCHAR* name = fonts[i]->faceName;
    // A leading @ marks a vertical face. Vertical and horizontal fonts never earn name points for
    // each other.
    if (name[0] == 0 || face->faceName[0] == 0 || (name[0] == u'@') != faceVertical) continue;
    // 1 is for an unrelated name, 4 for the same name. Membership in the face's group then sets 2
    // in place of either: for the face "Arial", the fonts "Helvetica" and "Arial" both get 2.
    int points = EqualNoCase(name, face->faceName) ? 4 : 1;
    if (group != nullptr) {
      for (const WCHAR* alias : *group) {
        if (EqualShorter(alias, name)) {
          points = 2;
          break;
        }
      }
    }
    (*score)[i] += points;
  }
}

bool InList(const WCHAR* face, std::initializer_list<const WCHAR*> names) {
  for (const WCHAR* n : names) {
    if (EqualNoCase(face, n)) return true;
  }
  return false;
}

// Weighs pitch (16) above family (8), and family above the listed Swiss exceptions (4), among the
// fonts that share the highest score. The 8 and the 4 exclude each other, so together they never
// outweigh a pitch match.
void ScoreFamily(DEVICE_FONT_ENTRY* const* fonts, const FONT_FACE_INFO* face, std::vector<int>* score) {
  const int m = Highest(*score);
  const BYTE facePitch = face->pitchAndFamily & 0x0F;
  const BYTE faceFamily = face->pitchAndFamily & 0xF0;
  for (size_t i = 0; i < score->size(); ++i) {
    if ((*score)[i] != m) continue;
    const BYTE pf = fonts[i]->pitchAndFamily;
    const bool variable = (pf & 1) != 0;
    // The two sides code pitch differently: the device font has its lowest bit set when variable,
    // the face must hold exactly VARIABLE_PITCH or FIXED_PITCH in its low four bits. Another face
    // value earns nothing.
    if ((variable && facePitch == VARIABLE_PITCH) || (!variable && facePitch == FIXED_PITCH)) (*score)[i] += 16;
    const BYTE family = pf & 0xF0;
    if (family == faceFamily) (*score)[i] += 8;
    if (faceFamily == FF_SWISS) {
      if (family == FF_ROMAN &&
          InList(face->faceName, {u"Century", u"Century Gothic", u"Colonna MT", u"Footlight MT Light", u"Garamond"})) {
        (*score)[i] += 4;
      } else if (family == FF_MODERN && InList(face->faceName, {u"Arial", u"Arial Black", u"Arial Narrow",
                                                                  u"Arial Rounded MT Bold", u"Kino MT"})) {
        (*score)[i] += 4;
      }
    }
  }
}

bool CheckInput(DEVICE_FONT_ENTRY* const* fonts, DWORD count, const FONT_FACE_INFO* face, WORD* index) {
  // Keeping the count below FONT_SUB_NONE means no real index can be taken for that marker, and
  // that an index fits the WORD result.
  if (fonts == nullptr || count == 0 || count >= FONT_SUB_NONE || face == nullptr || face->faceName == nullptr ||
      index == nullptr) {
    return false;
  }
  for (DWORD i = 0; i < count; ++i) {
    // One missing or nameless entry refuses the whole list. An empty face name is let through;
    // FONT_AutoSubstitute handles it by pitch and family.
    if (fonts[i] == nullptr || fonts[i]->faceName[0] == 0) return false;
  }
  return true;
}

}  // namespace

// Sets the table for all later scoring, whichever PDEV it is for. Returns 1 when the selector is
// known; otherwise 0, with the current table left in place.
int FONT_SelectAliasTable(int selector) {
  switch (selector) {
    case 0: g_aliases = &MediumTable(); return 1;
    case 1: g_aliases = &LargeTable(); return 1;
    case 2: g_aliases = &SmallTable(); return 1;
    default: return 0;
  }
}

int FONT_AliasGroupCount(void) { return static_cast<int>(Aliases().size()); }

// Follows the pairing in the printer's table: fonts bearing the paired name are narrowed by
// character set, then by style. The index is written only on FONT_SUB_FOUND.
int FONT_TableSubstitute(DEVICE_FONT_ENTRY* const* fonts, DWORD count, LPCWSTR table, const FONT_FACE_INFO* face,
                         WORD* index) {
  if (!CheckInput(fonts, count, face, index) || table == nullptr) return FONT_SUB_BAD_INPUT;
  const WCHAR* paired = STORE_FindFontSubstitute(table, face->faceName);
  if (paired == nullptr || paired[0] == 0) return FONT_SUB_NOT_FOUND;
  std::vector<int> score(count, 0);
  bool any = false;
  for (DWORD i = 0; i < count; ++i) {
    // The paired name must match to the letter, case included. Several entries may bear it, and
    // the later steps choose among them.
    if (EqualExact(fonts[i]->faceName, paired)) {
      score[i] = 2;
      any = true;
    }
  }
  if (!any) return FONT_SUB_NOT_FOUND;
  // A paired font needs an agreeing character set: 2 rises to 18. If none rises, the pairing is
  // given up.
  if (!ScoreCharset(fonts, face, &score)) return FONT_SUB_NOT_FOUND;
  ScoreStyle(fonts, face, &score);
  *index = FirstHighest(score);
  return FONT_SUB_FOUND;
}

// Tries the printer's table first and falls back to scoring when that finds nothing. With valid
// input the fallback always settles on a font, even if no character set or name agrees.
int FONT_AutoSubstitute(DEVICE_FONT_ENTRY* const* fonts, DWORD count, LPCWSTR table, const FONT_FACE_INFO* face,
                        WORD* index) {
  const int first = FONT_TableSubstitute(fonts, count, table, face, index);
  if (first == FONT_SUB_FOUND || first == FONT_SUB_BAD_INPUT) return first;
  std::vector<int> score(count, 0);
  for (DWORD i = 0; i < count; ++i) {
    // Here the character sets must be equal; values below 3 are not grouped as they are in
    // ScoreCharset.
    if (fonts[i]->charSet == face->charSet) score[i] = 16;
  }
  if (face->faceName[0] != 0) {
    // The rise of the top score tells how strong the name evidence is: 16 to 18 is a group match
    // and skips the family step, 16 to 17 is an unrelated name and goes through it.
    const int before = Highest(score);
    ScoreNames(fonts, face, &score);
    const int after = Highest(score);
    // A clear name match stands on its own; only weak name evidence is
    // weighed against pitch and family.
    if (after == before || after == before + 1) ScoreFamily(fonts, face, &score);
  } else {
    ScoreFamily(fonts, face, &score);
  }
  ScoreStyle(fonts, face, &score);
  *index = FirstHighest(score);
  return FONT_SUB_FOUND;
}

// Returns -1 on failure, 1 when the settings do not ask for substitution, and 0 otherwise. With 0
// the caller must still look at the index, which stays FONT_SUB_NONE when no font was chosen.
int FONT_FindDeviceSubstitute(PDEV* pdev, FONTOBJ* pfo, WORD* index) {
  if (pdev == nullptr || pfo == nullptr || index == nullptr) return -1;
  *index = FONT_SUB_NONE;
  if ((pfo->flFontType & FO_TYPE_TRUETYPE) == 0 || pdev->fontCount == 0 || pdev->fontTable == nullptr) return 0;
  const WORD option = GFX_GetSettingWord(pdev, GFX_FEATURE_TRUETYPE_OPTION);
  const WORD automatic = GFX_GetSettingWord(pdev, GFX_FEATURE_FONT_SUBSTITUTION);
  // Setting 0 means table and scoring, 2 means the table alone.
  if (option != GFX_TRUETYPE_AS_DEVICE_FONT || (automatic != 0 && automatic != 2)) return 1;

  const IFIMETRICS* ifi = FONTOBJ_pifi(pfo);
  if (ifi == nullptr) return -1;
  FONT_FACE_INFO face{};
  // The metrics give the name as a byte offset from their own start, so the pointer is good only
  // as long as they are.
  face.faceName = reinterpret_cast<const WCHAR*>(reinterpret_cast<const BYTE*>(ifi) + ifi->dpwszFaceName);
  face.charSet = ifi->jWinCharSet;
  face.pitchAndFamily = ifi->jWinPitchAndFamily;
  face.weight = ifi->usWinWeight;
  // Italic counts whether the system slants the font or the font is italic by design.
  face.italic = (pfo->flFontType & FO_SIM_ITALIC) != 0 || (ifi->fsSelection & FM_SEL_ITALIC) != 0;

  // The printer's table is read once per PDEV.
  if (pdev->fontSubTable == nullptr) pdev->fontSubTable = STORE_GetFontSubTable(pdev->printer);
  if (pdev->fontSubTable == nullptr) return -1;
  const LPCWSTR table = static_cast<LPCWSTR>(pdev->fontSubTable);
  WORD chosen = FONT_SUB_NONE;
  int r;
  if (automatic == 2) {
    r = FONT_TableSubstitute(pdev->fontTable, pdev->fontCount, table, &face, &chosen);
    // With the table alone, a face without a usable pairing is an ordinary outcome, not a failure.
    if (r == FONT_SUB_NOT_FOUND) return 0;
  } else {
    r = FONT_AutoSubstitute(pdev->fontTable, pdev->fontCount, table, &face, &chosen);
  }
  if (r != FONT_SUB_FOUND) return -1;
  *index = chosen;
  return 0;
}
