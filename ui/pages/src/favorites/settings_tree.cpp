// The settings summary of a favorite in the edit dialog: a tree of the
// favorite's settings under their headings, "*" before each value that
// differs from the description's default, and the groups holding such a
// value expanded.
#include "ui/pages/settings_tree.h"

#include <string>
#include <vector>

#include "core/ddd_model.h"
#include "core/favorites.h"
#include "core/form_table.h"
#include "core/dm_merge.h"
#include "core/dm_rules.h"
#include "core/item_lists.h"
#include "core/margins_stamps.h"
#include "core/util.h"
#include "core/value_access.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "ui/itemlogic/item_texts.h"
#include "ui/pages/tray_dialogs.h"
#include "win/registry.h"
#include "win/commctrl.h"
#include "win/heap.h"
#include "win/winuser.h"

namespace tree {

// One row: a heading (text, no feature), a group (a group ID of the
// description with its rows below) or a setting (its feature, optionally
// a text that replaces its name, optionally rows below).
struct TreeRow {
  // String resource ID of the label. 0 means the label comes from the description instead, and -3
  // is reserved for the end mark.
  int32_t text;
  // 0 for a heading. From kFirstGroup on it is a group of the description, which has a name but no
  // value; below that it is a setting whose value is read.
  uint16_t feature;
  // The fixed rows below this one. Null does not mean that there are none: for some rows Fill
  // picks the table while the tree is built, such as 5317, 5121, 321, 334 and 36874.
  const TreeRow* child;
};
// Fill stops at the text -3 alone, so a table without this last row would be read past its end.
constexpr TreeRow kEnd = {-3, 0, nullptr};

// The rows of the summary tree, table by table (generated from the
// layout of the summary; each table ends with kEnd).
extern const TreeRow T57[];
// The tables are declared ahead because some name tables defined further down: T36, for one,
// points to T32 to T35. The extern here also gives the const definitions external linkage, which
// they would not have by themselves.
extern const TreeRow T56[];
extern const TreeRow T55[];
extern const TreeRow T54[];
extern const TreeRow T53[];
extern const TreeRow T52[];
extern const TreeRow T51[];
extern const TreeRow T50[];
extern const TreeRow T49[];
extern const TreeRow T48[];
extern const TreeRow T47[];
extern const TreeRow T46[];
extern const TreeRow T45[];
extern const TreeRow T44[];
extern const TreeRow T43[];
extern const TreeRow T42[];
extern const TreeRow T41[];
extern const TreeRow T40[];
extern const TreeRow T39[];
extern const TreeRow T38[];
extern const TreeRow T37[];
extern const TreeRow T36[];
extern const TreeRow T35[];
extern const TreeRow T34[];
extern const TreeRow T33[];
extern const TreeRow T32[];
extern const TreeRow T31[];
extern const TreeRow T30[];
extern const TreeRow T29[];
extern const TreeRow T28[];
extern const TreeRow T27[];
extern const TreeRow T26[];
extern const TreeRow T25[];
extern const TreeRow T24[];
extern const TreeRow T23[];
extern const TreeRow T22[];
extern const TreeRow T21[];
extern const TreeRow T20[];
extern const TreeRow T19[];
extern const TreeRow T18[];
extern const TreeRow T17[];
extern const TreeRow T16[];
extern const TreeRow T15[];
extern const TreeRow T14[];
extern const TreeRow T13[];
extern const TreeRow T12[];
extern const TreeRow T11[];
extern const TreeRow T10[];
extern const TreeRow T9[];
extern const TreeRow T8[];
extern const TreeRow T7[];
extern const TreeRow T6[];
extern const TreeRow T5[];
extern const TreeRow T4[];
extern const TreeRow T3[];
extern const TreeRow T2[];
extern const TreeRow T1[];
const TreeRow T57[] = {
    {0, 383, nullptr},
    kEnd,
};
// The row 5133 has no table, since its rows depend on the papers of the model and on the stored
// margins. MarginItems builds them.
const TreeRow T56[] = {
    {0, 387, nullptr},
    {5133, 0, nullptr},
    kEnd,
};
const TreeRow T55[] = {
    {0, 382, nullptr},
    {0, 459, nullptr},
    {0, 460, nullptr},
    {0, 461, nullptr},
    kEnd,
};
const TreeRow T54[] = {
    {0, 267, nullptr},
    {0, 1283, nullptr},
    {0, 268, nullptr},
    {0, 269, nullptr},
    kEnd,
};
const TreeRow T53[] = {
    {0, 398, nullptr},
    {0, 399, nullptr},
    {0, 400, nullptr},
    kEnd,
};
const TreeRow T52[] = {
    {0, 395, nullptr},
    {0, 396, nullptr},
    {0, 397, nullptr},
    kEnd,
};
const TreeRow T51[] = {
    {0, 392, nullptr},
    {0, 393, nullptr},
    {0, 394, nullptr},
    kEnd,
};
const TreeRow T50[] = {
    {0, 401, nullptr},
    {0, 402, nullptr},
    {0, 403, nullptr},
    kEnd,
};
const TreeRow T49[] = {
    {0, 1361, nullptr},
    {0, 478, nullptr},
    {0, 1362, nullptr},
    {0, 479, nullptr},
    kEnd,
};
const TreeRow T48[] = {
    {0, 327, nullptr},
    {0, 328, nullptr},
    kEnd,
};
const TreeRow T47[] = {
    {0, 8, nullptr},
    {0, 7, nullptr},
    kEnd,
};
const TreeRow T46[] = {
    {0, 388, nullptr},
    {0, 438, nullptr},
    kEnd,
};
const TreeRow T45[] = {
    {0, 292, nullptr},
    {0, 1335, nullptr},
    {0, 384, nullptr},
    {0, 385, nullptr},
    kEnd,
};
const TreeRow T44[] = {
    {0, 472, nullptr},
    {0, 473, nullptr},
    {0, 470, nullptr},
    kEnd,
};
const TreeRow T43[] = {
    {0, 457, nullptr},
    {0, 1332, nullptr},
    {0, 1324, nullptr},
    {0, 11, nullptr},
    {0, 474, nullptr},
    {0, 477, nullptr},
    {0, 475, nullptr},
    {0, 1355, nullptr},
    {0, 1333, nullptr},
    {0, 440, nullptr},
    {0, 1321, nullptr},
    {0, 1331, nullptr},
    {0, 1336, nullptr},
    {0, 1341, nullptr},
    {0, 1350, nullptr},
    {0, 469, nullptr},
    {0, 1359, nullptr},
    {0, 1854, nullptr},
    {0, 1318, nullptr},
    {0, 1307, nullptr},
    {0, 1310, nullptr},
    {0, 1316, nullptr},
    {0, 454, nullptr},
    {0, 455, nullptr},
    {0, 1293, nullptr},
    {0, 1294, nullptr},
    {0, 1302, nullptr},
    {0, 330, nullptr},
    {0, 1319, nullptr},
    {0, 443, nullptr},
    {0, 345, nullptr},
    {0, 1325, nullptr},
    {0, 386, nullptr},
    {0, 1342, nullptr},
    {0, 464, nullptr},
    {0, 1343, nullptr},
    {0, 1861, nullptr},
    {0, 1344, nullptr},
    {0, 1345, nullptr},
    {0, 1862, nullptr},
    {0, 1351, nullptr},
    {0, 467, nullptr},
    {0, 1356, nullptr},
    {0, 1358, nullptr},
    {0, 471, nullptr},
    {0, 476, nullptr},
    kEnd,
};
// The row 358 goes to StampFontItem, which loads the label 5131 itself.
const TreeRow T42[] = {
    {0, 1296, nullptr},
    {0, 1297, nullptr},
    {0, 1298, nullptr},
    {0, 1299, nullptr},
    {0, 1300, nullptr},
    {0, 1301, nullptr},
    {0, 351, nullptr},
    {0, 352, nullptr},
    {0, 353, nullptr},
    {0, 354, nullptr},
    {0, 355, nullptr},
    {0, 356, nullptr},
    {5131, 358, nullptr},
    {0, 359, nullptr},
    {0, 360, nullptr},
    {0, 361, nullptr},
    {0, 373, nullptr},
    kEnd,
};
const TreeRow T41[] = {
    {5328, 0, T54},
    {0, 36881, T55},
    {5110, 0, T56},
    {5176, 0, T57},
    kEnd,
};
const TreeRow T40[] = {
    {0, 321, nullptr},
    {0, 437, nullptr},
    {0, 294, nullptr},
    {0, 1330, nullptr},
    {0, 1361, nullptr},
    {0, 478, nullptr},
    {0, 1362, nullptr},
    {0, 479, nullptr},
    {0, 1363, nullptr},
    {0, 480, nullptr},
    {0, 481, nullptr},
    {0, 482, nullptr},
    kEnd,
};
const TreeRow T39[] = {
    {0, 321, nullptr},
    {0, 437, nullptr},
    {0, 294, nullptr},
    {0, 1330, nullptr},
    kEnd,
};
// The last two rows are texts governed by switches, so Fill sends them to SwitchItem and not to
// SettingItem.
const TreeRow T38[] = {
    {0, 286, nullptr},
    {0, 287, nullptr},
    {0, 288, nullptr},
    {0, 1832, nullptr},
    {0, 1833, nullptr},
    kEnd,
};
const TreeRow T37[] = {
    {0, 1315, nullptr},
    {5123, 0, T50},
    {5124, 0, T51},
    {5125, 0, T52},
    {5126, 0, T53},
    kEnd,
};
const TreeRow T36[] = {
    {0, 1314, nullptr},
    {5130, 0, T32},
    {5127, 0, T33},
    {5128, 0, T34},
    {5129, 0, T35},
    kEnd,
};
const TreeRow T35[] = {
    {0, 277, nullptr},
    {0, 281, nullptr},
    {0, 285, nullptr},
    kEnd,
};
const TreeRow T34[] = {
    {0, 276, nullptr},
    {0, 280, nullptr},
    {0, 284, nullptr},
    kEnd,
};
const TreeRow T33[] = {
    {0, 275, nullptr},
    {0, 279, nullptr},
    {0, 283, nullptr},
    kEnd,
};
const TreeRow T32[] = {
    {0, 274, nullptr},
    {0, 278, nullptr},
    {0, 282, nullptr},
    kEnd,
};
const TreeRow T31[] = {
    {0, 447, nullptr},
    kEnd,
};
const TreeRow T30[] = {
    {0, 411, nullptr},
    {0, 447, nullptr},
    {0, 413, nullptr},
    kEnd,
};
const TreeRow T29[] = {
    {0, 410, nullptr},
    {0, 414, nullptr},
    {0, 412, nullptr},
    kEnd,
};
const TreeRow T28[] = {
    {0, 453, nullptr},
    {0, 468, nullptr},
    kEnd,
};
const TreeRow T27[] = {
    {0, 1313, nullptr},
    {0, 441, nullptr},
    {0, 389, nullptr},
    {0, 388, nullptr},
    kEnd,
};
const TreeRow T26[] = {
    {0, 320, nullptr},
    {0, 18, nullptr},
    {0, 341, nullptr},
    {0, 445, nullptr},
    {0, 1360, nullptr},
    {0, 36868, T25},
    {0, 448, nullptr},
    {0, 449, nullptr},
    {0, 450, nullptr},
    {0, 36915, T49},
    kEnd,
};
const TreeRow T25[] = {
    {5147, 0, T47},
    {5148, 0, T48},
    {0, 437, nullptr},
    {0, 342, nullptr},
    {0, 343, nullptr},
    {0, 445, nullptr},
    {0, 1329, nullptr},
    kEnd,
};
// The group 36874 has no fixed rows. Fill gives it T14, T15 or T16 by the sheet's tristate.
const TreeRow T24[] = {
    {0, 8, nullptr},
    {0, 265, nullptr},
    {0, 36898, T46},
    {0, 36899, T28},
    {0, 36874, nullptr},
    {0, 36882, T27},
    kEnd,
};
const TreeRow T23[] = {
    {0, 301, nullptr},
    kEnd,
};
const TreeRow T22[] = {
    {0, 1803, nullptr},
    {0, 1860, nullptr},
    {0, 1859, nullptr},
    kEnd,
};
const TreeRow T21[] = {
    {0, 1334, nullptr},
    {0, 1320, nullptr},
    {0, 458, nullptr},
    {0, 5146, nullptr},
    {0, 5147, nullptr},
    {0, 456, nullptr},
    {5177, 0, T43},
    {0, 36911, T44},
    {0, 36910, T45},
    kEnd,
};
// The heading 5121 gets T8 or T9 from HeadingChild, or is left out when feature 297 has no text.
const TreeRow T20[] = {
    {5121, 0, nullptr},
    {0, 1286, nullptr},
    {0, 336, nullptr},
    {0, 339, nullptr},
    {0, 1829, nullptr},
    {5122, 0, T42},
    kEnd,
};
const TreeRow T19[] = {
    {0, 7, nullptr},
    {0, 295, nullptr},
    {0, 264, nullptr},
    {0, 1337, nullptr},
    {0, 36891, T39},
    {0, 36916, T40},
    {0, 262, nullptr},
    {0, 1281, nullptr},
    {0, 263, nullptr},
    {0, 36880, T41},
    kEnd,
};
const TreeRow T18[] = {
    {0, 270, nullptr},
    {0, 1289, nullptr},
    {0, 271, nullptr},
    {0, 293, nullptr},
    {0, 390, nullptr},
    {0, 23, nullptr},
    {0, 291, nullptr},
    {0, 36907, T36},
    {0, 36908, T37},
    {0, 36909, T38},
    kEnd,
};
// Holds the headings of T36 directly and shares the tables T32 to T35 with it, so a change to one
// of those four shows in both places.
const TreeRow T17[] = {
    {0, 271, nullptr},
    {0, 1346, nullptr},
    {0, 1314, nullptr},
    {5130, 0, T32},
    {5127, 0, T33},
    {5128, 0, T34},
    {5129, 0, T35},
    kEnd,
};
const TreeRow T16[] = {
    {0, 404, nullptr},
    {0, 1340, nullptr},
    {0, 407, nullptr},
    {0, 405, nullptr},
    {0, 408, nullptr},
    {0, 406, nullptr},
    {0, 409, nullptr},
    {0, 1834, nullptr},
    {9260, 0, T31},
    kEnd,
};
const TreeRow T15[] = {
    {0, 404, nullptr},
    {0, 407, nullptr},
    {0, 405, nullptr},
    {0, 408, nullptr},
    {0, 406, nullptr},
    {0, 409, nullptr},
    {0, 1834, nullptr},
    {5136, 0, T29},
    {5137, 0, T30},
    kEnd,
};
const TreeRow T14[] = {
    {0, 332, nullptr},
    {0, 333, nullptr},
    {0, 388, nullptr},
    kEnd,
};
const TreeRow T13[] = {
    {0, 334, nullptr},
    {5319, 0, T24},
    {0, 16, nullptr},
    {0, 320, nullptr},
    {0, 18, nullptr},
    {0, 341, nullptr},
    {0, 445, nullptr},
    {0, 36868, T25},
    {0, 444, nullptr},
    {0, 331, nullptr},
    {0, 270, nullptr},
    {0, 12, nullptr},
    kEnd,
};
const TreeRow T12[] = {
    {0, 334, nullptr},
    {0, 16, nullptr},
    {0, 270, nullptr},
    {0, 12, nullptr},
    {0, 18, nullptr},
    {0, 1349, nullptr},
    {0, 8, nullptr},
    {0, 265, nullptr},
    {0, 388, nullptr},
    {0, 438, nullptr},
    {0, 36874, nullptr},
    {0, 36882, T27},
    {0, 36899, T28},
    kEnd,
};
const TreeRow T11[] = {
    {0, 334, nullptr},
    {5319, 0, T24},
    {0, 16, nullptr},
    {9447, 0, T26},
    {0, 444, nullptr},
    {0, 331, nullptr},
    {0, 270, nullptr},
    {0, 12, nullptr},
    kEnd,
};
const TreeRow T10[] = {
    {0, 334, nullptr},
    {5319, 0, T24},
    {0, 16, nullptr},
    {0, 320, nullptr},
    {0, 18, nullptr},
    {0, 36868, T25},
    {0, 444, nullptr},
    {0, 331, nullptr},
    {0, 270, nullptr},
    {0, 12, nullptr},
    kEnd,
};
// The row 5132 leads to T23, whose only setting, 301, is spread over three items by ColourItems.
const TreeRow T9[] = {
    {0, 297, nullptr},
    {0, 299, nullptr},
    {5131, 305, nullptr},
    {0, 306, nullptr},
    {0, 307, nullptr},
    {0, 308, nullptr},
    {0, 300, nullptr},
    {5132, 0, T23},
    {0, 1287, nullptr},
    {0, 302, nullptr},
    {0, 303, nullptr},
    {0, 1288, nullptr},
    {0, 311, nullptr},
    kEnd,
};
const TreeRow T8[] = {
    {0, 297, nullptr},
    {0, 1857, nullptr},
    {0, 1287, nullptr},
    {0, 303, nullptr},
    {0, 1288, nullptr},
    {0, 1856, nullptr},
    kEnd,
};
const TreeRow T7[] = {
    {0, 435, nullptr},
    {0, 436, nullptr},
    {0, 483, nullptr},
    {0, 1877, nullptr},
    kEnd,
};
const TreeRow T6[] = {
    {0, 451, nullptr},
    {0, 452, nullptr},
    {0, 335, nullptr},
    {0, 1831, nullptr},
    kEnd,
};
const TreeRow T5[] = {
    {0, 5129, nullptr},
    {0, 335, nullptr},
    {0, 1831, nullptr},
    kEnd,
};
const TreeRow T4[] = {
    {0, 5129, nullptr},
    {0, 5130, nullptr},
    {0, 335, nullptr},
    {0, 1831, nullptr},
    kEnd,
};
const TreeRow T3[] = {
    {0, 322, nullptr},
    {0, 446, nullptr},
    {0, 323, nullptr},
    {0, 1291, nullptr},
    {0, 1292, nullptr},
    {0, 324, nullptr},
    {0, 1328, nullptr},
    {0, 465, nullptr},
    kEnd,
};
const TreeRow T2[] = {
    {0, 296, nullptr},
    {0, 1285, nullptr},
    kEnd,
};
// The root table, where each walk starts. 5317 and 5104 carry no table because HeadingChild
// chooses theirs from the settings or the model, and it may drop 5317 and 9400 altogether.
const TreeRow T1[] = {
    {5317, 0, nullptr},
    {5104, 0, nullptr},
    {5318, 0, T19},
    {0, 36894, T20},
    {5120, 0, T21},
    {9400, 0, T22},
    kEnd,
};

}  // namespace tree

