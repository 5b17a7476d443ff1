// Device modes kept with favorites, and the per-user settings record packed
// from and applied to a second settings buffer.
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/devmode_convert.h"
#include "core/user_store.h"
#include "core/value_access.h"
#include "devmode_convert_internal.h"
#include "win/heap.h"
#include "win/winspool.h"

namespace {

using namespace dm_convert;

// Copies bytewise, so the offset need not be aligned for a WORD.
void Put16(BYTE* record, size_t offset, WORD value) { std::memcpy(record + offset, &value, sizeof(value)); }

// The printer's name (level 1) as a string; empty when it cannot be had.
std::u16string PrinterName(HANDLE printer) {
  DWORD needed = 0;
  GetPrinterW(printer, 1, nullptr, 0, &needed);
  // The first call is there for the size it reports. If it reports none, needed is still 0 and
  // this test ends the function too.
  if (needed < sizeof(PRINTER_INFO_1W)) return std::u16string();
  std::vector<BYTE> block(needed, 0);
  if (!GetPrinterW(printer, 1, block.data(), needed, &needed)) return std::u16string();
  PRINTER_INFO_1W info;
  std::memcpy(&info, block.data(), sizeof(info));
  // pName points into block, so the characters must be copied into the string before block goes
  // away.
  return info.pName ? std::u16string(info.pName) : std::u16string();
}

}  // namespace

