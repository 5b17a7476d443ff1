// The separators and covers dialog: separator sheets after the pages the
// user lists in one box, kept as twenty page-number settings in ascending
// order. A list is checked when the box loses the focus and when the
// dialog closes; a refused list puts the stored one back.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "constraints/cst_message.h"
#include "controls/document_dialogs.h"
#include "framework/data_mgr_wiring.h"
#include "model/conversions.h"

namespace Qzpf {

namespace {

template <class Message>
void ShowPlain(IDataMgr* data, HWND owner) {
  WString modules;
  data->GetResourceModules("String", &modules);
  CFacadeMessageHost host(data);
  Message(&host, modules, owner).Show();
}

}  // namespace

std::vector<NString> SeparatorLocationFeatures() {
  std::vector<NString> features;
  for (int n = 1; n <= kSeparatorCount; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "SeparatorLocation%02d", n);
    features.push_back(name);
  }
  return features;
}

WString FormatSeparatorLocations(IDataMgr* data, const std::vector<NString>& features) {
  WString text;
  for (const NString& feature : features) {
    int32_t value = 0;
    if (!data || data->GetOptionInt(feature, &value) != S_OK || value == 0) continue;
    if (!text.empty()) text += u',';
    text += Utf8ToWide(std::to_string(value));
  }
  return text;
}

void ShowSeparatorLocationsMessage(CCtrlBase* box, int code) {
  IDataMgr* data = box ? box->GetDataMgr() : nullptr;
  if (!data || code <= 0) return;
  if (code == kSeparatorsTooMany) ShowPlain<CCstMessage_70>(data, box->GetDialogWindow());
  else ShowPlain<CCstMessage_68>(data, box->GetDialogWindow());
}

bool CDspInfo_SeparatorLocations::UpdateCurrent() {
  const WString built = FormatSeparatorLocations(GetDataMgr(), features_);
  if (built.empty()) SetText(WString());
  if (!GetText().empty()) return false;
  SetText(built);
  return true;
}

bool CDspInfo_SeparatorLocations::Commit() {
  std::vector<int32_t> numbers;
  if (ParseSeparatorLocations(GetText(), &numbers) != kSeparatorsValid) return false;
  std::sort(numbers.begin(), numbers.end());
  IDataMgr* data = GetDataMgr();
  if (!data) return false;
  for (size_t i = 0; i < features_.size(); ++i)
    data->SetOptionInt(features_[i], i < numbers.size() ? numbers[i] : 0);
  return true;
}

bool CEditBox_SeparatorLocations::Initialize(CToolTip* tooltip) {
  if (HasDspInfo()) return true;
  SetDspInfo(new CDspInfo_SeparatorLocations(data_, this));
  if (tooltip && window_) tooltip->AddTool(window_);
  if (!IsVisibleInLayout()) {
    SetDisplayState(kStateHidden, nullptr);
    return false;
  }
  return true;
}

LRESULT CEditBox_SeparatorLocations::OnTextChanged(CMsgInfo*) {
  CDspInfo* info = GetDspInfo();
  if (!info || !window_) return 1;
  const WString text = GetEditText();
  if (static_cast<int64_t>(text.size()) <= info->GetMaxLength()) {
    if (text != info->GetText()) info->SetText(text);
  } else {
    SendMessageW(window_, EM_UNDO, 0, 0);
  }
  SendMessageW(window_, EM_EMPTYUNDOBUFFER, 0, 0);
  return 1;
}

bool CEditBox_SeparatorLocations::CheckAndCommit() {
  CDspInfo* info = GetDspInfo();
  if (!info || info->GetDisplayState() != kStateNormal) return true;
  // The focus the refusal takes back would check the box again.
  static bool refusing = false;
  if (refusing) return false;
  const WString text = GetEditText();
  std::vector<int32_t> numbers;
  const int code = ParseSeparatorLocations(text, &numbers);
  if (code == kSeparatorsValid) {
    info->SetText(text);
    info->Commit();
    return true;
  }
  refusing = true;
  const WString stored = FormatSeparatorLocations(data_, SeparatorLocationFeatures());
  // The stored text goes back with it, so that a refresh shows the list
  // that is kept rather than the refused one.
  info->SetText(stored);
  if (window_) SetWindowTextW(window_, stored.c_str());
  ShowSeparatorLocationsMessage(this, code);
  if (window_) SetFocus(window_);
  refusing = false;
  return false;
}

LRESULT CEditBox_SeparatorLocations::OnKillFocus(CMsgInfo* message) {
  refusedOnLeaving_ = false;
  if (IsFocusGoingToCancel()) return 1;
  if (CheckAndCommit()) message->PostRefresh();
  else refusedOnLeaving_ = true;
  return 1;
}

bool CEditBox_SeparatorLocations::CanClose() {
  if (refusedOnLeaving_) {
    // The user saw the refusal of this very click already.
    refusedOnLeaving_ = false;
    return false;
  }
  return CheckAndCommit();
}

LRESULT CDlgSeparatorsCovers::OnOK(CMsgInfo* message) {
  IDataMgr* data = GetDataMgr();
  if (data && IsOptionSelected(data, "InsertSeparators", "On")) {
    WString modules;
    uint32_t id = 0;
    if (data->GetResource("EDT_D008_SeparatorLocations", "Resource", &modules, &id) == S_OK) {
      WCHAR text[256] = {};
      GetDlgItemTextW(GetWindow(), static_cast<int>(id), text, 256);
      if (text[0] == 0) {
        ShowPlain<CCstMessage_68>(data, GetWindow());
        SetFocus(GetDlgItem(GetWindow(), static_cast<int>(id)));
        return 0;
      }
    }
  }
  return CDspFlagDlg::OnOK(message);
}

}  // namespace Qzpf
