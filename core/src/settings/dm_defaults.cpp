// Defaults of single features and of whole buffers, and the check of one
// value.
#include <cstring>

#include "core/admin_settings.h"
#include "dm_defaults_internal.h"
#include "win/heap.h"

using namespace dm_defaults;

namespace {

// The bytes of a value of `type` as DM_SetValue wants them.
bool ValueLength(DM_VALUE_TYPE type, const DM_VALUE_SLOT& slot, uint32_t* length) {
  // The length of a text is counted in bytes with its terminator, so a two-character text gives 6.
  // A text without a pointer has no length and is refused.
  if (type == DMT_TEXT) {
    if (!slot.p) return false;
    *length = static_cast<uint32_t>((dm_settings::WideLength(static_cast<LPCWSTR>(slot.p)) + 1) * sizeof(WCHAR));
    return true;
  }
  if (type == DMT_BLOCK) {
    *length = kLogFontBytes;
    return true;
  }
  return DM_GetValueWidth(0, type, length) != 0;
}

// The type in which a feature's value travels (reported, else stored).
DM_VALUE_TYPE TravelTypeOf(DM_FEATURE_ID id) {
  DM_VALUE_TYPE stored = 0, reported = 0;
  DM_LookupFeature(id, &stored, &reported, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  // A reported type of 0 means that the feature names no separate one, and the stored type stands.
  return reported ? reported : stored;
}

// The default the handler gives (flag 1).
bool HandlerDefault(DDD_MODEL* model, void* second, LPCWSTR deviceName, const DM_FEATURE_ENTRY* entry,
                    DM_VALUE_SLOT* value, DM_VALUE_TYPE* type, INT* length) {
  const DM_FEATURE_HANDLER* handler = entry->handler;
  const DM_FIXED_DEFAULT* fixed = handler->fixedDefault;
  // A fixed default takes precedence: the callback is not asked when one is present, even if the
  // fixed one then proves unusable.
  if (fixed && (fixed->flags & DM_FIXED_PRESENT)) {
    if (fixed->type == DMT_TEXT) {
      // A text of `length` characters, copied into a block of its own.
      const LPCWSTR text = reinterpret_cast<LPCWSTR>(fixed->value);
      // A negative length means that the text is ended by a zero and has to be measured; otherwise
      // exactly that many characters are taken.
      const size_t n = fixed->length >= 0 ? static_cast<size_t>(fixed->length) : dm_settings::WideLength(text);
      // GPTR clears the block, so the extra character is already the terminator: three characters
      // take 8 bytes. The text needs a block of its own because DM_FreeEntryDefault hands it to
      // GlobalFree.
      WCHAR* copy = static_cast<WCHAR*>(GlobalAlloc(GPTR, (n + 1) * sizeof(WCHAR)));
      if (!copy) return false;
      if (text && n) memcpy(copy, text, n * sizeof(WCHAR));
      value->u = 0;
      value->p = copy;
      *type = DMT_TEXT;
      *length = static_cast<INT>(2 * n + 2);
      return true;
    }
    uint32_t width = 0;
    if (!DM_GetValueWidth(entry->id, fixed->type, &width) || fixed->type == DMT_BLOCK) return false;
    value->u = fixed->value;
    *type = fixed->type;
    *length = static_cast<INT>(width);
    return true;
  }
  if (!handler->callback) return false;
  DM_HANDLER_ARGS args{};
  // The callback answers through value, type and length, which point straight at the caller's
  // variables. It also gets the second buffer as it stands at this moment.
  args.second = second;
  args.deviceName = deviceName;
  args.value = value;
  args.valueType = type;
  args.length = length;
  return handler->callback(model, DM_OP_DEFAULT, entry->id, &args) != 0;
}

// The model's default: 0 found, else the model status.
int ModelDefault(DDD_MODEL* model, DM_FEATURE_ID id, DM_VALUE_SLOT* value, DM_VALUE_TYPE* type, INT* length) {
  if (!model) return DDD_MODEL_ERROR;
  ULONG_PTR v = 0;
  DWORD t = 0;
  DDD_MODEL_STATUS status = DDD_MODEL_ERROR;
  // A call that fails yet leaves its status at DDD_MODEL_OK is turned into an error, so that
  // DDD_MODEL_OK from this function stands for a default that was found.
  if (!DDD_GetFeatureDefault(model, id, &v, &t, &status)) return status == DDD_MODEL_OK ? DDD_MODEL_ERROR : status;
  value->u = 0;
  if (t == DMT_TEXT) {
    // The text still belongs to the model's allocator and must go back through
    // DDD_FreeFeatureDefault, unlike the texts of HandlerDefault.
    value->p = reinterpret_cast<const void*>(v);
    *length = static_cast<INT>((dm_settings::WideLength(reinterpret_cast<LPCWSTR>(v)) + 1) * sizeof(WCHAR));
  } else {
    value->u = v;
    uint32_t width = 0;
    *length = DM_GetValueWidth(id, static_cast<DM_VALUE_TYPE>(t), &width) ? static_cast<INT>(width) : 0;
  }
  *type = static_cast<DM_VALUE_TYPE>(t);
  return DDD_MODEL_OK;
}

}  // namespace

extern "C" {

// A length of -1 asks for the length to be worked out from the type, other negative lengths are
// refused, and the rest are passed on as byte counts.
int DM_PutValue(DM_FEATURE_ID id, void* devmode, void* second, INT length, DM_VALUE_TYPE type,
                const DM_VALUE_SLOT* slot) {
  if (!slot) return 0;
  uint32_t bytes = 0;
  if (length == -1) {
    if (!ValueLength(type, *slot, &bytes)) return 0;
  } else if (length < 0) {
    return 0;
  } else {
    bytes = static_cast<uint32_t>(length);
  }
  return DM_SetValue(id, devmode, second, type, bytes, slot) == DMR_OK ? 1 : 0;
}

// Each output may be null. For an unknown group the outputs are cleared, so a caller does not go
// on with the entries of an earlier call.
BOOL DM_GetDefaultGroup(DWORD group, const DM_FEATURE_ENTRY** entries, DWORD* count, DM_AREA* area) {
  const bool known = group < DM_DEFAULT_GROUP_COUNT;
  if (entries) *entries = known ? g_dmDefaultGroups[group].entries : nullptr;
  if (count) *count = known ? g_dmDefaultGroups[group].count : 0;
  if (area) *area = known ? g_dmDefaultGroups[group].area : 0;
  return known ? TRUE : FALSE;
}

const DM_FEATURE_ENTRY* DM_FindFeatureEntry(DM_FEATURE_ID id) {
  for (const DM_DEFAULT_GROUP& group : g_dmDefaultGroups) {
    // The first group whose range holds the id decides: when its entries lack the id, the search
    // ends there. Ranges must therefore not overlap, or entries of a later group would stay
    // hidden. Within a group the order of entries does not matter.
    if (id < group.first || id > group.last) continue;
    for (DWORD i = 0; i < group.count; ++i) {
      if (group.entries[i].id == id) return &group.entries[i];
    }
    return nullptr;
  }
  return nullptr;
}

// Tells three outcomes apart through status: a default, a feature that has none, and an error. On
// success the value may own memory, so the caller has to hand it to DM_FreeEntryDefault with the
// same entry and the returned type.
int DM_GetEntryDefault(DDD_MODEL* model, void* second, LPCWSTR deviceName, const DM_FEATURE_ENTRY* entry,
                       DM_VALUE_SLOT* value, DM_VALUE_TYPE* type, INT* length, int* status) {
  int dummy = 0;
  if (!status) status = &dummy;
  *status = DM_DEFAULT_ERROR;
  if (!entry || !value || !type || !length) return 0;
  value->u = 0;
  *type = 0;
  *length = 0;
  // This flag picks the source of the default and thereby its allocator. DM_FreeEntryDefault makes
  // the same test, and the two must stay alike.
  if (entry->handler && (entry->handler->flags & DM_HF_DEFAULT)) {
    if (HandlerDefault(model, second, deviceName, entry, value, type, length)) *status = DM_DEFAULT_OK;
  } else {
    const int s = ModelDefault(model, entry->id, value, type, length);
    *status = s == DDD_MODEL_OK ? DM_DEFAULT_OK : s == DDD_MODEL_MISSING ? DM_DEFAULT_NONE : DM_DEFAULT_ERROR;
  }
  // The administrator's Special1 value replaces a number default, and gives
  // one to a feature that the description leaves without.
  if (model && model->special1 && (*status == DM_DEFAULT_OK || *status == DM_DEFAULT_NONE)) {
    // A feature without a default has no type yet, so the one it travels in is looked up.
    const DM_VALUE_TYPE t = *status == DM_DEFAULT_OK ? *type : TravelTypeOf(entry->id);
    DM_VALUE_SLOT replaced{};
    uint32_t width = 0;
    // Texts and blocks are left alone. Overwriting their slot would also lose the pointer that
    // still has to be freed.
    if (t != DMT_TEXT && t != DMT_BLOCK && DM_GetValueWidth(entry->id, t, &width) &&
        POL_GetSpecial1Value(entry->id, model->special1, &replaced, t)) {
      value->u = replaced.u;
      *type = t;
      *length = static_cast<INT>(width);
      *status = DM_DEFAULT_OK;
    }
  }
  return *status == DM_DEFAULT_OK ? 1 : 0;
}

int DM_FreeEntryDefault(const DM_FEATURE_ENTRY* entry, DM_VALUE_SLOT* value, DM_VALUE_TYPE type) {
  if (!entry || !value) return 0;
  if (type == DMT_TEXT || type == DMT_BLOCK) {
    // Handler values come from GlobalAlloc and model values from the model's own allocator, so
    // each goes back to where it came from. Numbers own nothing and pass through with 1.
    if (entry->handler && (entry->handler->flags & DM_HF_DEFAULT)) {
      if (value->p) GlobalFree(const_cast<void*>(value->p));
    } else {
      DDD_FreeFeatureDefault(reinterpret_cast<ULONG_PTR>(value->p), type);
    }
    // Clearing the slot keeps the freed pointer from being used again.
    value->u = 0;
  }
  return 1;
}

// Asks without a second buffer or a device name, so a handler callback gets null for both. A value
// that was found has to be released with DM_FreeDefaultValue.
int DM_GetDefaultValue(DDD_MODEL* model, DM_FEATURE_ID id, DM_VALUE_TYPE* type, INT* length, DM_VALUE_SLOT* value) {
  const DM_FEATURE_ENTRY* entry = DM_FindFeatureEntry(id);
  if (!entry) return DM_DEFAULT_VALUE_ERROR;
  int status = DM_DEFAULT_ERROR;
  if (DM_GetEntryDefault(model, nullptr, nullptr, entry, value, type, length, &status)) return DM_DEFAULT_VALUE_FOUND;
  return status == DM_DEFAULT_NONE ? DM_DEFAULT_VALUE_NONE : DM_DEFAULT_VALUE_ERROR;
}

int DM_FreeDefaultValue(DM_FEATURE_ID id, DM_VALUE_SLOT* value, DM_VALUE_TYPE type) {
  return DM_FreeEntryDefault(DM_FindFeatureEntry(id), value, type);
}

int DM_ResetToDefault(DDD_MODEL* model, void* devmode, DM_FEATURE_ID id, void* second) {
  const DM_FEATURE_ENTRY* entry = DM_FindFeatureEntry(id);
  if (!entry) return 0;
  DM_VALUE_SLOT value{};
  DM_VALUE_TYPE type = 0;
  INT length = 0;
  int status = DM_DEFAULT_ERROR;
  if (!DM_GetEntryDefault(model, second, nullptr, entry, &value, &type, &length, &status)) {
    // A feature without a default counts as done: nothing is written and the buffer keeps its
    // present value.
    return status == DM_DEFAULT_NONE ? 1 : 0;
  }
  const int written = DM_PutValue(id, devmode, second, length, type, &value);
  // Freed even when the write failed, so a refused value does not leak.
  const int freed = DM_FreeEntryDefault(entry, &value, type);
  return written && freed ? 1 : 0;
}

// Either buffer may be null, and the groups of its area are then skipped. A buffer that is given
// must have its full size, as it is zeroed first. Handlers receive second while it is being
// filled, so the order of groups and entries decides which values a callback can already find
// there.
int DM_FillDefaults(DDD_MODEL* model, void* devmode, void* second, LPCWSTR deviceName) {
  if (devmode) memset(devmode, 0, DM_FULL_SIZE);
  if (second) memset(second, 0, DM_SECOND_SIZE);
  // A group that fails is left at zero from the failing feature on and the
  // later groups are still filled; the call reports the failure.
  int result = 1;
  for (DWORD g = 0; g < DM_DEFAULT_GROUP_COUNT; ++g) {
    const DM_FEATURE_ENTRY* entries = nullptr;
    DWORD count = 0;
    DM_AREA area = 0;
    if (!DM_GetDefaultGroup(g, &entries, &count, &area)) return 0;
    if (!(area == DM_AREA_SECOND ? second : devmode)) continue;
    for (DWORD i = 0; i < count; ++i) {
      const DM_FEATURE_ENTRY& entry = entries[i];
      DM_VALUE_SLOT value{};
      DM_VALUE_TYPE type = 0;
      INT length = 0;
      int status = DM_DEFAULT_ERROR;
      if (!DM_GetEntryDefault(model, second, deviceName, &entry, &value, &type, &length, &status)) {
        // No default is not a failure here: the feature keeps the zero from the clearing above and
        // the group goes on.
        if (status == DM_DEFAULT_NONE) continue;
        result = 0;
        break;
      }
      const int written = DM_PutValue(entry.id, devmode, second, length, type, &value);
      const int freed = DM_FreeEntryDefault(&entry, &value, type);
      if (!written || !freed) {
        result = 0;
        break;
      }
    }
  }
  return result;
}

// Checks the value now in the buffers, not one passed in. A value that cannot be read or an id
// without an entry gives 0.
int DM_ValidateValue(DDD_MODEL* model, DM_FEATURE_ID id, const void* devmode, const void* second, int operation) {
  DM_VALUE_TYPE type = 0;
  uint32_t length = 0;
  DM_VALUE_SLOT value{};
  if (DM_GetValue(id, devmode, second, &type, &length, &value) != DMR_OK) return 0;
  const DM_FEATURE_ENTRY* entry = DM_FindFeatureEntry(id);
  if (!entry) return 0;
  const DM_FEATURE_HANDLER* handler = entry->handler;
  // The model judges a value when the entry has no handler, or when a plain check meets a handler
  // without DM_HF_CHECK. Other operations go to the callback whether that flag is set or not.
  if (!handler || (operation == DM_OP_CHECK && !(handler->flags & DM_HF_CHECK))) {
    return ModelAccepts(model, id, type, value) ? 1 : 0;
  }
  if (!handler->callback) return 0;
  DM_HANDLER_ARGS args{};
  // The value to judge travels in slot, whereas HandlerDefault uses the value member for the
  // answer.
  args.slot = &value;
  args.devmode = devmode;
  // The argument block is shared with the default operation, whose second buffer is not const,
  // hence the cast.
  args.second = const_cast<void*>(second);
  return handler->callback(model, operation, id, &args) ? 1 : 0;
}

int DM_ValidateIdentity(DDD_MODEL* model, const void* devmode, const void* second) {
  if (!devmode) return 0;
  static const DM_FEATURE_ID kIdentity[] = {2, 4, 5, 257, 259};
  // Stops at the first feature that is not accepted, so all five must pass for a result of 1.
  for (DM_FEATURE_ID id : kIdentity) {
    if (!DM_ValidateValue(model, id, devmode, second, DM_OP_CHECK)) return 0;
  }
  return 1;
}

void DM_FreeStampBlock(DM_STAMP_BLOCK* stamps) {
  if (!stamps) return;
  // Frees from the inside out, first the names, then their array, then the block, because the
  // count and the array pointer are still read from the block. Null names and a null array are
  // passed over.
  if (stamps->names) {
    for (DWORD i = 0; i < stamps->count; ++i) {
      if (stamps->names[i]) GlobalFree(stamps->names[i]);
    }
    GlobalFree(stamps->names);
  }
  GlobalFree(stamps);
}

}  // extern "C"
