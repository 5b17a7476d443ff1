// Built-in per-feature rules of the constraint resolution.
//
// Beside the description's constraint records, a few features have fixed
// rules whose conflicts depend on things outside the settings: the user's
// stored stamps, the administrator's settings file, the version of the
// operating system, the document monitor and an optional COM component.
// CST_ApplyFeatureRules runs first for every change that the resolver
// (core/constraints.h) evaluates; its code is the starting code of the
// change's VALUE_SET, which the constraint records may raise by priority.
//
// Some IDs have no setting behind them: callers pass them as the changed
// feature to ask for a check (CST_CHECK_*).
//
// The rules are the same in the user-interface library and in the graphics
// library except for the COM component test, which the graphics library's
// copy always answers with "not available" (the rules of 5163 and 5204 then
// never apply and 5186 without a value always gives code 6). The core is
// linked into both; each library chooses its variant once at load with
// CST_SetRulesVariant (the setting is per library image, as the core is
// linked statically into each).
#pragma once

#include "core/constraints.h"
#include "win/types.h"

// Check IDs without a setting.
#define CST_CHECK_STAMP_ADD 0x9001      // may another stamp be stored?
#define CST_CHECK_STAMP_SELECTED 0x9002 // is a stamp selected?
#define CST_CHECK_STAMP_STORED 0x9003   // is the selected stamp a stored one?
#define CST_CHECK_MODEL 0x9027          // always a code-6 conflict without a value

// Most stamps a user may store.
#define CST_MAX_STORED_STAMPS 32

// Variants of the rules.
#define CST_RULES_USER_INTERFACE 0  // the component test asks for the component
#define CST_RULES_GRAPHICS 1        // the component test always answers "not available"

// What the rules ask outside the settings: the user's stamps store, the
// document monitor and the COM component. Each member may be NULL: the
// stamps store then holds no stamps, the document monitor is asked with
// JOB_IsDocMonAvailable (core/docmon.h) and the component is tested with UTIL_TestComComponent (core/util.h). The
// stamps answers are those of the stamps store: 1 success / stored; 3 a
// built-in stamp name (stampExists); any other value fails or is not stored.
struct CST_RULE_SERVICES {
  // The number of stored stamps of the printer's user.
  WORD (*countStamps)(HANDLE printer, DDD_MODEL* model, DWORD* count);
  // Finds the stamp of that name (1) and tells whether its image text is
  // not empty.
  WORD (*getStampHasImage)(HANDLE printer, DDD_MODEL* model, LPCWSTR name, BOOL* hasImage);
  // 1 when a stamp of that name is stored, 3 for a built-in name, else other.
  WORD (*stampExists)(HANDLE printer, DDD_MODEL* model, LPCWSTR name);
  // TRUE when the document monitor client can be started.
  BOOL (*docMonAvailable)(void);
  // As UTIL_TestComComponent: FALSE when the test fails; *present 1 when the
  // model allows the component (device flag 43) and it can be created.
  BOOL (*testComponent)(BOOL componentFlagSet, DWORD* present);
};

extern "C" {

// Applies the rule of the changed feature: 0 a rule applied (the set's code
// is the rule's, its IDs are in the out list (room CST_ROOM_OUT) and its
// related features in list 3), 6 no rule for this change (nothing changed),
// 1 a missing argument (context, change, set or previous set; an out list
// without a count) or a value that cannot be read, 2 out of memory. The
// printer handle names the user's stamps store; previous is the set of the
// change's former resolution.
CST_STATUS CST_ApplyFeatureRules(HANDLE printer, const CST_CONTEXT* context, const CST_CHANGE* change,
                                 const VALUE_SET* previous, VALUE_SET* set, WORD** outList, WORD* count);
// Adds the related features of a rule of `featureId` to list 3: 0, 1
// without a set, or 2 when list 3 cannot grow.
CST_STATUS CST_AddRelatedFeatures(DM_FEATURE_ID featureId, VALUE_SET* set);

// Chooses the rules' variant (CST_RULES_*) for this library image; FALSE
// for an unknown variant. CST_RULES_USER_INTERFACE until set.
BOOL CST_SetRulesVariant(int variant);
int CST_GetRulesVariant(void);

// Sets the outside services of the rules (copied); NULL restores the
// built-in answers (no stamps, no document monitor).
void CST_SetRuleServices(const CST_RULE_SERVICES* services);
// Sets the stamps answers to those of the user's stamps store
// (core/margins_stamps.h), the document monitor and component tests to
// their built-in ones. Each driver library calls it once at load.
void CST_UseStampStore(void);

}  // extern "C"
