// The check every entry point makes before it touches a PDEV.
#include "render/pdev.h"
#include "win/error.h"

BOOL GFX_CheckPdev(const PDEV* pdev) {
  if (pdev != nullptr && pdev->tag == PDEV_TAG && pdev->closingTag == PDEV_TAG) return TRUE;
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}
