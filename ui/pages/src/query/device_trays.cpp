// What the device's trays hold, as settings of the description's trays:
// the description's rules map its trays to the device's tray numbers over
// the option answers; each device tray's size is matched to a paper code,
// its media type and colour names to the description's codes.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/ddd_reader.h"
#include "core/item_lists.h"
#include "core/value_access.h"
#include "probe.h"
#include "ui/pages/probe_client.h"
#include "tray_match.h"
#include "ui/framework/option_maps.h"
#include "ui/pages/device_query.h"

namespace {

using query::DeviceTray;
using query::ModelTray;
using query::NamedCode;
using query::Paper;
using query::Setting;

// Decides whether colours take part at all: without this flag the colour table is not read, the
// trays' colour names are not fetched and no colour setting is added.
constexpr DWORD kColourFlag = DDD_DEVICE_FLAG(54);
// Fallback when a media name matches nothing. It lies outside the user codes 13 to 17, so a
// fallback never brings a name text with it.
constexpr uint16_t kOtherMedia = 28;
// The same fallback for colours, outside 11 to 15. As a media code 17 would be a user code, so the
// two constants cannot be swapped.
constexpr uint16_t kOtherColour = 17;

// Reads every record of `type` with `take`; false when there is none or one
// cannot be read.
template <typename Take>
bool ReadAll(DDD_MODEL* model, DWORD type, Take take) {
  // A type with no records counts as a failure, so a description without papers, media types or
  // trays ends the whole query.
  const DWORD count = DDD_GetRecordCount(model->mainReader, type);
  if (count == 0) return false;
  // Record indexes run from 1 to count inclusive.
  for (DWORD n = 1; n <= count; ++n) {
    DDD_RECORD* record = nullptr;
    if (DDD_ReadRecordByIndex(DDD_MODE_BRIEF, model->mainReader, model->linkedReader, type, n, &record) != DDD_OK ||
        record == nullptr) {
      return false;
    }
    const bool taken = take(record);
    // Freed before the result of `take` is looked at, so a refusal does not leak the record. It
    // also means `take` must copy what it needs; a pointer into the record is dead after this.
    DDD_FreeRecord(&record, -1);
    if (!taken) return false;
  }
  return true;
}

bool ReadPapers(DDD_MODEL* model, std::vector<Paper>* papers) {
  return ReadAll(model, DDD_REC_PAPER, [&](const DDD_RECORD* record) {
    DDD_PAIR size{};
    if (DDD_PaperGetSizeA(record, &size) != DDD_OK) return false;
    papers->push_back({record->id, size.cx, size.cy});
    return true;
  });
}

// Media types (first code 13-17 with user names) or colours (11-15).
bool ReadNamedCodes(DDD_MODEL* model, DWORD type, uint16_t firstUser, std::vector<NamedCode>* table) {
  return ReadAll(model, type, [&](const DDD_RECORD* record) {
    // The two record types keep their text in different structs, so the cast has to follow `type`.
    LPCWSTR text = type == DDD_REC_DEVINFO_ITEM ? reinterpret_cast<const DDD_DEVINFO_ITEM_RECORD*>(record)->text
                                                : reinterpret_cast<const DDD_DEVINFO_ITEM2_RECORD*>(record)->text;
    const uint16_t code = record->id;
    // A missing text becomes an empty name instead of an error. The last member marks the five
    // user codes: with firstUser 13, code 17 is marked and 18 is not.
    table->push_back({code, text != nullptr ? text : u"", code >= firstUser && code <= firstUser + 4});
    return true;
  });
}

// The option answer of `featureId`, NULL when there is none.
const Setting* FindAnswer(const std::vector<Setting>& options, uint16_t featureId) {
  for (const Setting& s : options) {
    if (s.featureId == featureId) return &s;
  }
  return nullptr;
}

// Compares answer `a` with reference `r`, in that order: kind 3 with answer 5 and reference 9 asks
// 5 < 9 and gives 1. Swapping the arguments would turn kinds 3 to 6 round. An unlisted kind gives
// -1, which callers treat as an error and not as false.
template <typename T>
int Order(T a, T r, BYTE kind) {
  switch (kind) {
    case 1: case 7: case 8: case 10: case 11: case 12: return a == r;
    case 2: return a != r;
    case 3: return a < r;
    case 4: return a <= r;
    case 5: return a > r;
    case 6: return a >= r;
    default: return -1;
  }
}

// A condition's reference against the answer: 1 true, 0 false, -1 when
// they cannot be compared.
int CompareRuleValue(const DDD_VALUE& reference, BYTE kind, const Setting& answer) {
  if (reference.type != answer.valueType) return -1;
  const BYTE type = reference.type;
  if (type == DMT_TEXT) {
    // Texts have no order here, so only equal (1) and not equal (2) are accepted. The other kinds
    // that mean equality for numbers, such as 7, give -1.
    if (kind != 1 && kind != 2) return -1;
    const std::u16string r = reference.data != nullptr ? static_cast<const char16_t*>(reference.data) : u"";
    return (r == answer.text) == (kind == 1) ? 1 : 0;
  }
  // The reference is stored in a zeroed 64-bit slot, then both sides are cut to the width of the
  // type before they are compared. The answer's size must agree with that width, otherwise the
  // result is -1.
  uint64_t slot = 0;
  if (DM_StoreValue(static_cast<SHORT>(type), &slot, reference.data) == 0) return -1;
  const uint32_t size = answer.size;
  switch (type) {
    case 1:
      if (size != 4 || (kind != 1 && kind != 2)) return -1;
      // Any nonzero number counts as true, so 5 and 1 are equal here.
      return ((slot != 0) == (answer.number != 0)) == (kind == 1) ? 1 : 0;
    case 2:
      if (size != 2) return -1;
      // The cast to int16_t restores the sign: a stored 0xFFFF compares as -1, whereas the
      // unsigned case below sees 65535.
      return Order<int32_t>(static_cast<int16_t>(answer.number), static_cast<int16_t>(slot), kind);
    case 3:
      if (size != 2) return -1;
      return Order<uint32_t>(answer.number & 0xFFFF, slot & 0xFFFF, kind);
    case 4: case 10:
      if (size != 4) return -1;
      return Order<int32_t>(static_cast<int32_t>(answer.number), static_cast<int32_t>(slot), kind);
    case 5:
      if (size != 4) return -1;
      return Order<uint32_t>(static_cast<uint32_t>(answer.number), static_cast<uint32_t>(slot), kind);
    case 8:
      if (size != 1) return -1;
      return Order<uint32_t>(answer.number & 0xFF, slot & 0xFF, kind);
    default:
      return -1;
  }
}

// Connectors 3 and 4 are treated alike: both close a clause.
bool EndsClause(BYTE connector) { return connector == 3 || connector == 4; }
constexpr BYTE kOr = 2;

// Positive when the rule's conditions hold over the option answers, 0
// when they do not, -1 on an error. Conditions joined by "or" hold when
// one of them does; a clause that fails resets the count and the next
// clause is tried.
int EvaluateRule(const DDD_FLAGGED_LIST& conditions, const std::vector<Setting>& options) {
  // A rule without conditions holds unconditionally.
  if (conditions.count == 0) return 1;
  int count = 0;
  WORD n = 0;
  while (n < conditions.count) {
    const DDD_FLAGGED_ITEM& condition = conditions.items[n];
    const BYTE connector = condition.flag;
    // A condition that carries no value stays false; it is not an error and needs no answer.
    int truth = 0;
    if (condition.item.hasValue && condition.item.value.size != 0) {
      const Setting* answer = FindAnswer(options, condition.item.featureId);
      // An option that has no answer makes the whole rule an error, even if a later clause could
      // have held.
      if (answer == nullptr) return -1;
      truth = CompareRuleValue(condition.item.value, condition.item.code, *answer);
      if (truth < 0) return -1;
    }
    if (truth) {
      ++count;
      // A true condition that closes its clause settles the rule, as a false one earlier in the
      // clause would have jumped past this point.
      if (EndsClause(connector)) return count;
      if (connector == kOr) {
        // The rest of the "or" group and the condition that closes it.
        WORD next = static_cast<WORD>(n + 1);
        while (next < conditions.count && conditions.items[next].flag == kOr) ++next;
        // One true member is enough, so the others are skipped unevaluated. With connectors 2, 2,
        // 1, 3 and the first condition true, `next` stops at index 2, which closes the group but
        // not the clause, and evaluation goes on at index 3. Had index 2 carried 3, the rule would
        // hold at once.
        if (next < conditions.count && EndsClause(conditions.items[next].flag)) return count;
        n = static_cast<WORD>(next + 1);
      } else {
        ++n;
      }
      continue;
    }
    // A false member of an "or" group decides nothing yet; the next member may still hold.
    if (connector == kOr) {
      ++n;
      continue;
    }
    // The clause has failed, so its earlier hits must not count. The scan starts at `n` itself,
    // because the failed condition may be the closing one. With connectors 1, 1, 3, 3 and the
    // first condition false, `end` is 2 and the next clause starts at index 3.
    count = 0;
    WORD end = n;
    while (end < conditions.count && !EndsClause(conditions.items[end].flag)) ++end;
    n = static_cast<WORD>(end < conditions.count ? end + 1 : n + 1);
  }
  return count;
}

// The description's trays with the device tray number the first rule that
// holds and names the tray gives.
bool MapModelTrays(DDD_MODEL* model, const std::vector<Setting>& options, std::vector<ModelTray>* trays) {
  // The trays are collected first with device tray number 0. Device trays are numbered from 1, so
  // a tray that no rule maps keeps 0 and is never matched later.
  const bool read = ReadAll(model, DDD_REC_LIST5, [&](const DDD_RECORD* record) {
    const auto* list = reinterpret_cast<const DDD_LIST_RECORD*>(record);
    ModelTray tray{record->id,
                   static_cast<int16_t>(list->sizes.first.cx),
                   static_cast<int16_t>(list->sizes.first.cy),
                   static_cast<int16_t>(list->sizes.second.cx),
                   static_cast<int16_t>(list->sizes.second.cy),
                   {},
                   0};
    for (WORD n = 0; n < list->codes.count; ++n) tray.codes.push_back(list->codes.items[n]);
    trays->push_back(tray);
    return true;
  });
  if (!read) return false;
  const DWORD rules = DDD_GetRecordCount(model->mainReader, DDD_REC_DEVINFO);
  for (ModelTray& tray : *trays) {
    for (DWORD n = 1; n <= rules; ++n) {
      DDD_RECORD* record = nullptr;
      // Unlike the other records, rules are read in full mode. A rule that cannot be read ends the
      // search for this tray only; the function still succeeds.
      if (DDD_ReadRecordByIndex(DDD_MODE_FULL, model->mainReader, model->linkedReader, DDD_REC_DEVINFO, n,
                                &record) != DDD_OK ||
          record == nullptr) {
        break;
      }
      const auto* rule = reinterpret_cast<const DDD_DEVINFO_RECORD*>(record);
      const int holds = EvaluateRule(rule->conditions, options);
      bool found = false;
      if (holds > 0) {
        // The triples belong to the record, so the lookup has to finish before the record is freed
        // below.
        for (WORD t = 0; t < rule->triples.count && !found; ++t) {
          if (rule->triples.items[t].first == tray.id) {
            tray.deviceTray = rule->triples.items[t].second;
            found = true;
          }
        }
      }
      DDD_FreeRecord(&record, -1);
      // Rule order matters: the first match wins. A rule that holds without naming the tray lets
      // the search go on, but an evaluation error stops it and leaves the tray unmapped.
      if (found || holds < 0) break;
    }
  }
  return true;
}


bool ReadDeviceTrays(const query::Probe& probe, bool colours, std::vector<DeviceTray>* trays) {
  // A device that cannot report its trays reports none: its options
  // still count.
  uint32_t count = 0;
  if (PAGE_ProbeGetNumberOfInputTrayInfo(probe.device, &count) != 0) {
    return true;
  }
  // A device reports a handful of trays; more is a broken answer.
  if (count > 64) return false;
  for (uint32_t n = 0; n < count; ++n) {
    STAT_TRAY_RECORD record{};
    // The probe counts trays from 0, while the rules' tray numbers are compared with n + 1. One
    // unreadable tray fails the whole call.
    if (PAGE_ProbeGetInputTrayInfo(probe.device, static_cast<uint16_t>(n), &record) != 0) return false;
    DeviceTray tray;
    tray.number = n + 1;
    tray.first = record.feedDeclared;
    tray.second = record.crossFeedDeclared;
    // 3 when the first dimension is larger, 2 when it is smaller, 1 when both are equal: 297 by
    // 210 gives 3, 210 by 297 gives 2.
    tray.orientation = tray.first > tray.second ? 3 : tray.first < tray.second ? 2 : 1;
    tray.media = query::WidenName(record.paperType, sizeof(record.paperType));
    if (colours) tray.colour = query::WidenName(record.paperColor, sizeof(record.paperColor));
    trays->push_back(tray);
  }
  return true;
}

// Keeps the low 16 bits, in line with the declared size of 2; a larger value is cut without an
// error.
Setting Number(uint16_t featureId, uint32_t value) {
  Setting s;
  s.featureId = featureId;
  s.valueType = DMT_UINT16;
  s.size = 2;
  s.number = value & 0xFFFF;
  return s;
}

// The size is in bytes and includes the terminator: a text of four characters gives (4 + 1) * 2 =
// 10.
Setting Text(uint16_t featureId, const std::u16string& text) {
  Setting s;
  s.featureId = featureId;
  s.valueType = DMT_TEXT;
  s.text = text;
  s.size = static_cast<uint32_t>((text.size() + 1) * sizeof(char16_t));
  return s;
}

}  // namespace

