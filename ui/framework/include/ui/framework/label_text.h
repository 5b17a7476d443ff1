// Control labels composed at run time from a feature's name (from the
// device description) or a resource string, with the access key taken
// from a resource string: the ampersand goes before that letter where the
// name has it, else the key text (as "(&K)") is appended. Every text is
// bounded by the caller's buffer and cut at a character boundary.
#pragma once

#include <cstdint>

#include "win/types.h"

// The marker that precedes the key letter in a key string.
#define UI_IDS_ACCESS_KEY_MARKER 5188
// A label buffer of the label pass: 256 characters and the terminator.
#define UI_LABEL_CHARS 257
// The name part read of a label (the rest is cut).
#define UI_LABEL_NAME_CHARS 254

extern "C" {

// Composes the label into `out` (`outChars` characters with the
// terminator): the name with its ampersands doubled, the key letter marked
// or the key string appended after the extra text, then the suffix. Key
// and suffix IDs of UI_NO_ID add nothing. 1, or 0 without a module, an
// output or room.
int UI_ComposeLabelText(HMODULE module, LPWSTR out, int32_t outChars, LPCWSTR name, int32_t keyId, int32_t suffixId,
                        LPCWSTR extra);
// The same with the name from resource string `nameId` (0 for UI_NO_ID).
int UI_LabelFromString(HMODULE module, LPWSTR out, int32_t outChars, int32_t nameId, int32_t keyId, int32_t suffixId,
                       LPCWSTR extra);
// The same with the feature's name in the window's device description (0
// when it cannot be read).
int UI_ModelItemLabel(HWND window, LPWSTR out, int32_t outChars, uint16_t featureId, int32_t keyId, int32_t suffixId,
                      LPCWSTR extra);
// Copies `name` into `out` with an ampersand before the first letter
// (either case) that the key string marks with `marker`: 1 when it was
// inserted, 0 when the name was copied unchanged.
int UI_InsertAccessKey(LPWSTR out, int32_t outChars, LPCWSTR name, LPCWSTR key, LPCWSTR marker);

}  // extern "C"
