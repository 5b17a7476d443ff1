// Shared between the driver workers; not part of the library's interface.
#pragma once

// GFX_DescriptionLock, held while a new PDEV opens its device description.
// Without DrvEnableDriver (no lock made) the calls do nothing.
void GFX_EnterDescriptionLock(void);
void GFX_LeaveDescriptionLock(void);
