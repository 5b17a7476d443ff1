// The page records of both sheets: every sheet page, nested page and
// sub-dialog with its control group, and the dialog procedure of each.
//
// Each procedure is the framework's three steps with the page's group and
// window kind. The rows here are the controls whose behaviour is the
// control kind's alone; the page handlers of the pages join their rows as
// the pages are built.
#include <cstddef>
#include <vector>

#include "ui/framework/command_actions.h"
#include "ui/framework/descriptors.h"
#include "ui/framework/handler_context.h"
#include "ui/framework/kinds.h"
#include "ui/framework/list_ctrl.h"
#include "ui/framework/page_lists.h"
#include "ui/framework/shared_handlers.h"
#include "ui/framework/units.h"
#include "ui/pages/account_page.h"
#include "ui/pages/adjust_pages.h"
#include "ui/pages/basic_handlers.h"
#include "ui/pages/colour_levels.h"
#include "ui/pages/device_options.h"
#include "ui/pages/favorites_dialogs.h"
#include "ui/pages/fax_page.h"
#include "ui/pages/finishing_dialogs.h"
#include "ui/pages/favorites_page.h"
#include "ui/pages/feature_list.h"
#include "ui/pages/font_dialog.h"
#include "ui/pages/font_substitution.h"
#include "ui/pages/illustration.h"
#include "ui/pages/job_types.h"
#include "ui/pages/page_ids.h"
#include "ui/pages/paper_dialogs.h"
#include "ui/pages/page_rows.h"
#include "ui/pages/paper_dialog.h"
#include "ui/pages/paper_handlers.h"
#include "ui/pages/paper_margins.h"
#include "ui/pages/setting_pictures.h"
#include "ui/pages/stamps.h"
#include "ui/pages/tab_shift.h"
#include "ui/pages/version_dialog.h"
#include "ui/pages/tray_dialogs.h"
#include "ui/special_pages_host.h"

namespace {

constexpr int32_t kTopHelp = 9999;

template <int32_t Group, int16_t Kind>
INT_PTR Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UI_RunProcedure(window, message, wParam, lParam, Group, Kind);
}

const int32_t kNoHelp[] = {0};

#define VALUES(name, ...) const CTRL_VALUE name[] = {__VA_ARGS__};
#define ROW(id, values, kind, label) \
  {id, static_cast<int32_t>(sizeof(values) / sizeof(values[0])), values, kind, nullptr, nullptr, label, UI_NO_ID, nullptr}
// A row whose page handler runs before its kind handler.
#define ROWH(id, values, kind, label, handler, data) \
  {id, static_cast<int32_t>(sizeof(values) / sizeof(values[0])), values, kind, handler, data, label, UI_NO_ID, nullptr}
// A row whose label is made from its feature's name, with the access key
// of the key string `key`.
#define ROWK(id, values, kind, label, key, handler, data) \
  {id, static_cast<int32_t>(sizeof(values) / sizeof(values[0])), values, kind, handler, data, label, key, nullptr}

// ---- the rows of settings the pages show in combos of their own ----
// Duplex and punch on page 1; output tray, paper type and TrueType fonts on
// page 2; colour mode and resolution on page 3. The lists whose items the
// description's rules rule out again as other settings change evaluate
// them on every change.
VALUES(kDuplex, {16, 3})
VALUES(kPunch, {341, 3})
VALUES(kOutputTray, {266, 3})
VALUES(kPaperType, {24, 3})
VALUES(kTrueType, {17, 3})
VALUES(kColourMode, {270, 3})
VALUES(kResolution, {14, 3})
#define PAGE1_SETTING_ROWS                                                                \
  ROWH(1012, kDuplex, UI_KIND_COMBO, 1014, PAGE_ListEvaluateHandler, nullptr),              \
      ROWH(1019, kPunch, UI_KIND_COMBO, 2831, PAGE_ListEvaluateHandler, nullptr),
#define PAGE2_SETTING_ROWS                                                                \
  ROWH(1109, kOutputTray, UI_KIND_COMBO, 1108, PAGE_ListEvaluateHandler, nullptr),          \
      ROWH(1112, kPaperType, UI_KIND_COMBO, 1111, PAGE_ListEvaluateHandler, nullptr),       \
      ROW(1087, kTrueType, UI_KIND_COMBO, 1086),
#define PAGE3_SETTING_ROWS                                                                \
  ROWH(1079, kColourMode, UI_KIND_COMBO, 1083, PAGE_ListEvaluateHandler, nullptr),          \
      ROW(1085, kResolution, UI_KIND_COMBO, 1084),

// ---- the small dialogs of pages 1 and 13 ----
const PAGE_INFO kDialog4Info = {PAGE_TEMPLATE_DIALOG4, DLG4_DialogProc, 4, UI_NO_ID, 0, nullptr, 0};
const SUB_DIALOG_DATA kDialog4 = {&kDialog4Info, 0, 0};
const UI_COMMAND_ACTION kOpenDialog4 = {UI_ACTION_SUB_DIALOG, &kDialog4};
const PAGE_INFO kVersionInfo = {PAGE_TEMPLATE_VERSION, PAGE_VersionDlgProc, PAGE_GROUP_VERSION, UI_NO_ID, 0, nullptr, 0};
const SUB_DIALOG_DATA kVersionDialog = {&kVersionInfo, 0, 0};
const UI_COMMAND_ACTION kOpenVersion = {UI_ACTION_SUB_DIALOG, &kVersionDialog};