extern "C" {

// Converts the public and private parts through DM_ConvertInputDevmode, then builds the extension
// behind them here. The extension starts as the model's defaults and is overlaid with what the
// stored bytes provide. Output needs room for DM_AREA0_SIZE plus DM_AREA1_SIZE bytes.
int DM_UpgradeFavoriteDevmode(HANDLE printer, const void* stored, DWORD storedBytes, void* output) {
  if (!printer || !output) return DM_INPUT_FAILED;
  const std::u16string name = PrinterName(printer);
  if (name.empty()) return DM_INPUT_FAILED;
  DDD_MODEL* model = DDD_OpenModel(printer);
  if (!model) return DM_INPUT_FAILED;

  // A stored device mode is read only within the bytes stored: one that
  // declares more than that is not taken.
  const bool whole = stored && storedBytes >= DM_PUBLIC_SIZE && DeclaredBytes(stored) <= storedBytes;
  BYTE* out = static_cast<BYTE*>(output);
  const int result = DM_ConvertInputDevmode(whole ? stored : nullptr, out, name.c_str(), model);
  if (result != DM_INPUT_FAILED) {
    WorkBuffers defaults;
    const bool haveDefaults = FillDefaults(model, defaults.dm(), nullptr, name.c_str());
    BYTE* extension = out + DM_AREA0_SIZE;
    // Defaults go in first, so a stored extension that is short or absent leaves default values in
    // the rest.
    std::memcpy(extension, defaults.dm() + DM_AREA0_SIZE, DM_AREA1_SIZE);
    const BYTE* in = static_cast<const BYTE*>(stored);
    if (result == DM_INPUT_SAME) {
      // An unchanged device mode has its extension at the current offset. The count is limited
      // both by what was stored and by DM_AREA1_SIZE, and is 0 when the stored bytes end before
      // the extension.
      const DWORD have = storedBytes > DM_AREA0_SIZE ? storedBytes - DM_AREA0_SIZE : 0;
      std::memcpy(extension, in + DM_AREA0_SIZE, have < DM_AREA1_SIZE ? have : DM_AREA1_SIZE);
    } else if (result == DM_INPUT_CONVERTED) {
      // Whatever the old buffer kept behind its private part is its
      // extension, laid over the defaults; its version word is the current one.
      const uint32_t from = DeclaredBytes(stored);
      const DWORD have = storedBytes > from ? storedBytes - from : 0;
      std::memcpy(extension, in + from, have < DM_AREA1_SIZE ? have : DM_AREA1_SIZE);
      if (haveDefaults) {
        std::memcpy(extension, defaults.dm() + DM_AREA0_SIZE, 2);  // feature 1793
      } else {
        ResetToDefault(model, 1793, out, nullptr);
      }
    }
  }
  // From the opening of the model on there is a single way out, so the model is closed whatever
  // the conversion gave.
  DDD_CloseModel(model);
  return result;
}

// The field tables decide what is packed: each entry names a feature, its type and its place in
// the record. A feature that cannot be read, or whose type does not fit its entry, stops the
// packing with 0 and leaves the record partly filled, so the record counts only when 1 is
// returned.
int DM_PackUserSettingInfo(HANDLE printer, DDD_MODEL* model, const void* second, void* record) {
  (void)printer;
  if (!model || !second || !record) return 0;
  BYTE* r = static_cast<BYTE*>(record);
  // Later steps rely on these zeros: bytes between fields stay defined, and the model name gets
  // its terminator from them.
  std::memset(r, 0, USI_BYTES);
  Put16(r, USI_OFFSET_VERSION, USI_VERSION);
  Put16(r, USI_OFFSET_FLAGS, USI_SECTIONS_ALL);
  Put16(r, USI_OFFSET_SIZE_A, USI_SIZE_A);
  Put16(r, USI_OFFSET_SIZE_B, USI_SIZE_B);
  Put16(r, USI_OFFSET_SIZE_C, USI_SIZE_C);
  for (DWORD section : {DWORD(USI_SECTION_A), DWORD(USI_SECTION_B), DWORD(USI_SECTION_C)}) {
    DWORD count = 0;
    const USI_FIELD* fields = DM_GetUserSettingInfoFields(section, &count);
    for (DWORD i = 0; i < count; ++i) {
      const USI_FIELD& f = fields[i];
      DM_VALUE_TYPE type = 0;
      uint32_t length = 0;
      DM_VALUE_SLOT slot;
      slot.u = 0;
      if (f.offset + f.size > USI_BYTES || DM_GetValue(f.featureId, nullptr, second, &type, &length, &slot) != DMR_OK) {
        return 0;
      }
      if (f.valueType == DMT_TEXT) {
        if (type != DMT_TEXT || f.size < 2) return 0;
        const BYTE* text = static_cast<const BYTE*>(slot.p);
        // A longer text is cut to its field. With an 8-byte field and a 12-byte text, 8 bytes are
        // copied and the last two are then cleared, which leaves three characters.
        const uint32_t bytes = length < f.size ? length : f.size;
        std::memcpy(r + f.offset, text, bytes);
        r[f.offset + f.size - 1] = 0;  // always ended within its field
        r[f.offset + f.size - 2] = 0;
      } else if (f.valueType == DMT_INT32 || f.valueType == DMT_UINT16 || f.valueType == DMT_UINT8) {
        // A number is taken from the start of the slot, so the field may be narrower than the slot
        // but not wider than 4 bytes, and texts and blocks are refused because their slot holds a
        // pointer.
        if (type == DMT_TEXT || type == DMT_BLOCK || f.size > 4) return 0;
        std::memcpy(r + f.offset, slot.b, f.size);
      } else {
        return 0;
      }
    }
  }
  LPWSTR name = DDD_GetModelName(model, nullptr);
  if (!name) return 0;
  // Stops one character short of the field to keep room for the terminator.
  size_t chars = 0;
  while (name[chars] && chars < USI_MODEL_NAME_BYTES / 2 - 1) ++chars;
  std::memcpy(r + USI_OFFSET_MODEL_NAME, name, chars * sizeof(WCHAR));
  GlobalFree(name);
  return 1;
}

// The counterpart of DM_PackUserSettingInfo, driven by the same field tables; sections is a bit
// mask of the parts to take over. Fields are written one after another, so when a failure returns
// 0, the fields before it have already been changed in second.
int DM_ApplyUserSettingInfo(void* second, const void* record, DWORD sections) {
  if (!second || !record) return 0;
  const BYTE* r = static_cast<const BYTE*>(record);
  for (DWORD section : {DWORD(USI_SECTION_A), DWORD(USI_SECTION_B), DWORD(USI_SECTION_C)}) {
    if (!(sections & section)) continue;
    DWORD count = 0;
    const USI_FIELD* fields = DM_GetUserSettingInfoFields(section, &count);
    for (DWORD i = 0; i < count; ++i) {
      const USI_FIELD& f = fields[i];
      if (f.offset + f.size > USI_BYTES) return 0;
      DM_VALUE_SLOT slot;
      slot.u = 0;
      DMRESULT result = DMR_FAILED;
      if (f.valueType == DMT_TEXT) {
        // Copied out first: the record's fields need not be aligned, and a
        // text is ended within its field.
        std::vector<WCHAR> text(f.size / 2 + 1, 0);
        std::memcpy(text.data(), r + f.offset, (f.size / 2) * sizeof(WCHAR));
        size_t chars = 0;
        while (chars < f.size / 2 && text[chars] != 0) ++chars;
        // A text that fills its field without a terminator loses its last character, in line with
        // the packing side: an 8-byte field with four characters gives three.
        if (chars == f.size / 2 && chars > 0) --chars;
        text[chars] = 0;
        const WCHAR* p = text.data();
        std::memcpy(&slot, &p, sizeof(p));
        result = DM_SetValue(f.featureId, nullptr, second, DMT_TEXT, static_cast<uint32_t>((chars + 1) * 2), &slot);
      } else {
        if (f.size > 4) return 0;
        // The slot was zeroed, so a one- or two-byte field leaves the bytes above it at 0.
        std::memcpy(slot.b, r + f.offset, f.size);
        result = DM_SetValue(f.featureId, nullptr, second, f.valueType, f.size, &slot);
      }
      if (result != DMR_OK) return 0;
    }
  }
  return 1;
}

}  // extern "C"
