// A search list for tests: the probe's own, the entries in the order added
// with their version codes; the prefix search is not case-sensitive, as a
// list box's.
#pragma once

#include "adc_device.h"

namespace devprobetest {

using Entries = devprobe::FoundPrinters;

}  // namespace devprobetest
