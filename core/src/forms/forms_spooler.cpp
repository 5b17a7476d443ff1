// The spooler's forms of a printer: the list, a form's name, its record and
// its geometry in the device mode's units.
#include <cstring>

#include "core/util.h"
#include "forms_internal.h"
#include "win/error.h"
#include "win/locale.h"

namespace forms {

WCHAR* CopyText(LPCWSTR text, size_t limit) {
  size_t n = 0;
  if (text) {
    while (n < limit && text[n]) ++n;
  }
  auto* copy = static_cast<WCHAR*>(Alloc((n + 1) * sizeof(WCHAR)));
  if (!copy) return nullptr;
  if (n) memcpy(copy, text, n * sizeof(WCHAR));
  copy[n] = 0;
  return copy;
}

bool EqualNoCase(LPCWSTR a, LPCWSTR b) { return a && b && lstrcmpiW(a, b) == 0; }

WORD FormList::Read(HANDLE printer) {
  Free(forms);
  forms = nullptr;
  count = 0;
  return DM_EnumForms(printer, &forms, nullptr, &count);
}

WCHAR* PrinterName(HANDLE printer) {
  DWORD needed = 0;
  if (!printer || GetPrinterW(printer, 1, nullptr, 0, &needed) || GetLastError() != ERROR_INSUFFICIENT_BUFFER ||
      needed < sizeof(PRINTER_INFO_1W)) {
    return nullptr;
  }
  auto* buffer = static_cast<BYTE*>(Alloc(needed));
  if (!buffer) return nullptr;
  WCHAR* name = nullptr;
  DWORD again = 0;
  if (GetPrinterW(printer, 1, buffer, needed, &again)) {
    const auto* info = reinterpret_cast<const PRINTER_INFO_1W*>(buffer);
    if (info->pName && info->pName[0]) name = CopyText(info->pName);
  }
  Free(buffer);
  return name;
}

}  // namespace forms

using namespace forms;

namespace {

// A form copied into a new record block with its name behind it.
FORM_INFO_1W* MakeFormRecord(const FORM_INFO_1W& form) {
  auto* block = static_cast<BYTE*>(Alloc(GFX_FORM_RECORD_BYTES));
  if (!block) return nullptr;
  auto* record = reinterpret_cast<FORM_INFO_1W*>(block);
  *record = form;
  auto* name = reinterpret_cast<WCHAR*>(block + sizeof(FORM_INFO_1W));
  size_t n = 0;
  // The spooler's names fit; anything longer is cut so that the block is
  // never overrun.
  if (form.pName) {
    while (n + 1 < GFX_FORM_NAME_UNITS && form.pName[n]) {
      name[n] = form.pName[n];
      ++n;
    }
  }
  name[n] = 0;
  record->pName = name;
  return record;
}

// A length in thousandths of a millimetre as 16-bit tenths; false when it
// does not fit.
bool ToTenthsWord(LONG thousandths, WORD* out) {
  const LONG tenths = DM_ThousandthMmToTenthMmRounded(thousandths);
  if (tenths < 0 || tenths > 0xFFFF) return false;
  *out = static_cast<WORD>(tenths);
  return true;
}

}  // namespace

