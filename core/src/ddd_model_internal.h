// Pieces shared between the source files of the description model.
#pragma once

#include <cstring>

#include "core/ddd_model.h"

namespace ddd_model {

// Reader status to model status: 2 stays 2, out of memory becomes 3,
// everything else 1.
inline DDD_MODEL_STATUS ToModelStatus(DDD_STATUS s) {
  switch (s) {
    case DDD_OK:
      return DDD_MODEL_OK;
    case DDD_ERR_MISSING:
      return DDD_MODEL_MISSING;
    case DDD_ERR_MEMORY:
      return DDD_MODEL_NO_MEMORY;
    default:
      return DDD_MODEL_ERROR;
  }
}

inline void SetStatus(DDD_MODEL_STATUS* out, DDD_MODEL_STATUS s) {
  if (out) *out = s;
}

// Answers a model-level operation from a reader status.
inline BOOL Answer(DDD_STATUS s, DDD_MODEL_STATUS* status) {
  SetStatus(status, ToModelStatus(s));
  return s == DDD_OK ? TRUE : FALSE;
}

inline bool ModelUsable(const DDD_MODEL* model) { return model && model->mainReader && model->mainReader->loaded; }

// Global-heap blocks (zero-filled).
void* Alloc(size_t bytes);
void Free(void* block);
// Length of a wide text.
size_t TextLength(LPCWSTR s);
// A new copy of a wide text (an empty one for NULL); NULL when memory runs out.
WCHAR* CopyText(LPCWSTR s);
// Equal ignoring the case of ASCII letters and of what the platform folds.
bool EqualNoCase(LPCWSTR a, LPCWSTR b);

// The format version of the description a record was read from.
DWORD FormatOf(const DDD_RECORD* record);

// A record that is freed when it goes out of scope.
struct RecordHolder {
  DDD_RECORD* r = nullptr;
  RecordHolder() = default;
  RecordHolder(const RecordHolder&) = delete;
  RecordHolder& operator=(const RecordHolder&) = delete;
  ~RecordHolder() { Reset(); }
  void Reset() {
    if (r) DDD_FreeRecord(&r, -1);
  }
  DDD_RECORD** out() {
    Reset();
    return &r;
  }
  DDD_RECORD* release() {
    DDD_RECORD* p = r;
    r = nullptr;
    return p;
  }
  template <class T>
  T* as() const {
    return reinterpret_cast<T*>(r);
  }
};

// A value that is freed when it goes out of scope.
struct ValueHolder {
  DDD_VALUE v;
  ValueHolder() { memset(&v, 0, sizeof(v)); }
  ValueHolder(const ValueHolder&) = delete;
  ValueHolder& operator=(const ValueHolder&) = delete;
  ~ValueHolder() { DDD_FreeValue(&v); }
};

// ---- values (ddd_model_values.cpp) ----

// An owned copy of a value (texts and numbers alike); the copy is cleared
// first. A value without data copies its type only.
DDD_STATUS CopyValue(const DDD_VALUE& src, DDD_VALUE* dst);
// Replaces the number of a value, keeping its width (1, 2 or 4 bytes by
// its type); a value of any other kind becomes a 16-bit number (type 3).
DDD_STATUS SetNumber(DDD_VALUE* value, DWORD number);
// Replaces a value by an owned copy of a text (type 6).
DDD_STATUS SetText(DDD_VALUE* value, LPCWSTR text);
// The value as a 32-bit number: types 1, 4, 5 and 10 and floats as their 32
// bits, 16-bit types sign-extended (signExtend16) or zero-extended, bytes
// zero-extended. FALSE for texts, values without data and short data.
bool ValueNumber(const DDD_VALUE& v, bool signExtend16, DWORD* number);
// A key for DDD_FindOptionByValue that stands for this value: the text, or
// a 32-bit slot holding the number. FALSE when the value can be no key.
bool ValueKey(const DDD_VALUE& v, DWORD* slot, const void** key);
// True when the option's value equals the key by the option's value type.
bool OptionValueMatches(const DDD_VALUE& option, const void* key);

// ---- features (ddd_model_features.cpp) ----

// The value of option `option` of the feature as an option copy would give
// it (owned copy).
DDD_STATUS ReadOptionValue(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId, DWORD option,
                           DDD_VALUE* value);
// The feature record (types 3 and 4 only; status 2 for other features).
DDD_STATUS ReadFeature(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId, DDD_RECORD** record);

// ---- defaults (ddd_model_defaults.cpp) ----

// The default option record of a feature and the default value after the
// rules (owned copy).
DDD_STATUS ReadDefaultOptionAndValue(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId,
                                     DDD_RECORD** option, DDD_VALUE* value);

// ---- texts (ddd_model_texts.cpp) ----

// A name that may be joined to a folder: not empty, not only dots, without
// "\", "/", ":" and "..".
bool IsPlainFileName(LPCWSTR name);

}  // namespace ddd_model
