// The layout item table: the names of the items whose dialogs build a
// control class of their own. The feature control classes of the main
// tab, the finishing, layout, accounting and favorites dialogs are not
// in the library yet; their items get generic controls of their kind.
#include "controls/control_table.h"

#include "controls/document_controls.h"
#include "controls/document_dialogs.h"
#include "controls/feature_controls.h"
#include "controls/layout_controls.h"
#include "controls/input_boxes.h"
#include "controls/info_controls.h"
#include "controls/paper_controls.h"
#include "framework/named_classes.h"
#include "specialpages/sp_dialogs.h"

namespace Qzpf {

namespace {

struct Args {
  CSystemUIInfo* info;
  IDataMgr* data;
  const NString& item;
  HWND dialog;
  const NString& layout;
};

using Maker = CCtrlBase* (*)(const Args&);

template <typename T>
CCtrlBase* Suffixed(const Args& a) {
  return new T(a.info, a.data, a.dialog, a.item, 3);
}
template <typename T>
CCtrlBase* Button(const Args& a) {
  return new T(a.info, a.data, a.dialog, a.item, a.layout);
}
CCtrlBase* OneDecimal(const Args& a) { return new CSpinEditBox_Decimal(a.info, a.data, a.dialog, a.item, 3, 1); }
template <int Direction>
CCtrlBase* Move(const Args& a) {
  return new CButton_SP_Move(a.info, a.data, a.dialog, a.item, a.layout, Direction);
}

struct Row {
  const char* item;
  Maker make;
};

// In the order the dialogs are asked: add covers, add inserts, add
// exceptions, the special-pages paper, the custom sizes, the special
// pages dialog.
const Row kRows[] = {
    {"EDT_D035_CoverPaperSummary", &Suffixed<CEditBox_SPPaperSummary>},
    {"EDT_D035_BackCoverPaperSummary", &Suffixed<CEditBox_SPPaperSummary>},
    {"EDT_D035_JobSettingReferenceSummary", &Suffixed<CEditBox_SPPaperSummary>},
    {"BTN_D035_Defaults", &Button<CButton_DefaultSPPaper>},
    {"EDT_D036_InsertPaperSummary", &Suffixed<CEditBox_SPPaperSummary>},
    {"EDT_D036_JobSettingReferenceSummary", &Suffixed<CEditBox_SPPaperSummary>},
    {"CMB_D036_InsertOptions", &Suffixed<CComboBox_InsertOptions>},
    {"EDT_D036_InsertPages", &Suffixed<CEditBox_Pages>},
    {"BTN_D036_OK", &Button<CButton_AddSPPages>},
    {"BTN_D036_Defaults", &Button<CButton_DefaultSPPaper>},
    {"EDT_D037_ExceptionPaperSummary", &Suffixed<CEditBox_SPPaperSummary>},
    {"EDT_D037_JobSettingReferenceSummary", &Suffixed<CEditBox_SPPaperSummary>},
    {"EDT_D037_ExceptionPages", &Suffixed<CEditBox_Pages>},
    {"CMB_D037_ExceptionDuplex", &Suffixed<CComboBox_NoChange>},
    {"BTN_D037_OK", &Button<CButton_AddSPPages>},
    {"BTN_D037_Defaults", &Button<CButton_DefaultSPPaper>},
    {"EDT_D039_SPPaperSummary", &Suffixed<CEditBox_SPPaperSummary>},
    {"EDT_D039_SPPaperSummary2nd", &Suffixed<CEditBox_SPPaperSummary>},
    {"CMB_D039_SPPaperSize", &Suffixed<CComboBox_NoChange>},
    {"CMB_D039_SPPaperSize2nd", &Suffixed<CComboBox_NoChange>},
    {"CMB_D039_SPPaperColor", &Suffixed<CComboBox_NoChange>},
    {"CMB_D039_SPPaperColor2nd", &Suffixed<CComboBox_NoChange>},
    {"CMB_D039_SPPaperType", &Suffixed<CComboBox_NoChange>},
    {"CMB_D039_SPPaperType2nd", &Suffixed<CComboBox_NoChange>},
    {"BTN_D039_Defaults", &Button<CButton_DefaultSPPaper>},
    {"BTN_D039_Defaults2nd", &Button<CButton_DefaultSPPaper>},
    {"SPN_D034_CustomPageWidth", &OneDecimal},
    {"SPN_D034_CustomPageLength", &OneDecimal},
    {"RBN_D034_CustomPageUnits", &Suffixed<CRadioButtons_Units>},
    {"SPN_D040_CustomPageWidth", &OneDecimal},
    {"SPN_D040_CustomPageWidth2nd", &OneDecimal},
    {"SPN_D040_CustomPageLength", &OneDecimal},
    {"SPN_D040_CustomPageLength2nd", &OneDecimal},
    {"RBN_D040_CustomPageUnits", &Suffixed<CRadioButtons_Units>},
    {"RBN_D040_CustomPageUnits2nd", &Suffixed<CRadioButtons_Units>},
    {"LST_D045_SpecialPagesSummary", &Suffixed<CListView_SP_Summary>},
    {"BTN_D045_SpecialPagesEdit", &Button<CButton_SP_Edit>},
    {"BTN_D045_SpecialPagesDelete", &Button<CButton_SP_Delete>},
    {"BTN_D045_SpecialPagesDeleteAll", &Button<CButton_SP_DeleteAll>},
    {"BTN_D045_IncreasePageOrder", &Move<0>},
    {"BTN_D045_DecreasePageOrder", &Move<1>},
    {"BTN_D045_SpecialPagesUndo", &Button<CButton_SP_Undo>},
    {"BTN_D045_AddCovers", &Button<CButton_SP_AddCovers>},
    {"BTN_D045_AddInserts", &Button<CButton_SP_AddInserts>},
    {"BTN_D045_AddExceptions", &Button<CButton_SP_AddExceptions>},
    {"BMP_D045_AddCovers", &Suffixed<CActionBitmap_Covers>},
    {"BMP_D045_AddInserts", &Suffixed<CActionBitmap_Inserts>},
    {"BMP_D045_AddExceptions", &Suffixed<CActionBitmap_Exceptions>},
    {"BTN_D045_Help", &Button<CButton_SP_Help>},
};

}  // namespace

CCtrlBase* CreateDialogControl(CSystemUIInfo* info, IDataMgr* data, const NString& item, HWND dialog,
                               const NString& dialogLayout, void*) {
  if (CCtrlBase* control = CreateMainTabControl(info, data, item, dialog, dialogLayout)) return control;
  if (CCtrlBase* control = CreateLayoutControl(info, data, item, dialog, dialogLayout)) return control;
  if (CCtrlBase* control = CreateInputControl(info, data, item, dialog, dialogLayout)) return control;
  if (CCtrlBase* control = CreateDocumentDialogControl(info, data, item, dialog, dialogLayout)) return control;
  if (CCtrlBase* control = CreatePaperControl(info, data, item, dialog, dialogLayout)) return control;
  if (CCtrlBase* control = CreateDocumentInputControl(info, data, item, dialog, dialogLayout)) return control;
  for (const Row& row : kRows) {
    if (item == row.item) return row.make(Args{info, data, item, dialog, dialogLayout});
  }
  return nullptr;
}

std::vector<NString> DialogControlNames() {
  std::vector<NString> names;
  for (const Row& row : kRows) names.push_back(row.item);
  return names;
}

namespace {

CDspDlg* CreateFeatureDialog(CSystemUIInfo* info, IDataMgr* data, bool editable, const NString& layoutName) {
  if (CDspDlg* dialog = CreatePaperDialog(info, data, editable, layoutName)) return dialog;
  return CreateSpecialPagesDialog(info, data, editable, layoutName);
}

// The paper menus' entries are made by name wherever a menu holds them.
const NamedClassMaker kPaperMenuEntries = {nullptr, &CreatePaperMenuEntry, nullptr};

}  // namespace

void InstallFeatureControls() {
  SetDialogControlMaker(&CreateDialogControl);
  SetDialogClassMaker(&CreateFeatureDialog);
  RegisterNamedClasses(&kPaperMenuEntries);
  AddDialogMaker(&CreateDocumentDialog);
  InstallPrinterInfoClasses();
  AddDialogMaker(&CreateDocumentInputDialog);
  AddPageMaker(&CreateDocumentInputPage);
}

}  // namespace Qzpf
