// Selecting the logical paper and the output sheet of a new PDEV.
//
// Every geometry owns its model paper record: a record shared by two
// geometries is read twice, so that each is freed once with its PDEV.
#include <cstring>

#include "core/ddd_model.h"
#include "core/forms.h"
#include "render/paper.h"
#include "render/settings.h"
#include "render/units.h"
#include "win/heap.h"
#include "win/locale.h"
#include "win/winspool.h"

namespace {

// Largest gap between two sizes that are the same paper (1 mm).
constexpr LONG kSizeTolerance = 10;

DDD_RECORD** AsRecord(DDD_PAPER_RECORD** record) { return reinterpret_cast<DDD_RECORD**>(record); }

void FreeRecord(DDD_PAPER_RECORD** record) {
  if (*record != nullptr) DDD_FreeRecord(AsRecord(record), DDD_REC_PAPER);
  *record = nullptr;
}

DDD_READER* MainReader(const PDEV* pdev) { return pdev->model ? pdev->model->mainReader : nullptr; }
DDD_READER* LinkedReader(const PDEV* pdev) { return pdev->model ? pdev->model->linkedReader : nullptr; }

DEVMODEW PublicPart(const PDEV* pdev) {
  DEVMODEW dm;
  std::memcpy(&dm, pdev->devmode, sizeof(dm));
  return dm;
}

bool EdgeToEdge(const PDEV* pdev) { return GFX_GetSettingWord(pdev, GFX_FEATURE_EDGE_TO_EDGE) == 1; }

bool IsCustomCode(WORD code) { return (code >= 262 && code <= 266) || (code >= 287 && code <= 301); }

void SetName(PAPER_GEOMETRY* geometry, LPCWSTR name) {
  std::memset(geometry->formName, 0, sizeof(geometry->formName));
  if (name == nullptr) return;
  for (int i = 0; i < PAPER_FORM_NAME_COPIED && name[i] != 0; ++i) geometry->formName[i] = name[i];
}

// Clears a geometry (its record freed).
void ResetGeometry(PAPER_GEOMETRY* geometry) {
  GFX_FreePaperGeometry(geometry);
  std::memset(geometry, 0, sizeof(*geometry));
}

// Sizes in tenths of a millimetre to a geometry with the given margins.
void FillGeometry(PAPER_GEOMETRY* geometry, LONG width, LONG length, LONG left, LONG top, LONG right,
                  LONG bottom) {
  geometry->width = static_cast<DWORD>(GFX_TenthMmToUnits(width));
  geometry->length = static_cast<DWORD>(GFX_TenthMmToUnits(length));
  geometry->left = static_cast<DWORD>(GFX_TenthMmToUnits(left));
  geometry->top = static_cast<DWORD>(GFX_TenthMmToUnits(top));
  geometry->right = geometry->width - static_cast<DWORD>(GFX_TenthMmToUnits(right));
  geometry->bottom = geometry->length - static_cast<DWORD>(GFX_TenthMmToUnits(bottom));
}

// ---- the spooler's forms ----

struct FormMatch {
  DWORD number = 0;     // 1-based
  bool builtin = false;
  WCHAR name[PAPER_FORM_NAME_CHARS] = {};
  LONG width = 0;       // tenths of a millimetre
  LONG length = 0;
  LONG sizeMicronsX = 0, sizeMicronsY = 0;
  RECTL area{};         // micrometres
};

LONG MicronsToTenths(LONG microns) { return (microns + 50) / 100; }

// The form by 1-based number when one is given, else by name (ignoring
// case), else by exact size (tenths of a millimetre). false when none.
bool FindForm(const PDEV* pdev, DWORD number, LPCWSTR name, LONG width, LONG length, FormMatch* match) {
  FORM_INFO_1W* forms = nullptr;
  DWORD count = 0;
  if (DM_EnumForms(pdev->printer, &forms, nullptr, &count) != 1 || forms == nullptr) return false;
  DWORD found = 0;
  if (number != 0) {
    if (number <= count) found = number;
  } else if (name != nullptr && name[0] != 0) {
    for (DWORD i = 0; i < count && found == 0; ++i) {
      if (forms[i].pName != nullptr && lstrcmpiW(forms[i].pName, name) == 0) found = i + 1;
    }
  } else if (width != 0 && length != 0) {
    for (DWORD i = 0; i < count && found == 0; ++i) {
      if (forms[i].Size.cx == width * 100 && forms[i].Size.cy == length * 100) found = i + 1;
    }
  }
  if (found != 0) {
    const FORM_INFO_1W& f = forms[found - 1];
    match->number = found;
    match->builtin = (f.Flags & FORM_BUILTIN) != 0;
    std::memset(match->name, 0, sizeof(match->name));
    for (int i = 0; f.pName != nullptr && i < PAPER_FORM_NAME_COPIED && f.pName[i] != 0; ++i) {
      match->name[i] = f.pName[i];
    }
    match->sizeMicronsX = f.Size.cx;
    match->sizeMicronsY = f.Size.cy;
    match->width = MicronsToTenths(f.Size.cx);
    match->length = MicronsToTenths(f.Size.cy);
    match->area = f.ImageableArea;
  }
  GlobalFree(forms);
  return found != 0;
}

// GFX_FormListGeometry: the geometry of a form of the list.
bool FormListGeometry(const PDEV* pdev, DWORD number, LPCWSTR name, LONG width, LONG length,
                      PAPER_GEOMETRY* geometry) {
  FormMatch form;
  if (!FindForm(pdev, number, name, width, length, &form)) return false;
  SetName(geometry, form.name);
  geometry->width = static_cast<DWORD>(OVL_MicronsToUnits(form.sizeMicronsX));
  geometry->length = static_cast<DWORD>(OVL_MicronsToUnits(form.sizeMicronsY));
  const LONG top = form.area.top < form.area.bottom ? form.area.top : form.area.bottom;
  const LONG bottom = form.area.top < form.area.bottom ? form.area.bottom : form.area.top;
  geometry->left = static_cast<DWORD>(OVL_MicronsToUnits(form.area.left));
  geometry->right = static_cast<DWORD>(OVL_MicronsToUnits(form.area.right));
  geometry->top = static_cast<DWORD>(OVL_MicronsToUnits(top));
  geometry->bottom = static_cast<DWORD>(OVL_MicronsToUnits(bottom));
  return true;
}

// GFX_CustomSizeGeometry: a size without a fixed model paper, with the
// margins and the printable extent of the model's custom paper.
void CustomSizeGeometry(const PDEV* pdev, LONG width, LONG length, LPCWSTR name, PAPER_GEOMETRY* geometry) {
  LONG left = 0, top = 0, right = 0, bottom = 0;
  DDD_PAPER_RECORD* custom = nullptr;
  GFX_MODEL_PAPER paper{};
  if (GFX_FindPaperByCode(pdev, GFX_PAPER_CUSTOM, &custom) == DDD_OK && GFX_ReadModelPaper(custom, &paper)) {
    left = paper.marginLeft;
    top = paper.marginTop;
    right = paper.marginRight;
    bottom = paper.marginBottom;
    // Wider than the printer prints: the printable width is centred.
    if (paper.maxPrintWidth > 0 && paper.maxPrintWidth + left + right < width) {
      left = (width - paper.maxPrintWidth + 1) / 2;
      right = width - paper.maxPrintWidth - left;
    }
    if (paper.maxPrintLength > 0 && paper.maxPrintLength + top + bottom < length) {
      top = (length - paper.maxPrintLength + 1) / 2;
      bottom = length - paper.maxPrintLength - top;
    }
  }
  FreeRecord(&custom);
  const LONG alignment = static_cast<LONG>(DDD_GetHeaderFieldValue(MainReader(pdev), 10, 2, 0) & 0xFFFF);
  if (alignment > 1) {
    right += width % alignment;
    bottom += length % alignment;
  }
  SetName(geometry, name);
  FillGeometry(geometry, width, length, left, top, right, bottom);
}

// GFX_FormOrCustomGeometry; the geometry's record is left as it is.
void FormOrCustomGeometry(const PDEV* pdev, LONG width, LONG length, LPCWSTR name, DWORD number,
                          PAPER_GEOMETRY* geometry) {
  if (pdev->formListFirst && FormListGeometry(pdev, number, name, width, length, geometry)) return;
  CustomSizeGeometry(pdev, width, length, name, geometry);
}

bool IsVariable(const GFX_MODEL_PAPER& p) { return p.width != p.maxWidth || p.length != p.maxLength; }

// GFX_PaperSizeInRange: within the record's size range in both directions.
bool SizeInRange(const GFX_MODEL_PAPER& p, LONG width, LONG length) {
  return p.width <= width && width <= p.maxWidth && p.length <= length && length <= p.maxLength;
}

// GFX_PaperSmallerThan: the record's size is below width or below length.
bool SmallerThan(const GFX_MODEL_PAPER& p, LONG width, LONG length) { return p.width < width || p.length < length; }

// GFX_PaperFormName: a built-in form of the record's code lends its name.
void PaperFormName(const PDEV* pdev, PAPER_GEOMETRY* geometry) {
  if (geometry->modelPaper == nullptr) return;
  const WORD code = geometry->modelPaper->hdr.id;
  if (!DM_IsBuiltinForm(pdev->printer, code)) return;
  LPWSTR name = DM_GetFormNameAlloc(pdev->printer, code);
  if (name == nullptr) return;
  SetName(geometry, name);
  GlobalFree(name);
}

// GFX_DefaultPaperGeometry, keeping the record when `keep` is set.
bool DefaultPaperGeometry(const PDEV* pdev, PAPER_GEOMETRY* geometry) {
  DDD_PAPER_RECORD* record = nullptr;
  if (GFX_FindDefaultPaper(pdev, &record) != DDD_OK) return false;
  GFX_PaperGeometryFromRecord(pdev, record, geometry);
  return true;
}

// The model record for a geometry's form: by the built-in form's number,
// else by name.
DDD_STATUS RecordOfForm(const PDEV* pdev, LPCWSTR name, DDD_PAPER_RECORD** record) {
  const DWORD builtin = name && name[0] ? GFX_FindBuiltinFormByName(pdev->printer, name) : 0;
  if (builtin != 0) return GFX_FindPaperByCode(pdev, builtin, record);
  return GFX_FindPaperByName(pdev, name, record);
}

// Step 1 of the logical paper: the device mode's form name. 1 done, 0 go
// on, -1 failure.
int LogicalFromFormName(PDEV* pdev, const DEVMODEW& dm, PAPER_GEOMETRY* geometry) {
  WCHAR formName[CCHFORMNAME + 1] = {};
  std::memcpy(formName, dm.dmFormName, sizeof(dm.dmFormName));
  FormMatch form;
  if (!FindForm(pdev, 0, formName, 0, 0, &form)) return 0;
  DDD_PAPER_RECORD* record = nullptr;
  const DDD_STATUS status = form.builtin ? GFX_FindPaperByCode(pdev, form.number, &record)
                                         : GFX_FindPaperByName(pdev, form.name, &record);
  if (status != DDD_OK && status != 2) return -1;
  GFX_MODEL_PAPER paper{};
  if (record == nullptr || !GFX_ReadModelPaper(record, &paper)) {
    FreeRecord(&record);
    FormOrCustomGeometry(pdev, form.width, form.length, form.name, form.number, geometry);
    SetName(geometry, form.name);
    return 1;
  }
  if (IsVariable(paper)) {
    FormOrCustomGeometry(pdev, form.width, form.length, form.name, form.number, geometry);
    SetName(geometry, form.name);
    geometry->modelPaper = record;
  } else {
    GFX_PaperGeometryWithSize(pdev, record, form.width, form.length, geometry);
    SetName(geometry, form.name);
  }
  return 1;
}

// Step 2: the paper code. 1 done, 0 go on, -1 failure.
int LogicalFromPaperCode(PDEV* pdev, const DEVMODEW& dm, PAPER_GEOMETRY* geometry) {
  const WORD code = static_cast<WORD>(dm.dmPaperSize);
  DDD_PAPER_RECORD* record = nullptr;
  const DDD_STATUS status = GFX_FindPaperByCode(pdev, code, &record);
  if (status != DDD_OK && status != 2) return -1;
  GFX_MODEL_PAPER paper{};
  if (record != nullptr && GFX_ReadModelPaper(record, &paper) && !IsVariable(paper)) {
    GFX_PaperGeometryFromRecord(pdev, record, geometry);
    return 1;
  }
  FormMatch form;
  if (code != 0 && FindForm(pdev, code, nullptr, 0, 0, &form)) {
    FormOrCustomGeometry(pdev, form.width, form.length, nullptr, code, geometry);
    SetName(geometry, nullptr);
    geometry->modelPaper = record;
    return 1;
  }
  FreeRecord(&record);
  return 0;
}

// Step 3: a size in the device mode.
int LogicalFromSize(PDEV* pdev, const DEVMODEW& dm, PAPER_GEOMETRY* geometry) {
  const LONG width = dm.dmPaperWidth;
  const LONG length = dm.dmPaperLength;
  DDD_PAPER_RECORD* record = nullptr;
  const DDD_STATUS status =
      GFX_FindPaperBySize(pdev, GFX_TenthMmToUnits(width), GFX_TenthMmToUnits(length), &record);
  if (status != DDD_OK && status != 2) return -1;
  GFX_MODEL_PAPER paper{};
  if (record != nullptr && GFX_ReadModelPaper(record, &paper)) {
    if (!IsVariable(paper)) {
      GFX_PaperGeometryFromRecord(pdev, record, geometry);
      PaperFormName(pdev, geometry);
    } else {
      FormOrCustomGeometry(pdev, width, length, nullptr, 0, geometry);
      geometry->modelPaper = record;
    }
    return 1;
  }
  FreeRecord(&record);
  FormOrCustomGeometry(pdev, width, length, nullptr, 0, geometry);
  SetName(geometry, nullptr);
  return 1;
}

}  // namespace

