// The setting icons: small static icons chosen by feature values (the
// binding edge of group 14, the booklet pictures of groups 16 and 58).
#include "core/util.h"
#include "core/value_access.h"
#include "ui/framework/window_record.h"
#include "ui/pages/setting_pictures.h"

namespace {

// The icon the control shows now was loaded here (and is ours to free).
constexpr const WCHAR* kOwnIcon = u"PAGE_OWNICON";

// One row per value of feature 267, with a pair of icon ids for each of the controls 1199 and
// 1205. Feature 437 picks between the a and the b icon of a pair.
struct BindingIcons {
  int16_t value;  // feature 267
  uint16_t a1199, b1199, a1205, b1205;
};
// Rows are found by comparing value, not by index, so their order is free.
const BindingIcons kBindingIcons[] = {
    {0, 363, 363, 363, 363}, {1, 359, 999, 364, 369}, {2, 360, 997, 365, 370},
    {3, 359, 999, 364, 369}, {7, 360, 997, 365, 370}, {4, 361, 996, 366, 372},
    {5, 362, 998, 367, 371}, {6, 362, 998, 367, 371}, {8, 361, 996, 366, 372},
};

// Length decides the reading: two bytes are sign-extended, so 0xFFFF becomes -1, and any length
// but 1 or 2 takes the low 32 bits as signed. On failure *value stays as it was.
bool ReadNumber(uint16_t id, const void* devmode, const void* second, int64_t* value) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT slot = {};
  if (DM_GetValue(id, devmode, second, &type, &length, &slot) != DMR_OK) return false;
  *value = length == 1 ? static_cast<int64_t>(slot.b[0])
           : length == 2 ? static_cast<int64_t>(static_cast<int16_t>(slot.u & 0xFFFF))
                         : static_cast<int64_t>(static_cast<int32_t>(slot.u & 0xFFFFFFFF));
  return true;
}

}  // namespace

extern "C" {

// Returns 0 with *iconId set, 1 for a control or an edge value without an icon, and 3 when a
// feature cannot be read. *iconId is written only on success.
int PAGE_FeatureIconId(int32_t ctrlId, const void* devmode, const void* second, uint32_t* iconId) {
  if (iconId == nullptr) return 1;
  if (ctrlId == 1199 || ctrlId == 1205) {
    int64_t binding = 0, edge = 0;
    if (!ReadNumber(437, devmode, second, &binding) || !ReadNumber(267, devmode, second, &edge)) return 3;
    for (const BindingIcons& row : kBindingIcons) {
      if (row.value != edge) continue;
      // With edge 1 and binding 2, control 1199 takes its b icon, 999, while 1205 keeps its a
      // icon, 364; binding 3 switches both.
      if (ctrlId == 1199) {
        *iconId = binding == 2 || binding == 3 ? row.b1199 : row.a1199;
      } else {
        *iconId = binding == 1 || binding == 3 ? row.b1205 : row.a1205;
      }
      return 0;
    }
    return 1;
  }
  if (ctrlId == 1508 || ctrlId == 1531) {
    int64_t covers = 0, opening = 0;
    if (!ReadNumber(1291, devmode, second, &covers) || !ReadNumber(322, devmode, second, &opening)) return 3;
    // Indexed by covers, then opening, each reduced to 0 or 1: covers set and opening 0 give 808
    // for 1531 and 804 for 1508.
    static const uint16_t k1531[2][2] = {{807, 801}, {808, 802}};
    static const uint16_t k1508[2][2] = {{806, 805}, {804, 803}};
    const int c = covers != 0 ? 1 : 0, o = opening != 0 ? 1 : 0;
    *iconId = ctrlId == 1531 ? k1531[c][o] : k1508[c][o];
    return 0;
  }
  return 1;
}

int PAGE_SetFeatureIcon(HINSTANCE module, HWND dialog, const void* devmode, int32_t ctrlId) {
  void* current = nullptr;
  void* second = nullptr;
  // Only the second devmode is used from here; the first one comes from the caller.
  UI_WndGetDevmodes(dialog, &current, &second);
  uint32_t id = 0;
  const int status = PAGE_FeatureIconId(ctrlId, devmode, second, &id);
  if (status != 0) return status;
  HICON icon = module != nullptr ? LoadIconW(module, MAKEINTRESOURCEW(id)) : nullptr;
  HWND control = GetDlgItem(dialog, ctrlId);
  // Both are checked before the control is touched, so status 5 leaves the icon it shows in place.
  if (icon == nullptr || control == nullptr) {
    if (icon != nullptr) DestroyIcon(icon);
    return 5;
  }
  auto previous = reinterpret_cast<HICON>(SendMessageW(control, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0));
  if (previous != nullptr && GetPropW(control, kOwnIcon) == previous) DestroyIcon(previous);
  // Stored only after the comparison above, which needs the property's old value.
  SetPropW(control, kOwnIcon, icon);
  return 0;
}

}  // extern "C"
