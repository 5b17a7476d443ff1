// The built-in per-feature rules of the constraint resolution: stamps,
// the document monitor's job check, the colour-management method, the
// optional COM component and the check IDs without a setting.
#include <cstring>

#include "constraints_internal.h"
#include "core/admin_settings.h"
#include "core/dm_defaults.h"
#include "core/docmon.h"
#include "core/feature_rules.h"
#include "core/system_info.h"
#include "core/util.h"

namespace cst {

namespace {

// Features the rules read or name.
enum : DM_FEATURE_ID {
  kPaperSize = 8,
  kModelName = 259,
  kColorMethod = 293,
  kPosterTiles = 296,
  kStampName = 297,
  kStampList = 298,
  kStampFlags300 = 300,
  kStamp301 = 301,
  kStamp303 = 303,
  kPageLayout = 321,
  kJobType = 334,
  kColorManagement = 1284,
  kStampOption = 1286,
  kStampRepeat = 1288,
  kDocMonJob = 1321,
  kStampImage = 1333,
  kVistaOption = 1341,
  kStampImageText = 1857,
  kFontLock = 5138,
  kAccountMode = 5163,
  kComponentSwitch = 5186,
  kPromptMode = 5204,
  kDocMonDefault = 8201,
};

// Device flag that lets the COM component be used.
constexpr DWORD kFlagComponent = DDD_DEVICE_FLAG(43);
// The colour-management method that needs a newer system.
constexpr int64_t kColorMethodSystem = 3;
// dmPaperSize values that stand for the stamp pages.
constexpr int64_t kStampPaperFirst = 307;
// The range is inclusive: 307 to 310 are stamp pages, 306 and 311 are not.
constexpr int64_t kStampPaperLast = 310;
// The page layout value of poster printing.
constexpr int64_t kLayoutPoster = 1;

// Shared by all evaluations in the process and read without a lock, so choose the variant before
// rules are run on other threads. The same applies to the services below.
int g_variant = CST_RULES_USER_INTERFACE;
// Each pointer may be null. The code tests it before a call and then uses the built-in function or
// a fixed answer.
CST_RULE_SERVICES g_services = {};

bool IsEmpty(LPCWSTR text) { return !text || text[0] == 0; }

// The result of a rule that applies: its code, the IDs it names and its
// related features.
struct Applied {
  // The code ends up in set->code, while the IDs go to the caller's outList. Only the first
  // idCount entries of ids are valid.
  SHORT code;
  WORD ids[2];
  WORD idCount;
};

Applied Rule(SHORT code) { return Applied{code, {0, 0}, 0}; }
Applied Rule(SHORT code, WORD id) { return Applied{code, {id, 0}, 1}; }
Applied Rule(SHORT code, WORD id1, WORD id2) { return Applied{code, {id1, id2}, 2}; }

// The COM component test of the variant: FALSE when the test fails.
BOOL TestComponent(const CST_CONTEXT* context, DWORD* present) {
  *present = 0;
  // The graphics variant does not probe for the component. The test succeeds with *present at 0,
  // so kAccountMode and kPromptMode get no rule here, and kComponentSwitch without a value gets
  // code 6.
  if (g_variant == CST_RULES_GRAPHICS) return TRUE;
  // A missing model counts as "not allowed"; it is not an error.
  const BOOL allowed = context->model && DDD_HasDeviceFlag(context->model->mainReader, kFlagComponent);
  if (g_services.testComponent) return g_services.testComponent(allowed, present);
  return UTIL_TestComComponent(allowed, present);
}

// The job-record check: the model's default of 8201 is a non-zero truth
// value and the document monitor can be started.
bool JobRecordCheck(DDD_MODEL* model) {
  DM_VALUE_TYPE type = 0;
  INT length = 0;
  DM_VALUE_SLOT value{};
  if (DM_GetDefaultValue(model, kDocMonDefault, &type, &length, &value) != DM_DEFAULT_VALUE_FOUND) return false;
  // A default of another type counts as off. The number must be taken before the value is freed in
  // the next line.
  const bool on = type == DMT_INT32 && SlotNumber(DMT_INT32, value) != 0;
  DM_FreeDefaultValue(kDocMonDefault, &value, type);
  if (!on) return false;
  // Without a stand-in the monitor's own client decides.
  BOOL (*available)(void) = g_services.docMonAvailable ? g_services.docMonAvailable : JOB_IsDocMonAvailable;
  return available() != FALSE;
}

WORD CountStamps(HANDLE printer, DDD_MODEL* model, DWORD* count) {
  *count = 0;
  // Without a service the count succeeds with zero stamps.
  if (!g_services.countStamps) return 1;
  return g_services.countStamps(printer, model, count);
}

}  // namespace

}  // namespace cst