BOOL GFX_ReadModelPaper(const DDD_PAPER_RECORD* record, GFX_MODEL_PAPER* paper) {
  if (record == nullptr || paper == nullptr || record->hdr.type != DDD_REC_PAPER) return FALSE;
  paper->code = record->hdr.id;
  paper->width = record->slot1.first.cx;
  paper->length = record->slot1.first.cy;
  paper->maxWidth = record->slot1.second.cx;
  paper->maxLength = record->slot1.second.cy;
  paper->marginLeft = static_cast<SHORT>(record->slot2.first.cx);
  paper->marginTop = static_cast<SHORT>(record->slot2.first.cy);
  paper->marginRight = static_cast<SHORT>(record->slot2.second.cx);
  paper->marginBottom = static_cast<SHORT>(record->slot2.second.cy);
  paper->minPrintWidth = record->slot3.first.cx;
  paper->minPrintLength = record->slot3.first.cy;
  paper->maxPrintWidth = record->slot3.second.cx;
  paper->maxPrintLength = record->slot3.second.cy;
  paper->extra = static_cast<SHORT>(record->number2);
  return TRUE;
}

DDD_STATUS GFX_FindPaperByName(const PDEV* pdev, LPCWSTR name, DDD_PAPER_RECORD** record) {
  *record = nullptr;
  if (pdev == nullptr || pdev->model == nullptr || name == nullptr || name[0] == 0) return 2;
  const DWORD count = DDD_GetRecordCount(MainReader(pdev), DDD_REC_PAPER);
  for (DWORD i = 1; i <= count; ++i) {
    DDD_PAPER_RECORD* candidate = nullptr;
    const DDD_STATUS status = DDD_ReadRecordByIndex(DDD_MODE_BRIEF, MainReader(pdev), LinkedReader(pdev),
                                                    DDD_REC_PAPER, i, AsRecord(&candidate));
    if (status != DDD_OK) return status;
    if (candidate->name != nullptr && lstrcmpiW(candidate->name, name) == 0) {
      *record = candidate;
      return DDD_OK;
    }
    FreeRecord(&candidate);
  }
  return 2;
}

