// Shared pieces of the job header writers (header, attributes, ticket).
#pragma once

#include <cstddef>
#include <string>

#include "core/feature_table.h"
#include "core/job_attributes.h"
#include "core/job_header.h"
#include "core/value_access.h"

namespace jobhdr {

// Appends n bytes at pos when they fit (a NUL is left after them when room
// remains): n, or JOB_ERR_NO_ROOM.
LONG Append(const JOB_HEADER_CONTEXT* ctx, DWORD pos, const void* bytes, size_t n);
inline LONG AppendText(const JOB_HEADER_CONTEXT* ctx, DWORD pos, const std::string& text) {
  return Append(ctx, pos, text.data(), text.size());
}

// A feature value read through the value access: 0, JOB_ERR_UNKNOWN_FEATURE
// or JOB_ERR_VALUE_READ.
struct FeatureValue {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot{};
};
LONG ReadFeature(const JOB_HEADER_CONTEXT* ctx, DWORD featureId, FeatureValue* value);
// The number of a feature that must be read (any number type), or a
// negative code in *error.
LONG ReadNumber(const JOB_HEADER_CONTEXT* ctx, DWORD featureId, LONG* error);
// Number of a feature, or `fallback` when it cannot be read.
LONG ReadNumberOr(const JOB_HEADER_CONTEXT* ctx, DWORD featureId, LONG fallback);

// The generic value text of a feature (sanitized for the quoted form when
// ctx->quoted): 0 or a negative code.
LONG GenericValue(const JOB_HEADER_CONTEXT* ctx, DWORD featureId, std::string* text);
// A UTF-16 text of at most maxChars (stopping at a NUL) in the system
// code page; FALSE when it cannot be converted.
BOOL WideToAnsi(const WCHAR* text, size_t maxChars, std::string* out);
// Cuts an ANSI text to at most maxBytes at a whole character.
void CutAtCharacter(std::string* text, size_t maxBytes);
// The text with control bytes (and '"' when quoted) taken out.
std::string Sanitized(const std::string& text, bool quoted);

// Whether a command record's conditions hold: 1, 0, or a negative code.
LONG EvaluateConditions(const JOB_HEADER_CONTEXT* ctx, const DDD_PJL_RECORD* rec);

}  // namespace jobhdr
