// Pieces shared between the source files of the forms and the printer's
// current settings.
#pragma once

#include <cstddef>

#include "core/ddd_model.h"
#include "core/forms.h"
#include "win/heap.h"

namespace forms {

// Global-heap blocks (zero-filled); Free ignores NULL.
inline void* Alloc(size_t bytes) { return GlobalAlloc(GPTR, bytes ? bytes : 1); }
inline void Free(void* block) {
  if (block) GlobalFree(block);
}

// A new copy of at most `limit` characters of a text (an empty one for NULL),
// always terminated; NULL when memory runs out.
WCHAR* CopyText(LPCWSTR text, size_t limit = static_cast<size_t>(-1));
// Equal ignoring case; FALSE when either is NULL.
bool EqualNoCase(LPCWSTR a, LPCWSTR b);

// The form list of a printer, freed at the end of its scope.
struct FormList {
  FORM_INFO_1W* forms = nullptr;
  DWORD count = 0;
  FormList() = default;
  FormList(const FormList&) = delete;
  FormList& operator=(const FormList&) = delete;
  ~FormList() { Free(forms); }
  // DM_EnumForms into this list.
  WORD Read(HANDLE printer);
  // Form `number` (1-based), or NULL.
  const FORM_INFO_1W* At(DWORD number) const {
    return number >= 1 && number <= count ? &forms[number - 1] : nullptr;
  }
  bool IsBuiltin(DWORD number) const {
    const FORM_INFO_1W* f = At(number);
    return f && (f->Flags & FORM_BUILTIN) != 0;
  }
};

// A model opened for one call and closed at the end of it.
struct ScopedModel {
  DDD_MODEL* model = nullptr;
  explicit ScopedModel(HANDLE printer) : model(DDD_OpenModel(printer)) {}
  ScopedModel(const ScopedModel&) = delete;
  ScopedModel& operator=(const ScopedModel&) = delete;
  ~ScopedModel() {
    if (model) DDD_CloseModel(model);
  }
};

// A record freed at the end of its scope.
struct ScopedRecord {
  DDD_RECORD* r = nullptr;
  ScopedRecord() = default;
  ScopedRecord(const ScopedRecord&) = delete;
  ScopedRecord& operator=(const ScopedRecord&) = delete;
  ~ScopedRecord() { Reset(); }
  void Reset() {
    if (r) DDD_FreeRecord(&r, -1);
  }
  DDD_RECORD** out() {
    Reset();
    return &r;
  }
  template <class T>
  const T* as() const {
    return reinterpret_cast<const T*>(r);
  }
};

// The number an option's value holds: 16-bit types zero- or sign-extended by
// their type, bytes zero-extended, 32-bit types as they stand. FALSE for
// texts, values without data and any other type.
bool OptionNumber(const DDD_VALUE& value, DWORD* number);

// Walks the options of feature 8 of a model from the first: calls
// visit(option record) for each until it answers false or the reader stops.
template <class Visit>
void ForEachPaperOption(DDD_MODEL* model, Visit visit) {
  if (!model || !model->mainReader) return;
  for (DWORD n = 1;; ++n) {
    ScopedRecord option;
    DWORD type = 0;
    if (DDD_ReadFeatureOption(0, model->mainReader, model->linkedReader, 8, n, &type, option.out()) != DDD_OK ||
        !option.r) {
      return;
    }
    if (!visit(option.r)) return;
  }
}

// TRUE when an option of feature 8 of the open model has the value `code`.
bool ModelHasPaperCode(DDD_MODEL* model, DWORD code);

// The folder of a driver library path with its final "\": up to the last
// "\" before the first ".DLL" (ignoring case) or, without one, before the
// ".so" that ends the path. A new text, or NULL.
WCHAR* DriverFolderOfPath(LPCWSTR driverPath);

// The level-1 name of a printer as a new text, or NULL.
WCHAR* PrinterName(HANDLE printer);

}  // namespace forms
