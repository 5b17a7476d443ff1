// The layered device pictures: the description's layer records, each
// drawn when its groups of conditions on feature values hold, stacked in
// record order.
#include <cstring>

#include "core/ddd_model.h"
#include "core/value_access.h"
#include "ui/framework/window_record.h"
#include "ui/pages/illustration.h"
#include "win/heap.h"

namespace {

// The installed options picture tests only the installed options.
constexpr int32_t kOptionsPicture = 1310;
// Header field 26 bit 20: conditions on feature 4114 are not tested.
constexpr DWORD kSkip4114 = 0x100000;
// Slots in the first block of the layer list; BMP_AppendLayer gets the list and its capacity by
// address.
constexpr int kLayerRoom = 10;

// Connectives 3 and 4 close a group and 2 joins a condition to the next as an alternative; any
// other value requires the next one as well.
bool EndsGroup(BYTE connective) { return connective == 3 || connective == 4; }

// Whether a condition on the feature is looked at for the control.
bool Tested(DDD_MODEL* model, uint16_t featureId, int32_t ctrlId) {
  // 4114 lies inside this range, so for this control it is tested whatever the device flag says.
  if (ctrlId == kOptionsPicture) return (featureId >= 4097 && featureId <= 4371) || featureId == 5123;
  if (featureId == 4114) {
    // If the flags cannot be read, the condition is tested as usual.
    DDD_DEVICE_FLAGS flags = {};
    if (DDD_GetDeviceFlags(model->mainReader, &flags) && (flags.word[0] & kSkip4114) != 0) return false;
  }
  return true;
}

// Element n of a list of values of `size` bytes each, as a number.
uint64_t Element(const DDD_VALUE& value, WORD n) {
  // The zeroed target leaves the unused high bytes 0. At most 8 bytes are copied, but the step
  // between elements is the full size: element 3 of a 2-byte list starts at byte 6.
  uint64_t out = 0;
  const size_t size = value.size > 8 ? 8 : value.size;
  memcpy(&out, static_cast<const BYTE*>(value.data) + static_cast<size_t>(n) * value.size, size);
  return out;
}

// Compares the read value with listed value n by the read type: 1 equal,
// 0 different, -1 a type that cannot be compared.
int Equal(DM_VALUE_TYPE type, const DM_VALUE_SLOT& read, const DDD_VALUE& listed, WORD n) {
  // Both sides are cut to the width of the read type, so high bits left by sign extension do not
  // matter: for type 8, a read value of all one bits equals a listed 0xFF.
  switch (type) {
    case 1:
    case 4:
    case 5:
      return static_cast<uint32_t>(read.u) == static_cast<uint32_t>(Element(listed, n)) ? 1 : 0;
    case 2:
    case 3:
      return static_cast<uint16_t>(read.u) == static_cast<uint16_t>(Element(listed, n)) ? 1 : 0;
    case 8:
      return static_cast<uint8_t>(read.u) == static_cast<uint8_t>(Element(listed, n)) ? 1 : 0;
    case 6: {
      // A text condition holds one inline text.
      const auto* text = static_cast<const WCHAR*>(read.p);
      const auto* other = static_cast<const WCHAR*>(listed.data);
      if (text == nullptr || other == nullptr || n != 0) return 0;
      while (*text != 0 && *text == *other) {
        ++text;
        ++other;
      }
      // The loop stops at the first difference or at the end of the read text, so the texts are
      // equal only if both end here; "ab" against "abc" compares 0 with 'c' and gives 0.
      return *text == *other ? 1 : 0;
    }
    default:
      return -1;
  }
}

}  // namespace

