// The shell library's entry points that the driver asks for by name.
#include "win/shell_items.h"

PCL_EXPORT HRESULT SHCreateItemFromParsingName(LPCWSTR path, void* /*bindContext*/, REFIID iid, void** item) {
  return plat::ui::CreateShellItem(path, iid, item);
}