extern "C" {

WORD DM_EnumForms(HANDLE printer, FORM_INFO_1W** forms, DWORD* bytesNeeded, DWORD* count) {
  if (forms) *forms = nullptr;
  if (bytesNeeded) *bytesNeeded = 0;
  if (count) *count = 0;
  if (!printer || !forms) return DM_FORM_BAD_ARGUMENT;

  DWORD needed = 0;
  DWORD returned = 0;
  // A success without a buffer means that there is nothing to list.
  if (EnumFormsW(printer, 1, nullptr, 0, &needed, &returned) || GetLastError() != ERROR_INSUFFICIENT_BUFFER ||
      needed == 0) {
    return DM_FORM_SPOOLER_FAILED;
  }
  auto* buffer = static_cast<BYTE*>(Alloc(needed));
  if (!buffer) return DM_FORM_BAD_ARGUMENT;
  DWORD again = 0;
  if (!EnumFormsW(printer, 1, buffer, needed, &again, &returned) ||
      static_cast<unsigned long long>(returned) * sizeof(FORM_INFO_1W) > needed) {
    Free(buffer);
    return DM_FORM_SPOOLER_FAILED;
  }
  *forms = reinterpret_cast<FORM_INFO_1W*>(buffer);
  if (bytesNeeded) *bytesNeeded = needed;
  if (count) *count = returned;
  return DM_FORM_OK;
}

BOOL DM_IsBuiltinForm(HANDLE printer, DWORD formNumber) {
  FormList list;
  return list.Read(printer) == DM_FORM_OK && list.IsBuiltin(formNumber) ? TRUE : FALSE;
}

WORD DM_GetFormName(HANDLE printer, DWORD formNumber, LPWSTR* name) {
  if (name) *name = nullptr;
  if (!printer || !name) return DM_FORM_BAD_ARGUMENT;
  FormList list;
  const WORD s = list.Read(printer);
  if (s != DM_FORM_OK) return s;
  const FORM_INFO_1W* form = list.At(formNumber);
  if (!form) return DM_FORM_NOT_FOUND;
  if (!form->pName) return DM_FORM_SPOOLER_FAILED;
  *name = CopyText(form->pName);
  return *name ? DM_FORM_OK : DM_FORM_BAD_ARGUMENT;
}

LPWSTR DM_GetFormNameAlloc(HANDLE printer, DWORD formNumber) {
  LPWSTR name = nullptr;
  DM_GetFormName(printer, formNumber, &name);
  return name;
}

DWORD GFX_FindBuiltinFormByName(HANDLE printer, LPCWSTR name) {
  if (!name) return 0;
  FormList list;
  if (list.Read(printer) != DM_FORM_OK) return 0;
  for (DWORD n = 1; n <= list.count; ++n) {
    if (EqualNoCase(list.At(n)->pName, name)) return list.IsBuiltin(n) ? n : 0;
  }
  return 0;
}

WORD GFX_GetFormRecord(HANDLE printer, DWORD formNumber, FORM_INFO_1W** record) {
  if (record) *record = nullptr;
  if (!printer || !record) return DM_FORM_BAD_ARGUMENT;
  FormList list;
  const WORD s = list.Read(printer);
  if (s != DM_FORM_OK) return s;
  const FORM_INFO_1W* form = list.At(formNumber);
  if (!form) return DM_FORM_NOT_FOUND;
  *record = MakeFormRecord(*form);
  return *record ? DM_FORM_OK : DM_FORM_BAD_ARGUMENT;
}

WORD GFX_GetFormGeometry(HANDLE printer, LPCWSTR name, DWORD formNumber, WORD* geometry) {
  if (!geometry || (!name && formNumber == 0)) return DM_FORM_BAD_ARGUMENT;
  void* block = nullptr;
  WORD s;
  if (name) {
    s = static_cast<WORD>(UTIL_GetFormInfo(printer, name, &block));
  } else {
    FORM_INFO_1W* record = nullptr;
    s = GFX_GetFormRecord(printer, formNumber, &record);
    block = record;
  }
  if (s != DM_FORM_OK) {
    Free(block);
    return s;
  }
  const auto* form = static_cast<const FORM_INFO_1W*>(block);
  WORD values[GFX_GEOMETRY_COUNT];
  const bool fits = ToTenthsWord(form->Size.cx, &values[GFX_GEOMETRY_WIDTH]) &&
                    ToTenthsWord(form->Size.cy, &values[GFX_GEOMETRY_HEIGHT]) &&
                    ToTenthsWord(form->ImageableArea.left, &values[GFX_GEOMETRY_LEFT]) &&
                    ToTenthsWord(form->ImageableArea.top, &values[GFX_GEOMETRY_TOP]) &&
                    ToTenthsWord(form->ImageableArea.right, &values[GFX_GEOMETRY_RIGHT]) &&
                    ToTenthsWord(form->ImageableArea.bottom, &values[GFX_GEOMETRY_BOTTOM]);
  Free(block);
  if (!fits) return DM_FORM_BAD_ARGUMENT;
  memcpy(geometry, values, sizeof(values));
  return DM_FORM_OK;
}

}  // extern "C"
