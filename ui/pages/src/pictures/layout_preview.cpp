// The sheet layout pictures: the settings that choose them, read with the
// constraints' view of what is available, and the tables of bitmap IDs.
#include <cstring>

#include "core/constraints.h"
#include "core/util.h"
#include "ui/framework/page_helpers.h"
#include "ui/framework/tooltips.h"
#include "ui/framework/ui_util.h"
#include "ui/framework/window_record.h"
#include "ui/pages/illustration.h"
#include "win/prsht.h"

namespace {

// The placeholder control the layout picture is put over.
constexpr int32_t kPlaceholder = 3620;
// Sheet flag: booklet option C comes from feature 465.
constexpr uint32_t kSheetFlag465 = 0xFFFF0000u | 45u;

// An orientation other than 1 counts as landscape. The result is exactly 0 or 1 because the bitmap
// formulas multiply it by a weight.
int Landscape(const PREVIEW_SETTINGS* s) { return s->orientation != 1 ? 1 : 0; }

// Gives 1 only when the override names the opposite of the orientation: 1 with override 2, or 2
// with override 1. Override 0, or one equal to the orientation, gives 0. PAGE_NupBitmapId uses
// this to switch to its second family of pictures.
int Turned(const PREVIEW_SETTINGS* s) {
  return (s->orientation == 1 && s->orientationOverride == 2) || (s->orientation == 2 && s->orientationOverride == 1)
             ? 1
             : 0;
}

// The N-up layout code of pages per sheet, page order and borders, or -1.
int LayoutCode(const PREVIEW_SETTINGS* s) {
  // Reduced to 0 or 1 because it is added to the code; a larger value would run into the codes of
  // the next page order.
  const int borders = s->borders != 0 ? 1 : 0;
  const int order = s->pageOrder;
  switch (s->pagesPerSheet) {
    case 1:
      return 0;
    // Two pages accept page orders 1 and 2 and take codes 1 to 4.
    case 2:
      if (order == 1) return 1 + borders;
      if (order == 2) return 3 + borders;
      return -1;
    case 4:
    case 8:
    case 16:
    case 32: {
      // Four or more pages accept orders 3 to 6. Any other order gives -1, which the caller turns
      // into no picture.
      if (order < 3 || order > 6) return -1;
      // Each page count owns eight codes, four orders with and without borders, so the bases lie 8
      // apart and the highest code is 36. Eight pages with order 4 and borders give 13 + 2 * 1 + 1
      // = 16.
      const int base = s->pagesPerSheet == 4 ? 5 : s->pagesPerSheet == 8 ? 13 : s->pagesPerSheet == 16 ? 21 : 29;
      return base + 2 * (order - 3) + borders;
    }
    default:
      return -1;
  }
}

// Stores a value slot into a field of the given width.
void Store(void* field, size_t width, const DM_VALUE_SLOT& slot) { memcpy(field, slot.b, width); }

}  // namespace