DDD_STATUS GFX_FindPaperByCode(const PDEV* pdev, DWORD code, DDD_PAPER_RECORD** record) {
  *record = nullptr;
  if (pdev == nullptr || pdev->model == nullptr || code == 0 || code > 0xFFFF) return 2;
  DDD_PAPER_RECORD* found = nullptr;
  const DDD_STATUS status =
      DDD_ReadRecord(DDD_MODE_BRIEF, MainReader(pdev), LinkedReader(pdev), DDD_REC_PAPER, code, 0, AsRecord(&found));
  if (status != DDD_OK) {
    FreeRecord(&found);
    return status;
  }
  *record = found;
  return DDD_OK;
}

DDD_STATUS GFX_FindPaperBySize(const PDEV* pdev, LONG width, LONG length, DDD_PAPER_RECORD** record) {
  *record = nullptr;
  if (pdev == nullptr || pdev->model == nullptr) return 2;
  const LONG w = GFX_UnitsToTenthMm(width);
  const LONG l = GFX_UnitsToTenthMm(length);
  const DWORD count = DDD_GetRecordCount(MainReader(pdev), DDD_REC_PAPER);
  for (DWORD i = 1; i <= count; ++i) {
    DDD_PAPER_RECORD* candidate = nullptr;
    const DDD_STATUS status = DDD_ReadRecordByIndex(DDD_MODE_BRIEF, MainReader(pdev), LinkedReader(pdev),
                                                    DDD_REC_PAPER, i, AsRecord(&candidate));
    if (status != DDD_OK) return status;
    GFX_MODEL_PAPER paper{};
    if (GFX_ReadModelPaper(candidate, &paper) && !IsCustomCode(paper.code)) {
      const LONG dw = paper.width - w;
      const LONG dl = paper.length - l;
      if (dw >= -kSizeTolerance && dw <= kSizeTolerance && dl >= -kSizeTolerance && dl <= kSizeTolerance) {
        *record = candidate;
        return DDD_OK;
      }
    }
    FreeRecord(&candidate);
  }
  return 2;
}

