// Paper settings and sizes for the paper tests of the constraint
// evaluation: the paper context, the size of a paper code, the custom size
// bounds of a tray or bin list, the printable area and the size-limit test
// of the job header.
#include <cstring>

#include "constraints_internal.h"
#include "core/dm_rules.h"
#include "core/forms.h"
#include "core/paper_constraints.h"

namespace cst {

namespace {

// Feature IDs of the paper context.
enum : DM_FEATURE_ID {
  kPaperSize = 8,
  kDefaultSource = 13,
  kOutputPaper = 262,
  kTray = 265,
  kSelection = 266,
  kFourthCheck = 332,
  kFourthSelection = 333,
  kOutputBin = 389,
  kPaper2 = 410,
  kPaper3 = 411,
  kBinCheck = 1313,
};

// Device flag that keeps the tray on feature 265 when it holds 258.
constexpr DWORD kFlagTrayIs265 = DDD_DEVICE_FLAG(4);

bool ReadWord(const CST_CONTEXT* context, const CST_CHANGE* change, DM_FEATURE_ID id, WORD* out) {
  int64_t n = 0;
  if (!ReadNumberOrChange(context, change, id, &n)) return false;
  *out = static_cast<WORD>(n);
  return true;
}

bool ReadDword(const CST_CONTEXT* context, const CST_CHANGE* change, DM_FEATURE_ID id, DWORD* out) {
  int64_t n = 0;
  if (!ReadNumberOrChange(context, change, id, &n)) return false;
  *out = static_cast<DWORD>(n);
  return true;
}

// Reads a paper record (type 10) of that code.
DDD_PAPER_RECORD* ReadPaper(DDD_MODEL* model, WORD paperCode) {
  if (!model) return nullptr;
  DDD_RECORD* record = nullptr;
  if (DDD_ReadRecord(DDD_MODE_BRIEF, model->mainReader, model->linkedReader, DDD_REC_PAPER, paperCode, 0,
                     &record) != DDD_OK)
    return nullptr;
  if (record->type != DDD_REC_PAPER) {
    DDD_FreeRecord(&record, -1);
    return nullptr;
  }
  return reinterpret_cast<DDD_PAPER_RECORD*>(record);
}

void FreePaper(DDD_PAPER_RECORD* paper) {
  DDD_RECORD* record = reinterpret_cast<DDD_RECORD*>(paper);
  DDD_FreeRecord(&record, -1);
}

LONG Clamp(LONG value, LONG low, LONG high) {
  if (value > high) value = high;
  if (value < low) value = low;
  return value;
}

}  // namespace

}  // namespace cst

using namespace cst;

