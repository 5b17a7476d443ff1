// The select-paper button and the entries of its menu: the paper sizes,
// the input bins with the paper the printer reports in each tray, and the
// items that open the dialogs of mixed sizes, separators and covers.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "controls/info_controls.h"
#include "controls/paper_controls.h"
#include "controls/paper_size_box.h"
#include "controls/tray_size.h"
#include "win/window.h"

namespace Qzpf {

namespace {

constexpr UINT kLongEdgeFeed = 6550;
constexpr UINT kShortEdgeFeed = 6551;
constexpr UINT kSizeBrackets = 6552;
constexpr UINT kTypeBrackets = 6553;

WString LoadText(IDataMgr* data, UINT id) {
  WString modules, text;
  if (data && data->GetResourceModules("String", &modules)) data->LoadString(modules, id, &text);
  return text;
}

NString Option(IDataMgr* data, const NString& feature) {
  NString option;
  if (!data || data->GetOption(feature, &option) != S_OK) option.clear();
  return option;
}

// The display name of `option` in `feature`, or empty when there is none
// or it names no paper ("unknown").
WString PaperName(IDataMgr* data, const char* feature, const NString& option) {
  WString name;
  if (option.empty() || !data->GetOptionDisplayName(feature, option, &name) || name == u"unknown") return WString();
  return name;
}

// Replaces the first two "%s" of a display text with the two numbers; any
// other "%" stays as it is, so a text is never a format of its own.
bool FormType(IDataMgr* data, const NString& option, int32_t* type) {
  std::vector<NString> values;
  if (data->GetOptionAttribute("PaperSize", option, "*FormType:", &values) != S_OK || values.empty()) return false;
  return ParseInt(values[0].c_str(), type);
}

}  // namespace

// ---- what the trays hold, as the paper texts show it ----

bool FormatTrayCustomSize(IDataMgr* data, const NString& option, WString* text) {
  int32_t width = 0, length = 0;
  if (!ParseTraySize(option, &width, &length) || !FormatTraySize(data, width, length, text)) return false;
  // The paper texts keep their sizes short.
  if (text->size() > 63) text->resize(63);
  return true;
}

// ---- the button ----

void CButton_SelectPaper::OpenMenu(const NString& name) {
  std::unique_ptr<CMenuEntry> entry(CreateMenuEntry(info_, data_, dialog_, 21, name, 1));
  auto* menu = dynamic_cast<CMenu*>(entry.get());
  if (!menu) return;
  // Below the paper summary when the page has one, else below the button.
  WString modules;
  uint32_t id = 0;
  HWND partner = nullptr;
  if (data_ && data_->GetResource("EDT_T003_PaperSummary", "Resource", &modules, &id) == S_OK && id != 0)
    partner = GetDlgItem(dialog_, static_cast<int>(id));
  menu->ShowBelow(partner ? partner : window_);
}

// ---- paper sizes ----

WString CMenuItems_PaperSize::GetItemText(WString* text, uint32_t index) {
  CDspInfo* info = GetDspInfo();
  if (!info) return *text = WString();
  if (info->GetOptionName(index) != "SpecifySize") return *text = info->GetOptionText(index);
  int32_t width = 0, length = 0;
  data_->GetOptionInt("CustomPageWidth", &width);
  data_->GetOptionInt("CustomPageLength", &length);
  return *text = FillTwoTexts(info->GetOptionText(index), Utf8ToWide(std::to_string(width / 10)),
                         Utf8ToWide(std::to_string(length / 10)));
}

bool CMenuItems_PaperSize::HasSeparatorAfter(uint32_t index) {
  CDspInfo* info = GetDspInfo();
  if (separatorId_ != 0 || !info) return false;
  int32_t type = -1;
  if (!FormType(data_, info->GetOptionName(index), &type) || type != 0) return false;
  uint32_t next = index + 1;
  while (next < info->GetOptionCount() && info->GetOptionState(next) == kStateHidden) ++next;
  if (next >= info->GetOptionCount()) return false;
  if (!FormType(data_, info->GetOptionName(next), &type) || type < 1 || type > 3) return false;
  separatorId_ = nextId_;
  return true;
}

uint16_t CMenuItems_PaperSize::IndexOfCommand(uint16_t id) {
  uint16_t position = static_cast<uint16_t>(id - firstId_);
  if (separatorId_ != 0 && id >= separatorId_) --position;
  return position;
}

bool CMenuItems_PaperSize::OnMenuCommand(uint16_t id) {
  if (id < firstId_ || id >= nextId_ || (separatorId_ != 0 && id == separatorId_)) return false;
  CDspInfo* info = GetDspInfo();
  if (!info) return true;
  const uint16_t position = IndexOfCommand(id);
  const uint32_t index = info->VisibleToIndex(position);
  if (info->GetOptionName(index) == "SpecifySize") {
    RunOpenDialogAction(index);
    return true;
  }
  std::unique_ptr<dmgr::ICstMessageCreator> creator = MakeMessageCreator();
  info->Select(creator.get(), position);
  return true;
}

// ---- input bins ----

WString CMenuItems_InputBin::TrayText(uint32_t tray) {
  const NString n = std::to_string(tray);
  std::vector<WString> parts;
  const NString size = Option(data_, "PaperSize_Tray" + n);
  WString part;
  if (FormatTrayCustomSize(data_, size, &part)) {
    parts.push_back(part);
  } else if (!(part = PaperName(data_, "PaperSize", size)).empty()) {
    RemoveBracketedPart(data_, &part, kSizeBrackets);
    parts.push_back(part);
  }
  const NString direction = Option(data_, "PaperDirection_Tray" + n);
  if (direction == "LEF") parts.push_back(LoadText(data_, kLongEdgeFeed));
  else if (direction == "SEF") parts.push_back(LoadText(data_, kShortEdgeFeed));
  if (!(part = PaperName(data_, "PaperType", Option(data_, "PaperType_Tray" + n))).empty()) {
    RemoveBracketedPart(data_, &part, kTypeBrackets);
    parts.push_back(part);
  }
  if (!(part = PaperName(data_, "PaperColor", Option(data_, "PaperColor_Tray" + n))).empty()) parts.push_back(part);
  WString joined;
  for (const WString& p : parts) {
    if (p.empty()) continue;
    if (!joined.empty()) joined += u", ";
    joined += p;
  }
  return joined;
}

WString CMenuItems_InputBin::GetItemText(WString* text, uint32_t index) {
  CDspInfo* info = GetDspInfo();
  if (!info) return *text = WString();
  const NString& bin = info->GetOptionName(index);
  if (!trayPaper_ || bin == "Auto" || bin == "Bypass") return *text = info->GetOptionText(index);
  FormatText(text, info->GetOptionText(index));
  // The tray's number is its place among the visible bins; the menu names
  // trays 1 to 9.
  const uint32_t tray = info->CountVisibleOptions(index);
  if (tray < 1 || tray > 9) return *text;
  const WString paper = TrayText(tray);
  if (!paper.empty()) *text += u" - " + paper;
  return *text;
}

// ---- the dialogs' items ----

UINT CMenuAction_TransparencySeparators::GetItemState() {
  const NString separators = Option(data_, "SeparatorOptions");
  return CMenuAction::GetItemState() | (separators == "Blank" || separators == "Printed" ? MFS_CHECKED : 0);
}

UINT CMenuAction_MixedSizeSettings::GetItemState() {
  return CMenuAction::GetItemState() | (Option(data_, "EnableMixSizePrint") == "True" ? MFS_CHECKED : 0);
}

UINT CMenuAction_SeparatorsCovers::GetItemState() {
  const bool used = Option(data_, "AddFrontCover") == "On" || Option(data_, "AddBackCover") == "On" ||
                    Option(data_, "InsertSeparators") == "On";
  return CMenuAction::GetItemState() | (used ? MFS_CHECKED : 0);
}

}  // namespace Qzpf