namespace {

using tree::TreeRow;

// Features from this number on are treated as groups: 36868 is looked up by name only, while 5146
// is read as a setting. Fill tests the groups before the single features.
constexpr uint16_t kFirstGroup = 36864;

// What the functions of one walk share, passed by const reference. The pointers are borrowed, and
// the struct lives only for one call of PAGE_ShowSettingsTree, so nothing here is released.
struct Walk {
  HWND tree;
  UI_SHEET_STATE* state;
  DDD_MODEL* model;
  // Never null during a walk, as PAGE_ShowSettingsTree returns before it builds the Walk. The
  // pointer `second` has no such check and is handed on as it came.
  const void* settings;
  const void* second;
  // The unit and rounding choices of the sheet, copied once at the start so that all items of a
  // tree are written alike.
  UI_TEXT_OPTIONS options;
  DWORD favorite;  // the favorite whose paper margins are shown, 0 none
};

// Text beyond 255 characters is cut by the buffer. A missing string gives "", and a heading with
// an empty text is skipped by Fill together with its rows.
std::u16string Resource(int32_t id) {
  WCHAR text[256] = {};
  const int n = LoadStringW(UTIL_GetResourceModule(), static_cast<UINT>(id), text, 256);
  return n > 0 ? std::u16string(text, static_cast<size_t>(n)) : std::u16string();
}

// The description's name of a feature or group: "" for a name that is not
// shown ("!" first), line feeds taken out.
std::u16string DescriptionName(DDD_MODEL* model, uint16_t id) {
  LPCWSTR name = nullptr;
  DDD_RECORD* record = nullptr;
  std::u16string out;
  // The name lies in the record: copied before the record goes.
  if (DDD_GetFeatureInfo(model, id, nullptr, nullptr, &name, &record, nullptr) && name != nullptr) out = name;
  // Runs whether or not the lookup worked, and only after `out` holds its own copy of the name.
  DDD_FreeFeatureInfo(&record);
  // The empty result hides more than one line: Fill skips a group without a name along with
  // everything below it.
  if (!out.empty() && out[0] == u'!') return std::u16string();
  std::u16string joined;
  for (char16_t c : out) {
    if (c != u'\n') joined.push_back(c);
  }
  return joined;
}

// The out parameters are meant to be used only after true. Callers treat false as "this setting
// does not exist here" and leave its row out.
bool Read(const Walk& walk, uint16_t id, DM_VALUE_TYPE* type, uint32_t* length, DM_VALUE_SLOT* slot) {
  return DM_GetValue(id, walk.settings, walk.second, type, length, slot) == DMR_OK;
}

// `length` counts bytes, not characters. The text ends at the first zero or after length / 2
// characters, whichever comes first: 6 bytes holding "A4" and a zero give "A4". A null pointer
// gives "".
std::u16string Text(const DM_VALUE_SLOT& slot, uint32_t length) {
  std::u16string out;
  const auto* text = static_cast<const char16_t*>(slot.p);
  for (uint32_t n = 0; text != nullptr && n < length / 2 && text[n] != 0; ++n) out.push_back(text[n]);
  return out;
}

// Keeps only the bytes that belong to the value: with length 1, a slot of 0x1234 gives 0x34, and
// with length 0 the result is 0. A length of 8 or more takes the slot whole, because shifting a
// 64-bit number by 64 is undefined in C++.
uint64_t Masked(const DM_VALUE_SLOT& slot, uint32_t length) {
  return length >= 8 ? slot.u : slot.u & ((uint64_t{1} << (8 * length)) - 1);
}

// True when the value differs from the description's default (a feature
// without a default counts as unchanged).
bool Differs(const Walk& walk, uint16_t id, DM_VALUE_TYPE type, uint32_t length, const DM_VALUE_SLOT& slot) {
  ULONG_PTR value = 0;
  DWORD valueType = 0;
  if (!DDD_GetFeatureDefault(walk.model, id, &value, &valueType, nullptr)) return false;
  bool differs;
  if (type == DMT_TEXT) {
    // A default that is null or not a text counts as the empty text, so an empty setting is then
    // unchanged. The string is a copy, independent of the default that is freed below.
    const std::u16string fallback = valueType == DMT_TEXT && value != 0 ? reinterpret_cast<LPCWSTR>(value) : u"";
    differs = Text(slot, length) != fallback;
  } else {
    const uint64_t mine = Masked(slot, length);
    // The default is cut to the same width as the value. Otherwise a two-byte -1, read as 0xFFFF,
    // would differ from a default that was widened to 0xFFFFFFFF.
    const uint64_t theirs = length >= 8 ? value : value & ((uint64_t{1} << (8 * length)) - 1);
    differs = mine != theirs;
  }
  // The default may own memory, as a text does, so it is released only after the comparison and
  // with the type that came with it.
  DDD_FreeFeatureDefault(value, valueType);
  return differs;
}

// Appends below `parent`, so the items keep the order of the table. The tree view copies the text
// during the message, which is why a temporary string will do. The result is null when the item
// could not be inserted.
HTREEITEM Insert(const Walk& walk, HTREEITEM parent, const std::u16string& text) {
  TVINSERTSTRUCTW insert = {};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = const_cast<LPWSTR>(text.c_str());
  return reinterpret_cast<HTREEITEM>(SendMessageW(walk.tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

// A paper as the summary names it: a custom paper by its own name and
// size, any other by `name`.
std::u16string PaperText(const Walk& walk, uint32_t code, const std::u16string& name) {
  DM_CUSTOM_PAPER custom{};
  // Either test failing means that there is no custom size to show, and the name from the caller
  // stands.
  if (!DM_IsCustomPaperCode(code) ||
      !DM_GetCustomPaperSize(walk.settings, walk.second, code, DMT_INT16, &custom, nullptr, 0)) {
    return name;
  }
  // A custom paper without a name of its own keeps the caller's name and still gets its size.
  // `size` only points into `custom` and `name`, so both must outlive the formatting call.
  const PAPER_TEXT_SIZE size{custom.name[0] != 0 ? custom.name : name.c_str(), custom.width, custom.length};
  const PAPER_TEXT_UNITS units{walk.options.secondUnit != 0 ? 1u : 0u, walk.options.rounding != 0 ? 1u : 0u};
  LPWSTR text = DDD_FormatPaperSizeText(UTIL_GetResourceModule(), walk.settings, walk.second, &size, &units);
  if (text == nullptr) return name;
  const std::u16string out = text;
  // The formatted text belongs to the caller and comes from the global heap, so it is copied first
  // and then freed.
  GlobalFree(text);
  return out;
}

// The item of one setting: marker, label, " : " and the value's text; ""
// when it is not shown.
std::u16string SettingItem(const Walk& walk, const TreeRow& row, bool* changed) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  const uint16_t id = row.feature;
  // A setting that cannot be read gets no row, whatever its table says.
  if (!Read(walk, id, &type, &length, &slot)) return std::u16string();
  // The stamp's angle shows only when the stamp does not repeat.
  if (id == 303) {
    DM_VALUE_TYPE t = 0;
    uint32_t l = 0;
    DM_VALUE_SLOT repeat{};
    // An unreadable 1288 hides the angle too, just as a repeating stamp does.
    if (!Read(walk, 1288, &t, &l, &repeat) || Masked(repeat, l) != 0) return std::u16string();
  }
  const std::u16string name = DescriptionName(walk.model, id);
  // A hidden or missing name drops the row only when the table gives no text of its own. A row
  // with its own label stays.
  if (name.empty() && row.text == 0) return std::u16string();
  const EVAL_CTX ctx{walk.model, const_cast<void*>(walk.settings), const_cast<void*>(walk.second), nullptr};
  WCHAR caption[UI_VALUE_TEXT_CHARS] = {};
  WCHAR value[UI_VALUE_TEXT_CHARS] = {};
  const std::u16string label = row.text != 0 ? Resource(row.text) : std::u16string();
  // The caption is built only when there is no label. That covers a row whose label string is
  // missing from the resources: it falls back to the caption, and the row goes only if that fails
  // as well.
  if (label.empty() && !UI_BuildValueText(0, nullptr, &ctx, caption, id, nullptr, &walk.options)) return std::u16string();
  *changed = Differs(walk, id, type, length, slot);
  // Stays empty when no text can be built for the value. The row is still shown then, with nothing
  // after the " : ".
  std::u16string shown;
  if (type == DMT_TEXT) {
    shown = Text(slot, length);
    // A pass code or other secret shows as many asterisks as it has
    // characters, never in the clear.
    if (UI_IsSecretFeature(id) || id == 436 || id == 5130) shown.assign(shown.size(), u'*');
  } else if (UI_BuildValueText(0, nullptr, &ctx, value, id, &slot, &walk.options)) {
    shown = value;
    // The features 8 and 262 hold paper codes. Their built text serves only as the fallback name,
    // since PaperText replaces it for a custom paper.
    if (id == 8 || id == 262) shown = PaperText(walk, static_cast<uint32_t>(Masked(slot, length)), shown);
  }
  // A changed setting labelled "Copies" with the value 3 reads "*Copies : 3"; at its default it
  // has no asterisk.
  return std::u16string(*changed ? u"*" : u"") + (label.empty() ? std::u16string(caption) : label) + u" : " + shown;
}

// The stamp's font (305) or the stamp font of the overlay texts (358):
// marked when its face is not the default stamp's or the default font's.
std::u16string StampFontItem(const Walk& walk, const TreeRow& row, bool* changed) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  // The slot is used as a text pointer below, so any other type has to be turned away here.
  if (!Read(walk, row.feature, &type, &length, &slot) || type != DMT_TEXT) return std::u16string();
  const std::u16string face = Text(slot, length);
  LOGFONTW fallback{};
  // The two features have different defaults: 305 is held against the font of the whole default
  // stamp record, 358 against the default stamp font. Only the face name is compared, exactly and
  // with regard to case.
  if (row.feature == 305) {
    STAMP_RECORD stamp{};
    STORE_DefaultStamp(&stamp, STORE_GetDefaultStampSpec());
    fallback = stamp.font;
  } else {
    STORE_DefaultStampFont(&fallback);
  }
  *changed = face != std::u16string(fallback.lfFaceName);
  return std::u16string(*changed ? u"*" : u"") + Resource(5131) + u" : " + face;
}

// The separator sheets' page numbers (1834 to 1853) as one list.
std::u16string NumberListItem(const Walk& walk, const TreeRow& row, bool* changed) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  const std::u16string name = DescriptionName(walk.model, row.feature);
  if (name.empty() || !Read(walk, row.feature, &type, &length, &slot)) return std::u16string();
  *changed = Differs(walk, row.feature, type, length, slot);
  // The list is formatted from the settings as a whole and not from the slot read above. That slot
  // serves the check that the feature exists and the mark. If formatting fails, the row is left
  // out.
  WCHAR list[PAGE_NUMBER_LIST_CHARS * 2] = {};
  if (!PAGE_FormatNumberList(list, PAGE_NUMBER_LIST_CHARS * 2, walk.settings, walk.second)) return std::u16string();
  return std::u16string(*changed ? u"*" : u"") + name + u" : " + list;
}

// A number setting; FALSE when it cannot be read.
bool Number(const Walk& walk, uint16_t id, uint64_t* value, bool* changed) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  // A text is refused because its slot holds a pointer, which must not be taken for a number.
  // Nothing is written to `value` or `changed` when the function returns false.
  if (!Read(walk, id, &type, &length, &slot) || type == DMT_TEXT) return false;
  *value = Masked(slot, length);
  // `changed` may be null for a caller that wants only the number.
  if (changed != nullptr) *changed = Differs(walk, id, type, length, slot);
  return true;
}

