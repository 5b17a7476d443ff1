// The special pages dialog and its add dialogs: what they do when they
// open, and how their OK hands the settings to the list and stores it.
#include "specialpages/sp_dialogs.h"

#include <string>

#include "constraints/cst_message.h"
#include "framework/data_mgr_wiring.h"

namespace Qzpf {

namespace {

constexpr UINT kTooManyCaption = 4049, kTooManyText = 4050;
constexpr UINT kUnreadableCaption = 4061, kUnreadableText = 4062;

CSP_ListViewDisplayInfo* Model() { return GetSPDisplayInfo(0); }

NString Read(IDataMgr* data, const NString& feature) {
  NString value;
  if (data->GetOption(feature, &value) != S_OK) value.clear();
  return value;
}

// A "SpecifySize" paper differs by its custom size; the same custom size
// in other units differs only in how it is shown.
void CompareSize(const CSPElement& first, const CSPElement& e, bool* sizeDiffers, bool* unitsDiffer) {
  if (*sizeDiffers) return;
  if (first.GetPaperSize() != e.GetPaperSize()) {
    *sizeDiffers = true;
  } else if (first.GetPaperSize() == "SpecifySize") {
    if (first.GetCustomWidth() != e.GetCustomWidth() || first.GetCustomLength() != e.GetCustomLength())
      *sizeDiffers = true;
    else if (first.GetUnits() != e.GetUnits())
      *unitsDiffer = true;
  }
}

}  // namespace

// ---- the special pages dialog ----

LRESULT CDlgSepcialPage_List::OnInitDialog(CMsgInfo* message) {
  IDataMgr* data = GetDataMgr();
  if (data) Model()->LoadFromSettings(data);
  const LRESULT result = CDlgSepcialPage::OnInitDialog(message);
  if (data && Model()->IsStoredUnreadable()) {
    // The stored special pages stay as they are unless the user changes
    // the list, which then replaces them.
    WString modules;
    data->GetResourceModules("String", &modules);
    CFacadeMessageHost host(data);
    CMessage box(&host, modules, GetWindow(), kStyleWarning);
    box.SetCaptionById(kUnreadableCaption);
    box.AddTextById(kUnreadableText, {});
    box.Show();
  }
  return result;
}

std::vector<const ISPCstElement*> CDlgSepcialPage_List::GetPages() {
  pages_ = MakeCstElements(Model()->Elements());
  std::vector<const ISPCstElement*> pages;
  for (const auto& p : pages_) pages.push_back(p.get());
  return pages;
}

// ---- what the add dialogs share ----

void CDlgAddSPPages::SetOptionResolved(const NString& feature, const NString& option) {
  IDataMgr* data = GetDataMgr();
  if (!data) return;
  dmgr::CFinalSolutionsInfo solutions;
  data->FindFinalSolutions(nullptr, 0, feature, option, &solutions);
  for (const auto& pair : solutions.solutions) data->SetOption(pair.first, pair.second);
}

void CDlgAddSPPages::SetOptionNumber(const NString& feature, int32_t value) {
  SetOptionResolved(feature, std::to_string(value));
}

void CDlgAddSPPages::SetTitleFromString(UINT id) {
  IDataMgr* data = GetDataMgr();
  WString modules, title;
  if (data && data->GetResourceModules("String", &modules) && data->LoadString(modules, id, &title)) SetTitle(title);
}

LRESULT CDlgAddSPPages::OnInitDialog(CMsgInfo* message) {
  IDataMgr* data = GetDataMgr();
  if (data) {
    dmgr::CFinalSolutionsInfo solutions;
    data->FindFinalSolutions(nullptr, 0, "DocProp", "OPEN", &solutions);
    for (const auto& pair : solutions.solutions) data->SetOption(pair.first, pair.second);
    data->SetOption(openFlag_, "True");
    if (HasElementsToLoad()) {
      LoadFromList();
    } else {
      CSystemUIInfo* info = GetSystemUIInfo();
      CUICmd_Default_SP(data, info ? static_cast<int>(info->hostKind) : 1, GetLayoutName()).Execute();
      for (const char* feature : NoChangeFeatures()) data->SetOption(feature, "Off");
    }
    if (IsEditing()) SetTitleFromString(editTitle_);
  }
  BeforeControls();
  return CDspDlg::OnInitDialog(message);
}

LRESULT CDlgAddSPPages::OnCancel(CMsgInfo* message) {
  if (GetDataMgr()) GetDataMgr()->SetOption(openFlag_, "False");
  return CDspDlg::OnCancel(message);
}

void CDlgAddSPPages::StoreList() {
  IDataMgr* data = GetDataMgr();
  CSP_ListViewDisplayInfo* model = Model();
  model->LoadValueMaps(data);
  uint32_t size = 0;
  const uint8_t* blob = model->Serialize(&size);
  data->SetOptionBinary("SpecialPagesSummary", blob, size);
  if (GetOwner()) PostMessageW(GetOwner(), RefreshMessage, 0, 0);
}

void CDlgAddSPPages::ShowTooMany(const char* feature) {
  IDataMgr* data = GetDataMgr();
  WString modules, name;
  data->GetResourceModules("String", &modules);
  data->GetFeatureDisplayName(feature, &name);
  CFacadeMessageHost host(data);
  CMessage box(&host, modules, GetWindow(), kStyleWarning);
  box.SetCaptionById(kTooManyCaption);
  box.AddTextById(kTooManyText, {StripAccelerators(name)});
  box.Show();
}

void CDlgAddSPPages::LoadSelection(int32_t kind) {
  IDataMgr* data = GetDataMgr();
  CSP_ListViewDisplayInfo* model = Model();
  const CSPElement* first = nullptr;
  for (const auto& e : model->Elements()) {
    if (e->GetState() != kSPStateSelected) continue;
    first = e.get();
    break;
  }
  if (!first || first->GetKind() != kind) return;
  const bool insert = kind == kSPKindInsert;
  std::string pages;
  if (insert && first->GetInsertPage() >= 1) pages = std::to_string(first->GetInsertPage());
  if (!insert) pages = CSP_ListViewDisplayInfo::GetExceptionPagesText(*first);
  NString size = first->GetPaperSize(), colour = first->GetPaperColor(), type = first->GetPaperType(),
          duplex = first->GetExceptionDuplex();
  bool sizeDiffers = false, unitsDiffer = false, colourDiffers = false, typeDiffers = false, duplexDiffers = false;
  bool quantityMixed = false;
  int32_t inserterOn = 0;
  for (const auto& e : model->Elements()) {
    if (e->GetState() != kSPStateSelected || e->GetKind() != kind) continue;
    if (e->GetTray8Inserter() == "On") ++inserterOn;
    if (e.get() == first) continue;
    if (insert && e->GetInsertPage() >= 1) pages += (pages.empty() ? "" : ", ") + std::to_string(e->GetInsertPage());
    if (!insert) pages += ", " + CSP_ListViewDisplayInfo::GetExceptionPagesText(*e);
    CompareSize(*first, *e, &sizeDiffers, &unitsDiffer);
    if (e->GetPaperColor() != first->GetPaperColor()) colourDiffers = true;
    if (e->GetPaperType() != first->GetPaperType()) typeDiffers = true;
    if (e->GetExceptionDuplex() != first->GetExceptionDuplex()) duplexDiffers = true;
    if (first->GetQuantity() >= 1 && e->GetQuantity() != first->GetQuantity()) quantityMixed = true;
  }
  auto toDefault = [&](bool differs, const char* feature, NString* value) {
    if (differs) data->GetFirstFeatureAttribute(feature, "DefaultOption", value);
  };
  toDefault(sizeDiffers, "SPPaperSize", &size);
  toDefault(colourDiffers, "SPPaperColor", &colour);
  toDefault(typeDiffers, "SPPaperType", &type);
  toDefault(duplexDiffers, "ExceptionDuplex", &duplex);
  auto onOff = [](bool on) { return NString(on ? "On" : "Off"); };
  SetOptionResolved("SPPaperSize", size);
  SetOptionResolved("SPPaperColor", colour);
  SetOptionResolved("SPPaperType", type);
  if (!insert) SetOptionResolved("ExceptionDuplex", duplex);
  SetOptionResolved("SPPaperSizeNoChange", onOff(sizeDiffers));
  SetOptionResolved("SPPaperColorNoChange", onOff(colourDiffers));
  SetOptionResolved("SPPaperTypeNoChange", onOff(typeDiffers));
  if (insert) {
    int32_t count = 0;
    model->GetSelectionKind(&count);
    SetOptionResolved("SPTray8Inserter", onOff(count > 0 && inserterOn == count));
    if (!quantityMixed) SetOptionNumber("InsertQuantity", first->GetQuantity());
    else if (NString fallback; data->GetFirstFeatureAttribute("InsertQuantity", "DefaultOption", &fallback))
      SetOptionNumber("InsertQuantity", std::atoi(fallback.c_str()));
    SetOptionResolved("InsertOptions", pages.empty() ? "Before" : "After");
  } else {
    SetOptionResolved("ExceptionDuplexNoChange", onOff(duplexDiffers));
  }
  SetOptionResolved("Units", unitsDiffer ? "Inches" : first->GetUnits());
  if (insert) {
    data->SetOption("InsertPages", pages);
  } else if (model->GetMode() == 3) {
    // Adding beside one selected range takes its paper, not its pages.
    NString fallback;
    if (data->GetFirstFeatureAttribute("ExceptionPages", "DefaultOption", &fallback) &&
        Read(data, "ExceptionPages") != fallback)
      data->SetOption("ExceptionPages", fallback);
  } else {
    data->SetOption("ExceptionPages", pages);
  }
  SetOptionNumber("SPCustomPageWidth", first->GetCustomWidth());
  SetOptionNumber("SPCustomPageLength", first->GetCustomLength());
}

// ---- covers ----

bool CDlgAddCovers::IsEditing() { return Read(GetDataMgr(), "CoverOptions") != "None"; }

bool CDlgAddCovers::HasElementsToLoad() {
  const auto& list = Model()->Elements();
  return !list.empty() &&
         (list.front()->GetKind() == kSPKindFrontCover || list.back()->GetKind() == kSPKindBackCover);
}

void CDlgAddCovers::LoadPaper(const CSPElement& e, bool second) {
  const NString s = second ? "2nd" : "";
  SetOptionResolved("SPPaperSize" + s, e.GetPaperSize());
  SetOptionResolved("SPPaperColor" + s, e.GetPaperColor());
  SetOptionResolved("SPPaperType" + s, e.GetPaperType());
  SetOptionResolved("SPTray8Inserter" + s, e.GetTray8Inserter());
  SetOptionResolved(second ? "BackCoverPrintingOptions" : "CoverPrintingOptions", e.GetPrintingOptions());
  if (!second) SetOptionResolved("Units", e.GetUnits());
  SetOptionNumber("SPCustomPageWidth" + s, e.GetCustomWidth());
  SetOptionNumber("SPCustomPageLength" + s, e.GetCustomLength());
}

void CDlgAddCovers::LoadFromList() {
  const auto& list = Model()->Elements();
  if (list.empty()) return;
  const CSPElement& f = *list.front();
  const CSPElement& b = *list.back();
  const bool front = f.GetKind() == kSPKindFrontCover, back = b.GetKind() == kSPKindBackCover;
  if (front && back) {
    const NString recorded = f.GetCoverOptions();
    if (recorded == "BothDifferent" || recorded == "Both") SetOptionResolved("CoverOptions", recorded);
    LoadPaper(f, false);
    LoadPaper(b, true);
  } else if (front) {
    SetOptionResolved("CoverOptions", "FrontOnly");
    LoadPaper(f, false);
  } else if (back) {
    SetOptionResolved("CoverOptions", "BackOnly");
    LoadPaper(b, true);
  }
}

void CDlgAddCovers::BeforeControls() {
  if (GetOwner()) PostMessageW(GetOwner(), RefreshMessage, 0, 0);
}

LRESULT CDlgAddCovers::OnOK(CMsgInfo* message) {
  IDataMgr* data = GetDataMgr();
  if (!data) return CDspDlg::OnOK(message);
  data->SetOption(openFlag_, "False");
  Model()->ApplyCoverOptions(data);
  StoreList();
  return CDspDlg::OnOK(message);
}

// ---- inserts and exceptions ----

bool CDlgAddInserts::IsEditing() { return Model()->GetMode() == 4; }

bool CDlgAddInserts::HasElementsToLoad() {
  int32_t count = 0;
  return Model()->GetMode() == 4 || (Model()->GetSelectionKind(&count) == kSPKindInsert && count == 1);
}

LRESULT CDlgAddInserts::OnOK(CMsgInfo*) {
  IDataMgr* data = GetDataMgr();
  if (!data || !CanClose()) return 0;
  // A click that came while the refused page list was put back finds no
  // pages: nothing is added, the dialog stays.
  if (Model()->GetMode() != 4 && Read(data, "InsertOptions") == "After" && Read(data, "InsertPages").empty())
    return 0;
  data->SetOption(openFlag_, "False");
  CSP_ListViewDisplayInfo* model = Model();
  const int32_t result = model->GetMode() == 4 ? model->EditInserts(data) : model->AddInserts(data);
  if (result == CSP_ListViewDisplayInfo::kAdded) {
    StoreList();
    return EndDialog(GetWindow(), IDOK);
  }
  if (result == CSP_ListViewDisplayInfo::kRefused) ShowTooMany("InsertPages");
  return 0;
}

bool CDlgAddExceptions::IsEditing() { return Model()->GetMode() == 4; }

bool CDlgAddExceptions::HasElementsToLoad() {
  int32_t count = 0;
  return Model()->GetMode() == 4 || (Model()->GetSelectionKind(&count) == kSPKindException && count == 1);
}

LRESULT CDlgAddExceptions::OnOK(CMsgInfo*) {
  IDataMgr* data = GetDataMgr();
  if (!data || !CanClose()) return 0;
  if (Model()->GetMode() != 4 && Read(data, "ExceptionPages").empty()) return 0;
  data->SetOption(openFlag_, "False");
  CSP_ListViewDisplayInfo* model = Model();
  const int32_t result = model->GetMode() == 4 ? model->EditExceptions(data) : model->AddExceptions(data);
  if (result == CSP_ListViewDisplayInfo::kAdded) {
    StoreList();
    return EndDialog(GetWindow(), IDOK);
  }
  if (result == CSP_ListViewDisplayInfo::kTooManyExceptions) ShowTooMany("ExceptionPages");
  return 0;
}

CDspDlg* CreateSpecialPagesDialog(CSystemUIInfo* info, IDataMgr* data, bool editable, const NString& name) {
  if (name == "DLG_D045_SpecialPages") return new CDlgSepcialPage_List(info, data, name, editable);
  if (name == "DLG_D035_AddCovers") return new CDlgAddCovers(info, data, name, editable);
  if (name == "DLG_D036_AddInserts") return new CDlgAddInserts(info, data, name, editable);
  if (name == "DLG_D037_AddExceptions") return new CDlgAddExceptions(info, data, name, editable);
  return nullptr;
}

}  // namespace Qzpf