using namespace cst;

extern "C" {

// CST_ApplyFeatureRules calls this last, and only once a rule has applied. The IDs go to the set's
// ids3 list, apart from the IDs a rule names in outList.
CST_STATUS CST_AddRelatedFeatures(DM_FEATURE_ID featureId, VALUE_SET* set) {
  if (!set) return CST_ERR_ARGUMENT;
  WORD related[2] = {0, 0};
  WORD n = 0;
  switch (featureId) {
    case kStampList:
      related[n++] = kStampImage;
      break;
    case kStampImage:
      related[n++] = kDocMonJob;
      related[n++] = kStampList;
      break;
    case kStampOption:
    case CST_CHECK_STAMP_ADD:
    case CST_CHECK_STAMP_SELECTED:
    case CST_CHECK_STAMP_STORED:
      related[n++] = kPosterTiles;
      related[n++] = kStampName;
      break;
    case kAccountMode:
    case kPromptMode:
      related[n++] = kComponentSwitch;
      break;
    // Features without relations pass an empty list on, so the final call decides the status for
    // them too.
    default:
      break;
  }
  return CST_ListAddAll(CST_ROOM_RELATED, &set->ids3, &set->count3, related, n);
}

// There are three outcomes. CST_NO_RULE and CST_ERR_ARGUMENT from the switch leave the set as it
// was; a case that breaks out has filled applied, and the code after the switch stores it. Many
// cases depend on whether change->value is null, so callers must not pass a dummy value in place
// of null.
CST_STATUS CST_ApplyFeatureRules(HANDLE printer, const CST_CONTEXT* context, const CST_CHANGE* change,
                                 const VALUE_SET* previous, VALUE_SET* set, WORD** outList, WORD* count) {
  // outList is optional, but a caller that passes it must also pass count.
  if (!context || !change || !set || !previous || (outList && !count)) return CST_ERR_ARGUMENT;
  const bool hasValue = change->value != nullptr;
  // Copied before set->code is written, so the earlier code is still known even if both pointers
  // refer to the same set.
  const SHORT previousCode = previous->code;
  DDD_MODEL* model = context->model;
  int64_t number = 0;
  LPCWSTR text = nullptr;
  Applied applied{};

  switch (change->featureId) {
    case kPaperSize:
    case kPageLayout: {
      LPCWSTR stamp = nullptr;
      if (!ReadText(context, kStampName, &stamp)) return CST_ERR_ARGUMENT;
      const int64_t v = ChangeNumber(change);
      const bool stampValue = change->featureId == kPaperSize ? (v >= kStampPaperFirst && v <= kStampPaperLast)
                                                              : v == kLayoutPoster;
      // Code 3 needs a value, a stamp name and a stamp page or poster layout together. Paper size
      // 308 with a stamp name gives code 3 and names 297; without a name it gives code 0.
      applied = hasValue && !IsEmpty(stamp) && stampValue ? Rule(3, kStampName) : Rule(0);
      break;
    }
    case kColorMethod: {
      if (!hasValue) return CST_NO_RULE;
      if (change->valueType != DMT_UINT16) return CST_ERR_ARGUMENT;
      if (ChangeNumber(change) != kColorMethodSystem) return CST_NO_RULE;
      const int modern = UTIL_IsModernWindows(nullptr);
      // A result of -1 is treated as an error, not as an old system. Only 0 leads to code 1 for
      // the system method.
      if (modern == -1) return CST_ERR_ARGUMENT;
      if (modern != 0) return CST_NO_RULE;
      applied = Rule(1);
      break;
    }
    case kStampList: {
      if (!hasValue) return CST_NO_RULE;
      int64_t imageOn = 0;
      int64_t layout = 0;
      LPCWSTR stamp = nullptr;
      if (!ReadNumber(context, kStampImage, &imageOn) || !ReadNumber(context, kPageLayout, &layout) ||
          !ReadText(context, kStampName, &stamp))
        return CST_ERR_ARGUMENT;
      DM_VALUE_SLOT slot{};
      if (change->valueType != DMT_TEXT || !LoadValue(DMT_TEXT, change->value, &slot)) return CST_ERR_ARGUMENT;
      const LPCWSTR name = static_cast<LPCWSTR>(slot.p);
      BOOL hasImage = FALSE;
      // The stamp is looked up only when the image setting is on. Without the service, no stamp
      // counts as having an image.
      if (imageOn != 0 && name && g_services.getStampHasImage &&
          g_services.getStampHasImage(printer, model, name, &hasImage) == 1 && hasImage) {
        applied = Rule(3, kStampImage);
      } else if (previousCode == 3) {
        // Code 0 is stored only to replace an earlier code 3. Any other earlier code is left alone
        // through CST_NO_RULE.
        applied = Rule(0);
      } else {
        return CST_NO_RULE;
      }
      break;
    }
    case kStampImage: {
      int64_t docMon = 0;
      if (!ReadText(context, kStampImageText, &text) || !ReadNumber(context, kDocMonJob, &docMon))
        return CST_ERR_ARGUMENT;
      if (!hasValue) {
        const SPECIAL1_SET* policy = model ? model->special1 : nullptr;
        DM_VALUE_SLOT enforced{};
        // Without a value, only an enforced, non-zero job type policy matters. The slot must start
        // at zero because a 16-bit value is written through its bytes and then read back as
        // enforced.u.
        if (POL_IsSpecial1Enforced(kJobType, policy) &&
            POL_GetSpecial1Value(kJobType, policy, enforced.b, DMT_UINT16) && enforced.u != 0) {
          applied = Rule(15, kJobType);
          break;
        }
        return CST_NO_RULE;
      }
      WORD ids[2];
      WORD n = 0;
      if (ChangeNumber(change) != 0) {
        // The job record check runs only when the job setting is on, so the monitor is not asked
        // needlessly. If the check passes and the image text is not empty, the result is code 3
        // with 1321 first and 298 second.
        if (docMon != 0 && JobRecordCheck(model)) ids[n++] = kDocMonJob;
        if (!IsEmpty(text)) ids[n++] = kStampList;
      }
      if (n == 1) {
        applied = Rule(3, ids[0]);
      } else if (n == 2) {
        applied = Rule(3, ids[0], ids[1]);
      } else if (previousCode == 3) {
        // As for the stamp list, an earlier code 3 is cleared once neither conflict remains.
        applied = Rule(0);
      } else {
        return CST_NO_RULE;
      }
      break;
    }
    case kColorManagement:
      applied = Rule(6);
      break;
    case kVistaOption:
      // Applies only to a question without a value on Vista or later; an older system gets no
      // rule.
      if (hasValue || !UTIL_IsWindowsVistaOrLater()) return CST_NO_RULE;
      applied = Rule(6);
      break;
    case kFontLock:
      applied = Rule(0);
      break;
    case kAccountMode:
    case kPromptMode: {
      if (hasValue) return CST_NO_RULE;
      if (!ReadNumber(context, kComponentSwitch, &number)) return CST_ERR_ARGUMENT;
      DWORD present = 0;
      if (!TestComponent(context, &present)) return CST_ERR_ARGUMENT;
      // kPromptMode that already has code 6 keeps it; without this test the code 1 below would
      // replace it. kAccountMode has no such exception.
      const bool blocked = change->featureId == kPromptMode && previousCode == 6;
      if (number == 0 || !present || blocked) return CST_NO_RULE;
      applied = Rule(1, kComponentSwitch);
      break;
    }
    case kComponentSwitch: {
      if (hasValue) return CST_NO_RULE;
      DWORD present = 0;
      if (!TestComponent(context, &present)) return CST_ERR_ARGUMENT;
      // The reverse of the case above: here a missing component is what triggers the rule.
      if (present) return CST_NO_RULE;
      applied = Rule(6);
      break;
    }
    case CST_CHECK_STAMP_ADD: {
      DWORD stored = 0;
      int64_t imageOn = 0;
      int64_t layout = 0;
      LPCWSTR stamp = nullptr;
      if (CountStamps(printer, model, &stored) != 1 || !ReadNumber(context, kStampImage, &imageOn) ||
          !ReadNumber(context, kPageLayout, &layout) || !ReadText(context, kStampName, &stamp))
        return CST_ERR_ARGUMENT;
      // The layout is tested before the count, so poster printing reports 296 even when the store
      // is full. A change with a value skips this test and depends on the count alone.
      if (!hasValue && layout == kLayoutPoster) {
        applied = Rule(1, kPosterTiles);
      } else if (stored < CST_MAX_STORED_STAMPS) {
        // With one stamp fewer than CST_MAX_STORED_STAMPS another may be added; at the maximum the
        // result is code 8.
        applied = Rule(0);
      } else {
        applied = Rule(8, kStampName);
      }
      break;
    }
    case kStampOption:
    case CST_CHECK_STAMP_SELECTED: {
      int64_t layout = 0;
      LPCWSTR stamp = nullptr;
      if (!ReadNumber(context, kPageLayout, &layout) || !ReadText(context, kStampName, &stamp))
        return CST_ERR_ARGUMENT;
      // Either condition is enough, and both IDs are named whichever one holds. A change that
      // carries a value always gets code 0.
      applied = !hasValue && (layout == kLayoutPoster || IsEmpty(stamp)) ? Rule(1, kPosterTiles, kStampName)
                                                                         : Rule(0);
      break;
    }
    case CST_CHECK_STAMP_STORED: {
      int64_t layout = 0;
      LPCWSTR stamp = nullptr;
      if (!ReadNumber(context, kPageLayout, &layout) || !ReadText(context, kStampName, &stamp))
        return CST_ERR_ARGUMENT;
      if (hasValue) {
        applied = Rule(0);
        break;
      }
      bool stored = false;
      // The service is asked only for a named stamp outside poster printing. Without the service,
      // stored stays false and the result is code 1.
      if (layout != kLayoutPoster && !IsEmpty(stamp) && g_services.stampExists)
        stored = g_services.stampExists(printer, model, stamp) == 1;
      applied = stored ? Rule(0) : Rule(1, kPosterTiles, kStampName);
      break;
    }
    case CST_CHECK_MODEL: {
      DDD_DEVICE_FLAGS flags{};
      // The name and flags are read only to prove that the model is usable; their contents do not
      // affect the result.
      if (!ReadText(context, kModelName, &text) || !model || !DDD_GetDeviceFlags(model->mainReader, &flags))
        return CST_ERR_ARGUMENT;
      if (hasValue) return CST_NO_RULE;
      applied = Rule(6);
      break;
    }
    // This case and the next two check only that a partner setting can be read. They return
    // directly, so neither the set nor the lists change.
    case kStamp301:
      return ReadNumber(context, kStampFlags300, &number) ? CST_NO_RULE : CST_ERR_ARGUMENT;
    case kStamp303:
      return ReadNumber(context, kStampRepeat, &number) ? CST_NO_RULE : CST_ERR_ARGUMENT;
    case kDocMonJob:
      return ReadNumber(context, kStampImage, &number) ? CST_NO_RULE : CST_ERR_ARGUMENT;
    default:
      return CST_NO_RULE;
  }

  // The code is stored before the lists grow, so it is already in the set if adding an ID fails
  // and that status is returned.
  set->code = applied.code;
  if (outList && applied.idCount > 0) {
    const CST_STATUS s = CST_ListAddAll(CST_ROOM_OUT, outList, count, applied.ids, applied.idCount);
    if (s != CST_OK) return s;
  }
  return CST_AddRelatedFeatures(change->featureId, set);
}

BOOL CST_SetRulesVariant(int variant) {
  // An unknown variant is refused and the current one stays in force.
  if (variant != CST_RULES_USER_INTERFACE && variant != CST_RULES_GRAPHICS) return FALSE;
  g_variant = variant;
  return TRUE;
}

int CST_GetRulesVariant(void) { return g_variant; }

void CST_SetRuleServices(const CST_RULE_SERVICES* services) {
  if (services) {
    // The structure is copied, so the caller's own may go away, but the functions it points to
    // must stay loaded. Passing null clears all pointers and brings back the built-in behaviour.
    g_services = *services;
  } else {
    g_services = CST_RULE_SERVICES{};
  }
}

}  // extern "C"