DDD_STATUS GFX_FindDefaultPaper(const PDEV* pdev, DDD_PAPER_RECORD** record) {
  *record = nullptr;
  if (pdev == nullptr || pdev->model == nullptr) return 2;
  ULONG_PTR value = 0;
  DWORD type = 0;
  DDD_MODEL_STATUS status = 0;
  if (!DDD_GetFeatureDefault(pdev->model, GFX_FEATURE_PAPER_SIZE, &value, &type, &status)) return 2;
  DDD_FreeFeatureDefault(type == 6 ? value : 0, type);
  if (type == 6) return 2;
  return GFX_FindPaperByCode(pdev, static_cast<DWORD>(value & 0xFFFF), record);
}

void GFX_PaperGeometryWithSize(const PDEV* pdev, DDD_PAPER_RECORD* record, LONG width, LONG length,
                               PAPER_GEOMETRY* geometry) {
  GFX_MODEL_PAPER paper{};
  GFX_ReadModelPaper(record, &paper);
  SetName(geometry, record ? record->name : nullptr);
  if (EdgeToEdge(pdev)) {
    FillGeometry(geometry, width, length, 0, 0, 0, 0);
  } else {
    FillGeometry(geometry, width, length, paper.marginLeft, paper.marginTop, paper.marginRight, paper.marginBottom);
  }
  geometry->landscape = 0;
  geometry->sourceKind = PAPER_SOURCE_RECORD;
  geometry->modelPaper = record;
}