// The colour profile texts: 1832 under the switch 1303, 1833 under the
// switch 1304 with 1305 standing for the printer's own profile. A switch
// that is off shows "None" in place of a stale text.
std::u16string SwitchItem(const Walk& walk, const TreeRow& row, bool* changed) {
  // Both rows run through the same code. For 1832 the marker and the named switch are the same
  // feature, 1303; for 1833 they are 1305 and 1304, and the label is the name of 1304, not of 1833
  // itself.
  const bool second = row.feature == 1833;
  const uint16_t marker = second ? 1305 : 1303;
  const uint16_t named = second ? 1304 : 1303;
  uint64_t markerValue = 0, on = 0;
  bool ignored = false;
  if (!Number(walk, marker, &markerValue, changed) || !Number(walk, named, &on, &ignored)) return std::u16string();
  const std::u16string name = DescriptionName(walk.model, named);
  if (name.empty()) return std::u16string();
  std::u16string value;
  // 1305 is tested first and wins over 1304. For the row 1833, a non-zero 1305 shows string 80
  // whatever 1304 says; 1305 = 0 with 1304 = 1 shows the stored text; both 0 show string 79.
  if (second && markerValue != 0) {
    value = Resource(80);
  } else if (on != 0) {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    DM_VALUE_SLOT slot{};
    if (!Read(walk, row.feature, &type, &length, &slot) || type != DMT_TEXT) return std::u16string();
    value = Text(slot, length);
  } else {
    value = Resource(79);
  }
  return std::u16string(*changed ? u"*" : u"") + name + u" : " + value;
}

