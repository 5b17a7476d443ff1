// The dialog factory and the dialog classes whose only behaviour is the
// dialog-open flag or the special-pages flags at OK.
#include "framework/dialog_factory.h"

#include <algorithm>
#include <exception>
#include <new>

#include "constraints/sp_host.h"
#include "framework/data_mgr_wiring.h"
#include "framework/named_classes.h"

namespace Qzpf {

namespace {

// Turns a layout name into a dialog or page object. For a dialog, the installed class maker and
// the registered makers are asked first, then the names known here, and the layout's type id
// decides only when none of them answered. Makers are held in lists shared by the whole process,
// so they must be added before the first dialog or page that needs them. The dialog classes
// defined here add a step of their own around the start, the end or the OK of the base dialog.
constexpr uint32_t kTypeDialog = 2;
constexpr uint32_t kTypeSheet = 3;
constexpr uint32_t kTypePage = 4;

// Dialogs that keep a dialog-open flag: the feature, and whether their own
// start writes "True" (the watermark dialog writes it when made).
struct FlagDialog {
  const char* name;
  const char* flag;
  bool setOnInit;
};
constexpr FlagDialog kFlagDialogs[] = {
    {"DLG_D008_SeparatorsCovers", "IsOpenSeparatorsCoversDialog", true},
    {"DLG_D009_TransparencySeparators", "IsOpenTransparencySeparatorsDialog", true},
    {"DLG_D026_EditWatermark", "IsOpenWatermarkDialog", false},
    {"DLG_D056_HeaderFooterSetup", "IsOpenHFDialogFromApplication", true},
    {"DLG_D016_BookletCreation", "IsOpenBookletCreationDialog", true},
};

DialogClassMaker g_dialogClassMaker = nullptr;

// The list is built on first use, so a maker can be added from another file's static initializer,
// whatever order those run in.
std::vector<DialogMaker>& Makers() {
  static std::vector<DialogMaker> makers;
  return makers;
}

std::vector<PageMaker>& PageMakers() {
  static std::vector<PageMaker> makers;
  return makers;
}

}  // namespace

// Null and repeated makers are ignored. Makers are asked in the order they were added, so an
// earlier one wins.
void AddPageMaker(PageMaker maker) {
  if (maker && std::find(PageMakers().begin(), PageMakers().end(), maker) == PageMakers().end())
    PageMakers().push_back(maker);
}

void AddDialogMaker(DialogMaker maker) {
  if (maker && std::find(Makers().begin(), Makers().end(), maker) == Makers().end()) Makers().push_back(maker);
}

void SetDialogClassMaker(DialogClassMaker maker) { g_dialogClassMaker = maker; }

// The flag is cleared when the object is destroyed, whether it was set at the dialog's start or by
// the factory.
CDspFlagDlg::~CDspFlagDlg() {
  if (GetDataMgr()) GetDataMgr()->SetOption(flag_, "False");
}

LRESULT CDspFlagDlg::OnInitDialog(CMsgInfo* message) {
  // Set before the base start runs, so whatever that start reads already sees the dialog as open.
  if (setOnInit_ && GetDataMgr()) GetDataMgr()->SetOption(flag_, "True");
  return CDspDlg::OnInitDialog(message);
}

// Evaluates the special-page constraints before the base class handles OK. The evaluation needs a
// CDescriptionDataMgr with an engine handler and a device model manager; otherwise OK goes
// straight to the base.
LRESULT CDlgSepcialPage::OnOK(CMsgInfo* message) {
  IDataMgr* data = GetDataMgr();
  auto* facade = dynamic_cast<CDescriptionDataMgr*>(data);
  if (facade && facade->GetEngineHandler() && data->GetDeviceModelMgr()) {
    CSPConstraintHost host(data->GetDeviceModelMgr(), facade->GetEngineHandler(), GetPages());
    CSPConstraintEvaluator evaluator(&host);
    evaluator.Evaluate();
  }
  return CDspDlg::OnOK(message);
}

// The first step that yields an object ends the search, so a maker can replace a dialog that is
// known here by name. A null result means that no step knew the layout or that an exception was
// caught.
CDspDlg* CreateDialogByLayoutName(CSystemUIInfo* info, IDataMgr* data, bool editable, const NString& layoutName) {
  try {
    if (g_dialogClassMaker) {
      if (CDspDlg* dialog = g_dialogClassMaker(info, data, editable, layoutName)) return dialog;
    }
    for (DialogMaker maker : Makers()) {
      if (CDspDlg* dialog = maker(info, data, editable, layoutName)) return dialog;
    }
    if (layoutName == "DLG_D045_SpecialPages") return new CDlgSepcialPage(info, data, layoutName, editable);
    if (CDspDlg* named = MakeNamedDialog(info, data, editable, layoutName)) return named;
    for (const FlagDialog& row : kFlagDialogs) {
      if (layoutName != row.name) continue;
      auto* dialog = new CDspFlagDlg(info, data, layoutName, editable, row.flag, row.setOnInit);
      // This kind of dialog doesn't write the flag in OnInitDialog, so it is set as soon as the
      // object exists.
      if (!row.setOnInit && data) data->SetOption(row.flag, "True");
      return dialog;
    }
    // The named dialogs above can be made without a data manager, but the type lookup below can't.
    if (!data) return nullptr;
    const uint32_t type = data->GetLayoutTypeID(layoutName);
    if (type == kTypeSheet) {
      auto* sheet = new CDspPropSheet(info, data, layoutName, editable);
      sheet->AddPages();
      return sheet;
    }
    if (type == kTypeDialog) return new CDspDlg(info, data, layoutName, editable);
    return nullptr;
  } catch (const std::exception&) {
    // No memory, or a layout question that failed: no dialog.
    return nullptr;
  }
}

std::unique_ptr<CDspTab> CreatePageByLayoutName(CSystemUIInfo* info, IDataMgr* data, bool editable,
                                                const NString& layoutName) {
  // The type is checked before the makers are asked, so they see only page layouts. If none of
  // them answers, the plain property page is used.
  if (!data || data->GetLayoutTypeID(layoutName) != kTypePage) return nullptr;
  for (PageMaker maker : PageMakers()) {
    if (std::unique_ptr<CDspTab> page = maker(info, data, editable, layoutName)) return page;
  }
  return std::unique_ptr<CDspTab>(new (std::nothrow) CDspPropPage(info, data, layoutName, editable));
}

}  // namespace Qzpf
