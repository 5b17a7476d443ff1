// Paper fit tests of the constraint evaluation: the size-limit and the tray
// and bin conditions, and the re-checks of a fired record by its paper-fit
// kind.
#include "constraints_internal.h"
#include "core/dm_rules.h"
#include "core/paper_constraints.h"

namespace cst {

namespace {

// Which paper of the context a kind fits, and into which list.
enum class KindPaper { kPaperCode, kPaper2, kPaper3 };
enum class KindList { kTray, kOutputBin, kSelection, kFixed4, kFixed264, kSelection4 };
enum class KindApplies { kAlways, kBinCheck, kFourthCheck };

struct KindRow {
  WORD kind;
  KindPaper paper;
  WORD listType;
  KindList list;
  KindApplies applies;
  WORD mask;
  WORD related[4];  // ended by 0
};

constexpr KindRow kKinds[] = {
    {CST_KIND_TRAY, KindPaper::kPaperCode, DDD_REC_LIST5, KindList::kTray, KindApplies::kAlways, 0x0F,
     {262, 8, 265, 13}},
    {CST_KIND_BIN, KindPaper::kPaperCode, DDD_REC_LIST5, KindList::kOutputBin, KindApplies::kBinCheck, 0x13,
     {262, 8, 389, 0}},
    {CST_KIND_SELECTION, KindPaper::kPaperCode, DDD_REC_LIST6, KindList::kSelection, KindApplies::kAlways, 0x23,
     {262, 8, 266, 0}},
    {CST_KIND_PAPER2_LIST4, KindPaper::kPaper2, DDD_REC_LIST5, KindList::kFixed4, KindApplies::kAlways, 0x40,
     {410, 0, 0, 0}},
    {CST_KIND_PAPER3_LIST264, KindPaper::kPaper3, DDD_REC_LIST5, KindList::kFixed264, KindApplies::kAlways, 0x80,
     {411, 0, 0, 0}},
    {CST_KIND_PAPER3_SELECTION, KindPaper::kPaper3, DDD_REC_LIST6, KindList::kSelection, KindApplies::kAlways,
     0xA0, {411, 266, 0, 0}},
    {CST_KIND_PAPER2_SELECTION, KindPaper::kPaper2, DDD_REC_LIST6, KindList::kSelection, KindApplies::kAlways,
     0x60, {410, 266, 0, 0}},
    {CST_KIND_FOURTH, KindPaper::kPaperCode, DDD_REC_LIST5, KindList::kSelection4, KindApplies::kFourthCheck,
     0x803, {262, 8, 333, 0}},
};

// The fixed lists of kinds 0x1400 and 0x1800, and the features that may
// hold them (each with its reason bit).
constexpr WORD kList4 = 4;
constexpr WORD kList264 = 264;
struct ListHolder {
  DM_FEATURE_ID feature;
  WORD bit;
};
constexpr ListHolder kListHolders[] = {
    {407, CST_PAPER_BIT_407},
    {408, CST_PAPER_BIT_408},
    {409, CST_PAPER_BIT_409},
};

const KindRow* FindKind(WORD kind) {
  for (const KindRow& row : kKinds) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

WORD PaperOf(const KindRow& row, const CST_PAPER_CONTEXT& paper) {
  switch (row.paper) {
    case KindPaper::kPaper2:
      return paper.paper2;
    case KindPaper::kPaper3:
      return paper.paper3;
    default:
      return paper.paperCode;
  }
}

WORD ListIdOf(const KindRow& row, const CST_PAPER_CONTEXT& paper) {
  switch (row.list) {
    case KindList::kTray:
      return paper.tray;
    case KindList::kOutputBin:
      return paper.outputBin;
    case KindList::kSelection:
      return paper.selection;
    case KindList::kFixed4:
      return kList4;
    case KindList::kFixed264:
      return kList264;
    case KindList::kSelection4:
      return paper.selection4;
  }
  return 0;
}

bool Applies(const KindRow& row, const CST_PAPER_CONTEXT& paper) {
  switch (row.applies) {
    case KindApplies::kBinCheck:
      return paper.binCheck != 0;
    case KindApplies::kFourthCheck:
      return paper.check4 != 0;
    default:
      return true;
  }
}

bool Within(LONG value, LONG low, LONG high) { return value >= low && value <= high; }

struct Bounds {
  LONG minWidth = 0;
  LONG minLength = 0;
  LONG maxWidth = 0;
  LONG maxLength = 0;
  bool Upright(LONG w, LONG l) const { return Within(w, minWidth, maxWidth) && Within(l, minLength, maxLength); }
  bool Turned(LONG w, LONG l) const { return Within(l, minWidth, maxWidth) && Within(w, minLength, maxLength); }
};

// The bounds of a list: 0 found, 7 the list takes no custom sizes, 1 error.
WORD ListBounds(DDD_MODEL* model, WORD listType, WORD listId, Bounds* b) {
  return CST_GetCustomSizeLimits(model, listType, listId, &b->minWidth, &b->minLength, &b->maxWidth,
                                 &b->maxLength);
}

}  // namespace

}  // namespace cst

using namespace cst;

extern "C" {

WORD CST_TestSizeLimits(const CST_CONTEXT* context, const CST_CHANGE* change, WORD sizeId, WORD* reasons,
                        BYTE op) {
  if (!context || !context->model || !reasons) return 1;
  *reasons = 0;
  WORD bit = 0;
  WORD paperCode = 0;
  int64_t n = 0;
  if (op == CST_OP_SIZE_262) {
    if (!ReadNumberOrChange(context, change, 262, &n)) return 1;
    paperCode = static_cast<WORD>(n);
    if (paperCode == CST_PAPER_AS_FEATURE_8) {
      if (!ReadNumberOrChange(context, change, 8, &n)) return 1;
      paperCode = static_cast<WORD>(n);
      if (!DM_IsUserPaperCode(paperCode)) return CST_TEST_FAILS;
    } else if (!DM_IsCustomPaperCode(paperCode)) {
      return CST_TEST_FAILS;
    }
    bit = CST_PAPER_BIT_262;
  } else if (op == CST_OP_SIZE_8) {
    if (!ReadNumberOrChange(context, change, 8, &n)) return 1;
    paperCode = static_cast<WORD>(n);
    if (!DM_IsUserPaperCode(paperCode)) return CST_TEST_FAILS;
    bit = CST_PAPER_BIT_8;
  } else {
    return 1;
  }
  LONG width = 0;
  LONG length = 0;
  if (!CST_GetPaperSize(context, paperCode, &width, &length)) return 1;
  DDD_PAIR smallest{};
  DDD_PAIR largest{};
  if (DDD_ReadSizeRef(context->model->mainReader, context->model->linkedReader, sizeId, &smallest, &largest) !=
      DDD_OK)
    return 1;
  if (Within(width, smallest.cx, largest.cx) && Within(length, smallest.cy, largest.cy)) return CST_TEST_FAILS;
  *reasons = bit;
  return CST_TEST_HOLDS;
}

WORD CST_TestTrayFit(const CST_CONTEXT* context, const CST_CHANGE* change, const DDD_ITEM* condition,
                     WORD* reasons) {
  if (!context || !context->model || !condition || !reasons) return 1;
  *reasons = 0;
  CST_PAPER_CONTEXT paper{};
  WORD bits = 0;
  if (!CST_GetPaperContext(context, change, &paper, &bits)) return 1;
  if (!DM_IsUserPaperCode(paper.paperCode)) return CST_TEST_FAILS;
  LONG width = 0;
  LONG length = 0;
  if (!CST_GetPaperSize(context, paper.paperCode, &width, &length)) return 1;
  Bounds b;
  switch (condition->code) {
    case CST_OP_TRAY:
    case CST_OP_TRAY_UPRIGHT:
    case CST_OP_TRAY_TURNED:
    case CST_OP_TRAY_EITHER: {
      const WORD found = ListBounds(context->model, DDD_REC_LIST5, paper.tray, &b);
      if (found == CST_LIMITS_ERROR) return 1;
      bool fits = false;
      if (found == CST_LIMITS_FOUND) {
        if (condition->code == CST_OP_TRAY_TURNED) {
          fits = b.Turned(width, length);
        } else if (condition->code == CST_OP_TRAY_EITHER) {
          fits = b.Upright(width, length) || b.Turned(width, length);
        } else {
          fits = b.Upright(width, length);
        }
      }
      if (fits) return CST_TEST_FAILS;
      *reasons = bits & 0x0F;
      return CST_TEST_HOLDS;
    }
    case CST_OP_BIN: {
      const WORD found = ListBounds(context->model, DDD_REC_LIST5, paper.outputBin, &b);
      if (found == CST_LIMITS_ERROR) return 1;
      if (found == CST_LIMITS_FOUND && b.Upright(width, length)) return CST_TEST_FAILS;
      const WORD r = bits & 0x13;
      if (r == 0) return CST_TEST_FAILS;
      *reasons = r;
      return CST_TEST_HOLDS;
    }
    default:
      return 1;
  }
}

WORD CST_CheckKindFit(int mode, const CST_CONTEXT* context, const CST_CHANGE* change, const DDD_RECORD* constraint,
                      VALUE_SET* set, const DDD_RECORD* featureRecord, WORD** outList, WORD* count,
                      WORD* reasons) {
  (void)featureRecord;
  (void)outList;
  (void)count;
  if (!context || !context->model || !constraint || constraint->type < DDD_REC_CONSTRAINT1 ||
      constraint->type > DDD_REC_CONSTRAINT2)
    return 2;
  WORD scratch = 0;
  WORD* bitsOut = reasons ? reasons : (set ? &set->reasons : &scratch);
  const WORD flags = reinterpret_cast<const DDD_CONSTRAINT_RECORD*>(constraint)->actionFlags;
  if (!PassesModeFilter(mode, flags)) return 0;
  const KindRow* row = FindKind(flags & CST_FLAGS_KIND_MASK);
  CST_PAPER_CONTEXT paper{};
  WORD bits = 0;
  const bool contextRead = CST_GetPaperContext(context, change, &paper, &bits) != 0;
  auto noConflict = [&]() -> WORD {
    if (set) set->reasons = 0;
    *bitsOut = 0;
    return 0;
  };
  if (!row) return noConflict();
  if (!contextRead) return 2;
  if (!Applies(*row, paper)) return noConflict();

  const WORD paperCode = PaperOf(*row, paper);
  const WORD listId = ListIdOf(*row, paper);
  LONG width = 0;
  LONG length = 0;
  if (!CST_GetPaperSize(context, paperCode, &width, &length)) return 2;
  Bounds b;
  const WORD found = ListBounds(context->model, row->listType, listId, &b);
  if (found == CST_LIMITS_ERROR) return 2;
  if (found == CST_LIMITS_FOUND && b.Upright(width, length)) return noConflict();

  WORD add = bits & row->mask;
  if (row->list == KindList::kFixed4 || row->list == KindList::kFixed264) {
    for (const ListHolder& holder : kListHolders) {
      int64_t held = 0;
      if (!ReadNumber(context, holder.feature, &held)) return 2;
      if (held == listId) add |= holder.bit;
    }
  }
  *bitsOut |= add;
  return 1;
}

WORD CST_CheckPaperRecordFit(int mode, const CST_CONTEXT* context, const CST_CHANGE* change,
                             const DDD_RECORD* constraint) {
  if (!context || !context->model || !constraint || constraint->type < DDD_REC_CONSTRAINT1 ||
      constraint->type > DDD_REC_CONSTRAINT2)
    return 2;
  const WORD flags = reinterpret_cast<const DDD_CONSTRAINT_RECORD*>(constraint)->actionFlags;
  if (!PassesModeFilter(mode, flags)) return 0;
  CST_PAPER_CONTEXT paper{};
  WORD bits = 0;
  if (!CST_GetPaperContext(context, change, &paper, &bits)) return 2;
  if (!DM_IsUserPaperCode(paper.paperCode)) return 0;
  LONG width = 0;
  LONG length = 0;
  if (!CST_GetPaperSize(context, paper.paperCode, &width, &length)) return 2;
  DDD_RECORD* record = nullptr;
  if (DDD_ReadRecord(DDD_MODE_BRIEF, context->model->mainReader, context->model->linkedReader, DDD_REC_PAPER,
                     paper.paperCode, 0, &record) != DDD_OK)
    return 0;  // no paper record: no bounds to test against
  WORD result = 0;
  if (record->type == DDD_REC_PAPER) {
    const DDD_PAPER_RECORD* p = reinterpret_cast<const DDD_PAPER_RECORD*>(record);
    // A paper record without its size pair states no bounds.
    if (p->slot1.hdr.id != 0) {
      const bool inside = Within(width, p->slot1.first.cx, p->slot1.second.cx) &&
                          Within(length, p->slot1.first.cy, p->slot1.second.cy);
      result = inside ? 0 : 1;
    }
  }
  DDD_FreeRecord(&record, -1);
  return result;
}

CST_STATUS CST_AddKindFeatures(WORD kind, VALUE_SET* set) {
  if (!set) return CST_ERR_ARGUMENT;
  const KindRow* row = FindKind(kind);
  if (!row) return CST_OK;
  for (WORD id : row->related) {
    if (id == 0) break;
    const CST_STATUS s = CST_ListAdd(id, CST_ROOM_RELATED, &set->ids3, &set->count3);
    if (s != CST_OK) return s;
  }
  return CST_OK;
}

}  // extern "C"