// The paper size in the form database mode: the form table's name of the
// paper; the label and " : " alone when the table has no such paper.
std::u16string FormItem(const Walk& walk, const TreeRow& row, bool* changed) {
  uint64_t code = 0;
  if (!Number(walk, row.feature, &code, changed)) return std::u16string();
  const std::u16string name = DescriptionName(walk.model, row.feature);
  if (name.empty()) return std::u16string();
  std::u16string value;
  const DWORD key = static_cast<DWORD>(code);
  WCHAR form[POL_FORM_NAME_UNITS + 1] = {};
  // The table is searched by the paper code. A failed search is no error: `value` stays empty and
  // the row is still returned.
  if (POL_FindForm(walk.model, POL_KEY_PAPER_CODE, &key, POL_RESULT_NAME, form) == POL_OK) {
    value.assign(form, std::char_traits<char16_t>::length(form));
  }
  return std::u16string(*changed ? u"*" : u"") + name + u" : " + value;
}

// One margin of a paper: marked when it is not the description's default
// of the margin's feature.
std::u16string MarginValueItem(const Walk& walk, uint16_t feature, int32_t margin, bool* changed) {
  const std::u16string name = DescriptionName(walk.model, feature);
  if (name.empty()) return std::u16string();
  ULONG_PTR fallback = 0;
  DWORD fallbackType = 0;
  *changed = false;
  // Without a default in the description there is nothing to compare with, and the margin stays
  // unmarked.
  if (DDD_GetFeatureDefault(walk.model, feature, &fallback, &fallbackType, nullptr)) {
    *changed = static_cast<int32_t>(fallback) != margin;
    DDD_FreeFeatureDefault(fallback, fallbackType);
  }
  // Tenths of a millimetre, or hundredths of an inch in inch display, with
  // the unit's decimals.
  const uint16_t unit = walk.options.secondUnit != 0 ? 1 : 0;
  int32_t decimals = 0;
  // The number of decimals depends on the unit, so the unit has to be settled first. A feature
  // without decimals information gives no item.
  if (!UI_GetValueDecimals(feature, unit, &decimals)) return std::u16string();
  // 254 tenths of a millimetre are 100 hundredths of an inch. Integer division cuts towards zero,
  // so half the divisor is added with the sign of the margin to round to the nearest: 50 gives
  // (5000 + 127) / 254 = 20, and -50 gives -20.
  const int32_t shown = unit != 0 ? (margin * 100 + (margin >= 0 ? 127 : -127)) / 254 : margin;
  LPWSTR text = nullptr;
  if (!UI_FormatDecimal(&text, decimals, 1, UI_DEC_FIXED_POINT, shown) || text == nullptr) return std::u16string();
  const std::u16string value = text;
  GlobalFree(text);
  return std::u16string(*changed ? u"*" : u"") + name + u" : " + value;
}

