// The account prompt before a job is sent: where the printer's settings ask
// for account information at printing (feature 5203), the user is asked for
// it and the answers are stored in the device mode (feature 5164 or 5165,
// by the account mode, and feature 5183).
//
// The dialog belongs to the user-interface library; it plugs in here. Until
// one is plugged in, a prompt that is needed cannot be answered and the job
// does not go out: a job that needs account information is never sent
// without it.
#pragma once

#include "core/ddd_model.h"
#include "win/types.h"

// The feature that asks for the prompt.
#define ACCT_PROMPT_FEATURE 5203

// The account dialog: shows itself owned by the active window, stores the
// answers in the device mode and returns nonzero to go on, 0 when it fails
// or is cancelled.
typedef int (*ACCT_PROMPT_DIALOG)(HANDLE printer, void* devmode, void* second, DDD_MODEL* model, int mode);

extern "C" {

// Nonzero to go on, 0 to stop. Nonzero at once when feature 5203 of the
// second buffer is off; 0 for a missing device mode, second buffer or
// model, when 5203 cannot be read, or when the prompt is needed and there
// is no dialog or the dialog answers 0. The prepared job file passes mode 0.
int ACCT_PromptAtPrint(HANDLE printer, void* devmode, void* second, DDD_MODEL* model, int mode);
// Plugs the dialog in (NULL: none). Process-wide, set once at load.
void ACCT_SetPromptDialog(ACCT_PROMPT_DIALOG dialog);

}  // extern "C"
