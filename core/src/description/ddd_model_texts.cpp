// Description model: the named texts and path texts of the header, and the
// pictures that header fields and illustration layers refer to.
#include "ddd_model_internal.h"

using namespace ddd_model;

namespace {

// Header field and element of each named text kind; field 0: no such text.
struct NamedTextPlace {
  WORD field;
  WORD element;
};

constexpr WORD kFieldNamedFirst = 17;  // kinds 0 to 5: fields 17 to 22
constexpr WORD kFieldNamedList = 36;   // the other kinds: elements of field 36
constexpr WORD kFieldModelKey = 30;
constexpr WORD kFieldUserKey = 33;

NamedTextPlace PlaceOfNamedText(DWORD kind) {
  if (kind <= 5) return {static_cast<WORD>(kFieldNamedFirst + kind), 0};
  if (kind <= 11) return {kFieldNamedList, static_cast<WORD>(kind - 6)};
  if (kind >= 14 && kind <= 22) return {kFieldNamedList, static_cast<WORD>(kind - 8)};
  if (kind == 24 || kind == 25) return {kFieldNamedList, static_cast<WORD>(kind - 9)};
  return {0, 0};  // 12, 13, 23 and above 25
}

// A registry key path relative to its root: parts separated by single
// backslashes, none empty, none "." or "..".
bool IsRelativeKeyPath(LPCWSTR path) {
  if (!path || !path[0]) return false;
  size_t start = 0;
  for (size_t i = 0;; ++i) {
    if (path[i] == u'\\' || path[i] == 0) {
      const size_t n = i - start;
      if (n == 0) return false;
      if (n <= 2 && path[start] == u'.' && (n == 1 || path[start + 1] == u'.')) return false;
      if (path[i] == 0) return true;
      start = i + 1;
    }
  }
}

// Hands out a text read from the header when `accept` takes it; a refused
// text is reported as missing.
DDD_STATUS HandOut(DDD_STATUS s, LPWSTR read, bool (*accept)(LPCWSTR), LPWSTR* text) {
  if (s != DDD_OK) return s;
  if (!accept(read)) {
    Free(read);
    return DDD_ERR_MISSING;
  }
  *text = read;
  return DDD_OK;
}

// Takes the picture data out of a picture record (type 12) read with its data.
DDD_STATUS TakePicture(DDD_READER* mainReader, DDD_READER* linkedReader, WORD pictureId, WORD* first,
                       WORD* second, BYTE** data, DWORD* size) {
  RecordHolder record;
  DDD_STATUS s = DDD_ReadRecord(DDD_MODE_FULL, mainReader, linkedReader, DDD_REC_PICTURE, pictureId, 0,
                                record.out());
  if (s != DDD_OK) return s;
  auto* p = record.as<DDD_PICTURE_RECORD>();
  if (first) *first = p->number1;
  if (second) *second = p->number2;
  *data = p->data;
  *size = p->data ? p->dataSize : 0;
  p->data = nullptr;
  return DDD_OK;
}

}  // namespace

namespace ddd_model {

bool IsPlainFileName(LPCWSTR name) {
  if (!name || !name[0]) return false;
  bool onlyDots = true;
  for (size_t i = 0; name[i]; ++i) {
    const WCHAR ch = name[i];
    if (ch == u'\\' || ch == u'/' || ch == u':') return false;
    if (ch == u'.' && name[i + 1] == u'.') return false;
    if (ch != u'.') onlyDots = false;
  }
  return !onlyDots;
}

}  // namespace ddd_model

extern "C" {

DDD_STATUS DDD_GetNamedText(DDD_READER* mainReader, DWORD kind, LPWSTR* text) {
  if (!text) return DDD_ERR_BAD;
  *text = nullptr;
  const NamedTextPlace place = PlaceOfNamedText(kind);
  if (place.field == 0) return DDD_ERR_BAD;
  LPWSTR read = nullptr;
  DDD_STATUS s = DDD_ReadHeaderFieldText(mainReader, place.field, place.element, &read);
  return HandOut(s, read, IsPlainFileName, text);
}

DDD_STATUS DDD_GetPathText(DDD_READER* mainReader, DWORD kind, LPWSTR* text) {
  if (!text) return DDD_ERR_BAD;
  *text = nullptr;
  WORD field;
  if (kind == DDD_PATH_MODEL_KEY) {
    field = kFieldModelKey;
  } else if (kind == DDD_PATH_USER_KEY) {
    field = kFieldUserKey;
  } else {
    return DDD_ERR_BAD;
  }
  LPWSTR read = nullptr;
  DDD_STATUS s = DDD_ReadHeaderFieldText(mainReader, field, 0, &read);
  return HandOut(s, read, IsRelativeKeyPath, text);
}

DDD_STATUS DDD_GetReferencedText(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD field, WORD* first,
                                 WORD* second, BYTE** data, DWORD* size) {
  if (!data || !size) return DDD_ERR_BAD;
  *data = nullptr;
  *size = 0;
  BYTE id[2] = {0, 0};
  DDD_STATUS s = DDD_ReadHeaderField(mainReader, field, 2, 0, id);
  if (s != DDD_OK) return s;
  return TakePicture(mainReader, linkedReader, static_cast<WORD>(id[0] | (id[1] << 8)), first, second, data, size);
}

DDD_STATUS DDD_GetLayerPicture(DDD_READER* mainReader, DDD_READER* linkedReader, const DDD_RECORD* layer, WORD* x,
                               WORD* y, BYTE** data, DWORD* size) {
  if (!data || !size) return DDD_ERR_BAD;
  *data = nullptr;
  *size = 0;
  if (!layer || layer->type != DDD_REC_LAYER) return DDD_ERR_BAD;
  const auto* l = reinterpret_cast<const DDD_LAYER_RECORD*>(layer);
  DDD_STATUS s = TakePicture(mainReader, linkedReader, l->pictureId, nullptr, nullptr, data, size);
  if (s != DDD_OK) return s;
  if (x) *x = l->x;
  if (y) *y = l->y;
  return DDD_OK;
}

}  // extern "C"
