// The paper size list and the zoom text of the advanced paper selection.
#include "controls/paper_size_box.h"

#include "framework/paper_info.h"
#include "win/commctrl.h"
#include "win/window.h"

namespace Qzpf {

namespace {

// Composes the texts for a custom page size and for the zoom, and handles the choice of a custom
// size in the paper list. The list's info object fills both measures into the option's text
// whenever it is asked, while the combo box opens a dialog for that option and leaves the rest to
// its base class. The zoom text is worked out at each refresh and kept in the control, where the
// tooltip finds it.
constexpr size_t kEntryMax = 255;

bool Reads(IDataMgr* data, const char* feature, NString* value) {
  return data && data->GetOption(feature, value) == S_OK;
}


}  // namespace

// Only the first two %s are filled, and inserted text is not scanned again: "%s x %s mm" with 210
// and 297 gives "210 x 297 mm". A third %s stays as it is.
WString FillTwoTexts(const WString& format, const WString& first, const WString& second) {
  WString out;
  int used = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (used < 2 && format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u's') {
      out += used++ == 0 ? first : second;
      ++i;
    } else {
      out += format[i];
    }
  }
  if (out.size() > kEntryMax) out.resize(kEntryMax);
  return out;
}

// The custom size is composed in text_, so the returned reference shows other content after the
// next such call.
const WString& CDspInfo_PaperSize::GetOptionText(uint32_t index) {
  if (GetOptionName(index) != "SpecifySize") return CDspInfo_Select::GetOptionText(index);
  int32_t width = 0, length = 0;
  if (data_->GetOptionInt("CustomPageWidth", &width) != S_OK) width = 0;
  if (data_->GetOptionInt("CustomPageLength", &length) != S_OK) length = 0;
  text_ = FillTwoTexts(CDspInfo_Select::GetOptionText(index), Utf8ToWide(std::to_string(width / 10)),
                 Utf8ToWide(std::to_string(length / 10)));
  return text_;
}

bool CComboBox_PaperSize::Initialize(CToolTip* tooltip) {
  if (HasDspInfo()) return true;
  // The framework binds it to the item's feature at its next update.
  SetDspInfo(new CDspInfo_PaperSize(data_, nullptr));
  if (tooltip && window_) tooltip->AddTool(window_);
  if (!IsVisibleInLayout()) {
    UpdateDisplayState();
    return false;
  }
  return true;
}

LRESULT CComboBox_PaperSize::OnSelectionChanged(CMsgInfo* message) {
  CDspInfo* info = GetDspInfo();
  const LRESULT selected = window_ ? SendMessageW(window_, CB_GETCURSEL, 0, 0) : CB_ERR;
  if (!info || selected < 0) return CComboBox::OnSelectionChanged(message);
  const uint32_t index = info->VisibleToIndex(static_cast<uint32_t>(selected));
  if (info->GetOptionName(index) != "SpecifySize") return CComboBox::OnSelectionChanged(message);
  info->SetCurrentIndex(index);
  RunOpenDialogAction(index);
  message->PostRefresh();
  return 1;
}

WString ZoomText(IDataMgr* data) {
  NString value;
  // An unreadable MultipleUp counts as several pages, so null data ends in this branch and is
  // never dereferenced below.
  const bool multiple = !Reads(data, "MultipleUp", &value) || value != "None";
  if (multiple || (Reads(data, "PageLayout", &value) && value == "Booklet")) {
    WString modules, text;
    if (data && data->GetResourceDllName("String", &modules)) data->LoadString(modules, 13501, &text);
    return text;
  }
  NString paper, target;
  if (!Reads(data, "PaperSize", &paper)) return WString();
  const bool fit = Reads(data, "FitToNewPage", &value) && value == "On";
  // Without FitToNewPage the source and target are both PaperSize.
  if (!Reads(data, fit ? "OutputPaperSize" : "PaperSize", &target)) return WString();
  const int32_t zoom = GetFitToPaperZoom(data->GetDeviceModelMgr(), paper, target);
  return Utf8ToWide(std::to_string(zoom) + "%");
}

LRESULT CStaticText_ZoomInfo_AdvancePaperSelection::Refresh(CMsgInfo*) {
  GetUpdateFlags();
  zoom_ = ZoomText(data_);
  SetDlgItemTextW(dialog_, controlId_, zoom_.c_str());
  UpdateDisplayState();
  return 1;
}

// The tooltip gets a pointer into zoom_, not a copy, so the text has to live in the member.
LRESULT CStaticText_ZoomInfo_AdvancePaperSelection::GetToolTipText(CMsgInfo* message) {
  if (message && message->lParam)
    reinterpret_cast<NMTTDISPINFOW*>(message->lParam)->lpszText = const_cast<LPWSTR>(zoom_.c_str());
  return 0;
}

}  // namespace Qzpf
