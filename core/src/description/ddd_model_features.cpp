// Description model: which record describes a feature, its options, the
// option copies, and the records options stand for.
#include "ddd_model_internal.h"

using namespace ddd_model;

namespace {

// Reads the low-order word from the first two bytes, so the value needs no alignment and may be
// wider than 16 bits: the bytes 09 00 01 00 give 9. A NULL value gives 0.
WORD FirstWord(const void* value) {
  if (!value) return 0;
  const BYTE* b = static_cast<const BYTE*>(value);
  return static_cast<WORD>(b[0] | (b[1] << 8));
}

bool IsFeatureType(DWORD type) { return type == DDD_REC_FEATURE2 || type == DDD_REC_FEATURE; }
bool IsOptionType(DWORD type) { return type == DDD_REC_OPTION2 || type == DDD_REC_OPTION; }
// The record types whose records the special IDs give as options.
bool IsPositionalType(DWORD type) {
  return type == DDD_REC_PAPER || type == DDD_REC_LIST5 || type == DDD_REC_LIST6;
}
// These types are looked up by a record ID taken from the value. The device-information item is
// special but not positional, so DDD_ReadFeatureOption refuses it while the lookups by value
// accept it.
bool IsSpecialType(DWORD type) { return IsPositionalType(type) || type == DDD_REC_DEVINFO_ITEM; }

// Each feature type has its own option type, and an option ID must be read under the matching one.
// Call this only with a type that passed IsFeatureType, because any other type also gives
// DDD_REC_OPTION.
DWORD OptionTypeOf(DWORD featureType) {
  return featureType == DDD_REC_FEATURE2 ? DDD_REC_OPTION2 : DDD_REC_OPTION;
}

void SetType(DWORD* out, DWORD type) {
  if (out) *out = type;
}

// A new option copy of a feature, option, list or paper record.
DDD_STATUS MakeOptionCopy(DDD_READER* mainReader, DDD_READER* linkedReader, const DDD_RECORD* record,
                          DDD_OPTION_COPY** out) {
  *out = nullptr;
  // Alloc zero-fills the block, so a copy that fails halfway has only null or finished fields when
  // the error path below frees it.
  auto* copy = static_cast<DDD_OPTION_COPY*>(Alloc(sizeof(DDD_OPTION_COPY)));
  if (!copy) return DDD_ERR_MEMORY;
  copy->hdr.id = record->id;
  copy->hdr.type = DDD_SUB_OPTION_COPY;
  copy->hdr.fileCode = record->fileCode;
  copy->hdr.reader = record->reader;
  DDD_STATUS s = DDD_GetRecordNameAndValue(record, &copy->name, &copy->value);
  // Other record types carry no icon ID. DDD_ReadIconPicture answers DDD_ERR_BAD for them, which
  // would make every paper or list copy fail.
  if (s == DDD_OK && (IsFeatureType(record->type) || IsOptionType(record->type))) {
    s = DDD_ReadIconPicture(mainReader, linkedReader, record, &copy->icon);
    if (s == DDD_ERR_MISSING) s = DDD_OK;  // no icon
  }
  if (s != DDD_OK) {
    DDD_RECORD* r = &copy->hdr;
    DDD_FreeRecord(&r, DDD_SUB_OPTION_COPY);
    return s;
  }
  *out = copy;
  return DDD_OK;
}

}  // namespace

namespace ddd_model {

// The record read can have another ID than the feature: feature 279 is described by record 278.
// Paper, list, header and device-information IDs have no feature record and end with status 2
// before any read.
DDD_STATUS ReadFeature(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId, DDD_RECORD** record) {
  *record = nullptr;
  DWORD id = 0;
  const DWORD type = DDD_RecordTypeOfFeature(featureId, nullptr, &id);
  if (!IsFeatureType(type)) return DDD_ERR_MISSING;
  return DDD_ReadRecord(DDD_MODE_BRIEF, mainReader, linkedReader, type, id, 0, record);
}

// Options count from 1. The NULL name spares the text copy, and the caller frees the value with
// DDD_FreeValue.
DDD_STATUS ReadOptionValue(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId, DWORD option,
                           DDD_VALUE* value) {
  return DDD_GetOptionNameAndValue(mainReader, linkedReader, featureId, option, nullptr, value);
}

}  // namespace ddd_model

