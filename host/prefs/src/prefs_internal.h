// What the two ways of opening settings share: layer paths for the
// pictures, the printer's user-interface library and the comparison of
// settings buffers.
#pragma once

#include <string>
#include <vector>

#include "host/prefs.h"
#include "win/types.h"

namespace host {

// A host folder or file as a path of the layer (drive Z: is the host's
// root).
std::u16string LayerPath(const std::string& host);

// The user-interface library named by the printer's driver, loaded; null
// when there is none that loads.
HMODULE LoadConfigLibrary(HANDLE printer);

// Makes the folder the pictures go to (none asked: nothing to make); false
// with the reason in `error` when it cannot be made.
bool MakePictureFolder(const std::string& dir, std::string* error);

// The features whose values differ between the two device modes (and the
// two second buffers when both are given); the extension area only with
// `fullDevmode`.
std::vector<SettingChange> CompareSettings(const void* devmodeA, const void* devmodeB, const void* secondA,
                                           const void* secondB, bool fullDevmode);

}  // namespace host
