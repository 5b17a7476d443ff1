// The print settings' words of a document's "settings" lines and pclprint's
// --set options: names for the driver's layout settings and the values
// they take. Reads text only, so the document reader stands on it alone.
#include <string>

#include "host/print.h"
#include "whole_number.h"

namespace host {

namespace {

struct Word {
  const char* word;
  int32_t value;
};

// A setting of the driver: its feature and the words (or, with `numeric`,
// the numbers from `low` to `high`) it takes.
struct SettingName {
  const char* name;
  uint16_t feature;
  const Word* words;
  size_t wordCount;
  bool numeric;
  int32_t low, high;
};

const Word kOnOff[] = {{"off", 0}, {"on", 1}};
const Word kNUp[] = {{"1", 1}, {"2", 2}, {"4", 4}, {"8", 8}, {"16", 16}, {"32", 32}};
// Order codes: 1 and 2 for two pages a sheet, 3 to 6 for more.
const Word kOrder[] = {{"ltr", 1}, {"rtl", 2}, {"across", 3}, {"down", 4}, {"across-rtl", 5}, {"down-rtl", 6}};
const Word kBooklet[] = {{"off", 0}, {"on", 2}};
const Word kBookletBinding[] = {{"left", 0}, {"right", 1}};
const Word kBinding[] = {{"none", 0}, {"left", 1}, {"top", 2}, {"right", 3}};
// Sub-booklets: the whole document in one, split into sets of at most
// booklet-sheets sheets spread evenly, or sets of booklet-sheets sheets
// each (the last one taking what is left).
const Word kBookletMode[] = {{"whole", 0}, {"even", 1}, {"fixed", 2}};
// Where a page that does not fill its slot lies in it: by default centred
// on composed sheets; to the right, at the bottom, bottom right or centred.
const Word kAlign[] = {{"default", 0}, {"right", 1}, {"bottom", 2}, {"bottom-right", 3}, {"centre", 4}};
const Word kDuplex[] = {{"off", 1}, {"long", 2}, {"short", 3}};
// The paper source (the tray values of the device mode).
const Word kTray[] = {{"auto", 7}, {"1", 1}, {"2", 3}, {"3", 2}, {"4", 257}, {"bypass", 4}};

constexpr uint16_t kCreepOn = 1291;
constexpr uint16_t kCreepAmount = 324;
// The print position shift: its kind (1 across the paper, 2 along it)
// follows the amount given, in tenths of a millimetre.
constexpr uint16_t kShiftKind = 474;
constexpr uint16_t kShiftAlong = 475;
constexpr uint16_t kShiftAcross = 477;
// The sheets of a sub-booklet of a fixed size (the even split takes its
// count from the printer's own settings).
constexpr uint16_t kBookletSheetsFixed = 323;

const SettingName kSettings[] = {
    {"nup", 295, kNUp, 6, false, 0, 0},
    {"order", 264, kOrder, 6, false, 0, 0},
    {"borders", 1337, kOnOff, 2, false, 0, 0},
    {"booklet", 321, kBooklet, 2, false, 0, 0},
    {"booklet-binding", 322, kBookletBinding, 2, false, 0, 0},
    {"binding", 437, kBinding, 4, false, 0, 0},
    // Lengths in tenths of a millimetre.
    {"margin", 268, nullptr, 0, true, 0, 500},
    {"outer-margin", 269, nullptr, 0, true, 0, 500},
    {"creep", kCreepAmount, nullptr, 0, true, 0, 50},
    {"creep-offset", 1292, kOnOff, 2, false, 0, 0},
    {"booklet-mode", 446, kBookletMode, 3, false, 0, 0},
    {"booklet-sheets", kBookletSheetsFixed, nullptr, 0, true, 1, 25},
    {"align", 382, kAlign, 5, false, 0, 0},
    {"duplex", 16, kDuplex, 3, false, 0, 0},
    {"tray", 13, kTray, 6, false, 0, 0},
    {"shift-along", kShiftAlong, nullptr, 0, true, 0, 100},
    {"shift-across", kShiftAcross, nullptr, 0, true, 0, 100},
};

bool WholeNumber(const std::string& text, int32_t low, int32_t high, int32_t* value) {
  long v = 0;
  if (!StrictWholeNumber(text, low, high, &v)) return false;
  *value = static_cast<int32_t>(v);
  return true;
}

std::string Choices(const SettingName& s) {
  if (s.numeric) return std::to_string(s.low) + " to " + std::to_string(s.high);
  std::string all;
  for (size_t i = 0; i < s.wordCount; ++i) all += (i ? ", " : "") + std::string(s.words[i].word);
  return all;
}

}  // namespace

bool ParsePrintSetting(const std::string& text, PrintSettings* settings, std::string* why) {
  const size_t eq = text.find('=');
  const std::string name = text.substr(0, eq);
  const std::string value = eq == std::string::npos ? std::string() : text.substr(eq + 1);
  if (eq == std::string::npos || name.empty()) {
    *why = "a setting is NAME=VALUE, not \"" + text + "\"";
    return false;
  }
  if (name == "orientation") {
    if (value != "portrait" && value != "landscape") {
      *why = "orientation takes portrait or landscape";
      return false;
    }
    settings->orientation = value == "portrait" ? 1 : 2;
    return true;
  }
  if (ParseSpecialPagesSetting(name, value, settings, why)) return true;
  if (!why->empty()) return false;
  for (const SettingName& s : kSettings) {
    if (name != s.name) continue;
    int32_t v = 0;
    bool known = false;
    if (s.numeric) {
      known = WholeNumber(value, s.low, s.high, &v);
    } else {
      for (size_t i = 0; i < s.wordCount && !known; ++i) {
        if (value == s.words[i].word) {
          v = s.words[i].value;
          known = true;
        }
      }
      // Order codes may be given as their numbers too.
      if (!known && s.feature == 264) known = WholeNumber(value, 0, 6, &v);
    }
    if (!known) {
      *why = name + " takes " + Choices(s) + ", not \"" + value + "\"";
      return false;
    }
    settings->features.emplace_back(s.feature, v);
    // Creep is switched on by its amount.
    if (s.feature == kCreepAmount) settings->features.emplace_back(kCreepOn, v != 0 ? 1 : 0);
    // The page moves one way at a time: the last amount given.
    if (s.feature == kShiftAlong) settings->features.emplace_back(kShiftKind, v != 0 ? 2 : 0);
    if (s.feature == kShiftAcross) settings->features.emplace_back(kShiftKind, v != 0 ? 1 : 0);
    return true;
  }
  *why = "unknown setting \"" + name + "\"";
  return false;
}

}  // namespace host