extern "C" {

// Maps by number alone and reads no file, so an answer does not prove that the record exists; an
// ID outside the listed cases is a DDD_REC_FEATURE under its own number. The groups starting at
// 274, 278 and 282 use integer division: 281 gives 274 + 7 / 4 * 4 = 278. The value matters only
// for the paper, list and device-information IDs, where it names the record.
DWORD DDD_RecordTypeOfFeature(DWORD featureId, const void* value, DWORD* recordId) {
  DWORD type = DDD_REC_FEATURE;
  DWORD id = featureId;
  if (featureId == 1 || featureId == 259) {
    type = DDD_REC_HEADER;
  } else if (featureId >= 274 && featureId <= 285) {
    // Three groups of four device-mode features share one record each.
    id = 274 + (featureId - 274) / 4 * 4;
  } else if ((featureId >= 4097 && featureId <= 4128) || (featureId >= 4130 && featureId <= 4362) ||
             (featureId >= 4366 && featureId <= 4371)) {
    // 4129 and 4363 to 4365 lie in the gaps of these ranges and go on to the comparisons below.
    type = DDD_REC_FEATURE2;
  } else if (featureId == DDD_FEATURE_PAPER) {
    type = DDD_REC_PAPER;
    id = FirstWord(value);
  } else if (featureId == DDD_FEATURE_LIST5) {
    type = DDD_REC_LIST5;
    id = FirstWord(value);
  } else if (featureId == DDD_FEATURE_LIST6) {
    type = DDD_REC_LIST6;
    id = FirstWord(value);
  } else if (featureId == DDD_FEATURE_DEVINFO_ITEM) {
    type = DDD_REC_DEVINFO_ITEM;
    id = FirstWord(value);
  }
  if (recordId) *recordId = id;
  return type;
}

// What comes back depends on the value. A feature ID without a value gives the feature record,
// with a value the option that holds this value. The paper, list and device-information IDs give
// the record whose ID is the value's first word. Callers must check recordType before they cast
// the result, which they then own.
DDD_STATUS DDD_ReadFeatureRecord(int mode, DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId,
                                 const void* value, DWORD* recordType, DDD_RECORD** record) {
  SetType(recordType, 0);
  if (!record) return DDD_ERR_BAD;
  *record = nullptr;
  DWORD id = 0;
  const DWORD type = DDD_RecordTypeOfFeature(featureId, value, &id);
  DDD_STATUS s;
  if (type == DDD_REC_HEADER) {
    s = DDD_ReadHeader(mainReader, record);
    if (s == DDD_OK) SetType(recordType, type);
    return s;
  }
  if (IsFeatureType(type) && value) {
    // The feature is needed only for its option list; the option found is a record of its own and
    // outlives this holder.
    RecordHolder feature;
    s = DDD_ReadRecord(mode, mainReader, linkedReader, type, id, 0, feature.out());
    if (s != DDD_OK) return s;
    return DDD_FindOptionByValue(mode, mainReader, linkedReader, feature.r, value, recordType, record);
  }
  s = DDD_ReadRecord(mode, mainReader, linkedReader, type, id, 0, record);
  if (s == DDD_OK) SetType(recordType, type);
  return s;
}

// Reads the option records one after another in list order, so a lookup can cost as many reads as
// the feature has options, and the first of several equal values wins. The key must have the form
// OptionValueMatches expects for the options' value type.
DDD_STATUS DDD_FindOptionByValue(int mode, DDD_READER* mainReader, DDD_READER* linkedReader,
                                 const DDD_RECORD* feature, const void* value, DWORD* recordType,
                                 DDD_RECORD** record) {
  SetType(recordType, 0);
  if (!record) return DDD_ERR_BAD;
  *record = nullptr;
  if (!feature || !IsFeatureType(feature->type) || !value) return DDD_ERR_BAD;
  const auto* f = reinterpret_cast<const DDD_FEATURE_RECORD*>(feature);
  const DWORD optionType = OptionTypeOf(feature->type);
  for (DWORD i = 0; i < f->options.count; ++i) {
    RecordHolder option;
    DDD_STATUS s = DDD_ReadRecord(mode, mainReader, linkedReader, optionType, f->options.items[i], 0, option.out());
    if (s == DDD_ERR_MISSING) continue;  // an option list entry without its record
    // A read failure ends the search, so that a damaged record is not mistaken for a value without
    // an option.
    if (s != DDD_OK) return s;
    if (OptionValueMatches(option.as<DDD_OPTION_RECORD>()->value, value)) {
      SetType(recordType, optionType);
      *record = option.release();
      return DDD_OK;
    }
  }
  return DDD_ERR_MISSING;
}

// Gives an option by its 1-based number. For a feature record this is the place in its option
// list; for the paper and list IDs it is the position among the records of that type.
DDD_STATUS DDD_ReadFeatureOption(int mode, DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId,
                                 DWORD option, DWORD* recordType, DDD_RECORD** record) {
  SetType(recordType, 0);
  if (!record) return DDD_ERR_BAD;
  *record = nullptr;
  DWORD id = 0;
  const DWORD type = DDD_RecordTypeOfFeature(featureId, nullptr, &id);
  // An option argument of 0 makes DDD_ReadRecord read the record itself, so without this test the
  // feature record would come back labelled as an option.
  if (option == 0) return DDD_ERR_MISSING;
  DDD_STATUS s;
  DWORD resultType;
  if (IsFeatureType(type)) {
    s = DDD_ReadRecord(mode, mainReader, linkedReader, type, id, option, record);
    resultType = OptionTypeOf(type);
  } else if (IsPositionalType(type)) {
    s = DDD_ReadRecordByIndex(mode, mainReader, linkedReader, type, option, record);
    resultType = type;
  } else {
    return DDD_ERR_MISSING;
  }
  if (s == DDD_OK) SetType(recordType, resultType);
  return s;
}

// Works on a feature record the caller already holds, which saves reading it again. With
// useDefault the option argument is ignored and the record's own default number is taken.
DDD_STATUS DDD_ReadOptionOfFeature(int mode, BOOL useDefault, DDD_READER* mainReader, DDD_READER* linkedReader,
                                   const DDD_RECORD* feature, DWORD option, DWORD* recordType,
                                   DDD_RECORD** record) {
  SetType(recordType, 0);
  if (!record) return DDD_ERR_BAD;
  *record = nullptr;
  if (!feature || !IsFeatureType(feature->type)) return DDD_ERR_BAD;
  const auto* f = reinterpret_cast<const DDD_FEATURE_RECORD*>(feature);
  const DWORD n = useDefault ? f->defaultOption : option;
  // This check must come before the subtraction below: with three options the numbers 1 to 3 use
  // items 0 to 2, while 0 would wrap around.
  if (n == 0 || n > f->options.count || !f->options.items) return DDD_ERR_MISSING;
  const DWORD optionType = OptionTypeOf(feature->type);
  DDD_STATUS s = DDD_ReadRecord(mode, mainReader, linkedReader, optionType, f->options.items[n - 1], 0, record);
  if (s == DDD_OK) SetType(recordType, optionType);
  return s;
}

// Both results are optional copies owned by the caller. They are cleared first and filled only at
// the end, so after a failure the name is NULL and the value empty.
DDD_STATUS DDD_GetRecordNameAndValue(const DDD_RECORD* record, LPWSTR* name, DDD_VALUE* value) {
  if (name) *name = nullptr;
  if (value) memset(value, 0, sizeof(*value));
  if (!record) return DDD_ERR_BAD;
  DDD_VALUE result;
  memset(&result, 0, sizeof(result));
  switch (record->type) {
    case DDD_REC_FEATURE2:
    case DDD_REC_FEATURE:
      break;  // a feature has no value of its own
    case DDD_REC_OPTION2:
    case DDD_REC_OPTION:
      // Copied only when the caller takes it; otherwise the result would own data that nobody
      // frees.
      if (value) {
        DDD_STATUS s = CopyValue(reinterpret_cast<const DDD_OPTION_RECORD*>(record)->value, &result);
        if (s != DDD_OK) return s;
      }
      break;
    case DDD_REC_LIST5:
    case DDD_REC_LIST6:
    case DDD_REC_PAPER:
      if (value) {
        // The value of such a record is its own ID as a 16-bit number, the same number that
        // DDD_RecordTypeOfFeature turns back into a record ID. It lives in a heap block marked as
        // owned, so it is freed like a copied value.
        WORD* id = static_cast<WORD*>(Alloc(sizeof(WORD)));
        if (!id) return DDD_ERR_MEMORY;
        *id = record->id;
        result.type = DDD_VT_UINT16;
        result.owned = 1;
        result.size = 2;
        result.count = 1;
        result.data = id;
      }
      break;
    default:
      return DDD_ERR_BAD;
  }
  if (name) {
    *name = CopyText(DDD_GetRecordName(record));
    if (!*name) {
      DDD_FreeValue(&result);
      return DDD_ERR_MEMORY;
    }
  }
  // Ownership passes to the caller here, so the local result must not be freed afterwards.
  if (value) *value = result;
  return DDD_OK;
}

DDD_STATUS DDD_ReadOptionCopy(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId, DWORD option,
                              DDD_OPTION_COPY** copy) {
  if (!copy) return DDD_ERR_BAD;
  *copy = nullptr;
  RecordHolder record;
  // Option 0 stands for the feature itself, whose copy has a name and perhaps an icon but an empty
  // value. For the paper and list IDs option 0 ends as missing.
  DDD_STATUS s = option == 0
                     ? ReadFeature(mainReader, linkedReader, featureId, record.out())
                     : DDD_ReadFeatureOption(DDD_MODE_BRIEF, mainReader, linkedReader, featureId, option, nullptr,
                                             record.out());
  if (s != DDD_OK) return s;
  return MakeOptionCopy(mainReader, linkedReader, record.r, copy);
}

DDD_STATUS DDD_GetOptionName(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId, const void* value,
                             LPWSTR* name) {
  if (!name) return DDD_ERR_BAD;
  *name = nullptr;
  // Without a value the lookup below would give the feature record instead of an option.
  if (!value) return DDD_ERR_BAD;
  DWORD type = 0;
  RecordHolder record;
  DDD_STATUS s = DDD_ReadFeatureRecord(DDD_MODE_BRIEF, mainReader, linkedReader, featureId, value, &type,
                                       record.out());
  if (s != DDD_OK) return s;
  // Features 1 and 259 lead to the header record, which is no option.
  if (!IsOptionType(type) && !IsSpecialType(type)) return DDD_ERR_MISSING;
  // CopyText turns NULL into an empty text, so a record without a name has to be caught before the
  // copy.
  if (!DDD_GetRecordName(record.r)) return DDD_ERR_BAD;
  *name = CopyText(DDD_GetRecordName(record.r));
  return *name ? DDD_OK : DDD_ERR_MEMORY;
}

DDD_STATUS DDD_GetOptionNameAndValue(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId,
                                     DWORD option, LPWSTR* name, DDD_VALUE* value) {
  // Cleared here as well, because a failed read returns before DDD_GetRecordNameAndValue can do
  // it.
  if (name) *name = nullptr;
  if (value) memset(value, 0, sizeof(*value));
  RecordHolder record;
  DDD_STATUS s =
      DDD_ReadFeatureOption(DDD_MODE_BRIEF, mainReader, linkedReader, featureId, option, nullptr, record.out());
  if (s != DDD_OK) return s;
  return DDD_GetRecordNameAndValue(record.r, name, value);
}

// Follows the type and ID stored in an option to the record it stands for. The type reported is
// the linked record's, not the option's.
DDD_STATUS DDD_ReadLinkedRecord(int mode, DDD_READER* mainReader, DDD_READER* linkedReader,
                                const DDD_RECORD* option, DWORD* recordType, DDD_RECORD** record) {
  SetType(recordType, 0);
  if (!record) return DDD_ERR_BAD;
  *record = nullptr;
  if (!option || !IsOptionType(option->type)) return DDD_ERR_BAD;
  const auto* o = reinterpret_cast<const DDD_OPTION_RECORD*>(option);
  DDD_STATUS s = DDD_ReadRecord(mode, mainReader, linkedReader, o->linkedType, o->linkedId, 0, record);
  if (s == DDD_OK) SetType(recordType, o->linkedType);
  return s;
}

// Gives the picture as a separate block with its own copy of the bytes, because the icon record is
// freed on return. An icon ID of 0 means no icon and gives status 2.
DDD_STATUS DDD_ReadIconPicture(DDD_READER* mainReader, DDD_READER* linkedReader, const DDD_RECORD* record,
                               DDD_DATA_BLOCK** icon) {
  if (!icon) return DDD_ERR_BAD;
  *icon = nullptr;
  if (!record) return DDD_ERR_BAD;
  WORD iconId;
  if (IsFeatureType(record->type)) {
    iconId = reinterpret_cast<const DDD_FEATURE_RECORD*>(record)->iconId;
  } else if (IsOptionType(record->type)) {
    iconId = reinterpret_cast<const DDD_OPTION_RECORD*>(record)->iconId;
  } else {
    return DDD_ERR_BAD;
  }
  if (iconId == 0) return DDD_ERR_MISSING;
  RecordHolder picture;
  DDD_STATUS s = DDD_ReadRecord(DDD_MODE_BRIEF, mainReader, linkedReader, DDD_REC_ICON, iconId, 0, picture.out());
  if (s != DDD_OK) return s;
  const auto* p = picture.as<DDD_ICON_RECORD>();
  auto* block = static_cast<DDD_DATA_BLOCK*>(Alloc(sizeof(DDD_DATA_BLOCK)));
  if (!block) return DDD_ERR_MEMORY;
  block->hdr.id = iconId;
  block->hdr.type = DDD_SUB_DATA;
  block->hdr.fileCode = picture.r->fileCode;
  block->hdr.reader = picture.r->reader;
  // An icon record without bytes still succeeds, with a NULL data pointer and size 0.
  if (p->dataSize > 0 && p->data) {
    block->data = static_cast<BYTE*>(Alloc(p->dataSize));
    if (!block->data) {
      // The block owns nothing yet, so freeing it alone is enough.
      Free(block);
      return DDD_ERR_MEMORY;
    }
    memcpy(block->data, p->data, p->dataSize);
    block->size = p->dataSize;
  }
  *icon = block;
  return DDD_OK;
}

// Takes option 1 as the minimum and option 2 as the maximum. Both must be numbers, and the outputs
// are written only once both have been read.
BOOL DDD_GetFeatureRange(DWORD featureId, DDD_READER* mainReader, DDD_READER* linkedReader, LONG* minimum,
                         LONG* maximum) {
  ValueHolder first, second;
  if (ReadOptionValue(mainReader, linkedReader, featureId, 1, &first.v) != DDD_OK) return FALSE;
  if (ReadOptionValue(mainReader, linkedReader, featureId, 2, &second.v) != DDD_OK) return FALSE;
  DWORD lo = 0, hi = 0;
  // 16-bit limits are sign-extended, so a stored 0xFFF6 becomes -10 and not 65526.
  if (!ValueNumber(first.v, true, &lo) || !ValueNumber(second.v, true, &hi)) return FALSE;
  if (minimum) *minimum = static_cast<LONG>(lo);
  if (maximum) *maximum = static_cast<LONG>(hi);
  return TRUE;
}

// ---- model level ----

BOOL DDD_GetFeatureInfo(DDD_MODEL* model, DWORD featureId, BYTE* displayKind, DWORD* optionCount, LPCWSTR* name,
                        DDD_RECORD** record, DDD_MODEL_STATUS* status) {
  if (!record || !ModelUsable(model)) {
    if (record) *record = nullptr;
    SetStatus(status, DDD_MODEL_ERROR);
    return FALSE;
  }
  // The caller owns this record and frees it with DDD_FreeFeatureInfo. The name given out below
  // points into it and is valid only until then.
  DDD_STATUS s = ReadFeature(model->mainReader, model->linkedReader, featureId, record);
  if (s != DDD_OK) return Answer(s, status);
  const auto* f = reinterpret_cast<const DDD_FEATURE_RECORD*>(*record);
  if (displayKind) *displayKind = f->displayKind;
  if (optionCount) *optionCount = f->options.count;
  if (name) *name = f->name;
  return Answer(DDD_OK, status);
}

void DDD_FreeFeatureInfo(DDD_RECORD** record) {
  if (record && *record) DDD_FreeRecord(record, -1);
}

BOOL DDD_GetOption(DDD_MODEL* model, DWORD featureId, DWORD option, DDD_OPTION_COPY** copy,
                   DDD_MODEL_STATUS* status) {
  if (!copy || !ModelUsable(model)) {
    if (copy) *copy = nullptr;
    SetStatus(status, DDD_MODEL_ERROR);
    return FALSE;
  }
  return Answer(DDD_ReadOptionCopy(model->mainReader, model->linkedReader, featureId, option, copy), status);
}

void DDD_FreeOption(DDD_OPTION_COPY** copy) {
  if (!copy || !*copy) return;
  DDD_RECORD* r = &(*copy)->hdr;
  DDD_FreeRecord(&r, DDD_SUB_OPTION_COPY);
  *copy = nullptr;
}

// The pointers given out belong to the copy and end with DDD_FreeOption. The icon is NULL for a
// copy without one. The type test refuses any other record.
BOOL DDD_GetOptionFields(const DDD_OPTION_COPY* copy, const DDD_VALUE** value, LPCWSTR* name, BYTE* valueType,
                         const DDD_DATA_BLOCK** icon) {
  if (!copy || copy->hdr.type != DDD_SUB_OPTION_COPY) return FALSE;
  if (value) *value = &copy->value;
  if (name) *name = copy->name;
  if (valueType) *valueType = copy->value.type;
  if (icon) *icon = copy->icon;
  return TRUE;
}

BOOL DDD_HasOptionForValue(DDD_MODEL* model, DWORD featureId, DWORD value) {
  if (!ModelUsable(model)) return FALSE;
  const DWORD type = DDD_RecordTypeOfFeature(featureId, &value, nullptr);
  // Without this test the header features would answer TRUE for any value, since reading the
  // header does not look at the value.
  if (!IsFeatureType(type) && !IsSpecialType(type)) return FALSE;
  RecordHolder record;
  return DDD_ReadFeatureRecord(DDD_MODE_BRIEF, model->mainReader, model->linkedReader, featureId, &value, nullptr,
                               record.out()) == DDD_OK;
}

// Finds the option that holds the value and returns the record it links to, owned by the caller.
// NULL comes with the reason in status.
DDD_RECORD* DDD_GetLinkedRecordOfValue(DDD_MODEL* model, DWORD featureId, DWORD value, DWORD* recordType,
                                       DDD_MODEL_STATUS* status) {
  SetType(recordType, 0);
  if (!ModelUsable(model)) {
    SetStatus(status, DDD_MODEL_ERROR);
    return nullptr;
  }
  const DWORD type = DDD_RecordTypeOfFeature(featureId, &value, nullptr);
  if (!IsFeatureType(type) && !IsSpecialType(type)) {
    SetStatus(status, DDD_MODEL_MISSING);
    return nullptr;
  }
  DWORD foundType = 0;
  RecordHolder found;
  DDD_STATUS s = DDD_ReadFeatureRecord(DDD_MODE_BRIEF, model->mainReader, model->linkedReader, featureId, &value,
                                       &foundType, found.out());
  if (s != DDD_OK) {
    Answer(s, status);
    return nullptr;
  }
  // A paper, list or device-information record is already the answer and has no link to follow.
  if (IsSpecialType(foundType)) {
    SetType(recordType, foundType);
    SetStatus(status, DDD_MODEL_OK);
    return found.release();
  }
  DDD_RECORD* linked = nullptr;
  // The option stays held in found during this call, which reads the link from it. On failure
  // linked remains NULL and is returned as such.
  s = DDD_ReadLinkedRecord(DDD_MODE_BRIEF, model->mainReader, model->linkedReader, found.r, recordType, &linked);
  Answer(s, status);
  return linked;
}

}  // extern "C"
