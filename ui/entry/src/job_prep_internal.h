// Small helpers shared by the job-preparation sources: reading and writing
// single settings of the job's device mode and second buffer by feature ID.
#pragma once

#include <cstdint>

#include "core/value_access.h"
#include "win/types.h"

namespace uiprep {

// The feature's value as a number (16-bit values sign-extended only for the
// signed type); `fallback` when it cannot be read or is no number.
int64_t Number(const void* devmode, const void* second, DM_FEATURE_ID id, int64_t fallback = 0);
// True when the feature reads as a non-zero number.
inline bool IsOn(const void* devmode, const void* second, DM_FEATURE_ID id) {
  return Number(devmode, second, id) != 0;
}
// Writes a number in the feature's own stored type; true when written.
bool SetNumber(void* devmode, void* second, DM_FEATURE_ID id, int64_t value);
// The feature's text inside the buffers, or NULL when it cannot be read or
// is no text; the text ends inside its field (else NULL).
const WCHAR* Text(const void* devmode, const void* second, DM_FEATURE_ID id);
// Writes a text (with its terminator); true when written.
bool SetText(void* devmode, void* second, DM_FEATURE_ID id, const WCHAR* text);

}  // namespace uiprep

namespace uiprep {

// Writes `bytes` into a new file of the driver's temporary folder that only
// its creator may read: a file of that name that is there already is
// removed first, so nothing is ever written through a file (or link) that
// someone else put there. False when the path lies outside that folder or
// any step fails (a half-written file is removed again).
bool WriteFreshTempFile(const WCHAR* path, const void* bytes, DWORD size, DWORD attributes);

// A message box with resource texts: caption `captionId`, text `textId`,
// owned by `owner`. The box's answer; 0 when the text cannot be loaded.
int ResourceBox(HWND owner, UINT textId, UINT captionId, UINT type);

}  // namespace uiprep
