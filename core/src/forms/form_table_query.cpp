// Queries of the form table: counts, look-ups, lists and the geometry of a
// paper in the model's units.
#include <cstring>

#include "core/form_table.h"
#include "core/forms.h"
#include "forms_internal.h"

namespace {

bool ValidResultKind(int kind) { return kind >= POL_RESULT_PAPER_CODE && kind <= POL_RESULT_SIZE; }

DWORD EntryCount(const PAPER_TABLE& table) { return table.modelCount + table.spoolerCount; }

// The table of a model; the result to answer when there is none.
const PAPER_TABLE* TableOf(const DDD_MODEL* model, int* failure) {
  if (!model) {
    *failure = POL_NO_MODEL;
    return nullptr;
  }
  if (!model->formTable) {
    *failure = POL_NO_TABLE;
    return nullptr;
  }
  return model->formTable;
}

// Writes one result of `kind` for the entry; `out` holds
// POL_FormResultSize(kind) bytes.
void PutResult(const PAPER_TABLE_ENTRY& entry, int kind, void* out) {
  switch (kind) {
    case POL_RESULT_PAPER_CODE:
      memcpy(out, &entry.paperCode, sizeof(WORD));
      break;
    case POL_RESULT_FORM_NUMBER:
      memcpy(out, &entry.formNumber, sizeof(WORD));
      break;
    case POL_RESULT_NAME:
      memcpy(out, entry.name, sizeof(entry.name));
      break;
    case POL_RESULT_SIZE: {
      const POL_FORM_SIZE size{DM_ThousandthMmToTenthMm(entry.width), DM_ThousandthMmToTenthMm(entry.height)};
      memcpy(out, &size, sizeof(size));
      break;
    }
    default:
      break;
  }
}

// The stored name equals the text exactly (a full-length name is not
// terminated).
bool NameIs(const PAPER_TABLE_ENTRY& entry, LPCWSTR text) {
  for (size_t i = 0; i < POL_FORM_NAME_UNITS; ++i) {
    if (entry.name[i] != text[i]) return false;
    if (!text[i]) return true;
  }
  return text[POL_FORM_NAME_UNITS] == 0;
}

bool Matches(const PAPER_TABLE_ENTRY& entry, int keyKind, const void* key) {
  switch (keyKind) {
    case POL_KEY_PAPER_CODE: {
      DWORD code = 0;
      memcpy(&code, key, sizeof(code));
      return entry.paperCode == code;
    }
    case POL_KEY_FORM_NUMBER: {
      DWORD number = 0;
      memcpy(&number, key, sizeof(number));
      return entry.formNumber == number;
    }
    case POL_KEY_NAME:
      return NameIs(entry, static_cast<LPCWSTR>(key));
    default:
      return false;
  }
}

}  // namespace