// The favorite's paper margins, when its margin mode is not the default:
// every paper of the paper list with its four margins (the stored ones,
// else the defaults), each marked apart; a paper with a changed margin is
// expanded, and the heading with it.
bool MarginItems(const Walk& walk, HTREEITEM parent) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT mode{}, orientation{};
  // Nothing is inserted without a favorite or while feature 387 is at its default, so the tree
  // then has no margin heading at all.
  if (walk.favorite == 0 || !Read(walk, 387, &type, &length, &mode) || !Differs(walk, 387, type, length, mode)) {
    return false;
  }
  if (!Read(walk, 7, &type, &length, &orientation)) return false;
  // Every value of feature 7 other than 2 counts as 1. The same order goes into the defaults and
  // into each stored margin, so that both are read for one orientation.
  const int order = Masked(orientation, length) == 2 ? 2 : 1;
  DWORD papers = 0;
  DDD_RECORD* record = nullptr;
  const BOOL known = DDD_GetFeatureInfo(walk.model, 8, nullptr, &papers, nullptr, &record, nullptr);
  DDD_FreeFeatureInfo(&record);
  PAPER_MARGIN fallback{};
  HKEY key = nullptr;
  // The key is opened by the last of the three tests. The early return therefore never leaves an
  // open key behind, and from here on the function must run down to RegCloseKey.
  if (!known || STORE_GetDefaultMarginAs(&fallback, order) != MARGIN_OK ||
      !STORE_OpenFavoriteMarginKey(walk.state->printer, walk.model, &key, walk.favorite)) {
    return false;
  }
  // Inserted only now that the papers, the defaults and the key are at hand, so a failure above
  // leaves no bare heading.
  HTREEITEM heading = Insert(walk, parent, Resource(5133));
  bool any = false;
  // The four margins in the order the items show them.
  const struct {
    uint16_t feature;
    // Position in PAPER_MARGIN's value array, which is ordered differently from the items: 1825 is
    // shown first but takes value[3].
    int index;
  } kShown[] = {{1825, 3}, {1826, 2}, {1827, 0}, {1828, 1}};
  // The options of feature 8 are asked for by numbers starting at 1, hence n + 1 below. Without a
  // heading item the loop does not run, but the key is still closed.
  for (DWORD n = 0; heading != nullptr && n < papers; ++n) {
    DDD_OPTION_COPY* option = nullptr;
    const DDD_VALUE* value = nullptr;
    LPCWSTR name = nullptr;
    std::u16string paper;
    uint32_t code = 0;
    if (DDD_GetOption(walk.model, 8, n + 1, &option, nullptr) &&
        DDD_GetOptionFields(option, &value, &name, nullptr, nullptr) && value != nullptr) {
      // The paper code: the option's 16-bit value, little-endian.
      const auto* bytes = static_cast<const uint8_t*>(value->data);
      // The bytes 0x09 0x01 give 0x09 | 0x0100 = 265. A value of one byte is taken as it is by the
      // next line, and an empty one leaves the code at 0.
      if (bytes != nullptr && value->size >= 2) code = bytes[0] | (bytes[1] << 8);
      if (bytes != nullptr && value->size == 1) code = bytes[0];
      if (name != nullptr) paper = name;
    }
    // Must come after the name was copied to `paper` and the code was taken from the bytes, as
    // both come from the option. It runs on each pass, also when the lookup failed.
    DDD_FreeOption(&option);
    if (paper.empty()) continue;
    paper = PaperText(walk, code, paper);
    std::u16string valueName;
    // The stored margins are found under the paper code in decimal digits: code 265 is read from
    // the value named "265".
    for (char c : std::to_string(code)) valueName.push_back(static_cast<char16_t>(c));
    PAPER_MARGIN margins = fallback;
    // Set back to the defaults on failure, so that whatever a failed read left in `margins` is not
    // shown.
    if (!STORE_ReadMarginValue(key, valueName.c_str(), order, &margins)) margins = fallback;
    HTREEITEM item = Insert(walk, heading, paper);
    bool changed = false;
    for (const auto& shown : kShown) {
      bool one = false;
      const std::u16string text = MarginValueItem(walk, shown.feature, margins.value[shown.index], &one);
      if (!text.empty()) Insert(walk, item, text);
      changed = changed || one;
    }
    // Sent after the margins are inserted, because a tree view item without children cannot be
    // expanded.
    if (changed) SendMessageW(walk.tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
    any = any || changed;
  }
  RegCloseKey(key);
  if (any && heading != nullptr) SendMessageW(walk.tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(heading));
  // True makes Fill count the margins as a change, which expands the headings above as well.
  return any;
}