void GFX_PaperGeometryFromRecord(const PDEV* pdev, DDD_PAPER_RECORD* record, PAPER_GEOMETRY* geometry) {
  GFX_MODEL_PAPER paper{};
  GFX_ReadModelPaper(record, &paper);
  GFX_PaperGeometryWithSize(pdev, record, paper.width, paper.length, geometry);
}

void GFX_FreePaperGeometry(PAPER_GEOMETRY* geometry) {
  if (geometry == nullptr) return;
  FreeRecord(&geometry->modelPaper);
}

int GFX_SelectLogicalPaper(PDEV* pdev, PAPER_GEOMETRY* geometry) {
  if (pdev == nullptr || geometry == nullptr) return 0;
  ResetGeometry(geometry);
  const DEVMODEW dm = PublicPart(pdev);
  int done = 0;
  if (dm.dmFields & DM_FORMNAME) done = LogicalFromFormName(pdev, dm, geometry);
  const bool sized = (dm.dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) != 0;
  // A size with a side of zero or less names no paper: the paper code or
  // the default paper stands in for it.
  if (done == 0 && sized && dm.dmPaperWidth > 0 && dm.dmPaperLength > 0) {
    done = LogicalFromSize(pdev, dm, geometry);
  } else if (done == 0) {
    if (dm.dmFields & DM_PAPERSIZE) done = LogicalFromPaperCode(pdev, dm, geometry);
    if (done == 0) done = DefaultPaperGeometry(pdev, geometry) ? 1 : -1;
  }
  if (done != 1) {
    ResetGeometry(geometry);
    return 0;
  }
  geometry->sourceKind = PAPER_SOURCE_RECORD;
  return 1;
}

