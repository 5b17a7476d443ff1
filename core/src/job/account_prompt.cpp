// The account prompt at printing.
#include "core/account_prompt.h"

#include "core/value_access.h"

namespace {

ACCT_PROMPT_DIALOG g_dialog = nullptr;

}  // namespace

extern "C" {

void ACCT_SetPromptDialog(ACCT_PROMPT_DIALOG dialog) { g_dialog = dialog; }

int ACCT_PromptAtPrint(HANDLE printer, void* devmode, void* second, DDD_MODEL* model, int mode) {
  if (!devmode || !second || !model) return 0;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot;
  slot.u = 0;
  if (DM_GetValue(ACCT_PROMPT_FEATURE, devmode, second, &type, &length, &slot) != DMR_OK) return 0;
  uint64_t mask = length >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * length)) - 1;
  if ((slot.u & mask) == 0) return 1;
  if (!g_dialog) return 0;
  return g_dialog(printer, devmode, second, model, mode) != 0 ? 1 : 0;
}

}  // extern "C"