// The stamp colour as three items, one per byte.
bool ColourItems(const Walk& walk, HTREEITEM parent) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (!Read(walk, 301, &type, &length, &slot)) return false;
  ULONG_PTR fallback = 0;
  DWORD fallbackType = 0;
  const bool known = DDD_GetFeatureDefault(walk.model, 301, &fallback, &fallbackType, nullptr) != FALSE;
  bool changed = false;
  const char16_t letters[] = {u'R', u'G', u'B'};
  for (int n = 0; n < 3; ++n) {
    const uint32_t mine = static_cast<uint32_t>(slot.u >> (8 * n)) & 0xFF;
    // Without a default each byte is compared with itself, so no item is marked.
    const uint32_t theirs = known ? static_cast<uint32_t>(fallback >> (8 * n)) & 0xFF : mine;
    std::u16string number;
    // Builds the decimal digits from the last to the first: 128 gives 8, then 2, then 1, each put
    // in front. The test comes after the digit, so that 0 still yields "0".
    for (uint32_t v = mine;; v /= 10) {
      number.insert(number.begin(), static_cast<char16_t>(u'0' + v % 10));
      if (v < 10) break;
    }
    changed = changed || mine != theirs;
    // The lowest byte is R: the value 0x0080FF gives "R : 255", "G : 128" and "B : 0". Each byte
    // is marked by itself.
    Insert(walk, parent, std::u16string(mine != theirs ? u"*" : u"") + letters[n] + u" : " + number);
  }
  return changed;
}