int GFX_SelectOutputSheet(PDEV* pdev, const PAPER_GEOMETRY* logical, PAPER_GEOMETRY* output) {
  if (pdev == nullptr || logical == nullptr || output == nullptr) return 0;
  ResetGeometry(output);
  const DEVMODEW dm = PublicPart(pdev);

  // 1. A separate output paper.
  const WORD outputCode = GFX_GetSettingWord(pdev, GFX_FEATURE_OUTPUT_PAPER);
  if (outputCode != GFX_OUTPUT_SAME_AS_PAPER && outputCode != 0) {
    DDD_PAPER_RECORD* record = nullptr;
    const DDD_STATUS status = GFX_FindPaperByCode(pdev, outputCode, &record);
    if (status != DDD_OK && status != 2) return 0;
    GFX_MODEL_PAPER paper{};
    if (record != nullptr && GFX_ReadModelPaper(record, &paper)) {
      FormMatch form;
      const bool haveForm = DM_IsBuiltinForm(pdev->printer, outputCode)
                                ? FindForm(pdev, outputCode, nullptr, 0, 0, &form)
                                : FindForm(pdev, 0, record->name, 0, 0, &form);
      if (haveForm) {
        GFX_PaperGeometryWithSize(pdev, record, form.width, form.length, output);
        PaperFormName(pdev, output);
        return 1;
      }
      if (!IsVariable(paper)) {
        GFX_PaperGeometryFromRecord(pdev, record, output);
        PaperFormName(pdev, output);
        return 1;
      }
    }
    FreeRecord(&record);
  }

  // 2. The logical paper's own record.
  const LONG logicalWidth = GFX_UnitsToTenthMm(static_cast<LONG>(logical->width));
  const LONG logicalLength = GFX_UnitsToTenthMm(static_cast<LONG>(logical->length));
  DDD_PAPER_RECORD* record = nullptr;
  DDD_STATUS status = RecordOfForm(pdev, logical->formName, &record);
  if (status != DDD_OK && status != 2) return 0;
  GFX_MODEL_PAPER paper{};
  if (record != nullptr && GFX_ReadModelPaper(record, &paper)) {
    if (paper.extra == -1) {
      FreeRecord(&record);
      DDD_PAPER_RECORD* fallback = nullptr;
      GFX_MODEL_PAPER def{};
      if (GFX_FindDefaultPaper(pdev, &fallback) != DDD_OK || !GFX_ReadModelPaper(fallback, &def)) {
        FreeRecord(&fallback);
        return 0;
      }
      if (!SmallerThan(def, logicalWidth, logicalLength)) {
        output->modelPaper = fallback;
        output->sourceKind = PAPER_SOURCE_COMPUTED;
      } else {
        GFX_PaperGeometryFromRecord(pdev, fallback, output);
      }
      return 1;
    }
    if (!IsVariable(paper) || SizeInRange(paper, logicalWidth, logicalLength)) {
      *output = *logical;
      output->modelPaper = record;
      output->sourceKind = PAPER_SOURCE_RECORD;
      return 1;
    }
  }
  FreeRecord(&record);

  // 3. No model paper for it.
  DDD_PAPER_RECORD* custom = nullptr;
  if ((dm.dmPaperSize == GFX_PAPER_USER_SIZE || pdev->formListFirst) &&
      GFX_FindPaperByCode(pdev, GFX_PAPER_CUSTOM, &custom) == DDD_OK) {
    *output = *logical;
    output->modelPaper = custom;
    output->sourceKind = PAPER_SOURCE_RECORD;
    return 1;
  }
  FreeRecord(&custom);
  if (!DefaultPaperGeometry(pdev, output)) return 0;
  PaperFormName(pdev, output);
  output->sourceKind = PAPER_SOURCE_COMPUTED;
  return 1;
}

int GFX_ComputePaperGeometry(PDEV* pdev) {
  if (pdev == nullptr) return 0;
  if (!GFX_SelectLogicalPaper(pdev, &pdev->logicalPaper)) return 0;
  if (!GFX_SelectOutputSheet(pdev, &pdev->logicalPaper, &pdev->outputSheet)) {
    GFX_FreePaperGeometry(&pdev->logicalPaper);
    return 0;
  }
  const DEVMODEW dm = PublicPart(pdev);
  if ((dm.dmFields & DM_ORIENTATION) && dm.dmOrientation == 2) {
    PAPER_GEOMETRY& g = pdev->logicalPaper;
    const DWORD portraitWidth = g.width;
    const DWORD left = g.left, top = g.top, right = g.right, bottom = g.bottom;
    g.width = g.length;
    g.length = portraitWidth;
    g.left = top;
    g.top = portraitWidth - right;
    g.right = bottom;
    g.bottom = portraitWidth - left;
    g.landscape = 1;
  }
  return 1;
}
