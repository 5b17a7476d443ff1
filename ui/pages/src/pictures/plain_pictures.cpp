// The plain static pictures: painted by control ID through the
// subclass procedure of the bitmap tables.
#include "ui/pages/plain_pictures.h"

extern "C" {

bool PAGE_PlainPictureMessage(HWND, UINT, WPARAM, LPARAM, LRESULT*) { return false; }

}  // extern "C"
