// Small texts built on the description's string modules and the user's
// locale: a length in tenths, the letter-paper region test and the code
// page of the description's texts.
#pragma once

#include <cstdint>

#include "model/resource_handler.h"
#include "ticket/device_model_mgr.h"

namespace Qzpf {

// The value in tenths as decimal text: the whole number alone when the
// tenth is 0, else string 50128 of the modules with %1 the whole number
// and %2 the tenth ("%1.%2" when the modules lack it).
WString FormatTenthsText(IResourceHandler* handler, const WString& modules, uint32_t value);

// True when the user's country uses letter-series paper.
bool IsLetterRegion();

// The code page of the description's texts: the "*CodePage:" of the
// current option of "pfsst_FeatureSet", else the system's ANSI code page.
uint32_t GetDescriptionCodePage(IDeviceModelMgr* manager);

}  // namespace Qzpf
