// Device capabilities of papers: the paper list of the model matched to the
// spooler's forms, the form table of the form database mode, the extents,
// the names of the paper options and the size limits of a paper record.
#include <cstring>
#include <vector>

#include "capabilities_internal.h"
#include "core/dm_rules.h"
#include "core/form_table.h"
#include "core/forms.h"
#include "core/util.h"
#include "item_lists_internal.h"
#include "win/heap.h"

namespace {

// Answers the queries for papers, their sizes and names, the smallest and largest extent, and the
// limits of a paper record. Papers first builds the form table and answers from it when the model
// then has one; otherwise it uses the paper list matched to the spooler's forms. That list is made
// in two passes, CountPapers and FillPapers, which must skip the same options, because a differing
// number makes the list fail. Extent works on the same list, while MediaReady reads option names
// straight from the model. The form table hangs on the model and is freed before Papers returns.
const LONG kFailed = CAPS_FAILED;
const DWORD kPaperFeature = 8;

// One option of feature 8 and the paper record it links to.
struct PaperOption {
  // Names and pointers taken from the two records must not be used after this object is gone,
  // since the scoped holders own the records.
  items::ScopedRecord option;
  items::ScopedRecord paper;
  WORD code = 0;

  // The casts rely on ReadPaperOption having returned true, as it is what checks both record
  // types.
  const DDD_OPTION_RECORD* Option() const { return reinterpret_cast<const DDD_OPTION_RECORD*>(option.r); }
  const DDD_PAPER_RECORD* Paper() const { return reinterpret_cast<const DDD_PAPER_RECORD*>(paper.r); }
};

// Reads option `n` (1-based) of feature 8 and its paper record; false when
// either cannot be read or the option links to no paper.
bool ReadPaperOption(DDD_MODEL* model, DWORD n, PaperOption* out) {
  DWORD type = 0;
  if (DDD_ReadFeatureOption(DDD_MODE_BRIEF, model->mainReader, model->linkedReader, kPaperFeature, n, &type,
                            &out->option.r) != DDD_OK ||
      !out->option.r)
    return false;
  // Both option types are accepted and are later read through the same DDD_OPTION_RECORD layout.
  if (type != DDD_REC_OPTION && type != DDD_REC_OPTION2) return false;
  DWORD linkedType = 0;
  if (DDD_ReadLinkedRecord(DDD_MODE_BRIEF, model->mainReader, model->linkedReader, out->option.r, &linkedType,
                           &out->paper.r) != DDD_OK ||
      !out->paper.r || linkedType != DDD_REC_PAPER)
    return false;
  // The code that the rest of the file compares is the id of the linked paper record, not the
  // option's position n.
  out->code = out->paper.r->id;
  return true;
}

// The option count of feature 8; false when its record cannot be read.
bool PaperOptionCount(DDD_MODEL* model, DWORD* count) {
  DDD_RECORD* record = nullptr;
  const BOOL ok = DDD_GetFeatureInfo(model, kPaperFeature, nullptr, count, nullptr, &record, nullptr);
  DDD_FreeFeatureInfo(&record);
  return ok != FALSE;
}

// Shared by the count pass and the fill pass, so that a newly hidden code is left out of both.
bool IsHiddenPaper(WORD code) { return code == CAPS_PAPER_HIDDEN_1 || code == CAPS_PAPER_HIDDEN_2; }

// The count pass of the paper list.
DWORD CountPapers(DDD_MODEL* model, BOOL includeUserSize) {
  DWORD options = 0;
  if (!model || !PaperOptionCount(model, &options)) return 0;
  // Starts from all options and takes away those the fill pass skips: ten options with one hidden
  // paper and an unwanted user size give 8.
  DWORD count = options;
  bool userSizeSeen = false;
  for (DWORD n = 1; n <= options; ++n) {
    PaperOption o;
    // An option that cannot be read still counts: the fill pass fails on it.
    if (!ReadPaperOption(model, n, &o)) continue;
    if (IsHiddenPaper(o.code)) {
      --count;
    } else if (!includeUserSize && !userSizeSeen && o.code == CAPS_PAPER_USER_SIZE) {
      --count;
      userSizeSeen = true;
    }
  }
  return count;
}

// The 1-based position of the form whose name equals `name` (ignoring
// case), 0 when none does.
DWORD FormOfName(const FORM_INFO_1W* forms, DWORD count, LPCWSTR name) {
  // An empty name matches nothing. Positions start at 1 so that 0 can mean no match, and with
  // equal names the first form wins.
  if (!name || !*name) return 0;
  for (DWORD i = 0; i < count; ++i)
    if (items::EqualNoCase(forms[i].pName, name)) return i + 1;
  return 0;
}

// The fill pass into at most `capacity` entries; the number filled, 0 on
// failure.
DWORD FillPapers(HANDLE printer, const void* second, DDD_MODEL* model, CAPS_PAPER_ENTRY* entries, DWORD capacity,
                 BOOL includeUserSize) {
  DWORD options = 0;
  if (!model || !PaperOptionCount(model, &options)) return 0;
  FORM_INFO_1W* forms = nullptr;
  DWORD formCount = 0;
  // Without the spooler's forms no entry can be given its form number: the
  // list fails rather than answer entries that were never filled.
  if (DM_EnumForms(printer, &forms, nullptr, &formCount) != DM_FORM_OK) return 0;
  items::ScopedBlock<FORM_INFO_1W> formBlock(forms);
  HMODULE resources = UTIL_GetResourceModule();
  // The module supplies the format text for custom papers, but its absence fails the list even
  // when the model has none.
  if (!resources) return 0;

  DWORD filled = 0;
  for (DWORD n = 1; n <= options; ++n) {
    PaperOption o;
    if (!ReadPaperOption(model, n, &o)) return 0;
    if (IsHiddenPaper(o.code)) continue;
    if (o.code == CAPS_PAPER_USER_SIZE && !includeUserSize) continue;
    // Keeps the write inside the caller's array if more options qualify than were counted.
    if (filled >= capacity) return 0;
    CAPS_PAPER_ENTRY& e = entries[filled];
    // The zeroes matter later: they end a short name and are what an entry without a readable slot
    // name keeps.
    std::memset(&e, 0, sizeof e);
    // The paper record's name serves to find the spooler form; the name shown to the caller comes
    // from the option or the custom slot.
    LPCWSTR paperName = DDD_GetRecordName(o.paper.r);

    // Custom papers take their name from the settings, and their size from a spooler form or else
    // from the settings, so this branch finishes the entry itself.
    if (DM_IsCustomPaperCode(o.code)) {
      const WORD slot = DM_CustomPaperSlotOfCode(o.code);
      if (slot == DM_CUSTOM_SLOT_NONE) return 0;
      DM_VALUE_TYPE type = 0;
      uint32_t length = 0;
      DM_VALUE_SLOT value{};
      const bool haveName = DM_GetValue(static_cast<DM_FEATURE_ID>(DM_CUSTOM_NAME_FIRST + slot), nullptr, second, &type,
                                        &length, &value) == DMR_OK &&
                            type == DMT_TEXT && value.p;
      // The empty entry still counts, otherwise the number filled would fall short of the count
      // pass and the whole list would be refused.
      if (!haveName) {
        // The slot's name cannot be had: the entry stays empty.
        ++filled;
        continue;
      }
      LPCWSTR slotName = static_cast<LPCWSTR>(value.p);
      const DWORD form = FormOfName(forms, formCount, paperName);
      if (form) {
        e.code = static_cast<WORD>(form);
        // The spooler states form sizes in thousandths of a millimetre, the entries hold tenths.
        e.width = DM_ThousandthMmToTenthMm(forms[form - 1].Size.cx);
        e.length = DM_ThousandthMmToTenthMm(forms[form - 1].Size.cy);
      } else {
        // No spooler form for the slot: the paper code and the slot's own
        // size stand for it.
        DWORD width = 0, len = 0;
        e.code = o.code;
        // A width or length that cannot be read leaves its 0 from the memset.
        if (items::ReadNumber(static_cast<DM_FEATURE_ID>(DM_CUSTOM_WIDTH_FIRST + slot), nullptr, second, &width))
          e.width = static_cast<LONG>(width);
        if (items::ReadNumber(static_cast<DM_FEATURE_ID>(DM_CUSTOM_LENGTH_FIRST + slot), nullptr, second, &len))
          e.length = static_cast<LONG>(len);
      }
      items::ScopedBlock<WCHAR> format(items::LoadText(resources, CAPS_IDS_CUSTOM_PAPER_FORMAT));
      if (format.p) {
        // Tenths become whole millimetres for the name, with the remainder dropped: a width of
        // 2159 is shown as 215.
        UTIL_FormatPositional(e.name, CAPS_PAPER_NAME_CHARS, format.p, slotName, static_cast<int>(e.width / 10),
                              static_cast<int>(e.length / 10));
      } else {
        items::CopyBounded(e.name, CAPS_PAPER_NAME_CHARS, slotName);
      }
      ++filled;
      continue;
    }

    DDD_PAIR size{};
    if (DDD_PaperGetSizeA(o.paper.r, &size) != DDD_OK) return 0;
    e.width = size.cx;
    e.length = size.cy;
    if (o.code == CAPS_PAPER_USER_SIZE) {
      WORD w = 0, l = 0;
      // The model's default size replaces the record's own only when it can be read.
      if (DDD_GetDefaultPaperSize(model, kPaperFeature, &w, &l, nullptr)) {
        e.width = w;
        e.length = l;
      }
    }
    // The option's name, as many characters as the entry holds.
    LPCWSTR optionName = o.Option()->name;
    // A name that fills all CAPS_PAPER_NAME_CHARS has no terminator, so readers of e.name must
    // stop at that length.
    for (DWORD i = 0; i < CAPS_PAPER_NAME_CHARS && optionName && optionName[i]; ++i) e.name[i] = optionName[i];
    // A paper code equal to the position of a built-in form is kept: code 9 stays 9 when forms[8]
    // is built in. The test for at least 1 comes first because code 0 would index before the
    // array. Other papers, apart from the user size, get the position of the form with their name,
    // or 0 without one.
    if (o.code >= 1 && o.code <= formCount && (forms[o.code - 1].Flags & FORM_BUILTIN))
      e.code = o.code;
    else if (o.code == CAPS_PAPER_USER_SIZE)
      e.code = CAPS_PAPER_USER_SIZE;
    else
      e.code = static_cast<WORD>(FormOfName(forms, formCount, paperName));
    ++filled;
  }
  return filled;
}

// The paper list in a new array; its count in *count. NULL on failure or
// for an empty list.
CAPS_PAPER_ENTRY* NewPaperList(HANDLE printer, const void* devmode, const void* second, DDD_MODEL* model,
                               BOOL includeUserSize, DWORD* count) {
  *count = CAPS_BuildPaperList(printer, devmode, second, model, nullptr, includeUserSize);
  if (*count == 0) return nullptr;
  CAPS_PAPER_ENTRY* entries = static_cast<CAPS_PAPER_ENTRY*>(items::Alloc(*count * sizeof(CAPS_PAPER_ENTRY)));
  if (!entries) return nullptr;
  // A fill that failed or came up short frees the array, so no partly filled list reaches the
  // callers. On success the caller owns it.
  if (FillPapers(printer, second, model, entries, *count, includeUserSize) != *count) {
    items::Free(entries);
    return nullptr;
  }
  return entries;
}

// The caller's user-defined size when the query device mode asks for it
// and it lies within the limits of the custom size record.
bool CallerUserSize(DDD_MODEL* model, const void* devmode, LONG* width, LONG* length) {
  // Needs feature 8 of the device mode to be the user size. The two outputs are written only on
  // success, so a false answer leaves the caller's values alone.
  if (static_cast<SHORT>(CAPS_GetValue16(devmode, 8)) != CAPS_PAPER_USER_SIZE) return false;
  // Feature 10 is the width and feature 9 the length. Both are read as signed 16-bit numbers, so a
  // stored 40000 arrives as -25536.
  const LONG w = static_cast<SHORT>(CAPS_GetValue16(devmode, 10));
  const LONG l = static_cast<SHORT>(CAPS_GetValue16(devmode, 9));
  LONG minW = 0, minL = 0, maxW = 0, maxL = 0;
  if (!DDD_GetPaperSizeLimits(model, CAPS_USER_SIZE_LIMITS_PAPER, &minW, &minL, &maxW, &maxL)) return false;
  // The limits themselves are allowed, and both directions must fit.
  if (w < minW || w > maxW || l < minL || l > maxL) return false;
  *width = w;
  *length = l;
  return true;
}

// The form table's answer (form database mode).
LONG PapersFromFormTable(WORD capability, void* output, const void* devmode, DDD_MODEL* model, BOOL includeUser) {
  DWORD count = 0;
  // The user form is counted by the same choice that POL_ListForms gets below, so that the count
  // and the list describe the same forms.
  if (POL_GetFormCount(model, &count, includeUser ? POL_COUNT_ALL : POL_COUNT_ALL_BUT_USER) != POL_OK || count == 0)
    return kFailed;
  if (!output) return static_cast<LONG>(count);
  int kind = POL_RESULT_NAME;
  if (capability == DC_PAPERS) kind = POL_RESULT_FORM_NUMBER;
  if (capability == DC_PAPERSIZE) kind = POL_RESULT_SIZE;
  void* array = nullptr;
  DWORD bytes = 0;
  LONG position = -1;
  if (POL_ListForms(model, kind, &array, &bytes, includeUser, &position) != POL_OK) return kFailed;
  items::ScopedBlock<void> held(array);
  const DWORD element = POL_FormResultSize(kind);
  // An element size of 0 would make the division below fail.
  if (element == 0 || !array) return kFailed;
  // The caller's buffer holds what the count query answered.
  const DWORD elements = bytes / element < count ? bytes / element : count;
  std::memcpy(output, array, static_cast<size_t>(elements) * element);
  // The position keeps its initial -1 when the table reports no user form, and it may also lie
  // beyond the elements copied.
  const bool userPresent = position >= 0 && static_cast<DWORD>(position) < elements;
  // The user form is reported under the fixed user size code in place of the number copied from
  // the table.
  if (capability == DC_PAPERS && userPresent) static_cast<WORD*>(output)[position] = CAPS_PAPER_USER_SIZE;
  if (capability == DC_PAPERSIZE && userPresent) {
    LONG w = 0, l = 0;
    // The table's size for the user form stays in place when the caller's size is absent or out of
    // limits.
    if (CallerUserSize(model, devmode, &w, &l)) {
      POL_FORM_SIZE* sizes = static_cast<POL_FORM_SIZE*>(output);
      sizes[position].width = w;
      sizes[position].height = l;
    }
  }
  return static_cast<LONG>(elements);
}

// The paper list's answer.
LONG PapersFromList(HANDLE printer, WORD capability, void* output, const void* devmode, const void* second,
                    DDD_MODEL* model, BOOL includeUser) {
  const DWORD count = CAPS_BuildPaperList(printer, devmode, second, model, nullptr, includeUser);
  if (count == 0) return kFailed;
  if (!output) return static_cast<LONG>(count);
  DWORD filled = 0;
  items::ScopedBlock<CAPS_PAPER_ENTRY> list(NewPaperList(printer, devmode, second, model, includeUser, &filled));
  if (!list.p || filled != count) return kFailed;
  LONG userW = 0, userL = 0;
  // The device mode is consulted only for sizes; the other capabilities do not carry one.
  const bool callerSize = capability == DC_PAPERSIZE && CallerUserSize(model, devmode, &userW, &userL);
  for (DWORD i = 0; i < count; ++i) {
    const CAPS_PAPER_ENTRY& e = list.p[i];
    switch (capability) {
      case DC_PAPERS:
        static_cast<WORD*>(output)[i] = e.code;
        break;
      case DC_PAPERSIZE: {
        POINT* sizes = static_cast<POINT*>(output);
        const bool user = callerSize && e.code == CAPS_PAPER_USER_SIZE;
        sizes[i].x = user ? userW : e.width;
        sizes[i].y = user ? userL : e.length;
        break;
      }
      default:
        // The whole cell is copied, zero padding included, because a name of full length carries
        // no terminator to stop at.
        std::memcpy(static_cast<WCHAR*>(output) + static_cast<size_t>(i) * CAPS_PAPER_NAME_CHARS, e.name,
                    sizeof e.name);
        break;
    }
  }
  return static_cast<LONG>(count);
}

}  // namespace

