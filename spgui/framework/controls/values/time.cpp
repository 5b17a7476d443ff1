// The time picker over a packed time of day.
#include <algorithm>

#include "framework/controls.h"
#include "win/window.h"

namespace Qzpf {

namespace {

// The date-time picker's messages.
constexpr UINT kGetSystemTime = 0x1000 + 1;
constexpr UINT kSetSystemTime = 0x1000 + 2;
constexpr UINT kSetFormat = 0x1000 + 50;
constexpr WPARAM kTimeValid = 0;

}  // namespace

// Hour in the high byte, minute in the low byte: 13:45 becomes 13 * 256 + 45 = 3373. Larger inputs
// are cut to 23 and 59.
uint16_t PackTime(uint32_t hour, uint32_t minute) {
  return static_cast<uint16_t>(std::min<uint32_t>(hour, 23) * 256 + std::min<uint32_t>(minute, 59));
}

// The reverse of PackTime: 3373 gives 13 and 45. Only the low 16 bits count, and each part is
// clamped, so 0xFFFF reads as 23:59.
void UnpackTime(int32_t value, uint16_t* hour, uint16_t* minute) {
  const auto bits = static_cast<uint32_t>(value) & 0xFFFF;
  *hour = static_cast<uint16_t>(std::min<uint32_t>(bits / 256, 23));
  *minute = static_cast<uint16_t>(std::min<uint32_t>(bits % 256, 59));
}

void CTimeCtrl::UpdateValue() {
  ShowValue();
  // The quoted parts are literal text, so five past nine shows as " 09 : 05".
  if (window_) SendMessageW(window_, kSetFormat, 0, reinterpret_cast<LPARAM>(u"' 'HH' : 'mm"));
}

void CTimeCtrl::UpdateState() {
  if (CDspInfo* info = GetDspInfo(); info && window_) {
    SYSTEMTIME time{};
    // The picker's current time is fetched first because setting it needs a valid date too; only
    // hour and minute are then replaced.
    SendMessageW(window_, kGetSystemTime, 0, reinterpret_cast<LPARAM>(&time));
    UnpackTime(info->GetValue(), &time.wHour, &time.wMinute);
    SendMessageW(window_, kSetSystemTime, kTimeValid, reinterpret_cast<LPARAM>(&time));
  }
  UpdateDisplayState();
}

LRESULT CTimeCtrl::OnDateTimeChange(CMsgInfo*) {
  CDspInfo* info = GetDspInfo();
  if (!info || !window_) return 1;
  SYSTEMTIME time{};
  SendMessageW(window_, kGetSystemTime, 0, reinterpret_cast<LPARAM>(&time));
  info->SetValue(PackTime(time.wHour, time.wMinute));
  info->Commit();
  return 1;
}

}  // namespace Qzpf