// ---- page 1 ----
VALUES(kCopies, {12, 3})
VALUES(kCollate, {18, 3})
VALUES(kStaple, {320, 3})
VALUES(kJobType, {334, 3})
// The pseudo-feature whose description names the paper feed button.
VALUES(kPaperFeedLabel, {36868, 3})
// The printer's picture: the description's layers over the page's
// background; a click on it selects the next of its own items.
const BITMAP_TABLE_DESC kPrinterPicture = {PAGE_LayerIllustrationProvider, 0, PAGE_StatusPictureWndHook, 1187, 1,
                                            BMP_BACK_PARENT, 1};
// The pictures of the combos' current items: a click picks the next job
// type, way of printing both sides, staple or punch position.
const BITMAP_TABLE_DESC kJobTypePicture = {PAGE_Picture9, 0, nullptr, 1699, 1, BMP_BACK_PARENT, 1};
const BITMAP_TABLE_DESC kDuplexPicture = {PAGE_Picture10, 0, nullptr, 1012, 1, BMP_BACK_PARENT, 1};
const BITMAP_TABLE_DESC kStaplePicture = {PAGE_Picture11, 0, nullptr, 1018, 1, BMP_BACK_PARENT, 1};
const BITMAP_TABLE_DESC kPunchPicture = {PAGE_Picture12, 0, nullptr, 1019, 1, BMP_BACK_PARENT, 1};
// ---- page 1's colour mode: the combo below the finishing block and its
// value picture, a click on which goes to the combo ----
const BITMAP_TABLE_DESC kColourModePicture = {PAGE_Picture2, 0, nullptr, 1615, 1, BMP_BACK_PARENT, 1};
// The feed edge: its combo, and its picture beside the others.
VALUES(kFeedEdge, {438, 3})
const BITMAP_TABLE_DESC kFeedEdgePicture = {PAGE_Picture1, 0, nullptr, 3462, 1, BMP_BACK_PARENT, 1};
#define PAGE1_COLOUR_MODE_ROWS                                                                          \
  ROWH(1615, kColourMode, UI_KIND_COMBO, 1616, PAGE_ListEvaluateHandler, nullptr),                      \
      ROWH(PAGE_CTRL_COLOUR_MODE_PICTURE, kColourMode, UI_KIND_BITMAP_TABLE, UI_NO_ID, nullptr, &kColourModePicture), \
      ROW(3462, kFeedEdge, UI_KIND_COMBO, 3463),                                                          \
      ROWH(PAGE_CTRL_FEED_EDGE_PICTURE, kFeedEdge, UI_KIND_BITMAP_TABLE, UI_NO_ID, nullptr, &kFeedEdgePicture),
