// Building and releasing the form table of the form database mode.
#include <algorithm>
#include <cstring>

#include "core/admin_settings.h"
#include "core/form_table.h"
#include "core/dm_rules.h"
#include "core/forms.h"
#include "core/util.h"
#include "core/value_access.h"
#include "forms_internal.h"

using namespace forms;

namespace {

// Header field 41 holds one element, the capacity of the form table. No
// other element of the field exists, and nothing behind it is read.
constexpr DWORD kFieldCapacity = 41;
constexpr DWORD kCapacityElement = 0;
constexpr DWORD kCapacityBytes = 2;
constexpr DM_FEATURE_ID kFeatureFormDb = 5201;
constexpr DWORD kFeaturePaper = 8;

// Sizes the device can take, in thousandths of a millimetre (bounds included).
struct Limits {
  LONG minWidth;
  LONG minHeight;
  LONG maxWidth;
  LONG maxHeight;
};

// The second pair of a size pair record holds signed numbers.
LONG Signed(WORD v) { return static_cast<SHORT>(v); }

void SetEntryName(PAPER_TABLE_ENTRY* entry, LPCWSTR name) {
  memset(entry->name, 0, sizeof(entry->name));
  for (size_t i = 0; name && i < POL_FORM_NAME_UNITS && name[i]; ++i) entry->name[i] = name[i];
}

void SetFromForm(PAPER_TABLE_ENTRY* entry, const FORM_INFO_1W& form, DWORD formNumber, WORD paperCode) {
  entry->formNumber = static_cast<WORD>(formNumber);
  SetEntryName(entry, form.pName);
  entry->width = form.Size.cx;
  entry->height = form.Size.cy;
  entry->paperCode = paperCode;
  entry->left = form.ImageableArea.left;
  entry->top = form.ImageableArea.top;
  entry->right = form.ImageableArea.right;
  entry->bottom = form.ImageableArea.bottom;
}

// The user-defined paper: the model's default paper size with the paper
// record's margins (first pair: left and bottom; second pair: right and top).
bool SetUserDefined(PAPER_TABLE_ENTRY* entry, DDD_MODEL* model, const DDD_PAPER_RECORD& paper) {
  WORD width = 0;
  WORD height = 0;
  if (!DDD_GetDefaultPaperSize(model, kFeaturePaper, &width, &height, nullptr)) return false;
  const LONG w = width;
  const LONG h = height;
  entry->formNumber = 0;
  SetEntryName(entry, paper.name);
  entry->width = DM_TenthMmToThousandthMm(w);
  entry->height = DM_TenthMmToThousandthMm(h);
  entry->paperCode = paper.hdr.id;
  entry->left = DM_TenthMmToThousandthMm(paper.slot2.first.cx);
  entry->top = DM_TenthMmToThousandthMm(Signed(paper.slot2.second.cy));
  entry->right = DM_TenthMmToThousandthMm(w - Signed(paper.slot2.second.cx));
  entry->bottom = DM_TenthMmToThousandthMm(h - paper.slot2.first.cy);
  return true;
}

// The first spooler form whose name equals `name` (ignoring case); 0 when
// none does.
DWORD FindFormByName(const FormList& forms, LPCWSTR name) {
  if (!name || !name[0]) return 0;
  for (DWORD n = 1; n <= forms.count && n <= 0xFFFF; ++n) {
    if (EqualNoCase(forms.At(n)->pName, name)) return n;
  }
  return 0;
}

// The spooler form of a custom paper slot: the one named as the slot is
// (the name the printer's installation and the user sizes dialog give its
// form), else one named as the paper record; 0 when there is neither.
DWORD FindCustomSlotForm(const FormList& forms, WORD code, LPCWSTR recordName) {
  WCHAR slotName[64] = {};
  if (UTIL_MakeCustomName(DM_CustomPaperSlotOfCode(code), slotName, 64)) {
    if (const DWORD number = FindFormByName(forms, slotName)) return number;
  }
  return FindFormByName(forms, recordName);
}

// One entry per paper record, in index order, into `filled`; false when a
// record cannot be read or a paper matches no form. A custom paper slot
// whose form is gone is left out: it has no spooler form to offer, and the
// printer's other papers stay in the table.
bool FillModelForms(DDD_MODEL* model, const FormList& forms, DWORD papers, PAPER_TABLE_ENTRY* entries,
                    DWORD* filled) {
  *filled = 0;
  for (DWORD i = 1; i <= papers; ++i) {
    ScopedRecord record;
    if (DDD_ReadRecordByIndex(0, model->mainReader, model->linkedReader, DDD_REC_PAPER, i, record.out()) != DDD_OK ||
        !record.r || record.r->type != DDD_REC_PAPER) {
      return false;
    }
    const auto& paper = *record.as<DDD_PAPER_RECORD>();
    PAPER_TABLE_ENTRY* entry = &entries[*filled];
    const WORD code = paper.hdr.id;
    if (code == DM_PAPER_USER_DEFINED) {
      if (!SetUserDefined(entry, model, paper)) return false;
    } else if (forms.IsBuiltin(code)) {
      SetFromForm(entry, *forms.At(code), code, code);
    } else if (DM_IsCustomPaperCode(code)) {
      const DWORD number = FindCustomSlotForm(forms, code, paper.name);
      if (number == 0) continue;
      SetFromForm(entry, *forms.At(number), number, code);
    } else {
      const DWORD number = FindFormByName(forms, paper.name);
      if (number == 0) return false;
      SetFromForm(entry, *forms.At(number), number, code);
    }
    ++*filled;
  }
  return true;
}

// The sizes that paper record 262 allows: its printable areas (slot 3)
// widened by both pairs of margins (slot 2). False when the description has
// no such record.
bool ReadLimits(DDD_MODEL* model, Limits* limits) {
  ScopedRecord record;
  if (DDD_ReadRecord(0, model->mainReader, model->linkedReader, DDD_REC_PAPER, POL_LIMITS_PAPER, 0, record.out()) !=
          DDD_OK ||
      !record.r || record.r->type != DDD_REC_PAPER) {
    return false;
  }
  const auto& p = *record.as<DDD_PAPER_RECORD>();
  const LONG marginsX = static_cast<LONG>(p.slot2.first.cx) + Signed(p.slot2.second.cx);
  const LONG marginsY = static_cast<LONG>(p.slot2.first.cy) + Signed(p.slot2.second.cy);
  limits->minWidth = DM_TenthMmToThousandthMm(p.slot3.first.cx + marginsX);
  limits->minHeight = DM_TenthMmToThousandthMm(p.slot3.first.cy + marginsY);
  limits->maxWidth = DM_TenthMmToThousandthMm(Signed(p.slot3.second.cx) + marginsX);
  limits->maxHeight = DM_TenthMmToThousandthMm(Signed(p.slot3.second.cy) + marginsY);
  return true;
}

bool NamedLikeModelEntry(const PAPER_TABLE_ENTRY* entries, DWORD modelCount, LPCWSTR name) {
  for (DWORD i = 0; i < modelCount; ++i) {
    WCHAR stored[POL_FORM_NAME_UNITS + 1];
    memcpy(stored, entries[i].name, sizeof(entries[i].name));
    stored[POL_FORM_NAME_UNITS] = 0;
    if (EqualNoCase(stored, name)) return true;
  }
  return false;
}

// The spooler's other forms that the device can take, in list order, at
// most `room` of them. A description without the limits record offers none.
DWORD AddSpoolerForms(DDD_MODEL* model, const FormList& forms, PAPER_TABLE_ENTRY* entries, DWORD modelCount,
                      DWORD room) {
  Limits limits;
  if (!ReadLimits(model, &limits)) return 0;
  DWORD added = 0;
  for (DWORD n = 1; n <= forms.count && n <= 0xFFFF && added < room; ++n) {
    if (POL_SPOOLER_PAPER_BASE + added > 0xFFFF) break;
    const FORM_INFO_1W& form = *forms.At(n);
    if (!form.pName || NamedLikeModelEntry(entries, modelCount, form.pName)) continue;
    if (form.Size.cx < limits.minWidth || form.Size.cx > limits.maxWidth || form.Size.cy < limits.minHeight ||
        form.Size.cy > limits.maxHeight) {
      continue;
    }
    SetFromForm(&entries[modelCount + added], form, n, static_cast<WORD>(POL_SPOOLER_PAPER_BASE + added));
    ++added;
  }
  return added;
}

}  // namespace