namespace caps {

LONG Papers(HANDLE printer, WORD capability, void* output, WORD, void* devmode, void* second, DDD_MODEL* model) {
  if (!model || !devmode || !second) return kFailed;
  // Setting 5200 decides whether the user size appears, and the same choice goes to both ways of
  // answering.
  const BOOL includeUser = DM_GetValue5200(devmode, second) != 0;
  // A failed build may leave part of a table on the model, so it is released here as well.
  if (POL_BuildFormTable(printer, model, second) != POL_OK) {
    POL_FreeFormTable(model);
    return kFailed;
  }
  LONG answer = kFailed;
  // A successful build need not leave a table; without one the spooler's forms are used.
  if (POL_HasFormTable(model))
    answer = PapersFromFormTable(capability, output, devmode, model, includeUser);
  else
    answer = PapersFromList(printer, capability, output, devmode, second, model, includeUser);
  POL_FreeFormTable(model);
  return answer;
}

LONG Extent(HANDLE printer, WORD capability, void*, WORD, void* devmode, void* second, DDD_MODEL* model) {
  DWORD count = 0;
  // The user size is left out, so it does not influence the extents.
  items::ScopedBlock<CAPS_PAPER_ENTRY> list(NewPaperList(printer, devmode, second, model, FALSE, &count));
  if (!list.p || count == 0) return kFailed;
  LONG width = list.p[0].width, length = list.p[0].length;
  for (DWORD i = 1; i < count; ++i) {
    const CAPS_PAPER_ENTRY& e = list.p[i];
    // Width and length are compared separately, so the answer need not be a real paper: 1000 x
    // 3000 and 2000 x 1500 give a minimum of 1000 x 1500. Any capability other than DC_MINEXTENT
    // gets the maximum.
    if (capability == DC_MINEXTENT) {
      if (e.width < width) width = e.width;
      if (e.length < length) length = e.length;
    } else {
      if (e.width > width) width = e.width;
      if (e.length > length) length = e.length;
    }
  }
  // The length goes into the high word and the width into the low word, each cut to 16 bits: 2100
  // x 2970 gives 0x0B9A0834.
  return static_cast<LONG>((static_cast<DWORD>(length & 0xFFFF) << 16) | static_cast<DWORD>(width & 0xFFFF));
}

LONG MediaReady(HANDLE, WORD, void* output, WORD, void*, void*, DDD_MODEL* model) {
  DWORD options = 0;
  // The raw option count is used, so unlike the paper list this answer includes the hidden papers
  // and the user size.
  if (!model || !PaperOptionCount(model, &options)) return kFailed;
  if (!output) return static_cast<LONG>(options);
  WCHAR* names = static_cast<WCHAR*>(output);
  DWORD recordId = 0;
  const DWORD recordType = DDD_RecordTypeOfFeature(kPaperFeature, nullptr, &recordId);
  for (DWORD n = 1; n <= options; ++n) {
    LPWSTR name = nullptr;
    if (DDD_ReadRecordNameById(model->mainReader, model->linkedReader, recordType, recordId, n, &name) != DDD_OK ||
        !name) {
      items::Free(name);
      return kFailed;
    }
    WCHAR* element = names + static_cast<size_t>(n - 1) * CAPS_PAPER_NAME_CHARS;
    // Clearing the cell first ends a short name; a name of CAPS_PAPER_NAME_CHARS or more fills it
    // without a terminator.
    std::memset(element, 0, CAPS_PAPER_NAME_CHARS * sizeof(WCHAR));
    for (DWORD i = 0; i < CAPS_PAPER_NAME_CHARS && name[i]; ++i) element[i] = name[i];
    items::Free(name);
  }
  return static_cast<LONG>(options);
}

}  // namespace caps

