// Description model: feature defaults, with the rules that adapt the
// description's defaults to the user's country and to the driver's folders.
#include "core/util.h"
#include "ddd_model_internal.h"

using namespace ddd_model;

namespace {

// Features whose defaults follow the user's country or the driver's folders.
enum : DWORD {
  kPaperSize = 8,         // dmPaperSize
  kPaperSize327 = 327,    // paper size of the job layout
  kPaperSize1824 = 1824,  // output paper size
  kPaperSetting = 4356,   // paper series of the device
  kPaper8K16K = 4358,     // 8K/16K paper switch
  kSharedFolder = 1829,   // folder of the shared files
  kLanguageSwitch = 1804,
};

// Paper codes of the letter-paper default.
constexpr DWORD kLetterPaper = 1;
constexpr DWORD kLetterPaper327 = 3;
// What the country functions answer when the country cannot be read.
constexpr BYTE kCountryUnknown = 254;
// Language number of the resource module that keeps feature 1804's default.
constexpr DWORD kLanguageKeepsDefault = 1041;

// The feature's default option record. Status 1 when the default option
// number is 0 or above the option count.
DDD_STATUS ReadDefaultOptionRecord(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId,
                                   RecordHolder* option) {
  RecordHolder feature;
  DDD_STATUS s = ReadFeature(mainReader, linkedReader, featureId, feature.out());
  if (s != DDD_OK) return s;
  const auto* f = feature.as<DDD_FEATURE_RECORD>();
  if (f->defaultOption == 0 || f->defaultOption > f->options.count) return DDD_ERR_BAD;
  return DDD_ReadOptionOfFeature(DDD_MODE_BRIEF, TRUE, mainReader, linkedReader, feature.r, 0, nullptr,
                                 option->out());
}

DDD_STATUS ApplyDefaultRules(DDD_READER* mainReader, DWORD featureId, DDD_VALUE* value) {
  switch (featureId) {
    case kPaperSize:
    case kPaperSize327:
    case kPaperSize1824:
      if (DDD_HasDeviceFlag(mainReader, DDD_DEVICE_FLAG(22)) && UTIL_IsLetterPaperLocale(TRUE) == 1) {
        return SetNumber(value, featureId == kPaperSize327 ? kLetterPaper327 : kLetterPaper);
      }
      break;
    case kPaperSetting:
      if (DDD_HasDeviceFlag(mainReader, DDD_DEVICE_FLAG(32))) {
        const BYTE v = UTIL_GetCountryPaperSetting(DDD_HasDeviceFlag(mainReader, DDD_DEVICE_FLAG(39)));
        if (v != kCountryUnknown) return SetNumber(value, v);
      }
      break;
    case kPaper8K16K:
      if (DDD_HasDeviceFlag(mainReader, DDD_DEVICE_FLAG(33))) {
        const BYTE v = UTIL_GetCountry8K16K();
        if (v != kCountryUnknown) return SetNumber(value, v);
      }
      break;
    case kSharedFolder: {
      LPWSTR folder = UTIL_GetSharedSubfolder();
      if (folder) {
        DDD_STATUS s = SetText(value, folder);
        UTIL_Free(folder);
        return s;
      }
      break;
    }
    case kLanguageSwitch: {
      DWORD language = 0;
      if (UTIL_GetResourceLanguage(&language) && language != kLanguageKeepsDefault) return SetNumber(value, 1);
      break;
    }
    default:
      break;
  }
  return DDD_OK;
}

}  // namespace

namespace ddd_model {

DDD_STATUS ReadDefaultOptionAndValue(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId,
                                     DDD_RECORD** option, DDD_VALUE* value) {
  RecordHolder record;
  DDD_STATUS s = ReadDefaultOptionRecord(mainReader, linkedReader, featureId, &record);
  if (s != DDD_OK) return s;
  ValueHolder v;
  s = CopyValue(record.as<DDD_OPTION_RECORD>()->value, &v.v);
  if (s == DDD_OK) s = ApplyDefaultRules(mainReader, featureId, &v.v);
  if (s != DDD_OK) return s;
  *value = v.v;
  memset(&v.v, 0, sizeof(v.v));
  if (option) *option = record.release();
  return DDD_OK;
}

}  // namespace ddd_model

extern "C" {

DDD_STATUS DDD_ReadDefaultOption(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId,
                                 DDD_VALUE* value) {
  if (!value) return DDD_ERR_BAD;
  memset(value, 0, sizeof(*value));
  RecordHolder record;
  DDD_STATUS s = ReadDefaultOptionRecord(mainReader, linkedReader, featureId, &record);
  if (s != DDD_OK) return s;
  return CopyValue(record.as<DDD_OPTION_RECORD>()->value, value);
}

DDD_STATUS DDD_ReadFeatureDefault(DDD_READER* mainReader, DDD_READER* linkedReader, DWORD featureId,
                                  DDD_VALUE* value) {
  if (!value) return DDD_ERR_BAD;
  memset(value, 0, sizeof(*value));
  return ReadDefaultOptionAndValue(mainReader, linkedReader, featureId, nullptr, value);
}

BOOL DDD_GetFeatureDefault(DDD_MODEL* model, DWORD featureId, ULONG_PTR* value, DWORD* valueType,
                           DDD_MODEL_STATUS* status) {
  if (value) *value = 0;
  if (valueType) *valueType = 0;
  if (!value || !ModelUsable(model)) {
    SetStatus(status, DDD_MODEL_ERROR);
    return FALSE;
  }
  ValueHolder v;
  DDD_STATUS s = DDD_ReadFeatureDefault(model->mainReader, model->linkedReader, featureId, &v.v);
  if (s != DDD_OK) return Answer(s, status);
  if (v.v.type == DDD_VT_TEXT) {
    // The text goes to the caller; an absent text becomes an empty one.
    WCHAR* text = static_cast<WCHAR*>(v.v.data);
    if (!text || !v.v.owned) {
      text = CopyText(text);
      if (!text) return Answer(DDD_ERR_MEMORY, status);
    } else {
      v.v.data = nullptr;
      v.v.owned = 0;
    }
    *value = reinterpret_cast<ULONG_PTR>(text);
  } else {
    DWORD n = 0;
    if (ValueNumber(v.v, false, &n)) *value = n;
  }
  if (valueType) *valueType = v.v.type;
  return Answer(DDD_OK, status);
}

void DDD_FreeFeatureDefault(ULONG_PTR value, DWORD valueType) {
  if (valueType == DDD_VT_TEXT && value) Free(reinterpret_cast<void*>(value));
}

BOOL DDD_GetFeatureDefaultValue(DDD_MODEL* model, DWORD featureId, DDD_VALUE* value, DDD_MODEL_STATUS* status) {
  if (value) memset(value, 0, sizeof(*value));
  if (!value || !ModelUsable(model)) {
    SetStatus(status, DDD_MODEL_ERROR);
    return FALSE;
  }
  return Answer(DDD_ReadFeatureDefault(model->mainReader, model->linkedReader, featureId, value), status);
}

}  // extern "C"