// Picks the rows that go with the value chosen in 321 or 334. A value without a table, or one that
// cannot be read, gives null; the item of the setting itself is decided apart from this, in
// SettingItem.
const TreeRow* ChildByValue(const Walk& walk, uint16_t id) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
  if (!Read(walk, id, &type, &length, &slot)) return nullptr;
  const uint64_t value = Masked(slot, length);
  if (id == 321) return value == 1 ? tree::T2 : value == 2 ? tree::T3 : nullptr;
  // Reached for 334 only. The numbers do not follow the order of the tables: 3 leads to T7 and 4
  // to T6.
  switch (value) {
    case 1: return tree::T4;
    case 2: return tree::T5;
    case 4: return tree::T6;
    case 3: return tree::T7;
    default: return nullptr;
  }
}

// The rows of a heading chosen when the tree is built; `shown` false
// leaves the heading out.
const TreeRow* HeadingChild(const Walk& walk, const TreeRow& row, bool* shown) {
  *shown = true;
  switch (row.text) {
    case 5317: {
      const uint32_t status = UI_GetTmbInfoStatus(1, walk.settings, walk.second, walk.state);
      // Indexed by the status itself, so entry 0 is a filler. The range test on the next line has
      // to come before the lookup.
      const TreeRow* choices[] = {nullptr, tree::T10, tree::T11, tree::T12, tree::T13};
      *shown = status >= 1 && status <= 4;
      return *shown ? choices[status] : nullptr;
    }
    case 5104:
      return UI_GetModelVariant(walk.model) == 2 ? tree::T17 : tree::T18;
    case 5121: {
      DM_VALUE_TYPE type = 0;
      uint32_t length = 0;
      DM_VALUE_SLOT slot{};
      if (!Read(walk, 297, &type, &length, &slot) || Text(slot, length).empty()) {
        *shown = false;
        return nullptr;
      }
      // Here the type, length and slot are reused, so the text of 297 must have been tested
      // before. T8 is taken when 1857 holds a text, T9 otherwise, also when 1857 cannot be read.
      return Read(walk, 1857, &type, &length, &slot) && !Text(slot, length).empty() ? tree::T8 : tree::T9;
    }
    case 9400:
      *shown = DDD_GetAccountingKind(walk.model->mainReader) == 4;
      return row.child;
    case 5133:
      // The paper margins insert their own items.
      *shown = false;
      return nullptr;
    default:
      return row.child;
  }
}

