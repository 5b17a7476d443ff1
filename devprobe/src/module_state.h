// Where devprobe itself lives: its folder places the two outside libraries
// beside it, its path takes the extra reference that keeps it loaded while
// a device object exists.
#pragma once

#include <string>

#include "win/types.h"

namespace devprobe {

// devprobe's full path in the layer's form ("Z:\...\devprobe.so").
const std::u16string& ModulePath();
// The folder of ModulePath() with its trailing separator.
const std::string& ModuleFolder();  // host path

}  // namespace devprobe