const BITMAP_TABLE_DESC kSettingsPicture = {nullptr, 5350, nullptr, 0, 1, BMP_BACK_PARENT, 0};
VALUES(kDuplexSides, {16, 3})
const CTRL_DESC kRows1[] = {
    PAGE_BASIC_ROWS
    ROWH(1011, kCopies, UI_KIND_EDIT, UI_NO_ID, PAGE_CopiesEditHandler, nullptr),
    ROW(1031, kCollate, UI_KIND_CHECKBOX, UI_NO_ID),
    ROWK(1018, kStaple, UI_KIND_COMBO, 2830, PAGE_KEY_STAPLE, nullptr, nullptr),
    // The job type; button 3833 opens the dialog of the type chosen here.
    ROW(1699, kJobType, UI_KIND_COMBO, 1698),
    {1187, 0, nullptr, UI_KIND_BITMAP_TABLE, nullptr, &kPrinterPicture, UI_NO_ID, UI_NO_ID, nullptr},
    ROWH(PAGE_CTRL_JOB_TYPE_PICTURE, kJobType, UI_KIND_BITMAP_TABLE, UI_NO_ID, nullptr, &kJobTypePicture),
    ROWH(PAGE_CTRL_DUPLEX_PICTURE, kDuplexSides, UI_KIND_BITMAP_TABLE, UI_NO_ID, nullptr, &kDuplexPicture),
    ROWH(PAGE_CTRL_STAPLE_PICTURE, kStaple, UI_KIND_BITMAP_TABLE, UI_NO_ID, nullptr, &kStaplePicture),
    ROWH(PAGE_CTRL_PUNCH_PICTURE, kPunch, UI_KIND_BITMAP_TABLE, UI_NO_ID, nullptr, &kPunchPicture),
    {3837, 0, nullptr, UI_KIND_BITMAP_TABLE, nullptr, &kSettingsPicture, UI_NO_ID, UI_NO_ID, nullptr},
    {1013, 0, nullptr, UI_KIND_COMBO, FAV_ComboHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1355, 0, nullptr, UI_KIND_GENERIC, FAV_SaveButtonHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1356, 0, nullptr, UI_KIND_GENERIC, FAV_EditButtonHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1091, 0, nullptr, UI_KIND_GENERIC, FAV_DefaultsButtonHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {PAGE_CTRL_PAPER_BUTTON, 0, nullptr, UI_KIND_GENERIC, PAGE_NoteChangeHandler, &PAGE_OPEN_PAPER_DIALOG, UI_NO_ID,
     UI_NO_ID, nullptr},
    // Dialog 21, or by the sheet one of the separator sheet dialogs.
    {PAGE_CTRL_ALTERNATIVE_BUTTON, 0, nullptr, UI_KIND_GENERIC, PAGE_AlternativeDialogHandler,
     &PAGE_ALTERNATIVE_DIALOGS, UI_NO_ID, UI_NO_ID, nullptr},
    {1003, 1, kPaperFeedLabel, UI_KIND_GENERIC, PAGE_ModelLabelButtonHandler, &PAGE_OPEN_PAPER_FEED_DIALOG, UI_NO_ID, UI_NO_ID,
     nullptr},
    PAGE1_SETTING_ROWS
    PAGE1_COLOUR_MODE_ROWS
    PAGE_BASIC_LAYOUT_ROW
};
// ---- page 2 ----
VALUES(kOutputPaper, {262, 3})
VALUES(kPaperSetting, {264, 3})
VALUES(kZoom, {263, 3})
VALUES(kZoomByHand, {1281, 3})
const CTRL_DESC kRows2[] = {
    ROWK(1008, kOutputPaper, UI_KIND_COMBO, 1007, PAGE_KEY_OUTPUT_PAPER, PAGE_PaperListHandler, nullptr),
    ROWH(1107, kPaperSetting, UI_KIND_COMBO, 1106, PAGE_ListEvaluateHandler, nullptr),
    ROWK(1010, kZoom, UI_KIND_EDIT, 1009, PAGE_KEY_ZOOM, PAGE_ZoomEditHandler, nullptr),
    {PAGE_CTRL_LAYOUT_BUTTON, 0, nullptr, UI_KIND_GENERIC, nullptr, &PAGE_OPEN_LAYOUT_DIALOG, UI_NO_ID, UI_NO_ID,
     nullptr},
    {MARGIN_CTRL_OPEN_BUTTON, 0, nullptr, UI_KIND_GENERIC, nullptr, &MARGIN_OPEN_PAGE, UI_NO_ID, UI_NO_ID, nullptr},
    {PAGE_CTRL_FINISHING_BUTTON, 0, nullptr, UI_KIND_GENERIC, nullptr, &PAGE_OPEN_FINISHING_POS, UI_NO_ID, UI_NO_ID,
     nullptr},
    {1013, 0, nullptr, UI_KIND_COMBO, FAV_ComboHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1355, 0, nullptr, UI_KIND_GENERIC, FAV_SaveButtonHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1356, 0, nullptr, UI_KIND_GENERIC, FAV_EditButtonHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {1091, 0, nullptr, UI_KIND_GENERIC, FAV_DefaultsButtonHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    PAGE2_SETTING_ROWS
    // The zoom switch beside the zoom edit, and the binding page's button.
    ROW(1184, kZoomByHand, UI_KIND_CHECKBOX, UI_NO_ID),
    // The covers, inserted sheets and exception pages of the special-pages
    // library's dialog.
    {PAGE_CTRL_SPECIAL_PAGES_BUTTON, 0, nullptr, UI_KIND_GENERIC, PAGE_OpenSpecialPages, nullptr, UI_NO_ID, UI_NO_ID,
     nullptr},
    {PAGE_CTRL_BINDING_BUTTON, 0, nullptr, UI_KIND_GENERIC, nullptr, &PAGE_OPEN_BINDING_PAGE, UI_NO_ID, UI_NO_ID,
     nullptr},
};
// ---- page 3 ----
VALUES(kIntent, {36918, 3}, {23, 3}, {390, 3})
VALUES(kIntentPicture, {36918, 3}, {390, 3})
VALUES(kColourMatching, {293, 3})
VALUES(kColourProcessing, {271, 3})
VALUES(kColourEngine, {291, 3})
// Who matches the colours, as a picture; a click picks the next way.
const BITMAP_TABLE_DESC kMatchingPicture = {PAGE_Picture5, 0, nullptr, 1093, 1, BMP_BACK_PARENT, 1};
// The rendering the intent combo chose, as a picture; a click picks the next.
const BITMAP_TABLE_DESC kRenderingPicture = {PAGE_Picture6, 0, nullptr, 1224, 1, BMP_BACK_PARENT, 1};
// The colour processing and the colour engine, each as a picture of its
// value; a click picks the next.
const BITMAP_TABLE_DESC kProcessingPicture = {PAGE_Picture3, 0, nullptr, 1080, 1, BMP_BACK_PARENT, 1};
const BITMAP_TABLE_DESC kEnginePicture = {PAGE_Picture7, 0, nullptr, 1225, 1, BMP_BACK_PARENT, 1};
// The colour level swatches, a nested sheet of the quality page.
const PAGE_INFO kColourLevelPage = {PAGE_TEMPLATE_COLOUR_LEVELS, UI_NestedPage26Proc, 26, UI_NO_ID, 0, nullptr, 0};
const NESTED_SHEET_DATA kColourLevelSheet = {&kColourLevelPage, 1, UI_NO_ID, 3452, 0};
const UI_COMMAND_ACTION kOpenColourLevels = {UI_ACTION_NESTED_SHEET, &kColourLevelSheet};
const CTRL_DESC kRows3[] = {
    // Who matches the colours: the intent rows and every adjustment follow it.
    ROW(1093, kColourMatching, UI_KIND_COMBO, 1095),
    {2234, 1, kColourMatching, UI_KIND_BITMAP_TABLE, nullptr, &kMatchingPicture, UI_NO_ID, UI_NO_ID, nullptr},
    ROWH(1224, kIntent, UI_KIND_COMBO, 1226, PAGE3_IntentComboHandler, nullptr),
    ROWH(2235, kIntentPicture, UI_KIND_BITMAP_TABLE, UI_NO_ID, PAGE3_IntentPictureHandler, &kRenderingPicture),
    ROW(1080, kColourProcessing, UI_KIND_COMBO, 1228),
    {2233, 1, kColourProcessing, UI_KIND_BITMAP_TABLE, nullptr, &kProcessingPicture, UI_NO_ID, UI_NO_ID, nullptr},
    ROW(1225, kColourEngine, UI_KIND_COMBO, 1227),
    {2236, 1, kColourEngine, UI_KIND_BITMAP_TABLE, nullptr, &kEnginePicture, UI_NO_ID, UI_NO_ID, nullptr},
    {1090, 0, nullptr, UI_KIND_GENERIC, PAGE3_ApplyButtonHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {2451, 0, nullptr, UI_KIND_GENERIC, nullptr, &kOpenColourLevels, UI_NO_ID, UI_NO_ID, nullptr},
    // The colour sample under the colour adjustments.
    {1282, 0, nullptr, UI_KIND_NONE, PAGE_IllustrationCtrlHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    {PAGE_CTRL_PROFILES_BUTTON, 0, nullptr, UI_KIND_GENERIC, nullptr, &PAGE_OPEN_COLOUR_PROFILES, UI_NO_ID, UI_NO_ID,
     nullptr},
    // Brightness and contrast, and the button to every adjustment.
    PAGE_QUALITY_ADJUST_ROWS
    {PAGE_CTRL_ADJUSTMENTS_BUTTON, 0, nullptr, UI_KIND_GENERIC, nullptr, &PAGE_OPEN_ADJUSTMENTS, UI_NO_ID, UI_NO_ID,
     nullptr},
    PAGE3_SETTING_ROWS
};
// ---- page 13 ----
VALUES(kTonerSave, {1320, 3})
VALUES(kSkipBlank, {1334, 3})
VALUES(kOffsetJobs, {458, 3})
VALUES(kAskUserCode, {5146, 3})
VALUES(kUserCode, {5147, 3})
VALUES(kSmoothing, {456, 3})
VALUES(kPageScale, {11, 3})
VALUES(kShiftFirst, {475, 3})
VALUES(kShiftSecond, {477, 3})
const LIST_CTRL_DATA kFeatureList = {UI_LIST_STYLE_FEATURES, UI_LIST_COL_NAME | UI_LIST_COL_VALUE, 170, 0,
                                     nullptr, nullptr, nullptr};
const SPIN_CTRL_DATA kPageScaleSpin = {0};
const int32_t kFollowFeatureList = PAGE13_CTRL_LIST;
const CTRL_DESC kRows13[] = {
    ROW(3290, kSkipBlank, UI_KIND_CHECKBOX, UI_NO_ID),
    ROW(1044, kTonerSave, UI_KIND_CHECKBOX, UI_NO_ID),
    ROW(3295, kOffsetJobs, UI_KIND_COMBO, 3291),
    ROW(3292, kAskUserCode, UI_KIND_CHECKBOX, UI_NO_ID),
    ROWH(3294, kUserCode, UI_KIND_EDIT, 3293, PAGE13_UserCodeEditHandler, nullptr),
    ROW(3297, kSmoothing, UI_KIND_COMBO, 3296),
    {PAGE13_CTRL_LIST, PAGE13_FEATURE_COUNT, PAGE13_FEATURES, UI_KIND_LISTBOX, PAGE13_FeatureListHandler,
     &kFeatureList, UI_NO_ID, UI_NO_ID, nullptr},
    {PAGE13_CTRL_VALUE, PAGE13_FEATURE_COUNT, PAGE13_FEATURES, UI_KIND_COMBO, PAGE13_FeatureValueHandler, nullptr,
     3304, PAGE_KEY_VALUE, nullptr},
    // What the value chosen for the list's setting does.
    {3310, PAGE13_FEATURE_COUNT, PAGE13_FEATURES, UI_KIND_DESCRIPTION, nullptr, &kFollowFeatureList, UI_NO_ID,
     UI_NO_ID, nullptr},
    ROWH(1010, kPageScale, UI_KIND_EDIT, UI_NO_ID, PAGE13_ZoomEditHandler, nullptr),
    ROWH(1760, kPageScale, UI_KIND_SPIN, UI_NO_ID, nullptr, &kPageScaleSpin),
    ROW(3315, kShiftFirst, UI_KIND_EDIT, UI_NO_ID),
    ROW(3317, kShiftSecond, UI_KIND_EDIT, UI_NO_ID),
    {3311, 0, nullptr, UI_KIND_GENERIC, PAGE13_CodeCheckedButtonHandler, &kOpenDialog4, UI_NO_ID, UI_NO_ID, nullptr},
    {3312, 0, nullptr, UI_KIND_GENERIC, PAGE13_ChangeMarkButtonHandler, &kOpenVersion, UI_NO_ID, UI_NO_ID, nullptr},
    {PAGE_CTRL_TAB_SHIFT_BUTTON, 0, nullptr, UI_KIND_GENERIC, PAGE13_CodeCheckedButtonHandler,
     &PAGE_OPEN_TAB_SHIFT_DIALOG, UI_NO_ID, UI_NO_ID, nullptr},
};
// ---- page 3 of a monochrome model: the text processing and the fine lines,
// each with the picture of its value (a click picks the next), the
// resolution, toner save and smoothing, and brightness and contrast ----
VALUES(kFineLines, {1346, 3})
const BITMAP_TABLE_DESC kMonoProcessingPicture = {PAGE_Picture4, 0, nullptr, 1080, 1, BMP_BACK_PARENT, 1};
const BITMAP_TABLE_DESC kFineLinesPicture = {PAGE_Picture13, 0, nullptr, 1081, 1, BMP_BACK_PARENT, 1};
const CTRL_DESC kRows3Mono[] = {
    ROW(1080, kColourProcessing, UI_KIND_COMBO, 1228),
    {2233, 1, kColourProcessing, UI_KIND_BITMAP_TABLE, nullptr, &kMonoProcessingPicture, UI_NO_ID, UI_NO_ID, nullptr},
    ROW(1081, kFineLines, UI_KIND_COMBO, 1229),
    {2234, 1, kFineLines, UI_KIND_BITMAP_TABLE, nullptr, &kFineLinesPicture, UI_NO_ID, UI_NO_ID, nullptr},
    ROW(1044, kTonerSave, UI_KIND_CHECKBOX, UI_NO_ID),
    ROW(3297, kSmoothing, UI_KIND_COMBO, 3296),
    {1090, 0, nullptr, UI_KIND_GENERIC, PAGE3_ApplyButtonHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    PAGE_QUALITY_ADJUST_ROWS
    {PAGE_CTRL_ADJUSTMENTS_BUTTON, 0, nullptr, UI_KIND_GENERIC, nullptr, &PAGE_OPEN_ADJUSTMENTS, UI_NO_ID, UI_NO_ID,
     nullptr},
    PAGE3_SETTING_ROWS
};
static_assert(sizeof(kRows3Mono) / sizeof(kRows3Mono[0]) == 20, "the 20 rows of the monochrome quality page");
// ---- page 6 ----
// The installable options, in the order of the options list.
VALUES(kOptions, {4355, 3}, {4097, 3}, {4362, 3}, {4098, 3}, {4359, 3}, {4099, 3}, {4101, 3}, {4102, 3}, {4103, 3},
       {4105, 3}, {4106, 3}, {4107, 3}, {4108, 3}, {4109, 3}, {4110, 3}, {4111, 3}, {4112, 3}, {4113, 3}, {4114, 3},
       {4115, 3}, {4116, 3}, {4117, 3}, {4118, 3}, {4119, 3}, {4120, 3}, {4363, 3}, {4121, 3}, {4122, 3}, {4143, 3},
       {4364, 3}, {4100, 3}, {4130, 3}, {4131, 3}, {4132, 3}, {4133, 3}, {4134, 3}, {4135, 3}, {4136, 3}, {4137, 3},
       {4138, 3}, {4139, 3}, {4368, 3}, {4356, 3}, {4358, 3}, {4124, 3}, {4125, 3}, {4126, 3}, {4127, 3}, {4128, 3},
       {4360, 3}, {4361, 3}, {4353, 3}, {4354, 3}, {4357, 3}, {4366, 3}, {4367, 3}, {4365, 3}, {4140, 3}, {4369, 3},
       {4144, 3})
static_assert(sizeof(kOptions) / sizeof(kOptions[0]) == 60, "the 60 installable options");
// The trays: the entry the combos show, and each tray's paper, feed,
// media type and colour with the user names of media types and colours.
VALUES(kTrayEntry, {8208, 3})
VALUES(kTrayPaper, {6145, 3}, {6146, 3}, {6147, 3}, {6148, 3}, {6149, 3}, {6150, 3}, {6151, 3}, {6152, 3}, {6153, 3},
       {6154, 3}, {6155, 3}, {6156, 3}, {6157, 3}, {6158, 3}, {6159, 3}, {6220, 3}, {6221, 3}, {6222, 3}, {6223, 3},
       {6224, 3}, {6225, 3}, {6226, 3}, {6227, 3}, {6228, 3}, {6229, 3}, {6230, 3}, {6231, 3}, {6232, 3}, {6233, 3},
       {6234, 3})
VALUES(kTrayFeed, {6160, 3}, {6161, 3}, {6162, 3}, {6163, 3}, {6164, 3}, {6165, 3}, {6166, 3}, {6167, 3}, {6168, 3},
       {6169, 3}, {6170, 3}, {6171, 3}, {6172, 3}, {6173, 3}, {6174, 3}, {6235, 3}, {6236, 3}, {6237, 3}, {6238, 3},
       {6239, 3}, {6240, 3}, {6241, 3}, {6242, 3}, {6243, 3}, {6244, 3}, {6245, 3}, {6246, 3}, {6247, 3}, {6248, 3},
       {6249, 3})
VALUES(kTrayMedia, {6175, 3}, {6176, 3}, {6177, 3}, {6178, 3}, {6179, 3}, {6180, 3}, {6181, 3}, {6182, 3}, {6183, 3},
       {6184, 3}, {6185, 3}, {6186, 3}, {6187, 3}, {6188, 3}, {6189, 3}, {6250, 3}, {6251, 3}, {6252, 3}, {6253, 3},
       {6254, 3}, {6255, 3}, {6256, 3}, {6257, 3}, {6258, 3}, {6259, 3}, {6260, 3}, {6261, 3}, {6262, 3}, {6263, 3},
       {6264, 3})
VALUES(kTrayColour, {6295, 3}, {6296, 3}, {6297, 3}, {6298, 3}, {6299, 3}, {6300, 3}, {6301, 3}, {6302, 3}, {6303, 3},
       {6304, 3}, {6305, 3}, {6306, 3}, {6307, 3}, {6308, 3}, {6309, 3}, {6310, 3}, {6311, 3}, {6312, 3}, {6313, 3},
       {6314, 3}, {6315, 3}, {6316, 3}, {6317, 3}, {6318, 3}, {6319, 3}, {6320, 3}, {6321, 3}, {6322, 3}, {6323, 3},
       {6324, 3})
VALUES(kMediaName, {36918, 3}, {6401, 3}, {6402, 3}, {6403, 3}, {6404, 3}, {6405, 3})
VALUES(kColourName, {36918, 3}, {6411, 3}, {6412, 3}, {6413, 3}, {6414, 3}, {6415, 3})
VALUES(kBidi, {5199, 3})
VALUES(kAddress, {8213, 3})
// Settings of the page that no control shows; the passes still evaluate
// them with the page.
VALUES(kHidden8210, {8210, 3})
VALUES(kHidden4129, {4129, 3})
VALUES(kHiddenSizes, {4609, 3}, {4610, 3}, {4611, 3}, {4612, 3}, {4613, 3}, {4614, 3}, {4615, 3}, {4616, 3},
       {4617, 3}, {4618, 3}, {4619, 3}, {4620, 3}, {4621, 3})
VALUES(kHidden4370, {4370, 3})
VALUES(kHidden4371, {4371, 3})
// The options list shows each installable option with its value; the
// combo beside it edits the one picked there.
const LIST_CTRL_DATA kOptionsList = {UI_LIST_STYLE_FEATURES, UI_LIST_COL_NAME | UI_LIST_COL_VALUE, 80, 0,
                                     nullptr, nullptr, nullptr};
const CTRL_DESC kRows6[] = {
    ROWH(1046, kOptions, UI_KIND_LISTBOX, UI_NO_ID, PAGE_OptionsListTabHandler, &kOptionsList),
    ROWH(3742, kOptions, UI_KIND_COMBO, UI_NO_ID, PAGE_SyncOptionCombo, nullptr),
    ROWH(1753, kBidi, UI_KIND_CHECKBOX, UI_NO_ID, PAGE_BidiCheckHandler, nullptr),
    ROWH(1750, kAddress, UI_KIND_EDIT, 1751, PAGE_AddressEditHandler, &PAGE_ADDRESS_EDIT),
    {1749, 0, nullptr, UI_KIND_GENERIC, PAGE_QueryButtonHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    // The printer's picture with the installed options.
    {1310, 0, nullptr, UI_KIND_NONE, PAGE_IllustrationCtrlHandler, nullptr, UI_NO_ID, UI_NO_ID, nullptr},
    ROWH(1739, kTrayEntry, UI_KIND_LISTBOX, UI_NO_ID, PAGE_OptionModelListHandler, nullptr),
    ROWH(1743, kTrayPaper, UI_KIND_COMBO, UI_NO_ID, PAGE_OptionComboHandler, nullptr),
    ROWH(1744, kTrayFeed, UI_KIND_COMBO, UI_NO_ID, PAGE_OptionComboHandler, nullptr),
    ROWH(1741, kTrayMedia, UI_KIND_COMBO, UI_NO_ID, PAGE_OptionComboHandler, nullptr),
    ROWH(1752, kMediaName, UI_KIND_EDIT, UI_NO_ID, PAGE_OptionSizeTextHandler, nullptr),
    ROWH(5055, kTrayColour, UI_KIND_COMBO, UI_NO_ID, PAGE_OptionComboHandler, nullptr),
    ROWH(5056, kColourName, UI_KIND_EDIT, UI_NO_ID, PAGE_OptionSlotTextHandler, nullptr),
    ROW(UI_NO_ID, kHidden8210, UI_KIND_NONE, UI_NO_ID),
    ROW(1013, kHidden4129, UI_KIND_NONE, UI_NO_ID),
    ROW(1189, kHiddenSizes, UI_KIND_NONE, UI_NO_ID),
    ROW(5058, kHidden4370, UI_KIND_NONE, UI_NO_ID),
    ROW(5059, kHidden4371, UI_KIND_NONE, UI_NO_ID),
};

// The help map of a page: every control of its rows has the topic of its
// own ID in the driver's help file.
std::vector<int32_t> HelpMapOf(const CTRL_DESC* rows, size_t count) {
  std::vector<int32_t> map;
  for (size_t n = 0; n < count; ++n) {
    if (rows[n].ctrlId <= 0 || rows[n].ctrlId == UI_NO_ID) continue;
    map.push_back(rows[n].ctrlId);
    map.push_back(rows[n].ctrlId);
  }
  map.push_back(0);
  return map;
}
#define GROUP(name, rows, help)                                                        \
  const std::vector<int32_t> name##Help = HelpMapOf(rows, sizeof(rows) / sizeof(rows[0])); \
  const CTRL_GROUP name = {rows, static_cast<int32_t>(sizeof(rows) / sizeof(rows[0])), help, name##Help.data(), nullptr, 0};
#define EMPTY_GROUP(name, help) const CTRL_GROUP name = {nullptr, 0, help, kNoHelp, nullptr, 0};

GROUP(kGroup1, kRows1, kTopHelp)
GROUP(kGroup2, kRows2, kTopHelp)
GROUP(kGroup3, kRows3, kTopHelp)
GROUP(kGroup3Mono, kRows3Mono, kTopHelp)
GROUP(kGroup13, kRows13, kTopHelp)
GROUP(kGroup6, kRows6, kTopHelp)

// The groups of the nested pages and sub-dialogs by number, with their
// help topics; their rows join with their pages.
struct SubGroup {
  int32_t number;
  int32_t help;
};
const SubGroup kSubGroups[] = {
    {4, 3080},   {8, 9999},   {10, 1550},  {11, 8888},  {14, 1630},  {16, 1730},  {18, 7250},
    {19, 7250},  {20, 1990},  {21, 91030}, {22, 90080}, {23, 4150},  {24, 4270},  {25, 9260},
    {26, 8888},  {27, 8888},  {28, 9060},  {29, 8040},  {35, 92030}, {36, 93100}, {37, 1295},
    {39, 95050}, {40, 96050}, {41, 97030}, {42, 90150}, {43, 90160}, {44, 90170}, {47, 42570},
    {48, 12100}, {50, 17120}, {51, 17120}, {53, 43100}, {54, 43200}, {55, 43200}, {56, 99550},
    {57, 98560}, {58, 18210},
};

// The rows of the nested pages and sub-dialogs that have rows, by number.
struct SubRows {
  int32_t number;
  const CTRL_DESC* rows;
  int32_t count;
};
const SubRows kSubRows[] = {
    {16, PAGE_LayoutRows(), PAGE_LayoutRowCount()},   {PAGE_GROUP_BOOKLET_FORM, PAGE_BookletFormRows(), PAGE_BookletFormRowCount()},
    {29, PAGE_BindingRows(), PAGE_BindingRowCount()}, {23, FONTSUB_Rows(), FONTSUB_RowCount()},
    {27, PAGE_ColourProfileRows(), PAGE_ColourProfileRowCount()}, {28, MARGIN_Rows(), MARGIN_RowCount()},
    {PAGE_GROUP_PAPER_DIALOG, PAGE_PaperDialogRows(), PAGE_PaperDialogRowCount()},
    {PAGE_GROUP_CUSTOM_SIZE, PAGE_CustomSizeRows(), PAGE_CustomSizeRowCount()},
    {PAGE_GROUP_TAB_SHIFT, PAGE_TabShiftRows(), PAGE_TabShiftRowCount()},
    {PAGE_GROUP_FINISHING, PAGE_FinishingRows(), PAGE_FinishingRowCount()},
    {PAGE_GROUP_FOLD_POSITION, PAGE_FoldPositionRows(), PAGE_FoldPositionRowCount()},
};

CTRL_GROUP MakeSubGroup(int32_t number, int32_t help) {
  for (const SubRows& sub : kSubRows) {
    if (sub.number == number) return CTRL_GROUP{sub.rows, sub.count, help, kNoHelp, nullptr, 0};
  }
  int32_t trayRows = 0;
  if (const CTRL_DESC* rows = PAGE_TrayDialogRows(number, &trayRows)) {
    return CTRL_GROUP{rows, trayRows, help, kNoHelp, nullptr, 0};
  }
  if (const CTRL_GROUP* group = PAGE_StampGroup(number)) return *group;
  if (const CTRL_GROUP* group = PAGE_ColourLevelGroup(number)) return *group;
  if (const CTRL_GROUP* group = PAGE_AdjustGroup(number)) return *group;
  if (number == 20) return *PAGE_Dialog20Group();
  if (number == PAGE_GROUP_VERSION) return *PAGE_VersionGroup();
  if (const CTRL_GROUP* group = PAGE_JobTypeGroup(number)) return *group;
  // ---- the favorites dialogs (groups 35 and 36) ----
  if (const CTRL_GROUP* group = FAV_DialogGroup(number)) return *group;
  return CTRL_GROUP{nullptr, 0, help, kNoHelp, nullptr, 0};
}

// The sub-page records, made once.
struct SubPages {
  CTRL_GROUP groups[sizeof(kSubGroups) / sizeof(kSubGroups[0])];
  PAGE_DESC descs[sizeof(kSubGroups) / sizeof(kSubGroups[0])];
  SubPages() {
    for (size_t n = 0; n < sizeof(kSubGroups) / sizeof(kSubGroups[0]); ++n) {
      groups[n] = MakeSubGroup(kSubGroups[n].number, kSubGroups[n].help);
      if (kSubGroups[n].number == FONTDLG_GROUP) groups[n].descs = FONTDLG_Rows(&groups[n].count);
      descs[n] = PAGE_DESC{kSubGroups[n].number, &groups[n], nullptr};
    }
  }
  const PAGE_DESC* At(int32_t number) const {
    for (size_t n = 0; n < sizeof(kSubGroups) / sizeof(kSubGroups[0]); ++n) {
      if (descs[n].pageNumber == number) return &descs[n];
    }
    return nullptr;
  }
};

const SubPages& Subs() {
  static const SubPages subs;
  return subs;
}

// The sub-page lists of each page, in table order.
template <size_t N>
struct SubList {
  const PAGE_DESC* pages[N];
};

template <size_t N>
SubList<N> MakeSubList(const int32_t (&numbers)[N]) {
  SubList<N> list{};
  for (size_t n = 0; n < N; ++n) list.pages[n] = Subs().At(numbers[n]);
  return list;
}

const int32_t kSub1[] = {10, 20, 21, 22, 35, 36, 37, 40, 41, 42, 43, 44, 48, 53, 54, 55, 57};
const int32_t kSub1Plain[] = {10, 21, 22, 35, 36, 37, 41, 42, 43, 44, 48, 55};
const int32_t kSub2[] = {14, 16, 28, 29, 39, 58};
const int32_t kSub3[] = {11, 26, 27};
const int32_t kSub13[] = {4, 8, 56};
const int32_t kSub17[] = {18, 19, 25, 50, 51};
const int32_t kSub5[] = {23, 24};
const int32_t kSub46[] = {47, 23, 24};

const PAGE_DESC* const* SubArray(int which, int32_t* count) {
  static const auto s1 = MakeSubList(kSub1);
  static const auto s1p = MakeSubList(kSub1Plain);
  static const auto s2 = MakeSubList(kSub2);
  static const auto s3 = MakeSubList(kSub3);
  static const auto s13 = MakeSubList(kSub13);
  static const auto s17 = MakeSubList(kSub17);
  static const auto s5 = MakeSubList(kSub5);
  static const auto s46 = MakeSubList(kSub46);
  switch (which) {
    case 1: *count = 17; return s1.pages;
    case 100: *count = 12; return s1p.pages;
    case 2: *count = 6; return s2.pages;
    case 3: *count = 3; return s3.pages;
    case 13: *count = 3; return s13.pages;
    case 17: *count = 5; return s17.pages;
    case 5: *count = 2; return s5.pages;
    case 46: *count = 3; return s46.pages;
    default: *count = 0; return nullptr;
  }
}

PAGE_INFO MakeInfo(int32_t templateId, UI_DLGPROC proc, int32_t number, int32_t titleFeature, int subs) {
  int32_t count = 0;
  const PAGE_DESC* const* pages = SubArray(subs, &count);
  return PAGE_INFO{templateId, proc, number, UI_NO_ID, titleFeature, pages, count};
}

struct SheetPages {
  PAGE_INFO info[12];
  PAGE_DESC desc[12];
  SheetPages() {
    info[0] = MakeInfo(PAGE_TEMPLATE_BASIC, Procedure<1, UI_WND_PAGE>, 1, 0, 1);
    info[1] = MakeInfo(PAGE_TEMPLATE_PAPER, Procedure<2, UI_WND_PAGE>, 2, 0, 2);
    info[2] = MakeInfo(PAGE_TEMPLATE_QUALITY, Procedure<3, UI_WND_PAGE>, 3, 0, 3);
    info[3] = MakeInfo(PAGE_TEMPLATE_STAMPS, PAGE_StampPageProc, 17, PAGE_TITLE_FEATURE_STAMPS, 17);
    info[4] = MakeInfo(PAGE_TEMPLATE_OTHER, PAGE13_DialogProc, 13, 0, 13);
    info[5] = MakeInfo(PAGE_TEMPLATE_ACCOUNT_DOC, Procedure<52, UI_WND_PAGE>, 52, 0, 0);
    info[6] = MakeInfo(PAGE_TEMPLATE_ACCOUNT, Procedure<5, UI_WND_PAGE>, 5, 0, 5);
    info[7] = MakeInfo(PAGE_TEMPLATE_OPTIONS, Procedure<6, UI_WND_PAGE>, 6, 0, 0);
    info[8] = MakeInfo(PAGE_TEMPLATE_ACCOUNT_2, Procedure<46, UI_WND_PAGE>, 46, 0, 46);
    // The variants.
    info[9] = MakeInfo(PAGE_TEMPLATE_BASIC_PLAIN, Procedure<1, UI_WND_PAGE>, 1, 0, 100);
    info[10] = MakeInfo(PAGE_TEMPLATE_QUALITY_MONO, Procedure<3, UI_WND_PAGE>, 3, 0, 0);
    info[11] = MakeInfo(PAGE_TEMPLATE_ACCOUNT_DOC_2, Procedure<52, UI_WND_PAGE>, 52, 0, 0);
    const CTRL_GROUP* groups[12] = {&kGroup1, &kGroup2, &kGroup3, PAGE_StampGroup(17), &kGroup13, PAGE_FaxGroup(),
                                    PAGE_AccountGroup(5), &kGroup6, PAGE_AccountGroup(46), &kGroup1, &kGroup3Mono,
                                    PAGE_FaxGroup()};
    for (int n = 0; n < 12; ++n) desc[n] = PAGE_DESC{info[n].pageNumber, groups[n], &info[n]};
  }
};

const SheetPages& Pages() {
  static const SheetPages pages;
  return pages;
}

}  // namespace

extern "C" {

const PAGE_DESC* PAGE_GetPageDesc(int32_t pageNumber) {
  for (int n = 0; n < 9; ++n) {
    if (Pages().desc[n].pageNumber == pageNumber) return &Pages().desc[n];
  }
  return Subs().At(pageNumber);
}

const PAGE_DESC* PAGE_GetPageVariant(int32_t pageNumber) {
  switch (pageNumber) {
    case 1: return &Pages().desc[9];
    case 3: return &Pages().desc[10];
    case 52: return &Pages().desc[11];
    default: return nullptr;
  }
}

}  // extern "C"