namespace query {

// Appends to `settings` and does not clear it. Every failure returns before the first append, so
// on false the caller's list is unchanged. True with nothing added is possible, for example when
// the device reports no trays.
bool QueryTraySettings(const Probe& probe, DDD_MODEL* model, int32_t rowCount, const PAGE_PAPER_ROW* rows,
                       const std::vector<Setting>& options, std::vector<Setting>* settings) {
  const bool colours = DDD_HasDeviceFlag(model->mainReader, kColourFlag) != 0;
  std::vector<Paper> papers;
  std::vector<NamedCode> media, colourTable;
  std::vector<ModelTray> modelTrays;
  // The colour table is required only when the colour flag is set; a description without colours
  // would otherwise fail on its empty table.
  if (!ReadPapers(model, &papers) || !ReadNamedCodes(model, DDD_REC_DEVINFO_ITEM, 13, &media) ||
      (colours && !ReadNamedCodes(model, DDD_REC_DEVINFO_ITEM2, 11, &colourTable)) ||
      !MapModelTrays(model, options, &modelTrays)) {
    return false;
  }
  std::vector<DeviceTray> trays;
  if (!ReadDeviceTrays(probe, colours, &trays)) return false;
  // Feed sense: which way round the device's first dimension runs.
  const int32_t sense = static_cast<int32_t>(DDD_GetHeaderFieldValue(model->mainReader, 26, 4, 4));
  for (const DeviceTray& tray : trays) {
    // If several description trays map to the same device tray, the first in record order gets the
    // settings. A device tray without a partner is skipped.
    const auto modelTray = std::find_if(modelTrays.begin(), modelTrays.end(),
                                        [&](const ModelTray& t) { return t.deviceTray == tray.number; });
    uint16_t ids[6] = {};
    if (modelTray == modelTrays.end() || !UI_FeatureToStringIds(modelTray->id, ids)) continue;
    uint16_t code = 0;
    int32_t width = 0, length = 0;
    // The outputs start at 0 because the call returns no status to test.
    query::MatchTrayPaper(tray, papers, rowCount, rows, *modelTray, &code, &width, &length);
    uint16_t mediaCode = kOtherMedia;
    std::u16string mediaName;
    // The code is set again on a failed match, so the fallback holds whatever the call left in it.
    if (!query::MatchNamedCode(tray.media, media, false, &mediaCode, &mediaName)) mediaCode = kOtherMedia;
    // Equal dimensions give 2. Otherwise the sense decides: when it is 0 or more, orientation 2
    // gives 2 and orientation 3 gives 1; when it is negative, the two results swap.
    const uint32_t feed = tray.orientation == 1 ? 2 : (sense >= 0) == (tray.orientation == 2) ? 2 : 1;
    settings->push_back(Number(ids[0], code));
    settings->push_back(Number(ids[4], static_cast<uint32_t>(width)));
    settings->push_back(Number(ids[5], static_cast<uint32_t>(length)));
    settings->push_back(Number(ids[1], feed));
    settings->push_back(Number(ids[2], mediaCode));
    // Only user codes have a name setting, numbered in step with the code: media code 15 gives
    // 6401 + 15 - 13 = 6403. An empty name is not sent.
    if (mediaCode >= 13 && mediaCode <= 17 && !mediaName.empty()) {
      settings->push_back(Text(static_cast<uint16_t>(6401 + mediaCode - 13), mediaName));
    }
    if (colours) {
      uint16_t colourCode = kOtherColour;
      std::u16string colourName;
      if (!query::MatchNamedCode(tray.colour, colourTable, true, &colourCode, &colourName)) colourCode = kOtherColour;
      settings->push_back(Number(ids[3], colourCode));
      // The same scheme with its own base: colour code 12 gives 6411 + 12 - 11 = 6412.
      if (colourCode >= 11 && colourCode <= 15 && !colourName.empty()) {
        settings->push_back(Text(static_cast<uint16_t>(6411 + colourCode - 11), colourName));
      }
    }
  }
  return true;
}

}  // namespace query
