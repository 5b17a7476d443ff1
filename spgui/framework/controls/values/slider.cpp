// The slider: a drag is taken at its end, a page move steps by the
// feature's frequency within its range.
#include <algorithm>
#include <cstdlib>

#include "framework/controls.h"
#include "win/commctrl.h"
#include "win/window.h"

namespace Qzpf {

// Keeps a trackbar in step with a numeric feature, in both directions. UpdateValue sends the
// feature's range and frequency to the trackbar, and UpdateState moves the thumb to the feature's
// value. In the other direction OnHScroll sorts the scroll codes: page moves go through Step,
// which starts from the stored value, and thumb codes go through OnThumbPosition, which starts
// from the thumb. Both post a refresh once the feature has taken the value.
void CSliderCtrl::ReadFrequency() {
  std::vector<NString> values;
  if (data_ && data_->GetFeatureAttribute(GetFeatureName(), "*Frequency:", &values) == S_OK && !values.empty())
    frequency_ = static_cast<int32_t>(std::strtol(values[0].c_str(), nullptr, 10));
}

// The frequency is read before it is sent, since it serves as both page size and tick spacing. If
// the attribute is absent, frequency_ keeps its earlier value.
void CSliderCtrl::UpdateValue() {
  if (titleId_ != 0) SetDlgItemTextW(dialog_, titleId_, GetDisplayText().c_str());
  ReadFrequency();
  CDspInfo* info = GetDspInfo();
  if (!info || !window_) return;
  SendMessageW(window_, TBM_SETRANGEMAX, TRUE, ValueToPosition(info->GetMaxValue()));
  SendMessageW(window_, TBM_SETRANGEMIN, TRUE, ValueToPosition(info->GetMinValue()));
  SendMessageW(window_, TBM_SETPAGESIZE, 0, frequency_);
  SendMessageW(window_, TBM_SETTICFREQ, static_cast<WPARAM>(frequency_), 0);
}

void CSliderCtrl::UpdateState() {
  if (CDspInfo* info = GetDspInfo())
    if (window_) SendMessageW(window_, TBM_SETPOS, TRUE, ValueToPosition(info->GetValue()));
  UpdateDisplayState();
}

// Trackbar "up" means towards the minimum, so TB_PAGEUP steps down.
LRESULT CSliderCtrl::OnHScroll(CMsgInfo* message) {
  switch (LOWORD(message->wParam)) {
    case TB_PAGEUP: return StepDown(message);
    case TB_PAGEDOWN: return StepUp(message);
    case TB_THUMBPOSITION:
    case TB_THUMBTRACK:
    case TB_ENDTRACK: return OnThumbPosition(message);
    default: return 0;
  }
}

LRESULT CSliderCtrl::OnThumbPosition(CMsgInfo* message) {
  CDspInfo* info = GetDspInfo();
  if (!info || !window_) return 0;
  const int32_t value = PositionToValue(static_cast<int32_t>(SendMessageW(window_, TBM_GETPOS, 0, 0)));
  std::unique_ptr<dmgr::ICstMessageCreator> creator = MakeMessageCreator();
  if (!info->ChangeValue(creator.get(), value)) return 0;
  message->PostRefresh();
  return 1;
}

LRESULT CSliderCtrl::Step(CMsgInfo* message, bool up) {
  CDspInfo* info = GetDspInfo();
  if (!info) return 0;
  // The sum is made in 64 bits so that it can't overflow before it is clamped. With value 95,
  // frequency 10 and maximum 100, a step up gives 105 and is cut to 100.
  const int64_t moved = static_cast<int64_t>(info->GetValue()) + (up ? frequency_ : -static_cast<int64_t>(frequency_));
  const int32_t value = static_cast<int32_t>(up ? std::min<int64_t>(moved, info->GetMaxValue())
                                                : std::max<int64_t>(moved, info->GetMinValue()));
  info->SetValue(value);
  // Brings the thumb to the clamped value, so a TB_ENDTRACK that follows reads the position this
  // step chose.
  if (window_ && SendMessageW(window_, TBM_GETPOS, 0, 0) != ValueToPosition(value))
    SendMessageW(window_, TBM_SETPOS, TRUE, ValueToPosition(value));
  if (!info->Commit()) return 0;
  message->PostRefresh();
  return 1;
}

LRESULT CSliderCtrl::StepUp(CMsgInfo* message) { return Step(message, true); }
LRESULT CSliderCtrl::StepDown(CMsgInfo* message) { return Step(message, false); }

}  // namespace Qzpf
