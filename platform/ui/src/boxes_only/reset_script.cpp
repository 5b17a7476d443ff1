// The scripted user of a layer that has message boxes only (the 32-bit
// tree): forgetting the script is forgetting the boxes' answers and records.
#include "plat/ui_script.h"

namespace plat {
namespace ui {

void ResetScript() { ClearMessageBoxes(); }

}  // namespace ui
}  // namespace plat
