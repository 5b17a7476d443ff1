// The account prompt when a job goes out: printers that keep accounts of
// their users may ask, for each job, for a user ID, password and account ID
// (account mode) or a name and password (second mode). The answers go into
// the job's second settings buffer, which the job header reads.
//
// Passwords are kept scrambled in the settings as everywhere else; they are
// kept in the user's stored settings only when the keep-values switch asks,
// never traced, and the dialog's copies are cleared before they are freed.
#pragma once

#include <cstdint>

#include "core/ddd_model.h"
#include "win/types.h"

// The dialog and its controls.
#define ACCT_PROMPT_TEMPLATE 3550
#define ACCT_CTRL_USER_ID 1343
#define ACCT_CTRL_PASSWORD 1347
#define ACCT_CTRL_ACCOUNT_ID 3523
#define ACCT_CTRL_NAME 3531
#define ACCT_CTRL_NAME_PASSWORD 3532
#define ACCT_CTRL_MODE_GROUP 3551
#define ACCT_CTRL_ACCOUNT_MODE 3552
#define ACCT_CTRL_SECOND_MODE 3553
#define ACCT_CTRL_OK 1092
#define ACCT_CTRL_CANCEL 1091
#define ACCT_CTRL_HELP 1341

// Results of ACCT_ShowAccountDialog.
#define ACCT_DIALOG_OK 1
#define ACCT_DIALOG_CANCELLED 2
#define ACCT_DIALOG_FAILED (-1)

extern "C" {

// Whether the job goes on (1) or stops (0), asking the user through the
// account dialog where the settings want a prompt. `atDocumentStart` is 1
// from the document events, 0 before a prepared job file is sent. The form
// the core's prompt takes (ACCT_SetPromptDialog); feature 5203 is the
// core's test.
int ACCT_PromptDialog(HANDLE printer, void* devmode, void* second, DDD_MODEL* model, int atDocumentStart);
// Asks the outside accounting tool (the in-process component of device
// flag 43) for the user ID, account ID and password, which go into the
// settings (the password scrambled with device flag 30). 1 when the tool
// answered all three and they were stored; 0 when it is not there, a
// resource text is missing or a call fails.
int ACCT_QueryAccountingTool(HWND owner, void* devmode, void* second, DDD_MODEL* model);
// Plugs ACCT_PromptDialog into the core's prompt.
void ACCT_InstallPrompt(void);

// Runs dialog 3550 over copies of the settings, owned by the active
// window; on OK the copies are taken over and the user's account section
// saved. ACCT_DIALOG_OK, ACCT_DIALOG_CANCELLED or ACCT_DIALOG_FAILED.
int ACCT_ShowAccountDialog(HANDLE printer, void* devmode, void* second, DDD_MODEL* model, int accountingActive,
                           int firstSet, int atDocumentStart);

// The check of a typed account text, without the dialog: the byte length
// of its ANSI form within [minimum, maximum] (an empty text is taken when
// `emptyOk`) and every character within the single-byte ranges of the
// resource strings `singles` (zero-ended) and the double-byte ranges of
// `doubles`. 1 valid, 0 not.
int ACCT_TextAllowed(LPCWSTR text, int32_t minimum, int32_t maximum, int emptyOk, const int32_t* singles,
                     const int32_t* doubles, uint32_t flags);

}  // extern "C"