// Walks one table depth first. The item of a row is inserted before its rows, as they need it as
// their parent, and the result tells whether any row here or below was marked. That result travels
// up and expands each item on the way.
bool Fill(const Walk& walk, const TreeRow* rows, HTREEITEM parent) {
  bool anyChanged = false;
  for (const TreeRow* row = rows; row != nullptr && row->text != -3; ++row) {
    const TreeRow* child = row->child;
    std::u16string text;
    bool changed = false;
    if (row->feature == 0 && row->text == 5133) {
      // The call stands to the left of the || on purpose: the other way round, it would be skipped
      // as soon as an earlier row had changed, and the margins would be missing. The same holds
      // for the colour items below.
      anyChanged = MarginItems(walk, parent) || anyChanged;
      continue;
    }
    if (row->feature == 0) {
      bool shown = false;
      child = HeadingChild(walk, *row, &shown);
      if (!shown) continue;
      text = Resource(row->text);
    } else if (row->feature >= kFirstGroup) {
      text = DescriptionName(walk.model, row->feature);
      if (row->feature == 36874) {
        int32_t tristate = 0;
        // If the tristate cannot be had, `child` keeps the null from the table and the group
        // appears without rows.
        if (UI_GetSheetTristate(walk.state, &tristate)) {
          child = tristate == 0 ? tree::T14 : tristate == 1 ? tree::T15 : tree::T16;
        }
      }
    } else if (row->feature == 301) {
      anyChanged = ColourItems(walk, parent) || anyChanged;
      continue;
    } else if (row->feature == 305 || row->feature == 358) {
      text = StampFontItem(walk, *row, &changed);
    } else if (row->feature == 1834) {
      text = NumberListItem(walk, *row, &changed);
    } else if (row->feature == 1832 || row->feature == 1833) {
      text = SwitchItem(walk, *row, &changed);
    } else if (row->feature == 8 && POL_HasFormTable(walk.model)) {
      // Feature 8 comes here only in a model with a form table. In any other it falls through to
      // SettingItem, which also handles custom papers.
      text = FormItem(walk, *row, &changed);
    } else {
      // Overrides the null in the table, so these two settings have rows that change with their
      // value.
      if (row->feature == 321 || row->feature == 334) child = ChildByValue(walk, row->feature);
      text = SettingItem(walk, *row, &changed);
    }
    // The one place where a row is dropped: the item functions return "" for whatever should not
    // be shown, and the rows below go with it.
    if (text.empty()) continue;
    HTREEITEM item = Insert(walk, parent, text);
    if (item == nullptr) continue;
    // The rows are filled in before the item is expanded, as expanding needs children. The inner
    // Fill may have deleted `item` for want of rows, so the handle is used again only after a
    // reported change.
    if (child != nullptr && Fill(walk, child, item)) {
      SendMessageW(walk.tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
      changed = true;
    }
    anyChanged = anyChanged || changed;
  }
  // A heading without any row below it is not shown.
  if (parent != TVI_ROOT &&
      SendMessageW(walk.tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(parent)) == 0) {
    // Removes the item that the caller has just inserted. TVI_ROOT is kept out by the test above,
    // as deleting it means clearing the whole tree.
    SendMessageW(walk.tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(parent));
  }
  return anyChanged;
}

}  // namespace

extern "C" {

// Fills the tree anew from the given settings. Returns 0 when the control, the dialog's state or
// its model is missing, and 1 otherwise, also when the tree ends up empty.
int PAGE_ShowSettingsTree(HWND dialog, const void* settings, const void* second, int32_t treeId, DWORD favorite) {
  HWND control = GetDlgItem(dialog, treeId);
  UI_SHEET_STATE* state = UI_WndGetState(dialog);
  if (control == nullptr || state == nullptr || state->model == nullptr) return 0;
  // The old items go first, since Insert only appends and a second call would otherwise double the
  // tree.
  SendMessageW(control, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  // Null settings are a valid way to clear the summary, hence the success result after the items
  // are gone.
  if (settings == nullptr) return 1;
  int32_t options[2] = {};
  UI_GetSheetOptions(state, options);
  const Walk walk{control, state, state->model, settings, second, UI_TEXT_OPTIONS{options[0], options[1]}, favorite};
  // The result is not needed: it would only expand an item above, and the root has none.
  Fill(walk, tree::T1, TVI_ROOT);
  const LRESULT first = SendMessageW(control, TVM_GETNEXTITEM, TVGN_ROOT, 0);
  // Expanding items during the walk can scroll the tree, so its first item is brought back to the
  // top. `first` is 0 when no row was shown.
  if (first != 0) SendMessageW(control, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, first);
  return 1;
}

}  // extern "C"