extern "C" {

int CST_GetPaperContext(const CST_CONTEXT* context, const CST_CHANGE* change, CST_PAPER_CONTEXT* paper,
                        WORD* bits) {
  if (!context || !paper || !bits) return 0;
  *paper = CST_PAPER_CONTEXT{};
  *bits = 0;
  if (!ReadWord(context, change, kOutputPaper, &paper->paperCode)) return 0;
  *bits |= CST_PAPER_BIT_262;
  if (paper->paperCode == CST_PAPER_AS_FEATURE_8) {
    if (!ReadWord(context, change, kPaperSize, &paper->paperCode)) return 0;
    *bits |= CST_PAPER_BIT_8;
  }
  if (!ReadWord(context, change, kTray, &paper->tray)) return 0;
  *bits |= CST_PAPER_BIT_265;
  if (paper->tray == CST_TRAY_FORM_SOURCE &&
      !(context->model && DDD_HasDeviceFlag(context->model->mainReader, kFlagTrayIs265))) {
    if (!ReadWord(context, change, kDefaultSource, &paper->tray)) return 0;
    *bits |= CST_PAPER_BIT_13;
  }
  if (!ReadWord(context, change, kSelection, &paper->selection)) return 0;
  *bits |= CST_PAPER_BIT_266;
  if (!ReadWord(context, change, kOutputBin, &paper->outputBin)) return 0;
  *bits |= CST_PAPER_BIT_389;
  if (!ReadDword(context, change, kBinCheck, &paper->binCheck)) return 0;
  if (!ReadWord(context, change, kPaper2, &paper->paper2)) return 0;
  *bits |= CST_PAPER_BIT_410;
  if (!ReadWord(context, change, kPaper3, &paper->paper3)) return 0;
  *bits |= CST_PAPER_BIT_411;
  if (!ReadWord(context, change, kFourthSelection, &paper->selection4)) return 0;
  *bits |= CST_PAPER_BIT_333;
  if (!ReadDword(context, change, kFourthCheck, &paper->check4)) return 0;
  return 1;
}

int CST_GetCustomSlotSize(const CST_CONTEXT* context, WORD paperCode, LONG* width, LONG* length) {
  if (!context || !width || !length) return 0;
  const WORD slot = DM_CustomPaperSlotOfCode(paperCode);
  if (slot == DM_CUSTOM_SLOT_NONE) return 0;
  int64_t w = 0;
  int64_t l = 0;
  if (!ReadNumber(context, static_cast<DM_FEATURE_ID>(DM_CUSTOM_WIDTH_FIRST + slot), &w) ||
      !ReadNumber(context, static_cast<DM_FEATURE_ID>(DM_CUSTOM_LENGTH_FIRST + slot), &l))
    return 0;
  *width = static_cast<LONG>(w);
  *length = static_cast<LONG>(l);
  return 1;
}

BOOL CST_GetPaperSize(const CST_CONTEXT* context, WORD paperCode, LONG* width, LONG* length) {
  if (!context || !width || !length) return FALSE;
  if (DM_IsCustomPaperCode(paperCode)) return CST_GetCustomSlotSize(context, paperCode, width, length) ? TRUE : FALSE;
  if (paperCode == CST_PAPER_USER) {
    DWORD w = 0;
    DWORD l = 0;
    if (!DM_GetCustomSize(context->devmode, context->second, &w, &l)) return FALSE;
    *width = static_cast<LONG>(w);
    *length = static_cast<LONG>(l);
    return TRUE;
  }
  DDD_PAPER_RECORD* paper = ReadPaper(context->model, paperCode);
  if (!paper) return FALSE;
  *width = paper->slot1.first.cx;
  *length = paper->slot1.first.cy;
  FreePaper(paper);
  return TRUE;
}

WORD CST_GetCustomSizeLimits(DDD_MODEL* model, WORD listType, WORD listId, LONG* minWidth, LONG* minLength,
                             LONG* maxWidth, LONG* maxLength) {
  if (!model || (listType != DDD_REC_LIST5 && listType != DDD_REC_LIST6) || !minWidth || !minLength ||
      !maxWidth || !maxLength)
    return CST_LIMITS_ERROR;
  DDD_RECORD* record = nullptr;
  if (DDD_ReadRecord(DDD_MODE_BRIEF, model->mainReader, model->linkedReader, listType, listId, 0, &record) !=
      DDD_OK)
    return CST_LIMITS_ERROR;
  WORD result = CST_LIMITS_ERROR;
  if (record->type == listType) {
    const DDD_LIST_RECORD* list = reinterpret_cast<const DDD_LIST_RECORD*>(record);
    result = CST_LIMITS_NO_CUSTOM;
    for (WORD i = 0; i < list->codes.count; ++i) {
      if (list->codes.items[i] == CST_PAPER_CUSTOM_FIRST) {
        *minWidth = list->sizes.first.cx;
        *minLength = list->sizes.first.cy;
        *maxWidth = list->sizes.second.cx;
        *maxLength = list->sizes.second.cy;
        result = CST_LIMITS_FOUND;
        break;
      }
    }
  }
  DDD_FreeRecord(&record, -1);
  return result;
}

WORD CST_GetPrintableArea(const CST_CONTEXT* context, WORD paperCode, LONG* width, LONG* length) {
  if (!context || !width || !length) return 1;
  DDD_PAPER_RECORD* paper = ReadPaper(context->model, paperCode);
  if (!paper) return 1;
  WORD result = 0;
  if (DM_IsUserPaperCode(paperCode)) {
    LONG w = 0;
    LONG l = 0;
    if (!CST_GetPaperSize(context, paperCode, &w, &l)) {
      result = 1;
    } else {
      // Margins wider than the paper leave no printable area before the
      // smallest area of the paper record applies.
      w -= static_cast<LONG>(paper->slot2.first.cx) + paper->slot2.second.cx;
      l -= static_cast<LONG>(paper->slot2.first.cy) + paper->slot2.second.cy;
      if (w < 0) w = 0;
      if (l < 0) l = 0;
      *width = Clamp(w, paper->slot3.first.cx, paper->slot3.second.cx);
      *length = Clamp(l, paper->slot3.first.cy, paper->slot3.second.cy);
    }
  } else {
    *width = paper->slot3.first.cx;
    *length = paper->slot3.first.cy;
  }
  FreePaper(paper);
  return result;
}

WORD CST_PaperExceedsLimits(HANDLE printer, const CST_CONTEXT* context, const DDD_ITEM* condition) {
  if (!context || !context->model || !condition || condition->code != CST_OP_SIZE_262) return 2;
  int64_t code = 0;
  if (!ReadNumber(context, kOutputPaper, &code)) return 2;
  WORD paperCode = static_cast<WORD>(code);
  if (paperCode == CST_PAPER_AS_FEATURE_8) {
    int64_t form = 0;
    WORD modelCode = 0;
    if (!ReadNumber(context, kPaperSize, &form) ||
        DM_FormToPaperCode(printer, context->devmode, context->second, static_cast<DWORD>(form & 0xFFFF),
                           &modelCode) != 1)
      return 0;
    paperCode = modelCode;
  }
  if (!DM_IsUserPaperCode(paperCode)) return 0;

  // The size range named by the item's feature or option record.
  ResolvedValue values;
  const void* key = nullptr;
  DM_VALUE_SLOT element{};
  DM_VALUE_SLOT keySlot{};
  if (values.Resolve(context->model->mainReader, *condition) && values.count() > 0 &&
      ElementSlot(values.value(), 0, &element)) {
    if (values.value().type == DDD_VT_TEXT) {
      key = element.p;
    } else {
      const uint32_t low = static_cast<uint32_t>(SlotNumber(values.value().type, element));
      std::memcpy(keySlot.b, &low, 4);
      key = keySlot.b;
    }
  }
  DWORD type = 0;
  DDD_RECORD* record = nullptr;
  if (DDD_ReadFeatureRecord(DDD_MODE_FULL, context->model->mainReader, context->model->linkedReader,
                            condition->featureId, key, &type, &record) != DDD_OK)
    return 2;
  WORD sizeId = 0;
  switch (record->type) {
    case DDD_REC_FEATURE2:
    case DDD_REC_FEATURE:
      sizeId = reinterpret_cast<const DDD_FEATURE_RECORD*>(record)->sizeRange;
      break;
    case DDD_REC_OPTION2:
    case DDD_REC_OPTION:
      sizeId = reinterpret_cast<const DDD_OPTION_RECORD*>(record)->sizeRange;
      break;
    default:
      break;
  }
  DDD_FreeRecord(&record, -1);
  if (sizeId == 0) return 2;

  LONG width = 0;
  LONG length = 0;
  if (!CST_GetPaperSize(context, paperCode, &width, &length)) return 2;
  DDD_PAIR smallest{};
  DDD_PAIR largest{};
  if (DDD_ReadSizeRef(context->model->mainReader, context->model->linkedReader, sizeId, &smallest, &largest) !=
      DDD_OK)
    return 0;
  const bool inside = width >= smallest.cx && width <= largest.cx && length >= smallest.cy && length <= largest.cy;
  return inside ? 0 : 1;
}

}  // extern "C"