extern "C" {

DWORD POL_GetFormDbMode(DDD_MODEL* model, const void* second) {
  if (!model || !POL_IsFormDbModeOn(model->enforcement) || !second) return 0;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot;
  slot.u = 0;
  if (DM_GetValue(kFeatureFormDb, nullptr, second, &type, &length, &slot) != DMR_OK) return 0;
  return static_cast<DWORD>(slot.u);
}

BOOL POL_GetFormTableCapacity(DDD_MODEL* model, DWORD* capacity) {
  if (!capacity) return FALSE;
  *capacity = 0;
  if (!model || !model->mainReader) return FALSE;
  BYTE element[kCapacityBytes] = {0, 0};
  if (DDD_ReadHeaderField(model->mainReader, kFieldCapacity, kCapacityBytes, kCapacityElement, element) != DDD_OK) {
    return FALSE;
  }
  *capacity = static_cast<DWORD>(element[0] | (element[1] << 8));
  return TRUE;
}

int POL_BuildFormTable(HANDLE printer, DDD_MODEL* model, const void* second) {
  if (!printer || !second) return POL_FAILED;
  if (!model) return POL_NO_MODEL;
  POL_FreeFormTable(model);
  if (POL_GetFormDbMode(model, second) == 0) return POL_OK;

  DWORD capacity = 0;
  if (!POL_GetFormTableCapacity(model, &capacity)) return POL_FAILED;
  const DWORD papers = DDD_GetRecordCount(model->mainReader, DDD_REC_PAPER);
  if (capacity < papers) return POL_FAILED;

  FormList forms;
  if (forms.Read(printer) != DM_FORM_OK) return POL_FAILED;
  // No more entries than there are papers and forms to make them from.
  const DWORD slots = std::min<DWORD>(capacity, papers + forms.count);
  auto* entries = static_cast<PAPER_TABLE_ENTRY*>(Alloc(static_cast<size_t>(slots) * sizeof(PAPER_TABLE_ENTRY)));
  auto* table = static_cast<PAPER_TABLE*>(Alloc(sizeof(PAPER_TABLE)));
  DWORD filled = 0;
  if (!entries || !table || !FillModelForms(model, forms, papers, entries, &filled)) {
    Free(entries);
    Free(table);
    return POL_FAILED;
  }
  table->entries = entries;
  table->modelCount = filled;
  table->spoolerCount = AddSpoolerForms(model, forms, entries, filled, slots - filled);
  model->formTable = table;
  return POL_OK;
}

BOOL POL_HasFormTable(const DDD_MODEL* model) { return model && model->formTable ? TRUE : FALSE; }

int POL_FreeFormTable(DDD_MODEL* model) {
  if (!model) return POL_NO_MODEL;
  if (!model->formTable) return POL_OK;
  Free(model->formTable->entries);
  Free(model->formTable);
  model->formTable = nullptr;
  return POL_OK;
}

}  // extern "C"
