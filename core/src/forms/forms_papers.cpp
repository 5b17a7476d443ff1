// Spooler forms and the papers of the device description: which model paper
// code stands for a form.
#include <cstring>

#include "core/value_access.h"
#include "forms_internal.h"

namespace forms {

bool OptionNumber(const DDD_VALUE& value, DWORD* number) {
  if (!value.data || value.size == 0) return false;
  const auto* b = static_cast<const BYTE*>(value.data);
  switch (value.type) {
    case DDD_VT_BYTE:
      *number = b[0];
      return true;
    case DDD_VT_INT16:
    case DDD_VT_UINT16: {
      if (value.size < 2) return false;
      const WORD w = static_cast<WORD>(b[0] | (b[1] << 8));
      *number = value.type == DDD_VT_INT16 ? static_cast<DWORD>(static_cast<LONG>(static_cast<SHORT>(w))) : w;
      return true;
    }
    case DDD_VT_BOOL:
    case DDD_VT_INT32:
    case DDD_VT_UINT32:
    case DDD_VT_NUMBER:
      if (value.size < 4) return false;
      *number = static_cast<DWORD>(b[0]) | (static_cast<DWORD>(b[1]) << 8) | (static_cast<DWORD>(b[2]) << 16) |
                (static_cast<DWORD>(b[3]) << 24);
      return true;
    default:
      return false;
  }
}

bool ModelHasPaperCode(DDD_MODEL* model, DWORD code) {
  bool found = false;
  ForEachPaperOption(model, [&](const DDD_RECORD* record) {
    const auto* option = reinterpret_cast<const DDD_OPTION_RECORD*>(record);
    DWORD value = 0;
    if (OptionNumber(option->value, &value) && value == code) found = true;
    return !found;
  });
  return found;
}

}  // namespace forms

using namespace forms;

namespace {

constexpr DM_FEATURE_ID kFeatureFields = 6;           // dmFields
constexpr DM_FEATURE_ID kFeatureUserSizeSwitch = 5200;  // the user-defined size is offered

// True when the feature reads as a non-zero number.
bool FeatureIsSet(DM_FEATURE_ID id, const void* devmode, const void* second, DWORD* value = nullptr) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot;
  slot.u = 0;
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != DMR_OK) return false;
  if (value) *value = static_cast<DWORD>(slot.u);
  return slot.u != 0;
}

// Step one: a user-defined size that the buffers ask for with both its
// width and its length.
bool IsUserDefinedSize(DWORD formNumber, const void* devmode, const void* second) {
  if (formNumber != DM_PAPER_USER_DEFINED || !devmode || !second) return false;
  DWORD fields = 0;
  FeatureIsSet(kFeatureFields, devmode, second, &fields);
  const DWORD both = DM_PAPERLENGTH | DM_PAPERWIDTH;
  return FeatureIsSet(kFeatureUserSizeSwitch, devmode, second) && (fields & both) == both;
}

// The value of the first paper option whose paper record carries `name`
// (ignoring case). A paper record without a name, or one that cannot be
// read, ends the search.
bool FindPaperCodeByName(DDD_MODEL* model, LPCWSTR name, WORD* code) {
  bool found = false;
  ForEachPaperOption(model, [&](const DDD_RECORD* record) {
    ScopedRecord paper;
    DWORD type = 0;
    if (DDD_ReadLinkedRecord(0, model->mainReader, model->linkedReader, record, &type, paper.out()) != DDD_OK) {
      return false;
    }
    LPCWSTR paperName = DDD_GetRecordName(paper.r);
    if (!paperName || !paperName[0]) return false;
    if (!EqualNoCase(paperName, name)) return true;
    DWORD value = 0;
    const auto* option = reinterpret_cast<const DDD_OPTION_RECORD*>(record);
    if (OptionNumber(option->value, &value) && value <= 0xFFFF) {
      *code = static_cast<WORD>(value);
      found = true;
    }
    return false;
  });
  return found;
}

// The paper code of a form, with the printer's model `given` or, when it is
// NULL, one opened for the call (only once the form is known, as opening
// costs most).
WORD FormToPaperCode(HANDLE printer, DDD_MODEL* given, const void* devmode, const void* second, DWORD formNumber,
                     WORD* paperCode) {
  if (!printer || !paperCode) return DM_FORM_BAD_ARGUMENT;
  if (IsUserDefinedSize(formNumber, devmode, second)) {
    *paperCode = DM_PAPER_USER_DEFINED;
    return DM_FORM_OK;
  }
  FormList list;
  if (list.Read(printer) != DM_FORM_OK) return DM_FORM_BAD_ARGUMENT;
  const FORM_INFO_1W* form = list.At(formNumber);
  if (!form || !form->pName) return DM_FORM_BAD_ARGUMENT;

  ScopedModel opened(given ? nullptr : printer);
  DDD_MODEL* model = given ? given : opened.model;
  if (!model) return DM_FORM_SPOOLER_FAILED;
  if (list.IsBuiltin(formNumber) && formNumber <= 0xFFFF && ModelHasPaperCode(model, formNumber)) {
    *paperCode = static_cast<WORD>(formNumber);
    return DM_FORM_OK;
  }
  WORD code = 0;
  if (!FindPaperCodeByName(model, form->pName, &code)) return DM_FORM_NOT_FOUND;
  *paperCode = code;
  return DM_FORM_OK;
}

}  // namespace

extern "C" {

BOOL DM_IsModelPaperCode(HANDLE printer, DWORD code) {
  ScopedModel m(printer);
  return m.model && ModelHasPaperCode(m.model, code) ? TRUE : FALSE;
}

WORD DM_FormToPaperCode(HANDLE printer, const void* devmode, const void* second, DWORD formNumber,
                        WORD* paperCode) {
  return FormToPaperCode(printer, nullptr, devmode, second, formNumber, paperCode);
}

}  // extern "C"

WORD DM_FormToPaperCodeOfModel(HANDLE printer, DDD_MODEL* model, const void* devmode, const void* second,
                               DWORD formNumber, WORD* paperCode) {
  if (!model) return printer && paperCode ? DM_FORM_SPOOLER_FAILED : DM_FORM_BAD_ARGUMENT;
  return FormToPaperCode(printer, model, devmode, second, formNumber, paperCode);
}