extern "C" {

// Returns 0 when the condition holds, 1 when it does not, -1 when the value cannot be read or the
// list has no data, and -2 for a missing argument. Kind 1 holds if the value is in the list, kind
// 2 if it is not. With the list 3, 5, 7 and a value of 5, kind 1 gives 0 and kind 2 gives 1.
int PAGE_TestLayerCondition(DDD_MODEL* model, const DDD_FLAGGED_ITEM* condition, int32_t, const void* devmode,
                            const void* second) {
  if (model == nullptr || condition == nullptr || devmode == nullptr) return -2;
  const DDD_ITEM& item = condition->item;
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT read = {};
  if (DM_GetValue(item.featureId, devmode, second, &type, &length, &read) != DMR_OK) return -1;
  // Resolving works on a copy of the value, so the record's own item is not changed.
  DDD_VALUE listed = item.value;
  if (DDD_ResolveValueArray(model->mainReader, &listed) != DDD_OK) return 0;
  // Only data that resolving newly supplied and marked as owned is freed below; the item's own
  // pointer stays with its record.
  const bool ownCopy = listed.data != item.value.data && listed.owned != 0;
  const BYTE kind = item.code;
  int result;
  // Nothing can equal an empty list, so kind 2 holds and the other kinds do not.
  if (!item.hasValue || listed.count == 0 || listed.type == 0) {
    result = kind == 2 ? 0 : 1;
  } else if (listed.data == nullptr) {
    result = -1;
  } else {
    bool equal = false, comparable = true;
    for (WORD n = 0; n < listed.count && !equal; ++n) {
      const int e = Equal(type, read, listed, n);
      if (e < 0) comparable = false;
      equal = e == 1;
      if (!comparable) break;
    }
    // A type that cannot be compared fails under either kind, so kind 2 does not hold merely
    // because no match was found.
    if (!comparable) {
      result = 1;
    } else if (kind == 1) {
      result = equal ? 0 : 1;
    } else if (kind == 2) {
      result = equal ? 1 : 0;
    } else {
      result = 1;
    }
  }
  if (ownCopy) DDD_FreeValue(&listed);
  return result;
}

// Reads the conditions from left to right as groups, of which one is enough to draw the layer.
// With conditions A, B, C, D and connectives 2, 1, 3, 4 the rule is (A or B) and C, or else D. If
// A holds, B is skipped and C decides the group; if A and B both fail, the search moves past C to
// D.
int PAGE_LayerRecordDrawn(DDD_MODEL* model, const DDD_LAYER_RECORD* layer, int32_t ctrlId, const void* devmode,
                          const void* second) {
  if (layer == nullptr) return -2;
  const WORD n = layer->conditions.count;
  const DDD_FLAGGED_ITEM* c = layer->conditions.items;
  // A record without conditions is drawn in every case.
  if (n == 0 || c == nullptr) return 1;
  bool satisfied = false;
  WORD i = 0;
  while (i < n) {
    // A condition that is not tested keeps this 1 and counts as failed: it cannot carry an
    // or-chain, and a group that requires it fails.
    int r = 1;
    if (Tested(model, c[i].item.featureId, ctrlId)) {
      r = PAGE_TestLayerCondition(model, &c[i], ctrlId, devmode, second);
      if (r < 0) return r;
    }
    const BYTE connective = c[i].flag;
    if (r == 0) {
      satisfied = true;
      if (EndsGroup(connective)) return 1;
      if (connective == 2) {
        // The rest of the or-chain need not be tested: its last member
        // says whether the group ends here.
        WORD j = static_cast<WORD>(i + 1);
        while (j < n && c[j].flag == 2) ++j;
        if (j >= n || EndsGroup(c[j].flag)) return 1;
        // j is the chain's last member, which needs no test because the chain already holds; go on
        // behind it.
        i = static_cast<WORD>(j + 1);
        continue;
      }
      ++i;
      continue;
    }
    satisfied = false;
    // Another alternative follows, so the group has not failed yet.
    if (connective == 2) {
      ++i;
      continue;
    }
    // This group failed: try the next one.
    WORD j = i;
    while (j < n && !EndsGroup(c[j].flag)) ++j;
    i = static_cast<WORD>(j < n ? j + 1 : i + 1);
  }
  return satisfied ? 1 : 0;
}

// Stores the 1-based indexes of the drawn records in ascending order, which becomes the stacking
// order. A missing record is the normal end of the walk.
int PAGE_CollectLayerRecords(DDD_MODEL* model, int32_t ctrlId, const void* devmode, const void* second,
                             uint32_t* positions, int32_t room, int32_t* count) {
  if (model == nullptr || devmode == nullptr || count == nullptr || (positions == nullptr && room > 0)) return 1;
  *count = 0;
  for (uint32_t index = 1;; ++index) {
    DDD_RECORD* record = nullptr;
    const DDD_STATUS s = DDD_ReadRecordByIndex(0, model->mainReader, model->linkedReader, DDD_REC_LAYER, index, &record);
    if (s == DDD_ERR_MISSING) return 0;
    if (s != DDD_OK || record == nullptr) return 4;
    const int drawn = PAGE_LayerRecordDrawn(model, reinterpret_cast<const DDD_LAYER_RECORD*>(record), ctrlId, devmode,
                                            second);
    // Freed before the result is looked at, so that the error returns below do not leak the
    // record.
    DDD_FreeRecord(&record, DDD_REC_LAYER);
    if (drawn == -1) return 3;
    if (drawn == -2) return 1;
    // Once `room` is used up, further drawn records are left out without an error.
    if (drawn == 1 && *count < room) positions[(*count)++] = index;
    // Bounds the walk even if the reader never reports a missing record.
    if (index >= PAGE_MAX_LAYER_RECORDS * 16) return 0;
  }
}

uint16_t PAGE_LayerIllustrationProvider(HINSTANCE module, HWND dialog, int32_t ctrlId, BITMAP_LAYER** layers,
                                        HPALETTE* palette) {
  if (module == nullptr || dialog == nullptr || ctrlId == 0 || layers == nullptr) return BMP_BAD_ARGUMENT;
  *layers = nullptr;
  void* devmode = nullptr;
  void* second = nullptr;
  DDD_MODEL* model = UI_WndGetModel(dialog);
  if (GetDlgItem(dialog, ctrlId) == nullptr || UI_WndGetDevmodes(dialog, &devmode, &second) == 0 ||
      model == nullptr) {
    return BMP_FAILED;
  }
  uint32_t positions[PAGE_MAX_LAYER_RECORDS];
  int32_t found = 0;
  int status = PAGE_CollectLayerRecords(model, ctrlId, devmode, second, positions, PAGE_MAX_LAYER_RECORDS, &found);
  if (status != 0) return static_cast<uint16_t>(status);
  // Allocated even when no record is drawn, so success then gives a zeroed list rather than NULL.
  BITMAP_LAYER* list = static_cast<BITMAP_LAYER*>(GlobalAlloc(GPTR, sizeof(BITMAP_LAYER) * kLayerRoom));
  if (list == nullptr) return BMP_NO_MEMORY;
  int32_t capacity = kLayerRoom, count = 0;
  // The records are read again by position, because collecting kept only their indexes.
  for (int32_t n = 0; n < found && status == 0; ++n) {
    DDD_RECORD* record = nullptr;
    if (DDD_ReadRecordByIndex(0, model->mainReader, model->linkedReader, DDD_REC_LAYER, positions[n], &record) !=
        DDD_OK) {
      status = BMP_BAD_RECORD;
      break;
    }
    WORD x = 0, y = 0;
    BYTE* data = nullptr;
    DWORD size = 0;
    const DDD_STATUS s = DDD_GetLayerPicture(model->mainReader, model->linkedReader, record, &x, &y, &data, &size);
    DDD_FreeRecord(&record, DDD_REC_LAYER);
    // Only a bad record stops the picture; other failures to get a layer's data just skip that
    // layer.
    if (s == DDD_ERR_BAD) {
      status = BMP_BAD_RECORD;
    } else if (s == DDD_OK && data != nullptr) {
      // A layer whose picture cannot be made is left out.
      BMP_AppendLayer(module, dialog, data, size, x, y, &list, &capacity, &count, palette);
    }
    if (data != nullptr) GlobalFree(data);
  }
  if (status != 0) {
    // Layers gathered so far are released, and *layers stays NULL for the caller.
    BMP_FreeLayers(list);
    return static_cast<uint16_t>(status);
  }
  *layers = list;
  return BMP_OK;
}

}  // extern "C"
