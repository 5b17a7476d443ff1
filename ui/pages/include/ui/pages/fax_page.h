// The document sheet's account page of fax-sending devices (page 52, its
// two layouts): the phonebook button, which hands over to the phonebook of
// the outside fax library, and the page's activation.
#pragma once

#include <cstdint>

#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"

#define FAX_CTRL_PHONEBOOK 6010
#define FAX_CTRL_DEFAULTS 1090
// The registry key (under HKEY_CURRENT_USER) whose default value tells the
// phonebook its folder.
#define FAX_STRING_PHONEBOOK_KEY 9368
// The folder kind of the phonebook under the shared documents.
#define FAX_PHONEBOOK_FOLDER_KIND 3

extern "C" {

// The rows of page 52.
const CTRL_GROUP* PAGE_FaxGroup(void);
// At activation: the phonebook button shown, enabled when the fax option
// (4125) is installed; the defaults button shown, enabled for fax jobs
// (job type 334 = 5). Answers 0.
int32_t PAGE_FaxPageActivate(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                             const CTRL_DESC* row, const void* kindData);
// A click of 6010: makes the phonebook's folder under the shared documents,
// names it in the phonebook's registry key, and calls the fax library's
// uiPhonebook with the page and the key. 1 when it was called, 0 on any
// failure (nothing is shown); other messages go to the generic handler.
int32_t PAGE_OpenPhonebook(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                           const CTRL_DESC* row, const void* kindData);

}  // extern "C"
