// Rows of the layout dialog, the binding page and the job type button (see
// ui/pages/page_rows.h).
#include "ui/pages/page_rows.h"

#include "ui/framework/command_actions.h"
#include "ui/framework/edit_box.h"
#include "ui/framework/file_actions.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/pages/colour_profiles.h"
#include "ui/pages/layout_pictures.h"
#include "ui/pages/job_types.h"
#include "ui/pages/page_ids.h"
#include "ui/pages/setting_pictures.h"

namespace {

// Each entry starts with a feature ID. The rows give their entry counts as plain literals, so they
// must be kept in step by hand: this array holds two entries and both rows that use it say 2.
const CTRL_VALUE kBooklet[] = {{1328, 3}, {465, 3}};
// Shared by rows 1645 and 1646, which also have the same handler, so a change here reaches both
// pictures.
const CTRL_VALUE kBindingPicture[] = {{382, 3}};

const CTRL_VALUE kPagesPerSheet[] = {{295, 3}};
const CTRL_VALUE kPageLayout[] = {{321, 3}};

const CTRL_VALUE kPosterSize[] = {{296, 3}};
// Its entries show the sheets a poster takes, drawn before their texts.
const LIST_CTRL_DATA kPosterList = {UI_LIST_STYLE_ITEMS,
                                    0,
                                    0,
                                    UI_LIST_DRAW_CALLBACK,
                                    nullptr,
                                    reinterpret_cast<const void*>(&PAGE_DrawPictureComboItem),
                                    reinterpret_cast<const void*>(&PAGE_LayoutPictureId)};
// The fields of a row are control ID, number of values, values, control kind, page handler, the
// kind's data, label control, access key string and a last pointer left null here. The page
// handler runs before the kind's own handler. The first row names no control and no value; it is
// there only to bring its handler into the dialog.
const CTRL_DESC kLayoutRows[] = {
    {UI_NO_ID, 0, nullptr, UI_KIND_NONE, PAGE_LayoutShowByPageLayout, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1497, 1, kPagesPerSheet, UI_KIND_COMBO, nullptr, nullptr, 1496, PAGE_KEY_PAGES, nullptr},
    {1501, 1, kPageLayout, UI_KIND_COMBO, nullptr, nullptr, 1500, PAGE_KEY_LAYOUT, nullptr},
    {1765, 2, kBooklet, UI_KIND_STATE_ONLY, PAGE_BookletStateHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1777, 2, kBooklet, UI_KIND_STATE_ONLY, PAGE_BookletLimitText, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {PAGE_CTRL_POSTER_COMBO, 1, kPosterSize, UI_KIND_COMBO, nullptr, &kPosterList, PAGE_CTRL_POSTER_LABEL, UI_NO_ID,
     nullptr},
    {PAGE_CTRL_BOOKLET_FORM_BUTTON, 0, nullptr, UI_KIND_GENERIC, PAGE_BookletFormButtonHandler,
     &PAGE_OPEN_BOOKLET_FORM, UI_NO_ID, UI_NO_ID, nullptr},
};

// The binding page's lengths in tenths of a millimetre, shown in the
// sheet's unit: the binding margins in whole millimetres (the model's own
// conversion), the fold distances with one decimal.
const EDIT_NUMBER_FORMAT kMarginFormat = {0, 0, 1};
// The margins carry the signed flag, so a minus sign belongs to their input; the fold edit below
// has the fixed-point flag in its place and no signed flag.
const EDIT_DESC kMarginEdit = {UI_EDIT_NUMBER | UI_EDIT_SIGNED | UI_EDIT_UNIT, 5, nullptr, &kMarginFormat, 0xFF,
                               nullptr};
// Both margin rows point at this one record, so inner and outer margin cannot differ in format
// unless a second record is made.
const UI_EDIT_KIND_DATA kMarginData = {&kMarginEdit};
const EDIT_NUMBER_FORMAT kFoldFormat = {1, 0, 0};
// With one decimal, a stored length of 1055 tenths reads as 105.5 when the sheet's unit is
// millimetres.
const EDIT_DESC kFoldEdit = {UI_EDIT_NUMBER | UI_EDIT_FIXED_POINT | UI_EDIT_UNIT, 5, nullptr, &kFoldFormat, 0xFF,
                             nullptr};
const UI_EDIT_KIND_DATA kFoldData = {&kFoldEdit};
const CTRL_VALUE kBindingMode[] = {{459, 3}};
const CTRL_VALUE kInnerMargin[] = {{268, 3}};
const CTRL_VALUE kOuterMargin[] = {{269, 3}};
const CTRL_VALUE kFirstFold[] = {{460, 3}};
const CTRL_VALUE kSecondFold[] = {{461, 3}};

// Unlike the two margins, which leave everything to the edit kind, the fold lengths pass through
// PAGE_FoldLengthHandler first. They have no label control of their own.
const CTRL_DESC kBindingRows[] = {
    {UI_NO_ID, 0, nullptr, UI_KIND_NONE, PAGE_BindingShowByMode, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1645, 1, kBindingPicture, UI_KIND_NONE, PAGE_PictureHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1646, 1, kBindingPicture, UI_KIND_NONE, PAGE_PictureHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {PAGE_CTRL_FOLD, 1, kBindingMode, UI_KIND_COMBO, nullptr, nullptr, 2779, UI_NO_ID, nullptr},
    {PAGE_CTRL_INNER_MARGIN, 1, kInnerMargin, UI_KIND_EDIT, nullptr, &kMarginData, 2774, UI_NO_ID, nullptr},
    {PAGE_CTRL_OUTER_MARGIN, 1, kOuterMargin, UI_KIND_EDIT, nullptr, &kMarginData, 2776, UI_NO_ID, nullptr},
    {2781, 1, kFirstFold, UI_KIND_EDIT, PAGE_FoldLengthHandler, &kFoldData, UI_NO_ID, UI_NO_ID, nullptr},
    {2782, 1, kSecondFold, UI_KIND_EDIT, PAGE_FoldLengthHandler, &kFoldData, UI_NO_ID, UI_NO_ID, nullptr},
};
// The number 29 ties the page to its rows: page_tables.cpp lists group 29 with PAGE_BindingRows
// and puts it among the sub-pages of page 2, whose button opens it. Change it in all of these
// places together.
const PAGE_INFO kBindingPage = {PAGE_TEMPLATE_BINDING, PAGE_BindingPageProc, 29, UI_NO_ID, 0, nullptr, 0};
// The 1 is the number of pages in the sheet and goes with the single record pointed to.
const NESTED_SHEET_DATA kBindingSheet = {&kBindingPage, 1, UI_NO_ID, PAGE_STRING_BINDING, 0};

// One row per job type; the button's action opens the job type's own
// dialog (533, 3340, 3400, 3377; none for 0) over a copy of the page's
// settings.
const PAGE_INFO kJobType1Page = {JOBTYPE_TEMPLATE_1, PAGE_JobType1DialogProc, JOBTYPE_GROUP_1, UI_NO_ID, 0, nullptr, 0};
const PAGE_INFO kJobType2Page = {JOBTYPE_TEMPLATE_2, PAGE_JobType2DialogProc, JOBTYPE_GROUP_2, UI_NO_ID, 0, nullptr, 0};
const PAGE_INFO kJobType3Page = {JOBTYPE_TEMPLATE_3, PAGE_JobType3DialogProc, JOBTYPE_GROUP_3, UI_NO_ID, 0, nullptr, 0};
const PAGE_INFO kJobType4Page = {JOBTYPE_TEMPLATE_4, PAGE_JobType4DialogProc, JOBTYPE_GROUP_4, UI_NO_ID, 0, nullptr, 0};
// Each dialog is reached through a chain of records: row, action, dialog data, page. They refer to
// each other by address, so all of them need to live as long as the program does.
const SUB_DIALOG_DATA kJobType1Dialog = {&kJobType1Page, 0, 0};
const SUB_DIALOG_DATA kJobType2Dialog = {&kJobType2Page, 0, 0};
const SUB_DIALOG_DATA kJobType3Dialog = {&kJobType3Page, 0, 0};
const SUB_DIALOG_DATA kJobType4Dialog = {&kJobType4Page, 0, 0};
// Keeps a place for the type without a dialog, so that the rows after it stay at their own
// numbers: row 2 leads to kOpenJobType2 and from there to kJobType2Page.
const UI_COMMAND_ACTION kNoJobTypeDialog = {UI_ACTION_NOTHING, nullptr};
const UI_COMMAND_ACTION kOpenJobType1 = {UI_ACTION_SUB_DIALOG, &kJobType1Dialog};
const UI_COMMAND_ACTION kOpenJobType2 = {UI_ACTION_SUB_DIALOG, &kJobType2Dialog};
const UI_COMMAND_ACTION kOpenJobType3 = {UI_ACTION_SUB_DIALOG, &kJobType3Dialog};
const UI_COMMAND_ACTION kOpenJobType4 = {UI_ACTION_SUB_DIALOG, &kJobType4Dialog};
// All rows name the same button, 3833, and differ only in their action. The array takes its size
// from the header's constant: too small a constant fails to compile, but one that is too large
// silently adds zeroed rows.
const CTRL_DESC kJobTypeRows[PAGE_JOB_TYPE_ROWS] = {
    {3833, 0, nullptr, UI_KIND_GENERIC, nullptr, &kNoJobTypeDialog, UI_NO_ID, UI_NO_ID, nullptr},
    {3833, 0, nullptr, UI_KIND_GENERIC, nullptr, &kOpenJobType1, UI_NO_ID, UI_NO_ID, nullptr},
    {3833, 0, nullptr, UI_KIND_GENERIC, nullptr, &kOpenJobType2, UI_NO_ID, UI_NO_ID, nullptr},
    {3833, 0, nullptr, UI_KIND_GENERIC, nullptr, &kOpenJobType3, UI_NO_ID, UI_NO_ID, nullptr},
    {3833, 0, nullptr, UI_KIND_GENERIC, nullptr, &kOpenJobType4, UI_NO_ID, UI_NO_ID, nullptr},
};

// The layout dialog, opened from the paper page over a copy of its settings.
const PAGE_INFO kLayoutDialogInfo = {PAGE_TEMPLATE_LAYOUT, PAGE_LayoutDialogProc, 16, UI_NO_ID, 0, nullptr, 0};
// Opens group 16, the number under which page_tables.cpp finds kLayoutRows.
const SUB_DIALOG_DATA kLayoutDialog = {&kLayoutDialogInfo, 0, 0};

// The colour profile page (group 27), a nested sheet of the quality page:
// the two lists and their browse buttons, whose chosen file is taken only
// after the profile check.
int32_t FirstProfileCheck(UI_HANDLER_CTX* context, LPCWSTR path, int32_t, int32_t) {
  // The two unnamed numbers are there to fit the check's signature and are not used; the page
  // function's answer is returned unchanged.
  return PAGE_FirstProfileChosen(context, path);
}
// A check of its own for the second list, because the check is the one thing that tells the two
// file actions apart.
int32_t SecondProfileCheck(UI_HANDLER_CTX* context, LPCWSTR path, int32_t, int32_t) {
  return PAGE_SecondProfileChosen(context, path);
}
// Builds the file action for either list, so both browse buttons share every setting except the
// check. The members are filled by position, so a member inserted into FILE_ACTION_DATA shifts the
// values after it.
constexpr FILE_ACTION_DATA ProfileFile(UI_FILE_CHECK check) {
  return FILE_ACTION_DATA{467, 468, 1, 0, 470, 0, 469, -1, 380, 0, 128, 128, 128, 386, 0, check, 0, 0, 0, 0,
                          UI_TEXT_RULE{}, UI_TEXT_RULE{}};
}
const FILE_ACTION_DATA kFirstProfileFile = ProfileFile(FirstProfileCheck);
const FILE_ACTION_DATA kSecondProfileFile = ProfileFile(SecondProfileCheck);
const UI_COMMAND_ACTION kBrowseFirst = {UI_ACTION_OPEN_FILE, &kFirstProfileFile};
const UI_COMMAND_ACTION kBrowseSecond = {UI_ACTION_OPEN_FILE, &kSecondProfileFile};
// Used by the combo 1081 and by its caption 1076, which keeps the two on the same feature.
const CTRL_VALUE kFirstProfile[] = {{1303, 3}};
const CTRL_VALUE kSecondProfile[] = {{1304, 3}};
// How the driver matches colours (none, a preset, the profiles above), with
// the preset's colour temperature and gamma.
const CTRL_VALUE kMatchingMethod[] = {{286, 3}};
const CTRL_VALUE kTemperature[] = {{287, 3}};
const CTRL_VALUE kGamma[] = {{288, 3}};
// These must be the same IDs as the first three rows of the page, and the count in kMatchingGroup
// has to follow the length of this list.
const int32_t kMatchingIds[] = {1190, 1191, 1192};
const CHECK_GROUP_DATA kMatchingGroup = {3, kMatchingIds};
const VALUE_TEXT_DATA kFirstProfileText = {UI_VALUE_TEXT_STRING, PAGE_STRING_FIRST_PROFILE};
const VALUE_TEXT_DATA kSecondProfileText = {UI_VALUE_TEXT_STRING, PAGE_STRING_SECOND_PROFILE};
// Needs no data; its row puts PAGE_IccDefaultsHandler in front of the action.
const UI_COMMAND_ACTION kProfileDefaults = {UI_ACTION_FOCUS_DEFAULTS, nullptr};
// The three check buttons share one feature and one group record, so they show a single setting.
// Control IDs count only within their own dialog: 1081 and 1090 also appear on the quality pages
// with other meanings.
const CTRL_DESC kColourProfileRows[] = {
    {1190, 1, kMatchingMethod, UI_KIND_CHECK_GROUP, nullptr, &kMatchingGroup, UI_NO_ID, UI_NO_ID, nullptr},
    {1191, 1, kMatchingMethod, UI_KIND_CHECK_GROUP, nullptr, &kMatchingGroup, UI_NO_ID, UI_NO_ID, nullptr},
    {1192, 1, kMatchingMethod, UI_KIND_CHECK_GROUP, nullptr, &kMatchingGroup, UI_NO_ID, UI_NO_ID, nullptr},
    {1196, 1, kTemperature, UI_KIND_COMBO, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1195, 1, kGamma, UI_KIND_COMBO, nullptr, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1081, 1, kFirstProfile, UI_KIND_COMBO, PAGE_FirstProfileComboHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1082, 1, kSecondProfile, UI_KIND_COMBO, PAGE_SecondProfileComboHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1000, 0, nullptr, UI_KIND_GENERIC, nullptr, &kBrowseFirst, UI_NO_ID, UI_NO_ID, nullptr},
    {1001, 0, nullptr, UI_KIND_GENERIC, nullptr, &kBrowseSecond, UI_NO_ID, UI_NO_ID, nullptr},
    // The lists' captions, which follow their profiles' states, and the
    // page's defaults.
    {1076, 1, kFirstProfile, UI_KIND_VALUE_TEXT, PAGE_IccValueTextHandler, &kFirstProfileText, UI_NO_ID, UI_NO_ID,
     nullptr},
    {1078, 1, kSecondProfile, UI_KIND_VALUE_TEXT, PAGE_IccValueTextHandler, &kSecondProfileText, UI_NO_ID, UI_NO_ID,
     nullptr},
    {1090, 0, nullptr, UI_KIND_GENERIC, PAGE_IccDefaultsHandler, &kProfileDefaults, UI_NO_ID, UI_NO_ID, nullptr},
};
// The 27 here, in PAGE_ColourProfilePageProc and in the group lists of page_tables.cpp must agree,
// or the window would run with another group's rows.
const PAGE_INFO kColourProfilePage = {PAGE_TEMPLATE_COLOUR_PROFILES, PAGE_ColourProfilePageProc, 27, UI_NO_ID, 0,
                                      nullptr, 0};
const NESTED_SHEET_DATA kColourProfileSheet = {&kColourProfilePage, 1, UI_NO_ID, PAGE_STRING_COLOUR_PROFILES, 0};

}  // namespace

// With no provider function, the picture is named by the number 5651; tables that have a provider
// leave that number 0.
const BITMAP_TABLE_DESC PAGE_STATUS_ICON = {nullptr, 5651, PAGE_StatusIconWndHook, 3856, 1, BMP_BACK_PARENT, 1};

// A const object at namespace scope is local to its file unless declared extern first, so the
// header's declaration has to be seen here for page_tables.cpp to link against it.
const UI_COMMAND_ACTION PAGE_OPEN_BINDING_PAGE = {UI_ACTION_NESTED_SHEET, &kBindingSheet};

// Used by the button of the colour quality page; the monochrome variant has neither that row nor
// any sub-pages.
const UI_COMMAND_ACTION PAGE_OPEN_COLOUR_PROFILES = {UI_ACTION_NESTED_SHEET, &kColourProfileSheet};

const UI_COMMAND_ACTION PAGE_OPEN_LAYOUT_DIALOG = {UI_ACTION_SUB_DIALOG, &kLayoutDialog};

// Hands out the alternative rows together with their count, as kJobTypeRows itself cannot be named
// outside this file.
const PAGE_ALT_ROWS PAGE_JOB_TYPE_DIALOGS = {kJobTypeRows, PAGE_JOB_TYPE_ROWS};

extern "C" {

// page_tables.cpp calls these functions while its own globals are being initialised. That works in
// any order of the files, since they return just an address or a size and read no row.
const CTRL_DESC* PAGE_LayoutRows(void) { return kLayoutRows; }
// Taken from the array itself, so a row added to the table is counted without a further change.
int32_t PAGE_LayoutRowCount(void) { return static_cast<int32_t>(sizeof(kLayoutRows) / sizeof(kLayoutRows[0])); }
const CTRL_DESC* PAGE_BindingRows(void) { return kBindingRows; }
const CTRL_DESC* PAGE_ColourProfileRows(void) { return kColourProfileRows; }
int32_t PAGE_ColourProfileRowCount(void) {
  return static_cast<int32_t>(sizeof(kColourProfileRows) / sizeof(kColourProfileRows[0]));
}
// Passes every message on unchanged, adding the group number and the nested page kind that the
// framework needs to find the rows.
INT_PTR PAGE_ColourProfilePageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, 27, UI_WND_NESTED_PAGE);
}
int32_t PAGE_BindingRowCount(void) { return static_cast<int32_t>(sizeof(kBindingRows) / sizeof(kBindingRows[0])); }

}  // extern "C"
