// The paper menus of the add dialogs: what a choice sets, how the two
// papers of covers stay equal under "Both", and what several pages edited
// at once keep of their own.
#include "controls/sp_paper_menus.h"

#include "specialpages/sp_dialogs.h"

namespace Qzpf {

namespace {

// Supplies the paper menus for covers, inserts and exceptions and applies what the user picks to
// the settings. The factory functions at the end map layout names to these classes. A second paper
// is kept in features with the suffix "2nd", and when the cover option is "Both" a choice for one
// paper is carried over to the other. When several pages are edited at once, three no-change
// switches record that size, colour and type stay as they are; picking a paper from a tray turns
// them off.
bool MultiEdit() { return GetSPDisplayInfo(0)->IsMultiEdit(); }

// The switches belong together: the no-change entry sets all three, and a single one that is on
// keeps a tray entry from showing as current.
const char* const kNoChange[] = {"SPPaperSizeNoChange", "SPPaperColorNoChange", "SPPaperTypeNoChange"};

// The first paper onto the second (or back): size, type, colour, then the
// inserter and the advanced paper selection when asked for.
void CopyPaper(IDataMgr* data, bool toSecond, bool inserter) {
  // The suffix gives the direction: towards the second paper, SPPaperSize is read and
  // SPPaperSize2nd written. A feature that can't be read leaves its counterpart as it was.
  const NString from = toSecond ? "" : "2nd", to = toSecond ? "2nd" : "";
  for (const char* base :
       {"SPPaperSize", "SPPaperType", "SPPaperColor", "SPTray8Inserter", "OpenSPAdvancedPaperSelection"}) {
    if (!inserter && NString(base) == "SPTray8Inserter") continue;
    NString value;
    if (data->GetOption(base + from, &value) == S_OK) data->SetOption(base + to, value);
  }
}

}  // namespace

// ---- paper lists ----

bool CMenuItems_SPPaper::IsMultiEdit() { return MultiEdit(); }

bool CMenuItems_SPPaper::BindDspInfo() {
  // Several pages need a list with an extra no-change option, so the info object is chosen by the
  // edit mode.
  if (IsMultiEdit()) SetDspInfo(new CDspInfo_NoChange(data_, nullptr));
  else SetDspInfo(new CDspInfo_SPPaper(data_, nullptr));
  GetUpdateFlags();
  return GetDspInfo()->UpdateCurrent();
}

bool CMenuItems_SPPaper::HasSeparatorAfter(uint32_t index) {
  CDspInfo* info = GetDspInfo();
  return info && index < info->GetOptionCount() && info->GetOptionName(index) == "NoChange";
}

bool CMenuItems_SPPaper::OnMenuCommand(uint16_t id) {
  // The ids run from firstId_ up to but not including nextId_; another id belongs to some other
  // entry and is reported as not handled.
  if (id < firstId_ || id >= nextId_) return false;
  // The separator after the no-change item took an id of its own.
  if (IsMultiEdit() && id > firstId_) id = static_cast<uint16_t>(id - 1);
  // By now the id counts options without the separator: with firstId_ at 100, the menu's 102
  // arrives here as 101, and 100 stays the no-change item.
  CMenuItems::OnMenuCommand(id);
  // Choosing a paper switches the inserter off for both papers. This comes before the copy below,
  // which carries the inserter setting along.
  for (const char* inserter : {"SPTray8Inserter", "SPTray8Inserter2nd"})
    if (ReadOption(data_, inserter) == "On") data_->SetOption(inserter, "Off");
  GetUpdateFlags();
  if (GetDspInfo()) GetDspInfo()->UpdateCurrent();
  if (ReadOption(data_, "CoverOptions") == "Both") {
    // The menu's own name tells which paper was edited and so the direction of the copy; insert
    // and exception menus match neither list and copy nothing.
    const NString& name = GetName();
    if (name == "MI_CoverPaperSize" || name == "MI_CoverPaperColor" || name == "MI_CoverPaperType")
      CopyPaper(data_, true, true);
    else if (name == "MI_BackCoverPaperSize" || name == "MI_BackCoverPaperColor" || name == "MI_BackCoverPaperType")
      CopyPaper(data_, false, true);
  }
  return true;
}

// ---- the trays' papers ----

void CMenuItems_SPPaperInDevice::SetFeatureNames() {
  const NString s = GetName() == "MI_SPPaperInDevice2nd" ? "2nd" : "";
  sizeFeature_ = "SPPaperSize" + s;
  typeFeature_ = "SPPaperType" + s;
  colorFeature_ = "SPPaperColor" + s;
}

bool CMenuItems_SPPaperInDevice::MatchesCurrent(const TrayPaperEntry& entry) {
  // While any switch is on, no tray counts as the current choice, even if its paper equals the
  // stored one.
  for (const char* feature : kNoChange)
    if (ReadOption(data_, feature) == "On") return false;
  return CMenuItems_PaperInDevice::MatchesCurrent(entry);
}

bool CMenuItems_SPPaperInDevice::ApplyTrayPaper(const TrayPaperEntry& entry) {
  for (const char* feature : {"SPPaperSizeNoChange", "SPPaperTypeNoChange", "SPPaperColorNoChange"})
    data_->SetOption(feature, "Off");
  data_->SetOption(GetName() == "MI_SPPaperInDevice2nd" ? "SPTray8Inserter2nd" : "SPTray8Inserter", "Off");
  NString covers;
  // The switches above are already off when this read fails, so false does not mean that nothing
  // changed.
  if (data_->GetOption("CoverOptions", &covers) != S_OK) return false;
  if (covers != "Both") return CMenuItems_PaperInDevice::ApplyTrayPaper(entry);
  data_->SetOption("SPTray8Inserter", "Off");
  data_->SetOption("SPTray8Inserter2nd", "Off");
  // The base class works through these three names, so it is run once for each paper with the
  // names pointed at the first and then at the second. The result returned is that of the second
  // run.
  sizeFeature_ = "SPPaperSize";
  typeFeature_ = "SPPaperType";
  colorFeature_ = "SPPaperColor";
  CMenuItems_PaperInDevice::ApplyTrayPaper(entry);
  sizeFeature_ = "SPPaperSize2nd";
  typeFeature_ = "SPPaperType2nd";
  colorFeature_ = "SPPaperColor2nd";
  return CMenuItems_PaperInDevice::ApplyTrayPaper(entry);
}

// ---- no change and the inserter ----

bool CMenuAction_SPNoChange::IsNoChangeSet() {
  for (const char* feature : kNoChange) {
    NString option;
    // Only a switch that reads "Off" speaks against no change; one that can't be read is passed
    // over here and in SetNoChange alike.
    if (data_->GetOption(feature, &option) == S_OK && option == "Off") return false;
  }
  return true;
}

void CMenuAction_SPNoChange::SetNoChange() {
  for (const char* feature : kNoChange)
    if (ReadOption(data_, feature) == "Off") data_->SetOption(feature, "On");
}

void CMenuAction_SPNoChange::BuildItems() {
  if (MultiEdit()) CMenuAction::BuildItems();
}

UINT CMenuAction_SPNoChange::GetItemState() {
  // Disabled comes first, so a disabled item shows no check mark even if no change is set. The 0
  // below stands for an enabled, unchecked item.
  if (GetDisplayState() == kStateDisabled) return StateToMenuState(kStateDisabled);
  return IsNoChangeSet() ? StateToMenuState(kStateChecked) : 0;
}

bool CMenuAction_SPNoChange::OnMenuCommand(uint16_t id) {
  if (id < firstId_ || id >= nextId_) return false;
  // Choosing the entry again does not undo it; the switches go off through other choices.
  if (!IsNoChangeSet()) SetNoChange();
  return true;
}

UINT CMenuAction_SPTray8Inserter::GetItemState() {
  UINT state = StateToMenuState(GetDisplayState());
  // The check mark is added to the display state, so a disabled item can still show that the
  // inserter is on.
  if (ReadOption(data_, GetFeatureName()) == "On") state |= MFS_CHECKED;
  return state;
}

bool CMenuAction_SPTray8Inserter::OnMenuCommand(uint16_t id) {
  if (id < firstId_ || id >= nextId_) return false;
  CDspInfo* info = GetDspInfo();
  if (info && info->GetOptionName(info->GetCurrentIndex()) == "Off") {
    std::unique_ptr<dmgr::ICstMessageCreator> creator = MakeMessageCreator();
    // The feature needs exactly two options for this: from index 0 it selects 1, from 1 it selects
    // 0. As it runs only from "Off", the entry switches on but never back.
    info->Select(creator.get(), 1 - info->GetCurrentIndex());
  }
  return true;
}

// ---- by layout name ----

CCtrlBase* CreateSPPaperControl(CSystemUIInfo* info, IDataMgr* data, const NString& item, HWND dialog,
                                const NString& dialogLayout) {
  static const struct {
    const char* button;
    const char* summary;
  } kButtons[] = {{"BTN_D035_CoverSelectPaper", "EDT_D035_CoverPaperSummary"},
                  {"BTN_D035_BackCoverSelectPaper", "EDT_D035_BackCoverPaperSummary"},
                  {"BTN_D036_InsertSelectPaper", "EDT_D036_InsertPaperSummary"},
                  {"BTN_D037_ExceptionSelectPaper", "EDT_D037_ExceptionPaperSummary"}};
  // Each button is created with the name of the summary box it belongs to, so a new button needs a
  // row with both names.
  for (const auto& row : kButtons)
    if (item == row.button) return new CButton_SPSelectPaper(info, data, dialog, item, dialogLayout, row.summary);
  return nullptr;
}

CMenuEntry* CreateSPPaperMenuEntry(CSystemUIInfo* info, IDataMgr* data, HWND dialog, const NString& name,
                                   uint16_t firstId) {
  if (name == "MI_SPPaperInDevice" || name == "MI_SPPaperInDevice2nd")
    return new CMenuItems_SPPaperInDevice(info, data, dialog, name, firstId);
  if (name == "MI_SPNoChange") return new CMenuAction_SPNoChange(info, data, dialog, name, firstId);
  if (name == "MI_SPTray8Inserter" || name == "MI_SPTray8Inserter2nd")
    return new CMenuAction_SPTray8Inserter(info, data, dialog, name, firstId);
  static const char* const kPaperEntries[] = {
      "MI_CoverPaperSize",     "MI_CoverPaperColor",     "MI_CoverPaperType",     "MI_BackCoverPaperSize",
      "MI_BackCoverPaperColor", "MI_BackCoverPaperType", "MI_InsertPaperSize",    "MI_InsertPaperColor",
      "MI_InsertPaperType",    "MI_ExceptionPaperSize",  "MI_ExceptionPaperColor", "MI_ExceptionPaperType"};
  // Names are compared whole, and an unknown one gives null. The entry is made with new and not
  // kept here, so it is the caller's to own.
  for (const char* entry : kPaperEntries)
    if (name == entry) return new CMenuItems_SPPaper(info, data, dialog, name, firstId);
  return nullptr;
}

}  // namespace Qzpf