extern "C" {

// Clears the whole structure, then sets the fields whose default is not zero.
// PAGE_ReadPreviewSettings runs this first, so these values are what an unavailable feature ends
// up with. The pointer must not be null.
void PAGE_DefaultPreviewSettings(PREVIEW_SETTINGS* s) {
  *s = PREVIEW_SETTINGS{};
  s->orientation = 1;
  s->sheetOrientation = 1;
  s->duplex = 1;
  s->pagesPerSheet = 1;
  s->tileGrid = 0x0202;
  s->paperSize = 9;
  s->feature458 = 2;
}

// Reads from the caller's devmode but takes the second one from the dialog's window. Returns 2 for
// a null argument or a dialog without state or devmodes, and 4 when the value cannot be read. The
// value is written only on success.
int PAGE_ReadValue(const void* devmode, HWND dialog, uint16_t featureId, DM_VALUE_SLOT* value) {
  void* current = nullptr;
  void* second = nullptr;
  if (devmode == nullptr || value == nullptr || UI_WndGetState(dialog) == nullptr ||
      UI_WndGetDevmodes(dialog, &current, &second) == 0) {
    return 2;
  }
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  // Zeroed because callers copy a field's full width from the slot; bytes the read leaves alone
  // then come out as zero.
  DM_VALUE_SLOT slot = {};
  if (DM_GetValue(featureId, devmode, second, &type, &length, &slot) != DMR_OK) return 4;
  *value = slot;
  return 0;
}

// Lets the constraints judge the feature before it is read. Returns 1 for a feature that is not
// available, which PAGE_ReadPreviewSettings takes as "keep the default"; other results are those
// of PAGE_ReadValue.
int PAGE_ReadAvailableValue(const void* devmode, HWND dialog, uint16_t featureId, DM_VALUE_SLOT* value) {
  UI_SHEET_STATE* state = UI_WndGetState(dialog);
  void* current = nullptr;
  void* second = nullptr;
  if (devmode == nullptr || value == nullptr || state == nullptr || UI_WndGetDevmodes(dialog, &current, &second) == 0) {
    return 2;
  }
  DM_VALUE_TYPE stored = 0;
  // The lookup's result is not tested: if it leaves the type alone, the resolver gets type 0.
  DM_LookupFeature(featureId, &stored, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  VALUE_SET* set = CST_ValueSetCreate();
  if (set == nullptr) return 2;
  const CST_STATUS resolved = CST_ResolveFeatureChange(CST_MODE_ALL, state->printer, state->model,
                                                       const_cast<void*>(devmode), second, nullptr, featureId, stored,
                                                       nullptr, set, nullptr, 0);
  // The code is copied out because the set is destroyed before the test below, whatever the
  // outcome.
  const SHORT code = set->code;
  CST_ValueSetDestroy(set);
  // A resolver failure counts as unavailable, not as an error, so it does not end the reading of
  // the other settings.
  if (resolved != 0 || code == 1 || code == 6 || code == 7) return 1;
  return PAGE_ReadValue(devmode, dialog, featureId, value);
}

// Fills the defaults, then overwrites them feature by feature. The first real failure returns at
// once with 2 or 4 and leaves the structure partly read, so callers must use it only after a 0.
int PAGE_ReadPreviewSettings(const void* devmode, HWND dialog, PREVIEW_SETTINGS* s) {
  if (devmode == nullptr || s == nullptr || UI_WndGetState(dialog) == nullptr) return 2;
  PAGE_DefaultPreviewSettings(s);
  void* current = nullptr;
  void* second = nullptr;
  if (UI_WndGetDevmodes(dialog, &current, &second) == 0) return 2;
  // Shared by the three readers below; each clears it first so that no bytes of the previous
  // feature remain.
  DM_VALUE_SLOT slot = {};
  // Reads a feature when available into a field; an unavailable one keeps
  // its default, any other failure ends the reading.
  auto available = [&](uint16_t id, void* field, size_t width) -> int {
    slot = DM_VALUE_SLOT{};
    const int status = PAGE_ReadAvailableValue(devmode, dialog, id, &slot);
    if (status == 0) Store(field, width, slot);
    return status == 1 ? 0 : status;
  };
  // Skips the constraints, so an unavailable feature still gives its stored value. Any failure
  // ends the reading.
  auto plain = [&](uint16_t id, void* field, size_t width) -> int {
    slot = DM_VALUE_SLOT{};
    const int status = PAGE_ReadValue(devmode, dialog, id, &slot);
    if (status == 0) Store(field, width, slot);
    return status;
  };
  // Calls DM_GetValue with the second devmode fetched above, without the constraints or another
  // look at the window. It fails with 4, like PAGE_ReadValue.
  auto direct = [&](uint16_t id, void* field, size_t width) -> int {
    DM_VALUE_TYPE type = 0;
    uint32_t length = 0;
    slot = DM_VALUE_SLOT{};
    if (DM_GetValue(id, devmode, second, &type, &length, &slot) != DMR_OK) return 4;
    Store(field, width, slot);
    return 0;
  };
// The return leaves PAGE_ReadPreviewSettings itself, since the macro is expanded in its body. The
// width copied is the size of the field, so changing a field's type changes how many bytes are
// taken from the slot.
#define READ(how, id, field)                          \
  do {                                                \
    const int r = how(id, &s->field, sizeof s->field); \
    if (r != 0) return r;                             \
  } while (0)
  READ(available, 294, orientationOverride);
  READ(available, 7, orientation);
  {
    // Read into a local first because only the value 1 counts as on; an unavailable feature leaves
    // 0, which is off.
    int32_t collate = 0;
    const int r = available(18, &collate, sizeof collate);
    if (r != 0) return r;
    s->collate = collate == 1 ? 1 : 0;
  }
  READ(available, 16, duplex);
  READ(direct, 270, feature270);
  READ(available, 1313, feature1313);
  READ(available, 295, pagesPerSheet);
  READ(available, 264, pageOrder);
  READ(available, 1337, borders);
  READ(plain, 321, pageLayout);
  READ(plain, 296, tileGrid);
  READ(available, 1285, tileOption);
  READ(available, 297, feature297);
  READ(available, 320, feature320);
  READ(available, 341, feature341);
  READ(direct, 445, feature445);
  READ(available, 8, paperSize);
  READ(available, 322, bookletA);
  READ(available, 446, bookletB);
  // Derived here because orientation and pages per sheet must both have been read. Counts of 2, 8
  // and 32 turn the sheet against the page, 1, 4 and 16 do not: orientation 1 with 2 pages gives
  // 2, orientation 2 with 2 pages gives 1. PAGE_BookletBitmapId uses the result.
  if (s->orientation == 1) {
    const int p = s->pagesPerSheet;
    s->sheetOrientation = p == 2 || p == 8 || p == 32 ? 2 : 1;
  } else {
    const int p = s->pagesPerSheet;
    s->sheetOrientation = p == 1 || p == 4 || p == 16 ? 2 : 1;
  }
  READ(available, 437, binding);
  READ(available, 441, feature441);
  // The sheet flag decides which feature supplies bookletC. Feature 465 is one byte in which only
  // 2 means on; feature 1328 is stored as it is.
  if (UI_TestSheetFlag(UI_WndGetState(dialog), kSheetFlag465) != 0) {
    uint8_t first = 0;
    const int r = available(465, &first, sizeof first);
    if (r != 0) return r;
    s->bookletC = first == 2 ? 1 : 0;
  } else {
    READ(available, 1328, bookletC);
  }
  READ(available, 332, feature332);
  READ(available, 458, feature458);
  READ(available, 339, feature339);
  READ(available, 1330, feature1330);
  READ(available, 448, feature448);
  READ(available, 449, feature449);
  READ(available, 450, feature450);
  READ(available, 404, feature404);
  READ(available, 1340, feature1340);
  READ(available, 405, feature405);
  READ(available, 406, feature406);
  // Six features share one field. The loop stops at the first that reads as nonzero: if 1296 gives
  // 0 and 1297 gives 3, the field holds 3 and 1298 is not read.
  for (uint16_t id = 1296; id <= 1301 && s->feature1296 == 0; ++id) READ(available, id, feature1296);
#undef READ
  return 0;
}

// The expected binding is 2 when the override is 1, or when there is no override and the
// orientation is 1; otherwise it is 1. Binding 3 matches either way. With orientation 2 and
// override 0, binding 1 gives 1 and binding 2 gives 0. The result is the lowest term of several
// bitmap IDs.
int PAGE_BindingMatches(const PREVIEW_SETTINGS* s) {
  if (s == nullptr) return 0;
  const int expected = (s->orientationOverride == 0 && s->orientation == 1) || s->orientationOverride == 1 ? 2 : 1;
  return s->binding == expected || s->binding == 3 ? 1 : 0;
}

int32_t PAGE_NupBitmapId(const PREVIEW_SETTINGS* s) {
  if (s == nullptr) return PAGE_NO_PICTURE;
  const int code = LayoutCode(s);
  if (code < 0) return PAGE_NO_PICTURE;
  const int landscape = Landscape(s), match = PAGE_BindingMatches(s);
  // Code 0, one page per sheet, stays in this family even when turned, because the ranges below
  // start at code 1.
  if (Turned(s) == 0 || code == 0) {
    // Four pictures per code: portrait and landscape, each without and with a matching binding.
    // Code 1, portrait and matching, gives n = 5 and bitmap 5415.
    const int n = 4 * code + 2 * landscape + match;
    // The IDs are not continuous: n = 104 is 5514 and n = 105 is 5547. The highest, n = 147, is
    // 5589, just below the poster pictures.
    return n <= 104 ? 5410 + n : 5442 + n;
  }
  struct Range {
    int first, last, portrait, landscape;
  };
  // One range per page count, with two IDs per code. The first range has 4 codes, hence 8 portrait
  // IDs from 5652 and 8 landscape IDs from 5660.
  static const Range kRanges[] = {
      {1, 4, 5652, 5660}, {5, 12, 5668, 5684}, {13, 20, 5700, 5716}, {21, 28, 5732, 5748}, {29, 36, 5764, 5780}};
  for (const Range& r : kRanges) {
    // Code 6, landscape and matching, falls in the second range and gives 5684 + 2 * 1 + 1 = 5687.
    if (code >= r.first && code <= r.last) return (landscape ? r.landscape : r.portrait) + 2 * (code - r.first) + match;
  }
  return PAGE_NO_PICTURE;
}

// Only three exact grid values have pictures; another grid gives none. Three grids, two tile
// options and four pictures for each pair fill 5590 to 5613.
int32_t PAGE_PosterBitmapId(const PREVIEW_SETTINGS* s) {
  if (s == nullptr) return PAGE_NO_PICTURE;
  int g = 0;
  if (s->tileGrid == 0x0202) {
    g = 0;
  } else if (s->tileGrid == 0x0303) {
    g = 1;
  } else if (s->tileGrid == 0x0404) {
    g = 2;
  } else {
    return PAGE_NO_PICTURE;
  }
  const int t = 2 * g + (s->tileOption != 0 ? 1 : 0);
  // Grid 0x0303 with the option set has t = 3; landscape without a matching binding gives 5590 +
  // 12 + 2 = 5604.
  return 5590 + 4 * t + 2 * Landscape(s) + PAGE_BindingMatches(s);
}

int32_t PAGE_BookletBitmapId(const PREVIEW_SETTINGS* s) {
  // bookletA enters the formulas as a number, so values other than 0 and 1 are refused; the other
  // options are reduced to 0 or 1 where they are used.
  if (s == nullptr || (s->bookletA != 0 && s->bookletA != 1)) return PAGE_NO_PICTURE;
  const int p = s->pagesPerSheet;
  if (p == 2 || p == 4 || p == 8) {
    int v = p == 2 ? 0 : p == 4 ? 1 : 2;
    // Tested only in this branch, since the one below works from the page orientation instead.
    if (s->sheetOrientation != 1 && s->sheetOrientation != 2) return PAGE_NO_PICTURE;
    // Each step doubles v and adds one more choice, so the order of these lines fixes the order of
    // the bitmap IDs. Four pages, sheet orientation 2, no borders, A = 1, B = 0 and C = 1 run
    // through 1, 3, 6, 13, 26 and 53, giving 5857.
    v = 2 * v + (s->sheetOrientation == 2 ? 1 : 0);
    v = 2 * v + (s->borders != 0 ? 1 : 0);
    v = 2 * v + s->bookletA;
    v = 2 * v + (s->bookletB != 0 ? 1 : 0);
    v = 2 * v + (s->bookletC != 0 ? 1 : 0);
    return 5804 + v;
  }
  // Other page counts share these pictures, which ignore borders but depend on the binding. A = 1,
  // B = 1, C = 0 gives r = 6; portrait with a matching binding is 5614 + 24 + 1 = 5639.
  const int r = 4 * s->bookletA + 2 * (s->bookletB != 0 ? 1 : 0) + (s->bookletC != 0 ? 1 : 0);
  return 5614 + 4 * r + 2 * Landscape(s) + PAGE_BindingMatches(s);
}

int32_t PAGE_LayoutBitmapId(const PREVIEW_SETTINGS* s) {
  if (s == nullptr) return PAGE_NO_PICTURE;
  switch (s->pageLayout) {
    case 0:
      return PAGE_NupBitmapId(s);
    case 1:
      return PAGE_PosterBitmapId(s);
    case 2:
      return PAGE_BookletBitmapId(s);
    default:
      return PAGE_NO_PICTURE;
  }
}

int PAGE_SelectLayoutBitmap(HINSTANCE module, HWND dialog, int32_t ctrlId, BITMAP_LAYER** layers, HPALETTE* palette,
                            const PREVIEW_SETTINGS* settings) {
  const int32_t id = PAGE_LayoutBitmapId(settings);
  // Tested before the cast below, which would otherwise pass the no-picture marker on as a
  // resource ID.
  if (id == PAGE_NO_PICTURE) return BMP_FAILED;
  return BMP_LoadSingleLayer(module, dialog, ctrlId, static_cast<uint32_t>(id), layers, palette);
}

uint16_t PAGE_LayoutPreviewProvider(HINSTANCE module, HWND dialog, int32_t ctrlId, BITMAP_LAYER** layers,
                                    HPALETTE* palette) {
  if (module == nullptr || dialog == nullptr || layers == nullptr) return BMP_BAD_ARGUMENT;
  *layers = nullptr;
  void* devmode = nullptr;
  void* second = nullptr;
  UI_SHEET_STATE* state = UI_WndGetState(dialog);
  if (state == nullptr || UI_WndGetDevmodes(dialog, &devmode, &second) == 0) return BMP_FAILED;
  PREVIEW_SETTINGS settings;
  const int read = PAGE_ReadPreviewSettings(devmode, dialog, &settings);
  // Translates the reader's status into a bitmap status. The settings are read before the model is
  // checked, so unreadable settings are reported even for a model that shows no picture.
  if (read == 2) return BMP_BAD_ARGUMENT;
  if (read == 4 || read == 5) return BMP_UNREADABLE;
  if (read != 0) return BMP_FAILED;
  // Only the models whose accounting has options show the layout picture;
  // the others have the page's tooltips in its place.
  if (state->model == nullptr || !DDD_AccountingHasOptions(state->model->mainReader)) return BMP_MISSING;
  return static_cast<uint16_t>(PAGE_SelectLayoutBitmap(module, dialog, ctrlId, layers, palette, &settings));
}

int32_t PAGE_LayoutPreviewHandler(UI_HANDLER_CTX* context, int32_t message, WPARAM wParam, LPARAM lParam,
                                  const CTRL_DESC* row, const void* kindData) {
  if (context == nullptr || row == nullptr || row->ctrlId == UI_NO_ID || UI_WndGetState(context->window) == nullptr) {
    return 0;
  }
  HWND dialog = context->window;
  UI_SHEET_STATE* state = UI_WndGetState(dialog);
  // A model whose accounting has options shows the layout picture; the
  // others show the summary tips over the picture's place instead.
  const bool picture = state->model != nullptr && DDD_AccountingHasOptions(state->model->mainReader);
  // The control is created only if the dialog has none with this ID, so a repeated message does
  // not make a second one.
  if (message == WM_INITDIALOG && GetDlgItem(dialog, row->ctrlId) == nullptr) {
    const POINT none = {0, 0};
    if (UI_CreateStaticAt(dialog, row->ctrlId, kPlaceholder, none, none, picture ? 0 : WS_EX_CLIENTEDGE)) {
      // The placeholder only says where the picture goes.
      ShowWindow(GetDlgItem(dialog, kPlaceholder), SW_HIDE);
      // Added only once the control exists, since the tips belong over its place.
      if (!picture) UI_AddFixedTooltips(context);
    }
  } else if (!picture && (message == UI_MSG_AFTER_CHANGE ||
                          (message == WM_NOTIFY && lParam != 0 &&
                           reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(PSN_SETACTIVE)))) {
    // Tips are brought up to date after a setting changes and each time the page becomes active.
    UI_UpdateFixedTooltips(context, row->ctrlId);
  }
  // Reached after the creation above, so the table handler finds the control already there during
  // WM_INITDIALOG.
  return UI_BitmapTableHandler(context, message, wParam, lParam, row, kindData);
}

}  // extern "C"