extern "C" {

DWORD CAPS_BuildPaperList(HANDLE printer, const void* devmode, const void* second, DDD_MODEL* model,
                          CAPS_PAPER_ENTRY* entries, BOOL includeUserSize) {
  (void)devmode;
  const DWORD count = CountPapers(model, includeUserSize);
  // A null array asks for the count alone. Otherwise the array must have room for that count,
  // which no parameter confirms.
  if (!entries || count == 0) return count;
  return FillPapers(printer, second, model, entries, count, includeUserSize) == count ? count : 0;
}

BOOL DDD_GetPaperSizeLimits(DDD_MODEL* model, WORD paperCode, LONG* minWidth, LONG* minLength, LONG* maxWidth,
                            LONG* maxLength) {
  if (!model || !model->mainReader) return FALSE;
  items::ScopedRecord paper;
  // The record is looked up directly by its paper code, without going through the options of
  // feature 8.
  if (DDD_ReadRecord(DDD_MODE_BRIEF, model->mainReader, model->linkedReader, DDD_REC_PAPER, paperCode, 0, &paper.r) !=
          DDD_OK ||
      !paper.r)
    return FALSE;
  DDD_PAIR smallest{}, largest{}, margins1{}, margins2{};
  if (DDD_PaperGetArea3A(paper.r, &smallest) != DDD_OK || DDD_PaperGetArea3B(paper.r, &largest) != DDD_OK ||
      DDD_PaperGetArea2(paper.r, &margins1, &margins2) != DDD_OK)
    return FALSE;
  // The two areas are taken as lying inside the margins, so both margins are added to get paper
  // sizes: a smallest width of 900 with margins of 50 and 50 gives 1000.
  const LONG addW = static_cast<LONG>(margins1.cx) + margins2.cx;
  const LONG addL = static_cast<LONG>(margins1.cy) + margins2.cy;
  // Each limit is optional, and none is written unless all the reads above succeeded.
  if (minWidth) *minWidth = smallest.cx + addW;
  if (minLength) *minLength = smallest.cy + addL;
  if (maxWidth) *maxWidth = largest.cx + addW;
  if (maxLength) *maxLength = largest.cy + addL;
  return TRUE;
}

}  // extern "C"
