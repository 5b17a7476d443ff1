// Helpers shared by the device-mode conversion files.
#pragma once

#include <cstdint>
#include <vector>

#include "core/ddd_model.h"
#include "core/feature_table.h"
#include "win/types.h"

namespace dm_convert {

// A zero-filled full device mode and a second buffer of their own.
struct WorkBuffers {
  std::vector<BYTE> devmode = std::vector<BYTE>(DM_FULL_SIZE, 0);
  std::vector<BYTE> second = std::vector<BYTE>(DM_SECOND_SIZE, 0);
  BYTE* dm() { return devmode.data(); }
  BYTE* sb() { return second.data(); }
};

// A number feature read in its reported type; false for texts, blocks and
// failed reads.
bool ReadNumber(DM_FEATURE_ID id, const void* devmode, const void* second, uint32_t* value);
// The number or `fallback` when it cannot be read.
uint32_t NumberOr(DM_FEATURE_ID id, const void* devmode, const void* second, uint32_t fallback);
// Writes a number feature in its reported type (its natural width).
bool WriteNumber(DM_FEATURE_ID id, void* devmode, void* second, uint32_t value);
// Copies the value of one feature into another of the same kind (numbers
// or texts).
bool CopyValue(DM_FEATURE_ID from, DM_FEATURE_ID to, void* devmode, void* second);
// The model's default written into the feature.
bool ResetToDefault(DDD_MODEL* model, DM_FEATURE_ID id, void* devmode, void* second);
// The model's default of a number feature; false when it has none.
bool DefaultNumber(DDD_MODEL* model, DM_FEATURE_ID id, uint32_t* value);
// The model's family code: feature 5137's default with the low four bits
// cleared; 0 when it has none.
uint32_t ModelFamily(DDD_MODEL* model);
// Little-endian reads of a source that is `bytes` long; false outside it.
bool Load16(const void* source, uint32_t bytes, uint32_t offset, uint32_t* value);
bool Load32(const void* source, uint32_t bytes, uint32_t offset, uint32_t* value);
// The source device mode's declared size (dmSize + dmDriverExtra).
uint32_t DeclaredBytes(const void* devmode);
// Fills a full device mode with the model's defaults under the device name
// (DM_FillDefaults); true on success.
bool FillDefaults(DDD_MODEL* model, void* devmode, void* second, LPCWSTR deviceName);
// The settings that older versions kept in the printer-wide second buffer
// and their place now: device-mode features and two of the extension,
// which are saved into the printer's stored settings bundle.
bool MovePrinterWideSettings(DDD_MODEL* model, LPCWSTR deviceName, void* devmode);
// Loads the printer's stored extension (and fax list) and saves it again,
// so that the stored bundle is of the current version.
bool ResaveSettingsBundle(DDD_MODEL* model, LPCWSTR deviceName);

}  // namespace dm_convert
