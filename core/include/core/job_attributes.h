// Job attribute values of the PJL header: the features whose value needs
// more than its generic format (document and user names, lists, copies,
// output fields) and the attribute block placed at the description's
// attribute marker (booklet placeholder, job-control block, fax lines).
//
// Both writers append at `pos` of the header context's buffer, never past
// its capacity, and answer the bytes written or a negative JOB_ERR_* code
// (core/job_header.h). Every value passes JOB_SanitizePjlValue.
#pragma once

#include "core/ddd_model.h"
#include "core/job_header.h"
#include "win/types.h"

// The state of one header being written.
struct JOB_HEADER_CONTEXT {
  DDD_MODEL* model;
  JOB_HEADER_REQUEST* request;
  DDD_DEVICE_FLAGS flags;
  BOOL quoted;         // device flag 18: the quoted JOBATTR form
  HMODULE jobControl;  // the job-control library, loaded on first use; freed by the header writer
  BYTE* out;
  DWORD capacity;
};

extern "C" {

// 1 when the feature has a rule of its own here (the header writer then
// calls JOB_WriteFeatureValue), 0 for the generic value.
int JOB_HasOwnValueRule(DWORD featureId);
// Writes `prefix` and the value of `featureId` at `pos`; where a rule says
// nothing, no byte is written, not even the prefix.
LONG JOB_WriteFeatureValue(JOB_HEADER_CONTEXT* ctx, const char* prefix, DWORD featureId, DWORD pos);
// The attribute block at `pos`.
LONG JOB_WriteAttributeBlock(JOB_HEADER_CONTEXT* ctx, DWORD pos);

// The document-name value of the request into out (ANSI, sanitized,
// NUL-terminated): its length, or 0 when the name is refused.
int JOB_DocumentNameValue(const JOB_HEADER_CONTEXT* ctx, char* out, int outBytes);
// The user-name value (or "UnknownUser") into out: its length.
int JOB_UserNameValue(char* out, int outBytes);

}  // extern "C"
