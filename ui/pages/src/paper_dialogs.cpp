// The paper dialog of page 1 and the custom paper size dialog it opens
// (see ui/pages/paper_dialogs.h).
#include "ui/pages/paper_dialogs.h"

#include "ui/framework/edit_box.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/page_lists.h"
#include "ui/pages/paper_handlers.h"
#include "ui/pages/tray_dialogs.h"

namespace {

const CTRL_VALUE kPaperSize[] = {{8, 3}};
const CTRL_VALUE kTray[] = {{265, 3}};
const CTRL_VALUE kWidth[] = {{1863, 3}};
const CTRL_VALUE kLength[] = {{1864, 3}};

const PAGE_INFO kCustomSizeInfo = {PAGE_TEMPLATE_CUSTOM_SIZE, PAGE_CustomSizeDialogProc, PAGE_GROUP_CUSTOM_SIZE,
                                   UI_NO_ID, 0, nullptr, 0};
const SUB_DIALOG_DATA kCustomSizeDialog = {&kCustomSizeInfo, 0, 0};
const PAGE_INFO kPaperDialogInfo = {PAGE_TEMPLATE_PAPER_DIALOG, PAGE_PaperDialogProc, PAGE_GROUP_PAPER_DIALOG,
                                    UI_NO_ID, 0, nullptr, 0};
const SUB_DIALOG_DATA kPaperDialog = {&kPaperDialogInfo, 0, 0};

}  // namespace

const UI_COMMAND_ACTION PAGE_OPEN_PAPER_DIALOG = {UI_ACTION_SUB_DIALOG, &kPaperDialog};
const UI_COMMAND_ACTION PAGE_OPEN_CUSTOM_SIZE_DIALOG = {UI_ACTION_SUB_DIALOG, &kCustomSizeDialog};

namespace {

// Choosing the user-defined size opens the custom size dialog once the
// choice is applied (the paper list posts itself the button's click).
const CTRL_DESC kPaperDialogRows[] = {
    {PAGE_CTRL_PAPER_SIZE, 1, kPaperSize, UI_KIND_COMBO, PAGE_PaperListHandler, nullptr, 1005, UI_NO_ID, nullptr},
    {PAGE_CTRL_TRAY, 1, kTray, UI_KIND_COMBO, PAGE_TrayListHandler, nullptr, 1015, UI_NO_ID, nullptr},
    {PAGE_CTRL_CUSTOM_SIZE_BUTTON, 0, nullptr, UI_KIND_GENERIC, nullptr, &PAGE_OPEN_CUSTOM_SIZE_DIALOG, UI_NO_ID,
     UI_NO_ID, nullptr},
    // The tray buttons offer their tray before their dialog opens.
    {PAGE_CTRL_BYPASS_BUTTON, 0, nullptr, UI_KIND_GENERIC, PAGE_TrayValueFourButtonHandler, &PAGE_OPEN_BYPASS_DIALOG,
     UI_NO_ID, UI_NO_ID, nullptr},
    {PAGE_CTRL_SOURCE_BUTTON, 0, nullptr, UI_KIND_GENERIC, PAGE_TrayValueSevenButtonHandler, &PAGE_OPEN_SOURCE_DIALOG,
     UI_NO_ID, UI_NO_ID, nullptr},
    {PAGE_CTRL_ALTERNATIVE_BUTTON, 0, nullptr, UI_KIND_GENERIC, PAGE_AlternativeDialogHandler,
     &PAGE_ALTERNATIVE_DIALOGS, UI_NO_ID, UI_NO_ID, nullptr},
};

// Width and length in tenths of a millimetre, shown in the sheet's unit.
const EDIT_NUMBER_FORMAT kLengthFormat = {1, 0, 0};
const EDIT_DESC kLengthEdit = {UI_EDIT_NUMBER | UI_EDIT_FIXED_POINT | UI_EDIT_UNIT, 6, nullptr, &kLengthFormat, 0xFF, nullptr};
const UI_EDIT_KIND_DATA kLengthData = {&kLengthEdit};
const CTRL_DESC kCustomSizeRows[] = {
    {PAGE_CTRL_CUSTOM_WIDTH, 1, kWidth, UI_KIND_EDIT, nullptr, &kLengthData, 3793, UI_NO_ID, nullptr},
    {PAGE_CTRL_CUSTOM_LENGTH, 1, kLength, UI_KIND_EDIT, nullptr, &kLengthData, 3794, UI_NO_ID, nullptr},
};

}  // namespace

extern "C" {

const CTRL_DESC* PAGE_PaperDialogRows(void) { return kPaperDialogRows; }
int32_t PAGE_PaperDialogRowCount(void) {
  return static_cast<int32_t>(sizeof(kPaperDialogRows) / sizeof(kPaperDialogRows[0]));
}
const CTRL_DESC* PAGE_CustomSizeRows(void) { return kCustomSizeRows; }
int32_t PAGE_CustomSizeRowCount(void) {
  return static_cast<int32_t>(sizeof(kCustomSizeRows) / sizeof(kCustomSizeRows[0]));
}

INT_PTR PAGE_PaperDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, PAGE_GROUP_PAPER_DIALOG, UI_WND_DIALOG);
}

INT_PTR PAGE_CustomSizeDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, PAGE_GROUP_CUSTOM_SIZE, UI_WND_DIALOG);
}

}  // extern "C"