extern "C" {

DWORD POL_FormResultSize(int resultKind) {
  switch (resultKind) {
    case POL_RESULT_PAPER_CODE:
    case POL_RESULT_FORM_NUMBER:
      return sizeof(WORD);
    case POL_RESULT_NAME:
      return POL_FORM_NAME_UNITS * sizeof(WCHAR);
    case POL_RESULT_SIZE:
      return sizeof(POL_FORM_SIZE);
    default:
      return 0;
  }
}

int POL_GetFormCount(DDD_MODEL* model, DWORD* count, int kind) {
  int failure = POL_FAILED;
  const PAPER_TABLE* table = TableOf(model, &failure);
  if (!table) return failure;
  if (!count) return POL_FAILED;
  switch (kind) {
    case POL_COUNT_MODEL:
      *count = table->modelCount;
      return POL_OK;
    case POL_COUNT_SPOOLER:
      *count = table->spoolerCount;
      return POL_OK;
    case POL_COUNT_ALL:
      *count = EntryCount(*table);
      return POL_OK;
    case POL_COUNT_ALL_BUT_USER: {
      DWORD n = EntryCount(*table);
      for (DWORD i = 0; i < table->modelCount; ++i) {
        if (table->entries[i].formNumber == 0) {
          --n;  // one only, however many there are
          break;
        }
      }
      *count = n;
      return POL_OK;
    }
    default:
      return POL_FAILED;
  }
}

int POL_FindForm(DDD_MODEL* model, int keyKind, const void* key, int resultKind, void* out) {
  int failure = POL_FAILED;
  const PAPER_TABLE* table = TableOf(model, &failure);
  if (!table) return failure;
  if (!key || !out || !ValidResultKind(resultKind) || keyKind < POL_KEY_PAPER_CODE || keyKind > POL_KEY_NAME) {
    return POL_FAILED;
  }
  for (DWORD i = 0; i < EntryCount(*table); ++i) {
    if (Matches(table->entries[i], keyKind, key)) {
      PutResult(table->entries[i], resultKind, out);
      return POL_OK;
    }
  }
  return POL_NOT_FOUND;
}

int POL_GetFormAt(DDD_MODEL* model, DWORD index, int resultKind, void* out) {
  int failure = POL_FAILED;
  const PAPER_TABLE* table = TableOf(model, &failure);
  if (!table) return failure;
  if (!out || !ValidResultKind(resultKind)) return POL_FAILED;
  if (index >= EntryCount(*table)) return POL_NOT_FOUND;
  PutResult(table->entries[index], resultKind, out);
  return POL_OK;
}

int POL_ListForms(DDD_MODEL* model, int resultKind, void** array, DWORD* bytes, BOOL includeUser, LONG* position) {
  int failure = POL_FAILED;
  const PAPER_TABLE* table = TableOf(model, &failure);
  if (!table) return failure;
  if (!array || !bytes || !ValidResultKind(resultKind)) return POL_FAILED;
  const DWORD total = EntryCount(*table);
  DWORD listed = 0;
  for (DWORD i = 0; i < total; ++i) {
    if (includeUser || table->entries[i].formNumber != 0) ++listed;
  }
  const DWORD element = POL_FormResultSize(resultKind);
  BYTE* list = nullptr;
  if (listed > 0) {
    list = static_cast<BYTE*>(forms::Alloc(static_cast<size_t>(listed) * element));
    if (!list) return POL_FAILED;
  }
  LONG user = -1;
  DWORD k = 0;
  for (DWORD i = 0; i < total; ++i) {
    const PAPER_TABLE_ENTRY& entry = table->entries[i];
    if (!includeUser && entry.formNumber == 0) continue;
    if (entry.formNumber == 0 && user < 0) user = static_cast<LONG>(k);
    PutResult(entry, resultKind, list + static_cast<size_t>(k) * element);
    ++k;
  }
  *array = list;
  *bytes = listed * element;
  if (position) *position = user;
  return POL_OK;
}

int POL_GetFormGeometry(DDD_MODEL* model, WORD paperCode, SIZEL* size, SIZEL* printable, SIZEL* firstMargins,
                        SIZEL* secondMargins) {
  int failure = POL_FAILED;
  const PAPER_TABLE* table = TableOf(model, &failure);
  if (!table) return failure;
  for (DWORD i = 0; i < EntryCount(*table); ++i) {
    const PAPER_TABLE_ENTRY& e = table->entries[i];
    if (e.paperCode != paperCode) continue;
    if (size) *size = SIZEL{DM_ThousandthMmToTenthMm(e.width), DM_ThousandthMmToTenthMm(e.height)};
    if (printable) {
      *printable = SIZEL{DM_ThousandthMmToTenthMm(e.right - e.left), DM_ThousandthMmToTenthMm(e.bottom - e.top)};
    }
    if (firstMargins) {
      *firstMargins = SIZEL{DM_ThousandthMmToTenthMm(e.left), DM_ThousandthMmToTenthMm(e.height - e.bottom)};
    }
    if (secondMargins) {
      *secondMargins = SIZEL{DM_ThousandthMmToTenthMm(e.width - e.right), DM_ThousandthMmToTenthMm(e.top)};
    }
    return POL_OK;
  }
  return POL_NOT_FOUND;
}

}  // extern "C"
